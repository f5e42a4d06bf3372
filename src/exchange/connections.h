#pragma once
// Legal-entity connections: the add button beside the box and the merge of the office's provider
// file for the code typed on the PIN pad. The button turns into the logout button after a personal
// login.
#include "connection_changes.h"
#include "provider_merge.h"

#include <QString>
#include <functional>

struct AppState;
enum class AddButtonLook;
struct Operations;
class Exchange;
class Feedback;
class QuestionDispatcher;
class Settings;

// The prompt that makes the login window a PIN pad for a connection's code.
inline const QString UrLicPinPrompt = QStringLiteral("Введите PIN Юр.лица");

// The button's look, and the text that shows it.
void setAddButtonLook(AppState &state, AddButtonLook look);

class Connections {
public:
    Connections(AppState &state, Feedback &feedback, Settings &settings, Exchange &exchange, Operations &ops,
                QuestionDispatcher &dispatcher);

    // The add button: the PIN pad, then the connection for the code typed. As the logout button,
    // the logout question. While a pad is open or a connection is being added, a tap does nothing.
    void ButtAddUrLicClick();
    // Fetches the provider file for the code from the service server and merges it into the
    // settings; the new connection is chosen and synchronised.
    void InsertUrLic(qint32 KodUrLic);

    // Runs then once the connection being added is done (at once when none is under way).
    void afterAdding(std::function<void()> then);
    bool isAdding() const { return adding_; }

private:
    void padClosed(qint64 tag);
    // False when the service server could not be reached; a code without a provider is true.
    [[nodiscard]] bool fetchProvider(const QString &fileName, const QString &local);
    // A provider may move a company's FTP account, but not rename its documents while its outbox
    // holds some, nor give two companies one work folder and code. True when refused (told why).
    [[nodiscard]] bool sharesOutbox(const QString &merged, const QString &name, bool known);
    [[nodiscard]] bool outboxWaits(const QString &settings, const QString &name,
                                   const ConnectionChanges &changes);
    // Saves and loads the merged settings and tells the agent what moved in the FTP account.
    void applyProvider(const QString &merged, const QString &name, const QStringList &moved);
    // The provider's text, or empty when it is missing, too short or unreadable.
    QString readProvider(const QString &local);
    [[nodiscard]] bool createWorkFolder(const QString &kvDir, const QString &folder);
    void finish();

    AppState &state_;
    Feedback &feedback_;
    Settings &settings_;
    Exchange &exchange_;
    Operations &ops_;
    QuestionDispatcher &dispatcher_;
    bool adding_ = false;
    std::function<void()> then_;
};
