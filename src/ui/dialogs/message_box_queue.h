#pragma once
// The main window's message boxes and questions, one at a time: a box opens when the one before it
// has closed, in the order they were asked for, so three messages of one load do not hide each
// other. Every text shows as it is, never as markup: names from the office may hold "<".
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <functional>

class MessageBoxQueue : public QObject {
    Q_OBJECT
public:
    // Builds the box when its turn comes, as a child of the given window.
    using Make = std::function<QMessageBox *(QWidget *window)>;
    // Runs when the box has closed, while it is still there to ask which button closed it. The
    // boxes it asks for wait behind those asked for before.
    using Closed = std::function<void(QMessageBox *box)>;

    explicit MessageBoxQueue(QWidget *window);

    void post(Make make, Closed closed = {});
    bool isIdle() const { return !open_ && waiting_.isEmpty(); }
    // Returns once every box asked for so far has been closed; events go on meanwhile.
    void waitUntilAllClosed();

signals:
    void allClosed();

private:
    struct Entry {
        Make make;
        Closed closed;
    };
    void showNext();

    QWidget *window_;
    QQueue<Entry> waiting_;
    QPointer<QMessageBox> open_;
};
