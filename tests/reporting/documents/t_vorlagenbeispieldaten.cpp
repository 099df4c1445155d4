// The data a template is designed with on the demo company: the pipelines filled from the kind's
// first document and the firm's data, with the template's field visibility and aliases, and two
// instances that keep their own rows.

#include "SystemvorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/workshop/uFO_VorlagenBeispieldaten.h"

namespace {

using ferolt::reporting::VorgangsdruckPipelines;
using ferolt::workshop::TVorlagenBeispieldaten;

class VorlagenBeispieldaten : public MitSystemvorlagen
{
protected:
    void TearDown() override
    {
        ReportingDatenmodulFreigeben();
        MitSystemvorlagen::TearDown();
    }
    static QStringList sichtbarePipelines(const TVorlagenBeispieldaten &b)
    {
        QStringList l;
        for (const report::DataPipeline *p : b.Pipelines().Alle())
            if (p->isVisible())
                l << p->userName();
        return l;
    }
    static report::DataPipeline &pipeline(const TVorlagenBeispieldaten &b, VorgangsdruckPipelines::Index i)
    {
        return *b.Pipelines().Pipeline(i);
    }
    int ersterVorgang(const char *tabelle)
    {
        return wert(QStringLiteral("select min(ID) from %1").arg(QLatin1String(tabelle))).toInt();
    }
};

TEST_F(VorlagenBeispieldaten, EachKindIsFilledFromItsFirstDocumentWithTheTemplatesNamesAndTheFirmsData)
{
    const QStringList dokument = {QStringLiteral("Vorgangskopfdaten"), QStringLiteral("Vorgangspositionen"),
                                  QStringLiteral("Sachbearbeiter"),    QStringLiteral("Kontaktdaten"),
                                  QStringLiteral("Ansprechpartner"),   QStringLiteral("Anschrift"),
                                  QStringLiteral("Lieferbedingung"),   QStringLiteral("Zahlungsbedingung")};
    struct Fall
    {
        TReportArt art;
        int vorgangsArt;
        const char *kopfTabelle, *nummer, *alias;
    };
    for (const Fall &f : {Fall{repaDruckvorlagenRechnungen, 3, "MOV_INVOICES", "INVOICENO", "Rechnungsnummer"},
                          Fall{repaDruckvorlagenAngebote, 0, "MOV_OFFERS", "OFFERNO", "Angebotsnummer"}}) {
        SCOPED_TRACE(f.nummer);
        report::Report r;
        TVorlagenBeispieldaten b(r, QStringLiteral("_Verwaltung"));
        const int vorgang = ersterVorgang(f.kopfTabelle);
        ASSERT_GT(vorgang, 0);
        EXPECT_EQ(b.Aktualisieren(trans.get(), f.art, systemID(f.vorgangsArt), spDeutsch), vorgang);
        // Payments are hidden where the kind has none (an invoice without payments gives 255).
        QStringList erwartet = dokument;
        erwartet << QStringLiteral("AktuelleDruckvorlage") << QStringLiteral("Eigene_Standard_Bankverbindung")
                 << QStringLiteral("Unternehmensdaten");
        EXPECT_EQ(sichtbarePipelines(b), erwartet);
        memtable::MemTable &kopf = *b.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf);
        EXPECT_EQ(feld(kopf, QStringLiteral("ID")).toInt(), vorgang);
        EXPECT_FALSE(feld(kopf, QLatin1String(f.nummer)).toString().isEmpty());
        const auto nr = pipeline(b, VorgangsdruckPipelines::Kopf).findField(QLatin1String(f.nummer));
        ASSERT_TRUE(nr);
        EXPECT_EQ(nr->alias, QLatin1String(f.alias));
        EXPECT_GT(b.Pipelines().Tabelle(VorgangsdruckPipelines::Positionen)->recordCount(), 0);
        EXPECT_EQ(feld(*b.Pipelines().Tabelle(VorgangsdruckPipelines::Druckvorlage), QStringLiteral("ID")).toInt(),
                  systemID(f.vorgangsArt));
    }

    // A letterhead: no document, the firm's row and its default account, the ID hidden.
    report::Report r;
    TVorlagenBeispieldaten b(r, QStringLiteral("_Verwaltung"));
    EXPECT_EQ(b.Aktualisieren(trans.get(), repaBriefpapierDruckvorlagen, systemBriefpapierID(), spDeutsch), 0);
    EXPECT_EQ(sichtbarePipelines(b),
              (QStringList{QStringLiteral("Eigene_Standard_Bankverbindung"), QStringLiteral("Unternehmensdaten")}));
    memtable::MemTable &firma = *b.Pipelines().Tabelle(VorgangsdruckPipelines::Unternehmen);
    EXPECT_EQ(feld(firma, QStringLiteral("NAME1")).toString(), QStringLiteral("Lichtwerk Elektrotechnik GmbH"));
    const auto id = pipeline(b, VorgangsdruckPipelines::Unternehmen).findField(QStringLiteral("ID"));
    ASSERT_TRUE(id);
    EXPECT_FALSE(id->visible);
    EXPECT_EQ(feld(*b.Pipelines().Tabelle(VorgangsdruckPipelines::Bankverbindung), QStringLiteral("BANKING_IBAN")).toString(),
              QStringLiteral("DE89370400440532013000"));
}

TEST_F(VorlagenBeispieldaten, TwoInstancesKeepTheirOwnRowsAndTheReportOffersThePipelines)
{
    report::Report verwaltung, uebersicht;
    TVorlagenBeispieldaten a(verwaltung, QStringLiteral("_Verwaltung"));
    TVorlagenBeispieldaten b(uebersicht, QStringLiteral("_Uebersicht"));
    ASSERT_GT(a.Aktualisieren(trans.get(), repaDruckvorlagenRechnungen, systemID(3), spDeutsch), 0);
    ASSERT_GT(b.Aktualisieren(trans.get(), repaDruckvorlagenAngebote, systemID(0), spDeutsch), 0);
    EXPECT_TRUE(hatFeld(*a.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf), QStringLiteral("INVOICENO")));
    EXPECT_TRUE(hatFeld(*b.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf), QStringLiteral("OFFERNO")));
    EXPECT_NE(a.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf)->tableName(), b.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf)->tableName());
    EXPECT_TRUE(verwaltung.pipelineByUserName(QStringLiteral("Vorgangskopfdaten")));

    // A document chosen as the sample replaces the kind's first.
    const int letzte = wert(QStringLiteral("select max(ID) from MOV_INVOICES")).toInt();
    ASSERT_GT(letzte, ersterVorgang("MOV_INVOICES"));
    EXPECT_EQ(a.Aktualisieren(trans.get(), repaDruckvorlagenRechnungen, systemID(3), spDeutsch, letzte), letzte);
    EXPECT_EQ(feld(*a.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf), QStringLiteral("ID")).toInt(), letzte);
}

} // namespace
