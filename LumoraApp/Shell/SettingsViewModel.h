#pragma once

#include "Features/Notifications/NotificationCenter.h"
#include "State/AppState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace lumora {

// The settings sheet's rules: theme rows, notification permission and pending count, the document's
// counts, the task export, sync now, rescheduling and signing out. It starts from "未知" and 0 each time
// the sheet opens; open() reads the real values.
class SettingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(lumora::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged REQUIRED)
    Q_PROPERTY(QVariantList themeRows READ themeRows NOTIFY themeRowsChanged)
    Q_PROPERTY(QString notificationStatus READ notificationStatus NOTIFY notificationStatusChanged)
    Q_PROPERTY(QString pendingCountText READ pendingCountText NOTIFY pendingCountChanged)
    Q_PROPERTY(QString taskCountText READ taskCountText NOTIFY countsChanged)
    Q_PROPERTY(QString projectCountText READ projectCountText NOTIFY countsChanged)
    Q_PROPERTY(QString areaCountText READ areaCountText NOTIFY countsChanged)
    Q_PROPERTY(QString transactionCountText READ transactionCountText NOTIFY countsChanged)
    Q_PROPERTY(bool hasExport READ hasExport NOTIFY exportChanged)
    Q_PROPERTY(QUrl exportUrl READ exportUrl NOTIFY exportChanged)
    Q_PROPERTY(QString shareTitle READ shareTitle NOTIFY exportChanged)
    Q_PROPERTY(QUrl suggestedSaveUrl READ suggestedSaveUrl NOTIFY exportChanged)
    Q_PROPERTY(bool hasExportNotice READ hasExportNotice NOTIFY exportChanged)
    Q_PROPERTY(QString exportNotice READ exportNotice NOTIFY exportChanged)
    Q_PROPERTY(QString exportFolder READ exportFolder WRITE setExportFolder NOTIFY exportFolderChanged)

public:
    // The label of a permission status, as the "通知权限" row shows it.
    static QString statusLabel(std::optional<NotificationAuthorization> status);
    // The user's own folder for exports, readable by the user only.
    static QString defaultExportFolder();

    explicit SettingsViewModel(QObject *parent = nullptr);

    AppState *appState() const { return m_appState; }
    void setAppState(AppState *state);
    // Each row: mode (ThemeMode), label, symbol and selected (the current mode).
    QVariantList themeRows() const;
    QString notificationStatus() const { return statusLabel(m_status); }
    int pendingCount() const { return m_pendingCount; }
    QString pendingCountText() const;
    QString taskCountText() const;
    QString projectCountText() const;
    QString areaCountText() const;
    QString transactionCountText() const;
    bool hasExport() const { return m_exportUrl.has_value(); }
    QUrl exportUrl() const { return m_exportUrl.value_or(QUrl()); }
    QString shareTitle() const;
    // Where the save dialog proposes to keep a copy: the export's name in the user's documents.
    QUrl suggestedSaveUrl() const;
    bool hasExportNotice() const { return m_exportNotice.has_value(); }
    QString exportNotice() const { return m_exportNotice.value_or(QString()); }
    QString exportFolder() const { return m_exportFolder; }
    void setExportFolder(const QString &folder);

    // Reads the permission status, then the number of pending requests.
    Q_INVOKABLE void open();
    QCoro::Task<> refreshNotificationState();
    Q_INVOKABLE void selectTheme(lumora::ThemeModes::ThemeMode mode);
    // Asks for permission, reads the status again, syncs, then reschedules. Runs to its end even when
    // the sheet closes meanwhile.
    Q_INVOKABLE void requestNotificationPermission();
    Q_INVOKABLE void syncNow();
    Q_INVOKABLE void rescheduleReminders();
    // Signs out, removes every pending notification and closes the sheet.
    Q_INVOKABLE void logout();
    // Writes the tasks as Markdown into the export folder and offers the file for sharing.
    Q_INVOKABLE void prepareExport();
    // Copies the prepared export to where the user chose to keep it; false, with the notice saying
    // why, when that fails.
    Q_INVOKABLE bool saveExportAs(const QUrl &target);

Q_SIGNALS:
    void appStateChanged();
    void themeRowsChanged();
    void notificationStatusChanged();
    void pendingCountChanged();
    void countsChanged();
    void exportChanged();
    void exportFolderChanged();
    void closeRequested();

private:
    static QCoro::Task<> permissionFlow(QPointer<SettingsViewModel> self, QPointer<AppState> state);
    void setStatus(NotificationAuthorization status);
    void setPendingCount(int count);
    void setExport(std::optional<QUrl> url, std::optional<QString> notice);

    QPointer<AppState> m_appState;
    std::optional<NotificationAuthorization> m_status;
    int m_pendingCount = 0;
    std::optional<QUrl> m_exportUrl;
    std::optional<QString> m_exportNotice;
    QString m_exportFolder;
};

} // namespace lumora
