/*
 * Builds view trees from QML fixtures into a page and checks what the page has afterwards: its
 * content, its named fields, its toolbar items and its bindings. Styles and the binding context
 * are set on the page before the build, and later changes to context, size or padding must still
 * reach the finished tree. The last test covers trees that cannot be built, which have to throw
 * and leave the page without content.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <memory>

#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/ResourceDictionary.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/ViewTree.h"

namespace {

using toolkit::ui::BuildViewTree;
using toolkit::ui::Named;

QUrl Fixture(const char* name) {
    return QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/toolkit/ui/fixtures/") +
                               QLatin1String(name));
}

// A class of its own with a meta object, because the error messages are expected to name the
// page's type.
class ProfilePage : public toolkit::ui::ContentPage {
    Q_OBJECT

public:
    QQuickItem* greeting = nullptr;
    QQuickItem* badge = nullptr;
};

// Catches std::logic_error only; another kind of exception escapes and fails the test. The text
// returned for success contains none of the expected words, so a build that wrongly succeeds fails
// too.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ViewTree, FillsNamedFieldsAndBindsToTheBindingContext) {
    ProfilePage page;
    QObject ada;
    ada.setObjectName("Ada");
    page.SetBindingContext(&ada);

    // Each Named entry ties a name in the tree to a pointer, which the build fills in.
    QQuickItem* root =
        BuildViewTree(page, Fixture("ProfileView.qml"), {Named("Greeting", page.greeting), Named("Badge", page.badge)});
    EXPECT_EQ(page.Content(), root);
    ASSERT_NE(page.greeting, nullptr);
    ASSERT_NE(page.badge, nullptr);
    EXPECT_EQ(page.greeting->property("text").toString(), "Hello Ada");

    QObject grace;
    grace.setObjectName("Grace");
    page.SetBindingContext(&grace);
    EXPECT_EQ(page.greeting->property("text").toString(), "Hello Grace") << "bindings follow a new context";
    page.SetBindingContext(nullptr);
    EXPECT_EQ(page.greeting->property("text").toString(), "nobody");

    ASSERT_EQ(page.ToolbarItems().size(), 2);
    EXPECT_EQ(page.ToolbarItems()[0]->Text(), "Save");
    EXPECT_EQ(page.ToolbarItems()[1]->Text(), "Share");
}

TEST(ViewTree, HandsOverOnlyWhatTheTreeDeclares) {
    ProfilePage page;
    page.setObjectName(QStringLiteral("profile"));
    page.SetTitle(QStringLiteral("Basket"));
    QObject model;
    page.SetBindingContext(&model);
    QQuickItem* title = nullptr;
    BuildViewTree(page, Fixture("PageAndView.qml"), {Named("Title", title)});
    EXPECT_EQ(title->property("text").toString(), "Basket in profile");
    // Reading a property that does not exist gives an invalid QVariant, which is how its absence
    // shows.
    EXPECT_FALSE(page.Content()->property("viewModel").isValid()) << "a tree that does not declare it gets none";
}

TEST(ViewTree, TheContentFollowsThePageSizeInsideItsPadding) {
    ProfilePage page;
    BuildViewTree(page, Fixture("ProfileView.qml"));
    page.setSize(QSizeF(300, 400));
    page.SetPadding(QMarginsF(10, 20, 10, 0));
    // Width is 300 - 10 - 10 = 280 and height 400 - 20 - 0 = 380. Size and padding are both set
    // after the build, so the content must follow each change.
    EXPECT_EQ(QRectF(page.Content()->position(), page.Content()->size()), QRectF(10, 20, 280, 380));
}

TEST(ViewTree, AppliesImplicitStylesOfThePage) {
    ProfilePage page;
    // The style is matched by the Qt class name of the element. The badge is such a rectangle; the
    // root is not and keeps its opacity of 1.
    auto* style = new toolkit::ui::Style(QStringLiteral("QQuickRectangle"));
    style->Set("opacity", 0.5).Set("width", 33);
    page.Resources().AddImplicitStyle(style);
    BuildViewTree(page, Fixture("ProfileView.qml"), {Named("Badge", page.badge)});
    EXPECT_DOUBLE_EQ(page.badge->opacity(), 0.5);
    EXPECT_DOUBLE_EQ(page.badge->width(), 33);
    EXPECT_DOUBLE_EQ(page.Content()->opacity(), 1) << "other element types are left alone";
}

TEST(ViewTree, FailsLoudlyNamingPageAndElement) {
    struct Case {
        const char* what;
        std::function<void(ProfilePage&)> build;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases{
        {"missing element",
         [](ProfilePage& page) {
             BuildViewTree(page, Fixture("ProfileView.qml"),
                           {Named("Greeting", page.greeting), Named("Avatar", page.badge)});
         },
         {"ProfilePage", "'Avatar'"}},
        {"element of another type",
         [](ProfilePage& page) {
             // The name exists in the tree, but the pointer's type does not fit the element. The
             // message must give both types.
             toolkit::ui::ContentPage* wrong = nullptr;
             BuildViewTree(page, Fixture("ProfileView.qml"), {Named("Greeting", wrong)});
         },
         {"ProfilePage", "'Greeting'", "QQuickText", "ContentPage"}},
        {"required property nobody sets",
         [](ProfilePage& page) { BuildViewTree(page, Fixture("NeedsCount.qml")); },
         {"ProfilePage", "count"}},
        {"QML that does not load",
         [](ProfilePage& page) { BuildViewTree(page, Fixture("Broken.qml")); },
         {"ProfilePage", "NoSuchElement"}},
    };
    for (const Case& c : cases) {
        // A fresh page for each case, so that the null content below is the result of this build
        // alone.
        ProfilePage page;
        const std::string message = ErrorOf([&] { c.build(page); });
        for (const std::string& mention : c.mentions)
            EXPECT_NE(message.find(mention), std::string::npos) << c.what << ": " << message;
        EXPECT_EQ(page.Content(), nullptr) << c.what << ": a failed tree is not left behind";
    }
}

}  // namespace

#include "ViewTreeTest.moc"
