/*
 * Checks the windows-1251 text layer and the atomic file writer, working in a temporary folder.
 * The encoding rows show how characters the code page lacks become '?'. The read tests put raw
 * bytes on disk through putBytes and compare what readTextLines (into a QStringList or a
 * LineTable), readTextFile and readFirstTextLine give back. The write tests check that the old
 * file stays byte-for-byte intact after a cancel, an injected fault (WriteFault), a full disk
 * (SmallDisk) or a name already taken. folderEntries checks that no temporary file is left behind.
 */
#include "atomic_write.h"
#include "codepage.h"
#include "kvutil.h"
#include "small_disk.h"
#include "text_file.h"
#include "write_fault.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// When the file can't be opened, the result is a marker rather than empty bytes, so a missing file
// fails comparisons against empty content instead of matching them.
QByteArray fileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Writes the bytes exactly as given, with no encoding or line-break conversion. A QVERIFY failure
// here returns only from this helper.
void putBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void encode_data();
    void encode();
    void decodeAllBytes();
    void writeLinesBytesOnDisk();
    void writeTextAsGiven();
    void readLines_data();
    void readLines();
    void firstLineAgreesWithTheLines_data();
    void firstLineAgreesWithTheLines();
    void readMissingFile();
    void readDamagedOrForeign_data();
    void readDamagedOrForeign();
    void oversizedFileRefused();
    void failedStepKeepsOldFile_data();
    void failedStepKeepsOldFile();
    void fullDiskKeepsOldFile_data();
    void fullDiskKeepsOldFile();
    void sweepRemovesOnlyLeftovers();
    void utf8Lines_data();
    void utf8Lines();
    void interruptedWriteKeepsOldFile_data();
    void interruptedWriteKeepsOldFile();
    void missingFolderFails();
    void documentNeverWrittenOver_data();
    void documentNeverWrittenOver();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    // Hidden files are listed too, so a leftover temporary file is seen whatever its name.
    QStringList folderEntries() const {
        return QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // init replaces this before each test, so every test starts in an empty folder.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestTextFile::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestTextFile::encode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << "abc;1,5" << QByteArray("abc;1,5");
    // Cyrillic letters, Ё and ё included, each become a single byte.
    QTest::newRow("cyrillic") << "Привет Ёё" << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8");
    QTest::newRow("euro and numero exist") << "€№" << QByteArray("\x88\xB9");
    QTest::newRow("latin with macron") << "aāb" << QByteArray("a?b");
    // A surrogate pair is one character and gives one '?', not two. A lone surrogate also gives
    // '?'.
    QTest::newRow("emoji is one question mark") << "x😀y" << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString("a") + QChar(0xD800) + "b" << QByteArray("a?b");
    // 0x1A is kept as itself, so '?' is the only replacement byte.
    QTest::newRow("control 0x1A kept") << QString("ā") + QChar(0x1A) << QByteArray("?\x1A");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestTextFile::encode() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toCp1251(text), bytes);
}

void TestTextFile::decodeAllBytes() {
    QByteArray all;
    // The loop starts at 1, so index i holds byte i+1, which is why the offsets below subtract 1.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    const QString text = fromCp1251(all);
    QCOMPARE(text.size(), all.size());
    QCOMPARE(text.at(0xC0 - 1), QChar(0x0410)); // А
    QCOMPARE(text.at(0xFF - 1), QChar(0x044F)); // я
    // Every byte except the one hole of the code page comes back unchanged.
    QByteArray back = toCp1251(text);
    back[0x98 - 1] = char(0x98);
    QCOMPARE(back, all);
}

void TestTextFile::writeLinesBytesOnDisk() {
    const QString file = path("spr_nast.txt");
    QString error;
    // Every line, the last and the empty ones included, ends in CR LF, and the unmapped 'ā' is
    // written as '?'.
    QVERIFY(writeTextLines(file, {"[Главные]", "Код=5", "", "ā"}, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(fileBytes(file), QByteArray("[\xC3\xEB\xE0\xE2\xED\xFB\xE5]\r\n\xCA\xEE\xE4=5\r\n\r\n?\r\n"));
    // An empty list gives a zero-byte file, not a lone line break.
    QVERIFY(writeTextLines(file, {}));
    QCOMPARE(fileBytes(file), QByteArray());
    // Only the target remains, so the write left no temporary file behind.
    QCOMPARE(folderEntries(), QStringList{"spr_nast.txt"});
}

void TestTextFile::writeTextAsGiven() {
    const QString file = path("zakaz.txt");
    // writeTextFile writes the text as it is: '\n' is not turned into CR LF, and no break is added
    // at the end.
    QVERIFY(writeTextFile(file, "Да\nНет"));
    QCOMPARE(fileBytes(file), QByteArray("\xC4\xE0\n\xCD\xE5\xF2"));
    QString text;
    QVERIFY(readTextFile(file, &text).ok());
    QCOMPARE(text, QStringLiteral("Да\nНет"));
}

void TestTextFile::readLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << QByteArray("\xC0\r\n\xC1\r\n") << QStringList{"А", "Б"};
    // CR, LF and CR LF each end a line, and a last line without a break still counts.
    QTest::newRow("mixed breaks") << QByteArray("a\nb\rc\r\nd") << QStringList{"a", "b", "c", "d"};
    // A final break adds no empty line, but the blank lines before it are kept.
    QTest::newRow("blank lines") << QByteArray("a\r\n\r\n\r\n") << QStringList{"a", "", ""};
    // The size is given explicitly because the literal holds a NUL. Everything after the NUL is
    // ignored.
    QTest::newRow("NUL ends text") << QByteArray("a\r\nb\0c\r\n", 8) << QStringList{"a", "b"};
    // Only CR followed by LF is a single break, so LF followed by CR counts as two.
    QTest::newRow("LF then CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestTextFile::readLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString file = path("spr_kl.txt");
    putBytes(file, bytes);
    // The outputs start non-empty to show that reading replaces their contents rather than
    // appending to them.
    QStringList read{"stale"};
    QVERIFY(readTextLines(file, &read).ok());
    QCOMPARE(read, lines);
    // The compact table splits the same lines.
    LineTable table{QStringList{"stale"}};
    QVERIFY(readTextLines(file, &table).ok());
    QCOMPARE(table.toStringList(), lines);
}

// The head read finds the line the whole read finds first among those with more than blanks.
void TestTextFile::firstLineAgreesWithTheLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("first");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("blanks only") << QByteArray(" \t\r\n\r\n  ") << QString();
    QTest::newRow("after blank lines")
        << QByteArray("\r\n  \r\n\xc0\xe3\xe5\xed\xf2|1|\r\nnext") << QStringLiteral("Агент|1|");
    QTest::newRow("last line without a break")
        << QByteArray("\n\n@\xc2\xee\xe4\xe0") << QStringLiteral("@Вода");
    // A UTF-8 byte order mark switches decoding to UTF-8 and is not part of the line.
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF\xD0\x90|x\r\n") << QStringLiteral("А|x");
    // The NUL cuts the text before name|1, which leaves only a blank line, so no line is found.
    QTest::newRow("NUL ends the text") << QByteArray("\r\n\0name|1") << QString();
    // Even a line this long must come back whole.
    QTest::newRow("line longer than a read")
        << QByteArray(100000, 'x') + "\r\ny" << QString(100000, QLatin1Char('x'));
    // 70000 blank lines come before the first real one.
    QTest::newRow("blanks past a read") << QByteArray(70000, '\n') + "@group\r\n" << QStringLiteral("@group");
}

void TestTextFile::firstLineAgreesWithTheLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, first);
    putBytes(path("head.txt"), bytes);
    QString line = QStringLiteral("stale");
    QVERIFY(readFirstTextLine(path("head.txt"), &line).ok());
    // The comparison is trimmed, so blanks around the returned line are not part of the check.
    QCOMPARE(line.trimmed(), first);
    QVERIFY(readFirstTextLine(path("nope.txt"), &line).missing());
    // A missing file clears the output rather than leaving "stale" in it.
    QVERIFY(line.isEmpty());
}

void TestTextFile::readMissingFile() {
    QString text = QStringLiteral("stale");
    QStringList lines{"stale"};
    QVERIFY(readTextFile(path("nope.txt"), &text).missing());
    QVERIFY(readTextLines(path("nope.txt"), &lines).missing());
    QVERIFY(readUtf8Lines(path("nope.txt"), &lines).missing());
    // A folder is not a file, and not a missing one either: it must not be written over.
    const TextRead folder = readTextFile(dir_->path(), &text);
    QVERIFY(!folder.ok() && !folder.missing());
    QVERIFY(!folder.error.isEmpty());
}

void TestTextFile::utf8Lines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    // The mark is removed, the rest is decoded as UTF-8, and both CR LF and LF break lines.
    QTest::newRow("with BOM") << QByteArray("\xEF\xBB\xBF\xD0\x9A\xD0\xBE\xD0\xB4\r\nx")
                              << QStringList{"Код", "x"};
    QTest::newRow("without BOM") << QByteArray("\xD0\x9A\xD0\xBE\xD0\xB4\n") << QStringList{"Код"};
    // A file holding only the mark gives no lines at all.
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QStringList();
}

void TestTextFile::utf8Lines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString file = path("confignastr.ini");
    putBytes(file, bytes);
    QStringList read;
    QVERIFY(readUtf8Lines(file, &read).ok());
    QCOMPARE(read, lines);
}

void TestTextFile::interruptedWriteKeepsOldFile_data() {
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("cancelled") << true;
    QTest::newRow("dropped without commit") << false;
}

void TestTextFile::interruptedWriteKeepsOldFile() {
    QFETCH(bool, cancelled);
    const QString file = path("oneZ.txt");
    QVERIFY(writeTextLines(file, {"старый"}));
    const QByteArray before = fileBytes(file);
    {
        // Until commit, AtomicWriter writes elsewhere, so the target still holds the old bytes
        // after a write.
        AtomicWriter writer(file);
        QVERIFY(writer.open());
        QVERIFY(writer.write(QByteArray("half of a new ")));
        QCOMPARE(fileBytes(file), before);
        if (cancelled) {
            // cancel removes the temporary file at once, before the writer is destroyed.
            writer.cancel();
            QCOMPARE(folderEntries(), QStringList{"oneZ.txt"});
        }
    }
    // Leaving the block without a commit also discards the write: the old bytes remain and nothing
    // is left behind.
    QCOMPARE(fileBytes(file), before);
    QCOMPARE(folderEntries(), QStringList{"oneZ.txt"});

    AtomicWriter writer(file);
    QVERIFY(writer.open());
    QVERIFY(writer.write(QByteArray("new")));
    // commit puts exactly the written bytes in the target and leaves no other file.
    QVERIFY(writer.commit());
    QCOMPARE(fileBytes(file), QByteArray("new"));
    QCOMPARE(folderEntries(), QStringList{"oneZ.txt"});
}

void TestTextFile::missingFolderFails() {
    const QString file = path("no_such_folder/order.txt");
    QString error;
    // With the folder missing, each entry point reports failure with a message, and no file is
    // created.
    QVERIFY(!writeTextLines(file, {"x"}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(file));

    error.clear();
    QVERIFY(!writeFileAtomic(file, "x", &error));
    QVERIFY(!error.isEmpty());

    AtomicWriter writer(file);
    QVERIFY(!writer.open());
    QVERIFY(!writer.errorString().isEmpty());
    // A commit after a failed open fails as well.
    QVERIFY(!writer.commit());
}

void TestTextFile::documentNeverWrittenOver_data() {
    QTest::addColumn<bool>("thereBefore"); // else it appears while the document is written
    QTest::newRow("name taken before") << true;
    QTest::newRow("name taken meanwhile") << false;
}

// Two programs placing a document in the same second: the second never replaces the first.
void TestTextFile::documentNeverWrittenOver() {
    QFETCH(bool, thereBefore);
    const QString file = path("1220143005.001");
    if (thereBefore)
        putBytes(file, "first");
    // In CreateNew mode the writer refuses to replace a target that already exists.
    AtomicWriter writer(file, WriteMode::CreateNew);
    QVERIFY(writer.open());
    QVERIFY(writer.write(QByteArray("second")));
    // The name is taken after open: commit still looks at the target and refuses.
    if (!thereBefore)
        putBytes(file, "first");
    QVERIFY(!writer.commit());
    // targetExisted tells this refusal apart from other failures. The error text is set too, and
    // the temporary file is gone.
    QVERIFY(writer.targetExisted());
    QVERIFY(!writer.errorString().isEmpty());
    QCOMPARE(fileBytes(file), QByteArray("first"));
    QCOMPARE(folderEntries(), QStringList{"1220143005.001"});

    QString error;
    bool taken = false;
    // writeNewTextLines is the line-writing form of this mode. It reports a taken name through its
    // last argument and sets that to false when the name was free.
    QVERIFY(!writeNewTextLines(file, {"third"}, &error, &taken));
    QVERIFY(taken);
    QVERIFY(writeNewTextLines(path("1220143006.001"), {"third"}, &error, &taken));
    QVERIFY(!taken);
    // The lines are written as windows-1251, each ending in CR LF.
    QCOMPARE(fileBytes(path("1220143006.001")), QByteArray("third\r\n"));
}

void TestTextFile::readDamagedOrForeign_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<bool>("utf8");

    QTest::newRow("NUL in the middle")
        << QByteArray("a\r\nb\0c\r\nd\r\n", 11) << QStringList{"a", "b"} << true << false;
    QTest::newRow("NUL first") << QByteArray("\0a\r\n", 4) << QStringList() << true << false;
    QTest::newRow("whole windows-1251") << QByteArray("\xC0\r\n") << QStringList{"А"} << false << false;
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBF\xD0\xA1\xD0\xBE\xD0\xBA;1\r\n") << QStringList{"Сок;1"} << false << true;
    QTest::newRow("UTF-8 cut by NUL")
        << QByteArray("\xEF\xBB\xBFx\r\n\0y", 9) << QStringList{"x"} << true << true;
    // Two exports put one after the other: only the file's own mark is taken off.
    QTest::newRow("UTF-8 with a mark at a later line")
        << QByteArray("\xEF\xBB\xBFx\r\n\xEF\xBB\xBFy\r\n") << QStringList{"x", QChar(0xFEFF) + QString("y")}
        << false << true;
    // Only the first mark is removed, so the second one stays at the start of the line as U+FEFF.
    QTest::newRow("UTF-8 with its mark twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx")
                                               << QStringList{QChar(0xFEFF) + QString("x")} << false << true;
}

void TestTextFile::readDamagedOrForeign() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QFETCH(bool, partial);
    QFETCH(bool, utf8);
    const QString file = path("spr_tov.txt");
    putBytes(file, bytes);
    QStringList read;
    const TextRead result = readTextLines(file, &read);
    QVERIFY(result.ok());
    QCOMPARE(read, lines);
    QCOMPARE(result.partial(), partial);
    QCOMPARE(result.utf8, utf8);
    QCOMPARE(result.fileSize, qint64(bytes.size()));
    // partial means that fewer bytes than fileSize were used, since bytesRead counts only up to
    // where reading stopped.
    QCOMPARE(result.bytesRead < result.fileSize, partial);

    QString text;
    const TextRead whole = readTextFile(file, &text);
    QCOMPARE(whole.partial(), partial);
    // readTextFile also stops at the NUL, so its text holds no NUL, and kvSplitLines on it gives
    // the same lines.
    QVERIFY(!text.contains(QChar(0)));
    // Both readers read the same lines.
    QCOMPARE(kvSplitLines(text), lines);

    LineTable table;
    const TextRead compact = readTextLines(file, &table);
    QCOMPARE(table.toStringList(), lines);
    // LineTable reports UTF-8 only when it holds lines, so a UTF-8 file that yields no lines
    // reports false.
    QCOMPARE(table.isUtf8(), utf8 && !lines.isEmpty());
    QCOMPARE(compact.partial(), partial);
    QCOMPARE(compact.utf8, utf8);
    // Both forms of readTextLines stop at the same byte.
    QCOMPARE(compact.bytesRead, result.bytesRead);
}

void TestTextFile::oversizedFileRefused() {
    const QString file = path("spr_kl.txt");
    QFile sparse(file);
    QVERIFY(sparse.open(QIODevice::WriteOnly));
    // Resizing extends the file with zero bytes to one past MaxTextFileSize without writing its
    // contents.
    QVERIFY(sparse.resize(MaxTextFileSize + 1));
    sparse.close();
    QStringList lines;
    const TextRead read = readTextLines(file, &lines);
    // An oversized file is an error, not a missing file, and the outputs are left empty. This
    // happens even though its all-zero bytes would otherwise read as a partial file with no lines.
    QVERIFY(!read.ok() && !read.missing());
    QVERIFY(lines.isEmpty());
    LineTable table;
    const TextRead compact = readTextLines(file, &table);
    QVERIFY(!compact.ok() && !compact.missing());
    QVERIFY(table.isEmpty());
}

void TestTextFile::failedStepKeepsOldFile_data() {
    QTest::addColumn<AtomicWriter::Step>("step");
    // Each row makes the writer fail at one step, from opening the temporary file to the final
    // rename.
    QTest::newRow("open") << AtomicWriter::Step::Open;
    QTest::newRow("write") << AtomicWriter::Step::Write;
    QTest::newRow("flush to disk") << AtomicWriter::Step::Sync;
    QTest::newRow("close") << AtomicWriter::Step::Close;
    QTest::newRow("rename") << AtomicWriter::Step::Rename;
}

void TestTextFile::failedStepKeepsOldFile() {
    QFETCH(AtomicWriter::Step, step);
    const QString file = path("kavrio.ini");
    QVERIFY(writeTextLines(file, {"[Главные]", "Юридические лица=Демо"}));
    const QByteArray before = fileBytes(file);
    {
        // The injected fault is limited to this block, so the checks after it run normally.
        const WriteFault fault(step);
        QString error;
        QVERIFY(!writeTextLines(file, {"[Главные]"}, &error));
        // Every failing step reports the same disk-full phrase that the full-disk test expects.
        QVERIFY2(error.contains(QStringLiteral("нет места на диске")), qPrintable(error));
    }
    QCOMPARE(fileBytes(file), before);
    // No temporary file survives a failed step, the rename included.
    QCOMPARE(folderEntries(), QStringList{"kavrio.ini"});
}

void TestTextFile::fullDiskKeepsOldFile_data() {
    QTest::addColumn<int>("lines");
    // A small file is what a buffered writer only sends to the disk at its final flush, and what
    // was seen committed as 0 bytes on a full disk.
    QTest::newRow("small, fits a buffer") << 3;
    QTest::newRow("larger than the room left") << 1000;
}

void TestTextFile::fullDiskKeepsOldFile() {
    QFETCH(int, lines);
    // SmallDisk provides a 256 KiB volume, and the test is skipped where that volume can't be
    // mounted.
    SmallDisk disk(256 * 1024);
    SKIP_UNLESS_MOUNTED(disk);
    const QString file = disk.filePath("spr_kl.txt");
    QStringList old;
    for (int i = 0; i < lines; ++i)
        old << QStringLiteral("Клиент %1|100|%1").arg(i);
    QVERIFY(writeTextLines(file, old));
    const QByteArray before = fileBytes(file);
    // The large case leaves 4096 bytes free, less than the doubled file needs, and the small case
    // leaves none.
    disk.fill(lines > 10 ? 4096 : 0);

    QString error;
    QVERIFY(!writeTextLines(file, old + old, &error));
    QVERIFY2(error.contains(QStringLiteral("нет места на диске")), qPrintable(error));
    QCOMPARE(fileBytes(file), before);
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // the file and the filler

    disk.empty();
    // Once the filler is emptied, the same write succeeds. Doubling the list doubles the bytes
    // exactly, because every line is written the same way with its CR LF.
    QVERIFY(writeTextLines(file, old + old, &error));
    QCOMPARE(fileBytes(file).size(), 2 * before.size());
}

void TestTextFile::sweepRemovesOnlyLeftovers() {
    const QStringList kept{"spr_tov.txt",    "report.docx",           "report.docx.backup",
                           "1211090000.001", "1211090000.001.AbCdEf", "kavrio.ini"};
    const QStringList leftovers{"spr_tov.txt.nxZNFe", "kavrio.ini.q1W2e3", "1211090000.001.x1y2z3.kvtmp",
                                "spr_kl.txt.Ab12Cd.kvtmp"};
    for (const QString &name : kept + leftovers)
        putBytes(path(name), "x");
    // The result is the number of files removed. The kept names also end in a dotted suffix,
    // report.docx.backup even has six characters after its last dot, and all of them must survive.
    QCOMPARE(removeAtomicLeftovers(dir_->path()), int(leftovers.size()));
    QStringList expected = kept;
    expected.sort();
    QCOMPARE(folderEntries(), expected);
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
