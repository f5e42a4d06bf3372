/*
 * Builds and keeps each settings screen's controls, keyed by box name, from descriptor lines, and
 * writes their values back into settings text. LoadNastrInterface parses each line and drops those
 * of unknown kind or with a key the file cannot hold. It then either refreshes an existing control
 * of the same name and kind or appends a new one, emitting controlAdded or controlChanged so the
 * widget layer follows. Edits arrive through setText and setChecked, and select keeps at most one
 * radio button checked across all screens. SaveNastrFact rereads the same lines and collects every
 * value before writing any.
 */
#include "settings_screen_model.h"

#include "control_names.h"
#include "kvutil.h"
#include "settings_keys.h"
#include "settings_log.h"

namespace {

// Returned for a box not built yet, so controls() can hand out a reference that outlives the call.
const std::vector<NastrScreens::Control> NoControls;

std::optional<QString> sectionRule(const QString &box, const QString &connectionName) {
    // Only the connection screen forces a section; other boxes use the section each line names.
    if (box == ControlNames::VertScrollBoxNastr)
        return SettingsKeys::connectionSection(connectionName);
    return std::nullopt;
}

// With no section the text is not consulted and fallback is the result; with one, a missing key
// also gives fallback.
QString read(const QString &ini, const NastrBinding &b, const QString &fallback) {
    // A line without a section shows only its default.
    return b.SectNastr.isEmpty() ? fallback : SuperMemoIniReadString(ini, b.SectNastr, b.ParNastr, fallback);
}

bool isYesWord(const QString &text) {
    // Compares in upper case, so any letter case of the word counts. It does not trim, so callers
    // trim first where needed.
    return text.toUpper() == QStringLiteral("ДА");
}

// A section or key the settings file can hold: a "[" would end the section in the file, a "]" would
// end its header, and a "=" or blanks around a key would never read back.
bool fitsTheFile(const QString &part, bool isKey) {
    // Applies to both sections and keys, before the kind-specific rule.
    if (part.contains(QLatin1Char('[')))
        return false;
    return isKey ? part == kvTrim(part) && !part.contains(QLatin1Char('='))
                 : !part.contains(QLatin1Char(']'));
}

// A line that binds a value: a named control of a known kind with a key the file can hold.
bool usable(const NastrLine &line, NastrKind kind, const NastrBinding &b) {
    // A nameless control could not be found again to refresh or save, so its line is dropped.
    if (line.NameComp.isEmpty())
        return false;
    // An empty section passes fitsTheFile, so a line bound to no section is still usable and only
    // shows its default.
    return kind == NastrKind::Label ||
           (!b.ParNastr.isEmpty() && fitsTheFile(b.ParNastr, true) && fitsTheFile(b.SectNastr, false));
}

} // namespace

const std::vector<NastrScreens::Control> &NastrScreens::controls(const QString &box) const {
    const auto it = screens_.constFind(box);
    return it == screens_.cend() ? NoControls : *it;
}

const NastrScreens::Control *NastrScreens::find(const QString &box, const QString &name) const {
    // LoadNastrInterface never adds a second control under a name already in the screen, so the
    // first match is the only one.
    for (const Control &c : controls(box))
        if (c.name == name)
            return &c;
    return nullptr;
}

NastrScreens::Control *NastrScreens::findControl(const QString &box, const QString &name) {
    // find only reads, and the control lives in the non-const screens_, so dropping const is what
    // lets the setters change it.
    return const_cast<Control *>(find(box, name));
}

void NastrScreens::setText(const QString &box, const QString &name, const QString &text) {
    Control *c = findControl(box, name);
    // Other kinds, unknown names and unchanged text emit nothing, so a refresh with the stored
    // value sends no signal.
    if (!c || c->kind != NastrKind::Edit || c->text == text)
        return;
    c->text = text;
    // The index is the control's place in its screen's vector, the same one controlAdded reported.
    emit controlChanged(box, int(c - screens_[box].data()));
}

void NastrScreens::setChecked(const QString &box, const QString &name, bool checked) {
    const Control *c = find(box, name);
    // Only check boxes and radio buttons take a check state; other kinds and unknown names are
    // ignored.
    if (c && (c->kind == NastrKind::CheckBox || c->kind == NastrKind::RadioButton))
        select(box, int(c - controls(box).data()), checked);
}

void NastrScreens::select(const QString &box, int index, bool checked) {
    // index must be a valid place in this box's vector; both callers take it from a control found
    // there.
    std::vector<Control> &screen = screens_[box];
    Control &c = screen[size_t(index)];
    // Clears the other buttons before setting this one, across every box, so at most one radio
    // button of both screens stays checked. c itself is excluded so its own change is handled
    // once, below.
    if (checked && c.kind == NastrKind::RadioButton) {
        for (auto it = screens_.begin(); it != screens_.end(); ++it)
            for (size_t i = 0; i < it->size(); ++i) {
                Control &other = (*it)[i];
                if (other.kind == NastrKind::RadioButton && other.checked && &other != &c) {
                    other.checked = false;
                    emit controlChanged(it.key(), int(i));
                }
            }
    }
    // Unchecking a radio button leaves the others alone, so all may end up cleared.
    if (c.checked == checked)
        return;
    c.checked = checked;
    emit controlChanged(box, index);
}

void NastrScreens::LoadNastrInterface(const QStringList &LNastr, const QString &box,
                                      const QString &TextNastrIni, const QString &connectionName) {
    // An empty box or descriptor builds nothing and registers no screen.
    if (box.isEmpty() || LNastr.isEmpty())
        return;
    const std::optional<QString> section = sectionRule(box, connectionName);
    // Creates an empty screen for box on the first call; later calls find the controls already
    // built.
    std::vector<Control> &screen = screens_[box];
    for (const QString &text : LNastr) {
        const NastrLine line = parseNastrLine(text);
        const std::optional<NastrKind> kind = nastrKind(line.NameType);
        if (!kind)
            continue;
        const NastrBinding b = bindNastr(line.TextParComp, section);
        if (!usable(line, *kind, b))
            continue;
        // An existing name makes this a refresh: the value is reread and pushed through the same
        // setters the widgets use, so signals fire only for real changes.
        if (const Control *existing = find(box, line.NameComp)) {
            // A name taken by a control of another kind is the descriptor's mistake: the first wins.
            if (existing->kind != *kind)
                continue;
            const int index = int(existing - screen.data());
            switch (*kind) {
            case NastrKind::Label:
                break;
            case NastrKind::Edit:
                setText(box, line.NameComp, read(TextNastrIni, b, QString()));
                break;
            case NastrKind::CheckBox:
                // On refresh a missing key reads as unchecked; the line's default is applied only
                // when the control is first built.
                select(box, index, kvIsYes(read(TextNastrIni, b, QStringLiteral("Нет"))));
                break;
            case NastrKind::RadioButton:
                // An unset key leaves the button as it is, while any stored value other than the
                // yes word unchecks it.
                if (const QString stored = kvTrim(read(TextNastrIni, b, QString())).toUpper();
                    !stored.isEmpty())
                    select(box, index, isYesWord(stored));
                break;
            }
            continue;
        }
        // Counts built controls only, so refreshes above still run past the limit. The first new
        // control beyond it ends the whole load with one warning.
        if (int(screen.size()) >= MaxControls) {
            qCWarning(lcSettings).noquote()
                << "the settings screen" << box << "keeps its first" << MaxControls << "controls";
            return;
        }
        Control c{*kind, line.NameComp, b.TextComp, false, QString(), false};
        bool selectRadio = false;
        switch (*kind) {
        case NastrKind::Label:
            break;
        case NastrKind::Edit:
            // Masking is chosen by the control's name containing "Password".
            c.password = line.NameComp.contains(QLatin1String("Password"));
            c.text = read(TextNastrIni, b, QString());
            break;
        case NastrKind::CheckBox:
            c.checked = kvIsYes(read(TextNastrIni, b, QStringLiteral("Нет")));
            // A key not stored yet takes the line's default.
            if (!line.ParCompDef.isEmpty() && kvTrim(read(TextNastrIni, b, QString())).isEmpty())
                c.checked = isYesWord(line.ParCompDef);
            break;
        case NastrKind::RadioButton:
            // Selection waits until the control is pushed and announced: select needs its index,
            // and it emits signals for the buttons it clears.
            selectRadio = isYesWord(kvTrim(read(TextNastrIni, b, QString())));
            break;
        }
        screen.push_back(c);
        const int index = int(screen.size()) - 1;
        emit controlAdded(box, index);
        if (selectRadio)
            select(box, index, true);
    }
}

bool NastrScreens::SaveNastrFact(const QStringList &LNastr, const QString &box, QString *TextNastrIni,
                                 const QString &connectionName, QString *why) const {
    struct Write {
        NastrBinding binding;
        QString value;
    };
    std::vector<Write> writes;
    const std::optional<QString> section = sectionRule(box, connectionName);
    for (const QString &text : LNastr) {
        const NastrLine line = parseNastrLine(text);
        const std::optional<NastrKind> kind = nastrKind(line.NameType);
        // Labels hold no value and are never written.
        if (!kind || *kind == NastrKind::Label)
            continue;
        const NastrBinding b = bindNastr(line.TextParComp, section);
        // A line with no section only shows its default, so it is skipped rather than written
        // under an empty section.
        if (!usable(line, *kind, b) || b.SectNastr.isEmpty())
            continue;
        const Control *c = find(box, line.NameComp);
        // The control must exist under the same kind; a line whose name went to another kind when
        // loading is skipped here too.
        if (!c || c->kind != *kind)
            continue;
        if (*kind != NastrKind::Edit) {
            // Check state is saved as kvYesNo, so every bound check box and radio button is
            // written, checked or not.
            writes.push_back({b, kvYesNo(c->checked)});
            continue;
        }
        // Checked before any write, so one bad field fails the whole save and leaves *TextNastrIni
        // as passed in.
        if (c->text.contains(QLatin1Char('['))) {
            *why = QStringLiteral("Символ \"[\" недопустим: ") + b.TextComp;
            return false;
        }
        if (c->text.contains(QLatin1Char('\r')) || c->text.contains(QLatin1Char('\n'))) {
            *why = QStringLiteral("Перенос строки недопустим: ") + b.TextComp;
            return false;
        }
        writes.push_back({b, c->text});
    }
    // Written in descriptor order; when two lines bind the same section and key, the later line's
    // value stays.
    for (const Write &w : writes)
        *TextNastrIni =
            SuperMemoIniWriteString(*TextNastrIni, w.binding.SectNastr, w.binding.ParNastr, w.value);
    return true;
}
