#include "toolkit/json/JsonSerializer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMetaProperty>
#include <cmath>
#include <limits>

namespace toolkit {

// One step of the way from the root to the value being read or written. The
// chain lives on the stack; the path text is only built when something fails.
struct JsonSerializer::PathNode {
    const PathNode* parent;
    const char* name;  // a property, or null for a list index
    qsizetype index;
};

namespace {

using json_detail::WrapperKind;
using json_detail::WrapperOps;

enum class Kind {
    Bool,
    Int,
    Int64,
    Double,
    String,
    DateTime,
    JsonValue,
    JsonObject,
    JsonArray,
    Variant,
    Record,
    Pointer,
    Optional,
    Sequence,
    Converted,
};

struct PropertyNode {
    QMetaProperty property;
    QByteArray name;
    const JsonSerializer::TypeNode* type = nullptr;
    const IJsonConverter* converter = nullptr;  // the property's own, else its type's
};

QString PathText(const JsonSerializer::PathNode* path) {
    std::vector<const JsonSerializer::PathNode*> steps;
    for (; path; path = path->parent) steps.push_back(path);
    QString text;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if ((*it)->name) {
            if (!text.isEmpty()) text += u'.';
            text += QLatin1StringView((*it)->name);
        } else {
            text += u'[' + QString::number((*it)->index) + u']';
        }
    }
    return text;
}

QString JoinPaths(const QString& outer, const QString& inner) {
    if (outer.isEmpty()) return inner;
    if (inner.isEmpty()) return outer;
    return inner.startsWith(u'[') ? outer + inner : outer + u'.' + inner;
}

[[noreturn]] void Fail(const JsonSerializer::PathNode* path, const QString& reason) {
    throw JsonError(PathText(path), reason);
}

QString Describe(const QJsonValue& json) {
    switch (json.type()) {
        case QJsonValue::Null:
            return QStringLiteral("null");
        case QJsonValue::Bool:
            return json.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Double: {
            const qint64 whole = json.toInteger(0);
            if (whole != 0 || json.toDouble() == 0.0) return QStringLiteral("the number %1").arg(whole);
            return QStringLiteral("the number %1").arg(json.toDouble(), 0, 'g', 17);
        }
        case QJsonValue::String:
            return QStringLiteral("a text");  // never echo texts: they may be personal
        case QJsonValue::Array:
            return QStringLiteral("an array");
        case QJsonValue::Object:
            return QStringLiteral("an object");
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("nothing");
}

[[noreturn]] void FailExpected(const JsonSerializer::PathNode* path, const char* expected, const QJsonValue& json) {
    Fail(path, QStringLiteral("expected %1, found %2").arg(QLatin1StringView(expected), Describe(json)));
}

qint64 ReadWhole(const QJsonValue& json, const JsonSerializer::PathNode* path, qint64 min, qint64 max,
                 const char* expected) {
    if (!json.isDouble()) FailExpected(path, expected, json);
    const qint64 whole = json.toInteger(0);
    if (whole == 0 && json.toDouble() != 0.0) {
        const double value = json.toDouble();
        if (std::isfinite(value) && std::trunc(value) == value) {
            Fail(path, QStringLiteral("%1 is out of range for %2").arg(Describe(json), QLatin1StringView(expected)));
        }
        FailExpected(path, expected, json);
    }
    if (whole < min || whole > max) {
        Fail(path, QStringLiteral("%1 is out of range for %2").arg(Describe(json), QLatin1StringView(expected)));
    }
    return whole;
}

// Null is a value of its own for these; for the others it keeps the default.
bool AcceptsNull(Kind kind) {
    switch (kind) {
        case Kind::Bool:
        case Kind::Int:
        case Kind::Int64:
        case Kind::Double:
        case Kind::Record:
            return false;
        default:
            return true;
    }
}

struct NamedConverters {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const IJsonConverter>> byName;
};

NamedConverters& TheNamedConverters() {
    static NamedConverters converters;
    return converters;
}

QJsonValue Parse(const QByteArray& json) {
    qsizetype first = 0;
    while (first < json.size() && QChar::isSpace(uchar(json[first]))) ++first;
    if (first == json.size()) throw JsonError(QString(), QStringLiteral("malformed JSON: the text is empty"));

    // The document parser takes only an object or an array as the root; any
    // other value is read as the single element of an array around it.
    const bool wrapped = json[first] != '{' && json[first] != '[';
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(wrapped ? '[' + json + ']' : json, &error);
    if (error.error != QJsonParseError::NoError) {
        const qsizetype offset = qMax<qsizetype>(0, error.offset - (wrapped ? 1 : 0));
        throw JsonError(QString(),
                        QStringLiteral("malformed JSON at offset %1: %2").arg(offset).arg(error.errorString()));
    }
    if (!wrapped) return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    const QJsonArray array = document.array();
    if (array.size() != 1) throw JsonError(QString(), QStringLiteral("malformed JSON: more than one value"));
    return array.first();
}

QByteArray Format(const QJsonValue& json) {
    if (json.isObject()) return QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    if (json.isArray()) return QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
    const QByteArray wrapped = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

}  // namespace

struct JsonSerializer::TypeNode {
    Kind kind = Kind::Converted;
    QMetaType type;
    const WrapperOps* wrapper = nullptr;
    const TypeNode* element = nullptr;
    const IJsonConverter* converter = nullptr;  // a type-wide converter
    std::vector<PropertyNode> properties;
};

JsonSerializer::JsonSerializer() = default;
JsonSerializer::~JsonSerializer() = default;

void JsonSerializer::AddConverter(std::shared_ptr<const IJsonConverter> converter) {
    std::lock_guard lock(mutex_);
    if (used_) throw std::logic_error("JsonSerializer: converters must be added before the first read or write");
    converters_.push_back(std::move(converter));
}

void JsonSerializer::AddPropertyConverter(const QMetaObject& record, const QByteArray& property,
                                          std::shared_ptr<const IJsonConverter> converter) {
    std::lock_guard lock(mutex_);
    if (used_) throw std::logic_error("JsonSerializer: converters must be added before the first read or write");
    if (record.indexOfProperty(property.constData()) < 0) {
        throw std::invalid_argument("JsonSerializer: " + std::string(record.className()) + " has no property " +
                                    property.toStdString());
    }
    propertyConverters_.insert(QByteArray(record.className()) + '.' + property, std::move(converter));
}

void JsonSerializer::RegisterNamedConverter(const QString& name, std::shared_ptr<const IJsonConverter> converter) {
    NamedConverters& named = TheNamedConverters();
    std::lock_guard lock(named.mutex);
    named.byName.insert(name, std::move(converter));
}

const JsonSerializer::TypeNode& JsonSerializer::Resolve(QMetaType type) const {
    std::lock_guard lock(mutex_);
    used_ = true;
    const auto found = nodes_.find(type.id());
    if (found != nodes_.end()) return *found->second;

    // A failed plan leaves nothing behind: nodes built on the way may point
    // at the one that failed.
    std::vector<int> before;
    before.reserve(nodes_.size());
    for (const auto& entry : nodes_) before.push_back(entry.first);
    try {
        return NodeFor(type);
    } catch (...) {
        std::erase_if(nodes_, [&](const auto& entry) {
            return std::find(before.begin(), before.end(), entry.first) == before.end();
        });
        throw;
    }
}

JsonSerializer::TypeNode& JsonSerializer::NodeFor(QMetaType type) const {
    if (!type.isValid()) throw JsonError(QString(), QStringLiteral("a value without a type cannot be read or written"));
    const auto found = nodes_.find(type.id());
    if (found != nodes_.end()) return *found->second;

    TypeNode& node = *nodes_.emplace(type.id(), std::make_unique<TypeNode>()).first->second;
    node.type = type;
    for (const auto& converter : converters_) {
        if (converter->AppliesToType(type)) {
            node.converter = converter.get();
            node.kind = Kind::Converted;
            return node;
        }
    }
    switch (type.id()) {
        case QMetaType::Bool:
            node.kind = Kind::Bool;
            return node;
        case QMetaType::Int:
            node.kind = Kind::Int;
            return node;
        case QMetaType::LongLong:
            node.kind = Kind::Int64;
            return node;
        case QMetaType::Double:
            node.kind = Kind::Double;
            return node;
        case QMetaType::QString:
            node.kind = Kind::String;
            return node;
        case QMetaType::QDateTime:
            node.kind = Kind::DateTime;
            return node;
        case QMetaType::QJsonValue:
            node.kind = Kind::JsonValue;
            return node;
        case QMetaType::QJsonObject:
            node.kind = Kind::JsonObject;
            return node;
        case QMetaType::QJsonArray:
            node.kind = Kind::JsonArray;
            return node;
        case QMetaType::QVariant:
            node.kind = Kind::Variant;
            return node;
        default:
            break;
    }
    if (const WrapperOps* wrapper = json_detail::FindWrapper(type.id())) {
        node.wrapper = wrapper;
        node.kind = wrapper->kind == WrapperKind::Pointer    ? Kind::Pointer
                    : wrapper->kind == WrapperKind::Optional ? Kind::Optional
                                                             : Kind::Sequence;
        node.element = &NodeFor(wrapper->element);
        return node;
    }
    if ((type.flags() & QMetaType::IsGadget) && type.metaObject()) {
        node.kind = Kind::Record;
        BuildRecord(node);
        return node;
    }
    throw JsonError(QString(), QStringLiteral("the type %1 cannot be read or written as JSON (a record's pointer, "
                                              "optional or list needs TOOLKIT_JSON_RECORD)")
                                   .arg(QLatin1StringView(type.name())));
}

void JsonSerializer::BuildRecord(TypeNode& node) const {
    const QMetaObject& meta = *node.type.metaObject();
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (!property.isReadable() || !property.isWritable()) continue;
        PropertyNode entry;
        entry.property = property;
        entry.name = property.name();
        try {
            entry.type = &NodeFor(property.metaType());
        } catch (const JsonError& error) {
            throw JsonError(QString(), QStringLiteral("%1.%2: %3")
                                           .arg(QLatin1StringView(meta.className()), QLatin1StringView(entry.name),
                                                error.Reason()));
        }
        entry.converter = entry.type->converter;

        const auto own = propertyConverters_.constFind(QByteArray(meta.className()) + '.' + entry.name);
        if (own != propertyConverters_.cend()) {
            entry.converter = own->get();
        } else if (const int info = meta.indexOfClassInfo("JsonConverter:" + entry.name); info >= 0) {
            const QString name = QString::fromUtf8(meta.classInfo(info).value());
            NamedConverters& named = TheNamedConverters();
            std::lock_guard lock(named.mutex);
            const auto converter = named.byName.constFind(name);
            if (converter == named.byName.cend()) {
                throw JsonError(QString(),
                                QStringLiteral("%1.%2: no JSON converter is registered as \"%3\"")
                                    .arg(QLatin1StringView(meta.className()), QLatin1StringView(entry.name), name));
            }
            // The registry keeps every converter alive for the process.
            entry.converter = converter->get();
        }
        node.properties.push_back(std::move(entry));
    }
}

// ---- reading

QVariant JsonSerializer::FromJson(const QByteArray& json, QMetaType type) const {
    const TypeNode& node = Resolve(type);
    const QJsonValue root = Parse(json);
    QVariant result(type);
    ReadInto(result.data(), node, root, nullptr);
    return result;
}

QVariant JsonSerializer::ReadValue(const QJsonValue& json, QMetaType type) const {
    const TypeNode& node = Resolve(type);
    QVariant result(type);
    ReadInto(result.data(), node, json, nullptr);
    return result;
}

QVariant JsonSerializer::Deserialize(const QString& text, QMetaType type) const {
    return FromJson(text.toUtf8(), type);
}

void JsonSerializer::ReadInto(void* storage, const TypeNode& type, const QJsonValue& json, const PathNode* path) const {
    if (type.converter) {
        ReadConverted(storage, type, *type.converter, json, path);
        return;
    }
    if (json.isNull() && !AcceptsNull(type.kind)) return;
    switch (type.kind) {
        case Kind::Bool:
            if (!json.isBool()) FailExpected(path, "true or false", json);
            *static_cast<bool*>(storage) = json.toBool();
            return;
        case Kind::Int:
            *static_cast<int*>(storage) = int(ReadWhole(json, path, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max(), "a 32-bit integer"));
            return;
        case Kind::Int64:
            *static_cast<qint64*>(storage) = ReadWhole(json, path, std::numeric_limits<qint64>::min(),
                                                       std::numeric_limits<qint64>::max(), "a 64-bit integer");
            return;
        case Kind::Double: {
            if (!json.isDouble()) FailExpected(path, "a number", json);
            const double value = json.toDouble();
            if (!std::isfinite(value)) Fail(path, QStringLiteral("the number is out of range"));
            *static_cast<double*>(storage) = value;
            return;
        }
        case Kind::String:
            if (json.isNull()) {
                *static_cast<QString*>(storage) = QString();
            } else {
                if (!json.isString()) FailExpected(path, "a text", json);
                *static_cast<QString*>(storage) = json.toString();
            }
            return;
        case Kind::DateTime: {
            auto& target = *static_cast<QDateTime*>(storage);
            if (json.isNull()) {
                target = QDateTime();
                return;
            }
            if (!json.isString()) FailExpected(path, "a date and time text", json);
            target = QDateTime::fromString(json.toString(), Qt::ISODateWithMs);
            if (!target.isValid()) Fail(path, QStringLiteral("expected an ISO 8601 date and time, found a text"));
            return;
        }
        case Kind::JsonValue:
            *static_cast<QJsonValue*>(storage) = json;
            return;
        case Kind::JsonObject:
            if (!json.isNull() && !json.isObject()) FailExpected(path, "an object", json);
            *static_cast<QJsonObject*>(storage) = json.toObject();
            return;
        case Kind::JsonArray:
            if (!json.isNull() && !json.isArray()) FailExpected(path, "an array", json);
            *static_cast<QJsonArray*>(storage) = json.toArray();
            return;
        case Kind::Variant:
            *static_cast<QVariant*>(storage) = json.toVariant();
            return;
        case Kind::Record:
            ReadRecord(storage, type, json, path);
            return;
        case Kind::Pointer:
        case Kind::Optional:
            if (json.isNull()) {
                type.wrapper->reset(storage);
            } else {
                ReadInto(type.wrapper->emplace(storage), *type.element, json, path);
            }
            return;
        case Kind::Sequence: {
            type.wrapper->reset(storage);
            if (json.isNull()) return;
            if (!json.isArray()) FailExpected(path, "an array", json);
            const QJsonArray array = json.toArray();
            type.wrapper->reserve(storage, array.size());
            for (qsizetype i = 0; i < array.size(); ++i) {
                const PathNode step{path, nullptr, i};
                ReadInto(type.wrapper->emplace(storage), *type.element, array.at(i), &step);
            }
            return;
        }
        case Kind::Converted:
            break;
    }
    Fail(path, QStringLiteral("the type %1 has no reading rule").arg(QLatin1StringView(type.type.name())));
}

void JsonSerializer::ReadRecord(void* record, const TypeNode& type, const QJsonValue& json,
                                const PathNode* path) const {
    if (!json.isObject()) FailExpected(path, "an object", json);
    const QJsonObject object = json.toObject();
    for (const PropertyNode& property : type.properties) {
        const QJsonValue value = object.value(QLatin1StringView(property.name));
        if (value.isUndefined()) continue;
        if (!property.converter && value.isNull() && !AcceptsNull(property.type->kind)) continue;
        const PathNode step{path, property.name.constData(), 0};
        QVariant read(property.type->type);
        if (property.converter) {
            ReadConverted(read.data(), *property.type, *property.converter, value, &step);
        } else {
            ReadInto(read.data(), *property.type, value, &step);
        }
        if (!property.property.writeOnGadget(record, read))
            Fail(&step, QStringLiteral("the property refused the value"));
    }
}

void JsonSerializer::ReadConverted(void* storage, const TypeNode& type, const IJsonConverter& converter,
                                   const QJsonValue& json, const PathNode* path) const {
    QVariant value;
    try {
        value = converter.ReadValue(json, type.type, *this);
    } catch (const JsonError& error) {
        throw JsonError(JoinPaths(PathText(path), error.Path()), error.Reason());
    } catch (const std::exception& error) {
        Fail(path, QString::fromUtf8(error.what()));
    }
    if (!value.isValid()) return;
    if (value.metaType() != type.type && !value.convert(type.type)) {
        Fail(path,
             QStringLiteral("the converter gave a value that is not a %1").arg(QLatin1StringView(type.type.name())));
    }
    type.type.destruct(storage);
    type.type.construct(storage, value.constData());
}

// ---- writing

QByteArray JsonSerializer::ToJson(const QVariant& value) const { return Format(WriteValue(value)); }

QString JsonSerializer::Serialize(const QVariant& value) const { return QString::fromUtf8(ToJson(value)); }

QJsonValue JsonSerializer::WriteValue(const QVariant& value) const {
    const TypeNode& node = Resolve(value.metaType());
    return WriteFrom(value.constData(), node, nullptr);
}

QJsonValue JsonSerializer::WriteFrom(const void* storage, const TypeNode& type, const PathNode* path) const {
    if (type.converter) return WriteConverted(QVariant(type.type, storage), *type.converter, path);
    switch (type.kind) {
        case Kind::Bool:
            return *static_cast<const bool*>(storage);
        case Kind::Int:
            return *static_cast<const int*>(storage);
        case Kind::Int64:
            return *static_cast<const qint64*>(storage);
        case Kind::Double: {
            const double value = *static_cast<const double*>(storage);
            return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
        }
        case Kind::String: {
            const auto& text = *static_cast<const QString*>(storage);
            return text.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
        }
        case Kind::DateTime: {
            const auto& moment = *static_cast<const QDateTime*>(storage);
            return moment.isValid() ? QJsonValue(moment.toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null);
        }
        case Kind::JsonValue:
            return *static_cast<const QJsonValue*>(storage);
        case Kind::JsonObject:
            return *static_cast<const QJsonObject*>(storage);
        case Kind::JsonArray:
            return *static_cast<const QJsonArray*>(storage);
        case Kind::Variant:
            return QJsonValue::fromVariant(*static_cast<const QVariant*>(storage));
        case Kind::Record: {
            QJsonObject object;
            for (const PropertyNode& property : type.properties) {
                const PathNode step{path, property.name.constData(), 0};
                const QVariant value = property.property.readOnGadget(storage);
                object.insert(QLatin1StringView(property.name),
                              property.converter ? WriteConverted(value, *property.converter, &step)
                                                 : WriteFrom(value.constData(), *property.type, &step));
            }
            return object;
        }
        case Kind::Pointer:
        case Kind::Optional: {
            const void* element = type.wrapper->get(storage);
            return element ? WriteFrom(element, *type.element, path) : QJsonValue(QJsonValue::Null);
        }
        case Kind::Sequence: {
            QJsonArray array;
            const qsizetype size = type.wrapper->size(storage);
            for (qsizetype i = 0; i < size; ++i) {
                const PathNode step{path, nullptr, i};
                array.append(WriteFrom(type.wrapper->at(storage, i), *type.element, &step));
            }
            return array;
        }
        case Kind::Converted:
            break;
    }
    Fail(path, QStringLiteral("the type %1 has no writing rule").arg(QLatin1StringView(type.type.name())));
}

QJsonValue JsonSerializer::WriteConverted(const QVariant& value, const IJsonConverter& converter,
                                          const PathNode* path) const {
    try {
        return converter.WriteValue(value, *this);
    } catch (const JsonError& error) {
        throw JsonError(JoinPaths(PathText(path), error.Path()), error.Reason());
    } catch (const std::exception& error) {
        Fail(path, QString::fromUtf8(error.what()));
    }
}

}  // namespace toolkit
