/*
 * Moves business documents of nine kinds, and their line positions, between in-memory objects and
 * the current row of a database dataset. The kind code 0 to 8 steers the work: bit sets decide
 * which columns a kind reads and writes, and a traits table supplies its table and column names.
 * Readers and writers come in pairs that must agree on columns and units; they return 0 when done
 * and 254 when they get no dataset. Condition texts are fetched by ID into slot objects, which the
 * header writer later stores, so a fetch has to come before the write. Text variables are replaced
 * differently: that step loads the stored rows itself, edits them and posts them.
 */
#include "uUN_StandardVorgang.h"

#include "DocumentDataSets.h"
#include "DocumentKindTraits.h"
#include "DocumentTextVariables.h"
#include "uUN_RechenFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"

#include <initializer_list>
#include <unordered_map>

namespace ferolt::documents {

namespace {

// Sets of kind codes 0 to 8 as bits.
using KindSet = unsigned;
// Sets one bit per code, so kinds({5, 6}) gives 0x20 | 0x40 = 0x60. Being constexpr, the sets
// below are computed at compile time. A code must be smaller than the bit width of unsigned, or
// the shift is undefined.
constexpr KindSet kinds(std::initializer_list<int> codes)
{
    KindSet s = 0;
    for (int c : codes)
        s |= 1u << c;
    return s;
}
// Nine bits set, one for each code from 0 to 8. A new kind needs its bit here and a higher upper
// bound in in().
constexpr KindSet Alle = 0x1FF;
// 0x1FF without bit 6 is 0x1BF; it guards the block of amounts, taxes, texts and payment terms in
// the header.
constexpr KindSet OhneBrief = Alle & ~kinds({6});
constexpr KindSet OhneMahnungUndBrief = Alle & ~kinds({5, 6});
constexpr KindSet MitNummer = kinds({0, 1, 2, 3, 4, 7, 8});
// Leaves 0x18F, that is kinds 0 to 3, 7 and 8.
constexpr KindSet MitLieferbedingung = Alle & ~kinds({4, 5, 6});
constexpr KindSet MitRohertrag = kinds({0, 1, 2, 3});
// Kinds whose gross profit is set to zero on reading instead of being taken from a column. Kinds 5
// and 6 are in neither this set nor MitRohertrag, so the header reader leaves their value alone.
constexpr KindSet RohertragNull = kinds({4, 7, 8});
constexpr KindSet MitImmerGueltig = kinds({0, 1, 2, 8});
constexpr KindSet MitProduktTyp = kinds({0, 1, 2, 3, 4});
constexpr KindSet Einkauf = kinds({7, 8});

// The range test comes before the shift, because shifting by a negative or too large count is
// undefined. A code outside 0 to 8 therefore belongs to no set.
bool in(KindSet s, TVorgangsArt k) { return k >= 0 && k <= 8 && (s & (1u << k)); }

// Turns a missing traits entry into an exception, so callers can use the reference without a null
// test. The two writers call it for this check alone, before they touch a field.
const DocumentKindTraits &traits(TVorgangsArt k)
{
    const DocumentKindTraits *t = VorgangsArtTraits(k);
    if (!t)
        throw FeroltException(QStringLiteral("Unbekannte Vorgangsart %1.").arg(int(k)));
    return *t;
}

QString nn(int n) { return SlotNummer(n); }

// The own- and foreign-currency columns of a pair ("PRICENET" gives PRICENET_LC, PRICENET_FC),
// named once per stem and thread.
const std::pair<QString, QString> &PaarSpalten(const QString &Stamm)
{
    // One map per thread needs no lock. Entries are never removed, and references to unordered_map
    // elements survive a rehash, so the returned pair stays valid while later stems are added.
    thread_local std::unordered_map<QString, std::pair<QString, QString>> paare;
    auto it = paare.find(Stamm);
    if (it == paare.end())
        it = paare.emplace(Stamm, std::pair{Stamm + QStringLiteral("_LC"), Stamm + QStringLiteral("_FC")}).first;
    return it->second;
}

// Field access on the current row; NULL reads as 0, empty text or an invalid date.
struct Row
{
    // Held by reference: a Row must not outlive its dataset. The setters can be const because they
    // change the dataset and not the Row.
    db::DataSet &d;
    db::Field &f(const QString &name) const { return d.field(name); }
    QString s(const QString &name) const { return f(name).asString(); }
    int i(const QString &name) const { return f(name).asInteger(); }
    double x(const QString &name) const { return f(name).asDouble(); }
    // True is stored as -1 and nothing else counts: a column holding 1 reads as false. setFlag
    // writes the matching -1 or 0.
    bool flag(const QString &name) const { return f(name).asInteger() == -1; }
    QDateTime t(const QString &name) const { return f(name).asDateTime(); }
    TPreis p(const QString &name) const
    {
        // Reads both columns through the cached names, so a long result set does not build the
        // same strings again for each row.
        const auto &[lc, fc] = PaarSpalten(name);
        return TPreis{x(lc), x(fc)};
    }

    void set(const QString &name, const QVariant &v) const { f(name).setValue(v); }
    void setFlag(const QString &name, bool v) const { f(name).setInteger(v ? -1 : 0); }
    // Stores both amounts unrounded; setMoneyPair is the one to use for columns with two decimals.
    void setPair(const QString &name, const TPreis &v) const
    {
        f(name + QStringLiteral("_LC")).setDouble(v.Eigenwaehrung);
        f(name + QStringLiteral("_FC")).setDouble(v.Fremdwaehrung);
    }
    // A two-decimal column takes the rounded value: the database never cuts one.
    void setMoneyPair(const QString &name, const TPreis &v) const
    {
        f(name + QStringLiteral("_LC")).setDouble(KaufmaennischRunden(-2, v.Eigenwaehrung));
        f(name + QStringLiteral("_FC")).setDouble(KaufmaennischRunden(-2, v.Fremdwaehrung));
    }
    // Blank after trimming: NULL.
    void setOptionalText(const QString &name, const QString &v) const
    {
        // Only the test trims. A text such as " Dr. " is stored with its blanks, while one made of
        // blanks alone becomes NULL.
        if (v.trimmed().isEmpty())
            f(name).clear();
        else
            f(name).setString(v);
    }
    void setNull(std::initializer_list<const char *> names) const
    {
        for (const char *n : names)
            f(QLatin1String(n)).clear();
    }
    // Takes stems, not column names: "PURCHASEPRICE" clears PURCHASEPRICE_LC and PURCHASEPRICE_FC.
    void setNullPairs(std::initializer_list<const char *> names) const
    {
        for (const char *n : names) {
            f(QLatin1String(n) + QStringLiteral("_LC")).clear();
            f(QLatin1String(n) + QStringLiteral("_FC")).clear();
        }
    }
};

void schreibeIndividuelleFelder(const Row &r, const TIndividuelleFelder &felder)
{
    // Columns count from 1 and the array from 0, so column 1 takes Feld[0] and column 20 takes
    // Feld[19]. IndividuelleFelderLesen uses the same shift.
    for (int n = 1; n <= 20; ++n)
        r.set(QStringLiteral("INDIVIDUAL") + nn(n), felder.Feld[std::size_t(n - 1)]);
}

// LOCATION always; the insert pair only while NULL; the edit pair always.
void schreibeAudit(db::DataSet &d)
{
    companycontext::stampAudit(d, false);
    d.field(QStringLiteral("LOCATION")).setInteger(companycontext::installationId());
}

// The notes as the list's lines, each ended by CR LF; read back split at the line breaks.
QString bemerkungenAlsText(const QStringList &zeilen)
{
    // An empty list gives an empty text, while a list with one blank line gives a single CR LF.
    // This keeps the two cases apart when the text is read back.
    QString text;
    for (const QString &z : zeilen)
        text += z + QStringLiteral("\r\n");
    return text;
}

QStringList bemerkungenAusText(QString text)
{
    // CR LF has to be replaced first. If the lone CR went first, each CR LF would turn into two
    // line breaks and blank lines would appear between the notes.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return {};
    // Removes just the one break that ends the last line, since split would otherwise add an empty
    // entry. "a\nb\n" gives a and b; "a\n\n" gives a and a blank line. A text without a final
    // break works as well.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Judges the visible text, so a slot that holds formatting but only blanks to read counts as
// empty.
bool slotLeer(const QByteArray &bytes) { return ferolt::richtext::toPlainText(bytes).trimmed().isEmpty(); }


// Stems of the eight price columns that PositionsDatenSchreiben clears for free text lines,
// sixteen columns with both currencies. The list is built once, on first use.
const QStringList &positionsPreisSpalten()
{
    static const QStringList s{QStringLiteral("PRICEGROSS"),         QStringLiteral("PRICENET"),
                               QStringLiteral("PRICEGROSS_REDUCED"), QStringLiteral("PRICENET_REDUCED"),
                               QStringLiteral("TOTALGROSS"),         QStringLiteral("TOTALNET"),
                               QStringLiteral("TOTALGROSS_REDUCED"), QStringLiteral("TOTALNET_REDUCED")};
    return s;
}

} // namespace

// Picks the default payment condition for a kind. The result is -1 when no lookup lists are
// loaded, for kind 6 and for codes outside the range, so callers have to expect an ID that names
// no condition.
std::int32_t StandardZahlungsKonditionIDZuVorgangsArt(TVorgangsArt k)
{
    ferolt::lookups::LookupLists *lists = ferolt::lookups::LookupLists::current();
    if (!lists)
        return -1;
    ferolt::lookups::TZahlungskonditionen &z = lists->ksdZahlungskonditionen;
    switch (k) {
    case 0: return z.StandardZahlungskonditionFuerAngebote().szknID;
    case 1: return z.StandardZahlungsKonditionFuerAuftraege().szknID;
    case 2: return z.StandardZahlungsKonditionFuerLieferscheine().szknID;
    case 3: return z.StandardZahlungsKonditionFuerRechnungen().szknID;
    case 4: return z.StandardZahlungsKonditionFuerGutschriften().szknID;
    case 5: return z.StandardZahlungsKonditionFuerMahnungen().szknID;
    case 7: return z.StandardZahlungsKonditionFuerBestellungen().szknID;
    case 8: return z.StandardZahlungsKonditionFuerPreisanfragen().szknID;
    default: return -1;
    }
}

// ---------------------------------------------------------------- positions

TStandardVorgangsPosition::TStandardVorgangsPosition() : svpProduktBeschreibung(std::make_unique<TProduktBeschreibung>())
{
}

TStandardVorgangsPosition::~TStandardVorgangsPosition() = default;

// Puts a position back to neutral values so that the object can be filled again. The description
// object is emptied in place and not replaced, so references to it stay valid.
void TStandardVorgangsPosition::BasisPositionInitialisieren()
{
    svpEinkaufsPreis = svpEinzelPreisBrutto = svpEinzelPreisNetto = TPreis{};
    svpEinzelPreisRabattiertBrutto = svpEinzelPreisRabattiertNetto = TPreis{};
    svpGesamtPreisBrutto = svpGesamtPreisNetto = svpGesamtPreisRabatiertBrutto = svpGesamtPreisRabattiertNetto = TPreis{};
    svpRabattBetragNetto = svpRabattBetragBrutto = svpRohertrag = TPreis{};
    svpRabattProzentual = 0;
    svpMenge = 0;
    svpVolumen = 0;
    InitialisiereVorgangsPreisBerechnung(svpPreisBerechnung);
    svpMehrwertSteuerSatzID = svpProduktEinheitID = svpProduktID = 0;
    svpPositionsID = svpPositionsNummerIntern = svpVorgangsID = svpVorgangskettenID = 0;
    InitialisiereIndividuelleFelder(svpIndividuelleFelder);
    InitialisiereKurzBeschreibung(svpProduktKurzBeschreibung);
    svpProduktBeschreibung->Initialisieren();
    svpProduktNummerDesKontaktes.clear();
    svpProduktNummerExtern.clear();
    svpProduktNummerIntern.clear();
    svpVorgangsNummer.clear();
    svpPositionsTyp = ptNormal;
    svpProduktTyp = ptKeineAngabe;
    svpMindermengenOption = mmoKeineAngabe;
    svpPreisWaehrung = 1;
    // Forgets the quantities remembered from an earlier row; otherwise a reused position whose new
    // quantity happens to equal the old one would write the old entered quantity.
    m_mengenGelesen = false;
}

// Tells whether a position carries nothing worth keeping. A null pointer counts as empty, as does
// a position type the switch does not name.
bool TStandardVorgangsPosition::IstPositionLeer(const TStandardVorgangsPosition *Position)
{
    if (!Position)
        return true;
    const TProduktBeschreibung &b = *Position->svpProduktBeschreibung;
    // Slots 9 and 10 carry no language and play no part.
    const auto sprachenLeer = [&b] {
        // Slot indexes 0 to 7 are languages 1 to 8; the first one with visible text ends the
        // search.
        for (int s = 0; s < 8; ++s)
            if (!slotLeer(b.slot(s)))
                return false;
        return true;
    };
    switch (Position->svpPositionsTyp) {
    case ptNormal:
    // A product line needs both a product ID and a description. ID 0 is empty even with text, and
    // ID 17 is empty if all eight languages are blank. Free lines further down are judged by their
    // text alone, since they need no product.
    case ptAlternativ:
        // A product described in any language counts, not only in German.
        return Position->svpProduktID == 0 || sprachenLeer();
    case ptFreierArtikel:
    case ptFreierText:
    case ptAlternativFrei:
        return sprachenLeer();
    default:
        return true;
    }
}

// Remembers the quantity and the entered quantity of a row just read, so that
// zuSchreibendeEingegebeneMenge can tell whether the quantity has changed since.
void TStandardVorgangsPosition::merkeGeleseneMengen(double Menge, double EingegebeneMenge)
{
    m_mengenGelesen = true;
    m_geleseneMenge = Menge;
    m_geleseneEingegebeneMenge = EingegebeneMenge;
}

double TStandardVorgangsPosition::zuSchreibendeEingegebeneMenge() const
{
    // Read with quantity 2.5 and entered quantity 3, an unchanged position writes 3 again; once
    // the quantity is set to 4, it writes 4. The exact comparison of doubles works because the
    // remembered value is a plain copy of the quantity and not the result of a second calculation.
    return m_mengenGelesen && svpMenge == m_geleseneMenge ? m_geleseneEingegebeneMenge : svpMenge;
}

// ---------------------------------------------------------------- record readers

std::uint8_t VorgangsBenutzerLesen(db::DataSet *AktuellerCursor, TVorgangsBenutzer &Benutzer)
{
    if (!AktuellerCursor)
        return 254;
    const Row r{*AktuellerCursor};
    // Filled locally and assigned at the end, so if reading a field throws, the caller's record
    // keeps its old content. The other record readers follow the same pattern.
    TVorgangsBenutzer b;
    b.ID = r.i(QStringLiteral("USERID"));
    b.Anrede = r.s(QStringLiteral("USER_SALUTATION"));
    b.Titel = r.s(QStringLiteral("USER_TITLE"));
    b.Nachname = r.s(QStringLiteral("USER_NAME1"));
    b.Vorname = r.s(QStringLiteral("USER_NAME2"));
    Benutzer = b;
    return 0;
}

// Reads the twenty free fields as text. Header and position rows use the same column names, so
// both readers share this method.
std::uint8_t IndividuelleFelderLesen(db::DataSet *AktuellerCursor, TIndividuelleFelder &Felder)
{
    if (!AktuellerCursor)
        return 254;
    const Row r{*AktuellerCursor};
    TIndividuelleFelder f;
    const QStringList &namen = NummerierteSpalten(QStringLiteral("INDIVIDUAL"), 20);
    for (int n = 1; n <= 20; ++n)
        f.Feld[std::size_t(n - 1)] = r.s(namen.at(n - 1));
    Felder = f;
    return 0;
}

// The contact's text columns have no prefix, unlike the USER_ and PERSON_ columns of the same row.
// A change to these names has to be matched in KopfDatenSchreiben.
std::uint8_t VorgangsKontaktLesen(db::DataSet *AktuellerCursor, TVorgangsKontakt &Kontakt)
{
    if (!AktuellerCursor)
        return 254;
    const Row r{*AktuellerCursor};
    TVorgangsKontakt k;
    k.ID = r.i(QStringLiteral("CONTACTID"));
    // Narrowed to 16 bits; the writer widens it to int again.
    k.Art = std::int16_t(r.i(QStringLiteral("CONTACT_KIND")));
    k.Anrede = r.s(QStringLiteral("SALUTATION"));
    k.Briefanrede = r.s(QStringLiteral("SALUTATORY_ADDRESS"));
    k.Titel = r.s(QStringLiteral("TITLE"));
    k.Nachname = r.s(QStringLiteral("NAME1"));
    k.Vorname = r.s(QStringLiteral("NAME2"));
    k.Namenszusatz = r.s(QStringLiteral("NAME3"));
    k.PostLeitzahl = r.s(QStringLiteral("ZIPCODE"));
    k.Stadt = r.s(QStringLiteral("CITY"));
    k.Strasse = r.s(QStringLiteral("STREET"));
    k.Land = r.s(QStringLiteral("COUNTRY"));
    k.AnschriftID = r.i(QStringLiteral("ADDRESSID"));
    Kontakt = k;
    return 0;
}

std::uint8_t VorgangsPersonLesen(db::DataSet *AktuellerCursor, TVorgangsPerson &Person)
{
    if (!AktuellerCursor)
        return 254;
    const Row r{*AktuellerCursor};
    TVorgangsPerson p;
    p.ID = r.i(QStringLiteral("PERSONID"));
    p.Anrede = r.s(QStringLiteral("PERSON_SALUTATION"));
    p.Titel = r.s(QStringLiteral("PERSON_TITLE"));
    p.Nachname = r.s(QStringLiteral("PERSON_NAME1"));
    p.Vorname = r.s(QStringLiteral("PERSON_NAME2"));
    Person = p;
    return 0;
}

namespace {
// Pointers into one TVorgangMehrwertSteuer, so that reader and writer can loop over its four
// numbered rates. They are valid only while that very object lives; a copy of the object needs
// slots of its own.
struct MwStSlot
{
    float *prozent;
    double *bruttoEigen, *bruttoFremd, *steuerEigen, *steuerFremd;
};
// Entry 0 belongs to rate 1. The order within each entry must match the members of MwStSlot,
// because the initialisation goes by position: two swapped addresses of the same type would
// compile and mix up currencies or amounts.
std::array<MwStSlot, 4> mwstSlots(TVorgangMehrwertSteuer &m)
{
    return {{{&m.MwStSatz1InProzent, &m.MwStSatz1ZuVersteuernderBetragEigenwaehrung, &m.MwStSatz1ZuVersteuernderBetragFremdwaehrung,
              &m.MwStSatz1SteuerBetragEigenwaehrung, &m.MwStSatz1SteuerBetragFremdwaehrung},
             {&m.MwStSatz2InProzent, &m.MwStSatz2ZuVersteuernderBetragEigenwaehrung, &m.MwStSatz2ZuVersteuernderBetragFremdwaehrung,
              &m.MwStSatz2SteuerBetragEigenwaehrung, &m.MwStSatz2SteuerBetragFremdwaehrung},
             {&m.MwStSatz3InProzent, &m.MwStSatz3ZuVersteuernderBetragEigenwaehrung, &m.MwStSatz3ZuVersteuernderBetragFremdwaehrung,
              &m.MwStSatz3SteuerBetragEigenwaehrung, &m.MwStSatz3SteuerBetragFremdwaehrung},
             {&m.MwStSatz4InProzent, &m.MwStSatz4ZuVersteuernderBetragEigenwaehrung, &m.MwStSatz4ZuVersteuernderBetragFremdwaehrung,
              &m.MwStSatz4SteuerBetragEigenwaehrung, &m.MwStSatz4SteuerBetragFremdwaehrung}}};
}
} // namespace

std::uint8_t VorgangMehrwertSteuerLesen(db::DataSet *AktuellerCursor, TVorgangMehrwertSteuer &MehrwertSteuer)
{
    if (!AktuellerCursor)
        return 254;
    const Row r{*AktuellerCursor};
    TVorgangMehrwertSteuer m;
    // Rate 0 has no percentage and no tax amount, only the net amount per currency, so it stays
    // outside the loop.
    m.MwStSatz0ZuVersteuernderBetragOhneMwStEigenwaehrung = r.x(QStringLiteral("VAT0_AMOUNT_NET_LC"));
    m.MwStSatz0ZuVersteuernderBetragOhneMwStFremdwaehrung = r.x(QStringLiteral("VAT0_AMOUNT_NET_FC"));
    // The slots point into the local m, so the loop fills m, and it can be handed to the caller
    // only after the loop.
    const auto mwst = mwstSlots(m);
    for (int n = 1; n <= 4; ++n) {
        const MwStSlot &s = mwst[std::size_t(n - 1)];
        // For n = 3 this yields VAT3_PERCENT, VAT3_AMOUNT_GROSS_LC and so on. For rates 1 to 4 the
        // AMOUNT_NET columns hold the tax amount, whereas for rate 0 the column of that name holds
        // the taxable amount.
        const QString vat = QStringLiteral("VAT%1_").arg(n);
        *s.prozent = float(r.x(vat + QStringLiteral("PERCENT")));
        *s.bruttoEigen = r.x(vat + QStringLiteral("AMOUNT_GROSS_LC"));
        *s.bruttoFremd = r.x(vat + QStringLiteral("AMOUNT_GROSS_FC"));
        *s.steuerEigen = r.x(vat + QStringLiteral("AMOUNT_NET_LC"));
        *s.steuerFremd = r.x(vat + QStringLiteral("AMOUNT_NET_FC"));
    }
    MehrwertSteuer = m;
    return 0;
}

// KopfDatenLesen does not call this, so whoever needs the bank data has to read it separately from
// a row that has these columns. A NULL transfer date arrives as an invalid date.
std::uint8_t VorgangBankDatenLesen(db::DataSet *AktuellerCursor, TVorgangBankDaten &BankDaten)
{
    if (!AktuellerCursor)
        return 254;
    const Row r{*AktuellerCursor};
    TVorgangBankDaten b;
    b.BankName = r.s(QStringLiteral("BANKNAME"));
    b.BLZ = r.s(QStringLiteral("BANKCODE"));
    b.KontoInhaber = r.s(QStringLiteral("BANKING_ACCOUNTOWNER"));
    b.KontoNummer = r.s(QStringLiteral("BANKING_ACCOUNTNO"));
    b.UeberweisungsTermin = r.t(QStringLiteral("BANKINGDATE"));
    BankDaten = b;
    return 0;
}

// Takes the quantity for the price calculation from AMOUNT, the same column that fills the
// position's own quantity. The other members of the record return to their defaults, so earlier
// calculation data is lost here.
std::uint8_t VorgangsPreisBerechnungLesen(db::DataSet *AktuellerCursor, TVorgangsPreisBerechnung &PreisBerechnung)
{
    if (!AktuellerCursor)
        return 254;
    TVorgangsPreisBerechnung p;
    p.vpbMengeFuerPreisberechnung = AktuellerCursor->field(QStringLiteral("AMOUNT")).asDouble();
    PreisBerechnung = p;
    return 0;
}

// ---------------------------------------------------------------- the document

TStandardVorgang::TStandardVorgang(db::FbTransaction *Transaktion)
    : svZuVerwendendeTransaktion(Transaktion), svVorgangsTexte(std::make_unique<TVorgangsTexte>()),
      svZahlungsArtTexte(std::make_unique<TZahlungsArtTexte>()),
      svLieferbedingungsTexte(std::make_unique<TLieferbedingungsTexte>())
{
}

TStandardVorgang::~TStandardVorgang() = default;

// Returns null for an index outside the list. The list keeps ownership, so the pointer must not be
// deleted and ends with the position.
TStandardVorgangsPosition *TStandardVorgang::svpHolePosition(int Index) const
{
    return Index >= 0 && Index < AnzahlPositionen() ? svPositionsListe[std::size_t(Index)].get() : nullptr;
}

// Destroys the positions; pointers obtained from svpHolePosition are dangling afterwards.
void TStandardVorgang::PositionslisteLeeren() { svPositionsListe.clear(); }

// Resets header data only and leaves the position list as it is; PositionslisteLeeren handles
// that.
void TStandardVorgang::KopfInitialisieren()
{
    svArchiviert = false;
    svBemerkungen.clear();
    svBenutzer = {};
    svKontakt = {};
    svPerson = {};
    svIndividuelleFelder = {};
    svMehrwertSteuerBetraege = {};
    svBetragBrutto = svBetragNetto = svBetragGesamtRabattNetto = svBetragGesamtRabattBrutto = {};
    svBetragRabattiertBrutto = svBetragSkontoAbzugBrutto = svRohertrag = {};
    svDebitorKreditorNummer.clear();
    svDruckVorlageID = svBriefPapierID = 0;
    svGesamtRabattInProzent = 0;
    svGesperrt = false;
    svPreisArt = paNetto;
    svVorgangsDatum = {};
    // -1 marks a document that has no stored row yet. TextvariablenErsetzenZuVorgangsArt refuses
    // to work on IDs below 1.
    svVorgangsID = -1;
    svVorgangsNummer.clear();
    svVorgangsTexte->Initialisieren();
    svWaehrungsID = -1;
    svWechselKurs = 0;
    svLieferbedingungsID = -1;
    svZahlungsArtID = -1;
}

// Linear search that dereferences each entry, so the list must not contain null positions.
bool TStandardVorgang::PositionsIDVorhanden(std::int32_t PositionsID) const
{
    for (const auto &p : svPositionsListe)
        if (p->PositionsID() == PositionsID)
            return true;
    return false;
}

// Takes over ownership and returns the index of the new entry, which is 0 for the first one. The
// position must not be null, because the search by ID follows the pointer without a test.
int TStandardVorgang::PositionAnhaengen(std::unique_ptr<TStandardVorgangsPosition> Position)
{
    svPositionsListe.push_back(std::move(Position));
    return AnzahlPositionen() - 1;
}

// Fills the header from the current row without moving the cursor. The document ID comes from the
// parameter and not from the row. Fields outside the kind's sets keep what they held before, which
// matters when an object is used again for another kind.
std::uint8_t TStandardVorgang::KopfDatenLesen(db::DataSet *AktuellerCursor, TVorgangsArt k, std::int32_t VorgangsID)
{
    if (!AktuellerCursor)
        return 254;
    // Resolved before the first assignment, so an unknown kind throws while the header is still
    // unchanged.
    const DocumentKindTraits &t = traits(k);
    const Row r{*AktuellerCursor};
    svVorgangsID = VorgangsID;
    svArchiviert = r.flag(QStringLiteral("ARCHIV"));
    svBemerkungen = bemerkungenAusText(r.s(QStringLiteral("NOTES")));
    VorgangsBenutzerLesen(AktuellerCursor, svBenutzer);
    if (in(OhneBrief, k)) {
        svBetragBrutto = r.p(QStringLiteral("TOTALGROSS"));
        svBetragNetto = r.p(QStringLiteral("TOTALNET"));
        svBetragGesamtRabattNetto = r.p(QStringLiteral("TOTALDISCOUNT_AMOUNT_NET"));
        svBetragGesamtRabattBrutto = r.p(QStringLiteral("TOTALDISCOUNT_AMOUNT_GROSS"));
        svBetragRabattiertBrutto = r.p(QStringLiteral("TOTALGROSS_REDUCED"));
        svBetragSkontoAbzugBrutto = r.p(QStringLiteral("TOTALGROSS_TRADE_REDUCED"));
        svGesamtRabattInProzent = float(r.x(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")));
        // Kinds 7 and 8 deal with suppliers and keep the number in CREDITORNO, the others in
        // DEBITORNO. The writer makes the same choice.
        svDebitorKreditorNummer = r.s(in(Einkauf, k) ? QStringLiteral("CREDITORNO") : QStringLiteral("DEBITORNO"));
        svUmsatzsteuerbefreiungID = r.i(QStringLiteral("VATEXEMPTIONID"));
        svUmsatzSteuerIdentifikationsNummer = r.s(QStringLiteral("TAXIDENTNO"));
        VorgangMehrwertSteuerLesen(AktuellerCursor, svMehrwertSteuerBetraege);
        svPreisArt = IntZuPreisArt(r.i(QStringLiteral("PRICEKIND")));
        svVorgangsTexte->HoleVorgangsTexte(AktuellerCursor);
        svWaehrungsID = r.i(QStringLiteral("CURRENCY"));
        svWechselKurs = r.x(QStringLiteral("EXCHANGERATE"));
        svZahlungsArtID = r.i(QStringLiteral("PAYMENT_CONDITIONID"));
        svSkontoInProzent = r.x(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE"));
        svAnzahlTageSkonto = r.i(QStringLiteral("TRADE_DISCOUNT_DAYS"));
        svSkontoBetrag = r.p(QStringLiteral("TRADE_DISCOUNT_AMOUNT"));
    }
    // Three cases: kinds 0 to 3 read the column, kinds 4, 7 and 8 get zero, and kinds 5 and 6 keep
    // the present value.
    if (in(MitRohertrag, k))
        svRohertrag = r.p(QStringLiteral("GROSSPROFIT"));
    else if (in(RohertragNull, k))
        svRohertrag = TPreis{};
    if (in(OhneMahnungUndBrief, k)) {
        svGewichtNetto = r.x(QStringLiteral("WEIGHT_NET"));
        svGewichtBrutto = r.x(QStringLiteral("WEIGHT_GROSS"));
        svZahlungsArtTexte->SetzeTexte(AktuellerCursor);
    }
    svDruckVorlageID = r.i(QStringLiteral("LASTPRINTTEMPLATEID"));
    svBriefPapierID = r.i(QStringLiteral("LASTPRINTLAYOUTID"));
    svGesperrt = r.flag(QStringLiteral("LOCKED"));
    IndividuelleFelderLesen(AktuellerCursor, svIndividuelleFelder);
    VorgangsKontaktLesen(AktuellerCursor, svKontakt);
    VorgangsPersonLesen(AktuellerCursor, svPerson);
    // For kind 5 neither date nor number is read here, and both members stay as they are.
    if (k != 5)
        svVorgangsDatum = r.t(t.VorgangsDatumFeldname);
    // Kind 6 has its number emptied, so that none is left over from a document read earlier into
    // the same object.
    if (in(MitNummer, k))
        svVorgangsNummer = r.s(t.VorgangsNummerFeldname);
    else if (k == 6)
        svVorgangsNummer.clear();
    if (in(MitLieferbedingung, k)) {
        svLieferbedingungsID = r.i(QStringLiteral("DELIVERY_CONDITIONID"));
        svLieferbedingungsTexte->SetzeTexte(AktuellerCursor);
    }
    // Read so that a write keeps it: nothing in the model sets it.
    if (in(MitImmerGueltig, k))
        svImmerGueltig = r.flag(QStringLiteral("ALWAYS_VALID"));
    return 0;
}

// Puts the header into the fields of the current row. It neither opens the edit nor posts it, so
// the caller has to do both around the call. ID, document number and document date are not written
// here either and need to be set separately.
std::uint8_t TStandardVorgang::KopfDatenSchreiben(db::DataSet *DataSet, TVorgangsArt k)
{
    if (!DataSet)
        return 254;
    // Called only for its exception: an unknown kind stops here, before a field has changed.
    traits(k);
    const Row r{*DataSet};
    r.setFlag(QStringLiteral("ARCHIV"), svArchiviert);
    r.set(QStringLiteral("NOTES"), bemerkungenAlsText(svBemerkungen));
    r.set(QStringLiteral("USERID"), svBenutzer.ID);
    r.set(QStringLiteral("USER_SALUTATION"), svBenutzer.Anrede);
    r.set(QStringLiteral("USER_TITLE"), svBenutzer.Titel);
    r.set(QStringLiteral("USER_NAME1"), svBenutzer.Nachname);
    r.set(QStringLiteral("USER_NAME2"), svBenutzer.Vorname);
    if (in(OhneBrief, k)) {
        // Applied to the three gross totals only, and before setMoneyPair rounds to two decimals.
        // The net total skips this step. The members keep their unrounded values, so object and
        // row may differ slightly after a write.
        const auto schweiz = [](const TPreis &p) {
            return TPreis{SchweizerRundungAnwenden(p.Eigenwaehrung), SchweizerRundungAnwenden(p.Fremdwaehrung)};
        };
        r.setMoneyPair(QStringLiteral("TOTALGROSS"), schweiz(svBetragBrutto));
        r.setMoneyPair(QStringLiteral("TOTALNET"), svBetragNetto);
        // The discount amounts go through setPair and keep their further decimals, unlike the
        // totals around them.
        r.setPair(QStringLiteral("TOTALDISCOUNT_AMOUNT_NET"), svBetragGesamtRabattNetto);
        r.setPair(QStringLiteral("TOTALDISCOUNT_AMOUNT_GROSS"), svBetragGesamtRabattBrutto);
        r.setMoneyPair(QStringLiteral("TOTALGROSS_REDUCED"), schweiz(svBetragRabattiertBrutto));
        r.setMoneyPair(QStringLiteral("TOTALGROSS_TRADE_REDUCED"), schweiz(svBetragSkontoAbzugBrutto));
        r.set(QStringLiteral("TOTALDISCOUNT_PERCENTAGE"), double(svGesamtRabattInProzent));
        r.set(in(Einkauf, k) ? QStringLiteral("CREDITORNO") : QStringLiteral("DEBITORNO"), svDebitorKreditorNummer);
        r.set(QStringLiteral("VATEXEMPTIONID"), svUmsatzsteuerbefreiungID);
        r.set(QStringLiteral("TAXIDENTNO"), svUmsatzSteuerIdentifikationsNummer);
        // The slots below point into this copy, so it has to live until the loop has ended.
        TVorgangMehrwertSteuer m = svMehrwertSteuerBetraege;
        r.set(QStringLiteral("VAT0_AMOUNT_NET_LC"), m.MwStSatz0ZuVersteuernderBetragOhneMwStEigenwaehrung);
        r.set(QStringLiteral("VAT0_AMOUNT_NET_FC"), m.MwStSatz0ZuVersteuernderBetragOhneMwStFremdwaehrung);
        const auto mwst = mwstSlots(m);
        for (int n = 1; n <= 4; ++n) {
            const MwStSlot &s = mwst[std::size_t(n - 1)];
            const QString vat = QStringLiteral("VAT%1_").arg(n);
            // The rate is a float, and widening exposes its error: 7.7 becomes about 7.6999998 as
            // a double. Rounding to two decimals stores 7.7 again.
            r.set(vat + QStringLiteral("PERCENT"), KaufmaennischRunden(-2, double(*s.prozent)));
            r.set(vat + QStringLiteral("AMOUNT_GROSS_LC"), *s.bruttoEigen);
            r.set(vat + QStringLiteral("AMOUNT_GROSS_FC"), *s.bruttoFremd);
            r.set(vat + QStringLiteral("AMOUNT_NET_LC"), *s.steuerEigen);
            r.set(vat + QStringLiteral("AMOUNT_NET_FC"), *s.steuerFremd);
        }
        r.set(QStringLiteral("PRICEKIND"), int(svPreisArt));
        svVorgangsTexte->writeSlots(DataSet);
        r.set(QStringLiteral("CURRENCY"), svWaehrungsID);
        r.set(QStringLiteral("EXCHANGERATE"), svWechselKurs);
        r.set(QStringLiteral("PAYMENT_CONDITIONID"), svZahlungsArtID);
        r.set(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE"), svSkontoInProzent);
        r.set(QStringLiteral("TRADE_DISCOUNT_DAYS"), svAnzahlTageSkonto);
        r.setPair(QStringLiteral("TRADE_DISCOUNT_AMOUNT"), svSkontoBetrag);
    }
    // Only kinds 0 to 3 write the column; the zero that the reader sets for kinds 4, 7 and 8 stays
    // in memory.
    if (in(MitRohertrag, k))
        r.setPair(QStringLiteral("GROSSPROFIT"), svRohertrag);
    if (in(OhneMahnungUndBrief, k)) {
        r.set(QStringLiteral("WEIGHT_NET"), svGewichtNetto);
        r.set(QStringLiteral("WEIGHT_GROSS"), svGewichtBrutto);
        svZahlungsArtTexte->writeSlots(DataSet);
    }
    r.set(QStringLiteral("LASTPRINTTEMPLATEID"), svDruckVorlageID);
    r.set(QStringLiteral("LASTPRINTLAYOUTID"), svBriefPapierID);
    r.setFlag(QStringLiteral("LOCKED"), svGesperrt);
    schreibeIndividuelleFelder(r, svIndividuelleFelder);

    // Salutations, title, city and country become NULL when blank, while the names, street and
    // postcode are stored as they stand, even when empty. The person's salutation and title follow
    // the same rule.
    r.set(QStringLiteral("CONTACTID"), svKontakt.ID);
    r.set(QStringLiteral("CONTACT_KIND"), int(svKontakt.Art));
    r.setOptionalText(QStringLiteral("SALUTATION"), svKontakt.Anrede);
    r.setOptionalText(QStringLiteral("SALUTATORY_ADDRESS"), svKontakt.Briefanrede);
    r.setOptionalText(QStringLiteral("TITLE"), svKontakt.Titel);
    r.set(QStringLiteral("NAME1"), svKontakt.Nachname);
    r.set(QStringLiteral("NAME2"), svKontakt.Vorname);
    r.set(QStringLiteral("NAME3"), svKontakt.Namenszusatz);
    r.set(QStringLiteral("ADDRESSID"), svKontakt.AnschriftID);
    r.set(QStringLiteral("ZIPCODE"), svKontakt.PostLeitzahl);
    r.setOptionalText(QStringLiteral("CITY"), svKontakt.Stadt);
    r.set(QStringLiteral("STREET"), svKontakt.Strasse);
    r.setOptionalText(QStringLiteral("COUNTRY"), svKontakt.Land);

    r.set(QStringLiteral("PERSONID"), svPerson.ID);
    r.setOptionalText(QStringLiteral("PERSON_SALUTATION"), svPerson.Anrede);
    r.setOptionalText(QStringLiteral("PERSON_TITLE"), svPerson.Titel);
    r.set(QStringLiteral("PERSON_NAME1"), svPerson.Nachname);
    r.set(QStringLiteral("PERSON_NAME2"), svPerson.Vorname);

    if (in(MitLieferbedingung, k)) {
        r.set(QStringLiteral("DELIVERY_CONDITIONID"), svLieferbedingungsID);
        svLieferbedingungsTexte->writeSlots(DataSet);
    }
    // Written back as read, so a save does not wipe it.
    if (in(MitImmerGueltig, k))
        r.setFlag(QStringLiteral("ALWAYS_VALID"), svImmerGueltig);
    schreibeAudit(*DataSet);
    return 0;
}

// Copies the header of another document as the start of a new one. Positions are not copied, and a
// null source changes nothing.
std::uint8_t TStandardVorgang::KopfDatenUebernehmen(const TStandardVorgang *Quelle)
{
    if (!Quelle)
        return 254;
    const TStandardVorgang &q = *Quelle;
    svArchiviert = q.svArchiviert;
    svBemerkungen = q.svBemerkungen;
    svBenutzer = q.svBenutzer;
    svBetragBrutto = q.svBetragBrutto;
    svBetragNetto = q.svBetragNetto;
    svBetragGesamtRabattNetto = q.svBetragGesamtRabattNetto;
    svBetragGesamtRabattBrutto = q.svBetragGesamtRabattBrutto;
    svBetragRabattiertBrutto = q.svBetragRabattiertBrutto;
    svDebitorKreditorNummer = q.svDebitorKreditorNummer;
    svBriefPapierID = q.svBriefPapierID;
    svGesamtRabattInProzent = q.svGesamtRabattInProzent;
    svIndividuelleFelder = q.svIndividuelleFelder;
    svKontakt = q.svKontakt;
    svMehrwertSteuerBetraege = q.svMehrwertSteuerBetraege;
    svPerson = q.svPerson;
    svPreisArt = q.svPreisArt;
    svRohertrag = q.svRohertrag;
    // Each document owns its text objects, so the content is assigned and the pointers stay apart;
    // later edits to this document do not reach the source.
    svVorgangsTexte->Assign(q.svVorgangsTexte.get());
    svWaehrungsID = q.svWaehrungsID;
    svWechselKurs = q.svWechselKurs;
    svZahlungsArtID = q.svZahlungsArtID;
    svZahlungsArtTexte->Assign(q.svZahlungsArtTexte.get());
    svLieferbedingungsID = q.svLieferbedingungsID;
    svLieferbedingungsTexte->Assign(q.svLieferbedingungsTexte.get());
    svSkontoInProzent = q.svSkontoInProzent;
    svAnzahlTageSkonto = q.svAnzahlTageSkonto;
    svSkontoBetrag = q.svSkontoBetrag;
    svBetragSkontoAbzugBrutto = q.svBetragSkontoAbzugBrutto;
    svUmsatzsteuerbefreiungID = q.svUmsatzsteuerbefreiungID;
    svUmsatzSteuerIdentifikationsNummer = q.svUmsatzSteuerIdentifikationsNummer;
    svGewichtBrutto = q.svGewichtBrutto;
    svGewichtNetto = q.svGewichtNetto;

    // From here on the new document gets its own identity: unlocked, dated now, without ID, number
    // or last print template. Copying these would make it pass for the source's stored row. The
    // last print layout, in contrast, was taken over above.
    svDruckVorlageID = 0;
    svGesperrt = false;
    svVorgangsDatum = QDateTime::currentDateTime();
    svVorgangsID = -1;
    svVorgangsNummer.clear();
    return 0;
}

// Loads one group of condition texts into Ziel. It returns 254 and leaves Ziel alone when the kind
// has no text prefix or no row matches. Tabelle becomes part of the SQL text, so it has to be a
// fixed table name; only the ID is bound as a parameter.
std::uint8_t TStandardVorgang::konditionsTexteHolen(const QString &Tabelle, std::int32_t KonditionsID,
                                                    TVorgangsArt k, DocumentTextSlots &Ziel)
{
    const QString praefix = traits(k).KonditionsTextFeldPraefix;
    auto q = DokumentCursor(svZuVerwendendeTransaktion);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from ") + Tabelle << QStringLiteral("where (ID = :ID)");
    // Letters have no condition text: the parameter stays unset and no row is found.
    if (!praefix.isEmpty())
        q->param(QStringLiteral("ID")).setInteger(KonditionsID);
    q->open();
    if (q->eof() || praefix.isEmpty())
        return 254;
    // The texts are collected first, so a failure while reading a column cannot leave Ziel half
    // old and half new. Column numbers start at 1 and slots at 0: column n ends up in slot n - 1.
    std::vector<QByteArray> texte;
    for (int n = 1; n <= DocumentTextSlots::SlotsPerGroup; ++n)
        texte.push_back(q->field(praefix + nn(n)).asBytes());
    for (int i = 0; i < DocumentTextSlots::SlotsPerGroup; ++i)
        Ziel.slot(i) = texte[std::size_t(i)];
    return 0;
}

std::uint8_t TStandardVorgang::ZahlungsKonditionsTexteHolen(TVorgangsArt k)
{
    // An ID below 1, such as the -1 of a fresh header, falls back to the kind's default condition.
    // The header's own ID is not changed by this. If there is no default either, the query looks
    // for ID -1.
    const std::int32_t id = svZahlungsArtID >= 1 ? svZahlungsArtID : StandardZahlungsKonditionIDZuVorgangsArt(k);
    return konditionsTexteHolen(QStringLiteral("SUP_PAYMENT_CONDITIONS"), id, k, *svZahlungsArtTexte);
}

// Unlike the payment texts there is no default here: an unset ID of -1 is searched for as it
// stands.
std::uint8_t TStandardVorgang::LieferKonditionsTexteHolen(TVorgangsArt k)
{
    return konditionsTexteHolen(QStringLiteral("SUP_DELIVERY_CONDITIONS"), svLieferbedingungsID, k,
                                *svLieferbedingungsTexte);
}

// Replaces variables in the stored rows, not in this object, so the document has to be saved
// first. The texts held in memory keep their old content until the header is read again.
std::uint8_t TStandardVorgang::TextvariablenErsetzenZuVorgangsArt(TVorgangsArt k)
{
    DocumentTextVariables *tv = documentTextVariables();
    if (svVorgangsID < 1 || !tv)
        return 255;
    const DocumentKindTraits &t = traits(k);
    auto kopf = DokumentQuery(svZuVerwendendeTransaktion, true);
    kopf->sql() << QStringLiteral("select * from ") + t.VorgangsKopfTabelle << QStringLiteral("where (ID = :ID)");
    kopf->param(QStringLiteral("ID")).setInteger(svVorgangsID);
    kopf->open();
    if (kopf->eof())
        return 255;
    // Kinds without a number have no such column to ask for. The number is only passed on to
    // showMissing at the end.
    const QString nummer = t.HatNummer() ? kopf->field(t.VorgangsNummerFeldname).asString() : QString();
    const QString meldung = QStringLiteral("Fehler beim Ersetzen der Textvariablen aufgetreten. [%s]");

    // Languages 1 to 8 of each column group; slots 9 and 10 carry no language.
    const auto ersetzen = [&](db::FbQuery &q, const QStringList &gruppen) {
        // Goes through eight languages of each group in one row and posts at most once, however
        // many fields change.
        for (const QString &gruppe : gruppen)
            for (int sprache = 1; sprache <= 8; ++sprache) {
                db::Field &f = q.field(gruppe + nn(sprache));
                if (f.isNull())
                    continue;
                // The language number goes along with the text, so a variable can be filled in per
                // language. An empty result means that the field stays as it is.
                const std::optional<QByteArray> neu = tv->replace(f.asBytes(), sprache);
                if (!neu)
                    continue;
                // Editing starts with the first field that really changes. A row without
                // replacements is never put into edit mode, and so the test after the loop does
                // not post it.
                if (!q.isEditing())
                    q.edit();
                f.setBytes(*neu);
            }
        if (q.isEditing())
            DatensatzPostenMitWiederholung(&q, meldung, true);
    };

    // Cleared once before the header and shown once after the last position, so one message covers
    // the whole document. A reset between the two parts would lose what the header reported.
    tv->resetMissing();
    // The header's values have to be loaded before its texts are processed. If that fails, the
    // header texts stay unchanged, but the positions are still handled.
    if (tv->headValues(*kopf, k)) {
        QStringList gruppen{QStringLiteral("LEADIN_TEXT_L"), QStringLiteral("LEADOUT_TEXT_L")};
        // Kind 3 thus has four column groups to process, kind 4 three because the delivery terms
        // drop out, and kind 5 only the lead-in and lead-out texts.
        if (k != 5)
            gruppen << QStringLiteral("PAYMENT_CONDITION_TEXT_L");
        if (k != 4 && k != 5)
            gruppen << QStringLiteral("DELIVERY_CONDITION_TEXT_L");
        ersetzen(*kopf, gruppen);
    }
    if (k != 5 && t.HatPositionen()) {
        auto pos = DokumentQuery(svZuVerwendendeTransaktion, true);
        // Table and column names come from the traits, and the document ID is bound. arg() fills
        // both places of %1, so column and parameter share one name.
        pos->sql() << QStringLiteral("select * from ") + t.VorgangsPositionsTabelle
                   << QStringLiteral("where (%1 = :%1)").arg(t.VorgangsIDFeldname);
        pos->param(t.VorgangsIDFeldname).setInteger(svVorgangsID);
        pos->open();
        // The values are loaded anew for each position, because the variables in its description
        // refer to that row. A row whose values cannot be loaded is skipped and the loop goes on.
        for (; !pos->eof(); pos->next())
            if (tv->positionValues(*pos, k))
                ersetzen(*pos, {QStringLiteral("PRODUCT_DESCRIPTION_L")});
    }
    tv->showMissing(k, nummer);
    return 255;
}

// ---------------------------------------------------------------- position rows

std::uint8_t TStandardVorgang::PositionsDatenLesen(db::DataSet *AktuellerCursor, TStandardVorgangsPosition *Position,
                                                   TVorgangsArt k, std::int32_t)
{
    // 254 stands for a missing dataset and 253 for a missing position, so a caller can tell the
    // two apart. PositionsDatenSchreiben uses the same codes.
    if (!AktuellerCursor)
        return 254;
    if (!Position)
        return 253;
    const DocumentKindTraits &t = traits(k);
    const Row r{*AktuellerCursor};
    TStandardVorgangsPosition &p = *Position;
    p.setPositionsID(r.i(QStringLiteral("ID")));
    // Kinds 4, 7 and 8 get zero without the column being asked for; the gross profit further down
    // is treated alike.
    p.setEinkaufsPreis(in(RohertragNull, k) ? TPreis{} : r.p(QStringLiteral("PURCHASEPRICE")));
    p.setEinzelPreisBrutto(r.p(QStringLiteral("PRICEGROSS")));
    p.setEinzelPreisNetto(r.p(QStringLiteral("PRICENET")));
    p.setEinzelPreisRabattiertBrutto(r.p(QStringLiteral("PRICEGROSS_REDUCED")));
    p.setEinzelPreisRabattiertNetto(r.p(QStringLiteral("PRICENET_REDUCED")));
    p.setGesamtPreisBrutto(r.p(QStringLiteral("TOTALGROSS")));
    p.setGesamtPreisNetto(r.p(QStringLiteral("TOTALNET")));
    p.setGesamtPreisRabattiertBrutto(r.p(QStringLiteral("TOTALGROSS_REDUCED")));
    p.setGesamtPreisRabattiertNetto(r.p(QStringLiteral("TOTALNET_REDUCED")));
    p.setEinzelGewichtNetto(r.x(QStringLiteral("WEIGHTSINGLE_NET")));
    p.setEinzelGewichtBrutto(r.x(QStringLiteral("WEIGHTSINGLE_GROSS")));
    p.setGesamtGewichtNetto(r.x(QStringLiteral("WEIGHTTOTAL_NET")));
    p.setGesamtGewichtBrutto(r.x(QStringLiteral("WEIGHTTOTAL_GROSS")));
    IndividuelleFelderLesen(AktuellerCursor, p.IndividuelleFelder());
    p.setMehrwertSteuerSatzID(r.i(QStringLiteral("VATCODE")));
    // Has to come before merkeGeleseneMengen, which takes the quantity from the position. In the
    // other order it would remember the old quantity, and the entered quantity would be lost on
    // the next write.
    p.setMenge(r.x(QStringLiteral("AMOUNT")));
    VorgangsPreisBerechnungLesen(AktuellerCursor, p.PreisBerechnung());
    // The entered quantity is kept for the next write while the quantity stays.
    p.merkeGeleseneMengen(p.Menge(), r.x(QStringLiteral("INPUTAMOUNT")));
    p.setPositionsNummerIntern(r.i(QStringLiteral("POSID")));
    p.setPositionsNummer(r.s(QStringLiteral("POSNO")));
    p.setPositionsNummerBearbeitet(r.flag(QStringLiteral("POSNO_USER_EDITED")));
    p.setPositionsTyp(IntZuPositionsTyp(r.i(QStringLiteral("POSTYPE"))));
    // Ten brief descriptions, with column 1 in Sprache[0]. The writer covers the same ten.
    const QStringList &kurz = NummerierteSpalten(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L"), 10);
    for (int n = 1; n <= 10; ++n)
        p.ProduktKurzBeschreibung().Sprache[std::size_t(n - 1)] = r.s(kurz.at(n - 1));
    p.ProduktBeschreibung().SetzeProduktBeschreibung(AktuellerCursor, false);
    p.setProduktEinheitID(r.i(QStringLiteral("ENTITYCODE")));
    p.setProduktID(r.i(QStringLiteral("PRODUCTID")));
    // Kinds 0 to 4 read the type from the row. Kinds 7 and 8 always take ptWare, and for the
    // remaining kinds the position keeps its present type.
    if (in(MitProduktTyp, k))
        p.setProduktTyp(IntZuProduktTyp(r.i(QStringLiteral("PRODUCTTYPE"))));
    else if (in(Einkauf, k))
        p.setProduktTyp(ptWare);
    p.setProduktNummerDesKontaktes(r.s(QStringLiteral("CONTACT_PRODUCTNO")));
    p.setProduktNummerExtern(r.s(QStringLiteral("PRODUCTNO_EXTERNAL")));
    p.setProduktNummerIntern(r.s(QStringLiteral("PRODUCTNO")));
    p.setRabattBetragNetto(r.p(QStringLiteral("DISCOUNT_AMOUNT_NET")));
    p.setRabattBetragBrutto(r.p(QStringLiteral("DISCOUNT_AMOUNT_GROSS")));
    p.setRabattProzentual(r.x(QStringLiteral("DISCOUNT_PERCENTAGE")));
    p.setRohertrag(in(RohertragNull, k) ? TPreis{} : r.p(QStringLiteral("TOTALGROSS_PROFIT")));
    p.setVolumen(r.x(QStringLiteral("VOLUMESINGLE")));
    p.setMindermengenOption(IntZuMindermengenOption(r.i(QStringLiteral("MIN_QUANTITY_OPTION"))));
    p.setPreisWaehrung(r.i(QStringLiteral("CURRENCY")));
    p.setPreisWechselkurs(r.x(QStringLiteral("EXCHANGERATE")));
    p.setVorgangskettenID(r.i(QStringLiteral("INSTANCECHAIN_ID")));
    // Kinds without positions name no such columns in their traits, so these two fields are read
    // only when there are some.
    if (t.HatPositionen()) {
        p.setVorgangsID(r.i(t.VorgangsIDFeldname));
        p.setVorgangsNummer(r.s(t.VorgangsNummerFeldname));
    }
    return 0;
}

// Fills the current row from a position and leaves editing and posting to the caller. The row's
// own ID and the link to the document are not set here. The normal values are written first, and
// free text lines then have part of them cleared again.
std::uint8_t TStandardVorgang::PositionsDatenSchreiben(db::DataSet *DataSet, TStandardVorgangsPosition *Position,
                                                       TVorgangsArt k)
{
    if (!DataSet)
        return 254;
    if (!Position)
        return 253;
    traits(k);
    const Row r{*DataSet};
    const TStandardVorgangsPosition &p = *Position;
    if (in(MitRohertrag, k)) {
        r.setPair(QStringLiteral("PURCHASEPRICE"), p.EinkaufsPreis());
        r.setPair(QStringLiteral("TOTALGROSS_PROFIT"), p.Rohertrag());
    }
    r.setPair(QStringLiteral("PRICEGROSS"), p.EinzelPreisBrutto());
    r.setPair(QStringLiteral("PRICENET"), p.EinzelPreisNetto());
    r.setPair(QStringLiteral("PRICEGROSS_REDUCED"), p.EinzelPreisRabattiertBrutto());
    r.setPair(QStringLiteral("PRICENET_REDUCED"), p.EinzelPreisRabattiertNetto());
    r.setPair(QStringLiteral("TOTALGROSS"), p.GesamtPreisBrutto());
    r.setPair(QStringLiteral("TOTALNET"), p.GesamtPreisNetto());
    r.setPair(QStringLiteral("TOTALGROSS_REDUCED"), p.GesamtPreisRabattiertBrutto());
    r.setPair(QStringLiteral("TOTALNET_REDUCED"), p.GesamtPreisRabattiertNetto());
    r.set(QStringLiteral("WEIGHTSINGLE_NET"), p.EinzelGewichtNetto());
    r.set(QStringLiteral("WEIGHTSINGLE_GROSS"), p.EinzelGewichtBrutto());
    r.set(QStringLiteral("WEIGHTTOTAL_NET"), p.GesamtGewichtNetto());
    r.set(QStringLiteral("WEIGHTTOTAL_GROSS"), p.GesamtGewichtBrutto());
    schreibeIndividuelleFelder(r, p.IndividuelleFelder());
    r.set(QStringLiteral("VATCODE"), p.MehrwertSteuerSatzID());
    // AMOUNT comes from the price calculation record and not from the position's quantity, whereas
    // INPUTAMOUNT depends on the latter. Code that changes the quantity has to keep both in step.
    r.set(QStringLiteral("AMOUNT"), p.PreisBerechnung().vpbMengeFuerPreisberechnung);
    r.set(QStringLiteral("INPUTAMOUNT"), p.zuSchreibendeEingegebeneMenge());
    r.set(QStringLiteral("POSID"), p.PositionsNummerIntern());
    r.set(QStringLiteral("POSNO"), p.PositionsNummer());
    r.setFlag(QStringLiteral("POSNO_USER_EDITED"), p.PositionsNummerBearbeitet());
    r.set(QStringLiteral("POSTYPE"), int(p.PositionsTyp()));
    for (int n = 1; n <= 10; ++n)
        r.set(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L") + nn(n), p.ProduktKurzBeschreibung().Sprache[std::size_t(n - 1)]);
    p.ProduktBeschreibung().writeSlots(DataSet);
    r.set(QStringLiteral("ENTITYCODE"), p.ProduktEinheitID());
    r.set(QStringLiteral("PRODUCTID"), p.ProduktID());
    // Kinds outside this set do not write a type, in line with the reader, which does not ask them
    // for the column.
    if (in(MitProduktTyp, k))
        r.set(QStringLiteral("PRODUCTTYPE"), int(p.ProduktTyp()));
    r.set(QStringLiteral("CONTACT_PRODUCTNO"), p.ProduktNummerDesKontaktes());
    r.set(QStringLiteral("PRODUCTNO_EXTERNAL"), p.ProduktNummerExtern());
    r.set(QStringLiteral("PRODUCTNO"), p.ProduktNummerIntern());
    r.setPair(QStringLiteral("DISCOUNT_AMOUNT_NET"), p.RabattBetragNetto());
    r.setPair(QStringLiteral("DISCOUNT_AMOUNT_GROSS"), p.RabattBetragBrutto());
    r.set(QStringLiteral("DISCOUNT_PERCENTAGE"), p.RabattProzentual());
    r.set(QStringLiteral("VOLUMESINGLE"), p.Volumen());
    r.set(QStringLiteral("MIN_QUANTITY_OPTION"), int(p.MindermengenOption()));
    r.set(QStringLiteral("CURRENCY"), p.PreisWaehrung());
    r.set(QStringLiteral("EXCHANGERATE"), p.PreisWechselkurs());
    r.set(QStringLiteral("INSTANCECHAIN_ID"), p.VorgangskettenID());
    schreibeAudit(*DataSet);

    // A free text line has no quantity, price, tax or product, and NULL keeps this apart from a
    // real 0. The block has to stay behind the writes above, or they would fill the columns again.
    // Description, weights, POSID and POSTYPE remain as written, and on reading the cleared
    // numbers come back as 0.
    if (p.PositionsTyp() == ptFreierText) {
        r.setNull({"INPUTAMOUNT", "AMOUNT", "POSNO", "ENTITYCODE", "PRODUCTID", "DISCOUNT_PERCENTAGE", "VATCODE"});
        for (const QString &s : positionsPreisSpalten()) {
            r.f(s + QStringLiteral("_LC")).clear();
            r.f(s + QStringLiteral("_FC")).clear();
        }
        r.setNullPairs({"DISCOUNT_AMOUNT_NET", "DISCOUNT_AMOUNT_GROSS"});
        // The same condition as for the write above, so that only columns which the kind also
        // writes are cleared.
        if (in(MitRohertrag, k))
            r.setNullPairs({"PURCHASEPRICE", "TOTALGROSS_PROFIT"});
        // The type is set to 0 and not to NULL, unlike the other columns of a free text line.
        if (in(MitProduktTyp, k))
            r.set(QStringLiteral("PRODUCTTYPE"), 0);
    }
    return 0;
}

} // namespace ferolt::documents
