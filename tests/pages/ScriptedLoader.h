#pragma once

#include <QCoroTask>
#include <memory>

#include "app/viewmodels/ProductSheetViewModel.h"
#include "toolkit/ui/Completion.h"

namespace pagetests {

// Stands in for the product loader: answers as scripted, or loads from the service as the real
// one does. Counts the loaders made.
class ScriptedLoader : public brevinkart::ProductSheetViewModel {
public:
    enum class Answer { FromService, False, TrueWithoutProduct, Held };
    static inline Answer Mode = Answer::FromService;
    static inline int Made = 0;
    static inline std::unique_ptr<toolkit::ui::Completion<bool>> Hold;

    ScriptedLoader() { ++Made; }

    QCoro::Task<bool> LoadAsync() override {
        switch (Mode) {
            case Answer::FromService: {
                QCoro::Task<bool> load = brevinkart::ProductSheetViewModel::LoadAsync();
                const bool loaded = co_await std::move(load);
                co_return loaded;
            }
            case Answer::False:
                co_return false;
            case Answer::TrueWithoutProduct:
                co_return true;
            case Answer::Held: {
                QCoro::Task<bool> held = Hold->Task();
                const bool answer = co_await std::move(held);
                co_return answer;
            }
        }
        co_return false;
    }
};

}  // namespace pagetests
