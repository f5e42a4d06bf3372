/*
 * Builds the login window TFLogin as a column: a top panel with the prompt, a panel of PIN or
 * phone cells, the key panel and the exit button. Every key and the exit button go to the
 * LoginPad, and the pad's changed signal drives refresh, which copies the prompt, the keys'
 * enabled state and the cells from the pad. FormirButt makes and places the keys, first from a
 * single-shot timer 300 ms after construction and then on each resize. Cells exist only after
 * that, and they are rebuilt whenever the pad's row changes. Closing goes through the pad until
 * the pad reports itself closed.
 */
#include "login_pad.h"

#include "personal_login.h"
#include "screen_colors.h"
#include "touch_sizes.h"
#include "widget_names.h"
#include "widget_style.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Rows read 1 2 3 / 4 5 6 / 7 8 9 / X 0 <: the column follows from the key's group.
const QString keyTable = QStringLiteral("1234567890<X");
// Example: "X" at index 11 is in leftColumn, so it goes to column 0 of row 3; "0" at index 9 goes
// to column 1 and "<" at index 10 to column 2, giving the bottom row X 0 <.
const QString leftColumn = QStringLiteral("147X");
const QString middleColumn = QStringLiteral("2580");
constexpr int keysPerRow = 3;
constexpr int keyRows = 4;     // a new row after every third key
constexpr int keyGrowth = 150; // percent: the keys read from arm's length
constexpr int cellGrowth = 200;
} // namespace

TFLogin::TFLogin(LoginPad &pad, QWidget *parent) : QDialog(parent), pad_(pad) {
    setObjectName(WidgetNames::FLogin);
    setWindowTitle(QStringLiteral("Вход"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelTop = new QWidget(this);
    PanelTop->setObjectName(WidgetNames::PanelTop);
    auto *top = new QVBoxLayout(PanelTop);
    LabelInfoVxod = new QLabel(PanelTop);
    LabelInfoVxod->setObjectName(WidgetNames::LabelInfoVxod);
    // The greeting holds the agent's name as the office wrote it: shown as typed, never as markup.
    LabelInfoVxod->setTextFormat(Qt::PlainText);
    LabelInfoVxod->setWordWrap(true);
    ColorLabel(LabelInfoVxod, 150, Qt::black);
    takeGivenWidth(LabelInfoVxod);
    top->addWidget(LabelInfoVxod);
    layout->addWidget(PanelTop);

    PanelPassw = new QWidget(this);
    PanelPassw->setObjectName(WidgetNames::PanelPassw);
    PanelPassw->setMinimumHeight(72);
    layout->addWidget(PanelPassw);

    PanelBut = new QWidget(this);
    PanelBut->setObjectName(WidgetNames::PanelBut);
    layout->addWidget(PanelBut, 1);

    ButtExit = new QPushButton(QStringLiteral("Выход"), this);
    ButtExit->setObjectName(WidgetNames::ButtExit);
    ButtExit->setMinimumHeight(56);
    layout->addWidget(ButtExit);
    connect(ButtExit, &QPushButton::clicked, &pad_, &LoginPad::ButtExitClick);

    // The keys are laid out once the window has its size.
    TimerResize = new QTimer(this);
    TimerResize->setObjectName(WidgetNames::TimerResize);
    TimerResize->setSingleShot(true);
    TimerResize->setInterval(300);
    connect(TimerResize, &QTimer::timeout, this, &TFLogin::FormirButt);
    connect(&pad_, &LoginPad::changed, this, &TFLogin::refresh);
    // When the pad asks for the close, the dialog finishes as accepted.
    connect(&pad_, &LoginPad::closeRequested, this, [this] { done(QDialog::Accepted); });
    TimerResize->start();
    // This runs before any key exists, so only the prompt and the keys' enabled state are set now.
    refresh();
}

void TFLogin::FormirButt() {
    // The keys are created once; later calls only place them again.
    if (keys_.isEmpty()) {
        for (const QChar c : keyTable) {
            auto *key = new QPushButton(QString(c), PanelBut);
            // "<" cannot stand in a stylesheet's selector.
            key->setObjectName(WidgetNames::LoginKey +
                               (c == QLatin1Char('<') ? QStringLiteral("Back") : QString(c)));
            key->setToolTip(QString(c));
            key->setFocusPolicy(Qt::NoFocus);
            ColorFonButt(key, keyGrowth, ScreenColors::BlueViolet);
            connect(key, &QPushButton::clicked, &pad_, [this, c] { pad_.bCalc_Click(QString(c)); });
            keys_ << key;
        }
    }
    // Example: a 360-wide window gives keys 120 wide, and a 400-high key panel gives rows 100
    // high, never lower than TouchFloor; the wider of the panel and the window is used.
    const int width = int(std::lround(qMax(PanelBut->width(), this->width()) / double(keysPerRow)));
    const int height = qMax(TouchFloor, int(std::lround(PanelBut->height() / double(keyRows))));
    for (int i = 0; i < keys_.size(); ++i) {
        const QChar c = keyTable.at(i);
        const int column = leftColumn.contains(c) ? 0 : middleColumn.contains(c) ? 1 : 2;
        const int row = i / keysPerRow;
        keys_.at(i)->setGeometry(column * width, row * height, width, height);
        keys_.at(i)->show();
    }
    // Forgetting the shown row makes refresh rebuild the cells and place them for the new size.
    shownRow_ = -1;
    refresh();
}

void TFLogin::refresh() {
    LabelInfoVxod->setText(pad_.LabelInfoVxod);
    LabelInfoVxod->setAlignment(pad_.promptCentred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    PanelBut->setEnabled(pad_.keysEnabled);
    const int row = int(pad_.row());
    // The cells exist only once the keys are laid out, as the key handler expects.
    if (keys_.isEmpty())
        return;
    // The cells are rebuilt, named with the PIN prefix or the phone prefix, only when the pad's
    // row changes; otherwise only their texts change.
    if (row != shownRow_) {
        // Frees the old labels before the new ones are made under PanelPassw.
        qDeleteAll(cells_);
        cells_.clear();
        const QString prefix =
            pad_.row() == LoginPad::Row::Pin ? WidgetNames::passwLabel : WidgetNames::Tellabel;
        for (int i = 0; i < pad_.cells().size(); ++i) {
            auto *cell = new QLabel(PanelPassw);
            cell->setObjectName(prefix + QString::number(i));
            cell->setTextFormat(Qt::PlainText);
            cell->setAlignment(Qt::AlignCenter);
            ColorLabel(cell, cellGrowth, Qt::black);
            cells_ << cell;
        }
        shownRow_ = row;
        placeCells();
    }
    // Both counts bound the loop, in case the pad's cell count differs from the number of labels
    // made.
    for (int i = 0; i < cells_.size() && i < pad_.cells().size(); ++i)
        cells_.at(i)->setText(pad_.cells().at(i));
}

void TFLogin::placeCells() {
    const int n = cells_.size();
    if (n == 0)
        return;
    const double width = PanelPassw->width();
    // Example: a 300-wide panel with four cells gives a step of 75, and cell 1 is 75 wide at x =
    // lround(112.5) - 37 = 76.
    const double step = width / n;
    for (int i = 0; i < n; ++i) {
        QLabel *cell = cells_.at(i);
        // Each cell takes the panel's full height, and the centred alignment puts its text halfway
        // down.
        const QSize size(int(step), PanelPassw->height());
        // Centred on width / n * i + width / (2n), halfway down the panel.
        const int x = int(std::lround(step * i + step / 2)) - size.width() / 2;
        cell->setGeometry(x, 0, size.width(), size.height());
        cell->show();
    }
}

void TFLogin::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Example: an 800-high window gives a top panel 240 high.
    PanelTop->setFixedHeight(int(std::lround(height() * TopShare)));
    // Before the timer's first layout there are no keys to place, and placeCells does nothing
    // while there are no cells.
    if (!keys_.isEmpty())
        FormirButt();
    placeCells();
}

void TFLogin::closeEvent(QCloseEvent *event) {
    // The window closes through its pad, so the pad's tag says how.
    if (!pad_.closed()) {
        // The close is refused here, and the pad's exit handler decides what follows.
        event->ignore();
        pad_.ButtExitClick();
        return;
    }
    QDialog::closeEvent(event);
}

void TFLogin::reject() {
    // Escape or the back key is "Выход".
    if (!pad_.closed())
        pad_.ButtExitClick();
    else
        QDialog::reject();
}
