#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>

namespace brevinkart {

class BaseViewModel;

// The first load of a product section page, run once however often it is asked for: at each
// appearing, at each tab activation and from the error alert's retry.
//
// The section's view model counts as loaded (IsLoaded) after a load that succeeded, whoever
// started it. The opener of a pushed section starts the first load before the page is shown,
// so the page may appear while that load still runs, or after it ended: a busy spell of the
// view model that ends without an Error marks it loaded, and the page asks for nothing more.
// A load that fails leaves it unloaded, and its Error has put the retry alert up: until that is
// answered (RunAsync from its retry), appearing and tab activation ask for nothing, since a load
// failing again (a service that refuses at once) would stack a second alert over the first, and
// dismissing one would leave the other over the page below.
//
// Owner: the page (a child QObject); UI thread.
class SectionLoad : public QObject {
    Q_OBJECT

public:
    // `load` runs the view model's load and answers whether it loaded.
    SectionLoad(BaseViewModel& viewModel, std::function<QCoro::Task<bool>()> load, QObject* parent);

    // Starts the load unless the view model is loaded or busy (a running load marks it when it
    // succeeds) or the last load failed; returns at once. A failure of the load goes to the
    // unhandled-error handler.
    void Run();
    // Starts the load unless the view model is loaded or busy, also after a failed one (the
    // retry), for a caller that awaits the end.
    QCoro::Task<void> RunAsync();

private:
    void OnBusyChanged();

    QPointer<BaseViewModel> viewModel_;
    std::function<QCoro::Task<bool>()> load_;
    bool failedWhileBusy_ = false;
    // The last busy spell ended with an Error: its alert awaits the customer's answer.
    bool failed_ = false;
};

}  // namespace brevinkart
