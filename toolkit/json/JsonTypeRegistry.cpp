/*
 * Keeps one process-wide table from a wrapper type's meta-type id to the functions that open, fill
 * and empty it. The table starts out with wrappers of plain values; RegisterWrapper adds further
 * ones and FindWrapper looks them up. Both lock the same mutex, so they may run on several
 * threads.
 */
#include "toolkit/json/JsonTypeRegistry.h"

#include <QDateTime>
#include <QString>
#include <mutex>
#include <unordered_map>

namespace toolkit::json_detail {
namespace {

template <class T>
void RegisterPlain(std::unordered_map<int, std::unique_ptr<WrapperOps>>& map) {
    for (const WrapperOps& ops : {SequenceOps<QList<T>>(), OptionalOps<T>()}) {
        map.emplace(ops.self.id(), std::make_unique<WrapperOps>(ops));
    }
}

template <class T>
void RegisterPlainVector(std::unordered_map<int, std::unique_ptr<WrapperOps>>& map) {
    const WrapperOps ops = SequenceOps<std::vector<T>>();
    map.emplace(ops.self.id(), std::make_unique<WrapperOps>(ops));
}

struct Registry {
    std::mutex mutex;
    std::unordered_map<int, std::unique_ptr<WrapperOps>> wrappers;

    Registry() {
        RegisterPlain<QString>(wrappers);
        RegisterPlain<int>(wrappers);
        RegisterPlain<qint64>(wrappers);
        RegisterPlain<double>(wrappers);
        RegisterPlain<bool>(wrappers);
        RegisterPlain<QDateTime>(wrappers);
        // std::vector<bool> hands out proxies, not element addresses: use QList<bool>.
        RegisterPlainVector<QString>(wrappers);
        RegisterPlainVector<int>(wrappers);
        RegisterPlainVector<qint64>(wrappers);
        RegisterPlainVector<double>(wrappers);
        RegisterPlainVector<QDateTime>(wrappers);
    }
};

Registry& TheRegistry() {
    // Built on first use, so registrations made by static initialisers elsewhere find it ready,
    // whatever their order.
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterWrapper(const WrapperOps& ops) {
    Registry& registry = TheRegistry();
    const int id = ops.self.id();
    std::lock_guard lock(registry.mutex);
    // The first entry for an id stays and a repeat is dropped, which keeps pointers already handed
    // out valid.
    registry.wrappers.try_emplace(id, std::make_unique<WrapperOps>(ops));
}

const WrapperOps* FindWrapper(int typeId) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.wrappers.find(typeId);
    // The pointer stays usable after the lock is released: a rehash moves the unique_ptr, not the
    // ops it owns.
    return it == registry.wrappers.end() ? nullptr : it->second.get();
}

}  // namespace toolkit::json_detail
