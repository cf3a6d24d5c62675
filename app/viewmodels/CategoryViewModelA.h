#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractItemModel>
#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "app/viewmodels/CategoryHeader.h"
#include "core/entities/CategoryEntry.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace toolkit {
class ObjectMapper;
}

namespace brevinkart {

class CategoryService;

// One level of the category tree, below CategoryId: an entry for all of the
// category's products first (except for 2063, whose own level has none),
// then its children by name, and a header with the category's own name and
// image. CategoryId 0 lists the top level under the header of the default
// category.
//
// Load waits for the category tree under the guarded execution with the
// network required: offline, or when the tree cannot be had, the page gets
// one Error and the list is not rebuilt.
//
// Owner: its page. UI thread.
class CategoryViewModelA : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QAbstractItemModel* entries READ EntriesModel CONSTANT)
    Q_PROPERTY(QVariant header READ HeaderValue NOTIFY HeaderChanged)
    Q_PROPERTY(QString title READ Title NOTIFY TitleChanged)
    Q_PROPERTY(int categoryId READ CategoryId WRITE SetCategoryId NOTIFY CategoryIdChanged)

public:
    // The category shown for CategoryId 0, the one top-level category whose
    // level lists no all-products entry, and the id of that entry.
    static constexpr int DefaultCategoryId = 1030;
    static constexpr int CategoryWithoutAllProducts = 2063;
    static constexpr int AllProductsEntryId = 9999;
    // The query of the all-products entry, {0} = the category id.
    static inline const QString AllProductsQueryFormat = QStringLiteral("@category={0}");
    // The analytics label is the category's query with this text replaced.
    static inline const QString LabelQueryMarker = QStringLiteral("@category=");
    static inline const QString LabelQueryReplacement = QStringLiteral("category:");

    // The service is required (std::invalid_argument); the object mapper
    // comes from the service resolver.
    explicit CategoryViewModelA(std::shared_ptr<CategoryService> categories, QObject* parent = nullptr);
    ~CategoryViewModelA() override;

    toolkit::ObservableCollection<CategoryEntry>& Entries() { return entries_; }
    const toolkit::ObservableCollection<CategoryEntry>& Entries() const { return entries_; }
    QAbstractItemModel* EntriesModel() const { return entriesModel_; }

    const CategoryHeader& Header() const { return header_; }
    QVariant HeaderValue() const { return QVariant::fromValue(header_); }
    // Notifies Header and Title.
    void SetHeader(const CategoryHeader& header);
    // The header's name: the page's title.
    QString Title() const { return header_.Name; }

    int CategoryId() const { return categoryId_; }
    void SetCategoryId(int id);

    // Starts LoadAsync; returns at once.
    void Load();
    Q_INVOKABLE void load() { Load(); }
    // Loads the tree (when needed) and rebuilds the list; false when it
    // raised Error instead.
    QCoro::Task<bool> LoadAsync();

Q_SIGNALS:
    void HeaderChanged();
    void TitleChanged();
    void CategoryIdChanged();

private:
    void RebuildEntryList();

    std::shared_ptr<CategoryService> categories_;
    std::shared_ptr<toolkit::ObjectMapper> mapper_;
    toolkit::ObservableCollection<CategoryEntry> entries_;
    CategoryHeader header_;
    int categoryId_ = 0;
    toolkit::ListModelAdapter* entriesModel_ = nullptr;
};

}  // namespace brevinkart
