#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QColor>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/entities/Product.h"

namespace brevinkart::controls {

// What the rows of a product list are drawn with that does not change from row to row: read
// once for every reset of the list, not once per row (the price setting is a storage read).
struct ProductRowSettings {
    QLocale NumberFormat = QLocale::c();
    // The customer's price display: shown prices go through the price converter's reduction.
    bool ShowsReducedPrices = false;
    // The deployment shows campaign badges (the same setting the product search reads) and the
    // customer has not switched them off.
    bool ShowsCampaignBadge = false;
    // Turns a price text into the price shown; none leaves it as written.
    std::function<QString(const QString& price, bool showsReducedPrices)> ConvertPrice;
};

// One product row, everything its drawing shows, made from the product alone.
struct ProductRow {
    int Height = 75;
    QString Name;
    // The label with the lowest SortOrder as one line; empty: the line is hidden.
    QString RecordText;
    QString SecondaryText;
    // Styled text: the current price, or, with an ordinary price, the current price in the offer
    // colour followed by the ordinary price struck through. Empty without a price.
    QString PriceText;
    // The price per unit of the product's quantity; empty (hidden) without a usable quantity.
    QString UnitPriceText;
    // Empty: no badge.
    QString BadgeText;
    QColor BadgeColor;
    std::array<int, 5> Stars{};
    // The picture through the host's image cache; empty without a usable address.
    QUrl ImageSource;
    // The product as the list holds it, for the item events.
    QVariant Item;
};

// The rows of ProductListView: one ProductRow per product of a source list model (a view
// model's ListModelAdapter, whose `modelData` role holds each Product). Every row is computed
// here, in C++; the drawing only places the texts. A row keeps its product from the moment it
// enters the list, but its texts, picture address and height are made the first time anything
// reads the row (a cell drawing it, Row()): a list that grows by pages of products mostly below
// the screen formats only the rows that are shown.
//
// Changes of the source arrive as the same row changes here (inserted, removed, moved, data
// changed), so a list that grows page by page keeps its scroll position; only a reset of the
// source, or a new source, resets this model and reads the settings again. A source that is
// destroyed leaves the model empty.
//
// Owner and thread: the list control that shows it; UI thread.
class ProductListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by ProductListView")

public:
    enum Role {
        RowHeightRole = Qt::UserRole + 1,
        NameRole,
        RecordTextRole,
        SecondaryTextRole,
        PriceTextRole,
        UnitPriceTextRole,
        BadgeTextRole,
        BadgeColorRole,
        StarStatesRole,
        ImageSourceRole,
        ItemRole,
    };

    // Row heights: the base, with a record line, and what a quantity adds.
    static constexpr int BaseHeight = 75;
    static constexpr int RecordHeight = 95;
    static constexpr int QuantityExtraHeight = 20;
    // The texts between the three texts of the record line.
    static inline const QString FirstRecordSeparator = QStringLiteral(": ");
    static inline const QString SecondRecordSeparator = QStringLiteral(", ");
    // The ordinary price is written between the price converter's marks, which the drawing shows
    // struck through.
    static inline const QString OrdinaryPriceOpening = QStringLiteral("<s>");
    static inline const QString OrdinaryPriceClosing = QStringLiteral("</s>");

    // Reads the settings through the services of the service resolver (number format, price
    // setting, campaign setting); a service that is not registered leaves its default.
    explicit ProductListModel(QObject* parent = nullptr);
    // Reads the settings with `readSettings` at every reset.
    ProductListModel(std::function<ProductRowSettings()> readSettings, QObject* parent = nullptr);
    ~ProductListModel() override;

    // The row of `product` under `settings`.
    static ProductRow MakeRow(const Product& product, const ProductRowSettings& settings);
    // The product a source row's value holds: a Product value or a shared Product; null for
    // anything else.
    static const Product* ProductOf(const QVariant& value);

    QAbstractItemModel* Source() const { return source_; }
    // Follows `source` from now on (null: no rows); a reset of this model.
    void SetSource(QAbstractItemModel* source);

    // The row at `row`, made on first use; out of range throws.
    const ProductRow& Row(int row) const;
    // The source's value of the row at `row` (the row's Item) without making the row; out of
    // range throws.
    const QVariant& Item(int row) const { return rows_.at(static_cast<size_t>(row)).Item; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    // A row as the list holds it: the source's value from when it arrived, and what is drawn
    // from it once something has asked.
    struct Entry {
        QVariant Item;
        std::optional<ProductRow> Made;
    };

    void Rebuild();
    Entry EntryOfSource(int sourceRow) const;
    void OnInserted(const QModelIndex& parent, int first, int last);
    void OnRemoved(const QModelIndex& parent, int first, int last);
    void OnMoved(const QModelIndex& parent, int start, int end, const QModelIndex& destination, int row);
    void OnDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void OnReset();

    std::function<ProductRowSettings()> readSettings_;
    ProductRowSettings settings_;
    QPointer<QAbstractItemModel> source_;
    std::vector<QMetaObject::Connection> connections_;
    int itemRole_ = -1;
    // Mutable: reading a row makes it.
    mutable std::vector<Entry> rows_;
};

}  // namespace brevinkart::controls
