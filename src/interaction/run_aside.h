#pragma once
// Work that touches no state of the screen (reading and taking apart a large file, freeing tables
// put out of use) runs on a thread of its own, while the screen's thread keeps processing events in
// short slices; the result comes back whole. Events run during the wait: callers keep a second
// start out with their busy flags.
#include "progress.h"

#include <chrono>
#include <future>
#include <system_error>
#include <thread>
#include <type_traits>

// What work captures is freed where work's call leaves it: a capture to be freed off the screen's
// thread is emptied inside the call.
template <typename Work> auto runAside(Progress &progress, Work work) -> std::invoke_result_t<Work> {
    constexpr std::chrono::milliseconds Slice{4};
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    auto result = task.get_future();
    std::thread worker;
    try {
        worker = std::thread([&task] { task(); });
    } catch (const std::system_error &) {
        // No thread to be had: the work runs here, as it would have without one.
        task();
    }
    // The screen breathes at least once, however fast the work: what may happen meanwhile always may.
    do
        progress.pSleepIndik();
    while (result.wait_for(Slice) != std::future_status::ready);
    if (worker.joinable())
        worker.join();
    return result.get();
}
