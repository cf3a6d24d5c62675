#include "core/services/ServiceException.h"

namespace brevinkart {

namespace {

QString NameOf(QMetaType type) { return type.isValid() ? QString::fromUtf8(type.name()) : QStringLiteral("(unknown)"); }

}  // namespace

QString ServiceException::MessageFormat() { return QStringLiteral("The service %1 could not be provided."); }

ServiceException::ServiceException(QMetaType serviceType, QList<QMetaType> types)
    : std::runtime_error(MessageFormat().arg(NameOf(serviceType)).toStdString()),
      serviceType_(serviceType),
      types_(std::move(types)) {
    typeNames_.reserve(types_.size());
    for (const QMetaType& type : types_) {
        typeNames_.append(NameOf(type));
    }
}

}  // namespace brevinkart
