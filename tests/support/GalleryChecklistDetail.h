#pragma once

#include "Features/Checklists/ChecklistDetailViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora::test {

// The checklist detail screen's view-model in a chosen state for the gallery, without a server: a demo
// trip (every status, priorities, emoji of its own and by category, a long entry, one holding markup,
// an entry with a quantity) or an empty list, with an optional error notice, in reorder mode or not.
class GalleryChecklistDetail : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::ChecklistDetailViewModel *viewModel READ viewModel CONSTANT)
    Q_PROPERTY(bool demoData READ demoData WRITE setDemoData NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY changed)

public:
    explicit GalleryChecklistDetail(QObject *parent = nullptr);

    ChecklistDetailViewModel *viewModel() { return &m_viewModel; }
    bool demoData() const { return m_demoData; }
    void setDemoData(bool demo);
    QString errorText() const { return m_errorText; }
    void setErrorText(const QString &text);

    // A trip of that many entries in four categories, a third of them ticked.
    Q_INVOKABLE void fillLongList(int count);
    // The add-item sheet as a user fills it; the emoji sheet of the entry whose emoji is its own.
    Q_INVOKABLE void fillItemSheet();
    Q_INVOKABLE void pickEmojiForOwnEmoji();

Q_SIGNALS:
    void changed();

private:
    ChecklistDetailViewModel m_viewModel;
    bool m_demoData = false;
    QString m_errorText;
};

} // namespace lumora::test
