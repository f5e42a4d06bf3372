/*
 * Gathers the control names the logic shows things on into one list, a set for quick lookup, and
 * the short list of controls that exist only while their window is open. Each of the three is a
 * function-local static, built on its first call rather than at program start-up, and then
 * returned by reference for the rest of the run. The set is built from the list, so a name added
 * to all() is known to isKnown() too; onDemand() holds names that are also in all() and only marks
 * when they may be absent.
 */
#include "control_names.h"

#include <QSet>

namespace ControlNames {

const QStringList &all() {
    // Follows the header's order, window by window, and ends with the two dialog-form names shown
    // through ViewState; the settings fields declared after the scroll boxes are not included.
    static const QStringList names{ToolBarLabel,
                                   PanelTopToolBar,
                                   AniIndicMain,
                                   TabPrograms,
                                   TabMain,
                                   TabZaiav,
                                   TabOpl,
                                   TabRep,
                                   TabNastr,
                                   TabNastrConnect,
                                   ButtZaiav,
                                   ButtExitProg,
                                   ButtOK,
                                   PanelKnops,
                                   ButtonCancelZaia,
                                   ButtonViewDoc,
                                   ButtonSummaInfo,
                                   PanelCalc,
                                   ToolBarBottom,
                                   ComboUrLic,
                                   ButtAddUrLic,
                                   LabelUrLicName,
                                   LabelNameCurrConnect,
                                   ButtonSinchr,
                                   LabelSinchr,
                                   LabelInfoSinhr,
                                   Progress,
                                   LabelGlavnInfo,
                                   CheckZagolVisible,
                                   CheckKlavaVisible,
                                   LabelRazmer,
                                   PanelZaiavTop,
                                   LayoutKlient,
                                   ComboKlients,
                                   ButInfoDolg,
                                   ComboGrTov,
                                   InfoComboGroup,
                                   SwitchAllSklad,
                                   labelFullName,
                                   ProgressZaiav,
                                   ListTov,
                                   PanelTovName,
                                   LabelSelTov,
                                   LabelZ,
                                   LabelNameKlOplata,
                                   LabelFormOplPriv,
                                   EditMoney_summa,
                                   RectangleSummaOpl,
                                   Dat1,
                                   Dat2,
                                   ButtonFormirRep,
                                   menuOK,
                                   RectangleFon,
                                   ImageFotoScreen,
                                   Rectangle1,
                                   PopupKl,
                                   ButtonUpScroll,
                                   ButtonDownScroll,
                                   LayoutPanelScroll,
                                   SBUpdate,
                                   SBFindKl,
                                   SBFindTov,
                                   SBFindKlOpl,
                                   VertScrollBoxNastrMain,
                                   VertScrollBoxNastr,
                                   DialogNames::LabelInfoProverOst,
                                   DialogNames::button_money_ok};
    // The list lives for the whole run, so callers may keep the reference.
    return names;
}

bool isKnown(const QString &name) {
    // Built from all() once, on the first lookup, so each later call is a hash lookup rather than
    // a scan of the list; the match is exact and case-sensitive.
    static const QSet<QString> known(all().cbegin(), all().cend());
    return known.contains(name);
}

const QStringList &onDemand() {
    // These three are also in all(); this list only tells which of them may be missing while their
    // window is closed.
    static const QStringList names{menuOK, PopupKl, DialogNames::LabelInfoProverOst};
    return names;
}

} // namespace ControlNames
