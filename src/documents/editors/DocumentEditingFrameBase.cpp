/*
 * Builds and runs the editing surface for one document: tabbed head pages above and, for a module
 * with position data, a positions group with currency, price mode and totals. Construction creates
 * the widgets and registers bindings and pick lists; AktualisierenNachCreate then ties them to the
 * module's head dataset and fills them. Three head pages are made when their tab is first shown,
 * so state they need (language slot, editability, hidden link) is kept in members and applied to
 * them then. A frame can be kept and reused: vorAufbewahren cuts it from its module, and neuBinden
 * attaches the next one and runs AktualisierenNachCreate again. Position work goes out through
 * callbacks that may be empty, so they are tested before a call.
 */
#include "DocumentEditingFrameBase.h"

#include "FrameParts.h"
#include "HeadPanels.h"
#include "PickListController.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "FieldLengthCheck.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/DocumentRemarks.h"
#include "documents/processing/HeadDocumentModule.h"
#include "documents/processing/PositionDocumentModule.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"

#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QScrollBar>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QPointer>
#include <QTimer>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ferolt::documenteditors {

// Kinds 4 and 5 change places: 4 gives group 5 and 5 gives group 4. So a kind must not be passed
// on as a group, though 1 to 3 and 6 to 8 map to themselves; other values give 0.
int individuelleFelderGruppe(int Art)
{
    switch (Art) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 5;
    case 5: return 4;
    case 6: return 6;
    case 7: return 7;
    case 8: return 8;
    default: return 0;
    }
}

namespace {

// Null when there is no global object or it holds no configuration, so callers test the result.
// The pointer is borrowed; the global object keeps ownership.
TKonfiguration *Konfig()
{
    TGlobal *g = Global();
    return g ? g->glKonfiguration.get() : nullptr;
}

// The size a head page has when made, measured once on a page of its own: the page area is laid
// out at the opening as with every page made.
template <class Seite, class... Argumente>
QSize seitenGroesse(const Argumente &...a)
{
    // The static exists once for each page type and argument types, and the first call fixes its
    // value. Later calls make no page, and their arguments no longer influence the size.
    static const QSize groesse = [&] {
        QWidget halter; // a page within a window, as in the pager
        Seite s(a..., &halter);
        // expandedTo takes the larger value of each dimension: a hint of 300 x 200 with a minimum
        // of 320 x 150 gives 320 x 200.
        return s.sizeHint().expandedTo(s.minimumSizeHint());
    }();
    return groesse;
}

} // namespace

// m_pos is non-null only when the module has position data and really is a position module. That
// null is what marks a head-only frame: aufbauen then leaves the positions group, the price bar
// and the summary unmade, and the methods that use them test for it.
DocumentEditingFrameBase::DocumentEditingFrameBase(QWidget *host, processing::HeadDocumentModule &Modul, FrameTexte Texte)
    : QWidget(host), m_modul(&Modul),
      m_pos(Modul.PositionsDaten() ? dynamic_cast<processing::PositionDocumentModule *>(&Modul) : nullptr),
      m_texte(std::move(Texte))
{
    // Needs m_modul, m_pos and m_texte, which the initialiser list has set by now. No dataset is
    // bound here; that waits for AktualisierenNachCreate.
    aufbauen();
    if (host && host->layout())
        host->layout()->addWidget(this);
    GridViewEreignisseWechseln(false);
    IndividuelleFelderSetzen();
}

// Delegates as a head module; the cast in the other constructor finds the position module again,
// so both ways in give the same m_pos.
DocumentEditingFrameBase::DocumentEditingFrameBase(QWidget *host, processing::PositionDocumentModule &Modul, FrameTexte Texte)
    : DocumentEditingFrameBase(host, static_cast<processing::HeadDocumentModule &>(Modul), std::move(Texte))
{
}

// Unbinds while members and child widgets still exist. The call reads nothing from m_modul, so it
// also works on a kept frame whose module pointer is already null.
DocumentEditingFrameBase::~DocumentEditingFrameBase() { DataSourceZuweisungenEntfernen(); }

void DocumentEditingFrameBase::aufbauen()
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    m_AdvOfficePager1 = new HeadPager(this);
    m_AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    m_Partner = new PartnerPanel(m_texte.KundeIst, m_AdvOfficePager1);
    m_Kopffelder = new HeadFieldsPanel(m_texte.Art, m_AdvOfficePager1);
    m_AdvOfficePager1->addTab(m_Partner, QStringLiteral("Adresse"));
    m_AdvOfficePager1->addTab(m_Kopffelder, QStringLiteral("Einstellungen"));
    seitenVormerken();
    // The pages get the height they need to show whole; the positions take the rest (shared by
    // stretch, the page area was cut below a window's designed height).
    l->addWidget(m_AdvOfficePager1, 0);

    // A head-only kind (dunning letters) holds no positions, currency or totals.
    if (m_pos) {
        m_cxGroupBoxPositionen = new QGroupBox(QStringLiteral("Positionen"), this);
        m_cxGroupBoxPositionen->setObjectName(QStringLiteral("cxGroupBoxPositionen"));
        auto *pl = new QVBoxLayout(m_cxGroupBoxPositionen);
        m_Preisleiste = new CurrencyPriceModeBar(m_cxGroupBoxPositionen);
        pl->addWidget(m_Preisleiste);
        m_positionen = new QWidget(m_cxGroupBoxPositionen);
        m_positionen->setObjectName(QStringLiteral("RzPanelPositionen"));
        m_positionenLayout = new QVBoxLayout(m_positionen);
        m_positionenLayout->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(m_positionen, 1);
        m_Zusammenfassung = new SummaryBar(m_cxGroupBoxPositionen);
        m_Zusammenfassung->LegendeSetzen(m_texte.Legende);
        pl->addWidget(m_Zusammenfassung);
        l->addWidget(m_cxGroupBoxPositionen, 1);
    }

    // The head controls and their columns.
    const documents::DocumentKindTraits &t = m_modul->Traits();
    PartnerPanel &p = *m_Partner;
    PartnerFelderBinden(m_binder, p);
    HeadFieldsPanel &k = *m_Kopffelder;
    // The name of the date column differs by document kind, so it comes from the traits. The same
    // name is compared again when the binding reports a changed field.
    m_binder.dateEdit(k.cxDBDateEditDatum, t.VorgangsDatumFeldname);
    m_binder.dateEdit(k.cxDBDateEditLieferdatum, QStringLiteral("ESTIMATED_DELIVERY_DATE"));
    m_binder.lineEdit(k.cxDBTextEditUStIdNr, QStringLiteral("TAXIDENTNO"));
    m_binder.checkBox(k.cxDBCheckBoxAlwaysValid, QStringLiteral("ALWAYS_VALID"));
    // The total discount is bound like every head control (its rule is the head fields' own).
    if (m_Preisleiste)
        m_binder.spinEdit(m_Preisleiste->cxDBCurrencyEditRabatt, QStringLiteral("TOTALDISCOUNT_PERCENTAGE"));

    // idClicked comes from a click and not from setChecked, so KontaktArtAnwenden can set a button
    // itself without calling itself again.
    connect(p.cxDBRadioGroupKontaktart, &QButtonGroup::idClicked, this, [this] {
        if (!m_handler.detached())
            KontaktArtAnwenden();
    });
    // activated reports a choice by the user; setting the value in code while a document is loaded
    // does not end up in PreisArtUebernehmen.
    if (m_Preisleiste)
        connect(m_Preisleiste->cxImageComboBoxBruttoNettoPreise, &QComboBox::activated, this, [this] {
            if (!m_handler.detached())
                PreisArtUebernehmen();
        });
    listenAnbinden();
    partnerAnbinden();
}

// Three head pages a person sees only after clicking their tab: each is made then, from what
// the frame holds at that moment (the head's values, the read-only state, the language slot),
// so that it shows what a page made at the opening would show by now. A page never made
// writes nothing into the head.
void DocumentEditingFrameBase::seitenVormerken()
{
    // Rahmen identifies the tab from now on. Its number is looked up with indexOf at each use,
    // because extra pages can be added later and shift the positions.
    const auto tab = [this](SpaeteSeite &s, const QString &Titel, QSize Groesse) {
        s.Rahmen = m_AdvOfficePager1->QTabWidget::widget(m_AdvOfficePager1->addTab(Titel, Groesse));
    };
    tab(m_feldSeite, QStringLiteral("Individ. Felder"), seitenGroesse<IndividualFieldsPage>());
    tab(m_texteSeite, QStringLiteral("Textbausteine"), seitenGroesse<TextsPage>());
    tab(m_anmerkungsSeite, QStringLiteral("Anmerkungen"), seitenGroesse<RemarksPage>(m_texte.Anmerkungen));
    connect(m_AdvOfficePager1, &QTabWidget::currentChanged, this, [this](int i) { seiteZumTabMachen(i); });

    // The stored function runs when the tab is first shown. It binds, fills and applies the
    // current state before setPage puts the page into its tab, so the page appears complete.
    m_feldSeite.Seite.vormerken([this] {
        m_IndividuelleFelder = new IndividualFieldsPage(m_AdvOfficePager1);
        connect(m_IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten, &QLabel::linkActivated, this, [this] {
            // The dialog function may be unset, so it is tested first. The fields are read again
            // only on a result of 0. The group is the mapped one: a document of kind 4 passes 5.
            const auto &f = contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen;
            if (f && f(7, individuelleFelderGruppe(m_modul->Traits().VorgangsArt)) == 0)
                IndividuelleFelderSetzen();
        });
        IndividuelleFelderBinden(m_binder, *m_IndividuelleFelder);
        IndividuelleFelderSetzen();
        // setUserEditingEnabled skips pages that are not made yet, so a lock set earlier has to be
        // caught up on here. The same goes for the hidden link below.
        m_IndividuelleFelder->setEnabled(m_bearbeitbar);
        if (m_verwaltenVersteckt)
            m_IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten->hide();
        onHeadPageMade(*m_IndividuelleFelder);
        m_AdvOfficePager1->setPage(m_AdvOfficePager1->indexOf(m_feldSeite.Rahmen), m_IndividuelleFelder);
    });
    m_texteSeite.Seite.vormerken([this] {
        m_Texte = new TextsPage(m_AdvOfficePager1);
        // The head texts are formatted through the module's controller; a kind without one gets the frame's own.
        if (reporting::TFO_RichViewControllerDM *c = richTextController(m_modul->RichViewController()))
            m_Texte->steuerungAnmelden(*c);
        else
            m_Texte->steuerungAnmelden(*new reporting::TFO_RichViewControllerDM(this));
        connect(m_Texte->RzURLLabelSchlusstextAuswahl, &QLabel::linkActivated, this, [this] { TextbausteinAuswaehlen(); });
        connect(m_Texte->cxImageComboBoxTextbausteineSprache, &QComboBox::activated, this,
                [this] { SpracheWaehlen(m_Texte->cxImageComboBoxTextbausteineSprache->value().toInt()); });
        {
            QSignalBlocker sperre(m_Texte->cxImageComboBoxTextbausteineSprache);
            m_Texte->cxImageComboBoxTextbausteineSprache->setItems(m_sprachen);
            m_Texte->cxImageComboBoxTextbausteineSprache->setValue(m_textSprache);
        }
        // Without a bound head there is nothing to show yet; AktualisierenNachCreate binds the
        // texts later through SpracheWaehlen.
        if (m_binder.bound())
            m_Texte->binden(m_modul->KopfDaten(), m_textSprache);
        // The texts are set read-only instead of being disabled like the other pages, so they can
        // still be read.
        m_Texte->setReadOnly(!m_bearbeitbar);
        onHeadPageMade(*m_Texte);
        m_AdvOfficePager1->setPage(m_AdvOfficePager1->indexOf(m_texteSeite.Rahmen), m_Texte);
        // The toolbars with their text-variable fields are built as the page shows.
        if (m_AdvOfficePager1->currentWidget() == m_Texte)
            m_Texte->werkzeugleistenAufbauen();
    });
    m_anmerkungsSeite.Seite.vormerken([this] {
        m_Anmerkungen = new RemarksPage(m_texte.Anmerkungen, m_AdvOfficePager1,
                                      m_modul->Traits().Einkauf ? QStringLiteral("Lieferant und Produkte:") : QStringLiteral("Kunde und Produkte:"));
        m_binder.memo(m_Anmerkungen->cxDBMemoAnmerkungen, QStringLiteral("NOTES"));
        m_Anmerkungen->setEnabled(m_bearbeitbar);
        // The memo is registered with the binder in any case, but the remarks table is shown only
        // while a document is bound.
        if (m_binder.bound())
            m_Anmerkungen->zeigen(m_modul->Anmerkungen().Tabelle());
        onHeadPageMade(*m_Anmerkungen);
        m_AdvOfficePager1->setPage(m_AdvOfficePager1->indexOf(m_anmerkungsSeite.Rahmen), m_Anmerkungen);
    });
}

// Compares the shown tab with the three reserved ones; the address, settings and extra tabs match
// none and cause nothing.
void DocumentEditingFrameBase::seiteZumTabMachen(int Tab)
{
    for (SpaeteSeite *s : {&m_feldSeite, &m_texteSeite, &m_anmerkungsSeite})
        if (s->Rahmen && m_AdvOfficePager1->indexOf(s->Rahmen) == Tab)
            s->Seite.machen();
}

// The specs are picked by the document kind once, here, and neuBinden does not pick them again. A
// kept frame therefore suits only modules of the kind it was built for.
void DocumentEditingFrameBase::listenAnbinden()
{
    PickListController::Document d;
    // This is the one fixed value in the description, so vorAufbewahren and neuBinden must
    // exchange it through setHead. The functions below read m_modul at each call and follow a new
    // module by themselves.
    d.head = m_modul->KopfDaten();
    d.transaction = [this] { return m_modul->ZuVerwendendeTransaktion; };
    d.readOnly = [this] { return schreibgeschuetzt(); };
    d.language = [this] { return int(m_modul->ZuVerwendendeSprache); };
    d.shown = [this] { m_binder.refresh(); };
    m_Listen = new PickListController(d, this);
    const documents::TVorgangsArt art = m_modul->Traits().VorgangsArt;
    auto spec = [&](HeadPickList l) { return headPickListSpec(art, l); };
    PickListSpec zahlung = spec(HeadPickList::Zahlungskondition);
    // The chosen ID itself goes into the head first: the list is not bound to its column, so
    // without this write a chosen condition brought its texts but was never stored.
    const auto idSchreiben = [this](const char *spalte, std::int32_t id) {
        db::DataSet &k = *m_modul->KopfDaten();
        // The head goes into edit state only for a real change: with 4 stored, choosing 4 again
        // writes nothing, choosing 7 starts the edit and stores 7. A column the dataset lacks is
        // passed over.
        if (db::Field *f = k.findField(QLatin1String(spalte)); f && f->asInteger() != id) {
            if (!k.isEditing())
                k.edit();
            f->setInteger(id);
        }
    };
    // A taken-over condition is posted at once, with the retry of a locked row; the head is
    // edited again afterwards.
    const auto kopfPosten = [this] {
        db::DataSet &k = *m_modul->KopfDaten();
        if (!k.isEditing() || schreibgeschuetzt())
            return;
        const documents::DocumentKindTraits &t = m_modul->Traits();
        // Edit state is resumed only after a result of 0. With any other result the head is left
        // as the failed post left it.
        if (DatensatzPostenMitWiederholung(&k, t.Texte.KopfSpeichernFehler, true, t.Texte.KopfSpeichernTitel) == 0)
            k.edit();
    };
    // The order matters: the ID is written first, the module then takes over the condition's
    // settings, and only then is the head posted, so that all of it is stored together.
    zahlung.takeOver = [this, idSchreiben, kopfPosten](std::int32_t id) {
        idSchreiben("PAYMENT_CONDITIONID", id);
        if (m_pos)
            m_pos->pub_EinstellungDerZahlungsArtUebernehmen(id);
        // Raised only around the post, so that the controller can tell this post from other
        // changes of the head. It must be lowered again before the method goes on.
        m_Listen->ZahlungNichtAktualisieren = true;
        kopfPosten();
        m_Listen->ZahlungNichtAktualisieren = false;
        // The condition may have brought new head texts, so the text page is bound again in the
        // language shown. texteBinden is used and not SpracheWaehlen, which would first write the
        // page's old contents back.
        texteBinden(gezeigteSprache());
        // The totals and their warnings follow: a condition that counts as paid leaves no invoice limit.
        GesamtWertLabelsPositionieren();
    };
    // On a read-only document the left side is already true, so the user is not asked.
    zahlung.confirm = [this](std::int32_t id) { return schreibgeschuetzt() || confirmPaymentConditionChange(id); };
    PickListSpec lieferung = spec(HeadPickList::Lieferkondition);
    // Same order as for the payment condition, but without the list flag and without a fresh
    // computation of the totals.
    lieferung.takeOver = [this, idSchreiben, kopfPosten](std::int32_t id) {
        idSchreiben("DELIVERY_CONDITIONID", id);
        if (m_pos)
            m_pos->pub_EinstellungDerLieferkonditionUebernehmen(id);
        kopfPosten();
        texteBinden(gezeigteSprache());
    };
    PickListSpec befreiung = spec(HeadPickList::Umsatzsteuerbefreiung);
    befreiung.takeOver = [this](std::int32_t id) { UmsatzsteuerBefreiungUebernehmen(id); };
    HeadFieldsPanel &k = *m_Kopffelder;
    PartnerPanel &p = *m_Partner;
    m_Listen->attach(k.cxDBImageComboBoxKategorie, spec(HeadPickList::Kategorie));
    m_Listen->attach(k.cxDBImageComboBoxStatus, spec(HeadPickList::Status));
    m_Listen->attach(k.cxDBImageComboBoxStdZahlungskondition, zahlung);
    m_Listen->attach(k.cxDBImageComboBoxStdLieferkondition, lieferung);
    m_Listen->attach(k.cxDBImageComboBoxUmsatzsteuerbefreiung, befreiung);
    m_Listen->attach(k.cxDBImageComboBoxBriefanrede, spec(HeadPickList::Briefanrede));
    m_Listen->attach(p.cxDBImageComboBoxAnrede, spec(HeadPickList::Anrede));
    m_Listen->attach(p.cxDBImageComboBoxTitel, spec(HeadPickList::Titel));
    m_Listen->attach(p.cxDBImageComboBoxLand, spec(HeadPickList::Land));
    m_Listen->attach(p.cxDBImageComboBoxAnsprechpartnerAnrede, spec(HeadPickList::AnsprechpartnerAnrede));
    m_Listen->attach(p.cxDBImageComboBoxAnsprechpartnerTitel, spec(HeadPickList::AnsprechpartnerTitel));
}

// Every list refilled and set to the head's value.
void DocumentEditingFrameBase::listenZeigen()
{
    // Without an open head the lists, the languages and the chosen slot stay as they were.
    db::DataSet *k = m_modul->KopfDaten();
    if (!k || !k->isOpen())
        return;
    HeadFieldsPanel &h = *m_Kopffelder;
    PartnerPanel &p = *m_Partner;
    m_Listen->zeigen({h.cxDBImageComboBoxKategorie, h.cxDBImageComboBoxStatus, h.cxDBImageComboBoxStdZahlungskondition,
                    h.cxDBImageComboBoxStdLieferkondition, h.cxDBImageComboBoxUmsatzsteuerbefreiung, h.cxDBImageComboBoxBriefanrede,
                    p.cxDBImageComboBoxAnrede, p.cxDBImageComboBoxTitel, p.cxDBImageComboBoxLand,
                    p.cxDBImageComboBoxAnsprechpartnerAnrede, p.cxDBImageComboBoxAnsprechpartnerTitel});
    // The clerks of the module's list.
    m_Listen->SachbearbeiterZeigen(h.cxDBExtLookupComboBoxSachbearbeiter, m_modul->Sachbearbeiter());
    // Currencies without the own one: the head's foreign currency or "(Fremdwährung auswählen)".
    if (lookups::LookupLists *l = lookups::LookupLists::current()) {
        // A head-only frame has no price bar, but still needs the languages below for its texts.
        if (m_Preisleiste) {
            ui::PickItemList items;
            QString name;
            l->ksdWaehrungen.ComboboxFuellen(items, name, 0, false, false, false);
            QSignalBlocker sperre(m_Preisleiste->cxDBImageComboBoxWaehrungen);
            m_Preisleiste->cxDBImageComboBoxWaehrungen->setItems(items);
            m_Preisleiste->WaehrungZeigen(k->field(QStringLiteral("CURRENCY")).asInteger());
        }
        m_sprachen.clear();
        l->ksdSprachen.ComboboxFuellen(m_sprachen, m_modul->ZuVerwendendeSprache, false);
        // The document's language, else the first slot.
        m_textSprache = m_sprachen.indexOfValue(int(m_modul->ZuVerwendendeSprache)) >= 0 ? int(m_modul->ZuVerwendendeSprache) : 1;
        if (m_Texte) {
            QSignalBlocker sperre2(m_Texte->cxImageComboBoxTextbausteineSprache);
            m_Texte->cxImageComboBoxTextbausteineSprache->setItems(m_sprachen);
            m_Texte->cxImageComboBoxTextbausteineSprache->setValue(m_textSprache);
        }
    }
}

// Reads the module at each call, so it may not be used between vorAufbewahren and neuBinden, when
// m_modul is null. It differs from m_bearbeitbar, which is also false for documents locked for
// other reasons.
bool DocumentEditingFrameBase::schreibgeschuetzt() const { return m_modul->SchreibschutzAktiv; }

// Switches the shown text language. Slots run from 1 to 10 and anything else falls back to 1, so 0
// and 11 both show slot 1.
void DocumentEditingFrameBase::SpracheWaehlen(int Sprache)
{
    const int sprache = Sprache < 1 || Sprache > 10 ? 1 : Sprache;
    if (m_Texte) {
        // Must come before the binding moves: what was typed belongs to the old slot and is
        // written there first.
        m_Texte->schreiben();
        const QSignalBlocker sperre(m_Texte->cxImageComboBoxTextbausteineSprache);
        m_Texte->cxImageComboBoxTextbausteineSprache->setValue(sprache);
    }
    texteBinden(sprache);
    onLanguageShown(sprache);
}

// Gives 0 when the remembered slot is not in the list. Both texteBinden and SpracheWaehlen turn
// that into slot 1, so callers can pass it on unchecked.
int DocumentEditingFrameBase::gezeigteSprache() const { return m_sprachen.indexOfValue(m_textSprache) >= 0 ? m_textSprache : 0; }

// Only moves the binding: it neither writes the page back, nor sets the language box, nor calls
// onLanguageShown. That makes it fit for reloading texts which were changed in the head itself.
void DocumentEditingFrameBase::texteBinden(int Sprache)
{
    // Limited here as well, since the condition take-overs call this directly with a value that
    // can be 0.
    m_textSprache = Sprache < 1 || Sprache > 10 ? 1 : Sprache;
    if (m_Texte)
        m_Texte->binden(m_modul->KopfDaten(), m_textSprache);
}

// Loads the module's document into the frame, for the first document and for each one after
// neuBinden. The head dataset must exist and be open, as its fields are read without a test.
void DocumentEditingFrameBase::AktualisierenNachCreate()
{
    db::DataSet *k = m_modul->KopfDaten();
    // Not from the constructor: there the kind's override is not reached yet.
    if (!m_extraSeitenAngelegt) {
        m_extraSeitenAngelegt = true;
        extraPages(*m_AdvOfficePager1);
    }
    // Comes before the steps below, which read the bound controls and the head together.
    DataSourceZuweisungenSetzen();
    KontaktArtAnwenden();
    m_Kopffelder->DIRegExMaskEditNummer->setText(m_modul->ZuVerwendendeNummer());
    NummernKreisListeFuellen(m_modul->ZuVerwendendeNummernKreisID());
    // An empty or invalid date leaves m_vorgangsDatum as it is; neuBinden has cleared it, so no
    // date of the previous document remains.
    if (const QDateTime d = k->field(m_modul->Traits().VorgangsDatumFeldname).asDateTime(); d.isValid())
        m_vorgangsDatum = d.date();
    // Has to run before SpracheWaehlen further down, because gezeigteSprache looks the slot up in
    // the list filled here.
    listenZeigen();
    WaehrungslisteAktualisieren(false);

    TKonfiguration *konfig = Konfig();
    const TGrundEinstellungen *ge = konfig ? konfig->GrundEinstellungen() : nullptr;
    if (m_Preisleiste) {
        {
            QSignalBlocker sperre(m_Preisleiste->cxImageComboBoxBruttoNettoPreise);
            m_Preisleiste->cxImageComboBoxBruttoNettoPreise->setValue(k->field(QStringLiteral("PRICEKIND")).asInteger());
        }
        // Without a configuration the price mode counts as fixed: the box is disabled and its
        // panel hidden. The columns are still chosen from the stored PRICEKIND.
        const bool umschaltbar = ge && ge->PreisArtImVorgangUmschaltbar;
        m_Preisleiste->cxImageComboBoxBruttoNettoPreise->setEnabled(umschaltbar);
        m_Preisleiste->RzPanelPreisart->setVisible(umschaltbar);
        PreisSpaltenEinblenden();
    }

    const bool kleinunternehmer = konfig && konfig->FirmenAngaben() && konfig->FirmenAngaben()->faKleinunternehmerregelungAktiv;
    // Only a new, writable document is changed, and only if it does not carry exemption 1 yet: a
    // stored 0 becomes 1, a stored 1 is left alone and its rows are not touched.
    if (m_modul->NeuAnlage && kleinunternehmer && !schreibgeschuetzt()
        && k->field(QStringLiteral("VATEXEMPTIONID")).asInteger() != 1) {
        // The rows follow the head: a document converted from one of before the rule brings its VAT codes.
        UmsatzsteuerBefreiungUebernehmen(1);
        m_Kopffelder->cxDBImageComboBoxUmsatzsteuerbefreiung->setValue(1);
    }
    // Under the small-business rule the exemption is given by the firm, so the list stays locked
    // even in a document that can be edited.
    m_Kopffelder->cxDBImageComboBoxUmsatzsteuerbefreiung->setEnabled(!schreibgeschuetzt() && !kleinunternehmer);

    GesamtWertLabelsPositionieren();
    if (m_Zusammenfassung)
        m_Zusammenfassung->spaeterAktualisieren([this] { GesamtWertLabelsPositionieren(); });

    // The customer's origin.
    PartnerPanel &p = *m_Partner;
    {
        const QSignalBlocker a(p.cxRadioButtonFreierKunde), b(p.cxRadioButtonStammdatenKunde);
        const int kontakt = k->field(QStringLiteral("CONTACTID")).asInteger();
        // A stored contact decides first: CONTACTID 12 means master data. With 0, a new document
        // follows the firm's setting, while one opened with Bearbeitung set counts as a free
        // customer and is not changed by today's setting.
        bool stammdaten = kontakt > 0;
        // A supplier document follows the firm's setting for suppliers, not the one for customers.
        if (kontakt <= 0 && !m_modul->Bearbeitung)
            stammdaten = ge
                         && (m_modul->Traits().Einkauf ? ge->StandardLieferantenHerkunft : ge->StandardKundenHerkunft)
                                == khKontaktAusStammdaten;
        KundenArtUmschalten(stammdaten ? 1 : 0, false);
        if (kontakt > 0) {
            // Runs in the module's own transaction, so the number is read from the same state as
            // the document. If the contact row is gone, the search field is emptied.
            db::FbQuery q(m_modul->ZuVerwendendeTransaktion->connection(), m_modul->ZuVerwendendeTransaktion);
            q.sql() << QStringLiteral("select CONTACTNO from BAS_CONTACTS where ID = :ID");
            q.param(QStringLiteral("ID")).setInteger(kontakt);
            q.open();
            p.cxTextEditSucheKundennummer->setText(q.eof() ? QString() : q.fieldByIndex(0).asString());
        }
    }
    SpracheWaehlen(gezeigteSprache());
    // Switched on only now, after the values have been loaded, so that loading is not treated as
    // work in the grid.
    GridViewEreignisseWechseln(true);
    // Comes after the enabling above, because the lock must have the last word over controls such
    // as the price mode box.
    SchreibschutzAnwenden();
    extraSetupSteps();
    // Stands last because it may open the announcement of new remarks, and the page should be
    // completely filled by then.
    AnmerkungenSeiteAktualisieren();
}

// Only records the state; nothing is connected or disconnected here.
void DocumentEditingFrameBase::GridViewEreignisseWechseln(bool Aktiv) { m_gridEreignisse = Aktiv; }

void DocumentEditingFrameBase::vorAufbewahren()
{
    // Comes first, while m_modul is still valid, so that no control reacts to the steps that
    // follow.
    DataSourceZuweisungenEntfernen();
    dokumentLoslassen();
    GridViewEreignisseWechseln(false);
    // GesamtWertLabelsPositionieren reads the head through m_modul, which is null after this
    // method, so no delayed update may be left waiting.
    if (m_Zusammenfassung)
        m_Zusammenfassung->TimerGesamtWertLabelsAnzeige->stop();
    // The positions area stays with the frame, bound to nothing until the next document.
    if (PositionsBereichLoslassen)
        PositionsBereichLoslassen();
    // These callbacks act on the positions of the document being left, so they are emptied.
    // PositionsBereichLoslassen and PositionsBereichErneuern stay set, because the second is what
    // neuBinden uses to bring the area back.
    AllePositionsPreiseAktualisieren = {};
    ProduktdatenInAllePositionenUebernehmen = {};
    PositionsPreiseInFremdwaehrungUmrechnen = {};
    RabattAufPositionenUebertragen = {};
    BefreiungAufPositionenUebertragen = {};
    MehrwertSteuerSpalteFuellen = {};
    LieferterminAufPositionenUebertragen = {};
    PreisSpaltenGeaendert = {};
    LeerZeileAnfuegen = {};
    PositionenSperren = {};
    ProduktStapelEinfuegen = {};
    PositionsSpracheSetzen = {};
    // Takes the notification back from the module before the pointer is dropped; otherwise a later
    // change of its remarks would still reach this frame.
    if (m_modul)
        m_modul->Anmerkungen().Geaendert = nullptr;
    // The controller forgets the head, and both payment flags are lowered, so that an unfinished
    // take-over cannot influence the next document.
    m_Listen->setHead(nullptr);
    m_Listen->ZahlungNichtAktualisieren = false;
    m_Listen->ZahlungsArtWirdNeuAngelegt = false;
    m_modul = nullptr;
    m_pos = nullptr;
}

void DocumentEditingFrameBase::neuBinden(processing::DocumentEditingModule &Modul)
{
    // The cast to a reference throws std::bad_cast for a module without positions. It stands
    // before the first assignment, so the frame is then still unchanged.
    auto &pos = dynamic_cast<processing::PositionDocumentModule &>(Modul);
    m_modul = &pos;
    m_pos = &pos;
    // Called once both module pointers are set, so that an override can already use them.
    modulAngebunden();
    m_Listen->setHead(pos.KopfDaten());
    m_vorgangsDatum = {};
    // What the last document left: its editing lock, chosen pages, scroll positions, typed search
    // (its focus went when the frame left that window).
    setUserEditingEnabled(true);
    // Follows the release of the lock, which does not clear this flag. Left true, it would hide
    // the link on a field page made for the new document.
    m_verwaltenVersteckt = false;
    m_AdvOfficePager1->setCurrentIndex(0);
    if (m_Texte)
        m_Texte->RzPageControlTextbausteine->setCurrentIndex(0);
    for (QAbstractScrollArea *a : findChildren<QAbstractScrollArea *>()) {
        a->horizontalScrollBar()->setValue(a->horizontalScrollBar()->minimum());
        a->verticalScrollBar()->setValue(a->verticalScrollBar()->minimum());
    }
    m_Partner->cxTextEditSucheKundennummer->clear();
    // vorAufbewahren detached the handlers together with the binding; without this, choices by the
    // user would be ignored for the new document.
    m_handler.attach();
    GridViewEreignisseWechseln(false);
    IndividuelleFelderSetzen();
    // Must precede AktualisierenNachCreate, whose steps call the position callbacks that
    // vorAufbewahren emptied.
    if (PositionsBereichErneuern)
        PositionsBereichErneuern();
    AktualisierenNachCreate();
}

void DocumentEditingFrameBase::ProdukteUebernehmen(const TVorgangsProduktListe &Produkte)
{
    // Without a positions area to take them, the products are dropped silently.
    if (!ProduktStapelEinfuegen)
        return;
    TProduktStapel stapel;
    for (const TNeuesVorgangsProdukt &p : Produkte) {
        TAusgewaehltesProdukt s;
        s.ID = p.ID;
        s.Nummer = p.ProduktNummer;
        s.KurzBezeichnung = p.Kurzbeschreibung;
        s.Menge = p.Menge;
        // The product's own VAT code, as the take-over of the product gives it.
        s.MehrwertSteuerCode = -1;
        stapel << s;
    }
    // The whole list goes over in one call and in its given order, not product by product.
    ProduktStapelEinfuegen(stapel, true);
}

void DocumentEditingFrameBase::DataSourceZuweisungenSetzen()
{
    // Binding fills the controls, and that must not pass for input: handlers that ask
    // m_handler.detached() stay quiet until this scope ends with the method.
    HandlerGuard::Scope aus(m_handler);
    m_binder.bind(m_modul->KopfDaten());
    m_binder.setReadOnly(schreibgeschuetzt());
    // Every remark that comes or goes (contact, pick, batch, type change, replacement, deletion)
    // reaches the page, its count and the announcement once the change is done.
    m_modul->Anmerkungen().Geaendert = [f = QPointer<DocumentEditingFrameBase>(this), m = m_modul] {
        // Joins changes together: if a batch adds five remarks in one go, the first plans an
        // update and the other four return here. The QPointer covers a frame that has been deleted
        // meanwhile.
        if (!f || f->m_anmerkungenAusstehend)
            return;
        f->m_anmerkungenAusstehend = true;
        // Runs when control is back in the event loop, after the change is complete. With the
        // frame as context, the call is dropped if the frame is destroyed first.
        QTimer::singleShot(0, f, [f, m] {
            // Reset before the update, so that a change made during it plans another run, and
            // before the module test, so that the flag does not stay up when the document has
            // changed.
            f->m_anmerkungenAusstehend = false;
            // A kept frame may hold another document by now.
            if (f->m_modul == m)
                f->AnmerkungenSeiteAktualisieren();
        });
    };
    // The notes refresh the tab title even while the handlers are detached, since that only
    // affects display. The date and delivery date reach other data, so they need attached
    // handlers, and the delivery date also a writable document and a set callback.
    connect(m_binder.binding(), &ui::FieldBinding::changed, this, [this](const QString &f) {
        if (f == QLatin1String("NOTES"))
            AnmerkungenSeiteAktualisieren();
        else if (f.compare(m_modul->Traits().VorgangsDatumFeldname, Qt::CaseInsensitive) == 0 && !m_handler.detached())
            VorgangsDatumGeaendert();
        // The supplier documents pass their desired date on by their own date handler.
        else if (f == QLatin1String("ESTIMATED_DELIVERY_DATE") && !m_handler.detached() && !schreibgeschuetzt()
                 && LieferterminAufPositionenUebertragen)
            LieferterminAufPositionenUebertragen(m_modul->KopfDaten()->field(f).value());
    });
}

// Drops the bindings without first writing pending input. Where that input must be kept,
// EditValueChangedEventsEntfernen or textsFitTheirColumns has to run before.
void DocumentEditingFrameBase::DataSourceZuweisungenEntfernen()
{
    // Nothing of the frame may touch the module's datasets after this.
    m_binder.unbind();
    if (m_Texte)
        m_Texte->loesen();
    m_handler.detach();
}

// Pending input is committed while the handlers are still attached, so a date typed last still has
// its effects. The binding itself stays, and EditValueChangedEventsSetzen is the counterpart.
void DocumentEditingFrameBase::EditValueChangedEventsEntfernen()
{
    m_binder.commitPending();
    if (m_Texte)
        m_Texte->schreiben();
    m_handler.detach();
}

void DocumentEditingFrameBase::EditValueChangedEventsSetzen() { m_handler.attach(); }

// The area becomes a child of m_positionen and is owned by it from then on. A head-only frame has
// no such panel and ignores the call, leaving the area with its caller.
void DocumentEditingFrameBase::positionsAreaEinsetzen(QWidget *area)
{
    if (!area || !m_positionen)
        return;
    area->setParent(m_positionen);
    m_positionenLayout->addWidget(area);
    // Qt hides a widget when its parent changes, so it has to be shown explicitly.
    area->show();
}

// Commits first, so that the text still being typed is checked too. Without a head nothing can be
// too long and the result is true; otherwise the lambda names the control that belongs to a field.
bool DocumentEditingFrameBase::textsFitTheirColumns()
{
    m_binder.commitPending();
    db::DataSet *k = m_modul->KopfDaten();
    return !k || TexteInIhrenSpalten(*k, [this](const QString &f) { return KopfSteuerelement(m_binder, m_Listen, f); });
}

TDatenArt DocumentEditingFrameBase::individualFieldsKind() const { return m_modul->Traits().DatenArt; }

// Does nothing until the page exists; the page's maker calls it again, so earlier calls such as
// the constructor's lose nothing.
void DocumentEditingFrameBase::IndividuelleFelderSetzen()
{
    TKonfiguration *konfig = Konfig();
    configuration::TIndividuelleFelder *f = konfig ? konfig->IndividuelleFelder() : nullptr;
    if (!f || !m_IndividuelleFelder)
        return;
    const TDatenArt art = individualFieldsKind();
    m_IndividuelleFelder->setzen(f->AnzahlFelder(art), [&](int n) {
        // The list counts from 0 (INDIVIDUAL01).
        const configuration::TIndividuellesFeld feld = f->Feld(art, n - 1);
        return std::pair{feld.Beschriftung, feld.Aktiviert};
    });
    // The link needs both a writable document and a registered dialog; without the dialog a click
    // could do nothing.
    m_IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten->setVisible(
        !schreibgeschuetzt() && bool(contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen));
}

// With own currency 1, a CURRENCY of 0 or 1 gives false and 3 gives true. A head that is missing
// or closed counts as 0, that is, as the own currency.
bool DocumentEditingFrameBase::Fremdwaehrung() const
{
    db::DataSet *k = m_modul->KopfDaten();
    const int w = k && k->isOpen() ? k->field(QStringLiteral("CURRENCY")).asInteger() : 0;
    // Stored documents may name the company's own currency by its ID: that is no foreign one.
    const TGrundEinstellungen *ge = Konfig() ? Konfig()->GrundEinstellungen() : nullptr;
    if (w <= 0 || (ge && ge->WaehrungsID > 0 && w == ge->WaehrungsID))
        return false;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    // Second test against the standard currency of the lookup list, for the case that the
    // configuration names none or another. If no lists are loaded, the first test alone decides.
    return !(l && w == l->ksdWaehrungen.StandardWaehrung().wrID);
}

// Does nothing in a head-only frame, so callers need not ask whether there are totals.
void DocumentEditingFrameBase::GesamtWertLabelsPositionieren()
{
    if (m_Zusammenfassung)
        m_Zusammenfassung->aktualisieren(m_modul->KopfDaten(), Fremdwaehrung());
}

// Takes the clicked contact kind over into the head, or shows the stored one when none is chosen.
// A read-only document is left untouched, since the method edits the head.
void DocumentEditingFrameBase::KontaktArtAnwenden()
{
    if (schreibgeschuetzt())
        return;
    db::DataSet *k = m_modul->KopfDaten();
    PartnerPanel &p = *m_Partner;
    const int art = p.cxDBRadioGroupKontaktart->checkedId();
    // checkedId is -1 while no button is checked. The display then follows the stored kind, and
    // the head is not put into edit state.
    if (art != 1 && art != 2) {
        const int gespeichert = k->field(QStringLiteral("CONTACT_KIND")).asInteger();
        if (QAbstractButton *b = p.cxDBRadioGroupKontaktart->button(gespeichert))
            b->setChecked(true);
        // Only a stored 1 shows the private person's sheet; any other value, including one that
        // has no button, shows the company's.
        p.cxPageControlPersoenlicheDaten->setCurrentWidget(gespeichert == 1 ? p.cxTabSheetPrivatperson : p.cxTabSheetUnternehmen);
        return;
    }
    if (!k->isEditing())
        k->edit();
    k->field(QStringLiteral("CONTACT_KIND")).setInteger(art);
    // A company has no first name, a private person no name addition.
    k->field(art == 2 ? QStringLiteral("NAME2") : QStringLiteral("NAME3")).clear();
    p.cxPageControlPersoenlicheDaten->setCurrentWidget(art == 2 ? p.cxTabSheetUnternehmen : p.cxTabSheetPrivatperson);
    // The cleared name column was changed in the dataset and not in its control, so the controls
    // have to read it again.
    m_binder.refresh();
}

// NAME1 is shown by two controls, surname and company name, so the sheet in front decides which
// one is returned. The others are looked up in the binder.
QWidget *DocumentEditingFrameBase::SteuerElementZuFeld(const QString &Feld) const
{
    if (Feld.compare(QLatin1String("NAME1"), Qt::CaseInsensitive) == 0)
        return m_Partner->cxPageControlPersoenlicheDaten->currentWidget() == m_Partner->cxTabSheetPrivatperson
                   ? static_cast<QWidget *>(m_Partner->cxDBTextEditNachname)
                   : m_Partner->cxDBTextEditKontaktname;
    return m_binder.widgetOf(Feld);
}

void DocumentEditingFrameBase::PreisArtUebernehmen()
{
    if (!m_Preisleiste)
        return;
    const QVariant wert = m_Preisleiste->cxImageComboBoxBruttoNettoPreise->value();
    const int art = wert.isValid() ? wert.toInt() : -1;
    // onPriceModeChanging stands last, so it is asked only for a valid mode in a writable
    // document; if it returns false, PRICEKIND is not written. An empty choice becomes -1 and is
    // not stored either.
    if (!schreibgeschuetzt() && (art == 0 || art == 1) && onPriceModeChanging(art)) {
        db::DataSet *k = m_modul->KopfDaten();
        if (!k->isEditing())
            k->edit();
        k->field(QStringLiteral("PRICEKIND")).setInteger(art);
    }
    PreisSpaltenEinblenden();
}

void DocumentEditingFrameBase::PreisSpaltenEinblenden()
{
    if (!m_Preisleiste)
        return;
    const QVariant art = m_Preisleiste->cxImageComboBoxBruttoNettoPreise->value();
    // No choice is passed as -1, and the second argument is 1 for a foreign currency, else 0. The
    // result is also kept in m_preisSpalten, so it is available when no callback is set.
    m_preisSpalten = CurrencyPriceModeBar::PreisSpalten(art.isValid() ? art.toInt() : -1, Fremdwaehrung() ? 1 : 0);
    if (PreisSpaltenGeaendert)
        PreisSpaltenGeaendert(m_preisSpalten);
}

void DocumentEditingFrameBase::setUserEditingEnabled(bool Aktiv)
{
    // Remembered for head pages made later, which apply it as they are created.
    m_bearbeitbar = Aktiv;
    // A document no longer edited (output, cancelled, credited) keeps its pages readable with their
    // controls disabled; only one opened read-only closes them.
    const bool seitenOffen = Aktiv || !m_modul || !schreibgeschuetzt();
    // The texts stay readable: shown first, so that no page is made on the way when the current
    // tab is disabled.
    if (!seitenOffen)
        m_AdvOfficePager1->setCurrentWidget(m_texteSeite.Rahmen);
    m_Partner->RzPanel2->setEnabled(Aktiv);
    // Tabs by their scroll area, pages by their widget (when made): a kind's extra pages may
    // stand between them.
    for (QWidget *w : {static_cast<QWidget *>(m_Partner), static_cast<QWidget *>(m_Kopffelder), m_feldSeite.Rahmen, m_anmerkungsSeite.Rahmen})
        m_AdvOfficePager1->setTabEnabled(m_AdvOfficePager1->indexOf(w), seitenOffen);
    // The last two are null until their tab has been opened. Their tabs are handled above through
    // Rahmen, which exists from the start.
    for (QWidget *w : {static_cast<QWidget *>(m_Partner), static_cast<QWidget *>(m_Kopffelder), static_cast<QWidget *>(m_IndividuelleFelder),
                       static_cast<QWidget *>(m_Anmerkungen)})
        if (w)
            w->setEnabled(Aktiv);
    if (m_Texte)
        m_Texte->setReadOnly(!Aktiv);
    if (m_Preisleiste) {
        m_Preisleiste->cxDBImageComboBoxWaehrungen->setEnabled(Aktiv);
        // Combined with the present state, so Aktiv can take the box away but not give it back: if
        // the setting has disabled it, passing true leaves it disabled. AktualisierenNachCreate
        // sets it afresh for each document.
        m_Preisleiste->cxImageComboBoxBruttoNettoPreise->setEnabled(Aktiv && m_Preisleiste->cxImageComboBoxBruttoNettoPreise->isEnabled());
        m_Preisleiste->cxDBCurrencyEditRabatt->setEnabled(Aktiv);
    }
    m_binder.setReadOnly(!Aktiv);
    if (PositionenSperren) {
        // The explanation is passed on only when the status is vsGesperrt and the document was not
        // opened read-only; otherwise the positions are given an empty text.
        const bool ausgegeben = !m_modul->SchreibschutzAktiv && m_modul->VorgangsStatus == documents::vsGesperrt;
        PositionenSperren(!Aktiv || m_modul->SchreibschutzAktiv, ausgegeben ? m_texte.AusgabeGesperrt : QString());
    }
    if (!Aktiv) {
        // Kept for a field page made later. Passing true does not clear it; neuBinden does so for
        // the next document.
        m_verwaltenVersteckt = true;
        if (m_IndividuelleFelder)
            m_IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten->hide();
        // The positions group stays enabled so the grid can be scrolled and read.
        if (m_cxGroupBoxPositionen)
            m_cxGroupBoxPositionen->setEnabled(true);
    }
}

// Only ever locks: a writable document keeps the state it has, as setUserEditingEnabled(true) is
// not called here.
void DocumentEditingFrameBase::SchreibschutzAnwenden()
{
    if (schreibgeschuetzt())
        setUserEditingEnabled(false);
}

// Refreshes title, colour and table of the remarks and then shows new ones. It works without the
// remarks page being made, because title and colour belong to the tab.
void DocumentEditingFrameBase::AnmerkungenSeiteAktualisieren()
{
    db::DataSet *k = m_modul->KopfDaten();
    processing::DocumentRemarks &r = m_modul->Anmerkungen();
    const QString notiz = k && k->isOpen() ? k->field(QStringLiteral("NOTES")).asString() : QString();
    const QString titel = RemarksPage::Beschriftung(notiz, r.Anzahl());
    const int seite = m_AdvOfficePager1->indexOf(m_anmerkungsSeite.Rahmen);
    m_AdvOfficePager1->setTabText(seite, titel);
    // The title itself decides the colour: one with an opening bracket turns red, any other black.
    m_AdvOfficePager1->tabBar()->setTabTextColor(seite, titel.contains(QLatin1Char('(')) ? Qt::red : Qt::black);
    if (m_Anmerkungen)
        m_Anmerkungen->zeigen(r.Tabelle());
    // The announcement's window takes the focus and closes the cell of the positions being typed
    // into (Menge after a typed product): that cell is edited again, so the next keys are not lost.
    grid::GridControl *zellen = m_positionen ? m_positionen->findChild<grid::GridControl *>() : nullptr;
    // Has to be noted before the announcement, since the editor is gone afterwards. Without an
    // open editor the index is invalid, its column is -1, and the test below ends the method.
    const QModelIndex zelle = zellen && zellen->cellEditor() ? zellen->body()->currentIndex() : QModelIndex();
    const int zeile = zelle.row(), spalte = zelle.column();
    r.NeueHinweiseAnzeigen();
    // If the editor is still open, the announcement has not disturbed it and editing must not be
    // started again.
    if (!zellen || spalte < 0 || zellen->cellEditor() || !zellen->activeView())
        return;
    // The noted column is one of the model, so it is compared with sourceColumn and not with the
    // place in the view, which can differ.
    for (grid::GridColumn *c : zellen->activeView()->columns())
        if (c->sourceColumn() == spalte) {
            // The editor exists only if editCell succeeds, so the focus is set under that
            // condition.
            if (zellen->editCell(zeile, c))
                zellen->cellEditor()->setFocus();
            return;
        }
}

} // namespace ferolt::documenteditors
