/*
 * Builds the four reference modules, each given the ones it needs, and routes the client and group
 * boxes' index changes to their handlers.
 */
#include "references.h"

#include "app_state.h"
#include "operations.h"

References::References(AppState &state, Feedback &feedback, Progress &progress, Operations &ops)
    : goods(state, feedback, progress), prices(state, progress, goods),
      clients(state, feedback, progress, ops, goods, prices),
      loader(state, feedback, progress, ops, goods, clients) {
    // Destroying connections_ ends both connections with it.
    QObject::connect(&state.ComboKlients, &ChoiceBox::currentIndexChanged, &connections_,
                     [this] { clients.ComboKlientsChange(); });
    QObject::connect(&state.ComboGrTov, &ChoiceBox::currentIndexChanged, &connections_,
                     [&ops] { ops.ComboGrTovChange(); });
}
