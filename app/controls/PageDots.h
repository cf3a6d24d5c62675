#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QVariantList>

namespace brevinkart::controls {

// The row of dots under a set of pictures: one dot per picture, the current one marked. A single
// picture (or none) shows no dots. The row follows the count both ways, so a shorter list leaves
// no dots behind. QML: `PageDots { count: n; currentIndex: i }` and a Repeater over `marks`.
//
// UI thread.
class PageDots : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ Count WRITE SetCount NOTIFY CountChanged)
    Q_PROPERTY(int currentIndex READ CurrentIndex WRITE SetCurrentIndex NOTIFY CurrentIndexChanged)
    // One flag per dot: true for the dot of the current picture.
    Q_PROPERTY(QVariantList marks READ MarksForQml NOTIFY MarksChanged)

public:
    using QObject::QObject;

    int Count() const { return count_; }
    // A negative count counts as none.
    void SetCount(int count);
    int CurrentIndex() const { return currentIndex_; }
    // An index outside the pictures marks no dot.
    void SetCurrentIndex(int index);

    QList<bool> Marks() const { return marks_; }
    QVariantList MarksForQml() const;

Q_SIGNALS:
    void CountChanged();
    void CurrentIndexChanged();
    void MarksChanged();

private:
    void Update();

    int count_ = 0;
    int currentIndex_ = -1;
    QList<bool> marks_;
};

}  // namespace brevinkart::controls
