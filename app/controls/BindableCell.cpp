/*
 * Stores the values a list cell offers for binding; each setter hands its field, the new value and
 * the matching change signal to the shared property helper.
 */
#include "app/controls/BindableCell.h"

#include "toolkit/data/PropertySetter.h"

namespace brevinkart::controls {

const QDateTime& BindableCell::DefaultDate() {
    // Built once on first use, so the returned reference stays valid; UTC keeps the value
    // independent of the device's time zone.
    static const QDateTime date(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

BindableCell::BindableCell(QQuickItem* parent) : ViewCell(parent), date_(DefaultDate()) {}

void BindableCell::SetFirstText(const QString& value) {
    toolkit::SetProperty(this, firstText_, value, &BindableCell::FirstTextChanged);
}
void BindableCell::SetSecondText(const QString& value) {
    toolkit::SetProperty(this, secondText_, value, &BindableCell::SecondTextChanged);
}
void BindableCell::SetThirdText(const QString& value) {
    toolkit::SetProperty(this, thirdText_, value, &BindableCell::ThirdTextChanged);
}
void BindableCell::SetDate(const QDateTime& value) {
    toolkit::SetProperty(this, date_, value, &BindableCell::DateChanged);
}
void BindableCell::SetNumber(int value) { toolkit::SetProperty(this, number_, value, &BindableCell::NumberChanged); }

}  // namespace brevinkart::controls
