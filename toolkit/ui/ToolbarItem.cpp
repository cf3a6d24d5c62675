#include "toolkit/ui/ToolbarItem.h"

#include <QtGlobal>

namespace toolkit::ui {

ToolbarItem::ToolbarItem(QObject* parent) : QObject(parent) {}

ToolbarItem::ToolbarItem(const QString& text, const QString& icon, toolkit::Command* command, QObject* parent)
    : QObject(parent), text_(text), icon_(icon) {
    SetCommand(command);
}

void ToolbarItem::SetText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    emit TextChanged();
}

void ToolbarItem::SetIcon(const QString& icon) {
    if (icon_ == icon) return;
    icon_ = icon;
    emit IconChanged();
}

void ToolbarItem::SetCommand(toolkit::Command* command) {
    if (command_ == command) return;
    QObject::disconnect(canExecuteConnection_);
    command_ = command;
    if (command_)
        canExecuteConnection_ =
            connect(command_, &toolkit::Command::CanExecuteChanged, this, &ToolbarItem::IsEnabledChanged);
    emit CommandChanged();
    emit IsEnabledChanged();
}

void ToolbarItem::SetCommandObject(QObject* command) {
    // Written from QML, where an exception cannot travel: a wrong object is
    // reported and refused.
    auto* typed = qobject_cast<toolkit::Command*>(command);
    if (command && !typed) {
        qWarning("toolbar item '%s': a %s is not a command", qPrintable(text_), command->metaObject()->className());
        return;
    }
    SetCommand(typed);
}

void ToolbarItem::SetCommandParameter(const QVariant& parameter) {
    if (commandParameter_ == parameter) return;
    commandParameter_ = parameter;
    emit CommandParameterChanged();
    emit IsEnabledChanged();
}

bool ToolbarItem::IsEnabled() const { return !command_ || command_->CanExecute(commandParameter_); }

void ToolbarItem::Activate() {
    emit Activated();
    if (command_ && command_->CanExecute(commandParameter_)) command_->Execute(commandParameter_);
}

}  // namespace toolkit::ui
