#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "toolkit/ui/Page.h"

namespace toolkit::ui {

// A menu part (master) and a detail part. On a narrow window the menu slides
// in over the detail from the left (shown while IsPresented), opened by the
// detail's menu button or a swipe from the left edge when the gesture is
// enabled; on a wide window (see MasterBehavior) both stand side by side.
class MasterDetailPage : public toolkit::ui::Page {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(toolkit::ui::Page* master READ Master NOTIFY MasterChanged)
    Q_PROPERTY(toolkit::ui::Page* detail READ Detail NOTIFY DetailChanged)
    Q_PROPERTY(bool isPresented READ IsPresented WRITE SetIsPresented NOTIFY IsPresentedChanged)
    Q_PROPERTY(bool isGestureEnabled READ IsGestureEnabled WRITE SetIsGestureEnabled NOTIFY IsGestureEnabledChanged)
    Q_PROPERTY(bool isSplit READ IsSplit NOTIFY IsSplitChanged)
    Q_PROPERTY(double masterWidth READ MasterWidth NOTIFY MasterWidthChanged)

public:
    enum class MasterBehavior {
        Default,           // split on a wide window, pop-over on a narrow one
        Popover,           // always over the detail
        Split,             // always side by side
        SplitOnLandscape,  // side by side while wider than high
        SplitOnPortrait,   // side by side while higher than wide
    };
    Q_ENUM(MasterBehavior)

    // Width from which the default behaviour splits (a tablet's).
    static constexpr double kSplitWidth = 768;

    explicit MasterDetailPage(QQuickItem* parent = nullptr);
    ~MasterDetailPage() override;

    Page* Master() const { return master_; }
    // The page owns its parts; a part it replaces is deleted.
    void SetMaster(Page* page);
    Page* Detail() const { return detail_; }
    void SetDetail(Page* page);

    bool IsPresented() const { return isPresented_; }
    void SetIsPresented(bool presented);
    bool IsGestureEnabled() const { return isGestureEnabled_; }
    void SetIsGestureEnabled(bool enabled);
    MasterBehavior Behavior() const { return behavior_; }
    void SetBehavior(MasterBehavior behavior);

    // Whether menu and detail stand side by side at this page's size.
    bool IsSplit() const { return ShouldSplit(behavior_, width(), height()); }
    static bool ShouldSplit(MasterBehavior behavior, double width, double height);
    double MasterWidth() const;

    // The chrome reports a finished swipe (horizontal distance in points)
    // from the left edge or on the open menu; the page decides what it does.
    Q_INVOKABLE void edgeSwipeEnded(double distance);
    Q_INVOKABLE void menuSwipeEnded(double distance);
    // A tap beside the open menu.
    Q_INVOKABLE void backdropTapped();

Q_SIGNALS:
    void MasterChanged();
    void DetailChanged();
    void IsPresentedChanged();
    void IsGestureEnabledChanged();
    void IsSplitChanged();
    void MasterWidthChanged();

protected:
    void OnEnteredWindow() override;
    QList<Page*> ShownChildren() const override;
    void LayoutChildren(const QRectF& bounds) override;

private:
    void ReplacePart(QPointer<Page>& part, Page* page, QQuickItem* area);
    void UpdateMenuButton();
    void OpenMenu();

    QPointer<Page> master_;
    QPointer<Page> detail_;
    bool isPresented_ = false;
    bool isGestureEnabled_ = true;
    bool wasSplit_ = false;
    MasterBehavior behavior_ = MasterBehavior::Default;
    QQuickItem* chrome_ = nullptr;
    QQuickItem* masterArea_ = nullptr;
    QQuickItem* detailArea_ = nullptr;
};

}  // namespace toolkit::ui
