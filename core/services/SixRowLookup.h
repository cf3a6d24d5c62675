#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace brevinkart {

// The fixed region table: per row a country code, a language code and the region (culture) code.
// Two rows share a country and two share a language, so look-ups take the first match.
class SixRowLookup {
public:
    struct Row {
        QString First;
        QString Second;
        QString Third;

        friend bool operator==(const Row&, const Row&) = default;
    };

    SixRowLookup();

    const QList<Row>& Rows() const { return rows_; }

    // The first row whose second text is a and whose first text is b, ignoring letter case.
    std::optional<Row> FindBySecondAndFirst(const QString& a, const QString& b) const;
    // The first row whose first text is a, ignoring letter case.
    std::optional<Row> FindByFirst(const QString& a) const;

private:
    QList<Row> rows_;
};

}  // namespace brevinkart
