/*
 * Runs the translation dialog: four pages with a list beside input fields for one record, and a
 * fifth page where small master data are edited in grid cells. The data module holds the queries,
 * the current language and the current page type; the window moves texts between those queries and
 * its controls. A change of row, page, group or language first goes through seiteSichern(), which
 * takes over typed texts, checks and posts them, and if that fails the old selection stays or is
 * restored. Then zeigen(), SpracheWechseln() or zeileBetreten() loads the new state. Three flags
 * keep this in order: m_sync mutes handlers while the code itself moves a selection, m_laden mutes
 * the typing detection while texts are loaded, and m_eingerichtet holds the handlers back until
 * the first show.
 */
#include "uFO_UebersetzungNeuBearbeiten01.h"

#include "UebersetzungsTabellen.h"
#include "uFO_UebersetzungNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickList.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "ui/grids/GridSelection.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QPalette>
#include <QVBoxLayout>

namespace ferolt::translation {

namespace {

constexpr int kSeiten = 4; // record pages; the fifth is the small master data
// A page index, whereas kSeiten is a count; they are equal only because the small master data come
// right after the record pages.
constexpr int kKleinstammdaten = 4;
const QString CrLf = QStringLiteral("\r");

// Indexed by language slot minus 1, so the order has to follow the slot numbers 1 to 8 of the
// columns "_L01" to "_L08".
const char *const kSprachAktionen[8] = {"ActionDeutsch", "ActionEnglisch", "ActionFranzoesisch", "ActionRussisch",
                                        "ActionTuerkisch", "ActionChinesisch", "ActionSpanisch", "ActionItalienisch"};

// Indexed by page. The texts hold umlauts and are read as UTF-8 when the title is set.
const char *const kTitel[5] = {"Übersetzungen für Produkte bearbeiten", "Übersetzungen für Textbausteine bearbeiten",
                               "Übersetzungen für Lieferbedingungen bearbeiten", "Übersetzungen für Zahlungsbedingungen bearbeiten",
                               "Übersetzungen für Kleinstammdaten bearbeiten"};

QString sprachText(int sprache)
{
    QString t;
    SpracheZuText(TSprache(sprache), t);
    return t;
}

// The input page of a text block's KIND: 1 to 5 and the purchase orders and price requests the
// first, 6 dunning letters, 7 letters; -1 keeps the page.
int textbausteinSeite(int art)
{
    if ((art >= 1 && art <= 5) || art == 8 || art == 9)
        return 0;
    if (art == 6)
        return 1;
    if (art == 7)
        return 2;
    return -1;
}

// Turns a group caption such as "KIND : für Mahnungen" into "für Mahnungen". The prefix is
// escaped, so it is matched literally, and a caption without it comes back unchanged.
QString ohnePraefix(QString text, const QString &praefix)
{
    text.remove(QRegularExpression(QRegularExpression::escape(praefix + QStringLiteral(" : ")),
                                   QRegularExpression::CaseInsensitiveOption));
    return text;
}

// The slot of a language column of the small master data ("LABEL_L03" -> 3); 0 for another field.
int sprachSlot(const QString &feld)
{
    // Anchored at both ends, so "LABEL", "ID" and "ORIGINAL" give 0, and so does "ALPHA_2_L01":
    // only the first column of a small master data table counts as a language column. The
    // expression is compiled once, because this runs for cells and columns over and over.
    static const QRegularExpression re(QStringLiteral("^(LABEL|COUNTRY)_L(\\d\\d)$"));
    const auto m = re.match(feld);
    return m.hasMatch() ? m.captured(2).toInt() : 0;
}

const QString kNavy = QStringLiteral("#000080");
const QString kMaroon = QStringLiteral("#800000");

// The grid reads the rows from where the query stands, walking to its end: a query the module
// opened already is read from its first row, and goes back to its row (and edit state) after.
void modelAnbinden(grid::DatasetModel &model, db::FbQuery &q)
{
    // A closed or empty query has no row to come back to, so the model is simply attached.
    if (!q.isOpen() || q.isEmpty()) {
        model.setDataSet(&q);
        return;
    }
    const QVariant id = q.field(QStringLiteral("ID")).value();
    const bool bearbeitet = q.isEditing();
    // The edit is ended before the cursor walks through the rows. Only the edit state is reopened
    // afterwards, not field values changed before, so this belongs in the construction of the
    // window, from where it is called, and not in a later step.
    q.cancel();
    q.first();
    model.setDataSet(&q);
    q.locate(QStringLiteral("ID"), id);
    if (bearbeitet)
        q.edit();
}

} // namespace

// Builds all controls but loads no rows into them; that waits for einrichten() on the first show.
// The data module is kept by reference and has to outlive the window.
TFO_UebersetzungNeuBearbeiten01::TFO_UebersetzungNeuBearbeiten01(TFO_UebersetzungNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_UebersetzungNeuBearbeiten01"));
    setProperty("HelpContext", 100);
    resize(1200, 760);
    ferolt::ui::EnterAsTab::install(this);
    auto *aussen = new QVBoxLayout(this);
    auto *mitte = new QHBoxLayout;
    aussen->addLayout(mitte, 1);

    // The navigation group "Sprachen": a flag and a link per language, both running its action.
    auto *sprachen = new QGroupBox(QStringLiteral("Sprachen"), this);
    sprachen->setObjectName(QStringLiteral("dxNavBarGroupSprachen"));
    auto *sl = new QVBoxLayout(sprachen);
    for (int s = 1; s <= 8; ++s) {
        auto *zeile = new QHBoxLayout;
        auto *flagge = new QToolButton(sprachen);
        flagge->setIcon(ferolt::ui::TSprachauswahlToolBar::SprachFlagge(s));
        flagge->setAutoRaise(true);
        zeile->addWidget(flagge);
        QAction *a = nullptr;
        // The action comes back through the last argument, so it may be used only after this call.
        QLabel *link = ferolt::ui::addActionLink(zeile, this, ferolt::ui::TSprachauswahlToolBar::SprachName(s), a);
        a->setObjectName(QString::fromLatin1(kSprachAktionen[s - 1]));
        // The slot is captured by value, since the loop variable is gone by the time the user
        // clicks. The flag triggers the same action, so there is one path for both.
        connect(a, &QAction::triggered, this, [this, s] { sprachAktion(s); });
        connect(flagge, &QToolButton::clicked, a, &QAction::trigger);
        zeile->addStretch();
        sl->addLayout(zeile);
        SprachAktionen[size_t(s - 1)] = a;
        SprachLinks[size_t(s - 1)] = link;
        SprachFlaggen[size_t(s - 1)] = flagge;
    }
    sl->addStretch();
    mitte->addWidget(sprachen);

    GroupBoxUebersetzungen = new QGroupBox(QStringLiteral("Übersetzungen"), this);
    auto *gl = new QVBoxLayout(GroupBoxUebersetzungen);
    RzPageControlUebersetzungenGesamt = new QTabWidget(GroupBoxUebersetzungen);
    RzPageControlUebersetzungenGesamt->setObjectName(QStringLiteral("RzPageControlUebersetzungenGesamt"));
    gl->addWidget(RzPageControlUebersetzungenGesamt);
    mitte->addWidget(GroupBoxUebersetzungen, 1);

    const ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, aussen, editors::ResultAbort);
    ActionSpeichern = knoepfe.saveAction;
    ActionSpeichern->setObjectName(QStringLiteral("ActionSpeichern"));
    ActionAbbrechen = knoepfe.cancelAction;
    ActionAbbrechen->setObjectName(QStringLiteral("ActionAbbrechen"));
    BalloonHint = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*BalloonHint);

    RichViewController = new reporting::TFO_RichViewControllerDM(this);
    seitenBauen();
    // Connected after the pages are built, because adding the first tab already changes the
    // current index.
    connect(RzPageControlUebersetzungenGesamt, &QTabWidget::currentChanged, this, [this](int neu) { seiteGewechselt(neu); });
}

// The models are members and are destroyed right after this body, while child widgets are deleted
// later, in the QWidget destructor. Without the explicit deletes the grids would outlive their
// models for that moment. Deleting a child also takes it out of its parent, so it is not deleted
// twice.
TFO_UebersetzungNeuBearbeiten01::~TFO_UebersetzungNeuBearbeiten01()
{
    // The grids go before the models they show.
    delete cxGridKleinstammDaten;
    for (Seite &s : Seiten)
        delete s.grid;
}

// Creates a rich-text editor with its tool bar and enters both in the page's texte list, which
// texteUebernehmen(), zeileBetreten() and eingabenFreigeben() walk. The column is stored without
// its language suffix, and one column may have several editors on a page, as LEADIN_TEXT has.
QTextEdit *TFO_UebersetzungNeuBearbeiten01::editorBauen(int seite, const QString &spalte, QWidget *parent, QBoxLayout *layout)
{
    RichFeld f;
    f.leiste = new QToolBar(parent);
    layout->addWidget(f.leiste);
    f.edit = new QTextEdit(parent);
    // The number is the count of editors the page had before this one, which keeps the names of
    // several editors for one column apart, such as "RichViewEditLEADIN_TEXT0" and
    // "RichViewEditLEADIN_TEXT2".
    f.edit->setObjectName(QStringLiteral("RichViewEdit") + spalte + QString::number(Seiten[size_t(seite)].texte.size()));
    // The text style set: Calibri 12 pt first, a line as wide as the page's 17.3 cm text (at
    // most 1024 pixels).
    f.edit->document()->setDefaultFont(QFont(QStringLiteral("Calibri"), 12));
    f.edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // At 96 dpi this is 96 * 17.3 / 2.54, rounded to 654 pixels; the limit of 1024 takes effect
    // from about 151 dpi.
    f.edit->setLineWrapColumnOrWidth(qMin(1024, qRound(logicalDpiX() * 17.3 / 2.54)));
    f.edit->document()->setPageSize(QSizeF(logicalDpiX() * 17.3 / 2.54, logicalDpiY() * 25.0 / 2.54));
    f.spalte = spalte;
    layout->addWidget(f.edit, 1);
    // The lambda needs the editor's own pointer, because f is local and only a copy of it goes
    // into the list.
    QTextEdit *e = f.edit;
    connect(e, &QTextEdit::textChanged, this, [this, e] {
        if (m_laden || e->isReadOnly())
            return;
        // Marks this one editor as typed in. texteUebernehmen() writes back marked editors only,
        // so a text that was merely shown is never converted and stored again.
        e->setProperty("getippt", true);
        m_dm.DatenWurdenGeaendert = true;
    });
    Seiten[size_t(seite)].texte << f;
    return e;
}

// Builds the list of a record page and fills the page's grid, view, cursor, model and binding. It
// has to run before seitenBauen() binds the line edits, which needs the binding created here.
QWidget *TFO_UebersetzungNeuBearbeiten01::listeBauen(int seite, const QString &feld, QWidget *parent)
{
    Seite &s = Seiten[size_t(seite)];
    // Page index and table index are the same for the record pages, which rests on the order of
    // the first four entries in uebersetzungsTabellen().
    s.tabelle = seite;
    s.grid = new grid::GridControl(parent);
    s.grid->setObjectName(QStringLiteral("cxGrid") + uebersetzungsTabellen()[seite].tabelle);
    s.view = s.grid->addView(grid::ViewKind::DBTable, s.grid->objectName() + QStringLiteral("DBTableView"));
    s.view->setFilterRowVisible(true);
    s.view->setGroupByBox(false);
    s.view->setColumnAutoWidth(true);
    // Rows are edited in the fields beside the list, never in its cells.
    s.view->editing = false;
    grid::GridColumn *id = s.view->addColumn(s.view->name() + QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("ID"));
    id->setVisible(false);
    id->setVisibleForCustomization(false);
    s.view->addColumn(s.view->name() + feld, feld, QStringLiteral("Zu übersetzende Daten"));
    // The list reads from a cursor of its own in the dialog's transaction (it sees the rows
    // posted there) only the rows it shows; the module's query holds the row being edited.
    db::FbConnection *verbindung = m_dm.query(seite).connection();
    s.liste = std::make_unique<db::FbCursor>(verbindung, m_dm.transaktion());
    s.model = std::make_unique<grid::DatasetModel>();
    s.model->setDataSet(s.liste.get());
    // Each count gets a fresh query in the dialog's transaction, so it includes rows posted but
    // not yet committed and does not disturb the cursor the list is reading from.
    s.model->setCountProvider([this, verbindung]() -> std::shared_ptr<db::DataSet> {
        return std::make_shared<db::FbQuery>(verbindung, m_dm.transaktion());
    });
    s.view->setDataModel(s.model.get());
    // Bound to the module's query, not to the list's cursor: input goes to the row being edited,
    // and the list shows it only once the row is reread.
    s.bindung = std::make_unique<ferolt::ui::FieldBinding>(&m_dm.query(seite));
    connect(s.view, &grid::GridView::focusChanged, this, [this, seite] { zeileFokussiert(seite); });
    return s.grid;
}

QWidget *TFO_UebersetzungNeuBearbeiten01::produkteBauen()
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    auto *split = new QSplitter(w);
    l->addWidget(split);
    split->addWidget(listeBauen(0, QStringLiteral("BRIEF_DESCRIPTION_L01"), split));
    auto *eingabe = new QGroupBox(QStringLiteral("Eingabe"), split);
    auto *el = new QVBoxLayout(eingabe);
    el->addWidget(new QLabel(QStringLiteral("Kurzbezeichnung"), eingabe));
    Kurzbezeichnung = new QLineEdit(eingabe);
    Kurzbezeichnung->setObjectName(QStringLiteral("cxDBTextEditKurzbezeichnung"));
    Kurzbezeichnung->setMaxLength(50);
    Kurzbezeichnung->setToolTip(QStringLiteral("Geben Sie hier die Kurzbeschreibung des Produktes an.") + CrLf +
                                QStringLiteral("Die Kurzbezeichnung des Produktes wird an verschiedenen Stellen im Programm verwendet,") +
                                CrLf + QStringLiteral("z.B. bei Listen und Auswertungen."));
    el->addWidget(Kurzbezeichnung);
    // The base column is remembered without a suffix; seitenBauen() binds it to slot 1 and
    // SpracheWechseln() rebinds it to the slot chosen.
    Seiten[0].zeilen << qMakePair(Kurzbezeichnung, QStringLiteral("BRIEF_DESCRIPTION"));
    el->addWidget(new QLabel(QStringLiteral("Produktbeschreibung"), eingabe));
    Produktbeschreibung = editorBauen(0, QStringLiteral("DESCRIPTION"), eingabe, el);
    Produktbeschreibung->setToolTip(
        QStringLiteral("Geben Sie hier die Produktbeschreibung ein. Jedes Produkt muss eine Produktbeschreibung haben."));
    split->addWidget(eingabe);
    split->setStretchFactor(1, 2);
    return w;
}

// One input page for documents, one for dunning letters and one for letters, each with its own
// fields for the same columns of the same row. The marking of typed editors matters here:
// otherwise the hidden editors of LEADIN_TEXT and LEADOUT_TEXT would write over the visible one.
QWidget *TFO_UebersetzungNeuBearbeiten01::textbausteineBauen()
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    auto *split = new QSplitter(w);
    l->addWidget(split);
    split->addWidget(listeBauen(1, QStringLiteral("LABEL_L01"), split));
    Seite &s = Seiten[1];
    // Grouped by the hidden KIND, a group row reads only its description.
    grid::GridColumn *art = s.view->addColumn(s.view->name() + QStringLiteral("KIND"), QStringLiteral("KIND"), QStringLiteral("KIND"));
    art->setVisible(false);
    art->setVisibleForCustomization(false);
    // KIND counts from 1, hence k - 1: 6 gives "für Mahnungen". A value outside 1 to 9 is shown as
    // its number.
    art->editor().onGetDisplayText = [](const QVariant &v) -> QString {
        static const char *const texte[] = {"für Angebote", "für Aufträge", "für Lieferscheine", "für Rechnungen", "für Gutschriften",
                                            "für Mahnungen", "für Briefe", "für Bestellungen", "für Preisanfragen"};
        const int k = v.toInt();
        return k >= 1 && k <= 9 ? QString::fromUtf8(texte[k - 1]) : v.toString();
    };
    art->onGetGroupText = [](const QString &t) { return ohnePraefix(t, QStringLiteral("KIND")); };
    s.view->groupBy(art);

    auto *eingabe = new QGroupBox(QStringLiteral("Eingabe"), split);
    auto *el = new QVBoxLayout(eingabe);
    TextbausteinSeiten = new QTabWidget(eingabe);
    TextbausteinSeiten->setObjectName(QStringLiteral("RzPageControlTextbausteine"));
    // The user never picks the input page; textbausteinSeiteZeigen() does so from the row's KIND,
    // so the tabs are hidden.
    TextbausteinSeiten->tabBar()->hide();
    el->addWidget(TextbausteinSeiten);
    static const char *const titel[3] = {"Angebote, Aufträge, Lieferscheine, Rechnungen, Gutschriften", "Mahnungen", "Briefe"};
    const QString hinweis = QStringLiteral("Bitte geben Sie hier die Bezeichnung des Textbausteins ein.");
    for (int n = 0; n < 3; ++n) {
        auto *seite = new QWidget(TextbausteinSeiten);
        auto *pl = new QVBoxLayout(seite);
        pl->addWidget(new QLabel(QStringLiteral("Bezeichnung des Textbausteins"), seite));
        auto *name = new QLineEdit(seite);
        name->setObjectName(QStringLiteral("cxDBTextEditTextbausteinBezeichnung%1").arg(n));
        name->setMaxLength(100);
        name->setToolTip(n == 1 ? hinweis
                                : hinweis + CrLf + CrLf + QStringLiteral("Die Bezeichnung eines Textbausteins darf nicht doppelt vorkommen."));
        pl->addWidget(name);
        TextbausteinBezeichnung[size_t(n)] = name;
        s.zeilen << qMakePair(name, QStringLiteral("LABEL"));
        // The first page has no subject, and the last has no closing text. That makes two, two and
        // one editors on the three pages.
        if (n > 0) {
            pl->addWidget(new QLabel(n == 1 ? QStringLiteral("Betreff der Mahnung") : QStringLiteral("Betreff des Briefes"), seite));
            auto *betreff = new QLineEdit(seite);
            betreff->setMaxLength(100);
            pl->addWidget(betreff);
            s.zeilen << qMakePair(betreff, QStringLiteral("SUBJECT"));
        }
        pl->addWidget(new QLabel(n == 2 ? QStringLiteral("Inhalt des Briefes") : QStringLiteral("Einleitungstext"), seite));
        editorBauen(1, QStringLiteral("LEADIN_TEXT"), seite, pl);
        if (n < 2) {
            pl->addWidget(new QLabel(QStringLiteral("Schlusstext"), seite));
            editorBauen(1, QStringLiteral("LEADOUT_TEXT"), seite, pl);
        }
        TextbausteinSeiten->addTab(seite, QString::fromUtf8(titel[n]));
    }
    // Connected after the loop, because the first addTab() changes the current index while the
    // name fields of the other two pages do not exist yet.
    connect(TextbausteinSeiten, &QTabWidget::currentChanged, this, [this] { TextbausteinZuordnungSetzen(); });
    split->addWidget(eingabe);
    split->setStretchFactor(1, 2);
    return w;
}

// Serves page 2 (delivery conditions) and page 3 (payment conditions). Payment conditions are also
// grouped by CATEGORY and have a fifth text, for credits.
QWidget *TFO_UebersetzungNeuBearbeiten01::konditionenBauen(int seite)
{
    const bool zahlung = seite == 3;
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    auto *split = new QSplitter(w);
    l->addWidget(split);
    split->addWidget(listeBauen(seite, QStringLiteral("LABEL_L01"), split));
    Seite &s = Seiten[size_t(seite)];
    if (zahlung) {
        grid::GridColumn *kat =
            s.view->addColumn(s.view->name() + QStringLiteral("CATEGORY"), QStringLiteral("CATEGORY"), QStringLiteral("CATEGORY"));
        kat->setVisible(false);
        kat->setVisibleForCustomization(false);
        // CATEGORY counts from 0, unlike KIND: 0 gives "Debitorisch" and 4 gives "Sonstiges";
        // other values appear as numbers.
        kat->editor().onGetDisplayText = [](const QVariant &v) -> QString {
            static const char *const texte[] = {"Debitorisch", "Direkte Wertstellung", "Lastschriftverfahren", "Kreditkarten", "Sonstiges"};
            const int k = v.toInt();
            return k >= 0 && k <= 4 ? QString::fromUtf8(texte[k]) : v.toString();
        };
        kat->onGetGroupText = [](const QString &t) { return ohnePraefix(t, QStringLiteral("CATEGORY")); };
        s.view->groupBy(kat);
    }
    auto *eingabe = new QGroupBox(QStringLiteral("Eingabe"), split);
    auto *el = new QVBoxLayout(eingabe);
    // "Bezeichnung" spelled whole (once "Bezeichnug").
    el->addWidget(new QLabel(zahlung ? QStringLiteral("Bezeichnung der Zahlungskondition") : QStringLiteral("Bezeichnung der Lieferkondition"),
                             eingabe));
    auto *name = new QLineEdit(eingabe);
    name->setMaxLength(50);
    name->setObjectName(zahlung ? QStringLiteral("cxDBTextEditZahlungsbedingung") : QStringLiteral("cxDBTextEditLieferkondition"));
    name->setToolTip(zahlung ? QStringLiteral("Bitte geben Sie den Namen der Zahlungsbedingung in dieses Feld ein. ") + CrLf + CrLf +
                                   QStringLiteral("Jede Zahlungsbedingung darf es nur einmal geben.")
                             : QStringLiteral("Bitte geben Sie den Namen der Lieferkondition in dieses Feld ein. ") + CrLf + CrLf +
                                   QStringLiteral("Jede Lieferkondition darf es nur einmal geben."));
    el->addWidget(name);
    s.zeilen << qMakePair(name, QStringLiteral("LABEL"));
    el->addWidget(new QLabel(zahlung ? QStringLiteral("Text der Zahlungsbedingung auf...") : QStringLiteral("Text der Lieferkondition auf..."),
                             eingabe));
    auto *tabs = new QTabWidget(eingabe);
    el->addWidget(tabs, 1);
    static const char *const reiter[5] = {"...Angeboten", "...Aufträgen", "...Lieferscheinen", "...Rechnungen", "...Gutschriften"};
    static const char *const spalten[5] = {"TEXT_OFFERS", "TEXT_ORDERS", "TEXT_DELIVERIES", "TEXT_INVOICES", "TEXT_CREDITS"};
    // Delivery conditions stop after four tabs because their entry in the table list has no
    // TEXT_CREDITS. An editor for a column that the table lacks would fail as soon as a row is
    // loaded.
    for (int n = 0; n < (zahlung ? 5 : 4); ++n) {
        auto *tab = new QWidget(tabs);
        auto *tl = new QVBoxLayout(tab);
        editorBauen(seite, QString::fromLatin1(spalten[n]), tab, tl);
        tabs->addTab(tab, QString::fromUtf8(reiter[n]));
    }
    (zahlung ? ZahlungsbedingungBezeichnung : LieferkonditionBezeichnung) = name;
    (zahlung ? ZahlungsbedingungTexte : LieferkonditionTexte) = tabs;
    split->addWidget(eingabe);
    split->setStretchFactor(1, 2);
    return w;
}

// One grid holds a view and a model for each small master data table; the group chosen in the
// combo box decides which view is active. All of them are attached to the module's queries here,
// once.
QWidget *TFO_UebersetzungNeuBearbeiten01::kleinstammdatenBauen()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Datenart"), w));
    cxImageComboBoxKleinstammdatenAuswahl = new ferolt::ui::ImageComboBox(w);
    cxImageComboBoxKleinstammdatenAuswahl->setObjectName(QStringLiteral("cxImageComboBoxKleinstammdatenAuswahl"));
    cxImageComboBoxKleinstammdatenAuswahl->setMaxVisibleItems(20);
    kopf->addWidget(cxImageComboBoxKleinstammdatenAuswahl, 1);
    l->addLayout(kopf);
    cxGridKleinstammDaten = new grid::GridControl(w);
    cxGridKleinstammDaten->setObjectName(QStringLiteral("cxGridKleinstammDaten"));
    l->addWidget(cxGridKleinstammDaten, 1);
    const auto &tabellen = uebersetzungsTabellen();
    // Sized for all tables, with null left for those of the record pages, so that a table index
    // can be used here without conversion.
    m_kleinViews.assign(size_t(TFO_UebersetzungNeuBearbeitenDM::AnzahlTabellen), nullptr);
    m_kleinModelle.resize(size_t(TFO_UebersetzungNeuBearbeitenDM::AnzahlTabellen));
    for (int i = 0; i < TFO_UebersetzungNeuBearbeitenDM::AnzahlTabellen; ++i) {
        const UebersetzungsTabelle &t = tabellen[i];
        if (t.typ != uetKleinstammdaten)
            continue;
        grid::GridView *v = cxGridKleinstammDaten->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridDBTableView") + t.tabelle);
        v->editing = true;
        v->setGroupByBox(false);
        v->setColumnAutoWidth(true);
        grid::GridColumn *id = v->addColumn(v->name() + QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("ID"));
        id->setVisible(false);
        id->setVisibleForCustomization(false);
        grid::GridColumn *original = v->addColumn(v->name() + QStringLiteral("ORIGINAL"), QStringLiteral("ORIGINAL"), QStringLiteral("Original"));
        // The tag marks the column with the original text, which SprachSpaltenEinblenden() leaves
        // visible in every language.
        original->setProperty("tag", 1);
        // Ten slots get a column but only eight have a language. Slots 9 and 10 carry the field
        // name as caption, stay hidden and are not offered for customization.
        for (int n = 1; n <= 10; ++n) {
            const QString feld = sprachSpalte(t.spalten.first(), n);
            grid::GridColumn *c = v->addColumn(v->name() + feld, feld, n <= 8 ? sprachText(n) : feld);
            c->setVisible(n == 1);
            c->setVisibleForCustomization(n <= 8);
            c->editor().maxLength = t.textBreite;
        }
        auto model = std::make_unique<grid::DatasetModel>();
        grid::DatasetModel *m = model.get();
        // Asked for single cells: ID and ORIGINAL have slot 0 and are refused, as are slots 9 and
        // 10 and rows that are write-protected. The captured raw pointer stays valid because the
        // lambda belongs to the model it points to.
        m->cellEditable = [this, i, m](int record, int column) {
            const int slot = sprachSlot(m->fieldNames().value(column));
            return slot >= 1 && slot <= 8 && !m_dm.istSchreibgeschuetzt(i, m->keyValue(record).toInt());
        };
        // Cell input goes through zelleSchreiben() to the module's query, so it passes the same
        // checks and locks as the rest of the dialog.
        m->cellWriter = [this, i](int record, int column, const QVariant &wert) { return zelleSchreiben(i, record, column, wert); };
        modelAnbinden(*m, m_dm.query(i));
        v->setDataModel(m);
        connect(v, &grid::GridView::focusChanged, this, [this, i] { kleinstammdatenZeileFokussiert(i); });
        m_kleinViews[size_t(i)] = v;
        // Ownership moves to the window only now; m still points to the same object, since moving
        // the unique_ptr does not move the model.
        m_kleinModelle[size_t(i)] = std::move(model);
    }
    connect(cxImageComboBoxKleinstammdatenAuswahl, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { gruppeGewechselt(); });
    return w;
}

// The order of the tabs is fixed by the rest of the code: the tab index is also the index into
// Seiten and kTitel, and plus 1 it is the value of ueoUebersetzungsTyp.
void TFO_UebersetzungNeuBearbeiten01::seitenBauen()
{
    RzPageControlUebersetzungenGesamt->addTab(produkteBauen(), QStringLiteral("Produkte"));
    RzPageControlUebersetzungenGesamt->addTab(textbausteineBauen(), QStringLiteral("Textbausteine"));
    RzPageControlUebersetzungenGesamt->addTab(konditionenBauen(2), QStringLiteral("Lieferkonditionen"));
    RzPageControlUebersetzungenGesamt->addTab(konditionenBauen(3), QStringLiteral("Zahlungsbedingungen"));
    RzPageControlUebersetzungenGesamt->addTab(kleinstammdatenBauen(), QStringLiteral("Kleinstammdaten"));
    // Fields start on slot 1, matching the language that einrichten() sets.
    for (Seite &s : Seiten)
        for (const auto &z : std::as_const(s.zeilen))
            s.bindung->bindLineEdit(z.first, sprachSpalte(z.second, 1));
}

// Null for an index outside the list, such as -1 for a group without a table, and for the tables
// of the record pages. Callers have to test the result.
grid::GridView *TFO_UebersetzungNeuBearbeiten01::kleinstammdatenView(int tabelle) const
{
    return tabelle >= 0 && tabelle < int(m_kleinViews.size()) ? m_kleinViews[size_t(tabelle)] : nullptr;
}

grid::DatasetModel *TFO_UebersetzungNeuBearbeiten01::kleinstammdatenModel(int tabelle) const
{
    return tabelle >= 0 && tabelle < int(m_kleinModelle.size()) ? m_kleinModelle[size_t(tabelle)].get() : nullptr;
}

QList<QTextEdit *> TFO_UebersetzungNeuBearbeiten01::richTextEditoren() const
{
    QList<QTextEdit *> alle;
    for (const Seite &s : Seiten)
        for (const RichFeld &f : s.texte)
            alle << f.edit;
    return alle;
}

// The page comes from the options, not from the tab widget: type 3 is page 2. While the user
// changes tabs it still names the page being left, until zeigen() sets the new type, and
// seiteSichern() depends on that to save the right page.
int TFO_UebersetzungNeuBearbeiten01::aktuelleSeite() const { return int(m_dm.pub_UebersetzungsOptionen.ueoUebersetzungsTyp) - 1; }
int TFO_UebersetzungNeuBearbeiten01::sprache() const { return m_dm.pub_AktuelleSprache; }

void TFO_UebersetzungNeuBearbeiten01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Further show events, for example after the window was hidden, must not reset language, group
    // and page.
    if (!m_eingerichtet)
        einrichten();
}

void TFO_UebersetzungNeuBearbeiten01::einrichten()
{
    // Set before anything else, because zeigen() at the end calls handlers that return at once
    // while this is false.
    m_eingerichtet = true;
    // The group list, alphabetical; it starts on the caller's group when it holds it, else on
    // "Angebotskategorien".
    ferolt::ui::PickItemList gruppen;
    // Without the global object or its small master data the list stays empty, and the dialog
    // opens with no group selected.
    if (TGlobal *g = Global(); g && g->glKleinstammdaten)
        g->glKleinstammdaten->ComboboxFuellenFuerUebersetzungsMaske(gruppen);
    ImageComboBoxEintraegeSortieren(gruppen);
    // Filling the combo box and choosing an entry both fire its signal; without the flag
    // gruppeGewechselt() would save and load in the middle of the setup.
    m_sync = true;
    cxImageComboBoxKleinstammdatenAuswahl->setItems(gruppen);
    const int art = m_dm.pub_UebersetzungsOptionen.ueoKleinstammdatenArt;
    if (m_dm.pub_UebersetzungsOptionen.ueoUebersetzungsTyp != uetKleinstammdaten || !cxImageComboBoxKleinstammdatenAuswahl->setValue(art))
        cxImageComboBoxKleinstammdatenAuswahl->setValue(7);
    m_sync = false;
    for (Seite &s : Seiten)
        GridServerSortierungEinrichten(s.grid, QString());
    GridServerSortierungEinrichten(cxGridKleinstammDaten, QString());
    for (Seite &s : Seiten)
        GridStandardEinstellungenSetzen(s.grid, nullptr);
    GridStandardEinstellungenSetzen(cxGridKleinstammDaten, nullptr);
    // The lists only show; the small master data edit cells.
    for (Seite &s : Seiten)
        s.view->editing = false;
    // The standard settings were applied to the grid before, so this value is the one that stays.
    // Null entries belong to the tables of the record pages.
    for (grid::GridView *v : m_kleinViews)
        if (v)
            v->editing = true;
    m_dm.pub_AktuelleSprache = 1;

    // Fifteen editors, each with its own tool bar; what the controller does to them is no typing.
    m_laden = true;
    // Product descriptions may use product variables, the other texts those of the document
    // header. The index returned by the registration is kept, because zeileBetreten() uses it to
    // refresh a single editor.
    const auto opt = reporting::RichViewEditToolBarStandardOptionen();
    for (Seite &s : Seiten)
        for (RichFeld &f : s.texte)
            f.index = RichViewController->RichViewEditToolbarRegistrieren(
                f.edit, f.leiste,
                s.tabelle == 0 ? TVerfuegbareTextvariablen{tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}
                               : TVerfuegbareTextvariablen{tvaVorgangskopfdaten, tvaSonstiges, tvaBenutzerdefiniert},
                opt, s.tabelle == 0 ? reporting::rvetbvProduktbeschreibung : reporting::rvetbvTextbaustein);
    RichViewController->TextvariablenFelderEinblenden(-1);
    m_laden = false;

    SprachLinksFaerben();
    // Links controls to field names, so that a failed check can point at the field concerned. The
    // label of a text block is missing here, as it has three possible fields;
    // TextbausteinZuordnungSetzen() enters the visible one.
    TSteuerElementFeldNamenZuOrdnung &z = m_dm.SteuerElementZuordnung();
    z.Add(Kurzbezeichnung, QStringLiteral("BAS_PRODUCTS.BRIEF_DESCRIPTION_L01"));
    z.Add(Produktbeschreibung, QStringLiteral("BAS_PRODUCTS.DESCRIPTION_L01"));
    z.Add(LieferkonditionBezeichnung, QStringLiteral("SUP_DELIVERY_CONDITIONS.LABEL_L01"));
    z.Add(ZahlungsbedingungBezeichnung, QStringLiteral("SUP_PAYMENT_CONDITIONS.LABEL_L01"));

    // An unset type of 0 would give page -1; the limits turn it into the first page.
    const int seite = qBound(0, aktuelleSeite(), 4);
    m_letzteSeite = seite;
    // Setting the index it already has would emit no signal, and setting another one is muted, so
    // zeigen() is called explicitly and runs exactly once either way.
    if (RzPageControlUebersetzungenGesamt->currentIndex() == seite) {
        zeigen(seite);
    } else {
        m_sync = true;
        RzPageControlUebersetzungenGesamt->setCurrentIndex(seite);
        m_sync = false;
        zeigen(seite);
    }
}

// ---- saving and checking -------------------------------------------------------------------

void TFO_UebersetzungNeuBearbeiten01::texteUebernehmen(int seite)
{
    // The small master data page has no editors here; its cells go to the query directly in
    // zelleSchreiben().
    if (seite < 0 || seite >= kSeiten)
        return;
    Seite &s = Seiten[size_t(seite)];
    // Line edits first: input that the binding has not yet passed on would otherwise be lost when
    // the row moves.
    s.bindung->commitPending();
    db::FbQuery &q = m_dm.query(s.tabelle);
    if (!q.isOpen() || q.isEmpty())
        return;
    for (RichFeld &f : s.texte) {
        // Only a text typed in goes back: a shown one keeps its stored bytes.
        if (!f.edit->property("getippt").toBool())
            continue;
        // Cleared on the first pass, so further calls write nothing. Several steps of one save
        // call this method, and each may do so without knowing about the others.
        f.edit->setProperty("getippt", false);
        if (m_dm.zeileSchreibgeschuetzt(s.tabelle))
            continue;
        if (!q.isEditing())
            q.edit();
        // The target column follows from the current language and the current row. Texts must
        // therefore be taken over before either of them changes, or they would land in the wrong
        // slot or record.
        q.field(sprachSpalte(f.spalte, sprache())).setBytes(richtext::toBytes(*f.edit->document()));
    }
}

void TFO_UebersetzungNeuBearbeiten01::texteUebernehmen() { texteUebernehmen(aktuelleSeite()); }

// An empty message means the row is valid; then marks left by an earlier failed check are cleared.
// Otherwise the message is shown at the controls known from the assignment.
bool TFO_UebersetzungNeuBearbeiten01::DatensatzPruefungAnzeigen()
{
    texteUebernehmen();
    QString meldung;
    m_dm.DatensatzPruefung(meldung);
    if (meldung.isEmpty()) {
        m_dm.SteuerElementZuordnung().FarbenDerSteuerelementeZuruecksetzen();
        return true;
    }
    showValidationErrors(m_dm.SteuerElementZuordnung(), *BalloonHint, meldung);
    return false;
}

bool TFO_UebersetzungNeuBearbeiten01::GridPruefungAnzeigen()
{
    if (m_dm.DatensatzpruefungEditierbareGrids())
        return true;
    // One text covers both reasons for a refusal, since the check only answers yes or no.
    const QString text = QStringLiteral("Das Feld darf nicht leer sein und") + QStringLiteral("\n\r") +
                         QStringLiteral("die Bezeichnung darf nur einmal vorkommen.");
    grid::GridView *v = cxGridKleinstammDaten->activeView();
    BalloonHint->showAt(cxGridKleinstammDaten, text, BalloonHintAnzeigeDauer(int(text.size())));
    if (v) {
        // At the focused row's cell of the slot-1 label.
        for (grid::GridColumn *c : v->columns())
            if (sprachSlot(c->fieldName()) == 1) {
                QPoint p;
                // The position comes back in the grid's coordinates and is converted to screen
                // coordinates below. If no slot-1 column is found, the balloon stays where
                // showAt() put it.
                GridZellenPositionErmitteln(v->focusedRowIndex(), c->index(), cxGridKleinstammDaten, p);
                BalloonHint->move(cxGridKleinstammDaten->mapToGlobal(p));
                break;
            }
    }
    return false;
}

bool TFO_UebersetzungNeuBearbeiten01::EingabenPruefen()
{
    return aktuelleSeite() == kKleinstammdaten ? GridPruefungAnzeigen() : DatensatzPruefungAnzeigen();
}

// The gate before leaving a row, group, page or language. When it returns false, nothing has moved
// yet in the module, so the caller only has to put the visible selection back.
bool TFO_UebersetzungNeuBearbeiten01::seiteSichern(bool anschliessendBearbeiten)
{
    // Checked before it is posted: a posted row is no longer a changed one, and an invalid row
    // is not written.
    texteUebernehmen();
    if (!EingabenPruefen())
        return false;
    // Only -1 counts as failure. The caller's argument is passed on and tells the module whether
    // rows go back to edit mode after the post.
    return m_dm.pub_QuerriesSpeichern(false, anschliessendBearbeiten) != -1;
}

// ---- pages, languages, groups --------------------------------------------------------------

void TFO_UebersetzungNeuBearbeiten01::seiteGewechselt(int neu)
{
    // Ignores tab changes made by the code itself and those before the first show.
    if (m_sync || !m_eingerichtet)
        return;
    if (neu == m_letzteSeite)
        return;
    // The tab widget has already switched when this runs, but aktuelleSeite() still names the old
    // page, so that page is checked and saved. On failure the tab is turned back, muted, as the
    // signal would start another save.
    if (!seiteSichern()) {
        m_sync = true;
        RzPageControlUebersetzungenGesamt->setCurrentIndex(m_letzteSeite);
        m_sync = false;
        return;
    }
    m_letzteSeite = neu;
    zeigen(neu);
}

// Loads a page in a fixed order: type and group first, since the module picks its table from them,
// then the query, the list, the language and finally the row. The page left must have been saved
// before.
void TFO_UebersetzungNeuBearbeiten01::zeigen(int seite)
{
    TUebersetzungsOptionen &o = m_dm.pub_UebersetzungsOptionen;
    o.ueoUebersetzungsTyp = TUebersetzungsTyp(seite + 1);
    setWindowTitle(QString::fromUtf8(kTitel[seite]));
    if (seite == kKleinstammdaten) {
        const QVariant wert = cxImageComboBoxKleinstammdatenAuswahl->value();
        if (wert.isValid()) {
            const int w = wert.toInt();
            // Groups outside 0 to 57 become 255, which no table in the list uses. A bare cast
            // would wrap instead: 300 would turn into group 44.
            o.ueoKleinstammdatenArt = quint8(w >= 0 && w <= 57 ? w : 255);
        }
        // The index in the combo box is remembered, not the group code, because gruppeGewechselt()
        // restores the selection by index.
        m_gruppe = cxImageComboBoxKleinstammdatenAuswahl->currentIndex();
        const int t = m_dm.aktuelleTabelle();
        if (grid::GridView *v = kleinstammdatenView(t))
            cxGridKleinstammDaten->setActiveView(v);
    }
    // The query has to be open before the steps below: SpracheWechseln() rebinds fields only on an
    // open query, and zeileBetreten() returns at once on a closed one.
    m_dm.pub_HoleDatenFuerUebersetzungstyp();
    if (seite < kSeiten)
        listeOeffnen(seite);
    // The language stays the same here; the call binds the fields of the new page to its columns,
    // or shows the matching column of the active grid view.
    SpracheWechseln(sprache());
    if (seite == 1)
        TextbausteinZuordnungSetzen();
    if (seite < kSeiten) {
        Seite &s = Seiten[size_t(seite)];
        // Groups are opened first, so that the row focused next is not inside a closed one.
        if (s.view->grouped())
            s.view->expandAll();
        zeileBetreten(seite);
        if (s.grid->isVisible())
            s.grid->setFocus();
    } else {
        // Brings the grid to the query's row and asks for the lock on it.
        kleinstammdatenZeileFokussiert(m_dm.aktuelleTabelle());
    }
}

void TFO_UebersetzungNeuBearbeiten01::listeOeffnen(int seite)
{
    Seite &s = Seiten[size_t(seite)];
    // A list is opened on the first visit and kept. Later visits find it as it was, because each
    // change of row rereads the record it leaves.
    if (s.model->isOpen())
        return;
    // The columns the view shows (the grouped ones too), never the texts behind them.
    QStringList spalten{QStringLiteral("ID")};
    // For text blocks the result is "select ID, LABEL_L01, KIND from SUP_TEXT_TEMPLATES where (ID
    // > 0)". ID is in the list already and is not added twice.
    for (grid::GridColumn *c : s.view->columns())
        if (!c->fieldName().isEmpty() && !spalten.contains(c->fieldName(), Qt::CaseInsensitive))
            spalten << c->fieldName();
    s.liste->sql().setText(QStringLiteral("select %1 from %2 where (ID > 0)")
                               .arg(spalten.join(QStringLiteral(", ")), uebersetzungsTabellen()[s.tabelle].tabelle));
    // As on the list pages: a large list opens in grid mode, sorted and filtered by the database.
    GridModusNachDatensatzanzahlSetzen(s.grid, true);
    // Runs before the open, so the rows arrive sorted from the start. A grouped view is left out,
    // as its order follows from the groups.
    if (s.view->gridMode() && !s.view->grouped())
        GridSortierungAufDatasetUebertragen(s.model.get(), s.view, QString());
    GridServerSortierungEinrichten(s.grid, QString());
    s.model->open();
}

// SpracheWechseln() posts without checking, so a switch by the user passes the check here first.
void TFO_UebersetzungNeuBearbeiten01::sprachAktion(int neu)
{
    if (!seiteSichern())
        return;
    SpracheWechseln(neu);
}

bool TFO_UebersetzungNeuBearbeiten01::SpracheWechseln(int neu)
{
    // Still under the old language: the typed texts have to reach its columns before
    // pub_AktuelleSprache changes below.
    texteUebernehmen();
    // Rows return to edit mode after the post, as the user goes on working on the same row. On
    // failure the old language stays in force.
    if (m_dm.pub_QuerriesSpeichern(false, true) == -1)
        return false;
    const int seite = aktuelleSeite();
    if (seite >= 0 && seite < kSeiten) {
        Seite &s = Seiten[size_t(seite)];
        // Each field moves from its old column to the new slot's, for example "LABEL" with slot 2
        // to "LABEL_L02".
        if (m_dm.query(s.tabelle).isOpen())
            for (const auto &z : std::as_const(s.zeilen))
                s.bindung->rebind(z.first, sprachSpalte(z.second, neu));
    } else if (seite == kKleinstammdaten) {
        SprachSpaltenEinblenden(cxGridKleinstammDaten->activeView(), neu);
    }
    // Changed only after texts were taken over and posted. From here on sprache() gives the new
    // slot, which the row load below depends on.
    m_dm.pub_AktuelleSprache = std::uint8_t(neu);
    GroupBoxUebersetzungen->setTitle(QStringLiteral("Übersetzungen (%1)").arg(sprachText(neu)));
    SprachLinksFaerben();
    // The editors still show the old language and are filled again from the new columns.
    if (seite >= 0 && seite < kSeiten)
        zeileBetreten(seite);
    TextvariablenAlsFelderAnzeigen();
    return true;
}

void TFO_UebersetzungNeuBearbeiten01::SprachLinksFaerben()
{
    for (int s = 1; s <= 8; ++s) {
        QLabel *l = SprachLinks[size_t(s - 1)];
        const QString farbe = s == sprache() ? kMaroon : kNavy;
        // The colour is also kept as a property, where it can be read without parsing the link
        // text.
        l->setProperty("linkFarbe", farbe);
        // The colour stands in the link itself: the label's palette is replaced by the colour
        // layout and the style, and a rich-text link keeps the palette it was laid out with.
        l->setText(QStringLiteral("<a href=\"#\" style=\"color:%1\">%2</a>")
                       .arg(farbe, ferolt::ui::TSprachauswahlToolBar::SprachName(s).toHtmlEscaped()));
    }
}

// Leaves one language column visible beside the original. Each table has its own view, so this has
// to run again whenever another view becomes active.
void TFO_UebersetzungNeuBearbeiten01::SprachSpaltenEinblenden(grid::GridView *view, int neu)
{
    if (!view)
        return;
    for (grid::GridColumn *c : view->columns()) {
        if (c->property("tag").toInt() == 1 || c->fieldName() == QLatin1String("ID"))
            continue;
        // Columns without a slot give 0 and are hidden, since languages count from 1.
        c->setVisible(sprachSlot(c->fieldName()) == neu);
    }
}

void TFO_UebersetzungNeuBearbeiten01::gruppeGewechselt()
{
    if (m_sync || !m_eingerichtet)
        return;
    const QVariant wert = cxImageComboBoxKleinstammdatenAuswahl->value();
    if (!wert.isValid())
        return;
    // The combo box already shows the new group, but the module still works with the old one, so
    // the save concerns the group being left.
    if (aktuelleSeite() == kKleinstammdaten && !seiteSichern()) {
        // Back to the group shown so far.
        m_sync = true;
        cxImageComboBoxKleinstammdatenAuswahl->setCurrentIndex(m_gruppe);
        m_sync = false;
        return;
    }
    m_gruppe = cxImageComboBoxKleinstammdatenAuswahl->currentIndex();
    // On another page the choice is only remembered; zeigen() reads it from the combo box when the
    // small master data are opened.
    if (aktuelleSeite() != kKleinstammdaten)
        return;
    const int w = wert.toInt();
    // The same limit as in zeigen(); both have to agree on which groups are valid.
    m_dm.pub_UebersetzungsOptionen.ueoKleinstammdatenArt = quint8(w >= 0 && w <= 57 ? w : 255);
    const int t = m_dm.aktuelleTabelle();
    if (grid::GridView *v = kleinstammdatenView(t))
        cxGridKleinstammDaten->setActiveView(v);
    // The view of the new group may still show the language that was set when it was last active.
    SprachSpaltenEinblenden(cxGridKleinstammDaten->activeView(), sprache());
    m_dm.pub_HoleDatenFuerUebersetzungstyp();
    kleinstammdatenZeileFokussiert(t);
}

// Just the name field on the visible input page may stand for the label; with all three entered, a
// failed check could mark a field the user cannot see. The old entries are therefore removed
// before the current one is added.
void TFO_UebersetzungNeuBearbeiten01::TextbausteinZuordnungSetzen()
{
    TSteuerElementFeldNamenZuOrdnung &z = m_dm.SteuerElementZuordnung();
    for (QLineEdit *e : TextbausteinBezeichnung)
        z.Remove(e);
    const int n = TextbausteinSeiten->currentIndex();
    if (n >= 0 && n < 3)
        z.Add(TextbausteinBezeichnung[size_t(n)], QStringLiteral("SUP_TEXT_TEMPLATES.LABEL_L01"));
}

// Picks the input page from the KIND of the current row: 7 leads to page 2, for letters. An
// unknown kind keeps the page shown, as textbausteinSeite() gives -1. A real change of page also
// updates the label assignment through the tab signal.
void TFO_UebersetzungNeuBearbeiten01::textbausteinSeiteZeigen()
{
    db::FbQuery &q = m_dm.query(1);
    if (!q.isOpen() || q.isEmpty())
        return;
    const int art = q.field(QStringLiteral("KIND")).asInteger();
    const int n = textbausteinSeite(art);
    if (n >= 0 && (art != m_letzteArt || TextbausteinSeiten->currentIndex() != n))
        TextbausteinSeiten->setCurrentIndex(n);
    m_letzteArt = art;
}

void TFO_UebersetzungNeuBearbeiten01::TextvariablenAlsFelderAnzeigen()
{
    // The former value is restored instead of false, so a call during a load does not switch
    // typing detection back on too early. Without the flag, changes by the controller would count
    // as typing.
    const bool vorher = m_laden;
    m_laden = true;
    RichViewController->TextvariablenFelderEinblenden(-1);
    RichViewController->SchriftAttributeAktualisieren(-1);
    m_laden = vorher;
}

// ---- rows ----------------------------------------------------------------------------------

void TFO_UebersetzungNeuBearbeiten01::zeileFokussiert(int seite)
{
    // Lists of pages not shown may also report a focus change; only the current page may save and
    // move its query.
    if (m_sync || !m_eingerichtet || seite != aktuelleSeite())
        return;
    Seite &s = Seiten[size_t(seite)];
    const int record = s.view->focusedRecordIndex();
    if (record < 0)
        return;
    db::FbQuery &q = m_dm.query(s.tabelle);
    const QVariant neu = s.model->keyValue(record);
    // The query still stands on the row being left, which makes it the reference for whether the
    // row really changed. -1 stands for no row.
    const int alt = q.isOpen() && !q.isEmpty() ? q.field(QStringLiteral("ID")).asInteger() : -1;
    if (!q.isOpen() || neu.toInt() == alt)
        return;
    // Leaving the row: its product variables become values, it is checked and posted.
    if (seite == 0)
        ProduktTextvariablenKonvertieren();
    // If the save fails, the query has not moved; only the list's focus is set back, muted, to the
    // row with the error.
    if (!seiteSichern()) {
        m_sync = true;
        s.view->locateKey(alt);
        m_sync = false;
        return;
    }
    // The list has its own cursor and does not notice the post, so the row just left is reread
    // from the query. This has to happen before the query moves on, because q supplies the values.
    const int altRecord = s.model->locate(QStringLiteral("ID"), alt);
    if (altRecord >= 0)
        s.model->rereadRecord(altRecord, q);
    q.locate(QStringLiteral("ID"), neu);
    zeileBetreten(seite);
}

// Brings list, lock, edit state, input fields and texts in line with the row the query stands on.
// It saves nothing: input not yet taken over is replaced, so texteUebernehmen() or seiteSichern()
// comes first.
void TFO_UebersetzungNeuBearbeiten01::zeileBetreten(int seite)
{
    Seite &s = Seiten[size_t(seite)];
    db::FbQuery &q = m_dm.query(s.tabelle);
    if (!q.isOpen())
        return;
    const bool leer = q.isEmpty();
    if (!leer) {
        const int id = q.field(QStringLiteral("ID")).asInteger();
        // Focusing the row would otherwise call zeileFokussiert() and start a save in the middle
        // of loading.
        m_sync = true;
        s.view->locateKey(id);
        m_sync = false;
        // Products, text blocks and terms are locked while focused; a row another user holds
        // stays read-only (the lock service has said who holds it).
        m_dm.pub_SperrVorgangHinzufuegen(uebersetzungsTabellen()[s.tabelle].tabelle, id, true);
        // Asked after the lock was requested, since the outcome of that request decides whether
        // the row may be edited.
        const bool bearbeitbar = !m_dm.zeileSchreibgeschuetzt(s.tabelle);
        if (bearbeitbar && !q.isEditing())
            q.edit();
        eingabenFreigeben(seite, bearbeitbar);
    } else {
        eingabenFreigeben(seite, false);
    }
    if (seite == 1)
        textbausteinSeiteZeigen();
    // What the row holds in the language shown.
    m_laden = true;
    s.bindung->refresh();
    for (RichFeld &f : s.texte) {
        // An empty table clears the editors, so that no text of a former row stays visible.
        const QByteArray text = leer ? QByteArray() : q.field(sprachSpalte(f.spalte, sprache())).asBytes();
        // A text stored before our format (plain text) is shown as it is.
        if (!richtext::fromBytes(text, *f.edit->document()))
            f.edit->setPlainText(QString::fromUtf8(text));
        // The editor now holds what the row holds. A mark left over would write this text back at
        // the next save, although nobody typed in it.
        f.edit->setProperty("getippt", false);
        if (f.index >= 0) {
            RichViewController->TextvariablenFelderEinblenden(f.index);
            RichViewController->SchriftAttributeAktualisieren(f.index);
        }
    }
    m_laden = false;
}

// A read-only editor also reports no typing, as its textChanged handler returns early. The tool
// bar is disabled separately, because its commands do not come from the keyboard.
void TFO_UebersetzungNeuBearbeiten01::eingabenFreigeben(int seite, bool bearbeitbar)
{
    Seite &s = Seiten[size_t(seite)];
    s.bindung->setReadOnly(!bearbeitbar);
    for (const auto &z : std::as_const(s.zeilen))
        z.first->setReadOnly(!bearbeitbar);
    for (RichFeld &f : s.texte) {
        f.edit->setReadOnly(!bearbeitbar);
        if (f.leiste)
            f.leiste->setEnabled(bearbeitbar);
    }
}

void TFO_UebersetzungNeuBearbeiten01::ProduktEingabeFreigeben(bool bearbeitbar) { eingabenFreigeben(0, bearbeitbar); }

// Replaces text variables in the product descriptions with their values. It has to run before the
// save, because a posted row no longer counts as changed and would be skipped.
void TFO_UebersetzungNeuBearbeiten01::ProduktTextvariablenKonvertieren()
{
    // Typed text must be in the query first; otherwise the row might not count as changed, and the
    // conversion would read the old description.
    texteUebernehmen(0);
    db::FbQuery &q = m_dm.query(0);
    // Only a product the user changed: a visited one keeps its stored texts.
    if (!RichViewController || !q.isOpen() || q.isEmpty() || !TFO_UebersetzungNeuBearbeitenDM::zeileGeaendert(q))
        return;
    // Any result other than 0 means the values are not available; the texts then keep their
    // variables.
    if (m_dm.pub_TextvariablenFuellen(TVerfuegbareTextvariablen{tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}) != 0)
        return;
    // All eight languages are converted, not just the one shown, each with the values for its
    // language. Texts that are unreadable, empty or without variables keep their stored bytes.
    for (int slot = 1; slot <= 8; ++slot) {
        const QString feld = sprachSpalte(QStringLiteral("DESCRIPTION"), slot);
        QTextDocument d;
        if (!richtext::fromBytes(q.field(feld).asBytes(), d) || reporting::TFO_RichViewControllerDM::IstRichViewLeer(d)
            || !reporting::TFO_RichViewControllerDM::RichViewEnthaeltTextvariablen(d))
            continue;
        RichViewController->TextvariablenKonvertieren_RichView(d, m_dm.pub_TextvariablenWerte, TSprache(slot));
        q.field(feld).setBytes(richtext::toBytes(d));
    }
}

void TFO_UebersetzungNeuBearbeiten01::kleinstammdatenZeileFokussiert(int tabelle)
{
    // Each table's view is connected to this handler, but only the active table may move its
    // query.
    if (m_sync || !m_eingerichtet || tabelle < 0 || tabelle != m_dm.aktuelleTabelle())
        return;
    grid::GridView *v = kleinstammdatenView(tabelle);
    grid::DatasetModel *m = kleinstammdatenModel(tabelle);
    db::FbQuery &q = m_dm.query(tabelle);
    if (!v || !m || !q.isOpen() || q.isEmpty())
        return;
    const int alt = q.field(QStringLiteral("ID")).asInteger();
    const int record = v->focusedRecordIndex();
    // Without a focused record the query's own row is used, which leads to the branch below that
    // puts the focus on it.
    const QVariant neu = record >= 0 ? m->keyValue(record) : QVariant(alt);
    if (neu.toInt() != alt) {
        if (!seiteSichern()) {
            // The focus stays on the row in error.
            m_sync = true;
            v->locateKey(alt);
            m_sync = false;
            return;
        }
        q.locate(QStringLiteral("ID"), neu);
    } else {
        // Query and grid agree, or the grid had no focus; it is set to the query's row, muted, so
        // that this handler is not entered again.
        m_sync = true;
        v->locateKey(alt);
        m_sync = false;
    }
    // Uses the query's ID after a possible move, so the lock applies to the row now focused.
    m_dm.pub_SperrVorgangHinzufuegen(uebersetzungsTabellen()[tabelle].tabelle, q.field(QStringLiteral("ID")).asInteger(), true);
}

// Writes one cell into the module's query, without posting. Returning false refuses the input;
// emptiness and duplicates are checked later, when seiteSichern() runs.
bool TFO_UebersetzungNeuBearbeiten01::zelleSchreiben(int tabelle, int record, int column, const QVariant &wert)
{
    grid::DatasetModel *m = kleinstammdatenModel(tabelle);
    db::FbQuery &q = m_dm.query(tabelle);
    const QString feld = m->fieldNames().value(column);
    const int id = m->keyValue(record).toInt();
    if (sprachSlot(feld) < 1 || sprachSlot(feld) > 8 || m_dm.istSchreibgeschuetzt(tabelle, id))
        return false;
    // The cell may belong to a row the query does not stand on. The current row is then checked
    // and posted before the move, and if that fails the new input is refused.
    if (q.field(QStringLiteral("ID")).asInteger() != id) {
        if (!seiteSichern())
            return false;
        q.locate(QStringLiteral("ID"), id);
    }
    if (m_dm.zeileSchreibgeschuetzt(tabelle))
        return false;
    if (!q.isEditing())
        q.edit();
    // Empty input is stored as null, not as an empty string.
    q.field(feld).setValue(wert.toString().isEmpty() ? QVariant() : wert);
    // The model keeps its own copy of the row, so the cell would go on showing the old value
    // without this.
    m->rereadRecord(record);
    return true;
}

// ---- closing -------------------------------------------------------------------------------

void TFO_UebersetzungNeuBearbeiten01::done(int result)
{
    BalloonHint->hideBalloon();
    // Comes before the flag is read, so that input still waiting in a field is counted as well.
    texteUebernehmen();
    const bool geaendert = m_dm.DatenWurdenGeaendert;
    // The save is passed as a function, so it runs only if the decision calls for it.
    const int ende = editors::closingDecision(result, geaendert, [this] {
        // The product's variables become values while the row still counts as changed.
        ProduktTextvariablenKonvertieren();
        return seiteSichern();
    });
    // A negative decision keeps the dialog open, for instance for the user to correct an entry.
    if (ende < 0)
        return;
    // Callers get only these two results; every other code is reported as rejected.
    FeroltForm::done(ende == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void TFO_UebersetzungNeuBearbeiten01::keyPressEvent(QKeyEvent *event)
{
    // The balloon goes as soon as the user types on, in case the key reaches the dialog.
    BalloonHint->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

// Registers the function that opens the window for a given data module. The window lives only for
// the duration of exec(), so the module passed in always outlasts it, and the caller gets the
// result that done() set.
void UebersetzungsFensterEinrichten()
{
    UebersetzungsFensterSetzen([](TFO_UebersetzungNeuBearbeitenDM &dm) {
        TFO_UebersetzungNeuBearbeiten01 fenster(dm);
        return fenster.exec();
    });
}

} // namespace ferolt::translation
