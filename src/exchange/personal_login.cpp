/*
 * Drives the login pad. Typed digits fill cells, a full row commits the phone and then the PIN
 * text, and once both are set the check starts. The check posts the personal-download job and
 * polls AppState on a single-shot timer, one step at a time, until the job sets TryVxod or the
 * steps run out. The job reports through TryVxod, personalServerReached, personalDownloadRefusal
 * and personalDownloadBusy. A success reads the agent's name from the clients file, stores the
 * login and shows a greeting before applying it to the main view. Every delayed action goes
 * through after.
 */
#include "personal_login.h"

#include "app_state.h"
#include "connections.h"
#include "control_names.h"
#include "exchange_log.h"
#include "job_names.h"
#include "job_queue.h"
#include "kvutil.h"
#include "office_files.h"
#include "paths.h"
#include "settings_file.h"
#include "text_file.h"

#include <utility>

using SettingsKeys::Key;

const QString LoginPad::TestPhone = QStringLiteral("0631229456");
const QString LoginPad::TestPin = QStringLiteral("62814");
const QString LoginPad::AutoClose = QStringLiteral("auto close personal");

namespace {
const QString emptyCell = QStringLiteral("-");
const QString phonePrompt = QStringLiteral("Введите номер телефона (10 цифр)");
const QString pinPrompt = QStringLiteral("Введите PIN");
const QString greeting = QStringLiteral("Здравствуйте! ");
// The wait posts the personal download at these steps, and gives up after the last.
constexpr int firstStep = 1, secondStep = 15, thirdStep = 30, lastStep = 40;
// The greeting shows the agent's name from the office's clients file: a line is no name.
constexpr int maxNameLength = 200;

// Only ASCII digits: the PIN becomes part of a folder name through a number.
bool isDigits(const QString &text, int count) {
    // Example: "12a45" with count 5 fails on the letter and "1234" on its size; non-ASCII digits
    // fail as well.
    if (text.size() != count)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

LoginPad::LoginPad(AppState &state, Feedback &feedback, JobQueue &jobs, QObject *parent)
    : QObject(parent), LabelInfoVxod(phonePrompt), state_(state), feedback_(feedback), jobs_(jobs) {
    timer_.setSingleShot(true);
    // The action is taken out of onTimer_ before it runs, so it may call after to schedule the
    // next step without that being wiped.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (auto then = std::exchange(onTimer_, {}))
            then();
    });
}

// Only one delayed action exists at a time: a new call replaces any pending one and restarts the
// timer.
void LoginPad::after(int ms, std::function<void()> then) {
    onTimer_ = std::move(then);
    timer_.start(ms);
}

void LoginPad::FormShow() {
    state_.GlobKodUrLic = 0;
    // The code pad for a new connection skips the phone row and any stored login.
    pinPad_ = LabelInfoVxod == UrLicPinPrompt;
    if (pinPad_) {
        viewPas_or_Tel = true;
    } else {
        // A stored value that is not all digits of the right count was not stored by a login.
        auto stored = [this](Key key, int digits) {
            // A missing or malformed value reads as empty, so a damaged setting just asks for the
            // login again.
            const QString value = kvTrim(RecReadParamNastr(state_, feedback_, false, key, QString()));
            return isDigits(value, digits) ? value : QString();
        };
        const QString phone = stored(Key::kvlogin, PhoneDigits);
        if (!phone.isEmpty()) {
            const QString name = RecReadParamNastr(state_, feedback_, false, Key::KlName, QString());
            TelinputText = phone;
            viewPas_or_Tel = true;
            LabelInfoVxod = greeting + name + QStringLiteral(" (введите пинкод)");
            const QString pin = stored(Key::kvPassw, PinDigits);
            // With both stored, the pad logs in by itself without asking the server. Keys stay
            // off, and the main window's close counter takes over instead of close.
            if (!pin.isEmpty()) {
                PasswinputText = pin;
                keysEnabled = false;
                SussesVxodPersona(name, [this] {
                    tagString = AutoClose;
                    state_.TryVxod = true;
                    emit closeCountRequested();
                });
            }
        }
    }
    showRow(viewPas_or_Tel ? Row::Pin : Row::Phone);
    emit changed();
}

void LoginPad::showRow(Row row) {
    row_ = row;
    // Example: the phone row gets ten "-" cells, the PIN row five.
    cells_ = QStringList(row == Row::Pin ? PinDigits : PhoneDigits, emptyCell);
}

void LoginPad::bCalc_Click(const QString &key) {
    if (closed_ || !keysEnabled || row_ == Row::None)
        return;
    if (isDigits(key, 1)) {
        // A digit goes into the first empty cell; with no empty cell left it is ignored.
        const int cell = cells_.indexOf(emptyCell);
        if (cell >= 0) {
            cells_[cell] = key;
            if (cell == cells_.size() - 1)
                (row_ == Row::Phone ? TelinputText : PasswinputText) = cells_.join(QString());
        }
    } else if (key == QStringLiteral("<")) {
        for (int i = cells_.size() - 1; i >= 0; --i)
            if (cells_.at(i) != emptyCell) {
                cells_[i] = emptyCell;
                break;
            }
    } else if (key == QStringLiteral("X")) {
        cells_.fill(emptyCell);
    }

    // On the code pad, the five digits close the window at once with their value as the tag, e.g.
    // 00042 gives 42.
    if (pinPad_ && !PasswinputText.isEmpty()) {
        state_.GlobKodUrLic = PasswinputText.toLongLong();
        close(state_.GlobKodUrLic);
        return;
    }
    // Keys go off so that no further digit reaches the row while the check is pending.
    if (!TelinputText.isEmpty() && !PasswinputText.isEmpty()) {
        keysEnabled = false;
        emit changed();
        after(timing_.settleMs, [this] { ProcVxod(); });
        return;
    }
    if (!TelinputText.isEmpty() && !viewPas_or_Tel) {
        viewPas_or_Tel = true;
        LabelInfoVxod = pinPrompt;
        showRow(Row::Pin);
    }
    emit changed();
}

void LoginPad::ButtExitClick() {
    if (closed_)
        return;
    // Told when it could not be erased; the window closes all the same.
    if (RecWriteParamNastr(state_, feedback_, Key::kvlogin, QString()))
        (void)RecWriteParamNastr(state_, feedback_, Key::kvPassw, QString());
    close(Failure);
}

QString LoginPad::personalFolder() const {
    // Leading zeros of the PIN do not appear in the folder's name.
    return QStringLiteral("kl-") + QString::number(PasswinputText.toLongLong()) + QLatin1Char('-') +
           TelinputText;
}

void LoginPad::ProcVxod() {
    if (TelinputText == TestPhone && PasswinputText == TestPin) {
        state_.view.setEnabled(ControlNames::TabPrograms, true);
        state_.view.setVisible(ControlNames::TabPrograms, true);
        close(Success);
        return;
    }
    promptCentred = true;
    keysEnabled = false;
    state_.PersonalFolder = personalFolder();
    // A result left from an earlier check must not pass this one.
    state_.TryVxod = false;
    state_.personalDownloadRefusal.clear();
    step_ = 0;
    waitStep();
}

void LoginPad::waitStep() {
    // TryVxod is set by the personal-download job when the clients file came, or when the device's
    // own file is kept after a refusal.
    if (state_.TryVxod) {
        checkDone();
        return;
    }
    // With the default timing, forty steps of 150 ms give about six seconds before the result is
    // judged.
    if (step_ >= lastStep) {
        // A download under way is awaited: its own time-outs end it.
        if (state_.personalDownloadBusy)
            after(timing_.stepMs, [this] { waitStep(); });
        else
            checkDone();
        return;
    }
    ++step_;
    LabelInfoVxod = QString::number(step_);
    emit changed();
    // Steps 1, 15 and 30 each post the download; postDownload skips the post while one is still
    // running.
    if (step_ == firstStep || step_ == secondStep || step_ == thirdStep)
        postDownload();
    after(timing_.stepMs, [this] { waitStep(); });
}

void LoginPad::postDownload() {
    // One download at a time: a later one only tries again after an earlier one failed.
    if (state_.personalDownloadBusy)
        return;
    // The job clears personalDownloadBusy when it finishes, which lets the next post through.
    state_.personalDownloadBusy = true;
    jobs_.post(JobNames::PersonalLogin);
}

void LoginPad::checkDone() {
    // A refusal from the job explains itself, so it comes before the generic messages.
    if (!state_.TryVxod && !state_.personalDownloadRefusal.isEmpty()) {
        fail(QStringLiteral("Вход не выполнен. ") + state_.personalDownloadRefusal);
        return;
    }
    if (!state_.TryVxod) {
        // personalServerReached separates a wrong phone or PIN from a server that did not answer.
        fail(state_.personalServerReached
                 ? QStringLiteral("Вход не выполнен: неверный номер телефона или PIN")
                 : QStringLiteral("Вход не выполнен: нет соединения с сервером"));
        return;
    }
    const QString path = joinPath(state_.GlobDirName, OfficeFiles::Clients);
    QStringList lines;
    const TextRead read = readTextLines(path, &lines);
    if (!read.ok()) {
        fail(QStringLiteral("Вход не выполнен: файл клиентов не получен ") + path);
        return;
    }
    // Brackets in the name would end the settings section it is stored in.
    QString name = lines.value(0).section(QLatin1Char('|'), 0, 0).left(maxNameLength);
    name.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    // Each failure has been told; the login holds for this run all the same.
    (void)(RecWriteParamNastr(state_, feedback_, Key::kvlogin, TelinputText) &&
           RecWriteParamNastr(state_, feedback_, Key::kvPassw, PasswinputText) &&
           RecWriteParamNastr(state_, feedback_, Key::KlName, name));
    SussesVxodPersona(name, [this] { close(Success); });
}

void LoginPad::fail(const QString &why) {
    qCInfo(lcExchange).noquote() << why;
    LabelInfoVxod = why;
    promptCentred = true;
    // Keys stay off so that no digit restarts the check while the reason is shown.
    keysEnabled = false;
    emit changed();
    after(timing_.failureMs, [this] { close(Failure); });
}

void LoginPad::SussesVxodPersona(const QString &name, std::function<void()> then) {
    LabelInfoVxod = greeting + name;
    emit changed();
    // name and then are moved into the action, since it runs after this call has returned.
    after(timing_.greetingMs, [this, name, then = std::move(then)] {
        state_.PersonalFolder = personalFolder();
        ViewState &view = state_.view;
        view.setEnabled(ControlNames::TabPrograms, true);
        view.setVisible(ControlNames::TabPrograms, true);
        view.setText(ControlNames::LabelUrLicName, name);
        view.setVisible(ControlNames::LabelUrLicName, true);
        view.setVisible(ControlNames::ComboUrLic, false);
        setAddButtonLook(state_, AddButtonLook::DeleteItem);
        // Both callers get this tag. The auto-login path leaves closing to the close counter,
        // while checkDone's path closes through close, which sets the tag again.
        tag = Success;
        state_.allZagruz = false;
        then();
    });
}

void LoginPad::close(qint64 result) {
    if (closed_)
        return;
    // Stopping the timer and dropping the pending action keeps a queued step, greeting or failure
    // from firing after the window closed. closed_ turns later closes and key presses into no-ops.
    timer_.stop();
    onTimer_ = {};
    tag = result;
    closed_ = true;
    emit closeRequested();
}
