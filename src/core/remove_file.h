#pragma once
// Removing a file whose staying behind matters: a document that stays in the outbox after it was
// sent would be sent again.
#include <QString>
#include <functional>

// True once the file is gone (a file that was not there counts); otherwise *error says why.
[[nodiscard]] bool removeFile(const QString &path, QString *error = nullptr);

// Installs a hook asked before every removal: true makes it fail for want of permission. An empty
// hook removes it. For tests only.
void setRemoveFaultHook(std::function<bool(const QString &path)> hook);
