#pragma once
// The clients file spr_kl.txt taken apart into the clients tables. A function of the file alone:
// it touches no application state, so it runs off the screen's thread and the tables are put in
// place at once when it is done.
#include "reference_data.h"
#include "text_file.h"

#include <QHash>
#include <QStringList>

struct ClientsTables {
    TextRead read;
    ClientTable clients;     // ar_sprKl
    QStringList names;       // the names, for the two client boxes
    QHash<qint32, int> rows; // ar_sprKlIndex
};

// Reads and takes apart the file; the read tells what the reader found (a missing or unreadable
// file leaves every table empty).
ClientsTables readClientsFile(const QString &fileName);
