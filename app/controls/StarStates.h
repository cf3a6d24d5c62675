#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <array>

namespace brevinkart::controls {

// The state of one rating star.
enum StarState : int { FullStar = 0, HalfStar = 1, EmptyStar = 2 };

// The five stars of a rating from 0 to 5, first star first. Each star takes what is left of the
// rating: a whole point or more fills it, nothing leaves it empty, and a part of a point is
// rounded to the nearest half (halves away from zero): 3.74 gives full, full, full, half, empty;
// 3.75 four full stars; 0.2 five empty ones. A rating that is no number shows five empty stars.
std::array<int, 5> StarStates(double rating);

// The icon file of a star state: full for 0, half for 1, empty for any other value.
QString StarIconFile(int state);

// QML: `Stars.stateAt(rating, position)`.
class StarsInfo : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Stars)
    QML_SINGLETON

public:
    using QObject::QObject;
    // The state of the star at `position` (0 to 4); empty for any other position.
    Q_INVOKABLE int stateAt(double rating, int position) const;
};

// One star of a rating: keeps its position (`index`, given when it is made) and shows the icon
// of the state last set, the empty star until then. Drawn by StarIcon.qml.
class StateIconImage : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ Index WRITE SetIndex NOTIFY IndexChanged)
    Q_PROPERTY(int starState READ State WRITE SetState NOTIFY SourceChanged)
    Q_PROPERTY(QUrl source READ Source NOTIFY SourceChanged)

public:
    explicit StateIconImage(QQuickItem* parent = nullptr);

    int Index() const { return index_; }
    // Set once, when the star is made.
    void SetIndex(int index);

    int State() const { return state_; }
    void SetState(int state);
    QUrl Source() const;

Q_SIGNALS:
    void IndexChanged();
    void SourceChanged();

private:
    int index_ = 0;
    int state_ = EmptyStar;
};

}  // namespace brevinkart::controls
