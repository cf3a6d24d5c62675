#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <stdexcept>
#include <variant>

#include "app/shell/ScanService.h"

namespace testsupport {

// A scanner with scripted results. ScanTextAsync and ScanCodeAsync take the next entry of
// `Answers`: a text is the scanned code's text (for ScanCodeAsync, give
// brevinkart::ScanService::QrMarkerText to play a QR code), a failure fails the scan; with no
// entry left the scan is cancelled (brevinkart::ScanCancelledError, as the camera's scanner).
// StartScanAsync publishes nothing and fails with `StartFailure` when set. `Journal` names every
// call in order; point several fakes at one journal to see the order across them.
class FakeScanService : public brevinkart::ScanService {
public:
    using Answer = std::variant<QString, std::exception_ptr>;

    QList<Answer> Answers;
    std::exception_ptr StartFailure;
    bool ScanOpen = false;
    std::shared_ptr<QStringList> Journal = std::make_shared<QStringList>();

    QCoro::Task<void> StartScanAsync() override {
        Journal->append(QStringLiteral("StartScanAsync"));
        if (StartFailure) std::rethrow_exception(StartFailure);
        co_return;
    }
    QCoro::Task<QString> ScanTextAsync() override {
        Journal->append(QStringLiteral("ScanTextAsync"));
        co_return NextAnswer();
    }
    QCoro::Task<QString> ScanCodeAsync() override {
        Journal->append(QStringLiteral("ScanCodeAsync"));
        co_return NextAnswer();
    }
    bool IsScanOpen() const override { return ScanOpen; }
    QCoro::Task<void> HandleOpenScanAsync() override {
        Journal->append(QStringLiteral("HandleOpenScanAsync"));
        co_return;
    }

private:
    QString NextAnswer() {
        if (Answers.isEmpty()) throw brevinkart::ScanCancelledError();
        const Answer answer = Answers.takeFirst();
        if (const auto* failure = std::get_if<std::exception_ptr>(&answer)) std::rethrow_exception(*failure);
        return std::get<QString>(answer);
    }
};

}  // namespace testsupport
