#include "Store.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

namespace lumora::devserver {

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
    QSaveFile file(m_dataFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(m_collections).toJson()) < 0 || !file.commit()) {
        *error = u"无法写入数据文件 %1：%2"_qs.arg(m_dataFile, file.errorString());
        return false;
    }
    m_changed = false;
    return true;
}

} // namespace lumora::devserver
