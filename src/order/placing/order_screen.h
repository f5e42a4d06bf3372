#pragma once
// The order screen's modules wired together as the main window wires them, without widgets: the
// references, the order editing and the order writer on one state, for tests and benchmarks.
#include "app_state.h"
#include "job_queue.h"
#include "operations.h"
#include "order_editing.h"
#include "order_writer.h"
#include "placing_stages.h"
#include "progress.h"
#include "question_dispatcher.h"
#include "references.h"

template <typename FeedbackType> struct OrderScreen {
    AppState state;
    FeedbackType feedback;
    Operations ops;
    JobQueue jobs;
    QuestionDispatcher dispatcher{state, feedback, ops, jobs};
    Progress progress{state, feedback};
    References refs{state, feedback, progress, ops};
    OrderEditing order{state, feedback, ops, dispatcher, refs};
    OrderWriter writer{state, feedback, progress, jobs, order, refs};
    PlacingStages stages{state, feedback, ops, dispatcher, jobs, order};
};
