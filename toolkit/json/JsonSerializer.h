#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QMetaObject>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "toolkit/json/IJsonConverter.h"
#include "toolkit/json/ITextSerializer.h"
#include "toolkit/json/JsonError.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace toolkit {

// Reads and writes Q_GADGET records as JSON, property by property: the
// Q_PROPERTY name is the JSON key. Properties that can be both read and
// written take part; computed (read-only) ones are left out.
//
// Value types: bool, int, qint64 (exact over the whole range), double,
// QString (null <-> JSON null), QDateTime (ISO 8601 with milliseconds; an
// invalid one <-> null), QJsonValue/QJsonObject/QJsonArray and QVariant (kept
// as received), nested records, and the wrappers of JsonTypeRegistry.h.
//
// Reading: the text is read in one pass straight into the records (no
// intermediate document), at most 1024 levels deep. Unknown keys are ignored; a missing key, or null for a value that
// cannot be null (a number, a flag, a date, a record held by value), keeps the
// record's default. A value of the wrong kind, a number that does not fit, or
// malformed text throws JsonError naming the value's path.
//
// Writing: compact UTF-8 text, keys in declared order; a double that is not
// finite is written as null (JSON has no such number). Converters may read
// and write number tokens exactly as written (IJsonConverter::ReadNumberText).
//
// The type plans are built once per serializer and type, so converters are
// added before the first read or write. After that the serializer is safe to
// use from several threads at once.
class JsonSerializer : public ITextSerializer {
public:
    JsonSerializer();
    ~JsonSerializer() override;
    JsonSerializer(const JsonSerializer&) = delete;
    JsonSerializer& operator=(const JsonSerializer&) = delete;

    // A converter for every type it AppliesToType(); the first added wins.
    void AddConverter(std::shared_ptr<const IJsonConverter> converter);
    // A converter for one property of one record type.
    void AddPropertyConverter(const QMetaObject& record, const QByteArray& property,
                              std::shared_ptr<const IJsonConverter> converter);
    template <class Record>
    void AddPropertyConverter(const QByteArray& property, std::shared_ptr<const IJsonConverter> converter) {
        AddPropertyConverter(Record::staticMetaObject, property, std::move(converter));
    }

    // Converters that records name in Q_CLASSINFO("JsonConverter:<property>",
    // "<name>"); process-wide, registered at start-up.
    static void RegisterNamedConverter(const QString& name, std::shared_ptr<const IJsonConverter> converter);

    // Whole texts (UTF-8 JSON). Any JSON value may be the root.
    QByteArray ToJson(const QVariant& value) const;
    QVariant FromJson(const QByteArray& json, QMetaType type) const;
    template <class T>
    QByteArray ToJson(const T& value) const {
        return ToJson(QVariant::fromValue(value));
    }
    template <class T>
    T FromJson(const QByteArray& json) const {
        return FromJson(json, QMetaType::fromType<T>()).template value<T>();
    }

    // Single values, for converters that hand a value back to the serializer.
    // The value itself is read or written by the plain rules of its type (a
    // converter for its whole type would otherwise call itself without end);
    // values inside it use their converters as usual.
    QJsonValue WriteValue(const QVariant& value) const;
    QVariant ReadValue(const QJsonValue& json, QMetaType type) const;

    // Whether `text` is one JSON number token ("-0.10", "1e5"), nothing around it.
    static bool IsNumberText(QByteArrayView text);

    // ITextSerializer
    using ITextSerializer::Deserialize;
    using ITextSerializer::Serialize;
    QString Serialize(const QVariant& value) const override;
    QVariant Deserialize(const QString& text, QMetaType type) const override;

    struct TypeNode;
    struct PathNode;

private:
    const TypeNode& Resolve(QMetaType type) const;
    TypeNode& NodeFor(QMetaType type) const;  // with mutex_ held
    void BuildRecord(TypeNode& node) const;
    class Reader;
    QVariant Read(const QByteArray& json, QMetaType type, bool rootConverter) const;
    QByteArray Write(const QVariant& value, bool rootConverter) const;
    void ReadInto(void* storage, const TypeNode& type, Reader& reader, const PathNode* path,
                  bool useConverter = true) const;
    void ReadRecord(void* record, const TypeNode& type, Reader& reader, const PathNode* path) const;
    // False when the converter gave nothing (an invalid QVariant): `storage` is left as it is.
    bool ReadConverted(void* storage, const TypeNode& type, const IJsonConverter& converter, Reader& reader,
                       const PathNode* path) const;
    void WriteFrom(QByteArray& out, const void* storage, const TypeNode& type, const PathNode* path,
                   bool useConverter = true) const;
    void WriteConverted(QByteArray& out, const QVariant& value, const IJsonConverter& converter,
                        const PathNode* path) const;

    mutable std::mutex mutex_;
    mutable bool used_ = false;
    mutable std::unordered_map<int, std::unique_ptr<TypeNode>> nodes_;
    std::vector<std::shared_ptr<const IJsonConverter>> converters_;
    QHash<QByteArray, std::shared_ptr<const IJsonConverter>> propertyConverters_;  // "Class.Property"
};

}  // namespace toolkit
