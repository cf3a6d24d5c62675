/*
 * Gathers what a product page shows and does: texts and price lines from the product, prices and
 * images from the details, stock from the customer's store, and commands that open further pages.
 * Product and details arrive separately through SetProduct and SetDetails, and each setter
 * announces the properties computed from its part. The loading methods are coroutines on the UI
 * thread: after a wait they check that the view model still exists before touching its members.
 * Pages are made by IPageFactory, given their data and then pushed through PushAsync.
 */
#include "app/viewmodels/ProductDetailsViewModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include "app/shell/CurrentListService.h"
#include "app/shell/DocumentOpener.h"
#include "app/shell/IconFiles.h"
#include "app/shell/OpeningHoursService.h"
#include "app/shell/PriceConverter.h"
#include "app/shell/SettingsKeys.h"
#include "app/shell/StringResources.h"
#include "app/shell/TripleText.h"
#include "app/viewmodels/FeaturePage06ViewModel.h"
#include "app/viewmodels/FeaturePage07ViewModel.h"
#include "app/viewmodels/FeaturePage08ViewModel.h"
#include "app/viewmodels/FeaturePage16ViewModel.h"
#include "app/viewmodels/FeaturePage18ViewModel.h"
#include "app/viewmodels/FeaturePage19ViewModel.h"
#include "app/viewmodels/FeaturePage20ViewModel.h"
#include "app/viewmodels/FeatureViewModel05.h"
#include "app/viewmodels/PriceLineViewModel.h"
#include "app/viewmodels/PriceTexts.h"
#include "app/viewmodels/ProductListSectionViewModel.h"
#include "core/entities/NumberValue.h"
#include "core/entities/PriceRules.h"
#include "core/services/ApiSettings.h"
#include "core/services/CategoryEntryList.h"
#include "core/services/CategoryService.h"
#include "core/services/IApiServiceA.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "core/services/SettingsStore.h"
#include "core/services/SingleRequestServices.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/text/Format.h"

namespace brevinkart {

namespace {

Q_LOGGING_CATEGORY(lcProductDetails, "brevinkart.viewmodels.productdetails")

constexpr int kNoStockInformation = 4;

// Copies pointers only; the lines stay owned by the view model that is their parent.
QList<QObject*> AsObjects(const QList<PriceLineViewModel*>& lines) {
    QList<QObject*> objects;
    for (PriceLineViewModel* line : lines) objects.append(line);
    return objects;
}

}  // namespace

// Members are initialized in the order the class declares them, so relatedProducts_ and documents_
// must be declared ahead of the adapters that dereference them.
ProductDetailsViewModel::ProductDetailsViewModel(QObject* parent)
    : BaseViewModel(parent),
      settings_(ServiceResolver::Resolve<SettingsStore>()),
      openingHours_(ServiceResolver::Resolve<OpeningHoursService>()),
      currentList_(ServiceResolver::Resolve<CurrentListService>()),
      downloads_(ServiceResolver::Resolve<IDirectHttpService>()),
      relatedProducts_(std::make_unique<ProductCollection>()),
      relatedProductsModel_(std::make_unique<toolkit::ListModelAdapter>(*relatedProducts_, this)),
      documents_(std::make_unique<DocumentCollection>()),
      documentsModel_(std::make_unique<toolkit::ListModelAdapter>(*documents_, this)) {
    addToListCommand_ = new toolkit::Command([this]() -> QCoro::Task<void> { co_await AddToListAsync(); }, this);
    showStoresCommand_ = new toolkit::Command([this]() -> QCoro::Task<void> { co_await ShowStoresAsync(); }, this);
    openGalleryCommand_ = new toolkit::Command([this]() -> QCoro::Task<void> { co_await OpenGalleryAsync(); }, this);
    openCurrentListCommand_ =
        new toolkit::Command([this]() -> QCoro::Task<void> { co_await OpenCurrentListAsync(); }, this);

    // Each section page gets the details (the media tab its video addresses) and starts its
    // first load before it is pushed.
    openFeaturePage16Command_ = new toolkit::Command(
        [this]() -> QCoro::Task<void> {
            QCoro::Task<void> open = OpenSectionAsync<FeaturePage16ViewModel>(&IPageFactory::CreateFeaturePage16,
                                                                              [this](FeaturePage16ViewModel& section) {
                                                                                  // BuildRows comes after SetDetails because the rows
                                                                                  // are built at once here, with no load to wait for.
                                                                                  section.SetDetails(details_);
                                                                                  section.BuildRows();
                                                                              });
            co_await std::move(open);
        },
        this);
    // One preparation for FeaturePage18, FeaturePage06 and FeaturePage19, possible because it
    // takes their common base. The load is started and not awaited, so the page is pushed while
    // its data may still be on the way.
    const auto listSection = [this](ProductListSectionViewModel& section) {
        section.SetDetails(details_);
        toolkit::FireAndForget(section.LoadDetailAsync());
    };
    // The counterpart of listSection for FeaturePage20 and FeaturePage07, whose view models have
    // the other base class.
    const auto entrySection = [this](ProductEntrySectionViewModel& section) {
        section.SetDetails(details_);
        toolkit::FireAndForget(section.LoadDetailAsync());
    };
    openFeaturePage20Command_ = new toolkit::Command(
        [this, entrySection]() -> QCoro::Task<void> {
            QCoro::Task<void> open =
                OpenSectionAsync<FeaturePage20ViewModel>(&IPageFactory::CreateFeaturePage20, entrySection);
            co_await std::move(open);
        },
        this);
    openFeaturePage07Command_ = new toolkit::Command(
        [this, entrySection]() -> QCoro::Task<void> {
            QCoro::Task<void> open =
                OpenSectionAsync<FeaturePage07ViewModel>(&IPageFactory::CreateFeaturePage07, entrySection);
            co_await std::move(open);
        },
        this);
    openFeaturePage18Command_ = new toolkit::Command(
        [this, listSection]() -> QCoro::Task<void> {
            QCoro::Task<void> open =
                OpenSectionAsync<FeaturePage18ViewModel>(&IPageFactory::CreateFeaturePage18, listSection);
            co_await std::move(open);
        },
        this);
    openFeaturePage06Command_ = new toolkit::Command(
        [this, listSection]() -> QCoro::Task<void> {
            QCoro::Task<void> open =
                OpenSectionAsync<FeaturePage06ViewModel>(&IPageFactory::CreateFeaturePage06, listSection);
            co_await std::move(open);
        },
        this);
    openFeaturePage19Command_ = new toolkit::Command(
        [this, listSection]() -> QCoro::Task<void> {
            QCoro::Task<void> open =
                OpenSectionAsync<FeaturePage19ViewModel>(&IPageFactory::CreateFeaturePage19, listSection);
            co_await std::move(open);
        },
        this);
    openFeaturePage08Command_ = new toolkit::Command(
        [this]() -> QCoro::Task<void> {
            // detailValue_ is read when the command runs, so the page gets the value current at
            // that moment and not the one from construction.
            QCoro::Task<void> open = OpenSectionAsync<FeaturePage08ViewModel>(
                &IPageFactory::CreateFeaturePage08,
                [this](FeaturePage08ViewModel& section) { section.SetDetailValue(detailValue_); });
            co_await std::move(open);
        },
        this);
}

ProductDetailsViewModel::~ProductDetailsViewModel() = default;

// --- set by the pages

QVariant ProductDetailsViewModel::ProductValue() const {
    // The variant holds a copy of the product: a later change inside the product is not seen until
    // the property is read again.
    return product_ ? QVariant::fromValue(*product_) : QVariant();
}

// When SetProperty reports no change the method ends here, so setting the same product again does
// not rebuild the price lines.
void ProductDetailsViewModel::SetProduct(std::shared_ptr<brevinkart::Product> product) {
    if (!SetProperty(product_, std::move(product), &ProductDetailsViewModel::ProductChanged)) return;
    // Must run before the notifications below: a binding that reacts to them reads the price lists
    // and their two flags at once.
    ComputePriceLists();
    // These properties depend on the product but have their own signals, so each must be announced
    // here. A new property computed from product_ needs its signal in this list, or the page keeps
    // the old value.
    for (auto changed : {&ProductDetailsViewModel::TitleChanged,
                         &ProductDetailsViewModel::AverageRatingChanged,
                         &ProductDetailsViewModel::ShowFirstBadgeChanged,
                         &ProductDetailsViewModel::ShowSecondBadgeChanged,
                         &ProductDetailsViewModel::PriceNoteTextChanged,
                         &ProductDetailsViewModel::HasPriceNoteChanged,
                         &ProductDetailsViewModel::InfoLine1TextChanged,
                         &ProductDetailsViewModel::InfoLine2TextChanged,
                         &ProductDetailsViewModel::InfoLine3TextChanged,
                         &ProductDetailsViewModel::InfoLine4TextChanged,
                         &ProductDetailsViewModel::DescriptionHeadingChanged,
                         &ProductDetailsViewModel::DescriptionTextAChanged,
                         &ProductDetailsViewModel::DescriptionTextBChanged,
                         &ProductDetailsViewModel::DescriptionTextCChanged,
                         &ProductDetailsViewModel::HasRatingsAChanged,
                         &ProductDetailsViewModel::HasRatingsBChanged,
                         &ProductDetailsViewModel::HasSectionRecordsChanged,
                         &ProductDetailsViewModel::HasAnySectionChanged,
                         &ProductDetailsViewModel::MemberPricesChanged,
                         &ProductDetailsViewModel::SpecialPricesChanged,
                         &ProductDetailsViewModel::HasMemberPricesChanged,
                         &ProductDetailsViewModel::HasSpecialPricesChanged,
                         &ProductDetailsViewModel::StatusTextChanged})
        OnPropertyChanged(changed);
}

// The price note needs both the details and the product, so this setter and SetProduct both
// announce it; whichever comes second makes the text appear.
void ProductDetailsViewModel::SetDetails(std::shared_ptr<ProductDetailsModel> details) {
    if (!SetProperty(details_, std::move(details), &ProductDetailsViewModel::DetailsChanged)) return;
    for (auto changed :
         {&ProductDetailsViewModel::PriceTextChanged, &ProductDetailsViewModel::OrdinaryPriceTextChanged,
          &ProductDetailsViewModel::ImagesChanged, &ProductDetailsViewModel::PriceNoteTextChanged,
          &ProductDetailsViewModel::HasPriceNoteChanged, &ProductDetailsViewModel::StatusImageSourceChanged})
        OnPropertyChanged(changed);
}

void ProductDetailsViewModel::SetDetailValue(const QStringList& value) {
    if (SetProperty(detailValue_, value, &ProductDetailsViewModel::DetailValueChanged))
        OnPropertyChanged(&ProductDetailsViewModel::HasExtraItemsChanged);
}

void ProductDetailsViewModel::SetHasDetailValue(bool value) {
    if (SetProperty(hasDetailValue_, value, &ProductDetailsViewModel::HasDetailValueChanged))
        OnPropertyChanged(&ProductDetailsViewModel::HasExtraItemsChanged);
}

// --- product-derived

QString ProductDetailsViewModel::Title() const { return product_ ? product_->Name : QString(); }

double ProductDetailsViewModel::AverageRating() const {
    return product_ && product_->Rating ? product_->Rating->Average : 0.0;
}

bool ProductDetailsViewModel::HasRatingsA() const {
    return product_ && product_->Rating && product_->Rating->Count1 > 0;
}

bool ProductDetailsViewModel::HasRatingsB() const {
    return product_ && product_->Rating && product_->Rating->Count2 > 0;
}

// A missing product, an Info9 that is not an object and an absent Count all read as 0, which means
// no records.
bool ProductDetailsViewModel::HasSectionRecords() const {
    return product_ && product_->Info9.toObject().value(QStringLiteral("Count")).toInt() > 0;
}

// The answer depends on product_ alone, which is why SetProduct announces it and SetDetails does
// not.
bool ProductDetailsViewModel::HasAnySection() const {
    return HasSectionRecords() || HasRatingsA() || HasRatingsB() ||
           (product_ && (product_->HasSectionA || product_->HasSectionB || product_->HasSectionC));
}

QList<QObject*> ProductDetailsViewModel::MemberPricesObjects() const { return AsObjects(memberPrices_); }

QList<QObject*> ProductDetailsViewModel::SpecialPricesObjects() const { return AsObjects(specialPrices_); }

void ProductDetailsViewModel::ComputePriceLists() {
    // A page may still show the old lines until it has seen the notification.
    for (PriceLineViewModel* line : memberPrices_) line->deleteLater();
    for (PriceLineViewModel* line : specialPrices_) line->deleteLater();
    // The pointers leave the lists at once, while the objects live on until the event loop deletes
    // them.
    memberPrices_.clear();
    specialPrices_.clear();
    // A line takes its quantity from the price's Number and is a child of this view model, so
    // lines not replaced before then go with it.
    const auto lineOf = [this](const ProductPrice& price) {
        auto* line = new PriceLineViewModel(this);
        line->SetLine({price.Number, price.Amount});
        return line;
    };
    if (product_) {
        // The first matching price gets no line. Matching prices for 1, 3 and 5 pieces give lines
        // for 3 and 5; a single matching price gives an empty list. Null and non-matching prices
        // do not use up this skip.
        bool first = true;
        for (const auto& price : product_->PriceList) {
            if (!price || !PriceRules::IsSpecialPriceB(*price)) continue;
            if (!first) memberPrices_.append(lineOf(*price));
            first = false;
        }
        // Unlike the member prices, the special prices include their first match, and they are
        // listed only in a region that shows the featured category.
        if (Location().ShowsFeaturedCategory())
            for (const auto& price : product_->PriceList)
                if (price && PriceRules::IsSpecialPriceA(*price)) specialPrices_.append(lineOf(*price));
    }
    // The flags are stored without a signal; SetProduct announces them together with the lists.
    hasMemberPrices_ = !memberPrices_.isEmpty();
    hasSpecialPrices_ = !specialPrices_.isEmpty();
}

// --- detail-derived

QStringList ProductDetailsViewModel::Images() const { return details_ ? details_->Collection4() : QStringList(); }

QString ProductDetailsViewModel::PriceText() const {
    if (!details_ || !details_->Collection1()) return {};
    return PriceTexts::AmountText(Location().NumberFormat(), details_->Collection1()->Amount);
}

// The ordinary price stands between the two marks only when there is a current price above 0
// beside it. With 12.95 here and a current price of 9.95 the text is 12.95 inside the marks; with
// no current price, or one of 0, it is plain 12.95.
QString ProductDetailsViewModel::OrdinaryPriceText() const {
    if (!details_ || !details_->Collection2()) return {};
    const QString amount = PriceTexts::AmountText(Location().NumberFormat(), details_->Collection2()->Amount);
    const auto current = details_->Collection1();
    if (current && current->Amount > 0)
        return QString::fromLatin1(PriceConverter::kOpeningMark) + amount +
               QString::fromLatin1(PriceConverter::kClosingMark);
    return amount;
}

QString ProductDetailsViewModel::PriceNoteText() const {
    if (!details_ || !product_) return {};
    // A missing current price or unit quantity needs no check here, because UnitPriceText answers
    // both with an empty text. An amount of 12.90 for 0.5 kg becomes 25.80/kg in a format with a
    // decimal point.
    return PriceTexts::UnitPriceText(Location().NumberFormat(), details_->Collection1(), product_->UnitQuantity);
}

QString ProductDetailsViewModel::StatusImageSource() const {
    if (!details_) return {};
    // Only statuses 1 to 3 have an icon. Statuses 0 and 4 have a text in UpdateStatusText but no
    // picture.
    switch (details_->Status()) {
        case 1:
            return IconFiles::StatusInStockIcon;
        case 2:
            return IconFiles::StatusArrivingIcon;
        case 3:
            return IconFiles::StatusOutOfStockIcon;
        default:
            return {};
    }
}

// --- stock at the customer's store

void ProductDetailsViewModel::SetSelectedStore(std::shared_ptr<Store> store) {
    // Compares whether there is a store, not which one. Changing from one store to another leaves
    // the has-store properties and the button text quiet, while the headline and the stock text
    // are announced every time because the store's name may differ.
    const bool had = selectedStore_ != nullptr;
    selectedStore_ = std::move(store);
    if (had != (selectedStore_ != nullptr)) {
        OnPropertyChanged(&ProductDetailsViewModel::HasStoreChanged);
        OnPropertyChanged(&ProductDetailsViewModel::HasNoStoreChanged);
        OnPropertyChanged(&ProductDetailsViewModel::StoreButtonTextChanged);
    }
    OnPropertyChanged(&ProductDetailsViewModel::ShownStockTextChanged);
    OnPropertyChanged(&ProductDetailsViewModel::InfoHeadlineChanged);
}

QString ProductDetailsViewModel::InfoHeadline() const {
    if (!selectedStore_) return StringResources::NoStoreForStockText();
    return toolkit::Format(StringResources::InStockAtStoreFormat(), selectedStore_->Name);
}

QString ProductDetailsViewModel::StoreButtonText() const {
    return selectedStore_ ? StringResources::StoreButtonSelectedText() : StringResources::StoreButtonNoneText();
}

void ProductDetailsViewModel::SetStockText(const QString& text) {
    if (SetProperty(stockText_, text, &ProductDetailsViewModel::StockTextChanged))
        OnPropertyChanged(&ProductDetailsViewModel::ShownStockTextChanged);
}

// Static, with the settings passed in, so it can be asked without a view model.
std::optional<int> ProductDetailsViewModel::CustomerStoreNumber(SettingsStore& settings) {
    // The store the customer chose (the stock page and the store page write it; -1 when they
    // have none), else the one the store finder last found nearest. One read each: the store
    // answers an absent setting with the empty variant.
    for (const QString& key : {SettingsKeys::MyStoreKey, SettingsKeys::StoredStoreKey}) {
        const QVariant stored = settings.GetStoredValue(key, QMetaType::fromType<NumberValue>());
        // The limit of 1 rejects -1 as well as 0 and moves on to the next key. With -1 under
        // MyStoreKey and 12 under StoredStoreKey the answer is 12; with 7 under MyStoreKey it is 7
        // and the second key is not read.
        if (stored.isValid() && stored.value<NumberValue>().Value >= 1) return stored.value<NumberValue>().Value;
    }
    return std::nullopt;
}

std::optional<int> ProductDetailsViewModel::StoredStoreNumber() const { return CustomerStoreNumber(*settings_); }

void ProductDetailsViewModel::LoadSelectedStore() { LoadSelectedStore(StoredStoreNumber()); }

// Without a number the store selected so far stays. With one, FindStore may still answer null, and
// the page then shows its no-store state.
void ProductDetailsViewModel::LoadSelectedStore(std::optional<int> stored) {
    if (!stored) return;
    storeId_ = *stored;
    SetSelectedStore(openingHours_->FindStore(storeId_));
}

// Reads the number from the settings; a caller that already has it uses the overload and saves the
// second read.
QCoro::Task<void> ProductDetailsViewModel::RefreshStoreData() { return RefreshStoreData(StoredStoreNumber()); }

// Shows the loading state first, then asks the service for the store's stock, and fills in the
// answer only if this view model still exists and the same store is still wanted.
QCoro::Task<void> ProductDetailsViewModel::RefreshStoreData(std::optional<int> stored) {
    // The stock shown (or on its way) is that store's already.
    if (!stored || !details_ || *stored == stockStoreId_ || *stored == fetchingStoreId_) co_return;
    // This pointer keeps the model alive across the wait, and the results go into the model the
    // request was made for even if SetDetails replaces details_ meanwhile.
    const std::shared_ptr<ProductDetailsModel> details = details_;
    // The old status, text and entries go before the request starts, so one store's stock is not
    // shown under another store's name while the answer is awaited.
    details->SetStatus(kNoStockInformation);
    SetStockText(StringResources::LoadingText());
    details->Entries()->Clear();
    OnPropertyChanged(&ProductDetailsViewModel::StatusImageSourceChanged);
    storeId_ = *stored;
    SetSelectedStore(openingHours_->FindStore(storeId_));
    // A store number the store list does not know (a store closed since it was stored, another
    // region): nothing to ask for, the page shows its no-store state.
    if (!selectedStore_) {
        SetStockText(QString());
        co_return;
    }

    QPointer<ProductDetailsViewModel> self(this);
    // A local copy, because storeId_ may be changed by another call during the wait; comparing the
    // two afterwards shows whether this answer is still wanted.
    const int storeId = storeId_;
    // Set before the wait, so a second call for the same store meanwhile returns at the check on
    // top and sends no second request.
    fetchingStoreId_ = storeId;
    std::shared_ptr<ProductStoreData> data;
    try {
        const std::shared_ptr<IApiServiceA> api = OverrideService();
        QCoro::Task<std::shared_ptr<ProductStoreData>> fetch =
            api->GetProductStoreDataAAsync(details->PrimaryId(), storeId);
        data = co_await std::move(fetch);
    } catch (...) {
        // The page says it has no stock information, and asks again when it next appears.
        qCInfo(lcProductDetails) << "The stock of the customer's store did not come";
    }
    // From here on members may be touched only because this check passed; during the wait the page
    // and its view model may have been deleted.
    if (!self) co_return;
    fetchingStoreId_ = 0;
    // Another store was chosen meanwhile: its own refresh shows it.
    if (storeId_ != storeId) co_return;
    // Covers a failed request and an answer without data alike. stockStoreId_ is not set, so a
    // later call for this store is not held back by the check on top.
    if (!data) {
        details->SetStatus(kNoStockInformation);
        SetStockText(QString());
        OnPropertyChanged(&ProductDetailsViewModel::StatusImageSourceChanged);
        co_return;
    }
    for (const auto& entry : data->Entries)
        if (entry) details->Entries()->Add(TripleText{entry->Info1.toVariant(), entry->Number1, entry->Number2});
    details->SetStatus(data->Status);
    // The text is made from the entries, so it has to follow the loop that adds them.
    SetStockText(details->EntriesText());
    // Recorded only after the data is in place: from now on a refresh for this store returns
    // early.
    stockStoreId_ = storeId;
    OnPropertyChanged(&ProductDetailsViewModel::StatusImageSourceChanged);
}

// Writes the text for the current status; a status outside 0 to 4 gives an empty one. The icon
// signal is raised regardless, since the icon is computed from the details and no earlier value is
// kept to compare with.
void ProductDetailsViewModel::UpdateStatusText() {
    if (!details_) return;
    QString text;
    switch (details_->Status()) {
        case 0:
            text = StringResources::ListStatusText0();
            break;
        case 1:
            text = StringResources::StatusText1();
            break;
        case 2:
            text = StringResources::StatusText2();
            break;
        case 3:
            text = StringResources::StatusText3();
            break;
        case 4:
            text = StringResources::StatusText4();
            break;
        default:
            break;
    }
    SetProperty(statusText_, text, &ProductDetailsViewModel::StatusTextChanged);
    OnPropertyChanged(&ProductDetailsViewModel::StatusImageSourceChanged);
}

// --- the category path

QCoro::Task<void> ProductDetailsViewModel::FindCategoryEntryAsync() {
    // The product is remembered so that it can be compared after the wait: if another one has been
    // set by then, this search must not set a category index for it.
    const std::shared_ptr<brevinkart::Product> product = product_;
    const int categoryId = product ? product->Number2 : 0;
    // A missing product and a category number of 0 or less both mean there is nothing to look for.
    if (categoryId <= 0) co_return;
    QPointer<ProductDetailsViewModel> self(this);
    // The list is loaded by the screens that show the tree; a product opened before any of them
    // (a link, a scan) loads it here.
    if (const auto categories = ServiceResolver::TryResolve<CategoryService>(); categories && !categories->IsLoaded()) {
        try {
            QCoro::Task<void> load = categories->LoadAsync();
            co_await std::move(load);
        } catch (...) {
            qCInfo(lcProductDetails) << "No category list: the product's category path stays hidden";
            co_return;
        }
        if (!self || product_ != product) co_return;
    }
    // Looked up only after the load above, so the search runs over the loaded entries.
    const auto entries = ServiceResolver::TryResolve<CategoryEntryList>();
    if (!entries) co_return;
    // The first entry with the category's id wins, and its position is stored, not its id. When
    // none matches, the index keeps its previous value.
    for (int index = 0; index < entries->Count(); ++index) {
        const std::optional<CategoryEntry> entry = entries->EntryAt(index);
        if (entry && entry->Id == categoryId) {
            SetCategoryEntryIndex(index);
            co_return;
        }
    }
}

// --- related products and documents

QCoro::Task<void> ProductDetailsViewModel::LoadRelatedProducts() {
    // Not the page's busy state: the section links stay open while the variants come.
    if (loadingRelated_ || !details_) co_return;
    // Set before the wait, so a second call during a running load returns at once and the list is
    // not filled twice.
    loadingRelated_ = true;
    QPointer<ProductDetailsViewModel> self(this);
    std::optional<ProductList> reply;
    // Keeps a failure apart from an answer without products: after a failure the list stays as it
    // was, while an empty answer clears it.
    bool failed = false;
    try {
        const std::shared_ptr<IApiServiceA> api = OverrideService();
        reply = co_await api->GetProductListAAsync(details_->PrimaryId());
    } catch (const std::exception& failure) {
        qCInfo(lcProductDetails) << "The product's variants did not come:" << failure.what();
        failed = true;
    }
    if (!self) co_return;
    loadingRelated_ = false;
    // The variants are an extra of the page: without them it shows what it has.
    if (failed) co_return;
    while (!relatedProducts_->IsEmpty()) relatedProducts_->RemoveAt(relatedProducts_->Count() - 1);
    if (reply)
        for (const std::shared_ptr<brevinkart::Product>& product : *reply) {
            if (!product) continue;
            // Prepared before it is added, because the list's observers may read the product as
            // soon as it is in the collection.
            ProductListSectionViewModel::PrepareProduct(*product);
            relatedProducts_->Add(product);
        }
    SetProperty(hasRelatedProducts_, !relatedProducts_->IsEmpty(), &ProductDetailsViewModel::HasRelatedProductsChanged);
}

void ProductDetailsViewModel::BuildDocumentList() {
    if (!product_) return;
    // A page asks again each time it loads: the list is the product's documents once, not once
    // per asking.
    if (documents_->Count() > 0) documents_->Clear();
    // Document addresses may be relative to this base. With a base path of /api/ the address
    // docs/a.pdf becomes /api/docs/a.pdf, while an absolute address is kept.
    const QUrl base = ApiSettings::BaseAddress();
    // The product's documents, then its instructions, each list with a default title of its own.
    const std::pair<QJsonValue, QString> lists[] = {{product_->Info12, StringResources::DocumentDefaultTitleA()},
                                                    {product_->Info10, StringResources::DocumentDefaultTitleB()}};
    for (const auto& [list, defaultTitle] : lists) {
        // A value that is not an array counts as an empty list, so a product without documents or
        // instructions needs no special case.
        for (const QJsonValue& value : list.toArray()) {
            const QJsonObject o = value.toObject();
            DocumentEntry entry{o.value(QStringLiteral("Title")).toString(),
                                base.resolved(QUrl(o.value(QStringLiteral("Address")).toString())).toString()};
            if (entry.Title.isEmpty()) entry.Title = defaultTitle;
            documents_->Add(entry);
        }
    }
    // Raised even when nothing was added, since the list may just have been emptied.
    OnPropertyChanged(&ProductDetailsViewModel::HasDocumentsChanged);
}

// Reduces an address to its bare file name: query and fragment off, percent codes decoded, last
// path segment taken, unsuitable characters dropped. From files/My%20Guide.pdf?v=2 it makes My
// Guide.pdf. The order of the steps matters, because decoding can bring up new separators.
QString ProductDetailsViewModel::SafeDocumentName(const QString& address) {
    QString name = address;
    // Cut before decoding, so an encoded question mark inside the name does not end it; that
    // character is dropped later by the filter.
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0) name.truncate(cut);
    // Decoded until stable, so a doubly encoded separator (%252F) cannot survive as one.
    for (int round = 0; round < 4; ++round) {
        // For a%252Fb the rounds give a%2Fb and then a/b; the third changes nothing and ends the
        // loop, and the last segment is b. The loop stops after four rounds in any case.
        const QString decoded = QUrl::fromPercentEncoding(name.toUtf8());
        if (decoded == name) break;
        name = decoded;
    }
    // Done after decoding, so an encoded backslash also counts as a path separator.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An address that ends in a slash gives an empty segment here and so ends with the fallback
    // name.
    name = name.section(QLatin1Char('/'), -1);
    QString clean;
    for (const QChar c : name)
        if (c.isPrint() && c != QLatin1Char(':') && c != QLatin1Char('?') && c != QLatin1Char('#') &&
            c != QLatin1Char('*') && c != QLatin1Char('"') && c != QLatin1Char('<') && c != QLatin1Char('>') &&
            c != QLatin1Char('|'))
            clean.append(c);
    // Trimming before the dots are removed exposes dots behind leading spaces, and trimming again
    // removes spaces that stood behind the dots: " .. a.pdf" becomes "a.pdf".
    clean = clean.trimmed();
    while (clean.startsWith(QLatin1Char('.'))) clean.remove(0, 1);
    clean = clean.trimmed();
    // A name of nothing but dots, spaces or dropped characters is empty by now.
    return clean.isEmpty() ? FallbackDocumentName : clean;
}

QCoro::Task<void> ProductDetailsViewModel::OpenDocumentAsync(const DocumentEntry& document) {
    // Copied before the first wait, because the caller's document is only referenced and may be
    // gone when the coroutine resumes.
    const QString address = document.Address;
    QPointer<ProductDetailsViewModel> self(this);
    SetProperty(isDocumentLoading_, true, &ProductDetailsViewModel::IsDocumentLoadingChanged);
    // The failure is kept until the loading state is switched off, then thrown on to whoever
    // awaits this method. Unlike the loads above, it is not swallowed here.
    std::exception_ptr failure;
    try {
        const QString fileName = SafeDocumentName(address);
        // A pointer of its own keeps the service alive during the download, even if the view model
        // goes.
        const std::shared_ptr<IDirectHttpService> downloads = downloads_;
        QCoro::Task<QByteArray> download = downloads->DownloadAsync(address);
        QByteArray content = co_await std::move(download);
        // Uses only locals, so the document is opened even when the view model was deleted during
        // the download.
        ServiceResolver::Resolve<DocumentOpener>()->OpenDocument(content, fileName);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) SetProperty(isDocumentLoading_, false, &ProductDetailsViewModel::IsDocumentLoadingChanged);
    if (failure) std::rethrow_exception(failure);
}

QString ProductDetailsViewModel::GetCurrentListName() const { return currentList_->GetCurrentListName(); }

QCoro::Task<void> ProductDetailsViewModel::AddToListAsync() {
    QCoro::Task<void> add = currentList_->AddProductAsync(product_);
    co_await std::move(add);
}

// --- pages

QCoro::Task<void> ProductDetailsViewModel::PushAsync(toolkit::ui::Page* page) {
    // The caller gives the page away in any case: without a navigation nothing would take it, so
    // it is released before the exception leaves.
    if (!Navigation()) {
        ServiceResolver::Resolve<IPageFactory>()->ReleasePage(page);
        throw std::logic_error("The product page's view model has no navigation to open a page with");
    }
    co_await Navigation()->PushAsync(page, true);
}

QCoro::Task<void> ProductDetailsViewModel::ShowStoresAsync() {
    SetIsStoreListShown(true);
    // Without details the id is 0, which the factory takes as no product.
    const qint64 productId = details_ ? details_->PrimaryId() : 0;
    // The connection below goes through ViewModelObject, which does not need the complete
    // FeaturePage10ViewModel type. It is made before the push, so an error raised while the page
    // opens is logged too.
    const CreatedPage<FeaturePage10ViewModel> created =
        ServiceResolver::Resolve<IPageFactory>()->CreateFeaturePage10(productId);
    // That page shows its own errors; here they are only logged. The connection ends with either
    // view model.
    if (auto* stores = qobject_cast<BaseViewModel*>(created.ViewModelObject))
        connect(stores, &BaseViewModel::Error, this, [](QObject*, const ViewModelErrorEventArgs& args) {
            qCInfo(lcProductDetails) << "The product's store list failed:" << args.Message;
        });
    co_await PushAsync(created.Page);
}

QCoro::Task<void> ProductDetailsViewModel::OpenGalleryAsync() {
    QStringList images;
    // Each image is a copy, so the addresses in the details stay unchanged. One address comes out
    // for each that goes in, so selectedImageIndex_ still points to the same picture.
    for (QString image : Images()) images.append(image.replace(GalleryImageFrom, GalleryImageTo));
    const CreatedPage<FeatureViewModel05> created =
        ServiceResolver::Resolve<IPageFactory>()->CreateItemCarouselPage(images, selectedImageIndex_);
    if (created.ViewModel) created.ViewModel->SetTitle(Title());
    co_await PushAsync(created.Page);
}

QCoro::Task<void> ProductDetailsViewModel::OpenCurrentListAsync() {
    // The list name is read when the page is opened, so it is the list current at that moment.
    const CreatedPage<ProductListViewModel> created =
        ServiceResolver::Resolve<IPageFactory>()->CreateProductListPage(GetCurrentListName());
    co_await PushAsync(created.Page);
}

// The shared path of the section commands: create names the factory operation, and prepare gives
// the new view model its data before the page is pushed. Both are taken by value and so stay valid
// across the wait. The template can be defined here because the constructor above instantiates it
// in the same file.
template <class VM>
QCoro::Task<void> ProductDetailsViewModel::OpenSectionAsync(CreatedPage<VM> (IPageFactory::*create)(),
                                                            std::function<void(VM&)> prepare) {
    // A second tap while a section is opening is ignored, so one page is pushed and not two.
    if (IsBusy()) co_return;
    // Stays in force until the push has finished, and ends as well when creating, preparing or
    // pushing throws.
    BusyScope busy(*this);
    const std::shared_ptr<IPageFactory> pages = ServiceResolver::Resolve<IPageFactory>();
    const CreatedPage<VM> created = (pages.get()->*create)();
    if (created.ViewModel) prepare(*created.ViewModel);
    co_await PushAsync(created.Page);
}

}  // namespace brevinkart
