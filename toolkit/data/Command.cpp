#include "toolkit/data/Command.h"

namespace toolkit {

Command::Command(Body body, Check canExecute, QObject* parent)
    : QObject(parent), body_(std::move(body)), canExecute_(std::move(canExecute)) {}

Command::Command(Bodies bodies, Check canExecute, QObject* parent)
    : QObject(parent),
      body_(std::move(bodies.Plain)),
      asyncBody_(std::move(bodies.Async)),
      canExecute_(std::move(canExecute)) {}

void Command::Execute(const QVariant& parameter) {
    if (body_) body_(parameter);
}

// Nothing of this command is touched after the first suspension: the task
// holds the body, so the command may go while it waits.
QCoro::Task<void> Command::ExecuteAsync(QVariant parameter) {
    if (asyncBody_) {
        QCoro::Task<void> task = asyncBody_(parameter);
        co_await std::move(task);
        co_return;
    }
    if (body_) body_(parameter);
}

bool Command::CanExecute(const QVariant& parameter) const { return !canExecute_ || canExecute_(parameter); }

void Command::ChangeCanExecute() { Q_EMIT CanExecuteChanged(); }

}  // namespace toolkit
