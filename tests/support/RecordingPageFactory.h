#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "app/viewmodels/IPageFactory.h"

namespace testsupport {

// Stands in for the application's page factory. Every request is recorded in
// order (the operation's name and its arguments); each answers a new stand-in
// content page whose title is the name of the page asked for ("CategoryPage",
// "ProductDetailsPage" for the product page, "PageOfKind4" for kind 4). The
// stand-in's binding context and the answered view model are the one a test's
// creator for that operation makes; without a creator there is none (the
// answer's ViewModel is null). CreatePageOfKindAsync answers a stand-in for
// every kind; ShowNewRootPage is only recorded; ReleasePage records and
// releases.
//
// Stand-ins are plain content pages with no owner: push them or release them.
// DeleteUnheldPages (also run by the destructor) deletes those still without
// one. UI thread only.
class RecordingPageFactory : public brevinkart::IPageFactory {
public:
    struct Request {
        QString Operation;
        QVariantList Arguments;
    };

    ~RecordingPageFactory() override;

    QList<Request> Requests;
    // The operations of Requests, in order.
    QStringList Operations() const;

    // Makes the view model for each stand-in that `operation` answers (an
    // operation name of IPageFactory, "CreateCategoryPage"). VM must be the
    // view-model type that operation answers; the stand-in page owns the view
    // model. A creator set again replaces the earlier one.
    template <class VM>
    void SetViewModelCreator(const QString& operation, std::function<std::shared_ptr<VM>()> creator) {
        creators_.insert(operation, Creator{std::type_index(typeid(VM*)), [creator = std::move(creator)] {
                                                std::shared_ptr<VM> viewModel = creator();
                                                return Made{std::shared_ptr<QObject>(viewModel), viewModel.get()};
                                            }});
    }

    // The stand-ins answered so far that still exist, in the order made.
    QList<toolkit::ui::Page*> Pages() const;
    // Deletes the stand-ins that no container or other owner holds.
    void DeleteUnheldPages();

    brevinkart::CreatedPage<brevinkart::ProductSearchViewModel> CreateProductSearchPage(
        const brevinkart::SearchRequest& request) override;
    brevinkart::CreatedPage<brevinkart::CategoryViewModelA> CreateCategoryPage(int categoryId) override;
    brevinkart::CreatedPage<brevinkart::CategoryViewModelB> CreateFeaturePage36() override;
    brevinkart::CreatedPage<brevinkart::StoreDetailsViewModel> CreateStoreDetailsPage(int storeId) override;
    brevinkart::CreatedPage<brevinkart::RegionSelectionViewModel> CreateFeaturePage28() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage10ViewModel> CreateFeaturePage10(qint64 productId) override;
    brevinkart::CreatedPage<brevinkart::FeatureViewModel05> CreateItemCarouselPage(const QStringList& images,
                                                                                   int startIndex) override;
    brevinkart::CreatedPage<brevinkart::ProductListViewModel> CreateProductListPage(
        const std::optional<QString>& listName) override;
    brevinkart::CreatedPage<brevinkart::ProductSheetViewModel> CreateProductPage(qint64 productId) override;
    brevinkart::CreatedPage<brevinkart::FeaturePage16ViewModel> CreateFeaturePage16() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage20ViewModel> CreateFeaturePage20() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage07ViewModel> CreateFeaturePage07() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage18ViewModel> CreateFeaturePage18() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage06ViewModel> CreateFeaturePage06() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage19ViewModel> CreateFeaturePage19() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage08ViewModel> CreateFeaturePage08() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage34ViewModel> CreateFeaturePage34(
        const brevinkart::DataRecord06& item) override;
    brevinkart::CreatedPage<brevinkart::FeaturePage01ViewModel> CreateFeaturePage04() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage01ViewModel> CreateFeaturePage01() override;
    brevinkart::CreatedPage<brevinkart::RegionSelectionViewModel> CreateRegionSelectionPage() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage32ViewModel> CreateFeaturePage32() override;
    brevinkart::CreatedPage<brevinkart::MenuViewModel> CreateMenuPage() override;
    brevinkart::CreatedPage<brevinkart::StoreFinderViewModel> CreateStartPage() override;
    brevinkart::CreatedPage<brevinkart::StoreListViewModel> CreateStoreListPage() override;
    brevinkart::CreatedPage<brevinkart::FeatureViewModel01> CreateFeaturePage02() override;
    brevinkart::CreatedPage<brevinkart::FeaturePage21ViewModel> CreateFeaturePage21() override;
    brevinkart::CreatedPage<brevinkart::EmptyViewModel> CreateUpdateRequiredPage() override;
    QCoro::Task<toolkit::ui::Page*> CreatePageOfKindAsync(int kind) override;
    void ShowNewRootPage() override;
    void ReleasePage(toolkit::ui::Page* page) override;

private:
    struct Made {
        std::shared_ptr<QObject> Object;
        void* Typed = nullptr;
    };
    struct Creator {
        std::type_index Type;
        std::function<Made()> Make;
    };

    template <class VM>
    brevinkart::CreatedPage<VM> Answer(const QString& operation, const QString& pageName, QVariantList arguments) {
        Requests.append({operation, std::move(arguments)});
        Made made;
        if (auto found = creators_.find(operation); found != creators_.end()) {
            if (found->Type != std::type_index(typeid(VM*)))
                throw std::logic_error("RecordingPageFactory: the view-model creator for " + operation.toStdString() +
                                       " makes another view-model type than the page has");
            made = found->Make();
        }
        QObject* object = made.Object.get();
        return {StandIn(pageName, std::move(made.Object)), static_cast<VM*>(made.Typed), object};
    }
    toolkit::ui::Page* StandIn(const QString& pageName, std::shared_ptr<QObject> viewModel);

    QMap<QString, Creator> creators_;
    QList<QPointer<toolkit::ui::Page>> pages_;
};

}  // namespace testsupport
