#pragma once

#include "api/APIError.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace lumora {

// The creates of one screen whose outcome the client could not learn (APIError::isOutcomeUnknown), each
// under the key that the same create has at every send: the ids of the records like it that the screen
// held before it first went out. A copyable handle; a running create keeps the state with its copy.
class OpenCreates {
public:
    OpenCreates() : m_open(std::make_shared<QHash<QString, QSet<QString>>>()) {}

    bool isOpen(const QString &key) const { return m_open->contains(key); }
    QSet<QString> heldBefore(const QString &key) const { return m_open->value(key); }
    void open(const QString &key, QSet<QString> heldBefore) { m_open->insert(key, std::move(heldBefore)); }
    void close(const QString &key) { m_open->remove(key); }
    // A fresh showing of a form: nothing sent before counts.
    void clear() { m_open->clear(); }

private:
    std::shared_ptr<QHash<QString, QSet<QString>>> m_open;
};

// The key of a create: its path and the values it sends.
inline QString createKey(const QString &path, const QVariantMap &values)
{
    return path + u' ' + QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(values)).toJson());
}

// Whether a stored record holds what a create sent: a value the create left out is the server's to fill,
// and amounts of money agree to the cent.
inline bool sameAmount(double stored, double sent)
{
    return std::abs(stored - sent) < 0.005;
}
inline bool holdsSent(const std::optional<QString> &stored, const std::optional<QString> &sent)
{
    return !sent || stored == sent;
}
inline bool holdsSent(const std::optional<double> &stored, const std::optional<double> &sent)
{
    return !sent || (stored && sameAmount(*stored, *sent));
}

// How a screen tells the record that one of its creates makes.
template <typename Record> struct CreateCheck {
    QString key; // the same create has the same key (its path and body)
    // The records the screen holds now; none: the list is reloaded to learn them before the create goes.
    std::optional<QList<Record>> held;
    std::function<QCoro::Task<QList<Record>>()> reload; // the records as the server holds them now; may throw
    std::function<bool(const Record &)> isLikeIt;       // a record as the create makes it
    // A refusal that says a send whose outcome was open went through (the record exists, the change is made).
    std::function<bool(const APIError &)> refusalMeansDone = {};
};

namespace createonce {

inline QString idText(qint64 id)
{
    return QString::number(id);
}
inline QString idText(const QString &id)
{
    return id;
}

template <typename Record> QSet<QString> idsLike(const QList<Record> &records, const CreateCheck<Record> &check)
{
    QSet<QString> ids;
    for (const Record &record : records) {
        if (check.isLikeIt(record))
            ids.insert(idText(record.id));
    }
    return ids;
}

// The first record like the create that is not among `before`.
template <typename Record>
std::optional<Record> newLike(const QList<Record> &records, const CreateCheck<Record> &check,
                              const QSet<QString> &before)
{
    for (const Record &record : records) {
        if (check.isLikeIt(record) && !before.contains(idText(record.id)))
            return record;
    }
    return std::nullopt;
}

} // namespace createonce

// Sends a create straight to the server so that, as far as the screen can tell, it makes one record.
// When its outcome is unknown the screen's list is reloaded, and a record like it that the screen did not
// hold before is the one it made: the create ends with answerOf(that record) as if it had been answered.
// Otherwise the failure is thrown, and the next send of the same create reloads and looks again first,
// so that a create the server applied late still makes one record; a refusal of that next send that
// says the earlier one went through also ends with the record. Every other failure is thrown as it came.
template <typename Record, typename Answer>
QCoro::Task<Answer> createOnce(OpenCreates open, CreateCheck<Record> check, std::function<QCoro::Task<Answer>()> send,
                               std::function<Answer(const Record &)> answerOf)
{
    const bool wasOpen = open.isOpen(check.key);
    if (wasOpen) {
        const QList<Record> reloaded = co_await check.reload();
        if (const std::optional<Record> made = createonce::newLike(reloaded, check, open.heldBefore(check.key))) {
            open.close(check.key);
            co_return answerOf(*made);
        }
    }
    if (!wasOpen && !check.held)
        check.held = co_await check.reload();
    const QSet<QString> before = wasOpen ? open.heldBefore(check.key) : createonce::idsLike(*check.held, check);

    std::optional<APIError> failure;
    try {
        Answer answer = co_await send();
        open.close(check.key);
        co_return answer;
    } catch (const APIError &error) {
        failure = error;
    }

    const bool unknown = failure->isOutcomeUnknown();
    if (unknown || (wasOpen && check.refusalMeansDone && check.refusalMeansDone(*failure))) {
        if (unknown)
            open.open(check.key, before);
        std::optional<Record> made;
        try {
            const QList<Record> reloaded = co_await check.reload();
            made = createonce::newLike(reloaded, check, before);
        } catch (const std::exception &) {
            // Not known yet: the next send looks again.
        }
        if (made) {
            open.close(check.key);
            co_return answerOf(*made);
        }
    }
    throw *failure;
}

} // namespace lumora
