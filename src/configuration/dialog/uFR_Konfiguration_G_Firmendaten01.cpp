/*
 * Builds the company page of the configuration dialog, one group for the company record and one
 * for the bank accounts, and registers it with the dialog. The company fields edit one database
 * row through a field binding; the country box is kept in step with that row by hand. Bank
 * accounts are created, changed and marked deleted at once in the dialog's transaction, after
 * which the grid is read again. Pruefen and EinstellungenUebernehmen first push pending typing
 * into the row. A chosen country also steers rounding, price format and currency, which are handed
 * over through fields of the shared data module.
 */
#include "uFR_Konfiguration_G_Firmendaten01.h"

#include "ConfigurationPageGrid.h"
#include "KonfigurationsSeiten.h"
#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Kleinstammdatenarten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::configurationdialog {

namespace {

// Used both for looking up the two navigation groups and for registering the page, so the two
// places cannot drift apart.
constexpr int FirmendatenLink = 2;
// Marker entries of the country list, not country codes. landGeaendert filters both out before
// anything is stored, and ortSuchen recognises them by their leading hyphen.
const QString FirmaKeinLand = QStringLiteral("-t-");
const QString FirmaNeuesLand = QStringLiteral("-n-");
const QString BitteAuswaehlen = QStringLiteral("(bitte auswählen)");

// Each text is both the caption and the value stored in LEGAL_FORM. Changing a text here does not
// change stored rows; their old text is then added as an extra entry by rechtsformAnzeigenKoennen.
// The list is read as UTF-8 because of entries such as "SA (Société Anonyme)".
const char *const Rechtsformen[] = {"AG",
                                    "AG & Co. KGaA",
                                    "e.V.",
                                    "eG",
                                    "Einzelunternehmen",
                                    "eK",
                                    "Gbr",
                                    "GmbH",
                                    "GmbH & Co. KG",
                                    "GmbH & Co. KGaA",
                                    "KG",
                                    "KGaA",
                                    "Ltd.",
                                    "OHG",
                                    "PartG",
                                    "SA (Société Anonyme)",
                                    "Stiftung & Co. KGaA",
                                    "Stille Gesellschaft",
                                    "UG (haftungsbeschränkt)",
                                    "VVaG"};

QString firmenSpalte(const char *name) { return QString::fromLatin1(name); }

// The edit is made without a parent. It gets one, and with it an owner, when the caller's layout
// is placed in a widget.
QLineEdit *firmenTextFeld(const char *name, const QString &hinweis)
{
    auto *e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(name));
    e->setToolTip(hinweis);
    return e;
}

// Can be null, so each caller tests the pointer and skips its work on the lists when there are
// none.
lookups::LookupLists *firmenListen() { return lookups::LookupLists::current(); }

} // namespace

// The order matters: the groups create the widgets, the mapping and the binding need those
// widgets, and the binding needs a current row. The handlers for user input come last.
TFR_Konfiguration_G_Firmendaten01::TFR_Konfiguration_G_Firmendaten01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent)
    : ConfigurationPage(dm, QStringLiteral("TFR_Konfiguration_G_Firmendaten01"), parent)
{
    using ferolt::configuration::KonfigurationsNavigationsGruppeHolen;
    GruppeHinzufuegen(KonfigurationsNavigationsGruppeHolen(FirmendatenLink, 0), QStringLiteral("Firmenangaben"), firmenangabenBauen(),
                      vkfb_G_Firmenangaben);
    GruppeHinzufuegen(KonfigurationsNavigationsGruppeHolen(FirmendatenLink, 1), QStringLiteral("Bankverbindungen"),
                      bankverbindungenBauen(), vkfb_G_FirmenBankverbindungen);

    // The names given here are the ones Pruefen hands to Fehler. A renamed entry must be changed
    // in both places, or the reported field no longer leads to its control.
    TSteuerElementFeldNamenZuOrdnung &z = *dm.SteuerElementZuordnung;
    z.Add(cxDBTextEditFirmenAngabenName, QStringLiteral("FirmenAngabenName"));
    z.Add(cxDBTextEditFirmenAngabenStrasse, QStringLiteral("FirmenAngabenStrasse"));
    z.Add(cxDBButtonEditFirmenAngabenPLZ, QStringLiteral("FirmenAngabenPLZ"));
    z.Add(cxDBButtonEditFirmenAngabenOrt, QStringLiteral("FirmenAngabenOrt"));
    z.Add(cxDBImageComboBoxFirmenAngabenLand, QStringLiteral("FirmenAngabenLand"));
    z.Add(cxDBTextEditFirmenAngabenTelefon1, QStringLiteral("FirmenAngabenTelefon1"));
    z.Add(cxDBTextEditFirmenAngabenTelefon2, QStringLiteral("FirmenAngabenTelefon2"));
    z.Add(cxDBTextEditFirmenAngabenMobilrufnummer, QStringLiteral("FirmenAngabenMobilrufnummer"));
    z.Add(cxDBTextEditFirmenAngabenFax, QStringLiteral("FirmenAngabenFax"));

    // The query belongs to the data module and may already be open with unsaved edits, so it is
    // opened only when needed and never closed here.
    db::FbQuery &firma = dm.IBOQueryBAS_COMPANY();
    if (!firma.isOpen())
        firma.open();
    firma.first();
    // An empty table has no row to bind to, so one is appended and stays in insert mode while the
    // user fills it in. An existing row is touched only when its legal form is null.
    if (firma.eof()) {
        firma.append();
        firma.field(QStringLiteral("LEGAL_FORM")).setString(QStringLiteral(""));
    } else if (firma.field(QStringLiteral("LEGAL_FORM")).isNull()) {
        if (!firma.isEditing())
            firma.edit();
        firma.field(QStringLiteral("LEGAL_FORM")).setString(QStringLiteral(""));
    }
    // A stored form the list does not hold (the set-up offers others) shows as it is.
    rechtsformAnzeigenKoennen(firma.field(QStringLiteral("LEGAL_FORM")).asString());

    // Made only now that the query stands on a row and the legal form list can show that row's
    // value.
    m_bindung = std::make_unique<ferolt::ui::FieldBinding>(&firma);
    m_bindung->bindLineEdit(cxDBTextEditFirmenAngabenName, firmenSpalte("NAME1"));
    m_bindung->bindComboBox(cxDBImageComboBoxFirmenAngabenRechtsform, firmenSpalte("LEGAL_FORM"));
    m_bindung->bindLineEdit(cxDBTextEditFirmenAngabenStrasse, firmenSpalte("STREET"));
    m_bindung->bindLineEdit(cxDBButtonEditFirmenAngabenPLZ, firmenSpalte("ZIPCODE"));
    m_bindung->bindLineEdit(cxDBButtonEditFirmenAngabenOrt, firmenSpalte("CITY"));
    m_bindung->bindCheckBox(cxDBCheckBoxKleinunternehmerregelung, firmenSpalte("SMALL_BUSINESS_LAW"));
    const std::pair<QLineEdit *, const char *> felder[] = {
        {cxDBTextEditFirmenAngabenTelefon1, "PHONE1"},
        {cxDBTextEditFirmenAngabenTelefon2, "PHONE2"},
        {cxDBTextEditFirmenAngabenMobilrufnummer, "MOBILE"},
        {cxDBTextEditFirmenAngabenFax, "FAX"},
        {cxDBTextEditFirmenAngabenEmail, "EMAIL"},
        {cxDBTextEditFirmenAngabenWebseite, "WEBSITE"},
        {cxDBTextEditFirmenAngabenSteuernummer, "TAXNUMBER"},
        {cxDBTextEditFirmenAngabenUmsatzsteuerIdentnummer, "TAXIDENTNO"},
        {cxDBTextEditGlaeubigerIdentifikationsnummer, "CREDITOR_IDENTIFIER"},
    };
    // These fields need no special handling, so adding another plain text column takes one widget
    // and one line in the table above.
    for (const auto &[edit, feld] : felder)
        m_bindung->bindLineEdit(edit, firmenSpalte(feld));

    // The country list is bound by hand: its separator and new-country entries are no codes to store.
    laenderFuellen(0);
    landAnzeigen();
    // COUNTRY can also change without the box being used, for instance when code elsewhere writes
    // the row. The box follows the field here. The page is the connection's context, so the
    // connection ends with the page.
    connect(&firma, &db::DataSet::fieldChanged, this, [this](const QString &name) {
        if (name.compare(QLatin1String("COUNTRY"), Qt::CaseInsensitive) == 0)
            landAnzeigen();
    });

    // The data set is attached first, then bankKontenNeuLesen closes and reopens the query, so the
    // grid, the actions and the labels all start from freshly read rows.
    m_bankGrid->setDataSet(&dm.IBOQueryBAS_BANKINGACCOUNTS());
    bankKontenNeuLesen();

    // Bound only now, so that loading fires none of them.
    connect(cxDBImageComboBoxFirmenAngabenLand, &QComboBox::activated, this, [this] { landGeaendert(); });
    // Both textEdited here and clicked below are sent for user input only. When the binding later
    // writes a value into these widgets, neither handler runs.
    connect(cxDBTextEditFirmenAngabenName, &QLineEdit::textEdited, this, &TFR_Konfiguration_G_Firmendaten01::firmenNameGeaendert);
    connect(cxDBCheckBoxKleinunternehmerregelung, &QCheckBox::clicked, this, [this] { kleinunternehmerGeaendert(); });

    // These four are the fields whose characters Pruefen checks. An existing hint is kept and the
    // permitted characters follow it after a blank line; a field without a hint shows just the
    // permitted characters.
    const QString erlaubt = ErlaubteZeichenHinweis(1);
    for (QLineEdit *e : {cxDBTextEditFirmenAngabenTelefon1, cxDBTextEditFirmenAngabenTelefon2,
                         cxDBTextEditFirmenAngabenMobilrufnummer, cxDBTextEditFirmenAngabenFax}) {
        const QString eigen = e->toolTip().trimmed();
        e->setToolTip(eigen.isEmpty() ? erlaubt : eigen + QStringLiteral("\n\r\n\r") + erlaubt);
    }
}

// Defined here because deleting the FieldBinding held by m_bindung needs its complete type, which
// this file includes.
TFR_Konfiguration_G_Firmendaten01::~TFR_Konfiguration_G_Firmendaten01() = default;

// Creates the widgets of the first group and stores them in the members. It must run before the
// constructor fills the mapping, binds the fields or connects handlers, as those steps use the
// pointers set here.
QWidget *TFR_Konfiguration_G_Firmendaten01::firmenangabenBauen()
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    auto *primaer = new QGroupBox(QStringLiteral("Primäre Angaben"), inhalt);
    auto *fp = new QFormLayout(primaer);
    cxDBTextEditFirmenAngabenName = firmenTextFeld("cxDBTextEditFirmenAngabenName", QStringLiteral("Geben Sie hier den Namen Ihrer Firma ein."));
    cxDBImageComboBoxFirmenAngabenRechtsform = new QComboBox(primaer);
    cxDBImageComboBoxFirmenAngabenRechtsform->setObjectName(QStringLiteral("cxDBImageComboBoxFirmenAngabenRechtsform"));
    cxDBImageComboBoxFirmenAngabenRechtsform->setToolTip(QStringLiteral("Wählen Sie hier die Rechtsform Ihrer Firma aus."));
    cxDBImageComboBoxFirmenAngabenRechtsform->setMaxVisibleItems(20);
    cxDBImageComboBoxFirmenAngabenRechtsform->addItem(BitteAuswaehlen, QStringLiteral(""));
    for (const char *form : Rechtsformen)
        cxDBImageComboBoxFirmenAngabenRechtsform->addItem(QString::fromUtf8(form), QString::fromUtf8(form));
    cxDBTextEditFirmenAngabenStrasse = firmenTextFeld("cxDBTextEditFirmenAngabenStrasse", QStringLiteral("Geben Sie hier die Straße ein."));
    cxDBImageComboBoxFirmenAngabenLand = new ferolt::ui::ImageComboBox(primaer);
    cxDBImageComboBoxFirmenAngabenLand->setObjectName(QStringLiteral("cxDBImageComboBoxFirmenAngabenLand"));
    cxDBImageComboBoxFirmenAngabenLand->setToolTip(QStringLiteral("Wählen Sie hier das Land aus."));
    cxDBImageComboBoxFirmenAngabenLand->setMaxVisibleItems(20);
    // Routes the box's events through eventFilter, which holds back the mouse wheel.
    cxDBImageComboBoxFirmenAngabenLand->installEventFilter(this);
    cxDBButtonEditFirmenAngabenPLZ = firmenTextFeld("cxDBButtonEditFirmenAngabenPLZ", QStringLiteral("Geben Sie hier die Postleitzahl ein."));
    cxDBButtonEditFirmenAngabenOrt = firmenTextFeld("cxDBButtonEditFirmenAngabenOrt", QStringLiteral("Geben Sie hier den Ort ein."));
    // Builds one row of edit and search button and is used for postcode and city. The button
    // pointer and the flag come in by reference, so the members themselves are set. The inner
    // handlers may keep using geaendert after this lambda has returned, because it refers to a
    // member of the page.
    const auto suchZeile = [this](QLineEdit *e, QToolButton *&knopf, bool &geaendert) {
        auto *z = new QHBoxLayout;
        z->addWidget(e, 1);
        knopf = new QToolButton;
        knopf->setText(QStringLiteral("..."));
        knopf->setToolTip(QStringLiteral("Ort und Postleitzahl suchen"));
        z->addWidget(knopf);
        // The button searches with both fields as they stand, whether or not anything was typed;
        // the null pointer says that neither field counts as the changed one.
        connect(knopf, &QToolButton::clicked, this, [this] { ortSuchen(1, nullptr); });
        // Left after a change typed since entering it: the place is looked up.
        connect(e, &QLineEdit::textEdited, this, [&geaendert] { geaendert = true; });
        // Example: typing "80331" sets the flag, and leaving the field starts one search. Leaving
        // it again without typing starts none. Emptying the field starts none either, but still
        // resets the flag.
        connect(e, &QLineEdit::editingFinished, this, [this, e, &geaendert] {
            const bool suchen = geaendert && !e->text().trimmed().isEmpty();
            // Reset before the search, so that a further editingFinished sent while the search
            // runs finds the flag false and does not start a second one.
            geaendert = false;
            if (suchen)
                ortSuchen(0, e);
        });
        return z;
    };
    cxDBCheckBoxKleinunternehmerregelung = new QCheckBox(QStringLiteral("Kleinunternehmerregelung (§ 19 UStG)"), primaer);
    cxDBCheckBoxKleinunternehmerregelung->setObjectName(QStringLiteral("cxDBCheckBoxKleinunternehmerregelung"));
    cxDBCheckBoxKleinunternehmerregelung->setToolTip(
        QStringLiteral("Markieren Sie dieses Feld, wenn für Ihre Firma die Kleinunternehmerregelung (§ 19 UStG) gilt."));
    fp->addRow(QStringLiteral("Firmenname"), cxDBTextEditFirmenAngabenName);
    fp->addRow(QStringLiteral("Rechtsform der Firma"), cxDBImageComboBoxFirmenAngabenRechtsform);
    fp->addRow(QStringLiteral("Straße"), cxDBTextEditFirmenAngabenStrasse);
    fp->addRow(QStringLiteral("Land"), cxDBImageComboBoxFirmenAngabenLand);
    fp->addRow(QStringLiteral("PLZ"), suchZeile(cxDBButtonEditFirmenAngabenPLZ, ButtonPLZSuchen, m_plzGeaendert));
    fp->addRow(QStringLiteral("Ort"), suchZeile(cxDBButtonEditFirmenAngabenOrt, ButtonOrtSuchen, m_ortGeaendert));
    fp->addRow(cxDBCheckBoxKleinunternehmerregelung);
    l->addWidget(primaer);

    auto *sekundaer = new QGroupBox(QStringLiteral("Sekundäre Angaben"), inhalt);
    auto *fs = new QFormLayout(sekundaer);
    // Takes the member pointer by reference and sets it, so that each call below both creates the
    // field and adds its row, in the order shown on the page.
    const auto zeile = [fs](const char *beschriftung, QLineEdit *&e, const char *name, const char *hinweis) {
        e = firmenTextFeld(name, QString::fromUtf8(hinweis));
        fs->addRow(QString::fromUtf8(beschriftung), e);
    };
    zeile("Telefon 1", cxDBTextEditFirmenAngabenTelefon1, "cxDBTextEditFirmenAngabenTelefon1",
          "Geben Sie hier die Telefonnummer Ihrer Firma ein.");
    zeile("Telefon 2", cxDBTextEditFirmenAngabenTelefon2, "cxDBTextEditFirmenAngabenTelefon2",
          "Geben Sie hier eine weitere Telefonnummer Ihrer Firma ein.");
    zeile("Mobil", cxDBTextEditFirmenAngabenMobilrufnummer, "cxDBTextEditFirmenAngabenMobilrufnummer",
          "Geben Sie hier die Mobilrufnummer Ihrer Firma ein.");
    zeile("Fax", cxDBTextEditFirmenAngabenFax, "cxDBTextEditFirmenAngabenFax", "Geben Sie hier die Faxnummer Ihrer Firma ein.");
    zeile("Email", cxDBTextEditFirmenAngabenEmail, "cxDBTextEditFirmenAngabenEmail", "Geben Sie hier die Emailadresse Ihrer Firma ein.");
    zeile("Webseite", cxDBTextEditFirmenAngabenWebseite, "cxDBTextEditFirmenAngabenWebseite",
          "Geben Sie hier die Webseite Ihrer Firma ein.");
    zeile("Steuernummer", cxDBTextEditFirmenAngabenSteuernummer, "cxDBTextEditFirmenAngabenSteuernummer",
          "Geben Sie hier die Steuernummer Ihrer Firma ein.");
    zeile("Umsatzsteuer Identnummer", cxDBTextEditFirmenAngabenUmsatzsteuerIdentnummer,
          "cxDBTextEditFirmenAngabenUmsatzsteuerIdentnummer", "Geben Sie hier die Umsatzsteuer Identnummer Ihrer Firma ein.");
    zeile("Gläubiger-Identifikationsnummer (SEPA)", cxDBTextEditGlaeubigerIdentifikationsnummer,
          "cxDBTextEditGlaeubigerIdentifikationsnummer", "Geben Sie hier die Gläubiger-Identifikationsnummer Ihrer Firma ein.");
    l->addWidget(sekundaer);
    l->addStretch(1);
    return inhalt;
}

// Creates the grid, the detail labels and the three actions. Loading is left to the constructor,
// which attaches the query once this method has returned.
QWidget *TFR_Konfiguration_G_Firmendaten01::bankverbindungenBauen()
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    auto *oben = new QHBoxLayout;
    l->addLayout(oben, 1);
    // bankKontoAnzeigen and bankKontoBearbeiten ask the grid for values by these field names, so a
    // name changed here has to be changed there too.
    m_bankGrid = new ConfigurationPageGrid(inhalt, QStringLiteral("cxGridBankverbindungen"),
                                           {{"DEFAULT_ACCOUNT", "Std", true},
                                            {"LABEL", "Bezeichnung", true},
                                            {"ID", "ID", false},
                                            {"KIND", "KIND", false},
                                            {"STATE", "STATE", false},
                                            {"CONTACTID", "CONTACTID", false},
                                            {"BANKING_ACCOUNTOWNER", "Kontoinhaber", false},
                                            {"BANKING_ACCOUNTNO", "Kontonummer", false},
                                            {"BANKNAME", "Name der Bank", false},
                                            {"BANKCODE", "BLZ", false},
                                            {"FINANCIALACCOUNT", "FiBu-Konto", false},
                                            {"BANKING_IBAN", "IBAN", false},
                                            {"BANKING_SWIFT_BIC", "SWIFT / BIC", false}},
                                           QStringLiteral("Bankverbindungen"));
    cxGridBankverbindungen = m_bankGrid->control();
    grid::GridView *v = cxGridBankverbindungenDBTableView1 = m_bankGrid->view();
    // The column is looked up by name and used without a test, so DEFAULT_ACCOUNT has to stay in
    // the list above.
    v->columnByFieldName(QStringLiteral("DEFAULT_ACCOUNT"))->setEditorKind(grid::EditorKind::CheckBox);
    oben->addWidget(cxGridBankverbindungen, 1);

    auto *konto = new QGroupBox(QStringLiteral("Kontodaten"), inhalt);
    auto *fk = new QFormLayout(konto);
    // Each pair holds the address of a label member, and the loop stores the new label through it.
    // The order of the pairs is the order of the rows. A label left out here would stay unset, yet
    // bankKontoAnzeigen writes to all eight.
    for (auto [text, label] : {std::pair{"Kontoinhaber:", &lblKontoinhaber}, std::pair{"Kontonummer:", &lblKontonummer},
                               std::pair{"IBAN:", &lblIBAN}, std::pair{"BLZ:", &lblBLZ}, std::pair{"SWIFT / BIC:", &lblSWIFTBIC},
                               std::pair{"Name der Bank:", &lblBankname}, std::pair{"Status:", &lblStatus},
                               std::pair{"FiBu-Konto:", &lblFibuKonto}}) {
        *label = new QLabel(konto);
        fk->addRow(QString::fromUtf8(text), *label);
    }
    // The financial account is not in use yet.
    fk->setRowVisible(lblFibuKonto, false);
    lblFibuKonto->setEnabled(false);
    oben->addWidget(konto);

    ActionBankKontoEinrichten = new QAction(QStringLiteral("Einrichten..."), this);
    ActionBankKontoBearbeiten = new QAction(QStringLiteral("Bearbeiten..."), this);
    ActionBankKontoLoeschen = new QAction(QStringLiteral("Löschen"), this);
    ActionBankKontoEinrichten->setObjectName(QStringLiteral("ActionBankKontoEinrichten"));
    ActionBankKontoBearbeiten->setObjectName(QStringLiteral("ActionBankKontoBearbeiten"));
    ActionBankKontoLoeschen->setObjectName(QStringLiteral("ActionBankKontoLoeschen"));
    l->addLayout(m_bankGrid->buttonRow(inhalt, {ActionBankKontoEinrichten, ActionBankKontoBearbeiten, ActionBankKontoLoeschen}));
    connect(ActionBankKontoEinrichten, &QAction::triggered, this, [this] { bankKontoEinrichten(); });
    connect(ActionBankKontoBearbeiten, &QAction::triggered, this, [this] { bankKontoBearbeiten(); });
    connect(ActionBankKontoLoeschen, &QAction::triggered, this, [this] { bankKontoLoeschen(); });
    connect(v, &grid::GridView::focusChanged, this, [this] { bankKontoAnzeigen(); });
    // Fires when the rows of the view change. Both the actions and the labels are renewed, since
    // the focused index can stay the same while another row now stands there.
    connect(v, &grid::GridView::rowsChanged, this, [this] {
        bankAktionenNachDaten();
        bankKontoAnzeigen();
    });
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { bankAktionenNachAuswahl(); });

    AdvPopupMenuGridActions = m_bankGrid->menu();
    return inhalt;
}

// Returning true ends the event here, so scrolling the page with the pointer over the closed box
// cannot step to another country. The opened list is a widget of its own and is not watched.
bool TFR_Konfiguration_G_Firmendaten01::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel turns the country list only while it is open.
    if (watched == cxDBImageComboBoxFirmenAngabenLand && event->type() == QEvent::Wheel)
        return true;
    return ConfigurationPage::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Company record

void TFR_Konfiguration_G_Firmendaten01::rechtsformAnzeigenKoennen(const QString &form)
{
    // The comparison is exact: a stored "Ltd" does not match the list's "Ltd." and is added as its
    // own entry. Calling this again with the same form adds nothing. It has to run before the
    // value is shown, as the box can only select an entry it holds.
    QComboBox *c = cxDBImageComboBoxFirmenAngabenRechtsform;
    if (!form.isEmpty() && c->findData(form) < 0)
        c->addItem(form, form);
}

// Runs on each edit of the name and suggests a legal form from it. Once the box holds a form, be
// it chosen, stored or suggested, the test below ends the method, so further typing no longer
// alters it.
void TFR_Konfiguration_G_Firmendaten01::firmenNameGeaendert(const QString &name)
{
    // A chosen legal form is never overwritten.
    if (!cxDBImageComboBoxFirmenAngabenRechtsform->currentData().toString().isEmpty())
        return;
    const QString form = ferolt::configuration::RechtsformAusFirmenNamenErmitteln(name);
    if (form.isEmpty())
        return;
    rechtsformAnzeigenKoennen(form);
    db::FbQuery &firma = Daten().IBOQueryBAS_COMPANY();
    // The row may already be in edit or insert mode from another field; edit is called only when
    // it is in neither.
    if (!firma.isEditing())
        firma.edit();
    firma.field(QStringLiteral("LEGAL_FORM")).setString(form);
}

// Rebuilds the entries of the country box. GesuchteID goes to the list routine, which hands back a
// code in return; the caller receives it through GefundenerCode if that is set. Without lookup
// lists the box ends up empty and the code stays empty. The selection is not restored here, so
// callers follow up with landAnzeigen or landSetzen.
void TFR_Konfiguration_G_Firmendaten01::laenderFuellen(std::int32_t GesuchteID, QString *GefundenerCode)
{
    ferolt::ui::PickItemList items;
    QString code;
    if (lookups::LookupLists *l = firmenListen())
        l->ksdLaender.ComboboxFuellen(items, code, GesuchteID, false, true);
    // Without the country dialog there is nothing to make a new country with.
    if (!ferolt::contacts::lookupEntryDialogs().LandNeuAnlegen)
        items.removeValue(FirmaNeuesLand);
    // Exchanging the entries moves the current index. The signals are held back so that this does
    // not look like a change of country.
    const QSignalBlocker block(cxDBImageComboBoxFirmenAngabenLand);
    cxDBImageComboBoxFirmenAngabenLand->setItems(items);
    if (GefundenerCode)
        *GefundenerCode = code;
}

// Copies the field into the box and never the other way round. A stored code that the list does
// not hold leaves the box without a value, while the row keeps its code.
void TFR_Konfiguration_G_Firmendaten01::landAnzeigen()
{
    const db::Field f = Daten().IBOQueryBAS_COMPANY().field(QStringLiteral("COUNTRY"));
    const QSignalBlocker block(cxDBImageComboBoxFirmenAngabenLand);
    if (f.isNull() || f.asString().isEmpty() || !cxDBImageComboBoxFirmenAngabenLand->setValue(f.asString()))
        cxDBImageComboBoxFirmenAngabenLand->setValue(QVariant());
}

// The one place on this page that writes COUNTRY. An empty code clears the field rather than
// storing an empty text.
void TFR_Konfiguration_G_Firmendaten01::landSetzen(const QString &code)
{
    db::FbQuery &firma = Daten().IBOQueryBAS_COMPANY();
    if (!firma.isEditing())
        firma.edit();
    if (code.isEmpty())
        firma.field(QStringLiteral("COUNTRY")).clear();
    else
        firma.field(QStringLiteral("COUNTRY")).setString(code);
    // Called directly and not left to fieldChanged: after a cancelled new country the field may
    // receive the value it already had, while the box still shows the new-country entry and has to
    // be put back.
    landAnzeigen();
}

// Tells a listener, if one is set, which country now applies. An empty code stands for no country
// or for a newly created one.
void TFR_Konfiguration_G_Firmendaten01::laenderEreignis(const QString &code)
{
    if (const auto &ereignis = Daten().OnLaenderEinstellungenChangeEvent)
        ereignis(this, code);
}

// Sorts the choice into four cases: an entry without a value and the no-country marker both clear
// the field, the new-country marker opens the dialog, and what is left is stored as a code. With
// no entry selected nothing happens.
void TFR_Konfiguration_G_Firmendaten01::landGeaendert()
{
    ferolt::ui::ImageComboBox *c = cxDBImageComboBoxFirmenAngabenLand;
    const QVariant wert = c->value();
    // Tested before the text is used, because a null value would otherwise turn into an ordinary
    // empty code and run on to the rounding settings below.
    if (c->currentIndex() >= 0 && wert.isNull()) {
        landSetzen(QString());
        laenderEreignis(QString());
        return;
    }
    if (c->currentIndex() < 0)
        return;
    const QString code = wert.toString();
    if (code == FirmaKeinLand) {
        landSetzen(QString());
        laenderEreignis(QString());
        return;
    }
    if (code == FirmaNeuesLand) {
        db::FbQuery &firma = Daten().IBOQueryBAS_COMPANY();
        // Read before the dialog opens, as this is the value to go back to if no country is
        // created.
        const QString vorher = firma.field(QStringLiteral("COUNTRY")).asString();
        const auto &dialog = ferolt::contacts::lookupEntryDialogs().LandNeuAnlegen;
        // A missing dialog gives -1 and so takes the same way as a cancelled one.
        const int id = dialog ? dialog(Daten().Transaktion(), QString()) : -1;
        if (id < 1) {
            // A cancelled or refused new country keeps the firm's country as it was.
            landSetzen(vorher);
        } else {
            // The cached list is refreshed in the dialog's own transaction before the box is
            // filled, so that the new country is among the entries and its id can be turned into a
            // code.
            if (lookups::LookupLists *l = firmenListen())
                l->ksdLaender.LaenderlisteAktualisieren(Daten().Transaktion());
            QString neu;
            laenderFuellen(id, &neu);
            landSetzen(neu);
        }
        laenderEreignis(QString());
        return;
    }
    landSetzen(code);
    laenderEreignis(code);
    // Only an ordinary code gets this far. "CH" needs no further note, because the take-over uses
    // that code itself. For "AT" the option becomes sraoNichtAnwenden and "AT" is kept, so that
    // the currency can be looked up later.
    if (code == QLatin1String("CH")) {
        Daten().SchweizerRundungAnwendungsOption = sraoAnwenden;
    } else {
        Daten().SchweizerRundungAnwendungsOption = sraoNichtAnwenden;
        Daten().GeaendertesLandZurWeiterverwendung = code;
    }
}

// Geaendert names the field just edited, or is null for the search button. Example: with "20095"
// typed beside the old city "München", the search gets the postcode and an empty city. With null,
// neither comparison matches and both texts are passed on.
void TFR_Konfiguration_G_Firmendaten01::ortSuchen(std::uint8_t Suchmodus, const QLineEdit *Geaendert)
{
    const QVariant land = cxDBImageComboBoxFirmenAngabenLand->value();
    // An unset country or a marker such as "-t-" is passed as an empty code, so the search never
    // receives a marker as a country.
    const QString code = land.isNull() || land.toString().startsWith(QLatin1Char('-')) ? QString() : land.toString().trimmed();
    // A changed postcode looks for its own place, not for the one still shown beside it (the
    // stale other field would match nothing); the same for a changed city.
    const QString plz = Geaendert == cxDBButtonEditFirmenAngabenOrt ? QString() : cxDBButtonEditFirmenAngabenPLZ->text().trimmed();
    const QString ort = Geaendert == cxDBButtonEditFirmenAngabenPLZ ? QString() : cxDBButtonEditFirmenAngabenOrt->text().trimmed();
    Daten().GeoDatenSetzen(Suchmodus, code, plz, ort, 0);
}

// Runs at the click, not when the settings are taken over, and uses the transaction of the company
// query. The box already has its new state when clicked arrives.
void TFR_Konfiguration_G_Firmendaten01::kleinunternehmerGeaendert()
{
    if (lookups::LookupLists *l = firmenListen())
        l->ksdUmsatzSteuerBefreiung.SetzeStandardUmsatzsteuerbefreiung(Daten().IBOQueryBAS_COMPANY().transaction(), 1,
                                                                        cxDBCheckBoxKleinunternehmerregelung->isChecked());
}

void TFR_Konfiguration_G_Firmendaten01::EinstellungenUebernehmen()
{
    // What is still being typed reaches the row the dialog posts.
    m_bindung->commitPending();
    // The default-values page takes the country's settings over itself when it was opened.
    if (!Daten().Seite(3))
        LandesabhaengigeEinstellungenUebernehmen();
}

// Turns the country choice noted by landGeaendert into basic settings. Example: "CH" switches
// Swiss rounding on and puts the currency sign in front; "AT" switches it off, puts the sign
// behind the amount and looks up the currency for "AT".
void TFR_Konfiguration_G_Firmendaten01::LandesabhaengigeEinstellungenUebernehmen()
{
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k || !k->GrundEinstellungen())
        return;
    TGrundEinstellungen &g = *k->GrundEinstellungen();
    QString code;
    switch (Daten().SchweizerRundungAnwendungsOption) {
    case sraoAnwenden:
        g.SchweizerRundungAktiviert = true;
        g.PreisFormat = pfWaehrungsZeichenVorangestellt;
        code = QStringLiteral("CH");
        break;
    case sraoNichtAnwenden:
        g.SchweizerRundungAktiviert = false;
        g.PreisFormat = pfWaehrungszeichenAngehaengt;
        code = Daten().GeaendertesLandZurWeiterverwendung;
        if (code.isEmpty())
            return;
        break;
    default:
        // No country was noted, so the basic settings stay untouched and their area is not
        // registered as changed.
        return;
    }
    // A negative result means that no currency was found for the code; the one set so far then
    // stays.
    const int waehrung = WaehrungZuLaenderCodeHolen(code);
    if (waehrung >= 0)
        g.WaehrungsID = waehrung;
    // Written with the basic settings, which this page does not show.
    k->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Grundeinstellungen);
}

// Reports every failing field and does not stop at the first. It checks the row, not the widgets,
// which is why pending typing is committed beforehand; otherwise the field still being edited
// would be judged by its old value.
void TFR_Konfiguration_G_Firmendaten01::Pruefen(QString &LetzterFehler)
{
    m_bindung->commitPending();
    db::FbQuery &firma = Daten().IBOQueryBAS_COMPANY();
    // Trimmed, so a mandatory field holding only blanks counts as empty.
    const auto text = [&firma](const char *s) { return firma.field(QLatin1String(s)).asString().trimmed(); };
    const std::pair<const char *, const char *> pflicht[] = {{"NAME1", "FirmenAngabenName"},
                                                             {"STREET", "FirmenAngabenStrasse"},
                                                             {"ZIPCODE", "FirmenAngabenPLZ"},
                                                             {"CITY", "FirmenAngabenOrt"},
                                                             {"COUNTRY", "FirmenAngabenLand"}};
    for (const auto &[s, feld] : pflicht)
        if (text(s).isEmpty())
            Fehler(LetzterFehler, QLatin1String(feld));
    const std::pair<const char *, const char *> nummern[] = {{"PHONE1", "FirmenAngabenTelefon1"},
                                                             {"PHONE2", "FirmenAngabenTelefon2"},
                                                             {"MOBILE", "FirmenAngabenMobilrufnummer"},
                                                             {"FAX", "FirmenAngabenFax"}};
    // A number passes if cleaning it changes nothing. Blanks at either end are already gone and do
    // not count as an error, and an empty number is accepted, since none of the four is mandatory.
    for (const auto &[s, feld] : nummern)
        if (const QString t = text(s); !t.isEmpty() && ferolt::contacts::TelefonnummerBereinigen(t) != t)
            Fehler(LetzterFehler, QLatin1String(feld));
}

// ---------------------------------------------------------------------------------------------
// Bank accounts

void TFR_Konfiguration_G_Firmendaten01::bankKontenNeuLesen()
{
    // Closing and opening runs the query again, which brings in rows written by the account
    // dialogs. The former focus is not kept: the first row is focused, and the actions and labels
    // are renewed to match it.
    db::FbQuery &q = Daten().IBOQueryBAS_BANKINGACCOUNTS();
    q.close();
    q.open();
    m_bankGrid->focusFirstRow();
    bankAktionenNachDaten();
    bankKontoAnzeigen();
}

// Shows the focused row, which need not be the only selected one.
void TFR_Konfiguration_G_Firmendaten01::bankKontoAnzeigen()
{
    const int zeile = cxGridBankverbindungenDBTableView1->focusedRowIndex();
    const auto wert = [this, zeile](const char *feld) { return m_bankGrid->value(zeile, feld); };
    lblKontoinhaber->setText(wert("BANKING_ACCOUNTOWNER").toString());
    lblKontonummer->setText(wert("BANKING_ACCOUNTNO").toString());
    lblIBAN->setText(wert("BANKING_IBAN").toString());
    lblBLZ->setText(wert("BANKCODE").toString());
    lblSWIFTBIC->setText(wert("BANKING_SWIFT_BIC").toString());
    lblBankname->setText(wert("BANKNAME").toString());
    lblFibuKonto->setText(wert("FINANCIALACCOUNT").toString());
    // Only -1 counts as active. A missing value converts to 0 and therefore shows as "Inaktiv".
    lblStatus->setText(wert("STATE").toInt() == -1 ? QStringLiteral("Aktiv") : QStringLiteral("Inaktiv"));
}

// With no accounts there is nothing to edit or delete, so both actions are switched off; creating
// one stays possible.
void TFR_Konfiguration_G_Firmendaten01::bankAktionenNachDaten()
{
    const bool zeilen = cxGridBankverbindungenDBTableView1->recordCount() > 0;
    ActionBankKontoBearbeiten->setEnabled(zeilen);
    ActionBankKontoLoeschen->setEnabled(zeilen);
}

// Editing works on a single account, deleting also on several. With two of three rows selected,
// editing is switched off while deleting stays as bankAktionenNachDaten left it.
void TFR_Konfiguration_G_Firmendaten01::bankAktionenNachAuswahl()
{
    ActionBankKontoBearbeiten->setEnabled(cxGridBankverbindungenDBTableView1->selectedRecordCount() == 1);
}

void TFR_Konfiguration_G_Firmendaten01::bankKontoEinrichten()
{
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    const auto &neu = ferolt::contacts::lookupEntryDialogs().BankKontoNeu;
    // A result below 1 counts as nothing created: the grid is not read again and the dialog is not
    // marked as changed.
    if (neu && neu(Daten().Transaktion(), 0) >= 1) {
        bankKontenNeuLesen();
        Daten().DatenWurdenGeaendert = true;
    }
}

void TFR_Konfiguration_G_Firmendaten01::bankKontoBearbeiten()
{
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    // The account comes from the focused row. Without an id there is nothing to open, and the
    // method ends quietly.
    const QVariant id = m_bankGrid->value(cxGridBankverbindungenDBTableView1->focusedRowIndex(), "ID");
    const auto &bearbeiten = ferolt::contacts::lookupEntryDialogs().BankKontoBearbeiten;
    if (!bearbeiten || id.isNull())
        return;
    if (bearbeiten(Daten().Transaktion(), id.toInt(), 0) >= 1) {
        bankKontenNeuLesen();
        Daten().DatenWurdenGeaendert = true;
    }
}

// The account row stays in the table and is only marked; it also stops being the default account.
// For id 7 the first update covers ID=7, and the second sets PAYMENT_SOURCEID from 7 to -1. If the
// first one fails, the payment terms are left alone.
bool TFR_Konfiguration_G_Firmendaten01::bankKontoAlsGeloeschtMarkieren(int id)
{
    db::FbTransaction *t = Daten().Transaktion();
    if (!DatensaetzeAktualisieren(t, QStringLiteral("BAS_BANKINGACCOUNTS"), QStringLiteral("DELETED = -1, DEFAULT_ACCOUNT = 0"),
                                  QStringLiteral("ID=%1").arg(id)))
        return false;
    // Payment terms that named the account as their source lose it.
    DatensaetzeAktualisieren(t, QStringLiteral("SUP_PAYMENT_CONDITIONS"), QStringLiteral("PAYMENT_SOURCEID = -1"),
                             QStringLiteral("PAYMENT_SOURCEID=%1").arg(id));
    return true;
}

void TFR_Konfiguration_G_Firmendaten01::bankKontoLoeschen()
{
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    // The keys are fetched before anything is changed, as reading the accounts again replaces the
    // rows and moves the focus. They are used as account ids below.
    const QVariantList ids = cxGridBankverbindungenDBTableView1->selectedKeys();
    if (ids.isEmpty())
        return;
    // One account gets the general question about deleting; several get a question of their own
    // and a closing message with the counts.
    if (ids.size() == 1) {
        if (ids.first().isNull() || FrageDatenLoeschen() != ferolt::ui::ButtonYes)
            return;
        if (bankKontoAlsGeloeschtMarkieren(ids.first().toInt())) {
            bankKontenNeuLesen();
            Daten().DatenWurdenGeaendert = true;
        }
        return;
    }
    if (FrageJaNein(QStringLiteral("Möchten Sie die ausgewählten Konten wirklich löschen?")) != ferolt::ui::ButtonYes)
        return;
    int geloescht = 0, fehlgeschlagen = 0;
    // Holds back the view while several rows are marked. The loop has no early return, so the
    // matching endUpdate is always reached before the message and the new reading.
    cxGridBankverbindungenDBTableView1->beginUpdate();
    for (const QVariant &id : ids) {
        bool zahl = false;
        const int n = id.toInt(&zahl);
        // Keys that are no positive number are passed over and counted neither as deleted nor as
        // failed. Example: of five keys one is unusable, three are marked and one fails; the
        // message then gets 5, 3 and 1.
        if (!zahl || n <= 0)
            continue;
        bankKontoAlsGeloeschtMarkieren(n) ? ++geloescht : ++fehlgeschlagen;
    }
    cxGridBankverbindungenDBTableView1->endUpdate();
    MeldungNichtAlleKontenGeloescht(int(ids.size()), geloescht, fehlgeschlagen);
    // Even a partly successful run has changed data, so one deleted account is enough to read the
    // grid again and mark the dialog as changed.
    if (geloescht > 0) {
        bankKontenNeuLesen();
        Daten().DatenWurdenGeaendert = true;
    }
}

// Stores a factory under the page's link number. No page is built here; each call of the factory
// makes a new one, with the given parent as its owner.
void FirmendatenSeiteRegistrieren()
{
    KonfigurationsSeiteRegistrieren(FirmendatenLink, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TFR_Konfiguration_G_Firmendaten01(dm, parent);
    });
}

} // namespace ferolt::configurationdialog
