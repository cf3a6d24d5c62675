#include "toolkit/ui/RegisterQmlTypes.h"

#include <QQmlEngine>

#include "toolkit/ui/Application.h"
#include "toolkit/ui/CarouselPage.h"
#include "toolkit/ui/ContentPage.h"
#include "toolkit/ui/MasterDetailPage.h"
#include "toolkit/ui/NamedValues.h"
#include "toolkit/ui/NavigationPage.h"
#include "toolkit/ui/Platform.h"
#include "toolkit/ui/ResourceDictionary.h"
#include "toolkit/ui/SlideInContentPage.h"
#include "toolkit/ui/SlideInPanel.h"
#include "toolkit/ui/Style.h"
#include "toolkit/ui/TabbedPage.h"
#include "toolkit/ui/ToolbarItem.h"

namespace toolkit::ui {

void RegisterQmlTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    constexpr const char* uri = "Toolkit.Ui";
    qmlRegisterType<Page>(uri, 1, 0, "Page");
    qmlRegisterType<ContentPage>(uri, 1, 0, "ContentPage");
    qmlRegisterType<NavigationPage>(uri, 1, 0, "NavigationPage");
    qmlRegisterUncreatableType<MultiPage>(uri, 1, 0, "MultiPage", QStringLiteral("use TabbedPage or CarouselPage"));
    qmlRegisterType<TabbedPage>(uri, 1, 0, "TabbedPage");
    qmlRegisterType<CarouselPage>(uri, 1, 0, "CarouselPage");
    qmlRegisterType<MasterDetailPage>(uri, 1, 0, "MasterDetailPage");
    // The slide-in page and its panel.
    qmlRegisterType<SlideInContentPage>(uri, 1, 0, "SlideInContentPage");
    qmlRegisterType<SlideInPanel>(uri, 1, 0, "SlideInPanel");
    qmlRegisterType<ToolbarItem>(uri, 1, 0, "ToolbarItem");
    qmlRegisterUncreatableType<Style>(uri, 1, 0, "Style", QStringLiteral("styles are made in C++"));
    qmlRegisterUncreatableType<ResourceDictionary>(uri, 1, 0, "ResourceDictionary",
                                                   QStringLiteral("use the Resources singleton"));

    qmlRegisterSingletonType<ResourceDictionary>(uri, 1, 0, "Resources", [](QQmlEngine* engine, QJSEngine*) {
        QObject* resources = nullptr;
        if (auto* application = Application::Current()) {
            resources = &application->Resources();
            QQmlEngine::setObjectOwnership(resources, QQmlEngine::CppOwnership);
        } else {
            resources = new ResourceDictionary(engine);  // no application: an empty dictionary
        }
        return resources;
    });
    qmlRegisterSingletonType<PlatformInfo>(uri, 1, 0, "Platform",
                                           [](QQmlEngine*, QJSEngine*) -> QObject* { return new PlatformInfo(); });
    qmlRegisterSingletonType<NamedValuesInfo>(
        uri, 1, 0, "NamedValues", [](QQmlEngine*, QJSEngine*) -> QObject* { return new NamedValuesInfo(); });
}

}  // namespace toolkit::ui
