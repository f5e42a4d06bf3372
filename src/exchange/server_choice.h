#pragma once
// Which server an exchange talks to: the first of the "Адрес FTP" list that answers a short TCP
// probe, or the built-in service server for "KVFTP".
#include "ftp_session.h"
#include "server_list.h"
#include "tcp_probe.h"

#include <memory>

struct AppState;
class Feedback;

// Probes the entries of IPServerFTP in turn (off the user-interface thread), each on its own port,
// and keeps the host of the first that answers in IPServerFTP, so later exchanges of this run try
// only that one (on the standard port). False after telling the agent that none answered.
[[nodiscard]] bool multiConnectFTP(AppState &state, Feedback &feedback, int probeMs = ProbeTimeoutMs,
                                   ServerEntry *chosen = nullptr);

// A session connected to the built-in service server; null when it could not connect.
[[nodiscard]] std::unique_ptr<FtpSession> ConnectMH(const FtpTimeouts &timeouts = {});
