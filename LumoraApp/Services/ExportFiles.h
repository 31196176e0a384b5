#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace lumora::exportfiles {

// Exports are the user's whole data, so they go to a folder only its owner can read, never the shared
// temporary folder, and each is written atomically: a failed write leaves the earlier file as it was.

// The app's own export folder.
QString defaultFolder();
// The folder itself when it exists, else the user's home: where a file dialog opens, since one opened
// on a folder that is missing lists some other folder and fails to save in it.
QString existingFolder(const QString &folder);
// The user's documents folder when it exists, else home.
QString documentsOrHome();
// Makes the folder (owner-only); false with a readable error when it cannot.
bool makePrivateFolder(const QString &folder, QString *error);
bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error);
// Writes the folder and the file in it; the file's path, or an empty text with the error.
QString writeExport(const QString &folder, const QString &fileName, const QByteArray &bytes, QString *error);
// The save dialog's copy of an export to a place the user chose; copying a file onto itself does nothing.
bool saveCopy(const QString &sourcePath, const QUrl &target, QString *error);

} // namespace lumora::exportfiles
