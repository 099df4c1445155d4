/*
 * Turns the shared supplier frame into the one for price requests and decides what stays usable
 * when a request is write-protected. The base class builds the pages and calls back into the
 * overrides here; payment and delivery terms are handed on to the data module, which owns the head
 * record. Write protection has two entry points, because a page can exist when editing is switched
 * off or be made afterwards. Both end in lesbarMachen, which keeps a page enabled but makes its
 * inputs read-only.
 */
#include "uFR_PreisanfrageNeuBearbeitenFrame01.h"

#include "uFR_PreisanfrageNeuBearbeitenFrameDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/model/uUN_NummernKreis.h"
#include "platform/db/DataSet.h"
#include "platform/ui/PickListWidgets.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>

TFR_PreisanfrageNeuBearbeitenFrame01::TFR_PreisanfrageNeuBearbeitenFrame01(QWidget *host, TFR_PreisanfrageNeuBearbeitenFrameDM &Modul)
    : SupplierEditingFrameBase(host, Modul,
                               {QStringLiteral("Preisanfrage"),
                                QStringLiteral("Der zu dieser Preisanfrage hinterlegte Lieferant ist ein..."),
                                QStringLiteral("Preisanfrage:"),
                                {QStringLiteral("Stammdaten-Produkt"), QStringLiteral("Freies Produkt"), QStringLiteral("Freie Textposition"),
                                 QStringLiteral("Alternativ (Stammdaten-Produkt)"), QStringLiteral("Alternativ (Freies Produkt)")}},
                               QStringLiteral("Preisanfragenummer:"), QStringLiteral("Preisanfragekategorie:")),
      m_anfrage(Modul)
{
    setObjectName(QStringLiteral("TFR_PreisanfrageNeuBearbeitenFrame01"));
    Beschriften(Kopffelder()->cxDBDateEditDatum, QStringLiteral("Datum:"));
    Beschriften(Kopffelder()->cxDBExtLookupComboBoxSachbearbeiter, QStringLiteral("Sachbearbeiter / -in:"));
    Beschriften(Kopffelder()->cxDBTextEditUStIdNr, QStringLiteral("USt-Ident.Nr.:"));
    Beschriften(Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung, QStringLiteral("Optionen für Umsatzsteuerbefreiung:"));
    Beschriften(Kopffelder()->cxDBImageComboBoxStatus, QStringLiteral("Preisanfragestatus:"));
    // The group box is looked up by its object name, so a renamed or absent box leaves the caption
    // as it was instead of failing.
    if (auto *g = Partner()->findChild<QGroupBox *>(QStringLiteral("RzPanelSeiteAdresseLinks")))
        g->setTitle(QStringLiteral("Bei diesem Lieferanten handelt es sich um..."));
}

void TFR_PreisanfrageNeuBearbeitenFrame01::takeOverPaymentTerms(std::int32_t ID) { m_anfrage.pub_EinstellungDerZahlungsArtUebernehmen(ID); }

void TFR_PreisanfrageNeuBearbeitenFrame01::takeOverDeliveryTerms(std::int32_t ID) { m_anfrage.pub_EinstellungDerLieferkonditionUebernehmen(ID); }

// Without an active number range the answer is false, so the positions' dates stay where they are
// when the document date changes.
bool TFR_PreisanfrageNeuBearbeitenFrame01::LieferTermineFolgenDatum() const
{
    const ferolt::documents::TNummernKreis *n = Modul().AktNummernkreis;
    return n && n->DatumsArt() != ferolt::documents::nkdaKeinDatum;
}

void TFR_PreisanfrageNeuBearbeitenFrame01::setUserEditingEnabled(bool Aktiv)
{
    // The base has to run first: the lines below lift part of what it has just switched off, and
    // in the other order they would be undone.
    SupplierEditingFrameBase::setUserEditingEnabled(Aktiv);
    if (Aktiv || !Modul().SchreibschutzAktiv)
        return;
    for (int i = 0; i < AdvOfficePager1()->count(); ++i)
        AdvOfficePager1()->setTabEnabled(i, true);
    // Pages not made yet come through as null and are skipped by lesbarMachen; onHeadPageMade
    // catches up on the individual fields and the remarks once they exist.
    for (QWidget *w : {static_cast<QWidget *>(Partner()), static_cast<QWidget *>(Kopffelder()), static_cast<QWidget *>(IndividuelleFelder()),
                       static_cast<QWidget *>(Anmerkungen())})
        lesbarMachen(w);
}

void TFR_PreisanfrageNeuBearbeitenFrame01::onHeadPageMade(QWidget &Seite)
{
    SupplierEditingFrameBase::onHeadPageMade(Seite);
    if (Modul().SchreibschutzAktiv && (&Seite == IndividuelleFelder() || &Seite == Anmerkungen()))
        lesbarMachen(&Seite);
}

void TFR_PreisanfrageNeuBearbeitenFrame01::lesbarMachen(QWidget *Seite)
{
    if (!Seite)
        return;
    // Enabling comes before the inputs are made read-only, because a disabled page would also
    // block its scrolling and text selection.
    Seite->setEnabled(true);
    ::editors::makeInputsReadOnly(Seite, {});
    // Enabling a parent widget enables its children again, so this panel is switched off
    // afterwards, whichever page was passed in.
    Partner()->RzPanel2->setEnabled(false);
}
