/*
 * Drives the document store page, link 9 of the configuration dialog, through keys and actions and
 * checks what reaches the grid, the live configuration and the database. A test queues a step and
 * then calls KonfigurationsDialogAnzeigen, which blocks while the step works on the open dialog
 * and ends it with Speichern (result 0) or Abbrechen (result 254). Message boxes and file choices
 * are answered from firma->dialoge, so an answer must be queued before the action that asks.
 * Icons, documents and settings live in a company shared by the suite, so tests that save put the
 * old values back.
 */
#include "KonfigurationsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "FreshDatabase.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DokumentenVerwaltung.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigen01.h"
#include "configuration/dialog/uFR_Konfiguration_G_Dokumentenverwaltung01.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "reporting/documentstore/uFO_DateiIconNeuBearbeiten01.h"
#include "reporting/documentstore/uFO_DokumentImportOptionenAnzeigen01.h"
#include "reporting/documentstore/uFR_Dokumentenverwaltung01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using namespace ferolt::configurationdialog;
using Seite = TFR_Konfiguration_G_Dokumentenverwaltung01;

namespace {

// Has to match the page's message character for character; the tests use it to tell the page's own
// question from that of the delete routine.
const QString InVerwendung = QStringLiteral("Dieses Icon wird schon in den Dokumenten verwendet. Möchten Sie das Icon trotzdem löschen?");

// The page as the program registers it, the shipped icons in a folder of the test.
class DokumentenSeiteTest : public KonfigurationsTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it checks that the company exists and loads the configuration on
        // which the steps below build.
        KonfigurationsTest::SetUp();
        DokumentenverwaltungSeiteRegistrieren();
        // Noting the link lets the base TearDown take this page's registration back too.
        registriert << 9;
        if (!icons)
            icons = std::make_unique<testsupport::TempFolder>();
        Global()->glPfade->pfDateiIcons = icons->path() + QLatin1Char('/');
        // The icon path must be set before this call, which provides the shipped icons; any result
        // but 0 ends the test before its body runs.
        ASSERT_EQ(DateiIconsBereitstellen(nullptr), 0);
        // Drops what was recorded during the setup, so that the request counts in the tests start
        // at zero.
        firma->dialoge.clear();
    }
    static TKonfiguration &live() { return *Global()->glKonfiguration; }
    // Switches to the page before fetching it. The result is null for a missing dialog or a page
    // of another type, so most steps assert it first.
    static Seite *seite(TFO_KonfigurationAnzeigen01 *k)
    {
        if (!k)
            return nullptr;
        k->SeiteAnzeigen(9);
        return qobject_cast<Seite *>(k->Seite(9));
    }
    static void betreten(QWidget *fenster, QWidget *w)
    {
        QApplication::setActiveWindow(fenster);
        w->setFocus();
        // Lets the focus change be handled before the caller sends keys, so that they arrive at a
        // control that has been entered.
        QApplication::processEvents();
    }
    // Reads the names from the grid in row order, not from the database, so a test sees what the
    // user would see, uncommitted changes included.
    static QStringList typen(Seite *s)
    {
        QStringList l;
        grid::GridView *v = s->cxGridDateiIconsDBTableView;
        for (int r = 0; r < v->rowCount(); ++r)
            l << v->value(r, v->columnByFieldName(QStringLiteral("FILETYPENAME"))).toString();
        return l;
    }
    // Selects the rows of the icons named, as Ctrl+clicks do.
    static void waehlen(Seite *s, const QStringList &namen)
    {
        grid::GridView *v = s->cxGridDateiIconsDBTableView;
        // The old selection goes first because the rows are then added one by one. A name that is
        // not in the grid is skipped without a message.
        v->clearSelection();
        for (int r = 0; r < v->rowCount(); ++r)
            if (namen.contains(v->value(r, v->columnByFieldName(QStringLiteral("FILETYPENAME"))).toString()))
                v->selectRow(r, true);
    }
    // Gives 0 when no icon has this name, since the placeholder for a missing row is not a number.
    static int iconID(const QString &name)
    {
        return text(QStringLiteral("select ID from SUP_FILETYPE_ICONS where FILETYPENAME = '%1'").arg(name)).toInt();
    }
    QString png(int kante)
    {
        QImage bild(kante, kante, QImage::Format_ARGB32);
        bild.fill(Qt::blue);
        // The name is fixed, so a second call in the same test overwrites the first picture.
        const QString pfad = dateien.file(QStringLiteral("vektor.png"));
        bild.save(pfad, "PNG");
        return pfad;
    }
    static ferolt::ui::DialogAnswer antwort(int knopf)
    {
        ferolt::ui::DialogAnswer a;
        a.result = knopf;
        return a;
    }
    // Shared by the tests and made on first use, whereas dateien below is new for each test and
    // goes with it.
    static inline std::unique_ptr<testsupport::TempFolder> icons;
    testsupport::TempFolder dateien;
};

TEST_F(DokumentenSeiteTest, ThePageShowsTheStoreSwitchesAndTheShippedIcons)
{
    // The step has to be queued before the dialog opens, because the opening call returns only
    // after the dialog is closed.
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Seite *s = seite(k);
        ASSERT_TRUE(s);
        EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Global -> Dokumentenverwaltung"));
        const ferolt::configuration::TDokumentenVerwaltung &dv = *live().DokumentenVerwaltung();
        EXPECT_EQ(s->BereichAktiv(Seite::Kunden)->isChecked(), dv.KundenAktiv);
        EXPECT_EQ(s->BereichAktiv(Seite::Rechnungen)->isChecked(), dv.RechnungenAktiv);
        EXPECT_TRUE(dv.RechnungenAktiv) << "the demo keeps invoice documents";
        for (int b : {Seite::Interessenten, Seite::AllgemeineKontakte}) {
            // isVisibleTo asks whether the switch would show if the page did, so the check does
            // not depend on the page itself being on the screen.
            EXPECT_FALSE(s->BereichAktiv(b)->isVisibleTo(s));
            EXPECT_FALSE(s->BereichAktiv(b)->isEnabled());
        }
        s->Gruppen()->expandGroup(Seite::GruppeDateiIcons);
        // The comparison includes the order. A later test relies on these five rows when it looks
        // for a new icon at row index 5.
        EXPECT_EQ(typen(s), (QStringList{QStringLiteral("PDF-Dokumente"), QStringLiteral("Textdokumente"), QStringLiteral("Tabellen"),
                                         QStringLiteral("Bilder"), QStringLiteral("Archive")}));
        grid::GridView *v = s->cxGridDateiIconsDBTableView;
        EXPECT_EQ(v->displayText(0, v->columnByFieldName(QStringLiteral("FILEEXTENSIONS"))), QStringLiteral(".pdf"));
        // Each row shows its picture in the icon column.
        const int spalte = v->columnByFieldName(QStringLiteral("ID"))->sourceColumn();
        for (int r = 0; r < v->rowCount(); ++r)
            EXPECT_FALSE(v->rowModel()->index(r, spalte).data(Qt::DecorationRole).value<QPixmap>().isNull()) << r;
        // Editing needs exactly one selected row: it is off with none, on with "Bilder", and off
        // again with two, while deleting stays possible for several.
        EXPECT_FALSE(s->ActionDateiIconsBearbeiten->isEnabled());
        waehlen(s, {QStringLiteral("Bilder")});
        EXPECT_TRUE(s->ActionDateiIconsBearbeiten->isEnabled());
        waehlen(s, {QStringLiteral("Bilder"), QStringLiteral("Archive")});
        EXPECT_FALSE(s->ActionDateiIconsBearbeiten->isEnabled());
        EXPECT_TRUE(s->ActionDateiIconsLoeschen->isEnabled());
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 9, 1), 254);
    // Proves that the step really ran; otherwise a dialog that did not open would skip the
    // expectations inside it unnoticed.
    EXPECT_EQ(schritte->pending(), 0);
}

TEST_F(DokumentenSeiteTest, SavedSwitchesReachTheStoreAndAbbrechenKeepsThem)
{
    // Both steps make the same changes, so the two runs differ in nothing but how the dialog is
    // closed.
    const auto aendern = [](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Seite *s = seite(k);
        ASSERT_TRUE(s);
        QCheckBox *rechnungen = s->BereichAktiv(Seite::Rechnungen);
        betreten(k, rechnungen);
        // Space toggles the box. The invoices start switched on, so this switches them off, in the
        // cancelled run as well as in the saved one.
        QTest::keyClick(rechnungen, Qt::Key_Space);
        waehlenMitTastatur(k, s->cxImageComboBoxDokumentenverwaltungStandardImportOption, int(dioKopieren));
        betreten(k, s->cxRadioButtonDokumentenVerwaltungTabAnsichtMehrzeilig);
        QTest::keyClick(s->cxRadioButtonDokumentenVerwaltungTabAnsichtMehrzeilig, Qt::Key_Space);
    };
    // Steps are used up in the order they were added: this one serves the first opening of the
    // dialog, the saving one below the second.
    schritte->add([&](QDialog *d) {
        aendern(d);
        dialog(d)->ActionAbbrechen->trigger();
    });
    schritte->add([&](QDialog *d) {
        aendern(d);
        dialog(d)->ActionSpeichern->trigger();
    });
    // The store's work area as it is made now, with every right, so that only the settings decide
    // its tabs; the check runs on the frame before it goes.
    const auto frame = [this](const std::function<void(TFR_Dokumentenverwaltung01 &, QWidget &)> &pruefen) {
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        QWidget panel;
        // The panel is a local parent of the frame, so the frame has to be released before this
        // lambda returns.
        auto *f = static_cast<TFR_Dokumentenverwaltung01 *>(DokumentenverwaltungFrameErzeugen(nullptr, &panel, dkaAlle, 0, false));
        EXPECT_TRUE(f);
        if (f)
            pruefen(*f, panel);
        DokumentenverwaltungFrameFreigeben();
        // Back to the rights of the test, because the dialog opened next is to be judged by them
        // again.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
    };
    const auto tabs = [](TFR_Dokumentenverwaltung01 &f) {
        QStringList l;
        // A switched-off tab stays in the bar and is merely hidden, so count alone would not show
        // the difference.
        for (int i = 0; i < f.RzPageControlDokumente->count(); ++i)
            if (f.RzPageControlDokumente->isTabVisible(i))
                l << f.RzPageControlDokumente->tabText(i);
        return l;
    };
    KonfigurationsDialogAnzeigen(nullptr, 9, 0);
    EXPECT_TRUE(live().DokumentenVerwaltung()->RechnungenAktiv) << "Abbrechen";
    frame([&](TFR_Dokumentenverwaltung01 &f, QWidget &panel) {
        EXPECT_TRUE(tabs(f).contains(QStringLiteral("Rechnungen"))) << "Abbrechen keeps the tab";
        EXPECT_TRUE(f.RzPageControlDokumente->isVisibleTo(&panel)) << "and the one-line tabs";
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 9, 0), 0);
    EXPECT_EQ(schritte->pending(), 0);
    // Taken after the save, because saving reloads the configuration and the check is meant for
    // the new state.
    const ferolt::configuration::TDokumentenVerwaltung &dv = *live().DokumentenVerwaltung();
    EXPECT_FALSE(dv.RechnungenAktiv);
    EXPECT_EQ(dv.StandardImportOption, dioKopieren);
    EXPECT_EQ(dv.TabAnsicht, taMehrzeilig);
    frame([&](TFR_Dokumentenverwaltung01 &f, QWidget &panel) {
        const QStringList t = tabs(f);
        EXPECT_FALSE(t.contains(QStringLiteral("Rechnungen"))) << t.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("Kunden"))) << t.join(QLatin1Char(',')).toStdString();
        // "mehrzeilige Ansicht": the tabs stand on several lines, one button each.
        EXPECT_FALSE(f.RzPageControlDokumente->isVisibleTo(&panel));
        // The assertion leaves just this lambda, which keeps the lines below from working on a row
        // of buttons that is not shown.
        ASSERT_TRUE(f.RzTabZeilen->isVisibleTo(&panel));
        EXPECT_GE(f.RzTabZeilen->layout()->count(), 2);
        QStringList knoepfe;
        for (auto *b : f.RzTabZeilen->findChildren<QToolButton *>())
            knoepfe << b->text();
        // Compares captions and order: the buttons must be the visible tabs, one for one, without
        // the hidden "Rechnungen".
        EXPECT_EQ(knoepfe, t);
        for (auto *b : f.RzTabZeilen->findChildren<QToolButton *>())
            if (b->text() == QStringLiteral("Lieferanten"))
                b->click();
        // The tab bar is hidden in this view but still holds the current page, so a click on a
        // button has to move its index.
        EXPECT_EQ(f.RzPageControlDokumente->tabText(f.RzPageControlDokumente->currentIndex()), QStringLiteral("Lieferanten"));
    });
    // The store's import dialog opens with copying chosen.
    {
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        // Set inside the step, so the test fails if the import dialog does not come up at all.
        bool gesehen = false;
        schritte->add([&](QDialog *d) {
            auto *w = qobject_cast<TFO_DokumentImportOptionenAnzeigen01 *>(d);
            ASSERT_TRUE(w);
            gesehen = true;
            EXPECT_TRUE(w->cxRadioButtonOptionKopieren->isChecked());
            EXPECT_FALSE(w->cxRadioButtonOptionVerschieben->isChecked());
            // Closes the dialog without importing anything; the preset option is all that is
            // checked here.
            d->reject();
        });
        DokumentImportOptionenAnzeigen(nullptr, dkhImport, dkaKunden, 1, {}, {});
        EXPECT_TRUE(gesehen);
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
    }
    // The saved changes would reach the following tests, one of which expects invoices to be on.
    // The values are set in the live object, their area is registered as changed, and then they
    // are saved.
    live().DokumentenVerwaltung()->RechnungenAktiv = true;
    live().DokumentenVerwaltung()->StandardImportOption = dioKeineAngabe;
    live().DokumentenVerwaltung()->TabAnsicht = taEinzeilig;
    live().VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Dokumentenverwaltung);
    live().SpeichereAlleEinstellungenInDatenbank(nullptr);
}

TEST_F(DokumentenSeiteTest, ANewIconShowsAtOnceAndGoesWithTheCancelledDialog)
{
    const QString bild = png(32);
    // Filled while the dialog is open and needed after it has closed, to look for the icon that
    // was cancelled.
    int neueID = 0;
    schritte->add([&](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Seite *s = seite(k);
        ASSERT_TRUE(s);
        // Queued from within the running step: the "Neu" action opens a second modal dialog and
        // does not return until this inner step has closed it.
        schritte->add([&](QDialog *icon) {
            auto *f = qobject_cast<TFO_DateiIconNeuBearbeiten01 *>(icon);
            ASSERT_TRUE(f);
            QTest::keyClicks(f->cxDBTextEditName, QStringLiteral("Vektorgrafiken"));
            QTest::keyClicks(f->cxTextEditNeueDateiEndung, QStringLiteral(".svg"));
            f->ActionDateiEndungHinzufuegenExecute();
            ferolt::ui::DialogAnswer a = antwort(ferolt::ui::ButtonOk);
            a.files << bild;
            // Loading the icon asks for a file, so the answer with the picture's path has to wait
            // in the queue before the action runs.
            firma->dialoge.queue(a);
            f->ActionIconLadenExecute();
            f->speichernAction()->trigger();
        });
        s->ActionDateiIconsNeu->trigger();
        // The five shipped icons and the new one.
        EXPECT_EQ(typen(s).size(), 6);
        EXPECT_TRUE(typen(s).contains(QStringLiteral("Vektorgrafiken")));
        neueID = Global()->glDateiIcons->HoleDateiIconIDZuDateiendung(QStringLiteral(".svg"));
        // An extension without an icon gives 0, as the check after the cancel shows, so a value
        // above 5 means found and beyond the five shipped icons.
        EXPECT_GT(neueID, 5) << "the program-wide icons know it at once";
        grid::GridView *v = s->cxGridDateiIconsDBTableView;
        const int spalte = v->columnByFieldName(QStringLiteral("ID"))->sourceColumn();
        // Row index 5 is the sixth row, where the new icon is expected behind the shipped ones.
        EXPECT_FALSE(v->rowModel()->index(5, spalte).data(Qt::DecorationRole).value<QPixmap>().isNull());
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 9, 1), 254);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_FILETYPE_ICONS where FILETYPENAME = 'Vektorgrafiken'")), QStringLiteral("0"));
    // The cancel has to clear the icons held in memory as well as the table row: the extension is
    // unknown again, and the old ID has no picture, which shows as a negative index.
    EXPECT_EQ(Global()->glDateiIcons->HoleDateiIconIDZuDateiendung(QStringLiteral(".svg")), 0);
    EXPECT_LT(Global()->glDateiIcons->HoleImageListIndexZuIconID(neueID), 0);
}

TEST_F(DokumentenSeiteTest, AnEditedIconIsShownAtOnceAndACancelledEditChangesNothing)
{
    schritte->add([&](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Seite *s = seite(k);
        ASSERT_TRUE(s);
        waehlen(s, {QStringLiteral("Bilder")});
        // First round: the name is changed but the icon dialog is cancelled, so the grid must
        // still show "Bilder".
        schritte->add([](QDialog *icon) {
            auto *f = qobject_cast<TFO_DateiIconNeuBearbeiten01 *>(icon);
            ASSERT_TRUE(f);
            // Without selecting the old text first, the typed name would be added to it instead of
            // replacing it.
            f->cxDBTextEditName->selectAll();
            QTest::keyClicks(f->cxDBTextEditName, QStringLiteral("Fotos"));
            f->abbrechenAction()->trigger();
        });
        s->ActionDateiIconsBearbeiten->trigger();
        EXPECT_TRUE(typen(s).contains(QStringLiteral("Bilder")));
        schritte->add([](QDialog *icon) {
            auto *f = qobject_cast<TFO_DateiIconNeuBearbeiten01 *>(icon);
            ASSERT_TRUE(f);
            f->cxDBTextEditName->selectAll();
            QTest::keyClicks(f->cxDBTextEditName, QStringLiteral("Fotos"));
            f->speichernAction()->trigger();
        });
        // The row is not selected again, so this also relies on the selection surviving the
        // cancelled edit.
        s->ActionDateiIconsBearbeiten->trigger();
        EXPECT_TRUE(typen(s).contains(QStringLiteral("Fotos")));
        EXPECT_FALSE(typen(s).contains(QStringLiteral("Bilder")));
        k->ActionAbbrechen->trigger();
    });
    KonfigurationsDialogAnzeigen(nullptr, 9, 1);
    EXPECT_EQ(schritte->pending(), 0);
    // The edit was saved in the icon dialog but not in the configuration dialog around it; the
    // database decides whether it stayed within that outer dialog.
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_FILETYPE_ICONS where FILETYPENAME = 'Bilder'")), QStringLiteral("1"))
        << "the cancelled dialog rolled the edit back";
}

TEST_F(DokumentenSeiteTest, AnIconInUseIsAskedForOnceAndItsFilesKeepTheirRows)
{
    const int pdf = iconID(QStringLiteral("PDF-Dokumente"));
    // The test needs an icon that is in use; if document 1 did not refer to this one, the page's
    // question would have no reason to appear.
    ASSERT_EQ(text(QStringLiteral("select FILETYPE_ICONID from BAS_CONTACT_DOCUMENTS where ID = 1")), QString::number(pdf));
    schritte->add([&](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Seite *s = seite(k);
        ASSERT_TRUE(s);
        // Unused: the delete routine's own question, answered No; nothing goes.
        waehlen(s, {QStringLiteral("Archive")});
        firma->dialoge.queue(antwort(ferolt::ui::ButtonNo));
        s->ActionDateiIconsLoeschen->trigger();
        // The requests add up over both halves: one here and two after the second delete. A
        // further question from the delete routine would make it three.
        ASSERT_EQ(firma->dialoge.requests().size(), 1);
        EXPECT_NE(firma->dialoge.last().text, InVerwendung);
        EXPECT_EQ(typen(s).size(), 5);
        // In use: the page's question once, then gone.
        waehlen(s, {QStringLiteral("PDF-Dokumente")});
        firma->dialoge.queue(antwort(ferolt::ui::ButtonYes));
        s->ActionDateiIconsLoeschen->trigger();
        ASSERT_EQ(firma->dialoge.requests().size(), 2);
        EXPECT_EQ(firma->dialoge.last().text, InVerwendung);
        EXPECT_FALSE(typen(s).contains(QStringLiteral("PDF-Dokumente")));
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 9, 1), 0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_FILETYPE_ICONS where ID = %1").arg(pdf)), QStringLiteral("0"));
    // coalesce turns a null reference into -7, a value no icon has here. The expected text
    // therefore says both things at once: the document lost its icon but kept its row and its
    // name.
    EXPECT_EQ(text(QStringLiteral("select coalesce(FILETYPE_ICONID, -7) || ':' || FILENAME from BAS_CONTACT_DOCUMENTS where ID = 1")),
              QStringLiteral("-7:Rahmenvertrag 2026"));
    // The deletion was saved, so the icon comes back under its old ID, and the document is pointed
    // at it again afterwards.
    sql(QStringLiteral("insert into SUP_FILETYPE_ICONS (ID, ICONFILENAME, FILEEXTENSIONS, FILETYPENAME) values (%1, 'pdf.png', '.pdf', "
                       "'PDF-Dokumente')")
            .arg(pdf));
    sql(QStringLiteral("update BAS_CONTACT_DOCUMENTS set FILETYPE_ICONID = %1 where ID = 1").arg(pdf));
}

TEST_F(DokumentenSeiteTest, HeldIconsAreReportedAndTheOthersGo)
{
    // Two spare icons of the test, one of them held by a second workstation.
    sql(QStringLiteral("insert into SUP_FILETYPE_ICONS (ID, ICONFILENAME, FILEEXTENSIONS, FILETYPENAME) values (91, 'bild.png', '.x1', 'Eins')"));
    sql(QStringLiteral("insert into SUP_FILETYPE_ICONS (ID, ICONFILENAME, FILEEXTENSIONS, FILETYPENAME) values (92, 'bild.png', '.x2', 'Zwei')"));
    sql(QStringLiteral("insert into SUP_FILETYPE_ICONS (ID, ICONFILENAME, FILEEXTENSIONS, FILETYPENAME) values (93, 'bild.png', '.x3', 'Drei')"));
    // Row locks work between transactions, so the second workstation gets a connection and a
    // transaction of its own to the same database.
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma->dm->IB_ConnectionMain.params());
    db::FbTransaction halter(zweite.get());
    halter.start();
    // Writes the name the row already has: nothing changes, but the open transaction holds the row
    // until its rollback, and a delete from elsewhere cannot go through.
    zweite->executeImmediate(QStringLiteral("update SUP_FILETYPE_ICONS set FILETYPENAME = 'Zwei' where ID = 92"), &halter);
    // Holds a shipped icon too, for the second half of the test, where a single icon is both held
    // and in use.
    zweite->executeImmediate(QStringLiteral("update SUP_FILETYPE_ICONS set FILETYPENAME = 'Tabellen' where ID = 3"), &halter);
    schritte->add([&](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Seite *s = seite(k);
        ASSERT_TRUE(s);
        waehlen(s, {QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
        firma->dialoge.queue(antwort(ferolt::ui::ButtonYes));
        s->ActionDateiIconsLoeschen->trigger();
        // Two requests for three icons: the question, answered Yes, and one closing report. "Eins"
        // and "Drei" go, and the held "Zwei" is counted in the report.
        ASSERT_EQ(firma->dialoge.requests().size(), 2);
        EXPECT_EQ(firma->dialoge.requests().at(0).text, QStringLiteral("Möchten Sie die ausgewählten Dateiicons wirklich löschen?"));
        EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Es konnte ein Dateiicon nicht gelöscht werden."));
        EXPECT_TRUE(typen(s).contains(QStringLiteral("Zwei")));
        EXPECT_FALSE(typen(s).contains(QStringLiteral("Eins")));
        EXPECT_FALSE(typen(s).contains(QStringLiteral("Drei")));
        // A held icon in use, deleted alone: the page asks, the delete routine says why not.
        sql(QStringLiteral("update BAS_CONTACT_DOCUMENTS set FILETYPE_ICONID = 3 where ID = 1"), nullptr);
        waehlen(s, {QStringLiteral("Tabellen")});
        // Starts the count anew, so that the two requests below are the page's question and the
        // refusal that follows it.
        firma->dialoge.clear();
        firma->dialoge.queue(antwort(ferolt::ui::ButtonYes));
        s->ActionDateiIconsLoeschen->trigger();
        ASSERT_EQ(firma->dialoge.requests().size(), 2);
        EXPECT_EQ(firma->dialoge.requests().at(0).text, InVerwendung);
        EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Ein Datensatz ist noch in Bearbeitung und kann deswegen nicht gelöscht werden."));
        EXPECT_TRUE(typen(s).contains(QStringLiteral("Tabellen")));
        firma->dialoge.queue(antwort(ferolt::ui::ButtonYes)); // drop the changes
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 9, 1), 254);
    // The locks must be gone before the clean-up, since the delete below also covers row 92, which
    // this transaction held.
    halter.rollback();
    sql(QStringLiteral("update BAS_CONTACT_DOCUMENTS set FILETYPE_ICONID = 1 where ID = 1"));
    // The cancelled dialog brought "Eins" and "Drei" back, so this removes 91, 92 and 93 together
    // and leaves the shipped icons.
    sql(QStringLiteral("delete from SUP_FILETYPE_ICONS where ID > 90"));
}

TEST_F(DokumentenSeiteTest, WithoutTheGlobalRightEveryIconActionRefusesAndChangesNothing)
{
    schritte->add([this](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Seite *s = seite(k);
        ASSERT_TRUE(s);
        waehlen(s, {QStringLiteral("Bilder")});
        // The right is taken away after the page is open and a row is selected. The actions were
        // enabled by then, so the refusal has to come from running them.
        rechte.remove(GlobalesRecht);
        for (QAction *a : {s->ActionDateiIconsNeu, s->ActionDateiIconsBearbeiten, s->ActionDateiIconsLoeschen}) {
            // Emptied in each round, so that the count of one belongs to this action and not to
            // the one before.
            firma->dialoge.clear();
            a->trigger();
            ASSERT_EQ(firma->dialoge.requests().size(), 1) << a->text().toStdString();
            EXPECT_EQ(firma->dialoge.last().text, RechteFehlen);
        }
        // The right is back before the dialog is closed, so the cancel runs under the usual
        // conditions.
        rechte.insert(GlobalesRecht);
        EXPECT_EQ(typen(s).size(), 5);
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 9, 1), 254);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_FILETYPE_ICONS")), QStringLiteral("5"));
}

} // namespace

// The work area's "Einstellungen..." switches customers' documents off and on again: the tab
// goes, and comes back in its place and at its width without reopening the work area.
TEST_F(DokumentenSeiteTest, ASwitchedOnKindsTabComesBackAtOnceInTheOpenWorkArea)
{
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    auto &eintraege = ferolt::contacts::lookupEntryDialogs();
    // The table of dialogs is shared by the whole program, so the old entry is kept and put back
    // at the end of the test.
    const auto vorher = eintraege.KonfigurationsDialogAnzeigen;
    // The work area opens its settings through this table; the entry leads it to the real
    // configuration dialog, with the page and group it asks for.
    eintraege.KonfigurationsDialogAnzeigen = [](int seite, int gruppe) { return int(KonfigurationsDialogAnzeigen(nullptr, seite, gruppe)); };
    QWidget panel;
    panel.resize(1400, 800);
    auto *f = static_cast<TFR_Dokumentenverwaltung01 *>(DokumentenverwaltungFrameErzeugen(nullptr, &panel, dkaAlle, 0, false));
    ASSERT_TRUE(f);
    panel.show();
    QTabBar *t = f->RzPageControlDokumente;
    // Looks the tab up by its caption, hidden or not, so the index is also found while the tab is
    // switched off.
    const auto kunden = [t] {
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == QStringLiteral("Kunden"))
                return i;
        return -1;
    };
    // Shown tabs are at least as wide as their caption; hidden ones take no room.
    const auto breiten = [t] {
        QStringList l;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i) && t->tabRect(i).width() > t->fontMetrics().horizontalAdvance(t->tabText(i)))
                l << t->tabText(i);
        return l.join(QLatin1Char(','));
    };
    // Starts on the very tab that is about to be hidden, so the work area also has to cope with
    // losing its current page.
    t->setCurrentIndex(kunden());
    const QString alle = breiten();
    // Makes sure that "Kunden" is visible between its neighbours at the start; the expected text
    // in the loop is built from this one.
    ASSERT_TRUE(alle.contains(QStringLiteral("Betriebsintern,Kunden,Lieferanten,Produkte"))) << alle.toStdString();
    // Space toggles the switch, so the first round turns the customers off and the second turns
    // them on again, which also leaves the saved setting as it was.
    for (const bool an : {false, true}) {
        // The step refers to the loop variable, which works because the action below returns after
        // the dialog is closed, still within the same round.
        schritte->add([&](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            QCheckBox *c = seite(k)->BereichAktiv(Seite::Kunden);
            betreten(k, c);
            QTest::keyClick(c, Qt::Key_Space);
            EXPECT_EQ(c->isChecked(), an);
            k->ActionSpeichern->trigger();
        });
        f->ActionEinstellungen->trigger();
        // Lets the tab bar finish its layout before the widths are read.
        QApplication::processEvents();
        EXPECT_EQ(schritte->pending(), 0);
        EXPECT_EQ(live().DokumentenVerwaltung()->KundenAktiv, an);
        EXPECT_EQ(t->isTabVisible(kunden()), an);
        // Switched off, "Betriebsintern,Kunden,Lieferanten,Produkte" must become
        // "Betriebsintern,Lieferanten,Produkte"; switched on, the text must equal the first one,
        // which proves both place and sufficient width.
        EXPECT_EQ(breiten(), an ? alle : QString(alle).replace(QStringLiteral("Kunden,"), QString())) << an;
    }
    // The frame sits in the local panel, so it is released before the panel is destroyed at the
    // end of the test.
    DokumentenverwaltungFrameFreigeben();
    eintraege.KonfigurationsDialogAnzeigen = vorher;
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
}
