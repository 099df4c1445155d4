#include "uFR_MahnungBearbeitenFrame01.h"

#include "uFR_MahnungBearbeitenFrameDM.h"
#include "uUN_Mahnungen.h"
#include "uUN_MahnungsVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PickListController.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/DocumentRemarks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "reporting/richtext/uFO_TextBausteinAuswahlAnzeigen01.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace ferolt::dunning {

using namespace documenteditors;

namespace {

constexpr int SeiteAnmerkungenMahnung = 4;

QString betragText(double v) { return QLocale(QLocale::German).toString(v, 'f', 2) + QStringLiteral(" €"); }

QLabel *wertLabel(QWidget *p, const char *name)
{
    auto *l = new QLabel(p);
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QString betreffSpalte(int sprache) { return QStringLiteral("DUNNING_NAME_L%1").arg(sprache, 2, 10, QLatin1Char('0')); }

} // namespace

TFR_MahnungBearbeitenFrame01::TFR_MahnungBearbeitenFrame01(QWidget *host, TFR_MahnungBearbeitenFrameDM &Modul)
    : QWidget(host), m_modul(Modul)
{
    aufbauen();
}

TFR_MahnungBearbeitenFrame01::~TFR_MahnungBearbeitenFrame01() { DataSourceZuweisungenEntfernen(); }

void TFR_MahnungBearbeitenFrame01::aufbauen()
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    AdvOfficePager1 = new HeadPager(this);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    Partner = new PartnerPanel(QStringLiteral("Der zu diesem Mahnung hinterlegte Kunde ist ein..."), AdvOfficePager1);
    Kopffelder = new HeadFieldsPanel(QStringLiteral("Mahnung"), AdvOfficePager1);
    IndividuelleFelder = new IndividualFieldsPage(AdvOfficePager1);
    Texte = new TextsPage(AdvOfficePager1);
    Anmerkungen = new RemarksPage(QStringLiteral("Mahnung:"), AdvOfficePager1);
    AdvOfficePager1->addTab(Partner, QStringLiteral("Adresse"));
    AdvOfficePager1->addTab(Kopffelder, QStringLiteral("Einstellungen"));
    AdvOfficePager1->addTab(IndividuelleFelder, QStringLiteral("Individ. Felder"));
    AdvOfficePager1->addTab(Texte, QStringLiteral("Textbausteine"));
    AdvOfficePager1->addTab(Anmerkungen, QStringLiteral("Anmerkungen"));
    l->addWidget(AdvOfficePager1, 3);

    // A letter has a date, clerk, number and salutation; the rest of the head fields is the
    // position documents'.
    HeadFieldsPanel &k = *Kopffelder;
    for (QWidget *w : std::initializer_list<QWidget *>{k.cxDBDateEditLieferdatum, k.cxDBTextEditUStIdNr, k.cxDBImageComboBoxUmsatzsteuerbefreiung,
                                                       k.cxDBImageComboBoxKategorie, k.cxDBImageComboBoxStatus,
                                                       k.cxDBImageComboBoxStdZahlungskondition, k.cxDBImageComboBoxStdLieferkondition,
                                                       k.cxDBCheckBoxAlwaysValid})
        if (auto *form = qobject_cast<QFormLayout *>(w->parentWidget()->layout()))
            form->setRowVisible(w, false);
    // The number is the wizard's; it is shown, not retyped here.
    k.DIRegExMaskEditNummer->setReadOnly(true);
    k.cxImageComboBoxNummernKreisAuswahl->setEnabled(false);
    // Payment and delivery texts are not part of a dunning letter.
    Texte->RzPageControlTextbausteine->setTabVisible(2, false);
    Texte->RzPageControlTextbausteine->setTabVisible(3, false);

    auto *unten = new QHBoxLayout;
    cxGroupBoxRechnungsdetails = new QGroupBox(QStringLiteral("Rechnungsdetails"), this);
    cxGroupBoxRechnungsdetails->setObjectName(QStringLiteral("cxGroupBoxRechnungsdetails"));
    auto *rf = new QFormLayout(cxGroupBoxRechnungsdetails);
    Rechnungsnummer = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelRechnungsnummer");
    Rechnungsdatum = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelRechnungsdatum");
    Rechnungsbetrag = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelRechnungsbetrag");
    NochZuZahlen = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelNochZuZahlen");
    Zahlungskondition = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelZahlungskondition");
    FaelligAm = wertLabel(cxGroupBoxRechnungsdetails, "cxDBLabelFaelligAm");
    rf->addRow(QStringLiteral("Rechnungsnummer:"), Rechnungsnummer);
    rf->addRow(QStringLiteral("Rechnungsdatum:"), Rechnungsdatum);
    rf->addRow(QStringLiteral("Rechnungsbetrag:"), Rechnungsbetrag);
    rf->addRow(QStringLiteral("Noch zu zahlen:"), NochZuZahlen);
    rf->addRow(QStringLiteral("Zahlungskondition:"), Zahlungskondition);
    rf->addRow(QStringLiteral("Fällig am:"), FaelligAm);
    unten->addWidget(cxGroupBoxRechnungsdetails, 1);

    cxGroupBoxMahnungseinstellungen = new QGroupBox(QStringLiteral("Mahnungseinstellungen"), this);
    cxGroupBoxMahnungseinstellungen->setObjectName(QStringLiteral("cxGroupBoxMahnungseinstellungen"));
    auto *mf = new QFormLayout(cxGroupBoxMahnungseinstellungen);
    cxDBLabelVerzugszinsen = wertLabel(cxGroupBoxMahnungseinstellungen, "cxDBLabelVerzugszinsen");
    cxDBCurrencyEditZinssatz = new QDoubleSpinBox(cxGroupBoxMahnungseinstellungen);
    cxDBCurrencyEditZinssatz->setObjectName(QStringLiteral("cxDBCurrencyEditZinssatz"));
    cxDBCurrencyEditZinssatz->setRange(0, 100);
    cxDBCurrencyEditZinssatz->setDecimals(2);
    cxDBCurrencyEditZinssatz->setSuffix(QStringLiteral(" %"));
    cxDBCheckBoxVerzugszinsen = new QCheckBox(QStringLiteral("Verzugszinsen berechnen"), cxGroupBoxMahnungseinstellungen);
    cxDBCheckBoxVerzugszinsen->setObjectName(QStringLiteral("cxDBCheckBoxVerzugszinsen"));
    cxDBCurrencyEditMahngebuehr = new QDoubleSpinBox(cxGroupBoxMahnungseinstellungen);
    cxDBCurrencyEditMahngebuehr->setObjectName(QStringLiteral("cxDBCurrencyEditMahngebuehr"));
    // A fee is never negative; it only adds to what is owed.
    cxDBCurrencyEditMahngebuehr->setRange(0, 1e9);
    cxDBCurrencyEditMahngebuehr->setDecimals(2);
    cxDBCurrencyEditMahngebuehr->setSuffix(QStringLiteral(" €"));
    cxDBLabelMahnstufe = wertLabel(cxGroupBoxMahnungseinstellungen, "cxDBLabelMahnstufe");
    cxDBTextEditBetreff = new QLineEdit(cxGroupBoxMahnungseinstellungen);
    cxDBTextEditBetreff->setObjectName(QStringLiteral("cxDBTextEditBetreff"));
    cxDBTextEditBetreff->setMaxLength(50);
    cxCheckBoxSammelmahnung = new QCheckBox(QStringLiteral("Diese Mahnung gehört zu einer Sammelmahnung"), cxGroupBoxMahnungseinstellungen);
    cxCheckBoxSammelmahnung->setObjectName(QStringLiteral("cxCheckBoxSammelmahnung"));
    cxCheckBoxSammelmahnung->setEnabled(false);
    mf->addRow(QStringLiteral("Betrag der Verzugszinsen:"), cxDBLabelVerzugszinsen);
    mf->addRow(QStringLiteral("Zinssatz:"), cxDBCurrencyEditZinssatz);
    mf->addRow(QString(), cxDBCheckBoxVerzugszinsen);
    mf->addRow(QStringLiteral("Mahngebühren:"), cxDBCurrencyEditMahngebuehr);
    mf->addRow(QStringLiteral("Mahnstufe:"), cxDBLabelMahnstufe);
    mf->addRow(QStringLiteral("Betreff:"), cxDBTextEditBetreff);
    mf->addRow(QString(), cxCheckBoxSammelmahnung);
    unten->addWidget(cxGroupBoxMahnungseinstellungen, 1);
    l->addLayout(unten, 2);

    PartnerPanel &p = *Partner;
    PartnerFelderBinden(m_binder, p);
    m_binder.dateEdit(k.cxDBDateEditDatum, QStringLiteral("DUNNING_DATE"));
    m_binder.memo(Anmerkungen->cxDBMemoAnmerkungen, QStringLiteral("NOTES"));
    m_binder.spinEdit(cxDBCurrencyEditZinssatz, QStringLiteral("DEFAULT_INTEREST_PERCENT"));
    m_binder.spinEdit(cxDBCurrencyEditMahngebuehr, QStringLiteral("DUNNING_FEE_LC"));
    IndividuelleFelderBinden(m_binder, *IndividuelleFelder);

    connect(p.cxDBRadioGroupKontaktart, &QButtonGroup::idClicked, this, [this] {
        if (!m_handler.detached())
            KontaktArtAnwenden();
    });
    connect(cxDBCheckBoxVerzugszinsen, &QCheckBox::clicked, this, [this](bool ein) {
        if (!m_handler.detached())
            VerzugszinsenUmschalten(ein);
    });
    connect(cxDBCurrencyEditZinssatz, &QDoubleSpinBox::editingFinished, this, [this] {
        if (!m_handler.detached())
            VerzugszinsenNeuBerechnen();
    });
    connect(cxDBCurrencyEditMahngebuehr, &QDoubleSpinBox::editingFinished, this, [this] {
        if (m_handler.detached())
            return;
        m_binder.commitPending();
        m_modul.GesamtBetragDerMahnungNeuBerechnen();
        betraegeAnzeigen();
    });
    connect(cxDBTextEditBetreff, &QLineEdit::textEdited, this, [this] {
        if (!m_handler.detached())
            betreffSchreiben();
    });
    connect(Texte->cxImageComboBoxTextbausteineSprache, &QComboBox::activated, this, [this] {
        SpracheWaehlen(Texte->cxImageComboBoxTextbausteineSprache->value().toInt());
    });
    // The tab follows the recipient's name.
    for (QLineEdit *e : {p.cxDBTextEditKontaktname, p.cxDBTextEditNachname})
        connect(e, &QLineEdit::textEdited, this, [this](const QString &name) { tabTitelSetzen(name); });
    connect(p.cxTextEditSucheKundennummer, &QLineEdit::returnPressed, this, [this] { KundeAuswaehlen(); });
    connect(p.ButtonKundeAuswaehlen, &QPushButton::clicked, this, [this] { KundeAuswaehlen(); });
    connect(p.ButtonKundeNeu, &QPushButton::clicked, this, [this] { KundeNeuAnlegen(); });
    connect(p.ButtonKundeBearbeiten, &QPushButton::clicked, this, [this] { KundeBearbeiten(); });
    connect(p.cxRadioButtonFreierKunde, &QRadioButton::clicked, this, [this] {
        if (!m_handler.detached())
            KundenArtUmschalten(0);
    });
    connect(p.cxRadioButtonStammdatenKunde, &QRadioButton::clicked, this, [this] {
        if (!m_handler.detached())
            KundenArtUmschalten(1);
    });
    connect(p.cxDBTextEditPLZ, &QLineEdit::editingFinished, this, [this] {
        if (!m_handler.detached() && !m_modul.SchreibschutzAktiv)
            OrtZurPLZErgaenzen(m_modul.ZuVerwendendeTransaktion, *m_modul.KopfDaten(), *Partner);
    });
    connect(Texte->RzURLLabelSchlusstextAuswahl, &QLabel::linkActivated, this, [this] { TextbausteinAuswaehlen(); });
    connect(p.ButtonAdresseAuswaehlen, &QPushButton::clicked, this, [this] {
        if (!m_modul.SchreibschutzAktiv
            && KopfAnschriftAuswaehlen(*m_modul.KopfDaten(), m_modul.ZuVerwendendeTransaktion, QStringLiteral("für die Mahnung")))
            nachPartnerWahl();
    });
    connect(p.ButtonAnsprechpartnerAuswaehlen, &QPushButton::clicked, this, [this] {
        if (!m_modul.SchreibschutzAktiv && KopfAnsprechpartnerAuswaehlen(*m_modul.KopfDaten(), m_modul.ZuVerwendendeTransaktion))
            nachPartnerWahl();
    });
    p.ButtonAdresseZuruecksetzen->setEnabled(false);
}

void TFR_MahnungBearbeitenFrame01::tabTitelSetzen(const QString &Name)
{
    QWidget *seite = parentWidget();
    if (!seite)
        return;
    const QString titel = Name.trimmed().isEmpty() ? QStringLiteral("MA ...")
                                                   : processing::DokumentTabTitel(documents::VorgangsArtTraits(5)->Texte.TabTitel, Name);
    seite->setWindowTitle(titel);
    for (QWidget *w = seite->parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w); tabs && tabs->indexOf(seite) >= 0) {
            tabs->setTabText(tabs->indexOf(seite), titel);
            break;
        }
}

void TFR_MahnungBearbeitenFrame01::KundeAuswaehlen()
{
    if (m_modul.SchreibschutzAktiv || !Partner->cxRadioButtonStammdatenKunde->isChecked())
        return;
    TKunde kunde;
    int id = 0;
    if (KundeSuchenOderAuswaehlen(m_modul.ZuVerwendendeTransaktion, *Partner, id, kunde))
        KundenDatenUebernehmen(id, kunde);
}

void TFR_MahnungBearbeitenFrame01::KundeNeuAnlegen()
{
    if (m_modul.SchreibschutzAktiv)
        return;
    TKunde kunde;
    int id = 0;
    if (KundeNeuImEditor(m_modul.ZuVerwendendeTransaktion, id, kunde))
        KundenDatenUebernehmen(id, kunde);
}

void TFR_MahnungBearbeitenFrame01::KundeBearbeiten()
{
    if (m_modul.SchreibschutzAktiv)
        return;
    const int id = m_modul.KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger();
    TKunde kunde;
    if (KundeImEditorBearbeiten(m_modul.ZuVerwendendeTransaktion, id, kunde))
        KundenDatenUebernehmen(id, kunde);
}

void TFR_MahnungBearbeitenFrame01::KundenDatenUebernehmen(int ID, const TKunde &Kunde)
{
    db::DataSet &k = *m_modul.KopfDaten();
    if (m_modul.SchreibschutzAktiv || ID < 1)
        return;
    m_binder.commitPending();
    if (!k.isEditing())
        k.edit();
    processing::KontaktAnschriftInKopfEintragen(k, Kunde.GemeinsameKontaktdaten);
    k.field(QStringLiteral("CONTACTID")).setInteger(ID);
    m_modul.ZuVerwendendeSprache = IntZuSprache(Kunde.GemeinsameKontaktdaten.SpracheSchriftverkehr);
    {
        HandlerGuard::Scope aus(m_handler);
        Partner->cxRadioButtonStammdatenKunde->setChecked(true);
        Partner->cxTextEditSucheKundennummer->setText(Kunde.GemeinsameKontaktdaten.Nummer_intern);
    }
    m_modul.pub_KontaktBzwProduktAnmerkungenLaden();
    m_binder.refresh();
    listenAnbinden();
    const int art = k.field(QStringLiteral("CONTACT_KIND")).asInteger();
    Partner->cxPageControlPersoenlicheDaten->setCurrentWidget(art == 1 ? Partner->cxTabSheetPrivatperson : Partner->cxTabSheetUnternehmen);
    tabTitelSetzen(Kunde.GemeinsameKontaktdaten.NachnameFirmenname);
    stammdatenAktionenAktualisieren();
    AnmerkungenSeiteAktualisieren();
}

void TFR_MahnungBearbeitenFrame01::KundenArtUmschalten(int Modus)
{
    if (m_modul.SchreibschutzAktiv)
        return;
    if (Modus == 0) {
        // A free recipient: the texts stay, the links to the master data go.
        db::DataSet &k = *m_modul.KopfDaten();
        if (!k.isEditing())
            k.edit();
        for (const char *f : {"CONTACTID", "ADDRESSID", "PERSONID"})
            k.field(QString::fromLatin1(f)).setInteger(0);
        Partner->cxTextEditSucheKundennummer->clear();
        m_modul.pub_KontaktBzwProduktAnmerkungenLaden();
        AnmerkungenSeiteAktualisieren();
    }
    stammdatenAktionenAktualisieren();
}

void TFR_MahnungBearbeitenFrame01::nachPartnerWahl()
{
    m_binder.refresh();
    listenAnbinden();
}

void TFR_MahnungBearbeitenFrame01::stammdatenAktionenAktualisieren()
{
    PartnerPanel &p = *Partner;
    db::DataSet *k = m_modul.KopfDaten();
    const bool offen = !m_modul.SchreibschutzAktiv;
    const bool stammdaten = p.cxRadioButtonStammdatenKunde->isChecked();
    p.cxTextEditSucheKundennummer->setEnabled(offen && stammdaten);
    p.ButtonKundeAuswaehlen->setEnabled(offen && stammdaten);
    p.ButtonKundeNeu->setEnabled(offen);
    const bool mitKunde = offen && k && k->isOpen() && k->field(QStringLiteral("CONTACTID")).asInteger() > 0;
    p.ButtonKundeBearbeiten->setEnabled(mitKunde);
    p.ButtonAdresseAuswaehlen->setEnabled(mitKunde);
    p.ButtonAnsprechpartnerAuswaehlen->setEnabled(mitKunde);
}

void TFR_MahnungBearbeitenFrame01::TextbausteinAuswaehlen()
{
    db::DataSet &k = *m_modul.KopfDaten();
    if (m_modul.SchreibschutzAktiv || !k.isOpen())
        return;
    TTextbausteinSprachAuswahl sprachen;
    const int id = reporting::TextBausteinAuswahlAnzeigen(m_modul.ZuVerwendendeTransaktion, 5, sprachen, m_sprache);
    if (id <= 0)
        return;
    Texte->schreiben();
    if (processing::TextbausteinInKopfUebernehmen(m_modul.ZuVerwendendeTransaktion, k, id, sprachen) == 0)
        Texte->binden(&k, m_sprache);
}

void TFR_MahnungBearbeitenFrame01::AktualisierenNachCreate()
{
    db::DataSet *k = m_modul.KopfDaten();
    HandlerGuard::Scope aus(m_handler);
    m_binder.bind(k);
    connect(m_binder.binding(), &ui::FieldBinding::changed, this, [this](const QString &f) {
        if (f == QLatin1String("NOTES"))
            AnmerkungenSeiteAktualisieren();
    });
    Kopffelder->DIRegExMaskEditNummer->setText(k->field(QStringLiteral("DUNNINGNO")).asString());
    listenAnbinden();
    const int art = k->field(QStringLiteral("CONTACT_KIND")).asInteger();
    Partner->cxPageControlPersoenlicheDaten->setCurrentWidget(art == 1 ? Partner->cxTabSheetPrivatperson : Partner->cxTabSheetUnternehmen);
    if (k->field(QStringLiteral("CONTACTID")).asInteger() >= 1)
        Partner->cxRadioButtonStammdatenKunde->setChecked(true);
    else
        Partner->cxRadioButtonFreierKunde->setChecked(true);
    stammdatenAktionenAktualisieren();
    if (lookups::LookupLists *l = lookups::LookupLists::current()) {
        ui::PickItemList sprachen;
        l->ksdSprachen.ComboboxFuellen(sprachen, m_modul.ZuVerwendendeSprache, false);
        QSignalBlocker sperre(Texte->cxImageComboBoxTextbausteineSprache);
        Texte->cxImageComboBoxTextbausteineSprache->setItems(sprachen);
        Texte->cxImageComboBoxTextbausteineSprache->setValue(1);
    }
    SpracheWaehlen(1);
    cxDBCheckBoxVerzugszinsen->setChecked(k->field(QStringLiteral("DEFAULT_INTEREST_ACTIVE")).asInteger() != 0);
    cxDBCurrencyEditZinssatz->setEnabled(cxDBCheckBoxVerzugszinsen->isChecked());
    cxCheckBoxSammelmahnung->setChecked(k->field(QStringLiteral("MAIN_COLLECTIONID")).asInteger() != 0 ||
                                        IstHauptMahnungEinerSammelMahnung(m_modul.ZuVerwendendeTransaktion, m_modul.DatensatzID));
    cxDBLabelMahnstufe->setText(QString::number(k->field(QStringLiteral("DUNNING_LEVEL")).asInteger()));
    RechnungsDetailsAnzeigen();
    betraegeAnzeigen();
    IndividuelleFelderSetzen();
    AnmerkungenSeiteAktualisieren();
    SchreibschutzAnzeigen();
}

// The family's pick lists of the partner and the salutation, filled and set to the head's values
// (the country "AT" of a letter shows as Austria); the clerks of the module's list.
void TFR_MahnungBearbeitenFrame01::listenAnbinden()
{
    PartnerPanel &p = *Partner;
    HeadFieldsPanel &h = *Kopffelder;
    if (!Listen) {
        PickListController::Document d;
        d.head = m_modul.KopfDaten();
        d.transaction = [this] { return m_modul.ZuVerwendendeTransaktion; };
        d.readOnly = [this] { return m_modul.SchreibschutzAktiv; };
        d.language = [this] { return int(m_modul.ZuVerwendendeSprache); };
        d.shown = [this] { m_binder.refresh(); };
        Listen = new PickListController(d, this);
        const auto spec = [](HeadPickList l) { return headPickListSpec(documents::TVorgangsArt(5), l); };
        Listen->attach(h.cxDBImageComboBoxBriefanrede, spec(HeadPickList::Briefanrede));
        Listen->attach(p.cxDBImageComboBoxAnrede, spec(HeadPickList::Anrede));
        Listen->attach(p.cxDBImageComboBoxTitel, spec(HeadPickList::Titel));
        Listen->attach(p.cxDBImageComboBoxLand, spec(HeadPickList::Land));
        Listen->attach(p.cxDBImageComboBoxAnsprechpartnerAnrede, spec(HeadPickList::AnsprechpartnerAnrede));
        Listen->attach(p.cxDBImageComboBoxAnsprechpartnerTitel, spec(HeadPickList::AnsprechpartnerTitel));
    }
    Listen->zeigen({h.cxDBImageComboBoxBriefanrede, p.cxDBImageComboBoxAnrede, p.cxDBImageComboBoxTitel, p.cxDBImageComboBoxLand,
                    p.cxDBImageComboBoxAnsprechpartnerAnrede, p.cxDBImageComboBoxAnsprechpartnerTitel});
    Listen->SachbearbeiterZeigen(h.cxDBExtLookupComboBoxSachbearbeiter, m_modul.Sachbearbeiter());
}

void TFR_MahnungBearbeitenFrame01::DataSourceZuweisungenEntfernen()
{
    // Nothing of the frame may touch the module's datasets after this.
    m_binder.unbind();
    if (Texte)
        Texte->loesen();
    m_handler.detach();
}

void TFR_MahnungBearbeitenFrame01::EditValueChangedEventsEntfernen()
{
    m_binder.commitPending();
    if (Texte)
        Texte->schreiben();
    m_handler.detach();
}

void TFR_MahnungBearbeitenFrame01::SpracheWaehlen(int Sprache)
{
    Texte->schreiben();
    m_sprache = Sprache < 1 || Sprache > 10 ? 1 : Sprache;
    Texte->binden(m_modul.KopfDaten(), m_sprache);
    HandlerGuard::Scope aus(m_handler);
    cxDBTextEditBetreff->setText(m_modul.KopfDaten()->field(betreffSpalte(m_sprache)).asString());
}

void TFR_MahnungBearbeitenFrame01::betreffSchreiben()
{
    db::DataSet *k = m_modul.KopfDaten();
    if (m_modul.SchreibschutzAktiv || !k->isOpen())
        return;
    if (!k->isEditing())
        k->edit();
    db::Field &f = k->field(betreffSpalte(m_sprache));
    if (cxDBTextEditBetreff->text().isEmpty())
        f.clear();
    else
        f.setString(cxDBTextEditBetreff->text());
}

void TFR_MahnungBearbeitenFrame01::KontaktArtAnwenden()
{
    if (m_modul.SchreibschutzAktiv)
        return;
    db::DataSet *k = m_modul.KopfDaten();
    const int art = Partner->cxDBRadioGroupKontaktart->checkedId();
    if (art != 1 && art != 2)
        return;
    if (!k->isEditing())
        k->edit();
    k->field(QStringLiteral("CONTACT_KIND")).setInteger(art);
    // A company has no first name, a private person no name addition.
    k->field(art == 2 ? QStringLiteral("NAME2") : QStringLiteral("NAME3")).clear();
    Partner->cxPageControlPersoenlicheDaten->setCurrentWidget(art == 2 ? Partner->cxTabSheetUnternehmen : Partner->cxTabSheetPrivatperson);
    m_binder.refresh();
}

void TFR_MahnungBearbeitenFrame01::VerzugszinsenNeuBerechnen()
{
    m_binder.commitPending();
    m_modul.GesamtBetragDerMahnungNeuBerechnen();
    betraegeAnzeigen();
}

void TFR_MahnungBearbeitenFrame01::VerzugszinsenUmschalten(bool Ein)
{
    db::DataSet *k = m_modul.KopfDaten();
    if (m_modul.SchreibschutzAktiv)
        return;
    HandlerGuard::Scope aus(m_handler);
    if (!Ein && FrageJaNein(QStringLiteral("Soll der Betrag für die Verzugzinsen wirklich gelöscht werden?")) != ui::ButtonYes) {
        cxDBCheckBoxVerzugszinsen->setChecked(true);
        return;
    }
    m_binder.commitPending();
    if (!k->isEditing())
        k->edit();
    k->field(QStringLiteral("DEFAULT_INTEREST_ACTIVE")).setInteger(Ein ? -1 : 0);
    if (Ein) {
        const TGrundEinstellungen *g = AktiveGrundEinstellungen();
        const int art = k->field(QStringLiteral("CONTACT_KIND")).asInteger();
        if (g && art == 2)
            k->field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).setDouble(g->Verzugszinsen.ZinssatzGeschaeftskunden);
        else if (g && art == 1)
            k->field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).setDouble(g->Verzugszinsen.ZinssatzPrivatkunden);
        k->field(QStringLiteral("DEFAULT_INTEREST_DATE")).setDateTime(MahnungsJetzt());
    } else {
        k->field(QStringLiteral("DEFAULT_INTEREST_PERCENT")).setDouble(0);
        k->field(QStringLiteral("DEFAULT_INTEREST_DATE")).clear();
    }
    cxDBCurrencyEditZinssatz->setEnabled(Ein);
    m_modul.GesamtBetragDerMahnungNeuBerechnen();
    m_binder.refresh();
    betraegeAnzeigen();
}

void TFR_MahnungBearbeitenFrame01::RechnungsDetailsAnzeigen()
{
    db::FbQuery &r = m_modul.RechnungsDetails();
    const bool da = r.isOpen() && !r.eof();
    const QLocale de(QLocale::German);
    Rechnungsnummer->setText(da ? r.field(QStringLiteral("INVOICENO")).asString() : QString());
    Rechnungsdatum->setText(da ? de.toString(r.field(QStringLiteral("INVOICE_DATE")).asDateTime().date(), QStringLiteral("dd.MM.yyyy")) : QString());
    Rechnungsbetrag->setText(da ? betragText(r.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble()) : QString());
    NochZuZahlen->setText(da ? betragText(m_modul.RechnungOffen()) : QString());
    QString kondition;
    if (lookups::LookupLists *l = lookups::LookupLists::current(); da && l)
        kondition = l->ksdZahlungskonditionen.NameZuID(r.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger());
    Zahlungskondition->setText(kondition);
    const QDateTime faellig = m_modul.RechnungFaelligAm();
    FaelligAm->setText(faellig.isValid() ? de.toString(faellig.date(), QStringLiteral("dd.MM.yyyy")) : QString());
}

void TFR_MahnungBearbeitenFrame01::betraegeAnzeigen()
{
    db::DataSet *k = m_modul.KopfDaten();
    cxDBLabelVerzugszinsen->setText(betragText(k->field(QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC")).asDouble()));
    NochZuZahlen->setText(m_modul.RechnungsDetails().isOpen() && !m_modul.RechnungsDetails().eof() ? betragText(m_modul.RechnungOffen()) : QString());
}

void TFR_MahnungBearbeitenFrame01::SchreibschutzAnzeigen()
{
    const bool nur = m_modul.SchreibschutzAktiv;
    m_binder.setReadOnly(nur);
    Texte->setReadOnly(nur);
    IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten->setVisible(!nur);
    for (QWidget *w : std::initializer_list<QWidget *>{Partner, Kopffelder, IndividuelleFelder, Anmerkungen->cxDBMemoAnmerkungen,
                                                       cxGroupBoxMahnungseinstellungen})
        w->setEnabled(!nur);
}

void TFR_MahnungBearbeitenFrame01::IndividuelleFelderSetzen()
{
    TGlobal *g = Global();
    TKonfiguration *konfig = g ? g->glKonfiguration.get() : nullptr;
    configuration::TIndividuelleFelder *f = konfig ? konfig->IndividuelleFelder() : nullptr;
    if (!f)
        return;
    const TDatenArt art = documents::VorgangsArtTraits(5)->DatenArt;
    IndividuelleFelder->setzen(f->AnzahlFelder(art), [&](int n) {
        const configuration::TIndividuellesFeld feld = f->Feld(art, n - 1);
        return std::pair{feld.Beschriftung, feld.Aktiviert};
    });
}

void TFR_MahnungBearbeitenFrame01::AnmerkungenSeiteAktualisieren()
{
    db::DataSet *k = m_modul.KopfDaten();
    processing::DocumentRemarks &r = m_modul.Anmerkungen();
    const QString notiz = k && k->isOpen() ? k->field(QStringLiteral("NOTES")).asString() : QString();
    const QString titel = RemarksPage::Beschriftung(notiz, r.Anzahl());
    AdvOfficePager1->setTabText(SeiteAnmerkungenMahnung, titel);
    AdvOfficePager1->tabBar()->setTabTextColor(SeiteAnmerkungenMahnung, titel.contains(QLatin1Char('(')) ? Qt::red : Qt::black);
    Anmerkungen->zeigen(r.Tabelle());
}

} // namespace ferolt::dunning
