import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.Controls

// The filter panel of the product search: it slides in from the right edge, 250 wide and the
// page's full length, over a page left undimmed. It draws a ProductFilterModel: the category
// facet groups and the text facets, each with the chosen value and a clear mark above its list,
// and the price range with its slider.
//
// Lines marked `qmllint disable unqualified` read ids of this file inside a delegate: the
// engine finds them there, but qmllint 6.4 looks an id up only in the delegate that uses it.
//
// The line marked `qmllint disable property` calls `Resources.get`: the engine finds it
// on the application's dictionary, but qmllint 6.4 does not see the members of the singleton
// that stands for it.
//
// Lines marked `qmllint disable type` read a QList<QObject*> property, which QML takes as an
// array and qmllint 6.4 has no type for.
SlideInPanel {
    id: root

    required property ProductFilterModel filter

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    implicitWidth: 250
    implicitHeight: 250
    fullLength: true
    side: SlideInPanel.Right
    overlayColor: "transparent"
    backgroundColor: "white"

    AppScrollView {
        anchors.fill: parent
        padding: 20
        contentWidth: availableWidth
        background: Rectangle {
            color: "white"
        }

        Column {
            width: parent.width
            spacing: 4

            TextLabel {
                text: LocalizedText.text("ProductFilterTitle")
                Component.onCompleted: root.styled(this, "AppStyle35")
            }

            TextLabel {
                objectName: "firstGroupHeader"
                text: LocalizedText.text("ProductFilterFirstGroupTitle")
                Component.onCompleted: root.styled(this, "AppStyle16")
                TapHandler {
                    onTapped: root.filter.toggleList(1)
                }
            }
            Row {
                visible: root.filter.firstValueVisible
                spacing: 6
                TextLabel {
                    objectName: "firstValueLabel"
                    text: root.filter.firstValueText
                    Component.onCompleted: root.styled(this, "AppStyle15")
                }
                TextLabel {
                    objectName: "firstClearLabel"
                    leftPadding: 5
                    rightPadding: 5
                    topPadding: 1
                    bottomPadding: 1
                    text: "✕"
                    Component.onCompleted: {
                        root.styled(this, "AppStyle15")
                        color = ControlLook.primaryColor
                    }
                    TapHandler {
                        onTapped: root.filter.clearGroup(1)
                    }
                }
            }
            Column {
                objectName: "firstGroupList"
                visible: root.filter.firstListVisible
                width: parent.width
                Repeater {
                    model: root.filter.firstGroupRows // qmllint disable type
                    delegate: rowDelegate
                }
            }

            TextLabel {
                objectName: "secondGroupHeader"
                text: LocalizedText.text("ProductFilterSecondGroupTitle")
                Component.onCompleted: root.styled(this, "AppStyle16")
                TapHandler {
                    onTapped: root.filter.toggleList(2)
                }
            }
            Row {
                visible: root.filter.secondValueVisible
                spacing: 6
                TextLabel {
                    objectName: "secondValueLabel"
                    text: root.filter.secondValueText
                    Component.onCompleted: root.styled(this, "AppStyle15")
                }
                TextLabel {
                    objectName: "secondClearLabel"
                    leftPadding: 5
                    rightPadding: 5
                    topPadding: 1
                    bottomPadding: 1
                    text: "✕"
                    Component.onCompleted: {
                        root.styled(this, "AppStyle15")
                        color = ControlLook.primaryColor
                    }
                    TapHandler {
                        onTapped: root.filter.clearGroup(2)
                    }
                }
            }
            Column {
                objectName: "secondGroupList"
                visible: root.filter.secondListVisible
                width: parent.width
                Repeater {
                    model: root.filter.secondGroupRows // qmllint disable type
                    delegate: rowDelegate
                }
            }

            TextLabel {
                text: LocalizedText.text("ProductFilterPriceTitle")
                Component.onCompleted: root.styled(this, "AppStyle35")
            }
            Row {
                topPadding: 10
                TextLabel {
                    objectName: "lowerPriceLabel"
                    text: root.filter.lowerPriceText
                    Component.onCompleted: root.styled(this, "AppStyle35")
                }
                TextLabel {
                    text: " – "
                    Component.onCompleted: root.styled(this, "AppStyle35")
                }
                TextLabel {
                    objectName: "upperPriceLabel"
                    text: root.filter.upperPriceText
                    Component.onCompleted: root.styled(this, "AppStyle35")
                }
            }
            // A new slider for each new price range: a slider reads its range once.
            Repeater {
                model: root.filter.sliderGeneration > 0 ? [root.filter.sliderGeneration] : []
                delegate: RangeSliderView {
                    objectName: "priceSlider"
                    width: parent ? parent.width : 0
                    Component.onCompleted: root.filter.attachSlider(this) // qmllint disable type
                }
            }
        }
    }

    Component {
        id: rowDelegate

        TextLabel {
            id: row
            required property FilterRow modelData
            readonly property string styleKey: row.modelData.styleKey
            objectName: "row_" + row.modelData.name
            width: parent ? parent.width : 0
            leftPadding: row.modelData.indented ? 30 : 10
            topPadding: 2
            text: row.modelData.text
            horizontalAlignment: row.modelData.selected ? Text.AlignHCenter : Text.AlignLeft
            onStyleKeyChanged: root.styled(row, row.styleKey) // qmllint disable unqualified
            Component.onCompleted: root.styled(row, row.styleKey) // qmllint disable unqualified
            TapHandler {
                enabled: !row.modelData.isTitle
                onTapped: root.filter.tapRow(row.modelData) // qmllint disable unqualified
            }
        }
    }
}
