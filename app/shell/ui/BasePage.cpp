/*
 * Paints the page background during construction, before a derived page's own constructor body
 * runs.
 */
#include "app/shell/ui/BasePage.h"

#include "app/shell/ThemeColors.h"

namespace brevinkart {

BasePage::BasePage(QQuickItem* parent) : ContentPage(parent) { SetBackgroundColor(ThemeColors::PageBackground); }

}  // namespace brevinkart
