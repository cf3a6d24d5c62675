#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>

namespace brevinkart {

// The store pages' three-segment control (every store by name, the nearest
// first, the map), shown in the navigation bar in place of the title. It
// holds which segment is selected; the user's choice of another segment
// selects it and raises SegmentChosen, a choice of the selected one (or of
// no segment) does nothing. The page reacts to SegmentChosen.
//
// Owner: its page; UI thread.
class StoreModeSegments : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its store page")
    Q_PROPERTY(QStringList titles READ Titles CONSTANT)
    Q_PROPERTY(int selectedIndex READ SelectedIndex NOTIFY SelectedIndexChanged)

public:
    static constexpr int ByName = 0;
    static constexpr int Nearest = 1;
    static constexpr int Map = 2;
    static constexpr int Count = 3;

    // Throws std::out_of_range for a segment that does not exist.
    explicit StoreModeSegments(int selected, QObject* parent = nullptr);

    // StoreSegmentTitle0 to StoreSegmentTitle2, in the current culture.
    QStringList Titles() const;
    int SelectedIndex() const { return selected_; }

    // The user's choice.
    void Choose(int index);
    Q_INVOKABLE void choose(int index) { Choose(index); }

Q_SIGNALS:
    void SelectedIndexChanged();
    void SegmentChosen(int index);

private:
    int selected_;
};

}  // namespace brevinkart
