#pragma once
// What went wrong with the office's server, in the agent's words, from what the FTP session saw:
// the status line and the messages name the cause that happened, never a list of guesses.
#include "ftp_session.h"

#include <QString>

QString failureReason(FtpSession::Error kind, const QString &detail);
