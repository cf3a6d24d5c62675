#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "app/viewmodels/BaseViewModel.h"
#include "core/entities/DataRecord06.h"
#include "toolkit/data/Command.h"

namespace brevinkart {

class IListServiceC;

// One stored item (a loyalty card) on its page: the header line and the rows
// taken from the item, its removal after the page's own confirmation, and the
// way to register another item.
//
// The page sets Entity right after making the view model, and OpenAction (its
// confirmation, which ends in RemoveEntryAsync). Analytics events carry a
// fixed label, never the item's number. A failed removal is raised through
// Error and the page stays.
//
// UI thread. Made by the container for its page.
class FeaturePage34ViewModel : public brevinkart::BaseViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view models come from the container")
    Q_PROPERTY(QVariant entity READ EntityValue NOTIFY EntityChanged)
    Q_PROPERTY(QString headerText READ HeaderText NOTIFY HeaderTextChanged)
    Q_PROPERTY(bool sectionFlag1 READ SectionFlag1 WRITE SetSectionFlag1 NOTIFY SectionFlag1Changed)
    Q_PROPERTY(bool sectionFlag2 READ SectionFlag2 WRITE SetSectionFlag2 NOTIFY SectionFlag2Changed)
    Q_PROPERTY(bool sectionFlag3 READ SectionFlag3 WRITE SetSectionFlag3 NOTIFY SectionFlag3Changed)
    Q_PROPERTY(bool sectionFlag4 READ SectionFlag4 WRITE SetSectionFlag4 NOTIFY SectionFlag4Changed)
    Q_PROPERTY(bool showsExtraInfo READ ShowsExtraInfo NOTIFY ShowsExtraInfoChanged)
    Q_PROPERTY(QString cardNumberValue READ CardNumberValue NOTIFY CardNumberValueChanged)
    Q_PROPERTY(QString rowOneValue READ RowOneValue NOTIFY RowOneValueChanged)
    Q_PROPERTY(QString rowThreeValue READ RowThreeValue NOTIFY RowThreeValueChanged)
    Q_PROPERTY(bool rowOneVisible READ RowOneVisible NOTIFY RowOneVisibleChanged)
    Q_PROPERTY(toolkit::Command* placeholderCommand1 READ PlaceholderCommand1 CONSTANT)
    Q_PROPERTY(toolkit::Command* placeholderCommand2 READ PlaceholderCommand2 CONSTANT)
    Q_PROPERTY(toolkit::Command* placeholderCommand3 READ PlaceholderCommand3 CONSTANT)
    Q_PROPERTY(toolkit::Command* openActionCommand READ OpenActionCommand CONSTANT)
    Q_PROPERTY(toolkit::Command* addItemCommand READ AddItemCommand CONSTANT)

public:
    // Analytics: the action of showing the item, of removing it, and the one
    // label every item event carries.
    static QString ItemPageActionText();
    static QString RemoveActionText();
    static QString ItemLabelText();

    explicit FeaturePage34ViewModel(std::shared_ptr<IListServiceC> items);
    ~FeaturePage34ViewModel() override;

    const std::shared_ptr<DataRecord06>& Entity() const { return entity_; }
    // Also announces the values taken from the item.
    void SetEntity(std::shared_ptr<DataRecord06> entity);
    // The item for QML; invalid while there is none.
    QVariant EntityValue() const;

    QString HeaderText() const { return headerText_; }
    void SetHeaderText(const QString& value) {
        SetProperty(headerText_, value, &FeaturePage34ViewModel::HeaderTextChanged);
    }
    bool SectionFlag1() const { return sectionFlag1_; }
    void SetSectionFlag1(bool value) {
        SetProperty(sectionFlag1_, value, &FeaturePage34ViewModel::SectionFlag1Changed);
    }
    bool SectionFlag2() const { return sectionFlag2_; }
    void SetSectionFlag2(bool value) {
        SetProperty(sectionFlag2_, value, &FeaturePage34ViewModel::SectionFlag2Changed);
    }
    bool SectionFlag3() const { return sectionFlag3_; }
    void SetSectionFlag3(bool value) {
        SetProperty(sectionFlag3_, value, &FeaturePage34ViewModel::SectionFlag3Changed);
    }
    bool SectionFlag4() const { return sectionFlag4_; }
    void SetSectionFlag4(bool value) {
        SetProperty(sectionFlag4_, value, &FeaturePage34ViewModel::SectionFlag4Changed);
    }

    // Whether the region shows the featured category and the item has an Info3.
    bool ShowsExtraInfo() const;
    // The item's Key, Info1 and Info3 as texts (empty without an item), and
    // whether Info1 has a text.
    QString CardNumberValue() const;
    QString RowOneValue() const;
    QString RowThreeValue() const;
    bool RowOneVisible() const { return !RowOneValue().isEmpty(); }

    // Set by the page; run by OpenActionCommand (nothing while unset).
    void SetOpenAction(std::function<void()> action) { openAction_ = std::move(action); }

    toolkit::Command* PlaceholderCommand1() const { return placeholderCommands_[0]; }
    toolkit::Command* PlaceholderCommand2() const { return placeholderCommands_[1]; }
    toolkit::Command* PlaceholderCommand3() const { return placeholderCommands_[2]; }
    toolkit::Command* OpenActionCommand() const { return openActionCommand_; }
    // Opens the registration form for another item.
    toolkit::Command* AddItemCommand() const { return addItemCommand_; }

    // Builds the header from the item and clears the section flags; false
    // while busy and when it fails (the failure is raised through Error).
    QCoro::Task<bool> LoadAsync();
    // Removes the item from the stored items and closes the page; an item no
    // longer stored leaves the page as it is.
    QCoro::Task<void> RemoveEntryAsync();

Q_SIGNALS:
    void EntityChanged();
    void HeaderTextChanged();
    void SectionFlag1Changed();
    void SectionFlag2Changed();
    void SectionFlag3Changed();
    void SectionFlag4Changed();
    void ShowsExtraInfoChanged();
    void CardNumberValueChanged();
    void RowOneValueChanged();
    void RowThreeValueChanged();
    void RowOneVisibleChanged();

private:
    QCoro::Task<void> AddItemAsync();

    std::shared_ptr<IListServiceC> items_;
    std::shared_ptr<DataRecord06> entity_;
    QString headerText_;
    std::function<void()> openAction_;
    bool sectionFlag1_ = false;
    bool sectionFlag2_ = false;
    bool sectionFlag3_ = false;
    bool sectionFlag4_ = false;
    toolkit::Command* placeholderCommands_[3];
    toolkit::Command* openActionCommand_;
    toolkit::Command* addItemCommand_;
};

}  // namespace brevinkart
