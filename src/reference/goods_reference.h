#pragma once
// The goods reference spr_tov.txt: its lines, groups and code index, the line range of a group,
// the client's right to see a group, and the goods line of a code.
#include "barcode_index.h"
#include "goods_file.h"

#include <QString>

struct AppState;
class Feedback;
class Progress;

class GoodsReference {
public:
    GoodsReference(AppState &state, Feedback &feedback, Progress &progress);

    // Reads the file into the goods tables and appends the groups to ComboGrTov, selecting the
    // first. Refused while a load runs (parallelZagruz, which the reference loader clears); a
    // missing, unreadable or empty file changes nothing. A file a NUL cut short loads in part, is
    // reported, and marks goodsFilePartial so that nothing writes it back.
    // False when nothing was loaded.
    [[nodiscard]] bool TovarZagruzk(const QString &fileName);
    // Takes the goods tables out of the state, leaving them empty as before the first load.
    GoodsTables takeTables();
    // Sets iTopGr and iEndGr to the first and last goods line of the group.
    void Opred_iTopGriEndGr(const QString &CurrGroup);
    // Whether the current client's access and block lists let it see the group.
    bool SecurIsGroup(const QString &CurrGroup);
    // The goods line with that code, or ""; on success GlobiArTov is its line number.
    QString GetInfoTov(const QString &Shifr_r);
    // The barcodes of the goods file as last loaded, indexed at the first scan after a load: most
    // agents never scan, and the load is on the way to the goods list.
    const BarcodeIndex &barcodes();

private:
    // Swaps the goods tables of the state with t's; the loaded lines and barcodes follow.
    void exchangeTables(GoodsTables &t);

    AppState &state_;
    Feedback &feedback_;
    Progress &progress_;
    BarcodeIndex barcodes_;
    bool barcodesIndexed_ = false;
};
