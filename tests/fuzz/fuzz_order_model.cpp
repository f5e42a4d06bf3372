// The order screen under the fuzzer's sequences of an agent's actions, placed at the end: what the
// office gets is what the rows showed. The suite runs the same actions from a fixed seed.
#include "../order/order_model_run.h"
#include "fuzz_support.h"
#include "silent_feedback.h"

#include <QCoreApplication>
#include <fuzzer/FuzzedDataProvider.h>

// Placing runs as a queued job: it needs an event loop to run in.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    order_model::Run<SilentFeedback> run(scratchFolder() + QStringLiteral("/order"),
                                         [&input](int n) { return input.ConsumeIntegralInRange(0, n - 1); });
    // A long sequence says no more than a few short ones, and costs more.
    for (int actions = 0; actions < 200 && input.remaining_bytes() > 0 && run.ok(); ++actions)
        run.step();
    run.place();
    check(run.ok(), "the office gets what the rows showed", run.report());
    return 0;
}
