#pragma once

#include "Features/Bookmarks/BookmarkHomeActions.h"
#include "Features/Bookmarks/BookmarksHomeViewModel.h"
#include "Features/Bookmarks/LocalFilesViewModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora::test {

// A bookmark home screen's view-model in a chosen state for the gallery, without a server: the demo
// bookmarks (long Chinese names, an empty category, one uncategorised, icons for some sites) or
// nothing, with an optional error notice or failed load and search text.
class GalleryBookmarks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::BookmarksHomeViewModel *viewModel READ viewModel CONSTANT)
    Q_PROPERTY(bool demoData READ demoData WRITE setDemoData NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText WRITE setErrorText NOTIFY changed)
    // A load that failed with this text; the lists shown stay.
    Q_PROPERTY(QString loadFailure READ loadFailure WRITE setLoadFailure NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)

public:
    explicit GalleryBookmarks(QObject *parent = nullptr);

    BookmarksHomeViewModel *viewModel() { return &m_viewModel; }
    bool demoData() const { return m_demoData; }
    void setDemoData(bool demo);
    QString errorText() const { return m_errorText; }
    void setErrorText(const QString &text);
    QString loadFailure() const { return m_viewModel.loadFailure(); }
    void setLoadFailure(const QString &text);
    QString searchText() const { return m_viewModel.searchText(); }
    void setSearchText(const QString &text);

    // The sheets' states that need a server otherwise: the manager's categories, a finished export.
    Q_INVOKABLE void fillCategoryManager(lumora::BookmarkCategoryManagerViewModel *manager);
    Q_INVOKABLE void showExport(lumora::BookmarkHomeActions *actions);
    // The import sheet with a pasted export of 20 links (stage "preview"), after importing two
    // ("result") or after a refused second import ("error").
    Q_INVOKABLE void fillImport(lumora::BookmarkImportSheetViewModel *sheet, const QString &stage);
    // The notes on local files: long Chinese names and paths, one note without anything optional.
    Q_INVOKABLE void fillLocalFiles(lumora::LocalFilesViewModel *files);

Q_SIGNALS:
    void changed();

private:
    BookmarksHomeViewModel m_viewModel;
    bool m_demoData = false;
    QString m_errorText;
};

} // namespace lumora::test
