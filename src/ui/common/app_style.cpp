#include "app_style.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStyleFactory>

namespace {
constexpr int BaseFontPoints = 15;
} // namespace

void applyTouchStyle(QApplication &app) {
    // The stylesheet lives in a static library, whose resources are not registered on their own.
    Q_INIT_RESOURCE(ui);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Large type for the whole program; a screen that gives a control its own size keeps it.
    QFont font = QApplication::font();
    font.setPointSize(BaseFontPoints);
    QApplication::setFont(font);
    QFile qss(QStringLiteral(":/kavrio/touch.qss"));
    if (qss.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(qss.readAll()));
}
