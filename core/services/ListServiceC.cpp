/*
 * Keeps a keyed item list and one flag in the settings store, with no copy in memory: each
 * operation reads what it needs, changes its local copy and writes that back. Items of the special
 * type tie the two entries together, since saving one turns the flag false and removing the last
 * one turns it true again. Registration is the one operation that uses the web client, and it
 * stores an accepted item through the ordinary save, so the same flag handling applies.
 */
#include "core/services/ListServiceC.h"

#include <QLoggingCategory>
#include <algorithm>
#include <stdexcept>

#include "core/services/ApiExceptions.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/PathTemplate.h"
#include "core/services/RegistrationReply.h"
#include "core/services/StoredValue.h"

namespace brevinkart {

Q_LOGGING_CATEGORY(lcStoredItems, "brevinkart.core.storeditems")

namespace {

QString ItemsKey() { return QString::fromLatin1(ListServiceC::kItemsKey); }
QString FlagKey() { return QString::fromLatin1(ListServiceC::kFlagKey); }

bool IsSpecial(const std::shared_ptr<DataRecord06>& item) { return item->Type == IListServiceC::SpecialType; }

}  // namespace

ListServiceC::ListServiceC(std::shared_ptr<SettingsStore> store, std::shared_ptr<IApiClient> api)
    : store_(std::move(store)), api_(std::move(api)) {
    if (!store_ || !api_) throw std::invalid_argument("ListServiceC needs a settings store and an API client");
}

StoredItems ListServiceC::ReadItems() {
    if (!store_->Exists(ItemsKey())) return {};
    StoredItems items = store_->GetValue(ItemsKey(), StoredItems{});
    // Rejecting null elements here lets the key searches and IsSpecial dereference every item
    // without a check of their own.
    if (items.contains(nullptr))
        throw StoredValueError(ItemsKey(), QStringLiteral("stored items"), QStringLiteral("an item is empty"));
    return items;
}

// nullopt means no flag is stored, which differs from a stored false: toggling and setting then
// write nothing, and GetFlagAsync answers true.
std::optional<FlagValue> ListServiceC::ReadFlag() {
    if (!store_->Exists(FlagKey())) return std::nullopt;
    return store_->GetValue(FlagKey(), FlagValue());
}

QCoro::Task<void> ListServiceC::SaveItemAsync(std::shared_ptr<DataRecord06> item) {
    if (!item) throw std::invalid_argument("No item to save");
    StoredItems items = ReadItems();
    const auto same = std::find_if(items.begin(), items.end(), [&](const std::shared_ptr<DataRecord06>& stored) {
        return stored->Key == item->Key;
    });
    // Erasing before appending keeps one entry per key and puts the newest last: saving B into A,
    // B, C gives A, C, B.
    if (same != items.end()) items.erase(same);
    items.append(item);

    // The flag is written before the list, so an exception from that write leaves the stored items
    // unchanged.
    if (IsSpecial(item)) {
        // A flag that cannot be read is replaced by a new one.
        FlagValue flag;
        try {
            flag = ReadFlag().value_or(FlagValue());
        } catch (const std::exception& error) {
            qCWarning(lcStoredItems) << "Replacing an unreadable price-display flag:" << error.what();
        }
        flag.Value = false;
        store_->SetValue(FlagKey(), flag);
    }
    store_->SetValue(ItemsKey(), items);
    co_return;
}

QCoro::Task<StoredItems> ListServiceC::GetItemsAsync() { co_return ReadItems(); }

QCoro::Task<int> ListServiceC::GetItemCountKindAsync() {
    const qsizetype count = ReadItems().size();
    // Counts of 0, 1 and 5 give 0, 1 and 2.
    co_return count > 1 ? 2 : int(count);
}

QCoro::Task<bool> ListServiceC::RemoveItemAsync(QString key) {
    StoredItems items = ReadItems();
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const std::shared_ptr<DataRecord06>& stored) { return stored->Key == key; });
    if (found == items.end()) co_return false;
    // Holds the item past the erase, which invalidates the iterator; its type is still needed
    // below.
    const std::shared_ptr<DataRecord06> removed = *found;
    items.erase(found);
    store_->SetValue(ItemsKey(), items);

    // HasSpecialItem reads the store again, so the shortened list must already be written or the
    // removed item would still be found.
    if (IsSpecial(removed) && !HasSpecialItem()) {
        // Toggling inverts, so it runs only on a false flag; a true one would be switched off. A
        // missing flag reads as true and is left missing.
        if (!co_await GetFlagAsync()) co_await ToggleFlagAsync();
    }
    co_return true;
}

QCoro::Task<int> ListServiceC::RegisterItemAsync(QString itemNumber, QString code) {
    // The typed number and code go into the query percent-encoded; they are
    // personal, so no message or log carries the path with them.
    const QString path = PathTemplate::Fill(kRegisterTemplate, {itemNumber, code});
    const ApiResponse response =
        co_await api_->GetAsync(path, QMetaType::fromType<std::shared_ptr<RegistrationReply>>());
    // Tested before the conversion, because an invalid variant would also convert to a null
    // pointer and pass for an empty reply. The section call keeps only the text before the
    // question mark, here "items/register".
    if (!response.Value.isValid())
        throw ApiStatusException(response.Status, path.section(QLatin1Char('?'), 0, 0),
                                 QMetaType::fromType<RegistrationReply>());
    const auto reply = response.Value.value<std::shared_ptr<RegistrationReply>>();
    if (!reply) throw InvalidReplyException(QStringLiteral("The registration reply is empty"));
    if (reply->Status == RegistrationReply::Accepted) {
        if (!reply->Item || reply->Item->Key.isEmpty())
            throw InvalidReplyException(QStringLiteral("The registration was accepted without an item to store"));
        // Awaited before returning, so a storage failure reaches the caller in place of an
        // accepted status.
        co_await SaveItemAsync(reply->Item);
    }
    // This is the status inside the reply, not the HTTP one; values other than Accepted are
    // returned with nothing stored.
    co_return reply->Status;
}

bool ListServiceC::HasSpecialItem() {
    const StoredItems items = ReadItems();
    return std::any_of(items.begin(), items.end(), IsSpecial);
}

QCoro::Task<void> ListServiceC::ToggleFlagAsync() {
    if (std::optional<FlagValue> flag = ReadFlag()) {
        flag->Value = !flag->Value;
        store_->SetValue(FlagKey(), *flag);
    }
    co_return;
}

QCoro::Task<void> ListServiceC::SetFlagAsync(bool value) {
    if (std::optional<FlagValue> flag = ReadFlag()) {
        flag->Value = value;
        store_->SetValue(FlagKey(), *flag);
    }
    co_return;
}

QCoro::Task<bool> ListServiceC::GetFlagAsync() {
    const std::optional<FlagValue> flag = ReadFlag();
    co_return flag ? flag->Value : true;
}

}  // namespace brevinkart
