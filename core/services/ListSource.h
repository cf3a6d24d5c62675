#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/entities/DataRecord04.h"
#include "core/entities/Store.h"
#include "core/services/IApiClient.h"
#include "core/services/PathTemplate.h"
#include "core/services/RequestContext.h"

namespace brevinkart {

// Fetches the list that a cached list service keeps. The text is the request
// context value that selects the list (a language or a region). No list
// (nullopt) when the web service answered with a non-success status;
// transport failures and unreadable replies are raised.
template <typename T>
class ListSource {
public:
    virtual ~ListSource() = default;
    virtual QCoro::Task<std::optional<QList<std::shared_ptr<T>>>> GetItemsAsync(QString context) = 0;
};

// A list source that is one GET of the API client; {0} of the path template
// takes the context text, percent-encoded.
template <typename T>
class ApiListSource : public ListSource<T> {
public:
    ApiListSource(std::shared_ptr<IApiClient> api, QString pathTemplate)
        : api_(std::move(api)), pathTemplate_(std::move(pathTemplate)) {
        if (!api_) throw std::invalid_argument("A list source needs an API client");
    }

    QCoro::Task<std::optional<QList<std::shared_ptr<T>>>> GetItemsAsync(QString context) override {
        using List = QList<std::shared_ptr<T>>;
        const QString path = Path(context);
        const ApiResponse response = co_await api_->GetAsync(path, QMetaType::fromType<List>());
        if (!response.Value.isValid()) co_return std::nullopt;
        co_return response.Value.template value<List>();
    }

protected:
    // The path asked for the list of this context text.
    virtual QString Path(const QString& context) const { return PathTemplate::Fill(pathTemplate_, {context}); }
    const QString& PathTemplateText() const { return pathTemplate_; }

private:
    std::shared_ptr<IApiClient> api_;
    QString pathTemplate_;
};

// The information entries in the user's language.
class EntryListSource : public ApiListSource<DataRecord04> {
public:
    static constexpr const char* kPathTemplate = "lists/entries?lang={0}";
    explicit EntryListSource(std::shared_ptr<IApiClient> api)
        : ApiListSource(std::move(api), QString::fromLatin1(kPathTemplate)) {}
};

// The stores of the user's region, with their texts (day names, holiday notes) in the user's
// language: {1} takes ContextA of the request context when the list is asked for.
class StoreListSource : public ApiListSource<Store> {
public:
    static constexpr const char* kPathTemplate = "stores?region={0}&lang={1}";
    StoreListSource(std::shared_ptr<IApiClient> api, std::shared_ptr<RequestContext> context)
        : ApiListSource(std::move(api), QString::fromLatin1(kPathTemplate)), context_(std::move(context)) {
        if (!context_) throw std::invalid_argument("The store list source needs a request context");
    }

protected:
    QString Path(const QString& context) const override {
        return PathTemplate::Fill(PathTemplateText(), {context, context_->ContextA()});
    }

private:
    std::shared_ptr<RequestContext> context_;
};

}  // namespace brevinkart
