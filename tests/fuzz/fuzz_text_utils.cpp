// The text utilities every parser goes through: separated records, numbers, free-text cleaning and
// line splitting, on any text with any separator.
#include "fuzz_support.h"
#include "kvutil.h"

#include <QLocale>
#include <algorithm>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// The separators the files use, and now and then any character at all.
QChar separatorFrom(FuzzedDataProvider &input) {
    static const char16_t usual[] = {u';', u'|', u',', u'%', u'\\'};
    const auto pick = input.ConsumeIntegralInRange<unsigned>(0, 5);
    return pick < 5 ? QChar(usual[pick]) : QChar(input.ConsumeIntegral<char16_t>());
}

void checkFields(const QString &text, QChar separator, quint16 index) {
    const QStringList fields = StrokCombo(text, separator);
    // The fields put back together are the text, less a separator that ended it.
    const QString whole = text.endsWith(separator) ? text.chopped(1) : text;
    check(fields.join(separator) == whole, "StrokCombo loses nothing but a trailing separator");
    check(rSplit(text, separator) == fields, "rSplit gives the fields of StrokCombo");

    // kvSplit sees the same fields, and nothing beyond them.
    for (const int i : {0, int(fields.size()) - 1, int(fields.size()), int(index)}) {
        if (i < 0 || i > 65535)
            continue;
        const QString expected = i < fields.size() ? fields.at(i) : QString();
        check(kvSplit(text, separator, quint16(i)) == expected, "kvSplit gives field i of StrokCombo",
              QStringLiteral("field %1").arg(i));
    }
}

// What IsDigit accepts converts as a number with the point for the comma; digits alone always do.
void checkNumber(const QString &text) {
    if (IsDigit(text) && text.size() < 300) {
        bool converts = false;
        QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &converts);
        check(converts, "a number by IsDigit converts", text);
    }
    const bool digitsAlone = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= '0' && c.unicode() <= '9';
    });
    if (digitsAlone)
        check(IsDigit(text), "digits alone are a number", text);
}

void checkCleaning(const QString &text, const QString &patterns) {
    const QString cleaned = StringReplaceListAll(text, patterns);
    check(cleaned.size() <= text.size(), "cleaning never lengthens a text");
    check(cleaned == kvTrim(cleaned), "cleaning trims");

    // The note of an order goes into a ";"-separated record.
    const QString note = StringReplaceListAll(text, QStringLiteral("\r\n%\r%#10%;%|%{%}%(%)%  "));
    for (const QChar c : {u';', u'|', u'{', u'}', u'(', u')', u'\r'})
        check(!note.contains(c), "a cleaned note holds no separator", note);
}

void checkLines(const QString &text) {
    const QStringList lines = kvSplitLines(text);
    for (const QString &line : lines)
        check(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')) &&
                  !line.contains(QChar(0)),
              "a line holds no break and no NUL");
    check(lines.size() <= text.count(QLatin1Char('\r')) + text.count(QLatin1Char('\n')) + 1,
          "no more lines than breaks");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider input(data, size);
    const QChar separator = separatorFrom(input);
    const auto index = input.ConsumeIntegral<quint16>();
    const QString patterns = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const QString text = QString::fromStdString(input.ConsumeRemainingBytesAsString());

    checkFields(text, separator, index);
    checkNumber(text);
    checkCleaning(text, patterns);
    checkLines(text);
    return 0;
}
