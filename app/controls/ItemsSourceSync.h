#pragma once

#include <QObject>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/data/Event.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart::controls {

// The list of views that follows a sequence of items (a repeater's children).
template <typename TView>
class IViewList {
public:
    virtual ~IViewList() = default;
    virtual int Count() const = 0;
    virtual const TView& At(int index) const = 0;
    virtual void Insert(int index, TView view) = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void Clear() = 0;
};

// A sequence of items as a follower sees it: what it holds now and, when it can change, the
// event that tells how. `Changes` is null for a sequence that never changes. `SourceDestroyed`,
// when not null, is raised when the sequence goes away before its followers.
template <typename T>
class IItemsSource {
public:
    using ChangeEvent = toolkit::Event<const toolkit::CollectionChangedEventArgs<T>&>;

    virtual ~IItemsSource() = default;
    virtual std::vector<T> Snapshot() const = 0;
    virtual ChangeEvent* Changes() = 0;
    virtual toolkit::Event<>* SourceDestroyed() { return nullptr; }
};

// An ObservableCollection<T> seen as an items source; the collection must outlive the adapter.
template <typename T>
class CollectionItemsSource : public IItemsSource<T> {
public:
    explicit CollectionItemsSource(toolkit::ObservableCollection<T>& collection) : collection_(collection) {}
    std::vector<T> Snapshot() const override { return collection_.Items(); }
    typename IItemsSource<T>::ChangeEvent* Changes() override { return &collection_.CollectionChanged; }
    toolkit::Event<>* SourceDestroyed() override { return &collection_.Destroyed; }

private:
    toolkit::ObservableCollection<T>& collection_;
};

// Whether an item of a source stands for nothing (and gets no view).
template <typename T>
bool IsNullItem(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        return item == nullptr;
    } else if constexpr (std::is_same_v<T, QVariant>) {
        if (!item.isValid() || item.isNull()) return true;
        if (item.metaType().flags() & QMetaType::PointerToQObject) return item.template value<QObject*>() == nullptr;
        return false;
    } else if constexpr (requires { item == nullptr; }) {
        return item == nullptr;  // smart pointers
    } else {
        return false;
    }
}

// Mirrors a sequence of items into a list of views: one view per item that is not null, in the
// items' order, made by `projector`. It owns neither the list nor the source.
//
// It keeps one slot per item of the source (with or without a view), so every change lands at
// the right view even around null items and duplicates: a change removes one view per removed
// item at the change's old index and makes a view per new item at its new index; a move or a
// replace removes, then makes anew. A reset takes every view out and fills the list again from
// what the source holds. `afterAdd` runs only for views made by an incremental change (never
// while the list is filled whole), with the view's index in the list; `beforeRemove` runs for
// every view taken out. A change whose indexes do not fit the slots fills the list anew.
//
// A null source leaves the object inert: it stores, touches and subscribes to nothing. The
// subscription ends with Dispose or destruction, or when the source says it is destroyed; views
// already in the list stay. A projector that throws leaves the item without a view and the
// exception reaches the caller. UI thread only, like the source's change events.
template <typename TView, typename T>
class ItemsSourceSync {
public:
    using Projector = std::function<TView(const T&)>;
    using AfterAddAction = std::function<void(const TView&, const T&, int)>;
    using BeforeRemoveAction = std::function<void(const TView&)>;

    ItemsSourceSync(IViewList<TView>& target, IItemsSource<T>* source, Projector projector,
                    AfterAddAction afterAdd = {}, BeforeRemoveAction beforeRemove = {})
        : target_(target) {
        if (!source) return;
        source_ = source;
        projector_ = std::move(projector);
        afterAdd_ = std::move(afterAdd);
        beforeRemove_ = std::move(beforeRemove);
        Rebuild();
        if (auto* changes = source_->Changes())
            changedHandle_ = changes->Subscribe(
                [this](const toolkit::CollectionChangedEventArgs<T>& args) { OnCollectionChanged(args); });
        if (auto* destroyed = source_->SourceDestroyed()) destroyedHandle_ = destroyed->Subscribe([this] { Detach(); });
    }

    ItemsSourceSync(const ItemsSourceSync&) = delete;
    ItemsSourceSync& operator=(const ItemsSourceSync&) = delete;
    ~ItemsSourceSync() { Dispose(); }

    // Stops following the source; the views stay where they are.
    void Dispose() {
        if (!source_) return;
        if (changedHandle_) source_->Changes()->Unsubscribe(changedHandle_);
        if (destroyedHandle_) source_->SourceDestroyed()->Unsubscribe(destroyedHandle_);
        Detach();
    }

    bool IsFollowing() const { return source_ != nullptr; }

private:
    void Detach() {
        source_ = nullptr;
        changedHandle_ = 0;
        destroyedHandle_ = 0;
    }

    // The list's index of the view of slot `slot`: the views of the slots before it.
    int ViewIndexOf(std::size_t slot) const {
        int index = 0;
        for (std::size_t i = 0; i < slot; ++i) index += slots_[i] ? 1 : 0;
        return index;
    }

    void ClearTarget() {
        while (target_.Count() > 0) {
            const TView view = target_.At(0);
            target_.RemoveAt(0);
            if (beforeRemove_) beforeRemove_(view);
        }
        slots_.clear();
    }

    void Rebuild() {
        ClearTarget();
        for (const T& item : source_->Snapshot()) {
            if (IsNullItem(item)) {
                slots_.push_back(false);
                continue;
            }
            slots_.push_back(false);
            TView view = projector_(item);
            target_.Insert(target_.Count(), std::move(view));
            slots_.back() = true;
        }
    }

    void RemoveSlots(std::size_t first, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) {
            if (slots_[first]) {
                const int index = ViewIndexOf(first);
                const TView view = target_.At(index);
                if (beforeRemove_) beforeRemove_(view);
                target_.RemoveAt(index);
            }
            slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(first));
        }
    }

    void InsertSlots(std::size_t first, const std::vector<T>& items) {
        for (std::size_t k = 0; k < items.size(); ++k) {
            const std::size_t slot = first + k;
            const T& item = items[k];
            slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(slot), false);
            if (IsNullItem(item)) continue;
            TView view = projector_(item);
            const int index = ViewIndexOf(slot);
            target_.Insert(index, view);
            slots_[slot] = true;
            if (afterAdd_) afterAdd_(view, item, index);
        }
    }

    void OnCollectionChanged(const toolkit::CollectionChangedEventArgs<T>& args) {
        if (args.Action == toolkit::CollectionChangeAction::Reset) {
            Rebuild();
            return;
        }
        const std::size_t removed = args.OldItems.size();
        const std::size_t added = args.NewItems.size();
        const bool removeFits =
            removed == 0 ||
            (args.OldStartingIndex >= 0 && static_cast<std::size_t>(args.OldStartingIndex) + removed <= slots_.size());
        const bool addFits = added == 0 || (args.NewStartingIndex >= 0 &&
                                            static_cast<std::size_t>(args.NewStartingIndex) <= slots_.size() - removed);
        if (!removeFits || !addFits) {
            Rebuild();
            return;
        }
        if (removed > 0) RemoveSlots(static_cast<std::size_t>(args.OldStartingIndex), removed);
        if (added > 0) InsertSlots(static_cast<std::size_t>(args.NewStartingIndex), args.NewItems);
    }

    IViewList<TView>& target_;
    IItemsSource<T>* source_ = nullptr;
    Projector projector_;
    AfterAddAction afterAdd_;
    BeforeRemoveAction beforeRemove_;
    std::vector<bool> slots_;  // one per item of the source: whether it has a view
    typename IItemsSource<T>::ChangeEvent::Handle changedHandle_ = 0;
    toolkit::Event<>::Handle destroyedHandle_ = 0;
};

}  // namespace brevinkart::controls
