// Names of clients and goods as the pages find them, the debt button's menu, and the client's
// order history from the archive.
#include "name_lookup.h"
#include "report_fixture.h"

#include <QtTest>

// init builds a fresh ReportFixture loaded with the demo goods and the report clients, so each
// test and each data row starts from a new fixture.
class TestClientDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportFixture> f_;

    // A QVERIFY that fails here returns only from this helper; QtTest still records the failure,
    // but the calling test goes on. mkpath comes first so the write does not depend on the folder
    // already existing.
    void names(const QString &file, const QStringList &lines, bool archive) {
        const QString folder = archive ? f_->archive() : f_->state.PathSaveNowZ;
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeTextLines(joinPath(folder, file), lines));
    }

private slots:
    void init() {
        f_ = std::make_unique<ReportFixture>();
        f_->load(demoGoods(), reportClients());
    }
    void cleanup() { f_.reset(); }

    // The loaded references first, then the archive's name lists, then the work folder's files;
    // of two lines with one number or code the first counts.
    void lookupOrder_data() {
        QTest::addColumn<bool>("client");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        // 17 is among the loaded clients and also in klients.txt under another name, so this row
        // checks that the loaded reference wins.
        QTest::newRow("client loaded") << true << "17"
                                       << "Иванов ИП";
        // 30 is listed twice in klients.txt and again in spr_kl.txt; the first klients.txt line
        // must win.
        QTest::newRow("client in klients.txt") << true << "30"
                                               << "Первый из списка";
        QTest::newRow("client in spr_kl.txt") << true << "31"
                                              << "Только в справочнике";
        QTest::newRow("client nowhere") << true << "32"
                                        << "";
        QTest::newRow("goods loaded") << false << "ABC0000005"
                                      << "Сахар";
        // K1 is not in the demo goods. lookupOrder appends it to ar_sprTov before the lookup, so
        // it counts as loaded.
        QTest::newRow("goods loaded, no code number") << false << "K1"
                                                      << "Короткий";
        QTest::newRow("goods in tovars.txt") << false << "ABC0000050"
                                             << "Первый товар";
        QTest::newRow("goods in spr_tov.txt") << false << "XYZ0000001"
                                              << "Из файла";
        QTest::newRow("goods nowhere") << false << "XYZ0000002"
                                       << "";
    }
    void lookupOrder() {
        QFETCH(bool, client);
        QFETCH(QString, key);
        QFETCH(QString, name);
        f_->state.ar_sprTov << QStringLiteral("Короткий;шт;1;1;K1;");
        names("klients.txt", {"30;Первый из списка", "30;Второй", "17;Не этот"}, true);
        names("tovars.txt", {"ABC0000050;Первый товар", "ABC0000050;Второй товар", "ABC0000005;Не этот"},
              true);
        // The work folder's files differ from what was loaded.
        names("spr_kl.txt", {"Только в справочнике|0|31|", "Не этот|0|30|"}, false);
        // The @ line is a group line that the goods lookup has to pass over; ABC0000050 here loses
        // to the archive's tovars.txt.
        names("spr_tov.txt", {"@Группа", "Из файла;шт;1;1;XYZ0000001;", "Не этот;шт;1;1;ABC0000050;"}, false);
        // GlobiArTov is given a known value and checked again after prefetching, so neither the
        // lookups nor the prefetch may change it.
        f_->state.GlobiArTov = 3;
        NameLookup lookup(f_->state, &f_->refs.clients, &f_->refs.goods);
        QCOMPARE(client ? lookup.GetKlientFromHDD(key) : lookup.GetTovarFromHDD(key), name);
        // Asked again, the same answer from the maps already built.
        QCOMPARE(client ? lookup.GetKlientFromHDD(key) : lookup.GetTovarFromHDD(key), name);
        // Looked up together with others before the page asks: the same answer.
        NameLookup ahead(f_->state, &f_->refs.clients, &f_->refs.goods);
        // The keys mix the row's key with a known client, a known goods code and a key found
        // nowhere. All of them go to whichever prefetch runs, so a prefetch has to cope with keys
        // of the other kind.
        const QStringList keys{key, QStringLiteral("17"), QStringLiteral("ABC0000001"),
                               QStringLiteral("nowhere")};
        client ? ahead.prefetchClients(keys) : ahead.prefetchGoods(keys);
        QCOMPARE(client ? ahead.GetKlientFromHDD(key) : ahead.GetTovarFromHDD(key), name);
        QCOMPARE(f_->state.GlobiArTov, 3);
        QVERIFY(lookup.unreadable().isEmpty());
    }

    // client is an index into ComboKlients in reportClients order. Client 0 owes -1500,50; client
    // 1, whose name ends in (!), has 200 and gets a fourth item for unblocking. The debt figure
    // appears in the item exactly as written in the file.
    void menu_data() {
        QTest::addColumn<int>("client");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("owes") << 0
                              << QStringList{"Информация", "Заказы, заполнить",
                                             "Расшифровка задолженности -1500,50"};
        QTest::newRow("blocked") << 1
                                 << QStringList{"Информация", "Заказы, заполнить",
                                                "Расшифровка задолженности 200", "Снять блокировку"};
    }
    void menu() {
        QFETCH(int, client);
        QFETCH(QStringList, items);
        f_->state.ComboKlients.setCurrentIndex(client);
        QCOMPARE(f_->reports.ButInfoDolgClick(), items);
        // Each item is chosen in turn. With nothing in the archive the history item opens no
        // dialog, which is why no dialog exists afterwards.
        for (const QString &item : items)
            f_->reports.PopupKlChange(item);
        // The info item's alert is its title, a blank line written as CR LF twice, and then
        // state.InfoKl.
        QCOMPARE(f_->feedback.alerts.first(), QStringLiteral("Информация\r\n\r\n") + f_->state.InfoKl);
        QVERIFY(!f_->stages.dialogs.exists());
    }

    void debtBreakdown() {
        // Index 2 is the breakdown item of the client selected by default, the first one. Its
        // alert lists each entry after the first ';' of the debt field and totals them: 1000 +
        // 500,50 = 1500,50.
        f_->reports.PopupKlChange(f_->reports.ButInfoDolgClick().at(2));
        QCOMPARE(
            f_->feedback.alerts,
            QStringList{"Расшифровка задолженности\r\n\r\n105 01.12.2021 1000\r\n106 05.12.2021 500,50\r\n"
                        "Итого: 1500,50"});
    }

    // The client's orders of this year and last, newest first with their start times; a personal
    // code after the number belongs to the client, payments and other clients do not.
    void history() {
        f_->document("1220100000.001", {"@17;авто|TimeStart=20.12.2021 09:58:00|", "ABC0000001;25,5;2;"});
        // 17-55 is client 17 with a personal code, so it counts as that client's order.
        f_->document("1219100000.001", {"@17-55;авто|TimeStart=19.12.2021 08:00:00|", "ABC0000004;10;1;"});
        // There is no TimeStart, so the caption is the bare file name; as the newest file it comes
        // first.
        f_->document("1221100000.001", {"@17;авто|DopolnKL=без времени|", "ABC0000004;10;1;"});
        // 170 must not match 17 as a prefix.
        f_->document("1218100000.001", {"@170;авто|TimeStart=18.12.2021 08:00:00|"});
        // A payment of client 17, with the K prefix, is left out of the history.
        f_->document("K1220130000.001", {"@17;авто;", "1500"});
        // Last year's folder is read too, and its order comes after all of this year's.
        f_->document("1230100000.001", {"@17;авто|TimeStart=30.12.2020 10:00:00|"}, false, 2020);
        // The extension .002 differs from KodFileEx, so this order is left out although its header
        // names client 17.
        f_->document("1220100000.002", {"@17;авто|TimeStart=20.12.2021 09:58:00|"});
        f_->reports.PopupKlChange(QStringLiteral("Заказы, заполнить"));
        QVERIFY(f_->feedback.alerts.isEmpty());
        UniForm *form = f_->stages.dialogs.FUni();
        QVERIFY(form);
        QCOMPARE(form->VidForm, UniModes::History);
        QStringList captions;
        for (int i = 0; i < form->ListViewAll.count(); ++i)
            captions << form->ListViewAll.item(i).text;
        QCOMPARE(captions,
                 (QStringList{"1221100000.001", "1220100000.001 20.12.2021 09:58:00",
                              "1219100000.001 19.12.2021 08:00:00", "1230100000.001 30.12.2020 10:00:00"}));
        // ar_Uni holds one entry per caption, in the same order. Entry 1 is the 20 December order
        // and carries its goods lines.
        QCOMPARE(form->ar_Uni.size(), 4);
        QVERIFY(form->ar_Uni.at(1)[1].contains(QStringLiteral("ABC0000001;25,5;2;")));

        // A chosen order shows as its page in doc.htm.
        f_->stages.dialogs.ListViewAllChange(1);
        const QString doc = joinPath(f_->state.PathSaveNowZ, QStringLiteral("doc.htm"));
        QCOMPARE(f_->shown, QStringList{doc});
        QVERIFY(
            fromCp1251(f_->page(QStringLiteral("doc.htm"))).contains(QStringLiteral("Вода (ABC0000001)")));
    }

    // The archive is read while the screen goes on. Asked again meanwhile, the history shows once;
    // another client chosen meanwhile, the first one's history does not show.
    void historyAskedForMidRead_data() {
        QTest::addColumn<bool>("otherClient");
        QTest::addColumn<int>("shown");
        QTest::newRow("asked again") << false << 1;
        QTest::newRow("another client chosen") << true << 0;
    }
    void historyAskedForMidRead() {
        QFETCH(bool, otherClient);
        QFETCH(int, shown);
        f_->document("1220100000.001", {"@17;авто|TimeStart=20.12.2021 09:58:00|", "ABC0000001;25,5;2;"});
        f_->document("1219100000.001", {"@17;авто|TimeStart=19.12.2021 08:00:00|", "ABC0000004;10;1;"});
        int shows = 0;
        QObject::connect(&f_->stages.dialogs, &UniDialogs::formShown, [&shows] { ++shows; });
        bool acted = false;
        // onBreathe is called while the archive is being read. The acted flag makes the action run
        // only on the first call, so the repeated request does not trigger itself again.
        f_->feedback.onBreathe = [&] {
            if (acted)
                return;
            acted = true;
            // Switching to client 19 during the read must stop client 17's history from showing.
            if (otherClient)
                f_->state.ComboKlients.setCurrentIndex(2);
            else
                f_->reports.PopupKlChange(QStringLiteral("Заказы, заполнить"));
        };
        f_->reports.PopupKlChange(QStringLiteral("Заказы, заполнить"));
        QVERIFY(acted);
        QCOMPARE(shows, shown);
        // Neither a dropped read nor a repeated one may be reported as an empty history.
        QVERIFY2(!f_->feedback.alerts.join(QString()).contains(QStringLiteral("Нет заказов")),
                 qPrintable(f_->feedback.alerts.join(QLatin1Char('|'))));
        // Both orders of client 17 appear once, not doubled by the second request.
        if (shown)
            QCOMPARE(f_->stages.dialogs.FUni()->ListViewAll.count(), 2);
    }

    void noHistory_data() {
        QTest::addColumn<bool>("otherClientsOrders");
        QTest::newRow("other clients' orders") << true;
        QTest::newRow("empty archive") << false;
    }
    // An archive holding only client 18's order and an empty archive must both give the same alert
    // and open no dialog.
    void noHistory() {
        QFETCH(bool, otherClientsOrders);
        if (otherClientsOrders)
            f_->document("1220100000.001", {"@18;авто|TimeStart=20.12.2021 09:58:00|"});
        f_->reports.PopupKlChange(QStringLiteral("Заказы, заполнить"));
        QCOMPARE(f_->feedback.alerts, QStringList{"Нет заказов!\r\n\r\nИстории заказов пока нет"});
        QVERIFY(!f_->stages.dialogs.exists());
    }
};

QTEST_GUILESS_MAIN(TestClientDocuments)
#include "test_client_documents.moc"
