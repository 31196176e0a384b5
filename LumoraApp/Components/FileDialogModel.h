#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What LMFileDialog decides: whether the desktop's own dialog is there to use, the folder the dialog
// opens in (one that exists), and, in the app's own dialog, the folder on show, the name typed or
// picked and the file that name stands for. A typed name needs no extension: the first name filter's
// is added. Folders are local; the dialog lists them, this model says where it is and what it gives.
class FileDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool saving READ saving WRITE setSaving NOTIFY savingChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters WRITE setNameFilters NOTIFY nameFiltersChanged)
    Q_PROPERTY(lumora::FileDialogModel::Place startPlace READ startPlace WRITE setStartPlace NOTIFY startPlaceChanged)
    Q_PROPERTY(QStringList globs READ globs NOTIFY nameFiltersChanged)
    Q_PROPERTY(QString defaultSuffix READ defaultSuffix NOTIFY nameFiltersChanged)
    Q_PROPERTY(QUrl folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(QString folderLabel READ folderLabel NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(QVariantList places READ places NOTIFY folderChanged)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName NOTIFY fileNameChanged)
    Q_PROPERTY(bool canAccept READ canAccept NOTIFY fileNameChanged)
    Q_PROPERTY(QUrl selectedFile READ selectedFile NOTIFY fileNameChanged)
    Q_PROPERTY(QString acceptText READ acceptText NOTIFY savingChanged)
    Q_PROPERTY(bool desktopDialog READ desktopDialog CONSTANT)

public:
    // The folder a dialog that is given no proposal opens in, when it exists (else home).
    enum class Place { Home, Documents, Pictures };
    Q_ENUM(Place)

    explicit FileDialogModel(QObject *parent = nullptr);

    // True when the platform theme (the desktop's GTK, portal or KDE integration) shows file dialogs
    // of its own; under a bare X server, offscreen or without a desktop session it does not.
    static bool desktopOffersFileDialog();

    bool saving() const { return m_saving; }
    void setSaving(bool saving);
    // As a file dialog takes them: "Markdown (*.md)", "图片 (*.jpg *.png)".
    QStringList nameFilters() const { return m_nameFilters; }
    void setNameFilters(const QStringList &filters);
    Place startPlace() const { return m_startPlace; }
    void setStartPlace(Place place);
    // The patterns of every filter, for the listing; none lists every file.
    QStringList globs() const;
    // "md" for "Markdown (*.md)": the first filter's first pattern, when it is a plain extension.
    QString defaultSuffix() const;

    QUrl folder() const { return QUrl::fromLocalFile(m_folder); }
    // The folder as the user reads it: "~" for home, "~/Documents" under it.
    QString folderLabel() const;
    bool canGoUp() const;
    // The folders to jump to, each {title, folder, symbol}: home, and documents, pictures, desktop and
    // downloads where they exist.
    QVariantList places() const;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name);
    // Saving: a name that is a file name (not empty, no "/", not "." or ".."); opening: a name of a
    // file that is there.
    bool canAccept() const;
    // The file the dialog gives: the name in the folder on show, with the default suffix when saving a
    // name that has none; empty while it cannot accept.
    QUrl selectedFile() const;
    QString acceptText() const { return m_saving ? u"保存"_qs : u"打开"_qs; }
    bool desktopDialog() const { return desktopOffersFileDialog(); }

    // Starts a dialog. Saving, `proposal` is a file: its folder is shown and its name typed in; opening,
    // it is a folder. An empty proposal starts in the start place. A folder that is missing gives home.
    Q_INVOKABLE void start(const QUrl &proposal = {});
    // Shows a folder: one of `places`, or one listed in the folder on show.
    Q_INVOKABLE void enter(const QUrl &folder);
    Q_INVOKABLE void goUp();
    // A file of the listing was picked: its name becomes the name.
    Q_INVOKABLE void pick(const QUrl &file);

Q_SIGNALS:
    void savingChanged();
    void nameFiltersChanged();
    void startPlaceChanged();
    void folderChanged();
    void fileNameChanged();

private:
    QString placeFolder(Place place) const;
    void show(const QString &folder);

    bool m_saving = false;
    QStringList m_nameFilters;
    Place m_startPlace = Place::Home;
    QString m_folder;
    QString m_fileName;
};

} // namespace lumora
