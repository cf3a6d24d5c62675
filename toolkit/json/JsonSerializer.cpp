/*
 * Converts between JSON text and values known to Qt's meta-type system, going by a plan made once
 * for each type. Resolve finds or builds the plan, a graph of TypeNodes covering records, their
 * properties, wrappers and lists. ReadInto then walks the plan while a Reader moves once through
 * the UTF-8 text, and WriteFrom walks the same plan to append text to a byte array. Converters can
 * replace the plain rule for a type or a property, and may call ReadValue or WriteValue to get the
 * plain rule back. Plans are shared under a mutex, so converters have to be added before the first
 * read or write.
 */
#include "toolkit/json/JsonSerializer.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMetaProperty>
#include <QStringDecoder>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// One step of the way from the root to the value being read or written. The
// chain lives on the stack; the path text is only built when something fails.
struct JsonSerializer::PathNode {
    // Null for a step directly below the root; the root itself is a null PathNode pointer. Nodes
    // are locals of the calling function, so a pointer to one must not be kept after the nested
    // call returns.
    const PathNode* parent;
    const char* name;  // a property, or null for a list index
    // Counts from zero and matters just where name is null; steps for properties set it to 0.
    qsizetype index;
};

namespace {

using json_detail::WrapperKind;
using json_detail::WrapperOps;

// The plain rule a type is read and written by. Converted marks a type that has no plain rule and
// depends on a type-wide converter; ReadInto and WriteFrom fail on it when they are told to leave
// the converter out.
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

// One property of a record, with what WriteProperty and ReadProperty need to call the generated
// property switch without a search: the class that declares the property and its index within that
// class.
struct PropertyNode {
    QMetaProperty property;
    const QMetaObject* enclosing = nullptr;
    // Leaves out the properties of base classes, because the static_metacall of the enclosing
    // class numbers its own from zero.
    int relativeIndex = 0;
    // Compared byte for byte with the keys of an object, so case counts. Path steps point into
    // this string while a value is read or written.
    std::string name;
    // Points at a node owned by nodes_. It may be a node still being planned, when a record
    // contains itself through a list or pointer.
    const JsonSerializer::TypeNode* type = nullptr;
    const IJsonConverter* converter = nullptr;    // the property's own, else its type's
    std::shared_ptr<const IJsonConverter> owned;  // keeps the property's own alive
};

// The chain runs from the failing value up to the root, so the steps are collected first and then
// walked backwards. The chain Price, 3, Items becomes `Items[3].Price`: a name gets a dot if
// something stands before it, an index gets none.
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

// Puts the path a converter's nested read or write reported behind the path of the value it was
// given. `Items[3]` and `Amount` give `Items[3].Amount`, while `Items[3]` and `[0]` give
// `Items[3][0]` without a dot.
QString JoinPaths(const QString& outer, const QString& inner) {
    if (outer.isEmpty()) return inner;
    if (inner.isEmpty()) return outer;
    return inner.startsWith(u'[') ? outer + inner : outer + u'.' + inner;
}

[[noreturn]] void Fail(const JsonSerializer::PathNode* path, const QString& reason) {
    throw JsonError(PathText(path), reason);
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

// Converters that records refer to by name in their class info. There is one registry for the
// process, shared by all serializers, and `mutex` must be held around any use of `byName`.
struct NamedConverters {
    std::mutex mutex;
    QHash<QString, std::shared_ptr<const IJsonConverter>> byName;
};

// A local static is built on the first call, so a converter can be registered during static
// initialization whatever order the source files are initialized in.
NamedConverters& TheNamedConverters() {
    static NamedConverters converters;
    return converters;
}

// A QJsonDocument holds just an object or an array, so any other value is put into an array of one
// and the brackets are cut off again: 5 is formatted as [5], and the middle of it is 5.
QByteArray Format(const QJsonValue& json) {
    if (json.isObject()) return QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
    if (json.isArray()) return QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
    const QByteArray wrapped = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

}  // namespace

// The plan for one type. Nodes refer to each other by plain pointers, which stay good because
// nodes_ owns each node through a unique_ptr: a node does not move when the map grows.
struct JsonSerializer::TypeNode {
    Kind kind = Kind::Converted;
    QMetaType type;
    // Set with `element` for pointers, optionals and sequences, and null for the other kinds.
    const WrapperOps* wrapper = nullptr;
    const TypeNode* element = nullptr;
    const IJsonConverter* converter = nullptr;  // a type-wide converter
    std::vector<PropertyNode> properties;
    std::vector<size_t> byName;  // indexes into properties, sorted by name
};

// The constructor and destructor are defined here because TypeNode is complete only in this file,
// and destroying the owned nodes needs the full type.
JsonSerializer::JsonSerializer() = default;
JsonSerializer::~JsonSerializer() = default;

// The order of the calls matters: when several converters apply to a type, NodeFor takes the one
// added first.
void JsonSerializer::AddConverter(std::shared_ptr<const IJsonConverter> converter) {
    std::lock_guard lock(mutex_);
    // Plans keep the converter they chose, so one added after planning would count for some types
    // and not for others.
    if (used_) throw std::logic_error("JsonSerializer: converters must be added before the first read or write");
    converters_.push_back(std::move(converter));
}

// The converter is filed under the class name of `record`, and BuildRecord looks it up under the
// class it is planning. For a property inherited from a base class, name the derived record here
// if that is the one being read or written.
void JsonSerializer::AddPropertyConverter(const QMetaObject& record, const QByteArray& property,
                                          std::shared_ptr<const IJsonConverter> converter) {
    std::lock_guard lock(mutex_);
    if (used_) throw std::logic_error("JsonSerializer: converters must be added before the first read or write");
    // Inherited properties are found too. A misspelled name fails here, during setup; otherwise
    // its entry would never be looked up.
    if (record.indexOfProperty(property.constData()) < 0) {
        throw std::invalid_argument("JsonSerializer: " + std::string(record.className()) + " has no property " +
                                    property.toStdString());
    }
    propertyConverters_.insert(QByteArray(record.className()) + '.' + property, std::move(converter));
}

// A second converter under the same name replaces the first for plans made later. Plans that exist
// already hold their own shared pointer and go on using the earlier one.
void JsonSerializer::RegisterNamedConverter(const QString& name, std::shared_ptr<const IJsonConverter> converter) {
    NamedConverters& named = TheNamedConverters();
    std::lock_guard lock(named.mutex);
    named.byName.insert(name, std::move(converter));
}

// Holds the lock for finding and planning only; the reading and writing that follow run without
// it. The reference can be used after the lock is gone because a node stays in nodes_ once its
// plan has succeeded.
const JsonSerializer::TypeNode& JsonSerializer::Resolve(QMetaType type) const {
    std::lock_guard lock(mutex_);
    // Set before planning, so converters are refused from here on even if this plan fails.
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
        // Nodes from earlier plans must stay, since other threads may be using references to them.
        // Just the nodes added by this call are dropped, which also lets a later call plan the
        // type afresh.
        std::erase_if(nodes_, [&](const auto& entry) {
            return std::find(before.begin(), before.end(), entry.first) == before.end();
        });
        throw;
    }
}

// The caller holds mutex_. It calls itself for the elements of wrappers and, through BuildRecord,
// for the types of properties, so one call plans everything reachable from `type`.
JsonSerializer::TypeNode& JsonSerializer::NodeFor(QMetaType type) const {
    if (!type.isValid()) throw JsonError(QString(), QStringLiteral("a value without a type cannot be read or written"));
    const auto found = nodes_.find(type.id());
    if (found != nodes_.end()) return *found->second;

    // The node goes into the map before its parts are planned, which is what ends the recursion
    // for a type that contains itself: a record with a list of its own type leads to the list,
    // then back to the record, and finds this unfinished node.
    TypeNode& node = *nodes_.emplace(type.id(), std::make_unique<TypeNode>()).first->second;
    node.type = type;
    // The first converter that applies wins. Its pointer is borrowed from converters_, which no
    // longer changes once used_ is set.
    for (const auto& converter : converters_) {
        if (converter->AppliesToType(type)) {
            // The plain rules are still worked out where the type has them:
            // the converter may hand the value back to the serializer.
            node.converter = converter.get();
            break;
        }
    }
    // Matches exact type ids. A float or an unsigned int has no case here and is not widened to a
    // double or a 64-bit integer; such a type needs a converter.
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
        // The element has its own node, with its own converter if one applies, so a list of
        // optionals is planned as a sequence node, an optional node and the element's node.
        node.element = &NodeFor(wrapper->element);
        return node;
    }
    // The IsGadget flag stands for a gadget held by value. A pointer to a gadget carries a
    // different flag, so it is not mistaken for a record here.
    if ((type.flags() & QMetaType::IsGadget) && type.metaObject()) {
        node.kind = Kind::Record;
        BuildRecord(node);
        return node;
    }
    // No plain rule fits, so the type is accepted on the strength of its converter alone.
    if (node.converter) {
        node.kind = Kind::Converted;
        return node;
    }
    throw JsonError(QString(), QStringLiteral("the type %1 cannot be read or written as JSON (a record's pointer, "
                                              "optional or list needs TOOLKIT_JSON_RECORD)")
                                   .arg(QLatin1StringView(type.name())));
}

// Lists the properties in meta-object order, base classes first and then in the order declared.
// WriteFrom writes them in this order, and ReadRecord expects them in it first.
void JsonSerializer::BuildRecord(TypeNode& node) const {
    const QMetaObject& meta = *node.type.metaObject();
    for (int i = 0; i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // A property that cannot be both read and written is left out for both directions: it is
        // not written, and its key in a text is skipped like an unknown one.
        if (!property.isReadable() || !property.isWritable()) continue;
        PropertyNode entry;
        entry.property = property;
        entry.name = property.name();
        entry.enclosing = property.enclosingMetaObject();
        entry.relativeIndex = property.relativePropertyIndex();
        try {
            entry.type = &NodeFor(property.metaType());
        } catch (const JsonError& error) {
            // Each record level puts its own name in front, so the message shows the way to the
            // type at fault: an unusable Price in a Line within an Order reads `Order.Lines:
            // Line.Price: ...`.
            throw JsonError(QString(), QStringLiteral("%1.%2: %3")
                                           .arg(QLatin1StringView(meta.className()),
                                                QLatin1StringView(entry.name.c_str()), error.Reason()));
        }
        // The type-wide converter is the starting choice. One set with AddPropertyConverter
        // replaces it, and if there is none, one named in the record's class info does.
        entry.converter = entry.type->converter;

        const auto own = propertyConverters_.constFind(QByteArray(meta.className()) + '.' + entry.name.c_str());
        if (own != propertyConverters_.cend()) {
            entry.owned = *own;
            entry.converter = own->get();
        } else if (const int info = meta.indexOfClassInfo(("JsonConverter:" + entry.name).c_str()); info >= 0) {
            // The class info key is `JsonConverter:` followed by the property name, and its value
            // is the name given to RegisterNamedConverter.
            const QString name = QString::fromUtf8(meta.classInfo(info).value());
            NamedConverters& named = TheNamedConverters();
            std::lock_guard lock(named.mutex);
            const auto converter = named.byName.constFind(name);
            if (converter == named.byName.cend()) {
                // The name must be registered by the time the record is first planned. Because
                // Resolve drops a failed plan, registering the converter afterwards and trying
                // again works.
                throw JsonError(QString(), QStringLiteral("%1.%2: no JSON converter is registered as \"%3\"")
                                               .arg(QLatin1StringView(meta.className()),
                                                    QLatin1StringView(entry.name.c_str()), name));
            }
            // Shares ownership, so the converter lives as long as this plan even if the registry
            // replaces it.
            entry.owned = *converter;
            entry.converter = converter->get();
        }
        node.properties.push_back(std::move(entry));
    }
    // Sorts positions instead of the properties, which keep their declared order. Properties Price
    // and Amount give {1, 0}, as Amount at position 1 sorts first. ReadRecord's binary search
    // needs this same byte order.
    node.byName.resize(node.properties.size());
    for (size_t i = 0; i < node.byName.size(); ++i) node.byName[i] = i;
    std::sort(node.byName.begin(), node.byName.end(),
              [&](size_t a, size_t b) { return node.properties[a].name < node.properties[b].name; });
}

// ---- reading

// A validating one-pass reader over UTF-8 JSON text. It follows the grammar
// strictly (no comments, no trailing commas, no bare words) and bounds the
// nesting, so no text can make it recurse without limit.
class JsonSerializer::Reader {
public:
    enum class Token { Object, Array, String, Number, True, False, Null };
    // Counts objects and arrays together: 1024 open at once are accepted and the next one is
    // refused.
    static constexpr int kMaxDepth = 1024;

    // Keeps pointers into the caller's bytes without copying them, so the text must outlive the
    // reader and anything that still points into it, such as a NumberText.
    Reader(const char* begin, const char* end) : begin_(begin), end_(end), p_(begin) {}

    // The offset counts bytes, not characters. In {"é":x} the bad x is reported at offset 6
    // although five characters stand before it, since é takes two bytes.
    [[noreturn]] void Malformed(const char* at, const char* reason) const {
        throw JsonError(QString(), QStringLiteral("malformed JSON at offset %1: %2")
                                       .arg(qsizetype(at - begin_))
                                       .arg(QLatin1StringView(reason)));
    }

    void SkipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    void ExpectEnd() {
        if (!AtEnd()) Malformed(p_, "garbage at the end of the text");
    }
    bool AtEnd() {
        SkipSpace();
        return p_ == end_;
    }

    // Judges by the first byte alone and leaves p_ on it; the method that then reads the value
    // checks the rest. ReadBool, ReadNull, ScanNumber, ReadString and Begin count on this call:
    // they neither skip space nor, for the opening byte, check where they stand.
    Token Peek() {
        SkipSpace();
        if (p_ == end_) Malformed(p_, "unexpected end of the text");
        switch (*p_) {
            case '{':
                return Token::Object;
            case '[':
                return Token::Array;
            case '"':
                return Token::String;
            case 't':
                return Token::True;
            case 'f':
                return Token::False;
            case 'n':
                return Token::Null;
            default:
                if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return Token::Number;
                Malformed(p_, "unexpected character");
        }
    }

    // What the next value is, for error messages; does not consume it.
    QString Describe() {
        switch (Peek()) {
            case Token::Object:
                return QStringLiteral("an object");
            case Token::Array:
                return QStringLiteral("an array");
            case Token::String:
                return QStringLiteral("a text");  // never echo texts: they may be personal
            case Token::True:
                return QStringLiteral("true");
            case Token::False:
                return QStringLiteral("false");
            case Token::Null:
                return QStringLiteral("null");
            case Token::Number: {
                const char* start = p_;
                const NumberText number = ScanNumber();
                // Describing must not consume the number, so p_ goes back to its first byte.
                p_ = start;
                return Describe(number);
            }
        }
        return QString();
    }

    bool ReadBool() {
        if (*p_ == 't') {
            Literal("true");
            return true;
        }
        Literal("false");
        return false;
    }
    void ReadNull() { Literal("null"); }

    // A number as it stands in the text, not yet converted. Keeping the bytes lets the caller
    // choose between an integer, a double and the exact digits, which a converter may want. It
    // points into the reader's text.
    struct NumberText {
        const char* begin;
        const char* end;
        bool whole;  // no fraction, no exponent
    };

    NumberText ScanNumber() {
        const char* start = p_;
        const auto digits = [&] {
            const char* first = p_;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            if (p_ == first) Malformed(p_, "illegal number");
        };
        bool whole = true;
        if (p_ != end_ && *p_ == '-') ++p_;
        // A leading zero has to stand alone. In 012 this takes the 0, and the check at the end of
        // the scan refuses the 1 that follows.
        if (p_ != end_ && *p_ == '0') {
            ++p_;
        } else {
            digits();
        }
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            digits();
            whole = false;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            digits();
            whole = false;
        }
        // Refuses anything glued to a number that was fine so far, such as 012, 0x10 or 1.2.3,
        // which would otherwise be split into a number and a leftover.
        if (p_ != end_ && (std::isalnum(uchar(*p_)) || *p_ == '.' || *p_ == '-' || *p_ == '+')) {
            Malformed(p_, "illegal number");
        }
        return {start, p_, whole};
    }

    // Cuts the digits at 40 bytes, so that a very long number does not swell the error message.
    static QString Describe(const NumberText& number) {
        const qsizetype length = number.end - number.begin;
        return QStringLiteral("the number ") + QString::fromLatin1(number.begin, qMin<qsizetype>(length, 40)) +
               (length > 40 ? QStringLiteral("...") : QString());
    }

    // A whole number that fits 64 bits, or nothing.
    static std::optional<qint64> Whole(const NumberText& number) {
        if (number.whole) {
            // Parsed directly as an integer, because a double holds whole numbers exactly only up
            // to 2 to the power of 53: 9007199254740993 would come back as 9007199254740992.
            qint64 value = 0;
            const auto [end, error] = std::from_chars(number.begin, number.end, value);
            if (error == std::errc() && end == number.end) return value;
            return std::nullopt;
        }
        // A fraction or exponent is fine as long as the value is whole: 2.0 gives 2 and 1e3 gives
        // 1000, while 1.5 gives nothing.
        const std::optional<double> value = Double(number);
        // The upper bound is excluded because 2 to the power of 63 is one more than the largest
        // qint64, and converting a double outside the range is undefined behaviour. The lower
        // bound is itself a qint64 and is allowed.
        if (value && std::trunc(*value) == *value && *value >= -9223372036854775808.0 &&
            *value < 9223372036854775808.0) {
            return qint64(*value);
        }
        return std::nullopt;
    }

    // The number as a double, or nothing when it is too large for one.
    static std::optional<double> Double(const NumberText& number) {
        double value = 0;
        const auto [end, error] = std::from_chars(number.begin, number.end, value);
        if (error == std::errc() && end == number.end) return value;
        // from_chars reports too large and too small with the same error and leaves the value
        // alone, so the sign of the exponent decides: 1e-400 gives 0, -1e-400 gives -0.0 and 1e400
        // gives nothing.
        if (error == std::errc::result_out_of_range) {
            // Too small to tell from zero is zero; too large is refused.
            const char* exponent = std::find_if(number.begin, number.end, [](char c) { return c == 'e' || c == 'E'; });
            if (exponent != number.end && exponent + 1 != number.end && exponent[1] == '-') {
                return *number.begin == '-' ? -0.0 : 0.0;
            }
        }
        return std::nullopt;
    }

    // p_ must stand on the opening quote. Plain texts are taken in one piece after a single scan;
    // the first backslash hands the whole text over to ReadEscaped, which starts again from
    // `start`.
    QString ReadString() {
        const char* quote = p_++;
        const char* start = p_;
        bool ascii = true;
        for (;;) {
            if (p_ == end_) Malformed(quote, "unterminated text");
            const uchar c = uchar(*p_);
            if (c == '"') break;
            if (c == '\\') return ReadEscaped(start);
            if (c < 0x20) Malformed(p_, "control character in a text");
            if (c >= 0x80) ascii = false;
            ++p_;
        }
        const char* stop = p_++;
        // Bytes below 0x80 mean the same in Latin-1 and UTF-8, so a pure ASCII text needs no
        // decoding or checking.
        if (ascii) return QString::fromLatin1(start, stop - start);
        return DecodeUtf8(start, stop);
    }

    // A date and time text (ISO 8601 with milliseconds); invalid when the text
    // is not one. A reply repeats dates (the same holidays for every store),
    // and each local time costs the C library a look at the time-zone file,
    // so the dates of a read are kept, by their text, for the rest of it.
    QDateTime ReadDateTime() {
        const QString text = ReadString();
        const auto known = dates_.constFind(text);
        if (known != dates_.cend()) return *known;
        const QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
        // Once kKeptDates different texts are held, further ones are parsed each time they occur.
        // A text that is no date is kept as well, with its invalid result.
        if (dates_.size() < kKeptDates) dates_.insert(text, value);
        return value;
    }

    // A key as bytes; keys with escapes are decoded into `scratch`.
    std::string_view ReadKey(std::string& scratch) {
        // The returned view points into the text, or into `scratch` if the key had escapes, so it
        // has to be used before the next ReadKey with the same scratch.
        SkipSpace();
        if (p_ == end_ || *p_ != '"') Malformed(p_, "expected a key");
        const char* quote = p_++;
        const char* start = p_;
        bool ascii = true;
        for (;;) {
            if (p_ == end_) Malformed(quote, "unterminated text");
            const uchar c = uchar(*p_);
            if (c == '"') break;
            if (c == '\\') {
                scratch = ReadEscaped(start).toStdString();
                return scratch;
            }
            if (c < 0x20) Malformed(p_, "control character in a text");
            if (c >= 0x80) ascii = false;
            ++p_;
        }
        const char* stop = p_++;
        if (!ascii) DecodeUtf8(start, stop);  // validates
        return std::string_view(start, size_t(stop - start));
    }

    void Expect(char c, const char* reason) {
        SkipSpace();
        if (p_ == end_ || *p_ != c) Malformed(p_, reason);
        ++p_;
    }

    // Object and array walking. Begin...() consumes the opening bracket and
    // answers whether there is a first member; Next...() consumes a comma
    // (true) or the closing bracket (false).
    bool BeginObject() { return Begin('}'); }
    bool NextInObject() { return Next('}', "expected , or } in an object"); }
    bool BeginArray() { return Begin(']'); }
    bool NextInArray() { return Next(']', "expected , or ] in an array"); }

    // Checks what it skips against the same grammar, so a broken value under an unknown key still
    // fails the whole read. Its recursion is bounded by the depth counted in Begin.
    void SkipValue() {
        switch (Peek()) {
            case Token::Object: {
                std::string scratch;
                for (bool more = BeginObject(); more; more = NextInObject()) {
                    ReadKey(scratch);
                    Expect(':', "expected : after a key");
                    SkipValue();
                }
                return;
            }
            case Token::Array:
                for (bool more = BeginArray(); more; more = NextInArray()) SkipValue();
                return;
            case Token::String:
                ReadString();
                return;
            case Token::Number:
                ScanNumber();
                return;
            case Token::True:
            case Token::False:
                ReadBool();
                return;
            case Token::Null:
                ReadNull();
                return;
        }
    }

    // The next value as a QJsonValue, for converters and for properties that
    // keep what was received.
    QJsonValue ReadJsonValue() {
        switch (Peek()) {
            case Token::Object:
            case Token::Array: {
                const char* start = p_;
                // Skipping finds where the value ends and applies this reader's grammar and depth
                // limit; QJsonDocument then parses just that slice, which is passed without
                // copying.
                SkipValue();
                QJsonParseError error{};
                const QJsonDocument document =
                    QJsonDocument::fromJson(QByteArray::fromRawData(start, p_ - start), &error);
                // Qt's offset counts from the start of the slice, so it is added to `start` to
                // give an offset in the whole text.
                if (error.error != QJsonParseError::NoError) Malformed(start + error.offset, "unreadable value");
                return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
            }
            case Token::String:
                return ReadString();
            case Token::Number:
                return NumberJson(ScanNumber());
            case Token::True:
            case Token::False:
                return ReadBool();
            case Token::Null:
                ReadNull();
                return QJsonValue::Null;
        }
        return {};
    }

    // A scanned number as a QJsonValue: an exact integer when it is whole and
    // fits 64 bits, else a double.
    QJsonValue NumberJson(const NumberText& number) const {
        if (number.whole) {
            if (const auto whole = Whole(number)) return *whole;
        }
        // Fractions, numbers with an exponent and whole numbers beyond 64 bits come here:
        // 9223372036854775808 is passed on as a double. 1e400 has no double and fails.
        if (const auto value = Double(number)) return *value;
        Malformed(number.begin, "number out of range");
    }

private:
    void Literal(const char* word) {
        const size_t length = std::strlen(word);
        // The length is compared first so that memcmp does not read past the end. What follows the
        // word is not looked at here: in `truex` the x is refused by whatever reads the next
        // comma, bracket or end.
        if (size_t(end_ - p_) < length || std::memcmp(p_, word, length) != 0) Malformed(p_, "unexpected word");
        p_ += length;
    }

    // p_ stands on the opening bracket. After a true answer the caller must call the matching Next
    // until it returns false, because that is where depth_ goes down again; an empty object or
    // array is closed right here.
    bool Begin(char close) {
        if (++depth_ > kMaxDepth) Malformed(p_, "too deeply nested");
        ++p_;
        SkipSpace();
        if (p_ != end_ && *p_ == close) {
            ++p_;
            --depth_;
            return false;
        }
        return true;
    }

    bool Next(char close, const char* reason) {
        SkipSpace();
        // The comma promises another member, so a closing bracket after it is not accepted: for
        // [1,] this answers true, and reading the next value then fails on the bracket.
        if (p_ != end_ && *p_ == ',') {
            ++p_;
            return true;
        }
        if (p_ != end_ && *p_ == close) {
            ++p_;
            --depth_;
            return false;
        }
        Malformed(p_, reason);
    }

    QString DecodeUtf8(const char* start, const char* stop) const {
        // Stateless makes a sequence cut off at the end of the bytes an error, where a decoder
        // with state would hold it back for a next call.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(start, stop - start));
        if (decoder.hasError()) Malformed(start, "invalid UTF-8 in a text");
        return text;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads the four digits behind a backslash and u, and moves p_ after all four are checked.
    // 00e9 gives 14 * 16 + 9 = 233, the letter é.
    char16_t ReadHex4() {
        if (end_ - p_ < 4) Malformed(p_, "incomplete \\u escape");
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = Hex(p_[i]);
            if (digit < 0) Malformed(p_, "invalid \\u escape");
            value = value * 16 + digit;
        }
        p_ += 4;
        return char16_t(value);
    }

    // The rest of a text that holds escapes; `start` is its first byte and
    // p_ stands on the first backslash.
    QString ReadEscaped(const char* start) {
        QString text = DecodeUtf8(start, p_);
        const char* run = nullptr;  // start of the plain bytes not yet added
        for (;;) {
            // `start` is the byte after the opening quote, so the error points at the quote, as it
            // does in ReadString.
            if (p_ == end_) Malformed(start - 1, "unterminated text");
            const uchar c = uchar(*p_);
            if (c == '"' || c == '\\') {
                // Plain bytes are decoded a whole run at a time. Runs end at a quote or a
                // backslash, which are ASCII bytes and cannot occur inside a multi-byte UTF-8
                // sequence, so no character is cut in two.
                if (run) {
                    text += DecodeUtf8(run, p_);
                    run = nullptr;
                }
                if (c == '"') {
                    ++p_;
                    return text;
                }
                ++p_;
                if (p_ == end_) Malformed(p_, "unterminated text");
                const char escape = *p_++;
                switch (escape) {
                    case '"':
                        text += u'"';
                        break;
                    case '\\':
                        text += u'\\';
                        break;
                    case '/':
                        text += u'/';
                        break;
                    case 'b':
                        text += u'\b';
                        break;
                    case 'f':
                        text += u'\f';
                        break;
                    case 'n':
                        text += u'\n';
                        break;
                    case 'r':
                        text += u'\r';
                        break;
                    case 't':
                        text += u'\t';
                        break;
                    case 'u': {
                        const char16_t unit = ReadHex4();
                        if (QChar::isHighSurrogate(unit)) {
                            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Malformed(p_, "unpaired surrogate");
                            p_ += 2;
                            const char16_t low = ReadHex4();
                            if (!QChar::isLowSurrogate(low)) Malformed(p_, "unpaired surrogate");
                            text += QChar(unit);
                            text += QChar(low);
                        } else if (QChar::isLowSurrogate(unit)) {
                            Malformed(p_, "unpaired surrogate");
                        } else {
                            text += QChar(unit);
                        }
                        break;
                    }
                    default:
                        Malformed(p_ - 1, "invalid escape");
                }
                continue;
            }
            if (c < 0x20) Malformed(p_, "control character in a text");
            if (!run) run = p_;
            ++p_;
        }
    }

    const char* begin_;
    const char* end_;
    // The next byte to read. Methods look at it after comparing it with end_, or rely on a Peek
    // just before.
    const char* p_;
    int depth_ = 0;
    static constexpr qsizetype kKeptDates = 64;
    QHash<QString, QDateTime> dates_;
};

namespace {

// A default-constructed value of a run-time type, on the stack when it fits.
class TempValue {
public:
    explicit TempValue(QMetaType type) : type_(type) {
        // Larger or more strictly aligned types are created on the heap. The value is constructed
        // in either case, so it can be assigned to or destructed at once.
        data_ = type.sizeOf() <= qsizetype(sizeof(local_)) && size_t(type.alignOf()) <= alignof(std::max_align_t)
                    ? type.construct(local_)
                    : type.create();
    }
    ~TempValue() {
        // The address tells where the value lives. destruct ends it in place, while destroy also
        // frees its memory, which must not happen to the local buffer.
        if (data_ == static_cast<void*>(local_)) {
            type_.destruct(data_);
        } else {
            type_.destroy(data_);
        }
    }
    // A copied data_ could point into another object's buffer, and the value would be destroyed
    // twice.
    TempValue(const TempValue&) = delete;
    TempValue& operator=(const TempValue&) = delete;
    void* Data() const { return data_; }

private:
    QMetaType type_;
    void* data_;
    alignas(std::max_align_t) unsigned char local_[128];
};

void WriteProperty(void* record, const PropertyNode& property, void* value) {
    // Straight through the record's generated property switch (what
    // QMetaProperty::writeOnGadget does after wrapping the value in a
    // QVariant), which keeps reading a large reply cheap.
    if (const auto call = property.enclosing->d.static_metacall) {
        int status = -1;
        int flags = 0;
        // The argument layout of moc's generated code: the new value first, status and flags in
        // the third and fourth place. The switch casts `value` without a check, so it must point
        // at exactly the property's type.
        void* argv[] = {value, nullptr, &status, &flags};
        // The QObject pointer is just the parameter type of the generated function; for a gadget
        // the switch casts it back to the record's own class.
        call(reinterpret_cast<QObject*>(record), QMetaObject::WriteProperty, property.relativeIndex, argv);
        return;
    }
    property.property.writeOnGadget(record, QVariant(property.property.metaType(), value));
}

void ReadProperty(const void* record, const PropertyNode& property, void* value) {
    // The read twin of WriteProperty: the record's generated switch copies
    // the member into `value`.
    if (const auto call = property.enclosing->d.static_metacall) {
        void* argv[] = {value, nullptr};
        call(reinterpret_cast<QObject*>(const_cast<void*>(record)), QMetaObject::ReadProperty, property.relativeIndex,
             argv);
        return;
    }
    // `value` already holds a constructed object here, so it is destructed before the copy is
    // constructed in its place; otherwise whatever it owns would leak.
    const QVariant read = property.property.readOnGadget(record);
    property.property.metaType().destruct(value);
    property.property.metaType().construct(value, read.constData());
}

// A MEMBER property is only written when the new value differs, and QString
// counts the empty text equal to the null one: an empty text read into a null
// member (or null into an empty one) would be dropped. Such a member is first
// given a text that differs from both.
void WriteText(void* record, const PropertyNode& property, QString* text) {
    // Reading the current text is needed just for an empty or null one; other texts are written
    // straight away.
    if (text->isEmpty()) {
        QString current;
        ReadProperty(record, property, &current);
        if (current.isEmpty() && current.isNull() != text->isNull()) {
            QString other(1, u' ');
            // A property with a WRITE function gets this interim text too, right before the real
            // one.
            WriteProperty(record, property, &other);
        }
    }
    WriteProperty(record, property, text);
}

}  // namespace

QVariant JsonSerializer::FromJson(const QByteArray& json, QMetaType type) const { return Read(json, type, true); }

// `rootConverter` is false when a converter hands its value back through ReadValue; using the
// converter again at the root would make the two call each other without end. The flag concerns
// the root alone and is not passed down.
QVariant JsonSerializer::Read(const QByteArray& json, QMetaType type, bool rootConverter) const {
    const TypeNode& node = Resolve(type);
    Reader reader(json.constData(), json.constData() + json.size());
    if (reader.AtEnd()) throw JsonError(QString(), QStringLiteral("malformed JSON: the text is empty"));
    // Starts from a default-constructed value which is filled in place, so whatever the text
    // leaves out keeps what the type's constructor gave it. If reading throws, the half-filled
    // value is dropped with this variable.
    QVariant result(type);
    ReadInto(result.data(), node, reader, nullptr, rootConverter);
    reader.ExpectEnd();
    return result;
}

// Meant for converters that want the plain rule. The value becomes text again because the reader
// works on text only. Errors carry paths from this inner root, and ReadConverted puts the outer
// path in front.
QVariant JsonSerializer::ReadValue(const QJsonValue& json, QMetaType type) const {
    return Read(Format(json), type, false);
}

QVariant JsonSerializer::Deserialize(const QString& text, QMetaType type) const {
    return FromJson(text.toUtf8(), type);
}

namespace {

[[noreturn]] void FailExpected(const JsonSerializer::PathNode* path, const char* expected, const QString& found) {
    Fail(path, QStringLiteral("expected %1, found %2").arg(QLatin1StringView(expected), found));
}

}  // namespace

// `storage` must hold a constructed value of the node's type. One value is consumed from the
// reader and assigned over it; a throw may leave it partly filled.
void JsonSerializer::ReadInto(void* storage, const TypeNode& type, Reader& reader, const PathNode* path,
                              bool useConverter) const {
    if (type.converter && useConverter) {
        // The answer is ignored on purpose: when the converter gives nothing, `storage` simply
        // keeps its value.
        ReadConverted(storage, type, *type.converter, reader, path);
        return;
    }
    using Token = Reader::Token;
    const Token token = reader.Peek();
    // The null is consumed and `storage` left as it was. Record properties of these kinds do not
    // get this far, because ReadRecord deals with their nulls itself.
    if (token == Token::Null && !AcceptsNull(type.kind)) {
        reader.ReadNull();
        return;
    }
    switch (type.kind) {
        case Kind::Bool:
            if (token != Token::True && token != Token::False) FailExpected(path, "true or false", reader.Describe());
            *static_cast<bool*>(storage) = reader.ReadBool();
            return;
        case Kind::Int:
        case Kind::Int64: {
            const bool is32 = type.kind == Kind::Int;
            const char* expected = is32 ? "a 32-bit integer" : "a 64-bit integer";
            if (token != Token::Number) FailExpected(path, expected, reader.Describe());
            const Reader::NumberText number = reader.ScanNumber();
            // The number's text is only made for a failure: most numbers fit.
            const auto outOfRange = [&] {
                Fail(path, QStringLiteral("%1 is out of range for %2")
                               .arg(Reader::Describe(number), QLatin1StringView(expected)));
            };
            const std::optional<qint64> whole = Reader::Whole(number);
            // Sorts out which message fits. 1.5 is not whole, so an integer was expected; 1e30 is
            // whole but too large, and 1e400 has no double at all, so both are out of range.
            if (!whole) {
                const std::optional<double> value = Reader::Double(number);
                if (value && std::trunc(*value) != *value) FailExpected(path, expected, Reader::Describe(number));
                outOfRange();
            }
            if (is32) {
                // A number can fit 64 bits and still be too large here: 3000000000 is above
                // 2147483647 and is refused, not wrapped around.
                if (*whole < std::numeric_limits<int>::min() || *whole > std::numeric_limits<int>::max()) outOfRange();
                *static_cast<int*>(storage) = int(*whole);
            } else {
                *static_cast<qint64*>(storage) = *whole;
            }
            return;
        }
        case Kind::Double: {
            if (token != Token::Number) FailExpected(path, "a number", reader.Describe());
            const Reader::NumberText number = reader.ScanNumber();
            const std::optional<double> value = Reader::Double(number);
            if (!value) Fail(path, QStringLiteral("%1 is out of range for a double").arg(Reader::Describe(number)));
            *static_cast<double*>(storage) = *value;
            return;
        }
        case Kind::String:
            if (token == Token::Null) {
                reader.ReadNull();
                *static_cast<QString*>(storage) = QString();
                return;
            }
            if (token != Token::String) FailExpected(path, "a text", reader.Describe());
            *static_cast<QString*>(storage) = reader.ReadString();
            return;
        case Kind::DateTime: {
            auto& target = *static_cast<QDateTime*>(storage);
            if (token == Token::Null) {
                reader.ReadNull();
                // Null and the invalid date stand for each other; WriteFrom writes an invalid date
                // as null.
                target = QDateTime();
                return;
            }
            if (token != Token::String) FailExpected(path, "a date and time text", reader.Describe());
            target = reader.ReadDateTime();
            if (!target.isValid()) Fail(path, QStringLiteral("expected an ISO 8601 date and time, found a text"));
            return;
        }
        case Kind::JsonValue:
            *static_cast<QJsonValue*>(storage) = reader.ReadJsonValue();
            return;
        case Kind::JsonObject:
            // Null passes and ends up as an empty object, since toObject gives one for any value
            // that is not an object. Arrays below work the same way.
            if (token != Token::Null && token != Token::Object) FailExpected(path, "an object", reader.Describe());
            *static_cast<QJsonObject*>(storage) = reader.ReadJsonValue().toObject();
            return;
        case Kind::JsonArray:
            if (token != Token::Null && token != Token::Array) FailExpected(path, "an array", reader.Describe());
            *static_cast<QJsonArray*>(storage) = reader.ReadJsonValue().toArray();
            return;
        case Kind::Variant:
            *static_cast<QVariant*>(storage) = reader.ReadJsonValue().toVariant();
            return;
        case Kind::Record:
            if (token != Token::Object) FailExpected(path, "an object", reader.Describe());
            ReadRecord(storage, type, reader, path);
            return;
        case Kind::Pointer:
        case Kind::Optional:
            if (token == Token::Null) {
                reader.ReadNull();
                type.wrapper->reset(storage);
            } else {
                // The wrapper adds no step to the path, so a value inside an optional is reported
                // under the name of the property itself.
                ReadInto(type.wrapper->emplace(storage), *type.element, reader, path);
            }
            return;
        case Kind::Sequence: {
            // Emptied before the null check, so that null leaves an empty list and array elements
            // are added to nothing older.
            type.wrapper->reset(storage);
            if (token == Token::Null) {
                reader.ReadNull();
                return;
            }
            if (token != Token::Array) FailExpected(path, "an array", reader.Describe());
            qsizetype index = 0;
            for (bool more = reader.BeginArray(); more; more = reader.NextInArray(), ++index) {
                const PathNode step{path, nullptr, index};
                ReadInto(type.wrapper->emplace(storage), *type.element, reader, &step);
            }
            return;
        }
        // A converter gets here when it asks for the plain rule of a type that has none. The
        // failure below ends what could otherwise go round for ever.
        case Kind::Converted:
            break;
    }
    Fail(path, QStringLiteral("the type %1 has no reading rule").arg(QLatin1StringView(type.type.name())));
}

void JsonSerializer::ReadRecord(void* record, const TypeNode& type, Reader& reader, const PathNode* path) const {
    // A value of a plain type goes through a local of that type, without a
    // run-time-typed temporary: most of a reply's values. False for the others.
    const auto ReadPlain = [&](void* target, const PropertyNode& property, Reader& from, const PathNode& step) {
        // T has to be the exact C++ type behind the kind, because the address of `value` goes to
        // the generated switch unchecked.
        const auto readAndWrite = [&]<typename T>(T value) {
            ReadInto(&value, *property.type, from, &step);
            if constexpr (std::is_same_v<T, QString>) {
                WriteText(target, property, &value);
            } else {
                WriteProperty(target, property, &value);
            }
        };
        switch (property.type->kind) {
            case Kind::String:
                readAndWrite(QString());
                return true;
            case Kind::Int:
                readAndWrite(int{});
                return true;
            case Kind::Int64:
                readAndWrite(qint64{});
                return true;
            case Kind::Double:
                readAndWrite(double{});
                return true;
            case Kind::Bool:
                readAndWrite(bool{});
                return true;
            default:
                return false;
        }
    };
    std::string scratch;
    size_t expected = 0;  // replies usually list the keys in declared order
    // A property whose key does not occur is not touched. A key that occurs twice is read twice,
    // and the later value is written over the earlier one, unless it is a null that keeps the
    // record's value.
    for (bool more = reader.BeginObject(); more; more = reader.NextInObject()) {
        const std::string_view key = reader.ReadKey(scratch);
        reader.Expect(':', "expected : after a key");
        const PropertyNode* property = nullptr;
        // Tries the property after the last one found. Keys in declared order cost one comparison
        // each; another key costs a binary search in byName.
        if (expected < type.properties.size() && type.properties[expected].name == key) {
            property = &type.properties[expected];
        } else {
            const auto found = std::lower_bound(
                type.byName.begin(), type.byName.end(), key,
                [&](size_t index, std::string_view name) { return type.properties[index].name < name; });
            if (found != type.byName.end() && type.properties[*found].name == key) {
                property = &type.properties[*found];
            }
        }
        if (!property) {
            // Unknown keys are passed over, so a text may hold more than the record does.
            reader.SkipValue();
            continue;
        }
        // The guess picks up behind the property just found: after a search ends at position 3,
        // position 4 is tried next, so one missing or extra key does not spoil the rest.
        expected = size_t(property - type.properties.data()) + 1;
        // Has to come before the value is read into a fresh local. A null for a number would leave
        // that local at 0 and write it over the record's own default: a quantity set to 1 by the
        // constructor would become 0. With a converter, the null is the converter's to judge.
        if (!property->converter && reader.Peek() == Reader::Token::Null && !AcceptsNull(property->type->kind)) {
            reader.ReadNull();
            continue;
        }
        const PathNode step{path, property->name.c_str(), 0};
        if (!property->converter && ReadPlain(record, *property, reader, step)) continue;
        // Starts from the type's default, not from what the record's member holds. A nested record
        // is therefore replaced as a whole, and keys missing in it do not bring back values the
        // outer record had set.
        TempValue value(property->type->type);
        if (property->converter) {
            // A converter that gives nothing keeps the record's value.
            if (!ReadConverted(value.Data(), *property->type, *property->converter, reader, &step)) continue;
        } else {
            ReadInto(value.Data(), *property->type, reader, &step);
        }
        // Plain texts were dealt with by ReadPlain, so this is a text from a converter; it needs
        // the same care with null and empty.
        if (property->type->kind == Kind::String) {
            WriteText(record, *property, static_cast<QString*>(value.Data()));
        } else {
            WriteProperty(record, *property, value.Data());
        }
    }
}

// Returns false, with `storage` untouched, when the converter answers with an invalid QVariant. A
// number is offered first as its exact digits, so that a converter can keep more of them than a
// double would.
bool JsonSerializer::ReadConverted(void* storage, const TypeNode& type, const IJsonConverter& converter, Reader& reader,
                                   const PathNode* path) const {
    std::optional<Reader::NumberText> number;
    QJsonValue json;
    if (reader.Peek() == Reader::Token::Number) {
        number = reader.ScanNumber();
    } else {
        json = reader.ReadJsonValue();
    }
    QVariant value;
    try {
        std::optional<QVariant> exact;
        if (number) {
            exact = converter.ReadNumberText(QByteArrayView(number->begin, number->end), type.type, *this);
            // The number is turned into a QJsonValue just when the converter declines the digits,
            // so one too large for a double, such as 1e400, can still be read by a converter that
            // takes the text.
            if (!exact) json = reader.NumberJson(*number);
        }
        value = exact ? std::move(*exact) : converter.ReadValue(json, type.type, *this);
    } catch (const JsonError& error) {
        // JsonError must be caught before std::exception, its base, or its path would be lost.
        // That path starts at the value the converter was given, so the way to this value goes in
        // front.
        throw JsonError(JoinPaths(PathText(path), error.Path()), error.Reason());
    } catch (const std::exception& error) {
        Fail(path, QString::fromUtf8(error.what()));
    }
    if (!value.isValid()) return false;
    // A converter may give a different type as long as QVariant can convert it; a failed
    // conversion is an error, not a default value.
    if (value.metaType() != type.type && !value.convert(type.type)) {
        Fail(path,
             QStringLiteral("the converter gave a value that is not a %1").arg(QLatin1StringView(type.type.name())));
    }
    // `storage` already holds a value, so that one is ended before the copy is built in the same
    // place.
    type.type.destruct(storage);
    type.type.construct(storage, value.constData());
    return true;
}

// ---- writing

namespace {

void AppendText(QByteArray& out, QStringView text) {
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out += '"';
    const char* run = utf8.constData();
    const char* end = run + utf8.size();
    // Copies the stretches between escapes in one piece; `run` marks the first byte not yet
    // copied. Bytes from 0x80 up pass through, so non-ASCII letters are written as UTF-8 and not
    // as escapes.
    for (const char* p = run; p != end; ++p) {
        const uchar c = uchar(*p);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(run, p - run);
        run = p + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
        }
    }
    out.append(run, end - run);
    out += '"';
}

// Gives the fewest digits that read back as the same double, so 0.1 stays 0.1. The longest such
// text has 24 characters and fits the buffer, which is why the result is not checked.
void AppendDouble(QByteArray& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";  // JSON has no such number
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);  // shortest exact form
    out.append(buffer, result.ptr - buffer);
}

void AppendInteger(QByteArray& out, qint64 value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr - buffer);
}

void AppendJsonValue(QByteArray& out, const QJsonValue& json) {
    switch (json.type()) {
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            out += "null";
            return;
        case QJsonValue::Bool:
            out += json.toBool() ? "true" : "false";
            return;
        case QJsonValue::Double: {
            // toInteger answers 0 both for a real zero and for a number that is no 64-bit integer,
            // and the second test tells them apart: 0.5 gives 0 but is not equal to 0.0, so it is
            // written as a double. Large integers stay exact because they skip the double.
            const qint64 whole = json.toInteger(0);
            if (whole != 0 || json.toDouble() == 0.0) {
                AppendInteger(out, whole);
            } else {
                AppendDouble(out, json.toDouble());
            }
            return;
        }
        case QJsonValue::String:
            AppendText(out, json.toString());
            return;
        case QJsonValue::Array:
            out += QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact);
            return;
        case QJsonValue::Object:
            out += QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
            return;
    }
}

}  // namespace

QByteArray JsonSerializer::ToJson(const QVariant& value) const { return Write(value, true); }

// An invalid QVariant has no type, so Resolve throws for it before anything is written. As in
// Read, `rootConverter` switches off the converter of the root value alone.
QByteArray JsonSerializer::Write(const QVariant& value, bool rootConverter) const {
    const TypeNode& node = Resolve(value.metaType());
    QByteArray out;
    out.reserve(256);
    WriteFrom(out, value.constData(), node, nullptr, rootConverter);
    return out;
}

QString JsonSerializer::Serialize(const QVariant& value) const { return QString::fromUtf8(ToJson(value)); }

// The counterpart of ReadValue for converters: writes by the plain rule and reads the text back as
// a QJsonValue. It is text this class has just written, so the end is not checked.
QJsonValue JsonSerializer::WriteValue(const QVariant& value) const {
    const QByteArray text = Write(value, false);
    Reader reader(text.constData(), text.constData() + text.size());
    return reader.ReadJsonValue();
}

// Appends exactly one value to `out`. After a throw `out` may end in the middle of a value, so the
// caller has to drop it, as Write does.
void JsonSerializer::WriteFrom(QByteArray& out, const void* storage, const TypeNode& type, const PathNode* path,
                               bool useConverter) const {
    if (type.converter && useConverter) {
        WriteConverted(out, QVariant(type.type, storage), *type.converter, path);
        return;
    }
    switch (type.kind) {
        case Kind::Bool:
            out += *static_cast<const bool*>(storage) ? "true" : "false";
            return;
        case Kind::Int:
            AppendInteger(out, *static_cast<const int*>(storage));
            return;
        case Kind::Int64:
            AppendInteger(out, *static_cast<const qint64*>(storage));
            return;
        case Kind::Double:
            AppendDouble(out, *static_cast<const double*>(storage));
            return;
        case Kind::String: {
            const auto& text = *static_cast<const QString*>(storage);
            if (text.isNull()) {
                out += "null";
            } else {
                AppendText(out, text);
            }
            return;
        }
        case Kind::DateTime: {
            const auto& moment = *static_cast<const QDateTime*>(storage);
            // Written in the same ISO form, with milliseconds, that ReadDateTime reads.
            if (moment.isValid()) {
                AppendText(out, moment.toString(Qt::ISODateWithMs));
            } else {
                out += "null";
            }
            return;
        }
        case Kind::JsonValue:
            AppendJsonValue(out, *static_cast<const QJsonValue*>(storage));
            return;
        case Kind::JsonObject:
            AppendJsonValue(out, *static_cast<const QJsonObject*>(storage));
            return;
        case Kind::JsonArray:
            AppendJsonValue(out, *static_cast<const QJsonArray*>(storage));
            return;
        case Kind::Variant:
            AppendJsonValue(out, QJsonValue::fromVariant(*static_cast<const QVariant*>(storage)));
            return;
        case Kind::Record: {
            out += '{';
            bool first = true;
            // Every property in the plan is written, nulls included, in the order ReadRecord tries
            // first, so texts written here are read back without key searches.
            for (const PropertyNode& property : type.properties) {
                const PathNode step{path, property.name.c_str(), 0};
                if (!first) out += ',';
                first = false;
                out += '"';
                // Appended without escaping, since a property name is a C++ identifier and holds
                // no quote, backslash or control character.
                out += property.name;
                out += "\":";
                TempValue value(property.type->type);
                ReadProperty(storage, property, value.Data());
                // BuildRecord has already settled whether this is the property's own converter or
                // the type's, so there is nothing left to choose here.
                if (property.converter) {
                    WriteConverted(out, QVariant(property.type->type, value.Data()), *property.converter, &step);
                } else {
                    WriteFrom(out, value.Data(), *property.type, &step);
                }
            }
            out += '}';
            return;
        }
        case Kind::Pointer:
        case Kind::Optional: {
            // A null address means that the pointer or optional is empty.
            const void* element = type.wrapper->get(storage);
            if (element) {
                WriteFrom(out, element, *type.element, path);
            } else {
                out += "null";
            }
            return;
        }
        case Kind::Sequence: {
            out += '[';
            const qsizetype size = type.wrapper->size(storage);
            for (qsizetype i = 0; i < size; ++i) {
                const PathNode step{path, nullptr, i};
                if (i) out += ',';
                WriteFrom(out, type.wrapper->at(storage, i), *type.element, &step);
            }
            out += ']';
            return;
        }
        case Kind::Converted:
            break;
    }
    Fail(path, QStringLiteral("the type %1 has no writing rule").arg(QLatin1StringView(type.type.name())));
}

// Asks for a number text first, so that a converter can write exact digits, such as 10.50 with its
// last zero, which a double would not keep. WriteValue is called when it gives none.
void JsonSerializer::WriteConverted(QByteArray& out, const QVariant& value, const IJsonConverter& converter,
                                    const PathNode* path) const {
    std::optional<QByteArray> token;
    QJsonValue json;
    try {
        token = converter.WriteNumberText(value, *this);
        if (!token) json = converter.WriteValue(value, *this);
    } catch (const JsonError& error) {
        throw JsonError(JoinPaths(PathText(path), error.Path()), error.Reason());
    } catch (const std::exception& error) {
        Fail(path, QString::fromUtf8(error.what()));
    }
    if (!token) {
        AppendJsonValue(out, json);
        return;
    }
    // The text goes into the output as it is, so anything but one complete number, such as an
    // empty text or `1,2`, would break the JSON around it.
    if (!IsNumberText(*token)) Fail(path, QStringLiteral("the converter gave a number text that is not a JSON number"));
    out += *token;
}

// Follows the same grammar as Reader::ScanNumber and must stay in step with it, or a number
// written here could not be read back. -0.5 and 1e5 pass; .5, +1 and 1. do not.
bool JsonSerializer::IsNumberText(QByteArrayView text) {
    const char* p = text.begin();
    const char* end = text.end();
    const auto digits = [&] {
        const char* first = p;
        while (p != end && *p >= '0' && *p <= '9') ++p;
        return p != first;
    };
    if (p != end && *p == '-') ++p;
    // As in ScanNumber, a leading zero ends the whole part: 007 stops after the first 0 and fails
    // at the end.
    if (p != end && *p == '0') {
        ++p;
    } else if (!digits()) {
        return false;
    }
    if (p != end && *p == '.') {
        ++p;
        if (!digits()) return false;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        if (!digits()) return false;
    }
    // The whole text must be used up, so spaces or a second number behind the first are refused.
    return p == end;
}

}  // namespace toolkit
