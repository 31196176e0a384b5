#pragma once

#include "api/APIError.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <initializer_list>
#include <optional>

namespace lumora {

// How an awaited operation ended: with its value, or with the text a screen shows for its failure.
template <typename T> struct Attempt {
    std::optional<T> value;
    std::optional<QString> failure;
};

// Awaits the operation and catches its failure as failureText(). The caller still checks, after the
// co_await, that whatever it touches next is alive.
template <typename T> QCoro::Task<Attempt<T>> attempt(QCoro::Task<T> operation)
{
    try {
        T value = co_await std::move(operation);
        co_return Attempt<T>{std::move(value), std::nullopt};
    } catch (const std::exception &error) {
        co_return Attempt<T>{std::nullopt, failureText(error)};
    }
}

// The same when only the failure matters: none when the operation succeeded, else its failure text.
template <typename T> QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<T> operation)
{
    try {
        co_await std::move(operation);
    } catch (const std::exception &error) {
        co_return failureText(error);
    }
    co_return std::nullopt;
}

// The first of the failures, in their order: the one a screen that awaited several operations shows.
inline std::optional<QString> firstFailure(std::initializer_list<std::optional<QString>> failures)
{
    for (const std::optional<QString> &failure : failures) {
        if (failure)
            return failure;
    }
    return std::nullopt;
}

} // namespace lumora
