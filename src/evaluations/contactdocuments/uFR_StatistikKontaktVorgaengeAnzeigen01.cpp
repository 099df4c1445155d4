/*
 * Shows the business documents of one contact, with a collapsible section and a grid for each kind
 * the data module lists. The rows come from one shared query and are copied into a model per grid,
 * so the grids work without the query's cursor. Printing and preview gather the selected rows of
 * all grids, lock them, pass them to the output hooks and release the locks afterwards. The list
 * m_arten ties the parts together: layout, filter row, selection and teardown all run over it. The
 * data module must be filled before the frame is built and must outlive it.
 */
#include "uFR_StatistikKontaktVorgaengeAnzeigen01.h"
#include "uFR_StatistikKontaktVorgaengeAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/CustomFieldColumns.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/ReferenceOutput.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::contactdocuments {

namespace {

QStringList namen(std::initializer_list<const char *> l)
{
    QStringList n;
    for (const char *s : l)
        n << QLatin1String(s);
    return n;
}

// The caption of a subject column depends on the kind: the dunning level for 5, the subject for 6.
// Fields missing from the table, such as INDIVIDUAL01, get an empty caption.
QString beschriftung(const QString &feld, int typ)
{
    if (feld == QLatin1String("INSTANCE_SUBJECT"))
        return typ == 5 ? QStringLiteral("Mahnstufe") : typ == 6 ? QStringLiteral("Betreff") : QString();
    static const QHash<QString, QString> texte{
        {QStringLiteral("INSERTUSER"), QStringLiteral("Eingefügt von")},
        {QStringLiteral("INSERTDATE"), QStringLiteral("Eingefügt am")},
        {QStringLiteral("EDITUSER"), QStringLiteral("Zuletzt bearbeitet von")},
        {QStringLiteral("EDITDATE"), QStringLiteral("Zuletzt bearbeitet am")},
        {QStringLiteral("INSTANCENO"), QStringLiteral("VorgangsNr.")},
        {QStringLiteral("INSTANCEDATE"), QStringLiteral("Vorgangsdatum")},
        {QStringLiteral("INSTANCE_CATEGORY"), QStringLiteral("Kategorie")},
        {QStringLiteral("INSTANCE_STATE"), QStringLiteral("Status")},
        {QStringLiteral("PAYMENT_STATE"), QStringLiteral("Zahlungsstatus")},
        {QStringLiteral("DELIVERYSTATE"), QStringLiteral("Lieferstatus")},
        {QStringLiteral("INSTANCENO2"), QStringLiteral("Rechnungs-Nr.")},
        {QStringLiteral("INSTANCE_DATE2"), QStringLiteral("Rechnungsdatum")},
        {QStringLiteral("TOTALNET_LC"), QStringLiteral("Nettobetrag")},
        {QStringLiteral("TOTALGROSS_REDUCED_LC"), QStringLiteral("Bruttobetrag")},
        {QStringLiteral("NOTES"), QStringLiteral("Anmerkungen")},
        {QStringLiteral("TOTALNET_FC"), QStringLiteral("Nettobetrag (FW)")},
        {QStringLiteral("TOTALGROSS_REDUCED_FC"), QStringLiteral("Bruttobetrag (FW)")},
        {QStringLiteral("GROSSPROFIT_LC"), QStringLiteral("Rohertrag")},
        {QStringLiteral("GROSSPROFIT_FC"), QStringLiteral("Rohertrag (FW)")},
        {QStringLiteral("LOCKED"), QStringLiteral("Ausgegeben")},
    };
    return texte.value(feld);
}

// Goes by prefix, so the local and the foreign currency fields (_LC and _FC) are both covered. A
// new field starting with TOTAL would become a summed currency column as well.
bool istBetrag(const QString &f)
{
    return f.startsWith(QLatin1String("TOTAL")) || f.startsWith(QLatin1String("GROSSPROFIT"));
}

// The shown columns of a kind's view in order, and the ones offered besides.
void spaltenDerArt(int typ, QStringList &gezeigt, QStringList &angeboten)
{
    const QStringList benutzer = namen({"INSERTUSER", "INSERTDATE", "EDITUSER", "EDITDATE"});
    // The kinds are numbered as in the view names of artAnlegen: 0 quotes, 1 orders, 2 delivery
    // notes, 3 invoices, 4 credit notes, 5 dunning letters, 6 letters, 7 purchase orders, 8 price
    // enquiries, which take the default branch.
    switch (typ) {
    case 0:
    case 1:
    case 2:
        gezeigt = namen({"INSTANCENO", "INSTANCEDATE", "INSTANCE_CATEGORY", "INSTANCE_STATE", "TOTALNET_LC",
                         "TOTALGROSS_REDUCED_LC", "NOTES", "GROSSPROFIT_LC"});
        angeboten = benutzer + namen({"TOTALNET_FC", "TOTALGROSS_REDUCED_FC", "GROSSPROFIT_FC"});
        break;
    case 3:
        gezeigt = namen({"INSTANCENO", "INSTANCEDATE", "INSTANCE_CATEGORY", "PAYMENT_STATE", "INSTANCE_STATE", "TOTALNET_LC",
                         "TOTALGROSS_REDUCED_LC", "NOTES", "GROSSPROFIT_LC"});
        angeboten = benutzer + namen({"TOTALNET_FC", "TOTALGROSS_REDUCED_FC", "GROSSPROFIT_FC"});
        break;
    case 4:
        gezeigt = namen({"INSTANCENO", "INSTANCEDATE", "INSTANCE_CATEGORY", "PAYMENT_STATE", "TOTALNET_LC", "TOTALGROSS_REDUCED_LC", "NOTES"});
        angeboten = benutzer + namen({"TOTALNET_FC", "TOTALGROSS_REDUCED_FC"});
        break;
    case 5:
        // A dunning letter also names its invoice through INSTANCENO2 and INSTANCE_DATE2; the user
        // and date-of-change columns are not offered here.
        gezeigt = namen({"INSTANCENO", "INSTANCEDATE", "INSTANCENO2", "INSTANCE_DATE2", "INSTANCE_SUBJECT", "TOTALNET_LC",
                         "TOTALGROSS_REDUCED_LC", "NOTES"});
        angeboten = namen({"TOTALNET_FC", "TOTALGROSS_REDUCED_FC"});
        break;
    case 6:
        gezeigt = namen({"INSTANCEDATE", "INSTANCE_SUBJECT", "INSTANCE_CATEGORY", "INSTANCE_STATE", "NOTES"});
        angeboten = namen({"INSTANCENO"});
        break;
    case 7:
        gezeigt = namen({"INSTANCENO", "INSTANCEDATE", "INSTANCE_CATEGORY", "INSTANCE_STATE", "DELIVERYSTATE", "TOTALNET_LC",
                         "TOTALGROSS_REDUCED_LC", "NOTES"});
        angeboten = benutzer + namen({"TOTALNET_FC", "TOTALGROSS_REDUCED_FC"});
        break;
    default:
        gezeigt = namen({"INSTANCENO", "INSTANCEDATE", "INSTANCE_CATEGORY", "INSTANCE_STATE", "TOTALNET_LC", "TOTALGROSS_REDUCED_LC", "NOTES"});
        angeboten = benutzer + namen({"TOTALNET_FC", "TOTALGROSS_REDUCED_FC"});
        break;
    }
    // Common to all kinds: the output mark and the custom fields, numbered with two digits from
    // INDIVIDUAL01 to INDIVIDUAL20.
    angeboten << QStringLiteral("LOCKED");
    for (int i = 1; i <= 20; ++i)
        angeboten << QStringLiteral("INDIVIDUAL%1").arg(i, 2, 10, QLatin1Char('0'));
}

// The text of a category or state of the kind from the cached lookup lists.
QString nachschlagen(int typ, bool status, int id)
{
    // Before the lookup lists are loaded, and for an unset id, the cell stays empty.
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l || id <= 0)
        return QString();
    // Kind and column are folded into one number: even for categories, odd for states. The state
    // of an order (kind 1) is 1 * 2 + 1 = 3. Case 7, the invoice state, is absent because
    // spaltenAnlegen draws it as a sign.
    switch (typ * 2 + (status ? 1 : 0)) {
    case 0: return l->ksdAngebotsKategorien.NameZuID(id);
    case 1: return l->ksdAngebotsStatuus.NameZuID(id);
    case 2: return l->ksdAuftragsKategorien.NameZuID(id);
    case 3: return l->ksdAuftragsStatuus.NameZuID(id);
    case 4: return l->ksdLieferscheinKategorien.NameZuID(id);
    case 5: return l->ksdLieferscheinStatuus.NameZuID(id);
    case 6: return l->ksdRechnungsKategorien.NameZuID(id);
    case 8: return l->ksdGutschriftsKategorien.NameZuID(id);
    case 12: return l->ksdBriefKategorien.NameZuID(id);
    case 13: return l->ksdBriefStatuus.NameZuID(id);
    case 14: return l->ksdBestellKategorien.NameZuID(id);
    // The purchase-order state column gets the purchase-order states.
    case 15: return l->ksdBestellStatuus.NameZuID(id);
    case 16: return l->ksdPreisanfrageKategorien.NameZuID(id);
    case 17: return l->ksdPreisanfrageStatuus.NameZuID(id);
    default: return QString();
    }
}

// Without active settings the format is empty.
QString betragsFormat()
{
    const TGrundEinstellungen *g = AktiveGrundEinstellungen();
    return g ? g->AnzeigeFormatGesamtBetraege : QString();
}

// Pairs each text with the sign at the same position, so texte may hold at most three entries, in
// the order open, partial, complete.
QWidget *legende(QWidget *eltern, const QString &titel, const QStringList &texte, const QString &status)
{
    auto *p = new QWidget(eltern);
    auto *l = new QHBoxLayout(p);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(new QLabel(titel, p));
    const QStringList zeichen{ZustandsZeichenOffen(), ZustandsZeichenTeilweise(), ZustandsZeichenVollstaendig()};
    for (int i = 0; i < texte.size(); ++i)
        l->addWidget(new QLabel(zeichen[i] + QLatin1Char(' ') + texte[i], p));
    l->addSpacing(16);
    l->addWidget(new QLabel(status, p));
    l->addWidget(new QLabel(QStringLiteral("× storniert"), p));
    l->addStretch();
    return p;
}

} // namespace

// The order of the steps matters: the sections must exist before the print actions are enabled by
// their number, and the stored layout comes last because it needs the finished grids.
TFR_StatistikKontaktVorgaengeAnzeigen01::TFR_StatistikKontaktVorgaengeAnzeigen01(TFR_StatistikKontaktVorgaengeAnzeigenDM &dm,
                                                                                 QWidget *parent)
    : ferolt::ui::FeroltFrame(parent)
    , m_dm(dm)
{
    // The object name is also the key under which layoutWiederherstellen and layoutSpeichern keep
    // the frame's settings; renaming it loses what users have stored.
    setObjectName(QStringLiteral("FR_StatistikKontaktVorgaengeAnzeigen01"));
    GridActions = std::make_unique<TGridActionsBereitstellen>();
    auto *layout = new QVBoxLayout(this);

    auto *kopf = new QHBoxLayout;
    lblTitel = new QLabel(QStringLiteral("Erstellte Vorgänge für %1").arg(m_dm.pub_ErmittleUeberschriftZuKontaktID()), this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    QFont f = lblTitel->font();
    f.setFamily(QStringLiteral("Calibri"));
    f.setPixelSize(19);
    lblTitel->setFont(f);
    kopf->addWidget(lblTitel, 1);
    ActionFilterzeile = new QAction(QStringLiteral("...anzeigen"), this);
    ActionFilterzeile->setObjectName(QStringLiteral("ActionFilterzeile"));
    ActionFilterzeile->setCheckable(true);
    ActionFilterzeile->setChecked(true);
    ActionFilterzeile->setToolTip(QStringLiteral("Klicken Sie auf diesen Button, um den \nSuchbereich ein- bzw. auszublenden."));
    ActionFilterzeileZuruecksetzen = new QAction(QStringLiteral("...zurücksetzen"), this);
    ActionFilterzeileZuruecksetzen->setObjectName(QStringLiteral("ActionFilterzeileZuruecksetzen"));
    // Nothing is filtered yet; the filterChanged handler in artAnlegen enables the action.
    ActionFilterzeileZuruecksetzen->setEnabled(false);
    ActionFilterzeileZuruecksetzen->setToolTip(
        QStringLiteral("Klicken Sie auf diesen Button, um die Suchbegriffe\nzurückzusetzen und alle Datensätze anzuzeigen."));
    btnFilterzeile = new QToolButton(this);
    btnFilterzeile->setText(QStringLiteral("Filterzeile..."));
    btnFilterzeile->setPopupMode(QToolButton::MenuButtonPopup);
    auto *filterMenu = new QMenu(btnFilterzeile);
    filterMenu->addAction(ActionFilterzeile);
    filterMenu->addAction(ActionFilterzeileZuruecksetzen);
    btnFilterzeile->setMenu(filterMenu);
    kopf->addWidget(btnFilterzeile);
    layout->addLayout(kopf);
    // A click on the menu entry flips its check mark by itself and then emits triggered. The
    // button has to do both by hand, since setChecked does not emit triggered.
    connect(btnFilterzeile, &QToolButton::clicked, this, [this] {
        ActionFilterzeile->setChecked(!ActionFilterzeile->isChecked());
        ActionFilterzeileExecute();
    });
    connect(ActionFilterzeile, &QAction::triggered, this, &TFR_StatistikKontaktVorgaengeAnzeigen01::ActionFilterzeileExecute);
    connect(ActionFilterzeileZuruecksetzen, &QAction::triggered, this,
            &TFR_StatistikKontaktVorgaengeAnzeigen01::ActionFilterzeileZuruecksetzenExecute);

    RzPanelHinweis = new QWidget(this);
    RzPanelHinweis->setObjectName(QStringLiteral("RzPanelHinweis"));
    // The border is bound to the object name, otherwise the label inside would get a frame of its
    // own.
    RzPanelHinweis->setStyleSheet(QStringLiteral("#RzPanelHinweis { border: 1px solid red; background: #fff0f0; } QLabel { color: red; }"));
    auto *hl = new QVBoxLayout(RzPanelHinweis);
    lblHinweis = new QLabel(RzPanelHinweis);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setTextFormat(Qt::RichText);
    hl->addWidget(lblHinweis);
    layout->addWidget(RzPanelHinweis);
    // The kind names go into HTML: escaped.
    lblHinweis->setText(QStringLiteral("Sie haben nicht die benötigten Benutzerrechte, um folgende Vorgänge einzusehen:<br>%1<br><br>"
                                       "Aus diesem Grund wurden diese Vorgänge ausgeblendet.")
                            .arg(m_dm.pub_AufgrundVonBenutzerrechtenAusgeblendeteVorgaenge.toHtmlEscaped()));
    // The notice takes no room unless the data module has left out kinds for lack of rights.
    RzPanelHinweis->setVisible(!m_dm.pub_AufgrundVonBenutzerrechtenAusgeblendeteVorgaenge.isEmpty());

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("cxGridKontaktVorgaenge"));
    // The content follows the width of the area, while the grids keep a fixed height; the page as
    // a whole scrolls down the sections.
    scroll->setWidgetResizable(true);
    auto *inhalt = new QWidget(scroll);
    // Needed before the loop: artAnlegen adds its section to the layout of the container it is
    // given.
    auto *il = new QVBoxLayout(inhalt);
    il->setContentsMargins(0, 0, 0, 0);
    for (const TVorgangsartZeile &z : std::as_const(m_dm.SQLMemTableStatistikKontaktVorgaengeMaster))
        artAnlegen(z.INSTANCETYPE, z.INSTANCENAME, inhalt);
    // Added after the sections, the stretch takes the spare height and keeps them at the top.
    il->addStretch();
    scroll->setWidget(inhalt);
    layout->addWidget(scroll, 1);

    pnlLegendeVerkauf = legende(this, QStringLiteral("Zahlungsstatus:"),
                                {QStringLiteral("offen"), QStringLiteral("teilweise bezahlt"), QStringLiteral("vollständig bezahlt")},
                                QStringLiteral("Rechnungsstatus:"));
    pnlLegendeVerkauf->setObjectName(QStringLiteral("pnlLegendeVerkauf"));
    pnlLegendeEinkauf = legende(this, QStringLiteral("Lieferstatus:"),
                                {QStringLiteral("offen"), QStringLiteral("teilweise geliefert"), QStringLiteral("vollständig geliefert")},
                                QStringLiteral("Bestellstatus:"));
    pnlLegendeEinkauf->setObjectName(QStringLiteral("pnlLegendeEinkauf"));
    layout->addWidget(pnlLegendeVerkauf);
    layout->addWidget(pnlLegendeEinkauf);
    // Both legends are always built; the data module decides which of them show.
    pnlLegendeVerkauf->setVisible(m_dm.pub_ZahlungsstatusLegendeAnzeigen);
    pnlLegendeEinkauf->setVisible(m_dm.pub_LieferstatusLegendeAnzeigen);

    ActionVorgaengeDrucken = new QAction(QStringLiteral("Auswahl drucken"), this);
    ActionVorgaengeDrucken->setObjectName(QStringLiteral("ActionVorgaengeDrucken"));
    ActionVorgaengeInVorschauAnzeigen = new QAction(QStringLiteral("Auswahl in Druckvorschau anzeigen..."), this);
    ActionVorgaengeInVorschauAnzeigen->setObjectName(QStringLiteral("ActionVorgaengeInVorschauAnzeigen"));
    connect(ActionVorgaengeDrucken, &QAction::triggered, this, &TFR_StatistikKontaktVorgaengeAnzeigen01::ActionVorgaengeDruckenExecute);
    connect(ActionVorgaengeInVorschauAnzeigen, &QAction::triggered, this,
            &TFR_StatistikKontaktVorgaengeAnzeigen01::ActionVorgaengeInVorschauAnzeigenExecute);
    auto *fuss = new QHBoxLayout;
    fuss->addStretch();
    btnDrucken = new QPushButton(ActionVorgaengeDrucken->text(), this);
    btnVorschau = new QPushButton(ActionVorgaengeInVorschauAnzeigen->text(), this);
    connect(btnDrucken, &QPushButton::clicked, ActionVorgaengeDrucken, &QAction::trigger);
    connect(btnVorschau, &QPushButton::clicked, ActionVorgaengeInVorschauAnzeigen, &QAction::trigger);
    // Plain push buttons do not follow an action, so the enabled state is copied on each change.
    // The connections stand before the first setEnabled below, so an empty page disables the
    // buttons too.
    connect(ActionVorgaengeDrucken, &QAction::changed, this, [this] { btnDrucken->setEnabled(ActionVorgaengeDrucken->isEnabled()); });
    connect(ActionVorgaengeInVorschauAnzeigen, &QAction::changed, this,
            [this] { btnVorschau->setEnabled(ActionVorgaengeInVorschauAnzeigen->isEnabled()); });
    fuss->addWidget(btnDrucken);
    fuss->addWidget(btnVorschau);
    layout->addLayout(fuss);
    // Without a section there is nothing to select, so printing and preview are switched off.
    const bool leer = m_arten.isEmpty();
    ActionVorgaengeDrucken->setEnabled(!leer);
    ActionVorgaengeInVorschauAnzeigen->setEnabled(!leer);
    layoutWiederherstellen();
}

namespace {

// The filter-row visibility of the lists of quotes, orders, credit notes, delivery notes and
// invoices ("<view>.FilterRowVisible" in the section "cxPropertiesStore").
class FilterzeilenSpeicher : public PropertiesStore
{
public:
    // Holds bare view pointers, so an instance must not outlive the grids; both users create it on
    // the stack for a single call.
    explicit FilterzeilenSpeicher(QList<grid::GridView *> views) : m_views(std::move(views)) {}
    void storeTo(SettingsText &text) const override
    {
        for (grid::GridView *v : m_views)
            text.setValue(QStringLiteral("cxPropertiesStore"), v->name() + QStringLiteral(".FilterRowVisible"),
                          v->filterRowVisible() ? QStringLiteral("True") : QStringLiteral("False"));
    }
    void restoreFrom(const SettingsText &text) override
    {
        for (grid::GridView *v : m_views) {
            // A view without a stored value keeps its present state, which spaltenAnlegen has set.
            // Any stored text other than "True", in whatever case, hides the row.
            const QString w = text.value(QStringLiteral("cxPropertiesStore"), v->name() + QStringLiteral(".FilterRowVisible"));
            if (!w.isEmpty())
                v->setFilterRowVisible(w.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
        }
    }

private:
    QList<grid::GridView *> m_views;
};

} // namespace

// Limits the storage to the kinds 0 to 4. The other views start with the default of spaltenAnlegen
// and are neither written nor read here.
static QList<grid::GridView *> gespeicherteFilterzeilen(const QList<TFR_StatistikKontaktVorgaengeAnzeigen01::Art> &arten)
{
    QList<grid::GridView *> v;
    for (const auto &a : arten)
        if (a.Typ <= 4)
            v << a.View;
    return v;
}

void TFR_StatistikKontaktVorgaengeAnzeigen01::layoutWiederherstellen()
{
    FilterzeilenSpeicher speicher(gespeicherteFilterzeilen(m_arten));
    // A result of 0 means the settings could be read. Otherwise the grid layouts are not loaded
    // either, and the grids stay as they were built.
    const bool gelesen = FormEinstellungenWiederherstellen(&speicher, objectName()) == 0;
    for (Art &a : m_arten) {
        if (const QString datei = listLayoutFile(this, a.Grid->objectName()); gelesen && !datei.isEmpty())
            GridLayoutLaden(a.Grid, datei);
        // Runs for every grid, even if no layout was loaded.
        GridSpeicherOptionenRegistrieren(a.Grid);
    }
    // With several sections the value of the last one remains; with none the action keeps its own
    // state.
    bool sichtbar = ActionFilterzeile->isChecked();
    for (const Art &a : m_arten)
        sichtbar = a.View->filterRowVisible();
    ActionFilterzeile->setChecked(sichtbar);
}

// Called from the destructor, so no exception may get out: it would end the program. One failure
// also skips the grids that follow it.
void TFR_StatistikKontaktVorgaengeAnzeigen01::layoutSpeichern()
{
    try {
        FilterzeilenSpeicher speicher(gespeicherteFilterzeilen(m_arten));
        FormEinstellungenSpeichern(&speicher, objectName());
        for (Art &a : m_arten)
            if (const QString datei = listLayoutFile(this, a.Grid->objectName()); !datei.isEmpty())
                GridLayoutSpeichern(a.Grid, datei);
    } catch (...) {
        // A layout that cannot be written is not worth an error while the contact closes.
    }
}

TFR_StatistikKontaktVorgaengeAnzeigen01::~TFR_StatistikKontaktVorgaengeAnzeigen01()
{
    // First of all, while the grids, their views and the object name still exist.
    layoutSpeichern();
    // Views and models are both freed later as children of the frame. Detached, no view refers to
    // a model any more, whichever Qt deletes first.
    for (Art &a : m_arten)
        a.View->setDataModel(nullptr);
}

// Null when the contact has no section of this kind. The pointer leads into m_arten and holds only
// until that list changes.
const TFR_StatistikKontaktVorgaengeAnzeigen01::Art *TFR_StatistikKontaktVorgaengeAnzeigen01::ArtZuTyp(int typ) const
{
    for (const Art &a : m_arten)
        if (a.Typ == typ)
            return &a;
    return nullptr;
}

// Builds one section with its grid, model and columns. The kind must lie between 0 and 8, since it
// indexes the view names. The grid's height grows with the rows: at a font height of 16 pixels,
// five rows give 110 + 2 * 16 * 5 = 270, while six would give 302 and are held at 300.
void TFR_StatistikKontaktVorgaengeAnzeigen01::artAnlegen(int typ, const QString &titel, QWidget *behaelter)
{
    Art a;
    a.Typ = typ;
    a.Abschnitt = new ferolt::ui::CollapsibleSection(titel, behaelter);
    a.Abschnitt->setObjectName(QStringLiteral("Vorgangsart%1").arg(typ));
    a.Grid = new grid::GridControl(a.Abschnitt);
    static const char *const viewNamen[] = {"Angebote", "Auftraege", "Lieferscheine", "Rechnungen", "Gutschriften",
                                            "Mahnungen", "Briefe", "Bestellungen", "Preisanfragen"};
    a.Grid->setObjectName(QStringLiteral("cxGridKontaktVorgaenge%1").arg(QLatin1String(viewNamen[typ])));
    a.View = a.Grid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridDBTableView%1").arg(QLatin1String(viewNamen[typ])));
    // The kind's rows of the one query, in its order.
    db::FbQuery *q = m_dm.pub_ZuVerwendendeQuery;
    // With no open query the model has neither columns nor rows, but the section still appears.
    const QStringList felder = q && q->isOpen() ? q->fieldNames() : QStringList();
    a.Modell = new grid::UnboundTableModel(felder, this);
    if (q && q->isOpen()) {
        const int typSpalte = int(felder.indexOf(QStringLiteral("INSTANCETYPE")));
        // Each kind runs through the whole query from the start and takes its own rows, so no
        // order by kind is needed. The cursor stands at the end afterwards.
        for (q->first(); !q->eof(); q->next()) {
            if (q->fieldByIndex(typSpalte).value().toInt() != typ)
                continue;
            QVector<QVariant> zeile;
            zeile.reserve(felder.size());
            // The cells are copied in the query's field order. AusgewaehlteVorgaengeSammeln relies
            // on this when it finds a cell by the position of its field name.
            for (int i = 0; i < felder.size(); ++i)
                zeile << q->fieldByIndex(i).value();
            a.Modell->appendRow(zeile);
        }
    }
    a.View->setKeyFieldName(QStringLiteral("ID"));
    // As tall as its rows need, at most 300 pixels.
    a.Grid->setFixedHeight(qMin(300, 110 + 2 * a.Grid->fontMetrics().height() * int(a.Modell->rowCount())));
    // The copy in the list holds the same pointers as the local one, so the steps below may go on
    // with a. The columns are created before the view gets its data.
    m_arten << a;
    spaltenAnlegen(m_arten.last());
    a.View->setDataModel(a.Modell);
    a.Grid->setActiveView(a.View);
    a.Abschnitt->setContent(a.Grid);
    a.Abschnitt->setExpanded(true);
    behaelter->layout()->addWidget(a.Abschnitt);

    auto *popup = new QMenu(a.Grid);
    a.Grid->setPopupMenu(popup);
    // The menu opens long after a has gone out of scope, so the lambda captures the grid pointer
    // itself.
    grid::GridControl *g = a.Grid;
    connect(popup, &QMenu::aboutToShow, this, [this, popup, g] { popupAufbauen(popup, g); });
    // A double click acts as a preview of the selection, and must check the action's state because
    // it calls the method directly.
    connect(a.Grid, &grid::GridControl::rowDoubleClicked, this, [this](int) {
        if (ActionVorgaengeInVorschauAnzeigen->isEnabled())
            ActionVorgaengeInVorschauAnzeigenExecute();
    });
    // The reset action follows the filter text of the grid that reported a change last.
    connect(a.View, &grid::GridView::filterChanged, this, [this, v = a.View] {
        ActionFilterzeileZuruecksetzen->setEnabled(!v->filterText().isEmpty());
    });
}

void TFR_StatistikKontaktVorgaengeAnzeigen01::spaltenAnlegen(Art &a)
{
    QStringList gezeigt, angeboten;
    spaltenDerArt(a.Typ, gezeigt, angeboten);
    // The profit gives away purchase prices: no column without the right to see prices.
    if (!ProduktpreiseEinsehen())
        for (QStringList *l : {&gezeigt, &angeboten})
            l->removeIf([](const QString &f) { return f.startsWith(QLatin1String("GROSSPROFIT")); });
    grid::GridView *v = a.View;
    const QString format = betragsFormat();
    // Columns are made for the shown and the offered fields alike; those merely offered start
    // hidden and can be switched on by the user. The column name joins view and field name and so
    // differs between the grids.
    for (const QString &feld : a.Modell ? QStringList(gezeigt + angeboten) : QStringList()) {
        grid::GridColumn *c = v->addColumn(v->name() + feld, feld, beschriftung(feld, a.Typ));
        c->setVisible(gezeigt.contains(feld));
        if (istBetrag(feld)) {
            c->setEditorKind(grid::EditorKind::Currency);
            c->editor().displayFormat = format;
            c->setHeaderAlignment(Qt::AlignRight);
            // Each amount column gets its total in the footer, hidden ones included.
            v->footerSummaries.append({c, grid::SummaryKind::Sum, QString()});
        } else if (feld == QLatin1String("INSTANCE_CATEGORY") || feld == QLatin1String("INSTANCE_STATE")) {
            const bool status = feld == QLatin1String("INSTANCE_STATE");
            const int typ = a.Typ;
            // Invoices have no list of states to look up: the value 1 shows the sign that the
            // legend explains as cancelled, anything else stays empty.
            if (typ == 3 && status)
                c->editor().onGetDisplayText = [](const QVariant &w) { return w.toInt() == 1 ? QStringLiteral("×") : QString(); };
            else
                c->editor().onGetDisplayText = [typ, status](const QVariant &w) { return nachschlagen(typ, status, w.toInt()); };
        } else if (feld == QLatin1String("PAYMENT_STATE") || feld == QLatin1String("DELIVERYSTATE")) {
            ZustandsZeichenSetzen(c, 10, 20, 30);
        } else if (feld == QLatin1String("LOCKED")) {
            c->setEditorKind(grid::EditorKind::CheckBox);
            // The database marks an output document with -1, the value that printing writes to
            // LOCKED.
            c->editor().onGetDisplayText = [](const QVariant &w) { return w.toInt() == -1 ? QStringLiteral("☑") : QStringLiteral("☐"); };
        } else if (feld.endsWith(QLatin1String("DATE")) || feld == QLatin1String("INSTANCE_DATE2")) {
            // Shows the day without the time; a null date gives an empty cell. INSTANCE_DATE2 is
            // named in the condition because it does not end in DATE.
            c->editor().onGetDisplayText = [](const QVariant &w) { return w.toDateTime().toString(QStringLiteral("dd.MM.yyyy")); };
        }
        // The notes also serve as the preview text of a row, which is switched on below.
        if (feld == QLatin1String("NOTES"))
            v->setPreviewColumn(c);
    }
    // The keys are never the user's to choose.
    for (const char *fest : {"INSTANCETYPE", "ID", "CONTACTID", "LASTPRINTTEMPLATEID", "LASTPRINTLAYOUTID"}) {
        grid::GridColumn *c = v->addColumn(v->name() + QLatin1String(fest), QLatin1String(fest));
        c->setVisible(false);
        c->setVisibleForCustomization(false);
    }
    // Letters carry no amounts, so they need no footer; they also start without a filter row. For
    // the kinds 0 to 4 a stored setting may replace this default later.
    v->setFooter(a.Typ != 6);
    v->setPreviewVisible(true);
    v->setFilterRowVisible(a.Typ != 6);
    v->setGroupByBox(false);
    v->setFilterBoxVisible(false);
    v->setColumnAutoWidth(true);
    v->setQuickColumnCustomization(true);
    v->editing = false;
    // Comes after the loops, when the view already has its INDIVIDUAL columns.
    contacts::KonfigurierteIndividuelleFelderEinrichten(v, KontaktVorgangsArt(a.Typ).DatenArt);
}

// Runs each time a grid's menu opens. Clearing does not delete the two print actions, as they
// belong to the frame and not to the menu.
void TFR_StatistikKontaktVorgaengeAnzeigen01::popupAufbauen(QMenu *menu, grid::GridControl *g)
{
    menu->clear();
    menu->addAction(ActionVorgaengeDrucken);
    menu->addAction(ActionVorgaengeInVorschauAnzeigen);
    menu->addSeparator();
    menu->addMenu(QStringLiteral("Ansicht-Optionen"));
    // All grids share one GridActions object, so it must be pointed at the grid whose menu is
    // opening before any entries are added. The heading, turned into a valid file name, serves as
    // the name for its output.
    GridActions->AktualisiereGridZeiger(g, GueltigenDateinamenErzeugen(lblTitel->text()), daKeineAngabe);
    TGridActionsAnsichtsOptionen o;
    AnsichtsOptionenAlleAktivieren(o);
    // Starts from all options and takes out those this page does not offer; the filter row has its
    // own button in the heading.
    o.SpaltenAuswahl = o.SpaltenBreiteOptimieren = o.AutomatischeSpaltenBreite = o.GruppierFeld = o.TrennLinien = o.FilterZeile = false;
    o.Gruppierung = false;
    o.Tabellenfilter = false;
    GridActions->gabDruckOptionen.DruckOptionenAnzeigen = true;
    GridActions->ErgaenzeMenuEintraege(o);
}

// Focus goes to the first section; a page without sections has no grid to take it.
void TFR_StatistikKontaktVorgaengeAnzeigen01::FrameAktivieren(bool Aktiv)
{
    if (Aktiv && !m_arten.isEmpty())
        m_arten.first().Grid->setFocus();
}

void TFR_StatistikKontaktVorgaengeAnzeigen01::ActionFilterzeileExecute()
{
    bool sichtbar = ActionFilterzeile->isChecked();
    for (Art &a : m_arten) {
        // Each grid flips its own state instead of taking over that of the action, and the last
        // one sets the check mark.
        a.View->setFilterRowVisible(!a.View->filterRowVisible());
        sichtbar = a.View->filterRowVisible();
    }
    // Does not lead back into this method, since setChecked emits toggled but not triggered.
    ActionFilterzeile->setChecked(sichtbar);
    // A hidden filter row must not go on filtering: the user could no longer see why rows are
    // absent.
    if (!sichtbar)
        ActionFilterzeileZuruecksetzenExecute();
}

void TFR_StatistikKontaktVorgaengeAnzeigen01::ActionFilterzeileZuruecksetzenExecute()
{
    // Override cursors are stacked, so this call needs its counterpart at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (Art &a : m_arten) {
        a.View->clearFilter();
        // An empty grid has no row 0 to focus.
        if (a.View->rowCount() > 0)
            a.View->setFocusedRowIndex(0);
    }
    ActionFilterzeileZuruecksetzen->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

// Gathers the selection of all grids into Liste; mode 1 means printing, anything else preview.
// Returns 0 if there is something to put out and 254 if not. The locks taken here stay in
// priv_ListeDerGesperrtenVorgaenge, also when the result is 254, so the caller must release them
// in either case.
int TFR_StatistikKontaktVorgaengeAnzeigen01::AusgewaehlteVorgaengeSammeln(int Modus, TVorschauVorgangsListe &Liste)
{
    Liste.clear();
    // Forgets the entries without releasing the locks; an earlier run must have called
    // GesperrteVorgaengeFreigeben.
    priv_ListeDerGesperrtenVorgaenge.clear();
    const bool drucken = Modus == 1;
    int gesperrt = 0;
    QString abgelehnt;
    db::FbTransaction *t = m_dm.IB_TransactionStatistikKontaktVorgaengeAnzeigen.get();
    for (const Art &a : std::as_const(m_arten)) {
        const QVector<int> zeilen = a.View->selectedRowIndexes();
        if (zeilen.isEmpty())
            continue;
        const TKontaktVorgangsArt &art = KontaktVorgangsArt(a.Typ);
        // Rights are checked per kind and only for kinds with a selection. A refused kind is
        // skipped before any of its rows is locked, and its name is kept for one joint message at
        // the end.
        if (!RechtErteilt(drucken ? art.RechtAusgabe : art.RechtVorschau)) {
            if (!abgelehnt.isEmpty())
                abgelehnt += QStringLiteral(", ");
            abgelehnt += VorgangsArtNamen[size_t(a.Typ)];
            continue;
        }
        const QString tabelle = VorgangsTabellen[size_t(a.Typ)];
        const QStringList felder = m_dm.pub_ZuVerwendendeQuery->fieldNames();
        const auto wert = [&](int datensatz, const char *feld) {
            const int spalte = int(felder.indexOf(QLatin1String(feld)));
            // A field the query does not have gives a null value, which reads as 0 or as an empty
            // text below.
            return spalte < 0 ? QVariant() : a.Modell->row(datensatz).value(spalte);
        };
        for (int zeile : zeilen) {
            // Sorting and filtering make the row in the view differ from the record in the model,
            // so the index is translated first. Rows without a record or a valid ID are passed
            // over.
            const int datensatz = a.View->rowRecordIndex(zeile);
            if (datensatz < 0)
                continue;
            const int id = wert(datensatz, "ID").toInt();
            if (id <= 0)
                continue;
            // True means the document is write-protected. Printing leaves it out, because the
            // output mark could not be written; the preview keeps it and passes the flag on. With
            // three rows selected and one protected, printing lists two and reports one, while the
            // preview lists all three.
            const bool schreibgeschuetzt = ReferenzVorgangSperren(t, tabelle, id, a.Typ, priv_ListeDerGesperrtenVorgaenge);
            if (schreibgeschuetzt)
                ++gesperrt;
            if (drucken && schreibgeschuetzt)
                continue;
            TVorschauVorgaenge v;
            v.ID = id;
            v.Art = TVorgangsArt(a.Typ);
            v.Bezeichnung = VorgangsArtKuerzel[size_t(a.Typ)];
            v.Nummer = wert(datensatz, "INSTANCENO").toString();
            if (const QVariant d = wert(datensatz, "INSTANCEDATE"); !d.isNull())
                v.Datum = d.toDateTime();
            // The name comes from the data module, as all documents on the page belong to the same
            // contact.
            v.Vorname = m_dm.pub_GemeinsameKontaktdaten.Vorname;
            v.Nachname = m_dm.pub_GemeinsameKontaktdaten.NachnameFirmenname;
            v.NamensZusatz = m_dm.pub_GemeinsameKontaktdaten.Namenszusatz;
            v.ZuletztAngezeigteVorlagenID = wert(datensatz, "LASTPRINTTEMPLATEID").toInt();
            v.ZuletztAngezeigteBriefpapierID = wert(datensatz, "LASTPRINTLAYOUTID").toInt();
            v.SchreibGeschuetzt = schreibgeschuetzt;
            v.Ausgegeben = wert(datensatz, "LOCKED").toInt() == -1;
            Liste << v;
        }
    }
    // Messages wait until the loop is done, so the user gets one for the whole selection. In a
    // preview the protected documents are not reported, as they are still shown.
    if (drucken)
        ReferenzSperrenMelden(gesperrt);
    if (!abgelehnt.isEmpty())
        ReferenzRechteMelden(drucken, abgelehnt);
    return Liste.isEmpty() ? 254 : 0;
}

void TFR_StatistikKontaktVorgaengeAnzeigen01::GesperrteVorgaengeFreigeben()
{
    // Without the main data module no lock record is deleted, but the list is emptied all the
    // same. A second call finds it empty and does nothing.
    if (TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance())
        for (const TVorschauVorgaenge &g : std::as_const(priv_ListeDerGesperrtenVorgaenge))
            haupt->LoescheSperrDatensatz(VorgangsTabellen[size_t(g.Art)], g.ID);
    priv_ListeDerGesperrtenVorgaenge.clear();
}

void TFR_StatistikKontaktVorgaengeAnzeigen01::ActionVorgaengeDruckenExecute()
{
    // Releases the locks on every way out, including the early returns and exceptions. It is
    // created before the first lock is taken, and its destructor runs after the commit or
    // rollback, so the marks are settled while the documents are still locked.
    struct Freigabe
    {
        TFR_StatistikKontaktVorgaengeAnzeigen01 *f;
        ~Freigabe() { f->GesperrteVorgaengeFreigeben(); }
    } freigabe{this};
    TVorschauVorgangsListe liste;
    if (AusgewaehlteVorgaengeSammeln(1, liste) != 0)
        return;
    // With no output registered nothing is printed; the guard still releases the locks.
    const auto &ausgeben = outputHooks().AusgewaehlteVorgaengeAusgeben;
    if (!ausgeben)
        return;
    // The marks go into the page's own transaction, never into the editor's, which holds the
    // user's unsaved changes to the contact.
    db::FbTransaction *t = m_dm.IB_TransactionStatistikKontaktVorgaengeAnzeigen.get();
    if (!t->isActive())
        t->start();
    // Passed to the output, which reports a document through it. Letterhead 4 and template 7 write
    // "LASTPRINTLAYOUTID = 4, LASTPRINTTEMPLATEID = 7", with ", LOCKED = -1" added if the document
    // was put out and is not pro forma.
    const auto markieren = [t](TVorgangsArt art, std::int32_t id, std::int32_t briefpapier, std::int32_t vorlage, bool ausgegeben,
                               bool proforma) {
        // The kind indexes the table names, so values outside 0 to 8 must not get past this line.
        if (id <= 0 || art < 0 || art > 8)
            return;
        // As the list pages do: a pro-forma print keeps the templates it used but does not lock.
        DatensaetzeAktualisieren(t, VorgangsTabellen[size_t(art)],
                                 QStringLiteral("LASTPRINTLAYOUTID = %1, LASTPRINTTEMPLATEID = %2%3")
                                     .arg(briefpapier)
                                     .arg(vorlage)
                                     .arg(ausgegeben && !proforma ? QStringLiteral(", LOCKED = -1") : QString()),
                                 QStringLiteral("ID = %1").arg(id), VorgangsNummerInSperrMeldung(art));
    };
    // The marks stand or fall together: any result other than 0 also takes back those of documents
    // already reported in this run.
    if (ausgeben(nullptr, liste, eaaDirektdruck, 2, markieren) == 0)
        t->commit();
    else
        t->rollback();
}

void TFR_StatistikKontaktVorgaengeAnzeigen01::ActionVorgaengeInVorschauAnzeigenExecute()
{
    // As in printing, the locks are released on every way out; here they last until the preview
    // hook returns.
    struct Freigabe
    {
        TFR_StatistikKontaktVorgaengeAnzeigen01 *f;
        ~Freigabe() { f->GesperrteVorgaengeFreigeben(); }
    } freigabe{this};
    TVorschauVorgangsListe liste;
    if (AusgewaehlteVorgaengeSammeln(10, liste) != 0)
        return;
    // The preview opens with the first selected document and gets the whole list along with it. A
    // result of 0 above guarantees that the list is not empty, so first() is valid.
    if (const auto &vorschau = outputHooks().VorgangsVorschauAnzeigen)
        vorschau(liste.first().Art, liste.first().ID, true, liste);
}

} // namespace ferolt::contactdocuments
