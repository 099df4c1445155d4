/*
 * Fills a list of text variable values from a document's head or position row and puts them into
 * rich text. A values method has to run before replace, because replace works on what m_werte
 * holds at that moment; overrideValue can change entries in between. One converter serves all
 * calls, so resetMissing belongs before a document and showMissing after it. The product function
 * at the end stands apart: it reads its own row and fills the caller's list.
 */
#include "DocumentTextVariablesService.h"

#include "uUN_TextvariablenWerte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

namespace ferolt::reporting {

void DocumentTextVariablesService::resetMissing() { m_konvertierung.HinweistextZuruecksetzen(); }

bool DocumentTextVariablesService::headValues(db::DataSet &headRow, documents::TVorgangsArt kind)
{
    // Only result code 0 becomes true; the different error codes are folded into false, so the
    // caller cannot tell them apart here.
    return TextvariablenWerteZuVorgangskopfErmitteln(headRow, std::uint8_t(kind), {tvaVorgangskopfdaten, tvaSonstiges, tvaBenutzerdefiniert},
                                                     m_werte)
           == 0;
}

bool DocumentTextVariablesService::positionValues(db::DataSet &positionRow, documents::TVorgangsArt kind)
{
    return TextvariablenWerteZuVorgangspositionErmitteln(positionRow, std::uint8_t(kind),
                                                         {tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}, m_werte)
           == 0;
}

void DocumentTextVariablesService::overrideValue(const QString &code, const QString &value)
{
    // Every entry whose code matches, ignoring case, gets the same text in all elements of Wert. A
    // code that is not in the list is not added, so an override before the values are read has
    // nothing to act on.
    for (TTextvariableWert &w : m_werte)
        if (w.Textvariable.tvCode.compare(code, Qt::CaseInsensitive) == 0)
            w.Wert.fill(value);
}

std::optional<QByteArray> DocumentTextVariablesService::replace(const QByteArray &richText, int language)
{
    return m_konvertierung.WerteEinsetzen(richText, m_werte, TSprache(language));
}

void DocumentTextVariablesService::showMissing(documents::TVorgangsArt kind, const QString &documentNumber)
{
    m_konvertierung.HinweisZuVariablenOhneWerteAnzeigen(kind, documentNumber);
}

int ProduktTextvariablenWerteLesen(db::FbTransaction *Transaktion, std::int32_t ProduktID, const TVerfuegbareTextvariablen &Arten,
                                   TTextvariablenWerte &Werte)
{
    // Emptied before the first return, so a missing data module or product does not leave the
    // previous product's values with the caller.
    Werte.clear();
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return 254;
    try {
        TempCursor q = dm->HoleFreienTEMPCursor(Transaktion);
        q->sql() << QStringLiteral("select * from BAS_PRODUCTS") << QStringLiteral("where ID = :ID");
        q->param(QStringLiteral("ID")).setInteger(ProduktID);
        q->open();
        if (q->eof())
            return 254;
        return TextvariablenWerteZuProduktErmitteln(*q, Arten, Werte);
    } catch (const std::exception &e) {
        // An exception ends here as a message and code 253, so callers test the number instead of
        // catching.
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Ermitteln der Werte für die Textvariablen ist ein Fehler aufgetreten."),
                                          QString::fromUtf8(e.what()));
        return 253;
    }
}

} // namespace ferolt::reporting
