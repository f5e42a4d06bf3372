/*
 * Holds one table of every setting: its key, the scope that picks its section, its name in the
 * file and what a missing value reads as. setting() finds a row by the key's numeric value. That
 * works only because a static_assert checks at compile time that the table lists every Key once,
 * in Key's order. sectionOf maps a row's scope to a section name, building a legal entity's
 * section from a connection name. readSetting, readSettingOr and writeSetting join the two with
 * the ini text helpers, taking and returning settings text.
 */
#pragma once
// Sections and keys of "kavrio.ini", each spelt once, with its default, in one table. The settings
// model loads and saves through it, and so does every other reader of a key.
#include "kvutil.h"

#include <QString>
#include <QStringView>
#include <iterator>

namespace SettingsKeys {
// The fixed section names; each Scope but Connection maps to one of these in sectionOf.
inline const QString Main = QStringLiteral("Главные");
inline const QString Browse = QStringLiteral("KVBrowse");
inline const QString Windows = QStringLiteral("Windows");
inline const QString Login = QStringLiteral("kvlogin");
// The name is appended to a fixed prefix, so an empty name gives the bare prefix; that is what
// Connection-scope keys use when no connection is passed.
inline QString connectionSection(const QString &name) {
    return QStringLiteral("Юр.лицо ") + name;
}

// Where a key lives: a fixed section, or the section of the legal entity it belongs to.
enum class Scope { Windows, Main, Connection, Browse, Login };

// Keys are named by the field they set where there is one.
enum class Key {
    // Windows-scope keys come first. The groups that follow match the table's scope groups, and a
    // key added here must be added to the table at the same place, or the static_assert fails.
    Width,
    Height,
    Left,
    Top,

    // Main-scope keys, stored in the one fixed main section.
    Connections,
    DefaultConnection,
    menuOK,
    OstControl,
    OstControlZagr,
    OnlyPrivaz,
    OnlyKassaAvto,
    VxodPersona,
    VxodNotvxod,
    AutoTabZaiaStart,
    AvtoScrollTov,
    kassaOnlyToDay,
    HideUnits,

    // Connection-scope keys: each legal entity holds its own copy in its own section.
    WorkFolder,
    CurrUserName,
    KodFileEx,
    otpravkaFTP,
    NotAutoOtprav,
    ZagruzSprAftezaiav,
    IPServerFTP,
    UserNameFTP,
    PasswordFTP,
    FolderUploadFTP,
    FolderDownLoadFTP,
    FolderUpLoadLoc,
    FolderDownLoadLoc,
    ZIPyes,
    FtpConnections,
    FtpEncryption,
    FtpServerKey,
    OstTovBeforeOforml,
    ScannerClipboard,
    ScannerCamera,
    HideClientBar,
    ListRaspredOplat,
    HidePaymentTab,
    HideOrderTab,
    HideReportsTab,
    KeySelectDataZakaz,
    KeyPrimZakaz,
    ReferenceTime,

    // Browse-scope list sizes and visibility flags, each with a non-empty default.
    ListTovRowHeight,
    ListTovFontSize,
    ListTovFontDetailSize,
    ListTovDetailSize,
    ListFindTovRowHeight,
    ListFindKlRowHeight,
    CheckZagolVisible,
    CheckKlavaVisible,

    // Login-scope keys, in their own fixed section.
    kvlogin,
    kvPassw,
    // KlName is the last enumerator, and tableFollowsKeys takes its value plus one as the number
    // of keys. A key added after it must take its place there.
    KlName,
};

// One row of Table. name and byDefault view string literals, so a row can be constexpr; toString()
// makes the QString copies the ini helpers take.
struct Setting {
    Key key;
    Scope scope;
    QStringView name;
    QStringView byDefault; // what a missing key reads as
};

// The window position has no default of its own: a missing value keeps the window as it stands.
// clang-format off
inline constexpr Setting Table[] = {
    {Key::Width,                 Scope::Windows,    u"Width",                                                 u""},
    {Key::Height,                Scope::Windows,    u"Height",                                                u""},
    {Key::Left,                  Scope::Windows,    u"Left",                                                  u""},
    {Key::Top,                   Scope::Windows,    u"Top",                                                   u""},

    {Key::Connections,           Scope::Main,       u"Юридические лица",                                      u""},
    {Key::DefaultConnection,     Scope::Main,       u"Юридическое лицо по умолчанию",                         u""},
    {Key::menuOK,                Scope::Main,       u"Пункты меню ОК",                                        u"авто"},
    {Key::OstControl,            Scope::Main,       u"Обновлять остатки локально",                            u"Да"},
    {Key::OstControlZagr,        Scope::Main,       u"Работать с 0 остатком",                                 u"Нет"},
    {Key::OnlyPrivaz,            Scope::Main,       u"Оплата только по привязке",                             u"Нет"},
    {Key::OnlyKassaAvto,         Scope::Main,       u"Ввод денег нумерация только авто",                      u"Нет"},
    {Key::VxodPersona,           Scope::Main,       u"RBVxodPersona",                                         u"Нет"},
    {Key::VxodNotvxod,           Scope::Main,       u"RBVxodNotvxod",                                         u"Нет"},
    {Key::AutoTabZaiaStart,      Scope::Main,       u"Запускать программу \"Заказ\" сразу",                   u"Нет"},
    {Key::AvtoScrollTov,         Scope::Main,       u"Не раскрывать список товаров для скроллинга",           u"ДА"},
    {Key::kassaOnlyToDay,        Scope::Main,       u"Отправка заявок оплаты только сегодняшний день",        u"Нет"},
    {Key::HideUnits,             Scope::Main,       u"Не отображать ед.изм. товара",                          u""},

    {Key::WorkFolder,            Scope::Connection, u"путь",                                                  u""},
    {Key::CurrUserName,          Scope::Connection, u"Оператор",                                              u""},
    {Key::KodFileEx,             Scope::Connection, u"Код",                                                   u""},
    {Key::otpravkaFTP,           Scope::Connection, u"Авто отправка FTP",                                     u""},
    {Key::NotAutoOtprav,         Scope::Connection, u"Не отправлять заявку сразу",                            u""},
    {Key::ZagruzSprAftezaiav,    Scope::Connection, u"Автоматически получать справочники после отправки",     u""},
    {Key::IPServerFTP,           Scope::Connection, u"Адрес FTP",                                             u""},
    {Key::UserNameFTP,           Scope::Connection, u"Login FTP",                                             u""},
    {Key::PasswordFTP,           Scope::Connection, u"Passw FTP",                                             u""},
    {Key::FolderUploadFTP,       Scope::Connection, u"Upload FTP",                                            u""},
    {Key::FolderDownLoadFTP,     Scope::Connection, u"DownLoad FTP",                                          u""},
    {Key::FolderUpLoadLoc,       Scope::Connection, u"Upload loc",                                            u""},
    {Key::FolderDownLoadLoc,     Scope::Connection, u"DownLoad",                                              u""},
    {Key::ZIPyes,                Scope::Connection, u"Принимать ZIP файлы",                                   u"ДА"},
    {Key::FtpConnections,        Scope::Connection, u"Соединений FTP",                                        u"1"},
    {Key::FtpEncryption,         Scope::Connection, u"Шифрование FTP",                                        u"Нет"},
    {Key::FtpServerKey,          Scope::Connection, u"Ключ сервера FTP",                                      u""},
    {Key::OstTovBeforeOforml,    Scope::Connection, u"Перед оформлением проверять остатки товара на сервере", u""},
    {Key::ScannerClipboard,      Scope::Connection, u"Сканер (буфер обмена)",                                 u""},
    {Key::ScannerCamera,         Scope::Connection, u"Сканер камера, приложение ZXing",                       u""},
    {Key::HideClientBar,         Scope::Connection, u"Не отображать панель \"Клиент\"",                       u""},
    {Key::ListRaspredOplat,      Scope::Connection, u"Распределять оплату по видам",                          u""},
    {Key::HidePaymentTab,        Scope::Connection, u"Не отображать вкладку Оплата",                          u""},
    {Key::HideOrderTab,          Scope::Connection, u"Не отображать вкладку Заказ",                           u""},
    {Key::HideReportsTab,        Scope::Connection, u"Не отображать вкладку Отчеты",                          u""},
    {Key::KeySelectDataZakaz,    Scope::Connection, u"Выбирать дату заказа",                                  u""},
    {Key::KeyPrimZakaz,          Scope::Connection, u"Добавить примечание к заказу",                          u""},
    {Key::ReferenceTime,         Scope::Connection, u"Время справочников",                                    u""},

    {Key::ListTovRowHeight,      Scope::Browse,     u"ListTovRowHeight",                                      u"0"},
    {Key::ListTovFontSize,       Scope::Browse,     u"ListTovFontSize",                                       u"0"},
    {Key::ListTovFontDetailSize, Scope::Browse,     u"ListTovFontDetailSize",                                 u"0"},
    {Key::ListTovDetailSize,     Scope::Browse,     u"ListTovDetailSize",                                     u"0"},
    {Key::ListFindTovRowHeight,  Scope::Browse,     u"ListFindTovRowHeight",                                  u"0"},
    {Key::ListFindKlRowHeight,   Scope::Browse,     u"ListFindKlRowHeight",                                   u"0"},
    {Key::CheckZagolVisible,     Scope::Browse,     u"CheckZagolVisible",                                     u"Нет"},
    {Key::CheckKlavaVisible,     Scope::Browse,     u"CheckKlavaVisible",                                     u"Да"},

    {Key::kvlogin,               Scope::Login,      u"kvlogin",                                               u""},
    {Key::kvPassw,               Scope::Login,      u"kvPassw",                                               u""},
    {Key::KlName,                Scope::Login,      u"KlName",                                                u""},
};
// clang-format on

// A key is found by its place in the table, so the table lists every key, in the order of Key.
constexpr bool tableFollowsKeys() {
    // Row i must carry Key(i), so a row out of place or missing in the middle fails here. For
    // example, with Width, Height, Left, Top first, Table[2] must be Left.
    for (std::size_t i = 0; i < std::size(Table); ++i)
        if (Table[i].key != Key(i))
            return false;
    // The length check catches rows missing at the end, which the loop cannot see. It relies on
    // KlName being the last Key.
    return std::size(Table) == std::size_t(Key::KlName) + 1;
}
// Stops the build, rather than letting setting() hand back another key's row.
static_assert(tableFollowsKeys(), "SettingsKeys::Table must list every Key once, in the order of Key");

constexpr const Setting &setting(Key key) {
    // No bounds check: for each listed enumerator the static_assert makes its value a valid row
    // index.
    return Table[std::size_t(key)];
}

// The section of a setting; a connection's keys live in the section of that legal entity.
inline QString sectionOf(const Setting &s, const QString &connection = QString()) {
    // The switch covers every Scope; the return after it is reached only for a value outside the
    // enum.
    switch (s.scope) {
    case Scope::Windows:
        return Windows;
    case Scope::Main:
        return Main;
    case Scope::Connection:
        // connection matters only here; the other scopes ignore it.
        return connectionSection(connection);
    case Scope::Browse:
        return Browse;
    case Scope::Login:
        return Login;
    }
    return QString();
}

// The value of a key in a settings text, its default when missing.
inline QString readSetting(const QString &ini, Key key, const QString &connection = QString()) {
    const Setting &s = setting(key);
    // For example, ListTovFontSize missing from the text reads as "0", and Width reads as empty.
    return SuperMemoIniReadString(ini, sectionOf(s, connection), s.name.toString(), s.byDefault.toString());
}

// A key without a default of its own (the window position), with the caller's.
inline QString readSettingOr(const QString &ini, Key key, const QString &fallback) {
    const Setting &s = setting(key);
    // Passes no connection, so a Connection-scope key read through here uses the section of an
    // empty name.
    return SuperMemoIniReadString(ini, sectionOf(s), s.name.toString(), fallback);
}

[[nodiscard]] inline QString writeSetting(const QString &ini, Key key, const QString &value,
                                          const QString &connection = QString()) {
    const Setting &s = setting(key);
    // Returns the changed text and leaves ini as it was, so the caller must keep the result;
    // [[nodiscard]] warns when it is dropped.
    return SuperMemoIniWriteString(ini, sectionOf(s, connection), s.name.toString(), value);
}
} // namespace SettingsKeys
