#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/SingleValueItem.h"
#include "core/entities/DataRecord16.h"
#include "core/entities/Product.h"
#include "toolkit/data/Command.h"

namespace brevinkart {

class CurrentListService;
class IProductListService;

// Saves a product list under a name the user chooses. Opened with the identifier of a list that
// somebody shared, it first loads that list and then saves a copy with the shared quantities;
// opened without one, it creates a new empty list. Either way the new list becomes the current
// one and the page closes. A name that is taken runs ShowWarningAction and saves nothing.
//
// Owner and thread: made by the container for its page, which owns it; UI thread only.
class FeatureViewModel04 : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QString entryText READ EntryText WRITE SetEntryText NOTIFY EntryTextChanged)
    Q_PROPERTY(QString infoText READ InfoText WRITE SetInfoText NOTIFY InfoTextChanged)
    Q_PROPERTY(bool isLoadingSharedList READ IsLoadingSharedList NOTIFY IsLoadingSharedListChanged)
    Q_PROPERTY(bool isNotLoadingSharedList READ IsNotLoadingSharedList NOTIFY IsNotLoadingSharedListChanged)
    Q_PROPERTY(toolkit::Command* saveCommand READ SaveCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* closeCommand READ CloseCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* showNameInputCommand READ ShowNameInputCommand CONSTANT)

public:
    // The analytics action of opening a shared list.
    static inline const QString OpenSharedActionText = QStringLiteral("open_shared");

    // Resolves the current list service, the saved lists and the web service.
    explicit FeatureViewModel04(QObject* parent = nullptr);
    ~FeatureViewModel04() override;

    QString EntryText() const { return entryText_; }
    // Notifies every time.
    void SetEntryText(const QString& value);
    QString InfoText() const { return infoText_; }
    void SetInfoText(const QString& value) { SetProperty(infoText_, value, &FeatureViewModel04::InfoTextChanged); }
    bool IsLoadingSharedList() const { return isLoadingSharedList_; }
    // Notifies both flags every time.
    void SetIsLoadingSharedList(bool value);
    bool IsNotLoadingSharedList() const { return !isLoadingSharedList_; }

    // Set by the page; each runs only when set. ShowWarningAction tells the user that the chosen
    // name is taken.
    std::function<void()> ShowNameInputAction;
    std::function<void()> ShowWarningAction;

    // The parameter of SaveCommand is the chosen name.
    toolkit::Command* SaveCommand() const { return saveCommand_; }
    toolkit::Command* CloseCommand() const { return closeCommand_; }
    toolkit::Command* ShowNameInputCommand() const { return showNameInputCommand_; }

    // Loads the shared list of `identifier` and its products, then raises SharedListLoaded with
    // the list's text. A failure, products that cannot be fetched included, is raised as Error
    // and leaves nothing to save; the page's retry calls this again.
    QCoro::Task<void> LoadSharedListAsync(QString identifier);
    Q_INVOKABLE void loadSharedList(const QString& identifier);
    QCoro::Task<void> SaveAsync(QString name);
    // Stores the shared products with their shared quantities under `name`, one after the other.
    QCoro::Task<void> CopyToListAsync(QString name);
    QCoro::Task<void> CloseAsync();

Q_SIGNALS:
    void EntryTextChanged();
    void InfoTextChanged();
    void IsLoadingSharedListChanged();
    void IsNotLoadingSharedListChanged();
    void SharedListLoaded(QObject* sender, const brevinkart::SingleValueItem& item);

private:
    // The shared quantity of a product; nothing when the shared list has no entry for it.
    std::optional<int> SharedQuantity(qint64 productId) const;

    std::shared_ptr<CurrentListService> currentList_;
    std::shared_ptr<IProductListService> productLists_;
    std::shared_ptr<IApiServiceA> api_;
    std::optional<QList<std::shared_ptr<Product>>> sharedProducts_;
    std::shared_ptr<DataRecord16> sharedList_;
    QString entryText_;
    QString infoText_;
    bool sharedMode_ = false;
    bool isLoadingSharedList_ = false;

    toolkit::Command* saveCommand_ = nullptr;
    toolkit::Command* closeCommand_ = nullptr;
    toolkit::Command* showNameInputCommand_ = nullptr;
};

}  // namespace brevinkart
