// The page of a stored order from the client's history: the input is the order text. The page is
// well-formed, escapes what the text holds, and has one row per goods line with a price.
#include "app_state.h"
#include "codepage.h"
#include "fuzz_support.h"
#include "kvutil.h"
#include "name_lookup.h"
#include "order_page.h"
#include "page_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = fromCp1251(inputBytes(data, size));
    AppState state;
    state.PathSaveNowZ = scratchFolder() + QLatin1Char('/');
    NameLookup names(state, nullptr, nullptr);
    const QString page = buildOrderPage(text, names);
    checkPage(page, text);
    int priced = 0;
    for (const QString &line : kvSplitLines(text))
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('@')) &&
            !kvSplit(line, QLatin1Char(';'), 1).isEmpty())
            ++priced;
    check(page.count(QStringLiteral("align=\"right\"><td align=\"left\">")) == priced,
          "one row per goods line with a price", text);
    check(page.contains(QStringLiteral("Итого:</td>")), "the page ends with its total", text);
    return 0;
}
