#pragma once
// The names of the widgets only the windows themselves (and the tests) look for; the controls the
// logic shows things on are named in ControlNames.
#include <QString>

namespace WidgetNames {
// The main window.
inline const QString Tmain = QStringLiteral("Tmain");
inline const QString MainScrollBox = QStringLiteral("MainScrollBox");
inline const QString ToolBarTop = QStringLiteral("ToolBarTop");
inline const QString ButtPrevTab = QStringLiteral("ButtPrevTab");
inline const QString ButtNextTab = QStringLiteral("ButtNextTab");
inline const QString ButtHome = QStringLiteral("ButtHome");
inline const QString TimerClose = QStringLiteral("TimerClose");
inline const QString TimerRepaint = QStringLiteral("TimerRepaint");
inline const QString AlertBox = QStringLiteral("AlertBox");
inline const QString QuestionBox = QStringLiteral("QuestionBox");
// The input box of the settings password: its field, and its keys InputBoxKey0 to InputBoxKey9,
// InputBoxKeyX (clear) and InputBoxKey< (backspace).
inline const QString InputBox = QStringLiteral("InputBox");
inline const QString InputBoxEdit = QStringLiteral("InputBoxEdit");
inline const QString InputBoxKey = QStringLiteral("InputBoxKey");
// Its keypad strip: the keys are PanelCalcKey1 to PanelCalcKey15.
inline const QString PanelCalcKey = QStringLiteral("PanelCalcKey");

// The login window: its keys are LoginKey followed by the key ("LoginKey7", "LoginKeyX",
// "LoginKeyBack" for "<"), the
// digit cells Tellabel_0 to Tellabel_9 for the phone and passwLabel_0 to passwLabel_4 for the PIN;
// its top panel is a PanelTop, as the quantity window's.
inline const QString FLogin = QStringLiteral("FLogin");
inline const QString LabelInfoVxod = QStringLiteral("LabelInfoVxod");
inline const QString PanelPassw = QStringLiteral("PanelPassw");
inline const QString PanelBut = QStringLiteral("PanelBut");
inline const QString ButtExit = QStringLiteral("ButtExit");
inline const QString TimerResize = QStringLiteral("TimerResize");
inline const QString LoginKey = QStringLiteral("LoginKey");
inline const QString Tellabel = QStringLiteral("Tellabel_");
inline const QString passwLabel = QStringLiteral("passwLabel_");

// The main tab.
inline const QString ButtonNastrEnable = QStringLiteral("ButtonNastrEnable");

// The settings tabs.
inline const QString ButtSaveNastr = QStringLiteral("ButtSaveNastr");
inline const QString LayoutNastrConnectTop = QStringLiteral("LayoutNastrConnectTop");
inline const QString ButtonSaveNastrConnect = QStringLiteral("ButtonSaveNastrConnect");

// The order tab.
inline const QString LayoutGrTov = QStringLiteral("LayoutGrTov");
inline const QString GoodsArea = QStringLiteral("GoodsArea");
// Lying, the column beside the goods list: status, progress, banner and keypad.
inline const QString PanelZaiavSide = QStringLiteral("PanelZaiavSide");
inline const QString GoodsPane = QStringLiteral("GoodsPane");
// The detail-width slider over the banner, while the agent sizes the price column.
inline const QString TrackBarNastr = QStringLiteral("TrackBarNastr");

// The payment tab.
inline const QString ComboMoney_klient = QStringLiteral("ComboMoney_klient");
inline const QString PaymentArea = QStringLiteral("PaymentArea");
inline const QString ComboPrivMoney = QStringLiteral("ComboPrivMoney");
inline const QString button_money_cancel = QStringLiteral("button_money_cancel");

// The reports tab.
inline const QString ComboReports = QStringLiteral("ComboReports");
inline const QString PanelRep = QStringLiteral("PanelRep");

// The shadow over the main window that holds the dialog form.
inline const QString ShadowFUni = QStringLiteral("ShadowFUni");
inline const QString ButtonCloseFUni = QStringLiteral("ButtonCloseFUni");

// The quantity window: its keys are CalculatKey1 to CalculatKey15.
inline const QString Calculat = QStringLiteral("Calculat");
inline const QString PanelTop = QStringLiteral("PanelTop");
inline const QString LabelTovarInfo = QStringLiteral("LabelTovarInfo");
inline const QString LabelKolNew = QStringLiteral("LabelKolNew");
inline const QString LabelCenaSumma = QStringLiteral("LabelCenaSumma");
inline const QString LabelOstOst = QStringLiteral("LabelOstOst");
inline const QString PanelKeys = QStringLiteral("PanelKeys");
inline const QString CalculatKey = QStringLiteral("CalculatKey");
inline const QString PanelNiz = QStringLiteral("PanelNiz");
inline const QString ButtonOK = QStringLiteral("ButtonOK");
// The search window.
inline const QString FFind = QStringLiteral("FFind");
inline const QString LabelName = QStringLiteral("LabelName");
inline const QString EditFind = QStringLiteral("EditFind");
inline const QString LabelKol = QStringLiteral("LabelKol");
inline const QString ListRez = QStringLiteral("ListRez");
inline const QString SBClose = QStringLiteral("SBClose");
inline const QString LabelInfoPos = QStringLiteral("LabelInfoPos");
inline const QString LabelFindDopInfo = QStringLiteral("LabelFindDopInfo");
inline const QString TimerFind = QStringLiteral("TimerFind");
} // namespace WidgetNames
