#pragma once
// Operations that one layer calls but a higher layer carries out (the order, the references, the
// exchange). The application fills them when it wires the modules together. Calling one nobody
// filled is a wiring fault, reported with the operation's name, and gives an empty result; one that
// not_built_yet.h lists as not built yet is only logged.
#include <QString>
#include <functional>
#include <vector>

class OperationSlot {
public:
    OperationSlot(const OperationSlot &) = delete;
    OperationSlot &operator=(const OperationSlot &) = delete;

    const char *name() const { return name_; }
    virtual bool filled() const = 0;

protected:
    // Joins the owner's list of slots.
    OperationSlot(std::vector<const OperationSlot *> &owner, const char *name);
    ~OperationSlot() = default;
    void reportUnfilled() const;

private:
    const char *name_;
};

template <typename Signature> class Operation;

template <typename Result, typename... Args> class Operation<Result(Args...)> final : public OperationSlot {
public:
    Operation(std::vector<const OperationSlot *> &owner, const char *name) : OperationSlot(owner, name) {}

    Operation &operator=(std::function<Result(Args...)> body) {
        body_ = std::move(body);
        return *this;
    }
    Result operator()(Args... args) const {
        if (body_)
            return body_(args...);
        reportUnfilled();
        return Result();
    }
    bool filled() const override { return bool(body_); }

private:
    std::function<Result(Args...)> body_;
};

struct Operations {
    Operations() = default;
    Operations(const Operations &) = delete;
    Operations &operator=(const Operations &) = delete;

    // Every slot below, in order: each adds itself as it is built, so this list comes first.
    std::vector<const OperationSlot *> all;

    Operation<void()> initNewZaiavk{all, "initNewZaiavk"}; // ends the order in progress: placed or cancelled
    // The references are to be loaded again or another company chosen: the order in progress
    // leaves the screen, kept for its company, and comes back after the load.
    Operation<void()> setOrderAside{all, "setOrderAside"};
    Operation<void()> ButtonCancelZaiaClick{all, "ButtonCancelZaiaClick"};
    Operation<void()> ButtOKClick{all, "ButtOKClick"};
    Operation<void()> DialogSelDate{all, "DialogSelDate"};
    Operation<void()> DialogPrimZakaz{all, "DialogPrimZakaz"};
    Operation<void()> ProcOplata{all, "ProcOplata"};
    Operation<void()> ZapolnProgZaiav{all, "ZapolnProgZaiav"};
    Operation<void()> RefreshInfoOtprav{all, "RefreshInfoOtprav"};
    Operation<void()> ButtAddUrLicClick{all, "ButtAddUrLicClick"};
    Operation<void()> ButtZaiavClick{all, "ButtZaiavClick"}; // to the order tab
    // Opens the login window as the PIN pad with prompt; done receives its tag once it closed.
    Operation<void(const QString &prompt, std::function<void(qint64 tag)> done)> showLoginWindow{
        all, "showLoginWindow"};
    Operation<void(bool checked)> CheckZagolVisibleChange{all, "CheckZagolVisibleChange"};
    Operation<void(bool checked)> CheckKlavaVisibleChange{all, "CheckKlavaVisibleChange"};
    // The order screen, run by the references when a group or client is chosen.
    Operation<void()> ComboGrTovChange{all, "ComboGrTovChange"};
    Operation<void(bool vid)> BlockInterfaceZaiav{all, "BlockInterfaceZaiav"}; // true unlocks, false locks
    Operation<void()> clearGoodsList{all, "clearGoodsList"};
    Operation<void()> refreshGoodsList{all, "refreshGoodsList"}; // the goods list of the current group
    // The goods list's gestures and the order view.
    Operation<void(int direction)> ListViewZoomFont{all, "ListViewZoomFont"}; // a pinch: -1 smaller, 1 larger
    Operation<void()> CreateTrackNastr{all, "CreateTrackNastr"}; // a long tap: the detail-width slider
    Operation<void()> ListTov2ScrollViewChange{all,
                                               "ListTov2ScrollViewChange"}; // the agent scrolled the list
    Operation<void()> ButtonViewDocClick{all, "ButtonViewDocClick"};        // the button "Документ"

    // Opens the numbering pop-up at the order button; the agent's choice reaches menuOKChange.
    Operation<void()> showMenuOK{all, "showMenuOK"};

    // What the universal dialog form calls out to.
    Operation<void()> ShadowHide{all, "ShadowHide"}; // the main window's shadow goes when a dialog hides
    // The page of one stored order ("View"), empty when no page can be made.
    Operation<QString(const QString &kind, const QString &orderText)> menuOneNaklClick{all,
                                                                                       "menuOneNaklClick"};
    // Shows a page in WebBrowserProg.
    Operation<void(const QString &path)> kvFileHTMLBrowsView{all, "kvFileHTMLBrowsView"};
    // The payment-kind dialog closed: its choice, "amount;code" + CR LF per amount.
    Operation<void(const QString &kinds)> button_money_okClick{all, "button_money_okClick"};
    Operation<void(const QString &lPlat)> formirRaspredOplDialog{all, "formirRaspredOplDialog"};
};
