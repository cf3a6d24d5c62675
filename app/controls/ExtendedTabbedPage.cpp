/*
 * Extends a tabbed page with pages generated from items, per-tab badges, wrap-around stepping and
 * two QML drawings laid over the page and into its bar. Setting items discards the generated pages
 * and builds new ones through CreateDefault; each change of children then refits the badge list to
 * the tab count. Swipes pass through swiped, which first walks the item tree under the press point
 * and yields to a sideways scroller. The drawings exist only after OnEnteredWindow has run, so
 * layout has to cope without them.
 */
#include "app/controls/ExtendedTabbedPage.h"

#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>
#include <stdexcept>

#include "toolkit/data/PropertySetter.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace brevinkart::controls {

namespace {

Q_LOGGING_CATEGORY(lcTabs, "brevinkart.controls.tabbedpage")

// Codes of SwipeGestures.classify.
constexpr int kSwipeLeft = 1;
constexpr int kSwipeRight = 2;

QUrl ControlsUrl(const QString& file) {
    return toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Controls"), file);
}

// Whether a drag on `item` could scroll it sideways.
bool ScrollsSideways(const QQuickItem& item) {
    // Flickable's C++ class is private to Qt, so it is recognised by class name and read through
    // its properties.
    if (!item.inherits("QQuickFlickable")) return false;
    const int direction = item.property("flickableDirection").toInt();
    const double contentWidth = item.property("contentWidth").toDouble();
    constexpr int kHorizontal = 0x1;
    constexpr int kAutoIfNeeded = 0xc;
    // A bit test, so horizontal (1) and both directions (3) match while vertical (2) does not.
    if (direction & kHorizontal) return true;
    // Automatic direction allows sideways flicking whenever the content width differs from the
    // item's, even when narrower; the if-needed mode requires wider content.
    if (direction == 0) return contentWidth != item.width() && contentWidth > 0;
    if (direction == kAutoIfNeeded) return contentWidth > item.width();
    return false;
}

}  // namespace

QStringList ApplyBadges(QStringList shown, const QStringList& badges, int tabCount) {
    while (shown.size() < tabCount) shown.append(QString());
    shown = shown.mid(0, tabCount);
    // With shown "1", "2", "3", badges "5" and two tabs, the result is "5", "2".
    for (int i = 0; i < badges.size() && i < tabCount; ++i) shown[i] = badges[i];
    return shown;
}

ExtendedTabbedPage::ExtendedTabbedPage(QQuickItem* parent) : TabbedPage(parent) {
    SetSelectedTabColor(Qt::white);
    SetBarBackgroundColor(Qt::white);
    connect(this, &Page::Appearing, this, [this] { Q_EMIT FirstForwardedEvent(this); });
    connect(this, &Page::Disappearing, this, [this] { Q_EMIT SecondForwardedEvent(this); });
    // Keeps one badge text per tab as pages come and go.
    connect(this, &MultiPage::ChildrenChanged, this, &ExtendedTabbedPage::RefreshTabBadges);
}

// The drawings' bindings read this page; they go before it is half gone.
ExtendedTabbedPage::~ExtendedTabbedPage() {
    delete overlay_;
    overlay_ = nullptr;
    delete barImages_;
    barImages_ = nullptr;
}

void ExtendedTabbedPage::SetTabColor(const QColor& color) {
    if (color == SelectedTabColor()) return;
    SetSelectedTabColor(color);
    Q_EMIT TabColorChanged();
}

void ExtendedTabbedPage::SetTabBarColor(const QColor& color) {
    if (color == BarBackgroundColor()) return;
    SetBarBackgroundColor(color);
    Q_EMIT TabBarColorChanged();
}

void ExtendedTabbedPage::SetTabValue(const QVariant& value) {
    toolkit::SetProperty(this, tabValue_, value, &ExtendedTabbedPage::TabValueChanged);
}

void ExtendedTabbedPage::SetTabImage(const QString& image) {
    toolkit::SetProperty(this, tabImage_, image, &ExtendedTabbedPage::TabImageChanged);
}

void ExtendedTabbedPage::SetSelectedTabImage(const QString& image) {
    toolkit::SetProperty(this, selectedTabImage_, image, &ExtendedTabbedPage::SelectedTabImageChanged);
}

void ExtendedTabbedPage::SetItems(const QVariantList& items) {
    if (items == items_) return;
    items_ = items;
    // The pages are rebuilt before the signal, so its handlers already find the new ones.
    RebuildItemPages();
    Q_EMIT ItemsChanged();
}

// The template has to be set before the items: without one RebuildItemPages makes no pages, and a
// template is refused once items are present. Clearing it leaves existing pages alone.
void ExtendedTabbedPage::SetItemTemplate(QQmlComponent* itemTemplate) {
    if (itemTemplate && !items_.isEmpty())
        throw std::invalid_argument("ExtendedTabbedPage: the item template cannot change while items are set");
    if (itemTemplate == itemTemplate_) return;
    itemTemplate_ = itemTemplate;
    Q_EMIT ItemTemplateChanged();
}

void ExtendedTabbedPage::setItemTemplate(QQmlComponent* itemTemplate) {
    // The exception is turned into a warning here so that it does not travel through the QML
    // engine.
    try {
        SetItemTemplate(itemTemplate);
    } catch (const std::invalid_argument& error) {
        qCWarning(lcTabs) << error.what();
    }
}

toolkit::ui::Page* ExtendedTabbedPage::CreateDefault(const QVariant& item) {
    if (!itemTemplate_) return nullptr;
    // Names in the template resolve where it was declared; failing that, in this page's context,
    // and last in the engine's root context.
    QQmlContext* context = itemTemplate_->creationContext();
    if (!context) context = qmlContext(this) ? qmlContext(this) : toolkit::ui::UiEngine().rootContext();
    QObject* object = itemTemplate_->beginCreate(context);
    auto* content = qobject_cast<QQuickItem*>(object);
    if (!content) {
        // A begun creation has to be completed even when its result is unusable and about to be
        // deleted.
        if (object) itemTemplate_->completeCreate();
        delete object;
        throw std::runtime_error("ExtendedTabbedPage: the item template makes no Item: " +
                                 itemTemplate_->errorString().toStdString());
    }
    // Set between begin and complete so that the content's bindings and Component.onCompleted
    // already see the item. Content that does not declare modelData is left without it.
    if (content->metaObject()->indexOfProperty("modelData") >= 0)
        itemTemplate_->setInitialProperties(content, {{QStringLiteral("modelData"), item}});
    itemTemplate_->completeCreate();
    // Keeps the JavaScript garbage collector from deleting an item that C++ code holds.
    QQmlEngine::setObjectOwnership(content, QQmlEngine::CppOwnership);
    auto* page = new toolkit::ui::ContentPage;
    QQmlEngine::setObjectOwnership(page, QQmlEngine::CppOwnership);
    // An item that is not a QObject gives a null binding context; its value reaches the content
    // through modelData alone.
    page->SetBindingContext(item.value<QObject*>());
    page->SetContent(content);
    return page;
}

void ExtendedTabbedPage::RebuildItemPages() {
    for (const QPointer<toolkit::ui::Page>& page : std::as_const(itemPages_))
        if (page) RemoveChild(page);
    itemPages_.clear();
    for (const QVariant& item : std::as_const(items_)) {
        toolkit::ui::Page* page = CreateDefault(item);
        if (!page) continue;
        itemPages_.append(page);
        AddChild(page);
    }
}

void ExtendedTabbedPage::SetSwipeEnabled(bool enabled) {
    toolkit::SetProperty(this, swipeEnabled_, enabled, &ExtendedTabbedPage::SwipeEnabledChanged);
}

void ExtendedTabbedPage::SetBadges(const QStringList& badges) {
    badges_ = badges;
    Q_EMIT BadgesChanged();
    // Starts from what the tabs show now, so a list shorter than the tab count leaves the
    // remaining tabs unchanged.
    const QStringList shown = ApplyBadges(tabBadges_, badges_, Count());
    if (shown == tabBadges_) return;
    tabBadges_ = shown;
    Q_EMIT TabBadgesChanged();
}

void ExtendedTabbedPage::RefreshTabBadges() {
    // The empty list only pads or cuts: a new tab starts blank even if badges_ holds a text for
    // its position, until SetBadges runs again.
    const QStringList shown = ApplyBadges(tabBadges_, {}, Count());
    if (shown == tabBadges_) return;
    tabBadges_ = shown;
    Q_EMIT TabBadgesChanged();
}

void ExtendedTabbedPage::ShowNextPage() {
    if (Count() == 0) return;
    const int next = CurrentIndex() + 1;
    // With three tabs, index 2 steps to 0; ShowPreviousPage takes 0 back to 2.
    SetCurrentIndex(next >= Count() ? 0 : next);
}

void ExtendedTabbedPage::ShowPreviousPage() {
    if (Count() == 0) return;
    const int previous = CurrentIndex() - 1;
    SetCurrentIndex(previous < 0 ? Count() - 1 : previous);
}

void ExtendedTabbedPage::swiped(int direction, double pressX, double pressY) {
    // The press point decides, not where the swipe ended.
    if (!swipeEnabled_ || StartsInSidewaysScroller(QPointF(pressX, pressY))) return;
    if (direction == kSwipeRight)
        ShowPreviousPage();
    else if (direction == kSwipeLeft)
        ShowNextPage();
}

bool ExtendedTabbedPage::StartsInSidewaysScroller(QPointF point) const {
    QQuickItem* item = CurrentPage();
    if (!item) return false;
    // childAt expects coordinates of the item it is called on, so the point is mapped again at
    // each level down.
    QPointF local = item->mapFromItem(this, point);
    while (item) {
        if (ScrollsSideways(*item)) return true;
        // Follows a single child per level, the topmost at the point; scrollers hidden beneath it
        // are not considered.
        QQuickItem* child = item->childAt(local.x(), local.y());
        if (!child) break;
        local = child->mapFromItem(item, local);
        item = child;
    }
    return false;
}

void ExtendedTabbedPage::OnCurrentPageChanging() { Q_EMIT CurrentPageChanging(); }

void ExtendedTabbedPage::OnEnteredWindow() {
    TabbedPage::OnEnteredWindow();
    overlay_ = toolkit::ui::CreateItem(ControlsUrl(QStringLiteral("ExtendedTabbedPageOverlay.qml")), this,
                                       {{QStringLiteral("tabs"), QVariant::fromValue(this)}}, qmlContext(this));
    // Keeps the overlay above siblings with a lower z.
    overlay_->setZ(1000);
    // The images go between the bar's colour and its tabs.
    if (auto* bar = findChild<QQuickItem*>(QStringLiteral("tabBar"))) {
        barImages_ = toolkit::ui::CreateItem(ControlsUrl(QStringLiteral("ExtendedTabBarImages.qml")), bar,
                                             {{QStringLiteral("tabs"), QVariant::fromValue(this)}}, qmlContext(this));
        const QList<QQuickItem*> barChildren = bar->childItems();
        // Siblings of equal z paint in order, so the images move before the first child. In an
        // empty bar they are that first child and need no move.
        if (!barChildren.isEmpty() && barChildren.first() != barImages_) barImages_->stackBefore(barChildren.first());
    }
    overlay_->setSize(size());
}

void ExtendedTabbedPage::LayoutChildren(const QRectF& bounds) {
    TabbedPage::LayoutChildren(bounds);
    // Layout can run before the window is entered, when there is no overlay yet.
    if (!overlay_) return;
    overlay_->setPosition(bounds.topLeft());
    overlay_->setSize(bounds.size());
}

}  // namespace brevinkart::controls
