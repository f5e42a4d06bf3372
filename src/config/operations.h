#pragma once
// Operations that one layer calls but a higher layer carries out (the order, the references, the
// exchange). The application fills them when it wires the modules together; an operation not
// filled yet does nothing.
#include <QString>
#include <functional>

struct Operations {
    std::function<void()> initNewZaiavk;
    std::function<void()> ButtonCancelZaiaClick;
    std::function<void()> ButtOKClick;
    std::function<void()> DialogSelDate;
    std::function<void()> DialogPrimZakaz;
    std::function<void()> ProcOplata;
    std::function<void()> ZapolnProgZaiav;
    std::function<void()> RefreshInfoOtprav;
    std::function<void()> ButtAddUrLicClick;
    std::function<void()> LoadNastrInterface;
    std::function<void()> SaveNastrFact;
    std::function<void(bool checked)> CheckZagolVisibleChange;
    std::function<void(bool checked)> CheckKlavaVisibleChange;
    // The order screen, run by the references when a group or client is chosen.
    std::function<void()> ComboGrTovChange;
    std::function<void(bool vid)> BlockInterfaceZaiav; // true unlocks, false locks
    std::function<void()> clearGoodsList;
    std::function<void()> refreshGoodsList; // the goods list of the current group
    // The goods list's gestures and the order view.
    std::function<void(int direction)> ListViewZoomFont; // a pinch: -1 smaller, 1 larger
    std::function<void()> CreateTrackNastr;              // a long tap: the detail-width slider
    std::function<void()> ListTov2ScrollViewChange;      // the agent scrolled the list
    std::function<void()> ButtonViewDocClick;            // the button "Документ"

    // Opens the numbering pop-up at the order button; the agent's choice reaches menuOKChange.
    std::function<void()> showMenuOK;

    // What the universal dialog form calls out to.
    std::function<void()> ShadowHide; // the main window's shadow goes when a dialog hides
    // The page of one stored order ("View"), empty when no page can be made.
    std::function<QString(const QString &kind, const QString &orderText)> menuOneNaklClick;
    std::function<void(const QString &path)> kvFileHTMLBrowsView; // shows a page in WebBrowserProg
    // The payment-kind dialog closed: its choice, "amount;code" + CR LF per amount.
    std::function<void(const QString &kinds)> button_money_okClick;
    std::function<void(const QString &lPlat)> formirRaspredOplDialog;

    template <typename F, typename... Args> static void run(const F &op, Args &&...args) {
        if (op)
            op(std::forward<Args>(args)...);
    }
};
