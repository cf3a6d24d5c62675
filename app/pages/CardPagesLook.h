#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>

namespace brevinkart {

// The fixed colours, pictures and texts of the card, information and message
// pages' view trees, in one place so that no view tree holds a literal:
// `CardPagesLook.tileColor`.
class CardPagesLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The page colour of every page (BasePage's background).
    Q_PROPERTY(QColor pageColor READ PageColor CONSTANT)
    // The application's blue: the light card tile, busy indicators, plain blue buttons.
    Q_PROPERTY(QColor blueColor READ BlueColor CONSTANT)
    // The dark card tile (a staff card).
    Q_PROPERTY(QColor darkTileColor READ DarkTileColor CONSTANT)
    Q_PROPERTY(QColor tileTextColor READ TileTextColor CONSTANT)
    // Captions of the card connection form.
    Q_PROPERTY(QColor formLabelColor READ FormLabelColor CONSTANT)
    Q_PROPERTY(QColor textColor READ TextColor CONSTANT)
    // The loyalty card page: its background, the gaps between blocks and the separators.
    Q_PROPERTY(QColor cardPageColor READ CardPageColor CONSTANT)
    Q_PROPERTY(QColor separatorColor READ SeparatorColor CONSTANT)
    // The kind line of the message form, and the text of its entries.
    Q_PROPERTY(QColor kindLineColor READ KindLineColor CONSTANT)
    Q_PROPERTY(QColor entryTextColor READ EntryTextColor CONSTANT)
    Q_PROPERTY(QString tileTitle READ TileTitle CONSTANT)
    Q_PROPERTY(QString darkTileTitle READ DarkTileTitle CONSTANT)
    // The image at the end of the loyalty card page's action rows.
    Q_PROPERTY(QUrl actionRowImage READ ActionRowImage CONSTANT)
    Q_PROPERTY(QUrl firstInformationImage READ FirstInformationImage CONSTANT)
    Q_PROPERTY(QUrl secondInformationImage READ SecondInformationImage CONSTANT)

public:
    using QObject::QObject;

    static QColor PageColor();
    static QColor BlueColor();
    static QColor DarkTileColor();
    static QColor TileTextColor();
    static QColor FormLabelColor();
    static QColor TextColor();
    static QColor CardPageColor();
    static QColor SeparatorColor();
    static QColor KindLineColor();
    static QColor EntryTextColor();
    static QString TileTitle();
    static QString DarkTileTitle();
    static QUrl ActionRowImage();
    static QUrl FirstInformationImage();
    static QUrl SecondInformationImage();
};

}  // namespace brevinkart
