#pragma once

#include <QtGlobal>

namespace lumora {

// Keeps overlapping loads of one screen apart: only the load started last may apply what it fetched
// or report its failure, so an older load that ends later changes nothing (a record deleted since it
// started never comes back). A view-model holds one and, in each load:
//
//     const LoadGate::Ticket ticket = m_gate.start();   // this load is now the newest
//     emit loadingChanged();                            // isLoading() is true
//     auto answer = co_await fetch();
//     if (!self || !m_gate.isCurrent(ticket))           // gone, or a newer load started meanwhile
//         co_return;
//     apply(answer);                                    // or show the failure
//     m_gate.finish(ticket);                            // isLoading() false, hasFinished() true
//     emit loadingChanged();
//
// A load that stores in steps checks isCurrent() before each step. Not thread-safe: the main thread's.
class LoadGate {
public:
    class Ticket {
    public:
        bool operator==(const Ticket &) const = default;

    private:
        friend class LoadGate;
        explicit Ticket(quint64 number) : m_number(number) {}
        quint64 m_number;
    };

    Ticket start() { return Ticket(++m_newest); }
    // No load started after this one.
    bool isCurrent(Ticket ticket) const { return ticket.m_number == m_newest; }
    // Ends the newest load and gives true; gives false and changes nothing for an older one.
    bool finish(Ticket ticket);

    // The newest load has started and not finished.
    bool isLoading() const { return m_finished != m_newest; }
    // Some newest load has finished since the gate was made: what it fetched or its failure is on show.
    bool hasFinished() const { return m_finished != 0; }

private:
    quint64 m_newest = 0;
    quint64 m_finished = 0;
};

} // namespace lumora
