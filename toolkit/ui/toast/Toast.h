#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include "toolkit/device/ToastKind.h"

namespace toolkit::ui {

// One toast on screen, as the overlay draws it. Finished is raised exactly
// once: with true when tapped, false when its time ran out or it was closed.
class Toast : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("toasts come from Notify")
    Q_PROPERTY(int kind READ KindCode CONSTANT)
    Q_PROPERTY(QString title READ Title CONSTANT)
    Q_PROPERTY(QString text READ Text CONSTANT)
    Q_PROPERTY(bool clickable READ IsClickable CONSTANT)
    Q_PROPERTY(QColor accentColor READ AccentColor CONSTANT)
    Q_PROPERTY(QString symbol READ Symbol CONSTANT)

public:
    Toast(ToastKind kind, QString title, QString text, double durationSeconds, QVariant context, bool clickable,
          QObject* parent = nullptr);

    ToastKind Kind() const { return kind_; }
    int KindCode() const { return static_cast<int>(kind_); }
    QString Title() const { return title_; }
    QString Text() const { return text_; }
    double DurationSeconds() const { return durationSeconds_; }
    QVariant Context() const { return context_; }
    bool IsClickable() const { return clickable_; }
    bool IsFinished() const { return finished_; }

    // The colour of the kind's badge and the sign drawn in it.
    QColor AccentColor() const;
    QString Symbol() const;

    // Starts the countdown.
    void Start();
    // Ends the toast (once; later calls do nothing).
    void Finish(bool tapped);

Q_SIGNALS:
    void Finished(bool tapped);

private:
    ToastKind kind_;
    QString title_;
    QString text_;
    double durationSeconds_;
    QVariant context_;
    bool clickable_;
    bool finished_ = false;
    QTimer timer_;
};

}  // namespace toolkit::ui
