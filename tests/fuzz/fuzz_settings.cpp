// The settings file "kavrio.ini" as the agent may have edited it: loaded into the settings model,
// saved, and loaded again. The save writes back only what the program itself changes, so the
// second load sees what the first did.
#include "app_state.h"
#include "fuzz_support.h"
#include "settings.h"
#include "settings_file.h"
#include "silent_feedback.h"

#include <QTextStream>
#include <algorithm>
#include <cmath>

namespace {

// What a load sets: the reals apart, since the file keeps seven digits of them.
struct Loaded {
    // All non-real settings go here, one per line, so two loads compare as a single string and a
    // difference shows as a text diff.
    QString text;
    // The reals stay out of the text, because seven stored digits cannot promise bit-equal floats
    // after a round trip.
    QVector<float> reals;
};

// NaN matches only NaN; other values match within a millionth of the larger magnitude. For
// example, 100 and 100.00005 differ by 5e-5, which is under 1e-4, so they count as the same.
bool sameReal(float a, float b) {
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b || std::fabs(a - b) <= 1e-6f * std::fmax(std::fabs(a), std::fabs(b));
}

// The four-iterator std::equal also fails when the two lists differ in length.
bool same(const Loaded &a, const Loaded &b) {
    return a.text == b.text &&
           std::equal(a.reals.cbegin(), a.reals.cend(), b.reals.cbegin(), b.reals.cend(), sameReal);
}

// Nine significant digits are enough to tell any two floats apart, so a failure shows which real
// drifted.
QString describe(const Loaded &a) {
    QString text = a.text;
    for (const float f : a.reals)
        text += QLatin1Char(' ') + QString::number(double(f), 'g', 9);
    return text;
}

// The same function snapshots both loads, so the field order always matches and only the values
// can differ.
Loaded loaded(const AppState &s) {
    Loaded result;
    QString &text = result.text;
    QTextStream out(&text);
    const ViewState &v = s.view;
    out << s.ComboUrLic.items().join(QLatin1Char('|')) << '\n'
        << s.ComboUrLic.currentIndex() << '\n'
        << s.CurrSelUrConfigName << '\n'
        << s.GlobDirName << '\n'
        << s.PathSaveNowZ << '\n'
        << s.CurrUserName << '\n'
        << s.KodFileEx << '\n'
        << s.IPServerFTP << '\n'
        << s.UserNameFTP << '\n'
        << s.PasswordFTP << '\n'
        << s.FolderUploadFTP << '\n'
        << s.FolderDownLoadFTP << '\n'
        << s.FolderUpLoadLoc << '\n'
        << s.FolderDownLoadLoc << '\n'
        << s.ListRaspredOplat.join(QLatin1Char('|')) << '\n'
        << s.menuOKItems.join(QLatin1Char('|')) << '\n';
    // The count and order of these flags are fixed, so each position in the run stands for one
    // setting.
    for (const bool b : {s.otpravkaFTP, s.NotAutoOtprav, s.ZagruzSprAftezaiav, s.ZIPyes, s.OstTovBeforeOforml,
                         s.scannerClipboard, s.scannerCamera, s.KeySelectDataZakaz, s.KeyPrimZakaz,
                         s.OstControl, s.OstControlZagr, s.OnlyPrivaz, s.OnlyKassaAvto, s.VxodPersona,
                         s.VxodNotvxod, s.AutoTabZaiaStart, s.AvtoScrollTov, s.kassaOnlyToDay})
        out << b;
    out << '\n' << s.ListTovRowHeight << '\n';
    result.reals = {s.ListTovFontSize, s.ListTovFontDetailSize, s.ListTovDetailSize, s.ListFindTovRowHeight,
                    s.ListFindKlRowHeight};
    for (const char *name : {"TabOpl", "TabZaiav", "ButtZaiav", "TabRep", "LayoutKlient", "TabNastrConnect"})
        out << v.isVisible(QString::fromLatin1(name));
    for (const char *name : {"CheckZagolVisible", "CheckKlavaVisible"})
        out << v.isChecked(QString::fromLatin1(name));
    out << '\n'
        << v.text(QStringLiteral("LabelNameCurrConnect")) << '\n'
        << v.text(QStringLiteral("ToolBarLabel"));
    out.flush();
    return result;
}

// Settings is declared last, so the state, feedback and ops it is built over exist before it. Each
// rig starts fresh, so the second load sees only the file.
struct SettingsRig {
    AppState state;
    SilentFeedback feedback;
    Operations ops;
    Settings settings{state, feedback, ops};
};

} // namespace

// This runs once before the first input, so every run sees the same environment.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    qputenv("KAVRIO_DOCUMENTS", scratchFolder().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = inputBytes(data, size);
    putFile(settingsFilePath(), bytes);

    SettingsRig first;
    // Any bytes at all must load without failing.
    check(first.settings.LoadNastr(true), "the settings load");
    const Loaded before = loaded(first.state);
    // The round trip is checked only after a save that succeeded.
    const bool saved = first.settings.SaveNastr();
    // A file read as UTF-8 is written back in windows-1251, where some characters become "?".
    if (!saved || bytes.startsWith("\xEF\xBB\xBF"))
        return 0;

    SettingsRig second;
    check(second.settings.LoadNastr(true), "the saved settings load");
    const Loaded after = loaded(second.state);
    // The detail prints both snapshots, split by "---".
    check(same(before, after), "a save keeps what the settings said",
          describe(before) + QStringLiteral("\n---\n") + describe(after));
    return 0;
}
