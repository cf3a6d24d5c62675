import QtQuick
import Brevinkart.Controls

// The list of the saved product list page: one cell per row, made for its row and kept while the
// list shows it (cells are not handed from row to row).
PlainListView {
    reuseItems: false
}
