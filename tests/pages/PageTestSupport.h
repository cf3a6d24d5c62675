#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QQuickItem>
#include <QString>
#include <memory>

#include "app/controls/ApplicationResources.h"
#include "core/entities/Store.h"
#include "tests/support/PageScreen.h"
#include "tests/support/QmlHarness.h"
#include "toolkit/ui/Application.h"
#include "toolkit/ui/NavigationPage.h"

namespace pagetests {

// A store with a week of 08:00-20:00 opening hours.
inline std::shared_ptr<brevinkart::Store> MakeStore(int id, const QString& name, double latitude,
                                                    double longitude = 15.0) {
    auto store = std::make_shared<brevinkart::Store>();
    store->Id = id;
    store->Name = name;
    store->Info3 = QStringLiteral("Storgatan %1\\n123 45 Norrby").arg(id);
    store->Phone = QStringLiteral("010-100 %1").arg(id);
    store->Position = std::make_shared<brevinkart::GeoCoordinate>(brevinkart::GeoCoordinate{latitude, longitude});
    for (int day = 1; day <= 7; ++day) {
        auto weekly = std::make_shared<brevinkart::WeeklyOpeningHours>();
        weekly->Hours = QStringLiteral("08:00-20:00");
        store->WeeklyHours.append(weekly);
    }
    return store;
}

// The application (its engine builds the view trees, its overlays draw alerts) with the app's
// styles, and a navigation page in its window that a test puts its page on. Pages go with it.
class ShownPages {
public:
    ShownPages() {
        brevinkart::controls::FillApplicationResources(application_.Resources());
        application_.Show();
    }
    ~ShownPages() {
        application_.SetMainPage(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ShownPages(const ShownPages&) = delete;
    ShownPages& operator=(const ShownPages&) = delete;

    // Makes `root` the first page of a new navigation page, the application's main page.
    toolkit::ui::NavigationPage& Show(toolkit::ui::Page* root) {
        auto* navigation = new toolkit::ui::NavigationPage(root);
        application_.SetMainPage(navigation);
        QCoreApplication::processEvents();
        return *navigation;
    }

    toolkit::ui::Application& Application() { return application_; }

    // Draws the window and writes <build>/screenshots/<name>.png; returns the picture.
    QImage Screenshot(const QString& name) {
        QCoreApplication::processEvents();
        const QImage image = application_.Window().grabWindow();
        QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
        image.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath(name + QStringLiteral(".png")));
        return image;
    }

private:
    toolkit::ui::Application application_;
};

using testsupport::FindItem;

}  // namespace pagetests
