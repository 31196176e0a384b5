#pragma once

#include "BookmarkBatchMoveViewModel.h"
#include "BookmarkCategoryManagerViewModel.h"
#include "BookmarkEditSheetViewModel.h"
#include "BookmarkImportSheetViewModel.h"
#include "BookmarksHomeViewModel.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// What the bookmark home screen does beyond its list: the edit, category, batch move and import sheets it
// presents (their view-models live here, beside the screen's, so closing a sheet leaves its request
// running), the batch delete of the selection and the export of every bookmark into a file.
//
// The selection holds ids: a batch action takes every selected id, also those hidden by a search.
class BookmarkHomeActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::BookmarksHomeViewModel *home READ home WRITE setHome NOTIFY homeChanged)
    Q_PROPERTY(lumora::BookmarkEditSheetViewModel *editSheet READ editSheet CONSTANT)
    Q_PROPERTY(lumora::BookmarkCategoryManagerViewModel *categoryManager READ categoryManager CONSTANT)
    Q_PROPERTY(lumora::BookmarkBatchMoveViewModel *batchMove READ batchMove CONSTANT)
    Q_PROPERTY(lumora::BookmarkImportSheetViewModel *importSheet READ importSheet CONSTANT)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY selectionChanged)
    Q_PROPERTY(QString batchDeleteMessage READ batchDeleteMessage NOTIFY selectionChanged)
    Q_PROPERTY(QString batchDeleteConfirmText READ batchDeleteConfirmText NOTIFY selectionChanged)
    Q_PROPERTY(QString exportFileId READ exportFileId NOTIFY exportFileChanged)
    Q_PROPERTY(QString exportFileName READ exportFileName NOTIFY exportFileChanged)
    Q_PROPERTY(QString exportSaveError READ exportSaveError NOTIFY exportFileChanged)

public:
    // One finished export: a new id each time, so each export presents its sheet anew.
    struct ExportFile {
        QString id;
        QString path;
    };

    explicit BookmarkHomeActions(QObject *parent = nullptr);

    BookmarksHomeViewModel *home() const { return m_home; }
    void setHome(BookmarksHomeViewModel *home);
    BookmarkEditSheetViewModel *editSheet() { return &m_editSheet; }
    BookmarkCategoryManagerViewModel *categoryManager() { return &m_categoryManager; }
    BookmarkBatchMoveViewModel *batchMove() { return &m_batchMove; }
    BookmarkImportSheetViewModel *importSheet() { return &m_importSheet; }

    // Fill a sheet from the home screen as it is now; the sheet then opens.
    Q_INVOKABLE void presentEdit();
    Q_INVOKABLE void presentCategories();
    Q_INVOKABLE void presentBatchMove();
    Q_INVOKABLE void presentImport();

    QString selectionText() const;
    QString batchDeleteMessage() const;
    QString batchDeleteConfirmText() const;
    // Deletes every selected id in one request; success empties the selection, tells the count and
    // reloads; a failure keeps the selection. Nothing happens without a selection.
    QCoro::Task<> batchDelete();
    Q_INVOKABLE void startBatchDelete() { batchDelete(); }

    // Where exports are written (owner-only); the app's export folder unless a test sets another.
    QString exportFolder() const { return m_exportFolder; }
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    const std::optional<ExportFile> &exportFile() const { return m_exportFile; }
    // A finished export, which presents the export sheet.
    void setExportFile(ExportFile file);
    QString exportFileId() const { return m_exportFile ? m_exportFile->id : QString(); }
    QString exportFileName() const;
    QString exportSaveError() const { return m_exportSaveError; }
    // Fetches the export ("html" or "json"), replaces the file of that name atomically and presents
    // the export sheet; a failed request or write keeps the earlier file and shows in the home notice.
    QCoro::Task<> runExport(QString format);
    Q_INVOKABLE void startExport(const QString &format) { runExport(format); }
    Q_INVOKABLE void closeExport();
    // The save dialog's copy; a failure shows in the export sheet and the export stays.
    Q_INVOKABLE bool saveExportAs(const QUrl &target);
    // The save dialog's proposal: the export's name in the user's documents.
    Q_INVOKABLE QUrl proposedSaveUrl() const;

Q_SIGNALS:
    void homeChanged();
    void selectionChanged();
    void exportFileChanged();

private:
    QPointer<BookmarksHomeViewModel> m_home;
    QMetaObject::Connection m_selectionConnection;
    BookmarkEditSheetViewModel m_editSheet;
    BookmarkCategoryManagerViewModel m_categoryManager;
    BookmarkBatchMoveViewModel m_batchMove;
    BookmarkImportSheetViewModel m_importSheet;
    QString m_exportFolder;
    std::optional<ExportFile> m_exportFile;
    QString m_exportSaveError;
};

} // namespace lumora
