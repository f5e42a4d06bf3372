// The reference archive: unpacked to a staging folder, checked whole, then moved over the references;
// an archive that would inflate beyond the limits is refused, and no entry replaces the agent's files.
#include "agent_files.h"
#include "zip_unpack.h"
#include "zip_writer.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the marker "<missing>" when the file cannot be opened, so a comparison with expected
// content fails visibly instead of matching an empty expectation.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Succeeds only when the file opens and every byte is written; QFile's WriteOnly truncates, so
// shorter data fully replaces longer old content.
bool overwrite(const QString &path, const QByteArray &data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Names and new contents of the four references; Work writes "old " plus the name into each, so a
// test can tell untouched files from replaced ones by content alone.
const Entries references{{"spr_kl.txt", "new clients"},
                         {"spr_tov.txt", "new goods"},
                         {"spr_nast.txt", "new settings"},
                         {"repDost.txt", "new report"}};

// A work folder holding yesterday's references, and where the archive and staging go.
struct Work {
    // QTemporaryDir removes itself and everything under it when the Work goes out of scope, so
    // each test row starts from a fresh tree.
    QTemporaryDir dir;
    // Everything lives one level down in "work/", so dir.filePath("evil.txt") is the folder just
    // above it, where an entry climbing out with "../" would land.
    QString path(const QString &name) const { return dir.filePath(QStringLiteral("work/") + name); }
    QString zip() const { return path(QStringLiteral("spr.zip")); }
    QString staging() const { return path(QStringLiteral("spr.staging")); }
    // Creates the work folder through path(QString()), then fills it with the "old" references
    // that a refused archive must leave byte for byte.
    Work() {
        QDir().mkpath(path(QString()));
        for (const auto &entry : references)
            overwrite(path(QString::fromLatin1(entry.first)), "old " + entry.first);
    }
};

} // namespace

// Each slot ending in _data supplies rows through QTest::addColumn and newRow, and QtTest runs its
// paired slot once per row, reading the row with QFETCH.
class TestZipUnpack : public QObject {
    Q_OBJECT
private slots:
    void goodArchiveReplacesReferences_data();
    void goodArchiveReplacesReferences();
    void badArchiveChangesNothing_data();
    void badArchiveChangesNothing();
    void stagingLeftFromEarlierRunIsRefused();
    void oversizedArchiveChangesNothing_data();
    void oversizedArchiveChangesNothing();
    void archiveBeyondTheFreeSpaceIsRefused();
    void entriesAtTheLimitsUnpack();
    void deflatedEntryIsCheckedWhole_data();
    void deflatedEntryIsCheckedWhole();
    void replacesAgentFile_data();
    void replacesAgentFile();
};

// The third row mixes a folder entry with empty data, a file inside that folder and a reference,
// to show folder entries unpack without being reported as files.
void TestZipUnpack::goodArchiveReplacesReferences_data() {
    QTest::addColumn<Entries>("entries");
    QTest::newRow("all four references") << references;
    QTest::newRow("only goods") << Entries{{"spr_tov.txt", "new goods"}};
    QTest::newRow("folder entry and file inside it")
        << Entries{{"extra/", ""}, {"extra/promo.txt", "promo"}, {"spr_tov.txt", "new goods"}};
}

// The unpacker must report file names in archive order without folder entries; for the third row
// the expected list is "extra/promo.txt", "spr_tov.txt".
void TestZipUnpack::goodArchiveReplacesReferences() {
    QFETCH(Entries, entries);
    Work work;
    QVERIFY(writeZip(work.zip(), entries));

    QStringList names;
    QString error;
    QVERIFY2(unpackZipToStaging(work.zip(), work.staging(), &names, &error), qPrintable(error));
    QStringList expected;
    for (const auto &[name, data] : entries) {
        if (!name.endsWith('/'))
            expected << QString::fromLatin1(name);
    }
    QCOMPARE(names, expected);

    // Moving happens only after a full unpack succeeded, which is how a staged archive replaces
    // the references as a whole or not at all.
    QVERIFY2(moveStagedFiles(work.staging(), work.path(QString()), names, &error), qPrintable(error));
    for (const auto &[name, data] : entries) {
        if (!name.endsWith('/'))
            QCOMPARE(readAll(work.path(QString::fromLatin1(name))), data);
    }
    // References the archive did not hold are the caller's business; they stay as they were.
    if (!names.contains(QStringLiteral("spr_kl.txt")))
        QCOMPARE(readAll(work.path(QStringLiteral("spr_kl.txt"))), QByteArray("old spr_kl.txt"));
    // Staging is discarded after the move, and the folder must be gone afterwards.
    QVERIFY(discardStaging(work.staging()));
    QVERIFY(!QDir(work.staging()).exists());
}

// An empty damage string leaves the written archive as it is, so the entry names alone must cause
// the refusal.
void TestZipUnpack::badArchiveChangesNothing_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QString>("damage");
    QTest::newRow("entry climbs out")
        << Entries{{"spr_tov.txt", "new goods"}, {"../evil.txt", "x"}} << QString();
    QTest::newRow("entry climbs out with backslashes")
        << Entries{{"spr_tov.txt", "new goods"}, {"sub\\..\\..\\evil.txt", "x"}} << QString();
    QTest::newRow("absolute entry") << Entries{{"spr_tov.txt", "new goods"}, {"/tmp/evil.txt", "x"}}
                                    << QString();
    QTest::newRow("drive letter entry") << Entries{{"C:/evil.txt", "x"}} << QString();
    // Changes the first letter of the "new settings" text found in the archive bytes, so that
    // entry's data no longer matches its checksum.
    QTest::newRow("checksum mismatch") << references << QStringLiteral("flip");
    QTest::newRow("download cut short") << references << QStringLiteral("truncate");
    QTest::newRow("not an archive") << references << QStringLiteral("garbage");
    // An archive holding only a folder entry is refused, since it would replace no reference.
    QTest::newRow("no files") << Entries{{"empty/", ""}} << QString();
    // The system would cut the name at the NUL and write the agent's collection file.
    QTest::newRow("NUL in a name") << Entries{{"spr_tov.txt", "new goods"}, {"zakaz.txt#x", "x"}}
                                   << QStringLiteral("nul");
    // A name ending in a line break must be refused even though every other byte is a reference
    // name.
    QTest::newRow("line break in a name") << Entries{{"spr_tov.txt\n", "new goods"}} << QString();
}

// Every row must fail identically: an error text, no names, no staging folder, nothing written
// inside or above the work folder, and every reference still old.
void TestZipUnpack::badArchiveChangesNothing() {
    QFETCH(Entries, entries);
    QFETCH(QString, damage);
    Work work;
    QVERIFY(writeZip(work.zip(), entries));
    QByteArray bytes = readAll(work.zip());
    if (damage == QLatin1String("flip"))
        bytes[bytes.indexOf("new settings")] = 'N';
    else if (damage == QLatin1String("truncate"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("garbage"))
        bytes = "PK but not really";
    else if (damage == QLatin1String("nul"))
        bytes.replace("zakaz.txt#x", QByteArray("zakaz.txt\0x", 11));
    QVERIFY(overwrite(work.zip(), bytes));

    // Seeded with a value so the check below proves a failed unpack clears the list rather than
    // leaving it as given.
    QStringList names{QStringLiteral("left over")};
    QString error;
    QVERIFY(!unpackZipToStaging(work.zip(), work.staging(), &names, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(names.isEmpty());
    QVERIFY(!QDir(work.staging()).exists());
    QVERIFY(!QFile::exists(work.path(QStringLiteral("evil.txt"))));
    QVERIFY(!QFile::exists(work.dir.filePath(QStringLiteral("evil.txt"))));
    for (const auto &entry : references)
        QCOMPARE(readAll(work.path(QString::fromLatin1(entry.first))), "old " + entry.first);
}

// A staging folder already holding files makes the unpack refuse rather than mix old and new
// files.
void TestZipUnpack::stagingLeftFromEarlierRunIsRefused() {
    Work work;
    QVERIFY(writeZip(work.zip(), references));
    QDir().mkpath(work.staging());
    QVERIFY(overwrite(work.staging() + QStringLiteral("/spr_kl.txt"), "stale"));
    QStringList names;
    QString error;
    QVERIFY(!unpackZipToStaging(work.zip(), work.staging(), &names, &error));
    // The leftover is not the unpacker's to delete silently, but discarding it clears the way.
    QCOMPARE(readAll(work.staging() + QStringLiteral("/spr_kl.txt")), QByteArray("stale"));
    QVERIFY(discardStaging(work.staging()));
    QVERIFY2(unpackZipToStaging(work.zip(), work.staging(), &names, &error), qPrintable(error));
    QCOMPARE(readAll(work.staging() + QStringLiteral("/spr_kl.txt")), QByteArray("new clients"));
}

// An empty liar leaves the headers as written; the caps are bytes, and reason is the expected
// start of the error text.
void TestZipUnpack::oversizedArchiveChangesNothing_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QByteArray>("liar"); // the entry whose headers declare `declared` bytes
    QTest::addColumn<quint32>("declared");
    QTest::addColumn<quint64>("entryCap");
    QTest::addColumn<quint64>("totalCap");
    QTest::addColumn<QString>("reason");

    const QByteArray bomb(1 << 20, '\0'); // a megabyte of zeros deflates to about a kilobyte
    // 5000 bytes exceed the 4096-byte entry cap, reported as 4 КБ (4096 / 1024); spr_kl.txt is
    // small enough to pass.
    QTest::newRow("entry declared over its cap")
        << Entries{{"spr_kl.txt", "new clients"}, {"spr_tov.txt", QByteArray(5000, 'x')}} << QByteArray()
        << quint32(0) << quint64(4096) << quint64(65536)
        << QStringLiteral("файл spr_tov.txt в архиве больше допустимого (4 КБ)");
    // Each entry of 3000 bytes is under the 4096 cap, but together their 6000 exceed the 5120
    // total, reported as 5 КБ.
    QTest::newRow("entries declared over the cap together")
        << Entries{{"spr_kl.txt", QByteArray(3000, 'x')}, {"spr_tov.txt", QByteArray(3000, 'x')}}
        << QByteArray() << quint32(0) << quint64(4096) << quint64(5120)
        << QStringLiteral("файлы в архиве вместе больше допустимого (5 КБ)");
    // Stopped by the count of inflated bytes, or by the checksum when the reader stops at the
    // declared length; either way the file is named.
    QTest::newRow("entry declared small, inflating large")
        << Entries{{"spr_kl.txt", "new clients"}, {"spr_tov.txt", bomb}} << QByteArray("spr_tov.txt")
        << quint32(1000) << quint64(4096) << quint64(8192) << QStringLiteral("файл spr_tov.txt в архиве ");
}

// The third argument of writeZip is true here, so the entries are deflated and the bomb row packs
// a megabyte into a small archive.
void TestZipUnpack::oversizedArchiveChangesNothing() {
    QFETCH(Entries, entries);
    QFETCH(QByteArray, liar);
    QFETCH(quint32, declared);
    QFETCH(quint64, entryCap);
    QFETCH(quint64, totalCap);
    QFETCH(QString, reason);
    Work work;
    QVERIFY(writeZip(work.zip(), entries, true));
    if (!liar.isEmpty()) {
        QByteArray bytes = readAll(work.zip());
        // Rewrites the lengths the headers declare for spr_tov.txt to 1000, while its data
        // inflates to 1048576 bytes, well over the 4096 cap.
        QVERIFY(declareSize(&bytes, liar, declared));
        QVERIFY(overwrite(work.zip(), bytes));
    }

    QStringList names;
    QString error;
    // The braced pair gives the per-entry cap, then the total cap, overriding the defaults the
    // other tests use.
    QVERIFY(!unpackZipToStaging(work.zip(), work.staging(), &names, &error, {entryCap, totalCap}));
    // startsWith is needed because the bomb row names only the file, not which check stopped it.
    QVERIFY2(error.startsWith(reason), qPrintable(error));
    QVERIFY(names.isEmpty());
    QVERIFY(!QDir(work.staging()).exists());
    for (const auto &entry : references)
        QCOMPARE(readAll(work.path(QString::fromLatin1(entry.first))), "old " + entry.first);
}

void TestZipUnpack::archiveBeyondTheFreeSpaceIsRefused() {
    Work work;
    // Entries each declaring 4 GiB, together more than the volume has free.
    const quint32 declared = 0xFFFFFFFEu;
    // A negative value means the volume gave no figure, and the test cannot size the archive
    // against it.
    const qint64 available = QStorageInfo(work.dir.path()).bytesAvailable();
    if (available < 0)
        QSKIP("the volume does not tell its free space");
    Entries entries;
    // Writes floor(available / declared) + 2 entries; with 10 GiB free that is 2 + 2 = 4 entries
    // declaring about 16 GiB, always more than the free space.
    for (quint64 i = 0; i <= quint64(available) / declared + 1; ++i)
        entries.append({"part" + QByteArray::number(i) + ".txt", "x"});
    QVERIFY(writeZip(work.zip(), entries));
    QByteArray bytes = readAll(work.zip());
    for (const auto &entry : entries)
        QVERIFY(declareSize(&bytes, entry.first, declared));
    QVERIFY(overwrite(work.zip(), bytes));

    // Both caps at their maximum, so only the free-space check can refuse the archive.
    const quint64 none = std::numeric_limits<quint64>::max();
    QStringList names;
    QString error;
    QVERIFY(!unpackZipToStaging(work.zip(), work.staging(), &names, &error, {none, none}));
    QVERIFY2(error.startsWith(QStringLiteral("не хватает места на диске: нужно ")), qPrintable(error));
    QVERIFY(!QDir(work.staging()).exists());
}

// Each entry is exactly the 4096 entry cap and together exactly the 8192 total, so a size equal to
// a limit is accepted.
void TestZipUnpack::entriesAtTheLimitsUnpack() {
    Work work;
    const Entries entries{{"spr_kl.txt", QByteArray(4096, 'k')}, {"spr_tov.txt", QByteArray(4096, 't')}};
    QVERIFY(writeZip(work.zip(), entries, true));
    QStringList names;
    QString error;
    QVERIFY2(unpackZipToStaging(work.zip(), work.staging(), &names, &error, {4096, 8192}), qPrintable(error));
    QCOMPARE(names, (QStringList{"spr_kl.txt", "spr_tov.txt"}));
    QCOMPARE(readAll(work.staging() + QStringLiteral("/spr_tov.txt")), entries.last().second);
}

// A deflated entry is inflated whole and checked as a streamed one was: its length, its checksum,
// its data cut short or damaged, and the lengths its headers declare.
void TestZipUnpack::deflatedEntryIsCheckedWhole_data() {
    QTest::addColumn<QString>("damage");
    QTest::newRow("whole") << QString();
    QTest::newRow("a packed byte changed") << QStringLiteral("flip");
    QTest::newRow("cut short") << QStringLiteral("truncate");
    QTest::newRow("declared longer than it inflates") << QStringLiteral("longer");
    QTest::newRow("declared shorter than it inflates") << QStringLiteral("shorter");
}

void TestZipUnpack::deflatedEntryIsCheckedWhole() {
    QFETCH(QString, damage);
    Work work;
    // Twenty thousand lines with varying numbers give a deflated stream long enough for the damage
    // below to fall inside it.
    QByteArray goods;
    for (int line = 0; line < 20000; ++line)
        goods += "Товар " + QByteArray::number(line * 7919 % 100003) + ";шт;10;26;ABC" +
                 QByteArray::number(line) + ";\r\n";
    QVERIFY(writeZip(work.zip(), {{"spr_tov.txt", goods}}, true));
    QByteArray bytes = readAll(work.zip());
    // A local file header is 30 fixed bytes, then the 11-byte name, so the packed data starts at
    // byte 41 when no extra field follows.
    const qsizetype data = 30 + qsizetype(sizeof("spr_tov.txt") - 1); // the local header, the name
    // XOR with 0x5a changes the packed byte at offset 141 to a different value, damaging the
    // deflate stream or its inflated result.
    if (damage == QLatin1String("flip"))
        bytes[data + 100] = char(bytes[data + 100] ^ 0x5a);
    else if (damage == QLatin1String("truncate"))
        bytes.truncate(bytes.size() / 2);
    else if (damage == QLatin1String("longer"))
        QVERIFY(declareSize(&bytes, "spr_tov.txt", quint32(goods.size() + 1)));
    else if (damage == QLatin1String("shorter"))
        QVERIFY(declareSize(&bytes, "spr_tov.txt", quint32(goods.size() - 1)));
    QVERIFY(overwrite(work.zip(), bytes));

    QStringList names;
    QString error;
    const bool unpacked = unpackZipToStaging(work.zip(), work.staging(), &names, &error);
    // Only the undamaged archive may unpack, and then its content must equal the original goods
    // exactly.
    QCOMPARE(unpacked, damage.isEmpty());
    if (unpacked) {
        QCOMPARE(readAll(work.staging() + QStringLiteral("/spr_tov.txt")), goods);
        return;
    }
    QVERIFY(!error.isEmpty());
    QVERIFY(!QDir(work.staging()).exists());
}

// Each row pairs an entry name with whether it would replace one of the agent's own files, judged
// for the entity code "001".
void TestZipUnpack::replacesAgentFile_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("replaces");
    // The entity's code is "001" in every row.
    QTest::newRow("order") << "1211090000.001" << true;
    QTest::newRow("order of a personal login") << "12110900004711.001" << true;
    QTest::newRow("payment") << "K1211090000.001" << true;
    QTest::newRow("document of another entity") << "1211090000.002" << false;
    QTest::newRow("code inside the name") << "spr.001.txt" << false;
    QTest::newRow("document in a folder") << "extra/1211090000.001" << true;
    QTest::newRow("folder in place of a document") << "1211090000.001/promo.txt" << true;
    QTest::newRow("trailing dot, dropped by Windows") << "1211090000.001." << true;
    QTest::newRow("collection") << "zakaz.txt" << true;
    QTest::newRow("collection in capitals") << "ZAKAZ.TXT" << true;
    QTest::newRow("collection with a trailing space") << "zakaz.txt " << true;
    QTest::newRow("folder in place of the collection") << "zakaz.txt/promo.txt" << true;
    QTest::newRow("last order") << "oneZ.txt" << true;
    QTest::newRow("note presets, which the office may send") << "dopolnkl.txt" << false;
    QTest::newRow("order draft of the first version") << "chernovik.txt" << true;
    QTest::newRow("order draft in capitals with a trailing dot") << "CHERNOVIK.TXT." << true;
    QTest::newRow("folder in place of the order draft") << "chernovik.txt/promo.txt" << true;
    QTest::newRow("document archive") << "reservMail/2021/1211090000.txt" << true;
    QTest::newRow("document archive in capitals") << "RESERVMAIL/promo.txt" << true;
    QTest::newRow("short name of the document archive") << "RESERV~1/2021/promo.txt" << true;
    QTest::newRow("folder beginning like the archive") << "reservMail2/promo.txt" << false;
    QTest::newRow("settings") << "kavrio.ini" << true;
    QTest::newRow("the downloaded archive") << "spr.zip" << true;
    QTest::newRow("staging folder") << "spr.staging/spr_tov.txt" << true;
    QTest::newRow("reference") << "spr_tov.txt" << false;
    QTest::newRow("delivery report") << "repDost.txt" << false;
    QTest::newRow("office file in a folder") << "extra/promo.txt" << false;
    QTest::newRow("kept name lower down") << "extra/zakaz.txt" << false;
}

void TestZipUnpack::replacesAgentFile() {
    QFETCH(QString, entry);
    QFETCH(bool, replaces);
    // The scope prefix calls the free function, which the slot of the same name would otherwise
    // hide.
    QCOMPARE(::replacesAgentFile(entry, QStringLiteral("001")), replaces);
}

// Builds a main that runs the tests with a QCoreApplication, needing no display.
QTEST_GUILESS_MAIN(TestZipUnpack)
#include "test_zip_unpack.moc"
