/*
 * Shares a link through the application's real clipboard and reads back the clipboard and the
 * toast that was recorded.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <memory>
#include <stdexcept>

#include "ios/ClipboardShareService.h"
#include "tests/support/RecordingToastNotifier.h"
#include "tests/support/RunSync.h"

namespace {

using brevinkart::ios::ClipboardShareService;

TEST(ClipboardShareService, PutsTheLinkOnTheClipboardAndSaysSoInAnInformationToast) {
    auto toasts = std::make_shared<testsupport::RecordingToastNotifier>();
    ClipboardShareService share(toasts);

    testsupport::RunSync(share.ShareLinkAsync(QStringLiteral("https://www.brevinkart.example/lists/abc"),
                                              QStringLiteral("Brevinkart"), QStringLiteral("Share list")));

    // The three arguments part here: the link goes to the clipboard, the second becomes the
    // toast's text and the third its title.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "https://www.brevinkart.example/lists/abc");
    ASSERT_EQ(toasts->Toasts.size(), 1);
    EXPECT_EQ(toasts->Toasts[0].Kind, toolkit::ToastKind::Information);
    EXPECT_EQ(toasts->Toasts[0].Title, "Share list");
    EXPECT_EQ(toasts->Toasts[0].Text, "Brevinkart");
    // A null notifier is refused at construction, not at the first share.
    EXPECT_THROW(ClipboardShareService(nullptr), std::invalid_argument);
}

}  // namespace
