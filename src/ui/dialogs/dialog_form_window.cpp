#include "dialog_form_window.h"

#include "dialog_form.h"
#include "dialog_form_flow.h"
#include "dialog_list_delegate.h"
#include "dialog_names.h"
#include "display_text.h"
#include "page_view.h"
#include "touch_sizes.h"
#include "widget_names.h"
#include "widget_style.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScroller>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int SumPointSize = 30;
// The touch stylesheet's padding and frame of a button, both sides together.
constexpr int ButtonPadding = 24;
// The main window darkens behind the form (its shadow); the form's own layer only takes the taps.
const QString Shadow = QStringLiteral("TFUni { background: transparent; }");

void kinetic(QAbstractScrollArea *area) {
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
}

QString shownText(const QString &text) {
    QString shown = text;
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A tooltip reads text that looks like markup as markup: this one always shows it as typed.
QString plainToolTip(const QString &text) {
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
} // namespace

TFUni::TFUni(UniDialogs &dialogs, UniForm &form, QWidget *parent)
    : QWidget(parent), dialogs_(dialogs), form_(form) {
    setObjectName(WidgetNames::ShadowFUni);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(Shadow);
    build();
    for (const UniControl &c : form_.controls())
        addControl(c);
    connect(&form_, &UniForm::controlAdded, this, [this](const QString &name) {
        if (const UniControl *c = form_.control(name))
            addControl(*c);
        applyLook();
    });
    connect(&form_, &UniForm::controlChanged, this, &TFUni::controlChanged);
    connect(&form_, &UniForm::lookChanged, this, &TFUni::applyLook);
    setGeometry(parent->rect());
    applyLook();
    // Escape and the back key reach the form, whatever had the focus behind it.
    setFocusPolicy(Qt::StrongFocus);
}

void TFUni::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Taken when shown, not when made: a form opened by a question's answer shows while the
    // question's box still has the keyboard, and the window gives the focus back to whatever had
    // it last ("Оформить") unless the form has claimed it by then.
    setFocus();
}

void TFUni::build() {
    frame_ = new QWidget(this);
    frame_->setObjectName(DialogNames::FUni);
    frame_->setAttribute(Qt::WA_StyledBackground);
    frame_->setStyleSheet(
        QStringLiteral("#FUni { background: palette(window); border: 1px solid #808080; }"));
    auto *outer = new QVBoxLayout(frame_);
    outer->setContentsMargins(6, 6, 6, 6);

    // Every dialog can be left without acting: this button, Escape, or the back key.
    auto *top = new QHBoxLayout;
    top->addStretch(1);
    // Words, not a cross: the basket's rows carry crosses that delete a line.
    auto *leave = new QPushButton(QStringLiteral("Закрыть"), frame_);
    leave->setObjectName(WidgetNames::ButtonCloseFUni);
    leave->setMinimumSize(2 * TouchFloor, TouchFloor);
    leave->setFocusPolicy(Qt::NoFocus);
    connect(leave, &QPushButton::clicked, &dialogs_, &UniDialogs::leave);
    top->addWidget(leave);
    outer->addLayout(top);

    auto *scroll = new QScrollArea(frame_);
    scroll->setObjectName(DialogNames::VertScrollBoxMain);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    kinetic(scroll);
    PanelMain = new QWidget;
    PanelMain->setObjectName(DialogNames::PanelMain);
    auto *main = new QVBoxLayout(PanelMain);
    main->setContentsMargins(0, 0, 0, 0);
    topArea_ = new QVBoxLayout;
    rowsArea_ = new QVBoxLayout;
    fillArea_ = new QVBoxLayout;
    main->addLayout(topArea_);
    main->addLayout(rowsArea_);

    ListViewAll = new QListView(PanelMain);
    ListViewAll->setObjectName(DialogNames::ListViewAll);
    ListViewAll->setModel(&form_.ListViewAll);
    auto *delegate = new UniListDelegate(ListViewAll);
    ListViewAll->setItemDelegate(delegate);
    connect(delegate, &UniListDelegate::deleteRequested, &dialogs_, &UniDialogs::removeBasketItem);
    ListViewAll->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListViewAll->setSelectionMode(QAbstractItemView::SingleSelection);
    kinetic(ListViewAll);
    connect(ListViewAll, &QListView::clicked, this,
            [this](const QModelIndex &index) { dialogs_.ListViewAllChange(index.row()); });
    main->addWidget(ListViewAll, 1);
    main->addLayout(fillArea_, 1);
    // Without a list or a control to fill the form, its content stays at the top.
    bottomGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    main->addSpacerItem(bottomGap_);
    scroll->setWidget(PanelMain);
    outer->addWidget(scroll, 1);

    PanelNiz = new QWidget(frame_);
    PanelNiz->setObjectName(DialogNames::PanelNiz);
    auto *niz = new QHBoxLayout(PanelNiz);
    niz->setContentsMargins(0, 4, 0, 0);
    stripArea_ = new QHBoxLayout;
    niz->addLayout(stripArea_, 1);
    LabelSummaKorzin = new QLabel(PanelNiz);
    LabelSummaKorzin->setObjectName(DialogNames::LabelSummaKorzin);
    LabelSummaKorzin->setTextFormat(Qt::PlainText);
    QFont sum = LabelSummaKorzin->font();
    sum.setPointSize(SumPointSize);
    sum.setBold(true);
    LabelSummaKorzin->setFont(sum);
    niz->addWidget(LabelSummaKorzin, 1);
    ButtonOk = new QPushButton(PanelNiz);
    ButtonOk->setObjectName(DialogNames::ButtonOk);
    ButtonOk->setMinimumHeight(56);
    ButtonOk->setDefault(true);
    baseButtonFont_ = ButtonOk->font().pointSizeF();
    connect(ButtonOk, &QPushButton::clicked, &dialogs_, &UniDialogs::ButtonOkClick);
    niz->addWidget(ButtonOk);
    outer->addWidget(PanelNiz);
}

QHBoxLayout *TFUni::rowLayout(int row) {
    QHBoxLayout *&layout = rows_[row];
    if (!layout) {
        layout = new QHBoxLayout;
        layout->addStretch(1);
        rowsArea_->addLayout(layout);
    }
    return layout;
}

QWidget *TFUni::makeControl(const UniControl &c) {
    switch (c.kind) {
    case UniControl::Kind::Label: {
        // Texts and hints of the form carry the office's names and notes: shown as typed.
        auto *label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        label->setText(shownText(c.text));
        label->setWordWrap(c.wordWrap);
        label->setAlignment(c.alignment | Qt::AlignVCenter);
        label->setToolTip(plainToolTip(c.hint));
        // A long text from the office wraps instead of widening the form; a row's label keeps its text.
        if (c.area == UniControl::Area::Top)
            takeGivenWidth(label);
        return label;
    }
    case UniControl::Kind::Calendar: {
        auto *calendar = new QCalendarWidget;
        // Month and day names in Russian, whatever language the device itself is set to.
        calendar->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setSelectedDate(c.date);
        calendar->setGridVisible(true);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setMinimumHeight(6 * TouchFloor);
        connect(calendar, &QCalendarWidget::selectionChanged, this,
                [this, calendar] { dialogs_.setCalendarDate(calendar->selectedDate()); });
        return calendar;
    }
    case UniControl::Kind::PresetList: {
        auto *combo = new QComboBox;
        // The form keeps the presets whole and takes the chosen one by its index.
        for (const QString &item : c.items)
            combo->addItem(displayText(item));
        combo->setCurrentIndex(c.current);
        combo->setMinimumHeight(TouchFloor);
        combo->setMaxVisibleItems(8);
        takeGivenWidth(combo);
        kinetic(combo->view());
        connect(combo, qOverload<int>(&QComboBox::activated), &dialogs_, &UniDialogs::ComboBoxOnChange);
        return combo;
    }
    case UniControl::Kind::Memo: {
        auto *memo = new QPlainTextEdit(c.text);
        memo->setMinimumHeight(3 * TouchFloor);
        kinetic(memo);
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo] {
            dialogs_.setMemoText(memo->toPlainText());
            // Past the limit the form keeps its own cut; the memo shows what the form holds.
            const UniControl *held = form_.control(DialogNames::MemoPrimZakaz);
            if (held && memo->toPlainText() != held->text)
                controlChanged(DialogNames::MemoPrimZakaz);
        });
        return memo;
    }
    case UniControl::Kind::Radio: {
        auto *radio = new QRadioButton(c.text);
        radio->setChecked(c.checked);
        radio->setToolTip(plainToolTip(c.hint));
        radio->setMinimumHeight(TouchFloor);
        QButtonGroup *&group = groups_[c.group];
        if (!group) {
            group = new QButtonGroup(this);
            group->setObjectName(c.group);
        }
        group->addButton(radio);
        const QString name = c.name;
        connect(radio, &QRadioButton::toggled, this, [this, name](bool on) {
            if (on)
                dialogs_.checkRadio(name);
        });
        return radio;
    }
    }
    return nullptr;
}

void TFUni::addControl(const UniControl &c) {
    QWidget *w = makeControl(c);
    if (!w)
        return;
    w->setObjectName(c.name);
    switch (c.area) {
    case UniControl::Area::Top:
        topArea_->addWidget(w);
        break;
    case UniControl::Area::Fill:
        fillArea_->addWidget(w, 1);
        break;
    case UniControl::Area::Row:
        rowLayout(c.row)->addWidget(w);
        break;
    case UniControl::Area::Strip:
        stripArea_->addWidget(w);
        break;
    }
}

void TFUni::controlChanged(const QString &name) {
    const UniControl *c = form_.control(name);
    QWidget *w = frame_->findChild<QWidget *>(name);
    if (!c || !w)
        return;
    const QSignalBlocker block(w);
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(shownText(c->text));
    } else if (auto *calendar = qobject_cast<QCalendarWidget *>(w)) {
        calendar->setSelectedDate(c->date);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->setCurrentIndex(c->current);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
        if (memo->toPlainText() != c->text) {
            memo->setPlainText(c->text);
            memo->moveCursor(QTextCursor::End);
        }
    } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
        radio->setChecked(c->checked);
    }
}

void TFUni::applyLook() {
    frame_->setGeometry(form_.bounds.isValid() ? form_.bounds : rect());
    ListViewAll->setVisible(form_.listVisible);
    bool fills = form_.listVisible || form_.browserVisible;
    for (const UniControl &c : form_.controls())
        fills = fills || c.area == UniControl::Area::Fill;
    bottomGap_->changeSize(0, 0, QSizePolicy::Minimum, fills ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    PanelMain->layout()->invalidate();
    LabelSummaKorzin->setVisible(form_.sumVisible);
    LabelSummaKorzin->setText(form_.LabelSummaKorzin);
    if (form_.listHeightPercent > 0)
        ListViewAll->setFixedHeight(int(std::lround(frame_->height() * form_.listHeightPercent / 100.0)));
    else
        ListViewAll->setMaximumHeight(QWIDGETSIZE_MAX);

    const UniButton &b = form_.ButtonOk;
    ButtonOk->setText(b.text);
    // The closing look: an arrow back instead of a caption.
    ButtonOk->setIcon(b.plain ? QIcon() : style()->standardIcon(QStyle::SP_ArrowBack));
    ButtonOk->setIconSize(QSize(32, 32));
    QFont font = ButtonOk->font();
    font.setPointSizeF(baseButtonFont_ * b.scale);
    ButtonOk->setFont(font);
    ButtonOk->setStyleSheet(
        b.tint.isValid() ? QStringLiteral("QPushButton { background: %1; }").arg(b.tint.name()) : QString());
    const int buttonWidth = qMax(TouchFloor, int(std::lround(frame_->width() * b.widthFraction)));
    ButtonOk->setFixedWidth(buttonWidth);
    // A caption wider than a third of an upright form goes on two lines.
    const QString caption = wrappedToFit(b.text, QFontMetrics(font), buttonWidth - ButtonPadding);
    ButtonOk->setText(caption);
    const int line = QFontMetrics(font).lineSpacing();
    ButtonOk->setMinimumHeight(qMax(56, int(caption.count(QLatin1Char('\n')) + 1) * line + ButtonPadding));
    PanelNiz->setMinimumHeight(qMax(56, form_.PanelNizLines * line + 8));

    if (form_.browserVisible && !WebBrowserProg) {
        WebBrowserProg = new PageView(PanelMain);
        fillArea_->addWidget(WebBrowserProg, 1);
    } else if (!form_.browserVisible && WebBrowserProg) {
        WebBrowserProg->deleteLater();
        WebBrowserProg = nullptr;
    }
    showDeleteButtons();
}

void TFUni::showDeleteButtons() {
    // The basket's items can be deleted; the logic takes the edits back when the form hides.
    static_cast<UniListDelegate *>(ListViewAll->itemDelegate())
        ->setDeleteButtons(form_.VidForm == UniModes::Basket);
}

void TFUni::showPage(const QString &path) {
    if (!WebBrowserProg) {
        form_.browserVisible = true;
        applyLook();
    }
    WebBrowserProg->showFile(path);
}

void TFUni::keyPressEvent(QKeyEvent *event) {
    // Keys the focused control leaves alone come here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        dialogs_.leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFUni::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    frame_->setGeometry(form_.bounds.isValid() ? form_.bounds : rect());
}
