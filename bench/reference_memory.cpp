// Peak resident memory of loading both large references through the loader, as the order tab
// does, above the process before the load; then of reloading them the way a synchronisation does
// after its download, which gives up the loaded tables before it reads the new ones. Run once per
// set, each in its own process:
//   reference_memory            the large set
//   reference_memory --huge     the same with code and client numbers near 2^31
#include "app_state.h"
#include "bench_data.h"
#include "operations.h"
#include "paths.h"
#include "progress.h"
#include "references.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const bool huge = app.arguments().contains(QStringLiteral("--huge"));
    const QString folder = benchDataFolder(huge);
    const qint64 files = QFileInfo(joinPath(folder, QStringLiteral("spr_tov.txt"))).size() +
                         QFileInfo(joinPath(folder, QStringLiteral("spr_kl.txt"))).size();

    AppState state;
    QuietFeedback feedback;
    Operations ops;
    Progress progress(state, feedback);
    References refs(state, feedback, progress, ops);
    state.ComboUrLic.setItems({QStringLiteral("bench")});
    state.ComboUrLic.setCurrentIndex(0);
    state.GlobDirName = withTrailingSeparator(folder);

    const qint64 empty = peakResidentBytes();
    refs.loader.ZapolnProgZaiav();
    const qint64 peak = peakResidentBytes();
    const qint64 resident = residentBytes();
    const bool loaded = state.allZagruz;
    // The peak is a high-water mark: the loaded figure is taken before the reload raises it.
    state.allZagruz = false;
    refs.loader.ZapolnProgZaiav();
    const qint64 reloadPeak = peakResidentBytes();
    const bool ok = loaded && state.allZagruz;
    const double mb = 1 << 20;
    std::printf("set               %s\n", huge ? "large, huge numbers" : "large");
    std::printf("loaded            %lld goods lines, %d clients, %d groups%s\n",
                qlonglong(state.ar_sprTov.size()), state.ComboKlients.count(), state.ComboGrTov.count(),
                ok ? "" : " (FAILED)");
    std::printf("files             %.1f MB\n", double(files) / mb);
    std::printf("before the load   %.1f MB peak\n", double(empty) / mb);
    std::printf("after the load    %.1f MB peak, %.1f MB resident\n", double(peak) / mb,
                double(resident) / mb);
    std::printf("above the empty   %.1f MB = %.2f x the files\n", double(peak - empty) / mb,
                double(peak - empty) / double(files));
    std::printf("during a reload   %.1f MB = %.2f x the files\n", double(reloadPeak - empty) / mb,
                double(reloadPeak - empty) / double(files));
    return ok ? 0 : 1;
}
