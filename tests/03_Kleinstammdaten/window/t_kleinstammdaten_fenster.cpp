/*
 * Drives the lookup window on the demo data through the ways a user has: the entry it opens on,
 * links, navigation groups and keys. A test calls oeffnen, which builds a data module and then the
 * window on it, and compares titles, rows, column state, link colours and actions with what that
 * entry should show. Tests that open the window again release the window first and its data module
 * second. Some also change process-wide state, such as the grid switches or the place of stored
 * settings, and put that back before the fixture closes the last window.
 */
#include "DemoDialogFixture.h"

#include "03_Kleinstammdaten/window/KleinstammdatenListen.h"
#include "03_Kleinstammdaten/window/uFO_KleinStammdatenAnzeigen01.h"
#include "03_Kleinstammdaten/window/uFO_KleinStammdatenAnzeigenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridViewEvents.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>

#include "TestFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include <QToolBox>
#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <map>

using namespace ferolt::lookupwindow;

namespace {

// Holds the data module and the window of one test. Both pointers are null until oeffnen runs, and
// the helpers below use fenster without a check, so a test opens the window before it calls them.
class KleinstammdatenFensterTest : public DemoDialogTest
{
protected:
    // The window shown on the list of the entry index, as the entry procedure makes it.
    void oeffnen(int eintrag)
    {
        // Assigning here destroys a data module left from an earlier call while the old window
        // still exists. A test that opens twice therefore resets fenster and then dm itself.
        dm = std::make_unique<TFO_KleinStammdatenAnzeigenDM>();
        // Set before the window is built, so the entry is known from its construction on. The cast
        // narrows to eight bits; the entries opened here run from 0 to 54 and fit.
        dm->TempEintragsIndex = std::uint8_t(eintrag);
        fenster = std::make_unique<TFO_KleinStammdatenAnzeigen01>(*dm);
        fenster->show();
    }
    void TearDown() override
    {
        // The window was built on *dm and so goes first, and both go before the base fixture is
        // torn down. Resetting an empty pointer does nothing, so a test may already have released
        // them.
        fenster.reset();
        dm.reset();
        DemoDialogTest::TearDown();
    }
    // Collects one displayed text per row, in the order of the current view. It gives the text as
    // shown, not the stored value, and an empty view gives an empty list without the field name
    // being looked up at all.
    QStringList spalte(const QString &feld) const
    {
        grid::GridView *v = fenster->AktuellerView();
        QStringList s;
        for (int r = 0; r < v->rowCount(); ++r)
            s << v->displayText(r, v->columnByFieldName(feld));
        return s;
    }
    // A link that lacks the property yields an invalid colour, which equals neither of the two
    // colours the tests compare with.
    QColor farbe(const QString &link) const { return fenster->Link(link)->property("LinkFarbe").value<QColor>(); }
    // Goes by the object name of the open page, so the result does not depend on the title the
    // user sees.
    QString offeneGruppe() const { return fenster->NavBar->currentWidget()->objectName(); }

    // Declared before fenster: members are destroyed in reverse order, so the window would go
    // first even without TearDown.
    std::unique_ptr<TFO_KleinStammdatenAnzeigenDM> dm;
    std::unique_ptr<TFO_KleinStammdatenAnzeigen01> fenster;
};

TEST_F(KleinstammdatenFensterTest, WaehrungenZeigenDenKnopfDerWechselkurseUndLaenderNicht)
{
    oeffnen(3);
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("Kleinstammdaten bearbeiten..."));
    // Entry index and view index are two separate numberings: entry 3 gives view 2 here, while
    // entry 1 gives view 39 in the table further down.
    EXPECT_EQ(fenster->AktuellerViewIndex(), 2);
    EXPECT_EQ(fenster->ListBox->title(), QStringLiteral("Übersicht - Basisstammdaten - Währungen"));
    // Comparing whole lists checks the number of rows and their order along with the names.
    EXPECT_EQ(spalte(QStringLiteral("CURRENCYNAME")), (QStringList{QStringLiteral("Euro"), QStringLiteral("US-Dollar")}));
    // The link of the list on show is dark red and the others dark blue; after the click below the
    // two links swap colours.
    EXPECT_EQ(farbe(QStringLiteral("RzURLLabelWaehrungen")), QColor(128, 0, 0));
    EXPECT_EQ(farbe(QStringLiteral("RzURLLabelLaender")), QColor(0, 0, 128));
    EXPECT_EQ(offeneGruppe(), QStringLiteral("dxNavBarNavigationGroupBasisStammdaten"));
    EXPECT_TRUE(fenster->ActionWechselkurseAktualisieren->isVisible());
    EXPECT_EQ(fenster->AktuellerExportName(), QStringLiteral("Währungen"));

    fenster->LinkKlicken(QStringLiteral("RzURLLabelLaender"));
    EXPECT_FALSE(fenster->ActionWechselkurseAktualisieren->isVisible());
    EXPECT_EQ(fenster->AktuellerView()->rowCount(), 28);
    EXPECT_EQ(farbe(QStringLiteral("RzURLLabelWaehrungen")), QColor(0, 0, 128));
    EXPECT_EQ(farbe(QStringLiteral("RzURLLabelLaender")), QColor(128, 0, 0));

    // The same link again reads the list anew: a country added meanwhile shows.
    sql(QStringLiteral("insert into SUP_COUNTRIES (ID, COUNTRY_L01, ALPHA_2, ALPHA_3) values (900, 'Atlantis', 'XA', 'XAT')"));
    fenster->LinkKlicken(QStringLiteral("RzURLLabelLaender"));
    // One more than the 28 rows counted before the insert, so the second click cannot have reused
    // the rows read by the first.
    EXPECT_EQ(fenster->AktuellerView()->rowCount(), 29);
}

TEST_F(KleinstammdatenFensterTest, EintragUndViewIndexUndVersteckteLinks)
{
    // With sichtbar false the window still opens on that list and marks its link, although the
    // link itself is neither visible nor enabled.
    struct Fall { int eintrag; int view; const char *link; bool sichtbar; const char *gruppe; };
    const Fall faelle[] = {
        {1, 39, "RzURLLabelAllgemeineKontaktKategorien", false, "dxNavBarNavigationGroupKategorien"},
        {28, 27, "RzURLLabelDokumentenKategorienInteressenten", false, "dxNavBarNavigationGroupDokumentenKategorien"},
        {29, 28, "RzURLLabelDokumentenKategorienAllgemeineKontakte", false, "dxNavBarNavigationGroupDokumentenKategorien"},
        {51, 51, "RzURLLabelBestellStatus", false, "dxNavBarNavigationGroupStatus"},
        {2, 1, "RzURLLabelLaender", true, "dxNavBarNavigationGroupBasisStammdaten"},
        {14, 8, "RzURLLabelZahlungsbedingungen_Debitorisch", true, "dxNavBarNavigationGroupZahlungsBedingungen"},
        {54, 53, "RzURLLabelPreisanfragekategorien", true, "dxNavBarNavigationGroupKategorien"},
        {53, 57, "RzURLLabelDokumentenKategorienBestellungen", true, "dxNavBarNavigationGroupDokumentenKategorien"},
    };
    for (const Fall &f : faelle) {
        // Adds the entry to each failure message, as the checks in the loop are the same lines for
        // every case.
        SCOPED_TRACE(f.eintrag);
        oeffnen(f.eintrag);
        EXPECT_EQ(fenster->AktuellerViewIndex(), f.view);
        QLabel *link = fenster->Link(QLatin1String(f.link));
        // Has to stop the test, because the next lines dereference the pointer.
        ASSERT_NE(link, nullptr);
        // A widget counts as visible only if its parents are too, so a true here also needs the
        // shown window and the opened group.
        EXPECT_EQ(link->isVisible(), f.sichtbar);
        EXPECT_EQ(link->isEnabled(), f.sichtbar);
        EXPECT_EQ(farbe(QLatin1String(f.link)), QColor(128, 0, 0));
        EXPECT_EQ(offeneGruppe(), QLatin1String(f.gruppe));
        // Released inside the loop, window first, because the next oeffnen would otherwise replace
        // the data module under a living window.
        fenster.reset();
        dm.reset();
    }
    // Every entry but the purchase-price templates has its list.
    for (int e = 0; e <= 57; ++e)
        EXPECT_EQ(KleinStammdatenGruppeVorhanden(e), e != 48) << e;
}

TEST_F(KleinstammdatenFensterTest, StandardFuerTexteDerKonditionen)
{
    oeffnen(14);
    EXPECT_EQ(fenster->ListBox->title(), QStringLiteral("Übersicht - Zahlungsbedingungen - Debitorisch"));
    const QStringList texte = spalte(QStringLiteral("DEFAULT_CONDITIONS_DISPLAY"));
    ASSERT_EQ(texte.size(), 3);
    // The empty text stands for a row of its own: the list has three rows, and the last has no
    // default to display.
    EXPECT_EQ(texte, (QStringList{QStringLiteral("AN, AF, RE"), QStringLiteral("GU"), QString()}));

    fenster->LinkKlicken(QStringLiteral("RzURLLabelLieferkonditionen"));
    const QStringList lieferung = spalte(QStringLiteral("LABEL_L01"));
    // The row found in one column is used to read another. That holds because both calls walk the
    // same view in the same order.
    const int frei = int(lieferung.indexOf(QStringLiteral("Lieferung frei Haus")));
    // indexOf gives -1 for a missing text, and at() must not be called with that.
    ASSERT_GE(frei, 0);
    EXPECT_EQ(spalte(QStringLiteral("DEFAULT_CONDITIONS_DISPLAY")).at(frei), QStringLiteral("AN, AF, RE"));

    // The rule itself: -1 counts, 1 does not, the dunning flag takes no part.
    std::map<QString, int> flags;
    // Reading a missing key creates it with 0, so flags that a case leaves out count as not set.
    // The map is captured by reference, so the same lambda sees the later changes.
    auto flag = [&](const char *f) { return flags[QLatin1String(f)]; };
    for (const char *f : {"DEFAULT_FOR_OFFERS", "DEFAULT_FOR_ORDERS", "DEFAULT_FOR_DELIVERIES", "DEFAULT_FOR_INVOICES",
                          "DEFAULT_FOR_PRICE_INQUIRIES", "DEFAULT_FOR_PURCHASE_ORDERS"})
        flags[QLatin1String(f)] = -1;
    // Six flags at -1 give six abbreviations in a fixed order, joined by a comma and a blank.
    EXPECT_EQ(StandardFuerText(false, flag), QStringLiteral("AN, AF, LS, RE, PA, BE"));
    flags.clear();
    flags[QStringLiteral("DEFAULT_FOR_DUNNINGS")] = -1;
    flags[QStringLiteral("DEFAULT_FOR_OFFERS")] = 1;
    // Empty although two flags are not 0: the offers flag is 1 instead of -1, and the dunning flag
    // is not part of the text.
    EXPECT_EQ(StandardFuerText(true, flag), QString());
    flags[QStringLiteral("DEFAULT_FOR_CREDITS")] = -1;
    EXPECT_EQ(StandardFuerText(true, flag), QStringLiteral("GU"));
    // Same flags as the line before, other first argument: the credit flag yields GU only when
    // that argument is true.
    EXPECT_EQ(StandardFuerText(false, flag), QString());
}

TEST_F(KleinstammdatenFensterTest, LeereListeUndSpaltenDerViews)
{
    // The demo's contact categories are customer and supplier ones; the general ones are none.
    oeffnen(0);
    EXPECT_EQ(fenster->AktuellerView()->rowCount(),
              wert(QStringLiteral("select count(*) from SUP_CONTACT_CATEGORIES where ID > 0 and CONTACTTYPE = 1")).toInt());
    // Without this the comparison above would also hold for 0 rows on both sides.
    EXPECT_GT(fenster->AktuellerView()->rowCount(), 0);
    EXPECT_TRUE(fenster->ActionBearbeiten->isEnabled());
    // The checks on the empty list below need this: entry 1 shows no rows only as long as the demo
    // data has no category of type 4.
    ASSERT_EQ(wert(QStringLiteral("select count(*) from SUP_CONTACT_CATEGORIES where CONTACTTYPE = 4")).toInt(), 0);
    fenster.reset();
    dm.reset();
    oeffnen(1);
    EXPECT_EQ(fenster->AktuellerView()->rowCount(), 0);
    EXPECT_TRUE(fenster->ActionNeu->isEnabled());
    // Editing and deleting need a row to work on, so an empty list leaves only the action for a
    // new one enabled.
    EXPECT_FALSE(fenster->ActionBearbeiten->isEnabled());
    EXPECT_FALSE(fenster->ActionLoeschen->isEnabled());
    grid::GridView *v = fenster->AktuellerView();
    // These two columns are hidden and also withheld from the user's column choice. LABEL_L02
    // below is hidden too but can be chosen, so the two properties are independent.
    for (const char *f : {"ID", "LOCATION"}) {
        EXPECT_FALSE(v->columnByFieldName(QLatin1String(f))->visible()) << f;
        EXPECT_FALSE(v->columnByFieldName(QLatin1String(f))->visibleForCustomization()) << f;
    }
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("LABEL_L02"))->visible());
    EXPECT_TRUE(v->columnByFieldName(QStringLiteral("LABEL_L02"))->visibleForCustomization());
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("LABEL_L02"))->caption(), QStringLiteral("Bezeichnung (Englisch)"));
    EXPECT_TRUE(v->columnByFieldName(QStringLiteral("INSERTUSER"))->visible());
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("EDITUSER"))->visible());

    fenster->LinkKlicken(QStringLiteral("RzURLLabelTextBausteineMahnungen"));
    grid::GridColumn *stufe = fenster->AktuellerView()->columnByFieldName(QStringLiteral("DUNNING_LEVEL"));
    EXPECT_TRUE(stufe->visible());
    EXPECT_TRUE(stufe->visibleForCustomization());
    EXPECT_FALSE(stufe->editor().imageItems.isEmpty());
    fenster->LinkKlicken(QStringLiteral("RzURLLabelTextBausteineBriefe"));
    // Both lists use the very same column object, so its visibility has to be switched with each
    // change of list: on for the dunning texts, off for the letters.
    EXPECT_EQ(fenster->AktuellerView()->columnByFieldName(QStringLiteral("DUNNING_LEVEL")), stufe);
    EXPECT_FALSE(stufe->visible());
    EXPECT_FALSE(stufe->visibleForCustomization());

    // "Erstellt von" shows the users' names.
    fenster->LinkKlicken(QStringLiteral("RzURLLabelWaehrungen"));
    const QString name = wert(QStringLiteral("select u.NAME1 from SUP_CURRENCIES c join BAS_USERS u on u.ID = c.INSERTUSER where c.ID = 2")).toString();
    // Skipped when the query yields no name. Row 1 is the second row, which holds the US dollar,
    // the currency with ID 2 that the query asks for.
    if (!name.isEmpty())
        EXPECT_EQ(spalte(QStringLiteral("INSERTUSER")).at(1), name);
}

TEST_F(KleinstammdatenFensterTest, GruppeAufklappenBehaeltDieListe)
{
    oeffnen(3);
    // Opens the third page directly, without a link. This 2 counts pages and has nothing to do
    // with the view index 2 expected below, which belongs to the currencies chosen at opening.
    fenster->NavBar->setCurrentIndex(2);
    EXPECT_EQ(offeneGruppe(), QStringLiteral("dxNavBarNavigationGroupStatus"));
    EXPECT_EQ(fenster->AktuellerViewIndex(), 2);
    EXPECT_EQ(fenster->AktuellerView()->rowCount(), 2);
}

TEST_F(KleinstammdatenFensterTest, SpaltenUndTeilerKommenNachDemWiederoeffnenZurueck)
{
    testsupport::TempFolder ordner;
    Global()->glPfade->pfSettingsFormStorage = ordner.path() + QLatin1Char('/');
    // As after a logon: the user's folder for the window's stored settings.
    const FormStorageLocation vorherigerOrt = formStorageLocation();
    setFormStorageLocation({ordner.path() + QLatin1Char('/'), 7});
    // A user who keeps the whole layout.
    const GridStoredPropertySwitches vorherigeSchalter = glGridViewEreignisse().gridEinstellungen;
    // The switches are shared by the whole process, hence the copy taken above and written back at
    // the end.
    glGridViewEreignisse().gridEinstellungen = GridStoredPropertySwitches::allOn();
    oeffnen(3);
    grid::GridColumn *code = fenster->AktuellerView()->columnByFieldName(QStringLiteral("CURRENCY_CODE"));
    const int vorher = code->index();
    code->setIndex(0);
    fenster->Splitter->setSizes({260, 340});
    // Read back instead of comparing with 260 and 340, because a splitter fits requested sizes to
    // the room it has.
    const QList<int> teiler = fenster->Splitter->sizes();
    // Window and module are both gone before the second opening, so the column order and the sizes
    // must have outlived them.
    fenster.reset();
    dm.reset();

    oeffnen(3);
    EXPECT_EQ(fenster->AktuellerView()->columnByFieldName(QStringLiteral("CURRENCY_CODE"))->index(), 0);
    // Shows that the column did not stand first from the start; otherwise finding it at 0 would
    // prove nothing.
    EXPECT_NE(vorher, 0);
    EXPECT_EQ(fenster->Splitter->sizes(), teiler);
    glGridViewEreignisse().gridEinstellungen = vorherigeSchalter;
    // Put back while the second window is still open, so that TearDown closes it under the earlier
    // switches and location.
    setFormStorageLocation(vorherigerOrt);
}

TEST_F(KleinstammdatenFensterTest, SchliessenLaedtJedenGeaendertenCacheEinmal)
{
    TKleinstammdaten &k = *Global()->glKleinstammdaten;
    int waehrungen = 0;
    int laender = 0;
    // The callbacks only count how often each cache is loaded and report 0. They capture local
    // counters, so the window is closed further down while those still exist.
    k.CacheRegistrieren(TKleinstammdaten::ksdWaehrungen, [&](db::FbTransaction *) { ++waehrungen; return std::uint8_t(0); });
    k.CacheRegistrieren(TKleinstammdaten::ksdLaender, [&](db::FbTransaction *) { ++laender; return std::uint8_t(0); });
    oeffnen(3);
    k.AenderungRegistrieren(ksdaWaehrungenAktualisieren);
    // Registered twice on purpose: the change is only noted while the window is open, and closing
    // it turns both notes into one load. The countries were not changed and stay at 0.
    k.AenderungRegistrieren(ksdaWaehrungenAktualisieren);
    EXPECT_EQ(waehrungen, 0);
    fenster.reset();
    dm.reset();
    EXPECT_EQ(waehrungen, 1);
    EXPECT_EQ(laender, 0);
}

TEST_F(KleinstammdatenFensterTest, DokumentenKategorienDerKunden)
{
    oeffnen(26);
    EXPECT_EQ(spalte(QStringLiteral("CATEGORY")), (QStringList{QStringLiteral("- Standard -"), QStringLiteral("Verträge")}));
    EXPECT_EQ(fenster->AktuellerView()->columnByFieldName(QStringLiteral("CATEGORY_FOLDERNO"))->caption(), QStringLiteral("Ordner-Nr."));
}

} // namespace

// The lists are chosen by keys as by the mouse: Tab reaches a group's title and the links of the
// open group, Space opens a group, Enter on a link shows its list.
TEST_F(KleinstammdatenFensterTest, ListenUndGruppenWerdenAuchMitTastenGewaehlt)
{
    oeffnen(0);
    fenster->activateWindow();
    // Without an active window Qt reports no focus widget, and the search by Tab below would find
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    // Presses Tab until the target has the focus. The limit of 80 turns an unreachable widget into
    // a false result instead of an endless loop; the final comparison also counts a target reached
    // with the last press.
    const auto tabBis = [&](QWidget *ziel) {
        for (int i = 0; i < 80 && QApplication::focusWidget() != ziel; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : fenster.get(), Qt::Key_Tab);
        return QApplication::focusWidget() == ziel;
    };
    // Opened on the customer categories: their group is open.
    QLabel *lieferanten = fenster->Link(QStringLiteral("RzURLLabelLieferantenKategorien"));
    ASSERT_TRUE(tabBis(lieferanten)) << "Tab never reached the link";
    QTest::keyClick(lieferanten, Qt::Key_Return);
    EXPECT_EQ(fenster->ListBox->title(), QStringLiteral("Übersicht - Kategorien - Lieferantenkategorien"));

    // The title of a group is a button inside the bar without a member of its own here, so it is
    // looked up by its caption.
    QAbstractButton *basis = nullptr;
    for (QAbstractButton *b : fenster->NavBar->findChildren<QAbstractButton *>())
        if (b->text() == QStringLiteral("Basisstammdaten"))
            basis = b;
    ASSERT_TRUE(basis);
    ASSERT_TRUE(tabBis(basis)) << "Tab never reached the group";
    QTest::keyClick(basis, Qt::Key_Space);
    EXPECT_EQ(offeneGruppe(), QLatin1String(NavigationsGruppen()[0].Name));
    QLabel *waehrungen = fenster->Link(QStringLiteral("RzURLLabelWaehrungen"));
    // Reachable only now: Tab skips widgets that are not visible, and the link lies on the page
    // that Space has just opened.
    ASSERT_TRUE(tabBis(waehrungen));
    // Key_Enter is the key of the number pad, Key_Return above the one of the main block; both
    // have to work on a link.
    QTest::keyClick(waehrungen, Qt::Key_Enter);
    EXPECT_EQ(fenster->ListBox->title(), QStringLiteral("Übersicht - Basisstammdaten - Währungen"));
    EXPECT_TRUE(fenster->ActionWechselkurseAktualisieren->isVisible());
}
