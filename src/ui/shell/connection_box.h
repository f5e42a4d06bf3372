#pragma once
// The legal-entity box of the main tab: while no connection is chosen it paints its hint,
// "Выбор юр.лица (нажать)", large and centred on grey, so an empty box says what to do.
#include <QComboBox>

class ConnectionBox : public QComboBox {
    Q_OBJECT
public:
    explicit ConnectionBox(QWidget *parent = nullptr);

    static const QString Hint;
    static const QColor HintBackground;
    static const QColor HintColor;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ComboUrLicPaint();
};
