#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>

namespace brevinkart::controls {

// A value shown with an information mark: `icon` is the information icon's file name while
// `content` holds something, and null otherwise.
class InfoIconModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant content READ Content WRITE SetContent NOTIFY ContentChanged)
    Q_PROPERTY(QString icon READ Icon NOTIFY ContentChanged)

public:
    using QObject::QObject;

    QVariant Content() const { return content_; }
    void SetContent(const QVariant& value);
    QString Icon() const;

Q_SIGNALS:
    void ContentChanged();

private:
    QVariant content_;
};

}  // namespace brevinkart::controls
