/*
 * Holds the address, key and edition in one process-wide object, built from defaults and
 * environment on first use. Getters return copies and setters write under the same mutex, so
 * threads can mix them. Each address is checked and given its slash before it is stored.
 */
#include "core/services/ApiSettings.h"

#include <QtGlobal>
#include <mutex>

namespace brevinkart {

namespace {

// The path /api becomes /api/, so "images/" can simply be appended to the address text.
QUrl WithTrailingSlash(QUrl url) {
    if (!url.path().endsWith(QLatin1Char('/'))) url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

bool IsUsableAddress(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

struct Values {
    std::mutex mutex;
    QUrl baseAddress;
    QString apiKey;
    AppEdition edition = AppEdition::Consumer;

    // An unusable address from the environment leaves the default in place. The key falls back
    // only when its variable is unset; a set but empty one gives an empty key.
    Values() {
        baseAddress = QUrl(QString::fromLatin1(ApiSettings::kDefaultBaseAddress));
        const QUrl fromEnvironment(qEnvironmentVariable("BREVINKART_API_BASE"), QUrl::StrictMode);
        if (IsUsableAddress(fromEnvironment)) baseAddress = WithTrailingSlash(fromEnvironment);
        apiKey = qEnvironmentVariable("BREVINKART_API_KEY", QString::fromLatin1(ApiSettings::kDefaultApiKey));
    }
};

// Set once, when first used.
Values& Settings() {
    static Values values;
    return values;
}

}  // namespace

QUrl ApiSettings::BaseAddress() {
    auto& s = Settings();
    std::lock_guard lock(s.mutex);
    return s.baseAddress;
}

// Takes no lock itself, since BaseAddress() does and the mutex is not recursive.
QString ApiSettings::ImageBaseAddress() { return BaseAddress().toString() + QStringLiteral("images/"); }

QString ApiSettings::DocumentBaseAddress() { return BaseAddress().toString() + QStringLiteral("documents/"); }

QString ApiSettings::ApiKey() {
    auto& s = Settings();
    std::lock_guard lock(s.mutex);
    return s.apiKey;
}

AppEdition ApiSettings::Edition() {
    auto& s = Settings();
    std::lock_guard lock(s.mutex);
    return s.edition;
}

void ApiSettings::SetBaseAddress(const QUrl& address) {
    if (!IsUsableAddress(address)) return;
    auto& s = Settings();
    std::lock_guard lock(s.mutex);
    s.baseAddress = WithTrailingSlash(address);
}

void ApiSettings::SetApiKey(const QString& key) {
    auto& s = Settings();
    std::lock_guard lock(s.mutex);
    s.apiKey = key;
}

void ApiSettings::SetEdition(AppEdition edition) {
    auto& s = Settings();
    std::lock_guard lock(s.mutex);
    s.edition = edition;
}

}  // namespace brevinkart
