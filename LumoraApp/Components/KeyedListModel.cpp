#include "Components/KeyedListModel.h"

#include "model/ListChange.h"

#include <QHash>

#include <algorithm>

namespace lumora {

namespace {

// Marks a longest strictly increasing subsequence of `values` (which are distinct).
QList<bool> longestIncreasingRun(const QList<qsizetype> &values)
{
    QList<qsizetype> tails;                     // per length, the index ending the best run of it
    QList<qsizetype> before(values.size(), -1); // per index, the one before it in its run
    for (qsizetype i = 0; i < values.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[i],
                                         [&](qsizetype tail, qsizetype value) { return values[tail] < value; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.append(i);
        else
            *at = i;
    }
    QList<bool> inRun(values.size(), false);
    for (qsizetype i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = before[i])
        inRun[i] = true;
    return inRun;
}

// Rows made again for an unchanged record mostly carry the very key text they had: telling those by its
// address spares reading thousands of texts scattered over the heap.
bool sameKey(const QString &a, const QString &b)
{
    return detail::sameCopy(a, b) || a == b;
}

struct ValueChange {
    qsizetype first;
    qsizetype last;
    QList<int> roles;
};

// The rows whose values differ, rows in a run with the same changed roles taken together. `after` holds
// the rows of `before` from `first` on, with the same keys in the same order.
QList<ValueChange> valueChanges(const QList<KeyedListModel::Row> &before, const QList<KeyedListModel::Row> &after,
                                qsizetype first, qsizetype roleCount)
{
    QList<ValueChange> changes;
    for (qsizetype j = 0; j < after.size(); ++j) {
        const qsizetype i = first + j;
        const QVariantList &was = before[i].values;
        const QVariantList &is = after[j].values;
        if (was.constData() == is.constData())
            continue;
        QList<int> roles;
        for (qsizetype r = 0; r < roleCount; ++r) {
            if (was[r] != is[r])
                roles.append(Qt::UserRole + int(r));
        }
        if (roles.isEmpty())
            continue;
        if (!changes.isEmpty() && changes.last().last == i - 1 && changes.last().roles == roles)
            changes.last().last = i;
        else
            changes.append({i, i, std::move(roles)});
    }
    return changes;
}

} // namespace

KeyedListModel::KeyedListModel(const QList<QByteArray> &roleNames, QObject *parent)
    : QAbstractListModel(parent), m_roleCount(roleNames.size())
{
    for (qsizetype i = 0; i < roleNames.size(); ++i)
        m_roleNames.insert(Qt::UserRole + int(i), roleNames[i]);
}

int KeyedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KeyedListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_rows[index.row()].values.value(role - Qt::UserRole);
}

void KeyedListModel::setRows(QList<Row> rows)
{
    // The rows before and after the stretch a write changed are mostly copies of the shown ones, told by
    // their addresses; only the stretch between them has its keys matched and values compared.
    const ListChange edit = ListChange::between(m_rows, rows);
    const QList<Row> stretch = rows.mid(edit.first, edit.newEnd - edit.first);
    arrangeKeys(stretch, edit.first, edit.oldEnd);
    const QList<ValueChange> changes = valueChanges(m_rows, stretch, edit.first, m_roleCount);
    m_rows = std::move(rows);
    for (const ValueChange &change : changes)
        Q_EMIT dataChanged(index(int(change.first)), index(int(change.last)), change.roles);
}

void KeyedListModel::replaceRows(qsizetype first, qsizetype oldEnd, QList<Row> stretch)
{
    Q_ASSERT(first >= 0 && first <= oldEnd && oldEnd <= m_rows.size());
    arrangeKeys(stretch, first, oldEnd);
    const QList<ValueChange> changes = valueChanges(m_rows, stretch, first, m_roleCount);
    std::move(stretch.begin(), stretch.end(), m_rows.begin() + first);
    for (const ValueChange &change : changes)
        Q_EMIT dataChanged(index(int(change.first)), index(int(change.last)), change.roles);
}

void KeyedListModel::arrangeKeys(const QList<Row> &rows, qsizetype offset, qsizetype oldEnd)
{
    // Both lists are mostly shared with their makers' copies: read through const, they are not copied
    // row by row just to be looked at.
    const QList<Row> &was = m_rows;
    const QList<Row> &is = rows;
    for (const Row &row : is)
        Q_ASSERT(row.values.size() == m_roleCount);
    if (!is.isEmpty()) {
        for (const QVariant &value : is.first().values)
            Q_ASSERT_X(!value.isValid() || value.metaType().isEqualityComparable(), "KeyedListModel::setRows",
                       "a role value that cannot be compared makes its row change at every write");
    }

    // Most writes touch one row: the rows before and after it keep their places and only get compared.
    const qsizetype common = offset + std::min(oldEnd - offset, is.size());
    qsizetype first = offset;
    while (first < common && sameKey(was[first].key, is[first - offset].key))
        ++first;
    qsizetype newEnd = offset + is.size();
    while (oldEnd > first && newEnd > first && sameKey(was[oldEnd - 1].key, is[newEnd - 1 - offset].key)) {
        --oldEnd;
        --newEnd;
    }
    if ((first < oldEnd || first < newEnd) && !(oldEnd == newEnd && movedAlone(rows, offset, first, oldEnd)))
        rearrange(rows, offset, first, oldEnd, newEnd);
}

void KeyedListModel::setRowValues(qsizetype row, QVariantList values)
{
    Q_ASSERT(row >= 0 && row < m_rows.size() && values.size() == m_roleCount);
    QList<int> roles;
    const QVariantList &was = m_rows[row].values;
    for (qsizetype r = 0; r < m_roleCount; ++r) {
        if (was[r] != values[r])
            roles.append(Qt::UserRole + int(r));
    }
    m_rows[row].values = std::move(values);
    if (!roles.isEmpty())
        Q_EMIT dataChanged(index(int(row)), index(int(row)), roles);
}

void KeyedListModel::resetRows(QList<Row> rows)
{
    for (const Row &row : std::as_const(rows))
        Q_ASSERT(row.values.size() == m_roleCount);
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void KeyedListModel::moveRows(qsizetype first, qsizetype count, qsizetype before)
{
    Q_ASSERT(count > 0 && first >= 0 && first + count <= m_rows.size() && before >= 0 && before <= m_rows.size());
    if (before >= first && before <= first + count)
        return;
    beginMoveRows({}, int(first), int(first + count - 1), {}, int(before));
    const auto rows = m_rows.begin();
    if (before < first)
        std::rotate(rows + before, rows + first, rows + first + count);
    else
        std::rotate(rows + first, rows + first + count, rows + before);
    endMoveRows();
}

bool KeyedListModel::movedAlone(const QList<Row> &rows, qsizetype offset, qsizetype first, qsizetype end)
{
    const QList<Row> &was = m_rows;
    const auto shifted = [&](qsizetype oldFirst, qsizetype newFirst) {
        for (qsizetype i = 0; i < end - first - 1; ++i) {
            if (!sameKey(was[oldFirst + i].key, rows[newFirst + i - offset].key))
                return false;
        }
        return true;
    };
    if (sameKey(was[first].key, rows[end - 1 - offset].key) && shifted(first + 1, first)) {
        beginMoveRows({}, int(first), int(first), {}, int(end));
        m_rows.move(first, end - 1);
        endMoveRows();
        return true;
    }
    if (sameKey(was[end - 1].key, rows[first - offset].key) && shifted(first, first + 1)) {
        beginMoveRows({}, int(end - 1), int(end - 1), {}, int(first));
        m_rows.move(end - 1, first);
        endMoveRows();
        return true;
    }
    return false;
}

void KeyedListModel::rearrange(const QList<Row> &rows, qsizetype offset, qsizetype first, qsizetype oldEnd,
                               qsizetype newEnd)
{
    const qsizetype oldCount = oldEnd - first;
    const qsizetype newCount = newEnd - first;

    // Pair each new row with the old row of its key, the n-th with the n-th.
    // Per key the next old row not yet taken, counted from 1 (0: none left), and per old row the next
    // one of its key.
    QHash<QString, qsizetype> nextOfKey;
    nextOfKey.reserve(oldCount);
    QList<qsizetype> laterOfKey(oldCount);
    for (qsizetype i = oldCount - 1; i >= 0; --i) {
        qsizetype &next = nextOfKey[m_rows[first + i].key];
        laterOfKey[i] = next;
        next = i + 1;
    }
    QList<qsizetype> oldOfNew(newCount, -1);
    QList<bool> kept(oldCount, false);
    for (qsizetype j = 0; j < newCount; ++j) {
        const auto at = nextOfKey.find(rows[first + j - offset].key);
        if (at != nextOfKey.end() && *at > 0) {
            const qsizetype old = *at - 1;
            oldOfNew[j] = old;
            kept[old] = true;
            *at = laterOfKey[old];
        }
    }

    for (qsizetype end = oldCount; end > 0;) {
        if (kept[end - 1]) {
            --end;
            continue;
        }
        qsizetype start = end - 1;
        while (start > 0 && !kept[start - 1])
            --start;
        beginRemoveRows({}, int(first + start), int(first + end - 1));
        m_rows.remove(first + start, end - start);
        endRemoveRows();
        end = start;
    }

    // From here on a row is named by an id: the kept rows by their order among themselves, the new
    // rows after them. place[id] is where the row stands now, counted from `first`.
    QList<qsizetype> rankOfOld(oldCount, -1);
    qsizetype keptCount = 0;
    for (qsizetype i = 0; i < oldCount; ++i) {
        if (kept[i])
            rankOfOld[i] = keptCount++;
    }
    QList<qsizetype> idOfNew(newCount);
    QList<qsizetype> keptRanks;
    keptRanks.reserve(keptCount);
    for (qsizetype j = 0, added = 0; j < newCount; ++j) {
        if (oldOfNew[j] >= 0) {
            idOfNew[j] = rankOfOld[oldOfNew[j]];
            keptRanks.append(idOfNew[j]);
        } else {
            idOfNew[j] = keptCount + added++;
        }
    }
    const QList<bool> staysInRun = longestIncreasingRun(keptRanks);
    QList<qsizetype> shown(keptCount); // ids by place
    QList<qsizetype> place(newCount);
    for (qsizetype id = 0; id < keptCount; ++id) {
        shown[id] = id;
        place[id] = id;
    }
    const auto renumberFrom = [&](qsizetype from, qsizetype to) {
        for (qsizetype p = from; p < to; ++p)
            place[shown[p]] = p;
    };

    // Each row that is not in the run moves, and each new row is inserted, right after the row that
    // precedes it in the new order; the run stays, and ends up in order around them.
    for (qsizetype j = 0, keptSeen = 0; j < newCount;) {
        const qsizetype target = j == 0 ? 0 : place[idOfNew[j - 1]] + 1;
        if (oldOfNew[j] < 0) {
            qsizetype end = j + 1;
            while (end < newCount && oldOfNew[end] < 0)
                ++end;
            beginInsertRows({}, int(first + target), int(first + target + end - j - 1));
            m_rows.insert(first + target, end - j, Row{});
            for (qsizetype k = j; k < end; ++k) {
                m_rows[first + target + k - j] = rows[first + k - offset];
                shown.insert(target + k - j, idOfNew[k]);
            }
            endInsertRows();
            renumberFrom(target, shown.size());
            j = end;
            continue;
        }
        if (!staysInRun[keptSeen++]) {
            const qsizetype from = place[idOfNew[j]];
            const qsizetype to = from < target ? target - 1 : target;
            if (from != to) {
                beginMoveRows({}, int(first + from), int(first + from), {}, int(first + (from < to ? to + 1 : to)));
                m_rows.move(first + from, first + to);
                shown.move(from, to);
                endMoveRows();
                renumberFrom(std::min(from, to), std::max(from, to) + 1);
            }
        }
        ++j;
    }
}

} // namespace lumora
