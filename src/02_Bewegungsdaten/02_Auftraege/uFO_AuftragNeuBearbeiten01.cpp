#include "uFO_AuftragNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uFO_BestandsUndBedarfsOptionen01.h"
#include "documents/processing/uUN_Bestellvorschlaege.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

namespace ferolt::orders {

namespace {

TFO_AuftragNeuBearbeitenDM &sitzung()
{
    static TFO_AuftragNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_AuftragNeuBearbeiten01::TFO_AuftragNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(1, Transaktion, parent)
{
}

namespace {

const QString BestandsMeldungAuftrag = QStringLiteral(
    "Bei mindestens einem bestandsgeführten Produkt in diesem Auftrag ist kein negativer Bestand erlaubt. "
    "Da dies jedoch bei den aktuellen Angaben das Ergebnis wäre, kann der Auftrag nicht gespeichert werden.");

} // namespace

bool TFO_AuftragNeuBearbeiten01::bestandPruefen(bool NurOKButtonAnzeigen)
{
    documents::TErstellteVorgangsListe liste;
    registry(1).ErstelleVorgangsListeFuerBestandspruefungAuftraege(liste);
    if (processing::TVorgangsVerarbeitung *r = registryIfAny(2))
        r->ErstelleVorgangsListeFuerBestandspruefungLieferscheine(liste);
    if (processing::TVorgangsVerarbeitung *r = registryIfAny(3))
        r->ErstelleVorgangsListeFuerBestandspruefungRechnungen(liste);
    pub_BedarfsgenerierungsEintraege.clear();
    if (processing::BestandsUndBedarfsPruefungDurchfuehren(transaktion(), liste, true, true, pub_BedarfsgenerierungsEintraege,
                                                           NurOKButtonAnzeigen) == 0)
        return true;
    MeldungHinweis(BestandsMeldungAuftrag);
    return false;
}

bool TFO_AuftragNeuBearbeiten01::checkBeforePreviewOrConversion() { return bestandPruefen(true); }

bool TFO_AuftragNeuBearbeiten01::okPathExtra()
{
    if (!bestandPruefen(false))
        return false;
    pub_ZuVerarbeitendeProdukte.clear();
    // A failed write keeps the window open (its message was shown); an empty list is no failure.
    return processing::BestellvorschlaegeAnlegen(transaktion(), pub_BedarfsgenerierungsEintraege, pub_ZuVerarbeitendeProdukte) != 254;
}

int TFO_AuftragNeuBearbeiten01::LieferAdresseInPositionenUebernehmen(int AuftragsID, int LieferscheinID)
{
    if (LieferscheinID <= 0)
        return 254;
    processing::TVorgangsVerarbeitung *r = registryIfAny(1);
    processing::DocumentEditingModule *m = r ? r->moduleOfDocumentId(AuftragsID) : nullptr;
    db::DataSet *p = m ? m->PositionsDaten() : nullptr;
    if (!p || !p->isOpen())
        return 0;
    if (p->isEditing())
        p->post();
    if (p->isEmpty())
        return 0;
    db::FbQuery q(transaktion()->connection(), transaktion());
    q.sql() << QStringLiteral("select ADDRESSID from MOV_DELIVERIES where ID = :ID");
    q.param(QStringLiteral("ID")).setInteger(LieferscheinID);
    q.open();
    bool ok = false;
    const int adresse = q.eof() ? 0 : q.fieldByIndex(0).value().toInt(&ok);
    for (p->first(); !p->eof(); p->next()) {
        p->edit();
        p->field(QStringLiteral("DELIVERY_ADDRESSID")).setValue(ok ? adresse : 0);
        p->post();
    }
    return 0;
}

void TFO_AuftragNeuBearbeiten01::afterConversionOpened(int QuellID, const documents::TErstellteVorgangsListe &Erstellt)
{
    for (const documents::TErstellterVorgang &e : Erstellt)
        if (e.VorgangsArt == 2 && e.VorgangsID > 0)
            LieferAdresseInPositionenUebernehmen(QuellID, e.VorgangsID);
    processing::TVorgangsVerarbeitung *r = registryIfAny(1);
    processing::DocumentEditingModule *m = r ? r->moduleOfDocumentId(QuellID) : nullptr;
    db::DataSet *p = m ? m->PositionsDaten() : nullptr;
    if (!p || !p->isOpen())
        return;
    if (p->isEditing())
        p->post();
    // The grid events are on again on every path.
    struct Ereignisse
    {
        processing::DocumentEditingFrame *f;
        ~Ereignisse()
        {
            if (f)
                f->GridViewEreignisseWechseln(true);
        }
    } ereignisse{m->Frame()};
    if (ereignisse.f)
        ereignisse.f->GridViewEreignisseWechseln(false);
    p->refresh();
}

TFO_AuftragNeuBearbeitenDM::TFO_AuftragNeuBearbeitenDM() : documenteditors::DocumentEditorSession(1) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_AuftragNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_AuftragNeuBearbeiten01>(Transaktion);
}

int AuftragNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int AuftragBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void AuftragEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::orders
