/*
 * Covers the command's contract with C++ callers and with QML: which forms of body and check it
 * takes, and how long a running body may rely on its parameter and captures. Plain bodies finish
 * inside Execute and can be checked at once. Task bodies suspend, so those tests wait on flags or
 * counters set at the body's end.
 */
#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTimer>
#include <memory>

#include "tests/support/RunSync.h"
#include "toolkit/data/Command.h"

namespace {

using toolkit::Command;

TEST(CommandTest, BodyAndCheckWithOrWithoutTheParameter) {
    QVariantList received;
    int plainRuns = 0;
    bool allowed = false;
    Command withParameter([&](const QVariant& p) { received.push_back(p); },
                          [](const QVariant& p) { return p.toInt() > 0; });
    Command plain([&] { ++plainRuns; }, [&] { return allowed; });
    // Without a check the command counts as executable.
    Command unchecked([] {});

    withParameter.Execute(QVariant(7));
    // `allowed` is still false here, yet the body runs: asking CanExecute first is up to the
    // caller.
    plain.Execute();
    EXPECT_EQ(received, QVariantList{QVariant(7)});
    EXPECT_EQ(plainRuns, 1) << "Execute does not consult the check";

    EXPECT_TRUE(withParameter.CanExecute(QVariant(1)));
    EXPECT_FALSE(withParameter.CanExecute(QVariant(0)));
    EXPECT_FALSE(plain.CanExecute());
    // The check is called anew on each CanExecute, so the changed flag shows without a new
    // command.
    allowed = true;
    EXPECT_TRUE(plain.CanExecute());
    EXPECT_TRUE(unchecked.CanExecute());

    QSignalSpy changed(&plain, &Command::CanExecuteChanged);
    // The command cannot see that a captured flag changed; whoever changes it calls this to make
    // listeners ask again.
    plain.ChangeCanExecute();
    EXPECT_EQ(changed.count(), 1);
}

TEST(CommandTest, TaskBodyRunsThroughFireAndForget) {
    std::vector<std::exception_ptr> errors;
    // The handler writes to a local vector, so it is removed at the end of the test, before the
    // vector goes.
    toolkit::SetUnhandledErrorHandler([&](std::exception_ptr e) { errors.push_back(e); });
    int finished = 0;
    Command command([&](const QVariant& p) -> QCoro::Task<void> {
        // Copied before the wait, to be compared with the parameter afterwards.
        const QString text = p.toString();
        QTimer timer;
        timer.start(1);
        co_await timer;
        // The parameter was a temporary of Execute: it must still be alive here.
        if (text != p.toString()) throw std::logic_error("the parameter changed while the body waited");
        if (text == QStringLiteral("fail")) throw std::runtime_error("command failed");
        ++finished;
    });
    command.Execute(QVariant("ok"));
    // Starts while the first run is still at its timer, since no event loop has turned in between.
    // Both runs must keep their own parameter: "ok" raises `finished` to 1 and "fail" adds one
    // error.
    command.Execute(QVariant("fail"));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return finished == 1 && errors.size() == 1; }));
    toolkit::SetUnhandledErrorHandler({});
}

TEST(CommandTest, WaitingTaskBodyOutlivesItsParameterAndTheCommand) {
    // A QML call's argument dies when Execute returns, and a page may drop its
    // command while the body still waits: the body must see neither go.
    QString seen;
    bool done = false;
    auto command = std::make_unique<Command>(
        [&seen, &done, label = QStringLiteral("label")](const QVariant& p) -> QCoro::Task<void> {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(1);
            co_await timer;
            // `label` lives in the lambda and `p` refers to the parameter, so this line needs both
            // to have survived the two resets below.
            seen = label + u':' + p.toString();
            done = true;
        });
    // Held on the heap so that reset() really ends its life while the body waits.
    auto parameter = std::make_unique<QVariant>(QStringLiteral("kept"));
    command->Execute(*parameter);
    parameter.reset();
    command.reset();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return done; }));
    EXPECT_EQ(seen, QStringLiteral("label:kept"));
}

TEST(CommandTest, QmlCallsExecuteAndCanExecute) {
    QVariant received;
    // Declared before the engine, so it is destroyed after the engine that refers to it.
    Command command([&](const QVariant& p) { received = p; }, [](const QVariant& p) { return p.toString() == "go"; });
    QQmlEngine engine;
    // Set before the object is created, because the bindings look up `command` during creation.
    engine.rootContext()->setContextProperty("command", &command);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        QtObject {
            property bool canGo: command.canExecute("go")
            property bool canStop: command.canExecute("stop")
            Component.onCompleted: command.execute("go")
        })",
                      QUrl());
    // Creation also runs the completion handler, so the properties and the executed command can be
    // checked right after it.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_TRUE(object->property("canGo").toBool());
    EXPECT_FALSE(object->property("canStop").toBool());
    EXPECT_EQ(received.toString(), "go");
}

}  // namespace
