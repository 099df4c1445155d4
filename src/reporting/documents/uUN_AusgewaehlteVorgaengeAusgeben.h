#pragma once

// The output of a selection of documents without preview, and the pro-forma question asked once
// for the selection.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"

#include <QDialog>
#include <functional>

class QRadioButton;

namespace ferolt::reporting {

// "Proforma-Druck": whether the invoices of the selection print pro forma.
class TFO_ProformarechnungOptionenAnzeigen01 : public QDialog
{
public:
    explicit TFO_ProformarechnungOptionenAnzeigen01(QWidget *Parent = nullptr);
    QRadioButton *OptionJa() const { return m_ja; }
    QRadioButton *OptionNein() const { return m_nein; }
    // 1 pro forma, 2 normal, 0 closed without "Ok".
    int Ergebnis() const { return m_ergebnis; }
    void OkAusfuehren();

private:
    QRadioButton *m_ja;
    QRadioButton *m_nein;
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
