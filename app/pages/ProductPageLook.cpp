#include "app/pages/ProductPageLook.h"

#include "app/controls/PictureSource.h"
#include "app/shell/IconFiles.h"
#include "app/shell/ThemeColors.h"

namespace brevinkart {

QColor ProductPageLook::PageGrey() { return QColor(224, 224, 224); }

QColor ProductPageLook::LineGrey() { return QColor(204, 204, 204); }

QColor ProductPageLook::CardColor() { return ThemeColors::PageBackground; }

QColor ProductPageLook::FirstBadgeColor() { return ThemeColors::ThemeColor01; }

QColor ProductPageLook::SecondBadgeColor() { return ThemeColors::ThemeColor03; }

QUrl ProductPageLook::CollapsedArrow() { return controls::PictureSource::Of(IconFiles::SectionCollapsedIcon); }

QUrl ProductPageLook::ExpandedArrow() { return controls::PictureSource::Of(IconFiles::SectionExpandedIcon); }

QUrl ProductPageLook::Chevron() { return controls::PictureSource::Of(IconFiles::ArrowRightIcon); }

}  // namespace brevinkart
