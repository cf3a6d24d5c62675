/*
 * Builds a relative path from a template and the current context texts, awaits the API client and
 * hands back the decoded record. Single records come through the client's typed GetAsync, while
 * the lists and the search take the raw ApiResponse, because they must tell an absent value from a
 * present one. Only the search turns an absent result into an exception here. The context is read
 * while the path or body is built, before the request is awaited, so a later change affects only
 * later calls.
 */
#include "core/services/ApiServiceA.h"

#include <QLocale>
#include <stdexcept>

#include "core/entities/DataRecord18.h"
#include "core/services/ApiExceptions.h"
#include "core/services/PathTemplate.h"

namespace brevinkart {

namespace {

// The shortest exact decimal text with '.' whatever the user's culture, so
// the service reads the same number in every region.
QString Price(double value) { return QString::number(value, 'f', QLocale::FloatingPointShortest); }

// Keeps "no value" apart from "an empty list": the first gives nullopt, the second an optional
// holding a list without items.
std::optional<ProductList> ListOf(const ApiResponse& response) {
    if (!response.Value.isValid()) return std::nullopt;
    return response.Value.value<ProductList>();
}

}  // namespace

ApiServiceA::ApiServiceA(std::shared_ptr<RequestContext> context, std::shared_ptr<IApiClient> api)
    : context_(std::move(context)), api_(std::move(api)) {
    // Checks the members because the parameters have been moved from. The methods rely on this and
    // use both pointers without a test.
    if (!context_ || !api_) throw std::invalid_argument("ApiServiceA needs a request context and an API client");
}

// With the query "red shoes" and prices 5 to 20, placeholder {0} receives
// red+shoes&minPrice=5&maxPrice=20.
QString ApiServiceA::SearchPath(const SearchRequest& request, const QString& contextA, const QString& contextB) {
    QString query =
        PathTemplate::Escape(request.Query).replace(QLatin1String(kEscapedBlank), QLatin1String(kBlankReplacement));
    // The maximum decides for both bounds: with MaxPrice 0, a MinPrice of 10 is not sent either.
    if (request.MaxPrice > 0) {
        query += QLatin1String(kMinPriceMarker) + Price(request.MinPrice) + QLatin1String(kMaxPriceMarker) +
                 Price(request.MaxPrice);
    }
    // Verbatim because the text is already escaped; escaping it again would garble the query and
    // turn the price markers into search text.
    return PathTemplate::Fill(kSearchTemplate, {PathValue::Verbatim(query), request.PageIndex, request.PageSize,
                                                contextA, contextB, request.IsCategoryRoot, request.IncludeAll});
}

QCoro::Task<std::shared_ptr<SearchResult>> ApiServiceA::SearchProductsAsync(SearchRequest request) {
    const QString path = SearchPath(request, context_->ContextA(), context_->ContextB());
    const ApiResponse response = co_await api_->GetAsync(path, QMetaType::fromType<std::shared_ptr<SearchResult>>());
    // A valid value may still hold a null pointer, so the check below covers both cases.
    auto result = response.Value.isValid() ? response.Value.value<std::shared_ptr<SearchResult>>() : nullptr;
    // The searching screen needs a result to complete; without one it gets a
    // failure it can show and retry, never a missing result.
    if (!result) throw ApiStatusException(response.Status, path, QMetaType::fromType<SearchResult>());
    co_return result;
}

QCoro::Task<std::shared_ptr<Product>> ApiServiceA::GetProductAsync(qint64 id) {
    // Without a store the path carries store=-1; the parameter is not left out.
    co_return co_await GetProductAsync(id, -1);
}

QCoro::Task<std::shared_ptr<Product>> ApiServiceA::GetProductAsync(qint64 id, int storeId) {
    const QString path =
        PathTemplate::Fill(kProductTemplate, {id, storeId, context_->ContextA(), context_->ContextB()});
    co_return co_await api_->GetAsync<std::shared_ptr<Product>>(path);
}

// The token is optional, so it is appended here and has no placeholder. The token "a?" becomes
// YT8= in Base64 and ends the path as &token=YT8%3D.
QString ApiServiceA::PagePath(const char* pathTemplate, qint64 id, const QString& pageToken) const {
    QString path = PathTemplate::Fill(pathTemplate, {id, context_->ContextB()});
    if (!pageToken.isEmpty()) {
        // Base64 has '+', '/' and '=', which a query value would misread.
        path +=
            QLatin1String(kTokenSeparator) + PathTemplate::Escape(QString::fromLatin1(pageToken.toUtf8().toBase64()));
    }
    return path;
}

QCoro::Task<std::shared_ptr<ProductPageA>> ApiServiceA::GetProductPageAAsync(qint64 id, QString pageToken) {
    co_return co_await api_->GetAsync<std::shared_ptr<ProductPageA>>(PagePath(kPageATemplate, id, pageToken));
}

QCoro::Task<std::shared_ptr<ProductPageB>> ApiServiceA::GetProductPageBAsync(qint64 id, QString pageToken) {
    co_return co_await api_->GetAsync<std::shared_ptr<ProductPageB>>(PagePath(kPageBTemplate, id, pageToken));
}

// Shared by the four list operations, whose templates must all number id, language and region as
// {0}, {1} and {2}.
QCoro::Task<std::optional<ProductList>> ApiServiceA::GetProductListAsync(const char* pathTemplate, qint64 id) {
    const QString path = PathTemplate::Fill(pathTemplate, {id, context_->ContextA(), context_->ContextB()});
    co_return ListOf(co_await api_->GetAsync(path, QMetaType::fromType<ProductList>()));
}

// Not a coroutine itself: it passes on the task of the shared method, as the three below do.
QCoro::Task<std::optional<ProductList>> ApiServiceA::GetProductListAAsync(qint64 id) {
    return GetProductListAsync(kListATemplate, id);
}

QCoro::Task<std::optional<ProductList>> ApiServiceA::GetProductListBAsync(qint64 id) {
    return GetProductListAsync(kListBTemplate, id);
}

QCoro::Task<std::optional<ProductList>> ApiServiceA::GetProductListCAsync(qint64 id) {
    return GetProductListAsync(kListCTemplate, id);
}

QCoro::Task<std::optional<ProductList>> ApiServiceA::GetProductListDAsync(qint64 id) {
    return GetProductListAsync(kListDTemplate, id);
}

// The ids 3, 5 and 8 are sent as ids=3,5,8, in the caller's order and with duplicates kept. An
// empty list still sends a request.
QCoro::Task<std::optional<ProductList>> ApiServiceA::GetForProductsAsync(QList<qint64> productIds, int storeId) {
    QStringList ids;
    ids.reserve(productIds.size());
    for (const qint64 id : productIds) ids << QString::number(id);
    // This template has region before language, so ContextB comes before ContextA, the reverse of
    // the other calls. Verbatim keeps the commas as separators.
    const QString path =
        PathTemplate::Fill(kForProductsTemplate, {PathValue::Verbatim(ids.join(QLatin1String(kIdSeparator))),
                                                  context_->ContextB(), context_->ContextA(), storeId});
    co_return ListOf(co_await api_->GetAsync(path, QMetaType::fromType<ProductList>()));
}

QCoro::Task<std::shared_ptr<ProductStoreData>> ApiServiceA::GetProductStoreDataAAsync(qint64 id, int storeId) {
    const QString path =
        PathTemplate::Fill(kStoreDataATemplate, {id, storeId, context_->ContextA(), context_->ContextB()});
    co_return co_await api_->GetAsync<std::shared_ptr<ProductStoreData>>(path);
}

QCoro::Task<std::shared_ptr<DataRecord10>> ApiServiceA::GetProductStoreDataBAsync(qint64 id, int storeId) {
    const QString path =
        PathTemplate::Fill(kStoreDataBTemplate, {id, storeId, context_->ContextA(), context_->ContextB()});
    co_return co_await api_->GetAsync<std::shared_ptr<DataRecord10>>(path);
}

// The context travels in the body here, not in the path. The body is a local of the coroutine and
// so lives until the awaited post is done.
QCoro::Task<std::shared_ptr<DataRecord01>> ApiServiceA::PostProductDataAsync(qint64 id, QString payload) {
    DataRecord18 body;
    body.ProductId = id;
    body.Payload = std::move(payload);
    body.ContextTextA = context_->ContextA();
    body.ContextTextB = context_->ContextB();
    co_return co_await api_->PostAsync<std::shared_ptr<DataRecord01>>(QString::fromLatin1(kProductDataPath), body);
}

}  // namespace brevinkart
