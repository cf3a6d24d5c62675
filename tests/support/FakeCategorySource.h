#pragma once

#include <QList>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

#include "core/entities/CategoryEntry.h"
#include "core/services/ListSource.h"
#include "tests/support/HeldCall.h"

namespace testsupport {

// The web service's category list as a test sets it: every fetch counts, and
// answers `Items` (copies, as a fresh reply would be), or fails with
// `Failure` when set. `HoldNext` makes the next fetch wait (after counting)
// until Release; a test can then act while that fetch is running. UI thread.
class FakeCategorySource : public brevinkart::ListSource<brevinkart::CategoryEntry>, public testsupport::HeldCall {
public:
    QList<brevinkart::CategoryEntry> Items;
    std::exception_ptr Failure;
    int Fetches = 0;
    QStringList Contexts;

    QCoro::Task<std::optional<QList<std::shared_ptr<brevinkart::CategoryEntry>>>> GetItemsAsync(
        QString context) override {
        ++Fetches;
        Contexts.append(context);
        auto pass = Pass();
        co_await std::move(pass);
        if (Failure) std::rethrow_exception(Failure);
        QList<std::shared_ptr<brevinkart::CategoryEntry>> reply;
        for (const auto& item : Items) reply.append(std::make_shared<brevinkart::CategoryEntry>(item));
        co_return reply;
    }

    // An entry as the web service sends it: a product list (kind 3) carries
    // its query.
    static brevinkart::CategoryEntry Entry(int id, int parentId, int kind, const QString& name,
                                           const QString& image = QString()) {
        brevinkart::CategoryEntry entry;
        entry.Id = id;
        entry.ParentId = parentId;
        entry.FacetGroupId = parentId;
        entry.Kind = kind;
        entry.Name = name;
        entry.QueryText = kind == 3 ? QStringLiteral("@category=%1").arg(id) : QString();
        entry.Info3 = image.isNull() ? QStringLiteral("category-%1.png").arg(id) : image;
        return entry;
    }

private:
};

}  // namespace testsupport
