#pragma once
// The controls the logic shows things on, each name spelt once. The logic reaches them only by these
// names (ViewState, the busy indicator's host, the tab to select), and the widgets carry the same
// names as their objectName; a test finds a widget for every one. The dialog form's names are spelt
// in dialog_names.h; those the logic shows things on through ViewState count here too. Names of
// screens that are not built yet are listed in not_built_yet.h.
#include "dialog_names.h"

#include <QString>
#include <QStringList>

namespace ControlNames {
// The main window: title bar, busy indicator, tabs and the bottom bar.
inline const QString ToolBarLabel = QStringLiteral("ToolBarLabel");
inline const QString PanelTopToolBar = QStringLiteral("PanelTopToolBar");
inline const QString AniIndicMain = QStringLiteral("AniIndicMain");
inline const QString TabPrograms = QStringLiteral("TabPrograms");
inline const QString TabMain = QStringLiteral("TabMain");
inline const QString TabZaiav = QStringLiteral("TabZaiav");
inline const QString TabOpl = QStringLiteral("TabOpl");
inline const QString TabRep = QStringLiteral("TabRep");
inline const QString TabNastr = QStringLiteral("TabNastr");
inline const QString TabNastrConnect = QStringLiteral("TabNastrConnect");
inline const QString ButtZaiav = QStringLiteral("ButtZaiav");
inline const QString ButtExitProg = QStringLiteral("ButtExitProg");
inline const QString ButtOK = QStringLiteral("ButtOK");
inline const QString PanelKnops = QStringLiteral("PanelKnops");
inline const QString ButtonCancelZaia = QStringLiteral("ButtonCancelZaia");
inline const QString ButtonViewDoc = QStringLiteral("ButtonViewDoc");
inline const QString ButtonSummaInfo = QStringLiteral("ButtonSummaInfo");
inline const QString PanelCalc = QStringLiteral("PanelCalc");
inline const QString ToolBarBottom = QStringLiteral("ToolBarBottom");

// The main tab.
inline const QString ComboUrLic = QStringLiteral("ComboUrLic");
inline const QString ButtAddUrLic = QStringLiteral("ButtAddUrLic");
inline const QString LabelUrLicName = QStringLiteral("LabelUrLicName");
inline const QString LabelNameCurrConnect = QStringLiteral("LabelNameCurrConnect");
inline const QString ButtonSinchr = QStringLiteral("ButtonSinchr");
inline const QString LabelSinchr = QStringLiteral("LabelSinchr");
inline const QString LabelInfoSinhr = QStringLiteral("LabelInfoSinhr");
inline const QString Progress = QStringLiteral("Progress");
inline const QString LabelGlavnInfo = QStringLiteral("LabelGlavnInfo");
inline const QString CheckZagolVisible = QStringLiteral("CheckZagolVisible");
inline const QString CheckKlavaVisible = QStringLiteral("CheckKlavaVisible");
inline const QString LabelRazmer = QStringLiteral("LabelRazmer"); // the window's size

// The order tab; its top panel holds the client row and the group row.
inline const QString PanelZaiavTop = QStringLiteral("PanelZaiavTop");
inline const QString LayoutKlient = QStringLiteral("LayoutKlient");
inline const QString ComboKlients = QStringLiteral("ComboKlients");
inline const QString ButInfoDolg = QStringLiteral("ButInfoDolg");
inline const QString ComboGrTov = QStringLiteral("ComboGrTov");
inline const QString InfoComboGroup = QStringLiteral("InfoComboGroup");
inline const QString SwitchAllSklad = QStringLiteral("SwitchAllSklad");
inline const QString labelFullName = QStringLiteral("labelFullName");
inline const QString ProgressZaiav = QStringLiteral("ProgressZaiav");
inline const QString ListTov = QStringLiteral("ListTov");
inline const QString PanelTovName = QStringLiteral("PanelTovName"); // the banner above the list
inline const QString LabelSelTov = QStringLiteral("LabelSelTov");
inline const QString LabelZ = QStringLiteral("LabelZ");

// The payment tab.
inline const QString LabelNameKlOplata = QStringLiteral("LabelNameKlOplata");
inline const QString LabelFormOplPriv = QStringLiteral("LabelFormOplPriv");
inline const QString EditMoney_summa = QStringLiteral("EditMoney_summa");
inline const QString RectangleSummaOpl = QStringLiteral("RectangleSummaOpl");
// The reports tab.
inline const QString Dat1 = QStringLiteral("Dat1");
inline const QString Dat2 = QStringLiteral("Dat2");
inline const QString ButtonFormirRep = QStringLiteral("ButtonFormirRep");

// The numbering pop-up at the order button, built each time it opens.
inline const QString menuOK = QStringLiteral("menuOK");

// The client pop-up at the debt button, built when it opens; screens still to come (not_built_yet.h):
// the overlay, scrolling, the program update.
inline const QString RectangleFon = QStringLiteral("RectangleFon");
inline const QString ImageFotoScreen = QStringLiteral("ImageFotoScreen");
inline const QString Rectangle1 = QStringLiteral("Rectangle1");
inline const QString PopupKl = QStringLiteral("PopupKl");
inline const QString ButtonUpScroll = QStringLiteral("ButtonUpScroll");
inline const QString ButtonDownScroll = QStringLiteral("ButtonDownScroll");
inline const QString LayoutPanelScroll = QStringLiteral("LayoutPanelScroll");
inline const QString SBUpdate = QStringLiteral("SBUpdate");
// The camera scanner's button "Скан", made on the order tab when the connection's settings ask.
inline const QString ButtonScan = QStringLiteral("ButtonScan");

// The magnifiers that open the search: goods by the group box, clients on both tabs.
inline const QString SBFindKl = QStringLiteral("SBFindKl");
inline const QString SBFindTov = QStringLiteral("SBFindTov");
inline const QString SBFindKlOpl = QStringLiteral("SBFindKlOpl");

// The settings screens' scroll boxes: the connection screen's decides the section of its keys.
inline const QString VertScrollBoxNastrMain = QStringLiteral("VertScrollBoxNastrMain");
inline const QString VertScrollBoxNastr = QStringLiteral("VertScrollBoxNastr");
// Fields the descriptor files declare and the settings look up in the screens, not on the screen: the
// list of connections, the connection's code and its work folder. all() leaves them out.
inline const QString EditNastrULic = QStringLiteral("EditNastrULic");
inline const QString EditKodFileEx = QStringLiteral("EditKodFileEx");
inline const QString EditWorkDir = QStringLiteral("EditWorkDir");

// Every name above, and the dialog form's that the logic shows things on.
const QStringList &all();
bool isKnown(const QString &name);
// The controls of windows built only when they open (the numbering pop-up, the stock check's
// dialog): looked for while their window is open.
const QStringList &onDemand();
} // namespace ControlNames
