// A descriptor file of the settings screens as it may lie on the device: read by the real reader,
// built into both screens over a settings text, saved and built again. The screens stay bounded,
// and a save of what a save wrote changes nothing.
#include "fuzz_support.h"
#include "kvutil.h"
#include "settings_screen_model.h"
#include "text_file.h"

#include <QSet>

namespace {

const QString MainBox = QStringLiteral("VertScrollBoxNastrMain");
const QString ConnectBox = QStringLiteral("VertScrollBoxNastr");
const QString Connection = QStringLiteral("Север");
const QString Ini = QStringLiteral("[Главные]\r\nЮридические лица=Север\r\nRBVxodPersona=Да\r\n"
                                   "[Юр.лицо Север]\r\nКод=017\r\nПринимать ZIP файлы=да\r\n");

void build(NastrScreens &screens, const QStringList &lines, const QString &ini) {
    screens.LoadNastrInterface(lines, MainBox, ini, Connection);
    screens.LoadNastrInterface(lines, ConnectBox, ini, Connection);
}

// Both screens written as the settings save writes them; false when a field was refused.
bool save(const NastrScreens &screens, const QStringList &lines, QString *ini) {
    QString why;
    const bool saved = screens.SaveNastrFact(lines, ConnectBox, ini, Connection, &why) &&
                       screens.SaveNastrFact(lines, MainBox, ini, Connection, &why);
    check(saved == why.isEmpty(), "a refusal says why", why);
    return saved;
}

// Two lines bound to one key write over each other, and a radio button's group then decides
// differently on the next build: the round trip holds only for one line per key.
bool keysBoundOnce(const QStringList &lines) {
    QSet<QString> seen;
    for (const QString &text : lines) {
        const NastrLine line = parseNastrLine(text);
        const std::optional<NastrKind> kind = nastrKind(line.NameType);
        if (!kind || *kind == NastrKind::Label)
            continue;
        for (const bool connection : {false, true}) {
            const NastrBinding b =
                bindNastr(line.TextParComp,
                          connection ? std::optional(QStringLiteral("Юр.лицо ") + Connection) : std::nullopt);
            const QString place =
                kvTrim(b.SectNastr).toUpper() + QLatin1Char('\\') + kvTrim(b.ParNastr).toUpper();
            if (seen.contains(place))
                return false;
            seen.insert(place);
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString path = scratchFolder() + QStringLiteral("/confignastr.ini");
    putFile(path, inputBytes(data, size));
    QStringList lines;
    if (!readUtf8Lines(path, &lines).ok())
        return 0;

    NastrScreens first;
    build(first, lines, Ini);
    for (const QString &box : {MainBox, ConnectBox}) {
        const std::vector<NastrScreens::Control> &controls = first.controls(box);
        check(int(controls.size()) <= NastrScreens::MaxControls, "a screen stays bounded");
        QSet<QString> names;
        for (const NastrScreens::Control &c : controls) {
            check(!c.name.isEmpty() && !names.contains(c.name), "names are there and unique", c.name);
            names.insert(c.name);
        }
    }
    QString once = Ini;
    if (!save(first, lines, &once) || !keysBoundOnce(lines))
        return 0;

    NastrScreens second;
    build(second, lines, once);
    QString twice = once;
    check(save(second, lines, &twice), "what was saved saves again");
    check(twice == once, "a save of what was saved changes nothing",
          once + QStringLiteral("\n---\n") + twice);
    return 0;
}
