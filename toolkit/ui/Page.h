#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <optional>

#include "toolkit/ui/ToolbarItem.h"

namespace toolkit::ui {

class NavigationProxy;
class ResourceDictionary;
class Style;

// A screen: the base of every page kind. A page knows its title, background
// colour, binding context (the `viewModel` its view tree binds to), toolbar
// items and back-button title; it is told when it comes on screen and when it
// leaves (Appearing/Disappearing) and when the back button is pressed; it
// asks the user questions through alerts.
//
// Ownership: a page placed into a container (navigation stack, tabs, menu and
// detail, the application's main page) belongs to that container, which
// deletes it when it takes it out again.
class Page : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ Title WRITE SetTitle NOTIFY TitleChanged)
    Q_PROPERTY(QColor backgroundColor READ BackgroundColor WRITE SetBackgroundColor NOTIFY BackgroundColorChanged)
    Q_PROPERTY(QObject* bindingContext READ BindingContext WRITE SetBindingContext NOTIFY BindingContextChanged)
    Q_PROPERTY(QString backButtonTitle READ BackButtonTitle WRITE SetBackButtonTitle NOTIFY BackButtonTitleChanged)
    Q_PROPERTY(QString icon READ Icon WRITE SetIcon NOTIFY IconChanged)
    Q_PROPERTY(QList<QObject*> toolbarItems READ ToolbarItemObjects NOTIFY ToolbarItemsChanged)
    Q_PROPERTY(bool isAppeared READ IsAppeared NOTIFY IsAppearedChanged)
    Q_PROPERTY(QQuickItem* titleItem READ TitleItem WRITE SetTitleItem NOTIFY TitleItemChanged)

public:
    explicit Page(QQuickItem* parent = nullptr);
    ~Page() override;

    QString Title() const { return title_; }
    void SetTitle(const QString& title);
    QColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const QColor& color);
    QObject* BindingContext() const { return bindingContext_; }
    void SetBindingContext(QObject* context);
    // Text of the back button shown on pages pushed above this one. A null
    // text (never set) shows this page's title; an empty text shows the arrow alone.
    QString BackButtonTitle() const { return backButtonTitle_; }
    void SetBackButtonTitle(const QString& title);
    // Image of the page in a tab bar or as the menu button.
    QString Icon() const { return icon_; }
    void SetIcon(const QString& icon);
    // An item the navigation bar shows in place of the title text (a segment
    // control, say); null shows the title. The page owns it (it becomes the
    // page's child when it has no owner) and never draws it itself: only the
    // bar showing the page does.
    QQuickItem* TitleItem() const { return titleItem_; }
    void SetTitleItem(QQuickItem* item);
    // Space kept free around the page's content.
    QMarginsF Padding() const { return padding_; }
    void SetPadding(const QMarginsF& padding);

    // Toolbar items in the order they are drawn. The page owns them; removing
    // one takes it off the toolbar but keeps it, so it can be added again.
    QList<ToolbarItem*> ToolbarItems() const { return toolbarItems_; }
    void AddToolbarItem(ToolbarItem* item);
    void InsertToolbarItem(int index, ToolbarItem* item);
    bool RemoveToolbarItem(ToolbarItem* item);
    void ClearToolbarItems();

    // The navigation this page moves through: the nearest navigation page
    // that holds it. Looked up at each call, so a page may take it before it
    // is pushed anywhere.
    NavigationProxy& Navigation();

    // The container page that holds this page, if any.
    Page* ParentPage() const;

    // Resources of this page; a look-up goes on to the container pages and
    // then to the application's resources.
    ResourceDictionary& Resources();
    // Throws std::out_of_range naming the key when no dictionary has it.
    QVariant FindResource(const QString& key) const;
    // QML: `page.resource("Key")`; a missing key raises a QML error naming it.
    Q_INVOKABLE QVariant resource(const QString& key) const;

    // A message with one button.
    QCoro::Task<void> DisplayAlert(QString title, QString message, QString cancel);
    // A message with two buttons; true when `accept` was pressed.
    QCoro::Task<bool> DisplayAlert(QString title, QString message, QString accept, QString cancel);
    // A choice; answers the text of the pressed button (`cancel` when dismissed).
    QCoro::Task<QString> DisplayActionSheet(QString title, QString cancel, QString destruction, QStringList buttons);
    // One line of text; no value when cancelled.
    QCoro::Task<std::optional<QString>> DisplayPrompt(QString title, QString message, QString accept, QString cancel,
                                                      QString placeholder = {}, QString initialText = {});

    bool IsAppeared() const { return appeared_; }
    // Called by containers when the page comes on screen or leaves it; each
    // runs once per change and passes on to the children that are shown.
    void SendAppearing();
    void SendDisappearing();
    // Called when the back button is pressed; true when the page handled it
    // (the navigation then does not go back).
    bool SendBackButtonPressed();

    // Container support: puts this page into `area` (visual parent), keeping
    // it as large as the area.
    void PlaceIn(QQuickItem* area);
    // Container support: lets go of a page a container no longer holds. It
    // leaves the screen now and is deleted once control is back in the event
    // loop (so code that still runs on its behalf finishes first).
    static void Release(Page* page);
    // The implicit style for `element` from this page's, its containers' or
    // the application's resources; nullptr when none.
    Style* FindImplicitStyle(const QObject& element) const;

    QList<QObject*> ToolbarItemObjects() const;
    // The class name without namespace, for messages and analytics.
    // Virtual so that a stand-in page can answer the name of the page it stands for.
    virtual QString TypeName() const;

Q_SIGNALS:
    void TitleChanged();
    void BackgroundColorChanged();
    void BindingContextChanged();
    void BackButtonTitleChanged();
    void IconChanged();
    void PaddingChanged();
    void ToolbarItemsChanged();
    void IsAppearedChanged();
    void TitleItemChanged();
    void Appearing();
    void Disappearing();

protected:
    virtual void OnAppearing() {}
    virtual void OnDisappearing() {}
    // Default: not handled; containers ask their shown child.
    virtual bool OnBackButtonPressed();
    // Child pages currently on screen while this page is.
    virtual QList<Page*> ShownChildren() const { return {}; }
    // Lays out what the page draws inside itself (the background is done).
    virtual void LayoutChildren(const QRectF& /*bounds*/) {}

    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    // Called once, when the page first enters a window. Chrome QML gets its
    // reference to the page here and not in the constructor: QML caches a
    // page's properties when it first sees it, and in a base class's
    // constructor it would see only the base class's.
    virtual void OnEnteredWindow() {}

private:
    QString title_;
    QColor backgroundColor_ = Qt::white;
    QPointer<QObject> bindingContext_;
    QString backButtonTitle_;
    QString icon_;
    QMarginsF padding_;
    QList<ToolbarItem*> toolbarItems_;
    QPointer<QQuickItem> titleItem_;
    bool appeared_ = false;
    bool enteredWindow_ = false;
    QQuickItem* background_ = nullptr;
    NavigationProxy* navigation_ = nullptr;
    ResourceDictionary* resources_ = nullptr;
    QMetaObject::Connection areaWidth_;
    QMetaObject::Connection areaHeight_;
};

}  // namespace toolkit::ui
