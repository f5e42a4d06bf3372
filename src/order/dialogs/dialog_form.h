#pragma once
// The universal dialog form as data: its mode, its list, its sum label and OK button, and the
// controls its opener added by name. The widget shows exactly this and forwards the agent's
// taps; every decision is taken by UniDialogs, so the dialogs run and are tested without widgets.
#include "dialog_list_model.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <array>

// The modes: what the one OK button, the close and the hide handlers do.
namespace UniModes {
inline const QString Basket = QStringLiteral("Корзина");
inline const QString History = QStringLiteral("Заказы, заполнить");
inline const QString StockCheck = QStringLiteral("подтверждение наличия товара на складе");
inline const QString SelectDate = QStringLiteral("выбор даты");
inline const QString Note = QStringLiteral("создать примечание");
inline const QString PaymentKind = QStringLiteral("подтверждение способа оплаты");
} // namespace UniModes

// A control an opener adds to the form.
struct UniControl {
    enum class Kind { Label, Calendar, PresetList, Memo, Radio };
    // Where it stands: above the rest, filling the rest, in an amount's row, or in the bottom strip.
    enum class Area { Top, Fill, Row, Strip };

    QString name;
    Kind kind = Kind::Label;
    Area area = Area::Top;
    QString text;
    QString hint;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = true;
    int row = -1;      // the amount's row (Area::Row)
    QDate date;        // Calendar
    QStringList items; // PresetList
    int current = -1;  // PresetList: the chosen item
    int maxLength = 0; // Memo, 0 for no limit
    QString group;     // Radio: one group per row
    bool checked = false;
};

// Look of the OK button.
struct UniButton {
    QString text;
    bool plain = false;             // false: the escape-arrow look of a closing button
    double widthFraction = 1.0 / 3; // of the form's width
    QColor tint;                    // invalid: the style's own
    double scale = 1.0;             // enlarged for the repeat of an order
};

class UniForm : public QObject {
    Q_OBJECT
public:
    bool VarFormShow = false;
    QString VidForm;
    // Past orders: column 0 the file name, 1 its text, 2 its page once rendered.
    QVector<std::array<QString, 3>> ar_Uni;
    // Payment-kind mode: the chosen kinds, "amount;code" + CR LF per amount.
    QString Tag;

    UniListModel ListViewAll;
    bool listVisible = true;
    int listHeightPercent = 0; // of the form's height; 0 lets the list fill the form
    QString LabelSummaKorzin;
    bool sumVisible = true;
    UniButton ButtonOk;
    int PanelNizLines = 1; // height of the bottom panel in lines of label text
    bool stayOnTop = false;
    bool browserVisible = false;
    QRect bounds; // in the main window's coordinates
    // The agent left the form without acting (its close control, Escape, the back key): the order
    // flow does not go on from the date or note dialog.
    bool left = false;

    bool closing() const { return closing_; }
    void markClosing() { closing_ = true; }

    const QVector<UniControl> &controls() const { return controls_; }
    // The control of that name, nullptr when the opener added none.
    const UniControl *control(const QString &name) const;
    void addControl(UniControl control);
    // Changes made by the logic; each is announced so the widget follows.
    void setControlText(const QString &name, const QString &text);
    void setControlDate(const QString &name, const QDate &date);
    void setControlCurrent(const QString &name, int current);
    void setControlChecked(const QString &name, bool checked);
    // The radio buttons of one row, in the order they were added.
    QVector<const UniControl *> radiosOfRow(int row) const;
    // Announces a change of the form's own look (button, sum, list, bounds).
    void announce() { emit lookChanged(); }

signals:
    void controlChanged(const QString &name);
    void controlAdded(const QString &name);
    void lookChanged();

private:
    UniControl *find(const QString &name);
    QVector<UniControl> controls_;
    bool closing_ = false;
};
