/*
 * Fetches the day's reference rates, converts them from rates per euro to rates per unit of the
 * company's own currency and answers lookups from the held list. holen drives it: permission,
 * internet test and stored date come first, then the download through abrufen, the parse, the
 * conversion and the takeover of the result. Clock, address, own currency and settings row come in
 * through the Umgebung callbacks. Rates and dates are shared under m_mutex, which is not held
 * during a callback or the download; the atomic cancel flag is read without it. Lookups find
 * nothing until a fetch has succeeded.
 */
#include "uUN_WaehrungsUpdate.h"
#include "uUN_Herunterladen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QMutexLocker>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>

namespace ferolt::onlineupdate {

namespace {

// Row of the global settings that holds the date of the last rates taken over.
constexpr int DatumsZeile = 10000;
// The request's own reachability test: no answer within this time means the server is not there.
constexpr int VerbindungsZeitlimitMs = 1200;
// A reference-rate file is a few kilobytes; anything far larger is no such file.
constexpr qint64 HoechsteAntwortGroesse = 4 * 1024 * 1024;

// Borrowed pointer, owned by glDatenbanken; null before the program's globals exist, with no
// active database, or while that database is not connected.
const TDatenbank *aktiveDatenbank()
{
    TGlobal *g = Global();
    if (!g || !g->glDatenbanken)
        return nullptr;
    const TDatenbank *a = g->glDatenbanken->dbAktiveDatenbank.get();
    return a && a->IstVerbunden() ? a : nullptr;
}

// Reads the code on a connection of its own, so the transactions of the main connection stay
// untouched. Without a connected database the code is empty, which matches no rate, so holen ends
// with 255. Database errors leave as exceptions, which holen catches.
QString eigenerWaehrungsCodeLesen()
{
    const TDatenbank *a = aktiveDatenbank();
    if (!a)
        return {};
    db::FbConnection c;
    c.attach(Global()->glDatenbanken->VerbindungsParameter(*a));
    QString code;
    {
        // The block ends the transaction object before detach, since it works on the connection c.
        db::FbTransaction t(&c);
        code = EigeneWaehrungLesen(c, t).Code;
        t.commit();
    }
    c.detach();
    return code;
}

// The stored date: ISO text; an older date text in the German format is read as well.
QDateTime gespeichertesDatum(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    // Reached only when both ISO attempts failed: "03.05.2024" becomes 3 May 2024, 00:00.
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    // A date in 1900 or earlier counts as none, just like unreadable text.
    return d.isValid() && d.date().year() > 1900 ? d : QDateTime();
}

} // namespace

QString WechselkursQuelleAusEinstellungen(const QString &fipDatei)
{
    const QString quelle = fipDatei.isEmpty() ? QString() : IniWertLesen(fipDatei, QStringLiteral("Wechselkurse"), QStringLiteral("Quelle")).trimmed();
    return quelle.isEmpty() ? QString::fromLatin1(WechselkursQuelleStandard) : quelle;
}

bool WechselkursQuelleZulaessig(const QUrl &adresse)
{
    if (!adresse.isValid() || adresse.host().isEmpty())
        return false;
    const QString schema = adresse.scheme().toLower();
    return schema == QLatin1String("https") || (schema == QLatin1String("http") && adresse.host() == QLatin1String("127.0.0.1"));
}

// Walks the start tags whose name contains "Cube" and collects date and rates. The caller must
// look at Fehler first: Kurse and Datum may already be partly filled when an error is found later
// in the file.
TWechselkursDatei WechselkursDateiLesen(const QByteArray &xml)
{
    TWechselkursDatei d;
    QXmlStreamReader r(xml);
    // Finds an attribute by a part of its name, ignoring case, and returns the trimmed value of
    // the first match. Empty stands for both a missing attribute and an empty one.
    const auto attribut = [&](const char *teil) {
        for (const QXmlStreamAttribute &a : r.attributes())
            if (a.name().contains(QLatin1String(teil), Qt::CaseInsensitive))
                return a.value().toString().trimmed();
        return QString();
    };
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement || !r.name().contains(QLatin1String("Cube")))
            continue;
        if (const QString zeit = attribut("time"); !zeit.isEmpty()) {
            const QDate tag = QDate::fromString(zeit, QStringLiteral("yyyy-MM-dd"));
            if (!tag.isValid()) {
                d.Fehler = QStringLiteral("Datum '%1' nicht lesbar").arg(zeit);
                return d;
            }
            d.Datum = tag;
        }
        // The code may arrive wrapped in single quotes: 'USD' becomes USD.
        const QString code = attribut("currency").remove(QLatin1Char('\''));
        const QString text = attribut("rate");
        // A wrapper element or the one that carries just the date has neither code nor rate and is
        // no error. An element with only one of the two goes on and fails the check below.
        if (code.isEmpty() && text.isEmpty())
            continue;
        bool ok = false;
        const double kurs = text.toDouble(&ok);
        // One rate that is no positive number makes the whole file suspect.
        if (code.isEmpty() || !ok || !std::isfinite(kurs) || kurs <= 0) {
            d.Fehler = QStringLiteral("Kurs '%1' für '%2' ungültig").arg(text, code);
            return d;
        }
        // A rate of exactly 1 is left out, so a later lookup of that code reports 255 instead of
        // 1.
        if (kurs != 1.0)
            d.Kurse.append({code, kurs});
    }
    // Checked after the loop because malformed XML also ends it: rates read before the break must
    // not pass as a complete file.
    if (r.hasError())
        d.Fehler = r.errorString();
    else if (!d.Datum.isValid())
        d.Fehler = QStringLiteral("Datei ohne Datum");
    return d;
}

// Example with own currency CHF at 0.95 and USD at 1.10 per euro: EUR becomes 1 / 0.95 = 1.0526,
// USD becomes 1.10 / 0.95 = 1.1579, and CHF itself is left out. For EUR the list goes back
// unchanged.
std::optional<TWechselkursListe> KurseZurEigenenWaehrung(const TWechselkursListe &ProEuro, const QString &EigenerCode)
{
    if (EigenerCode.compare(QLatin1String("EUR"), Qt::CaseInsensitive) == 0)
        return ProEuro;
    double eigener = 0;
    for (const TWechselkurs &k : ProEuro)
        if (k.WaehrungsCode.compare(EigenerCode, Qt::CaseInsensitive) == 0) {
            eigener = k.WechselKurs;
            break;
        }
    // Euro rates in a company of another currency would be wrong by the whole rate.
    if (eigener <= 0)
        return std::nullopt;
    TWechselkursListe liste;
    const auto dazu = [&](const QString &code, double kurs) {
        if (kurs != 1.0)
            liste.append({code, kurs});
    };
    // The euro has to be added by hand, as it is the base of the source list and not expected as
    // an entry there.
    dazu(QStringLiteral("EUR"), 1.0 / eigener);
    for (const TWechselkurs &k : ProEuro)
        if (k.WaehrungsCode.compare(EigenerCode, Qt::CaseInsensitive) != 0)
            dazu(k.WaehrungsCode, k.WechselKurs / eigener);
    return liste;
}

// The callbacks look up Global() anew at each call instead of keeping pointers, so a switched
// company or a changed permission takes effect with the next fetch.
TWaehrungsUpdate::Umgebung TWaehrungsUpdate::ProgrammUmgebung()
{
    Umgebung u;
    u.OnlineDiensteErlaubt = [] {
        TGlobal *g = Global();
        return g && g->glInstallation && g->glInstallation->isOnlineDiensteNutzen;
    };
    u.InternetPruefen = [] { return InternetVerbindungPruefen(); };
    u.Jetzt = [] { return QDateTime::currentDateTime(); };
    u.Adresse = [] {
        TGlobal *g = Global();
        return WechselkursQuelleAusEinstellungen(g && g->glPfade ? g->glPfade->pfFrontend + QStringLiteral("Ferolt.fip") : QString());
    };
    u.EigenerWaehrungsCode = eigenerWaehrungsCodeLesen;
    // When no value is found the text stays empty, and gespeichertesDatum makes no date of it.
    u.DatumLesen = [] {
        QString wert;
        EinstellungsWertLesenEigeneVerbindung(DatumsZeile, true, wert);
        return wert;
    };
    u.DatumSchreiben = [](const QString &wert) { EinstellungsWertSchreibenEigeneVerbindung(DatumsZeile, true, wert); };
    return u;
}

TWaehrungsUpdate::TWaehrungsUpdate() : TWaehrungsUpdate(ProgrammUmgebung()) {}

// The list entry describes the standard source; the fetch itself takes its address from
// Umgebung::Adresse.
TWaehrungsUpdate::TWaehrungsUpdate(Umgebung umgebung) : m_umgebung(std::move(umgebung))
{
    TWaehrungsUpdateQuelle ezb;
    ezb.Name = QStringLiteral("Europäische Zentral Bank");
    ezb.UpdateURL = QString::fromLatin1(WechselkursQuelleStandard);
    ezb.DecimalSeparator = QStringLiteral(".");
    ezb.DateSeparator = QStringLiteral("-");
    ezb.DatumsFormat = QStringLiteral("YYYY-MM-DD");
    ezb.TextErkennungsZeichen = QStringLiteral("'");
    wuQuellenListe.append(ezb);
}

TWaehrungsUpdate::~TWaehrungsUpdate() { wuDatenAbgleichAbbrechen = true; }

// The flag stays as set: after a cancel each fetch returns 255 at once until this is called with
// false.
void TWaehrungsUpdate::DatenAbgleichAbbrechenSetzen(bool Abbrechen) { wuDatenAbgleichAbbrechen = Abbrechen; }

QDateTime TWaehrungsUpdate::LetzterUpdateZeitpunkt() const
{
    QMutexLocker l(&m_mutex);
    return wuLetzterUpdateZeitpunkt;
}

bool TWaehrungsUpdate::HeutigeKurseGehalten(const QDate &Heute) const
{
    QMutexLocker l(&m_mutex);
    // In the morning the day's file still carries the last working day's date: fetched today counts.
    const bool heuteGeholt = m_abrufTag.isValid() && m_abrufTag >= Heute;
    const bool aktuell = wuLetzterUpdateZeitpunkt.isValid() && wuLetzterUpdateZeitpunkt.date() >= Heute;
    // The date alone is not enough. After a program start the stored date may be today's while no
    // rates are in memory, and then a fetch is still needed.
    return !m_proEuro.isEmpty() && (heuteGeholt || aktuell);
}

TWechselkursListe TWaehrungsUpdate::WechselKursListe() const
{
    QMutexLocker l(&m_mutex);
    return wuWechselKursListe;
}

QDateTime TWaehrungsUpdate::DatumUpdateQuelle() const
{
    QMutexLocker l(&m_mutex);
    return wuDatumUpdateQuelle;
}

// Translates the download's result into this class's codes. Only an unreachable server gives 254;
// a refused address, a cancel or any other failure gives 255.
int TWaehrungsUpdate::abrufen(const QString &adresse, const std::optional<QNetworkProxy> &proxy, QByteArray &antwort)
{
    if (!WechselkursQuelleZulaessig(QUrl(adresse)))
        return 255;
    TAbruf abruf;
    abruf.HoechsteGroesse = HoechsteAntwortGroesse;
    abruf.VerbindungsZeitlimitMs = VerbindungsZeitlimitMs;
    // The download gets the address of the flag, not a copy, so a cancel set from another thread
    // can reach it while it runs.
    abruf.Abbrechen = &wuDatenAbgleichAbbrechen;
    abruf.AdresseZulaessig = WechselkursQuelleZulaessig;
    abruf.Proxy = proxy;
    const int r = Abrufen(adresse, abruf, antwort);
    // The return code cannot tell a refused proxy from other failures, so the reason is kept as
    // text for AbrufHinweis.
    if (r == AbrufProxyAbgelehnt) {
        QMutexLocker l(&m_mutex);
        m_abrufHinweis = QString::fromUtf8(MeldungProxyAbgelehnt);
    }
    return r == AbrufNichtErreichbar ? 254 : r == AbrufErledigt ? 0 : 255;
}

QString TWaehrungsUpdate::AbrufHinweis() const
{
    QMutexLocker l(&m_mutex);
    return m_abrufHinweis;
}

int TWaehrungsUpdate::WechselKurseHolen() { return holen(std::nullopt); }

int TWaehrungsUpdate::WechselKurseHolen(const QNetworkProxy &Proxy) { return holen(Proxy); }

// One fetch from start to end. The held rates are replaced only after the answer has passed every
// check, so a failed fetch leaves the earlier ones usable. 255 also covers "nothing to do", so
// callers cannot read it as an error alone.
int TWaehrungsUpdate::holen(const std::optional<QNetworkProxy> &proxy)
{
    {
        // Cleared first, so that AbrufHinweis does not report the reason of an earlier fetch.
        QMutexLocker l(&m_mutex);
        m_abrufHinweis.clear();
    }
    if (wuDatenAbgleichAbbrechen)
        return 255;
    // Nothing goes out without the user's permission.
    if (!m_umgebung.OnlineDiensteErlaubt || !m_umgebung.OnlineDiensteErlaubt())
        return 255;
    // 254: the system cannot tell (no network manager); the request's own time-out decides then,
    // as the currency window expects. Only a reported offline state stops here.
    if (const int internet = m_umgebung.InternetPruefen ? m_umgebung.InternetPruefen() : 253; internet != 0 && internet != 254)
        return 255;
    const QDateTime jetzt = m_umgebung.Jetzt ? m_umgebung.Jetzt() : QDateTime::currentDateTime();
    // The bank's day may be ahead of the workstation's by one (time zones), never more: a later
    // date would make the held rates count as current for good.
    const QDate spaetestens = jetzt.date().addDays(1);
    try {
        if (m_umgebung.DatumLesen)
            if (const QDateTime gespeichert = gespeichertesDatum(m_umgebung.DatumLesen()); gespeichert.isValid()) {
                QMutexLocker l(&m_mutex);
                // If today is 10 May, a stored 11 May is accepted and a stored 12 May is dropped
                // as if nothing were stored.
                wuLetzterUpdateZeitpunkt = gespeichert.date() > spaetestens ? QDateTime() : gespeichert;
            }
    } catch (const std::exception &) {
        // Without the stored date the held rates decide alone.
    }
    // Locks m_mutex itself, and that mutex is not recursive: calling it with the lock held would
    // block for good.
    if (HeutigeKurseGehalten(jetzt.date())) {
        // The held rates count per euro; the company asking now may keep its books in another
        // currency than the one that fetched them (the company was switched).
        QString eigener;
        try {
            eigener = m_umgebung.EigenerWaehrungsCode ? m_umgebung.EigenerWaehrungsCode() : QStringLiteral("EUR");
        } catch (const std::exception &) {
            return 255;
        }
        QMutexLocker l(&m_mutex);
        if (eigener.compare(m_eigenerCode, Qt::CaseInsensitive) != 0) {
            // If the new company's currency is not in the file the list becomes empty. Lookups
            // then report 255 instead of giving rates that belong to the other company's currency.
            wuWechselKursListe = KurseZurEigenenWaehrung(m_proEuro, eigener).value_or(TWechselkursListe{});
            m_eigenerCode = eigener;
        }
        // Still 255 after a conversion, because nothing was fetched; the lookups already see the
        // new list.
        return 255;
    }
    QByteArray antwort;
    if (const int r = abrufen(m_umgebung.Adresse ? m_umgebung.Adresse() : QString::fromLatin1(WechselkursQuelleStandard), proxy, antwort); r != 0)
        return r;
    const TWechselkursDatei datei = WechselkursDateiLesen(antwort);
    if (!datei.Fehler.isEmpty() || datei.Datum > spaetestens)
        return 255;
    QString eigener;
    try {
        eigener = m_umgebung.EigenerWaehrungsCode ? m_umgebung.EigenerWaehrungsCode() : QStringLiteral("EUR");
    } catch (const std::exception &) {
        return 255;
    }
    // Worked out before the lock is taken and before any field changes, so an unknown own currency
    // leaves the held rates as they were.
    const std::optional<TWechselkursListe> kurse = KurseZurEigenenWaehrung(datei.Kurse, eigener);
    if (!kurse)
        return 255;
    const QDateTime dateiDatum(datei.Datum, QTime(0, 0));
    bool speichern = false;
    {
        // These fields change under one lock, so that no reader meets a list whose base currency
        // or date belongs to another fetch.
        QMutexLocker l(&m_mutex);
        wuWechselKursListe = *kurse;
        m_proEuro = datei.Kurse;
        m_eigenerCode = eigener;
        wuDatumUpdateQuelle = dateiDatum;
        m_abrufTag = jetzt.date();
        // The date only moves forward. On a Monday morning the file may still say Friday; with
        // Friday stored already nothing is written, and m_abrufTag alone keeps the next call from
        // fetching again.
        if (!wuLetzterUpdateZeitpunkt.isValid() || dateiDatum > wuLetzterUpdateZeitpunkt) {
            wuLetzterUpdateZeitpunkt = dateiDatum;
            speichern = true;
        }
    }
    // Done after the lock is released, so lookups need not wait for the database.
    if (speichern && m_umgebung.DatumSchreiben) {
        try {
            m_umgebung.DatumSchreiben(datei.Datum.toString(Qt::ISODate));
        } catch (const std::exception &) {
            // The rates are held all the same; the next start reads the older date.
        }
    }
    return 0;
}

// The rate is set to 0 before anything else, so a caller that ignores the return code does not go
// on with an old value.
int TWaehrungsUpdate::ErmittleWechselKursZuWaehrungsCode(const QString &ZuWaehrungsCode, double &NeuerWechselKurs) const
{
    NeuerWechselKurs = 0;
    const QString code = ZuWaehrungsCode.trimmed();
    if (code.isEmpty())
        return 254;
    QMutexLocker l(&m_mutex);
    for (const TWechselkurs &k : wuWechselKursListe)
        if (k.WaehrungsCode.compare(code, Qt::CaseInsensitive) == 0) {
            NeuerWechselKurs = k.WechselKurs;
            return 0;
        }
    return 255;
}

// Without loaded lookup lists the code is empty, and the result is 254 as for a missing code.
int TWaehrungsUpdate::ErmittleWechselKursZuWaehrungsID(std::int32_t ZuWaehrungsID, double &NeuerWechselKurs) const
{
    NeuerWechselKurs = 0;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    return ErmittleWechselKursZuWaehrungsCode(l ? l->ksdWaehrungen.WaehrungsCodeZuWaehrungsID(ZuWaehrungsID) : QString(), NeuerWechselKurs);
}

// With a caller's transaction nothing is committed here, so the caller decides whether the rates
// stay. No lock is held around the writer, as the lookups of this object take m_mutex themselves.
int TWaehrungsUpdate::AktualisiereAlleWechselKurse(db::FbTransaction *Transaktion)
{
    const companycontext::CompanyDatabase c = companycontext::active(Transaktion);
    if (!c)
        return 255;
    if (Transaktion) {
        WechselKurseInWaehrungenSchreiben(*c.connection, *Transaktion, *this);
        return 0;
    }
    db::FbTransaction eigene(c.connection);
    eigene.start();
    WechselKurseInWaehrungenSchreiben(*c.connection, eigene, *this);
    eigene.commit();
    return 0;
}

} // namespace ferolt::onlineupdate
