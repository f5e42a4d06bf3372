#pragma once
// What every report page shares: the head lines, the table markup, escaping of the texts that come
// from the office or the agent, and removing the page file.
#include "money.h"

#include <QString>
#include <QStringList>

class Feedback;

namespace HtmlPage {
// The XML declaration and the document type on one line.
extern const QString XmlDoctype;
extern const QString HtmlStart;
// Browsers read the encoding only from the head; the XML declaration alone is not enough.
extern const QString CharsetMeta;
extern const QString TableFull;     // width 100 %
extern const QString TableOrder;    // width 96 %
extern const QString GoodsHeadings; // Наименование, Цена, Кол-во, Сумма

// "<", ">" and "&" as entities, so a client "Магазин <Берёзка>" shows whole; quotes stay.
QString escape(const QString &text);
// "<BR />" count times, pushing what follows below the left-floating tables.
QString breaks(int count);
// An amount with the pattern "0.00"; one too large to tell (saturated) is said so, not shown.
QString amount(Money value);
// A running total: once too large to tell it stays so, whatever is added after.
Money addToTotal(Money total, Money value);
// "DD.MM" of a day given as "MMDD".
QString dayDots(const QString &mmdd);
} // namespace HtmlPage

// The text of the write failure the agent sees for a page.
QString pageWriteFailedText(const QString &path, const QString &reason);
// Removes the page file; false (and the agent told) when it stays, held open by another program.
[[nodiscard]] bool removePage(Feedback &feedback, const QString &path);
