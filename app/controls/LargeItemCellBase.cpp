/*
 * Connects a QML list row to its view model. A newly set row is asked for its status and given a
 * fresh layout, while taps go through one guard that runs a command only if it exists and can
 * execute. Icons, colours and the default quantity are handed to the drawing from shared app
 * resources.
 */
#include "app/controls/LargeItemCellBase.h"

#include "app/controls/EntryRules.h"
#include "app/shell/IconFiles.h"
#include "app/shell/ThemeColors.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/PropertySetter.h"

namespace brevinkart::controls {

QString LargeItemCellBase::DefaultQuantityText() { return QString::number(kSmallestQuantity); }

LargeItemCellBase::LargeItemCellBase(QQuickItem* parent) : QQuickItem(parent) {}

void LargeItemCellBase::SetRow(ProductListItemViewModel* row) {
    // A false answer from SetProperty ends the call, so no second status load or layout is
    // started.
    if (!toolkit::SetProperty(this, row_, row, &LargeItemCellBase::RowChanged)) return;
    // Without this a row shows no stock: nothing else asks for it.
    if (row_) row_->loadStatus();
    polish();
}

QUrl LargeItemCellBase::ActionIcon() { return IconFiles::Url(IconFiles::RowActionIcon); }
QColor LargeItemCellBase::PriceColor() { return ThemeColors::AppBlue; }
QColor LargeItemCellBase::FirstBadgeColor() { return ThemeColors::ThemeColor01; }
QColor LargeItemCellBase::SecondBadgeColor() { return ThemeColors::ThemeColor03; }

bool LargeItemCellBase::RunIfAllowed(toolkit::Command* command) {
    if (!command || !command->CanExecute()) return false;
    command->Execute();
    return true;
}

// row_ is a QPointer, so a tap that arrives after the row object is deleted finds null and does
// nothing.
void LargeItemCellBase::tapPicture() {
    if (row_) RunIfAllowed(row_->ToggleCheckedCommand());
}

void LargeItemCellBase::tapRow() {
    if (row_) RunIfAllowed(row_->OpenProductCommand());
}

void LargeItemCellBase::tapIcon() {
    if (row_) RunIfAllowed(row_->RemoveCommand());
}

QString LargeItemCellBase::restoredQuantity(const QString& text) const {
    return text.isEmpty() ? DefaultQuantityText() : text;
}

QUrl LargeItemCellBase::iconUrl(const QString& fileName) const {
    return fileName.isEmpty() ? QUrl() : IconFiles::Url(fileName);
}

}  // namespace brevinkart::controls
