#include "app/shell/ThemeColors.h"

#include <algorithm>
#include <stdexcept>

namespace brevinkart {

QColor ThemeColors::FromHex(const QString& text) {
    static const QString digits = QStringLiteral("0123456789abcdefABCDEF");
    const bool shaped = text.startsWith(QLatin1Char('#')) &&
                        (text.size() == 4 || text.size() == 7 || text.size() == 9) &&
                        std::all_of(text.begin() + 1, text.end(), [](QChar c) { return digits.contains(c); });
    if (!shaped) throw std::invalid_argument("Not a hexadecimal colour text: " + text.toStdString());
    // Qt reads these three forms the same way (#AARRGGBB with alpha first).
    return QColor(text);
}

}  // namespace brevinkart
