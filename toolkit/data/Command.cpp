#include "toolkit/data/Command.h"

namespace toolkit {

Command::Command(Body body, Check canExecute, QObject* parent)
    : QObject(parent), body_(std::move(body)), canExecute_(std::move(canExecute)) {}

void Command::Execute(const QVariant& parameter) {
    if (body_) body_(parameter);
}

bool Command::CanExecute(const QVariant& parameter) const { return !canExecute_ || canExecute_(parameter); }

void Command::ChangeCanExecute() { Q_EMIT CanExecuteChanged(); }

}  // namespace toolkit
