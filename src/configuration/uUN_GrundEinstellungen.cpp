#include "uUN_GrundEinstellungen.h"

#include "GlobalSettingsRows.h"
#include "uUN_Konfigurationsroutinen.h"

#include "03 Kleinstammdaten/uUN_Waehrungen.h"
#include "00 Hauptprogramm/01 Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00 Hauptprogramm/01 Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "platform/format/NumberFormat.h"

#include <functional>
#include <vector>

namespace ferolt::configuration {

struct TGrundEinstellungen::Row
{
    int id;
    const char *label;
    const char *category;
    std::function<void(const QString &)> load;
    std::function<QString()> store;
};

namespace {

int toInt(const QString &text, int defaultValue)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : defaultValue;
}

// Stored with "."; older rows written with the locale's comma still read.
double toDouble(const QString &text, double defaultValue)
{
    bool ok = false;
    const double v = ferolt::format::parseDecimal(text, &ok);
    return ok ? v : defaultValue;
}

QString doubleText(double v) { return QString::number(v, 'g', 15); }

QString fontName(const QString &text)
{
    if (text.isEmpty() || !IstSchriftartVorhanden(text))
        return QStringLiteral("Arial");
    return text;
}

const char *const mahn = "Mahnwesen";
const char *const grund = "Grundeinstellungen";

} // namespace

TGrundEinstellungen::TGrundEinstellungen(const ferolt::lookups::TWaehrungen *Waehrungen) : m_waehrungen(Waehrungen)
{
    StandardLieferzeitInTagen = 0;
}

template <typename F> void TGrundEinstellungen::forEachRow(F &&f)
{
    auto integer = [](int &field, int def) {
        return std::pair{std::function<void(const QString &)>([&field, def](const QString &t) { field = toInt(t, def); }),
                         std::function<QString()>([&field] { return QString::number(field); })};
    };
    auto flag = [](bool &field) {
        return std::pair{std::function<void(const QString &)>([&field](const QString &t) { field = toInt(t, 0) == -1; }),
                         std::function<QString()>([&field] { return flagText(field); })};
    };
    auto real = [](double &field, double def) {
        return std::pair{std::function<void(const QString &)>([&field, def](const QString &t) { field = toDouble(t, def); }),
                         std::function<QString()>([&field] { return doubleText(field); })};
    };
    auto text = [](QString &field) {
        return std::pair{std::function<void(const QString &)>([&field](const QString &t) { field = t; }),
                         std::function<QString()>([&field] { return field; })};
    };
    auto font = [](QString &field) {
        return std::pair{std::function<void(const QString &)>([&field](const QString &t) { field = fontName(t); }),
                         std::function<QString()>([&field] { return field; })};
    };
    // An enumeration through a conversion of stored numbers.
    auto converted = [](auto &field, int def, auto convert) {
        return std::pair{std::function<void(const QString &)>([&field, def, convert](const QString &t) { field = convert(toInt(t, def)); }),
                         std::function<QString()>([&field] { return QString::number(int(field)); })};
    };
    // An enumeration that takes only its ordinals 0..last; other numbers keep the field.
    auto ordinal = [](auto &field, int last) {
        using E = std::remove_reference_t<decltype(field)>;
        return std::pair{std::function<void(const QString &)>([&field, last](const QString &t) {
                             const int v = toInt(t, 0);
                             if (v >= 0 && v <= last)
                                 field = E(v);
                         }),
                         std::function<QString()>([&field] { return QString::number(int(field)); })};
    };
    auto documentKind = [](std::int8_t &field) {
        return std::pair{std::function<void(const QString &)>([&field](const QString &t) { field = std::int8_t(IntZuVorgangsArt(toInt(t, 0))); }),
                         std::function<QString()>([&field] { return QString::number(int(field)); })};
    };
    auto row = [&](int id, const char *label, const char *category, auto io) {
        f(Row{id, label, category, io.first, io.second});
    };
    TMahnstufe *stufen[] = {&MahnStufen.Stufe1, &MahnStufen.Stufe2, &MahnStufen.Stufe3, &MahnStufen.Stufe4};

    row(500, "Anzahl Tage bis zur Lieferung", grund, integer(StandardLieferzeitInTagen, 30));
    row(503, "Währung", grund, integer(WaehrungsID, 0));
    row(517, "Preisformat", grund, ordinal(PreisFormat, 1));
    row(508, "Nachkommastellen für EditFormat", grund, integer(NachkommaStellenEinzelpreis, 2));
    row(502, "Preisart (0 = brutto, 1 = netto)", grund, ordinal(PreisArtVorgang, 1));
    row(511, "Wechsel Netto-Brutto-Art möglich", grund, flag(PreisArtImVorgangUmschaltbar));
    row(510, "Rundungsart (0=Vorgang, 1=Pos. N/B, 2=Pos. Preisart)", grund, ordinal(RundungsArtInVorgaengen, 2));
    row(506, "Schweizer Rundung", grund, flag(SchweizerRundungAktiviert));
    row(5, "Mahngebühren für die Zahlungserinnerung", mahn, real(stufen[0]->Gebuehr, 5.0));
    row(6, "Mahngebühren für die 1. Mahnung", mahn, real(stufen[1]->Gebuehr, 10.0));
    row(7, "Mahngebühren für die 2. Mahnung", mahn, real(stufen[2]->Gebuehr, 15.0));
    row(8, "Mahngebühren für die letzte Mahnung", mahn, real(stufen[3]->Gebuehr, 20.0));
    row(509, "Nachkommastellen für Mengenangaben", grund, integer(NachkommaStellenMengen, 2));
    row(512, "Standardumwandlungsart für Angebote", grund, converted(UmwandlungsArtInAngebote, 0, IntZuUmwandlungsArt));
    row(513, "Standardumwandlungsart für Aufträge", grund, converted(UmwandlungsArtInAuftraege, 0, IntZuUmwandlungsArt));
    row(514, "Standardumwandlungsart für Lieferscheine", grund, converted(UmwandlungsArtInLieferscheine, 0, IntZuUmwandlungsArt));
    row(515, "Standardumwandlungsart für Rechnungen", grund, converted(UmwandlungsArtInRechnungen, 0, IntZuUmwandlungsArt));
    row(516, "Standardumwandlungsart für Gutschriften", grund, converted(UmwandlungsArtInGutschriften, 0, IntZuUmwandlungsArt));
    row(518, "Vorgangsbearbeitung sperren", grund, flag(VorgaengeNachUmwandlungFuerBearbeitungSperren));
    row(519, "Standardpositionsart", grund, converted(StandardPositionsArt, 0, IntZuPositionsTyp));
    row(520, "Standardkundenart für freie Kunden", grund, converted(StandardKundenart, 2, IntZuKontaktArt));
    row(521, "Standardkundenherkunft bei Vorgängen", grund, converted(StandardKundenHerkunft, 0, IntZuKontaktHerkunft));
    for (int i = 0; i < 4; ++i) {
        static const char *const labels[] = {"Mahnstufe1 aktiviert", "Mahnstufe2 aktiviert", "Mahnstufe3 aktiviert", "Mahnstufe4 aktiviert"};
        row(9 + i, labels[i], mahn, flag(stufen[i]->Aktiv));
    }
    for (int i = 0; i < 4; ++i) {
        static const char *const labels[] = {"Bezeichnung Mahnstufe1", "Bezeichnung Mahnstufe2", "Bezeichnung Mahnstufe3", "Bezeichnung Mahnstufe4"};
        row(13 + i, labels[i], mahn, text(stufen[i]->Name));
    }
    row(17, "Verzugszinsen aktiviert", mahn, flag(Verzugszinsen.Aktiv));
    row(18, "Zinssatz Privatkunden", mahn, real(Verzugszinsen.ZinssatzPrivatkunden, 5.0));
    row(19, "Zinssatz Geschäftskunden", mahn, real(Verzugszinsen.ZinssatzGeschaeftskunden, 5.0));
    row(522, "Standardkontoart für Zahlunsgübersicht", grund,
        converted(StandardKontoartFuerZahlungsuebersicht, 1, [](int v) { return IntZuBankkontoTyp(qint16(v & 0xFFFF)); }));
    row(523, "Standardschriftart für Produktbeschreibungen", grund, font(SchriftArtProduktbeschreibungen));
    row(524, "Standardschriftgröße für Produktbeschreibungen", grund, integer(SchriftGroesseProduktbeschreibungen, 10));
    row(525, "Standardschriftfarbe für Produktbeschreibungen", grund, integer(SchriftFarbeProduktbeschreibungen, 0));
    row(526, "Standardschriftart für Textbausteine", grund, font(SchriftArtTextbausteine));
    row(527, "Standardschriftgröße für Textbausteine", grund, integer(SchriftGroesseTextbausteine, 10));
    row(528, "Standardschriftfarbe für Textbausteine", grund, integer(SchriftFarbeTextbausteine, 0));
    row(529, "Standardprodukttyp", grund, converted(StandardProduktTyp, 0, IntZuProduktTyp));
    row(530, "Standardumwandlungsart für Preisanfragen", grund, converted(UmwandlungsArtInPreisanfragen, 0, IntZuUmwandlungsArt));
    row(531, "Standardumwandlungsart für Bestellungen", grund, converted(UmwandlungsArtInBestellungen, 0, IntZuUmwandlungsArt));
    row(532, "StandardLieferantenArt für freie Lieferanten", grund, converted(StandardLieferantenArt, 2, IntZuKontaktArt));
    row(533, "StandardLieferantenHerkunft bei Vorgängen", grund, converted(StandardLieferantenHerkunft, 0, IntZuKontaktHerkunft));
    row(534, "Standardaktion bei Unterschreitung der Mindestbestellmenge", grund,
        converted(MindermengenBehandlungsOption, 0, IntZuMindermengenBehandlungsOption));
    row(535, "Standardvorgang für vorgangsbezogene Bedarfsgenerierung", grund, documentKind(geStandardvorgangBedarfsgenerierung));
    row(536, "Standardvorgang für Prüfung des Bestandslevelstatus", grund, documentKind(geStandardvorgangBestandslevelPruefung));
}

std::int8_t TGrundEinstellungen::GrundEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    forEachRow([&](const Row &r) { r.load(globalValue(Transaktion, r.id)); });
    return 0;
}

std::uint8_t TGrundEinstellungen::GrundEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion,
                                                                         TDatenSchreiber *DatenSchreiber)
{
    if (!DatenSchreiber)
        return 255;
    forEachRow([&](const Row &r) {
        writeGlobalRow(*DatenSchreiber, r.id, QString::fromUtf8(r.label), r.store(), QString::fromUtf8(r.category));
        if (r.id == 503)
            StandardWaehrungSetzen(Transaktion, WaehrungsID);
    });
    return 0;
}

std::int8_t TGrundEinstellungen::HoechsteAktiveMahnstufe() const
{
    const TMahnstufe *stufen[] = {&MahnStufen.Stufe1, &MahnStufen.Stufe2, &MahnStufen.Stufe3, &MahnStufen.Stufe4};
    std::int8_t hoechste = 0;
    for (const TMahnstufe *s : stufen) {
        if (!s->Aktiv)
            break;
        ++hoechste;
    }
    return hoechste;
}

TMahnOptionenGrund TGrundEinstellungen::MahnOptionen(int Stufe) const
{
    TMahnOptionenGrund o;
    const TMahnstufe *stufen[] = {&MahnStufen.Stufe1, &MahnStufen.Stufe2, &MahnStufen.Stufe3, &MahnStufen.Stufe4};
    if (Stufe < 1 || Stufe > 4)
        return o;
    o.MahnGebuehr = stufen[Stufe - 1]->Gebuehr;
    o.MahnStufe = std::int8_t(Stufe);
    o.VerzugszinsenBerechnen = Verzugszinsen.Aktiv;
    o.ZinssatzGeschaeftlich = float(Verzugszinsen.ZinssatzGeschaeftskunden);
    o.ZinssatzPrivat = float(Verzugszinsen.ZinssatzPrivatkunden);
    return o;
}

TMahnstufe TGrundEinstellungen::HoleMahnStufeZuNummer(int StufenNummer) const
{
    const TMahnstufe *stufen[] = {&MahnStufen.Stufe1, &MahnStufen.Stufe2, &MahnStufen.Stufe3, &MahnStufen.Stufe4};
    if (StufenNummer >= 1 && StufenNummer <= 4 && stufen[StufenNummer - 1]->Aktiv)
        return *stufen[StufenNummer - 1];
    return TMahnstufe{};
}

#define FEROLT_CURRENCY_FORMAT(name, field)                                                                            \
    QString TGrundEinstellungen::name() const                                                                          \
    {                                                                                                                  \
        return m_waehrungen ? m_waehrungen->StandardWaehrung().field : QString();                                     \
    }
FEROLT_CURRENCY_FORMAT(AnzeigeFormatBetraege, wrAnzeigeFormatBetraege)
FEROLT_CURRENCY_FORMAT(AnzeigeFormatBetraegeOhneWaehrung, wrAnzeigeFormatBetraegeOhneWaehrung)
FEROLT_CURRENCY_FORMAT(AnzeigeFormatGesamtBetraege, wrAnzeigeFormatGerundeteBetraege)
FEROLT_CURRENCY_FORMAT(AnzeigeFormatGesamtBetraegeOhneWaehrung, wrAnzeigeFormatGerundeteBetraegeOhneWaehrung)
FEROLT_CURRENCY_FORMAT(EditierFormatBetraege, wrEditierFormatBetraege)
FEROLT_CURRENCY_FORMAT(FormatierungsFormatBetraege, wrFormatBetraegeFuerFormatierung)
#undef FEROLT_CURRENCY_FORMAT

QString TGrundEinstellungen::AnzeigeFormatMengen() const
{
    const QString z(std::max(0, NachkommaStellenMengen), QLatin1Char('0'));
    return QStringLiteral("#,0.") + z + QStringLiteral(";-#,0.") + z;
}

QString TGrundEinstellungen::EditierFormatMengen() const
{
    const QString z(std::max(0, NachkommaStellenMengen), QLatin1Char('0'));
    return QStringLiteral(",0.") + z + QStringLiteral(";-,0.") + z;
}

QString TGrundEinstellungen::FormatierungsFormatMengen() const
{
    return QStringLiteral("%2.") + QString::number(NachkommaStellenMengen) + QLatin1Char('f');
}

} // namespace ferolt::configuration
