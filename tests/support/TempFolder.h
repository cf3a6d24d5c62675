#pragma once

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A folder that exists for the life of the object and is removed with it.
class TempFolder {
public:
    TempFolder();
    QString Path() const { return dir_.path(); }
    // Absolute path of `name` inside the folder (nothing is created).
    QString FilePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace testsupport
