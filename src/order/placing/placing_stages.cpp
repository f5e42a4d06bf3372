/*
 * Builds the placing parts in their declaration order, each taking the ones built before it, and
 * points the shared operations at them so other layers reach the order button and dialogs.
 */
#include "placing_stages.h"

#include "operations.h"

PlacingStages::PlacingStages(AppState &state, Feedback &feedback, Operations &ops,
                             QuestionDispatcher &dispatcher, JobQueue &jobs, OrderEditing &editing)
    : dialogs(state, feedback, ops, dispatcher, editing, disposal),
      stock(state, feedback, ops, jobs, editing, dialogs),
      placing(state, feedback, dispatcher, ops, editing, dialogs, stock) {
    ops.ButtOKClick = [this] { placing.ButtOKClick(); };
    ops.DialogSelDate = [this] { dialogs.DialogSelDate(); };
    ops.DialogPrimZakaz = [this] { dialogs.DialogPrimZakaz(); };
    ops.ButtonViewDocClick = [this] { dialogs.ButtonViewDocClick(); };
    ops.formirRaspredOplDialog = [this](const QString &lPlat) { dialogs.formirRaspredOplDialog(lPlat); };
}
