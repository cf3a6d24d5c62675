#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace brevinkart {
class OpeningHoursService;
}

namespace brevinkart::controls {

// The value converters of the view trees. Each converts on the calling thread and keeps no
// state beyond its services. A value of another type than a converter takes is a programming
// error: std::invalid_argument naming the converter. A null value (none, or nothing at all from
// QML) is accepted by every converter: a binding may run before its source has a value.
//
// Converting back hands the value back unchanged.

// The text of `value`, none for a null value; anything but a text throws naming `converter`.
std::optional<QString> TextInput(const QVariant& value, const char* converter);

// True for a text with at least one character; false for the empty text and for none.
class NotEmptyToBoolConverter {
public:
    bool Convert(const QVariant& value) const;
};

// Shows the item-status text where a view model left the placeholder text.
class PlaceholderTextConverter {
public:
    static constexpr const char* kPlaceholderText = "-";

    // None stays none; the placeholder becomes StringResources::StatusText0(); any other text
    // is returned unchanged.
    std::optional<QString> Convert(const QVariant& value) const;
};

// Turns the line-break marks that texts from the web service carry into line breaks.
class TextReplaceConverter {
public:
    static constexpr const char* kSearchText = "\\n";
    static constexpr const char* kReplacementText = "\n";

    // None stays none; every search text is replaced.
    std::optional<QString> Convert(const QVariant& value) const;
};

// Today's opening hours of a store, by its number: "Today 08:00–20:00", "Today 08:00–24:00" for a
// store that closes at midnight, and the open-all-day text for one open from 00:00 to 24:00. The
// service is looked up through the service resolver by the parameterless constructor.
class LookupTextConverter {
public:
    LookupTextConverter();
    explicit LookupTextConverter(std::shared_ptr<OpeningHoursService> openingHours);

    // `value` is a store number (an integer, or a whole number from QML). None and a store
    // without today's hours give the empty text; a closed day gives the closed text.
    QString Convert(const QVariant& value) const;

private:
    std::shared_ptr<OpeningHoursService> openingHours_;
};

}  // namespace brevinkart::controls
