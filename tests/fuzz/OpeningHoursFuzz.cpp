// The opening-hours parser. The first two bytes pick the day (across two
// years, so daylight-saving changes come up), the rest is the hours text,
// also given as the note.
#include <QDateTime>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "app/shell/OpeningHoursService.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Both bytes form one number, high byte first: 0x02 and 0xDB give 731, and 731 % 730 = 1 is 2
    // January 2026.
    const QDate day = QDate(2026, 1, 1).addDays((data[0] << 8 | data[1]) % 730);
    // The remainders keep the time valid; it comes from the same bytes as the day, so the two vary
    // together.
    const QDateTime date(day, QTime(data[0] % 24, data[1] % 60));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), static_cast<qsizetype>(size - 2));
    // The flag comes from the parity of the input size, so it takes no byte away from the text.
    const bool closed = size % 2 == 0;

    brevinkart::DayOpeningHours hours;
    try {
        hours = brevinkart::OpeningHoursService::ParseOpeningHours(date, text, closed, text);
    } catch (const std::exception& error) {
        fuzzing::Fail("the parser threw", error.what());
    }
    const QByteArray input = text.toUtf8();
    if (hours.IsClosed != closed) fuzzing::Fail("the closed flag changed", input);
    if (hours.Opens.isValid() && hours.Opens.date() != day) fuzzing::Fail("opens on another day", input);
    if (hours.Closes.isValid() && !hours.Opens.isValid()) fuzzing::Fail("closes without opening", input);
    // Closing on the following day is allowed, for hours that run past midnight.
    if (hours.Closes.isValid() && hours.Closes.date() != day && hours.Closes.date() != day.addDays(1))
        fuzzing::Fail("closes on a day after the next", input);
    const QString note = text.trimmed();
    // A note of nothing but blanks must come back as a null string, not merely an empty one; other
    // notes must equal the trimmed text.
    if (note.isEmpty() ? !hours.Note.isNull() : hours.Note != note) fuzzing::Fail("the note changed", input);
    return 0;
}
