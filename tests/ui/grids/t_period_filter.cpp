/*
 * Checks the period filter from the bounds a criteria object computes, through the registry that
 * keeps one such object per kind of overview, to the strip of widgets above a list and the menu
 * that switches its layout. A choice in the strip is written to the registry's current criteria,
 * updates the describing label and calls the host window's start event with the new bounds, which
 * the tests collect and compare. The registry, the services and the year range functions are
 * global state, so the fixture installs its own before each test and takes them away afterwards. A
 * host registers its event, looks up its kind, embeds the strip and refreshes it, in that order;
 * on closing, the event goes first and then the strip, while the window still exists.
 */
#include "FreshDatabase.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_TabellenFilterActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QActionGroup>
#include <QApplication>
#include <QTest>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Milliseconds are a parameter because an end bound is the last millisecond of its day,
// 23:59:59.999, and the comparisons are exact.
QDateTime dt(int y, int m, int d, int h, int mi, int s, int ms) { return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms)); }

// A TGlobal of its own (the registry lives in it) and fixed services: today is 10.03.2016,
// the stored pairs are those of the table below.
class PeriodFilter : public ::testing::Test
{
protected:
    // The global object is installed first, since registry() reaches the registry through it. The
    // replaced services then make results independent of the real date and of stored user
    // settings.
    void SetUp() override
    {
        global = std::make_unique<TGlobal>(ordner.path());
        setGlobal(global.get());
        TabellenfilterDienste &d = tabellenfilterDienste();
        d.heute = [] { return QDate(2016, 3, 10); };
        // Answers with a layout and a date option for a slot number, which is not the kind itself:
        // several kinds can share a slot. Slots other than 3, 8 and 9 get the complete layout with
        // the current year, and that is the state in which the tests on offers start.
        d.gespeicherteEinstellung = [](int slot, TTabellenfilterZeitraumAnsichtsOption &a,
                                       TTabellenfilterZeitraumDatumsOption &o) {
            switch (slot) {
            case 3: a = tfzaoSchnellauswahl; o = tfzdoAktuellerMonat; return true;   // invoices
            case 8: a = tfzaoDetails; o = tfzdoAktuellerTag; return true;            // purchase orders
            case 9: a = tfzaoAusgeblendet; o = tfzdoUneingeschraenkt; return true;   // payments
            default: a = tfzaoKomplett; o = tfzdoAktuellesJahr; return true;
            }
        };
        // Year lists without a database: 2013 .. 2015.
        for (TUebersichtsArt a : {uaRechnungen, uaAngebote, uaBestellungen})
            setzeJahresbereichErmitteln(a, [](std::int16_t &e, std::int16_t &l) { e = 2013; l = 2015; });
    }
    // An empty function gives a kind back its default year lookup, and a newly built services
    // object drops the fixed date and the fixed settings. The global pointer is cleared before the
    // object is destroyed, so it never points at a dead one.
    void TearDown() override
    {
        for (TUebersichtsArt a : {uaRechnungen, uaAngebote, uaBestellungen})
            setzeJahresbereichErmitteln(a, {});
        tabellenfilterDienste() = TabellenfilterDienste();
        setGlobal(nullptr);
        global.reset();
    }
    TTabellenfilter &registry() { return *glTabellenfilter(); }
    // Refers to whatever kind the registry has current at the moment of the call. Opening a host
    // or looking up another kind changes the target, so a test that needs one kind's criteria
    // across lookups has to keep its address.
    TUebersichtsFilterKriterienZeitraum &aktuell() { return *registry().tfAktuelleUebersichtsFilterKriterienZeitraum; }

    // A host window with a filter panel above its list, embedded in the Part's calling order.
    struct Host
    {
        // Owns the whole widget tree. The panel is a Qt child of this window and dies with it, so
        // the pointer below is usable only as long as the window exists.
        std::unique_ptr<QWidget> window;
        QWidget *panel = nullptr;
        // One entry per call of the start event: the size counts the reopenings, the last entry
        // holds the newest bounds.
        QList<TZeitraumGrenzen> reopened;
    };
    // Builds a window and takes it through the embedding sequence for the given kind. With a
    // parent the window becomes a dialog on top of it; without one it is a plain top-level widget.
    std::unique_ptr<Host> openHost(TUebersichtsArt art, QWidget *parent = nullptr)
    {
        auto h = std::make_unique<Host>();
        // A dialog has two owners here, the unique_ptr and its Qt parent. It must be destroyed
        // before the parent window: deleting the child first detaches it from the parent, while
        // the other order would delete it twice.
        h->window = parent ? std::unique_ptr<QWidget>(new QDialog(parent)) : std::make_unique<QWidget>();
        auto *l = new QVBoxLayout(h->window.get());
        h->panel = new QWidget(h->window.get());
        l->addWidget(h->panel);
        // Stands in for the list. Its stretch factor lets it take the spare height, so the panel
        // above can keep exactly the height of its strip.
        l->addWidget(new QWidget(h->window.get()), 1);
        h->window->resize(900, 400);
        // The callback holds the plain address of the Host. That stays valid when the unique_ptr
        // is returned, because the object itself is on the heap and does not move.
        Host *raw = h.get();
        registry().SetzeFilterStartEvent(h->window.get(), [raw](QObject *, const TZeitraumGrenzen &g) { raw->reopened << g; });
        // Makes the criteria of this kind current before the strip is embedded, because the strip
        // shows and changes the current criteria.
        registry().HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(art);
        TabellenfilterZeitraumFrameEinbetten(h->panel);
        TabellenfilterZeitraumAktualisieren(art);
        h->window->show();
        return h;
    }
    // Must run while window and panel are alive, as both are used as keys here. The event is
    // removed first, so that nothing can call back into the Host once the strip is being released.
    // The window itself stays and is destroyed by the caller.
    void closeHost(Host &h)
    {
        registry().LoescheFilterStartEvent(h.window.get());
        TabellenfilterZeitraumFrameFreigeben(h.panel);
    }
    static TFR_TabellenfilterZeitraum01 *strip(Host &h) { return TabellenfilterZeitraumFrame(h.window.get()); }
    // Imitates a pick by the user. Qt sends activated for user actions and not for a value set by
    // code, so the value is set first and the signal is then emitted by hand with the matching
    // index.
    static void choose(ferolt::ui::ImageComboBox *box, int value)
    {
        box->setValue(QVariant(value));
        emit box->activated(box->currentIndex());
    }

    // Declared before the TGlobal that uses its path: members are destroyed in reverse order, so
    // the folder outlives the object.
    testsupport::TempFolder ordner;
    std::unique_ptr<TGlobal> global;
};

} // namespace

TEST_F(PeriodFilter, BoundsOfTheChosenPeriod)
{
    struct Fall
    {
        const char *was;
        // Selects the source of the bounds: false takes year, month and day, true takes the from
        // and to dates and ignores the other three.
        bool bereich;
        // 0 means that this part is not chosen.
        int jahr, monat, tag;
        QDateTime von, bis;
        QDateTime erwartetVon, erwartetBis;
    };
    // A missing bound becomes 01.01.1900 or 31.12.2500. In the row with an end only, the year 2014
    // is set but has no effect: the start is 1900 and not 01.01.2014. The time of day given is
    // dropped as well, so 15.03.2016 17:30 ends at 23:59:59.999 and 01.03.2016 08:00 starts at
    // midnight.
    const Fall faelle[] = {
        {"month of a leap year", false, 2016, 2, 0, {}, {}, dt(2016, 2, 1, 0, 0, 0, 0), dt(2016, 2, 29, 23, 59, 59, 999)},
        {"nothing chosen", false, 0, 0, 0, {}, {}, dt(1900, 1, 1, 0, 0, 0, 0), dt(2500, 12, 31, 23, 59, 59, 999)},
        {"year alone", false, 2015, 0, 0, {}, {}, dt(2015, 1, 1, 0, 0, 0, 0), dt(2015, 12, 31, 23, 59, 59, 999)},
        {"one day", false, 2015, 2, 28, {}, {}, dt(2015, 2, 28, 0, 0, 0, 0), dt(2015, 2, 28, 23, 59, 59, 999)},
        {"range with end only", true, 2014, 0, 0, {}, dt(2016, 3, 15, 17, 30, 0, 0), dt(1900, 1, 1, 0, 0, 0, 0),
         dt(2016, 3, 15, 23, 59, 59, 999)},
        {"range with start only", true, 0, 0, 0, dt(2016, 3, 1, 8, 0, 0, 0), {}, dt(2016, 3, 1, 0, 0, 0, 0),
         dt(2500, 12, 31, 23, 59, 59, 999)},
    };
    for (const Fall &f : faelle) {
        // A new object per row, so that no value of the previous row can leak into the bounds.
        TUebersichtsFilterKriterienZeitraum k;
        k.ufkzBenutzerdefiniertenZeitraumNutzen = f.bereich;
        // The first argument is 1 and the text is empty in all rows, yet the bounds differ: they
        // follow from the number in the middle.
        k.FuegeFilterKriterium_Jahr_Hinzu(1, f.jahr, QString());
        k.FuegeFilterKriterium_Monat_Hinzu(1, f.monat, QString());
        k.FuegeFilterKriterium_Tag_Hinzu(1, f.tag, QString());
        k.FuegeFilterKriterium_Zeitraum_Hinzu(f.von, f.bis);
        EXPECT_EQ(k.ErmittelStartdatum(), f.erwartetVon) << f.was;
        EXPECT_EQ(k.ErmittelEnddatum(), f.erwartetBis) << f.was;
    }
}

TEST_F(PeriodFilter, LookupTakesTheStoredPairOfTheKindAndCountsTheFirstAccess)
{
    registry().HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaRechnungen);
    // The address is kept to prove further down that a later lookup returns the same object.
    TUebersichtsFilterKriterienZeitraum *rechnungen = &aktuell();
    EXPECT_EQ(rechnungen->ufkzUebersichtsArt, uaRechnungen);
    EXPECT_TRUE(rechnungen->ufkzErsterZugriffNachErstellung);
    EXPECT_EQ(rechnungen->ufkzAnsichtsOption, tfzaoSchnellauswahl);
    EXPECT_EQ(rechnungen->ufkzDatumsOption, tfzdoAktuellerMonat);
    // The option for the current month needs a year and a month to be preselected but no day, so
    // two of the three flags are set.
    EXPECT_TRUE(rechnungen->ufkzJahr_InitialisierungNotwendig);
    EXPECT_TRUE(rechnungen->ufkzMonat_InitialisierungNotwendig);
    EXPECT_FALSE(rechnungen->ufkzTag_InitialisierungNotwendig);
    EXPECT_TRUE(rechnungen->ufkzJahr_Anzeigen && rechnungen->ufkzMonat_Anzeigen && rechnungen->ufkzTag_Anzeigen
                && rechnungen->ufkzZeitraumVonBis_Anzeigen);

    // This kind receives the pair of slot 8, and the cash book below that of slot 9. For the
    // current day the day box has to be preselected too.
    registry().HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaBestellvorschlaege);
    EXPECT_EQ(aktuell().ufkzAnsichtsOption, tfzaoDetails);
    EXPECT_TRUE(aktuell().ufkzTag_InitialisierungNotwendig);
    registry().HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaKassenbuch);
    EXPECT_EQ(aktuell().ufkzAnsichtsOption, tfzaoAusgeblendet);
    EXPECT_EQ(aktuell().ufkzDatumsOption, tfzdoUneingeschraenkt);
    // An unrestricted period has nothing to preselect.
    EXPECT_FALSE(aktuell().ufkzJahr_InitialisierungNotwendig);
    registry().HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaKunden);
    EXPECT_EQ(aktuell().ufkzAnsichtsOption, tfzaoKomplett);
    EXPECT_EQ(aktuell().ufkzDatumsOption, tfzdoAktuellesJahr);
    // Customers get the pair with the current year, yet no flag is set. The flags therefore depend
    // on the kind as well as on the option; the menu test shows that customers are filtered by
    // alphabet.
    EXPECT_FALSE(aktuell().ufkzJahr_InitialisierungNotwendig || aktuell().ufkzMonat_InitialisierungNotwendig
                 || aktuell().ufkzTag_InitialisierungNotwendig);

    // Leaves a mark in the criteria. After the next lookup the address and the 2015 are unchanged
    // and only the first-access flag has dropped. The month flag is still set, so a repeated
    // lookup alone does not use it up.
    rechnungen->FuegeFilterKriterium_Jahr_Hinzu(2, 2015, QStringLiteral("2015"));
    registry().HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaRechnungen);
    EXPECT_EQ(&aktuell(), rechnungen);
    EXPECT_FALSE(rechnungen->ufkzErsterZugriffNachErstellung);
    EXPECT_EQ(rechnungen->ufkzJahr_WerteZahl, 2015);
    EXPECT_TRUE(rechnungen->ufkzMonat_InitialisierungNotwendig);

    // The alphabet criteria count their own first access: the period lookup for the same kind
    // further up has not consumed it.
    registry().HoleAktuelleUebersichtsFilterKriterienAlphabetZuUebersichtsArt(uaKunden);
    EXPECT_TRUE(registry().tfAktuelleUebersichtsFilterKriterienAlphabet->ufkaErsterZugriffNachErstellung);
    registry().HoleAktuelleUebersichtsFilterKriterienAlphabetZuUebersichtsArt(uaKunden);
    EXPECT_FALSE(registry().tfAktuelleUebersichtsFilterKriterienAlphabet->ufkaErsterZugriffNachErstellung);
}

TEST_F(PeriodFilter, DescriptionTextComesFromThePartsFilterTexts)
{
    TUebersichtsFilterKriterienZeitraum k;
    // The kind supplies the noun in the sentence for an empty filter, here "Angebote".
    k.ufkzUebersichtsArt = uaAngebote;
    EXPECT_EQ(k.FilterTextErmitteln(),
              QStringLiteral("Kein Zeitraum definiert; Es werden alle im System angelegten Angebote angezeigt"));
    // Parts with an empty text are left out along with their separator: year and day are joined
    // directly although no month is set.
    k.ufkzJahr_FilterText = QStringLiteral("2016");
    k.ufkzTag_FilterText = QStringLiteral("07");
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Angezeigter Zeitraum = Jahr: 2016 | Tag: 07"));
    // With the range switched on, the texts of year and day are still stored but no longer appear.
    // The range text is taken over as it stands, with X for the open end.
    k.ufkzBenutzerdefiniertenZeitraumNutzen = true;
    k.ufkzZeitraumVonBis_FilterText = QStringLiteral("01.03.2016 - X");
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Angezeigter Zeitraum = Zeitraum von - bis: 01.03.2016 - X"));
}

// The year list by default reads the kind's date column of the company database.
TEST(PeriodFilterYears, YearsOfTheInvoicesAndTodaysYear)
{
    // This test runs without the fixture, so the default year lookup is in effect and a real
    // database is needed. It also has to undo its own changes to global state at the end.
    testsupport::TempFolder programm;
    testsupport::FreshDatabase datenbank(QList<db::SqlScript>{
        {QStringLiteral("invoices.sql"),
         QStringLiteral("CREATE TABLE MOV_INVOICES (ID INTEGER NOT NULL PRIMARY KEY, INVOICE_DATE TIMESTAMP);\n"
                        "CREATE TABLE MOV_OFFERS (ID INTEGER NOT NULL PRIMARY KEY, OFFER_DATE TIMESTAMP);\n"
                        "INSERT INTO MOV_INVOICES VALUES (1, '2014-05-01 10:00:00');\n"
                        "INSERT INTO MOV_INVOICES VALUES (2, '2013-12-31 23:00:00');\n"
                        "INSERT INTO MOV_INVOICES VALUES (3, '2015-01-02 08:00:00');\n"
                        // Rows of ID 0 or below are the program's own and never count.
                        "INSERT INTO MOV_INVOICES VALUES (-1, '2001-01-01 08:00:00');\n"
                        "INSERT INTO MOV_OFFERS VALUES (-1, '2001-01-01 08:00:00');\n"
                        "COMMIT;\n")}});
    TFO_HauptdatenModulDM dm(programm.path());
    dm.IB_ConnectionMain.attach(datenbank.params());
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    // The active database borrows connection and transaction from the data module, a local object.
    // Both pointers are therefore cleared at the end of the test, before the module goes out of
    // scope.
    aktiv.dbIB_Connection = &dm.IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm.IB_TransactionMain;
    tabellenfilterDienste().heute = [] { return QDate(2016, 6, 1); };

    TUebersichtsFilterKriterienZeitraum k;
    ferolt::ui::PickItemList jahre;
    k.FuelleImageComboboxJahreZuUebersichtsArt(uaRechnungen, &jahre);
    // The list runs from the earliest to the latest year in the table, whatever the order of the
    // rows, and today's year is added because no invoice reaches 2016. If the row with ID -1
    // counted, the list would begin at 2001.
    EXPECT_EQ(jahre.descriptions(), (QStringList{"(alle)", "2013", "2014", "2015", "2016"}));
    EXPECT_EQ(jahre.at(0).value.toInt(), 0);
    EXPECT_EQ(jahre.at(1).value.toInt(), 2013);
    // The only offer has ID -1, so the range is empty and just today's year remains. The same list
    // object is filled again, which must replace the earlier entries and not append to them.
    k.FuelleImageComboboxJahreZuUebersichtsArt(uaAngebote, &jahre);
    EXPECT_EQ(jahre.descriptions(), (QStringList{"(alle)", "2016"}));
    // Kinds without table (credit notes here) or without range (stock bookings).
    k.FuelleImageComboboxJahreZuUebersichtsArt(uaGutschriften, &jahre);
    EXPECT_EQ(jahre.descriptions(), (QStringList{"(alle)", "2016"}));
    k.FuelleImageComboboxJahreZuUebersichtsArt(uaWarenbuchungen, &jahre);
    EXPECT_EQ(jahre.descriptions(), (QStringList{"(alle)", "2016"}));
    // A range past today's year keeps the years ascending.
    setzeJahresbereichErmitteln(uaRechnungen, [](std::int16_t &e, std::int16_t &l) { e = 2017; l = 2018; });
    // The range 2017 to 2018 lies after today's 2016, so today's year has to go in front of it.
    k.FuelleImageComboboxJahreZuUebersichtsArt(uaRechnungen, &jahre);
    EXPECT_EQ(jahre.descriptions(), (QStringList{"(alle)", "2016", "2017", "2018"}));
    setzeJahresbereichErmitteln(uaRechnungen, {});
    tabellenfilterDienste() = TabellenfilterDienste();
    aktiv.dbIB_Connection = nullptr;
    aktiv.dbIB_Transaction = nullptr;
}

TEST_F(PeriodFilter, FirstEmbeddingPreselectsTodayAndReopeningShowsTheLastChoice)
{
    // Invoices have the stored option for the current month, so with today at 10.03.2016 the strip
    // opens on 2016 and March with the day left at "(alle)".
    auto h = openHost(uaRechnungen);
    TFR_TabellenfilterZeitraum01 *f = strip(*h);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cxImageComboBoxJahr->items().descriptions(), (QStringList{"(alle)", "2013", "2014", "2015", "2016"}));
    EXPECT_EQ(f->cxImageComboBoxJahr->value().toInt(), 2016);
    EXPECT_EQ(f->cxImageComboBoxMonat->value().toInt(), 3);
    EXPECT_EQ(f->cxImageComboBoxTag->currentText(), QStringLiteral("(alle)"));
    EXPECT_EQ(f->RzLabelFilterzusammensetzung->text(), QStringLiteral("Angezeigter Zeitraum = Jahr: 2016 | Monat: März"));
    // Opening the host has used up the first access. This is what keeps the next opening from
    // preselecting today again.
    EXPECT_FALSE(aktuell().ufkzErsterZugriffNachErstellung);

    choose(f->cxImageComboBoxJahr, 2014);
    closeHost(*h);
    // Window and strip are gone now, but the criteria live on in the registry. The new strip must
    // read 2014 and March from there and not go back to 2016.
    h.reset();
    auto wieder = openHost(uaRechnungen);
    f = strip(*wieder);
    EXPECT_EQ(f->cxImageComboBoxJahr->value().toInt(), 2014);
    EXPECT_EQ(f->cxImageComboBoxMonat->value().toInt(), 3);
    // A second embedding into the same window neither moves nor recreates the strip.
    TabellenfilterZeitraumFrameEinbetten(wieder->panel);
    EXPECT_EQ(strip(*wieder), f);
    EXPECT_EQ(wieder->panel->findChildren<TFR_TabellenfilterZeitraum01 *>().size(), 1);
    closeHost(*wieder);
}

TEST_F(PeriodFilter, TheFourLayoutsAndThePanelHeight)
{
    auto h = openHost(uaAngebote);
    TFR_TabellenfilterZeitraum01 *f = strip(*h);
    // Asks for the explicit hidden state. isVisible() would also depend on whether the parents are
    // shown.
    auto sichtbar = [](QWidget *w) { return !w->isHidden(); };
    // Writes the layout straight into the current criteria and then refreshes, since the refresh
    // is what applies it to the strip and to the height of the panel.
    auto zeigen = [&](TTabellenfilterZeitraumAnsichtsOption o) {
        aktuell().ufkzAnsichtsOption = o;
        TabellenfilterZeitraumAktualisieren(uaAngebote);
    };

    zeigen(tfzaoAusgeblendet);
    EXPECT_TRUE(sichtbar(f->RzPanelFilterzusammensetzung));
    EXPECT_FALSE(sichtbar(f->AdvSmoothPanelDetailliert));
    EXPECT_FALSE(sichtbar(f->AdvSmoothPanelSchnellauswahl));
    EXPECT_EQ(h->panel->height(), f->RzPanelFilterzusammensetzung->sizeHint().height());
    EXPECT_GT(h->panel->height(), 0);

    zeigen(tfzaoSchnellauswahl);
    EXPECT_TRUE(sichtbar(f->AdvSmoothPanelSchnellauswahl) && sichtbar(f->RzPanelFilterzusammensetzung));
    EXPECT_FALSE(sichtbar(f->AdvSmoothPanelDetailliert));
    // Qt lays out lazily. Without forcing both layouts, the positions compared next could still be
    // those of the previous arrangement.
    h->window->layout()->activate();
    f->AdvSmoothPanelFilterkiterienOben->layout()->activate();
    EXPECT_LT(f->AdvSmoothPanelSchnellauswahl->y(), f->RzPanelFilterzusammensetzung->y());
    EXPECT_EQ(h->panel->height(), f->AdvSmoothPanelSchnellauswahl->sizeHint().height()
                                      + f->RzPanelFilterzusammensetzung->sizeHint().height());

    zeigen(tfzaoKomplett);
    EXPECT_TRUE(sichtbar(f->AdvSmoothPanelDetailliert) && sichtbar(f->AdvSmoothPanelSchnellauswahl));
    EXPECT_FALSE(sichtbar(f->RzPanelFilterzusammensetzung));
    f->AdvSmoothPanelFilterkiterienOben->layout()->activate();
    EXPECT_LT(f->AdvSmoothPanelDetailliert->y(), f->AdvSmoothPanelSchnellauswahl->y());
    EXPECT_EQ(f->AdvSmoothPanelSchnellauswahl->layout()->contentsMargins().top(), 2);
    // The panel is exactly as high as the visible parts together, so a part that was hidden must
    // no longer contribute to the sum.
    EXPECT_EQ(h->panel->height(), f->AdvSmoothPanelDetailliert->sizeHint().height()
                                      + f->AdvSmoothPanelSchnellauswahl->sizeHint().height());

    zeigen(tfzaoDetails);
    EXPECT_TRUE(sichtbar(f->AdvSmoothPanelDetailliert));
    EXPECT_FALSE(sichtbar(f->AdvSmoothPanelSchnellauswahl) || sichtbar(f->RzPanelFilterzusammensetzung));
    EXPECT_EQ(h->panel->height(), f->AdvSmoothPanelDetailliert->sizeHint().height());
    closeHost(*h);
}

TEST_F(PeriodFilter, SelectorChangesReopenTheHostOnceWithTheNewBounds)
{
    auto h = openHost(uaAngebote);
    TFR_TabellenfilterZeitraum01 *f = strip(*h);
    ASSERT_EQ(f->cxImageComboBoxJahr->value().toInt(), 2016);

    // Clearing the year also resets month and day and locks both boxes, because neither means
    // anything without a year. Three boxes change, but the host is reopened once.
    choose(f->cxImageComboBoxJahr, 0);
    ASSERT_EQ(h->reopened.size(), 1);
    EXPECT_FALSE(h->reopened.last().eingeschraenkt);
    EXPECT_EQ(f->cxImageComboBoxMonat->currentText(), QStringLiteral("(alle)"));
    EXPECT_EQ(f->cxImageComboBoxTag->currentText(), QStringLiteral("(alle)"));
    EXPECT_FALSE(f->cxImageComboBoxMonat->isEnabled());
    EXPECT_FALSE(f->cxImageComboBoxTag->isEnabled());
    EXPECT_EQ(aktuell().ufkzDatumsOption, tfzdoUneingeschraenkt);
    EXPECT_EQ(f->RzLabelFilterzusammensetzung->text(),
              QStringLiteral("Kein Zeitraum definiert; Es werden alle im System angelegten Angebote angezeigt"));

    choose(f->cxImageComboBoxJahr, 2015);
    EXPECT_TRUE(f->cxImageComboBoxMonat->isEnabled());
    choose(f->cxImageComboBoxMonat, 1);
    choose(f->cxImageComboBoxTag, 31);
    // One reopening from clearing the year plus one each for year, month and day.
    ASSERT_EQ(h->reopened.size(), 4);
    // The option records how fine the choice is and not a relation to today: 31.01.2015 counts as
    // a day choice although today is 10.03.2016.
    EXPECT_EQ(aktuell().ufkzDatumsOption, tfzdoAktuellerTag);
    EXPECT_EQ(h->reopened.last().von, dt(2015, 1, 31, 0, 0, 0, 0));
    // February 2015 has no 31st. The list of days shrinks to 28 and the chosen day moves to the
    // last one available, all within a single reopening.
    choose(f->cxImageComboBoxMonat, 2);
    ASSERT_EQ(h->reopened.size(), 5);
    QStringList tage{"(alle)"};
    for (int d = 1; d <= 28; ++d)
        tage << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(f->cxImageComboBoxTag->items().descriptions(), tage);
    EXPECT_EQ(f->cxImageComboBoxTag->currentText(), QStringLiteral("28"));
    EXPECT_EQ(h->reopened.last().von, dt(2015, 2, 28, 0, 0, 0, 0));
    EXPECT_EQ(h->reopened.last().bis, dt(2015, 2, 28, 23, 59, 59, 999));
    EXPECT_EQ(f->RzLabelFilterzusammensetzung->text(), QStringLiteral("Angezeigter Zeitraum = Jahr: 2015 | Monat: Februar | Tag: 28"));
    closeHost(*h);
}

TEST_F(PeriodFilter, QuickChoicesSetTheirOptionAndValues)
{
    auto h = openHost(uaAngebote);
    TFR_TabellenfilterZeitraum01 *f = strip(*h);
    struct Fall
    {
        QAction *aktion;
        TTabellenfilterZeitraumDatumsOption option;
        int jahr, monat, tag;
    };
    // The rows run on the same strip, so each action must overwrite what the one before left
    // behind: after 10.03.2016, showing everything has to empty all three boxes. 0 stands for
    // "(alle)".
    const Fall faelle[] = {
        {f->ActionAktuellerTag, tfzdoAktuellerTag, 2016, 3, 10},
        {f->ActionAllesAnzeigen, tfzdoUneingeschraenkt, 0, 0, 0},
        {f->ActionAktuellesJahr, tfzdoAktuellesJahr, 2016, 0, 0},
        {f->ActionAktuellerMonat, tfzdoAktuellerMonat, 2016, 3, 0},
        {f->ActionGestern, tfzdoGestern, 2016, 3, 9},
        {f->ActionMorgen, tfzdoMorgen, 2016, 3, 11},
    };
    int aufrufe = 0;
    for (const Fall &c : faelle) {
        c.aktion->trigger();
        ++aufrufe;
        const QString was = c.aktion->objectName();
        ASSERT_EQ(h->reopened.size(), aufrufe) << was.toStdString();
        EXPECT_EQ(aktuell().ufkzDatumsOption, c.option) << was.toStdString();
        EXPECT_EQ(f->cxImageComboBoxJahr->value().toInt(), c.jahr) << was.toStdString();
        EXPECT_EQ(f->cxImageComboBoxMonat->value().toInt(), c.monat) << was.toStdString();
        EXPECT_EQ(f->cxImageComboBoxTag->value().toInt(), c.tag) << was.toStdString();
        EXPECT_EQ(aktuell().ufkzJahr_WerteZahl, c.jahr) << was.toStdString();
        // The boxes unlock in steps: the month needs a year and the day needs a month. For the
        // current year (2016, 0, 0) the month box is open and the day box locked.
        EXPECT_EQ(f->cxImageComboBoxMonat->isEnabled(), c.jahr != 0) << was.toStdString();
        EXPECT_EQ(f->cxImageComboBoxTag->isEnabled(), c.monat != 0) << was.toStdString();
        EXPECT_TRUE(f->cxRadioButtonFest->isChecked());
    }
    // Indices follow the rows above: 1 is the action that shows everything, 2 the current year.
    EXPECT_FALSE(h->reopened.at(1).eingeschraenkt);
    EXPECT_EQ(h->reopened.at(2).von, dt(2016, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(h->reopened.at(2).bis, dt(2016, 12, 31, 23, 59, 59, 999));
    // The glass buttons trigger the same actions.
    ASSERT_EQ(f->schnellauswahlKnoepfe.size(), 6);
    EXPECT_EQ(f->schnellauswahlKnoepfe.at(0)->text(), QStringLiteral("Alles anzeigen"));
    f->schnellauswahlKnoepfe.at(0)->click();
    EXPECT_EQ(aktuell().ufkzDatumsOption, tfzdoUneingeschraenkt);
    closeHost(*h);
}

// "Morgen" on New Year's Eve and "Gestern" on New Year's Day name a day of a year without any
// document (the box offers 2013 to 2015 and the current year): that day, not every year's rows.
TEST_F(PeriodFilter, YesterdayAndTomorrowAcrossTheTurnOfTheYearNameTheirDay)
{
    struct Fall
    {
        QDate heute;
        bool morgen;
        QDate tag;
        const char *text;
    };
    // In each row the target year is absent from the list. On 31.12.2016 it holds 2013 to 2016 and
    // tomorrow is in 2017; on 01.01.2017 it holds 2013 to 2015 and 2017, and yesterday is in 2016;
    // on 01.01.2013 yesterday falls in 2012, before the first year.
    const Fall faelle[] = {
        {QDate(2016, 12, 31), true, QDate(2017, 1, 1), "Angezeigter Zeitraum = Jahr: 2017 | Monat: Januar | Tag: 01"},
        {QDate(2017, 1, 1), false, QDate(2016, 12, 31), "Angezeigter Zeitraum = Jahr: 2016 | Monat: Dezember | Tag: 31"},
        {QDate(2013, 1, 1), false, QDate(2012, 12, 31), "Angezeigter Zeitraum = Jahr: 2012 | Monat: Dezember | Tag: 31"},
    };
    for (const Fall &c : faelle) {
        // Has to be set before the host is opened, because the list of years is built with today's
        // year.
        tabellenfilterDienste().heute = [&c] { return c.heute; };
        auto h = openHost(uaAngebote);
        TFR_TabellenfilterZeitraum01 *f = strip(*h);
        // The criteria for offers survive from one row to the next, so the test counts from the
        // state after opening and expects exactly one more.
        const int vorher = int(h->reopened.size());
        (c.morgen ? f->ActionMorgen : f->ActionGestern)->trigger();
        ASSERT_EQ(h->reopened.size(), vorher + 1) << c.text;
        EXPECT_TRUE(h->reopened.last().eingeschraenkt) << c.text;
        EXPECT_EQ(h->reopened.last().von, QDateTime(c.tag, QTime(0, 0))) << c.text;
        EXPECT_EQ(h->reopened.last().bis, QDateTime(c.tag, QTime(23, 59, 59, 999))) << c.text;
        // The box must show the year even though its list did not offer it; otherwise the choice
        // would fall back to no year and the period would be unrestricted.
        EXPECT_EQ(f->cxImageComboBoxJahr->currentText(), QString::number(c.tag.year())) << c.text;
        EXPECT_EQ(f->RzLabelFilterzusammensetzung->text(), QString::fromUtf8(c.text));
        closeHost(*h);
    }
}

TEST_F(PeriodFilter, RangeEditorsFollowEachOtherAndDescribeTheRange)
{
    auto h = openHost(uaAngebote);
    TFR_TabellenfilterZeitraum01 *f = strip(*h);
    // Setting a date in the editor is enough to switch from the fixed period to the range,
    // including the radio button. The start is still empty, so the lower bound is 1900 and the
    // label shows X.
    f->cxDateEditZeitraumBis->setzeWert(QDate(2016, 3, 15));
    ASSERT_EQ(h->reopened.size(), 1);
    EXPECT_TRUE(aktuell().ufkzBenutzerdefiniertenZeitraumNutzen);
    EXPECT_EQ(aktuell().ufkzDatumsOption, tfzdoZeitraumVonBis);
    EXPECT_TRUE(f->cxRadioButtonBenutzerdefiniert->isChecked());
    EXPECT_EQ(h->reopened.last().von, dt(1900, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(h->reopened.last().bis, dt(2016, 3, 15, 23, 59, 59, 999));
    EXPECT_EQ(f->RzLabelFilterzusammensetzung->text(), QStringLiteral("Angezeigter Zeitraum = Zeitraum von - bis: X - 15.03.2016"));
    // A from-date after the to-date becomes the to-date, without a message.
    f->cxDateEditZeitraumVon->setzeWert(QDate(2016, 4, 2));
    // 02.04. lies after 15.03., so the start is pulled back and the range becomes the single day
    // 15.03.2016.
    EXPECT_EQ(f->cxDateEditZeitraumVon->wert(), QDate(2016, 3, 15));
    EXPECT_EQ(h->reopened.last().von, dt(2016, 3, 15, 0, 0, 0, 0));
    // Back to the fixed period through its radio button.
    f->cxRadioButtonFest->click();
    EXPECT_FALSE(aktuell().ufkzBenutzerdefiniertenZeitraumNutzen);
    // The fixed choice was kept while the range was active: the year 2016 comes back without being
    // chosen again.
    EXPECT_EQ(aktuell().ufkzDatumsOption, tfzdoAktuellesJahr);
    EXPECT_EQ(h->reopened.last().von, dt(2016, 1, 1, 0, 0, 0, 0));
    closeHost(*h);
}

TEST_F(PeriodFilter, ButtonMenuHoldsTheFourChoicesOfAPeriodKind)
{
    auto h = openHost(uaRechnungen);
    QMenu menu;
    menu.addAction(QStringLiteral("fremd"));
    TTabellenFilterActionsBereitstellen p;
    int angepasst = 0, geklickt = 0;
    // The order of the two callbacks matters: the button is adjusted first and the click reported
    // second. Inside the click handler the first counter must therefore be one ahead.
    p.ButtonAnpassungsEvent = [&](TTabellenFilterActionsBereitstellen *s) { EXPECT_EQ(s, &p); ++angepasst; };
    p.tfaMenuItemClickEvent = [&](TTabellenFilterActionsBereitstellen *) { EXPECT_EQ(angepasst, geklickt + 1); ++geklickt; };
    // 255 is the result while no menu has been handed over, 254 the one for a null menu, which is
    // not stored either. 0 means success.
    EXPECT_EQ(p.ErgaenzeMenuEintraege(), 255);
    EXPECT_EQ(p.AktualisiereTabellenFilterZeiger(nullptr, uaRechnungen), 254);
    EXPECT_EQ(p.tfabPopupMenu, nullptr);
    // Filling twice must neither double the entries nor keep the foreign one added above, so
    // exactly four remain.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(p.AktualisiereTabellenFilterZeiger(&menu, uaRechnungen), 0);
        ASSERT_EQ(p.ErgaenzeMenuEintraege(), 0);
    }
    QStringList namen, texte;
    for (QAction *a : menu.actions()) {
        namen << a->objectName();
        texte << a->text();
        EXPECT_TRUE(a->isCheckable());
        ASSERT_NE(a->actionGroup(), nullptr);
        EXPECT_TRUE(a->actionGroup()->isExclusive());
    }
    EXPECT_EQ(namen, (QStringList{"ZeitraumfilterAusblenden", "ZeitraumfilterKomplett", "ZeitraumfilterDetailliert",
                                  "ZeitraumfilterSchnellauswahl"}));
    EXPECT_EQ(texte, (QStringList{"Ausblenden", "Komplett", "Detailliert", "Schnellauswahl"}));
    // Index 3 is the quick selection, the layout stored for invoices.
    EXPECT_TRUE(menu.actions().at(3)->isChecked());

    // The click changes the criteria and the strip already on screen at once; the host is not
    // opened again for it.
    menu.actions().at(2)->trigger();
    EXPECT_EQ(aktuell().ufkzAnsichtsOption, tfzaoDetails);
    EXPECT_EQ(angepasst, 1);
    EXPECT_EQ(geklickt, 1);
    EXPECT_TRUE(strip(*h)->AdvSmoothPanelSchnellauswahl->isHidden());
    p.AktualisiereTabellenFilterZeiger(&menu, uaRechnungen);
    p.ErgaenzeMenuEintraege();
    ASSERT_EQ(menu.actions().size(), 4);
    // The check mark follows the criteria: after refilling it sits on the layout just chosen and
    // no longer on the stored one.
    EXPECT_TRUE(menu.findChild<QAction *>(QStringLiteral("ZeitraumfilterDetailliert"))->isChecked());

    // Customers are filtered by alphabet. The call still succeeds, and the period entries are
    // removed from the menu.
    ASSERT_EQ(p.AktualisiereTabellenFilterZeiger(&menu, uaKunden), 0);
    EXPECT_EQ(p.tfabTabellenfilterArt, tfaAlphabet);
    ASSERT_EQ(p.ErgaenzeMenuEintraege(), 0);
    EXPECT_TRUE(menu.actions().isEmpty());
    closeHost(*h);
}

TEST_F(PeriodFilter, SelectionDialogOverAnOverviewKeepsThePagesStrip)
{
    auto page = openHost(uaRechnungen);
    TFR_TabellenfilterZeitraum01 *seitenStreifen = strip(*page);
    // The page stays open underneath. Each window has its own strip, while the registry has one
    // current kind, which now follows the dialog.
    auto dialog = openHost(uaAngebote, page->window.get());
    TFR_TabellenfilterZeitraum01 *dialogStreifen = strip(*dialog);
    ASSERT_NE(dialogStreifen, nullptr);
    EXPECT_NE(dialogStreifen, seitenStreifen);
    EXPECT_FALSE(seitenStreifen->isHidden());
    EXPECT_FALSE(dialogStreifen->isHidden());
    EXPECT_EQ(aktuell().ufkzUebersichtsArt, uaAngebote);

    dialogStreifen->ActionAktuellesJahr->trigger();
    // The event goes to the window that holds the strip, so the page must not notice the dialog's
    // choice.
    EXPECT_EQ(dialog->reopened.size(), 1);
    EXPECT_TRUE(page->reopened.isEmpty());
    closeHost(*dialog);
    // Destroyed while its parent, the page's window, still exists.
    dialog.reset();

    ASSERT_EQ(strip(*page), seitenStreifen);
    // The page's kind is current again without a lookup by the test. Otherwise the next action in
    // the page's strip would write into the criteria for offers.
    EXPECT_EQ(aktuell().ufkzUebersichtsArt, uaRechnungen);
    seitenStreifen->ActionAktuellerTag->trigger();
    ASSERT_EQ(page->reopened.size(), 1);
    EXPECT_EQ(page->reopened.last().von, dt(2016, 3, 10, 0, 0, 0, 0));
    EXPECT_EQ(aktuell().ufkzUebersichtsArt, uaRechnungen);
    EXPECT_EQ(aktuell().ufkzDatumsOption, tfzdoAktuellerTag);
    closeHost(*page);
}

// The from and to dates typed one after the other, Tab between them, at the turn of the year.
TEST_F(PeriodFilter, FromAndToTypedAcrossTheTurnOfTheYear)
{
    // There are two sources of today, one for the filter and one for the date editors. Both are
    // set to the same day, so that a date typed without a year, such as "2.1.", ends up in 2027.
    tabellenfilterDienste().heute = [] { return QDate(2027, 1, 3); };
    ferolt::ui::DateEdit::heute = [] { return QDate(2027, 1, 3); };
    auto h = openHost(uaAngebote);
    h->window->activateWindow();
    // Simulated typing depends on keyboard focus, which needs an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(h->window.get()));
    TFR_TabellenfilterZeitraum01 *f = strip(*h);
    ASSERT_TRUE(f->cxDateEditZeitraumVon->isVisible());
    // Enters a date as a user would: click into the field, select the old content so that typing
    // replaces it, type, and leave with Tab.
    const auto tippen = [&](TabellenfilterDatumsEdit *feld, const char *text) {
        QTest::mouseClick(feld, Qt::LeftButton, {}, QPoint(8, feld->height() / 2));
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QString::fromLatin1(text));
        QTest::keyClick(feld, Qt::Key_Tab);
    };
    struct Fall
    {
        bool von;
        const char *getippt;
        QDate von_, bis_;
    };
    // The rows build on each other, and both fields are compared after each one. An empty QDate
    // means that the start is still unset. "1.10.26" must be read as 2026: taken as 2027 it would
    // lie after the end and be pulled back to 02.01.2027.
    const Fall faelle[] = {
        {false, "2.1.", {}, QDate(2027, 1, 2)},
        {true, "1.10.26", QDate(2026, 10, 1), QDate(2027, 1, 2)},
        {true, "1.12.2026", QDate(2026, 12, 1), QDate(2027, 1, 2)},
        {false, "31.12.26", QDate(2026, 12, 1), QDate(2026, 12, 31)},
        {false, "3.1.27", QDate(2026, 12, 1), QDate(2027, 1, 3)},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        tippen(c.von ? f->cxDateEditZeitraumVon : f->cxDateEditZeitraumBis, c.getippt);
        EXPECT_EQ(f->cxDateEditZeitraumVon->wert(), c.von_);
        EXPECT_EQ(f->cxDateEditZeitraumBis->wert(), c.bis_);
    }
    ASSERT_FALSE(h->reopened.isEmpty());
    EXPECT_EQ(h->reopened.last().von, dt(2026, 12, 1, 0, 0, 0, 0));
    EXPECT_EQ(h->reopened.last().bis, dt(2027, 1, 3, 23, 59, 59, 999));
    // This is a static member of the editor class, which the fixture's TearDown does not reset, so
    // the fixed date would otherwise carry over into later tests.
    ferolt::ui::DateEdit::heute = nullptr;
    closeHost(*h);
}
