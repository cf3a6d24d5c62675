#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <memory>
#include <ostream>

#include "toolkit/ui/ContentPage.h"

inline void PrintTo(const QStringList& list, std::ostream* out) { *out << "{" << list.join(", ").toStdString() << "}"; }

namespace uitest {

// A page that writes its appearing, disappearing and back-button calls into
// a log shared by the pages of a test ("+name", "-name", "back:name").
class RecordingPage : public toolkit::ui::ContentPage {
    Q_OBJECT

public:
    RecordingPage(QString name, std::shared_ptr<QStringList> log) : name_(std::move(name)), log_(std::move(log)) {
        SetTitle(name_);
    }

    bool handlesBack = false;
    std::function<void()> onAppearing;

protected:
    void OnAppearing() override {
        log_->append("+" + name_);
        if (onAppearing) onAppearing();
    }
    void OnDisappearing() override { log_->append("-" + name_); }
    bool OnBackButtonPressed() override {
        log_->append("back:" + name_);
        return handlesBack;
    }

private:
    QString name_;
    std::shared_ptr<QStringList> log_;
};

// Runs the deletions pages asked for with deleteLater.
inline void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace uitest
