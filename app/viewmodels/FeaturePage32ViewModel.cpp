/*
 * Sends one message built from the form's kind and texts, then closes the page. SendAsync copies
 * the fields into a record, awaits the service, announces the send through MessagingCenter and
 * goes on to CloseAsync, which the close command also runs directly. The sent_ flag divides the
 * two halves: once it is set, SendAsync goes straight to closing. The modal flag has to be right
 * before either command runs, because CloseAsync picks its kind of pop by it.
 */
#include "app/viewmodels/FeaturePage32ViewModel.h"

#include <QLoggingCategory>
#include <QPointer>

#include "app/shell/AnalyticsService.h"
#include "app/shell/AppConstants.h"
#include "app/shell/StringResources.h"
#include "core/entities/DataRecord04.h"
#include "toolkit/messaging/MessagingCenter.h"

namespace brevinkart {

namespace {

Q_LOGGING_CATEGORY(lcMessageForm, "brevinkart.viewmodels.messageform")

}  // namespace

QString FeaturePage32ViewModel::TitleOfKind(int kind) {
    switch (kind) {
        case 0:
            return StringResources::MessageKindTitle0();
        case 1:
            return StringResources::MessageKindTitle1();
        case 2:
            return StringResources::MessageKindTitle2();
        default:
            return QString();
    }
}

FeaturePage32ViewModel::FeaturePage32ViewModel(std::shared_ptr<IAttachmentPostService> messages)
    : messages_(std::move(messages)),
      sendCommand_(new toolkit::Command([this] { return SendAsync(); }, this)),
      closeCommand_(new toolkit::Command([this] { return CloseAsync(); }, this)) {}

FeaturePage32ViewModel::~FeaturePage32ViewModel() = default;

void FeaturePage32ViewModel::SetKind(int value) {
    // The title is computed from kind_, so it is announced only when the kind really changed:
    // going from 0 to 2 raises both signals, setting 2 again raises neither.
    if (SetProperty(kind_, value, &FeaturePage32ViewModel::KindChanged))
        OnPropertyChanged(&FeaturePage32ViewModel::KindTitleChanged);
}

QCoro::Task<void> FeaturePage32ViewModel::SendAsync() {
    if (IsBusy()) co_return;
    QPointer<FeaturePage32ViewModel> self(this);
    BusyScope scope(*this);
    if (!sent_) {
        std::exception_ptr failure;
        try {
            auto record = std::make_shared<DataRecord04>();
            record->Id = kind_;
            record->Info1 = text1_;
            record->Info2 = text2_;
            record->Info3 = text3_;
            // The local copy keeps the service alive while the send is suspended, even if this
            // view model is destroyed meanwhile.
            const auto messages = messages_;
            auto sending = messages->SendAsync(record, attachment_);
            co_await std::move(sending);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        // Leaving here with sent_ still false lets the next SendAsync send again, with the texts
        // as they are then.
        if (failure) {
            RaiseError({StringResources::ErrorMessageText(), failure, {}});
            co_return;
        }
        // Set before the close is tried, so a failing close already finds the message marked as
        // sent.
        sent_ = true;
        toolkit::MessagingCenter::Send<QObject*>(this, AppConstants::AppObjectMessage, nullptr);
    }
    // The message is sent: a form that fails to close is no failed send (the
    // customer would send it again). It stays, and a second send only closes it.
    std::exception_ptr closeFailure;
    try {
        auto closing = CloseAsync();
        co_await std::move(closing);
    } catch (...) {
        closeFailure = std::current_exception();
    }
    if (closeFailure && self) {
        qCWarning(lcMessageForm) << "The message was sent, but its form could not be closed";
        Analytics().ReportError(closeFailure);
    }
}

QCoro::Task<void> FeaturePage32ViewModel::CloseAsync() {
    if (isModal_) {
        auto pop = Navigation()->PopModalAsync(true);
        co_await std::move(pop);
    } else {
        auto pop = Navigation()->PopAsync(true);
        co_await std::move(pop);
    }
}

}  // namespace brevinkart
