#pragma once
// Barcodes of the goods file, found without searching the file's text: for every key ("BarCode:",
// then "BarCode1:" to "BarCode50:") the first line that carries a code under it, followed by ";".
// A lookup answers exactly what a search of the file's lines joined by CR LF would find first.
#include "line_table.h"

#include <QString>
#include <QStringList>
#include <vector>

class BarcodeIndex {
public:
    static constexpr int MaxKeyNumber = 50;
    // Only codes a scan can bring are kept: a long value in a damaged line takes no memory.
    static constexpr int MinCodeSize = 4;
    static constexpr int MaxCodeSize = 13;

    struct Hit {
        int line = -1;   // line of the goods file
        int column = -1; // where "BarCode" starts in it
        int key = -1;    // 0 for "BarCode:", n for "BarCode" + n + ":"
    };
    // "BarCode:" or "BarCode" + n + ":".
    static QString keyText(int key);

    void build(const LineTable &lines);
    void clear();
    // The first occurrence of "BarCode:" + code + ";", else of "BarCode" + n + ":" + code + ";"
    // for the first n from 1 to 50 that has one; line -1 when none.
    Hit find(const QString &code) const;

private:
    template <typename Code> struct Entry {
        Code code;
        Hit hit;
    };
    // Every occurrence, sorted by code, then key, then place in the file: the first entry of a code
    // is the answer. Codes of plain digits (the rule) are packed into a number, others kept as text.
    std::vector<Entry<quint64>> digits_;
    std::vector<Entry<QString>> other_;
};
