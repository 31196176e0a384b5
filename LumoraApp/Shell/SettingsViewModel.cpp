/*
 * Turns the shared AppState and the notification scheduler into texts and actions for the settings
 * sheet. Counts and theme rows are computed from AppState on each read, and its signals are passed
 * on to tell the sheet when to read again. Permission status, pending count and export result are
 * kept here instead and change only through their setters. The scheduler is asked in coroutines
 * that may outlast the sheet, so they check a QPointer after each wait before touching members.
 */
#include "Shell/SettingsViewModel.h"

#include "Components/ExportFiles.h"

#include "Features/Notifications/NotificationScheduler.h"
#include "Features/Tasks/TaskReminders.h"
#include "tasks/TaskMarkdownExporter.h"

#include <QDir>
#include <QVariantMap>

namespace lumora {

namespace {

QString counted(qsizetype count, QStringView unit)
{
    return QString::number(count) + u' ' + unit;
}

} // namespace

QString SettingsViewModel::statusLabel(std::optional<NotificationAuthorization> status)
{
    if (!status)
        return u"未知"_qs;
    switch (*status) {
    case NotificationAuthorization::NotDetermined:
        return u"未询问"_qs;
    case NotificationAuthorization::Denied:
        return u"已拒绝"_qs;
    case NotificationAuthorization::Authorized:
        return u"已开启"_qs;
    case NotificationAuthorization::Provisional:
    case NotificationAuthorization::Ephemeral:
        return u"临时开启"_qs;
    }
    // Reached only by a value outside the enumerators, as the switch has no default.
    return u"未知"_qs;
}

QString SettingsViewModel::defaultExportFolder()
{
    return exportfiles::defaultFolder();
}

SettingsViewModel::SettingsViewModel(QObject *parent) : QObject(parent), m_exportFolder(defaultExportFolder())
{
}

void SettingsViewModel::setAppState(AppState *state)
{
    if (state == m_appState)
        return;
    // The previous state's signals must stop here, or its changes would keep refreshing a sheet
    // that shows another state.
    if (m_appState)
        disconnect(m_appState, nullptr, this, nullptr);
    m_appState = state;
    if (state) {
        connect(state, &AppState::dataChanged, this, &SettingsViewModel::countsChanged);
        connect(state, &AppState::themeModeChanged, this, &SettingsViewModel::themeRowsChanged);
    }
    // The connections report later changes only, so what the new state already holds is announced
    // by hand.
    Q_EMIT appStateChanged();
    Q_EMIT countsChanged();
    Q_EMIT themeRowsChanged();
}

QVariantList SettingsViewModel::themeRows() const
{
    QVariantList rows;
    for (const ThemeMode mode : allThemeModes()) {
        // Without a state no row is selected; otherwise the one whose mode equals the current
        // theme is.
        rows.append(QVariantMap{{u"mode"_qs, int(mode)},
                                {u"label"_qs, themeModeLabel(mode)},
                                {u"symbol"_qs, themeModeSymbol(mode)},
                                {u"selected"_qs, m_appState && m_appState->themeMode() == mode}});
    }
    return rows;
}

QString SettingsViewModel::pendingCountText() const
{
    return counted(m_pendingCount, u"条");
}

QString SettingsViewModel::taskCountText() const
{
    return counted(m_appState ? m_appState->data().tasks.size() : 0, u"条");
}

QString SettingsViewModel::projectCountText() const
{
    return counted(m_appState ? m_appState->data().projects.size() : 0, u"个");
}

QString SettingsViewModel::areaCountText() const
{
    return counted(m_appState ? m_appState->data().areas.size() : 0, u"个");
}

QString SettingsViewModel::transactionCountText() const
{
    return counted(m_appState ? m_appState->data().transactions.size() : 0, u"笔");
}

QString SettingsViewModel::shareTitle() const
{
    return m_exportUrl ? u"分享 "_qs + m_exportUrl->fileName() : QString();
}

QUrl SettingsViewModel::suggestedSaveUrl() const
{
    if (!m_exportUrl)
        return {};
    // Only the file name is taken from the export: a file tasks.md in the export folder is
    // proposed as tasks.md in the documents folder.
    return QUrl::fromLocalFile(QDir(exportfiles::documentsOrHome()).filePath(m_exportUrl->fileName()));
}

void SettingsViewModel::setExportFolder(const QString &folder)
{
    if (folder == m_exportFolder)
        return;
    m_exportFolder = folder;
    Q_EMIT exportFolderChanged();
}

void SettingsViewModel::open()
{
    refreshNotificationState();
}

QCoro::Task<> SettingsViewModel::refreshNotificationState()
{
    const QPointer<SettingsViewModel> self(this);
    const NotificationAuthorization status = co_await NotificationScheduler::shared().authorizationStatus();
    if (!self)
        co_return;
    setStatus(status);
    // The second wait is another chance for the sheet to close, hence the second check of self
    // below.
    const int count = co_await NotificationScheduler::shared().pendingCount();
    if (self)
        setPendingCount(count);
}

void SettingsViewModel::selectTheme(ThemeMode mode)
{
    if (m_appState)
        m_appState->setThemeMode(mode);
}

void SettingsViewModel::requestNotificationPermission()
{
    permissionFlow(this, m_appState);
}

// Static, with guarded pointers as parameters, so that no step relies on a view model that may be
// gone by then.
QCoro::Task<> SettingsViewModel::permissionFlow(QPointer<SettingsViewModel> self, QPointer<AppState> state)
{
    NotificationScheduler &scheduler = NotificationScheduler::shared();
    co_await scheduler.requestAuthorization();
    if (self)
        co_await self->refreshNotificationState();
    if (!state)
        co_return;
    // The sync comes before the rescheduling so that reminders are built from the document it
    // leaves. The state can vanish during the wait and is checked again.
    co_await state->refresh();
    if (state)
        TaskReminders::reschedule(scheduler, *state, state->clock().now());
}

void SettingsViewModel::syncNow()
{
    if (m_appState)
        m_appState->startRefresh();
}

void SettingsViewModel::rescheduleReminders()
{
    if (m_appState)
        TaskReminders::reschedule(NotificationScheduler::shared(), *m_appState, m_appState->clock().now());
    // Read after the rescheduling, and even without a state, so that the sheet shows the count
    // that results.
    refreshNotificationState();
}

void SettingsViewModel::logout()
{
    if (m_appState)
        m_appState->logout();
    // Runs with or without a state, so signing out leaves no reminders of the document behind.
    NotificationScheduler::shared().cancelAll();
    Q_EMIT closeRequested();
}

void SettingsViewModel::prepareExport()
{
    if (!m_appState)
        return;
    const LumoraData &data = m_appState->data();
    // One instant serves both the text and the file name, so the two agree even when the export
    // runs across midnight.
    const QDateTime now = QDateTime::currentDateTime();
    const QString markdown = TaskMarkdownExporter::exportMarkdown(data.tasks, data.projects, data.areas, now);
    const QString fileName = TaskMarkdownExporter::suggestedFilename(now);

    QString error;
    const QString target = exportfiles::writeExport(m_exportFolder, fileName, markdown.toUtf8(), &error);
    if (target.isEmpty()) {
        // A failed export also drops the one prepared earlier, so hasExport turns false and only
        // the notice remains.
        setExport(std::nullopt, u"导出失败："_qs + error);
        return;
    }
    setExport(QUrl::fromLocalFile(target), u"已生成 "_qs + fileName + u"（"_qs + QString::number(data.tasks.size()) +
                                               u" 条任务），点「分享」保存到「文件」或发出去。"_qs);
}

bool SettingsViewModel::saveExportAs(const QUrl &target)
{
    // With no prepared export, or a target that is not a local file, nothing is copied and the
    // notice stays as it was.
    if (!m_exportUrl || !target.isLocalFile())
        return false;
    QString error;
    if (exportfiles::saveCopy(m_exportUrl->toLocalFile(), target, &error))
        return true;
    // The export itself is still there, so it is set again and the user can try another place.
    setExport(m_exportUrl, u"导出失败："_qs + error);
    return false;
}

void SettingsViewModel::setStatus(NotificationAuthorization status)
{
    // An unread status is empty and equals no value, so the first reading is signalled even when
    // it is NotDetermined.
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT notificationStatusChanged();
}

void SettingsViewModel::setPendingCount(int count)
{
    if (count == m_pendingCount)
        return;
    m_pendingCount = count;
    Q_EMIT pendingCountChanged();
}

// Replaces link and notice together before the one signal that every export property listens to,
// so no reader sees a new link beside an old notice.
void SettingsViewModel::setExport(std::optional<QUrl> url, std::optional<QString> notice)
{
    m_exportUrl = std::move(url);
    m_exportNotice = std::move(notice);
    Q_EMIT exportChanged();
}

} // namespace lumora
