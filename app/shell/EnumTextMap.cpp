/*
 * Turns status codes into display texts through a table of getter functions. Storing functions
 * instead of strings defers each lookup to the moment of the call.
 */
#include "app/shell/EnumTextMap.h"

#include <array>

#include "app/shell/StringResources.h"

namespace brevinkart {

namespace {

using Getter = QString (*)();
// The position is the code, so entry 3 serves code 3; reordering would mislabel codes.
constexpr std::array<Getter, 5> kGetters{&StringResources::SortOptionText0, &StringResources::SortOptionText1,
                                         &StringResources::SortOptionText2, &StringResources::SortOptionText3,
                                         &StringResources::SortOptionText4};

}  // namespace

std::map<int, QString> EnumTextMap::Texts() {
    std::map<int, QString> texts;
    for (int code = 0; code < int(kGetters.size()); ++code) texts.emplace(code, kGetters[size_t(code)]());
    return texts;
}

// Both bounds are checked before the cast, as -1 would become a huge index.
std::optional<QString> EnumTextMap::Text(int code) {
    if (code < 0 || code >= int(kGetters.size())) return std::nullopt;
    return kGetters[size_t(code)]();
}

}  // namespace brevinkart
