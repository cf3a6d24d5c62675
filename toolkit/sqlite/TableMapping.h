#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <string>
#include <vector>

namespace toolkit::sqlite {

// How a column's value travels between a property and SQLite.
enum class ColumnKind { Integer, Integer64, Boolean, Real, Text, DateTimeTicks, Blob };

struct ColumnMapping {
    QByteArray Name;
    QMetaProperty Property;
    ColumnKind Kind = ColumnKind::Text;
};

// The table of one Q_GADGET record type: one column per stored, writable
// Q_PROPERTY, in declaration order. The record declares its table with
// Q_CLASSINFO entries:
//   Q_CLASSINFO("Table", "Name")          table name (default: the class name without namespace)
//   Q_CLASSINFO("PrimaryKey", "Key")      the primary-key column
//   Q_CLASSINFO("Indexes", "Name,Kind")   one index per listed column
// Supported property types: bool, int, unsigned, qint64, quint64, double,
// float, QString, QByteArray, QDateTime (stored as ticks) and enums. A null
// text or date-time is stored as NULL. (A MEMBER property is only written when
// the value differs, and Qt counts the empty text equal to the null one, so an
// empty text reads back as the record's default.)
class TableMapping {
public:
    // The mapping of a record type, built once and kept for the process.
    template <typename T>
    static const TableMapping& Of() {
        static const TableMapping& mapping = For(T::staticMetaObject);
        return mapping;
    }
    static const TableMapping& For(const QMetaObject& metaObject);

    const QMetaObject& MetaObject() const { return *metaObject_; }
    const QString& TableName() const { return tableName_; }
    const std::vector<ColumnMapping>& Columns() const { return columns_; }
    bool HasPrimaryKey() const { return primaryKey_ >= 0; }
    // Throws std::logic_error naming the table when it has none.
    const ColumnMapping& PrimaryKey() const;

    // Statements built once from the mapping (identifiers quoted; values are
    // always `?` parameters).
    const std::vector<std::string>& CreateStatements() const { return createStatements_; }
    const std::string& InsertSql() const { return insertSql_; }
    const std::string& InsertOrReplaceSql() const { return insertOrReplaceSql_; }
    const std::string& UpdateSql() const { return updateSql_; }
    const std::string& DeleteSql() const { return deleteSql_; }
    const std::string& DeleteAllSql() const { return deleteAllSql_; }
    const std::string& FindSql() const { return findSql_; }
    const std::string& SelectSql() const { return selectSql_; }

    // Quotes an identifier for SQL ("a""b").
    static QString Quote(const QString& identifier);

private:
    explicit TableMapping(const QMetaObject& metaObject);

    const QMetaObject* metaObject_;
    QString tableName_;
    std::vector<ColumnMapping> columns_;
    int primaryKey_ = -1;
    std::vector<std::string> createStatements_;
    std::string insertSql_, insertOrReplaceSql_, updateSql_, deleteSql_, deleteAllSql_, findSql_, selectSql_;
};

}  // namespace toolkit::sqlite
