#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "toolkit/data/Command.h"

namespace toolkit::ui {

// A button of a page's toolbar, drawn on the right of the navigation bar.
// It runs its command (when the command may execute) and raises Activated.
class ToolbarItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY TextChanged)
    Q_PROPERTY(QString icon READ Icon WRITE SetIcon NOTIFY IconChanged)
    // A toolkit::Command; QML binds it as `command: viewModel.someCommand`.
    Q_PROPERTY(QObject* command READ CommandObject WRITE SetCommandObject NOTIFY CommandChanged)
    Q_PROPERTY(QVariant commandParameter READ CommandParameter WRITE SetCommandParameter NOTIFY CommandParameterChanged)
    Q_PROPERTY(bool isEnabled READ IsEnabled NOTIFY IsEnabledChanged)

public:
    explicit ToolbarItem(QObject* parent = nullptr);
    ToolbarItem(const QString& text, const QString& icon, toolkit::Command* command, QObject* parent = nullptr);

    QString Text() const { return text_; }
    void SetText(const QString& text);
    QString Icon() const { return icon_; }
    void SetIcon(const QString& icon);
    toolkit::Command* GetCommand() const { return command_; }
    void SetCommand(toolkit::Command* command);
    QObject* CommandObject() const { return command_; }
    // Refuses (with a warning) an object that is not a toolkit::Command.
    void SetCommandObject(QObject* command);
    QVariant CommandParameter() const { return commandParameter_; }
    void SetCommandParameter(const QVariant& parameter);

    // False while the command says it cannot execute.
    bool IsEnabled() const;

    // What a tap does: raises Activated, then runs the command when it may.
    void Activate();
    Q_INVOKABLE void activate() { Activate(); }

Q_SIGNALS:
    void TextChanged();
    void IconChanged();
    void CommandChanged();
    void CommandParameterChanged();
    void IsEnabledChanged();
    void Activated();

private:
    QString text_;
    QString icon_;
    QPointer<toolkit::Command> command_;
    QVariant commandParameter_;
    QMetaObject::Connection canExecuteConnection_;
};

}  // namespace toolkit::ui
