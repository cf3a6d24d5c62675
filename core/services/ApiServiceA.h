/*
 * Implements IApiServiceA on top of a shared request context and API client. The path templates
 * are the contract between this class and the service: their numbered placeholders are filled by
 * position from the value lists in the methods, with ContextA going to lang and ContextB to
 * region. Optional parts, the price range and the page token, are no placeholders but marker texts
 * appended only when needed. The object keeps no state per request.
 */
#pragma once

#include <memory>

#include "core/services/IApiClient.h"
#include "core/services/IApiServiceA.h"
#include "core/services/RequestContext.h"

namespace brevinkart {

// Turns each product operation into one request of the API client. Every
// text that goes into a path is percent-encoded, so no query text, token or
// context value can change the path or add a parameter.
class ApiServiceA : public IApiServiceA {
public:
    // The fixed texts shared with the web service (docs/web-service.md).
    static constexpr const char* kSearchTemplate =
        "products/search?q={0}&page={1}&size={2}&lang={3}&region={4}&root={5}&all={6}";
    // The numbers follow the order of the values passed to PathTemplate::Fill; renumbering a
    // placeholder means reordering that list too.
    static constexpr const char* kProductTemplate = "products/{0}?store={1}&lang={2}&region={3}";
    // The page templates take no language. PagePath fills both, so they must keep the same
    // numbering.
    static constexpr const char* kPageATemplate = "products/{0}/questions?region={1}";
    static constexpr const char* kPageBTemplate = "products/{0}/reviews?region={1}";
    static constexpr const char* kListATemplate = "products/{0}/related?lang={1}&region={2}";
    // Region is {1} and language {2} here, unlike in the list templates.
    static constexpr const char* kForProductsTemplate = "products/current?ids={0}&region={1}&lang={2}&store={3}";
    static constexpr const char* kListBTemplate = "products/{0}/accessories?lang={1}&region={2}";
    static constexpr const char* kListCTemplate = "products/{0}/similar?lang={1}&region={2}";
    static constexpr const char* kListDTemplate = "products/{0}/bundle?lang={1}&region={2}";
    static constexpr const char* kStoreDataATemplate = "products/{0}/stock?store={1}&lang={2}&region={3}";
    static constexpr const char* kStoreDataBTemplate = "products/{0}/availability?store={1}&lang={2}&region={3}";
    static constexpr const char* kProductDataPath = "products/data";
    // Must match what PathTemplate::Escape makes of a blank, or SearchPath replaces nothing.
    static constexpr const char* kEscapedBlank = "%20";
    static constexpr const char* kBlankReplacement = "+";
    // Starts with '&' because the price texts directly follow the query text inside {0}.
    static constexpr const char* kMinPriceMarker = "&minPrice=";
    static constexpr const char* kMaxPriceMarker = "&maxPrice=";
    // The leading '&' relies on the page templates already having a '?' parameter.
    static constexpr const char* kTokenSeparator = "&token=";
    static constexpr const char* kIdSeparator = ",";

    // Throws std::invalid_argument when either pointer is null.
    ApiServiceA(std::shared_ptr<RequestContext> context, std::shared_ptr<IApiClient> api);

    // Taken by value: the coroutine keeps its own copy, so the caller's object may go away while
    // the request runs.
    QCoro::Task<std::shared_ptr<SearchResult>> SearchProductsAsync(SearchRequest request) override;
    QCoro::Task<std::shared_ptr<Product>> GetProductAsync(qint64 id) override;
    QCoro::Task<std::shared_ptr<Product>> GetProductAsync(qint64 id, int storeId) override;
    QCoro::Task<std::shared_ptr<ProductPageA>> GetProductPageAAsync(qint64 id, QString pageToken) override;
    QCoro::Task<std::shared_ptr<ProductPageB>> GetProductPageBAsync(qint64 id, QString pageToken) override;
    QCoro::Task<std::optional<ProductList>> GetProductListAAsync(qint64 id) override;
    QCoro::Task<std::optional<ProductList>> GetForProductsAsync(QList<qint64> productIds, int storeId) override;
    QCoro::Task<std::optional<ProductList>> GetProductListBAsync(qint64 id) override;
    QCoro::Task<std::optional<ProductList>> GetProductListCAsync(qint64 id) override;
    QCoro::Task<std::optional<ProductList>> GetProductListDAsync(qint64 id) override;
    QCoro::Task<std::shared_ptr<ProductStoreData>> GetProductStoreDataAAsync(qint64 id, int storeId) override;
    QCoro::Task<std::shared_ptr<DataRecord10>> GetProductStoreDataBAsync(qint64 id, int storeId) override;
    QCoro::Task<std::shared_ptr<DataRecord01>> PostProductDataAsync(qint64 id, QString payload) override;

    // The search path of a request with the given context texts.
    static QString SearchPath(const SearchRequest& request, const QString& contextA, const QString& contextB);

private:
    // Only the pointer is kept in the coroutine, so the template must outlive the task; the static
    // constants above do.
    QCoro::Task<std::optional<ProductList>> GetProductListAsync(const char* pathTemplate, qint64 id);
    QString PagePath(const char* pathTemplate, qint64 id, const QString& pageToken) const;

    // Asked for its texts on each call and not copied at construction, so a changed context
    // reaches the next request.
    std::shared_ptr<RequestContext> context_;
    std::shared_ptr<IApiClient> api_;
};

}  // namespace brevinkart
