/*
 * Each service here turns one call into one web request through the API client it was given. The
 * constructors reject a null client, so the methods use it without checking. The look-ups fill a
 * path template and pass the decoded reply through unchanged. The attachment post may rewrite the
 * record before sending it, and the current items are checked, filtered and adjusted after they
 * arrive.
 */
#include "core/services/SingleRequestServices.h"

#include <stdexcept>

#include "core/services/InvalidReplyException.h"
#include "core/services/PathTemplate.h"

namespace brevinkart {

namespace {

void Require(const std::shared_ptr<IApiClient>& api, const char* service) {
    if (!api) throw std::invalid_argument(std::string(service) + " needs an API client");
}

}  // namespace

StartupStatusService::StartupStatusService(std::shared_ptr<IApiClient> api) : api_(std::move(api)) {
    // Tests the member, because the parameter has been moved from.
    Require(api_, "StartupStatusService");
}

QString StartupStatusService::PlatformName(DevicePlatform platform) {
    QString name = DevicePlatformName(platform);
    // An empty name marks a platform value without a text; throwing keeps an empty segment out of
    // the request path.
    if (name.isEmpty()) throw std::invalid_argument("Unknown platform");
    return name;
}

QCoro::Task<std::shared_ptr<StartupStatus>> StartupStatusService::GetStartupStatusAsync(StartupRequest request) {
    // Runs inside the coroutine, so an unknown platform fails the returned task, and does so
    // before a request is made.
    const QString path = PathTemplate::Fill(kPathTemplate, {PlatformName(request.Platform), request.Version});
    co_return co_await api_->GetAsync<std::shared_ptr<StartupStatus>>(path);
}

TextQueryServiceA::TextQueryServiceA(std::shared_ptr<IApiClient> api) : api_(std::move(api)) {
    Require(api_, "TextQueryServiceA");
}

QCoro::Task<std::shared_ptr<DataRecord13>> TextQueryServiceA::GetByTextAsync(QString text) {
    const QString path = PathTemplate::Fill(kPathTemplate, {text});
    co_return co_await api_->GetAsync<std::shared_ptr<DataRecord13>>(path);
}

TextQueryServiceB::TextQueryServiceB(std::shared_ptr<IApiClient> api) : api_(std::move(api)) {
    Require(api_, "TextQueryServiceB");
}

QCoro::Task<std::shared_ptr<DataRecord14>> TextQueryServiceB::GetByTextAsync(QString text) {
    const QString path = PathTemplate::Fill(kPathTemplate, {text});
    co_return co_await api_->GetAsync<std::shared_ptr<DataRecord14>>(path);
}

AttachmentPostService::AttachmentPostService(std::shared_ptr<IApiClient> api) : api_(std::move(api)) {
    Require(api_, "AttachmentPostService");
}

QCoro::Task<void> AttachmentPostService::SendAsync(std::shared_ptr<DataRecord04> record,
                                                   std::optional<Attachment> attachment) {
    if (!record) throw std::invalid_argument("No message to send");
    // The caller's record changes before the post, so it stays changed even when the post fails.
    // Without an attachment, Info4 and Info5 go out as the caller left them.
    if (attachment) {
        record->Info4 = QString::fromLatin1(attachment->Bytes.toBase64());
        record->Info5 = attachment->Name;
    }
    co_await api_->PostAsync(QString::fromLatin1(kPath), QVariant::fromValue(*record));
}

CurrentItemsService::CurrentItemsService(std::shared_ptr<IApiClient> api, std::shared_ptr<toolkit::IClock> clock)
    : api_(std::move(api)), clock_(std::move(clock)) {
    Require(api_, "CurrentItemsService");
    if (!clock_) clock_ = std::make_shared<toolkit::SystemClock>();
}

QCoro::Task<std::optional<TimeLimitedItems>> CurrentItemsService::GetCurrentItemsAsync() {
    const ApiResponse response =
        co_await api_->GetAsync(QString::fromLatin1(kPath), QMetaType::fromType<TimeLimitedItems>());
    // Nullopt means there was no usable reply, which callers can tell apart from an empty list,
    // where nothing is valid now.
    if (!response.Value.isValid()) co_return std::nullopt;
    const TimeLimitedItems received = response.Value.value<TimeLimitedItems>();
    // One null item rejects the whole reply, and the loop below relies on this when it
    // dereferences items unchecked.
    if (received.contains(nullptr)) throw InvalidReplyException(QStringLiteral("The current items have an empty item"));

    // Read once, so that all items are judged against the same moment.
    const QDateTime now = clock_->Now();
    TimeLimitedItems current;
    for (const auto& item : received) {
        // An item without both dates has no validity period to be inside.
        if (!item->ValidFrom.isValid() || !item->ValidTo.isValid()) continue;
        // With now at 12:00, an item ending at exactly 12:00 stays and one ending at 11:59 is
        // dropped.
        if (item->ValidFrom > now || item->ValidTo < now) continue;
        // Replaces whatever Number1 the reply carried: a Number2 of -5 gives 1, while 0 gives 0.
        item->Number1 = item->Number2 < 0 ? 1 : 0;
        current.append(item);
    }
    co_return current;
}

}  // namespace brevinkart
