#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <stdexcept>
#include <utility>

namespace brevinkart {

// Small routines shared by the core: colour texts, list element swaps, great-circle distances,
// angle conversion and text shortening.
class CommonExtensions {
public:
    // Six upper-case hexadecimal digits for red, green and blue (component x 255, truncated); no alpha.
    static QString ColorToHex(const QColor& colour);

    // Exchanges the elements at i and j; equal indexes do nothing, other indexes outside the list
    // throw std::out_of_range.
    template <typename T>
    static void Swap(QList<T>& list, qsizetype i, qsizetype j) {
        // Equal indexes change nothing, so they are not checked against the list.
        if (i == j) {
            return;
        }
        if (i < 0 || j < 0 || i >= list.size() || j >= list.size()) {
            throw std::out_of_range("Swap index outside the list");
        }
        T first = list.at(i);
        T second = list.at(j);
        list[i] = std::move(second);
        list[j] = std::move(first);
    }

    // Great-circle distance by the spherical law of cosines. Rounding can push the cosine a hair
    // past 1 for equal or very close positions, so it is clamped: those give 0, never NaN.
    static double DistanceInKilometres(double latitude1, double longitude1, double latitude2, double longitude2);

    static double DegreesToRadians(double degrees);
    static double RadiansToDegrees(double radians);

    // The text, or its first maxLength characters followed by TruncationSuffix when it is longer.
    // A null text is refused with std::invalid_argument.
    static QString Truncate(const QString& text, qsizetype maxLength);

    static inline const QString TruncationSuffix = QStringLiteral("...");
};

}  // namespace brevinkart
