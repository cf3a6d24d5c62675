#pragma once

namespace toolkit::ui {

// A length on the ground. Kept in metres; the factories name their unit so a
// caller never has to guess which one a bare number is in.
class Distance {
public:
    static constexpr double kMetresPerKilometre = 1000.0;
    static constexpr double kMetresPerMile = 1609.344;

    constexpr Distance() = default;

    static constexpr Distance FromMeters(double metres) { return Distance(metres); }
    static constexpr Distance FromKilometers(double kilometres) { return Distance(kilometres * kMetresPerKilometre); }
    static constexpr Distance FromMiles(double miles) { return Distance(miles * kMetresPerMile); }

    constexpr double Meters() const { return metres_; }
    constexpr double Kilometers() const { return metres_ / kMetresPerKilometre; }
    constexpr double Miles() const { return metres_ / kMetresPerMile; }

    friend constexpr bool operator==(const Distance&, const Distance&) = default;

private:
    constexpr explicit Distance(double metres) : metres_(metres) {}
    double metres_ = 0.0;
};

}  // namespace toolkit::ui
