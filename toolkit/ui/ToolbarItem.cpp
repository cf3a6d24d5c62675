/*
 * Ties a toolbar button to an optional command and passes on the command's changes of availability
 * as its own IsEnabledChanged. The enabled state is not stored: IsEnabled asks the command each
 * time, so whatever can alter the answer has to raise that signal.
 */
#include "toolkit/ui/ToolbarItem.h"

#include <QLoggingCategory>

#include "toolkit/data/PropertySetter.h"

namespace toolkit::ui {

namespace {
Q_LOGGING_CATEGORY(lcToolbar, "brevinkart.toolkit.toolbar")
}

ToolbarItem::ToolbarItem(QObject* parent) : QObject(parent) {}

ToolbarItem::ToolbarItem(const QString& text, const QString& icon, toolkit::Command* command, QObject* parent)
    : QObject(parent), text_(text), icon_(icon) {
    // Goes through the setter so that the connection to CanExecuteChanged is made here as well.
    SetCommand(command);
}

void ToolbarItem::SetText(const QString& text) { toolkit::SetProperty(this, text_, text, &ToolbarItem::TextChanged); }

void ToolbarItem::SetIcon(const QString& icon) { toolkit::SetProperty(this, icon_, icon, &ToolbarItem::IconChanged); }

void ToolbarItem::SetCommand(toolkit::Command* command) {
    if (command_ == command) return;
    // Without this, a replaced command would go on raising IsEnabledChanged here. Disconnecting an
    // empty connection, as on the first call, does nothing.
    QObject::disconnect(canExecuteConnection_);
    command_ = command;
    if (command_)
        canExecuteConnection_ =
            connect(command_, &toolkit::Command::CanExecuteChanged, this, &ToolbarItem::IsEnabledChanged);
    Q_EMIT CommandChanged();
    Q_EMIT IsEnabledChanged();
}

void ToolbarItem::SetCommandObject(QObject* command) {
    // Written from QML, where an exception cannot travel: a wrong object is
    // reported and refused.
    auto* typed = qobject_cast<toolkit::Command*>(command);
    // A null object is let through and clears the command.
    if (command && !typed) {
        qCWarning(lcToolbar, "toolbar item '%s': a %s is not a command", qPrintable(text_),
                  command->metaObject()->className());
        return;
    }
    SetCommand(typed);
}

void ToolbarItem::SetCommandParameter(const QVariant& parameter) {
    // Whether the command may run can depend on its parameter.
    if (toolkit::SetProperty(this, commandParameter_, parameter, &ToolbarItem::CommandParameterChanged))
        Q_EMIT IsEnabledChanged();
}

bool ToolbarItem::IsEnabled() const { return !command_ || command_->CanExecute(commandParameter_); }

void ToolbarItem::Activate() {
    Q_EMIT Activated();
    // The command is looked up after the signal, so a handler that replaces it or its parameter
    // decides what runs.
    if (command_ && command_->CanExecute(commandParameter_)) command_->Execute(commandParameter_);
}

}  // namespace toolkit::ui
