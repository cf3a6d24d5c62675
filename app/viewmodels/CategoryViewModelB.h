#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QCoroTask>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "core/entities/CategoryEntry.h"
#include "toolkit/data/Command.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

class CategoryService;
class LocationService;

// The top level of the category tree: the featured category first where the
// region shows it (never elsewhere in the list), then every other top-level
// category by id, the known ones with their own image. OpenCategoryCommand
// opens the category page of a tapped entry.
//
// Load waits for the category tree under the guarded execution with the
// network required, as CategoryViewModelA does.
//
// Owner: its page. UI thread.
class CategoryViewModelB : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* entries READ EntriesModel CONSTANT)
    Q_PROPERTY(int categoryId READ CategoryId WRITE SetCategoryId NOTIFY CategoryIdChanged)
    Q_PROPERTY(QObject* openCategoryCommand READ OpenCategoryCommand CONSTANT)

public:
    static constexpr int FeaturedCategoryId = 2129;

    // The image of a known top-level category; `fallback` for any other.
    static QString TopLevelImage(int id, const QString& fallback);

    // Both services are required (std::invalid_argument). The page factory
    // is looked up when a category is opened.
    CategoryViewModelB(std::shared_ptr<CategoryService> categories, std::shared_ptr<LocationService> location,
                       QObject* parent = nullptr);
    ~CategoryViewModelB() override;

    toolkit::ObservableCollection<CategoryEntry>& Entries() { return entries_; }
    const toolkit::ObservableCollection<CategoryEntry>& Entries() const { return entries_; }
    QAbstractItemModel* EntriesModel() const { return entriesModel_; }

    // Kept for the page; the list does not use it.
    int CategoryId() const { return categoryId_; }
    void SetCategoryId(int id);

    // Parameter: the category id as an int; anything else fails the command
    // with std::invalid_argument. Ignored while IsBusy; IsBusy is set until
    // the push has ended, however it ended. Made on first read, then reused.
    toolkit::Command* OpenCategoryCommand();

    // Starts LoadAsync; returns at once.
    void Load();
    Q_INVOKABLE void load() { Load(); }
    // Loads the tree (when needed) and rebuilds the list; false when it
    // raised Error instead.
    QCoro::Task<bool> LoadAsync();

Q_SIGNALS:
    void CategoryIdChanged();

private:
    void RebuildRootList();
    QCoro::Task<void> OpenCategoryAsync(QVariant parameter);

    std::shared_ptr<CategoryService> categories_;
    toolkit::ObservableCollection<CategoryEntry> entries_;
    std::shared_ptr<LocationService> location_;
    int categoryId_ = 0;
    toolkit::Command* openCategoryCommand_ = nullptr;
    toolkit::ListModelAdapter* entriesModel_ = nullptr;
};

}  // namespace brevinkart
