#pragma once

#include <QMetaType>
#include <QString>
#include <stdexcept>
#include <string>

class QQmlComponent;

namespace brevinkart::controls {

// What an item repeater asks of a template selector: the template for the items of one type, or
// none. The selector may throw when it is told to refuse unmatched types.
class IItemTemplateLookup {
public:
    virtual ~IItemTemplateLookup() = default;
    virtual QQmlComponent* FindTemplate(QMetaType itemType) = 0;
};

// A template made something that is neither a view nor a view cell; `ContentType` names what it
// made (empty when it made nothing).
class InvalidItemViewError : public std::runtime_error {
public:
    InvalidItemViewError(QString contentType, const std::string& message)
        : std::runtime_error(message + " (" + contentType.toStdString() + ")"), contentType_(std::move(contentType)) {}

    const QString& ContentType() const { return contentType_; }

private:
    QString contentType_;
};

}  // namespace brevinkart::controls
