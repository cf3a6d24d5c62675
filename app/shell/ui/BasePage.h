#pragma once

#include "toolkit/ui/ContentPage.h"

namespace brevinkart {

// The base of every ordinary page: a content page in the page colour
// (ThemeColors::PageBackground).
class BasePage : public toolkit::ui::ContentPage {
    Q_OBJECT

public:
    explicit BasePage(QQuickItem* parent = nullptr);
};

}  // namespace brevinkart
