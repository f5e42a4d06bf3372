#include "order_tab.h"

#include "app_state.h"
#include "combo_binding.h"
#include "control_names.h"
#include "elided_combo_box.h"
#include "magnifier_button.h"
#include "widget_names.h"
#include "widget_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Wide enough for any real debt; the client box keeps the rest of the row.
constexpr int DebtMaxWidth = 240;
// Letters of a client's or group's name that a squeezed box still shows before its "…".
constexpr int ShortestShown = 6;
// Lying: the column beside the goods list, wide enough for three keys a thumb wide and the
// status text, and the client row's share of the window's width.
constexpr double SideShare = 0.35;
constexpr double ClientRowShare = 0.40;

// Above the goods list (upright) the status strip always takes two lines, whatever it shows: the
// chosen goods' name with its figures takes two, a group saved one, and a strip that grew with the
// first tap would move the list under the finger before the next. Beside the list (lying) it
// moves nothing and takes the lines its text needs.
class StatusStrip : public QLabel {
public:
    using QLabel::QLabel;
    void setTwoLines(bool on) {
        twoLines_ = on;
        setSizePolicy(QSizePolicy::Ignored, on ? QSizePolicy::Fixed : QSizePolicy::Preferred);
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return !twoLines_ && QLabel::hasHeightForWidth(); }
    QSize sizeHint() const override {
        return twoLines_ ? QSize(QLabel::sizeHint().width(), twoLinesHeight()) : QLabel::sizeHint();
    }
    QSize minimumSizeHint() const override {
        return twoLines_ ? QSize(QLabel::minimumSizeHint().width(), twoLinesHeight())
                         : QLabel::minimumSizeHint();
    }

private:
    int twoLinesHeight() const {
        const QMargins m = contentsMargins();
        return 2 * fontMetrics().lineSpacing() + m.top() + m.bottom() + 2 * margin();
    }
    bool twoLines_ = false;
};

// The debt is never cut: a squeezed row cuts the client's name, which shows its cut, instead.
class DebtButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize minimumSizeHint() const override { return sizeHint().boundedTo(maximumSize()); }
};

QComboBox *makeCombo(const QString &name, ChoiceBox &box, QWidget *parent) {
    auto *combo = new ElidedComboBox(parent);
    combo->setObjectName(name);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bindComboBox(combo, box);
    // A box that shows its cut may be narrower than others: lying, the client's row shares its
    // width with the whole debt.
    combo->setMinimumContentsLength(ShortestShown);
    return combo;
}
} // namespace

OrderTab::OrderTab(AppState &state, QWidget *parent) : QWidget(parent) {
    setObjectName(ControlNames::TabZaiav);
    auto *layout = new QVBoxLayout(this);
    layout_ = layout;
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);

    // The client row and the group row step aside together while the agent scrolls the goods.
    auto *top = new QWidget(this);
    top->setObjectName(ControlNames::PanelZaiavTop);
    auto *topLayout = new QVBoxLayout(top);
    topLayout_ = topLayout;
    top_ = top;
    // Scroll mode hides the rows above the list; lying, the column beside it goes with them.
    top->installEventFilter(this);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(4);

    auto *klient = new QWidget(top);
    klient->setObjectName(ControlNames::LayoutKlient);
    auto *klientRow = new QHBoxLayout(klient);
    klientRow->setContentsMargins(0, 0, 0, 0);
    klientRow->addWidget(makeCombo(ControlNames::ComboKlients, state.ComboKlients, klient), 1);
    klientRow->addWidget(makeMagnifierButton(ControlNames::SBFindKl, klient));
    auto *debt = new DebtButton(klient);
    debt->setObjectName(ControlNames::ButInfoDolg);
    // As wide as the debt it shows, within bounds: a squeezed row cuts the client's name first.
    debt->setSizePolicy(QSizePolicy::Fixed, debt->sizePolicy().verticalPolicy());
    debt->setMinimumWidth(120);
    debt->setMaximumWidth(DebtMaxWidth);
    klientRow->addWidget(debt);
    topLayout->addWidget(klient);

    auto *group = new QWidget(top);
    group->setObjectName(WidgetNames::LayoutGrTov);
    auto *groupRow = new QHBoxLayout(group);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->addWidget(makeCombo(ControlNames::ComboGrTov, state.ComboGrTov, group), 1);
    groupRow->addWidget(makeMagnifierButton(ControlNames::SBFindTov, group));
    auto *hint = new QLabel(QStringLiteral("группы"), group);
    hint->setObjectName(ControlNames::InfoComboGroup);
    // "Все наименования" in the basket takes two lines rather than the group box's width.
    hint->setWordWrap(true);
    hint->setMaximumWidth(hint->fontMetrics().horizontalAdvance(QStringLiteral("наименования ")));
    groupRow->addWidget(hint);
    // The basket: every ordered item across groups instead of one group.
    auto *basket = new QCheckBox(QStringLiteral("Корзина"), group);
    basket->setObjectName(ControlNames::SwitchAllSklad);
    groupRow->addWidget(basket);
    topLayout->addWidget(group);
    layout->addWidget(top);

    // A dark strip, so the white of an unlocked client and the red of a blocked one both read.
    auto *status = new StatusStrip(this);
    status->setObjectName(ControlNames::labelFullName);
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    status->setTwoLines(true);
    status->setAutoFillBackground(true);
    QPalette strip = status->palette();
    strip.setColor(QPalette::Window, QColor::fromRgba(0xFF2F4F4F));
    strip.setColor(QPalette::WindowText, Qt::white);
    status->setPalette(strip);
    layout->addWidget(status);
    status_ = status;

    auto *progress = new QProgressBar(this);
    progress->setObjectName(ControlNames::ProgressZaiav);
    progress->setTextVisible(false);
    progress->setValue(0);
    layout->addWidget(progress);
    progress_ = progress;
    // Lying, the column beside the list has no height to spare for a bar that stands still.
    connect(progress, &QProgressBar::valueChanged, this, [this] { showProgressIfMoving(); });

    // The goods list, and lying the column beside it.
    auto *below = new QWidget(this);
    auto *belowRow = new QHBoxLayout(below);
    belowRow->setContentsMargins(0, 0, 0, 0);
    belowRow->setSpacing(4);
    goodsArea_ = new QWidget(below);
    goodsArea_->setObjectName(WidgetNames::GoodsArea);
    auto *goodsLayout = new QVBoxLayout(goodsArea_);
    goodsLayout->setContentsMargins(0, 0, 0, 0);
    belowRow->addWidget(goodsArea_, 1);
    side_ = new QWidget(below);
    side_->setObjectName(WidgetNames::PanelZaiavSide);
    sideLayout_ = new QVBoxLayout(side_);
    sideLayout_->setContentsMargins(0, 0, 0, 0);
    sideLayout_->setSpacing(4);
    sideLayout_->addStretch(1);
    side_->hide();
    belowRow->addWidget(side_);
    layout->addWidget(below, 1);
}

void OrderTab::setLying(bool lying, int windowWidth) {
    side_->setFixedWidth(int(windowWidth * SideShare));
    // Side by side the group box, its hint and the basket switch need the larger part.
    if (QWidget *klient = findChild<QWidget *>(ControlNames::LayoutKlient))
        klient->setMaximumWidth(lying ? int(windowWidth * ClientRowShare) : QWIDGETSIZE_MAX);
    if (lying == lying_)
        return;
    lying_ = lying;
    topLayout_->setDirection(lying ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The banner belongs to the goods pane, at the top of the goods area.
    QWidget *banner = findChild<QWidget *>(ControlNames::PanelTovName);
    QWidget *pane = goodsArea_->findChild<QWidget *>(WidgetNames::GoodsPane);
    static_cast<StatusStrip *>(status_)->setTwoLines(!lying);
    if (lying) {
        sideLayout_->insertWidget(0, status_);
        sideLayout_->insertWidget(1, progress_);
        if (banner)
            sideLayout_->insertWidget(2, banner);
    } else {
        layout_->insertWidget(1, status_);
        layout_->insertWidget(2, progress_);
        if (banner && pane)
            static_cast<QBoxLayout *>(pane->layout())->insertWidget(0, banner);
    }
    side_->setVisible(lying && !top_->isHidden());
    showProgressIfMoving();
}

void OrderTab::showProgressIfMoving() {
    auto *bar = static_cast<QProgressBar *>(progress_);
    bar->setVisible(!lying_ || (bar->value() > bar->minimum() && bar->value() < bar->maximum()));
}

bool OrderTab::eventFilter(QObject *watched, QEvent *event) {
    if (watched == top_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        side_->setVisible(lying_ && !top_->isHidden());
    return QWidget::eventFilter(watched, event);
}

void OrderTab::holdKeypad(QWidget *keypad) {
    if (keypad->parentWidget() != side_)
        sideLayout_->addWidget(keypad);
}
