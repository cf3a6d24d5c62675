#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "core/entities/DataRecord04.h"
#include "core/entities/DataRecord13.h"
#include "core/entities/DataRecord14.h"
#include "core/entities/StartupStatus.h"
#include "core/entities/TimeLimitedItem.h"
#include "core/services/ApiClient.h"
#include "toolkit/device/IClock.h"

namespace brevinkart {

// What the start-up version check sends: the running platform and the app's
// version text.
struct StartupRequest {
    DevicePlatform Platform = DevicePlatform::iOS;
    QString Version;
};

// The start-up version check. Null when the web service answered with a
// non-success status.
class IStartupStatusService {
public:
    virtual ~IStartupStatusService() = default;
    virtual QCoro::Task<std::shared_ptr<StartupStatus>> GetStartupStatusAsync(StartupRequest request) = 0;
};

// The product of an EAN barcode; null when the web service knows none.
class ITextQueryServiceA {
public:
    virtual ~ITextQueryServiceA() = default;
    virtual QCoro::Task<std::shared_ptr<DataRecord13>> GetByTextAsync(QString text) = 0;
};

// The town and region of a postcode; null when the web service knows none.
class ITextQueryServiceB {
public:
    virtual ~ITextQueryServiceB() = default;
    virtual QCoro::Task<std::shared_ptr<DataRecord14>> GetByTextAsync(QString text) = 0;
};

// A file sent with a message.
struct Attachment {
    QByteArray Bytes;
    QString Name;
};

// Sends a message record, with an attachment when given. A non-success
// status fails with ApiStatusException.
class IAttachmentPostService {
public:
    virtual ~IAttachmentPostService() = default;
    // With an attachment, the record's Info4 becomes the Base64 text of its
    // bytes and Info5 its name; the record is changed in place.
    virtual QCoro::Task<void> SendAsync(std::shared_ptr<DataRecord04> record, std::optional<Attachment> attachment) = 0;
};

using TimeLimitedItems = QList<std::shared_ptr<TimeLimitedItem>>;

// The time-limited items valid now, in the web service's order; nullopt when
// the web service answered with a non-success status.
class ICurrentItemsService {
public:
    virtual ~ICurrentItemsService() = default;
    virtual QCoro::Task<std::optional<TimeLimitedItems>> GetCurrentItemsAsync() = 0;
};

// Downloads the whole content of a complete http or https address.
class IDirectHttpService {
public:
    virtual ~IDirectHttpService() = default;
    // std::invalid_argument for an address that is not http or https;
    // ApiStatusException for a non-success status; ApiTransportException when
    // there is no answer in time.
    virtual QCoro::Task<QByteArray> DownloadAsync(QString address) = 0;
};

class StartupStatusService : public IStartupStatusService {
public:
    static constexpr const char* kPathTemplate = "app/status/{0}/{1}";

    explicit StartupStatusService(std::shared_ptr<IApiClient> api);
    QCoro::Task<std::shared_ptr<StartupStatus>> GetStartupStatusAsync(StartupRequest request) override;
    // The platform's name as the web service knows it ("iOS").
    static QString PlatformName(DevicePlatform platform);

private:
    std::shared_ptr<IApiClient> api_;
};

class TextQueryServiceA : public ITextQueryServiceA {
public:
    static constexpr const char* kPathTemplate = "lookup/barcodes/{0}";

    explicit TextQueryServiceA(std::shared_ptr<IApiClient> api);
    QCoro::Task<std::shared_ptr<DataRecord13>> GetByTextAsync(QString text) override;

private:
    std::shared_ptr<IApiClient> api_;
};

class TextQueryServiceB : public ITextQueryServiceB {
public:
    static constexpr const char* kPathTemplate = "lookup/postcodes/{0}";

    explicit TextQueryServiceB(std::shared_ptr<IApiClient> api);
    QCoro::Task<std::shared_ptr<DataRecord14>> GetByTextAsync(QString text) override;

private:
    std::shared_ptr<IApiClient> api_;
};

class AttachmentPostService : public IAttachmentPostService {
public:
    static constexpr const char* kPath = "messages";

    explicit AttachmentPostService(std::shared_ptr<IApiClient> api);
    QCoro::Task<void> SendAsync(std::shared_ptr<DataRecord04> record, std::optional<Attachment> attachment) override;

private:
    std::shared_ptr<IApiClient> api_;
};

class CurrentItemsService : public ICurrentItemsService {
public:
    static constexpr const char* kPath = "items/current";

    explicit CurrentItemsService(std::shared_ptr<IApiClient> api, std::shared_ptr<toolkit::IClock> clock = nullptr);
    // An item is kept when ValidFrom <= now <= ValidTo (both ends count as
    // valid). Kept items get Number1 = 1 when Number2 is negative, else 0.
    QCoro::Task<std::optional<TimeLimitedItems>> GetCurrentItemsAsync() override;

private:
    std::shared_ptr<IApiClient> api_;
    std::shared_ptr<toolkit::IClock> clock_;
};

}  // namespace brevinkart
