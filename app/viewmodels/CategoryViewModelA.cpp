/*
 * Loads the categories and builds what the category page shows: the list of entries, the header
 * and the loaded flag. Load starts LoadAsync, which waits for the service and then calls
 * RebuildEntryList inside TryExecuteAsync, so that a failure of either becomes an Error signal.
 */
#include "app/viewmodels/CategoryViewModelA.h"

#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "app/shell/IconFiles.h"
#include "app/shell/LogService.h"
#include "app/shell/StringResources.h"
#include "core/services/CategoryService.h"
#include "core/services/LookupException.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/mapping/ObjectMapper.h"
#include "toolkit/text/Format.h"

namespace brevinkart {

CategoryViewModelA::CategoryViewModelA(std::shared_ptr<CategoryService> categories, QObject* parent)
    : BaseViewModel(parent),
      categories_(std::move(categories)),
      mapper_(ServiceResolver::Resolve<toolkit::ObjectMapper>()),
      entriesModel_(new toolkit::ListModelAdapter(entries_, this)) {
    if (!categories_) throw std::invalid_argument("CategoryViewModelA needs the category service");
}

// The adapter works on entries_, which is destroyed before the QObject base would delete its
// children. Deleting it here ends it while the list still exists, and also removes it from the
// children.
CategoryViewModelA::~CategoryViewModelA() { delete entriesModel_; }

void CategoryViewModelA::SetHeader(const CategoryHeader& header) {
    if (SetProperty(header_, header, &CategoryViewModelA::HeaderChanged))
        OnPropertyChanged(&CategoryViewModelA::TitleChanged);
}

void CategoryViewModelA::SetCategoryId(int id) { SetProperty(categoryId_, id, &CategoryViewModelA::CategoryIdChanged); }

void CategoryViewModelA::Load() { toolkit::FireAndForget(LoadAsync()); }

QCoro::Task<bool> CategoryViewModelA::LoadAsync() {
    std::shared_ptr<CategoryService> categories = categories_;
    QPointer<CategoryViewModelA> self(this);
    auto rebuild = [self, categories]() -> QCoro::Task<void> {
        co_await categories->LoadAsync(false);
        // The view model may have gone during the load; the captured service pointer does not
        // depend on it.
        if (self) self->RebuildEntryList();
    };
    const bool done = co_await TryExecuteAsync(rebuild, true);
    co_return done;
}

void CategoryViewModelA::RebuildEntryList() {
    while (!entries_.IsEmpty()) entries_.RemoveAt(entries_.Count() - 1);

    if (categoryId_ != CategoryWithoutAllProducts) {
        CategoryEntry all;
        all.Name = StringResources::AllProductsText();
        all.QueryText = toolkit::Format(QLocale::c(), AllProductsQueryFormat, QString::number(categoryId_));
        all.Kind = 3;
        all.Id = AllProductsEntryId;
        all.Info3 = IconFiles::StarEmptyIcon;
        entries_.Add(all);
    }

    QList<CategoryEntry> children = categories_->GetChildren(categoryId_);
    // The sort follows the user's locale, and entries that compare equal keep the service's order.
    // The all-products entry was added before, so it stays on top.
    std::stable_sort(children.begin(), children.end(), [](const CategoryEntry& a, const CategoryEntry& b) {
        return QString::localeAwareCompare(a.Name, b.Name) < 0;
    });
    for (const CategoryEntry& child : children) entries_.Add(child);

    // Must come after the list is built: for id 0 the children listed are those of 0, while the
    // header and the event below use DefaultCategoryId.
    if (categoryId_ == 0) SetCategoryId(DefaultCategoryId);

    const std::optional<CategoryEntry> category = categories_->GetCategory(categoryId_);
    // Ends in TryExecuteAsync as an Error. The entries are already in the list by then, but the
    // header, the event and the loaded flag are not reached.
    if (!category) throw LookupException(QMetaType::fromType<CategoryEntry>(), categoryId_);
    SetHeader(mapper_->Map<CategoryHeader>(*category));

    QString label = category->QueryText;
    // Works on a copy, so the category keeps its own query text.
    label.replace(LabelQueryMarker, LabelQueryReplacement);
    Log().TrackEvent(AnalyticsEventCategory::Category, StringResources::CategoryActionText(), label, std::nullopt);
    SetIsLoaded(true);
}

}  // namespace brevinkart
