/*
 * Opens the print frame on demo documents and works it through its boxes, its check box and its
 * output actions, checking what the preview, the written PDF files and the reported events then
 * show. zeigen() builds a panel and a print job, has the frame created inside the panel and then
 * hooks the lock event of the data module, whose calls collect in one list of the fixture. The
 * frame and the data module are reached through free functions that give the current instance, so
 * a test releases the module before it opens a second document.
 */
#include "SystemvorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/report/Band.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/PrintDevice.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/documents/uFR_VorgangsdruckVorgang01.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Vorschauvorgang.h"
#include "reporting/email/uUN_EmailVersandTypen.h"
#include "reporting/richtext/DocumentTextVariablesService.h"
#include "documents/model/DocumentTextVariables.h"
#include "01_Stammdaten/01_Kontaktverwaltung/ContactOutputServices.h"
#include "TestFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace ferolt::reporting;

// One call of the lock event, cut down to the two flags the tests compare; its sender and its
// numbers are dropped. A normal output that succeeds leaves {false, false} and then {true, false},
// a pro-forma one leaves {false, true} twice.
struct Ereignis
{
    bool ausgegeben, proforma;
};

class VorgangsdruckFrame : public MitSystemvorlagen
{
protected:
    // Takes things down in the reverse order of zeigen(): first the data module, while the panel
    // its frame was created in still exists, then the panel, and the base fixture last, since the
    // job was given a bare pointer to the fixture's transaction.
    void TearDown() override
    {
        VorgangsdruckVorgangDatenmodulFreigeben();
        panel.reset();
        MitSystemvorlagen::TearDown();
    }

    // Opens one document as the program would. The kind is passed by number: the tests use 3 for
    // rows of MOV_INVOICES, 4 for MOV_CREDITS and 6 for MOV_LETTERS. The returned frame lives in
    // the panel, so the reference must not be used after the module is released or after the next
    // call.
    TFR_VorgangsdruckVorgang01 &zeigen(int art, int id, bool schreibschutz = false, bool proformaMoeglich = false)
    {
        // Assigning the new panel destroys the one before together with its child widgets.
        panel = std::make_unique<QWidget>();
        panel->resize(1000, 700);
        TVorgangsdruckAuftrag a;
        a.Transaktion = trans.get();
        a.VorgangsArt = std::uint8_t(art);
        a.VorgangsID = id;
        a.Schreibschutz = schreibschutz;
        a.ProformaVorgaengeEnthalten = proformaMoeglich;
        VorgangsdruckVorgangFrameErzeugen(panel.get(), a);
        auto *f = dynamic_cast<TFR_VorgangsdruckVorgang01 *>(VorgangsdruckVorgangFrame());
        EXPECT_TRUE(f);
        // Hooked only once the frame stands, so the list holds nothing from the opening itself.
        // The list is not emptied here; a test that counts events over several outputs clears it
        // in between.
        VorgangsdruckVorgangDM()->VorgangsdruckSperrEvent = [this](QObject *, std::uint8_t, std::int32_t, std::int32_t, std::int32_t,
                                                                   bool ausgegeben, bool proforma) {
            ereignisse.push_back({ausgegeben, proforma});
        };
        return *f;
    }
    // Gives the number of pages the viewer holds, or -1 without a preview plugin, so that a
    // missing preview is not mistaken for one with 0 pages.
    static int seitenImViewer(TFR_VorgangsdruckVorgang01 &f)
    {
        report::Preview *p = f.Vorschau().bdvVorschauPlugin();
        return p ? int(p->viewer()->pages().size()) : -1;
    }
    bool gesperrt(int id)
    {
        return wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(id)).toInt() != 0;
    }

    std::unique_ptr<QWidget> panel;
    std::vector<Ereignis> ereignisse;
};

// The plain case the other tests depart from: the shipped template, the German letterhead and one
// page. The pro-forma box is enabled here although the job says that no pro-forma documents are
// included.
TEST_F(VorgangsdruckFrame, ShowsTheInvoiceWithItsTemplateAndLetterhead)
{
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    EXPECT_EQ(f.cbSprache()->currentText(), QStringLiteral("Deutsch"));
    EXPECT_EQ(f.cbDruckvorlage()->value().toInt(), systemID(3));
    EXPECT_EQ(f.cbBriefpapier()->currentText(), QStringLiteral("Standard-Briefpapier (System)"));
    EXPECT_FALSE(f.HinweisAngezeigt());
    EXPECT_EQ(seitenImViewer(f), 1);
    EXPECT_TRUE(f.Aktion(eaaDrucken)->isEnabled());
    EXPECT_TRUE(f.cbProformadruck()->isEnabled());
}

// Three causes lead to the same hint page and are told apart by a word of its text: a missing user
// right, a kind without templates and a template file that does not load. The module is released
// between them so that each opening starts afresh.
TEST_F(VorgangsdruckFrame, HintPagesForMissingRightsMissingTemplatesAndABrokenFile)
{
    // Has to be set before the frame opens, because the hint is expected at once, without any
    // further action.
    verweigert = QStringLiteral("xRechnungen_VorschauAnzeigen");
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    EXPECT_TRUE(f.HinweisAngezeigt());
    EXPECT_FALSE(f.Aktion(eaaPDF_Voreinstellung)->isEnabled());
    EXPECT_TRUE(VorgangsdruckVorgangDM()->ppMemoHinweisFehlendeDaten().text().contains(QStringLiteral("Benutzerrecht")));
    verweigert.clear();
    VorgangsdruckVorgangDatenmodulFreigeben();

    // A kind without templates: a letter once its shipped template is gone.
    sql(QStringLiteral("delete from BAS_REPORTING_PRINTTEMPLATES where KIND = %1").arg(int(VorgangsArtZuReportArt(6))));
    // The letter gets a record of its own, so the hint that follows comes from the missing
    // templates and not from a missing document.
    sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1) values (900, '2026-12-01', 5, 'Nordlicht Medien KG')"));
    TFR_VorgangsdruckVorgang01 &g = zeigen(6, 900);
    EXPECT_TRUE(g.HinweisAngezeigt());
    EXPECT_TRUE(VorgangsdruckVorgangDM()->ppMemoHinweisFehlendeDaten().text().contains(QStringLiteral("keine Druckvorlagen")));
    VorgangsdruckVorgangDatenmodulFreigeben();

    // Only the file is damaged; the template's row stays in the database. The template is
    // therefore still found and chosen, and the failure comes when it is loaded.
    vorlageBeschaedigen(3);
    firma->dialoge.clear();
    TFR_VorgangsdruckVorgang01 &h = zeigen(3, 2);
    EXPECT_TRUE(h.HinweisAngezeigt());
    EXPECT_TRUE(VorgangsdruckVorgangDM()->ppMemoHinweisFehlendeDaten().text().contains(QStringLiteral("ungültig")));
    // With an invalid template the letterhead box is switched off. That sets this case apart from
    // a missing record, after which both boxes stay enabled.
    EXPECT_FALSE(h.cbBriefpapier()->isEnabled());
}

// A document deleted at another workstation: the preview says so by its ID; the template and
// letterhead boxes stay as they are, since nothing is wrong with them.
TEST_F(VorgangsdruckFrame, ADocumentWhoseRecordIsGoneNamesItsIDAndKeepsTheBoxes)
{
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 9999);
    EXPECT_TRUE(f.HinweisAngezeigt());
    EXPECT_EQ(VorgangsdruckVorgangDM()->ppMemoHinweisFehlendeDaten().text(),
              QStringLiteral("Für diesen Vorgang (ID: 9999) konnten keine Daten gefunden werden!"));
    EXPECT_TRUE(f.cbBriefpapier()->isEnabled());
    EXPECT_TRUE(f.cbDruckvorlage()->isEnabled());
    EXPECT_FALSE(f.Aktion(eaaDrucken)->isEnabled()) << "a hint page has nothing to put out";
}

// Two ways to a print without letterhead: a language that has none, and the choice of none while
// the letterhead's file is gone. In both the box holds the value 0, the report has no page style
// band, and in the first the absence of a hint page is checked as well.
TEST_F(VorgangsdruckFrame, LanguageWithoutLetterheadAndALetterheadThatCannotBeLayered)
{
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    f.SpracheGewechselt(spEnglisch);
    EXPECT_EQ(f.cbBriefpapier()->value().toInt(), 0);
    EXPECT_FALSE(VorgangsdruckVorgangDM()->ppReportVorgang().band(report::Band::PageStyle));
    EXPECT_FALSE(f.HinweisAngezeigt());

    // Going back to German must bring the letterhead back by itself. It also makes sure that a
    // letterhead is in place before its file is removed.
    f.SpracheGewechselt(spDeutsch);
    EXPECT_EQ(f.cbBriefpapier()->value().toInt(), systemBriefpapierID());
    QFile::remove(DruckvorlagenDateinameMitPfadBilden(
        wert(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(systemBriefpapierID())).toString(),
        repaBriefpapierDruckvorlagen));
    firma->dialoge.clear();
    // The value 0 stands for no letterhead. Choosing it must work with the file gone and must take
    // the band out of the report.
    f.BriefpapierGewechselt(0);
    EXPECT_EQ(f.cbBriefpapier()->value().toInt(), 0);
    EXPECT_FALSE(VorgangsdruckVorgangDM()->ppReportVorgang().band(report::Band::PageStyle));
}

TEST_F(VorgangsdruckFrame, PrintCancelledFiresOnceAndPrintedLocksWhilePdfExportWritesTheFile)
{
    // Stands in for a user who cancels the print dialog, so nothing reaches a printer.
    exportAusgabeDienste().DruckDialog = [](report::PrintJob &) { return false; };
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    // A cancelled print returns something other than 0 and fires the event once, with ausgegeben
    // false. As nothing was put out, the pro-forma box stays enabled.
    EXPECT_NE(f.AusgabeDurchfuehren(eaaDrucken), 0);
    ASSERT_EQ(ereignisse.size(), 1u);
    EXPECT_FALSE(ereignisse[0].ausgegeben);
    EXPECT_TRUE(f.cbProformadruck()->isEnabled());

    ereignisse.clear();
    ASSERT_EQ(f.AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
    // A finished output fires twice: first with ausgegeben false, then with true. The second call
    // is the one that reports the document as put out, and the pro-forma box is disabled
    // afterwards.
    ASSERT_EQ(ereignisse.size(), 2u);
    EXPECT_FALSE(ereignisse[0].ausgegeben);
    EXPECT_TRUE(ereignisse[1].ausgegeben);
    EXPECT_FALSE(f.cbProformadruck()->isEnabled());
    // The file name is asked of the data module instead of being written out here, so the test
    // looks for the file under the name the module forms for the export.
    const QString name = VorgangsdruckVorgangDM()->pub_DateinamenFuerDenExportZusammensetzen();
    const QString pdf = TExportAusgabeVorgang::ExportDateiname(QStringLiteral("PDF/"), name, QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Rechnung Nr. RE-40002"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lichtwerk Elektrotechnik GmbH"))) << text.toStdString();
}

// A pro-forma invoice or credit note names its number nowhere: not in its head, and not in a
// lead-in whose text variable names the document's number; printed normally the lead-in names it.
TEST_F(VorgangsdruckFrame, AProFormaInvoiceOrCreditNoteNamesItsNumberNotEvenInItsLeadIn)
{
    // Puts the real text variable service in place, so that a variable such as {Vorgang:
    // Vorgangsnummer} in the lead-in is replaced when printing. The call hands back the service
    // that was set before.
    auto vorher = ferolt::documents::setDocumentTextVariables(std::make_shared<DocumentTextVariablesService>());
    // Restores the former service in its destructor. A failed ASSERT_ leaves the test function at
    // once, and a plain call at the end would then be skipped.
    struct Zurueck
    {
        std::shared_ptr<ferolt::documents::DocumentTextVariables> v;
        ~Zurueck() { ferolt::documents::setDocumentTextVariables(v); }
    } zurueck{vorher};
    // Asks the current data module for the name when it is called, so it has to run before that
    // module is released for the next opening.
    const auto pdfDerAusgabe = [] {
        const QString name = VorgangsdruckVorgangDM()->pub_DateinamenFuerDenExportZusammensetzen();
        return pdfText(TExportAusgabeVorgang::ExportDateiname(QStringLiteral("PDF/"), name, QStringLiteral(".pdf")));
    };
    Global()->glKonfiguration->ProformaGutschriftenDruck()->pgdAktiviert = false;
    const struct
    {
        int art, id;
        const char *tabelle, *nummernSpalte, *titel;
    } faelle[] = {{3, 2, "MOV_INVOICES", "INVOICENO", "- Proformarechnung -"},
                  {4, 1, "MOV_CREDITS", "CREDITNO", "- Proforma-Korrekturrechnung -"}};
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.tabelle);
        // The number is read from the database and trimmed, so that blanks around the stored value
        // cannot spoil the search. An empty number must stop the test, since contains() is true
        // for an empty string and the checks below would then say nothing about the number.
        const QString nummer = wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(c.nummernSpalte),
                                                                                          QLatin1String(c.tabelle))
                                        .arg(c.id))
                                   .toString()
                                   .trimmed();
        ASSERT_FALSE(nummer.isEmpty());
        // The invoices' shipped lead-in: "... mit der Rechnung {Vorgang: Vorgangsnummer}".
        sql(QStringLiteral("update %1 set LEADIN_TEXT_L01 = (select LEADIN_TEXT_L01 from SUP_TEXT_TEMPLATES where ID = 4) "
                           "where ID = %2")
                .arg(QLatin1String(c.tabelle))
                .arg(c.id));
        {
            // Releasing here lets the new frame read the lead-in just written. In the first round
            // no frame has been opened yet, so the release must also work with nothing open.
            VorgangsdruckVorgangDatenmodulFreigeben();
            TFR_VorgangsdruckVorgang01 &f = zeigen(c.art, c.id, false, true);
            QCheckBox *proforma = f.cbProformadruck();
            ASSERT_TRUE(proforma->isEnabled());
            ASSERT_FALSE(proforma->isChecked());
            // A real click at 4 pixels from the left edge and half the height, where the box
            // itself is drawn. Unlike setChecked() it passes the widget's own hit test and emits
            // clicked(), as a user's click does.
            QTest::mouseClick(proforma, Qt::LeftButton, {}, QPoint(4, proforma->height() / 2));
            ASSERT_TRUE(proforma->isChecked());
            ASSERT_EQ(f.AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
            const QString text = pdfDerAusgabe();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.titel))) << text.toStdString();
            // In the pro-forma print the variable yields five dashes in place of the number, so
            // the sentence keeps its form while the number is found nowhere in the text.
            EXPECT_TRUE(text.contains(QStringLiteral("mit der Rechnung -----"))) << text.toStdString();
            EXPECT_FALSE(text.contains(nummer)) << text.toStdString();
        }
        VorgangsdruckVorgangDatenmodulFreigeben();
        // The same document once more, now printed normally. The box must start unchecked, so the
        // pro-forma choice of the frame before is not carried over.
        TFR_VorgangsdruckVorgang01 &g = zeigen(c.art, c.id, false, true);
        ASSERT_FALSE(g.cbProformadruck()->isChecked());
        ASSERT_EQ(g.AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
        const QString text = pdfDerAusgabe();
        EXPECT_TRUE(text.contains(QStringLiteral("mit der Rechnung ") + nummer)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Proforma"))) << text.toStdString();
    }
}

// The documents chosen for an e-mail packed into a temporary archive: the archive goes once the
// sender has it, and the private folder the picker made for it goes too.
TEST_F(VorgangsdruckFrame, TheTemporaryArchiveOfAnEmailGoesWithItsFolder)
{
    testsupport::TempFolder tmp;
    const QString ordner = tmp.path() + QStringLiteral("/Ferolt-Anhang-abc123");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // Replaces the dialog for picking documents. It returns the archive twice, once as the only
    // file to attach and once as the temporary archive, and 0 as the result, so the sending goes
    // on without a user.
    struct ArchivAuswahl : ferolt::contacts::ContactOutputServices
    {
        QString zip;
        int DokumentenAuswahlAnzeigen(db::FbTransaction *, const TDokumentAuswahlOptionen &, QStringList &dateien, QString &archiv) override
        {
            dateien = {zip};
            archiv = zip;
            return 0;
        }
    } auswahl;
    auswahl.zip = ordner + QStringLiteral("/Unterlagen.zip");
    {
        // The block closes the file before the frame runs, so the bytes are written and no open
        // handle stands in the way of deleting it.
        QFile z(auswahl.zip);
        ASSERT_TRUE(z.open(QIODevice::WriteOnly));
        z.write("PK");
    }
    ferolt::contacts::setContactOutputServices(&auswahl);
    QStringList gesendet;
    // The mail hook is swapped for one that notes the attachments and reports success with 0; the
    // former one is kept. The lambda refers to a local list, so it must be taken out again before
    // the test ends.
    const auto vorher = std::exchange(exportAusgabeDienste().EmailSenden, [&](const TEmailNachricht &n) {
        gesendet = n.enAnhaenge;
        return 0;
    });
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    // The user says the e-mail went out.
    firma->dialoge.clear();
    // Exactly one question is expected during the output, and this queued answer serves it. The
    // request count below fails if the frame asks more often or not at all.
    firma->dialoge.queue(ferolt::ui::ButtonYes);
    EXPECT_EQ(f.AusgabeDurchfuehren(eaaEmail_RB_PDF), 0);
    EXPECT_EQ(firma->dialoge.requests().size(), 1);
    exportAusgabeDienste().EmailSenden = vorher;
    // The picker was registered by address and is a local object, so it is unregistered before it
    // goes out of scope.
    ferolt::contacts::setContactOutputServices(nullptr);
    EXPECT_TRUE(gesendet.contains(auswahl.zip)) << gesendet.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(auswahl.zip));
    EXPECT_FALSE(QFileInfo::exists(ordner)) << "no empty folder is left behind";
}

TEST_F(VorgangsdruckFrame, ProFormaEventsAndReadOnly)
{
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    f.cbProformadruck()->setChecked(true);
    EXPECT_TRUE(VorgangsdruckVorgangDM()->pub_ProformaDruck);
    // Both events of a pro-forma output carry ausgegeben false and proforma true. The document
    // does not count as put out, and so the box stays enabled, where a normal PDF export disables
    // it.
    ASSERT_EQ(f.AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
    ASSERT_EQ(ereignisse.size(), 2u);
    for (const Ereignis &e : ereignisse) {
        EXPECT_FALSE(e.ausgegeben);
        EXPECT_TRUE(e.proforma);
    }
    EXPECT_TRUE(f.cbProformadruck()->isEnabled());
    VorgangsdruckVorgangDatenmodulFreigeben();

    // The third argument opens the document write-protected. The preview still shows its page, but
    // choices and outputs are disabled.
    TFR_VorgangsdruckVorgang01 &g = zeigen(3, 2, true);
    EXPECT_FALSE(g.HinweisAngezeigt());
    EXPECT_EQ(seitenImViewer(g), 1);
    // The casts give the boxes and the buttons one common type, which the braced list needs for
    // the loop to deduce its element type.
    for (QWidget *w : {static_cast<QWidget *>(g.cbSprache()), static_cast<QWidget *>(g.cbDruckvorlage()),
                       static_cast<QWidget *>(g.cbBriefpapier()), static_cast<QWidget *>(g.Aktion(eaaDrucken)),
                       static_cast<QWidget *>(g.Aktion(eaaText))})
        EXPECT_FALSE(w->isEnabled());
    // The output is called directly, past the disabled buttons, and must still be refused, with 1
    // as its result.
    EXPECT_EQ(g.AusgabeDurchfuehren(eaaPDF_Voreinstellung), 1);
}

TEST_F(VorgangsdruckFrame, GroupedActionBarWithTheOutputPicturesAndTheScaledPane)
{
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2, false, true);
    ferolt::ui::ActionBar &leiste = *f.Aktionsleiste();
    ASSERT_EQ(leiste.groupCount(), 2);
    EXPECT_EQ(leiste.groupCaption(0), QStringLiteral("Ausgabe"));
    EXPECT_EQ(leiste.groupCaption(1), QStringLiteral("Export"));
    // Ties an output kind to its caption and to the index of its picture in the image list. The
    // index does not follow the order of the table: the direct fax stands fourth but uses picture
    // 9.
    struct Fall
    {
        TExportAusgabeArt art;
        const char *text;
        int bild;
    };
    const Fall faelle[] = {{eaaDrucken, "Drucken", 0},
                           {eaaDirektdruck, "Direktdruck", 1},
                           {eaaFaxen, "Faxen", 2},
                           {eaaDirektfax, "Direktfax", 9},
                           {eaaEmail_Voreinstellung, "Per E-Mail senden", 3},
                           {eaaPDF_Voreinstellung, "Im PDF-Format exportieren", 4},
                           {eaaExcel, "Im MS Excel-Format exportieren", 5},
                           {eaaRTF, "Im RTF-Format exportieren", 6},
                           {eaaHTML, "Im HTML-Format exportieren", 7},
                           {eaaText, "Im TXT-Format exportieren", 8}};
    const ferolt::ui::ImageList &bilder = TFO_ReportingDM::instance()->cxImageListAusgabeExport();
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.text);
        QAction *a = f.AktionZuArt(c.art);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.text));
        // QIcon has no comparison, so both sides are turned into images and compared pixel by
        // pixel.
        EXPECT_EQ(a->icon().pixmap(48, 48).toImage(), bilder.at(c.bild).toImage());
        // The tool button must carry the very same action, so that caption, picture and enabled
        // state come from one place.
        EXPECT_EQ(f.Aktion(c.art)->defaultAction(), a);
    }
    // The pictures differ from each other (one per kind).
    for (int i = 1; i < bilder.count(); ++i)
        EXPECT_NE(bilder.at(i).toImage(), bilder.at(i - 1).toImage()) << i;
    // Widths are only final once the panel has been shown and its pending layout events have run.
    // The later check with isVisible() also needs a shown parent.
    panel->resize(1400, 700);
    panel->show();
    QCoreApplication::processEvents();
    // The pane keeps its width unless the pro-forma caption needs more in the font in use;
    // then the caption is read whole ("Ausgabe- / Exportoptionen", not "...Exportoption").
    auto *gruppe = f.findChild<QGroupBox *>(QStringLiteral("AdvSmoothPanelProformadruck"));
    ASSERT_TRUE(gruppe);
    ASSERT_TRUE(gruppe->isVisible());
    EXPECT_EQ(gruppe->title(), QStringLiteral("  Ausgabe- / Exportoptionen"));
    // The caption as the style draws it (bold in the program's style) stands whole in the box.
    QStyleOptionGroupBox o;
    o.initFrom(gruppe);
    o.text = gruppe->title();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    o.rect = gruppe->rect();
    const QRect titel = gruppe->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, gruppe);
    EXPECT_GE(titel.width(), gruppe->fontMetrics().horizontalAdvance(gruppe->title()));
    EXPECT_LE(titel.right(), gruppe->rect().right());
    // Asks for at least as much room to the right of the caption as to its left. QRect::right() is
    // left + width - 1, so a caption at 8 that is 150 wide ends at 157, and the box must be at
    // least 165 wide.
    EXPECT_LE(titel.right() + titel.left(), gruppe->width());
    // The wider of two values wins: the fixed width, or the caption's width plus 4. If the caption
    // measured 196, it would need 200, and a fixed width below that would give way.
    EXPECT_EQ(f.AktionsPanel()->width(), std::max(TFR_VorgangsdruckVorgang01::AktionsBreite, f.ProformaTitelBreite() + 4));
    // The letterhead part takes half of the top panel less the language part.
    EXPECT_EQ(f.BriefpapierPanel()->width(), (f.OptionenPanel()->width() - 145) / 2);
}

TEST_F(VorgangsdruckFrame, ABrokenTemplateChosenBringsThePreviousOneBack)
{
    // The copy has to exist before the frame opens, because the template box is expected to offer
    // it right afterwards.
    const int kaputt = vorlageKopieren(3, 990, QStringLiteral("Kaputte Rechnung"), false, true);
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    std::vector<std::pair<int, int>> wechsel;
    VorgangsdruckVorgangDM()->VorgangsdruckVorlagenwechselEvent = [&](QObject *, std::uint8_t, std::int32_t, std::int32_t v,
                                                                      std::int32_t b) { wechsel.push_back({v, b}); };
    ASSERT_EQ(f.cbDruckvorlage()->value().toInt(), systemID(3));
    ASSERT_GE(f.cbDruckvorlage()->items().indexOfValue(kaputt), 0);
    firma->dialoge.clear();
    // The chosen template fails to load, and the frame goes back to the one before: box, preview
    // and error flag must all look as if nothing had been chosen.
    f.DruckvorlageGewechselt(kaputt);
    EXPECT_EQ(f.cbDruckvorlage()->value().toInt(), systemID(3));
    EXPECT_FALSE(f.HinweisAngezeigt());
    EXPECT_FALSE(VorgangsdruckVorgangDM()->pub_FehlerBeimLaden);
    EXPECT_EQ(seitenImViewer(f), 1);
    ASSERT_FALSE(wechsel.empty());
    // Several change events may arrive on the way. Only the last one counts: it must name the
    // restored template and its letterhead, so that a receiver does not stay on the broken ID 990.
    EXPECT_EQ(wechsel.back().first, systemID(3));
    EXPECT_EQ(wechsel.back().second, systemBriefpapierID());
}

TEST_F(VorgangsdruckFrame, TheTemplateOfTheLastOutputChangedSinceShowsTheBalloonOnce)
{
    const int alt = vorlageKopieren(3, 991, QStringLiteral("Alte Rechnung"), true, false);
    // Notes the old template as the one last printed with, which is why the frame selects it at
    // opening and not the current system template.
    sql(QStringLiteral("update MOV_INVOICES set LASTPRINTTEMPLATEID = %1 where ID = 2").arg(alt));
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    EXPECT_EQ(f.cbDruckvorlage()->value().toInt(), alt);
    EXPECT_TRUE(f.cbDruckvorlage()->currentText().contains(QStringLiteral("(*)")));
    ferolt::ui::BalloonHint &b = *f.Hinweisballon();
    ASSERT_TRUE(b.isShowing());
    EXPECT_EQ(f.HinweisballonTag(), 1);
    EXPECT_EQ(b.header(), QStringLiteral("Hinweis"));
    EXPECT_TRUE(b.text().startsWith(QStringLiteral("Dieser Vorgang wurde bereits ausgegeben.")));
    // The balloon stays for 50 milliseconds per character, so a text of 120 characters would show
    // for 6000.
    EXPECT_EQ(b.durationMs(), int(b.text().size()) * 50);
    EXPECT_EQ(b.control(), f.cbDruckvorlage());
    // Any action closes it; a second refresh while it shows brings no second one.
    exportAusgabeDienste().DruckDialog = [](report::PrintJob &) { return false; };
    // Even an output cancelled in the dialog closes the balloon and puts its tag back from 1 to 0.
    // After that the hint can be shown again.
    f.AusgabeDurchfuehren(eaaDrucken);
    EXPECT_FALSE(b.isShowing());
    EXPECT_EQ(f.HinweisballonTag(), 0);
    f.VorlagenHinweisAnzeigen();
    ASSERT_TRUE(b.isShowing());
    // Dropping the box down closes it too.
    f.cbDruckvorlage()->showPopup();
    EXPECT_FALSE(b.isShowing());
    f.cbDruckvorlage()->hidePopup();
    // The current template chosen: no balloon.
    f.DruckvorlageGewechselt(systemID(3));
    f.VorlagenHinweisAnzeigen();
    EXPECT_FALSE(b.isShowing());
}

TEST_F(VorgangsdruckFrame, ALetterheadThatCannotBeLayeredLeavesTheBoxEmpty)
{
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    const QString datei = DruckvorlagenDateinameMitPfadBilden(
        wert(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(systemBriefpapierID())).toString(),
        repaBriefpapierDruckvorlagen);
    dateiBeschaedigen(datei);
    firma->dialoge.clear();
    // The way over 0 takes the layered letterhead out first, so the next call has to load the file
    // that has been damaged meanwhile.
    f.BriefpapierGewechselt(0);
    f.BriefpapierGewechselt(systemBriefpapierID());
    // Index -1 means that nothing is selected. It differs from the value 0, which is a valid
    // choice of no letterhead. The document itself is still shown.
    EXPECT_EQ(f.cbBriefpapier()->currentIndex(), -1);
    EXPECT_FALSE(VorgangsdruckVorgangDM()->ppReportVorgang().band(report::Band::PageStyle));
    EXPECT_FALSE(f.HinweisAngezeigt());
}

// Opened on a document whose letterhead file no longer loads: one message, the box empty.
TEST_F(VorgangsdruckFrame, AnUnreadableLetterheadAtOpeningSaysSoOnceAndLeavesTheBoxEmpty)
{
    dateiBeschaedigen(DruckvorlagenDateinameMitPfadBilden(
        wert(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(systemBriefpapierID())).toString(),
        repaBriefpapierDruckvorlagen));
    // Answers each dialog with OK and records it. Only those with the error icon are counted
    // below, so other messages at opening would not disturb the check.
    ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    int meldungen = 0;
    for (const ferolt::ui::DialogRequest &d : dialoge.requests())
        meldungen += d.icon == ferolt::ui::DialogIcon::Error ? 1 : 0;
    EXPECT_EQ(meldungen, 1);
    EXPECT_EQ(f.cbBriefpapier()->currentIndex(), -1);
    EXPECT_FALSE(VorgangsdruckVorgangDM()->ppReportVorgang().band(report::Band::PageStyle));
    EXPECT_EQ(seitenImViewer(f), 1);
}

TEST_F(VorgangsdruckFrame, PrintToAPdfPrinterLocksAfterTheOutput)
{
    const QString ziel = ausgabeOrdner.path() + QStringLiteral("/gedruckt.pdf");
    exportAusgabeDienste().DruckDialog = [](report::PrintJob &) { return true; };
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    // The system's printer driver writing a PDF file.
    report::PrinterDevice drucker;
    drucker.setOutputFileName(ziel);
    // The device is handed over as a pointer, so it must outlive the output. It can be set only
    // after the frame is open, since the output object is reached through the data module.
    VorgangsdruckVorgangDM()->pub_ExportAusgabeVorgang->setDruckGeraet(&drucker);
    ASSERT_EQ(f.AusgabeDurchfuehren(eaaDrucken), 0);
    ASSERT_EQ(ereignisse.size(), 2u);
    EXPECT_FALSE(ereignisse[0].ausgegeben);
    EXPECT_TRUE(ereignisse[1].ausgegeben);
    EXPECT_FALSE(ereignisse[1].proforma);
    EXPECT_FALSE(f.cbProformadruck()->isEnabled());
    const QString text = pdfText(ziel);
    EXPECT_TRUE(text.contains(QStringLiteral("Rechnung Nr. RE-40002"))) << text.toStdString();
}

} // namespace
