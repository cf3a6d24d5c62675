#pragma once

#include <QObject>
#include <QString>

namespace brevinkart {

// What the category page shows of the category itself: its name in the
// header and its image. Filled from a CategoryEntry by the object mapper.
struct CategoryHeader {
    Q_GADGET
    Q_PROPERTY(int Id MEMBER Id)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(QString Info3 MEMBER Info3)

public:
    int Id = 0;
    QString Name;
    QString Info3;  // image file name

    friend bool operator==(const CategoryHeader&, const CategoryHeader&) = default;
};

}  // namespace brevinkart
