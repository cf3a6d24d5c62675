/*
 * Builds the information page from its view tree and passes taps on to the view model's commands
 * or the URI opener. Title and information row are set at construction and again at each
 * appearance, so a page that is kept and shown later is brought up to date.
 */
#include "app/pages/FeaturePage02.h"

#include <QUrl>

#include "app/shell/StringResources.h"
#include "app/shell/UriOpener.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/ViewTree.h"

namespace brevinkart {

FeaturePage02::FeaturePage02(QQuickItem* parent) : FeaturePage02Base(parent) {
    toolkit::ui::BuildViewTree(
        *this, toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("FeaturePage02.qml")));
    SetTitle(StringResources::FeaturePage02Title());
    ViewModel()->ShowInfoItem();
}

QString FeaturePage02::ApplicationName() { return StringResources::ApplicationNameText(); }

// The command gets an empty QVariant, as the tap carries no argument.
void FeaturePage02::firstAction() { ViewModel()->CallCommand()->Execute(QVariant()); }

void FeaturePage02::secondAction() { ViewModel()->MailCommand()->Execute(QVariant()); }

void FeaturePage02::onLinkTapped() {
    ServiceResolver::Resolve<UriOpener>()->OpenUri(QUrl(StringResources::InfoLinkAddress()));
}

void FeaturePage02::OnAppearing() {
    FeaturePage02Base::OnAppearing();
    // The texts of the culture in force now, and the row with today's value.
    SetTitle(StringResources::FeaturePage02Title());
    // Repeating this call relies on the view model keeping a single such row.
    ViewModel()->ShowInfoItem();
}

}  // namespace brevinkart
