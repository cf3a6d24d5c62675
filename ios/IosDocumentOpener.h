#pragma once

#include <QString>

#include "app/shell/DocumentOpener.h"

namespace brevinkart::ios {

// Saves documents into one folder of the app's data and offers them to the system's
// applications for their type.
class IosDocumentOpener final : public DocumentOpener {
public:
    // `folder`: where documents go; empty: DefaultFolder().
    explicit IosDocumentOpener(QString folder = {});

    // The app's data folder joined with Documents/Shared/Files.
    static QString DefaultFolder();

    // The file a document named `fileName` is written to: only the name's last part is kept, so
    // no name leads out of the folder. An empty name, "." and ".." fail with
    // std::invalid_argument.
    QString PathFor(const QString& fileName) const;

    // Writes the bytes (replacing a file of that name; a failed write leaves the old file) and
    // offers the file. A failure to write throws std::runtime_error before anything is offered.
    void OpenDocument(const QByteArray& content, const QString& fileName) override;

private:
    QString folder_;
};

}  // namespace brevinkart::ios
