/*
 * Builds the list page the document kinds share and keeps it current: the SQL, columns, sums,
 * period filter, legend and actions all follow from the traits of the kind. DocumentListData holds
 * the query, the status filter and the VAT rates, and DocumentListFrame shows them. On opening,
 * beforeOpen passes the period limits to pub_FilterungStarten, which sets the SQL anew and binds
 * the dates, and then captions the VAT columns. The constructor's order matters: period and
 * columns come first, then the actions, then finishSetup, and only after that the status filter
 * and the hiding of VAT columns. SQL, columns and filters share the one table Umwandlungsstatus,
 * so its order and names must fit all three.
 */
#include "DocumentListFrame.h"

#include "DocumentColumns.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/CustomFieldColumns.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "documents/processing/PeriodFilterHost.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::documenteditors {

namespace {

// A cancelled document stays in the list but no longer counts: the sums leave it out.
grid::SummaryCompute ohneStornierte(const grid::GridColumn *betrag, const grid::GridColumn *storniert)
{
    // Keeps plain column pointers, so the columns must live as long as the summary that uses this
    // function. -1 in the cancelled column marks a row to leave out: amounts of 100, 50
    // (cancelled) and 30 give 130.
    return [betrag, storniert](const QAbstractItemModel *model, const std::vector<int> &rows) -> QVariant {
        double summe = 0;
        for (int r : rows)
            if (model->index(r, storniert->sourceColumn()).data(Qt::EditRole).toInt() != -1)
                summe += model->index(r, betrag->sourceColumn()).data(Qt::EditRole).toDouble();
        return summe;
    };
}

// The conversion-state columns, in the list's order; an unknown state reads "offen".
const char *const Umwandlungsstatus[] = {"PROCESS_STATE_OFFERS",     "PROCESS_STATE_ORDERS",         "PROCESS_STATE_DELIVERIES",
                                         "PROCESS_STATE_INVOICES",   "PROCESS_STATE_CREDITS",        "PROCESS_STATE_PRICEINQUIRIES",
                                         "PROCESS_STATE_PURCHASEORDERS"};
// The conversion state a kind has of itself (not asked by "not converted").
QLatin1String eigenerUmwandlungsstatus(int art)
{
    // Kinds 7 and 8 are crossed against the column order: 7 leads to entry 6,
    // PROCESS_STATE_PURCHASEORDERS, and 8 to entry 5, PROCESS_STATE_PRICEINQUIRIES. Kinds 5 and 6
    // and values out of range give an empty name, which equals no column, so nothing is left out
    // for them.
    const int index[] = {0, 1, 2, 3, 4, -1, -1, 6, 5};
    return art >= 0 && art <= 8 && index[art] >= 0 ? QLatin1String(Umwandlungsstatus[index[art]]) : QLatin1String();
}

// Returns null as long as the global object or its configuration is missing; callers have to test
// the result.
const TGrundEinstellungen *grundEinstellungenDocumentListFrame()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}

// The key is asked as "ID + 0": the engine then reads the heads in the order of the sorted
// column's index and checks the key on each, instead of first marking every key above 0 in the
// primary index (as long as the table) before the first row of a screen.
QString listenSql(const documents::DocumentKindTraits &a, bool eingeschraenkt)
{
    // The left joins keep a document in the list even when its contact or its row of conversion
    // states is missing.
    const QString k = a.VorgangsKopfTabelle;
    if (a.VorgangsProzessInfoTabelle.isEmpty()) {
        // A kind without conversion states (the dunning letters): its heads and the contact's number.
        QString sql = QStringLiteral("select\n%1.*, BAS_CONTACTS.CONTACTNO\nfrom\n%1\n"
                                     "left join BAS_CONTACTS on %1.CONTACTID = BAS_CONTACTS.ID\nwhere (%1.ID + 0 > 0)")
                          .arg(k);
        // Both ends are inclusive. The two parameters exist only in the restricted text, so
        // whoever binds them must go by the same eingeschraenkt.
        if (eingeschraenkt)
            sql += QStringLiteral(" and (%1 >= :DATE_FROM) and (%1 <= :DATE_TO)").arg(a.VorgangsDatumFeldname);
        return sql;
    }
    QStringList status;
    // A document without a row of states would give null here; coalesce turns that into 3, the
    // value the "not converted" filter asks for. Without it such documents would drop out of that
    // filter.
    for (const char *s : Umwandlungsstatus)
        status << QStringLiteral("coalesce(%1.%2, 3) as %2").arg(a.VorgangsProzessInfoTabelle, QLatin1String(s));
    QString sql = QStringLiteral("select\n%1.*, BAS_CONTACTS.CONTACTNO, %2\nfrom\n%1\n"
                                 "left join BAS_CONTACTS on %1.CONTACTID = BAS_CONTACTS.ID\n"
                                 "left join %3 on %1.ID = %3.INSTANCE_ID\nwhere (%1.ID + 0 > 0)")
                      .arg(k, status.join(QStringLiteral(", ")), a.VorgangsProzessInfoTabelle);
    if (eingeschraenkt)
        sql += QStringLiteral(" and (%1 >= :DATE_FROM) and (%1 <= :DATE_TO)").arg(a.VorgangsDatumFeldname);
    return sql;
}

// Writes a rate without trailing zeros and with a decimal comma: 19 gives "19" and 7.7 gives
// "7,7". QString::number writes a point whatever the locale, so the replacement always finds it.
QString satzText(double satz)
{
    QString t = QString::number(satz, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// "FR_Angebote01", "FR_Auftraege01": the name of the stored layout and properties.
QString seitenName(const documents::DocumentKindTraits &a)
{
    // The name follows from the plural caption, so changing that caption also changes the name a
    // stored layout is looked up under.
    QString n = a.BezeichnungMehrzahl;
    n.replace(QStringLiteral("ä"), QStringLiteral("ae")).replace(QStringLiteral("ö"), QStringLiteral("oe")).replace(QStringLiteral("ü"), QStringLiteral("ue"));
    return QStringLiteral("FR_%101").arg(n);
}

} // namespace

// ---- data

DocumentListData::DocumentListData(const documents::DocumentKindTraits &art)
    : m_art(art), m_umwandlung(listDeleteTransaction(connection()))
{
    EventNamen << art.VorgangsKopfTabelle;
    DatenArt = art.DatenArt;
    UebersichtsArt = art.UebersichtsArt;
    // Unrestricted at first; pub_FilterungStarten replaces the text when the limits of the period
    // are known.
    setSql(listenSql(art, false));
    // A head is some 35 KB wide: a column without an index sorts the keys, the heads read after.
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
    // The period filter's years of the kind.
    const documents::TVorgangsArt v = art.VorgangsArt;
    // Captures only the kind, neither this object nor its traits, so the function does not depend
    // on their lifetime. If the range cannot be found, both years become 0.
    setzeJahresbereichErmitteln(art.UebersichtsArt, [v](std::int16_t &erstes, std::int16_t &letztes) {
        QDateTime von, bis;
        if (documents::ErmittleVorgangsZeitraum(v, erstes, letztes, von, bis, true, QString()) != 0)
            erstes = letztes = 0;
    });
}

DocumentListData::~DocumentListData()
{
    // The query is closed first. Then a transaction that a delete, conversion or print has left
    // open is rolled back, so nothing unfinished is kept.
    close();
    if (m_umwandlung && m_umwandlung->isActive())
        m_umwandlung->rollback();
}

// The status filter as an SQL condition, which the constructor uses to find the period covering
// the matching documents. statusFilterSetzen sets the same filter in the grid, so a change to one
// needs the same change in the other. Values without a branch, such as -1, give an empty
// condition.
QString DocumentListData::StatusBedingung() const
{
    if (pub_StatusFilter >= 0)
        return QStringLiteral("%1=%2").arg(m_art.VorgangsStatusFeldname).arg(pub_StatusFilter);
    if (pub_StatusFilter == -4)
        return QStringLiteral("LOCKED=0");
    if (pub_StatusFilter == -2) {
        QStringList teile;
        // For quotes (kind 0) the own state and the credit notes drop out, which leaves five
        // terms, beginning "PROCESS_STATE_ORDERS = 3 and PROCESS_STATE_DELIVERIES = 3".
        for (const char *s : Umwandlungsstatus) {
            const QString f = QString::fromLatin1(s);
            // The kind's own state and the credit notes are not asked.
            if (f == QLatin1String("PROCESS_STATE_CREDITS") || f == eigenerUmwandlungsstatus(m_art.VorgangsArt))
                continue;
            teile << f + QStringLiteral(" = 3");
        }
        return teile.join(QStringLiteral(" and "));
    }
    return {};
}

QString DocumentListData::ListenSql(bool eingeschraenkt) const { return listenSql(m_art, eingeschraenkt); }

// The order is fixed: close the query before its text changes, and bind the dates only after the
// new text, because that text decides whether the parameters exist.
int DocumentListData::pub_FilterungStarten(const TZeitraumGrenzen &Grenzen)
{
    query()->close();
    setSql(ListenSql(Grenzen.eingeschraenkt));
    processing::ZeitraumParameterBinden(query(), Grenzen);
    return 0;
}

// ---- frame

DocumentListFrame::DocumentListFrame(DocumentListData &data, QWidget *parent, const DocumentListColumns &spalten)
    : ListPageFrame(data, seitenName(data.art()), data.art().BezeichnungMehrzahl, parent),
      m_dm(data)
{
    const documents::DocumentKindTraits &a = data.art();
    // The period of a status filter covers every document of that status.
    if (data.pub_StatusFilter != -1)
        if (TUebersichtsFilterKriterienZeitraum *k = ZeitraumKriterien(a.UebersichtsArt)) {
            std::int16_t j1 = 0, j2 = 0;
            QDateTime von, bis;
            // Without a period of its own the page would keep the user's last or default one,
            // which could hide documents the status filter asks for.
            k->ufkzBenutzerdefiniertenZeitraumNutzen = true;
            k->ufkzDatumsOption = tfzdoZeitraumVonBis;
            k->SetzeFilterKriterium_Zeitraum_Zurueck();
            // When no document has the status there is no valid start date, and the cleared
            // criteria stay without a range.
            if (documents::ErmittleVorgangsZeitraum(a.VorgangsArt, j1, j2, von, bis, true, data.StatusBedingung()) == 0 && von.isValid())
                k->FuegeFilterKriterium_Zeitraum_Hinzu(von, bis);
        }
    processing::PeriodenfilterEinbetten(*this, a.UebersichtsArt, [this](const TZeitraumGrenzen &g) { ZeitraumFilterStarten(g); });
    cxButtonZeitraumfilter = processing::PeriodenfilterKnopf(*this, a.UebersichtsArt);
    // The document lists offer the period before the filter row; the dunning list names the filter row first.
    if (auto *l = qobject_cast<QHBoxLayout *>(titleBar()->layout()); l && cxButtonZeitraumfilter && a.VorgangsArt != 5) {
        // Taken out before indexOf is asked, so the position is counted without the button itself
        // and it lands directly before the filter button.
        l->removeWidget(cxButtonZeitraumfilter);
        l->insertWidget(l->indexOf(titleBar()->filterButton()), cxButtonZeitraumfilter);
    }

    // Has to come before finishSetup and the status filter, since the later steps look the columns
    // up by field name.
    spaltenEinrichten(spalten);

    // Inside the constructor this name hides the function umwandelbar, which ActionsDeAktivieren
    // calls. Here it only says whether the kind has a table of conversion states.
    const bool umwandelbar = !a.VorgangsProzessInfoTabelle.isEmpty();
    if (umwandelbar) {
        // The legend of the conversion states; payments and deliveries share their signs.
        const bool zahlung = a.VorgangsArt == 3 || a.VorgangsArt == 4;
        const QString ueberschrift = zahlung               ? QStringLiteral("Zahlungsstatus / Umwandlungsstatus:")
                                     : a.VorgangsArt == 7 ? QStringLiteral("Lieferstatus / Umwandlungsstatus:")
                                                          : QStringLiteral("Umwandlungsstatus:");
        const QString storno = a.VorgangsArt == 3 ? QStringLiteral("Rechnungsstatus:")
                               : a.VorgangsArt == 7 ? QStringLiteral("Bestellstatus:")
                                                    : QString();
        // Under the grid, above the bottom bar (the page's last row so far).
        pageLayout()->insertLayout(pageLayout()->count() - 1, ZustandsLegende(this, ueberschrift, storno));
    }

    ActionNeu = addBottomAction(QStringLiteral("Neu..."), QKeySequence(Qt::Key_F2));
    ActionBearbeiten = addBottomAction(QStringLiteral("Bearbeiten..."), QKeySequence(Qt::Key_F3));
    ActionLoeschen = addBottomAction(QStringLiteral("Löschen"), QKeySequence(Qt::Key_F4));
    // The document lists keep "Weitere Funktionen" apart, at the left of their buttons.
    setFurtherFunctionsFirst(a.VorgangsArt != 5 && a.VorgangsArt != 6);
    QMenu *weitere = furtherFunctionsMenu();
    furtherFunctionsAction()->setToolTip(QStringLiteral("Klicken Sie hier, um auf weitere\nFunktionen zugreifen zu können."));
    ActionUmwandlungsDialogAnzeigen = new QAction(QStringLiteral("%1 umwandeln in...").arg(a.Bezeichnung), this);
    ActionBearbeitenMitVerknuepfungen = new QAction(QStringLiteral("%1 und verknüpfte Vorgänge bearbeiten").arg(a.Bezeichnung), this);
    ActionDrucken = new QAction(QStringLiteral("Auswahl drucken"), this);
    ActionVorschau = new QAction(QStringLiteral("Auswahl in Druckvorschau anzeigen"), this);
    // Both menus share the same QAction objects, so enabling or hiding an action once takes effect
    // in both. Only the popup menu also repeats edit and delete, which the bottom bar already
    // shows.
    for (QMenu *m : {weitere, popupMenu()}) {
        if (m == popupMenu()) {
            m->addAction(ActionBearbeiten);
            m->addAction(ActionLoeschen);
            m->addSeparator();
        }
        if (umwandelbar) {
            m->addAction(ActionUmwandlungsDialogAnzeigen);
            m->addAction(ActionBearbeitenMitVerknuepfungen);
            m->addSeparator();
        }
        m->addAction(ActionDrucken);
        m->addAction(ActionVorschau);
        if (m == popupMenu())
            m->addSeparator();
    }
    connect(ActionNeu, &QAction::triggered, this, &DocumentListFrame::Neu);
    connect(ActionBearbeiten, &QAction::triggered, this, [this] { Bearbeiten(false); });
    connect(ActionBearbeitenMitVerknuepfungen, &QAction::triggered, this, [this] { Bearbeiten(true); });
    connect(ActionLoeschen, &QAction::triggered, this, &DocumentListFrame::Loeschen);
    connect(ActionUmwandlungsDialogAnzeigen, &QAction::triggered, this, &DocumentListFrame::Umwandeln);
    connect(ActionDrucken, &QAction::triggered, this, [this] { Ausgeben(false); });
    connect(ActionVorschau, &QAction::triggered, this, [this] { Ausgeben(true); });
    doubleClickAction = ActionBearbeiten;
    viewOptions->Gruppierung = false;

    finishSetup();
    // From here on every change of focus or rows sets the actions anew.
    connect(view(), &grid::GridView::focusChanged, this, &DocumentListFrame::ActionsDeAktivieren);
    connect(view(), &grid::GridView::rowsChanged, this, &DocumentListFrame::ActionsDeAktivieren);
    statusFilterSetzen();
    mehrwertsteuerSpalten();
    ErsteZeileFokussieren();
    // Comes last, because the state depends on the rows the filter has left and on the row just
    // focused.
    ActionsDeAktivieren();
}

DocumentListFrame::~DocumentListFrame()
{
    // An exception that leaves a destructor ends the program, so anything thrown while the period
    // filter is released has to stop here.
    try {
        processing::PeriodenfilterFreigeben(*this);
    } catch (...) {
        // The page goes all the same.
    }
}

// Builds the view in one of two ways: a page can bring its own columns through eigene, otherwise
// the standard set below is built from the kind's traits. Both ways end with the same steps for
// lookups, amounts, configured fields, sum formats and sorting, and these must follow the columns
// because they look them up by field.
void DocumentListFrame::spaltenEinrichten(const DocumentListColumns &eigene)
{
    const documents::DocumentKindTraits &a = m_dm.art();
    grid::GridView *v = addView(QStringLiteral("cxGrid%1DBTableView%1").arg(objectName().mid(3).chopped(2)));
    // The document date without its time of day, the list in number order until the user sorts.
    const auto datumUndReihenfolge = [v, &a] {
        if (grid::GridColumn *d = v->columnByFieldName(a.VorgangsDatumFeldname))
            d->setEditorKind(grid::EditorKind::Date);
        if (grid::GridColumn *n = v->columnByFieldName(a.VorgangsNummerFeldname); n && v->sortedColumns().isEmpty())
            v->sortBy(n, grid::soAscending);
    };
    if (eigene) {
        // The sums are up to the callback on this path: summenFormate only formats summaries that
        // already exist and adds none.
        eigene(*this, v);
        ComboboxenFuellen();
        VorgangsBetragsSpaltenEinrichten(v, a);
        contacts::KonfigurierteIndividuelleFelderEinrichten(v, a.DatenArt);
        summenFormate();
        datumUndReihenfolge();
        return;
    }
    // The order of these calls is the order in which the columns are added; without a third
    // argument a column is shown from the start.
    const auto spalte = [&](const QString &feld, const QString &text, ColumnMode m = Shown) { addColumn(v, feld, text, m); };
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    // Credit notes lead with their payment state, as the invoices' payment column shows it.
    const bool zahlungVorn = a.VorgangsArt == 4 && !VorgangsStatusSpalte(a).isEmpty();
    if (zahlungVorn)
        spalte(VorgangsStatusSpalte(a), s("Zahlungsstatus"));
    // Invoices lead with their payment and cancellation state and name the customer before his number.
    const bool rechnung = a.VorgangsArt == 3 && !VorgangsStatusSpalte(a).isEmpty();
    // The cells say their state in words, so the columns keep the captions grouping gives them.
    if (rechnung) {
        spalte(s("PAYMENT_STATE"), s("Zahlungsstatus"));
        spalte(VorgangsStatusSpalte(a), s("Rechnungsstatus"));
    }
    // Purchase orders lead with their delivery and order state, the signs the legend explains.
    const bool bestellung = a.VorgangsArt == 7 && !VorgangsStatusSpalte(a).isEmpty();
    if (bestellung) {
        spalte(s("PURCHASE_ORDER_DELIVERYSTATE"), s("Lieferstatus"));
        spalte(VorgangsStatusSpalte(a), s("Bestellstatus"));
    }
    spalte(a.VorgangsNummerFeldname, s("Nr."));
    spalte(a.VorgangsDatumFeldname, s("Datum"));
    if (rechnung)
        spalte(s("NAME1"), s("Name"));
    spalte(s("CONTACTNO"), s(a.Einkauf ? "Lieferanten-Nr." : "Kunden-Nr."));
    if (!rechnung)
        spalte(s("NAME1"), s("Name"));
    // The delivery notes name the town before its postcode.
    if (a.VorgangsArt == 2) {
        spalte(s("CITY"), s("Ort"));
        spalte(s("ZIPCODE"), s("PLZ"));
    } else {
        spalte(s("ZIPCODE"), s("PLZ"));
        spalte(s("CITY"), s("Ort"));
    }
    spalte(s("STREET"), s("Straße"));
    spalte(s("TOTALGROSS_REDUCED_LC"), s("Bruttobetrag"));
    // Runs parallel to Umwandlungsstatus, seven entries in the same order: index 4 pairs
    // PROCESS_STATE_CREDITS with "GU". An entry added to one needs its partner in the other and a
    // new loop bound.
    const char *kuerzel[] = {"AN", "AF", "LS", "RE", "GU", "PA", "BE"};
    for (int i = 0; i < 7; ++i)
        spalte(s(Umwandlungsstatus[i]), s(kuerzel[i]));
    // One state column: a second one of the same field would go into exports with bare codes.
    if (!VorgangsStatusSpalte(a).isEmpty() && !zahlungVorn && !rechnung && !bestellung)
        spalte(VorgangsStatusSpalte(a), s("Status"));
    // Fields that already have a column are passed over, so an extra column cannot double a
    // standard one.
    for (const DocumentListData::ZusatzSpalte &z : m_dm.extraColumns())
        if (!v->columnByFieldName(z.feld))
            spalte(z.feld, z.text, ColumnMode(z.modus));
    const std::pair<const char *, const char *> angeboten[] = {
        {"USER_SALUTATION", "SB Anrede"}, {"USER_TITLE", "SB Titel"}, {"USER_NAME1", "SB Nachname"}, {"USER_NAME2", "SB Vorname"},
        {"SALUTATION", "Anrede"}, {"TITLE", "Titel"}, {"NAME2", "Vorname"}, {"NAME3", "Namenszusatz"}, {"COUNTRY", "Land"},
        {"PERSON_SALUTATION", "AP Anrede"}, {"PERSON_TITLE", "AP Titel"}, {"PERSON_NAME1", "AP Nachname"},
        {"PERSON_NAME2", "AP Vorname"}, {"DEBITORNO", a.VorgangsArt <= 3 ? "Debitor-Nr." : "Debitoren-Nr."}, {"CURRENCY", "Fremdwährung"},
        {"TOTALNET_LC", "Nettobetrag"}, {"TOTALNET_FC", "Nettobetrag (FW)"}, {"TOTALGROSS_REDUCED_FC", "Bruttobetrag (FW)"},
        {"GROSSPROFIT_LC", "Rohertrag"}, {"GROSSPROFIT_FC", "Rohertrag (FW)"}, {"NOTES", "Anmerkungen"}};
    const bool rohertrag = ProduktpreiseEinsehen();
    for (const auto &[f, t] : angeboten) {
        // The profit gives away purchase prices: without the right to see prices no column (nor
        // chooser entry, sum, export or stored layout) carries it.
        if (!rohertrag && QLatin1String(f).startsWith(QLatin1String("GROSSPROFIT")))
            continue;
        // Suppliers' documents carry a creditor number, not a debtor number.
        spalte(s(f), s(t), a.Einkauf && QLatin1String(f) == QLatin1String("DEBITORNO") ? NotOffered : Offered);
    }
    // Gives INDIVIDUAL01 to INDIVIDUAL20; the number is padded to two digits. The captions stay
    // empty here, and KonfigurierteIndividuelleFelderEinrichten works on these columns further
    // down.
    for (int i = 1; i <= 20; ++i)
        spalte(QStringLiteral("INDIVIDUAL%1").arg(i, 2, 10, QLatin1Char('0')), QString(), Offered);
    spalte(a.VorgangsKategorieFeldname, s("Kategorie"), Offered);
    spalte(s("LOCKED"), s("Ausgegeben"), Offered);
    v->columnByFieldName(s("LOCKED"))->setEditorKind(grid::EditorKind::CheckBox);
    // Slot 0 is the zero rate, 1 to 4 are the configured ones. They are added without captions
    // because beforeOpen names them from the rates in force.
    for (int n = 0; n <= 4; ++n)
        for (const char *w : {"LC", "FC"})
            spalte(QStringLiteral("VAT%1_AMOUNT_NET_%2").arg(n).arg(QLatin1String(w)), QString(), Offered);
    spalte(s("VATEXEMPTIONID"), s("USt.-Befreiung"), Offered);
    // Only quotes and orders carry an estimated delivery date; elsewhere the column would stay empty.
    if (a.VorgangsArt == 0 || a.VorgangsArt == 1)
        spalte(s("ESTIMATED_DELIVERY_DATE"), s("Voraus. Liefertermin"), Offered);
    // Part of the view but not offered to the user. Ausgeben, for one, asks the selected rows for
    // LASTPRINTTEMPLATEID and LASTPRINTLAYOUTID.
    for (const char *f : {"ID", "PRICEKIND", "EXCHANGERATE", "TOTALGROSS_LC", "TOTALGROSS_FC", "LASTPRINTTEMPLATEID", "LASTPRINTLAYOUTID"})
        spalte(s(f), s(f), NotOffered);

    UmwandlungsstatusSpaltenEinrichten(v, a.VorgangsArt);
    for (const char *f : Umwandlungsstatus)
        ZustandsZeichenSetzen(v->columnByFieldName(s(f)), 3, 4, 2);
    ComboboxenFuellen();
    VorgangsBetragsSpaltenEinrichten(v, a);
    contacts::KonfigurierteIndividuelleFelderEinrichten(v, a.DatenArt);

    // Footer and group sums of the amounts.
    QStringList summiert = {s("TOTALNET_LC"), s("TOTALNET_FC"), s("TOTALGROSS_REDUCED_LC"), s("TOTALGROSS_REDUCED_FC"),
                            s("GROSSPROFIT_LC"), s("GROSSPROFIT_FC")};
    for (int n = 0; n <= 4; ++n)
        for (const char *w : {"LC", "FC"})
            summiert << QStringLiteral("VAT%1_AMOUNT_NET_%2").arg(n).arg(QLatin1String(w));
    // Null for a kind whose list has no such column. Its amounts then keep the plain sum, while
    // the others are computed row by row to leave out what was cancelled.
    const grid::GridColumn *storniert = v->columnByFieldName(s("CANCELLED"));
    for (const QString &f : std::as_const(summiert))
        if (grid::GridColumn *c = v->columnByFieldName(f)) {
            grid::GridView::SummaryItem i{c, grid::SummaryKind::Sum, QString()};
            if (storniert) {
                i.compute = ohneStornierte(c, storniert);
                i.fromRows = true;
            }
            v->footerSummaries << i;
            v->groupSummaries << i;
        }
    v->setFooter(true);
    summenFormate();
    datumUndReihenfolge();
}

// Changes only the items already in the two lists, so it has to run after the summaries were
// added. An empty format leaves the value visible; without a configuration the substitute text is
// "---".
void DocumentListFrame::summenFormate()
{
    const TGrundEinstellungen *g = grundEinstellungenDocumentListFrame();
    const bool einsehen = BetraegeEinsehen(m_dm.art());
    grid::GridView *v = view();
    for (QVector<grid::GridView::SummaryItem> *liste : {&v->footerSummaries, &v->groupSummaries})
        for (grid::GridView::SummaryItem &i : *liste)
            // Without the right the sums show the no-right text in place of the value.
            i.format = einsehen ? QString() : (g ? g->AnzeigeFormatBetraegeKeinBenutzerRecht : QStringLiteral("---"));
}

// Runs during setup and again after Neu and Bearbeiten, so it must stay repeatable on a view that
// is already filled.
void DocumentListFrame::ComboboxenFuellen()
{
    grid::GridView *v = view();
    VorgangsLookupSpaltenEinrichten(v, m_dm.art());
    // Both the column and the lookup lists may be missing; the column then keeps its contents as
    // they are.
    if (grid::GridColumn *c = v->columnByFieldName(QStringLiteral("VATEXEMPTIONID")))
        if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
            ui::PickItemList items;
            QString label;
            l->ksdUmsatzSteuerBefreiung.ComboboxFuellen(items, label, -100, true);
            BildListeSetzen(c, items);
        }
}

// Sets SQL and period for the opening, then works out the VAT rates and captions. The rates have
// to be known before mehrwertsteuerSpalten decides which columns to hide.
void DocumentListFrame::beforeOpen()
{
    const documents::DocumentKindTraits &a = m_dm.art();
    TUebersichtsFilterKriterienZeitraum *k = ZeitraumKriterien(a.UebersichtsArt);
    // A kind without period criteria gets default-constructed limits.
    m_dm.pub_FilterungStarten(k ? k->Grenzen() : TZeitraumGrenzen{});
    // The VAT rates in force this year for the firm's country caption the VAT columns.
    TGlobal *g = Global();
    configuration::TMehrwertSteuerSatz saetze;
    if (g && g->glKonfiguration && g->glKonfiguration->MehrwertSteuerSaetze()) {
        const QString land = g->glKonfiguration->FirmenAngaben() ? g->glKonfiguration->FirmenAngaben()->faLand : QString();
        saetze = g->glKonfiguration->MehrwertSteuerSaetze()->MehrWertSteuerSaetzeFuerJahrUndLaenderCode(
            m_dm.transaction(), QDate::currentDate().year(), land);
    }
    // Stored before the test for a view, so the rates are available to mehrwertsteuerSpalten even
    // when there was nothing to caption yet.
    m_dm.pub_AktuelleMehrwertsteuerSaetze = saetze;
    grid::GridView *v = view();
    if (!v)
        return;
    m_dm.pub_MehrwertsteuersaetzeEindeutig = !m_dm.vatCaptionsNeutral();
    // The leading 0 makes the index equal to the slot number. With a first rate of 19 slot 1 reads
    // "MwSt. 19%", and its foreign currency column "MwSt. 19% (FW)". With neutral captions it
    // reads "MwSt.-Satz 1", while slot 0 is "MwSt. 0%" in both cases.
    const double satz[] = {0, saetze.MwStSatz1, saetze.MwStSatz2, saetze.MwStSatz3, saetze.MwStSatz4};
    for (int n = 0; n <= 4; ++n) {
        const QString text = n > 0 && !m_dm.pub_MehrwertsteuersaetzeEindeutig ? QStringLiteral("MwSt.-Satz %1").arg(n)
                                                                              : QStringLiteral("MwSt. %1%").arg(satzText(satz[n]));
        if (grid::GridColumn *c = v->columnByFieldName(QStringLiteral("VAT%1_AMOUNT_NET_LC").arg(n)))
            c->setCaption(text);
        if (grid::GridColumn *c = v->columnByFieldName(QStringLiteral("VAT%1_AMOUNT_NET_FC").arg(n)))
            c->setCaption(text + QStringLiteral(" (FW)"));
    }
}

// Hides VAT columns only while their captions name a definite rate; with neutral captions all
// slots stay. Rates of 19, 7, 0 and 0 take away the LC and FC columns of slots 3 and 4.
void DocumentListFrame::mehrwertsteuerSpalten()
{
    if (!m_dm.pub_MehrwertsteuersaetzeEindeutig)
        return;
    const configuration::TMehrwertSteuerSatz &s = m_dm.pub_AktuelleMehrwertsteuerSaetze;
    // Unlike the array in beforeOpen this one has no entry for slot 0, hence satz[n - 1]. Slot 0
    // is never hidden here.
    const double satz[] = {s.MwStSatz1, s.MwStSatz2, s.MwStSatz3, s.MwStSatz4};
    for (int n = 1; n <= 4; ++n) {
        if (satz[n - 1] > 0)
            continue;
        // A slot without a rate has no columns to offer.
        for (const char *w : {"LC", "FC"})
            if (grid::GridColumn *c = view()->columnByFieldName(QStringLiteral("VAT%1_AMOUNT_NET_%2").arg(n).arg(QLatin1String(w)))) {
                c->setVisible(false);
                c->setVisibleForCustomization(false);
            }
    }
}

// Puts the page's status filter into the grid. Values from StatusFilterWerte take precedence over
// pub_StatusFilter; 0 and above is a status of the kind, -4 means not issued and -2 not converted.
// Any other number sets no filter and leaves the filter row as it is.
void DocumentListFrame::statusFilterSetzen()
{
    grid::GridView *v = view();
    const std::int16_t s = m_dm.pub_StatusFilter;
    if (const auto eigene = m_dm.StatusFilterWerte(); !eigene.isEmpty()) {
        for (const auto &[feld, wert] : eigene)
            v->setFilterValue(v->columnByFieldName(feld), wert);
    } else if (s >= 0) {
        v->setFilterValue(v->columnByFieldName(m_dm.art().VorgangsStatusFeldname), int(s));
    } else if (s == -4) {
        v->setFilterValue(v->columnByFieldName(QStringLiteral("LOCKED")), 0);
    } else if (s == -2) {
        // State columns that the kind does not offer for customization are left out, as are the
        // credit notes and the kind's own state. The remaining ones must all be 3, the value the
        // SQL also gives to a missing state.
        for (const char *f : Umwandlungsstatus)
            if (grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(f)); c && c->visibleForCustomization()
                && QLatin1String(f) != QLatin1String("PROCESS_STATE_CREDITS")
                && QLatin1String(f) != eigenerUmwandlungsstatus(m_dm.art().VorgangsArt))
                v->setFilterValue(c, 3);
    } else {
        return;
    }
    v->setFilterRowVisible(true);
    AnsichtAktualisieren();
}

// The limits are not taken from the argument, since beforeOpen reads them from the kind's
// criteria. The base refresh is called by its qualified name, so the extra steps of the override
// below do not run for it.
void DocumentListFrame::ZeitraumFilterStarten(const TZeitraumGrenzen &)
{
    processing::PeriodeNeuOeffnen(*this, [this] { ListPageFrame::FrameAktualisieren(4, 0); });
}

// After the base refresh the configured fields are set up again, and the actions come last because
// the refresh may have changed rows and selection.
void DocumentListFrame::FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID)
{
    ListPageFrame::FrameAktualisieren(Aktualisierungsart, AktuelleDatensatzID);
    contacts::KonfigurierteIndividuelleFelderEinrichten(view(), m_dm.art().DatenArt);
    ActionsDeAktivieren();
}

void DocumentListFrame::ActionsDeAktivieren()
{
    ListPageFrame::ActionsDeAktivieren();
    // Stands for the whole set the constructor creates. While it is null the other actions are not
    // touched, so a call during early setup ends here.
    if (!ActionBearbeiten)
        return;
    // An empty list counts as no selection, whatever selectedIds would report.
    const int ausgewaehlt = recordCount() > 0 ? int(selectedIds().size()) : 0;
    ActionNeu->setEnabled(true);
    for (QAction *a : {ActionBearbeiten, ActionLoeschen, ActionBearbeitenMitVerknuepfungen, ActionDrucken, ActionVorschau})
        a->setEnabled(ausgewaehlt > 0);
    // Conversion needs exactly one document, the other actions one or more: with three rows
    // selected printing is enabled and converting is not. For kinds that cannot be converted the
    // entry disappears altogether.
    ActionUmwandlungsDialogAnzeigen->setEnabled(ausgewaehlt > 0 && convertEnabled());
    ActionUmwandlungsDialogAnzeigen->setVisible(umwandelbar(m_dm.art().VorgangsArt));
}

bool DocumentListFrame::convertEnabled() const { return recordCount() > 0 && selectedIds().size() == 1; }

// Calls come in pairs: the actions stay disabled until a call with true follows, which is why the
// callers also enable the page when an exception passes. Enabling does not simply switch
// everything on but works the state out anew from the selection.
void DocumentListFrame::FrameAktivieren(bool Aktiv)
{
    ListPageFrame::FrameAktivieren(Aktiv);
    if (!ActionBearbeiten)
        return;
    if (!Aktiv) {
        for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen, ActionBearbeitenMitVerknuepfungen, ActionUmwandlungsDialogAnzeigen})
            a->setEnabled(false);
        return;
    }
    ActionsDeAktivieren();
}

// The right of the page's own kind; the traits translate the action's name into the right to ask
// for. Without an installed rights service the answer is no.
bool DocumentListFrame::recht(const char *aktion) const
{
    const GridAktionsDienste &d = gridAktionsDienste();
    return d.rechtErteilt && d.rechtErteilt(m_dm.art().Recht(aktion));
}

} // namespace ferolt::documenteditors
