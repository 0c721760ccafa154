// The money text of the HUD, prices, incomes and rewards: a Money abbreviated as " 1.5 k".
#pragma once

#include <string>

#include "framework/common/Format.h"
#include "state/Money.h"

namespace Kelvo::Common {

// The Money form of NumToKMB; the framework cannot name Money, so it lives beside it and hands the
// two fields to the one implementation.
inline std::string NumToKMB(const Money& num) {
    return Format::ScientificToKMB(num.Mantissa, num.Exponent);
}

}  // namespace Kelvo::Common
