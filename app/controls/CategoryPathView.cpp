#include "app/controls/CategoryPathView.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <stdexcept>

#include "app/shell/ui/NavigationWrapper.h"
#include "app/viewmodels/IPageFactory.h"
#include "core/services/CategoryEntryList.h"
#include "core/services/DeviceInfo.h"
#include "core/services/DisplayMetricsExtensions.h"
#include "core/services/ServiceResolver.h"
#include "core/services/TextFitter.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/device/DeviceIdiom.h"
#include "toolkit/text/Format.h"
#include "toolkit/ui/Page.h"

namespace brevinkart::controls {

namespace {

Q_LOGGING_CATEGORY(lcPath, "brevinkart.controls.categorypath")

toolkit::ui::Page* PageOf(QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (auto* page = qobject_cast<toolkit::ui::Page*>(item)) return page;
    return nullptr;
}

}  // namespace

const QString CategoryPathView::CategoryQueryFormat = QStringLiteral("@category={0}");
const QString CategoryPathView::PathSeparatorText = QStringLiteral(" \u203A ");
const std::array<QString, 3> CategoryPathView::PlaceholderTexts{QStringLiteral("\u2026"), QStringLiteral("\u2026"),
                                                                QStringLiteral("\u2026")};

CategoryPathView::CategoryPathView(QString chromeFile, bool fitsText, QQuickItem* parent)
    : DrawnView(std::move(chromeFile), parent),
      fitsText_(fitsText),
      entries_(ServiceResolver::Resolve<CategoryEntryList>()) {}

CategoryPathView::~CategoryPathView() { DeleteChrome(); }

void CategoryPathView::SetEntryIndex(int index) {
    if (entryIndex_ == index) return;
    entryIndex_ = index;
    Q_EMIT EntryIndexChanged();
    RefreshFromBinding();
}

void CategoryPathView::SetLabelFont(const QFont& font) {
    if (labelFont_ == font) return;
    labelFont_ = font;
    Q_EMIT LabelFontChanged();
    // The names were fitted in the font of their labels: a new font fits them again.
    if (fitsText_ && currentEntry_) RefreshFromBinding();
}

// Bindings call the setters: a failure is reported here rather than thrown into the engine.
void CategoryPathView::RefreshFromBinding() {
    try {
        Refresh();
    } catch (const std::exception& error) {
        qCWarning(lcPath) << "the category path cannot be shown:" << error.what();
    }
}

void CategoryPathView::Refresh() {
    currentEntry_ = entries_->EntryAt(entryIndex_);
    std::array<QString, 3> texts = PlaceholderTexts;
    if (currentEntry_) {
        const QStringList parts = FittedParts(*currentEntry_);
        // Labels beyond the path show their placeholder, not a name of the entry shown before.
        for (int level = 0; level < 3 && level < parts.size(); ++level) texts[level] = parts[level];
    }
    levelTexts_ = texts;
    Q_EMIT LevelTextsChanged();
    OnRefreshed();
}

bool CategoryPathView::ShowsPathUnfitted() const {
    if (!fitsText_) return true;
    if (ServiceResolver::Resolve<toolkit::IDeviceIdiom>()->Idiom() == toolkit::DeviceIdiom::Tablet) return true;
    return DisplayMetricsExtensions::IsLandscape(*ServiceResolver::Resolve<DeviceInfo>());
}

QString CategoryPathView::PathOf(const CategoryEntry& entry) const {
    // The whole-category entry's query is its one part, as it is.
    if (entry.QueryText.contains(PathSeparator) || entry.Id == WholeCategoryEntryId) return entry.QueryText;
    // The entry's query is a search (a product list's "@category=..."), no path of names: the
    // names are those of its levels in the tree, each level once.
    QList<int> ids;
    for (const int id : {entry.Level1Id, entry.Level2Id, entry.Id})
        if (id != 0 && !ids.contains(id)) ids.append(id);
    QStringList names;
    for (const int id : ids) {
        QString name = id == entry.Id ? entry.Name : QString();
        for (int i = 0; name.isEmpty() && i < entries_->Count(); ++i) {
            const std::optional<CategoryEntry> level = entries_->EntryAt(i);
            if (level && level->Id == id) name = level->Name;
        }
        names.append(name);
    }
    return names.join(PathSeparator);
}

QStringList CategoryPathView::FittedParts(const CategoryEntry& entry) const {
    const QString path = PathOf(entry);
    const QStringList parts = path.split(PathSeparator);
    if (ShowsPathUnfitted()) return parts;

    const int width = ServiceResolver::Resolve<DeviceInfo>()->Display()->Width();
    const int longPart = static_cast<int>(width * 0.2);
    QString fitted;
    try {
        fitted = TextFitter().FitWords(path, labelFont_, PathSeparator, width, longPart);
    } catch (const std::out_of_range&) {
        // A name too long to be cut to its share: the path is shown as it is.
        return parts;
    }
    QStringList fittedParts = fitted.split(PathSeparator);
    // The fitter ends every part with a separator: no empty name follows the last one.
    while (!fittedParts.isEmpty() && fittedParts.last().isEmpty()) fittedParts.removeLast();
    return fittedParts;
}

std::optional<SearchRequest> CategoryPathView::RequestForLevel(int level) const {
    if (!currentEntry_ || level < 0 || level > 2) return std::nullopt;
    const CategoryEntry& entry = *currentEntry_;
    const QStringList names = PathOf(entry).split(PathSeparator);
    if (level >= names.size()) return std::nullopt;

    const int id = level == 0 ? entry.Level1Id : level == 1 ? entry.Level2Id : entry.Id;
    SearchRequest request;
    request.Query = toolkit::Format(QLocale::c(), CategoryQueryFormat, QString::number(id));
    request.Title = names[level];
    request.SearchType = 0;
    if (entry.Level1Id == RootCategoryId) request.IsCategoryRoot = true;
    if (entry.Id == WholeCategoryEntryId) request.Query = entry.QueryText;
    return request;
}

void CategoryPathView::tapLevel(int level) { toolkit::FireAndForget(OpenLevelAsync(level)); }

QCoro::Task<void> CategoryPathView::OpenLevelAsync(int level) {
    const std::optional<SearchRequest> request = RequestForLevel(level);
    if (!request) co_return;
    toolkit::ui::Page* page = PageOf(this);
    if (!page) {
        qCWarning(lcPath) << "a category path on no page opens nothing";
        co_return;
    }
    const std::shared_ptr<IPageFactory> pages = ServiceResolver::Resolve<IPageFactory>();
    const CreatedPage<ProductSearchViewModel> created = pages->CreateProductSearchPage(*request);
    NavigationWrapper navigation(page->Navigation());
    co_await navigation.PushAsync(created.Page);
}

}  // namespace brevinkart::controls
