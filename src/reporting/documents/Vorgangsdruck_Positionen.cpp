// The positions table of a document print: one row per position with the processing figures,
// unit and category labels, product pictures, delivery address and the linked documents.

#include "uUN_Vorgangsdruck.h"

#include "DruckTabelle.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentTextVariables.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "platform/core/FeroltException.h"
#include "platform/memtable/MemTable.h"

#include <QHash>

#include <algorithm>

namespace ferolt::reporting {

using db::FieldType;
using documents::TVorgangsArt;
using namespace detail;

namespace {

// Checks only that the column exists, so the data set has to stand on a row. A missing column
// gives an invalid QVariant, which toInt() turns into 0.
QVariant spaltenWert(db::DataSet &q, const QString &name)
{
    db::Field *f = q.findField(name);
    return f ? f->value() : QVariant();
}

// What the positions share of one product: its category and pictures.
struct Produkt
{
    // Stays 0 when the product is not found or the positions have no product column.
    std::int32_t kategorie = 0;
    QVariant bild, bildKlein;
};

// One delivery address with its block.
struct Lieferanschrift
{
    TAnschrift anschrift;
    bool gefunden = false;
    QString komplett;
};

// The order matters: PositionsTabelleAufbauen pairs this list by index with the values of an
// address, town before postcode. The names are also the column names of the address query.
const QStringList AnschriftsFelder = {QStringLiteral("COMPANYNAME1"), QStringLiteral("COMPANYNAME2"), QStringLiteral("STREET"),
                                      QStringLiteral("CITY"),         QStringLiteral("ZIPCODE"),      QStringLiteral("COUNTRY")};

// The label fields' names of one prefix, slot by slot: set on every row, put together once.
QStringList labelfeldNamen(const QString &praefix)
{
    QStringList namen;
    for (int n = 1; n <= Slots; ++n)
        namen << praefix + labelSpalte(n);
    return namen;
}

// Slot n lies at index n - 1 of namen, as labelfeldNamen builds it. The origin names the lookup
// table's own column, without the prefix.
void labelfelderDefinieren(DruckTabelle &t, const QStringList &namen, const QString &tabelle)
{
    for (int n = 1; n <= Slots; ++n)
        t.feldDefinieren(namen.at(n - 1), FieldType::String, 100, tabelle + QLatin1Char('.') + labelSpalte(n));
}

// A null z writes the placeholder into every slot. This serves both the single row of an empty
// document and an ID for which no lookup row was found.
void labelfelderSetzen(DruckTabelle &t, const QStringList &namen, const SlotZeile *z)
{
    for (int n = 1; n <= Slots; ++n)
        t.setzen(namen.at(n - 1), z ? z->label(n) : keineAngabe());
}

// A description still holding text variables (a row written without the editor's save) prints
// their values, never the variable's own caption.
void beschreibungsVariablenErsetzen(DruckTabelle &t, db::DataSet &Position, TVorgangsArt art)
{
    // Without the variables object the descriptions stay as they were copied.
    documents::DocumentTextVariables *variablen = documents::documentTextVariables();
    if (!variablen)
        return;
    // The values are worked out at most once per row, and only when a description really holds a
    // variable. gelesen is kept apart from werte so that a failed attempt is not repeated for the
    // next language.
    bool werte = false, gelesen = false;
    for (int sprache = 1; sprache <= 8; ++sprache) {
        // The number is padded to two digits, so language 1 gives PRODUCT_DESCRIPTION_L01 and
        // language 8 gives PRODUCT_DESCRIPTION_L08.
        const QString name = QStringLiteral("PRODUCT_DESCRIPTION_L%1").arg(sprache, 2, 10, QLatin1Char('0'));
        db::Field *f = Position.findField(name);
        if (!f || f->isNull())
            continue;
        // The cheap search for the marker in the raw bytes spares ordinary descriptions the work
        // of fetching the values.
        const QByteArray text = f->asBytes();
        if (!text.contains("variable=\""))
            continue;
        if (!gelesen) {
            variablen->resetMissing();
            werte = variablen->positionValues(Position, art);
            gelesen = true;
        }
        if (!werte)
            return;
        // Writes over the description that was copied into the current row, so it has to run after
        // the copy and before the row is posted. If replace returns nothing, the copied text
        // stays.
        if (const std::optional<QByteArray> ersetzt = variablen->replace(text, sprache))
            t.setzen(name, *ersetzt);
    }
}

} // namespace

// Counts the address queries of all position tables built since the program started. The reference
// lets a caller reset it. An address shared by several positions of one document adds one, and an
// ID without a row counts too.
int &detail::gelesenePositionsAnschriften()
{
    static int n = 0;
    return n;
}

std::uint8_t TVorgangsdruck::PositionenZuVorgangHolen(memtable::MemTable *Tabelle)
{
    // Unknown kinds, kinds without positions and kinds without chains return 255 before the table
    // is touched.
    const documents::DocumentKindTraits *art = documents::VorgangsArtTraits(vdAktuelleVorgangsArt);
    if (!art || !art->HatPositionen() || !hatKetten(vdAktuelleVorgangsArt))
        return 255;
    TempQuery q = hauptdatenModul().HoleFreieTEMPQuery(vdTransaktion);
    // Kinds 7 and 8 get a constant PRODUCTTYPE of 1 in the select, so their printed table has that
    // column too. The left join below keeps positions that have no processing row; their
    // processing columns are null.
    const bool einkauf = vdAktuelleVorgangsArt == 7 || vdAktuelleVorgangsArt == 8;
    // The key column is qualified: the processing relation must not decide which one is meant.
    q->sql() << QStringLiteral("select P.*, %1%2, %3")
                    .arg(einkauf ? QStringLiteral("cast (1 as integer) as PRODUCTTYPE, ") : QString(),
                         prozessSpalten(QStringLiteral("I"), true), verknuepfungsSpalten())
             << QStringLiteral("from %1 P left join %2_POS I on (P.ID = I.POSITION_ID)")
                    .arg(art->VorgangsPositionsTabelle, art->VorgangsProzessInfoTabelle)
             << QStringLiteral("where (P.%1 = :ID)").arg(art->VorgangsIDFeldname);
    // Leaves positions of product type 2 out of documents of kind 2. A null PRODUCTTYPE drops out
    // as well, because in SQL a comparison with null is not true.
    if (vdAktuelleVorgangsArt == 2)
        q->sql() << QStringLiteral("and (P.PRODUCTTYPE <> 2)");
    q->sql() << QStringLiteral("order by P.POSID");
    q->param(QStringLiteral("ID")).setInteger(vdAktuelleVorgangsID);
    q->open();
    q->first();
    // The build takes any data set with the position columns, so it does not depend on this query.
    // On failure the table is closed here and not in the build.
    const std::uint8_t ergebnis = PositionsTabelleAufbauen(*q, Tabelle);
    if (ergebnis != 0 && Tabelle)
        Tabelle->close();
    return ergebnis;
}

std::uint8_t TVorgangsdruck::PositionsTabelleAufbauen(db::DataSet &Positionen, memtable::MemTable *Tabelle)
{
    if (!Tabelle)
        return 254;
    // The kind must be a known one, because its traits are used without a check. Positionen must
    // be open and on its first row, since eof() below decides whether the document counts as
    // empty.
    const TVorgangsArt art = vdAktuelleVorgangsArt;
    const QString positionsTabelle = documents::VorgangsArtTraits(art)->VorgangsPositionsTabelle;
    DruckTabelle t(*Tabelle);
    if (t.zuruecksetzen() != 0)
        return 254;
    t.spaltenDefinieren(Positionen, positionsTabelle, [&](const QString &s) { return kettenOrigin(positionsTabelle, s); });

    // Without the lookup lists both slot lists are empty, and then the label fields are neither
    // defined nor filled.
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const SlotZeilen einheiten = l ? slotZeilen(l->ksdProduktEinheiten) : SlotZeilen();
    const SlotZeilen kategorien = l ? slotZeilen(l->ksdProduktKategorien) : SlotZeilen();
    // These flags steer the definition of the fields as well as the filling of each row. A change
    // to one of them has to hold for both places.
    const bool mitEinheiten = Positionen.fieldIndex(QStringLiteral("ENTITYCODE")) >= 0 && !einheiten.empty();
    const bool mitProdukt = Positionen.fieldIndex(QStringLiteral("PRODUCTID")) >= 0;
    const bool mitKategorien = mitProdukt && !kategorien.empty();
    const bool mitAnschrift = Positionen.fieldIndex(QStringLiteral("DELIVERY_ADDRESSID")) >= 0;
    const bool leer = Positionen.eof();
    const QStringList einheitFelder = labelfeldNamen(QStringLiteral("ENTITYCODE_"));
    const QStringList kategorieFelder = labelfeldNamen(QStringLiteral("PRODUCTCATEGORY_"));

    // Each product and each delivery address is read once, however many positions name it.
    QHash<std::int32_t, Produkt> produkte;
    QHash<std::int32_t, Lieferanschrift> anschriften;
    // Each query is prepared once and run again with a new ID. It is closed before the parameter
    // changes.
    TempQuery produkt = hauptdatenModul().HoleFreieTEMPQuery(vdTransaktion);
    TempQuery anschrift = hauptdatenModul().HoleFreieTEMPQuery(vdTransaktion);
    QHash<std::int32_t, documents::TVorgangsEintraege> verknuepft;
    // For an empty document neither query is prepared, so they have no columns to take definitions
    // from. That is why the product and address fields further down are also tied to !leer.
    if (!leer) {
        if (mitProdukt) {
            produkt->sql() << QStringLiteral("select PRODUCTCATEGORY, PICTURE, PICTURE_SCALED from BAS_PRODUCTS where (ID = :ID)");
            produkt->prepare();
        }
        if (mitAnschrift) {
            // COUNTRY is replaced by the country's name in the first language, found through its
            // two-letter code. The left join keeps an address whose code is not in the list, with
            // an empty country.
            anschrift->sql() << QStringLiteral("select ADDRESS_KIND, PERSONID, ADDRESSFORMATID, COMPANYNAME1, COMPANYNAME2, STREET, "
                                               "CITY, ZIPCODE, SUP_COUNTRIES.COUNTRY_L01 as COUNTRY")
                             << QStringLiteral("from BAS_CONTACT_ADDRESSES left join SUP_COUNTRIES on "
                                               "BAS_CONTACT_ADDRESSES.COUNTRY = SUP_COUNTRIES.ALPHA_2")
                             << QStringLiteral("where (BAS_CONTACT_ADDRESSES.ID = :ID)");
            anschrift->prepare();
        }
        TAdresse adresse;
        // The first of two passes over the positions. It only collects products and addresses,
        // because the table cannot be opened until the fields of both queries are defined. The
        // data set must therefore be able to go back to its start.
        for (Positionen.first(); !Positionen.eof(); Positionen.next()) {
            if (mitProdukt) {
                const std::int32_t id = spaltenWert(Positionen, QStringLiteral("PRODUCTID")).toInt();
                if (!produkte.contains(id)) {
                    Produkt p;
                    produkt->close();
                    produkt->param(QStringLiteral("ID")).setInteger(id);
                    produkt->open();
                    if (!produkt->eof()) {
                        p.kategorie = produkt->field(QStringLiteral("PRODUCTCATEGORY")).asInteger();
                        p.bild = produkt->field(QStringLiteral("PICTURE")).value();
                        p.bildKlein = produkt->field(QStringLiteral("PICTURE_SCALED")).value();
                    }
                    // Products that were not found are stored too, with their defaults, so a
                    // missing ID is not queried again for the next position.
                    produkte.insert(id, p);
                }
            }
            if (mitAnschrift) {
                const std::int32_t id = spaltenWert(Positionen, QStringLiteral("DELIVERY_ADDRESSID")).toInt();
                if (!anschriften.contains(id)) {
                    Lieferanschrift a;
                    anschrift->close();
                    anschrift->param(QStringLiteral("ID")).setInteger(id);
                    anschrift->open();
                    ++gelesenePositionsAnschriften();
                    if (!anschrift->eof()) {
                        auto text = [&](const char *n) { return anschrift->field(QLatin1String(n)).asString(); };
                        a.gefunden = true;
                        a.anschrift.AnschriftID = id;
                        a.anschrift.AnschriftTyp = IntZuAnschriftTyp(anschrift->field(QStringLiteral("ADDRESS_KIND")).asInteger());
                        a.anschrift.AnsprechpartnerID = anschrift->field(QStringLiteral("PERSONID")).asInteger();
                        a.anschrift.FormatID =
                            IntZuDokumentenAnschriftsFormat(anschrift->field(QStringLiteral("ADDRESSFORMATID")).asInteger());
                        a.anschrift.Firmenname = text("COMPANYNAME1");
                        a.anschrift.Namenszusatz = text("COMPANYNAME2");
                        a.anschrift.Strasse = text("STREET");
                        a.anschrift.Ort = text("CITY");
                        a.anschrift.PLZ = text("ZIPCODE");
                        a.anschrift.Land = text("COUNTRY");
                        // The block is built in the address's own format, with 0 passed for the
                        // contact person, and is trimmed so that blank lines at its ends do not
                        // print.
                        a.komplett = adresse.DokumentenAnschriftZuAnschriftIDUndAnsprechpartnerID(vdTransaktion, id, 0,
                                                                                                  a.anschrift.FormatID)
                                         .trimmed();
                    }
                    anschriften.insert(id, a);
                }
            }
        }
        // The result is keyed by position ID. If the read fails, the print goes on as if no
        // position had linked documents.
        if (processing::HoleVerknuepfteVorgaengeJePosition(vdTransaktion, art, vdAktuelleVorgangsID, verknuepft) != 0)
            verknuepft.clear();
    }

    if (mitEinheiten)
        labelfelderDefinieren(t, einheitFelder, QStringLiteral("SUP_PRODUCT_ENTITIES"));
    if (mitKategorien)
        labelfelderDefinieren(t, kategorieFelder, QStringLiteral("SUP_PRODUCT_CATEGORIES"));
    if (mitProdukt && !leer) {
        // PRODUCTCATEGORY is skipped because it is printed through its labels. The remaining
        // columns become PRODUCTID_PICTURE and PRODUCTID_PICTURE_SCALED, the names the row loop
        // writes to.
        for (const db::FieldInfo &f : produkt->fieldInfos())
            if (f.name.compare(QLatin1String("PRODUCTCATEGORY"), Qt::CaseInsensitive) != 0) {
                FeldDefinitionAusSpalteHinzufuegen(Tabelle, QStringLiteral("PRODUCTID_"), &f);
                Tabelle->setFieldOrigin(QStringLiteral("PRODUCTID_") + f.name, QStringLiteral("BAS_PRODUCTS.") + f.name);
            }
    }
    if (mitAnschrift && !leer) {
        const QString praefix = QStringLiteral("DELIVERY_ADDRESSID_");
        // Only the six listed columns are taken over. Kind, person and format ID were read for
        // building the block and do not become fields.
        FeldDefinitionenAusDatasetAuswahlUebernehmen(Tabelle, praefix, anschrift.get(), AnschriftsFelder);
        t.feldDefinieren(praefix + QStringLiteral("ADDRESS_COMPLETE"), FieldType::Memo, 0, QString());
        for (const QString &f : AnschriftsFelder + QStringList{QStringLiteral("ADDRESS_COMPLETE")})
            Tabelle->setFieldOrigin(praefix + f, QStringLiteral("BAS_CONTACT_ADDRESSES.") + praefix + f);
    }
    // Defines the text fields of the linked documents with an empty list. felder is not written to
    // the table; the texts are set row by row through texte.
    TDataSetFelder felder;
    verknuepfungsTexteDefinieren(t, felder, {});
    t.oeffnen();

    // A line sum is money and is rounded once, to the cent the totals take: rounded to more
    // unit-price places first, 0.95475 became 0.955 and then 0,96 on a template's cents.
    const int stellen = std::min(einzelpreisStellen(), 2);
    // Picks the columns whose sign is turned, by parts of their names: TOTALNET_REDUCED_LC matches
    // through TOTALNET_. The comparison is case-sensitive and expects upper case. Columns without
    // one of these parts keep their sign.
    auto storno = [](const QString &u) {
        return u.contains(QLatin1String("DISCOUNT_AMOUNT_")) || u.contains(QLatin1String("PRICENET_"))
            || u.contains(QLatin1String("TOTALNET_")) || u.contains(QLatin1String("PRICEGROSS_"))
            || u.contains(QLatin1String("TOTALGROSS_"));
    };
    // The cancellation marks the invoice, not its rows: its rows print negative with its totals.
    const bool kopfStorniert = art == 3 && !leer && vdVorgangStorniert;
    // The sign is turned after all values of the row are set and before it is posted. A cancelled
    // position on a cancelled invoice is turned once, not twice, because the two marks are joined
    // by an or.
    auto zeileAbschliessen = [&](bool storniert) {
        if (art == 3 && (storniert || kopfStorniert))
            t.vorzeichenUmkehren(storno);
        t.posten();
    };
    VerknuepfungsTextFelder texte(t);
    // An empty document prints one row with placeholders for the labels and gives 0. It returns
    // before the loop, so it has no product or address fields to fill.
    if (leer) {
        t.zeileAnhaengen();
        if (mitEinheiten)
            labelfelderSetzen(t, einheitFelder, nullptr);
        if (mitKategorien)
            labelfelderSetzen(t, kategorieFelder, nullptr);
        texte.setzen({});
        zeileAbschliessen(false);
        return 0;
    }
    // What each source column takes, worked out once, not by comparing names on every row:
    // Gerundet, a linked-document column (0 and up), or its own value (Eigener).
    constexpr int Eigener = -1, Gerundet = -2;
    // The result of verknuepfungsSpalte is stored here unchanged, so -2 must stay reserved for the
    // rounded columns.
    std::vector<int> ersatzJeSpalte(std::size_t(Positionen.fieldCount()), Eigener);
    // In the own currency a foreign column prints its own-currency twin (index), as the head does.
    std::vector<int> eigenJeSpalte(std::size_t(Positionen.fieldCount()), -1);
    const bool eigen = InEigenerWaehrung();
    for (int i = 0; i < Positionen.fieldCount(); ++i) {
        const QString &n = Positionen.fieldByIndex(i).name();
        // TOTALNET_REDUCED_FC, for example, is pointed at TOTALNET_REDUCED_LC. If there is no such
        // twin the index stays -1 and the column prints its own value.
        if (eigen && n.endsWith(QLatin1String("_FC"), Qt::CaseInsensitive))
            eigenJeSpalte[std::size_t(i)] = Positionen.fieldIndex(n.chopped(3) + QStringLiteral("_LC"));
        auto ist = [&](QLatin1String name) { return n.compare(name, Qt::CaseInsensitive) == 0; };
        if (ist(QLatin1String("TOTALNET_REDUCED_LC")) || ist(QLatin1String("TOTALNET_REDUCED_FC"))
            || ist(QLatin1String("TOTALGROSS_REDUCED_LC")) || ist(QLatin1String("TOTALGROSS_REDUCED_FC")))
            ersatzJeSpalte[std::size_t(i)] = Gerundet;
        else
            ersatzJeSpalte[std::size_t(i)] = verknuepfungsSpalte(n);
    }
    for (Positionen.first(); !Positionen.eof(); Positionen.next()) {
        t.zeileAnhaengen();
        const std::int32_t positionsID = spaltenWert(Positionen, QStringLiteral("ID")).toInt();
        // Set anew for each row, before the copy, because the copy and the link texts below both
        // read it. A position without links gets an empty list and so does not inherit those of
        // the row before.
        vdListeDerVerknuepftenVorgaenge = verknuepft.value(positionsID);
        t.spaltenKopieren(Positionen, [&](const db::Field &spalte) -> QVariant {
            const int ersatz = ersatzJeSpalte[std::size_t(spalte.index())];
            const int zwilling = eigenJeSpalte[std::size_t(spalte.index())];
            // The twin is chosen before rounding, so a reduced total in foreign currency gets the
            // rounded own-currency amount. The target field keeps its _FC name.
            const db::Field &quelle = zwilling >= 0 ? Positionen.fieldByIndex(zwilling) : spalte;
            if (ersatz == Gerundet) {
                const QVariant wert = quelle.value();
                // A null total stays null and does not become a printed zero.
                return wert.isNull() ? wert : QVariant(runden(stellen, wert.toDouble()));
            }
            // Without linked documents the column falls through to the value the query delivered.
            if (ersatz >= 0 && !vdListeDerVerknuepftenVorgaenge.isEmpty())
                return verknuepfungsSpaltenWert(ersatz, vdListeDerVerknuepftenVorgaenge);
            return quelle.value();
        });
        if (mitEinheiten)
            labelfelderSetzen(t, einheitFelder,
                              slotZeileZuID(einheiten, spaltenWert(Positionen, QStringLiteral("ENTITYCODE")).toInt(), false));
        // Without a product column p holds its defaults, so the code below needs no further case.
        const Produkt p = mitProdukt ? produkte.value(spaltenWert(Positionen, QStringLiteral("PRODUCTID")).toInt()) : Produkt();
        if (mitKategorien)
            labelfelderSetzen(t, kategorieFelder, slotZeileZuID(kategorien, p.kategorie, true));
        if (mitProdukt) {
            t.setzen(QStringLiteral("PRODUCTID_PICTURE"), p.bild);
            t.setzen(QStringLiteral("PRODUCTID_PICTURE_SCALED"), p.bildKlein);
        }
        if (mitAnschrift) {
            const Lieferanschrift a = anschriften.value(spaltenWert(Positionen, QStringLiteral("DELIVERY_ADDRESSID")).toInt());
            const QString praefix = QStringLiteral("DELIVERY_ADDRESSID_");
            const TAnschrift &s = a.anschrift;
            // Must keep the order of AnschriftsFelder, since the loop pairs both lists by index.
            // An address that was not found gives the values of a default TAnschrift.
            const QStringList werte = {s.Firmenname, s.Namenszusatz, s.Strasse, s.Ort, s.PLZ, s.Land};
            for (int i = 0; i < AnschriftsFelder.size(); ++i)
                t.setzen(praefix + AnschriftsFelder.at(i), werte.at(i));
            t.setzen(praefix + QStringLiteral("ADDRESS_COMPLETE"), a.komplett);
        }
        // Has to follow spaltenKopieren, which would otherwise overwrite the replaced texts with
        // the raw ones.
        beschreibungsVariablenErsetzen(t, Positionen, art);
        texte.setzen(vdListeDerVerknuepftenVorgaenge);
        // The flag is stored as -1 for true. A missing or null CANCELLED gives 0 and counts as not
        // cancelled.
        zeileAbschliessen(spaltenWert(Positionen, QStringLiteral("CANCELLED")).toInt() == -1);
    }
    return 0;
}

} // namespace ferolt::reporting
