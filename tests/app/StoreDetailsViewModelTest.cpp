/*
 * Drives the model of a store's details page with test services and a clock that stands still on a
 * Monday. The fixture puts one store in the list, sets the clock and hands the model the store's
 * id; a test then loads, runs commands and reads rows, flags, signals and what the services
 * recorded. Time moves only through SetNow, and the model is seen to take it up when it loads or
 * when its appearing command runs. Failures are expected as error signals, not as exceptions out
 * of the load or toggle.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>
#include <stdexcept>

#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/StoreDetailsViewModel.h"
#include "core/entities/NumberValue.h"
#include "core/services/LookupException.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/RunSync.h"
#include "tests/support/StoreServices.h"
#include "toolkit/text/Culture.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;

constexpr int kStoreId = 7;
// Row n of the table is this day plus n, so row 2 is a Wednesday and rows 6 and 20 are Sundays.
const QDate kMonday(2026, 6, 15);

// Open 08:00-20:00 on weekdays and Saturdays, closed on Sundays, with short
// hours and a note on the Wednesday of the first week.
std::shared_ptr<Store> MakeStore() {
    auto store = std::make_shared<Store>();
    store->Id = kStoreId;
    store->Name = QStringLiteral("Brevinkart Alvik");
    store->Phone = QStringLiteral("010-107 40");
    store->Position = std::make_shared<GeoCoordinate>(GeoCoordinate{63.8, 20.3});
    // Days run from 1 for Monday to 7 for Sunday, as in QDate, and are appended in that order, so
    // day d sits at index d - 1.
    for (int day = 1; day <= 7; ++day) {
        auto weekly = std::make_shared<WeeklyOpeningHours>();
        weekly->Hours = day == 7 ? QString() : QStringLiteral("08:00-20:00");
        weekly->IsClosed = day == 7;
        store->WeeklyHours.append(weekly);
    }
    auto special = std::make_shared<SpecialOpeningHours>();
    // Bound to one date, two days after the Monday, where it takes the place of the weekly
    // 08:00-20:00.
    special->Date = QDateTime(kMonday.addDays(2), QTime(0, 0));
    special->Hours = QStringLiteral("10:00-14:00");
    special->Note = QStringLiteral("Midsummer");
    store->SpecialHours.append(special);
    return store;
}

class StoreDetailsViewModelTest : public testsupport::EnglishTexts {
protected:
    void SetUp() override {
        // The base class goes first, so the English texts are in place before the model is made.
        // The store list and the clock are ready by then as well.
        EnglishTexts::SetUp();
        store.StoreList->StoreList = QList{MakeStore()};
        SetNow(QTime(12, 0));
        viewModel = std::make_unique<StoreDetailsViewModel>();
        viewModel->SetStoreId(kStoreId);
    }
    void TearDown() override {
        // The model goes before the base class cleans up, so it does not live on into changed
        // texts.
        viewModel.reset();
        EnglishTexts::TearDown();
    }

    void SetNow(QTime time) { store.Clock->Set(QDateTime(kMonday, time)); }

    // Declared before the model, so the services outlive it.
    testsupport::StoreServices store;
    std::unique_ptr<StoreDetailsViewModel> viewModel;
};

TEST_F(StoreDetailsViewModelTest, TheTableShowsTwentyOneDaysFromTodayAlsoAfterAReload) {
    RunSync(viewModel->LoadAsync());
    EXPECT_EQ(viewModel->Store()->Name(), QStringLiteral("Brevinkart Alvik"));

    // A reference, not a copy: after the second load the same name shows the reloaded rows.
    const auto& rows = viewModel->UpcomingHours();
    ASSERT_EQ(rows.Count(), StoreDetailsViewModel::UpcomingDays);
    // A sample of the 21 rows: the two with relative names, the special day, and the first and
    // last Sunday. Row 20 is 15 June plus 20 days, 5 July. The store's hyphen is shown as an en
    // dash.
    const struct {
        int day;
        QString key;
        QString value;
    } expected[] = {
        {0, QStringLiteral("Today 15 June"), QStringLiteral("08:00\u201320:00")},
        {1, QStringLiteral("Tomorrow 16 June"), QStringLiteral("08:00\u201320:00")},
        {2, QStringLiteral("Wednesday 17 June, Midsummer"), QStringLiteral("10:00\u201314:00")},
        {6, QStringLiteral("Sunday 21 June"), StringResources::ClosedText()},
        {20, QStringLiteral("Sunday 5 July"), StringResources::ClosedText()},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.day);
        EXPECT_EQ(rows[row.day].Key, row.key);
        EXPECT_EQ(rows[row.day].Value, row.value);
    }

    RunSync(viewModel->LoadAsync());
    // A reload replaces the rows; appending would give 42.
    EXPECT_EQ(rows.Count(), StoreDetailsViewModel::UpcomingDays);
    // Each load logs the page once, so two loads make two events.
    ASSERT_EQ(store.Services.Log->Events.size(), 2);
    EXPECT_EQ(store.Services.Log->Events[0].Action, StoreDetailsViewModel::StorePageActionText());
    EXPECT_EQ(store.Services.Log->Events[0].Label, QStringLiteral("7"));
}

// Every row starts with a capital, also a day name Swedish writes in small letters; the hours
// read with an en dash as on the store list.
TEST_F(StoreDetailsViewModelTest, SwedishRowsStartWithACapital) {
    const QLocale saved = toolkit::CurrentUiCulture();
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    toolkit::SetCurrentUiCulture(swedish);
    StringResources::SetCulture(swedish);  // the fixture puts back the texts' culture
    RunSync(viewModel->LoadAsync());
    // Put back before the first assertion, because a failing ASSERT_EQ leaves the test at once and
    // would hand Swedish on to later tests.
    toolkit::SetCurrentUiCulture(saved);

    const auto& rows = viewModel->UpcomingHours();
    ASSERT_EQ(rows.Count(), StoreDetailsViewModel::UpcomingDays);
    // Plain char texts, decoded as UTF-8 below because of the Swedish letters. The note stays
    // Midsummer, as it is the store's own data and not a translated text.
    const struct {
        int day;
        const char* key;
        const char* value;
    } expected[] = {
        {0, "Idag 15 juni", "08:00\u201320:00"},
        {1, "Imorgon 16 juni", "08:00\u201320:00"},
        {2, "Onsdag 17 juni, Midsummer", "10:00\u201314:00"},
        {6, "Söndag 21 juni", "Stängt"},
    };
    for (const auto& row : expected) {
        SCOPED_TRACE(row.day);
        EXPECT_EQ(rows[row.day].Key, QString::fromUtf8(row.key));
        EXPECT_EQ(rows[row.day].Value, QString::fromUtf8(row.value));
    }
}

// Round the clock (00:00-24:00) is one whole day, not "00:00 - 00:00"; a store that closes at
// midnight closes at 24:00.
TEST_F(StoreDetailsViewModelTest, MidnightClosingShowsAsTheWholeDayOrAsTwentyFour) {
    const struct {
        const char* hours;
        QString shown;
    } cases[] = {
        {"00:00-24:00", StringResources::OpenAllDayText()},
        {"08:00-24:00", QStringLiteral("08:00\u201324:00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hours);
        auto open = MakeStore();
        // Without this the Wednesday would keep its 10:00-14:00 and differ from the other rows.
        open->SpecialHours.clear();
        for (const auto& weekly : open->WeeklyHours) {
            weekly->Hours = QString::fromLatin1(c.hours);
            // Opens the Sunday too, so that all 21 rows can be compared with one text.
            weekly->IsClosed = false;
        }
        store.StoreList->StoreList = QList{open};
        StoreDetailsViewModel page;
        page.SetStoreId(kStoreId);
        RunSync(page.LoadAsync());
        const auto& rows = page.UpcomingHours();
        ASSERT_EQ(rows.Count(), StoreDetailsViewModel::UpcomingDays);
        for (int day = 0; day < rows.Count(); ++day) EXPECT_EQ(rows[day].Value, c.shown) << "day " << day;
        // The fixture's clock stands at 12:00, inside both ranges, so an end written as 24:00 must
        // not be read as the start of the day.
        EXPECT_TRUE(page.IsOpenNow());
    }
}

TEST_F(StoreDetailsViewModelTest, OpenFromTheOpeningMinuteUntilBeforeTheClosingMinute) {
    const struct {
        QTime now;
        // The opening minute belongs to the hours and the closing minute does not: 08:00 is open,
        // 20:00 is closed.
        bool open;
    } cases[] = {{QTime(7, 59), false}, {QTime(8, 0), true}, {QTime(19, 59), true}, {QTime(20, 0), false}};
    SetNow(QTime(7, 0));
    RunSync(viewModel->LoadAsync());
    // Attached after the load, so only changes made by appearing are counted.
    QSignalSpy changes(viewModel.get(), &StoreDetailsViewModel::IsOpenNowChanged);
    bool before = viewModel->IsOpenNow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString());
        SetNow(c.now);
        const int notified = changes.count();
        // Appearing checks the clock again without a load.
        viewModel->AppearingCommand()->Execute();
        EXPECT_EQ(viewModel->IsOpenNow(), c.open);
        // The signal comes only when the value flips. Starting closed at 07:00, the four steps
        // give 0, 1, 0 and 1 signals.
        EXPECT_EQ(changes.count() - notified, before != c.open ? 1 : 0);
        before = c.open;
    }
    EXPECT_EQ(viewModel->UpcomingHours().Count(), StoreDetailsViewModel::UpcomingDays) << "appearing keeps the rows";
}

TEST_F(StoreDetailsViewModelTest, TogglingMyStoreWritesMinusOneThenTheIdAndKeepsItsStateWhenAWriteFails) {
    // With the saved number equal to the page's id, the loaded page starts out as my store.
    store.Settings->Values.insert(SettingsKeys::MyStoreKey, QVariant::fromValue(NumberValue(kStoreId)));
    RunSync(viewModel->LoadAsync());
    EXPECT_TRUE(viewModel->IsMyStore());
    QSignalSpy changed(viewModel.get(), &StoreDetailsViewModel::MyStoreChanged);
    QSignalSpy errors(viewModel.get(), &BaseViewModel::Error);

    RunSync(viewModel->ToggleMyStoreAsync());
    EXPECT_FALSE(viewModel->IsMyStore());
    // Giving up the store overwrites the entry with -1 and does not remove it.
    EXPECT_EQ(store.Settings->Get<NumberValue>(SettingsKeys::MyStoreKey).Value, -1);
    RunSync(viewModel->ToggleMyStoreAsync());
    EXPECT_TRUE(viewModel->IsMyStore());
    EXPECT_EQ(store.Settings->Get<NumberValue>(SettingsKeys::MyStoreKey).Value, kStoreId);
    EXPECT_EQ(changed.count(), 2);

    // From here every write fails, so the third toggle must leave the flag as it was, send no
    // change signal and raise one error.
    store.Settings->WriteFailure = std::make_exception_ptr(std::runtime_error("disk full"));
    RunSync(viewModel->ToggleMyStoreAsync());
    EXPECT_TRUE(viewModel->IsMyStore());
    EXPECT_EQ(changed.count(), 2);
    ASSERT_EQ(errors.count(), 1);
    // The event arguments are the signal's second parameter, hence index 1.
    EXPECT_EQ(errors.at(0).at(1).value<ViewModelErrorEventArgs>().Message, StringResources::ErrorMessageText());
    // Toggling leaves the separate entry for the stored store alone.
    EXPECT_FALSE(store.Settings->Values.contains(SettingsKeys::StoredStoreKey));
}

TEST_F(StoreDetailsViewModelTest, AStoreIdNotInTheListRaisesALookupErrorAndShowsNoStore) {
    // The list holds only store 7, so the lookup of 99 finds nothing.
    viewModel->SetStoreId(99);
    QSignalSpy errors(viewModel.get(), &BaseViewModel::Error);
    RunSync(viewModel->LoadAsync());
    ASSERT_EQ(errors.count(), 1);
    const auto args = errors.at(0).at(1).value<ViewModelErrorEventArgs>();
    EXPECT_EQ(args.Message, StringResources::ErrorMessageText());
    // The arguments carry the exception as a pointer; rethrowing it is the way to check its type.
    EXPECT_THROW(std::rethrow_exception(args.Exception), LookupException);
    // Store() can still be called after the failed lookup and then has the id 0.
    EXPECT_EQ(viewModel->Store()->Id(), 0);
    EXPECT_EQ(viewModel->UpcomingHours().Count(), 0);
    EXPECT_FALSE(viewModel->IsBusy());
}

TEST_F(StoreDetailsViewModelTest, CallDialsTheNumberAsItIsAndDirectionsNeedAPosition) {
    auto dialer = std::make_shared<testsupport::RecordingPhoneDialer>();
    // Makes the recorder the current dialer, so the number is noted and not dialled.
    store.Services.Location->SetCurrent(dialer);
    RunSync(viewModel->LoadAsync());

    viewModel->CallCommand()->Execute();
    EXPECT_EQ(dialer->Numbers, QStringList{QStringLiteral("010-107 40")});
    viewModel->DirectionsCommand()->Execute();
    RunSync(viewModel->NavigateAsync());
    // The command and the direct call each add one destination.
    ASSERT_EQ(store.Maps->Destinations.size(), 2);
    EXPECT_EQ(store.Maps->Destinations[0].Longitude, 20.3);

    // Takes the position from the store already loaded. Both ways to ask for directions then do
    // nothing, and the count stays at 2.
    viewModel->Store()->SetPosition(nullptr);
    viewModel->DirectionsCommand()->Execute();
    RunSync(viewModel->NavigateAsync());
    EXPECT_EQ(store.Maps->Destinations.size(), 2);
}

}  // namespace
