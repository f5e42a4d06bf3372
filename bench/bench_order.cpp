// Order editing on the large references: changing to a group of 2,000 goods, painting a goods
// row, and saving a basket of 300 lines into the order lines of a 100,000-line goods file.
#include "app_state.h"
#include "bench_data.h"
#include "goods_delegate.h"
#include "job_queue.h"
#include "operations.h"
#include "order_editing.h"
#include "order_screen.h"
#include "paths.h"
#include "progress.h"
#include "question_dispatcher.h"
#include "references.h"
#include "text_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString PriceEntries = QStringLiteral("Опт,Крупный опт(Бренд\\Весея),Розница(Ценовая группа\\Эконом),"
                                            "Дилерская(код тов:ABC0000005),99.90(код тов:ABC0000007)");

struct Screen : OrderScreen<QuietFeedback> {
    // Loads the goods with one client current, whose price entries are of every kind.
    bool load(const QString &goodsFile) {
        QTemporaryDir dir;
        const QString clients = joinPath(dir.path(), QStringLiteral("spr_kl.txt"));
        if (!writeTextLines(clients,
                            {QStringLiteral("Бенчмарк|0|17|") + PriceEntries + QStringLiteral("||")}))
            return false;
        refs.clients.KlientZagruzk(clients);
        const bool loaded = refs.goods.TovarZagruzk(goodsFile);
        state.parallelZagruz = false;
        return loaded && !state.ar_gr.isEmpty() && !state.N_KLAll.isEmpty();
    }
};

double secondsOf(const QElapsedTimer &timer) {
    return double(timer.nsecsElapsed()) / 1e9;
}

QStringList largeGoods() {
    QStringList goods;
    if (!readTextLines(joinPath(benchDataFolder(false), QStringLiteral("spr_tov.txt")), &goods).ok())
        goods.clear();
    return goods;
}

// Two groups of 2,000 goods of the large set; an order in progress holds every tenth item of both.
void groupChange(benchmark::State &state) {
    QStringList items;
    for (const QString &line : largeGoods())
        if (!line.startsWith(QLatin1Char('@')))
            items << line;
    if (items.size() < 4000)
        return state.SkipWithError("no goods file");
    const QStringList file = QStringList{QStringLiteral("@Первая")} + items.mid(0, 2000) +
                             QStringList{QStringLiteral("@Вторая")} + items.mid(2000, 2000);
    QTemporaryDir dir;
    const QString path = joinPath(dir.path(), QStringLiteral("spr_tov.txt"));
    if (!writeTextLines(path, file))
        return state.SkipWithError("cannot write the goods file");
    Screen s;
    s.state.OstControlZagr = true; // every goods item shows, stocked or not
    if (!s.load(path))
        return state.SkipWithError("the references did not load");
    for (int i = 1; i < s.state.ar_rez.size(); i += 10)
        if (!s.state.ar_rez[i].code.isEmpty())
            s.state.ar_rez[i].quantity = QStringLiteral("2");
    s.state.comboKlient_Enabled = true;
    s.state.zTimeStart = QStringLiteral("20.12.2024 14:30:05");
    int group = 0;
    for (auto _ : state) {
        group = 1 - group;
        for (Row4 &g : s.state.ar_tovartIndex)
            g[2].clear();
        QElapsedTimer timer;
        timer.start();
        s.state.ComboGrTov.setCurrentIndex(group);
        state.SetIterationTime(secondsOf(timer));
    }
    if (s.order.model.count() < 1900 || s.state.ar_tovartIndex.at(group)[2] != QStringLiteral("Load!"))
        state.SkipWithError("the group was not shown");
    state.counters["rows"] = s.order.model.count();
}

GoodsRow sampleRow(const QString &zaiav) {
    GoodsRow r;
    r.name = QStringLiteral("Вода родниковая «Светарь» газированная 1,5 л ПЭТ");
    r.edinic = QStringLiteral("шт");
    r.ost = QStringLiteral("331");
    r.OstStroka = r.ost;
    r.cena = QStringLiteral("66,00");
    r.zaiav = zaiav;
    r.text = goodsRowText(r.name, r.edinic, false);
    r.detail = goodsDetailText(r.OstStroka, r.cena, r.zaiav, r.edinic, 3);
    const DetailLook look = goodsDetailLook(r.ost, r.zaiav, r.detailFontSize, 0);
    r.detailColor = look.color;
    r.detailBold = look.bold;
    r.nameColor = QColor::fromRgba(0xFFFF9900);
    return r;
}

// One visible row, drawn into an image the size of a row of an upright phone screen.
void paintRow(benchmark::State &state) {
    GoodsListModel model;
    model.append(sampleRow(QString()));
    model.append(sampleRow(QStringLiteral("12")));
    GoodsDelegate delegate;
    QImage image(600, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 600, 60);
    option.state = QStyle::State_Enabled;
    const QModelIndex index = model.index(int(state.range(0)));
    for (auto _ : state) {
        image.fill(Qt::white);
        QElapsedTimer timer;
        timer.start();
        delegate.paint(&painter, option, index);
        state.SetIterationTime(secondsOf(timer));
    }
}

// An order of 300 lines spread over the large goods file, shown in the basket; returns the count.
int showSpreadBasket(Screen &s) {
    const int step = (s.state.ar_rez.size() - 1) / 300;
    int ordered = 0;
    for (int k = 0; k < 300; ++k) {
        int j = 1 + k * step;
        while (s.state.ar_rez[j].code.isEmpty())
            ++j;
        // The line was priced when its group was shown.
        s.state.ar_tovart[j] = s.state.ar_sprTov.at(j).section(QLatin1Char(';'), 0, 4) + QLatin1Char(';');
        s.state.ar_rez[j].quantity = QStringLiteral("1");
        ++ordered;
    }
    s.state.comboKlient_Enabled = true;
    s.order.goods.SwitchAllSkladSwitch(true);
    return ordered;
}

// The basket of 300 lines spread over the large goods file, every row changed since the last save.
void basketSave(benchmark::State &state) {
    Screen s;
    if (!s.load(joinPath(benchDataFolder(false), QStringLiteral("spr_tov.txt"))))
        return state.SkipWithError("the references did not load");
    const int lines = s.state.ar_rez.size();
    const int ordered = showSpreadBasket(s);
    GoodsListModel &rows = s.order.model;
    if (rows.count() != ordered)
        return state.SkipWithError("the basket is not complete");
    for (auto _ : state) {
        for (int i = 0; i < rows.count(); ++i)
            rows.setZaiav(i, QStringLiteral("3"), QStringLiteral("3"), true);
        QElapsedTimer timer;
        timer.start();
        s.order.lines.UpdateAr_Rez(false);
        state.SetIterationTime(secondsOf(timer));
    }
    state.counters["basket"] = rows.count();
    state.counters["goods_lines"] = lines;
}

// One key on a row of an order of 300 lines over the large goods file: the row changes and the
// order's draft is built and written, synced to the disk, before the key returns.
void draftAfterAKey(benchmark::State &state) {
    Screen s;
    if (!s.load(joinPath(benchDataFolder(false), QStringLiteral("spr_tov.txt"))))
        return state.SkipWithError("the references did not load");
    QTemporaryDir work;
    qputenv("KAVRIO_DOCUMENTS", work.path().toUtf8());
    s.state.PathSaveNowZ = withTrailingSeparator(work.path());
    s.state.CurrSelUrConfigName = QStringLiteral("Демо");
    showSpreadBasket(s);
    GoodsListModel &rows = s.order.model;
    int typed = 0;
    for (auto _ : state) {
        const QString quantity = QString::number(++typed);
        QElapsedTimer timer;
        timer.start();
        rows.setZaiav(0, quantity, quantity, true);
        state.SetIterationTime(secondsOf(timer));
    }
    if (!QFileInfo::exists(orderDraftPath(s.state.CurrSelUrConfigName)))
        state.SkipWithError("no draft was written");
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("ComboGrTovChange/2000_goods_priced_client", groupChange)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("GoodsDelegate/paint_row", paintRow)
        ->ArgName("ordered")
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("UpdateAr_Rez/basket_300_of_100000", basketSave)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OrderKeeper/key_300_of_100000", draftAfterAKey)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
