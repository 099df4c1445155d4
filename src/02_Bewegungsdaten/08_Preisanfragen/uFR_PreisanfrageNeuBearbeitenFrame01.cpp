#include "uFR_PreisanfrageNeuBearbeitenFrame01.h"

#include "uFR_PreisanfrageNeuBearbeitenFrameDM.h"

#include "documents/editors/HeadPanels.h"
#include "platform/db/DataSet.h"
#include "platform/ui/PickListWidgets.h"

#include <QDateEdit>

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
    Beschriften(Kopffelder->cxDBDateEditDatum, QStringLiteral("Preisanfragedatum:"));
    Beschriften(Kopffelder->cxDBImageComboBoxStatus, QStringLiteral("Preisanfragestatus:"));
}

void TFR_PreisanfrageNeuBearbeitenFrame01::takeOverPaymentTerms(std::int32_t ID) { m_anfrage.pub_EinstellungDerZahlungsArtUebernehmen(ID); }

void TFR_PreisanfrageNeuBearbeitenFrame01::takeOverDeliveryTerms(std::int32_t ID) { m_anfrage.pub_EinstellungDerLieferkonditionUebernehmen(ID); }
