#include <QGuiApplication>
#include <QQuickStyle>
#include <QTimer>
#include <cstdio>

#include "app/pages/SharedListLink.h"
#include "ios/ApplicationIdentity.h"
#include "ios/DeepLinks.h"
#include "ios/IosContainerSetup.h"
#include "ios/LaunchOptions.h"
#include "ios/LinkHandOver.h"
#include "ios/services/IosAnalyticsTracker.h"

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void OpenLink(const QUrl& link) { brevinkart::ios::DeepLinks::Open(link, brevinkart::OpenSharedListLink); }

}  // namespace

int main(int argc, char* argv[]) {
    // Before any window: --help must answer on a machine without a display.
    const auto options = brevinkart::ios::ParseLaunchOptions(ArgumentsOf(argc, argv));

    QGuiApplication application(argc, argv);
    brevinkart::ios::ApplyApplicationIdentity();
    QQuickStyle::setStyle(QStringLiteral("Basic"));

    try {
        brevinkart::ios::IosContainerSetup::Options setup;
        setup.ApiBase = options.ApiBase;

        // One app per data folder takes the links; a second start hands its link over and ends.
        // Where no socket can be made and no app answers, the app starts without taking links.
        using brevinkart::ios::LinkHandOver;
        const QString linkServer = LinkHandOver::ServerNameFor(brevinkart::ios::IosContainerSetup::DatabasePath(setup));
        LinkHandOver links(linkServer);
        if (links.Listen() == LinkHandOver::Listening::RunningElsewhere) {
            if (options.Link.isValid() && LinkHandOver::HandOver(linkServer, options.Link)) return 0;
            std::fprintf(stderr, "brevinkart: the app is running already\n");
            return 1;
        }

        const auto launched = brevinkart::ios::IosContainerSetup::Launch(setup);
        launched.Application->ConfigureContainer();
        launched.Application->Show();
        QObject::connect(&links, &brevinkart::ios::LinkHandOver::linkReceived, &application, &OpenLink);
        if (options.Link.isValid()) {
            const QUrl link = options.Link;
            QTimer::singleShot(0, &application, [link] { OpenLink(link); });
        }
        try {
            return QGuiApplication::exec();
        } catch (...) {
            // A failure that escaped the event loop ends the app, recorded as a fatal one.
            brevinkart::ios::IosAnalyticsTracker::ReportEscapedFailure(std::current_exception());
            throw;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "brevinkart: %s\n", error.what());
        return 1;
    }
}
