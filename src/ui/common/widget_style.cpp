/*
 * Enlarges and tints on-screen buttons and labels, and keeps long texts from widening their
 * window. Each styling call first grows the widget's font, then writes a stylesheet rule aimed
 * only at that widget, carrying the new point size so the sheet cannot put the old one back.
 * wrappedToFit splits a caption greedily, so it fits a button of a given width.
 */
#include "widget_style.h"

#include "control_names.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

namespace {
// A rule for this one widget: a plain rule would also colour the labels inside it.
QString selectorOf(const QWidget *w) {
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
}

void growFont(QWidget *w, int percent) {
    QFont f = w->font();
    // A font set in pixels reports a point size of -1, so 12 points is taken as the base instead.
    const qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : 12;
    // Example: 12pt grown by 20 percent gives 14.4pt; a negative percent shrinks it.
    f.setPointSizeF(size + size * percent / 100.0);
    w->setFont(f);
}
} // namespace

void ColorFonButt(QAbstractButton *Sender, int SizePlusProc, const QColor &Color) {
    growFont(Sender, SizePlusProc);
    // The stylesheet would otherwise keep its own font size and background.
    Sender->setStyleSheet(QStringLiteral("%1 { font-size: %2pt; background-color: %3; }")
                              .arg(selectorOf(Sender))
                              .arg(Sender->font().pointSizeF())
                              .arg(Color.name(QColor::HexArgb)));
}

void ColorLabel(QLabel *Sender, int SizePlusProc, const QColor &ColorFont) {
    growFont(Sender, SizePlusProc);
    // Integer arithmetic truncates toward zero: a 30px label at -20 percent grows by 30*(-10)/100
    // = -3, giving 27px.
    const int height = Sender->height() + Sender->height() * (SizePlusProc + 10) / 100;
    // Below -110 percent the height would turn negative, so it is clamped at 0.
    Sender->setMinimumHeight(qMax(0, height));
    Sender->setStyleSheet(QStringLiteral("%1 { font-size: %2pt; color: %3; }")
                              .arg(selectorOf(Sender))
                              .arg(Sender->font().pointSizeF())
                              .arg(ColorFont.name(QColor::HexArgb)));
}

void takeGivenWidth(QWidget *w) {
    QSizePolicy policy = w->sizePolicy(); // keeps the height-for-width of a wrapping label
    // Ignored drops the widget's own width hint, so the layout alone decides its width.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    w->setSizePolicy(policy);
}

// Each control is looked up by name; one that is missing is skipped, not reported.
void colourMainButtons(QWidget *window) {
    if (auto *ok = window->findChild<QPushButton *>(ControlNames::ButtOK))
        ColorFonButt(ok, 20, QColor::fromRgba(0xFF8FBC8F));
    if (auto *sync = window->findChild<QPushButton *>(ControlNames::ButtonSinchr))
        ColorFonButt(sync, 10, QColor::fromRgba(0xFFFFA500));
    if (auto *stamp = window->findChild<QLabel *>(ControlNames::LabelSinchr))
        ColorLabel(stamp, -20, QColor::fromRgba(0xFF0000FF));
}

QString wrappedToFit(const QString &caption, const QFontMetrics &metrics, int room) {
    QStringList lines;
    // A blank-free caption comes back unchanged, and an empty one comes back empty.
    for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        // The first word always opens a line, so a word wider than room is kept whole on its own
        // line rather than cut.
        if (!lines.isEmpty() && metrics.horizontalAdvance(longer) <= room)
            lines.last() = longer;
        else
            lines << word;
    }
    return lines.join(QLatin1Char('\n'));
}
