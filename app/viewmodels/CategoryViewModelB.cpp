/*
 * Fills a list with the root categories and opens the page of the one the user picks. Loading runs
 * as a coroutine: LoadAsync hands TryExecuteAsync a step that waits for the category service, then
 * RebuildRootList copies the roots into entries_, which the page sees through the list model.
 * Opening takes a separate path, from the command through the page factory to the navigation, with
 * the busy state keeping a second tap out. Both services are held for the life of the object,
 * while the page factory is resolved on each opening.
 */
#include "app/viewmodels/CategoryViewModelB.h"

#include <QPointer>
#include <algorithm>
#include <stdexcept>

#include "app/shell/IconFiles.h"
#include "app/viewmodels/CategoryViewModelA.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/CategoryService.h"
#include "core/services/LocationService.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"

namespace brevinkart {

QString CategoryViewModelB::TopLevelImage(int id, const QString& fallback) {
    switch (id) {
        case 1030:
            return IconFiles::CategoryImage1030;
        case 1033:
            return IconFiles::CategoryImage1033;
        case 1034:
            return IconFiles::CategoryImage1034;
        case 1035:
            return IconFiles::CategoryImage1035;
        case 1036:
            return IconFiles::CategoryImage1036;
        case 2063:
            return IconFiles::CategoryImage2063;
        default:
            return fallback;
    }
}

CategoryViewModelB::CategoryViewModelB(std::shared_ptr<CategoryService> categories,
                                       std::shared_ptr<LocationService> location, QObject* parent)
    : BaseViewModel(parent),
      categories_(std::move(categories)),
      location_(std::move(location)),
      entriesModel_(new toolkit::ListModelAdapter(entries_, this)) {
    if (!categories_) throw std::invalid_argument("CategoryViewModelB needs the category service");
    if (!location_) throw std::invalid_argument("CategoryViewModelB needs the location service");
}

// The model works on entries_, and members are destroyed before the QObject base deletes its
// children, so the model has to go first, here. Deleting a child also takes it off its parent, so
// it is not deleted twice.
CategoryViewModelB::~CategoryViewModelB() { delete entriesModel_; }

void CategoryViewModelB::SetCategoryId(int id) { SetProperty(categoryId_, id, &CategoryViewModelB::CategoryIdChanged); }

toolkit::Command* CategoryViewModelB::OpenCategoryCommand() {
    if (!openCategoryCommand_) {
        openCategoryCommand_ = new toolkit::Command(
            [this](const QVariant& parameter) -> QCoro::Task<void> { co_await OpenCategoryAsync(parameter); }, this);
    }
    return openCategoryCommand_;
}

QCoro::Task<void> CategoryViewModelB::OpenCategoryAsync(QVariant parameter) {
    if (IsBusy()) co_return;
    // Cleared when the push ends, also when it fails: a failed push must not
    // leave the screen busy for good.
    BusyScope busy(*this);
    // The type has to match exactly, with no conversion: a 2063 passed as a string or a double
    // throws. The exception leaves through the awaited task, and the busy scope ends on the way
    // out.
    if (parameter.metaType() != QMetaType::fromType<int>())
        throw std::invalid_argument("OpenCategoryCommand takes a category id as int, not " +
                                    std::string(parameter.typeName() ? parameter.typeName() : "nothing"));
    const auto pages = ServiceResolver::Resolve<IPageFactory>();
    const auto created = pages->CreateCategoryPage(parameter.toInt());
    // The page exists by now but no push will take it over, so it is released before the throw.
    if (!Navigation()) {
        pages->ReleasePage(created.Page);
        throw std::logic_error("CategoryViewModelB has no navigation to open a category with");
    }
    co_await Navigation()->PushAsync(created.Page, true);
}

void CategoryViewModelB::Load() { toolkit::FireAndForget(LoadAsync()); }

QCoro::Task<bool> CategoryViewModelB::LoadAsync() {
    std::shared_ptr<CategoryService> categories = categories_;
    // The view model can be destroyed while the tree loads; the guarded pointer then turns null
    // and the rebuild is skipped, while the copied shared_ptr keeps the service alive.
    QPointer<CategoryViewModelB> self(this);
    // A named local on purpose: the lambda is a coroutine that reads its captures from the
    // closure, so the closure has to outlive every suspension.
    auto rebuild = [self, categories]() -> QCoro::Task<void> {
        co_await categories->LoadAsync(false);
        if (self) self->RebuildRootList();
    };
    const bool done = co_await TryExecuteAsync(rebuild, true);
    co_return done;
}

void CategoryViewModelB::RebuildRootList() {
    while (!entries_.IsEmpty()) entries_.RemoveAt(entries_.Count() - 1);

    QList<CategoryEntry> topLevel = categories_->GetChildren(0);
    // This order by name survives only between entries of equal id, because the list is sorted by
    // id further down.
    std::stable_sort(topLevel.begin(), topLevel.end(), [](const CategoryEntry& a, const CategoryEntry& b) {
        return QString::localeAwareCompare(a.Name, b.Name) < 0;
    });

    if (location_->ShowsFeaturedCategory()) {
        const auto featured = std::find_if(topLevel.cbegin(), topLevel.cend(),
                                           [](const CategoryEntry& entry) { return entry.Id == FeaturedCategoryId; });
        if (featured != topLevel.cend()) {
            // The image is set on a copy, so the entry in topLevel keeps its own Info3.
            CategoryEntry shown = *featured;
            shown.Info3 = IconFiles::FeaturedCategoryImage;
            entries_.Add(shown);
        }
    }

    // The featured category is left out even when it was not added above, so a region that hides
    // it gets no entry for it at all.
    QList<CategoryEntry> others;
    for (const CategoryEntry& entry : topLevel)
        if (entry.Id != FeaturedCategoryId) others.append(entry);
    // Ids 2063, 1030 and 1035 come out as 1030, 1035, 2063.
    std::stable_sort(others.begin(), others.end(),
                     [](const CategoryEntry& a, const CategoryEntry& b) { return a.Id < b.Id; });
    for (CategoryEntry entry : others) {
        entry.Info3 = TopLevelImage(entry.Id, entry.Info3);
        entries_.Add(entry);
    }
    // Reached with an empty tree too: loaded means the rebuild ran, not that there are entries.
    SetIsLoaded(true);
}

}  // namespace brevinkart
