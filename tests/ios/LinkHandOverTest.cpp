#include <gtest/gtest.h>

#include <QUrl>
#include <thread>

#include "ios/LinkHandOver.h"
#include "tests/support/RunSync.h"
#include "tests/support/TempFolder.h"

namespace link_hand_over_test {

using brevinkart::ios::LinkHandOver;

// The first start of a data folder receives the links; a later one finds it running and hands its
// link over; where no socket can be made at all, a start learns that nobody receives them (and the
// app starts anyway) instead of taking itself for a second start.
TEST(LinkHandOver, TheFirstStartReceivesALaterOneHandsOverAndNoSocketIsNoReasonToStop) {
    testsupport::TempFolder folder;
    const QString name = LinkHandOver::ServerNameFor(folder.FilePath(QStringLiteral("data/brevinkart.db3")));
    LinkHandOver first(name);
    ASSERT_EQ(first.Listen(), LinkHandOver::Listening::Receiving);
    QList<QUrl> received;
    QObject::connect(&first, &LinkHandOver::linkReceived, [&](const QUrl& link) { received.append(link); });

    LinkHandOver second(name);
    EXPECT_EQ(second.Listen(), LinkHandOver::Listening::RunningElsewhere);
    const QUrl link(QStringLiteral("brevinkart://lists/3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
    bool handedOver = false;
    auto handOver = [&] { handedOver = LinkHandOver::HandOver(name, link); };
    // The receiving end answers from this thread's event loop, so the sender runs beside it.
    std::thread sender(handOver);
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !received.isEmpty(); }));
    sender.join();
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(received, QList<QUrl>{link});

    LinkHandOver nowhere(folder.FilePath(QStringLiteral("no such folder/socket")));
    EXPECT_EQ(nowhere.Listen(), LinkHandOver::Listening::Unavailable);
}

}  // namespace link_hand_over_test
