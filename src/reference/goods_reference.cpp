#include "goods_reference.h"

#include "app_state.h"
#include "choice_box.h"
#include "client_group_lists.h"
#include "control_names.h"
#include "field_separators.h"
#include "file_report.h"
#include "goods_file.h"
#include "progress.h"
#include "record_fields.h"
#include "run_aside.h"
#include "screen_colors.h"

#include <QFileInfo>

namespace {

const QString GroupsLoading = QStringLiteral("загрузка групп товаров:");

} // namespace

GoodsReference::GoodsReference(AppState &state, Feedback &feedback, Progress &progress)
    : state_(state), feedback_(feedback), progress_(progress) {}

bool GoodsReference::TovarZagruzk(const QString &fileName) {
    if (state_.parallelZagruz || !QFileInfo::exists(fileName))
        return false;
    // Held while the file is read aside: the screen breathes meanwhile, and a second load waits.
    state_.parallelZagruz = true;
    GoodsTables t = runAside(progress_, [fileName] { return readGoodsFile(fileName); });
    if (!reportRead(state_, feedback_, fileName, t.read) || t.lines.isEmpty()) {
        state_.parallelZagruz = false;
        return false;
    }
    state_.goodsFilePartial = t.read.partial();

    // Whatever ran while the file was read saw the old tables; from here on it sees the new ones.
    // The old ones go to t, to be freed aside: 100,000 order lines take a while to free.
    exchangeTables(t);
    if (!t.groupNames.isEmpty()) {
        const QString groupText = t.groupNames.join(FieldSeparators::Record) + FieldSeparators::Record;
        state_.view.setText(ControlNames::labelFullName, GroupsLoading + groupText);
        state_.ComboGrTov.appendAll(state_.ar_gr);
        if (state_.ComboGrTov.count() > 0)
            state_.ComboGrTov.setCurrentIndex(0);
    }
    runAside(progress_, [old = std::move(t)]() mutable { old = GoodsTables(); });
    return true;
}

void GoodsReference::exchangeTables(GoodsTables &t) {
    barcodes_.clear();
    barcodesIndexed_ = false;
    std::swap(state_.ar_sprTovIndex, t.codes);
    std::swap(state_.ar_tovart, t.priced);
    std::swap(state_.ar_rez, t.rez);
    std::swap(state_.ar_sprTov, t.lines);
    state_.ListFileTov = state_.ar_sprTov;
    std::swap(state_.ar_gr, t.groups);
    std::swap(state_.ar_tovartIndex, t.groupIndex);
}

GoodsTables GoodsReference::takeTables() {
    GoodsTables t;
    exchangeTables(t);
    state_.iTopGr = 0;
    state_.iEndGr = -1;
    return t;
}

void GoodsReference::Opred_iTopGriEndGr(const QString &CurrGroup) {
    QVector<Row4> &groups = state_.ar_tovartIndex;
    for (Row4 &group : groups) {
        if (group[0] != CurrGroup)
            continue;
        state_.iTopGr = group[1].toInt() + 1;
        if (!group[3].isEmpty()) {
            state_.iEndGr = group[3].toInt();
            return;
        }
        const int last = int(state_.ar_rez.size()) - 1;
        state_.iEndGr = last;
        // The goods of a group run up to the next line without a code, the next group line.
        for (int i = qMax(state_.iTopGr, 0); i <= last; ++i) {
            if (state_.ar_rez.at(i).code.isEmpty()) {
                state_.iEndGr = i - 1;
                group[3] = QString::number(state_.iEndGr);
                break;
            }
        }
        return;
    }
}

bool GoodsReference::SecurIsGroup(const QString &CurrGroup) {
    QStringView details = state_.InfoKl;
    const QString listed = CurrGroup + FieldSeparators::Record;
    bool allowed = true;
    const qsizetype access = details.indexOf(ClientGroupLists::Access);
    if (access >= 0) {
        details = details.mid(access + ClientGroupLists::Access.size());
        allowed = details.contains(listed);
    }
    if (allowed) {
        const qsizetype block = details.indexOf(ClientGroupLists::Block);
        if (block >= 0 && details.mid(block + ClientGroupLists::Block.size()).contains(listed))
            allowed = false;
    }
    if (!allowed)
        state_.view.setTextColor(ControlNames::InfoComboGroup, ScreenColors::Red);
    return allowed;
}

QString GoodsReference::GetInfoTov(const QString &Shifr_r) {
    const GoodsCodeIndex &index = state_.ar_sprTovIndex;
    if (Shifr_r.size() < 4 || index.isEmpty())
        return QString();
    const qint32 number = codeNumber(Shifr_r);
    const int column = index.column(QStringView(Shifr_r).left(3));
    if (number <= 0 || column < 0)
        return QString();
    const int line = index.line(column, number);
    // Line 0 is never found by code; in a well-formed file it is a group line.
    if (line <= 0 || line >= state_.ar_sprTov.size())
        return QString();
    state_.GlobiArTov = line;
    return state_.ar_sprTov.at(line);
}

const BarcodeIndex &GoodsReference::barcodes() {
    if (!barcodesIndexed_) {
        barcodes_.build(state_.ar_sprTov);
        barcodesIndexed_ = true;
    }
    return barcodes_;
}
