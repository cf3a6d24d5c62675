#pragma once

#include <QCoroTask>
#include <QVariant>

#include "app/shell/ui/ViewModelPage.h"
#include "app/viewmodels/CategoryViewModelB.h"

namespace brevinkart {

// The category root page's base: the page base over CategoryViewModelB. Adds nothing.
class FeaturePage36Base : public ViewModelPage<CategoryViewModelB> {
    Q_OBJECT

public:
    explicit FeaturePage36Base(QQuickItem* parent = nullptr) : ViewModelPage<CategoryViewModelB>(parent) {}
};

// The entry into the product categories: the top-level categories in a list,
// each row an icon and a name; selecting one opens its category page through
// the view model's open command. The list is built once per page (started
// from the constructor; appearing again does not reload).
//
// The page is the root of the detail navigation (page kind 4) or pushed from
// the start page. A failed build shows the retry alert: retry builds again
// while the list is still not built; dismiss goes back one page where there is
// one, and otherwise keeps the page, which then tries again the next time it
// appears. UI thread.
class FeaturePage36 : public FeaturePage36Base {
    Q_OBJECT

public:
    explicit FeaturePage36(QQuickItem* parent = nullptr);

    // Sets the back-button title and starts Load; returns at once.
    void Init();
    // Starts the view model's build while the list has not been built.
    void Load();
    // A row was selected (`item` holds its CategoryEntry; anything else is no
    // selection): unless the view model is busy, opens its category page. The
    // list stays disabled, and the view model busy, until that push has ended,
    // so a second quick selection opens nothing.
    void OnCategorySelected(const QVariant& item);
    // The same, awaitable: completes when the push has ended.
    QCoro::Task<void> OnCategorySelectedAsync(QVariant item);

    void OnViewModelError(QObject* sender, const ViewModelErrorEventArgs& args) override;

    QQuickItem* MainStack() const { return mainStack_; }
    QQuickItem* CategoryList() const { return categoryList_; }

protected:
    void OnAppearing() override;

private Q_SLOTS:
    void categorySelected(const QVariant& entry) { OnCategorySelected(entry); }

private:
    QQuickItem* mainStack_ = nullptr;
    QQuickItem* categoryList_ = nullptr;
    // A failed build left the list unbuilt and the customer kept the page: the
    // next appearance loads again.
    bool loadOnAppearing_ = false;
};

}  // namespace brevinkart
