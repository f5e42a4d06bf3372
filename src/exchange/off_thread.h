#pragma once
// Blocking network work runs on a pool thread while the user-interface thread waits in a local
// event loop, so the screen keeps painting and reacting. Events (taps included) are delivered
// during the wait: callers keep re-entry out with their busy flags.
#include <QFuture>
#include <functional>
#include <type_traits>

// Runs work on the global thread pool and returns when it is done. Called from any thread other
// than the application's main thread, it simply runs work there and then.
void runOffUiThread(const std::function<void()> &work);

// Work that goes on while the caller does something else: started on the global thread pool, and
// awaited as runOffUiThread waits. The caller keeps what work refers to until it was awaited.
QFuture<void> startOffUiThread(const std::function<void()> &work);
void awaitOffUiThread(QFuture<void> future);

// The same, handing back what work returns.
template <typename Work> auto callOffUiThread(Work work) -> std::invoke_result_t<Work> {
    using Result = std::invoke_result_t<Work>;
    if constexpr (std::is_void_v<Result>) {
        runOffUiThread(work);
    } else {
        Result result{};
        runOffUiThread([&] { result = work(); });
        return result;
    }
}
