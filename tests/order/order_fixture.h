#pragma once
// A small order screen without widgets: the references and the order editing wired as the
// application wires them, on a goods and a clients file written into a temporary work folder.
#include "feedback_recorder.h"
#include "order_screen.h"
#include "paths.h"
#include "text_file.h"

#include <QTemporaryDir>
#include <QTest>

// Drinks first, then dry goods. Чай has no price in the file; Морс has no stock.
inline QStringList demoGoods() {
    return {
        QStringLiteral("@Напитки"),
        QStringLiteral("Вода;шт;10;25,5;ABC0000001;Цены\\Реализация:25,5"),
        QStringLiteral("Сок;шт;5;12,5;ABC0000002;Цены\\Реализация:12,5;Акция:да"),
        QStringLiteral("Морс;шт;0;10;ABC0000003;Цены\\Реализация:10"),
        QStringLiteral("Квас;шт;20;10;ABC0000004;Цены\\Реализация:10"),
        QStringLiteral("@Бакалея"),
        QStringLiteral("Сахар;кг;2,5;60;ABC0000005;Цены\\Реализация:60"),
        QStringLiteral("Чай;шт;5;;ABC0000006;Цены\\Реализация:30"),
        QStringLiteral("Соль;шт;10;15;ABC0000007;Цены\\Реализация:15;Остаток\\Резерв:4"),
    };
}

inline QStringList demoClients() {
    return {
        QStringLiteral("Иванов ИП|250|17|||ABC0000001,ABC0000002,"),
        QStringLiteral("ООО Ромашка (!)|-100|18||||"),
    };
}

struct OrderFixture : OrderScreen<FeedbackRecorder> {
    QTemporaryDir dir;

    OrderFixture() {
        state.PathSaveNowZ = withTrailingSeparator(dir.path());
        // The order's drafts go beside the settings: in this fixture's folder, never the tester's own.
        qputenv("KAVRIO_DOCUMENTS", dir.path().toUtf8());
        // The main window's part stands aside: the shadow behind a dialog, the page view, and the
        // reports' page of a stored order. A test that watches them fills these again.
        ops.ShadowHide = [] {};
        ops.kvFileHTMLBrowsView = [](const QString &) {};
        ops.menuOneNaklClick = [](const QString &, const QString &) { return QString(); };
    }

    QString goodsPath() const { return joinPath(dir.path(), QStringLiteral("spr_tov.txt")); }

    // Loads the clients (the first becomes current) and then the goods (the first group shows).
    void load(const QStringList &goods = demoGoods(), const QStringList &clients = demoClients()) {
        const QString kl = joinPath(dir.path(), QStringLiteral("spr_kl.txt"));
        QVERIFY(writeTextLines(kl, clients));
        QVERIFY(writeTextLines(goodsPath(), goods));
        refs.clients.KlientZagruzk(kl);
        QVERIFY(refs.goods.TovarZagruzk(goodsPath()));
        state.parallelZagruz = false;
    }

    GoodsListModel &list() { return order.model; }
    int rowOf(const QString &name) {
        for (int i = 0; i < list().count(); ++i)
            if (list().row(i).name == name)
                return i;
        return -1;
    }
    QString zaiav(const QString &name) {
        const int i = rowOf(name);
        return i < 0 ? QStringLiteral("<no row>") : list().row(i).zaiav;
    }
    void select(const QString &name) { order.goods.ListTov1Change(rowOf(name)); }
    // Types the keys on the strip into the chosen row.
    void type(const QString &name, const QString &keys) {
        select(name);
        for (const QChar c : keys)
            order.keypad.bCalc_Click(QString(c), KeypadSource::Strip);
    }
    void chooseGroup(int index) { state.ComboGrTov.setCurrentIndex(index); }
};
