#pragma once
// Short strings set side by side in shared blocks instead of one allocation each: the 100,000 goods
// codes of a reference cost their characters, not a heap block apiece. Every string handed out holds
// a reference to its block, so it stays valid however long it outlives the pack, and changing it
// copies it first, as with any shared QString. A string keeps its block alive, so the blocks are small.
#include <QByteArrayView>
#include <QString>

class PackedStrings {
public:
    QString add(QStringView text);
    // Bytes of a text file decoded as decodeText does; windows-1251 straight into the block.
    QString add(QByteArrayView bytes, bool utf8);

private:
    static constexpr qsizetype BlockChars = 4096;
    // Room for size characters and the null QString keeps after them.
    char16_t *place(qsizetype size);
    QString take(char16_t *at, qsizetype size);

    QString::DataPointer block_;
    char16_t *next_ = nullptr;
    qsizetype free_ = 0;
};
