#pragma once
// The payment tab's modules wired together as the main window wires them, without widgets: the
// clients reference, the binding and the writer on one state, for tests and benchmarks. The order
// screen is not here: what the clients reference asks of it is left undone.
#include "app_state.h"
#include "job_queue.h"
#include "operations.h"
#include "payment_binding.h"
#include "payment_writer.h"
#include "progress.h"
#include "question_dispatcher.h"
#include "references.h"

template <typename FeedbackType> struct PaymentScreen {
    AppState state;
    FeedbackType feedback;
    Operations ops;
    JobQueue jobs;
    QuestionDispatcher dispatcher{state, feedback, ops, jobs};
    Progress progress{state, feedback};
    References refs{state, feedback, progress, ops};
    PaymentBinding binding{state, feedback};
    PaymentWriter writer{state, feedback, ops, dispatcher, jobs, binding};

    PaymentScreen() {
        ops.BlockInterfaceZaiav = [](bool) {};
        ops.clearGoodsList = [] {};
        ops.refreshGoodsList = [] {};
        ops.ComboGrTovChange = [] {};
        ops.ProcOplata = [this] { writer.ProcOplata(); };
        ops.button_money_okClick = [this](const QString &kinds) { writer.kindsChosen(kinds); };
    }
};
