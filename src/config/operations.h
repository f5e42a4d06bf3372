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

    template <typename F, typename... Args> static void run(const F &op, Args &&...args) {
        if (op)
            op(std::forward<Args>(args)...);
    }
};
