#include "debt_list.h"

#include "html_page.h"
#include "kvutil.h"
#include "money.h"
#include "record_fields.h"

namespace {
// The debt's total as stored: the first field of the details up to ";". "|", ";" and "-" are one
// byte in both encodings the clients file may have.
QByteArrayView storedTotal(QByteArrayView line) {
    const qsizetype bar = line.indexOf('|');
    if (bar < 0)
        return {};
    const QByteArrayView details = line.sliced(bar + 1);
    qsizetype end = details.size();
    for (const char stop : {'|', ';'})
        if (const qsizetype at = details.indexOf(stop); at >= 0 && at < end)
            end = at;
    return details.first(end);
}
} // namespace

QStringList buildDebtList(const ClientTable &ar_sprKl, const QString &operatorName) {
    QStringList lines;
    lines.reserve(ar_sprKl.size() + 12);
    lines << HtmlPage::XmlDoctype << HtmlPage::HtmlStart
          << QStringLiteral("<head>") + HtmlPage::CharsetMeta +
                 QStringLiteral("<title>Список долгов</title></head>")
          << QStringLiteral("<body>")
          << QStringLiteral("<h5>") + HtmlPage::escape(operatorName) + QStringLiteral("</h5>")
          << HtmlPage::TableFull
          << QStringLiteral("<tr><th>№ п.п.</th><th>№ кл</th><th>Покупатель</th><th>Сумма</th></tr>");
    int number = 1;
    for (qsizetype i = 0; i < ar_sprKl.size(); ++i) {
        // Only a debt below zero is listed: a client whose total has no "-" is not decoded at all.
        if (!storedTotal(ar_sprKl.lines().rawLine(i)).contains('-'))
            continue;
        const Row2 client = ar_sprKl.at(i);
        const QStringView debt = fieldAt(client[1], QLatin1Char('|'), 0);
        QString total = fieldAt(debt, QLatin1Char(';'), 0).toString();
        if (!IsDigit(total) || StrToMoney(total) >= 0)
            continue;
        total.remove(total.indexOf(QLatin1Char('-')), 1);
        // The client number's cell opens as a heading cell and closes as a data cell, as the office's
        // pages always had it.
        lines << QStringLiteral("<tr><td>") + QString::number(number) + QStringLiteral("</td><th>") +
                     HtmlPage::escape(fieldAt(client[1], QLatin1Char('|'), 1).toString()) +
                     QStringLiteral("</td><td>") + HtmlPage::escape(client[0]) + QStringLiteral("</td><td>") +
                     HtmlPage::escape(total) + QStringLiteral("</td></tr>");
        ++number;
    }
    lines << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}
