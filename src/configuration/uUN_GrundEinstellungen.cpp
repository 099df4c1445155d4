// The operations of the basic settings (the class is defined with the foundation, which reads it).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"

#include "SettingsRows.h"
#include "uUN_Konfigurationsroutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrencyRecord.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "platform/ui/PickList.h"

using namespace ferolt::configuration;

namespace {

// Both categories are used for two separate blocks of rows, and the shared constants keep their
// spelling the same.
const QString mahn = QStringLiteral("Mahnwesen");
const QString grund = QStringLiteral("Grundeinstellungen");

// An empty name or a font that is no longer installed gives Arial; the row keeps its text.
void fontRow(SettingsRows &rows, int number, const char *label, QString &field)
{
    // The empty test comes first and spares the font lookup. The second function hands out the
    // field as it stands, so after a fallback it returns Arial and not the name that was read.
    rows.custom(
        number, RowKind::Text, label,
        [&field](const QString &t) {
            field = t.isEmpty() || !IstSchriftartVorhanden(t) ? QStringLiteral("Arial") : t;
        },
        [&field] { return field; });
}

// Binds each basic setting to its row number, label and default; loading and storing both use this
// list. The rows refer to the fields of g, so g has to outlive the returned object.
SettingsRows describe(TGrundEinstellungen &g)
{
    SettingsRows rows(SettingsTable::Global, grund);
    // Lets the rows reach the levels by index. The array itself may end with this function,
    // because the rows are bound to the members it points to.
    TMahnstufe *stufen[] = {&g.MahnStufen.Stufe1, &g.MahnStufen.Stufe2, &g.MahnStufen.Stufe3, &g.MahnStufen.Stufe4};

    rows.integer(500, "Anzahl Tage bis zur Lieferung", g.StandardLieferzeitInTagen, 30);
    // The function runs after the row is written and reads WaehrungsID at that moment, so the
    // default currency is set in the transaction it is given and matches the stored ID.
    rows.integer(503, "Währung", g.WaehrungsID, 0).afterWrite([&g](db::FbTransaction *t) {
        StandardWaehrungSetzen(t, g.WaehrungsID);
    });
    rows.enumeration(517, "Preisformat", g.PreisFormat, pfWaehrungsZeichenVorangestellt, pfWaehrungsZeichenVorangestellt,
                     pfWaehrungszeichenAngehaengt);
    // After the field come the default and the allowed range: 2 places, from 0 to 10.
    rows.integer(508, "Nachkommastellen für EditFormat", g.NachkommaStellenEinzelpreis, 2, 0, 10);
    rows.enumeration(502, "Preisart (0 = brutto, 1 = netto)", g.PreisArtVorgang, paBrutto, paBrutto, paNetto);
    rows.flag(511, "Wechsel Netto-Brutto-Art möglich", g.PreisArtImVorgangUmschaltbar);
    // The label names the values as they are stored and work (0 rounds each position by its price
    // kind, 2 the document's totals); the historic label had 0 and 2 the other way round.
    rows.enumeration(510, "Rundungsart (0=Pos. Preisart, 1=Pos. N/B, 2=Vorgang)", g.RundungsArtInVorgaengen,
                     vrPositionNachPreisart, vrPositionNachPreisart, vrVorgangsSummen);
    rows.flag(506, "Schweizer Rundung", g.SchweizerRundungAktiviert);
    rows.category(mahn);
    // These labels count one behind the level numbers: the payment reminder is Stufe1, so "1.
    // Mahnung" in row 6 is the fee of Stufe2.
    rows.decimal(5, "Mahngebühren für die Zahlungserinnerung", stufen[0]->Gebuehr, 5.0);
    rows.decimal(6, "Mahngebühren für die 1. Mahnung", stufen[1]->Gebuehr, 10.0);
    rows.decimal(7, "Mahngebühren für die 2. Mahnung", stufen[2]->Gebuehr, 15.0);
    rows.decimal(8, "Mahngebühren für die letzte Mahnung", stufen[3]->Gebuehr, 20.0);
    rows.category(grund);
    rows.integer(509, "Nachkommastellen für Mengenangaben", g.NachkommaStellenMengen, 2, 0, 10);
    // The stored number passes through a conversion function here instead of a first and last enum
    // value; the number before it is the default.
    rows.converted(512, "Standardumwandlungsart für Angebote", g.UmwandlungsArtInAngebote, 0, IntZuUmwandlungsArt);
    rows.converted(513, "Standardumwandlungsart für Aufträge", g.UmwandlungsArtInAuftraege, 0, IntZuUmwandlungsArt);
    rows.converted(514, "Standardumwandlungsart für Lieferscheine", g.UmwandlungsArtInLieferscheine, 0, IntZuUmwandlungsArt);
    rows.converted(515, "Standardumwandlungsart für Rechnungen", g.UmwandlungsArtInRechnungen, 0, IntZuUmwandlungsArt);
    rows.converted(516, "Standardumwandlungsart für Gutschriften", g.UmwandlungsArtInGutschriften, 0, IntZuUmwandlungsArt);
    rows.flag(518, "Vorgangsbearbeitung sperren", g.VorgaengeNachUmwandlungFuerBearbeitungSperren);
    rows.converted(519, "Standardpositionsart", g.StandardPositionsArt, 0, IntZuPositionsTyp);
    rows.converted(520, "Standardkundenart für freie Kunden", g.StandardKundenart, 2, IntZuKontaktArt);
    rows.converted(521, "Standardkundenherkunft bei Vorgängen", g.StandardKundenHerkunft, 0, IntZuKontaktHerkunft);
    rows.category(mahn);
    static const char *const aktiv[] = {"Mahnstufe1 aktiviert", "Mahnstufe2 aktiviert", "Mahnstufe3 aktiviert",
                                        "Mahnstufe4 aktiviert"};
    static const char *const namen[] = {"Bezeichnung Mahnstufe1", "Bezeichnung Mahnstufe2", "Bezeichnung Mahnstufe3",
                                        "Bezeichnung Mahnstufe4"};
    // The rows of one level lie apart: level 3 has its fee in row 7, its switch in row 11 and its
    // name in row 15.
    for (int i = 0; i < 4; ++i)
        rows.flag(9 + i, aktiv[i], stufen[i]->Aktiv);
    for (int i = 0; i < 4; ++i)
        rows.text(13 + i, namen[i], stufen[i]->Name);
    rows.flag(17, "Verzugszinsen aktiviert", g.Verzugszinsen.Aktiv);
    rows.decimal(18, "Zinssatz Privatkunden", g.Verzugszinsen.ZinssatzPrivatkunden, 5.0);
    rows.decimal(19, "Zinssatz Geschäftskunden", g.Verzugszinsen.ZinssatzGeschaeftskunden, 5.0);
    rows.category(grund);
    rows.converted(522, "Standardkontoart für Zahlunsgübersicht", g.StandardKontoartFuerZahlungsuebersicht, 1,
                   [](long long v) { return IntZuBankkontoTyp(qint16(v & 0xFFFF)); });
    fontRow(rows, 523, "Standardschriftart für Produktbeschreibungen", g.SchriftArtProduktbeschreibungen);
    rows.integer(524, "Standardschriftgröße für Produktbeschreibungen", g.SchriftGroesseProduktbeschreibungen, 10);
    rows.integer(525, "Standardschriftfarbe für Produktbeschreibungen", g.SchriftFarbeProduktbeschreibungen, 0);
    fontRow(rows, 526, "Standardschriftart für Textbausteine", g.geSchriftArtTextbausteine);
    rows.integer(527, "Standardschriftgröße für Textbausteine", g.geSchriftGroesseTextbausteine, 10);
    rows.integer(528, "Standardschriftfarbe für Textbausteine", g.SchriftFarbeTextbausteine, 0);
    rows.enumeration(529, "Standardprodukttyp", g.StandardProduktTyp, ptKeineAngabe, ptKeineAngabe, ptDienstleistung);
    rows.converted(530, "Standardumwandlungsart für Preisanfragen", g.UmwandlungsArtInPreisanfragen, 0, IntZuUmwandlungsArt);
    rows.converted(531, "Standardumwandlungsart für Bestellungen", g.UmwandlungsArtInBestellungen, 0, IntZuUmwandlungsArt);
    rows.converted(532, "StandardLieferantenArt für freie Lieferanten", g.StandardLieferantenArt, 2, IntZuKontaktArt);
    rows.converted(533, "StandardLieferantenHerkunft bei Vorgängen", g.StandardLieferantenHerkunft, 0, IntZuKontaktHerkunft);
    rows.enumeration(534, "Standardaktion bei Unterschreitung der Mindestbestellmenge", g.MindermengenBehandlungsOption,
                     mmboImVorgangAbfragen, mmboImVorgangAbfragen, mmboMindermengeTrotzZuschlagBeibehalten);
    // Document kinds 0 to 8, -1 none.
    rows.integer(535, "Standardvorgang für vorgangsbezogene Bedarfsgenerierung", g.geStandardvorgangBedarfsgenerierung, 0, -1, 8);
    rows.integer(536, "Standardvorgang für Prüfung des Bestandslevelstatus", g.geStandardvorgangBestandslevelPruefung, 0, -1, 8);
    return rows;
}

// Takes level numbers from 1 and gives null outside 1-4. The pointer leads into m and is valid
// only as long as m is.
const TMahnstufe *stufe(const TMahnstufen &m, int nummer)
{
    const TMahnstufe *stufen[] = {&m.Stufe1, &m.Stufe2, &m.Stufe3, &m.Stufe4};
    return nummer >= 1 && nummer <= 4 ? stufen[nummer - 1] : nullptr;
}

} // namespace

// Keeps the pointer without taking ownership, so the list has to live until another one is set.
// Null is allowed and empties the amount formats.
void TGrundEinstellungen::setWaehrungen(const CurrencySource *Waehrungen)
{
    m_waehrungen = Waehrungen;
    FormateAktualisieren();
}

// Rebuilds the stored format strings. They are copies, so a change of the base currency or of
// NachkommaStellenMengen shows up only after the next call.
void TGrundEinstellungen::FormateAktualisieren()
{
    if (m_waehrungen) {
        const auto &w = m_waehrungen->StandardWaehrung();
        AnzeigeFormatBetraege = w.wrAnzeigeFormatBetraege;
        AnzeigeFormatBetraegeOhneWaehrung = w.wrAnzeigeFormatBetraegeOhneWaehrung;
        AnzeigeFormatGesamtBetraege = w.wrAnzeigeFormatGerundeteBetraege;
        AnzeigeFormatGesamtBetraegeOhneWaehrung = w.wrAnzeigeFormatGerundeteBetraegeOhneWaehrung;
        EditierFormatBetraege = w.wrEditierFormatBetraege;
        FormatierungsFormatBetraege = w.wrFormatBetraegeFuerFormatierung;
    } else {
        // Without a currency list the amount formats become empty, so none of an earlier list
        // remain. The quantity formats below do not need a list.
        for (QString *f : {&AnzeigeFormatBetraege, &AnzeigeFormatBetraegeOhneWaehrung, &AnzeigeFormatGesamtBetraege,
                           &AnzeigeFormatGesamtBetraegeOhneWaehrung, &EditierFormatBetraege, &FormatierungsFormatBetraege})
            f->clear();
    }
    // A negative count is taken as 0; otherwise the last format would become something like
    // "%2.-1f".
    const int m = std::max(0, NachkommaStellenMengen);
    const QString z(m, QLatin1Char('0'));
    // With m = 2 the three results are "#,0.00;-#,0.00", ",0.00;-,0.00" and "%2.2f". The part
    // after the semicolon is the pattern for negative numbers.
    AnzeigeFormatMengen = QStringLiteral("#,0.") + z + QStringLiteral(";-#,0.") + z;
    EditierFormatMengen = QStringLiteral(",0.") + z + QStringLiteral(";-,0.") + z;
    FormatierungsFormatMengen = QStringLiteral("%2.") + QString::number(m) + QLatin1Char('f');
}

std::uint8_t TGrundEinstellungen::GrundEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    // Has to run before the formats are rebuilt, because row 509 supplies the number of decimals
    // for quantities. The result code of load() is not passed on.
    describe(*this).load(Transaktion);
    FormateAktualisieren();
    return 0;
}

std::uint8_t TGrundEinstellungen::GrundEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion,
                                                                       TDatenSchreiber *DatenSchreiber)
{
    // The function attached to the currency row in describe() belongs to this step, so storing can
    // also change the default currency.
    return describe(*this).store(Transaktion, DatenSchreiber);
}

// Counts the unbroken run of active levels from level 1, not the highest active one: with levels
// 1, 2 and 4 active the result is 2.
std::int8_t TGrundEinstellungen::HoechsteAktiveMahnstufe() const
{
    std::int8_t hoechste = 0;
    // The test against 4 comes first, because stufe() gives null for level 5 and the result is
    // dereferenced at once.
    while (hoechste < 4 && stufe(MahnStufen, hoechste + 1)->Aktiv)
        ++hoechste;
    return hoechste;
}

// Fills the options from a level whether or not it is active. A number outside 1-4 gives the
// default options.
TMahnOptionen TGrundEinstellungen::MahnOptionen(int Stufe) const
{
    TMahnOptionen o;
    const TMahnstufe *s = stufe(MahnStufen, Stufe);
    if (!s)
        return o;
    o.MahnGebuehr = s->Gebuehr;
    o.MahnStufe = std::int8_t(Stufe);
    // The interest rates are copied even when interest is off, so this flag decides whether they
    // count.
    o.VerzugszinsenBerechnen = Verzugszinsen.Aktiv;
    o.ZinssatzGeschaeftlich = float(Verzugszinsen.ZinssatzGeschaeftskunden);
    o.ZinssatzPrivat = float(Verzugszinsen.ZinssatzPrivatkunden);
    return o;
}

TMahnstufe TGrundEinstellungen::HoleMahnStufeZuNummer(int StufenNummer) const
{
    // An inactive level and an unknown number give the same default-constructed result, so the
    // caller cannot tell them apart.
    const TMahnstufe *s = stufe(MahnStufen, StufenNummer);
    return s && s->Aktiv ? *s : TMahnstufe{};
}

std::uint8_t TGrundEinstellungen::MahnstufenComboboxFuellen(ferolt::ui::PickItemList &items, const QString &,
                                                          bool EintragMahnStufeErhoehenSichtbar) const
{
    // The list is cleared first, so after an exception and the result 254 it may be empty or
    // partly filled.
    try {
        items.clear();
        // The value -1 cannot clash with a level, as those carry 1 to 4.
        if (EintragMahnStufeErhoehenSichtbar)
            items.add(QStringLiteral("Mahnstufe um eine Stufe erhöhen"), -1);
        // The value is the level number and not the place in the list: with level 2 inactive the
        // entries carry 1, 3 and 4. A level named "Mahnung" appears as "Mahnung (Stufe 1)".
        for (int n = 1; n <= 4; ++n) {
            const TMahnstufe *s = stufe(MahnStufen, n);
            // The level's name is user text: joined, never used as a pattern.
            if (s->Aktiv)
                items.add(s->Name + QStringLiteral(" (Stufe ") + QString::number(n) + QLatin1Char(')'), n);
        }
    } catch (const std::exception &) {
        return 254;
    }
    return 0;
}
