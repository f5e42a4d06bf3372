/*
 * Builds the quantity window from three stacked parts: the information labels, a 3 x 5 key grid,
 * and a bottom panel with the OK button. Each key passes its hint to keyClicked, which hands it on
 * to the order's keypad input. The model's dataChanged and modelReset signals refresh the labels
 * for the selected row while the window is visible. VvodKolZaia sizes the window over the main
 * window before showing it. Hiding it, by OK or by a tap on the bottom panel, may call
 * UpdateAr_Rez and always emits hidden.
 */
#include "quantity_window.h"

#include "app_state.h"
#include "control_names.h"
#include "display_text.h"
#include "order_editing.h"
#include "quantity_info.h"
#include "screen_colors.h"
#include "widget_names.h"
#include "widget_style.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor KeyTint = QColor::fromRgba(0xFF8FBC8F);
const QColor &NewQuantityColor = ScreenColors::DarkGreen;

QLabel *makeLabel(const QString &name, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // the goods name and figures from the office, as typed
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    takeGivenWidth(label);
    return label;
}

// An invalid color paints the text black, so RefreshInfo may pass any row's color without checking
// it.
void setTextColor(QLabel *label, const QColor &color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color.isValid() ? color : ScreenColors::Black);
    label->setPalette(p);
}

// Keys a finger high with their frame, no more: lying, the window is short.
const QString FingerHighKeys = QStringLiteral("QPushButton { min-height: 46px; padding: 0px; }");
} // namespace

// buildKeys reads these in rows of three: 7 8 9 / 4 5 6 / 1 2 3 / 0 , < / X + -. Each key's object
// name ends in its index plus one.
const QStringList TCalculat::Keys{"7", "8", "9", "4", "5", "6", "1", "2", "3", "0", ",", "<", "X", "+", "-"};

TCalculat::TCalculat(AppState &state, OrderEditing &order, QWidget *parent)
    : QDialog(parent), state_(state), order_(order) {
    setObjectName(WidgetNames::Calculat);
    setWindowTitle(QStringLiteral("Количество"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(buildTop());
    layout->addWidget(buildKeys(), 1);
    layout->addWidget(buildBottom());

    // Any change to the order model, or a reset, refreshes the labels. RefreshInfo returns at once
    // while the window is hidden, so only a visible window repaints them.
    connect(&order_.model, &QAbstractItemModel::dataChanged, this, &TCalculat::RefreshInfo);
    connect(&order_.model, &QAbstractItemModel::modelReset, this, &TCalculat::RefreshInfo);
}

QWidget *TCalculat::buildTop() {
    auto *top = new QWidget(this);
    top->setObjectName(WidgetNames::PanelTop);
    auto *column = new QVBoxLayout(top);
    column->setContentsMargins(0, 0, 0, 0);
    LabelTovarInfo = makeLabel(WidgetNames::LabelTovarInfo, top);
    LabelKolNew = makeLabel(WidgetNames::LabelKolNew, top);
    LabelCenaSumma = makeLabel(WidgetNames::LabelCenaSumma, top);
    LabelOstOst = makeLabel(WidgetNames::LabelOstOst, top);
    ColorLabel(LabelKolNew, 200, NewQuantityColor);
    ColorLabel(LabelOstOst, 120, ScreenColors::Black);
    // This is saved after ColorLabel has enlarged the type, as the starting size that RefreshInfo
    // shrinks from on every refresh. Reading the label's font later would start from the last
    // shrunken size, because RefreshInfo sets it through a style sheet.
    ostPointSize_ = LabelOstOst->font().pointSizeF();
    // Their type decides their height: the enlarged minimum would push the last keys out of a
    // window lying on a short screen.
    for (QLabel *label : {LabelKolNew, LabelOstOst})
        label->setMinimumHeight(0);
    for (QLabel *label : {LabelTovarInfo, LabelKolNew, LabelCenaSumma, LabelOstOst})
        column->addWidget(label);
    return top;
}

QWidget *TCalculat::buildKeys() {
    auto *panel = new QWidget(this);
    panel->setObjectName(WidgetNames::PanelKeys);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    panel->setStyleSheet(FingerHighKeys);
    for (int i = 0; i < Keys.size(); ++i) {
        const QString &hint = Keys.at(i);
        auto *b = new QPushButton(hint, panel);
        b->setObjectName(WidgetNames::CalculatKey + QString::number(i + 1));
        b->setProperty("hint", hint);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        ColorFonButt(b, 120, KeyTint);
        // The hint is captured by value, so each key's lambda keeps its own character.
        connect(b, &QPushButton::clicked, this, [this, hint] { keyClicked(hint); });
        // Index i goes to row i / 3, column i % 3. For example, the comma at i = 10 lands in row
        // 3, column 1.
        grid->addWidget(b, i / 3, i % 3);
    }
    // Equal stretch gives the five rows and the three columns equal shares of the panel's height
    // and width.
    for (int r = 0; r < 5; ++r)
        grid->setRowStretch(r, 1);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    return panel;
}

QWidget *TCalculat::buildBottom() {
    PanelNiz = new QWidget(this);
    PanelNiz->setObjectName(WidgetNames::PanelNiz);
    // The filter lets a tap on the panel itself, beside the OK button, close the window (see
    // eventFilter).
    PanelNiz->installEventFilter(this);
    PanelNiz->setStyleSheet(FingerHighKeys);
    auto *row = new QHBoxLayout(PanelNiz);
    row->setContentsMargins(0, 0, 0, 0);
    ButtonOK = new QPushButton(QStringLiteral("ОК"), PanelNiz);
    ButtonOK->setObjectName(WidgetNames::ButtonOK);
    row->addStretch();
    row->addWidget(ButtonOK);
    row->addStretch();
    // OK refreshes the current goods row through refreshListTovarRow and then hides the window;
    // hideEvent does the rest.
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        order_.lines.refreshListTovarRow();
        hide();
    });
    return PanelNiz;
}

// X goes to bxDelete, < to buttonBackSpace_Click, and + and - to menuPlus_Click. Every other hint,
// a digit or the comma, goes to bCalc_Click. X and the typed keys name the window as their source.
void TCalculat::keyClicked(const QString &hint) {
    KeypadInput &keypad = order_.keypad;
    if (hint == QLatin1String("X"))
        keypad.bxDelete(KeypadSource::Window);
    else if (hint == QLatin1String("<"))
        keypad.buttonBackSpace_Click();
    else if (hint == QLatin1String("+") || hint == QLatin1String("-"))
        keypad.menuPlus_Click(hint);
    else
        keypad.bCalc_Click(hint, KeypadSource::Window);
}

QRect TCalculat::calculatGeometry(const QRect &main) {
    // An empty main frame counts as upright. For example, 480 x 800 is upright and gives 408 x
    // 520, offset 36 and 140. A lying 800 x 480 gives 320 x 408.
    const bool portrait = main.width() < main.height() || main.isEmpty();
    const int width = qRound(main.width() * (portrait ? 0.85 : 0.40));
    const int height = qRound(main.height() * (portrait ? 0.65 : 0.85));
    return {main.left() + qRound((main.width() - width) / 2.0),
            main.top() + qRound((main.height() - height) / 2.0), width, height};
}

void TCalculat::CalculatRazmer(const QRect &main) {
    const QRect r = calculatGeometry(main);
    setGeometry(r);
    // The bottom panel is 8 % of the window's height, but never lower than the OK button's own
    // minimum. At 520 high that is qRound(41.6) = 42, unless the button needs more. The button
    // takes 40 % of the width: 408 gives 163.
    const int bottom = qMax(qRound(r.height() * 8 / 100.0), ButtonOK->minimumSizeHint().height());
    PanelNiz->setFixedHeight(bottom);
    ButtonOK->setFixedSize(qRound(r.width() * 4 / 10.0), bottom);
}

void TCalculat::VvodKolZaia(const QRect &main) {
    // Without a selected row there is nothing to edit, and nothing happens.
    if (!order_.model.hasRow(order_.model.selectedRow()))
        return;
    CalculatRazmer(main);
    // The row is refreshed before show; showEvent then fills the labels.
    order_.lines.refreshListTovarRow();
    show();
    // The window is not modal, so raise and activateWindow bring it above the main window even if
    // it was already open.
    raise();
    activateWindow();
}

void TCalculat::RefreshInfo() {
    if (!isVisible() || !order_.model.hasRow(order_.model.selectedRow()))
        return;
    const QuantityInfo info = quantityInfo(order_.model.row(order_.model.selectedRow()));
    LabelTovarInfo->setText(displayText(info.tovar));
    setTextColor(LabelTovarInfo, info.tovarColor);
    LabelKolNew->setText(displayText(info.kolNew));
    LabelCenaSumma->setText(displayText(info.cenaSumma));
    const QString ost = displayText(info.ostOst);
    LabelOstOst->setText(ost);
    // Lying, the window is narrow: the stock line keeps one line rather than pushing the keys off.
    QFont font = LabelOstOst->font();
    // The stock line shrinks one point at a time from the saved size until its text fits the
    // window's width less 16 pixels, stopping at 10 points. For example, 20 pt text that is too
    // wide at 20 and 19 but fits at 18 ends at 18. A saved size of 10 or less is kept as is.
    double points = ostPointSize_;
    const int room = width() - 16;
    for (font.setPointSizeF(points); points > 10 && QFontMetrics(font).horizontalAdvance(ost) > room;
         font.setPointSizeF(points))
        points -= 1;
    // The size and color go into a style sheet aimed at this label by name, and the color is
    // written in its HexArgb form.
    LabelOstOst->setStyleSheet(QStringLiteral("QLabel#LabelOstOst { font-size: %1pt; color: %2; }")
                                   .arg(points)
                                   .arg(info.ostColor.name(QColor::HexArgb)));
}

void TCalculat::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // The labels are filled on every show, whatever opened the window.
    RefreshInfo();
}

void TCalculat::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    // Closing calls UpdateAr_Rez only in basket view, and it runs before listeners of hidden.
    if (state_.view.isChecked(ControlNames::SwitchAllSklad))
        order_.lines.UpdateAr_Rez(false);
    emit hidden();
}

bool TCalculat::eventFilter(QObject *watched, QEvent *event) {
    // A tap on the bottom panel beside the button closes the window.
    if (watched == PanelNiz && event->type() == QEvent::MouseButtonRelease) {
        hide();
        // Returning true consumes the release, so the panel does nothing more with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
