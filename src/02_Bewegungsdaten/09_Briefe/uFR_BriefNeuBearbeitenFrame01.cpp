/*
 * Builds and runs the editing page of one letter: recipient, settings, individual fields and
 * remarks on tabs, with subject and rich text body below. The data module owns the head record; a
 * binder couples the plain fields to it, while subject and body are written by hand into the
 * column of the current language. Changes of the recipient run through kontaktGeaendert, which
 * brings the display back in line with the head. Loading code detaches the handlers so that it is
 * not taken for typing. After construction AktualisierenNachCreate has to run once to bind and
 * fill everything.
 */
#include "uFR_BriefNeuBearbeitenFrame01.h"

#include "BriefLineal.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/DocumentLookupRowDialog.h"
#include "documents/editors/FieldLengthCheck.h"
#include "documents/editors/FrameParts.h"
#include "documents/processing/DocumentRemarks.h"
#include "documents/processing/HeadDocumentModule.h"
#include <QTabBar>
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PickListController.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/PickListWidgets.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "reporting/richtext/uFO_TextbausteinNeuBearbeiten01.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::letters {

namespace {

// Builds the two-digit column suffix of a language: 3 gives _L03, as in BODY_TEXT_L03.
QString slotFrame(int n) { return QStringLiteral("_L%1").arg(n, 2, 10, QLatin1Char('0')); }

// Slot n belongs to the language n.
const char *const SprachenBrief[] = {"Deutsch", "Englisch", "Französisch", "Russisch", "Türkisch", "Chinesisch", "Spanisch", "Italienisch"};

// Can be null while no lookup lists exist, so each user tests it.
lookups::LookupLists *listenBrief() { return lookups::LookupLists::current(); }

// The letter's category and state lists: the family's pick-list shape on the letter lookups.
documenteditors::PickListSpec briefListe(bool kategorie)
{
    // The callbacks outlive this call, so they capture the table name and the flag by value.
    documenteditors::PickListSpec s;
    s.column = kategorie ? QStringLiteral("LETTER_CATEGORY") : QStringLiteral("LETTER_STATE");
    const QString tabelle = kategorie ? QStringLiteral("SUP_LETTER_CATEGORIES") : QStringLiteral("SUP_LETTER_STATES");
    s.newEntry = [tabelle](db::FbTransaction *t) {
        // The dialogs are found through the registry by table name; without an entry the result is
        // -2, the same as a cancelled dialog.
        const documenteditors::DocumentLookupRowEntry *e = documenteditors::documentLookupRowEntry(tabelle);
        // New rows made from a letter offer no days.
        return e && e->Neu ? e->Neu(t, false) : -2;
    };
    s.reload = [kategorie](db::FbTransaction *t) {
        if (lookups::LookupLists *l = listenBrief())
            kategorie ? l->ksdBriefKategorien.BriefKategorienAktualisieren(t) : l->ksdBriefStatuus.BriefStatuusAktualisieren(t);
    };
    // The held ID goes along when the items are filled, and the label found for it is the return
    // value. The language argument stays unnamed because these lists do not use it here.
    s.refill = [kategorie](ui::PickItemList &items, std::int32_t id, int) {
        QString label;
        if (lookups::LookupLists *l = listenBrief())
            kategorie ? l->ksdBriefKategorien.ComboboxFuellen(items, label, id, false)
                      : l->ksdBriefStatuus.ComboboxFuellen(items, label, id, false);
        return label;
    };
    return s;
}

void feldBeschriften(QWidget *feld, const QString &text)
{
    // A field may sit in a container inside the form, so the search climbs through the parents
    // until a form layout knows a label for it. Without one, nothing changes.
    for (QWidget *p = feld->parentWidget(); p; p = p->parentWidget())
        if (auto *form = qobject_cast<QFormLayout *>(p->layout()))
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(feld))) {
                label->setText(text);
                return;
            }
}

void feldVerbergen(QWidget *feld)
{
    for (QWidget *p = feld->parentWidget(); p; p = p->parentWidget())
        if (auto *form = qobject_cast<QFormLayout *>(p->layout())) {
            // Hides the whole row; hiding just the field would leave its label standing alone.
            form->setRowVisible(feld, false);
            return;
        }
    feld->hide();
}

} // namespace

TFR_BriefNeuBearbeitenFrame01::TFR_BriefNeuBearbeitenFrame01(QWidget *host, TFR_BriefNeuBearbeitenFrameDM &Modul)
    : QWidget(host), m_modul(Modul), m_controller(std::make_unique<reporting::TFO_RichViewControllerDM>())
{
    // A widget is not added to its parent's layout by parentage alone; without this the page would
    // not follow the host's size.
    if (host && host->layout())
        host->layout()->addWidget(this);
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    auto *pager = m_seiten = new documenteditors::HeadPager(this);
    pager->setObjectName(QStringLiteral("AdvOfficePager1"));
    haupt->addWidget(pager, 0);

    // The panel is shared with the customer documents, so the lines below reword its captions and
    // hide what a letter does not use.
    Partner = new documenteditors::PartnerPanel(QStringLiteral("Der zu diesem Brief hinterlegte Kontakt ist ein..."), pager);
    Partner->cxRadioButtonFreierKunde->setText(QStringLiteral("...freier Kontakt"));
    Partner->cxRadioButtonStammdatenKunde->setText(QStringLiteral("...Kontakt aus den Stammdaten"));
    Partner->ButtonKundeAuswaehlen->setText(QStringLiteral("Kontakt auswählen..."));
    // The number stays readable when the contact row is squeezed to the window's width.
    Partner->cxTextEditSucheKundennummer->setMinimumWidth(Partner->fontMetrics().horizontalAdvance(QStringLiteral("K-0000000")) + 12);
    Partner->ButtonKundeNeu->hide();
    Partner->ButtonKundeBearbeiten->hide();
    // The letter's action list carries "Felder leeren".
    Partner->ButtonFelderLeeren->hide();
    // The panel's customer captions, for a contact of any type.
    for (QLabel *l : Partner->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Kundennummer:"))
            l->setText(QStringLiteral("Kontaktnummer:"));
    for (QGroupBox *g : Partner->findChildren<QGroupBox *>())
        if (g->title() == QLatin1String("Kunde"))
            // Spelled right (the old text read "Bei diesem Kontak handelt").
            g->setTitle(QStringLiteral("Bei diesem Kontakt handelt es sich um..."));
        else if (g->title() == QLatin1String("Anschrift"))
            g->setTitle(QStringLiteral("Adresse"));
    feldBeschriften(Partner->cxDBTextEditKontaktname, QStringLiteral("Name:"));
    // The family's action list, with the letter's contact actions; the letter runs them itself.
    Partner->StammdatenAktionenSetzen({{0, QStringLiteral("Neuen Kunden anlegen")},
                                       {7, QStringLiteral("Neuen Lieferanten anlegen")},
                                       {1, QStringLiteral("Kontakt bearbeiten")},
                                       {2, QStringLiteral("Adresse auswählen")},
                                       {5, QStringLiteral("Adresse zurücksetzen")},
                                       {3, QStringLiteral("Ansprechpartner auswählen")},
                                       {6, QStringLiteral("Ansprechpartner zurücksetzen")},
                                       {4, QStringLiteral("Felder leeren")}});
    // The numbers in the list above are the action codes that StammdatenAktionAusfuehren switches
    // on, so both have to change together.
    Partner->StammdatenAktionenSelbstAusfuehren();
    cxImageComboBoxStammdatenAktionen = Partner->cxImageComboBoxStammdatenAktionen;
    ButtonStammdatenAktionAusfuehren = Partner->ButtonStammdatenAktionAusfuehren;
    LabelKontaktTyp = new QLabel(QStringLiteral("(k.A.)"), Partner->PanelStammdatenAktionen);
    LabelKontaktTyp->setObjectName(QStringLiteral("LabelKontaktTyp"));
    if (auto *zeile = qobject_cast<QHBoxLayout *>(Partner->PanelStammdatenAktionen->layout())) {
        // With 5 items in the row, ende is 4: the caption goes to place 4, the type label to 5,
        // and the stretch moves to 6 and keeps everything to the left.
        const int ende = zeile->count() - 1; // before the stretch
        zeile->insertWidget(ende, new QLabel(QStringLiteral("Ausgewählter Kontakttyp:"), Partner->PanelStammdatenAktionen));
        zeile->insertWidget(ende + 1, LabelKontaktTyp);
    }
    pager->addTab(Partner, QStringLiteral("Adresse"));

    Kopffelder = new documenteditors::HeadFieldsPanel(QStringLiteral("Brief"), pager);
    feldBeschriften(Kopffelder->cxDBDateEditDatum, QStringLiteral("Datum:"));
    feldBeschriften(Kopffelder->cxDBExtLookupComboBoxSachbearbeiter, QStringLiteral("Sachbearbeiter / -in:"));
    feldBeschriften(Kopffelder->cxDBImageComboBoxKategorie, QStringLiteral("Briefkategorie:"));
    feldBeschriften(Kopffelder->cxDBImageComboBoxStatus, QStringLiteral("Briefstatus:"));
    // A letter has no number, delivery, tax or conditions.
    for (QWidget *w : std::initializer_list<QWidget *>{Kopffelder->cxImageComboBoxNummernKreisAuswahl, Kopffelder->DIRegExMaskEditNummer,
                                                       Kopffelder->cxDBDateEditLieferdatum, Kopffelder->cxDBTextEditUStIdNr,
                                                       Kopffelder->cxDBImageComboBoxUmsatzsteuerbefreiung,
                                                       Kopffelder->cxDBImageComboBoxStdZahlungskondition,
                                                       Kopffelder->cxDBImageComboBoxStdLieferkondition})
        feldVerbergen(w);
    pager->addTab(Kopffelder, QStringLiteral("Einstellungen"));

    IndividuelleFelder = new documenteditors::IndividualFieldsPage(pager);
    pager->addTab(IndividuelleFelder, QStringLiteral("Individ. Felder"));
    connect(IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten, &QLabel::linkActivated, this, [this] {
        // The dialog is an installed callback and may be absent. Only a result of 0 has the fields
        // read again from the configuration.
        const auto &dialog = contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen;
        if (dialog && dialog(7, documenteditors::individuelleFelderGruppe(6)) == 0)
            IndividuelleFelderSetzen();
    });

    Anmerkungen = new documenteditors::RemarksPage(QStringLiteral("Brief:"), pager, QStringLiteral("Kontakt:"));
    // The heading of the contact's remarks names the type of the letter's contact.
    for (QLabel *l : Anmerkungen->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Kontakt:")) {
            l->setObjectName(QStringLiteral("LabelKontaktAnmerkungen"));
            // Kept so that kontaktTypZeigen can put the contact's type in place of this heading;
            // the text found here serves only to recognise the label.
            m_anmerkungenKontakt = l;
        }
    pager->addTab(Anmerkungen, QStringLiteral("Anmerkungen"));

    auto *inhalt = new QGroupBox(QStringLiteral("Inhalt"), this);
    inhalt->setObjectName(QStringLiteral("cxGroupBoxInhalt"));
    auto *il = new QVBoxLayout(inhalt);
    auto *form = new QFormLayout;
    cxDBTextEditBetreff = new QLineEdit(inhalt);
    cxDBTextEditBetreff->setObjectName(QStringLiteral("cxDBTextEditBetreff"));
    form->addRow(QStringLiteral("Betreff:"), cxDBTextEditBetreff);
    cxComboBoxTextvorlage = new QComboBox(inhalt);
    cxComboBoxTextvorlage->setObjectName(QStringLiteral("cxComboBoxTextvorlage"));
    form->addRow(QStringLiteral("Textvorlage:"), cxComboBoxTextvorlage);
    cxComboBoxSprache = new QComboBox(inhalt);
    cxComboBoxSprache->setObjectName(QStringLiteral("cxComboBoxSprache"));
    cxComboBoxSprache->setToolTip(QStringLiteral("Sprache umschalten"));
    // The item data is the language number, one above the index: index 2, Französisch, carries 3
    // and so leads to the _L03 columns.
    for (int i = 0; i < 8; ++i)
        cxComboBoxSprache->addItem(QString::fromUtf8(SprachenBrief[i]), i + 1);
    form->addRow(QStringLiteral("Sprache:"), cxComboBoxSprache);
    il->addLayout(form);
    RichViewToolbar = new QToolBar(inhalt);
    RichViewToolbar->setObjectName(QStringLiteral("RichViewToolbar"));
    auto *leisten = new QHBoxLayout;
    leisten->addWidget(RichViewToolbar, 1);
    auto *lineale = new QToolBar(inhalt);
    lineale->setObjectName(QStringLiteral("ToolbarLineale"));
    ActionLinealVertikal = lineale->addAction(QStringLiteral("Vertikales Lineal"));
    ActionLinealHorizontal = lineale->addAction(QStringLiteral("Horizontales Lineal"));
    for (QAction *a : {ActionLinealVertikal, ActionLinealHorizontal})
        a->setCheckable(true);
    leisten->addWidget(lineale);
    il->addLayout(leisten);
    // LinealUmschalten casts the member back to BriefEditor, so the object made here must stay of
    // that type.
    auto *editor = new BriefEditor(inhalt);
    DBRichViewEditBrief = editor;
    DBRichViewEditBrief->setObjectName(QStringLiteral("DBRichViewEditBrief"));
    DBRichViewEditBrief->setAcceptRichText(true);
    DBRichViewEditBrief->setFont(QFont(QStringLiteral("Calibri"), 12));
    // The rulers connect to the editor's scroll bars in their constructor, so the editor has to
    // exist first.
    LinealHorizontal = new BriefLineal(Qt::Horizontal, DBRichViewEditBrief, inhalt);
    LinealHorizontal->setObjectName(QStringLiteral("LinealHorizontal"));
    LinealVertikal = new BriefLineal(Qt::Vertical, DBRichViewEditBrief, inhalt);
    LinealVertikal->setObjectName(QStringLiteral("LinealVertikal"));
    auto *koerper = new QGridLayout;
    koerper->setSpacing(0);
    // The horizontal ruler shares its column with the editor and the vertical one its row; the
    // corner cell stays empty.
    koerper->addWidget(LinealHorizontal, 0, 1);
    koerper->addWidget(LinealVertikal, 1, 0);
    koerper->addWidget(DBRichViewEditBrief, 1, 1);
    il->addLayout(koerper, 1);
    // The horizontal ruler shows at first, the vertical one on demand.
    ActionLinealHorizontal->setChecked(true);
    LinealVertikal->hide();
    editor->linkenRandSetzen(8);
    connect(ActionLinealHorizontal, &QAction::triggered, this, [this] { LinealUmschalten(Qt::Horizontal); });
    connect(ActionLinealVertikal, &QAction::triggered, this, [this] { LinealUmschalten(Qt::Vertical); });
    haupt->addWidget(inhalt, 1);

    reporting::TRichViewEditToolBarOptionen o = reporting::RichViewEditToolBarStandardOptionen();
    o.rvetboSeitenumbruchOptionenVerfuegbar = true;
    // The toolbar works on the controller owned by this frame; bodyLaden later uses the same
    // controller for text variables and font state.
    m_controller->RichViewEditToolbarRegistrieren(DBRichViewEditBrief, RichViewToolbar,
                                                  {tvaVorgangskopfdaten, tvaSonstiges, tvaBenutzerdefiniert}, o,
                                                  reporting::rvetbvTextbaustein);

    documenteditors::PartnerPanel &p = *Partner;
    // Only the couplings are described here; data starts to flow when AktualisierenNachCreate
    // binds the head.
    documenteditors::PartnerFelderBinden(m_binder, p);
    documenteditors::IndividuelleFelderBinden(m_binder, *IndividuelleFelder);
    m_binder.dateEdit(Kopffelder->cxDBDateEditDatum, QStringLiteral("LETTER_DATE"));
    m_binder.checkBox(Kopffelder->cxDBCheckBoxAlwaysValid, QStringLiteral("ALWAYS_VALID"));
    m_binder.memo(Anmerkungen->cxDBMemoAnmerkungen, QStringLiteral("NOTES"));

    documenteditors::PickListController::Document d;
    d.head = m_modul.KopfDaten();
    // Transaction, write protection and language are read through callbacks on each use, because
    // they can change while the frame lives; a copied language would be stale after the first
    // switch.
    d.transaction = [this] { return m_modul.ZuVerwendendeTransaktion; };
    d.readOnly = [this] { return m_modul.SchreibschutzAktiv; };
    d.language = [this] { return m_sprache; };
    d.shown = [this] { m_binder.refresh(); };
    m_listen = new documenteditors::PickListController(d, this);
    using documenteditors::HeadPickList;
    // Each box is tied to its column and its way of filling. listenZeigen relies on these entries
    // and skips a box that has none.
    m_listen->attach(Kopffelder->cxDBImageComboBoxKategorie, briefListe(true));
    m_listen->attach(Kopffelder->cxDBImageComboBoxStatus, briefListe(false));
    m_listen->attach(Kopffelder->cxDBImageComboBoxBriefanrede, documenteditors::headPickListSpec(6, HeadPickList::Briefanrede));
    m_listen->attach(p.cxDBImageComboBoxAnrede, documenteditors::headPickListSpec(6, HeadPickList::Anrede));
    m_listen->attach(p.cxDBImageComboBoxTitel, documenteditors::headPickListSpec(6, HeadPickList::Titel));
    m_listen->attach(p.cxDBImageComboBoxLand, documenteditors::headPickListSpec(6, HeadPickList::Land));
    m_listen->attach(p.cxDBImageComboBoxAnsprechpartnerAnrede, documenteditors::headPickListSpec(6, HeadPickList::AnsprechpartnerAnrede));
    m_listen->attach(p.cxDBImageComboBoxAnsprechpartnerTitel, documenteditors::headPickListSpec(6, HeadPickList::AnsprechpartnerTitel));

    // textEdited fires for typing only, so setting the subject in bodyLaden does not come back
    // here. The text goes into the current language's column, for example SUBJECT_TEXT_L02 while 2
    // is chosen.
    connect(cxDBTextEditBetreff, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (m_handler.detached() || m_modul.SchreibschutzAktiv)
            return;
        if (!kopf().isEditing())
            kopf().edit();
        kopf().field(QStringLiteral("SUBJECT_TEXT") + slotFrame(m_sprache)).setString(t);
    });
    // Unlike textEdited, textChanged also fires when a program fills the document, so the guard is
    // what separates loading from typing.
    connect(DBRichViewEditBrief, &QTextEdit::textChanged, this, [this] {
        if (!m_handler.detached())
            bodySchreiben();
    });
    // activated reports only choices by the user; setCurrentIndex elsewhere in this file does not
    // start another switch.
    connect(cxComboBoxSprache, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { SpracheUmschalten(cxComboBoxSprache->itemData(i).toInt()); });
    connect(cxComboBoxTextvorlage, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { TextbausteinGewaehlt(cxComboBoxTextvorlage->itemData(i).toInt()); });
    // Typing a number only turns to the master data: the recipient goes with a contact taken, so a
    // pick list left with Escape keeps every field.
    p.nummernSucheVerbinden(this, [this] { KontaktSuchen(); }, [this] {
        if (!m_modul.SchreibschutzAktiv && !m_handler.detached()) {
            // Nothing is cleared at this point, and the second argument says so; the old recipient
            // stays in the head until a contact is really taken over.
            KontaktHerkunftUmschalten(true, false);
            kontaktGeaendert();
        }
    });
    // While the number is being typed it no longer belongs to the contact shown, so the type goes
    // back to unknown.
    connect(p.cxTextEditSucheKundennummer, &QLineEdit::textEdited, this, [this] { LabelKontaktTyp->setText(QStringLiteral("(k.A.)")); });
    // Return in the empty number field opens the whole contact list, as the button beside it does.
    connect(p.cxTextEditSucheKundennummer, &QLineEdit::returnPressed, this, [this] {
        if (!m_handler.detached() && Partner->cxTextEditSucheKundennummer->text().trimmed().isEmpty())
            KontaktAuswaehlen();
    });
    connect(p.ButtonKundeAuswaehlen, &QPushButton::clicked, this, &TFR_BriefNeuBearbeitenFrame01::KontaktAuswaehlen);
    // A postcode or town typed for a free recipient brings the other half, as in the other documents.
    for (QLineEdit *e : {p.cxDBTextEditPLZ, p.cxDBTextEditOrt})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // A read-only field means that the recipient comes from the master data; his address
            // must not be completed here.
            if (!m_modul.SchreibschutzAktiv && !m_handler.detached() && !e->isReadOnly()) {
                // The binder may still hold the last typed text; it has to be in the head before
                // the other half is looked up from it.
                m_binder.commitPending();
                documenteditors::OrtZurPLZErgaenzen(m_modul.ZuVerwendendeTransaktion, kopf(), *Partner);
            }
        });
    // The "..." beside them: the place list.
    for (QToolButton *b : {p.ButtonPLZSuchen, p.ButtonOrtSuchen})
        connect(b, &QToolButton::clicked, this, [this] {
            // The postcode field stands for the whole address here: if it is read-only, the place
            // list must not write either.
            if (m_modul.SchreibschutzAktiv || m_handler.detached() || Partner->cxDBTextEditPLZ->isReadOnly() || !kopf().isOpen() || kopf().eof())
                return;
            m_binder.commitPending();
            if (documenteditors::OrtAusOrtslisteWaehlen(m_modul.ZuVerwendendeTransaktion, kopf(), *Partner))
                m_binder.refresh();
        });
    connect(p.cxDBTextEditKontaktname, &QLineEdit::textEdited, this, &TFR_BriefNeuBearbeitenFrame01::tabTitelSetzen);
    connect(p.cxDBTextEditNachname, &QLineEdit::textEdited, this, &TFR_BriefNeuBearbeitenFrame01::tabTitelSetzen);
    // The clerk chosen: his salutation, title and names go into the letter.
    connect(Kopffelder->cxDBExtLookupComboBoxSachbearbeiter, &QComboBox::activated, this, [this] {
        // The choice is only carried out for the user's own action, not while the frame fills
        // itself.
        if (!m_handler.detached())
            SachbearbeiterGewaehlt();
    });
    connect(cxImageComboBoxStammdatenAktionen, qOverload<int>(&QComboBox::activated), this,
            &TFR_BriefNeuBearbeitenFrame01::StammdatenAktionFreigabeAktualisieren);
    connect(ButtonStammdatenAktionAusfuehren, &QPushButton::clicked, this,
            [this] { StammdatenAktionAusfuehren(cxImageComboBoxStammdatenAktionen->currentData().toInt()); });
    // The panel's own address and person buttons run the same actions.
    for (const auto &[knopf, aktion] : std::initializer_list<std::pair<QPushButton *, int>>{
             {p.ButtonAdresseAuswaehlen, 2}, {p.ButtonAnsprechpartnerAuswaehlen, 3}, {p.ButtonAdresseZuruecksetzen, 5},
             {p.ButtonAnsprechpartnerZuruecksetzen, 6}})
        connect(knopf, &QPushButton::clicked, this, [this, aktion = aktion] { StammdatenAktionAusfuehren(aktion); });
    // On a change of the source only: a click on the source already chosen keeps the recipient.
    connect(p.cxRadioButtonFreierKunde, &QRadioButton::toggled, this, [this](bool an) {
        if (an && !m_handler.detached() && !m_modul.SchreibschutzAktiv)
            FreierKontaktGewaehlt();
    });
    connect(p.cxRadioButtonStammdatenKunde, &QRadioButton::toggled, this, [this](bool an) {
        if (!an || m_handler.detached() || m_modul.SchreibschutzAktiv)
            return;
        // The switch made by hand clears the old recipient, since a free address must not stand
        // under the heading of a master data contact.
        KontaktHerkunftUmschalten(true, true);
        kontaktGeaendert();
    });
}

// The module is written to here, so it has to outlive the frame. Handlers go first, which keeps
// signals sent during the teardown from writing into the head; the module's pointer is cleared
// only if it still means this frame.
TFR_BriefNeuBearbeitenFrame01::~TFR_BriefNeuBearbeitenFrame01()
{
    m_handler.detach();
    if (m_modul.BriefFrame == this)
        m_modul.BriefFrame = nullptr;
    m_binder.unbind();
}

void TFR_BriefNeuBearbeitenFrame01::AktualisierenNachCreate()
{
    // Held for the whole fill, so that none of the values set below counts as a change by the
    // user.
    documenteditors::HandlerGuard::Scope aus(m_handler);
    // Values outside 1 to 8 fall back to 1: both 0 and 9 give German. The rest of the frame can
    // then build column names from the language without checking.
    m_sprache = int(m_modul.ZuVerwendendeSprache) < 1 || int(m_modul.ZuVerwendendeSprache) > 8 ? 1 : int(m_modul.ZuVerwendendeSprache);
    m_binder.bind(m_modul.KopfDaten());
    cxComboBoxSprache->setCurrentIndex(m_sprache - 1);
    // A new letter without contact starts where the firm's default origin of contacts says.
    bool stammdaten = kopf().field(QStringLiteral("CONTACTID")).asInteger() > 0;
    // Only a letter that is not opened for editing takes the configured origin. An existing letter
    // without a contact stays with the free recipient it was written to.
    if (!stammdaten && !m_modul.Bearbeitung) {
        const TKonfiguration *konfig = Global() ? Global()->glKonfiguration.get() : nullptr;
        const TGrundEinstellungen *ge = konfig ? konfig->GrundEinstellungen() : nullptr;
        stammdaten = ge && ge->StandardKundenHerkunft == khKontaktAusStammdaten;
    }
    // Passes false for clearing, since the head's own data is about to be shown.
    KontaktHerkunftUmschalten(stammdaten, false);
    kontaktTypZeigen();
    listenZeigen();
    m_listen->SachbearbeiterZeigen(Kopffelder->cxDBExtLookupComboBoxSachbearbeiter, m_modul.Sachbearbeiter());
    IndividuelleFelderSetzen();
    textbausteineFuellen();
    // A new letter 18 cm wide; stored ones keep the page.
    DBRichViewEditBrief->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // At 96 dpi, 18 / 2.54 * 96 gives 680 pixels. The horizontal ruler takes its length from this
    // same setting.
    DBRichViewEditBrief->setLineWrapColumnOrWidth(int(18.0 / 2.54 * logicalDpiX()));
    bodyLaden();
    // A new letter takes the default block of the letters without a question.
    if (m_modul.NeuAnlage && kopf().field(QStringLiteral("TEXT_TEMPLATE_ID")).asInteger() == 0)
        if (const std::int32_t standard = m_modul.StandardTextBaustein(); standard > 0
            && m_modul.TextBausteinUebernehmen(standard, TSprache(m_sprache), true) == 0) {
            bodyLaden();
            textbausteineFuellen();
            // The default block is not the user's work; without the reset, an untouched new letter
            // would count as changed.
            m_modul.DatenWurdenGeaendert = false;
        }
    StammdatenAktionFreigabeAktualisieren();
    // Runs after the recipient's origin is set, because it reads the radio button chosen there to
    // decide on the contact button.
    SchreibschutzAnwenden();
    // Comes last, as it can bring up hints and these should meet a finished page.
    anmerkungenZeigen();
}

void TFR_BriefNeuBearbeitenFrame01::anmerkungenZeigen()
{
    processing::DocumentRemarks &r = m_modul.Anmerkungen();
    Anmerkungen->zeigen(r.Tabelle());
    // The title depends on the letter's own note and on the number of remark rows, so it is built
    // anew with each call.
    const QString titel = documenteditors::RemarksPage::Beschriftung(
        kopf().isOpen() ? kopf().field(QStringLiteral("NOTES")).asString() : QString(), r.Anzahl());
    const int seite = m_seiten->indexOf(Anmerkungen);
    if (seite >= 0) {
        m_seiten->setTabText(seite, titel);
        // The bracket in the title is the sign that there is something to read; the tab turns red
        // for it and black again without it.
        m_seiten->tabBar()->setTabTextColor(seite, titel.contains(QLatin1Char('(')) ? Qt::red : Qt::black);
    }
    r.NeueHinweiseAnzeigen();
}

void TFR_BriefNeuBearbeitenFrame01::DataSourceZuweisungenEntfernen()
{
    // The handlers must go before the binding, otherwise a field that changes while being unbound
    // could still reach the head.
    m_handler.detach();
    m_binder.unbind();
}

void TFR_BriefNeuBearbeitenFrame01::EditValueChangedEventsEntfernen()
{
    // Text still waiting in a control is handed to the head first, while the handlers are
    // attached; detaching alone would leave it unsaved.
    m_binder.commitPending();
    m_handler.detach();
}

// Counterpart of EditValueChangedEventsEntfernen; the slots that test the guard work again from
// here on.
void TFR_BriefNeuBearbeitenFrame01::EditValueChangedEventsSetzen() { m_handler.attach(); }

bool TFR_BriefNeuBearbeitenFrame01::bodyIsEmpty() const
{
    // Judged by visible text and not by length, because an empty rich text document still yields
    // bytes of formatting.
    return !richtext::hasVisibleText(richtext::toBytes(*DBRichViewEditBrief->document()));
}

void TFR_BriefNeuBearbeitenFrame01::bodyLaden()
{
    // Without the guard, clearing the document would fire textChanged, and bodySchreiben would
    // empty the stored body before it is shown. AktualisierenNachCreate already holds a scope when
    // it calls this, so scopes have to nest.
    documenteditors::HandlerGuard::Scope aus(m_handler);
    const QByteArray daten = kopf().field(QStringLiteral("BODY_TEXT") + slotFrame(m_sprache)).asBytes();
    QTextDocument *doc = DBRichViewEditBrief->document();
    doc->clear();
    // Bytes that cannot be read as rich text are shown as plain UTF-8 text, so a body stored
    // without formatting still appears. An empty column leaves the cleared document.
    if (!daten.isEmpty() && !richtext::fromBytes(daten, *doc))
        DBRichViewEditBrief->setPlainText(QString::fromUtf8(daten));
    // A saved letter holds its variables as values; the editor works on their fields.
    m_controller->TextvariablenFelderEinblenden(-1);
    cxDBTextEditBetreff->setText(kopf().field(QStringLiteral("SUBJECT_TEXT") + slotFrame(m_sprache)).asString());
    // Loading has replaced the text under the cursor, so the toolbar's font state is read again.
    m_controller->SchriftAttributeAktualisieren(-1, true);
}

void TFR_BriefNeuBearbeitenFrame01::bodySchreiben()
{
    // A write-protected letter and a head without a row are left alone; otherwise edit would be
    // called on a record that cannot take it.
    if (m_modul.SchreibschutzAktiv || !kopf().isOpen() || kopf().isEmpty())
        return;
    if (!kopf().isEditing())
        kopf().edit();
    db::Field &f = kopf().field(QStringLiteral("BODY_TEXT") + slotFrame(m_sprache));
    // A body without visible text clears the column, so that an empty letter is not stored as a
    // block of mere formatting.
    if (bodyIsEmpty())
        f.clear();
    else
        f.setBytes(richtext::toBytes(*DBRichViewEditBrief->document()));
}

// Moves subject and body to another language. What was typed has to reach the old language's
// columns before m_sprache changes, since the write routines build the column name from it.
void TFR_BriefNeuBearbeitenFrame01::SpracheUmschalten(int Sprache)
{
    if (Sprache < 1 || Sprache > 8 || Sprache == m_sprache)
        return;
    m_binder.commitPending();
    if (kopf().isEditing() && !m_modul.SchreibschutzAktiv) {
        try {
            // Posts the state reached so far and goes straight back to editing, so the user can
            // type on in the new language.
            kopf().post();
            kopf().edit();
        } catch (...) {
            // If the post fails, the box returns to the old language and m_sprache is still
            // unchanged; display and columns stay together while the error goes on to the caller.
            cxComboBoxSprache->setCurrentIndex(m_sprache - 1);
            throw;
        }
    }
    m_sprache = Sprache;
    // The module keeps the same number, which is also how kontaktGeaendert recognises a language
    // brought by a new contact.
    m_modul.ZuVerwendendeSprache = TSprache(Sprache);
    cxComboBoxSprache->setCurrentIndex(Sprache - 1);
    // The lists come before the body but after the switch, as they are filled with texts for the
    // current language.
    listenZeigen();
    bodyLaden();
}

// Rebuilds the list of text blocks with the labels of the current language and selects the one the
// letter uses. It is also called after each choice, to replace a selection that did not take
// effect.
void TFR_BriefNeuBearbeitenFrame01::textbausteineFuellen()
{
    QSignalBlocker sperre(cxComboBoxTextvorlage);
    cxComboBoxTextvorlage->clear();
    cxComboBoxTextvorlage->addItem(QStringLiteral("(Textbaustein auswählen)"), 0);
    cxComboBoxTextvorlage->addItem(QStringLiteral("<neuen Textbaustein anlegen...>"), NeuerTextbaustein);
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (dm && m_modul.ZuVerwendendeTransaktion) {
        db::FbQuery q(&dm->IB_ConnectionMain, m_modul.ZuVerwendendeTransaktion);
        // For language 3 the label is LABEL_L03, or LABEL_L01 where that one is null. The order by
        // 2 sorts by this resulting label.
        q.sql() << QStringLiteral("select ID, coalesce(LABEL%1, LABEL_L01) as LABEL from SUP_TEXT_TEMPLATES where (KIND = :KIND) and (ID > 0) order by 2")
                       .arg(slotFrame(m_sprache));
        q.param(QStringLiteral("KIND")).setInteger(int(tbaBriefe));
        q.open();
        for (; !q.eof(); q.next())
            cxComboBoxTextvorlage->addItem(q.field(QStringLiteral("LABEL")).asString(), q.field(QStringLiteral("ID")).asInteger());
    }
    // A letter without a block has 0 and finds the first entry, which carries 0 as well. A block
    // that is no longer in the list ends up there too.
    const int i = cxComboBoxTextvorlage->findData(kopf().field(QStringLiteral("TEXT_TEMPLATE_ID")).asInteger());
    cxComboBoxTextvorlage->setCurrentIndex(i < 0 ? 0 : i);
}

void TFR_BriefNeuBearbeitenFrame01::TextbausteinGewaehlt(int ID)
{
    if (m_modul.SchreibschutzAktiv)
        return;
    // A block made here is taken over like a chosen one.
    if (ID == NeuerTextbaustein)
        ID = reporting::TextbausteinNeuAnzeigen(m_modul.ZuVerwendendeTransaktion, 6);
    // An empty body passes true, the same value with which a new letter takes its default block
    // without a question. The body is loaded again only on the result 0.
    if (ID > 0 && m_modul.TextBausteinUebernehmen(ID, TSprache(m_sprache), bodyIsEmpty()) == 0)
        bodyLaden();
    // A refused or unchanged choice shows the block in use again.
    textbausteineFuellen();
}

void TFR_BriefNeuBearbeitenFrame01::KontaktSuchen()
{
    if (m_modul.SchreibschutzAktiv)
        return;
    // Blanks around the number are dropped, so a number pasted with spaces still finds its
    // contact.
    const QString nummer = Partner->cxTextEditSucheKundennummer->text().trimmed();
    if (nummer.isEmpty())
        return;
    // No contact of exactly that number: the pick list, filtered by what was typed.
    if (!m_modul.KontaktNummerUebernehmen(nummer)) {
        KontaktAuswaehlen();
        return;
    }
    kontaktGeaendert();
}

void TFR_BriefNeuBearbeitenFrame01::KontaktAuswaehlen()
{
    if (m_modul.SchreibschutzAktiv)
        return;
    qint32 id = 0;
    TGemeinsameKontaktdaten k;
    // The typed number goes along as the filter, and only the result 1 means that a contact was
    // chosen. On the other ways out, head and display keep the recipient they had.
    if (contacts::KontaktAuswaehlen(m_modul.ZuVerwendendeTransaktion, id, k, true, Partner->cxTextEditSucheKundennummer->text()) != 1)
        return;
    if (!m_modul.KontaktUebernehmen(id))
        return;
    kontaktGeaendert();
}

void TFR_BriefNeuBearbeitenFrame01::LinealUmschalten(Qt::Orientation Richtung)
{
    BriefLineal *lineal = Richtung == Qt::Horizontal ? LinealHorizontal : LinealVertikal;
    // isHidden tells whether the ruler itself was switched off. isVisible would also be false
    // while the whole page is not shown and would turn the toggle round.
    const bool zeigen = lineal->isHidden();
    lineal->setVisible(zeigen);
    (Richtung == Qt::Horizontal ? ActionLinealHorizontal : ActionLinealVertikal)->setChecked(zeigen);
    // The vertical ruler takes the place of the editor's left margin.
    if (Richtung == Qt::Vertical)
        static_cast<BriefEditor *>(DBRichViewEditBrief)->linkenRandSetzen(zeigen ? 0 : 8);
}

// Shows the head again after it was changed from outside, as the window does with a freshly
// stamped copy. Subject and body are not reloaded.
void TFR_BriefNeuBearbeitenFrame01::KopfAnzeigen()
{
    documenteditors::HandlerGuard::Scope aus(m_handler);
    m_binder.refresh();
    listenZeigen();
    m_listen->SachbearbeiterZeigen(Kopffelder->cxDBExtLookupComboBoxSachbearbeiter, m_modul.Sachbearbeiter());
}

void TFR_BriefNeuBearbeitenFrame01::SachbearbeiterGewaehlt()
{
    const QVariant id = Kopffelder->cxDBExtLookupComboBoxSachbearbeiter->value();
    db::FbQuery &liste = m_modul.Sachbearbeiter();
    // locate does more than check: it moves the list to the chosen clerk, and the takeover below
    // reads from that row.
    if (m_modul.SchreibschutzAktiv || !id.isValid() || !liste.isOpen() || !liste.locate(QStringLiteral("ID"), id))
        return;
    bool gewechselt = false;
    // A letter has no number range to follow the clerk.
    m_listen->SachbearbeiterUebernehmen(liste, 0, TNummernKreisArt{}, gewechselt);
    // Set by hand, because the values go into the head by program and not through a typed field.
    m_modul.DatenWurdenGeaendert = true;
}

void TFR_BriefNeuBearbeitenFrame01::IndividuelleFelderSetzen()
{
    TKonfiguration *konfig = Global() ? Global()->glKonfiguration.get() : nullptr;
    configuration::TIndividuelleFelder *f = konfig ? konfig->IndividuelleFelder() : nullptr;
    // The link to manage the fields needs a writable letter and an installed dialog; it is set
    // before the early return, so it is right even without a configuration.
    IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten->setVisible(
        !m_modul.SchreibschutzAktiv && bool(contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen));
    if (!f)
        return;
    IndividuelleFelder->setzen(f->AnzahlFelderBriefe(), [f](int n) {
        // The list counts from 0 (INDIVIDUAL01).
        const configuration::TIndividuellesFeld feld = f->ifHoleFeldBriefe(n - 1);
        return std::pair{feld.Beschriftung, feld.Aktiviert};
    });
}

// Checks the lengths of the texts in the head. Pending input is committed first, or the text typed
// last would escape the check; the lambda finds the control that belongs to a column name.
bool TFR_BriefNeuBearbeitenFrame01::textsFitTheirColumns()
{
    m_binder.commitPending();
    return documenteditors::TexteInIhrenSpalten(
        kopf(), [this](const QString &f) { return documenteditors::KopfSteuerelement(m_binder, m_listen, f); });
}

// The common end of every change of the recipient, however it came about. The language is settled
// first, because the lists below are filled in it; then the fields, the contact's type, the tab
// title, the buttons and the remarks follow.
void TFR_BriefNeuBearbeitenFrame01::kontaktGeaendert()
{
    // A contact taken over brings his correspondence language: its subject and body are shown.
    if (const int sprache = int(m_modul.ZuVerwendendeSprache); sprache >= 1 && sprache <= 8 && sprache != m_sprache)
        SpracheUmschalten(sprache);
    m_binder.refresh();
    listenZeigen();
    kontaktTypZeigen();
    tabTitelSetzen();
    StammdatenAktionFreigabeAktualisieren();
    anmerkungenZeigen();
}

// Carries out one entry of the action list; the address and person buttons come here too. Each
// case reports whether the head was changed, and only then is the letter marked as changed and the
// display renewed, so a cancelled dialog leaves no trace.
void TFR_BriefNeuBearbeitenFrame01::StammdatenAktionAusfuehren(int Aktion)
{
    if (m_modul.SchreibschutzAktiv || !kopf().isOpen())
        return;
    db::FbTransaction *t = m_modul.ZuVerwendendeTransaktion;
    // Shared by the new customer and the new supplier: the right is asked first, then the contact
    // is created, and it counts only if the letter could take it over.
    const auto neuerKontakt = [&](TKontaktTyp typ, const char *recht) {
        if (!contacts::RechtVorhanden(QString::fromLatin1(recht)))
            return false;
        const int id = contacts::KontaktNeu(t, typ);
        return id >= 1 && m_modul.KontaktUebernehmen(id);
    };
    bool geaendert = false;
    switch (Aktion) {
    case 0: geaendert = neuerKontakt(ktKunden, "xKunden_Neu"); break;
    case 7: geaendert = neuerKontakt(ktLieferanten, "xLieferanten_Neu"); break;
    case 1: {
        const int id = kopf().field(QStringLiteral("CONTACTID")).asInteger();
        const TKontaktTyp typ = m_modul.KontaktTyp();
        // Only customers and suppliers are edited from a letter; any other type lacks the right.
        if (typ != ktKunden && typ != ktLieferanten) {
            MeldungFehlendeRechte();
            return;
        }
        if (!contacts::RechtVorhanden(typ == ktKunden ? QStringLiteral("xKunden_Bearbeiten") : QStringLiteral("xLieferanten_Bearbeiten")))
            return;
        // After the edit the contact is taken over again, because the letter holds its own copy of
        // name and address and would otherwise keep the old one.
        geaendert = contacts::KontaktBearbeiten(t, id, false, false) >= 1 && m_modul.KontaktUebernehmen(id);
        break;
    }
    case 2: geaendert = documenteditors::KopfAnschriftAuswaehlen(kopf(), t, QStringLiteral("für den Brief")); break;
    case 3: geaendert = documenteditors::KopfAnsprechpartnerAuswaehlen(kopf(), t); break;
    case 4:
    case 5:
    case 6:
        // The clearing modes differ by action: 4 uses mode 1, the one also used when the origin is
        // switched; 5 uses mode 3 for the address and 6 uses mode 4 for the contact person.
        documenteditors::KopfPartnerFelderLeeren(kopf(), Aktion == 4 ? 1 : Aktion == 5 ? 3 : 4);
        // Only the full clearing ends the tie to the contact, so only then do the number field and
        // the contact's remarks have to follow.
        if (Aktion == 4) {
            Partner->cxTextEditSucheKundennummer->clear();
            m_modul.AnmerkungenLaden();
        }
        geaendert = true;
        break;
    default: return;
    }
    if (!geaendert)
        return;
    m_modul.DatenWurdenGeaendert = true;
    kontaktGeaendert();
}

void TFR_BriefNeuBearbeitenFrame01::StammdatenAktionFreigabeAktualisieren()
{
    // Counts as a contact only if the head has a row with a positive CONTACTID; a free recipient
    // has 0.
    const bool kontakt = kopf().isOpen() && !kopf().eof() && kopf().field(QStringLiteral("CONTACTID")).asInteger() > 0;
    const bool frei = !m_modul.SchreibschutzAktiv;
    switch (cxImageComboBoxStammdatenAktionen->currentData().toInt()) {
    case 0:
    case 4: ButtonStammdatenAktionAusfuehren->setEnabled(frei); break;
    case 1:
    case 2:
    // Editing the contact and choosing an address or person all start from a master data contact,
    // so writing permission alone is not enough.
    case 3: ButtonStammdatenAktionAusfuehren->setEnabled(frei && kontakt); break;
    default: break;
    }
    for (QPushButton *b : {Partner->ButtonAdresseAuswaehlen, Partner->ButtonAnsprechpartnerAuswaehlen})
        b->setEnabled(frei && kontakt);
}

// Looks up type and number of the letter's contact and shows the type beside the action list and
// as heading of his remarks.
void TFR_BriefNeuBearbeitenFrame01::kontaktTypZeigen()
{
    const int id = kopf().field(QStringLiteral("CONTACTID")).asInteger();
    QString typ = QStringLiteral("(k.A.)"), nummer;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (id > 0 && dm && m_modul.ZuVerwendendeTransaktion) {
        db::FbQuery q(&dm->IB_ConnectionMain, m_modul.ZuVerwendendeTransaktion);
        q.sql() << QStringLiteral("select CONTACTTYPE, CONTACTNO from BAS_CONTACTS where ID = :ID");
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (!q.eof()) {
            const char *const typen[] = {"(k.A.)", "Kunde", "Lieferant", "Interessent", "Allgemeiner Kontakt"};
            const int t = q.field(QStringLiteral("CONTACTTYPE")).asInteger();
            // The type serves as index into the names and is checked first: 2 gives Lieferant,
            // while 7 or a negative value falls back to (k.A.).
            typ = QString::fromUtf8(typen[t >= 0 && t <= 4 ? t : 0]);
            nummer = q.field(QStringLiteral("CONTACTNO")).asString();
        }
    }
    LabelKontaktTyp->setText(typ);
    if (m_anmerkungenKontakt)
        m_anmerkungenKontakt->setText(typ + QLatin1Char(':'));
    // Without a number found, the field is left untouched, so a number the user is typing is not
    // wiped by a refresh.
    if (!nummer.isEmpty()) {
        QSignalBlocker sperre(Partner->cxTextEditSucheKundennummer);
        Partner->cxTextEditSucheKundennummer->setText(nummer);
    }
}

// Refills the pick lists and sets each to the value in the head. It is needed after a change of
// language or recipient, since the items as well as the values can differ.
void TFR_BriefNeuBearbeitenFrame01::listenZeigen()
{
    if (!kopf().isOpen())
        return;
    for (ui::ImageComboBox *box : {Kopffelder->cxDBImageComboBoxKategorie, Kopffelder->cxDBImageComboBoxStatus,
                                   Kopffelder->cxDBImageComboBoxBriefanrede, Partner->cxDBImageComboBoxAnrede,
                                   Partner->cxDBImageComboBoxTitel, Partner->cxDBImageComboBoxLand,
                                   Partner->cxDBImageComboBoxAnsprechpartnerAnrede, Partner->cxDBImageComboBoxAnsprechpartnerTitel}) {
        const documenteditors::PickListSpec *s = m_listen->spec(box);
        if (!s || !s->refill)
            continue;
        // findField allows for a column that the head lacks; the box then shows the entry for an
        // empty value.
        db::Field *f = kopf().findField(s->column);
        const QVariant wert = f ? f->value() : QVariant();
        ui::PickItemList items;
        // Lists of IDs are told which entry is held; for lists of texts there is no ID, and -100
        // is passed instead.
        s->refill(items, s->kind == documenteditors::PickListSpec::Kind::Ids ? wert.toInt() : -100, m_sprache);
        // Setting items and value would otherwise look like a choice by the user; the blocker
        // lasts for this box only.
        QSignalBlocker sperre(box);
        box->setItems(items);
        if (s->kind == documenteditors::PickListSpec::Kind::Ids)
            box->setValue(wert.toInt());
        else if (!box->setValue(wert.toString()) && box->count() > 0)
            box->setCurrentIndex(0);
    }
}

void TFR_BriefNeuBearbeitenFrame01::tabTitelSetzen()
{
    const QString name = kopf().field(QStringLiteral("NAME1")).asString();
    // A blank name gives the bare title BR ..., otherwise the name is put into the brackets.
    const QString titel = name.trimmed().isEmpty() ? QStringLiteral("BR ...") : processing::DokumentTabTitel(QStringLiteral("BR (%s)"), name);
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            if (const int i = tabs->indexOf(w); i >= 0) {
                tabs->setTabText(i, titel);
                return;
            }
        }
}

// Switches the recipient between master data and free entry. The first part only sets controls and
// also runs for a protected letter; the second part can write to the head and is reached only with
// a writable, existing row. Leeren counts for the master data side alone.
void TFR_BriefNeuBearbeitenFrame01::KontaktHerkunftUmschalten(bool Stammdaten, bool Leeren)
{
    documenteditors::PartnerPanel &p = *Partner;
    {
        // Without the blockers, setChecked would fire toggled, and its slots would call this
        // method again or clear the links to the master data.
        const QSignalBlocker a(p.cxRadioButtonFreierKunde), b(p.cxRadioButtonStammdatenKunde);
        (Stammdaten ? p.cxRadioButtonStammdatenKunde : p.cxRadioButtonFreierKunde)->setChecked(true);
    }
    const bool bearbeitbar = !m_modul.SchreibschutzAktiv;
    // The number field takes typing in either mode: the first key turns to the master data.
    p.ButtonKundeAuswaehlen->setEnabled(Stammdaten && bearbeitbar);
    p.PanelStammdatenAktionen->setVisible(Stammdaten);
    // A contact from the master data is changed there, not in the letter.
    for (QLineEdit *e : {p.cxDBTextEditKontaktname, p.cxDBTextEditNamenszusatz, p.cxDBTextEditVorname, p.cxDBTextEditNachname,
                         p.cxDBTextEditStrasse, p.cxDBTextEditPLZ, p.cxDBTextEditOrt, p.cxDBTextEditAnsprechpartnerVorname,
                         p.cxDBTextEditAnsprechpartnerNachname})
        e->setReadOnly(Stammdaten || !bearbeitbar);
    for (QAbstractButton *b : p.cxDBRadioGroupKontaktart->buttons())
        b->setEnabled(!Stammdaten && bearbeitbar);
    for (QWidget *w : std::initializer_list<QWidget *>{p.ButtonPLZSuchen, p.ButtonOrtSuchen, p.cxDBImageComboBoxAnrede,
                                                       p.cxDBImageComboBoxTitel, p.cxDBImageComboBoxLand,
                                                       p.cxDBImageComboBoxAnsprechpartnerAnrede, p.cxDBImageComboBoxAnsprechpartnerTitel})
        w->setEnabled(!Stammdaten && bearbeitbar);
    if (!bearbeitbar || !kopf().isOpen() || kopf().isEmpty())
        return;
    if (Stammdaten) {
        // Set only when the user clicks the button. Typing a number and the first display pass
        // false, because there the data must stay.
        if (Leeren) {
            documenteditors::KopfPartnerFelderLeeren(kopf(), 1);
            p.cxTextEditSucheKundennummer->clear();
            m_modul.AnmerkungenLaden();
            m_modul.DatenWurdenGeaendert = true;
        }
        StammdatenAktionFreigabeAktualisieren();
        return;
    }
    {
        const QSignalBlocker sperre(p.cxTextEditSucheKundennummer);
        // A free recipient has no contact number, so a number left standing would point to a
        // contact the letter no longer uses.
        p.cxTextEditSucheKundennummer->clear();
    }
    db::Field &art = kopf().field(QStringLiteral("CONTACT_KIND"));
    const TKonfiguration *konfig = Global() ? Global()->glKonfiguration.get() : nullptr;
    const TGrundEinstellungen *ge = konfig ? konfig->GrundEinstellungen() : nullptr;
    // The configured kind of contact fills a gap only: a head that already says private or
    // business keeps it, and without a configured default nothing is written.
    if (const int a = art.asInteger(); a != kaPrivat && a != kaGeschaeftlich && ge && ge->StandardKundenart != kaKeineAngabe) {
        if (!kopf().isEditing())
            kopf().edit();
        art.setInteger(int(ge->StandardKundenart));
        // The value was set past the controls, so the radio group has to be refreshed to show it.
        m_binder.refresh();
    }
}

void TFR_BriefNeuBearbeitenFrame01::FreierKontaktGewaehlt()
{
    // The controls are switched first, which also opens the address fields; the head is changed
    // only after the check for an existing row.
    KontaktHerkunftUmschalten(false, false);
    if (!kopf().isOpen() || kopf().isEmpty())
        return;
    // A free recipient keeps the typed name and address; the links to the master data go.
    if (!kopf().isEditing())
        kopf().edit();
    // All three links go together, since an address or person without its contact would refer to
    // nothing the letter still names.
    for (const char *f : {"CONTACTID", "PERSONID", "ADDRESSID"})
        kopf().field(QLatin1String(f)).setInteger(0);
    const QString anrede = processing::BriefanredeOhneKontakt();
    db::Field &briefanrede = kopf().field(QStringLiteral("SALUTATORY_ADDRESS"));
    // The salutation addressed the former contact and is replaced by the general one; if there is
    // none, the column is cleared.
    if (anrede.isEmpty())
        briefanrede.clear();
    else
        briefanrede.setString(anrede);
    // Loaded after the links were set to 0, so that the remarks of the former contact disappear.
    m_modul.AnmerkungenLaden();
    m_modul.DatenWurdenGeaendert = true;
    kontaktGeaendert();
}

// Applies the module's write protection to all controls, in both directions. The language box is
// left out on purpose of reading: a protected letter can still be viewed in each language, and
// SpracheUmschalten then skips the post.
void TFR_BriefNeuBearbeitenFrame01::SchreibschutzAnwenden()
{
    const bool aus = m_modul.SchreibschutzAktiv;
    m_binder.setReadOnly(aus);
    // Read-only instead of disabled, so the text of a protected letter can still be scrolled,
    // selected and copied.
    DBRichViewEditBrief->setReadOnly(aus);
    RichViewToolbar->setEnabled(!aus);
    LinealHorizontal->setEnabled(!aus);
    LinealVertikal->setEnabled(!aus);
    cxDBTextEditBetreff->setReadOnly(aus);
    cxComboBoxTextvorlage->setEnabled(!aus);
    for (QWidget *w : std::initializer_list<QWidget *>{Kopffelder->cxDBImageComboBoxKategorie, Kopffelder->cxDBImageComboBoxStatus,
                                                       Kopffelder->cxDBImageComboBoxBriefanrede, Partner->cxRadioButtonFreierKunde,
                                                       Partner->cxRadioButtonStammdatenKunde, Partner->cxTextEditSucheKundennummer,
                                                       Partner->ButtonKundeAuswaehlen, Partner->ButtonAdresseZuruecksetzen,
                                                       Partner->ButtonAdresseAuswaehlen, Partner->ButtonAnsprechpartnerAuswaehlen,
                                                       Partner->ButtonAnsprechpartnerZuruecksetzen, cxImageComboBoxStammdatenAktionen,
                                                       ButtonStammdatenAktionAusfuehren,
                                                       Kopffelder->cxDBCheckBoxAlwaysValid, Kopffelder->cxDBDateEditDatum,
                                                       Kopffelder->cxDBExtLookupComboBoxSachbearbeiter, IndividuelleFelder})
        w->setEnabled(!aus);
    // The recipient's own pick lists follow the contact's origin (KontaktHerkunftUmschalten).
    // A contact is chosen from the master data only.
    Partner->ButtonKundeAuswaehlen->setEnabled(!aus && Partner->cxRadioButtonStammdatenKunde->isChecked());
    // Only hides the link; for a writable letter IndividuelleFelderSetzen has already decided
    // whether it is shown.
    if (aus)
        IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten->hide();
}

} // namespace ferolt::letters
