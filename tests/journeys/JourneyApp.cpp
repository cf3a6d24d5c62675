#include "tests/journeys/JourneyApp.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QPointingDevice>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "app/pages/SharedListLink.h"
#include "app/shell/MapsNavigationLauncher.h"
#include "app/shell/ui/ShellApplication.h"
#include "core/services/ApiClient.h"
#include "core/services/IApiClient.h"
#include "core/services/PhoneDialer.h"
#include "ios/ApplicationIdentity.h"
#include "ios/DeepLinks.h"
#include "ios/IosBarcodeScanService.h"
#include "tests/support/FakeGeolocator.h"
#include "tests/support/QmlHarness.h"
#include "toolkit/device/CameraPermissionService.h"
#include "toolkit/device/IGeolocator.h"
#include "toolkit/di/Container.h"
#include "toolkit/ui/MasterDetailPage.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/TabbedPage.h"

namespace journeys {

namespace {

// The messages that fail a journey: QML's warnings (bindings, types, script errors) and failures
// that nobody awaited. One launch per process, so one collector at a time.
class ProblemLog {
public:
    // Installing the handler returns the one before it, which is kept for forwarding and for Stop.
    // The lines are cleared first, so a launch does not answer for messages from before it.
    static void Start() {
        QMutexLocker lock(&Mutex());
        Lines().clear();
        previous_ = qInstallMessageHandler(&ProblemLog::Handle);
    }
    static void Stop() {
        qInstallMessageHandler(previous_);
        previous_ = nullptr;
    }
    static QStringList Seen() {
        QMutexLocker lock(&Mutex());
        return Lines();
    }
    static void Forget() {
        QMutexLocker lock(&Mutex());
        Lines().clear();
    }

private:
    // Debug and info messages do not count. Of the rest, the category decides, and for the default
    // category the text as well: a warning with "qrc:/Page.qml:12: TypeError" counts, one that
    // names no QML file does not. A missing category is read as empty and matches none of the
    // cases.
    static bool IsProblem(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtDebugMsg || type == QtInfoMsg) return false;
        const QByteArray category(context.category ? context.category : "");
        if (category == "brevinkart.app.unhandled") return true;
        if (category == "qml" || category == "js" || category.startsWith("qt.qml")) return true;
        // The engine's binding and type errors come through the default category, naming their file.
        return category == "default" &&
               (message.contains(QStringLiteral("qrc:/")) || message.contains(QStringLiteral(".qml:")));
    }
    // Qt may call this from whichever thread logs, hence the mutex. The lock ends with the block,
    // before the earlier handler is called, so a slow handler does not hold up other threads and
    // the message still reaches the test's output.
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (IsProblem(type, context, message)) {
            QMutexLocker lock(&Mutex());
            Lines().append(QStringLiteral("[%1] %2").arg(QString::fromLatin1(context.category), message));
        }
        if (previous_) previous_(type, context, message);
    }
    static QMutex& Mutex() {
        static QMutex mutex;
        return mutex;
    }
    static QStringList& Lines() {
        static QStringList lines;
        return lines;
    }
    static inline QtMessageHandler previous_ = nullptr;
};

// Whether the item's own text is `text` (or contains it).
bool TextMatches(QQuickItem* item, const QString& text, bool exact) {
    // An item without a text property yields an invalid value, which the type check turns away, so
    // the walk can ask this of whatever item it meets. In the exact case the drawn text is trimmed
    // but the wanted one is not: a wanted text with outer spaces does not match.
    const QVariant shown = item->property("text");
    if (shown.typeId() != QMetaType::QString) return false;
    const QString value = shown.toString();
    return exact ? value.trimmed() == text : value.contains(text);
}

// An item's own opacity leaves out its parents', yet they multiply when drawn: 0.5 inside a parent
// of 0.5 gives 0.25, and one ancestor at 0 hides everything below it.
double EffectiveOpacity(QQuickItem* item) {
    double opacity = 1.0;
    for (QQuickItem* up = item; up; up = up->parentItem()) opacity *= up->opacity();
    return opacity;
}

// Asked by class name because the C++ type is private to Qt Quick. List and grid views inherit
// from it, so they count too.
bool IsScrollingArea(QQuickItem* item) { return item->inherits("QQuickFlickable"); }

// Drops the namespace: "toolkit::ui::TabbedPage" becomes "TabbedPage". Without a colon the search
// gives -1, and the cut starts at 0 and keeps the whole name.
QString ClassName(QObject* object) {
    QString name = QString::fromLatin1(object->metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

}  // namespace

// One object takes both ways out of the app, directions and calls, and keeps them in the order
// they came. A position is written as latitude, comma, longitude with up to six significant
// digits, so 59.329323 is recorded as 59.3293; a test has to compare with the shortened form.
struct JourneyApp::Recorders : public brevinkart::MapsNavigationLauncher, public brevinkart::PhoneDialer {
    QStringList Directions;
    QStringList Numbers;
    void NavigateTo(const brevinkart::GeoCoordinate& destination) override {
        Directions.append(QStringLiteral("%1,%2").arg(destination.Latitude).arg(destination.Longitude));
    }
    void DialNumber(const QString& number) override { Numbers.append(number); }
};

// A camera pointed at a picture: while the scanner runs, a frame of what is held up every few
// milliseconds, as a camera delivers them.
class JourneyApp::PictureCamera final : public brevinkart::ios::FrameSource {
public:
    // Shares the picture with the journey instead of copying it, so what HoldBeforeCamera puts
    // there later shows in the next frame of a scanner that is already running.
    explicit PictureCamera(std::shared_ptr<QImage> held) : held_(std::move(held)) {}

    bool IsAvailable() const override { return true; }
    bool HasTorch() const override { return false; }
    void SetTorch(bool) override {}
    // The handler gets a function that yields the picture, not the picture itself. The image is
    // captured by value at the tick, so a frame still being worked on keeps its content when
    // another code is held up. Starting again replaces the timer, and Stop ends the frames by
    // destroying it.
    void Start(FrameHandler handler, QObject*) override {
        timer_ = std::make_unique<QTimer>();
        QObject::connect(timer_.get(), &QTimer::timeout,
                         [this, handler] { handler([picture = *held_] { return picture; }); });
        timer_->start(20);
    }
    void Stop() override { timer_.reset(); }

private:
    std::shared_ptr<QImage> held_;
    std::unique_ptr<QTimer> timer_;
};

// Draws the sheet the camera sees. The 400 by 160 symbol is placed at 40, 80 on a 480 by 320
// picture, which leaves 40 white pixels left and right and 80 above and below. An empty code gives
// a blank white sheet, with nothing to scan.
void JourneyApp::HoldBeforeCamera(const QString& code) {
    QImage picture(480, 320, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!code.isEmpty()) {
        const ZXing::BitMatrix bars =
            ZXing::MultiFormatWriter(ZXing::BarcodeFormat::EAN13).setMargin(10).encode(code.toStdWString(), 400, 160);
        for (int y = 0; y < bars.height(); ++y)
            for (int x = 0; x < bars.width(); ++x)
                if (bars.get(x, y)) picture.setPixel(40 + x, 80 + y, qRgb(0, 0, 0));
    }
    *heldPicture_ = picture;
}

// The order matters: the log listens first, the service switch exists before its address is used,
// and the device's services are set before Launch takes the setup. Show comes after the client's
// timeout and the container are in place.
JourneyApp::JourneyApp(Options options) {
    ProblemLog::Start();
    service_ = std::make_unique<ServiceSwitch>(options.Service);
    service_->SetMode(options.ServiceMode);

    // The device a journey holds: its position, and where asked its camera and a record of what
    // goes out of the app. Registered before anything is made, as the machine's own would be.
    auto geolocator = std::make_shared<testsupport::FakeGeolocator>();
    geolocator->Position = options.Position;
    if (options.RecordOutbound) recorders_ = std::make_shared<Recorders>();
    // Puts a blank sheet up at once, so the camera has a proper image to deliver before the
    // journey holds a code before it.
    if (options.PictureCamera) HoldBeforeCamera(QString());
    // The captures are shared pointers taken by value, so the function does not depend on the
    // constructor's locals still being there. A null recorder or picture means the option is off,
    // and the matching service is then left as the app registers it.
    setup_.DeviceServices = [geolocator, recorders = recorders_, held = options.PictureCamera ? heldPicture_ : nullptr](
                                toolkit::ContainerBuilder& device) {
        device.RegisterInstance<toolkit::IGeolocator>(geolocator);
        if (recorders) {
            device.RegisterInstance<brevinkart::MapsNavigationLauncher>(recorders);
            device.RegisterInstance<brevinkart::PhoneDialer>(recorders);
        }
        if (held) {
            // The scan service gets a factory instead of a camera: whenever it asks, a new source
            // is made on the same held picture.
            device.RegisterInstance<brevinkart::ScanService>(std::make_shared<brevinkart::ios::IosBarcodeScanService>(
                [held]() -> std::unique_ptr<brevinkart::ios::FrameSource> { return std::make_unique<PictureCamera>(held); }));
            // A device with a camera: its use is granted, as on a desktop that has one.
            device.RegisterInstance<toolkit::IPermissionService>(
                std::make_shared<toolkit::CameraPermissionService>([] { return true; }));
        }
    };

    // As the entry point does, with the switch standing in for the service's address; the files go
    // where the app puts them by default, under the journey's home folder.
    brevinkart::ios::ApplyApplicationIdentity();
    // The app talks to the switch, not to the service, so a change of the switch's mode during a
    // journey acts on requests of the running app.
    setup_.ApiBase = service_->BaseUrl();
    launched_ = brevinkart::ios::IosContainerSetup::Launch(setup_);
    if (options.RequestTimeout) {
        // The timeout belongs to the concrete client and not to the interface, hence the cast.
        // With another implementation in the container the option has no effect.
        auto client =
            std::dynamic_pointer_cast<brevinkart::ApiClient>(launched_.Container->Resolve<brevinkart::IApiClient>());
        if (client) client->SetTimeout(*options.RequestTimeout);
    }
    launched_.Application->ConfigureContainer();
    launched_.Application->Show();
    // Links from a second start come in as they do for the entry point.
    links_ = std::make_unique<brevinkart::ios::LinkHandOver>(
        brevinkart::ios::LinkHandOver::ServerNameFor(brevinkart::ios::IosContainerSetup::DatabasePath({})));
    // The server's name comes from the database path, so a second start on the same home folder
    // finds this app. When listening does not end in Receiving, no handler is connected and the
    // app runs on without links from outside.
    if (links_->Listen() == brevinkart::ios::LinkHandOver::Listening::Receiving) {
        QObject::connect(
            links_.get(), &brevinkart::ios::LinkHandOver::linkReceived, links_.get(),
            [](const QUrl& link) { brevinkart::ios::DeepLinks::Open(link, brevinkart::OpenSharedListLink); });
    }
}

// Links go first, so none can arrive for an app that is being taken down. Objects marked for later
// deletion are then deleted explicitly, and after a short wait the log is read while the handler
// is still installed. Anything logged up to then fails the test, even if its own assertions all
// held.
JourneyApp::~JourneyApp() {
    links_.reset();
    launched_.Application.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Work that was under way when the app quit may still finish and log.
    QTest::qWait(50);
    const QStringList problems = ProblemLog::Seen();
    ProblemLog::Stop();
    if (!problems.isEmpty())
        ADD_FAILURE() << "the app logged " << problems.size() << " problem(s):\n"
                      << problems.join(QLatin1Char('\n')).toStdString();
}

QQuickWindow& JourneyApp::Window() { return launched_.Application->Window(); }

QStringList JourneyApp::Problems() const { return ProblemLog::Seen(); }

// For a journey that provokes a problem on purpose: what was logged so far no longer fails it in
// the destructor, while later messages still do.
void JourneyApp::ForgetProblems() { ProblemLog::Forget(); }

// Without the RecordOutbound option this is an empty list, the same as when nothing was opened, so
// a check for "none" needs the option on.
QStringList JourneyApp::OpenedDirections() const { return recorders_ ? recorders_->Directions : QStringList(); }

QStringList JourneyApp::DialledNumbers() const { return recorders_ ? recorders_->Numbers : QStringList(); }

QString JourneyApp::DatabasePath() const { return brevinkart::ios::IosContainerSetup::DatabasePath(setup_); }

// --- What is drawn --------------------------------------------------------------------------------

QRectF JourneyApp::DrawnRect(QQuickItem* item) const {
    // Gives the part of the item that its window and its clipping ancestors leave, in window
    // coordinates, or an empty rectangle for an item that is hidden, transparent or in another
    // window. It is geometry alone: an item lying under another one still has its rectangle. The
    // casts are there because Window() is not const.
    if (!item || !item->isVisible() || item->window() != &const_cast<JourneyApp*>(this)->Window()) return {};
    if (EffectiveOpacity(item) <= 0.01) return {};
    QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    rect &= QRectF(QPointF(0, 0), const_cast<JourneyApp*>(this)->Window().size());
    for (QQuickItem* up = item->parentItem(); up && !rect.isEmpty(); up = up->parentItem()) {
        // A scrolling area cuts its content here even when its clip property is off, since rows
        // outside it are out of the customer's reach. A row from 580 to 640 in a list that ends at
        // 600 keeps a strip 20 high.
        if (up->clip() || IsScrollingArea(up)) rect &= up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
    }
    return rect.isEmpty() ? QRectF() : rect;
}

// Walks the tree depth first and returns the first match, so an inner item wins over the one
// around it and an upper sibling over a lower one. Methods that collect pass a test that notes the
// item and returns false, which makes the walk go through the whole visible tree. The test runs
// before the drawn check below, so a collecting one has to ask DrawnRect itself.
QQuickItem* JourneyApp::Search(const std::function<bool(QQuickItem*)>& matches) const {
    // Later children are drawn over earlier ones: look at them first.
    std::function<QQuickItem*(QQuickItem*)> walk = [&](QQuickItem* item) -> QQuickItem* {
        // A hidden or transparent item ends the walk for its whole subtree, as its children are
        // not drawn either.
        if (!item || !item->isVisible() || item->opacity() <= 0.01) return nullptr;
        auto children = item->childItems();
        // The sort has to be stable, because siblings of equal z are drawn in child order.
        // Children A, B, C with z 0, 1, 0 sort to A, C, B and are visited from the end: B, C, A.
        std::stable_sort(children.begin(), children.end(),
                         [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            if (QQuickItem* found = walk(*it)) return found;
        return matches(item) && !DrawnRect(item).isEmpty() ? item : nullptr;
    };
    return walk(const_cast<JourneyApp*>(this)->Window().contentItem());
}

// Tells whether something is really painted in an item, such as an icon whose image could be
// missing. The pixel in the top left corner is taken as the background, so the item's content must
// not reach that corner.
int JourneyApp::PixelsStandingOut(QQuickItem* item) {
    const QRectF rect = DrawnRect(item);
    if (rect.isEmpty()) return 0;
    const QImage window = Window().grabWindow();
    // A grabbed image is in device pixels, the item in points: at a ratio of 2, an item at 10, 10
    // of 24 by 24 covers the pixels from 20, 20 with 48 by 48.
    const qreal ratio = window.devicePixelRatio();
    const QRect pixels(qRound(rect.x() * ratio), qRound(rect.y() * ratio), qRound(rect.width() * ratio),
                       qRound(rect.height() * ratio));
    const QColor under = window.pixelColor(pixels.topLeft());
    int standing = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const QColor at = window.pixelColor(x, y);
            const int apart = std::abs(at.red() - under.red()) + std::abs(at.green() - under.green()) +
                              std::abs(at.blue() - under.blue());
            // The sum over three channels runs from 0 to 765. White on a ground of 0, 80, 160 is
            // 255 + 175 + 95 = 525 apart and counts; a faint shade at a blurred edge does not.
            if (apart > 90) ++standing;
        }
    return standing;
}

// Lists what can be tapped but is smaller than the minimum in either direction, with its name and
// size; an empty list is the good result. The search is used as a visitor here, so its test
// returns false on every path.
QStringList JourneyApp::SmallTapTargets(QSizeF minimum) const {
    QStringList small;
    Search([&](QQuickItem* item) {
        if (DrawnRect(item).isEmpty()) return false;
        // A tap handler widens its item's touch area by its margin; a button or mouse area is its item.
        std::optional<qreal> margin;
        // The margin stays unset for something that takes no tap, which includes a disabled
        // button. An item with several enabled tap handlers counts with the widest of them: an
        // icon of 24 by 24 with a margin of 10 has an area of 44 by 44.
        if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickMouseArea")) {
            if (item->isEnabled()) margin = 0;
        } else {
            for (QObject* child : item->children()) {
                if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
                    margin = std::max(margin.value_or(0), child->property("margin").toReal());
            }
        }
        if (!margin) return false;
        // The whole touch area counts, also the part a scrolling list has moved out of sight.
        const QRectF area =
            item->mapRectToScene(QRectF(-*margin, -*margin, item->width() + 2 * *margin, item->height() + 2 * *margin));
        // Half a point is allowed for rounding: with a minimum of 44, a width of 43.6 passes and
        // 43.4 is reported.
        if (area.width() + 0.5 >= minimum.width() && area.height() + 0.5 >= minimum.height()) return false;
        QString name = item->objectName();
        // Finds a name a reader of the failure can recognise: the object name, else the first text
        // that is not empty in the item or below it, else the class. Once a name is set, the
        // remaining calls return at once.
        std::function<void(QQuickItem*)> ownTexts = [&](QQuickItem* inner) {
            if (!name.isEmpty() || !inner->isVisible()) return;
            if (const QVariant text = inner->property("text"); text.typeId() == QMetaType::QString)
                name = text.toString();
            for (QQuickItem* child : inner->childItems()) ownTexts(child);
        };
        ownTexts(item);
        if (name.isEmpty()) name = QString::fromUtf8(item->metaObject()->className());
        small.append(QStringLiteral("%1 (%2×%3)").arg(name).arg(area.width()).arg(area.height()));
        return false;
    });
    return small;
}

QQuickItem* JourneyApp::FindText(const QString& text) const {
    return Search([&](QQuickItem* item) { return TextMatches(item, text, true); });
}

bool JourneyApp::ShowsContaining(const QString& part) const {
    return Search([&](QQuickItem* item) { return TextMatches(item, part, false); }) != nullptr;
}

QQuickItem* JourneyApp::FindItem(const QString& objectName) const {
    return Search([&](QQuickItem* item) { return item->objectName() == objectName; });
}

// The walk meets the topmost item first and each hit is put in front, so the result runs from
// bottom to top. BarTitle and the toolbar methods rely on this when they take the last one as the
// one the customer sees.
QList<QQuickItem*> JourneyApp::FindItems(const QString& objectName) const {
    QList<QQuickItem*> found;
    Search([&](QQuickItem* item) {
        if (item->objectName() == objectName && !DrawnRect(item).isEmpty()) found.prepend(item);
        return false;
    });
    return found;
}

// Belonging to `within` is decided by place, not by parentage: a text counts when its drawn part
// meets the drawn part of that item. A container that is not drawn has no texts, while null stands
// for the whole window.
QStringList JourneyApp::DrawnTextsIn(QQuickItem* within) const {
    const QRectF area = within ? DrawnRect(within) : QRectF();
    if (within && area.isEmpty()) return {};
    // Topmost first, as the search meets them; a button and the label that draws its text say it once.
    QList<QPair<QQuickItem*, QString>> found;
    Search([&](QQuickItem* item) {
        const QVariant shown = item->property("text");
        if (shown.typeId() != QMetaType::QString || shown.toString().trimmed().isEmpty()) return false;
        const QRectF rect = DrawnRect(item);
        if (rect.isEmpty() || (within && !area.intersects(rect))) return false;
        // The walk reaches a label before the button around it, so the button is the one left out
        // when both carry the same text. Two separate items with equal texts are both kept.
        for (const auto& [other, text] : found)
            if (text == shown.toString() && item->isAncestorOf(other)) return false;
        found.append({item, shown.toString()});
        return false;
    });
    QStringList texts;
    for (auto it = found.crbegin(); it != found.crend(); ++it) texts.append(it->second);
    return texts;
}

QStringList JourneyApp::DrawnTexts() const { return DrawnTextsIn(nullptr); }

// Items without a truncated property give false here, so the question can be put to the whole
// tree.
QStringList JourneyApp::CutTexts() const {
    QStringList cut;
    Search([&](QQuickItem* item) {
        if (item->property("truncated").toBool() && !DrawnRect(item).isEmpty())
            cut.append(item->property("text").toString());
        return false;
    });
    return cut;
}

// Goes down from the main page through menus, navigation and tabs until it meets a page that holds
// no others, and names that one. The answer is empty when there is no app, no main page or no page
// in a menu's chosen half.
QString JourneyApp::VisiblePage() const {
    toolkit::ui::Page* page = launched_.Application ? launched_.Application->MainPage() : nullptr;
    while (page) {
        if (auto* menu = qobject_cast<toolkit::ui::MasterDetailPage*>(page)) {
            // A menu lying over the detail page is what the customer sees. In a split layout both
            // are on screen, and the detail page is the one reported.
            page = menu->IsPresented() && !menu->IsSplit() ? menu->Master() : menu->Detail();
        } else if (auto* navigation = qobject_cast<toolkit::ui::NavigationPage*>(page)) {
            // A modal page covers the navigation's own pages, and the last one opened lies on top.
            // A navigation page with nothing in it answers with its own name.
            const auto modal = navigation->ModalStack();
            toolkit::ui::Page* top = modal.isEmpty() ? navigation->CurrentPage() : modal.last();
            if (!top) return ClassName(navigation);
            page = top;
        } else if (auto* tabs = qobject_cast<toolkit::ui::TabbedPage*>(page)) {
            if (!tabs->CurrentPage()) return ClassName(tabs);
            page = tabs->CurrentPage();
        } else {
            return ClassName(page);
        }
    }
    return {};
}

// The timeout bounds the wait for the name alone; the settling afterwards has its own bound and
// does not change the result. Without it a tap right after this call could aim at a page that is
// still moving.
bool JourneyApp::WaitForPage(const QString& className, std::chrono::milliseconds timeout) {
    if (!WaitFor([&] { return VisiblePage() == className; }, timeout)) return false;
    // The page slides in: done once its bar and content stand still.
    if (QQuickItem* bar = FindItem(QStringLiteral("navigationBar"))) WaitUntilSettled(bar);
    if (QQuickItem* area = FindItem(QStringLiteral("stackArea"))) {
        for (QQuickItem* child : area->childItems())
            if (child->isVisible()) WaitUntilSettled(child);
    }
    return true;
}

QString JourneyApp::BarTitle() const {
    const auto titles = FindItems(QStringLiteral("titleLabel"));
    if (titles.isEmpty()) return {};
    // While one page replaces another two titles can be drawn, and the last in the list is the
    // upper one.
    const QQuickItem* title = titles.last();
    const QString text = title->property("text").toString();
    // A title too long for its room is drawn cut, with an ellipsis.
    if (!title->property("truncated").toBool()) return text;
    // Computes the cut text from the label's own font and width, because the text property still
    // holds the full title.
    return QFontMetricsF(title->property("font").value<QFont>()).elidedText(text, Qt::ElideRight, title->width());
}

QStringList JourneyApp::ToolbarTexts() const {
    QStringList texts;
    const auto bars = FindItems(QStringLiteral("toolbar"));
    if (bars.isEmpty()) return texts;
    for (const QString& text : DrawnTextsIn(bars.last())) texts.append(text);
    return texts;
}

QStringList JourneyApp::ToolbarItems() const {
    const auto bars = FindItems(QStringLiteral("toolbar"));
    if (bars.isEmpty()) return {};
    const QString prefix = QStringLiteral("toolbarItem_");
    QList<QQuickItem*> items;
    for (QQuickItem* item : bars.last()->childItems())
        if (item->objectName().startsWith(prefix) && !DrawnRect(item).isEmpty()) items.append(item);
    // Child order need not be the order on screen, so the items are sorted by their left edge. The
    // names come without the prefix: "toolbarItem_search" gives "search".
    std::sort(items.begin(), items.end(),
              [this](QQuickItem* a, QQuickItem* b) { return DrawnRect(a).left() < DrawnRect(b).left(); });
    QStringList names;
    for (QQuickItem* item : items) names.append(item->objectName().mid(prefix.size()));
    return names;
}

// Gives each text with the box its letters take up, which can be much smaller than its item, so
// that overlaps between neighbouring texts can be judged. The area is matched by place, as in
// DrawnTextsIn, but here a button and its label both appear.
QList<QPair<QString, QRectF>> JourneyApp::DrawnTextBoxesIn(QQuickItem* within) const {
    const QRectF area = within ? DrawnRect(within) : QRectF();
    if (within && area.isEmpty()) return {};
    QList<QPair<QString, QRectF>> boxes;
    Search([&](QQuickItem* item) {
        const QVariant shown = item->property("text");
        if (shown.typeId() != QMetaType::QString || shown.toString().trimmed().isEmpty()) return false;
        const QRectF drawn = DrawnRect(item);
        if (drawn.isEmpty() || (within && !area.intersects(drawn))) return false;
        // The text's own extent: its content size, placed by its paddings and alignment.
        const QVariant contentWidth = item->property("contentWidth");
        const QVariant contentHeight = item->property("contentHeight");
        QRectF box(0, 0, item->width(), item->height());
        // In an item 200 wide with paddings of 10 and a text 60 wide, the room inside is 180: the
        // text starts at 10 on the left, at 10 + 180 - 60 = 130 on the right and at 10 + 60 = 70
        // in the middle. An item without a content size keeps its full rectangle.
        if (contentWidth.isValid() && contentHeight.isValid()) {
            const qreal left = item->property("leftPadding").toReal();
            const qreal right = item->property("rightPadding").toReal();
            const qreal top = item->property("topPadding").toReal();
            const qreal inner = std::max<qreal>(0, item->width() - left - right);
            const qreal width = std::min(contentWidth.toReal(), inner);
            const int alignment = item->property("horizontalAlignment").toInt();
            qreal x = left;
            if (alignment & Qt::AlignRight) x = left + inner - width;
            if (alignment & Qt::AlignHCenter) x = left + (inner - width) / 2;
            box = QRectF(x, top, width, std::min(contentHeight.toReal(), item->height() - top));
        }
        const QRectF mapped = item->mapRectToScene(box) & drawn;
        if (!mapped.isEmpty()) boxes.prepend({shown.toString(), mapped});
        return false;
    });
    return boxes;
}

bool JourneyApp::WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    // Processes events between the checks, so the app goes on loading and animating. The condition
    // may therefore see items replaced from one check to the next and should look them up anew.
    return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
}

bool JourneyApp::WaitForText(const QString& text, std::chrono::milliseconds timeout) {
    return WaitFor([&] { return FindText(text) != nullptr; }, timeout);
}

bool JourneyApp::WaitForTextContaining(const QString& part, std::chrono::milliseconds timeout) {
    return WaitFor([&] { return ShowsContaining(part); }, timeout);
}

bool JourneyApp::WaitForNoText(const QString& text, std::chrono::milliseconds timeout) {
    // True at once when the text is not there yet, so it proves a disappearance just where the
    // text was seen before.
    return WaitFor([&] { return FindText(text) == nullptr; }, timeout);
}

QImage JourneyApp::Screenshot(const QString& name) {
    // A frame with whatever the image cache has delivered by now.
    QTest::qWait(200);
    const QImage image = Window().grabWindow();
    // Created on each call, which does no harm when the folder exists. The image is returned even
    // if saving it fails.
    QDir().mkpath(testsupport::QmlHarness::ScreenshotFolder());
    image.save(QDir(testsupport::QmlHarness::ScreenshotFolder()).filePath(name + QStringLiteral(".png")));
    return image;
}

// --- Input ----------------------------------------------------------------------------------------

void JourneyApp::WaitUntilSettled(QQuickItem* item) {
    // Slides and fades run on the animation timer: the item has settled once it stands still for a
    // few frames in a row. Bounded, so a looping animation (a busy spinner) cannot hold a journey.
    QPointer<QQuickItem> guard(item);
    // NaN equals nothing, so the first look cannot count as standing still. An item at rest is
    // thus looked at four times: once for its place and three times for the same place again.
    QPointF last(qQNaN(), qQNaN());
    int still = 0;
    // The waiting below runs the event loop, which may delete the item; the guard then becomes
    // null and ends the loop. Two hundred frames of 16 ms bound the wait at a little over three
    // seconds.
    for (int frame = 0; frame < 200 && still < 3 && guard; ++frame) {
        const QPointF now = guard->mapToScene(QPointF(0, 0));
        still = now == last ? still + 1 : 0;
        last = now;
        QTest::qWait(16);
    }
}

::testing::AssertionResult JourneyApp::Tap(QQuickItem* item, std::optional<QPointF> offset) {
    if (!item) return ::testing::AssertionFailure() << "nothing to tap";
    WaitUntilSettled(item);
    const QRectF drawn = DrawnRect(item);
    if (drawn.isEmpty()) return ::testing::AssertionFailure() << "the item is not drawn";
    // Aims at the middle of the part that is drawn, so a row half hidden by the edge of its list
    // is still hit. An offset is in the item's own coordinates and is used as given, also when
    // that point is out of sight.
    const QPointF point = offset ? item->mapToScene(*offset) : drawn.center();
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, point.toPoint());
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult JourneyApp::TapFound(const std::function<QQuickItem*()>& find, const QString& what,
                                                std::chrono::milliseconds timeout) {
    // Found, then found again once it stands still: an item of a page that is being replaced is
    // gone by then, and its successor is the one to tap.
    QQuickItem* item = nullptr;
    const bool found = WaitFor(
        [&] {
            QQuickItem* candidate = find();
            if (!candidate) return false;
            WaitUntilSettled(candidate);
            // The candidate may have been deleted during the wait, so its pointer is just compared
            // and no longer followed. If the search now finds another item, this round fails and
            // the next begins with that one.
            item = find();
            return item == candidate;
        },
        timeout);
    if (!found)
        return ::testing::AssertionFailure()
               << "no drawn " << what.toStdString() << " on " << VisiblePage().toStdString()
               << "; drawn: " << DrawnTexts().join(QStringLiteral(" | ")).toStdString();
    return Tap(item) << " (" << what.toStdString() << ")";
}

::testing::AssertionResult JourneyApp::TapText(const QString& text, std::chrono::milliseconds timeout) {
    return TapFound([&] { return FindText(text); }, QStringLiteral("\"%1\"").arg(text), timeout);
}

::testing::AssertionResult JourneyApp::TapItem(const QString& objectName, std::chrono::milliseconds timeout) {
    return TapFound([&] { return FindItem(objectName); }, QStringLiteral("item named %1").arg(objectName), timeout);
}

::testing::AssertionResult JourneyApp::DoubleTapText(const QString& text, std::chrono::milliseconds timeout) {
    if (!WaitForText(text, timeout))
        return ::testing::AssertionFailure() << "no drawn \"" << text.toStdString() << "\"";
    QQuickItem* item = FindText(text);
    WaitUntilSettled(item);
    // The point is taken once for both clicks, because the first may already move or replace the
    // item. The second follows after 40 ms.
    const QPoint point = DrawnRect(item).center().toPoint();
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, point);
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, point, 40);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult JourneyApp::DoubleTapItem(const QString& objectName, std::chrono::milliseconds timeout) {
    if (!WaitFor([&] { return FindItem(objectName) != nullptr; }, timeout))
        return ::testing::AssertionFailure() << "no drawn item named " << objectName.toStdString();
    QQuickItem* item = FindItem(objectName);
    WaitUntilSettled(item);
    const QPoint point = DrawnRect(item).center().toPoint();
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, point);
    QTest::mouseClick(&Window(), Qt::LeftButton, {}, point, 40);
    return ::testing::AssertionSuccess();
}

// The keys go to the window and from there to the item with the focus, so a field has to be tapped
// first. A line break is sent as the Return key, which can submit a field.
void JourneyApp::Type(const QString& text) {
    for (const QChar character : text) {
        if (character == QLatin1Char('\n')) {
            QTest::keyClick(&Window(), Qt::Key_Return);
            continue;
        }
        const QString single(character);
        // A key with its text, as a keyboard gives it; non-Latin letters have no key code of their own.
        QTest::sendKeyEvent(QTest::Press, &Window(), Qt::Key_unknown, single, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &Window(), Qt::Key_unknown, single, Qt::NoModifier);
    }
}

void JourneyApp::Key(Qt::Key key) { QTest::keyClick(&Window(), key); }

// Select all and delete, both sent to whatever has the focus.
void JourneyApp::ClearField() {
    QTest::keyClick(&Window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Window(), Qt::Key_Backspace);
}

namespace {

// The journey's finger for scrolling: a touch screen, as on the phone. A scroll view takes drags
// from a finger, not from a mouse (a mouse scrolls it with its wheel and bars). Sideways swipes
// stay mouse drags, which every swipe handler of the app takes as well.
QPointingDevice* Finger() {
    // One device for the whole process: each call to createTouchDevice would register another.
    static QPointingDevice* finger = QTest::createTouchDevice();
    return finger;
}

// A finger pressed at `from`, moved to `to` in steps at a finger's pace, resting there for
// `rest` before it lifts.
void DrawFinger(QWindow& window, QPointF from, QPointF to, std::chrono::milliseconds rest) {
    // Twelve steps of 16 ms take about 0.2 seconds. The steps are computed from the start point,
    // so rounding to whole points does not add up along the way.
    const int steps = 12;
    // One sequence for the whole touch: it knows where the finger was between its events.
    QTest::QTouchEventSequence finger = QTest::touchEvent(&window, Finger(), false);
    finger.press(0, from.toPoint(), &window).commit();
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(16);
        finger.move(0, (from + (to - from) * step / steps).toPoint(), &window).commit();
    }
    // The rest is waited before and after a stationary event, so a rest of 150 ms keeps the finger
    // down for about 300 ms in one place.
    if (rest.count() > 0) {
        QTest::qWait(static_cast<int>(rest.count()));
        finger.stationary(0).commit();
        QTest::qWait(static_cast<int>(rest.count()));
    }
    QTest::qWait(16);
    finger.release(0, to.toPoint(), &window).commit();
    QTest::qWait(16);
}

}  // namespace

// Positions are in window coordinates. The button is let go at the end point with no rest before
// it, unlike in Drag.
void JourneyApp::Swipe(QPointF from, QPointF to) {
    const int steps = 12;
    QTest::mousePress(&Window(), Qt::LeftButton, {}, from.toPoint());
    for (int step = 1; step <= steps; ++step)
        QTest::mouseMove(&Window(), (from + (to - from) * step / steps).toPoint(), 16);
    QTest::mouseRelease(&Window(), Qt::LeftButton, {}, to.toPoint(), 16);
}

void JourneyApp::Drag(QPointF from, QPointF to) {
    // The finger rests before it lifts, so nothing glides on.
    DrawFinger(Window(), from, to, 150ms);
}

QQuickItem* JourneyApp::FlickableAt(QPointF point) const {
    // Children are visited before their parents, so keeping the first hit gives the innermost
    // scrolling area under the point, such as a list inside a scrolling page.
    QQuickItem* found = nullptr;
    Search([&](QQuickItem* item) {
        if (!found && IsScrollingArea(item) && DrawnRect(item).contains(point)) found = item;
        return false;
    });
    return found;
}

// Moves the content up by about two fifths of the window: at a height of 800 the finger goes from
// 600 to 280. The list is looked up before the drag and guarded, since the drag runs the event
// loop and the list may be gone afterwards.
void JourneyApp::ScrollDown() {
    const QSizeF size = Window().size();
    const QPointF from(size.width() / 2, size.height() * 0.75);
    const QPointF to(size.width() / 2, size.height() * 0.35);
    QPointer<QQuickItem> list = FlickableAt(from);
    Drag(from, to);
    // A list may still settle (bounds, a page loaded meanwhile): wait until it stops.
    if (list) WaitFor([&] { return !list || !list->property("moving").toBool(); }, 5s);
}

// The same path in reverse: the finger goes down and brings earlier content back.
void JourneyApp::ScrollUp() {
    const QSizeF size = Window().size();
    const QPointF from(size.width() / 2, size.height() * 0.35);
    const QPointF to(size.width() / 2, size.height() * 0.75);
    QPointer<QQuickItem> list = FlickableAt(from);
    Drag(from, to);
    if (list) WaitFor([&] { return !list || !list->property("moving").toBool(); }, 5s);
}

::testing::AssertionResult JourneyApp::ScrollToText(const QString& text, int swipes) {
    // With `swipes` at 2 the text is looked for three times: before any drag, after the first and
    // after the second. The way is down alone, so a text above the starting place is not found.
    for (int swipe = 0; swipe <= swipes; ++swipe) {
        if (WaitForText(text, 500ms)) return ::testing::AssertionSuccess();
        ScrollDown();
    }
    return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" not reached by scrolling";
}

::testing::AssertionResult JourneyApp::ScrollToAndTapText(const QString& text, int swipes) {
    ::testing::AssertionResult tapped = ::testing::AssertionFailure();
    // A list that loads or settles can carry the text away between finding and tapping it, so both
    // are tried up to three times. A text that scrolling does not reach ends this at once;
    // otherwise the last tap's failure is returned.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (auto reached = ScrollToText(text, swipes); !reached) return reached;
        tapped = TapText(text, 2s);
        if (tapped) return tapped;
    }
    return tapped;
}

::testing::AssertionResult JourneyApp::DragSlider(const QString& objectName, double dx) {
    if (!WaitFor([&] { return FindItem(objectName) != nullptr; }))
        return ::testing::AssertionFailure() << "no drawn item named " << objectName.toStdString();
    QQuickItem* thumb = FindItem(objectName);
    WaitUntilSettled(thumb);
    // The drag starts in the middle of the thumb and goes `dx` points sideways, negative to the
    // left. It is a distance on screen, not a slider value.
    const QPointF from = DrawnRect(thumb).center();
    Swipe(from, from + QPointF(dx, 0));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult JourneyApp::OpenFromMenu(const QString& title) {
    // Without a drawn menu button the menu is pulled in from the left edge: in a window 390 wide
    // the drag runs from 4 to 260. VisiblePage names the menu just when it lies over the detail
    // page, so the wait below also covers its opening.
    if (QQuickItem* button = FindItem(QStringLiteral("menuButton"))) {
        if (auto tapped = Tap(button); !tapped) return tapped;
    } else {
        const QSizeF size = Window().size();
        Swipe(QPointF(4, size.height() / 2), QPointF(size.width() * 2 / 3, size.height() / 2));
    }
    if (!WaitFor([&] { return VisiblePage() == QStringLiteral("MenuPage"); }))
        return ::testing::AssertionFailure() << "the menu did not open";
    return TapText(title);
}

::testing::AssertionResult JourneyApp::Back() { return TapItem(QStringLiteral("backButton")); }

::testing::AssertionResult JourneyApp::OpenLink(const QUrl& link) {
    // The environment can name another build folder; otherwise the one set at compile time is
    // used.
    QString build = qEnvironmentVariable("BREVINKART_BUILD_DIR");
    if (build.isEmpty()) build = QStringLiteral(BREVINKART_BINARY_DIR);
    QProcess second;
    second.setProcessChannelMode(QProcess::MergedChannels);
    // The second start inherits this process's environment, the journey's home included, so it
    // works out the same database path and with it the same server name as this app.
    second.start(build + QStringLiteral("/ios/brevinkart"), {link.toString(QUrl::FullyEncoded)});
    // This app answers the hand-over from its event loop: wait with it running.
    const bool ended = WaitFor([&] { return second.state() == QProcess::NotRunning; }, 120s);
    const QString output = QString::fromLocal8Bit(second.readAll());
    if (!ended) {
        second.kill();
        second.waitForFinished();
        return ::testing::AssertionFailure() << "the second start did not end: " << output.toStdString();
    }
    // An exit code of 0 is taken as the link having been handed over. That says nothing about the
    // page it opens, so the journey still has to wait for that.
    if (second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0)
        return ::testing::AssertionFailure() << "the second start did not hand the link over (exit "
                                             << second.exitCode() << "): " << output.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace journeys
