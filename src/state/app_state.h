#pragma once
// All data of the running application, owned once by the main window and handed to every module
// by reference. Fields keep the names the office's documentation uses for them.
#include "choice_box.h"
#include "order_data.h"
#include "payment_data.h"
#include "reference_data.h"
#include "view_state.h"

#include <QColor>
#include <QDate>
#include <QSet>
#include <QStringList>

// The button beside the legal-entity box adds a connection; after a personal login it logs out.
enum class AddButtonLook { AddItem, DeleteItem };

struct AppState : ReferenceData, OrderData, PaymentData {
    // Start-up
    QString VerProg;
    QString pReservMail; // "reservMail" + separator + year of the start date
    QStringList ListNastrConnect, ListNastrMain;
    LineTable ListFileTov; // the goods lines as loaded (shares ar_sprTov's bytes)
    QStringList ListFileKl, ListRaspredOplat;
    QString LastGlobNameKl;
    QColor AkciaColor{QColor::fromRgba(0xFF3333CC)};
    QColor LikeKlColor{QColor::fromRgba(0xFFFF9900)};
    QColor LikeKlAndAkciaColor{QColor::fromRgba(0xFF333399)};
    int ProverVxodPersona = 0;
    QString PersonalFolder;

    // Personal login and the code of a new connection
    bool TryVxod = false;               // the agent's own clients file came
    bool personalDownloadBusy = false;  // a personal download is posted or under way
    bool personalServerReached = false; // the last personal download reached the office's server
    QString personalDownloadRefusal;    // why the office's clients file of it stayed out, or ""
    qint64 GlobKodUrLic = 0;            // the code typed on the PIN pad
    AddButtonLook ButtAddUrLicLook = AddButtonLook::AddItem;

    // Settings file
    QString TextNastrIni;
    QString GlobTextNastrIni; // spr_nast.txt of the work folder
    QString CurrSelUrConfigName;

    // Global switches
    QStringList menuOKItems{QStringLiteral("авто")};
    bool OstControl = true;
    bool OstControlZagr = false;
    bool OnlyPrivaz = false;
    bool OnlyKassaAvto = false;
    bool VxodPersona = false;
    bool VxodNotvxod = false;
    bool AutoTabZaiaStart = false;
    bool AvtoScrollTov = true;
    bool kassaOnlyToDay = false;
    int KolZnakovPosleZpt = 3;

    // Connection of the chosen legal entity
    QString GlobDirName;
    QString PathSaveNowZ; // work folder, always ending with the separator
    QString CurrUserName;
    QString KodFileEx;
    bool otpravkaFTP = false;
    bool NotAutoOtprav = false;
    bool ZagruzSprAftezaiav = false;
    QString IPServerFTP, UserNameFTP, PasswordFTP;
    QString FolderUploadFTP, FolderDownLoadFTP;
    QString FolderUpLoadLoc, FolderDownLoadLoc;
    bool ZIPyes = true;
    // Connections a synchronisation may hold at once ("Соединений FTP"): 1 sends the documents
    // one after another in the order of their names and then fetches the references over the same
    // connection; 2 fetches the references beside the sending; 3 adds a second sender, and the
    // office then gets the documents out of the order of their names.
    int ftpConnections = 1;
    // "Шифрование FTP" and "Ключ сервера FTP" as the settings hold them: every exchange reads
    // them before it connects and refuses the connection when they are not valid.
    QString ftpEncryption;
    QString ftpServerKey;
    bool OstTovBeforeOforml = false;
    bool scannerClipboard = false; // the clipboard scan timer runs
    bool scannerCamera = false;    // the "Скан" button exists
    bool KeySelectDataZakaz = false;
    bool KeyPrimZakaz = false;

    // List sizes ("KVBrowse")
    int ListTovRowHeight = 0;
    float ListTovFontSize = 0;
    float ListTovFontDetailSize = 0;
    float ListTovDetailSize = 0;
    float ListFindTovRowHeight = 0;
    float ListFindKlRowHeight = 0;

    // Flow flags
    bool allZagruz = false;           // references of the entity fully loaded
    bool parallelZagruz = false;      // the goods loader is busy
    bool comboKlient_Enabled = false; // an order is being edited
    bool KeyFormPrimOK = false;
    bool KeyFormDatSel = false;
    QDate Dat1Sel;
    QString TextPrimZakaz;

    QString busyIndicatorHost; // the control the busy indicator AniIndicMain stands on

    // What the synchronise button carries: 1 once the last reference download reached the server and
    // ran to its end, else 0; and the time of the references on the device, on the device's clock
    // ("hh:mm:ss dd.MM.yyyy").
    int ButtonSinchrTag = 0;
    QString ButtonSinchrTagString;
    // The last reference download brought a fresh goods file: the stock check trusts only that.
    bool goodsFileReceived = false;
    // What the order button carries from the stock check to the next press: "OK", or the short
    // lines "code|ordered|stock" each ended by CR LF, or empty.
    QString ButtOKTagString;

    // Boxes whose items the logic owns
    ChoiceBox ComboUrLic;
    ChoiceBox ComboGrTov;
    ChoiceBox ComboKlients;
    ChoiceBox ComboMoney_klient;
    ChoiceBox ComboPrivMoney; // the open documents of the payment client, checkable

    // File notices already told this run ("kind|path"), and the folders swept of leftovers
    QSet<QString> fileNoticesShown;
    QSet<QString> sweptFolders;
    // The goods file was read only in part (a NUL cut it): the stock update must not rewrite it
    bool goodsFilePartial = false;

    // What the named controls show
    ViewState view;
};
