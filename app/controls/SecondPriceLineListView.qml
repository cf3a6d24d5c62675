import QtQuick

// The twin of PriceLineListView above it on the product pages: the same title and lines, for the
// view model's member price lines.
//
// The line marked `qmllint disable type` reads a QList<QObject*> property, which qmllint 6.4 has
// no type for.
PriceLineListView {
    id: root

    lines: root.viewModel.memberPrices // qmllint disable type
}
