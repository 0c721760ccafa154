// DataConfig: the scene's door to the base numbers. It holds no copy: it hands out the one
// BaseData asset that the world manager reads too.
#pragma once

#include "framework/common/SingletonMono.h"
#include "state/BaseData.h"

class DataConfig : public Kelvo::Common::SingletonMono<DataConfig> {
public:
    const ::BaseData& BaseData() const { return ::BaseData::Asset(); }
};
