/*
 * Builds the card model over the given entries as a child of the control, and resolves the two
 * note icons to URLs.
 */
#include "app/pages/EntryListControl.h"

#include "app/shell/IconFiles.h"

namespace brevinkart {

EntryListControl::EntryListControl(QAbstractItemModel& entries, QObject* parent)
    : QObject(parent), cards_(new EntryCardModel(entries, this)) {}

QUrl EntryListControl::FirstNoteIcon() { return IconFiles::Url(IconFiles::FirstNoteIcon); }
QUrl EntryListControl::SecondNoteIcon() { return IconFiles::Url(IconFiles::SecondNoteIcon); }

}  // namespace brevinkart
