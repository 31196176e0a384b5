/*
 * Tracks a folder and a file name, and works out on demand the file they stand for. start() sets
 * both, from a proposal or the start place; enter() and goUp() change the folder through show(),
 * while pick() and typing change the name. canAccept() and selectedFile() also depend on the mode,
 * the folder and the filters, so a change of these emits fileNameChanged() too. start() reads the
 * mode and the start place, which must therefore be set before it.
 */
#include "Components/FileDialogModel.h"

#include "Services/ExportFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVariantMap>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformtheme.h>

namespace lumora {

namespace {

// The patterns between the parentheses of "名称 (*.a *.b)", or the whole filter when it has none.
QStringList patternsOf(const QString &filter)
{
    // Takes the first pair of parentheses: "图片 (*.jpg *.png)" gives "*.jpg" and "*.png", while a
    // bare "*.md" stands for itself.
    static const QRegularExpression inParentheses(uR"(\(([^)]*)\))"_qs);
    const QRegularExpressionMatch match = inParentheses.match(filter);
    const QString patterns = match.hasMatch() ? match.captured(1) : filter;
    return patterns.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

FileDialogModel::FileDialogModel(QObject *parent) : QObject(parent), m_folder(QDir::homePath())
{
}

bool FileDialogModel::desktopOffersFileDialog()
{
    const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    return theme && theme->usePlatformNativeDialog(QPlatformTheme::FileDialog);
}

void FileDialogModel::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
    // The name is the same, but canAccept() asks for an existing file only when opening, and
    // selectedFile() adds a suffix only when saving.
    Q_EMIT fileNameChanged();
}

void FileDialogModel::setNameFilters(const QStringList &filters)
{
    if (m_nameFilters == filters)
        return;
    m_nameFilters = filters;
    Q_EMIT nameFiltersChanged();
    Q_EMIT fileNameChanged();
}

void FileDialogModel::setStartPlace(Place place)
{
    if (m_startPlace == place)
        return;
    m_startPlace = place;
    Q_EMIT startPlaceChanged();
}

QStringList FileDialogModel::globs() const
{
    QStringList globs;
    for (const QString &filter : m_nameFilters)
        globs += patternsOf(filter);
    return globs;
}

QString FileDialogModel::defaultSuffix() const
{
    // Only an asterisk, a dot and word characters match: "*.md" gives "md", while "*" and
    // "*.tar.gz" give no suffix.
    static const QRegularExpression extension(uR"(^\*\.(\w+)$)"_qs);
    if (m_nameFilters.isEmpty())
        return {};
    const QStringList patterns = patternsOf(m_nameFilters.first());
    if (patterns.isEmpty())
        return {};
    const QRegularExpressionMatch match = extension.match(patterns.first());
    return match.hasMatch() ? match.captured(1) : QString();
}

QString FileDialogModel::folderLabel() const
{
    const QString home = QDir::homePath();
    if (m_folder == home)
        return u"~"_qs;
    // The slash keeps "/home/me2" from passing as a folder under "/home/me"; mid() leaves it in,
    // so "/home/me/Documents" becomes "~/Documents".
    if (m_folder.startsWith(home + u'/'))
        return u"~"_qs + m_folder.mid(home.size());
    return m_folder;
}

bool FileDialogModel::canGoUp() const
{
    return !QDir(m_folder).isRoot();
}

QString FileDialogModel::placeFolder(Place place) const
{
    switch (place) {
    case Place::Documents:
        return exportfiles::documentsOrHome();
    case Place::Pictures:
        return exportfiles::existingFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    case Place::Home:
        break;
    }
    return QDir::homePath();
}

QVariantList FileDialogModel::places() const
{
    struct Candidate {
        QString title;
        QStandardPaths::StandardLocation location;
        QString symbol;
    };
    // Home comes first, so it is the entry kept when a later one has the same path.
    const Candidate candidates[] = {
        {u"主目录"_qs, QStandardPaths::HomeLocation, u"house"_qs},
        {u"文档"_qs, QStandardPaths::DocumentsLocation, u"doc.text"_qs},
        {u"图片"_qs, QStandardPaths::PicturesLocation, u"photo"_qs},
        {u"桌面"_qs, QStandardPaths::DesktopLocation, u"folder"_qs},
        {u"下载"_qs, QStandardPaths::DownloadLocation, u"arrow.down.doc"_qs},
    };
    QVariantList places;
    QStringList seen;
    for (const Candidate &candidate : candidates) {
        const QString folder = QStandardPaths::writableLocation(candidate.location);
        // A desktop without user folders names home for each of them.
        if (folder.isEmpty() || seen.contains(folder) || !QFileInfo(folder).isDir())
            continue;
        seen.append(folder);
        places.append(QVariantMap{{u"title"_qs, candidate.title},
                                  {u"folder"_qs, QUrl::fromLocalFile(folder)},
                                  {u"symbol"_qs, candidate.symbol},
                                  {u"current"_qs, folder == m_folder}});
    }
    return places;
}

void FileDialogModel::setFileName(const QString &name)
{
    if (m_fileName == name)
        return;
    m_fileName = name;
    Q_EMIT fileNameChanged();
}

bool FileDialogModel::canAccept() const
{
    const QString name = m_fileName.trimmed();
    // A slash would let the name lead out of the folder on show, as "../a.md" does.
    if (name.isEmpty() || name == u"."_qs || name == u".."_qs || name.contains(u'/'))
        return false;
    // Saving takes the name whether or not a file has it; opening refuses a missing file and a
    // folder.
    return m_saving || QFileInfo(QDir(m_folder).filePath(name)).isFile();
}

QUrl FileDialogModel::selectedFile() const
{
    if (!canAccept())
        return {};
    QString name = m_fileName.trimmed();
    // Any suffix counts, not just the filter's: with "*.md", "notes" becomes "notes.md" but
    // "notes.txt" stays.
    if (m_saving && QFileInfo(name).suffix().isEmpty() && !defaultSuffix().isEmpty())
        name += u'.' + defaultSuffix();
    return QUrl::fromLocalFile(QDir(m_folder).filePath(name));
}

void FileDialogModel::start(const QUrl &proposal)
{
    // cleanPath() drops a trailing slash, which would leave fileName() below empty. A URL that is
    // not local counts as no proposal.
    const QString path = proposal.isLocalFile() ? QDir::cleanPath(proposal.toLocalFile()) : QString();
    if (path.isEmpty()) {
        setFileName({});
        show(placeFolder(m_startPlace));
        return;
    }
    if (m_saving) {
        const QFileInfo file(path);
        setFileName(file.fileName());
        show(exportfiles::existingFolder(file.absolutePath()));
    } else {
        // Cleared here as well because show() returns early, name untouched, when the folder is
        // already on show.
        setFileName({});
        show(exportfiles::existingFolder(path));
    }
}

void FileDialogModel::enter(const QUrl &folder)
{
    if (folder.isLocalFile() && QFileInfo(folder.toLocalFile()).isDir())
        show(QDir::cleanPath(folder.toLocalFile()));
}

void FileDialogModel::goUp()
{
    QDir folder(m_folder);
    if (folder.cdUp())
        show(folder.absolutePath());
}

void FileDialogModel::pick(const QUrl &file)
{
    if (file.isLocalFile())
        setFileName(QFileInfo(file.toLocalFile()).fileName());
}

void FileDialogModel::show(const QString &folder)
{
    if (m_folder == folder)
        return;
    m_folder = folder;
    // A picked file belongs to the folder it was picked in; a typed name goes along.
    if (!m_saving)
        m_fileName.clear();
    // Both go out after folder and name are set, so a listener does not see the new folder with
    // the old picked name. The second is needed when saving too, as selectedFile() contains the
    // folder.
    Q_EMIT folderChanged();
    Q_EMIT fileNameChanged();
}

} // namespace lumora
