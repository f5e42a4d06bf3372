/*
 * Hands out QStrings whose characters sit side by side in a shared block. place finds room, the
 * caller writes the characters, and take terminates them, moves past them and returns a string
 * sharing the block.
 */
#include "packed_strings.h"

#include "codepage.h"
#include "line_table.h"

#include <algorithm>

char16_t *PackedStrings::place(qsizetype size) {
    // The room left in a full block is abandoned, and strings already made keep the old block
    // alive.
    if (free_ < size + 1) {
        // The block is written only here and below, in the part no string handed out covers.
        QString block(qMax(BlockChars, size + 1), Qt::Uninitialized);
        block_ = std::move(block.data_ptr());
        next_ = block_.data();
        free_ = block_.size;
    }
    return next_;
}

QString PackedStrings::take(char16_t *at, qsizetype size) {
    at[size] = u'\0';
    next_ += size + 1;
    free_ -= size + 1;
    QString::DataPointer piece(block_);
    piece.ptr = at;
    piece.size = size;
    return QString(std::move(piece));
}

QString PackedStrings::add(QStringView text) {
    if (text.isEmpty())
        return text.toString();
    char16_t *at = place(text.size());
    std::copy(text.utf16(), text.utf16() + text.size(), at);
    return take(at, text.size());
}

QString PackedStrings::add(QByteArrayView bytes, bool utf8) {
    if (utf8 || bytes.isEmpty())
        return utf8 ? add(decodeText(bytes, true)) : fromCp1251(bytes);
    // One character per byte: the room reserved and the length taken are both the byte count.
    char16_t *at = place(bytes.size());
    decodeCp1251Into(bytes, reinterpret_cast<QChar *>(at));
    return take(at, bytes.size());
}
