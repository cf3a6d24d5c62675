/*
 * Checks the dialog that names a list: which names it accepts, how it proposes the name of a
 * shared list and copies its products, and how it reacts to a failed fetch or a taken name. Each
 * test scripts the list service first, because a dialog made with an identifier fetches by itself,
 * then shows the dialog, fills the entry and submits. The navigation depth tells the outcome: 2
 * while the dialog is open over the page beneath, 1 once it has closed.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <QPointer>
#include <QQuickItem>

#include "app/pages/FeaturePage05.h"
#include "app/pages/ProductListPage.h"
#include "app/shell/StringResources.h"
#include "core/entities/DataRecord16.h"
#include "tests/pages/ListPagesScreen.h"
#include "tests/support/TestAlertPresenter.h"

namespace {

using namespace brevinkart;
using testsupport::RunSync;
using testsupport::WaitUntil;

class NameDialogPageTest : public listpages::ListPagesScreen {
protected:
    // The names of the lists created without a product, in order.
    QStringList CreatedLists() const {
        QStringList names;
        for (const auto& [name, entry] : lists->Lists->Added)
            if (!entry) names << name;
        return names;
    }

    // Scripts a shared list of two entries and puts a product under each entry's id, so that
    // looking the products up by id finds both. Call it before the dialog is made.
    void ShareTwoProducts(const QString& title) {
        auto shared = std::make_shared<DataRecord16>();
        shared->ShareId = QStringLiteral("share-7");
        shared->Info2 = title;
        // The ids exceed 2147483647, the largest signed 32-bit value, so code that narrows them
        // would not find the products.
        for (qint64 id : {4100000001LL, 4100000002LL}) {
            auto entry = std::make_shared<DataRecord17>();
            entry->ProductId = id;
            entry->Quantity = 3;
            shared->SharedEntries.append(entry);
            auto product = std::make_shared<Product>();
            product->Id = id;
            product->Name = QStringLiteral("Shared %1").arg(id);
            lists->Scripted->Products.insert(id, product);
        }
        lists->Lists->SharedList = shared;
    }
};

// What the save button hands on: the name trimmed and cut to 60 characters that a user sees
// (never half a character); nothing for a blank name or while the view model is busy.
TEST_F(NameDialogPageTest, SaveHandsOnTheTrimmedNameCutWithoutSplittingACharacter) {
    // With 59 letters in front, the next character is the 60th and last one allowed.
    const QString a59(59, QLatin1Char('a'));
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");                  // one character, two UTF-16 units
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xB8\xF0\x9F\x87\xAA");  // two code points, one character
    // In the emoji case the text has 59 + 2 + 1 = 62 UTF-16 units but 61 characters. The result
    // keeps 60 characters in 61 units; cutting at 60 units would leave half of the emoji. The flag
    // takes 4 units, so its result is 63 units long.
    const struct {
        const char* name;
        QString typed;
        bool busy;
        std::optional<QString> saved;
    } cases[] = {
        {"empty", QString(), false, std::nullopt},
        {"blanks only", QStringLiteral("   \t "), false, std::nullopt},
        {"spaced", QStringLiteral("  Weekend trip "), false, QStringLiteral("Weekend trip")},
        {"61 characters", QString(61, QLatin1Char('x')), false, QString(60, QLatin1Char('x'))},
        {"60 characters after trimming", " " + QString(60, QLatin1Char('z')) + " ", false,
         QString(60, QLatin1Char('z'))},
        {"an emoji at the cut", a59 + grin + "b", false, a59 + grin},
        {"a flag at the cut", a59 + flag + "c", false, a59 + flag},
        {"busy", QStringLiteral("Weekend"), true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the names created by the case before must go first.
        lists->Lists->Added.clear();
        QPointer<FeaturePage05> page = Show(new FeaturePage05());
        page->NameEntry()->setProperty("text", c.typed);
        page->ViewModel()->SetIsBusy(c.busy);
        page->submit();
        if (c.saved) {
            ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 1; })) << "the dialog closes once saved";
            EXPECT_EQ(CreatedLists(), QStringList{*c.saved});
            EXPECT_EQ(lists->CurrentList->GetCurrentListName(), *c.saved);
            // CleanName is static, so it can be checked after the dialog has closed.
            EXPECT_EQ(FeaturePage05::CleanName(c.typed), *c.saved);
        } else {
            // A refused save gives no signal to wait for, so the event loop runs before the test
            // checks that nothing happened.
            testsupport::SpinEventLoop();
            EXPECT_TRUE(CreatedLists().isEmpty());
            EXPECT_EQ(navigation->Depth(), 2) << "the dialog stays";
            EXPECT_EQ(page->NameEntry()->property("text").toString(), c.typed) << "what was typed stays";
            // The dialog is still open here and is taken away by hand, so the next case starts at
            // depth 1 again.
            page->ViewModel()->SetIsBusy(false);
            RunSync(navigation->PopAsync(false));
        }
    }
}

TEST_F(NameDialogPageTest, ANewListDialogShowsItsTextsAndFocusesTheEntry) {
    FeaturePage05* page = Show(new FeaturePage05());
    EXPECT_EQ(page->TitleLabel()->property("text").toString(), StringResources::FeaturePage05NewTitle());
    EXPECT_EQ(page->PromptLabel()->property("text").toString(), StringResources::FeaturePage05PromptText());
    EXPECT_TRUE(page->NameEntry()->hasActiveFocus());
    EXPECT_TRUE(Find(QStringLiteral("FormPanel")));
    EXPECT_FALSE(Find(QStringLiteral("BusyPanel")));
    EXPECT_EQ(TextOf(QStringLiteral("SaveButton")), StringResources::SubmitButtonText());
    // 128 of 255 is about half opaque.
    EXPECT_EQ(page->BackgroundColor().alpha(), 128) << "the page beneath shows through";
    EXPECT_TRUE(services.Analytics->Journal->isEmpty()) << "the dialog reports no page view";
}

// Opened with a shared list's identifier: the busy panel while it loads, then its name proposed in
// the entry; saving copies the shared products.
TEST_F(NameDialogPageTest, ASharedListIsLoadedItsNameProposedAndItsProductsCopied) {
    ShareTwoProducts(QStringLiteral("Shared list, 2 products"));
    // The delay keeps the load running while the busy panel is checked; an instant answer could
    // replace it with the form first.
    lists->Scripted->ForProductsDelay = std::chrono::milliseconds(150);
    FeaturePage05* page = Show(new FeaturePage05(QStringLiteral("share-7")));
    EXPECT_EQ(page->TitleLabel()->property("text").toString(), StringResources::FeaturePage05EditTitle());
    EXPECT_TRUE(Find(QStringLiteral("BusyPanel")));
    EXPECT_FALSE(Find(QStringLiteral("FormPanel")));
    // The proposed name is the sign that the load has ended, so the form panel and the focus are
    // checked after it.
    ASSERT_TRUE(WaitUntil([&] { return page->NameEntry()->property("text").toString() == "Shared list, 2 products"; }));
    EXPECT_TRUE(Find(QStringLiteral("FormPanel")));
    EXPECT_TRUE(page->NameEntry()->hasActiveFocus());
    EXPECT_EQ(lists->Lists->AskedIdentifiers, QStringList{"share-7"});

    // The name is changed before saving, so the copy must be stored under what the entry holds and
    // not under the shared title.
    page->NameEntry()->setProperty("text", QStringLiteral("From Anna"));
    page->submit();
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 1; }));
    const auto copied = RunSync(lists->Lists->GetListAsync(QStringLiteral("From Anna")));
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied.at(0)->Quantity, 3);
}

// A failed fetch shows the retry alert and keeps what was typed: retry asks again, dismiss closes.
TEST_F(NameDialogPageTest, AFailedFetchOffersRetryAndKeepsWhatWasTyped) {
    testsupport::TestAlertPresenter alerts;
    // The failure stays set for the whole test, so the retry meets it as well.
    lists->Lists->SharedListFailure = std::make_exception_ptr(std::runtime_error("service down"));
    FeaturePage05* page = Show(new FeaturePage05(QStringLiteral("share-7")));
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; }));
    EXPECT_EQ(alerts.Requests().back().Title, StringResources::ErrorAlertTitle());
    EXPECT_EQ(alerts.Requests().back().Accept, StringResources::RetryButtonText());
    // Typed while the alert is open, so the retry that follows has a text it could wrongly
    // overwrite.
    page->NameEntry()->setProperty("text", QStringLiteral("Typed meanwhile"));

    alerts.Accept();
    ASSERT_TRUE(WaitUntil([&] { return alerts.PendingCount() == 1; })) << "the retry failed as well";
    EXPECT_EQ(lists->Lists->AskedIdentifiers.size(), 2);
    EXPECT_EQ(page->NameEntry()->property("text").toString(), QStringLiteral("Typed meanwhile"));

    alerts.Cancel();
    ASSERT_TRUE(WaitUntil([&] { return navigation->Depth() == 1; }));
    EXPECT_TRUE(CreatedLists().isEmpty());
}

TEST_F(NameDialogPageTest, ATakenNameShowsTheWarningToastAndKeepsTheDialog) {
    // A null product creates the list without an entry, which is enough to take the name.
    RunSync(lists->RealLists->AddOrIncrementAsync(nullptr, QStringLiteral("Taken")));
    FeaturePage05* page = Show(new FeaturePage05());
    page->NameEntry()->setProperty("text", QStringLiteral("Taken"));
    page->submit();
    ASSERT_TRUE(WaitUntil([&] { return !lists->Toasts->Toasts.isEmpty(); }));
    EXPECT_EQ(lists->Toasts->Toasts.front().Kind, toolkit::ToastKind::Warning);
    EXPECT_EQ(lists->Toasts->Toasts.front().Title, StringResources::FeaturePage05WarningTitle());
    EXPECT_EQ(navigation->Depth(), 2);
}

// Over the saved list: the list stays drawn under the dimmed dialog, and comes back when it closes.
TEST_F(NameDialogPageTest, TheSavedListStaysDrawnUnderTheDialog) {
    auto* list = Show(new ProductListPage());
    auto* dialog = Show(new FeaturePage05());
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    // Drawn and appeared are separate states: the dialog takes the appearance from the list but
    // must not hide it, as its background is half transparent.
    EXPECT_FALSE(list->IsAppeared()) << "the list is drawn, not shown";
    RunSync(navigation->PopAsync(false));
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(list->IsAppeared());
}

}  // namespace
