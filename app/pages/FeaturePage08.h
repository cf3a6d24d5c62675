#pragma once

#include "app/pages/ActivatableTab.h"
#include "app/pages/FeaturePage08Base.h"

namespace brevinkart {

// The product's videos, one player per row, as the last tab of the product page or a page of
// its own. Its opener hands the view model the video addresses before it is shown; there is
// nothing to load. No page view is reported. UI thread.
class FeaturePage08 : public FeaturePage08Base, public ActivatableTab {
    Q_OBJECT

public:
    explicit FeaturePage08(QQuickItem* parent = nullptr);

    void OnTabActivated() override { activated_ = true; }
    // Whether the page has been the current tab.
    bool IsActivated() const { return activated_; }

protected:
    void OnAppearing() override {}

private:
    bool activated_ = false;
};

}  // namespace brevinkart
