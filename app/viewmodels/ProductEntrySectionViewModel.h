#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "app/shell/ProductDetailsModel.h"
#include "app/viewmodels/BaseViewModel.h"
#include "core/services/IApiServiceA.h"

namespace brevinkart {

// A product tab of entries that come a page at a time (reviews, questions): each load asks for
// the page after the last one by the token the last reply gave, and appends it. The tabs differ
// in the request and the entry type (FetchPageAsync). UI thread.
class ProductEntrySectionViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(brevinkart::ProductDetailsModel* details READ DetailsObject NOTIFY DetailsChanged)
    Q_PROPERTY(bool hasReachedEnd READ HasReachedEnd NOTIFY HasReachedEndChanged)

public:
    explicit ProductEntrySectionViewModel(QObject* parent = nullptr);

    std::shared_ptr<ProductDetailsModel> Details() const { return details_; }
    ProductDetailsModel* DetailsObject() const { return details_.get(); }
    void SetDetails(std::shared_ptr<ProductDetailsModel> details) {
        SetProperty(details_, std::move(details), &ProductEntrySectionViewModel::DetailsChanged);
    }
    // The token of the next page as the last reply gave it; null before the first load.
    QString PageToken() const { return pageToken_; }
    // True once a reply came without a next-page token: every entry is loaded.
    bool HasReachedEnd() const { return hasReachedEnd_; }

    // Loads the next page for the product number of Details (SectionProductId): false at once
    // while busy or once the last page is in; otherwise, busy for the whole run, fetches the page
    // after PageToken, appends its entries, keeps its next-page token and answers true. A failure,
    // a missing reply included, raises Error (the generic error text and the failure) and answers
    // false; appended entries stay and PageToken keeps its value.
    QCoro::Task<bool> LoadDetailAsync();

Q_SIGNALS:
    void DetailsChanged();
    void HasReachedEndChanged();

protected:
    // Fetches the page after `pageToken` (null: the first), appends its entries and answers the
    // reply's next-page token. Fails for a missing reply.
    virtual QCoro::Task<QString> FetchPageAsync(IApiServiceA& api, qint64 productId, QString pageToken) = 0;
    // Runs after a page was appended.
    virtual void OnPageLoaded() {}

private:
    std::shared_ptr<ProductDetailsModel> details_;
    QString pageToken_;
    bool hasReachedEnd_ = false;
};

}  // namespace brevinkart
