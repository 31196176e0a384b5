/*
 * Holds the requests in a map by identifier, with the moment each is next due, and serves them all
 * with one single-shot timer. Adding, removing and delivering end in scheduleCheck(), which arms
 * the timer for the nearest due time or the longest wait, whichever is sooner. The timer runs
 * deliverDue(), which shows what is due, re-dates or drops it, and arms the timer again. The
 * permission is read from the settings at delivery, so requests may be added before it is granted.
 */
#include "Features/Notifications/LocalNotificationCenter.h"

#include "util/DateUtils.h"

#include <QPointer>
#include <QSettings>

#include <algorithm>

namespace lumora {

namespace {

const auto authorizationKey = u"lumora_notifications_authorization"_qs;
const auto grantedValue = u"authorized"_qs;
const auto deniedValue = u"denied"_qs;

// The timer is monotonic and knows nothing of suspends or clock changes, so the wall clock is looked
// at again at least this often.
constexpr qint64 longestWaitMs = 30'000;

} // namespace

LocalNotificationCenter::LocalNotificationCenter(std::unique_ptr<NotificationPresenter> presenter,
                                                 std::unique_ptr<QSettings> settings, Clock clock, QObject *parent)
    : NotificationCenter(parent), m_presenter(std::move(presenter)),
      m_settings(settings ? std::move(settings) : std::make_unique<QSettings>()), m_clock(std::move(clock))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LocalNotificationCenter::deliverDue);
}

LocalNotificationCenter::~LocalNotificationCenter() = default;

QCoro::Task<bool> LocalNotificationCenter::requestAuthorization()
{
    // The object may be destroyed while the presenter is being asked; the pointer is then null and
    // no member may be touched.
    QPointer<LocalNotificationCenter> self(this);
    const bool granted = co_await m_presenter->available();
    if (!self)
        co_return false;
    m_settings->setValue(authorizationKey, granted ? grantedValue : deniedValue);
    co_return granted;
}

QCoro::Task<NotificationAuthorization> LocalNotificationCenter::authorizationStatus()
{
    const QString stored = m_settings->value(authorizationKey).toString();
    if (stored == grantedValue)
        co_return NotificationAuthorization::Authorized;
    if (stored == deniedValue)
        co_return NotificationAuthorization::Denied;
    // Nothing stored, or a value that is neither of the two, counts as not yet asked.
    co_return NotificationAuthorization::NotDetermined;
}

QCoro::Task<QList<NotificationRequest>> LocalNotificationCenter::pendingRequests()
{
    QList<NotificationRequest> requests;
    for (const Pending &pending : std::as_const(m_pending))
        requests.append(pending.request);
    co_return requests;
}

void LocalNotificationCenter::add(NotificationRequest request)
{
    const QDateTime due = firstDue(request.trigger, m_clock());
    const QString identifier = request.identifier;
    // insert() overwrites an entry with the same identifier, so the old due time goes along with
    // the old request.
    m_pending.insert(identifier, Pending{std::move(request), due});
    scheduleCheck();
}

void LocalNotificationCenter::remove(const QStringList &identifiers)
{
    for (const QString &identifier : identifiers)
        m_pending.remove(identifier);
    scheduleCheck();
}

void LocalNotificationCenter::removeAll()
{
    m_pending.clear();
    scheduleCheck();
}

void LocalNotificationCenter::deliverDue()
{
    const QDateTime now = m_clock();
    const bool show = authorized();
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        // Without permission a due request still leaves the list or moves on a day, so none pile
        // up to appear once permission comes.
        if (show)
            m_presenter->show(it->request.title, it->request.body);
        if (it->request.trigger.repeats()) {
            // Counted from now, not from the old due time: a daily 08:00 request due on Monday and
            // first looked at on Wednesday at 09:00 shows once and is next due on Thursday.
            it->due = nextDaily(it->request.trigger, now);
            ++it;
        } else {
            it = m_pending.erase(it);
        }
    }
    scheduleCheck();
}

QDateTime LocalNotificationCenter::firstDue(const NotificationTrigger &trigger, const QDateTime &now)
{
    if (trigger.date) {
        const QDate &day = *trigger.date;
        return DateUtils::date(day.year(), day.month(), day.day(), trigger.hour, trigger.minute);
    }
    const QDate today = DateUtils::currentCalendar().day(now);
    const QDateTime todays = DateUtils::date(today.year(), today.month(), today.day(), trigger.hour, trigger.minute);
    // At exactly 08:00 a daily 08:00 request is still due today; a minute later it waits for
    // tomorrow.
    return todays >= now ? todays : nextDaily(trigger, now);
}

QDateTime LocalNotificationCenter::nextDaily(const NotificationTrigger &trigger, const QDateTime &after)
{
    QDate day = DateUtils::currentCalendar().day(after);
    for (;;) {
        const QDateTime due = DateUtils::date(day.year(), day.month(), day.day(), trigger.hour, trigger.minute);
        // Strictly later: a request delivered exactly at its due time would otherwise get that
        // same moment back and fire again at once.
        if (due > after)
            return due;
        day = day.addDays(1);
    }
}

bool LocalNotificationCenter::authorized() const
{
    return m_settings->value(authorizationKey).toString() == grantedValue;
}

void LocalNotificationCenter::scheduleCheck()
{
    if (m_pending.isEmpty()) {
        m_timer.stop();
        return;
    }
    const QDateTime now = m_clock();
    qint64 wait = longestWaitMs;
    for (const Pending &pending : std::as_const(m_pending))
        wait = std::min(wait, now.msecsTo(pending.due));
    // A due time already past gives a negative wait, raised to 0 here, so delivery comes from the
    // event loop and not from inside add(). With ten minutes to go the timer wakes every 30
    // seconds, finds nothing due and is armed again.
    m_timer.start(int(std::max<qint64>(wait, 0)));
}

} // namespace lumora
