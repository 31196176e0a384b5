#pragma once

#include <QFuture>
#include <QPromise>
#include <QRunnable>
#include <QThreadPool>

#include <exception>
#include <type_traits>
#include <utility>

namespace lumora {

namespace detail {

// QThreadPool takes copyable functions only; a promise is move-only, so the job is a runnable of its own.
template <typename Work, typename Result> class BackgroundJob final : public QRunnable {
public:
    BackgroundJob(Work work, QPromise<Result> promise) : m_work(std::move(work)), m_promise(std::move(promise)) {}

    void run() override
    {
        try {
            if constexpr (std::is_void_v<Result>)
                m_work();
            else
                m_promise.addResult(m_work());
        } catch (...) {
            m_promise.setException(std::current_exception());
        }
        m_promise.finish();
    }

private:
    Work m_work;
    QPromise<Result> m_promise;
};

} // namespace detail

// Runs `work` on one of the pool's threads and gives its result as a future that a coroutine on the main
// thread can co_await; an exception thrown by `work` is rethrown there. `work` must own everything it
// reads (capture values, not references).
template <typename Work> auto runInBackground(QThreadPool &pool, Work work) -> QFuture<std::invoke_result_t<Work>>
{
    using Result = std::invoke_result_t<Work>;
    QPromise<Result> promise;
    QFuture<Result> future = promise.future();
    promise.start();
    pool.start(new detail::BackgroundJob<Work, Result>(std::move(work), std::move(promise)));
    return future;
}

// The same on the shared thread pool.
template <typename Work> auto runInBackground(Work work) -> QFuture<std::invoke_result_t<Work>>
{
    return runInBackground(*QThreadPool::globalInstance(), std::move(work));
}

} // namespace lumora
