#pragma once

#include <QStringList>
#include <memory>

#include "core/services/LocationService.h"
#include "core/services/PhoneDialer.h"
#include "tests/support/FakeLocalizationService.h"
#include "tests/support/RecordingAnalyticsService.h"
#include "tests/support/RecordingLogService.h"
#include "tests/support/RecordingPageFactory.h"
#include "tests/support/RecordingUriOpener.h"
#include "toolkit/di/Container.h"

namespace testsupport {

// Records every number dialled.
class RecordingPhoneDialer : public brevinkart::PhoneDialer {
public:
    QStringList Numbers;
    void DialNumber(const QString& number) override { Numbers.append(number); }
};

// The services every view model and page base resolves, as fresh fakes for
// each test. The resolver takes one container per process, so the first
// instance installs it and every instance updates it with its own fakes:
// make one per test (a fixture member), before any view model. `Register`
// adds a test's own services the same way. Not thread-safe; tests build
// their view models on the main thread.
//
// `Pages` serves IPageFactory; the stand-in pages it made that nothing holds
// are deleted with this object.
class ViewModelServices {
public:
    ViewModelServices();
    ~ViewModelServices();
    ViewModelServices(const ViewModelServices&) = delete;
    ViewModelServices& operator=(const ViewModelServices&) = delete;

    std::shared_ptr<RecordingAnalyticsService> Analytics = std::make_shared<RecordingAnalyticsService>();
    std::shared_ptr<RecordingLogService> Log = std::make_shared<RecordingLogService>();
    std::shared_ptr<brevinkart::LocationService> Location = std::make_shared<brevinkart::LocationService>();
    std::shared_ptr<RecordingUriOpener> Uris = std::make_shared<RecordingUriOpener>();
    std::shared_ptr<FakeLocalizationService> Localization = std::make_shared<FakeLocalizationService>();
    std::shared_ptr<RecordingPageFactory> Pages = std::make_shared<RecordingPageFactory>();

    // Serves `instance` as `Service` for this test.
    template <typename Service, typename Impl>
    void Register(std::shared_ptr<Impl> instance) {
        toolkit::ContainerBuilder builder;
        builder.template RegisterInstance<Service, Impl>(std::move(instance));
        Container().Update(builder);
    }
    // Serves `Impl`, made anew at each resolution, as `Service` for this test.
    template <typename Service, typename Impl = Service>
    void RegisterType() {
        toolkit::ContainerBuilder builder;
        builder.Register<Service, Impl>();
        Container().Update(builder);
    }

    static toolkit::Container& Container();
};

}  // namespace testsupport
