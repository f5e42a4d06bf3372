/*
 * Gathers every job name into one static list, built on first call.
 */
#include "job_names.h"

namespace JobNames {

const QStringList &all() {
    static const QStringList names{Synchronise, LoadReferences, FillOrderTab,
                                   PlaceOrder,  UploadPrefix,   PersonalLogin};
    return names;
}

} // namespace JobNames
