#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QUrl>

namespace brevinkart {

// The plain colours and pictures of the card, information and message pages'
// view trees (backgrounds, separators, indicators), in one place so that no
// view tree holds a literal: `CardPagesLook.pageColor`. What styles a control
// (the card tiles, the buttons) is an application style instead.
class CardPagesLook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The page colour of every page (BasePage's background).
    Q_PROPERTY(QColor pageColor READ PageColor CONSTANT)
    // The application's blue: busy indicators.
    Q_PROPERTY(QColor blueColor READ BlueColor CONSTANT)
    // Captions of the card connection form.
    Q_PROPERTY(QColor formLabelColor READ FormLabelColor CONSTANT)
    Q_PROPERTY(QColor textColor READ TextColor CONSTANT)
    // The loyalty card page: its background, the gaps between blocks and the separators.
    Q_PROPERTY(QColor cardPageColor READ CardPageColor CONSTANT)
    Q_PROPERTY(QColor separatorColor READ SeparatorColor CONSTANT)
    // The kind line of the message form, and the text of its entries.
    Q_PROPERTY(QColor kindLineColor READ KindLineColor CONSTANT)
    Q_PROPERTY(QColor entryTextColor READ EntryTextColor CONSTANT)
    // The image at the end of the loyalty card page's action rows.
    Q_PROPERTY(QUrl actionRowImage READ ActionRowImage CONSTANT)
    Q_PROPERTY(QUrl firstInformationImage READ FirstInformationImage CONSTANT)
    Q_PROPERTY(QUrl secondInformationImage READ SecondInformationImage CONSTANT)

public:
    using QObject::QObject;

    static QColor PageColor();
    static QColor BlueColor();
    static QColor FormLabelColor();
    static QColor TextColor();
    static QColor CardPageColor();
    static QColor SeparatorColor();
    static QColor KindLineColor();
    static QColor EntryTextColor();
    static QUrl ActionRowImage();
    static QUrl FirstInformationImage();
    static QUrl SecondInformationImage();
};

}  // namespace brevinkart
