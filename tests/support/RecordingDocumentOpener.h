#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>

#include "app/shell/DocumentOpener.h"

namespace testsupport {

// Records every document, in order, and writes nothing; fails with `Failure` (after recording)
// when set, as an unwritable file would. `Journal` gets "OpenDocument <file name>" per call; point
// several fakes at one journal to see the order across them.
class RecordingDocumentOpener : public brevinkart::DocumentOpener {
public:
    struct Document {
        QByteArray Content;
        QString FileName;
    };

    QList<Document> Documents;
    std::exception_ptr Failure;
    std::shared_ptr<QStringList> Journal = std::make_shared<QStringList>();

    void OpenDocument(const QByteArray& content, const QString& fileName) override {
        Documents.append({content, fileName});
        Journal->append(QStringLiteral("OpenDocument ") + fileName);
        if (Failure) std::rethrow_exception(Failure);
    }
};

}  // namespace testsupport
