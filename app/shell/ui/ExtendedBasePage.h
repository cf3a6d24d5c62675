#pragma once

#include "toolkit/ui/SlideInContentPage.h"

namespace brevinkart {

// The base of pages with a slide-in panel: BasePage's twin over the
// toolkit's slide-in page, in the same page colour.
class ExtendedBasePage : public toolkit::ui::SlideInContentPage {
    Q_OBJECT

public:
    explicit ExtendedBasePage(QQuickItem* parent = nullptr);
};

}  // namespace brevinkart
