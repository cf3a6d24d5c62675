#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace brevinkart {

// The core's failure about a service type, with the related types that were involved. Types are
// named by their short names ("Store", not "brevinkart::Store").
class ServiceException : public std::runtime_error {
public:
    ServiceException(QMetaType serviceType, QList<QMetaType> types);

    QMetaType ServiceType() const { return serviceType_; }
    const QList<QMetaType>& Types() const { return types_; }
    const QStringList& TypeNames() const { return typeNames_; }

    // The message format; its single placeholder takes the service type's name.
    static QString MessageFormat();

private:
    QMetaType serviceType_;
    QList<QMetaType> types_;
    QStringList typeNames_;
};

}  // namespace brevinkart
