#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace lumora {

// The "now" of the app's rules: view-models, filters and writers read the current instant here and
// nowhere else, so a test can set it and move it.
//
// The app's one clock belongs to AppState (AppState::clock()); a view-model or writer reaches it
// through the state it is given. Whatever is drawn from the time (an overdue row's colour, "今天" and
// "明天", the counts of the smart lists) is worked out again on ticked() as on AppState::dataChanged():
//
//     connect(&state->clock(), &Clock::ticked, this, &TaskListViewModel::rebuild);
//
// It ticks once whenever the minute of now() changes: at each new minute of the system clock, and in a
// test at each setNow() into another minute. A system clock that jumps (the computer woke up, the user
// set the time) gives one tick, at the latest a minute later.
class Clock : public QObject {
    Q_OBJECT

public:
    using SystemTime = std::function<QDateTime()>;

    // Follows the system clock.
    explicit Clock(QObject *parent = nullptr);
    // Follows another source of system time: a test's, to see the ticks of the minute timer.
    explicit Clock(SystemTime systemTime, QObject *parent = nullptr);

    QDateTime now() const;

    // From here on the clock stands at `now` until it is set again; for tests.
    void setNow(const QDateTime &now);
    void advance(std::chrono::milliseconds by) { setNow(now().addMSecs(by.count())); }

Q_SIGNALS:
    void ticked();
    // At each setNow(), into another minute or not: what counts spans shorter than a minute (a
    // notice's countdown) looks at now() again.
    void nowSet();

private:
    void startMinuteTimer();
    void onMinuteTimer();

    SystemTime m_systemTime;
    std::optional<QDateTime> m_fixedNow;
    qint64 m_minute = 0; // of now(), counted from 1970
    QTimer m_minuteTimer;
};

} // namespace lumora
