#pragma once

#include <QQuickItem>

#include "app/pages/FeaturePage11Base.h"

namespace brevinkart {

// An information page on a navigation stack: a picture, a heading, a text
// and a button that goes on to the page of page kind 1 (the view model's
// OpenPageKind1Command). It scrolls on a small screen. Failures of the view
// model are only reported.
//
// Owner: its navigation; owns its view model. UI thread.
class FeaturePage11 : public FeaturePage11Base {
    Q_OBJECT

public:
    FeaturePage11();

    QQuickItem* InfoScrollView() const { return infoScrollView_; }
    QQuickItem* InfoHeadingLabel() const { return infoHeadingLabel_; }

private:
    QQuickItem* infoScrollView_ = nullptr;
    QQuickItem* infoHeadingLabel_ = nullptr;
};

}  // namespace brevinkart
