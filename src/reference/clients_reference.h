#pragma once
// The clients reference spr_kl.txt: the clients table and index, the two client boxes, the choice
// of the current client and the lookup of a client by number.
#include "clients_file.h"

#include <QString>

struct AppState;
struct Operations;
class ClientPrices;
class Feedback;
class GoodsReference;
class Progress;

class ClientsReference {
public:
    ClientsReference(AppState &state, Feedback &feedback, Progress &progress, Operations &ops,
                     GoodsReference &goods, ClientPrices &prices);

    // Reads the file into ar_sprKl and ar_sprKlIndex, appends the names to both client boxes and
    // selects the client of the last order, else the first. The tag of ComboKlients is 1 while it
    // runs and refuses a second load; a missing, unreadable or empty file changes nothing (the agent
    // is told of an unreadable or damaged one).
    void KlientZagruzk(const QString &fileName);
    // Takes the clients tables out of the state, leaving them empty as before the first load.
    ClientsTables takeTables();
    // Makes the client selected in ComboKlients current: its debt, its lock for overdue payment,
    // and otherwise the prices and goods list of the current group.
    void ComboKlientsChange();
    // The name (Vid "") or the details (Vid "info") of the client with that number, or "".
    QString GetInfoKl(const QString &N_KL, const QString &Vid) const;

private:
    AppState &state_;
    Feedback &feedback_;
    Progress &progress_;
    Operations &ops_;
    GoodsReference &goods_;
    ClientPrices &prices_;
};
