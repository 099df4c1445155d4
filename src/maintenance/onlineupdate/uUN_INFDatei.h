#pragma once

// The update control file "Ferolt.INF": one per released version on the update source, merged
// into one file that brings every file changed since the installed version. Only control files
// whose signature was verified are merged; the signed originals are kept as they came.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class IniDocument;

namespace ferolt::onlineupdate {

class TUpdateQuelle;

enum TDateiKomprimierungsTyp : quint8 { dktKeineKomprimierung, dktCABKomprimierung };

// "multipath01".."multipath10".
using TMehrfachPfade = std::array<QString, 10>;

struct TDateiEintrag
{
    int Nummer = -1;
    QString URL;
    QString NeueVersion;
    QString LokaleVersion;
    QString ZielVerzeichnis;
    qint64 DateiGroesse = 0;
    TDateiKomprimierungsTyp Komprimierung = dktKeineKomprimierung;
    TOnlineUpdateEintragsTyp EintragsTyp = ouetAnwendung;
    TMehrfachPfade MehrfachPfade;
    quint32 CRC32PruefSumme = 0;
    quint32 CRC32PruefSummeGepackt = 0;
    // Lower-case hexadecimal SHA-256 of the delivered file ("sha256").
    QByteArray Sha256;
    // Folder of the control file the entry came from, relative to the source; "url" is read from there.
    QString Herkunft;
};
using TDateiEintragsListe = QList<TDateiEintrag>;

struct TUpdateEintrag
{
    QString NeueVersion;
    QString LokaleVersion;
};

struct TApplikationsEintrag
{
    bool UpdateApplikation = false;
    QString DateiName;
    bool StillerNeustart = false;
    QString ApplikationsKomponenten;
};

// [eula] or [whatsnew]: where the text lies and the SHA-256 it must have.
struct TTextEintrag
{
    QString Datei;
    QByteArray Sha256;
    QString Herkunft;
};

// One version's control file as it came, with its signature file.
struct TSigniertesINF
{
    QString Version;
    QByteArray Inhalt;
    QByteArray Signatur;
};

// Four dotted numbers ("3.0.0.2"); a folder or list line with anything else names no version.
bool IstVersionsnummer(const QString &text);

class TINFDatei
{
public:
    // The source may be null for merges of kept originals only.
    explicit TINFDatei(const TUpdateQuelle *quelle, bool testBetrieb = false);

    TDateiEintragsListe ifListeMitDateiEintraegen;
    QString ifVersionsNummerUpdate;
    QString ifURLVersionsHistory;
    QString ifURLEula;
    bool ifTestBetrieb = false;
    TUpdateEintrag ifUpdateEintrag;
    TApplikationsEintrag ifApplikationsEintrag;
    TTextEintrag ifEula;
    TTextEintrag ifWhatsNew;
    qint64 ifGesamtGroesse = 0;
    qint64 ifGesamtGroesseGepackt = 0;
    // The verified control files merged, oldest first.
    QList<TSigniertesINF> ifSigniert;

    // 0 merged; 254 no newer version offered; 253 a control file could not be loaded or failed
    // its signature; 252 the entries of a control file could not be read.
    int ErzeugeINFDatei(const QString &installierteVersion);
    // The same merge from control files verified already (the kept originals), oldest first.
    int Zusammenfuehren(const QList<TSigniertesINF> &dateien);
    // 254 without entries, 255 not written, else 0.
    int SpeichereINFDatei(const QString &UnterDateiNamen) const;
    // The merged file as SpeichereINFDatei writes it.
    QByteArray INFText() const;

    QStringList VersionsOrdnerAufServerErmitteln(const QString &installierteVersion) const;
    // The names newer than the installed version, sorted by version value.
    static QStringList VersionsOrdnerAusListeFiltern(const QStringList &namen, const QString &installierteVersion);
    bool DateiEintraegeUebernehmen(const IniDocument &ini, const QString &herkunft);
    static void DateiEintragLeeren(TDateiEintrag &eintrag);
    int DateiEintragSuchen(const TDateiEintrag &eintrag) const;

private:
    void UpdateUndApplikationsEintragLesen(const IniDocument &ini, const QString &herkunft);
    void GesamtGroessenBerechnen();
    void Leeren();

    const TUpdateQuelle *m_quelle = nullptr;
};

} // namespace ferolt::onlineupdate
