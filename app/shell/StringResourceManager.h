#pragma once

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <map>
#include <mutex>
#include <optional>

namespace brevinkart {

// Looks texts up in a table kept as one JSON object (key -> text) per culture: "<base>.json" is
// the neutral table, "<base>.<culture>.json" the table of a language ("sv") or a language and
// region ("sv-SE"). A key is looked for along the culture's parent chain (sv-SE, sv, neutral), so
// a regional table only needs the texts that differ. Tables are read on first use and kept; any
// thread may look up.
class StringResourceManager {
public:
    // base: a path without ".json", e.g. ":/app/shell/strings/strings".
    explicit StringResourceManager(QString base);

    // Null when no table on the chain has the key. A table file that is not a JSON object of texts
    // fails with std::runtime_error naming the file: the tables ship with the application, so
    // this is a build fault, not a user's.
    QString GetString(const QString& key, const QLocale& culture) const;
    QString GetString(const QString& key, const QString& cultureName) const;

    // "sv-SE" -> {"sv-SE", "sv", ""}; "" (and the C locale's "C") -> {""}. Underscores count as
    // hyphens ("sv_SE" is "sv-SE").
    static QStringList CultureChain(const QString& cultureName);
    static QString CultureName(const QLocale& culture);

private:
    const QHash<QString, QString>* Table(const QString& cultureName) const;

    QString base_;
    mutable std::mutex mutex_;
    mutable std::map<QString, std::optional<QHash<QString, QString>>> tables_;
};

}  // namespace brevinkart
