/*
 * Gathers the numbered texts of the class into one list, built anew on each call. The list is kept
 * by hand: a new numbered constant has to be added here as well, at its place in the declared
 * order.
 */
#include "app/shell/AppConstants.h"

namespace brevinkart {

QStringList AppConstants::All() {
    return {HideMenuMessage,
            MenuEnabledMessage,
            NavigateToPageMessage,
            PageKindSelectedMessage,
            MenuGestureEnabledMessage,
            BarcodeScannedMessage,
            ConstantText7,
            ConstantText8,
            ConstantText9,
            ConstantText10,
            ConstantText11,
            ConstantText12,
            ConfirmActionMessage,
            ShowOptionsMessage,
            ConstantText15,
            AppObjectMessage,
            ProductListExtraMessage,
            AppFlagMessage,
            ConfirmItemActionMessage,
            ConstantText20,
            ConstantText21,
            ReloadMessage};
}

}  // namespace brevinkart
