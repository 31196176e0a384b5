#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace lumora {

class Clock;

// The one notice of a screen (the text of its success or error strip) with its countdown. A new text
// is shown for the whole countdown, counted from when it appeared; assigning the text already shown
// starts nothing new, so two quick deletes ("已删除" twice) leave after one countdown. The error flag is
// assigned with each text and never reset. A screen whose notices stay until replaced makes one with
// NoticeState::untimed.
//
// The countdown is counted on the clock given to setClock(), the state's, so that a test moves it
// with the state's clock instead of waiting; on the system's time without one.
//
// A view-model owns one, hands it its state's clock and shows it as a property; QML binds
// NoticeBanner to it:
//
//     NoticeState m_notice{NoticeState::defaultCountdown};     // in the view-model
//     m_notice.setClock(&state->clock());                      // once it has its state
//     m_notice.show(u"已删除"_qs, false);
//     NoticeBanner { visible: vm.notice.shown; text: vm.notice.text; isError: vm.notice.isError }
class NoticeState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("view-models own their notices")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool isError READ isError NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds defaultCountdown{3000};
    static constexpr std::chrono::milliseconds untimed{0};

    explicit NoticeState(std::chrono::milliseconds countdown = defaultCountdown, QObject *parent = nullptr);

    bool shown() const { return m_shown; }
    QString text() const { return m_text; }
    bool isError() const { return m_isError; }

    // None: the system's time.
    void setClock(Clock *clock);

    void show(const QString &text, bool isError);
    void clear();

Q_SIGNALS:
    void changed();

private:
    QDateTime now() const;
    void clearIfDue();

    std::chrono::milliseconds m_length;
    QPointer<Clock> m_clock;
    std::optional<QDateTime> m_countingSince; // while a countdown runs
    QTimer m_countdown;
    bool m_shown = false;
    QString m_text;
    bool m_isError = true;
};

} // namespace lumora
