/*
 * Drives the configuration dialog's pages 6 and 7 (individual fields) and 10 (tables) as a user
 * would, then checks what reached the database and the live settings. A test queues steps in
 * schritte and then calls KonfigurationsDialogAnzeigen; a step receives the open dialog, works its
 * widgets through the fixture's helpers and ends it by triggering save or cancel. Afterwards the
 * test reads the rows back with SQL, or asks the program-wide configuration object, the contact
 * editor or a new quote what they now show. Database and configuration are shared between tests,
 * so the field table is rebuilt before and after each one, and switches set by hand are put back.
 */
#include "KonfigurationsFixture.h"
#include "KopfSeiten.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_AngebotNeuBearbeitenFrameDM.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/FrameParts.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/FbTransaction.h"
#include <QVBoxLayout>

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/PeriodFilterServices.h"
#include "FreshDatabase.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_GridEinstellungen.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "configuration/uUN_TabellenFilterEinstellungen.h"
#include "configuration/dialog/IndividualFieldsPage.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigen01.h"
#include "configuration/dialog/uFR_Konfiguration_L_Tabellen01.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ferolt::configurationdialog;
using Tabellen = TFR_Konfiguration_L_Tabellen01;

namespace {

// Compared as a whole with the text of the dialog request, so the two CRLF pairs and the final
// full stop matter.
const QString FehlendeRechteMeldung = QStringLiteral("Sie verfügen nicht über die nötigen Rechte,\r\n\r\num diese Aktion auszuführen.");

// The pages as the program registers them, and the twenty rows per kind of a new company with
// the demo's "Branche" (other tests of the binary empty the table).
class SeitenTest : public KonfigurationsTest
{
protected:
    void SetUp() override
    {
        KonfigurationsTest::SetUp();
        TabellenSeiteRegistrieren();
        IndividuelleFelderSeitenRegistrieren();
        // The numbers under which the tests later open the pages: 6 and 7 hold individual fields,
        // 10 the tables page.
        registriert << 6 << 7 << 10;
        felderZuruecksetzen();
    }
    void TearDown() override
    {
        // The reset runs SQL and reloads the live configuration, so it comes before the base class
        // takes down its part.
        felderZuruecksetzen();
        KonfigurationsTest::TearDown();
    }
    // Rebuilds the table from nothing instead of undoing single edits, so a test may change any
    // row. The reload at the end is needed because the live configuration keeps its own copy of
    // the captions, which plain SQL does not touch.
    static void felderZuruecksetzen()
    {
        sql(QStringLiteral("delete from SYS_INDIVIDUAL_FIELDS"));
        // IDs are fixed by position, and tests address rows by them. The integer division gives
        // the kind: ID 20 yields 19 / 20 + 1 = 1, ID 21 yields 2, ID 280 yields 14. Within a kind,
        // zero-based row r has the ID (kind - 1) * 20 + r + 1.
        sql(QStringLiteral("execute block as declare n integer = 1; begin while (n <= 280) do begin "
                           "insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, LABEL, ISACTIVE) values "
                           "(:n, (:n - 1) / 20 + 1, '(nicht aktiviert)', 0); n = n + 1; end end"));
        sql(QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Branche', ISACTIVE = -1 where ID = 1"));
        Global()->glKonfiguration->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
    }
    // Gives caption and switch as one string, for example "Branche:-1" for an active field and
    // "(nicht aktiviert):0" for an inactive one, so one comparison covers both columns.
    static QString zeile(int id)
    {
        return text(QStringLiteral("select LABEL || ':' || ISACTIVE from SYS_INDIVIDUAL_FIELDS where ID = %1").arg(id));
    }
    static QString alleZeilen()
    {
        // The coalesce keeps a row with a null caption in the snapshot: concatenating null gives
        // null, and list() skips nulls, so such a row would otherwise drop out unnoticed.
        return text(QStringLiteral("select list(ID || ':' || coalesce(LABEL, '') || ':' || ISACTIVE, ' ') from "
                                   "(select ID, LABEL, ISACTIVE from SYS_INDIVIDUAL_FIELDS order by ID)"));
    }
    // Hands out the program-wide object, not a copy. Whatever a test changes through it stays in
    // force for later tests until it is set back or reloaded.
    static TKonfiguration &live() { return *Global()->glKonfiguration; }
    // Reads the stored setting of the current user straight from the table, so it shows what was
    // saved and not what the live object holds.
    static QString lokal(int typ)
    {
        return text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where SETTING_TYPE = %1 and USERID = %2")
                        .arg(typ)
                        .arg(live().kfBenutzerID));
    }
    // Key events go to the focused widget of the active window, so both are set first. Processing
    // the events lets the focus change take effect before the caller sends keys.
    static void betreten(QWidget *fenster, QWidget *w)
    {
        QApplication::setActiveWindow(fenster);
        w->setFocus();
        QApplication::processEvents();
    }
    // Shows the page before fetching it. The result is null both without a dialog and when page 10
    // is of another type, so callers assert it before use.
    static Tabellen *tabellen(TFO_KonfigurationAnzeigen01 *k)
    {
        if (!k)
            return nullptr;
        k->SeiteAnzeigen(10);
        return qobject_cast<Tabellen *>(k->Seite(10));
    }
    static IndividualFieldsPage *felder(TFO_KonfigurationAnzeigen01 *k, int link)
    {
        if (!k)
            return nullptr;
        k->SeiteAnzeigen(link);
        return qobject_cast<IndividualFieldsPage *>(k->Seite(link));
    }
    // Space on the tick of a row, as the keyboard user switches it.
    static void haken(QWidget *fenster, IndividualFieldsPage *s, int typ, int zeile)
    {
        grid::GridControl *g = s->Raster(typ);
        grid::GridView *v = s->Ansicht(typ);
        // The grid is scrolled into view and focused before the row is chosen, and the current
        // cell is put on the tick column last, because Space acts on the current cell.
        s->Gruppen()->scrollToControl(g);
        betreten(fenster, g->body());
        v->setFocusedRowIndex(zeile);
        g->body()->setCurrentIndex(v->rowModel()->index(zeile, v->columnByFieldName(QStringLiteral("ISACTIVE"))->sourceColumn()));
        QTest::keyClick(g->body(), Qt::Key_Space);
        QApplication::processEvents();
    }
    // Reads the value held by the grid view, which may be an edit that has not been saved yet;
    // zeile() gives the stored counterpart.
    static QString anzeige(IndividualFieldsPage *s, int typ, int zeile)
    {
        grid::GridView *v = s->Ansicht(typ);
        return v->value(zeile, v->columnByFieldName(QStringLiteral("LABEL"))).toString();
    }
    // Asks the model's item flags, so the answer depends on the row: the caption can be edited in
    // an active row and is read-only in an inactive one.
    static bool beschriftungEditierbar(IndividualFieldsPage *s, int typ, int zeile)
    {
        grid::GridView *v = s->Ansicht(typ);
        return v->rowModel()->index(zeile, v->columnByFieldName(QStringLiteral("LABEL"))->sourceColumn()).flags() & Qt::ItemIsEditable;
    }
};

TEST_F(SeitenTest, TheTablesPageStoresFilterAndGridSwitchesOfTheGroupsEntered)
{
    // Banded and card switches the page does not show: they must come back as they were.
    live().GridEinstellungen()->geSetzeDBBandedTableViewEinstellungen(2, false);
    live().GridEinstellungen()->geSetzeDBCardViewEinstellungen(1, false);
    live().GridEinstellungen()->geSetzeDBTableViewEinstellungen(3, true);
    live().VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_Gridspeicherung);
    live().SpeichereAlleEinstellungenInDatenbank(nullptr);
    // Writes all switches as one string of 7 table, 9 banded and 3 card digits with slashes
    // between them. Table switch i is character i, so index 3 can be changed directly to build the
    // expected result.
    const auto schalter = [] {
        QString s;
        const ferolt::configuration::TGridEinstellungen &g = *live().GridEinstellungen();
        for (int i = 0; i < 7; ++i)
            s += g.geHoleDBTableViewEinstellungen(i) ? QLatin1Char('1') : QLatin1Char('0');
        s += QLatin1Char('/');
        for (int i = 0; i < 9; ++i)
            s += g.geHoleDBBandedTableViewEinstellungen(i) ? QLatin1Char('1') : QLatin1Char('0');
        s += QLatin1Char('/');
        for (int i = 0; i < 3; ++i)
            s += g.geHoleDBCardViewEinstellungen(i) ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    QString vorher = schalter();
    ASSERT_EQ(vorher.at(3), QLatin1Char('1'));
    // The expectation is the old state with table switch 3 turned off. Any other digit that
    // differs after saving means the page overwrote a switch it should have left alone.
    vorher[3] = QLatin1Char('0');

    // The step is queued before the dialog is opened, and the check of pending() afterwards proves
    // that it ran. A failed ASSERT in it leaves only the lambda, not the test.
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Tabellen *s = tabellen(k);
        ASSERT_TRUE(s);
        EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Lokal -> Tabellen"));
        EXPECT_EQ(s->Gruppen()->groupCount(), 3) << "card and banded groups are not shown";
        EXPECT_TRUE(s->TabellenEigenschaft(3)->isChecked());
        betreten(k, s->TabellenEigenschaft(3));
        QTest::keyClick(s->TabellenEigenschaft(3), Qt::Key_Space);
        s->Gruppen()->expandGroup(1);
        waehlenMitTastatur(k, s->Anzeige(Tabellen::Zahlungen), 3);
        waehlenMitTastatur(k, s->Anzeige(Tabellen::Rechnungen), 3);
        s->Gruppen()->expandGroup(2);
        waehlenMitTastatur(k, s->Datumswerte(Tabellen::Zahlungen), 2);
        waehlenMitTastatur(k, s->Datumswerte(Tabellen::Rechnungen), 1);
        k->ActionSpeichern->trigger();
    });
    // In these tests the call gives 0 when the dialog was left by saving and 254 when it was
    // cancelled.
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 10, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    // Ansicht / Datum of the payments and the invoices in the user's rows.
    EXPECT_EQ(lokal(71), QStringLiteral("3"));
    EXPECT_EQ(lokal(77), QStringLiteral("2"));
    EXPECT_EQ(lokal(69), QStringLiteral("3"));
    EXPECT_EQ(lokal(75), QStringLiteral("1"));
    // Reloading first makes the comparison cover what the database holds, not what the dialog left
    // in memory.
    live().HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    EXPECT_EQ(schalter(), vorher) << "only the column width of the table view is switched off";

    // The invoice list made afterwards starts in the quick view on the current month.
    ferolt::lookups::installPeriodFilterServices();
    TTabellenfilter *filter = glTabellenfilter();
    ASSERT_TRUE(filter);
    // The call loads the criteria for the invoice list into
    // tfAktuelleUebersichtsFilterKriterienZeitraum, so it must succeed before the two fields are
    // read. The stored 3 (setting 69) arrives as the quick view and the stored 1 (setting 75) as
    // the current month.
    ASSERT_EQ(filter->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaRechnungen), 0);
    EXPECT_EQ(filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzAnsichtsOption, tfzaoSchnellauswahl);
    EXPECT_EQ(filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption, tfzdoAktuellerMonat);

    // Both values come back on reopening; a page left untouched writes nothing.
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Tabellen *s = tabellen(k);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Anzeige(Tabellen::Zahlungen)->value().toInt(), 3);
        EXPECT_EQ(s->Datumswerte(Tabellen::Zahlungen)->value().toInt(), 2);
        EXPECT_EQ(s->Datumswerte(Tabellen::Rechnungen)->value().toInt(), 1);
        EXPECT_FALSE(s->TabellenEigenschaft(3)->isChecked());
        EXPECT_EQ(s->TabellenEigenschaft(4)->isChecked(), live().GridEinstellungen()->geHoleDBTableViewEinstellungen(4));
        EXPECT_EQ(s->Anzeige(Tabellen::Zahlungen)->items().at(3).description,
                  QStringLiteral("...soll in der Schnellansicht angezeigt werden."));
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 10, 0), 254);
    EXPECT_EQ(schritte->pending(), 0);
    // Puts the three switches back on and saves them, since later tests work on the same
    // configuration.
    live().GridEinstellungen()->geSetzeDBTableViewEinstellungen(3, true);
    live().GridEinstellungen()->geSetzeDBBandedTableViewEinstellungen(2, true);
    live().GridEinstellungen()->geSetzeDBCardViewEinstellungen(1, true);
    live().VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_Gridspeicherung);
    live().SpeichereAlleEinstellungenInDatenbank(nullptr);
}

// A stored date option the page's box does not offer (no restriction, yesterday, a from-to
// period) survives a visit of the page and a save of another list's choice.
TEST_F(SeitenTest, AStoredDateOptionTheBoxDoesNotOfferStaysAsStored)
{
    for (const TTabellenfilterZeitraumDatumsOption option : {tfzdoUneingeschraenkt, tfzdoGestern, tfzdoZeitraumVonBis}) {
        SCOPED_TRACE(int(option));
        live().TabellenFilterEinstellungen()->tfeRechnungen.DatumsOption = option;
        // The option is set directly on the live object, so its area has to be registered as
        // changed before saving. The assertion on setting 75 then makes sure that the starting
        // state really is in the database.
        live().VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_TabellenfilterWerte);
        live().SpeichereAlleEinstellungenInDatenbank(nullptr);
        ASSERT_EQ(lokal(75), QString::number(int(option)));
        schritte->add([](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Tabellen *s = tabellen(k);
            ASSERT_TRUE(s);
            s->Gruppen()->expandGroup(2);
            // Only the payments' date is chosen. The save therefore writes the filter values while
            // the invoices' box has no entry for its stored option, which is the case under test.
            waehlenMitTastatur(k, s->Datumswerte(Tabellen::Zahlungen), 2);
            k->ActionSpeichern->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 10, 0), 0);
        EXPECT_EQ(schritte->pending(), 0);
        EXPECT_EQ(lokal(77), QStringLiteral("2"));
        EXPECT_EQ(lokal(75), QString::number(int(option))) << "the invoices' option as stored, not the month";
    }
}

TEST_F(SeitenTest, ANewCompanyHasTwentyInactiveRowsOfEachKind)
{
    // Uses a newly created database, because the fixture's own rows come from felderZuruecksetzen
    // and would say nothing about what a new company gets.
    testsupport::FreshDatabase neu;
    db::FbQuery q(&neu.connection(), nullptr);
    q.sql() << QStringLiteral("select FIELD_TYPE, count(*), min(ID), max(ID), sum(iif(LABEL = '(nicht aktiviert)' and "
                              "ISACTIVE = 0, 1, 0)) from SYS_INDIVIDUAL_FIELDS group by FIELD_TYPE order by FIELD_TYPE");
    q.open();
    int typ = 0;
    // typ counts the groups as they arrive in order, so a missing kind shows as a mismatch at
    // once. For kind 6 the expected IDs run from 101 to 120.
    for (; !q.eof(); q.next()) {
        ++typ;
        EXPECT_EQ(q.fieldByIndex(0).asInteger(), typ);
        EXPECT_EQ(q.fieldByIndex(1).asInteger(), 20);
        EXPECT_EQ(q.fieldByIndex(2).asInteger(), (typ - 1) * 20 + 1) << "row n of a kind is INDIVIDUALnn";
        EXPECT_EQ(q.fieldByIndex(3).asInteger(), typ * 20);
        EXPECT_EQ(q.fieldByIndex(4).asInteger(), 20);
    }
    EXPECT_EQ(typ, 14);
    db::FbQuery g(&neu.connection(), nullptr);
    // An increment of 0 reads the generator without advancing it. It has to stand at 280, the
    // highest ID in use, so that the next value drawn is 281 and does not collide with an existing
    // row.
    g.sql() << QStringLiteral("select gen_id(SYS_INDIV_FIELDS_PRIMARYKEY, 0) from RDB$DATABASE");
    g.open();
    EXPECT_EQ(g.fieldByIndex(0).asInteger(), 280);
}

TEST_F(SeitenTest, TickingNamesTheFieldAndPutsTheCursorIntoItsCaption)
{
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        IndividualFieldsPage *s = felder(k, 6);
        ASSERT_TRUE(s);
        QStringList gruppen;
        for (int i = 0; i < s->Gruppen()->groupCount(); ++i)
            gruppen << s->Gruppen()->group(i)->caption();
        EXPECT_EQ(gruppen, (QStringList{QStringLiteral("Kunden"), QStringLiteral("Lieferanten"), QStringLiteral("Produkte")}));
        // Finds the label by its object name. A missing label gives an empty string, so the
        // comparison fails with a message instead of following a null pointer.
        const auto beschreibung = [s](const char *wort) {
            auto *l = s->findChild<QLabel *>(QStringLiteral("lblIndividuelleFelder") + QLatin1String(wort));
            return l ? l->text() : QString();
        };
        EXPECT_EQ(beschreibung("Kunden"), QStringLiteral("Hier können Sie individuelle Felder für Kunden verwalten."));
        EXPECT_EQ(beschreibung("Lieferanten"), QStringLiteral("Hier können Sie individuelle Felder für Lieferanten verwalten."));
        EXPECT_EQ(beschreibung("Produkte"), QStringLiteral("Hier können Sie individuelle Felder für Produkte verwalten."));
        QStringList spalten;
        for (grid::GridColumn *c : s->Ansicht(1)->visibleColumns())
            spalten << c->fieldName();
        EXPECT_EQ(spalten, (QStringList{QStringLiteral("ISACTIVE"), QStringLiteral("LABEL")}));
        EXPECT_EQ(s->Ansicht(1)->rowCount(), 20);
        EXPECT_EQ(s->Ansicht(5)->rowCount(), 20);
        EXPECT_FALSE(s->Raster(3)) << "no prospects";
        EXPECT_EQ(anzeige(s, 1, 0), QStringLiteral("Branche"));
        EXPECT_FALSE(beschriftungEditierbar(s, 1, 2));

        // Switched on and off again: the inactive caption, read-only.
        haken(k, s, 1, 4);
        // Ticking opens an editor in the caption cell. It is closed first, so that the next Space
        // reaches the tick and is not typed into the caption.
        if (QWidget *offen = s->Raster(1)->cellEditor())
            QTest::keyClick(offen, Qt::Key_Escape);
        haken(k, s, 1, 4);
        EXPECT_EQ(anzeige(s, 1, 4), QStringLiteral("(nicht aktiviert)"));
        EXPECT_FALSE(beschriftungEditierbar(s, 1, 4));

        // A caption longer than the column holds is cut to its fifty characters.
        haken(k, s, 1, 6);
        auto *editor = qobject_cast<QLineEdit *>(s->Raster(1)->cellEditor());
        ASSERT_TRUE(editor);
        editor->selectAll();
        // Sixty characters are typed over the suggested caption; row 6 is ID 7, where exactly
        // fifty are expected after saving.
        QTest::keyClicks(editor, QString(60, QLatin1Char('x')));
        QTest::keyClick(editor, Qt::Key_Return);

        haken(k, s, 1, 2);
        // The suggested caption carries the one-based number of the row in two digits, so row 2
        // becomes 03.
        EXPECT_EQ(anzeige(s, 1, 2), QStringLiteral("Individuelles Feld 03"));
        EXPECT_TRUE(beschriftungEditierbar(s, 1, 2));
        editor = qobject_cast<QLineEdit *>(s->Raster(1)->cellEditor());
        ASSERT_TRUE(editor) << "the cursor is in the caption";
        EXPECT_EQ(editor->text(), QStringLiteral("Individuelles Feld 03"));
        // Selecting everything makes the typed text replace the suggestion instead of being added
        // to it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Branche 2"));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(anzeige(s, 1, 2), QStringLiteral("Branche 2"));
        // Saved while this row is still being edited.
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 6, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    // Rows 0, 2, 4 and 6 of kind 1 are IDs 1, 3, 5 and 7: the untouched field, the renamed one,
    // the one switched on and off, and the shortened one.
    EXPECT_EQ(zeile(1), QStringLiteral("Branche:-1"));
    EXPECT_EQ(zeile(3), QStringLiteral("Branche 2:-1"));
    EXPECT_EQ(zeile(5), QStringLiteral("(nicht aktiviert):0"));
    EXPECT_EQ(zeile(7), QString(50, QLatin1Char('x')) + QStringLiteral(":-1"));
    // What the editors read: the captions of the customers' fields at INDIVIDUAL01 and 03.
    const auto &f = *live().IndividuelleFelder();
    EXPECT_EQ(f.Kunden(0).Beschriftung, QStringLiteral("Branche"));
    EXPECT_TRUE(f.Kunden(0).Aktiviert);
    EXPECT_EQ(f.Kunden(2).Beschriftung, QStringLiteral("Branche 2"));
    EXPECT_TRUE(f.Kunden(2).Aktiviert);
    EXPECT_FALSE(f.Kunden(1).Aktiviert);

    // The contact editor of Müller Haustechnik GmbH opened now shows both.
    ferolt::contacts::installContactEditorWindow();
    // Grants every right while the contact editor is open, so that the test depends on the fields
    // alone. The set of rights kept by the fixture decides again once the editor has closed.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    bool gesehen = false;
    schritte->add([&](QDialog *d) {
        auto *w = qobject_cast<ferolt::contacts::TFO_KontakteNeuBearbeiten01 *>(d);
        ASSERT_TRUE(w);
        // Set inside the step, so that the check after the call fails if the editor never opened
        // and none of the expectations ran.
        gesehen = true;
        for (const auto &[i, text] : {std::pair{0, "Branche:"}, {2, "Branche 2:"}}) {
            EXPECT_EQ(w->RzLabelIndividuellesFeld()[size_t(i)]->text(), QLatin1String(text));
            EXPECT_FALSE(w->RzLabelIndividuellesFeld()[size_t(i)]->isHidden());
            EXPECT_FALSE(w->cxDBTextEditIndividuellesFeld()[size_t(i)]->isHidden());
            EXPECT_TRUE(w->cxDBTextEditIndividuellesFeld()[size_t(i)]->isEnabled());
        }
        // Index 1 stands for ID 2, which was never switched on, so its input has to stay hidden
        // between two visible ones.
        EXPECT_TRUE(w->cxDBTextEditIndividuellesFeld()[1]->isHidden());
        w->ButtonAbbrechen()->click();
    });
    ferolt::contacts::KontaktBearbeiten(nullptr, 1, false, false);
    EXPECT_TRUE(gesehen);
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
}

TEST_F(SeitenTest, LeavingARowAnotherWorkstationHoldsReportsItAndKeepsTheEdit)
{
    // A second connection to the same database plays the other workstation. The transaction is
    // declared after the connection it points to, so it is destroyed first.
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma->dm->IB_ConnectionMain.params());
    db::FbTransaction halter(zweite.get());
    halter.start();
    // Writes the caption the row already has. The uncommitted update is enough to hold ID 22 (kind
    // 2, row 1), and the data does not change.
    zweite->executeImmediate(QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = '(nicht aktiviert)' where ID = 22"), &halter);
    // Empties the recorded requests, so that the first one found later was raised during this
    // test.
    firma->dialoge.clear();
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        IndividualFieldsPage *s = felder(k, 6);
        ASSERT_TRUE(s);
        s->Gruppen()->expandGroup(1);
        haken(k, s, 2, 1);
        if (QWidget *offen = s->Raster(2)->cellEditor())
            QTest::keyClick(offen, Qt::Key_Escape);
        // Going to row 3 means leaving row 1, which triggers the write that meets the held row.
        // The move is refused, so the Space does not switch row 3 on, and row 1 keeps its new
        // caption for another try.
        haken(k, s, 2, 3);
        ASSERT_GE(firma->dialoge.requests().size(), 1);
        EXPECT_TRUE(firma->dialoge.requests().first().text.startsWith(
            QStringLiteral("Fehler beim Speichern der individuellen Felder aufgetreten.")))
            << firma->dialoge.requests().first().text.toStdString();
        EXPECT_EQ(anzeige(s, 2, 3), QStringLiteral("(nicht aktiviert)")) << "the row left stays as it was";
        EXPECT_EQ(anzeige(s, 2, 1), QStringLiteral("Individuelles Feld 02"));
        k->ActionAbbrechen->trigger();
    });
    KonfigurationsDialogAnzeigen(nullptr, 6, 1);
    // The other transaction is given up only after the dialog has closed, so the row stays held
    // for the whole step. What is read next shows that the cancelled edit never reached the table.
    halter.rollback();
    EXPECT_EQ(zeile(22), QStringLiteral("(nicht aktiviert):0"));
}

TEST_F(SeitenTest, SavingSwitchesOffFieldsCaptionedAsInactiveInAnyCaseOrEmpty)
{
    // Differs from the inactive caption in case and in the blanks around it. Saving has to ignore
    // both, switch the field off and store the plain form of the caption.
    sql(QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = ' (NICHT aktiviert) ', ISACTIVE = -1 where ID = 101"));
    // ID 181 is row 0 of kind 10, since (181 - 1) / 20 + 1 = 10. The page opens with it active and
    // without a caption.
    sql(QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = '', ISACTIVE = -1 where ID = 181"));
    // The counterpart with a real caption, which has to come through the same save unchanged.
    sql(QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Projekt', ISACTIVE = -1 where ID = 102"));
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        IndividualFieldsPage *s = felder(k, 7);
        ASSERT_TRUE(s);
        QStringList gruppen;
        for (int i = 0; i < s->Gruppen()->groupCount(); ++i)
            gruppen << s->Gruppen()->group(i)->caption();
        EXPECT_EQ(gruppen.join(QLatin1Char(',')), QStringLiteral("Angebote,Aufträge,Lieferscheine,Rechnungen,Mahnungen,"
                                                                 "Gutschriften,Briefe,Preisanfragen,Bestellungen"));
        // A caption typed as the inactive one, in the row still being edited.
        haken(k, s, 6, 2);
        auto *editor = qobject_cast<QLineEdit *>(s->Raster(6)->cellEditor());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("(nicht AKTIVIERT)  "));
        QTest::keyClick(editor, Qt::Key_Return);
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 7, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(zeile(101), QStringLiteral("(nicht aktiviert):0"));
    EXPECT_EQ(zeile(103), QStringLiteral("(nicht aktiviert):0"));
    EXPECT_EQ(zeile(181), QStringLiteral("(nicht aktiviert):0")) << "a dunning field without caption";
    EXPECT_EQ(zeile(102), QStringLiteral("Projekt:-1"));
    EXPECT_FALSE(live().IndividuelleFelder()->Angebote(0).Aktiviert);
    EXPECT_TRUE(live().IndividuelleFelder()->Angebote(1).Aktiviert);
}

TEST_F(SeitenTest, SwitchingAllOffTouchesOnlyItsGroupNeedsTheRightAndGoesWithAbbrechen)
{
    sql(QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Lieferweg', ISACTIVE = -1 where ID = 21"));
    // Both are products (kind 5), in rows 0 and 4. The second one shows that the link reaches
    // beyond the first row of its group.
    sql(QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Farbe', ISACTIVE = -1 where ID in (81, 85)"));
    live().IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
    // Taken after the captions were prepared, so that cancelling can be checked against all 280
    // rows and not just the ones clicked.
    const QString vorher = alleZeilen();
    firma->dialoge.clear();
    // Without the right at the moment of the click: the message, nothing changed.
    schritte->add([this](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        IndividualFieldsPage *s = felder(k, 6);
        ASSERT_TRUE(s);
        // The right is missing only while the link is activated. The page was opened with it, so
        // the refusal has to come from a check made at the click.
        rechte.remove(GlobalesRecht);
        emit s->DeaktivierenLink(5)->linkActivated(QStringLiteral("#"));
        rechte.insert(GlobalesRecht);
        ASSERT_EQ(firma->dialoge.requests().size(), 1);
        EXPECT_EQ(firma->dialoge.last().text, FehlendeRechteMeldung);
        EXPECT_EQ(anzeige(s, 5, 0), QStringLiteral("Farbe"));
        // With it, then cancelled: every row as it was.
        emit s->DeaktivierenLink(5)->linkActivated(QStringLiteral("#"));
        EXPECT_EQ(anzeige(s, 5, 0), QStringLiteral("(nicht aktiviert)"));
        grid::GridView *v = s->Ansicht(5);
        EXPECT_EQ(v->value(4, v->columnByFieldName(QStringLiteral("ISACTIVE"))).toInt(), 0) << "switched off, not only renamed";
        // Adds a change in another group, so that cancelling has to undo both the link's work and
        // a single tick.
        haken(k, s, 1, 1);
        k->ActionAbbrechen->trigger();
    });
    schritte->add([](QDialog *frage) { frage->done(QDialog::Accepted); }); // "discard the changes?" if asked
    KonfigurationsDialogAnzeigen(nullptr, 6, 0);
    EXPECT_EQ(alleZeilen(), vorher);
    EXPECT_TRUE(live().IndividuelleFelder()->Produkte(0).Aktiviert);

    // The step for the question may still be waiting if no question came up. A new queue keeps it
    // from being run on the next dialog.
    schritte = std::make_unique<testsupport::ModalSteps>();
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        IndividualFieldsPage *s = felder(k, 6);
        ASSERT_TRUE(s);
        s->Gruppen()->expandGroup(2);
        emit s->DeaktivierenLink(5)->linkActivated(QStringLiteral("#"));
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 6, 0), 0);
    EXPECT_EQ(text(QStringLiteral("select count(*) from SYS_INDIVIDUAL_FIELDS where FIELD_TYPE = 5 and ISACTIVE = 0 and "
                                  "LABEL = '(nicht aktiviert)'")),
              QStringLiteral("20"));
    // One field each of the customers and the suppliers stays active, although the products on the
    // same page were all switched off.
    EXPECT_EQ(zeile(1), QStringLiteral("Branche:-1"));
    EXPECT_EQ(zeile(21), QStringLiteral("Lieferweg:-1"));
    EXPECT_FALSE(live().IndividuelleFelder()->Produkte(0).Aktiviert);
}

TEST_F(SeitenTest, TheCallersGroupOpensOnTheFieldsPages)
{
    struct Fall
    {
        // gruppe is the number a caller passes and not always the position on the page: page 6 has
        // three groups, yet 4 opens the third one, "Produkte".
        int seite, gruppe;
        const char *offen;
    };
    for (const Fall &f : {Fall{6, 0, "Kunden"}, Fall{6, 1, "Lieferanten"}, Fall{6, 4, "Produkte"}, Fall{7, 2, "Lieferscheine"},
                          Fall{10, 0, "Eigenschaften Standardtabelle"}}) {
        schritte->add([f](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            ASSERT_TRUE(k);
            // The page is fetched without calling SeiteAnzeigen, so that nothing but the arguments
            // of the dialog call decides which group is open.
            ConfigurationPage *s = k->Seite(f.seite);
            ASSERT_TRUE(s);
            QStringList offen;
            // Collects every expanded group, so the comparison also fails if a second one is open
            // beside the expected one.
            for (int i = 0; i < s->Gruppen()->groupCount(); ++i)
                if (s->Gruppen()->isExpanded(i))
                    offen << s->Gruppen()->group(i)->caption();
            EXPECT_EQ(offen, QStringList{QString::fromUtf8(f.offen)}) << f.seite << "/" << f.gruppe;
            k->ActionAbbrechen->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, f.seite, f.gruppe), 254);
        EXPECT_EQ(schritte->pending(), 0);
    }
}

} // namespace

// A quote field switched on and captioned: a new quote's page "Individuelle Felder" shows it after
// "Speichern", and not after "Abbrechen".
TEST_F(SeitenTest, ANewQuoteShowsTheQuoteFieldSavedAndNotACancelledOne)
{
    AngebotsBearbeitungRegistrieren();
    // Makes a new quote, reads caption and enabled state of its first individual field and
    // discards the quote, so it can be called as often as needed. Without a frame it gives an
    // empty text and false, which is why the frame is checked separately.
    const auto neuesAngebot = []() {
        db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
        tr.start();
        QWidget host;
        new QVBoxLayout(&host);
        ferolt::processing::TVorgangsVerarbeitung r(TVorgangsArt(0));
        EXPECT_EQ(r.newDocument(&tr, {}, &host), 0);
        std::pair<QString, bool> feld;
        auto *m = dynamic_cast<ferolt::processing::PositionDocumentModule *>(r.moduleAt(0));
        auto *f = m ? dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(m->Frame()) : nullptr;
        EXPECT_TRUE(f);
        if (f) {
            // The page is brought up before its label and edit are read.
            kopfSeiteZeigen(*f, QStringLiteral("Individ. Felder"));
            feld = {f->IndividuelleFelder()->Labels[0]->text(), f->IndividuelleFelder()->Edits[0]->isEnabled()};
        }
        // The modules are released while their transaction is still open; the rollback then
        // removes what the new quote wrote. The result was copied into feld beforehand, because
        // the widgets may not outlast this point.
        r.AlleDatenModuleFreigeben();
        tr.rollback();
        return feld;
    };
    EXPECT_FALSE(neuesAngebot().second) << "the demo has no quote field";
    // Cancelling comes first because haken() toggles. After a cancelled pass the field is still
    // off and the second tick switches it on; after a saved pass the same tick would switch it
    // off.
    for (const bool speichern : {false, true}) {
        SCOPED_TRACE(speichern);
        // Starts each pass with an empty queue, since the answer to the question below is used
        // only if the question is asked.
        schritte = std::make_unique<testsupport::ModalSteps>();
        schritte->add([speichern](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            IndividualFieldsPage *s = felder(k, 7);
            ASSERT_TRUE(s);
            haken(k, s, 6, 0);
            auto *editor = qobject_cast<QLineEdit *>(s->Raster(6)->cellEditor());
            ASSERT_TRUE(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("Projekt"));
            QTest::keyClick(editor, Qt::Key_Return);
            (speichern ? k->ActionSpeichern : k->ActionAbbrechen)->trigger();
        });
        schritte->add([](QDialog *frage) { frage->done(QDialog::Accepted); }); // "discard the changes?" if asked
        KonfigurationsDialogAnzeigen(nullptr, 7, 0);
        const auto [text, an] = neuesAngebot();
        EXPECT_EQ(an, speichern);
        // The editor adds a colon to the caption. After cancelling, the label still shows the
        // inactive caption, and the edit is disabled.
        EXPECT_EQ(text, speichern ? QStringLiteral("Projekt:") : QStringLiteral("(nicht aktiviert):"));
    }
    sql(QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = '(nicht aktiviert)', ISACTIVE = 0 where ID = 101"));
    live().IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
}
