#pragma once

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "app/shell/ProductDetailsModel.h"
#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/DocumentEntry.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/entities/Product.h"
#include "core/entities/Store.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

class CurrentListService;
class IDirectHttpService;
class OpeningHoursService;
class PriceLineViewModel;
class SettingsStore;

// The state of one product's page, shared by the single product page and the overview tab of the
// tabbed one: the product and its details model (set by the page from ProductSheetViewModel),
// the texts and flags the page shows, the stock at the customer's store, related
// products, documents, the two extra price lists, and the commands that open the product's
// section pages, its store list, its gallery and the current saved list.
//
// Product-derived members are notified when Product is set, detail-derived ones when Details is
// set. Pages open through IPageFactory and Navigation. UI thread only.
class ProductDetailsViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QVariant product READ ProductValue NOTIFY ProductChanged)
    Q_PROPERTY(brevinkart::ProductDetailsModel* details READ DetailsObject NOTIFY DetailsChanged)
    Q_PROPERTY(QString title READ Title NOTIFY TitleChanged)
    Q_PROPERTY(QStringList images READ Images NOTIFY ImagesChanged)
    Q_PROPERTY(
        int selectedImageIndex READ SelectedImageIndex WRITE SetSelectedImageIndex NOTIFY SelectedImageIndexChanged)
    Q_PROPERTY(double averageRating READ AverageRating NOTIFY AverageRatingChanged)
    Q_PROPERTY(QString priceText READ PriceText NOTIFY PriceTextChanged)
    Q_PROPERTY(QString ordinaryPriceText READ OrdinaryPriceText NOTIFY OrdinaryPriceTextChanged)
    Q_PROPERTY(QString priceNoteText READ PriceNoteText NOTIFY PriceNoteTextChanged)
    Q_PROPERTY(bool hasPriceNote READ HasPriceNote NOTIFY HasPriceNoteChanged)
    Q_PROPERTY(bool showFirstBadge READ ShowFirstBadge NOTIFY ShowFirstBadgeChanged)
    Q_PROPERTY(bool showSecondBadge READ ShowSecondBadge NOTIFY ShowSecondBadgeChanged)
    Q_PROPERTY(QList<QObject*> memberPrices READ MemberPricesObjects NOTIFY MemberPricesChanged)
    Q_PROPERTY(QList<QObject*> specialPrices READ SpecialPricesObjects NOTIFY SpecialPricesChanged)
    Q_PROPERTY(bool hasMemberPrices READ HasMemberPrices NOTIFY HasMemberPricesChanged)
    Q_PROPERTY(bool hasSpecialPrices READ HasSpecialPrices NOTIFY HasSpecialPricesChanged)
    Q_PROPERTY(QString stockText READ StockText NOTIFY StockTextChanged)
    Q_PROPERTY(QString shownStockText READ ShownStockText NOTIFY ShownStockTextChanged)
    Q_PROPERTY(QString statusText READ StatusText NOTIFY StatusTextChanged)
    Q_PROPERTY(QString statusImageSource READ StatusImageSource NOTIFY StatusImageSourceChanged)
    Q_PROPERTY(bool hasStore READ HasStore NOTIFY HasStoreChanged)
    Q_PROPERTY(bool hasNoStore READ HasNoStore NOTIFY HasNoStoreChanged)
    Q_PROPERTY(QString storeButtonText READ StoreButtonText NOTIFY StoreButtonTextChanged)
    Q_PROPERTY(QString infoHeadline READ InfoHeadline NOTIFY InfoHeadlineChanged)
    Q_PROPERTY(QString infoLine1Text READ InfoLine1Text NOTIFY InfoLine1TextChanged)
    Q_PROPERTY(QString infoLine2Text READ InfoLine2Text NOTIFY InfoLine2TextChanged)
    Q_PROPERTY(QString infoLine3Text READ InfoLine3Text NOTIFY InfoLine3TextChanged)
    Q_PROPERTY(QString infoLine4Text READ InfoLine4Text NOTIFY InfoLine4TextChanged)
    Q_PROPERTY(QString descriptionHeading READ DescriptionHeading NOTIFY DescriptionHeadingChanged)
    Q_PROPERTY(QString descriptionTextA READ DescriptionTextA NOTIFY DescriptionTextAChanged)
    Q_PROPERTY(QString descriptionTextB READ DescriptionTextB NOTIFY DescriptionTextBChanged)
    Q_PROPERTY(QString descriptionTextC READ DescriptionTextC NOTIFY DescriptionTextCChanged)
    Q_PROPERTY(QAbstractItemModel* relatedProducts READ RelatedProductsModel CONSTANT)
    Q_PROPERTY(bool hasRelatedProducts READ HasRelatedProducts NOTIFY HasRelatedProductsChanged)
    Q_PROPERTY(QAbstractItemModel* documents READ DocumentsModel CONSTANT)
    Q_PROPERTY(bool hasDocuments READ HasDocuments NOTIFY HasDocumentsChanged)
    Q_PROPERTY(bool isDocumentLoading READ IsDocumentLoading NOTIFY IsDocumentLoadingChanged)
    Q_PROPERTY(QStringList detailValue READ DetailValue WRITE SetDetailValue NOTIFY DetailValueChanged)
    Q_PROPERTY(bool hasDetailValue READ HasDetailValue WRITE SetHasDetailValue NOTIFY HasDetailValueChanged)
    Q_PROPERTY(bool hasExtraItems READ HasExtraItems NOTIFY HasExtraItemsChanged)
    Q_PROPERTY(bool hasRatingsA READ HasRatingsA NOTIFY HasRatingsAChanged)
    Q_PROPERTY(bool hasRatingsB READ HasRatingsB NOTIFY HasRatingsBChanged)
    Q_PROPERTY(bool hasSectionRecords READ HasSectionRecords NOTIFY HasSectionRecordsChanged)
    Q_PROPERTY(bool hasAnySection READ HasAnySection NOTIFY HasAnySectionChanged)
    Q_PROPERTY(
        int categoryEntryIndex READ CategoryEntryIndex WRITE SetCategoryEntryIndex NOTIFY CategoryEntryIndexChanged)
    Q_PROPERTY(toolkit::Command* addToListCommand READ AddToListCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* showStoresCommand READ ShowStoresCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* openGalleryCommand READ OpenGalleryCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* openCurrentListCommand READ OpenCurrentListCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* openFeaturePage16Command READ OpenFeaturePage16Command CONSTANT)
    Q_PROPERTY(toolkit::Command* openFeaturePage20Command READ OpenFeaturePage20Command CONSTANT)
    Q_PROPERTY(toolkit::Command* openFeaturePage07Command READ OpenFeaturePage07Command CONSTANT)
    Q_PROPERTY(toolkit::Command* openFeaturePage18Command READ OpenFeaturePage18Command CONSTANT)
    Q_PROPERTY(toolkit::Command* openFeaturePage06Command READ OpenFeaturePage06Command CONSTANT)
    Q_PROPERTY(toolkit::Command* openFeaturePage19Command READ OpenFeaturePage19Command CONSTANT)
    Q_PROPERTY(toolkit::Command* openFeaturePage08Command READ OpenFeaturePage08Command CONSTANT)

public:
    using ProductCollection = toolkit::ObservableCollection<std::shared_ptr<brevinkart::Product>>;
    using DocumentCollection = toolkit::ObservableCollection<DocumentEntry>;

    // The gallery shows the large form of each image address.
    static inline const QString GalleryImageFrom = QStringLiteral("/thumbs/");
    static inline const QString GalleryImageTo = QStringLiteral("/");
    // The name a downloaded document is saved under when its address leaves no usable name.
    static inline const QString FallbackDocumentName = QStringLiteral("document.pdf");

    // Resolves the settings store, the opening-hours service, the current list service and the
    // download service from the installed container.
    explicit ProductDetailsViewModel(QObject* parent = nullptr);
    ~ProductDetailsViewModel() override;

    // --- set by the pages
    std::shared_ptr<brevinkart::Product> Product() const { return product_; }
    QVariant ProductValue() const;
    // Also notifies every product-derived member and recomputes the two extra price lists.
    void SetProduct(std::shared_ptr<brevinkart::Product> product);
    std::shared_ptr<ProductDetailsModel> Details() const { return details_; }
    ProductDetailsModel* DetailsObject() const { return details_.get(); }
    // Also notifies every detail-derived member.
    void SetDetails(std::shared_ptr<ProductDetailsModel> details);
    // The product's video addresses, and the flag the page raises when it has handed some over.
    QStringList DetailValue() const { return detailValue_; }
    void SetDetailValue(const QStringList& value);
    bool HasDetailValue() const { return hasDetailValue_; }
    void SetHasDetailValue(bool value);
    bool IsStoreListShown() const { return isStoreListShown_; }
    void SetIsStoreListShown(bool value) { isStoreListShown_ = value; }
    // The position in the category entry list of the category whose path the page shows; -1 for
    // none.
    int CategoryEntryIndex() const { return categoryEntryIndex_; }
    void SetCategoryEntryIndex(int index) {
        SetProperty(categoryEntryIndex_, index, &ProductDetailsViewModel::CategoryEntryIndexChanged);
    }
    int SelectedImageIndex() const { return selectedImageIndex_; }
    void SetSelectedImageIndex(int index) {
        SetProperty(selectedImageIndex_, index, &ProductDetailsViewModel::SelectedImageIndexChanged);
    }

    // --- product-derived
    QString Title() const;
    double AverageRating() const;
    bool ShowFirstBadge() const { return product_ && product_->IsOffer; }
    bool ShowSecondBadge() const { return product_ && product_->IsCampaign; }
    QString InfoLine1Text() const { return product_ ? product_->Info2 : QString(); }  // brand
    QString InfoLine2Text() const { return product_ ? product_->Info3 : QString(); }  // origin
    QString InfoLine3Text() const { return product_ ? product_->Info8 : QString(); }  // package text
    QString InfoLine4Text() const { return product_ ? product_->Info1 : QString(); }  // barcode
    QString DescriptionHeading() const { return product_ ? product_->Name : QString(); }
    QString DescriptionTextA() const { return product_ ? product_->Info4 : QString(); }  // short description
    QString DescriptionTextB() const { return product_ ? product_->Info6 : QString(); }  // article text
    QString DescriptionTextC() const { return product_ ? product_->Info5 : QString(); }  // category path
    bool HasRatingsA() const;
    bool HasRatingsB() const;
    bool HasSectionRecords() const;
    bool HasAnySection() const;
    bool HasExtraItems() const { return hasDetailValue_ || !detailValue_.isEmpty(); }
    // Active member prices (type 100) after the first one, and, where the region shows the
    // featured category, every special price (type 13); computed when Product is set.
    const QList<PriceLineViewModel*>& MemberPrices() const { return memberPrices_; }
    const QList<PriceLineViewModel*>& SpecialPrices() const { return specialPrices_; }
    QList<QObject*> MemberPricesObjects() const;
    QList<QObject*> SpecialPricesObjects() const;
    bool HasMemberPrices() const { return hasMemberPrices_; }
    bool HasSpecialPrices() const { return hasSpecialPrices_; }

    // --- detail-derived
    QStringList Images() const;
    // The current price's amount in the number format; empty without one.
    QString PriceText() const;
    // The ordinary price's amount, struck through (between the price converter's marks) beside a
    // current price above 0; empty without one.
    QString OrdinaryPriceText() const;
    // The current price per unit of the product's quantity; empty without price or quantity.
    QString PriceNoteText() const;
    bool HasPriceNote() const { return !PriceNoteText().isEmpty(); }
    QString StatusImageSource() const;

    // --- stock at the customer's store
    QString StockText() const { return stockText_; }
    QString ShownStockText() const { return selectedStore_ ? stockText_ : QString(); }
    QString StatusText() const { return statusText_; }
    int StoreId() const { return storeId_; }
    std::shared_ptr<Store> SelectedStore() const { return selectedStore_; }
    void SetSelectedStore(std::shared_ptr<Store> store);
    bool HasStore() const { return selectedStore_ != nullptr; }
    bool HasNoStore() const { return selectedStore_ == nullptr; }
    QString StoreButtonText() const;
    // The headline of the stock block: the stock at the customer's store by its name, or the
    // invitation to choose a store.
    QString InfoHeadline() const;

    ProductCollection& RelatedProducts() { return *relatedProducts_; }
    QAbstractItemModel* RelatedProductsModel() const { return relatedProductsModel_.get(); }
    bool HasRelatedProducts() const { return hasRelatedProducts_; }
    DocumentCollection& Documents() { return *documents_; }
    QAbstractItemModel* DocumentsModel() const { return documentsModel_.get(); }
    bool HasDocuments() const { return !documents_->IsEmpty(); }
    bool IsDocumentLoading() const { return isDocumentLoading_; }

    // --- operations the pages run
    // The customer's store: the one they chose (MyStoreKey), else the one the store finder last
    // found nearest (StoredStoreKey); none while neither names a store.
    static std::optional<int> CustomerStoreNumber(SettingsStore& settings);
    // CustomerStoreNumber of the application's settings.
    std::optional<int> StoredStoreNumber() const;
    // Takes the customer's store as StoreId and SelectedStore (none for a number no store has).
    void LoadSelectedStore();
    // The same with the customer's store as `stored` (CustomerStoreNumber), read once by a
    // caller that also refreshes.
    void LoadSelectedStore(std::optional<int> stored);
    // Fetches the stock at the customer's store, unless that store's stock is shown or on its
    // way already (so the first refresh after LoadSelectedStore fetches). A stored number no
    // store has leaves the page without a store and fetches nothing. A failed fetch (or none
    // answered) shows no stock information, and the next refresh asks again.
    QCoro::Task<void> RefreshStoreData();
    QCoro::Task<void> RefreshStoreData(std::optional<int> stored);
    // Whether the stock shown is the fetched stock of the store last taken (a refresh for that
    // store would ask for nothing).
    bool HasStockOfStore() const { return stockStoreId_ != 0 && stockStoreId_ == storeId_; }
    // Finds the product's category (its Number2) in the category list, loading the list first
    // when nothing has loaded it yet, and sets CategoryEntryIndex to its position; leaves it -1
    // when the product has no category or the list has none like it (or cannot be loaded).
    QCoro::Task<void> FindCategoryEntryAsync();
    // StatusText from the details model's stock status.
    void UpdateStatusText();
    // Fetches the related products of the product; nothing while a fetch runs. The view model
    // does not turn busy for it, so the section commands work meanwhile. A failed fetch is
    // logged and leaves the related products as they were (none on a first load).
    QCoro::Task<void> LoadRelatedProducts();
    // Lists the product's documents (in place of those listed before): its first list, then its
    // second (Info12, Info10), untitled ones under their list's default title.
    void BuildDocumentList();
    // Downloads the document and hands it to the document opener under a plain file name taken
    // from its address (never a path); IsDocumentLoading while it runs.
    QCoro::Task<void> OpenDocumentAsync(const DocumentEntry& document);
    QString GetCurrentListName() const;
    QCoro::Task<void> AddToListAsync();

    // The last path segment of a document address as a file name that stays inside the folder it
    // is written to: no query or fragment, percent-encoding decoded (repeatedly), no path parts,
    // no leading dots, no characters a file name cannot hold; FallbackDocumentName when nothing
    // is left.
    static QString SafeDocumentName(const QString& address);

    toolkit::Command* AddToListCommand() const { return addToListCommand_; }
    toolkit::Command* ShowStoresCommand() const { return showStoresCommand_; }
    toolkit::Command* OpenGalleryCommand() const { return openGalleryCommand_; }
    toolkit::Command* OpenCurrentListCommand() const { return openCurrentListCommand_; }
    toolkit::Command* OpenFeaturePage16Command() const { return openFeaturePage16Command_; }
    toolkit::Command* OpenFeaturePage20Command() const { return openFeaturePage20Command_; }
    toolkit::Command* OpenFeaturePage07Command() const { return openFeaturePage07Command_; }
    toolkit::Command* OpenFeaturePage18Command() const { return openFeaturePage18Command_; }
    toolkit::Command* OpenFeaturePage06Command() const { return openFeaturePage06Command_; }
    toolkit::Command* OpenFeaturePage19Command() const { return openFeaturePage19Command_; }
    toolkit::Command* OpenFeaturePage08Command() const { return openFeaturePage08Command_; }

Q_SIGNALS:
    void ProductChanged();
    void DetailsChanged();
    void TitleChanged();
    void ImagesChanged();
    void SelectedImageIndexChanged();
    void AverageRatingChanged();
    void PriceTextChanged();
    void OrdinaryPriceTextChanged();
    void PriceNoteTextChanged();
    void HasPriceNoteChanged();
    void ShowFirstBadgeChanged();
    void ShowSecondBadgeChanged();
    void MemberPricesChanged();
    void SpecialPricesChanged();
    void HasMemberPricesChanged();
    void HasSpecialPricesChanged();
    void StockTextChanged();
    void ShownStockTextChanged();
    void StatusTextChanged();
    void StatusImageSourceChanged();
    void HasStoreChanged();
    void HasNoStoreChanged();
    void StoreButtonTextChanged();
    void InfoHeadlineChanged();
    void InfoLine1TextChanged();
    void InfoLine2TextChanged();
    void InfoLine3TextChanged();
    void InfoLine4TextChanged();
    void DescriptionHeadingChanged();
    void DescriptionTextAChanged();
    void DescriptionTextBChanged();
    void DescriptionTextCChanged();
    void HasRelatedProductsChanged();
    void HasDocumentsChanged();
    void IsDocumentLoadingChanged();
    void DetailValueChanged();
    void HasDetailValueChanged();
    void HasExtraItemsChanged();
    void HasRatingsAChanged();
    void HasRatingsBChanged();
    void HasSectionRecordsChanged();
    void HasAnySectionChanged();
    void CategoryEntryIndexChanged();

private:
    void SetStockText(const QString& text);
    void ComputePriceLists();

    // Pushes a page made for this view model; releases it when there is no navigation to push on.
    QCoro::Task<void> PushAsync(toolkit::ui::Page* page);
    QCoro::Task<void> ShowStoresAsync();
    QCoro::Task<void> OpenGalleryAsync();
    QCoro::Task<void> OpenCurrentListAsync();
    // The busy guard and push shared by the section commands; `prepare` hands the section's view
    // model its data and starts its load.
    template <class VM>
    QCoro::Task<void> OpenSectionAsync(CreatedPage<VM> (IPageFactory::*create)(), std::function<void(VM&)> prepare);

    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<OpeningHoursService> openingHours_;
    std::shared_ptr<CurrentListService> currentList_;
    std::shared_ptr<IDirectHttpService> downloads_;

    bool isStoreListShown_ = false;
    int selectedImageIndex_ = 0;
    int categoryEntryIndex_ = -1;
    QStringList detailValue_;
    std::shared_ptr<ProductDetailsModel> details_;
    std::unique_ptr<ProductCollection> relatedProducts_;
    std::unique_ptr<toolkit::ListModelAdapter> relatedProductsModel_;
    std::unique_ptr<DocumentCollection> documents_;
    std::unique_ptr<toolkit::ListModelAdapter> documentsModel_;
    std::shared_ptr<brevinkart::Product> product_;
    QString stockText_;
    QString statusText_;
    int storeId_ = 0;
    // The store whose stock is shown, and the one whose stock is on its way; 0 for none.
    int stockStoreId_ = 0;
    int fetchingStoreId_ = 0;
    std::shared_ptr<Store> selectedStore_;
    bool hasRelatedProducts_ = false;
    bool loadingRelated_ = false;
    bool hasDetailValue_ = false;
    bool hasMemberPrices_ = false;
    bool hasSpecialPrices_ = false;
    bool isDocumentLoading_ = false;
    QList<PriceLineViewModel*> memberPrices_;
    QList<PriceLineViewModel*> specialPrices_;

    toolkit::Command* addToListCommand_;
    toolkit::Command* showStoresCommand_;
    toolkit::Command* openGalleryCommand_;
    toolkit::Command* openCurrentListCommand_;
    toolkit::Command* openFeaturePage16Command_;
    toolkit::Command* openFeaturePage20Command_;
    toolkit::Command* openFeaturePage07Command_;
    toolkit::Command* openFeaturePage18Command_;
    toolkit::Command* openFeaturePage06Command_;
    toolkit::Command* openFeaturePage19Command_;
    toolkit::Command* openFeaturePage08Command_;
};

}  // namespace brevinkart
