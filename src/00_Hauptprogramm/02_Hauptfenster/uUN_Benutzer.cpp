/*
 * Keeps the users of the logged-on company in memory and checks logons against them.
 * BenutzerListeAktualisieren reads the rows, AusDatensatzLesen turns each row into a TBenutzer,
 * and the lookups and the logon check then run on that list without touching the user table. The
 * list owns its users, so a pointer handed out by a lookup is valid only until the next reload. A
 * successful logon copies the matching user into an object of the caller, which therefore outlives
 * a reload.
 */
#include "uUN_Benutzer.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AsciiCase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>

// An unknown name and a wrong password share one text, so the message does not tell whether a
// logon name exists. baKeinBenutzer (255) has no case of its own and gets the general text of the
// default branch.
QString BenutzerAnmeldenMeldung(std::uint8_t ergebnis)
{
    switch (ergebnis) {
    case baAngemeldet:
        return QString();
    case baUnbekannterName:
    case baFalschesKennwort:
        return QStringLiteral("Die Kombination aus Benutzername und Kennwort stimmt nicht. Bitte überprüfen Sie Ihre Eingabe.");
    case baNameUndKennwortFehlen:
        // Spelled right (the old text read "weil werder Benutzername noch Kennwort eingeben wurde").
        return QStringLiteral("Die Anmeldung konnte nicht durchgeführt werden, weil weder Benutzername noch Kennwort eingegeben wurde.");
    case baNameFehlt:
        return QStringLiteral("Die Anmeldung konnte nicht durchgeführt werden, weil kein Benutzername eingegeben wurde.");
    case baKennwortFehlt:
        return QStringLiteral("Die Anmeldung konnte nicht durchgeführt werden, weil kein Kennwort eingegeben wurde.");
    default:
        return QStringLiteral("Die Anmeldung konnte aufgrund eines unbekannten Fehlers nicht ausgeführt werden.");
    }
}

// Construction and destruction are defined here because the header only forward-declares
// TBenutzerrechte, and the unique_ptr needs the complete type to delete it.
TBenutzer::TBenutzer() : bnRechte(std::make_unique<TBenutzerrechte>()) {}

TBenutzer::~TBenutzer() = default;

// Copies field by field because the class is not copyable: bnRechte belongs to one user alone. A
// field added to TBenutzer has to be added here as well, or the logged-on user will lack it.
std::uint8_t TBenutzer::BenutzerUebernehmen(const TBenutzer *b)
{
    if (!b)
        return 254;
    bnID = b->bnID;
    bnAnrede = b->bnAnrede;
    bnTitel = b->bnTitel;
    bnVorname = b->bnVorname;
    bnNachName = b->bnNachName;
    bnTelefon = b->bnTelefon;
    bnFax = b->bnFax;
    bnHandy = b->bnHandy;
    bnEmail = b->bnEmail;
    bnAbteilung = b->bnAbteilung;
    bnPosition = b->bnPosition;
    bnAnmeldeName = b->bnAnmeldeName;
    bnKennwort = b->bnKennwort;
    bnZeichen = b->bnZeichen;
    bnSchluessel = b->bnSchluessel;
    bnGruppenID = b->bnGruppenID;
    bnGruppenName = b->bnGruppenName;
    bnVersteckt = b->bnVersteckt;
    bnUnterschrift = b->bnUnterschrift;
    bnFoto = b->bnFoto;
    bnAnmerkungen = b->bnAnmerkungen;
    // The rights are loaded for the group ID just copied, not taken from b, so this call must come
    // after the assignment of bnGruppenID. If it throws, the other fields already hold the new
    // user.
    bnRechte->HoleRechte(bnGruppenID);
    return 0;
}

// Both IDs become -1000, which matches neither a built-in user (-100 to -102) nor an ordinary one
// (above 0).
std::uint8_t TBenutzer::BenutzerDatenZuruecksetzen(TBenutzer *b)
{
    if (!b)
        return 254;
    b->bnID = BenutzerIDKeiner;
    b->bnGruppenID = BenutzerIDKeiner;
    for (QString *t : {&b->bnAnrede, &b->bnTitel, &b->bnVorname, &b->bnNachName, &b->bnTelefon, &b->bnFax,
                       &b->bnHandy, &b->bnEmail, &b->bnAbteilung, &b->bnPosition, &b->bnAnmeldeName,
                       &b->bnKennwort, &b->bnZeichen, &b->bnSchluessel, &b->bnGruppenName})
        t->clear();
    b->bnVersteckt = false;
    b->bnAnmerkungen.clear();
    return 0;
}

namespace {

// A missing column, a NULL and data that cannot be decoded as JPEG all end in a null image, so
// callers test isNull() and need no error handling.
QImage jpegLesen(db::DataSet &row, const char *spalte)
{
    db::Field *f = row.findField(QLatin1String(spalte));
    if (!f || f->isNull())
        return QImage();
    QImage img;
    img.loadFromData(f->asBytes(), "JPEG");
    return img;
}

// Tolerates a column that the query did not select and returns an empty text for it.
QString textLesen(db::DataSet &row, const char *spalte)
{
    db::Field *f = row.findField(QLatin1String(spalte));
    return f ? f->asString() : QString();
}

} // namespace

// ID and USERGROUPID are fetched with field(), the remaining columns through findField() with a
// fallback for a column that is absent.
void TBenutzer::AusDatensatzLesen(db::DataSet &row)
{
    bnID = row.field(QStringLiteral("ID")).asInteger();
    bnAnrede = textLesen(row, "SALUTATION");
    bnTitel = textLesen(row, "TITLE");
    bnVorname = textLesen(row, "NAME2");
    bnNachName = textLesen(row, "NAME1");
    bnTelefon = textLesen(row, "PHONE");
    bnFax = textLesen(row, "FAX");
    bnHandy = textLesen(row, "MOBILE");
    bnEmail = textLesen(row, "EMAIL");
    bnAbteilung = textLesen(row, "DEPARTMENT");
    bnPosition = textLesen(row, "FIRM_POSITION");
    bnAnmeldeName = textLesen(row, "USERNAME");
    bnKennwort = textLesen(row, "USERPASSWORD");
    bnZeichen = textLesen(row, "USERCODE");
    bnSchluessel = textLesen(row, "USERKEY");
    bnGruppenID = row.field(QStringLiteral("USERGROUPID")).asInteger();
    db::Field *hidden = row.findField(QStringLiteral("HIDDEN"));
    // Only -1 marks a user as hidden; NULL, 0 or a missing column leave the user visible.
    bnVersteckt = hidden && !hidden->isNull() && hidden->asInteger() == -1;
    bnUnterschrift = jpegLesen(row, "SIGNATURE");
    bnFoto = jpegLesen(row, "PICTURE");
    const QString notes = textLesen(row, "NOTES");
    // Splitting an empty string would give a list with one empty line, so empty notes are turned
    // into an empty list explicitly.
    bnAnmerkungen = notes.isEmpty() ? QStringList() : notes.split(QLatin1Char('\n'));
}

// Registers the list globally as the source of user names; if several lists are created, the one
// constructed last is registered.
TBenutzerListe::TBenutzerListe()
{
    if (TGlobal *g = Global())
        g->glBenutzerNamen = this;
}

// Withdraws the registration only if it still points to this list, so that destroying an older
// list does not remove a newer one.
TBenutzerListe::~TBenutzerListe()
{
    if (TGlobal *g = Global(); g && g->glBenutzerNamen == this)
        g->glBenutzerNamen = nullptr;
}

// Linear search; the list keeps ownership, and nullptr means that no loaded user has this ID.
TBenutzer *TBenutzerListe::blHoleBenutzerdatenZuID(int id) const
{
    for (const auto &b : blBenutzerListe)
        if (b->bnID == id)
            return b.get();
    return nullptr;
}

QString TBenutzerListe::HoleAnmeldeNamenVonID(int id) const
{
    const TBenutzer *b = blHoleBenutzerdatenZuID(id);
    return b ? b->bnAnmeldeName : QString();
}

// Compare the result with -1 to detect a miss, not with "less than 0", because the built-in users
// have negative IDs too: the Administrator is found as -102.
int TBenutzerListe::HoleIDVonAnmeldeName(const QString &name) const
{
    for (const auto &b : blBenutzerListe)
        if (equalsIgnoringAsciiCase(b->bnAnmeldeName, name))
            return b->bnID;
    return -1;
}

// Turns a display text back into the logon name: "Muster (mm)" gives "mm". The text is rebuilt for
// each user and compared whole, so brackets inside a last name do no harm. The first match wins.
QString TBenutzerListe::AnmeldeNameZuBenutzerName(const QString &text) const
{
    for (const auto &b : blBenutzerListe) {
        const QString anzeige = QStringLiteral("%1 (%2)").arg(b->bnNachName, b->bnAnmeldeName);
        if (equalsIgnoringAsciiCase(anzeige, text))
            return b->bnAnmeldeName;
    }
    return QString();
}

// The Administrator counts even when hidden, other users only when visible. With -102 hidden,
// -100, 5 visible and 6 hidden the result is 2.
int TBenutzerListe::AnzahlAktiverBenutzer() const
{
    int n = 0;
    for (const auto &b : blBenutzerListe)
        if (b->bnID == BenutzerIDAdministrator || (b->bnID >= 1 && !b->bnVersteckt))
            ++n;
    return n;
}

// Name and password are checked for presence first, then the list is searched. The result code is
// meant for BenutzerAnmeldenMeldung.
std::uint8_t TBenutzerListe::BenutzerAnmelden(const QString &name, const QString &kennwort, TBenutzer &angemeldet,
                                              const QString &iniOrdner, int datenbankNummer) const
{
    const QString n = name.trimmed();
    const bool kennwortDa = !passwords::blank(kennwort);
    if (n.isEmpty() || !kennwortDa) {
        if (!n.isEmpty())
            return baKennwortFehlt;
        return kennwortDa ? baNameFehlt : baNameUndKennwortFehlen;
    }
    // Stays 255 only if the list is empty, since the loop replaces it on the first user.
    std::uint8_t ergebnis = baKeinBenutzer;
    bool nameGefunden = false;
    for (const auto &b : blBenutzerListe) {
        // "Löschen" in the users window keeps the row and its password: a deleted user logs on no more.
        const bool geloescht = b->bnVersteckt && b->bnGruppenID == -3;
        if (!geloescht && equalsIgnoringAsciiCase(b->bnAnmeldeName.trimmed(), n)) {
            // A wrong password does not end the search, so if two users share a logon name, the
            // password decides which of them is logged on.
            if (passwords::verify(kennwort, b->bnKennwort)) {
                angemeldet.BenutzerUebernehmen(b.get());
                // The return value is ignored: a missing INI file does not prevent the logon.
                LetzteAnmeldungSpeichern(iniOrdner, angemeldet.bnAnmeldeName, datenbankNummer);
                return baAngemeldet;
            }
            nameGefunden = true;
            ergebnis = baFalschesKennwort;
        }
        // Once a name has matched, later users with other names must not turn baFalschesKennwort
        // back into baUnbekannterName.
        if (!nameGefunden)
            ergebnis = baUnbekannterName;
    }
    return ergebnis;
}

// Empties the list before anything can fail, so after an exception it holds no users or only those
// read so far, never those of the previous company.
std::uint8_t TBenutzerListe::BenutzerListeAktualisieren(db::FbTransaction *Transaktion)
{
    blBenutzerListe.clear();
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    // The group labels are read once into a map instead of per user; a group ID without a row
    // yields an empty label.
    QHash<int, QString> gruppen;
    {
        db::FbQuery g(c.connection, c.transaction);
        g.sql() << QStringLiteral("select ID, LABEL from SUP_USER_GROUPS");
        g.open();
        for (g.first(); !g.eof(); g.next())
            gruppen.insert(g.field(QStringLiteral("ID")).asInteger(), g.field(QStringLiteral("LABEL")).asString());
    }
    db::FbQuery q(c.connection, c.transaction);
    // The three built-in users are loaded along with the ordinary ones, while the template (ID 0)
    // stays out. Hidden and deleted users are included, so each consumer has to filter them
    // itself.
    q.sql() << QStringLiteral("select *") << QStringLiteral("from BAS_USERS")
            << QStringLiteral("where (ID > 0) or (BAS_USERS.ID = -102) or (BAS_USERS.ID = -100) or (BAS_USERS.ID = -101)");
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        auto b = std::make_unique<TBenutzer>();
        b->AusDatensatzLesen(q);
        b->bnGruppenName = gruppen.value(b->bnGruppenID);
        blBenutzerListe.push_back(std::move(b));
    }
    return 0;
}

std::uint8_t TBenutzerListe::LetzteAnmeldungSpeichern(const QString &iniOrdner, const QString &anmeldeName,
                                                     int datenbankNummer)
{
    // The folder is joined without a separator and must end with one.
    const QString datei = iniOrdner + QStringLiteral("Ferolt.ini");
    // The file is never created here. The 254 belongs to this method alone and has nothing to do
    // with baKennwortFehlt.
    if (!QFileInfo::exists(datei))
        return 254;
    IniWertSchreiben(datei, QStringLiteral("LastLogonSettings"), QStringLiteral("Username"), anmeldeName);
    IniWertSchreiben(datei, QStringLiteral("LastLogonSettings"), QStringLiteral("DatabaseNo"),
                     QString::number(datenbankNummer));
    return 0;
}
