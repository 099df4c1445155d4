/*
 * Serves the configuration with database routines, folder lookups and two pure text builders. The
 * database routines take connection and transaction from companycontext::active and do nothing
 * without an active company, so a company must be open before a call has an effect. The folder
 * routines rest on InstallationsPfadHolen, which reads one key from "Ferolt.fip"; start-up
 * completion of the network root and the filling of empty folder rows both go through it. No state
 * is kept between calls except constant tables.
 */
#include "uUN_Konfigurationsroutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrencyRecord.h"
#include "GlobalAccess.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "platform/db/FbQuery.h"
#include "platform/core/FeroltException.h"
#include "platform/format/NumberFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace ferolt::configuration {

// Works in two statements on one transaction: the first clears the flag on the rows above ID 0,
// the second sets it on the chosen one. The order matters, because the reverse would wipe the new
// default again. A set flag is stored as -1, not 1. Without an active company nothing is written
// and the result is still 0.
std::uint8_t StandardWaehrungSetzen(db::FbTransaction *Transaktion, std::int32_t WaehrungsID)
{
    const auto d = companycontext::active(Transaktion);
    if (!d)
        return 0;
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("update SUP_CURRENCIES") << QStringLiteral("set DEFAULT_CURRENCY = 0")
            << QStringLiteral("where (ID > 0)");
    q.execute();
    q.sql().clear();
    q.sql() << QStringLiteral("update SUP_CURRENCIES") << QStringLiteral("set DEFAULT_CURRENCY = -1")
            << QStringLiteral("where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(WaehrungsID);
    q.execute();
    return 0;
}

// Looks for another row of the same country starting in the same year. The row's own ID is
// excluded, so saving an existing row unchanged does not collide with itself. Unique start years
// are what MehrwertSteuerGueltigkeitenAktualisieren needs to build its chain. Without an active
// company the answer is false.
bool MehrwertSteuerJahrBereitsVorhanden(db::FbTransaction *Transaktion, std::int32_t ID, std::int32_t YEAR_FROM,
                                        const QString &COUNTRYID)
{
    const auto d = companycontext::active(Transaktion);
    if (!d)
        return false;
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select ID") << QStringLiteral("from SUP_VATCODES")
            << QStringLiteral("where (ID <> :ID) and (YEAR_FROM = :YEAR_FROM) and (COUNTRYID = :COUNTRYID)");
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.param(QStringLiteral("YEAR_FROM")).setInteger(YEAR_FROM);
    q.param(QStringLiteral("COUNTRYID")).setString(COUNTRYID);
    q.open();
    return !q.eof();
}

// Walks the country's rows from the newest start year to the oldest and closes each one just
// before the row handled previously. Start years 2021, 2020 and 2007 get the end years 2100, 2020
// and 2019. Call it after a row was added, removed or given another start year, since the end
// years depend on the neighbouring rows.
std::uint8_t MehrwertSteuerGueltigkeitenAktualisieren(db::FbTransaction *Transaktion, const QString &COUNTRYID)
{
    const auto d = companycontext::active(Transaktion);
    if (!d)
        return 0;
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select ID, YEAR_FROM, YEAR_UNTIL") << QStringLiteral("from SUP_VATCODES")
            << QStringLiteral("where (COUNTRYID = :COUNTRYID)") << QStringLiteral("order by YEAR_FROM desc");
    q.param(QStringLiteral("COUNTRYID")).setString(COUNTRYID);
    q.setLive(true);
    q.open();
    // One above the last year, because the loop subtracts 1: the first row read, the newest, ends
    // in 2100.
    int bis = 2101;
    for (; !q.eof(); q.next()) {
        const int von = q.field(QStringLiteral("YEAR_FROM")).asInteger();
        q.edit();
        q.field(QStringLiteral("YEAR_UNTIL")).setInteger(bis - 1);
        const std::uint8_t status = DatensatzPostenMitWiederholung(&q, QString(), false);
        if (status != 0)
            return status; // the caller learns that the chain is incomplete
        // Must follow the post: the row just written supplies the limit for the next older one.
        bis = von;
    }
    return 0;
}

// Returns the name of a navigation group from the page (row) and the position within it (column),
// both counted from 0. Page 2 with group 1 gives "dxNavBarGlobaleGruppe1GroupBankverbindungen". An
// index outside the table gives an empty string.
QString KonfigurationsNavigationsGruppeHolen(std::uint8_t seite, std::uint8_t gruppe)
{
    auto mit = [](const char *stamm, std::initializer_list<const char *> namen) {
        QStringList l;
        for (const char *n : namen)
            l << QString::fromLatin1(stamm) + QString::fromLatin1(n);
        return l;
    };
    // The row position is the page index, and it does not follow the number inside the group name:
    // page 8 is GlobaleGruppe3 and page 10 is LokaleGruppe3. Inserting or sorting rows shifts the
    // pages behind them. The list is built once, on the first call.
    static const QList<QStringList> tabelle = {
        mit("dxNavBarLokaleGruppe1Group", {"Pfadeinstellungen", "AnzahlKopien", "PDFErstellung", "Scanner"}),
        mit("dxNavBarLokaleGruppe2Group", {"AnmeldungDatenBank", "AutomatischeUpdates", "ErinnerungKalender", "Netzwerk"}),
        mit("dxNavBarGlobaleGruppe1Group", {"Firmenangaben", "Bankverbindungen", "Finanzamt"}),
        mit("dxNavBarGlobaleGruppe2Group", {"Grundeinstellungen", "Steuersaetze", "KalenderFarben", "Sonstiges"}),
        mit("dxNavBarGlobaleGruppe4Group", {"Kunden", "Lieferanten", "Interessenten", "AllgemeineKontakte", "Produkte"}),
        mit("dxNavBarGlobaleGruppe5Group",
            {"Angebote", "Auftraege", "Lieferscheine", "Rechnungen", "Mahnungen", "Gutschriften", "Bestellungen"}),
        mit("dxNavBarGlobaleGruppe6Group", {"Kunden", "Lieferanten", "Interessenten", "AllgemeineKontakte", "Produkte"}),
        mit("dxNavBarGlobaleGruppe8Group",
            {"Angebote", "Auftraege", "Lieferscheine", "Rechnungen", "Mahnungen", "Gutschriften", "Briefe", "Bestellungen"}),
        mit("dxNavBarGlobaleGruppe3Group",
            {"Kunden", "Lieferanten", "Interessenten", "AllgemeineKontakte", "Produkte", "Angebote", "Auftraege",
             "Lieferscheine", "Rechnungen", "Mahnungen", "Gutschriften", "Bestellungen", "Preisanfragen"}),
        mit("dxNavBarGlobaleGruppe7Group", {"Grundeinstellungen", "DateiIcons"}),
        mit("dxNavBarLokaleGruppe3Group", {"StandardTabelle", "KartenTabelle", "BandTabelle"}),
        mit("dxNavBarGlobaleGruppe9Group", {"Druckoptionen"}),
    };
    if (seite >= tabelle.size() || gruppe >= tabelle.at(seite).size())
        return {};
    return tabelle.at(seite).at(gruppe);
}

// Leaves the decision to FILEICON_IN_USE in the database, which is selected from with the icon's
// ID as its argument. Only -1 counts as in use; no row, another value or no active company gives
// false.
bool DateiIconInVerwendung(db::FbTransaction *Transaktion, std::int32_t DateiIconID)
{
    const auto d = companycontext::active(Transaktion);
    if (!d)
        return false;
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select RET_VALUE") << QStringLiteral("from FILEICON_IN_USE")
            << QStringLiteral("(:ID);");
    q.param(QStringLiteral("ID")).setInteger(DateiIconID);
    q.open();
    return !q.eof() && q.field(QStringLiteral("RET_VALUE")).asInteger() == -1;
}

QString InstallationsPfadHolen(int PfadArt, const QString &ProgrammOrdner)
{
    // The position is the PfadArt other routines pass as a bare number, for example 2 for
    // Database, 3 for Reports and 12 for Archive. Keep the order, and move the range check below
    // along with the list when it grows.
    static const char *const schluessel[] = {"Root",      "NetworkRoot", "Database", "Reports",  "Newsletter",  "MailMerge",
                                             "Labeling",  "Templates",   "Settings", "FileIcons", "Colors",     "Skins",
                                             "Archive",   "Documents",   "Export",   "OnlineUpdate"};
    if (PfadArt < 0 || PfadArt > 15)
        return {};
    QString ordner = ProgrammOrdner;
    if (ordner.isEmpty())
        ordner = programFolder();
    const QString datei = QDir(ordner).filePath(QStringLiteral("Ferolt.fip"));
    // The folder is tested as well, because an empty one would make the file name relative to the
    // current working directory.
    if (ordner.isEmpty() || !QFileInfo::exists(datei))
        return {};
    QString pfad = IniWertLesen(datei, QStringLiteral("InstallPaths"), QString::fromLatin1(schluessel[PfadArt]));
    // A missing key is no folder, not a lone separator.
    if (pfad.isEmpty())
        return {};
    if (!pfad.endsWith(QLatin1Char('/')))
        pfad.append(QLatin1Char('/'));
    return pfad;
}

// Acts only through its side effects. It stops early unless the file exists, the flag is 1, the
// installation is a workstation and NetworkRoot is still empty, so a value already present is
// never overwritten.
QString NetzwerkStammPfadErgaenzen(int StartFlag)
{
    const QString name = QStringLiteral("Ferolt.fip");
    QString datei = programFolder().isEmpty() ? QString() : QDir(programFolder()).filePath(name);
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        datei = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    if (!QFileInfo::exists(datei) || StartFlag != 1 || !isWorkstationInstallation())
        return {};
    const QString sektion = QStringLiteral("InstallPaths");
    if (!IniWertLesen(datei, sektion, QStringLiteral("NetworkRoot")).isEmpty())
        return {};
    QString stamm = InstallationsPfadHolen(2);
    if (stamm.isEmpty())
        return {};
    // Derives the root from the database folder: "//server/Ferolt/Database/" becomes
    // "//server/Ferolt/". The match ignores case, so "database/" is cut as well.
    stamm.remove(QStringLiteral("Database/"), Qt::CaseInsensitive);
    if (!stamm.endsWith(QLatin1Char('/')))
        stamm.append(QLatin1Char('/'));
    // When the result equals Root, the data lies in the installation itself and no separate
    // network root is recorded. The comparison ignores case, as Windows paths do.
    if (stamm.compare(InstallationsPfadHolen(0), Qt::CaseInsensitive) != 0 && QFileInfo::exists(datei)) {
        IniWertSchreiben(datei, sektion, QStringLiteral("NetworkRoot"), stamm);
        setGlobalFolder(GlobalFolder::NetworkData, stamm);
    }
    return {};
}

// Goes through the folder rows in one live query and writes only those whose value is empty or
// blank. The folder comes from InstallationsPfadHolen first and from the built-in default second.
// Result 1 covers three cases: no active company, nothing to fill, and no successful post.
std::uint8_t LeerePfadEinstellungenFuellen(db::FbTransaction *Transaktion)
{
    const auto d = companycontext::active(Transaktion);
    if (!d)
        return 1;
    // Default for one setting type: the PfadArt to look up, and the subfolder used when that
    // lookup is empty, placed under the user's documents or the program folder.
    struct Vorgabe
    {
        int pfadArt;
        const char *unterordner;
        bool unterEigeneDateien;
    };
    // Translates setting types into PfadArt numbers, which are two different numberings: type 5
    // (documents) is kind 13, type 6 (archive) is kind 12. The default branch stands for type 59,
    // the one remaining type the query below lets through. A type added to the query needs its own
    // case here.
    auto vorgabe = [](int typ) -> Vorgabe {
        switch (typ) {
        case 1: return {3, "Reports/", false};
        case 2: return {4, "Newsletter-Templates/", false};
        case 3: return {5, "MailMerge-Templates/", false};
        case 4: return {6, "LabelPrinting-Templates/", false};
        case 5: return {13, "Documents/", false};
        case 6: return {12, "Archive/", false};
        case 58: return {14, "Ferolt Warenwirtschaft/Export/", true};
        default: return {15, "Ferolt Warenwirtschaft/OnlineUpdate/", true};
        }
    };
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select *") << QStringLiteral("from SYS_SETTINGS_LOCAL")
            << QStringLiteral("where ((SETTING_TYPE >= 1) and (SETTING_TYPE <= 6)) or (SETTING_TYPE = 58) or (SETTING_TYPE = 59)")
            << QStringLiteral("order by USERID desc, SETTING_TYPE asc");
    q.setGeneratorLinks({QStringLiteral("ID=SYS_SETTINGS_LOCAL_PRIMARYKEY")});
    q.setLive(true);
    q.open();
    bool gefuellt = false;
    for (; !q.eof(); q.next()) {
        if (!q.field(QStringLiteral("SETTING_VALUE")).asString().trimmed().isEmpty())
            continue;
        const Vorgabe v = vorgabe(q.field(QStringLiteral("SETTING_TYPE")).asInteger());
        QString ordner = InstallationsPfadHolen(v.pfadArt);
        // Without an entry for type 1 the row gets "Reports/" under the program folder; type 58
        // gets "Ferolt Warenwirtschaft/Export/" under the user's documents.
        if (ordner.isEmpty()) {
            const QString basis = v.unterEigeneDateien ? EigeneDateienOrdnerErmitteln() + QLatin1Char('/') : programFolder();
            ordner = basis + QString::fromUtf8(v.unterordner);
        }
        q.edit();
        q.field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
        q.field(QStringLiteral("EDITDATE")).setDateTime(QDateTime::currentDateTime());
        q.field(QStringLiteral("SETTING_VALUE")).setString(ordner);
        // A failed post does not end the loop. The remaining rows are still tried, and one success
        // is enough for result 0.
        if (DatensatzPostenMitWiederholung(&q, QString(), false) == 0)
            gefuellt = true;
    }
    return gefuellt ? 0 : 1;
}

// Can be repeated: subfolders already there are left alone. The first one that cannot be created
// raises an exception, and those made before it stay. TPfadEinstellungen appends the active
// database number to the same base folders.
std::uint8_t MandantenUnterordnerAnlegen(const QString &Ordner)
{
    if (Ordner.isEmpty() || !QFileInfo(Ordner).isDir())
        return 254;
    QString basis = Ordner;
    if (!basis.endsWith(QLatin1Char('/')))
        basis.append(QLatin1Char('/'));
    for (int i = 0; i <= 9; ++i) {
        const QString unter = basis + QString::number(i);
        if (!QFileInfo(unter).isDir() && !QDir().mkpath(unter))
            throw FeroltException(QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(unter));
    }
    return 0;
}

// Returns the first listed form that occurs anywhere in the name, with upper and lower case
// respected; empty when none does.
QString RechtsformAusFirmenNamenErmitteln(const QString &FirmenName)
{
    // Order decides: a form containing another must stand before it. "Muster KGaA" would otherwise
    // be found as "KG", and "Muster GmbH & Co KG" as "GmbH".
    static const char *const formen[] = {"GmbH & Co. KGaA", "GmbH & Co KG", "GmbH", "eK", "GbR",
                                         "Stiftung & Co. KGaA", "KGaA", "KG", "Ltd.", "OHG",
                                         "UG (haftungsbeschränkt)", "UG", "VVaG", "PartG"};
    for (const char *f : formen) {
        const QString form = QString::fromUtf8(f);
        // The short "UG" is returned in its full spelling, so both ways of writing it give the
        // same result.
        if (FirmenName.contains(form, Qt::CaseSensitive))
            return form == QLatin1String("UG") ? QStringLiteral("UG (haftungsbeschränkt)") : form;
    }
    return {};
}

// Builds a two-part number format, with positive amounts before the semicolon and negative ones
// after it. With S for the quoted symbol, a leading symbol gives "S #,0.00;S -#,0.00" and a
// trailing one "#,0.00 S;-#,0.00 S". The minus stays directly at the number in both.
QString WaehrungsAnzeigeFormatErzeugen(const CurrencySource &Waehrungen, std::int32_t WaehrungsID,
                                       bool SymbolVorangestellt)
{
    // The symbol is user text: quoted so that its characters never act as placeholders.
    const QString s = ferolt::format::quoteLiteral(Waehrungen.WaehrungsKuerzelZuWaehrungsID(WaehrungsID));
    if (SymbolVorangestellt)
        return s + QStringLiteral(" #,0.00;") + s + QStringLiteral(" -#,0.00");
    return QStringLiteral("#,0.00 ") + s + QStringLiteral(";-#,0.00 ") + s;
}

} // namespace ferolt::configuration
