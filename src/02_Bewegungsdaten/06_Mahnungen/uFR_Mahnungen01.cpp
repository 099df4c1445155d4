/*
 * Lists the stored dunning letters on a page with two tabs, single and collective letters, and
 * starts their creation, editing and printing. The switch pub_SammelMahnungen in the data object
 * decides the SQL filter, the grouping, the visible columns and whether the collective print is
 * offered; a change of tab sets it and then reloads the list. Creating and editing deactivate the
 * page while their dialog runs and refresh it afterwards. Printing collects the letters in a
 * separate conversion transaction and hands them to the output routine. The entry functions at the
 * end work on one shared page holder.
 */
#include "uFR_Mahnungen01.h"

#include "uFO_MahnungBearbeiten01.h"
#include "uFO_MahnungNeu01.h"
#include "uUN_Mahnungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QVBoxLayout>

namespace ferolt::dunning {

namespace {

// Built on first use and then kept, so all entry functions reach the same page and data.
ListPageHolder<TFR_MahnungenDM, TFR_Mahnungen01> &seite()
{
    static ListPageHolder<TFR_MahnungenDM, TFR_Mahnungen01> h;
    return h;
}

// Relies on document kind 5 having an entry in the traits table, as the pointer is dereferenced
// directly.
const documents::DocumentKindTraits &mahnungen() { return *documents::VorgangsArtTraits(5); }

// Without an installed rights service the answer is no, so actions are refused rather than
// allowed.
bool mahnungsRecht(const char *aktion)
{
    const GridAktionsDienste &d = gridAktionsDienste();
    return d.rechtErteilt && d.rechtErteilt(mahnungen().Recht(aktion));
}

// The columns of both tabs; the tab decides the amount shown as "Bruttobetrag".
// What is owed, counted once per invoice, in the footer and in every group: each letter states
// the invoice's whole open amount with its fees and interest, so only the latest letter of an
// invoice (its highest level) counts; a letter without an invoice counts for itself.
grid::SummaryCompute einmalJeRechnung(grid::GridView *v)
{
    // The function keeps the view's pointer and looks the columns up at each call, so it follows
    // later changes of the columns but must not be called once the view is gone.
    return [v](const QAbstractItemModel *model, const std::vector<int> &rows) -> QVariant {
        const auto spalte = [&](const char *feld) {
            const grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(feld));
            return c ? c->sourceColumn() : -1;
        };
        const int betrag = spalte("TOTALGROSS_DEPOSIT_REDUCED_LC"), rechnung = spalte("INVOICENO"),
                  stufe = spalte("DUNNING_LEVEL"), id = spalte("ID");
        // If one of the four columns is missing, the sum stays empty instead of showing a figure
        // that counts invoices twice.
        if (betrag < 0 || rechnung < 0 || stufe < 0 || id < 0)
            return {};
        struct Letzter
        {
            int stufe = 0, id = 0;
            double betrag = 0;
        };
        // Reads the value in the edit role, so the comparison and the sum do not depend on how a
        // cell is formatted.
        const auto wert = [&](int r, int c) { return model->index(r, c).data(Qt::EditRole); };
        QHash<QString, Letzter> jeRechnung;
        for (int r : rows) {
            const Letzter brief{wert(r, stufe).toInt(), wert(r, id).toInt(), wert(r, betrag).toDouble()};
            const QString nummer = wert(r, rechnung).toString().trimmed();
            // A letter without an invoice number gets a key from its own ID, such as "#17".
            // Otherwise all such letters would fall under one empty key and only one of them would
            // count.
            const QString schluessel = nummer.isEmpty() ? QStringLiteral("#%1").arg(brief.id) : nummer;
            auto it = jeRechnung.find(schluessel);
            // The order of the rows does not matter. With level 1 asking 100 and level 2 asking
            // 105 for the same invoice, 105 is counted and not 205. At equal levels the higher ID
            // wins.
            if (it == jeRechnung.end())
                jeRechnung.insert(schluessel, brief);
            else if (brief.stufe > it->stufe || (brief.stufe == it->stufe && brief.id > it->id))
                *it = brief;
        }
        double summe = 0;
        for (const Letzter &l : std::as_const(jeRechnung))
            summe += l.betrag;
        return summe;
    };
}

// Handed to the base class as its column builder, which is why it is a free function working on
// the frame and view it receives.
void spalten(documenteditors::DocumentListFrame &f, grid::GridView *v)
{
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    const auto spalte = [&](const char *feld, const char *text, ListPageFrame::ColumnMode m = ListPageFrame::Shown) {
        f.addColumn(v, s(feld), s(text), m);
    };
    spalte("DUNNINGNO", "Mahnungs-Nr.");
    spalte("DUNNING_DATE", "Datum");
    spalte("DUNNING_LEVEL", "Mahnstufe");
    spalte("DUNNING_NAME_L01", "Bezeichnung Mahnstufe");
    spalte("USER_NAME1", "SB Nachname");
    spalte("NAME1", "Name");
    spalte("PERSON_NAME1", "AP Nachname");
    spalte("TOTALGROSS_LC", "Bruttobetrag");
    spalte("TOTALGROSS_REDUCED_LC", "Bruttobetrag", ListPageFrame::Offered);
    // What the letter asks for, as it prints it: the invoice's open amount, the fees and the interest.
    spalte("TOTALGROSS_DEPOSIT_REDUCED_LC", "Noch zu zahlen");
    spalte("DUNNING_FEE_LC", "Mahngebühr");
    // The interest itself, not whether it is charged: a column of "Ja"/"Nein" told the reader nothing.
    spalte("DEFAULT_INTEREST_AMOUNT_LC", "Verzugszinsen");
    spalte("DEFAULT_INTEREST_ACTIVE", "Verzugszinsen berechnen", ListPageFrame::Offered);
    // The lookup is used without a test because the column was added just above; this line has to
    // stay behind that call.
    v->columnByFieldName(s("DEFAULT_INTEREST_ACTIVE"))->setEditorKind(grid::EditorKind::CheckBox);
    const std::pair<const char *, const char *> angeboten[] = {
        {"CONTACTNO", "Kunden-Nr."}, {"DEBITORNO", "Debitoren-Nr."}, {"INVOICENO", "Rechnungs-Nr."},
        {"INVOICE_DATE", "Rechnungsdatum"}, {"DEFAULT_INTEREST_PERCENT", "Verzugszinssatz %"},
        {"DEFAULT_INTEREST_DATE", "Verzugszinsen berechnet bis"},
        {"TOTALGROSS_INVOICE_LC", "Bruttobetrag der Rechnung"}, {"TOTALNET_LC", "Nettobetrag"},
        {"TOTALGROSS_FC", "Bruttobetrag (FW)"}, {"TOTALGROSS_REDUCED_FC", "Bruttobetrag (FW)"},
        // Spelled right (the old text read "Betrag Verzugzinsen (FW)").
        {"DUNNING_FEE_FC", "Mahngebühr (FW)"}, {"DEFAULT_INTEREST_AMOUNT_FC", "Betrag Verzugszinsen (FW)"},
        {"TOTALGROSS_INVOICE_FC", "Bruttobetrag der Rechnung (FW)"}, {"TOTALNET_FC", "Nettobetrag (FW)"},
        {"CURRENCY", "Fremdwährung"}, {"NAME2", "Vorname"}, {"NAME3", "Namenszusatz"}, {"ZIPCODE", "PLZ"}, {"CITY", "Ort"},
        {"STREET", "Straße"}, {"LOCKED", "Ausgegeben"}, {"NOTES", "Anmerkungen"}};
    for (const auto &[feld, text] : angeboten)
        spalte(feld, text, ListPageFrame::Offered);
    v->columnByFieldName(s("LOCKED"))->setEditorKind(grid::EditorKind::CheckBox);
    // The number is padded to two digits, giving INDIVIDUAL01 to INDIVIDUAL20, to match the field
    // names.
    for (int i = 1; i <= 20; ++i)
        f.addColumn(v, QStringLiteral("INDIVIDUAL%1").arg(i, 2, 10, QLatin1Char('0')), QString(), ListPageFrame::Offered);
    // Columns the user is not offered still serve the code: ID, for instance, is looked up by the
    // sum that counts once per invoice.
    for (const char *feld : {"ID", "EXCHANGERATE", "LASTPRINTTEMPLATEID", "LASTPRINTLAYOUTID"})
        spalte(feld, feld, ListPageFrame::NotOffered);
    // Not offered either, but the collective tab groups by it and the collective print reads it
    // from the focused row.
    spalte("MAIN_COLLECTIONID", "Sammelmahnung", ListPageFrame::NotOffered);

    grid::GridColumn *rest = v->columnByFieldName(s("TOTALGROSS_DEPOSIT_REDUCED_LC"));
    for (const char *feld : {"TOTALGROSS_LC", "TOTALGROSS_FC", "TOTALGROSS_REDUCED_LC", "TOTALGROSS_REDUCED_FC", "TOTALGROSS_DEPOSIT_REDUCED_LC", "DUNNING_FEE_LC",
                             "DUNNING_FEE_FC", "TOTALNET_LC", "TOTALNET_FC", "DEFAULT_INTEREST_AMOUNT_LC", "DEFAULT_INTEREST_AMOUNT_FC"})
        if (grid::GridColumn *c = v->columnByFieldName(s(feld))) {
            // Only the amount still to be paid gets the special computation. The other columns
            // pass an empty function and are summed plainly, since each letter's own fee or
            // interest counts there.
            const grid::SummaryCompute compute = c == rest ? einmalJeRechnung(v) : grid::SummaryCompute();
            const grid::GridView::SummaryItem i{c, grid::SummaryKind::Sum, QString(), compute, bool(compute)};
            v->footerSummaries << i;
            v->groupSummaries << i;
        }
    v->setFooter(true);
}

} // namespace

// ---- data

TFR_MahnungenDM::TFR_MahnungenDM() : documenteditors::DocumentListData(mahnungen()) { setSql(ListenSql(false)); }

// The two filters exclude each other: a letter with a MAIN_COLLECTIONID above 0 belongs to the
// collective tab, one with 0 to the single tab.
QString TFR_MahnungenDM::ListenSql(bool eingeschraenkt) const
{
    // The letters of free customers are listed too: the contact is joined, not required.
    QString sql = QStringLiteral("select\nMOV_DUNNINGS.*, BAS_CONTACTS.CONTACTNO\nfrom\nMOV_DUNNINGS\n"
                                 "left join BAS_CONTACTS on MOV_DUNNINGS.CONTACTID = BAS_CONTACTS.ID\n")
                  + (pub_SammelMahnungen ? QStringLiteral("where (MOV_DUNNINGS.ID > 0) and (MAIN_COLLECTIONID > 0)")
                                         : QStringLiteral("where (MOV_DUNNINGS.ID > 0) and (MAIN_COLLECTIONID = 0)"));
    // Both ends of the period are included. The two parameters exist only in this form of the
    // statement, so they can be set only when it was asked for.
    if (eingeschraenkt)
        sql += QStringLiteral(" and (DUNNING_DATE >= :DATE_FROM) and (DUNNING_DATE <= :DATE_TO)");
    // Brings the letters of one collection together, matching the grouping of that tab.
    if (pub_SammelMahnungen)
        sql += QStringLiteral("\norder by MAIN_COLLECTIONID");
    return sql;
}

int TFR_MahnungenDM::HoleAnzahlMahnungen(std::int32_t HauptMahnungsID)
{
    // Saves the query for a group text that yielded no valid ID. The head letter itself is counted
    // only if its own MAIN_COLLECTIONID names it.
    if (HauptMahnungsID < 1)
        return 0;
    db::FbQuery q(connection(), transaction());
    q.sql() << QStringLiteral("select count(ID) as AMOUNT from MOV_DUNNINGS where MAIN_COLLECTIONID = :MAIN_COLLECTIONID");
    q.param(QStringLiteral("MAIN_COLLECTIONID")).setValue(HauptMahnungsID);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("AMOUNT")).value().toInt();
}

// ---- frame

TFR_Mahnungen01::TFR_Mahnungen01(TFR_MahnungenDM &data, QWidget *parent)
    : documenteditors::DocumentListFrame(data, parent, spalten), m_daten(data)
{
    cxTabMahnungen = new QTabBar(this);
    cxTabMahnungen->setObjectName(QStringLiteral("cxTabMahnungen"));
    cxTabMahnungen->addTab(QStringLiteral("Mahnungen"));
    cxTabMahnungen->addTab(QStringLiteral("Sammelmahnungen"));
    cxTabMahnungen->setShape(QTabBar::RoundedSouth);
    // Below the grid, above the buttons.
    pageLayout()->insertWidget(pageLayout()->count() - 1, cxTabMahnungen);
    // The data outlive the page: a page built again names the letters they still list, else the
    // tab "Mahnungen" stood over the collective letters and hid every single one.
    cxTabMahnungen->setCurrentIndex(m_daten.pub_SammelMahnungen ? 1 : 0);
    // Connected after the tabs are added and the current one is set, since both can emit
    // currentChanged and would start a reload during construction.
    connect(cxTabMahnungen, &QTabBar::currentChanged, this, &TFR_Mahnungen01::TabWechseln);

    // The letters' grid menu offers the preview before the print (the other lists print first).
    popupMenu()->removeAction(ActionVorschau);
    popupMenu()->insertAction(ActionDrucken, ActionVorschau);
    ActionSammelmahnungDrucken = new QAction(QStringLiteral("Sammelmahnung drucken"), this);
    for (QMenu *m : {furtherFunctionsMenu(), popupMenu()})
        m->addAction(ActionSammelmahnungDrucken);
    connect(ActionSammelmahnungDrucken, &QAction::triggered, this, &TFR_Mahnungen01::SammelmahnungDrucken);

    // A collective dunning's group row: "Sammelmahnung <head> (<letters>)".
    if (grid::GridColumn *c = view()->columnByFieldName(QStringLiteral("MAIN_COLLECTIONID")))
        c->onGetGroupText = [this](const QString &text) {
            // Takes the number at the end of the group text, so a text ending in ": 42" gives 42.
            // A text without one gives 0, for which the count is 0 as well. The expression is
            // static and so compiled just once.
            static const QRegularExpression zahl(QStringLiteral("(-?\\d+)\\s*$"));
            const QRegularExpressionMatch m = zahl.match(text);
            const int id = m.hasMatch() ? m.captured(1).toInt() : 0;
            return QStringLiteral("Sammelmahnung %1 (%2)").arg(id).arg(m_daten.HoleAnzahlMahnungen(id));
        };
    gruppierungSetzen();
    ActionsDeAktivieren();
}

// Called by the constructor and after each change of tab. It starts from an ungrouped view, so the
// grouping of the other tab does not linger.
void TFR_Mahnungen01::gruppierungSetzen()
{
    grid::GridView *v = view();
    v->ungroupAll();
    // Ungrouping shows the grouped column again; one the user is never offered stays hidden.
    for (grid::GridColumn *c : v->columns())
        if (!c->visibleForCustomization())
            c->setVisible(false);
    const bool sammel = m_daten.pub_SammelMahnungen;
    // The single letters show the gross amount, a collective one the deposit-reduced total.
    if (grid::GridColumn *c = v->columnByFieldName(QStringLiteral("TOTALGROSS_LC")))
        c->setVisible(!sammel);
    if (grid::GridColumn *c = v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_LC")))
        c->setVisible(sammel);
    // The collective rows are told apart by their letter, not by a date column.
    for (const char *feld : {"PERSON_NAME1", "DUNNING_DATE"})
        if (grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(feld)))
            c->setVisible(!sammel);
    // Grouped after the columns are set: a group row names the sums of the columns shown. The
    // single letters group by their date's period up to today.
    v->groupByDateRelativeToToday = true;
    // Collective letters are grouped by their head's ID, which the callback set in the constructor
    // turns into a readable caption.
    if (grid::GridColumn *c = v->columnByFieldName(sammel ? QStringLiteral("MAIN_COLLECTIONID") : QStringLiteral("DUNNING_DATE")))
        v->groupBy(c);
    v->expandAll();
}

void TFR_Mahnungen01::TabWechseln(int Tab)
{
    const bool sammel = Tab == 1;
    // The list already shows this kind of letter, so a reload would only cost the user the current
    // position.
    if (sammel == m_daten.pub_SammelMahnungen)
        return;
    // ListenSql reads this flag, so it must change before the list is queried again. Grouping and
    // actions follow afterwards, because they depend on the new rows.
    m_daten.pub_SammelMahnungen = sammel;
    ZeitraumFilterStarten({});
    gruppierungSetzen();
    ActionsDeAktivieren();
}

void TFR_Mahnungen01::ActionsDeAktivieren()
{
    documenteditors::DocumentListFrame::ActionsDeAktivieren();
    if (!ActionSammelmahnungDrucken)
        return;
    bool einzeln = false;
    // The collective print needs exactly one selected letter, as it works from the focused row
    // alone.
    if (m_daten.pub_SammelMahnungen && recordCount() > 0 && selectedIds().size() == 1) {
        // A head whose own MAIN_COLLECTIONID is 0 counts when other letters name it.
        const int kopf = focusedValue(QStringLiteral("MAIN_COLLECTIONID")).toInt();
        // The database is asked only if the row does not name a collection itself.
        einzeln = kopf >= 1 || IstHauptMahnungEinerSammelMahnung(m_daten.transaction(), focusedId());
    }
    ActionSammelmahnungDrucken->setEnabled(einzeln);
}

// Only switches the action off. Whether it may be used again depends on the selection, which
// ActionsDeAktivieren judges.
void TFR_Mahnungen01::FrameAktivieren(bool Aktiv)
{
    documenteditors::DocumentListFrame::FrameAktivieren(Aktiv);
    if (ActionSammelmahnungDrucken && !Aktiv)
        ActionSammelmahnungDrucken->setEnabled(false);
}

void TFR_Mahnungen01::Neu()
{
    if (!mahnungsRecht("Neu")) {
        MeldungFehlendeRechte();
        return;
    }
    FrameAktivieren(false);
    QList<std::int32_t> erstellt;
    TVorgangsDruckOptionen druck = vdoNichtDrucken;
    int r = -2;
    // The page is made active again on an exception too, which is then passed on; otherwise the
    // list would stay locked after a failed dialog.
    try {
        r = MahnungNeu(nullptr, {}, erstellt, druck);
    } catch (...) {
        FrameAktivieren(true);
        throw;
    }
    FrameAktivieren(true);
    // Only a positive result refreshes the list and leads to the output of the new letters.
    if (r > 0) {
        FrameAktualisieren(2, 0);
        // The refreshed list has no selection: its first letter is the current one, so the
        // actions follow the rows the list now holds.
        grid::GridView *v = view();
        if (v && selectedIds().isEmpty())
            for (int z = 0; z < v->rowCount(); ++z)
                if (v->rowKind(z) == grid::RowKind::Data) {
                    v->setFocusedRowIndex(z);
                    v->selectRow(z, true);
                    break;
                }
        ActionsDeAktivieren();
        if (druck != vdoNichtDrucken)
            ErstellteMahnungenAusgeben(erstellt, druck);
    }
    FokusAufDasGridSetzen();
}

void TFR_Mahnungen01::Bearbeiten(bool)
{
    if (!mahnungsRecht("Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    TMahnungsListe liste;
    // Only positive IDs are taken over; if none remain, the editor is not opened.
    for (int id : selectedIds())
        if (id > 0)
            liste << MahnungsItem{id, false, 0, 0};
    if (liste.isEmpty())
        return;
    FrameAktivieren(false);
    int r = -2;
    try {
        r = MahnungBearbeiten(nullptr, liste);
    } catch (...) {
        FrameAktivieren(true);
        throw;
    }
    FrameAktivieren(true);
    // Here 0 refreshes the list as well, unlike in Neu; only a negative result leaves it as it is.
    if (r >= 0)
        FrameAktualisieren(2, 0);
    FokusAufDasGridSetzen();
}

void TFR_Mahnungen01::SammelmahnungDrucken()
{
    if (!mahnungsRecht("Ausgabe")) {
        MeldungFehlendeRechte();
        return;
    }
    const int id = focusedId();
    int kopf = focusedValue(QStringLiteral("MAIN_COLLECTIONID")).toInt();
    // The focused letter may be the head itself. If letters 41 and 42 name 40 as their head,
    // focusing any of the three gives 40, even though letter 40 may carry 0 in its own column. A
    // letter outside any collection ends here without output.
    if (kopf < 1)
        kopf = IstHauptMahnungEinerSammelMahnung(m_daten.transaction(), id) ? id : 0;
    if (kopf < 1)
        return;
    db::FbTransaction *t = m_daten.IB_TransactionVorgangsUmwandlung();
    if (!t->isActive())
        t->start();
    TVorschauVorgangsListe liste;
    // Any result other than 0 means there is no usable list, so the work done in this transaction
    // is rolled back and nothing is printed.
    if (ErstelleDruckListeZuMahnung(t, kopf, liste) != 0) {
        t->rollback();
        return;
    }
    // The print list took the locks of what it lists: the output removes them.
    AusgabeListeAusgeben(false, liste, true);
}

// Outputs the letters just created, in the order of their IDs in the list. An empty list or the
// choice not to print ends it before any right is checked.
void TFR_Mahnungen01::ErstellteMahnungenAusgeben(const QList<std::int32_t> &MahnungsIDs, TVorgangsDruckOptionen Druckoption)
{
    if (MahnungsIDs.isEmpty() || Druckoption == vdoNichtDrucken)
        return;
    // Preview and print are separate rights, so the one checked follows from the option chosen in
    // the dialog.
    if (!mahnungsRecht(Druckoption == vdoSeitenvorschau ? "VorschauAnzeigen" : "Ausgabe")) {
        MeldungFehlendeRechte();
        return;
    }
    db::FbTransaction *t = m_daten.IB_TransactionVorgangsUmwandlung();
    if (!t->isActive())
        t->start();
    TVorschauVorgangsListe liste;
    for (std::int32_t id : MahnungsIDs) {
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("select NAME1, NAME2, NAME3, DUNNINGNO from MOV_DUNNINGS where ID = :ID");
        q.param(QStringLiteral("ID")).setValue(id);
        q.open();
        TVorschauVorgaenge v;
        v.ID = id;
        v.Art = 5;
        v.Bezeichnung = mahnungen().Kuerzel;
        // The entry carries the moment of output, not the date of the letter.
        v.Datum = QDateTime::currentDateTime();
        // A letter whose row is not found stays in the list with its ID and kind, but without name
        // and number.
        if (!q.eof()) {
            v.Nachname = q.field(QStringLiteral("NAME1")).value().toString();
            v.Vorname = q.field(QStringLiteral("NAME2")).value().toString();
            v.NamensZusatz = q.field(QStringLiteral("NAME3")).value().toString();
            v.Nummer = q.field(QStringLiteral("DUNNINGNO")).value().toString();
        }
        liste << v;
    }
    // The last argument is false, unlike in the collective print: this list was put together here
    // without taking locks, so there are none to remove.
    AusgabeListeAusgeben(Druckoption == vdoSeitenvorschau, liste, false);
}

// ---- entries

void MahnungenFrameVorbereiten() { seite().prepare(); }

QWidget *MahnungenFrameAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, -1);
}

void MahnungenFrameSchliessen() { seite().close(); }

void MahnungenFrameFreigeben() { seite().release(); }

TFR_Mahnungen01 *MahnungenFrame() { return seite().frame(); }

// The data can exist while the page does not, so a pointer from here does not mean that
// MahnungenFrame returns one too.
TFR_MahnungenDM *MahnungenDaten() { return seite().data(); }

} // namespace ferolt::dunning
