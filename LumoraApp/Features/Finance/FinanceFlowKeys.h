#pragma once

#include <QHash>
#include <QString>

namespace lumora {

// List keys of records by id and by how many records with that id came before, so that records the
// server has not numbered yet (all with the id "") never share a key.
class FinanceRowKeys {
public:
    QString next(const QString &id)
    {
        const int seen = m_seen[id]++;
        return id + QChar(0x1f) + QString::number(seen);
    }

private:
    QHash<QString, int> m_seen;
};

} // namespace lumora
