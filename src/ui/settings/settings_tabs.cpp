#include "settings_tabs.h"

#include "control_names.h"
#include "settings_screen_model.h"
#include "touch_sizes.h"
#include "widget_names.h"
#include "widget_style.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScroller>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
// A check box or radio button that takes a tap anywhere on its row, not only on its mark and
// caption: the row is a finger's height and the screen's width.
template <typename Button> class WholeRow : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint &pos) const override { return this->rect().contains(pos); }
};

// A radio button of the group that spans both screens, which the model keeps (Qt's exclusive
// groups would also refuse the file's "both off"): a tap selects it, and a tap on the selected one
// leaves it selected, as in any group of radio buttons.
class GroupRadio : public WholeRow<QRadioButton> {
public:
    using WholeRow<QRadioButton>::WholeRow;

protected:
    void nextCheckState() override { setChecked(true); }
};

QPushButton *saveButton(const QString &name, QWidget *parent) {
    auto *b = new QPushButton(QStringLiteral("Сохранить настройки"), parent);
    b->setObjectName(name);
    b->setMinimumHeight(56);
    return b;
}
} // namespace

NastrScrollBox::NastrScrollBox(NastrScreens &screens, const QString &name, QWidget *parent)
    : QScrollArea(parent), screens_(screens) {
    setObjectName(name);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->addStretch();
    setWidget(content);
    // A finger's drag scrolls with momentum; taps and the mouse reach the fields and boxes as they are
    // (a mouse-button scroller would hold back every click on them).
    QScroller::grabGesture(viewport(), QScroller::TouchGesture);
    QScrollerProperties kinetic = QScroller::scroller(viewport())->scrollerProperties();
    kinetic.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                            QScrollerProperties::OvershootAlwaysOff);
    QScroller::scroller(viewport())->setScrollerProperties(kinetic);

    // A screen built before this box existed is drawn at once.
    for (int i = 0; i < int(screens.controls(name).size()); ++i)
        addControl(i);
    connect(&screens, &NastrScreens::controlAdded, this, [this](const QString &box, int index) {
        if (box == objectName())
            addControl(index);
    });
    connect(&screens, &NastrScreens::controlChanged, this, [this](const QString &box, int index) {
        if (box == objectName())
            showControl(index);
    });
}

void NastrScrollBox::addControl(int index) {
    const QString box = objectName();
    const NastrScreens::Control &c = screens_.controls(box).at(size_t(index));
    QWidget *w = nullptr;
    switch (c.kind) {
    case NastrKind::Label: {
        auto *label = new QLabel(c.caption);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        takeGivenWidth(label);
        w = label;
        break;
    }
    case NastrKind::Edit: {
        auto *edit = new QLineEdit;
        // A field has no caption of its own (a label line names it): an empty one shows its key.
        edit->setPlaceholderText(c.caption);
        if (c.password)
            edit->setEchoMode(QLineEdit::Password);
        connect(edit, &QLineEdit::textEdited, this,
                [this, name = c.name](const QString &text) { screens_.setText(objectName(), name, text); });
        w = edit;
        break;
    }
    case NastrKind::CheckBox: {
        auto *check = new WholeRow<QCheckBox>(c.caption);
        connect(check, &QCheckBox::toggled, this,
                [this, name = c.name](bool on) { screens_.setChecked(objectName(), name, on); });
        w = check;
        break;
    }
    case NastrKind::RadioButton: {
        // The group spans both screens, so the model keeps it, not Qt's siblings.
        auto *radio = new GroupRadio(c.caption);
        radio->setAutoExclusive(false);
        connect(radio, &QRadioButton::toggled, this,
                [this, name = c.name](bool on) { screens_.setChecked(objectName(), name, on); });
        w = radio;
        break;
    }
    }
    w->setObjectName(c.name);
    w->setMinimumHeight(TouchFloor);
    column_->insertWidget(column_->count() - 1, w);
    widgets_.append(w);
    showControl(index);
}

void NastrScrollBox::showControl(int index) {
    if (index >= widgets_.size())
        return;
    const NastrScreens::Control &c = screens_.controls(objectName()).at(size_t(index));
    QWidget *w = widgets_.at(index);
    const QSignalBlocker quiet(w);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        if (edit->text() != c.text)
            edit->setText(c.text);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setChecked(c.checked);
    }
}

NastrTab::NastrTab(NastrScreens &screens, QWidget *parent) : QWidget(parent) {
    setObjectName(ControlNames::TabNastr);
    auto *layout = new QVBoxLayout(this);
    auto *save = saveButton(WidgetNames::ButtSaveNastr, this);
    layout->addWidget(save);
    layout->addWidget(new NastrScrollBox(screens, ControlNames::VertScrollBoxNastrMain, this), 1);
    connect(save, &QPushButton::clicked, this, &NastrTab::saveClicked);
}

NastrConnectTab::NastrConnectTab(NastrScreens &screens, QWidget *parent) : QWidget(parent) {
    setObjectName(ControlNames::TabNastrConnect);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    top->setObjectName(WidgetNames::LayoutNastrConnectTop);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    auto *name = new QLabel(top);
    name->setObjectName(ControlNames::LabelNameCurrConnect);
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(QStringLiteral("QLabel { font-size: 20pt; color: darkcyan; }"));
    takeGivenWidth(name);
    auto *save = saveButton(WidgetNames::ButtonSaveNastrConnect, top);
    save->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(name, 1);
    row->addWidget(save);
    layout->addWidget(top);
    layout->addWidget(new NastrScrollBox(screens, ControlNames::VertScrollBoxNastr, this), 1);
    connect(save, &QPushButton::clicked, this, &NastrConnectTab::saveClicked);
}
