#include "SystemvorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/report/Band.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/PickListWidgets.h"
#include "reporting/documents/uFR_VorgangsdruckVorgang01.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Vorschauvorgang.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace ferolt::reporting;

struct Ereignis
{
    bool ausgegeben, proforma;
};

class VorgangsdruckFrame : public MitSystemvorlagen
{
protected:
    void TearDown() override
    {
        VorgangsdruckVorgangDatenmodulFreigeben();
        panel.reset();
        MitSystemvorlagen::TearDown();
    }

    TFR_VorgangsdruckVorgang01 &zeigen(int art, int id, bool schreibschutz = false)
    {
        panel = std::make_unique<QWidget>();
        panel->resize(1000, 700);
        TVorgangsdruckAuftrag a;
        a.Transaktion = trans.get();
        a.VorgangsArt = std::uint8_t(art);
        a.VorgangsID = id;
        a.Schreibschutz = schreibschutz;
        VorgangsdruckVorgangFrameErzeugen(panel.get(), a);
        auto *f = dynamic_cast<TFR_VorgangsdruckVorgang01 *>(VorgangsdruckVorgangFrame());
        EXPECT_TRUE(f);
        VorgangsdruckVorgangDM()->VorgangsdruckSperrEvent = [this](QObject *, std::uint8_t, std::int32_t, std::int32_t, std::int32_t,
                                                                   bool ausgegeben, bool proforma) {
            ereignisse.push_back({ausgegeben, proforma});
        };
        return *f;
    }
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

TEST_F(VorgangsdruckFrame, HintPagesForMissingRightsMissingTemplatesAndABrokenFile)
{
    verweigert = QStringLiteral("xRechnungen_VorschauAnzeigen");
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    EXPECT_TRUE(f.HinweisAngezeigt());
    EXPECT_FALSE(f.Aktion(eaaPDF_Voreinstellung)->isEnabled());
    EXPECT_TRUE(VorgangsdruckVorgangDM()->ppMemoHinweisFehlendeDaten().text().contains(QStringLiteral("Benutzerrecht")));
    verweigert.clear();
    VorgangsdruckVorgangDatenmodulFreigeben();

    // A kind without templates: a letter once its shipped template is gone.
    sql(QStringLiteral("delete from BAS_REPORTING_PRINTTEMPLATES where KIND = %1").arg(int(VorgangsArtZuReportArt(6))));
    sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1) values (900, '2026-12-01', 5, 'Nordlicht Medien KG')"));
    TFR_VorgangsdruckVorgang01 &g = zeigen(6, 900);
    EXPECT_TRUE(g.HinweisAngezeigt());
    EXPECT_TRUE(VorgangsdruckVorgangDM()->ppMemoHinweisFehlendeDaten().text().contains(QStringLiteral("keine Druckvorlagen")));
    VorgangsdruckVorgangDatenmodulFreigeben();

    vorlageBeschaedigen(3);
    firma->dialoge.clear();
    TFR_VorgangsdruckVorgang01 &h = zeigen(3, 2);
    EXPECT_TRUE(h.HinweisAngezeigt());
    EXPECT_TRUE(VorgangsdruckVorgangDM()->ppMemoHinweisFehlendeDaten().text().contains(QStringLiteral("ungültig")));
    EXPECT_FALSE(h.cbBriefpapier()->isEnabled());
}

TEST_F(VorgangsdruckFrame, LanguageWithoutLetterheadAndALetterheadThatCannotBeLayered)
{
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    f.SpracheGewechselt(spEnglisch);
    EXPECT_EQ(f.cbBriefpapier()->value().toInt(), 0);
    EXPECT_FALSE(VorgangsdruckVorgangDM()->ppReportVorgang().band(report::Band::PageStyle));
    EXPECT_FALSE(f.HinweisAngezeigt());

    f.SpracheGewechselt(spDeutsch);
    EXPECT_EQ(f.cbBriefpapier()->value().toInt(), systemBriefpapierID());
    QFile::remove(DruckvorlagenDateinameMitPfadBilden(
        wert(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(systemBriefpapierID())).toString(),
        repaBriefpapierDruckvorlagen));
    firma->dialoge.clear();
    f.BriefpapierGewechselt(0);
    EXPECT_EQ(f.cbBriefpapier()->value().toInt(), 0);
    EXPECT_FALSE(VorgangsdruckVorgangDM()->ppReportVorgang().band(report::Band::PageStyle));
}

TEST_F(VorgangsdruckFrame, PrintCancelledFiresOnceAndPrintedLocksWhilePdfExportWritesTheFile)
{
    exportAusgabeDienste().DruckDialog = [](report::PrintJob &) { return false; };
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    EXPECT_NE(f.AusgabeDurchfuehren(eaaDrucken), 0);
    ASSERT_EQ(ereignisse.size(), 1u);
    EXPECT_FALSE(ereignisse[0].ausgegeben);
    EXPECT_TRUE(f.cbProformadruck()->isEnabled());

    ereignisse.clear();
    ASSERT_EQ(f.AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
    ASSERT_EQ(ereignisse.size(), 2u);
    EXPECT_FALSE(ereignisse[0].ausgegeben);
    EXPECT_TRUE(ereignisse[1].ausgegeben);
    EXPECT_FALSE(f.cbProformadruck()->isEnabled());
    const QString name = VorgangsdruckVorgangDM()->pub_DateinamenFuerDenExportZusammensetzen();
    const QString pdf = TExportAusgabeVorgang::ExportDateiname(QStringLiteral("PDF/"), name, QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Rechnung Nr. RE-40002"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lichtwerk Elektrotechnik GmbH"))) << text.toStdString();
}

TEST_F(VorgangsdruckFrame, ProFormaEventsAndReadOnly)
{
    TFR_VorgangsdruckVorgang01 &f = zeigen(3, 2);
    f.cbProformadruck()->setChecked(true);
    EXPECT_TRUE(VorgangsdruckVorgangDM()->pub_ProformaDruck);
    ASSERT_EQ(f.AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
    ASSERT_EQ(ereignisse.size(), 2u);
    for (const Ereignis &e : ereignisse) {
        EXPECT_FALSE(e.ausgegeben);
        EXPECT_TRUE(e.proforma);
    }
    EXPECT_TRUE(f.cbProformadruck()->isEnabled());
    VorgangsdruckVorgangDatenmodulFreigeben();

    TFR_VorgangsdruckVorgang01 &g = zeigen(3, 2, true);
    EXPECT_FALSE(g.HinweisAngezeigt());
    EXPECT_EQ(seitenImViewer(g), 1);
    for (QWidget *w : {static_cast<QWidget *>(g.cbSprache()), static_cast<QWidget *>(g.cbDruckvorlage()),
                       static_cast<QWidget *>(g.cbBriefpapier()), static_cast<QWidget *>(g.Aktion(eaaDrucken)),
                       static_cast<QWidget *>(g.Aktion(eaaText))})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(g.AusgabeDurchfuehren(eaaPDF_Voreinstellung), 1);
}

} // namespace
