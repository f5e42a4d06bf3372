#pragma once
// A choice box that cuts a choice too long for its width with a visible "…" at the end, rather
// than clipping it mid-letter: "Кафе «Надеж…" tells the agent there is more, "Кафе «Надежд" lies.
#include <QComboBox>

class ElidedComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    // The current choice as the box draws it at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
};
