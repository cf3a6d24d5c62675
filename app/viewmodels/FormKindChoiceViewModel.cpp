/*
 * Offers two message kinds as rows and turns a chosen row into a modally pushed form. The
 * constructor fills the rows from GetKinds; SetSelectedEntry unpacks the chosen one and starts
 * OpenForm without waiting for it. The on/off setting takes a separate path through SetFlag:
 * store, then message, then change signal. Both paths turn a failure into RaiseError.
 */
#include "app/viewmodels/FormKindChoiceViewModel.h"

#include <QPointer>

#include "app/shell/AppConstants.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/FeaturePage32ViewModel.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace brevinkart {

QList<MessageKindEntry> FormKindChoiceViewModel::GetKinds() {
    return {
        {FeaturePage32ViewModel::TitleOfKind(0), StringResources::MessageKindDetail0(), 0},
        {FeaturePage32ViewModel::TitleOfKind(1), StringResources::MessageKindDetail1(), 1},
    };
}

// entries_ is declared before entriesModel_, so the adapter is built over a collection that
// already exists.
FormKindChoiceViewModel::FormKindChoiceViewModel(std::shared_ptr<SettingsStore> settings)
    : settings_(std::move(settings)), entriesModel_(new toolkit::ListModelAdapter(entries_, this)) {
    for (const MessageKindEntry& entry : GetKinds()) entries_.Add(entry);
}

FormKindChoiceViewModel::~FormKindChoiceViewModel() = default;

void FormKindChoiceViewModel::SetSelectedEntry(const QVariant& entry) {
    // The type must match exactly: an empty variant or a convertible value is dropped too.
    if (entry.metaType() != QMetaType::fromType<MessageKindEntry>()) return;
    toolkit::FireAndForget(OpenForm(entry.value<MessageKindEntry>()));
}

// The entry is taken by value because nobody awaits this coroutine and the caller's variant may be
// gone before it resumes.
QCoro::Task<void> FormKindChoiceViewModel::OpenForm(MessageKindEntry entry) {
    QPointer<FormKindChoiceViewModel> self(this);
    std::exception_ptr failure;
    try {
        const CreatedPage<FeaturePage32ViewModel> form =
            ServiceResolver::Resolve<IPageFactory>()->CreateFeaturePage32();
        if (form.ViewModel) {
            // The kind is set before the push, so the form is never shown with another one.
            form.ViewModel->SetKind(entry.Kind);
            form.ViewModel->SetIsModal(true);
        }
        auto push = Navigation()->PushModalAsync(form.Page, true);
        co_await std::move(push);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self) RaiseError({StringResources::ErrorMessageText(), failure, {}});
}

FlagValue FormKindChoiceViewModel::Flag() const { return settings_->GetValue(FlagKey, FlagValue(true)); }

void FormKindChoiceViewModel::SetIsSettingEnabled(bool value) { SetFlag(value); }

void FormKindChoiceViewModel::SetFlag(bool value) {
    // A switch writes here: a failure becomes Error, never an exception into QML.
    try {
        settings_->SetValue(FlagKey, FlagValue(value));
    } catch (...) {
        RaiseError({StringResources::ErrorMessageText(), std::current_exception(), {}});
        return;
    }
    // Reached only after the value is stored; a failed write neither sends the message nor raises
    // the change signal.
    toolkit::MessagingCenter::Send(this, AppConstants::AppFlagMessage, value);
    OnPropertyChanged(&FormKindChoiceViewModel::IsSettingEnabledChanged);
}

}  // namespace brevinkart
