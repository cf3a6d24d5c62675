/*
 * Turns the meta-object of a record type into a column list and the SQL text that creates, writes,
 * reads and deletes its rows. TableMapping::For builds a mapping under a mutex on first request
 * and hands out the same object afterwards. The constructor does the work: class-info entries give
 * the names, the writable stored properties give the columns, and the statements are composed from
 * both. A declaration that cannot be mapped throws std::logic_error there, so no half-built
 * mapping is handed out. The order of columns_ fixes the order of the `?` parameters and of the
 * selected columns.
 */
#include "toolkit/sqlite/TableMapping.h"

#include <QDateTime>
#include <QStringList>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace toolkit::sqlite {

namespace {

// An absent entry gives a null string, so callers that test isEmpty() treat a missing entry and an
// empty one alike.
QString ClassInfo(const QMetaObject& metaObject, const char* name) {
    const int index = metaObject.indexOfClassInfo(name);
    return index < 0 ? QString() : QString::fromUtf8(metaObject.classInfo(index).value());
}

ColumnKind KindOf(const QMetaProperty& property, const QString& table) {
    // Enums must be caught before the switch: each has a metatype id of its own, which would end
    // in the default branch and throw.
    if (property.isEnumType()) return ColumnKind::Integer64;
    switch (property.metaType().id()) {
        case QMetaType::Bool:
            return ColumnKind::Boolean;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            return ColumnKind::Integer;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            return ColumnKind::Integer64;
        case QMetaType::Double:
        case QMetaType::Float:
            return ColumnKind::Real;
        case QMetaType::QString:
            return ColumnKind::Text;
        case QMetaType::QByteArray:
            return ColumnKind::Blob;
        case QMetaType::QDateTime:
            return ColumnKind::DateTimeTicks;
        default:
            throw std::logic_error(
                QStringLiteral("Table %1: property %2 has type %3, which cannot be stored in a column")
                    .arg(table, QString::fromUtf8(property.name()), QString::fromUtf8(property.typeName()))
                    .toStdString());
    }
}

const char* SqlType(ColumnKind kind) {
    switch (kind) {
        case ColumnKind::Integer:
        case ColumnKind::Integer64:
        case ColumnKind::Boolean:
        case ColumnKind::DateTimeTicks:
            return "INTEGER";
        case ColumnKind::Real:
            return "REAL";
        case ColumnKind::Text:
            return "TEXT";
        case ColumnKind::Blob:
            return "BLOB";
    }
    // The switch returns for each ColumnKind, so this line only serves the path after it. A new
    // kind without a case of its own would silently become a BLOB column.
    return "BLOB";
}

}  // namespace

QString TableMapping::Quote(const QString& identifier) {
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Mappings are keyed by the meta-object's address and held through unique_ptr, so returned
// references stay valid while the map grows. If the constructor throws, the slot stays null and
// the next call tries again. The mutex is not recursive, so the constructor must not call For.
const TableMapping& TableMapping::For(const QMetaObject& metaObject) {
    static std::mutex mutex;
    static std::map<const QMetaObject*, std::unique_ptr<TableMapping>> mappings;
    std::lock_guard lock(mutex);
    auto& slot = mappings[&metaObject];
    if (!slot) slot.reset(new TableMapping(metaObject));
    return *slot;
}

// LockedConnection also calls this just for its exception: without a primary key the find, update
// and delete statements are empty strings, and the check stops them from reaching SQLite.
const ColumnMapping& TableMapping::PrimaryKey() const {
    if (primaryKey_ < 0)
        throw std::logic_error(QStringLiteral("Table %1 has no primary key").arg(tableName_).toStdString());
    return columns_[primaryKey_];
}

TableMapping::TableMapping(const QMetaObject& metaObject) : metaObject_(&metaObject) {
    tableName_ = ClassInfo(metaObject, "Table");
    // Keeps the part after the last "::", so a class app::Item gets the table Item.
    if (tableName_.isEmpty()) tableName_ = QString::fromUtf8(metaObject.className()).section(QLatin1String("::"), -1);
    const QString primaryKeyName = ClassInfo(metaObject, "PrimaryKey");

    for (int i = 0; i < metaObject.propertyCount(); ++i) {
        const QMetaProperty property = metaObject.property(i);
        if (!property.isWritable() || !property.isStored()) continue;
        ColumnMapping column{QByteArray(property.name()), property, KindOf(property, tableName_)};
        // The index counts columns, not properties, and is taken before the push. If property 0 is
        // read-only and property 1 is the key, primaryKey_ becomes 0, not 1.
        if (QString::fromUtf8(column.Name) == primaryKeyName) primaryKey_ = static_cast<int>(columns_.size());
        columns_.push_back(std::move(column));
    }
    if (columns_.empty())
        throw std::logic_error(QStringLiteral("Table %1 has no storable properties").arg(tableName_).toStdString());
    if (!primaryKeyName.isEmpty() && primaryKey_ < 0)
        throw std::logic_error(QStringLiteral("Table %1: primary key %2 is not a storable property")
                                   .arg(tableName_, primaryKeyName)
                                   .toStdString());

    const QString table = Quote(tableName_);
    QStringList definitions, names, placeholders, assignments;
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        const QString name = Quote(QString::fromUtf8(columns_[i].Name));
        QString definition = name + QLatin1Char(' ') + QLatin1String(SqlType(columns_[i].Kind));
        if (i == primaryKey_) definition += QLatin1String(" PRIMARY KEY NOT NULL");
        definitions << definition;
        names << name;
        placeholders << QStringLiteral("?");
        // The key is left out of the SET list and appears only in the WHERE clause, so an update
        // binds the other columns in order and the key last.
        if (i != primaryKey_) assignments << name + QLatin1String(" = ?");
    }
    const auto utf8 = [](const QString& text) { return text.toStdString(); };
    createStatements_.push_back(
        utf8(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table, definitions.join(QLatin1String(", ")))));
    const QString indexes = ClassInfo(metaObject, "Indexes");
    for (const QString& entry : indexes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString column = entry.trimmed();
        bool known = false;
        for (const auto& mapped : columns_) known = known || QString::fromUtf8(mapped.Name) == column;
        if (!known)
            throw std::logic_error(QStringLiteral("Table %1: index column %2 is not a storable property")
                                       .arg(tableName_, column)
                                       .toStdString());
        // SQLite keeps index names unique per database, not per table; the table prefix lets two
        // tables both index a column Name, as "Item_Name" and "Order_Name".
        createStatements_.push_back(
            utf8(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                     .arg(Quote(tableName_ + QLatin1Char('_') + column), table, Quote(column))));
    }

    const QString columnList = names.join(QLatin1String(", "));
    const QString values = placeholders.join(QLatin1String(", "));
    insertSql_ = utf8(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columnList, values));
    insertOrReplaceSql_ =
        utf8(QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)").arg(table, columnList, values));
    selectSql_ = utf8(QStringLiteral("SELECT %1 FROM %2").arg(columnList, table));
    deleteAllSql_ = utf8(QStringLiteral("DELETE FROM %1").arg(table));
    if (primaryKey_ >= 0) {
        const QString key = Quote(QString::fromUtf8(columns_[primaryKey_].Name));
        findSql_ = utf8(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columnList, table, key));
        deleteSql_ = utf8(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key));
        // A table whose only column is its key has nothing to set. updateSql_ then stays empty,
        // and LockedConnection::Update returns 0 for it.
        if (!assignments.isEmpty())
            updateSql_ = utf8(
                QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, assignments.join(QLatin1String(", ")), key));
    }
}

}  // namespace toolkit::sqlite
