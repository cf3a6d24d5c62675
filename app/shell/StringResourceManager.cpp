/*
 * Finds a text by walking from the most specific culture to the neutral table and taking the first
 * hit. Tables are loaded when first asked for and stay in a map, which also remembers the cultures
 * that have no file. GetString holds the mutex for the whole walk; Table takes no lock itself and
 * depends on that one.
 */
#include "app/shell/StringResourceManager.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace brevinkart {

StringResourceManager::StringResourceManager(QString base) : base_(std::move(base)) {}

QString StringResourceManager::CultureName(const QLocale& culture) {
    // The C locale gets the empty name, which leads straight to the neutral table.
    if (culture.language() == QLocale::C) return QString();
    return culture.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

QStringList StringResourceManager::CultureChain(const QString& cultureName) {
    QString name = cultureName.trimmed();
    name.replace(QLatin1Char('_'), QLatin1Char('-'));
    QStringList chain;
    if (!name.isEmpty() && name != QLatin1String("C")) {
        // Empty parts are dropped, so "sv--SE" gives "sv-SE" and then "sv".
        QStringList parts = name.split(QLatin1Char('-'), Qt::SkipEmptyParts);
        while (!parts.isEmpty()) {
            chain.append(parts.join(QLatin1Char('-')));
            parts.removeLast();
        }
    }
    chain.append(QString());
    return chain;
}

QString StringResourceManager::GetString(const QString& key, const QLocale& culture) const {
    return GetString(key, CultureName(culture));
}

QString StringResourceManager::GetString(const QString& key, const QString& cultureName) const {
    std::lock_guard lock(mutex_);
    for (const QString& name : CultureChain(cultureName)) {
        if (const auto* table = Table(name)) {
            const auto found = table->constFind(key);
            // A key with an empty text counts as found and ends the walk.
            if (found != table->constEnd()) return *found;
        }
    }
    return QString();
}

const QHash<QString, QString>* StringResourceManager::Table(const QString& cultureName) const {
    auto cached = tables_.find(cultureName);
    if (cached == tables_.end()) {
        const QString path = cultureName.isEmpty() ? base_ + QStringLiteral(".json")
                                                   : base_ + QLatin1Char('.') + cultureName + QStringLiteral(".json");
        // Stays without a value when the file cannot be opened; that result is cached too, so the
        // file is not tried again.
        std::optional<QHash<QString, QString>> table;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            if (error.error != QJsonParseError::NoError || !document.isObject()) {
                // Throwing skips the emplace below, so a malformed table is read again, and fails
                // again, at the next lookup that reaches it.
                throw std::runtime_error("String table is not a JSON object: " + path.toStdString());
            }
            QHash<QString, QString> texts;
            const QJsonObject object = document.object();
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (!it.value().isString()) {
                    throw std::runtime_error("String table " + path.toStdString() + " has a non-text value for " +
                                             it.key().toStdString());
                }
                texts.insert(it.key(), it.value().toString());
            }
            table = std::move(texts);
        }
        cached = tables_.emplace(cultureName, std::move(table)).first;
    }
    // Map entries keep their address when others are added, so the pointer outlasts later loads.
    return cached->second ? &*cached->second : nullptr;
}

}  // namespace brevinkart
