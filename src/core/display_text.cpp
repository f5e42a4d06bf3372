/*
 * Cuts an overlong text to its beginning plus an ellipsis, and never splits a surrogate pair.
 */
#include "display_text.h"

QString displayText(const QString &text, int max) {
    if (text.size() <= max)
        return text;
    qsizetype kept = qMax(0, max - 1);
    if (kept > 0 && text.at(kept - 1).isHighSurrogate())
        --kept;
    return text.left(kept) + QChar(0x2026);
}
