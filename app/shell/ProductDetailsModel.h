#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringListModel>
#include <QVariant>
#include <memory>
#include <optional>

#include "app/shell/TripleText.h"
#include "core/entities/ProductPrice.h"
#include "core/services/BindableBase.h"
#include "toolkit/data/ListModelAdapter.h"
#include "toolkit/data/ObservableCollection.h"

namespace brevinkart {

// The observable model of one product page. The product page's view model fills it and hands the
// same instance to the view models of the product's section tabs, which read from it which
// product number to ask their services for (SectionProductId). Settable properties notify under
// their own names when they change; setters of values that computed properties derive from also
// notify those.
class ProductDetailsModel : public BindableBase {
    Q_OBJECT
    Q_PROPERTY(qint64 PrimaryId READ PrimaryId WRITE SetPrimaryId NOTIFY PrimaryIdChanged)
    Q_PROPERTY(QString Text1 READ Text1 WRITE SetText1 NOTIFY Text1Changed)
    Q_PROPERTY(QString Text2 READ Text2 WRITE SetText2 NOTIFY Text2Changed)
    Q_PROPERTY(QString Text3 READ Text3 WRITE SetText3 NOTIFY Text3Changed)
    Q_PROPERTY(QString Text4 READ Text4 WRITE SetText4 NOTIFY Text4Changed)
    Q_PROPERTY(QList<int> NumberList READ NumberList WRITE SetNumberList NOTIFY NumberListChanged)
    Q_PROPERTY(QVariant FirstNumber READ FirstNumberValue NOTIFY FirstNumberChanged)
    Q_PROPERTY(bool HasText5 READ HasText5 NOTIFY HasText5Changed)
    Q_PROPERTY(QString Text5 READ Text5 WRITE SetText5 NOTIFY Text5Changed)
    Q_PROPERTY(std::shared_ptr<brevinkart::ProductPrice> Collection1 READ Collection1 WRITE SetCollection1 NOTIFY
                   Collection1Changed)
    Q_PROPERTY(std::shared_ptr<brevinkart::ProductPrice> Collection2 READ Collection2 WRITE SetCollection2 NOTIFY
                   Collection2Changed)
    Q_PROPERTY(QVariant Collection3 READ Collection3 WRITE SetCollection3 NOTIFY Collection3Changed)
    Q_PROPERTY(QStringList Collection4 READ Collection4 WRITE SetCollection4 NOTIFY Collection4Changed)
    Q_PROPERTY(QStringList Collection5 READ Collection5 WRITE SetCollection5 NOTIFY Collection5Changed)
    Q_PROPERTY(QList<std::shared_ptr<brevinkart::ProductPrice>> Collection6 READ Collection6 WRITE SetCollection6 NOTIFY
                   Collection6Changed)
    Q_PROPERTY(QAbstractItemModel* Entries READ EntriesModel NOTIFY EntriesChanged)
    Q_PROPERTY(QString EntriesText READ EntriesText NOTIFY EntriesTextChanged)
    Q_PROPERTY(QStringList EntryKeys READ EntryKeys NOTIFY EntryKeysChanged)
    Q_PROPERTY(QAbstractItemModel* Reference1 READ Reference1Model CONSTANT)
    Q_PROPERTY(bool Flag1 READ Flag1 WRITE SetFlag1 NOTIFY Flag1Changed)
    Q_PROPERTY(int Number1 READ Number1 WRITE SetNumber1 NOTIFY Number1Changed)
    Q_PROPERTY(bool Flag2 READ Flag2 WRITE SetFlag2 NOTIFY Flag2Changed)
    Q_PROPERTY(bool Flag3 READ Flag3 WRITE SetFlag3 NOTIFY Flag3Changed)
    Q_PROPERTY(bool Flag4 READ Flag4 WRITE SetFlag4 NOTIFY Flag4Changed)
    Q_PROPERTY(bool Flag5 READ Flag5 WRITE SetFlag5 NOTIFY Flag5Changed)
    Q_PROPERTY(bool Flag6 READ Flag6 WRITE SetFlag6 NOTIFY Flag6Changed)
    Q_PROPERTY(bool HasNoEntries READ HasNoEntries NOTIFY HasNoEntriesChanged)
    Q_PROPERTY(int Status READ Status WRITE SetStatus NOTIFY StatusChanged)
    Q_PROPERTY(qint64 SecondaryId READ SecondaryId WRITE SetSecondaryId NOTIFY SecondaryIdChanged)
    Q_PROPERTY(bool UsePrimaryId READ UsePrimaryId WRITE SetUsePrimaryId NOTIFY UsePrimaryIdChanged)
    Q_PROPERTY(QAbstractItemModel* Reference2 READ Reference2Model CONSTANT)
    Q_PROPERTY(QAbstractItemModel* Reference3 READ Reference3Model CONSTANT)
    Q_PROPERTY(QVariantList Collection7 READ Collection7 WRITE SetCollection7 NOTIFY Collection7Changed)
    Q_PROPERTY(QVariantList Collection8 READ Collection8 WRITE SetCollection8 NOTIFY Collection8Changed)

public:
    // The places of the product in a store; each entry's Info1 is its place text.
    using EntryCollection = toolkit::ObservableCollection<TripleText>;
    using ReferenceCollection = toolkit::ObservableCollection<QVariant>;

    // Put between two entries in EntriesText.
    static inline const QString EntriesSeparator = QStringLiteral(", ");

    explicit ProductDetailsModel(QObject* parent = nullptr);
    ~ProductDetailsModel() override;

    // Role ProductId: one of the two product numbers of the page.
    qint64 PrimaryId() const { return primaryId_; }
    void SetPrimaryId(qint64 value) { SetProperty(primaryId_, value, &ProductDetailsModel::PrimaryIdChanged); }
    QString Text1() const { return text1_; }
    void SetText1(const QString& value) { SetProperty(text1_, value, &ProductDetailsModel::Text1Changed); }
    // The product name.
    QString Text2() const { return text2_; }
    void SetText2(const QString& value) { SetProperty(text2_, value, &ProductDetailsModel::Text2Changed); }
    QString Text3() const { return text3_; }
    void SetText3(const QString& value) { SetProperty(text3_, value, &ProductDetailsModel::Text3Changed); }
    QString Text4() const { return text4_; }
    void SetText4(const QString& value) { SetProperty(text4_, value, &ProductDetailsModel::Text4Changed); }

    QList<int> NumberList() const { return numberList_; }
    // Also notifies FirstNumber.
    void SetNumberList(const QList<int>& value);
    // The list's first number; absent for an empty list.
    std::optional<int> FirstNumber() const;
    QVariant FirstNumberValue() const;

    // Whether Text5 is set (not null).
    bool HasText5() const { return !text5_.isNull(); }
    QString Text5() const { return text5_; }
    // Also notifies HasText5.
    void SetText5(const QString& value);

    // The current price.
    std::shared_ptr<ProductPrice> Collection1() const { return collection1_; }
    void SetCollection1(const std::shared_ptr<ProductPrice>& value) {
        SetProperty(collection1_, value, &ProductDetailsModel::Collection1Changed);
    }
    // The ordinary price shown beside an offer.
    std::shared_ptr<ProductPrice> Collection2() const { return collection2_; }
    void SetCollection2(const std::shared_ptr<ProductPrice>& value) {
        SetProperty(collection2_, value, &ProductDetailsModel::Collection2Changed);
    }
    QVariant Collection3() const { return collection3_; }
    void SetCollection3(const QVariant& value) {
        SetProperty(collection3_, value, &ProductDetailsModel::Collection3Changed);
    }
    QStringList Collection4() const { return collection4_; }
    void SetCollection4(const QStringList& value) {
        SetProperty(collection4_, value, &ProductDetailsModel::Collection4Changed);
    }
    // The product's codes (barcodes).
    QStringList Collection5() const { return collection5_; }
    void SetCollection5(const QStringList& value) {
        SetProperty(collection5_, value, &ProductDetailsModel::Collection5Changed);
    }
    // The product's price list.
    QList<std::shared_ptr<ProductPrice>> Collection6() const { return collection6_; }
    void SetCollection6(const QList<std::shared_ptr<ProductPrice>>& value) {
        SetProperty(collection6_, value, &ProductDetailsModel::Collection6Changed);
    }

    // Never null. Changes inside the collection notify EntriesText, EntryKeys and HasNoEntries.
    std::shared_ptr<EntryCollection> Entries() const { return entries_; }
    // Also notifies EntriesText (and the other two derived properties); a null collection is
    // refused with std::invalid_argument.
    void SetEntries(std::shared_ptr<EntryCollection> value);
    // Entries as a list model for pages (roles modelData, Info1 to Info3); owned by the model,
    // replaced (notifying Entries) when the collection is.
    QAbstractItemModel* EntriesModel() const { return entriesModel_.get(); }
    // Each entry's place text, joined with EntriesSeparator.
    QString EntriesText() const;
    // A new list of each entry's place text, in order.
    QStringList EntryKeys() const;

    std::shared_ptr<ReferenceCollection> Reference1() const { return reference1_; }
    // The reference collections as list models for pages (role modelData); owned by the model.
    QAbstractItemModel* Reference1Model() const { return reference1Model_.get(); }
    QAbstractItemModel* Reference2Model() const { return reference2Model_.get(); }
    QAbstractItemModel* Reference3Model() const { return reference3Model_.get(); }

    // A new list model over Collection4, for a list view; the caller owns it.
    std::unique_ptr<QStringListModel> CreateCollection4View() const;

    bool Flag1() const { return flag1_; }
    void SetFlag1(bool value) { SetProperty(flag1_, value, &ProductDetailsModel::Flag1Changed); }
    int Number1() const { return number1_; }
    void SetNumber1(int value) { SetProperty(number1_, value, &ProductDetailsModel::Number1Changed); }
    // The offer flag.
    bool Flag2() const { return flag2_; }
    void SetFlag2(bool value) { SetProperty(flag2_, value, &ProductDetailsModel::Flag2Changed); }
    // The campaign flag.
    bool Flag3() const { return flag3_; }
    void SetFlag3(bool value) { SetProperty(flag3_, value, &ProductDetailsModel::Flag3Changed); }
    bool Flag4() const { return flag4_; }
    void SetFlag4(bool value) { SetProperty(flag4_, value, &ProductDetailsModel::Flag4Changed); }
    bool Flag5() const { return flag5_; }
    void SetFlag5(bool value) { SetProperty(flag5_, value, &ProductDetailsModel::Flag5Changed); }
    bool Flag6() const { return flag6_; }
    void SetFlag6(bool value) { SetProperty(flag6_, value, &ProductDetailsModel::Flag6Changed); }

    bool HasNoEntries() const { return entries_->IsEmpty(); }

    // Raises the change notification of any property by name.
    void RaisePropertyChanged(const QString& name) { OnPropertyChanged(name); }

    // The item status 0 to 4, as StoreItem::Status.
    int Status() const { return status_; }
    void SetStatus(int value) { SetProperty(status_, value, &ProductDetailsModel::StatusChanged); }
    // Role SecondaryId: the other product number.
    qint64 SecondaryId() const { return secondaryId_; }
    void SetSecondaryId(qint64 value) { SetProperty(secondaryId_, value, &ProductDetailsModel::SecondaryIdChanged); }
    // Role UsesProductId: the sections ask for PrimaryId (true) or SecondaryId (false).
    bool UsePrimaryId() const { return usePrimaryId_; }
    void SetUsePrimaryId(bool value) { SetProperty(usePrimaryId_, value, &ProductDetailsModel::UsePrimaryIdChanged); }
    // The number the product's sections send to their services.
    qint64 SectionProductId() const { return usePrimaryId_ ? primaryId_ : secondaryId_; }

    std::shared_ptr<ReferenceCollection> Reference2() const { return reference2_; }
    std::shared_ptr<ReferenceCollection> Reference3() const { return reference3_; }
    QVariantList Collection7() const { return collection7_; }
    void SetCollection7(const QVariantList& value) {
        SetProperty(collection7_, value, &ProductDetailsModel::Collection7Changed);
    }
    QVariantList Collection8() const { return collection8_; }
    void SetCollection8(const QVariantList& value) {
        SetProperty(collection8_, value, &ProductDetailsModel::Collection8Changed);
    }

Q_SIGNALS:
    void PrimaryIdChanged();
    void Text1Changed();
    void Text2Changed();
    void Text3Changed();
    void Text4Changed();
    void NumberListChanged();
    void FirstNumberChanged();
    void HasText5Changed();
    void Text5Changed();
    void Collection1Changed();
    void Collection2Changed();
    void Collection3Changed();
    void Collection4Changed();
    void Collection5Changed();
    void Collection6Changed();
    void EntriesChanged();
    void EntriesTextChanged();
    void EntryKeysChanged();
    void Flag1Changed();
    void Number1Changed();
    void Flag2Changed();
    void Flag3Changed();
    void Flag4Changed();
    void Flag5Changed();
    void Flag6Changed();
    void HasNoEntriesChanged();
    void StatusChanged();
    void SecondaryIdChanged();
    void UsePrimaryIdChanged();
    void Collection7Changed();
    void Collection8Changed();

private:
    void Listen();
    void StopListening();
    void NotifyEntriesChanged();

    qint64 primaryId_ = 0;
    QString text1_;
    QString text2_;
    QString text3_;
    QString text4_;
    QList<int> numberList_;
    QString text5_;
    std::shared_ptr<ProductPrice> collection1_;
    std::shared_ptr<ProductPrice> collection2_;
    QVariant collection3_;
    QStringList collection4_;
    QStringList collection5_;
    QList<std::shared_ptr<ProductPrice>> collection6_;
    std::shared_ptr<EntryCollection> entries_;
    std::shared_ptr<ReferenceCollection> reference1_;
    bool flag1_ = false;
    int number1_ = 0;
    bool flag2_ = false;
    bool flag3_ = false;
    bool flag4_ = false;
    bool flag5_ = false;
    bool flag6_ = false;
    int status_ = 0;
    qint64 secondaryId_ = 0;
    bool usePrimaryId_ = false;
    std::shared_ptr<ReferenceCollection> reference2_;
    std::shared_ptr<ReferenceCollection> reference3_;
    QVariantList collection7_;
    QVariantList collection8_;
    toolkit::Event<const toolkit::CollectionChangedEventArgs<TripleText>&>::Handle entriesHandle_ = 0;
    // After the collections, so that each goes before the collection it shows.
    std::unique_ptr<toolkit::ListModelAdapter> entriesModel_;
    std::unique_ptr<toolkit::ListModelAdapter> reference1Model_;
    std::unique_ptr<toolkit::ListModelAdapter> reference2Model_;
    std::unique_ptr<toolkit::ListModelAdapter> reference3Model_;
};

}  // namespace brevinkart
