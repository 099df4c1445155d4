#pragma once

// The contact editor window: ten tabs around one contact of the data module, the words of the
// contact type, tab changes that check and post, the closing protocol and the read-only view.
// The base-data tab holds kind, name, number range and number, main address with the place
// search, main person, communication, conditions and notes; "Individuelle Felder" the twenty
// user-defined fields. The pages of the last tabs come from other parts of the program through
// page providers; a tab without one stays hidden.

#include "platform/ui/FormBase.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QVBoxLayout;
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
} // namespace grid
class TGridActionsBereitstellen;
struct TGridActionsAnsichtsOptionen;
struct TGridDruckOptionen;
namespace db {
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
class ImageComboBox;
class TPreisRaster;
}

namespace ferolt::contacts {

class TFO_KontakteNeuBearbeitenDM;

// The pages other parts of the program show in the last tabs, made anew each time the tab is
// entered: (parent, transaction, contact type, contact ID, read-only).
enum class KontaktSeite { ErstellteVorgaenge, GelieferteGekaufteProdukte, Kontostand, Dokumente };
using KontaktSeitenAnbieter = std::function<QWidget *(QWidget *, db::FbTransaction *, int, int, bool)>;
void setKontaktSeitenAnbieter(KontaktSeite seite, KontaktSeitenAnbieter anbieter);

class TFO_KontakteNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_KontakteNeuBearbeiten01(TFO_KontakteNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_KontakteNeuBearbeiten01() override;

    TFO_KontakteNeuBearbeitenDM &DM() const { return m_dm; }

    // The checks before saving; shows the first failure. True when all passed.
    bool EingabenPruefen();
    void PruefungsfehlerAnzeigen(const QString &Text);
    void KontaktartAnzeigen();
    void SchreibschutzEinrichten();
    void SprachabhaengigeListenAktualisieren();
    void TexteZumKontaktTypSetzen();
    void IndividuelleFelderEinrichten();
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

public:
    // The user's choices and edits (the window's handlers).
    void KontaktartGeaendert();
    void NummernKreisGewaehlt();
    void KontaktNummerVerlassen();
    void LandGewaehlt();
    void SpracheGewaehlt();
    void NumerischeListeGewaehlt(ferolt::ui::ImageComboBox *Liste);
    void TextListeGewaehlt(ferolt::ui::ImageComboBox *Liste);
    void GeoDatenAusEingabenSetzen(bool MitListe, QLineEdit *Verlassen);
    QString HauptanschriftVorschauAktualisieren();
    // The preview frame shows the main address block as documents print it; the text shown.
    QString HauptanschriftFormatieren(bool Meldungen);

    // The window's parts that tests and other units reach.
    QTabWidget *RzPageControlKontaktdaten() const { return m_RzPageControlKontaktdaten; }
    QTabWidget *RzPageControlKonditionenUndSonstiges() const { return m_RzPageControlKonditionenUndSonstiges; }
    QWidget *TabSheetBasisdaten() const { return m_TabSheetBasisdaten; }
    QWidget *TabSheetAnsprechpartner() const { return m_TabSheetAnsprechpartner; }
    QWidget *TabSheetAdressen() const { return m_TabSheetAdressen; }
    QWidget *TabSheetIndividuelleFelder() const { return m_TabSheetIndividuelleFelder; }
    QWidget *TabSheetPreise() const { return m_TabSheetPreise; }
    QWidget *TabSheetKontostand() const { return m_TabSheetKontostand; }
    QWidget *TabSheetDokumente() const { return m_TabSheetDokumente; }
    QWidget *TabSheetKonditionen1() const { return m_TabSheetKonditionen1; }
    QButtonGroup *cxDBRadioGroupKontaktart() const { return m_cxDBRadioGroupKontaktart; }
    QGroupBox *GroupBoxHauptansprechpartner() const { return m_GroupBoxHauptansprechpartner; }
    QStackedWidget *PersoenlicheDatenSeiten() const { return m_PersoenlicheDatenSeiten; }
    QLineEdit *Firmenname() const { return m_Firmenname; }
    QLineEdit *Namenszusatz() const { return m_Namenszusatz; }
    QLineEdit *Vorname() const { return m_Vorname; }
    QLineEdit *Nachname() const { return m_Nachname; }
    ferolt::ui::ImageComboBox *Anrede() const { return m_Anrede; }
    QLineEdit *Strasse() const { return m_Strasse; }
    QLineEdit *PLZ() const { return m_PLZ; }
    QLineEdit *Ort() const { return m_Ort; }
    QPushButton *PLZSuchen() const { return m_PLZSuchen; }
    ferolt::ui::ImageComboBox *Land() const { return m_Land; }
    ferolt::ui::ImageComboBox *Anschriftenformat() const { return m_Anschriftenformat; }
    QLabel *VorschauHauptanschrift() const { return m_VorschauHauptanschrift; }
    ferolt::ui::ImageComboBox *HauptAnrede() const { return m_HauptAnrede; }
    QLineEdit *HauptVorname() const { return m_HauptVorname; }
    QLineEdit *HauptNachname() const { return m_HauptNachname; }
    QLineEdit *HauptPosition() const { return m_HauptPosition; }
    QLineEdit *Telefon1() const { return m_Telefon1; }
    QLineEdit *Webseite() const { return m_Webseite; }
    ferolt::ui::ImageComboBox *NummernKreisAuswahl() const { return m_NummernKreisAuswahl; }
    ferolt::ui::ImageComboBox *Briefanrede() const { return m_Briefanrede; }
    QLabel *LabelKontaktNummer() const { return m_LabelKontaktNummer; }
    QLabel *LabelBuchhaltungsNummer() const { return m_LabelBuchhaltungsNummer; }
    QLineEdit *KontaktNummer() const { return m_KontaktNummer; }
    QLineEdit *BuchhaltungsNummer() const { return m_BuchhaltungsNummer; }
    ferolt::ui::ImageComboBox *Vorlagensprache() const { return m_Vorlagensprache; }
    ferolt::ui::ImageComboBox *Preisliste() const { return m_Preisliste; }
    ferolt::ui::ImageComboBox *Kategorie() const { return m_Kategorie; }
    ferolt::ui::ImageComboBox *Umsatzsteuerbefreiung() const { return m_Umsatzsteuerbefreiung; }
    QLineEdit *UStIdNr() const { return m_UStIdNr; }
    QLineEdit *Rabatt() const { return m_Rabatt; }
    QLineEdit *Rechnungslimit() const { return m_Rechnungslimit; }
    QCheckBox *AbweichendeZahlungsbedingungen() const { return m_AbweichendeZahlungsbedingungen; }
    QGroupBox *GroupBoxZahlungsbedingungen() const { return m_GroupBoxZahlungsbedingungen; }
    QGroupBox *GroupBoxLieferbedingungen() const { return m_GroupBoxLieferbedingungen; }
    const QList<std::pair<QString, ferolt::ui::ImageComboBox *>> &Zahlungsbedingungen() const { return m_Zahlungsbedingungen; }
    const QList<std::pair<QString, ferolt::ui::ImageComboBox *>> &Lieferbedingungen() const { return m_Lieferbedingungen; }
    QWidget *TabSheetBankverbindungen() const { return m_TabSheetBankverbindungen; }
    grid::GridControl *GridBankverbindungen() const { return m_GridBankverbindungen; }
    grid::GridView *GridBankverbindungenView() const { return m_GridBankverbindungenView; }
    QAction *ActionBankKontoEinrichten() const { return m_ActionBankKontoEinrichten; }
    QAction *ActionBankKontoBearbeiten() const { return m_ActionBankKontoBearbeiten; }
    QAction *ActionBankKontoLoeschen() const { return m_ActionBankKontoLoeschen; }
    QLabel *RzURLLabelIndividuelleFelderVerwalten() const { return m_RzURLLabelIndividuelleFelderVerwalten; }
    const std::array<QLabel *, 20> &RzLabelIndividuellesFeld() const { return m_RzLabelIndividuellesFeld; }
    const std::array<QLineEdit *, 20> &cxDBTextEditIndividuellesFeld() const { return m_cxDBTextEditIndividuellesFeld; }
    grid::GridControl *GridAnsprechpartner() const { return m_GridAnsprechpartner; }
    grid::GridView *GridAnsprechpartnerView() const { return m_GridAnsprechpartnerView; }
    QMenu *PopupMenuAnsprechpartner() const { return m_PopupMenuAnsprechpartner; }
    QListWidget *ListeAnschriften() const { return m_ListeAnschriften; }
    QPushButton *ButtonSpeichern() const { return m_ButtonSpeichern; }
    QPushButton *ButtonAbbrechen() const { return m_ButtonAbbrechen; }
    QPushButton *ButtonDatenblattDrucken() const { return m_ButtonDatenblattDrucken; }
    QAction *ActionAbbrechen() const { return m_ActionAbbrechen; }
    QAction *ActionSpeichern() const { return m_ActionSpeichern; }
    QAction *ActionAnsprechpartnerBearbeiten() const { return m_ActionAnsprechpartnerBearbeiten; }
    QAction *ActionPreisZeilenLoeschen() const { return m_ActionPreisZeilenLoeschen; }
    ferolt::ui::BalloonHint *BalloonHintInformation() const { return m_BalloonHintInformation; }
    QAction *ActionAnsprechpartnerLoeschen() const { return m_ActionAnsprechpartnerLoeschen; }
    QAction *ActionAnschriftZuordnen() const { return m_ActionAnschriftZuordnen; }
    QAction *ActionAnschriftzuordnungAufheben() const { return m_ActionAnschriftzuordnungAufheben; }
    QPushButton *ButtonZuordnen() const { return m_ButtonZuordnen; }
    ferolt::ui::ImageComboBox *StandardAnsprechpartnerLieferungen() const { return m_StandardAnsprechpartnerLieferungen; }
    const std::array<QPushButton *, 3> &GruppenKnoepfe() const { return m_GruppenKnoepfe; }
    const std::array<QLabel *, 3> &GruppenAnschriften() const { return m_GruppenAnschriften; }
    QLabel *HauptanschriftKarte() const { return m_HauptanschriftKarte; }
    ferolt::ui::TPreisRaster *cxGridPreise() const { return m_cxGridPreise; }
    QTableWidget *cxGridZuordnungen() const { return m_cxGridZuordnungen; }
    QPushButton *ButtonPreiskalkulation() const { return m_ButtonPreiskalkulation; }
    QAction *ActionVKPreiskalkulationLoeschen() const { return m_ActionVKPreiskalkulationLoeschen; }
    QAction *ActionProduktKontaktZuordnungLoeschen() const { return m_ActionProduktKontaktZuordnungLoeschen; }

    // ---- persons and addresses tabs
    void AnsprechpartnerLoeschen();
    void StandardAnsprechpartnerVorbelegen(int PersonID);
    void StandardAnsprechpartnerListenFuellen();
    // A person's new responsibility removes it from the standard persons of the other areas.
    void standardAnsprechpartnerNachZustaendigkeit(int PersonID, int Zustaendigkeit);
    void AnschriftLoeschen();
    // Sets the standard-address columns the rules name; true when one was set.
    bool AnschriftZuordnen(int Modus, int AnschriftID, int Art, int PersonID, bool MitPerson);
    void AnschriftZuordnungAufheben();
    void GruppeOeffnen(int Gruppe);
    int AufgeklappteGruppeErmitteln() const;
    void ZuordnenKnopfAktualisieren();
    // A card of the list dropped on an area group: the group opens and takes the address when
    // its kind fits; otherwise the balloon names the address's kind. True when assigned.
    bool AnschriftAblegen(int Gruppe, int AnschriftID);

    // ---- prices tab
    void PreisSeiteBetreten();
    void PreislisteGewaehlt();
    void PreisZeileEinfuegen();
    void PreisZeilenLoeschen();
    void PreisAktionenAktualisieren();
    // 0 done; -1 no product or cancelled.
    int PreisKalkulationBearbeiten();
    int PreisKalkulationLoeschen(bool MitMeldung);
    void ZuordnungNeu();
    void ZuordnungBearbeiten();
    void ZuordnungLoeschen();
    bool priv_FehlerhafteMenge() const;

    // Whether the tab's page is there (a provider is installed, or the tab belongs here).
    bool TabVerfuegbar(QWidget *Tab) const;
    // The bank account shown in a grid row.
    int BankkontoID(int Zeile) const;
    // The view row of the account; -1 when not shown.
    int BankkontoZeile(int KontoID) const;

private:
    // Controls (named as the window's parts).
    QTabWidget *m_RzPageControlKontaktdaten = nullptr;
    QTabWidget *m_RzPageControlKonditionenUndSonstiges = nullptr;
    QWidget *m_TabSheetBasisdaten = nullptr, *m_TabSheetAnsprechpartner = nullptr, *m_TabSheetAdressen = nullptr,
            *m_TabSheetIndividuelleFelder = nullptr, *m_TabSheetPreise = nullptr, *m_TabSheetErstellteVorgaenge = nullptr,
            *m_TabSheetGelieferteGekaufteProdukte = nullptr, *m_TabSheetKontostand = nullptr, *m_TabSheetDokumente = nullptr,
            *m_TabSheetHistorie = nullptr;
    QWidget *m_TabSheetKonditionen1 = nullptr, *m_TabSheetKonditionen2 = nullptr, *m_TabSheetAnmerkungen = nullptr;
    QButtonGroup *m_cxDBRadioGroupKontaktart = nullptr;
    QGroupBox *m_GroupBoxKontaktart = nullptr, *m_GroupBoxPersoenlicheDaten = nullptr, *m_GroupBoxHauptansprechpartner = nullptr,
              *m_GroupBoxAnsprechpartner = nullptr;
    QStackedWidget *m_PersoenlicheDatenSeiten = nullptr;
    QLineEdit *m_Firmenname = nullptr, *m_Namenszusatz = nullptr, *m_Vorname = nullptr, *m_Nachname = nullptr;
    ferolt::ui::ImageComboBox *m_Anrede = nullptr, *m_Titel = nullptr;
    QLineEdit *m_Strasse = nullptr, *m_PLZ = nullptr, *m_Ort = nullptr;
    QPushButton *m_PLZSuchen = nullptr, *m_OrtSuchen = nullptr;
    ferolt::ui::ImageComboBox *m_Land = nullptr, *m_Anschriftenformat = nullptr;
    QLabel *m_VorschauHauptanschrift = nullptr;
    ferolt::ui::ImageComboBox *m_HauptAnrede = nullptr, *m_HauptTitel = nullptr;
    QLineEdit *m_HauptVorname = nullptr, *m_HauptNachname = nullptr, *m_HauptPosition = nullptr;
    QLineEdit *m_Telefon1 = nullptr, *m_Telefon2 = nullptr, *m_Handy = nullptr, *m_Fax = nullptr, *m_Email1 = nullptr,
              *m_Email2 = nullptr, *m_Webseite = nullptr;
    ferolt::ui::ImageComboBox *m_NummernKreisAuswahl = nullptr;
    QLabel *m_LabelKontaktNummer = nullptr, *m_LabelKontaktNummer2 = nullptr, *m_LabelBuchhaltungsNummer = nullptr;
    QLineEdit *m_KontaktNummer = nullptr, *m_KontaktNummer2 = nullptr, *m_BuchhaltungsNummer = nullptr;
    ferolt::ui::ImageComboBox *m_Vorlagensprache = nullptr, *m_Preisliste = nullptr, *m_Kategorie = nullptr,
                              *m_Briefanrede = nullptr, *m_Umsatzsteuerbefreiung = nullptr;
    QLineEdit *m_UStIdNr = nullptr, *m_Rabatt = nullptr, *m_Rechnungslimit = nullptr;
    QLabel *m_LabelRechnungslimit = nullptr;
    QCheckBox *m_IstAktiv = nullptr, *m_AbweichendeZahlungsbedingungen = nullptr, *m_AbweichendeLieferbedingungen = nullptr;
    QPlainTextEdit *m_Anmerkungen = nullptr;
    // The payment and delivery condition rows per document kind (column name to list).
    QGroupBox *m_GroupBoxZahlungsbedingungen = nullptr, *m_GroupBoxLieferbedingungen = nullptr;
    QList<std::pair<QString, ferolt::ui::ImageComboBox *>> m_Zahlungsbedingungen, m_Lieferbedingungen;
    QWidget *m_TabSheetBankverbindungen = nullptr;
    // The contact's bank accounts; "Std." ticks the contact's standard account.
    grid::GridControl *m_GridBankverbindungen = nullptr;
    grid::GridView *m_GridBankverbindungenView = nullptr;
    QMenu *m_PopupMenuBankverbindungen = nullptr;
    QAction *m_ActionBankKontoEinrichten = nullptr, *m_ActionBankKontoBearbeiten = nullptr, *m_ActionBankKontoLoeschen = nullptr;
    QLabel *m_RzURLLabelIndividuelleFelderVerwalten = nullptr;
    std::array<QLabel *, 20> m_RzLabelIndividuellesFeld{};
    std::array<QLineEdit *, 20> m_cxDBTextEditIndividuellesFeld{};
    // The contact's persons, grouped by responsibility.
    grid::GridControl *m_GridAnsprechpartner = nullptr;
    grid::GridView *m_GridAnsprechpartnerView = nullptr;
    QMenu *m_PopupMenuAnsprechpartner = nullptr;
    QListWidget *m_ListeAnschriften = nullptr;
    QPushButton *m_ButtonSpeichern = nullptr, *m_ButtonAbbrechen = nullptr, *m_ButtonDatenblattDrucken = nullptr;
    QAction *m_ActionAbbrechen = nullptr, *m_ActionSpeichern = nullptr, *m_ActionDatenblattDrucken = nullptr,
            *m_ActionAnsprechpartnerNeu = nullptr, *m_ActionAnsprechpartnerBearbeiten = nullptr,
            *m_ActionAdresseNeu = nullptr, *m_ActionAdresseBearbeiten = nullptr, *m_ActionPreisZeileEinfuegen = nullptr,
            *m_ActionPreisZeilenLoeschen = nullptr;
    ferolt::ui::BalloonHint *m_BalloonHintInformation = nullptr, *m_BalloonHintFormatierteAnschrift = nullptr;
    // ---- persons and addresses tabs
    QAction *m_ActionAnsprechpartnerLoeschen = nullptr, *m_ActionAdresseLoeschen = nullptr, *m_ActionAnschriftZuordnen = nullptr,
            *m_ActionAnschriftzuordnungAufheben = nullptr;
    QPushButton *m_ButtonZuordnen = nullptr, *m_ButtonZuordnungAufheben = nullptr;
    QMenu *m_MenuZuordnen = nullptr;
    ferolt::ui::ImageComboBox *m_StandardAnsprechpartnerLieferungen = nullptr, *m_StandardAnsprechpartnerRechnungen = nullptr,
                              *m_StandardAnsprechpartnerMarketing = nullptr;
    // The bar of the three area groups (deliveries, invoices, marketing): at most one is open.
    std::array<QPushButton *, 3> m_GruppenKnoepfe{};
    std::array<QLabel *, 3> m_GruppenAnschriften{};
    QLabel *m_HauptanschriftKarte = nullptr;
    QPoint m_HauptanschriftGedrueckt;
    QGroupBox *m_GroupBoxAlleAnschriften = nullptr;
    // ---- prices tab
    ferolt::ui::TPreisRaster *m_cxGridPreise = nullptr;
    ferolt::ui::ImageComboBox *m_cxImageComboBoxPreislistenKontaktpreise = nullptr;
    QTableWidget *m_cxGridZuordnungen = nullptr;
    QGroupBox *m_GroupBoxPreise = nullptr, *m_GroupBoxZuordnungen = nullptr;
    QLabel *m_LabelPreiseErklaerung = nullptr, *m_LabelZuordnungenErklaerung = nullptr;
    QPushButton *m_ButtonPreiskalkulation = nullptr, *m_ButtonPreiseImportieren = nullptr;
    QAction *m_ActionPreiseImportieren = nullptr, *m_ActionVKPreiskalkulationNeuBearbeiten = nullptr,
            *m_ActionVKPreiskalkulationLoeschen = nullptr, *m_ActionProduktKontaktZuordnungNeu = nullptr,
            *m_ActionProduktKontaktZuordnungBearbeiten = nullptr, *m_ActionProduktKontaktZuordnungLoeschen = nullptr;

    void aufbauen();
    // The window's pages and groups, built in the order a person tabs through them.
    void buildBasePage();
    void buildKindGroup(QGridLayout *basis);
    void buildNamesGroup(QGridLayout *basis);
    void buildAddressGroup(QGridLayout *basis);
    void buildMainPersonGroup(QGridLayout *basis);
    void buildCommunicationGroup(QGridLayout *basis);
    void buildNumbersGroup(QGridLayout *basis);
    void buildConditionsTabs(QGridLayout *basis);
    void buildConditionsPage1();
    void buildConditionsPage2();
    void buildNotesPage();
    void buildBankAccountsPage();
    void buildListPages();
    void buildIndividualFieldsPage();
    void buildBottomRow(QVBoxLayout *layout);
    void connectReactions();
    void VorschauNachfuehren();
    QString hauptanschriftLesen() const;
    void listenFuellen();
    void listenBinden();
    void bindungenAktualisieren();
    void commitPending();
    void tabGewechselt(int neu);
    bool tabVerlassen();
    void tabBetreten(QWidget *tab);
    void kurzwahlTastenEntfernen();
    void seitenSchliessen();
    void personenFuellen();
    void anschriftenFuellen();
    void personNeu();
    void personBearbeiten();
    void anschriftNeu();
    void anschriftBearbeiten();
    void datenblattDrucken();
    bool rechtFuerAktion(const char *kunden, const char *lieferanten, const char *interessenten, const char *allgemein) const;
    void betragPruefen(const QString &feld);
    void nachUntereditor();
    void hauptansprechpartnerNeuEinlesen();
    void personenGridAufbauen(QWidget *Eltern);
    // The pop-up of one of the editor's grids: its own actions, then the shared view options,
    // print and exports under the heading, the contact's name and number added.
    QMenu *gridMenueAufbauen(grid::GridControl *Grid, const QString &Ueberschrift, const QList<QAction *> &Aktionen,
                             const std::function<void(TGridActionsAnsichtsOptionen &, TGridDruckOptionen &)> &Anpassen);
    void personenAktionenAktualisieren();
    // The person of the focused data row (0 for none), the selected ones (else the focused one).
    int fokussiertePerson() const;
    QVector<int> ausgewaehltePersonen() const;
    bool personWaehlen(int PersonID);
    void ZahlungsbedingungenDarstellen();
    void LieferbedingungenDarstellen();
    void konditionGewaehlt(ferolt::ui::ImageComboBox *Liste, bool Zahlung);
    void konditionenFuellen();
    void numerischenEintragSetzen(ferolt::ui::ImageComboBox *Liste, const std::function<int()> &Dialog,
                                  const std::function<void()> &NeuFuellen);
    void kleinstammdatenNeuLaden();
    // Bank accounts: the grid from the data set, the default mark, the three actions.
    void bankGridAufbauen(QWidget *Eltern);
    // The focused account stays the focused one, or the one named; the first when gone.
    void bankverbindungenFuellen(int FokusKonto = 0);
    int fokussiertesBankkonto() const;
    void StandardBankverbindungMarkieren();
    void standardGeklickt(int KontoID, bool an);
    void bankkontoEinrichten();
    void bankkontoBearbeiten();
    void bankkontoLoeschen();
    bool bankAktionBeginnen();
    void standardUebernehmen(bool an);
    bool priv_BankverbindungAktionWirdAusgefuehrt = false;
    bool m_vorschauVorgemerkt = false;
    bool m_anInhaltAngepasst = false;
    QSize m_groesseVorDemZeigen;
    void personenAnschriftenErgaenzen();
    void anschriftenAktionenAktualisieren();
    void gruppenAnzeigen();
    bool anschriftAblageFilter(QObject *watched, QEvent *event);
    // Prices tab.
    void preisSeiteAufbauen();
    void preisSpaltenSetzen();
    void preiseLaden(int FokusID = 0);
    void zuordnungenLaden(int FokusProdukt = 0);
    void standardPreiszeileWennLeer();
    bool produktWechseln(int Zeile, QVariant &Neu);
    void produktGewechselt(int Zeile);
    QList<int> m_berechnetePreise;
    bool m_produkteGeladen = false;

    TFO_KontakteNeuBearbeitenDM &m_dm;
    std::unique_ptr<ferolt::ui::FieldBinding> m_kontakt, m_anschrift, m_person;
    int priv_AktuelleSprache = 1;
    int m_letzterTab = 0;
    bool m_tabWechselAus = false;
    bool m_reaktionenAus = false;
    bool priv_AnsprechpartnerAktionWirdAusgefuehrt = false;
    bool priv_AnschriftenAktionWirdAusgefuehrt = false;
    QList<QWidget *> m_seiten;
    grid::DatasetModel *m_personenModell = nullptr;
    grid::DatasetModel *m_bankModell = nullptr;
    // Print and exports of the persons' and the bank accounts' grid, pointed at the one whose
    // pop-up opens.
    std::unique_ptr<TGridActionsBereitstellen> m_gridAktionen;
};

// Fills the data module's window hook with this window.
void installContactEditorWindow();

} // namespace ferolt::contacts
