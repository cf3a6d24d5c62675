/*
 * Registers the record types with the toolkit's JSON registry, one template call per type, in a
 * single pass guarded by a static. ApiServiceA depends on it: the results it asks for, such as
 * SearchResult and Product, and the DataRecord18 body it posts are in this list. A new record type
 * needs its include and its line here before a request uses it.
 */
#include "core/services/ApiRecords.h"

#include "core/entities/CategoryEntry.h"
#include "core/entities/DataRecord01.h"
#include "core/entities/DataRecord04.h"
#include "core/entities/DataRecord06.h"
#include "core/entities/DataRecord10.h"
#include "core/entities/DataRecord12.h"
#include "core/entities/DataRecord13.h"
#include "core/entities/DataRecord14.h"
#include "core/entities/DataRecord16.h"
#include "core/entities/DataRecord17.h"
#include "core/entities/DataRecord18.h"
#include "core/entities/DataRecord34.h"
#include "core/entities/DataRecord38.h"
#include "core/entities/GeoCoordinate.h"
#include "core/entities/Product.h"
#include "core/entities/ProductPageA.h"
#include "core/entities/ProductPageB.h"
#include "core/entities/ProductPrice.h"
#include "core/entities/ProductStoreData.h"
#include "core/entities/QuantityWithUnit.h"
#include "core/entities/RatingSummary.h"
#include "core/entities/SearchResult.h"
#include "core/entities/SpecialOpeningHours.h"
#include "core/entities/StartupStatus.h"
#include "core/entities/Store.h"
#include "core/entities/TimeLimitedItem.h"
#include "core/entities/WeeklyOpeningHours.h"
#include "toolkit/json/JsonTypeRegistry.h"

namespace brevinkart {

void RegisterApiRecords() {
    // A function-local static is initialized by the first caller, and other threads arriving
    // meanwhile wait until the list is complete, so nobody goes on with half of it. Should a
    // registration throw, the static stays uninitialized and the next call runs the list again
    // from the top.
    static const bool registered = [] {
        using toolkit::RegisterJsonRecord;
        RegisterJsonRecord<Product>();
        RegisterJsonRecord<ProductPrice>();
        RegisterJsonRecord<QuantityWithUnit>();
        RegisterJsonRecord<RatingSummary>();
        RegisterJsonRecord<DataRecord12>();
        RegisterJsonRecord<SearchResult>();
        RegisterJsonRecord<ProductPageA>();
        RegisterJsonRecord<ProductPageB>();
        RegisterJsonRecord<DataRecord34>();
        RegisterJsonRecord<DataRecord38>();
        RegisterJsonRecord<ProductStoreData>();
        RegisterJsonRecord<DataRecord10>();
        RegisterJsonRecord<DataRecord01>();
        RegisterJsonRecord<DataRecord18>();
        RegisterJsonRecord<DataRecord04>();
        RegisterJsonRecord<DataRecord06>();
        RegisterJsonRecord<DataRecord13>();
        RegisterJsonRecord<DataRecord14>();
        RegisterJsonRecord<DataRecord16>();
        RegisterJsonRecord<DataRecord17>();
        RegisterJsonRecord<Store>();
        RegisterJsonRecord<WeeklyOpeningHours>();
        RegisterJsonRecord<SpecialOpeningHours>();
        RegisterJsonRecord<GeoCoordinate>();
        RegisterJsonRecord<CategoryEntry>();
        RegisterJsonRecord<StartupStatus>();
        RegisterJsonRecord<TimeLimitedItem>();
        // The value itself is meaningless; it only gives the static something to be initialized
        // with.
        return true;
    }();
    (void)registered;
}

}  // namespace brevinkart
