import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The drawing of an ItemContentViewA: the three level names in one row between separators, each
// padded 10 above and below; the names in the value style, bold, and tappable; the separators in
// the list style. The first name's font is what the path is measured in.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
Item {
    id: root

    required property ItemContentViewA view

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }
    function levelStyled(label: TextLabel) {
        root.styled(label, "ListValueTextStyle")
        label.font.bold = true
    }

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Binding {
        target: root.view
        property: "labelFont"
        value: firstLevel.font
    }

    Row {
        id: row

        TextLabel {
            id: firstLevel
            objectName: "FirstLevelLabel"
            topPadding: 10
            bottomPadding: 10
            text: root.view.firstLevelText
            Component.onCompleted: root.levelStyled(this)
            TapHandler {
                onTapped: root.view.tapLevel(0)
            }
        }
        TextLabel {
            topPadding: 10
            bottomPadding: 10
            text: root.view.separatorText
            Component.onCompleted: root.styled(this, "ListTextStyle")
        }
        TextLabel {
            objectName: "SecondLevelLabel"
            topPadding: 10
            bottomPadding: 10
            text: root.view.secondLevelText
            Component.onCompleted: root.levelStyled(this)
            TapHandler {
                onTapped: root.view.tapLevel(1)
            }
        }
        TextLabel {
            topPadding: 10
            bottomPadding: 10
            text: root.view.separatorText
            Component.onCompleted: root.styled(this, "ListTextStyle")
        }
        TextLabel {
            objectName: "ThirdLevelLabel"
            topPadding: 10
            bottomPadding: 10
            text: root.view.thirdLevelText
            Component.onCompleted: root.levelStyled(this)
            TapHandler {
                onTapped: root.view.tapLevel(2)
            }
        }
    }
}
