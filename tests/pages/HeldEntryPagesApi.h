#pragma once

#include <QCoroTask>
#include <memory>
#include <vector>

#include "tests/support/ScriptedApiServiceA.h"
#include "toolkit/ui/Completion.h"

namespace pagestesting {

// The scripted product operations, whose entry pages (both kinds) can be held: while `Held`
// is set, a page request is recorded at once but answered only when Release is called.
class HeldEntryPagesApi : public testsupport::ScriptedApiServiceA {
public:
    bool Held = false;

    void Release() {
        Held = false;
        for (toolkit::ui::Completion<>& waiting : waiting_) waiting.SetResult();
        waiting_.clear();
    }

    QCoro::Task<std::shared_ptr<brevinkart::ProductPageA>> GetProductPageAAsync(qint64 id, QString token) override {
        QCoro::Task<std::shared_ptr<brevinkart::ProductPageA>> reply =
            ScriptedApiServiceA::GetProductPageAAsync(id, token);
        if (Held) {
            waiting_.emplace_back();
            QCoro::Task<void> wait = waiting_.back().Task();
            co_await std::move(wait);
        }
        std::shared_ptr<brevinkart::ProductPageA> page = co_await std::move(reply);
        co_return page;
    }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageB>> GetProductPageBAsync(qint64 id, QString token) override {
        QCoro::Task<std::shared_ptr<brevinkart::ProductPageB>> reply =
            ScriptedApiServiceA::GetProductPageBAsync(id, token);
        if (Held) {
            waiting_.emplace_back();
            QCoro::Task<void> wait = waiting_.back().Task();
            co_await std::move(wait);
        }
        std::shared_ptr<brevinkart::ProductPageB> page = co_await std::move(reply);
        co_return page;
    }

private:
    // One per held request: a completion wakes one waiter.
    std::vector<toolkit::ui::Completion<>> waiting_;
};

}  // namespace pagestesting
