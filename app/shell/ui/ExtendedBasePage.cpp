/*
 * Sets the page colour in the constructor, so a derived constructor's later choice comes after it.
 */
#include "app/shell/ui/ExtendedBasePage.h"

#include "app/shell/ThemeColors.h"

namespace brevinkart {

ExtendedBasePage::ExtendedBasePage(QQuickItem* parent) : SlideInContentPage(parent) {
    SetBackgroundColor(ThemeColors::PageBackground);
}

}  // namespace brevinkart
