import QtQuick
import Brevinkart.ViewModels
import Brevinkart.Controls

// The view tree of the videos section: one row, 200 high, per video address of the view model,
// each holding a player 10 in from every side.
ListView {
    id: root

    required property FeaturePage08ViewModel viewModel

    clip: true
    model: root.viewModel.detailValue

    delegate: Item {
        id: row

        required property string modelData

        objectName: "videoRow"
        width: ListView.view.width
        height: 200

        VideoPlayer {
            objectName: "videoPlayer"
            anchors.fill: parent
            anchors.margins: 10
            videoSource: row.modelData
        }
    }
}
