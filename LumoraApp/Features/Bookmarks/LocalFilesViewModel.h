#pragma once

#include "Components/KeyedListModel.h"
#include "Components/LoadGate.h"
#include "Components/NoticeState.h"
#include "LocalFileEditSheetViewModel.h"
#include "bookmarks/BookmarkRecords.h"

#include "State/AppState.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The "文档 / 资料" segment: notes of where files live on other computers, filtered on the device by
// category and search text. A path is only ever copied, never opened. Every write reloads the lists;
// nothing is kept.
//
// `rows` holds the notes shown; roles: fileId, symbol, alias, path (cut in the middle to fit two
// lines), description, category, tags (a list), accessText, updatedText.
class LocalFilesViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(lumora::NoticeState *notice READ notice CONSTANT)
    Q_PROPERTY(lumora::KeyedListModel *rows READ rows CONSTANT)
    Q_PROPERTY(lumora::LocalFileEditSheetViewModel *editSheet READ editSheet CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY contentChanged)
    Q_PROPERTY(bool noMatch READ noMatch NOTIFY contentChanged)
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY contentChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString filterCategory READ filterCategory WRITE setFilterCategory NOTIFY filterChanged)
    Q_PROPERTY(bool showEdit READ showEdit WRITE setShowEdit NOTIFY sheetsChanged)
    Q_PROPERTY(bool showDelete READ showDelete WRITE setShowDelete NOTIFY sheetsChanged)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY sheetsChanged)

public:
    // Paths longer than this (a CJK character counting twice) lose their middle.
    static constexpr int pathWidth = 84;

    explicit LocalFilesViewModel(QObject *parent = nullptr);

    // Without a state the screen loads nothing (the gallery fills it with setContent()).
    AppState *appState() const { return m_state; }
    void setAppState(AppState *state);
    // The moment "更新于 …" counts from: the app's clock, or the gallery's fixed one.
    void setFixedNow(const QDateTime &now);

    bool loading() const { return m_loading; }
    NoticeState *notice() { return &m_notice; }
    KeyedListModel *rows() { return &m_rows; }
    LocalFileEditSheetViewModel *editSheet() { return &m_editSheet; }

    const QList<LocalFile> &files() const { return m_files; }
    const QStringList &categoryNames() const { return m_categoryNames; }
    // What a finished load applies; the spinner ends.
    void setContent(QList<LocalFile> files, QStringList categoryNames);

    QString subtitle() const;
    bool isEmpty() const { return m_files.isEmpty(); }
    bool noMatch() const { return !m_files.isEmpty() && m_shown.isEmpty(); }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    // "" for every category; otherwise only notes of exactly this category.
    QString filterCategory() const { return m_filterCategory; }
    void setFilterCategory(const QString &category);
    // The notes of the category filter holding the trimmed, lower-cased search text in their alias,
    // path, description or tags text as written (commas included), in the server's order.
    QList<LocalFile> filteredFiles() const;

    bool showEdit() const { return m_showEdit; }
    void setShowEdit(bool shown);
    bool showDelete() const { return m_showDelete; }
    void setShowDelete(bool shown);
    QString deleteMessage() const;

    // Fetches notes and category names at once and applies them only when both arrived, and only for
    // the load started last; a failure shows in the notice and the lists stay.
    QCoro::Task<> load();
    Q_INVOKABLE void startLoad() { load(); }

    Q_INVOKABLE void copyPath(const QString &path);
    // A row's "复制路径": the note's whole path, not the shortened one shown.
    Q_INVOKABLE void copyFilePath(qint64 id);
    // The "＋" of the header and a row's "编辑": the sheet then opens with presentEdit().
    Q_INVOKABLE void addFile();
    Q_INVOKABLE void editFile(qint64 id);
    Q_INVOKABLE void presentEdit();
    // A row's "删除": asks first; the dialog's "删除" then deletes.
    Q_INVOKABLE void askDelete(qint64 id);
    Q_INVOKABLE void confirmDelete();
    QCoro::Task<> deleteFile(LocalFile file);

    // A path cut in its middle ("…") to at most `width` columns, a wide character taking two.
    static QString shortenedPath(const QString &path, int width = pathWidth);

Q_SIGNALS:
    void appStateChanged();
    void loadingChanged();
    void contentChanged();
    void filterChanged();
    void sheetsChanged();

private:
    void rebuildRows();
    std::optional<LocalFile> file(qint64 id) const;
    QDateTime now() const;

    QPointer<AppState> m_state;
    QMetaObject::Connection m_clockConnection;
    QDateTime m_fixedNow;
    LoadGate m_gate;
    NoticeState m_notice;
    KeyedListModel m_rows{
        {"fileId", "symbol", "alias", "path", "description", "category", "tags", "accessText", "updatedText"}};
    LocalFileEditSheetViewModel m_editSheet;

    QList<LocalFile> m_files;
    QStringList m_categoryNames;
    QList<LocalFile> m_shown;
    QString m_searchText;
    QString m_filterCategory;
    bool m_loading = true;

    bool m_showEdit = false;
    bool m_showDelete = false;
    std::optional<LocalFile> m_editingFile;
    std::optional<LocalFile> m_pendingDelete;
};

} // namespace lumora
