// The preparation and transfer of imported prices: the product, contact, currency and existing
// row of each staged price, the net and gross rules with the decimals question, unique keys of
// new rows, and the price follow-ups of the transfer.

#include "uUN_Datenverarbeitung.h"
#include "uUN_Datenverarbeitung_Uebertragung_p.h"

#include "uFO_ProduktbeschreibungenFormatierenDM.h"
#include "uUN_Importlog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktKontaktZuordnungen.h"
#include "03_Kleinstammdaten/uUN_Laender.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemQuery.h"
#include "platform/ui/DialogSeam.h"

#include <QDate>
#include <cmath>

using ferolt::products::TProduktKontaktZuordnung;
using ferolt::products::TProduktKontaktZuordnungen;
using ferolt::products::TVKPreisKalkulationen;
using ferolt::contacts::HoleLandDerHauptAnschrift;
using ferolt::documents::AnzahlNachkommastellen;
using ferolt::documents::KaufmaennischRunden;
using ferolt::products::PreiseNachMwStSatzAenderungBerechnen;
using ferolt::products::PreisHistorieSchreiben;
using ferolt::products::StandardPreiseEintragen;

// Constructor and destructor are defaulted here because this unit includes the full definitions of
// TProduktKontaktZuordnungen and TVKPreisKalkulationen. The state holds both through
// std::unique_ptr, which needs the complete type wherever its deletion is generated.
TVerarbeitungsVorgang::TUebertragung::TUebertragung() = default;
TVerarbeitungsVorgang::TUebertragung::~TUebertragung() = default;

namespace {

// Returns null when there is no global object or no configuration. The helpers below turn that
// null into a default, so a caller using this pointer directly has to test it or know that the
// settings exist.
TGrundEinstellungen *grundEinstellungen()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}

// Falls back to two decimals without settings. The value is fetched anew on each call because
// PreisNachkommastellenPruefen can raise the setting in the middle of a transfer; a copy held
// across rows would round by the old number.
int preisNachkommastellen()
{
    const TGrundEinstellungen *g = grundEinstellungen();
    return g ? g->NachkommaStellenEinzelpreis : 2;
}

// Decides which price leads when a row carries both a net and a gross price. Without settings the
// answer is false, so gross leads.
bool nettoBasiert()
{
    const TGrundEinstellungen *g = grundEinstellungen();
    return g && g->PreisArtVorgang == paNetto;
}

// A missing configuration or a currency ID below 1 gives ID 1, so callers get a positive ID in
// every case.
qint32 firmenWaehrung()
{
    const TGrundEinstellungen *g = grundEinstellungen();
    return g && g->WaehrungsID >= 1 ? g->WaehrungsID : 1;
}

QString firmenLand()
{
    TGlobal *g = Global();
    const auto *f = g && g->glKonfiguration ? g->glKonfiguration->FirmenAngaben() : nullptr;
    return f ? f->faLand : QString();
}

// Text is trimmed, so a column holding nothing but blanks counts as empty in the lookups by
// number.
QString feld(const TImportZeile &z, const char *spalte) { return z.Text(QString::fromLatin1(spalte)).trimmed(); }

double zahlVon(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// A staged price row or slot is prepared only with a net or gross price above 0.
bool mitPreis(const QVariant &Netto, const QVariant &Brutto) { return zahlVon(Netto) > 0 || zahlVon(Brutto) > 0; }

// Remembers the number of decimals per value, so repeated prices are analysed once. The key is the
// exact double: two values that differ in the last bit are separate entries.
int nachkommastellenGemerkt(QHash<double, int> &gemerkt, double Wert)
{
    auto it = gemerkt.constFind(Wert);
    if (it == gemerkt.constEnd())
        it = gemerkt.insert(Wert, AnzahlNachkommastellen(Wert));
    return it.value();
}

// The columns of a slot's pass, in the order its rows hold them.
enum TSlotFeld {
    // The order must match slotAuswahl, entry for entry: preisSlotVorbereiten fills a row by these
    // positions, while preiseSchreiben reads it by the names that slotAuswahl gives. A new column
    // has to be added in both places, before sfAnzahl, which sizes the row.
    sfID, sfModus, sfPreisID, sfTyp, sfProdukt, sfListe, sfKontakt, sfNummer, sfWaehrung, sfMenge, sfNetto, sfBrutto, sfRabatt,
    sfGewinn, sfMwSt, sfStaffelung, sfAnzahl
};

// A slot's pass as a select over the staged products: each column of the price row with what
// it is read as (a staged column or a typed constant).
QList<QPair<QString, QString>> slotAuswahl(bool einkauf, int typ, const QStringList &slot)
{
    // Slot entries 3 and 5, the contact number and the currency text, are left out: they serve the
    // preparation, which has already turned them into IDs. Constants and nulls are cast so that
    // the prepared statement reports a definite type for their columns. A sale price gets a null
    // CONTACT_PRODUCTNO, since entry 9 is read for purchase slots alone.
    return {{QStringLiteral("ID"), QStringLiteral("ID")},
            {QStringLiteral("IMPORT_MODE"), QStringLiteral("IMPORT_MODE")},
            {QStringLiteral("PRICEID"), slot.at(0)},
            {QStringLiteral("PRICETYPE"), QStringLiteral("cast (%1 as smallint)").arg(typ)},
            {QStringLiteral("PRODUCTID"), QStringLiteral("PRODUCTID")},
            {QStringLiteral("PRICELISTID"), slot.at(1)},
            {QStringLiteral("CONTACTID"), slot.at(2)},
            {QStringLiteral("CONTACT_PRODUCTNO"), einkauf ? slot.at(9) : QStringLiteral("cast (null as varchar(100))")},
            {QStringLiteral("CURRENCY"), slot.at(4)},
            {QStringLiteral("QUANTITY"), slot.at(6)},
            {QStringLiteral("PRICE_NET"), slot.at(7)},
            {QStringLiteral("PRICE_GROSS"), slot.at(8)},
            {QStringLiteral("DISCOUNT"), QStringLiteral("cast (null as decimal(5,2))")},
            {QStringLiteral("PROFIT"), QStringLiteral("cast (null as double precision)")},
            {QStringLiteral("VATCODE"), QStringLiteral("VATCODE")},
            {QStringLiteral("QUANTITY_SCALE"), QStringLiteral("QUANTITY_SCALE")}};
}

// Rows kept in memory, read as a dataset with the columns of a prepared statement; read-only
// as a query's result.
class TGemerkteZeilen : public memtable::MemQuery
{
public:
    // Takes over the rows instead of copying them; the source list is empty afterwards. Each inner
    // vector must hold its values in the order of Spalten. Row numbers start at 1, as r.size() is
    // still the count before the push.
    TGemerkteZeilen(const QList<db::FieldInfo> &Spalten, std::vector<std::vector<QVariant>> &&Zeilen)
        : MemQuery(memtable::MemDatabase::standard())
    {
        setFieldInfos(Spalten);
        std::vector<Row> r;
        r.reserve(Zeilen.size());
        for (auto &z : Zeilen)
            r.push_back(Row{qint64(r.size() + 1), std::move(z)});
        Zeilen.clear();
        setRows(std::move(r));
        // The state is set by hand because open() does nothing here. With it the dataset can be
        // walked with eof() and next() straight after construction.
        setState(db::DataSetState::Browse);
    }
    // The rows are given, not selected; a statement to run is refused as any write.
    void open() override {}
    // Does nothing, so closing does not drop the rows: they could not be fetched again.
    void close() override {}
    void execute() override { edit(); }
};

// These texts are both the button captions and the wording of the log entries. Their order in the
// button list of PreisNachkommastellenPruefen decides which answer each one stands for, so
// reordering that list means changing the comparisons of the answer too.
const QString PreisRunden = QStringLiteral("Runden (aktuelle Systemeinstellung)");
const QString PreisBeibehalten = QStringLiteral("Beibehalten (Systemeinstellung anpassen)");
const QString PreisAbbrechen = QStringLiteral("Verarbeitung abbrechen");

} // namespace

// Fills two lookups in one pass. u.preise maps the full key, currency included, to the price ID
// and serves the search for an existing row; u.preisSchluessel holds the same keys with currency
// -1 and serves the search for a free quantity. If two rows share a full key, the one read last is
// kept.
void TVerarbeitungsVorgang::preiseLesen()
{
    TUebertragung &u = uebertragung();
    u.preise.clear();
    u.preisSchluessel.clear();
    db::FbCursor q(m_transaktion->connection(), m_transaktion);
    q.sql() << QStringLiteral("select ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY from BAS_PRODUCTS_PRICES")
            << QStringLiteral("where ID > 0");
    q.open();
    for (; !q.eof(); q.next()) {
        // The quantity enters the key through MengeInHundertsteln rather than as a double. Each
        // lookup must convert its quantity the same way, or equal quantities would miss one
        // another.
        TPreisSchluessel k{q.fieldByIndex(1).asInteger(), q.fieldByIndex(2).asInteger(), q.fieldByIndex(3).asInteger(),
                           q.fieldByIndex(4).asInteger(), q.fieldByIndex(5).asInteger(),
                           MengeInHundertsteln(q.fieldByIndex(6).asDouble())};
        u.preise.insert(k, q.fieldByIndex(0).asInteger());
        // The currency is blanked after the insert into u.preise, which needs the real one. Two
        // prices that differ in nothing but currency therefore count as one key in
        // u.preisSchluessel.
        k.Waehrung = -1;
        u.preisSchluessel.insert(k);
    }
    u.preiseGelesen = true;
}

// Loads the product numbers, case-folded, and for each product ID its VAT code and quantity scale.
// preisVorbereiten uses the second map also as the test whether a given product ID exists.
void TVerarbeitungsVorgang::produkteLesen()
{
    TUebertragung &u = uebertragung();
    u.produktNummern.clear();
    u.produktDaten.clear();
    db::FbCursor q(m_transaktion->connection(), m_transaktion);
    q.sql() << QStringLiteral("select ID, PRODUCTNO, VATCODE, QUANTITY_SCALE from BAS_PRODUCTS where ID > 0");
    q.open();
    for (; !q.eof(); q.next()) {
        const qint32 id = q.fieldByIndex(0).asInteger();
        const QString nummer = q.fieldByIndex(1).asString().trimmed().toCaseFolded();
        // Empty numbers are left out, and of two products whose numbers differ only in case or
        // outer blanks the first one read keeps the entry.
        if (!nummer.isEmpty() && !u.produktNummern.contains(nummer))
            u.produktNummern.insert(nummer, id);
        u.produktDaten.insert(id, {q.fieldByIndex(2).asInteger(), q.fieldByIndex(3).asInteger()});
    }
    u.produkteGelesen = true;
}

// Created on first use and kept in the transfer state, so the prepared query for the contact's
// product number is set up once and shared by all rows. It works in the import's transaction and
// thus sees assignments made earlier in it.
TProduktKontaktZuordnungen &TVerarbeitungsVorgang::produktKontaktZuordnungen()
{
    TUebertragung &u = uebertragung();
    if (!u.zuordnungen) {
        u.zuordnungen = std::make_unique<TProduktKontaktZuordnungen>(m_transaktion, false);
        u.zuordnungen->AuskunftVorbereiten_EindeutigeZuordnungZuProduktnummerDesKontakts();
    }
    return *u.zuordnungen;
}

// Created on first use. preisFolgeschritte later asks this same object which products had sale
// prices recalculated, so it has to live on in the state between those steps.
TVKPreisKalkulationen &TVerarbeitungsVorgang::vkPreisKalkulationen()
{
    TUebertragung &u = uebertragung();
    if (!u.kalkulationen)
        u.kalkulationen = std::make_unique<TVKPreisKalkulationen>(m_transaktion);
    return *u.kalkulationen;
}

// Finds the contact by ID, then by number, and returns -1 if neither fits. The contact type is
// part of both questions: the ID of a customer is not accepted for a purchase price, and the
// number then gets its chance. Hits and misses are both remembered, so a repeated contact costs
// one query.
qint32 TVerarbeitungsVorgang::kontaktAufloesen(qint32 KontaktID, const QString &Nummer, int KontaktTyp)
{
    TUebertragung &u = uebertragung();
    if (KontaktID > 0) {
        const QPair<qint32, int> k{KontaktID, KontaktTyp};
        auto it = u.kontaktVorhanden.find(k);
        if (it == u.kontaktVorhanden.end()) {
            db::FbCursor q(m_transaktion->connection(), m_transaktion);
            q.sql() << QStringLiteral("select count(ID) from BAS_CONTACTS where (ID = :ID) and (CONTACTTYPE = :TYP)");
            q.param(QStringLiteral("ID")).setInteger(KontaktID);
            q.param(QStringLiteral("TYP")).setInteger(KontaktTyp);
            q.open();
            // The answer to "count(ID)" is one row even when nothing matches, so it is read
            // without testing eof() first.
            it = u.kontaktVorhanden.insert(k, q.fieldByIndex(0).asInt64() == 1);
        }
        if (it.value())
            return KontaktID;
    }
    if (!Nummer.isEmpty()) {
        const QPair<QString, int> k{Nummer, KontaktTyp};
        auto it = u.kontaktNummern.find(k);
        if (it == u.kontaktNummern.end()) {
            db::FbCursor q(m_transaktion->connection(), m_transaktion);
            q.sql() << QStringLiteral("select ID from BAS_CONTACTS where (CONTACTNO = :NR) and (CONTACTTYPE = :TYP)");
            q.param(QStringLiteral("NR")).setString(Nummer);
            q.param(QStringLiteral("TYP")).setInteger(KontaktTyp);
            q.open();
            // A number that is not found is stored as -1, which keeps later rows with the same
            // number from asking the database again.
            it = u.kontaktNummern.insert(k, q.eof() ? -1 : q.fieldByIndex(0).asInteger());
        }
        if (it.value() > 0)
            return it.value();
    }
    return -1;
}

// Returns the currency's ID, or 0 if neither the number nor the text names one; preisVorbereiten
// replaces 0 by the firm's currency. Misses are cached as well.
qint32 TVerarbeitungsVorgang::waehrungAufloesen(qint32 Waehrung, const QString &Text)
{
    TUebertragung &u = uebertragung();
    // The key joins both inputs, with a number of 0 or less written as 0: currency 3 with the text
    // EUR gives "3#EUR", and -1 with the same text gives "0#EUR". The # keeps the number and a
    // text that begins with digits apart.
    const QString schluessel = QStringLiteral("%1#").arg(Waehrung > 0 ? Waehrung : 0) + Text;
    if (Waehrung <= 0 && Text.isEmpty())
        return 0;
    if (auto it = u.waehrungen.constFind(schluessel); it != u.waehrungen.constEnd())
        return it.value();
    qint32 gefunden = 0;
    // Does nothing once a currency is found, so the calls below form a chain in which the first
    // hit wins. The condition is pasted into the SQL and must remain a fixed text of this
    // function; the imported value goes in as a parameter.
    const auto suchen = [&](const QString &bedingung, const QVariant &wert) {
        if (gefunden > 0)
            return;
        db::FbCursor q(m_transaktion->connection(), m_transaktion);
        q.sql() << QStringLiteral("select first 1 ID from SUP_CURRENCIES where ") + bedingung;
        q.param(QStringLiteral("W")).setValue(wert);
        q.open();
        if (!q.eof())
            gefunden = q.fieldByIndex(0).asInteger();
    };
    if (Waehrung > 0)
        suchen(QStringLiteral("ID = :W"), Waehrung);
    // A number that names no currency leaves its text to decide.
    if (gefunden == 0 && !Text.isEmpty()) {
        bool ganz = false;
        const int id = Text.toInt(&ganz);
        // A text that is a whole number is tried as an ID before it is tried as a name: "2" gives
        // the currency with ID 2 if there is one, and otherwise goes on to the three text columns.
        if (ganz)
            suchen(QStringLiteral("ID = :W"), id);
        suchen(QStringLiteral("CURRENCY = :W"), Text);
        suchen(QStringLiteral("CURRENCYNAME = :W"), Text);
        suchen(QStringLiteral("CURRENCY_CODE = :W"), Text);
    }
    u.waehrungen.insert(schluessel, gefunden);
    return gefunden;
}

// Prepares one row of the staged prices. The tables are read on demand and then reused for the
// following rows, which is why rows must arrive starting with position 1.
void TVerarbeitungsVorgang::preisDatensatzVorbereiten(TImportZeile &z)
{
    TUebertragung &u = uebertragung();
    // The processing run walks the rows once: its first row starts a fresh look at the tables.
    if (z.Position == 1)
        u.preiseVergessen();
    if (!u.preiseGelesen)
        preiseLesen();
    if (!u.produkteGelesen)
        produkteLesen();
    preisVorbereiten(z, false);
}

// Looks up the fields of one slot by name once, so that the walk over the products reads them by
// pointer for each row. The pointers belong to the dataset and must not be used after it is gone
// or its fields are rebuilt. namen needs at least ten entries in the order of the slot columns.
TSlotFelder TSlotFelder::Binden(db::DataSet &produkte, bool einkauf, int nn, const QStringList &namen)
{
    TSlotFelder f;
    f.Einkauf = einkauf;
    f.nn = nn;
    f.Namen = namen;
    for (int i = 0; i < 10; ++i)
        f.Slot[i] = &produkte.field(f.Namen.at(i));
    f.ID = &produkte.field(QStringLiteral("ID"));
    f.Modus = &produkte.field(QStringLiteral("IMPORT_MODE"));
    f.Produkt = &produkte.field(QStringLiteral("PRODUCTID"));
    f.MwSt = &produkte.field(QStringLiteral("VATCODE"));
    f.Staffelung = &produkte.field(QStringLiteral("QUANTITY_SCALE"));
    return f;
}

// Turns one price slot of a staged product into a finished price row kept in memory. It builds a
// temporary price row, lets preisVorbereiten complete it, takes back what was decided and appends
// the result to the list of its slot, which preiseSchreiben consumes later. A slot that already
// has a price ID skips the preparation and is kept as it stands.
void TVerarbeitungsVorgang::preisSlotVorbereiten(const TSlotFelder &f)
{
    const bool einkauf = f.Einkauf;
    const QString &preisSpalte = f.Namen.at(0);
    const QVariant netto = f.Slot[7]->value(), brutto = f.Slot[8]->value();
    QVariant preisID = f.Slot[0]->value();
    // A slot without a price ID is prepared; most slots of most rows are empty and passed over
    // before a price row is made.
    if (db::Field::toInt64(preisID, preisSpalte) == 0 && !mitPreis(netto, brutto))
        return;
    // Contact, currency and quantity are copies that may be replaced below; net and gross are
    // constant because the preparation does not change prices.
    QVariant kontakt = f.Slot[2]->value(), waehrung = f.Slot[4]->value(), menge = f.Slot[6]->value();
    const QVariant produktID = f.Produkt->value();
    if (db::Field::toInt64(preisID, preisSpalte) == 0) {
        // The slot as a price row: ID, list, contact, number, currency, its text, quantity, net, gross, contact's number.
        static const QStringList alsPreis{QStringLiteral("PRICEID"),      QStringLiteral("PRICELISTID"), QStringLiteral("CONTACTID"),
                                          QStringLiteral("CONTACTNO"),    QStringLiteral("CURRENCY"),    QStringLiteral("CURRENCY_STR"),
                                          QStringLiteral("QUANTITY"),     QStringLiteral("PRICE_NET"),   QStringLiteral("PRICE_GROSS"),
                                          QStringLiteral("CONTACT_PRODUCTNO")};
        TImportZeile p;
        for (int i = 0; i < 10; ++i) {
            // Values read above are reused, the remaining slot columns are fetched here. For these
            // the pointer stays null, and the conditional below reads the field itself.
            const QVariant *gelesen = i == 0 ? &preisID : i == 2 ? &kontakt : i == 4 ? &waehrung : i == 6 ? &menge
                                    : i == 7 ? &netto : i == 8 ? &brutto : nullptr;
            p.Einfuegen(alsPreis.at(i), gelesen ? *gelesen : f.Slot[i]->value());
        }
        p.Einfuegen(QStringLiteral("PRODUCTID"), produktID);
        p.Einfuegen(QStringLiteral("VATCODE"), f.MwSt->value());
        p.Einfuegen(QStringLiteral("QUANTITY_SCALE"), f.Staffelung->value());
        p.Einfuegen(QStringLiteral("IMPORT_MODE"), f.Modus->value());
        p.Einfuegen(QStringLiteral("PRICETYPE"), einkauf ? 1 : 2);
        // The flag says that the product ID is taken from the product row without a search. A
        // product that is still to be inserted would not be found in the loaded tables.
        preisVorbereiten(p, true);
        // What the preparation decided stands in the slot's row for the staged value.
        for (const auto &[spalte, wert] : {std::pair{"PRICEID", &preisID}, std::pair{"CONTACTID", &kontakt},
                                           std::pair{"CURRENCY", &waehrung}, std::pair{"QUANTITY", &menge}})
            if (const QString c = QString::fromLatin1(spalte); p.Geaendert.contains(c))
                *wert = p.Wert(c);
    }
    // Catches slots for which no price ID came out and products that have no valid ID. Neither can
    // be written, so no row is kept for them.
    if (qint32(db::Field::toInt64(preisID, preisSpalte)) <= 0 || f.Produkt->asInteger() <= 0)
        return;
    std::vector<QVariant> z(sfAnzahl);
    z[sfID] = f.ID->value();
    // This is the product's import mode. A mode that preisVorbereiten set on the temporary row is
    // not among the four values taken back; preiseSchreiben settles the kind of statement from the
    // price ID and this mode.
    z[sfModus] = f.Modus->value();
    z[sfPreisID] = preisID;
    z[sfTyp] = einkauf ? 1 : 2;
    z[sfProdukt] = produktID;
    z[sfListe] = f.Slot[1]->value();
    z[sfKontakt] = kontakt;
    if (einkauf)
        z[sfNummer] = f.Slot[9]->value();
    z[sfWaehrung] = waehrung;
    z[sfMenge] = menge;
    z[sfNetto] = netto;
    z[sfBrutto] = brutto;
    z[sfMwSt] = f.MwSt->value();
    z[sfStaffelung] = f.Staffelung->value();
    TUebertragung &u = uebertragung();
    // Each slot number owns two neighbouring lists, purchase first: slot 1 uses 0 and 1, slot 2
    // uses 2 and 3. preiseSchreiben computes the same index, so both formulas must change
    // together.
    const int index = (f.nn - 1) * 2 + (einkauf ? 0 : 1);
    u.slotZeilen[index].push_back(std::move(z));
    u.slotBenutzt[index] = true;
}

// Completes a price row in fixed order: product, contact, currency, quantity, and then the
// existing price for that key. The order matters, because the assignment of product and contact
// can change the currency, and both currency and quantity are part of the key. AusProdukt skips
// the product search and, for new products, postpones the assignment.
void TVerarbeitungsVorgang::preisVorbereiten(TImportZeile &z, bool AusProdukt)
{
    TUebertragung &u = uebertragung();
    const TImportModus produktModus = IntZuImportModus(qint32(z.Zahl(QStringLiteral("IMPORT_MODE"))));
    // Any type other than 1 is handled as a sale price.
    const int typ = z.Zahl(QStringLiteral("PRICETYPE")) == 1 ? 1 : 2;
    const bool einkauf = typ == 1;
    // The two codes run opposite ways: price type 1 (purchase) needs contact type 2, price type 2
    // (sale) needs contact type 1.
    const int kontaktTyp = einkauf ? 2 : 1;
    // Leaves the row as it was staged: without a price above 0, nothing is looked up, logged or
    // given an ID.
    if (!mitPreis(z.Wert(QStringLiteral("PRICE_NET")), z.Wert(QStringLiteral("PRICE_GROSS"))))
        return;

    qint32 produkt = 0, zuordnungsKontakt = 0;
    const QString kontaktProduktNr = feld(z, "CONTACT_PRODUCTNO");
    if (AusProdukt) {
        produkt = qint32(z.Zahl(QStringLiteral("PRODUCTID")));
    } else {
    // The product: by ID, by number (any case), by the contact's own number.
    const QString kopf = QStringLiteral("Der Preis-Datensatz Nr. %1 kann keinem Produkt zugeordnet werden.").arg(z.Position);
    bool protokolliert = false;
    QString ersterGrund;
    // Writes a log entry for each failed way of finding the product, even if a later way succeeds.
    // A row with a wrong ID and a correct number is therefore imported and still leaves one entry.
    // The first reason is kept for the rejection.
    const auto eintragen = [&](const QString &grund) {
        if (m_log)
            m_log->SchreibeLogEintrag(0, kopf + QLatin1Char(' ') + grund, {});
        protokolliert = true;
        if (ersterGrund.isEmpty())
            ersterGrund = grund;
    };
    const qint32 produktID = qint32(z.Zahl(QStringLiteral("PRODUCTID")));
    const QString produktNr = feld(z, "PRODUCTNO");
    if (produktID > 0) {
        if (u.produktDaten.contains(produktID))
            produkt = produktID;
        else
            eintragen(QStringLiteral("Die angegebene Produkt-ID \"%1\" existiert nicht.").arg(produktID));
    }
    if (produkt == 0 && !produktNr.isEmpty()) {
        produkt = u.produktNummern.value(produktNr.toCaseFolded(), 0);
        if (produkt == 0)
            eintragen(QStringLiteral("Die angegebene Produktnummer \"%1\" existiert nicht.").arg(produktNr));
    }
    const QString wessen = einkauf ? QStringLiteral("des Lieferanten") : QStringLiteral("des Kunden");
    if (produkt == 0 && !kontaktProduktNr.isEmpty()) {
        // The contact's own number counts only if it leads to a single assignment. That assignment
        // also names the contact, which then replaces the staged one further down.
        const TProduktKontaktZuordnung a = produktKontaktZuordnungen().AuskunftDurchfuehren_EindeutigeZuordnungZuProduktnummerDesKontakts(
            kontaktProduktNr, einkauf ? ktLieferanten : ktKunden);
        if (a.ID > 0 && a.ProduktID > 0) {
            produkt = a.ProduktID;
            zuordnungsKontakt = a.KontaktID;
        } else {
            eintragen(QStringLiteral("Die angegebene Produktnummer %1 \"%2\" existiert nicht oder ist mehrfach vergeben.")
                          .arg(wessen, kontaktProduktNr));
        }
    }
    // With product 0 and the mode for discarding, the row is skipped by preiseSchreiben. The
    // general message about incomplete data is written only if none of the three attempts logged a
    // reason, that is, if the row named no product at all.
    if (produkt == 0) {
        z.Setzen(QStringLiteral("PRODUCTID"), 0);
        z.Setzen(QStringLiteral("IMPORT_MODE"), int(imVerwerfen));
        if (!protokolliert)
            eintragen(QStringLiteral("Die benötigten Angaben zur Produkt-ID \"%1\" bzw. Produktnummer \"%2\" bzw. Produktnummer %3 \"%4\" "
                                     "sind unvollständig.")
                          .arg(produktID)
                          .arg(produktNr, wessen, kontaktProduktNr));
        ZeileAbgewiesen(einkauf ? idaEKPreise : idaVKPreise, z.Zahl(QStringLiteral("ID")), ersterGrund);
        return;
    }
    z.Setzen(QStringLiteral("PRODUCTID"), produkt);
    if (zuordnungsKontakt > 0)
        z.Setzen(QStringLiteral("CONTACTID"), zuordnungsKontakt);
    // VAT code and quantity scale come from the product found, replacing whatever the row was
    // staged with.
    z.Setzen(QStringLiteral("VATCODE"), u.produktDaten.value(produkt).first);
    z.Setzen(QStringLiteral("QUANTITY_SCALE"), u.produktDaten.value(produkt).second);
    // Sets the row to update mode for the decision below. If no matching price exists, or the
    // match may not be overwritten, that decision changes the mode to a new entry.
    z.Setzen(QStringLiteral("IMPORT_MODE"), int(imAktualisierenNurEingeleseneFelder));
    }

    // From here on -1 stands for "no contact". It is written back and enters the key, so prices
    // without a contact are compared with each other.
    const qint32 kontakt = kontaktAufloesen(qint32(z.Zahl(QStringLiteral("CONTACTID"))), feld(z, "CONTACTNO"), kontaktTyp);
    z.Setzen(QStringLiteral("CONTACTID"), kontakt);
    const qint32 gefunden = waehrungAufloesen(qint32(z.Zahl(QStringLiteral("CURRENCY"))), feld(z, "CURRENCY_STR"));
    // A purchase price without supplier is in the firm's currency, whatever it names.
    qint32 waehrung = gefunden > 0 && (!einkauf || kontakt > 0) ? gefunden : firmenWaehrung();
    // The assignment is only noted here. The currency in the note is the one resolved so far, as
    // there is no stored assignment yet that could override it.
    if (kontakt > 0 && AusProdukt && produktModus == imNeuEintragen) {
        // The product does not exist yet: the products transfer creates the assignment after its row.
        u.offeneZuordnungen << TOffeneZuordnung{produkt, kontakt, TKontaktTyp(kontaktTyp), waehrung, kontaktProduktNr};
    } else if (kontakt > 0) {
        TProduktKontaktZuordnung r;
        TProduktKontaktZuordnungen::ZuordnungInitialisieren(r);
        r.KontaktTyp = TKontaktTyp(kontaktTyp);
        r.Waehrung = waehrung;
        r.Produktnummer = kontaktProduktNr;
        const TProduktKontaktZuordnung a = produktKontaktZuordnungen().ZuordnungZuProduktIDUndKontaktIDAusRecordAnlegen(produkt, kontakt, r);
        // The currency of an assignment wins over that of the row: if the row says 2 and the
        // assignment has 1, the price is kept in 1. This has to happen before the key is built, or
        // the existing price in currency 1 would be missed.
        if (a.ID > 0 && a.Waehrung > 0 && a.Waehrung != waehrung)
            waehrung = a.Waehrung;
    }
    z.Setzen(QStringLiteral("CURRENCY"), waehrung);
    const QVariant mengeWert = z.Wert(QStringLiteral("QUANTITY"));
    // The null state is tested separately below, because null becomes 0 here. A sale price with a
    // staged 0 passes unchanged, while a purchase price with 0 or less is raised to 1.
    double menge = zahlVon(mengeWert);
    // An empty quantity: 1 for a purchase price (a purchase tier starts at one piece), 0 for a sale price.
    if (mengeWert.isNull() || (einkauf && menge <= 0)) {
        menge = einkauf ? 1 : 0;
        z.Setzen(QStringLiteral("QUANTITY"), menge);
    }

    const qint32 preisliste = qint32(z.Zahl(QStringLiteral("PRICELISTID")));
    // PRICETYPE belongs to the key: a sale price never takes the row of an equal purchase price.
    const TPreisSchluessel k{typ, produkt, preisliste, kontakt, waehrung, MengeInHundertsteln(menge)};
    const qint32 vorhanden = u.preise.value(k, 0);
    const TImportModus modus = IntZuImportModus(qint32(z.Zahl(QStringLiteral("IMPORT_MODE"))));
    // A new ID and the mode for a new entry go together: whoever draws an ID here must not leave
    // the row in an update mode, since no row with that ID exists yet.
    const auto neu = [&] {
        z.Setzen(QStringLiteral("IMPORT_MODE"), int(imNeuEintragen));
        return qint32(naechsteID(QStringLiteral("BAS_PROD_PRI_PRIMARYKEY")));
    };
    qint32 preisID = 0;
    if (vorhanden <= 0) {
        preisID = neu();
    } else if (modus == imAktualisierenKomplett || modus == imAktualisierenNurEingeleseneFelder) {
        // A calculated sale price is never overwritten, nor a row another staged price updates.
        if ((!einkauf && vkPreisKalkulationen().IstKalkulationBereitsVorhanden(vorhanden)) || m_aktualisiertePreisIDs.contains(vorhanden))
            preisID = neu();
        else
            preisID = vorhanden;
        // The ID is recorded so that a second staged row with the same key gets a row of its own.
        // Example: two rows both match price 70; the first updates 70, the second finds 70 in the
        // set and becomes a new price.
        m_aktualisiertePreisIDs << preisID;
    } else {
        // For the remaining modes the existing ID is passed on without being recorded as updated.
        preisID = vorhanden;
    }
    if (preisID > 0)
        z.Setzen(QStringLiteral("PRICEID"), preisID);
}

// Makes sure product and contact are assigned to each other, creating the assignment if needed.
// Waehrung goes in as the currency for a new assignment and comes back as that of the stored one
// if they differ. False means that no assignment exists, and preiseSchreiben then writes the price
// without a contact.
bool TVerarbeitungsVorgang::ProduktKontaktZuordnungSicherstellen(qint32 ProduktID, qint32 KontaktID, TKontaktTyp KontaktTyp,
                                                                 qint32 &Waehrung, const QString &KontaktProduktNr)
{
    if (ProduktID < 1 || KontaktID < 1)
        return false;
    TProduktKontaktZuordnung r;
    TProduktKontaktZuordnungen::ZuordnungInitialisieren(r);
    r.KontaktTyp = KontaktTyp;
    r.Waehrung = Waehrung;
    r.Produktnummer = KontaktProduktNr.trimmed();
    const TProduktKontaktZuordnung a = produktKontaktZuordnungen().ZuordnungZuProduktIDUndKontaktIDAusRecordAnlegen(ProduktID, KontaktID, r);
    if (a.ID < 1)
        return false;
    if (a.Waehrung > 0 && a.Waehrung != Waehrung)
        Waehrung = a.Waehrung;
    return true;
}

// Finds the VAT rate in percent that converts between net and gross. Sale prices and purchase
// prices without a supplier use the given code and the firm's country; a supplier's price uses the
// code of the assignment and the country of the supplier's main address. A result of 0 makes net
// and gross equal in the conversion.
double TVerarbeitungsVorgang::MwStSatzZumPreisErmitteln(qint32 ProduktID, qint32 KontaktID, int PreisTyp, int MwStCode)
{
    QString land;
    int code = MwStCode;
    // A purchase price for every supplier takes the product's rate as the product editor does:
    // a gross equal to the net would be no gross price at all.
    if (PreisTyp == pptVerkaufspreise || KontaktID < 1) {
        land = firmenLand();
    } else {
        const TProduktKontaktZuordnung a = produktKontaktZuordnungen().HoleZuordnungZuProduktIDUndKontaktID(ProduktID, KontaktID, ktLieferanten);
        // -1111 marks a missing assignment or a code that was not set. Both become code 0, and the
        // test below then returns rate 0.
        code = a.ID == -1111 || a.MehrwertSteuerCode == -1111 ? 0 : a.MehrwertSteuerCode;
        ferolt::lookups::TLand l;
        HoleLandDerHauptAnschrift(m_transaktion, KontaktID, l);
        land = l.lISOCodeAlpha2;
    }
    // Four rates exist per year and country, so a code outside 1 to 4 has no rate. The check comes
    // before the cache, which therefore holds valid codes only.
    if (code < 1 || code > 4)
        return 0;
    TGlobal *g = Global();
    const auto *saetze = g && g->glKonfiguration ? g->glKonfiguration->MehrwertSteuerSaetze() : nullptr;
    if (!saetze)
        return 0;
    const int jahr = QDate::currentDate().year();
    // The rate depends on year, country and code alone, so all products and contacts that share
    // them use one entry.
    const QString schluessel = QStringLiteral("%1|%2|%3").arg(jahr).arg(land).arg(code);
    TUebertragung &u = uebertragung();
    if (auto it = u.mwstSaetze.constFind(schluessel); it != u.mwstSaetze.constEnd())
        return it.value();
    const ferolt::configuration::TMehrwertSteuerSatz s = saetze->MehrWertSteuerSaetzeFuerJahrUndLaenderCode(m_transaktion, jahr, land);
    const double satz = code == 1 ? s.MwStSatz1 : code == 2 ? s.MwStSatz2 : code == 3 ? s.MwStSatz3 : s.MwStSatz4;
    u.mwstSaetze.insert(schluessel, satz);
    return satz;
}

// Not a pure question: a key that is free is reserved by asking. The next row with the same key is
// told it exists, although nothing has been written yet. Call it just once for each quantity that
// is really to be used.
bool TVerarbeitungsVorgang::PreisSchluesselVorhanden(const TPreisSchluessel &Schluessel)
{
    TUebertragung &u = uebertragung();
    TPreisSchluessel k = Schluessel;
    // Must match the blanked currency in u.preisSchluessel; with a real currency no stored key
    // would ever be equal.
    k.Waehrung = -1;
    if (u.preisSchluessel.contains(k) || u.preiszeilen.contains(k))
        return true;
    u.preiszeilen.insert(k);
    return false;
}

// Checks one price against the configured number of decimals. 0 means go on, -1 means stop the
// transfer. The decision is held for the whole kind: 0 not asked yet, 4 round, 2 keep the
// decimals, 5 stop. It does not round anything itself; the caller does so afterwards with the
// setting then in force.
qint8 TVerarbeitungsVorgang::PreisNachkommastellenPruefen(double Wert, qint64 ZeilenID, const QString &Spalte, TImportDatenArt Art)
{
    TUebertragung &u = uebertragung();
    const int k = nachkommastellenGemerkt(u.nachkommastellen, Wert);
    const int d = preisNachkommastellen();
    if (k <= d)
        return 0;
    QString label = Spalte;
    // The range test protects the index Art - 1 into the two field tables. The first field with
    // this name and a non-empty alias supplies the label, those of the grid before the internal
    // ones; without a match the column name is shown.
    if (Art >= idaKunden && Art <= idaWebshopBestellungen) {
        bool gefunden = false;
        for (const auto *liste : {&vervImportFelderGrid[Art - 1], &vervImportFelderIntern[Art - 1]})
            for (const TImportFeld &f : *liste)
                if (!gefunden && f.ifFeldName.compare(Spalte, Qt::CaseInsensitive) == 0 && !f.ifFeldAlias.isEmpty()) {
                    label = f.ifFeldAlias;
                    gefunden = true;
                }
    }
    const QString text = QStringLiteral("Der Datensatz Nr. %1 hat in dem Feld \"%2\" einen Wert mit %3 Nachkommastellen (%4), während die "
                                        "Anzahl der Nachkommastellen für Preise in der Konfiguration derzeit auf %5 eingestellt ist.")
                             .arg(ZeilenID)
                             .arg(label)
                             .arg(k)
                             .arg(ferolt::format::formatFloat(QString(), Wert))
                             .arg(d);
    // After "keep" the question can come again. The setting was raised to the decimals of that
    // value, so a later value arriving here has even more: with 2 configured, 1.234 raises it to
    // 3, and 1.2345 asks once more.
    if (u.nachkommastellenEntscheidung == 0 || u.nachkommastellenEntscheidung == 2) {
        if (vervVisuelleVerarbeitung)
            FortschrittsAnzeigeVerbergen();
        const int wahl = AuswahlMitEigenenSchaltflaechen(
            text + QStringLiteral("\n\nWie möchten Sie mit solchen Preisen bzw. mit der Rundung verfahren?"), {PreisRunden, PreisBeibehalten, PreisAbbrechen});
        if (vervVisuelleVerarbeitung)
            FortschrittsAnzeigeEinblenden();
        if (wahl == ferolt::ui::FirstCustomButton)
            u.nachkommastellenEntscheidung = 4;
        else if (wahl == ferolt::ui::FirstCustomButton + 1)
            u.nachkommastellenEntscheidung = 2;
        else if (wahl == ferolt::ui::FirstCustomButton + 2) {
            u.nachkommastellenEntscheidung = 5;
            if (m_log)
                m_log->SchreibeLogEintrag(0, text + QStringLiteral("\r\n") + PreisAbbrechen, {});
            return -1;
        }
    }
    QString logText;
    if (u.nachkommastellenEntscheidung == 4) {
        logText = text + QStringLiteral(" -> ") + QStringLiteral("Gewählte Aktion: %1").arg(PreisRunden);
    } else if (u.nachkommastellenEntscheidung == 2) {
        logText = text + QStringLiteral(" -> ") + QStringLiteral("Gewählte Aktion: %1").arg(PreisBeibehalten);
        // The setting in memory changes only after it was stored, and after
        // nachkommastellenSpeichern has noted the old value for a rollback. Assigning first would
        // make the rollback restore the new value.
        if (nachkommastellenSpeichern(k))
            grundEinstellungen()->NachkommaStellenEinzelpreis = k;
    } else if (u.nachkommastellenEntscheidung == 5) {
        // Once stopping was chosen, further values with too many decimals end here without another
        // question.
        return -1;
    }
    if (m_log && !logText.isEmpty() && m_log->LogEintragNochNichtVorhanden(logText))
        m_log->SchreibeLogEintrag(0, logText, {});
    return 0;
}

// Stores the number of decimals in the database and registers the way back for a rollback. The
// setting in memory is left to the caller. False means that there are no settings to change.
bool TVerarbeitungsVorgang::nachkommastellenSpeichern(int Stellen)
{
    TGrundEinstellungen *g = grundEinstellungen();
    if (!g)
        return false;
    // Insert or edit: a company whose basic settings were never saved has no row 508, and an
    // update of it alone would leave the kept prices to be rounded after all.
    db::FbQuery q(m_transaktion->connection(), m_transaktion);
    q.sql() << QStringLiteral("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, EDITDATE) "
                              "values (508, :LABEL, :WERT, :JETZT) matching (ID)");
    q.param(QStringLiteral("LABEL")).setString(QStringLiteral("Nachkommastellen für EditFormat"));
    q.param(QStringLiteral("WERT")).setString(QString::number(Stellen));
    q.param(QStringLiteral("JETZT")).setDateTime(QDateTime::currentDateTime());
    q.execute();
    // The setting in memory follows a rollback of the kind (or of the whole import).
    const int vorher = g->NachkommaStellenEinzelpreis;
    // The callback captures the number, not the settings pointer, and fetches the settings again
    // when it runs. It therefore does not depend on the object of today still existing.
    m_transaktion->beimRollback([vorher] {
        if (TGrundEinstellungen *e = grundEinstellungen())
            e->NachkommaStellenEinzelpreis = vorher;
    });
    return true;
}

// Transfers the staged purchase or sale prices. The state of the previous kind is cleared, the
// target table and existing keys are loaded, preiseSchreiben collects the statements in
// vervIB_Script, and the script is run at the end. -2 means a kind this method does not handle or
// one without a data set; other non-zero results come from the writing steps.
qint8 TVerarbeitungsVorgang::PreiseUebertragen(TImportDatenArt Art)
{
    if (Art != idaEKPreise && Art != idaVKPreise)
        return -2;
    if (!DatenmengeZuImportDatenArt(Art))
        return -2;
    TUebertragung &u = uebertragung();
    u.produktIDs.clear();
    u.preiszeilen.clear();
    // Resets the answer about decimals, so that each kind of price asks again.
    u.nachkommastellenEntscheidung = 0;
    vervIB_Script.Leeren();
    u.zielLaden(*this, QStringLiteral("BAS_PRODUCTS_PRICES"));
    // Read again for each kind, so that prices written earlier in this transaction count as taken
    // keys.
    preiseLesen();
    // On any failure the script is not run, so statements collected up to that point do not reach
    // the database from here.
    if (const qint8 r = preiseSchreiben(Art, 0); r != 0)
        return r;
    vervFortschrittsanzeigeZusatz = Art == idaEKPreise ? QStringLiteral("EK-Preise") : QStringLiteral("VK-Preise");
    return ImportSkriptAusfuehren();
}

// Builds one statement for each price row and adds it to the script. With nn = 0 the rows come
// from the staged prices, with nn above 0 from the rows that preisSlotVorbereiten kept for that
// slot. Both sources are read through the same column names, so the loop does not need to know
// which one it has. 0 means success, -3 a failed statement or a stop by the user.
qint8 TVerarbeitungsVorgang::preiseSchreiben(TImportDatenArt Art, int nn)
{
    TUebertragung &u = uebertragung();
    const int typ = Art == idaEKPreise ? 1 : 2;
    const bool einkauf = typ == 1;
    const bool ausSlot = nn > 0;
    // Maps a price column to the staged product column behind it. It stays empty for staged
    // prices, where each lookup falls back to the column name itself.
    QHash<QString, QString> aliase;
    db::FbCursor staged(m_transaktion->connection(), m_transaktion);
    std::unique_ptr<TGemerkteZeilen> gemerkt;
    // Meaningful for slots only: with nn = 0 it is negative and must not be used as an index.
    const int slotIndex = (nn - 1) * 2 + (einkauf ? 0 : 1);
    if (ausSlot) {
        // The products walk kept the slot's rows; the select only gives their columns' types.
        QStringList liste;
        for (const auto &[alias, quelle] : slotAuswahl(einkauf, typ, preisSlotSpalten(einkauf, nn))) {
            liste << quelle + QStringLiteral(" as ") + alias;
            aliase.insert(alias, quelle);
        }
        staged.sql() << QStringLiteral("select ") + liste.join(QStringLiteral(", ")) << QStringLiteral("from SYS_IMPORT_PRODUCTS where ID > 0 order by ID");
        // Prepared but not opened: the columns are known after this, and no row is fetched.
        staged.prepare();
        // The rows are moved out of the state, so the list of this slot is empty afterwards and a
        // second call for it would write nothing.
        gemerkt = std::make_unique<TGemerkteZeilen>(staged.fieldInfos(), std::move(u.slotZeilen[slotIndex]));
    } else {
        staged.sql() << QStringLiteral("select * from SYS_IMPORT_PRICES where (ID > 0) and (PRICETYPE = %1) order by ID").arg(typ);
        staged.open();
    }
    db::DataSet &q = gemerkt ? static_cast<db::DataSet &>(*gemerkt) : staged;
    // Whether a column was read in is asked for the import that supplied it, and for slots that is
    // the product import.
    const TImportDatenArt eingeleseneArt = ausSlot ? idaProdukte : Art;
    // Asked for several columns of every row: each answer is looked up once.
    QHash<QString, bool> eingeleseneSpalten;
    const auto eingelesen = [&](const QString &spalte) {
        auto it = eingeleseneSpalten.constFind(spalte);
        if (it == eingeleseneSpalten.constEnd())
            it = eingeleseneSpalten.insert(spalte, IstFeldEingelesen(eingeleseneArt, aliase.value(spalte, spalte)));
        return it.value();
    };
    for (; !q.eof(); q.next()) {
        // A slot's ID, contact, currency and quantity as its preparation decided them, else as staged.
        const auto gestagtGanz = [&](const QString &spalte) { return qint32(db::Field::toInt64(q.field(spalte).value(), spalte)); };
        const qint32 preisID = gestagtGanz(QStringLiteral("PRICEID"));
        const qint32 produkt = q.field(QStringLiteral("PRODUCTID")).asInteger();
        const qint32 modus = q.field(QStringLiteral("IMPORT_MODE")).asInteger();
        // Rows that the preparation left without a price ID or product, or marked for discarding,
        // end here without a message.
        if (preisID <= 0 || produkt <= 0 || IntZuImportModus(modus) == imVerwerfen)
            continue;
        // This list drives the follow-ups in preisFolgeschritte. Slot rows do not add to it here.
        if (!ausSlot && !u.produktIDs.contains(produkt))
            u.produktIDs << produkt;
        const TImportModus m = TZiel::ArtNachReferenz(ReferenzIDs(), preisID, modus);
        // A contact or currency corrected here is written into the price row; the staged row is
        // deleted after the transfer (or rolled back with it), so it is not rewritten.
        const qint32 gestagtKontakt = gestagtGanz(QStringLiteral("CONTACTID"));
        const qint32 gestagtWaehrung = gestagtGanz(QStringLiteral("CURRENCY"));
        qint32 kontakt = gestagtKontakt, waehrung = gestagtWaehrung;
        // May change waehrung through its reference. Both staged values are kept beside the
        // working copies, so the column rules below can tell whether something was corrected.
        if (kontakt > 0
            && !ProduktKontaktZuordnungSicherstellen(produkt, kontakt, einkauf ? ktLieferanten : ktKunden, waehrung,
                                                     q.field(QStringLiteral("CONTACT_PRODUCTNO")).asString()))
            kontakt = -1;
        const double netto = q.field(QStringLiteral("PRICE_NET")).isNull() ? 0 : q.field(QStringLiteral("PRICE_NET")).asDouble();
        const double brutto = q.field(QStringLiteral("PRICE_GROSS")).isNull() ? 0 : q.field(QStringLiteral("PRICE_GROSS")).asDouble();
        // A slot takes the code its product ended with (read after the products were written).
        const int mwstCode = ausSlot ? u.produktDaten.value(produkt).first : q.field(QStringLiteral("VATCODE")).asInteger();
        // Called after the contact was checked: if the assignment failed, kontakt is -1 and a
        // purchase price takes the firm's country and the product's code.
        const double r = MwStSatzZumPreisErmitteln(produkt, kontakt, typ, mwstCode);
        const qint64 zeile = q.field(QStringLiteral("ID")).asInt64();
        bool abbruch = false;
        // Asks about surplus decimals where necessary and then rounds. A stop cannot leave the
        // lambda directly, so it sets abbruch, which the loop tests once the statement is built;
        // further prices of the same row then ask nothing.
        const auto gerundet = [&](double wert, const char *spalte) {
            // Most values pass: their column's label is looked up only for the question.
            if (!abbruch && nachkommastellenGemerkt(u.nachkommastellen, wert) > preisNachkommastellen()
                && PreisNachkommastellenPruefen(wert, zeile, aliase.value(QString::fromLatin1(spalte), QString::fromLatin1(spalte)),
                                                         eingeleseneArt) != 0)
                abbruch = true;
            // The number of decimals is read after the question, because "keep" may just have
            // raised it. It is passed negated: two decimals are given as -2.
            return KaufmaennischRunden(-preisNachkommastellen(), wert);
        };
        const bool netzbasiert = nettoBasiert();
        // Supplies the columns whose value is not simply the staged one. The last member is true
        // if the column was read in or if its value was corrected or calculated here. An empty
        // result gives no special value for the column.
        const auto sonder = [&](const QString &spalte) -> TSonderwert {
            if (spalte == QLatin1String("CONTACTID"))
                return {TSonderwert::Wert, kontakt, eingelesen(spalte) || kontakt != gestagtKontakt};
            if (spalte == QLatin1String("CURRENCY"))
                return {TSonderwert::Wert, waehrung, eingelesen(spalte) || waehrung != gestagtWaehrung};
            if (spalte == QLatin1String("QUANTITY")) {
                const double menge = db::Field::toDouble(q.field(spalte).value(), spalte);
                // An existing price keeps its staged quantity. Searching for a free one would find
                // the price's own key taken and shift its quantity.
                if (m != imNeuEintragen)
                    return {TSonderwert::Wert, menge, eingelesen(spalte)};
                // This call reserves the quantity it returns, so it must happen once per new row.
                return {TSonderwert::Wert, freieMenge(produkt, kontakt, q.field(QStringLiteral("PRICELISTID")).asInteger(), typ, menge,
                                                      q.field(QStringLiteral("QUANTITY_SCALE")).asInteger()),
                        false};
            }
            if (spalte == QLatin1String("PRICE_NET")) {
                // Net stands as staged if it is present and leads, or if there is no gross.
                // Example at 19 percent: with net 100 and gross 120 staged, net-based keeps 100
                // and writes gross 119; gross-based keeps 120 and writes net 100.84 (unrounded
                // 100.8403...).
                if ((netto != 0 && netzbasiert) || brutto == 0) {
                    if (netto == 0)
                        return {};
                    return {TSonderwert::Wert, gerundet(netto, "PRICE_NET"), eingelesen(spalte)};
                }
                // Derived from the rounded gross price, not rounded again.
                return {TSonderwert::Wert, gerundet(brutto, "PRICE_GROSS") / (r + 100.0) * 100.0, true};
            }
            if (spalte == QLatin1String("PRICE_GROSS")) {
                // Mirror of the net rule. With gross 11.90 alone at 19 percent, gross stays 11.90
                // even if net leads, and net becomes 10; with both prices at 0, neither column
                // gets a special value.
                if ((brutto != 0 && !netzbasiert) || netto == 0) {
                    if (brutto == 0)
                        return {};
                    return {TSonderwert::Wert, gerundet(brutto, "PRICE_GROSS"), eingelesen(spalte)};
                }
                return {TSonderwert::Wert, (r + 100.0) / 100.0 * gerundet(netto, "PRICE_NET"), true};
            }
            return {};
        };
        if (!u.ziel.AnweisungBauen(m, preisID, q, sonder, eingelesen, vervIB_Script))
            return -3;
        // Tested after building, because the rounding question is asked while the statement is put
        // together.
        if (abbruch)
            return -3;
        // These IDs let preisFolgeschritte adjust sale prices calculated from a changed purchase
        // price. New purchase prices are not collected.
        if (m != imNeuEintragen && einkauf)
            u.aktualisierteEKPreise << preisID;
    }
    return 0;
}

// Finds the first quantity whose key is free for a new price, moving up in steps. The step is the
// quantity scale of the assignment, else that of the row, else 1. Example: staged 10, step 5, with
// 10 and 15 taken, gives 20.
double TVerarbeitungsVorgang::freieMenge(qint32 Produkt, qint32 Kontakt, qint32 Preisliste, int Typ, double Gestagt, int Staffelung)
{
    int schritt = 0;
    if (Kontakt > 0)
        schritt = produktKontaktZuordnungen().HoleZuordnungZuProduktIDUndKontaktID(Produkt, Kontakt, Typ == 1 ? ktLieferanten : ktKunden)
                      .Mengenstaffelung;
    if (schritt < 1)
        schritt = Staffelung >= 1 ? Staffelung : 1;
    // A staged quantity of 0 or less starts at 1 for purchase and 0 for sale prices, the same
    // defaults as in the preparation.
    double menge = Gestagt > 0 ? Gestagt : Typ == 1 ? 1 : 0;
    // The call that finds the key free also reserves it, so two new rows of one run cannot end
    // with the same quantity. The step is at least 1, so each round tests a higher quantity.
    while (PreisSchluesselVorhanden({Typ, Produkt, Preisliste, Kontakt, -1, MengeInHundertsteln(menge)}))
        menge += schritt;
    return menge;
}

// Runs the work that depends on the prices being written: standard prices, calculated sale prices,
// VAT changes, and the price history at the end. Each of these steps after the first is skipped
// once a result is not 0, and that result is returned. The history comes last so that it also
// covers prices changed by the steps before it.
qint8 TVerarbeitungsVorgang::preisFolgeschritte(TImportDatenArt Art)
{
    TUebertragung &u = uebertragung();
    const auto ids = [](const QList<qint32> &l) { return TDatensatzIDs(l.begin(), l.end()); };
    // Returns an object that owns the progress display. Each step keeps it in a scope of its own,
    // so one display ends before the next begins.
    const auto lauf = [&](const QString &name, qsizetype n) {
        return std::make_unique<FortschrittsAnzeigeLauf>(vervVisuelleVerarbeitung, QStringLiteral("Datenimport (%1)").arg(name),
                                                         QStringLiteral("vorbereiten..."), double(n));
    };
    qint8 r = 0;
    // The formatter is offered, not forced on every product import; without windows it is not asked.
    if (Art == idaProdukte && vervVisuelleVerarbeitung && !u.produktIDs.isEmpty()) {
        FortschrittsAnzeigeVerbergen();
        const bool formatieren =
            FrageJaNein(QStringLiteral("Es wurden %1 Produkte übertragen.\n\nMöchten Sie die Produktbeschreibungen jetzt formatieren?")
                            .arg(u.produktIDs.size())) == ferolt::ui::ButtonYes;
        // Its answer does not change the result.
        if (const auto &aufruf = produktbeschreibungenFormatierenEinstieg(); formatieren && aufruf)
            aufruf(m_transaktion, ids(u.produktIDs), true);
        FortschrittsAnzeigeEinblenden();
    }
    {
        auto f = lauf(QStringLiteral("Standard-Preise eintragen"), u.produktIDs.size());
        r = qint8(StandardPreiseEintragen(m_transaktion, ids(u.produktIDs), !vervVisuelleVerarbeitung));
    }
    if (r == 0 && (Art == idaProdukte || Art == idaEKPreise) && !u.aktualisierteEKPreise.isEmpty()) {
        auto f = lauf(QStringLiteral("VK-Preiskalkulationen"), u.aktualisierteEKPreise.size());
        // Works through the shared calculation object, whose list of recalculated products is read
        // below for the history. This step does not change the result.
        vkPreisKalkulationen().KalkulationenAufEKPreisVerwendungPruefenUndAnpassen(ids(u.aktualisierteEKPreise), ferolt::products::ekpaetPreisAenderung,
                                                                                   vervVisuelleVerarbeitung, vervVisuelleVerarbeitung, false);
    }
    if (r == 0 && Art == idaProdukte && !u.mwstProdukte.isEmpty()) {
        auto f = lauf(QStringLiteral("Kalkulierte VK-Preise neu berechnen"), u.mwstProdukte.size());
        // Only prices edited before the transfer began: those it wrote carry the new rate already.
        r = qint8(PreiseNachMwStSatzAenderungBerechnen(m_transaktion, ids(u.mwstProdukte), !vervVisuelleVerarbeitung, u.startZeit));
    }
    if (r == 0) {
        // Recalculated sale prices may belong to products that were not in the import. Their IDs
        // are added, without duplicates, so that their changes enter the history too. Without a
        // calculation object nothing was recalculated through it and there is nothing to add.
        if (u.kalkulationen)
            for (const qint32 id : u.kalkulationen->ProduktIDsDerNeuKalkuliertenVKPreise())
                if (!u.produktIDs.contains(id))
                    u.produktIDs << id;
        auto f = lauf(QStringLiteral("Preisänderungen"), u.produktIDs.size());
        for (qsizetype i = 0; i < u.produktIDs.size(); ++i) {
            const std::uint8_t h = PreisHistorieSchreiben(m_transaktion, u.produktIDs.at(i), -1, true);
            // 0 and 254 both let the loop go on; any other code ends it. The code is unsigned and
            // becomes a signed result, so 253 is returned as -3.
            if (h != 0 && h != 254) {
                r = qint8(h);
                break;
            }
            if (f->sichtbar())
                FortschrittsAnzeigeAktualisieren(
                    QStringLiteral("Verarbeiten des Datensatzes %1 von %2").arg(i + 1).arg(u.produktIDs.size()), true, double(i + 1));
        }
    }
    return r;
}
