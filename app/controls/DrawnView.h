#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>
#include <QString>

namespace brevinkart::controls {

// The base of the content views whose drawing is a QML file of this module: the drawing is made
// once, when the view is first polished in a window while it is visible (after the code that made
// the view, a delegate's Component.onCompleted included, has set it up), with the view as its
// `view` property. It fills the view, and the view takes the drawing's implicit size, following it as it
// changes (rows added to a list make the view taller). The view's logic does not need the
// drawing: without a window there is none.
//
// UI thread.
class DrawnView : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    ~DrawnView() override;

    // The drawing, once the view has been in a window.
    QQuickItem* Chrome() const { return chrome_; }

protected:
    // `chromeFile`: the drawing's file name in the Brevinkart.Controls module.
    DrawnView(QString chromeFile, QQuickItem* parent);

    // Runs once, right after the drawing was made.
    virtual void OnChromeCreated() {}
    // For destructors of derived views whose members the drawing reads: the drawing goes first.
    void DeleteChrome();

    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void RequestChrome();
    void FollowImplicitSize();

    QString chromeFile_;
    QQuickItem* chrome_ = nullptr;
};

}  // namespace brevinkart::controls
