#pragma once
// A legal-entity connection comes from the office as a provider file ("_" + code + ".ini"): its
// section "Юр.лицо" becomes the connection's section of the settings and its "Главные" keys join
// ours. The office's text is outside input: a name that would become a path, break the list of
// connections or end a section early is refused, never written. Pure: text in, text out.
#include <QString>

struct ProviderCheck {
    enum class Outcome {
        Usable,
        Ignored, // no usable folder name or name: nothing happens and nothing is shown
        Refused, // damaged: the agent is told refusal, the settings stay as they are
    };
    Outcome outcome = Outcome::Ignored;
    QString folder; // the work folder's name, trimmed
    QString name;   // the connection's name, trimmed
    QString refusal;

    bool usable() const { return outcome == Outcome::Usable; }
};

// Reads the provider's folder name and connection name and checks every line the merge would take.
ProviderCheck checkProvider(const QString &provider);

// The settings text with a usable provider merged in: the connection's section with workFolder as
// its "путь", the connection chosen by default and listed once, the office's main switches. The
// provider can neither move the work folder nor change the list of connections.
QString mergeProvider(const QString &settings, const QString &provider, const ProviderCheck &check,
                      const QString &workFolder);
