/*
 * Takes the place of the installed alert presenter for its own lifetime and settles each request
 * from one of two queues. A request takes the oldest prepared answer if there is one and is then
 * complete at once; otherwise it waits in `pending_` until an Answer call settles it, oldest
 * first. Both ways the request is recorded first.
 */
#include "tests/support/TestAlertPresenter.h"

#include <stdexcept>

namespace testsupport {

using toolkit::ui::AlertAnswer;
using toolkit::ui::AlertRequest;

TestAlertPresenter::TestAlertPresenter() { toolkit::ui::SetAlertPresenter(this); }

TestAlertPresenter::~TestAlertPresenter() {
    // Uninstalled before the open alerts are answered, so an alert that a resumed page asks for
    // next does not come to this object.
    toolkit::ui::SetAlertPresenter(nullptr);
    for (auto& open : pending_) open.done.SetResult(AlertAnswer{false, open.request.Cancel, {}});
}

QCoro::Task<AlertAnswer> TestAlertPresenter::Present(AlertRequest request) {
    requests_.push_back(request);
    toolkit::ui::Completion<AlertAnswer> done;
    if (!queued_.empty()) {
        done.SetResult(queued_.front());
        queued_.pop_front();
    } else {
        pending_.push_back({std::move(request), done});
    }
    return done.Task();
}

void TestAlertPresenter::QueueAnswer(AlertAnswer answer) { queued_.push_back(std::move(answer)); }

void TestAlertPresenter::Answer(AlertAnswer answer) {
    if (pending_.empty()) throw std::logic_error("no alert is waiting for an answer");
    // Taken off the queue before it is completed, so code that resumes and presents another alert
    // finds the queue already up to date.
    auto open = std::move(pending_.front());
    pending_.pop_front();
    open.done.SetResult(std::move(answer));
}

void TestAlertPresenter::Accept(const QString& text) {
    // Checked here as well as in Answer, because the request's own button text is read from the
    // front before Answer runs.
    if (pending_.empty()) throw std::logic_error("no alert is waiting for an answer");
    Answer(AlertAnswer{true, pending_.front().request.Accept, text});
}

void TestAlertPresenter::Cancel() {
    if (pending_.empty()) throw std::logic_error("no alert is waiting for an answer");
    Answer(AlertAnswer{false, pending_.front().request.Cancel, {}});
}

void TestAlertPresenter::Choose(const QString& button) { Answer(AlertAnswer{true, button, {}}); }

}  // namespace testsupport
