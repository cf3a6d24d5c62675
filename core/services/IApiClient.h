#pragma once

#include <QCoroTask>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace brevinkart {

// What one GET or POST-with-result brought back: the HTTP status (0 when
// none) and the reply read as the requested type, or an invalid QVariant when
// the status was not a success.
struct ApiResponse {
    int Status = 0;
    QVariant Value;
};

// The gateway to the web service that every web-facing service receives.
// Paths are relative to the base address unless they are complete addresses.
class IApiClient {
public:
    virtual ~IApiClient() = default;

    // GET; a non-success status gives an ApiResponse without a value (no
    // failure). Transport failures and unreadable replies are raised.
    virtual QCoro::Task<ApiResponse> GetAsync(QString path, QMetaType type) = 0;
    // POST of the body as JSON. A non-success status raises ApiStatusException.
    virtual QCoro::Task<void> PostAsync(QString path, QVariant body) = 0;
    // POST of the body as JSON, the reply read as `type`. A non-success status
    // raises ApiStatusException; its body is never read as the result.
    virtual QCoro::Task<QVariant> PostAsync(QString path, QVariant body, QMetaType type) = 0;
    // DELETE. A non-success status raises ApiStatusException.
    virtual QCoro::Task<void> DeleteAsync(QString path) = 0;

    // A T, or the default of T (null for records) for a non-success status.
    template <class T>
    QCoro::Task<T> GetAsync(QString path) {
        const ApiResponse response = co_await GetAsync(std::move(path), QMetaType::fromType<T>());
        co_return response.Value.isValid() ? response.Value.template value<T>() : T{};
    }

    template <class T, class Body>
    QCoro::Task<T> PostAsync(QString path, const Body& body) {
        const QVariant value = co_await PostAsync(std::move(path), QVariant::fromValue(body), QMetaType::fromType<T>());
        co_return value.template value<T>();
    }
};

}  // namespace brevinkart
