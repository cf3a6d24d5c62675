/*
 * Keeps the current list's name in a preferences store and uses it to route added products. Reads,
 * writes and resets share one lazily made store. The name is looked up afresh for each add, so a
 * changed name applies from the next product on.
 */
#include "app/shell/CurrentListService.h"

#include <stdexcept>

#include "app/shell/SettingsPreferences.h"
#include "app/shell/StringResources.h"

namespace brevinkart {

CurrentListService::CurrentListService(std::shared_ptr<IProductListService> productLists,
                                       std::shared_ptr<LogService> log,
                                       std::function<std::shared_ptr<PreferencesRole>()> makePreferences)
    : productLists_(std::move(productLists)), log_(std::move(log)), makePreferences_(std::move(makePreferences)) {
    if (!productLists_ || !log_) throw std::invalid_argument("CurrentListService needs the list and log services");
    if (!makePreferences_) makePreferences_ = [] { return std::make_shared<SettingsPreferences>(); };
}

PreferencesRole& CurrentListService::Preferences() const {
    // Runs the factory once even when threads race; if it throws, the flag stays unset and the
    // next call tries again.
    std::call_once(preferencesMade_, [this] { preferences_ = makePreferences_(); });
    return *preferences_;
}

QString CurrentListService::GetCurrentListName() const {
    if (Preferences().Contains(CurrentListKey)) {
        const QVariant stored = Preferences().Value(CurrentListKey);
        // Anything but a text (a value written by something else) would name no list.
        if (stored.typeId() == QMetaType::QString) return stored.toString();
    }
    return StringResources::DefaultListName();
}

void CurrentListService::SetCurrentListName(const QString& name) { Preferences().SetValue(CurrentListKey, name); }

void CurrentListService::ResetCurrentListName() { Preferences().Remove(CurrentListKey); }

// As this is a coroutine, the null refusal reaches the caller when the task is awaited, not at the
// call. Taking the pointer by value keeps the product alive across the suspension, since its Id is
// read afterwards.
QCoro::Task<void> CurrentListService::AddProductAsync(std::shared_ptr<Product> product) {
    if (!product) throw std::invalid_argument("AddProductAsync needs a product");
    auto entry = std::make_shared<ProductListEntry>();
    entry->Product = product;
    co_await productLists_->AddOrIncrementAsync(entry, GetCurrentListName());
    log_->TrackEvent(AddToListCategory, AddToListActionText, QString::number(product->Id), std::nullopt);
}

}  // namespace brevinkart
