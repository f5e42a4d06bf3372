#pragma once
// The main window's message boxes as a test finds them: WidgetNames::QuestionBox for a yes/no
// question, WidgetNames::AlertBox for a message.
#include "widget_names.h"

#include <QApplication>
#include <QMessageBox>

inline QMessageBox *openBox(const QString &name) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->objectName() == name && box->isVisible())
            return box;
    return nullptr;
}

inline QMessageBox *openQuestion() {
    return openBox(WidgetNames::QuestionBox);
}
