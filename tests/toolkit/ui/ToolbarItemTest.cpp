/*
 * Checks how a toolbar item follows its command, and how a page keeps its items in order. The
 * first test needs no page; the second moves items on and off one.
 */
#include <gtest/gtest.h>

#include "toolkit/data/Command.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/ToolbarItem.h"

namespace {

using toolkit::ui::ToolbarItem;

TEST(ToolbarItem, RunsItsCommandOnlyWhileTheCommandMayExecute) {
    bool allowed = false;
    QVariantList runs;
    toolkit::Command command([&](const QVariant& parameter) { runs.append(parameter); }, [&] { return allowed; });
    ToolbarItem item("Share", {}, &command);
    item.SetCommandParameter(7);
    int enabledChanges = 0;
    QObject::connect(&item, &ToolbarItem::IsEnabledChanged, [&] { ++enabledChanges; });

    EXPECT_FALSE(item.IsEnabled());
    item.Activate();
    EXPECT_TRUE(runs.isEmpty());

    allowed = true;
    // Changing `allowed` goes unnoticed by itself. This call makes the item ask again and report
    // the change once.
    command.ChangeCanExecute();
    EXPECT_EQ(enabledChanges, 1);
    EXPECT_TRUE(item.IsEnabled());
    item.Activate();
    EXPECT_EQ(runs, (QVariantList{7}));
}

TEST(ToolbarItem, ItemsTakenOffThePageCanBeAddedAgainInANewOrder) {
    toolkit::ui::ContentPage page;
    auto* list = new ToolbarItem("List", {}, nullptr);
    auto* sort = new ToolbarItem("Sort", {}, nullptr);
    auto* share = new ToolbarItem("Share", {}, nullptr);
    for (ToolbarItem* item : {list, sort, share}) page.AddToolbarItem(item);

    // The first removal succeeds; the second finds nothing and returns false instead of throwing.
    EXPECT_TRUE(page.RemoveToolbarItem(sort));
    EXPECT_FALSE(page.RemoveToolbarItem(sort));
    EXPECT_EQ(sort->parent(), &page) << "the page still owns a removed item";
    page.InsertToolbarItem(0, sort);
    EXPECT_EQ(page.ToolbarItems(), (QList<ToolbarItem*>{sort, list, share}));
    EXPECT_THROW(page.AddToolbarItem(list), std::invalid_argument) << "an item is on the toolbar once";
    // Index 9 is beyond the three items. The new item has the page as its parent, so it is freed
    // although the insertion throws.
    EXPECT_THROW(page.InsertToolbarItem(9, new ToolbarItem(&page)), std::out_of_range);
}

}  // namespace
