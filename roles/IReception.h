// IReception: what the document counter asks of the reception of foreign guests. The reception
// system registers itself while it exists (Registered<IReception>::Set); with none registered
// the counter's receive button starts nothing and the counter stays full.
#pragma once

#include "world/Registered.h"

class IReception {
public:
    virtual ~IReception() = default;
    // Starts the reception of a main group; false when it could not start (nothing changed).
    virtual bool InitMainGroup(int mainGroupId) = 0;
    virtual bool IsReceptionRunning() const = 0;
};
