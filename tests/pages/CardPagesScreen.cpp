#include "tests/pages/CardPagesScreen.h"

#include <QDir>
#include <QTest>
#include <stdexcept>

#include "app/controls/ApplicationResources.h"
#include "core/services/ApiSettings.h"
#include "sample-service/SampleService.h"
#include "tests/support/QmlHarness.h"
#include "tests/support/RunSync.h"
#include "toolkit/ui/ContentPage.h"

namespace cardpagestest {

PageScreen::PageScreen(QSize size) : application_(size) {
    brevinkart::controls::FillApplicationResources(application_.Resources());
    auto* root = new toolkit::ui::ContentPage();
    root->SetTitle(QStringLiteral("root"));
    navigation_ = new toolkit::ui::NavigationPage(root);
    application_.SetMainPage(navigation_);
    application_.Show();
    if (!QTest::qWaitForWindowExposed(&application_.Window()))
        throw std::runtime_error("PageScreen: the window was not exposed");
    // Typed keys reach the entry with the focus only in the active window.
    application_.Window().requestActivate();
    (void)QTest::qWaitForWindowActive(&application_.Window());
    testsupport::SpinEventLoop();
}

PageScreen::~PageScreen() = default;

QStringList PageScreen::StackTitles() const {
    QStringList titles;
    for (const auto* page : navigation_->NavigationStack()) titles.append(page->Title());
    return titles;
}

void PageScreen::Push(toolkit::ui::Page* page) {
    testsupport::RunSync(navigation_->PushAsync(page, false));
    testsupport::SpinEventLoop();
}

void PageScreen::Type(QQuickItem* entry, const QString& text) {
    if (!entry) throw std::invalid_argument("PageScreen::Type: no entry");
    entry->forceActiveFocus();
    for (const QChar c : text) QTest::keyClick(&application_.Window(), c.toLatin1());
}

void PageScreen::Click(QQuickItem* item) {
    if (!item) throw std::invalid_argument("PageScreen::Click: nothing to tap");
    QTest::mouseClick(&application_.Window(), Qt::LeftButton, {},
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

QImage PageScreen::Grab(const QString& name) {
    QTest::qWait(20);
    const QImage image = application_.Window().grabWindow();
    const QString folder = testsupport::QmlHarness::ScreenshotFolder();
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(QStringLiteral("card-pages-") + name + QStringLiteral(".png")));
    return image;
}

QQuickItem* FindItem(QQuickItem* item, const QString& name) {
    if (!item) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindItem(child, name)) return found;
    return nullptr;
}

QList<QQuickItem*> FindVisibleItems(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    if (!item || !item->isVisible()) return found;
    if (item->objectName() == name) found.append(item);
    for (QQuickItem* child : item->childItems()) found += FindVisibleItems(child, name);
    return found;
}

SampleServiceThread::SampleServiceThread()
    : service_(std::make_unique<brevinkart::sample::SampleService>(QStringLiteral(BREVINKART_SAMPLE_DATA_DIR))) {
    port_ = service_->Bind(0);
    if (port_ < 0) throw std::runtime_error("SampleServiceThread: no free port");
    thread_ = std::thread([this] { service_->Listen(); });
    brevinkart::ApiSettings::SetBaseAddress(BaseUrl());
}

SampleServiceThread::~SampleServiceThread() { Stop(); }

QUrl SampleServiceThread::BaseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port_)); }

void SampleServiceThread::Stop() {
    if (!thread_.joinable()) return;
    service_->Stop();
    thread_.join();
    // Its listening socket closes with it: connections are refused from now on.
    service_.reset();
}

}  // namespace cardpagestest
