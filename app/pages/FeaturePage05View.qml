import QtQuick
import QtQuick.Layouts
import Brevinkart.Toolkit.Ui
import Brevinkart.ViewModels
import Brevinkart.Controls
import Brevinkart.Pages

// The list name dialog: a white panel at the top of the dimmed page, the busy panel while a shared
// list loads, the form otherwise (title, prompt, the name entry, save and close). The page's code
// sets the two texts and reads and writes the entry.
//
// The line marked `qmllint disable type` calls `Resources.get`, which qmllint 6.4 does not see on
// the singleton that stands for the application's dictionary.
Item {
    id: root

    required property FeatureViewModel04 viewModel
    required property FeaturePage05 page

    function styled(item: Item, key: string) {
        Resources.get(key).applyTo(item) // qmllint disable type
    }

    Rectangle {
        objectName: "BusyPanel"
        width: root.width
        height: 200
        visible: root.viewModel.isLoadingSharedList
        color: "white"
        AppBusyIndicator {
            anchors.centerIn: parent
            running: root.viewModel.isLoadingSharedList
            color: ControlLook.accentColor
        }
    }

    Rectangle {
        objectName: "FormPanel"
        width: root.width
        height: form.implicitHeight + 40
        visible: root.viewModel.isNotLoadingSharedList
        color: "white"

        ColumnLayout {
            id: form
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 8

            TextLabel {
                objectName: "TitleLabel"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                Component.onCompleted: root.styled(this, "RowTextStyle")
            }
            TextLabel {
                objectName: "PromptLabel"
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: "black"
            }
            ExtendedEntry {
                objectName: "NameEntry"
                Layout.fillWidth: true
                color: "black"
                inputMethodHints: Qt.ImhNoPredictiveText
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                AppButton {
                    objectName: "SaveButton"
                    Layout.fillWidth: true
                    text: LocalizedText.text("SubmitButtonText")
                    onClicked: root.page.submit()
                    Component.onCompleted: root.styled(this, "BlueButtonStyle")
                }
                AppButton {
                    objectName: "CloseButton"
                    Layout.fillWidth: true
                    text: LocalizedText.text("FeaturePage05SecondButtonText")
                    font.pixelSize: 15
                    onClicked: root.page.close()
                    Component.onCompleted: root.styled(this, "WhiteButtonStyle")
                }
            }
        }
    }
}
