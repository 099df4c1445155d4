#include "uUN_AnmeldeEinstellungen.h"

#include "GlobalAccess.h"
#include "SettingsRows.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include <QDir>

namespace ferolt::configuration {

namespace {

const QString logon = QStringLiteral("LogonSettings");
} // namespace

// ---- TStandardDatenbank

QString TStandardDatenbank::IniDatei()
{
    const QString ordner = iniFolder();
    return ordner.isEmpty() ? QString() : QDir(ordner).filePath(QStringLiteral("Ferolt.ini"));
}

std::uint8_t TStandardDatenbank::AnmeldeDatenAusINIDateiLesen()
{
    const QString datei = IniDatei();
    sdAutomatischAnmelden = false;
    sdMandantenNummer = 0;
    sdAnmeldeName.clear();
    sdAnmeldeKennwort.clear();
    if (datei.isEmpty() || IniWertLesen(datei, logon, QStringLiteral("AutoLogin")).toUpper() != QLatin1String("TRUE"))
        return 255;
    long long nummer = 0;
    if (!parseInteger(IniWertLesen(datei, logon, QStringLiteral("DatabaseNo")), nummer))
        nummer = 0;
    // Another company number is no automatic logon at all.
    if (nummer < 0 || nummer > 9)
        return 255;
    sdAutomatischAnmelden = true;
    sdMandantenNummer = std::uint8_t(nummer);
    sdAnmeldeName = IniWertLesen(datei, logon, QStringLiteral("Username"));
    sdAnmeldeKennwort = TextEntschluesseln(IniWertLesen(datei, logon, QStringLiteral("Password")));
    return 255;
}

std::uint8_t TStandardDatenbank::AnmeldeDatenInINIDateiSchreiben()
{
    sdSchreibFehler.clear();
    const QString datei = IniDatei();
    if (datei.isEmpty())
        return 254;
    const bool an = sdAutomatischAnmelden;
    const bool geschrieben =
        IniWertSchreiben(datei, logon, QStringLiteral("AutoLogin"), an ? QStringLiteral("True") : QStringLiteral("False"))
        && AutomatischeAnmeldungSpeichern(datei, an ? int(sdMandantenNummer) : -1, an ? sdAnmeldeName : QString(),
                                          an ? sdAnmeldeKennwort : QString())
               == 0;
    if (geschrieben)
        return 0;
    // A read-only file kept nothing: the next start would ask for the logon all the same.
    sdSchreibFehler = QStringLiteral("Die Anmeldeeinstellungen konnten nicht gespeichert werden (Datei \"%1\"). Bitte prüfen Sie, "
                                     "ob die Datei schreibgeschützt ist.")
                          .arg(datei);
    return 254;
}

// ---- TAnsichtsBereich

namespace {

SettingsRows describe(TAnsichtsBereich &a)
{
    SettingsRows rows(SettingsTable::Local);
    rows.enumeration(60, "Ansichtsbereich: Speichertyp", a.abSpeicherTyp, abstAutomatisch, abstAutomatisch, abstFest);
    rows.enumeration(61, "Ansichtsbereich: Index", a.abIndexAnsichtsBereichFest, iabUnbekannt, iabUnbekannt,
                     iabBestandsuebersicht);
    return rows;
}

const char *rightOf(TIndexAnsichtsBereich b)
{
    switch (b) {
    case iabKunden: return "xKunden_ListeAnzeigen";
    case iabLieferanten: return "xLieferanten_ListeAnzeigen";
    case iabInteressenten: return "xInteressenten_ListeAnzeigen";
    case iabAllgemeineKontakte: return "xAllgemeineKontakte_ListeAnzeigen";
    case iabProdukte: return "xProdukte_ListeAnzeigen";
    case iabBriefe: return "xBriefe_ListeAnzeigen";
    case iabUebersischt: return "xFirmenuebersicht_ListeAnzeigen";
    case iabKalender: return "xKalender_Anzeigen";
    case iabAngebote: return "xAngebote_ListeAnzeigen";
    case iabAuftraege: return "xAuftraege_ListeAnzeigen";
    case iabLieferscheine: return "xLieferscheine_ListeAnzeigen";
    case iabRechnungen: return "xRechnungen_ListeAnzeigen";
    case iabMahnungen: return "xMahnungen_ListeAnzeigen";
    case iabZahlungen:
    case iabKontaktKontoStatus: return "xZahlungen_ListeAnzeigen";
    case iabGutschriften: return "xGutschriften_ListeAnzeigen";
    case iabDokumentenVerwaltung: return "xDokumentenverwaltung_ListeAnzeigen";
    case iabDatensicherungsVorlagen: return "xDatensicherungsvorlagen_ListeAnzeigen";
    case iabDruckLayoutWerkstatt: return "xDrucklayoutWerkstatt_Anzeigen";
    case iabAuswertungenUmsatz: return "xAuswertungen_UmsatzauswertungAnzeigen";
    case iabAnsprechpartner: return "xAnsprechpartner_Anzeigen";
    case iabAuswertungenOffenePosten: return "xAuswertungen_OffenePostenAnzeigen";
    case iabGekaufteProdukteDerKunden: return "xGekaufteProdukteDerKunden_ListeAnzeigen";
    case iabAuswertungenAuftragseingang: return "xAuswertungen_AuftragseingangauswertungAnzeigen";
    case iabBestellungen: return "xBestellungen_ListeAnzeigen";
    case iabPreisanfragen: return "xPreisanfragen_ListeAnzeigen";
    case iabGelieferteProdukteDerLieferanten: return "xGelieferteProdukteDerLieferanten_ListeAnzeigen";
    case iabAuswertungenRohertrag: return "xAuswertungen_RohgewinnauswertungAnzeigen";
    case iabBestellvorschlaege: return "xBestellvorschlaege_ListeAnzeigen";
    case iabInventuren: return "xInventuren_ListeAnzeigen";
    case iabWarenbuchungen: return "xWarenbuchungen_ListeAnzeigen";
    case iabBestandsuebersicht: return "xBestandsuebersicht_ListeAnzeigen";
    default: return nullptr;
    }
}

} // namespace

std::uint8_t TAnsichtsBereich::AnsichtsBereichOptionenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    abIndexAnsichtsBereichStandard = iabUebersischt;
    return describe(*this).load(Transaktion);
}

std::uint8_t TAnsichtsBereich::AnsichtsBereichOptionenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *w)
{
    return describe(*this).store(Transaktion, w);
}

std::uint8_t TAnsichtsBereich::ZuletztAngezeigtenBereichSpeichern(db::FbTransaction *Transaktion, TIndexAnsichtsBereich IndexBereich)
{
    abIndexAnsichtsBereichFest = IndexBereich;
    // Inserted when missing, so the area is really kept for the next logon.
    try {
        auto w = TDatenSchreiber::BereiteDatenSchreiberVor(Transaktion, QStringLiteral("SYS_SETTINGS_LOCAL"));
        if (!w)
            return 254;
        SettingsRows rows(SettingsTable::Local);
        rows.enumeration(61, "Ansichtsbereich: Index", abIndexAnsichtsBereichFest, iabUnbekannt, iabUnbekannt,
                         iabBestandsuebersicht);
        rows.store(Transaktion, w.get());
        TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(w));
    } catch (const std::exception &) {
        return 254;
    }
    return 0;
}

bool TAnsichtsBereich::BereichAnzeigenErlaubt(TIndexAnsichtsBereich Bereich, const RechtErteilt &Rechte)
{
    if (Bereich == iabBenutzerAnmeldung)
        return true;
    const char *recht = rightOf(Bereich);
    // Gross profits are sales less purchase prices: only for whom may see the products' prices.
    if (Bereich == iabAuswertungenRohertrag && !(Rechte && Rechte(QStringLiteral("xProdukte_PreiseEinsehen"))))
        return false;
    return recht && Rechte && Rechte(QString::fromLatin1(recht));
}

TIndexAnsichtsBereich TAnsichtsBereich::HoleAktuellenAnsichtsBereichIndex(const RechtErteilt &Rechte) const
{
    if (abIndexAnsichtsBereichFest != iabUnbekannt && BereichAnzeigenErlaubt(abIndexAnsichtsBereichFest, Rechte))
        return abIndexAnsichtsBereichFest;
    static const TIndexAnsichtsBereich reihenfolge[] = {
        iabUebersischt, iabKunden, iabLieferanten, iabProdukte, iabDokumentenVerwaltung, iabKalender,
        iabDruckLayoutWerkstatt, iabAngebote, iabAuftraege, iabLieferscheine, iabRechnungen, iabGutschriften,
        iabDatensicherungsVorlagen, iabAnsprechpartner, iabAuswertungenUmsatz, iabAuswertungenAuftragseingang,
        iabPreisanfragen, iabBestellungen, iabBestellvorschlaege, iabAuswertungenRohertrag, iabInventuren,
        iabBestandsuebersicht, iabWarenbuchungen};
    for (TIndexAnsichtsBereich b : reihenfolge)
        if (BereichAnzeigenErlaubt(b, Rechte))
            return b;
    return iabBenutzerAnmeldung;
}

// ---- TOnlineUpdate

namespace {

SettingsRows describe(TOnlineUpdate &o)
{
    SettingsRows rows(SettingsTable::Local);
    rows.enumeration(25, "Online-Update: Prüfungs-Typ", o.ouPruefungsTyp, optNiemals, optNiemals, optEingabeAufforderung);
    rows.integer(26, "Online-Update: Tagesintervall", o.ouTagesIntervall, 0);
    // ISO 8601; "NULL" or a text that is no date leaves the field as it was.
    rows.custom(
        62, RowKind::Text, "Online-Update: LastCheck",
        [&o](const QString &t) {
            const QString s = t.trimmed();
            if (s.isEmpty() || s.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
                return;
            QDateTime d = QDateTime::fromString(s, Qt::ISODateWithMs);
            if (!d.isValid())
                d = QDateTime::fromString(s, Qt::ISODate);
            if (d.isValid())
                o.ouLastcheck = d;
        },
        [&o] { return o.ouLastcheck.isValid() ? o.ouLastcheck.toString(Qt::ISODateWithMs) : QStringLiteral("NULL"); });
    return rows;
}

} // namespace

std::uint8_t TOnlineUpdate::OnlineUpdateEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    return describe(*this).load(Transaktion);
}

std::uint8_t TOnlineUpdate::OnlineUpdateEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *w)
{
    if (w)
        return describe(*this).store(Transaktion, w);
    auto eigener = TDatenSchreiber::BereiteDatenSchreiberVor(Transaktion, QStringLiteral("SYS_SETTINGS_LOCAL"));
    if (!eigener)
        return 255;
    describe(*this).store(Transaktion, eigener.get());
    TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(eigener));
    return 0;
}

// ---- TInternetProxy, TKalender, TNetzwerkOptimierung

namespace {

SettingsRows describe(TInternetProxy &p)
{
    SettingsRows rows(SettingsTable::Local);
    rows.flag(27, "Internet-Proxy: Proxyserver aktivieren", p.ipAktiviert);
    rows.text(28, "Internet-Proxy: Serveradresse", p.ipAdresse);
    rows.integer(29, "Internet-Proxy: Serverport", p.ipPort, 80, 0, 65535);
    rows.text(30, "Internet-Proxy: Anmeldename", p.ipAnmeldeName);
    rows.custom(
        31, RowKind::Text, "Internet-Proxy: Anmeldekennwort",
        [&p](const QString &t) {
            p.ipAnmeldeKennwort = t.isEmpty() ? QString() : TextEntschluesseln(t);
            p.ipKennwortAndererSchluessel = p.ipAnmeldeKennwort.isEmpty() ? t : QString();
        },
        [&p] {
            if (!p.ipAnmeldeKennwort.isEmpty())
                return TextVerschluesseln(p.ipAnmeldeKennwort);
            return p.ipAktiviert ? p.ipKennwortAndererSchluessel : QString();
        });
    return rows;
}

SettingsRows describe(TKalender &k)
{
    SettingsRows rows(SettingsTable::Local);
    rows.flag(32, "Kalender: Erinnerung aktivieren", k.klErinnerungAktiv);
    return rows;
}

SettingsRows describe(TNetzwerkOptimierung &n)
{
    SettingsRows rows(SettingsTable::Local);
    rows.flag(33, "Netzwerk Optimierung: Gridmode aktiviert", n.noAktiv);
    rows.integer(34, "Netzwerk Optimierung: Anzahl Datensätze", n.noAnzahlDatensaetze, 0, 0);
    return rows;
}

} // namespace

std::uint8_t TInternetProxy::InternetProxyEinstellungenAusDatenbankHolen(db::FbTransaction *t) { return describe(*this).load(t); }
std::uint8_t TInternetProxy::InternetProxyEinstellungenInDatenbankSpeichern(db::FbTransaction *t, TDatenSchreiber *w)
{
    return describe(*this).store(t, w);
}
std::uint8_t TKalender::KalenderEinstellungenAusDatenbankHolen(db::FbTransaction *t) { return describe(*this).load(t); }
std::uint8_t TKalender::KalenderEinstellungenInDatenbankSpeichern(db::FbTransaction *t, TDatenSchreiber *w)
{
    return describe(*this).store(t, w);
}
std::uint8_t TNetzwerkOptimierung::NetzwerkOptimierungEinstellungenAusDatenbankHolen(db::FbTransaction *t)
{
    return describe(*this).load(t);
}
std::uint8_t TNetzwerkOptimierung::NetzwerkOptimierungEinstellungenInDatenbankSpeichern(db::FbTransaction *t, TDatenSchreiber *w)
{
    return describe(*this).store(t, w);
}

} // namespace ferolt::configuration
