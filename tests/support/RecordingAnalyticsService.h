#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <optional>

#include "app/shell/AnalyticsService.h"

namespace testsupport {

// Records every page view and error report. TrackPage completes at once, or fails with
// `PageFailure` when set (after recording). `Journal` lists the calls in order ("TrackPage
// <name>", "ReportError"); point several fakes at one journal to see the order across them.
class RecordingAnalyticsService : public brevinkart::AnalyticsService {
public:
    struct PageView {
        QString Name;
        std::optional<QMap<QString, QString>> Properties;
    };
    struct ErrorReport {
        std::exception_ptr Error;
        QString Details;
    };

    QList<PageView> Pages;
    QList<ErrorReport> Errors;
    std::exception_ptr PageFailure;
    std::shared_ptr<QStringList> Journal = std::make_shared<QStringList>();

    QCoro::Task<void> TrackPage(QString pageName, std::optional<QMap<QString, QString>> properties) override {
        Pages.append({pageName, properties});
        Journal->append(QStringLiteral("TrackPage ") + pageName);
        if (PageFailure) std::rethrow_exception(PageFailure);
        co_return;
    }

    void ReportError(std::exception_ptr error, const QString& details = QString()) override {
        Errors.append({error, details});
        Journal->append(QStringLiteral("ReportError"));
    }
};

}  // namespace testsupport
