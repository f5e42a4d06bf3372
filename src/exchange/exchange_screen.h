#pragma once
// The exchange wired as the main window wires it, without widgets, for tests and benchmarks.
#include "app_state.h"
#include "exchange.h"
#include "job_queue.h"
#include "operations.h"
#include "progress.h"

template <typename FeedbackType> struct ExchangeScreen {
    AppState state;
    FeedbackType feedback;
    Progress progress{state, feedback};
    JobQueue jobs;
    Operations ops;
    Exchange exchange{state, feedback, progress, jobs, ops};
};
