/*
 * Shows one child page at a time inside a chrome item made from QML, which carries the tab bar and
 * the area the pages are placed in. The constructor has to find that area, because PlaceChild
 * hands it to every page. The chrome fills the layout bounds and receives this page as its `tabs`
 * on entering the window.
 */
#include "toolkit/ui/TabbedPage.h"

#include <stdexcept>

#include "toolkit/data/PropertySetter.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace toolkit::ui {

TabbedPage::TabbedPage(QQuickItem* parent) : MultiPage(parent) {
    chrome_ = CreateItem(ToolkitQmlUrl(QStringLiteral("TabbedPageChrome.qml")), this);
    tabArea_ = chrome_->findChild<QQuickItem*>(QStringLiteral("tabArea"));
    if (!tabArea_) throw std::logic_error("TabbedPageChrome.qml lacks its page area");
}

// The chrome's bindings read this page; they go before it is half gone.
TabbedPage::~TabbedPage() {
    delete chrome_;
    chrome_ = nullptr;
}

void TabbedPage::SetBarBackgroundColor(const QColor& color) {
    toolkit::SetProperty(this, barBackgroundColor_, color, &TabbedPage::BarColorsChanged);
}

void TabbedPage::SetSelectedTabColor(const QColor& color) {
    toolkit::SetProperty(this, selectedTabColor_, color, &TabbedPage::BarColorsChanged);
}

void TabbedPage::SetUnselectedTabColor(const QColor& color) {
    toolkit::SetProperty(this, unselectedTabColor_, color, &TabbedPage::BarColorsChanged);
}

void TabbedPage::PlaceChild(Page* page) { page->PlaceIn(tabArea_); }

void TabbedPage::ChildrenRearranged() {
    // With no current page, every child is hidden.
    for (Page* page : Children()) page->setVisible(page == CurrentPage());
}

void TabbedPage::LayoutChildren(const QRectF& bounds) {
    // chrome_ is null until CreateItem returns and again after the destructor has cleared it.
    if (!chrome_) return;
    chrome_->setPosition(bounds.topLeft());
    chrome_->setSize(bounds.size());
}

void TabbedPage::OnEnteredWindow() { chrome_->setProperty("tabs", QVariant::fromValue(this)); }

}  // namespace toolkit::ui
