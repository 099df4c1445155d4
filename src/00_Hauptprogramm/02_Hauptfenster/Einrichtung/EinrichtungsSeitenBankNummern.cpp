// The set-up pages of the firm's bank accounts and of the number ranges.

#include "uFO_EinrichtungsDialogAnzeigen01.h"
#include "EinrichtungsListen.h"

#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace einrichtung;

namespace {

// Builds and runs the pages for the firm's bank accounts and for the default number ranges,
// working through the set-up's transaction. The account table mirrors a query: each row keeps its
// record ID, and the details, editing and deleting find their record by it. After a change the
// table is read anew. The number ranges are table-driven: Kreise describes the kinds,
// nummernkreisSeite creates their rows on two pages, and nummernkreisGewaehlt reacts to a choice.
// Both pages have to be built and filled before nummernkreiseSpeichern, which reads the box of
// each kind. Signals are blocked where code changes a control and its handler must not run.
const QString KeinBeispiel = QStringLiteral("(Bsp: kein Nummernkreis ausgewählt)");

// One number-range kind: its label, the plural used in the tooltip, and the name under which
// nummernkreisePruefen reports an error. The texts are UTF-8 and have to go through
// QString::fromUtf8.
struct Kreis
{
    TNummernKreisArt art;
    const char *beschriftung;
    const char *datensaetze;
    const char *feldName;
};
// Runs parallel to Nummernkreise by index, so both need the same length. The order here is the
// order of the rows on the pages. An empty field name, as for Mahnungen, exempts the kind from the
// check.
const Kreis Kreise[11] = {
    {nkaKunden, "Standardnummernkreis für Kunden:", "Kunden", "NUMERATION_RULES.CUSTOMER"},
    {nkaLieferanten, "Standardnummernkreis für Lieferanten:", "Lieferanten", "NUMERATION_RULES.SUPPLIER"},
    {nkaProdukte, "Standardnummernkreis für Produkte:", "Produkte", "NUMERATION_RULES.PRODUCTS"},
    {nkaAngebote, "...für Angebote:", "Angebote", "NUMERATION_RULES.OFFERS"},
    {nkaAuftraege, "...für Aufträge:", "Aufträge", "NUMERATION_RULES.ORDERS"},
    {nkaLieferscheine, "...für Lieferscheine:", "Lieferscheine", "NUMERATION_RULES.DELIVERIES"},
    {nkaRechnungen, "...für Rechnungen:", "Rechnungen", "NUMERATION_RULES.INVOICES"},
    {nkaGutschriften, "...für Gutschriften:", "Gutschriften", "NUMERATION_RULES.CREDITS"},
    {nkaPreisanfragen, "...für Preisanfragen:", "Preisanfragen", "NUMERATION_RULES.PRICE_INQUIRIES"},
    {nkaMahnungen, "...für Mahnungen:", "Mahnungen", ""},
    {nkaBestellungen, "...für Bestellungen:", "Bestellungen", "NUMERATION_RULES.PURCHASE_ORDERS"},
};

// Divides the kinds between the two pages: these three are master data, the other eight belong to
// the page for documents.
bool stammdatenArt(TNummernKreisArt art) { return art == nkaKunden || art == nkaLieferanten || art == nkaProdukte; }

// Column numbers of the account table. The cell in SpalteStandard also carries the record ID in
// Qt::UserRole, which the methods below depend on.
enum BankSpalte { SpalteStandard, SpalteBezeichnung };

} // namespace

// ---------------------------------------------------------------------------------------------
// Bank accounts

QWidget *TFO_EinrichtungsDialogAnzeigen01::bankSeite()
{
    auto *inhalt = new QVBoxLayout;
    auto *g = new QGroupBox(QStringLiteral("Bankverbindungen"));
    auto *l = new QHBoxLayout(g);
    cxGridBankverbindungen = new QTableWidget(0, 2, g);
    cxGridBankverbindungen->setHorizontalHeaderLabels({QStringLiteral("Std"), QStringLiteral("Bezeichnung")});
    cxGridBankverbindungen->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridBankverbindungen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGridBankverbindungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridBankverbindungen->horizontalHeader()->setStretchLastSection(true);
    cxGridBankverbindungen->verticalHeader()->setVisible(false);
    l->addWidget(cxGridBankverbindungen, 1);
    auto *details = new QGroupBox(QStringLiteral("Kontodaten"), g);
    auto *fd = new QFormLayout(details);
    // The second half of each pair is the address of a label member, so the loop creates the label
    // and stores it in the class in one go.
    for (auto [text, label] : {std::pair{"Kontoinhaber:", &LabelKontoinhaber}, std::pair{"Kontonummer:", &LabelKontonummer},
                               std::pair{"BLZ:", &LabelBLZ}, std::pair{"Name der Bank:", &LabelBankname},
                               std::pair{"IBAN:", &LabelIBAN}, std::pair{"SWIFT / BIC:", &LabelBIC},
                               std::pair{"Status:", &LabelStatus}}) {
        *label = new QLabel(details);
        fd->addRow(QString::fromUtf8(text), *label);
    }
    l->addWidget(details);
    inhalt->addWidget(g);
    auto *knoepfe = new QHBoxLayout;
    for (QAction *a : {ActionBankverbindungNeu, ActionBankverbindungBearbeiten, ActionBankverbindungLoeschen}) {
        auto *b = new QToolButton;
        b->setDefaultAction(a);
        knoepfe->addWidget(b);
    }
    knoepfe->addStretch(1);
    inhalt->addLayout(knoepfe);
    // The editor is the bank-data subsystem's; without it the accounts are only listed.
    const EinrichtungsDienste &d = einrichtungsDienste();
    ActionBankverbindungNeu->setVisible(bool(d.BankKontoNeu));
    ActionBankverbindungBearbeiten->setVisible(bool(d.BankKontoBearbeiten));
    connect(ActionBankverbindungNeu, &QAction::triggered, this, [this] { bankverbindungNeu(); });
    connect(ActionBankverbindungBearbeiten, &QAction::triggered, this, [this] { bankverbindungBearbeiten(); });
    connect(ActionBankverbindungLoeschen, &QAction::triggered, this, [this] { bankverbindungenLoeschen(); });
    // Details follow the current row, while the buttons follow the selection. The two can differ
    // when several rows are marked.
    connect(cxGridBankverbindungen, &QTableWidget::currentCellChanged, this, [this] { BankverbindungAnzeigen(); });
    // Editing needs exactly one marked row, deleting at least one.
    connect(cxGridBankverbindungen, &QTableWidget::itemSelectionChanged, this, [this] {
        const int n = int(cxGridBankverbindungen->selectionModel()->selectedRows().size());
        ActionBankverbindungBearbeiten->setEnabled(n == 1);
        ActionBankverbindungLoeschen->setEnabled(n == 1 || (n > 1));
    });
    return seite(Bankverbindung, QStringLiteral("Standard Bankverbindung"),
                 QStringLiteral("Hier können Sie die Bankverbindungen Ihrer Firma anlegen und festlegen, welche davon als "
                                "Standard genutzt wird."),
                 inhalt);
}

// Reads the accounts anew and rebuilds the table. The query is closed first, because it has to run
// again to show what was changed in the transaction.
void TFO_EinrichtungsDialogAnzeigen01::bankKontenLesen()
{
    db::FbQuery &q = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
    q.close();
    q.open();
    // Without the block, BankverbindungAnzeigen could run in the middle of the loop. It calls
    // locate on this same query, which would move the record the loop stands on, and it reads an
    // ID cell that may not be set yet.
    const QSignalBlocker block(cxGridBankverbindungen);
    cxGridBankverbindungen->setRowCount(0);
    int zeile = 0;
    for (q.first(); !q.eof(); q.next(), ++zeile) {
        cxGridBankverbindungen->insertRow(zeile);
        auto *std_ = new QTableWidgetItem;
        // Flags in these tables use -1 for yes, as with STATE and DELETED further down.
        std_->setCheckState(q.field(QStringLiteral("DEFAULT_ACCOUNT")).asInteger() == -1 ? Qt::Checked : Qt::Unchecked);
        std_->setData(Qt::UserRole, q.field(QStringLiteral("ID")).asInteger());
        cxGridBankverbindungen->setItem(zeile, SpalteStandard, std_);
        cxGridBankverbindungen->setItem(zeile, SpalteBezeichnung, new QTableWidgetItem(q.field(QStringLiteral("LABEL")).asString()));
    }
    if (zeile > 0)
        cxGridBankverbindungen->setCurrentCell(0, SpalteBezeichnung);
    // The table's signals are still blocked here, so buttons and details are brought up to date by
    // direct calls.
    bankAktionenAktualisieren();
    BankverbindungAnzeigen();
}

// Goes by the number of rows, which fits right after filling, when the first row is current. Later
// changes of the selection are handled by the slot set up in bankSeite.
void TFO_EinrichtungsDialogAnzeigen01::bankAktionenAktualisieren()
{
    const bool konten = cxGridBankverbindungen->rowCount() > 0;
    ActionBankverbindungBearbeiten->setEnabled(konten);
    ActionBankverbindungLoeschen->setEnabled(konten);
}

void TFO_EinrichtungsDialogAnzeigen01::BankverbindungAnzeigen()
{
    // The fields are emptied first, so nothing of the previous account remains when no row is
    // current or its record is not found. The status is left out because it is set in every case
    // below.
    for (QLabel *l : {LabelKontoinhaber, LabelKontonummer, LabelBLZ, LabelBankname, LabelIBAN, LabelBIC})
        l->clear();
    db::FbQuery &q = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
    const int zeile = cxGridBankverbindungen->currentRow();
    bool aktiv = false;
    // Moves the shared query to the record of the current row. Its ID comes from the table cell,
    // so row order and query order need not agree.
    if (zeile >= 0 && q.isOpen()
        && q.locate(QStringLiteral("ID"), cxGridBankverbindungen->item(zeile, SpalteStandard)->data(Qt::UserRole))) {
        auto text = [&q](const char *spalte) { return q.field(QLatin1String(spalte)).asString(); };
        LabelKontoinhaber->setText(text("BANKING_ACCOUNTOWNER"));
        LabelKontonummer->setText(text("BANKING_ACCOUNTNO"));
        LabelBLZ->setText(text("BANKCODE"));
        LabelBankname->setText(text("BANKNAME"));
        LabelIBAN->setText(text("BANKING_IBAN"));
        LabelBIC->setText(text("BANKING_SWIFT_BIC"));
        aktiv = q.field(QStringLiteral("STATE")).asInteger() == -1;
    }
    LabelStatus->setText(aktiv ? QStringLiteral("Aktiv") : QStringLiteral("Inaktiv"));
}

void TFO_EinrichtungsDialogAnzeigen01::bankverbindungNeu()
{
    if (!useradmin::holds(&TBenutzerrechte::xEinstellungen_GlobaleEinstellungenBearbeiten)) {
        MeldungFehlendeRechte();
        return;
    }
    // The account's country is the firm's, as typed on the address page before it is saved.
    const QVariant land = cxImageComboBoxFirmenAngabenLand->value();
    if (const auto &neu = einrichtungsDienste().BankKontoNeu;
        neu && neu(m_dm.transaktion(), 0, land.isNull() ? QString() : land.toString().trimmed()) >= 1)
        bankKontenLesen();
}

// Works on the current row. The rights are tested on each call, before anything is opened, and the
// table is read again if the editor returns 1 or more.
void TFO_EinrichtungsDialogAnzeigen01::bankverbindungBearbeiten()
{
    if (!useradmin::holds(&TBenutzerrechte::xEinstellungen_GlobaleEinstellungenBearbeiten)) {
        MeldungFehlendeRechte();
        return;
    }
    const int zeile = cxGridBankverbindungen->currentRow();
    const auto &bearbeiten = einrichtungsDienste().BankKontoBearbeiten;
    if (zeile < 0 || !bearbeiten)
        return;
    const int id = cxGridBankverbindungen->item(zeile, SpalteStandard)->data(Qt::UserRole).toInt();
    if (bearbeiten(m_dm.transaktion(), id, 0) >= 1)
        bankKontenLesen();
}

// Marks accounts as deleted instead of removing their records. One account and several take
// separate paths, with a different question each and a summary for several.
void TFO_EinrichtungsDialogAnzeigen01::bankverbindungenLoeschen()
{
    if (!useradmin::holds(&TBenutzerrechte::xEinstellungen_GlobaleEinstellungenBearbeiten)) {
        MeldungFehlendeRechte();
        return;
    }
    QList<int> ids;
    // selectedRows gives one index per marked row. The IDs are collected up front, because
    // bankKontenLesen rebuilds the rows.
    for (const QModelIndex &i : cxGridBankverbindungen->selectionModel()->selectedRows())
        ids << cxGridBankverbindungen->item(i.row(), SpalteStandard)->data(Qt::UserRole).toInt();
    if (ids.isEmpty())
        return;
    db::FbTransaction *t = m_dm.transaktion();
    // Sets DELETED to -1 in the set-up's transaction; the record itself stays in the table.
    auto loeschen = [t](int id) {
        return DatensaetzeAktualisieren(t, QStringLiteral("BAS_BANKINGACCOUNTS"), QStringLiteral("DELETED=-1"),
                                        QStringLiteral("ID=%1").arg(id));
    };
    if (ids.size() == 1) {
        if (FrageDatenLoeschen() == ferolt::ui::ButtonYes && ids.first() > 0 && loeschen(ids.first()))
            bankKontenLesen();
        return;
    }
    if (FrageJaNein(QStringLiteral("Möchten Sie die ausgewählten Konten wirklich löschen?")) != ferolt::ui::ButtonYes)
        return;
    int geloescht = 0, fehlgeschlagen = 0;
    // Rows without a positive ID are passed over and counted neither as deleted nor as failed.
    // With 3 rows marked, one of them with ID 0 and one that cannot be updated, the message
    // receives 3, 1 and 1.
    for (int id : ids) {
        if (id <= 0)
            continue;
        loeschen(id) ? ++geloescht : ++fehlgeschlagen;
    }
    MeldungNichtAlleKontenGeloescht(int(ids.size()), geloescht, fehlgeschlagen);
    // One success is enough to make the table out of date; if nothing was deleted, it stays as it
    // is.
    if (geloescht > 0)
        bankKontenLesen();
}

// ---------------------------------------------------------------------------------------------
// Number ranges

QWidget *TFO_EinrichtungsDialogAnzeigen01::nummernkreisSeite(bool stammdaten)
{
    // Called once per page, with true for master data and false for documents. Each call fills
    // only its own entries of Nummernkreise.
    auto *inhalt = new QVBoxLayout;
    auto *g = new QGroupBox(stammdaten ? QStringLiteral("Auswahl der Nummernkreise")
                                       : QStringLiteral("Auswahl der Nummernkreise..."));
    auto *grid = new QGridLayout(g);
    int zeile = 0;
    for (size_t i = 0; i < Nummernkreise.size(); ++i) {
        const Kreis &k = Kreise[i];
        // i keeps counting over skipped kinds because it indexes both arrays, while zeile counts
        // the grid rows and so leaves no gaps.
        if (stammdatenArt(k.art) != stammdaten)
            continue;
        NummernkreisZeile &z = Nummernkreise[i];
        z.Art = k.art;
        z.FeldName = k.feldName;
        z.Feld = new ferolt::ui::ImageComboBox(g);
        // "Nummernkreis" spelled right (the template text had "Nummenrkreis").
        z.Feld->setToolTip(QStringLiteral("Wählen Sie hier den Nummernkreis aus, der als Grundlage für alle %1 dienen soll.")
                               .arg(QString::fromUtf8(k.datensaetze)));
        z.Beispiel = new QLabel(KeinBeispiel, g);
        grid->addWidget(new QLabel(QString::fromUtf8(k.beschriftung), g), zeile, 0);
        grid->addWidget(z.Feld, zeile, 1);
        grid->addWidget(z.Beispiel, zeile, 2);
        ++zeile;
        // The index is captured by value, so the handler finds its entry long after the loop has
        // ended.
        connect(z.Feld, &QComboBox::currentIndexChanged, this, [this, i] { nummernkreisGewaehlt(Nummernkreise[i]); });
    }
    inhalt->addWidget(g);
    // "Nummernkreise" spelled right (the template text had "Nummenrkreise").
    const QString erklaerung = QStringLiteral("Hier können Sie auswählen, welche Nummernkreise als Grundlage für die zu "
                                              "ermittelnden Nummern bei den %1 dienen sollen.")
                                   .arg(stammdaten ? QStringLiteral("Stammdaten") : QStringLiteral("Vorgängen"));
    return seite(stammdaten ? NummernkreiseStammdaten : NummernkreiseVorgaenge,
                 stammdaten ? QStringLiteral("Nummernkreise für Stammdaten") : QStringLiteral("Nummernkreise für Vorgänge"),
                 erklaerung, inhalt);
}

// Loads the rules of one kind and refills its box without selecting anything. The caller sets the
// value afterwards.
void TFO_EinrichtungsDialogAnzeigen01::nummernkreisFuellen(NummernkreisZeile &z, std::int32_t gesucht)
{
    ferolt::lookups::TNummernKreise &liste = m_listen->NummernKreise;
    liste.NummernkreisListeAktualisieren(m_dm.transaktion(), z.Art);
    ferolt::ui::PickItemList items;
    QString name;
    liste.ComboboxFuellen(items, name, gesucht, true);
    // The item with value -1 stands for a new rule and goes when no service can make one.
    neuEintragEntfernen(items, -1, bool(einrichtungsDienste().NummernKreisNeuAnlegen));
    const QSignalBlocker block(z.Feld);
    z.Feld->setItems(items);
    // Starting from -1 turns the caller's setValue into a real change, even for the first entry.
    // The signal then fires and the example is worked out.
    z.Feld->setCurrentIndex(-1);
}

// Reacts to the value chosen: above 0 is a rule, 0 is none, -1 makes a new one and -2 is no real
// choice and goes back. Other negative values change nothing here.
void TFO_EinrichtungsDialogAnzeigen01::nummernkreisGewaehlt(NummernkreisZeile &z)
{
    if (z.Feld->currentIndex() < 0)
        return;
    const int wert = z.Feld->value().toInt();
    // Puts the box back to the remembered rule, or to 0 if that rule is not listed. Signals are
    // blocked so this handler does not call itself. With rule 12 remembered, a cancelled new entry
    // returns to 12 and its example text still fits; the text is replaced only when the remembered
    // ID is 0.
    auto zurueckAufErsatz = [&z] {
        const QSignalBlocker block(z.Feld);
        if (!z.Feld->setValue(z.ZuVerwendendeID))
            z.Feld->setValue(0);
        if (z.ZuVerwendendeID == 0)
            z.Beispiel->setText(KeinBeispiel);
    };
    if (wert == -2) {
        zurueckAufErsatz();
    } else if (wert == -1) {
        const auto &neu = einrichtungsDienste().NummernKreisNeuAnlegen;
        // Without the service the ID is -1, which takes the same way back as a dialog that made no
        // rule.
        const int id = neu ? neu(m_dm.transaktion(), z.Art) : -1;
        if (id < 1) {
            zurueckAufErsatz();
            return;
        }
        // The box has to be filled again first, since the new rule is not among its items yet.
        nummernkreisFuellen(z, id);
        z.Feld->setValue(id); // runs this handler again for the example
    } else if (wert > 0) {
        // Customers and suppliers remember the choice here, so a later way back leads to the rule
        // last chosen.
        if (z.Art == nkaKunden || z.Art == nkaLieferanten)
            z.ZuVerwendendeID = wert;
        // The example is worked out for the present moment from the chosen rule and shows the
        // complete number.
        ferolt::documents::TNummernKreis regel;
        regel.ErmittleNaechsteNummer(m_dm.transaktion(), wert, z.Art, 0, QDateTime::currentDateTime());
        z.Beispiel->setText(QStringLiteral("(Bsp: %1)").arg(regel.KompletteNummer()));
    } else if (wert == 0) {
        z.ZuVerwendendeID = 0;
        z.Beispiel->setText(KeinBeispiel);
    }
}

// Checks the kinds of one page. Kinds with an empty field name are skipped.
void TFO_EinrichtungsDialogAnzeigen01::nummernkreisePruefen(bool stammdaten)
{
    for (NummernkreisZeile &z : Nummernkreise) {
        if (stammdatenArt(z.Art) != stammdaten || !*z.FeldName)
            continue;
        // Master data accept a rule ID above 0 or a value below -99; documents accept only IDs
        // above 0. So -101 is valid for customers but not for invoices, and 0 and -1 are valid for
        // neither.
        const auto gueltig = [stammdaten](int wert) { return stammdaten ? (wert > 0 || wert < -99) : wert > 0; };
        // A kind with no rule to choose (purchase orders and price requests of a new company,
        // until a rule is made) must not block the page.
        const QList<ferolt::ui::PickItem> &items = z.Feld->items().items();
        if (std::none_of(items.begin(), items.end(), [&](const ferolt::ui::PickItem &i) { return gueltig(i.value.toInt()); }))
            continue;
        if (z.Feld->currentText().isEmpty() || !gueltig(z.Feld->value().toInt()))
            fehler(QLatin1String(z.FeldName));
    }
}

// Marks the chosen rule of each kind as its default, after the other defaults of that kind have
// been reset. On failure it returns false at once; kinds handled before it have already been
// updated in the transaction.
bool TFO_EinrichtungsDialogAnzeigen01::nummernkreiseSpeichern()
{
    static const TNummernKreisArt reihenfolge[] = {nkaKunden,     nkaLieferanten, nkaProdukte,  nkaAngebote,
                                                   nkaAuftraege,  nkaLieferscheine, nkaRechnungen, nkaGutschriften,
                                                   nkaMahnungen,  nkaPreisanfragen, nkaBestellungen};
    db::FbTransaction *t = m_dm.transaktion();
    for (TNummernKreisArt art : reihenfolge) {
        const NummernkreisZeile *z = nummernkreisZeile(art);
        const int id = z->Feld->value().toInt();
        // Kinds without a usable choice are skipped and their default in the database is left
        // alone. An empty value converts to 0 and is skipped too, while -100 to -104 are saved
        // like ordinary IDs.
        if (!(id > 0 || (id >= -104 && id <= -100)))
            continue;
        // The old default open in another user's editor stays the default: marking this one too
        // would leave two defaults. The reset has named the holder; the save stops and the dialog stays.
        if (!ferolt::documents::AndereStandardNummernKreiseZuruecksetzen(t, id, art)) {
            m_speicherFehler = QStringLiteral("Der Standardnummernkreis konnte nicht gespeichert werden.");
            m_fehlerGemeldet = true;
            return false;
        }
        // ID and kind both have to match, so a rule assigned to another kind is not marked. The
        // same condition serves the search for a foreign editor below, which must look at the same
        // record.
        const QString regel = QStringLiteral("(ID = %1) and (ASSIGNED_TO = %2)").arg(id).arg(int(art));
        if (!DatensaetzeAktualisieren(t, QStringLiteral("SUP_NUMERATION_RULES"), QStringLiteral("DEFAULT_RULE = -1"), regel)) {
            m_speicherFehler = QStringLiteral("Der Standardnummernkreis konnte nicht gespeichert werden.");
            // The chosen rule open in another user's editor: the update has named the holder, once is enough.
            m_fehlerGemeldet = !DatensaetzeInFremdemEditor(t, QStringLiteral("SUP_NUMERATION_RULES"), regel).isEmpty();
            return false;
        }
    }
    return true;
}
