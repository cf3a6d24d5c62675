/*
 * Drives the template selector and the picture models directly from C++, with no QML view loaded.
 * The selector tests compare the component returned with the ones they registered. The dots and
 * pager tables run against one object, so each row starts from the state the row before it left,
 * whereas the swiper tables make a new controller per row. Swiper tests about positions use plain
 * resource names; those about downloads use CountingNetwork and wait with RunSync before reading
 * results. The Q_OBJECT classes declared here need the .moc include at the end.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>
#include <QSignalSpy>
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "app/controls/ImagePagerModel.h"
#include "app/controls/ImageStripModel.h"
#include "app/controls/PageDots.h"
#include "app/controls/SwiperController.h"
#include "app/controls/TypeTemplateSelector.h"
#include "app/shell/IconFiles.h"
#include "tests/support/RunSync.h"
#include "toolkit/data/Command.h"

namespace {

using namespace brevinkart;
using namespace brevinkart::controls;
using testsupport::RunSync;

// --- item types for the template selector: a chain of classes and two interfaces

class ShelfItem : public QObject {
    Q_OBJECT
};
// Each link of the chain needs its own Q_OBJECT. Without it a class shares its parent's
// meta-object and cannot be told from the parent through it.
class BoxedItem : public ShelfItem {
    Q_OBJECT
};
class FragileBoxedItem : public BoxedItem {
    Q_OBJECT
};
struct IPriced {
    virtual ~IPriced() = default;
};
struct IRated {
    virtual ~IRated() = default;
};
// Derives from neither interface in C++. Its link to IPriced and IRated exists only through the
// registration in the fixture's constructor.
class RatedItem : public ShelfItem {
    Q_OBJECT
};

// The tests use it for both forms of a type: Type<BoxedItem*>() is the meta type of the pointer,
// Type<BoxedItem>() that of the class.
template <class T>
QMetaType Type() {
    return QMetaType::fromType<T>();
}

class TypeTemplateSelectorTest : public ::testing::Test {
protected:
    TypeTemplateSelectorTest() {
        // The order of the interface list matters: IPriced comes first and is the one that may
        // answer. The call is static and is repeated with the same lists for each test.
        TypeTemplateSelector::RegisterType(Type<RatedItem*>(), {}, {Type<IPriced*>(), Type<IRated*>()});
    }

    // A template entry for items of type T; `isDefault` makes it the default.
    template <class T>
    QQmlComponent* Add(bool isDefault = false) {
        // The component stays without content, because only its address is compared. Like the
        // entry below, it is a child of the engine.
        auto* component = new QQmlComponent(&engine, &engine);
        auto* entry = new TemplateWrapper<T>(&engine);
        entry->SetWrappedTemplate(component);
        entry->SetIsDefault(isDefault);
        // Goes into the collection `entries` points to at that moment, so a test that replaces the
        // pointer sends later entries to the new collection.
        entries->Add(entry);
        return component;
    }

    // Declared first and therefore destroyed last, so the components and entries parented to it
    // outlive the collection and the selector.
    QQmlEngine engine;
    std::shared_ptr<TemplateCollection> entries = std::make_shared<TemplateCollection>();
    TypeTemplateSelector selector;
};

TEST_F(TypeTemplateSelectorTest, ABaseEntryAnswersForDerivedTypesAndIsCachedForEach) {
    QQmlComponent* shelf = Add<ShelfItem*>();
    selector.SetTemplateEntries(entries);
    QList<QMetaType> examined;
    // Records the types in the order the selector examines them, which lets the test tell a walk
    // up the base classes from an answer out of the cache.
    selector.TypeCallback = [&](QMetaType type) { examined.append(type); };

    EXPECT_EQ(selector.FindTemplate(Type<FragileBoxedItem*>()), shelf);
    // The pointer and the class are one type to the selector.
    EXPECT_EQ(examined, (QList<QMetaType>{Type<FragileBoxedItem>(), Type<BoxedItem>(), Type<ShelfItem>()}));
    // One search fills the cache for the whole path: asking for FragileBoxedItem also settles
    // BoxedItem and ShelfItem, as pointer or as class.
    for (QMetaType type : {Type<FragileBoxedItem*>(), Type<BoxedItem>(), Type<ShelfItem*>()})
        EXPECT_TRUE(selector.IsCached(type)) << type.name();

    examined.clear();
    EXPECT_EQ(selector.FindTemplate(Type<BoxedItem>()), shelf);
    // A fresh search would have gone on to ShelfItem, so a single examined type shows that the
    // walk stopped at once.
    EXPECT_EQ(examined, QList<QMetaType>{Type<BoxedItem>()}) << "answered from the cache";
}

TEST_F(TypeTemplateSelectorTest, OnlyTheFirstInterfaceCounts) {
    // RatedItem implements IPriced, then IRated; its base is ShelfItem. IRated always has an
    // entry, and it never answers.
    struct Case {
        const char* name;
        bool firstInterfaceEntry;
        bool baseEntry;
        bool defaultEntry;
        const char* expected;  // "first", "base", "default" or nullptr
    } cases[] = {
        {"the first interface", true, true, true, "first"},
        {"then the base", false, true, true, "base"},
        {"then the default", false, false, true, "default"},
        {"else nothing", false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The collection is new for each row but the selector is shared. Handing over the new
        // collection must therefore also drop the answer cached for RatedItem in the row before.
        entries = std::make_shared<TemplateCollection>();
        QMap<QString, QQmlComponent*> made;
        Add<IRated*>();
        if (c.firstInterfaceEntry) made["first"] = Add<IPriced*>();
        if (c.baseEntry) made["base"] = Add<ShelfItem*>();
        // int is unrelated to RatedItem, so this entry can answer only through its default flag.
        if (c.defaultEntry) made["default"] = Add<int>(true);
        selector.SetTemplateEntries(entries);
        // The last row finds nothing and expects null; with throwing on, it would end in an
        // exception.
        selector.SetThrowWhenUnmatched(false);
        EXPECT_EQ(selector.FindTemplate(Type<RatedItem*>()), c.expected ? made.value(c.expected) : nullptr);
    }
}

TEST_F(TypeTemplateSelectorTest, ChangingTheEntriesClearsTheCache) {
    QQmlComponent* shelf = Add<ShelfItem*>();
    selector.SetTemplateEntries(entries);
    ASSERT_EQ(selector.FindTemplate(Type<BoxedItem*>()), shelf);

    // The selector already holds this collection and has cached `shelf` for BoxedItem. The
    // addition must reach it and clear that answer, after which the closer entry wins over the
    // base.
    QQmlComponent* boxed = Add<BoxedItem*>();
    EXPECT_FALSE(selector.IsCached(Type<BoxedItem*>()));
    EXPECT_EQ(selector.FindTemplate(Type<BoxedItem*>()), boxed);

    // A replaced collection is no longer followed, and a null one counts as empty.
    auto earlier = entries;
    selector.SetTemplateEntries(nullptr);
    selector.SetThrowWhenUnmatched(false);
    EXPECT_EQ(selector.FindTemplate(Type<BoxedItem*>()), nullptr);
    entries = std::make_shared<TemplateCollection>();
    // QObject is the root of BoxedItem's bases and the entry is also the default, so either route
    // leads to this component.
    QQmlComponent* fallback = Add<QObject*>(true);
    selector.SetTemplateEntries(entries);
    EXPECT_EQ(selector.FindTemplate(Type<BoxedItem*>()), fallback);
    // The lookup just above cached its answer. If the selector still listened to the old
    // collection, this change would clear it.
    earlier->Clear();
    EXPECT_TRUE(selector.IsCached(Type<BoxedItem*>())) << "a change of the replaced collection is not heard";
}

TEST_F(TypeTemplateSelectorTest, AnUnmatchedTypeFailsListingWhatWasExaminedOrAnswersNone) {
    // An entry that has nothing to do with BoxedItem: the collection is not empty, yet neither a
    // base nor a default matches.
    Add<IRated*>();
    selector.SetTemplateEntries(entries);
    try {
        selector.FindTemplate(Type<BoxedItem*>());
        FAIL() << "no error";
    } catch (const NoTemplateMatchError& error) {
        EXPECT_EQ(error.Type(), Type<BoxedItem*>());
        // The walk is reported as classes from the requested type up to QObject, while Type()
        // keeps the pointer form that was asked for.
        EXPECT_EQ(error.ExaminedTypes(), (QList<QMetaType>{Type<BoxedItem>(), Type<ShelfItem>(), Type<QObject>()}));
        EXPECT_NE(std::string(error.what()).find("ShelfItem"), std::string::npos) << error.what();
    }
    selector.SetThrowWhenUnmatched(false);
    EXPECT_EQ(selector.FindTemplate(Type<BoxedItem*>()), nullptr);
    // An invalid meta type also answers null while throwing is off.
    EXPECT_EQ(selector.FindTemplate(QMetaType()), nullptr);
}

// --- dots and the pager

TEST(PageDotsTest, OneDotPerPictureFromTwoPicturesOnFollowingTheCountBothWays) {
    struct Step {
        int count;
        int current;
        QList<bool> marks;
    } steps[] = {
        {0, 0, {}},
        {1, 0, {}},
        {3, 0, {true, false, false}},
        {3, 2, {false, false, true}},
        {5, 2, {false, false, true, false, false}},
        {2, 2, {false, false}},  // the current picture went away: no dot marked
        {1, 0, {}},              // surplus dots go
        {-4, 0, {}},
    };
    // One object goes through all the rows, so both growth and shrinkage are covered. Fewer than
    // two pictures give no dots at all, and a negative count acts like zero.
    PageDots dots;
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.count << " pictures, current " << step.current);
        // The count is set before the index, so the dots meet an index that no longer fits: going
        // from 5, 2 to a count of 2 leaves index 2 outside 0 to 1. That must simply mark nothing.
        dots.SetCount(step.count);
        dots.SetCurrentIndex(step.current);
        EXPECT_EQ(dots.Marks(), step.marks);
        EXPECT_EQ(dots.MarksForQml().size(), step.marks.size());
    }
}

TEST(ImagePagerModelTest, StepsThroughThePicturesAndKeepsArrowsAndDotsInStep) {
    ImagePagerModel pager;
    // Handed over empty and changed only afterwards, so the pager has to follow changes made to
    // the shared list.
    auto images = std::make_shared<ImagePagerModel::Images>();
    pager.SetImages(images);

    // The expected state after the action. "next" on the last picture does not wrap, and the
    // indexes 7 and -1 are ignored. Removing a picture sends the pager back to the first one even
    // if another was in view: with b shown at index 1, "remove c" gives index 0 and a.
    struct Step {
        const char* action;
        int index;
        QString main;
        bool previous;
        bool next;
        QList<bool> dots;
    } steps[] = {
        {"empty", 0, {}, false, false, {}},
        {"add a", 0, "a", false, false, {}},
        {"add b", 0, "a", false, true, {true, false}},
        {"add c", 0, "a", false, true, {true, false, false}},
        {"next", 1, "b", true, true, {false, true, false}},
        {"next", 2, "c", true, false, {false, false, true}},
        {"next", 2, "c", true, false, {false, false, true}},
        {"index 7", 2, "c", true, false, {false, false, true}},
        {"index -1", 2, "c", true, false, {false, false, true}},
        {"index 1", 1, "b", true, true, {false, true, false}},
        {"remove c", 0, "a", false, true, {true, false}},
        {"previous", 0, "a", false, true, {true, false}},
        {"remove b", 0, "a", false, false, {}},
        {"clear", 0, {}, false, false, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.action);
        const QString action = QString::fromLatin1(step.action);
        // The operand follows the verb in the action text, and mid() skips the verb with its
        // space: 4 characters for "add ", 6 for "index ", 7 for "remove ". Thus "index -1" passes
        // -1.
        if (action.startsWith("add ")) images->Add(action.mid(4));
        if (action == "next") pager.showNext();
        if (action == "previous") pager.showPrevious();
        if (action.startsWith("index ")) pager.SetCurrentIndex(action.mid(6).toInt());
        if (action.startsWith("remove ")) images->Remove(action.mid(7));
        if (action == "clear") images->Clear();
        EXPECT_EQ(pager.CurrentIndex(), step.index);
        EXPECT_EQ(pager.MainImage(), step.main);
        EXPECT_EQ(pager.PreviousVisible(), step.previous);
        EXPECT_EQ(pager.NextVisible(), step.next);
        EXPECT_EQ(pager.Dots()->Marks(), step.dots);
    }
}

TEST(ImagePagerModelTest, AReplacedListNoLongerMovesThePager) {
    ImagePagerModel pager;
    auto first = std::make_shared<ImagePagerModel::Images>(std::vector<QString>{"a", "b"});
    pager.SetImages(first);
    // Moves off the first picture so that the return to index 0 after the replacement can be seen.
    pager.showNext();
    ASSERT_EQ(pager.MainImage(), "b");

    pager.SetImageList({"x", "y", "z"});
    EXPECT_EQ(pager.MainImage(), "x");
    EXPECT_EQ(pager.CurrentIndex(), 0);
    // Away from index 0 again before the old list changes. A pager still following that list would
    // lose "y" or jump back to the start.
    pager.showNext();
    first->Add("c");
    first->Clear();
    EXPECT_EQ(pager.MainImage(), "y") << "the list left behind changed the pager";
    EXPECT_EQ(pager.Dots()->Marks(), (QList<bool>{false, true, false}));
    EXPECT_EQ(pager.ImageList(), (QStringList{"x", "y", "z"}));

    QSignalSpy taps(&pager, &ImagePagerModel::imageTapped);
    pager.raiseImageTapped();
    EXPECT_EQ(taps.size(), 1);
}

// --- strip and gallery

TEST(ImageStripAndGalleryTest, TheStripShowsEachTextOnceAndTheGalleryTheLastListShown) {
    ImageStripModel strip;
    QSignalSpy changes(&strip, &ImageStripModel::ImagesChanged);
    // The repeated "a" is dropped within one call, just as known texts are dropped across calls.
    // The order is that of first appearance.
    strip.addImages({"a", "b", "a"});
    strip.addImages({"b", "c"});
    strip.addImages({"a", "c"});
    EXPECT_EQ(strip.Images(), (QStringList{"a", "b", "c"}));
    // The first two calls each bring something new and notify once; the third brings nothing and
    // stays silent.
    EXPECT_EQ(changes.size(), 2) << "adding only known pictures changes nothing";

    ImageGalleryModel gallery;
    gallery.showImages({"1", "2", "3", "4", "5", "6"});
    // Only the first four of the six become thumbnails, and the large image is the last of those
    // four, not of the whole list. Images() still holds all six.
    EXPECT_EQ(gallery.Thumbnails(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(gallery.LargeImage(), "4") << "the last of the four lies on top";
    EXPECT_EQ(gallery.Images().size(), 6);
    gallery.showImages({"7", "8"});
    EXPECT_EQ(gallery.Thumbnails(), (QStringList{"7", "8"}));
    EXPECT_EQ(gallery.LargeImage(), "8");
    // An empty list clears both the thumbnails and the large image left from the list before.
    gallery.showImages({});
    EXPECT_TRUE(gallery.Thumbnails().isEmpty());
    EXPECT_TRUE(gallery.LargeImage().isEmpty());
}

// --- the swiper

// Resource names: every picture is there at once.
QStringList Names(int count) {
    // The same count gives the same names, so tests can call this again to name a picture:
    // Names(10)[9] is picture-9.svg.
    QStringList names;
    for (int i = 0; i < count; ++i) names.append(QStringLiteral("picture-%1.svg").arg(i));
    return names;
}

TEST(SwiperControllerTest, StartsUnselectedAndRefusesANegativeThreshold) {
    SwiperController swiper;
    EXPECT_EQ(swiper.SelectedIndex(), -1);
    EXPECT_EQ(swiper.NearEndThreshold(), 3);
    EXPECT_TRUE(swiper.CurrentImage().isNull());
    // The refusal must leave the old threshold in place, which the next line checks. Zero is a
    // valid threshold.
    EXPECT_THROW(swiper.SetNearEndThreshold(-1), std::invalid_argument);
    EXPECT_EQ(swiper.NearEndThreshold(), 3);
    swiper.SetNearEndThreshold(0);
    EXPECT_EQ(swiper.NearEndThreshold(), 0);
}

TEST(SwiperControllerTest, ASwipeNearTheEndRunsTheCommandWhenItCan) {
    struct Case {
        int position;
        bool canExecute;
        // With the default threshold of 3 and ten pictures, the last three are 7, 8 and 9.
        // Arriving at 7 therefore runs the command and arriving at 6 does not.
        int runs;
    } cases[] = {{7, true, 1}, {6, true, 0}, {9, true, 1}, {7, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << (c.canExecute ? "" : ", cannot execute"));
        int runs = 0;
        // Declared before the swiper that receives its address, so it is destroyed after it.
        toolkit::Command nearEnd([&] { ++runs; }, [&] { return c.canExecute; });
        SwiperController swiper;
        swiper.SetNearEndCommand(&nearEnd);
        swiper.SetImageSources(Names(10));
        // Starts one picture short, so the swipe below lands on the position under test. Setting
        // the index from outside does not run the command, which leaves the swipe as the one
        // cause.
        swiper.SetSelectedIndex(c.position - 1);
        swiper.completeSlide(1);
        EXPECT_EQ(swiper.SelectedIndex(), c.position);
        EXPECT_EQ(runs, c.runs);
    }
}

TEST(SwiperControllerTest, NeitherTheFirstLoadNorASelectionFromOutsideRunsTheNearEndCommand) {
    int runs = 0;
    toolkit::Command nearEnd([&] { ++runs; });
    SwiperController swiper;
    swiper.SetNearEndCommand(&nearEnd);
    swiper.SetImageSources(Names(2));  // its first picture is already one of the last three
    swiper.SetImageSources(Names(10));
    swiper.SetSelectedIndex(8);
    swiper.SetCurrentImage(Names(10)[9]);
    // Makes sure the last picture really is selected; otherwise zero runs would prove nothing.
    ASSERT_EQ(swiper.SelectedIndex(), 9);
    EXPECT_EQ(runs, 0);
    // Steps from 9 back to 8, which is still among 7 to 9.
    swiper.completeSlide(-1);
    EXPECT_EQ(runs, 1) << "a swipe back still shows one of the last pictures";
}

TEST(SwiperControllerTest, ADragPagesOnlyBeyondThirtyPointsAndOnlyToANeighbour) {
    struct Case {
        int count;
        int position;
        double dx;
        // A drag to the right, with positive dx, asks for the previous picture and gives -1; one
        // to the left gives 1. Exactly 30 points is not enough. At an end with no neighbour on
        // that side, or with a single picture, the answer is 0.
        int direction;
    } cases[] = {
        {5, 2, 30, 0}, {5, 2, 31, -1}, {5, 2, -30, 0}, {5, 2, -31, 1},
        {5, 0, 31, 0}, {5, 4, -31, 0}, {1, 0, 31, 0},  {1, 0, -31, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " pictures at " << c.position << ", drag " << c.dx);
        SwiperController swiper;
        swiper.SetImageSources(Names(c.count));
        swiper.SetCurrentImage(Names(c.count)[c.position]);
        ASSERT_EQ(swiper.SelectedIndex(), c.position);
        // endDrag gives the direction, and completeSlide is then called with it. From position 2 a
        // drag of 31 gives -1, so picture 1 must be in view afterwards; a direction of 0 must
        // leave the position as it was.
        const int direction = swiper.endDrag(c.dx);
        EXPECT_EQ(direction, c.direction);
        swiper.completeSlide(direction);
        const int now = c.position + direction;
        EXPECT_EQ(swiper.SelectedIndex(), now);
        EXPECT_EQ(swiper.CurrentImage(), Names(c.count)[now]);
        EXPECT_EQ(swiper.CenterSource(), IconFiles::Url(Names(c.count)[now]));
        // A side view is empty exactly when there is no picture on that side, so a single picture
        // has both sides empty.
        EXPECT_EQ(swiper.PreviousSource().isEmpty(), now == 0);
        EXPECT_EQ(swiper.NextSource().isEmpty(), now == c.count - 1);
    }
}

TEST(SwiperControllerTest, ListsThatGrowShrinkOrGoAndIndexesFromOutside) {
    struct Case {
        const char* name;
        QStringList after;  // the new list; empty: no new list
        // -2 marks "none" because -1 is already a real value, the index of a swiper with nothing
        // selected.
        int outsideIndex;   // written from outside after; -2: none
        int index;
        QString current;  // empty: no picture in view
    } cases[] = {
        {"the list grows: the picture stays", Names(8), -2, 3, "picture-3.svg"},
        {"the list shrinks past the picture: the first", Names(2), -2, 0, "picture-0.svg"},
        {"a list of one", {"only.svg"}, -2, 0, "only.svg"},
        {"an index without a picture is ignored", {}, 42, 3, "picture-3.svg"},
        {"an index of 0 from outside is not acted on", {}, 0, 0, "picture-3.svg"},
        {"another index is shown", {}, 1, 1, "picture-1.svg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SwiperController swiper;
        swiper.SetImageSources(Names(5));
        swiper.SetSelectedIndex(3);
        ASSERT_EQ(swiper.CurrentAddress(), "picture-3.svg");
        if (!c.after.isEmpty()) swiper.SetImageSources(c.after);
        if (c.outsideIndex != -2) swiper.SetSelectedIndex(c.outsideIndex);
        // The index and the picture are checked apart because they can differ: after a 0 written
        // from outside, the index reads 0 while picture-3.svg stays in view. An index of 42
        // changes neither.
        EXPECT_EQ(swiper.SelectedIndex(), c.index);
        EXPECT_EQ(swiper.CurrentAddress().value_or(QString()), c.current);
        EXPECT_EQ(swiper.CenterSource(), IconFiles::Url(c.current));
    }

    // In the table an empty list means "no new list", so emptying the swiper has to be tested
    // separately.
    SwiperController swiper;
    swiper.SetImageSources(Names(3));
    swiper.SetImageSources({});
    EXPECT_FALSE(swiper.CurrentAddress());
    EXPECT_TRUE(swiper.CenterSource().isEmpty());
    EXPECT_TRUE(swiper.NextSource().isEmpty());
}

// A network that answers every GET at once with a small picture, or fails the addresses in
// FailingUrls; it counts the requests per address.
class CountingNetwork : public QNetworkAccessManager {
public:
    QMap<QString, int> Requests;
    QSet<QString> FailingUrls;

protected:
    // QNetworkAccessManager sends its requests through this virtual function, so overriding it is
    // enough to count them and to keep them off the real network.
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice*) override {
        const QString url = request.url().toString();
        ++Requests[url];
        // An empty body is the sign for failure: Reply turns it into a refused connection. The
        // manager is the parent and deletes any reply still left when it goes.
        return new Reply(operation, request, FailingUrls.contains(url) ? QByteArray() : Picture(), this);
    }

private:
    // Encodes a real PNG, so the bytes can be decoded like those of a real download.
    static QByteArray Picture() {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        // The buffer must be open for writing before save() can put the encoded bytes into
        // `bytes`.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    class Reply : public QNetworkReply {
    public:
        Reply(Operation operation, const QNetworkRequest& request, QByteArray body, QObject* parent)
            : QNetworkReply(parent), body_(std::move(body)) {
            setRequest(request);
            setUrl(request.url());
            setOperation(operation);
            // A QIODevice has to be open before anything can be read from it.
            open(QIODevice::ReadOnly);
            // Queued, so the signals come only after the constructor has returned and the caller
            // has had a chance to connect. Emitted directly, they would be lost. Delivery needs a
            // running event loop.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (body_.isEmpty()) {
                        // The error is set before errorOccurred and finished go out, so a slot on
                        // either signal can read it from the reply.
                        setError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused (test)"));
                        Q_EMIT errorOccurred(QNetworkReply::ConnectionRefusedError);
                    } else {
                        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
                        Q_EMIT readyRead();
                    }
                    // Set before the signal, so isFinished() is already true in the slots. Success
                    // and failure both end here.
                    setFinished(true);
                    Q_EMIT finished();
                },
                Qt::QueuedConnection);
        }
        // Required by the base class. It does nothing, so the queued delivery still runs after an
        // abort.
        void abort() override {}
        bool isSequential() const override { return true; }
        // A sequential device has no size to go by, so the unread rest of the body is added to
        // what QIODevice has buffered itself.
        qint64 bytesAvailable() const override { return body_.size() - offset_ + QIODevice::bytesAvailable(); }

    protected:
        qint64 readData(char* data, qint64 maxSize) override {
            // Never hands out more than is left. With 100 bytes, 60 already read and room for 64,
            // it copies 40; after that it returns 0.
            const qint64 count = std::min<qint64>(maxSize, body_.size() - offset_);
            std::copy_n(body_.constData() + offset_, count, data);
            offset_ += count;
            return count;
        }

    private:
        QByteArray body_;
        // The number of bytes already handed out, between 0 and the size of the body.
        qint64 offset_ = 0;
    };
};

QStringList Addresses(int count) {
    QStringList addresses;
    for (int i = 0; i < count; ++i) addresses.append(QStringLiteral("https://images.test/p%1.png").arg(i));
    return addresses;
}

TEST(SwiperControllerTest, DownloadsEachPictureOnceAndAFailedFetchAheadOnlySkipsCaching) {
    // Declared before the swiper that uses it, so it is destroyed after it.
    CountingNetwork network;
    const QStringList addresses = Addresses(8);
    network.FailingUrls.insert(addresses[3]);
    SwiperController swiper;
    swiper.SetNetwork(&network);
    swiper.SetImageSources(addresses);
    RunSync(swiper.LoadImagesAsync());

    // In view 0 and its neighbour 1; fetched ahead 2 to 5, of which 3 failed.
    EXPECT_EQ(swiper.CurrentAddress(), addresses[0]);
    EXPECT_EQ(swiper.SelectedIndex(), 0);
    // The picture in view comes as a data URL that carries its own bytes. The message is cut to 40
    // characters because such a URL is long.
    EXPECT_TRUE(swiper.CenterSource().scheme() == QStringLiteral("data"))
        << swiper.CenterSource().toString().left(40).toStdString();
    EXPECT_FALSE(swiper.NextSource().isEmpty());
    EXPECT_FALSE(swiper.CenterLoading());
    // Cached are 0, 1, 2, 4 and 5. Picture 3 failed, and 6 and 7 lie beyond the reach of the fetch
    // ahead.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(swiper.IsCached(addresses[i]), i <= 5 && i != 3) << i;
    EXPECT_EQ(network.Requests.value(addresses[6]), 0);
    EXPECT_EQ(network.Requests.value(addresses[3]), 1);

    // Moving on uses the kept bytes; the failed one is asked for again when it is needed.
    const int before = network.Requests.value(addresses[1]);
    // The window moves along by one: 1 is in view, 2 is its next neighbour, and 3 to 6 are fetched
    // ahead. That asks for 3 a second time and for 6 a first time, while the cached pictures cause
    // no request.
    swiper.completeSlide(1);
    RunSync(swiper.LoadImagesAsync());
    EXPECT_EQ(swiper.SelectedIndex(), 1);
    EXPECT_EQ(network.Requests.value(addresses[1]), before);
    EXPECT_EQ(network.Requests.value(addresses[2]), 1);
    EXPECT_EQ(network.Requests.value(addresses[3]), 2);
    EXPECT_EQ(network.Requests.value(addresses[6]), 1);
    for (const QString& address : addresses)
        EXPECT_LE(network.Requests.value(address), address == addresses[3] ? 3 : 1);
}

TEST(SwiperControllerTest, APictureInViewThatFailsClearsTheViewsAndForgetsThePosition) {
    CountingNetwork network;
    const QStringList addresses = Addresses(3);
    network.FailingUrls.insert(addresses[1]);
    SwiperController swiper;
    swiper.SetNetwork(&network);
    swiper.SetImageSources(addresses);
    // Puts the failing picture in view with a working neighbour on each side. The side views must
    // become empty too, although their pictures can be fetched.
    swiper.SetCurrentImage(addresses[1]);
    RunSync(swiper.LoadImagesAsync());
    EXPECT_FALSE(swiper.CurrentAddress());
    EXPECT_TRUE(swiper.CenterSource().isEmpty());
    EXPECT_TRUE(swiper.PreviousSource().isEmpty());
    EXPECT_TRUE(swiper.NextSource().isEmpty());
}

}  // namespace

#include "ImageViewsTest.moc"
