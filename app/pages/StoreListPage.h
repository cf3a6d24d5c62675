#pragma once

#include <QCoroTask>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

#include "app/pages/StoreListPageBase.h"
#include "app/pages/StoreModeSegments.h"

class QQuickItem;

namespace toolkit::ui {
class MapView;
class Pin;
}  // namespace toolkit::ui

namespace brevinkart {

class LocationService;
class IPageFactory;

namespace controls {
class StoreList;
struct ItemSelectedEventArgs;
}  // namespace controls

// Every store of the chain in one of three modes, chosen with the page's
// three-segment control in the navigation bar: by name, nearest first (with
// the distances; a notice instead of the list while the device has
// geolocation off) and a map with one pin per store. A tapped row or pin
// opens the store's page. While the map is shown and the page is on screen,
// the menu cannot be swiped open (MenuGestureEnabledMessage).
//
// The first load sorts nearest first when the device has geolocation on and
// a position is known (IsPositionAvailable, fixed at construction), else by
// name; the control starts on the matching segment. A failed load offers a
// retry (which reloads) or goes back to the navigation's root page.
//
// Owner: the container that shows it; UI thread.
class StoreListPage : public StoreListPageBase {
    Q_OBJECT

public:
    StoreListPage();

    // The three modes; the segment control calls them when its selection changes.
    void ShowStoresByName();
    void ShowNearestStores();
    void ShowStoreMap();

    bool IsPositionAvailable() const { return isPositionAvailable_; }
    void SetIsPositionAvailable(bool value) { isPositionAvailable_ = value; }

    // The segment control (also the page's title item).
    StoreModeSegments& Segments() const { return *segments_; }
    // What is shown: the list area, the map, the no-position notice.
    // Kept here rather than read from the items: an item's visibility also
    // follows its page's, which the navigation hides before it is told.
    bool IsListShown() const { return listShown_; }
    bool IsMapShown() const { return mapShown_; }
    bool IsNoticeShown() const { return noticeShown_; }

    controls::StoreList& StoresList() const { return *storesList_; }
    toolkit::ui::MapView& StoreMap() const { return *storeMap_; }
    QQuickItem& PositionNotice() const { return *positionNotice_; }
    QQuickItem& RootLayout() const { return *rootLayout_; }

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

protected:
    void OnAppearing() override;
    void OnDisappearing() override;

private:
    void BuildViewTree();
    void BuildTitleControl();
    void ShowArea(bool list, bool map, bool notice);
    void SendMenuGestureEnabled(bool enabled);
    int FirstLoadMode() const;
    QCoro::Task<void> LoadStores();
    QCoro::Task<void> OnStoresLoaded();
    void OnStoreSelected(const controls::ItemSelectedEventArgs& args);
    void OnPinClicked(const toolkit::ui::Pin* pin);
    void OpenStore(int storeId, QQuickItem& source);

    std::shared_ptr<LocationService> locationService_;
    std::shared_ptr<IPageFactory> pages_;
    QQuickItem* rootLayout_ = nullptr;
    QQuickItem* listArea_ = nullptr;
    controls::StoreList* storesList_ = nullptr;
    toolkit::ui::MapView* storeMap_ = nullptr;
    QQuickItem* positionNotice_ = nullptr;
    StoreModeSegments* segments_ = nullptr;
    bool isPositionAvailable_ = false;
    bool pinsAdded_ = false;
    // The store of each pin the page put on its map, in the map's order.
    // Only compared, never followed: the map owns the pins.
    std::vector<std::pair<const toolkit::ui::Pin*, int>> pinStores_;
    bool listShown_ = true;
    bool mapShown_ = false;
    bool noticeShown_ = false;
};

}  // namespace brevinkart
