// The document store's frame on a real company database with real files, offscreen.
#include "ReportingFixture.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DokumentenVerwaltung.h"
#include "platform/os/Trash.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/documentstore/DokumentVorschau.h"
#include "reporting/documentstore/uFO_DateiIconNeuBearbeiten01.h"
#include "reporting/documentstore/uFR_Dokumentenverwaltung01.h"
#include "reporting/documentstore/uFR_VorgangsDokumentenVorschauAnzeigen01.h"
#include "reporting/documentstore/uFR_VorgangsDokumentenVorschauAnzeigenDM.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/ListTitleBar.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/db/FbTransaction.h"
#include "reporting/documentstore/uFO_DokumentImportOptionenAnzeigen01.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QHelpEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QRadioButton>
#include <QTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

namespace {

// Turns a QString into UTF-8 std::string, so a failed EXPECT_EQ prints readable text and the value
// compares directly with a plain literal such as "Kunde Nr. K-10001; Müller Haustechnik GmbH".
std::string str(const QString &s) { return s.toStdString(); }

// Base for the tests of the store's frame. Each test starts with one firm, two contacts, one
// customer document and one in-house document, both with a real PDF at the path their row names.
// Kinds and rights are all switched on; a test that wants less takes it away before it creates the
// frame, because the frame is built from that state.
class StoreFrame : public ReportingTest
{
protected:
    void SetUp() override
    {
        ReportingTest::SetUp();
        // Relative FILEPATH values are resolved against this folder, so it has to be the same one
        // ablage() builds on. Otherwise the rows would point at files the tests have not written.
        dokumentenOrdnerSetzen(dokumente.path());
        // This path is stored with its closing slash, unlike the document folder above, and is set
        // before the icons are provided.
        Global()->glPfade->pfDateiIcons = icons.path() + QLatin1Char('/');
        DateiIconsBereitstellen(nullptr);
        // Grants every right by name. The function sits in a service object that outlives the
        // test, which is why TearDown empties it again.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        alleArten(true);
        // The firm row comes before the in-house document, whose REFERENCEID 1 points to it
        // through a foreign key.
        sql(QStringLiteral("insert into BAS_COMPANY (ID, NAME1) values (1, 'Eigene Firma')"));
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (1, 1, 1, 'K-10001', "
                           "'Müller Haustechnik GmbH')"));
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (2, 3, 1, 'I-1', 'Interessent AG')"));
        // The final true marks a contact table: zeile() then also fills CONTACTTYPE, a column it
        // leaves out for the other document tables.
        zeile(QStringLiteral("BAS_CONTACT_DOCUMENTS"), 1, 1, QStringLiteral("Kunde Nr. K-10001; Müller Haustechnik GmbH"),
              QStringLiteral("Rahmenvertrag 2026"), QStringLiteral(".pdf"), QStringLiteral("0/01/0001/1/Rahmenvertrag 2026.pdf"), true);
        zeile(QStringLiteral("BAS_COMPANY_DOCUMENTS"), 1, 1, QStringLiteral("betriebsintern"), QStringLiteral("Preisliste 2027"),
              QStringLiteral(".pdf"), QStringLiteral("0/13/0001/1/Preisliste 2027.pdf"), false);
        // Moves the key generator past the IDs that tests assign by hand. Rows the program imports
        // then get IDs above 10, which is how the drop test tells them from the seeded row 1.
        sql(QStringLiteral("set generator BAS_CONT_DOCS_PRIMARYKEY to 10"));
        pdf(ablage(QStringLiteral("0/01/0001/1/Rahmenvertrag 2026.pdf")));
        pdf(ablage(QStringLiteral("0/13/0001/1/Preisliste 2027.pdf")));
    }
    void TearDown() override
    {
        // The frame goes before the base class takes down its part, since the frame still works on
        // the test's database and on the panel.
        DokumentenverwaltungFrameFreigeben();
        gridAktionsDienste().rechtErteilt = {};
        ReportingTest::TearDown();
    }
    static void alleArten(bool an)
    {
        ferolt::configuration::TDokumentenVerwaltung *d = Global()->glKonfiguration->DokumentenVerwaltung();
        // Collects pointers to the single flags so that one loop sets them all. A kind added to
        // the configuration has to be added here too, or the tests that switch everything on or
        // off would leave it as it was.
        for (bool *b : {&d->KundenAktiv, &d->LieferantenAktiv, &d->InteressentenAktiv, &d->AllgemeineKontakteAktiv, &d->ProdukteAktiv,
                        &d->AngeboteAktiv, &d->AuftraegeAktiv, &d->LieferscheineAktiv, &d->RechnungenAktiv, &d->MahnungenAktiv,
                        &d->GutschriftenAktiv, &d->BriefeAktiv, &d->PreisanfragenAktiv, &d->BestellungenAktiv, &d->BetriebsinternAktiv})
            *b = an;
    }
    // Writes one document row straight into a document table, without creating its file. With
    // verwiesen at 0 the file counts as stored and pfad is relative to the store; with -1 the row
    // is a link and pfad is the absolute path of a file elsewhere. The note becomes "Notiz " plus
    // the ID, so row 1 carries "Notiz 1".
    void zeile(const QString &tabelle, int id, int referenz, const QString &label, const QString &name, const QString &endung,
               const QString &pfad, bool kontakt, int verwiesen = 0)
    {
        // The markers are filled in order: %1 and %2 together, then the ID for both %3, the
        // reference for both %4, five texts for %5 to %9, and %10 last. For a customer row with ID
        // 2 and owner 1 the values begin 2, 1, 1, '1'. The final arg() scans the text already
        // inserted, so labels, names and paths must not contain a percent sign followed by a
        // digit. Every row gets icon 1, the PDF icon; tests that need another one update it
        // afterwards.
        sql(QStringLiteral("insert into %1 (ID, REFERENCEID, %2REFERENCE, REFERENCELABEL, CATEGORY, CATEGORY_FOLDERNO, FILENAME, FILEEXTENSION, "
                           "FILETYPE_ICONID, FILEPATH, REFERENCED, AUTOATTACH, NOTES) values (%3, %4, %5'%4', %6, '- Standard -', 1, %7, %8, 1, %9, "
                           "%10, 0, 'Notiz %3')")
                .arg(tabelle, kontakt ? QStringLiteral("CONTACTTYPE, ") : QString())
                .arg(id)
                .arg(referenz)
                .arg(kontakt ? QStringLiteral("1, ") : QString(), q(label), q(name), q(endung), q(pfad))
                .arg(verwiesen));
    }
    QString ablage(const QString &relativ) const { return dokumente.path() + QLatin1Char('/') + relativ; }
    // Writes a real one-page PDF that the preview can load. The folders are made first because
    // QPdfWriter does not create them. The painter is declared after the writer and is therefore
    // destroyed first, which ends the document, so the file is complete when the function returns.
    static void pdf(const QString &datei)
    {
        QDir().mkpath(QFileInfo(datei).absolutePath());
        QPdfWriter w(datei);
        QPainter p(&w);
        p.drawText(100, 100, QStringLiteral("Seite 1"));
    }
    // Opens the store as the work area: all kinds and owner 0, meaning no single owner. The panel
    // is given a size and shown so that cells have rectangles and widgets can count as visible.
    // Calling it again on the same panel repoints the frame that is already there.
    TFR_Dokumentenverwaltung01 *arbeitsbereich()
    {
        auto *f = static_cast<TFR_Dokumentenverwaltung01 *>(DokumentenverwaltungFrameErzeugen(nullptr, &panel, dkaAlle, 0, false));
        panel.resize(1400, 900);
        panel.show();
        return f;
    }
    // Selects a page by its caption, read as UTF-8. If no caption matches, the current page stays
    // without any failure, so the caller's next expectations have to reveal a wrong name.
    static void tab(TFR_Dokumentenverwaltung01 *f, const char *caption)
    {
        for (int i = 0; i < f->RzPageControlDokumente->count(); ++i)
            if (f->RzPageControlDokumente->tabText(i) == QString::fromUtf8(caption))
                f->RzPageControlDokumente->setCurrentIndex(i);
    }
    // Pages of inactive kinds stay in the tab control and are merely hidden, so count() alone
    // would report too many.
    static QStringList sichtbareTabs(TFR_Dokumentenverwaltung01 *f)
    {
        QStringList l;
        for (int i = 0; i < f->RzPageControlDokumente->count(); ++i)
            if (f->RzPageControlDokumente->isTabVisible(i))
                l << f->RzPageControlDokumente->tabText(i);
        return l;
    }
    static QString titel(TFR_Dokumentenverwaltung01 *f) { return f->titleBar()->title()->text(); }
    // Selects all rows: the first call replaces the old selection, the later ones pass true and
    // extend it. The actions are then refreshed by hand, so that their enabled states match the
    // new selection when the test reads them.
    static void alleWaehlen(TFR_Dokumentenverwaltung01 *f)
    {
        grid::GridView *v = f->view();
        for (int row = 0; row < v->rowCount(); ++row)
            v->selectRow(row, row > 0);
        f->ActionsDeAktivieren();
    }

    // The panel is declared after the folders and is thus destroyed before them. The folder files
    // holds sources outside the store, for links and imports.
    testsupport::TempFolder dokumente, icons, files;
    QWidget panel;
};

} // namespace

TEST_F(StoreFrame, TheWorkAreaShowsTheActiveKindsWithInHouseFirst)
{
    TFR_Dokumentenverwaltung01 *f = arbeitsbereich();
    // All fifteen kinds are switched on, yet thirteen pages are expected: prospects and general
    // contacts get no page of their own in the work area.
    EXPECT_EQ(sichtbareTabs(f), (QStringList{QStringLiteral("Betriebsintern"), QStringLiteral("Kunden"), QStringLiteral("Lieferanten"),
                                             QStringLiteral("Produkte"), QStringLiteral("Angebote"), QStringLiteral("Aufträge"),
                                             QStringLiteral("Lieferscheine"), QStringLiteral("Rechnungen"), QStringLiteral("Mahnungen"),
                                             QStringLiteral("Gutschriften"), QStringLiteral("Briefe"), QStringLiteral("Preisanfragen"),
                                             QStringLiteral("Bestellungen")}));
    EXPECT_EQ(f->RzPageControlDokumente->tabText(f->RzPageControlDokumente->currentIndex()), QStringLiteral("Betriebsintern"));
    // The title counts the rows of the current page and uses the singular for one; an empty list
    // reads "0 Einträge".
    EXPECT_EQ(str(titel(f)), "Dokumentenverwaltung - Betriebsintern (1 Eintrag)");
    EXPECT_EQ(str(f->focusedValue(QStringLiteral("FILENAME")).toString()), "Preisliste 2027");
    // The PDF's first page in the preview, the note beside it.
    EXPECT_EQ(f->Vorschau->aktuelleArt(), TDokumentVorschau::Art::Pdf);
    EXPECT_GE(f->Vorschau->pdf()->pageCount(), 1);
    EXPECT_EQ(str(f->cxDBMemoAnmerkungen->toPlainText()), "Notiz 1");

    tab(f, "Kunden");
    EXPECT_EQ(str(titel(f)), "Dokumentenverwaltung - Kunden (1 Eintrag)");
    EXPECT_EQ(str(f->focusedValue(QStringLiteral("REFERENCELABEL")).toString()), "Kunde Nr. K-10001; Müller Haustechnik GmbH");
    grid::GridView *v = f->view();
    // The stored value is the icon number 1; the cell displays the file type instead.
    EXPECT_EQ(str(v->displayText(0, v->columnByFieldName(QStringLiteral("FILETYPE_ICONID")))), "PDF");
    // The table holds the path relative to the store, while the cell shows it in full, as ablage()
    // builds it.
    EXPECT_EQ(str(v->displayText(0, v->columnByFieldName(QStringLiteral("FILEPATH")))),
              str(ablage(QStringLiteral("0/01/0001/1/Rahmenvertrag 2026.pdf"))));
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());

    // A picture previews; a picture of 0 bytes and an unknown format leave the caption.
    QDir().mkpath(ablage(QStringLiteral("0/01/0001/1")));
    QImage bild(20, 10, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    bild.save(ablage(QStringLiteral("0/01/0001/1/Foto.png")));
    // Opening for writing is enough to create the file. The temporary QFile closes at the end of
    // the statement and leaves 0 bytes.
    QFile(ablage(QStringLiteral("0/01/0001/1/Leer.png"))).open(QIODevice::WriteOnly);
    QFile rtf(ablage(QStringLiteral("0/01/0001/1/Brief.rtf")));
    rtf.open(QIODevice::WriteOnly);
    rtf.write("{\\rtf1 x}");
    rtf.close();
    // Laden() reports whether the file could be shown. Foto.png is a valid 20 by 10 picture and
    // gives true; the empty Leer.png and the RTF letter both exist on disk and still give false.
    EXPECT_TRUE(f->Vorschau->Laden(ablage(QStringLiteral("0/01/0001/1/Foto.png"))));
    EXPECT_EQ(f->Vorschau->aktuelleArt(), TDokumentVorschau::Art::Bild);
    EXPECT_FALSE(f->Vorschau->Laden(ablage(QStringLiteral("0/01/0001/1/Leer.png"))));
    EXPECT_FALSE(f->Vorschau->Laden(ablage(QStringLiteral("0/01/0001/1/Brief.rtf"))));
}

// Two reasons for an empty work area with different notices. Switched-off kinds can be switched on
// again, so that notice offers the link to the settings; a denied right shows its own text,
// without the link.
TEST_F(StoreFrame, NoticesForSwitchedOffKindsAndMissingRights)
{
    alleArten(false);
    TFR_Dokumentenverwaltung01 *f = arbeitsbereich();
    EXPECT_TRUE(f->hinweisAngezeigt());
    EXPECT_TRUE(f->LabelHinweis->text().contains(QStringLiteral("für alle verfügbaren Datenarten")));
    EXPECT_FALSE(f->LabelEinstellungenDokumentenverwaltung->isHidden());
    EXPECT_FALSE(f->ActionNeuImportieren->isEnabled());
    // Switched on again through the settings: the tabs come back at once.
    ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen = [](int seite, int) {
        // The link has to ask for page 9 of the configuration dialog. The handler then acts as the
        // user would there and switches all kinds on, so the frame must read the settings anew
        // once the dialog returns.
        EXPECT_EQ(seite, 9);
        alleArten(true);
        return 0;
    };
    // Emits the label's signal directly, which spares the test from finding the link's position
    // within the text.
    emit f->LabelEinstellungenDokumentenverwaltung->linkActivated(QStringLiteral("#"));
    ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen = {};
    EXPECT_FALSE(f->hinweisAngezeigt());
    EXPECT_EQ(str(titel(f)), "Dokumentenverwaltung - Betriebsintern (1 Eintrag)");
    // The first frame was built with the right granted. It is released so that the next call
    // builds one under the new rule.
    DokumentenverwaltungFrameFreigeben();

    // Denies one right by name and grants all others, so whatever disappears below depends on the
    // right to show the list.
    gridAktionsDienste().rechtErteilt = [](const QString &r) { return r != QLatin1String("xDokumentenverwaltung_ListeAnzeigen"); };
    f = arbeitsbereich();
    EXPECT_TRUE(f->ohneRecht());
    EXPECT_TRUE(f->LabelHinweis->text().startsWith(QStringLiteral("Sie verfügen nicht über die nötigen Rechte,")));
    EXPECT_TRUE(f->LabelEinstellungenDokumentenverwaltung->isHidden());
    EXPECT_TRUE(sichtbareTabs(f).isEmpty());
    EXPECT_TRUE(f->titleBar()->isHidden());
    EXPECT_FALSE(f->ActionNeuErstellen->isEnabled());
}

// With a kind and an owner given, the frame serves as an editor's tab: no page bar, the owner in
// the title, and no owner column, because every row would repeat the same one.
TEST_F(StoreFrame, OneOwnersDocumentsInTheEditorsTab)
{
    zeile(QStringLiteral("BAS_CONTACT_DOCUMENTS"), 2, 2, QStringLiteral("Interessent"), QStringLiteral("Anfrage"), QStringLiteral(".txt"),
          QStringLiteral("0/03/0001/2/Anfrage.txt"), true);
    // zeile() writes CONTACTTYPE 1 for every contact row. The value 3 makes the row match contact
    // 2, which was inserted with that type.
    sql(QStringLiteral("update BAS_CONTACT_DOCUMENTS set CONTACTTYPE = 3 where ID = 2"));
    DokumentenverwaltungSeitenInstallieren();
    QWidget seite;
    seite.resize(1200, 800);
    auto *f = static_cast<TFR_Dokumentenverwaltung01 *>(DokumentenverwaltungFrameErzeugen(nullptr, &seite, dkaKunden, 1, false));
    seite.show();
    EXPECT_TRUE(f->RzPageControlDokumente->isHidden());
    // The owner's label is cut to 27 characters plus three dots, 30 in all: "Kunde Nr. K-10001;
    // Müller Haustechnik GmbH" ends after "Müller H". The count of entries follows uncut.
    EXPECT_EQ(str(titel(f)), "Dokumentenverwaltung - Kunde Nr. K-10001; Müller H... (1 Eintrag)");
    EXPECT_FALSE(f->view()->columnByFieldName(QStringLiteral("REFERENCELABEL"))->visible());
    // Deleted directly, not through the release function, as happens when a parent widget goes.
    // The next create call must notice this and build a new frame.
    delete f;
    // A prospect's tab lists the prospect's files, not a supplier's.
    f = static_cast<TFR_Dokumentenverwaltung01 *>(DokumentenverwaltungFrameErzeugen(nullptr, &seite, dkaInteressenten, 2, true));
    EXPECT_EQ(f->DM().ZuVerwendendeDokumentArt, dkaInteressenten);
    EXPECT_EQ(str(f->focusedValue(QStringLiteral("FILENAME")).toString()), "Anfrage");
}

// A linked row's mark says under the mouse that the program's backup leaves it out; a stored one says nothing.
TEST_F(StoreFrame, ALinkedRowsMarkHintsThatTheBackupLeavesItOut)
{
    // The -1 makes this a link, and the path is an absolute one outside the store. Row 1 from
    // SetUp is the stored counterpart in the same list.
    zeile(QStringLiteral("BAS_CONTACT_DOCUMENTS"), 3, 1, QStringLiteral("Kunde Nr. K-10001; Müller Haustechnik GmbH"), QStringLiteral("Verweis"),
          QStringLiteral(".pdf"), files.path() + QStringLiteral("/Verweis.pdf"), true, -1);
    pdf(files.path() + QStringLiteral("/Verweis.pdf"));
    TFR_Dokumentenverwaltung01 *f = arbeitsbereich();
    tab(f, "Kunden");
    // Gives the grid the chance to lay itself out; visualRect() below needs real cell positions.
    QApplication::processEvents();
    grid::GridView *v = f->view();
    grid::GridControl *gitter = panel.findChild<grid::GridControl *>();
    ASSERT_TRUE(gitter);
    grid::GridColumn *verknuepft = v->columnByFieldName(QStringLiteral("REFERENCED"));
    int abschnitt = -1;
    // The header's sections need not follow the order of the view's columns, so the section of the
    // REFERENCED column is searched for. If the column is not shown, the index stays -1 and the
    // assertion ends the test.
    for (int i = 0; i < gitter->body()->header()->count(); ++i)
        if (gitter->columnOfSection(i) == verknuepft)
            abschnitt = i;
    ASSERT_GE(abschnitt, 0);
    QStringList hinweise;
    for (int r = 0; r < v->rowCount(); ++r) {
        const QModelIndex zelle = gitter->body()->model()->index(r, abschnitt);
        const QRect rechteck = gitter->body()->visualRect(zelle);
        ASSERT_FALSE(rechteck.isEmpty()) << r;
        // Asks for the tooltip the way Qt does when the mouse rests on a cell, with the position
        // both in the viewport and on the screen. The test thus needs neither a mouse nor the
        // usual delay.
        QHelpEvent e(QEvent::ToolTip, rechteck.center(), gitter->body()->viewport()->mapToGlobal(rechteck.center()));
        QApplication::sendEvent(gitter->body()->viewport(), &e);
        hinweise << v->value(r, v->columnByFieldName(QStringLiteral("FILENAME"))).toString() + QStringLiteral(": ") +
                        (QToolTip::isVisible() ? QToolTip::text() : QString());
        QToolTip::hideText();
    }
    // Sorted by file name, so the expectation does not depend on the order in which the grid lists
    // the rows.
    hinweise.sort();
    EXPECT_EQ(hinweise, (QStringList{QStringLiteral("Rahmenvertrag 2026: "),
                                     QStringLiteral("Verweis: Verknüpfte Dokumente werden von der \r\nprogramminternen Datensicherung \r\nnicht berücksichtigt!")}));
}

// Three rows cover the cases of deleting: 1 is stored with its file, 2 links to a file outside the
// store, and 3 is stored but has no file on disk.
TEST_F(StoreFrame, SelectionDeletingAndMissingFiles)
{
    const QString extern_ = files.file(QStringLiteral("extern.pdf"));
    pdf(extern_);
    zeile(QStringLiteral("BAS_CONTACT_DOCUMENTS"), 2, 1, QStringLiteral("Kunde"), QStringLiteral("extern"), QStringLiteral(".pdf"), extern_, true, -1);
    zeile(QStringLiteral("BAS_CONTACT_DOCUMENTS"), 3, 1, QStringLiteral("Kunde"), QStringLiteral("Weg"), QStringLiteral(".pdf"),
          QStringLiteral("0/01/0001/1/Weg.pdf"), true);
    TFR_Dokumentenverwaltung01 *f = arbeitsbereich();
    tab(f, "Kunden");
    grid::GridView *v = f->view();
    ASSERT_EQ(v->rowCount(), 3);
    // The file deleted outside: the notice instead of a preview.
    for (int row = 0; row < 3; ++row)
        if (v->value(row, v->columnByFieldName(QStringLiteral("ID"))).toInt() == 3) {
            // Focus and selection are separate states of the view, so both are moved to row 3
            // before actions and preview are refreshed.
            v->setFocusedRowIndex(row);
            v->selectRow(row, false);
        }
    f->ActionsDeAktivieren();
    f->VorschauAnzeigen();
    EXPECT_EQ(f->Vorschau->aktuelleArt(), TDokumentVorschau::Art::DateiFehlt);
    EXPECT_TRUE(f->Vorschau->hinweis()->toPlainText().contains(QStringLiteral("Keine Vorschau möglich: die Datei wurde nicht gefunden!")));

    alleWaehlen(f);
    // Editing, opening and showing the folder apply to one document and go off with three rows
    // selected. Deleting and sending by e-mail accept several and stay on.
    EXPECT_FALSE(f->ActionBearbeiten->isEnabled());
    EXPECT_FALSE(f->ActionDokumentOeffnen->isEnabled());
    EXPECT_FALSE(f->ActionDateipfadOeffnen->isEnabled());
    EXPECT_TRUE(f->ActionLoeschen->isEnabled());
    EXPECT_TRUE(f->ActionDokumentPerEmailSenden->isEnabled());

    // A stored file that cannot go to the trash keeps its row and the message comes; the link
    // goes without its file, the row of the missing file goes.
    Trash::setFolder(QStringLiteral("/proc/kein-papierkorb"));
    // No folder can be created below /proc, so moving a file to the trash fails from here on. The
    // answer to the confirmation is queued first, because the question is asked during trigger().
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    // Restores a usable trash for the second deletion, which has to succeed.
    Trash::setFolder(papierkorb.path());
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!")));
    // list(ID) joins the remaining IDs with commas. Row 1 stays because its file could not be
    // moved; 2 and 3 are gone, which leaves "1".
    EXPECT_EQ(str(text(QStringLiteral("select list(ID) from BAS_CONTACT_DOCUMENTS"))), "1");
    EXPECT_TRUE(QFileInfo::exists(extern_));
    ASSERT_EQ(v->rowCount(), 1);
    // The list was reloaded after the first deletion, so the remaining row is selected anew before
    // the second attempt.
    alleWaehlen(f);
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    // The trash keeps the deleted files in its subfolder "files", as the desktop trash layout
    // prescribes. The stored file is thus moved, not erased.
    EXPECT_TRUE(QFileInfo::exists(papierkorb.path() + QStringLiteral("/files/Rahmenvertrag 2026.pdf")));
    EXPECT_EQ(v->rowCount(), 0);
    EXPECT_FALSE(f->ActionLoeschen->isEnabled());
}

TEST_F(StoreFrame, DropsComeOnlyFromTheDiskBrowser)
{
    // Customer 1 as the owner decides where dropped files land: below 0/01/0001/1.
    auto *f = static_cast<TFR_Dokumentenverwaltung01 *>(DokumentenverwaltungFrameErzeugen(nullptr, &panel, dkaKunden, 1, false));
    panel.show();
    QAbstractItemView *body = f->grid()->findChild<QAbstractItemView *>();
    ASSERT_NE(body, nullptr);
    QMimeData daten;
    daten.setUrls({QUrl::fromLocalFile(files.file(QStringLiteral("x.txt")))});
    // An event built by hand has no source widget within the application, just like a drag from a
    // foreign program. It goes to the viewport, since that is where an item view receives its
    // drags.
    QDragEnterEvent fremd(QPoint(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(body->viewport(), &fremd);
    EXPECT_FALSE(fremd.isAccepted());

    // Folders through the drop's routine: Yes keeps the folder, No lands flat.
    QDir().mkpath(files.path() + QStringLiteral("/Akte/innen"));
    QFile(files.path() + QStringLiteral("/Akte/a.txt")).open(QIODevice::WriteOnly);
    QFile(files.path() + QStringLiteral("/Akte/innen/b.txt")).open(QIODevice::WriteOnly);
    // The answer to the question about folders, and the stored paths it should lead to, joined
    // with semicolons. For innen/b.txt within Akte, Yes gives .../1/Akte/innen/b.txt and No gives
    // .../1/b.txt.
    struct Fall
    {
        int antwort;
        const char *erwartet;
    } const faelle[] = {{ferolt::ui::ButtonYes, "0/01/0001/1/Akte/a.txt;0/01/0001/1/Akte/innen/b.txt"},
                        {ferolt::ui::ButtonNo, "0/01/0001/1/a.txt;0/01/0001/1/b.txt"}};
    for (const Fall &fall : faelle) {
        // Removes the rows of the previous round, so that the second list holds its own two paths.
        // The seeded row 1 is outside the condition.
        sql(QStringLiteral("delete from BAS_CONTACT_DOCUMENTS where ID > 10"));
        dialoge->queue(fall.antwort);
        // Set up before DateienAblegen() blocks in its options dialog; the timer then fires in the
        // dialog's own event loop and operates it from there.
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible() && w->objectName() == QLatin1String("FO_DokumentImportOptionenAnzeigen01")) {
                    // Copying leaves the source folder in place, and the second round drops the
                    // same folder again.
                    for (QRadioButton *r : d->findChildren<QRadioButton *>())
                        if (r->text() == QStringLiteral("Kopieren"))
                            r->click();
                    QMetaObject::invokeMethod(d, "accept");
                    // If the dialog refuses to accept, it is rejected, so that the test fails on
                    // its result instead of hanging in the open dialog.
                    if (d->isVisible())
                        d->reject();
                }
        });
        // The second argument is the folder the drop came from. Paths are kept relative to it, so
        // Akte itself becomes part of the stored path when folders are kept.
        EXPECT_EQ(f->DateienAblegen({files.path() + QStringLiteral("/Akte")}, files.path()), 0);
        // The inner query sorts the paths before list() joins them; without it their order would
        // not be fixed.
        EXPECT_EQ(str(text(QStringLiteral("select list(FILEPATH, ';') from (select FILEPATH from BAS_CONTACT_DOCUMENTS where ID > 10 order by FILEPATH)"))),
                  fall.erwartet);
    }
}

TEST_F(StoreFrame, OpeningWithAChosenProgramRunsNoShell)
{
    // %U is replaced by the file, which remains a single argument although its name contains a
    // space.
    EXPECT_EQ(DesktopBefehlZerlegen(QStringLiteral("okular --unique %U"), QStringLiteral("/tmp/a b.pdf")),
              (QStringList{QStringLiteral("okular"), QStringLiteral("--unique"), QStringLiteral("/tmp/a b.pdf")}));
    // The quoted part stays one argument and loses its quotes, and its "~" is left as written. %i
    // and %c are dropped. As the command has no marker for a file, the path is appended at the
    // end.
    EXPECT_EQ(DesktopBefehlZerlegen(QStringLiteral("sh -c \"rm -rf ~\" %i %c"), QStringLiteral("/tmp/x.pdf")),
              (QStringList{QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("rm -rf ~"), QStringLiteral("/tmp/x.pdf")}));
    testsupport::TempFolder daten;
    QDir().mkpath(daten.path() + QStringLiteral("/applications"));
    QFile d(daten.path() + QStringLiteral("/applications/leser.desktop"));
    d.open(QIODevice::WriteOnly);
    // A minimal application entry: its MimeType line connects it with PDF files, and Name is what
    // the list should show.
    d.write("[Desktop Entry]\nType=Application\nName=Leser\nExec=leser %f\nMimeType=application/pdf;\n");
    d.close();
    // Both variables are saved because they belong to the whole process. XDG_DATA_HOME is
    // redirected as well, so that programs installed for the current user do not enter the list.
    const QByteArray alt = qgetenv("XDG_DATA_DIRS"), home = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_DIRS", daten.path().toLocal8Bit() + ":/usr/local/share:/usr/share");
    qputenv("XDG_DATA_HOME", daten.path().toLocal8Bit());
    const QList<TDesktopAnwendung> l = DesktopAnwendungenZuDatei(QStringLiteral("/tmp/x.pdf"));
    // Put back before the assertion, which would leave the test at once and carry the changed
    // environment into the following tests.
    qputenv("XDG_DATA_DIRS", alt);
    qputenv("XDG_DATA_HOME", home);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(str(l.first().Name), "Leser");
}

namespace {

// The "Dokumente" tab of a document editor, on two invoices and a quote.
class DocumentsTab : public StoreFrame
{
protected:
    void SetUp() override
    {
        StoreFrame::SetUp();
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, NAME1) values (1, 'RE-40001', 'Weber')"));
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, NAME1) values (2, 'RE-40002', 'Nordlicht Medien KG')"));
        // The IDs are crossed on purpose: document 1 belongs to invoice 2 and document 2 to
        // invoice 1. If the frame confused the two kinds of ID, the wrong file name would show up.
        zeile(QStringLiteral("MOV_INVOICES_DOCUMENTS"), 1, 2, QStringLiteral("Rechnung Nr. RE-40002; Nordlicht Medien KG"),
              QStringLiteral("Lieferfoto"), QStringLiteral(".png"), QStringLiteral("0/09/0001/2/Lieferfoto.png"), false);
        zeile(QStringLiteral("MOV_INVOICES_DOCUMENTS"), 2, 1, QStringLiteral("Rechnung Nr. RE-40001; Weber"), QStringLiteral("Lieferschein"),
              QStringLiteral(".pdf"), QStringLiteral("0/09/0001/1/Lieferschein.pdf"), false);
        // QImage::save() does not create folders, so this one is made here; pdf() makes its own.
        QDir().mkpath(ablage(QStringLiteral("0/09/0001/2")));
        QImage bild(20, 10, QImage::Format_RGB32);
        bild.fill(Qt::darkGreen);
        bild.save(ablage(QStringLiteral("0/09/0001/2/Lieferfoto.png")));
        pdf(ablage(QStringLiteral("0/09/0001/1/Lieferschein.pdf")));
        seite.resize(1200, 800);
        seite.show();
    }
    void TearDown() override
    {
        // The tab holds a document store frame inside it, so it is released before StoreFrame
        // takes down the store.
        VorgangsDokumentenVorschauFrameFreigeben();
        StoreFrame::TearDown();
    }
    // Builds one entry of the list an editor hands over. Kind 3 is an invoice and 0 a quote, as
    // the expectations below show. The ID is that of the invoice or quote, not of one of its
    // files.
    static TVorschauVorgaenge eintrag(int id, TVorgangsArt art, const char *nummer, bool schreibgeschuetzt = false)
    {
        TVorschauVorgaenge v;
        v.ID = id;
        v.Art = art;
        v.Nummer = QString::fromLatin1(nummer);
        v.Nachname = QStringLiteral("Name %1").arg(id);
        v.SchreibGeschuetzt = schreibgeschuetzt;
        return v;
    }
    // Creates the tab for the document with the given ID and returns the frame through its
    // accessor, as the create call's result is not used. Pending events are processed first, so
    // the caller sees the finished state. While a frame exists, another call returns that same
    // one.
    TFR_VorgangsDokumentenVorschauAnzeigen01 *erzeugen(TVorgangsArt art, int id, const TVorschauVorgangsListe &liste, bool gemischt = false)
    {
        VorgangsDokumentenVorschauFrameErzeugen(nullptr, &seite, art, id, liste, gemischt, true);
        QApplication::processEvents();
        return VorgangsDokumentenVorschauFrame();
    }
    // The name of the file focused in the embedded store. With one file per invoice it tells whose
    // documents are listed: "Lieferfoto" means invoice 2, "Lieferschein" invoice 1.
    static QString gezeigt(TFR_VorgangsDokumentenVorschauAnzeigen01 *f)
    {
        return f->dokumentenverwaltung()->focusedValue(QStringLiteral("FILENAME")).toString();
    }
    // Finds the current row of a document by its ID, since a refill can move it: invoice 2 is in
    // row 0 when alone and in row 1 behind invoice 1. Returns -1 if the list does not hold it.
    static int zeileVon(TFR_VorgangsDokumentenVorschauAnzeigen01 *f, int id)
    {
        grid::GridView *v = f->view();
        for (int row = 0; row < v->rowCount(); ++row)
            if (v->value(row, v->columnByName(v->name() + QStringLiteral("ID"))).toInt() == id)
                return row;
        return -1;
    }
    QWidget seite;
};

} // namespace

TEST_F(DocumentsTab, OneDocumentFillsTheTabAndASecondOpensTheList)
{
    TFR_VorgangsDokumentenVorschauAnzeigen01 *f = erzeugen(3, 2, {eintrag(2, 3, "RE-40002")});
    ASSERT_NE(f, nullptr);
    // With a single entry there is nothing to choose, so the list on the left stays folded and the
    // store takes the room.
    EXPECT_TRUE(f->linksEingeklappt());
    EXPECT_EQ(f->dokumentenverwaltung()->DM().ZuVerwendendeDokumentArt, dkaRechnungen);
    EXPECT_EQ(str(gezeigt(f)), "Lieferfoto");
    EXPECT_EQ(f->dokumentenverwaltung()->Vorschau->aktuelleArt(), TDokumentVorschau::Art::Bild);
    // A second call makes no second frame.
    EXPECT_EQ(erzeugen(3, 2, {eintrag(2, 3, "RE-40002")}), f);

    // Updates the existing frame with two invoices while 2 remains the shown one. Both are of one
    // kind, so the captions may name the invoice and the column with the kind stays hidden.
    VorgangsDokumentenVorschauFrameAktualisieren(nullptr, 3, 2, {eintrag(1, 3, "RE-40001"), eintrag(2, 3, "RE-40002")}, false, true);
    EXPECT_FALSE(f->linksEingeklappt());
    EXPECT_EQ(str(f->RzLabelAuswahlTitel->text()), "Wählen Sie hier die Rechnung aus, deren Dokumente Sie einsehen möchten.");
    grid::GridView *v = f->view();
    EXPECT_EQ(str(v->columnByFieldName(QStringLiteral("INSTANCE_NO"))->caption()), "Rechnungs-Nr.");
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("INSTANCE_NAME"))->visible());
    // The refill keeps the focus on the document the editor names, now in the second row.
    EXPECT_EQ(v->focusedRowIndex(), zeileVon(f, 2));
    EXPECT_EQ(str(gezeigt(f)), "Lieferfoto");

    // A mixed list shows the kinds' codes and the neutral captions.
    VorgangsDokumentenVorschauFrameAktualisieren(nullptr, 3, 2, {eintrag(7, 0, "AN-10001"), eintrag(2, 3, "RE-40002")}, true, true);
    // The view pointer taken above is still used here, because the update refills the frame
    // without replacing it.
    EXPECT_TRUE(v->columnByFieldName(QStringLiteral("INSTANCE_NAME"))->visible());
    EXPECT_EQ(str(v->columnByFieldName(QStringLiteral("INSTANCE_NO"))->caption()), "Vorgangs-Nr.");
    EXPECT_EQ(str(v->displayText(zeileVon(f, 7), v->columnByFieldName(QStringLiteral("INSTANCE_NAME")))), "AN");
    EXPECT_EQ(str(f->RzLabelAuswahlTitel->text()), "Wählen Sie hier den Vorgang aus, dessen Dokumente Sie einsehen möchten.");
}

TEST_F(DocumentsTab, ChoosingARowRepointsTheStoreWithThatDocumentsReadOnlyState)
{
    // The shown document decides the store's state, not the first entry.
    TFR_VorgangsDokumentenVorschauAnzeigen01 *f = erzeugen(3, 2, {eintrag(1, 3, "RE-40001"), eintrag(2, 3, "RE-40002", true)});
    EXPECT_TRUE(f->dokumentenverwaltung()->DM().SchreibschutzAktiv);
    EXPECT_FALSE(f->dokumentenverwaltung()->ActionNeuImportieren->isEnabled());
    // Without the release the next create call would return the existing frame, and the second
    // case would not start from a new one.
    VorgangsDokumentenVorschauFrameFreigeben();
    // The mirrored case: the first entry is locked, but invoice 1 is shown and is not. A store
    // that took its state from the first entry would be read-only here.
    f = erzeugen(3, 1, {eintrag(2, 3, "RE-40002", true), eintrag(1, 3, "RE-40001")});
    EXPECT_FALSE(f->dokumentenverwaltung()->DM().SchreibschutzAktiv);
    EXPECT_TRUE(f->dokumentenverwaltung()->ActionNeuImportieren->isEnabled());
    EXPECT_TRUE(f->dokumentenverwaltung()->ActionLoeschen->isEnabled());
    EXPECT_EQ(str(gezeigt(f)), "Lieferschein");

    // Both lists record pairs of kind and ID in the order the events arrive, so a repeated or an
    // unwanted event shows up as an extra pair.
    QList<std::pair<int, int>> wechsel, bearbeiten;
    VorgangsDokumentenVorschauDatenmodul()->VorgangsWechselEvent = [&](QObject *, TVorgangsArt a, std::int32_t id) { wechsel << std::pair{int(a), id}; };
    VorgangsDokumentenVorschauDatenmodul()->VorgangsBearbeitungEvent = [&](QObject *, TVorgangsArt a, std::int32_t id) {
        bearbeiten << std::pair{int(a), id};
    };
    grid::GridView *v = f->view();
    const int zeile = zeileVon(f, 2);
    // Focusing the same row twice must report one change: wechsel then holds the single pair {3,
    // 2}.
    v->setFocusedRowIndex(zeile);
    v->setFocusedRowIndex(zeile);
    QApplication::processEvents();
    EXPECT_EQ(wechsel, (QList<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(f->dokumentenverwaltung()->DM().ZuVerwendendeReferenzID, 2);
    EXPECT_TRUE(f->dokumentenverwaltung()->DM().SchreibschutzAktiv);
    EXPECT_EQ(str(gezeigt(f)), "Lieferfoto");
    // Read-only blocks what changes the store, such as deleting, while opening a file remains
    // possible.
    EXPECT_FALSE(f->dokumentenverwaltung()->ActionLoeschen->isEnabled());
    EXPECT_TRUE(f->dokumentenverwaltung()->ActionDokumentOeffnen->isEnabled());
    // A locked document's file is looked at all the same: its picture is in the preview.
    EXPECT_FALSE(f->dokumentenverwaltung()->ActionBearbeiten->isEnabled());
    EXPECT_EQ(f->dokumentenverwaltung()->Vorschau->aktuelleArt(), TDokumentVorschau::Art::Bild);
    // Saves a picture of the window when the variable names a folder. It checks nothing, and an
    // ordinary run skips it.
    if (const QString ordner = qEnvironmentVariable("FEROLT_SHOT_DIR"); !ordner.isEmpty()) {
        seite.resize(1600, 1000);
        seite.show();
        QApplication::processEvents();
        seite.grab().save(ordner + QStringLiteral("/329-locked-invoice-documents.png"));
    }
    // The read-only row in the read-only style.
    EXPECT_EQ(v->dataModel()->data(v->dataModel()->index(v->rowRecordIndex(zeile), 0), Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::gray));

    // One click on the other row's button opens that document, without moving the choice first.
    grid::GridControl *g = f->cxGridVorgangsDokumentenVorschauAnzeigen;
    grid::GridColumn *knopf = v->columnByName(QStringLiteral("cxGridVorgangsDokumentenVorschauAnzeigenDBTableViewColumn1"));
    ASSERT_TRUE(knopf->visible());
    // As the click needs a position on the screen, the button column's place among the shown
    // sections is searched for. -1 means it is not there.
    int spalte = -1;
    for (int s = 0; s < g->body()->model()->columnCount(); ++s)
        if (g->columnOfSection(s) == knopf)
            spalte = s;
    ASSERT_GE(spalte, 0);
    const QPoint punkt = g->body()->visualRect(g->body()->model()->index(zeileVon(f, 1), spalte)).center();
    // A press without a release is sent, so the button has to react to the press itself. The focus
    // is still on invoice 2 while the click goes to the row of invoice 1, and the event must name
    // 1.
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(punkt), g->body()->viewport()->mapToGlobal(QPointF(punkt)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->body()->viewport(), &druck);
    EXPECT_EQ(bearbeiten, (QList<std::pair<int, int>>{{3, 1}}));
}

// The editor's transaction holds the new row until the editor is saved: the tab counts it, shows
// the file and lets it be opened and edited at once.
TEST_F(DocumentsTab, AFileImportedInTheEditorsTabIsCountedPreviewedAndOpenable)
{
    // Imported rows get keys above the two document rows that SetUp wrote by hand.
    sql(QStringLiteral("set generator MOV_INVOICES_DOCS_PRIMARYKEY to 10"));
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, NAME1) values (3, 'RE-40003', 'Alpenblick Hotel')"));
    testsupport::TempFolder quellen;
    // The name contains a space, an umlaut and an ampersand, all of which have to survive import,
    // title and preview.
    const QString quelle = quellen.path() + QStringLiteral("/Angebot Müller & Söhne.pdf");
    pdf(quelle);
    // Plays the role of the editor's transaction. The frame receives it and must both write the
    // import and read its list through it, as the new row is not visible elsewhere before a
    // commit.
    db::FbTransaction t(&dm->IB_ConnectionMain);
    t.start();
    VorgangsDokumentenVorschauFrameErzeugen(&t, &seite, 3, 3, {eintrag(1, 3, "RE-40001"), eintrag(3, 3, "RE-40003")}, false, true);
    QApplication::processEvents();
    TFR_Dokumentenverwaltung01 *d = VorgangsDokumentenVorschauFrame()->dokumentenverwaltung();
    EXPECT_EQ(str(titel(d)), "Dokumentenverwaltung - Rechnung Nr. RE-40003; Alpe... (0 Einträge)");
    // The import dialog blocks inside trigger(), so its operation is scheduled beforehand and runs
    // in the dialog's event loop.
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *i = qobject_cast<TFO_DokumentImportOptionenAnzeigen01 *>(w); i && i->isVisible()) {
                QLineEdit *feld = i->cxButtonEditDokumentAuswahl;
                feld->setFocus();
                // Each character is sent as a key event that carries its text, because the path
                // contains letters without a key code of their own, such as "ü".
                for (const QChar c : quelle)
                    QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::keyClick(feld, Qt::Key_Return);
                i->cxRadioButtonOptionKopieren->click();
                i->speichernAction()->trigger();
                // If saving was refused, the dialog is cancelled; otherwise trigger() below would
                // not return.
                if (i->isVisible())
                    i->abbrechenAction()->trigger();
            }
    });
    d->ActionNeuImportieren->trigger();
    QApplication::processEvents();
    EXPECT_EQ(d->view()->rowCount(), 1);
    EXPECT_EQ(str(titel(d)), "Dokumentenverwaltung - Rechnung Nr. RE-40003; Alpe... (1 Eintrag)");
    EXPECT_EQ(str(d->focusedValue(QStringLiteral("FILENAME")).toString()), "Angebot Müller & Söhne");
    EXPECT_EQ(d->Vorschau->aktuelleArt(), TDokumentVorschau::Art::Pdf);
    EXPECT_TRUE(d->ActionBearbeiten->isEnabled());
    EXPECT_TRUE(d->ActionDokumentOeffnen->isEnabled());
    // The frame reads through the transaction, so it is released before the transaction is rolled
    // back.
    VorgangsDokumentenVorschauFrameFreigeben();
    t.rollback();
    // After the rollback no row is left, which shows that the import was written in the editor's
    // transaction and not committed on its own.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_INVOICES_DOCUMENTS where REFERENCEID = 3")), 0);
}

// A firm whose set-up was left before its address was saved has no firm row: "...importieren" on the
// tab "Betriebsintern" says what is missing before a file is chosen, instead of the database's
// foreign-key error after it; with the firm's data entered the import dialog opens.
TEST_F(StoreFrame, InHouseDocumentsWaitForTheFirmsDataAndSaySo)
{
    sql(QStringLiteral("delete from BAS_COMPANY where ID = 1"));
    TFR_Dokumentenverwaltung01 *f = arbeitsbereich();
    tab(f, "Betriebsintern");
    // The link is found by its object name, "Link" followed by the full caption with its dots.
    auto *link = f->findChild<QLabel *>(QStringLiteral("LinkNeues Dokument importieren..."));
    ASSERT_TRUE(link);
    int geoeffnet = 0;
    // Schedules one look for an open import dialog, counts it and cancels it. The timer fires
    // once, so the helper is called again before every click.
    auto importDialogSchliessen = [&] {
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TFO_DokumentImportOptionenAnzeigen01 *>(w); d && d->isVisible()) {
                    ++geoeffnet;
                    d->abbrechenAction()->trigger();
                }
        });
    };
    importDialogSchliessen();
    // The number of messages so far. A higher number after the click proves that the message came
    // from this click and not from earlier.
    const int vorher = int(dialoge->requests().size());
    // The click lands near the left edge at half height, where the link's text begins.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
    // When no dialog opens, nothing else may have run the scheduled timer. Processing events here
    // uses it up, so it cannot count a dialog of the second click.
    QCoreApplication::processEvents();
    EXPECT_EQ(geoeffnet, 0);
    ASSERT_GT(int(dialoge->requests().size()), vorher);
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("unter \"Einstellungen\" - \"Konfiguration...\" - \"Firmendaten\"")));
    // The count also includes the in-house document from SetUp, which is gone together with its
    // firm row.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_COMPANY_DOCUMENTS")), 0);

    sql(QStringLiteral("insert into BAS_COMPANY (ID, NAME1) values (1, 'Eigene Firma')"));
    importDialogSchliessen();
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(8, link->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(geoeffnet, 1);
}

// The column "Typ" names each file's own type: the picture icon of a scan saved as ".bmp" and the
// table icon of an ".ods" read "PNG" and "XLS", the first extensions of their icons.
TEST_F(StoreFrame, TheTypeColumnNamesTheFilesOwnExtension)
{
    zeile(QStringLiteral("BAS_COMPANY_DOCUMENTS"), 2, 1, QStringLiteral("betriebsintern"), QStringLiteral("Scan Quittung"),
          QStringLiteral(".bmp"), QStringLiteral("0/13/0001/1/Scan Quittung.bmp"), false);
    zeile(QStringLiteral("BAS_COMPANY_DOCUMENTS"), 3, 1, QStringLiteral("betriebsintern"), QStringLiteral("Kalkulation"),
          QStringLiteral(".ods"), QStringLiteral("0/13/0001/1/Kalkulation.ods"), false);
    // No extension at all, and the icon number stays at the 1 that zeile() writes, so the cell has
    // to fall back to "PDF".
    zeile(QStringLiteral("BAS_COMPANY_DOCUMENTS"), 4, 1, QStringLiteral("betriebsintern"), QStringLiteral("LIESMICH"), QString(),
          QStringLiteral("0/13/0001/1/LIESMICH"), false);
    // zeile() gives every row icon 1; these updates assign the picture icon 4 and the table icon 3
    // that fit the files.
    sql(QStringLiteral("update BAS_COMPANY_DOCUMENTS set FILETYPE_ICONID = 4 where ID = 2"));
    sql(QStringLiteral("update BAS_COMPANY_DOCUMENTS set FILETYPE_ICONID = 3 where ID = 3"));
    TFR_Dokumentenverwaltung01 *f = arbeitsbereich();
    tab(f, "Betriebsintern");
    grid::GridView *v = f->view();
    // Keyed by file name, so the checks do not depend on the order of the rows. The name is read
    // as the stored value, the type as the displayed text.
    QMap<QString, QString> typ;
    for (int row = 0; row < v->rowCount(); ++row)
        typ[v->value(row, v->columnByFieldName(QStringLiteral("FILENAME"))).toString()] =
            v->displayText(row, v->columnByFieldName(QStringLiteral("FILETYPE_ICONID")));
    EXPECT_EQ(str(typ.value(QStringLiteral("Scan Quittung"))), "BMP");
    EXPECT_EQ(str(typ.value(QStringLiteral("Kalkulation"))), "ODS");
    EXPECT_EQ(str(typ.value(QStringLiteral("Preisliste 2027"))), "PDF");
    // Without an extension of its own the icon's type stands.
    EXPECT_EQ(str(typ.value(QStringLiteral("LIESMICH"))), "PDF");
}

// The column "Typ" is not filtered: its cells show the files' extensions, its values are icon
// numbers, so "ODS" typed in its filter cell emptied the list of the very file it named.
TEST_F(StoreFrame, TheTypeColumnOffersNoFilter)
{
    zeile(QStringLiteral("BAS_COMPANY_DOCUMENTS"), 3, 1, QStringLiteral("betriebsintern"), QStringLiteral("Kalkulation"),
          QStringLiteral(".ods"), QStringLiteral("0/13/0001/1/Kalkulation.ods"), false);
    sql(QStringLiteral("update BAS_COMPANY_DOCUMENTS set FILETYPE_ICONID = 3 where ID = 3"));
    TFR_Dokumentenverwaltung01 *f = arbeitsbereich();
    tab(f, "Betriebsintern");
    grid::GridView *v = f->view();
    ASSERT_EQ(v->rowCount(), 2);
    QLineEdit *filter = nullptr;
    // The filter cells are ordinary line edits, told apart by the field name at the end of their
    // object name.
    for (QLineEdit *e : f->findChildren<QLineEdit *>())
        if (e->objectName().endsWith(QStringLiteral("FILETYPE_ICONIDFilter")))
            filter = e;
    ASSERT_TRUE(filter);
    filter->setFocus();
    // The keys are sent although the field should be disabled, so the test also covers their
    // effect. Compared with the icon numbers 1 and 3, "ODS" would match neither row and leave the
    // list empty.
    QTest::keyClicks(filter, QStringLiteral("ODS"));
    QTest::keyClick(filter, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(filter->isEnabled());
    EXPECT_EQ(v->rowCount(), 2);
}

// An editor's documents tab hides the owner column; the work area opened afterwards shows it again
// on its first tab, whose rows belong to different owners.
TEST_F(StoreFrame, TheWorkAreaAfterAnEditorsTabShowsWhomEachDocumentBelongsTo)
{
    // The editor closes and takes its tab's frame with it.
    {
        // The editor is destroyed at the end of this block and deletes the frame as its child. The
        // work area opened next must build a new frame and must not take over the hidden column.
        QWidget editor;
        DokumentenverwaltungFrameErzeugen(nullptr, &editor, dkaKunden, 1, false);
    }
    TFR_Dokumentenverwaltung01 *f = arbeitsbereich();
    EXPECT_TRUE(f->view()->columnByFieldName(QStringLiteral("REFERENCELABEL"))->visible());
    // This time the frame stays on the same panel and is switched to one customer and back. f is
    // read without being assigned anew, because the call repoints the existing frame.
    DokumentenverwaltungFrameErzeugen(nullptr, &panel, dkaKunden, 1, false);
    EXPECT_FALSE(f->view()->columnByFieldName(QStringLiteral("REFERENCELABEL"))->visible());
    f = arbeitsbereich();
    EXPECT_TRUE(f->view()->columnByFieldName(QStringLiteral("REFERENCELABEL"))->visible());
}
