/*
 * Turns a document's bytes into a file in one folder and passes its URL to OpenWithSystem.
 * OpenDocument settles the path through PathFor, makes the folder, writes the file and only then
 * asks for it to be opened. An exception at one step stops the later ones.
 */
#include "ios/IosDocumentOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>

#include "ios/CopyOffer.h"

namespace brevinkart::ios {

IosDocumentOpener::IosDocumentOpener(QString folder)
    : folder_(folder.isEmpty() ? DefaultFolder() : std::move(folder)) {}

QString IosDocumentOpener::DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Documents/Shared/Files"));
}

QString IosDocumentOpener::PathFor(const QString& fileName) const {
    // Both separators count: a name written on another system must not climb out either.
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Keeps what follows the last slash: "..\a/b.pdf" gives "b.pdf", while "a/" gives an empty
    // name and is refused below.
    name = name.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw std::invalid_argument("A document needs a file name");
    return QDir(folder_).filePath(name);
}

void IosDocumentOpener::OpenDocument(const QByteArray& content, const QString& fileName) {
    const QString path = PathFor(fileName);
    if (!QDir().mkpath(folder_)) throw std::runtime_error("The documents folder cannot be created");
    QSaveFile file(path);
    // Until commit the bytes sit in a temporary file, which QSaveFile discards if an earlier test
    // fails.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error("The document cannot be written: " + file.errorString().toStdString());
    // Opening belongs on the UI thread; from any other thread it is posted there.
    const QUrl url = QUrl::fromLocalFile(path);
    // The lambda holds its own copy of the URL because it may run after this method has returned.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [url] { OpenWithSystem(url); });
}

}  // namespace brevinkart::ios
