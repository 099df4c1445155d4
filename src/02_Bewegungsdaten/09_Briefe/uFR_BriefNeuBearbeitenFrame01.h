#pragma once

// The visible face of one open letter: the family's head pages (Adresse with the partner panel
// in its "any contact" mode, Einstellungen, Anmerkungen) and the letter's content area: subject,
// text block and the rich-text body in the language shown. No positions, currency or totals.

#include "uFR_BriefNeuBearbeitenFrameDM.h"

#include "documents/editors/FrameBinding.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;
namespace ferolt::reporting { class TFO_RichViewControllerDM; }

namespace ferolt::documenteditors {
class HeadFieldsPanel;
class IndividualFieldsPage;
class PartnerPanel;
class PickListController;
class RemarksPage;
class HeadPager;
}

namespace ferolt::letters {

class BriefLineal;

class TFR_BriefNeuBearbeitenFrame01 : public QWidget, public processing::DocumentEditingFrame, public LetterFrame
{
    Q_OBJECT
public:
    TFR_BriefNeuBearbeitenFrame01(QWidget *host, TFR_BriefNeuBearbeitenFrameDM &Modul);
    ~TFR_BriefNeuBearbeitenFrame01() override;

    void AktualisierenNachCreate();
    void GridViewEreignisseWechseln(bool) override {}
    void DataSourceZuweisungenEntfernen() override;
    void EditValueChangedEventsEntfernen() override;
    void EditValueChangedEventsSetzen() override;
    // The visible-content test of the body shown (a one-line body is not empty).
    bool bodyIsEmpty() const override;
    bool textsFitTheirColumns() override;

    // The language shown (1..8); the body and subject of the slot are bound, the row posted first.
    void SpracheUmschalten(int Sprache);
    // A block of the list chosen: taken over, or the previous one shown again.
    // The entry of the text-block list that makes a new block of the letters.
    static constexpr int NeuerTextbaustein = -1;
    void TextbausteinGewaehlt(int ID);
    // The contact by its number over every type; the panel and caption follow.
    void KontaktSuchen();
    void KontaktAuswaehlen();
    // The master-data actions by their value: 0 new customer, 7 new supplier, 1 edit the contact
    // (by its type's right), 2 address, 3 contact person, 4 clear all, 5 the address, 6 the person.
    void StammdatenAktionAusfuehren(int Aktion);
    void SchreibschutzAnwenden();
    // "Horizontales Lineal" / "Vertikales Lineal": the ruler shown or hidden, its button down while shown.
    void LinealUmschalten(Qt::Orientation Richtung);
    // The head's values shown again after they were written past the controls (a copy's stamp).
    void KopfAnzeigen();
    // The clerk chosen in "Sachbearbeiter / -in:": ID, salutation, title and names into the letter.
    void SachbearbeiterGewaehlt();
    // Captions and enabled state of the letters' user-defined fields.
    void IndividuelleFelderSetzen();

    documenteditors::PartnerPanel *Partner;
    documenteditors::HeadFieldsPanel *Kopffelder;
    documenteditors::RemarksPage *Anmerkungen;
    documenteditors::IndividualFieldsPage *IndividuelleFelder;
    documenteditors::HeadPager *m_seiten = nullptr;
    QLabel *LabelKontaktTyp;
    QComboBox *cxImageComboBoxStammdatenAktionen;
    QPushButton *ButtonStammdatenAktionAusfuehren;
    QLineEdit *cxDBTextEditBetreff;
    QComboBox *cxComboBoxTextvorlage;
    QComboBox *cxComboBoxSprache;
    QToolBar *RichViewToolbar;
    QTextEdit *DBRichViewEditBrief;
    BriefLineal *LinealHorizontal;
    BriefLineal *LinealVertikal;
    QAction *ActionLinealHorizontal;
    QAction *ActionLinealVertikal;

private:
    void bodyLaden();
    void bodySchreiben();
    void textbausteineFuellen();
    void listenZeigen();
    void kontaktTypZeigen();
    void tabTitelSetzen();
    void kontaktGeaendert();
    // The notes page, its caption with the count, and the remarks not announced yet.
    void anmerkungenZeigen();
    void StammdatenAktionFreigabeAktualisieren();
    // "...freier Kontakt" or "...Kontakt aus den Stammdaten": what can be typed and what is shown;
    // Leeren empties the recipient for a contact still to be chosen.
    void KontaktHerkunftUmschalten(bool Stammdaten, bool Leeren);
    // "...freier Kontakt" clicked: the typed recipient stays, its links and the contact's salutation go.
    void FreierKontaktGewaehlt();
    db::DataSet &kopf() const { return *m_modul.KopfDaten(); }

    TFR_BriefNeuBearbeitenFrameDM &m_modul;
    documenteditors::FieldBinder m_binder;
    documenteditors::HandlerGuard m_handler;
    documenteditors::PickListController *m_listen = nullptr;
    std::unique_ptr<reporting::TFO_RichViewControllerDM> m_controller;
    QLabel *m_anmerkungenKontakt = nullptr;
    int m_sprache = 1;
};

} // namespace ferolt::letters
