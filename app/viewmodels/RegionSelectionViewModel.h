#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <exception>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/RegionEntry.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

class ICachedListServiceA;
class IStoreListService;

// The region choice: six fixed regions, less the one whose culture is in
// force. Choosing one switches the app's language, refreshes the two cached
// lists that depend on the region, reports the choice and rebuilds the whole
// navigation with a new root page.
//
// A choice ends with the new root page: a parameter that is not a
// RegionEntry changes no language, and a failed list refresh is reported
// through Error before the rebuild (unless KeepsRegionOnFailedRefresh is on);
// the lists then count as stale, so the next load fetches them. A choice
// made while another one runs is ignored.
//
// UI thread. Made by the container for its page (the list services come from
// it); the localisation service is looked up when the list is built and when
// a region is chosen.
class RegionSelectionViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* entries READ EntriesModel CONSTANT)
    Q_PROPERTY(QString currentRegion READ CurrentRegion CONSTANT)
    Q_PROPERTY(toolkit::Command* selectRegionCommand READ SelectRegionCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* dismissCommand READ DismissCommand CONSTANT)

public:
    // The analytics action of a region choice.
    static QString RegionActionText();
    // The six regions, in list order, named in the current culture.
    static QList<RegionEntry> AllRegions();

    RegionSelectionViewModel(std::shared_ptr<IStoreListService> stores, std::shared_ptr<ICachedListServiceA> entries);
    ~RegionSelectionViewModel() override;

    const toolkit::ObservableCollection<RegionEntry>& Entries() const { return entries_; }
    QAbstractItemModel* EntriesModel() const { return entriesModel_; }
    // The name of the region in force ("sv-SE"); empty while none is set.
    QString CurrentRegion() const;

    // Fills Entries; nothing while busy.
    QCoro::Task<void> BuildRegionListAsync();

    // Parameter: the chosen RegionEntry.
    toolkit::Command* SelectRegionCommand() const { return selectRegionCommand_; }
    // Parameter: the chosen RegionEntry. Closes the region choice for good,
    // then ends like a selection.
    toolkit::Command* DismissCommand() const { return dismissCommand_; }

    // The body of SelectRegionCommand. True when the choice ended in a new
    // root page; false when it was ignored (another one runs) or put back. A
    // choice once started ends the same whether or not its page (and this
    // view model) is still there when the lists are refreshed.
    QCoro::Task<bool> SelectRegionAsync(QVariant parameter);

    // Off (the default): a choice whose list refresh fails still rebuilds the
    // navigation in the new language, after reporting the failure. On: such a
    // choice puts the region in use back (its language stored again), raises
    // Error and rebuilds nothing, so the page can offer to try again. The
    // cached lists keep what they held before either way.
    bool KeepsRegionOnFailedRefresh() const { return keepsRegionOnFailedRefresh_; }
    void SetKeepsRegionOnFailedRefresh(bool value) { keepsRegionOnFailedRefresh_ = value; }

    // On: a choice that ends in a new root page also answers the start page's
    // region question (the location service's region flag goes off) just
    // before the rebuild; a choice that fails leaves the question open. The
    // question comes before any choice, so it offers every region, also the one
    // the device's own language matches.
    bool EndsRegionQuestion() const { return endsRegionQuestion_; }
    void SetEndsRegionQuestion(bool value);

private:
    // How a refresh of the lists ended: its failure, or null.
    struct Refresh {
        std::exception_ptr Failure;
    };
    // Refreshes both lists; after a failure both count as stale.
    static QCoro::Task<Refresh> ReloadListsAsync(std::shared_ptr<IStoreListService> storeList,
                                                 std::shared_ptr<ICachedListServiceA> entryList);

    std::shared_ptr<IStoreListService> stores_;
    std::shared_ptr<ICachedListServiceA> cachedEntries_;
    toolkit::ObservableCollection<RegionEntry> entries_;
    toolkit::ListModelAdapter* entriesModel_;
    toolkit::Command* selectRegionCommand_;
    toolkit::Command* dismissCommand_;
    bool isChoosing_ = false;
    bool keepsRegionOnFailedRefresh_ = false;
    bool endsRegionQuestion_ = false;
};

}  // namespace brevinkart
