#pragma once
// The universal dialog form on screen: laid over the main window, with a shadow over the rest,
// it shows one UniForm and hands every tap to UniDialogs. It holds no data of its own; the form
// object says what it shows, and it follows the form's changes.
#include <QHash>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListView;
class QPushButton;
class QSpacerItem;
class PageView;
class QVBoxLayout;
class QHBoxLayout;
class UniDialogs;
class UniForm;
struct UniControl;

class TFUni : public QWidget {
    Q_OBJECT
public:
    // Covers parent (the main window's central area) with the shadow and the form.
    TFUni(UniDialogs &dialogs, UniForm &form, QWidget *parent);

    UniForm &form() const { return form_; }
    // Shows a page in WebBrowserProg, made on first use.
    void showPage(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void addControl(const UniControl &c);
    QWidget *makeControl(const UniControl &c);
    void applyLook();
    void controlChanged(const QString &name);
    void showDeleteButtons();
    QHBoxLayout *rowLayout(int row);

    UniDialogs &dialogs_;
    UniForm &form_;
    QWidget *frame_ = nullptr;
    QWidget *PanelMain = nullptr;
    QVBoxLayout *topArea_ = nullptr;
    QVBoxLayout *fillArea_ = nullptr;
    QVBoxLayout *rowsArea_ = nullptr;
    QSpacerItem *bottomGap_ = nullptr;
    QListView *ListViewAll = nullptr;
    QWidget *PanelNiz = nullptr;
    QHBoxLayout *stripArea_ = nullptr;
    QLabel *LabelSummaKorzin = nullptr;
    QPushButton *ButtonOk = nullptr;
    PageView *WebBrowserProg = nullptr;
    QHash<int, QHBoxLayout *> rows_;
    QHash<QString, QButtonGroup *> groups_;
    double baseButtonFont_ = 0;
};
