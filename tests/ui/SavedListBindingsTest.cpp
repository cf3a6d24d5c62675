/*
 * Instantiates one QML fixture on top of four real view models and collects what the QML engine
 * complains about. The scripted services exist before the view models, and the view models before
 * the engine. Warnings raised while the tree runs and errors from creating it end in the same
 * string list, so one emptiness check covers both.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <memory>

#include "app/viewmodels/FeatureViewModel04.h"
#include "app/viewmodels/ProductListItemViewModel.h"
#include "app/viewmodels/ProductListViewModel.h"
#include "app/viewmodels/SavedListsViewModel.h"
#include "tests/support/SavedListServices.h"
#include "tests/support/TempFolder.h"
#include "toolkit/ui/RegisterQmlTypes.h"

namespace {

using namespace brevinkart;

// Loads a view tree that binds every member the saved-list pages use against the real view
// models; any warning of the engine (a missing member, a wrong type) fails the test.
TEST(SavedListBindings, EveryMemberThePagesBindExists) {
    testsupport::ViewModelServices services;
    testsupport::TempFolder folder;
    testsupport::SavedListServices lists{services, folder.FilePath(QStringLiteral("app.db"))};
    services.RegisterType<ProductListItemViewModel>();

    ProductListViewModel list;
    ProductListItemViewModel row;
    SavedListsViewModel savedLists;
    FeatureViewModel04 nameEntry;

    QQmlEngine engine;
    toolkit::ui::PrepareQmlEngine(engine);
    engine.setOutputWarningsToStandardError(false);
    QStringList warnings;
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [&warnings](const QList<QQmlError>& errors) {
        for (const auto& error : errors) warnings << error.toString();
    });
    QQmlComponent component(
        &engine,
        QUrl::fromLocalFile(QStringLiteral(BREVINKART_SOURCE_DIR "/tests/ui/fixtures/lists/SavedListBindings.qml")));
    // The tree is declared after the view models and the engine, so it is destroyed before them
    // and its bindings do not outlive what they point at.
    std::unique_ptr<QObject> tree(component.createWithInitialProperties({
        {QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&list)},
        {QStringLiteral("row"), QVariant::fromValue<QObject*>(&row)},
        {QStringLiteral("savedLists"), QVariant::fromValue<QObject*>(&savedLists)},
        {QStringLiteral("nameEntry"), QVariant::fromValue<QObject*>(&nameEntry)},
    }));
    for (const auto& error : component.errors()) warnings << error.toString();

    // Stops here when creation failed, because the checks below dereference the tree; the message
    // carries the collected errors.
    ASSERT_NE(tree, nullptr) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tree->property("rowQuantityChoices").toList().size(), 100);
    // The test makes no stock call itself, so the single recorded one must come from building the
    // tree.
    EXPECT_EQ(lists.Scripted->StatusCalls.size(), 1) << "the cell asked for the stock";
}

}  // namespace
