#pragma once

#include <QCoroTask>
#include <memory>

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
        release_.SetResult();
        release_ = toolkit::ui::Completion<>();
    }

    QCoro::Task<std::shared_ptr<brevinkart::ProductPageA>> GetProductPageAAsync(qint64 id, QString token) override {
        QCoro::Task<std::shared_ptr<brevinkart::ProductPageA>> reply =
            ScriptedApiServiceA::GetProductPageAAsync(id, token);
        if (Held) {
            QCoro::Task<void> wait = release_.Task();
            co_await std::move(wait);
        }
        std::shared_ptr<brevinkart::ProductPageA> page = co_await std::move(reply);
        co_return page;
    }
    QCoro::Task<std::shared_ptr<brevinkart::ProductPageB>> GetProductPageBAsync(qint64 id, QString token) override {
        QCoro::Task<std::shared_ptr<brevinkart::ProductPageB>> reply =
            ScriptedApiServiceA::GetProductPageBAsync(id, token);
        if (Held) {
            QCoro::Task<void> wait = release_.Task();
            co_await std::move(wait);
        }
        std::shared_ptr<brevinkart::ProductPageB> page = co_await std::move(reply);
        co_return page;
    }

private:
    toolkit::ui::Completion<> release_;
};

}  // namespace pagestesting
