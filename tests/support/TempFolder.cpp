/*
 * Makes a failed creation of the temporary directory throw from the constructor, so that a
 * TempFolder that exists has a usable path.
 */
#include "tests/support/TempFolder.h"

#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder() {
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder: " + dir_.errorString().toStdString());
}

}  // namespace testsupport
