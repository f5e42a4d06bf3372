#include "goods_reference.h"

#include "app_state.h"
#include "choice_box.h"
#include "control_names.h"
#include "file_report.h"
#include "progress.h"
#include "record_fields.h"
#include "text_file.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString GroupsLoading = QStringLiteral("загрузка групп товаров:");
const QString AccessList = QStringLiteral("Доступ.группы:");
const QString BlockList = QStringLiteral("Блокировать.группы:");
constexpr QChar Separator = QLatin1Char(';');
constexpr QChar GroupMark = QLatin1Char('@');
constexpr int LinesPerBreathCheck = 64;

// The up to three characters of a prefix packed with their count: most lines repeat a prefix
// already met, and this finds its column without building a string.
quint64 prefixKey(QStringView prefix) {
    quint64 key = quint64(prefix.size()) << 48;
    for (qsizetype i = 0; i < prefix.size(); ++i)
        key |= quint64(prefix[i].unicode()) << (16 * (2 - i));
    return key;
}

// The code prefixes in the order met; of spellings that differ only in case the first one met
// gets a column, the others none.
class PrefixColumns {
public:
    int columnOf(QStringView prefix) {
        const quint64 key = prefixKey(prefix);
        const auto it = byKey_.constFind(key);
        if (it != byKey_.constEnd())
            return *it;
        const QString text = prefix.toString();
        int column = -1;
        if (!folded_.contains(text.toUpper())) {
            folded_.insert(text.toUpper());
            column = int(names_.size());
            names_ << text;
        }
        byKey_.insert(key, column);
        return column;
    }
    const QStringList &names() const { return names_; }

private:
    QHash<quint64, int> byKey_;
    QSet<QString> folded_;
    QStringList names_;
};

struct CodedLine {
    int column;
    qint32 number;
    int line;
};

// Sorts the columns, then indexes the lines in file order so that the last line with a code wins.
GoodsCodeIndex buildCodeIndex(const PrefixColumns &columns, const std::vector<CodedLine> &coded) {
    const QStringList &names = columns.names();
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&names](int a, int b) {
        return QString::compare(names.at(a), names.at(b), Qt::CaseInsensitive) < 0;
    });
    std::vector<int> sortedColumn(names.size());
    GoodsCodeIndex index;
    for (size_t i = 0; i < order.size(); ++i) {
        sortedColumn[order[i]] = int(i);
        index.prefixes << names.at(order[i]);
    }
    index.lines.reserve(qsizetype(coded.size()));
    for (const CodedLine &c : coded)
        index.lines.insert(GoodsCodeIndex::key(sortedColumn[c.column], c.number), c.line);
    return index;
}

// Positions of the first separators of a line, enough to cut fields 3 and 4.
struct GoodsFields {
    QStringView price; // field 3
    QStringView code;  // field 4
};

GoodsFields priceAndCode(QStringView line) {
    qsizetype start = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype next = line.indexOf(Separator, start);
        if (next < 0)
            return {};
        start = next + 1;
    }
    qsizetype next = line.indexOf(Separator, start);
    if (next < 0)
        return {line.mid(start), {}};
    const QStringView price = line.mid(start, next - start);
    start = next + 1;
    next = line.indexOf(Separator, start);
    return {price, line.mid(start, next < 0 ? line.size() - start : next - start)};
}

} // namespace

GoodsReference::GoodsReference(AppState &state, Feedback &feedback, Progress &progress)
    : state_(state), feedback_(feedback), progress_(progress) {}

bool GoodsReference::TovarZagruzk(const QString &fileName) {
    if (state_.parallelZagruz || !QFileInfo::exists(fileName))
        return false;
    QStringList lines;
    const TextRead read = readTextLines(fileName, &lines);
    if (!reportRead(state_, feedback_, fileName, read) || lines.isEmpty())
        return false;
    state_.parallelZagruz = true;
    state_.goodsFilePartial = read.partial();

    // The old tables go before the new ones are built: a reload never holds two references, and
    // whatever runs while the loader lets events in sees empty tables, never half-built ones.
    state_.ListFileTov.clear();
    state_.ar_sprTov.clear();
    state_.ar_gr.clear();
    state_.ar_tovartIndex.clear();
    state_.ar_tovart.clear();
    state_.ar_rez.clear();
    state_.ar_sprTovIndex.clear();
    barcodes_.clear();
    barcodesIndexed_ = false;

    const int count = int(lines.size());
    QVector<OrderLine> rez(count);
    PrefixColumns columns;
    std::vector<CodedLine> coded;
    coded.reserve(size_t(count));
    QStringList groupNames;
    QList<int> groupLines;
    // Lines after the first empty one belong to no group, but their codes are still indexed.
    bool inGroups = true;
    for (int i = 0; i < count; ++i) {
        if (i % LinesPerBreathCheck == 0)
            progress_.breatheSometimes();
        const QString &line = lines.at(i);
        if (line.isEmpty())
            inGroups = false;
        const GoodsFields fields = priceAndCode(line);
        if (!fields.code.isEmpty()) {
            const int column = columns.columnOf(fields.code.left(3));
            const qint32 number = codeNumber(fields.code);
            // Only positive numbers name goods; a negative one is as good as none.
            if (column >= 0 && number > 0)
                coded.push_back({column, number, i});
        }
        if (!inGroups)
            continue;
        if (line.contains(GroupMark)) {
            groupNames << QString(line).remove(GroupMark);
            groupLines << i;
        } else {
            rez[i].code = fields.code.toString();
            rez[i].setPrice(fields.price.toString());
        }
    }
    progress_.breatheSometimes();

    state_.ar_sprTovIndex = buildCodeIndex(columns, coded);
    state_.ar_tovart = QStringList(count);
    state_.ar_rez = std::move(rez);
    state_.ListFileTov = lines;
    state_.ar_sprTov = std::move(lines);
    if (groupNames.isEmpty())
        return true;

    const QString groupText = groupNames.join(Separator) + Separator;
    state_.view.setText(ControlNames::labelFullName, GroupsLoading + groupText);
    // Names are joined with ";" on their way to the box, so a name holding ";" becomes two names.
    for (const QString &name : std::as_const(groupNames))
        state_.ar_gr << name.split(Separator);
    state_.ar_tovartIndex.resize(groupLines.size());
    for (qsizetype g = 0; g < groupLines.size(); ++g) {
        state_.ar_tovartIndex[g][0] = state_.ar_gr.at(g);
        state_.ar_tovartIndex[g][1] = QString::number(groupLines.at(g));
    }
    state_.ComboGrTov.appendAll(state_.ar_gr);
    if (state_.ComboGrTov.count() > 0)
        state_.ComboGrTov.setCurrentIndex(0);
    return true;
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
    const QString listed = CurrGroup + Separator;
    bool allowed = true;
    const qsizetype access = details.indexOf(AccessList);
    if (access >= 0) {
        details = details.mid(access + AccessList.size());
        allowed = details.contains(listed);
    }
    if (allowed) {
        const qsizetype block = details.indexOf(BlockList);
        if (block >= 0 && details.mid(block + BlockList.size()).contains(listed))
            allowed = false;
    }
    if (!allowed)
        state_.view.setTextColor(ControlNames::InfoComboGroup, QColor::fromRgba(0xFFFF0000));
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
