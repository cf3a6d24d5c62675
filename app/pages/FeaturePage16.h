#pragma once

#include "app/pages/ActivatableTab.h"
#include "app/pages/FeaturePage16Base.h"

namespace brevinkart {

// The product's facts as a scrolling column of titled paragraphs, one per row of the view
// model, as a tab of the product page or a page of its own. Its opener hands the view model the
// product's details before it is shown; the rows are built at the first appearing (or tab
// activation) and never again. No page view is reported. UI thread.
class FeaturePage16 : public FeaturePage16Base, public ActivatableTab {
    Q_OBJECT

public:
    explicit FeaturePage16(QQuickItem* parent = nullptr);

    // Builds the rows unless they are built.
    void Load();
    void OnTabActivated() override { Load(); }

protected:
    void OnAppearing() override { Load(); }
};

}  // namespace brevinkart
