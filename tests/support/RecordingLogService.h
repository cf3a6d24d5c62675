#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/shell/LogService.h"

namespace testsupport {

// Records every hit of the analytics tracker. `Journal` lists the calls in order ("TrackScreen
// <name>", "TrackEvent <category code> <action>", "TrackTiming <category>"); point several fakes at
// one journal to see the order across them.
class RecordingLogService : public brevinkart::LogService {
public:
    struct Event {
        brevinkart::AnalyticsEventCategory Category;
        QString Action;
        QString Label;
        std::optional<qint64> Value;
    };
    struct Timing {
        QString Category;
        qint64 Milliseconds;
        QString Name;
        QString Label;
    };

    QStringList Screens;
    QList<Event> Events;
    QList<Timing> Timings;
    std::shared_ptr<QStringList> Journal = std::make_shared<QStringList>();

    void TrackScreen(const QString& screenName) override {
        Screens.append(screenName);
        Journal->append(QStringLiteral("TrackScreen ") + screenName);
    }
    void TrackEvent(brevinkart::AnalyticsEventCategory category, const QString& action, const QString& label,
                    std::optional<qint64> value) override {
        Events.append({category, action, label, value});
        Journal->append(QStringLiteral("TrackEvent %1 %2").arg(static_cast<int>(category)).arg(action));
    }
    void TrackTiming(const QString& category, qint64 milliseconds, const QString& name, const QString& label) override {
        Timings.append({category, milliseconds, name, label});
        Journal->append(QStringLiteral("TrackTiming ") + category);
    }
};

}  // namespace testsupport
