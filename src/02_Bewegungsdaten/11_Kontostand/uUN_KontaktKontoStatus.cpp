/*
 * Builds the German one-line description of an account row from its kind and the document it
 * refers to, and puts such a row into its no-value state. KontaktKontoBeschreibungErmitteln
 * switches on Typ and joins fixed words with the document number. A reference counts only when
 * both its ID and its number are there; without it, either the addition drops out or the whole
 * text is empty. Nothing is kept between calls, so the caller fills the row completely before
 * asking for its text.
 */
#include "uUN_KontaktKontoStatus.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"

#include <QRegularExpression>
#include <QStringList>

namespace ferolt::contactaccount {

namespace {

// Lies below 1, so vorhanden takes an ID still holding it as missing; as Typ it matches no case
// and gives an empty description.
constexpr std::int32_t KeinWert = -1111;

bool vorhanden(std::int32_t id, const QString &nummer) { return id >= 1 && !nummer.isEmpty(); }

// The parts with one blank between each two, empty parts included.
QString verbunden(const QStringList &teile) { return teile.join(QLatin1Char(' ')); }

// Trim of leading and trailing blanks only.
QString ohneRandLeerzeichen(QString text)
{
    // Matches the blank character only, so tabs and line breaks at the ends stay, unlike with
    // trimmed().
    static const QRegularExpression rand(QStringLiteral("^ +| +$"));
    return text.remove(rand);
}

QString datum(const QDateTime &d) { return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QString zuRechnung(const TKontaktKontoDatensatz &d)
{
    return vorhanden(d.RechnungsID, d.QuellVorgangsNummer) ? verbunden({QStringLiteral("Rechnung"), QStringLiteral("Nr."), d.QuellVorgangsNummer})
                                                           : QString();
}

} // namespace

void KontaktKontoDatensatzInitialisieren(TKontaktKontoDatensatz &d)
{
    d.Typ = KeinWert;
    d.QuellVorgangsID = KeinWert;
    d.QuellVorgangsNummer.clear();
    d.QuellVorgangsDatum = {};
    d.RechnungsID = KeinWert;
    d.RechnungsNummer.clear();
    d.GutschriftsID = KeinWert;
    d.ZahlungsID = KeinWert;
    d.KontaktID = KeinWert;
    d.Betrag = -1111.1111;
    d.BetragsTyp = KeinWert;
    d.Gezahlt = -1111.1111;
    d.DatumDesVerrechnetenGuthabens = {};
}

QString KontaktKontoBeschreibungErmitteln(const TKontaktKontoDatensatz &d)
{
    const QString nr = QStringLiteral("Nr.");
    switch (d.Typ) {
    case kkRechnung:
        return zuRechnung(d);
    case kkGutschrift:
        return vorhanden(d.GutschriftsID, d.QuellVorgangsNummer) ? verbunden({QStringLiteral("Gutschrift"), nr, d.QuellVorgangsNummer})
                                                                 : QString();
    case kkMahnung: {
        if (!vorhanden(d.QuellVorgangsID, d.QuellVorgangsNummer))
            return {};
        // A dunning letter has its own number in QuellVorgangsNummer, so the invoice's comes from
        // RechnungsNummer. Letter 7 to invoice 12 reads "Mahnung Nr. 7 zu Rechnung Nr. 12";
        // without the invoice the empty addition leaves a trailing blank, which is cut off.
        const QString zusatz = vorhanden(d.RechnungsID, d.RechnungsNummer)
                                   ? verbunden({QStringLiteral("zu"), QStringLiteral("Rechnung"), nr, d.RechnungsNummer})
                                   : QString();
        return ohneRandLeerzeichen(verbunden({QStringLiteral("Mahnung"), nr, d.QuellVorgangsNummer, zusatz}));
    }
    // The invoice goes before the credit note when both IDs are set.
    case kkZahlung: {
        QString bezug;
        if (vorhanden(d.RechnungsID, d.QuellVorgangsNummer))
            bezug = verbunden({QStringLiteral("zu"), QStringLiteral("Rechnung"), nr, d.QuellVorgangsNummer});
        else if (vorhanden(d.GutschriftsID, d.QuellVorgangsNummer))
            bezug = verbunden({QStringLiteral("zu"), QStringLiteral("Gutschrift"), nr, d.QuellVorgangsNummer});
        const qint32 art = IntZuBetragsTyp(d.BetragsTyp);
        if (art == 0)
            return QStringLiteral("(keine Angabe)");
        // Types 1 to 7 and 10 have a text; 8, for example, gives an empty description even if the
        // payment names an invoice.
        if ((art < 1 || art > 7) && art != 10)
            return {};
        QString text;
        BetragsTypZuText(art, text);
        return ohneRandLeerzeichen(verbunden({text, bezug}));
    }
    case kkGuthabenminderung: {
        const QString zusatz = vorhanden(d.RechnungsID, d.QuellVorgangsNummer)
                                   ? verbunden({QStringLiteral("zum Verrechnen mit"), QStringLiteral("Rechnung"), nr, d.QuellVorgangsNummer})
                                   : QString();
        return ohneRandLeerzeichen(verbunden({QStringLiteral("Minderung des Guthabens"), QStringLiteral("vom"),
                                              datum(d.DatumDesVerrechnetenGuthabens), zusatz}));
    }
    case kkVerrechnetesGuthaben:
        // Invoice 12 and the date 3 May 2024 give "Bei Rechnung Nr. 12 verrechnetes Guthaben vom
        // 03.05.2024".
        return ohneRandLeerzeichen(verbunden({QStringLiteral("Bei"), zuRechnung(d), QStringLiteral("verrechnetes Guthaben"),
                                              QStringLiteral("vom"), datum(d.DatumDesVerrechnetenGuthabens)}));
    default:
        return {};
    }
}

} // namespace ferolt::contactaccount
