/*
 * Holds the observable state of a product page and keeps the values derived from it in step.
 * Setters raise extra notifications for dependent properties, and a subscription to the entry
 * collection does the same when its contents change. Replacing that collection moves the
 * subscription and builds a new list model, so the handle, collection and adapter must change
 * together.
 */
#include "app/shell/ProductDetailsModel.h"

#include <stdexcept>

namespace brevinkart {

// Members are initialised in declaration order, and the collections are declared before the
// adapters that dereference them here.
ProductDetailsModel::ProductDetailsModel(QObject* parent)
    : BindableBase(parent),
      entries_(std::make_shared<EntryCollection>()),
      reference1_(std::make_shared<ReferenceCollection>()),
      reference2_(std::make_shared<ReferenceCollection>()),
      reference3_(std::make_shared<ReferenceCollection>()),
      entriesModel_(std::make_unique<toolkit::ListModelAdapter>(*entries_, this)),
      reference1Model_(std::make_unique<toolkit::ListModelAdapter>(*reference1_, this)),
      reference2Model_(std::make_unique<toolkit::ListModelAdapter>(*reference2_, this)),
      reference3Model_(std::make_unique<toolkit::ListModelAdapter>(*reference3_, this)) {
    Listen();
}

// Callers can share the collection and keep it beyond this model; the subscribed lambda captures
// this, so it must be removed.
ProductDetailsModel::~ProductDetailsModel() { StopListening(); }

void ProductDetailsModel::SetNumberList(const QList<int>& value) {
    if (SetProperty(numberList_, value, &ProductDetailsModel::NumberListChanged)) {
        // Raised for any change of the list, even if the first number stays, as from [1, 2] to [1,
        // 3].
        OnPropertyChanged(&ProductDetailsModel::FirstNumberChanged);
    }
}

std::optional<int> ProductDetailsModel::FirstNumber() const {
    if (numberList_.isEmpty()) return std::nullopt;
    return numberList_.first();
}

QVariant ProductDetailsModel::FirstNumberValue() const {
    const auto first = FirstNumber();
    // An empty list gives an invalid QVariant, which keeps "no number" distinct from 0.
    return first ? QVariant(*first) : QVariant();
}

void ProductDetailsModel::SetText5(const QString& value) {
    if (SetProperty(text5_, value, &ProductDetailsModel::Text5Changed))
        OnPropertyChanged(&ProductDetailsModel::HasText5Changed);
}

void ProductDetailsModel::SetEntries(std::shared_ptr<EntryCollection> value) {
    if (!value) throw std::invalid_argument("Entries must not be null");
    // Compares the pointers, not the contents: another collection with equal entries is still
    // taken over.
    if (value == entries_) return;
    // Must come before the assignment, because the handle belongs to the old collection.
    StopListening();
    entries_ = std::move(value);
    Listen();
    // A page may still hold the old list model until it has seen the notification.
    entriesModel_.release()->deleteLater();
    entriesModel_ = std::make_unique<toolkit::ListModelAdapter>(*entries_, this);
    OnPropertyChanged(&ProductDetailsModel::EntriesChanged);
    // Swapping collections raises no CollectionChanged, so the derived properties are announced by
    // hand.
    NotifyEntriesChanged();
}

QString ProductDetailsModel::EntriesText() const { return EntryKeys().join(EntriesSeparator); }

QStringList ProductDetailsModel::EntryKeys() const {
    QStringList keys;
    for (const TripleText& entry : *entries_) keys.append(entry.Info1.toString());
    return keys;
}

// The model gets a copy of the strings; a later SetCollection4 doesn't reach it.
std::unique_ptr<QStringListModel> ProductDetailsModel::CreateCollection4View() const {
    return std::make_unique<QStringListModel>(collection4_);
}

void ProductDetailsModel::Listen() {
    entriesHandle_ = entries_->CollectionChanged.Subscribe(
        [this](const toolkit::CollectionChangedEventArgs<TripleText>&) { NotifyEntriesChanged(); });
}

void ProductDetailsModel::StopListening() {
    // Handle 0 stands for no subscription, which makes a repeated call harmless.
    if (entriesHandle_ != 0) entries_->CollectionChanged.Unsubscribe(entriesHandle_);
    entriesHandle_ = 0;
}

void ProductDetailsModel::NotifyEntriesChanged() {
    OnPropertyChanged(&ProductDetailsModel::EntriesTextChanged);
    OnPropertyChanged(&ProductDetailsModel::EntryKeysChanged);
    OnPropertyChanged(&ProductDetailsModel::HasNoEntriesChanged);
}

}  // namespace brevinkart
