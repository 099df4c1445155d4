/*
 * Merges the control files of the versions newer than the installed one into one list of file
 * entries, oldest version first, so that a later entry replaces an earlier one for the same
 * target. ErzeugeINFDatei lists the versions and loads each signed pair, Zusammenfuehren merges
 * them and can also be given pairs directly, and INFText turns the result back into control file
 * text. Both ways in empty the object first and leave it empty on failure, so half a merge is
 * never seen.
 */
#include "uUN_INFDatei.h"
#include "uUN_UpdateQuelle.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "platform/os/IniDocument.h"

#include <QSaveFile>
#include <algorithm>

namespace ferolt::onlineupdate {

namespace {

// A missing key and an empty one both give an empty string, which the number conversions of the
// callers then reject.
QString wert(const IniDocument &ini, const QString &sektion, const char *schluessel)
{
    return ini.value(sektion, QLatin1String(schluessel)).value_or(QString()).trimmed();
}

// Upper-case digits fail, so the callers convert to lower case first. Text that fails leaves the
// checksum field empty, and the download refuses file entries without one.
bool istSha256(const QString &text)
{
    if (text.size() != 64)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('f')); });
}

} // namespace

bool IstVersionsnummer(const QString &text)
{
    return VersionAlsZahlLesen(text).has_value();
}

TINFDatei::TINFDatei(const TUpdateQuelle *quelle, bool testBetrieb) : ifTestBetrieb(testBetrieb), m_quelle(quelle) {}

// The source and the test flag stay, so the same object can merge again.
void TINFDatei::Leeren()
{
    ifListeMitDateiEintraegen.clear();
    ifSigniert.clear();
    ifUpdateEintrag = {};
    ifApplikationsEintrag = {};
    ifEula = {};
    ifWhatsNew = {};
    ifVersionsNummerUpdate.clear();
    ifURLEula.clear();
    ifURLVersionsHistory.clear();
    ifGesamtGroesse = ifGesamtGroesseGepackt = 0;
}

QStringList TINFDatei::VersionsOrdnerAusListeFiltern(const QStringList &namen, const QString &installierteVersion)
{
    QStringList neuere;
    for (const QString &n : namen) {
        const QString name = n.trimmed();
        if (IstVersionsnummer(name) && VersionenVergleichen(name, installierteVersion) > 0 && !neuere.contains(name))
            neuere << name;
    }
    // By value: "3.0.0.10" comes after "3.0.0.9" (sorted as text it came first).
    std::stable_sort(neuere.begin(), neuere.end(), [](const QString &a, const QString &b) { return VersionenVergleichen(a, b) < 0; });
    return neuere;
}

QStringList TINFDatei::VersionsOrdnerAufServerErmitteln(const QString &installierteVersion) const
{
    return m_quelle ? VersionsOrdnerAusListeFiltern(m_quelle->VersionenAuflisten(), installierteVersion) : QStringList();
}

// One version that cannot be loaded ends the whole merge with 253, because its changes would be
// missing from the result. Without a source the version list is empty, so the loop never uses a
// null pointer.
int TINFDatei::ErzeugeINFDatei(const QString &installierteVersion)
{
    Leeren();
    const QStringList versionen = VersionsOrdnerAufServerErmitteln(installierteVersion);
    if (versionen.isEmpty())
        return 254;
    QList<TSigniertesINF> dateien;
    for (const QString &v : versionen) {
        TSigniertesINF d;
        d.Version = v;
        if (m_quelle->SigniertLaden(m_quelle->VersionsOrdner() + v + QStringLiteral("/Ferolt.INF"), d.Inhalt, d.Signatur) != 0)
            return 253;
        dateien << d;
    }
    return Zusammenfuehren(dateien);
}

// The list is merged in the order given and not sorted here. Passed newest first, older entries
// would overwrite newer ones.
int TINFDatei::Zusammenfuehren(const QList<TSigniertesINF> &dateien)
{
    Leeren();
    if (dateien.isEmpty())
        return 254;
    for (const TSigniertesINF &d : dateien) {
        const IniDocument ini = IniDocument::fromBytes(d.Inhalt);
        const QString herkunft = (m_quelle ? m_quelle->VersionsOrdner() : QString()) + d.Version + QLatin1Char('/');
        if (!ini.hasSection(QStringLiteral("files")) || !DateiEintraegeUebernehmen(ini, herkunft)) {
            Leeren();
            return 252;
        }
        ifSigniert << d;
        // [update], [application], [eula] and [whatsnew] of the newest version stand.
        UpdateUndApplikationsEintragLesen(ini, herkunft);
    }
    GesamtGroessenBerechnen();
    return 0;
}

void TINFDatei::DateiEintragLeeren(TDateiEintrag &eintrag)
{
    eintrag = TDateiEintrag();
}

// Two entries mean the same file when localversion and targetdir are both equal, upper and lower
// case told apart. The url does not count, so a file may move on the source between versions and
// still be replaced.
int TINFDatei::DateiEintragSuchen(const TDateiEintrag &eintrag) const
{
    for (int i = 0; i < ifListeMitDateiEintraegen.size(); ++i) {
        const TDateiEintrag &e = ifListeMitDateiEintraegen[i];
        if (e.LokaleVersion == eintrag.LokaleVersion && e.ZielVerzeichnis == eintrag.ZielVerzeichnis)
            return i;
    }
    return -1;
}

// Reads the sections file1 to fileN, N being "count". A count that is missing or no number reads
// as 0 and adds nothing. A number that cannot be used leaves its field at the default.
bool TINFDatei::DateiEintraegeUebernehmen(const IniDocument &ini, const QString &herkunft)
{
    const int anzahl = wert(ini, QStringLiteral("files"), "count").toInt();
    for (int k = 1; k <= anzahl; ++k) {
        const QString s = QStringLiteral("file%1").arg(k);
        TDateiEintrag e;
        DateiEintragLeeren(e);
        e.Herkunft = herkunft;
        e.URL = wert(ini, s, "url");
        e.NeueVersion = wert(ini, s, "newversion");
        e.LokaleVersion = wert(ini, s, "localversion");
        e.ZielVerzeichnis = wert(ini, s, "targetdir");
        bool zahl = false;
        if (const qint64 g = wert(ini, s, "filesize").toLongLong(&zahl); zahl)
            e.DateiGroesse = g;
        e.Komprimierung = wert(ini, s, "compressed").toInt(&zahl) == 1 && zahl ? dktCABKomprimierung : dktKeineKomprimierung;
        // The range is checked before the cast, so an unknown type stays ouetAnwendung and no
        // value outside the enum arises.
        if (const int t = wert(ini, s, "entrytype").toInt(&zahl); zahl && t >= 0 && t <= 6)
            e.EintragsTyp = TOnlineUpdateEintragsTyp(t);
        // Read as 64 bits because a CRC32 may exceed 2147483647. Without the upper bound the cast
        // would cut 4294967296 down to 0, the value that stands for "no checksum".
        if (const qint64 c = wert(ini, s, "crc32checksum").toLongLong(&zahl); zahl && c > 0 && c <= 0xFFFFFFFFLL)
            e.CRC32PruefSumme = quint32(c);
        if (const qint64 c = wert(ini, s, "crc32checksumcompressed").toLongLong(&zahl); zahl && c > 1 && c <= 0xFFFFFFFFLL)
            e.CRC32PruefSummeGepackt = quint32(c);
        // m runs from 0 to 9 and the keys from multipath01 to multipath10, padded to two digits.
        // The temporary byte array lives until the end of the statement, so the pointer is valid
        // during the call.
        for (int m = 0; m < 10; ++m)
            e.MehrfachPfade[size_t(m)] = wert(ini, s, QStringLiteral("multipath%1").arg(m + 1, 2, 10, QLatin1Char('0')).toLatin1().constData());
        if (const QString h = wert(ini, s, "sha256").toLower(); istSha256(h))
            e.Sha256 = h.toLatin1();
        const int gefunden = DateiEintragSuchen(e);
        if (gefunden < 0) {
            // Numbers run from 1 without gaps and a replaced entry keeps its own. If the first
            // file brings 3 entries and the second replaces number 2 and adds one, the new one
            // gets 4. INFText names its sections by these numbers, and "count" must match them.
            e.Nummer = int(ifListeMitDateiEintraegen.size()) + 1;
            ifListeMitDateiEintraegen << e;
        } else {
            // Every field from the newer version: its file under the older address or size would
            // never match its checksum.
            e.Nummer = ifListeMitDateiEintraegen[gefunden].Nummer;
            ifListeMitDateiEintraegen[gefunden] = e;
        }
    }
    return true;
}

// Every field is overwritten, also with an empty value. If the newest file has no [eula], the
// licence of an older version does not survive.
void TINFDatei::UpdateUndApplikationsEintragLesen(const IniDocument &ini, const QString &herkunft)
{
    ifUpdateEintrag.NeueVersion = wert(ini, QStringLiteral("update"), "newversion");
    ifUpdateEintrag.LokaleVersion = wert(ini, QStringLiteral("update"), "localversion");
    ifVersionsNummerUpdate = ifUpdateEintrag.NeueVersion;
    ifApplikationsEintrag.UpdateApplikation = wert(ini, QStringLiteral("application"), "appupdate") == QLatin1String("1");
    ifApplikationsEintrag.DateiName = wert(ini, QStringLiteral("application"), "appname");
    ifApplikationsEintrag.StillerNeustart = wert(ini, QStringLiteral("application"), "silentrestart") == QLatin1String("1");
    ifApplikationsEintrag.ApplikationsKomponenten = wert(ini, QStringLiteral("application"), "appcomps");
    const auto text = [&](const char *sektion) {
        TTextEintrag t;
        t.Datei = wert(ini, QLatin1String(sektion), "file");
        if (const QString h = wert(ini, QLatin1String(sektion), "sha256").toLower(); istSha256(h))
            t.Sha256 = h.toLatin1();
        t.Herkunft = herkunft;
        return t;
    };
    ifEula = text("eula");
    ifWhatsNew = text("whatsnew");
    ifURLEula = ifEula.Datei;
    ifURLVersionsHistory = ifWhatsNew.Datei;
}

// Each entry counts in exactly one of the two sums: 100 bytes uncompressed and 40 bytes as CAB
// give 100 and 40, not 140 in either.
void TINFDatei::GesamtGroessenBerechnen()
{
    ifGesamtGroesse = ifGesamtGroesseGepackt = 0;
    for (const TDateiEintrag &e : ifListeMitDateiEintraegen)
        (e.Komprimierung == dktCABKomprimierung ? ifGesamtGroesseGepackt : ifGesamtGroesse) += e.DateiGroesse;
}

// Empty or zero fields are left out and come back as defaults when the text is read again.
// Herkunft is not written, and the text carries no signature, so it cannot stand in for the
// originals.
QByteArray TINFDatei::INFText() const
{
    QStringList z;
    z << QStringLiteral("[update]") << QStringLiteral("newversion=") + ifUpdateEintrag.NeueVersion
      << QStringLiteral("localversion=") + ifUpdateEintrag.LokaleVersion;
    z << QStringLiteral("[files]") << QStringLiteral("count=%1").arg(ifListeMitDateiEintraegen.size());
    for (const TDateiEintrag &e : ifListeMitDateiEintraegen) {
        z << QStringLiteral("[file%1]").arg(e.Nummer) << QStringLiteral("url=") + e.URL;
        if (!e.NeueVersion.isEmpty())
            z << QStringLiteral("newversion=") + e.NeueVersion;
        if (!e.LokaleVersion.isEmpty())
            z << QStringLiteral("localversion=") + e.LokaleVersion;
        if (!e.ZielVerzeichnis.isEmpty())
            z << QStringLiteral("targetdir=") + e.ZielVerzeichnis;
        if (e.DateiGroesse > 0)
            z << QStringLiteral("filesize=%1").arg(e.DateiGroesse);
        z << QStringLiteral("compressed=%1").arg(e.Komprimierung == dktCABKomprimierung ? 1 : 0);
        z << QStringLiteral("entrytype=%1").arg(int(e.EintragsTyp));
        if (e.CRC32PruefSumme != 0)
            z << QStringLiteral("crc32checksum=%1").arg(e.CRC32PruefSumme);
        if (e.CRC32PruefSummeGepackt != 0)
            z << QStringLiteral("crc32checksumcompressed=%1").arg(e.CRC32PruefSummeGepackt);
        if (!e.Sha256.isEmpty())
            z << QStringLiteral("sha256=") + QString::fromLatin1(e.Sha256);
        for (int m = 0; m < 10; ++m)
            if (!e.MehrfachPfade[size_t(m)].isEmpty())
                z << QStringLiteral("multipath%1=").arg(m + 1, 2, 10, QLatin1Char('0')) + e.MehrfachPfade[size_t(m)];
    }
    const TApplikationsEintrag &a = ifApplikationsEintrag;
    z << QStringLiteral("[application]") << QStringLiteral("appupdate=%1").arg(a.UpdateApplikation ? 1 : 0)
      << QStringLiteral("appname=") + a.DateiName << QStringLiteral("silentrestart=%1").arg(a.StillerNeustart ? 1 : 0)
      << QStringLiteral("appcomps=") + a.ApplikationsKomponenten;
    const auto text = [&](const char *sektion, const TTextEintrag &t) {
        z << QStringLiteral("[%1]").arg(QLatin1String(sektion)) << QStringLiteral("file=") + t.Datei;
        if (!t.Sha256.isEmpty())
            z << QStringLiteral("sha256=") + QString::fromLatin1(t.Sha256);
    };
    text("eula", ifEula);
    text("whatsnew", ifWhatsNew);
    z << QStringLiteral("[size]") << QStringLiteral("uncompressed=%1").arg(ifGesamtGroesse)
      << QStringLiteral("compressed=%1").arg(ifGesamtGroesseGepackt);
    return (z.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// QSaveFile writes beside the target and replaces it only on commit. A failed write makes commit
// fail too, so the old file stays whole and the result is 255.
int TINFDatei::SpeichereINFDatei(const QString &UnterDateiNamen) const
{
    if (ifListeMitDateiEintraegen.isEmpty())
        return 254;
    QSaveFile f(UnterDateiNamen);
    if (!f.open(QIODevice::WriteOnly))
        return 255;
    f.write(INFText());
    return f.commit() ? 0 : 255;
}

} // namespace ferolt::onlineupdate
