import QtQuick
import QtQuick.Controls.Basic
import QtMultimedia
import Brevinkart.Controls

// The drawing of a VideoPlayer: a dark 16:9 box. Where video plays here it holds the player with
// a play/pause button and a position bar below the picture; elsewhere (and when playing fails)
// the player is not made at all and the box shows the view's fixed text.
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
                source: root.view.playerSource
                videoOutput: output
                onErrorOccurred: root.view.reportPlaybackFailure()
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
                    enabled: player.source.toString() !== ""
                    onClicked: player.playbackState === MediaPlayer.PlayingState ? player.pause() : player.play()
                }
                Slider {
                    objectName: "Position"
                    width: playerBox.width - 80
                    from: 0
                    to: Math.max(1, player.duration)
                    value: player.position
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
