/*
 * Makes one child page for each image, opens the carousel at the wanted one and switches the menu
 * gesture by message as the page comes and goes. The constructor fills the view model first and
 * builds the children from its image list. Appearing reports the page view and only then blocks
 * the gesture, while disappearing allows it at once, so the late block must first check that the
 * page is still shown.
 */
#include "app/pages/ItemCarouselPage.h"

#include <QPointer>
#include <QVariantMap>
#include <algorithm>

#include "app/shell/AnalyticsService.h"
#include "app/shell/AppConstants.h"
#include "app/shell/ui/PageRoutines.h"
#include "core/services/ServiceResolver.h"
#include "toolkit/async/FireAndForget.h"
#include "toolkit/messaging/MessagingCenter.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/RegisterQmlTypes.h"
#include "toolkit/ui/UiEngine.h"

namespace brevinkart {

ItemCarouselPage::ItemCarouselPage(const QStringList& images, int startIndex, QQuickItem* parent)
    : CarouselPage(parent) {
    SetBackgroundColor(Qt::white);
    FeatureViewModel05* viewModel = ViewModel();
    // Connected before SetImages, so a title change raised while the images are set also reaches
    // the page.
    connect(viewModel, &FeatureViewModel05::TitleChanged, this, [this] { SetTitle(viewModel_->Title()); });
    viewModel->SetImages(images);
    SetBindingContext(viewModel);
    analytics_ = ServiceResolver::Resolve<AnalyticsService>();

    const QUrl imageView =
        toolkit::ui::ModuleFileUrl(QStringLiteral("Brevinkart.Pages"), QStringLiteral("ItemCarouselImageView.qml"));
    for (const QString& image : viewModel->Images()) {
        auto* page = new toolkit::ui::ContentPage();
        page->SetBackgroundColor(Qt::white);
        page->SetContent(toolkit::ui::CreateItem(imageView, page, QVariantMap{{QStringLiteral("imageText"), image}}));
        AddChild(page);
    }
    // The opener's index, kept inside the images: past the end shows the last one.
    if (Count() > 0) {
        // With three images, a start index of 5 becomes 2 and -1 becomes 0. The count is checked
        // first because with no images the upper bound would be -1, below the lower one, which
        // std::clamp does not allow.
        const int shown = std::clamp(startIndex, 0, Count() - 1);
        SetCurrentIndex(shown);
        // The view model is told the same index, so both start on the same image.
        viewModel->SetCurrentIndex(shown);
    }
    SetBackButtonTitle(EmptyBackButtonTitle());
}

ItemCarouselPage::~ItemCarouselPage() = default;

FeatureViewModel05* ItemCarouselPage::ViewModel() {
    if (!viewModel_) viewModel_ = std::make_unique<FeatureViewModel05>();
    return viewModel_.get();
}

void ItemCarouselPage::OnAppearing() {
    CarouselPage::OnAppearing();
    toolkit::FireAndForget(TrackAndBlockMenuGesture());
}

QCoro::Task<void> ItemCarouselPage::TrackAndBlockMenuGesture() {
    QPointer<ItemCarouselPage> self(this);
    // This copy keeps the service alive during the wait, even if the page and its member go away.
    const std::shared_ptr<AnalyticsService> analytics = analytics_;
    QCoro::Task<void> pageView = analytics->TrackPage(CarouselTrackingName, std::nullopt);
    co_await std::move(pageView);
    // A page that left meanwhile has allowed the gesture again; blocking it now would leave the
    // menu blocked behind a page that is gone.
    if (!self || !self->IsAppeared()) co_return;
    toolkit::MessagingCenter::Send<bool>(self.data(), AppConstants::MenuGestureEnabledMessage, false);
}

void ItemCarouselPage::OnDisappearing() {
    CarouselPage::OnDisappearing();
    // Sent on every disappearance, even when the page left before the gesture was blocked.
    toolkit::MessagingCenter::Send<bool>(this, AppConstants::MenuGestureEnabledMessage, true);
}

}  // namespace brevinkart
