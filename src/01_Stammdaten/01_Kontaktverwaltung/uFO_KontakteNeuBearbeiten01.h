#pragma once

// The contact editor window: ten tabs around one contact of the data module, the words of the
// contact type, tab changes that check and post, the closing protocol and the read-only view.
// The base-data tab holds kind, name, number range and number, main address with the place
// search, main person, communication, conditions and notes; "Individuelle Felder" the twenty
// user-defined fields. The pages of the last tabs come from other parts of the program through
// page providers; a tab without one stays hidden.

#include "platform/ui/FormBase.h"

#include <QList>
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
class QKeyEvent;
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
    void keyPressEvent(QKeyEvent *event) override;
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

    // Controls (named as the window's parts).
    QTabWidget *RzPageControlKontaktdaten = nullptr;
    QTabWidget *RzPageControlKonditionenUndSonstiges = nullptr;
    QWidget *TabSheetBasisdaten = nullptr, *TabSheetAnsprechpartner = nullptr, *TabSheetAdressen = nullptr,
            *TabSheetIndividuelleFelder = nullptr, *TabSheetPreise = nullptr, *TabSheetErstellteVorgaenge = nullptr,
            *TabSheetGelieferteGekaufteProdukte = nullptr, *TabSheetKontostand = nullptr, *TabSheetDokumente = nullptr,
            *TabSheetHistorie = nullptr;
    QWidget *TabSheetKonditionen1 = nullptr, *TabSheetKonditionen2 = nullptr, *TabSheetAnmerkungen = nullptr;
    QButtonGroup *cxDBRadioGroupKontaktart = nullptr;
    QGroupBox *GroupBoxKontaktart = nullptr, *GroupBoxPersoenlicheDaten = nullptr, *GroupBoxHauptansprechpartner = nullptr,
              *GroupBoxAnsprechpartner = nullptr;
    QStackedWidget *PersoenlicheDatenSeiten = nullptr;
    QLineEdit *Firmenname = nullptr, *Namenszusatz = nullptr, *Vorname = nullptr, *Nachname = nullptr;
    ferolt::ui::ImageComboBox *Anrede = nullptr, *Titel = nullptr;
    QLineEdit *Strasse = nullptr, *PLZ = nullptr, *Ort = nullptr;
    QPushButton *PLZSuchen = nullptr, *OrtSuchen = nullptr;
    ferolt::ui::ImageComboBox *Land = nullptr, *Anschriftenformat = nullptr;
    QLabel *VorschauHauptanschrift = nullptr;
    ferolt::ui::ImageComboBox *HauptAnrede = nullptr, *HauptTitel = nullptr;
    QLineEdit *HauptVorname = nullptr, *HauptNachname = nullptr, *HauptPosition = nullptr;
    QLineEdit *Telefon1 = nullptr, *Telefon2 = nullptr, *Handy = nullptr, *Fax = nullptr, *Email1 = nullptr,
              *Email2 = nullptr, *Webseite = nullptr;
    ferolt::ui::ImageComboBox *NummernKreisAuswahl = nullptr;
    QLabel *LabelKontaktNummer = nullptr, *LabelKontaktNummer2 = nullptr, *LabelBuchhaltungsNummer = nullptr;
    QLineEdit *KontaktNummer = nullptr, *KontaktNummer2 = nullptr, *BuchhaltungsNummer = nullptr;
    ferolt::ui::ImageComboBox *Vorlagensprache = nullptr, *Preisliste = nullptr, *Kategorie = nullptr,
                              *Briefanrede = nullptr, *Umsatzsteuerbefreiung = nullptr;
    QLineEdit *UStIdNr = nullptr, *Rabatt = nullptr, *Rechnungslimit = nullptr;
    QLabel *LabelRechnungslimit = nullptr;
    QCheckBox *IstAktiv = nullptr, *AbweichendeZahlungsbedingungen = nullptr, *AbweichendeLieferbedingungen = nullptr;
    QPlainTextEdit *Anmerkungen = nullptr;
    // The payment and delivery condition rows per document kind (column name to list).
    QGroupBox *GroupBoxZahlungsbedingungen = nullptr, *GroupBoxLieferbedingungen = nullptr;
    QList<std::pair<QString, ferolt::ui::ImageComboBox *>> Zahlungsbedingungen, Lieferbedingungen;
    QWidget *TabSheetBankverbindungen = nullptr;
    // The contact's bank accounts; "Std." ticks the contact's standard account.
    grid::GridControl *GridBankverbindungen = nullptr;
    grid::GridView *GridBankverbindungenView = nullptr;
    QMenu *PopupMenuBankverbindungen = nullptr;
    QAction *ActionBankKontoEinrichten = nullptr, *ActionBankKontoBearbeiten = nullptr, *ActionBankKontoLoeschen = nullptr;
    QLabel *RzURLLabelIndividuelleFelderVerwalten = nullptr;
    std::array<QLabel *, 20> RzLabelIndividuellesFeld{};
    std::array<QLineEdit *, 20> cxDBTextEditIndividuellesFeld{};
    // The contact's persons, grouped by responsibility.
    grid::GridControl *GridAnsprechpartner = nullptr;
    grid::GridView *GridAnsprechpartnerView = nullptr;
    QMenu *PopupMenuAnsprechpartner = nullptr;
    QListWidget *ListeAnschriften = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr, *ButtonDatenblattDrucken = nullptr;
    QAction *ActionAbbrechen = nullptr, *ActionSpeichern = nullptr, *ActionDatenblattDrucken = nullptr,
            *ActionAnsprechpartnerNeu = nullptr, *ActionAnsprechpartnerBearbeiten = nullptr,
            *ActionAdresseNeu = nullptr, *ActionAdresseBearbeiten = nullptr, *ActionPreisZeileEinfuegen = nullptr,
            *ActionPreisZeilenLoeschen = nullptr;
    ferolt::ui::BalloonHint *BalloonHintInformation = nullptr, *BalloonHintFormatierteAnschrift = nullptr;

    // ---- persons and addresses tabs
    QAction *ActionAnsprechpartnerLoeschen = nullptr, *ActionAdresseLoeschen = nullptr, *ActionAnschriftZuordnen = nullptr,
            *ActionAnschriftzuordnungAufheben = nullptr;
    QPushButton *ButtonZuordnen = nullptr, *ButtonZuordnungAufheben = nullptr;
    QMenu *MenuZuordnen = nullptr;
    ferolt::ui::ImageComboBox *StandardAnsprechpartnerLieferungen = nullptr, *StandardAnsprechpartnerRechnungen = nullptr,
                              *StandardAnsprechpartnerMarketing = nullptr;
    // The bar of the three area groups (deliveries, invoices, marketing): at most one is open.
    std::array<QPushButton *, 3> GruppenKnoepfe{};
    std::array<QLabel *, 3> GruppenAnschriften{};
    QLabel *HauptanschriftKarte = nullptr;
    QGroupBox *GroupBoxAlleAnschriften = nullptr;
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
    ferolt::ui::TPreisRaster *cxGridPreise = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxPreislistenKontaktpreise = nullptr;
    QTableWidget *cxGridZuordnungen = nullptr;
    QGroupBox *GroupBoxPreise = nullptr, *GroupBoxZuordnungen = nullptr;
    QLabel *LabelPreiseErklaerung = nullptr, *LabelZuordnungenErklaerung = nullptr;
    QPushButton *ButtonPreiskalkulation = nullptr, *ButtonPreiseImportieren = nullptr;
    QAction *ActionPreiseImportieren = nullptr, *ActionVKPreiskalkulationNeuBearbeiten = nullptr,
            *ActionVKPreiskalkulationLoeschen = nullptr, *ActionProduktKontaktZuordnungNeu = nullptr,
            *ActionProduktKontaktZuordnungBearbeiten = nullptr, *ActionProduktKontaktZuordnungLoeschen = nullptr;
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
