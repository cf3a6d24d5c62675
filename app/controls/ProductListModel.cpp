/*
 * Builds the display rows of a product list in two steps. The source's signals keep rows_ in step
 * with the source, one entry per source row at the same position, and each entry starts with only
 * the source's value. When data or Row first asks for an entry's texts, DrawnRow makes them from
 * the product and the settings, and they stay until the entry is replaced. SetSource and every
 * reset go through Rebuild, which reads the settings and the item role before it takes any row, so
 * rows made between two resets share the same settings.
 */
#include "app/controls/ProductListModel.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "app/controls/StarStates.h"
#include "app/shell/CachedImageAddress.h"
#include "app/shell/CampaignBadgeSetting.h"
#include "app/shell/PriceConverter.h"
#include "app/shell/StringResources.h"
#include "app/shell/ThemeColors.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"

namespace brevinkart::controls {

namespace {

Q_LOGGING_CATEGORY(lcProductRows, "brevinkart.controls.productlist")

// The colours of the row's price and badges.
QColor OfferPriceColor() { return ThemeColors::ThemeColor20; }
QColor OfferBadgeColor() { return ThemeColors::ThemeColor01; }
QColor CampaignBadgeColor() { return ThemeColors::ThemeColor03; }

// Each service is asked for on its own, so one that does not resolve leaves only its own settings
// at their defaults. Price conversion needs both the location and the settings store. Without a
// resolver the result is the C number format, prices as written and no campaign badge.
ProductRowSettings ReadSettingsFromServices() {
    ProductRowSettings settings;
    if (!ServiceResolver::IsSet()) return settings;
    auto location = ServiceResolver::TryResolve<LocationService>();
    auto store = ServiceResolver::TryResolve<SettingsStore>();
    if (location) settings.NumberFormat = location->NumberFormat();
    if (location && store) {
        auto converter = std::make_shared<PriceConverter>(location, store);
        try {
            // When this throws, the assignment does not happen: the flag stays false, and the
            // conversion below is still installed and called with that false.
            settings.ShowsReducedPrices = converter->ShowsReducedPrices();
        } catch (const std::exception& error) {
            // The list still shows its products, at the prices as written.
            qCWarning(lcProductRows) << "cannot read the price display setting:" << error.what();
        }
        // The function holds a share of the converter, so the converter lives as long as any copy
        // of these settings.
        settings.ConvertPrice = [converter](const QString& price, bool reduced) {
            return converter->Convert(price, reduced);
        };
    }
    if (auto campaign = ServiceResolver::TryResolve<CampaignBadgeSetting>()) {
        // The customer's switch on the settings page turns them off for the lists made after it.
        settings.ShowsCampaignBadge = campaign->IsSwitchRowAvailable();
        try {
            // The switch is read only when its row is available. If reading it throws, the
            // availability assigned above remains the result.
            settings.ShowsCampaignBadge = settings.ShowsCampaignBadge && campaign->GetSwitchValue().Value;
        } catch (const std::exception& error) {
            qCWarning(lcProductRows) << "cannot read the campaign badge switch:" << error.what();
        }
    }
    return settings;
}

QString Converted(const ProductRowSettings& settings, const QString& price) {
    return settings.ConvertPrice ? settings.ConvertPrice(price, settings.ShowsReducedPrices) : price;
}

// Two decimals with the locale's decimal sign: 12.5 becomes 12.50 in the C format and 12,50 in a
// German one.
QString AmountText(const ProductRowSettings& settings, double amount) {
    return settings.NumberFormat.toString(amount, 'f', 2);
}

// The label with the lowest SortOrder; the first of equals.
const DataRecord12* FirstLabel(const QList<std::shared_ptr<DataRecord12>>& labels) {
    const DataRecord12* first = nullptr;
    for (const auto& label : labels) {
        // Null labels are passed over, and the strict comparison keeps the earlier of two equals:
        // with orders 3, 1, 1 the second label wins. With no usable label the result is null.
        if (label && (!first || label->SortOrder < first->SortOrder)) first = label.get();
    }
    return first;
}

QString PriceText(const Product& product, const ProductRowSettings& settings) {
    const auto& current = product.Price;
    const auto& ordinary = product.OrdinaryPrice;
    // An ordinary price no higher or lower than the current one is no earlier price to strike.
    if (current && ordinary && ordinary->Amount != current->Amount) {
        const QString offer = Converted(settings, AmountText(settings, current->Amount));
        // The strike marks are put on before the conversion, so the converter receives them
        // together with the amount, while the current price goes to it bare.
        const QString before =
            Converted(settings, ProductListModel::OrdinaryPriceOpening + AmountText(settings, ordinary->Amount) +
                                    ProductListModel::OrdinaryPriceClosing);
        // One call with three arguments fills the places in a single pass, so a percent sign
        // followed by a digit in a converted price is not taken for a place of its own.
        // Unconverted, 80 with an ordinary price of 100 gives 80.00 in the offer colour, then
        // 100.00 struck through.
        return QStringLiteral("<font color=\"%1\">%2</font> %3").arg(OfferPriceColor().name(), offer, before);
    }
    // Reached with one price, none, or two equal ones: 80 and 80 give a plain 80.00, and an
    // ordinary price standing alone is shown as if it were current.
    const auto& shown = current ? current : ordinary;
    if (!shown) return QString();
    return Converted(settings, AmountText(settings, shown->Amount));
}

// The price the row shows as current, per unit of the product's quantity: the same unit price the
// product page shows. (The price list holds the product's other prices too, member and ordinary
// ones: their sum is no price of the product.) A quantity of 0 or less (or one that is no number)
// has no unit price: dividing by it would write an infinite or undefined amount.
QString UnitPriceText(const Product& product, const ProductRowSettings& settings) {
    const auto& quantity = product.UnitQuantity;
    const auto& shown = product.Price ? product.Price : product.OrdinaryPrice;
    if (!shown || !quantity || !(quantity->Value > 0) || !std::isfinite(quantity->Value)) return QString();
    // A price of 30 for a quantity of 1.5 kg gives 20.00/kg. The check on the quantity above is
    // written as not greater than 0 so that it also turns away a value that is no number.
    const double perUnit = shown->Amount / quantity->Value;
    // A very small quantity can still push the quotient beyond what a double holds, so the result
    // is checked as well as the divisor.
    if (!std::isfinite(perUnit)) return QString();
    return AmountText(settings, perUnit) + QLatin1Char('/') + quantity->Unit;
}

QUrl ImageOf(const Product& product) {
    if (product.ImageSource.isEmpty()) return {};
    // Strict parsing makes a malformed address invalid instead of repairing it. A relative one is
    // refused too, since there is no base here to resolve it against.
    const QUrl address(product.ImageSource, QUrl::StrictMode);
    if (!address.isValid() || address.isRelative()) return {};
    return CachedImageSource(address);
}

}  // namespace

ProductListModel::ProductListModel(QObject* parent) : ProductListModel(&ReadSettingsFromServices, parent) {}

// No settings are read and no rows exist until SetSource causes the first reset. An empty function
// is allowed: Rebuild then uses default settings.
ProductListModel::ProductListModel(std::function<ProductRowSettings()> readSettings, QObject* parent)
    : QAbstractListModel(parent), readSettings_(std::move(readSettings)) {}

// Ends the subscriptions while rows_ and settings_ still exist; the QObject destructor would end
// them only after those members are gone.
ProductListModel::~ProductListModel() {
    for (const auto& connection : connections_) disconnect(connection);
}

namespace {

// Everything of a row but its item.
ProductRow DrawnRow(const Product& product, const ProductRowSettings& settings) {
    using Model = ProductListModel;
    ProductRow row;
    // The height follows the presence of labels and of a quantity: 75 with neither, 95 with either
    // one, 115 with both.
    row.Height = (product.Labels.isEmpty() ? Model::BaseHeight : Model::RecordHeight) +
                 (product.UnitQuantity ? Model::QuantityExtraHeight : 0);
    row.Name = product.Name;
    // Three texts A, B and C become the line A: B, C.
    if (const DataRecord12* label = FirstLabel(product.Labels)) {
        row.RecordText =
            label->Text1 + Model::FirstRecordSeparator + label->Text2 + Model::SecondRecordSeparator + label->Text3;
    }
    row.SecondaryText = product.Subtitle;
    row.PriceText = PriceText(product, settings);
    row.UnitPriceText = UnitPriceText(product, settings);
    if (product.IsOffer) {
        row.BadgeText = StringResources::FirstBadgeText();
        row.BadgeColor = OfferBadgeColor();
        // A campaign counts only within an offer, where its badge replaces the offer badge; a
        // campaign product that is no offer gets no badge.
        if (product.IsCampaign && settings.ShowsCampaignBadge) {
            row.BadgeText = StringResources::SecondBadgeText();
            row.BadgeColor = CampaignBadgeColor();
        }
    }
    row.Stars = StarStates(product.Rating ? product.Rating->Average : 0.0);
    row.ImageSource = ImageOf(product);
    return row;
}

}  // namespace

// Copies the product into the row's item, unlike Row, which reuses the variant the source gave.
ProductRow ProductListModel::MakeRow(const Product& product, const ProductRowSettings& settings) {
    ProductRow row = DrawnRow(product, settings);
    row.Item = QVariant::fromValue(product);
    return row;
}

// Fills the entry although the method is const. The reference points into rows_, so use it before
// the next change of the source, which can move or replace the entry. A negative row turns into a
// huge index and throws like any other out of range.
const ProductRow& ProductListModel::Row(int row) const {
    Entry& entry = rows_.at(static_cast<size_t>(row));
    if (!entry.Made) {
        // Without a product the row is still made, with blank texts and the default height, so the
        // positions after it keep matching the source.
        const Product* product = ProductOf(entry.Item);
        // The item is shared with the source's value, not copied again.
        entry.Made = product ? DrawnRow(*product, settings_) : ProductRow{};
        entry.Made->Item = entry.Item;
    }
    return *entry.Made;
}

// Only these two exact types match; nothing is converted. The pointer leads into the variant or
// the shared product, so it must not outlive them. A variant holding a null shared pointer gives
// null too.
const Product* ProductListModel::ProductOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<Product>()) return static_cast<const Product*>(value.constData());
    if (value.metaType() == QMetaType::fromType<std::shared_ptr<Product>>())
        return static_cast<const std::shared_ptr<Product>*>(value.constData())->get();
    return nullptr;
}

void ProductListModel::SetSource(QAbstractItemModel* source) {
    // The old connections go first, so the former source can no longer change the rows, and
    // setting the same source twice does not double its signals.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    source_ = source;
    if (source) {
        // A layout change may reorder rows without saying how, so it is handled as a reset. The
        // destroyed signal comes after QPointer has let go of the object, so Rebuild then finds no
        // source and leaves the list empty.
        connections_ = {
            connect(source, &QAbstractItemModel::rowsInserted, this, &ProductListModel::OnInserted),
            connect(source, &QAbstractItemModel::rowsRemoved, this, &ProductListModel::OnRemoved),
            connect(source, &QAbstractItemModel::rowsMoved, this, &ProductListModel::OnMoved),
            connect(source, &QAbstractItemModel::dataChanged, this, &ProductListModel::OnDataChanged),
            connect(source, &QAbstractItemModel::modelReset, this, &ProductListModel::OnReset),
            connect(source, &QAbstractItemModel::layoutChanged, this, &ProductListModel::OnReset),
            connect(source, &QObject::destroyed, this, &ProductListModel::OnReset),
        };
    }
    OnReset();
}

void ProductListModel::OnReset() {
    beginResetModel();
    Rebuild();
    endResetModel();
}

void ProductListModel::Rebuild() {
    rows_.clear();
    settings_ = readSettings_ ? readSettings_() : ProductRowSettings{};
    itemRole_ = -1;
    if (!source_) return;
    const auto roles = source_->roleNames();
    // Looks the role number up by its name, falling back to the display role when the source names
    // no such role. It must be known before EntryOfSource reads a value.
    itemRole_ = roles.key(QByteArrayLiteral("modelData"), Qt::DisplayRole);
    const int count = source_->rowCount();
    rows_.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) rows_.push_back(EntryOfSource(i));
}

// Needs a live source and the role found by Rebuild. The drawn part starts empty, so replacing an
// entry with a new one also discards its old texts.
ProductListModel::Entry ProductListModel::EntryOfSource(int sourceRow) const {
    Entry entry{source_->data(source_->index(sourceRow, 0), itemRole_), std::nullopt};
    // A list of something else is a mistake of the page that set it; the row stays empty
    // rather than ending the process inside a model signal.
    if (!ProductOf(entry.Item))
        qCWarning(lcProductRows) << "row" << sourceRow << "holds no product but" << entry.Item.typeName();
    return entry;
}

void ProductListModel::OnInserted(const QModelIndex& parent, int first, int last) {
    // The list is flat: changes below a source row have no counterpart here.
    if (parent.isValid()) return;
    std::vector<Entry> added;
    added.reserve(static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i) added.push_back(EntryOfSource(i));
    beginInsertRows(QModelIndex(), first, last);
    rows_.insert(rows_.begin() + first, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    endInsertRows();
}

void ProductListModel::OnRemoved(const QModelIndex& parent, int first, int last) {
    if (parent.isValid()) return;
    beginRemoveRows(QModelIndex(), first, last);
    // The last index is inclusive, hence the one added: 3 to 5 erases three entries.
    rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
    endRemoveRows();
}

void ProductListModel::OnMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination, int row) {
    if (parent.isValid() || destination.isValid()) return;
    // Qt refuses a move whose destination lies within the block or directly after it; the order
    // would not change, so nothing is touched.
    if (!beginMoveRows(QModelIndex(), start, end, QModelIndex(), row)) return;
    std::vector<Entry> moving(std::make_move_iterator(rows_.begin() + start),
                              std::make_move_iterator(rows_.begin() + end + 1));
    rows_.erase(rows_.begin() + start, rows_.begin() + end + 1);
    // `row` counts the rows before the move; the moved block has left the rows above it.
    const int target = row > end ? row - (end - start + 1) : row;
    // Moving rows 1 to 2 of a b c d e f before row 5 leaves a d e f, and the target is 5 - 2 = 3,
    // giving a d e b c f. For a move upwards the target is the row itself.
    rows_.insert(rows_.begin() + target, std::make_move_iterator(moving.begin()),
                 std::make_move_iterator(moving.end()));
    endMoveRows();
}

void ProductListModel::OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    if (topLeft.parent().isValid()) return;
    for (int i = topLeft.row(); i <= bottomRight.row(); ++i) rows_[static_cast<size_t>(i)] = EntryOfSource(i);
    // No roles are named, so views read all of them again: one changed product can alter its
    // texts, badge and height together.
    Q_EMIT dataChanged(index(topLeft.row()), index(bottomRight.row()));
}

int ProductListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    // Answered before Row is called, so asking for the item alone does not format the row.
    if (role == ItemRole) return Item(index.row());
    const ProductRow& row = Row(index.row());
    switch (role) {
        case RowHeightRole:
            return row.Height;
        case Qt::DisplayRole:
        case NameRole:
            return row.Name;
        case RecordTextRole:
            return row.RecordText;
        case SecondaryTextRole:
            return row.SecondaryText;
        case PriceTextRole:
            return row.PriceText;
        case UnitPriceTextRole:
            return row.UnitPriceText;
        case BadgeTextRole:
            return row.BadgeText;
        case BadgeColorRole:
            return row.BadgeColor;
        case StarStatesRole: {
            QVariantList stars;
            for (int state : row.Stars) stars.append(state);
            return stars;
        }
        case ImageSourceRole:
            return row.ImageSource;
        default:
            return {};
    }
}

// The display role has no name here, though data answers it with the same text as the name role.
QHash<int, QByteArray> ProductListModel::roleNames() const {
    return {
        {RowHeightRole, "rowHeight"},
        {NameRole, "name"},
        {RecordTextRole, "recordText"},
        {SecondaryTextRole, "secondaryText"},
        {PriceTextRole, "priceText"},
        {UnitPriceTextRole, "unitPriceText"},
        {BadgeTextRole, "badgeText"},
        {BadgeColorRole, "badgeColor"},
        {StarStatesRole, "starStates"},
        {ImageSourceRole, "imageSource"},
        {ItemRole, "item"},
    };
}

}  // namespace brevinkart::controls
