#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "tests/journeys/JourneyApp.h"

namespace testsupport {
class SampleServiceProcess;
class TempFolder;
}  // namespace testsupport

namespace journeys {

// One customer's journey through the app: the sample web service, a home folder of the customer's
// (HOME and the XDG folders point into it, so the app's database, settings and cached pictures are
// the journey's own), and the app launched on them once per leg. A restart is the next leg.
//
// The app launches once per process, so the first leg runs in the test's process and every later
// leg in a new process of the same test program, running the same test: there the earlier legs are
// skipped and only that leg runs, on the same home folder and service. What a later leg needs to
// know from an earlier one goes through Keep/Kept.
//
//   journeys::Journey journey;
//   journey.Leg([&](JourneyApp& app) { ... add a product ... });
//   journey.Leg([&](JourneyApp& app) { ... it is still in the list ... });   // after a restart
class Journey {
public:
    Journey();
    ~Journey();
    Journey(const Journey&) = delete;
    Journey& operator=(const Journey&) = delete;

    // Runs `leg` on the app launched with `options` (the service field is filled in). A failed or
    // fatal assertion inside ends the leg; later legs are not run once one failed.
    void Leg(const std::function<void(JourneyApp&)>& leg, JourneyApp::Options options = {});

    // A value for a later leg, and its reading there.
    void Keep(const QString& key, const QString& value);
    QString Kept(const QString& key) const;

    QString Home() const { return home_; }
    QUrl Service() const { return service_; }
    // The database file the app keeps in the home folder (by the app's own rule for where it lives).
    QString DatabasePath() const;

private:
    void RunInNewProcess(int leg);

    std::unique_ptr<testsupport::SampleServiceProcess> serviceProcess_;
    std::unique_ptr<testsupport::TempFolder> homeFolder_;
    QString home_;
    QUrl service_;
    int legToRun_ = 0;  // the leg this process runs
    int nextLeg_ = 0;
    bool failed_ = false;
};

}  // namespace journeys
