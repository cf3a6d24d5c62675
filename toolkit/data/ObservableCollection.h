#pragma once

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/data/Event.h"

namespace toolkit {

enum class CollectionChangeAction { Add, Remove, Replace, Move, Reset };

// What changed, with the items: raised by ObservableCollection<T> after the
// change. An index is -1 where it does not apply (no new items on a remove, no
// items at all on a reset).
template <typename T>
struct CollectionChangedEventArgs {
    CollectionChangeAction Action = CollectionChangeAction::Reset;
    std::vector<T> NewItems;
    std::vector<T> OldItems;
    int NewStartingIndex = -1;
    int OldStartingIndex = -1;
};

// The same change without the items, for code that does not know T (the list
// model adapter).
struct CollectionChange {
    CollectionChangeAction Action = CollectionChangeAction::Reset;
    int NewStartingIndex = -1;
    int OldStartingIndex = -1;
    int NewCount = 0;
    int OldCount = 0;
};

// The item-type-free face of every ObservableCollection<T>: its size, each item
// as a QVariant, and each item's Q_PROPERTY values.
class ObservableCollectionBase {
public:
    ObservableCollectionBase() = default;
    ObservableCollectionBase(const ObservableCollectionBase&) = delete;
    ObservableCollectionBase& operator=(const ObservableCollectionBase&) = delete;
    virtual ~ObservableCollectionBase() { Destroyed.Raise(); }

    virtual int Count() const = 0;
    // The item as QML sees it: a QObject*, a gadget value or a plain value.
    virtual QVariant ItemAsVariant(int index) const = 0;
    // The meta-object of the item type when it is a gadget or a QObject, else null.
    virtual const QMetaObject* ItemMetaObject() const = 0;
    virtual QVariant ItemProperty(int index, const QMetaProperty& property) const = 0;

    Event<const CollectionChange&> Changed;
    Event<> Destroyed;
};

namespace detail {

template <typename T>
concept Gadget = requires {
    T::staticMetaObject;
}
&&!std::is_base_of_v<QObject, T>;

template <typename T>
struct PointerLike : std::false_type {};
template <typename U>
struct PointerLike<U*> : std::true_type {
    using Pointee = U;
    static U* Get(U* item) { return item; }
};
template <typename U>
struct PointerLike<std::shared_ptr<U>> : std::true_type {
    using Pointee = U;
    static U* Get(const std::shared_ptr<U>& item) { return item.get(); }
};
template <typename U>
struct PointerLike<QPointer<U>> : std::true_type {
    using Pointee = U;
    static U* Get(const QPointer<U>& item) { return item.data(); }
};

// How an item of type T shows itself to QML.
template <typename T>
struct ItemTraits {
    static const QMetaObject* MetaObject() {
        if constexpr (PointerLike<T>::value) {
            using U = std::remove_cv_t<typename PointerLike<T>::Pointee>;
            if constexpr (std::is_base_of_v<QObject, U> || Gadget<U>) return &U::staticMetaObject;
        } else if constexpr (Gadget<T>) {
            return &T::staticMetaObject;
        }
        return nullptr;
    }

    static QVariant ToVariant(const T& item) {
        if constexpr (PointerLike<T>::value) {
            using U = std::remove_cv_t<typename PointerLike<T>::Pointee>;
            auto* pointer = PointerLike<T>::Get(item);
            if constexpr (std::is_base_of_v<QObject, U>) {
                return QVariant::fromValue(static_cast<QObject*>(const_cast<U*>(pointer)));
            } else if constexpr (Gadget<U>) {
                return pointer ? QVariant::fromValue(*pointer) : QVariant();
            } else {
                return QVariant();
            }
        } else {
            return QVariant::fromValue(item);
        }
    }

    static QVariant Property(const T& item, const QMetaProperty& property) {
        if constexpr (PointerLike<T>::value) {
            using U = std::remove_cv_t<typename PointerLike<T>::Pointee>;
            auto* pointer = PointerLike<T>::Get(item);
            if (!pointer) return {};
            if constexpr (std::is_base_of_v<QObject, U>) {
                return property.read(pointer);
            } else if constexpr (Gadget<U>) {
                return property.readOnGadget(pointer);
            }
        } else if constexpr (Gadget<T>) {
            return property.readOnGadget(&item);
        }
        return {};
    }
};

}  // namespace detail

// A list that tells its listeners about every change: CollectionChanged
// carries the action, the new and old items and their starting indexes, after
// the change is made. Not thread-safe: change it on one thread (the UI thread
// when a ListModelAdapter shows it).
template <typename T>
class ObservableCollection : public ObservableCollectionBase {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    ObservableCollection() = default;
    explicit ObservableCollection(std::vector<T> items) : items_(std::move(items)) {}

    Event<const CollectionChangedEventArgs<T>&> CollectionChanged;

    int Count() const override { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    const T& operator[](int index) const { return items_.at(CheckIndex(index, Count())); }
    const T& At(int index) const { return (*this)[index]; }
    const std::vector<T>& Items() const { return items_; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    int IndexOf(const T& item) const {
        auto found = std::find(items_.begin(), items_.end(), item);
        return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Add(T item) { Insert(Count(), std::move(item)); }

    void Insert(int index, T item) {
        CheckIndex(index, Count() + 1);
        items_.insert(items_.begin() + index, item);
        Notify({CollectionChangeAction::Add, {std::move(item)}, {}, index, -1});
    }

    // Inserts `items` at `index` as one change: one event carrying all of them, so a view
    // grows by the block rather than row by row. An empty block changes nothing and raises
    // nothing.
    void InsertRange(int index, std::vector<T> items) {
        CheckIndex(index, Count() + 1);
        if (items.empty()) return;
        items_.insert(items_.begin() + index, items.begin(), items.end());
        Notify({CollectionChangeAction::Add, std::move(items), {}, index, -1});
    }

    void AddRange(std::vector<T> items) { InsertRange(Count(), std::move(items)); }

    void RemoveAt(int index) {
        CheckIndex(index, Count());
        T old = std::move(items_[index]);
        items_.erase(items_.begin() + index);
        Notify({CollectionChangeAction::Remove, {}, {std::move(old)}, -1, index});
    }

    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    // Replaces the item at `index`.
    void Set(int index, T item) {
        CheckIndex(index, Count());
        T old = std::exchange(items_[index], item);
        Notify({CollectionChangeAction::Replace, {std::move(item)}, {std::move(old)}, index, index});
    }

    // Moves the item at `oldIndex` so that it ends up at `newIndex`.
    void Move(int oldIndex, int newIndex) {
        CheckIndex(oldIndex, Count());
        CheckIndex(newIndex, Count());
        T item = std::move(items_[oldIndex]);
        items_.erase(items_.begin() + oldIndex);
        items_.insert(items_.begin() + newIndex, item);
        Notify({CollectionChangeAction::Move, {item}, {std::move(item)}, newIndex, oldIndex});
    }

    void Clear() {
        items_.clear();
        Notify({CollectionChangeAction::Reset, {}, {}, -1, -1});
    }

    QVariant ItemAsVariant(int index) const override {
        return detail::ItemTraits<T>::ToVariant(items_.at(CheckIndex(index, Count())));
    }
    const QMetaObject* ItemMetaObject() const override { return detail::ItemTraits<T>::MetaObject(); }
    QVariant ItemProperty(int index, const QMetaProperty& property) const override {
        return detail::ItemTraits<T>::Property(items_.at(CheckIndex(index, Count())), property);
    }

private:
    static int CheckIndex(int index, int limit) {
        if (index < 0 || index >= limit) {
            throw std::out_of_range("ObservableCollection: index " + std::to_string(index) + " outside 0.." +
                                    std::to_string(limit - 1));
        }
        return index;
    }

    void Notify(const CollectionChangedEventArgs<T>& args) {
        Changed.Raise(CollectionChange{args.Action, args.NewStartingIndex, args.OldStartingIndex,
                                       static_cast<int>(args.NewItems.size()), static_cast<int>(args.OldItems.size())});
        CollectionChanged.Raise(args);
    }

    std::vector<T> items_;
};

}  // namespace toolkit
