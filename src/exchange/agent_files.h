#pragma once
// The work folder doubles as the agent's outbox, so the office's archive, unpacked into it, must
// never replace what the agent wrote there.
#include <QString>

// Whether an archive entry, by its "/"-separated path below the work folder, would land on or in
// place of a file the agent wrote or the program keeps there: an order or payment waiting to be
// sent (any name ending in "." + KodFileEx: every such file goes up as the agent's, so one that
// does not exist yet counts too), the collection and last-order files, the order draft the first
// version kept there (taken over once at the next start), the document archive "reservMail", the
// settings file, the downloaded spr.zip and its staging folder. Names are compared as Windows
// resolves them: in any case, without trailing dots and spaces.
bool replacesAgentFile(const QString &entry, const QString &KodFileEx);
