#pragma once

#include <QObject>
#include <QString>

namespace brevinkart {

// One kind of message the user can write: its title, a line about it and the
// kind number the message form sends.
struct MessageKindEntry {
    Q_GADGET
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QString Detail MEMBER Detail)
    Q_PROPERTY(int Kind MEMBER Kind)

public:
    QString Title;
    QString Detail;
    int Kind = 0;

    friend bool operator==(const MessageKindEntry&, const MessageKindEntry&) = default;
};

}  // namespace brevinkart
