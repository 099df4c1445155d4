#include "uUN_UpdateSicherung.h"

#include "FocusDrawingPause.h"
#include "uUN_GBak.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/core/FeroltException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

TDatenbanken *datenbanken() { return Global() ? Global()->glDatenbanken.get() : nullptr; }

// A company read from the INI file has its alias; the count of them is no bound, as a firm may
// leave slots unused below its own.
bool nummerGueltig(int n)
{
    const TDatenbanken *d = datenbanken();
    const TDatenbank *e = d ? d->dbHoleDatenbank(n) : nullptr;
    return e && !e->dbDatenbankAlias.trimmed().isEmpty();
}

// Local or remote and the address of company n.
bool einrichten(TGBak &gbak, int n)
{
    const TDatenbank *e = datenbanken()->dbHoleDatenbank(n);
    gbak.SetzeDatenbank(*e);
    return e->IstLokal();
}

// gbak spreads one error over several lines ("I/O error ..." then "No space left on device").
QString fehlerZeilen(const TGBak &g)
{
    QStringList zeilen;
    for (const QString &z : g.Log)
        if (z.contains(QLatin1String("ERROR")) && zeilen.size() < 4)
            zeilen << z.trimmed();
    return zeilen.join(QStringLiteral("\r\n"));
}

TSicherungsFolge folgeAus(const TGBak &g)
{
    TSicherungsFolge f;
    f.DatenbankUnveraendert = !g.gbLiveWiederherstellungFehlgeschlagen;
    f.BewahrteKopie = g.gbBewahrteKopie;
    f.Ursache = fehlerZeilen(g);
    return f;
}

// A shutdown the server refused its administrator for is named as that, not as gfix's lines.
void abgelehnteAnmeldungNennen(TSicherungsFolge &folge, int n, const QString &aktion)
{
    const QString m = SysdbaAbgelehntMeldung(aktion, DatenbankZugang(*datenbanken(), *datenbanken()->dbHoleDatenbank(n)));
    if (!m.isEmpty())
        folge.Ursache = m;
}

// Why the shutdown did not take, for the person: someone logged on since the count, or the server refused its administrator.
void nichtUntenNennen(TSicherungsFolge &folge, const TGBak &g, int n, const QString &aktion)
{
    folge.AndereAngemeldet = g.gbAndereAngemeldet;
    folge.AbschaltungAbgelehnt = g.gbAndereAngemeldet || g.gbServerName.isEmpty();
    folge.Ursache = AbschaltungsUrsache(g, aktion);
    if (!g.gbAndereAngemeldet && g.gbServerName.isEmpty())
        folge.Grund = AbschaltungsGrund(g);
    if (!g.gbAndereAngemeldet)
        abgelehnteAnmeldungNennen(folge, n, aktion);
}

} // namespace

QString AbschaltungsGrund(const TGBak &g)
{
    if (const QString inWorten = AbschaltungsGrundDerAusgabe(g.gbAbschaltungsAusgabe); !inWorten.isEmpty())
        return inWorten;
    // Another cause: gfix's own lines, not only the one with its exit code.
    QStringList zeilen;
    for (const QString &z : g.gbAbschaltungsAusgabe)
        if (!z.trimmed().isEmpty() && !z.contains(QLatin1String("ERROR")) && zeilen.size() < 4)
            zeilen << z.trimmed();
    return zeilen.isEmpty() ? fehlerZeilen(g) : zeilen.join(QStringLiteral("\r\n"));
}

QString AbschaltungsUrsache(const TGBak &g, const QString &Aktion)
{
    if (g.gbAndereAngemeldet)
        return InzwischenAngemeldetMeldung(Aktion);
    // A server's refusal is named by its administrator's logon where that is the cause (abgelehnteAnmeldungNennen).
    return g.gbServerName.isEmpty() ? AbschaltungAbgelehntMeldung(Aktion, AbschaltungsGrund(g)) : fehlerZeilen(g);
}

QString BewahrteKopieSatz(const TSicherungsFolge &Folge)
{
    return Folge.BewahrteKopie.isEmpty() ? QString()
                                         : QStringLiteral("Eine geprüfte Kopie der Datenbank liegt unter %1.").arg(Folge.BewahrteKopie);
}

bool EigeneSicherungEntfernen(const QString &Datei, const QString &Ordner)
{
    for (const QString &f : {Datei, PruefsummenDatei(Datei)})
        if (QFileInfo::exists(f) && !QFile::remove(f))
            return false;
    QDir().rmdir(Ordner);
    return true;
}

QString UpdateSicherungsOrdner()
{
    QString ordner = Global() && Global()->glPfade ? Global()->glPfade->pfBenutzerDaten : QString();
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner + QStringLiteral("UpdateDatensicherung/");
}

TUpdateSicherung::TUpdateSicherung(const QString &SicherungsPfad, int MandantenNummer)
    : usMandantenNummer(std::uint8_t(MandantenNummer)), usSicherungsPfad(SicherungsPfad),
      usGBak(std::make_unique<TGBak>()), m_fokus(std::make_unique<FocusDrawingPause>())
{
}

TUpdateSicherung::~TUpdateSicherung() = default;

std::uint8_t TUpdateSicherung::DatenbankSichern()
{
    const int n = usMandantenNummer;
    if (!nummerGueltig(n))
        return 254;
    const QString ordner = UpdateSicherungsOrdner();
    if (!QDir().mkpath(ordner))
        throw FeroltException(QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(ordner));
    TGBak &g = *usGBak;
    const bool lokal = einrichten(g, n);
    std::uint8_t ergebnis = 0;
    bool nichtUnten = false;
    try {
        // Asked before the shutdown: the other workstations wait for no answer.
        if (g.FruehereKopieFreigeben()) {
            g.FahreDatenbankHoch(lokal);
            g.FahreDatenbankRunterOhneAbwurf(false, lokal);
            nichtUnten = g.Datenbankfehler;
        }
        if (g.Datenbankfehler) {
            // Without the shutdown others may still write: nothing is copied or replaced.
            usSicherungsPfad = g.UpdateSicherungsDatei(n);
            ergebnis = 251;
        } else if (const std::uint8_t kopie = g.SichereDatenbankAufDateiebene(lokal, n); kopie >= 128) {
            ergebnis = 253;
        } else {
            g.ErstelleUpdateSicherungsDatei(n, lokal);
            // A failed backup is not restored over the database.
            if (!g.Datenbankfehler)
                g.StelleUpdateSicherungWiederher(n, lokal);
            usSicherungsPfad = g.UpdateSicherungsDatei(n);
            if (g.Datenbankfehler) {
                if (g.StelleDatenAufDateiebeneWiederher(lokal, n) >= 128) {
                    usFolge = folgeAus(g);
                    usFolge.DatenbankUnveraendert = false;
                    usFolge.BewahrteKopie = g.gbDatenbankPfad + QStringLiteral("Save");
                }
                ergebnis = 251;
            } else {
                if (lokal)
                    QFile::remove(g.gbDatenbankPfad + QStringLiteral("Save"));
                ergebnis = 0;
            }
        }
    } catch (const std::exception &) {
        ergebnis = 252;
    }
    if (ergebnis == 251 && usFolge.DatenbankUnveraendert)
        usFolge = folgeAus(g);
    if (nichtUnten)
        nichtUntenNennen(usFolge, g, n, QStringLiteral("die Sicherung"));
    // Online again on every way out, also after a failed copy.
    try {
        g.FahreDatenbankHoch(lokal);
    } catch (const std::exception &) {
    }
    return ergebnis;
}

TUpdateWiederherstellung::TUpdateWiederherstellung(const QString &SicherungsDatei, int DatenBankNummer,
                                                   bool Wiederherstellen)
    : uwSicherungsDatei(SicherungsDatei), uwMandantenNummer(std::uint8_t(DatenBankNummer)),
      uwWiederherstellen(Wiederherstellen), uwGBak(std::make_unique<TGBak>()),
      m_fokus(std::make_unique<FocusDrawingPause>())
{
}

TUpdateWiederherstellung::~TUpdateWiederherstellung() = default;

bool TUpdateWiederherstellung::SicherungLoeschen()
{
    const int n = uwMandantenNummer;
    if (!nummerGueltig(n))
        return false;
    const QString ordner = UpdateSicherungsOrdner();
    if (!uwWiederherstellen)
        return EigeneSicherungEntfernen(uwGBak->UpdateSicherungsDatei(n), ordner);
    datenbanken()->Abmelden();
    TGBak &g = *uwGBak;
    const bool lokal = einrichten(g, n);
    bool nichtUnten = false;
    try {
        // Asked before the shutdown: the other workstations wait for no answer.
        if (!g.FruehereKopieFreigeben()) {
            uwFolge = folgeAus(g);
            return false;
        }
        g.FahreDatenbankRunterOhneAbwurf(true, lokal);
        // Without the shutdown the live file may be in use: it is not replaced.
        nichtUnten = g.Datenbankfehler;
        if (!g.Datenbankfehler)
            g.StelleUpdateSicherungWiederher(n, lokal);
        g.FahreDatenbankHoch(lokal);
    } catch (const std::exception &) {
        return false;
    }
    if (g.Datenbankfehler) {
        uwFolge = folgeAus(g);
        if (nichtUnten)
            nichtUntenNennen(uwFolge, g, n, QStringLiteral("die Wiederherstellung"));
        return false;
    }
    // The database is back: a leftover file does not make that a failure.
    EigeneSicherungEntfernen(g.UpdateSicherungsDatei(n), ordner);
    return true;
}
