import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The drawing of an ItemContentViewB: the three level names and the separators between them in a
// wrap panel that starts a new row where the next one does not fit; the names in the value style,
// bold, and tappable; the separators in the list style.
//
// Lines marked `qmllint disable type` call `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that
// stands for it.
Item {
    id: root

    required property ItemContentViewB view

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }
    function levelStyled(label: TextLabel) {
        root.styled(label, "ListValueTextStyle")
        label.font.bold = true
    }

    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight

    Binding {
        target: root.view
        property: "labelFont"
        value: firstLevel.font
    }

    WrapPanelView {
        id: panel
        objectName: "PathWrapView"
        width: root.width

        Component.onCompleted: {
            panel.addItem(firstLevel)
            panel.addItem(firstSeparator)
            panel.addItem(secondLevel)
            panel.addItem(secondSeparator)
            panel.addItem(thirdLevel)
        }
    }

    TextLabel {
        id: firstLevel
        objectName: "FirstLevelLabel"
        text: root.view.firstLevelText
        Component.onCompleted: root.levelStyled(this)
        TapHandler {
            onTapped: root.view.tapLevel(0)
        }
    }
    TextLabel {
        id: firstSeparator
        text: root.view.separatorText
        Component.onCompleted: root.styled(this, "ListTextStyle")
    }
    TextLabel {
        id: secondLevel
        objectName: "SecondLevelLabel"
        text: root.view.secondLevelText
        Component.onCompleted: root.levelStyled(this)
        TapHandler {
            onTapped: root.view.tapLevel(1)
        }
    }
    TextLabel {
        id: secondSeparator
        text: root.view.separatorText
        Component.onCompleted: root.styled(this, "ListTextStyle")
    }
    TextLabel {
        id: thirdLevel
        objectName: "ThirdLevelLabel"
        text: root.view.thirdLevelText
        Component.onCompleted: root.levelStyled(this)
        TapHandler {
            onTapped: root.view.tapLevel(2)
        }
    }
}
