#pragma once

#include <QCoroTask>
#include <QPointer>
#include <memory>

#include "app/pages/StoreMapPageBase.h"
#include "app/pages/StoreModeSegments.h"
#include "app/shell/ui/UserLocationMap.h"

namespace toolkit::ui {
class MapView;
}

namespace brevinkart {

class IPageFactory;
class LocationService;

// Every store as a pin on a map; a tapped pin's callout opens the store's
// page. The page carries the store pages' segment control with the map
// selected: either list segment opens a new store tab page (FeaturePage27)
// on top. The map is hidden until the first stores arrive; the pins are added
// once.
//
// The user's own position is shown on each appearance as the stored setting
// SettingsKeys::ShowUserLocationKey says (shown when none is stored) and
// switched off on disappearance. Current() is the page on screen, for the
// application object, which switches the position off when the app goes to
// the background and on again when it returns.
//
// A failed load offers a retry (which reloads) or goes back.
//
// Owner: the container that shows it; UI thread.
class StoreMapPage : public StoreMapPageBase, public UserLocationMap {
    Q_OBJECT

public:
    StoreMapPage();
    ~StoreMapPage() override;

    // The page on screen: set on appearing, null after it disappeared or was
    // destroyed.
    static StoreMapPage* Current();

    // Also what the application switches when it goes to the background and
    // comes back (UserLocationMap).
    void HideUserLocation() override;
    void ShowUserLocation() override;

    // The two list segments: each opens a new FeaturePage27 on this page's
    // navigation (the first without awaiting the push).
    void ShowFeaturePage27();
    QCoro::Task<void> OpenStoreListTabs();

    StoreModeSegments& Segments() const { return *segments_; }
    toolkit::ui::MapView& StoreMap() const { return *storeMap_; }
    bool IsCentered() const { return isCentered_; }

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

protected:
    void OnAppearing() override;
    void OnDisappearing() override;

private:
    void BuildViewTree();
    void BuildTitleControl();
    QCoro::Task<void> AppearingAsync();
    QCoro::Task<void> OnStoresLoaded();
    void OpenStore(int storeId);

    static QPointer<StoreMapPage>& CurrentPage();

    std::shared_ptr<LocationService> locationService_;
    std::shared_ptr<IPageFactory> pages_;
    toolkit::ui::MapView* storeMap_ = nullptr;
    StoreModeSegments* segments_ = nullptr;
    bool pinsAdded_ = false;
    bool isCentered_ = false;
};

}  // namespace brevinkart
