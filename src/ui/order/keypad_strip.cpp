/*
 * Lays out the fifteen keys of Keys in one of two ways. CreateCalcPanel makes a strip across the
 * window, with one row in landscape and two in portrait. CreateCalcBlock makes a block of five
 * rows and three columns that lays itself out again on every resize. Both layouts give a rectangle
 * for each key, and place hides every key whose rectangle is empty, so mode 0 shows all fifteen
 * keys and any other mode shows the first thirteen. The buttons are made once, on the first layout
 * call, and each reports its hint through one of four signals.
 */
#include "keypad_strip.h"

#include <QPushButton>

#include "control_names.h"
#include "widget_names.h"

namespace {
constexpr int FirstRowKeys = 7;
constexpr int BlockRows = 5;
constexpr int BlockKeyMin = 48;
constexpr int BlockKeyMax = 64;
const char *const HintProperty = "hint";

} // namespace

const QStringList PanelCalc::Keys{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ",", "<", "X", "-", "+"};

PanelCalc::Layout PanelCalc::layoutFor(const QSize &window, int mode) {
    const int W = window.width();
    const int H = window.height();
    // A window with no size yet counts as portrait.
    const bool portrait = W < H || (W == 0 && H == 0);
    const int count = mode == 0 ? 15 : 13;
    const int rows = portrait ? 2 : 1;
    Layout layout;
    // The strip takes 12 % of the window height in portrait and 8 % in landscape.
    layout.height = qRound(H * (portrait ? 12 : 8) / 100.0);
    // For example, a 1000 px portrait window gives two rows of 60 px, 120 in all, and a 600 px
    // landscape window gives one row of 48 px.
    const int keyHeight = qRound(double(layout.height) / rows);
    // The strip is as high as its rows, so the lower keys stand whole.
    layout.height = keyHeight * rows;
    layout.keys.resize(Keys.size());
    if (!portrait) {
        // In landscape the keys share the width evenly: a 1500 px window with 15 keys gives 100 px
        // keys.
        const int keyWidth = qRound(double(W) / count);
        for (int i = 1; i <= count; ++i)
            layout.keys[i - 1] = QRect(keyWidth * (i - 1) - 1, 0, keyWidth, keyHeight);
        return layout;
    }
    // In portrait seven keys go on top and the rest below: a 700 px window with 15 keys gives 100
    // px top keys and 88 px bottom keys, since 700 / 8 = 87.5 rounds to 88.
    const int topWidth = qRound(double(W) / FirstRowKeys);
    const int bottomWidth = qRound(double(W) / (count - FirstRowKeys));
    for (int i = 1; i <= count; ++i) {
        if (i <= FirstRowKeys)
            layout.keys[i - 1] = QRect(topWidth * (i - 1) - 1, 0, topWidth, keyHeight);
        else
            layout.keys[i - 1] = QRect(bottomWidth * (i - 8), keyHeight, bottomWidth, keyHeight);
    }
    return layout;
}

PanelCalc::Layout PanelCalc::blockFor(const QSize &area, int mode) {
    // Row and column of each key of Keys: the digits as on a telephone, then the comma, the zero
    // and backspace, then clear and the two steps.
    static const QPoint at[] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2},
                                {2, 2}, {1, 3}, {0, 3}, {2, 3}, {0, 4}, {1, 4}, {2, 4}};
    const int count = mode == 0 ? 15 : 13;
    // Integer division drops the remainder, so the block can end a pixel or two short of the right
    // edge.
    const int keyWidth = area.width() / 3;
    // Key height is a fifth of the area, held between 48 and 64: a 400 px area gives 64, and a 200
    // px area gives 48.
    const int keyHeight = qBound(BlockKeyMin, area.height() / BlockRows, BlockKeyMax);
    Layout layout;
    layout.height = BlockRows * keyHeight;
    layout.keys.resize(Keys.size());
    for (int i = 0; i < count; ++i)
        layout.keys[i] = QRect(at[i].x() * keyWidth, at[i].y() * keyHeight, keyWidth, keyHeight);
    return layout;
}

PanelCalc::PanelCalc(QWidget *parent) : QWidget(parent) {
    setObjectName(ControlNames::PanelCalc);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Keys are as large as the strip makes them, in type 40 % larger than the rest of the screen.
    setStyleSheet(
        QStringLiteral("QPushButton { font-size: 21pt; min-height: 0px; min-width: 0px; padding: 0px; }"));
}

void PanelCalc::createKeys() {
    for (const QString &hint : Keys) {
        auto *b = new QPushButton(hint, this);
        // Names are PanelCalcKey followed by 1 to 15, in the order of Keys.
        b->setObjectName(WidgetNames::PanelCalcKey + QString::number(keys_.size() + 1));
        b->setProperty(HintProperty, hint);
        b->setFocusPolicy(Qt::NoFocus);
        // The hint is read back from the property: X clears, < erases, - and + step, and anything
        // else is typed.
        connect(b, &QPushButton::clicked, this, [this, b] {
            const QString h = b->property(HintProperty).toString();
            if (h == QLatin1String("X"))
                emit cleared();
            else if (h == QLatin1String("<"))
                emit backspace();
            else if (h == QLatin1String("-") || h == QLatin1String("+"))
                emit stepped(h);
            else
                emit typed(h);
        });
        keys_ << b;
    }
}

void PanelCalc::CreateCalcPanel(const QSize &window, int mode) {
    if (keys_.isEmpty())
        createKeys();
    // A blockMode_ of -1 marks strip mode, so resizeEvent leaves the strip's fixed layout alone.
    blockMode_ = -1;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const Layout layout = layoutFor(window, mode);
    setFixedHeight(layout.height);
    place(layout);
}

void PanelCalc::CreateCalcBlock(int mode) {
    if (keys_.isEmpty())
        createKeys();
    blockMode_ = mode;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The block may be 240 to 320 px high, five rows of 48 to 64 px.
    setMinimumHeight(BlockRows * BlockKeyMin);
    setMaximumHeight(BlockRows * BlockKeyMax);
    // The block is placed once at the current size, and resizeEvent places it again as the layout
    // settles.
    place(blockFor(size(), mode));
}

void PanelCalc::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (blockMode_ >= 0)
        place(blockFor(size(), blockMode_));
}

void PanelCalc::place(const Layout &layout) {
    for (int i = 0; i < keys_.size(); ++i) {
        const QRect &r = layout.keys.at(i);
        // Keys past the mode's count keep an empty rectangle and are hidden.
        keys_[i]->setVisible(!r.isEmpty());
        if (!r.isEmpty())
            keys_[i]->setGeometry(r);
    }
}

// The search is linear by hint and returns nullptr when no key has that hint or before the keys
// are made.
QPushButton *PanelCalc::key(const QString &hint) const {
    for (QPushButton *b : keys_)
        if (b->property(HintProperty).toString() == hint)
            return b;
    return nullptr;
}
