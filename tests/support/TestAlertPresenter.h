#pragma once

#include <deque>
#include <vector>

#include "toolkit/ui/Alerts.h"
#include "toolkit/ui/Completion.h"

namespace testsupport {

// Stands in for the alert overlays while it exists: records every alert a
// page asks for and answers it, either from answers queued beforehand or
// later through Answer...(), so page logic runs without clicking.
class TestAlertPresenter : public toolkit::ui::IAlertPresenter {
public:
    TestAlertPresenter();
    // Answers whatever is still open as dismissed and uninstalls itself.
    ~TestAlertPresenter() override;

    QCoro::Task<toolkit::ui::AlertAnswer> Present(toolkit::ui::AlertRequest request) override;

    // Answers for the next requests, used in order before anything waits.
    void QueueAnswer(toolkit::ui::AlertAnswer answer);

    const std::vector<toolkit::ui::AlertRequest>& Requests() const { return requests_; }
    int PendingCount() const { return static_cast<int>(pending_.size()); }

    // Answer the oldest open request; throw std::logic_error when none is open.
    void Answer(toolkit::ui::AlertAnswer answer);
    void Accept(const QString& text = {});
    void Cancel();
    void Choose(const QString& button);

private:
    struct Pending {
        toolkit::ui::AlertRequest request;
        toolkit::ui::Completion<toolkit::ui::AlertAnswer> done;
    };
    std::vector<toolkit::ui::AlertRequest> requests_;
    std::deque<toolkit::ui::AlertAnswer> queued_;
    std::deque<Pending> pending_;
};

}  // namespace testsupport
