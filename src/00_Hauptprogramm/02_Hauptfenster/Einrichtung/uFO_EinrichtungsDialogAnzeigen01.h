#pragma once

// The first-run set-up of a new company: a wizard in a fast (six steps) or a detailed (ten
// steps) order through the company address, prices, dunning, bank accounts, number ranges, the
// Administrator password, the automatic logon and the update checks. Everything it changes is
// written in one transaction when the user saves, or not at all.
//
// It stands above the configuration, the lookup lists and the number ranges it edits, so it is
// a library of its own; the main window reaches it through its hook. What later subsystems add
// (new countries, currencies and number ranges, the bank-account editor, the place search)
// reaches it through EinrichtungsDienste; an empty entry is simply not offered.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/db/EditorScopes.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TKonfigurationBenutzer;
namespace db {
class FbQuery;
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
class ImageComboBox;
}

struct EinrichtungsDienste
{
    // New rows of the lookup tables inside the dialog's transaction: the new ID, below 1 when
    // cancelled.
    std::function<int(db::FbTransaction *)> LandNeuAnlegen;
    std::function<int(db::FbTransaction *)> WaehrungNeuAnlegen;
    std::function<int(db::FbTransaction *, TNummernKreisArt)> NummernKreisNeuAnlegen;
    // The bank-account editor for the firm (contact 0): the account's ID when saved, else below 1.
    // land: the country of the firm's address as the set-up holds it.
    std::function<int(db::FbTransaction *, int kontaktID, const QString &land)> BankKontoNeu;
    std::function<int(db::FbTransaction *, int kontoID, int kontaktID)> BankKontoBearbeiten;
    // The places table: after typing, above 0 when found; the search window, 0 when chosen.
    // Country code, postcode and city go in and come out.
    std::function<int(db::FbTransaction *, QString &land, QString &plz, QString &ort)> OrtPLZErmitteln;
    std::function<int(db::FbTransaction *, QString &land, QString &plz, QString &ort)> OrtUndPLZSuchen;
    // The cleaned telephone number; a number counts as valid when it comes back unchanged.
    // Empty: "+" only first, otherwise digits, blanks and "-", no "-" first or last.
    std::function<QString(const QString &)> TelefonnummerBereinigen;
};
EinrichtungsDienste &einrichtungsDienste();

enum TAusfuehrungsTyp : quint8 { aftSchnell, aftAusfuehrlich };

// Page indexes of the wizard.
namespace einrichtung {
enum Seite : int {
    Willkommen = 0, Firmenanschrift = 1, Preise = 2, Mahnwesen = 3, Anmeldung = 4, Updates = 5, Bankverbindung = 6,
    NummernkreiseStammdaten = 7, NummernkreiseVorgaenge = 8, Benutzer = 9, Zusammenfassung = 10
};
extern const std::array<int, 7> SchnellFolge;
extern const std::array<int, 11> AusfuehrlichFolge;
} // namespace einrichtung

class TFO_EinrichtungsDialogAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_EinrichtungsDialogAnzeigenDM(db::FbTransaction *transaktion);
    ~TFO_EinrichtungsDialogAnzeigenDM() override;

    // The caller's transaction, or a snapshot of the dialog's own that meets a held row at once.
    db::EditorTransaction IB_TransactionEinrichtungsDialog;
    db::FbTransaction *transaktion() const { return IB_TransactionEinrichtungsDialog.get(); }

    std::unique_ptr<db::FbQuery> IBOQueryBAS_BANKINGACCOUNTS;
    std::unique_ptr<db::FbQuery> IBOQueryBAS_COMPANY;
    std::unique_ptr<db::FbQuery> IBOQueryBenutzer;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
};

class TFO_EinrichtungsDialogAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_EinrichtungsDialogAnzeigen01(TFO_EinrichtungsDialogAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_EinrichtungsDialogAnzeigen01() override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    int aktuelleSeite() const;
    // The step labels of the mode in their order; the bold one marks the current step.
    QList<QLabel *> schritte(TAusfuehrungsTyp typ) const;
    // The text the save sequence failed with; empty after a save that went through.
    const QString &speicherFehler() const { return m_speicherFehler; }
    // Closed because another workstation saved the set-up of this firm meanwhile.
    bool anderswoEingerichtet() const { return m_anderswoEingerichtet; }

    TAusfuehrungsTyp AusfuehrungsTyp = aftSchnell;
    bool OnlineDienstHinweisSchonAngezeigt = false;
    // A new Administrator password was typed (no stored password is ever shown).
    bool priv_KennwortBereitsGesetzt = false;
    std::int32_t ZuVerwendendeWaehrungsID = 0;

    QStackedWidget *cxPageControlEinrichtung;
    QGroupBox *RzGroupBoxSchritte;
    QWidget *SchrittListeSchnell;
    QWidget *SchrittListeAusfuehrlich;
    QAction *ActionAbbrechen;
    QAction *ActionZurueck;
    QAction *ActionWeiter;
    QAction *ActionSpeichern;
    QAction *ActionSchnellEinrichtungAktivieren;
    QAction *ActionAusfuehrlicheEinrichtungAktivieren;
    QAction *ActionBankverbindungNeu;
    QAction *ActionBankverbindungBearbeiten;
    QAction *ActionBankverbindungLoeschen;
    QAction *ActionBenutzerverwaltung;
    ferolt::ui::BalloonHint *JvBalloonHintInfo;

    // Company address.
    QLineEdit *cxTextEditFirmenAngabenName;
    QComboBox *cxComboBoxFirmenAngabenRechtsform;
    QLineEdit *cxTextEditFirmenAngabenStrasse;
    ferolt::ui::ImageComboBox *cxImageComboBoxFirmenAngabenLand;
    QLineEdit *cxButtonEditFirmenAngabenPLZ;
    QLineEdit *cxButtonEditFirmenAngabenOrt;
    QToolButton *ButtonPLZSuchen;
    QToolButton *ButtonOrtSuchen;
    QCheckBox *cxCheckBoxKleinunternehmerregelung;
    QLineEdit *cxTextEditTelefon1;
    QLineEdit *cxTextEditTelefon2;
    QLineEdit *cxTextEditMobil;
    QLineEdit *cxTextEditFax;
    QLineEdit *cxTextEditEmail;
    QLineEdit *cxTextEditWebseite;
    QLineEdit *cxTextEditSteuernummer;
    QLineEdit *cxTextEditUmsatzsteuerIdentnummer;

    // Prices and currency.
    ferolt::ui::ImageComboBox *cxImageComboBoxStandardWaehrung;
    ferolt::ui::ImageComboBox *cxImageComboBoxPreisformat;
    QSpinBox *cxSpinEditNachkommastellenPreise;
    QSpinBox *cxSpinEditNachkommastellenMengen;
    QRadioButton *cxRadioButtonNettopreise;
    QRadioButton *cxRadioButtonBruttopreise;
    QCheckBox *cxCheckBoxPreisartUmschaltbar;

    // Dunning, levels 1 to 4 at index 0 to 3.
    std::array<QCheckBox *, 4> cxCheckBoxMahnstufeAktiv;
    std::array<QLabel *, 4> RzLabelMahnstufe;
    std::array<QLineEdit *, 4> cxTextEditMahnstufeName;
    std::array<QDoubleSpinBox *, 4> cxCurrencyEditMahnstufeGebuehr;
    QCheckBox *cxCheckBoxVerzugszinsenAktiv;
    QDoubleSpinBox *cxCurrencyEditZinssatzPrivat;
    QDoubleSpinBox *cxCurrencyEditZinssatzFirma;
    QList<QWidget *> ZinsBeschriftungen;

    // Logon and updates.
    QRadioButton *cxRadioButtonStandardAnemldungBeiProgrammstart;
    QRadioButton *cxRadioButtonStandardAnemldungAutomatisch;
    QGroupBox *RzGroupBoxAnmeldedaten;
    QComboBox *cxComboBoxStandardDatenbank;
    QComboBox *cxComboBoxStandardBenutzer;
    QLineEdit *cxTextEditStandardKennwort;
    // "niemals", the two automatic kinds, on request (check kinds 0 to 3).
    std::array<QRadioButton *, 4> cxRadioButtonOnlineUpdate;
    QSpinBox *cxSpinEditOnlineUpdateTage;

    // Bank accounts.
    QTableWidget *cxGridBankverbindungen;
    QLabel *LabelKontoinhaber;
    QLabel *LabelKontonummer;
    QLabel *LabelBLZ;
    QLabel *LabelBankname;
    QLabel *LabelIBAN;
    QLabel *LabelBIC;
    QLabel *LabelStatus;

    // Number ranges, one row per kind in the order of the pages.
    struct NummernkreisZeile
    {
        TNummernKreisArt Art;
        const char *FeldName; // empty: not checked
        ferolt::ui::ImageComboBox *Feld = nullptr;
        QLabel *Beispiel = nullptr;
        std::int32_t ZuVerwendendeID = 0;
    };
    std::array<NummernkreisZeile, 11> Nummernkreise;
    NummernkreisZeile *nummernkreisZeile(TNummernKreisArt art);

    // Administrator.
    QLineEdit *cxTextEditKennwort;
    QLineEdit *cxTextEditKennwortBestaetigung;

    QTextEdit *cxMemoZusammenfassung;

    // The pages' own parts (one file each).
    void EinrichtungsZusammenfassungErstellen();
    static QString RechtsformVorschlagen(const QString &name);

private:
    friend std::uint8_t EinrichtungsDialogAnzeigen(db::FbTransaction *);

    void seitenAufbauen();
    QWidget *seite(int index, const QString &titel, const QString &erklaerung, QLayout *inhalt);
    QWidget *schrittListe(const QStringList &beschriftungen);
    void anzeigeVorbereiten();
    void AktuelleWerteLaden();
    void modusWaehlen(TAusfuehrungsTyp typ);
    int NaechsteSchrittSeiteErmitteln(bool vorwaerts) const;
    void weiter();
    void zurueck();
    void seiteZeigen(int index);
    void SchrittAnzeigen(int seite);
    void AktionenAktualisieren();
    bool SeiteEingabenPruefen();
    void pflichtFelderWeiss(int seite);
    bool EinrichtungSpeichern();

    // Company, prices and dunning.
    QWidget *firmenSeite();
    QWidget *preisSeite();
    QWidget *mahnSeite();
    void firmaVerbinden();
    void landGewaehlt();
    void waehrungGewaehlt();
    void WaehrungZuLandVorschlagen(const QString &code);
    void FirmenOrtPLZErmitteln(bool suchen);
    void MahnstufenFreigeben();
    void laenderFuellen(const QString &gesucht);
    void waehrungenFuellen(std::int32_t gesucht);
    void firmaLaden();
    void firmaPruefen();
    void preisePruefen();
    void mahnungPruefen();
    bool firmaSpeichern();
    // The chosen legal form; none while the list still shows its initial "(bitte auswählen)".
    QString Rechtsform() const;
    bool grundEinstellungenSpeichern();

    // Bank accounts and number ranges.
    QWidget *bankSeite();
    QWidget *nummernkreisSeite(bool stammdaten);
    void bankKontenLesen();
    void BankverbindungAnzeigen();
    void bankAktionenAktualisieren();
    void bankverbindungNeu();
    void bankverbindungBearbeiten();
    void bankverbindungenLoeschen();
    void nummernkreisFuellen(NummernkreisZeile &z, std::int32_t gesucht);
    void nummernkreisGewaehlt(NummernkreisZeile &z);
    void nummernkreisePruefen(bool stammdaten);
    bool nummernkreiseSpeichern();

    // Administrator, logon and updates.
    QWidget *benutzerSeite();
    QWidget *anmeldeSeite();
    QWidget *updateSeite();
    void anmeldeOptionGewaehlt();
    void datenbankGewaehlt();
    void benutzerFuellen(int datenbankNummer);
    void AnmeldeSeiteVorbereiten();
    void updateOptionGewaehlt(int typ);
    void anmeldungLaden();
    void updatesLaden();
    void benutzerPruefen();
    void anmeldungPruefen();
    void updatesPruefen();
    bool kennwortSpeichern();
    bool updatesSpeichern();
    void anmeldungSchreiben();
    QString gewaehlterAnmeldeName() const;
    // The number of the chosen company database, -1 for none.
    int gewaehlteDatenbank() const;

    void fehler(const QString &feldName);

    TFO_EinrichtungsDialogAnzeigenDM &m_dm;
    std::unique_ptr<TKonfigurationBenutzer> KonfigurationsBenutzer;
    struct Listen;
    std::unique_ptr<Listen> m_listen;
    QString m_letzterFehler;
    QString m_speicherFehler;
    // The failing step showed its own message.
    bool m_fehlerGemeldet = false;
    // Another workstation saved the set-up meanwhile: the dialog closes without saving.
    bool m_anderswoEingerichtet = false;
    // The stored automatic logon, as read when the dialog was shown.
    bool m_gespeichertAutomatisch = false;
    int m_gespeicherteDatenbank = -1;
    QString m_gespeicherterName;
};

// 0 when the set-up was saved, 254 when it was cancelled.
std::uint8_t EinrichtungsDialogAnzeigen(db::FbTransaction *Transaktion = nullptr);
