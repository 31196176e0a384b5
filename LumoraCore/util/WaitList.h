#pragma once

#include <QMetaObject>
#include <QObject>

#include <coroutine>
#include <utility>
#include <vector>

namespace lumora {

// Coroutines that wait until their owner says that something they wait for has happened. The owner
// wakes them all at once; each resumes later from the owner's event loop, in the order it began to
// wait. When the owner is gone first, they are never resumed (and touch nothing of it).
//
// (QCoro's signal awaiter cannot stand in here: when a signal is emitted twice before the event loop
// runs, its second queued call reaches an awaiter that the first one already destroyed.)
class WaitList {
public:
    explicit WaitList(QObject *owner) : m_owner(owner) {}

    auto wait()
    {
        struct Awaiter {
            WaitList &list;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> waiting) { list.m_waiting.push_back(waiting); }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

    void wakeAll()
    {
        for (std::coroutine_handle<> waiting : std::exchange(m_waiting, {}))
            QMetaObject::invokeMethod(
                m_owner, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
    }

private:
    QObject *m_owner;
    std::vector<std::coroutine_handle<>> m_waiting;
};

} // namespace lumora
