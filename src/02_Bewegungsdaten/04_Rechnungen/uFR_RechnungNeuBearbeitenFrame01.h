#pragma once

// The editing frame of one open invoice: the family's frame with what only invoices show: the
// delivery date, the payments page (usable also on an output invoice), the warning when the
// customer's open invoices exceed his limit, net prices for an exempt customer and the delivery
// address of the positions.

#include "documents/editors/DocumentEditingFrameBase.h"

#include <cstdint>

class QLineEdit;
class QPushButton;
class QLayout;
class TFR_RechnungNeuBearbeitenFrameDM;

class TFR_RechnungNeuBearbeitenFrame01 : public ferolt::documenteditors::DocumentEditingFrameBase
{
    Q_OBJECT
public:
    TFR_RechnungNeuBearbeitenFrame01(QWidget *host, TFR_RechnungNeuBearbeitenFrameDM &Modul);
    ~TFR_RechnungNeuBearbeitenFrame01() override;

    void DataSourceZuweisungenEntfernen() override;

    // The editing controls by the invoice's status: off when locked, cancelled or credited (the
    // payments page stays usable), all off and no payments when opened read-only.
    void RechnungsBearbeitungDurchBenutzerAktualisieren();
    // Totals red and, on entering that state or when forced, the balloon while the open invoices
    // of the customer and this one exceed his limit.
    void RechnungsLimitWarnungAktualisieren(bool Erzwingen);
    bool RechnungsLimitUeberschritten() const;
    // The customer's limit and what his other invoices leave open (no customer: none).
    void LimitFelderLesen();
    // A new payment state from the payments page.
    void ZahlungsStatusUebernehmen(std::uint8_t ZahlungsStatus);
    // The delivery address of the positions as one line.
    void LieferanschriftAnzeigen();

    QWidget *SeiteZahlungen = nullptr;
    // The payments page's frame: none before the page was first shown.
    QWidget *ZahlungsFrame = nullptr;
    QLineEdit *cxTextEditLieferanschrift = nullptr;
    double LimitOffeneRechnungen = 0;
    double OffenerRechnungsBetrag = 0;
    bool KundeIstMehrwertSteuerBefreit = false;
    bool RechnungsLimitWarnungAktiv = false;

protected:
    void extraPages(ferolt::documenteditors::HeadPager &Seiten) override;
    void extraSetupSteps() override;
    bool onPriceModeChanging(int PreisArt) override;
    void setUserEditingEnabled(bool Aktiv) override;
    void onHeadPageMade(QWidget &Seite) override;
    void extraTakeOverStages(std::vector<UebernahmeSchritt> &Schritte) override;
    bool confirmPaymentConditionChange(std::int32_t Wert) override;
    void onPartnerModeChanged(int Modus, bool Zuruecksetzen) override;
    void onPartnerActionsUpdated() override;
    void dokumentLoslassen() override;
    void modulAngebunden() override;
public:
    // Another delivery address of the customer for every position.
    void LieferanschriftAuswaehlen();
    QPushButton *ButtonLieferanschriftAuswaehlen = nullptr;
protected:

private:
    void nettoErzwingen();
    // No position goes to a differing address any more.
    void lieferanschriftZuruecksetzen();
    void zahlungsFrameFreigeben(bool Posten);

    TFR_RechnungNeuBearbeitenFrameDM *m_rechnung; // the module of the document shown
    QLayout *m_lieferanschriftZeile = nullptr;
    ferolt::documenteditors::PageMadeWhenShown m_zahlungsSeite;
};
