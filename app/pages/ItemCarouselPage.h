#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "app/viewmodels/FeatureViewModel05.h"
#include "toolkit/ui/CarouselPage.h"

namespace brevinkart {

class AnalyticsService;

// A list of images full screen, one a swipe position, opened on a chosen image. The page makes
// its own view model (the opener titles the page through its Title) and reports its own page
// view. While it is on screen the side menu's swipe is blocked, so that swiping moves between
// images: blocked once the page view is reported (and only while the page is still shown),
// allowed again when the page leaves.
//
// One page per image, built once; a start index outside the images is clamped to them, and no
// images make an empty carousel. UI thread.
class ItemCarouselPage : public toolkit::ui::CarouselPage {
    Q_OBJECT

public:
    static inline const QString CarouselTrackingName = QStringLiteral("ItemCarousel");

    ItemCarouselPage(const QStringList& images, int startIndex, QQuickItem* parent = nullptr);
    ~ItemCarouselPage() override;

    // Made on first use and kept.
    FeatureViewModel05* ViewModel();

protected:
    void OnAppearing() override;
    void OnDisappearing() override;

private:
    QCoro::Task<void> TrackAndBlockMenuGesture();

    std::unique_ptr<FeatureViewModel05> viewModel_;
    std::shared_ptr<AnalyticsService> analytics_;
};

}  // namespace brevinkart
