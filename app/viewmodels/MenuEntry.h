#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "toolkit/data/Command.h"

namespace brevinkart {

// A row of the side menu or of the start page's shortcuts: a title, an icon
// file name and the page kind it stands for. Shortcut rows also carry the
// command they run and an extra text; the side menu leaves both empty.
struct MenuEntry {
    Q_GADGET
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QString Icon MEMBER Icon)
    Q_PROPERTY(toolkit::Command* Command READ CommandObject)
    Q_PROPERTY(QString ExtraText MEMBER ExtraText)
    Q_PROPERTY(int PageKind MEMBER PageKind)

public:
    QString Title;
    QString Icon;
    // Owned by whoever made it (the view model whose action it runs); null
    // once that owner is gone.
    QPointer<toolkit::Command> Command;
    QString ExtraText;
    int PageKind = 0;

    toolkit::Command* CommandObject() const { return Command.data(); }

    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

}  // namespace brevinkart

Q_DECLARE_METATYPE(brevinkart::MenuEntry)
