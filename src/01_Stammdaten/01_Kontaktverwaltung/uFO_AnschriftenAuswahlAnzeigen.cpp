/*
 * Lets the user pick one stored address of a contact and copies the chosen row into a TAnschrift.
 * The data module holds the transaction, the two queries and the chosen ID; the window shows the
 * address query as cards on two tabs, which share one dataset model and split its rows through a
 * filter each. The caller's transaction has to be set before the current IDs are looked up and the
 * queries opened, and the queries are open before the window is shown. The address query's cursor
 * links both sides: the window moves it to the chosen card, and AnschriftAuswaehlen reads the
 * fields from there.
 */
#include "uFO_AnschriftenAuswahlAnzeigen.h"
#include "ui/grids/GridServerSorting.h"

#include "PickerWindowParts.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CardViewStyleSheets.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridCardView.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ferolt::contacts {

namespace {

// The one condition of a tab: ADDRESS_KIND equal to 1, or not equal to 1.
class AddressKindFilter : public QSortFilterProxyModel
{
public:
    AddressKindFilter(bool bereichsuebergreifend, QObject *parent)
        : QSortFilterProxyModel(parent), m_cross(bereichsuebergreifend)
    {
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const auto *m = qobject_cast<const grid::DatasetModel *>(sourceModel());
        const int c = m ? m->fieldIndex(QStringLiteral("ADDRESS_KIND")) : -1;
        // Without a dataset model or without the column the row cannot be assigned to a tab, so
        // both tabs reject it.
        if (c < 0)
            return false;
        Q_UNUSED(parent);
        const QVariant v = m->value(row, c);
        // A null kind counts as "not 1", so each row lands on exactly one tab: kind 1 on the
        // first, kinds 2 or 3 and null on the second.
        const bool eins = !v.isNull() && v.toInt() == 1;
        return m_cross ? eins : !eins;
    }

private:
    bool m_cross;
};

} // namespace

TFO_AnschriftenAuswahlAnzeigenDM::TFO_AnschriftenAuswahlAnzeigenDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FO_AnschriftenAuswahlAnzeigenDM"));
    db::FbConnection *connection = nullptr;
    m_transaction = pickerTransaction(connection);
    m_addresses = std::make_unique<db::FbQuery>(connection, m_transaction.get());
    m_addresses->setObjectName(QStringLiteral("IBOQueryBAS_CONTACTS_ADDRESSES"));
    // The person's name (surname, first name) is worked out by the database, and only from the
    // persons of the same contact, as the cards show it.
    m_addresses->sql() << QStringLiteral("select BAS_CONTACT_ADDRESSES.*, ")
                       << QStringLiteral("substring(iif(P.NAME1 > '', P.NAME1, '') || iif(P.NAME2 > '', "
                                         "iif(P.NAME1 > '', ', ', '') || P.NAME2, '') from 1 for 100) as xPERSONDATA ")
                       << QStringLiteral("from BAS_CONTACT_ADDRESSES left join BAS_CONTACT_PERSONS P on "
                                         "((P.ID = BAS_CONTACT_ADDRESSES.PERSONID) and (P.CONTACTID = BAS_CONTACT_ADDRESSES.CONTACTID) "
                                         "and (BAS_CONTACT_ADDRESSES.PERSONID > 0)) ")
                       << QStringLiteral("where (BAS_CONTACT_ADDRESSES.CONTACTID = :CONTACTID)")
                       << QStringLiteral("order by BAS_CONTACT_ADDRESSES.ADDRESS_KIND asc");
    m_persons = std::make_unique<db::FbQuery>(connection, m_transaction.get());
    m_persons->setObjectName(QStringLiteral("IBOQueryAnsprechpartner"));
    m_persons->sql() << QStringLiteral("select * ") << QStringLiteral("from BAS_CONTACT_PERSONS ")
                     << QStringLiteral("where (CONTACTID = :CONTACTID)") << QStringLiteral("order by RESPONSIBILITY asc");
    ZuVerwendendeTransaktion = m_transaction.get();
}

// The queries go first because they work on the transaction that is rolled back afterwards. The
// rollback concerns the module's own transaction; one handed in by the caller stays as it is.
TFO_AnschriftenAuswahlAnzeigenDM::~TFO_AnschriftenAuswahlAnzeigenDM()
{
    m_addresses.reset();
    m_persons.reset();
    if (m_transaction && m_transaction->isActive())
        m_transaction->rollback();
}

// Null falls back to the module's own transaction. Both queries and the lookups of the current IDs
// then run in the same transaction, so the highlighting fits the rows that are listed.
void TFO_AnschriftenAuswahlAnzeigenDM::TransaktionSetzen(db::FbTransaction *Transaktion)
{
    ZuVerwendendeTransaktion = Transaktion ? Transaktion : m_transaction.get();
    m_addresses->setTransaction(ZuVerwendendeTransaktion);
    m_persons->setTransaction(ZuVerwendendeTransaktion);
}

// Looks up the contact's current address for each of the four kinds, for highlighting. Uses
// ZuVerwendendeTransaktion, so TransaktionSetzen has to come before it.
void TFO_AnschriftenAuswahlAnzeigenDM::AktuelleAnschriftenHolen(qint32 KontaktID)
{
    HauptAnschriftID = HoleAnschriftIDZuKontaktID(ZuVerwendendeTransaktion, KontaktID, atHauptAdresse);
    LieferAschriftID = HoleAnschriftIDZuKontaktID(ZuVerwendendeTransaktion, KontaktID, atLieferAdresse);
    RechnungsAnschriftID = HoleAnschriftIDZuKontaktID(ZuVerwendendeTransaktion, KontaktID, atRechnungsAdresse);
    MarketingAnschriftID = HoleAnschriftIDZuKontaktID(ZuVerwendendeTransaktion, KontaktID, atMailingMarktingAdresse);
}

// An ID is compared with the current address of its own kind alone: a row of kind 2 with ID 57 is
// current when LieferAschriftID is 57, whatever the other three hold. Kinds outside 1 to 4 are not
// highlighted.
bool TFO_AnschriftenAuswahlAnzeigenDM::istAktuelleAnschrift(int adressArt, qint32 id) const
{
    switch (adressArt) {
    case 1: return id == HauptAnschriftID;
    case 2: return id == LieferAschriftID;
    case 3: return id == RechnungsAnschriftID;
    case 4: return id == MarketingAnschriftID;
    default: return false;
    }
}

// Builds the tabs, views and actions without data; the dataset is attached in anzeigen when the
// window is shown.
TFO_AnschriftenAuswahlAnzeigen01::TFO_AnschriftenAuswahlAnzeigen01(TFO_AnschriftenAuswahlAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_AnschriftenAuswahlAnzeigen01"));
    setWindowTitle(QStringLiteral("Anschrift auswählen..."));
    setProperty("HelpContext", 100);
    auto *layout = new QVBoxLayout(this);
    m_titel = new QLabel(QStringLiteral("Anschriften"), this);
    QFont f = m_titel->font();
    f.setBold(true);
    m_titel->setFont(f);
    layout->addWidget(m_titel);
    m_tabs = new QTabWidget(this);
    layout->addWidget(m_tabs, 1);
    m_model = new grid::DatasetModel(this);
    static const char *const tabNames[] = {"Bereichsübergreifende Anschriften", "Weitere Anschriften"};
    static const char *const viewNames[] = {"cxGridDBCardViewBereichsuebergreifend", "cxGridDBCardViewWeitere"};
    // One line of a card: field name, caption, and whether it begins a new layer. CITY has false
    // and so stays in the layer that ZIPCODE opened.
    struct Zeile
    {
        const char *feld, *titel;
        bool neueEbene;
    };
    static const Zeile zeilen[] = {
        {"COMPANYNAME1", "Firmenname", true}, {"COMPANYNAME2", "Namenszusatz", false}, {"STREET", "Straße", true},
        {"COUNTRY", "Land", false}, {"ZIPCODE", "Plz", true}, {"CITY", "Ort", false}, {"PHONE1", "Telefon 1", true},
        {"PHONE2", "Telefon 2", false}, {"MOBILE", "Handy", true}, {"FAX", "Fax", false}, {"EMAIL1", "E-Mail 1", true},
        {"EMAIL2", "E-Mail 2", true}, {"WEBSITE", "Webseite", true}, {"xPERSONDATA", "Ansprechpartner", true},
    };
    for (int i = 0; i < 2; ++i) {
        // Index 0 takes kind 1 and index 1 the rest; tabNames, viewNames, m_filters, m_views and
        // m_cards all rely on this same order.
        auto *filter = new AddressKindFilter(i == 0, this);
        filter->setSourceModel(m_model);
        m_filters[i] = filter;
        auto *v = new grid::GridView(grid::ViewKind::DBCard, QString::fromLatin1(viewNames[i]), this);
        v->setKeyFieldName(QStringLiteral("ID"));
        for (const Zeile &z : zeilen) {
            grid::GridColumn *c = v->addColumn(v->name() + QString::fromLatin1(z.feld), QString::fromLatin1(z.feld),
                                               QString::fromUtf8(z.titel));
            c->setBeginsLayer(z.neueEbene);
        }
        // These columns are hidden but needed: the card style, the highlighting and uebernehmen
        // read ID and ADDRESS_KIND through columnByFieldName. They are also kept out of the
        // customization so that the user cannot bring them up.
        for (const char *versteckt : {"ID", "ADDRESS_KIND", "CONTACTID", "ADDRESSFORMATID"}) {
            grid::GridColumn *c = v->addColumn(v->name() + QString::fromLatin1(versteckt), QString::fromLatin1(versteckt));
            c->setVisible(false);
            c->setVisibleForCustomization(false);
        }
        v->setCardWidth(250);
        m_views[i] = v;
        m_cards[i] = new grid::GridCardView(v, m_tabs);
        // The style depends on the kind of the address and on whether it is the current one of
        // that kind. A null kind, a missing main data module or a missing style sheet leaves the
        // default style. The view is captured by value because v changes with each pass of the
        // loop.
        m_cards[i]->cardStyle = [this, v](int row) {
            grid::CardStyle style;
            grid::GridColumn *art = v->columnByFieldName(QStringLiteral("ADDRESS_KIND"));
            grid::GridColumn *id = v->columnByFieldName(QStringLiteral("ID"));
            const QVariant kind = v->value(row, art);
            if (kind.isNull())
                return style;
            TFO_HauptdatenModulDM *hdm = TFO_HauptdatenModulDM::instance();
            const TCardViewStyleSheet *sheet =
                hdm ? hdm->HoleZuVerwendendenCxCardViewStyleSheet(quint8(kind.toInt()), priv_FormularIstSkalierbar,
                                                                  hervorgehoben(v, row))
                    : nullptr;
            Q_UNUSED(id);
            if (sheet)
                style = {sheet->Content, sheet->CardBorder, sheet->RowCaption, sheet->Text};
            return style;
        };
        m_tabs->addTab(m_cards[i], QString::fromUtf8(tabNames[i]));
        // m_buttons is created after this loop; the lambda reads it at the time of the double
        // click, when it exists. Going through the action means that a disabled action also blocks
        // the double click.
        connect(m_cards[i], &QAbstractItemView::doubleClicked, this, [this] { m_buttons->takeAction->trigger(); });
        connect(v, &grid::GridView::rowsChanged, this, &TFO_AnschriftenAuswahlAnzeigen01::uebernehmenAktualisieren);
        connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TFO_AnschriftenAuswahlAnzeigen01::uebernehmenAktualisieren);
    }
    // A heap copy owned by the window and deleted in its destructor.
    m_buttons = new TakeCancelRow(addTakeCancelRow(this, layout));
    connect(m_buttons->takeAction, &QAction::triggered, this, &TFO_AnschriftenAuswahlAnzeigen01::uebernehmen);
    resize(600, 450);
}

TFO_AnschriftenAuswahlAnzeigen01::~TFO_AnschriftenAuswahlAnzeigen01() { delete m_buttons; }

QAction *TFO_AnschriftenAuswahlAnzeigen01::uebernehmenAction() const { return m_buttons->takeAction; }

QString TFO_AnschriftenAuswahlAnzeigen01::titel() const { return m_titel->text(); }

// Shared by the card style; a row without a kind is not highlighted.
bool TFO_AnschriftenAuswahlAnzeigen01::hervorgehoben(grid::GridView *v, int row) const
{
    grid::GridColumn *art = v->columnByFieldName(QStringLiteral("ADDRESS_KIND"));
    grid::GridColumn *id = v->columnByFieldName(QStringLiteral("ID"));
    const QVariant kind = v->value(row, art);
    return !kind.isNull() && m_dm.istAktuelleAnschrift(kind.toInt(), v->value(row, id).toInt());
}

void TFO_AnschriftenAuswahlAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    anzeigen();
}

void TFO_AnschriftenAuswahlAnzeigen01::anzeigen()
{
    // A window can receive several show events; the dataset and the tab signal must be connected
    // once.
    if (m_angezeigt)
        return;
    m_angezeigt = true;
    // Set before the dataset is attached, because rowsChanged leads to uebernehmenAktualisieren,
    // which works on m_aktuell.
    m_aktuell = m_views[0];
    if (m_dm.pub_MitBereichsuebergreifendenAnschriftenStarten)
        m_tabs->setCurrentIndex(0);
    m_model->setDataSet(&m_dm.IBOQueryBAS_CONTACTS_ADDRESSES());
    for (int i = 0; i < 2; ++i)
        m_views[i]->setDataModel(m_filters[i]);
    m_aktuell = m_views[m_tabs->currentIndex() == 1 ? 1 : 0];
    // Connected after the starting tab is set, so choosing that tab does not run tabGewechselt
    // before the views have their data.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TFO_AnschriftenAuswahlAnzeigen01::tabGewechselt);
    titelAktualisieren();
    uebernehmenAktualisieren();
    if (m_aktuell->rowCount() > 0)
        m_aktuell->setFocusedRowIndex(0);
}

void TFO_AnschriftenAuswahlAnzeigen01::tabGewechselt(int index)
{
    m_aktuell = m_views[index == 1 ? 1 : 0];
    uebernehmenAktualisieren();
}

void TFO_AnschriftenAuswahlAnzeigen01::titelAktualisieren()
{
    m_titel->setText(QStringLiteral("%1 (%2)").arg(QStringLiteral("Anschriften"), gridCountText(m_aktuell->recordCount())));
}

void TFO_AnschriftenAuswahlAnzeigen01::uebernehmenAktualisieren()
{
    // The views' signals are connected in the constructor before the button row exists, so a call
    // may arrive without it.
    if (m_buttons)
        m_buttons->takeAction->setEnabled(uebernehmenMoeglich(m_aktuell));
}

void TFO_AnschriftenAuswahlAnzeigen01::uebernehmen()
{
    if (!uebernehmenMoeglich(m_aktuell))
        return;
    // Without a focused card (index below 0) the first row is taken.
    const int row = m_aktuell->focusedRowIndex() >= 0 ? m_aktuell->focusedRowIndex() : 0;
    const QVariant id = m_aktuell->value(row, m_aktuell->columnByFieldName(QStringLiteral("ID")));
    // locate also moves the query's cursor to the chosen row, from which AnschriftAuswaehlen
    // copies the fields. If the ID is null or not found, the window stays open.
    if (id.isNull() || !m_dm.IBOQueryBAS_CONTACTS_ADDRESSES().locate(QStringLiteral("ID"), id))
        return;
    m_dm.ZuVerwendendeAnschriftsID = id.toInt();
    done(ErgebnisUebernommen);
}

// Returns the ID of the chosen address, or -1 when nothing was taken. Anschrift is reset at the
// start, so after a cancel it holds the initial values and not what the caller passed in.
int AnschriftAuswaehlen(db::FbTransaction *Transaktion, qint32 KontaktID, TAnschrift &Anschrift,
                        bool MitBereichsuebergreifendenAnschriftenStarten)
{
    Anschrift.Initialisieren();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including an exception from a query.
    struct Cursor
    {
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    TFO_AnschriftenAuswahlAnzeigenDM dm;
    // Marks "nothing chosen": the check after the window accepts IDs from -999 upwards, so -1000
    // fails it.
    dm.ZuVerwendendeAnschriftsID = -1000;
    dm.TransaktionSetzen(Transaktion);
    dm.pub_MitBereichsuebergreifendenAnschriftenStarten = MitBereichsuebergreifendenAnschriftenStarten;
    dm.AktuelleAnschriftenHolen(KontaktID);
    db::FbQuery &adressen = dm.IBOQueryBAS_CONTACTS_ADDRESSES();
    adressen.close();
    adressen.param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    adressen.open();
    dm.IBOQueryAnsprechpartner().close();
    dm.IBOQueryAnsprechpartner().param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    dm.IBOQueryAnsprechpartner().open();
    int modal = 0;
    {
        // The inner block destroys the window, and with it the model on the address query, before
        // the queries are closed and the data module goes.
        TFO_AnschriftenAuswahlAnzeigen01 fenster(dm, QApplication::activeWindow());
        modal = runPickerWindow(fenster);
    }
    int result = -1;
    if (modal == ErgebnisUebernommen && dm.ZuVerwendendeAnschriftsID >= -999 && adressen.isOpen() && !adressen.eof()) {
        const auto s = [&](const char *f) { return adressen.field(QString::fromLatin1(f)).asString(); };
        Anschrift.Firmenname = s("COMPANYNAME1");
        Anschrift.Namenszusatz = s("COMPANYNAME2");
        Anschrift.AnschriftID = adressen.field(QStringLiteral("ID")).asInteger();
        Anschrift.AnschriftTyp = atHauptAdresse;
        Anschrift.FormatID = IntZuDokumentenAnschriftsFormat(adressen.field(QStringLiteral("ADDRESSFORMATID")).asInteger());
        Anschrift.Strasse = s("STREET");
        Anschrift.Ort = s("CITY");
        Anschrift.PLZ = s("ZIPCODE");
        Anschrift.Land = s("COUNTRY");
        // An address without a contact person keeps the AnsprechpartnerID that Initialisieren set.
        if (adressen.field(QStringLiteral("PERSONID")).asInteger() > 0)
            Anschrift.AnsprechpartnerID = adressen.field(QStringLiteral("PERSONID")).asInteger();
        result = dm.ZuVerwendendeAnschriftsID;
    }
    adressen.close();
    dm.IBOQueryAnsprechpartner().close();
    return result;
}

} // namespace ferolt::contacts
