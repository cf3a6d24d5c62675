#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace brevinkart::controls {

// A converter as QML calls it: `Resources.get("AppResource02").convert(viewModel.price)`. It
// forwards to one of the plain converter classes; a converter's error becomes a QML error with
// the converter's message (the binding shows nothing) and is logged.
class QmlConverter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("converters are made in C++")
    Q_PROPERTY(QString name READ Name CONSTANT)

public:
    using Function = std::function<QVariant(const QVariant&)>;

    QmlConverter(QString name, Function convert, QObject* parent = nullptr);

    // The dictionary's two entries and the other converters.
    static QmlConverter* NotEmptyToBool(QObject* parent = nullptr);
    static QmlConverter* Price(QObject* parent = nullptr);
    static QmlConverter* PlaceholderText(QObject* parent = nullptr);
    static QmlConverter* TextReplace(QObject* parent = nullptr);
    static QmlConverter* LookupText(QObject* parent = nullptr);

    QString Name() const { return name_; }
    // Throws what the converter throws.
    QVariant Convert(const QVariant& value) const { return convert_(value); }

    Q_INVOKABLE QVariant convert(const QVariant& value) const;
    // Hands the value back unchanged.
    Q_INVOKABLE QVariant convertBack(const QVariant& value) const { return value; }

private:
    QString name_;
    Function convert_;
};

}  // namespace brevinkart::controls
