#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QUrl>
#include <optional>

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/MenuEntry.h"
#include "app/viewmodels/MenuViewModel.h"

namespace brevinkart {

class MenuPageBase : public brevinkart::ViewModelPage<brevinkart::MenuViewModel> {
    Q_OBJECT

public:
    using ViewModelPage::ViewModelPage;
};

// The side menu: the app's title over the menu entries. A chosen entry
// disables the list and asks the root page for the page of its kind, which
// enables the list again with MenuEnabledMessage. The scanner entry (kind 12)
// starts the camera scanner itself once the camera may be used, and enables
// the list again when that is done, whatever the outcome.
//
// The menu is no page view: tracking is off. Owner and thread: the root page;
// UI thread.
class MenuPage : public MenuPageBase {
    Q_OBJECT
    Q_PROPERTY(QString appTitle READ AppTitleText CONSTANT)

public:
    // The page kind of the scanner entry.
    static constexpr int ScannerPageKind = 12;

    explicit MenuPage(QQuickItem* parent = nullptr);
    ~MenuPage() override;

    static QString AppTitleText();
    QQuickItem* MainLayout() const { return mainLayout_; }
    QQuickItem* MenuList() const { return menuList_; }

    // The list's row at `index` was chosen; an index without an entry does nothing.
    Q_INVOKABLE void selectEntry(int index);
    // The address of a menu icon's file.
    Q_INVOKABLE QUrl iconUrl(const QString& fileName) const;

    // Handles a chosen entry (none: nothing); returns at its first wait.
    QCoro::Task<void> OnMenuItemSelected(std::optional<MenuEntry> entry);

private:
    QCoro::Task<void> StartScannerAsync();

    QQuickItem* mainLayout_ = nullptr;
    QQuickItem* menuList_ = nullptr;
};

}  // namespace brevinkart
