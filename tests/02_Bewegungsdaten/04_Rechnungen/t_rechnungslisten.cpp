// The list pages, selection dialogs and category/state dialogs of invoices and delivery notes on the
// demo company: the kinds' status filters and columns, the pick of one document with its kind and
// the list right, and the dialog members' texts and rules.
#include "RechnungsFixture.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "OwnTransactionRead.h"

#include "02_Bewegungsdaten/03_Lieferscheine/uFO_LieferscheinAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_Lieferscheine01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/editors/DocumentLookupRowDialog.h"
#include "documents/processing/DocumentEditingModule.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridView.h"
#include "TestFiles.h"
#include "ui/grids/GridExportCSV.h"
#include "ui/grids/GridPrint.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTreeView>
#include <QTimer>
#include <algorithm>
#include <tuple>
#include <vector>

using namespace ferolt::documenteditors;

namespace {

class Listen : public RechnungsTest
{
protected:
    void SetUp() override
    {
        RechnungsTest::SetUp();
        rechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        for (TUebersichtsArt art : {uaRechnungen, uaLieferscheine}) {
            TTabellenfilter *f = glTabellenfilter();
            f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(art);
            f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        }
    }
    void TearDown() override
    {
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::deliverynotes::LieferscheineListeFreigeben();
        gridAktionsDienste().rechtErteilt = rechte;
        RechnungsTest::TearDown();
    }
    static QStringList nummern(DocumentListFrame *f, const char *feld)
    {
        QStringList n;
        grid::GridView *v = f->view();
        for (int r = 0; r < v->rowCount(); ++r)
            n << v->value(r, v->columnByFieldName(QLatin1String(feld))).toString();
        n.sort();
        return n;
    }
    // The captions of the shown columns from the left, as the header paints them.
    static QStringList kopf(DocumentListFrame *f, int n)
    {
        QHeaderView *h = f->grid()->body()->header();
        QStringList t;
        for (int i = 0; i < h->count() && t.size() < n; ++i) {
            const int s = h->logicalIndex(i);
            if (!h->isSectionHidden(s))
                if (const grid::GridColumn *c = f->grid()->columnOfSection(s))
                    t << c->caption();
        }
        return t;
    }

    QWidget panel;
    QStringList verweigert;
    std::function<bool(const QString &)> rechte;
};

TEST_F(Listen, TheStatusFiltersOfTheKinds)
{
    struct Fall
    {
        const char *name;
        bool rechnung;
        int status;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"all invoices", true, -1, {"RE-40001", "RE-40002", "RE-40003", "RE-40004", "RE-40005", "RE-40006", "RE-40007"}},
        // Open: not paid and not cancelled (a cancelled invoice keeps state 10).
        {"open invoices", true, -2, {"RE-40002", "RE-40004"}},
        {"invoices not output", true, -4, {}},
        {"all delivery notes", false, -1, {"LS-20001", "LS-20002"}},
        {"delivery notes not converted", false, -2, {"LS-20002"}},
        {"delivery notes not output", false, -4, {"LS-20002"}},
        {"delivery notes in state 1", false, 1, {"LS-20002"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        DocumentListFrame *frame;
        if (f.rechnung) {
            ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, f.status);
            frame = ferolt::invoices::RechnungenFrame();
        } else {
            ferolt::deliverynotes::LieferscheineListeAnzeigen(nullptr, &panel, f.status);
            frame = ferolt::deliverynotes::LieferscheineFrame();
        }
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(nummern(frame, f.rechnung ? "INVOICENO" : "DELIVERYNO"), f.erwartet);
        if (f.status == -1)
            EXPECT_EQ(frame->titleBar()->title()->text(),
                      QStringLiteral("%1 (%2 Einträge)").arg(f.rechnung ? "Rechnungen" : "Lieferscheine").arg(f.erwartet.size()));
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::deliverynotes::LieferscheineListeFreigeben();
    }
}

TEST_F(Listen, TheInvoicePageShowsThePaymentStateAndOffersItsColumns)
{
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
    DocumentListFrame *f = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *zahlung = v->columnByFieldName(QStringLiteral("PAYMENT_STATE"));
    ASSERT_NE(zahlung, nullptr);
    EXPECT_EQ(zahlung->caption(), QStringLiteral("Zahlungsstatus"));
    EXPECT_TRUE(zahlung->visible());
    for (const auto &[feld, titel] : {std::pair{"INVOICE_CATEGORY", "Kategorie"}, {"PAYMENT_CONDITIONID", "Zahlungskondition"},
                                      {"DUNNING_INACTIVE", "Nicht mahnen"}, {"CANCELLATION_CAUSE", "Stornohinweis"},
                                      {"DELIVERY_DATE", "Liefer- / Leistungsdatum"}}) {
        grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld));
        ASSERT_NE(c, nullptr) << feld;
        EXPECT_FALSE(c->visible()) << feld;
        EXPECT_TRUE(c->visibleForCustomization()) << feld;
        EXPECT_EQ(c->caption(), QString::fromUtf8(titel)) << feld;
    }
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("CANCELLED"))->visibleForCustomization());
}

// The invoice page's columns as a person reads them: the header from the left, the captions the
// column customisation offers, and the ticks of the dunning switch.
TEST_F(Listen, TheInvoiceListLeadsWithItsStatesAndNamesTheCustomerBeforeHisNumber)
{
    struct Fall
    {
        const char *name;
        bool rechnung;
        QStringList erwartet;
    } const faelle[] = {
        {"invoices", true, {"Zahlungsstatus", "Rechnungsstatus", "Nr.", "Datum", "Name", "Kunden-Nr.", "PLZ", "Ort", "Straße", "Bruttobetrag"}},
        // The delivery notes keep their own order: the town before its postcode.
        {"delivery notes", false, {"Nr.", "Datum", "Kunden-Nr.", "Name", "Ort", "PLZ", "Straße", "Bruttobetrag"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        DocumentListFrame *frame;
        if (f.rechnung) {
            ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
            frame = ferolt::invoices::RechnungenFrame();
        } else {
            ferolt::deliverynotes::LieferscheineListeAnzeigen(nullptr, &panel, -1);
            frame = ferolt::deliverynotes::LieferscheineFrame();
        }
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(kopf(frame, int(f.erwartet.size())).join(QLatin1Char('|')).toStdString(), f.erwartet.join(QLatin1Char('|')).toStdString());
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::deliverynotes::LieferscheineListeFreigeben();
    }
}

TEST_F(Listen, TheCustomisationOffersTheDebitorNumberAndNotDunnedReadsAsATick)
{
    // Switched off for one invoice as the action does it; the stored values come back afterwards.
    const QString vorher = gelesen(QStringLiteral("select list(INVOICENO || '=' || coalesce(cast(DUNNING_INACTIVE as varchar(6)), 'null'), ';') from "
                                                  "MOV_INVOICES where INVOICENO in ('RE-40002', 'RE-40004')"))
                               .toString();
    struct Zurueck
    {
        std::function<void()> f;
        ~Zurueck() { f(); }
    } zurueck{[this, vorher] {
        for (const QString &paar : vorher.split(QLatin1Char(';'))) {
            const QStringList t = paar.split(QLatin1Char('='));
            jetzt(QStringLiteral("update MOV_INVOICES set DUNNING_INACTIVE = %1 where INVOICENO = '%2'").arg(t.value(1), t.value(0)));
        }
    }};
    jetzt(QStringLiteral("update MOV_INVOICES set DUNNING_INACTIVE = -1 where INVOICENO = 'RE-40002'"));
    jetzt(QStringLiteral("update MOV_INVOICES set DUNNING_INACTIVE = 0 where INVOICENO = 'RE-40004'"));
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
    DocumentListFrame *f = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *debitor = v->columnByFieldName(QStringLiteral("DEBITORNO"));
    ASSERT_NE(debitor, nullptr);
    EXPECT_TRUE(debitor->visibleForCustomization());
    EXPECT_EQ(debitor->caption(), QStringLiteral("Debitor-Nr."));

    grid::GridColumn *mahnen = v->columnByFieldName(QStringLiteral("DUNNING_INACTIVE"));
    grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("INVOICENO"));
    ASSERT_NE(mahnen, nullptr);
    EXPECT_EQ(mahnen->caption(), QStringLiteral("Nicht mahnen"));
    QStringList gelesen;
    for (int r = 0; r < v->rowCount(); ++r) {
        const QString n = v->displayText(r, nr);
        if (n == QLatin1String("RE-40002") || n == QLatin1String("RE-40004"))
            gelesen << n + QLatin1Char('|') + v->displayText(r, mahnen);
    }
    gelesen.sort();
    EXPECT_EQ(gelesen.join(QLatin1Char(' ')).toStdString(), "RE-40002|Ja RE-40004|Nein");
}

// The state columns say their state in the grid, the CSV export and the PDF list alike; the
// list opens in number order and a date with its time of day shows the date alone.
TEST_F(Listen, InvoiceStatesAsWordsInTheGridAndEveryExport)
{
    // The demo invoices hold every state: RE-40001 paid, RE-40003 partly, RE-40005 cancelled. A
    // new invoice's date carries the time it was made; the list reads what is committed.
    const QDateTime vorher = wert("select INVOICE_DATE from MOV_INVOICES where INVOICENO = 'RE-40002'").toDateTime();
    const auto datumSetzen = [this](const QString &zeit) {
        sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '%1' where INVOICENO = 'RE-40002'").arg(zeit));
        trans->commit();
        trans->start();
    };
    datumSetzen(QStringLiteral("2016-03-01 14:35:12"));
    struct Zurueck
    {
        std::function<void()> f;
        ~Zurueck() { f(); }
    } zurueck{[&] { datumSetzen(vorher.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))); }};
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
    DocumentListFrame *f = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    int statusSpalten = 0;
    for (grid::GridColumn *c : v->columns())
        statusSpalten += c->fieldName() == QLatin1String("INVOICE_STATE");
    EXPECT_EQ(statusSpalten, 1);
    grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("INVOICENO"));
    grid::GridColumn *zahlung = v->columnByFieldName(QStringLiteral("PAYMENT_STATE"));
    grid::GridColumn *status = v->columnByFieldName(QStringLiteral("INVOICE_STATE"));
    grid::GridColumn *datum = v->columnByFieldName(QStringLiteral("INVOICE_DATE"));
    QStringList zeilen;
    for (int r = 0; r < v->rowCount(); ++r)
        zeilen << v->displayText(r, nr) + QLatin1Char('|') + v->displayText(r, zahlung) + QLatin1Char('|') + v->displayText(r, status);
    EXPECT_EQ(zeilen, QStringList({"RE-40001|● vollständig bezahlt|", "RE-40002|○ offen|", "RE-40003|◐ teilweise bezahlt|",
                                   "RE-40004|○ offen|", "RE-40005|○ offen|✕ storniert", "RE-40006|● vollständig bezahlt|",
                                   "RE-40007|● vollständig bezahlt|"}));
    EXPECT_EQ(v->displayText(1, datum), QStringLiteral("01.03.2016"));

    // The legend names both states.
    QStringList legende;
    for (QLabel *l : f->findChildren<QLabel *>())
        legende << l->text();
    for (const char *t : {"Zahlungsstatus / Umwandlungsstatus:", "Rechnungsstatus:", "✕ storniert"})
        EXPECT_TRUE(legende.contains(QString::fromUtf8(t))) << t;

    // The PDF list prints what the grid shows, no codes.
    testsupport::TempFolder ordner;
    TGridDruckOptionen o;
    o.TabellenName = QStringLiteral("Rechnungen");
    o.DateiName = ordner.file(QStringLiteral("Rechnungen.pdf"));
    o.PDFNachErzeugungAnzeigen = false;
    GridNachPDFExportieren(f->grid(), o);
    QProcess pdf;
    pdf.start(QStringLiteral("/usr/bin/pdftotext"), {QStringLiteral("-layout"), o.DateiName, QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const char *t : {"vollständig bezahlt", "teilweise bezahlt", "storniert", "01.03.2016"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("14:35")));
    for (const QString &zeile : text.split(QLatin1Char('\n')))
        if (zeile.contains(QStringLiteral("RE-4000")))
            EXPECT_FALSE(QRegularExpression(QStringLiteral("\\s(10|20|30)\\s*$")).match(zeile).hasMatch()) << zeile.toStdString();

    // The CSV export writes the words as well.
    TExportOptionenCSV csv;
    ExportOptionenCSVInitialisieren(csv);
    const QString datei = ordner.file(QStringLiteral("Rechnungen.csv"));
    dialoge->queue(ferolt::ui::ButtonOk);
    dialoge->queue(ferolt::ui::ButtonNo);
    GridNachCSVExportieren(f->grid(), csv, datei);
    const QString inhalt = QString::fromUtf8(testsupport::readFile(datei));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("\"vollständig bezahlt\""))) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("\"storniert\""))) << inhalt.toStdString();
    EXPECT_EQ(inhalt.count(QStringLiteral("\"Rechnungsstatus\"")), 1) << inhalt.toStdString();
}

TEST_F(Listen, APickNeedsTheKindsListRight)
{
    for (const char *recht : {"xRechnungen_ListeAnzeigen", "xLieferscheine_ListeAnzeigen"}) {
        SCOPED_TRACE(recht);
        verweigert = QStringList{QLatin1String(recht)};
        dialoge->clear();
        TAusgewaehlterVorgang v;
        const bool rechnung = QLatin1String(recht).startsWith(QLatin1String("xRechnungen"));
        const int r = rechnung ? ferolt::invoices::RechnungAuswahlAnzeigen(nullptr, v)
                               : ferolt::deliverynotes::LieferscheinAuswahlAnzeigen(nullptr, v);
        EXPECT_EQ(r, -2);
        EXPECT_EQ(dialoge->requests().size(), 1); // the missing-rights message, no dialog
    }
}

TEST_F(Listen, APickedInvoiceComesBackWithItsKindAndData)
{
    const int id = rechnungsID(QStringLiteral("RE-40004"));
    TAusgewaehlterVorgang v;
    QTimer::singleShot(0, [id] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<DocumentSelectionDialog *>(w); d && d->isVisible()) {
                grid::GridView *g = d->frame()->view();
                for (int r = 0; r < g->rowCount(); ++r)
                    if (g->value(r, g->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                        g->setFocusedRowIndex(r);
                d->ActionUebernehmen->trigger();
            }
    });
    EXPECT_EQ(ferolt::invoices::RechnungAuswahlAnzeigen(nullptr, v), id);
    EXPECT_EQ(v.Art, 3);
    EXPECT_EQ(v.Nummer, QStringLiteral("RE-40004"));
    EXPECT_EQ(v.KontaktName, QStringLiteral("Alpenblick Hotel GmbH"));
}

// The invoice pick shows the payment and the cancellation state first, as signs without a
// caption, and explains the signs in its legend.
TEST_F(Listen, TheInvoicePickShowsBothStatesFirstAndExplainsThemInItsLegend)
{
    QStringList spalten, zeile, legende;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<DocumentSelectionDialog *>(w); d && d->isVisible()) {
                grid::GridView *g = d->frame()->view();
                for (grid::GridColumn *c : g->columns())
                    if (c->visible())
                        spalten << c->fieldName() + QLatin1Char('=') + c->caption();
                grid::GridColumn *nr = g->columnByFieldName(QStringLiteral("INVOICENO"));
                for (int r = 0; r < g->rowCount(); ++r)
                    if (g->displayText(r, nr) == QLatin1String("RE-40005"))
                        zeile << g->displayText(r, g->columnByFieldName(QStringLiteral("PAYMENT_STATE")))
                              << g->displayText(r, g->columnByFieldName(QStringLiteral("INVOICE_STATE")));
                for (QLabel *l : d->findChildren<QLabel *>())
                    if (!d->frame()->isAncestorOf(l))
                        legende << l->text();
                d->ActionAbbrechen->trigger();
            }
    });
    TAusgewaehlterVorgang v;
    EXPECT_EQ(ferolt::invoices::RechnungAuswahlAnzeigen(nullptr, v), -2);
    EXPECT_EQ(spalten, (QStringList{QStringLiteral("PAYMENT_STATE="), QStringLiteral("INVOICE_STATE="), QStringLiteral("INVOICENO=Nr."),
                                    QStringLiteral("INVOICE_DATE=Datum"), QStringLiteral("NAME1=Nachname"),
                                    QStringLiteral("CONTACTNO=Kunden-Nr."), QStringLiteral("ZIPCODE=PLZ"), QStringLiteral("CITY=Ort"),
                                    QStringLiteral("STREET=Straße"), QStringLiteral("USER_NAME1=SB Nachname"),
                                    QStringLiteral("TOTALGROSS_REDUCED_LC=Bruttobetrag")}));
    EXPECT_EQ(zeile, (QStringList{QStringLiteral("○ offen"), QStringLiteral("✕ storniert")}));
    EXPECT_EQ(legende, (QStringList{QStringLiteral("Zahlungsstatus:"), QStringLiteral("○ offen"), QStringLiteral("◐ teilweise"),
                                    QStringLiteral("● vollständig"), QStringLiteral("Rechnungsstatus:"), QStringLiteral("✕ storniert")}));
}

TEST_F(Listen, TheDialogMembersOfBothKinds)
{
    struct Fall
    {
        const DocumentLookupRowMember &m;
        const char *tabelle, *caption, *frageAnfang;
        bool tage;
    };
    const Fall faelle[] = {
        {invoiceCategoryMember(), "SUP_INVOICE_CATEGORIES", "Rechnungskategorie", "Es gibt bereits eine andere StandardRechnungskategorie.", false},
        {deliveryNoteCategoryMember(), "SUP_DELIVERY_CATEGORIES", "Lieferscheinkategorie",
         "Es gibt bereits eine andere Standardlieferscheinkategorie.", false},
        {deliveryStateMember(), "SUP_DELIVERY_STATES", "Lieferscheinstatus", "Es gibt bereits einen anderen Standardlieferscheinstatus.", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tabelle);
        EXPECT_EQ(f.m.table, QLatin1String(f.tabelle));
        EXPECT_EQ(f.m.caption, QString::fromUtf8(f.caption));
        EXPECT_TRUE(f.m.defaultQuestion.startsWith(QString::fromUtf8(f.frageAnfang)));
        EXPECT_EQ(f.m.hasDuration, f.tage);
        EXPECT_EQ(f.m.switchPostMessage, QStringLiteral("Fehler beim Speichern %1 %2 aufgetreten. [%s]")
                                              .arg(f.tage ? "des" : "der", QString::fromUtf8(f.caption)));
        ASSERT_TRUE(f.m.labelUnique && f.m.otherDefault && f.m.resetOtherDefaults);
        // The demo's first row is the default; its label is taken.
        EXPECT_TRUE(f.m.otherDefault(trans.get(), 999));
        const QString erste = wert(QStringLiteral("select LABEL_L01 from %1 where ID = 1").arg(f.m.table)).toString();
        EXPECT_FALSE(f.m.labelUnique(trans.get(), 999, QStringLiteral("  ") + erste.toUpper() + QStringLiteral(" "), 1));
        EXPECT_TRUE(f.m.labelUnique(trans.get(), 1, erste, 1));
    }
    ASSERT_TRUE(deliveryStateMember().durationUnique);
    sql(QStringLiteral("update SUP_DELIVERY_STATES set DURATION = 5 where ID = 2"));
    EXPECT_FALSE(deliveryStateMember().durationUnique(trans.get(), 3, 5));
    EXPECT_TRUE(deliveryStateMember().durationUnique(trans.get(), 2, 5));
}

} // namespace

// The list's PDF: each customer's name whole in its cell (no word crossing into the next
// column), and the amounts of a column right-aligned on one edge.
TEST_F(Listen, ThePdfOfTheListKeepsNamesWholeInTheirCellsAndAmountsRight)
{
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
    DocumentListFrame *f = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(f, nullptr);
    testsupport::TempFolder ordner;
    TGridDruckOptionen o;
    o.TabellenName = QStringLiteral("Rechnungen");
    o.DateiName = ordner.file(QStringLiteral("Rechnungen.pdf"));
    o.PDFNachErzeugungAnzeigen = false;
    GridNachPDFExportieren(f->grid(), o);
    const QList<testsupport::PdfWort> w = testsupport::pdfWoerter(o.DateiName);
    // The captions give the columns' left edges: "Name" and the column after it on its page, or
    // the page's right margin when the list goes on on the next page (the states lead the list).
    const QList<testsupport::PdfWort> w1 = testsupport::pdfWoerter(o.DateiName, 1);
    const testsupport::PdfWort *name = testsupport::pdfWort(w1, QStringLiteral("Name"));
    ASSERT_TRUE(name);
    testsupport::PdfWort rand;
    rand.x0 = 595 - 36;
    const testsupport::PdfWort *rechts = &rand;
    for (const testsupport::PdfWort &k : w1)
        if (qAbs(k.y0 - name->y0) < 0.5 && k.x0 > name->x1 && k.x0 < rechts->x0)
            rechts = &k;
    // Every customer name of the list, its words on one line in the name column.
    const QStringList namen = {QStringLiteral("Müller Haustechnik GmbH"), QStringLiteral("Alpenblick Hotel GmbH"),
                               QStringLiteral("Nordlicht Medien KG")};
    for (const QString &n : namen) {
        const QStringList teile = n.split(QLatin1Char(' '));
        bool ganz = false;
        for (int i = 0; i + teile.size() <= w1.size() && !ganz; ++i) {
            bool passt = true;
            for (int k = 0; k < teile.size() && passt; ++k)
                passt = w1[i + k].text == teile[k] && qAbs(w1[i + k].y0 - w1[i].y0) < 0.5;
            if (passt) {
                ganz = true;
                EXPECT_GE(w1[i].x0, name->x0 - 3);
                EXPECT_LT(w1[i + teile.size() - 1].x1, rechts->x0) << n.toStdString();
            }
        }
        EXPECT_TRUE(ganz) << n.toStdString();
    }
    // The gross amounts ("… €" in the rows of RE-…): one right edge.
    QSet<int> kanten;
    for (int i = 0; i + 1 < w.size(); ++i)
        if (w[i + 1].text == QStringLiteral("€") && w[i].text.contains(QLatin1Char(',')) && w[i].y0 > name->y0 + 1)
            kanten << qRound(w[i + 1].x1);
    EXPECT_EQ(kanten.size(), 1) << "amount edges: " << kanten.size();
}

namespace {

// 5,000 invoices and delivery notes of their own on a demo company of the suite's own, so that
// the lists run in grid mode: names in both cases, with umlauts and empty ones, towns and
// amounts that repeat and are missing now and then.
class SortierteListen : public Listen
{
protected:
    static constexpr int Belege = 5000;
    void SetUp() override
    {
        Listen::SetUp();
        if (gelesen(QStringLiteral("select count(*) from MOV_INVOICES where ID > 900000")).toInt() > 0)
            return;
        const int kontakt = gelesen(QStringLiteral("select min(ID) from BAS_CONTACTS where ID > 0")).toInt();
        for (const auto &[tabelle, datum, nummer] : {std::tuple{"MOV_INVOICES", "INVOICE_DATE", "INVOICENO"},
                                                    std::tuple{"MOV_DELIVERIES", "DELIVERY_DATE", "DELIVERYNO"}})
            jetzt(QStringLiteral(
                      "execute block as declare i integer = 1; begin while (i <= %1) do begin "
                      "insert into %2 (ID, %3, %4, CONTACTID, CONTACT_KIND, NAME1, ZIPCODE, CITY, STREET, PRICEKIND, CURRENCY, "
                      "EXCHANGERATE, TOTALGROSS_LC, TOTALGROSS_REDUCED_LC, LOCKED) values (900000 + :i, "
                      "dateadd(-mod(:i, 900) day to timestamp '20.04.2016 10:00'), 'S-' || :i, %5, 2, "
                      "iif(mod(:i, 13) = 0, null, iif(mod(:i, 7) = 0, 'kunde ', iif(mod(:i, 11) = 0, 'Ärztehaus ', 'Kunde ')) "
                      "|| mod(:i * 7919, 997)), lpad(mod(:i * 31, 90000) + 10000, 5, '0'), "
                      "iif(mod(:i, 17) = 0, null, decode(mod(:i, 4), 0, 'Berlin', 1, 'München', 2, 'bonn', 'Aachen')), "
                      "iif(mod(:i, 23) = 0, null, iif(mod(:i, 5) = 0, 'Ährenweg ', 'Hauptstraße ') || mod(:i * 13, 487)), 1, 1, 1, "
                      "100 + mod(:i * 37, 977) + 0.5, iif(mod(:i, 19) = 0, null, 100 + mod(:i * 37, 977) + 0.5), 0); "
                      "i = i + 1; end end")
                      .arg(Belege)
                      .arg(QLatin1String(tabelle), QLatin1String(datum), QLatin1String(nummer))
                      .arg(kontakt));
        // Paid, partly paid and open invoices.
        jetzt(QStringLiteral("update MOV_INVOICES set PAYMENT_STATE = decode(mod(ID, 3), 0, 10, 1, 20, 30) where ID > 900000"));
    }
    // Every head's value of the field in the database's order (the empty ones first ascending, last
    // descending), worked out here from all rows.
    static QVariantList alleSortiert(const QString &tabelle, const QString &feld, bool absteigend)
    {
        QVariantList werte;
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("select %1 from %2 where ID > 0").arg(feld, tabelle);
        for (q.open(); !q.eof(); q.next())
            werte << q.fieldByIndex(0).value();
        t.commit();
        std::stable_sort(werte.begin(), werte.end(), [](const QVariant &a, const QVariant &b) {
            if (a.isNull() || b.isNull())
                return a.isNull() && !b.isNull();
            if (a.typeId() == QMetaType::QString)
                return a.toString() < b.toString();
            return a.toDouble() < b.toDouble();
        });
        if (absteigend)
            std::reverse(werte.begin(), werte.end());
        return werte;
    }
    // The records the attachment has read so far, as the engine counts them.
    static qint64 gelesenDatensaetze()
    {
        return wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain,
                                        QStringLiteral("select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$ATTACHMENTS a "
                                                       "join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID "
                                                       "where a.MON$ATTACHMENT_ID = current_connection"))
            .toLongLong();
    }
};

} // namespace

// A header click on a document list in grid mode shows the first rows of all its documents in the
// clicked order, either way, and reads little more than those rows: no sort of every head.
TEST_F(SortierteListen, AHeaderClickShowsTheFirstRowsOfAllInOrderAndReadsOnlyThose)
{
    struct Seite
    {
        QWidget *(*anzeigen)(db::FbTransaction *, QWidget *, int);
        DocumentListFrame *(*frame)();
        const char *tabelle;
        std::vector<const char *> eigene; // the kind's own columns beside the common ones
    };
    const auto rechnungen = [] { return static_cast<DocumentListFrame *>(ferolt::invoices::RechnungenFrame()); };
    const auto lieferscheine = [] { return static_cast<DocumentListFrame *>(ferolt::deliverynotes::LieferscheineFrame()); };
    const Seite seiten[] = {{ferolt::invoices::RechnungenListeAnzeigen, +rechnungen, "MOV_INVOICES",
                             {"INVOICENO", "STREET", "PAYMENT_STATE"}},
                            {ferolt::deliverynotes::LieferscheineListeAnzeigen, +lieferscheine, "MOV_DELIVERIES", {"DELIVERYNO"}}};
    panel.resize(1200, 800);
    panel.show();
    for (const Seite &s : seiten) {
        s.anzeigen(nullptr, &panel, -1);
        DocumentListFrame *f = s.frame();
        ASSERT_NE(f, nullptr);
        grid::GridView *v = f->view();
        ASSERT_TRUE(v->gridMode()) << s.tabelle;
        std::vector<const char *> felder = {"NAME1", "ZIPCODE", "CITY", "TOTALGROSS_REDUCED_LC"};
        felder.insert(felder.end(), s.eigene.begin(), s.eigene.end());
        for (const char *feld : felder) {
            grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld));
            ASSERT_NE(c, nullptr) << feld;
            c->setVisible(true);
            for (const bool absteigend : {false, true}) {
                // Ascending on the first click, descending on the second.
                if (!absteigend)
                    v->clearSorting();
                const qint64 vorher = gelesenDatensaetze();
                f->grid()->clickHeader(c);
                QCoreApplication::processEvents();
                const qint64 gelesen = gelesenDatensaetze() - vorher;
                const QVariantList erwartet = alleSortiert(QLatin1String(s.tabelle), QLatin1String(feld), absteigend);
                const std::string fall = std::string(s.tabelle) + " " + feld + (absteigend ? " desc" : " asc");
                ASSERT_EQ(v->sortedColumns().value(0), c) << fall;
                EXPECT_EQ(c->sortOrder(), absteigend ? grid::soDescending : grid::soAscending) << fall;
                // The rows of the window, the rest of the buffer read as the list scrolls.
                ASSERT_EQ(v->rowCount(), v->datasetModel()->screenRows()) << fall;
                ASSERT_GT(v->rowCount() * f->grid()->rowHeight(), f->grid()->body()->viewport()->height()) << fall;
                for (int r = 0; r < v->rowCount(); ++r) {
                    const QVariant w = v->value(r, c);
                    EXPECT_EQ(w.isNull(), erwartet[r].isNull()) << fall << " row " << r;
                    if (!w.isNull() && !erwartet[r].isNull())
                        EXPECT_EQ(w.toString(), erwartet[r].toString()) << fall << " row " << r;
                }
                // The first screen and the buffer behind it, not every head of the kind.
                EXPECT_LT(gelesen, Belege / 2) << fall;
            }
        }
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::deliverynotes::LieferscheineListeFreigeben();
    }
}

// A click on a caption whose column has no index ("Rechnungsstatus", "Kunden-Nr.", the conversion
// states AN to BE) or has one ("Name") shows every invoice once, each with its own values, in the
// clicked order either way, and the amounts add up to the stored sum.
TEST_F(SortierteListen, AColumnWithoutIndexSortedShowsEveryInvoiceWithItsOwnValuesInOrder)
{
    // States, customers and conversion states that repeat, some invoices without process information.
    const int kunden = gelesen(QStringLiteral("select count(*) from BAS_CONTACTS where ID > 0")).toInt();
    ASSERT_GE(kunden, 2);
    jetzt(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = mod(ID, 3), CONTACTID = (select first 1 skip (mod(MOV_INVOICES.ID, %1)) ID "
                         "from BAS_CONTACTS where ID > 0 order by ID) where ID > 900000").arg(std::min(kunden, 5)));
    jetzt(QStringLiteral("delete from MOV_PROCESS_INFO_INVOICES where INSTANCE_ID > 900000"));
    jetzt(QStringLiteral("insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID, PROCESS_STATE_OFFERS, PROCESS_STATE_ORDERS, "
                         "PROCESS_STATE_DELIVERIES, PROCESS_STATE_INVOICES, PROCESS_STATE_CREDITS, PROCESS_STATE_PRICEINQUIRIES, "
                         "PROCESS_STATE_PURCHASEORDERS) select ID, decode(mod(ID, 3), 0, 2, 1, 4, 3), decode(mod(ID, 5), 0, 2, 3), "
                         "decode(mod(ID, 7), 0, 4, 3), 3, decode(mod(ID, 4), 0, 2, 3), 3, decode(mod(ID, 6), 0, 4, 3) "
                         "from MOV_INVOICES where ID > 900000 and mod(ID, 8) <> 0"));
    const QString felder = QStringLiteral(
        "I.ID, I.INVOICE_STATE, C.CONTACTNO, I.NAME1, coalesce(P.PROCESS_STATE_OFFERS, 3), coalesce(P.PROCESS_STATE_ORDERS, 3), "
        "coalesce(P.PROCESS_STATE_DELIVERIES, 3), coalesce(P.PROCESS_STATE_CREDITS, 3), coalesce(P.PROCESS_STATE_PRICEINQUIRIES, 3), "
        "coalesce(P.PROCESS_STATE_PURCHASEORDERS, 3), I.TOTALGROSS_REDUCED_LC");
    const QStringList spalten = {QStringLiteral("ID"), QStringLiteral("INVOICE_STATE"), QStringLiteral("CONTACTNO"), QStringLiteral("NAME1"),
                                 QStringLiteral("PROCESS_STATE_OFFERS"), QStringLiteral("PROCESS_STATE_ORDERS"),
                                 QStringLiteral("PROCESS_STATE_DELIVERIES"), QStringLiteral("PROCESS_STATE_CREDITS"),
                                 QStringLiteral("PROCESS_STATE_PRICEINQUIRIES"), QStringLiteral("PROCESS_STATE_PURCHASEORDERS"),
                                 QStringLiteral("TOTALGROSS_REDUCED_LC")};
    const QString von = QStringLiteral(" from MOV_INVOICES I left join BAS_CONTACTS C on C.ID = I.CONTACTID "
                                       "left join MOV_PROCESS_INFO_INVOICES P on P.INSTANCE_ID = I.ID where I.ID > 0");
    const auto text = [](const QVariant &v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); };
    // Every invoice's values as stored (of those the condition leaves), by its ID, and their sum.
    const auto gespeichertUnter = [&](const QString &bedingung, QHash<QString, QStringList> &werteJeID, double &summe) {
        werteJeID.clear();
        summe = 0;
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("select ") + felder + von + bedingung;
        for (q.open(); !q.eof(); q.next()) {
            QStringList werte;
            for (int i = 0; i < spalten.size(); ++i)
                werte << text(q.fieldByIndex(i).value());
            werteJeID.insert(werte.first(), werte);
            summe += q.fieldByIndex(spalten.size() - 1).value().toDouble();
        }
        t.commit();
    };
    QHash<QString, QStringList> gespeichert;
    double summe = 0;
    gespeichertUnter(QString(), gespeichert, summe);
    ASSERT_GT(gespeichert.size(), Belege);
    panel.resize(1200, 800);
    panel.show();
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
    DocumentListFrame *f = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    ASSERT_TRUE(v->gridMode());
    grid::DatasetModel *m = v->datasetModel();
    const struct
    {
        const char *feld;    // the column clicked
        const char *ausdruck; // its values in the database's order
    } faelle[] = {{"INVOICE_STATE", "I.INVOICE_STATE"},
                  {"CONTACTNO", "C.CONTACTNO"},
                  {"NAME1", "I.NAME1"},
                  {"PROCESS_STATE_OFFERS", "coalesce(P.PROCESS_STATE_OFFERS, 3)"},
                  {"PROCESS_STATE_ORDERS", "coalesce(P.PROCESS_STATE_ORDERS, 3)"},
                  {"PROCESS_STATE_DELIVERIES", "coalesce(P.PROCESS_STATE_DELIVERIES, 3)"},
                  {"PROCESS_STATE_CREDITS", "coalesce(P.PROCESS_STATE_CREDITS, 3)"},
                  {"PROCESS_STATE_PRICEINQUIRIES", "coalesce(P.PROCESS_STATE_PRICEINQUIRIES, 3)"},
                  {"PROCESS_STATE_PURCHASEORDERS", "coalesce(P.PROCESS_STATE_PURCHASEORDERS, 3)"}};
    // Then with "haus" typed into the filter cell of "Name", as a person narrows the list.
    for (const QString &namensFilter : {QString(), QStringLiteral("haus")}) {
        QString bedingung;
        if (!namensFilter.isEmpty()) {
            if (!v->filterRowVisible())
                QTest::mouseClick(f->titleBar()->filterButton(), Qt::LeftButton);
            QLineEdit *zelle = f->grid()->body()->filterRow()->editorFor(v->columnByFieldName(QStringLiteral("NAME1")));
            ASSERT_NE(zelle, nullptr);
            zelle->setFocus();
            QTest::keyClicks(zelle, namensFilter);
            QTest::keyClick(zelle, Qt::Key_Return);
            QCoreApplication::processEvents();
            ASSERT_TRUE(m->serverQuery().filtered);
            bedingung = QStringLiteral(" and upper(I.NAME1) like upper('%%1%')").arg(namensFilter);
            gespeichertUnter(bedingung, gespeichert, summe);
            ASSERT_GT(gespeichert.size(), 100);
        }
        for (const auto &fall : faelle) {
            grid::GridColumn *c = v->columnByFieldName(QLatin1String(fall.feld));
            ASSERT_NE(c, nullptr) << fall.feld;
            c->setVisible(true);
            for (const bool absteigend : {false, true}) {
                const std::string name = std::string(fall.feld) + (absteigend ? " desc" : " asc") + " " + namensFilter.toStdString();
                SCOPED_TRACE(name);
                if (!absteigend)
                    v->clearSorting();
                f->grid()->clickHeader(c);
                QCoreApplication::processEvents();
                ASSERT_EQ(v->sortedColumns().value(0), c);
                ASSERT_EQ(c->sortOrder(), absteigend ? grid::soDescending : grid::soAscending);
                m->fetchAll();
                QStringList reihenfolge;
                {
                    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
                    t.start();
                    db::FbQuery q(&firma->dm->IB_ConnectionMain, &t);
                    q.sql() << QStringLiteral("select %1%2%3 order by 1 %4")
                                    .arg(QLatin1String(fall.ausdruck), von, bedingung, absteigend ? QStringLiteral("desc") : QStringLiteral("asc"));
                    for (q.open(); !q.eof(); q.next())
                        reihenfolge << text(q.fieldByIndex(0).value());
                    t.commit();
                }
                ASSERT_EQ(m->rowCount(), reihenfolge.size());
                QSet<QString> gesehen;
                double gezeigt = 0;
                int falsch = 0;
                for (int r = 0; r < m->rowCount(); ++r) {
                    QStringList werte;
                    for (const QString &s : spalten)
                        werte << text(m->value(r, m->fieldIndex(s)));
                    gezeigt += m->value(r, m->fieldIndex(QStringLiteral("TOTALGROSS_REDUCED_LC"))).toDouble();
                    const bool doppelt = gesehen.contains(werte.first());
                    gesehen.insert(werte.first());
                    if ((doppelt || werte != gespeichert.value(werte.first()) || werte[spalten.indexOf(QLatin1String(fall.feld))] != reihenfolge[r])
                        && ++falsch <= 3)
                        ADD_FAILURE() << "row " << r << ": " << werte.join(QLatin1Char('|')).toStdString() << " stored "
                                      << gespeichert.value(werte.first()).join(QLatin1Char('|')).toStdString() << ", in order "
                                      << reihenfolge[r].toStdString() << (doppelt ? ", twice" : "");
                }
                EXPECT_EQ(falsch, 0);
                EXPECT_EQ(gesehen.size(), gespeichert.size());
                EXPECT_NEAR(gezeigt, summe, 0.005);
            }
        }
    }
    ferolt::invoices::RechnungenListeFreigeben();
}

// Many invoices share a state, a town or a payment state. Sorted by such a column, the list in grid
// mode shows the same order each time it reads the rows. That holds when it is scrolled, read again
// after another workstation saved some of the invoices, and scrolled on to the end: each invoice
// appears once, and equal values are ordered by the invoice's key, either way.
TEST_F(SortierteListen, EqualValuesKeepOneOrderThroughScrollingAndReadingAgain)
{
    jetzt(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = mod(ID * 7, 3) where ID > 900000"));
    panel.resize(1000, 320);
    panel.show();
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
    DocumentListFrame *f = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    ASSERT_TRUE(v->gridMode());
    grid::DatasetModel *m = v->datasetModel();
    QTreeView *body = f->grid()->body();
    const auto ids = [&] {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->value(i, m->fieldIndex(QStringLiteral("ID"))).toString();
        return r;
    };
    for (const char *feld : {"INVOICE_STATE", "CITY", "PAYMENT_STATE"}) {
        grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld));
        ASSERT_NE(c, nullptr) << feld;
        c->setVisible(true);
        for (const bool absteigend : {false, true}) {
            SCOPED_TRACE(std::string(feld) + (absteigend ? " desc" : " asc"));
            const QString richtung = absteigend ? QStringLiteral(" desc") : QStringLiteral(" asc");
            QStringList erwartet;
            {
                db::FbTransaction t(&firma->dm->IB_ConnectionMain);
                t.start();
                db::FbQuery q(&firma->dm->IB_ConnectionMain, &t);
                q.sql() << QStringLiteral("select ID from MOV_INVOICES where ID > 0 order by %1%2, ID%2").arg(QLatin1String(feld), richtung);
                for (q.open(); !q.eof(); q.next())
                    erwartet << q.fieldByIndex(0).asString();
                t.commit();
            }
            if (!absteigend)
                v->clearSorting();
            f->grid()->clickHeader(c);
            QCoreApplication::processEvents();
            ASSERT_EQ(c->sortOrder(), absteigend ? grid::soDescending : grid::soAscending);
            // A few screens down, then the list read again as after another workstation's save.
            for (int i = 0; i < 2; ++i) {
                body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
                QCoreApplication::processEvents();
            }
            const QStringList zuerst = ids();
            ASSERT_GT(zuerst.size(), v->gridModeBufferCount());
            ASSERT_LT(zuerst.size(), erwartet.size());
            jetzt(QStringLiteral("update MOV_INVOICES set EDITDATE = current_timestamp where ID > 900000 and mod(ID, 5) = 0"));
            f->FrameAktualisieren(1, zuerst.value(zuerst.size() / 2).toInt());
            QCoreApplication::processEvents();
            const QStringList danach = ids();
            ASSERT_GT(danach.size(), zuerst.size() / 2) << "read again up to the invoice it stood on";
            const qsizetype beide = std::min(danach.size(), zuerst.size());
            EXPECT_EQ(danach.mid(0, beide), zuerst.mid(0, beide)) << "the rows read again stand where they stood";
            m->fetchAll();
            const QStringList alle = ids();
            EXPECT_EQ(QSet<QString>(alle.begin(), alle.end()).size(), alle.size()) << "no invoice twice";
            EXPECT_EQ(alle, erwartet);
        }
    }
    ferolt::invoices::RechnungenListeFreigeben();
}

// A list in grid mode in a low window, painted, scrolled so that it reads on as it goes, then
// ordered anew by caption clicks (its rows move): every painted row shows the date of its own
// invoice, also in the rows read while scrolling and in the places where another row stood.
TEST_F(SortierteListen, PaintedRowsShowTheirOwnDatesAfterScrollingAndOrderingAnew)
{
    panel.resize(1000, 320);
    panel.show();
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
    DocumentListFrame *f = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    ASSERT_TRUE(v->gridMode());
    grid::GridColumn *nummer = v->columnByFieldName(QStringLiteral("INVOICENO")), *datum = v->columnByFieldName(QStringLiteral("INVOICE_DATE"));
    ASSERT_TRUE(nummer && datum);
    QHash<QString, QString> gespeichert;
    {
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("select INVOICENO, INVOICE_DATE from MOV_INVOICES where ID > 0");
        for (q.open(); !q.eof(); q.next())
            gespeichert.insert(q.fieldByIndex(0).asString(), datum->displayText(q.fieldByIndex(1).value()));
        t.commit();
    }
    QTreeView *body = f->grid()->body();
    const auto gemalt = [&](int r, grid::GridColumn *c) { return c->displayText(body->model()->index(r, c->sourceColumn()).data(Qt::EditRole)); };
    const auto pruefen = [&](const char *schritt) {
        SCOPED_TRACE(schritt);
        body->viewport()->repaint();
        QCoreApplication::processEvents();
        const int n = body->model()->rowCount();
        ASSERT_GT(n, 0);
        int falsch = 0;
        for (int r = 0; r < n; ++r)
            if (const QString nr = gemalt(r, nummer); gemalt(r, datum) != gespeichert.value(nr) && ++falsch <= 3)
                ADD_FAILURE() << "row " << r << " " << nr.toStdString() << ": " << gemalt(r, datum).toStdString() << " stored "
                              << gespeichert.value(nr).toStdString();
        EXPECT_EQ(falsch, 0);
    };
    const auto blaettern = [&] {
        for (int i = 0; i < 3; ++i) {
            body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
        }
    };
    pruefen("opened");
    blaettern();
    ASSERT_GT(body->model()->rowCount(), v->gridModeBufferCount()) << "scrolling read on";
    pruefen("scrolled");
    f->grid()->clickHeader(nummer);
    QCoreApplication::processEvents();
    pruefen("by number");
    blaettern();
    pruefen("by number, scrolled");
    f->grid()->clickHeader(datum);
    QCoreApplication::processEvents();
    pruefen("by date");
    body->verticalScrollBar()->setValue(0);
    f->grid()->clickHeader(datum);
    QCoreApplication::processEvents();
    pruefen("by date, the other way");
    blaettern();
    pruefen("by date, the other way, scrolled");
}

// The invoice list as a person works it on the first days of a year: the period strip's quick
// choices and the captions clicked, RE-40007 (a year old) opened and closed; every row shows the
// date stored for its invoice.
class Rechnungsdaten : public Listen
{
protected:
    void SetUp() override
    {
        Listen::SetUp();
        TTabellenfilter *filter = glTabellenfilter();
        filter->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaRechnungen);
        filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoAktuellesJahr;
        filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzAnsichtsOption = tfzaoKomplett;
        panel.resize(1400, 900);
        panel.show();
        ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
        QCoreApplication::processEvents();
    }
    static DocumentListFrame *liste() { return ferolt::invoices::RechnungenFrame(); }
    static grid::GridView *ansicht() { return liste()->view(); }
    static grid::GridColumn *spalte(const char *feld) { return ansicht()->columnByFieldName(QLatin1String(feld)); }
    // A quick choice of the period strip ("Alles anzeigen", "Aktuelles Jahr", ...) clicked.
    static void schnellauswahl(const QString &text)
    {
        TFR_TabellenfilterZeitraum01 *leiste = TabellenfilterZeitraumFrame(liste()->window());
        ASSERT_NE(leiste, nullptr);
        for (QWidget *b : leiste->schnellauswahlKnoepfe)
            if (static_cast<QAbstractButton *>(b)->text() == text) {
                QTest::mouseClick(b, Qt::LeftButton);
                QCoreApplication::processEvents();
                return;
            }
        FAIL() << "no quick choice " << text.toStdString();
    }
    // The column's caption clicked with the mouse.
    static void kopfKlicken(const char *feld)
    {
        QHeaderView *h = liste()->grid()->body()->header();
        const int s = spalte(feld)->sourceColumn();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, {h->sectionViewportPosition(s) + 5, h->height() / 2});
        QCoreApplication::processEvents();
    }
    // "Bearbeiten..." of the page clicked; the editor window that opens gets the step (which
    // closes it). False when no editor opened.
    static bool imEditor(const std::function<void(DocumentEditorWindow *)> &schritt)
    {
        QAbstractButton *bearbeiten = nullptr;
        for (QAbstractButton *b : liste()->findChildren<QAbstractButton *>())
            if (b->text() == QStringLiteral("Bearbeiten...") && b->isVisible())
                bearbeiten = b;
        if (!bearbeiten)
            return false;
        bool offen = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<DocumentEditorWindow *>(QApplication::activeModalWidget());
            if (!w)
                return;
            offen = true;
            schritt(w);
        });
        QTest::mouseClick(bearbeiten, Qt::LeftButton);
        QCoreApplication::processEvents();
        return offen;
    }
    // "Nummer Datum" of every row as shown, and as stored.
    void daten(QStringList &gezeigt, QStringList &gespeichert)
    {
        gezeigt.clear();
        gespeichert.clear();
        grid::GridView *v = ansicht();
        for (int r = 0; r < v->rowCount(); ++r) {
            const QString n = v->displayText(r, spalte("INVOICENO"));
            gezeigt << n + QLatin1Char(' ') + v->displayText(r, spalte("INVOICE_DATE"));
            gespeichert << n + QLatin1Char(' ') + gespeichertesDatum(n);
        }
    }
    QString gespeichertesDatum(const QString &nummer)
    {
        return gelesen(QStringLiteral("select INVOICE_DATE from MOV_INVOICES where INVOICENO = '%1'").arg(nummer))
            .toDate()
            .toString(QStringLiteral("dd.MM.yyyy"));
    }
    static QString vorEinemJahr() { return QDate::currentDate().addYears(-1).toString(QStringLiteral("dd.MM.yyyy")); }
    void alleWieGespeichert(const char *schritt)
    {
        SCOPED_TRACE(schritt);
        QStringList gezeigt, gespeichert;
        daten(gezeigt, gespeichert);
        EXPECT_EQ(gezeigt.size(), 7);
        EXPECT_EQ(gezeigt, gespeichert);
        EXPECT_TRUE(gezeigt.contains(QStringLiteral("RE-40007 ") + vorEinemJahr())) << gezeigt.join(QLatin1Char('\n')).toStdString();
    }
};

// Opened on this year and then widened by "Alles anzeigen", the one of a year ago as well.
TEST_F(Rechnungsdaten, AllesAnzeigenShowsEveryInvoiceWithItsStoredDate)
{
    schnellauswahl(QStringLiteral("Alles anzeigen"));
    alleWieGespeichert("Alles anzeigen");
}

// Sorted by clicks on the captions (the newest number first, then by date) and the period changed
// in between, every row keeps its own date, and the order is the one clicked.
TEST_F(Rechnungsdaten, CaptionClicksAndPeriodChangesKeepEveryRowsStoredDate)
{
    // The list starts in number order: one click turns it.
    kopfKlicken("INVOICENO");
    ASSERT_EQ(ansicht()->sortedColumns(), QList<grid::GridColumn *>{spalte("INVOICENO")});
    EXPECT_EQ(spalte("INVOICENO")->sortOrder(), grid::soDescending);
    schnellauswahl(QStringLiteral("Alles anzeigen"));
    alleWieGespeichert("newest number first, everything");
    EXPECT_EQ(ansicht()->displayText(0, spalte("INVOICENO")), QStringLiteral("RE-40007"));
    schnellauswahl(QStringLiteral("Aktuelles Jahr"));
    schnellauswahl(QStringLiteral("Alles anzeigen"));
    alleWieGespeichert("this year and everything again");
    kopfKlicken("INVOICE_DATE");
    ASSERT_EQ(ansicht()->sortedColumns(), QList<grid::GridColumn *>{spalte("INVOICE_DATE")});
    alleWieGespeichert("by date");
    EXPECT_EQ(ansicht()->displayText(0, spalte("INVOICENO")), QStringLiteral("RE-40007"));
}

// Every demo invoice shows its customer's postal address in the list, as its print-out takes it
// from the head, and holds the gross of its VAT rate (RE-40006 and RE-40007 were written after
// the pass that completes the demo heads and had neither).
TEST_F(Rechnungsdaten, EveryDemoInvoiceShowsItsCustomersAddressAndHoldsItsVatGross)
{
    schnellauswahl(QStringLiteral("Alles anzeigen"));
    grid::GridView *v = ansicht();
    ASSERT_EQ(v->rowCount(), 7);
    for (int r = 0; r < v->rowCount(); ++r) {
        const QString n = v->displayText(r, spalte("INVOICENO"));
        SCOPED_TRACE(n.toStdString());
        QStringList gezeigt, kunde;
        for (const char *feld : {"STREET", "ZIPCODE", "CITY"}) {
            ASSERT_NE(spalte(feld), nullptr) << feld;
            gezeigt << v->displayText(r, spalte(feld));
            kunde << gelesen(QStringLiteral("select A.%1 from MOV_INVOICES H join BAS_CONTACTS C on C.ID = H.CONTACTID "
                                            "join BAS_CONTACT_ADDRESSES A on A.ID = C.MAIN_ADDRESSID where H.INVOICENO = '%2'")
                                 .arg(QLatin1String(feld), n))
                         .toString();
        }
        EXPECT_FALSE(kunde.contains(QString())) << kunde.join(", ").toStdString();
        EXPECT_EQ(gezeigt, kunde);
        // One rate, or none for the VAT-exempt RE-40004: its gross is the invoice's gross.
        EXPECT_DOUBLE_EQ(gelesen(QStringLiteral("select coalesce(VAT1_AMOUNT_GROSS_LC, 0) + coalesce(VAT0_AMOUNT_NET_LC, 0) from MOV_INVOICES "
                                                "where INVOICENO = '%1'")
                                     .arg(n))
                             .toDouble(),
                         gelesen(QStringLiteral("select TOTALGROSS_LC from MOV_INVOICES where INVOICENO = '%1'").arg(n)).toDouble());
    }
}

// RE-40007 opened from the list by "Bearbeiten..." and closed by "Abbrechen" and by "Speichern"
// (an output invoice is stored on both): its date stays the stored one a year ago, in the
// database and in the list, which reads the row again after the save.
// A category made after the page was built (in its dialog, which reloads the cached lists) names
// the invoice in the list once the invoice has been edited and saved from it.
TEST_F(Rechnungsdaten, ACategoryMadeWhileTheListIsShownNamesTheInvoiceAfterItWasEdited)
{
    ferolt::invoices::RechnungEintraegeInstallieren();
    schnellauswahl(QStringLiteral("Alles anzeigen"));
    const QString vorher = gelesen(QStringLiteral("select coalesce(cast(INVOICE_CATEGORY as varchar(11)), 'null') from MOV_INVOICES "
                                                  "where INVOICENO = 'RE-40007'"))
                               .toString();
    const auto neuLaden = [] {
        TGlobal *g = Global();
        ASSERT_TRUE(g && g->glKleinstammdaten);
        g->glKleinstammdaten->AenderungRegistrieren(ksdaRechnungsKategorienAktualisieren);
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(nullptr);
    };
    struct Zurueck
    {
        std::function<void()> f;
        ~Zurueck() { f(); }
    } zurueck{[&] {
        jetzt(QStringLiteral("update MOV_INVOICES set INVOICE_CATEGORY = %1 where INVOICENO = 'RE-40007'").arg(vorher));
        jetzt(QStringLiteral("delete from SUP_INVOICE_CATEGORIES where ID = 9301"));
        neuLaden();
    }};
    jetzt(QStringLiteral("insert into SUP_INVOICE_CATEGORIES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, LABEL_L01, "
                         "DEFAULT_CATEGORY) values (9301, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Wartungsvertrag', 0)"));
    neuLaden();
    jetzt(QStringLiteral("update MOV_INVOICES set INVOICE_CATEGORY = 9301 where INVOICENO = 'RE-40007'"));

    kopfKlicken("INVOICENO");
    grid::GridView *v = ansicht();
    ASSERT_EQ(v->displayText(v->focusedRowIndex(), spalte("INVOICENO")), QStringLiteral("RE-40007"));
    ASSERT_TRUE(imEditor([](DocumentEditorWindow *w) { QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton); }));
    EXPECT_EQ(gelesen(QStringLiteral("select INVOICE_CATEGORY from MOV_INVOICES where INVOICENO = 'RE-40007'")).toInt(), 9301);
    QString gezeigt;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->displayText(r, spalte("INVOICENO")) == QLatin1String("RE-40007"))
            gezeigt = v->displayText(r, spalte("INVOICE_CATEGORY"));
    EXPECT_EQ(gezeigt.toStdString(), "Wartungsvertrag");
}

TEST_F(Rechnungsdaten, RE40007OpenedAndClosedFromTheListKeepsItsDateInTheDatabaseAndTheList)
{
    ferolt::invoices::RechnungEintraegeInstallieren();
    schnellauswahl(QStringLiteral("Alles anzeigen"));
    // The newest number first: RE-40007 heads the list and has the focus.
    kopfKlicken("INVOICENO");
    for (const bool speichern : {false, true}) {
        SCOPED_TRACE(speichern ? "Speichern" : "Abbrechen");
        grid::GridView *v = ansicht();
        ASSERT_EQ(spalte("INVOICENO")->sortOrder(), grid::soDescending);
        ASSERT_EQ(v->displayText(v->focusedRowIndex(), spalte("INVOICENO")), QStringLiteral("RE-40007"));
        QString datumImEditor;
        ASSERT_TRUE(imEditor([&](DocumentEditorWindow *w) {
            if (ferolt::processing::DocumentEditingModule *m = w->modulVonTab(w->tabs()->currentIndex()))
                datumImEditor = m->KopfDaten()->field(QStringLiteral("INVOICE_DATE")).asDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
            QTest::mouseClick(speichern ? w->ButtonSpeichern : w->ButtonAbbrechen, Qt::LeftButton);
        }));
        EXPECT_EQ(datumImEditor, vorEinemJahr());
        EXPECT_EQ(gespeichertesDatum(QStringLiteral("RE-40007")), vorEinemJahr());
        alleWieGespeichert("after the editor");
    }
}

// The owner reads the footer as what he invoiced: the cancelled RE-40005 stays in the list but
// not in the footer's sums, nor in the sums of its group.
TEST_F(Listen, TheFooterAndGroupSumsLeaveTheCancelledInvoiceOut)
{
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
    DocumentListFrame *f = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    ASSERT_TRUE(nummern(f, "INVOICENO").contains(QStringLiteral("RE-40005")));
    ASSERT_EQ(gelesen(QStringLiteral("select CANCELLED from MOV_INVOICES where INVOICENO = 'RE-40005'")).toInt(), -1);
    for (const char *feld : {"TOTALGROSS_REDUCED_LC", "TOTALNET_LC", "VAT1_AMOUNT_NET_LC", "GROSSPROFIT_LC"}) {
        SCOPED_TRACE(feld);
        const double alle = gelesen(QStringLiteral("select sum(%1) from MOV_INVOICES where ID > 0").arg(QLatin1String(feld))).toDouble();
        const double gueltig =
            gelesen(QStringLiteral("select sum(%1) from MOV_INVOICES where ID > 0 and CANCELLED <> -1").arg(QLatin1String(feld))).toDouble();
        grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld));
        ASSERT_NE(c, nullptr);
        int i = -1;
        for (int n = 0; n < v->footerSummaries.size(); ++n)
            if (v->footerSummaries[n].column == c)
                i = n;
        ASSERT_GE(i, 0);
        if (QLatin1String(feld) == QLatin1String("TOTALGROSS_REDUCED_LC")) {
            ASSERT_GT(alle - gueltig, 1.0);
        }
        EXPECT_NEAR(v->footerValue(i).toDouble(), gueltig, 0.005);
    }
    // Grouped by the customer, Weber's group holds RE-40001 and the cancelled RE-40005.
    grid::GridColumn *brutto = v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_LC"));
    const double weber = gelesen(QStringLiteral("select sum(TOTALGROSS_REDUCED_LC) from MOV_INVOICES where ID > 0 and CANCELLED <> -1 "
                                                "and NAME1 = 'Weber'")).toDouble();
    int g = -1;
    for (int n = 0; n < v->groupSummaries.size(); ++n)
        if (v->groupSummaries[n].column == brutto)
            g = n;
    ASSERT_GE(g, 0);
    v->columnByFieldName(QStringLiteral("NAME1"))->setGroupIndex(0);
    v->expandAll();
    bool gefunden = false;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Group && v->groupCaption(r).contains(QStringLiteral("Weber"))) {
            gefunden = true;
            EXPECT_NEAR(v->groupSummaryValues(r).value(g).toDouble(), weber, 0.005) << v->groupCaption(r).toStdString();
        }
    EXPECT_TRUE(gefunden);
}
