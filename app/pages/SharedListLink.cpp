/*
 * Pushes a new page for a shared list onto the root page's detail navigation, once the root page
 * proves to be the one shown.
 */
#include "app/pages/SharedListLink.h"

#include "app/pages/FeaturePage05.h"
#include "app/shell/ui/RootPage.h"
#include "app/shell/ui/ShellApplication.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/ui/NavigationPage.h"

namespace brevinkart {

bool OpenSharedListLink(const QString& identifier) {
    auto* application = ShellApplication::Instance();
    auto* root = RootPage::Instance();
    if (!application || !root || application->MainPage() != root) return false;
    auto* navigation = root->DetailNavigation();
    if (!navigation) return false;
    // The push is not awaited: true means it was started, not finished.
    toolkit::FireAndForget(navigation->PushAsync(new FeaturePage05(identifier)));
    return true;
}

}  // namespace brevinkart
