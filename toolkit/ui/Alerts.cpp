/*
 * Looks the presenter up afresh on each call from one process-wide pointer, so installing or
 * removing an override affects the next lookup, not references already handed out.
 */
#include "toolkit/ui/Alerts.h"

#include <stdexcept>

#include "toolkit/ui/Application.h"

namespace toolkit::ui {

namespace {
IAlertPresenter* installedPresenter = nullptr;
}

IAlertPresenter& CurrentAlertPresenter() {
    if (installedPresenter) return *installedPresenter;
    if (auto* application = Application::Current()) return application->AlertPresenter();
    throw std::logic_error("an alert was asked for, but there is no application window to show it on");
}

void SetAlertPresenter(IAlertPresenter* presenter) { installedPresenter = presenter; }

}  // namespace toolkit::ui
