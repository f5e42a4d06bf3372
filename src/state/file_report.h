#pragma once
// What went wrong with a file, told to the agent with the file's name and the reason. A notice
// that does not stop the work (a file not in windows-1251) is told once per file and run.
#include "text_file.h"

#include <QString>

struct AppState;
class Feedback;

// True when the text can be used: the file was read, possibly only in part (a NUL cut it; the
// agent is told, and read.partial() tells the caller not to write the file back). A missing file
// is false and told nothing: callers have their own words for it.
[[nodiscard]] bool reportRead(AppState &state, Feedback &feedback, const QString &path, const TextRead &read);
// The agent is told that path could not be written, and why.
void reportWriteFailed(Feedback &feedback, const QString &path, const QString &error);
// The message of reportWriteFailed, for callers that add to it.
QString writeFailedText(const QString &path, const QString &error);
