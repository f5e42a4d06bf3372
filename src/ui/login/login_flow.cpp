#include "login_flow.h"

#include "login_pad.h"
#include "personal_login.h"
#include "ui_log.h"

#include <QWidget>
#include <utility>

namespace {
// The close timer's tick at which a window that logged in by itself goes (about 0.9 s).
constexpr int autoCloseTick = 3;
} // namespace

LoginFlow::LoginFlow(AppState &state, Feedback &feedback, JobQueue &jobs, QWidget *mainWindow)
    : QObject(mainWindow), state_(state), feedback_(feedback), jobs_(jobs), mainWindow_(mainWindow) {}

void LoginFlow::open(const QString &prompt, std::function<void(qint64 tag)> done) {
    // The window already open gives the one answer: a second window over it would give another.
    if (window_) {
        qCInfo(lcUi) << "the login window is open already";
        return;
    }
    auto *pad = new LoginPad(state_, feedback_, jobs_);
    if (!prompt.isEmpty())
        pad->LabelInfoVxod = prompt;
    window_ = new TFLogin(*pad, mainWindow_);
    pad->setParent(window_);
    connect(pad, &LoginPad::closeCountRequested, this, &LoginFlow::closeCountRequested);
    TFLogin *window = window_;
    connect(window, &QDialog::finished, this, [this, window, pad, done = std::move(done)] {
        const qint64 tag = pad->tag;
        window->deleteLater();
        window_.clear();
        if (done)
            done(tag);
    });
    FLoginRazmer();
    window->open();
    pad->FormShow();
}

TFLogin *LoginFlow::window() const {
    return window_;
}

void LoginFlow::FLoginRazmer() {
    if (window_)
        window_->setGeometry(mainWindow_->geometry());
}

bool LoginFlow::closeTimerTick(int ticks) {
    if (!window_ || window_->pad().tagString != LoginPad::AutoClose || ticks < autoCloseTick)
        return false;
    window_->done(QDialog::Accepted);
    return true;
}
