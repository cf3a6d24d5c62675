#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "app/viewmodels/BaseViewModel.h"
#include "toolkit/data/Command.h"

namespace brevinkart {

// The view model of a page that only forwards: its command opens the page of
// page kind 1 and takes its own page off the navigation stack, so going back
// skips it. A failure is raised through Error.
//
// UI thread. Made by the container for its page.
class ForwardPageViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(toolkit::Command* openPageKind1Command READ OpenPageKind1Command CONSTANT)

public:
    static constexpr int kForwardPageKind = 1;

    ForwardPageViewModel();

    toolkit::Command* OpenPageKind1Command() const { return openPageKind1Command_; }
    QCoro::Task<void> OpenPageKind1Async();

private:
    toolkit::Command* openPageKind1Command_;
};

}  // namespace brevinkart
