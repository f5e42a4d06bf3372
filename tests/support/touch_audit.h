#pragma once
// Walks what an agent sees of a window: every control a finger can tap that is under 48 px in
// either direction, and every caption that does not fit where it stands.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTextDocument>

namespace touch_audit {

constexpr int Finger = 48;

inline bool shown(const QWidget *w, const QWidget *root) {
    return w->isVisibleTo(root) && w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0;
}

inline QString nameOf(const QWidget *w) {
    QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(b->text());
    return name;
}

inline QString sized(const QString &name, const QSize &size) {
    return QStringLiteral("%1 %2x%3").arg(name).arg(size.width()).arg(size.height());
}

// What of a control shows: a control pushed under a neighbour or past its parent's edge is only
// as large as the part a finger can reach. Inside a scrolling page the whole control counts, as
// the page scrolls it into view.
inline QSize reachable(const QWidget *w) {
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (p->objectName() == QLatin1String("qt_scrollarea_viewport"))
            return w->size();
    return w->visibleRegion().boundingRect().size();
}

inline bool small(const QSize &size) {
    return size.width() < Finger || size.height() < Finger;
}

inline QList<QWidget *> widgetsOf(QWidget *root) {
    QList<QWidget *> all{root};
    all += root->findChildren<QWidget *>();
    return all;
}

// The slider's own style option, which only the slider fills in: reached through a pointer to
// its member, called on the slider itself.
struct SliderOption : QSlider {
    static constexpr void (QSlider::*fill)(QStyleOptionSlider *) const = &SliderOption::initStyleOption;
};

// Buttons, check boxes, radios, drop-down boxes, tabs and slider handles under a finger's size.
inline QStringList smallTargets(QWidget *root) {
    QStringList found;
    for (QWidget *w : widgetsOf(root)) {
        if (!shown(w, root))
            continue;
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)) {
            if (small(reachable(w)))
                found << sized(nameOf(w), reachable(w));
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && bar->isTabEnabled(i) && small(bar->tabRect(i).size()))
                    found << sized(QStringLiteral("tab \"%1\"").arg(bar->tabText(i)), bar->tabRect(i).size());
        } else if (auto *menu = qobject_cast<QMenu *>(w)) {
            for (QAction *a : menu->actions())
                if (a->isVisible() && !a->isSeparator() && small(menu->actionGeometry(a).size()))
                    found << sized(QStringLiteral("menu item \"%1\"").arg(a->text()),
                                   menu->actionGeometry(a).size());
        } else if (auto *slider = qobject_cast<QSlider *>(w)) {
            QStyleOptionSlider option;
            (slider->*SliderOption::fill)(&option);
            const QSize handle =
                slider->style()
                    ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                    .size();
            if (small(handle))
                found << sized(nameOf(w) + QStringLiteral(" handle"), handle);
        }
    }
    return found;
}

inline int advance(const QWidget *w, const QString &text) {
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, w->fontMetrics().horizontalAdvance(QString(line).remove(QLatin1Char('&'))));
    return widest;
}

inline QString cut(const QWidget *w, const QString &text, int need, int room) {
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(nameOf(w), text).arg(need).arg(room);
}

// Captions of labels, buttons, check boxes, drop-down boxes and tabs that are cut or elided.
inline QStringList elidedTexts(QWidget *root) {
    QStringList found;
    for (QWidget *w : widgetsOf(root)) {
        if (!w->isVisibleTo(root) || !w->isVisible() || w->width() <= 0)
            continue;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(text))
                continue;
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                const int need = label->heightForWidth(label->width());
                if (need > label->height())
                    found << cut(w, text, need, label->height()) + QStringLiteral(" (height)");
            } else if (advance(w, text) > room.width()) {
                found << cut(w, text, advance(w, text), room.width());
            }
        } else if (auto *box = qobject_cast<QCheckBox *>(w); box || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            if (!b->text().isEmpty() && b->sizeHint().width() > b->width())
                found << cut(w, b->text(), b->sizeHint().width(), b->width());
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            // The text stands in the button's contents, inside the padding its style gives it.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const int room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            if (!button->text().isEmpty() && advance(w, button->text()) > room)
                found << cut(w, button->text(), advance(w, button->text()), room);
        } else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEnabled()) {
            // A box the agent cannot open shows a leftover, such as the group under the basket.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const int room =
                combo->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                    .width();
            if (!combo->currentText().isEmpty() && advance(w, combo->currentText()) > room)
                found << cut(w, combo->currentText(), advance(w, combo->currentText()), room);
        } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
            // The tab's padding of 14 px each side, as the stylesheet gives it.
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i) && advance(bar, bar->tabText(i)) + 28 > bar->tabRect(i).width())
                    found << cut(w, bar->tabText(i), advance(bar, bar->tabText(i)) + 28,
                                 bar->tabRect(i).width());
        }
    }
    return found;
}

} // namespace touch_audit
