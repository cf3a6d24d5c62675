#include "app/pages/FeaturePage04.h"

#include <exception>

#include "app/pages/ViewSignals.h"
#include "app/shell/IconFiles.h"
#include "app/shell/StringResources.h"
#include "app/shell/ui/PageRoutines.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage04::FeaturePage04() {
    QQuickItem* tree = toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage04View.qml")),
        {toolkit::ui::Named(QStringLiteral("CardList"), cardList_)});
    OnViewSignal(*tree, "itemTapped",
                 [this](const QVariant& item) { toolkit::FireAndForget(OpenSelectedItemAsync(item)); });
    addItem_ = new toolkit::ui::ToolbarItem(StringResources::ToolbarButtonText(),
                                            IconFiles::Url(IconFiles::CardListToolbarIcon).toString(),
                                            ViewModel()->AddItemCommand(), this);
    AddToolbarItem(addItem_);
}

void FeaturePage04::OnAppearing() {
    // Also after coming back from a card's page, which may have removed it.
    // No page view is reported here.
    ViewModel()->ReloadCommand()->Execute();
}

QCoro::Task<void> FeaturePage04::OpenSelectedItemAsync(QVariant item) {
    if (item.metaType() != QMetaType::fromType<DataRecord06>()) co_return;
    FeaturePage01ViewModel* viewModel = ViewModel();
    if (viewModel->IsBusy()) co_return;
    BusyScope busy(*viewModel);
    cardList_->setProperty("currentIndex", -1);
    ListDisabled disabled(cardList_);
    // The view model raises its own failures; the page waits only so that a
    // second tap meanwhile cannot open the card twice.
    auto opening = viewModel->OpenItemCommand()->ExecuteAsync(item);
    co_await std::move(opening);
}

}  // namespace brevinkart
