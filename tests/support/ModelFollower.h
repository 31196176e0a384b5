/*
 * Keeps a second copy of a list model's rows by replaying its signals, so a test can compare the
 * copy with the model and notice a change that was not signalled. It starts from a snapshot;
 * removals and moves then work on the copy alone, while other signals read the model again.
 */
#pragma once

#include "Components/KeyedListModel.h"

#include <QAbstractItemModel>
#include <QList>
#include <QModelIndex>

namespace lumora::test {

// The rows a view of a KeyedListModel holds once it has followed every signal, reading the model only
// for inserted rows, told changes and resets. Equal to the model's rows exactly when the model told
// every change it made.
class ModelFollower {
public:
    // The connections capture this without a context object, so the model must emit nothing once
    // the follower is gone.
    explicit ModelFollower(KeyedListModel &model) : m_model(model)
    {
        m_rows = model.rows();
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex &, int first, int last) { m_rows.remove(first, last - first + 1); });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex &, int first, int last) {
            // Ascending order puts each row at its final index.
            for (int i = first; i <= last; ++i)
                m_rows.insert(i, read(i));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex &, int first, int last, const QModelIndex &, int before) {
                             const int count = last - first + 1;
                             const QList<KeyedListModel::Row> moved = m_rows.mid(first, count);
                             m_rows.remove(first, count);
                             // Qt gives the target as it was before the move, so a move down
                             // shifts it by the rows just taken out. Moving rows 1 to 2 before row
                             // 5 gives 5 - 2 = 3: a b c d e becomes a d e b c.
                             const int at = before > first ? before - count : before;
                             for (int i = 0; i < count; ++i)
                                 m_rows.insert(at + i, moved[i]);
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex &first, const QModelIndex &last) {
                             for (int i = first.row(); i <= last.row(); ++i)
                                 m_rows[i] = read(i);
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] {
            m_rows.clear();
            for (int i = 0; i < m_model.rowCount(); ++i)
                m_rows.append(read(i));
        });
    }

    const QList<KeyedListModel::Row> &rows() const { return m_rows; }

private:
    KeyedListModel::Row read(int i) const
    {
        KeyedListModel::Row row{m_model.rows().at(i).key, {}};
        const QModelIndex at = m_model.index(i);
        // Relies on role numbers running on from Qt::UserRole without gaps: three roles are read
        // as UserRole to UserRole + 2.
        for (int role = 0; role < m_model.roleNames().size(); ++role)
            row.values.append(at.data(Qt::UserRole + role));
        return row;
    }

    KeyedListModel &m_model;
    QList<KeyedListModel::Row> m_rows;
};

} // namespace lumora::test
