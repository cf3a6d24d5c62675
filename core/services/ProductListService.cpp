/*
 * Keeps named product lists in the settings store, all under one key, and exchanges shared lists
 * with the web service. Adding, removing and deleting read every list, edit the map and write it
 * back whole, holding writeLock_ from the read to the write. ReadLists and WriteLists take no lock
 * themselves and rely on their caller for it. The methods that lock contain no co_await, so the
 * mutex is never held across a suspension; the two sharing methods use neither lock nor store.
 */
#include "core/services/ProductListService.h"

#include <QRegularExpression>
#include <QUuid>
#include <stdexcept>

#include "core/services/InvalidReplyException.h"
#include "core/services/PathTemplate.h"
#include "core/services/StoredValue.h"

namespace brevinkart {

// Static because all instances use the same settings key. It is not recursive: a method that holds
// it must not call another one that locks, such as ContainsAsync.
std::mutex ProductListService::writeLock_;

namespace {

using StoredLists = QList<std::shared_ptr<SavedProductList>>;

QString Key() { return QString::fromLatin1(ProductListService::kSettingsKey); }

// Dereferences without checks, relying on ReadLists to have refused null entries and missing
// products. The result is shared with the list, so changing it changes the list.
std::shared_ptr<ProductListEntry> FindEntry(const ProductListEntries& list, qint64 productId) {
    for (const auto& existing : list) {
        if (existing->Product->Id == productId) return existing;
    }
    return nullptr;
}

}  // namespace

ProductListService::ProductListService(std::shared_ptr<SettingsStore> store, std::shared_ptr<IApiClient> api,
                                       std::shared_ptr<RequestContext> context)
    : store_(std::move(store)), api_(std::move(api)), context_(std::move(context)) {
    if (!store_ || !api_ || !context_)
        throw std::invalid_argument("ProductListService needs a settings store, an API client and a request context");
}

bool ProductListService::IsShareId(const QString& identifier) {
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return form.match(identifier).hasMatch();
}

// A missing key reads as no lists. If two stored lists have the same name, the later one wins.
ProductLists ProductListService::ReadLists() {
    ProductLists lists;
    if (!store_->Exists(Key())) return lists;
    const StoredLists stored = store_->GetValue(Key(), StoredLists{});
    const auto damaged = [](const QString& reason) {
        return StoredValueError(Key(), QStringLiteral("saved product lists"), reason);
    };
    for (const auto& list : stored) {
        // One damaged list fails the whole read, so a caller about to edit never gets to
        // WriteLists and the stored data is not overwritten with a partial copy.
        if (!list) throw damaged(QStringLiteral("a list is empty"));
        for (const auto& entry : list->Entries) {
            if (!entry || !entry->Product)
                throw damaged(QStringLiteral("the list \"%1\" has an entry without a product").arg(list->Name));
        }
        lists.insert(list->Name, list->Entries);
    }
    return lists;
}

// Replaces the whole setting. An empty map is stored as an empty list; the key is not removed,
// unlike in ClearAsync.
void ProductListService::WriteLists(const ProductLists& lists) {
    StoredLists stored;
    for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
        auto list = std::make_shared<SavedProductList>();
        list->Name = it.key();
        list->Entries = it.value();
        stored.append(std::move(list));
    }
    store_->SetValue(Key(), stored);
}

QCoro::Task<void> ProductListService::AddOrIncrementAsync(std::shared_ptr<ProductListEntry> entry, QString listName) {
    if (entry && !entry->Product) throw std::invalid_argument("A saved-list entry needs a product");
    std::lock_guard lock(writeLock_);
    ProductLists lists = ReadLists();
    // Creates the list if the name is new, so a call with a null entry just makes sure that the
    // list exists.
    ProductListEntries& list = lists[listName];
    if (entry) {
        if (auto existing = FindEntry(list, entry->Product->Id)) {
            // A given quantity replaces the stored one, an absent one counts up: with 2 stored, 5
            // gives 5 and none gives 3. If neither has a quantity, it stays absent.
            if (entry->Quantity)
                existing->Quantity = entry->Quantity;
            else if (existing->Quantity)
                ++*existing->Quantity;
            existing->IsChecked = entry->IsChecked;
        } else {
            // The caller's own object is changed here, as the pointer is shared.
            if (!entry->Quantity) entry->Quantity = 1;
            list.append(entry);
        }
    }
    WriteLists(lists);
    co_return;
}

QCoro::Task<void> ProductListService::RemoveAsync(std::shared_ptr<ProductListEntry> entry, QString listName) {
    std::lock_guard lock(writeLock_);
    ProductLists lists = ReadLists();
    const auto it = lists.find(listName);
    // Unlike DeleteListAsync, which ignores an unknown name, this one throws.
    if (it == lists.end())
        throw std::out_of_range(QStringLiteral("There is no saved list named \"%1\"").arg(listName).toStdString());
    if (entry && entry->Product) {
        ProductListEntries& list = it.value();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i)->Product->Id == entry->Product->Id) {
                list.removeAt(i);
                // Stops at the first match, as ids are unique within a list. A list that becomes
                // empty stays stored under its name.
                break;
            }
        }
    }
    WriteLists(lists);
    co_return;
}

QCoro::Task<void> ProductListService::DeleteListAsync(QString listName) {
    std::lock_guard lock(writeLock_);
    ProductLists lists = ReadLists();
    lists.remove(listName);
    WriteLists(lists);
    co_return;
}

QCoro::Task<bool> ProductListService::ContainsAsync(QString listName) {
    std::lock_guard lock(writeLock_);
    co_return ReadLists().contains(listName);
}

QCoro::Task<ProductListEntries> ProductListService::GetListAsync(QString listName) {
    if (listName.isEmpty()) co_return ProductListEntries{};
    std::lock_guard lock(writeLock_);
    // An unknown name gives an empty list, just like a list without entries; ContainsAsync tells
    // them apart.
    co_return ReadLists().value(listName);
}

QCoro::Task<ProductLists> ProductListService::GetListsAsync() {
    std::lock_guard lock(writeLock_);
    co_return ReadLists();
}

QCoro::Task<QString> ProductListService::ShareListAsync(QList<std::shared_ptr<DataRecord17>> payload) {
    DataRecord16 body;
    // Without braces the id has the 8-4-4-4-12 form that IsShareId accepts. The caller receives it
    // only after the post has succeeded, since a failure leaves the coroutine by exception.
    body.ShareId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    body.SharedEntries = std::move(payload);
    body.ContextTextA = context_->ContextA();
    body.ContextTextB = context_->ContextB();
    co_await api_->PostAsync(QString::fromLatin1(kSharePath), QVariant::fromValue(body));
    co_return body.ShareId;
}

QCoro::Task<std::shared_ptr<DataRecord16>> ProductListService::GetSharedListAsync(QString identifier) {
    // The identifier comes from a link opened from outside the app: only the
    // form the app itself makes is sent.
    if (!IsShareId(identifier)) throw std::invalid_argument("The shared-list identifier is not valid");
    const QString path = PathTemplate::Fill(kSharedListTemplate, {identifier});
    auto shared = co_await api_->GetAsync<std::shared_ptr<DataRecord16>>(path);
    // A null reply is passed on as null, so callers must check for it; a null entry fails the
    // whole reply.
    if (shared && shared->SharedEntries.contains(nullptr))
        throw InvalidReplyException(QStringLiteral("The shared list has an empty entry"));
    co_return shared;
}

QCoro::Task<void> ProductListService::ClearAsync() {
    // Without the lock, the removal could fall between another call's read and write, and that
    // write would bring the old lists back.
    std::lock_guard lock(writeLock_);
    store_->RemoveValue(Key());
    co_return;
}

}  // namespace brevinkart
