/*
 * Puts a menu page and a detail page into the two areas of a QML chrome and decides whether they
 * stand side by side. The split itself is not stored: IsSplit works it out from the behaviour and
 * the current size, and LayoutChildren compares it with wasSplit_ to notice a change. The chrome
 * reports swipes and taps through the invokable methods, which change nothing but isPresented_.
 */
#include "toolkit/ui/MasterDetailPage.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/data/PropertySetter.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace toolkit::ui {

namespace {
// A swipe shorter than this is taken for a tap or a wobble.
constexpr double kSwipeDistance = 50;
constexpr double kMasterWidthShare = 0.8;
constexpr double kMasterMaxWidth = 320;
}  // namespace

MasterDetailPage::MasterDetailPage(QQuickItem* parent) : Page(parent) {
    // findChild looks the areas up by objectName, so the names below must match those in the QML.
    chrome_ = CreateItem(ToolkitQmlUrl(QStringLiteral("MasterDetailPageChrome.qml")), this);
    masterArea_ = chrome_->findChild<QQuickItem*>(QStringLiteral("masterArea"));
    detailArea_ = chrome_->findChild<QQuickItem*>(QStringLiteral("detailArea"));
    if (!masterArea_ || !detailArea_) throw std::logic_error("MasterDetailPageChrome.qml lacks its page areas");
}

// The chrome's bindings read this page; they go before it is half gone.
MasterDetailPage::~MasterDetailPage() {
    delete chrome_;
    chrome_ = nullptr;
}

// Both checks come before the old part is touched, so a refused page leaves the current one in
// place. A null page just empties the slot.
void MasterDetailPage::ReplacePart(QPointer<Page>& part, Page* page, QQuickItem* area) {
    if (page == part) return;
    if (page && page->ParentPage())
        throw std::invalid_argument(page->TypeName().toStdString() + " already belongs to " +
                                    page->ParentPage()->TypeName().toStdString());
    if (page == this) throw std::invalid_argument("a menu/detail page cannot hold itself");
    Page* old = part;
    if (old) {
        // Disappearing goes out while the old page is still in place, before Release gives it up.
        if (old->IsAppeared()) old->SendDisappearing();
        if (auto* navigation = qobject_cast<NavigationPage*>(old)) navigation->SetMenuButtonAllowed(false);
        Release(old);
    }
    part = page;
    if (page) {
        page->setParent(this);
        page->PlaceIn(area);
        page->setVisible(true);
        // Until this page has appeared itself, a new part gets no Appearing from here.
        if (IsAppeared()) page->SendAppearing();
    }
}

void MasterDetailPage::SetMaster(Page* page) {
    if (page == master_) return;
    ReplacePart(master_, page, masterArea_);
    Q_EMIT MasterChanged();
}

void MasterDetailPage::SetDetail(Page* page) {
    if (page == detail_) return;
    ReplacePart(detail_, page, detailArea_);
    UpdateMenuButton();
    Q_EMIT DetailChanged();
}

void MasterDetailPage::SetIsPresented(bool presented) {
    toolkit::SetProperty(this, isPresented_, presented, &MasterDetailPage::IsPresentedChanged);
}

void MasterDetailPage::SetIsGestureEnabled(bool enabled) {
    toolkit::SetProperty(this, isGestureEnabled_, enabled, &MasterDetailPage::IsGestureEnabledChanged);
}

void MasterDetailPage::SetBehavior(MasterBehavior behavior) {
    if (behavior_ == behavior) return;
    behavior_ = behavior;
    // The behaviour can change the split without any resize; running the layout lets
    // LayoutChildren find and announce that.
    LayoutChildren(boundingRect().marginsRemoved(Padding()));
}

bool MasterDetailPage::ShouldSplit(MasterBehavior behavior, double width, double height) {
    switch (behavior) {
        case MasterBehavior::Popover:
            return false;
        case MasterBehavior::Split:
            return true;
        // A page being sized (one side still 0) is in no orientation yet: splitting it then would
        // show the menu for a moment and slide it away once the other side arrives.
        case MasterBehavior::SplitOnLandscape:
            return height > 0 && width > height;
        case MasterBehavior::SplitOnPortrait:
            return width > 0 && height > width;
        case MasterBehavior::Default:
            break;
    }
    // Default splits from 768 points of width on, whatever the height.
    return width >= kSplitWidth;
}

double MasterDetailPage::MasterWidth() const {
    // A split page 800 wide gives the menu 280; at 1000 the share would be 350, so the cap of 320
    // holds.
    if (IsSplit()) return std::min(kMasterMaxWidth, width() * 0.35);
    // Unsplit, a width of 360 gives 288, and from 400 on the cap applies.
    return std::min(kMasterMaxWidth, width() * kMasterWidthShare);
}

void MasterDetailPage::edgeSwipeEnded(double distance) {
    // Distances to the right are positive: 50 opens the menu, 49 does not.
    if (isGestureEnabled_ && !IsSplit() && distance >= kSwipeDistance) SetIsPresented(true);
}

void MasterDetailPage::menuSwipeEnded(double distance) {
    if (isGestureEnabled_ && !IsSplit() && distance <= -kSwipeDistance) SetIsPresented(false);
}

void MasterDetailPage::OpenMenu() { SetIsPresented(true); }

void MasterDetailPage::backdropTapped() {
    if (!IsSplit()) SetIsPresented(false);
}

void MasterDetailPage::UpdateMenuButton() {
    // Side by side the menu is in view anyway, so the button is allowed only without a split.
    if (auto* navigation = qobject_cast<NavigationPage*>(detail_.data())) navigation->SetMenuButtonAllowed(!IsSplit());
    // This runs again at each change of split; UniqueConnection keeps the same navigation page
    // from being connected twice.
    if (auto* navigation = qobject_cast<NavigationPage*>(detail_.data()))
        connect(navigation, &NavigationPage::MenuButtonClicked, this, &MasterDetailPage::OpenMenu,
                Qt::UniqueConnection);
}

QList<Page*> MasterDetailPage::ShownChildren() const {
    QList<Page*> shown;
    if (master_) shown.append(master_);
    if (detail_) shown.append(detail_);
    return shown;
}

void MasterDetailPage::LayoutChildren(const QRectF& bounds) {
    // chrome_ is still null while the constructor is creating it.
    if (!chrome_) return;
    chrome_->setPosition(bounds.topLeft());
    chrome_->setSize(bounds.size());
    const bool split = IsSplit();
    // wasSplit_ starts false, so a page first laid out as split announces it. It is updated before
    // the signal, so a layout set off by a handler does not announce the same change again.
    if (split != wasSplit_) {
        wasSplit_ = split;
        UpdateMenuButton();
        Q_EMIT IsSplitChanged();
    }
    // The menu's width depends on the page's size, so it is announced at each layout, changed or
    // not.
    Q_EMIT MasterWidthChanged();
}

void MasterDetailPage::OnEnteredWindow() { chrome_->setProperty("menuDetail", QVariant::fromValue(this)); }

}  // namespace toolkit::ui
