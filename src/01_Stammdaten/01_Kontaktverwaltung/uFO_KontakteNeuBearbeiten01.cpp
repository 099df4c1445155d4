/*
 * Builds and runs the window in which one contact is created or edited, working directly on the
 * open rows of the data module. Three field bindings tie the widgets to the contact row, the main
 * address row and the main person's row. The constructor builds the widgets first, then fills the
 * lists, then lets the bindings show the stored values. Handlers that read a row first push typed
 * text into it through commitPending, and two flags mute them while code itself changes lists or
 * tabs. Changing a tab checks and posts the rows; closing runs the same check and leaves the
 * storing to the data module.
 */
#include "uFO_KontakteNeuBearbeiten01.h"
#include "platform/ui/CompactTabs.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ShownPageRoom.h"

#include "AnredeRegeln.h"
#include "ContactOutputServices.h"
#include "AnschriftZuordnung.h"
#include "EditorSupport.h"
#include "LinkFelder.h"
#include "uFO_AdresseNeuBearbeiten01.h"
#include "uFO_AnsprechpartnerNeuBearbeiten01.h"
#include "uFO_KontaktKategorienNeuBearbeiten01.h"
#include "uFO_KontakteNeuBearbeitenDM.h"
#include "uUN_AdressRoutinen.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "ui/grids/PreisRaster.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QScreen>
#include <QMap>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

#include <algorithm>
#include <cmath>

namespace ferolt::contacts {

namespace {

// A static inside a function is built at its first use, so a provider can be registered during
// program start whatever the order in which source files are initialized. The index is the
// KontaktSeite value cast to size_t, so the enumeration has to stay within 0 to 3.
std::array<KontaktSeitenAnbieter, 4> &seitenAnbieter()
{
    static std::array<KontaktSeitenAnbieter, 4> a;
    return a;
}

// An empty choice (null) and a text of blanks both come back as an empty string, so callers need
// one test only.
QString wertText(const ferolt::ui::ImageComboBox *box)
{
    const QVariant v = box->value();
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The result stays owned by the global object and is null while there is no global object or no
// configuration; callers have to test it.
TKonfiguration *konfiguration()
{
    TGlobal *g = Global();
    return g ? g->glKonfiguration.get() : nullptr;
}

// Puts the list of permitted characters below a hint the field already has. A field without a hint
// shows the list alone, without leading blank lines.
QString hinweisMitZeichen(const QString &hinweis)
{
    const QString zeichen = ErlaubteZeichenHinweis(1);
    return hinweis.trimmed().isEmpty() ? zeichen : hinweis.trimmed() + QStringLiteral("\n\r\n\r") + zeichen;
}

// Puts the text in place of the first "%s" only; the 2 is the length of that mark. With "%s ist
// aktiv" and "Kunde" it gives "Kunde ist aktiv". The text passed in has to contain the mark.
QString format1(QString t, const QString &a)
{
    t.replace(t.indexOf(QStringLiteral("%s")), 2, a);
    return t;
}

// A line edit in a form row, bound to the field when a binding is given.
QLineEdit *formLineEdit(QWidget *eltern, QFormLayout *form, const char *titel, ferolt::ui::FieldBinding *b, const char *feld,
                        const QString &muster = {})
{
    auto *e = new QLineEdit(eltern);
    // The column name doubles as the object name. An edit that shares its column with another one
    // on the page gets the same name unless the caller renames it, as the private surname does.
    e->setObjectName(QLatin1String(feld));
    form->addRow(QString::fromUtf8(titel), e);
    if (b)
        b->bindLineEdit(e, QLatin1String(feld), muster);
    return e;
}

// A pick list in a form row, as wide as its column.
ferolt::ui::ImageComboBox *formList(QWidget *eltern, QFormLayout *form, const char *titel)
{
    auto *c = new ferolt::ui::ImageComboBox(eltern);
    c->setWidthByColumn();
    form->addRow(QString::fromUtf8(titel), c);
    return c;
}

} // namespace

// A tab is shown or hidden by asking for its provider in the window's constructor, so registering
// has to happen before a window is opened. A second call for the same page replaces the first, and
// an empty function hides the tab again.
void setKontaktSeitenAnbieter(KontaktSeite seite, KontaktSeitenAnbieter anbieter) { seitenAnbieter()[size_t(seite)] = std::move(anbieter); }

// The window keeps only a reference to the data module, which therefore has to outlive it. Its
// contact query must already stand on the row to be edited, because the columns are read here and
// the bindings are created on it.
TFO_KontakteNeuBearbeiten01::TFO_KontakteNeuBearbeiten01(TFO_KontakteNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_KontakteNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Kunden anlegen / bearbeiten"));
    setProperty("HelpContext", 101010100);
    // Everything below reaches into widgets, so they are built before the first text, list or
    // value is set.
    aufbauen();
    resize(1008, 704);

    // Opening: words and rows of the type, lists, bindings, the number panel.
    m_ButtonDatenblattDrucken->setVisible(m_dm.pub_Bearbeitungsmodus);
    m_ActionDatenblattDrucken->setVisible(m_dm.pub_Bearbeitungsmodus);
    if (m_dm.ZuVerwendenderKontaktTyp == ktLieferanten)
        setWindowTitle(QStringLiteral("Lieferanten anlegen / bearbeiten"));
    m_IstAktiv->setText(format1(QStringLiteral("%s ist aktiv"), HoleKontaktTypBezeichnung(m_dm.ZuVerwendenderKontaktTyp, false, false)));
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    // The language picks the texts of the salutation and title lists, so it is settled before
    // listenFuellen runs. Only 1 to 8 are accepted: a stored 0 or 9 becomes 1.
    priv_AktuelleSprache = k.field(QStringLiteral("TEMPLATE_LANGUAGE")).asInteger();
    if (priv_AktuelleSprache < 1 || priv_AktuelleSprache > 8)
        priv_AktuelleSprache = 1;
    TexteZumKontaktTypSetzen();
    // The lists are filled before the bindings are refreshed, so that a stored value meets the
    // entry it belongs to.
    listenFuellen();
    bindungenAktualisieren();
    // The stored block; nothing is posted before the user changes something.
    anschriftVorschauZeigen(m_VorschauHauptanschrift, hauptanschriftLesen());
    kurzwahlTastenEntfernen();
    KontaktartAnzeigen();
    IndividuelleFelderEinrichten();
    // The star tells the user that a note is stored without opening the sub-tab. It is decided
    // once, from the column as it stands when the window opens.
    if (!spaltenText(k, "NOTES").isEmpty())
        m_RzPageControlKonditionenUndSonstiges->setTabText(m_RzPageControlKonditionenUndSonstiges->indexOf(m_TabSheetAnmerkungen),
                                                         QStringLiteral("Anmerkungen *"));
    // This table links a control to its table and column. The check reports faulty input by
    // column, and showValidationErrors uses the table to find the control to point at.
    m_dm.SteuerElementZuordnung.Add(m_KontaktNummer, QStringLiteral("BAS_CONTACTS.CONTACTNO"));
    for (const auto &[e, f] : {std::pair{m_Telefon1, "PHONE1"}, {m_Telefon2, "PHONE2"}, {m_Handy, "MOBILE"}, {m_Fax, "FAX"}}) {
        m_dm.SteuerElementZuordnung.Add(e, QStringLiteral("BAS_CONTACT_ADDRESSES.") + QLatin1String(f));
        e->setToolTip(hinweisMitZeichen(e->toolTip()));
    }

    // Tabs whose page belongs to another part of the program come with its provider.
    const struct
    {
        QWidget *tab;
        KontaktSeite seite;
    } seiten[] = {{m_TabSheetErstellteVorgaenge, KontaktSeite::ErstellteVorgaenge},
                  {m_TabSheetGelieferteGekaufteProdukte, KontaktSeite::GelieferteGekaufteProdukte},
                  {m_TabSheetKontostand, KontaktSeite::Kontostand},
                  {m_TabSheetDokumente, KontaktSeite::Dokumente}};
    // A std::function converts to true only when it holds a target, so a tab without a registered
    // provider disappears instead of opening an empty page.
    for (const auto &s : seiten)
        m_RzPageControlKontaktdaten->setTabVisible(m_RzPageControlKontaktdaten->indexOf(s.tab), bool(seitenAnbieter()[size_t(s.seite)]));
    const bool kunde = m_dm.ZuVerwendenderKontaktTyp == ktKunden;
    // This comes after the loop on purpose: the loop may just have shown the account tab because a
    // provider exists, and for anyone but a customer it must be hidden again.
    if (!kunde)
        m_RzPageControlKontaktdaten->setTabVisible(m_RzPageControlKontaktdaten->indexOf(m_TabSheetKontostand), false);
    m_RzPageControlKontaktdaten->setTabEnabled(m_RzPageControlKontaktdaten->indexOf(m_TabSheetKontostand),
                                             kunde && m_dm.pub_KontaktKontoStatusVerfuegbar);
    m_RzPageControlKontaktdaten->setTabEnabled(m_RzPageControlKontaktdaten->indexOf(m_TabSheetGelieferteGekaufteProdukte),
                                             m_dm.pub_GelieferteGekaufteProdukteVerfuegbar);
    m_RzPageControlKontaktdaten->setTabText(m_RzPageControlKontaktdaten->indexOf(m_TabSheetGelieferteGekaufteProdukte),
                                          m_dm.ZuVerwendenderKontaktTyp == ktLieferanten ? QStringLiteral("Gelieferte Produkte")
                                                                                        : QStringLiteral("Gekaufte Produkte"));
    // Contact prices: customers' sales prices, suppliers' purchase prices.
    m_RzPageControlKontaktdaten->setTabVisible(m_RzPageControlKontaktdaten->indexOf(m_TabSheetPreise),
                                             m_dm.ZuVerwendenderKontaktTyp == ktKunden || m_dm.ZuVerwendenderKontaktTyp == ktLieferanten);
    m_RzPageControlKontaktdaten->setTabVisible(m_RzPageControlKontaktdaten->indexOf(m_TabSheetHistorie), false);
    m_RzPageControlKontaktdaten->setCurrentIndex(0);

    // The layout is applied before the write protection. SchreibschutzEinrichten switches single
    // controls back on, such as the cancel button and the main person's group, and a layout
    // applied later could switch them off again.
    if (TGlobal *g = Global())
        g->LayoutSetzen(this, m_dm.SchreibschutzAktiv);
    SchreibschutzEinrichten();
    // Connected only now, after tabs were hidden and the first one was selected. Connected
    // earlier, those steps would already run the check and the posting that belong to leaving a
    // tab.
    connect(m_RzPageControlKontaktdaten, &QTabWidget::currentChanged, this, &TFO_KontakteNeuBearbeiten01::tabGewechselt);
    personenFuellen();
    anschriftenFuellen();
    bankverbindungenFuellen();
    // The setup above may itself have written to the rows, for example when a salutation was
    // carried over into the contact's language. The flag starts out clear here, so that the
    // decision on closing rests on what happens from now on.
    m_dm.DatenWurdenGeaendert = false;
    // showEvent compares against this size: if the window has another one by then, a stored size
    // was restored and is left alone.
    m_groesseVorDemZeigen = size();
}

// Enlarges the window once, on its first showing, by what the base data lack in room, and keeps it
// on the screen. It waits for the show event because the sizes are reliable only when fonts, texts
// and lists are in place.
void TFO_KontakteNeuBearbeiten01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (m_anInhaltAngepasst)
        return;
    // Set before the early returns below, so the adjustment is tried a single time. Hiding and
    // showing the window again keeps the size the user has given it meanwhile.
    m_anInhaltAngepasst = true;
    // A size the user left, restored on showing, wins over the contents.
    if (size() != m_groesseVorDemZeigen)
        return;
    // Laid out as shown, with the screen's fonts and the texts and lists in place: as large as the
    // whole base data where the screen has room for it; a smaller screen scrolls the tabs.
    auto *rollbar = qobject_cast<QScrollArea *>(m_RzPageControlKontaktdaten->parentWidget()->parentWidget());
    const QScreen *bildschirm = screen();
    // A scroll area puts its widget into a viewport of its own, so the area is two parents above
    // the tab widget. The cast gives null if that nesting changes, and the window then keeps its
    // size.
    if (!rollbar || !bildschirm)
        return;
    const QSize inhalt = rollbar->widget()->minimumSizeHint();
    // The shortfall is counted per direction and never below 0. Contents of 1100 x 760 in a
    // viewport of 990 x 640 lack 110 x 120; contents that are narrower but too tall lack height
    // only.
    const QSize fehlt(std::max(0, inhalt.width() - rollbar->viewport()->width()), std::max(0, inhalt.height() - rollbar->viewport()->height()));
    if (fehlt.isNull())
        return;
    // Room for the window's frame, which a window manager may add.
    const QRect frei = bildschirm->availableGeometry().adjusted(0, 0, -20, -40);
    // Grows by the shortfall up to the free screen area, but never shrinks. At a width of 1008
    // with 110 missing, a free width of 1346 gives 1118. With a free width of 1004 the upper limit
    // is the present 1008, so the width stays and the tabs scroll.
    const QSize neu(std::min(width() + fehlt.width(), std::max(width(), frei.width())),
                    std::min(height() + fehlt.height(), std::max(height(), frei.height())));
    resize(neu);
    // Moved up or left where the larger window would reach past the screen.
    move(std::max(frei.left(), std::min(x(), frei.right() - neu.width())), std::max(frei.top(), std::min(y(), frei.bottom() - neu.height())));
}

// The provider pages are deleted here, while the members of this class still exist. Left to Qt,
// they would go with the child widgets, which happens only after those members have been
// destroyed.
TFO_KontakteNeuBearbeiten01::~TFO_KontakteNeuBearbeiten01()
{
    seitenSchliessen();
}

// The three bindings come first, because the page builders attach widgets to them while creating
// these. They hold plain pointers to the queries, which stay owned by the data module.
void TFO_KontakteNeuBearbeiten01::aufbauen()
{
    m_kontakt = std::make_unique<ferolt::ui::FieldBinding>(m_dm.IBOQueryKontakte.get());
    m_anschrift = std::make_unique<ferolt::ui::FieldBinding>(m_dm.IBOQueryHauptanschrift.get());
    m_person = std::make_unique<ferolt::ui::FieldBinding>(m_dm.IBOQueryHauptansprechpartner.get());
    // Read-only mode is set before the first widget is bound, so the bindings know it from the
    // start.
    for (ferolt::ui::FieldBinding *b : {m_kontakt.get(), m_anschrift.get(), m_person.get()})
        b->setReadOnly(m_dm.SchreibschutzAktiv);

    auto *layout = new QVBoxLayout(this);
    // The tabs scroll inside the window, so the button row stays reachable on small screens.
    auto *rollbar = new QScrollArea(this);
    rollbar->setWidgetResizable(true);
    rollbar->setFrameShape(QFrame::NoFrame);
    m_RzPageControlKontaktdaten = new QTabWidget(rollbar);
    rollbar->setWidget(m_RzPageControlKontaktdaten);
    layout->addWidget(rollbar, 1);
    const auto tab = [this](const char *titel) {
        auto *w = new QWidget(m_RzPageControlKontaktdaten);
        m_RzPageControlKontaktdaten->addTab(w, QString::fromUtf8(titel));
        return w;
    };
    m_TabSheetBasisdaten = tab("Basisdaten");
    m_TabSheetAnsprechpartner = tab("Ansprechpartner");
    m_TabSheetAdressen = tab("Anschriften");
    m_TabSheetIndividuelleFelder = tab("Individuelle Felder");
    m_TabSheetPreise = tab("Preise");
    m_TabSheetErstellteVorgaenge = tab("Erstellte Vorgänge");
    m_TabSheetGelieferteGekaufteProdukte = tab("Gekaufte Produkte");
    m_TabSheetKontostand = tab("Kontostand");
    m_TabSheetDokumente = tab("Dokumente");
    m_TabSheetHistorie = tab("Historie");
    // These four tabs get only an empty layout. tabBetreten later puts the provider's page into it
    // through tab->layout(), which would be null without this step.
    for (QWidget *w : {m_TabSheetErstellteVorgaenge, m_TabSheetGelieferteGekaufteProdukte, m_TabSheetKontostand, m_TabSheetDokumente})
        new QVBoxLayout(w);

    // The base page has to be built before the list pages: its conditions part creates the bank
    // account grid and its actions, and buildListPages attaches a menu to them.
    buildBasePage();
    buildListPages();
    preisSeiteAufbauen();
    buildIndividualFieldsPage();
    buildBottomRow(layout);
    // The handlers come last, since they connect widgets from several pages and from the bottom
    // row.
    connectReactions();
}

// The group builders first place their boxes in a common grid, which serves here only to note
// column and order. The boxes are then taken out again and stacked in two independent columns.
void TFO_KontakteNeuBearbeiten01::buildBasePage()
{
    auto *basis = new QGridLayout(m_TabSheetBasisdaten);
    // The tab's frame is margin enough: the two columns fit the window's design width.
    basis->setContentsMargins(0, 0, 0, 0);
    basis->setHorizontalSpacing(4);
    // Two halves of one width, whatever their fields hold: nothing moves while a person types.
    basis->setColumnStretch(0, 1);
    basis->setColumnStretch(1, 1);
    buildKindGroup(basis);
    buildNamesGroup(basis);
    buildAddressGroup(basis);
    buildMainPersonGroup(basis);
    buildCommunicationGroup(basis);
    buildNumbersGroup(basis);
    buildConditionsTabs(basis);
    // Each half stacks its groups on its own: shared rows would give the short number group the
    // height of the address beside it, and the page would not fit a screen of 768 pixels.
    QVBoxLayout *haelften[2] = {new QVBoxLayout, new QVBoxLayout};
    QMap<int, QWidget *> gruppen[2];
    // Empties the grid and sorts the boxes by their old position: the column picks the half, and
    // the map orders by row. The right half holds rows 0, 2 and 3, so communication, numbers and
    // conditions follow in that order. A row may occur once per column only, because a second
    // insert under the same key would replace the first box.
    while (basis->count() > 0) {
        int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
        basis->getItemPosition(0, &zeile, &spalte, &zeilen, &spalten);
        QLayoutItem *item = basis->takeAt(0);
        gruppen[spalte].insert(zeile, item->widget());
        // Deletes only the layout's wrapper. The box itself remains a child of the tab and is
        // placed again below.
        delete item;
    }
    for (int spalte = 0; spalte < 2; ++spalte) {
        haelften[spalte]->setSpacing(1);
        for (QWidget *w : std::as_const(gruppen[spalte]))
            haelften[spalte]->addWidget(w);
        // The stretch at the end takes the spare height, so the shorter column keeps its groups
        // together at the top.
        haelften[spalte]->addStretch(1);
        basis->addLayout(haelften[spalte], 0, spalte);
    }
    // Groups and their rows a little closer than the style's.
    for (QGroupBox *g : m_TabSheetBasisdaten->findChildren<QGroupBox *>())
        if (g->layout())
            g->layout()->setContentsMargins(6, 0, 6, 2);
    // Both name pages lie inside a group box that has margins already; their own would add a
    // second frame of empty space.
    for (QWidget *seite : {m_PersoenlicheDatenSeiten->widget(0), m_PersoenlicheDatenSeiten->widget(1)})
        seite->layout()->setContentsMargins(0, 0, 0, 0);
}

// The button IDs are the values stored in CONTACTKIND: 2 for a firm, 1 for a private person. Other
// methods test the column for 1, so the IDs cannot be renumbered.
void TFO_KontakteNeuBearbeiten01::buildKindGroup(QGridLayout *basis)
{
    m_GroupBoxKontaktart = new QGroupBox(QStringLiteral("Bei diesem Kunden handelt es sich um..."), m_TabSheetBasisdaten);
    auto *kl = new QHBoxLayout(m_GroupBoxKontaktart);
    m_cxDBRadioGroupKontaktart = new QButtonGroup(this);
    for (const auto &[titel, wert] : {std::pair{"...ein Unternehmen", 2}, {"...eine Privatperson", 1}}) {
        auto *r = new QRadioButton(QString::fromUtf8(titel), m_GroupBoxKontaktart);
        kl->addWidget(r);
        m_cxDBRadioGroupKontaktart->addButton(r, wert);
    }
    // Bound before the reaction is connected, because KontaktartGeaendert reads the kind from the
    // row and not from the buttons. The signal idClicked comes from a click only, so a refresh
    // that sets a button does not start the reaction.
    m_kontakt->bindRadioGroup(m_cxDBRadioGroupKontaktart, QStringLiteral("CONTACTKIND"));
    connect(m_cxDBRadioGroupKontaktart, &QButtonGroup::idClicked, this, &TFO_KontakteNeuBearbeiten01::KontaktartGeaendert);
    basis->addWidget(m_GroupBoxKontaktart, 0, 0);
}

// Builds two pages for the same contact row. The firm's name and the private surname are both
// bound to NAME1, so a change of the kind keeps the text; only one of the two edits is visible at
// a time.
void TFO_KontakteNeuBearbeiten01::buildNamesGroup(QGridLayout *basis)
{
    m_GroupBoxPersoenlicheDaten = new QGroupBox(QStringLiteral("Unternehmensbezeichnung"), m_TabSheetBasisdaten);
    auto *pl = new QVBoxLayout(m_GroupBoxPersoenlicheDaten);
    m_PersoenlicheDatenSeiten = new QStackedWidget(m_GroupBoxPersoenlicheDaten);
    pl->addWidget(m_PersoenlicheDatenSeiten);
    auto *firma = new QWidget(m_PersoenlicheDatenSeiten);
    auto *ff = new QFormLayout(firma);
    m_Firmenname = formLineEdit(firma, ff, "Name:", m_kontakt.get(), "NAME1");
    m_Firmenname->setToolTip(QStringLiteral("Geben Sie hier bitte den Namen ein."));
    m_Namenszusatz = formLineEdit(firma, ff, "Namenszusatz:", m_kontakt.get(), "NAME3");
    auto *privat = new QWidget(m_PersoenlicheDatenSeiten);
    auto *prf = new QFormLayout(privat);
    m_Anrede = formList(privat, prf, "Anrede:");
    m_Titel = formList(privat, prf, "Titel:");
    m_Vorname = formLineEdit(privat, prf, "Vorname:", m_kontakt.get(), "NAME2");
    m_Nachname = formLineEdit(privat, prf, "Nachname:", m_kontakt.get(), "NAME1");
    // formLineEdit has named this edit NAME1 like the firm's name on the other page; the new name
    // tells the two apart.
    m_Nachname->setObjectName(QStringLiteral("NAME1_PRIVAT"));
    m_Nachname->setToolTip(QStringLiteral("Geben Sie hier bitte den Nachnamen ein."));
    auto *geburtstag = new ferolt::ui::DateEdit(privat);
    // The earliest date stands for "no birthday": an edit at its minimum shows the special text.
    // That text is a blank rather than empty, because Qt treats an empty one as no special text at
    // all.
    geburtstag->setMinimumDate(QDate(1800, 1, 1));
    geburtstag->setSpecialValueText(QStringLiteral(" "));
    prf->addRow(QStringLiteral("Geburtsdatum:"), geburtstag);
    // The birthday belongs to the main person's row even for a private contact, whose names are in
    // the contact row. The private kind therefore relies on a main person too, which
    // KontaktartGeaendert has the data module create.
    m_person->bindDateEdit(geburtstag, QStringLiteral("BIRTHDAY"));
    // The order fixes the page numbers, 0 for the firm and 1 for the person, which
    // KontaktartAnzeigen uses.
    m_PersoenlicheDatenSeiten->addWidget(firma);
    m_PersoenlicheDatenSeiten->addWidget(privat);
    basis->addWidget(m_GroupBoxPersoenlicheDaten, 1, 0);
}

void TFO_KontakteNeuBearbeiten01::buildAddressGroup(QGridLayout *basis)
{
    auto *adresse = new QGroupBox(QStringLiteral("Adressdaten"), m_TabSheetBasisdaten);
    auto *af = new QFormLayout(adresse);
    m_Strasse = formLineEdit(adresse, af, "Straße:", m_anschrift.get(), "STREET");
    m_Land = formList(adresse, af, "Land:");
    m_PLZ = gebundenesFeldMitSuche(*m_anschrift, adresse, af, "PLZ:", "ZIPCODE", m_PLZSuchen);
    m_Ort = gebundenesFeldMitSuche(*m_anschrift, adresse, af, "Ort:", "CITY", m_OrtSuchen);
    m_Anschriftenformat = formList(adresse, af, "Anschriftenformat der Hauptanschrift:");
    {
        ferolt::ui::PickItemList formate;
        // The number written to ADDRESSFORMATID is the place in the list, counted from 1, so
        // "DIN5008 2005" is stored as 3. A new format goes to the end: inserted in the middle, it
        // would give stored numbers another meaning.
        int n = 1;
        for (const char *t : {"DIN5008", "DIN5008 ohne Land", "DIN5008 2005", "DIN5008 A1", "DIN5008 A1 Persönlich"})
            formate.add(QString::fromUtf8(t), n++);
        m_Anschriftenformat->setItems(formate);
    }
    m_VorschauHauptanschrift = anschriftVorschauFeld(adresse);
    // The filter lets eventFilter notice the mouse over the preview and show the block in a
    // balloon.
    m_VorschauHauptanschrift->installEventFilter(this);
    af->addRow(QStringLiteral("Vorschau:"), m_VorschauHauptanschrift);
    basis->addWidget(adresse, 2, 0);
}

// This group writes to the main person's row and counts for firms only; KontaktartAnzeigen hides
// it for a private person, whose names are entered on the page above.
void TFO_KontakteNeuBearbeiten01::buildMainPersonGroup(QGridLayout *basis)
{
    m_GroupBoxHauptansprechpartner = new QGroupBox(QStringLiteral("Hauptansprechpartner"), m_TabSheetBasisdaten);
    auto *hf = new QFormLayout(m_GroupBoxHauptansprechpartner);
    m_HauptAnrede = formList(m_GroupBoxHauptansprechpartner, hf, "Anrede:");
    m_HauptTitel = formList(m_GroupBoxHauptansprechpartner, hf, "Titel:");
    m_HauptVorname = formLineEdit(m_GroupBoxHauptansprechpartner, hf, "Vorname:", m_person.get(), "NAME2");
    m_HauptNachname = formLineEdit(m_GroupBoxHauptansprechpartner, hf, "Nachname:", m_person.get(), "NAME1");
    auto *hauptGeburtstag = new ferolt::ui::DateEdit(m_GroupBoxHauptansprechpartner);
    hauptGeburtstag->setMinimumDate(QDate(1800, 1, 1));
    hauptGeburtstag->setSpecialValueText(QStringLiteral(" "));
    hf->addRow(QStringLiteral("Geburtsdatum:"), hauptGeburtstag);
    m_person->bindDateEdit(hauptGeburtstag, QStringLiteral("BIRTHDAY"));
    m_HauptPosition = formLineEdit(m_GroupBoxHauptansprechpartner, hf, "Position im Unternehmen:", m_person.get(), "FIRM_POSITION");
    basis->addWidget(m_GroupBoxHauptansprechpartner, 3, 0);
}

void TFO_KontakteNeuBearbeiten01::buildCommunicationGroup(QGridLayout *basis)
{
    auto *kommunikation = new QGroupBox(QStringLiteral("Kommunikationsdaten"), m_TabSheetBasisdaten);
    auto *kf = new QFormLayout(kommunikation);
    m_Telefon1 = formLineEdit(kommunikation, kf, "Telefon 1:", m_anschrift.get(), "PHONE1");
    m_Telefon2 = formLineEdit(kommunikation, kf, "Telefon 2:", m_anschrift.get(), "PHONE2");
    m_Handy = formLineEdit(kommunikation, kf, "Handy:", m_anschrift.get(), "MOBILE");
    m_Fax = formLineEdit(kommunikation, kf, "Fax:", m_anschrift.get(), "FAX");
    m_Email1 = formLineEdit(kommunikation, kf, "E-Mail 1:", m_anschrift.get(), "EMAIL1");
    m_Email2 = formLineEdit(kommunikation, kf, "E-Mail 2:", m_anschrift.get(), "EMAIL2");
    m_Webseite = formLineEdit(kommunikation, kf, "Webseite:", m_anschrift.get(), "WEBSITE");
    // The contact's ID is asked for when the mail is sent, not when the window is built, so the
    // lambda uses the ID valid at that moment.
    for (QLineEdit *e : {m_Email1, m_Email2})
        linkFeldEinrichten(e, QKeySequence(Qt::CTRL | Qt::Key_S), [this](const QString &adresse) {
            EmailAnKontaktSenden(m_dm.ZuVerwendendeTransaktion, adresse, m_dm.KontaktID());
        });
    linkFeldEinrichten(m_Webseite, QKeySequence(Qt::CTRL | Qt::Key_O), [](const QString &adresse) { WebadresseOeffnen(adresse); });
    basis->addWidget(kommunikation, 0, 1, 2, 1);
}

// The contact number and the accounting number are deliberately left unbound. The first has to be
// accepted by its number range before it may reach the row, and the second goes to a different
// column for suppliers than for the other types. Both are written by handlers of their own.
void TFO_KontakteNeuBearbeiten01::buildNumbersGroup(QGridLayout *basis)
{
    auto *nummern = new QGroupBox(m_TabSheetBasisdaten);
    auto *nf = new QFormLayout(nummern);
    m_NummernKreisAuswahl = formList(nummern, nf, "Nummernkreis:");
    m_NummernKreisAuswahl->setWidthByEntries();
    m_KontaktNummer = new QLineEdit(nummern);
    m_LabelKontaktNummer = new QLabel(QStringLiteral("Kundennummer:"), nummern);
    nf->addRow(m_LabelKontaktNummer, m_KontaktNummer);
    m_KontaktNummer2 = new QLineEdit(nummern);
    m_kontakt->bindLineEdit(m_KontaktNummer2, QStringLiteral("CONTACTNO_EXTERNAL"));
    m_LabelKontaktNummer2 = new QLabel(QStringLiteral("Kundennummer 2 (optional):"), nummern);
    nf->addRow(m_LabelKontaktNummer2, m_KontaktNummer2);
    m_BuchhaltungsNummer = new QLineEdit(nummern);
    // The upper limit is the largest signed 32-bit integer, because the text is later converted
    // with toInt and stored as an integer.
    m_BuchhaltungsNummer->setValidator(new QIntValidator(0, 2147483647, m_BuchhaltungsNummer));
    m_LabelBuchhaltungsNummer = new QLabel(QStringLiteral("Debitornummer:"), nummern);
    nf->addRow(m_LabelBuchhaltungsNummer, m_BuchhaltungsNummer);
    basis->addWidget(nummern, 2, 1);
}

void TFO_KontakteNeuBearbeiten01::buildConditionsTabs(QGridLayout *basis)
{
    m_RzPageControlKonditionenUndSonstiges = new QTabWidget(m_TabSheetBasisdaten);
    buildConditionsPage1();
    buildConditionsPage2();
    buildNotesPage();
    buildBankAccountsPage();
    m_RzPageControlKonditionenUndSonstiges->addTab(m_TabSheetKonditionen1, QStringLiteral("Konditionen 1"));
    m_RzPageControlKonditionenUndSonstiges->addTab(m_TabSheetKonditionen2, QStringLiteral("Konditionen 2"));
    m_RzPageControlKonditionenUndSonstiges->addTab(m_TabSheetAnmerkungen, QStringLiteral("Anmerkungen"));
    m_RzPageControlKonditionenUndSonstiges->addTab(m_TabSheetBankverbindungen, QStringLiteral("Bankverbindungen"));
    // Whether the accounts lie in several countries is asked each time the sub-tab comes to the
    // front, so accounts added or deleted meanwhile count too.
    connect(m_RzPageControlKonditionenUndSonstiges, &QTabWidget::currentChanged, this, [this] {
        if (m_RzPageControlKonditionenUndSonstiges->currentWidget() != m_TabSheetBankverbindungen)
            return;
        // The country column only when the accounts lie in more than one country.
        m_GridBankverbindungenView->columnByFieldName(QStringLiteral("COUNTRY"))
            ->setVisible(BankverbindungenInMehrerenLaendern(m_dm.ZuVerwendendeTransaktion, m_dm.KontaktID()));
    });
    // Closer tabs, none behind a scroll arrow: the column takes the width of the four titles.
    ferolt::ui::compactTabs(m_RzPageControlKonditionenUndSonstiges->tabBar());
    m_RzPageControlKonditionenUndSonstiges->setUsesScrollButtons(false);
    basis->addWidget(m_RzPageControlKonditionenUndSonstiges, 3, 1);
    // Rows a little closer than the style's: the whole base data fit a screen of 768 pixels.
    for (QFormLayout *f : m_TabSheetBasisdaten->findChildren<QFormLayout *>())
        f->setVerticalSpacing(1);
    // Only the shown page of the conditions takes room: the tallest one alone would push the base
    // data below the window's opening size. The firm's and the person's names take the room of the
    // taller one, so a change of the kind moves nothing below them.
    ferolt::ui::onlyShownPageTakesRoom(m_RzPageControlKonditionenUndSonstiges);
}

void TFO_KontakteNeuBearbeiten01::buildConditionsPage1()
{
    m_TabSheetKonditionen1 = new QWidget(m_RzPageControlKonditionenUndSonstiges);
    auto *k1 = new QFormLayout(m_TabSheetKonditionen1);
    // A box whose entries need more than the half's field column goes below its label, whole.
    k1->setRowWrapPolicy(QFormLayout::WrapLongRows);
    m_Vorlagensprache = formList(m_TabSheetKonditionen1, k1, "Sprache für den Schriftverkehr:");
    m_UStIdNr = formLineEdit(m_TabSheetKonditionen1, k1, "Umsatzsteuer-Identifikationsnummer:", m_kontakt.get(), "TAXIDENTNO");
    m_Rabatt = formLineEdit(m_TabSheetKonditionen1, k1, "Rabatt:", m_kontakt.get(), "DISCOUNT", QStringLiteral("0.00 %"));
    m_Preisliste = formList(m_TabSheetKonditionen1, k1, "Preisliste:");
    m_Kategorie = formList(m_TabSheetKonditionen1, k1, "Kategorie:");
    m_Rechnungslimit = new QLineEdit(m_TabSheetKonditionen1);
    m_Rechnungslimit->setObjectName(QStringLiteral("INVOICELIMIT"));
    {
        // An amount as the basic settings show one, without the currency sign, so the text
        // shown is read back as it stands when the person leaves the edit.
        const TGlobal *g = Global();
        // Without a global object or a configuration the pointer is null, and a fixed format with
        // two decimals is used below. The same happens when the configured format is empty.
        const TGrundEinstellungen *ge = g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
        const QString betrag = ge ? ge->AnzeigeFormatGesamtBetraegeOhneWaehrung : QString();
        m_kontakt->bindLineEdit(m_Rechnungslimit, QStringLiteral("INVOICELIMIT"), betrag.isEmpty() ? QStringLiteral("#,0.00;-#,0.00") : betrag);
    }
    m_LabelRechnungslimit = new QLabel(QStringLiteral("Limit für offene Rechnungen:"), m_TabSheetKonditionen1);
    k1->addRow(m_LabelRechnungslimit, m_Rechnungslimit);
    m_Briefanrede = formList(m_TabSheetKonditionen1, k1, "Briefanrede:");
    // "(Briefanrede des jeweiligen Ansprechpartners verwenden)" is longer than the field column.
    m_Briefanrede->setWidthByEntries();
    m_Umsatzsteuerbefreiung = formList(m_TabSheetKonditionen1, k1, "Optionen für Umsatzsteuerbefreiung:");
    m_IstAktiv = new QCheckBox(m_TabSheetKonditionen1);
    m_kontakt->bindCheckBox(m_IstAktiv, QStringLiteral("IS_ACTIVE"));
    k1->addRow(QString(), m_IstAktiv);
}

// Builds one pick list per document kind for payment and for delivery. The lists are kept in
// m_Zahlungsbedingungen and m_Lieferbedingungen, so konditionenFuellen can fill them together
// later.
void TFO_KontakteNeuBearbeiten01::buildConditionsPage2()
{
    m_TabSheetKonditionen2 = new QWidget(m_RzPageControlKonditionenUndSonstiges);
    auto *k2 = new QVBoxLayout(m_TabSheetKonditionen2);
    m_AbweichendeZahlungsbedingungen =
        new QCheckBox(QStringLiteral("Vom System-Standard abweichende Zahlungsbedingungen nutzen"), m_TabSheetKonditionen2);
    m_AbweichendeLieferbedingungen =
        new QCheckBox(QStringLiteral("Vom System-Standard abweichende Lieferbedingungen nutzen"), m_TabSheetKonditionen2);
    m_kontakt->bindCheckBox(m_AbweichendeZahlungsbedingungen, QStringLiteral("DIFFERING_PAYMENT_CONDITIONS"));
    m_kontakt->bindCheckBox(m_AbweichendeLieferbedingungen, QStringLiteral("DIFFERING_DELIVERY_CONDITIONS"));
    // The rows of the document kinds the contact type has (none for prospects and general contacts).
    const TKontaktTyp typ = m_dm.ZuVerwendenderKontaktTyp;
    // Creates a group and its rows from pairs of short label and column ending. The prefix
    // "PAYMENT_CONDITIONID_" and the ending "OFFERS" give the column PAYMENT_CONDITIONID_OFFERS,
    // so the endings must match the table's column names.
    const auto konditionen = [&](const char *titel, const char *praefix, std::initializer_list<std::pair<const char *, const char *>> zeilen,
                                 QList<std::pair<QString, ferolt::ui::ImageComboBox *>> &liste, bool zahlung) {
        auto *g = new QGroupBox(QString::fromUtf8(titel), m_TabSheetKonditionen2);
        auto *f = new QFormLayout(g);
        for (const auto &[kuerzel, spalte] : zeilen) {
            auto *box = new ferolt::ui::ImageComboBox(g);
            box->setWidthByColumn();
            const QString feld = QLatin1String(praefix) + QLatin1String(spalte);
            box->setObjectName(feld);
            f->addRow(QLatin1String(kuerzel), box);
            m_kontakt->bindComboBox(box, feld);
            // The box and the kind are captured by value, as the handler lives on after this
            // method has returned. The binding above is made first, so the row already holds the
            // picked value when konditionGewaehlt runs.
            connect(box, &QComboBox::activated, this, [this, box, zahlung] { konditionGewaehlt(box, zahlung); });
            liste.append({feld, box});
        }
        return g;
    };
    using Zeilen = std::initializer_list<std::pair<const char *, const char *>>;
    // The row lists are named variables because copying an initializer_list does not copy its
    // elements. They have to exist until both calls below are done. Credits have payment
    // conditions but no delivery conditions, hence the two customer lists.
    const Zeilen zahlungKunden{{"AN", "OFFERS"}, {"AB", "ORDERS"}, {"LF", "DELIVERIES"}, {"RE", "INVOICES"}, {"GU", "CREDITS"}};
    const Zeilen lieferungKunden{{"AN", "OFFERS"}, {"AB", "ORDERS"}, {"LF", "DELIVERIES"}, {"RE", "INVOICES"}};
    const Zeilen einkauf{{"PA", "PRI_INQUIR"}, {"BE", "PURCH_ORD"}};
    const Zeilen keine{};
    m_GroupBoxZahlungsbedingungen = konditionen("Zahlungsbedingungen", "PAYMENT_CONDITIONID_",
                                              typ == ktKunden ? zahlungKunden : typ == ktLieferanten ? einkauf : keine,
                                              m_Zahlungsbedingungen, true);
    m_GroupBoxLieferbedingungen = konditionen("Lieferbedingungen", "DELIVERY_CONDITIONID_",
                                            typ == ktKunden ? lieferungKunden : typ == ktLieferanten ? einkauf : keine,
                                            m_Lieferbedingungen, false);
    k2->addWidget(m_AbweichendeZahlungsbedingungen);
    k2->addWidget(m_GroupBoxZahlungsbedingungen);
    k2->addWidget(m_AbweichendeLieferbedingungen);
    k2->addWidget(m_GroupBoxLieferbedingungen);
    k2->addStretch(1);
    // The signal clicked reports only the user's own change. The check boxes were bound further
    // up, so the handlers find the new value in the row.
    connect(m_AbweichendeZahlungsbedingungen, &QCheckBox::clicked, this, &TFO_KontakteNeuBearbeiten01::ZahlungsbedingungenDarstellen);
    connect(m_AbweichendeLieferbedingungen, &QCheckBox::clicked, this, &TFO_KontakteNeuBearbeiten01::LieferbedingungenDarstellen);
}

void TFO_KontakteNeuBearbeiten01::buildNotesPage()
{
    m_TabSheetAnmerkungen = new QWidget(m_RzPageControlKonditionenUndSonstiges);
    auto *an = new QVBoxLayout(m_TabSheetAnmerkungen);
    m_Anmerkungen = new QPlainTextEdit(m_TabSheetAnmerkungen);
    m_kontakt->bindMemo(m_Anmerkungen, QStringLiteral("NOTES"));
    an->addWidget(m_Anmerkungen);
}

void TFO_KontakteNeuBearbeiten01::buildBankAccountsPage()
{
    m_TabSheetBankverbindungen = new QWidget(m_RzPageControlKonditionenUndSonstiges);
    auto *bl = new QVBoxLayout(m_TabSheetBankverbindungen);
    bankGridAufbauen(m_TabSheetBankverbindungen);
    bl->addWidget(m_GridBankverbindungen);
    auto *bk = new QHBoxLayout;
    m_ActionBankKontoEinrichten = new QAction(QStringLiteral("Einrichten..."), this);
    m_ActionBankKontoBearbeiten = new QAction(QStringLiteral("Bearbeiten..."), this);
    m_ActionBankKontoLoeschen = new QAction(QStringLiteral("Löschen"), this);
    for (QAction *a : {m_ActionBankKontoEinrichten, m_ActionBankKontoBearbeiten, m_ActionBankKontoLoeschen}) {
        auto *b = new QPushButton(a->text(), m_TabSheetBankverbindungen);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // A plain push button knows nothing of its action. Following the changed signal lets code
        // switch only the action, as the write protection does, and the button goes along.
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        bk->addWidget(b);
    }
    bk->addStretch(1);
    bl->addLayout(bk);
    connect(m_ActionBankKontoEinrichten, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::bankkontoEinrichten);
    connect(m_ActionBankKontoBearbeiten, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::bankkontoBearbeiten);
    connect(m_ActionBankKontoLoeschen, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::bankkontoLoeschen);
}

void TFO_KontakteNeuBearbeiten01::buildListPages()
{
    // Builds the frame both list tabs share. The content comes from a function because the list
    // needs the group box as its parent, and that box is created only in here. The two actions go
    // back to the caller through the pointer references.
    const auto listenSeite = [this](QWidget *tab, const char *titel, const std::function<QWidget *(QWidget *)> &inhalt, QAction *&neu,
                                    QAction *&bearb, const char *neuTitel) {
        auto *l = new QVBoxLayout(tab);
        auto *g = new QGroupBox(QString::fromUtf8(titel), tab);
        auto *gl = new QVBoxLayout(g);
        gl->addWidget(inhalt(g));
        auto *knoepfe = new QHBoxLayout;
        neu = new QAction(QString::fromUtf8(neuTitel), this);
        bearb = new QAction(QStringLiteral("Bearbeiten..."), this);
        for (QAction *a : {neu, bearb}) {
            // An action's shortcut works only once the action belongs to a widget. Added to the
            // window, the keys tabBetreten assigns work wherever the focus is within it.
            addAction(a);
            auto *b = new QPushButton(a->text(), g);
            connect(b, &QPushButton::clicked, a, &QAction::trigger);
            connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
            knoepfe->addWidget(b);
        }
        knoepfe->addStretch(1);
        gl->addLayout(knoepfe);
        l->addWidget(g);
        return g;
    };
    m_GroupBoxAnsprechpartner = listenSeite(
        m_TabSheetAnsprechpartner, "Ansprechpartner des Kunden",
        [this](QWidget *g) {
            personenGridAufbauen(g);
            return m_GridAnsprechpartner;
        },
        m_ActionAnsprechpartnerNeu, m_ActionAnsprechpartnerBearbeiten, "Neu...");
    m_GroupBoxAlleAnschriften = listenSeite(
        m_TabSheetAdressen, "Alle verfügbare Anschriften",
        [this](QWidget *g) {
            m_ListeAnschriften = new QListWidget(g);
            return m_ListeAnschriften;
        },
        m_ActionAdresseNeu, m_ActionAdresseBearbeiten, "Neu...");
    personenAnschriftenErgaenzen();
    connect(m_ActionAnsprechpartnerNeu, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::personNeu);
    connect(m_ActionAnsprechpartnerBearbeiten, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::personBearbeiten);
    connect(m_ActionAdresseNeu, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::anschriftNeu);
    connect(m_ActionAdresseBearbeiten, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::anschriftBearbeiten);
    // The menu receives the action pointers as they are at this moment, so the actions, the
    // deleting one included, have to exist before the call.
    m_PopupMenuAnsprechpartner = gridMenueAufbauen(m_GridAnsprechpartner, QStringLiteral("Ansprechpartner des Kontaktes"),
                                                 {m_ActionAnsprechpartnerBearbeiten, m_ActionAnsprechpartnerLoeschen},
                                                 [](TGridActionsAnsichtsOptionen &, TGridDruckOptionen &d) { d.AufSeiteEinpassen = true; });
    m_PopupMenuBankverbindungen = gridMenueAufbauen(m_GridBankverbindungen, QStringLiteral("Bankverbindungen des Kontaktes"),
                                                  {m_ActionBankKontoEinrichten, m_ActionBankKontoBearbeiten, m_ActionBankKontoLoeschen},
                                                  [](TGridActionsAnsichtsOptionen &o, TGridDruckOptionen &) {
                                                      o.SpaltenAuswahl = false;
                                                      o.GruppierFeld = false;
                                                  });
    connect(m_ListeAnschriften, &QListWidget::itemDoubleClicked, m_ActionAdresseBearbeiten, &QAction::trigger);
}

void TFO_KontakteNeuBearbeiten01::buildIndividualFieldsPage()
{
    auto *ifl = new QVBoxLayout(m_TabSheetIndividuelleFelder);
    auto *erklaerung = new QLabel(QStringLiteral(
        "Das Programm bietet Ihnen die Möglichkeit, bis zu 20 individuelle Felder zu verwenden. Sie können diese in den "
        "Einstellungen aktivieren und entsprechende Überschrift vergeben. Danach stehen Ihnen diese Felder an diversen Stellen "
        "im Programm zur Verfügung - so wie hier. Die Länge des Textes in diesen Feldern ist auf 50 Zeichen begrenzt."),
                                  m_TabSheetIndividuelleFelder);
    erklaerung->setWordWrap(true);
    ifl->addWidget(erklaerung);
    auto *ifg = new QGridLayout;
    // The number in the column name has two digits, the one in the label has not. For i = 12 the
    // column is INDIVIDUAL13, the label reads 13, and the pair goes to row 2, grid columns 2 and
    // 3. The first ten fields fill the left pair of columns.
    for (int i = 0; i < 20; ++i) {
        const QString nr = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        m_RzLabelIndividuellesFeld[size_t(i)] = new QLabel(QStringLiteral("Individuelles Feld %1:").arg(i + 1), m_TabSheetIndividuelleFelder);
        m_RzLabelIndividuellesFeld[size_t(i)]->setObjectName(QStringLiteral("RzLabelIndividuellesFeld") + nr);
        auto *e = new QLineEdit(m_TabSheetIndividuelleFelder);
        e->setObjectName(QStringLiteral("cxDBTextEditIndividuellesFeld") + nr);
        e->setMaxLength(50);
        m_kontakt->bindLineEdit(e, QStringLiteral("INDIVIDUAL") + nr);
        m_cxDBTextEditIndividuellesFeld[size_t(i)] = e;
        ifg->addWidget(m_RzLabelIndividuellesFeld[size_t(i)], i % 10, (i / 10) * 2);
        ifg->addWidget(e, i % 10, (i / 10) * 2 + 1);
    }
    ifl->addLayout(ifg);
    m_RzURLLabelIndividuelleFelderVerwalten = new QLabel(QStringLiteral("<a href=\"#\">individuelle Felder verwalten...</a>"),
                                                       m_TabSheetIndividuelleFelder);
    ifl->addWidget(m_RzURLLabelIndividuelleFelderVerwalten);
    connect(m_RzURLLabelIndividuelleFelderVerwalten, &QLabel::linkActivated, this, [this] {
        // Without an installed dialog the link does nothing. After a result of 0 the captions are
        // read again, so changed ones appear in the open window at once.
        const auto &dialog = lookupEntryDialogs().KonfigurationsDialogAnzeigen;
        // The page counts its groups from the customers (0), the kinds from 1.
        if (dialog && dialog(6, int(m_dm.ZuVerwendenderKontaktTyp) - 1) == 0)
            IndividuelleFelderEinrichten();
    });
    ifl->addStretch(1);
}

void TFO_KontakteNeuBearbeiten01::buildBottomRow(QVBoxLayout *layout)
{
    auto *unten = new QHBoxLayout;
    m_ActionDatenblattDrucken = new QAction(QStringLiteral("Datenblatt drucken..."), this);
    m_ButtonDatenblattDrucken = new QPushButton(m_ActionDatenblattDrucken->text(), this);
    connect(m_ButtonDatenblattDrucken, &QPushButton::clicked, m_ActionDatenblattDrucken, &QAction::trigger);
    connect(m_ActionDatenblattDrucken, &QAction::triggered, this, &TFO_KontakteNeuBearbeiten01::datenblattDrucken);
    unten->addWidget(m_ButtonDatenblattDrucken);
    unten->addStretch(1);
    layout->addLayout(unten);
    // The helper returns buttons as well as actions, and both are kept: the write protection has
    // to switch off the save button and its action separately.
    const ferolt::ui::SaveCancelRow row = ferolt::ui::addSaveCancelRow(this, layout, editors::ResultAbort);
    m_ButtonSpeichern = row.saveButton;
    m_ButtonAbbrechen = row.cancelButton;
    m_ActionSpeichern = row.saveAction;
    m_ActionAbbrechen = row.cancelAction;

    m_BalloonHintInformation = new ferolt::ui::BalloonHint(this);
    m_BalloonHintFormatierteAnschrift = new ferolt::ui::BalloonHint(this);
    m_BalloonHintFormatierteAnschrift->setDefaultHeader(QStringLiteral("Vorschau"));
    // Keys typed into a field reach the field, not the window: the balloons watch every key.
    ferolt::ui::hideBalloonsOnAnyKey(this);
}

void TFO_KontakteNeuBearbeiten01::connectReactions()
{
    // The lists are bound first, because Qt calls receivers in the order they were connected.
    listenBinden();
    // The signal activated is sent for a pick by the user, not when code sets a value, so filling
    // or refreshing a list does not open the dialog for a new entry.
    for (ferolt::ui::ImageComboBox *b : {m_Anrede, m_Titel, m_HauptAnrede, m_HauptTitel, m_Briefanrede})
        connect(b, &QComboBox::activated, this, [this, b] { TextListeGewaehlt(b); });
    for (ferolt::ui::ImageComboBox *b : {m_Preisliste, m_Kategorie, m_Umsatzsteuerbefreiung})
        connect(b, &QComboBox::activated, this, [this, b] { NumerischeListeGewaehlt(b); });
    connect(m_Land, &QComboBox::activated, this, &TFO_KontakteNeuBearbeiten01::LandGewaehlt);
    connect(m_Vorlagensprache, &QComboBox::activated, this, &TFO_KontakteNeuBearbeiten01::SpracheGewaehlt);
    connect(m_NummernKreisAuswahl, &QComboBox::activated, this, &TFO_KontakteNeuBearbeiten01::NummernKreisGewaehlt);
    connect(m_KontaktNummer, &QLineEdit::editingFinished, this, &TFO_KontakteNeuBearbeiten01::KontaktNummerVerlassen);
    // Both buttons start the same search, since it reads country, postcode and town together.
    connect(m_PLZSuchen, &QPushButton::clicked, this, [this] { GeoDatenAusEingabenSetzen(true, nullptr); });
    connect(m_OrtSuchen, &QPushButton::clicked, this, [this] { GeoDatenAusEingabenSetzen(true, nullptr); });
    for (QLineEdit *e : {m_PLZ, m_Ort})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // editingFinished also comes when the user merely passes through the field, so only
            // typed and non-blank text starts a search. The mark is cleared before the search,
            // because Enter followed by leaving the field sends the signal twice.
            if (!e->isModified() || e->text().trimmed().isEmpty() || m_dm.SchreibschutzAktiv)
                return;
            e->setModified(false);
            GeoDatenAusEingabenSetzen(false, e);
        });
    // The preview follows the main address, its person and the chosen format.
    for (ferolt::ui::FieldBinding *b : {m_anschrift.get(), m_person.get(), m_kontakt.get()})
        connect(b, &ferolt::ui::FieldBinding::changed, this, &TFO_KontakteNeuBearbeiten01::VorschauNachfuehren);
    // The amounts are checked after the binding has written them, so betragPruefen works on the
    // stored number and not on formatted text such as "5.00 %".
    connect(m_kontakt.get(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld == QLatin1String("DISCOUNT") || feld == QLatin1String("INVOICELIMIT"))
            betragPruefen(feld);
    });
    connect(m_BuchhaltungsNummer, &QLineEdit::editingFinished, this, [this] {
        if (m_dm.SchreibschutzAktiv)
            return;
        const QString feld = m_dm.ZuVerwendenderKontaktTyp == ktLieferanten ? QStringLiteral("CREDITORNO") : QStringLiteral("DEBITORNO");
        db::FbQuery &k = *m_dm.IBOQueryKontakte;
        const QString t = m_BuchhaltungsNummer->text().trimmed();
        // An unchanged number leaves the row alone; otherwise merely passing through the field
        // would put it into edit state.
        if (t == k.field(feld).asString())
            return;
        inBearbeitung(k);
        // An emptied field clears the column instead of storing 0, which would be a number of its
        // own.
        if (t.isEmpty())
            k.field(feld).clear();
        else
            k.field(feld).setInteger(t.toInt());
    });
}

// Fills the pick lists and the number panel. It runs at opening and again after an entry was
// created in one of the dialogs, so it must not disturb values already chosen. Without loaded
// lookup lists it leaves the boxes as they are.
void TFO_KontakteNeuBearbeiten01::listenFuellen()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    // Handlers check this flag and do nothing while the boxes receive new entries.
    m_reaktionenAus = true;
    QString gesucht;
    ferolt::ui::PickItemList items;
    l->ksdLaender.ComboboxFuellen(items, gesucht, 0, false, true);
    m_Land->setItems(items);
    SprachabhaengigeListenAktualisieren();
    items.clear();
    l->ksdSprachen.ComboboxFuellen(items, spDeutsch, false);
    m_Vorlagensprache->setItems(items);
    items.clear();
    l->ksdKontaktkategorien.ComboboxFuellen(items, m_dm.ZuVerwendenderKontaktTyp, gesucht, 0, false);
    m_Kategorie->setItems(items);
    items.clear();
    l->ksdUmsatzSteuerBefreiung.ComboboxFuellen(items, gesucht, 0, false);
    m_Umsatzsteuerbefreiung->setItems(items);
    items.clear();
    l->ksdPreislisten.ComboboxFuellen(items, m_dm.pub_Preistyp, false, gesucht, 0, false);
    m_Preisliste->setItems(items);
    items.clear();
    // Also refreshes the contact binding, so the boxes refilled above show their stored values
    // again.
    konditionenFuellen();
    // The rules of the type's number-range kind, read in the editor's transaction.
    lookups::LookupLists *schreibbar = lookups::LookupLists::current();
    schreibbar->ksdNummernKreise.NummernkreisListeAktualisieren(m_dm.ZuVerwendendeTransaktion,
                                                                KontaktTypZuNummernKreisArt(m_dm.ZuVerwendenderKontaktTyp));
    l->ksdNummernKreise.ComboboxFuellen(items, gesucht, m_dm.ZuVerwendendeNummernKreisID, false);
    m_NummernKreisAuswahl->setItems(items);
    m_NummernKreisAuswahl->setValue(m_dm.ZuVerwendendeNummernKreisID);
    // The old validator goes first, since the pattern depends on the number range. Only a range
    // with a positive ID and a pattern restricts typing; otherwise the field stays free.
    m_KontaktNummer->setValidator(nullptr);
    if (m_dm.ZuVerwendendeNummernKreisID > 0 && !m_dm.AktNummernkreis.RegularExpression().isEmpty())
        m_KontaktNummer->setValidator(new QRegularExpressionValidator(
            QRegularExpression(m_dm.AktNummernkreis.RegularExpression(), QRegularExpression::CaseInsensitiveOption), m_KontaktNummer));
    // setText also resets the modified mark, so commitPending does not take the number shown here
    // for one the user has typed.
    m_KontaktNummer->setText(m_dm.ZuVerwendendeKontaktnummer);
    m_reaktionenAus = false;
}

void TFO_KontakteNeuBearbeiten01::listenBinden()
{
    // Bound before the window's own reactions, so these see the value the user chose.
    static const struct
    {
        int quelle;
        const char *feld;
    } listenFelder[] = {{0, "SALUTATION"}, {0, "TITLE"}, {2, "SALUTATION"}, {2, "TITLE"}, {0, "SALUTATORY_ADDRESS"},
                        {1, "COUNTRY"},   {1, "ADDRESSFORMATID"}, {0, "TEMPLATE_LANGUAGE"}, {0, "PRICELISTID"},
                        {0, "CONTACT_CATEGORY"}, {0, "VATEXEMPTIONID"}};
    // The three tables work together by position: entry i of the column table belongs to box i,
    // and its number picks the source (0 contact, 1 address, 2 main person). Entry 5 is COUNTRY
    // from source 1, and box 5 is the country list. A new list needs a place at the same position
    // in both tables.
    ferolt::ui::ImageComboBox *boxen[] = {m_Anrede, m_Titel, m_HauptAnrede, m_HauptTitel, m_Briefanrede, m_Land, m_Anschriftenformat,
                                          m_Vorlagensprache, m_Preisliste, m_Kategorie, m_Umsatzsteuerbefreiung};
    ferolt::ui::FieldBinding *quellen[] = {m_kontakt.get(), m_anschrift.get(), m_person.get()};
    int i = 0;
    for (const auto &f : listenFelder)
        quellen[f.quelle]->bindComboBox(boxen[i++], QLatin1String(f.feld));
}

void TFO_KontakteNeuBearbeiten01::bindungenAktualisieren()
{
    for (ferolt::ui::FieldBinding *b : {m_kontakt.get(), m_anschrift.get(), m_person.get()})
        b->refresh();
    // The accounting number has no binding and is shown by hand: suppliers use the creditor
    // column, the other types the debtor column.
    const QString feld = m_dm.ZuVerwendenderKontaktTyp == ktLieferanten ? QStringLiteral("CREDITORNO") : QStringLiteral("DEBITORNO");
    m_BuchhaltungsNummer->setText(m_dm.IBOQueryKontakte->field(feld).asString());
}

// Writes text still sitting in an edit into the rows. Shortcuts and window actions can run while
// the cursor stays in a field, and a check or a posting would then miss the last input. It may be
// called repeatedly, as nothing is left to write the second time.
void TFO_KontakteNeuBearbeiten01::commitPending()
{
    for (ferolt::ui::FieldBinding *b : {m_kontakt.get(), m_anschrift.get(), m_person.get()})
        b->commitPending();
    if (m_KontaktNummer->isModified() && !m_dm.SchreibschutzAktiv) {
        // The mark is cleared before the number is checked, so a nested call during the check does
        // not start it again.
        m_KontaktNummer->setModified(false);
        KontaktNummerVerlassen();
    }
}

// Customers and suppliers get their own wording here. The other contact types keep the texts given
// when the widgets were built, apart from those set after this block.
void TFO_KontakteNeuBearbeiten01::TexteZumKontaktTypSetzen()
{
    const TKontaktTyp typ = m_dm.ZuVerwendenderKontaktTyp;
    const bool lieferant = typ == ktLieferanten;
    if (typ == ktKunden || lieferant) {
        const QString w = lieferant ? QStringLiteral("Lieferanten") : QStringLiteral("Kunden");
        m_LabelKontaktNummer->setText(lieferant ? QStringLiteral("Lieferantennummer:") : QStringLiteral("Kundennummer:"));
        const QString n = lieferant ? QStringLiteral("Lieferantennummer") : QStringLiteral("Kundennummer");
        // The marker occurs twice in the text, and one arg call replaces both, so the term stays
        // the same in the two sentences.
        m_KontaktNummer->setToolTip(QStringLiteral("Geben Sie hier bitte die %1 ein.\n\r\n\rJede %1 muss eindeutig sein.").arg(n));
        m_LabelKontaktNummer2->setText(lieferant ? QStringLiteral("Eigene Kundennummer beim Lieferanten:")
                                               : QStringLiteral("Kundennummer 2 (optional):"));
        m_KontaktNummer2->setToolTip(lieferant ? QStringLiteral("Geben Sie hier Ihre eigene Kundennummer bei diesem\n\rLieferanten ein, "
                                                              "sofern vorhanden.")
                                             : QStringLiteral("Geben Sie hier die Nummer ein, unter der\n\rder Kunde bei Ihnen "
                                                              "geführt werden soll."));
        m_GroupBoxKontaktart->setTitle(QStringLiteral("Bei diesem %1 handelt es sich um...").arg(lieferant ? QStringLiteral("Lieferanten")
                                                                                                        : QStringLiteral("Kunden")));
        m_GroupBoxAnsprechpartner->setTitle(QStringLiteral("Ansprechpartner des %1").arg(w));
        m_Rabatt->setToolTip(lieferant ? QStringLiteral("Geben Sie hier den Rabatt in Prozent ein,\n\rsofern der Lieferant Ihnen einen gewährt.")
                                     : QStringLiteral("Geben Sie hier den Rabatt in Prozent ein,\n\rsofern der Kunde einen erhält."));
    }
    m_LabelBuchhaltungsNummer->setText(lieferant ? QStringLiteral("Kreditornummer:") : QStringLiteral("Debitornummer:"));
    m_BuchhaltungsNummer->setToolTip(lieferant ? QStringLiteral("Geben Sie hier die Kreditornummer ein.")
                                             // Spelled right (the old text read "die Debitorenummer ein").
                                             : QStringLiteral("Geben Sie hier die Debitorennummer ein."));
    // Only customers have an invoice limit.
    m_LabelRechnungslimit->setVisible(typ == ktKunden);
    m_Rechnungslimit->setVisible(typ == ktKunden);
    const QString einzahl = HoleKontaktTypBezeichnung(typ, false, false);
    const QString mehrzahl = HoleKontaktTypBezeichnung(typ, true, false);
    m_Kategorie->setToolTip(format1(QStringLiteral("Wählen Sie hier die Kategorie aus, zu der der %s gehört."), einzahl));
    m_Briefanrede->setToolTip(
        format1(QStringLiteral("Geben Sie hier an, welche Briefanrede\n\rfür diesen %s verwendet werden soll."), mehrzahl));
    m_Umsatzsteuerbefreiung->setToolTip(format1(
        QStringLiteral("Wählen Sie hier den Grund für die Umsatzsteuerbefreiung\n\raus, sofern es für diesen %s zutrifft."), mehrzahl));
    m_Preisliste->setToolTip(format1(QStringLiteral("Wählen Sie hier die Preisliste aus, die für diesen %s gilt."), mehrzahl));
    m_UStIdNr->setToolTip(
        format1(QStringLiteral("Geben Sie hier die Umsatzsteuer-Identnummer ein, sofern der %s eine hat."), einzahl));
}

// Shows the captions and the visibility from the configuration. It is called at opening and after
// the settings dialog, so it sets both for the 20 positions anew and leaves nothing over from
// before.
void TFO_KontakteNeuBearbeiten01::IndividuelleFelderEinrichten()
{
    const TKontaktTyp typ = m_dm.ZuVerwendenderKontaktTyp;
    m_RzURLLabelIndividuelleFelderVerwalten->setVisible(typ == ktKunden || typ == ktLieferanten);
    if (typ != ktKunden && typ != ktLieferanten)
        return;
    TKonfiguration *k = konfiguration();
    const configuration::TIndividuelleFelder *felder = k ? k->IndividuelleFelder() : nullptr;
    const TDatenArt art = typ == ktKunden ? daKunden : daLieferanten;
    const int anzahl = felder ? felder->AnzahlFelder(art) : 0;
    for (int i = 0; i < 20; ++i) {
        // Positions behind the configured count take a default-constructed record, so the
        // configuration is never asked for a field it lacks. With 12 configured fields this
        // applies to i = 12 to 19; without a configuration it applies to the whole range.
        const configuration::TIndividuellesFeld f = i < anzahl ? felder->Feld(art, i) : configuration::TIndividuellesFeld{};
        m_RzLabelIndividuellesFeld[size_t(i)]->setText(f.Beschriftung + QLatin1Char(':'));
        m_RzLabelIndividuellesFeld[size_t(i)]->setVisible(f.Aktiviert);
        m_cxDBTextEditIndividuellesFeld[size_t(i)]->setVisible(f.Aktiviert);
    }
}

// Switches the page between firm and person according to the row, not the buttons. Only kind 1 is
// private; any other value is shown as a firm.
void TFO_KontakteNeuBearbeiten01::KontaktartAnzeigen()
{
    const bool privat = m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger() == 1;
    // Both name edits stand for NAME1, but only one is visible. The hidden one leaves the table,
    // so that a message about a missing name points to the edit the user can see.
    m_dm.SteuerElementZuordnung.Remove(privat ? m_Firmenname : m_Nachname);
    m_dm.SteuerElementZuordnung.Add(privat ? m_Nachname : m_Firmenname, QStringLiteral("BAS_CONTACTS.NAME1"));
    m_GroupBoxPersoenlicheDaten->setTitle(privat ? QStringLiteral("Persönliche Daten") : QStringLiteral("Unternehmensbezeichnung"));
    m_PersoenlicheDatenSeiten->setCurrentIndex(privat ? 1 : 0);
    m_GroupBoxHauptansprechpartner->setVisible(!privat);
    m_GroupBoxHauptansprechpartner->setEnabled(!privat && !m_dm.SchreibschutzAktiv);
    (privat ? static_cast<QWidget *>(m_Anrede) : m_Firmenname)->setFocus();
}

// The order matters: the data module first adjusts the main person to the new kind, then the page
// is switched, and at the end the bindings are refreshed, because the data module changed the rows
// without going through them.
void TFO_KontakteNeuBearbeiten01::KontaktartGeaendert()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    // What is typed reaches the rows before they are shown again.
    commitPending();
    kleinstammdatenNeuLaden();
    SprachabhaengigeListenAktualisieren();
    if (m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger() == 1)
        m_dm.AutomatischenHauptansprechpartnerBeiPrivatkontaktAnlegen();
    else
        m_dm.AutomatischenHauptansprechpartnerBeiFirmenkontaktAnlegen();
    KontaktartAnzeigen();
    for (ferolt::ui::FieldBinding *b : {m_kontakt.get(), m_anschrift.get(), m_person.get()})
        b->refresh();
}

// Fills the salutation, title and letter salutation lists in the current language and carries the
// stored texts over to it. The columns hold the text itself, not an ID, so without this step a
// value would no longer match an entry after a change of language.
void TFO_KontakteNeuBearbeiten01::SprachabhaengigeListenAktualisieren()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    // The former state is kept and restored at the end. listenFuellen calls this method with the
    // flag already set and still has lists to fill afterwards, so it must not be cleared here.
    const bool aus = m_reaktionenAus;
    m_reaktionenAus = true;
    const bool privat = m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger() == 1;
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    db::FbQuery &p = *m_dm.IBOQueryHauptansprechpartner;
    const int sprache = priv_AktuelleSprache;
    // The numbers 0, 1 and 2 stand for salutation, title and letter salutation, here and in the
    // translation below.
    const auto fuellen = [&](ferolt::ui::ImageComboBox *box, int art) {
        ferolt::ui::PickItemList items;
        QString gesucht;
        if (art == 0)
            l->ksdAnreden.ComboboxFuellen(items, gesucht, 0, sprache);
        else if (art == 1)
            l->ksdTitel.ComboboxFuellen(items, gesucht, 0, sprache);
        else
            l->ksdBriefanreden.ComboboxFuellen(items, gesucht, 0, true, sprache);
        box->setItems(items);
    };
    // A value moves into the new language through its German form; without a text there the
    // field is cleared with the hint.
    const auto uebersetzen = [&](db::DataSet &d, const char *feld, int art) {
        const QString alt = spaltenText(d, feld);
        // "-n-" and "-t-" are the list's own entries (new, none), which the pick posted meanwhile.
        if (alt.isEmpty() || alt == QLatin1String("-n-") || alt == QLatin1String("-t-") || m_dm.SchreibschutzAktiv)
            return;
        // Two lookups lead to the new text: the stored text gives its German form, and that gives
        // the text in the wanted language. A missing link in either list ends in an empty result,
        // handled below.
        QString neu;
        if (art == 0)
            neu = l->ksdAnreden.HoleAnredeZurDeutschenAnredeUndSprache(l->ksdAnreden.HoleDeutscheAnredeZuAnrede(alt), sprache);
        else if (art == 1)
            neu = l->ksdTitel.HoleTitelZumDeutschenTitelUndSprache(l->ksdTitel.HoleDeutschenTitelZuTitel(alt), sprache);
        else
            neu = l->ksdBriefanreden.HoleBriefanredeZurDeutschenBriefanredeUndSprache(
                l->ksdBriefanreden.HoleDeutscheBriefanredeZuBriefanrede(alt), sprache);
        if (!neu.trimmed().isEmpty()) {
            // The row is written only when the text really differs. In an unchanged language the
            // result is the old text, and the row is not touched.
            if (neu != alt)
                setzeOderLeere(d, feld, neu);
            return;
        }
        const QString &meldung = art == 0 ? meldungen::AnredeOhneUebersetzung
                                 : art == 1 ? meldungen::TitelOhneUebersetzung
                                            : meldungen::BriefanredeOhneUebersetzung;
        MeldungHinweis(meldung + QStringLiteral("\n\r") + meldungen::KleinstammdatenPruefen);
        setzeOderLeere(d, feld, QString());
    };
    fuellen(m_Anrede, 0);
    fuellen(m_Titel, 1);
    fuellen(m_HauptAnrede, 0);
    fuellen(m_HauptTitel, 1);
    fuellen(m_Briefanrede, 2);
    // A private person's salutation and title are in the contact row, a firm's are in the main
    // person's row. A firm without such a row has nothing to carry over. The letter salutation is
    // in the contact row for both.
    if (privat) {
        uebersetzen(k, "SALUTATION", 0);
        uebersetzen(k, "TITLE", 1);
    } else if (p.isOpen() && !p.isEmpty()) {
        uebersetzen(p, "SALUTATION", 0);
        uebersetzen(p, "TITLE", 1);
    }
    uebersetzen(k, "SALUTATORY_ADDRESS", 2);
    if (!m_dm.SchreibschutzAktiv && p.isOpen() && !p.isEmpty())
        m_dm.pub_HauptansprechpartnerBriefanredeSetzen();
    for (ferolt::ui::FieldBinding *b : {m_kontakt.get(), m_person.get()})
        if (b)
            b->refresh();
    m_reaktionenAus = aus;
}

// Handles the special entries of the text lists; an ordinary entry has already been written by the
// binding. "-t-" empties the column, "-n-" opens the dialog for a new entry, and a blank entry
// empties it as well, so no special mark stays in the row.
void TFO_KontakteNeuBearbeiten01::TextListeGewaehlt(ferolt::ui::ImageComboBox *Liste)
{
    if (m_reaktionenAus || m_dm.SchreibschutzAktiv)
        return;
    commitPending();
    // The main person's two lists write to the person's row, the others to the contact row. The
    // column follows from the list too, since both rows have a salutation and a title.
    const bool haupt = Liste == m_HauptAnrede || Liste == m_HauptTitel;
    db::FbQuery &d = haupt ? *m_dm.IBOQueryHauptansprechpartner : *m_dm.IBOQueryKontakte;
    const char *feld = Liste == m_Briefanrede                   ? "SALUTATORY_ADDRESS"
                       : (Liste == m_Titel || Liste == m_HauptTitel) ? "TITLE"
                                                                : "SALUTATION";
    const QVariant v = Liste->value();
    const QString wert = v.toString();
    bool gueltig = true;
    if (wert == QLatin1String("-t-")) {
        setzeOderLeere(d, feld, QString());
        gueltig = false;
    } else if (wert == QLatin1String("-n-")) {
        const LookupEntryDialogs &dlg = lookupEntryDialogs();
        db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
        // Remains -1 if no dialog is installed for the kind of list. It is then treated like a
        // cancelled dialog, and the column is emptied.
        int id = -1;
        if (Liste == m_Briefanrede && dlg.BriefanredeNeuAnlegen)
            id = dlg.BriefanredeNeuAnlegen(t, 1, QString());
        else if (qstrcmp(feld, "TITLE") == 0 && dlg.TitelNeuAnlegen)
            id = dlg.TitelNeuAnlegen(t, QString());
        else if (qstrcmp(feld, "SALUTATION") == 0 && dlg.AnredeNeuAnlegen)
            id = dlg.AnredeNeuAnlegen(t, QString());
        QString neu;
        // The dialog returns an ID, but the column needs the text. The lists are therefore loaded
        // again and searched for the entry carrying this ID. If the refilled list lacks it, the
        // text stays empty.
        if (id >= 1) {
            kleinstammdatenNeuLaden();
            SprachabhaengigeListenAktualisieren();
            for (const auto &i : Liste->items().items())
                if (i.tag == id)
                    neu = i.value.toString();
        }
        setzeOderLeere(d, feld, neu);
        gueltig = !neu.isEmpty();
    } else if (!v.isNull() && wert.trimmed().isEmpty()) {
        setzeOderLeere(d, feld, QString());
    }
    // Gender and letter salutation follow from the main person's salutation. An emptied choice or
    // a cancelled dialog leaves both as they were, as there is nothing to derive them from.
    if (Liste == m_HauptAnrede && gueltig) {
        m_dm.pub_HauptansprechpartnerGeschlechtSetzen();
        m_dm.pub_HauptansprechpartnerBriefanredeSetzen();
    }
    m_kontakt->refresh();
    m_person->refresh();
}

// Supplies the shared routine with the dialog that fits the list. It returns -1 where no dialog is
// installed, which the routine treats as nothing created.
void TFO_KontakteNeuBearbeiten01::NumerischeListeGewaehlt(ferolt::ui::ImageComboBox *Liste)
{
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    const LookupEntryDialogs &dlg = lookupEntryDialogs();
    numerischenEintragSetzen(
        Liste,
        [&] {
            if (Liste == m_Kategorie)
                return KontaktKategorieNeu(t, std::uint8_t(m_dm.ZuVerwendenderKontaktTyp), QString());
            if (Liste == m_Preisliste && dlg.PreislisteNeu)
                return dlg.PreislisteNeu(t, int(m_dm.pub_Preistyp));
            if (Liste == m_Umsatzsteuerbefreiung && dlg.UmsatzsteuerbefreiungNeuAnlegen)
                return dlg.UmsatzsteuerbefreiungNeuAnlegen(t);
            return -1;
        },
        [this] { listenFuellen(); });
}

// Shared handling for lists whose column holds an ID. Ordinary IDs are already in the row and end
// the method early. For the two negative entries the column has to be overwritten, as neither is a
// real ID.
void TFO_KontakteNeuBearbeiten01::numerischenEintragSetzen(ferolt::ui::ImageComboBox *Liste, const std::function<int()> &Dialog,
                                                          const std::function<void()> &NeuFuellen)
{
    if (m_reaktionenAus || m_dm.SchreibschutzAktiv)
        return;
    commitPending();
    const int wert = Liste->value().toInt();
    if (wert != -1 && wert != -2)
        return;
    // -2 is the separator; -1 creates an entry, and nothing created leaves 0.
    int neu = 0;
    if (wert == -1) {
        const int id = Dialog();
        if (id >= 1) {
            kleinstammdatenNeuLaden();
            NeuFuellen();
            // A new entry is taken only if the refilled list really offers it. If the dialog
            // returns 17 and the list contains 17, the column becomes 17; if the list lacks it,
            // the column becomes 0.
            if (Liste->items().indexOfValue(id) >= 0)
                neu = id;
        }
    }
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    inBearbeitung(k);
    // The binding knows which column the box belongs to, so one routine serves price list,
    // category, tax exemption and the conditions.
    k.field(m_kontakt->fieldOf(Liste)).setInteger(neu);
    m_kontakt->refresh();
    // The refilled lists of the address and the person show their values again.
    m_anschrift->refresh();
    m_person->refresh();
}

// Reads changed lookup data within the editor's transaction, so an entry a dialog has just created
// there is included.
void TFO_KontakteNeuBearbeiten01::kleinstammdatenNeuLaden()
{
    if (TGlobal *g = Global(); g && g->glKleinstammdaten)
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(m_dm.ZuVerwendendeTransaktion);
}

// Handles the special entries of the country list and then points out the language of
// correspondence for foreign contacts. The column holds the ISO code, so a newly created country
// is translated from its ID.
void TFO_KontakteNeuBearbeiten01::LandGewaehlt()
{
    if (m_reaktionenAus || m_dm.SchreibschutzAktiv)
        return;
    commitPending();
    db::FbQuery &a = *m_dm.IBOQueryHauptanschrift;
    const QString wert = m_Land->value().toString();
    if (wert == QLatin1String("-t-")) {
        setzeOderLeere(a, "COUNTRY", QString());
    } else if (wert == QLatin1String("-n-")) {
        const LookupEntryDialogs &dlg = lookupEntryDialogs();
        const int id = dlg.LandNeuAnlegen ? dlg.LandNeuAnlegen(m_dm.ZuVerwendendeTransaktion, QString()) : -1;
        QString code;
        if (id >= 1) {
            // The lookup data are reloaded before the code is asked for; without that the new ID
            // would still be unknown to the country list.
            kleinstammdatenNeuLaden();
            listenFuellen();
            if (const lookups::LookupLists *l = lookups::LookupLists::current())
                code = l->ksdLaender.ISOCodeZuIDHolen(id, spDeutsch);
        }
        setzeOderLeere(a, "COUNTRY", code);
    }
    m_anschrift->refresh();
    // A foreign customer or supplier may need another language of correspondence.
    const TKontaktTyp typ = m_dm.ZuVerwendenderKontaktTyp;
    const QString land = spaltenText(a, "COUNTRY").trimmed();
    QString eigenes;
    if (TKonfiguration *k = konfiguration(); k && k->FirmenAngaben())
        eigenes = k->FirmenAngaben()->faLand.trimmed();
    // Without an own country in the company data, Germany is assumed.
    if (eigenes.isEmpty())
        eigenes = QStringLiteral("DE");
    // The comparison ignores case: with the own country "DE" an address in "de" counts as
    // domestic, while "AT" brings up the hint. An empty country brings none, nor does a type other
    // than customer or supplier.
    if (land.isEmpty() || land.compare(eigenes, Qt::CaseInsensitive) == 0 || (typ != ktKunden && typ != ktLieferanten))
        return;
    const QString wer = typ == ktKunden ? QStringLiteral("Kunden") : QStringLiteral("Lieferanten");
    const QString hinweis = QStringLiteral("Da es sich um einen ausländischen %1 handelt,\n\rprüfen Sie bitte die Einstellung für die "
                                           "Sprache,\n\rdie beim Schriftverkehr mit diesem %1\n\rverwendet werden soll.")
                                .arg(wer);
    // The sub-tab with the language list is brought to the front first; the balloon needs a
    // visible control to point at.
    m_RzPageControlKonditionenUndSonstiges->setCurrentWidget(m_TabSheetKonditionen1);
    BalloonHintHinweisEinrichten(*m_BalloonHintInformation);
    m_BalloonHintInformation->showAt(m_Vorlagensprache, hinweis, BalloonHintAnzeigeDauer(int(hinweis.size())));
}

void TFO_KontakteNeuBearbeiten01::SpracheGewaehlt()
{
    if (m_reaktionenAus || m_dm.SchreibschutzAktiv)
        return;
    commitPending();
    // The new language is taken over before the lists are refreshed, because they are filled and
    // translated for priv_AktuelleSprache. The data module's update of the contact persons follows
    // afterwards.
    priv_AktuelleSprache = m_dm.IBOQueryKontakte->field(QStringLiteral("TEMPLATE_LANGUAGE")).asInteger();
    if (priv_AktuelleSprache < 1 || priv_AktuelleSprache > 8)
        priv_AktuelleSprache = 1;
    SprachabhaengigeListenAktualisieren();
    m_dm.pub_AnsprechpartnerdatenNachSprachenaenderungAktualisieren();
}

// Corrects an amount outside its range without asking. A discount of 120 becomes 100 and one of -5
// becomes 0; an invoice limit of -500 becomes 500. An empty column stays empty and does not turn
// into 0.
void TFO_KontakteNeuBearbeiten01::betragPruefen(const QString &feld)
{
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    if (k.field(feld).isNull())
        return;
    const double wert = k.field(feld).asDouble();
    double sauber = wert;
    if (feld == QLatin1String("DISCOUNT"))
        sauber = std::clamp(wert, 0.0, 100.0);
    else
        sauber = std::abs(wert);
    // Written only when the value was changed. A corrected value passes unchanged a second time,
    // so a change reported by the refresh cannot start an endless round.
    if (sauber != wert) {
        inBearbeitung(k);
        k.field(feld).setDouble(sauber);
        m_kontakt->refresh();
    }
}

// Changes the number range and gives the contact the matching number. The special entries are
// dealt with first, and the range in use changes only after the value has proved to be a real one.
void TFO_KontakteNeuBearbeiten01::NummernKreisGewaehlt()
{
    if (m_reaktionenAus || m_dm.SchreibschutzAktiv)
        return;
    const int wert = m_NummernKreisAuswahl->value().toInt();
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    const TNummernKreisArt art = KontaktTypZuNummernKreisArt(m_dm.ZuVerwendenderKontaktTyp);
    const std::int32_t systemRegel = ferolt::documents::SystemNummernKreisIDZuNummernKreisArt(art);
    // Puts the box back to the range still in use, muted, so this is not taken for a new choice.
    const auto zurueck = [this] {
        m_reaktionenAus = true;
        m_NummernKreisAuswahl->setValue(m_dm.ZuVerwendendeNummernKreisID);
        m_reaktionenAus = false;
    };
    if (wert == -2) {
        zurueck();
        return;
    }
    if (wert == -1) {
        const LookupEntryDialogs &dlg = lookupEntryDialogs();
        const int id = dlg.NummernKreisNeuAnlegen ? dlg.NummernKreisNeuAnlegen(t, int(art)) : -1;
        if (id < 1) {
            zurueck();
            return;
        }
        listenFuellen();
        // listenFuellen has cleared the flag again and selected the former range, so the new one
        // is chosen here. The method then calls itself; as the ID is at least 1 now, the branch
        // for a new range is not entered again.
        m_reaktionenAus = true;
        m_NummernKreisAuswahl->setValue(id);
        m_reaktionenAus = false;
        NummernKreisGewaehlt();
        return;
    }
    // Nothing to do for an empty choice or the range already in use. Of the negative values only
    // the built-in rule of this number kind counts as a range.
    if (wert == 0 || wert == m_dm.ZuVerwendendeNummernKreisID || (wert < 0 && wert != systemRegel))
        return;
    m_dm.ZuVerwendendeNummernKreisID = wert;
    const std::int32_t kontakt = m_dm.KontaktID();
    QString nummer;
    // A range other than the one recorded for this contact yields its next number. Going back to
    // the recorded range brings back the number belonging to the contact, so trying out another
    // range does not use up a further one.
    if (wert != ferolt::documents::HoleNummernKreisIDZuVorgang(t, kontakt, art)) {
        nummer = m_dm.AktNummernkreis.ErmittleNaechsteNummer(t, wert, art, kontakt, QDateTime::currentDateTime());
    } else {
        m_dm.AktNummernkreis.UebernehmeNummernkreisEinstellungenZuVorgangsID(t, kontakt, art);
        nummer = m_dm.AktNummernkreis.KompletteNummer();
    }
    // The built-in rule gives out no number: it is typed.
    if (wert == systemRegel)
        nummer.clear();
    m_dm.ZuVerwendendeKontaktnummer = nummer;
    setzeOderLeere(*m_dm.IBOQueryKontakte, "CONTACTNO", nummer);
    m_dm.DatenWurdenGeaendert = true;
    // The pattern belongs to the range, so the validator is replaced before the new number is
    // shown. The built-in rule leaves the field free.
    m_KontaktNummer->setValidator(nullptr);
    if (wert != systemRegel && !m_dm.AktNummernkreis.RegularExpression().isEmpty())
        m_KontaktNummer->setValidator(new QRegularExpressionValidator(
            QRegularExpression(m_dm.AktNummernkreis.RegularExpression(), QRegularExpression::CaseInsensitiveOption), m_KontaktNummer));
    m_KontaktNummer->setText(nummer);
    m_KontaktNummer->setModified(false);
}

// Takes over a typed number. With the built-in rule it goes straight into the row; otherwise the
// number range has to accept it first, where 0 means accepted. A refused number is replaced in the
// field by the last valid one.
void TFO_KontakteNeuBearbeiten01::KontaktNummerVerlassen()
{
    if (m_dm.SchreibschutzAktiv || m_KontaktNummer->text() == m_dm.ZuVerwendendeKontaktnummer)
        return;
    const QString nummer = m_KontaktNummer->text().trimmed();
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    const TNummernKreisArt art = KontaktTypZuNummernKreisArt(m_dm.ZuVerwendenderKontaktTyp);
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    if (m_dm.ZuVerwendendeNummernKreisID == ferolt::documents::SystemNummernKreisIDZuNummernKreisArt(art)) {
        m_dm.ZuVerwendendeKontaktnummer = nummer;
        setzeOderLeere(k, "CONTACTNO", nummer);
        m_dm.DatenWurdenGeaendert = true;
        return;
    }
    if (m_dm.AktNummernkreis.UebernehmeNeueFortlaufendeNummer(t, nummer, QDateTime::currentDateTime(), true) != 0) {
        m_KontaktNummer->setText(m_dm.ZuVerwendendeKontaktnummer);
        m_KontaktNummer->setModified(false);
        return;
    }
    m_dm.ZuVerwendendeKontaktnummer = nummer;
    setzeOderLeere(k, "CONTACTNO", nummer);
    // The posting ends the edit state, but the window goes on writing to this row. After a
    // successful posting (0) it is therefore opened for editing again.
    if (DatensatzPostenMitWiederholung(&k, kontaktmeldungen::Kontaktdaten, true) == 0)
        k.edit();
    m_dm.DatenWurdenGeaendert = true;
}

// Looks for matching places and fills in the address. The buttons run the full search, leaving a
// field the narrower one. Only a result of 0 means the search has written to the row, and only
// then are the fields shown again.
void TFO_KontakteNeuBearbeiten01::GeoDatenAusEingabenSetzen(bool MitListe, QLineEdit *Verlassen)
{
    if (m_dm.SchreibschutzAktiv)
        return;
    // Typed text goes into the row first; the refresh after the search would otherwise overwrite
    // it with the older column values.
    m_anschrift->commitPending();
    const TPLZOrtSuchmodus modus = MitListe ? smSuchmodusVollstaendig : smSuchmodusGezielt;
    if (m_dm.GeoDatenSetzen(modus, wertText(m_Land), m_PLZ->text().trimmed(), m_Ort->text().trimmed(), 0) == 0) {
        m_anschrift->refresh();
        // The search wrote the columns itself, which no binding reports: the preview showed the typed text.
        VorschauNachfuehren();
    }
    (void)Verlassen;
}

QString TFO_KontakteNeuBearbeiten01::HauptanschriftVorschauAktualisieren()
{
    const QString block = HauptanschriftFormatieren(true);
    // The display time grows with the text, by 100 per character: a block of 80 characters gets
    // 8000.
    m_BalloonHintFormatierteAnschrift->showAt(m_VorschauHauptanschrift, block, 100 * int(block.size()));
    return block;
}

// Brings typed input into the rows, posts address and person, and shows the resulting block. The
// contact row is not posted, because hauptanschriftLesen passes its names on as they stand in the
// open row.
QString TFO_KontakteNeuBearbeiten01::HauptanschriftFormatieren(bool Meldungen)
{
    commitPending();
    db::FbQuery &a = *m_dm.IBOQueryHauptanschrift;
    db::FbQuery &p = *m_dm.IBOQueryHauptansprechpartner;
    // The block is read from the rows as stored: the changes are posted first. The frame that
    // follows the input posts only what was changed, and silently (its text says when the data
    // are not enough).
    if (!m_dm.SchreibschutzAktiv) {
        const auto posten = [Meldungen](db::FbQuery &q, const QString &Meldung) {
            // With messages on, a row in edit state is posted in any case; silently, only one that
            // was changed. After success (0) the row returns to edit state so that typing can go
            // on.
            if (q.isEditing() && (Meldungen || q.isModified()) && DatensatzPostenMitWiederholung(&q, Meldung, Meldungen) == 0)
                q.edit();
        };
        posten(a, kontaktmeldungen::Hauptanschrift);
        posten(p, kontaktmeldungen::Hauptansprechpartner);
    }
    return anschriftVorschauZeigen(m_VorschauHauptanschrift, hauptanschriftLesen());
}

QString TFO_KontakteNeuBearbeiten01::hauptanschriftLesen() const
{
    db::FbQuery &a = *m_dm.IBOQueryHauptanschrift;
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    // Without open rows there is neither an address nor a name; an empty block is the answer.
    if (!a.isOpen() || !k.isOpen())
        return QString();
    // The firm's line or the person's name as typed so far, as the documents print them.
    const auto t = [&k](const char *f) { return k.field(QLatin1String(f)).asString(); };
    TAdresse block;
    // Address and person are passed as IDs and read in the editor's transaction, which is why they
    // have to be posted beforehand. The contact's kind and names are passed as values.
    return block.DokumentenAnschriftMitKontaktNamen(m_dm.ZuVerwendendeTransaktion, a.field(QStringLiteral("ID")).asInteger(),
                                                    a.field(QStringLiteral("PERSONID")).asInteger(), IntZuDokumentenAnschriftsFormat(0),
                                                    k.field(QStringLiteral("CONTACTKIND")).asInteger(), t("SALUTATION"), t("TITLE"),
                                                    t("NAME1"), t("NAME2"), t("NAME3"));
}

void TFO_KontakteNeuBearbeiten01::VorschauNachfuehren()
{
    // After the event that changed a field: the binding has written it by then.
    if (std::exchange(m_vorschauVorgemerkt, true))
        return;
    // The queued call gathers several changes: if three fields change within one event, the first
    // one books the update and the other two find the flag set, so the block is built once. With
    // the window as context, Qt drops the call if the window is gone by then.
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the block is built, so a change arising meanwhile can book another update
        // and is not lost.
        m_vorschauVorgemerkt = false;
        HauptanschriftFormatieren(false);
    }, Qt::QueuedConnection);
}

// Typed text is written first, as the check looks at the rows and not at the fields. An empty
// result means the data are in order.
bool TFO_KontakteNeuBearbeiten01::EingabenPruefen()
{
    commitPending();
    const QString fehler = m_dm.DatensatzPruefung();
    if (fehler.isEmpty())
        return true;
    PruefungsfehlerAnzeigen(fehler);
    return false;
}

void TFO_KontakteNeuBearbeiten01::PruefungsfehlerAnzeigen(const QString &Text)
{
    const bool aus = m_tabWechselAus;
    // Pointing at the faulty control may change the tab. That change must not count as the user's
    // own, or leaving the tab would start the same check again. The tab reached is then remembered
    // as the last one, so the next real change starts from there.
    m_tabWechselAus = true;
    showValidationErrors(m_dm.SteuerElementZuordnung, *m_BalloonHintInformation, Text);
    m_letzterTab = m_RzPageControlKontaktdaten->currentIndex();
    m_tabWechselAus = aus;
}

// Can run repeatedly: tabBetreten calls it again after adding a provider's page, so the new
// controls are locked as well. Without write protection it returns at once.
void TFO_KontakteNeuBearbeiten01::SchreibschutzEinrichten()
{
    if (!m_dm.SchreibschutzAktiv)
        return;
    // Everything can be looked at; nothing can be changed, only "Abbrechen" closes.
    editors::makeInputsReadOnly(this, {m_ButtonAbbrechen});
    m_ButtonSpeichern->setEnabled(false);
    m_ActionSpeichern->setEnabled(false);
    // The actions are switched off on their own, since menus and shortcuts reach them without a
    // button. The buttons built here follow through the changed signal.
    for (QAction *a : {m_ActionAnsprechpartnerNeu, m_ActionAdresseNeu, m_ActionPreisZeileEinfuegen, m_ActionPreisZeilenLoeschen,
                       m_ActionBankKontoEinrichten, m_ActionBankKontoLoeschen, m_ActionVKPreiskalkulationNeuBearbeiten,
                       m_ActionVKPreiskalkulationLoeschen, m_ActionProduktKontaktZuordnungNeu, m_ActionProduktKontaktZuordnungBearbeiten,
                       m_ActionProduktKontaktZuordnungLoeschen, m_ActionAnsprechpartnerLoeschen, m_ActionAdresseLoeschen,
                       m_ActionAnschriftZuordnen, m_ActionAnschriftzuordnungAufheben})
        a->setEnabled(false);
    // Cancelling is switched on last, so that nothing above can leave the window without a way to
    // close it.
    m_ActionAbbrechen->setEnabled(true);
    m_ButtonAbbrechen->setEnabled(true);
    // KontaktartAnzeigen has disabled this group under write protection. It is enabled again so
    // its contents can be read; its inputs were made read-only above.
    m_GroupBoxHauptansprechpartner->setEnabled(true);
    // The conditions sit in no group box the layout disables: off like the rest of the data,
    // else their fields take a cursor and read as open; the bank accounts' sub-tab stays browsable.
    for (QWidget *seite : {m_TabSheetKonditionen1, m_TabSheetKonditionen2})
        seite->setEnabled(false);
    // The test keeps the suffix from being added a second time on a repeated call.
    if (!windowTitle().endsWith(QStringLiteral("(* schreibgeschützt *)")))
        setWindowTitle(windowTitle() + QStringLiteral(" (* schreibgeschützt *)"));
}

// A widget that is no tab gives the index -1, which is tested first so that it never reaches the
// two queries behind it.
bool TFO_KontakteNeuBearbeiten01::TabVerfuegbar(QWidget *Tab) const
{
    const int i = m_RzPageControlKontaktdaten->indexOf(Tab);
    return i >= 0 && m_RzPageControlKontaktdaten->isTabVisible(i) && m_RzPageControlKontaktdaten->isTabEnabled(i);
}

void TFO_KontakteNeuBearbeiten01::kurzwahlTastenEntfernen()
{
    for (QAction *a : {m_ActionAnsprechpartnerNeu, m_ActionAnsprechpartnerBearbeiten, m_ActionAnsprechpartnerLoeschen, m_ActionAdresseNeu,
                       m_ActionAdresseBearbeiten, m_ActionAdresseLoeschen, m_ActionPreisZeileEinfuegen, m_ActionPreisZeilenLoeschen})
        a->setShortcut(QKeySequence());
}

// Decides whether the current tab may be left: the data have to pass the check. The rows are then
// posted, so that the next tab, which reads from the database, finds what was typed. Under write
// protection there is nothing to check or post.
bool TFO_KontakteNeuBearbeiten01::tabVerlassen()
{
    m_BalloonHintInformation->hideBalloon();
    m_BalloonHintFormatierteAnschrift->hideBalloon();
    if (m_dm.SchreibschutzAktiv)
        return true;
    if (!EingabenPruefen())
        return false;
    // Rows and message names belong together by position. A closed row or one not in edit state is
    // skipped.
    db::FbQuery *zeilen[] = {m_dm.IBOQueryKontakte.get(), m_dm.IBOQueryHauptanschrift.get(), m_dm.IBOQueryHauptansprechpartner.get()};
    const QString *texte[] = {&kontaktmeldungen::Kontaktdaten, &kontaktmeldungen::Hauptanschrift, &kontaktmeldungen::Hauptansprechpartner};
    for (int i = 0; i < 3; ++i)
        if (zeilen[i]->isOpen() && zeilen[i]->isEditing() && DatensatzPostenMitWiederholung(zeilen[i], *texte[i], true) == 0)
            zeilen[i]->edit();
    return true;
}

// Qt reports the change only after it has happened. The window therefore goes back to the old tab,
// checks there, and moves on only if that succeeds. From tab 0 to 2 it shows 0, checks, shows 2
// and then enters it; after a failed check it stays where the faulty field was shown.
void TFO_KontakteNeuBearbeiten01::tabGewechselt(int neu)
{
    if (m_tabWechselAus)
        return;
    const int alt = m_letzterTab;
    // Each setCurrentIndex below sends the same signal again; the flag keeps those calls from
    // running this method anew.
    m_tabWechselAus = true;
    m_RzPageControlKontaktdaten->setCurrentIndex(alt);
    const bool darf = tabVerlassen();
    if (darf)
        m_RzPageControlKontaktdaten->setCurrentIndex(neu);
    m_tabWechselAus = false;
    if (!darf)
        return;
    m_letzterTab = neu;
    // Provider pages live only as long as their tab is in front. They are created afresh on the
    // next entry and so show the state at that time.
    seitenSchliessen();
    tabBetreten(m_RzPageControlKontaktdaten->widget(neu));
}

void TFO_KontakteNeuBearbeiten01::seitenSchliessen()
{
    for (QWidget *w : std::as_const(m_seiten))
        delete w;
    m_seiten.clear();
}

void TFO_KontakteNeuBearbeiten01::tabBetreten(QWidget *tab)
{
    // F2, F3 and F4 are used by several tabs. Qt triggers none of the actions when one key belongs
    // to more than one active shortcut, so the old assignments go before the new tab sets its own.
    kurzwahlTastenEntfernen();
    if (tab == m_TabSheetAnsprechpartner) {
        m_ActionAnsprechpartnerNeu->setShortcut(Qt::Key_F2);
        m_ActionAnsprechpartnerBearbeiten->setShortcut(Qt::Key_F3);
        m_ActionAnsprechpartnerLoeschen->setShortcut(Qt::Key_F4);
        // Leaving the tab before posted what was typed there (the main person among it): the
        // list is read again so that it shows the rows as they now stand.
        if (m_dm.IBOQueryAnsprechpartner->isOpen())
            m_dm.IBOQueryAnsprechpartner->refresh();
        personenFuellen();
        StandardAnsprechpartnerListenFuellen();
        personenAktionenAktualisieren();
    } else if (tab == m_TabSheetAdressen) {
        m_ActionAdresseNeu->setShortcut(Qt::Key_F2);
        m_ActionAdresseBearbeiten->setShortcut(Qt::Key_F3);
        m_ActionAdresseLoeschen->setShortcut(Qt::Key_F4);
        if (m_dm.IBOQueryAlleAnschriften->isOpen())
            m_dm.IBOQueryAlleAnschriften->refresh();
        anschriftenFuellen();
        gruppenAnzeigen();
    } else if (tab == m_TabSheetPreise) {
        m_ActionPreisZeileEinfuegen->setShortcut(Qt::Key_F2);
        m_ActionPreisZeilenLoeschen->setShortcut(Qt::Key_F4);
        PreisSeiteBetreten();
    }
    const struct
    {
        QWidget *tab;
        KontaktSeite seite;
    } seiten[] = {{m_TabSheetErstellteVorgaenge, KontaktSeite::ErstellteVorgaenge},
                  {m_TabSheetGelieferteGekaufteProdukte, KontaktSeite::GelieferteGekaufteProdukte},
                  {m_TabSheetKontostand, KontaktSeite::Kontostand},
                  {m_TabSheetDokumente, KontaktSeite::Dokumente}};
    for (const auto &s : seiten) {
        const KontaktSeitenAnbieter &anbieter = seitenAnbieter()[size_t(s.seite)];
        if (s.tab != tab || !anbieter)
            continue;
        // A provider may return null, and the tab then stays empty. A returned page goes into the
        // tab's layout and is noted for seitenSchliessen, which deletes it.
        if (QWidget *seite = anbieter(tab, m_dm.ZuVerwendendeTransaktion, int(m_dm.ZuVerwendenderKontaktTyp), m_dm.KontaktID(),
                                      m_dm.SchreibschutzAktiv)) {
            tab->layout()->addWidget(seite);
            m_seiten << seite;
        }
        SchreibschutzEinrichten();
    }
}

// Picks the name of the right by contact type. A type without a name is refused with the usual
// message rather than let through.
bool TFO_KontakteNeuBearbeiten01::rechtFuerAktion(const char *kunden, const char *lieferanten, const char *interessenten,
                                                  const char *allgemein) const
{
    const char *name = nullptr;
    switch (m_dm.ZuVerwendenderKontaktTyp) {
    case ktKunden: name = kunden; break;
    case ktLieferanten: name = lieferanten; break;
    case ktInteressenten: name = interessenten; break;
    case ktAllgemeineKontakte: name = allgemein; break;
    default: break;
    }
    if (!name) {
        MeldungFehlendeRechte();
        return false;
    }
    return RechtVorhanden(QLatin1String(name));
}

void TFO_KontakteNeuBearbeiten01::datenblattDrucken()
{
    if (!rechtFuerAktion("xKunden_ListeDrucken", "xLieferanten_ListeDrucken", "xInteressenten_ListeDrucken",
                         "xAllgemeineKontakte_ListeDrucken"))
        return;
    if (EingabenPruefen())
        m_dm.pub_DatenblattDrucken({m_dm.KontaktID()});
}

// Fills the boxes of both condition groups, the payment boxes from one list and the delivery boxes
// from the other. The stored values are shown again afterwards, and the two groups are enabled or
// greyed to match the row.
void TFO_KontakteNeuBearbeiten01::konditionenFuellen()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    QString gesucht;
    ferolt::ui::PickItemList zahlung, lieferung;
    l->ksdZahlungskonditionen.ComboboxFuellen(zahlung, gesucht, 0, false);
    l->ksdLieferkonditionen.ComboboxFuellen(lieferung, gesucht, 0, false);
    for (const auto &z : std::as_const(m_Zahlungsbedingungen))
        z.second->setItems(zahlung);
    for (const auto &z : std::as_const(m_Lieferbedingungen))
        z.second->setItems(lieferung);
    if (m_kontakt)
        m_kontakt->refresh();
    ZahlungsbedingungenDarstellen();
    LieferbedingungenDarstellen();
}

void TFO_KontakteNeuBearbeiten01::ZahlungsbedingungenDarstellen()
{
    // The check box column holds -1 when ticked; any other value, an empty column included, leaves
    // the group greyed and the system standard in force. The group also stays off under write
    // protection.
    m_GroupBoxZahlungsbedingungen->setEnabled(m_dm.IBOQueryKontakte->field(QStringLiteral("DIFFERING_PAYMENT_CONDITIONS")).asInteger() == -1
                                            && !m_dm.SchreibschutzAktiv);
}

void TFO_KontakteNeuBearbeiten01::LieferbedingungenDarstellen()
{
    m_GroupBoxLieferbedingungen->setEnabled(m_dm.IBOQueryKontakte->field(QStringLiteral("DIFFERING_DELIVERY_CONDITIONS")).asInteger() == -1
                                          && !m_dm.SchreibschutzAktiv);
}

// Uses the same routine as the other ID lists, but afterwards refills only the conditions, as
// nothing else depends on a new one.
void TFO_KontakteNeuBearbeiten01::konditionGewaehlt(ferolt::ui::ImageComboBox *Liste, bool Zahlung)
{
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    const LookupEntryDialogs &dlg = lookupEntryDialogs();
    numerischenEintragSetzen(
        Liste,
        [&] {
            if (Zahlung)
                return dlg.ZahlungsBedingungNeuAnlegen ? dlg.ZahlungsBedingungNeuAnlegen(t, 255, QString()) : -1;
            return dlg.LieferKonditionNeuAnlegen ? dlg.LieferKonditionNeuAnlegen(t, QString()) : -1;
        },
        [this] { konditionenFuellen(); });
}

// The balloon is asked for only while it is not showing. Mouse moves arrive in quick succession,
// and each call would post the rows and build the block again.
bool TFO_KontakteNeuBearbeiten01::eventFilter(QObject *watched, QEvent *event)
{
    // Moving over the preview shows the address block documents print.
    if (watched == m_VorschauHauptanschrift && event->type() == QEvent::MouseMove && !m_BalloonHintFormatierteAnschrift->isShowing())
        HauptanschriftVorschauAktualisieren();
    if (anschriftAblageFilter(watched, event))
        return true;
    return FeroltForm::eventFilter(watched, event);
}

// Any way of closing the dialog ends here, by button, key or title bar, so the decision on saving
// is made in one place. Under write protection the result is always a rejection, as nothing can
// have been stored.
void TFO_KontakteNeuBearbeiten01::done(int result)
{
    m_BalloonHintInformation->hideBalloon();
    m_BalloonHintFormatierteAnschrift->hideBalloon();
    if (m_dm.SchreibschutzAktiv) {
        FeroltForm::done(QDialog::Rejected);
        return;
    }
    commitPending();
    // The function saves on request: it first looks for a price row with an unstored currency,
    // then runs the check, then has the data module store. Each step that fails returns false, so
    // the later ones are not reached.
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] {
        // The currency shown in a price row is not stored: saving would keep the former one unasked.
        if (m_cxGridPreise && m_cxGridPreise->zurueckgehalteneWaehrungMelden())
            return false;
        if (!EingabenPruefen())
            return false;
        QString feld;
        if (m_dm.EingabenUebernehmen(&feld))
            return true;
        // The data module may name the input that stopped the storing; if it does, the control is
        // shown like one found by the check.
        if (!feld.isEmpty())
            PruefungsfehlerAnzeigen(feld);
        return false;
    });
    // A negative decision leaves the window open with its contents, so the user can correct the
    // input.
    if (entscheidung >= 0)
        FeroltForm::done(entscheidung);
}

// Hands the window to the data module as a service, so that side can show it without knowing this
// class. It has to be called once before the first editor opens.
void installContactEditorWindow()
{
    kontaktEditorDienste().FensterAnzeigen = [](TFO_KontakteNeuBearbeitenDM &dm) {
        // The window lives on the stack and is gone when the function returns, while the data
        // module passed in lives on. An accepted dialog gives 1, any other end gives 2.
        TFO_KontakteNeuBearbeiten01 fenster(dm, QApplication::activeWindow());
        // Callers may have set a busy cursor. The arrow is laid over it for as long as the window
        // is open, and the restore brings the former one back.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        const int modal = fenster.exec();
        QGuiApplication::restoreOverrideCursor();
        return modal == QDialog::Accepted ? 1 : 2;
    };
}

} // namespace ferolt::contacts
