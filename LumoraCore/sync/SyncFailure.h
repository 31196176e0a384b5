#pragma once

#include "api/HTTPMethod.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <exception>
#include <optional>

namespace lumora {

// A failure of the sync engine's own (not an answer of the server); its text is shown as it is.
class SyncError : public std::exception {
public:
    // A `final` failure would meet the same fault at every try: the write is not queued.
    explicit SyncError(QString text, bool final = false)
        : m_text(std::move(text)), m_utf8(m_text.toUtf8()), m_final(final)
    {
    }
    const QString &text() const { return m_text; }
    bool isFinal() const { return m_final; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
    bool m_final = false;
};

// What the repository needs to know of a failed request.
struct SyncFailure {
    QString text; // shown to the user and kept as the last error
    bool unauthorized = false;
    std::optional<int> status; // of a server answer
    QString message;           // of a server answer
    bool unsendable = false;   // the body has no JSON form: sending it again can never succeed
    int sends = 0;             // how often the request went out, as far as the client counted

    static SyncFailure from(const std::exception_ptr &error);

    // Whether a replayed write that met this failure is settled: the server already holds it (a
    // unique, already-exists or constraint refusal), the record it deletes or updates is gone, or it
    // cannot be sent at all.
    bool settles(HTTPMethod method) const;
    // Whether the first send of a write met the answer to its own repeat: an already-exists refusal of a
    // create of an id we chose, or a gone record for a DELETE. An update of a gone record stays a failure.
    bool settlesRepeat(HTTPMethod method, bool createOfOwnId) const;
    // Whether the server turned the write down for good (a client error other than a refused password,
    // a timeout or "too many requests"): sending it again would only meet the same answer, and would
    // hold every later write behind it.
    bool refusedForGood() const;
    // The sends the server may have applied: all of them when no answer came; with one, those before the
    // answered one (Qt sends again after a connection that dropped, perhaps after the server applied it).
    int unknownSends() const { return status ? std::max(sends - 1, 0) : sends; }

private:
    bool namesExisting() const;
    bool isGone() const;
};

QString pushRefusedText();
QString unsyncedRecordText();
QString unaddressableRecordText();

} // namespace lumora
