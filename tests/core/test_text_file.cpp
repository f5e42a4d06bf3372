#include "atomic_write.h"
#include "codepage.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray fileBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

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
    void readMissingFile();
    void utf8Lines_data();
    void utf8Lines();
    void interruptedWriteKeepsOldFile_data();
    void interruptedWriteKeepsOldFile();
    void missingFolderFails();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    QStringList folderEntries() const {
        return QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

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
    QTest::newRow("cyrillic") << "Привет Ёё" << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8");
    QTest::newRow("euro and numero exist") << "€№" << QByteArray("\x88\xB9");
    QTest::newRow("latin with macron") << "aāb" << QByteArray("a?b");
    QTest::newRow("emoji is one question mark") << "x😀y" << QByteArray("x?y");
    QTest::newRow("lone surrogate") << QString("a") + QChar(0xD800) + "b" << QByteArray("a?b");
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
    QVERIFY(writeTextLines(file, {"[Главные]", "Код=5", "", "ā"}, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(fileBytes(file), QByteArray("[\xC3\xEB\xE0\xE2\xED\xFB\xE5]\r\n\xCA\xEE\xE4=5\r\n\r\n?\r\n"));
    QVERIFY(writeTextLines(file, {}));
    QCOMPARE(fileBytes(file), QByteArray());
    QCOMPARE(folderEntries(), QStringList{"spr_nast.txt"});
}

void TestTextFile::writeTextAsGiven() {
    const QString file = path("zakaz.txt");
    QVERIFY(writeTextFile(file, "Да\nНет"));
    QCOMPARE(fileBytes(file), QByteArray("\xC4\xE0\n\xCD\xE5\xF2"));
    QString text;
    QVERIFY(readTextFile(file, &text));
    QCOMPARE(text, QStringLiteral("Да\nНет"));
}

void TestTextFile::readLines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("CR LF") << QByteArray("\xC0\r\n\xC1\r\n") << QStringList{"А", "Б"};
    QTest::newRow("mixed breaks") << QByteArray("a\nb\rc\r\nd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("blank lines") << QByteArray("a\r\n\r\n\r\n") << QStringList{"a", "", ""};
    QTest::newRow("NUL ends text") << QByteArray("a\r\nb\0c\r\n", 8) << QStringList{"a", "b"};
    QTest::newRow("LF then CR is two breaks") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestTextFile::readLines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString file = path("spr_kl.txt");
    putBytes(file, bytes);
    QStringList read{"stale"};
    QVERIFY(readTextLines(file, &read));
    QCOMPARE(read, lines);
}

void TestTextFile::readMissingFile() {
    QString text = QStringLiteral("stale");
    QStringList lines{"stale"};
    QVERIFY(!readTextFile(path("nope.txt"), &text));
    QVERIFY(!readTextLines(path("nope.txt"), &lines));
    QVERIFY(!readUtf8Lines(path("nope.txt"), &lines));
    QVERIFY(!readTextFile(dir_->path(), &text)); // a folder is not a file
}

void TestTextFile::utf8Lines_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("with BOM") << QByteArray("\xEF\xBB\xBF\xD0\x9A\xD0\xBE\xD0\xB4\r\nx")
                              << QStringList{"Код", "x"};
    QTest::newRow("without BOM") << QByteArray("\xD0\x9A\xD0\xBE\xD0\xB4\n") << QStringList{"Код"};
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QStringList();
}

void TestTextFile::utf8Lines() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString file = path("confignastr.ini");
    putBytes(file, bytes);
    QStringList read;
    QVERIFY(readUtf8Lines(file, &read));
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
        AtomicWriter writer(file);
        QVERIFY(writer.open());
        QVERIFY(writer.write(QByteArray("half of a new ")));
        QCOMPARE(fileBytes(file), before);
        if (cancelled) {
            writer.cancel();
            QCOMPARE(folderEntries(), QStringList{"oneZ.txt"});
        }
    }
    QCOMPARE(fileBytes(file), before);
    QCOMPARE(folderEntries(), QStringList{"oneZ.txt"});

    AtomicWriter writer(file);
    QVERIFY(writer.open());
    QVERIFY(writer.write(QByteArray("new")));
    QVERIFY(writer.commit());
    QCOMPARE(fileBytes(file), QByteArray("new"));
    QCOMPARE(folderEntries(), QStringList{"oneZ.txt"});
}

void TestTextFile::missingFolderFails() {
    const QString file = path("no_such_folder/order.txt");
    QString error;
    QVERIFY(!writeTextLines(file, {"x"}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(file));

    error.clear();
    QVERIFY(!writeFileAtomic(file, "x", &error));
    QVERIFY(!error.isEmpty());

    AtomicWriter writer(file);
    QVERIFY(!writer.open());
    QVERIFY(!writer.errorString().isEmpty());
    QVERIFY(!writer.commit());
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "test_text_file.moc"
