/*
 * Keeps one row of a saved product list: its quantity, tick, prices, stock status and product
 * details. Setters store a value and announce the properties derived from it, while a change of
 * quantity or details also settles the tier prices. Edits are written to the list that is current
 * at that moment, and then the parent list recomputes its totals. The row can be destroyed during
 * a wait, so the coroutines copy what they need beforehand or check a QPointer before they touch
 * members again.
 */
#include "app/viewmodels/ProductListItemViewModel.h"

#include <QCoroTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <limits>

#include "app/shell/CurrentListService.h"
#include "app/shell/IconFiles.h"
#include "app/shell/LogService.h"
#include "app/shell/ProductDetailsModel.h"
#include "app/shell/StringResources.h"
#include "app/viewmodels/IPageFactory.h"
#include "app/viewmodels/ProductListViewModel.h"
#include "core/entities/PriceRules.h"
#include "core/services/IApiServiceA.h"
#include "core/services/IProductListService.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/text/Format.h"

namespace brevinkart {

namespace {
Q_LOGGING_CATEGORY(lcSavedListRow, "brevinkart.viewmodels.savedlistrow")
}  // namespace

namespace {

constexpr int kQuantityChoices = 100;

bool IsTierPrice(const ProductPrice& price) {
    return PriceRules::IsSpecialPriceA(price) || PriceRules::IsSpecialPriceB(price);
}

// Keeps the order of Collection6, on which SettleTierPrices depends because it takes the first
// match. Null details give an empty list.
QList<std::shared_ptr<ProductPrice>> TierPrices(const ProductDetailsModel* details) {
    QList<std::shared_ptr<ProductPrice>> tiers;
    if (!details) return tiers;
    for (const auto& price : details->Collection6())
        if (price && IsTierPrice(*price)) tiers.append(price);
    return tiers;
}

}  // namespace

ProductListItemViewModel::ProductListItemViewModel(QObject* parent)
    : BaseViewModel(parent),
      productLists_(ServiceResolver::Resolve<IProductListService>()),
      api_(ServiceResolver::Resolve<IApiServiceA>()),
      currentList_(ServiceResolver::Resolve<CurrentListService>()) {
    quantityChoices_.reserve(kQuantityChoices);
    // The choices run from 0 to 99, so the highest one is one less than kQuantityChoices.
    for (int i = 0; i < kQuantityChoices; ++i) quantityChoices_.append(i);
    toggleCheckedCommand_ = new toolkit::Command([this] { return ToggleCheckedAsync(); }, this);
    removeCommand_ = new toolkit::Command([this] { return RemoveAsync(); }, this);
    openProductCommand_ = new toolkit::Command([this] { return OpenProductAsync(); }, this);
}

// QObject would drop these connections only in its own destructor, after this class's members are
// gone. The details are shared and may live on, so their signals are cut off here first.
ProductListItemViewModel::~ProductListItemViewModel() {
    for (const auto& connection : detailsConnections_) QObject::disconnect(connection);
}

// Accepts whole decimal numbers from 0 up, with spaces around them: " 07 " gives 7. Empty text,
// "2.5", "-1" and numbers too large for an int give nullopt.
std::optional<int> ProductListItemViewModel::ParseQuantity(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < 0) return std::nullopt;
    return value;
}

QObject* ProductListItemViewModel::DetailsObject() const { return details_.get(); }

void ProductListItemViewModel::SetDetails(std::shared_ptr<ProductDetailsModel> details) {
    // The old details may still be held elsewhere, so their signals must stop before the pointer
    // is replaced.
    for (const auto& connection : detailsConnections_) QObject::disconnect(connection);
    detailsConnections_.clear();
    details_ = std::move(details);
    if (details_) {
        // These signals refresh the places and badges only; they do not settle the tier prices
        // again.
        detailsConnections_ = {
            connect(details_.get(), &ProductDetailsModel::EntryKeysChanged, this, [this] { NotifyPlaces(); }),
            connect(details_.get(), &ProductDetailsModel::Flag2Changed, this, [this] { NotifyBadges(); }),
            connect(details_.get(), &ProductDetailsModel::Flag3Changed, this, [this] { NotifyBadges(); }),
        };
    }
    OnPropertyChanged(&ProductListItemViewModel::DetailsChanged);
    NotifyPlaces();
    NotifyBadges();
    // With two or more tiers this replaces prices that were set on the row earlier; with fewer
    // they stay as they are.
    SettleTierPrices();
}

void ProductListItemViewModel::SetName(const QString& name) {
    name_ = name;
    OnPropertyChanged(&ProductListItemViewModel::NameChanged);
}

void ProductListItemViewModel::SetQuantityText(const QString& text) {
    // Text that does not parse leaves the stored quantity alone. Comparing the normalised form
    // means that "07" typed over "7" causes no save.
    if (const auto quantity = ParseQuantity(text)) {
        const QString normalised = QString::number(*quantity);
        if (normalised != quantityText_) {
            // Must be stored before SettleTierPrices and the save, since both read the quantity
            // back from this text through Quantity.
            quantityText_ = normalised;
            SettleTierPrices();
            // Quantities set while the parent list is not ready, or on a row without a parent, are
            // not written back to the list.
            if (parent_ && parent_->IsReady()) toolkit::FireAndForget(SaveThenRefreshTotalsAsync());
        }
    }
    // Announced even when nothing was stored, so that a bound input field can go back to the kept
    // text after input such as "abc" or "07".
    OnPropertyChanged(&ProductListItemViewModel::QuantityTextChanged);
}

int ProductListItemViewModel::Quantity() const { return ParseQuantity(quantityText_).value_or(0); }

void ProductListItemViewModel::SetSubtitle(const QString& subtitle) {
    SetProperty(subtitle_, subtitle, &ProductListItemViewModel::SubtitleChanged);
}

void ProductListItemViewModel::SetStatus(int status) {
    SetProperty(status_, status, &ProductListItemViewModel::StatusChanged);
    QString text;
    QString icon;
    // Codes 0 and 4 have a text but no icon; their icon stays null here and becomes empty below.
    switch (status) {
        case 0:
            text = StringResources::ListStatusText0();
            break;
        case 1:
            text = StringResources::StatusText1();
            icon = IconFiles::StatusInStockIcon;
            break;
        case 2:
            text = StringResources::StatusText2();
            icon = IconFiles::StatusArrivingIcon;
            break;
        case 3:
            text = StringResources::StatusText3();
            icon = IconFiles::StatusOutOfStockIcon;
            break;
        case 4:
            text = StringResources::StatusText4();
            break;
        default:  // unknown codes, negative ones included, show nothing
            text = QString();
            icon = QString();
            break;
    }
    // Empty, not null: a cell shows nothing either way, and a null text is kept for "not yet".
    if (text.isNull()) text = QLatin1String("");
    if (icon.isNull()) icon = QLatin1String("");
    SetProperty(stockText_, text, &ProductListItemViewModel::StockTextChanged);
    SetProperty(stockIcon_, icon, &ProductListItemViewModel::StockIconChanged);
}

void ProductListItemViewModel::SetIsChecked(bool value) {
    isChecked_ = value;
    OnPropertyChanged(&ProductListItemViewModel::IsCheckedChanged);
}

void ProductListItemViewModel::SetProductId(qint64 value) {
    productId_ = value;
    OnPropertyChanged(&ProductListItemViewModel::ProductIdChanged);
}

void ProductListItemViewModel::SetCurrentPrice(std::optional<double> value) {
    // Taken before the assignment because PriceText words the ordinary price differently when a
    // current price exists. Going from 8 to 7 leaves that wording alone; going from none to 8
    // changes it.
    const bool had = HasCurrentPrice();
    currentPrice_ = value;
    OnPropertyChanged(&ProductListItemViewModel::CurrentPriceChanged);
    OnPropertyChanged(&ProductListItemViewModel::CurrentPriceTextChanged);
    if (had != HasCurrentPrice()) {
        OnPropertyChanged(&ProductListItemViewModel::HasCurrentPriceChanged);
        OnPropertyChanged(&ProductListItemViewModel::PriceTextChanged);
    }
}

void ProductListItemViewModel::SetPrice(std::optional<double> value) {
    price_ = value;
    OnPropertyChanged(&ProductListItemViewModel::PriceChanged);
    OnPropertyChanged(&ProductListItemViewModel::PriceTextChanged);
}

QString ProductListItemViewModel::LocationText() const {
    if (!details_) return QLatin1String("");
    const QStringList places = details_->EntryKeys();
    QString text = places.mid(0, 2).join(PlaceSeparator);
    if (places.size() >= 4) text += MorePlacesText;
    // Works on the joined text, so a placeholder in either of the shown places is replaced.
    text.replace(StatusPlaceholder, StringResources::StatusText0());
    return text;
}

QString ProductListItemViewModel::CheckImage() const {
    return isChecked_ ? IconFiles::CheckedIcon : IconFiles::UncheckedIcon;
}

QString ProductListItemViewModel::PriceTextOf(double amount) const {
    // The converter receives text that is already formatted, with two decimals in the location's
    // number format: with a decimal point, 3.5 goes in as "3.50".
    return priceConverter_.Convert(Location().NumberFormat().toString(amount, 'f', 2));
}

QString ProductListItemViewModel::CurrentPriceText() const {
    return currentPrice_ ? PriceTextOf(*currentPrice_) : QLatin1String("");
}

QString ProductListItemViewModel::PriceText() const {
    if (!price_) return QLatin1String("");
    const QString shown = PriceTextOf(*price_);
    // OrdinaryPriceFormat is applied only next to a current price. A null text from the converter
    // is passed on as null instead of being wrapped in the format.
    if (!HasCurrentPrice() || shown.isNull()) return shown;
    return toolkit::Format(Location().NumberFormat(), OrdinaryPriceFormat, shown);
}

bool ProductListItemViewModel::ShowFirstBadge() const { return details_ && details_->Flag2(); }
bool ProductListItemViewModel::ShowSecondBadge() const { return details_ && details_->Flag3(); }

// A single tier does not count: SettleTierPrices uses the same limit of two, and both must agree
// because LineTotal relies on the price settled there.
bool ProductListItemViewModel::HasTierPrices() const { return TierPrices(details_.get()).size() >= 2; }

double ProductListItemViewModel::LineTotal() const {
    // With tiers the settled price is the unit price; otherwise a current price goes first.
    const double unit = HasTierPrices() ? Price() : currentPrice_.value_or(Price());
    // Without tiers, a current price of 8 beside an ordinary price of 10 gives 24 for a quantity
    // of 3.
    return unit * Quantity();
}

// Picks the row's prices for its quantity. Tiers are tried in the order of the details and the
// first one reached wins, so that order matters: with 10 at 7.00, 5 at 8.00 and 1 at 10.00, a
// quantity of 12 settles on 7.00 and 6 on 8.00, while 2 reaches neither and falls through to the
// base price.
void ProductListItemViewModel::SettleTierPrices() {
    const auto tiers = TierPrices(details_.get());
    if (tiers.size() < 2) return;
    const int quantity = Quantity();
    for (const auto& tier : tiers) {
        // A tier with Number 1 is left out here, as it would match any quantity from 1 up; it can
        // still become the base price below.
        if (tier->Number != 1 && tier->Number <= quantity) {
            // A reached tier is the only price shown, so a current price from an earlier, smaller
            // quantity has to go.
            SetCurrentPrice(std::nullopt);
            SetPrice(tier->Amount);
            return;
        }
    }
    // No tier is reached, so the first price of one of these types becomes the current price
    // again, for example after the quantity was lowered. If there is none, the current price keeps
    // its value.
    for (const auto& price : details_->Collection6()) {
        if (price && (price->PriceType == 3 || price->PriceType == 7 || price->PriceType == 12)) {
            SetCurrentPrice(price->Amount);
            break;
        }
    }
    // The first active tier gives the base price; the first tier of all stands in when none is
    // active, so base is not null.
    std::shared_ptr<ProductPrice> base = tiers.first();
    for (const auto& tier : tiers) {
        if (tier->IsActive) {
            base = tier;
            break;
        }
    }
    SetPrice(base->Amount);
}

void ProductListItemViewModel::NotifyPlaces() {
    OnPropertyChanged(&ProductListItemViewModel::LocationTextChanged);
    OnPropertyChanged(&ProductListItemViewModel::HasNoteChanged);
}

void ProductListItemViewModel::NotifyBadges() {
    OnPropertyChanged(&ProductListItemViewModel::ShowFirstBadgeChanged);
    OnPropertyChanged(&ProductListItemViewModel::ShowSecondBadgeChanged);
}

// Writes the row's product number, quantity and tick. All of it is read before the wait and no
// member is used afterwards, so the row may end meanwhile. The list name is also fixed up front,
// so switching lists during the wait does not redirect the entry.
QCoro::Task<void> ProductListItemViewModel::SaveAsync() {
    auto entry = std::make_shared<ProductListEntry>();
    entry->Product = std::make_shared<Product>();
    entry->Product->Id = productId_;
    entry->Quantity = Quantity();
    entry->IsChecked = isChecked_;
    auto lists = productLists_;
    const QString listName = currentList_->GetCurrentListName();
    co_await lists->AddOrIncrementAsync(entry, listName);
}

QCoro::Task<void> ProductListItemViewModel::SaveThenRefreshTotalsAsync() {
    QPointer<ProductListItemViewModel> self(this);
    co_await SaveAsync();
    // Reached only when the save succeeded; a failure leaves through the co_await and the totals
    // are not refreshed.
    if (self && self->parent_) self->parent_->RefreshTotals();
}

QCoro::Task<void> ProductListItemViewModel::LoadStatusAsync() {
    if (statusAskedFor_ == storeNumber_) co_return;
    QPointer<ProductListItemViewModel> self(this);
    const int store = storeNumber_;
    // Marked before the wait, so that further calls for the same store return at once while the
    // request is still running.
    statusAskedFor_ = store;
    auto api = api_;
    std::shared_ptr<ProductStoreData> reply;
    try {
        reply = co_await api->GetProductStoreDataAAsync(productId_, store);
    } catch (...) {
        // Clearing the mark lets the same store be asked again. If the row has moved from store 5
        // to store 8 and asked there meanwhile, a late failure for 5 must not clear the mark of 8.
        if (self && self->statusAskedFor_ == store) self->statusAskedFor_.reset();
        throw;
    }
    if (!self) co_return;
    if (reply) SetStatus(reply->Status);
}

void ProductListItemViewModel::loadStatus() {
    // The stock line is an extra of the row: when it cannot be read the row keeps its status and
    // the next binding asks again. The list's own load tells the customer about the service.
    toolkit::FireAndForget([](QPointer<ProductListItemViewModel> self) -> QCoro::Task<void> {
        try {
            QCoro::Task<void> load = self->LoadStatusAsync();
            co_await std::move(load);
        } catch (const std::exception& failure) {
            qCInfo(lcSavedListRow) << "The row's stock status did not come:" << failure.what();
        }
    }(QPointer<ProductListItemViewModel>(this)));
}

QCoro::Task<void> ProductListItemViewModel::ToggleCheckedAsync() {
    QPointer<ProductListItemViewModel> self(this);
    // Flipped before SaveAsync, which reads the tick from the member.
    SetIsChecked(!isChecked_);
    OnPropertyChanged(&ProductListItemViewModel::CheckImageChanged);
    co_await SaveAsync();
    if (!self) co_return;
    if (parent_) parent_->RefreshTotals();
    // Gives the event loop at least 50 ms after the save before sorting may move the row.
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    if (!self) co_return;
    QPointer<ProductListViewModel> owner = parent_;
    if (owner) co_await owner->ApplySortAsync(false);
    if (!self) co_return;
    // Read after the waits: only a row that is still ticked by now is tracked, so unticking sends
    // no event.
    if (isChecked_)
        Log().TrackEvent(AnalyticsEventCategory::List, TickActionText, QString::number(productId_), Quantity());
}

// Removes the entry from the stored list first and from the parent second, so a failed removal
// leaves the row in place. The number and quantity are copied because the tracking call comes
// after RemoveItem.
QCoro::Task<void> ProductListItemViewModel::RemoveAsync() {
    QPointer<ProductListItemViewModel> self(this);
    auto entry = std::make_shared<ProductListEntry>();
    entry->Product = std::make_shared<Product>();
    entry->Product->Id = productId_;
    const qint64 productId = productId_;
    const int quantity = Quantity();
    auto lists = productLists_;
    const QString listName = currentList_->GetCurrentListName();
    co_await lists->RemoveAsync(entry, listName);
    if (!self) co_return;
    // Fetched while the row still exists, since Log must not be called on it after RemoveItem.
    auto log = &Log();
    if (parent_) parent_->RemoveItem(productId);  // may end this row
    log->TrackEvent(AnalyticsEventCategory::List, RemoveActionText, QString::number(productId), quantity);
}

// The row's own navigation goes first and the parent list's is the fallback; null when neither
// exists, which OpenProductAsync has to handle.
INavigationWrapper* ProductListItemViewModel::PageNavigation() const {
    if (INavigationWrapper* own = Navigation()) return own;
    return parent_ ? parent_->Navigation() : nullptr;
}

QCoro::Task<void> ProductListItemViewModel::OpenProductAsync() {
    if (parent_) parent_->SetIsShowingSubPage(true);
    auto pages = ServiceResolver::Resolve<IPageFactory>();
    auto created = pages->CreateProductPage(productId_);
    INavigationWrapper* navigation = PageNavigation();
    if (!navigation) {
        // The page already exists at this point and will not be pushed, so it is handed back to
        // the factory before the failure is thrown.
        pages->ReleasePage(created.Page);
        throw std::logic_error("ProductListItemViewModel: the row has no navigation to open the product page with");
    }
    co_await navigation->PushAsync(created.Page, true);
}

}  // namespace brevinkart
