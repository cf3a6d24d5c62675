/*
 * Drives a BaseViewModel through its public calls and checks what it promises to screens: guarded
 * execution, busy and loaded flags, error events, cancellation tokens, a service lookup and the
 * contact operations. The fixture collects the Error events of its view model in a list, so a test
 * compares return value, flags and recorded errors after a call. Connectivity is process-wide
 * state and is put back afterwards, while the view model and the test services are built anew for
 * each test. The last test reads the flags through QML bindings instead of C++ getters.
 */
#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <memory>
#include <stdexcept>

#include "app/shell/App.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/NoConnectionException.h"
#include "core/services/ApiClient.h"
#include "core/services/ApiServiceA.h"
#include "core/services/RequestContext.h"
#include "tests/support/NorthContext.h"
#include "tests/support/RunSync.h"
#include "tests/support/ViewModelServices.h"

namespace {

using brevinkart::App;
using brevinkart::BaseViewModel;
using brevinkart::BusyScope;
using brevinkart::ViewModelErrorEventArgs;

// Restores the process-wide connectivity flag after each test.
class ConnectivityGuard {
public:
    // The flag is read while the fixture is being built, before a test body can change it, so the
    // destructor writes back the value from before the test.
    ConnectivityGuard() : saved_(App::IsConnected()) {}
    ~ConnectivityGuard() { App::SetIsConnected(saved_); }

private:
    bool saved_;
};

class BaseViewModelTest : public ::testing::Test {
protected:
    // Members are built from top to bottom and destroyed in reverse, so the services exist before
    // the view model is constructed and outlive it.
    testsupport::ViewModelServices services;
    ConnectivityGuard connectivity;
    BaseViewModel viewModel;
    QList<ViewModelErrorEventArgs> errors;

    void SetUp() override {
        // The view model is also the context object, which ties the connection to its lifetime.
        // The sender check makes sure that the event names the view model that raised it.
        QObject::connect(&viewModel, &BaseViewModel::Error, &viewModel,
                         [this](QObject* sender, const ViewModelErrorEventArgs& args) {
                             EXPECT_EQ(sender, &viewModel);
                             errors.append(args);
                         });
    }
};

// Rethrows the stored exception, because what an exception_ptr holds can be examined only by
// catching it. The handler for E also matches types derived from E. The pointer must not be null,
// which is a precondition of rethrow_exception.
template <typename E>
bool Holds(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const E&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Runs each case twice, through TryExecute with a plain callable and through TryExecuteAsync with
// a coroutine, and expects the same outcome from both.
TEST_F(BaseViewModelTest, GuardedExecutionRunsReportsAndAlwaysClearsBusy) {
    enum class Outcome { Runs, Throws };
    struct Case {
        const char* what;
        bool needsNetwork;
        bool connected;
        Outcome outcome;
        bool expectRun;
        bool expectResult;
        bool expectNoConnection;
    };
    // In the row "offline, network action" the body is never entered: ran stays false, the call
    // returns false and the one recorded error holds NoConnectionException. With needsNetwork
    // false the same offline state does not matter and the body runs.
    const Case cases[] = {
        {"online, network action", true, true, Outcome::Runs, true, true, false},
        {"offline, network action", true, false, Outcome::Runs, false, false, true},
        {"offline, local action", false, false, Outcome::Runs, true, true, false},
        {"online, failing action", true, true, Outcome::Throws, true, false, false},
        {"offline, failing local action", false, false, Outcome::Throws, true, false, false},
    };
    for (const Case& c : cases) {
        for (const bool awaitable : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (awaitable ? " (awaitable)" : ""));
            // The list serves all ten runs, five cases in two forms, so it is emptied first.
            // Otherwise the size check below would count errors of earlier runs.
            errors.clear();
            App::SetIsConnected(c.connected);
            bool ran = false;
            bool busyWhileRunning = false;
            auto body = [&] {
                ran = true;
                // Busy is sampled inside the body, since the flag is already cleared when the call
                // returns. The throw comes after it so that failing cases record the sample as
                // well.
                busyWhileRunning = viewModel.IsBusy();
                if (c.outcome == Outcome::Throws) throw std::runtime_error("shelf empty");
            };
            bool result = false;
            if (awaitable) {
                result = testsupport::RunSync(viewModel.TryExecuteAsync(
                    [&]() -> QCoro::Task<void> {
                        body();
                        // This makes the lambda a coroutine. Without it the body would be an
                        // ordinary function that returns no task.
                        co_return;
                    },
                    c.needsNetwork));
            } else {
                result = viewModel.TryExecute(body, c.needsNetwork);
            }
            EXPECT_EQ(ran, c.expectRun);
            EXPECT_EQ(result, c.expectResult);
            // The sample means something only if the body ran; for the skipped case it still has
            // its initial false.
            if (ran) {
                EXPECT_TRUE(busyWhileRunning);
            }
            EXPECT_FALSE(viewModel.IsBusy());
            if (c.expectResult) {
                EXPECT_TRUE(errors.isEmpty());
            } else {
                // An ASSERT is needed here, because errors[0] would be out of range if the list
                // were empty.
                ASSERT_EQ(errors.size(), 1);
                EXPECT_EQ(errors[0].Message, brevinkart::StringResources::ErrorMessageText());
                EXPECT_TRUE(errors[0].Details.isEmpty());
                // Message and details are the same for each failure, so only the exception tells a
                // missing connection from an error thrown by the body.
                EXPECT_EQ(Holds<brevinkart::NoConnectionException>(errors[0].Exception), c.expectNoConnection);
                if (!c.expectNoConnection) {
                    EXPECT_TRUE(Holds<std::runtime_error>(errors[0].Exception));
                }
            }
        }
    }
}

// IsBusyChanged follows real changes only, while IsNotBusyChanged is raised even if the value
// stays the same. After writing false and then true the counts are 1 and 2.
TEST_F(BaseViewModelTest, BusyNotifiesItsInverseOnEveryWrite) {
    QSignalSpy busy(&viewModel, &BaseViewModel::IsBusyChanged);
    QSignalSpy notBusy(&viewModel, &BaseViewModel::IsNotBusyChanged);
    QSignalSpy named(&viewModel, &BaseViewModel::PropertyChanged);

    viewModel.SetIsBusy(false);  // same value
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(notBusy.count(), 1);
    ASSERT_EQ(named.count(), 1);
    EXPECT_EQ(named[0][0].toString(), "IsNotBusy");

    viewModel.SetIsBusy(true);
    EXPECT_EQ(busy.count(), 1);
    EXPECT_EQ(notBusy.count(), 2);
    EXPECT_FALSE(viewModel.IsNotBusy());
}

// BusyScope sets the flag when it is built and clears it when it ends, without counting. Leaving
// the inner scope therefore ends the busy state although the outer one is still alive, so nested
// scopes cannot be used to keep a screen busy.
TEST_F(BaseViewModelTest, AnInnerScopeClearsBusyForTheOuterOne) {
    BusyScope outer(viewModel);
    {
        BusyScope inner(viewModel);
        EXPECT_TRUE(viewModel.IsBusy());
    }
    EXPECT_FALSE(viewModel.IsBusy()) << "a flag, not a count";
}

TEST_F(BaseViewModelTest, ErrorsWithoutReceiversGoNowhereAndTheInnermostFailureIsFound) {
    // A second view model is needed, because SetUp has already connected a receiver to the one in
    // the fixture.
    BaseViewModel lonely;
    lonely.RaiseError({QStringLiteral("x"), nullptr, {}});  // no receiver: nothing happens

    std::exception_ptr chain;
    try {
        // Each handler throws a new exception with the current one nested in it, which gives
        // logic_error around runtime_error around out_of_range. A handler for out_of_range does
        // not catch its base logic_error, so the check below passes only if both layers are
        // unwrapped.
        try {
            try {
                throw std::out_of_range("innermost");
            } catch (...) {
                std::throw_with_nested(std::runtime_error("middle"));
            }
        } catch (...) {
            std::throw_with_nested(std::logic_error("outer"));
        }
    } catch (...) {
        chain = std::current_exception();
    }
    const ViewModelErrorEventArgs args{QStringLiteral("m"), chain, QStringLiteral("details")};
    EXPECT_TRUE(Holds<std::out_of_range>(args.Innermost()));
    EXPECT_EQ(ViewModelErrorEventArgs{}.Innermost(), nullptr) << "null stays null";
}

// A reset stops the tokens taken before it and leaves later ones running: first is stopped by the
// first reset, second only by the next. Work started after a reset must fetch its token again.
TEST_F(BaseViewModelTest, ResetCancellationCancelsTheTokensHandedOutSoFar) {
    const std::stop_token first = viewModel.CancelToken();
    viewModel.ResetCancellation();
    const std::stop_token second = viewModel.CancelToken();
    EXPECT_TRUE(first.stop_requested());
    EXPECT_FALSE(second.stop_requested());
    viewModel.ResetCancellation();
    EXPECT_TRUE(second.stop_requested());
    EXPECT_FALSE(viewModel.CancelToken().stop_requested());
}

TEST_F(BaseViewModelTest, TheOverrideServiceIsLookedUpAtEveryReadUntilOneIsSet) {
    QNetworkAccessManager manager;
    auto context = std::make_shared<testsupport::NorthContext>();
    auto client = std::make_shared<brevinkart::ApiClient>(&manager, nullptr);
    // Each call builds a separate object, so the comparisons below check for the very same
    // instance, not for equal content.
    const auto service = [&] { return std::make_shared<brevinkart::ApiServiceA>(context, client); };
    auto first = service();
    services.Register<brevinkart::IApiServiceA>(first);
    EXPECT_EQ(viewModel.OverrideService(), first);
    auto second = service();
    services.Register<brevinkart::IApiServiceA>(second);
    EXPECT_EQ(viewModel.OverrideService(), second) << "nothing was kept from the first read";

    auto chosen = service();
    // From here on the object set by hand wins, although second is still registered.
    viewModel.SetOverrideService(chosen);
    EXPECT_EQ(viewModel.OverrideService(), chosen);
}

// The first call has no dialler to use and still logs its event, so reporting does not depend on
// the call going through.
TEST_F(BaseViewModelTest, ContactOperationsReportAndThenDialOrOpenTheMailLink) {
    viewModel.CallContactNumber();  // no dialler on this device
    ASSERT_EQ(services.Log->Events.size(), 1);
    EXPECT_EQ(services.Log->Events[0].Category, brevinkart::AnalyticsEventCategory::Contact);
    EXPECT_EQ(services.Log->Events[0].Action, BaseViewModel::CallActionText());
    EXPECT_EQ(services.Log->Events[0].Label, brevinkart::StringResources::ContactPhoneText());

    auto dialer = std::make_shared<testsupport::RecordingPhoneDialer>();
    services.Location->SetCurrent(dialer);
    viewModel.CallContactNumber();
    EXPECT_EQ(dialer->Numbers, QStringList{brevinkart::StringResources::ContactPhoneText()});

    viewModel.OpenContactLink();
    ASSERT_EQ(services.Uris->Uris.size(), 1);
    EXPECT_EQ(services.Uris->Uris[0].toString(),
              QStringLiteral("mailto:") + brevinkart::StringResources::ContactAddressText());
    EXPECT_EQ(services.Log->Events.last().Action, BaseViewModel::LinkActionText());
}

// The flags are set after the item exists, so the bindings must follow the change signals and not
// just read the starting values.
TEST_F(BaseViewModelTest, QmlBindsTheBusyAndLoadedFlags) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Brevinkart.ViewModels
        Item {
            required property BaseViewModel viewModel
            property bool busy: viewModel.isBusy
            property bool idle: viewModel.isNotBusy
            property bool loaded: viewModel.isLoaded
        })",
                      QUrl(QStringLiteral("qrc:/test/Flags.qml")));
    QList<QQmlError> warnings;
    // Connected before the item is created, so that warnings from its first binding evaluation are
    // caught too; the loop at the end turns each one into a failure.
    QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& w) { warnings.append(w); });
    // The QML property is required, so the view model has to be passed at creation. The caller
    // owns the new item, and it is destroyed before the component and the engine declared above
    // it.
    std::unique_ptr<QObject> item(
        component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}}));
    ASSERT_TRUE(item) << component.errorString().toStdString();
    viewModel.SetIsBusy(true);
    viewModel.SetIsLoaded(true);
    EXPECT_TRUE(item->property("busy").toBool());
    EXPECT_FALSE(item->property("idle").toBool());
    EXPECT_TRUE(item->property("loaded").toBool());
    for (const QQmlError& warning : warnings) ADD_FAILURE() << warning.toString().toStdString();
}

}  // namespace
