#pragma once

// The editing frame of one open credit note: the family's frame with the credit note's captions,
// its page "Zahlungen" and its edit state (an output credit note keeps only its payments
// usable). Credit notes have no delivery condition, delivery date, state list or automatic
// state switch: those head fields are not shown.

#include "documents/editors/DocumentEditingFrameBase.h"

class TFR_GutschriftNeuBearbeitenFrameDM;
namespace ferolt::editors { class PositionsBereich; }

class TFR_GutschriftNeuBearbeitenFrame01 : public ferolt::documenteditors::DocumentEditingFrameBase
{
    Q_OBJECT
public:
    TFR_GutschriftNeuBearbeitenFrame01(QWidget *host, TFR_GutschriftNeuBearbeitenFrameDM &Modul);

    // The page posts the head first: it reads the credit note from the database. The page itself
    // is made when first shown.
    void ZahlungenSeiteAktualisieren();
    void GutschriftsBearbeitungDurchBenutzerAktualisieren(bool Aktiv) { setUserEditingEnabled(Aktiv); }

    // The tab "Zahlungen" (null while the payments library gave no page) and the page in it.
    QWidget *ZahlungenTab = nullptr;
    QWidget *ZahlungenSeite = nullptr;
    // The positions area the module placed.
    ferolt::editors::PositionsBereich *Positionen = nullptr;

protected:
    void extraPages(ferolt::documenteditors::HeadPager &Seiten) override;
    void extraSetupSteps() override;
    void setUserEditingEnabled(bool Aktiv) override;
    void onHeadPageMade(QWidget &Seite) override;
    bool confirmPaymentConditionChange(std::int32_t Wert) override;

private:
    TFR_GutschriftNeuBearbeitenFrameDM &m_gutschrift;
};
