#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// What the sync banner shows for a sync state: its symbol, its text and the palette colour the whole
// row is drawn in. LMSyncBanner binds to one of these.
class SyncBannerContent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state WRITE setState NOTIFY changed)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(Tone tone READ tone NOTIFY changed)

public:
    enum State { Idle, Syncing, Offline, Failed };
    Q_ENUM(State)
    // Which palette colour: textSecondary, warning or expense.
    enum Tone { Secondary, Warning, Expense };
    Q_ENUM(Tone)

    using QObject::QObject;

    State state() const { return m_state; }
    void setState(State state);
    // The failure's text; only the Failed state shows it.
    QString message() const { return m_message; }
    void setMessage(const QString &message);

    // Idle shows nothing and takes no room.
    bool shown() const { return m_state != Idle; }
    QString symbol() const;
    QString text() const;
    Tone tone() const;

Q_SIGNALS:
    void changed();

private:
    State m_state = Idle;
    QString m_message;
};

} // namespace lumora
