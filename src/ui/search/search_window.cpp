/*
 * Builds the search dialog and keeps it in step with its FindSession. Typing goes to
 * EditFindChange and the list's current row to ListRezChange; the session's changed signal makes
 * refresh read every label anew and resize the search field. A row is chosen by double click,
 * Enter, a finished tap-and-hold, or ok; all but ok do nothing while no row is marked. Showing
 * starts the session's timer, and hiding stops it and emits hidden once. A pinch or Ctrl with the
 * wheel over the list asks the session to change the list's font size.
 */
#include "search_window.h"

#include "display_text.h"
#include "find_row_delegate.h"
#include "find_session.h"
#include "screen_colors.h"
#include "touch_sizes.h"
#include "widget_names.h"
#include "widget_style.h"

#include <QGestureEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPinchGesture>
#include <QPushButton>
#include <QScroller>
#include <QTapAndHoldGesture>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr double WindowShare = 0.75;
} // namespace

TFFind::TFFind(FindSession &session, QWidget *parent) : QDialog(parent), session_(session) {
    setObjectName(WidgetNames::FFind);
    setWindowTitle(QStringLiteral("Поиск"));
    // Window-modal: the main window takes no input while the search is open.
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    LabelName = new QLabel(this);
    LabelName->setObjectName(WidgetNames::LabelName);
    LabelName->setTextFormat(Qt::PlainText); // the group's name, from the office
    LabelName->setAlignment(Qt::AlignCenter);
    LabelName->setWordWrap(true); // a long group name must not cut the caption
    takeGivenWidth(LabelName);
    layout->addWidget(LabelName);

    EditFind = new QLineEdit(this);
    EditFind->setObjectName(WidgetNames::EditFind);
    // The field stops taking characters at the session's query limit.
    EditFind->setMaxLength(FindSession::MaxQueryLength);
    EditFind->setAlignment(Qt::AlignCenter);
    // Predictive text is off, so the field holds only the keys typed.
    EditFind->setInputMethodHints(Qt::ImhNoPredictiveText);
    EditFind->setClearButtonEnabled(true);
    layout->addWidget(EditFind);

    LabelKol = new QLabel(this);
    LabelKol->setObjectName(WidgetNames::LabelKol);
    LabelKol->setTextFormat(Qt::PlainText);
    layout->addWidget(LabelKol);

    ListRez = new QListView(this);
    ListRez->setObjectName(WidgetNames::ListRez);
    // The list shows the session's results model directly; the window owns no copy of the results.
    ListRez->setModel(&session_.results());
    ListRez->setItemDelegate(new FindRowDelegate(ListRez));
    // Uniform sizes fit here because the delegate gives every row the same height and a width of
    // 1.
    ListRez->setUniformItemSizes(true);
    ListRez->setSelectionMode(QAbstractItemView::SingleSelection);
    ListRez->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListRez->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    ListRez->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Dragging with a finger or the mouse scrolls the list kinetically, by pixels rather than by
    // rows.
    QScroller::grabGesture(ListRez->viewport(), QScroller::LeftMouseButtonGesture);
    ListRez->viewport()->grabGesture(Qt::PinchGesture);
    ListRez->viewport()->grabGesture(Qt::TapAndHoldGesture);
    // The filter lets the dialog see the viewport's wheel and gesture events; eventFilter below
    // handles them.
    ListRez->viewport()->installEventFilter(this);
    layout->addWidget(ListRez, 1);

    auto *bottom = new QHBoxLayout;
    SBClose = new QPushButton(QStringLiteral("ok"), this);
    SBClose->setObjectName(WidgetNames::SBClose);
    SBClose->setMinimumHeight(TouchFloor);
    // Not the dialog's default: Enter in the search field would close the window with nothing chosen.
    SBClose->setAutoDefault(false);
    bottom->addWidget(SBClose);
    LabelInfoPos = new QLabel(this);
    LabelInfoPos->setObjectName(WidgetNames::LabelInfoPos);
    LabelInfoPos->setTextFormat(Qt::PlainText); // a goods or client name
    LabelInfoPos->setWordWrap(true);
    takeGivenWidth(LabelInfoPos);
    QPalette violet = LabelInfoPos->palette();
    violet.setColor(QPalette::WindowText, ScreenColors::BlueViolet);
    LabelInfoPos->setPalette(violet);
    bottom->addWidget(LabelInfoPos, 1);
    LabelFindDopInfo = new QLabel(this);
    LabelFindDopInfo->setObjectName(WidgetNames::LabelFindDopInfo);
    LabelFindDopInfo->setTextFormat(Qt::PlainText);
    LabelFindDopInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bottom->addWidget(LabelFindDopInfo);
    layout->addLayout(bottom);

    // The timer belongs to the session; the window only names it.
    session_.TimerFind().setObjectName(WidgetNames::TimerFind);
    connect(EditFind, &QLineEdit::textChanged, &session_, &FindSession::EditFindChange);
    connect(ListRez->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // With no current row the session gets -1, the same value that makes confirmChosen
                // refuse.
                session_.ListRezChange(current.isValid() ? current.row() : -1);
            });
    connect(ListRez, &QAbstractItemView::doubleClicked, this, [this] { confirmChosen(); });
    // Enter chooses the marked row; with none marked the agent goes on typing.
    connect(EditFind, &QLineEdit::returnPressed, this, &TFFind::confirmChosen);
    connect(SBClose, &QPushButton::clicked, this, [this] {
        // ok confirms and accepts whether a row is marked or not, unlike the other ways of
        // choosing.
        session_.confirm();
        accept();
    });
    connect(&session_, &FindSession::changed, this, &TFFind::refresh);
    // The first refresh fills the labels before the session has signalled any change.
    refresh();
}

// The caption holds the group's name and the bottom labels the chosen entry: office texts, cut.
void TFFind::refresh() {
    LabelName->setText(displayText(session_.caption()));
    LabelKol->setText(session_.countText());
    LabelInfoPos->setText(displayText(session_.LabelInfoPos()));
    LabelFindDopInfo->setText(displayText(session_.LabelFindDopInfo()));
    sizeEditFind();
}

void TFFind::sizeEditFind() {
    QFont font = EditFind->font();
    font.setPointSizeF(session_.editFontSize());
    EditFind->setFont(font);
    // The field is 1.5 times the font's line height but never under TouchFloor: a 24-pixel line
    // gives 36 pixels.
    EditFind->setFixedHeight(qMax(TouchFloor, qRound(QFontMetricsF(font).height() * 1.5)));
}

void TFFind::confirmChosen() {
    // With no row marked, nothing is confirmed and the window stays open.
    if (session_.selectedRow() < 0)
        return;
    session_.confirm();
    accept();
}

void TFFind::FormFindRazmer(const QRect &mainWindow) {
    // A 1000 by 800 main window gives a 750 by 600 search window.
    const QSize size(qRound(mainWindow.width() * WindowShare), qRound(mainWindow.height() * WindowShare));
    // The rectangle is moved so that its centre falls on the main window's centre.
    setGeometry(QRect(QPoint(), size).translated(mainWindow.center() - QRect(QPoint(), size).center()));
    // For a 750-pixel window, ok is 250 pixels wide and the extra-info label 125.
    SBClose->setFixedWidth(qMax(TouchFloor, size.width() / 3));
    LabelFindDopInfo->setFixedWidth(size.width() / 6);
}

void TFFind::showEvent(QShowEvent *e) {
    QDialog::showEvent(e);
    session_.setShown(true);
    session_.TimerFind().start();
    // The search field takes the focus on every show, so typing starts at once.
    EditFind->setFocus();
}

void TFFind::hideEvent(QHideEvent *e) {
    QDialog::hideEvent(e);
    session_.TimerFind().stop();
    // Only the first hide emits, so FormHide runs once per window even if it hides again.
    if (!hiddenOnce_) {
        hiddenOnce_ = true;
        emit hidden();
    }
}

bool TFFind::event(QEvent *e) {
    if (e->type() != QEvent::Gesture)
        return QDialog::event(e);
    auto *gestures = static_cast<QGestureEvent *>(e);
    if (auto *hold = static_cast<QTapAndHoldGesture *>(gestures->gesture(Qt::TapAndHoldGesture));
        hold && hold->state() == Qt::GestureFinished)
        confirmChosen();
    if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
        // The first step only notes the distance; each later one zooms towards its direction.
        const double distance = pinch->totalScaleFactor();
        if (pinch->state() != Qt::GestureStarted && distance != FLastDIstance)
            session_.ListBoxZoomFont(distance > FLastDIstance);
        FLastDIstance = distance;
    }
    // Every gesture event stops here, handled or not.
    return true;
}

bool TFFind::eventFilter(QObject *watched, QEvent *e) {
    if (watched == ListRez->viewport()) {
        if (e->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(e);
            if (wheel->modifiers() & Qt::ControlModifier) {
                // Ctrl with the wheel is always consumed; a step with no vertical part only
                // changes no size, and a positive step passes true.
                if (wheel->angleDelta().y() != 0)
                    session_.ListBoxZoomFont(wheel->angleDelta().y() > 0);
                return true;
            }
        } else if (e->type() == QEvent::Gesture) {
            // The viewport's gestures go to the dialog's own handler, which consumes them.
            return event(e);
        }
    }
    return QDialog::eventFilter(watched, e);
}
