/*
 * Supplies the product pages' bindings with theme colours, picture addresses and values read from
 * the running application's named styles. The style properties go through ValueOrError, which
 * calls StyleValue and turns its exceptions into QML errors; a direct caller of StyleValue gets
 * the exception itself. Nothing is cached here, so a read looks the style up anew.
 */
#include "app/pages/ProductPageLook.h"

#include <QJSEngine>
#include <stdexcept>

#include "app/controls/PictureSource.h"
#include "app/shell/IconFiles.h"
#include "app/shell/ThemeColors.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/ResourceDictionary.h"
#include "toolkit/ui/Style.h"

namespace brevinkart {

QColor ProductPageLook::PageGrey() { return QColor(224, 224, 224); }

QColor ProductPageLook::LineGrey() { return QColor(204, 204, 204); }

QColor ProductPageLook::CardColor() { return ThemeColors::PageBackground; }

QColor ProductPageLook::FirstBadgeColor() { return ThemeColors::ThemeColor01; }

QColor ProductPageLook::SecondBadgeColor() { return ThemeColors::ThemeColor03; }

QUrl ProductPageLook::CollapsedArrow() { return controls::PictureSource::Of(IconFiles::SectionCollapsedIcon); }

QUrl ProductPageLook::ExpandedArrow() { return controls::PictureSource::Of(IconFiles::SectionExpandedIcon); }

QUrl ProductPageLook::Chevron() { return controls::PictureSource::Of(IconFiles::ArrowRightIcon); }

QVariant ProductPageLook::StyleValue(const QString& styleKey, const char* property) {
    toolkit::ui::Application* application = toolkit::ui::Application::Current();
    if (!application) throw std::out_of_range("no application holds the style " + styleKey.toStdString());
    const toolkit::ui::Style& style = application->Resources().GetStyle(styleKey);
    // Applied in order, the last setter of a property is the one that stays.
    QVariant value;
    const QLatin1String name(property);
    // The loop does not stop at the first match: setters color=red, then color=blue, give blue.
    for (const auto& [setProperty, setValue] : style.Setters())
        if (setProperty == name) value = setValue;
    // An invalid value means that no setter matched or that the last match held nothing; both
    // count as not set.
    if (!value.isValid())
        throw std::out_of_range("the style " + styleKey.toStdString() + " sets no " + std::string(property));
    return value;
}

// After a failure the empty variant makes Color() return an invalid QColor and Font() a default
// QFont, so the binding still gets a value of its type. Without an engine the message is only
// logged.
QVariant ProductPageLook::ValueOrError(const char* styleKey, const char* property) const {
    try {
        return StyleValue(QString::fromLatin1(styleKey), property);
    } catch (const std::exception& error) {
        // A binding reads it: the failure goes to the engine, as a missing resource does.
        if (QJSEngine* engine = qjsEngine(this))
            engine->throwError(QString::fromStdString(error.what()));
        else
            qWarning("%s", error.what());
        return {};
    }
}

}  // namespace brevinkart
