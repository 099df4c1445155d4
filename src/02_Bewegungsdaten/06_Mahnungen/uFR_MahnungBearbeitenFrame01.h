#pragma once

// The editing frame of one dunning letter: the family's head pages without positions (recipient,
// settings with number and number range, individual fields, texts, remarks), and below them the
// read-only details of the dunned invoice and the letter's own settings (interest, fee, level,
// subject).

#include "documents/editors/DocumentEditingFrameBase.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace ferolt::dunning {

class TFR_MahnungBearbeitenFrameDM;

class TFR_MahnungBearbeitenFrame01 : public documenteditors::DocumentEditingFrameBase
{
    Q_OBJECT
public:
    TFR_MahnungBearbeitenFrame01(QWidget *host, TFR_MahnungBearbeitenFrameDM &Modul);

    // The interest again after the rate changed (the box ticked).
    void VerzugszinsenNeuBerechnen();
    // The box "Verzugszinsen berechnen" clicked; unticking asks before the interest goes.
    void VerzugszinsenUmschalten(bool Ein);
    void RechnungsDetailsAnzeigen();

    QGroupBox *cxGroupBoxRechnungsdetails, *cxGroupBoxMahnungseinstellungen;
    QLabel *Rechnungsnummer, *Rechnungsdatum, *Rechnungsbetrag, *NochZuZahlen, *Zahlungskondition, *FaelligAm;
    QLabel *cxDBLabelVerzugszinsen, *cxDBLabelMahnstufe;
    QDoubleSpinBox *cxDBCurrencyEditZinssatz, *cxDBCurrencyEditMahngebuehr;
    QCheckBox *cxDBCheckBoxVerzugszinsen, *cxCheckBoxSammelmahnung;
    QLineEdit *cxDBTextEditBetreff;

protected:
    void extraSetupSteps() override;
    void setUserEditingEnabled(bool Aktiv) override;
    void onLanguageShown(int Sprache) override;
    void onHeadPageMade(QWidget &Seite) override;

private:
    void aufbauen();
    void betraegeAnzeigen();
    void betreffSchreiben();
    void tabTitelSetzen(const QString &Name);
    void zinsFelderFreigeben(bool Ein);

    TFR_MahnungBearbeitenFrameDM &m_mahnung;
    int m_sprache = 1;
};

} // namespace ferolt::dunning
