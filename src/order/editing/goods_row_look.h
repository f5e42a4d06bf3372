#pragma once
// How a goods row of the order list reads and looks: its text, the stock as shown, the detail block
// at the right with stock, price and the ordered line, and the colours and heights that go with them.
#include "line_table.h"
#include "money.h"
#include "screen_colors.h"

#include <QColor>
#include <QSet>
#include <QString>

struct AppState;

constexpr int cLISTTOVROWHEIGHT = 50;
constexpr double cLISTTOVFONTSIZE = 14.0;
constexpr double cLISTTOVDETAILFONTSIZE = 10.0;
constexpr double cLISTTOVROWHEKOEFFDETAIL = 4.6;
inline const QString cNAMEZAIA = QStringLiteral("к: ");

inline const QColor &DetailOrderedColor = ScreenColors::DarkGreen;
inline const QColor &DetailOverStockColor = ScreenColors::Red;
inline const QColor &DetailPlainColor = ScreenColors::Black;

// The sizes and switches a row is built with, taken from the settings when a list is built.
struct RowLookSettings {
    double fontSize = cLISTTOVFONTSIZE;
    double detailFontSize = cLISTTOVDETAILFONTSIZE;
    int ListTovRowHeight = 0; // the agent's saved row height, 0 when none
    int KolZnakovPosleZpt = 3;
    bool hideUnits = false; // "Не отображать ед.изм. товара"

    static RowLookSettings from(const AppState &state);
    // Height of a freshly built row, before any quantity shows.
    int builtRowHeight() const;
};

// Goods sold by weight carry a unit containing "КГ" and are shown with decimals.
bool isWeightUnit(const QString &edinic);
// "0.###" for weight goods (as many "#" as decimals allowed), "0" for pieces.
QString quantityPattern(const QString &edinic, int KolZnakovPosleZpt);

// The name, with " (unit)" unless units are hidden.
QString goodsRowText(const QString &name, const QString &edinic, bool hideUnits);

// The stock as shown; a reserve at the very end of the goods-file line turns it into
// "(free) reserve Р  stock".
QString ostStroka(const QString &ost, const QString &edinic, const QString &goodsLine, int KolZnakovPosleZpt);

// " ост: " stock, a line break, " цена: " price; with a quantity a third line
// "к: " quantity " X " price " = " sum.
QString goodsDetailText(const QString &OstStroka, const QString &cena, const QString &zaiav,
                        const QString &edinic, int KolZnakovPosleZpt);

struct DetailLook {
    QColor color;
    bool bold = false;
    int height = 0;
};
// Colour, weight and row height of the detail block for the row's current quantity: dark green and
// bold once a quantity is typed, red when it exceeds a known stock.
DetailLook goodsDetailLook(const QString &ost, const QString &zaiav, double detailFontSize,
                           int ListTovRowHeight);

// The client's favourites (codes each followed by ","), taken apart once for a whole list.
class FavouriteCodes {
public:
    explicit FavouriteCodes(const QString &predZaiav);
    Q_DISABLE_COPY_MOVE(FavouriteCodes) // the codes point into the text
    // Whether the code is a whole entry: "2," also stands inside "12,".
    bool contains(const QString &shifr_r) const;

private:
    QString text_;
    QSet<QStringView> codes_; // views into text_
};
// The name's colour: the client's favourites, goods on promotion (marked in goods line `line`),
// or both; invalid when neither.
QColor goodsNameColor(const QString &shifr_r, const FavouriteCodes &favourites, const LineTable &goods,
                      qsizetype line, const AppState &state);
