/*
 * Stands in for the stored item service with a plain list and a set of public fields that choose
 * each outcome. A call is written to the journal before its failure field is looked at, so failed
 * calls can be seen there as well. The failures are thrown inside coroutines and reach the caller
 * when it awaits the task.
 */
#pragma once

#include <QCoroTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <exception>
#include <memory>

#include "core/services/IListServiceC.h"

namespace testsupport {

// Stored items kept in memory. RegisterItemAsync records the number and code
// and answers `RegisterStatus` (or fails with `RegisterFailure`), after
// `RegisterDelay` when set; an accepted registration stores `RegisteredItem`
// when set. GetItemsAsync fails with `ReadFailure` when set, RemoveItemAsync
// with `RemoveFailure`. `Journal` names every call in order.
class FakeListServiceC : public brevinkart::IListServiceC {
public:
    brevinkart::StoredItems Items;
    int RegisterStatus = 1;
    std::shared_ptr<brevinkart::DataRecord06> RegisteredItem;
    std::exception_ptr RegisterFailure;
    std::exception_ptr ReadFailure;
    std::exception_ptr RemoveFailure;
    std::chrono::milliseconds RegisterDelay{0};
    QList<QStringList> Registrations;
    // Held through a shared pointer so that a test can give several fakes the same journal and
    // read the order of calls across them.
    std::shared_ptr<QStringList> Journal = std::make_shared<QStringList>();

    QCoro::Task<void> SaveItemAsync(std::shared_ptr<brevinkart::DataRecord06> item) override {
        Journal->append(QStringLiteral("SaveItemAsync"));
        Store(std::move(item));
        co_return;
    }
    QCoro::Task<brevinkart::StoredItems> GetItemsAsync() override {
        Journal->append(QStringLiteral("GetItemsAsync"));
        if (ReadFailure) std::rethrow_exception(ReadFailure);
        // A copy: `co_return Items;` would move the member out.
        co_return brevinkart::StoredItems(Items);
    }
    QCoro::Task<int> GetItemCountKindAsync() override {
        Journal->append(QStringLiteral("GetItemCountKindAsync"));
        // Reports a kind and not a count: no items give 0, one item gives 1, and two or more give
        // 2.
        co_return Items.size() > 1 ? 2 : static_cast<int>(Items.size());
    }
    QCoro::Task<bool> RemoveItemAsync(QString key) override {
        Journal->append(QStringLiteral("RemoveItemAsync ") + key);
        if (RemoveFailure) std::rethrow_exception(RemoveFailure);
        // Removes the first item with the key and stops there. An unknown key leaves the list as
        // it was and answers false.
        for (int i = 0; i < Items.size(); ++i) {
            if (Items[i]->Key != key) continue;
            Items.removeAt(i);
            co_return true;
        }
        co_return false;
    }
    QCoro::Task<int> RegisterItemAsync(QString itemNumber, QString code) override {
        Journal->append(QStringLiteral("RegisterItemAsync"));
        Registrations.append({itemNumber, code});
        // The call is recorded before the delay, so a test can see it while it is still running.
        // The failure and the status are read after the delay and may be set in the meantime.
        if (RegisterDelay.count() > 0) co_await QCoro::sleepFor(RegisterDelay);
        if (RegisterFailure) std::rethrow_exception(RegisterFailure);
        // Only status 1 stores the item. A failure has already left the coroutine above, so it
        // stores nothing.
        if (RegisterStatus == 1 && RegisteredItem) Store(RegisteredItem);
        co_return RegisterStatus;
    }
    // This and the three flag calls below give fixed answers and are not journalled; GetFlagAsync
    // answers true whatever was set before.
    bool HasSpecialItem() override { return false; }
    QCoro::Task<void> ToggleFlagAsync() override { co_return; }
    QCoro::Task<void> SetFlagAsync(bool) override { co_return; }
    QCoro::Task<bool> GetFlagAsync() override { co_return true; }

private:
    // Keeps at most one item per key, which lets the loop stop at the first match. The new item
    // goes to the end: storing A again in a list of A, B gives B, A. The item must not be null,
    // since its key is read.
    void Store(std::shared_ptr<brevinkart::DataRecord06> item) {
        for (int i = 0; i < Items.size(); ++i) {
            if (Items[i]->Key == item->Key) {
                Items.removeAt(i);
                break;
            }
        }
        Items.append(std::move(item));
    }
};

}  // namespace testsupport
