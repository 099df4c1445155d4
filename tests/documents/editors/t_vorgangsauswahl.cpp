/*
 * Tests the modal dialog from which a person picks an existing document, run once for each kind in
 * a table and separately for letters, missing rights and a page lying below the dialog. Each test
 * first registers a lambda with imFenster, then calls the kind's pick function, which opens the
 * dialog and lets the lambda act in it. The pick returns the ID of the document taken, or -2 when
 * none was, and fills the record passed in. The period filter, the denied rights and the storage
 * folder are state shared with the dialog, so they must be set before the pick is called.
 */
#include "EditorsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/02_Auftraege/uFO_AuftragAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFO_GutschriftAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFO_BestellungAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFO_PreisanfrageAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/09_Briefe/uFO_BriefAuswahlAnzeigen01.h"
#include "documents/model/DocumentEditorEntries.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/PeriodFilterHost.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace ferolt::documenteditors;

namespace {

// One kind of document as test data: where its rows live in the database, and which function and
// window title belong to it.
struct Art
{
    // Becomes part of the test's name, where only ASCII letters, digits and underscores are
    // allowed. Hence "Auftraege" without the umlaut.
    const char *name;
    int art;
    // The columns of number and date are named differently in each table, so vorgang puts them
    // into its SQL from here. The prefix begins the document numbers.
    const char *tabelle, *nummer, *datum, *prefix;
    int (*auswahl)(db::FbTransaction *, TAusgewaehlterVorgang &);
    const char *titel;
};

// The second value is the kind's number, the key for VorgangsArtTraits and for the registered
// entries. It is not the position in this table.
const Art arten[] = {
    {"Angebote", 0, "MOV_OFFERS", "OFFERNO", "OFFER_DATE", "AN", ferolt::offers::AngebotAuswahlAnzeigen, "Auswahl der Angebote"},
    {"Auftraege", 1, "MOV_ORDERS", "ORDERNO", "ORDER_DATE", "AU", ferolt::orders::AuftragAuswahlAnzeigen, "Auswahl der Aufträge"},
    {"Gutschriften", 4, "MOV_CREDITS", "CREDITNO", "CREDIT_DATE", "GU", ferolt::creditnotes::GutschriftAuswahlAnzeigen,
     "Auswahl der Gutschriften"},
    {"Bestellungen", 7, "MOV_PURCHASE_ORDERS", "PURCHASE_ORDERNO", "PURCHASE_ORDER_DATE", "BE",
     ferolt::purchaseorders::BestellungAuswahlAnzeigen, "Auswahl der Bestellungen"},
    {"Preisanfragen", 8, "MOV_PRICE_INQUIRIES", "PRICEINQUIRYNO", "PRICEINQUIRY_DATE", "PA",
     ferolt::pricerequests::PreisanfrageAuswahlAnzeigen, "Auswahl der Preisanfragen"},
};

// Fills the table of the kind under test with six documents and offers helpers to read the
// dialog's grid. The expected lists in the tests depend on these six rows.
class DocumentSelection : public EditorsTest, public ::testing::WithParamInterface<Art>
{
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) values (2, 'Dollar', 'USD', '$', 1.1, 0)");
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (12, 1, 2, 'K-2', 'Alpenblick Hotel GmbH', -1)");
        // Documents 1 to 4 belong in the list, with ages on both sides of one week: 3 and 2 days
        // against 30 and 60.
        vorgang(1, 11, "Kunde", -30, 0, 0, 119);
        vorgang(2, 11, "Kunde", -3, 0, 0, 50);
        vorgang(3, 12, "Alpenblick Hotel GmbH", -2, 0, 2, 200);
        // The only one with another contact and a foreign currency, so tests can recognise it by
        // name, by the $ sign and by its amount of 200.
        vorgang(4, 11, "Kunde", -60, 0, 0, 10);
        // Documents 5 and 6 are one day old, so the period never hides them. What keeps them out
        // is the missing contact and the archive mark.
        vorgang(5, 0, "Ohne Kontakt", -1, 0, 0, 1);
        vorgang(6, 11, "Archiviert", -1, -1, 0, 1);
        sitzungLaden();
        // Unrestricted by default, otherwise documents 1 and 4 could drop out of the list because
        // of their age.
        zeitraum(false);
    }
    // Writes one document. For offers, vorgang(3, 12, ..., -2, ...) gives number AN-10003, dated
    // two days ago. A contact of 0 is stored as NULL.
    void vorgang(int id, int kontakt, const char *name, int tage, int archiv, int waehrung, double brutto)
    {
        const Art &a = GetParam();
        // The texts go into the statement as they are, so a name must not contain a quote or a %
        // mark. The gross amount fills both the local and the foreign column (%11 twice).
        sql(QStringLiteral("insert into %1 (ID, %2, %3, CONTACTID, NAME1, ARCHIV, CURRENCY, TOTALGROSS_REDUCED_LC, "
                           "TOTALGROSS_REDUCED_FC, USER_SALUTATION, USER_NAME1, USER_NAME2) values (%4, '%5-1000%4', "
                           "dateadd(%6 day to current_date), %7, '%8', %9, %10, %11, %11, 'Herr', 'Huber', 'Max')")
                .arg(QLatin1String(a.tabelle), QLatin1String(a.nummer), QLatin1String(a.datum))
                .arg(id)
                .arg(QLatin1String(a.prefix))
                .arg(tage)
                .arg(kontakt > 0 ? QString::number(kontakt) : QStringLiteral("NULL"), QString::fromUtf8(name))
                .arg(archiv)
                .arg(waehrung)
                .arg(brutto));
    }
    // The kind's period: unrestricted, or the last week.
    void zeitraum(bool letzteWoche)
    {
        // The filter is one shared object. The kind has to be selected first, because the pointer
        // read next refers to the criteria of the kind selected last.
        TTabellenfilter *f = glTabellenfilter();
        f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(ferolt::documents::VorgangsArtTraits(GetParam().art)->UebersichtsArt);
        TUebersichtsFilterKriterienZeitraum *k = f->tfAktuelleUebersichtsFilterKriterienZeitraum;
        ASSERT_NE(k, nullptr);
        if (!letzteWoche) {
            k->ufkzDatumsOption = tfzdoUneingeschraenkt;
            return;
        }
        k->ufkzBenutzerdefiniertenZeitraumNutzen = true;
        k->ufkzDatumsOption = tfzdoZeitraumVonBis;
        // Cleared before adding, so that exactly one range applies even if the criteria already
        // held another.
        k->SetzeFilterKriterium_Zeitraum_Zurueck();
        // Runs from midnight seven days ago to the last second of today, so documents 3 and 2 days
        // old are inside and those of 30 and 60 days outside.
        k->FuegeFilterKriterium_Zeitraum_Hinzu(QDateTime(QDate::currentDate().addDays(-7), QTime(0, 0)),
                                               QDateTime(QDate::currentDate(), QTime(23, 59, 59)));
    }
    // Sorted, so that the tests compare which documents are listed without depending on the grid's
    // own order.
    static QStringList nummern(DocumentSelectionDialog *d, const QString &feld)
    {
        QStringList n;
        grid::GridView *v = d->frame()->view();
        for (int r = 0; r < v->rowCount(); ++r)
            n << v->value(r, v->columnByFieldName(feld)).toString();
        n.sort();
        return n;
    }
    // Returns the row's position in the current view, not the document's ID. It is -1 when the
    // value is not listed, so callers check it before use, and it is outdated once the rows
    // change.
    static int zeile(DocumentSelectionDialog *d, const QString &feld, const QString &wert)
    {
        grid::GridView *v = d->frame()->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(feld)).toString() == wert)
                return r;
        return -1;
    }
    // Builds the same number that vorgang writes: nr(3) is AN-10003 for offers. This holds for IDs
    // of one digit.
    QString nr(int i) const { return QStringLiteral("%1-1000%2").arg(QLatin1String(GetParam().prefix)).arg(i); }
};

TEST_P(DocumentSelection, ListsTheDocumentsWithAContactAndTakesTheChosenOne)
{
    const Art &a = GetParam();
    const QString nummer = QString::fromLatin1(a.nummer);
    // The state shown first is the stored one.
    const char *zustand = a.art == 3 || a.art == 4 ? "PAYMENT_STATE" : a.art == 7 ? "PURCHASE_ORDER_DELIVERYSTATE" : nullptr;
    // Only kinds with a state column get a value here. It must be stored before the dialog loads
    // its rows.
    if (zustand)
        sql(QStringLiteral("update %1 set %2 = 2 where ID = 3").arg(QString::fromLatin1(a.tabelle), QLatin1String(zustand)));
    // Registered now, run later: the pick further down blocks in its dialog until this lambda has
    // acted on it. A pick called first would find nobody to answer.
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        EXPECT_EQ(d->windowTitle(), QString::fromUtf8(a.titel));
        if (a.art == 7) {
            // Purchase orders show how far they were delivered first, as images.
            grid::GridColumn *c = d->frame()->view()->columnByFieldName(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE"));
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(d->frame()->view()->columns().first(), c);
            // One image for each of the three delivery states.
            EXPECT_EQ(c->editor().imageItems.size(), 3);
            // Then whether they were cancelled, both as signs without a caption; the category is offered.
            QStringList sichtbar;
            // Captions in column order. The two empty strings expected first are the two sign
            // columns.
            for (grid::GridColumn *s : d->frame()->view()->columns())
                if (s->visible())
                    sichtbar << s->caption();
            EXPECT_EQ(d->frame()->view()->columns().value(1), d->frame()->view()->columnByFieldName(QStringLiteral("PURCHASE_ORDER_STATE")));
            EXPECT_EQ(sichtbar, (QStringList{QString(), QString(), QStringLiteral("Nr."), QStringLiteral("Datum"),
                                             QStringLiteral("Lieferanten-Nr."), QStringLiteral("Nachname"), QStringLiteral("PLZ"),
                                             QStringLiteral("Ort"), QStringLiteral("Straße"), QStringLiteral("SB Nachname"),
                                             QStringLiteral("Bruttobetrag")}));
        }
        if (a.art == 4) {
            // Credit notes show their payment state first, as a sign without a caption, and no
            // state column of another name.
            QStringList sichtbar;
            for (grid::GridColumn *c : d->frame()->view()->columns())
                if (c->visible())
                    sichtbar << c->caption();
            EXPECT_EQ(d->frame()->view()->columns().first(), d->frame()->view()->columnByFieldName(QStringLiteral("PAYMENT_STATE")));
            EXPECT_EQ(sichtbar, (QStringList{QString(), QStringLiteral("Nr."), QStringLiteral("Datum"), QStringLiteral("Kunden-Nr."),
                                             QStringLiteral("Nachname"), QStringLiteral("PLZ"), QStringLiteral("Ort"),
                                             QStringLiteral("Straße"), QStringLiteral("Kategorie"), QStringLiteral("SB Nachname"),
                                             QStringLiteral("Bruttobetrag")}));
        }
        if (zustand) {
            grid::GridColumn *c = d->frame()->view()->columnByFieldName(QLatin1String(zustand));
            ASSERT_NE(c, nullptr);
            // The row is searched by number because the sort order of the list is not assumed.
            const int r = zeile(d, nummer, nr(3));
            ASSERT_GE(r, 0);
            EXPECT_EQ(d->frame()->view()->value(r, c).toInt(), 2) << zustand;
        }
        // Numbers 5 and 6 are missing: no contact, and archived.
        EXPECT_EQ(nummern(d, nummer), (QStringList{nr(1), nr(2), nr(3), nr(4)}));
        EXPECT_EQ(d->frame()->titleBar()->title()->text(),
                  QStringLiteral("%1 (4 Einträge)").arg(ferolt::documents::VorgangsArtTraits(a.art)->BezeichnungMehrzahl));
        const int r = zeile(d, nummer, nr(3));
        ASSERT_GE(r, 0);
        // The focused row decides which document is taken, so it is set before the action is
        // triggered.
        d->frame()->view()->setFocusedRowIndex(r);
        EXPECT_TRUE(d->ActionUebernehmen->isEnabled());
        d->ActionUebernehmen->trigger();
    });
    TAusgewaehlterVorgang v;
    // The inserted documents have no title for the person in charge. The old text has to be gone
    // afterwards, which shows that the pick overwrites the field even with an empty value.
    v.SachbearbeiterTitel = QStringLiteral("alt");
    // The return value is the ID of the chosen row, here document 3.
    EXPECT_EQ(a.auswahl(trans.get(), v), 3);
    EXPECT_EQ(v.Art, a.art);
    EXPECT_EQ(v.ID, 3);
    EXPECT_EQ(v.Nummer, nr(3));
    EXPECT_EQ(v.Datum.date(), QDate::currentDate().addDays(-2));
    EXPECT_EQ(v.KontaktName, QStringLiteral("Alpenblick Hotel GmbH"));
    EXPECT_EQ(v.SachbearbeiterAnrede, QStringLiteral("Herr"));
    EXPECT_EQ(v.SachbearbeiterVorname, QStringLiteral("Max"));
    EXPECT_EQ(v.SachbearbeiterNachname, QStringLiteral("Huber"));
    EXPECT_TRUE(v.SachbearbeiterTitel.isEmpty());

    // F11 leaves the record as it was; so does the installed entry of the kind.
    imFenster<DocumentSelectionDialog>([](DocumentSelectionDialog *d) { d->ActionAbbrechen->trigger(); });
    TAusgewaehlterVorgang unberuehrt;
    unberuehrt.Nummer = QStringLiteral("bleibt");
    // Goes through the entry registered for the kind number instead of the kind's own function.
    // Cancelling gives -2 and must leave the preset number alone.
    EXPECT_EQ(ferolt::documents::VorgangAuswahlAnzeigen(a.art, nullptr, unberuehrt), -2);
    EXPECT_EQ(unberuehrt.Nummer, QStringLiteral("bleibt"));
}

// Enter in the filter row applies the filter; it does not take the document that happens to be
// current while the person is still narrowing the list.
TEST_P(DocumentSelection, EnterInTheFilterRowFiltersAndLeavesTheChoiceToThePerson)
{
    const Art &a = GetParam();
    const QString nummer = QString::fromLatin1(a.nummer);
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        d->show();
        grid::GridView *v = d->frame()->view();
        // The action toggles, so it is triggered only when the row is hidden. Otherwise it would
        // hide the row that is needed here.
        if (!v->filterRowVisible())
            d->frame()->titleBar()->showAction()->trigger();
        QLineEdit *name = d->frame()->grid()->body()->filterRow()->editorFor(v->columnByFieldName(QStringLiteral("NAME1")));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        // Matches documents 1, 2 and 4. Document 3 belongs to "Alpenblick Hotel GmbH".
        QTest::keyClicks(name, QStringLiteral("Kunde"));
        QTest::keyClick(name, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(d->isVisible()) << "Enter took a document";
        EXPECT_EQ(nummern(d, nummer), (QStringList{nr(1), nr(2), nr(4)}));
        // Looked up after filtering, because the filter has changed the row positions.
        const int r = zeile(d, nummer, nr(2));
        ASSERT_GE(r, 0);
        v->setFocusedRowIndex(r);
        // F10 takes the focused document. The pick below returns 2, so the choice comes from this
        // key and not from the earlier Enter.
        QTest::keyClick(d, Qt::Key_F10);
    });
    TAusgewaehlterVorgang v;
    EXPECT_EQ(a.auswahl(nullptr, v), 2);
    EXPECT_EQ(v.Nummer, nr(2));
}

// Below the grid the purchase orders and the credit notes explain their state signs; the other
// kinds here show none.
TEST_P(DocumentSelection, TheLegendOfPurchaseOrdersAndCreditNotesNamesTheirStateSigns)
{
    const Art &a = GetParam();
    // Filled inside the dialog and compared after it has closed, so it has to live outside the
    // lambda.
    QStringList texte;
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        d->show();
        QCoreApplication::processEvents();
        // Lower edge of the grid frame in the dialog's coordinates. Labels starting at or below it
        // count as the legend.
        const int gridUnten = d->frame()->mapTo(d, QPoint(0, d->frame()->height())).y();
        // Direct children only, so the labels inside the grid frame, such as its title, are not
        // collected.
        for (QLabel *l : d->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (l->isVisible() && l->mapTo(d, QPoint(0, 0)).y() >= gridUnten)
                texte << l->text();
        d->ActionAbbrechen->trigger();
    });
    TAusgewaehlterVorgang v;
    EXPECT_EQ(a.auswahl(trans.get(), v), -2);
    if (a.art == 7)
        EXPECT_EQ(texte, (QStringList{QStringLiteral("Bestellungsstatus:"), QStringLiteral("✕ storniert"), QStringLiteral("Lieferstatus:"),
                                      QStringLiteral("● vollständig geliefert"), QStringLiteral("◐ teilweise geliefert"),
                                      QStringLiteral("○ offen")}));
    else if (a.art == 4)
        EXPECT_EQ(texte, (QStringList{QStringLiteral("Zahlungsstatus:"), QStringLiteral("○ offen"), QStringLiteral("◐ teilweise bezahlt"),
                                      QStringLiteral("● vollständig bezahlt")}));
    else
        EXPECT_TRUE(texte.isEmpty()) << texte.join(QLatin1Char('|')).toStdString();
}

TEST_P(DocumentSelection, ThePeriodLimitsTheListAndAnEmptyListTakesNothing)
{
    // Replaces the unrestricted period from SetUp before the dialog opens.
    zeitraum(true);
    const QString nummer = QString::fromLatin1(GetParam().nummer);
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        // Document 5 is recent as well, but it has no contact and stays out even here.
        EXPECT_EQ(nummern(d, nummer), (QStringList{nr(2), nr(3)}));
    });
    TAusgewaehlterVorgang v;
    // The lambda took nothing, so the pick reports -2 just as after a cancel.
    EXPECT_EQ(GetParam().auswahl(nullptr, v), -2);
    // Archiving every row empties the list without touching the period.
    sql(QStringLiteral("update %1 set ARCHIV = -1").arg(QLatin1String(GetParam().tabelle)));
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        EXPECT_EQ(d->frame()->view()->rowCount(), 0);
        EXPECT_FALSE(d->ActionUebernehmen->isEnabled());
        // Triggering a disabled QAction does nothing, so the dialog has to be still open on the
        // next line.
        d->ActionUebernehmen->trigger();
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_EQ(GetParam().auswahl(nullptr, v), -2);
}

TEST_P(DocumentSelection, AmountsAreMaskedWithoutTheRightAndForeignOnesReadInTheirCurrency)
{
    const Art &a = GetParam();
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        grid::GridView *v = d->frame()->view();
        const int r = zeile(d, QString::fromLatin1(a.nummer), nr(3));
        ASSERT_GE(r, 0);
        // Document 3 has currency 2, the Dollar that SetUp inserted with the sign $.
        EXPECT_TRUE(v->displayText(r, v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_FC"))).contains(QLatin1Char('$')));
        EXPECT_TRUE(v->displayText(r, v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_LC"))).contains(QStringLiteral("200,00")))
            << v->displayText(r, v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_LC"))).toStdString();
    });
    TAusgewaehlterVorgang v;
    // Called only to open the dialog for the lambda above. Its result does not matter here.
    a.auswahl(nullptr, v);
    // Denied between the two picks, so the same data is shown once with the right and once without
    // it.
    verweigert << ferolt::documents::VorgangsArtTraits(a.art)->Recht("BetraegeEinsehen");
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        grid::GridView *g = d->frame()->view();
        // Any row will do here, as every amount is masked without the right. Row 0 is simply the
        // first.
        for (const char *f : {"TOTALGROSS_REDUCED_LC", "TOTALGROSS_REDUCED_FC"})
            EXPECT_EQ(g->displayText(0, g->columnByFieldName(QString::fromLatin1(f))), QStringLiteral("---")) << f;
    });
    a.auswahl(nullptr, v);
}

TEST_P(DocumentSelection, TheFilterRowComesBackForTheSameUser)
{
    TGlobal *g = Global();
    // The paths may not have been created yet in a test run, and the folder is stored in them
    // below.
    if (!g->glPfade)
        g->glPfade = std::make_unique<TPfade>();
    const QString ordner = programmOrdner.path() + QStringLiteral("/FormStorage/");
    QDir().mkpath(ordner);
    g->glPfade->pfSettingsFormStorage = ordner;
    // As after a logon: the user's folder for the window's stored settings.
    const FormStorageLocation vorher = formStorageLocation();
    // The 7 stands for the user and returns in the name of the stored file, which ends in _7.grid.
    setFormStorageLocation({ordner, 7});
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        EXPECT_TRUE(d->frame()->view()->filterRowVisible());
        // Hides the row that was visible. The state has to survive the closing of this dialog,
        // because the second pick opens a new one.
        d->frame()->titleBar()->showAction()->trigger();
        EXPECT_FALSE(d->frame()->view()->filterRowVisible());
    });
    TAusgewaehlterVorgang v;
    GetParam().auswahl(nullptr, v);
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) { EXPECT_FALSE(d->frame()->view()->filterRowVisible()); });
    GetParam().auswahl(nullptr, v);
    // Both dialogs must have used the same file. Two matches would mean that the second stored its
    // state under another name.
    EXPECT_EQ(QDir(ordner).entryList({QStringLiteral("FO_*AuswahlAnzeigen01_7.grid")}).size(), 1);
    g->glPfade->pfSettingsFormStorage.clear();
    setFormStorageLocation(vorher);
}

// The period is chosen in the dialog itself: "Zeitraumfilter" beside "Filterzeile..." moves on to
// the next view of the period strip with each click, from the last back to the first.
TEST_P(DocumentSelection, ThePeriodButtonStepsThroughTheViewsOfTheStrip)
{
    // Holds the view before the first click and after each of the four clicks, five values in all.
    QList<int> ansichten;
    bool knopfDa = false;
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        d->show();
        auto *knopf = d->findChild<QToolButton *>(QStringLiteral("ButtonZeitraumfilter"));
        knopfDa = knopf && knopf->isVisible() && knopf->text() == QStringLiteral("Zeitraumfilter");
        // Leaves the lambda early without a failure of its own. The ASSERT after the pick then
        // reports the missing button.
        if (!knopfDa)
            return;
        TUebersichtsFilterKriterienZeitraum *k = glTabellenfilter()->tfAktuelleUebersichtsFilterKriterienZeitraum;
        ansichten << int(k->ufkzAnsichtsOption);
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(4, knopf->height() / 2));
            // Read through the shared filter again after each click instead of through k, so the
            // value is the one currently in force.
            ansichten << int(glTabellenfilter()->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzAnsichtsOption);
        }
    });
    TAusgewaehlterVorgang v;
    GetParam().auswahl(nullptr, v);
    ASSERT_TRUE(knopfDa) << "the dialog has the button";
    ASSERT_EQ(ansichten.size(), 5);
    // The order in which the button is expected to step through the views.
    const QList<int> folge{tfzaoAusgeblendet, tfzaoKomplett, tfzaoDetails, tfzaoSchnellauswahl};
    const int start = folge.indexOf(ansichten.first());
    // indexOf gives -1 for a view that is not in the list, and the calculation below would then be
    // wrong.
    ASSERT_GE(start, 0);
    // The remainder leads from the last view to the first. Starting at tfzaoDetails (2), click 1
    // gives index 3, click 2 index 0, and click 4 is back at 2.
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(ansichten[i], folge[(start + i) % 4]) << "click " << i;
}

// A document's profit is its sales less its purchase prices: the pick offers its columns only to
// whom may see the products' prices.
TEST_P(DocumentSelection, OffersTheProfitColumnsOnlyWithThePriceRight)
{
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        // Starts each pass with no denied rights, so the passes do not depend on their order.
        verweigert.clear();
        if (!recht)
            verweigert << QStringLiteral("xProdukte_PreiseEinsehen");
        QStringList angeboten;
        imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
            // A hidden column still counts when the person could switch it on, so the price right
            // must remove it from that choice too.
            for (grid::GridColumn *c : d->frame()->view()->columns())
                if (c->visible() || c->visibleForCustomization())
                    angeboten << c->caption();
            d->ActionAbbrechen->trigger();
        });
        TAusgewaehlterVorgang v;
        GetParam().auswahl(nullptr, v);
        // A control value: the net amount is offered in both passes, so a missing profit column
        // cannot come from an empty list.
        EXPECT_TRUE(angeboten.contains(QStringLiteral("Nettobetrag"))) << angeboten.join(u'|').toStdString();
        EXPECT_EQ(angeboten.contains(QStringLiteral("Rohertrag")), recht) << angeboten.join(u'|').toStdString();
        EXPECT_EQ(angeboten.contains(QStringLiteral("Rohertrag (FW)")), recht);
    }
}

// Runs every TEST_P above once per entry of arten, with the entry's name as the suffix of the
// test.
INSTANTIATE_TEST_SUITE_P(Arten, DocumentSelection, ::testing::ValuesIn(arten),
                         [](const auto &info) { return std::string(info.param.name); });

// A page below the dialog keeps its strip and its criteria.
TEST_F(EditorsTest, TheDialogGivesThePeriodFilterBackToThePageBelow)
{
    QWidget fenster;
    DocumentSelectionData daten(*ferolt::documents::VorgangsArtTraits(1));
    auto *seite = new DocumentSelectionFrame(daten, &fenster);
    int neuGeoeffnet = 0;
    // The page takes the period filter for orders. The callback counts how often a new period
    // reaches the page.
    auto lease = std::make_unique<ferolt::processing::PeriodFilterLease>(*seite, uaAuftraege,
                                                                         [&](const TZeitraumGrenzen &) { ++neuGeoeffnet; });
    seite->finishSetup();
    // The local window is also called fenster and hides the fixture's member, so this-> is needed
    // to reach the latter.
    this->fenster.add([](QDialog *d) {
        EXPECT_NE(TabellenfilterZeitraumFrame(d), nullptr) << "the dialog has a strip of its own";
        // A result code that is neither accepted nor rejected. The pick has to treat it as nothing
        // taken and return -2.
        d->done(3);
    });
    TAusgewaehlterVorgang v;
    // Offers are picked above a page of orders, so the dialog needs criteria of another kind than
    // the page does.
    EXPECT_EQ(ferolt::offers::AngebotAuswahlAnzeigen(nullptr, v), -2);
    TFR_TabellenfilterZeitraum01 *streifen = TabellenfilterZeitraumFrame(&fenster);
    ASSERT_NE(streifen, nullptr);
    // The shared filter must point to the orders again once the dialog is closed.
    EXPECT_EQ(glTabellenfilter()->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzUebersichtsArt, uaAuftraege);
    ASSERT_TRUE(glTabellenfilter()->FilterStartEvent(&fenster));
    // Starts the filter as the page's strip would. The call has to arrive at the page's callback,
    // and only once.
    glTabellenfilter()->FilterStartEvent(&fenster)(streifen, TZeitraumGrenzen{});
    EXPECT_EQ(neuGeoeffnet, 1);
    // Given up while the page it was taken for still exists.
    lease.reset();
}

TEST_F(EditorsTest, APickNeedsTheListRightOfItsKind)
{
    using Auswahl = int (*)(db::FbTransaction *, TAusgewaehlterVorgang &);
    // Each right is paired with the pick that must ask for it.
    const std::pair<const char *, Auswahl> faelle[] = {
        {"xGutschriften_ListeAnzeigen", ferolt::creditnotes::GutschriftAuswahlAnzeigen},
        {"xBestellungen_ListeAnzeigen", ferolt::purchaseorders::BestellungAuswahlAnzeigen},
        {"xPreisanfragen_ListeAnzeigen", ferolt::pricerequests::PreisanfrageAuswahlAnzeigen},
    };
    for (const auto &[recht, auswahl] : faelle) {
        SCOPED_TRACE(recht);
        // Assigned, not appended, so that exactly one right is missing in each pass.
        verweigert = QStringList{QLatin1String(recht)};
        // Emptied so that the count below covers this pass only.
        dialoge->clear();
        TAusgewaehlterVorgang v;
        // No lambda is registered for a dialog here, as the pick is expected to return without
        // opening one.
        EXPECT_EQ(auswahl(nullptr, v), -2);
        ASSERT_EQ(dialoge->requests().size(), 1) << "the missing-rights message, no dialog";
    }
    // Index 4 is the kind number of credit notes.
    EXPECT_TRUE(bool(ferolt::documents::documentEditorEntries().Auswahl[4])) << "registered for other callers";
}

// Letters: by date, subject and state, letters to a typed recipient too, archived ones not.
TEST_F(EditorsTest, ThePickOfALetterListsItsSubjectsAndTakesTheChosenOne)
{
    sql("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1, SUBJECT_TEXT_L01, ARCHIV, USER_NAME1) values "
        "(1, dateadd(-3 day to current_date), 11, 'Kunde', 'Ihre Anfrage', 0, 'Huber')");
    // Has no contact, yet it is expected in the list, unlike document 5 of the other kinds.
    sql("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1, SUBJECT_TEXT_L01, ARCHIV) values "
        "(2, current_date, NULL, 'Frei Getippt', 'Einladung', 0)");
    sql("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1, SUBJECT_TEXT_L01, ARCHIV) values "
        "(3, current_date, 11, 'Kunde', 'Alt', -1)");
    sitzungLaden();
    TTabellenfilter *f = glTabellenfilter();
    f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(ferolt::documents::VorgangsArtTraits(6)->UebersichtsArt);
    // Lifts the period, so that only the archive mark can keep a letter out of the list.
    f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
    imFenster<DocumentSelectionDialog>([&](DocumentSelectionDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Auswahl der Briefe"));
        grid::GridView *v = d->frame()->view();
        QStringList betreffe;
        for (int r = 0; r < v->rowCount(); ++r)
            betreffe << v->value(r, v->columnByFieldName(QStringLiteral("SUBJECT_TEXT_L01"))).toString();
        betreffe.sort();
        EXPECT_EQ(betreffe, (QStringList{QStringLiteral("Einladung"), QStringLiteral("Ihre Anfrage")}));
        // A lookup that gives null means the column does not exist at all, which is more than
        // being hidden.
        EXPECT_EQ(v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_LC")), nullptr) << "no amounts";
        // Letters have no number to search by, so the row is found by its ID.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == 1)
                v->setFocusedRowIndex(r);
        d->ActionUebernehmen->trigger();
    });
    TAusgewaehlterVorgang b;
    // Called through the registered entry for kind 6. It returns the ID of the letter focused
    // above.
    EXPECT_EQ(ferolt::documents::VorgangAuswahlAnzeigen(6, trans.get(), b), 1);
    EXPECT_EQ(b.Art, 6);
    EXPECT_EQ(b.KontaktName, QStringLiteral("Kunde"));
    EXPECT_TRUE(b.Nummer.isEmpty()) << "letters have no number";
    EXPECT_EQ(b.Datum.date(), QDate::currentDate().addDays(-3));
    EXPECT_EQ(b.SachbearbeiterNachname, QStringLiteral("Huber"));
}

} // namespace
