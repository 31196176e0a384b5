#pragma once

#include "ChecklistPhotoUploader.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What one photo of an entry shows: its picture decoded on a worker at the pixels asked for (source,
// once ready), or, when the text is no picture the app reads, failed (the screen shows its placeholder).
// A row covers its square (fill), the viewer fits its picture within the square. Pictures are cached
// under the entry's id and a hash of the text, so a reload of the list shows them at once. With
// `uploads`, busy tells that the entry's new photo is on its way.
class ChecklistPhotoTile : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int entryId READ entryIdValue WRITE setEntryIdValue NOTIFY inputChanged)
    Q_PROPERTY(QString photo READ photo WRITE setPhoto NOTIFY inputChanged)
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY inputChanged)
    Q_PROPERTY(bool fill READ fill WRITE setFill NOTIFY inputChanged)
    Q_PROPERTY(QString source READ source NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(lumora::ChecklistPhotoUploader *uploads READ uploads WRITE setUploads NOTIFY inputChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(int maxPixelSize READ maxPixelSizeValue CONSTANT)

public:
    // The largest square the viewer reads a picture into.
    static constexpr int maxPixelSize = 2048;

    explicit ChecklistPhotoTile(QObject *parent = nullptr);

    qint64 entryId() const { return m_entryId; }
    void setEntryId(qint64 entryId);
    int entryIdValue() const { return int(m_entryId); }
    void setEntryIdValue(int entryId) { setEntryId(entryId); }
    QString photo() const { return m_photo; }
    void setPhoto(const QString &photo);
    int pixelSize() const { return m_pixelSize; }
    void setPixelSize(int pixelSize);
    bool fill() const { return m_fill; }
    void setFill(bool fill);
    QString source() const { return m_source; }
    bool failed() const { return m_failed; }
    ChecklistPhotoUploader *uploads() const { return m_uploads; }
    void setUploads(ChecklistPhotoUploader *uploads);
    bool busy() const { return m_uploads && m_uploads->isBusy(m_entryId); }
    int maxPixelSizeValue() const { return maxPixelSize; }

    // How many decodes are under way in the process, of every tile, gone ones included.
    static int decodesRunning();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void inputChanged();
    void stateChanged();

private:
    void load();
    void show(QString source, bool failed);
    static QCoro::Task<> decode(QPointer<ChecklistPhotoTile> self, QString key, QString photo, int pixelSize,
                                bool fill);

    QPointer<ChecklistPhotoUploader> m_uploads;
    qint64 m_entryId = 0;
    QString m_photo;
    int m_pixelSize = 34;
    bool m_fill = true;
    QString m_source;
    bool m_failed = false;
    bool m_complete = false;
    QString m_waitingFor; // the key of the decode this tile waits for
};

} // namespace lumora
