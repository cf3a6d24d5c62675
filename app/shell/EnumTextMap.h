#pragma once

#include <QString>
#include <map>
#include <optional>

namespace brevinkart {

// The five item-status codes 0 to 4 and their display texts, in code order; the saved product
// list offers them as its sort options. Each text is read from the string table in its current
// culture, so a language chosen later shows up the next time the options are offered.
class EnumTextMap {
public:
    EnumTextMap() = delete;

    // Exactly the codes 0 to 4, in order.
    static std::map<int, QString> Texts();
    // Absent for a code outside 0 to 4.
    static std::optional<QString> Text(int code);
};

}  // namespace brevinkart
