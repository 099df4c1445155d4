/*
 * Shows the small master data: a navigation bar with a link per list, a grid with one view per
 * table layout, and a panel with the texts of the focused row. Nearly everything runs through
 * AnsichtAktivieren: a click on a link, the list wanted at the first show, and the re-reading
 * after a dialog or a deletion. It sets m_liste, m_view and m_viewIndex together, and until it
 * first succeeds the actions on rows do nothing. The data module lends the queries; the models use
 * them until the destructor detaches them. Settings and grid layouts are read at the first show
 * and written at destruction.
 */
#include "uFO_KleinStammdatenAnzeigen01.h"

#include "platform/os/Trash.h"
#include "reporting/documentstore/uUN_Dokumentenverwaltung.h"

#include "KleinstammdatenListen.h"
#include "uFO_KleinStammdatenAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Kleinstammdatenarten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "KleinstammdatenAktionen.h"
#include "platform/richtext/RichTextFormat.h"
#include "03_Kleinstammdaten/uUN_DokumentKategorien.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/os/Trash.h"
#include "platform/ui/BalloonHint.h"
#include "reporting/documentstore/uUN_Dokumentenverwaltung.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridTypes.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAbstractButton>
#include <QDir>
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextBrowser>
#include <QToolBox>
#include <QVBoxLayout>

namespace ferolt::lookupwindow {

namespace {

// Link colours: navy for a list that can be chosen, maroon for the one shown.
const QColor Navy(0, 0, 128);
const QColor Maroon(128, 0, 0);

// The terms' list: the data set's columns and the calculated "Standard für..." text.
class StandardFuerModell : public QIdentityProxyModel
{
public:
    // The flag chooses the set of abbreviations in StandardFuerText; true is for the payment
    // terms, which also know the credit notes.
    StandardFuerModell(bool zahlung, QObject *parent) : QIdentityProxyModel(parent), m_zahlung(zahlung) {}

    // The extra column comes after those of the source, so their numbers stay as they are. A valid
    // parent has no columns, because the table is flat. The source must be set before this is
    // called.
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : sourceModel()->columnCount() + 1;
    }
    // The base class asks the source for each index, and the source has no such column, so it
    // would give an invalid one. The index for the extra column is therefore made here, within the
    // range of the rows.
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (!parent.isValid() && column == extra() && row >= 0 && row < rowCount())
            return createIndex(row, column);
        return QIdentityProxyModel::index(row, column, parent);
    }
    // No cell of a flat table has a parent, and the answer needs no detour through the source.
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    // Goes through index() above, so that a step sideways from a normal cell can also reach the
    // extra column.
    QModelIndex sibling(int row, int column, const QModelIndex &) const override { return index(row, column); }
    // The calculated cell has no counterpart in the source. Without this test the base class would
    // form a source index one column past the last.
    QModelIndex mapToSource(const QModelIndex &i) const override
    {
        return i.isValid() && i.column() == extra() ? QModelIndex() : QIdentityProxyModel::mapToSource(i);
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (i.isValid() && i.column() == extra()) {
            // Text is all this cell offers; for colours, alignment and other roles the empty value
            // leaves the view its defaults.
            if (role != Qt::DisplayRole && role != Qt::EditRole)
                return {};
            // The cast is unchecked: this proxy may be placed on a DatasetModel and on nothing
            // else.
            auto *quelle = static_cast<grid::DatasetModel *>(sourceModel());
            return StandardFuerText(m_zahlung, [&](const char *feld) {
                // Row numbers are the same in proxy and source, so the row can be used directly. A
                // flag the data set does not have counts as 0 and hence as not set.
                const int spalte = quelle->fieldIndex(QLatin1String(feld));
                return spalte < 0 ? 0 : quelle->value(i.row(), spalte).toInt();
            });
        }
        return QIdentityProxyModel::data(i, role);
    }
    // The field name ties the column declared by kondition() to the calculated one, so it must
    // match the name given there.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && section == extra()) {
            if (role == grid::FieldNameRole)
                return QStringLiteral("DEFAULT_CONDITIONS_DISPLAY");
            if (role == grid::ValueTypeRole)
                return QStringLiteral("String");
            if (role == Qt::DisplayRole)
                return QStringLiteral("Standard für...");
            return {};
        }
        return QIdentityProxyModel::headerData(section, o, role);
    }
    // The base class would look the flags up through the invalid source index. The cell can be
    // focused and selected but not edited.
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        return i.isValid() && i.column() == extra() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : QIdentityProxyModel::flags(i);
    }

private:
    // Asked anew each time, since the source's column count can change with its data set. With 20
    // source columns, numbered 0 to 19, the extra one is 20.
    int extra() const { return sourceModel() ? sourceModel()->columnCount() : 0; }
    bool m_zahlung;
};

// After a data change "Bearbeiten" (and "Löschen") follow the row count on these lists; the
// third group (letter, purchase-order and price-request categories and states, calculation
// templates) keeps the states set when the list was shown.
enum class Folge { Beide, NurBearbeiten, Keine };

// A table in neither list falls under Beide: SUP_COUNTRIES lets both buttons follow the rows,
// SUP_ORDER_STATES just "Bearbeiten". Names must match exactly.
Folge folgeZuTabelle(const QString &t)
{
    static const QStringList nurBearbeiten{QStringLiteral("SUP_OFFER_STATES"), QStringLiteral("SUP_ORDER_STATES"),
                                           QStringLiteral("SUP_DELIVERY_STATES")};
    static const QStringList keine{QStringLiteral("SUP_LETTER_CATEGORIES"), QStringLiteral("SUP_LETTER_STATES"),
                                   QStringLiteral("SUP_CALCULATION_TEMPLATES"), QStringLiteral("SUP_PURCHASE_ORDER_CATEGORIES"),
                                   QStringLiteral("SUP_PURCHASE_ORDER_STATES"), QStringLiteral("SUP_PRICE_INQUIRY_CATEGORIES"),
                                   QStringLiteral("SUP_PRICE_INQUIRY_STATES")};
    if (nurBearbeiten.contains(t))
        return Folge::NurBearbeiten;
    return keine.contains(t) ? Folge::Keine : Folge::Beide;
}

} // namespace

// The splitter between the properties panel and the list.
struct TFO_KleinStammdatenAnzeigen01::Store : PropertiesStore
{
    explicit Store(TFO_KleinStammdatenAnzeigen01 *f) : form(f) {}
    // The splitter's state is binary, so it is written as Base64 to fit into a text value.
    void storeTo(SettingsText &text) const override
    {
        text.setValue(QStringLiteral("cxPropertiesStore"), QStringLiteral("cxSplitter.Position"),
                      QString::fromLatin1(form->Splitter->saveState().toBase64()));
    }
    void restoreFrom(const SettingsText &text) override
    {
        // Without a stored value the splitter keeps the proportions set by the constructor.
        const QString wert = text.value(QStringLiteral("cxPropertiesStore"), QStringLiteral("cxSplitter.Position"));
        if (!wert.isEmpty())
            form->Splitter->restoreState(QByteArray::fromBase64(wert.toLatin1()));
    }
    // Not owned. The form owns the store, so the pointer is valid as long as the store is; the
    // Splitter it reads exists from the constructor on.
    TFO_KleinStammdatenAnzeigen01 *form;
};

// Builds the whole window but opens no list; that waits for FormShow. The order matters in places:
// the pages exist before the links put on them, and the grid exists before its views. The queries
// handed to the models belong to dm, which has to outlive this window.
TFO_KleinStammdatenAnzeigen01::TFO_KleinStammdatenAnzeigen01(TFO_KleinStammdatenAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_store(std::make_unique<Store>(this))
{
    setObjectName(KleinStammdatenSpeicherName);
    setWindowTitle(QStringLiteral("Kleinstammdaten bearbeiten..."));
    setProperty("HelpContext", 103010001);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1100, 720);

    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    haupt->addLayout(oben, 1);

    NavBar = new QToolBox(this);
    NavBar->setObjectName(QStringLiteral("dxNavBarKleinstammdaten"));
    NavBar->setFixedWidth(250);
    oben->addWidget(NavBar);
    // Kept by group number, so that the loop over the lists can add each link to the right page.
    QVBoxLayout *gruppenLayouts[AnzahlGruppen];
    for (int g = 0; g < AnzahlGruppen; ++g) {
        auto *seite = new QWidget(NavBar);
        // FormShow recognises the page by this name when it opens the group of the wanted entry.
        seite->setObjectName(QLatin1String(NavigationsGruppen()[g].Name));
        gruppenLayouts[g] = new QVBoxLayout(seite);
        NavBar->addItem(seite, QString::fromUtf8(NavigationsGruppen()[g].Titel));
    }
    for (const TKleinstammdatenListe &l : KleinstammdatenListen()) {
        auto *link = new QLabel(NavBar->widget(l.Gruppe));
        // For the currencies this is "RzURLLabelWaehrungen". AnsichtAktivieren composes the same
        // name to find the link of the list it shows.
        const QString name = QStringLiteral("RzURLLabel") + QLatin1String(l.Link);
        link->setObjectName(name);
        // The plain caption is kept as a property because linkFarbeSetzen writes the label's text
        // anew from it; it must be set before the first call.
        link->setProperty("LinkText", QString::fromUtf8(l.LinkText));
        link->setTextFormat(Qt::RichText);
        link->setCursor(Qt::PointingHandCursor);
        // Tab reaches the link and Enter follows it (keyPressEvent), as a click does.
        link->setFocusPolicy(Qt::TabFocus);
        // The transparent border takes up the room of the dotted one, so the text does not jump
        // when the link gets the focus.
        link->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; } QLabel:focus { border: 1px dotted palette(text); }"));
        linkFarbeSetzen(link, false);
        // Hidden links are reached only through their entry index.
        link->setVisible(!l.Versteckt);
        // This blocks the mouse and the keyboard but not LinkKlicken, which emits the signal
        // itself.
        link->setEnabled(!l.Versteckt);
        // The number is copied so that each connection carries its own list.
        const int view = l.ViewIndex;
        connect(link, &QLabel::linkActivated, this, [this, view] { AnsichtAktivieren(view); });
        gruppenLayouts[l.Gruppe]->addWidget(link);
        // Stored in lower case, as Link() lowers the name it looks for. The link names are not
        // written uniformly: "Zahlungsbedingungen_Debitorisch" stands beside
        // "ZahlungsBedingungen_Ausgleich".
        m_links.insert(name.toLower(), link);
    }
    for (QVBoxLayout *l : gruppenLayouts)
        l->addStretch(1);
    // The groups' titles take the focus too, so that Space opens a group without the mouse.
    for (QAbstractButton *b : NavBar->findChildren<QAbstractButton *>(QStringLiteral("qt_toolbox_toolboxbutton")))
        b->setFocusPolicy(Qt::TabFocus);
    NavBar->setCurrentIndex(0);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("cxSplitter"));
    oben->addWidget(Splitter, 1);
    auto *eigenschaftenBox = new QGroupBox(QStringLiteral("Eigenschaften"), Splitter);
    auto *el = new QVBoxLayout(eigenschaftenBox);
    Eigenschaften = new QTextBrowser(eigenschaftenBox);
    Eigenschaften->setObjectName(QStringLiteral("Eigenschaften"));
    el->addWidget(Eigenschaften);
    Splitter->addWidget(eigenschaftenBox);

    ListBox = new QGroupBox(QStringLiteral("Liste"), Splitter);
    auto *ll = new QVBoxLayout(ListBox);
    cxGridKleinstammDaten = new grid::GridControl(ListBox);
    cxGridKleinstammDaten->setObjectName(QStringLiteral("cxGridKleinstammDaten"));
    ll->addWidget(cxGridKleinstammDaten, 1);
    Splitter->addWidget(ListBox);
    // Index 0 is the properties panel and 1 the list, in the order they were added. Room is shared
    // out about one to three until a stored position is restored.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 3);

    auto aktion = [this](const char *name, const QString &text, int taste) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        // A key of 0 means no shortcut, as with the exchange rate action.
        if (taste)
            a->setShortcut(QKeySequence(taste));
        // A shortcut works while its action belongs to a widget; without this the function keys
        // would do nothing.
        addAction(a);
        return a;
    };
    ActionNeu = aktion("ActionNeu", QStringLiteral("Neu"), Qt::Key_F2);
    ActionBearbeiten = aktion("ActionBearbeiten", QStringLiteral("Bearbeiten"), Qt::Key_F3);
    ActionLoeschen = aktion("ActionLoeschen", QStringLiteral("Löschen"), Qt::Key_F4);
    ActionWechselkurseAktualisieren = aktion("ActionWechselkurseAktualisieren", QStringLiteral("Wechselkurse aktualisieren..."), 0);
    ActionSchliessen = aktion("ActionSchliessen", QStringLiteral("Schließen"), Qt::Key_F12);
    // Makes a button that mirrors an action, so that the rest of the code changes the action
    // alone. The name follows from the action's: "ActionNeu" without its first six characters
    // gives "ButtonNeu".
    auto knopf = [this](QAction *a, QBoxLayout *in) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QStringLiteral("Button") + a->objectName().mid(6));
        // In a dialog Enter would otherwise press such a button, for instance from within the
        // list.
        b->setAutoDefault(false);
        // The signal below reports later changes only, so the present state is taken over here.
        b->setEnabled(a->isEnabled());
        b->setVisible(a->isVisible());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        // With the button as context the connection ends when the button is destroyed.
        connect(a, &QAction::changed, b, [a, b] {
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
        in->addWidget(b);
    };
    auto *listenKnoepfe = new QHBoxLayout;
    for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen, ActionWechselkurseAktualisieren})
        knopf(a, listenKnoepfe);
    listenKnoepfe->addStretch(1);
    ll->addLayout(listenKnoepfe);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    knopf(ActionSchliessen, unten);
    haupt->addLayout(unten);
    connect(ActionSchliessen, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    connect(ActionNeu, &QAction::triggered, this, &TFO_KleinStammdatenAnzeigen01::AktionNeu);
    connect(ActionBearbeiten, &QAction::triggered, this, &TFO_KleinStammdatenAnzeigen01::AktionBearbeiten);
    connect(ActionLoeschen, &QAction::triggered, this, &TFO_KleinStammdatenAnzeigen01::AktionLoeschen);
    connect(cxGridKleinstammDaten, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        // m_liste is tested first because m_view is set together with it. Rows of another kind
        // than data, such as group headings, have no record to edit.
        if (!m_liste || row < 0 || m_view->rowKind(row) != grid::RowKind::Data)
            return;
        if (QLatin1String(m_liste->Tabelle) == QLatin1String("SUP_PRICE_INQUIRY_STATES"))
            return;
        AktionBearbeiten();
    });
    connect(ActionWechselkurseAktualisieren, &QAction::triggered, this, [this] {
        // The refresh changes the currencies: the right to edit small master data.
        const auto &recht = gridAktionsDienste().rechtErteilt;
        // If no rights service is installed, the right counts as missing and the rates stay as
        // they are.
        if (!recht || !recht(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
            MeldungFehlendeRechte();
            return;
        }
        m_dm.pub_WechselkurseAktualisieren();
        // View index 2 is the currency list. Another list shows no rates and need not be read
        // again.
        if (m_viewIndex == 2)
            AnsichtAktivieren(2);
    });

    // One view per table (two for the text templates); every view read-only.
    for (const TKleinstammdatenView &v : KleinstammdatenViews()) {
        // The views are made in the order of KleinstammdatenViews(), so that a list's View number
        // finds both its grid view and its model.
        grid::GridView *view = cxGridKleinstammDaten->addView(grid::ViewKind::DBTable, v.Name);
        view->setKeyFieldName(QStringLiteral("ID"));
        view->setColumnAutoWidth(true);
        view->setGroupByBox(false);
        for (const TViewSpalte &s : v.Spalten) {
            // The view's name in front keeps the column names apart, since fields like ID occur in
            // each view.
            grid::GridColumn *c = view->addColumn(v.Name + QLatin1String(s.Feld), QLatin1String(s.Feld), QString::fromUtf8(s.Titel));
            c->setVisible(s.Sichtbar);
            // Visibility and selectability are independent: ID has neither, while the language
            // slots are hidden but can be chosen.
            c->setVisibleForCustomization(s.Waehlbar);
            switch (s.Art) {
            case SpaltenArt::Standard:
            case SpaltenArt::Kontrollkaestchen:
                c->setEditorKind(grid::EditorKind::CheckBox);
                break;
            case SpaltenArt::Benutzer:
                // The column holds user numbers; the lookup list, taken from the data module when
                // the window is built, turns them into names.
                c->setEditorKind(grid::EditorKind::LookupComboBox);
                for (const auto &[id, name] : m_dm.BenutzerNamen())
                    c->editor().lookupItems.push_back({id, name});
                break;
            case SpaltenArt::Datum:
                c->setEditorKind(grid::EditorKind::Date);
                break;
            case SpaltenArt::Preistyp:
                c->setEditorKind(grid::EditorKind::ImageComboBox);
                // A stored 1 is shown as "EK" and a 2 as "VK".
                c->editor().imageItems = {{1, -1, QStringLiteral("EK")}, {2, -1, QStringLiteral("VK")}};
                break;
            case SpaltenArt::Ordnernummer:
                // Changes the display alone; the cell keeps its number.
                c->editor().onGetDisplayText = [](const QVariant &w) { return ferolt::lookups::KategorieOrdnernummerFormatieren(w.toInt()); };
                break;
            case SpaltenArt::Mahnstufe:
                // The items come from the basic settings and are filled in by FormShow.
                c->setEditorKind(grid::EditorKind::ImageComboBox);
                break;
            default:
                break;
            }
        }
        auto *modell = new grid::DatasetModel(this);
        modell->setKeyFieldName(QStringLiteral("ID"));
        // Two views share the table SUP_TEXT_TEMPLATES, so the table name does not tell which
        // query is meant. The view whose name ends in "2" passes 2, the rest pass 0.
        modell->setDataSet(&m_dm.ListenQuery(v.Tabelle, v.Name.endsWith(QLatin1Char('2')) ? 2 : 0));
        // The list keeps the model itself even when a proxy is placed in front of it below, since
        // opening, closing and locating work on the data set.
        m_modelle << modell;
        if (v.Tabelle == QLatin1String("SUP_DELIVERY_CONDITIONS") || v.Tabelle == QLatin1String("SUP_PAYMENT_CONDITIONS")) {
            auto *proxy = new StandardFuerModell(v.Tabelle == QLatin1String("SUP_PAYMENT_CONDITIONS"), this);
            // The source comes first: the proxy's column count reads it and would follow a null
            // pointer if the view asked earlier.
            proxy->setSourceModel(modell);
            view->setDataModel(proxy);
        } else {
            view->setDataModel(modell);
        }
        // Other views can report changes too, for example while they are being opened; the buttons
        // belong to the one on display.
        connect(view, &grid::GridView::rowsChanged, this, [this, view] {
            if (view == m_view)
                aktionenNachDatenAenderung();
        });
        // Only the lists with properties follow the focused row.
        if (QStringList{QStringLiteral("SUP_DELIVERY_CONDITIONS"), QStringLiteral("SUP_PAYMENT_CONDITIONS"), QStringLiteral("SUP_TEXT_TEMPLATES"),
                        QStringLiteral("SUP_VAT_EXEMPTION_REASONS")}.contains(v.Tabelle))
            connect(view, &grid::GridView::focusChanged, this, [this, view] {
                if (view == m_view)
                    EigenschaftenAnzeigen(m_viewIndex);
            });
        m_views << view;
    }

    AdvPopupMenuKleinstammdaten = new QMenu(this);
    AdvPopupMenuKleinstammdaten->setObjectName(QStringLiteral("AdvPopupMenuKleinstammdaten"));
    cxGridKleinstammDaten->setPopupMenu(AdvPopupMenuKleinstammdaten);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGridKleinstammDaten);
    // The menu is filled anew at each opening, because the export name belongs to the list shown
    // at that moment.
    connect(AdvPopupMenuKleinstammdaten, &QMenu::aboutToShow, this, [this] {
        AdvPopupMenuKleinstammdaten->clear();
        QMenu *sub = AdvPopupMenuKleinstammdaten->addMenu(QStringLiteral("Ansicht-Optionen"));
        GridActions->AktualisiereGridZeiger(cxGridKleinstammDaten, m_exportName, daKeineAngabe);
        // Set before ErgaenzeMenuEintraege is called, which adds its entries to the menu named
        // here.
        GridActions->gabPopupMenu = sub;
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        // Switched off after the call above has turned all options on; the other way round it
        // would come back.
        o.FilterZeile = false;
        TGridDruckOptionen &d = GridActions->gabDruckOptionen;
        // Starts again from the defaults, so that nothing set for an earlier opening remains.
        d = TGridDruckOptionen{};
        d.DruckOptionenAnzeigen = true;
        d.PDFNachErzeugungAnzeigen = true;
        d.SeitenAusrichtung = poPortrait;
        GridActions->ErgaenzeMenuEintraege(o);
    });
}

TFO_KleinStammdatenAnzeigen01::~TFO_KleinStammdatenAnzeigen01()
{
    HourglassCursor sanduhr;
    // A window that was built but not shown has neither restored nor changed anything, and saving
    // would replace the stored settings with its initial state.
    if (m_angezeigt) {
        // An exception must not leave a destructor, so a failure to save the settings is dropped
        // and the cleaning up goes on.
        try {
            FormEinstellungenSpeichern(m_store.get(), KleinStammdatenSpeicherName);
        } catch (...) {
        }
        const QString layoutDatei = listLayoutFile(this);
        if (!layoutDatei.isEmpty())
            GridLayoutSpeichern(cxGridKleinstammDaten, layoutDatei);
    }
    // The queries belong to the data module, while the models are deleted later as children of the
    // window. Detached here, they no longer touch a data set on their way out.
    for (grid::DatasetModel *m : std::as_const(m_modelle))
        m->setDataSet(nullptr);
    // It holds a pointer to the grid and is therefore released while the grid still exists.
    GridActions.reset();
}

// Gives nullptr for an unknown name. Blanks at the ends and upper or lower case make no
// difference.
QLabel *TFO_KleinStammdatenAnzeigen01::Link(const QString &Name) const { return m_links.value(Name.trimmed().toLower()); }

void TFO_KleinStammdatenAnzeigen01::LinkKlicken(const QString &Name)
{
    // Emitting the signal takes the same path as a click and also works for hidden and disabled
    // links. An unknown name does nothing.
    if (QLabel *l = Link(Name))
        emit l->linkActivated(QStringLiteral("#"));
}

void TFO_KleinStammdatenAnzeigen01::linkFarbeSetzen(QLabel *link, bool aktuell)
{
    const QColor farbe = aktuell ? Maroon : Navy;
    link->setProperty("LinkFarbe", farbe);
    // The colour is part of the HTML, so the whole text is written again: navy gives "#000080" and
    // maroon "#800000". Both values go in with one arg call, so a percent sign in a caption could
    // not be taken for a placeholder.
    link->setText(QStringLiteral("<a href=\"#\" style=\"color:%1\">%2</a>")
                      .arg(farbe.name(), link->property("LinkText").toString().toHtmlEscaped()));
}

void TFO_KleinStammdatenAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Runs at the first show alone; when the window is hidden and shown again, the list and the
    // focused row stay.
    if (!m_angezeigt)
        FormShow();
}

void TFO_KleinStammdatenAnzeigen01::FormShow()
{
    // Set at the start, so that a further show event does not run this a second time. It also
    // tells the destructor that there is something to save.
    m_angezeigt = true;
    HourglassCursor sanduhr;
    FormEinstellungenWiederherstellen(m_store.get(), KleinStammdatenSpeicherName);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridKleinstammDaten, layoutDatei);
    GridServerSortierungEinrichten(cxGridKleinstammDaten, QString());
    GridSpeicherOptionenRegistrieren(cxGridKleinstammDaten);

    m_viewIndex = 0;
    m_dm.BenutzerNamen();
    // The caller leaves the wanted entry in the data module before the window is shown. Above
    // KleinstammdatenArtLetzte no list is opened, m_liste stays null and the row actions do
    // nothing until the user picks a link.
    const int eintrag = m_dm.TempEintragsIndex;
    if (eintrag <= KleinstammdatenArtLetzte) {
        // The entry index is turned into a label name and the link is followed, which also reaches
        // the lists whose links are hidden.
        LinkKlicken(KleinstammdatenLabelNameHolen(eintrag));
        const QString gruppe = KleinstammdatenNavigationsGruppeHolen(eintrag);
        // Opens the page the link stands on; if no name matches, the first page stays open.
        for (int g = 0; g < NavBar->count(); ++g)
            if (NavBar->widget(g)->objectName().compare(gruppe, Qt::CaseInsensitive) == 0)
                NavBar->setCurrentIndex(g);
    }

    ferolt::ui::PickItemList stufen;
    // If the settings are not available, the items stay empty and the column simply has no names
    // to offer.
    if (TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->GrundEinstellungen())
        g->glKonfiguration->GrundEinstellungen()->MahnstufenComboboxFuellen(stufen, QString(), false);
    for (grid::GridView *v : std::as_const(m_views))
        if (grid::GridColumn *c = v->columnByFieldName(QStringLiteral("DUNNING_LEVEL")); c && v->name().endsWith(QLatin1Char('2'))) {
            // Emptied first, so that the column holds just the levels from the settings.
            c->editor().imageItems.clear();
            for (const ferolt::ui::PickItem &i : stufen.items())
                c->editor().imageItems.push_back({i.value, -1, i.description});
        }
}

grid::DatasetModel *TFO_KleinStammdatenAnzeigen01::modell(int view) const
{
    // Outside the range the result is nullptr. The callers here pass the View of a list record,
    // which is within it, and use the result without a test.
    return view >= 0 && view < m_modelle.size() ? m_modelle[view] : nullptr;
}

// Closes the list shown so far, sets the filter, opens the new list and adapts grid, buttons and
// properties. Calling it with the current index reads the same list again, which neuLesen and
// AktionLoeschen rely on.
void TFO_KleinStammdatenAnzeigen01::AnsichtAktivieren(int ViewIndex)
{
    // An unknown index leaves the window as it is, with the previous list still open.
    const TKleinstammdatenListe *liste = ListeZuViewIndex(ViewIndex);
    if (!liste)
        return;
    HourglassCursor sanduhr;
    // All links go back to navy first, so the previous one need not be remembered.
    for (QLabel *l : std::as_const(m_links))
        linkFarbeSetzen(l, false);
    if (QLabel *l = Link(QStringLiteral("RzURLLabel") + QLatin1String(liste->Link)))
        linkFarbeSetzen(l, true);
    ActionWechselkurseAktualisieren->setVisible(ViewIndex == 2);

    // The list shown so far is closed before the next opens, the same one too.
    if (m_liste)
        modell(m_liste->View)->close();
    grid::GridView *view = m_views[liste->View];
    // Unchecked cast: the data sets given to these models are the module's FbQuery objects.
    auto *q = static_cast<db::FbQuery *>(modell(liste->View)->dataSet());
    cxGridKleinstammDaten->setActiveView(view);
    // The query is closed at this point, so the value takes effect with the next open. Lists with
    // a common view get their rows through it: "Angebote" sets KIND to 1 and "Aufträge" to 2 on
    // the same query.
    if (liste->FilterFeld)
        q->param(QLatin1String(liste->FilterFeld)).setInteger(liste->FilterWert);
    modell(liste->View)->open();
    if (view->rowCount() > 0)
        view->setFocusedRowIndex(0);
    if (grid::GridColumn *c = view->columnByFieldName(QStringLiteral("DUNNING_LEVEL")); c && liste->View == m_views.indexOf(view)) {
        // Reminders (22) and letters (24) share this view, but a dunning level makes sense for
        // reminders alone. Both cases set it explicitly, because the other list or a loaded layout
        // may have left the column differently.
        if (ViewIndex == 22) {
            c->setVisible(true);
            c->setVisibleForCustomization(true);
        } else if (ViewIndex == 24) {
            c->setVisible(false);
            c->setVisibleForCustomization(false);
        }
    }
    ListBox->setTitle(QString::fromUtf8(liste->Titel));
    m_exportName = QString::fromUtf8(liste->ExportName);

    ActionNeu->setEnabled(true);
    // Without rows there is nothing to edit or delete, whereas "Neu" is possible on an empty list.
    ActionBearbeiten->setEnabled(view->rowCount() > 0);
    ActionLoeschen->setEnabled(ActionBearbeiten->isEnabled());

    // The purchase-order states have no dialog: "Neu" and "Bearbeiten" stay off there.
    if (QLatin1String(liste->Tabelle) == QLatin1String("SUP_PURCHASE_ORDER_STATES")) {
        // Has to follow the general enabling above, which would undo it. "Löschen" is left as the
        // row count decided.
        ActionNeu->setEnabled(false);
        ActionBearbeiten->setEnabled(false);
    }

    // The three are set together and after the opening. While the new view loads, its signals are
    // compared with the old m_view and ignored, unless the same view is opened again.
    m_liste = liste;
    m_viewIndex = ViewIndex;
    m_view = view;
    // Called directly, because the focus signal of the first row may have come before m_view was
    // set.
    EigenschaftenAnzeigen(ViewIndex);
    view->setCustomizationFormVisible(false);
    view->expandAll();
}

void TFO_KleinStammdatenAnzeigen01::aktionenNachDatenAenderung()
{
    // Before the first list is shown m_view is not set either, so this test guards the access
    // below.
    if (!m_liste)
        return;
    const Folge f = folgeZuTabelle(QLatin1String(m_liste->Tabelle));
    if (f == Folge::Keine)
        return;
    const bool zeilen = m_view->rowCount() > 0;
    if (QLatin1String(m_liste->Tabelle) != QLatin1String("SUP_PURCHASE_ORDER_STATES"))
        ActionBearbeiten->setEnabled(zeilen);
    // For the offer, order and delivery states "Löschen" keeps the state it had when the list was
    // opened.
    if (f == Folge::Beide)
        ActionLoeschen->setEnabled(zeilen);
}

namespace {

bool rechtPruefen(const char *recht)
{
    // A missing service is treated like a refused right. The message is given here, so callers
    // just return.
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    if (erteilt && erteilt(QLatin1String(recht)))
        return true;
    MeldungFehlendeRechte();
    return false;
}

// The cache areas a deletion in the table marks as changed.
QList<TKleinstammdatenAenderungen> bereiche(const QString &t)
{
    // The countries name two areas because AktionLoeschen removes their VAT sets as well.
    static const QHash<QString, QList<TKleinstammdatenAenderungen>> b{
        {QStringLiteral("SUP_CONTACT_CATEGORIES"), {ksdaKontaktkategorienAktualisieren}},
        {QStringLiteral("SUP_COUNTRIES"), {ksdaLaenderAktualisieren, ksdaMehrwertSteuerSaetzeAktualisieren}},
        {QStringLiteral("SUP_CURRENCIES"), {ksdaWaehrungenAktualisieren}},
        {QStringLiteral("SUP_DELIVERY_CONDITIONS"), {ksdaLieferkonditionenAktualisieren}},
        {QStringLiteral("SUP_ORDER_CATEGORIES"), {ksdaAuftragsKategorienAktualisieren}},
        {QStringLiteral("SUP_ORDER_STATES"), {ksdaAuftragsStatuusAktualisieren}},
        {QStringLiteral("SUP_OFFER_CATEGORIES"), {ksdaAngebotsKategorienAktualisieren}},
        {QStringLiteral("SUP_OFFER_STATES"), {ksdaAngebotsStatuusAktualisieren}},
        {QStringLiteral("SUP_PAYMENT_CONDITIONS"), {ksdaZahlungskonditionenAktualisieren}},
        {QStringLiteral("SUP_PRICELISTS"), {ksdaPreislistenAktualisieren}},
        {QStringLiteral("SUP_PRODUCT_CATEGORIES"), {ksdaProduktKategorienAktualisieren}},
        {QStringLiteral("SUP_PRODUCT_ENTITIES"), {ksdaProduktEinheitenAktualisieren}},
        {QStringLiteral("SUP_SALUTATIONS"), {ksdaAnredenAktualisieren}},
        {QStringLiteral("SUP_TITLES"), {ksdaTitelAktualisieren}},
        {QStringLiteral("SUP_TEXT_TEMPLATES"), {ksdaTextBausteineAktualisieren, ksdaTexteAktualisieren}},
        {QStringLiteral("SUP_DELIVERY_CATEGORIES"), {ksdaLieferscheinKategorienAktualisieren}},
        {QStringLiteral("SUP_INVOICE_CATEGORIES"), {ksdaRechnungsKategorienAktualisieren}},
        {QStringLiteral("SUP_DELIVERY_STATES"), {ksdaLieferscheinStatuusAktualisieren}},
        {QStringLiteral("SUP_CREDIT_CATEGORIES"), {ksdaGutschriftsKategorienAktualisieren}},
        {QStringLiteral("SUP_LETTER_CATEGORIES"), {ksdaBriefKategorienAktualisieren}},
        {QStringLiteral("SUP_LETTER_STATES"), {ksdaBriefStatuusAktualisieren}},
        {QStringLiteral("SUP_SALUTATORY_ADDRESSES"), {ksdaBriefanredenAktualisieren}},
        {QStringLiteral("SUP_VAT_EXEMPTION_REASONS"), {ksdaUmsatzSteuerBefreiungAktualisieren}},
        {QStringLiteral("SUP_CALCULATION_TEMPLATES"), {ksdaKalkulationsvorlagenAktualisieren}},
        {QStringLiteral("SUP_PURCHASE_ORDER_CATEGORIES"), {ksdaBestellKategorienAktualisieren}},
        {QStringLiteral("SUP_PURCHASE_ORDER_STATES"), {ksdaBestellStatuusAktualisieren}},
        {QStringLiteral("SUP_PRICE_INQUIRY_CATEGORIES"), {ksdaPreisanfrageKategorienAktualisieren}},
        {QStringLiteral("SUP_PRICE_INQUIRY_STATES"), {ksdaPreisanfrageStatuusAktualisieren}},
    };
    // A table without an entry, such as SUP_DOCUMENT_CATEGORIES, gives an empty list, and nothing
    // is marked.
    return b.value(t);
}

// A stored percentage in German form without trailing zeros: 2 -> "2", 2.5 -> "2,5".
QString prozent(double wert)
{
    QString s = QString::number(wert, 'f', 2);
    // The search for the point protects whole numbers: 10 goes from "10.00" over "10.0" and "10."
    // to "10" and stops there, instead of losing its own zero.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

int TFO_KleinStammdatenAnzeigen01::FokussierteID() const
{
    if (!m_view)
        return 0;
    const int r = m_view->focusedRowIndex();
    // 0 stands for no list or no focused row; the callers take values below 1 as nothing to work
    // on.
    return r < 0 ? 0 : m_view->value(r, m_view->columnByFieldName(QStringLiteral("ID"))).toInt();
}

void TFO_KleinStammdatenAnzeigen01::neuLesen(int ID)
{
    // Reads the shown list again and puts the focus on the given row, for instance one just
    // created. AnsichtAktivieren has focused the first row, which stays so if the ID is not in the
    // filtered list or is 0.
    const int view = m_viewIndex;
    AnsichtAktivieren(view);
    if (ID <= 0)
        return;
    grid::GridColumn *idSpalte = m_view->columnByFieldName(QStringLiteral("ID"));
    for (int r = 0; r < m_view->rowCount(); ++r)
        if (m_view->value(r, idSpalte).toInt() == ID) {
            m_view->setFocusedRowIndex(r);
            break;
        }
}

void TFO_KleinStammdatenAnzeigen01::AktionNeu()
{
    if (!m_liste || !rechtPruefen("xKleintammdaten_Neu"))
        return;
    m_view->setCustomizationFormVisible(false);
    // value() gives an entry with empty functions for a table without dialogs, and adds nothing to
    // the map.
    const TKleinstammdatenEintrag e = kleinstammdatenEintraege().value(QLatin1String(m_liste->Tabelle));
    if (!e.Neu)
        return;
    // The filter value tells the dialog which list it works for, such as KIND 2 for the texts on
    // orders.
    const int id = e.Neu(m_liste->FilterWert);
    // A negative result means that nothing was made, so the list need not be read again.
    if (id >= 0)
        neuLesen(id);
}

void TFO_KleinStammdatenAnzeigen01::AktionBearbeiten()
{
    if (!m_liste || !rechtPruefen("xKleintammdaten_Bearbeiten"))
        return;
    m_view->setCustomizationFormVisible(false);
    const int id = FokussierteID();
    const TKleinstammdatenEintrag e = kleinstammdatenEintraege().value(QLatin1String(m_liste->Tabelle));
    if (id <= 0 || !e.Bearbeiten)
        return;
    // The result is compared for success alone; the row to focus again is the one that was edited.
    if (e.Bearbeiten(id, m_liste->FilterWert) >= 0)
        neuLesen(id);
}

bool TFO_KleinStammdatenAnzeigen01::standardLoeschen(int ID, bool nachfragen, bool meldungen)
{
    // Deletes one row of the current list's table. Just a result of 1 counts as deleted; otherwise
    // the caller neither re-reads the list nor touches a folder. nachfragen is false where the
    // caller has already asked its own question.
    TLoeschOptionen o;
    LoeschOptionenSetzen(o, false, nachfragen, meldungen, false, false);
    // The ID is the program's own number.
    if (DatensaetzeLoeschen(nullptr, QLatin1String(m_liste->Tabelle), QStringLiteral("ID = %1").arg(ID), o) != 1)
        return false;
    return true;
}

// Works through one chain of cases of which the first match decides, so the special rules stand
// before the general deletion in the last branch. A refusal leaves geloescht false and skips the
// re-reading, and each path after the right check ends with nachher().
void TFO_KleinStammdatenAnzeigen01::AktionLoeschen()
{
    if (!m_liste || !rechtPruefen("xKleintammdaten_Loeschen"))
        return;
    m_view->setCustomizationFormVisible(false);
    // The row number is noted before the deletion. With five rows and row 2 deleted, the next
    // record moves up to 2 and gets the focus. If row 4, the last, is deleted, 4 is no longer
    // below the count of 4, and the focus stays on the first row, where the re-reading put it.
    const int zeile = m_view->focusedRowIndex();
    const int id = FokussierteID();
    const QString tabelle = QLatin1String(m_liste->Tabelle);
    auto nachher = [this, zeile] {
        if (zeile >= 0 && zeile < m_view->rowCount())
            m_view->setFocusedRowIndex(zeile);
        cxGridKleinstammDaten->setFocus();
    };
    if (id < 1) {
        nachher();
        return;
    }
    auto feld = [this](const char *name) {
        const int r = m_view->focusedRowIndex();
        grid::GridColumn *c = m_view->columnByFieldName(QLatin1String(name));
        // A field shown by the view is read from the view. IS_SYSTEM is in none of its columns, so
        // it comes from the data set.
        if (c)
            return m_view->value(r, c);
        db::FbQuery &q = *static_cast<db::FbQuery *>(modell(m_liste->View)->dataSet());
        // The data set is placed on the focused ID before reading. If the ID is not found, the
        // empty value counts as 0 in the comparisons with toInt().
        return q.locate({QStringLiteral("ID")}, {FokussierteID()}) ? q.field(QLatin1String(name)).value() : QVariant();
    };
    bool geloescht = false;
    // Cleared for the document categories, which have no cache area to mark.
    bool bereichMelden = true;
    if (tabelle == QLatin1String("SUP_PAYMENT_CONDITIONS") && ZahlungsBedingungInVerwendung(nullptr, id)) {
        MeldungHinweis(QStringLiteral("Die ausgewählte Zahlungsbedingung wurde bereits in mindestens einem Vorgang verwendet und kann "
                                      "daher nicht gelöscht werden."));
    } else if (tabelle == QLatin1String("SUP_CURRENCIES") && id == 1) {
        // Every amount of the firm is kept in the base currency: without it no price or document converts.
        MeldungHinweis(QStringLiteral("Bei der ausgewählten Währung handelt es sich um die Basiswährung, die nicht gelöscht werden kann."));
    } else if (tabelle == QLatin1String("SUP_CURRENCIES") && WaehrungInVerwendung(nullptr, id)) {
        // A price or document would be left in a currency that no longer exists.
        MeldungHinweis(QStringLiteral("Die ausgewählte Währung wird bereits in mindestens einem Preis oder Vorgang verwendet und kann "
                                      "daher nicht gelöscht werden."));
    } else if (tabelle == QLatin1String("SUP_DELIVERY_CONDITIONS") && LieferKonditionInVerwendung(nullptr, id)) {
        // A document or contact would keep the number of a term that no longer exists.
        MeldungHinweis(QStringLiteral("Die ausgewählte Lieferkondition wurde bereits in mindestens einem Vorgang oder Kontakt verwendet "
                                      "und kann daher nicht gelöscht werden."));
    } else if (tabelle == QLatin1String("SUP_PRODUCT_ENTITIES") && ProduktEinheitInVerwendung(nullptr, id)) {
        // A product or document row would lose its unit.
        MeldungHinweis(QStringLiteral("Die ausgewählte Produkteinheit wird bereits in mindestens einem Produkt oder Vorgang verwendet "
                                      "und kann daher nicht gelöscht werden."));
    } else if (KategorieOderStatusInVerwendung(nullptr, tabelle, id)) {
        // The contacts, products or documents would keep the number of a row that no longer exists.
        if (tabelle == QLatin1String("SUP_CONTACT_CATEGORIES"))
            MeldungHinweis(QStringLiteral("Die ausgewählte Kategorie wird bereits in mindestens einem Kontakt verwendet und kann daher "
                                          "nicht gelöscht werden."));
        else if (tabelle == QLatin1String("SUP_PRODUCT_CATEGORIES"))
            MeldungHinweis(QStringLiteral("Die ausgewählte Kategorie wird bereits in mindestens einem Produkt verwendet und kann daher "
                                          "nicht gelöscht werden."));
        else if (tabelle.endsWith(QLatin1String("_STATES")))
            MeldungHinweis(QStringLiteral("Der ausgewählte Status wird bereits in mindestens einem Vorgang verwendet und kann daher "
                                          "nicht gelöscht werden."));
        else
            MeldungHinweis(QStringLiteral("Die ausgewählte Kategorie wird bereits in mindestens einem Vorgang verwendet und kann daher "
                                          "nicht gelöscht werden."));
    } else if (tabelle == QLatin1String("SUP_PRICELISTS") && feld("IS_SYSTEM").toInt() != 0) {
        // Being in this branch already rules the deletion out; -1, the mark of a system row, adds
        // the explanation.
        if (feld("IS_SYSTEM").toInt() == -1)
            MeldungHinweis(QStringLiteral("Bei dieser Preisliste handelt es sich um einen Systemdatensatz.\nAus diesem Grund kann die "
                                          "Preisliste nicht gelöscht werden."));
    } else if (tabelle == QLatin1String("SUP_PRICELISTS") && PreislisteInVerwendung(nullptr, id)) {
        // The contacts would keep the number of a list gone and its product prices would stand alone.
        MeldungHinweis(QStringLiteral("Die ausgewählte Preisliste wird bereits in mindestens einem Kontakt oder Produktpreis verwendet "
                                      "und kann daher nicht gelöscht werden."));
    } else if (tabelle == QLatin1String("SUP_SALUTATORY_ADDRESSES") && id <= 4) {
        // These rows are recognised by their fixed numbers 1 to 4, so changed wording does not
        // lift the protection.
        MeldungHinweis(QStringLiteral("Bei den Briefanreden \"Sehr geehrter Herr\", \"Sehr geehrte Frau\", \"Sehr geehrte Familie\" und "
                                      "\"Sehr geehrte Damen und Herren\" handelt es sich um Systemdatensätze, die nicht gelöscht werden "
                                      "können."));
    } else if (tabelle == QLatin1String("SUP_VAT_EXEMPTION_REASONS") && id == 1) {
        // Tested before the usage check, so that the system entry is refused whether or not a
        // document uses it.
        MeldungHinweis(QStringLiteral("Bei der ausgewählten Umsatzsteuerbefreiung handelt es sich um einen Systemeintrag, der nicht "
                                      "gelöscht werden kann."));
    } else if (tabelle == QLatin1String("SUP_VAT_EXEMPTION_REASONS") && UmsatzsteuerBefreiungInVerwendung(nullptr, id)) {
        MeldungHinweis(QStringLiteral("Die ausgewählte Umsatzsteuerbefreiung wurde bereits in mindestens einem Vorgang verwendet und "
                                      "kann daher nicht gelöscht werden."));
    } else if (tabelle == QLatin1String("SUP_CALCULATION_TEMPLATES") && KalkulationsvorlageInVerwendung(nullptr, id)) {
        // Use does not forbid deletion here, it just calls for this question in place of the usual
        // one; hence nachfragen is false below. A template not in use falls through to the last
        // branch and its standard question.
        if (FrageJaNein(QStringLiteral("Die ausgewählte Kalkulationsvorlage wurde bereits in mindestens einer VK-Preis-Kalkulation "
                                       "verwendet.\nNach dem Löschen würde die Kalkulation unverändert bleiben und lediglich als "
                                       "individuelle Kalkulation gekennzeichnet werden.\n\nMöchten Sie die ausgewählte "
                                       "Kalkulationsvorlage trotzdem löschen?"))
            == ferolt::ui::ButtonYes)
            geloescht = standardLoeschen(id, false, true);
    } else if (tabelle == QLatin1String("SUP_DOCUMENT_CATEGORIES") && feld("IS_SYSTEM").toInt() == -1) {
        const QString text = QStringLiteral("Diese Kategorie ist eine Systemkategorie.\nAus diesem Grund kann die Kategorie nicht gelöscht werden.");
        // The hint is looked up by its object name and used again, so repeated attempts do not
        // pile up hints in the window. keyPressEvent finds it as a child and hides it.
        auto *hinweis = findChild<ferolt::ui::BalloonHint *>(QStringLiteral("BalloonHint"));
        if (!hinweis) {
            hinweis = new ferolt::ui::BalloonHint(this);
            hinweis->setObjectName(QStringLiteral("BalloonHint"));
        }
        hinweis->showAt(cxGridKleinstammDaten, text, int(text.size()) * 50);
    } else if (tabelle == QLatin1String("SUP_DOCUMENT_CATEGORIES")) {
        // The categories' folders are the document store's: no cache area here.
        bereichMelden = false;
        // Folder and file count are read before the row is deleted, since both are found through
        // the category's ID.
        const QString ordner = KategorieVerzeichnisErmitteln(nullptr, id);
        const int dateien = AnzahlDateienImKategorieVerzeichnis(nullptr, id);
        if (dateien == 0) {
            // Without files the usual question is enough, and just the row is deleted.
            geloescht = standardLoeschen(id, true, true);
        } else if (!LiegtImDokumentenordner(ordner)) {
            // The folder goes to the trash with its files: never one that a link leads out of the store.
            MeldungFehler(QStringLiteral("Der Ordner dieser Kategorie liegt nicht im Dokumentenordner. Die Kategorie wird nicht gelöscht."));
        } else if (FrageJaNein(QStringLiteral("Es existieren noch %1 Dateien für diese Kategorie.\nWenn Sie diese Kategorie löschen, werden "
                                              "auch die Dateien gelöscht.\n\nMöchten Sie die Kategorie wirklich löschen?")
                                   .arg(dateien))
                   == ferolt::ui::ButtonYes) {
            // The user has already answered a question that names the files, so neither a second
            // question nor the standard messages are wanted.
            geloescht = standardLoeschen(id, false, false);
            // The row goes first: if it could not be deleted, the files stay where they are. If
            // the folder cannot be moved afterwards, the message names it so that the user can
            // deal with it.
            if (geloescht && !Trash::moveToTrash(ordner))
                MeldungFehler(QStringLiteral("Der Ordner %1 konnte nicht in den Papierkorb verschoben werden.").arg(QDir::toNativeSeparators(ordner)));
        }
    } else if (tabelle == QLatin1String("SUP_COUNTRIES")
               && !FeldwertLesen(nullptr, QStringLiteral("ID"), QStringLiteral("SUP_VATCODES"),
                                 QStringLiteral("(COUNTRYID = '%1') and (IS_SYSTEM = -1)").arg(id))
                       .isEmpty()) {
        // The system's VAT sets cannot be deleted: without their country they would stand alone.
        MeldungHinweis(QStringLiteral("Für das ausgewählte Land sind Mehrwertsteuersätze des Systems hinterlegt. Das Land kann daher "
                                      "nicht gelöscht werden."));
    } else if (tabelle == QLatin1String("SUP_COUNTRIES") && LandInVerwendung(nullptr, id)) {
        // The addresses keep the country's code: without its row they printed and showed no country.
        MeldungHinweis(QStringLiteral("Das ausgewählte Land wird bereits in mindestens einem Kontakt verwendet und kann daher nicht "
                                      "gelöscht werden."));
    } else {
        geloescht = standardLoeschen(id, true, true);
        // The country's VAT sets go with it: left behind they were still offered for the year.
        if (geloescht && tabelle == QLatin1String("SUP_COUNTRIES")) {
            // Separate options without a question: the user has already agreed to the deletion of
            // the country. Messages stay on, so a failure here is not silent.
            TLoeschOptionen o;
            LoeschOptionenSetzen(o, false, false, true, false, false);
            DatensaetzeLoeschen(nullptr, QStringLiteral("SUP_VATCODES"), QStringLiteral("COUNTRYID = '%1'").arg(id), o);
        }
    }
    if (geloescht) {
        // The list is read again from the database, so the deleted row disappears; nachher() needs
        // the new row count.
        AnsichtAktivieren(m_viewIndex);
        // The areas are marked after a successful deletion alone, so that the program's cached
        // lists are known to be out of date.
        if (bereichMelden)
            if (TGlobal *g = Global(); g && g->glKleinstammdaten)
                for (const TKleinstammdatenAenderungen b : bereiche(tabelle))
                    g->glKleinstammdaten->AenderungRegistrieren(b);
    }
    // Also after a refusal the keyboard focus goes back to the grid.
    nachher();
}

// Builds the panel's text from nothing for the focused row. The small functions at the start each
// add a paragraph: a normal line, a heading, a blank line or a stored rich text. The table then
// decides which fields are read and in which order they appear.
void TFO_KleinStammdatenAnzeigen01::EigenschaftenAnzeigen(int ViewIndex)
{
    QTextDocument *doc = Eigenschaften->document();
    doc->clear();
    QTextCursor c(doc);
    QTextCharFormat normal;
    normal.setFontFamilies({QStringLiteral("Calibri")});
    normal.setFontPointSize(12);
    QTextCharFormat ueberschrift = normal;
    ueberschrift.setFontPointSize(10);
    ueberschrift.setFontWeight(QFont::Bold);
    ueberschrift.setForeground(QColor(0, 0, 255));
    // A cleared document already has one empty paragraph. The first text goes into it, and without
    // this flag the panel would begin with a blank line.
    bool erste = true;
    auto absatz = [&](const QString &text, const QTextCharFormat &f) {
        if (!erste)
            c.insertBlock();
        erste = false;
        // Gives empty paragraphs the format too, so that a blank line has the height of its font.
        c.setBlockCharFormat(f);
        c.insertText(text, f);
    };
    auto zeile = [&](const QString &t) { absatz(t, normal); };
    auto kopf = [&](const QString &t) { absatz(t, ueberschrift); };
    auto leer = [&] { absatz(QString(), normal); };
    // Adds a stored text with its own formatting, and nothing at all for an empty one. It always
    // starts a new paragraph without looking at erste, so a heading has to come before it.
    auto reich = [&](const QByteArray &blob) {
        QTextDocument text;
        if (blob.isEmpty())
            return;
        // A damaged text shows what could be read.
        ferolt::richtext::fromBytes(blob, text);
        c.insertBlock();
        c.insertFragment(QTextDocumentFragment(&text));
    };
    // A known index that is not the current one still gives its table; an unknown one gives an
    // empty name and ends at the note that there are no properties.
    const QString tabelle = m_liste && m_liste->ViewIndex == ViewIndex ? QLatin1String(m_liste->Tabelle)
                                                                       : QString(ListeZuViewIndex(ViewIndex) ? QLatin1String(ListeZuViewIndex(ViewIndex)->Tabelle) : QLatin1String(""));
    try {
        // Reads the given columns for the focused row with a query of its own, so the list's data
        // set is not moved. The returned pointer keeps the query open while the fields are read.
        // Column and table names go straight into the statement and must come from this code; the
        // ID is passed as a parameter.
        auto detail = [&](const QString &spalten) {
            auto q = std::make_unique<db::FbQuery>(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain, &m_dm.IB_TransactionKleinStammdaten());
            q->sql() << QStringLiteral("select ") + spalten << QStringLiteral("from ") + tabelle << QStringLiteral("where (ID = :ID);");
            q->param(QStringLiteral("ID")).setInteger(FokussierteID());
            q->open();
            return q;
        };
        // Headings and fields for both kinds of terms, in the order of the panel. The headings
        // hold UTF-8 bytes and are converted when used.
        const std::pair<const char *, const char *> texte[] = {
            {"Text auf Angeboten:", "TEXT_OFFERS_L01"},     {"Text auf Aufträgen:", "TEXT_ORDERS_L01"},
            {"Text auf Lieferscheinen:", "TEXT_DELIVERIES_L01"}, {"Text auf Rechnungen:", "TEXT_INVOICES_L01"},
            {"Text auf Gutschriften:", "TEXT_CREDITS_L01"}, {"Text auf Preisanfragen:", "TEXT_PRICE_INQUIRIES_L01"},
            {"Text auf Bestellungen:", "TEXT_PURCHASE_ORDERS_L01"}};
        if (tabelle == QLatin1String("SUP_DELIVERY_CONDITIONS")) {
            auto q = detail(QStringLiteral("TEXT_OFFERS_L01, TEXT_ORDERS_L01, TEXT_DELIVERIES_L01, TEXT_INVOICES_L01, "
                                           "TEXT_PRICE_INQUIRIES_L01, TEXT_PURCHASE_ORDERS_L01"));
            for (const auto &[k, f] : texte) {
                // Delivery terms have no text for credit notes: the column is missing from the
                // select above, so the field must not be asked for.
                if (QLatin1String(f) == QLatin1String("TEXT_CREDITS_L01"))
                    continue;
                kopf(QString::fromUtf8(k));
                reich(q->field(QLatin1String(f)).asBytes());
                leer();
            }
        } else if (tabelle == QLatin1String("SUP_PAYMENT_CONDITIONS")) {
            auto q = detail(QStringLiteral("PAYDAYS, CASHDISCOUNT_DAYS, CASHDISCOUNT_PERC, DAYS_DUNNING1, DAYS_DUNNING2, DAYS_DUNNING3, "
                                           "DAYS_DUNNING4, TEXT_OFFERS_L01, TEXT_ORDERS_L01, TEXT_DELIVERIES_L01, TEXT_INVOICES_L01, "
                                           "TEXT_CREDITS_L01, TEXT_PRICE_INQUIRIES_L01, TEXT_PURCHASE_ORDERS_L01"));
            auto zahl = [&](const char *f) { return q->field(QLatin1String(f)).asInteger(); };
            // The percentage as stored: 2,5 % cut to 2 would show a wrong figure.
            zeile(QStringLiteral("Skonto %1% bei Zahlung innerhalb von %2 Tagen.")
                      .arg(prozent(q->field(QStringLiteral("CASHDISCOUNT_PERC")).asDouble()))
                      .arg(zahl("CASHDISCOUNT_DAYS")));
            leer();
            zeile(QStringLiteral("Zahlungsziel %1 Tage").arg(zahl("PAYDAYS")));
            leer();
            zeile(QStringLiteral("Erste Mahnstufe nach %1 Tagen").arg(zahl("DAYS_DUNNING1")));
            zeile(QStringLiteral("Zweite Mahnstufe nach %1 Tagen").arg(zahl("DAYS_DUNNING2")));
            zeile(QStringLiteral("Dritte Mahnstufe nach %1 Tagen").arg(zahl("DAYS_DUNNING3")));
            zeile(QStringLiteral("Vierte Mahnstufe nach %1 Tagen").arg(zahl("DAYS_DUNNING4")));
            leer();
            for (const auto &[k, f] : texte) {
                kopf(QString::fromUtf8(k));
                reich(q->field(QLatin1String(f)).asBytes());
                if (QLatin1String(f) != QLatin1String("TEXT_CREDITS_L01"))
                    leer();
            }
        } else if (tabelle == QLatin1String("SUP_TEXT_TEMPLATES")) {
            auto q = detail(QStringLiteral("LABEL_L01, SUBJECT_L01, LEADIN_TEXT_L01, LEADOUT_TEXT_L01"));
            // 24 is the list of letter texts, which shows its subject. The other text template
            // lists show the introduction and the closing text.
            if (ViewIndex == 24) {
                kopf(QStringLiteral("Betreff:"));
                zeile(q->field(QStringLiteral("SUBJECT_L01")).asString());
                leer();
            } else {
                kopf(QStringLiteral("Einleitungstext:"));
                reich(q->field(QStringLiteral("LEADIN_TEXT_L01")).asBytes());
                leer();
                leer();
                kopf(QStringLiteral("Schlusstext:"));
                reich(q->field(QStringLiteral("LEADOUT_TEXT_L01")).asBytes());
            }
        } else if (tabelle == QLatin1String("SUP_VAT_EXEMPTION_REASONS")) {
            auto q = detail(QStringLiteral("LABEL_L01, LEADIN_TEXT_L01"));
            kopf(QStringLiteral("Text auf Druckvorlagen:"));
            reich(q->field(QStringLiteral("LEADIN_TEXT_L01")).asBytes());
        } else {
            kopf(QStringLiteral("Keine Eigenschaften verfügbar."));
        }
    } catch (const std::exception &) {
        // What was built so far is shown.
    }
    // Laid out and shown also after a failure above.
    Eigenschaften->document()->setTextWidth(Eigenschaften->viewport()->width());
    Eigenschaften->viewport()->update();
}

void TFO_KleinStammdatenAnzeigen01::keyPressEvent(QKeyEvent *event)
{
    // Any key ends a balloon hint the window shows.
    for (ferolt::ui::BalloonHint *b : findChildren<ferolt::ui::BalloonHint *>())
        b->hideBalloon();
    const int taste = event->key();
    // Link() finds a widget by name, and the comparison makes sure that the focused widget really
    // is that link. For any other widget it gives nullptr and the key takes its normal way.
    if (QWidget *f = focusWidget(); f && Link(f->objectName()) == f
        && (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Space)) {
        LinkKlicken(f->objectName());
        // The key is used up here; passed on, Enter could also reach the dialog's own handling.
        return;
    }
    FeroltForm::keyPressEvent(event);
}

} // namespace ferolt::lookupwindow
