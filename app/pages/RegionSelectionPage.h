#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/RegionEntry.h"
#include "app/viewmodels/RegionSelectionViewModel.h"

namespace brevinkart {

class RegionSelectionPageBase : public brevinkart::ViewModelPage<brevinkart::RegionSelectionViewModel> {
    Q_OBJECT

public:
    using ViewModelPage::ViewModelPage;
};

// The region choice of the settings: the regions, an icon and a name a row.
// Tapping the region in use does nothing; another one is confirmed in an
// alert and then handed to the view model, which stores it and rebuilds the
// whole navigation in the new region. While the view model is busy the list
// is hidden behind the busy indicator and taps are ignored.
//
// A choice whose lists cannot be refreshed keeps the region in use and offers
// to try the same choice again.
// Owner and thread: the navigation it is pushed on; UI thread.
class RegionSelectionPage : public RegionSelectionPageBase {
    Q_OBJECT

public:
    explicit RegionSelectionPage(QQuickItem* parent = nullptr);

    QQuickItem* RegionList() const { return regionList_; }

    // The list's row at `index` was chosen; an index without an entry does nothing.
    Q_INVOKABLE void selectRegion(int index);
    Q_INVOKABLE QUrl iconUrl(const QString& fileName) const;
    Q_INVOKABLE QString codeText(const QString& culture) const;

    // Handles a chosen entry; none does nothing. Finishes once the
    // confirmation is answered.
    QCoro::Task<void> OnItemSelected(std::optional<RegionEntry> entry);

protected:
    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

private:
    QQuickItem* regionList_ = nullptr;
    // The last region handed to the view model: a retry chooses it again.
    std::optional<RegionEntry> lastChoice_;
};

}  // namespace brevinkart
