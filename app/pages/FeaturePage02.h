#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/FeatureViewModel01.h"

namespace brevinkart {

class FeaturePage02Base : public brevinkart::ViewModelPage<brevinkart::FeatureViewModel01> {
    Q_OBJECT

public:
    using ViewModelPage::ViewModelPage;
};

// The information page of the side menu: the app's name, an introduction, the
// contact block with two tappable values (call and mail), the link to the
// terms of use and the information rows. The page shows exactly one
// information row of its own, current as of its last appearance.
//
// Owner and thread: the root page's detail navigation; UI thread.
class FeaturePage02 : public FeaturePage02Base {
    Q_OBJECT
    Q_PROPERTY(QString applicationName READ ApplicationName CONSTANT)

public:
    explicit FeaturePage02(QQuickItem* parent = nullptr);

    static QString ApplicationName();

    // The two tappable values of the contact block.
    Q_INVOKABLE void firstAction();
    Q_INVOKABLE void secondAction();
    // The link block was tapped: opens InfoLinkAddress with the system's
    // browser, through the URI opener.
    Q_INVOKABLE void onLinkTapped();

protected:
    void OnAppearing() override;
};

}  // namespace brevinkart
