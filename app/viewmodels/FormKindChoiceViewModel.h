#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/MessageKindEntry.h"
#include "core/entities/FlagValue.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

class SettingsStore;

// The choice of a message kind: two entries, each opening the message form
// for its kind (pushed modally), and one stored on/off setting that the app
// is told about when it changes.
//
// UI thread. Made by the container, or by the code that offers the page,
// which then hands it its navigation.
class FormKindChoiceViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* entries READ EntriesModel CONSTANT)
    Q_PROPERTY(QVariant selectedEntry READ SelectedEntry WRITE SetSelectedEntry)
    Q_PROPERTY(bool isSettingEnabled READ IsSettingEnabled WRITE SetIsSettingEnabled NOTIFY IsSettingEnabledChanged)

public:
    // The settings key of the stored flag.
    static inline const QString FlagKey = QStringLiteral("brevinkart.message.copy");

    // The two kinds, kind 0 first.
    static QList<MessageKindEntry> GetKinds();

    explicit FormKindChoiceViewModel(std::shared_ptr<SettingsStore> settings);
    ~FormKindChoiceViewModel() override;

    const toolkit::ObservableCollection<MessageKindEntry>& Entries() const { return entries_; }
    QAbstractItemModel* EntriesModel() const { return entriesModel_; }

    // Write-only for the page: a MessageKindEntry opens the form for its kind;
    // anything else is ignored. Reads give nothing.
    QVariant SelectedEntry() const { return {}; }
    void SetSelectedEntry(const QVariant& entry);

    // The stored flag (on when none is stored); writing it runs SetFlag.
    bool IsSettingEnabled() const { return Flag().Value; }
    void SetIsSettingEnabled(bool value);

    FlagValue Flag() const;
    // Stores the flag and sends AppConstants::AppFlagMessage with it.
    void SetFlag(bool value);

    QCoro::Task<void> OpenForm(MessageKindEntry entry);

Q_SIGNALS:
    void IsSettingEnabledChanged();

private:
    std::shared_ptr<SettingsStore> settings_;
    toolkit::ObservableCollection<MessageKindEntry> entries_;
    toolkit::ListModelAdapter* entriesModel_;
};

}  // namespace brevinkart
