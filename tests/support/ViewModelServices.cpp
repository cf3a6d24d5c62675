/*
 * Connects the fakes of one test to the process-wide resolver. The constructor collects them in a
 * builder and applies it to the shared container, where a newer registration of a service replaces
 * the one left by an earlier test.
 */
#include "tests/support/ViewModelServices.h"

#include "app/shell/AnalyticsService.h"
#include "app/shell/LocalizationService.h"
#include "app/shell/LogService.h"
#include "app/shell/UriOpener.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/ServiceResolver.h"

namespace testsupport {

toolkit::Container& ViewModelServices::Container() {
    // Installed on first use only; later calls return the same container, with whatever was
    // registered before.
    if (!brevinkart::ServiceResolver::IsSet())
        brevinkart::ServiceResolver::SetContainer(std::make_shared<toolkit::Container>());
    return *brevinkart::ServiceResolver::Container();
}

ViewModelServices::ViewModelServices() {
    toolkit::ContainerBuilder builder;
    builder.RegisterInstance<brevinkart::AnalyticsService>(Analytics);
    builder.RegisterInstance<brevinkart::LogService>(Log);
    // No service type is named, so the location service is registered under its own class.
    builder.RegisterInstance(Location);
    builder.RegisterInstance<brevinkart::UriOpener>(Uris);
    builder.RegisterInstance<brevinkart::LocalizationService>(Localization);
    builder.RegisterInstance<brevinkart::IPageFactory>(Pages);
    Container().Update(builder);
}

// The container still shares the page factory after this object is gone, so the factory's own
// destruction cannot be relied on to remove the pages.
ViewModelServices::~ViewModelServices() { Pages->DeleteUnheldPages(); }

}  // namespace testsupport
