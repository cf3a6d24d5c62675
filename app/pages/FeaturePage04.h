#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include "app/pages/FeaturePage04Base.h"
#include "toolkit/ui/ToolbarItem.h"

namespace brevinkart {

// The list of connected cards, one coloured tile each (a dark one with an
// extra row for a card of Type 2). It loads the cards each time it is shown;
// a tapped tile opens that card's page; the toolbar button opens a new card
// connection form. The page sets no title and reports no page view; failures
// are only reported.
//
// Owner: its navigation; owns its view model. UI thread.
class FeaturePage04 : public FeaturePage04Base {
    Q_OBJECT

public:
    FeaturePage04();

    // The tile tap, with the tapped DataRecord06 (the list already selects
    // its row). Nothing happens without a card or while the view model is
    // busy (the row then stays selected). Otherwise the view model is busy,
    // the selection cleared and the list disabled until the card's page is
    // opened (or failed to open).
    QCoro::Task<void> OpenSelectedItemAsync(QVariant item);

    QQuickItem* CardList() const { return cardList_; }
    toolkit::ui::ToolbarItem* AddItem() const { return addItem_; }

protected:
    void OnAppearing() override;

private:
    QQuickItem* cardList_ = nullptr;
    toolkit::ui::ToolbarItem* addItem_ = nullptr;
};

}  // namespace brevinkart
