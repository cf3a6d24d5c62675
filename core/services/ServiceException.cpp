/*
 * Builds the message and the short type names of a service failure once, in the constructor, so
 * the getters only hand out stored values.
 */
#include "core/services/ServiceException.h"

namespace brevinkart {

namespace {

// The type's own name without its namespaces ("Store" for brevinkart::Store); names inside template
// arguments are kept as they are.
QString NameOf(QMetaType type) {
    if (!type.isValid()) return QStringLiteral("(unknown)");
    const QString name = QString::fromUtf8(type.name());
    qsizetype start = 0;
    int depth = 0;
    // Counts template depth so that only a separator outside angle brackets moves the start: for
    // "a::Box<b::Item>" the start ends at 3 and the result is "Box<b::Item>".
    for (qsizetype i = 0; i + 1 < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c == u'<') {
            ++depth;
        } else if (c == u'>') {
            --depth;
        } else if (depth == 0 && c == u':' && name.at(i + 1) == u':') {
            start = i + 2;
            ++i;
        }
    }
    return name.mid(start);
}

}  // namespace

QString ServiceException::MessageFormat() { return QStringLiteral("The service %1 could not be provided."); }

ServiceException::ServiceException(QMetaType serviceType, QList<QMetaType> types)
    : std::runtime_error(MessageFormat().arg(NameOf(serviceType)).toStdString()),
      serviceType_(serviceType),
      types_(std::move(types)) {
    // Reads the member from here on, since the parameter has been moved from.
    typeNames_.reserve(types_.size());
    for (const QMetaType& type : types_) {
        typeNames_.append(NameOf(type));
    }
}

}  // namespace brevinkart
