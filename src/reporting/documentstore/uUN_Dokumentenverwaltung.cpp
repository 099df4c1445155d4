/*
 * Maps document kinds to their tables, folders and labels, and saves, deletes, moves and exports
 * the entries and files of the document store. The functions share a fixed table indexed by kind,
 * which supplies the table names for the SQL. Paths are joined from the kind's folder, the
 * category number and the owner's label, and come back empty when they would leave the store, so
 * callers must test for that. Deletions, folder renames and exports made under a transaction also
 * register a step for its rollback, because the database cannot undo changes on disk.
 */
#include "uUN_Dokumentenverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/Trash.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/FileDialogRules.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <memory>

namespace {

// One row per document kind. word and number build the owner's label: for an offer "Angebot Nr. "
// followed by the value of OFFERNO. The generator is written as column=generator, the form handed
// to setGeneratorLinks.
struct KindInfo
{
    const char *table;
    const char *generator;
    const char *reference;
    const char *word;
    const char *number;
};

// The position is the numeric value of TDokumentArt, so rows must not be reordered: index 9 is the
// invoice row. Indexes 1 to 4 share the contact tables and are told apart by CONTACTTYPE. Row 0 is
// a blank filler that keeps index and kind equal.
const std::array<KindInfo, 16> &kinds()
{
    static const std::array<KindInfo, 16> k = {{
        {"", "", "", "", ""},
        {"BAS_CONTACT_DOCUMENTS", "ID=BAS_CONT_DOCS_PRIMARYKEY", "BAS_CONTACTS", "Kunde", "CONTACTNO"},
        {"BAS_CONTACT_DOCUMENTS", "ID=BAS_CONT_DOCS_PRIMARYKEY", "BAS_CONTACTS", "Lieferant", "CONTACTNO"},
        {"BAS_CONTACT_DOCUMENTS", "ID=BAS_CONT_DOCS_PRIMARYKEY", "BAS_CONTACTS", "Interessent", "CONTACTNO"},
        {"BAS_CONTACT_DOCUMENTS", "ID=BAS_CONT_DOCS_PRIMARYKEY", "BAS_CONTACTS", "Allgemeiner Kontakt", "CONTACTNO"},
        {"BAS_PRODUCT_DOCUMENTS", "ID=BAS_PROD_DOCS_PRIMARYKEY", "BAS_PRODUCTS", "Produkt", "PRODUCTNO"},
        {"MOV_OFFERS_DOCUMENTS", "ID=MOV_OFFERS_DOCS_PRIMARYKEY", "MOV_OFFERS", "Angebot", "OFFERNO"},
        {"MOV_ORDERS_DOCUMENTS", "ID=MOV_ORDERS_DOCS_PRIMARYKEY", "MOV_ORDERS", "Auftrag", "ORDERNO"},
        {"MOV_DELIVERIES_DOCUMENTS", "ID=MOV_DELIVERIES_DOCS_PRIMARYKEY", "MOV_DELIVERIES", "Lieferschein", "DELIVERYNO"},
        {"MOV_INVOICES_DOCUMENTS", "ID=MOV_INVOICES_DOCS_PRIMARYKEY", "MOV_INVOICES", "Rechnung", "INVOICENO"},
        {"MOV_DUNNINGS_DOCUMENTS", "ID=MOV_DUNNINGS_DOCS_PRIMARYKEY", "MOV_DUNNINGS", "Mahnung", "DUNNINGNO"},
        {"MOV_CREDITS_DOCUMENTS", "ID=MOV_CREDITS_DOCS_PRIMARYKEY", "MOV_CREDITS", "Gutschrift", "CREDITNO"},
        {"MOV_LETTERS_DOCUMENTS", "ID=MOV_LETTERS_DOCS_PRIMARYKEY", "MOV_LETTERS", "Brief", "LETTER_DATE"},
        {"BAS_COMPANY_DOCUMENTS", "ID=BAS_COMPANY_DOCS_PRIMARYKEY", "BAS_COMPANY", "", ""},
        {"MOV_PURCHASE_ORDERS_DOCUMENTS", "ID=MOV_PURCH_ORD_DOCS_PRIMARYKEY", "MOV_PURCHASE_ORDERS", "Bestellung", "PURCHASE_ORDERNO"},
        {"MOV_PRICE_INQUIRIES_DOCUMENTS", "ID=MOV_PRICE_INQUIR_DOC_PRIMARYKEY", "MOV_PRICE_INQUIRIES", "Preisanfrage", "PRICEINQUIRYNO"},
    }};
    return k;
}

// Null for 0 and for values outside 1 to 15, so a kind cast from a database integer, such as 16,
// cannot index past the table. Callers must test the result.
const KindInfo *kind(TDokumentArt art)
{
    const int i = int(art);
    return i >= 1 && i <= 15 ? &kinds()[size_t(i)] : nullptr;
}

TDateiAuswahlAufrufStelle aufrufStelle(TDokumentArt art)
{
    switch (art) {
    case dkaBetriebsintern: return daasDokumentenverwaltungBetriebsintern;
    case dkaBestellungen: return daasDokumentenverwaltungBestellungen;
    case dkaPreisanfragen: return daasDokumentenverwaltungPreisanfragen;
    // Computed by offset, so both enumerations must keep the same order from customers to letters:
    // kind 9 gives daasDokumentenverwaltung + 9. The kinds after letters do not follow this
    // pattern and are named one by one above.
    default: return art >= dkaKunden && art <= dkaBriefe ? TDateiAuswahlAufrufStelle(int(daasDokumentenverwaltung) + int(art))
                                                            : daasDokumentenverwaltung;
    }
}

bool isContactKind(TDokumentArt art) { return art >= dkaKunden && art <= dkaAllgemeineKontakte; }

// Null while no configuration is loaded; the callers then behave as if there were no store folder.
const TPfadEinstellungen *pfade()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->PfadEinstellungen() : nullptr;
}

QString withSlash(const QString &folder)
{
    // An empty folder stays empty; with a slash added it would turn into the root directory.
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Whether the path lies below the folder (never the folder itself): as written, and with every
// link followed, since a link inside the store may lead out of it (a write, move or delete there
// would reach a file outside).
bool liesBelow(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // The slash at the end of the folder keeps neighbours out: /store2/a starts with /store but
    // not with /store/. cleanPath folds ".." beforehand, so /store/x/../../a becomes /a and fails.
    return QDir::cleanPath(path).startsWith(withSlash(QDir::cleanPath(folder)))
           && filedialog::resolvedPath(path).startsWith(withSlash(filedialog::resolvedPath(folder)));
}

// Throws instead of returning null, so callers can use the result directly; those that report by
// result code catch the exception themselves.
TFO_HauptdatenModulDM &dm()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw FeroltException(QStringLiteral("Es ist keine Firmendatenbank geöffnet."));
    return *m;
}

int count(db::FbTransaction *t, const QString &table, TDokumentArt art)
{
    HourglassCursor sanduhr;
    auto c = dm().HoleFreienTEMPCursor(t);
    // The table name is joined into the SQL text, so it must come from the kind table and not from
    // input. Contact kinds need the extra filter, or suppliers would be counted as customers.
    c->sql() << QStringLiteral("select count(ID) as ANZAHL from ") + table + QStringLiteral(" where (ID > 0)") +
                    (isContactKind(art) ? QStringLiteral(" and (CONTACTTYPE = %1)").arg(int(art)) : QString());
    c->open();
    return c->eof() ? 0 : c->field(QStringLiteral("ANZAHL")).asInteger();
}

// The file moved to the trash goes back where it was when the transaction is undone.
void removeWithWayBack(db::FbTransaction *t, const QString &file)
{
    QString trashed;
    if (!Trash::moveToTrash(file, &trashed))
        throw FeroltException(QStringLiteral("Die Datei \"%1\" konnte nicht entfernt werden.").arg(file));
    const QString folder = QFileInfo(file).absolutePath();
    // Remembered because restoring the file needs its folder, which has to be made again if it was
    // removed here.
    const bool folderRemoved = IstOrdnerLeer(withSlash(folder)) && QDir().rmdir(folder);
    // The lambda captures copies, since it runs after this function has returned. Without a
    // transaction there is no way back.
    if (t)
        t->beimRollback([trashed, file, folderRemoved, folder] {
            if (folderRemoved)
                QDir().mkpath(folder);
            Trash::restore(trashed, file);
        });
}

} // namespace

QString DokumententabelleZuDokumentArtErmitteln(TDokumentArt art)
{
    const KindInfo *k = kind(art);
    return k ? QString::fromLatin1(k->table) : QString();
}

QString ReferenzTabelleZuDokumentArtErmitteln(TDokumentArt art)
{
    const KindInfo *k = kind(art);
    return k ? QString::fromLatin1(k->reference) : QString();
}

// The reverse of DokumententabelleZuDokumentArtErmitteln. Only the contact table needs kontaktTyp,
// as it serves four kinds: type 2 gives the supplier kind. A type outside 1 to 4 trips the
// assertion where assertions are active and gives dkaAlle otherwise. For other tables the type is
// ignored.
TDokumentArt DokumentArtZuDokumententabelleErmitteln(const QString &tabelle, int kontaktTyp)
{
    if (tabelle.compare(QLatin1String("BAS_CONTACT_DOCUMENTS"), Qt::CaseInsensitive) == 0) {
        Q_ASSERT(kontaktTyp >= 1 && kontaktTyp <= 4);
        return kontaktTyp >= 1 && kontaktTyp <= 4 ? TDokumentArt(kontaktTyp) : dkaAlle;
    }
    for (int i = 5; i <= 15; ++i)
        if (tabelle.compare(QLatin1String(kinds()[size_t(i)].table), Qt::CaseInsensitive) == 0)
            return TDokumentArt(i);
    return dkaAlle;
}

// Empty for an unknown kind, without settings, or when no client folder is set;
// DokumentPfadErmitteln then builds no path.
QString DokumentArtVerzeichnisErmitteln(TDokumentArt art)
{
    const TPfadEinstellungen *p = pfade();
    return kind(art) && p && !p->DokumenteMitMandant().isEmpty() ? p->DokumenteMitMandant(int(art)) : QString();
}

// Fills up to four digits: 7 becomes 0007, while 12345 keeps its five digits.
QString KategorieOrdnernummerFormatieren(int nummer) { return QStringLiteral("%1").arg(nummer, 4, 10, QLatin1Char('0')); }

QString KategorieVerzeichnisErmitteln(db::FbTransaction *t, int kategorieID)
{
    auto c = dm().HoleFreienTEMPCursor(t);
    c->sql() << QStringLiteral("select ID, CATEGORY_FOLDERNO, CATEGORY_TYPE") << QStringLiteral("from SUP_DOCUMENT_CATEGORIES")
             << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(kategorieID);
    c->open();
    // An unknown category gives an empty path, which AnzahlDateienImKategorieVerzeichnis counts as
    // no files.
    if (c->eof())
        return {};
    const TDokumentArt art = TDokumentArt(c->field(QStringLiteral("CATEGORY_TYPE")).asInteger());
    // A category whose type is not one of the 15 kinds has no kind folder; its folder is looked
    // for directly under the client's folder.
    QString ordner = DokumentArtVerzeichnisErmitteln(art);
    if (ordner.isEmpty() && pfade())
        ordner = pfade()->DokumenteMitMandant();
    return ordner + KategorieOrdnernummerFormatieren(c->field(QStringLiteral("CATEGORY_FOLDERNO")).asInteger());
}

bool LiegtImDokumentenordner(const QString &ordner)
{
    return pfade() && liesBelow(ordner, pfade()->DokumenteMitMandant());
}

int AnzahlDateienImKategorieVerzeichnis(db::FbTransaction *t, int kategorieID)
{
    const QString ordner = KategorieVerzeichnisErmitteln(t, kategorieID);
    // A category may have no directory on disk yet; that counts as 0 and is no error.
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return 0;
    QStringList dateien;
    DateienSuchen(withSlash(ordner), QStringLiteral("*.*"), dateien, true);
    return int(dateien.size());
}

// Category 7, label 42, sub-folder "Fotos", name "plan" and extension ".pdf" give
// 0007/42/Fotos/plan.pdf below the start folder; an empty label or sub-folder is left out together
// with its slash. With basis given, the path starts there and the kind plays no part, which is how
// exports are laid out.
QString DokumentPfadErmitteln(const QString &basis, const TDokumentdatensatz &d)
{
    const QString start = basis.isEmpty() ? DokumentArtVerzeichnisErmitteln(d.DokumentArt) : withSlash(basis);
    if (start.isEmpty())
        return {};
    QString pfad = start + KategorieOrdnernummerFormatieren(d.KategorieOrdnernummer) + QLatin1Char('/');
    if (!d.ReferenzBezeichnung.isEmpty())
        pfad += d.ReferenzBezeichnung + QLatin1Char('/');
    if (!d.ReferenzUnterverzeichnis.isEmpty())
        pfad += withSlash(d.ReferenzUnterverzeichnis);
    pfad += d.Dateiname + d.Dateiendung;
    // Labels, sub-folders and names come from users and files: none may lead out of the store.
    const QString wurzel = basis.isEmpty() ? (pfade() ? pfade()->DokumenteMitMandant() : QString()) : basis;
    // The default start is checked against the client's whole folder, a given basis against
    // itself. An empty result means the path was refused, and callers must not go on with it.
    if (!liesBelow(pfad, wurzel))
        return {};
    const QString sauber = QDir::cleanPath(pfad);
    // cleanPath drops a slash at the end; it is put back when the path names a folder, so the
    // result can still be told from a file and be extended.
    return pfad.endsWith(QLatin1Char('/')) ? withSlash(sauber) : sauber;
}

// Builds a path without a full record. With name and extension left empty it gives the owner's
// folder, ending in a slash.
QString DokumentPfadAusTeilenErmitteln(const QString &basis, TDokumentArt art, int kategorieOrdnernummer,
                                       const QString &referenz, const QString &unterverzeichnis, const QString &dateiname,
                                       const QString &dateiendung)
{
    TDokumentdatensatz d;
    d.Initialisieren();
    d.DokumentArt = art;
    d.KategorieOrdnernummer = kategorieOrdnernummer;
    d.ReferenzBezeichnung = referenz;
    d.ReferenzUnterverzeichnis = unterverzeichnis;
    d.Dateiname = dateiname;
    d.Dateiendung = dateiendung;
    return DokumentPfadErmitteln(basis, d);
}

// The part between the owner's folder and the file name: /s/0007/42/Fotos/plan.pdf with /s/0007/42
// gives "Fotos/". A file directly in the owner's folder gives an empty string, and so does one
// outside it. DokumentPfadErmitteln accepts the result with its slash.
QString ReferenzUnterverzeichnisErmitteln(const QString &dateipfad, const QString &referenzverzeichnis)
{
    if (dateipfad.isEmpty() || referenzverzeichnis.isEmpty())
        return {};
    const QString ordner = dateipfad.left(dateipfad.lastIndexOf(QLatin1Char('/')) + 1);
    const QString referenz = withSlash(referenzverzeichnis);
    // Names on Linux differ by case: only the exact owner folder is taken off.
    return ordner.startsWith(referenz) ? ordner.mid(referenz.size()) : QString();
}

// Cuts after the first closing bracket, so later ones stay: "(0007) Plan (alt)" gives "Plan
// (alt)". Text without a bracket gives an empty string, not the text itself.
QString KategorieBezeichnungAusAnzeigetextErmitteln(const QString &text)
{
    const int i = text.indexOf(QLatin1Char(')'));
    return i < 0 ? QString() : text.mid(i + 1).trimmed();
}

// A linked entry names its file directly, so the path is returned as it is. A stored entry's path
// is relative to Dokumente(), not to the client's folder, and comes back empty when it leads out
// of there or when no store folder is known.
QString GespeicherteDateiErmitteln(const QString &dateipfad, bool verwiesen)
{
    if (dateipfad.isEmpty())
        return {};
    if (verwiesen)
        return dateipfad;
    const QString dokumente = pfade() ? pfade()->Dokumente() : QString();
    const QString voll = withSlash(dokumente) + dateipfad;
    return liesBelow(voll, dokumente) ? QDir::cleanPath(voll) : QString();
}

// kurz becomes the owner's ID, so the folder named after it stays the same when the owner's name
// or number changes; lang is the readable form, such as "Rechnung Nr. 1001; " and the name. Both
// are cleared at the start and again after an error, so no half-built label is left. They stay
// empty for a missing owner and for internal company documents, which have no label.
void ReferenzBezeichnungZuDokumentArtErmitteln(db::FbTransaction *t, TDokumentArt art, int referenzID, QString &kurz,
                                               QString &lang)
{
    kurz.clear();
    lang.clear();
    const KindInfo *k = kind(art);
    if (referenzID < 1 || !k || art == dkaBetriebsintern)
        return;
    try {
        auto c = dm().HoleFreienTEMPCursor(t);
        if (isContactKind(art)) {
            // All contact kinds share this table, so the type is checked along with the ID: a
            // supplier's ID asked for as a customer finds nothing.
            c->sql() << QStringLiteral("select * from BAS_CONTACTS where (CONTACTTYPE = :CONTACTTYPE) and (ID = :ID)");
            c->param(QStringLiteral("CONTACTTYPE")).setInteger(int(art));
        } else {
            c->sql() << QStringLiteral("select * from %1 where (ID = :ID)").arg(QLatin1String(k->reference));
        }
        c->param(QStringLiteral("ID")).setInteger(referenzID);
        c->open();
        if (c->eof())
            return;
        const QString wort = QString::fromUtf8(k->word);
        QString l;
        if (art == dkaProdukte) {
            l = wort + QStringLiteral(" Nr. ") + c->field(QStringLiteral("PRODUCTNO")).asString();
            const QString beschreibung = c->field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString();
            if (!beschreibung.isEmpty())
                l += QStringLiteral("; ") + beschreibung;
        } else if (art == dkaBriefe) {
            l = wort + QStringLiteral(" vom ") + c->field(QStringLiteral("LETTER_DATE")).asDateTime().date().toString(QStringLiteral("dd.MM.yyyy")) +
                QStringLiteral("; ") + c->field(QStringLiteral("NAME1")).asString();
        } else {
            l = wort + QStringLiteral(" Nr. ") + c->field(QString::fromLatin1(k->number)).asString() + QStringLiteral("; ") +
                c->field(QStringLiteral("NAME1")).asString();
        }
        // The labels name folders.
        kurz = GueltigenDateinamenErzeugen(QString::number(c->field(QStringLiteral("ID")).asInteger()));
        lang = GueltigenDateinamenErzeugen(l);
    } catch (...) {
        kurz.clear();
        lang.clear();
    }
}

int NaechsteKategorieOrdnernummerErmitteln(db::FbTransaction *t, TDokumentArt art)
{
    auto q = dm().HoleFreieTEMPQuery(t);
    q->sql() << QStringLiteral("select max(CATEGORY_FOLDERNO) as MAX_FOLDERNO") << QStringLiteral("from SUP_DOCUMENT_CATEGORIES")
             << QStringLiteral("where (ID > 0) and (CATEGORY_TYPE = :CATEGORY_TYPE)");
    q->param(QStringLiteral("CATEGORY_TYPE")).setInteger(int(art));
    q->open();
    const db::Field &m = q->field(QStringLiteral("MAX_FOLDERNO"));
    // max over no rows still returns one row, holding null, so isNull catches the kind that has no
    // category yet; numbering then starts at 2. With 5 as the highest number the result is 6.
    return q->eof() || m.isNull() ? 2 : m.asInteger() + 1;
}

bool ReferenzdatenVorhanden(db::FbTransaction *t, TDokumentArt art, bool meldung)
{
    const QString tabelle = ReferenzTabelleZuDokumentArtErmitteln(art);
    // An unknown kind has no table name and must not reach count, which would build invalid SQL.
    // meldung decides only whether the user is told, not the result.
    if (!tabelle.isEmpty() && count(t, tabelle, art) > 0)
        return true;
    if (meldung)
        MeldungHinweis(QStringLiteral("Beim Erfassen eines neuen Datensatzes in der Dokumentenverwaltung muss eine Zuordnung zu "
                                      "einem Referenzdatensatz (z.B. zu einem Kunden oder einem Angebot) erfolgen.\n\rDa für die "
                                      "ausgewählte Dokumentart noch keine Referenzdaten existieren, kann kein neues Dokument "
                                      "erstellt werden!"));
    return false;
}

bool FirmendatenFuerDokumenteVorhanden(db::FbTransaction *t)
{
    auto c = dm().HoleFreienTEMPCursor(t);
    c->sql() << QStringLiteral("select count(ID) as ANZAHL from BAS_COMPANY where (ID = 1)");
    c->open();
    if (!c->eof() && c->field(QStringLiteral("ANZAHL")).asInteger() > 0)
        return true;
    // A firm whose set-up was left before its address was saved has no such row: storing would
    // only end in the database's foreign-key error after the file was chosen.
    MeldungHinweis(QStringLiteral("Betriebsinterne Dokumente gehören zu den Firmendaten, die für diesen Mandanten noch nicht erfasst "
                                  "sind.\n\rBitte erfassen Sie zuerst die Anschrift Ihrer Firma unter \"Einstellungen\" - "
                                  "\"Konfiguration...\" - \"Firmendaten\"; danach können Sie betriebsinterne Dokumente speichern."));
    return false;
}

bool DokumenteVorhanden(db::FbTransaction *t, TDokumentArt art)
{
    const QString tabelle = DokumententabelleZuDokumentArtErmitteln(art);
    return !tabelle.isEmpty() && count(t, tabelle, art) >= 1;
}

bool DokumentPfadPasst(const QString &dateipfad)
{
    // The width of FILEPATH.
    constexpr int breite = 255;
    // 255 characters still fit, 256 do not.
    if (dateipfad.size() <= breite)
        return true;
    MeldungFehler(QStringLiteral("Der Pfad der Datei \"%1\" ist mit %2 Zeichen zu lang; die Dokumentenverwaltung speichert höchstens "
                                 "%3 Zeichen.\n\rBitte kürzen Sie den Dateinamen oder wählen Sie einen kürzeren Unterordner.")
                      .arg(QFileInfo(dateipfad).fileName())
                      .arg(dateipfad.size())
                      .arg(breite));
    return false;
}

// Returns the entry's ID, 0 for an unknown kind or an exception, and -2 when the path is too long
// or posting fails. Any value below 1 therefore means that no entry can be relied on.
int DokumentDatensatzSpeichern(db::FbTransaction *t, const TDokumentdatensatz &d)
{
    const KindInfo *k = kind(d.DokumentArt);
    if (!k)
        return 0;
    if (!DokumentPfadPasst(d.DateipfadRelativ))
        return -2;
    try {
        auto q = dm().HoleFreieTEMPQuery(t);
        q->setLive(true);
        q->setReadOnly(false);
        q->setGeneratorLinks({QString::fromLatin1(k->generator)});
        QString sql = QStringLiteral("select * from %1 where (REFERENCEID = :REFERENCEID)").arg(QLatin1String(k->table));
        if (isContactKind(d.DokumentArt))
            sql += QStringLiteral(" and (CONTACTTYPE = :CONTACTTYPE)");
        // Only an existing entry is narrowed down by ID. For a new one the query opens on the
        // owner's entries, which stay untouched because a row is appended.
        if (d.ID > 0)
            sql += QStringLiteral(" and (ID = :ID)");
        q->sql() << sql;
        q->param(QStringLiteral("REFERENCEID")).setInteger(d.ReferenzID);
        if (isContactKind(d.DokumentArt))
            q->param(QStringLiteral("CONTACTTYPE")).setInteger(int(d.DokumentArt));
        if (d.ID > 0)
            q->param(QStringLiteral("ID")).setInteger(d.ID);
        q->open();
        // An ID that no longer exists, or belongs to another owner, finds no row; the entry is
        // then added as new, so callers must go on with the returned ID and not with d.ID.
        const bool neu = q->eof() || d.ID < 1;
        if (neu)
            q->append();
        else
            q->edit();
        companycontext::stampAudit(*q, neu);
        // text and zahl write only when there is a value. On an edit, an empty string or a number
        // below 1 leaves the column as it was, so fields cannot be cleared through them.
        auto text = [&](const char *spalte, const QString &wert) {
            if (!wert.isEmpty())
                q->field(QLatin1String(spalte)).setString(wert);
        };
        auto zahl = [&](const char *spalte, int wert) {
            if (wert > 0)
                q->field(QLatin1String(spalte)).setInteger(wert);
        };
        zahl("REFERENCEID", d.ReferenzID);
        if (isContactKind(d.DokumentArt))
            q->field(QStringLiteral("CONTACTTYPE")).setInteger(int(d.DokumentArt));
        text("REFERENCE", d.ReferenzBezeichnung);
        text("REFERENCELABEL", d.ReferenzBezeichnung_Lang);
        text("CATEGORY", d.Kategorie);
        zahl("CATEGORY_FOLDERNO", d.KategorieOrdnernummer);
        text("FILENAME", d.Dateiname);
        text("FILEEXTENSION", d.Dateiendung);
        // Index 0 is an icon too: the first file type the program met.
        if (d.Iconhandle >= 0)
            q->field(QStringLiteral("FILEICONHANDLE")).setInteger(d.Iconhandle);
        zahl("FILETYPE_ICONID", d.IconID);
        text("FILEPATH", d.DateipfadRelativ);
        text("FILEHASH", d.DateiHash);
        // -1 stands for true here; DateiVerknuepft and DokumentDatensatzLoeschen test for exactly
        // this value. AUTOATTACH goes back to 0 with every save, edits included.
        q->field(QStringLiteral("REFERENCED")).setInteger(d.Verwiesen ? -1 : 0);
        q->field(QStringLiteral("AUTOATTACH")).setInteger(0);
        text("NOTES", d.Anmerkungen);
        if (DatensatzPostenMitWiederholung(q.get(), QStringLiteral("Fehler beim Speichern des Dokumentes aufgetreten.\n\r\n\r[%s]"),
                                           true) != 0)
            return -2;
        // Read only after posting succeeded, so a new entry's ID is known to the caller.
        return q->field(QStringLiteral("ID")).asInteger();
    } catch (...) {
        return 0;
    }
}

bool DateiVerknuepft(db::FbTransaction *t, const QString &datei)
{
    QStringList tabellen;
    // Gathers each table name once: the contact table stands in the kind table four times and
    // would be queried four times, and row 0 has no name to query.
    for (const KindInfo &k : kinds())
        if (const QString name = QLatin1String(k.table); !name.isEmpty() && !tabellen.contains(name))
            tabellen << name;
    for (const QString &name : std::as_const(tabellen)) {
        auto c = dm().HoleFreienTEMPCursor(t);
        // Compares the path as text with linked entries only; entries of stored files carry
        // REFERENCED 0 and do not count.
        c->sql() << QStringLiteral("select count(ID) as ANZAHL from ") + name
                 << QStringLiteral("where (REFERENCED = -1) and (FILEPATH = :FILEPATH)");
        c->param(QStringLiteral("FILEPATH")).setString(datei);
        c->open();
        if (!c->eof() && c->field(QStringLiteral("ANZAHL")).asInteger() > 0)
            return true;
    }
    return false;
}

// Result 1 means deleted. 255 means there was nothing to do (unknown kind or ID below 1), 254 that
// the user declined, 253 that the file could not be removed, 252 that no savepoint could be set,
// and 0 that an exception occurred. Other values come from DatensaetzeLoeschen as they are. With t
// the work joins the caller's transaction; without it the function runs one of its own.
std::uint8_t DokumentDatensatzLoeschen(db::FbTransaction *t, TDokumentArt art, int ID, bool dateiLoeschen, bool bestaetigen,
                                       bool nachfragen)
{
    static const QString savepoint = QStringLiteral("DokumentDatensatzLoeschen");
    std::unique_ptr<db::FbTransaction> eigene;
    db::FbTransaction *arbeit = t;
    try {
        if (t) {
            try {
                // A savepoint lets a failed deletion be undone without losing what the caller did
                // earlier in the same transaction.
                t->savepoint(savepoint);
            } catch (...) {
                return 252;
            }
        } else {
            db::TransactionOptions o;
            o.isolation = db::Isolation::Snapshot;
            eigene = std::make_unique<db::FbTransaction>(&dm().IB_ConnectionMain, o);
            eigene->start();
            arbeit = eigene.get();
        }
    } catch (...) {
        return 0;
    }
    // Undoes this deletion alone in the caller's transaction, or everything in an own one. Errors
    // are swallowed so that the result code still reaches the caller.
    auto zurueck = [&] {
        try {
            if (t)
                t->rollbackToSavepoint(savepoint);
            else if (eigene && eigene->isActive())
                eigene->rollback();
        } catch (...) {
        }
    };
    // Releasing the savepoint commits nothing: the deletion stays pending until the caller ends
    // its transaction.
    auto freigeben = [&] {
        if (t) {
            try {
                t->releaseSavepoint(savepoint);
            } catch (...) {
            }
        }
    };
    std::uint8_t ergebnis = 255;
    try {
        if (nachfragen && FrageDatenLoeschen() != ferolt::ui::ButtonYes) {
            freigeben();
            return 254;
        }
        const QString tabelle = DokumententabelleZuDokumentArtErmitteln(art);
        if (!tabelle.isEmpty() && ID > 0) {
            // Path and link flag are read before the row is deleted, since nothing could supply
            // them afterwards. The inner block ends the query before the deletion starts.
            QString datei;
            bool verwiesen = false;
            {
                auto q = dm().HoleFreieTEMPQuery(arbeit);
                q->sql() << QStringLiteral("select FILEPATH, REFERENCED from %1 where ID = :ID").arg(tabelle);
                q->param(QStringLiteral("ID")).setInteger(ID);
                q->open();
                if (!q->eof()) {
                    verwiesen = q->field(QStringLiteral("REFERENCED")).asInteger() == -1;
                    datei = GespeicherteDateiErmitteln(q->field(QStringLiteral("FILEPATH")).asString(), verwiesen);
                }
            }
            TLoeschOptionen optionen;
            LoeschOptionenSetzen(optionen, false, false, false, false, false);
            ergebnis = DatensaetzeLoeschen(arbeit, tabelle, QStringLiteral("ID=%1").arg(ID), optionen);
            if (ergebnis == 1) {
                // A link's file is not ours; a stored file outside the store is never touched, nor one
                // another entry links to (it would lose its document).
                if (dateiLoeschen && !verwiesen && !datei.isEmpty() && QFileInfo(datei).isFile()
                    && !DateiVerknuepft(arbeit, datei)) {
                    // By now the row is gone; a "no" here keeps the file on disk but still deletes
                    // the entry.
                    const bool gewollt = !nachfragen || FrageDokumentLoeschen(datei) == ferolt::ui::ButtonYes;
                    if (gewollt) {
                        try {
                            removeWithWayBack(arbeit, datei);
                        } catch (...) {
                            // The row must come back as well, or the file would stay in the store
                            // with no entry pointing to it.
                            zurueck();
                            freigeben();
                            return 253;
                        }
                    }
                }
                // Only an own transaction is committed here; whether a passed one is kept is up to
                // the caller.
                if (!t && bestaetigen)
                    eigene->commit();
            }
        }
    } catch (...) {
        zurueck();
        ergebnis = 0;
    }
    freigeben();
    // Reached with an own transaction still open when bestaetigen is false or the deletion did not
    // succeed. Rolling back also runs the step that removeWithWayBack registered.
    if (eigene && eigene->isActive())
        eigene->rollback();
    return ergebnis;
}

namespace {

// "name (2).ext", "(3)" ... when the name is taken.
QString freierName(const QString &ziel)
{
    if (!QFileInfo::exists(ziel))
        return ziel;
    const QFileInfo i(ziel);
    // completeBaseName stops at the last dot, so a.tar.gz becomes "a.tar (2).gz". Numbering starts
    // at 2, as the taken name counts as the first.
    const QString ext = i.suffix().isEmpty() ? QString() : QLatin1Char('.') + i.suffix();
    for (int n = 2;; ++n) {
        const QString kandidat = i.absolutePath() + QLatin1Char('/') + i.completeBaseName() + QStringLiteral(" (%1)").arg(n) + ext;
        if (!QFileInfo::exists(kandidat))
            return kandidat;
    }
}

// Sizes are compared first, so the loop can read both files in equal blocks of 65536 bytes without
// one ending early. A file that cannot be opened counts as different, which keeps
// einzelnVerschieben from removing the original.
bool gleicherInhalt(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd())
        if (fa.read(1 << 16) != fb.read(1 << 16))
            return false;
    return true;
}

bool einzelnVerschieben(const QString &quelle, const QString &ziel)
{
    // Neither rename nor copy overwrites an existing target: both fail, and the function returns
    // before the clean-up at the end could delete a file it did not make.
    if (QFile::rename(quelle, ziel))
        return true;
    // Another file system: copy, compare, then remove the original.
    if (!QFile::copy(quelle, ziel))
        return false;
    if (gleicherInhalt(quelle, ziel) && QFile::remove(quelle))
        return true;
    // The copy differs or the original could not be removed: the copy goes, so the file remains
    // once, at its old place.
    QFile::remove(ziel);
    return false;
}

} // namespace

// Moves quellen[i] to ziele[i]. The first failure moves the earlier files back and ends the call
// with false, so callers need not handle a half-finished move.
bool DateienVerschieben(const QStringList &quellen, const QStringList &ziele, const QString &titel)
{
    if (quellen.size() != ziele.size())
        return false;
    FortschrittsAnzeigeStarten(titel, QString(), false, double(quellen.size()), false);
    // The destructor closes the progress display on each way out, the early return after a failure
    // included.
    struct Ende
    {
        ~Ende() { FortschrittsAnzeigeBeenden(); }
    } ende;
    QList<QPair<QString, QString>> erledigt;
    for (int i = 0; i < quellen.size(); ++i) {
        FortschrittsAnzeigeAktualisieren(QFileInfo(quellen[i]).fileName(), false, double(i));
        const QString ziel = freierName(ziele[i]);
        if (!QDir().mkpath(QFileInfo(ziel).absolutePath()) || !einzelnVerschieben(quellen[i], ziel)) {
            // What moved goes back, so the store stays whole.
            for (auto it = erledigt.crbegin(); it != erledigt.crend(); ++it) {
                QDir().mkpath(QFileInfo(it->first).absolutePath());
                einzelnVerschieben(it->second, it->first);
            }
            return false;
        }
        // Keeps the target really used, which freierName may have changed from ziele[i]; the way
        // back depends on it.
        erledigt << qMakePair(quellen[i], ziel);
    }
    return true;
}

// Deals with the files an owner leaves behind: they are exported, or their folders renamed. The
// caller keeps the reference parameters from one owner to the next, so deleting several asks only
// once. Results: 1 handled, 2 nothing to do, 0 no categories for the kind, 250 question cancelled,
// 252 no export folder chosen, 253 export failed, 254 an exception.
std::uint8_t DokumenteBeimLoeschenDesDatensatzesBehandeln(db::FbTransaction *t, TDokumentArt art, int referenzID,
                                                         bool &frageGestellt, QString &exportverzeichnis, bool &umbenennen,
                                                         std::uint8_t &pruefstatus)
{
    try {
        // The caller deleted the owner in its transaction; what it held is read as committed, in
        // the main transaction, where the owner and its rows still stand.
        db::FbTransaction *const gespeichert = nullptr;
        // Below 2 means not checked yet, 2 that the kind has documents, 3 that it has none. The
        // value goes back to the caller, so the count need not be repeated for the next owner of
        // the same kind.
        if (pruefstatus < 2)
            pruefstatus = DokumenteVorhanden(gespeichert, art) ? 2 : 3;
        if (pruefstatus != 2)
            return 2;
        QList<int> ordnernummern;
        {
            auto c = dm().HoleFreienTEMPCursor(gespeichert);
            c->sql() << QStringLiteral("select CATEGORY_FOLDERNO ") << QStringLiteral("from SUP_DOCUMENT_CATEGORIES ")
                     << QStringLiteral("where (CATEGORY_TYPE = :CATEGORY_TYPE)");
            c->param(QStringLiteral("CATEGORY_TYPE")).setInteger(int(art));
            for (c->open(); !c->eof(); c->next())
                ordnernummern << c->field(QStringLiteral("CATEGORY_FOLDERNO")).asInteger();
        }
        if (ordnernummern.isEmpty())
            return 0;
        QString kurz, lang;
        ReferenzBezeichnungZuDokumentArtErmitteln(gespeichert, art, referenzID, kurz, lang);
        // Folders are named after the ID, so they can be found even when the label could not be
        // read.
        if (kurz.isEmpty())
            kurz = QString::number(referenzID);

        std::uint8_t ergebnis = 2;
        bool gefunden = false;
        QStringList quellen, ziele, eigentuemerOrdner, gesperrteOrdner;
        // Takes the progress window out of its stay-on-top style while a dialog is open, as it
        // could otherwise cover the question the user has to answer.
        auto questionOverProgress = [](auto frage) {
            FortschrittsAnzeigeFormStyleSetzen(TFormStyle::fsNormal);
            const int antwort = frage();
            FortschrittsAnzeigeFormStyleSetzen(TFormStyle::fsStayOnTop);
            return antwort;
        };
        for (const int nummer : ordnernummern) {
            const QString eigentuemer = DokumentPfadAusTeilenErmitteln(QString(), art, nummer, kurz, QString(), QString(), QString());
            // An owner need not have a folder in each category. Missing and empty ones are passed
            // over, so the question below appears only once a file has been found.
            if (eigentuemer.isEmpty() || !QFileInfo(eigentuemer).isDir())
                continue;
            QStringList dateien;
            DateienSuchen(eigentuemer, QStringLiteral("*.*"), dateien, true);
            if (dateien.isEmpty())
                continue;
            gefunden = true;
            if (!frageGestellt) {
                frageGestellt = true;
                const int antwort = questionOverProgress([] {
                    return FrageJaNeinAbbrechen(
                        QStringLiteral("Möchten Sie die dazugehörigen Dokumente vor dem Löschen exportieren?\n\r\n\rWenn Sie \"nein\" "
                                       "wählen, bleiben die Dokumente an ihrem bisherigen Speicherort und lediglich die "
                                       "entsprechenden übergeordneten Verzeichnisse werden umbenannt."));
                });
                if (antwort == ferolt::ui::ButtonNo) {
                    umbenennen = true;
                    // 251 is used only inside this function: it marks that renaming was chosen and
                    // is turned into 1 at the end.
                    ergebnis = 251;
                } else if (antwort != ferolt::ui::ButtonYes) {
                    return 250;
                }
            }
            if (umbenennen) {
                bool frei = true;
                // One file in use is enough to leave the whole folder alone. It is noted for the
                // message at the end, and the other categories still get their turn.
                for (const QString &d : dateien)
                    if (IstDateiInBenutzung(d, true)) {
                        frei = false;
                        break;
                    }
                if (!frei) {
                    gesperrteOrdner << QDir::toNativeSeparators(QDir::cleanPath(eigentuemer));
                    continue;
                }
                const QString kategorieOrdner = QFileInfo(QDir::cleanPath(eigentuemer)).absolutePath();
                // The new folder stays beside the old one in the same category and carries the
                // readable label, such as "[x] Rechnung Nr. 1001; " and the name, or the ID when
                // there is no label.
                const QString neu = freierName(kategorieOrdner + QStringLiteral("/[x] ") + (lang.isEmpty() ? kurz : lang));
                const QString alt = QDir::cleanPath(eigentuemer);
                if (QDir().rename(alt, neu)) {
                    ergebnis = 1;
                    // If the owner's deletion is rolled back, its entries still name the old
                    // folder, so the old name has to return too.
                    if (t)
                        t->beimRollback([alt, neu] { QDir().rename(neu, alt); });
                }
                continue;
            }
            // Asked for only while no folder is known; the choice goes back to the caller and also
            // serves the remaining categories.
            if (exportverzeichnis.isEmpty()) {
                TOeffnenDialogEingabeParameter p;
                // Spelled right (the old text read "Verzeichnis auswahlen").
                OeffnenDialogParameterFuerOrdnerauswahl(p, QStringLiteral("Öffnen..."), QStringLiteral("Verzeichnis auswählen"),
                                                        aufrufStelle(art),
                                                        QString());
                TDateiSystemEintraege eintraege;
                QString erster, filter;
                const quint8 wahl = questionOverProgress(
                    [&] { return int(DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, erster, filter)); });
                if (wahl != 0 || erster.isEmpty())
                    return 252;
                exportverzeichnis = erster;
            }
            for (const QString &d : dateien) {
                const QFileInfo i(d);
                // The layout below the store is kept: a file at 0007/42/Fotos/plan.pdf gets the
                // same relative path in the export folder.
                const QString ziel = DokumentPfadAusTeilenErmitteln(exportverzeichnis, art, nummer, kurz,
                                                                    ReferenzUnterverzeichnisErmitteln(d, eigentuemer),
                                                                    i.completeBaseName(),
                                                                    i.suffix().isEmpty() ? QString() : QLatin1Char('.') + i.suffix());
                // An empty target means the path was refused; the file then stays where it is.
                if (ziel.isEmpty())
                    continue;
                // The three lists grow together: one index names the same file in each of them,
                // and both the move and the clean-up rely on it.
                quellen << d;
                ziele << ziel;
                eigentuemerOrdner << eigentuemer;
            }
        }
        if (!gefunden)
            ergebnis = 2;
        else if (quellen.isEmpty())
            ergebnis = umbenennen ? 1 : ergebnis;
        else if (DateienVerschieben(quellen, ziele, QStringLiteral("Dokumente werden exportiert..."))) {
            // Emptied folders go, up to the category folder.
            for (int i = 0; i < quellen.size(); ++i) {
                const QString kategorieOrdner = QFileInfo(QDir::cleanPath(eigentuemerOrdner[i])).absolutePath();
                // Climbs from the file's folder, first Fotos, then 42, and stops at the first
                // folder that still holds something. The category folder itself stays, because
                // liesBelow is false for it. rmdir comes last in the condition, so it runs only
                // after both tests have passed.
                for (QString ordner = QFileInfo(quellen[i]).absolutePath();
                     liesBelow(ordner, kategorieOrdner) && IstOrdnerLeer(withSlash(ordner)) && QDir().rmdir(ordner);)
                    ordner = QFileInfo(ordner).absolutePath();
            }
            // Should the owner's deletion be undone, the files come back.
            if (t)
                t->beimRollback([quellen, ziele] {
                    for (int i = 0; i < quellen.size(); ++i)
                        if (QDir().mkpath(QFileInfo(quellen[i]).absolutePath()))
                            QFile::rename(ziele[i], quellen[i]);
                });
            ergebnis = 1;
        } else {
            ergebnis = 253;
        }
        if (!gesperrteOrdner.isEmpty())
            MeldungFehler(QStringLiteral("Folgende Verzeichnisse konnten nicht umbenannt werden, da einige Dateien in anderen "
                                         "Programmen geöffnet sind:\n\r%1")
                              .arg(gesperrteOrdner.join(QLatin1Char('\n'))));
        return ergebnis == 251 ? 1 : ergebnis;
    } catch (...) {
        return 254;
    }
}

// Fits the function above to the hook by keeping its state in z. The wish to rename is not stored
// but derived: asked and no export chosen. On the first call Gefragt is false, so umbenennen is
// false; after a "no" Gefragt is true and ExportGewaehlt false, and the next owner's folders are
// renamed without a question.
std::uint8_t DokumenteBeimLoeschenBehandeln(db::FbTransaction *t, TDokumentArt art, int referenzID, TDokumenteLoeschenZustand &z)
{
    bool umbenennen = z.Gefragt && !z.ExportGewaehlt;
    std::uint8_t pruef = std::uint8_t(z.Zustand);
    const std::uint8_t r = DokumenteBeimLoeschenDesDatensatzesBehandeln(t, art, referenzID, z.Gefragt, z.ExportOrdner, umbenennen, pruef);
    z.Zustand = pruef;
    z.ExportGewaehlt = z.Gefragt && !umbenennen;
    return r;
}

// Hands the store's functions to the hooks through which other modules reach them, so it has to
// run before an owner is deleted or a document e-mailed that way.
void DokumentenverwaltungDiensteInstallieren()
{
    outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln = DokumenteBeimLoeschenBehandeln;
    // A stored file of a document is e-mailed to the document's contact: its table by the kind.
    ferolt::processing::referenzTabelleZuDokumentArt() = [](int art) { return ReferenzTabelleZuDokumentArtErmitteln(TDokumentArt(art)); };
}

// Lets the user pick a folder below the owner's folder in one category. unterordner is changed
// only when the result is true, so a cancelled choice keeps the earlier value.
bool KategorieUnterordnerAuswaehlen(TDokumentArt art, int kategorie, const QString &referenz, QString &unterordner, QWidget *besitzer)
{
    // StandardKategorieOrdnernummerErmitteln returns 0 when there is no default category; such a
    // number has no folder to choose from.
    if (kategorie < 1)
        return false;
    const QString ref = DokumentPfadAusTeilenErmitteln(QString(), art, kategorie, referenz, QString(), QString(), QString());
    if (ref.isEmpty())
        return false;
    // The dialog needs an existing root, so the folder is made for it. angelegt remembers this, so
    // that cancelling does not leave a new empty folder behind.
    const bool angelegt = !QFileInfo::exists(ref) && QDir().mkpath(ref);
    TOeffnenDialogEingabeParameter p;
    p.AbbrechenButtonSichtbar = true;
    p.NeuanlegenOrdnerButtonSichtbar = true;
    p.AuswahlAnzeigeTyp = aatNurOrdner;
    p.AuswahlRueckgabeTyp = artNurOrdner;
    p.DateiMultiAuswahl = false;
    p.RootVerzeichnisUebergeben = ref;
    p.RootVerzeichnisEbeneNichtUebergehbar = true;
    p.DateiAuswahlAufrufStelle = daasDokumentenverwaltung;
    // No renaming here: other stored files' rows name the folders they lie in.
    p.DateienUndOrdnerUmbenennbar = false;
    TDateiSystemEintraege eintraege;
    QString erster, filter;
    const bool gewaehlt = DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, erster, filter, besitzer) == 0;
    // The answer is checked against the owner's folder although the dialog starts there; the
    // second comparison admits that folder itself.
    if (gewaehlt && (filedialog::isInsideFolder(erster, ref) || QDir::cleanPath(erster) == QDir::cleanPath(ref))) {
        const QString unter = QDir(ref).relativeFilePath(erster);
        // The owner's folder itself comes out as "." and is passed on as empty, meaning no
        // sub-folder; its child Fotos comes out as "Fotos".
        unterordner = unter == QLatin1String(".") ? QString() : unter;
        return true;
    }
    // rmdir removes only an empty folder, so anything created in it meanwhile is kept.
    if (!gewaehlt && angelegt)
        QDir().rmdir(ref);
    return false;
}

// Takes the lowest folder number among the active default categories, so the answer stays the same
// when several are marked. 0 means there is none.
int StandardKategorieOrdnernummerErmitteln(db::FbTransaction *t, TDokumentArt art)
{
    auto q = dm().HoleFreieTEMPQuery(t);
    q->sql() << QStringLiteral("select first 1 CATEGORY_FOLDERNO from SUP_DOCUMENT_CATEGORIES")
             << QStringLiteral("where (CATEGORY_TYPE = :CATEGORY_TYPE) and (DEFAULT_CATEGORY = -1) and (ISACTIVE = -1) order by CATEGORY_FOLDERNO");
    q->param(QStringLiteral("CATEGORY_TYPE")).setInteger(int(art));
    q->open();
    return q->eof() ? 0 : q->field(QStringLiteral("CATEGORY_FOLDERNO")).asInteger();
}
