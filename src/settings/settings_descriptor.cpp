/*
 * Splits one descriptor line into fields, names its control kind, and works out the section, key
 * and caption it binds to. The screen model calls these three for each line, in that order.
 */
#include "settings_descriptor.h"

#include "kvutil.h"

NastrLine parseNastrLine(const QString &line) {
    const QChar sep = QLatin1Char(';');
    return {kvSplit(line, sep, 0), kvSplit(line, sep, 1), kvSplit(line, sep, 2), kvSplit(line, sep, 3)};
}

std::optional<NastrKind> nastrKind(const QString &NameType) {
    if (NameType == QLatin1String("TLabel"))
        return NastrKind::Label;
    if (NameType == QLatin1String("TEdit"))
        return NastrKind::Edit;
    if (NameType == QLatin1String("TCheckBox"))
        return NastrKind::CheckBox;
    if (NameType == QLatin1String("TRadioButton"))
        return NastrKind::RadioButton;
    return std::nullopt;
}

NastrBinding bindNastr(const QString &TextParComp, const std::optional<QString> &connectionSection) {
    NastrBinding b;
    const QChar sep = QLatin1Char('\\');
    // Without a backslash the whole text is both key and caption, and the section stays empty
    // unless the connection screen supplies one.
    if (TextParComp.contains(sep)) {
        b.SectNastr = kvSplit(TextParComp, sep, 0);
        b.ParNastr = kvSplit(TextParComp, sep, 1);
        b.TextComp = kvSplit(TextParComp, sep, 2);
        // "Sect\Key" with no third part takes its key as the caption.
        if (b.TextComp.isEmpty())
            b.TextComp = b.ParNastr;
    } else {
        b.ParNastr = TextParComp;
        b.TextComp = TextParComp;
    }
    // Overrides any section the line named, plain-text bindings included.
    if (connectionSection)
        b.SectNastr = *connectionSection;
    return b;
}
