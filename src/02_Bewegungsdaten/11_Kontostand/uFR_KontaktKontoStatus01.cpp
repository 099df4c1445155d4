/*
 * Shows the balance sheet of customers as a grid grouped by customer, either for every customer on
 * one page or for one contact inside a host widget. A data module supplies two things that must
 * match: the account rows, read bit by bit through the grid's model, and the kept balances, read
 * in full before the rows open. Headings, sums and the row count come from the kept balances, so
 * they do not depend on how far the rows have been read. The module has to be set up with its
 * contact before the frame is built, because the frame's constructor chooses title, actions and
 * query results from that state. Editing, printing and mailing start from the focused row, whose
 * kind decides which dialog, right and document table apply.
 */
#include "uFR_KontaktKontoStatus01.h"

#include "uFO_KontaktKontoAnzeigen01.h"
#include "uUN_KontaktKontoStatus.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungenZuVorgangVerwalten01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungseingangNeuBearbeiten01.h"
#include "configuration/Konfiguration.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/ReferenceOutput.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace ferolt::contactaccount {

namespace {

// Answers false when no rights callback is installed, so without one the page shows the
// missing-right sheet. An empty name is passed on like any other; callers that use betragsRecht
// for single rows test for the empty name first.
bool recht(const QString &name)
{
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    return erteilt && erteilt(name);
}

// The document kinds the rows of kinds 0 to 2 stand for.
const TReferenzVorgangsArt *referenzArt(int zeilenArt)
{
    // The position in this table is the row kind, while the first member is the document type used
    // by the editors: row kind 1 gives type 4 and MOV_CREDITS. Changing the order would open and
    // print the wrong documents. The table is static, so the returned pointer stays valid.
    static const TReferenzVorgangsArt arten[] = {
        {3, QStringLiteral("MOV_INVOICES"), QStringLiteral("RE"), QStringLiteral("Rechnungen"), QStringLiteral("xRechnungen_Ausgabe"),
         QStringLiteral("xRechnungen_VorschauAnzeigen")},
        {4, QStringLiteral("MOV_CREDITS"), QStringLiteral("GU"), QStringLiteral("Gutschriften"), QStringLiteral("xGutschriften_Ausgabe"),
         QStringLiteral("xGutschriften_VorschauAnzeigen")},
        {5, QStringLiteral("MOV_DUNNINGS"), QStringLiteral("MA"), QStringLiteral("Mahnungen"), QStringLiteral("xMahnungen_Ausgabe"),
         QStringLiteral("xMahnungen_VorschauAnzeigen")}};
    // Row kinds outside 0 to 2, such as payments, have no document of their own and give null;
    // ReferenzVorgaengeAusgeben stops on that.
    return zeilenArt >= 0 && zeilenArt <= 2 ? &arten[zeilenArt] : nullptr;
}

// The amounts' right of a row kind; payment rows need none.
QString betragsRecht(int zeilenArt)
{
    // An empty result means that no right has to be asked for, which is why the amount columns
    // test isEmpty() before they call recht.
    switch (zeilenArt) {
    case kkRechnung: return QStringLiteral("xRechnungen_BetraegeEinsehen");
    case kkGutschrift: return QStringLiteral("xGutschriften_BetraegeEinsehen");
    case kkMahnung: return QStringLiteral("xMahnungen_BetraegeEinsehen");
    default: return {};
    }
}

// Returns a reference, so the fallback for a missing configuration has to be a static empty string
// and not a temporary.
const QString &gesamtFormat()
{
    static QString leer;
    const TGlobal *g = Global();
    const TGrundEinstellungen *ge = g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
    return ge ? ge->AnzeigeFormatGesamtBetraege : leer;
}

// One holder for the whole program, created on first use. Showing, closing, releasing and looking
// up the all-customers page go through it, so they act on the same page.
ListPageHolder<TFR_KontaktKontoStatusDM, TFR_KontaktKontoStatus01> &arbeitsbereich()
{
    static ListPageHolder<TFR_KontaktKontoStatusDM, TFR_KontaktKontoStatus01> h;
    return h;
}

// A host's account: frees its frame before its data module.
class KontoHost : public QWidget
{
public:
    // Einrichten has to run before the frame is created: the frame's constructor reads the
    // single-contact flag and loads the list with the query set there.
    KontoHost(db::FbTransaction *t, QWidget *parent, std::int32_t kontaktID, bool schreibschutz)
        : QWidget(parent), dm(std::make_unique<TFR_KontaktKontoStatusDM>())
    {
        setObjectName(QStringLiteral("KontaktKontoHost"));
        dm->Einrichten(t, kontaktID);
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        frame = new TFR_KontaktKontoStatus01(*dm, this, schreibschutz);
        l->addWidget(frame);
    }
    // Left to Qt, the frame would be deleted as a child in the QWidget destructor, after the
    // members of this class are gone. Its own destructor calls close() on the data module, so it
    // has to be deleted while dm still exists.
    ~KontoHost() override
    {
        delete frame;
        dm.reset();
    }
    // Owned here and used by the frame through a reference, so it has to outlive the frame.
    std::unique_ptr<TFR_KontaktKontoStatusDM> dm;
    TFR_KontaktKontoStatus01 *frame = nullptr;
};

} // namespace

// ---- data module

namespace {

// The account's rows from the view (which books an exchange difference as money paid in that
// lowers nothing owed) with what it leaves out: the rows of a document in a foreign currency carry
// its amount in that currency with its currency and rate; an exchange difference has none. The
// view's rows are read by the keys of the contact's documents and payment lines; every customer's
// come customer by customer in the page's order, so the first screen reads only its own.
QString kontoAbfrage(std::int32_t kontaktID)
{
    // An integer only: the statement holds no outside text.
    const QString quelle = kontaktID > 0 ? QStringLiteral("SP_CONTACT_BALANCE_ROWS(%1)").arg(kontaktID)
                                         : QStringLiteral("SP_CONTACT_BALANCE_ALL_ROWS");
    // AMOUNT_FC takes an invoice's foreign total with its sign turned, a credit's as it is, and
    // otherwise AMOUNT times the rate: a payment of 100 at rate 1.1 gives 110. A payment (kind 3)
    // takes its currency from its invoice, or from its credit when INVOICEID is below 1. Where
    // neither join matches, the row stays and its three extra columns are null. "is distinct from"
    // lets rows with a null AMOUNT_TYPE join too.
    return QStringLiteral(
               "select V.*, coalesce(RI.CURRENCY, RG.CURRENCY) as CURRENCY,\n"
               "coalesce(RI.EXCHANGERATE, RG.EXCHANGERATE) as EXCHANGERATE,\n"
               "cast(iif(V.INSTANCETYPE = 0, -RI.TOTALGROSS_REDUCED_FC, iif(V.INSTANCETYPE = 1, RG.TOTALGROSS_REDUCED_FC,\n"
               "V.AMOUNT * coalesce(RI.EXCHANGERATE, RG.EXCHANGERATE))) as double precision) as AMOUNT_FC\n"
               "from %1 V\n"
               "left join MOV_INVOICES RI on (V.AMOUNT_TYPE is distinct from 10) and (RI.ID = iif(V.INSTANCETYPE = 0, V.ID, iif(V.INSTANCETYPE = 3, V.INVOICEID, null)))\n"
               "left join MOV_CREDITS RG on (V.AMOUNT_TYPE is distinct from 10) and (RG.ID = iif(V.INSTANCETYPE = 1, V.ID, iif(V.INSTANCETYPE = 3 and V.INVOICEID < 1, V.CREDITID, null)))\n")
        .arg(quelle);
}

} // namespace

TFR_KontaktKontoStatusDM::TFR_KontaktKontoStatusDM()
{
    // Contact 0 selects the query over every customer, which holds until Einrichten sets another
    // one.
    setSql(kontoAbfrage(0));
    // Kinds share IDs: the procedures' row key tells the rows apart, so equal values keep one order.
    model()->serverQuery().sortKeyField = QStringLiteral("ROW_KEY");
    model()->serverQuery().keysFirst = false;
    DatenArt = daKontaktKontoStatus;
    UebersichtsArt = uaKontaktKontoStatus;
    // A second transaction beside the one the list reads with. It serves changes to payments and
    // the output of documents, and is started when zahlungenDerRechnungVerwalten needs it.
    // Snapshot isolation makes it see the database as it stood at its start.
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    IB_TransactionReferenzBearbeitung = std::make_unique<db::FbTransaction>(connection(), o);
}

TFR_KontaktKontoStatusDM::~TFR_KontaktKontoStatusDM()
{
    // The list's query is closed first. A transaction still active here holds nothing to keep,
    // since zahlungenDerRechnungVerwalten commits its own successful work, so it is rolled back.
    close();
    if (IB_TransactionReferenzBearbeitung && IB_TransactionReferenzBearbeitung->isActive())
        IB_TransactionReferenzBearbeitung->rollback();
}

// Switches the module to one contact, or to every customer for an ID of 0 or less. The query is
// closed before transaction and statement are exchanged, and the kept balances are emptied so that
// sums of the former contact cannot appear under the new one. They are filled again by
// GehalteneStaendeLesen.
void TFR_KontaktKontoStatusDM::Einrichten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    close();
    useTransaction(Transaktion);
    KontaktID = ID;
    pub_AnzeigeFuerEinenBestimmtenKontakten = ID > 0;
    setSql(kontoAbfrage(ID));
    m_staende.clear();
    m_gesamt = {};
}

namespace {

qint64 standSchluessel(const QVariant &kontaktID)
{
    // A null contact would turn into 0 through toLongLong and share the balance of contact 0. The
    // smallest 64-bit number gives it a key of its own. An invalid QVariant lands on that same
    // key.
    return kontaktID.isNull() ? std::numeric_limits<qint64>::min() : kontaktID.toLongLong();
}

} // namespace

// Rebuilds the balances per customer and their total from the balance table, which is much shorter
// than the account rows. The frame calls it before the rows are opened.
void TFR_KontaktKontoStatusDM::GehalteneStaendeLesen()
{
    m_staende.clear();
    m_gesamt = {};
    startOwnTransaction();
    bool zusammenfassen = false;
    // The last column tells whether rows can be merged: a customer with three rows of kinds 0, 0
    // and 1 gives 3 - 2 = 1, one with a single row per kind gives 0. For one contact the filter is
    // the ID alone, without a look at the contact type.
    db::FbCursor q(connection(), transaction());
    // The customers as the view marks them: a document's contact unknown to the contacts counts as
    // one, a payment line's must be one.
    q.sql() << QStringLiteral(
                   "select B.CONTACTID, sum(B.AMOUNT), sum(B.PAID), sum(B.ENTRIES), count(*) - count(distinct B.KIND)\n"
                   "from MOV_CONTACT_BALANCES B\n"
                   "left join BAS_CONTACTS C on C.ID = B.CONTACTID\n")
                   + (pub_AnzeigeFuerEinenBestimmtenKontakten ? QStringLiteral("where B.CONTACTID = %1\n").arg(KontaktID)
                                                              : QStringLiteral("where (B.KIND = 0 and coalesce(C.CONTACTTYPE, 1) = 1) or (B.KIND > 0 and C.CONTACTTYPE = 1)\n"))
                   + QStringLiteral("group by B.CONTACTID");
    // Fields are read by position, so the order of the select list and the indexes 0 to 4 belong
    // together. The total is added up from the same rows, which keeps footer and group sums
    // consistent.
    for (q.open(); !q.eof(); q.next()) {
        TGehaltenerStand st;
        st.Betrag = q.fieldByIndex(1).asDouble();
        st.Gezahlt = q.fieldByIndex(2).asDouble();
        st.Zeilen = q.fieldByIndex(3).asInt64();
        m_staende.insert(standSchluessel(q.fieldByIndex(0).value()), st);
        m_gesamt.Betrag += st.Betrag;
        m_gesamt.Gezahlt += st.Gezahlt;
        m_gesamt.Zeilen += st.Zeilen;
        zusammenfassen = zusammenfassen || q.fieldByIndex(4).asInt64() > 0;
    }
    q.close();
    // Rows added since are merged for the next read, only then: a transaction that writes waits
    // for the disk. Also for one customer: his tab read every row his documents ever added.
    if (zusammenfassen)
        KontostaendeZusammenfassen(connection());
}

// A customer without balance rows gets a default-constructed entry instead of an error.
TFR_KontaktKontoStatusDM::TGehaltenerStand TFR_KontaktKontoStatusDM::GehaltenerStand(const QVariant &ID) const
{
    return m_staende.value(standSchluessel(ID));
}

void KontostaendeZusammenfassen(db::FbConnection *Verbindung)
{
    // Alone and without waiting: rows another workstation merges at the same time stay as they
    // are, the balances are the same either way.
    db::executeAloneWithoutWaiting(Verbindung, QStringLiteral("execute procedure SP_CONTACT_BALANCES_COMPACT"));
}

// ---- frame

QString TFR_KontaktKontoStatus01::GruppenText(const QString &KontaktNr, const QString &Name1, const QString &Name2)
{
    // Number "1001", Name1 "B" and Name2 "A" give "Kunde Nr. 1001 (A B) ", with the first name in
    // front and a blank at the end. Without a number it is "Kunde (A B) ", and without names the
    // brackets are left out. The inner trim removes the blank that one missing name would leave.
    QString text = KontaktNr.isEmpty() ? QStringLiteral("Kunde") : QStringLiteral("Kunde Nr. ") + KontaktNr;
    if (!Name1.isEmpty() || !Name2.isEmpty())
        text = text.trimmed() + QStringLiteral(" (") + (Name2 + QLatin1Char(' ') + Name1).trimmed() + QStringLiteral(") ");
    return text;
}

// The actions are created first, because they exist even when the right to the list is missing.
// With the right, the columns follow, then menus and signals, then finishSetup, and last the
// opening of the groups and the focus on the first entry, which need the rows to be there.
TFR_KontaktKontoStatus01::TFR_KontaktKontoStatus01(TFR_KontaktKontoStatusDM &dm, QWidget *parent, bool SchreibschutzAktiv)
    : ListPageFrame(dm, QStringLiteral("FR_KontaktKontoStatus01"),
                    dm.pub_AnzeigeFuerEinenBestimmtenKontakten ? QStringLiteral("Kundenkonto") : QStringLiteral("Kundenkonten"), parent),
      m_dm(dm)
{
    Q_UNUSED(SchreibschutzAktiv);
    const bool einzel = Einzelmodus();
    m_ohneRecht = !recht(QStringLiteral("xKontaktkontostatus_ListeAnzeigen"));

    ActionReferenzVorgangBearbeiten = new QAction(QStringLiteral("Referenz-Vorgang bearbeiten..."), this);
    ActionReferenzVorgangBearbeiten->setShortcut(Qt::Key_F3);
    // F3 works while the focus is in this frame or one of its children, so other pages can use the
    // same key.
    ActionReferenzVorgangBearbeiten->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ActionKundeBearbeiten = new QAction(QStringLiteral("Kunden bearbeiten..."), this);
    ActionEmailSenden = new QAction(QStringLiteral("E-Mail an Kunde senden..."), this);
    ActionReferenzVorgangDrucken = new QAction(QStringLiteral("Referenzvorgang drucken..."), this);
    ActionReferenzVorgangInVorschauAnzeigen = new QAction(QStringLiteral("Referenzvorgang in Druckvorschau anzeigen..."), this);
    // Qt handles a shortcut only for an action that has been added to a widget, so being in a menu
    // is not relied on here.
    for (QAction *a : {ActionReferenzVorgangBearbeiten, ActionKundeBearbeiten, ActionEmailSenden, ActionReferenzVorgangDrucken,
                       ActionReferenzVorgangInVorschauAnzeigen})
        addAction(a);
    connect(ActionReferenzVorgangBearbeiten, &QAction::triggered, this, &TFR_KontaktKontoStatus01::ReferenzVorgangBearbeiten);
    connect(ActionKundeBearbeiten, &QAction::triggered, this, &TFR_KontaktKontoStatus01::KundeBearbeiten);
    connect(ActionEmailSenden, &QAction::triggered, this, &TFR_KontaktKontoStatus01::EmailSenden);
    connect(ActionReferenzVorgangDrucken, &QAction::triggered, this, [this] { ReferenzVorgaengeAusgeben(eaaDirektdruck); });
    connect(ActionReferenzVorgangInVorschauAnzeigen, &QAction::triggered, this, [this] { ReferenzVorgaengeAusgeben(eaaVorschau); });

    if (m_ohneRecht) {
        // Only the text of the missing right: no layout is read or stored.
        m_rechteHinweis = rightsSheet();
        return;
    }

    m_legende = new QWidget(this);
    auto *l = new QHBoxLayout(m_legende);
    l->setContentsMargins(0, 0, 0, 0);
    // The signs the state columns show, with their words.
    for (const QString &t : {QStringLiteral("Rechnungsstatus:"), ZustandsZeichenStorniert() + QStringLiteral(" storniert"),
                             QStringLiteral("Zahlungsstatus:"), ZustandsZeichenOffen() + QStringLiteral(" offen"),
                             ZustandsZeichenTeilweise() + QStringLiteral(" teilweise bezahlt"),
                             ZustandsZeichenVollstaendig() + QStringLiteral(" vollständig bezahlt")})
        l->addWidget(new QLabel(t, m_legende));
    l->addStretch(1);
    pageLayout()->insertWidget(2, m_legende);

    // This creates the view that the menus' neighbours below connect to, so it has to come before
    // them.
    spaltenAnlegen();

    // Both menus hold the same QAction objects, so a new text or state set in ActionsDeAktivieren
    // reaches them together.
    auto menuFuellen = [this, einzel](QMenu *m) {
        m->addAction(ActionReferenzVorgangDrucken);
        m->addAction(ActionReferenzVorgangInVorschauAnzeigen);
        m->addSeparator();
        // For one contact the customer is the host's own, and the documents open by preview.
        if (!einzel) {
            m->addAction(ActionReferenzVorgangBearbeiten);
            m->addAction(ActionKundeBearbeiten);
            m->addSeparator();
        }
        m->addAction(ActionEmailSenden);
    };
    menuFuellen(popupMenu());
    if (!einzel) {
        menuFuellen(furtherFunctionsMenu());
        for (QAction *a : {ActionKundeBearbeiten, ActionReferenzVorgangBearbeiten}) {
            QAction *knopf = addBottomAction(a->text());
            connect(knopf, &QAction::triggered, a, &QAction::trigger);
            // The bottom button is an action of its own, so its text and enabled state are copied
            // whenever the source changes. The copy runs one way and the click the other, so
            // neither sets off the other in a loop.
            connect(a, &QAction::changed, knopf, [a, knopf] {
                knopf->setText(a->text());
                knopf->setEnabled(a->isEnabled());
            });
        }
    }
    viewOptions->GruppierFeld = false;
    viewOptions->Gruppierung = false;
    // Editing is switched off for a single contact, so there a double click opens the preview
    // instead.
    doubleClickAction = einzel ? ActionReferenzVorgangInVorschauAnzeigen : ActionReferenzVorgangBearbeiten;
    // Texts and states of the actions depend on the focused row and are worked out again with each
    // move.
    connect(view(), &grid::GridView::focusChanged, this, [this] { ActionsDeAktivieren(); });
    // The heading counts the rows the balances keep; rows read on as the person scrolls come
    // in with their customers opened, and a filter looks at every row.
    m_dm.model()->setKnownCount([this]() -> qint64 { return m_dm.GehaltenerGesamtstand().Zeilen; });
    connect(m_dm.model(), &QAbstractItemModel::rowsInserted, this, [this] { neueGruppenAufklappen(); });
    // Under a filter the sums add up the rows in the model instead of using the kept balances.
    // Rows not yet read would be missing from them, so the rest is fetched as soon as a filter is
    // set.
    connect(view(), &grid::GridView::filterChanged, this, [this] {
        if (!view()->filterText().isEmpty() && m_dm.model()->canFetchMore({}))
            m_dm.model()->fetchAll();
    });
    finishSetup();
    // The search for the first entry walks the rows of the view, so the groups are opened before
    // it runs.
    view()->expandAll();
    ErsteZeileFokussieren();
    ActionsDeAktivieren();
}

// The account opens on its first row, so that its buttons act on it at once: the first row of
// the grouped view is a customer's heading, the row a person reads first is his first entry.
void TFR_KontaktKontoStatus01::ErsteZeileFokussieren()
{
    grid::GridView *v = view();
    // An empty list has no data row, and the focus then stays as it is.
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Data) {
            v->setFocusedRowIndex(r);
            return;
        }
}

void TFR_KontaktKontoStatus01::beforeOpen()
{
    // Heading count and sums draw on these figures, so they are read anew before the rows.
    m_dm.GehalteneStaendeLesen();
}

void TFR_KontaktKontoStatus01::neueGruppenAufklappen()
{
    grid::GridView *v = view();
    if (!v)
        return;
    // A customer's group the person has not seen yet opens as the first screen's did.
    for (int r = v->rowCount() - 1; r >= 0; --r) {
        if (v->rowKind(r) != grid::RowKind::Group)
            continue;
        if (v->rowExpanded(r))
            break;
        v->expandRow(r);
    }
}

TFR_KontaktKontoStatus01::~TFR_KontaktKontoStatus01()
{
    // A host editor frees the page with its tab: the query must not outlive its transaction.
    m_dm.close();
}

void TFR_KontaktKontoStatus01::spaltenAnlegen()
{
    grid::GridView *v = addView(QStringLiteral("cxGrid1DBTableViewKontaktKontoStatus"));
    // The kinds come from different tables and can share an ID, so kind and ID together identify a
    // row. Code that needs the document's ID has to read the field ID and not the key.
    v->setKeyFieldName(QStringLiteral("INSTANCETYPE;ID"));
    v->smartRefresh = true;
    // For one contact a grand total would repeat the sum of the only group.
    v->setFooter(!Einzelmodus());
    v->setGroupFooters(grid::GroupFooters::VisibleWhenExpanded);
    struct Spalte
    {
        const char *feld;
        const char *titel;
        ColumnMode modus;
    };
    // Columns marked NotOffered are not there for the reader but for the code: grouping,
    // descriptions, amount texts and actions fetch their values by field name. Removing one breaks
    // those lookups. Titles go through fromUtf8 because of their umlauts.
    static const Spalte spalten[] = {
        {"CONTACTID", "CONTACTID", NotOffered},      {"CONTACTNO", "KundenNr.", Shown},
        {"NAME1", "Name", Shown},                    {"NAME2", "Vorname", Shown},
        {"INSTANCEDATE", "Datum", Shown},            {"INSTANCETYPE", "Art", Shown},
        {"AMOUNT", "Kontostand erwartet", Shown},    {"PAID_AMOUNT_LC", "Kontostand tatsächlich", Shown},
        {"LABEL", "Beschreibung", Shown},            {"PAYMENT_STATE", "Zahlungsstatus", Shown},
        {"INVOICE_STATE", "Rechnungsstatus", Shown}, {"CONTACTTYPE", "CONTACTTYPE", NotOffered},
        {"INVOICEID", "INVOICEID", NotOffered},      {"INVOICENO", "INVOICENO", NotOffered},
        {"CREDITID", "CREDITID", NotOffered},        {"ID", "ID", NotOffered},
        {"INSTANCENO", "INSTANCENO", NotOffered},    {"AMOUNT_TYPE", "AMOUNT_TYPE", NotOffered},
        {"PAYMENTID", "PAYMENTID", NotOffered},      {"CLEARED_BALANCE_DATE", "CLEARED_BALANCE_DATE", NotOffered},
        {"LASTPRINTTEMPLATEID", "LASTPRINTTEMPLATEID", NotOffered}, {"LASTPRINTLAYOUTID", "LASTPRINTLAYOUTID", NotOffered},
        {"AMOUNT_FC", "Betrag Fremdwährung", Shown},  {"CURRENCY", "CURRENCY", NotOffered},
        {"EXCHANGERATE", "EXCHANGERATE", NotOffered},
    };
    for (const Spalte &s : spalten)
        addColumn(v, QString::fromLatin1(s.feld), QString::fromUtf8(s.titel), s.modus);
    // The rows keep the account's order: a header click sorts nothing.
    for (grid::GridColumn *c : v->columns())
        c->setSorting(false);
    // The result is used without a null test below, so a name asked for here has to stand in the
    // table above.
    auto spalte = [v](const char *f) { return v->columnByFieldName(QString::fromLatin1(f)); };
    // Takes the view pointer by value, because the column callbacks keep a copy of this helper
    // long after this method has ended.
    const auto wert = [v](int row, const char *f) { return v->value(row, v->columnByFieldName(QString::fromLatin1(f))); };

    ui::PickItemList items;
    // Counts through the enumeration, so its values from kkRechnung to kkVerrechnetesGuthaben have
    // to be consecutive. The texts come from the shared routine.
    for (int art = kkRechnung; art <= kkVerrechnetesGuthaben; ++art) {
        QString text;
        ZahlungsBelegTypZuText(art, text);
        items.add(text, art);
    }
    BildListeSetzen(spalte("INSTANCETYPE"), items);
    ZahlungsStatusSpalteEinrichten(spalte("PAYMENT_STATE"));
    StornoStatusSpalteEinrichten(spalte("INVOICE_STATE"));

    // The description of each row from its kind, numbers and dates.
    spalte("LABEL")->editor().onGetRowDisplayText = [wert](int row, const QVariant &) {
        TKontaktKontoDatensatz d;
        KontaktKontoDatensatzInitialisieren(d);
        const auto zahl = [&](const char *f) { return wert(row, f).toInt(); };
        // toInt turns a null into 0, which is the kind of an invoice. The value -1111 keeps a row
        // without a kind from being described as one.
        d.Typ = std::int16_t(wert(row, "INSTANCETYPE").isNull() ? -1111 : zahl("INSTANCETYPE"));
        d.QuellVorgangsID = zahl("ID");
        d.QuellVorgangsNummer = wert(row, "INSTANCENO").toString();
        d.RechnungsID = zahl("INVOICEID");
        d.RechnungsNummer = wert(row, "INVOICENO").toString();
        d.GutschriftsID = zahl("CREDITID");
        d.BetragsTyp = std::int16_t(zahl("AMOUNT_TYPE"));
        d.DatumDesVerrechnetenGuthabens = wert(row, "CLEARED_BALANCE_DATE").toDateTime();
        return KontaktKontoBeschreibungErmitteln(d);
    };
    // The amounts follow the right of the row's kind.
    for (const char *f : {"AMOUNT", "PAID_AMOUNT_LC"}) {
        grid::GridColumn *c = spalte(f);
        c->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->editor().displayFormat = gesamtFormat();
        // The right is asked for when a cell is displayed, row by row, because neighbouring rows
        // can be of different kinds. An empty name, as payments have it, lets the amount through.
        c->editor().onGetRowDisplayText = [c, wert](int row, const QVariant &w) {
            const QString r = betragsRecht(wert(row, "INSTANCETYPE").toInt());
            return r.isEmpty() || recht(r) ? c->displayText(w) : QStringLiteral("---");
        };
    }
    // A foreign-currency document's rows in its currency, with its sign; empty for the firm's own.
    {
        grid::GridColumn *c = spalte("AMOUNT_FC");
        c->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
        c->editor().onGetRowDisplayText = [wert](int row, const QVariant &w) {
            const std::int32_t waehrung = wert(row, "CURRENCY").toInt();
            const double kurs = wert(row, "EXCHANGERATE").toDouble();
            // This test stands before the one for the right, so a row in the firm's own currency
            // stays empty and does not show "---". Null currency and null rate arrive here as 0.
            if (w.isNull() || !ferolt::payments::IstFremdwaehrung(waehrung, kurs))
                return QString();
            const QString r = betragsRecht(wert(row, "INSTANCETYPE").toInt());
            return r.isEmpty() || recht(r) ? ferolt::payments::BetragMitZeichen(w.toDouble(), ferolt::payments::WaehrungsZeichen(waehrung))
                                           : QStringLiteral("---");
        };
    }
    // A balance mixes invoices, credits and dunnings, so one missing right hides the sums as a
    // whole. Unlike the cells, this is decided once, when the columns are built.
    const bool alleBetraege = recht(betragsRecht(kkRechnung)) && recht(betragsRecht(kkGutschrift)) && recht(betragsRecht(kkMahnung));
    // The sums are the kept balances, right whatever rows are read yet; under a filter those of
    // the rows it leaves.
    const auto summe = [this, v](bool stand, bool gesamt) {
        return [this, v, stand, gesamt](const QAbstractItemModel *m, const std::vector<int> &rows) -> QVariant {
            // With 50 of a customer's 300 rows read, adding up rows would show a partial balance;
            // the kept one covers the 300. A group finds its customer through the contact ID of
            // its first row, and a group without rows asks for the null contact.
            if (v->filterText().isEmpty()) {
                const TFR_KontaktKontoStatusDM::TGehaltenerStand st =
                    gesamt ? m_dm.GehaltenerGesamtstand()
                           : m_dm.GehaltenerStand(rows.empty() ? QVariant() : m->index(rows.front(), v->columnByFieldName(QStringLiteral("CONTACTID"))->sourceColumn()).data(Qt::EditRole));
                return stand ? st.Betrag : st.Gezahlt;
            }
            const int spalte = v->columnByFieldName(stand ? QStringLiteral("AMOUNT") : QStringLiteral("PAID_AMOUNT_LC"))->sourceColumn();
            // Null amounts count as 0 here.
            double s = 0;
            for (int r : rows)
                s += m->index(r, spalte).data(Qt::EditRole).toDouble();
            return s;
        };
    };
    // The expected balance is labelled as what it is: per customer and over all of them.
    for (grid::GridColumn *c : {spalte("AMOUNT"), spalte("PAID_AMOUNT_LC")}) {
        const bool stand = c == spalte("AMOUNT");
        // A format without %s prints no number, so the sum stays hidden behind the dashes.
        const QString format = alleBetraege ? QStringLiteral("%s") : QStringLiteral("---");
        v->footerSummaries.push_back({c, grid::SummaryKind::Sum, stand ? QStringLiteral("Summe aller Kontenstände: ") + format : format,
                                      summe(stand, true)});
        v->groupSummaries.push_back({c, grid::SummaryKind::Sum, stand ? QStringLiteral("Kontostand: ") + format : format,
                                     summe(stand, false)});
    }

    // Grouped by customer, sorted by date and ID; the group row names the customer.
    grid::GridColumn *kontakt = spalte("CONTACTID");
    // The grid names the group by the contact's ID: the caption takes the number and names of
    // the contact's first row.
    kontakt->onGetGroupText = [this](const QString &text) {
        // Takes the number at the end of the grid's own caption: "CONTACTID : 1001" gives 1001. A
        // caption without digits gives 0, which then also matches rows whose contact is null, as
        // toInt reads those as 0.
        static const QRegularExpression zahl(QStringLiteral("(-?\\d+)\\s*$"));
        const QRegularExpressionMatch m = zahl.match(text);
        const int id = m.hasMatch() ? m.captured(1).toInt() : 0;
        QString t;
        grid::DatasetModel *mo = m_dm.model();
        const int fk = mo->fieldIndex(QStringLiteral("CONTACTID"));
        // Searches the rows read so far and stops at the first match. Without a match the caption
        // is just "Kunde".
        for (int r = 0; r < mo->rowCount(); ++r)
            if (mo->value(r, fk).toInt() == id) {
                t = GruppenText(mo->value(r, mo->fieldIndex(QStringLiteral("CONTACTNO"))).toString(),
                                mo->value(r, mo->fieldIndex(QStringLiteral("NAME1"))).toString(),
                                mo->value(r, mo->fieldIndex(QStringLiteral("NAME2"))).toString());
                break;
            }
        if (t.isEmpty())
            t = GruppenText({}, {}, {});
        static const QRegularExpression praefix(QStringLiteral("CONTACTID : "), QRegularExpression::CaseInsensitiveOption);
        t.remove(praefix);
        // A name that brings its own brackets would double them: "Kunde Nr. 7 ((A)) " becomes
        // "Kunde Nr. 7 (A) ".
        return t.replace(QStringLiteral("(("), QStringLiteral("(")).replace(QStringLiteral("))"), QStringLiteral(")"));
    };
    v->groupBy(kontakt);
    // The date leads within a customer, and the ID decides between entries of the same date.
    spalte("INSTANCEDATE")->setSortOrder(1);
    spalte("INSTANCEDATE")->setSortIndex(0);
    spalte("ID")->setSortOrder(1);
    spalte("ID")->setSortIndex(1);
}

void TFR_KontaktKontoStatus01::ActionsDeAktivieren()
{
    // The base class sets its states first, so that the settings below have the last word.
    ListPageFrame::ActionsDeAktivieren();
    // Without the right no view has been created, so the calls on view() below must not be
    // reached.
    if (m_ohneRecht || !ActionReferenzVorgangBearbeiten)
        return;
    const bool zeile = recordCount() > 0 && focusedValue(QStringLiteral("ID")).isValid() && !focusedValue(QStringLiteral("ID")).isNull();
    // A selection count of 0 is accepted as well, since the actions work on the focused row.
    const bool einer = zeile && view()->selectedRowCount() <= 1;
    // Without a row the kind is -1, which matches no title and no printable kind.
    const int art = zeile ? focusedValue(QStringLiteral("INSTANCETYPE")).toInt() : -1;
    // Edit, print and preview name the row's kind (a payment's print and preview are hidden).
    static const char *const titel[6][3] = {
        {"Rechnung bearbeiten...", "Rechnung drucken...", "Rechnung in der Druckvorschau anzeigen..."},
        {"Gutschrift bearbeiten...", "Gutschrift drucken...", "Gutschrift in der Druckvorschau anzeigen..."},
        {"Mahnung bearbeiten...", "Mahnung drucken...", "Mahnung in der Druckvorschau anzeigen..."},
        {"Zahlung bearbeiten...", "Zahlung drucken...", "Zahlung in der Druckvorschau anzeigen..."},
        {"Zahlung bearbeiten...", "Zahlung drucken...", "Zahlung in der Druckvorschau anzeigen..."},
        {"Zahlung bearbeiten...", "Zahlung drucken...", "Zahlung in der Druckvorschau anzeigen..."}};
    // The kind is the index into the title table, so it has to be checked against its six rows
    // first.
    if (art >= 0 && art <= 5) {
        ActionReferenzVorgangBearbeiten->setText(QString::fromUtf8(titel[art][0]));
        ActionReferenzVorgangDrucken->setText(QString::fromUtf8(titel[art][1]));
        ActionReferenzVorgangInVorschauAnzeigen->setText(QString::fromUtf8(titel[art][2]));
    } else {
        ActionReferenzVorgangBearbeiten->setText(QStringLiteral("Referenz-Vorgang bearbeiten..."));
    }
    ActionReferenzVorgangBearbeiten->setEnabled(einer && !Einzelmodus());
    ActionKundeBearbeiten->setEnabled(einer && !Einzelmodus());
    ActionEmailSenden->setEnabled(einer);
    // Payments and offsets have no print of their own.
    const bool ausgabe = einer && art >= kkRechnung && art <= kkMahnung;
    // Without a row both entries stay visible but disabled, so the menu keeps its shape. On a
    // payment, or with several rows selected, they disappear. Enabling also needs the output hook
    // to be installed.
    ActionReferenzVorgangDrucken->setVisible(!zeile || ausgabe);
    ActionReferenzVorgangInVorschauAnzeigen->setVisible(!zeile || ausgabe);
    ActionReferenzVorgangDrucken->setEnabled(ausgabe && bool(outputHooks().AusgewaehlteVorgaengeAusgeben));
    ActionReferenzVorgangInVorschauAnzeigen->setEnabled(ausgabe && bool(outputHooks().VorgangsVorschauAnzeigen));
    if (furtherFunctionsAction())
        furtherFunctionsAction()->setEnabled(zeile && !Einzelmodus());
}

void TFR_KontaktKontoStatus01::FrameAktivieren(bool Aktiv)
{
    ListPageFrame::FrameAktivieren(Aktiv);
    // The dialogs deactivate the frame while they are open, so the actions are matched to the
    // focused row again on return.
    if (Aktiv)
        ActionsDeAktivieren();
}

// Opens the editor that fits the focused row: the payments of an invoice for offsets and
// reductions, the payment itself, or the document. The exits on missing IDs and rights come before
// FrameAktivieren(false), so the frame is not left inactive.
void TFR_KontaktKontoStatus01::ReferenzVorgangBearbeiten()
{
    if (recordCount() < 1)
        return;
    const QVariant typ = focusedValue(QStringLiteral("INSTANCETYPE"));
    if (typ.isNull())
        return;
    const int art = typ.toInt();
    view()->setCustomizationFormVisible(false);
    if (art == kkGuthabenminderung || art == kkVerrechnetesGuthaben) {
        zahlungenDerRechnungVerwalten();
        return;
    }
    // Stays negative until an editor reports a result; the list is reloaded for results from 0
    // upwards.
    int ergebnis = -1;
    if (art == kkZahlung) {
        // A payment row carries the payment in PAYMENTID, so its own ID is not used to open it.
        const int zahlung = focusedValue(QStringLiteral("PAYMENTID")).toInt();
        if (zahlung <= 0)
            return;
        if (!contacts::RechtVorhanden(QStringLiteral("xZahlungen_Bearbeiten")))
            return;
        FrameAktivieren(false);
        ergebnis = payments::ZahlungseingangBearbeiten(nullptr, zahlung);
    } else if (art >= kkRechnung && art <= kkMahnung) {
        // The row's own ID: the view's key is "INSTANCETYPE;ID", which no single field holds.
        const int id = focusedValue(QStringLiteral("ID")).toInt();
        if (id <= 0)
            return;
        // Indexed by the row kind, in the same order as the table in referenzArt.
        static const char *rechte[] = {"xRechnungen_Bearbeiten", "xGutschriften_Bearbeiten", "xMahnungen_Bearbeiten"};
        if (!contacts::RechtVorhanden(QString::fromLatin1(rechte[art])))
            return;
        FrameAktivieren(false);
        documents::TEditorVorgangsListe liste;
        liste << documents::TBestellItem{id, false};
        // The range check above guarantees an entry: a dunning, row kind 2, is opened as document
        // type 5.
        ergebnis = documents::VorgangBearbeiten(TVorgangsArt(referenzArt(art)->Typ), nullptr, liste, false);
    } else {
        return;
    }
    if (ergebnis >= 0)
        FrameAktualisieren(2, 0);
    FrameAktivieren(true);
}

// Lets the person change the payments of the row's invoice. The steps depend on their order:
// rights, transaction, lock on the invoice, dialog, commit or rollback, and last the release of
// the lock.
void TFR_KontaktKontoStatus01::zahlungenDerRechnungVerwalten()
{
    const int rechnung = focusedValue(QStringLiteral("INVOICEID")).toInt();
    if (rechnung <= 0)
        return;
    if (!contacts::RechtVorhanden(QStringLiteral("xZahlungen_Bearbeiten")) || !contacts::RechtVorhanden(QStringLiteral("xRechnungen_Bearbeiten")))
        return;
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    db::FbTransaction *t = m_dm.IB_TransactionReferenzBearbeitung.get();
    if (!haupt || !t)
        return;
    // The output of documents is handed this same transaction, so it can be active already and is
    // started only when it is not.
    if (!t->isActive())
        t->start();
    // A result of 1 means another user is editing the invoice. The method leaves before freigabe
    // exists, so that user's lock record is not deleted.
    if (haupt->DatenSatzInBearbeitung(t, QStringLiteral("MOV_INVOICES"), rechnung, false, false) == 1) {
        t->rollback();
        MeldungHinweis(QStringLiteral("Die Zahlung kann nicht geändert werden, weil die entsprechende Rechnung von einem anderen Benutzer bearbeitet wird."));
        return;
    }
    // Deletes the lock record on every way out from here, exceptions included. Its destructor runs
    // at the end of the method, after the commit, so the invoice stays locked until the change is
    // stored.
    struct Freigabe
    {
        TFO_HauptdatenModulDM *haupt;
        int id;
        ~Freigabe() { haupt->LoescheSperrDatensatz(QStringLiteral("MOV_INVOICES"), id); }
    } freigabe{haupt, rechnung};
    FrameAktivieren(false);
    // Only 0 leads to a commit; the starting value 255 counts as not confirmed.
    std::uint8_t ergebnis = 255;
    try {
        ergebnis = payments::ZahlungenZuVorgangVerwalten(t, rechnung, TVorgangsArt(3), false);
    } catch (...) {
        // The dialog is given the transaction, so it is checked whether it is still active before
        // it is ended.
        if (t->isActive())
            t->rollback();
        // The frame is made usable again before the exception travels on to the caller.
        FrameAktivieren(true);
        throw;
    }
    if (t->isActive()) {
        if (ergebnis == 0)
            t->commit();
        else
            t->rollback();
    }
    FrameAktivieren(true);
}

void TFR_KontaktKontoStatus01::KundeBearbeiten()
{
    if (recordCount() < 1)
        return;
    const int kontakt = focusedValue(QStringLiteral("CONTACTID")).toInt();
    // A null contact reads as 0 and is treated like a free customer, who has no record to open.
    if (kontakt <= 0) {
        MeldungHinweis(QStringLiteral("Bei diesem Kunden handelt es sich um einen freien Kunden, der nicht in den Stammdaten gespeichert ist.")
                       + QStringLiteral("\n\r\n\r") + QStringLiteral("Aus diesem Grund ist die Bearbeitung dieses Kunden nicht möglich."));
        return;
    }
    if (!contacts::RechtVorhanden(QStringLiteral("xKunden_Bearbeiten")))
        return;
    view()->setCustomizationFormVisible(false);
    FrameAktivieren(false);
    const int ergebnis = contacts::KontaktBearbeiten(nullptr, kontakt, true, true);
    if (ergebnis >= 0)
        FrameAktualisieren(2, 0);
    FrameAktivieren(true);
}

void TFR_KontaktKontoStatus01::EmailSenden()
{
    view()->setCustomizationFormVisible(false);
    // The address is looked up by the contact's ID in the list's own transaction, not taken from
    // the row.
    const int kontakt = focusedValue(QStringLiteral("CONTACTID")).toInt();
    // The address goes to the mail service as one argument, never through a shell.
    contacts::EmailAnKontaktSenden(data().transaction(), contacts::HoleEmailAdresseZuKontaktID(data().transaction(), kontakt), kontakt);
}

void TFR_KontaktKontoStatus01::ReferenzVorgaengeAusgeben(TExportAusgabeArt AusgabeArt)
{
    const QVariant typ = focusedValue(QStringLiteral("INSTANCETYPE"));
    // The null test is needed because toInt would turn a missing kind into 0 and print the row as
    // an invoice.
    const TReferenzVorgangsArt *art = typ.isNull() ? nullptr : referenzArt(typ.toInt());
    if (!art)
        return;
    // Tells the shared output routine under which field names this list keeps its values; the
    // order is that of the structure's members. The call below needs the leading ::, since this
    // method has the same name and would be found instead.
    static const TReferenzVorgangsFelder felder{QStringLiteral("ID"),    QStringLiteral("INSTANCENO"),
                                                QStringLiteral("INSTANCEDATE"), QStringLiteral("NAME1"),
                                                QStringLiteral("NAME2"), QStringLiteral("LASTPRINTTEMPLATEID"),
                                                QStringLiteral("LASTPRINTLAYOUTID")};
    ::ReferenzVorgaengeAusgeben(*this, *art, felder, AusgabeArt, m_dm.IB_TransactionReferenzBearbeitung.get());
}

// ---- entries

QWidget *KontaktKontoStatusFrameErzeugen(db::FbTransaction *Transaktion, QWidget *Parent, std::int32_t KontaktID,
                                         bool SchreibschutzAktiv)
{
    // The host belongs to Parent like any Qt child and takes module and frame with it when it is
    // deleted.
    return new KontoHost(Transaktion, Parent, KontaktID, SchreibschutzAktiv);
}

TFR_KontaktKontoStatus01 *KontaktKontoStatusFrame(QWidget *Host)
{
    // A null pointer or a widget of another class gives null instead of a wrong cast.
    auto *h = dynamic_cast<KontoHost *>(Host);
    return h ? h->frame : nullptr;
}

QWidget *KontaktKontoStatusFrameAnzeigen(QWidget *Panel)
{
    // The module is set to every customer, without a foreign transaction, before the frame is
    // built on it.
    return arbeitsbereich().show(Panel, [](TFR_KontaktKontoStatusDM &d, QWidget *p) {
        d.Einrichten(nullptr, 0);
        return new TFR_KontaktKontoStatus01(d, p);
    });
}

void KontaktKontoStatusFrameSchliessen() { arbeitsbereich().close(); }
void KontaktKontoStatusFrameFreigeben() { arbeitsbereich().release(); }
TFR_KontaktKontoStatus01 *KontaktKontoStatusArbeitsbereich() { return arbeitsbereich().frame(); }

// Hooks the account into the main window, the contact editor and the standard messages, which
// reach it through these callbacks. It has to run before one of them asks for the account.
void KontaktKontoRegistrieren()
{
    MainWindowHooks &h = mainWindowHooks();
    // The three numbers are ignored, since this page shows every customer and needs no record to
    // start from.
    h.Seiten[size_t(iabKontaktKontoStatus)].anzeigen = [](QWidget *panel, int, int, int) { return KontaktKontoStatusFrameAnzeigen(panel); };
    h.Seiten[size_t(iabKontaktKontoStatus)].schliessen = [] { KontaktKontoStatusFrameSchliessen(); };
    contacts::setKontaktSeitenAnbieter(contacts::KontaktSeite::Kontostand,
                                       [](QWidget *parent, db::FbTransaction *t, int, int kontaktID, bool schreibschutz) {
                                           // The provider's first number is not used, and parent
                                           // and transaction change places between the two
                                           // signatures.
                                           return KontaktKontoStatusFrameErzeugen(t, parent, kontaktID, schreibschutz);
                                       });
    standardmeldungen::setContactAccountOpener([](db::FbTransaction *t, int kontaktID) { KontaktKontoAnzeigen(t, kontaktID); });
}

} // namespace ferolt::contactaccount
