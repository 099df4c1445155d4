#pragma once

// The editing frame of one dunning letter: the family's head pages (recipient, settings,
// individual fields, texts, remarks) without positions, and below them the read-only details of
// the dunned invoice and the letter's own settings (interest, fee, level, subject).

#include "documents/editors/FrameBinding.h"
#include "documents/processing/DocumentEditingModule.h"

#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
struct TKunde;

namespace ferolt::documenteditors {
class HeadFieldsPanel;
class HeadPager;
class IndividualFieldsPage;
class PartnerPanel;
class PickListController;
class RemarksPage;
class TextsPage;
}

namespace ferolt::dunning {

class TFR_MahnungBearbeitenFrameDM;

class TFR_MahnungBearbeitenFrame01 : public QWidget, public processing::DocumentEditingFrame
{
    Q_OBJECT
public:
    TFR_MahnungBearbeitenFrame01(QWidget *host, TFR_MahnungBearbeitenFrameDM &Modul);
    ~TFR_MahnungBearbeitenFrame01() override;

    void AktualisierenNachCreate();
    void GridViewEreignisseWechseln(bool) override {}
    void DataSourceZuweisungenEntfernen() override;
    void EditValueChangedEventsEntfernen() override;
    void EditValueChangedEventsSetzen() override { m_handler.attach(); }

    // The interest again after the rate changed (the box ticked).
    void VerzugszinsenNeuBerechnen();
    // The box "Verzugszinsen berechnen" clicked; unticking asks before the interest goes.
    void VerzugszinsenUmschalten(bool Ein);
    void KontaktArtAnwenden();
    void AnmerkungenSeiteAktualisieren();
    void RechnungsDetailsAnzeigen();
    void SchreibschutzAnzeigen();
    void IndividuelleFelderSetzen();
    // Shows the texts and the subject of a language slot (1 to 10).
    void SpracheWaehlen(int Sprache);

    // The recipient from the customer master data: found by the typed number or chosen, created
    // or edited in the contact editor (each under its right), then its name, main address,
    // person, language and note taken into the letter.
    void KundeAuswaehlen();
    void KundeNeuAnlegen();
    void KundeBearbeiten();
    void KundenDatenUebernehmen(int ID, const TKunde &Kunde);
    // 0 a free recipient (the links to the master data go, the texts stay), 1 master data.
    void KundenArtUmschalten(int Modus);
    // "anderen Textbaustein verwenden...": the lead-in and closing texts of a dunning text block.
    void TextbausteinAuswaehlen();

    documenteditors::HeadPager *AdvOfficePager1;
    documenteditors::PartnerPanel *Partner;
    documenteditors::HeadFieldsPanel *Kopffelder;
    documenteditors::IndividualFieldsPage *IndividuelleFelder;
    documenteditors::TextsPage *Texte;
    documenteditors::RemarksPage *Anmerkungen;
    documenteditors::PickListController *Listen = nullptr;
    QGroupBox *cxGroupBoxRechnungsdetails, *cxGroupBoxMahnungseinstellungen;
    QLabel *Rechnungsnummer, *Rechnungsdatum, *Rechnungsbetrag, *NochZuZahlen, *Zahlungskondition, *FaelligAm;
    QLabel *cxDBLabelVerzugszinsen, *cxDBLabelMahnstufe;
    QDoubleSpinBox *cxDBCurrencyEditZinssatz, *cxDBCurrencyEditMahngebuehr;
    QCheckBox *cxDBCheckBoxVerzugszinsen, *cxCheckBoxSammelmahnung;
    QLineEdit *cxDBTextEditBetreff;

private:
    void aufbauen();
    void betraegeAnzeigen();
    void listenAnbinden();
    void betreffSchreiben();
    void tabTitelSetzen(const QString &Name);
    void stammdatenAktionenAktualisieren();
    void nachPartnerWahl();

    TFR_MahnungBearbeitenFrameDM &m_modul;
    documenteditors::FieldBinder m_binder;
    documenteditors::HandlerGuard m_handler;
    int m_sprache = 1;
};

} // namespace ferolt::dunning
