/*
 * Holds the preview tab's list of documents, the state from which the frame takes its captions,
 * and the choice of transaction. Work runs in the transaction bound from outside if there is one,
 * else in a read-only one of the module's own, started on first use and committed when the module
 * is destroyed.
 */
#include "uFR_VorgangsDokumentenVorschauAnzeigenDM.h"

#include "VorgangsAuswahlListe.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbTransaction.h"

TFR_VorgangsDokumentenVorschauAnzeigenDM::TFR_VorgangsDokumentenVorschauAnzeigenDM()
    : m_liste(std::make_unique<TVorgangsAuswahlTabelle>(QStringLiteral("VorgangsListeDokumentenVorschau")))
{
    // Without a main data module no own transaction is made, and Transaktion() returns null unless
    // one was bound.
    if (TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance()) {
        db::TransactionOptions o;
        o.readOnly = true;
        m_eigene = std::make_unique<db::FbTransaction>(&haupt->IB_ConnectionMain, o);
    }
}

TFR_VorgangsDokumentenVorschauAnzeigenDM::~TFR_VorgangsDokumentenVorschauAnzeigenDM()
{
    // A destructor must not throw, so a failing commit is dropped; nothing was written in this
    // read-only transaction.
    if (m_eigene && m_eigene->isActive()) {
        try {
            m_eigene->commit();
        } catch (...) {
        }
    }
}

memtable::MemTable &TFR_VorgangsDokumentenVorschauAnzeigenDM::SQLMemTableVorgangsListeDokumentenVorschau() const { return m_liste->Tabelle(); }

// Only the pointer is kept: the caller must keep the transaction alive while it is bound.
void TFR_VorgangsDokumentenVorschauAnzeigenDM::TransaktionBinden(db::FbTransaction *Transaktion) { m_uebergeben = Transaktion; }

db::FbTransaction *TFR_VorgangsDokumentenVorschauAnzeigenDM::Transaktion()
{
    if (m_uebergeben)
        return m_uebergeben;
    if (m_eigene && !m_eigene->isActive())
        m_eigene->start();
    return m_eigene.get();
}

int TFR_VorgangsDokumentenVorschauAnzeigenDM::ListeFuellen(const TVorschauVorgangsListe &Liste)
{
    return m_liste->Fuellen(Liste, ZuVerwendendeVorgangsArt, UebergebeneVorgangsID);
}

QString TFR_VorgangsDokumentenVorschauAnzeigenDM::AuswahlTitel() const
{
    const TVorgangsAuswahlWortlaut &w = VorgangsAuswahlWortlaut(ZuVerwendendeVorgangsArt, GemischteVorgangsAnsicht);
    return QStringLiteral("Wählen Sie hier %1 aus, %2 Dokumente Sie einsehen möchten.").arg(QString::fromUtf8(w.Objekt), QString::fromUtf8(w.Pronomen));
}

QString TFR_VorgangsDokumentenVorschauAnzeigenDM::NummernSpaltenTitel() const
{
    return QString::fromUtf8(VorgangsAuswahlWortlaut(ZuVerwendendeVorgangsArt, GemischteVorgangsAnsicht).Nummer);
}
