/*
 * Picks the office server by probing each listed entry off the UI thread and keeping the first
 * that answers, and connects a session to the service server.
 */
#include "server_choice.h"

#include "app_state.h"
#include "feedback.h"
#include "off_thread.h"
#include "service_server.h"
#include "tcp_probe.h"

bool multiConnectFTP(AppState &state, Feedback &feedback, int probeMs, ServerEntry *chosen) {
    const QString list = state.IPServerFTP;
    for (const ServerEntry &server : parseServerList(list, standardFtpPort())) {
        if (!callOffUiThread([&] { return Aviable(server.host, server.probePort, probeMs); }))
            continue;
        // The agent may have switched to another connection while the probe ran; its own list stays.
        if (state.IPServerFTP == list)
            state.IPServerFTP = server.host;
        if (chosen)
            *chosen = server;
        return true;
    }
    feedback.showAlertEr(QStringLiteral("Ошибка соединения с сервером! ") + list);
    return false;
}

std::unique_ptr<FtpSession> ConnectMH(const FtpTimeouts &timeouts) {
    auto session = std::make_unique<FtpSession>(serviceServer(), timeouts);
    if (!callOffUiThread([&] { return session->connect(); }))
        return nullptr;
    return session;
}
