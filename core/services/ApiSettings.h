#pragma once

#include <QString>
#include <QUrl>

namespace brevinkart {

// The application-wide edition, sent as the second user-agent token.
enum class AppEdition { Consumer, Staff };

// Where the web service is and how the app identifies itself to it. Each
// value has a built-in default; the environment overrides the address
// (BREVINKART_API_BASE) and the key (BREVINKART_API_KEY) when the values are
// first read, and the host may set the address from its command line before
// the first request.
class ApiSettings {
public:
    static constexpr const char* kDefaultBaseAddress = "http://127.0.0.1:8080/";
    static constexpr const char* kDefaultApiKey = "brevinkart-sample-key";

    // Base of the images named by Product.ImagePaths: the base address + "images/".
    static QString ImageBaseAddress();
    // The web service's base address; always ends with '/'.
    static QUrl BaseAddress();
    // The value of the key header. A secret: never log or show it.
    static QString ApiKey();
    // Base of product documents: the base address + "documents/".
    static QString DocumentBaseAddress();

    static AppEdition Edition();

    // Overrides the base address (the host's --api-base). An invalid or empty
    // address is ignored; a missing trailing '/' is added.
    static void SetBaseAddress(const QUrl& address);
    static void SetApiKey(const QString& key);
    static void SetEdition(AppEdition edition);
};

}  // namespace brevinkart
