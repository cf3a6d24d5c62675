#pragma once

#include <QCoroFuture>
#include <QList>
#include <QPromise>
#include <QStringList>
#include <exception>
#include <memory>
#include <vector>

#include "app/viewmodels/INavigationWrapper.h"

namespace testsupport {

// A view model's navigation that records what is asked of it and does nothing else: `Calls`
// names each request in order ("Push", "PushModal", "Pop", "PopModal", "PopToRoot", "Close",
// "Remove"), `Pushed` holds every pushed page and `PushedModally` the modal ones. The pages stay
// with whoever made them (RecordingPageFactory deletes its stand-ins).
//
// With `Hold` set, a plain push waits until `Release`; a push (held or not) then ends with
// `Failure` when one is set, as a push that could not be shown.
class RecordingNavigationWrapper : public brevinkart::INavigationWrapper {
public:
    QStringList Calls;
    QList<toolkit::ui::Page*> Pushed;
    QList<toolkit::ui::Page*> PushedModally;
    bool Hold = false;
    std::exception_ptr Failure;

    // Lets every held push end.
    void Release() {
        auto gates = std::move(gates_);
        for (auto& gate : gates) gate->finish();
    }

    QCoro::Task<void> PushAsync(toolkit::ui::Page* page, bool) override {
        Calls << QStringLiteral("Push");
        Pushed.append(page);
        if (Hold) {
            auto gate = std::make_shared<QPromise<void>>();
            gate->start();
            gates_.push_back(gate);
            QFuture<void> released = gate->future();
            co_await released;
        }
        if (Failure) std::rethrow_exception(Failure);
    }
    QCoro::Task<toolkit::ui::Page*> PopAsync(bool) override {
        Calls << QStringLiteral("Pop");
        co_return nullptr;
    }
    QCoro::Task<void> PopToRootAsync(bool) override {
        Calls << QStringLiteral("PopToRoot");
        co_return;
    }
    QCoro::Task<void> PushModalAsync(toolkit::ui::Page* page, bool) override {
        Calls << QStringLiteral("PushModal");
        Pushed.append(page);
        PushedModally.append(page);
        co_return;
    }
    QCoro::Task<toolkit::ui::Page*> PopModalAsync(bool) override {
        Calls << QStringLiteral("PopModal");
        co_return nullptr;
    }
    QCoro::Task<void> ClosePageOfViewModelAsync(QObject*, bool) override {
        Calls << QStringLiteral("Close");
        co_return;
    }
    void RemovePageOfViewModel(QObject*) override { Calls << QStringLiteral("Remove"); }

private:
    std::vector<std::shared_ptr<QPromise<void>>> gates_;
};

}  // namespace testsupport
