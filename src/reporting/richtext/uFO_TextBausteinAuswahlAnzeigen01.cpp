/*
 * Lets the user choose a text template for a kind of document and the languages to take over.
 * TextBausteinAuswahlAnzeigen() binds the query to the kind, runs the window and returns the ID of
 * the chosen template. Window, grid model and caller share this one query: vorschau() and done()
 * move it to the focused row, and the caller reads the ID from where it stands. New, edit and
 * delete use the same transaction and lead to neuOeffnen(), which reads the list again and marks
 * the data as changed.
 */
#include "uFO_TextBausteinAuswahlAnzeigen01.h"

#include "TextbausteinEditorScopes.h"
#include "uFO_TextbausteinNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridFensterAnsichtsAktionen.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ferolt::reporting {

namespace {

const QString Tabelle = QStringLiteral("SUP_TEXT_TEMPLATES");

// Takes the kind counted from 0, so 0 to 8; other kinds give an empty string.
QString mehrzahl(int art)
{
    static const char *const namen[] = {"Angebote",     "Aufträge", "Lieferscheine", "Rechnungen",   "Gutschriften",
                                        "Mahnungen",    "Briefe",   "Bestellungen",  "Preisanfragen"};
    return art >= 0 && art < 9 ? QString::fromUtf8(namen[art]) : QString();
}

// Maps the position of a check box, 0 to 7, to the flag of its language, so that a loop can fill
// the flags. n is not tested, the caller must stay in that range. The order must match that of the
// language numbers 1 to 8.
bool &sprachFeld(TTextbausteinSprachAuswahl &a, int n)
{
    bool *felder[] = {&a.Deutsch, &a.Englisch, &a.Franzoesisch, &a.Russisch, &a.Tuerkisch, &a.Chinesisch, &a.Spanisch, &a.Italienisch};
    return *felder[n];
}

} // namespace

// Builds the query but leaves :KIND unset and the query closed; TextBausteinAuswahlAnzeigen() sets
// the parameter before it opens it. ID > 0 keeps 0 free to mean no row in fokussierteID().
TFO_TextBausteinAuswahlAnzeigenDM::TFO_TextBausteinAuswahlAnzeigenDM(db::FbTransaction *Transaktion, QObject *parent)
    : QObject(parent)
{
    m_transaktion = textbausteinTransaktion(Transaktion);
    m_query = std::make_unique<db::FbQuery>(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain, m_transaktion->get());
    m_query->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_TEXT_TEMPLATES")
                   << QStringLiteral("where (ID > 0) and (KIND = :KIND);");
    m_query->setLive(true);
}

// The query goes first, before the transaction it was built on.
TFO_TextBausteinAuswahlAnzeigenDM::~TFO_TextBausteinAuswahlAnzeigenDM() { m_query.reset(); }

// Builds the controls first, then the view with its columns, then the remaining connections, and
// only after that selects the language and opens the data. The handlers can run during these last
// steps and use the view, the buttons and the preview, which must exist by then.
TFO_TextBausteinAuswahlAnzeigen01::TFO_TextBausteinAuswahlAnzeigen01(TFO_TextBausteinAuswahlAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_TextBausteinAuswahlAnzeigen01"));
    setWindowTitle(QStringLiteral("Textbausteine auswählen"));
    setProperty("HelpContext", 100);
    resize(984, 680);
    auto *l = new QVBoxLayout(this);
    LabelTitel = new QLabel(this);
    QFont f = LabelTitel->font();
    f.setBold(true);
    LabelTitel->setFont(f);
    l->addWidget(LabelTitel);

    auto *auswahl = new QGroupBox(QStringLiteral("Auswahl"), this);
    auto *a = new QVBoxLayout(auswahl);
    auto *knopfZeile = new QHBoxLayout;
    LinkNeu = new QPushButton(QStringLiteral("Neuen Textbaustein anlegen..."), auswahl);
    LinkNeu->setFlat(true);
    ButtonBearbeiten = new QPushButton(QStringLiteral("Bearbeiten..."), auswahl);
    ButtonLoeschen = new QPushButton(QStringLiteral("Löschen..."), auswahl);
    for (QPushButton *b : {LinkNeu, ButtonBearbeiten, ButtonLoeschen})
        knopfZeile->addWidget(b);
    knopfZeile->addStretch();
    a->addLayout(knopfZeile);
    cxGridTextBaustein = new grid::GridControl(auswahl);
    cxGridTextBaustein->setObjectName(QStringLiteral("cxGridTextBaustein"));
    a->addWidget(cxGridTextBaustein, 1);
    l->addWidget(auswahl, 1);

    auto *texte = new QGroupBox(QStringLiteral("Einleitungs- und Schlusstext"), this);
    auto *t = new QGridLayout(texte);
    t->addWidget(new QLabel(QStringLiteral("Einleitungstext"), texte), 0, 0);
    cxImageComboBoxSprache = new ui::ImageComboBox(texte);
    ui::PickItemList sprachen;
    // The values are the language numbers from 1, the same that VorschauSprache() takes.
    for (int s = 1; s <= ui::TSprachauswahlToolBar::AnzahlSprachen; ++s)
        sprachen.add(ui::TSprachauswahlToolBar::SprachName(s), s);
    cxImageComboBoxSprache->setItems(sprachen);
    t->addWidget(cxImageComboBoxSprache, 0, 1);
    Einleitungstext = new QTextEdit(texte);
    Schlusstext = new QTextEdit(texte);
    for (QTextEdit *e : {Einleitungstext, Schlusstext})
        e->setReadOnly(true);
    t->addWidget(Einleitungstext, 1, 0, 1, 2);
    t->addWidget(new QLabel(QStringLiteral("Schlusstext"), texte), 2, 0);
    t->addWidget(Schlusstext, 3, 0, 1, 2);
    l->addWidget(texte, 1);

    auto *uebernahme = new QGroupBox(QStringLiteral("Textbaustein für folgende Sprachen übernehmen"), this);
    auto *u = new QHBoxLayout(uebernahme);
    for (int s = 0; s < 8; ++s) {
        // Index 0 holds language 1, the order that sprachFeld() counts on.
        Sprachen[std::size_t(s)] = new QCheckBox(ui::TSprachauswahlToolBar::SprachName(s + 1), uebernahme);
        u->addWidget(Sprachen[std::size_t(s)]);
        connect(Sprachen[std::size_t(s)], &QCheckBox::toggled, this, [this] { uebernehmenAktualisieren(true); });
    }
    l->addWidget(uebernahme);
    const ui::SaveCancelRow knoepfe = ui::addSaveCancelRow(this, l, editors::ResultAbort, QStringLiteral("Übernehmen"));
    ButtonUebernehmen = knoepfe.saveButton;
    ButtonAbbrechen = knoepfe.cancelButton;
    ButtonUebernehmen->setDefault(true);

    AktuellerView = cxGridTextBaustein->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridTextBausteinDBTableView1"));
    AktuellerView->setKeyFieldName(QStringLiteral("ID"));
    AktuellerView->setColumnAutoWidth(true);
    grid::GridColumn *std = AktuellerView->addColumn(AktuellerView->name() + QStringLiteral("DEFAULT_TEMPLATE"),
                                                     QStringLiteral("DEFAULT_TEMPLATE"), QStringLiteral("Std."));
    std->setEditorKind(grid::EditorKind::CheckBox);
    AktuellerView->addColumn(AktuellerView->name() + QStringLiteral("LABEL_L01"), QStringLiteral("LABEL_L01"),
                             QStringLiteral("Vorhandene Textbausteine"));
    // These columns start hidden. ID has to be among them, since fokussierteID() and neuOeffnen()
    // read the key through its column.
    for (const char *feld : {"ID", "LABEL_L02", "LABEL_L03", "LABEL_L04", "LABEL_L05", "LABEL_L06", "LABEL_L07", "LABEL_L08",
                             "SUBJECT_L01", "SUBJECT_L02", "DUNNING_LEVEL"}) {
        grid::GridColumn *c =
            AktuellerView->addColumn(AktuellerView->name() + QLatin1String(feld), QLatin1String(feld), QLatin1String(feld));
        c->setVisible(false);
    }
    m_model = new grid::DatasetModel(this);
    m_model->setKeyFieldName(QStringLiteral("ID"));
    m_model->setDataSet(&dm.IBOQueryTextBaustein());
    AktuellerView->setDataModel(m_model);

    PopupMenu = new QMenu(this);
    PopupMenu->addAction(QStringLiteral("Neuen Textbaustein anlegen..."), this, &TFO_TextBausteinAuswahlAnzeigen01::TextbausteinNeu);
    PopupMenu->addAction(QStringLiteral("Textbaustein bearbeiten..."), this, &TFO_TextBausteinAuswahlAnzeigen01::TextbausteinBearbeiten);
    PopupMenu->addAction(QStringLiteral("Textbaustein löschen..."), this, &TFO_TextBausteinAuswahlAnzeigen01::TextbausteinLoeschen);
    PopupMenu->addSeparator();
    PopupMenu->addAction(knoepfe.saveAction);
    PopupMenu->addAction(knoepfe.cancelAction);
    PopupMenu->addSeparator();
    auto *ansicht = new TGridFensterAnsichtsAktionen(this, AktuellerView);
    ansicht->MenuEintraegeHinzufuegen(PopupMenu);
    cxGridTextBaustein->setPopupMenu(PopupMenu);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGridTextBaustein);
    connect(PopupMenu, &QMenu::aboutToShow, this, [this, ansicht] {
        // The entries added below carry this mark and are taken out before the menu opens again;
        // otherwise each opening would add one more submenu. actions() returns a copy of the list,
        // so removing in the loop does not disturb it.
        for (QAction *x : PopupMenu->actions())
            if (x->property("ansichtOptionen").toBool()) {
                PopupMenu->removeAction(x);
                x->deleteLater();
            }
        PopupMenu->addSeparator()->setProperty("ansichtOptionen", true);
        QMenu *sub = PopupMenu->addMenu(QStringLiteral("Ansicht-Optionen"));
        sub->menuAction()->setProperty("ansichtOptionen", true);
        // The spreadsheet goes to "Textbausteine.xls" in the company's export folder.
        GridActions->AktualisiereGridZeiger(cxGridTextBaustein, QStringLiteral("Textbausteine"), daKleinStammdaten);
        GridActions->gabPopupMenu = sub;
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        GridActions->ErgaenzeMenuEintraege(o);
        ansicht->MarkenSetzen();
    });

    connect(LinkNeu, &QPushButton::clicked, this, &TFO_TextBausteinAuswahlAnzeigen01::TextbausteinNeu);
    connect(ButtonBearbeiten, &QPushButton::clicked, this, &TFO_TextBausteinAuswahlAnzeigen01::TextbausteinBearbeiten);
    connect(ButtonLoeschen, &QPushButton::clicked, this, &TFO_TextBausteinAuswahlAnzeigen01::TextbausteinLoeschen);
    connect(cxImageComboBoxSprache, &QComboBox::currentIndexChanged, this,
            [this] { VorschauSprache(cxImageComboBoxSprache->value().toInt()); });
    connect(cxGridTextBaustein, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        // A double-click on a group row does nothing, and one on a template counts only while
        // "Übernehmen" is enabled.
        if (AktuellerView->rowKind(row) == grid::RowKind::Data && ButtonUebernehmen->isEnabled())
            done(QDialog::Accepted);
    });
    AktuellerView->onSortingChanged = [this](grid::GridView *) { ServerSortierung(); };
    connect(AktuellerView, &grid::GridView::rowsChanged, this, [this] {
        titelSetzen();
        uebernehmenAktualisieren(false);
    });
    connect(AktuellerView, &grid::GridView::filterChanged, this, &TFO_TextBausteinAuswahlAnzeigen01::titelSetzen);
    connect(AktuellerView, &grid::GridView::focusChanged, this, &TFO_TextBausteinAuswahlAnzeigen01::vorschau);
    connect(AktuellerView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { uebernehmenAktualisieren(true); });

    // Brings the language into 1 to 8, the range of the boxes: 0 becomes 1, and 12 becomes 8.
    const int sprache = std::clamp(dm.ZuVerwendeneSprache, 1, 8);
    cxImageComboBoxSprache->setValue(sprache);
    Sprachen[std::size_t(sprache - 1)]->setChecked(true);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridTextBaustein, layoutDatei);
    m_model->open();
    // With the first row focused, the preview has a text to show and "Übernehmen" can be enabled
    // at once.
    if (AktuellerView->rowCount() > 0)
        AktuellerView->setFocusedRowIndex(0);
    titelSetzen();
    uebernehmenAktualisieren(true);
    vorschau();
}

TFO_TextBausteinAuswahlAnzeigen01::~TFO_TextBausteinAuswahlAnzeigen01()
{
    // Saved from the destructor, so the layout is kept whether a template was taken or the window
    // cancelled.
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutSpeichern(cxGridTextBaustein, layoutDatei);
}

void TFO_TextBausteinAuswahlAnzeigen01::titelSetzen()
{
    LabelTitel->setText(QStringLiteral("%1 (%2)").arg(QStringLiteral("Textbausteine für ") + mehrzahl(m_dm.TempVorgangsArt),
                                                       gridCountText(AktuellerView->recordCount())));
}

// "Übernehmen" wants a row and at least one language, however it was reached.
void TFO_TextBausteinAuswahlAnzeigen01::uebernehmenAktualisieren(bool)
{
    bool sprache = false;
    for (QCheckBox *c : Sprachen)
        sprache = sprache || c->isChecked();
    // A focused group row has no ID and so disables the button, even when the list holds
    // templates.
    ButtonUebernehmen->setEnabled(sprache && AktuellerView->recordCount() >= 1 && fokussierteID() > 0);
}

// 0 means no template: nothing is focused, or a group row is.
int TFO_TextBausteinAuswahlAnzeigen01::fokussierteID() const
{
    const int row = AktuellerView->focusedRowIndex();
    if (row < 0 || AktuellerView->rowKind(row) != grid::RowKind::Data)
        return 0;
    return AktuellerView->value(row, AktuellerView->columnByFieldName(QStringLiteral("ID"))).toInt();
}

void TFO_TextBausteinAuswahlAnzeigen01::VorschauSprache(int Sprache)
{
    // A number outside 1 to 8 is dropped, and the preview stays in the language it showed before.
    if (Sprache < 1 || Sprache > 8)
        return;
    m_vorschauSprache = Sprache;
    vorschau();
}

void TFO_TextBausteinAuswahlAnzeigen01::vorschau()
{
    db::FbQuery &q = m_dm.IBOQueryTextBaustein();
    const int id = fokussierteID();
    // locate() moves the shared query to the focused row, and the fields below are read from
    // there.
    const bool da = id > 0 && q.locate(QStringLiteral("ID"), id);
    const auto zeigen = [&](QTextEdit *e, const char *feld) {
        // The language is written with two digits: LEADIN_TEXT and 2 give LEADIN_TEXT_L02.
        const QString spalte = QStringLiteral("%1_L%2").arg(QLatin1String(feld)).arg(m_vorschauSprache, 2, 10, QLatin1Char('0'));
        e->setProperty("feld", spalte);
        // With no row, or with bytes that cannot be read, the box is emptied, so no text of the
        // row shown before stays in it.
        if (!da || !richtext::fromBytes(q.field(spalte).asBytes(), *e->document()))
            e->clear();
    };
    zeigen(Einleitungstext, "LEADIN_TEXT");
    zeigen(Schlusstext, "LEADOUT_TEXT");
}

// Reads the list again after a change and puts the focus on the row with the given ID.
// TextbausteinLoeschen() passes 0, which matches no row, as its own is gone. The change flag set
// here reaches closingDecision() in done().
void TFO_TextBausteinAuswahlAnzeigen01::neuOeffnen(int id)
{
    m_model->close();
    m_model->open();
    m_dm.DatenWurdenGeaendert = true;
    for (int r = 0; r < AktuellerView->rowCount(); ++r)
        if (AktuellerView->rowKind(r) == grid::RowKind::Data
            && AktuellerView->value(r, AktuellerView->columnByFieldName(QStringLiteral("ID"))).toInt() == id) {
            AktuellerView->setFocusedRowIndex(r);
            break;
        }
    titelSetzen();
    uebernehmenAktualisieren(true);
    vorschau();
}

void TFO_TextBausteinAuswahlAnzeigen01::TextbausteinNeu()
{
    // The new template gets the kind of this list, and the list is read again only for a real ID.
    const int id = TextbausteinNeuAnzeigen(m_dm.Transaktion().get(), m_dm.TempVorgangsArt);
    if (id > 0)
        neuOeffnen(id);
}

void TFO_TextBausteinAuswahlAnzeigen01::TextbausteinBearbeiten()
{
    const int id = fokussierteID();
    if (id > 0 && TextbausteinBearbeitenAnzeigen(m_dm.Transaktion().get(), id) > 0)
        neuOeffnen(id);
}

void TFO_TextBausteinAuswahlAnzeigen01::TextbausteinLoeschen()
{
    const int id = fokussierteID();
    // The right is asked for only when a template is focused, and before anything is deleted.
    if (id <= 0 || !textbausteinRecht(QStringLiteral("xKleintammdaten_Loeschen")))
        return;
    TLoeschOptionen o;
    LoeschOptionenSetzen(o, false, true, true, false, false);
    // The condition is built from the row's integer key only.
    const std::uint8_t r = DatensaetzeLoeschen(m_dm.Transaktion().get(), Tabelle, QStringLiteral("ID = %1").arg(id), o);
    if (r == 1 || r == 253)
        neuOeffnen(0);
}

void TFO_TextBausteinAuswahlAnzeigen01::ServerSortierung()
{
    const QList<grid::GridColumn *> sortiert = AktuellerView->sortedColumns();
    if (sortiert.isEmpty())
        return;
    // Only the first sorted column goes into the query.
    grid::GridColumn *c = sortiert.first();
    HourglassCursor sanduhr;
    AktuellerView->beginUpdate();
    // The model is closed while the SQL changes and opened again to read the rows in the new
    // order; beginUpdate() and endUpdate() enclose this, so the view takes it as one change.
    m_model->close();
    // Only a column of the query itself can order it; the row's key ends the sort, so templates
    // of equal values keep one order at every reading.
    m_sortierung.sortKeyField = QStringLiteral("ID");
    DatasetServerSortierungSetzen(&m_dm.IBOQueryTextBaustein(), m_sortierung, m_basisSql, c->fieldName(), Tabelle,
                                  c->sortOrder() == grid::soDescending);
    m_model->open();
    AktuellerView->endUpdate();
    titelSetzen();
}

// Closing the window comes through here. An accepted result needs an enabled button and a row that
// locate() finds, or the window stays open. closingDecision() then gets the result and the change
// flag; a negative answer also keeps the window open, as the base class is not called.
void TFO_TextBausteinAuswahlAnzeigen01::done(int result)
{
    // Resets the flags and copies all eight boxes. It returns true only so that it can stand last
    // in the condition below, where it runs after the row was found.
    const auto sprachenLesen = [this] {
        m_dm.ZuVerwendeneTextbausteinSprachAuswahl.Initialisieren();
        for (int s = 0; s < 8; ++s)
            sprachFeld(m_dm.ZuVerwendeneTextbausteinSprachAuswahl, s) = Sprachen[std::size_t(s)]->isChecked();
        return true;
    };
    if (result == QDialog::Accepted) {
        uebernehmenAktualisieren(true);
        if (!ButtonUebernehmen->isEnabled() || !m_dm.IBOQueryTextBaustein().locate(QStringLiteral("ID"), fokussierteID()))
            return;
    }
    // The callback makes its own tests, because the ones above cover Accepted only. locate()
    // leaves the query on the chosen row, where the caller reads the ID.
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [&] {
        uebernehmenAktualisieren(true);
        return ButtonUebernehmen->isEnabled() && m_dm.IBOQueryTextBaustein().locate(QStringLiteral("ID"), fokussierteID())
               && sprachenLesen();
    });
    if (entscheidung >= 0)
        FeroltForm::done(entscheidung);
}

// Returns the ID of the chosen template, -1 when the right is missing and -2 when
// textbausteinAbschliessen() reports no success. SprachAuswahl is written only in the first case.
// The window is declared after dm and the savepoint and so is destroyed before them, which it
// needs, as it holds a reference to dm.
int TextBausteinAuswahlAnzeigen(db::FbTransaction *Transaktion, int VorgangsArt, TTextbausteinSprachAuswahl &SprachAuswahl,
                                int Sprache)
{
    if (!textbausteinRecht(QStringLiteral("xKleintammdaten_Neu")))
        return -1;
    HourglassCursor sanduhr;
    TFO_TextBausteinAuswahlAnzeigenDM dm(Transaktion);
    db::SavepointScope savepoint(Transaktion, QStringLiteral("TextbausteineAnzeigen"));
    dm.TempVorgangsArt = VorgangsArt;
    dm.ZuVerwendeneSprache = Sprache;
    db::FbQuery &q = dm.IBOQueryTextBaustein();
    // The table counts the kinds from 1, the program from 0: VorgangsArt 3, "Rechnungen" in
    // mehrzahl(), is read as KIND 4.
    q.param(QStringLiteral("KIND")).setInteger(VorgangsArt + 1);
    q.open();
    TFO_TextBausteinAuswahlAnzeigen01 fenster(dm, QApplication::activeWindow());
    // The hourglass ends before exec(), which blocks until the window closes.
    sanduhr.ende();
    const int ergebnis = fenster.exec();
    // Read at once, while the query still stands on the row that done() located.
    const int id = q.field(QStringLiteral("ID")).asInteger();
    if (!textbausteinAbschliessen(ergebnis, q, dm.Transaktion(), savepoint, false))
        return -2;
    // Without the global object or its lookup data no change is registered, and the choice still
    // counts.
    if (TGlobal *g = Global(); g && g->glKleinstammdaten)
        g->glKleinstammdaten->AenderungRegistrieren(ksdaTextBausteineAktualisieren);
    SprachAuswahl = dm.ZuVerwendeneTextbausteinSprachAuswahl;
    return id;
}

} // namespace ferolt::reporting
