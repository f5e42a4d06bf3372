#pragma once
// Loading the references of the chosen legal entity from its work folder, and the local name lists
// that keep the goods and clients of saved orders for the reports.
#include <QString>

struct AppState;
struct Operations;
class ClientsReference;
class Feedback;
class GoodsReference;
class Progress;

class ReferenceLoader {
public:
    ReferenceLoader(AppState &state, Feedback &feedback, Progress &progress, Operations &ops,
                    GoodsReference &goods, ClientsReference &clients);

    // Loads spr_nast.txt, spr_kl.txt and spr_tov.txt with a four-step bar on the main tab, and sets
    // allZagruz when all went well. Runs only while allZagruz is clear and a connection is chosen;
    // a call made while a load runs (the loader lets events in) does nothing.
    void ZapolnProgZaiav();
    // Appends the goods of the order lines and the current client to tovars.txt and klients.txt in
    // the archive folder, skipping lines they already hold in any letter case.
    [[nodiscard]] bool addSpravTovarKlients(QString *error = nullptr);

private:
    void settingsNeeded(const QString &problem, const QString &path);
    void setBar(int position);

    AppState &state_;
    Feedback &feedback_;
    Progress &progress_;
    Operations &ops_;
    GoodsReference &goods_;
    ClientsReference &clients_;
    bool loading_ = false;
};
