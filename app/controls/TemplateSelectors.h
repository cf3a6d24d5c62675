#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QVariant>

namespace brevinkart::controls {

// Chooses the template of a list item. QML uses a selector through a Loader or a
// DelegateChooser's role: `sourceComponent: selector.select(modelData)`. An item of another
// type than a selector takes is a programming error: std::invalid_argument naming the selector
// (a QML error from `select`).
class DataTemplateSelector : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;

    // `container` is the list the item is shown in; no selector here reads it.
    virtual QQmlComponent* SelectTemplate(const QVariant& item, QObject* container) const = 0;

    Q_INVOKABLE QQmlComponent* select(const QVariant& item) const;
};

// A stored item: the second template for items of type 2, else the first. Items are
// DataRecord06 values.
class ItemTemplateSelector : public DataTemplateSelector {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* firstTemplate MEMBER firstTemplate_ NOTIFY TemplatesChanged)
    Q_PROPERTY(QQmlComponent* secondTemplate MEMBER secondTemplate_ NOTIFY TemplatesChanged)

public:
    using DataTemplateSelector::DataTemplateSelector;
    QQmlComponent* SelectTemplate(const QVariant& item, QObject* container) const override;

    void SetFirstTemplate(QQmlComponent* component) { firstTemplate_ = component; }
    void SetSecondTemplate(QQmlComponent* component) { secondTemplate_ = component; }

Q_SIGNALS:
    void TemplatesChanged();

private:
    QPointer<QQmlComponent> firstTemplate_;
    QPointer<QQmlComponent> secondTemplate_;
};

// Always its one template, whatever the item.
class SingleTemplateSelector : public DataTemplateSelector {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* template MEMBER template_ NOTIFY TemplateChanged)

public:
    using DataTemplateSelector::DataTemplateSelector;
    QQmlComponent* SelectTemplate(const QVariant& item, QObject* container) const override;

    void SetTemplate(QQmlComponent* component) { template_ = component; }

Q_SIGNALS:
    void TemplateChanged();

private:
    QPointer<QQmlComponent> template_;
};

}  // namespace brevinkart::controls
