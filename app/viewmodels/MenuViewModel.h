#pragma once

#include <QAbstractItemModel>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/MenuEntry.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

// The entries of the side menu: title, icon and page kind of each screen the
// root page can show, built once when the menu is made.
//
// Owner and thread: the menu page; UI thread.
class MenuViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* menuItems READ MenuItemsModel NOTIFY MenuItemsChanged)

public:
    using EntryCollection = toolkit::ObservableCollection<MenuEntry>;

    explicit MenuViewModel(QObject* parent = nullptr);
    ~MenuViewModel() override;

    const std::shared_ptr<EntryCollection>& MenuItems() const { return menuItems_; }
    // Stores the collection and notifies MenuItems, also when it is the same.
    void SetMenuItems(std::shared_ptr<EntryCollection> items);
    // The entries as a list model for the menu's list.
    QAbstractItemModel* MenuItemsModel() const { return menuItemsModel_.get(); }

    // Seven entries in the order of page kinds 9, 4, 0, 12, 1, 8, 5; the entry
    // of page kind 14 comes second when the region has either optional area.
    void BuildMenuItems();

Q_SIGNALS:
    void MenuItemsChanged();

private:
    std::shared_ptr<EntryCollection> menuItems_;
    std::unique_ptr<toolkit::ListModelAdapter> menuItemsModel_;
};

}  // namespace brevinkart
