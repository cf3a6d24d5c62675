#pragma once

#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>

namespace brevinkart::controls {

// A template for the items of one type, an entry of a type-keyed template selector. At most one
// entry of a selector is the default, used for items of no listed type.
class TemplateWrapperBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(
        QQmlComponent* wrappedTemplate READ WrappedTemplate WRITE SetWrappedTemplate NOTIFY WrappedTemplateChanged)
    Q_PROPERTY(bool isDefault READ IsDefault WRITE SetIsDefault NOTIFY IsDefaultChanged)

public:
    using QObject::QObject;

    // The item type this template is for.
    virtual QMetaType TargetType() const = 0;

    QQmlComponent* WrappedTemplate() const { return wrappedTemplate_; }
    void SetWrappedTemplate(QQmlComponent* component) {
        if (component == wrappedTemplate_) return;
        wrappedTemplate_ = component;
        Q_EMIT WrappedTemplateChanged();
    }
    bool IsDefault() const { return isDefault_; }
    void SetIsDefault(bool value) {
        if (value == isDefault_) return;
        isDefault_ = value;
        Q_EMIT IsDefaultChanged();
    }

Q_SIGNALS:
    void WrappedTemplateChanged();
    void IsDefaultChanged();

private:
    QPointer<QQmlComponent> wrappedTemplate_;
    bool isDefault_ = false;
};

template <typename T>
class TemplateWrapper : public TemplateWrapperBase {
public:
    using TemplateWrapperBase::TemplateWrapperBase;
    QMetaType TargetType() const override { return QMetaType::fromType<T>(); }
};

}  // namespace brevinkart::controls
