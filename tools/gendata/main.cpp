// Writes deterministic reference files (goods, clients, server settings) for the demo and the
// benchmarks. The same options always give byte-identical files.
#include "clients_generator.h"
#include "goods_generator.h"
#include "rng.h"
#include "server_settings.h"
#include "text_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Used when --seed is absent.
constexpr quint64 DefaultSeed = 20240620;

struct Options {
    QString out;
    GoodsOptions goods;
    ClientsOptions clients;
    quint64 seed = DefaultSeed;
};

// Leaves *value untouched when the option is absent, so the defaults set by the caller survive.
// Returns false only for a non-integer or out-of-range value, after writing the message.
bool readCount(const QCommandLineParser &parser, const QString &name, int low, int high, int *value,
               QString *error) {
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    const int n = parser.value(name).toInt(&ok);
    if (!ok || n < low || n > high) {
        *error = QStringLiteral("--%1 wants a whole number from %2 to %3").arg(name).arg(low).arg(high);
        return false;
    }
    *value = n;
    return true;
}

bool parseOptions(const QCoreApplication &app, Options *options, QString *error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes spr_tov.txt, spr_kl.txt and spr_nast.txt."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("out"), QStringLiteral("Folder to write into (created when missing)."),
         QStringLiteral("DIR")},
        {QStringLiteral("groups"), QStringLiteral("Goods groups (default 40)."), QStringLiteral("N")},
        {QStringLiteral("goods"), QStringLiteral("Goods items (default 3000)."), QStringLiteral("N")},
        {QStringLiteral("clients"), QStringLiteral("Clients (default 300)."), QStringLiteral("N")},
        {QStringLiteral("large"), QStringLiteral("500 groups, 100000 goods, 20000 clients.")},
        {QStringLiteral("huge-numbers"),
         QStringLiteral("Sprinkle goods codes and client numbers near 2^31.")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the generator."), QStringLiteral("N")},
    });
    // process() handles --help and unknown options itself, printing and exiting.
    parser.process(app);

    options->out = parser.value(QStringLiteral("out"));
    if (options->out.isEmpty()) {
        *error = QStringLiteral("--out DIR is required");
        return false;
    }
    // The defaults are set before readCount, so any explicit count overrides them.
    const bool large = parser.isSet(QStringLiteral("large"));
    options->goods.groups = large ? 500 : 40;
    options->goods.goods = large ? 100000 : 3000;
    options->clients.clients = large ? 20000 : 300;
    // Explicit counts win over --large. The bounds keep the seven-digit code numbers and the memory sane.
    if (!readCount(parser, QStringLiteral("groups"), 1, 100000, &options->goods.groups, error) ||
        !readCount(parser, QStringLiteral("goods"), 1, 2000000, &options->goods.goods, error) ||
        !readCount(parser, QStringLiteral("clients"), 0, 1000000, &options->clients.clients, error))
        return false;
    // goodsPerGroup gives every group one item first.
    if (options->goods.goods < options->goods.groups) {
        *error = QStringLiteral("every group needs a goods item: --goods must be at least --groups");
        return false;
    }
    // One flag drives both the goods codes and the client numbers.
    const bool huge = parser.isSet(QStringLiteral("huge-numbers"));
    options->goods.hugeNumbers = huge;
    options->clients.hugeNumbers = huge;
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        options->seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok) {
            *error = QStringLiteral("--seed wants a whole number");
            return false;
        }
    }
    return true;
}

// Reports the failure on err and returns false. In main the || chain stops at the first failure,
// so later files are not written.
bool writeFile(const QDir &dir, const QString &name, const QStringList &lines, QTextStream &err) {
    QString error;
    if (!writeTextLines(dir.filePath(name), lines, &error)) {
        err << "gendata: cannot write " << dir.filePath(name) << ": " << error << Qt::endl;
        return false;
    }
    return true;
}

} // namespace

// Exit code 2 means bad options, 1 means the folder or a file could not be written, and 0 means
// success.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gendata"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    Options options;
    QString error;
    if (!parseOptions(app, &options, &error)) {
        err << "gendata: " << error << Qt::endl;
        return 2;
    }
    QDir dir(options.out);
    // mkpath creates the folder with any missing parents and also succeeds when it already exists.
    if (!dir.mkpath(QStringLiteral("."))) {
        err << "gendata: cannot create " << options.out << Qt::endl;
        return 1;
    }

    // The time covers generation only and is read after the files are written.
    QElapsedTimer timer;
    timer.start();
    Catalogue catalogue;
    // A separate stream per file: changing --clients leaves spr_tov.txt byte-identical.
    Rng goodsRng(streamSeed(options.seed, 1));
    const QStringList goods = generateGoods(options.goods, goodsRng, &catalogue);
    Rng clientsRng(streamSeed(options.seed, 2));
    std::vector<qint64> documentNumbers;
    // Must follow the goods, because the clients read the filled catalogue.
    const QStringList clients = generateClients(options.clients, catalogue, clientsRng, &documentNumbers);
    const QStringList settings = serverSettingsLines(documentNumbers);

    if (!writeFile(dir, QStringLiteral("spr_tov.txt"), goods, err) ||
        !writeFile(dir, QStringLiteral("spr_kl.txt"), clients, err) ||
        !writeFile(dir, QStringLiteral("spr_nast.txt"), settings, err))
        return 1;
    out << "gendata: " << goods.size() << " goods lines, " << clients.size() << " clients in "
        << QDir::toNativeSeparators(dir.absolutePath()) << " (" << timer.elapsed() << " ms)" << Qt::endl;
    return 0;
}
