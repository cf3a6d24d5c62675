import QtQuick
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The category root page: the top-level categories, each row the category's picture and its
// name, with a heading that repeats the title where the platform shows no title bar. A selected
// row goes to the page through categorySelected, which opens the category.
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

    required property CategoryViewModelB viewModel

    signal categorySelected(var entry)

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    Column {
        id: mainStack
        objectName: "MainStack"
        anchors.fill: parent
        padding: Platform.runtimePlatform === 3 ? 20 : 10

        TextLabel {
            objectName: "Heading"
            width: mainStack.width - 2 * mainStack.padding
            visible: Platform.runtimePlatform === 3
            text: LocalizedText.text("CategoryRootTitle")
            Component.onCompleted: root.styled(this, "FormHeadingStyle")
        }

        PlainListView {
            id: categoryList
            objectName: "CategoryList"
            width: mainStack.width - 2 * mainStack.padding
            height: mainStack.height - 2 * mainStack.padding
            separatorsVisible: false
            backgroundColor: "white"
            model: root.viewModel.entries // qmllint disable type
            currentIndex: -1

            delegate: ListRow {
                id: row

                required property var modelData
                required property int index

                objectName: "CategoryRow"
                width: categoryList.width // qmllint disable unqualified
                height: Math.max(56, content.implicitHeight)
                separatorVisible: false

                Row {
                    id: content
                    anchors.verticalCenter: parent.verticalCenter

                    Item {
                        width: 60
                        height: 60

                        Image {
                            objectName: "CategoryImage"
                            anchors.fill: parent
                            anchors.margins: 10
                            source: CategoryImageSource.of(row.modelData.Info3)
                            sourceSize.width: 80
                            sourceSize.height: 80
                            fillMode: Image.PreserveAspectFit
                        }
                    }
                    TextLabel {
                        objectName: "CategoryName"
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.modelData.Name
                        Component.onCompleted: root.styled(this, "ListTextStyle") // qmllint disable unqualified
                    }
                }

                TapHandler {
                    onTapped: {
                        categoryList.currentIndex = row.index; // qmllint disable unqualified
                        root.categorySelected(row.modelData); // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
