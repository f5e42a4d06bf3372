/*
 * Holds the goods list rows for a Qt view as a list model. Fixed roles carry the drawn text,
 * detail, colours and sizes. The roles from NameRole to EditMarkRole pair in order with
 * NamedValues, which roleNames, value and setValue use by key. Rows are replaced wholesale by
 * setRows or clear, as a model reset, or added one at a time by append. setZaiav, restoreZaiav and
 * redraw recompute a row's detail look through applyLook before signalling. The selected row is
 * kept as an index that is -1 when none is selected.
 */
#include "goods_list_model.h"

#include "display_text.h"

#include <algorithm>

namespace {
// The named roles must run consecutively from NameRole to EditMarkRole in the order of
// NamedValues; roleOfKey and roleNames index the array by role minus NameRole.
constexpr int FirstNamedRole = GoodsListModel::NameRole;
constexpr int LastNamedRole = GoodsListModel::EditMarkRole;

const char *const NamedValues[] = {"name",    "edinic", "ost",      "OstStroka", "cena",
                                   "shifr_r", "zaiav",  "zaiav_st", "edit"};

// Searches the keys linearly and returns -1 for an unknown key. For example, "cena" is the fifth
// key and yields NameRole+4.
int roleOfKey(const QString &key) {
    for (int role = FirstNamedRole; role <= LastNamedRole; ++role)
        if (key == QLatin1String(NamedValues[role - FirstNamedRole]))
            return role;
    return -1;
}
// The named value a role stands for; const for a const row.
template <typename Row> auto fieldOf(Row &r, int role) -> decltype(&r.name) {
    switch (role) {
    case GoodsListModel::NameRole:
        return &r.name;
    case GoodsListModel::EdinicRole:
        return &r.edinic;
    case GoodsListModel::OstRole:
        return &r.ost;
    case GoodsListModel::OstStrokaRole:
        return &r.OstStroka;
    case GoodsListModel::CenaRole:
        return &r.cena;
    case GoodsListModel::ShifrRole:
        return &r.shifr_r;
    case GoodsListModel::ZaiavRole:
        return &r.zaiav;
    case GoodsListModel::ZaiavStRole:
        return &r.zaiav_st;
    default:
        return nullptr;
    }
}
} // namespace

// Keeps the text as given in priceText, plus a two-decimal display of it in cena.
void GoodsRow::setPrice(const QString &text) {
    priceText = text;
    cena = FormatMoney(QStringLiteral("0.00"), StrToMoney(text));
}

GoodsListModel::GoodsListModel(QObject *parent) : QAbstractListModel(parent) {}

int GoodsListModel::rowCount(const QModelIndex &parent) const {
    // A list model: only the invisible root has rows.
    return parent.isValid() ? 0 : rows_.size();
}

QVariant GoodsListModel::data(const QModelIndex &index, int role) const {
    // Only a valid top-level index is answered; anything else gives an empty value.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const GoodsRow &r = rows_.at(index.row());
    switch (role) {
    // What the list paints: a cut of a long name. The named values stay whole.
    case Qt::DisplayRole:
        return displayText(r.text);
    case Qt::ForegroundRole:
        // An invalid colour returns an empty value, so the view uses its default colour.
        return r.nameColor.isValid() ? QVariant(r.nameColor) : QVariant();
    case DetailRole:
        return displayText(r.detail);
    case DetailColorRole:
        return r.detailColor;
    case DetailBoldRole:
        return r.detailBold;
    case RowHeightRole:
        return r.height;
    case FontSizeRole:
        return r.fontSize;
    case DetailFontSizeRole:
        return r.detailFontSize;
    case LineRole:
        return r.line;
    case EditMarkRole:
        return r.edited;
    case DetailWidthRole:
        return detailWidth_;
    default:
        // Any other role answers with its named string field, or an empty value if it has none.
        if (const QString *f = fieldOf(r, role))
            return *f;
        return {};
    }
}

// Returns true for a known role even when the value is unchanged, but emits dataChanged only when
// the value differs.
bool GoodsListModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    if (role == EditMarkRole) {
        const bool edited = value.toBool();
        // The edit mark is a bool and is read with toBool, so setValue with "true" marks the row.
        if (rows_[index.row()].edited != edited) {
            rows_[index.row()].edited = edited;
            emit dataChanged(index, index, {role});
        }
        return true;
    }
    const QString text = value.toString();
    // The price shown and the price saved change together.
    if (role == CenaRole) {
        GoodsRow &r = rows_[index.row()];
        if (r.priceText != text) {
            r.setPrice(text);
            emit dataChanged(index, index, {role});
        }
        return true;
    }
    QString *f = fieldOf(rows_[index.row()], role);
    if (!f)
        return false;
    if (*f != text) {
        *f = text;
        emit dataChanged(index, index, {role});
        // Only a changed quantity emits zaiavEdited.
        if (role == ZaiavRole)
            emit zaiavEdited();
    }
    return true;
}

Qt::ItemFlags GoodsListModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows carry no editable flag; changes arrive through setValue and the setters below.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QHash<int, QByteArray> GoodsListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    for (int role = FirstNamedRole; role <= LastNamedRole; ++role)
        names.insert(role, NamedValues[role - FirstNamedRole]);
    names.insert(DetailRole, "detail");
    names.insert(DetailColorRole, "detailColor");
    names.insert(DetailBoldRole, "detailBold");
    names.insert(RowHeightRole, "height");
    names.insert(FontSizeRole, "fontSize");
    names.insert(DetailFontSizeRole, "detailFontSize");
    names.insert(LineRole, "line");
    names.insert(DetailWidthRole, "detailWidth");
    return names;
}

// An unknown key or row gives an empty string. The "edit" key reads the mark as "true" or "false".
QString GoodsListModel::value(int i, const QString &key) const {
    if (!hasRow(i))
        return QString();
    const int role = roleOfKey(key);
    return role < 0 ? QString() : data(index(i), role).toString();
}

// The row and key are checked before setData, so a bad key is refused without touching any row.
bool GoodsListModel::setValue(int i, const QString &key, const QString &text) {
    const int role = roleOfKey(key);
    return hasRow(i) && role >= 0 && setData(index(i), text, role);
}

// Returns the first row with that code, or -1 if none has it.
int GoodsListModel::findCode(const QString &shifr_r) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_.at(i).shifr_r == shifr_r)
            return i;
    return -1;
}

void GoodsListModel::clear() {
    // The selection is dropped first; an already empty list skips the reset.
    setSelectedRow(-1);
    if (rows_.isEmpty())
        return;
    beginResetModel();
    rows_.clear();
    endResetModel();
}

void GoodsListModel::setRows(QVector<GoodsRow> rows) {
    setSelectedRow(-1);
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int GoodsListModel::append(const GoodsRow &r) {
    const int i = rows_.size();
    beginInsertRows(QModelIndex(), i, i);
    rows_.append(r);
    endInsertRows();
    return i;
}

void GoodsListModel::setDetailWidth(double width) {
    // Adding 1 lets qFuzzyCompare work when a width is 0. An unchanged width emits nothing.
    if (qFuzzyCompare(detailWidth_ + 1, width + 1))
        return;
    detailWidth_ = width;
    emit detailWidthChanged();
}

// Rebuilds the detail with the quantity and takes its colour, boldness and row height from
// goodsDetailLook.
void GoodsListModel::applyLook(GoodsRow &r) const {
    r.detail = goodsDetailText(r.OstStroka, r.cena, r.zaiav, r.edinic, look_.KolZnakovPosleZpt);
    const DetailLook look = goodsDetailLook(r.ost, r.zaiav, r.detailFontSize, look_.ListTovRowHeight);
    r.detailColor = look.color;
    r.detailBold = look.bold;
    r.height = look.height;
}

void GoodsListModel::redraw(int i) {
    if (!hasRow(i))
        return;
    applyLook(rows_[i]);
    emit dataChanged(index(i), index(i));
}

void GoodsListModel::setRowSizes(const QVector<RowSize> &sizes) {
    // Only the first n rows get sizes; extra sizes or extra rows are left alone, and one signal
    // covers rows 0..n-1.
    const int n = int(qMin(sizes.size(), rows_.size()));
    if (n == 0)
        return;
    for (int i = 0; i < n; ++i) {
        GoodsRow &r = rows_[i];
        r.height = sizes.at(i).height;
        r.fontSize = sizes.at(i).fontSize;
        r.detailFontSize = sizes.at(i).detailFontSize;
    }
    emit dataChanged(index(0), index(n - 1), {RowHeightRole, FontSizeRole, DetailFontSizeRole});
}

void GoodsListModel::setZaiav(int i, const QString &zaiav, const QString &zaiav_st, bool edited) {
    if (!hasRow(i))
        return;
    GoodsRow &r = rows_[i];
    r.zaiav = zaiav;
    r.zaiav_st = zaiav_st;
    // edited can only set the mark, never clear it; clearEditFlags drops it.
    if (edited)
        r.edited = true;
    applyLook(r);
    emit dataChanged(index(i), index(i));
    if (edited)
        emit zaiavEdited();
}

// One dataChanged spans the lowest to the highest restored row. For example, rows 3 and 7 give a
// signal covering 3..7. An empty priceText keeps the row's price.
void GoodsListModel::restoreZaiav(const QVector<Restored> &saved) {
    int first = rows_.size();
    int last = -1;
    for (const Restored &line : saved) {
        const int i = line.row;
        if (!hasRow(i))
            continue;
        GoodsRow &r = rows_[i];
        r.zaiav = line.zaiav;
        r.zaiav_st = typedSoFar(line.zaiav);
        if (!line.priceText.isEmpty())
            r.setPrice(line.priceText);
        applyLook(r);
        first = std::min(first, i);
        last = std::max(last, i);
    }
    if (last >= 0)
        emit dataChanged(index(first), index(last));
}

bool GoodsListModel::anyEdited() const {
    return std::any_of(rows_.cbegin(), rows_.cend(), [](const GoodsRow &r) { return r.edited; });
}

void GoodsListModel::clearEditFlags(const QVector<int> &keep) {
    int first = rows_.size();
    int last = -1;
    for (int i = 0; i < rows_.size(); ++i) {
        // Rows listed in keep stay marked; only the rows actually cleared widen the signalled
        // span.
        if (!rows_.at(i).edited || keep.contains(i))
            continue;
        rows_[i].edited = false;
        first = std::min(first, i);
        last = std::max(last, i);
    }
    if (last >= 0)
        emit dataChanged(index(first), index(last), {EditMarkRole});
}

void GoodsListModel::setSelectedRow(int i) {
    // An index out of range becomes -1, and the signal is emitted only when the selection changes.
    if (!hasRow(i))
        i = -1;
    if (i == selected_)
        return;
    selected_ = i;
    emit selectedRowChanged(i);
}
