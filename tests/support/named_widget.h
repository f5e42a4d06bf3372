#pragma once
// A widget of the window by its objectName, for tests of the real windows: a name the window does
// not have stops the test with that name.
#include <QObject>
#include <QString>
#include <QtGlobal>

template <typename T> T *namedChild(QObject *root, const QString &name) {
    T *child = root->findChild<T *>(name);
    if (!child)
        qFatal("no widget %s", qPrintable(name));
    return child;
}
