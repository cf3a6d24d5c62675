#include "toolkit/text/Rounding.h"

#include <cmath>

namespace toolkit {

double Round(double value, MidpointRounding mode) {
    // std::round always goes away from zero; only an exact half needs the
    // even choice. Non-finite values and whole numbers come back unchanged.
    const double away = std::round(value);
    if (mode == MidpointRounding::AwayFromZero || std::fabs(away - value) != 0.5) return away;
    return std::fmod(away, 2.0) == 0.0 ? away : away - std::copysign(1.0, value);
}

}  // namespace toolkit
