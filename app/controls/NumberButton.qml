import QtQuick

// A button that carries a whole number. With `source` and `sourceProperty` set, the number is
// read from that property and every change of it is written back there (a two-way binding).
AppButton {
    id: root

    property int integerValue: 0
    property QtObject source: null
    property string sourceProperty: ""

    readonly property bool bound: root.source !== null && root.sourceProperty !== ""

    Binding {
        target: root
        property: "integerValue"
        when: root.bound
        value: root.bound ? root.source[root.sourceProperty] : 0
        restoreMode: Binding.RestoreNone
    }

    onIntegerValueChanged: {
        if (root.bound && root.source[root.sourceProperty] !== root.integerValue)
            root.source[root.sourceProperty] = root.integerValue
    }
}
