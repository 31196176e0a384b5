/*
 * Picks folders for exports and writes files into them. An export first makes its folder private
 * and then writes the bytes through a temporary file that replaces the target on commit; saving a
 * copy reads an earlier export and uses the same atomic write. Failures are reported through
 * `error`, which must not be null.
 */
#include "Services/ExportFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace lumora::exportfiles {

QString defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).filePath(u"exports"_qs);
}

QString existingFolder(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString documentsOrHome()
{
    return existingFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

bool makePrivateFolder(const QString &folder, QString *error)
{
    if (!QDir().mkpath(folder)) {
        *error = u"无法创建文件夹 "_qs + folder;
        return false;
    }
    // Also reached when the folder already existed, since mkpath succeeds then, so its permissions
    // are set again on every export.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Without a commit QSaveFile discards its temporary file, so a short write leaves the target
    // untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QString writeExport(const QString &folder, const QString &fileName, const QByteArray &bytes, QString *error)
{
    const QString target = QDir(folder).filePath(fileName);
    if (!makePrivateFolder(folder, error) || !writeAtomically(target, bytes, error))
        return {};
    return target;
}

bool saveCopy(const QString &sourcePath, const QUrl &target, QString *error)
{
    if (!target.isLocalFile()) {
        *error = u"只能保存到本机文件夹"_qs;
        return false;
    }
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    // Compared after opening, so an unreadable source is an error even when it is also the target.
    if (QFileInfo(target.toLocalFile()) == QFileInfo(sourcePath))
        return true;
    return writeAtomically(target.toLocalFile(), source.readAll(), error);
}

} // namespace lumora::exportfiles
