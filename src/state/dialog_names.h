#pragma once
// The names of the universal dialog form's controls and of the controls its openers add. The logic
// finds a control by its name, and the widget of the form carries the same name as objectName, so
// each name is spelt here once and both sides use the constant.
#include <QString>

namespace DialogNames {
// The form itself and its fixed content, from top to bottom.
inline const QString FUni = QStringLiteral("FUni");
inline const QString VertScrollBoxMain = QStringLiteral("VertScrollBoxMain");
inline const QString PanelMain = QStringLiteral("PanelMain");
inline const QString ListViewAll = QStringLiteral("ListViewAll");
inline const QString WebBrowserProg = QStringLiteral("WebBrowserProg");
inline const QString PanelNiz = QStringLiteral("PanelNiz");
inline const QString ButtonOk = QStringLiteral("ButtonOk");
inline const QString LabelSummaKorzin = QStringLiteral("LabelSummaKorzin");

// What the openers add.
inline const QString LabelInfoTop = QStringLiteral("LabelInfoTop");
inline const QString LabelInfoProverOst = QStringLiteral("LabelInfoProverOst");
inline const QString Dat1Sel = QStringLiteral("Dat1Sel");
inline const QString ComboBoxPrimZakaz = QStringLiteral("ComboBoxPrimZakaz");
inline const QString MemoPrimZakaz = QStringLiteral("MemoPrimZakaz");
// The payment-kind dialog: its heading, and per amount a row label and one radio button per kind
// (prefix, the amount's index, "_", the kind's index); per kind a label of the bottom strip (prefix
// and the kind's index).
inline const QString LabelRaspredOplat = QStringLiteral("LabelRaspredOplat");
inline const QString LabelSummaOplat = QStringLiteral("LabelSummaOplat");
inline const QString RadioButtonRaspredOplat = QStringLiteral("RadioButtonRaspredOplat");
inline const QString LabelItogOplat = QStringLiteral("LabelItogOplat");
// One group of radio buttons per amount: this prefix and the amount's index from 0.
inline const QString GrourRadio = QStringLiteral("GrourRadio");

// The disposal timer of closed dialog windows, and the payment button the payment-kind dialog answers.
inline const QString TimerNILForm = QStringLiteral("TimerNILForm");
inline const QString button_money_ok = QStringLiteral("button_money_ok");
} // namespace DialogNames
