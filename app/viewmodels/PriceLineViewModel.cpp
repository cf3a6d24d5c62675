/*
 * Holds one price line and writes its total as text. SetLine stores the line and announces both
 * properties; TotalText is computed at each read, so no stored text can fall behind the line.
 */
#include "app/viewmodels/PriceLineViewModel.h"

#include "app/shell/StringResources.h"
#include "app/viewmodels/PriceTexts.h"
#include "core/services/LocationService.h"
#include "toolkit/text/Format.h"

namespace brevinkart {

PriceLineViewModel::PriceLineViewModel(QObject* parent) : BaseViewModel(parent) {}

void PriceLineViewModel::SetLine(const PriceLine& line) {
    line_ = line;
    OnPropertyChanged(&PriceLineViewModel::LineChanged);
    OnPropertyChanged(&PriceLineViewModel::TotalTextChanged);
}

QString PriceLineViewModel::TotalText() const {
    // The quantity itself is written without group separators, while the total follows the
    // region's number format.
    const QString total = PriceTexts::AmountText(Location().NumberFormat(), line_.Quantity * line_.UnitPrice);
    return toolkit::Format(StringResources::PriceLineFormat(), QString::number(line_.Quantity),
                           StringResources::PriceLineUnitText(), total);
}

}  // namespace brevinkart
