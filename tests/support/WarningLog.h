#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

// Every warning and critical message Qt logs while it lives, QML's binding and type errors among
// them (they arrive as warnings). Messages still reach the handler that was installed before, so
// they show in the test's output too. One at a time: the newest one collects.
class WarningLog {
public:
    WarningLog() {
        current_ = this;
        previous_ = qInstallMessageHandler(&WarningLog::Handle);
    }
    ~WarningLog() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // Adds a warning that came another way (an engine's `warnings` signal).
    void Append(const QString& warning) {
        QMutexLocker lock(&mutex_);
        warnings_.append(warning);
    }
    QStringList Warnings() const {
        QMutexLocker lock(&mutex_);
        return warnings_;
    }
    QString Text() const { return Warnings().join(QLatin1Char('\n')); }
    void Clear() {
        QMutexLocker lock(&mutex_);
        warnings_.clear();
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (current_ && (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) && !IsQtTimerNoise(message))
            current_->Append(message);
        if (current_ && current_->previous_) current_->previous_(type, context, message);
    }

    // Qt's animation timer says this when a window goes while its last animation is being stopped;
    // it reports Qt's own bookkeeping, nothing the code under test did.
    static bool IsQtTimerNoise(const QString& message) {
        return message == QLatin1String("QUnifiedTimer::stopAnimationDriver: driver is not running");
    }

    static inline WarningLog* current_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    mutable QMutex mutex_;
    QStringList warnings_;
};

}  // namespace testsupport
