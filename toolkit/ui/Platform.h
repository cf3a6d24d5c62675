#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

namespace toolkit::ui {

// The platforms a per-platform value names, by their codes.
enum class TargetPlatform { Other = 0, iOS = 1, Android = 2, WinPhone = 3 };

// The platform this build runs as: the app is an iOS app (code 1), also
// where it runs on a desktop for development and tests.
constexpr TargetPlatform RuntimePlatform() { return TargetPlatform::iOS; }
constexpr int RuntimePlatformCode() { return static_cast<int>(RuntimePlatform()); }
// "iOS", "Android", "WinPhone" or "Other".
QString PlatformName(TargetPlatform platform);

// Picks the running platform's value of a per-platform triple. A value left
// out for a platform is written as std::optional<T> with std::nullopt.
template <typename T>
T OnPlatform(T iOS, T android, T winPhone) {
    switch (RuntimePlatform()) {
        case TargetPlatform::Android:
            return android;
        case TargetPlatform::WinPhone:
            return winPhone;
        case TargetPlatform::iOS:
        case TargetPlatform::Other:
            break;
    }
    return iOS;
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
