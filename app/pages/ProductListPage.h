#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "app/pages/ProductListPageBase.h"

namespace toolkit::ui {
class ToolbarItem;
}

namespace brevinkart {

// One saved product list: its rows, totals and store line (the view tree ProductListPage.qml),
// and what needs the screen for the view model's list operations: five toolbar items that follow
// the list's state, the chooser of the saved lists with the prompt for a new list's name, the sort
// chooser, the confirmations the view model asks for (two callbacks and three messages, handled
// only while the page is shown), the camera-permission alert and two kinds of error alert.
//
// Toolbar: the page items (scan, choose a list) are always there; the list items (sort, share,
// clear) come before them while the list has rows; the delete item (after a confirmation naming the
// list) comes last while the customer has another list. Nothing shows before the view model first
// tells its state. The bar's title is the page's title, however the page was opened. Shown
// again after another page, the page refreshes the list, unless a scan is running or the first
// load has not finished.
//
// Owner and thread: made by the page factory, owned by the navigation that holds it; UI thread.
// Handlers that the view model may reach from a continuation post their dialogs to the UI thread.
class ProductListPage : public brevinkart::ProductListPageBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pages are made by the page factory")
    Q_PROPERTY(QUrl emptyListIcon READ EmptyListIcon CONSTANT)

public:
    // The delete item's picture: a list with a cross, unlike the clear item's bin.
    static inline const QString DeleteListIconFile = QStringLiteral("list-delete.svg");
    // The list chooser's last entry is this prefix followed by NewListText.
    static inline const QString NewListPrefix = QStringLiteral("+ ");
    // The new-list prompt's limits.
    static constexpr int NewListMinLength = 3;
    static constexpr int NewListMaxLength = 30;

    // Shows the list `listName`, which becomes the current list; without a name, the current list
    // (a page opened to fill a new list follows whichever list the user creates or chooses).
    // Starts the first load at once.
    explicit ProductListPage(const std::optional<QString>& listName = std::nullopt, QQuickItem* parent = nullptr);
    ~ProductListPage() override;

    toolkit::ui::ToolbarItem* ListActionItem1() const { return listActionItem1_; }
    toolkit::ui::ToolbarItem* ListActionItem2() const { return listActionItem2_; }
    toolkit::ui::ToolbarItem* ListActionItem3() const { return listActionItem3_; }
    toolkit::ui::ToolbarItem* PageActionItem1() const { return pageActionItem1_; }
    toolkit::ui::ToolbarItem* PageActionItem2() const { return pageActionItem2_; }
    toolkit::ui::ToolbarItem* DeleteListItem() const { return deleteListItem_; }
    QQuickItem* TitleLabel() const { return titleLabel_; }
    QQuickItem* EmptyPanel() const { return emptyPanel_; }
    QQuickItem* ListPanel() const { return listPanel_; }
    QQuickItem* EntriesList() const { return entriesList_; }

    // Asks whether the current list may be deleted; true for accept.
    QCoro::Task<bool> ConfirmListActionAsync();
    // The view model's state changed: the list items leave while the list is empty and join while
    // it has rows; the page items follow them, and the delete item ends the toolbar while there is
    // another list to show instead.
    void UpdateToolbarItems();
    // Offers `names` (left as they are) and a new-list entry; a name is shown, the new-list entry
    // asks for a name and creates that list, cancel does nothing. Returns at once.
    void ShowListChooser(const QStringList& names);
    QCoro::Task<void> ChooseListAsync(QStringList names);
    // Offers the sort orders; a choice is stored and the rows sorted by it.
    QCoro::Task<void> ChooseSortOptionAsync();
    // Asks whether to empty the list; on accept empties it.
    QCoro::Task<void> ConfirmClearAsync();
    // Asks whether to add the product a scan found; nothing when there is none.
    QCoro::Task<void> ConfirmAddScannedAsync();
    // The view model could not share the list.
    void OnOperationFailed();
    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

    // The picture of the empty-list panel.
    static QUrl EmptyListIcon();

    // The view tree's actions.
    Q_INVOKABLE void showStores();
    Q_INVOKABLE void runEmptyListAction();

protected:
    void OnAppearing() override;
    void OnDisappearing() override;

private:
    QCoro::Task<void> InitializeAsync();
    void CreateToolbarItems();
    void SubscribeMessages();
    void UnsubscribeMessages();
    // The position in `buttons` of the user's choice on an action sheet; nothing on cancel.
    QCoro::Task<std::optional<int>> ChooseAsync(QString title, QStringList buttons);
    QCoro::Task<void> ShowPermissionAlertAsync();
    QCoro::Task<void> ShowFailureAlertAsync();

    // Toolbar items, in the order of their roles; made by InitializeAsync.
    toolkit::ui::ToolbarItem* listActionItem1_ = nullptr;
    toolkit::ui::ToolbarItem* listActionItem3_ = nullptr;
    toolkit::ui::ToolbarItem* listActionItem2_ = nullptr;
    toolkit::ui::ToolbarItem* pageActionItem1_ = nullptr;
    toolkit::ui::ToolbarItem* pageActionItem2_ = nullptr;
    toolkit::ui::ToolbarItem* deleteListItem_ = nullptr;
    // Named elements of the view tree.
    QQuickItem* titleLabel_ = nullptr;
    QQuickItem* emptyPanel_ = nullptr;
    QQuickItem* listPanel_ = nullptr;
    QQuickItem* entriesList_ = nullptr;
    bool hasAppeared_ = false;
};

}  // namespace brevinkart
