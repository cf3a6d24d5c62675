/*
 * Turns the names of font sizes and layout options into values, for C++ through free functions and
 * for QML through NamedValuesInfo. The lookups walk two constant tables and throw
 * std::invalid_argument when nothing matches. The QML methods run the same lookups inside Guard,
 * which turns that exception into a script error and returns a fallback.
 */
#include "toolkit/ui/NamedValues.h"

#include <QJSEngine>
#include <array>
#include <stdexcept>

namespace toolkit::ui {

namespace {

// FontSize searches the rows by size and NamedSizeFromName by name, and the first match wins, so
// neither should occur twice.
struct SizeEntry {
    const char* name;
    NamedSize size;
    double points;
};

// iOS text sizes.
constexpr std::array kSizes{
    SizeEntry{"Default", NamedSize::Default, 17}, SizeEntry{"Micro", NamedSize::Micro, 12},
    SizeEntry{"Small", NamedSize::Small, 14},     SizeEntry{"Medium", NamedSize::Medium, 17},
    SizeEntry{"Large", NamedSize::Large, 22},
};

struct OptionEntry {
    const char* name;
    LayoutOptions options;
};

// The AndExpand rows repeat the first four alignments and differ just in the flag.
constexpr std::array kOptions{
    OptionEntry{"Start", {LayoutAlignment::Start, false}},
    OptionEntry{"Center", {LayoutAlignment::Center, false}},
    OptionEntry{"End", {LayoutAlignment::End, false}},
    OptionEntry{"Fill", {LayoutAlignment::Fill, false}},
    OptionEntry{"StartAndExpand", {LayoutAlignment::Start, true}},
    OptionEntry{"CenterAndExpand", {LayoutAlignment::Center, true}},
    OptionEntry{"EndAndExpand", {LayoutAlignment::End, true}},
    OptionEntry{"FillAndExpand", {LayoutAlignment::Fill, true}},
};

}  // namespace

double FontSize(NamedSize size) {
    for (const auto& entry : kSizes)
        if (entry.size == size) return entry.points;
    // Reached only by a value without a row, such as an enumerator added without its size.
    throw std::invalid_argument("unknown named font size");
}

NamedSize NamedSizeFromName(const QString& name) {
    // The comparison is exact, so "large" does not match "Large".
    for (const auto& entry : kSizes)
        if (name == QLatin1String(entry.name)) return entry.size;
    throw std::invalid_argument("'" + name.toStdString() + "' is not a named font size");
}

LayoutOptions LayoutOptionsFromName(const QString& name) {
    for (const auto& entry : kOptions)
        if (name == QLatin1String(entry.name)) return entry.options;
    throw std::invalid_argument("'" + name.toStdString() + "' is not a layout option");
}

// decltype gives the fallback the lookup's own type, so both returns deduce the same one.
// Exceptions of other types pass through.
template <typename F>
auto NamedValuesInfo::Guard(F lookUp, decltype(lookUp()) fallback) const {
    try {
        return lookUp();
    } catch (const std::invalid_argument& error) {
        // qjsEngine gives null for an object that no engine knows; the caller then just gets the
        // fallback.
        if (auto* engine = qjsEngine(this)) engine->throwError(QString::fromStdString(error.what()));
        return fallback;
    }
}

double NamedValuesInfo::fontSize(const QString& name) const {
    // The fallback is the Default size, so an unknown name yields 17 besides the error.
    return Guard([&] { return FontSize(NamedSizeFromName(name)); }, FontSize(NamedSize::Default));
}

namespace {
// Taking the three flags as arguments lets one switch serve both axes.
int AlignmentFlag(LayoutAlignment alignment, Qt::Alignment start, Qt::Alignment center, Qt::Alignment end) {
    switch (alignment) {
        case LayoutAlignment::Start:
            return static_cast<int>(start);
        case LayoutAlignment::Center:
            return static_cast<int>(center);
        case LayoutAlignment::End:
            return static_cast<int>(end);
        case LayoutAlignment::Fill:
            break;
    }
    return 0;  // filling needs no alignment
}
}  // namespace

int NamedValuesInfo::horizontalAlignment(const QString& name) const {
    return Guard(
        [&] {
            // "CenterAndExpand" gives AlignHCenter; its other half is answered by expands().
            return AlignmentFlag(LayoutOptionsFromName(name).Alignment, Qt::AlignLeft, Qt::AlignHCenter,
                                 Qt::AlignRight);
        },
        0);
}

int NamedValuesInfo::verticalAlignment(const QString& name) const {
    return Guard(
        [&] {
            return AlignmentFlag(LayoutOptionsFromName(name).Alignment, Qt::AlignTop, Qt::AlignVCenter,
                                 Qt::AlignBottom);
        },
        0);
}

bool NamedValuesInfo::fills(const QString& name) const {
    // True for "Fill" and "FillAndExpand".
    return Guard([&] { return LayoutOptionsFromName(name).Alignment == LayoutAlignment::Fill; }, false);
}

bool NamedValuesInfo::expands(const QString& name) const {
    // "StartAndExpand" expands without filling, so this answer is independent of fills().
    return Guard([&] { return LayoutOptionsFromName(name).Expands; }, false);
}

}  // namespace toolkit::ui
