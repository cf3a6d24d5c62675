#pragma once

#include <QLocale>

namespace brevinkart {

// What the shared application knows about the culture in force: the localisation service tells
// it every culture it applies and whether the device's own culture had to be replaced by the
// default one (the device speaks a language the app does not).
class CultureStateService {
public:
    void CultureChanged(const QLocale& culture);
    void SetFallbackUsed(bool used);

    QLocale Culture() const { return culture_; }
    bool IsFallbackUsed() const { return fallbackUsed_; }

private:
    QLocale culture_;
    bool fallbackUsed_ = false;
};

}  // namespace brevinkart
