/*
 * Guards the one write path to number1_; its initial 0 cannot be set again, since 0 throws.
 */
#include "core/entities/DataRecord07.h"

#include <stdexcept>
#include <string>

namespace brevinkart {

void DataRecord07::SetNumber1(int value) {
    if (value < 1 || value > 4) {
        throw std::out_of_range("Number1 must be 1, 2, 3 or 4, not " + std::to_string(value));
    }
    number1_ = value;
}

}  // namespace brevinkart
