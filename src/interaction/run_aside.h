#pragma once
// Work that touches no state of the screen (reading and taking apart a large file) runs on a thread
// of its own, while the screen's thread keeps processing events in short slices; the result comes
// back whole. Events run during the wait: callers keep a second start out with their busy flags.
#include "progress.h"

#include <chrono>
#include <future>
#include <system_error>
#include <type_traits>

template <typename Work> auto runAside(Progress &progress, Work work) -> std::invoke_result_t<Work> {
    constexpr std::chrono::milliseconds Slice{4};
    std::future<std::invoke_result_t<Work>> result;
    try {
        result = std::async(std::launch::async, work);
    } catch (const std::system_error &) {
        // No thread to be had: the work runs here, as it would have without one.
        return work();
    }
    // The screen breathes at least once, however fast the work: what may happen meanwhile always may.
    do
        progress.pSleepIndik();
    while (result.wait_for(Slice) != std::future_status::ready);
    return result.get();
}
