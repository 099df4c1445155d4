/*
 * Opens and runs the editor window for invoices, document kind 3. RechnungNeu and
 * RechnungBearbeiten go through one static session, whose fensterErzeugen makes the window. The
 * window resets a copied invoice, checks the invoice and the stock before a preview or conversion,
 * and carries the results of a conversion back into the source invoice.
 * RechnungEintraegeInstallieren installs the entries and the handler that turns save codes into
 * messages.
 */
#include "uFO_RechnungNeuBearbeiten01.h"

#include "uFR_RechnungNeuBearbeitenFrame01.h"
#include "uFR_RechnungNeuBearbeitenFrameDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "documents/processing/PositionDocumentModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QTabWidget>

namespace ferolt::invoices {

namespace {

TFO_RechnungNeuBearbeitenDM &sitzung()
{
    // Made on the first call and kept until the program ends, so the entries share one session.
    static TFO_RechnungNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_RechnungNeuBearbeiten01::TFO_RechnungNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(3, Transaktion, parent)
{
    // The head pages and the grid need their room: 1024 x 740 with a frame, which a 1024 x 768 screen still holds.
    setMinimumSize(1004, 704);
}

namespace {

const QString BestandsMeldungRechnung = QStringLiteral(
    "Bei mindestens einem bestandsgeführten Produkt in dieser Rechnung ist kein negativer Bestand erlaubt. "
    "Da dies jedoch bei den aktuellen Angaben das Ergebnis wäre, kann die Rechnung nicht gespeichert werden.");

void wennVorhanden(db::DataSet &d, const char *feld, const QVariant &wert)
{
    // A field the dataset lacks is skipped silently, so the caller can name fields without
    // checking for them first.
    if (db::Field *f = d.findField(QLatin1String(feld)))
        f->setValue(wert);
}

} // namespace

void TFO_RechnungNeuBearbeiten01::copyStamp(processing::DocumentEditingModule &Kopie, const QString &)
{
    db::DataSet *k = Kopie.KopfDaten();
    // Without head data nothing is reset, neither the positions nor the limit question.
    if (!k)
        return;
    for (const char *feld : {"CANCELLED", "IGNORE_INVOICE_LIMIT", "INVOICE_STATE"})
        wennVorhanden(*k, feld, 0);
    // The cause is emptied with an invalid QVariant, unlike the fields above, which get the number
    // 0.
    wennVorhanden(*k, "CANCELLATION_CAUSE", QVariant());
    // The cancellation is kept in the positions as well as in the head, so each row is edited and
    // posted on its own.
    if (db::DataSet *p = Kopie.PositionsDaten(); p && p->isOpen() && p->findField(QStringLiteral("CANCELLED")))
        for (p->first(); !p->eof(); p->next()) {
            p->edit();
            p->field(QStringLiteral("CANCELLED")).setInteger(0);
            p->post();
        }
    // This cast and the next may give null, for a module of another class or one without a frame;
    // that part of the reset is then skipped.
    if (auto *r = dynamic_cast<TFR_RechnungNeuBearbeitenFrameDM *>(&Kopie))
        r->RechnungsLimitFrageSchonGestellt = false;
    if (auto *f = dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(Kopie.Frame()))
        f->RechnungsLimitWarnungAktualisieren(true);
}

bool TFO_RechnungNeuBearbeiten01::linkedKind(documents::TVorgangsArt Art) const
{
    // Kind 3 is the invoice itself and so is missing here, just as the delivery note's list leaves
    // out 2.
    return Art == 0 || Art == 1 || Art == 2 || Art == 4 || Art == 7 || Art == 8;
}

bool TFO_RechnungNeuBearbeiten01::checkBeforePreviewOrConversion()
{
    // The failing invoice's tab is shown; a missing condition gets its balloon.
    if (!VorschauPruefungDerArt(3))
        return false;
    // Reached only once the invoice check has passed, so a missing condition is shown before any
    // stock message.
    return BestandPruefen(true, BestandsMeldungRechnung);
}

void TFO_RechnungNeuBearbeiten01::afterConversionOpened(int QuellID, const documents::TErstellteVorgangsListe &Erstellt)
{
    processing::TVorgangsVerarbeitung *r = registryIfAny(3);
    processing::DocumentEditingModule *m = r ? r->moduleOfDocumentId(QuellID) : nullptr;
    db::DataSet *k = m ? m->KopfDaten() : nullptr;
    // k is null when there is no invoice registry, when the source is not open in it, or when its
    // module has no head data, so this test also covers the uses of m below.
    if (!k || !k->isOpen() || k->eof())
        return;
    for (const documents::TErstellterVorgang &e : Erstellt) {
        // If invoice 50 is converted to delivery note 81, for example, the date of 81 is put into
        // the open head of 50. With several delivery notes in the list, a later date replaces an
        // earlier one.
        if (e.VorgangsArt == 2 && e.VorgangsID > 0 && m->VorgangsStatus == documents::vsNormal) {
            // An output invoice keeps what it was output with.
            db::FbQuery q(transaktion()->connection(), transaktion());
            // Read in the window's own transaction, so a delivery note written there is visible
            // before it is committed.
            q.sql() << QStringLiteral("select DELIVERY_DATE from MOV_DELIVERIES where ID = :ID");
            q.param(QStringLiteral("ID")).setInteger(e.VorgangsID);
            q.open();
            if (!q.eof() && k->findField(QStringLiteral("DELIVERY_DATE"))) {
                // An edit already in progress is continued; the head is not posted in this method.
                if (!k->isEditing())
                    k->edit();
                k->field(QStringLiteral("DELIVERY_DATE")).setValue(q.fieldByIndex(0).value());
            }
            LieferAdresseInPositionenUebernehmen(3, QuellID, e.VorgangsID);
        } else if (e.VorgangsArt == 4 && e.VorgangsID > 0) {
            // A credit note made from the invoice takes its editing away.
            if (auto *pm = dynamic_cast<processing::PositionDocumentModule *>(m))
                pm->VorgangsStatusAktualisieren();
            // Comes after the status refresh, so the lock on user input has the last word.
            if (auto *f = dynamic_cast<documenteditors::DocumentEditingFrameBase *>(m->Frame()))
                f->BearbeitungDurchBenutzerSetzen(false);
        }
    }
}

bool TFO_RechnungNeuBearbeiten01::okPathExtra() { return BestandPruefenUndVorschlaegeAnlegen(BestandsMeldungRechnung); }

void RechnungSpeichernFehlerMelden(processing::DocumentEditingModule &Modul, std::int8_t Code)
{
    const QString leer = QStringLiteral("Diese Rechnung enthält nur leere Positionen. Damit eine Rechnung abgespeichert werden kann, "
                                        "muss mindestens eine Position gefüllt sein.");
    const QString ohneName = QStringLiteral("Für diese Rechnung wurde kein Kunde angegeben. Bitte geben Sie mindestens den Nachnamen "
                                            "des Empfängers ein.");
    // Only -5 needs the module, because its helper shows the payment condition error there; codes
    // without a case stay silent.
    switch (Code) {
    case -3: MeldungHinweis(leer); break;
    case -4: MeldungHinweis(ohneName); break;
    case -5: documenteditors::ZahlungskonditionFehlerZeigen(Modul); break;
    case -6:
        MeldungHinweis(QStringLiteral("Der Gesamtbetrag dieser Rechnung ist negativ. Es können keine negativen Rechnungen gespeichert werden."));
        break;
    default: break; // -7 the limit question was answered No, -8 the post failure was told where it happened
    }
}

TFO_RechnungNeuBearbeitenDM::TFO_RechnungNeuBearbeitenDM() : documenteditors::DocumentEditorSession(3) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_RechnungNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_RechnungNeuBearbeiten01>(Transaktion);
}

int RechnungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int RechnungBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void RechnungEintraegeInstallieren()
{
    sitzung().eintraegeInstallieren();
    // Other windows that host invoices report failed saves through this rule too.
    documenteditors::hostedKindRules(3).SpeichernFehlgeschlagen = RechnungSpeichernFehlerMelden;
}

} // namespace ferolt::invoices
