#include "uFO_PreiseVonProduktUebernehmen01.h"

#include "ProductQueries.h"
#include "uUN_Preise.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/KeypadSelectionKeys.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ferolt::products {

namespace {

enum Spalte { SpAuswahl, SpKontakt, SpProdukt, SpPreisliste, SpMenge, SpNetto, SpBrutto, SpRabatt, SpRohertrag, SpAnzahl };

QString produktText(const QString &nummer, const QString &kurz, const db::Field *beschreibung)
{
    if (!kurz.trimmed().isEmpty())
        return QStringLiteral("Nr. %1 (%2)").arg(nummer, kurz.trimmed());
    QString text = RvfFeldAlsText(beschreibung).trimmed();
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("Nr. %1 (%2)").arg(nummer, text.left(40));
}

} // namespace

TFO_PreiseVonProduktUebernehmen01::TFO_PreiseVonProduktUebernehmen01(QVector<TUebernahmePreis> &Preise,
                                                                     const QList<QPair<int, QString>> &Produkte,
                                                                     const QMap<int, QString> &Kontakte, TProduktPreistyp Preistyp,
                                                                     QWidget *parent)
    : FeroltForm(parent), m_preise(Preise), m_kontakte(Kontakte)
{
    setObjectName(QStringLiteral("FO_PreiseVonProduktUebernehmen01"));
    setWindowTitle(QStringLiteral("Preise übernehmen"));
    const bool einkauf = Preistyp == pptEinkaufspreise;
    auto *haupt = new QVBoxLayout(this);
    auto *erkl = new QLabel(QStringLiteral(
        "Wählen Sie hier die Preise aus, die Sie für Ihr Produkt übernehmen wollen. Sie können über die Spalte Auswahl die Preise "
        "bestimmen, welche für ihr Produkt übernommen werden. Sie können Preise auch über mehrere Preislisten hinweg auswählen."), this);
    erkl->setWordWrap(true);
    haupt->addWidget(erkl);
    haupt->addWidget(new QLabel(QStringLiteral("Wählen Sie hier die Produkte, zu denen die Preise angezeigt werden sollen"), this));
    cxCheckListBoxProduktAuswahl = new QListWidget(this);
    for (const auto &p : Produkte) {
        auto *it = new QListWidgetItem(p.second, cxCheckListBoxProduktAuswahl);
        it->setData(Qt::UserRole, p.first);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    cxCheckListBoxProduktAuswahl->setMaximumHeight(std::min(380, 19 * int(Produkte.size()) + 4));
    haupt->addWidget(cxCheckListBoxProduktAuswahl);
    connect(cxCheckListBoxProduktAuswahl, &QListWidget::itemChanged, this, [this] {
        if (!m_fuellt)
            filtern();
    });

    cxGridPreise = new QTableWidget(this);
    cxGridPreise->setColumnCount(SpAnzahl);
    cxGridPreise->setHorizontalHeaderLabels(
        {QStringLiteral("Auswahl"), QStringLiteral("Preis gilt für %1").arg(einkauf ? QStringLiteral("Lieferant") : QStringLiteral("Kunde")),
         QStringLiteral("Produkt"), QStringLiteral("Preisliste"), QStringLiteral("Preis gilt ab"),
         einkauf ? QStringLiteral("EK-Preis netto") : QStringLiteral("VK-Preis netto"),
         einkauf ? QStringLiteral("EK-Preis brutto") : QStringLiteral("VK-Preis brutto"), QStringLiteral("Rabatt"), QStringLiteral("Rohertrag")});
    cxGridPreise->setColumnHidden(SpRohertrag, einkauf);
    cxGridPreise->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridPreise->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGridPreise->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridPreise->verticalHeader()->setVisible(false);
    haupt->addWidget(cxGridPreise, 1);
    connect(cxGridPreise, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (!m_fuellt && it->column() == SpAuswahl)
            Ankreuzen(it->row(), it->checkState() == Qt::Checked);
    });
    connect(cxGridPreise, &QTableWidget::itemSelectionChanged, this, &TFO_PreiseVonProduktUebernehmen01::aktionenAktualisieren);

    auto *unten = new QHBoxLayout;
    LabelAktivieren = ferolt::ui::addActionLink(unten, this, QStringLiteral("+ Auswahl aktivieren"), ActionAuswahlAktivieren);
    LabelDeaktivieren = ferolt::ui::addActionLink(unten, this, QStringLiteral("- Auswahl deaktivieren"), ActionAuswahlDeaktivieren);
    ferolt::ui::KeypadSelectionKeys::install(this, ActionAuswahlAktivieren, ActionAuswahlDeaktivieren);
    connect(ActionAuswahlAktivieren, &QAction::triggered, this, &TFO_PreiseVonProduktUebernehmen01::AuswahlAktivieren);
    connect(ActionAuswahlDeaktivieren, &QAction::triggered, this, &TFO_PreiseVonProduktUebernehmen01::AuswahlDeaktivieren);
    unten->addStretch(1);
    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, unten, QDialog::Rejected, QStringLiteral("Übernehmen"));
    ButtonUebernehmen = leiste.saveButton;
    ActionUebernehmen = leiste.saveAction;
    ActionAbbrechen = leiste.cancelAction;
    haupt->addLayout(unten);
    filtern();
    resize(900, 560);
}

void TFO_PreiseVonProduktUebernehmen01::ProduktMarkieren(int ProduktID, bool an)
{
    for (int i = 0; i < cxCheckListBoxProduktAuswahl->count(); ++i) {
        QListWidgetItem *it = cxCheckListBoxProduktAuswahl->item(i);
        if (it->data(Qt::UserRole).toInt() == ProduktID)
            it->setCheckState(an ? Qt::Checked : Qt::Unchecked);
    }
}

void TFO_PreiseVonProduktUebernehmen01::filtern()
{
    QSet<int> markiert;
    for (int i = 0; i < cxCheckListBoxProduktAuswahl->count(); ++i)
        if (cxCheckListBoxProduktAuswahl->item(i)->checkState() == Qt::Checked)
            markiert.insert(cxCheckListBoxProduktAuswahl->item(i)->data(Qt::UserRole).toInt());
    m_sichtbar.clear();
    for (int i = 0; i < m_preise.size(); ++i)
        if (markiert.contains(m_preise[i].ProduktID))
            m_sichtbar << i;
    // Grouped by contact and quantity, inside by product and list.
    std::stable_sort(m_sichtbar.begin(), m_sichtbar.end(), [this](int a, int b) {
        const TUebernahmePreis &x = m_preise[a], &y = m_preise[b];
        if (x.KontaktID != y.KontaktID)
            return x.KontaktID < y.KontaktID;
        if (x.Menge != y.Menge)
            return x.Menge < y.Menge;
        if (x.Produkt != y.Produkt)
            return x.Produkt < y.Produkt;
        return x.Preisliste < y.Preisliste;
    });
    anzeigen();
}

void TFO_PreiseVonProduktUebernehmen01::anzeigen()
{
    m_fuellt = true;
    cxGridPreise->clearContents();
    cxGridPreise->setRowCount(int(m_sichtbar.size()));
    for (int r = 0; r < m_sichtbar.size(); ++r) {
        const TUebernahmePreis &p = m_preise[m_sichtbar[r]];
        auto *auswahl = new QTableWidgetItem;
        auswahl->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        auswahl->setCheckState(p.Ausgewaehlt ? Qt::Checked : Qt::Unchecked);
        cxGridPreise->setItem(r, SpAuswahl, auswahl);
        const auto text = [&](int c, const QString &t) { cxGridPreise->setItem(r, c, new QTableWidgetItem(t)); };
        text(SpKontakt, m_kontakte.value(p.KontaktID, QString::number(p.KontaktID)));
        text(SpProdukt, p.Produkt);
        text(SpPreisliste, p.Preisliste);
        text(SpMenge, detail::localeNumber(p.Menge));
        text(SpNetto, detail::amountTextInCurrency(p.Netto, p.Waehrung));
        text(SpBrutto, detail::amountTextInCurrency(p.Brutto, p.Waehrung));
        text(SpRabatt, p.Rabatt.isNull() ? QString() : detail::localeNumber(p.Rabatt.toDouble()) + QStringLiteral(" %"));
        text(SpRohertrag, p.Rohertrag.isNull() ? QString() : detail::amountTextInCurrency(p.Rohertrag.toDouble(), p.Waehrung));
    }
    m_fuellt = false;
    aktionenAktualisieren();
}

void TFO_PreiseVonProduktUebernehmen01::Ankreuzen(int Zeile, bool an)
{
    if (Zeile < 0 || Zeile >= m_sichtbar.size())
        return;
    TUebernahmePreis &p = m_preise[m_sichtbar[Zeile]];
    p.Ausgewaehlt = an;
    // At most one price per contact and quantity.
    if (an)
        for (int i : m_sichtbar)
            if (i != m_sichtbar[Zeile] && m_preise[i].KontaktID == p.KontaktID && m_preise[i].Menge == p.Menge)
                m_preise[i].Ausgewaehlt = false;
    const int fokus = Zeile;
    anzeigen();
    cxGridPreise->setCurrentCell(fokus, SpAuswahl);
}

namespace {
// The rows marked again after the list was refilled: all of them (selectRow keeps only the last).
void zeilenMarkieren(QTableWidget *liste, const QList<int> &zeilen)
{
    QItemSelection s;
    for (int z : zeilen)
        s.select(liste->model()->index(z, 0), liste->model()->index(z, liste->columnCount() - 1));
    liste->selectionModel()->select(s, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
} // namespace

void TFO_PreiseVonProduktUebernehmen01::AuswahlAktivieren()
{
    QList<int> zeilen;
    for (const QModelIndex &i : cxGridPreise->selectionModel()->selectedRows())
        zeilen << i.row();
    std::sort(zeilen.begin(), zeilen.end());
    for (int z : zeilen)
        m_preise[m_sichtbar[z]].Ausgewaehlt = false;
    bool erste = true;
    double vorher = 0;
    for (int z : zeilen) {
        TUebernahmePreis &p = m_preise[m_sichtbar[z]];
        if (erste || p.Menge != vorher)
            p.Ausgewaehlt = true;
        vorher = p.Menge;
        erste = false;
    }
    anzeigen();
    zeilenMarkieren(cxGridPreise, zeilen);
}

void TFO_PreiseVonProduktUebernehmen01::AuswahlDeaktivieren()
{
    QList<int> zeilen;
    for (const QModelIndex &i : cxGridPreise->selectionModel()->selectedRows())
        zeilen << i.row();
    for (int z : zeilen)
        m_preise[m_sichtbar[z]].Ausgewaehlt = false;
    anzeigen();
    zeilenMarkieren(cxGridPreise, zeilen);
}

int TFO_PreiseVonProduktUebernehmen01::AnzahlAktiv() const
{
    return int(std::count_if(m_preise.begin(), m_preise.end(), [](const TUebernahmePreis &p) { return p.Ausgewaehlt; }));
}

void TFO_PreiseVonProduktUebernehmen01::aktionenAktualisieren()
{
    const bool auswahl = cxGridPreise->selectionModel() && cxGridPreise->selectionModel()->hasSelection();
    ActionAuswahlAktivieren->setEnabled(auswahl);
    ActionAuswahlDeaktivieren->setEnabled(auswahl);
    const bool aktiv = AnzahlAktiv() > 0;
    ActionUebernehmen->setEnabled(aktiv);
    ButtonUebernehmen->setEnabled(aktiv);
}

int PreiseVonProduktUebernehmen(db::FbTransaction *Transaktion, std::int32_t ProduktID, TProduktPreistyp Preistyp,
                                TProduktPreise &Preise)
{
    HourglassCursor sanduhr;
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    db::FbTransaction eigene(c.connection, o);
    eigene.start();
    // Whatever happens, the dialog's own transaction wrote nothing and goes back.
    struct Zurueck
    {
        db::FbTransaction &t;
        ~Zurueck()
        {
            if (t.isActive())
                t.rollback();
        }
    } zurueck{eigene};
    const bool einkauf = Preistyp == pptEinkaufspreise;

    QVector<TUebernahmePreis> preise;
    {
        db::FbQuery q(c.connection, Transaktion ? Transaktion : &eigene);
        q.sql() << QStringLiteral("select * from VIE_GROUPED_PRICES_LIST where (PRODUCTID <> :PRODUCTID) and (PRICETYPE = :PRICETYPE)");
        if (einkauf)
            q.sql() << QStringLiteral("and (CONTACTID in (select CONTACTID from BAS_PRODUCT_PURCHASE_CONDITIONS where PRODUCTID = :PRODUCTID))");
        q.param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
        q.param(QStringLiteral("PRICETYPE")).setInteger(int(Preistyp));
        q.open();
        for (; !q.eof(); q.next()) {
            TUebernahmePreis p;
            p.ID = q.field(QStringLiteral("ID")).asInteger();
            p.ProduktID = q.field(QStringLiteral("PRODUCTID")).asInteger();
            p.Preistyp = q.field(QStringLiteral("PRICETYPE")).asInteger();
            p.PreislistenID = q.field(QStringLiteral("PRICELISTID")).asInteger();
            p.KontaktID = q.field(QStringLiteral("CONTACTID")).asInteger();
            p.Waehrung = q.field(QStringLiteral("CURRENCY")).asInteger();
            p.Menge = q.field(QStringLiteral("QUANTITY")).asDouble();
            p.Brutto = q.field(QStringLiteral("PRICE_GROSS")).asDouble();
            p.Netto = q.field(QStringLiteral("PRICE_NET")).asDouble();
            if (q.field(QStringLiteral("DISCOUNT")).asDouble() > 0)
                p.Rabatt = q.field(QStringLiteral("DISCOUNT")).asDouble();
            if (q.field(QStringLiteral("PROFIT")).asDouble() > 0)
                p.Rohertrag = q.field(QStringLiteral("PROFIT")).asDouble();
            p.Preisliste = q.field(QStringLiteral("LABEL")).asString();
            p.Produkt = produktText(q.field(QStringLiteral("PRODUCTNO")).asString(), q.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString(),
                                    &q.field(QStringLiteral("DESCRIPTION_L01")));
            preise << p;
        }
    }
    QList<QPair<int, QString>> produkte;
    {
        db::FbQuery q(c.connection, &eigene);
        q.sql() << QStringLiteral("select ID, PRODUCTNO, DESCRIPTION_L01, BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS ")
                << QStringLiteral("where (ID <> :ID) and (ID > 0)")
                << (einkauf ? QStringLiteral(" and (IS_PURCHASEPRODUCT = -1)") : QStringLiteral(" and (IS_SALEPRODUCT = -1)"));
        q.param(QStringLiteral("ID")).setInteger(ProduktID);
        q.open();
        for (; !q.eof(); q.next())
            produkte << qMakePair(q.field(QStringLiteral("ID")).asInteger(),
                                  produktText(q.field(QStringLiteral("PRODUCTNO")).asString(),
                                              q.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString(), &q.field(QStringLiteral("DESCRIPTION_L01"))));
    }
    QMap<int, QString> kontakte;
    {
        db::FbQuery q(c.connection, &eigene);
        q.sql() << QStringLiteral("select BAS_CONTACTS.ID, BAS_CONTACTS.NAME1 from BAS_CONTACTS")
                << QStringLiteral("where (((BAS_CONTACTS.CONTACTTYPE = :CONTACTTYPE) and (BAS_CONTACTS.ID > 0)) or (BAS_CONTACTS.ID = -1))");
        q.param(QStringLiteral("CONTACTTYPE")).setInteger(einkauf ? 2 : 1);
        q.open();
        for (; !q.eof(); q.next())
            kontakte.insert(q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("NAME1")).asString());
    }
    sanduhr.ende();

    TFO_PreiseVonProduktUebernehmen01 fenster(preise, produkte, kontakte, Preistyp, QApplication::activeWindow());
    if (fenster.exec() != QDialog::Accepted)
        return -2;

    // Every ticked row goes, also of a product unmarked again.
    memtable::MemTable tabelle(QStringLiteral("PRICES"));
    for (const char *f : {"ID", "PRODUCTID", "PRICELISTID", "CONTACTID", "CURRENCY"})
        tabelle.addFieldDef(QLatin1String(f), db::FieldType::Integer);
    tabelle.addFieldDef(QStringLiteral("PRICETYPE"), db::FieldType::SmallInt);
    for (const char *f : {"QUANTITY", "PRICE_GROSS", "PRICE_NET", "DISCOUNT", "PROFIT"})
        tabelle.addFieldDef(QLatin1String(f), db::FieldType::Double);
    tabelle.addFieldDef(QStringLiteral("SELECTED"), db::FieldType::Boolean);
    tabelle.open();
    for (const TUebernahmePreis &p : preise) {
        if (!p.Ausgewaehlt)
            continue;
        tabelle.append();
        tabelle.field(QStringLiteral("ID")).setInteger(p.ID);
        tabelle.field(QStringLiteral("PRODUCTID")).setInteger(p.ProduktID);
        tabelle.field(QStringLiteral("PRICELISTID")).setInteger(p.PreislistenID);
        tabelle.field(QStringLiteral("CONTACTID")).setInteger(p.KontaktID);
        tabelle.field(QStringLiteral("CURRENCY")).setInteger(p.Waehrung);
        tabelle.field(QStringLiteral("PRICETYPE")).setInteger(p.Preistyp);
        tabelle.field(QStringLiteral("QUANTITY")).setDouble(p.Menge);
        tabelle.field(QStringLiteral("PRICE_GROSS")).setDouble(p.Brutto);
        tabelle.field(QStringLiteral("PRICE_NET")).setDouble(p.Netto);
        tabelle.field(QStringLiteral("DISCOUNT")).setValue(p.Rabatt);
        tabelle.field(QStringLiteral("PROFIT")).setValue(p.Rohertrag);
        tabelle.field(QStringLiteral("SELECTED")).setValue(true);
        tabelle.post();
    }
    Preise.PreisAuswahlAusDatasetUebernehmen(&tabelle);
    tabelle.close();
    if (!Preise.SindPreiseAusUnterschiedlichenPreisListenAusgewaehlt())
        return 1;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const QString ziel = l ? l->ksdPreislisten.NameZuID(Preise.PreisListe()) : QString();
    return FrageJaNein(QStringLiteral("Sie haben Preise aus verschiedenen Preislisten ausgewählt. Diese werden nun in die Preiliste \"%1\" "
                                      "importiert. Wollen Sie diesen Import ausführen?")
                           .arg(ziel))
                   == ui::ButtonYes
               ? 1
               : -1;
}

} // namespace ferolt::products
