#include "toolkit/ui/Accent.h"

#include "toolkit/ui/Application.h"

namespace toolkit::ui {

namespace {
// For pages made without an application theme (tests, tools).
constexpr QRgb kDefaultAccent = 0x60AFDC;
}  // namespace

QColor AccentColor() {
    if (auto* application = Application::Current()) {
        const ResourceDictionary& resources = application->Resources();
        if (resources.Contains(AccentColorKey)) return resources.Get(AccentColorKey).value<QColor>();
    }
    return QColor::fromRgb(kDefaultAccent);
}

}  // namespace toolkit::ui
