#pragma once

#include "app/pages/FeaturePage16Base.h"
#include "app/pages/ActivatableTab.h"

namespace brevinkart {

// The product's facts as a scrolling column of titled paragraphs, one per row of the view
// model, as a tab of the product page or a page of its own. Its opener hands the view model the
// product's details before it is shown; the rows are built at the first appearing (or tab
// activation) and never again. No page view is reported. UI thread.
class FeaturePage16 : public FeaturePage16Base, public ActivatableTab {
    Q_OBJECT

public:
    // The view tree goes first, while the view model it binds to is still there.
    ~FeaturePage16() override { delete Content(); }

    explicit FeaturePage16(QQuickItem* parent = nullptr);

    // Builds the rows unless they are built.
    void Load();
    void OnTabActivated() override { Load(); }

protected:
    void OnAppearing() override { Load(); }
};

}  // namespace brevinkart
