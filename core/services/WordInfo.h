#pragma once

#include <QString>

namespace brevinkart {

// One word of a text being fitted.
struct WordInfo {
    QString Text;         // the word, later its shortened form
    bool IsLong = false;  // measured wider than the long-word width
    double Width = 0.0;   // the word's measured width
};

}  // namespace brevinkart
