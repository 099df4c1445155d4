/*
 * Builds the list page for customers or suppliers and carries out its commands. The constructor
 * creates both views, the actions and the menus for the contact type held by the data module;
 * ActionsDeAktivieren then decides from the row count, the selection and the available document
 * kinds what may be triggered. Commands that open an editor test the user's right, deactivate the
 * frame meanwhile and refresh the list and its lookup columns when the result reports a change.
 * Deleting splits the selection into protected, used and free contacts, and shares one transaction
 * with the marking as inactive.
 */
#include "uFR_Kontakte01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"

#include "CustomFieldColumns.h"
#include "EditorSupport.h"
#include "uFO_KontakteNeuBearbeitenDM.h"
#include "uFR_KontakteDM.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"

#include <QAction>
#include <algorithm>
#include <QHash>
#include <QMenu>

namespace ferolt::contacts {

namespace {

// Returns null as long as the global object or its configuration is missing, so callers have to
// test the result before reading a setting.
const TGrundEinstellungen *grundEinstellungen()
{
    const TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}

// One entry of the column table: name is the database field, titel the caption. The caption is
// read as UTF-8 because of texts such as "Straße"; the field name is plain Latin-1.
struct Feld
{
    const char *name;
    const char *titel;
};

// The contact columns in the order of the list, with their captions.
const Feld Felder[] = {
    {"ID", "ID"}, {"LOCATION", "LOCATION"}, {"INSERTUSER", "Angelegt von"}, {"INSERTDATE", "Angelegt am"},
    {"EDITUSER", "Bearbeitet von"}, {"EDITDATE", "Bearbeitet am"}, {"CONTACTTYPE", "CONTACTTYPE"}, {"CONTACTKIND", "Art"},
    {"CONTACTNO", "Nr."}, {"CONTACTNO_EXTERNAL", "Nr. 2"}, {"SALUTATION", "Anrede"}, {"TITLE", "Titel"}, {"NAME1", "Name"},
    {"NAME2", "Vorname"}, {"NAME3", "Namenszusatz"}, {"PRICELISTID", "Preisliste"}, {"DEBITORNO", "Debitor-Nr."},
    {"CREDITORNO", "Kreditor-Nr."}, {"DISCOUNT", "Rabatt"}, {"PAYMENT_CONDITIONID_OFFERS", "Zahlungsbedingung AN"},
    {"PAYMENT_CONDITIONID_ORDERS", "Zahlungsbedingung AB"}, {"PAYMENT_CONDITIONID_DELIVERIES", "Zahlungsbedingung LF"},
    {"PAYMENT_CONDITIONID_INVOICES", "Zahlungsbedingung RE"}, {"PAYMENT_CONDITIONID_DUNNINGS", "Zahlungsbedingung MA"},
    {"PAYMENT_CONDITIONID_CREDITS", "Zahlungsbedingung GU"}, {"DELIVERY_CONDITIONID_OFFERS", "Lieferbedingung AN"},
    {"DELIVERY_CONDITIONID_ORDERS", "Lieferbedingung AB"}, {"DELIVERY_CONDITIONID_DELIVERIES", "Lieferbedingung LF"},
    {"DELIVERY_CONDITIONID_INVOICES", "Lieferbedingung RE"}, {"BANKING_ACCOUNTID", "BANKING_ACCOUNTID"},
    {"BANKING_ACCOUNTOWNER", "Kontoinhaber"}, {"BANKING_ACCOUNTNO", "Kontonummer"}, {"BANKING_SWIFT_BIC", "SWIFT-Adresse / BIC"},
    {"BANKNAME", "Kreditinstitut"}, {"BANKCODE", "BLZ"}, {"BANKING_IBAN", "IBAN"}, {"VATEXEMPTIONID", "USt.-Befreiung"},
    {"TAXIDENTNO", "Ust.-Ident-Nr."}, {"CONTACT_CATEGORY", "Kategorie"}, {"MAIN_ADDRESSID", "MAIN_ADDRESSID"},
    {"MAIN_PERSONID", "MAIN_PERSONID"}, {"DEL_ADDRESSID", "DEL_ADDRESSID"}, {"DEL_PERSONID", "DEL_PERSONID"},
    {"INV_ADDRESSID", "INV_ADDRESSID"}, {"INV_PERSONID", "INV_PERSONID"}, {"MARKETING_ADDRESSID", "MARKETING_ADDRESSID"},
    {"MARKETING_PERSONID", "MARKETING_PERSONID"}, {"ARCHIV", "ARCHIV"}, {"INVOICELIMIT", "Rechnungslimit"},
    {"TEMPLATE_LANGUAGE", "Sprache"}, {"NOTES", "Anmerkungen"}, {"IS_ACTIVE", "Aktiv"}, {"STREET", "Straße"},
    {"COUNTRY", "Land"}, {"ZIPCODE", "PLZ"}, {"CITY", "Ort"}, {"PHONE1", "Telefon 1"}, {"PHONE2", "Telefon 2"},
    {"MOBILE", "Handy"}, {"FAX", "Fax"}, {"EMAIL1", "E-Mail 1"}, {"EMAIL2", "E-Mail 2"}, {"WEBSITE", "Webseite"},
};

// The comparison is exact, including case, so a misspelt name in one of the column lists raises no
// error; the column just ends up as not offered.
bool enthaelt(const QStringList &liste, const char *name) { return liste.contains(QLatin1String(name)); }

QStringList namen(std::initializer_list<const char *> n)
{
    QStringList r;
    for (const char *s : n)
        r << QString::fromLatin1(s);
    return r;
}

} // namespace

// The order of the steps matters: the views exist before their columns are created, and the
// actions before the menus and connections that use them.
TFR_Kontakte01::TFR_Kontakte01(TFR_KontakteDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_Kontakte01"), HoleKontaktTypBezeichnung(dm.ZuVerwendenderKontaktTyp, true, false), parent),
      m_dm(dm)
{
    // Elsewhere the page only asks whether the type is ktKunden and treats everything else as
    // suppliers. Refusing other types here is what makes that two-way choice valid.
    if (dm.ZuVerwendenderKontaktTyp != ktKunden && dm.ZuVerwendenderKontaktTyp != ktLieferanten)
        throw FeroltException(QStringLiteral("uFR_Kontakte01: Kontakttyp %1 wird nicht unterstützt.").arg(int(dm.ZuVerwendenderKontaktTyp)));
    setProperty("HelpContext", 101010001);
    cxGridKontakteDBTableViewKunden = addView(QStringLiteral("cxGridKontakteDBTableViewKunden"));
    cxGridKontakteDBTableViewLieferanten = addView(QStringLiteral("cxGridKontakteDBTableViewLieferanten"));
    // Both views receive their full set of columns, whichever type the page shows; only the column
    // modes differ.
    spaltenAnlegen(cxGridKontakteDBTableViewKunden, true);
    spaltenAnlegen(cxGridKontakteDBTableViewLieferanten, false);
    setCurrentView(kunden() ? cxGridKontakteDBTableViewKunden : cxGridKontakteDBTableViewLieferanten);

    ActionNeu = addBottomAction(QStringLiteral("Neu..."), Qt::Key_F2);
    ActionBearbeiten = addBottomAction(QStringLiteral("Bearbeiten..."), Qt::Key_F3);
    ActionLoeschen = addBottomAction(QStringLiteral("Löschen"), Qt::Key_F4);
    ActionEmailAnKontakt = new QAction(QStringLiteral("E-Mail an Kontakt senden..."), this);
    ActionDatenblattDrucken = new QAction(QStringLiteral("Datenblatt drucken..."), this);
    auto aktion = [this](const QString &text) {
        auto *a = new QAction(text, this);
        addAction(a);
        return a;
    };
    ActionAngebotNeu = aktion(QStringLiteral("Angebot erstellen"));
    ActionAuftragNeu = aktion(QStringLiteral("Auftrag erstellen"));
    ActionLieferscheinNeu = aktion(QStringLiteral("Lieferschein erstellen"));
    ActionRechnungNeu = aktion(QStringLiteral("Rechnung erstellen"));
    ActionGutschriftNeu = aktion(QStringLiteral("Gutschrift erstellen"));
    ActionBriefNeu = aktion(QStringLiteral("Brief erstellen"));
    ActionPreisanfrageNeu = aktion(QStringLiteral("Preisanfrage erstellen..."));
    ActionBestellungNeu = aktion(QStringLiteral("Bestellung erstellen..."));
    addAction(ActionEmailAnKontakt);
    addAction(ActionDatenblattDrucken);
    // The submenus copy the action pointers at this moment, and neuerVorgangMenu takes a null
    // pointer for a separator. An action created after this call would therefore appear as a
    // dividing line.
    menuesEinrichten();
    doubleClickAction = ActionBearbeiten;

    connect(ActionNeu, &QAction::triggered, this, &TFR_Kontakte01::neu);
    connect(ActionBearbeiten, &QAction::triggered, this, &TFR_Kontakte01::bearbeiten);
    connect(ActionLoeschen, &QAction::triggered, this, &TFR_Kontakte01::loeschen);
    connect(ActionEmailAnKontakt, &QAction::triggered, this, &TFR_Kontakte01::emailSenden);
    connect(ActionDatenblattDrucken, &QAction::triggered, this, &TFR_Kontakte01::datenblattDrucken);
    // The number is cast to TVorgangsArt in neuerVorgang and must agree with the table in
    // ActionsDeAktivieren, otherwise an action would be enabled for one document kind and start
    // another. The numbers are not continuous: 5 has no action here. The text is the right that is
    // tested before the start.
    connect(ActionAngebotNeu, &QAction::triggered, this, [this] { neuerVorgang(0, "xAngebote_Neu"); });
    connect(ActionAuftragNeu, &QAction::triggered, this, [this] { neuerVorgang(1, "xAuftraege_Neu"); });
    connect(ActionLieferscheinNeu, &QAction::triggered, this, [this] { neuerVorgang(2, "xLieferscheine_Neu"); });
    connect(ActionRechnungNeu, &QAction::triggered, this, [this] { neuerVorgang(3, "xRechnungen_Neu"); });
    connect(ActionGutschriftNeu, &QAction::triggered, this, [this] { neuerVorgang(4, "xGutschriften_Neu"); });
    connect(ActionBriefNeu, &QAction::triggered, this, [this] { neuerVorgang(6, "xBriefe_Neu"); });
    connect(ActionBestellungNeu, &QAction::triggered, this, [this] { neuerVorgang(7, "xBestellungen_Neu"); });
    connect(ActionPreisanfrageNeu, &QAction::triggered, this, [this] { neuerVorgang(8, "xPreisanfragen_Neu"); });

    LookupSpaltenFuellen();
    KonfigurierteIndividuelleFelderEinrichten(view(), m_dm.ZuVerwendendeDatenart);
    finishSetup();
}

TFR_Kontakte01::~TFR_Kontakte01() = default;

// Asks the data module each time instead of keeping a copy, so the type has a single source, set
// by KontaktTypSetzen.
bool TFR_Kontakte01::kunden() const { return m_dm.ZuVerwendenderKontaktTyp == ktKunden; }

// Fills the query's type parameter from the data module, so the rows read belong to the type that
// KontaktTypSetzen stored last.
void TFR_Kontakte01::beforeOpen()
{
    data().query()->param(QStringLiteral("CONTACTTYPE")).setInteger(int(m_dm.ZuVerwendenderKontaktTyp));
}

// Creates a column for each entry of Felder and for the twenty user-defined fields INDIVIDUAL01 to
// INDIVIDUAL20, then sets the special editors. The later lookups by field name use the result
// without a null test, so a field named there must stay in Felder.
void TFR_Kontakte01::spaltenAnlegen(grid::GridView *v, bool kundenSicht)
{
    const QStringList gezeigt = kundenSicht
                                    ? namen({"CONTACTKIND", "CONTACTNO", "NAME1", "NAME2", "ZIPCODE", "CITY", "STREET", "PHONE1", "EMAIL1", "IS_ACTIVE"})
                                    : namen({"CONTACTNO", "NAME1", "CONTACT_CATEGORY", "STREET", "ZIPCODE", "CITY", "PHONE1", "MOBILE", "FAX",
                                             "EMAIL1", "IS_ACTIVE"});
    const QStringList angeboten =
        kundenSicht
            ? namen({"CONTACTNO_EXTERNAL", "SALUTATION", "TITLE", "NAME3", "COUNTRY", "PHONE2", "MOBILE", "FAX", "EMAIL2", "WEBSITE",
                     "DEBITORNO", "DISCOUNT", "BANKING_ACCOUNTOWNER", "BANKING_ACCOUNTNO", "BANKING_SWIFT_BIC", "BANKNAME", "BANKCODE",
                     "BANKING_IBAN", "TAXIDENTNO", "INVOICELIMIT", "NOTES", "CONTACT_CATEGORY", "DELIVERY_CONDITIONID_OFFERS",
                     "DELIVERY_CONDITIONID_ORDERS", "DELIVERY_CONDITIONID_DELIVERIES", "PAYMENT_CONDITIONID_OFFERS",
                     "PAYMENT_CONDITIONID_ORDERS", "PAYMENT_CONDITIONID_DELIVERIES", "PAYMENT_CONDITIONID_INVOICES",
                     "PAYMENT_CONDITIONID_CREDITS", "PRICELISTID", "TEMPLATE_LANGUAGE", "VATEXEMPTIONID", "INSERTDATE", "EDITDATE"})
            : namen({"CONTACTKIND", "CONTACTNO_EXTERNAL", "SALUTATION", "TITLE", "NAME2", "NAME3", "CREDITORNO", "BANKING_ACCOUNTNO",
                     "BANKNAME", "BANKCODE", "TAXIDENTNO", "INVOICELIMIT", "TEMPLATE_LANGUAGE", "NOTES", "COUNTRY", "PHONE2",
                     "EMAIL2", "WEBSITE", "VATEXEMPTIONID"});
    for (const Feld &f : Felder) {
        // Being in the shown list wins over being in the offered list, and a field in neither is
        // not offered. MOBILE, for example, is offered for customers but shown for suppliers,
        // while DEBITORNO is offered for customers and not offered for suppliers.
        const ColumnMode modus = enthaelt(gezeigt, f.name) ? Shown : enthaelt(angeboten, f.name) ? Offered : NotOffered;
        addColumn(v, QString::fromLatin1(f.name), QString::fromUtf8(f.titel), modus);
    }
    // The user-defined fields are offered by the configuration's activation.
    for (int n = 1; n <= 20; ++n)
        addColumn(v, QStringLiteral("INDIVIDUAL%1").arg(n, 2, 10, QLatin1Char('0')), QStringLiteral("Indiv. Feld %1").arg(n, 2, 10, QLatin1Char('0')),
                  NotOffered);
    // The database stores the kind as a number: 1 is displayed as "Privatperson", 2 as
    // "Unternehmen".
    grid::GridColumn *art = v->columnByFieldName(QStringLiteral("CONTACTKIND"));
    art->setEditorKind(grid::EditorKind::ImageComboBox);
    art->editor().imageItems = {{1, -1, QStringLiteral("Privatperson")}, {2, -1, QStringLiteral("Unternehmen")}};
    v->columnByFieldName(QStringLiteral("IS_ACTIVE"))->setEditorKind(grid::EditorKind::CheckBox);
    v->columnByFieldName(QStringLiteral("NOTES"))->setEditorKind(grid::EditorKind::Memo);
    // These fields hold a key instead of a readable text. Only the editor kind is set here;
    // LookupSpaltenFuellen is called later for the entries, once both views have their columns.
    for (const char *f : {"CONTACT_CATEGORY", "PRICELISTID", "TEMPLATE_LANGUAGE", "VATEXEMPTIONID", "PAYMENT_CONDITIONID_OFFERS",
                          "PAYMENT_CONDITIONID_ORDERS", "PAYMENT_CONDITIONID_DELIVERIES", "PAYMENT_CONDITIONID_INVOICES",
                          "PAYMENT_CONDITIONID_DUNNINGS", "PAYMENT_CONDITIONID_CREDITS", "DELIVERY_CONDITIONID_OFFERS",
                          "DELIVERY_CONDITIONID_ORDERS", "DELIVERY_CONDITIONID_DELIVERIES", "DELIVERY_CONDITIONID_INVOICES"})
        v->columnByFieldName(QString::fromLatin1(f))->setEditorKind(grid::EditorKind::ImageComboBox);
    // Without a configuration the column keeps its default display format.
    if (const TGrundEinstellungen *ge = grundEinstellungen())
        v->columnByFieldName(QStringLiteral("INVOICELIMIT"))->editor().displayFormat = ge->AnzeigeFormatBetraege;
}

// Adds one "Neuer Vorgang" submenu to the given menu and records it in the list of its contact
// type, through which ActionsDeAktivieren later reaches it. The same actions are put into the
// popup menu and into the further functions, so enabling an action affects both places.
QMenu *TFR_Kontakte01::neuerVorgangMenu(QMenu *in, bool kundenMenu)
{
    QMenu *m = in->addMenu(QStringLiteral("Neuer Vorgang"));
    QAction *const kundenAktionen[] = {ActionAngebotNeu, ActionAuftragNeu, ActionLieferscheinNeu, nullptr,
                                       ActionRechnungNeu, ActionGutschriftNeu, nullptr, ActionBriefNeu};
    // A letter can be written to either type of contact, so ActionBriefNeu stands in both lists.
    QAction *const lieferantenAktionen[] = {ActionPreisanfrageNeu, ActionBestellungNeu, nullptr, ActionBriefNeu};
    const auto hinzufuegen = [m](QAction *a) {
        if (a)
            m->addAction(a);
        else
            m->addSeparator();
    };
    if (kundenMenu)
        for (QAction *a : kundenAktionen)
            hinzufuegen(a);
    else
        for (QAction *a : lieferantenAktionen)
            hinzufuegen(a);
    // The submenu of the other contact type is built too but hidden. ActionsDeAktivieren relies on
    // this visibility to keep it disabled.
    m->menuAction()->setVisible(kundenMenu == kunden());
    (kundenMenu ? NeuerVorgangKunden : NeuerVorgangLieferanten) << m;
    return m;
}

void TFR_Kontakte01::menuesEinrichten()
{
    QMenu *p = popupMenu();
    p->addAction(ActionBearbeiten);
    p->addAction(ActionLoeschen);
    p->addSeparator();
    neuerVorgangMenu(p, true);
    neuerVorgangMenu(p, false);
    p->addSeparator();
    p->addAction(ActionEmailAnKontakt);
    p->addAction(ActionDatenblattDrucken);
    QMenu *w = furtherFunctionsMenu();
    neuerVorgangMenu(w, true);
    neuerVorgangMenu(w, false);
    w->addSeparator();
    w->addAction(ActionEmailAnKontakt);
    w->addAction(ActionDatenblattDrucken);
}

void TFR_Kontakte01::LookupSpaltenFuellen()
{
    KontaktLookupSpaltenFuellen(view(), m_dm.ZuVerwendenderKontaktTyp);
}

// The user-defined columns are set up again before the rows are refreshed, so a changed
// configuration reaches the open page. Within this page's code the first argument is 1 with the
// new ID after creating, 2 after a change, 3 after deleting and 4 when an existing page is
// displayed again.
void TFR_Kontakte01::FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID)
{
    KonfigurierteIndividuelleFelderEinrichten(view(), m_dm.ZuVerwendendeDatenart);
    ListPageFrame::FrameAktualisieren(Aktualisierungsart, AktuelleDatensatzID);
}

// Runs the base class first and then sets the page's own actions, so the states set here are the
// ones that remain.
void TFR_Kontakte01::ActionsDeAktivieren()
{
    ListPageFrame::ActionsDeAktivieren();
    const bool daten = recordCount() > 0;
    // Editing and e-mail work on the focused record, so two or more selected rows disable them. No
    // selected row at all is accepted, because the focus is enough.
    const bool einer = daten && view()->selectedRowCount() < 2;
    ActionNeu->setEnabled(true);
    ActionBearbeiten->setEnabled(einer);
    ActionEmailAnKontakt->setEnabled(einer);
    ActionLoeschen->setEnabled(daten);
    // Without the print-out's preview the data sheet cannot be shown.
    ActionDatenblattDrucken->setEnabled(daten && bool(outputHooks().ListenVorschauAnzeigen));
    // A document kind without its editor entry cannot start.
    const std::pair<QAction *, int> arten[] = {{ActionAngebotNeu, 0}, {ActionAuftragNeu, 1},     {ActionLieferscheinNeu, 2},
                                               {ActionRechnungNeu, 3}, {ActionGutschriftNeu, 4}, {ActionBriefNeu, 6},
                                               {ActionBestellungNeu, 7}, {ActionPreisanfrageNeu, 8}};
    // The actions must have their state before the submenus are examined below, since a submenu's
    // state is derived from its entries.
    for (const auto &[a, art] : arten)
        a->setEnabled(daten && documents::VorgangNeuVorhanden(TVorgangsArt(art)));
    // "Neuer Vorgang" with no kind to start would open an empty choice.
    for (QMenu *m : NeuerVorgangKunden + NeuerVorgangLieferanten) {
        // One enabled entry is enough. If only the letter can be started, the submenu stays open
        // for it; if nothing but separators is left, the submenu is disabled together with the
        // entry that opens it.
        const QList<QAction *> eintraege = m->actions();
        const bool einerMoeglich = std::any_of(eintraege.cbegin(), eintraege.cend(),
                                               [](QAction *a) { return !a->isSeparator() && a->isEnabled(); });
        m->setEnabled(daten && m->menuAction()->isVisible() && einerMoeglich);
        m->menuAction()->setEnabled(m->isEnabled());
    }
}

// The value lists are matched by position: index i means the same selected row in each of them,
// and the IDs determine the number of rows. A missing value becomes an invalid QVariant, which for
// IS_ACTIVE counts as inactive. With three rows selected and one inactive, Liste gets two contacts
// and the hint appears.
void TFR_Kontakte01::AusgewaehlteKontakteErmitteln(TVorgangsKontaktListe &Liste)
{
    QList<TKontaktAuswahlZeile> zeilen;
    const QVariantList ids = selectedValues(QStringLiteral("ID")), aktiv = selectedValues(QStringLiteral("IS_ACTIVE")),
                       n1 = selectedValues(QStringLiteral("NAME1")), n2 = selectedValues(QStringLiteral("NAME2")),
                       n3 = selectedValues(QStringLiteral("NAME3"));
    for (int i = 0; i < ids.size(); ++i)
        zeilen << TKontaktAuswahlZeile{ids[i], aktiv.value(i), n1.value(i), n2.value(i), n3.value(i)};
    if (AktiveKontakteUebernehmen(zeilen, Liste) > 0)
        MeldungHinweis(QStringLiteral("Ihre Auswahl enthält inaktive %1, an die keine Vorgänge erstellt werden können.")
                           .arg(HoleKontaktTypBezeichnung(m_dm.ZuVerwendenderKontaktTyp, true, false)));
}

// Starts a document of the given kind for the selected active contacts. If the right is missing or
// no active contact is left, nothing is opened; in the second case AusgewaehlteKontakteErmitteln
// has already informed the user of inactive contacts.
void TFR_Kontakte01::neuerVorgang(int vorgangsArt, const char *recht)
{
    if (!RechtVorhanden(QString::fromLatin1(recht)))
        return;
    TVorgangsKontaktListe kontakte;
    AusgewaehlteKontakteErmitteln(kontakte);
    if (kontakte.isEmpty())
        return;
    // The frame is inactive while the document editor is open and becomes active again whatever
    // result it returns.
    FrameAktivieren(false);
    const int ergebnis = documents::VorgangNeu(TVorgangsArt(vorgangsArt), nullptr, &kontakte, nullptr);
    FrameAktivieren(true);
    // Only a positive result leads to a refresh. No record ID is passed, because several contacts
    // may have been involved.
    if (ergebnis > 0) {
        FrameAktualisieren(2, 0);
        LookupSpaltenFuellen();
    }
}

void TFR_Kontakte01::neu()
{
    if (!RechtVorhanden(kunden() ? QStringLiteral("xKunden_Neu") : QStringLiteral("xLieferanten_Neu")))
        return;
    view()->setCustomizationFormVisible(false);
    FrameAktivieren(false);
    const int id = KontaktNeu(nullptr, m_dm.ZuVerwendenderKontaktTyp);
    // A positive result is the ID of the new contact and is passed on to the refresh as the
    // current record. Zero or less means there is nothing new to display.
    if (id > 0) {
        FrameAktualisieren(1, id);
        LookupSpaltenFuellen();
    }
    FrameAktivieren(true);
}

void TFR_Kontakte01::bearbeiten()
{
    if (!RechtVorhanden(kunden() ? QStringLiteral("xKunden_Bearbeiten") : QStringLiteral("xLieferanten_Bearbeiten")))
        return;
    // The page's query reads only contacts with an ID above 0, so zero or less can stand for "no
    // focused record".
    const int id = focusedId();
    if (id <= 0)
        return;
    view()->setCustomizationFormVisible(false);
    FrameAktivieren(false);
    const int ergebnis = KontaktBearbeiten(nullptr, id, true, true);
    // Unlike in neu, 0 also leads to a refresh here; only a negative result leaves the list as it
    // is.
    if (ergebnis >= 0) {
        FrameAktualisieren(2, id);
        LookupSpaltenFuellen();
    }
    FrameAktivieren(true);
}

// Deletes the selected contacts after three checks. Contacts with a protected mandate are left out
// with a hint, those with documents are offered for marking as inactive, and only the rest reaches
// the delete question. Of five selected contacts, one with such a mandate and two with documents,
// two remain to be deleted.
void TFR_Kontakte01::loeschen()
{
    view()->setCustomizationFormVisible(false);
    if (!RechtVorhanden(kunden() ? QStringLiteral("xKunden_Loeschen") : QStringLiteral("xLieferanten_Loeschen")))
        return;
    const QVector<int> ausgewaehlt = selectedIds();
    if (ausgewaehlt.isEmpty())
        return;
    // Every selected contact is tested, not only the focused one: a mandate within the
    // retention period must survive a multiple delete too.
    db::FbTransaction *t = m_dm.IB_TransactionLoeschen.get();
    if (!t->isActive())
        t->start();
    bool geschuetzt = false;
    // Deleting a contact with documents would leave them without their contact: such contacts
    // are not deleted but may be marked inactive.
    QVector<int> frei, mitVorgaengen;
    for (int id : KontakteOhneAktiveMandate(t, ausgewaehlt, geschuetzt))
        (KontaktHatVorgaenge(t, id) ? mitVorgaengen : frei) << id;
    // The checks end their transaction before the first message appears, so none stays open while
    // the user is reading or deciding.
    t->commit();
    if (geschuetzt)
        MeldungHinweis(meldungen::AktiveMandate);
    // This step uses the same transaction and finishes it itself. Declining it does not stop the
    // deletion of the free contacts.
    if (!mitVorgaengen.isEmpty())
        inaktivStattLoeschen(mitVorgaengen);
    // The question is asked only if there is something left to delete.
    if (frei.isEmpty() || FrageDatenLoeschen() != ferolt::ui::ButtonYes)
        return;
    // The types follow the order of the selection, while frei may be shorter, so they are looked
    // up by ID instead of position. With 10, 11 and 12 selected and 11 left out, position 1 of
    // frei is contact 12, but position 1 of the types belongs to 11.
    const QVariantList typen = selectedValues(QStringLiteral("CONTACTTYPE"));
    QHash<int, int> typZuId;
    for (int i = 0; i < ausgewaehlt.size(); ++i)
        typZuId[ausgewaehlt[i]] = typen.value(i).toInt();
    // Scroll position and focus are noted before deleting, because they are restored after the
    // list has been refreshed.
    const int oben = view()->topRowIndex(), fokus = view()->focusedRowIndex();
    // One state serves the whole run: afterDelete receives it by reference for each contact, so it
    // carries over from one to the next. It and typZuId are local, so the request must not be used
    // after this method ends.
    TDokumenteLoeschenZustand zustand;
    ListDeleteRequest anfrage;
    // The follow-up work in afterDelete uses this same transaction, so bank accounts and documents
    // are handled together with the deletion of the contact row.
    anfrage.transaction = t;
    anfrage.table = QStringLiteral("BAS_CONTACTS");
    anfrage.ids = frei;
    anfrage.pluralName = HoleKontaktTypBezeichnung(m_dm.ZuVerwendenderKontaktTyp, true, false);
    anfrage.singularName = HoleKontaktTypBezeichnung(m_dm.ZuVerwendenderKontaktTyp, false, false);
    // A new document of another workstation holds its contact until its editor closes.
    anfrage.mayDelete = [this, t](int id) {
        // This is asked for a single contact. A refusal names the reason in a hint and returns
        // false for that contact alone.
        if (!KontaktInOffenemVorgang(t->connection(), id))
            return true;
        MeldungHinweis(meldungen::KontaktInOffenemVorgang.arg(kunden() ? QStringLiteral("diesen Kunden") : QStringLiteral("diesen Lieferanten")));
        return false;
    };
    anfrage.afterDelete = [t, &typZuId, &zustand](int id) {
        // A deleted customer's IBAN and account owner go with him, not only out of sight.
        deleteBankAccountsOfContact(t, id);
        return DokumenteBeimLoeschenDesDatensatzesBehandeln(t, IntZuDokumentArt(typZuId.value(id)), id, zustand);
    };
    const ListDeleteResult r = ListeDatensaetzeLoeschen(anfrage);
    if (r.deleted > 0) {
        FrameAktualisieren(3, 0);
        view()->setTopRowIndex(oben);
        // The old focus may lie behind the new end of the list. With row 9 focused out of ten rows
        // and one deleted, min(9, 8) moves the focus to row 8, the last one; an empty list gives
        // -1.
        view()->setFocusedRowIndex(std::min(fokus, view()->rowCount() - 1));
        FokusAufDasGridSetzen();
    }
}

// Offers to mark contacts as inactive that cannot be deleted because of their documents. This
// changes the record, so the right to edit is required in addition to the right to delete tested
// by the caller. The caller passes at least one ID; an empty list would produce the invalid
// condition "ID in ()".
void TFR_Kontakte01::inaktivStattLoeschen(const QVector<int> &ids)
{
    const QString text = ids.size() == 1
                             ? meldungen::KontaktMitVorgaengen.arg(kunden() ? QStringLiteral("diesem Kunden") : QStringLiteral("diesem Lieferanten"))
                             : meldungen::KontakteMitVorgaengen.arg(ids.size());
    if (FrageJaNein(text) != ferolt::ui::ButtonYes)
        return;
    if (!RechtVorhanden(kunden() ? QStringLiteral("xKunden_Bearbeiten") : QStringLiteral("xLieferanten_Bearbeiten")))
        return;
    db::FbTransaction *t = m_dm.IB_TransactionLoeschen.get();
    if (!t->isActive())
        t->start();
    // The IDs are integers and can be joined without quoting: 12 and 15 become "ID in (12,15)".
    QStringList liste;
    for (int id : ids)
        liste << QString::number(id);
    try {
        // A contact open in another user's editor keeps its flag (that editor's save would write
        // it back); the others are marked, and the one message names the contacts left out.
        DatensaetzeAktualisieren(t, QStringLiteral("BAS_CONTACTS"), QStringLiteral("IS_ACTIVE = 0"),
                                 QStringLiteral("ID in (%1)").arg(liste.join(QLatin1Char(','))),
                                 {QStringLiteral("CONTACTNO"), kunden() ? QStringLiteral("Kunde Nr. %1") : QStringLiteral("Lieferant Nr. %1")});
        t->commit();
    } catch (const std::exception &) {
        // The transaction is shared with loeschen, so it must not stay active with a half-done
        // update. The error is then passed on to the caller.
        t->rollback();
        throw;
    }
    FrameAktualisieren(2, focusedId());
}

// Works on the focused contact, not on the selection. The address is looked up in the page's read
// transaction and handed over together with the contact's ID.
void TFR_Kontakte01::emailSenden()
{
    view()->setCustomizationFormVisible(false);
    const int id = focusedId();
    if (id <= 0)
        return;
    EmailAnKontaktSenden(data().transaction(), HoleEmailAdresseZuKontaktID(data().transaction(), id), id);
}

void TFR_Kontakte01::datenblattDrucken()
{
    if (!RechtVorhanden(kunden() ? QStringLiteral("xKunden_ListeDrucken") : QStringLiteral("xLieferanten_ListeDrucken")))
        return;
    // Stops only when there is neither a selected row nor a record. If the list of IDs is still
    // empty after that, pub_DatenblattDrucken does nothing.
    if (view()->selectedRowCount() < 1 && recordCount() < 1)
        return;
    m_dm.pub_DatenblattDrucken(selectedIds());
}

} // namespace ferolt::contacts
