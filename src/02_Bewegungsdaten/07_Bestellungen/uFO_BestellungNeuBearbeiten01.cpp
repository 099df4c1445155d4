/*
 * Runs purchase orders, kind 7, through the shared editor session and window, adding a stock
 * check, the reset of copied orders and a list of what was saved. The entries at the end all work
 * on one session object, which creates the windows. After a committed OK the session walks the
 * window's registry and appends the saved orders to Gespeichert. That list outlives a run, so
 * BestellungenNeuMitLieferanten clears it before starting.
 */
#include "uFO_BestellungNeuBearbeiten01.h"

#include "uFR_BestellungNeuBearbeitenFrame01.h"

#include "documents/model/uUN_VorgangsTypen.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/DataSet.h"

#include <QTabWidget>

namespace ferolt::purchaseorders {

namespace {

// Built on the first call and kept until the program ends, so state left in the session by one run
// is still there in the next.
TFO_BestellungNeuBearbeitenDM &sitzung()
{
    static TFO_BestellungNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_BestellungNeuBearbeiten01::TFO_BestellungNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(7, Transaktion, parent)
{
    // The supplier head, its pages and the grid need their room: 1024 x 740 with the window's frame.
    setMinimumSize(1008, 704);
}

namespace {

// Writes only when the data set has the field, so copyStamp can name columns that a given data set
// does not carry.
void wennVorhanden(db::DataSet &d, const char *feld, const QVariant &wert)
{
    if (db::Field *f = d.findField(QLatin1String(feld)))
        f->setValue(wert);
}

} // namespace

bool TFO_BestellungNeuBearbeiten01::checkBeforePreviewOrConversion()
{
    // On any tab other than the preview page the check counts as passed without running.
    if (tabs()->currentWidget() != vorschauSeite())
        return true;
    return BestandPruefen(true, QString(), {7});
}

bool TFO_BestellungNeuBearbeiten01::okPathExtra() { return BestandPruefen(true, QString(), {7}, true); }

void TFO_BestellungNeuBearbeiten01::copyStamp(processing::DocumentEditingModule &Kopie, const QString &)
{
    db::DataSet *k = Kopie.KopfDaten();
    if (!k)
        return;
    wennVorhanden(*k, "CANCELLED", 0);
    wennVorhanden(*k, "CANCELLATION_CAUSE", QVariant());
    wennVorhanden(*k, "DELIVERY_DATE", QVariant());
    wennVorhanden(*k, "PURCHASE_ORDER_DELIVERYSTATE", 10);
    db::DataSet *p = Kopie.PositionsDaten();
    // Without an open position set the method ends here, and the refresh of the receipts page is
    // skipped too.
    if (!p || !p->isOpen())
        return;
    for (p->first(); !p->eof(); p->next()) {
        p->edit();
        wennVorhanden(*p, "DELIVERY_DATE", QVariant());
        // Nothing received yet is 0, as on a new row, not an unknown amount.
        for (const char *feld : {"DELIVERY_INPUTAMOUNT", "DELIVERY_AMOUNT", "DELIVERY_COMPLETE", "CANCELLED"})
            wennVorhanden(*p, feld, 0);
        // The open amount restarts at the full ordered amount: a source row with AMOUNT 10 and
        // OPEN_AMOUNT 4 gives a copy with 10 open. AMOUNT is read without a check, so a row with
        // OPEN_AMOUNT must have it as well.
        if (db::Field *offen = p->findField(QStringLiteral("OPEN_AMOUNT")))
            offen->setValue(p->field(QStringLiteral("AMOUNT")).value());
        p->post();
    }
    // The copy opened as the stored source: its receipts page must not show the source's state.
    if (auto *f = dynamic_cast<TFR_BestellungNeuBearbeitenFrame01 *>(Kopie.Frame()))
        f->WareneingaengeEinrichten();
}

// Only the cancelled status blocks copying.
bool TFO_BestellungNeuBearbeiten01::kopierbar(const processing::DocumentEditingModule &Modul) const
{
    return Modul.VorgangsStatus != documents::vsStorniert;
}

// Kinds 0 to 4 and 8 are accepted; 5, 6 and the window's own kind 7 are not.
bool TFO_BestellungNeuBearbeiten01::linkedKind(documents::TVorgangsArt Art) const { return (Art >= 0 && Art <= 4) || Art == 8; }

TFO_BestellungNeuBearbeitenDM::TFO_BestellungNeuBearbeitenDM() : documenteditors::DocumentEditorSession(7) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_BestellungNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_BestellungNeuBearbeiten01>(Transaktion);
}

// Keeps the input order. For contact 12, products bound to 0, 12 and 15 yield the first two; a
// product bound to 0 is thus returned for every contact asked about.
TVorgangsProduktListe TFO_BestellungNeuBearbeitenDM::produkteFuerKontakt(const TVorgangsProduktListe &Produkte, qint32 KontaktID) const
{
    TVorgangsProduktListe liste;
    for (const TNeuesVorgangsProdukt &p : Produkte)
        if (p.KontaktID == 0 || p.KontaktID == KontaktID)
            liste << p;
    return liste;
}

void TFO_BestellungNeuBearbeitenDM::afterOkCommitted(documenteditors::DocumentEditorWindow &Fenster)
{
    documenteditors::DocumentEditorSession::afterOkCommitted(Fenster);
    const processing::TVorgangsVerarbeitung *r = Fenster.registryIfAny(7);
    // A missing registry ends the loop before its first pass. Entries without a positive document
    // ID or an open head are passed over, so the list can be shorter than the registry.
    for (int i = 0; r && i < r->AnzahlVorgaenge(); ++i) {
        const processing::DocumentEditingModule *m = r->moduleAt(i);
        db::DataSet *k = m ? m->KopfDaten() : nullptr;
        const int id = r->documentIdAt(i);
        if (id <= 0 || !k || !k->isOpen())
            continue;
        documents::TGespeicherteBestellung b;
        b.BestellungsID = id;
        if (db::Field *f = k->findField(QStringLiteral("CONTACTID")))
            b.LieferantID = f->asInteger();
        Gespeichert << b;
    }
}

int BestellungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int BestellungBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

documents::TGespeicherteBestellungen BestellungenNeuMitLieferanten(db::FbTransaction *Transaktion, const TVorgangsKontaktListe &Kontakte,
                                                                  const TVorgangsProduktListe &Produkte)
{
    sitzung().Gespeichert.clear();
    // Clearing again after a cancel keeps entries added during the run out of the result. The list
    // is returned by value, so a later run does not change what the caller holds.
    if (sitzung().Neu(Transaktion, &Kontakte, &Produkte) == documents::EditorAbgebrochen)
        sitzung().Gespeichert.clear();
    return sitzung().Gespeichert;
}

void BestellungEintraegeInstallieren()
{
    sitzung().eintraegeInstallieren();
    // This slot takes the variant that returns the saved orders, not BestellungNeu, which gives
    // back just the session's int result.
    documents::documentEditorEntries().BestellungNeu = &BestellungenNeuMitLieferanten;
}

} // namespace ferolt::purchaseorders
