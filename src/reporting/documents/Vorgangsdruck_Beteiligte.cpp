// The party, condition and payment tables of a document print: one row each of the contact,
// person, address, clerk and conditions the head names, with the names and texts the document
// stored, and the payments of the invoice a dunning letter dunns.

#include "uUN_Vorgangsdruck.h"

#include "DruckTabelle.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/core/FeroltException.h"
#include "platform/memtable/MemTable.h"

namespace ferolt::reporting {

using db::FieldType;
using documents::TVorgangsArt;
using namespace detail;

namespace {

// Tests for the column itself, not for a value: a column that holds null still counts as present.
bool hat(const db::DataSet &q, const char *spalte) { return q.fieldIndex(QLatin1String(spalte)) >= 0; }

// A missing column, a closed data set and a data set without a row all give an invalid QVariant,
// so toInt() on the result is 0 in these cases. Callers that compare with 0 have to reckon with
// that.
QVariant wert(db::DataSet &q, const char *spalte)
{
    db::Field *f = q.findField(QLatin1String(spalte));
    return f && q.isOpen() && !q.eof() ? f->value() : QVariant();
}

// The replacement values of the head, by column name (upper case).
using Kopfwerte = QHash<QString, QVariant>;

// The shared build of a one-row party or condition table: the columns of the row (some left
// out), the derived fields, then the head's values over the row's.
std::uint8_t einzeilig(db::DataSet &quelle, memtable::MemTable *tabelle, const QString &quellTabelle,
                       const std::function<void(DruckTabelle &, TDataSetFelder &)> &zusatz, const Kopfwerte &kopf,
                       const QStringList &ohne = {})
{
    // 254 is the answer for a table that cannot be used, whether it is null or cannot be reset. A
    // missing source row is not a failure here and still ends in 0.
    if (!tabelle)
        return 254;
    DruckTabelle t(*tabelle);
    if (t.zuruecksetzen() != 0)
        return 254;
    // The fields have to be complete before the table is opened: first the columns of the source,
    // then whatever zusatz defines. The hook only gathers its values in felder, because there is
    // no row yet to write them to.
    t.spaltenDefinieren(quelle, quellTabelle, {}, ohne);
    TDataSetFelder felder;
    if (zusatz)
        zusatz(t, felder);
    t.oeffnen();
    t.zeileAnhaengen();
    // Without a source row the table still gets its one row. The head's values are printed in it
    // and the other copied columns are null, so a document whose master record is gone keeps the
    // names it stored.
    const bool hatZeile = !quelle.eof();
    // An entry in kopf wins because its key exists, even when its value is null. The payment
    // conditions use this to blank columns. The column name is upper-cased for the search, so the
    // keys must be written in upper case.
    t.spaltenKopieren(quelle, [&](const db::Field &spalte) -> QVariant {
        const auto k = kopf.constFind(spalte.name().toUpper());
        if (k != kopf.cend())
            return *k;
        return hatZeile ? spalte.value() : QVariant();
    });
    // The derived values go in after the copied columns and before the row is posted.
    t.setzen(felder);
    t.posten();
    return 0;
}

// Opens "select <spalten> from <tabelle> where (ID = :ID)" on a borrowed cursor.
TempCursor zeile(db::FbTransaction *t, const QString &tabelle, std::int32_t id, const QString &spalten = QStringLiteral("*"))
{
    // Table and column names are put into the text of the statement, so they have to come from the
    // code or the database catalogue. The ID is the part that is bound as a parameter. An unknown
    // ID gives an open cursor at its end, which callers test with eof().
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(t);
    c->sql() << QStringLiteral("select %1 from %2 where (ID = :ID)").arg(spalten, tabelle);
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    c->first();
    return c;
}

// Passes the result through and closes the table on any failure, so that a half-built table does
// not stay open behind a hidden pipeline. The null check is needed because 254 is also the result
// for a null table.
std::uint8_t geschlossen(memtable::MemTable *t, std::uint8_t ergebnis)
{
    if (ergebnis != 0 && t)
        t->close();
    return ergebnis;
}

// The document's own condition texts over the condition's texts of the kind.
void konditionsTexteDesKopfes(DruckTabelle &t, db::FbTransaction *trans, TVorgangsArt art, std::int32_t vorgangsID,
                              const QString &kopfPraefix)
{
    // An unknown kind and a kind without a text prefix both end here, which is why k can be used
    // unchecked below.
    const documents::DocumentKindTraits *k = documents::VorgangsArtTraits(art);
    const QString ziel = k ? k->KonditionsTextFeldPraefix : QString();
    if (ziel.isEmpty())
        return;
    QStringList spalten{QStringLiteral("ID")};
    for (int n = 1; n <= Slots; ++n)
        spalten << slotName(kopfPraefix, n);
    // Reads the document's own head row, with the ID and one text column for each slot instead of
    // the whole row.
    TempCursor c = zeile(trans, k->VorgangsKopfTabelle, vorgangsID, spalten.join(QStringLiteral(", ")));
    if (c->eof())
        return;
    // einzeilig has already posted the row, so it is reopened for editing. This relies on the
    // table still standing on its only row.
    t.tabelle().edit();
    // The two prefixes differ: ziel names the field in the printed table, kopfPraefix the column
    // of the head. Slots the condition table does not have are skipped. For the others the head's
    // value is taken as it is, with no fallback to the condition's text when it is empty.
    for (int n = 1; n <= Slots; ++n)
        if (t.hatFeld(slotName(ziel, n)))
            t.setzen(slotName(ziel, n), c->field(slotName(kopfPraefix, n)).value());
    t.posten();
}

} // namespace

// Reads the contact's master row by ID and lays six values from vdKontakt over it, so vdKontakt
// must be filled before this is called. Columns not listed in kopf print the current master data.
std::uint8_t TVorgangsdruck::KontaktDatenZuVorgangHolen(memtable::MemTable *Tabelle)
{
    TempCursor c = zeile(vdTransaktion, QStringLiteral("BAS_CONTACTS"), vdKontakt.GemeinsameKontaktdaten.ID);
    const TGemeinsameKontaktdaten &k = vdKontakt.GemeinsameKontaktdaten;
    const Kopfwerte kopf = {{QStringLiteral("CONTACTKIND"), int(k.Kontaktart)}, {QStringLiteral("SALUTATION"), k.Anrede},
                            {QStringLiteral("TITLE"), k.Titel},                 {QStringLiteral("NAME1"), k.NachnameFirmenname},
                            {QStringLiteral("NAME2"), k.Vorname},               {QStringLiteral("NAME3"), k.Namenszusatz}};
    // Runs inside einzeilig, between the definition of the columns and the opening of the table,
    // while c stands on the contact's row.
    auto zusatz = [&](DruckTabelle &t, TDataSetFelder &felder) {
        if (!hat(*c, "CONTACT_CATEGORY"))
            return;
        const std::int32_t kategorie = wert(*c, "CONTACT_CATEGORY").toInt();
        // A negative category means none, and then no category fields are defined at all. A
        // contact without a row gives 0 here, which is looked up like any other ID.
        if (kategorie < 0)
            return;
        QStringList spalten;
        for (int n = 1; n <= Slots; ++n)
            spalten << labelSpalte(n);
        TempCursor k2 = zeile(vdTransaktion, QStringLiteral("SUP_CONTACT_CATEGORIES"), kategorie, spalten.join(QStringLiteral(", ")));
        if (k2->eof())
            return;
        // Name, type and size follow the lookup table's columns, each with CONTACT_CATEGORY_ in
        // front. The origin keeps the unprefixed column name.
        for (const db::FieldInfo &f : k2->fieldInfos())
            t.zusatzfeld(felder, QStringLiteral("CONTACT_CATEGORY_") + f.name, f.type, f.size, k2->field(f.name).value(),
                         QStringLiteral("SUP_CONTACT_CATEGORIES.") + f.name);
    };
    return geschlossen(Tabelle, einzeilig(*c, Tabelle, QStringLiteral("BAS_CONTACTS"), zusatz, kopf));
}

// Works like the contact table, with four values from vdAnsprechpartner over the person's row.
// FAX_FORMATTED is an extra field beside the raw FAX column and exists only if the table has that
// column.
std::uint8_t TVorgangsdruck::AnsprechpartnerDatenZuVorgangHolen(memtable::MemTable *Tabelle)
{
    TempCursor c = zeile(vdTransaktion, QStringLiteral("BAS_CONTACT_PERSONS"), vdAnsprechpartner.PersonID);
    const TAnsprechPartner &p = vdAnsprechpartner;
    const Kopfwerte kopf = {{QStringLiteral("SALUTATION"), p.Anrede},
                            {QStringLiteral("TITLE"), p.Titel},
                            {QStringLiteral("NAME1"), p.Nachname},
                            {QStringLiteral("NAME2"), p.Vorname}};
    auto zusatz = [&](DruckTabelle &t, TDataSetFelder &felder) {
        if (hat(*c, "FAX"))
            t.zusatzfeld(felder, QStringLiteral("FAX_FORMATTED"), FieldType::String, 100, faxFormatiert(*c),
                         QStringLiteral("BAS_CONTACT_PERSONS.FAX_FORMATTED"));
    };
    return geschlossen(Tabelle, einzeilig(*c, Tabelle, QStringLiteral("BAS_CONTACT_PERSONS"), zusatz, kopf));
}

// Street, country, postcode and town come from vdAnschrift, the rest from the address's master
// row.
std::uint8_t TVorgangsdruck::AnschriftsDatenZuVorgangHolen(memtable::MemTable *Tabelle)
{
    TempCursor c = zeile(vdTransaktion, QStringLiteral("BAS_CONTACT_ADDRESSES"), vdAnschrift.AnschriftID);
    const Kopfwerte kopf = {{QStringLiteral("STREET"), vdAnschrift.Strasse},
                            {QStringLiteral("COUNTRY"), vdAnschrift.Land},
                            {QStringLiteral("ZIPCODE"), vdAnschrift.PLZ},
                            {QStringLiteral("CITY"), vdAnschrift.Ort}};
    auto zusatz = [&](DruckTabelle &t, TDataSetFelder &felder) {
        if (hat(*c, "FAX"))
            t.zusatzfeld(felder, QStringLiteral("FAX_FORMATTED"), FieldType::String, 100, faxFormatiert(*c),
                         QStringLiteral("BAS_CONTACT_ADDRESSES.FAX_FORMATTED"));
        // The field gets the finished address block, built from the document's ID and kind and not
        // from this address row. A negative format ID means none and leaves the field undefined;
        // an address without a row counts as format 0 and gets the block.
        if (hat(*c, "ADDRESSFORMATID") && wert(*c, "ADDRESSFORMATID").toInt() >= 0) {
            TAdresse adresse;
            t.zusatzfeld(felder, QStringLiteral("ADDRESSFORMATID_ADDRESS_TEMPLATE"), FieldType::Memo, 0,
                         adresse.DokumentenAnschriftZuVorgangsIDUndVorgangsArt(vdTransaktion, vdAktuelleVorgangsID,
                                                                               vdAktuelleVorgangsArt),
                         QStringLiteral("SUP_ADDRESS_FORMATS.ADDRESS_TEMPLATE"));
        }
    };
    return geschlossen(Tabelle, einzeilig(*c, Tabelle, QStringLiteral("BAS_CONTACT_ADDRESSES"), zusatz, kopf));
}

std::uint8_t TVorgangsdruck::SachbearbeiterDatenZuVorgangHolen(memtable::MemTable *Tabelle)
{
    // The stored password form is never selected: the columns are named without it.
    QStringList spalten;
    {
        TempCursor m = hauptdatenModul().HoleFreienTEMPCursor(vdTransaktion);
        // The catalogue pads its names with blanks to a fixed length. Without trim the comparison
        // with USERPASSWORD below would not match and the column would be selected after all.
        m->sql() << QStringLiteral("select trim(RDB$FIELD_NAME) as NAME from RDB$RELATION_FIELDS")
                 << QStringLiteral("where (RDB$RELATION_NAME = 'BAS_USERS') order by RDB$FIELD_POSITION");
        m->open();
        for (; !m->eof(); m->next()) {
            const QString n = m->field(QStringLiteral("NAME")).asString();
            if (n.compare(QLatin1String("USERPASSWORD"), Qt::CaseInsensitive) != 0)
                spalten << n;
        }
    }
    TempCursor c = zeile(vdTransaktion, QStringLiteral("BAS_USERS"), vdSachbearbeiter->bnID, spalten.join(QStringLiteral(", ")));
    // The names count only if something other than blanks is in them. Once surname or first name
    // is filled, all four values come from the head, so a head with only a surname prints an empty
    // first name and not a mix of both sources.
    const TBenutzer &b = *vdSachbearbeiter;
    // A head that names no clerk (a dunning letter of the wizard, a row written without them)
    // prints the user's own name rather than none.
    const bool kopfNenntSachbearbeiter = !b.bnNachName.trimmed().isEmpty() || !b.bnVorname.trimmed().isEmpty();
    const Kopfwerte kopf = kopfNenntSachbearbeiter ? Kopfwerte{{QStringLiteral("SALUTATION"), b.bnAnrede},
                                                               {QStringLiteral("TITLE"), b.bnTitel},
                                                               {QStringLiteral("NAME1"), b.bnNachName},
                                                               {QStringLiteral("NAME2"), b.bnVorname}}
                                                   : Kopfwerte{};
    auto zusatz = [&](DruckTabelle &t, TDataSetFelder &felder) {
        const TGlobal *g = Global();
        // The group's label is taken from the user list in memory, not from the database. If the
        // list or the user is missing, USERGROUPID_LABEL is not defined.
        const TBenutzer *liste = g && g->glBenutzerListe ? g->glBenutzerListe->blHoleBenutzerdatenZuID(b.bnID) : nullptr;
        if (hat(*c, "USERGROUPID") && liste)
            t.zusatzfeld(felder, QStringLiteral("USERGROUPID_LABEL"), FieldType::String, 100, liste->bnGruppenName,
                         QStringLiteral("SUP_USER_GROUPS.LABEL"));
    };
    // The password column is also kept out of the table's definition, independently of the column
    // list of the select.
    return geschlossen(Tabelle, einzeilig(*c, Tabelle, QStringLiteral("BAS_USERS"), zusatz, kopf,
                                          {QStringLiteral("USERPASSWORD")}));
}

std::uint8_t TVorgangsdruck::LieferbedingungDatenZuVorgangHolen(memtable::MemTable *Tabelle)
{
    // Kinds 5 and 6 have no delivery condition table. They return 255 before Tabelle is looked at,
    // even if it is null.
    const TVorgangsArt art = vdAktuelleVorgangsArt;
    if (art == 5 || art == 6 || !documents::VorgangsArtTraits(art))
        return 255;
    // An ID without a row, such as 0, still gives a table with one empty row and the result 0.
    TempCursor c = zeile(vdTransaktion, QStringLiteral("SUP_DELIVERY_CONDITIONS"), vdAktuelleLieferbedingungID);
    std::uint8_t ergebnis = einzeilig(*c, Tabelle, QStringLiteral("SUP_DELIVERY_CONDITIONS"), {}, {});
    // Credit notes print the condition's own texts.
    if (ergebnis == 0 && art != 4 && vdAktuelleLieferbedingungID > 0) {
        // A result of 0 proves that Tabelle is not null. This second wrapper must not reset the
        // table, since it works on the row just filled.
        DruckTabelle t(*Tabelle);
        konditionsTexteDesKopfes(t, vdTransaktion, art, vdAktuelleVorgangsID, QStringLiteral("DELIVERY_CONDITION_TEXT_L"));
    }
    return geschlossen(Tabelle, ergebnis);
}

std::uint8_t TVorgangsdruck::ZahlungsbedingungDatenZuVorgangHolen(memtable::MemTable *Tabelle)
{
    // Unlike the delivery condition, kind 5 gets a table here; kind 6 and unknown kinds return
    // 255.
    const TVorgangsArt art = vdAktuelleVorgangsArt;
    if (art == 6 || !documents::VorgangsArtTraits(art))
        return 255;
    TempCursor c = zeile(vdTransaktion, QStringLiteral("SUP_PAYMENT_CONDITIONS"), vdAktuelleZahlungsbedingugID);
    // A cancelled invoice asks for no payment: it prints no terms.
    const bool storniert = art == 3 && vdVorgangStorniert;
    Kopfwerte ohneBedingung;
    // Every column, the ID included, is mapped to null. The row and its fields therefore exist and
    // the result stays 0, but nothing is printed from them.
    if (storniert)
        for (const db::FieldInfo &f : c->fieldInfos())
            ohneBedingung.insert(f.name.toUpper(), QVariant());
    std::uint8_t ergebnis = einzeilig(*c, Tabelle, QStringLiteral("SUP_PAYMENT_CONDITIONS"), {}, ohneBedingung);
    // Dunning letters print the condition's own texts.
    if (ergebnis == 0 && art != 5 && vdAktuelleZahlungsbedingugID > 0 && !storniert) {
        // Cancelled invoices are kept out of this step because the head's texts would fill the
        // blanked fields again.
        DruckTabelle t(*Tabelle);
        konditionsTexteDesKopfes(t, vdTransaktion, art, vdAktuelleVorgangsID, QStringLiteral("PAYMENT_CONDITION_TEXT_L"));
    }
    return geschlossen(Tabelle, ergebnis);
}

std::uint8_t TVorgangsdruck::GeleisteteZahlungenZuVorgangHolen(memtable::MemTable *Tabelle)
{
    // Payments are listed for kind 5 only. The result 255 comes before the null check on Tabelle,
    // so the other kinds get it with any argument.
    if (vdAktuelleVorgangsArt != 5)
        return 255;
    std::int32_t rechnung = 0;
    {
        TempCursor m = hauptdatenModul().HoleFreienTEMPCursor(vdTransaktion);
        // Asks the catalogue whether MOV_DUNNINGS has the column INVOICEID, since selecting a
        // missing column would fail. count(*) delivers exactly one row, so no eof() test is
        // needed.
        m->sql() << QStringLiteral("select count(*) as N from RDB$RELATION_FIELDS")
                 << QStringLiteral("where (RDB$RELATION_NAME = 'MOV_DUNNINGS') and (RDB$FIELD_NAME = 'INVOICEID')");
        m->open();
        if (m->field(QStringLiteral("N")).asInteger() == 0)
            return 255;
        TempCursor d = zeile(vdTransaktion, QStringLiteral("MOV_DUNNINGS"), vdAktuelleVorgangsID, QStringLiteral("INVOICEID"));
        if (d->eof())
            return 255;
        rechnung = d->field(QStringLiteral("INVOICEID")).asInteger();
    }
    if (!Tabelle)
        return 254;
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(vdTransaktion);
    // A payment without a credit-note assignment may have none stored at all.
    c->sql() << QStringLiteral("select * from MOV_PAYMENT_POSITIONS")
             << QStringLiteral("where (INVOICEID = :INVOICEID) and (coalesce(CREDITID, 0) = 0)")
             << QStringLiteral("order by PAYMENT_DATE");
    c->param(QStringLiteral("INVOICEID")).setInteger(rechnung);
    c->open();
    c->first();
    DruckTabelle t(*Tabelle);
    if (t.zuruecksetzen() != 0)
        return geschlossen(Tabelle, 254);
    t.spaltenDefinieren(*c, QStringLiteral("MOV_PAYMENT_POSITIONS"));
    // Decides both the definition of the label field and its filling, so the two stay in step.
    const bool mitLabel = hat(*c, "AMOUNT_TYPE");
    if (mitLabel)
        t.feldDefinieren(QStringLiteral("AMOUNT_TYPE_LABEL"), FieldType::String, 100,
                         QStringLiteral("MOV_PAYMENT_POSITIONS.AMOUNT_TYPE_LABEL"));
    t.oeffnen();
    // Without payments the table gets one row with the placeholder label and its other fields
    // unset. The result is 0, so the pipeline is shown all the same.
    if (c->eof()) {
        t.zeileAnhaengen();
        if (mitLabel)
            t.setzen(QStringLiteral("AMOUNT_TYPE_LABEL"), keineAngabe());
        t.posten();
        return 0;
    }
    for (; !c->eof(); c->next()) {
        t.zeileAnhaengen();
        t.spaltenKopieren(*c);
        if (mitLabel) {
            // A new string for each row, so that no label of the previous payment can be carried
            // over.
            QString text;
            BetragsTypZuText(c->field(QStringLiteral("AMOUNT_TYPE")).asInteger(), text);
            t.setzen(QStringLiteral("AMOUNT_TYPE_LABEL"), text);
        }
        t.posten();
    }
    return 0;
}

} // namespace ferolt::reporting
