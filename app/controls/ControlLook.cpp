/*
 * Maps each drawing role of the controls to a theme colour or an icon file, so a role is
 * recoloured here without touching QML. The functions hold no state, and as their properties are
 * constant, a binding gets no signal to read them again.
 */
#include "app/controls/ControlLook.h"

#include "app/shell/IconFiles.h"
#include "app/shell/ThemeColors.h"

namespace brevinkart::controls {

QColor ControlLook::SeparatorColor() { return ThemeColors::ThemeColor12; }
QColor ControlLook::SearchFieldColor() { return ThemeColors::ThemeColor15; }
QColor ControlLook::SearchBarColor() { return ThemeColors::ThemeColor11; }
QColor ControlLook::TextColor() { return ThemeColors::ThemeColor16; }
QColor ControlLook::SecondaryTextColor() { return ThemeColors::ThemeColor13; }
QColor ControlLook::AccentColor() { return ThemeColors::AppBlue; }
QColor ControlLook::RowColor() { return ThemeColors::ThemeColor07; }
QColor ControlLook::PrimaryColor() { return ThemeColors::ThemeColor01; }
QUrl ControlLook::SearchIcon() { return IconFiles::Url(IconFiles::SearchIcon); }
QUrl ControlLook::ClearIcon() { return IconFiles::Url(IconFiles::CloseIcon); }

}  // namespace brevinkart::controls
