/*
 * Supplies fixed colours and picture addresses to the view trees, some taken from the shared theme
 * and icon names and others written here as literals. The getters hold no state, and as their
 * properties are CONSTANT, bindings are not told of any change while the application runs.
 */
#include "app/pages/CardPagesLook.h"

#include "app/shell/IconFiles.h"
#include "app/shell/ThemeColors.h"

namespace brevinkart {

QColor CardPagesLook::PageColor() { return ThemeColors::PageBackground; }
QColor CardPagesLook::BlueColor() { return QColor(0x60, 0xAF, 0xDC); }
QColor CardPagesLook::FormLabelColor() { return ThemeColors::ThemeColor05; }
QColor CardPagesLook::TextColor() { return QColor(Qt::black); }
QColor CardPagesLook::CardPageColor() { return QColor(0xE0, 0xE0, 0xE0); }
QColor CardPagesLook::SeparatorColor() { return QColor(0xCC, 0xCC, 0xCC); }
// Written in decimal: 139 is 0x8B, a darker grey than the separator's 0xCC.
QColor CardPagesLook::KindLineColor() { return QColor(139, 139, 139); }
QColor CardPagesLook::EntryTextColor() { return ThemeColors::ThemeColor16; }
QUrl CardPagesLook::ActionRowImage() { return IconFiles::Url(IconFiles::ArrowRightIcon); }
QUrl CardPagesLook::FirstInformationImage() { return IconFiles::Url(IconFiles::FeaturePage11Image); }
QUrl CardPagesLook::SecondInformationImage() { return IconFiles::Url(IconFiles::FeaturePage12Image); }

}  // namespace brevinkart
