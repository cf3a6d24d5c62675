#pragma once

#include <QCoroTask>
#include <QQuickItem>

#include "app/pages/FeaturePage34Base.h"
#include "core/entities/DataRecord06.h"
#include "toolkit/ui/ToolbarItem.h"

namespace brevinkart {

// One loyalty card: its number as a barcode, the card's rows (holder, header,
// valid-until, number) and the two action rows, titled with the card's
// number. Two toolbar items: the first asks before the card is removed, the
// second opens the card connection form for another card.
//
// The page hands its view model the card and, once built, the confirmation
// the view model asks for before a removal; then it starts the view model's
// load. Failures of the view model are only reported.
//
// Owner: its navigation; owns its view model. UI thread.
class FeaturePage34 : public FeaturePage34Base {
    Q_OBJECT

public:
    explicit FeaturePage34(const DataRecord06& card);

    toolkit::ui::ToolbarItem* FirstToolbarItem() const { return firstToolbarItem_; }
    toolkit::ui::ToolbarItem* SecondToolbarItem() const { return secondToolbarItem_; }
    QQuickItem* LoadingView() const { return loadingView_; }
    QQuickItem* ContentStack() const { return contentStack_; }
    QQuickItem* CardView() const { return cardView_; }

private:
    // Connects the confirmation, adds the toolbar items and loads; returns at
    // its first wait.
    QCoro::Task<void> InitializeCardAsync();
    // Asks whether to remove the card; accept starts the removal.
    QCoro::Task<void> ConfirmActionAsync();

    toolkit::ui::ToolbarItem* firstToolbarItem_ = nullptr;
    toolkit::ui::ToolbarItem* secondToolbarItem_ = nullptr;
    QQuickItem* loadingView_ = nullptr;
    QQuickItem* contentStack_ = nullptr;
    QQuickItem* cardView_ = nullptr;
};

}  // namespace brevinkart
