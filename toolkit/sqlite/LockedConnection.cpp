/*
 * Runs SQL on one SQLite database and moves values between its rows and the properties of gadget
 * records. An operation takes the connection's lock, fetches a cached prepared statement, binds
 * parameters, steps it and resets it on the way out. Records are written and read by column
 * position, so the SQL a TableMapping supplies must list columns in the order of Columns(). SQLite
 * failures after opening end in Fail, which throws a StorageError. Operations called inside
 * RunInTransaction lock again on the same thread, so the lock has to allow re-entry.
 */
#include "toolkit/sqlite/LockedConnection.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <QDateTime>
#include <QStringEncoder>
#include <QVarLengthArray>

#include "toolkit/sqlite/Ticks.h"

namespace toolkit::sqlite {

namespace {

// Ad-hoc queries are cached too; beyond this many distinct texts the cache
// starts over rather than growing without bound.
constexpr std::size_t kMaxCachedStatements = 64;

// Has its own catch because it runs in the constructor's initialiser list, before the try block in
// the constructor's body is entered.
SQLite::Database Open(const QString& path) {
    try {
        return SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                LockedConnection::kBusyTimeoutMs);
    } catch (const std::exception& error) {
        throw std::runtime_error(QStringLiteral("Cannot open the database file %1: %2")
                                     .arg(path, QString::fromUtf8(error.what()))
                                     .toStdString());
    }
}

// Resets a statement when the operation ends, so that no statement keeps a
// read snapshot open between operations.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        // A reset keeps the bound values. Without this, a cached statement run later with fewer
        // arguments would reuse values from the previous run.
        sqlite3_clear_bindings(statement);
    }
};

// Copies a property's value into `value` (of the property's type) through the
// record's generated property switch, as QMetaProperty::readOnGadget does
// before wrapping the value in a QVariant.
void ReadGadgetProperty(const ColumnMapping& column, const void* record, void* value) {
    // The relative index counts from the class that declares the property, so the call must go to
    // that class's switch and not to a derived one's.
    const QMetaObject* enclosing = column.Property.enclosingMetaObject();
    if (const auto call = enclosing->d.static_metacall) {
        // Slot 0 is where the generated switch stores the value it reads, so `value` must already
        // point to a constructed object of the property's type. The cast to QObject* only
        // satisfies the function's signature; for a gadget the switch treats the pointer as the
        // record.
        void* argv[] = {value, nullptr};
        call(reinterpret_cast<QObject*>(const_cast<void*>(record)), QMetaObject::ReadProperty,
             column.Property.relativePropertyIndex(), argv);
        return;
    }
    const QVariant read = column.Property.readOnGadget(record);
    // The caller passes a live object, so it is destroyed before the copy is constructed in the
    // same storage.
    column.Property.metaType().destruct(value);
    column.Property.metaType().construct(value, read.constData());
}

QVariant ReadColumn(sqlite3_stmt* statement, int index, const ColumnMapping& column) {
    // A NULL becomes a null variant of the property's own type, so writing it sets the type's
    // default value: 0 for an int, an invalid moment for a QDateTime.
    if (sqlite3_column_type(statement, index) == SQLITE_NULL) return QVariant(column.Property.metaType());
    switch (column.Kind) {
        case ColumnKind::Integer:
            return QVariant(sqlite3_column_int(statement, index));
        case ColumnKind::Integer64:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, index)));
        case ColumnKind::Boolean:
            return QVariant(sqlite3_column_int64(statement, index) != 0);
        case ColumnKind::Real:
            return QVariant(sqlite3_column_double(statement, index));
        case ColumnKind::Text: {
            // The text is fetched before its size: the fetch may convert the stored value to
            // UTF-8, and the byte count must describe the converted form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
            const int size = sqlite3_column_bytes(statement, index);
            // An empty text is not a null one (NULL reads as a null string).
            return QVariant(size == 0 ? QStringLiteral("") : QString::fromUtf8(text, size));
        }
        case ColumnKind::DateTimeTicks:
            return QVariant(TicksToDateTime(sqlite3_column_int64(statement, index)));
        case ColumnKind::Blob: {
            const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, index));
            // SQLite returns a null pointer for a blob of zero length. Passing a real pointer
            // keeps it an empty array instead of a null one, a difference Bind also respects when
            // writing.
            return QVariant(QByteArray(data ? data : "", sqlite3_column_bytes(statement, index)));
        }
    }
    return {};
}

}  // namespace

LockedConnection::LockedConnection(const QString& databasePath) : path_(databasePath), db_(Open(databasePath)) {
    try {
        // Reading the journal mode is the first read of the file: a file that
        // is not a database fails here.
        db_.exec("PRAGMA journal_mode=WAL");
        // In WAL mode NORMAL keeps the file consistent after a crash; only the
        // last commits may be lost on power failure, and commits need no sync.
        db_.exec("PRAGMA synchronous=NORMAL");
    } catch (const std::exception& error) {
        throw std::runtime_error(QStringLiteral("Cannot open the database file %1: %2")
                                     .arg(databasePath, QString::fromUtf8(error.what()))
                                     .toStdString());
    }
}

LockedConnection::~LockedConnection() {
    // This body runs before db_ is destroyed, which matters because SQLite cannot finish closing a
    // connection that still has unfinalised statements.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
}

// Never returns. The error code and message belong to the handle's latest failure, so call this
// before any other SQLite call on it. Callers with a ResetOnExit are fine: the exception is built
// before unwinding resets the statement. Without a valid `key`, the connection's key_ is reported.
void LockedConnection::Fail(int resultCode, const QVariant& key) {
    sqlite3* handle = db_.getHandle();
    // SQLite's texts name tables, columns and constraints, never values.
    throw StorageError(path_, key.isValid() ? key.toString() : key_, resultCode, sqlite3_extended_errcode(handle),
                       QString::fromUtf8(sqlite3_errmsg(handle)));
}

// Bypasses the statement cache; used for table creation and for transaction control.
void LockedConnection::Exec(const std::string& sql) {
    const int rc = sqlite3_exec(db_.getHandle(), sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
}

// The cache owns the returned statement, so callers must not finalise it. Nor may they keep it
// across a Prepare of another text, which can empty the cache. With 64 texts cached, a 65th
// finalises all of them and becomes the only entry. Call with the lock held, since the statement
// and its bindings are shared.
sqlite3_stmt* LockedConnection::Prepare(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return found->second;
    if (statements_.size() >= kMaxCachedStatements) {
        for (auto& [text, statement] : statements_) sqlite3_finalize(statement);
        statements_.clear();
    }
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for a long time. No tail
    // pointer is requested, so only the first statement in the text is compiled.
    const int rc = sqlite3_prepare_v3(db_.getHandle(), sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        Fail(rc);
    }
    statements_.emplace(sql, statement);
    return statement;
}

// Parameter indexes start at 1. The variant's type, not the column's, selects how the value is
// stored.
void LockedConnection::Bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    int rc = SQLITE_OK;
    switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            rc = sqlite3_bind_null(statement, index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
            rc = sqlite3_bind_int64(statement, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(statement, index, value.toDouble());
            break;
        case QMetaType::QDateTime: {
            const QDateTime moment = value.toDateTime();
            // An invalid moment has no tick count and is stored as NULL, which ReadColumn turns
            // back into an invalid QDateTime.
            rc = moment.isValid() ? sqlite3_bind_int64(statement, index, DateTimeToTicks(moment))
                                  : sqlite3_bind_null(statement, index);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once; the local array is gone before
            // the statement is stepped.
            rc = bytes.isNull()
                     ? sqlite3_bind_null(statement, index)
                     : sqlite3_bind_blob64(statement, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Enumerations have type ids of their own and so miss the integer cases above. This
            // test comes before the text fallback so that they are stored as numbers.
            if (value.metaType().flags().testFlag(QMetaType::IsEnumeration)) {
                rc = sqlite3_bind_int64(statement, index, value.toLongLong());
                break;
            }
            // Every remaining type is stored as its string form. One that has no conversion to a
            // string yields a null string and is bound as NULL.
            const QString text = value.toString();
            if (text.isNull()) {
                rc = sqlite3_bind_null(statement, index);
                break;
            }
            const QByteArray utf8 = text.toUtf8();
            // A null pointer would bind NULL: an empty text needs a real one.
            rc = sqlite3_bind_text64(statement, index, utf8.isEmpty() ? "" : utf8.constData(), utf8.size(),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
    if (rc != SQLITE_OK) Fail(rc);
}

void LockedConnection::CreateTable(const TableMapping& mapping) {
    // Held across all statements, so no other user of the lock gets in between them. They stop at
    // the first failure, and no transaction is opened here to undo the earlier ones.
    auto guard = Lock();
    for (const auto& sql : mapping.CreateStatements()) Exec(sql);
}

int LockedConnection::Write(const TableMapping& mapping, const std::string& sql, const void* record, WriteShape shape) {
    // Covers both the cache lookup and the row, because WriteRow takes no lock itself.
    auto guard = Lock();
    return WriteRow(Prepare(sql), mapping, record, shape);
}

void LockedConnection::BindColumn(sqlite3_stmt* statement, int index, const ColumnMapping& column, const void* record) {
    // The property type is tested as well as the column kind: ReadGadgetProperty writes straight
    // into a QString, so a text column backed by another type must take the QVariant path below.
    if (column.Kind == ColumnKind::Text && column.Property.metaType() == QMetaType::fromType<QString>()) {
        // A text column's usual case, without a QVariant or a UTF-8 copy on
        // the heap: SQLite copies the bytes itself.
        QString text;
        ReadGadgetProperty(column, record, &text);
        if (text.isNull()) {
            if (const int rc = sqlite3_bind_null(statement, index); rc != SQLITE_OK) Fail(rc);
            return;
        }
        // One UTF-16 unit needs at most 3 bytes of UTF-8, and a surrogate pair needs 4 for its two
        // units. A text of 170 units reserves 510 bytes and stays on the stack; 171 units reserve
        // 513 and go to the heap.
        QVarLengthArray<char, 512> utf8(text.size() * 3);
        // The whole text is converted in a single call, so the encoder must not hold back half a
        // surrogate pair for a later one.
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        char* end = encoder.appendToBuffer(utf8.data(), text);
        // A null pointer would bind NULL: an empty text needs a real one.
        const int rc =
            sqlite3_bind_text64(statement, index, utf8.data(), static_cast<sqlite3_uint64>(end - utf8.data()),
                                SQLITE_TRANSIENT, SQLITE_UTF8);
        if (rc != SQLITE_OK) Fail(rc);
        return;
    }
    Bind(statement, index, column.Property.readOnGadget(record));
}

// Binds one record, steps the statement once and returns the number of changed rows. The caller
// holds the lock. KeyLast needs a mapping with a primary key.
int LockedConnection::WriteRow(sqlite3_stmt* statement, const TableMapping& mapping, const void* record,
                               WriteShape shape) {
    ResetOnExit reset{statement};
    const auto& columns = mapping.Columns();
    // The subtraction works only because PrimaryKey() refers to an element inside Columns().
    const int keyIndex = mapping.HasPrimaryKey() ? static_cast<int>(&mapping.PrimaryKey() - columns.data()) : -1;
    int parameter = 1;
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        // KeyLast leaves the key for the last parameter, as an UPDATE with the key in its WHERE
        // clause needs. With columns Id, Name, Kind and key Id, Name gets parameter 1, Kind 2 and
        // Id 3; any other shape binds Id 1, Name 2, Kind 3.
        if (shape == WriteShape::KeyLast && i == keyIndex) continue;
        BindColumn(statement, parameter++, columns[i], record);
    }
    if (shape == WriteShape::KeyLast) BindColumn(statement, parameter, columns[keyIndex], record);
    const int rc = sqlite3_step(statement);
    // A returned row also counts as success. On failure the record's key is read back so that the
    // error can identify the row.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        Fail(rc, keyIndex >= 0 ? columns[keyIndex].Property.readOnGadget(record) : QVariant());
    return sqlite3_changes(db_.getHandle());
}

// Runs a query and fills one record per row. `make` supplies the address of the next record inside
// `target`, and `key` serves only to label an error. Rows already read stay in `target` if a later
// step fails.
void LockedConnection::ReadRows(const TableMapping& mapping, const std::string& sql, const QVariantList& args,
                                RowFactory make, void* target, const QVariant& key) {
    auto guard = Lock();
    sqlite3_stmt* statement = Prepare(sql);
    ResetOnExit reset{statement};
    for (int i = 0; i < args.size(); ++i) Bind(statement, i + 1, args[i]);
    const auto& columns = mapping.Columns();
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail(rc, key);
        // The pointer is used for this row only and requested afresh for the next, so `make` may
        // grow a container that moves its elements.
        void* record = make(target);
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
            columns[i].Property.writeOnGadget(record, ReadColumn(statement, i, columns[i]));
    }
}

std::string LockedConnection::SelectSql(const TableMapping& mapping, const QString& condition) {
    // A blank condition selects every row, as a bare WHERE would be a syntax error.
    if (condition.trimmed().isEmpty()) return mapping.SelectSql();
    // The condition is inserted as SQL, so values belong in `args` behind placeholders. Writing
    // values into the text would also give each one its own entry in the statement cache.
    return mapping.SelectSql() + " WHERE " + condition.toStdString();
}

// Uses an exception type of its own for a missing row, because SQLite reported no failure that
// Fail could describe.
void LockedConnection::ThrowNotFound(const TableMapping& mapping, const QVariant& key) {
    throw std::out_of_range(
        QStringLiteral("Table %1 has no row with key %2").arg(mapping.TableName(), key.toString()).toStdString());
}

int LockedConnection::Execute(const QString& sql, const QVariantList& args) { return Execute(sql.toStdString(), args); }

// The invalid key makes an error fall back to the connection's key_.
int LockedConnection::Execute(const std::string& sql, const QVariantList& args) { return Run(sql, args, QVariant()); }

int LockedConnection::Run(const std::string& sql, const QVariantList& args, const QVariant& key) {
    auto guard = Lock();
    sqlite3_stmt* statement = Prepare(sql);
    ResetOnExit reset{statement};
    for (int i = 0; i < args.size(); ++i) Bind(statement, i + 1, args[i]);
    int rc;
    // Rows are discarded, but stepping goes on until the statement is done, so that one which
    // returns rows still runs to its end.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) Fail(rc, key);
    // SQLite updates this count for INSERT, UPDATE and DELETE; other statements leave it
    // unchanged.
    return sqlite3_changes(db_.getHandle());
}

// Returns the first column of the first row. No row and a NULL value both give an invalid
// QVariant. Text and blobs are copied into the result before the reset releases SQLite's buffers.
QVariant LockedConnection::ExecuteScalar(const QString& sql, const QVariantList& args) {
    auto guard = Lock();
    sqlite3_stmt* statement = Prepare(sql.toStdString());
    ResetOnExit reset{statement};
    for (int i = 0; i < args.size(); ++i) Bind(statement, i + 1, args[i]);
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) Fail(rc);
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, 0)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, 0));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                                              sqlite3_column_bytes(statement, 0)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)),
                                       sqlite3_column_bytes(statement, 0)));
        default:
            return {};
    }
}

// Commits if `work` returns and rolls back if it throws. Calls may nest: depth 0 opens a real
// transaction, while depth 1 uses the savepoint brevinkart_1, so an inner failure undoes only the
// inner work if the outer caller catches it. The lock is held throughout, keeping other threads'
// operations out of the transaction.
void LockedConnection::RunInTransaction(const std::function<void()>& work) {
    auto guard = Lock();
    const int depth = transactionDepth_;
    const std::string savepoint = "brevinkart_" + std::to_string(depth);
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens before
    // `work` has done anything. The depth is raised only after this succeeds; a failed BEGIN
    // leaves it unchanged.
    Exec(depth == 0 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT " + savepoint);
    ++transactionDepth_;
    try {
        work();
    } catch (...) {
        --transactionDepth_;
        // The original failure is the one worth reporting.
        const std::string rollback =
            depth == 0 ? std::string("ROLLBACK") : "ROLLBACK TO " + savepoint + "; RELEASE " + savepoint;
        // Called directly because Exec would throw on failure and replace the exception in flight.
        // ROLLBACK TO undoes the changes but leaves the savepoint open, hence the RELEASE after
        // it.
        sqlite3_exec(db_.getHandle(), rollback.c_str(), nullptr, nullptr, nullptr);
        throw;
    }
    // Lowered before the commit, so that even if that fails the next outermost call issues BEGIN
    // and not SAVEPOINT.
    --transactionDepth_;
    try {
        Exec(depth == 0 ? std::string("COMMIT") : "RELEASE " + savepoint);
    } catch (...) {
        // A failed COMMIT, for instance on a busy database, can leave the transaction open, and
        // the next BEGIN would then fail. Autocommit being off shows that it is still open. A
        // failed RELEASE is left to the enclosing level, which rolls back when the exception
        // reaches it.
        if (depth == 0 && !sqlite3_get_autocommit(db_.getHandle()))
            sqlite3_exec(db_.getHandle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace toolkit::sqlite
