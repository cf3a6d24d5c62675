#pragma once

#include <QCoroTask>
#include <QMap>
#include <QString>
#include <QVariant>
#include <memory>

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/CategoryViewModelA.h"
#include "core/entities/CategoryEntry.h"
#include "core/entities/SearchRequest.h"

namespace brevinkart {

class AppLog;

// The category page's base: the page base over CategoryViewModelA. Adds nothing.
class CategoryPageBase : public ViewModelPage<CategoryViewModelA> {
    Q_OBJECT

public:
    explicit CategoryPageBase(QQuickItem* parent = nullptr) : ViewModelPage<CategoryViewModelA>(parent) {}
};

// One level of the category tree: the entries of one category in a list
// headed by its title, each row an icon and a name. Tapping an entry goes one
// level deeper: an entry that stands for a product list (kind 3) opens the
// product search with a request for that list, any other entry the category
// page of the entry. The list is built on the first appearance and kept:
// coming back from a deeper level shows it as it was.
//
// A failed load shows the retry alert: retry loads again (while the list is
// still not built), dismiss goes back one page. Taps while the view model is
// busy, a push among them, are ignored. UI thread.
class CategoryPage : public CategoryPageBase {
    Q_OBJECT

public:
    // The page-view property: the category id in decimal.
    static inline const QString CategoryIdKey = QStringLiteral("CategoryId");
    // The root category, whose children's product lists search the whole
    // range; the entry for all products of a category; the kind of an entry
    // that opens a product list.
    static constexpr int RootCategoryId = 2063;
    static constexpr int AllProductsEntryId = 9999;
    static constexpr int ProductListKind = 3;

    explicit CategoryPage(int categoryId, QQuickItem* parent = nullptr);

    // The search request for the product list of `entry` (an entry of kind 3):
    // the category query of its id (for the all-products entry its own query
    // text), its name as title, search type 0, and the root flag for a child
    // of the root category.
    static SearchRequest RequestFor(const CategoryEntry& entry);
    // The log line of an opened product list: the entry's query text in the
    // log's own spelling.
    static QString LogTextFor(const CategoryEntry& entry);

    // Starts the view model's load while the list has not been built.
    void Load();
    // A row was tapped (`item` holds its CategoryEntry): opens the next
    // level, unless the view model is busy. The selection is cleared.
    void OnEntryTapped(const QVariant& item);

    QCoro::Task<void> TrackPageView(QMap<QString, QString> properties) override;
    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

    // The list of the entries (named EntryList in the view tree).
    QQuickItem* EntryList() const { return entryList_; }

protected:
    void OnAppearing() override;

private Q_SLOTS:
    void entryTapped(const QVariant& entry) { OnEntryTapped(entry); }

private:
    QQuickItem* entryList_ = nullptr;
    std::shared_ptr<AppLog> log_;
};

}  // namespace brevinkart
