#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

class CurrentListService;
class IProductListService;

// The names of the saved product lists, for the page where the customer picks the current list,
// deletes a list or opens a list page to fill a new one. The names are loaded at once and again
// on every ReloadMessage (for as long as this view model exists), and again whenever the list
// page opened for a new list changes its list name (LinkedValue mirrors that name).
//
// Owner and thread: made by the container for its page, which owns it; UI thread only.
class SavedListsViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QString titleText READ TitleText WRITE SetTitleText NOTIFY TitleTextChanged)
    Q_PROPERTY(QString linkedValue READ LinkedValue WRITE SetLinkedValue NOTIFY LinkedValueChanged)
    Q_PROPERTY(QAbstractItemModel* listNames READ ListNamesModel NOTIFY ListNamesChanged)
    Q_PROPERTY(toolkit::Command* selectListCommand READ SelectListCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* deleteListCommand READ DeleteListCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* newListCommand READ NewListCommand CONSTANT)

public:
    using NameCollection = toolkit::ObservableCollection<QString>;

    // The property of the new list page's view model that is watched, and the property of this
    // view model whose change reloads the names.
    static inline const QString WatchedPropertyName = QStringLiteral("CurrentListName");
    static inline const QString ReloadTriggerPropertyName = QStringLiteral("LinkedValue");

    // Resolves its services, subscribes to ReloadMessage and starts the first load.
    explicit SavedListsViewModel(QObject* parent = nullptr);
    ~SavedListsViewModel() override;

    QString TitleText() const { return titleText_; }
    void SetTitleText(const QString& value) { SetProperty(titleText_, value, &SavedListsViewModel::TitleTextChanged); }
    QString LinkedValue() const { return linkedValue_; }
    void SetLinkedValue(const QString& value) {
        SetProperty(linkedValue_, value, &SavedListsViewModel::LinkedValueChanged);
    }
    QObject* PageCallback() const { return pageCallback_; }
    void SetPageCallback(QObject* value) { pageCallback_ = value; }

    const std::shared_ptr<NameCollection>& ListNames() const { return listNames_; }
    void SetListNames(std::shared_ptr<NameCollection> names);
    QAbstractItemModel* ListNamesModel() const { return listNamesModel_.get(); }

    // The parameter of the first two is the list name.
    toolkit::Command* SelectListCommand() const { return selectListCommand_; }
    toolkit::Command* DeleteListCommand() const { return deleteListCommand_; }
    toolkit::Command* NewListCommand() const { return newListCommand_; }

    // Shows the names of the saved lists, in the service's order. With none saved, the current
    // list name's list is created and shown.
    QCoro::Task<void> LoadData();
    QCoro::Task<void> SelectListAsync(QString name);
    QCoro::Task<void> DeleteListAsync(QString name);
    QCoro::Task<void> NewListAsync();
    void OnListPagePropertyChanged(QObject* sender, const QString& propertyName);

Q_SIGNALS:
    void TitleTextChanged();
    void LinkedValueChanged();
    void ListNamesChanged();

private:
    std::shared_ptr<IProductListService> productLists_;
    std::shared_ptr<CurrentListService> currentList_;
    QString titleText_;
    QObject* pageCallback_ = nullptr;
    std::shared_ptr<NameCollection> listNames_;
    std::unique_ptr<toolkit::ListModelAdapter> listNamesModel_;
    QString linkedValue_;
    QPointer<QObject> listPageViewModel_;

    toolkit::Command* selectListCommand_ = nullptr;
    toolkit::Command* deleteListCommand_ = nullptr;
    toolkit::Command* newListCommand_ = nullptr;
};

}  // namespace brevinkart
