/*
 * Stands in for the saved-list service where a test only needs to see what was added. Adds land in
 * `calls` in call order and nothing is fed back to the reading operations, so a list that was just
 * added to still reads as absent and empty.
 */
#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <stdexcept>

#include "core/services/IProductListService.h"

namespace testsupport {

// Records every product added to a saved list (and fails the add with `fail`); the other
// operations answer empty.
class RecordingProductListService : public brevinkart::IProductListService {
public:
    struct Call {
        // The caller's own object, not a copy: a later change to the entry shows here too, and a
        // null entry is recorded as null.
        std::shared_ptr<brevinkart::ProductListEntry> entry;
        QString listName;
    };
    QList<Call> calls;
    bool fail = false;
    QCoro::Task<void> AddOrIncrementAsync(std::shared_ptr<brevinkart::ProductListEntry> entry,
                                          QString listName) override {
        // Thrown before the append, so a failed add leaves no trace in `calls`.
        if (fail) throw std::runtime_error("storage full");
        calls.append({entry, listName});
        co_return;
    }
    QCoro::Task<void> RemoveAsync(std::shared_ptr<brevinkart::ProductListEntry>, QString) override { co_return; }
    QCoro::Task<void> DeleteListAsync(QString) override { co_return; }
    QCoro::Task<bool> ContainsAsync(QString) override { co_return false; }
    QCoro::Task<brevinkart::ProductListEntries> GetListAsync(QString) override {
        co_return brevinkart::ProductListEntries();
    }
    QCoro::Task<brevinkart::ProductLists> GetListsAsync() override { co_return brevinkart::ProductLists(); }
    QCoro::Task<QString> ShareListAsync(QList<std::shared_ptr<brevinkart::DataRecord17>>) override {
        co_return QString();
    }
    QCoro::Task<std::shared_ptr<brevinkart::DataRecord16>> GetSharedListAsync(QString) override {
        co_return std::shared_ptr<brevinkart::DataRecord16>();
    }
    QCoro::Task<void> ClearAsync() override { co_return; }
};

}  // namespace testsupport
