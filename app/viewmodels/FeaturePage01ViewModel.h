#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "core/entities/DataRecord06.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

class IListServiceC;

// The stored items (loyalty cards) of the device: the registration form
// (an item number of exactly 16 characters, typed or scanned, and a code)
// and the list of stored items. Both pages use this type, each its own
// instance. After a registration the user goes on to the item's page when one
// item is stored, to the list when more are.
//
// Refusals (a number of another length, the web service's statuses 2 to 4)
// reach the page as ErrorText through ShowErrorAction; failures of the
// registration, the reload and an item's opening are raised through Error.
// Analytics events carry a fixed label, never the item number.
//
// UI thread. Made by the container for its page; the scanner and the
// permission service are looked up when a scan starts.
class FeaturePage01ViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* items READ ItemsModel CONSTANT)
    Q_PROPERTY(QString errorText READ ErrorText WRITE SetErrorText NOTIFY ErrorTextChanged)
    Q_PROPERTY(QString numberText READ NumberText WRITE SetNumberText NOTIFY NumberTextChanged)
    Q_PROPERTY(QString codeText READ CodeText WRITE SetCodeText NOTIFY CodeTextChanged)
    Q_PROPERTY(bool hasOptionalAreaA READ HasOptionalAreaA CONSTANT)
    Q_PROPERTY(bool hasOptionalAreaB READ HasOptionalAreaB CONSTANT)
    Q_PROPERTY(toolkit::Command* scanCommand READ ScanCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* registerCommand READ RegisterCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* retryCommand READ RetryCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* reloadCommand READ ReloadCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* openItemCommand READ OpenItemCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* addItemCommand READ AddItemCommand CONSTANT)

public:
    static constexpr int kNumberLength = 16;

    // Analytics: the action of a registration, and its fixed label.
    static QString RegisterActionText();
    static QString ItemLabelText();

    explicit FeaturePage01ViewModel(std::shared_ptr<IListServiceC> items);
    ~FeaturePage01ViewModel() override;

    const toolkit::ObservableCollection<std::shared_ptr<DataRecord06>>& Items() const { return items_; }
    QAbstractItemModel* ItemsModel() const { return itemsModel_; }

    QString ErrorText() const { return errorText_; }
    void SetErrorText(const QString& value) {
        SetProperty(errorText_, value, &FeaturePage01ViewModel::ErrorTextChanged);
    }
    QString NumberText() const { return numberText_; }
    void SetNumberText(const QString& value) {
        SetProperty(numberText_, value, &FeaturePage01ViewModel::NumberTextChanged);
    }
    QString CodeText() const { return codeText_; }
    void SetCodeText(const QString& value) { SetProperty(codeText_, value, &FeaturePage01ViewModel::CodeTextChanged); }

    bool HasOptionalAreaA() const;
    bool HasOptionalAreaB() const;

    // Set by the pages; each runs only when set.
    void SetCameraPermissionDeniedAction(std::function<void()> action) { permissionDenied_ = std::move(action); }
    void SetShowErrorAction(std::function<void()> action) { showError_ = std::move(action); }
    // Run after the next page was pushed (the form takes itself off the stack).
    void SetCompletedAction(std::function<void()> action) { completed_ = std::move(action); }

    toolkit::Command* ScanCommand() const { return scanCommand_; }
    toolkit::Command* RegisterCommand() const { return registerCommand_; }
    // The error alert's retry: the registration again.
    toolkit::Command* RetryCommand() const { return retryCommand_; }
    toolkit::Command* ReloadCommand() const { return reloadCommand_; }
    // Parameter: the DataRecord06 tapped.
    toolkit::Command* OpenItemCommand() const { return openItemCommand_; }
    toolkit::Command* AddItemCommand() const { return addItemCommand_; }

    // One scan; its text becomes NumberText. A failed scan is only reported.
    QCoro::Task<void> ScanAsync();
    // Asks for the camera first; a refusal runs the denied action, an
    // unknown answer nothing.
    QCoro::Task<void> ScanWithPermissionAsync();
    QCoro::Task<void> RegisterAsync();
    QCoro::Task<void> ReloadItemsAsync();
    QCoro::Task<void> OpenItemAsync(DataRecord06 item);
    QCoro::Task<void> AddItemAsync();

Q_SIGNALS:
    void ErrorTextChanged();
    void NumberTextChanged();
    void CodeTextChanged();

private:
    // Pushes the page of the one stored item, or the list; false for no page.
    QCoro::Task<bool> OpenNextPageAsync(int countKind);
    void ShowError();
    void Completed();
    void RaiseFailure(std::exception_ptr failure);

    toolkit::ObservableCollection<std::shared_ptr<DataRecord06>> items_;
    toolkit::ListModelAdapter* itemsModel_;
    QString errorText_;
    QString numberText_;
    QString codeText_;
    std::shared_ptr<IListServiceC> itemService_;
    std::function<void()> permissionDenied_;
    std::function<void()> showError_;
    std::function<void()> completed_;
    toolkit::Command* scanCommand_;
    toolkit::Command* registerCommand_;
    toolkit::Command* retryCommand_;
    toolkit::Command* reloadCommand_;
    toolkit::Command* openItemCommand_;
    toolkit::Command* addItemCommand_;
};

}  // namespace brevinkart
