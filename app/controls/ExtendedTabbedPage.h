#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQmlComponent>
#include <QStringList>
#include <QVariantList>

#include "toolkit/ui/TabbedPage.h"

namespace brevinkart::controls {

// The badge texts the tabs show after `badges` arrived over `shown`: tab i takes badge i for
// every i below both counts (an empty text clears it); surplus badges are ignored and tabs
// beyond the list keep what they had. The result has one text per tab.
QStringList ApplyBadges(QStringList shown, const QStringList& badges, int tabCount);

// A tabbed page with colours and images for its tab bar, badges on the tabs, a page per item of
// `Items` built from `ItemTemplate`, stepping to the next or previous tab with wrap-around, and
// (with SwipeEnabled) horizontal swipes that step: a swipe to the right shows the previous tab, to
// the left the next. A swipe that starts inside something that scrolls sideways (a list or a
// gallery) is that one's and leaves the tab.
//
// CurrentPageChanging comes before the new current page is stored, CurrentPageChanged after.
// FirstForwardedEvent and SecondForwardedEvent forward the page's own Appearing and Disappearing.
class ExtendedTabbedPage : public toolkit::ui::TabbedPage {
    Q_OBJECT
    QML_ELEMENT
    // The selected tab's tint, and the bar's colour.
    Q_PROPERTY(QColor tabColor READ TabColor WRITE SetTabColor NOTIFY TabColorChanged)
    Q_PROPERTY(QColor tabBarColor READ TabBarColor WRITE SetTabBarColor NOTIFY TabBarColorChanged)
    Q_PROPERTY(QVariant tabValue READ TabValue WRITE SetTabValue NOTIFY TabValueChanged)
    // Images of the bar and of the selected tab, as addresses (qrc:) or resource paths.
    Q_PROPERTY(QString tabImage READ TabImage WRITE SetTabImage NOTIFY TabImageChanged)
    Q_PROPERTY(QString selectedTabImage READ SelectedTabImage WRITE SetSelectedTabImage NOTIFY SelectedTabImageChanged)
    Q_PROPERTY(QVariantList items READ Items WRITE SetItems NOTIFY ItemsChanged)
    Q_PROPERTY(QQmlComponent* itemTemplate READ ItemTemplate WRITE setItemTemplate NOTIFY ItemTemplateChanged)
    Q_PROPERTY(bool swipeEnabled READ SwipeEnabled WRITE SetSwipeEnabled NOTIFY SwipeEnabledChanged)
    // Badge texts by tab, as set; what each tab shows is `tabBadges`.
    Q_PROPERTY(QStringList badges READ Badges WRITE SetBadges NOTIFY BadgesChanged)
    Q_PROPERTY(QStringList tabBadges READ TabBadges NOTIFY TabBadgesChanged)

public:
    explicit ExtendedTabbedPage(QQuickItem* parent = nullptr);
    ~ExtendedTabbedPage() override;

    QColor TabColor() const { return SelectedTabColor(); }
    void SetTabColor(const QColor& color);
    QColor TabBarColor() const { return BarBackgroundColor(); }
    void SetTabBarColor(const QColor& color);
    QVariant TabValue() const { return tabValue_; }
    void SetTabValue(const QVariant& value);
    QString TabImage() const { return tabImage_; }
    void SetTabImage(const QString& image);
    QString SelectedTabImage() const { return selectedTabImage_; }
    void SetSelectedTabImage(const QString& image);

    QVariantList Items() const { return items_; }
    // Replaces the pages made for the previous items by one page per item.
    void SetItems(const QVariantList& items);
    QQmlComponent* ItemTemplate() const { return itemTemplate_; }
    // Throws std::invalid_argument for a template while items are set (the old one stays);
    // none is always taken.
    void SetItemTemplate(QQmlComponent* itemTemplate);
    // QML's write: a refused template is a warning.
    void setItemTemplate(QQmlComponent* itemTemplate);
    // The page for one item: the template's content with the item as binding context.
    toolkit::ui::Page* CreateDefault(const QVariant& item);

    bool SwipeEnabled() const { return swipeEnabled_; }
    void SetSwipeEnabled(bool enabled);

    QStringList Badges() const { return badges_; }
    void SetBadges(const QStringList& badges);
    QStringList TabBadges() const { return tabBadges_; }

    void ShowNextPage();
    void ShowPreviousPage();
    Q_INVOKABLE void showNextPage() { ShowNextPage(); }
    Q_INVOKABLE void showPreviousPage() { ShowPreviousPage(); }

    // A swipe on the page (SwipeGestures codes: 1 left, 2 right), started at `pressX`, `pressY`
    // in the page's coordinates.
    Q_INVOKABLE void swiped(int direction, double pressX, double pressY);

    void RaiseCurrentPageChanging() { Q_EMIT CurrentPageChanging(); }
    void RaiseCurrentPageChanged() { Q_EMIT CurrentPageChanged(); }

Q_SIGNALS:
    void TabColorChanged();
    void TabBarColorChanged();
    void TabValueChanged();
    void TabImageChanged();
    void SelectedTabImageChanged();
    void ItemsChanged();
    void ItemTemplateChanged();
    void SwipeEnabledChanged();
    void BadgesChanged();
    void TabBadgesChanged();
    void CurrentPageChanging();
    void FirstForwardedEvent(QObject* sender);
    void SecondForwardedEvent(QObject* sender);

protected:
    void OnEnteredWindow() override;
    void OnCurrentPageChanging() override;
    void LayoutChildren(const QRectF& bounds) override;

private:
    void RebuildItemPages();
    void RefreshTabBadges();
    bool StartsInSidewaysScroller(QPointF point) const;

    QVariant tabValue_;
    QString tabImage_;
    QString selectedTabImage_;
    QVariantList items_;
    QPointer<QQmlComponent> itemTemplate_;
    QList<QPointer<toolkit::ui::Page>> itemPages_;
    bool swipeEnabled_ = false;
    QStringList badges_;
    QStringList tabBadges_;
    QQuickItem* overlay_ = nullptr;
    QQuickItem* barImages_ = nullptr;
};

}  // namespace brevinkart::controls
