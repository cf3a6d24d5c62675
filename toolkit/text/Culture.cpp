#include "toolkit/text/Culture.h"

#include <QRegularExpression>
#include <stdexcept>

namespace toolkit {

QLocale CultureFromName(const QString& name) {
    if (name.isEmpty()) return QLocale::c();
    static const QRegularExpression shape(
        QStringLiteral("^([A-Za-z]{2,3})(?:[-_]([A-Za-z]{4}))?(?:[-_]([A-Za-z]{2}|[0-9]{3}))?$"));
    const QRegularExpressionMatch match = shape.match(name);
    const auto unknown = [&] {
        throw std::invalid_argument(QStringLiteral("\"%1\" is not a known culture name").arg(name).toStdString());
    };
    if (!match.hasMatch()) unknown();
    QString qtName = match.captured(1);
    if (match.hasCaptured(2)) qtName += QLatin1Char('_') + match.captured(2);
    if (match.hasCaptured(3)) qtName += QLatin1Char('_') + match.captured(3);
    const QLocale culture(qtName);
    // QLocale falls back to a near or the C locale for names it does not know;
    // only an exact language (and region, when given) counts as found.
    const QLocale::Language language = QLocale::codeToLanguage(match.captured(1));
    if (language == QLocale::AnyLanguage || language == QLocale::C || culture.language() != language) unknown();
    if (match.hasCaptured(3) && culture.territory() != QLocale::codeToTerritory(match.captured(3))) unknown();
    return culture;
}

QString CultureName(const QLocale& culture) {
    if (culture.language() == QLocale::C) return {};
    return culture.name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

QLocale CurrentUiCulture() { return QLocale(); }

void SetCurrentUiCulture(const QLocale& culture) { QLocale::setDefault(culture); }

}  // namespace toolkit
