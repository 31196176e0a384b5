#pragma once

#include "BookmarkSheetCallback.h"
#include "Components/FormSheetState.h"
#include "api/CreateOnce.h"
#include "bookmarks/BookmarkRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The form that writes a note of where a file lives (path, alias, category, tags, description) or
// changes one. It checks the input, writes straight to the server, awaits the list's reload and then
// asks to close. The list's view-model owns it, so closing the sheet leaves a running save to finish.
class LocalFileEditSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the notes list owns its edit sheet")
    Q_PROPERTY(QString sheetTitle READ sheetTitle NOTIFY filled)
    Q_PROPERTY(QStringList categories READ categories NOTIFY filled)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY inputChanged)
    Q_PROPERTY(QString alias READ alias WRITE setAlias NOTIFY inputChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY inputChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY inputChanged)
    Q_PROPERTY(QString tags READ tags WRITE setTags NOTIFY inputChanged)
    Q_PROPERTY(lumora::FormSheetState *form READ form CONSTANT)

public:
    explicit LocalFileEditSheetViewModel(QObject *parent = nullptr);

    // One showing: the note to change (none: a new one), the category names offered, the notes the screen
    // shows (a new one whose save had no answer is looked for among the others) and what runs after a
    // save. Then fill().
    void present(AppState *state, std::optional<LocalFile> file, QStringList categories, QList<LocalFile> shown,
                 BookmarkSheetCallback onSaved);
    // Copies the note into the inputs (all empty for a new one), clearing any error and any save without
    // an answer.
    void fill();

    QString sheetTitle() const { return m_file ? u"编辑引用"_qs : u"新增引用"_qs; }
    QStringList categories() const { return m_categories; }
    QString path() const { return m_path; }
    void setPath(const QString &path);
    QString alias() const { return m_alias; }
    void setAlias(const QString &alias);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    QString category() const { return m_category; }
    void setCategory(const QString &category);
    QString tags() const { return m_tags; }
    void setTags(const QString &tags);
    FormSheetState *form() { return &m_form; }

    // Trims, checks path and alias, sends one request (a change sends all five texts, "" for empty;
    // a new note only the texts given), then awaits the callback and closes; a refusal shows.
    QCoro::Task<> save();
    Q_INVOKABLE void startSave() { save(); }

Q_SIGNALS:
    void filled();
    void inputChanged();

private:
    void setInput(QString &field, const QString &value);

    QPointer<AppState> m_state;
    std::optional<LocalFile> m_file;
    QStringList m_categories;
    QList<LocalFile> m_shown;
    BookmarkSheetCallback m_onSaved;
    OpenCreates m_openCreates;

    QString m_path;
    QString m_alias;
    QString m_description;
    QString m_category;
    QString m_tags;
    FormSheetState m_form{u"保存"_qs, u"保存中…"_qs};
};

} // namespace lumora
