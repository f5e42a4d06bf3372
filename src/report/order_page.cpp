/*
 * Turns a stored order's text into HTML lines. A header line starts a section: a heading with the
 * client's name, then a new goods table. Every other line with a price field becomes a row of
 * name, price, quantity and sum. One running total covers all sections, and a single "Итого" row
 * closes the last table.
 */
#include "order_page.h"

#include "field_separators.h"
#include "html_page.h"
#include "kvutil.h"
#include "money.h"
#include "name_lookup.h"
#include "order_header.h"

QString buildOrderPage(const QString &orderText, NameLookup &names) {
    QStringList lines{QStringLiteral("<html>"), QStringLiteral("<head>"),
                      HtmlPage::CharsetMeta,    QStringLiteral("<title>Заявка</title>"),
                      HtmlPage::XmlDoctype,     QStringLiteral("</head>"),
                      QStringLiteral("<body>")};
    // Summed over every section of the order, not reset at each header.
    Money total = 0;
    bool tableOpen = false;
    const auto openTable = [&] {
        lines << HtmlPage::TableOrder << HtmlPage::GoodsHeadings;
        tableOpen = true;
    };
    for (const QString &line : kvSplitLines(orderText)) {
        if (line.isEmpty())
            continue;
        if (isOrderHeader(line)) {
            const OrderHeader h = parseOrderHeader(line);
            // The name from the lookup, else the client as written, personal code included.
            QString client = names.GetKlientFromHDD(h.clientNumber);
            if (client.isEmpty())
                client = h.client;
            // A second header closes the table before it, so each client gets a table of its own.
            if (tableOpen)
                lines << QStringLiteral("</table>");
            lines << QStringLiteral("<h4>") + HtmlPage::escape(client) + QStringLiteral("</h4>");
            openTable();
            continue;
        }
        const QString price = kvSplit(line, FieldSeparators::Record, 1);
        // A line with no second field is not a goods line and is skipped.
        if (price.isEmpty())
            continue;
        if (!tableOpen)
            openTable();
        const QString code = kvSplit(line, FieldSeparators::Record, 0);
        const QString quantity = kvSplit(line, FieldSeparators::Record, 2);
        const Money priceValue = StrToMoney(price);
        // Sum is price times quantity, both read as Money; the total grows through
        // HtmlPage::addToTotal.
        const Money sum = MoneyMul(priceValue, StrToMoney(quantity));
        total = HtmlPage::addToTotal(total, sum);
        const QString found = names.GetTovarFromHDD(code);
        // A code the lookup does not know still shows, with the code in the text.
        const QString name = found.isEmpty()
                                 ? QString(QStringLiteral("не найден товар код: ") + code)
                                 : QString(found + QStringLiteral(" (") + code + QLatin1Char(')'));
        const QString mark = found.isEmpty() ? QStringLiteral(" bgcolor=\"yellow\" ") : QString();
        lines << QStringLiteral("<tr ") + mark + QStringLiteral(" align=\"right\"><td align=\"left\">") +
                     HtmlPage::escape(name) + QStringLiteral("</td><td>") + HtmlPage::amount(priceValue) +
                     QStringLiteral("</td><td>") + HtmlPage::escape(quantity) + QStringLiteral("</td><td>") +
                     HtmlPage::amount(sum) + QStringLiteral("</td></tr>");
    }
    // An order with no goods and no header still gets an empty table, so the total row has a table
    // to sit in.
    if (!tableOpen)
        openTable();
    lines << QStringLiteral("<tr><td colspan=\"3\" align=\"left\">Итого:</td><td align=\"right\">") +
                 HtmlPage::amount(total) + QStringLiteral("</td>")
          << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("</body>")
          << QStringLiteral("</html>");
    // CR LF between lines, the break the header promises.
    return lines.join(QStringLiteral("\r\n"));
}
