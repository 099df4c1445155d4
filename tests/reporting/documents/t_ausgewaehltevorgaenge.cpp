#include "SystemvorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"
#include "reporting/documents/uUN_AusgewaehlteVorgaengeAusgeben.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uUN_Reportvorlage.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using namespace ferolt::reporting;

struct Sperre
{
    int art, id, vorlage;
    bool ausgegeben, proforma;
};

class AusgewaehlteVorgaenge : public MitSystemvorlagen
{
protected:
    void TearDown() override
    {
        proformaOptionenErsatz() = {};
        Global()->glKonfiguration->ProformaRechnungsdruck()->prdAktiviert = false;
        MitSystemvorlagen::TearDown();
    }
    static TVorschauVorgaenge eintrag(TVorgangsArt art, int id, bool ausgegeben = false)
    {
        TVorschauVorgaenge e;
        e.Art = art;
        e.ID = id;
        e.Ausgegeben = ausgegeben;
        return e;
    }
    int ausgeben(TVorschauVorgangsListe l, int proforma = 0)
    {
        return AusgewaehlteVorgaengeAusgeben(trans.get(), l, eaaPDF_Voreinstellung, proforma,
                                             [this](TVorgangsArt art, std::int32_t id, std::int32_t, std::int32_t vorlage,
                                                    bool ausgegeben, bool pf) { sperren.push_back({art, id, vorlage, ausgegeben, pf}); });
    }
    QStringList pdfs() const
    {
        return QDir(ausgabeOrdner.path() + QStringLiteral("/Export/PDF")).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    QString pdfVon(const QString &teil) const
    {
        for (const QString &f : pdfs())
            if (f.contains(teil))
                return pdfText(ausgabeOrdner.path() + QStringLiteral("/Export/PDF/") + f);
        return QString();
    }
    std::vector<Sperre> sperren;
};

TEST_F(AusgewaehlteVorgaenge, AskedOnceTheInvoicePrintsProFormaAndTheOthersNormally)
{
    int gefragt = 0;
    proformaOptionenErsatz() = [&] { return ++gefragt, 1; };
    ASSERT_EQ(ausgeben({eintrag(0, 1), eintrag(3, 2), eintrag(1, 1)}, 2), 0);
    EXPECT_EQ(gefragt, 1);
    ASSERT_EQ(sperren.size(), 3u);
    EXPECT_TRUE(sperren[0].ausgegeben);
    EXPECT_FALSE(sperren[1].ausgegeben);
    EXPECT_TRUE(sperren[1].proforma);
    EXPECT_FALSE(sperren[2].proforma);
    EXPECT_EQ(pdfs().size(), 3) << pdfs().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(pdfVon(QStringLiteral("Rechnung")).contains(QStringLiteral("Proformarechnung")));
    EXPECT_FALSE(pdfVon(QStringLiteral("Angebot")).contains(QStringLiteral("Proformarechnung")));
}

TEST_F(AusgewaehlteVorgaenge, AnOutputInvoiceIsNeverProFormaAndCancelOrEmptyPrintNothing)
{
    int gefragt = 0;
    proformaOptionenErsatz() = [&] { return ++gefragt, 1; };
    ASSERT_EQ(ausgeben({eintrag(3, 2, true)}, 2), 0);
    EXPECT_EQ(gefragt, 0);
    ASSERT_EQ(sperren.size(), 1u);
    EXPECT_FALSE(sperren[0].proforma);
    ASSERT_EQ(ausgeben({eintrag(3, 2, true)}, 1), 0);
    EXPECT_FALSE(sperren[1].proforma);

    proformaOptionenErsatz() = [] { return 0; };
    EXPECT_EQ(ausgeben({eintrag(3, 2)}, 2), 255);
    EXPECT_EQ(ausgeben({}, 2), 255);
    EXPECT_EQ(sperren.size(), 2u);
}

TEST_F(AusgewaehlteVorgaenge, AKindWithoutTheRightIsSkippedWithOneMessage)
{
    verweigert = QStringLiteral("xRechnungen_Ausgabe");
    firma->dialoge.clear();
    ASSERT_EQ(ausgeben({eintrag(0, 1), eintrag(3, 2), eintrag(1, 1), eintrag(3, 2)}), 0);
    ASSERT_EQ(sperren.size(), 2u);
    EXPECT_EQ(sperren[0].art, 0);
    EXPECT_EQ(sperren[1].art, 1);
    int meldungen = 0;
    for (const auto &r : firma->dialoge.requests())
        meldungen += r.text.contains(QStringLiteral("nötigen Rechte")) ? 1 : 0;
    EXPECT_EQ(meldungen, 1);
}

TEST_F(AusgewaehlteVorgaenge, EachKindPrintsWithItsOwnTemplateAndADamagedOneIsSkipped)
{
    ASSERT_EQ(ausgeben({eintrag(3, 2), eintrag(1, 1)}), 0);
    ASSERT_EQ(sperren.size(), 2u);
    EXPECT_EQ(sperren[0].vorlage, systemID(3));
    EXPECT_EQ(sperren[1].vorlage, systemID(1));
    EXPECT_TRUE(pdfVon(QStringLiteral("Auftrag")).contains(QStringLiteral("Auftrag"))) << pdfs().join(QLatin1Char(',')).toStdString();

    vorlageBeschaedigen(3);
    sperren.clear();
    firma->dialoge.clear();
    ASSERT_EQ(ausgeben({eintrag(3, 2), eintrag(0, 1)}), 0);
    ASSERT_EQ(sperren.size(), 1u);
    EXPECT_EQ(sperren[0].art, 0);
}

TEST_F(AusgewaehlteVorgaenge, TheProFormaDialogPreselectsByTheSettingAndAnswers)
{
    Global()->glKonfiguration->ProformaRechnungsdruck()->prdAktiviert = true;
    {
        TFO_ProformarechnungOptionenAnzeigen01 d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Proforma-Druck"));
        EXPECT_TRUE(d.OptionJa()->isChecked());
        d.OkAusfuehren();
        EXPECT_EQ(d.Ergebnis(), 1);
    }
    Global()->glKonfiguration->ProformaRechnungsdruck()->prdAktiviert = false;
    TFO_ProformarechnungOptionenAnzeigen01 d;
    EXPECT_TRUE(d.OptionNein()->isChecked());
    EXPECT_EQ(d.Ergebnis(), 0);
    d.OkAusfuehren();
    EXPECT_EQ(d.Ergebnis(), 2);
}

} // namespace
