#pragma once

#include <QString>
#include <QStringList>

namespace brevinkart {

// Constant texts of the shell. Most are the keys under which parts of the app talk through
// toolkit::MessagingCenter without holding references to one another, so every text here is
// distinct from every other. Payloads: send and subscribe with exactly the type named below
// (Subscribe<bool>, Send<int>...), since the message hub matches payloads by type.
class AppConstants {
public:
    AppConstants() = delete;

    // 1. No payload. The root page hides its menu.
    static inline const QString HideMenuMessage = QStringLiteral("brevinkart.menu.hide");
    // 2. bool. The menu page enables (true) or disables its list; sent by the root page after it
    // showed a page.
    static inline const QString MenuEnabledMessage = QStringLiteral("brevinkart.menu.enabled");
    // 3. int page kind. The root page creates and shows the page of that kind.
    static inline const QString NavigateToPageMessage = QStringLiteral("brevinkart.navigate.page");
    // 4. int page kind, sent right after NavigateToPageMessage; nobody listens.
    static inline const QString PageKindSelectedMessage = QStringLiteral("brevinkart.navigate.selected");
    // 5. bool. The root page allows (true) or blocks opening the menu by swiping; blocked while a
    // carousel or the store map is shown.
    static inline const QString MenuGestureEnabledMessage = QStringLiteral("brevinkart.menu.gesture");
    // 6. QString scanned text, from the barcode scanner; the store finder opens a product search.
    // (Pages call it ScanResultMessage.)
    static inline const QString BarcodeScannedMessage = QStringLiteral("brevinkart.scan.result");
    // 7 to 12: constant texts kept for the platform layer; nothing in the shared app sends or
    // receives them.
    static inline const QString ConstantText7 = QStringLiteral("brevinkart.constant.7");
    static inline const QString ConstantText8 = QStringLiteral("brevinkart.constant.8");
    static inline const QString ConstantText9 = QStringLiteral("brevinkart.constant.9");
    static inline const QString ConstantText10 = QStringLiteral("brevinkart.constant.10");
    static inline const QString ConstantText11 = QStringLiteral("brevinkart.constant.11");
    static inline const QString ConstantText12 = QStringLiteral("brevinkart.constant.12");
    // 13. QString. The saved product list page asks for a confirmation and on accept calls back
    // into its view model.
    static inline const QString ConfirmActionMessage = QStringLiteral("brevinkart.list.confirm");
    // 14. QString. The saved product list page offers its sort options and hands the chosen index
    // back.
    static inline const QString ShowOptionsMessage = QStringLiteral("brevinkart.list.options");
    // 15. Constant text kept for the platform layer.
    static inline const QString ConstantText15 = QStringLiteral("brevinkart.constant.15");
    // 16. QObject*. Received by the application object.
    static inline const QString AppObjectMessage = QStringLiteral("brevinkart.app.object");
    // 17. Nobody registers for it; the saved product list page drops its registration when it
    // disappears.
    static inline const QString ProductListExtraMessage = QStringLiteral("brevinkart.list.extra");
    // 18. bool. Received by the application object; the sender posts to the UI thread first.
    static inline const QString AppFlagMessage = QStringLiteral("brevinkart.app.flag");
    // 19. QObject*. The saved product list page confirms an action on its current item.
    static inline const QString ConfirmItemActionMessage = QStringLiteral("brevinkart.list.confirm-item");
    // 20. Any payload (ignored). Received by the application object, which shows a fixed alert;
    // nothing in the shared app sends it.
    static inline const QString ConstantText20 = QStringLiteral("brevinkart.app.alert");
    // 21. Constant text kept for the platform layer.
    static inline const QString ConstantText21 = QStringLiteral("brevinkart.constant.21");
    // 22. No payload. The overview of saved lists reloads its list names.
    static inline const QString ReloadMessage = QStringLiteral("brevinkart.lists.reload");

    // Not message keys: the query of a category's product list ({0} = the category id, a clause
    // of the web service's query language), and the tag of the category page's log lines.
    static inline const QString CategoryQueryFormat = QStringLiteral("@category={0}");
    static inline const QString CategoryLogTag = QStringLiteral("Category");

    // All 22 texts in declared order.
    static QStringList All();
};

}  // namespace brevinkart
