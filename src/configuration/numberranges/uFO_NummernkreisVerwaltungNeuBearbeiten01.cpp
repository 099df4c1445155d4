/*
 * Runs a five-page wizard that defines a template for composed numbers: up to four labelled parts
 * plus a running number, their order and the separators between them. The constructor builds the
 * pages and connects the handlers; the first showEvent attaches the tables and, when editing,
 * replays the loaded parts into the controls. From then on the controls lead: teilSpeichern copies
 * a part's state into the template object and back into the data module, so storing a part comes
 * before whatever reads it. While m_fuellt is set, the list handlers that would re-enter ignore
 * signals and nothing counts as a change. Closing runs through done(), which saves, asks or stays
 * open.
 */
#include "uFO_NummernkreisVerwaltungNeuBearbeiten01.h"
#include "uFO_NummernkreisVerwaltungNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ferolt::numberranges {

namespace {

// The dialog recognises an unset list entry by comparing its text with this constant, so it must
// equal the entry the lists carry, character for character.
const QString kKeineAngabe = QStringLiteral("(keine Angabe)");
const QString kVariablerTeil = QStringLiteral("(Variabler Teil)");
// Stands for the running number in the date sequence that datumsFolgeGueltig builds, and is stored
// as the label of part 5. The list entries in ListeMitGueltigenDatumsWerten contain the same text.
const QString kLaufenderTeil = QStringLiteral("<NUMMER>");
const QString kWaehlen = QStringLiteral("(Wählen Sie einen Nummernkreistyp aus)");

struct SeitenText
{
    const char *titel;
    const char *untertitel;
};
// Indexed by the page index of Seiten, so the entries must stay in the order in which the
// constructor adds the pages. A page without an entry here would make at() throw in seiteAnzeigen.
const std::array<SeitenText, 5> seitenTexte{{
    {"Willkommen zur Verwaltung der Nummernkreise", "Allgemeine Schablonen für die Anlage von Nummernkreisen."},
    {"Schritt 1 : Auswahl des Schablonentyps", "Wählen Sie hier aus, welchen Schablonentyp Sie anlegen wollen."},
    {"Schritt 2: Einstellung der ersten Teile", "Legen Sie hier die Einstellungen für die ersten Teile fest."},
    {"Schritt 3: Einstellung der letzten Teile", "Legen Sie hier die Einstellungen für die letzten Teile fest."},
    {"Schritt 4: Festlegung der Positionen",
     "Legen Sie hier die Positionen der einzelnen Teile fest und vergeben Sie die Trennzeichen."},
}};

// The kinds a template may serve, by value.
const std::array<std::pair<const char *, int>, 11> schablonenArten{{
    {"Schablone für Kunden", 0},
    {"Schablone für Lieferanten", 1},
    {"Schablone für Produkte", 4},
    {"Schablone für Angebote", 5},
    {"Schablone für Aufträge", 6},
    {"Schablone für Lieferscheine", 7},
    {"Schablone für Rechnungen", 8},
    {"Schablone für Mahnungen", 9},
    {"Schablone für Gutschriften", 10},
    {"Schablone für Bestellungen", 11},
    {"Schablone für Preisanfragen", 12},
}};

const std::array<const char *, 4> ordinal{"ersten", "zweiten", "dritten", "vierten"};
const std::array<const char *, 5> positionsTitel{"Erster Teil im Nummernkreis", "Zweiter Teil im Nummernkreis",
                                                 "Dritter Teil im Nummernkreis", "Vierter Teil im Nummernkreis",
                                                 "Fünfter Teil im Nummernkreis"};
// One separator fewer than positions: separator i stands between position i and position i + 1.
const std::array<const char *, 4> trennTitel{"Erstes Trennzeichen", "Zweites Trennzeichen", "Drittes Trennzeichen",
                                             "Viertes Trennzeichen"};

// Turns the text shown in a date list into its placeholder; datumsText goes the opposite way.
QString datumsToken(const QComboBox *liste) { return documents::DatumsAuswahlZuPlatzhalter(liste->currentText()); }

// Gives the list text for a stored placeholder, ignoring case and outer blanks: " <monat> " gives
// "Den aktuellen Monat". Anything unknown or empty gives the "no entry" text. showEvent looks the
// result up in the date list, so the texts must match its entries.
QString datumsText(const QString &token)
{
    const QString t = token.trimmed().toUpper();
    if (t == QLatin1String("<JAHR>"))
        return QStringLiteral("Das aktuelle Jahr");
    if (t == QLatin1String("<MONAT>"))
        return QStringLiteral("Den aktuellen Monat");
    if (t == QLatin1String("<TAG>"))
        return QStringLiteral("Den aktuellen Tag");
    if (t == QLatin1String("<QUARTAL>"))
        return QStringLiteral("Das aktuelle Quartal");
    return kKeineAngabe;
}

// The kind the one-kind list shows; -1 for its first entry or none.
int gewaehlteArt(const ferolt::ui::ImageComboBox *b)
{
    // Zero is a real kind (customers), so "nothing chosen" has to be -1. The prompt entry carries
    // that value itself, and a list without a selection is mapped to it.
    const QVariant v = b->value();
    return v.isValid() && b->currentIndex() >= 0 ? v.toInt() : -1;
}

// A kind the list does not offer (prospects, general contacts) leaves it unchosen: it never
// becomes the customers' kind.
void artWaehlen(ferolt::ui::ImageComboBox *b, int art)
{
    if (!b->setValue(art))
        b->setValue(-1);
}

// Makes the row with this ID the table's current one. zelleSchreiben and ZeileLoeschen then edit
// or remove the current row, so they must stop on false or they would hit a different row.
bool zeileFinden(memtable::MemTable &t, const QVariant &id)
{
    return static_cast<db::DataSet &>(t).locate(QStringLiteral("ID"), id);
}

} // namespace

// Builds the controls without any part data; the tables are attached in showEvent. Initial states
// are set before the matching connect calls, so the handlers do not run against half-built pages.
TFO_NummernkreisVerwaltungNeuBearbeiten01::TFO_NummernkreisVerwaltungNeuBearbeiten01(TFO_NummernkreisVerwaltungNeuBearbeitenDM &dm,
                                                                                     QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_NummernkreisVerwaltungNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Vorlage für Nummernkreis anlegen"));
    setProperty("HelpContext", 100);
    // The date orders allowed once parts without a date are left out. The whole sequence must
    // match an entry: year, month, number passes, while year, day, number does not, because no
    // entry skips the month before a day.
    ListeMitGueltigenDatumsWerten = {QStringLiteral("<JAHR><NUMMER>"),
                                     QStringLiteral("<JAHR><MONAT><NUMMER>"),
                                     QStringLiteral("<JAHR><MONAT><TAG><NUMMER>"),
                                     QStringLiteral("<JAHR><QUARTAL><NUMMER>"),
                                     QStringLiteral("<JAHR><QUARTAL><MONAT><NUMMER>"),
                                     QStringLiteral("<JAHR><QUARTAL><MONAT><TAG><NUMMER>")};

    auto *haupt = new QVBoxLayout(this);
    Titel = new QLabel(this);
    QFont fett = Titel->font();
    fett.setBold(true);
    Titel->setFont(fett);
    Untertitel = new QLabel(this);
    haupt->addWidget(Titel);
    haupt->addWidget(Untertitel);
    // The page index is used as a number throughout: 0 welcome, 1 kinds, 2 parts one and two, 3
    // parts three and four, 4 positions. Inserting or moving a page means adapting seiteAnzeigen,
    // weiterKlick, weiterStatus and the save conditions.
    Seiten = new QStackedWidget(this);
    haupt->addWidget(Seiten, 1);

    // Page 1: the welcome text.
    auto *willkommen = new QWidget;
    auto *w1 = new QVBoxLayout(willkommen);
    auto *erklaerung = new QLabel(QStringLiteral(
        "Eine Nummer besteht aus höchstens fünf Teilen. Eine Schablone legt fest, wie viele Teile es gibt und wie sie heißen, "
        "bietet für jeden Teil eine Auswahl an Inhalten an und bestimmt die Reihenfolge der Teile und die Trennzeichen "
        "zwischen ihnen, so dass die daraus angelegten Nummernkreise diese Einstellungen einhalten."));
    erklaerung->setWordWrap(true);
    w1->addWidget(erklaerung);
    w1->addStretch();
    Seiten->addWidget(willkommen);

    // Page 2: the kinds.
    auto *typSeite = new QWidget;
    auto *w2 = new QVBoxLayout(typSeite);
    GroupBoxTyp = new QGroupBox(QStringLiteral("Auswahl des Nummernkreistyps "), typSeite);
    auto *g2 = new QVBoxLayout(GroupBoxTyp);
    RadioEinTyp = new QRadioButton(QStringLiteral("Diese Schablone soll nur für einen Nummernkreistypen als Vorlage dienen"), GroupBoxTyp);
    RadioEinTyp->setChecked(true);
    ComboBoxTyp = new ferolt::ui::ImageComboBox(GroupBoxTyp);
    RadioMehrereTypen = new QRadioButton(QStringLiteral("Diese Schablone soll für mehrere Nummernkreistypen als Vorlage dienen"), GroupBoxTyp);
    CheckGroupTypen = new ferolt::ui::CheckListBox(GroupBoxTyp);
    // Three columns, row by row.
    CheckGroupTypen->setFlow(QListView::LeftToRight);
    CheckGroupTypen->setWrapping(true);
    CheckGroupTypen->setResizeMode(QListView::Adjust);
    CheckGroupTypen->setUniformItemSizes(true);
    CheckGroupTypen->setGridSize(QSize(CheckGroupTypen->fontMetrics().horizontalAdvance(QStringLiteral("Schablone für Preisanfragen")) + 48,
                                       CheckGroupTypen->fontMetrics().height() + 8));
    CheckGroupTypen->setEnabled(false);
    g2->addWidget(RadioEinTyp);
    g2->addWidget(ComboBoxTyp);
    g2->addWidget(RadioMehrereTypen);
    g2->addWidget(CheckGroupTypen, 1);
    w2->addWidget(GroupBoxTyp);
    Seiten->addWidget(typSeite);
    {
        // The single-choice list gets an extra prompt with value -1 as its unchosen state. The
        // check list needs none, since no tick already means no kind.
        ferolt::ui::PickItemList eine, mehrere;
        eine.add(kWaehlen, -1);
        for (const auto &[text, art] : schablonenArten) {
            eine.add(QString::fromUtf8(text), art);
            mehrere.add(QString::fromUtf8(text), art);
        }
        ComboBoxTyp->setItems(eine);
        ComboBoxTyp->setValue(-1);
        CheckGroupTypen->setItems(mehrere);
    }
    // Shared by the three type controls. It enables just the list belonging to the chosen radio
    // button and passes the kinds on at once, so the template object follows the page without
    // waiting for "Weiter".
    auto typGeaendert = [this] {
        ComboBoxTyp->setEnabled(RadioEinTyp->isChecked());
        CheckGroupTypen->setEnabled(RadioMehrereTypen->isChecked());
        typAuswahlUebernehmen();
        geaendert();
        weiterStatus();
    };
    // One of the two radio buttons is enough: they exclude each other, so choosing the other one
    // toggles this one as well.
    connect(RadioEinTyp, &QRadioButton::toggled, this, typGeaendert);
    connect(ComboBoxTyp, &QComboBox::currentIndexChanged, this, typGeaendert);
    connect(CheckGroupTypen, &QListWidget::itemChanged, this, typGeaendert);

    // Pages 3 and 4: two parts each.
    for (int seite = 0; seite < 2; ++seite) {
        auto *teilSeite = new QWidget;
        auto *ts = new QVBoxLayout(teilSeite);
        for (int k = 1; k <= 2; ++k) {
            // Parts are numbered from 1 across both pages: the first pass gives parts 1 and 2, the
            // second 3 and 4. The handlers capture this number and fetch the part's controls
            // through Teil(n) when they run.
            const int n = seite * 2 + k;
            TeilSteuerung &t = Teil(n);
            t.Aktivieren = new QCheckBox(QStringLiteral("%1. Teil aktivieren").arg(n), teilSeite);
            ts->addWidget(t.Aktivieren);
            t.Box = new QGroupBox(teilSeite);
            auto *box = new QHBoxLayout(t.Box);
            auto *links = new QVBoxLayout;
            links->addWidget(new QLabel(QStringLiteral("Bezeichnung"), t.Box));
            t.Bezeichnung = new QLineEdit(t.Box);
            // Ten characters is also the limit for separators and for the values that
            // zelleSchreiben stores.
            t.Bezeichnung->setMaxLength(10);
            t.Bezeichnung->setToolTip(QStringLiteral("Bitte geben Sie hier einen Namen für den %1 Teil ein.\nJeder Name darf nur einmal vorkommen.")
                                          .arg(QLatin1String(ordinal.at(std::size_t(n - 1)))));
            links->addWidget(t.Bezeichnung);
            auto *gruppe = new QButtonGroup(t.Box);
            auto knopf = [&](const char *text) {
                auto *r = new QRadioButton(QString::fromUtf8(text), t.Box);
                gruppe->addButton(r);
                links->addWidget(r);
                return r;
            };
            t.Allgemein = knopf("dieser Teil ist allgemein gültig");
            t.Sachbearbeiter = knopf("dieser Teil soll für einen Sachbearbeiter gelten");
            t.Kunde = knopf("dieser Teil soll für einen Kunden gelten");
            t.Lieferant = knopf("dieser Teil soll für einen Lieferanten gelten");
            t.Datum = knopf("dieser Teil wird mit einem Datumswert gefüllt");
            // Set before the toggled handlers are connected, so bindungGeklickt does not run while
            // the part is still being built.
            t.Allgemein->setChecked(true);
            links->addStretch();
            box->addLayout(links);

            // Sheet 0 holds the grid, sheet 1 the date choice. bindungGeklickt switches between
            // them and gezeigteAnsicht depends on this order.
            t.Blaetter = new QStackedWidget(t.Box);
            t.Grid = new grid::GridControl(t.Blaetter);
            t.Modell = new grid::DatasetModel(this);
            // Rows are identified by ID, not by their place: zelleSchreiben and ZeileLoeschen read
            // the ID from the model and look it up in the table.
            t.Modell->setKeyFieldName(QStringLiteral("ID"));
            const QString stamm = QStringLiteral("cxGridTeil%1").arg(n);
            // The three views show the same table with different columns: VALUE1 for general
            // values, USERID with VALUE2 for users, CUSTID with VALUE3 for contacts. Changing the
            // binding therefore changes the visible columns, not the table.
            auto ansicht = [&](const char *name) {
                grid::GridView *v = t.Grid->addView(grid::ViewKind::DBTable, stamm + QLatin1String(name));
                v->setGroupByBox(false);
                v->setFilterRowVisible(false);
                v->setColumnAutoWidth(true);
                v->editing = true;
                v->setKeyFieldName(QStringLiteral("ID"));
                return v;
            };
            t.ViewAllgemein = ansicht("Allgemein");
            t.ViewAllgemein->addColumn(stamm + QStringLiteral("AllgemeinVALUE1"), QStringLiteral("VALUE1"), QStringLiteral("Werte"));
            t.ViewSachbearbeiter = ansicht("Sachbearbeiter");
            grid::GridColumn *benutzer =
                t.ViewSachbearbeiter->addColumn(stamm + QStringLiteral("SachbearbeiterUSERID"), QStringLiteral("USERID"), QStringLiteral("Sachbearbeiter"));
            // The choices come later: showEvent fills the user names, and kontaktListeFuellen
            // fills the contacts when customer or supplier is chosen.
            benutzer->setEditorKind(grid::EditorKind::LookupComboBox);
            t.ViewSachbearbeiter->addColumn(stamm + QStringLiteral("SachbearbeiterVALUE2"), QStringLiteral("VALUE2"), QStringLiteral("Werte"));
            t.ViewKontakt = ansicht("Kontakt");
            grid::GridColumn *kontakt =
                t.ViewKontakt->addColumn(stamm + QStringLiteral("KontaktCUSTID"), QStringLiteral("CUSTID"), QStringLiteral("Kontakt"));
            kontakt->setEditorKind(grid::EditorKind::LookupComboBox);
            t.ViewKontakt->addColumn(stamm + QStringLiteral("KontaktVALUE3"), QStringLiteral("VALUE3"), QStringLiteral("Werte"));
            for (grid::GridView *v : {t.ViewAllgemein, t.ViewSachbearbeiter, t.ViewKontakt}) {
                // ZeileAnhaengen takes the last record for the last row and moves the focus to the
                // end after appending. Sorting by a column would break that match.
                for (grid::GridColumn *c : v->columns())
                    c->setSorting(false);
                // Down on the last complete row adds a new one, and Ctrl+Delete removes the
                // focused one. Both methods check for themselves whether they may act, so the key
                // needs no test here.
                v->onKeyDown = [this, n](grid::GridView *, int key, Qt::KeyboardModifiers mod) {
                    if (key == Qt::Key_Down)
                        ZeileAnhaengen(n);
                    else if (key == Qt::Key_Delete && (mod & Qt::ControlModifier))
                        ZeileLoeschen(n);
                };
            }
            // Decides per cell. Write protection or a switched-off part blocks all cells, and a
            // field that is not a column of the visible view is refused, which also covers a part
            // showing its date sheet.
            t.Modell->cellEditable = [this, n](int record, int column) {
                TeilSteuerung &ts = Teil(n);
                if (m_dm.SchreibschutzAktiv || !ts.Aktivieren->isChecked())
                    return false;
                const QString feld = ts.Modell->fieldNames().value(column);
                grid::GridView *v = gezeigteAnsicht(n);
                if (!v || !v->columnByFieldName(feld))
                    return false;
                // A template in use keeps its values: only new ones can be added.
                if (m_dm.NummernkreisVorlageWirdSchonVerwendet) {
                    // Rows flagged CHECKED are locked while the template is in use. ZeileAnhaengen
                    // sets the flag to false, so a row added in the dialog can still be filled in.
                    const int checked = ts.Modell->fieldIndex(QStringLiteral("CHECKED"));
                    if (ts.Modell->value(record, checked).toBool())
                        return false;
                }
                return true;
            };
            t.Modell->cellWriter = [this, n](int record, int column, const QVariant &wert) { return zelleSchreiben(n, record, column, wert); };
            t.Blaetter->addWidget(t.Grid);

            auto *datumsBlatt = new QWidget;
            auto *db = new QVBoxLayout(datumsBlatt);
            auto *text = new QLabel(QStringLiteral("In diesem Teil kann auch ein Platzhalter für Jahr, Monat oder Tag eingefügt werden. "
                                                   "Dieser wird dann bei Bildung einer neuen Nummer durch den entsprechenden Wert ersetzt."),
                                    datumsBlatt);
            text->setWordWrap(true);
            db->addWidget(text);
            db->addWidget(new QLabel(QStringLiteral("Platzhalter auswählen"), datumsBlatt));
            t.DatumsListe = new QComboBox(datumsBlatt);
            db->addWidget(t.DatumsListe);
            db->addStretch();
            t.Blaetter->addWidget(datumsBlatt);
            box->addWidget(t.Blaetter, 1);
            ts->addWidget(t.Box, 1);

            connect(t.Aktivieren, &QCheckBox::toggled, this, [this, n] {
                teilAktivieren(n);
                geaendert();
            });
            // textEdited reports typing only, not setText, so putting the loaded label into the
            // field in showEvent does not trigger this handler.
            connect(t.Bezeichnung, &QLineEdit::textEdited, this, [this, n] {
                teilSpeichern(n, 0);
                geaendert();
            });
            for (QRadioButton *r : {t.Allgemein, t.Sachbearbeiter, t.Kunde, t.Lieferant, t.Datum})
                connect(r, &QRadioButton::toggled, this, [this, n, r](bool an) {
                    // Switching the binding toggles two buttons, one off and one on. Acting on the
                    // one switched on makes bindungGeklickt run once per change. It also runs for
                    // setChecked in showEvent, and that is how a loaded part gets its view.
                    if (an) {
                        bindungGeklickt(n, r);
                        geaendert();
                    }
                });
            connect(t.DatumsListe, &QComboBox::currentIndexChanged, this, [this, n] {
                // datumsListenFuellen changes the lists' selection itself; without this guard each
                // refill would start the next one.
                if (m_fuellt)
                    return;
                // The part is stored first. Then all date lists are refilled, because the refill
                // takes the selections of all four as its input.
                teilSpeichern(n, 0);
                datumsListenFuellen();
                geaendert();
                weiterStatus();
            });
        }
        Seiten->addWidget(teilSeite);
    }

    // Page 5: positions and separators.
    auto *positionsSeite = new QWidget;
    auto *w5 = new QVBoxLayout(positionsSeite);
    auto *zusammensetzung = new QGroupBox(QStringLiteral(" Zusammensetzung der einzelnen Teile "), positionsSeite);
    auto *g5 = new QGridLayout(zusammensetzung);
    // Position i sits in grid row i * 2 and the separator after it in the row below. The third
    // position (i = 2) is in row 4 and its separator in row 5; the fifth has none.
    for (int i = 0; i < 5; ++i) {
        g5->addWidget(new QLabel(QString::fromUtf8(positionsTitel.at(std::size_t(i))), zusammensetzung), i * 2, 0);
        Positionen.at(std::size_t(i)) = new QComboBox(zusammensetzung);
        g5->addWidget(Positionen.at(std::size_t(i)), i * 2, 1);
        connect(Positionen.at(std::size_t(i)), &QComboBox::currentIndexChanged, this, [this] {
            // positionGeaendert refills these same lists, so without the guard a choice would call
            // itself again through the changed index.
            if (m_fuellt)
                return;
            geaendert();
            positionGeaendert();
        });
        if (i < 4) {
            g5->addWidget(new QLabel(QString::fromUtf8(trennTitel.at(std::size_t(i))), zusammensetzung), i * 2 + 1, 0);
            TrennZeichen.at(std::size_t(i)) = new QLineEdit(zusammensetzung);
            TrennZeichen.at(std::size_t(i))->setMaxLength(10);
            g5->addWidget(TrennZeichen.at(std::size_t(i)), i * 2 + 1, 1);
            // Separators are read from the fields when saving, so typing only has to mark the
            // change.
            connect(TrennZeichen.at(std::size_t(i)), &QLineEdit::textEdited, this, [this] { geaendert(); });
        }
    }
    w5->addWidget(zusammensetzung);
    w5->addStretch();
    Seiten->addWidget(positionsSeite);

    // The button bar.
    auto *leiste = new QHBoxLayout;
    ButtonHilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    leiste->addWidget(ButtonHilfe);
    leiste->addStretch();
    ButtonZurueck = new QPushButton(QStringLiteral("< &Zurück"), this);
    ButtonWeiter = new QPushButton(QStringLiteral("&Weiter >"), this);
    ButtonSpeichern = new QPushButton(QStringLiteral("&Speichern"), this);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    for (QPushButton *b : {ButtonZurueck, ButtonWeiter, ButtonSpeichern, ButtonAbbrechen}) {
        // In a dialog, Enter would otherwise press one of these buttons. Here Enter moves to the
        // next field through EnterAsTab.
        b->setAutoDefault(false);
        leiste->addWidget(b);
    }
    ButtonHilfe->setAutoDefault(false);
    haupt->addLayout(leiste);
    connect(ButtonZurueck, &QPushButton::clicked, this, [this] { zurueckKlick(); });
    connect(ButtonWeiter, &QPushButton::clicked, this, [this] { weiterKlick(); });
    connect(ButtonSpeichern, &QPushButton::clicked, this, [this] { speichernKlick(); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(ButtonHilfe, &QPushButton::clicked, this, [this] { KontextHilfeAnzeigen(this); });

    Balloon = new ferolt::ui::BalloonHint(this);
    ActionSpeichern = new QAction(QStringLiteral("Speichern"), this);
    ActionSpeichern->setShortcut(Qt::Key_F10);
    ActionSpeichern->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionSpeichern);
    // F10 does what the button does, and only while it may.
    connect(ActionSpeichern, &QAction::triggered, this, [this] {
        if (ButtonSpeichern->isEnabled() && Seiten->currentIndex() == 4)
            speichernKlick();
    });
    ActionAbbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    ActionAbbrechen->setShortcut(Qt::Key_F11);
    ActionAbbrechen->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionAbbrechen);
    // F11 passes a result code of its own. done() asks about unsaved changes just for Rejected, so
    // this code must stay distinct from it if F11 is to close without the question.
    connect(ActionAbbrechen, &QAction::triggered, this, [this] { done(editors::ResultAbort); });
    auto *enter = ferolt::ui::EnterAsTab::install(this);
    // The grids keep the Enter key for themselves instead of losing the focus to the next field.
    for (int n = 1; n <= 4; ++n)
        enter->exclude(Teil(n).Grid);

    // Links each label column to its edit field, so that labelsPruefen can mark the control for a
    // field name that DatensatzPruefung returns.
    for (int n = 1; n <= 4; ++n)
        m_dm.SteuerElementZuordnung().Add(Teil(n).Bezeichnung, QStringLiteral("SUP_NUMERATION_TEMPLATES.LABEL_PART%1").arg(n));
    // Has to come last: it touches the titles, the pages and all the navigation buttons.
    seiteAnzeigen(0);
}

TFO_NummernkreisVerwaltungNeuBearbeiten01::~TFO_NummernkreisVerwaltungNeuBearbeiten01() = default;

void TFO_NummernkreisVerwaltungNeuBearbeiten01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // A dialog can receive further show events, for example when it is hidden and shown again.
    // Loading a second time would overwrite what the user has entered.
    if (m_gezeigt)
        return;
    // Set before loading, so geaendert() already counts while the controls are filled. That is why
    // the change flag is reset at the end of this method.
    m_gezeigt = true;
    // The titles and the kind group read at the height of the page's group box.
    for (QWidget *w : {static_cast<QWidget *>(Titel), static_cast<QWidget *>(Untertitel), static_cast<QWidget *>(CheckGroupTypen)}) {
        QFont f = w->font();
        f.setPointSizeF(GroupBoxTyp->font().pointSizeF());
        w->setFont(f);
    }
    m_dm.AuswahlListenOeffnen();
    for (int n = 1; n <= 4; ++n) {
        TeilSteuerung &t = Teil(n);
        grid::GridColumn *b = t.ViewSachbearbeiter->columnByFieldName(QStringLiteral("USERID"));
        b->editor().lookupItems.clear();
        db::FbQuery &benutzer = m_dm.BenutzerAuswahl();
        // The same user query is walked once per part, so it has to be rewound each time; after
        // the first part it stands at its end.
        for (benutzer.first(); !benutzer.eof(); benutzer.next())
            b->editor().lookupItems.append({benutzer.field(QStringLiteral("ID")).asInteger(), benutzer.field(QStringLiteral("NAME1")).asString()});
        t.Modell->setDataSet(&m_dm.PART(n));
        t.Modell->open();
        for (grid::GridView *v : {t.ViewAllgemein, t.ViewSachbearbeiter, t.ViewKontakt})
            v->setDataModel(t.Modell);
        t.Grid->setActiveView(t.ViewAllgemein);
    }
    // The parts as loaded; the controls' first steps below store what they show.
    std::array<TNummernKreisVorlageTeil, 4> geladen;
    // Copies, not references: teilAktivieren below calls teilSpeichern, which overwrites
    // m_dm.Teil(n) with the state of the still unticked controls. Without the copies a loaded
    // template would be lost here.
    for (int n = 1; n <= 4; ++n)
        geladen.at(std::size_t(n - 1)) = m_dm.Teil(n);
    m_fuellt = true;
    datumsListenFuellen();
    m_fuellt = false;
    // With the boxes still unticked, this disables the controls of all four parts; a new template
    // starts in that state.
    for (int n = 1; n <= 4; ++n)
        teilAktivieren(n);
    BeiBearbeitungComboBoxenFuellen = false;
    if (m_dm.Bearbeiten) {
        // First pass: all stored parts are switched on before any binding is set, because whether
        // a binding is available also depends on the other parts. The refills of the date lists
        // are held back meanwhile.
        m_fuellt = true;
        for (int n = 1; n <= 4; ++n) {
            TeilSteuerung &t = Teil(n);
            const TNummernKreisVorlageTeil &d = geladen.at(std::size_t(n - 1));
            if (!d.Aktiv)
                continue;
            t.Aktivieren->setChecked(true);
            t.Bezeichnung->setText(d.Bezeichnung);
        }
        m_fuellt = false;
        for (int n = 1; n <= 4; ++n) {
            TeilSteuerung &t = Teil(n);
            const TNummernKreisVorlageTeil &d = geladen.at(std::size_t(n - 1));
            if (!d.Aktiv)
                continue;
            // The tick in the first pass already ran this, but before the label was set. Running
            // it again stores the part with its label.
            teilAktivieren(n);
            // The flags are tested from user to contact to date. A contact is taken as a supplier
            // when its type says so, otherwise as a customer. A part with none of the flags keeps
            // "allgemein", which the constructor had set.
            if (d.ZuSachbearbeiter)
                t.Sachbearbeiter->setChecked(true);
            else if (d.ZuKontakt && m_dm.pub_TeilKontaktTyp(n) == ktLieferanten)
                t.Lieferant->setChecked(true);
            else if (d.ZuKontakt)
                t.Kunde->setChecked(true);
            else if (d.ZuDatum) {
                // Checking the button brings up the date sheet. The stored placeholder is then
                // selected with signals muted, and the second refill lets the other lists take it
                // into account. "<QUARTAL>", for example, selects "Das aktuelle Quartal". If the
                // text is not found, the index becomes -1 and the refill falls back to the first
                // entry.
                t.Datum->setChecked(true);
                m_fuellt = true;
                datumsListenFuellen();
                t.DatumsListe->setCurrentIndex(t.DatumsListe->findText(datumsText(d.Platzhalter), Qt::MatchFixedString));
                m_fuellt = false;
                datumsListenFuellen();
            }
            // The date was selected while signals were muted, so its handler stored nothing; this
            // call does.
            teilSpeichern(n, 0);
        }
        for (int i = 0; i < 4; ++i)
            TrennZeichen.at(std::size_t(i))->setText(m_dm.TrennZeichen(i + 1));
        // The position lists cannot be set yet, as they are filled with the labels on entering the
        // last page. positionenBetreten sees this flag, restores the stored places once and clears
        // it.
        BeiBearbeitungComboBoxenFuellen = true;
        RadioEinTyp->setChecked(true);
        if (gewaehlteArt(ComboBoxTyp) == -1)
            artWaehlen(ComboBoxTyp, int(m_dm.NummernKreisArt));
        typAuswahlUebernehmen();
        // Editing starts at the first parts page. seiteAnzeigen disables "Zurück" there, so the
        // welcome and kind pages cannot be reached.
        seiteAnzeigen(2);
    }
    // A template in use keeps its structure: activation, bindings, dates, positions and separators
    // are locked. Labels stay open, and so do the grids, where cellEditable admits just new rows.
    if (m_dm.NummernkreisVorlageWirdSchonVerwendet) {
        for (int n = 1; n <= 4; ++n) {
            TeilSteuerung &t = Teil(n);
            for (QWidget *w : std::initializer_list<QWidget *>{t.DatumsListe, t.Aktivieren, t.Allgemein, t.Sachbearbeiter, t.Kunde,
                                                               t.Lieferant, t.Datum})
                w->setEnabled(false);
        }
        for (QComboBox *b : Positionen)
            b->setEnabled(false);
        for (QLineEdit *e : TrennZeichen)
            e->setEnabled(false);
    }
    // Opening is no change.
    m_dm.DatenWurdenGeaendert = false;
    weiterStatus();
}

void TFO_NummernkreisVerwaltungNeuBearbeiten01::keyPressEvent(QKeyEvent *event)
{
    Balloon->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

// Marks the data as changed unless the dialog itself is filling controls or has not been shown
// yet. done() decides by this flag whether to ask before closing.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::geaendert()
{
    if (!m_fuellt && m_gezeigt)
        m_dm.DatenWurdenGeaendert = true;
}

void TFO_NummernkreisVerwaltungNeuBearbeiten01::seiteAnzeigen(int index)
{
    // The page is switched first, because positionenBetreten ends in positionGeaendert, which
    // allows saving only when the current index is already 4.
    Seiten->setCurrentIndex(index);
    Titel->setText(QString::fromUtf8(seitenTexte.at(std::size_t(index)).titel));
    Untertitel->setText(QString::fromUtf8(seitenTexte.at(std::size_t(index)).untertitel));
    // There is no way back from the welcome page, nor from the first parts page while editing.
    ButtonZurueck->setEnabled(index > 0 && !(m_dm.Bearbeiten && index == 2));
    // The last page shows only back, save and cancel.
    ButtonWeiter->setVisible(index < 4);
    ButtonHilfe->setVisible(index < 4);
    // Saving is off on entering any page. On the last one, positionenBetreten below lets
    // positionGeaendert decide again.
    ButtonSpeichern->setEnabled(false);
    if (index == 1) {
        // Proposes the kind held by the data module when none is chosen yet. The proposal is muted
        // so that opening the page does not count as a change.
        const bool vorher = m_fuellt;
        m_fuellt = true;
        if (RadioEinTyp->isChecked() && gewaehlteArt(ComboBoxTyp) == -1)
            artWaehlen(ComboBoxTyp, int(m_dm.NummernKreisArt));
        m_fuellt = vorher;
        // Called explicitly because the list sends no signal when its selection stays the same.
        typAuswahlUebernehmen();
    }
    if (index == 4)
        positionenBetreten();
    weiterStatus();
}

void TFO_NummernkreisVerwaltungNeuBearbeiten01::weiterKlick()
{
    Balloon->hideBalloon();
    const int seite = Seiten->currentIndex();
    // The part pages are stored before they are checked, since labelsPruefen looks at the data
    // module and not at the controls. A failed check keeps the user on the page.
    if (seite == 2 || seite == 3) {
        const int erster = seite == 2 ? 1 : 3;
        teilSpeichern(erster, 0);
        teilSpeichern(erster + 1, 0);
        if (!labelsPruefen(seite == 2 ? 1 : 2))
            return;
    }
    if (seite < 4 && ButtonWeiter->isEnabled())
        seiteAnzeigen(seite + 1);
}

void TFO_NummernkreisVerwaltungNeuBearbeiten01::zurueckKlick()
{
    Balloon->hideBalloon();
    if (Seiten->currentIndex() > 0 && ButtonZurueck->isEnabled())
        seiteAnzeigen(Seiten->currentIndex() - 1);
}

// Checks the labels of parts page 1 or 2, or of the whole record with 0 when saving. An empty
// result means passed and clears earlier markings; otherwise the named field is marked and
// explained in the balloon.
bool TFO_NummernkreisVerwaltungNeuBearbeiten01::labelsPruefen(int seite)
{
    const QString feld = m_dm.DatensatzPruefung(seite);
    if (feld.isEmpty()) {
        m_dm.SteuerElementZuordnung().FarbenDerSteuerelementeZuruecksetzen();
        return true;
    }
    showValidationErrors(m_dm.SteuerElementZuordnung(), *Balloon, feld);
    return false;
}

// While editing, the kind of the stored template stands, whatever the type page shows. For a new
// template the list may come out empty; weiterStatus then keeps "Weiter" disabled on that page.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::typAuswahlUebernehmen()
{
    // The kinds go to the template by value; an entry the lists do not offer is no kind.
    QList<TNummernKreisArt> arten;
    if (m_dm.Bearbeiten) {
        arten << m_dm.NummernKreisArt;
    } else if (RadioEinTyp->isChecked()) {
        const int art = gewaehlteArt(ComboBoxTyp);
        if (art >= 0)
            arten << TNummernKreisArt(art);
    } else {
        for (const QVariant &v : CheckGroupTypen->checkedValues())
            arten << TNummernKreisArt(v.toInt());
    }
    m_dm.NummernKreisVorlage().setVorgangsListe(arten);
}

// Sets "Weiter" from the current page alone; the welcome and position pages set no condition. It
// has to be called after every step that changes a kind, a part, a date or a table row, or the
// button shows an old state.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::weiterStatus()
{
    bool an = true;
    const int seite = Seiten->currentIndex();
    if (seite == 1) {
        if (RadioEinTyp->isChecked())
            an = gewaehlteArt(ComboBoxTyp) != -1;
        else
            an = !CheckGroupTypen->checkedValues().isEmpty();
    } else if (seite == 2 || seite == 3) {
        // The upper bound is fixed once from the start value: page 2 covers parts 1 and 2, page 3
        // parts 3 and 4. Switched-off parts are skipped, so a page without an active part lets the
        // user go on.
        for (int n = seite == 2 ? 1 : 3, bis = n + 1; n <= bis; ++n) {
            TeilSteuerung &t = Teil(n);
            if (!t.Aktivieren->isChecked())
                continue;
            if (t.Datum->isChecked()) {
                if (t.DatumsListe->currentText() == kKeineAngabe || t.DatumsListe->currentIndex() < 0)
                    an = false;
            } else if (m_dm.NummernKreisVorlage().IstMemTableLeer(n, &m_dm.PART(n))) {
                an = false;
            }
        }
    }
    ButtonWeiter->setEnabled(an);
}

// The one path from a part's controls into the template object. Customer and supplier merge into a
// single contact flag. The position is 0 for all callers except speichernKlick, so storing a part
// drops its place; that is why positionenBetreten restores places from GespeicherterTeil.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::teilSpeichern(int n, int position)
{
    TeilSteuerung &t = Teil(n);
    m_dm.NummernKreisVorlage().WerteSetzen(n, t.Aktivieren->isChecked(), t.Bezeichnung->text(), t.Kunde->isChecked() || t.Lieferant->isChecked(),
                                           t.Sachbearbeiter->isChecked(), t.Datum->isChecked(), t.DatumsListe->currentText(), position);
    // Copies the result back so that the data module and the template object hold the same part.
    m_dm.Teil(n) = m_dm.NummernKreisVorlage().Teil(n);
}

// Applies the state of the part's tick box. The order matters: everything in the box is switched
// on or off as a whole first, then the binding buttons and the lock for templates in use take back
// what must stay disabled.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::teilAktivieren(int n)
{
    TeilSteuerung &t = Teil(n);
    const bool an = t.Aktivieren->isChecked();
    t.Box->setEnabled(an && !m_dm.SchreibschutzAktiv);
    for (QWidget *w : t.Box->findChildren<QWidget *>())
        w->setEnabled(an);
    // Stored before the bindings are released, because bindungenFreigeben asks the template
    // object, which must already know the new state.
    teilSpeichern(n, 0);
    bindungenFreigeben(n);
    // A bound part switched off frees the binding for the others.
    if (!an)
        for (int k = 1; k <= 4; ++k)
            if (k != n && Teil(k).Aktivieren->isChecked())
                bindungenFreigeben(k);
    // The loop over all child controls above has enabled these again, so the lock from showEvent
    // has to be repeated.
    if (m_dm.NummernkreisVorlageWirdSchonVerwendet)
        for (QWidget *w : std::initializer_list<QWidget *>{t.DatumsListe, t.Aktivieren, t.Allgemein, t.Sachbearbeiter, t.Kunde, t.Lieferant, t.Datum})
            w->setEnabled(false);
    if (!m_fuellt) {
        datumsListenFuellen();
        weiterStatus();
    }
}

// Enables the three binding buttons of an active part unless the template object reports
// IstStandardSchonGesetzt for it. Customer and supplier also need contacts of that type in the
// database. "Allgemein" and "Datum" are left alone.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::bindungenFreigeben(int n)
{
    TeilSteuerung &t = Teil(n);
    const bool an = t.Aktivieren->isChecked() && !m_dm.NummernKreisVorlage().IstStandardSchonGesetzt(n);
    t.Sachbearbeiter->setEnabled(an);
    t.Kunde->setEnabled(an && m_dm.pub_KundenInDerDatenbankVorhanden);
    t.Lieferant->setEnabled(an && m_dm.pub_LieferantenInDerDatenbankVorhanden);
}

// Called after a binding choice in part n. If part 2 is bound to a customer, the other active
// parts lose their user, customer and supplier buttons; back on "allgemein" or "Datum", they get
// them again. Inactive parts are skipped, as teilAktivieren sets theirs when they are switched on.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::bindungenAndererTeile(int n, bool an)
{
    for (int k = 1; k <= 4; ++k) {
        TeilSteuerung &o = Teil(k);
        if (k == n || !o.Aktivieren->isChecked() || m_dm.NummernkreisVorlageWirdSchonVerwendet)
            continue;
        o.Sachbearbeiter->setEnabled(an);
        o.Kunde->setEnabled(an && m_dm.pub_KundenInDerDatenbankVorhanden);
        o.Lieferant->setEnabled(an && m_dm.pub_LieferantenInDerDatenbankVorhanden);
    }
}

// Gives no view while the date sheet is in front. The callers take that as nothing to edit, append
// or delete.
grid::GridView *TFO_NummernkreisVerwaltungNeuBearbeiten01::gezeigteAnsicht(int n) const
{
    const TeilSteuerung &t = m_teile.at(std::size_t(n - 1));
    return t.Blaetter->currentIndex() == 0 ? t.Grid->activeView() : nullptr;
}

void TFO_NummernkreisVerwaltungNeuBearbeiten01::kontaktListeFuellen(int n)
{
    // The list is taken from the contacts as filtered at the moment, so pub_KontaktdatenFiltern
    // must have run for the wanted type. The column title follows the supplier button, which is
    // already checked when toggled is emitted.
    grid::GridColumn *c = Teil(n).ViewKontakt->columnByFieldName(QStringLiteral("CUSTID"));
    c->editor().lookupItems.clear();
    for (const auto &[id, name] : m_dm.GefilterteKontakte())
        c->editor().lookupItems.append({id, name});
    c->setCaption(Teil(n).Lieferant->isChecked() ? KontaktTypBezeichnungen[ktLieferanten] : KontaktTypBezeichnungen[ktKunden]);
}

void TFO_NummernkreisVerwaltungNeuBearbeiten01::bindungGeklickt(int n, QRadioButton *knopf)
{
    TeilSteuerung &t = Teil(n);
    memtable::MemTable &tabelle = m_dm.PART(n);
    // Completes a row still being edited before another view of the same table comes forward.
    if (tabelle.isEditing())
        tabelle.post();
    t.Blaetter->setCurrentIndex(knopf == t.Datum ? 1 : 0);
    if (knopf == t.Allgemein) {
        t.Grid->setActiveView(t.ViewAllgemein);
    } else if (knopf == t.Sachbearbeiter) {
        t.Grid->setActiveView(t.ViewSachbearbeiter);
    } else if (knopf == t.Kunde || knopf == t.Lieferant) {
        m_dm.pub_KontaktdatenFiltern(knopf == t.Kunde ? ktKunden : ktLieferanten);
        kontaktListeFuellen(n);
        t.Grid->setActiveView(t.ViewKontakt);
    }
    // Only one part may be bound to a user or a contact.
    bindungenAndererTeile(n, knopf == t.Allgemein || knopf == t.Datum);
    teilSpeichern(n, 0);
    // During loading the caller refills the date lists and updates the button itself.
    if (!m_fuellt) {
        datumsListenFuellen();
        weiterStatus();
    }
}

void TFO_NummernkreisVerwaltungNeuBearbeiten01::datumsListenFuellen()
{
    // The old state is put back at the end instead of false, because showEvent calls this while
    // already muted and would otherwise be unmuted too early.
    const bool vorher = m_fuellt;
    m_fuellt = true;
    for (int n = 1; n <= 4; ++n) {
        QComboBox *b = Teil(n).DatumsListe;
        // A list filled for the first time starts at its first entry. Later refills keep the
        // selection and fall back to the first entry only if it has gone.
        const bool leer = b->count() == 0;
        m_dm.NummernKreisVorlage().FuelleComboBoxDatumsWerte(b, Teil(1).DatumsListe, Teil(2).DatumsListe, Teil(3).DatumsListe,
                                                              Teil(4).DatumsListe);
        if (leer || b->currentIndex() < 0)
            b->setCurrentIndex(0);
    }
    m_fuellt = vorher;
}

// Writes one grid cell into the part's table. False means nothing was written, because the field
// or the row was not found. Duplicates are reported but not refused: the value is already posted
// when the warning appears, and the result is still true.
bool TFO_NummernkreisVerwaltungNeuBearbeiten01::zelleSchreiben(int n, int record, int column, const QVariant &wert)
{
    TeilSteuerung &t = Teil(n);
    memtable::MemTable &tabelle = m_dm.PART(n);
    const QString feld = t.Modell->fieldNames().value(column);
    const QVariant id = t.Modell->value(record, t.Modell->fieldIndex(QStringLiteral("ID")));
    if (feld.isEmpty() || !zeileFinden(tabelle, id))
        return false;
    tabelle.edit();
    // Fields ending in "ID" are references: an empty, zero or negative value clears them, a
    // positive one is stored as a number. Other fields hold text cut to ten characters, so
    // "ABCDEFGHIJKL" becomes "ABCDEFGHIJ".
    if (wert.isNull() || (feld.endsWith(QLatin1String("ID")) && wert.toInt() <= 0))
        tabelle.field(feld).clear();
    else if (feld.endsWith(QLatin1String("ID")))
        tabelle.field(feld).setInteger(wert.toInt());
    else
        tabelle.field(feld).setString(wert.toString().left(10));
    tabelle.post();
    m_dm.DatenWurdenGeaendert = true;
    grid::GridView *v = gezeigteAnsicht(n);
    documents::TNummernKreisVorlage &vorlage = m_dm.NummernKreisVorlage();
    const QString fehler = QStringLiteral("Sie können keine doppelten Wertvorgaben");
    auto warnen = [&](const QString &text) {
        BalloonHintHinweisEinrichten(*Balloon);
        Balloon->setPlaySound(false);
        Balloon->showAt(t.Grid, text, BalloonHintAnzeigeDauer(int(text.size())), QStringLiteral("Doppelte Eingabe"));
    };
    if (feld.startsWith(QLatin1String("VALUE"))) {
        if (!wert.toString().isEmpty() && vorlage.IstWertSchonVorhanden(n, v, wert.toString()))
            warnen(QStringLiteral("Dieser Wert ist schon vorhanden.\n") + fehler + QStringLiteral(" machen."));
    } else if (feld == QLatin1String("CUSTID")) {
        // The table has one contact column for both types, so the button decides whether the
        // message speaks of a customer or a supplier.
        const TKontaktTyp art = t.Lieferant->isChecked() ? ktLieferanten : ktKunden;
        if (wert.toInt() > 0 && vorlage.IstKontaktSchonVorhanden(n, v, wert.toInt()))
            warnen(QStringLiteral("Dieser %1 wurde schon ausgewählt.\n%2\nfür einen %3 machen.")
                       .arg(KontaktTypBezeichnungen[art], fehler, KontaktTypNamen[art]));
    } else if (feld == QLatin1String("USERID")) {
        if (wert.toInt() > 0 && vorlage.IstSachbearbeiterSchonVorhanden(n, v, wert.toInt()))
            warnen(QStringLiteral("Dieser Sachbearbeiter wurde schon ausgewählt.\n%1\nfür einen Sachbearbeiter machen.").arg(fehler));
    }
    // Brings the stored value back into the grid, which matters where it was cut or cleared.
    t.Modell->rereadRecord(record);
    weiterStatus();
    return true;
}

// Rows can be deleted just in parts bound to a user, customer or supplier. General values,
// write-protected dialogs and templates in use are excluded.
bool TFO_NummernkreisVerwaltungNeuBearbeiten01::ZeilenLoeschbar(int n) const
{
    const TeilSteuerung &t = m_teile.at(std::size_t(n - 1));
    return !m_dm.SchreibschutzAktiv && !m_dm.NummernkreisVorlageWirdSchonVerwendet && t.Aktivieren->isChecked()
           && (t.Sachbearbeiter->isChecked() || t.Kunde->isChecked() || t.Lieferant->isChecked());
}

bool TFO_NummernkreisVerwaltungNeuBearbeiten01::ZeileLoeschen(int n)
{
    grid::GridView *v = gezeigteAnsicht(n);
    if (!ZeilenLoeschbar(n) || !v || v->focusedRecordIndex() < 0)
        return false;
    TeilSteuerung &t = Teil(n);
    memtable::MemTable &tabelle = m_dm.PART(n);
    // The ID is read before the removal, while the focused record still exists in the model.
    const QVariant id = t.Modell->value(v->focusedRecordIndex(), t.Modell->fieldIndex(QStringLiteral("ID")));
    if (!zeileFinden(tabelle, id))
        return false;
    tabelle.remove();
    t.Modell->reread();
    m_dm.DatenWurdenGeaendert = true;
    weiterStatus();
    return true;
}

// Adds an empty row when the focus is on the last row and that row is complete, so unfinished rows
// do not pile up. An empty table gives false as well. In the general view, "A" in VALUE1 is
// complete, while blanks alone are not; the bound views also need a user or contact above zero.
bool TFO_NummernkreisVerwaltungNeuBearbeiten01::ZeileAnhaengen(int n)
{
    grid::GridView *v = gezeigteAnsicht(n);
    TeilSteuerung &t = Teil(n);
    if (m_dm.SchreibschutzAktiv || !v || !t.Aktivieren->isChecked() || v->recordCount() == 0
        || v->focusedRecordIndex() != t.Modell->rowCount() - 1)
        return false;
    auto zelle = [&](const char *f) { return t.Modell->value(v->focusedRecordIndex(), t.Modell->fieldIndex(QLatin1String(f))); };
    bool komplett = false;
    if (v == t.ViewAllgemein)
        komplett = !zelle("VALUE1").toString().trimmed().isEmpty();
    else if (v == t.ViewSachbearbeiter)
        komplett = !zelle("VALUE2").toString().trimmed().isEmpty() && zelle("USERID").toInt() > 0;
    else
        komplett = !zelle("VALUE3").toString().trimmed().isEmpty() && zelle("CUSTID").toInt() > 0;
    if (!komplett)
        return false;
    memtable::MemTable &tabelle = m_dm.PART(n);
    tabelle.append();
    // Marks the row as new, so cellEditable leaves it open even when the template is in use.
    tabelle.field(QStringLiteral("CHECKED")).setBool(false);
    tabelle.post();
    t.Modell->reread();
    v->setFocusedRowIndex(v->rowCount() - 1);
    return true;
}

// Counts the ticked parts among the four. The running number is not included, which is why the
// callers compare with one more position than this.
int TFO_NummernkreisVerwaltungNeuBearbeiten01::aktiveTeile() const
{
    int n = 0;
    for (const TeilSteuerung &t : m_teile)
        n += t.Aktivieren->isChecked() ? 1 : 0;
    return n;
}

// Refills all five position lists, passing all five as input to each. Signals are muted because
// positionGeaendert calls this method itself.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::positionenFuellen()
{
    const bool vorher = m_fuellt;
    m_fuellt = true;
    for (QComboBox *b : Positionen)
        m_dm.NummernKreisVorlage().FuelleComboBox(b, Positionen[0], Positionen[1], Positionen[2], Positionen[3], Positionen[4]);
    m_fuellt = vorher;
}

// Prepares the last page from the parts as they are now, since labels and ticks may have changed
// since the last visit.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::positionenBetreten()
{
    for (int n = 1; n <= 4; ++n)
        teilSpeichern(n, 0);
    positionenFuellen();
    m_fuellt = true;
    for (QComboBox *b : Positionen)
        if (b->currentText().trimmed().isEmpty())
            b->setCurrentIndex(0);
    // The running number needs a place too, so n parts get n + 1 positions and n separators. With
    // two parts, positions one to three and separators one and two are open; the rest is reset, so
    // nothing from a part switched off remains.
    const int n = aktiveTeile();
    for (int i = 0; i < 5; ++i) {
        const bool an = i <= n;
        Positionen.at(std::size_t(i))->setEnabled(an);
        if (!an)
            Positionen.at(std::size_t(i))->setCurrentIndex(0);
    }
    for (int i = 0; i < 4; ++i) {
        const bool an = i < n;
        TrennZeichen.at(std::size_t(i))->setEnabled(an);
        if (!an)
            TrennZeichen.at(std::size_t(i))->clear();
    }
    m_fuellt = false;
    positionenFuellen();
    // Runs once, on the first visit while editing. Later visits keep what the user has arranged.
    if (BeiBearbeitungComboBoxenFuellen) {
        BeiBearbeitungComboBoxenFuellen = false;
        m_fuellt = true;
        // Each part goes to its stored place under the label it has now, so a part renamed on
        // the way does not lose its place.
        auto setzen = [&](int position, const QString &text) {
            // A place outside 1 to 5 means the part has none stored, and there is no list to set.
            if (position < 1 || position > 5)
                return;
            QComboBox *b = Positionen.at(std::size_t(position - 1));
            // Refilled before each placement, so the list is current with regard to the places
            // given so far.
            positionenFuellen();
            m_fuellt = true;
            b->setCurrentIndex(b->findText(text));
        };
        for (int k = 1; k <= 4; ++k)
            if (m_dm.GespeicherterTeil(k).Aktiv && Teil(k).Aktivieren->isChecked())
                setzen(m_dm.GespeicherterTeil(k).Position, Teil(k).Bezeichnung->text());
        setzen(m_dm.GespeicherterTeil(5).Position, kVariablerTeil);
        m_fuellt = false;
        positionenFuellen();
    }
    // The loops above enabled the controls by the number of parts, so a template in use has to be
    // locked again.
    if (m_dm.NummernkreisVorlageWirdSchonVerwendet) {
        for (QComboBox *b : Positionen)
            b->setEnabled(false);
        for (QLineEdit *e : TrennZeichen)
            e->setEnabled(false);
    }
    positionGeaendert();
}

// Joins the placeholders in position order and looks the result up in the allowed sequences. Parts
// without a date are left out: year, customer part, running number gives "<JAHR><NUMMER>" and
// passes. Month before the running number gives "<MONAT><NUMMER>" and fails, as does a running
// number in front of the year. Without any date the order is free.
bool TFO_NummernkreisVerwaltungNeuBearbeiten01::datumsFolgeGueltig() const
{
    QString folge;
    for (QComboBox *b : Positionen) {
        const QString text = b->currentText();
        if (text == kVariablerTeil) {
            folge += kLaufenderTeil;
            continue;
        }
        if (text == kKeineAngabe)
            continue;
        // A position list shows labels, so the part is found by its label, ignoring case. The
        // first active match counts, so two parts with the same label could not be told apart
        // here.
        for (const TeilSteuerung &t : m_teile)
            if (t.Aktivieren->isChecked() && t.Bezeichnung->text().compare(text, Qt::CaseInsensitive) == 0) {
                if (t.Datum->isChecked())
                    folge += datumsToken(t.DatumsListe);
                break;
            }
    }
    folge = folge.trimmed();
    return folge.isEmpty() || folge == kLaufenderTeil || ListeMitGueltigenDatumsWerten.contains(folge);
}

void TFO_NummernkreisVerwaltungNeuBearbeiten01::positionGeaendert()
{
    positionenFuellen();
    const bool gueltig = datumsFolgeGueltig();
    bool variabel = false;
    int belegt = 0;
    for (QComboBox *b : Positionen) {
        variabel = variabel || b->currentText() == kVariablerTeil;
        belegt += b->currentText() != kKeineAngabe && b->currentIndex() >= 0 ? 1 : 0;
    }
    // Saving needs the last page, write access, a valid date order and a place for the running
    // number.
    ButtonSpeichern->setEnabled(Seiten->currentIndex() == 4 && !m_dm.SchreibschutzAktiv && gueltig && variabel);
    // The warning waits until as many places are filled as there are parts plus the running
    // number. With two parts that is three; before that the order is merely unfinished and the
    // disabled button is enough.
    if (!gueltig && belegt >= aktiveTeile() + 1)
        // "eingestellten" spelled whole (once "eingestellen").
        MeldungHinweis(QStringLiteral("Die Reihenfolge der eingestellten Datumswerte ist falsch.\n"
                                      "Die Reihenfolge der einzelnen Datumswerte muss folgendermaßen aussehen:\n1. <JAHR>\n2. "
                                      "<QUARTAL>\n3. <MONAT>\n4. <TAG>\n\nDer variable Teil muss immer hinter den Datumswerten "
                                      "angeordnet werden."));
}

// Collects the final places, which the other calls of teilSpeichern leave at 0, and then hands
// over to done(), where checking and storing take place.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::speichernKlick()
{
    if (m_dm.SchreibschutzAktiv || !ButtonSpeichern->isEnabled())
        return;
    for (int n = 1; n <= 4; ++n) {
        int position = 0;
        // Searches from the last position down and stops at the first hit. A part shown in no
        // list, or one switched off, is stored with position 0.
        for (int i = 5; i >= 1 && position == 0; --i)
            if (Positionen.at(std::size_t(i - 1))->currentText() == Teil(n).Bezeichnung->text() && Teil(n).Aktivieren->isChecked())
                position = i;
        teilSpeichern(n, position);
    }
    int variabel = 0;
    for (int i = 1; i <= 5; ++i)
        if (Positionen.at(std::size_t(i - 1))->currentText() == kVariablerTeil)
            variabel = i;
    // Part 5 is the running number: it is active, has a fixed label and no binding or date, so
    // only its place varies.
    m_dm.NummernKreisVorlage().WerteSetzen(5, true, kLaufenderTeil, false, false, false, QString(), variabel);
    m_dm.Teil(5) = m_dm.NummernKreisVorlage().Teil(5);
    done(QDialog::Accepted);
}

// Does the actual saving and returns true only when the template was stored. The kinds and
// separators are transferred before the duplicate test, because the test compares the template
// object and must see it complete.
bool TFO_NummernkreisVerwaltungNeuBearbeiten01::speicherSchritt()
{
    if (m_dm.SchreibschutzAktiv)
        return false;
    if (!labelsPruefen(0))
        return false;
    typAuswahlUebernehmen();
    const int n = aktiveTeile();
    // Separators beyond the number of active parts are saved empty. With two parts, the first two
    // are taken from the fields and the last two are cleared.
    for (int i = 1; i <= 4; ++i)
        m_dm.TrennZeichen(i) = i <= n ? TrennZeichen.at(std::size_t(i - 1))->text() : QString();
    if (documents::IstGleicheNummernKreisVorlageVorhanden(m_dm.ZuVerwendendeTransaktion(), m_dm.ZuBearbeitungsID, m_dm.NummernKreisVorlage())) {
        MeldungHinweis(QStringLiteral("Diese Nummernkreisvorlage wurde schon in der Datenbank gespeichert. Jede Vorlage darf nur einmal vorkommen."),
                       QStringLiteral("Fehler bei Überprüfung..."));
        return false;
    }
    // Zero is the success code of the store call; any other result keeps the dialog open.
    return m_dm.VorlageInDatenBankSpeichern() == 0;
}

// The exit for saving, cancelling and F11; Escape and the window's close button arrive here as
// Rejected as well. Returning without the base call leaves the dialog open.
void TFO_NummernkreisVerwaltungNeuBearbeiten01::done(int result)
{
    Balloon->hideBalloon();
    if (result == QDialog::Accepted) {
        // After a failed check, a duplicate or a failed store the user stays in the dialog with
        // all entries intact.
        if (!speicherSchritt())
            return;
        FeroltForm::done(QDialog::Accepted);
        return;
    }
    if (result == QDialog::Rejected && m_dm.DatenWurdenGeaendert && !m_dm.SchreibschutzAktiv) {
        switch (FrageAenderungenSpeichern()) {
        case ferolt::ui::ButtonYes:
            // Saving needs the positions: only where "Speichern" could save.
            if (Seiten->currentIndex() == 4 && ButtonSpeichern->isEnabled())
                speichernKlick();
            // Reached with or without a save. speichernKlick has already closed the dialog through
            // its own call of done() if it succeeded; in the other cases the dialog stays open so
            // that the entries can be completed.
            return;
        case ferolt::ui::ButtonNo:
            break;
        default:
            return;
        }
    }
    // All closings without a save report Rejected to the caller, including F11 with its own code.
    FeroltForm::done(QDialog::Rejected);
}

} // namespace ferolt::numberranges
