/*
 * Holds the markup shared by the report pages and the helpers every page uses: escaping, line
 * breaks, amounts that may saturate, and removing a page file with the agent told on failure.
 */
#include "html_page.h"

#include "feedback.h"
#include "remove_file.h"
#include "report_log.h"

namespace HtmlPage {
const QString XmlDoctype = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"Windows-1251\"?><!DOCTYPE html PUBLIC \"-//W3C//DTD "
    "XHTML 1.0 Transitional//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">");
const QString HtmlStart = QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">");
const QString CharsetMeta =
    QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\" />");
const QString TableFull =
    QStringLiteral("<table  align=\"left\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\">");
const QString TableOrder =
    QStringLiteral("<table  align=\"left\" width=\"96%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\">");
const QString GoodsHeadings =
    QStringLiteral("<tr><th>Наименование</th><th>Цена</th><th>Кол-во</th><th>Сумма</th></tr>");

QString escape(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else
            out += c;
    }
    return out;
}

QString breaks(int count) {
    // A count of zero or below gives an empty string.
    return QStringLiteral("<BR />").repeated(qMax(0, count));
}

QString amount(Money value) {
    return MoneyAtLimit(value) ? QStringLiteral("слишком велика")
                               : FormatMoney(QStringLiteral("0.00"), value);
}

// Saturation sticks. A saturated total is returned untouched, and a saturated value becomes the
// total, so amount then prints the too-large text instead of a number.
Money addToTotal(Money total, Money value) {
    if (MoneyAtLimit(total))
        return total;
    return MoneyAtLimit(value) ? value : MoneyAdd(total, value);
}

// Swaps the halves: "0315" gives "15.03".
QString dayDots(const QString &mmdd) {
    return mmdd.mid(2, 2) + QLatin1Char('.') + mmdd.left(2);
}
} // namespace HtmlPage

// The reason, when there is one, goes on its own line after the path.
QString pageWriteFailedText(const QString &path, const QString &reason) {
    QString text = QStringLiteral("Ошибка при записи в файл! файл занят другой программой: ") + path;
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    return text;
}

// A failure is logged with its reason and shown to the agent; the caller decides what to do with a
// page that stays.
bool removePage(Feedback &feedback, const QString &path) {
    QString error;
    if (removeFile(path, &error))
        return true;
    qCWarning(lcReport).noquote() << "the page stays:" << path << error;
    feedback.showAlertEr(pageWriteFailedText(path, error));
    return false;
}
