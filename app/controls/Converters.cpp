/*
 * Turns bound values into what the views show. The text converters pass their input through
 * TextInput, which separates text, none and wrong types before any of them looks at the content.
 * The store converter checks for numbers itself, asks the opening-hours service and words the
 * answer in the current UI culture.
 */
#include "app/controls/Converters.h"

#include <stdexcept>
#include <string>

#include "app/shell/OpeningHoursService.h"
#include "app/shell/StringResources.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/text/Culture.h"
#include "toolkit/text/Format.h"

namespace brevinkart::controls {

namespace {

// QML's undefined arrives as an invalid variant and its null as a nullptr_t one, so both forms are
// tested.
bool IsNull(const QVariant& value) {
    return !value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>() || value.isNull();
}

[[noreturn]] void ThrowWrongType(const char* converter, const char* expected, const QVariant& value) {
    throw std::invalid_argument(std::string(converter) + ": expected " + expected + ", got " + value.typeName());
}

}  // namespace

std::optional<QString> TextInput(const QVariant& value, const char* converter) {
    if (value.metaType() == QMetaType::fromType<QString>()) {
        // A null QString is none; the empty text is a text.
        const QString text = value.toString();
        // In Qt 6 a variant that holds a null QString does not count as null itself, so the text
        // has to be asked.
        if (text.isNull()) return std::nullopt;
        return text;
    }
    if (IsNull(value)) return std::nullopt;
    ThrowWrongType(converter, "a text", value);
}

bool NotEmptyToBoolConverter::Convert(const QVariant& value) const {
    const auto text = TextInput(value, "NotEmptyToBoolConverter");
    return text && !text->isEmpty();
}

std::optional<QString> PlaceholderTextConverter::Convert(const QVariant& value) const {
    auto text = TextInput(value, "PlaceholderTextConverter");
    // Only an exact match counts: "-" is swapped, while "- 5" passes through.
    if (text && *text == QLatin1String(kPlaceholderText)) return StringResources::StatusText0();
    return text;
}

std::optional<QString> TextReplaceConverter::Convert(const QVariant& value) const {
    auto text = TextInput(value, "TextReplaceConverter");
    // The search text is two characters, a backslash and an n; each pair becomes one line feed, in
    // the local copy.
    if (text) text->replace(QLatin1String(kSearchText), QLatin1String(kReplacementText));
    return text;
}

LookupTextConverter::LookupTextConverter() : LookupTextConverter(ServiceResolver::Resolve<OpeningHoursService>()) {}

LookupTextConverter::LookupTextConverter(std::shared_ptr<OpeningHoursService> openingHours)
    : openingHours_(std::move(openingHours)) {
    // Both constructors end here, so Convert can use the service without a null check.
    if (!openingHours_) throw std::invalid_argument("LookupTextConverter needs the opening-hours service");
}

QString LookupTextConverter::Convert(const QVariant& value) const {
    if (IsNull(value)) return QString();
    int id = 0;
    switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            bool ok = false;
            id = value.toInt(&ok);
            if (!ok) ThrowWrongType("LookupTextConverter", "a store number", value);
            break;
        }
        case QMetaType::Double: {
            const double number = value.toDouble();
            // The cast drops the fraction and the comparison detects it: 12.0 gives store 12, 12.5
            // becomes 12 and throws.
            id = static_cast<int>(number);
            if (id != number) ThrowWrongType("LookupTextConverter", "a whole store number", value);
            break;
        }
        default:
            ThrowWrongType("LookupTextConverter", "a store number", value);
    }

    const auto hours = openingHours_->GetTodayOpeningHours(id);
    // This text is empty but not null, unlike the one returned for a null value.
    if (!hours) return QString(QLatin1String(""));
    const QLocale culture = toolkit::CurrentUiCulture();
    const QString today = StringResources::TodayText() + QLatin1Char(' ');
    // The state reads on from "Today" as one phrase: "Today closed", not "Today Closed".
    const auto following = [&culture](const QString& state) { return culture.toLower(state.left(1)) + state.mid(1); };
    // Closed is tested first, so the times of a closed day are not consulted.
    if (hours->IsClosed) return today + following(StringResources::ClosedText());
    if (hours->IsWholeDay()) return today + following(StringResources::OpenAllDayText());
    return today + toolkit::Format(culture, DayOpeningHours::RangeFormat, hours->OpensText(), hours->ClosesText());
}

}  // namespace brevinkart::controls
