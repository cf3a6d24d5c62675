/*
 * Turns the search's facets and price range into rows, texts and slider values for a filter panel.
 * Signals from the view model's lists add or clear the rows of two groups; changes made in one
 * event-loop turn are announced together, and replaced rows stay alive until then. Taps change a
 * group's state and are passed on as signals for others to act on. Each choice is remembered by
 * identity, so it can be marked again on rows made later. A new price range raises a generation
 * number, and an attached slider is filled from that range before it is followed.
 */
#include "app/controls/ProductFilterModel.h"

#include <QMetaObject>

#include "app/controls/RangeSliderView.h"
#include "app/shell/CountedGroup.h"
#include "app/shell/TextAndNumber.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"

namespace brevinkart::controls {

namespace {

// The step of the price slider's thumbs.
constexpr float kPriceStep = 10;

}  // namespace

FilterRow::FilterRow(int group, QString name, qint64 count, QVariant entry, bool isTitle, bool indented,
                     QObject* parent)
    : QObject(parent),
      group_(group),
      name_(std::move(name)),
      count_(count),
      entry_(std::move(entry)),
      isTitle_(isTitle),
      indented_(indented) {}

QString FilterRow::Text() const {
    // A title is made with a count of 0 that is not shown; a value row "Shoes" with count 3 reads
    // "Shoes (3)".
    if (isTitle_) return name_;
    return name_ + QStringLiteral(" (") + QString::number(count_) + QLatin1Char(')');
}

void FilterRow::SetSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    Q_EMIT SelectedChanged();
}

QString FilterRow::StyleKey() const {
    if (isTitle_) return QStringLiteral("GroupTitleStyle");
    return selected_ ? QStringLiteral("SelectedRowStyle") : QStringLiteral("RowStyle");
}

ProductFilterModel::ProductFilterModel(QObject* parent) : QObject(parent) {
    // Without a resolver or a location service, numberFormat_ stays as it was initialised.
    if (ServiceResolver::IsSet())
        if (auto location = ServiceResolver::TryResolve<LocationService>()) numberFormat_ = location->NumberFormat();
}

void ProductFilterModel::SetViewModel(ProductSearchViewModel* viewModel) {
    // Null is ignored, and so is another view model while one is held, so the rows of two searches
    // cannot mix.
    if (!viewModel || viewModel_) return;
    viewModel_ = viewModel;

    // The search empties a facet list item by item and then fills it again: a removal empties
    // the panel's group, an addition appends the new groups.
    FollowFacetList(viewModel->CategoryFacetGroupsModel(), &ProductFilterModel::AddCategoryGroupsOf,
                    &ProductFilterModel::ClearCategoryGroups);
    FollowFacetList(viewModel->TextFacetItemsModel(), &ProductFilterModel::AddTextFacetsOf,
                    &ProductFilterModel::ClearTextFacets);
    // A result reports its price range by announcing the maximum, even when it is unchanged.
    connect(viewModel, &ProductSearchViewModel::MaximumPriceChanged, this, [this] {
        if (viewModel_) SetPriceRange(viewModel_->MinimumPrice(), viewModel_->MaximumPrice());
    });
    connect(viewModel, &ProductSearchViewModel::IsBusyChanged, this, [this] {
        if (viewModel_) SetIsBusy(viewModel_->IsBusy());
    });

    // The connections report only later changes, so what the view model already holds is read in
    // here. An empty list gives the range 0 to -1, which adds nothing.
    SetIsBusy(viewModel->IsBusy());
    AddCategoryGroupsOf(0, viewModel->CategoryFacetGroups().Count() - 1);
    AddTextFacetsOf(0, viewModel->TextFacetItems().Count() - 1);
    SetPriceRange(viewModel->MinimumPrice(), viewModel->MaximumPrice());
    Q_EMIT ViewModelChanged();
}

void ProductFilterModel::FollowFacetList(QAbstractItemModel* list, void (ProductFilterModel::*add)(int, int),
                                         void (ProductFilterModel::*clear)()) {
    // Positions are not tracked: inserted entries go to the end of the group, and any removal
    // clears the whole group. The followed list therefore has to be emptied fully before it is
    // filled again.
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this, add](const QModelIndex&, int first, int last) { (this->*add)(first, last); });
    connect(list, &QAbstractItemModel::rowsRemoved, this, clear);
    connect(list, &QAbstractItemModel::modelReset, this, [this, list, add, clear] {
        (this->*clear)();
        (this->*add)(0, list->rowCount() - 1);
    });
}

void ProductFilterModel::AddCategoryGroupsOf(int first, int last) {
    if (!viewModel_) return;
    QList<FacetGroup> added;
    // Both ends are included, as in rowsInserted. The title's whole variant is kept as the row's
    // entry, while only its name is shown.
    for (int index = first; index <= last; ++index) {
        const CountedGroup& group = viewModel_->CategoryFacetGroups().At(index);
        FacetGroup facet;
        facet.Title = group.Title.value<CountedEntry>().Name;
        facet.Group = group.Title;
        for (const CountedEntry& entry : group.Items)
            facet.Items.append({entry.Name, entry.Count, QVariant::fromValue(entry)});
        added.append(facet);
    }
    AddCategoryGroups(added);
}

void ProductFilterModel::AddTextFacetsOf(int first, int last) {
    if (!viewModel_) return;
    QList<FacetValue> added;
    for (int index = first; index <= last; ++index) {
        const TextAndNumber& item = viewModel_->TextFacetItems().At(index);
        // Info1 gives the shown name and Number1 the count; the whole item travels along as the
        // entry that IdentityOf and the tap signal use.
        added.append({item.Info1.toString(), item.Number1, QVariant::fromValue(item)});
    }
    AddTextFacets(added);
}

void ProductFilterModel::SetIsBusy(bool busy) {
    // While busy, tapRow ignores taps and the slider's tracking values leave the price texts
    // alone.
    if (busy == isBusy_) return;
    isBusy_ = busy;
    Q_EMIT IsBusyChanged();
}

void ProductFilterModel::AddCategoryGroups(const QList<FacetGroup>& groups) {
    if (groups.isEmpty()) return;
    // Each group becomes a title row followed by its value rows, so groups of 2 and 3 values
    // append 7 rows.
    for (const FacetGroup& group : groups) {
        firstRows_.append(new FilterRow(1, group.Title, 0, group.Group, true, false, this));
        for (const FacetValue& value : group.Items) {
            auto* row = new FilterRow(1, value.Name, value.Count, value.Entry, false, true, this);
            MarkIfChosen(first_, *row);
            firstRows_.append(row);
        }
    }
    AnnounceRowsSoon(true);
}

void ProductFilterModel::ClearCategoryGroups() {
    // Rows are set aside rather than deleted, because QML may hold them until the change signal
    // makes it read the list again.
    retiredRows_.append(firstRows_);
    firstRows_.clear();
    AnnounceRowsSoon(true);
}

void ProductFilterModel::AddTextFacets(const QList<FacetValue>& values) {
    if (values.isEmpty()) return;
    for (const FacetValue& value : values) {
        auto* row = new FilterRow(2, value.Name, value.Count, value.Entry, false, false, this);
        MarkIfChosen(second_, *row);
        secondRows_.append(row);
    }
    AnnounceRowsSoon(false);
}

void ProductFilterModel::ClearTextFacets() {
    retiredRows_.append(secondRows_);
    secondRows_.clear();
    AnnounceRowsSoon(false);
}

void ProductFilterModel::AnnounceRowsSoon(bool first) {
    // The flag is true while nothing is pending. The first change lowers it and queues one call;
    // later changes in the same turn return early. Removing 5 entries one by one and adding 4 in a
    // turn thus gives one signal instead of nine.
    bool& announced = first ? firstRowsAnnounced_ : secondRowsAnnounced_;
    if (!announced) return;
    announced = false;
    QMetaObject::invokeMethod(
        this,
        [this, first] {
            if (first) {
                // Raised before the signal, so that a change made by a handler queues another
                // announcement instead of being lost.
                firstRowsAnnounced_ = true;
                Q_EMIT FirstGroupRowsChanged();
            } else {
                secondRowsAnnounced_ = true;
                Q_EMIT SecondGroupRowsChanged();
            }
            // Both groups share retiredRows_, so it is emptied only when neither has an
            // announcement pending; otherwise rows that QML still holds could be deleted.
            if (firstRowsAnnounced_ && secondRowsAnnounced_) {
                for (FilterRow* row : std::as_const(retiredRows_)) row->deleteLater();
                retiredRows_.clear();
            }
        },
        Qt::QueuedConnection);
}

QList<QObject*> ProductFilterModel::FirstGroupRowObjects() const { return {firstRows_.begin(), firstRows_.end()}; }

QList<QObject*> ProductFilterModel::SecondGroupRowObjects() const { return {secondRows_.begin(), secondRows_.end()}; }

void ProductFilterModel::tapRow(FilterRow* row) {
    if (isBusy_ || !row || row->IsTitle()) return;
    if (row->Group() == 1) {
        first_.ValueText = row->Name();
        first_.ListVisible = !first_.ListVisible;
        // Every mark is taken off first, because SelectRow touches only the tapped row and not the
        // one marked before it.
        ResetRows(firstRows_);
        SelectRow(first_, row);
        // A tap in the first group also closes the second list; a tap in the second leaves the
        // first list as it is.
        second_.ListVisible = false;
    } else {
        second_.ValueText = row->Name();
        second_.ListVisible = !second_.ListVisible;
        ResetRows(secondRows_);
        SelectRow(second_, row);
    }
    Q_EMIT GroupStateChanged();
    // Sent last, so a handler sees the new state. It is also sent when the tap took the choice
    // away, with the same entry.
    Q_EMIT filterItemTapped(row->Entry());
}

QString ProductFilterModel::IdentityOf(const FilterRow& row) {
    // The prefixes keep the kinds apart: a category with Id 7 is "category:7" and a text 7 is
    // "text:7". An entry of another type that has no text falls back to the row's name.
    const QVariant& entry = row.Entry();
    if (entry.metaType() == QMetaType::fromType<CountedEntry>())
        return QStringLiteral("category:") + QString::number(entry.value<CountedEntry>().Id);
    if (entry.metaType() == QMetaType::fromType<TextAndNumber>())
        return QStringLiteral("text:") + entry.value<TextAndNumber>().Info1.toString();
    const QString text = entry.toString();
    return text.isEmpty() ? QStringLiteral("name:") + row.Name() : QStringLiteral("value:") + text;
}

// The entry decides, not the row object nor its text: every result makes the rows again, and the
// value chosen before is still chosen in the new rows; the same text in the other group is
// another value.
void ProductFilterModel::SelectRow(GroupState& group, FilterRow* row) {
    const QString identity = IdentityOf(*row);
    // Tapping the same value three times selects it, takes it off and selects it again, since
    // taking it off keeps the identity. A different value replaces the choice at once.
    if (group.SelectedIdentity != identity) {
        row->SetSelected(true);
        group.SelectedIdentity = identity;
        group.SelectedEntry = row->Entry();
        group.ValueVisible = true;
    } else if (group.ValueVisible) {
        row->SetSelected(false);
        group.ValueVisible = false;
    } else {
        row->SetSelected(true);
        group.ValueVisible = true;
    }
}

void ProductFilterModel::MarkIfChosen(const GroupState& group, FilterRow& row) {
    // A value that was taken off keeps its identity, so ValueVisible is checked too; otherwise it
    // would come back marked with the next result.
    if (group.ValueVisible && !group.SelectedIdentity.isEmpty() && IdentityOf(row) == group.SelectedIdentity)
        row.SetSelected(true);
}

void ProductFilterModel::ResetRows(const QList<FilterRow*>& rows) {
    for (FilterRow* row : rows) row->SetSelected(false);
}

void ProductFilterModel::clearGroup(int group) {
    GroupState& state = group == 1 ? first_ : second_;
    // Only the visibility is cleared. The remembered entry stays, so the signal below can name
    // what was taken off, and a later tap on that value selects it again.
    state.ValueVisible = false;
    if (group == 1) second_.ListVisible = false;
    ResetRows(group == 1 ? firstRows_ : secondRows_);
    Q_EMIT GroupStateChanged();
    Q_EMIT filterItemTapped(state.SelectedEntry);
}

void ProductFilterModel::toggleList(int group) {
    // Any number other than 1 means the second group.
    GroupState& state = group == 1 ? first_ : second_;
    state.ListVisible = !state.ListVisible;
    Q_EMIT GroupStateChanged();
}

void ProductFilterModel::SetPriceRange(double minimum, double maximum) {
    // Written as a negation so that NaN is refused along with zero and negative maximums; the
    // earlier range and texts then stay.
    if (!(maximum > 0)) return;
    sliderMinimum_ = minimum;
    sliderMaximum_ = maximum;
    lowerPriceText_ = FormatPrice(minimum);
    upperPriceText_ = FormatPrice(maximum);
    Q_EMIT PriceTextChanged();
    // Raised for each accepted range, even one equal to the last, so that bindings on it run
    // again.
    ++sliderGeneration_;
    Q_EMIT SliderGenerationChanged();
}

void ProductFilterModel::attachSlider(RangeSliderView* slider) {
    if (!slider) return;
    // The earlier slider is no longer followed, so its late changes cannot alter the price texts.
    if (priceSlider_) disconnect(priceSlider_, nullptr, this, nullptr);
    priceSlider_ = slider;
    // Set before it is followed: building the slider reports nothing.
    const auto maximum = static_cast<float>(sliderMaximum_);
    const auto minimum = static_cast<float>(sliderMinimum_);
    slider->SetMaximumValue(maximum);
    slider->SetUpperValue(maximum);
    slider->SetTrackingUpperValue(maximum);
    slider->SetMinimumValue(minimum);
    slider->SetLowerValue(minimum);
    slider->SetTrackingLowerValue(minimum);
    slider->SetStepValue(kPriceStep);
    connect(slider, &RangeSliderView::PropertyChanged, this,
            [this, slider](const QString& name) { OnSliderPropertyChanged(slider, name); });
}

void ProductFilterModel::OnSliderPropertyChanged(RangeSliderView* slider, const QString& name) {
    if (name == QLatin1String("TrackingLowerValue")) {
        // This return also holds back priceSliderChanged, so tracking changes are dropped entirely
        // while busy; changes of other names are still passed on.
        if (isBusy_) return;
        lowerPriceText_ = FormatPrice(slider->TrackingLowerValue());
        Q_EMIT PriceTextChanged();
    } else if (name == QLatin1String("TrackingUpperValue")) {
        if (isBusy_) return;
        upperPriceText_ = FormatPrice(slider->TrackingUpperValue());
        Q_EMIT PriceTextChanged();
    }
    Q_EMIT priceSliderChanged(slider, name);
}

// No decimals are shown: 49.6 reads as 50, while the slider keeps its own value.
QString ProductFilterModel::FormatPrice(double value) const { return numberFormat_.toString(value, 'f', 0); }

}  // namespace brevinkart::controls
