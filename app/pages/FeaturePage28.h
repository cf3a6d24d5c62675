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

class FeaturePage28Base : public brevinkart::ViewModelPage<brevinkart::RegionSelectionViewModel> {
    Q_OBJECT

public:
    using ViewModelPage::ViewModelPage;
};

// The region choice the start page shows modally while the app waits for the
// customer's first choice: a header, an explanation and the list of regions.
// Choosing the region in use leaves the page open; another one is handed to
// the view model, which stores it, answers the start page's question and
// rebuilds the whole navigation, and the page then closes unless that rebuild
// took it away already.
//
// A choice that fails (the language or the refresh of the lists) keeps the
// region in use, the question open and this page, which shows the retry
// alert: retry makes the same choice again, dismiss leaves the page for
// another. A tap while the view model is busy is ignored.
// Owner and thread: the modal stack it is pushed on; UI thread.
class FeaturePage28 : public FeaturePage28Base {
    Q_OBJECT
    Q_PROPERTY(QString headerText READ HeaderText CONSTANT)

public:
    // The fixed text of the header band: the app's name.
    static QString HeaderText();

    explicit FeaturePage28(QQuickItem* parent = nullptr);

    QQuickItem* RegionList() const { return regionList_; }

    // The list's row at `index` was chosen; an index without an entry does nothing.
    Q_INVOKABLE void selectRegion(int index);
    Q_INVOKABLE QUrl iconUrl(const QString& fileName) const;
    Q_INVOKABLE QString codeText(const QString& culture) const;

    // Handles a chosen entry; none does nothing. Finishes once the page is closed,
    // or once a failed choice was reported.
    QCoro::Task<void> OnRegionSelected(std::optional<RegionEntry> entry);

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

private:
    QQuickItem* regionList_ = nullptr;
    std::optional<RegionEntry> lastChoice_;
};

}  // namespace brevinkart
