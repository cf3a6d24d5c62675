import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The category page: the entries of one category in a list headed by the category's title, each
// row the entry's icon (no icon, no space) and its name. A tapped row goes to the page through
// entryTapped, which opens the next level.
//
// The line marked `qmllint disable type` calls `Resources.get`: the engine finds it on the
// application's dictionary, but qmllint 6.4 does not see the members of the singleton that stands
// for it. Lines marked `qmllint disable unqualified` read ids of this file inside a delegate: the
// engine finds them there, but qmllint 6.4 looks an id up only in the delegate that uses it.
//
// Lines marked `qmllint disable type` read a QAbstractItemModel property (a view model's list):
// the engine takes it as a model, but qmllint 6.4 has no type for QAbstractItemModel.
Item {
    id: root

    required property CategoryViewModelA viewModel

    signal entryTapped(var entry)

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    PlainListView {
        id: entryList
        objectName: "EntryList"
        anchors.fill: parent
        backgroundColor: "white"
        model: root.viewModel.entries // qmllint disable type
        currentIndex: -1

        header: Rectangle {
            objectName: "EntryListHeader"
            width: entryList.width // qmllint disable unqualified
            height: headerLabel.implicitHeight + 20
            color: "#E0E0E0"

            TextLabel {
                id: headerLabel
                objectName: "HeaderLabel"
                x: 10
                y: 10
                width: parent.width - 20
                text: root.viewModel.title // qmllint disable unqualified
                wrapMode: Text.WordWrap
                Component.onCompleted: root.styled(this, "InfoHeadingStyle") // qmllint disable unqualified
            }
        }

        delegate: ListRow {
            id: row

            required property var modelData
            required property int index

            objectName: "EntryRow"
            width: entryList.width // qmllint disable unqualified
            height: Math.max(44, content.implicitHeight + 20)

            Row {
                id: content
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                Image {
                    id: entryIcon
                    objectName: "EntryIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    visible: String(entryIcon.source) !== ""
                    source: CategoryImageSource.of(row.modelData.Info3)
                    sourceSize.width: 64
                    sourceSize.height: 64
                    fillMode: Image.PreserveAspectFit
                }
                TextLabel {
                    objectName: "EntryName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.Name
                    Component.onCompleted: root.styled(this, "ListTextStyle") // qmllint disable unqualified
                }
            }

            TapHandler {
                onTapped: {
                    entryList.currentIndex = row.index; // qmllint disable unqualified
                    root.entryTapped(row.modelData); // qmllint disable unqualified
                }
            }
        }
    }
}
