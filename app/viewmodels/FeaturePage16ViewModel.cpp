/*
 * Turns the product's attributes into label and value rows. BuildRows collects them from the
 * details, sorts a copy by group and walks it: a single-value attribute gives one row, a
 * multi-value group is joined into one. It does not run by itself when the details change.
 */
#include "app/viewmodels/FeaturePage16ViewModel.h"

#include <algorithm>
#include <vector>

#include "app/viewmodels/ProductAttribute.h"

namespace brevinkart {

namespace {

// "12" with unit "kg" gives "12 kg"; without a unit the value stays as it is.
QString WithUnit(const QString& value, const QString& unit) {
    return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

QString SeparatorOf(int kind) {
    if (kind == 3) return FeaturePage16ViewModel::FirstSeparator;
    if (kind == 1) return FeaturePage16ViewModel::SecondSeparator;
    // Other kinds give an empty separator, so the neighbouring values are joined directly.
    return {};
}

}  // namespace

FeaturePage16ViewModel::FeaturePage16ViewModel(QObject* parent)
    : BaseViewModel(parent),
      rows_(std::make_unique<RowCollection>()),
      rowsModel_(std::make_unique<toolkit::ListModelAdapter>(*rows_, this)) {}

FeaturePage16ViewModel::~FeaturePage16ViewModel() = default;

void FeaturePage16ViewModel::BuildRows() {
    // Cleared first, so a repeated call replaces the rows instead of adding to them.
    rows_->Clear();
    std::vector<ProductAttribute> attributes;
    if (details_)
        for (const QVariant& value : details_->Collection7())
            if (value.canConvert<ProductAttribute>()) attributes.push_back(value.value<ProductAttribute>());

    std::vector<ProductAttribute> sorted = attributes;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ProductAttribute& a, const ProductAttribute& b) { return a.Group < b.Group; });

    // Example: Red (group 2, order 2), 12 kg (group 1, single), Blue (group 2, order 1, kind 3)
    // sort to 12 kg, Red, Blue. The rows become "12 kg" and "Blue, Red"; the second takes its
    // label and unit from Red, the first of its group to arrive.
    for (size_t index = 0; index < sorted.size();) {
        const ProductAttribute& attribute = sorted[index];
        KeyValueRow row{attribute.Label, {}};
        if (!attribute.IsMultiValue) {
            row.Value = WithUnit(attribute.Value, attribute.Unit);
            ++index;
        } else {
            std::vector<ProductAttribute> group;
            std::copy_if(attributes.begin(), attributes.end(), std::back_inserter(group),
                         [&](const ProductAttribute& a) { return a.Group == attribute.Group; });
            std::stable_sort(group.begin(), group.end(),
                             [](const ProductAttribute& a, const ProductAttribute& b) { return a.Order < b.Order; });
            QString joined;
            for (size_t member = 0; member < group.size(); ++member) {
                joined += group[member].Value;
                // The separator belongs to the member before the gap, so the last member's kind is
                // not used.
                if (member + 1 < group.size()) joined += SeparatorOf(group[member].SeparatorKind);
            }
            row.Value = WithUnit(joined, attribute.Unit);
            // Sorting put the group's members side by side, so this steps past all of them and the
            // group gives no second row.
            const int merged = attribute.Group;
            while (index < sorted.size() && sorted[index].Group == merged) ++index;
        }
        rows_->Add(row);
    }
    SetIsLoaded(true);
}

}  // namespace brevinkart
