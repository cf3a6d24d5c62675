#pragma once

#include <QQuickItem>

#include "app/pages/FeaturePage12Base.h"

namespace brevinkart {

// An information page that stands in for the whole navigation: a picture, a
// heading, a text and a button that makes a new root page the application's
// main page (through the page factory), which builds the menu and the
// navigation from the start. The page is let go with the old main page.
//
// Owner: whoever shows it; owns its view model. UI thread.
class FeaturePage12 : public FeaturePage12Base {
    Q_OBJECT

public:
    FeaturePage12();

    QQuickItem* InfoRoot() const { return infoRoot_; }

    // The button: a new root page as the main page.
    void Restart();

private:
    QQuickItem* infoRoot_ = nullptr;
};

}  // namespace brevinkart
