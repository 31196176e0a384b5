#pragma once

#include "State/AppState.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace lumora {

// Attaches picked photos to a list's entries: the file becomes a JPEG data URL on a worker (longer
// side at most 800, quality 70), goes to the server as the entry's "photo", and then the screen's
// reload runs, awaited. The entries with an upload under way are kept by id here, on the screen's
// view-model, so their spinner survives the reload that remakes the rows. Every failure ends with the
// camera back and nothing reloaded; a file that gives no picture (none at all, or one refused) is
// told through noPicture(), a failed request ends silently.
class ChecklistPhotoUploader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the checklist screen owns its uploads")

public:
    using Reload = std::function<QCoro::Task<>()>;

    explicit ChecklistPhotoUploader(QObject *parent = nullptr);

    void setAppState(AppState *state) { m_state = state; }
    // What runs after a stored photo; it must not capture anything that can go while it runs.
    void setOnSaved(Reload onSaved) { m_onSaved = std::move(onSaved); }

    bool isBusy(qint64 entryId) const { return m_busy.contains(entryId); }

    // Nothing starts for an entry whose upload runs.
    QCoro::Task<> upload(qint64 listId, qint64 entryId, QString filePath);
    Q_INVOKABLE void startUpload(qint64 listId, qint64 entryId, const QUrl &file);

    // Uploads under way in the process, of every uploader, gone ones included.
    static int uploadsRunning();

Q_SIGNALS:
    void busyChanged();
    // The picked file gave no picture to send.
    void noPicture();

private:
    QPointer<AppState> m_state;
    Reload m_onSaved;
    QSet<qint64> m_busy;
};

} // namespace lumora
