#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <utility>

namespace lumora::testing {

// QCoro::waitFor loses an exception thrown by the awaited task (and then never returns), so tests wait
// through this: it runs the event loop until the task ends and returns its value or rethrows its error.
template <typename T> T awaitTask(QCoro::Task<T> task)
{
    std::optional<T> value;
    std::exception_ptr error;
    auto capture = [](QCoro::Task<T> running, std::optional<T> &result, std::exception_ptr &failure) -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(running));
        } catch (...) {
            failure = std::current_exception();
        }
    };
    QCoro::waitFor(capture(std::move(task), value, error));
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

} // namespace lumora::testing
