#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "toolkit/RunningPlatform.h"

namespace toolkit::ui {

// The platforms a per-platform value names, by their codes.
using TargetPlatform = toolkit::PlatformKind;

// The platform this build runs as (see toolkit/RunningPlatform.h).
constexpr TargetPlatform RuntimePlatform() { return toolkit::RunningPlatform(); }
constexpr int RuntimePlatformCode() { return static_cast<int>(RuntimePlatform()); }
// "iOS", "Android", "WinPhone" or "Other".
QString PlatformName(TargetPlatform platform);

// Picks the running platform's value of a per-platform triple. A value left
// out for a platform is written as std::optional<T> with std::nullopt.
template <typename T>
T OnPlatform(T iOS, T android, T winPhone) {
    return toolkit::ForRunningPlatform(iOS, android, winPhone);
}

// QML: `Platform.select(iosValue, androidValue, winPhoneValue)`,
// `Platform.runtimePlatform` (1), `Platform.name` ("iOS").
class PlatformInfo : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Platform)
    QML_SINGLETON
    Q_PROPERTY(int runtimePlatform READ RuntimePlatformCode CONSTANT)
    Q_PROPERTY(QString name READ Name CONSTANT)

public:
    explicit PlatformInfo(QObject* parent = nullptr) : QObject(parent) {}
    static int RuntimePlatformCode() { return toolkit::ui::RuntimePlatformCode(); }
    static QString Name() { return PlatformName(RuntimePlatform()); }
    Q_INVOKABLE QVariant select(const QVariant& iOS, const QVariant& android, const QVariant& winPhone) const {
        return OnPlatform(iOS, android, winPhone);
    }
};

}  // namespace toolkit::ui
