/*
 * Cleans mandate references, composes new ones and derives the export file name from them.
 * MandatsreferenzBilden passes its result through MandatsreferenzSaeubern, so composed and typed
 * references follow the same rules.
 */
#include "uUN_Mandatsreferenz.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"

namespace ferolt::bankaccounts {

QString MandatsreferenzSaeubern(const QString &Mandatsreferenz)
{
    static const QString erlaubt = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz':?,-(+.)/");
    QString r;
    for (QChar c : Mandatsreferenz) {
        // Banks read only the apostrophe of the SEPA character set, not the acute accent.
        if (c == QChar(0x00B4))
            c = QLatin1Char('\'');
        if (erlaubt.contains(c))
            r += c;
    }
    // A reference may neither start with "/" nor hold "//" (SEPA rules).
    while (r.contains(QLatin1String("//")))
        r.replace(QLatin1String("//"), QLatin1String("/"));
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    return r.left(35);
}

// Mandate 12 of supplier 70 with positions 1 and 2 gives "MR12-LF70-BK1-2". The cleaning also
// drops blanks and other forbidden characters from the contact number.
QString MandatsreferenzBilden(int MandatID, int KontaktTyp, const QString &KontaktNr, int KontoPosition, int MandatPosition)
{
    QString praefix;
    switch (KontaktTyp) {
    case 0: praefix = QStringLiteral("(k.A.)"); break;
    case 2: praefix = QStringLiteral("LF"); break;
    case 3: praefix = QStringLiteral("INT"); break;
    case 4: praefix = QStringLiteral("AKT"); break;
    default: praefix = QStringLiteral("KD"); break;
    }
    return MandatsreferenzSaeubern(QStringLiteral("MR%1-%2%3-BK%4-%5").arg(MandatID).arg(praefix, KontaktNr).arg(KontoPosition).arg(MandatPosition));
}

QString MandatExportName(const QString &Mandatsreferenz, const QString &DatumUhrzeit)
{
    if (Mandatsreferenz.isEmpty())
        return {};
    QString name = QStringLiteral("SEPA-Mandat %1, %2").arg(Mandatsreferenz, DatumUhrzeit);
    // Dots inside the reference are replaced too, not only those of the date.
    name.replace(QLatin1Char('.'), QLatin1Char('-')).replace(QLatin1Char(':'), QLatin1Char('-'));
    return GueltigenDateinamenErzeugen(name);
}

} // namespace ferolt::bankaccounts
