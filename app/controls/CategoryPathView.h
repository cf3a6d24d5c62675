#pragma once

#include <QtQml/qqmlregistration.h>

#include <QChar>
#include <QCoroTask>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "app/controls/DrawnView.h"
#include "core/entities/CategoryEntry.h"
#include "core/entities/SearchRequest.h"

namespace brevinkart {
class CategoryEntryList;
}

namespace brevinkart::controls {

// A product's category path as up to three tappable level names between separators, like a
// breadcrumb; a tap on a level opens the product search for that level's category.
//
// The entry shown is the one at EntryIndex in the CategoryEntryList role (taken from the service
// resolver when the view is made). Its path is its QueryText when that holds level names
// separated by '|' (or it is the whole-category entry); otherwise (a product list, whose
// QueryText is its search) the names of its levels in that list: Level1Id, Level2Id and its own,
// each level once (PathOf). The views that fit the path (FitsText) shorten long names with an
// ellipsis on a phone held upright when the whole path, measured in LabelFont, is wider than the
// display (TextFitter::FitWords;
// device roles IDeviceIdiom and DeviceInfo); a name that cannot be shortened that far stays
// whole, and the path is shown unfitted. A label the path has no name for, and all three when
// EntryIndex points at no entry, show their placeholder.
//
// A tap opens the level of the entry shown, its ids and texts all taken from that one entry
// (also when the list has changed since): level 1 Level1Id, level 2 Level2Id, level 3 Id, each
// titled with its name from the unfitted path. The query is CategoryQueryFormat filled with the
// id, or the entry's QueryText itself for the whole-category entry (Id 9999); a first level of
// 2063 marks the request as a root-category search. The product search page is made through the
// IPageFactory role and pushed on the navigation of the page that holds the view; a view on no
// page opens nothing. A level without a name opens nothing.
//
// Base of ItemContentViewA and ItemContentViewB. UI thread.
class CategoryPathView : public brevinkart::controls::DrawnView {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int entryIndex READ EntryIndex WRITE SetEntryIndex NOTIFY EntryIndexChanged)
    Q_PROPERTY(QString firstLevelText READ FirstLevelText NOTIFY LevelTextsChanged)
    Q_PROPERTY(QString secondLevelText READ SecondLevelText NOTIFY LevelTextsChanged)
    Q_PROPERTY(QString thirdLevelText READ ThirdLevelText NOTIFY LevelTextsChanged)
    Q_PROPERTY(QString separatorText READ SeparatorText CONSTANT)
    Q_PROPERTY(QFont labelFont READ LabelFont WRITE SetLabelFont NOTIFY LabelFontChanged)

public:
    // The character between the level names of a path.
    static constexpr QChar PathSeparator = QLatin1Char('|');
    // The first-level id of the product-range root; its searches carry IsCategoryRoot.
    static constexpr int RootCategoryId = 2063;
    // The id of the synthetic whole-category entry, whose QueryText is a complete query.
    static constexpr int WholeCategoryEntryId = 9999;
    // The search query of a category, one placeholder for its id.
    static const QString CategoryQueryFormat;
    // What the views show between two level names.
    static const QString PathSeparatorText;
    // What each level label shows while it has no name.
    static const std::array<QString, 3> PlaceholderTexts;

    ~CategoryPathView() override;

    int EntryIndex() const { return entryIndex_; }
    // Also refreshes, when the index changes.
    void SetEntryIndex(int index);
    // The font the first level is drawn in; the path is measured in it. A new font fits the
    // names again.
    QFont LabelFont() const { return labelFont_; }
    void SetLabelFont(const QFont& font);
    bool FitsText() const { return fitsText_; }

    // The text of level 0, 1 or 2.
    QString LevelText(int level) const { return levelTexts_.at(level); }
    QString FirstLevelText() const { return levelTexts_[0]; }
    QString SecondLevelText() const { return levelTexts_[1]; }
    QString ThirdLevelText() const { return levelTexts_[2]; }
    static QString SeparatorText() { return PathSeparatorText; }
    // The entry shown by the last refresh.
    const std::optional<CategoryEntry>& CurrentEntry() const { return currentEntry_; }

    // Shows the entry at EntryIndex.
    void Refresh();
    // The search a tap on level 0, 1 or 2 opens; none where the tap opens nothing.
    std::optional<SearchRequest> RequestForLevel(int level) const;
    // Opens the search of a level (see above).
    QCoro::Task<void> OpenLevelAsync(int level);
    // From the drawing: a tap on level 0, 1 or 2.
    Q_INVOKABLE void tapLevel(int level);

Q_SIGNALS:
    void EntryIndexChanged();
    void LevelTextsChanged();
    void LabelFontChanged();

protected:
    CategoryPathView(QString chromeFile, bool fitsText, QQuickItem* parent);
    // Runs after each refresh.
    virtual void OnRefreshed() {}

    // The entry's path: level names separated by '|' (see above).
    QString PathOf(const CategoryEntry& entry) const;

private:
    void RefreshFromBinding();
    QStringList FittedParts(const CategoryEntry& entry) const;
    bool ShowsPathUnfitted() const;

    const bool fitsText_;
    std::shared_ptr<CategoryEntryList> entries_;
    int entryIndex_ = -1;
    QFont labelFont_;
    std::array<QString, 3> levelTexts_ = PlaceholderTexts;
    std::optional<CategoryEntry> currentEntry_;
};

}  // namespace brevinkart::controls
