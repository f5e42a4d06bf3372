// The goods list of 2,000 rows on the real main window, offscreen and upright at 600x960: a zoom
// step, a step of the detail-width slider, turning the window to 960x600, and scroll mode in and
// out, each timed with the list laid out again and the window painted.
#include "app_state.h"
#include "bench_data.h"
#include "control_names.h"
#include "goods_list_controls.h"
#include "goods_list_model.h"
#include "goods_row_look.h"
#include "main_window.h"
#include "paths.h"
#include "settings_file.h"
#include "text_file.h"
#include "widget_names.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSlider>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The number of goods rows every benchmark here runs on; open() succeeds only when the model holds
// exactly this many, so fillRows must keep filling the same count.
constexpr int Rows = 2000;

// Members are destroyed in reverse order, so the window goes before the temporary documents folder
// it was opened over.
struct Window {
    QTemporaryDir docs;
    std::unique_ptr<Tmain> w;
    QImage canvas;

    // Sets the documents variable, writes the settings lines, then creates, sizes and shows the
    // window on the order tab and fills it; returns false if the settings cannot be written or the
    // row count differs from Rows.
    bool open() {
        qputenv("KAVRIO_DOCUMENTS", docs.path().toUtf8());
        const QString work = withTrailingSeparator(benchDataFolder(false));
        // The settings are written before the window is constructed.
        if (!writeTextLines(settingsFilePath(),
                            {QStringLiteral("[Главные]"), QStringLiteral("Юридические лица=Бенч"),
                             QStringLiteral("Юридическое лицо по умолчанию=Бенч"),
                             QStringLiteral("[Юр.лицо Бенч]"), QStringLiteral("путь=") + work,
                             QStringLiteral("Код=001"), QStringLiteral("[KVBrowse]"),
                             QStringLiteral("CheckKlavaVisible=Да")}))
            return false;
        w = std::make_unique<Tmain>();
        // The upright size; turning() restores this same size when it ends.
        w->resize(600, 960);
        w->show();
        // Pending events from showing the window are handled before the tab is selected and the
        // jobs are drained, and all of this happens before the rows are set.
        QApplication::processEvents();
        w->selectTab(ControlNames::TabZaiav);
        w->jobs().drain();
        fillRows();
        settle();
        return w->order().model.count() == Rows;
    }

    // Every tenth row ordered, so both row heights are laid out.
    void fillRows() {
        GoodsListModel &model = w->order().model;
        // One look is read from the window's state, given to the model and copied into each row's
        // font sizes, so the rows and the model agree.
        const RowLookSettings look = RowLookSettings::from(w->state());
        model.setLook(look);
        QVector<GoodsRow> rows;
        rows.reserve(Rows);
        for (int i = 0; i < Rows; ++i) {
            GoodsRow r;
            r.line = i;
            r.name = QStringLiteral("Товар %1 в картонной коробке, большая фасовка").arg(i);
            r.edinic = QStringLiteral("шт");
            r.ost = r.OstStroka = QStringLiteral("120");
            r.cena = QStringLiteral("99,90");
            r.text = goodsRowText(r.name, r.edinic, false);
            // Rows 0, 10, 20 … 1990 are ordered, which is 200 of the 2,000.
            r.zaiav = i % 10 == 0 ? QStringLiteral("2") : QString();
            r.fontSize = look.fontSize;
            r.detailFontSize = look.detailFontSize;
            rows << r;
        }
        model.setRows(rows);
        // Only the ordered rows are redrawn after setRows, with the same step of 10 as the
        // ordering above.
        for (int i = 0; i < Rows; i += 10)
            model.redraw(i);
    }

    // Layouts and the list's delayed relayout run, then the window is painted.
    void settle() {
        QApplication::processEvents();
        // The image is reallocated only when the window's size changes, for example on each turn
        // between 600x960 and 960x600; otherwise the same canvas is reused.
        if (canvas.size() != w->size())
            canvas = QImage(w->size(), QImage::Format_ARGB32_Premultiplied);
        // Painting the whole window into the image keeps the cost of painting inside each timed
        // iteration.
        w->render(&canvas);
    }
};

// One window for every benchmark; it goes before the application does.
std::unique_ptr<Window> shared;

// Creates the window on the first call; if it fails to open, it is dropped and null is returned,
// so each benchmark skips with an error and the next call tries again.
Window *window() {
    if (!shared) {
        shared = std::make_unique<Window>();
        if (!shared->open())
            shared.reset();
    }
    return shared.get();
}

// Turns nanoseconds into the seconds SetIterationTime expects, e.g. 2,500,000 ns gives 0.0025 s.
double secondsOf(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

void zoomStep(benchmark::State &state) {
    Window *win = window();
    if (!win)
        return state.SkipWithError("the main window did not open");
    // Zooming alternates +1 and -1, so the font returns to its size every two iterations instead
    // of drifting over the run.
    int direction = 1;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        win->w->listControls().ListViewZoomFont(direction);
        win->settle();
        state.SetIterationTime(secondsOf(timer));
        direction = -direction;
    }
}

void sliderStep(benchmark::State &state) {
    Window *win = window();
    if (!win)
        return state.SkipWithError("the main window did not open");
    // The slider is created first and then looked up by its widget name; without it the benchmark
    // skips.
    win->w->listControls().CreateTrackNastr();
    auto *track = win->w->findChild<QSlider *>(WidgetNames::TrackBarNastr);
    if (!track)
        return state.SkipWithError("no slider");
    // Values alternate between start + 10 and start, e.g. with a maximum of 1000 they are 810 and
    // 800, so every setValue really changes the value.
    const int start = track->maximum() - 200;
    int step = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        track->setValue(start + (step % 2 == 0 ? 10 : 0));
        win->settle();
        state.SetIterationTime(secondsOf(timer));
        ++step;
    }
    // Runs once after the timed loop.
    win->w->listControls().ListTovEnter();
}

// Each iteration turns the window one way; the figure is the mean of both ways.
void turning(benchmark::State &state) {
    Window *win = window();
    if (!win)
        return state.SkipWithError("the main window did not open");
    // Flipped before timing, so the first iteration lies the window down to 960x600 and the second
    // stands it up again.
    bool lying = false;
    for (auto _ : state) {
        lying = !lying;
        QElapsedTimer timer;
        timer.start();
        win->w->resize(lying ? QSize(960, 600) : QSize(600, 960));
        win->settle();
        state.SetIterationTime(secondsOf(timer));
    }
    // Ends upright whatever the iteration count was, so later benchmarks start at 600x960.
    win->w->resize(600, 960);
    win->settle();
}

// Each iteration enters or leaves scroll mode by the tick that does it.
void scrollMode(benchmark::State &state) {
    Window *win = window();
    if (!win)
        return state.SkipWithError("the main window did not open");
    // Turned off for the loop and back on after it.
    win->w->state().AvtoScrollTov = false;
    ScrollMode &mode = win->w->listControls().scrollMode();
    for (auto _ : state) {
        const bool entering = !mode.isOn();
        QElapsedTimer timer;
        if (entering) {
            // Only the start tick is timed; the view change and the tag setup come before
            // timer.start().
            mode.ListTov2ScrollViewChange();
            mode.startTag = ScrollMode::StartTicks;
            timer.start();
            mode.TimerStartScrollTimer();
        } else {
            // The tag is set one short of StopTicks for the timed tick; the check below skips the
            // benchmark if that tick did not leave scroll mode.
            mode.scrollTag = ScrollMode::StopTicks - 1;
            timer.start();
            mode.TimerScrollTimer();
        }
        win->settle();
        state.SetIterationTime(secondsOf(timer));
        // Each iteration must flip the mode; otherwise the next iteration would time the wrong
        // branch.
        if (entering != mode.isOn())
            return state.SkipWithError("scroll mode did not change");
    }
    win->w->state().AvtoScrollTov = true;
}

// With manual time, the reported figure is the sum of SetIterationTime values, shown in
// milliseconds.
void manual(benchmark::internal::Benchmark *b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond);
}
} // namespace

int main(int argc, char **argv) {
    // Offscreen unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    manual(benchmark::RegisterBenchmark("GoodsList2000/zoom_step", zoomStep));
    manual(benchmark::RegisterBenchmark("GoodsList2000/slider_step", sliderStep));
    manual(benchmark::RegisterBenchmark("GoodsList2000/turn_600x960_960x600", turning));
    manual(benchmark::RegisterBenchmark("GoodsList2000/scroll_mode_in_or_out", scrollMode));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The shared window is destroyed explicitly here, while the QApplication is still alive.
    shared.reset();
    return 0;
}
