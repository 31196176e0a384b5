#pragma once

#include "model/SameCopy.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The rows of a list that a view-model recomputes from the document at every change. Each time it is
// given the whole new list, it works out what changed by the rows' keys and tells the views with the
// fewest removes, moves, inserts and role changes, so a delegate stays the same object while its row
// lives on: scroll position, an open swipe or menu and a focused field survive a write.
//
// A view-model makes one with its role names and calls setRows() with the rows in display order:
//
//     KeyedListModel rows{{"content", "projectName", "taskId"}};
//     rows.setRows({{task.id, {QVariant::fromValue(TaskRowContent(task, now)), name, task.id}}, ...});
//
// and a QML delegate reads the roles as required properties (required property taskRowContent content).
// Role values must compare with == inside a QVariant (Qt's own types, and gadgets that define
// operator==), or every row counts as changed at every setRows().
//
// Keys need not be unique (tasks the server has not numbered all have the id ""): the rows at the start
// and at the end that keep their keys keep their places, and between them the n-th new row with a key
// takes the place of the n-th old one.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view-models make their lists")

public:
    struct Row {
        QString key;
        QVariantList values; // one per role, in the order of the role names

        bool operator==(const Row &) const = default;
    };

    explicit KeyedListModel(const QList<QByteArray> &roleNames, QObject *parent = nullptr);

    const QList<Row> &rows() const { return m_rows; }
    void setRows(QList<Row> rows);
    // Replaces the rows from `first` up to `oldEnd` by `stretch`, the rows around it staying as they
    // are, and tells the views as setRows() does: for a view-model that knows the stretch an edit
    // touched, which setRows would find by walking every row.
    void replaceRows(qsizetype first, qsizetype oldEnd, QList<Row> stretch);
    // Replaces the values of one row, whose key stays, and tells the views the roles that changed: for
    // a view-model that knows the one row an edit touched, which setRows would find by comparing all.
    void setRowValues(qsizetype row, QVariantList values);
    // Replaces every row with one model reset: for a list that is swapped for another whose keys
    // cannot meet the shown ones (a search over a grouped list), where matching them row by row would
    // cost more than new delegates.
    void resetRows(QList<Row> rows);
    // Moves `count` rows from `first` to stand before the row now at `before` (counted before the
    // move, as beginMoveRows counts), as one move: for a view-model that knows a whole block moved
    // (a section whose rank changed), which setRows would move row by row.
    void moveRows(qsizetype first, qsizetype count, qsizetype before);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override { return m_roleNames; }

private:
    // Brings the keys of m_rows from `offset` up to `oldEnd` into the order of the new rows' keys, the
    // new row at a place p being rows[p - offset]; their values are left to the caller.
    void arrangeKeys(const QList<Row> &rows, qsizetype offset, qsizetype oldEnd);
    // In both, the new row at a place p is rows[p - offset].
    // Most edits that reorder a list move one row: its key is at one end of the rows between first and
    // end, and the others are shifted by one. Moves it, if so.
    bool movedAlone(const QList<Row> &rows, qsizetype offset, qsizetype first, qsizetype end);
    // Brings the keys of m_rows, between first and the given ends, into the order of the new rows'
    // keys: the rows whose keys are gone are removed, the longest run of rows already in order stays
    // put, every other kept row moves once, and the new ones are inserted with their values.
    void rearrange(const QList<Row> &rows, qsizetype offset, qsizetype first, qsizetype oldEnd, qsizetype newEnd);

    QHash<int, QByteArray> m_roleNames;
    qsizetype m_roleCount = 0;
    QList<Row> m_rows;
};

// Whether the two rows share their key text and their values, so that they are one row: a list a
// view-model makes again holds its unchanged rows this way.
inline bool isSameCopy(const KeyedListModel::Row &a, const KeyedListModel::Row &b)
{
    return detail::sameCopy(a.key, b.key) && detail::sameCopy(a.values, b.values);
}

} // namespace lumora
