#pragma once

namespace toolkit {

// How a value exactly halfway between two whole numbers is rounded.
enum class MidpointRounding {
    ToEven,        // 2.5 -> 2, 3.5 -> 4, -2.5 -> -2 (banker's rounding)
    AwayFromZero,  // 2.5 -> 3, -2.5 -> -3
};

// The nearest whole number; halves go the way the mode says.
double Round(double value, MidpointRounding mode = MidpointRounding::ToEven);

}  // namespace toolkit
