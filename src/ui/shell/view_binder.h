#pragma once
// Mirrors every change of the logic's ViewState onto the widget that carries the same objectName.
#include <QObject>

class QWidget;
class ViewState;

class ViewBinder : public QObject {
    Q_OBJECT
public:
    ViewBinder(ViewState &view, QWidget *root);
    // Applies everything set so far (widgets created after the logic started).
    void applyAll();

private:
    void apply(const QString &name);
    ViewState &view_;
    QWidget *root_;
};
