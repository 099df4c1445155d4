/*
 * Builds a callback that answers the question for conversion options without showing a dialog. The
 * callback drives the data module in the dialog's place: it takes over the caller's transaction,
 * names the source document, reads its positions, switches on the wanted target kinds with their
 * quantities, and fills the chain lists. Its answer goes back through the reference parameters for
 * the flags and the chain positions.
 */
#pragma once

// The conversion options as the options dialog's data module gives them: every kind of the list
// asked for with all that is still to be processed into it.

#include "documents/processing/ConversionOptionsEntry.h"
#include "documents/processing/uFO_TeilSammelVorgangOptionenDM.h"

#include <QList>

inline ferolt::processing::ConversionOptionsDialog alleOffenenPositionenNach(const QList<ferolt::documents::TVorgangsArt> &Ziele)
{
    // The target list is captured by reference, so it has to outlive the callback; pass a named
    // list, not a temporary.
    return [&Ziele](db::FbTransaction *t, std::int32_t quellID, ferolt::documents::TVorgangsArt quellArt, std::int32_t,
                    ferolt::documents::TVorgangsArt &zielArt, TZuErzeugendeVorgaenge &flaggen, ferolt::documents::TVorgangsEintraege &,
                    ferolt::documents::TVorgangskettenPositionen &ketten, TUmwandlungsArt &, bool, bool) {
        ferolt::processing::TFO_TeilSammelVorgangOptionenDM m;
        m.TransaktionUebernehmen(t);
        m.pub_QuellVorgangsArt = quellArt;
        m.pub_QuellVorgangsID = quellID;
        m.pub_ZielVorgangsArt = zielArt;
        m.pub_ListeDerAusgewaehltenQuellVorgangsartenErweitern(quellArt);
        m.pub_QuellVorgangspositionenEinlesen(ferolt::documents::KeineVorgangsArt);
        for (ferolt::documents::TVorgangsArt a : Ziele) {
            m.pub_ZuErzeugendenVorgangAktivierenDeaktivieren(a, true);
            m.pub_ZuVerarbeitendeMengenAktualisieren(0, a, true);
        }
        m.pub_ListeMitVorgangskettenVorgaengenFuellen();
        m.pub_ListeMitVorgangskettenPositionenFuellen();
        // Both results are members of the local module, so they are copied out before it is closed
        // and destroyed.
        flaggen = m.pub_ZuErzeugendeVorgaenge;
        ketten = m.pub_VorgangskettenPositionen;
        m.Schliessen();
        return std::uint8_t(0);
    };
}
