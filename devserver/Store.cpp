#include "Store.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

#include <cerrno>

#include <sys/stat.h>

namespace lumora::devserver {

namespace {

// A write that a full disk cuts short reports no error of its own; the next one fails with the reason.
bool writeAll(QSaveFile &file, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 now = file.write(bytes.constData() + written, bytes.size() - written);
        if (now <= 0)
            return false;
        written += now;
    }
    return true;
}

// Why the write failed, in words for the person whose change was not kept: Qt names a full disk only as
// a "resource error" and a file past the size limit not at all.
QString failureReason(const QFileDevice &file, int code)
{
    if (file.error() == QFileDevice::ResourceError || code == ENOSPC || code == EDQUOT || code == EFBIG)
        return u"磁盘空间不足（或数据文件超出了允许的大小），这次修改没有保存"_qs;
    return file.errorString();
}

} // namespace

Store::Store(QString dataFile) : m_dataFile(std::move(dataFile))
{
}

bool Store::load(QString *error)
{
    m_collections = {};
    m_changed = false;
    if (m_dataFile.isEmpty() || !QFile::exists(m_dataFile))
        return true;
    QFile file(m_dataFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = u"无法读取数据文件 %1：%2"_qs.arg(m_dataFile, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.trimmed().isEmpty())
        return true;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (!document.isObject()) {
        *error = parseError.error != QJsonParseError::NoError
                     ? u"数据文件 %1 不是有效的 JSON：%2"_qs.arg(m_dataFile, parseError.errorString())
                     : u"数据文件 %1 不是 JSON 对象"_qs.arg(m_dataFile);
        return false;
    }
    m_collections = document.object();
    m_saved = m_collections;
    return true;
}

void Store::setValue(const QString &name, const QJsonValue &value)
{
    if (value.isUndefined())
        m_collections.remove(name);
    else
        m_collections.insert(name, value);
    m_changed = true;
}

bool Store::saveChanges(QString *error)
{
    if (!m_changed || m_dataFile.isEmpty())
        return true;
    const QByteArray bytes = QJsonDocument(m_collections).toJson();
    QSaveFile file(m_dataFile);
    // QSaveFile renames a short file over the old one when a full disk cuts a write short or the final
    // flush fails, so both are checked before the commit. The file is the owner's alone, like the app's
    // snapshot.
    const bool written = file.open(QIODevice::WriteOnly) && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) == 0 &&
                         writeAll(file, bytes) && file.flush() && file.commit();
    if (!written) {
        const int code = errno;
        *error = u"无法写入数据文件 %1：%2"_qs.arg(m_dataFile, failureReason(file, code));
        file.cancelWriting();
        // What was answered 500 must not appear later: the state goes back to what the file holds.
        m_collections = m_saved;
        m_changed = false;
        return false;
    }
    m_saved = m_collections;
    m_changed = false;
    return true;
}

} // namespace lumora::devserver
