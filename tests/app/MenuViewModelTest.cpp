/*
 * Checks which entries the menu offers in different regions, and how a rebuild is announced. The
 * region is set on the location service before each view model is constructed, and the entries are
 * read without asking for a build, so a new view model has to offer a complete list by itself. A
 * second test rebuilds by hand and watches the change signal.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/MenuViewModel.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/ViewModelServices.h"
#include "toolkit/text/Culture.h"

namespace {

using namespace brevinkart;

class MenuViewModelTest : public testsupport::EnglishTexts {
protected:
    testsupport::ViewModelServices services;
};

// Keeps the list's order, so comparing the result checks both which entries exist and where they
// stand.
QList<int> PageKinds(const MenuViewModel& viewModel) {
    QList<int> kinds;
    for (const auto& entry : *viewModel.MenuItems()) kinds.append(entry.PageKind);
    return kinds;
}

// The region decides the optional areas; each region code below has a known
// pair of flags in the location service's table.
TEST_F(MenuViewModelTest, SevenEntriesOrEightWithTheCardEntrySecond) {
    struct Case {
        const char* region;
        bool withCard;
    } cases[] = {{"en-GB", false}, {"sv-SE", true}, {"fi-FI", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        services.Location->SetRegion(toolkit::CultureFromName(QString::fromLatin1(c.region)));
        // Stops here if the flags for the region differ from the table, since the menu comparison
        // below would then fail for a reason outside the menu.
        ASSERT_EQ(services.Location->HasOptionalAreaA() || services.Location->HasOptionalAreaB(), c.withCard);
        MenuViewModel viewModel;
        if (c.withCard) {
            EXPECT_EQ(PageKinds(viewModel), (QList<int>{9, 14, 4, 0, 12, 1, 8, 5}));
            EXPECT_EQ(viewModel.MenuItems()->At(1).Title, StringResources::FeaturePage01Title());
            EXPECT_EQ(viewModel.MenuItems()->At(1).Icon, IconFiles::MenuIconKind14);
        } else {
            EXPECT_EQ(PageKinds(viewModel), (QList<int>{9, 4, 0, 12, 1, 8, 5}));
        }
        EXPECT_EQ(viewModel.MenuItems()->At(0).Title, StringResources::MenuEntry1Title());
        EXPECT_EQ(viewModel.MenuItemsModel()->rowCount(), viewModel.MenuItems()->Count());
    }
}

TEST_F(MenuViewModelTest, RebuildingNotifiesOnceWithTheWholeList) {
    MenuViewModel viewModel;
    // Attached after construction, so only the rebuild below is counted.
    QSignalSpy changes(&viewModel, &MenuViewModel::MenuItemsChanged);
    // No list can have -1 entries, so a signal that never arrives fails the last comparison.
    int countWhenNotified = -1;
    QObject::connect(&viewModel, &MenuViewModel::MenuItemsChanged,
                     [&] { countWhenNotified = viewModel.MenuItems()->Count(); });
    viewModel.BuildMenuItems();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(countWhenNotified, viewModel.MenuItems()->Count());
}

}  // namespace
