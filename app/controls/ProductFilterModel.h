#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "app/controls/RangeSliderView.h"
#include "app/viewmodels/ProductSearchViewModel.h"

namespace brevinkart::controls {

// One line of a filter group: a group title (not choosable) or a value with its hit count.
class FilterRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ProductFilterModel")
    // What the row shows: the title, or the value's name with its count in parentheses.
    Q_PROPERTY(QString text READ Text CONSTANT)
    Q_PROPERTY(QString name READ Name CONSTANT)
    // What the row stands for: the view model's facet group or facet entry.
    Q_PROPERTY(QVariant entry READ Entry CONSTANT)
    Q_PROPERTY(bool isTitle READ IsTitle CONSTANT)
    // Values under a group title are indented.
    Q_PROPERTY(bool indented READ Indented CONSTANT)
    Q_PROPERTY(bool selected READ Selected NOTIFY SelectedChanged)
    // The application style the row is drawn with: GroupTitleStyle, RowStyle or SelectedRowStyle.
    Q_PROPERTY(QString styleKey READ StyleKey NOTIFY SelectedChanged)

public:
    FilterRow(int group, QString name, qint64 count, QVariant entry, bool isTitle, bool indented, QObject* parent);

    int Group() const { return group_; }
    QString Text() const;
    QString Name() const { return name_; }
    QVariant Entry() const { return entry_; }
    bool IsTitle() const { return isTitle_; }
    bool Indented() const { return indented_; }
    bool Selected() const { return selected_; }
    void SetSelected(bool selected);
    QString StyleKey() const;

Q_SIGNALS:
    void SelectedChanged();

private:
    int group_;
    QString name_;
    qint64 count_;
    QVariant entry_;
    bool isTitle_;
    bool indented_;
    bool selected_ = false;
};

// A facet value as the search view model gives it: name, hit count and the entry itself.
struct FacetValue {
    QString Name;
    qint64 Count = 0;
    QVariant Entry;
};

// A titled group of facet values (the category facets).
struct FacetGroup {
    QString Title;
    QVariant Group;
    QList<FacetValue> Items;
};

// What the product filter panel shows and how it answers taps: the category facet groups (first
// group: titles with their values), the text facets (second group), one chosen value per group,
// and the price slider of the current result.
//
// Tapping a value while the search is not busy shows its name as the group's value, selects it
// (tapping the selected row again deselects it) and reports its entry through filterItemTapped;
// a value tapped in the first group also closes the second group's list. Values are told apart by
// their entry (a category by its id, a text facet by its text), so the chosen value stays chosen
// when a new result makes the rows again; a row of the other group with the same text is another
// value. Clearing a group reports the entry chosen in it again, so the view model drops that filter.
//
// Each price range with a maximum above 0 asks for a new slider (a new sliderGeneration), which
// the drawing makes and hands to attachSlider. The slider's tracking values relabel the price
// labels and are reported through priceSliderChanged unless the search is busy; its committed
// values are always reported.
class ProductFilterModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isBusy READ IsBusy WRITE SetIsBusy NOTIFY IsBusyChanged)
    // The search whose facets and price range the panel shows. The panel follows the first one it
    // gets for the rest of its life; a later one is ignored.
    Q_PROPERTY(brevinkart::ProductSearchViewModel* viewModel READ ViewModel WRITE SetViewModel NOTIFY ViewModelChanged)
    Q_PROPERTY(QList<QObject*> firstGroupRows READ FirstGroupRowObjects NOTIFY FirstGroupRowsChanged)
    Q_PROPERTY(QList<QObject*> secondGroupRows READ SecondGroupRowObjects NOTIFY SecondGroupRowsChanged)
    Q_PROPERTY(QString firstValueText READ FirstValueText NOTIFY GroupStateChanged)
    Q_PROPERTY(QString secondValueText READ SecondValueText NOTIFY GroupStateChanged)
    Q_PROPERTY(bool firstValueVisible READ FirstValueVisible NOTIFY GroupStateChanged)
    Q_PROPERTY(bool secondValueVisible READ SecondValueVisible NOTIFY GroupStateChanged)
    Q_PROPERTY(bool firstListVisible READ FirstListVisible NOTIFY GroupStateChanged)
    Q_PROPERTY(bool secondListVisible READ SecondListVisible NOTIFY GroupStateChanged)
    Q_PROPERTY(QString lowerPriceText READ LowerPriceText NOTIFY PriceTextChanged)
    Q_PROPERTY(QString upperPriceText READ UpperPriceText NOTIFY PriceTextChanged)
    // 0 until the first usable price range; one more for each new slider.
    Q_PROPERTY(int sliderGeneration READ SliderGeneration NOTIFY SliderGenerationChanged)

public:
    // The number format comes from the LocationService when a container is installed.
    explicit ProductFilterModel(QObject* parent = nullptr);

    bool IsBusy() const { return isBusy_; }
    void SetIsBusy(bool busy);
    void SetNumberFormat(const QLocale& format) { numberFormat_ = format; }

    ProductSearchViewModel* ViewModel() const { return viewModel_; }
    // Shows what the search already has, then follows its facet lists (groups added, list
    // emptied), its price range and its busy flag.
    void SetViewModel(ProductSearchViewModel* viewModel);

    // The view model's collections changed: groups or values were added, or the list was emptied.
    void AddCategoryGroups(const QList<FacetGroup>& groups);
    void ClearCategoryGroups();
    void AddTextFacets(const QList<FacetValue>& values);
    void ClearTextFacets();
    // The view model's price range changed; a maximum of 0 or less changes nothing.
    void SetPriceRange(double minimum, double maximum);

    QList<FilterRow*> FirstGroupRows() const { return firstRows_; }
    QList<FilterRow*> SecondGroupRows() const { return secondRows_; }
    QList<QObject*> FirstGroupRowObjects() const;
    QList<QObject*> SecondGroupRowObjects() const;
    QString FirstValueText() const { return first_.ValueText; }
    QString SecondValueText() const { return second_.ValueText; }
    bool FirstValueVisible() const { return first_.ValueVisible; }
    bool SecondValueVisible() const { return second_.ValueVisible; }
    bool FirstListVisible() const { return first_.ListVisible; }
    bool SecondListVisible() const { return second_.ListVisible; }
    QString LowerPriceText() const { return lowerPriceText_; }
    QString UpperPriceText() const { return upperPriceText_; }
    int SliderGeneration() const { return sliderGeneration_; }
    RangeSliderView* PriceSlider() const { return priceSlider_; }

    Q_INVOKABLE void tapRow(brevinkart::controls::FilterRow* row);
    // The clear marks of the two value rows.
    Q_INVOKABLE void clearGroup(int group);
    // The group headers show a hidden list and hide a shown one.
    Q_INVOKABLE void toggleList(int group);
    // The drawing made the slider of the current generation: it takes the range and is followed.
    Q_INVOKABLE void attachSlider(brevinkart::controls::RangeSliderView* slider);

Q_SIGNALS:
    void IsBusyChanged();
    void ViewModelChanged();
    void FirstGroupRowsChanged();
    void SecondGroupRowsChanged();
    void GroupStateChanged();
    void PriceTextChanged();
    void SliderGenerationChanged();
    // The entry of the value tapped, or of the value a cleared group had.
    void filterItemTapped(const QVariant& entry);
    // A value of the price slider changed: its C++ name ("LowerValue", "TrackingUpperValue").
    void priceSliderChanged(brevinkart::controls::RangeSliderView* slider, const QString& name);

private:
    struct GroupState {
        // What the chosen value stands for (IdentityOf); empty before the first choice.
        QString SelectedIdentity;
        QVariant SelectedEntry;
        QString ValueText;
        bool ValueVisible = false;
        bool ListVisible = false;
    };

    // The identity of a value row's entry: a category facet by its id, a text facet by its text,
    // any other entry by its own text (or the row's name).
    static QString IdentityOf(const FilterRow& row);
    void SelectRow(GroupState& group, FilterRow* row);
    // A row made for a new result shows the group's chosen value as chosen.
    static void MarkIfChosen(const GroupState& group, FilterRow& row);
    static void ResetRows(const QList<FilterRow*>& rows);
    void OnSliderPropertyChanged(RangeSliderView* slider, const QString& name);
    QString FormatPrice(double value) const;
    // Follows one of the search's facet lists: rows added are appended, a removal or a reset
    // empties the panel's part (a reset then shows the whole list again).
    void FollowFacetList(QAbstractItemModel* list, void (ProductFilterModel::*add)(int, int),
                         void (ProductFilterModel::*clear)());
    void AddCategoryGroupsOf(int first, int last);
    void AddTextFacetsOf(int first, int last);

    QPointer<ProductSearchViewModel> viewModel_;

    bool isBusy_ = false;
    QLocale numberFormat_;
    // The row lists change a group at a time while a result arrives; the view hears of it once,
    // when the result is in, or it would build every row again for each group.
    void AnnounceRowsSoon(bool first);

    QList<FilterRow*> firstRows_;
    QList<FilterRow*> secondRows_;
    bool firstRowsAnnounced_ = true;
    bool secondRowsAnnounced_ = true;
    // Rows taken out of a list go once the view has heard of it: until then it may still show them.
    QList<FilterRow*> retiredRows_;
    GroupState first_;
    GroupState second_;
    QString lowerPriceText_;
    QString upperPriceText_;
    int sliderGeneration_ = 0;
    double sliderMinimum_ = 0;
    double sliderMaximum_ = 0;
    QPointer<RangeSliderView> priceSlider_;
};

}  // namespace brevinkart::controls
