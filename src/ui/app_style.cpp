#include "app_style.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>

void applyTouchStyle(QApplication &app) {
    // The stylesheet lives in a static library, whose resources are not registered on their own.
    Q_INIT_RESOURCE(ui);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFile qss(QStringLiteral(":/kavrio/touch.qss"));
    if (qss.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(qss.readAll()));
}
