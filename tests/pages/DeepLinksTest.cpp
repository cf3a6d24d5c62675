#include <gtest/gtest.h>

#include <QStringList>
#include <QUrl>

#include "ios/DeepLinks.h"
#include "tests/support/ViewModelServices.h"

namespace {

using brevinkart::ios::DeepLinks;

constexpr auto kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(DeepLinks, WhatALinkOpensAndWhatAnalyticsHears) {
    struct Case {
        const char* name;
        QString link;
        bool handled;           // a dialog was asked for
        QString identifier;     // the one handed to the dialog
        QString reported;       // the address analytics gets
    };
    const QString id = QString::fromLatin1(kId);
    const Case cases[] = {
        {"shared list", "brevinkart://lists/" + id, true, id, "brevinkart://lists/" + id},
        // The host part of an address is case-insensitive: it reaches analytics in lower case.
        {"marker in another case", "brevinkart://LISTS/" + id, true, id, "brevinkart://lists/" + id},
        {"marker in the path", "brevinkart:///Lists/" + id, true, id, "brevinkart:///Lists/" + id},
        {"identifier percent-encoded", "brevinkart://lists/" + QString(id).replace("-", "%2D"), true, id,
         "brevinkart://lists/" + id},
        {"query and fragment dropped", "brevinkart://lists/" + id + "?token=secret#top", true, id,
         "brevinkart://lists/" + id},
        {"trailing slash", "brevinkart://lists/" + id + "/", false, "", "brevinkart://lists/" + id + "/"},
        {"crafted identifier", "brevinkart://lists/..%2F..%2Fadmin", false, "", "brevinkart://lists/..%2F..%2Fadmin"},
        {"identifier with a path behind", "brevinkart://lists/" + id + "/x", false, "",
         "brevinkart://lists/" + id + "/x"},
        {"no marker", "brevinkart://stores/101", false, "", "brevinkart://stores/101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ViewModelServices services;
        QStringList opened;
        const bool handled = DeepLinks::Open(QUrl(c.link), [&](const QString& identifier) {
            opened.append(identifier);
            return true;
        });
        EXPECT_EQ(handled, c.handled);
        EXPECT_EQ(opened, c.handled ? QStringList{c.identifier} : QStringList{});
        ASSERT_EQ(services.Analytics->Pages.size(), 1);
        EXPECT_EQ(services.Analytics->Pages.first().Name, DeepLinks::LinkEventName);
        EXPECT_EQ(services.Analytics->Pages.first().Properties.value_or(QMap<QString, QString>()).value(DeepLinks::LinkAddressKey), c.reported);
    }
}

TEST(DeepLinks, ALinkWithNowhereToOpenIsNotHandled) {
    testsupport::ViewModelServices services;
    const QUrl link(QStringLiteral("brevinkart://lists/") + QString::fromLatin1(kId));
    // No root page is the main page (the update page replaced it, say): the opener declines.
    EXPECT_FALSE(DeepLinks::Open(link, [](const QString&) { return false; }));
    // An opener that fails is reported, not thrown out of the handler.
    EXPECT_FALSE(DeepLinks::Open(link, [](const QString&) -> bool { throw std::runtime_error("no navigation"); }));
    EXPECT_EQ(services.Analytics->Errors.size(), 1);
}

}  // namespace
