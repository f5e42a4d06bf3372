#include "app_style.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>

void applyTouchStyle(QApplication &app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFile qss(QStringLiteral(":/kavrio/touch.qss"));
    if (qss.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(qss.readAll()));
}
