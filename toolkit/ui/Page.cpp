/*
 * Implements the base of all pages: properties, toolbar items, resource lookup, dialogs,
 * appearance hooks and placement in a container's area. Lookups climb from a page through
 * ParentPage and end at the application, whereas appearance and back button events travel down
 * through ShownChildren, which containers override. Placement binds the page to the size of its
 * area, and each change of geometry resizes the background and lays out the children again inside
 * the padding. Dialogs fill in an AlertRequest and wait for the current presenter's answer.
 */
#include "toolkit/ui/Page.h"
#include "toolkit/ui/RegisterQmlTypes.h"

#include <QJSEngine>
#include <stdexcept>

#include "toolkit/data/PropertySetter.h"
#include "toolkit/ui/Alerts.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/NavigationProxy.h"
#include "toolkit/ui/ResourceDictionary.h"
#include "toolkit/ui/UiEngine.h"

namespace toolkit::ui {

Page::Page(QQuickItem* parent) : QQuickItem(parent) {
    setClip(true);
    background_ = CreateItem(ToolkitQmlUrl(QStringLiteral("PageBackground.qml")), this,
                             {{QStringLiteral("color"), backgroundColor_}});
    // Below the default z of 0, so the background stays behind the page's other child items.
    background_->setZ(-1);
}

Page::~Page() { delete background_; }

void Page::SetTitle(const QString& title) { toolkit::SetProperty(this, title_, title, &Page::TitleChanged); }

void Page::SetBackgroundColor(const QColor& color) {
    if (!toolkit::SetProperty(this, backgroundColor_, color, &Page::BackgroundColorChanged)) return;
    if (background_) background_->setProperty("color", color);
}

void Page::SetBindingContext(QObject* context) {
    toolkit::SetProperty(this, bindingContext_, context, &Page::BindingContextChanged);
}

void Page::SetBackButtonTitle(const QString& title) {
    // Null and empty mean different things here; the setter tells them apart.
    toolkit::SetProperty(this, backButtonTitle_, title, &Page::BackButtonTitleChanged);
}

void Page::SetIcon(const QString& icon) { toolkit::SetProperty(this, icon_, icon, &Page::IconChanged); }

void Page::SetTitleItem(QQuickItem* item) {
    if (titleItem_ == item) return;
    if (item) {
        // An item that already has an owner keeps it; only an unowned one is tied to the page's
        // lifetime.
        if (!item->parent()) item->setParent(this);
        // An item declared inside the page would otherwise also be drawn in the page's body.
        if (item->parentItem() == this) item->setParentItem(nullptr);
    }
    titleItem_ = item;
    Q_EMIT TitleItemChanged();
}

void Page::SetPadding(const QMarginsF& padding) {
    if (padding_ == padding) return;
    padding_ = padding;
    LayoutChildren(boundingRect().marginsRemoved(padding_));
    Q_EMIT PaddingChanged();
}

void Page::AddToolbarItem(ToolbarItem* item) { InsertToolbarItem(static_cast<int>(toolbarItems_.size()), item); }

// The position may equal the current count, which appends: with two items, 0, 1 and 2 are valid.
// All checks come before setParent, so a rejected item keeps its owner and the list stays as it
// was.
void Page::InsertToolbarItem(int index, ToolbarItem* item) {
    if (!item) throw std::invalid_argument(TypeName().toStdString() + ": a toolbar item cannot be null");
    if (toolbarItems_.contains(item))
        throw std::invalid_argument(TypeName().toStdString() + ": toolbar item '" + item->Text().toStdString() +
                                    "' is already on the toolbar");
    if (index < 0 || index > toolbarItems_.size())
        throw std::out_of_range(TypeName().toStdString() + ": toolbar position " + std::to_string(index) +
                                " is outside 0.." + std::to_string(toolbarItems_.size()));
    item->setParent(this);
    toolbarItems_.insert(index, item);
    Q_EMIT ToolbarItemsChanged();
}

// Takes the item off the list without deleting it. The page remains its QObject parent, so the
// item can be added again and otherwise goes with the page.
bool Page::RemoveToolbarItem(ToolbarItem* item) {
    if (!toolbarItems_.removeOne(item)) return false;
    Q_EMIT ToolbarItemsChanged();
    return true;
}

void Page::ClearToolbarItems() {
    if (toolbarItems_.isEmpty()) return;
    toolbarItems_.clear();
    Q_EMIT ToolbarItemsChanged();
}

QList<QObject*> Page::ToolbarItemObjects() const {
    QList<QObject*> objects;
    for (ToolbarItem* item : toolbarItems_) objects.append(item);
    return objects;
}

NavigationProxy& Page::Navigation() {
    if (!navigation_) navigation_ = new NavigationProxy(*this);
    return *navigation_;
}

// Follows QObject ownership, not the visual parent item. The direct parent must itself be a Page,
// or the chain of lookups ends here.
Page* Page::ParentPage() const { return qobject_cast<Page*>(parent()); }

ResourceDictionary& Page::Resources() {
    if (!resources_) resources_ = new ResourceDictionary(this);
    return *resources_;
}

// The nearest dictionary holding the key wins, so a page can override a resource of its container
// or of the application. Dictionaries are created on first use of Resources(), hence the null
// check for pages that never had one.
QVariant Page::FindResource(const QString& key) const {
    for (const Page* page = this; page; page = page->ParentPage())
        if (page->resources_ && page->resources_->Contains(key)) return page->resources_->Get(key);
    if (auto* application = Application::Current()) return application->Resources().Get(key);
    throw std::out_of_range("resource '" + key.toStdString() + "' is not defined");
}

// Searches in the same order as FindResource, but a missing style is a normal outcome and gives
// nullptr instead of an exception.
Style* Page::FindImplicitStyle(const QObject& element) const {
    for (const Page* page = this; page; page = page->ParentPage())
        if (page->resources_)
            if (Style* style = page->resources_->ImplicitStyleFor(element)) return style;
    if (auto* application = Application::Current()) return application->Resources().ImplicitStyleFor(element);
    return nullptr;
}

QVariant Page::resource(const QString& key) const {
    try {
        return FindResource(key);
    } catch (const std::out_of_range& error) {
        // Turns the missing key into a JavaScript error for the calling script. A page that
        // belongs to no engine just gets an invalid QVariant.
        if (auto* engine = qjsEngine(this)) engine->throwError(QString::fromStdString(error.what()));
        return {};
    }
}

QCoro::Task<void> Page::DisplayAlert(QString title, QString message, QString cancel) {
    AlertRequest request;
    request.Kind = AlertKind::Alert;
    request.Title = std::move(title);
    request.Message = std::move(message);
    request.Cancel = std::move(cancel);
    co_await CurrentAlertPresenter().Present(std::move(request));
}

QCoro::Task<bool> Page::DisplayAlert(QString title, QString message, QString accept, QString cancel) {
    AlertRequest request;
    request.Kind = AlertKind::Confirm;
    request.Title = std::move(title);
    request.Message = std::move(message);
    request.Accept = std::move(accept);
    request.Cancel = std::move(cancel);
    const AlertAnswer answer = co_await CurrentAlertPresenter().Present(std::move(request));
    co_return answer.Accepted;
}

QCoro::Task<QString> Page::DisplayActionSheet(QString title, QString cancel, QString destruction, QStringList buttons) {
    AlertRequest request;
    request.Kind = AlertKind::ActionSheet;
    request.Title = std::move(title);
    request.Cancel = std::move(cancel);
    request.Destruction = std::move(destruction);
    request.Buttons = std::move(buttons);
    const AlertAnswer answer = co_await CurrentAlertPresenter().Present(std::move(request));
    // The answer is the text of the button, so a dismissed sheet gives the cancel text.
    co_return answer.Button;
}

QCoro::Task<std::optional<QString>> Page::DisplayPrompt(QString title, QString message, QString accept, QString cancel,
                                                        QString placeholder, QString initialText) {
    AlertRequest request;
    request.Kind = AlertKind::Prompt;
    request.Title = std::move(title);
    request.Message = std::move(message);
    request.Accept = std::move(accept);
    request.Cancel = std::move(cancel);
    request.Placeholder = std::move(placeholder);
    request.InitialText = std::move(initialText);
    const AlertAnswer answer = co_await CurrentAlertPresenter().Present(std::move(request));
    // Keeps a cancelled prompt apart from one accepted with an empty text.
    if (!answer.Accepted) co_return std::nullopt;
    co_return answer.Text;
}

// The flag makes repeated calls harmless and is set before the hooks run, so a hook that leads
// back here does nothing. The page is told before its children, and ShownChildren is read after
// the hooks, so it reflects any change they made.
void Page::SendAppearing() {
    if (appeared_) return;
    appeared_ = true;
    Q_EMIT IsAppearedChanged();
    OnAppearing();
    Q_EMIT Appearing();
    for (Page* child : ShownChildren()) child->SendAppearing();
}

void Page::SendDisappearing() {
    if (!appeared_) return;
    appeared_ = false;
    Q_EMIT IsAppearedChanged();
    OnDisappearing();
    Q_EMIT Disappearing();
    for (Page* child : ShownChildren()) child->SendDisappearing();
}

bool Page::SendBackButtonPressed() { return OnBackButtonPressed(); }

// Children are asked in turn and the first to handle the press ends the search; false leaves the
// press to the caller.
bool Page::OnBackButtonPressed() {
    for (Page* child : ShownChildren())
        if (child->SendBackButtonPressed()) return true;
    return false;
}

void Page::PlaceIn(QQuickItem* area) {
    // Drops the link to the previous area first; otherwise a page moved elsewhere would still be
    // resized by its old container.
    QObject::disconnect(areaWidth_);
    QObject::disconnect(areaHeight_);
    setParentItem(area);
    if (!area) return;
    setPosition(QPointF(0, 0));
    setSize(area->size());
    areaWidth_ = connect(area, &QQuickItem::widthChanged, this, [this, area] { setWidth(area->width()); });
    areaHeight_ = connect(area, &QQuickItem::heightChanged, this, [this, area] { setHeight(area->height()); });
}

QString Page::TypeName() const {
    QString name = QString::fromLatin1(metaObject()->className());
    const auto separator = name.lastIndexOf(QStringLiteral("::"));
    // Cuts the namespace off: in "toolkit::ui::NavigationPage" the last separator is at 11, so the
    // name starts at 13. A name without a separator is returned whole.
    return separator < 0 ? name : name.mid(separator + 2);
}

void Page::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (background_) background_->setSize(newGeometry.size());
    // Children get page coordinates, whatever the page's own position: a 400 by 600 page with a
    // padding of 10 on each side gives a 380 by 580 rectangle at (10, 10).
    LayoutChildren(QRectF(QPointF(0, 0), newGeometry.size()).marginsRemoved(padding_));
}

void Page::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // The window is null when the page leaves a scene, and the flag is never reset here, so
    // OnEnteredWindow runs for the first window only.
    if (change == ItemSceneChange && value.window && !enteredWindow_) {
        enteredWindow_ = true;
        OnEnteredWindow();
    }
}

// Detaches the page from its area and its owner before scheduling deletion. The deletion is
// deferred so that callers up the stack, such as one receiving a popped page, can still use the
// pointer until control is back in the event loop.
void Page::Release(Page* page) {
    if (!page) return;
    page->PlaceIn(nullptr);
    page->setVisible(false);
    page->setParent(nullptr);
    page->deleteLater();
}

}  // namespace toolkit::ui
