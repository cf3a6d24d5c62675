#pragma once

#include <QByteArray>
#include <QString>

namespace brevinkart {

// Saves a document and offers it to the applications that can open it.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;

    // Writes `content` as `fileName` into the app's document folder (replacing a file of that
    // name) and offers it to other applications. A file that cannot be written fails before
    // anything is offered.
    virtual void OpenDocument(const QByteArray& content, const QString& fileName) = 0;
};

}  // namespace brevinkart
