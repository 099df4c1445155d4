#pragma once

#include "VocabularyEnums.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <vector>

class QObject;
class QWidget;

// No-value markers: record initialisers set them, readers test for them instead of 0 or -1.
inline constexpr qint32 KeinWertInteger = -1111;
inline constexpr qint32 KeinWertKurz = -1111;
inline constexpr double KeinWertDouble = -1111.1111;
inline const QString KeinWertText;

extern const QString ProgrammTitelFormat;

using TAnsichtsBereichTexte = TEnumArray<TIndexAnsichtsBereich, iabKunden, iabBestandsuebersicht, QString>;
using TAnsichtsBereichFlags = TEnumArray<TIndexAnsichtsBereich, iabKunden, iabBestandsuebersicht, bool>;
extern const TAnsichtsBereichTexte AnsichtsBereichNamen;
extern const TAnsichtsBereichFlags AnsichtsBereichWaehlbar;

using TNummernKreisTexte = TEnumArray<TNummernKreisArt, nkaKunden, nkaInventuren, QString>;
extern const TNummernKreisTexte NummernKreisTabellen;
extern const TNummernKreisTexte NummernKreisPrimaerSchluessel;
extern const TNummernKreisTexte NummernKreisIDFelder;
extern const TNummernKreisTexte NummernKreisBasisTabellen;
extern const TNummernKreisTexte NummernKreisDatumFelder;
extern const TNummernKreisTexte NummernKreisNamen;

// Tables by document kind. The first group has a tenth, empty entry at index 9; an empty entry
// means that the kind has no such table or column.
using TVorgangsTexte10 = std::array<QString, 10>;
using TVorgangsTexte9 = std::array<QString, 9>;
extern const TVorgangsTexte10 VorgangsTabellen;
extern const TVorgangsTexte9 VorgangsProzessInfoTabellen;
extern const TVorgangsTexte10 VorgangsIDFelder;
extern const TVorgangsTexte10 VorgangsPositionsTabellen;
extern const TVorgangsTexte10 VorgangsDokumentTabellen;
extern const TVorgangsTexte10 VorgangsNummernFelder;
extern const TVorgangsTexte9 VorgangsBezugsNummernFelder;
extern const TVorgangsTexte10 VorgangsTextFelder;
extern const TVorgangsTexte10 VorgangsStatusFelder;
extern const TVorgangsTexte9 VorgangsDatumFelder;
extern const TVorgangsTexte9 VorgangsArtNamen;
// German, English, French, Spanish, Italian.
extern const std::array<TVorgangsTexte9, 5> VorgangsArtBezeichnungen;
extern const TVorgangsTexte9 VorgangsArtKuerzel;
// The singular name of a document kind in a document's language (German for other languages).
QString VorgangsArtBezeichnung(TSprache sprache, int vorgangsArt);

using TSprachTexte = TEnumArray<TSprache, spDeutsch, spItalienisch, QString>;
extern const TSprachTexte NummerAbkuerzung;
extern const TSprachTexte VomText;
extern const TSprachTexte SprachNamen;

extern const TEnumArray<TBankkontoTyp, bktKeineAngabe, bktZwischenkonto, QString> BankkontoTypNamen;
extern const TEnumArray<TEintragsTypVorgangsHistorie, etvhKeineAngabe, etvhSammelVorgangAus, QString>
    HistorienEintragsNamen;
extern const TEnumArray<TTextvariablenKategorie, tvkKeineAngabe, tvkZahlungsbedingungen, QString>
    TextvariablenKategorieNamen;

using TKontaktTypTexte = TEnumArray<TKontaktTyp, ktKeineAngabe, ktAllgemeineKontakte, QString>;
extern const TKontaktTypTexte KontaktTypNamen;
extern const TKontaktTypTexte KontaktTypBezeichnungen;
extern const TKontaktTypTexte KontaktTypKuerzel;


struct TDatenbankVerbindungsFehler
{
    QString Code;    // Firebird error code as text
    QString Meldung;
};
// Entry 0 is the message for every error not listed.
extern const std::array<TDatenbankVerbindungsFehler, 9> DatenbankVerbindungsFehler;

extern const QStringList KonfigurationsNavBarGruppen;

// Grid actions are provided for the grid of a work area.
using THauptAnsichtsbereichGridActionsBereitstellen =
    std::function<void(QObject *sender, TIndexAnsichtsBereich indexAnsichtsBereich, QWidget *aktuellescxGrid,
                       const QString &exportDateiName, TUebersichtsArt uebersichtsArt)>;
// Asks for a change of view to a document kind.
using TAnsichtsWechselEvent = std::function<void(QObject *sender, TVorgangsArt vorgangsArt)>;

// Grid column indices, in the form the grid's row routines take them.
using TSpaltenIndizesMehrsprachigkeit = QVector<int>;
using TDatensatzIDs = std::vector<qint32>;
// Key values of records, as the grid's selection routines collect them.
using TReferenzIDs = QVector<int>;

QString HoleNummernKreisTabelle(TNummernKreisArt art);
QString HoleNummernKreisPrimaerSchluessel(TNummernKreisArt art);
QString HoleNummernKreisIDFeld(TNummernKreisArt art);
