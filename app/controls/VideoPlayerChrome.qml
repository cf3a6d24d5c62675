import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import Brevinkart.Controls

// The drawing of a VideoPlayer: a dark 16:9 box. Where video plays here it holds the player with
// a play/pause button and a position bar below the picture; elsewhere (and when playing fails)
// the player is not made at all and the box shows the view's fixed text.
//
// Lines marked `qmllint disable unqualified` read this file's ids inside the loaded component:
// the engine finds them there, but qmllint 6.4 looks an id up only in the component that uses
// it. Lines marked `qmllint disable type` read the player's 64-bit times, a type qmllint 6.4
// does not know.
Rectangle {
    id: root

    required property VideoPlayer view

    color: "black"
    implicitWidth: 320
    implicitHeight: Math.round(root.width * 9 / 16)

    Loader {
        objectName: "PlayerLoader"
        anchors.fill: parent
        active: root.view.playsHere
        sourceComponent: Item {
            id: playerBox

            MediaPlayer {
                id: player
                source: root.view.playerSource // qmllint disable unqualified
                videoOutput: output
                onErrorOccurred: root.view.reportPlaybackFailure() // qmllint disable unqualified
            }

            VideoOutput {
                id: output
                anchors.fill: parent
            }

            Row {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 6
                spacing: 6

                Button {
                    objectName: "PlayPause"
                    text: player.playbackState === MediaPlayer.PlayingState ? "\u275A\u275A" : "\u25B6"
                    onClicked: player.playbackState === MediaPlayer.PlayingState ? player.pause() : player.play()
                }
                Slider {
                    objectName: "Position"
                    width: playerBox.width - 80
                    from: 0
                    to: Math.max(1, player.duration) // qmllint disable type
                    value: player.position // qmllint disable type
                    enabled: player.seekable
                    onMoved: player.setPosition(value)
                }
            }
        }
    }

    TextLabel {
        objectName: "UnavailableText"
        anchors.centerIn: parent
        visible: root.view.showsUnavailableText
        color: "white"
        text: root.view.unavailableText
    }
}
