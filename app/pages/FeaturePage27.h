#pragma once

#include <QCoroTask>

#include "app/controls/ExtendedTabbedPage.h"

namespace brevinkart {

class FeatureViewModel03;

// The store tab page: the store list (the page of menu kind 1) in the first
// tab and the store map in the second. The navigation bar shows the current
// tab's title item (its segment control). Nothing else of its own.
//
// The first tab comes from the page factory (CreatePageOfKindAsync(1)); when
// that answers later, the tabs arrive then. Owner: the container that shows
// it; UI thread.
class FeaturePage27 : public controls::ExtendedTabbedPage {
    Q_OBJECT

public:
    static constexpr int StoreListPageKind = 1;

    FeaturePage27();
    ~FeaturePage27() override;

    // Made on first use; the binding context.
    FeatureViewModel03* ViewModel();

private:
    QCoro::Task<void> AddTabs();
    void FollowCurrentTitleItem();

    FeatureViewModel03* viewModel_ = nullptr;
};

}  // namespace brevinkart
