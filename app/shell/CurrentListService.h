#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

#include "app/shell/LogService.h"
#include "app/shell/ServiceRoles.h"
#include "core/entities/Product.h"
#include "core/services/IProductListService.h"

namespace brevinkart {

// Remembers which saved product list is the current one (the product screens add to it, the
// saved-list screens show and change it) in the platform's preferences, and adds products to it.
class CurrentListService {
public:
    // The preferences key of the current list's name.
    static inline const QString CurrentListKey = QStringLiteral("brevinkart.current-list");
    // The analytics action of adding a product to a list; the product search uses the same text.
    static inline const QString AddToListActionText = QStringLiteral("add_to_list");
    // The analytics category of adding to a saved list.
    static constexpr AnalyticsEventCategory AddToListCategory = AnalyticsEventCategory::List;

    // The preferences are made on first use (by default the application's settings file). Null
    // services are refused with std::invalid_argument.
    CurrentListService(std::shared_ptr<IProductListService> productLists, std::shared_ptr<LogService> log,
                       std::function<std::shared_ptr<PreferencesRole>()> makePreferences = nullptr);

    // The stored name; the localized default list name when none is stored or the stored value
    // is not a text.
    QString GetCurrentListName() const;
    void SetCurrentListName(const QString& name);
    // Forgets the stored name, so the default list name is current again.
    void ResetCurrentListName();

    // Adds the product to the current list (or raises its quantity there), then reports the
    // addition to analytics with the product number as label. A null product is refused with
    // std::invalid_argument; a failing add reports nothing and propagates.
    QCoro::Task<void> AddProductAsync(std::shared_ptr<Product> product);

private:
    PreferencesRole& Preferences() const;

    std::shared_ptr<IProductListService> productLists_;
    std::shared_ptr<LogService> log_;
    std::function<std::shared_ptr<PreferencesRole>()> makePreferences_;
    mutable std::once_flag preferencesMade_;
    mutable std::shared_ptr<PreferencesRole> preferences_;
};

}  // namespace brevinkart
