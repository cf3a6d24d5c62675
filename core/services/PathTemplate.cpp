/*
 * Builds request paths by copying a template and replacing its numbered placeholders; a text is
 * escaped when its PathValue is made, so Fill only joins strings.
 */
#include "core/services/PathTemplate.h"

#include <QUrl>

namespace brevinkart {

PathValue::PathValue(const QString& text) : text_(PathTemplate::Escape(text)) {}

PathValue PathValue::Verbatim(QString pathSafe) { return PathValue(VerbatimTag{}, std::move(pathSafe)); }

QString PathTemplate::Escape(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString PathTemplate::Fill(QStringView pathTemplate, std::initializer_list<PathValue> values) {
    QString path;
    path.reserve(pathTemplate.size() + 16 * static_cast<qsizetype>(values.size()));
    qsizetype at = 0;
    while (at < pathTemplate.size()) {
        const qsizetype open = pathTemplate.indexOf(QLatin1Char('{'), at);
        const qsizetype close = open < 0 ? -1 : pathTemplate.indexOf(QLatin1Char('}'), open);
        // Without a complete placeholder ahead, as in "a/{0", the rest is copied after the loop.
        if (close < 0) break;
        bool isIndex = false;
        const int index = pathTemplate.mid(open + 1, close - open - 1).toInt(&isIndex);
        path += pathTemplate.mid(at, open - at);
        // With one value, "{0}" is replaced, while "{1}" and "{x}" are copied with their braces.
        if (isIndex && index >= 0 && index < static_cast<int>(values.size()))
            path += (values.begin() + index)->Text();
        else
            path += pathTemplate.mid(open, close - open + 1);
        at = close + 1;
    }
    path += pathTemplate.mid(at);
    return path;
}

}  // namespace brevinkart
