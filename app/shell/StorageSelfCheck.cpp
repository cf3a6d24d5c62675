#include "app/shell/StorageSelfCheck.h"

#include <QVariant>
#include <stdexcept>

namespace brevinkart {

StorageSelfCheck::StorageSelfCheck(std::shared_ptr<ILocalObjectCache> storage) : storage_(std::move(storage)) {
    if (!storage_) throw std::invalid_argument("StorageSelfCheck needs a storage");
}

void StorageSelfCheck::EnsureEntryText(QObject* entry) {
    if (!entry) return;
    if (entry->property("text").toString().isEmpty()) entry->setProperty("text", QVariant(DefaultEntryText));
}

QCoro::Task<void> StorageSelfCheck::RunParallelCheckAsync() {
    // Both runs start before either is awaited, so their storage operations overlap.
    auto first = RunWriteReadCheck(KeyA);
    auto second = RunWriteReadCheck(KeyB);
    co_await std::move(first);
    co_await std::move(second);
}

QCoro::Task<void> StorageSelfCheck::RunWriteReadCheck(QString key) {
    for (int pass = 0; pass < Passes; ++pass) {
        if (!co_await RunPass(key, pass)) hasFailed_.store(true);
    }
}

QCoro::Task<bool> StorageSelfCheck::RunPass(QString key, int pass) {
    const QString text = QString::number(pass);
    try {
        co_await storage_->SetAsync(key, text);
        const QVariant stored = co_await storage_->GetValueAsync(key, QMetaType::fromType<QString>());
        if (!stored.isValid()) co_return false;
        const QString read = co_await storage_->GetAsync<QString>(key);
        co_return read == text;
    } catch (const std::exception&) {
        co_return false;
    }
}

}  // namespace brevinkart
