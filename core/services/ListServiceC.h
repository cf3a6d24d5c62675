#pragma once

#include <memory>

#include "core/entities/FlagValue.h"
#include "core/services/IApiClient.h"
#include "core/services/IListServiceC.h"
#include "core/services/SettingsStore.h"

namespace brevinkart {

// Keeps the stored items and the price-display flag in the settings store.
class ListServiceC : public IListServiceC {
public:
    static constexpr const char* kItemsKey = "stored-items";
    // The price-display flag; the price display reads the same key.
    static constexpr const char* kFlagKey = "price-display";
    static constexpr const char* kRegisterTemplate = "items/register?number={0}&code={1}";

    ListServiceC(std::shared_ptr<SettingsStore> store, std::shared_ptr<IApiClient> api);

    QCoro::Task<void> SaveItemAsync(std::shared_ptr<DataRecord06> item) override;
    QCoro::Task<StoredItems> GetItemsAsync() override;
    QCoro::Task<int> GetItemCountKindAsync() override;
    QCoro::Task<bool> RemoveItemAsync(QString key) override;
    QCoro::Task<int> RegisterItemAsync(QString itemNumber, QString code) override;
    bool HasSpecialItem() override;
    QCoro::Task<void> ToggleFlagAsync() override;
    QCoro::Task<void> SetFlagAsync(bool value) override;
    QCoro::Task<bool> GetFlagAsync() override;

private:
    // The stored items; a stored list with an empty element fails with
    // StoredValueError.
    StoredItems ReadItems();
    std::optional<FlagValue> ReadFlag();

    std::shared_ptr<SettingsStore> store_;
    std::shared_ptr<IApiClient> api_;
};

}  // namespace brevinkart
