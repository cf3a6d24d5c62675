/*
 * Builds the side menu's rows and publishes them as a list model. The constructor runs
 * BuildMenuItems, which fills a new collection and passes it to SetMenuItems; that replaces the
 * collection and its adapter together, then notifies.
 */
#include "app/viewmodels/MenuViewModel.h"

#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart {

MenuViewModel::MenuViewModel(QObject* parent) : BaseViewModel(parent) { BuildMenuItems(); }

MenuViewModel::~MenuViewModel() = default;

// Null is accepted: no adapter is made then, and MenuItemsModel answers null.
void MenuViewModel::SetMenuItems(std::shared_ptr<EntryCollection> items) {
    // The adapter goes before the collection it watches.
    auto model = items ? std::make_unique<toolkit::ListModelAdapter>(*items) : nullptr;
    menuItemsModel_ = std::move(model);
    menuItems_ = std::move(items);
    OnPropertyChanged(&MenuViewModel::MenuItemsChanged);
}

void MenuViewModel::BuildMenuItems() {
    // The region is asked only here, so a later region change leaves the rows as they are until
    // BuildMenuItems runs again.
    const auto location = ServiceResolver::Resolve<LocationService>();
    auto items = std::make_shared<EntryCollection>();
    // The page kind travels with the row and is independent of its position: the first row has
    // kind 9, for example.
    auto add = [&items](QString title, QString icon, int pageKind) {
        MenuEntry entry;
        entry.Title = std::move(title);
        entry.Icon = std::move(icon);
        entry.PageKind = pageKind;
        items->Add(std::move(entry));
    };
    add(StringResources::MenuEntry1Title(), IconFiles::MenuIconKind9, 9);
    if (location->HasOptionalAreaA() || location->HasOptionalAreaB())
        add(StringResources::FeaturePage01Title(), IconFiles::MenuIconKind14, 14);
    add(StringResources::MenuEntry3Title(), IconFiles::MenuIconKind4, 4);
    add(StringResources::MenuEntry4Title(), IconFiles::MenuIconKind0, 0);
    add(StringResources::MenuEntry5Title(), IconFiles::MenuIconKind12, 12);
    add(StringResources::MenuEntry6Title(), IconFiles::MenuIconKind1, 1);
    add(StringResources::MenuEntry7Title(), IconFiles::MenuIconKind8, 8);
    add(StringResources::FeaturePage02Title(), IconFiles::MenuIconKind5, 5);
    SetMenuItems(std::move(items));
}

}  // namespace brevinkart
