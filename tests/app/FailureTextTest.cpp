/*
 * Checks how a failure held in a std::exception_ptr is unwrapped, classified and turned into a
 * text for the user. Raised and Wrapped build the inputs, single failures and nested ones, and the
 * tests pass them to InnermostFailure, ClassifyFailure and FailureText. The table looks its
 * expected texts up by key, while the culture test spells them out, so it also covers the resource
 * contents. The tests count on English texts being in force when they start.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QMetaType>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

#include "app/shell/StringResources.h"
#include "app/viewmodels/FailureText.h"
#include "app/viewmodels/NoConnectionException.h"
#include "core/services/ApiExceptions.h"
#include "core/services/InvalidReplyException.h"
#include "core/services/StoredValue.h"
#include "tests/support/EnglishTexts.h"
#include "toolkit/json/JsonError.h"

namespace {

using namespace brevinkart;

// The argument is taken by value and stored under its static type, so the pointer holds exactly
// the type written at the call. No throw statement is needed, and a plain int works as well.
template <typename Failure>
std::exception_ptr Raised(Failure failure) {
    return std::make_exception_ptr(std::move(failure));
}

// `outer` thrown with std::throw_with_nested while `inner` is being handled.
template <typename Outer>
std::exception_ptr Wrapped(std::exception_ptr inner, Outer outer) {
    try {
        // Rethrowing makes `inner` the exception being handled. std::throw_with_nested captures
        // that one; with no active handler it would nest nothing.
        std::rethrow_exception(inner);
    } catch (...) {
        try {
            // Throws a type derived from both Outer and std::nested_exception, so handlers for
            // Outer still match it.
            std::throw_with_nested(std::move(outer));
        } catch (...) {
            return std::current_exception();
        }
    }
    // Never reached, since std::rethrow_exception does not return. `inner` must not be null.
    return nullptr;
}

using FailureTextTest = testsupport::EnglishTexts;

TEST_F(FailureTextTest, EachKindOfFailureGetsItsKindAndText) {
    // The two transport cases differ only in the time-out flag, and both must give the same kind
    // and text.
    const auto transport = [](bool timedOut) {
        return Raised(
            ApiTransportException(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused"), timedOut));
    };
    struct Case {
        const char* name;
        std::exception_ptr failure;
        FailureKind kind;
        const char* textKey;
    };
    // The nested rows show that the wrapper's own kind does not count. Broken JSON inside a status
    // 200 wrapper is UnreadableJson, not ServiceStatus, and a bad_alloc inside an offline wrapper
    // is Other with the generic text.
    const Case cases[] = {
        {"offline", Raised(NoConnectionException()), FailureKind::NoConnection, "NoConnectionText"},
        {"status", Raised(ApiStatusException(500, QStringLiteral("stores"), QMetaType())), FailureKind::ServiceStatus,
         "ErrorMessageText"},
        {"transport", transport(false), FailureKind::Transport, "ErrorMessageText"},
        {"time-out", transport(true), FailureKind::Transport, "ErrorMessageText"},
        {"invalid reply", Raised(InvalidReplyException(QStringLiteral("no item"))), FailureKind::InvalidReply,
         "ErrorMessageText"},
        {"json", Raised(toolkit::JsonError(QStringLiteral("Items[2]"), QStringLiteral("not a number"))),
         FailureKind::UnreadableJson, "ErrorMessageText"},
        {"stored value",
         Raised(StoredValueError(QStringLiteral("stored-items"), QStringLiteral("list"), QStringLiteral("bad"))),
         FailureKind::StoredValue, "ErrorMessageText"},
        {"other std", Raised(std::logic_error("bug")), FailureKind::Other, "ErrorMessageText"},
        {"not a std::exception", Raised(42), FailureKind::Other, "ErrorMessageText"},
        {"no failure", nullptr, FailureKind::Other, "ErrorMessageText"},
        // Wrappers are seen through to the failure that started it all.
        {"offline inside a wrapper", Wrapped(Raised(NoConnectionException()), std::runtime_error("loading failed")),
         FailureKind::NoConnection, "NoConnectionText"},
        {"json inside a status wrapper",
         Wrapped(Raised(toolkit::JsonError(QString(), QStringLiteral("truncated"))),
                 ApiStatusException(200, QStringLiteral("stores"), QMetaType())),
         FailureKind::UnreadableJson, "ErrorMessageText"},
        {"two levels deep",
         Wrapped(Wrapped(Raised(NoConnectionException()), std::runtime_error("middle")), std::logic_error("top")),
         FailureKind::NoConnection, "NoConnectionText"},
        {"generic inside an offline wrapper", Wrapped(Raised(std::bad_alloc()), NoConnectionException()),
         FailureKind::Other, "ErrorMessageText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassifyFailure(c.failure), c.kind);
        EXPECT_EQ(FailureText(c.failure), StringResources::Get(QString::fromLatin1(c.textKey)));
    }
}

TEST_F(FailureTextTest, OfflineAndGenericTextsAreDistinctAndFollowTheCulture) {
    const auto offline = Raised(NoConnectionException());
    const auto generic = Raised(std::runtime_error("x"));
    EXPECT_EQ(FailureText(offline), QStringLiteral("You are offline. Connect to the internet and try again."));
    EXPECT_NE(FailureText(generic), FailureText(offline));
    EXPECT_FALSE(FailureText(generic).isEmpty());

    // The same two pointers are asked again after the switch, so the text has to be looked up at
    // each call and not kept from the first.
    StringResources::SetCulture(QLocale(QStringLiteral("sv_SE")));
    EXPECT_EQ(FailureText(offline), QStringLiteral("Du är offline. Anslut till internet och försök igen."));
    EXPECT_EQ(FailureText(generic),
              QStringLiteral("Det gick inte att slutföra. Kontrollera anslutningen och försök igen."));
}

TEST_F(FailureTextTest, InnermostFailureUnwrapsNestingAndKeepsPlainFailures) {
    const auto plain = Raised(std::runtime_error("plain"));
    // Equal exception_ptrs refer to the same exception object, so a copy with the same type and
    // message would not pass.
    EXPECT_EQ(InnermostFailure(plain), plain);
    EXPECT_EQ(InnermostFailure(nullptr), nullptr);
    // Two wrappers have to be peeled off here: "b" holds "a", which holds `plain`.
    EXPECT_EQ(InnermostFailure(Wrapped(Wrapped(plain, std::runtime_error("a")), std::runtime_error("b"))), plain);

    // A nested_exception made outside any handler wraps nothing: it is itself the innermost.
    const auto empty = Raised(std::nested_exception());
    EXPECT_EQ(InnermostFailure(empty), empty);
}

TEST(NoConnectionException, IsARuntimeErrorWithAFixedMessage) {
    const NoConnectionException failure;
    // Binding to the base reference proves the inheritance at compile time. The message is then
    // compared with that of a second instance.
    const std::runtime_error& asRuntimeError = failure;
    EXPECT_STREQ(asRuntimeError.what(), NoConnectionException().what());
    EXPECT_NE(std::string(failure.what()).find("offline"), std::string::npos);
}

}  // namespace
