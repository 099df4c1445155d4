#pragma once

// The output of a selection of documents without preview, and the pro-forma question asked once
// for the selection.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "platform/ui/FormBase.h"

#include <functional>

class QPushButton;
class QRadioButton;

namespace ferolt::reporting {

// "Proforma-Druck": whether the invoices of the selection print pro forma.
class TFO_ProformarechnungOptionenAnzeigen01 : public ferolt::ui::FeroltForm
{
public:
    explicit TFO_ProformarechnungOptionenAnzeigen01(QWidget *Parent = nullptr);
    QRadioButton *OptionJa() const { return m_ja; }
    QRadioButton *OptionNein() const { return m_nein; }
    QPushButton *OkButton() const { return m_ok; }
    QPushButton *AbbrechenButton() const { return m_abbrechen; }
    // 1 pro forma, 2 normal, 0 closed without "Ok".
    int Ergebnis() const { return m_ergebnis; }
    // The option selected when the dialog closed (1, 2; 0 none), whatever closed it.
    int AusgewaehlteOption() const { return m_gewaehlt; }
    void OkAusfuehren();
    void done(int r) override;

private:
    QRadioButton *m_ja;
    QRadioButton *m_nein;
    QPushButton *m_ok;
    QPushButton *m_abbrechen;
    int m_gewaehlt = 0;
    int m_ergebnis = 0;
};

// The dialog modal: 1 pro forma, 2 normal, 0 cancelled.
int ProformaOptionenAnzeigen();
// What ProformaOptionenAnzeigen answers instead of the dialog (tests); empty: the dialog.
std::function<int()> &proformaOptionenErsatz();

// ProformaBehandlung: 0 never pro forma, 1 the invoices not yet output pro forma, 2 ask once when
// the selection holds such an invoice. 0 when anything was output, 255 otherwise.
int AusgewaehlteVorgaengeAusgeben(db::FbTransaction *Transaktion, TVorschauVorgangsListe &Liste, TExportAusgabeArt AusgabeArt,
                                  int ProformaBehandlung, const ::TVorgangsdruckSperrEvent &NachAusgabe);

} // namespace ferolt::reporting
