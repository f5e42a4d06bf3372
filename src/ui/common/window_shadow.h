#pragma once
// The darkened window behind the dialog form: a picture of the window's content laid over it
// (ImageFotoScreen), and over that a black rectangle fading in (RectangleFon). The picture keeps
// the window as it was while the dialog is open, also where a translucent layer cannot show the
// live window beneath it.
#include <QObject>
#include <QPixmap>
#include <QTimer>

class QLabel;
class QWidget;
class ViewState;

class WindowShadow : public QObject {
    Q_OBJECT
public:
    // The picture is taken of content; both layers cover window.
    WindowShadow(ViewState &view, QWidget *window, QWidget *content);

    void ShowShadow();
    void ShadowHide();
    // The window's content painted into a picture of its size.
    QPixmap ScreenshotExecute() const;
    // Follows the window's size while shown.
    void FormResize();

private:
    void fadeStep();
    void paintRectangle(int alpha);

    ViewState &view_;
    QWidget *window_;
    QWidget *content_;
    QLabel *picture_;
    QWidget *rectangle_;
    QTimer fade_;
    int step_ = 0;
};
