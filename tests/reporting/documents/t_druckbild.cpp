// What a customer receives: the shipped templates printed to real PDFs from the demo company and
// from a fixture document, read back with pdftotext (and pdfinfo), and the spreadsheet export.

#include "SystemvorlagenFixture.h"
#include "GrosseRechnung.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "documents/model/DocumentTextVariables.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "documents/model/uUN_VorgangsTypen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/Report.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportWalk.h"
#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/documents/uUN_Briefpapier.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/documents/uUN_VorgangsdruckVorgang.h"
#include "reporting/richtext/DocumentTextVariablesService.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "platform/report/ReportRenderer.h"
#include "platform/workbook/XLSCells.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

using namespace ferolt::reporting;

class Druckbild : public MitSystemvorlagen
{
protected:
    void SetUp() override
    {
        MitSystemvorlagen::SetUp();
        vorherVariablen = ferolt::documents::setDocumentTextVariables(std::make_shared<DocumentTextVariablesService>());
    }
    void TearDown() override
    {
        ferolt::documents::setDocumentTextVariables(vorherVariablen);
        MitSystemvorlagen::TearDown();
    }

    // A document prepared with its kind's shipped template, as the print data module does it.
    struct Vorbereitet
    {
        std::unique_ptr<TVorgangsdruckVorgang> lauf;
        VorgangsdruckPipelines pipelines;
        report::Report bericht;
    };
    std::unique_ptr<Vorbereitet> vorbereiten(int art, int id, TSprache sprache = spDeutsch, int vorlage = 0)
    {
        auto d = std::make_unique<Vorbereitet>();
        d->lauf = std::make_unique<TVorgangsdruckVorgang>(trans.get(), std::uint8_t(art), id, nullptr);
        TVorgangsdruckVorgang &lauf = *d->lauf;
        lauf.vdvVorgangsdruck->vdVorgangsDruckvorlagen->VorlagenEinlesen(trans.get(), vkVorgangsDruckvorlagen);
        lauf.vdvBriefpapier->bfpBriefpapierVorlagen->VorlagenEinlesen(trans.get(), vkBriefpapierDruckvorlagen);
        d->pipelines.Registrieren(d->bericht);
        EXPECT_EQ(d->pipelines.Fuellen(*lauf.vdvVorgangsdruck, true, false, 0, sprache, lauf.vdvBriefpapier.get()), 0);
        const TReportvorlage *v = lauf.vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
        EXPECT_TRUE(v);
        if (!v)
            return d;
        EXPECT_EQ(v->ID(), vorlage ? vorlage : systemID(art));
        TReportvorlage t(VorgangsArtZuReportArt(art));
        t.ReportZuweisen(&d->bericht);
        t.VorlageLaden(DruckvorlagenDateinameMitPfadBilden(v->DateiNameSeite1(), v->ReportArt()));
        return d;
    }

    // Its PDF's text.
    QString drucken(int art, int id, TSprache sprache = spDeutsch, int vorlage = 0)
    {
        auto d = vorbereiten(art, id, sprache, vorlage);
        const QString pdf = ausgabeOrdner.path() + QStringLiteral("/druck.pdf");
        report::ReportRun rl(d->bericht);
        report::writePdf(rl.run(), pdf, {});
        return pdfText(pdf);
    }

    // An English copy of the kind's shipped template, switched on the document's data as the
    // workshop does it, and made the default of language 2; its ID.
    int englischeVorlage(int art, int id, int vorlageID)
    {
        const int en = vorlageKopieren(art, vorlageID, QStringLiteral("English"), false, false);
        sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set LANGUAGE = %1 where ID = %2").arg(int(spEnglisch)).arg(en));
        const QString datei = QFileInfo(vorlagenDatei(art)).absolutePath() + QStringLiteral("/kopie%1.fkrf").arg(vorlageID);
        auto d = vorbereiten(art, id);
        TReportvorlage t(VorgangsArtZuReportArt(art));
        EXPECT_EQ(t.AenderungenNachSprachenwechselDurchfuehren(&d->bericht, spDeutsch, spEnglisch), 0);
        d->bericht.reportTemplate().saveToFile(datei);
        Global()->glKonfiguration->DruckUndExportOptionen()->SetzeStandardDruckvorlagenIDInDatenBank(trans.get(), spEnglisch, std::uint8_t(art), en);
        return en;
    }

    int idZuNummer(int art, const QString &nummer)
    {
        return wert(QStringLiteral("select ID from %1 where %2 = '%3'")
                        .arg(VorgangsTabellen[std::size_t(art)], VorgangsNummernFelder[std::size_t(art)], nummer))
            .toInt();
    }

    // Lines of text, runs of blanks as one: the layout's columns become single blanks.
    static QString zeilen(const QString &text)
    {
        QStringList z;
        for (const QString &l : text.split(QLatin1Char('\n')))
            z << l.simplified();
        return z.join(QLatin1Char('\n'));
    }

    // The lines stand one under the other at the start of their lines (the info block stands
    // right of them).
    static bool blockSteht(const QString &text, const QStringList &block)
    {
        const QStringList z = zeilen(text).split(QLatin1Char('\n'));
        for (int i = 0; i + block.size() <= z.size(); ++i) {
            int n = 0;
            while (n < block.size() && z[i + n].startsWith(block[n]))
                ++n;
            if (n == block.size())
                return true;
        }
        return false;
    }

    std::shared_ptr<ferolt::documents::DocumentTextVariables> vorherVariablen;
};

// Demo documents of every kind with a shipped template: the whole address block of DIN 5008 (the
// country of a foreign one), one salutation, the clerk, and the amounts the database holds.
TEST_F(Druckbild, DemoDocumentsPrintTheirWholeAddressAndTheirAmounts)
{
    const int ma = wert(QStringLiteral("select ID from MOV_DUNNINGS where DUNNINGNO = 'MA-60001'")).toInt();
    const struct
    {
        int art;
        const char *nummer;
        int id; // 0: by number
        QStringList adresse, muss;
    } faelle[] = {
        {3, "RE-40001", 0, {"Klara Weber", "Elbchaussee 40", "22763 Hamburg"},
         {"Gesamtbetrag 117,69", "Offener Betrag 0,00", "Bearbeiter Administrator"}},
        {3, "RE-40002", 0, {"Nordlicht Medien KG", "Holstenstraße 21", "24103 Kiel"},
         {"zzgl. 19,00 % USt. auf 324,50 61,66", "Gesamtbetrag 386,16", "Offener Betrag 386,16"}},
        // 200,00 part payment and 50,00 of the customer's credit set off.
        {3, "RE-40003", 0, {"Müller Haustechnik GmbH", "Niederlassung Süd", "Friedrichstraße 12", "10117 Berlin"},
         {"Gesamtbetrag 460,53", "Offener Betrag 210,53"}},
        {0, "AN-10002", 0, {"Frau", "Klara Weber", "Elbchaussee 40", "22763 Hamburg"},
         {"zzgl. 19,00 % USt. auf 158,80 30,17", "Gesamtbetrag 188,97"}},
        {1, "AU-10001", 0, {"Müller Haustechnik GmbH", "Niederlassung Süd", "Friedrichstraße 12", "10117 Berlin"},
         {"Gesamtbetrag 460,53"}},
        {2, "LS-20001", 0, {"Müller Haustechnik GmbH", "Niederlassung Süd", "Friedrichstraße 12", "10117 Berlin"}, {}},
        {5, "MA-60001", ma, {"Alpenblick Hotel GmbH", "Maria-Theresien-Straße 7", "6020 Innsbruck", "ÖSTERREICH"},
         {"Bearbeiter Administrator", "Noch zu zahlen 405,00"}},
        {6, "Ihre Anfrage", 1, {"Müller Haustechnik GmbH", "Niederlassung Süd", "Friedrichstraße 12", "10117 Berlin"},
         {"Inspektion", "abzustimmen"}},
        // 1.5 of the invoice's hours credited.
        {4, "GU-70001", 0, {"Nordlicht Medien KG", "Holstenstraße 21", "24103 Kiel"},
         {"Gutschrift Nr. GU-70001", "zur Rechnung Nr. RE-40002 vom ", "1 1,5 Stunde P-30006 Montagestunde Elektroinstallation 52,00 78,00",
          "zzgl. 19,00 % USt. auf 78,00 14,82", "Gesamtbetrag 92,82", "Kunden-Nr.",
          "Der Betrag wird mit Ihrer nächsten Rechnung verrechnet."}},
        // A supplier's document: its supplier number, no customer number.
        {7, "BE-50003", 0, {"Elektro Großhandel Schmid GmbH", "Industriestraße 5", "70565 Stuttgart"},
         {"Bestellung Nr. BE-50003", "Lieferanten-Nr.", "zzgl. 19,00 % USt. auf 103,00 19,57", "Gesamtbetrag 122,57"}},
        // A price request asks for prices and shows none.
        {8, "PA-60002", 0, {"Werkzeug Krause e.K.", "Karl-Liebknecht-Straße 30", "04107 Leipzig"},
         {"Preisanfrage Nr. PA-60002", "Lieferanten-Nr.", "Akkuschrauber 18 V", "Bitte Lieferzeit angeben."}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.nummer);
        const int id = f.id ? f.id : idZuNummer(f.art, QString::fromUtf8(f.nummer));
        ASSERT_GT(id, 0);
        const QString text = drucken(f.art, id);
        const QString z = zeilen(text);
        EXPECT_TRUE(blockSteht(text, f.adresse)) << text.toStdString();
        for (const QString &m : f.muss)
            EXPECT_TRUE(z.contains(m)) << m.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Sehr geehrte")), f.art == 6 ? 1 : 0) << text.toStdString();
        // The product description's text variables print their values.
        if (f.art == 0)
            EXPECT_TRUE(text.simplified().contains(QStringLiteral("Artikel P-30001, geliefert je Stück."))) << text.toStdString();
        if (f.art == 4 || f.art == 7 || f.art == 8)
            EXPECT_FALSE(z.contains(QStringLiteral("Kunden-Nr.")) && z.contains(QStringLiteral("Lieferanten-Nr."))) << text.toStdString();
        if (f.art == 8)
            for (const char *preis : {"75,00", "712,50", "821,50", "Gesamtbetrag", "Summe netto"})
                EXPECT_FALSE(text.contains(QLatin1String(preis))) << preis << "\n" << text.toStdString();
        // Only the delivery note asks the receiver to sign.
        EXPECT_EQ(text.contains(QStringLiteral("Datum, Unterschrift")), f.art == 2) << text.toStdString();
        // No raw text variable, no text position's "(keine Angabe)".
        EXPECT_FALSE(text.contains(QLatin1Char('{'))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("keine Angabe"))) << text.toStdString();
    }
}

// The texts the lookup dialogs store print where the shipped invoice template shows them: the
// exemption reason's text of the document's reason, and the delivery terms' text the document took over.
TEST_F(Druckbild, TheExemptionReasonAndTheDeliveryTermsPrintTheirStoredTexts)
{
    const int re = idZuNummer(3, QStringLiteral("RE-40004"));
    ASSERT_GT(re, 0);
    sql(QStringLiteral("update MOV_INVOICES set VATEXEMPTIONID = 2 where ID = %1").arg(re));
    const QString befreit = drucken(3, re).simplified();
    EXPECT_TRUE(befreit.contains(QStringLiteral("Steuerfreie innergemeinschaftliche Lieferung gemäß § 4 Nr. 1b UStG."))) << befreit.toStdString();

    // The stored form of the dialogs' editors.
    QTextDocument d;
    d.setPlainText(QStringLiteral("Abholung durch den Kunden."));
    const QByteArray text = ferolt::richtext::toBytes(d);
    db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
    q.sql() << QStringLiteral("insert into SUP_DELIVERY_CONDITIONS (ID, LABEL_L01, TEXT_INVOICES_L01) values (5, 'Abholung', :T)");
    q.param(QStringLiteral("T")).setBytes(text);
    q.execute();
    // What a new invoice takes over with the terms.
    db::FbQuery k(&firma->dm->IB_ConnectionMain, trans.get());
    k.sql() << QStringLiteral("update MOV_INVOICES set DELIVERY_CONDITIONID = 5, DELIVERY_CONDITION_TEXT_L01 = :T where ID = :ID");
    k.param(QStringLiteral("T")).setBytes(text);
    k.param(QStringLiteral("ID")).setInteger(re);
    k.execute();
    const QString geliefert = drucken(3, re).simplified();
    EXPECT_TRUE(geliefert.contains(QStringLiteral("Abholung durch den Kunden."))) << geliefert.toStdString();
}

// A position's description prints under it unless it is empty or only repeats the name.
TEST_F(Druckbild, APositionsDescriptionPrintsOnlyWhenItSaysMoreThanTheName)
{
    const int re = 950;
    testsupport::grosseRechnungAnlegen(firma->dm->IB_ConnectionMain, trans.get(), re, 4);
    QList<int> ids;
    for (const QString &s : wert(QStringLiteral("select list(ID, ',') from (select ID from MOV_INVOICES_POSITIONS where INVOICEID = %1 "
                                                "and POSTYPE <> 2 order by POSID rows 4)").arg(re)).toString().split(QLatin1Char(',')))
        ids << s.toInt();
    ASSERT_EQ(ids.size(), 4);
    struct Fall
    {
        QString name, beschreibung;
    };
    const QList<Fall> faelle = {{QStringLiteral("Erste Zeile Alpha"), QString()},
                                {QStringLiteral("Zweite Zeile Beta"), QStringLiteral("Zweite Zeile Beta")},
                                {QStringLiteral("Dritte Zeile Gamma"), QStringLiteral("Gamma in warmweiß & 25 m")},
                                // Stored with entities, which the comparison reads as the name's characters.
                                {QStringLiteral("Vierte \"Zeile\" <Delta> & Co's"), QStringLiteral("Vierte \"Zeile\" <Delta> & Co's")}};
    for (qsizetype i = 0; i < faelle.size(); ++i) {
        QTextDocument d;
        d.setPlainText(faelle[i].beschreibung);
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update MOV_INVOICES_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = :N, PRODUCT_DESCRIPTION_L01 = :B where ID = :ID");
        q.param(QStringLiteral("N")).setString(faelle[i].name);
        q.param(QStringLiteral("B")).setBytes(ferolt::richtext::toBytes(d));
        q.param(QStringLiteral("ID")).setInteger(ids[i]);
        q.execute();
    }
    const QString text = drucken(3, re);
    QStringList z;
    for (const QString &l : zeilen(text).split(QLatin1Char('\n')))
        if (!l.isEmpty())
            z << l;
    const auto zeile = [&](const QString &was) {
        for (qsizetype i = 0; i < z.size(); ++i)
            if (z[i].contains(was))
                return i;
        return qsizetype(-1);
    };
    const qsizetype erste = zeile(faelle[0].name), zweite = zeile(faelle[1].name), dritte = zeile(faelle[2].name);
    ASSERT_GE(erste, 0) << text.toStdString();
    EXPECT_EQ(zweite, erste + 1) << "nothing under the first\n" << text.toStdString();
    EXPECT_EQ(dritte, zweite + 1) << "the repeat left out\n" << text.toStdString();
    EXPECT_EQ(text.count(faelle[1].name), 1) << text.toStdString();
    EXPECT_EQ(z.value(dritte + 1), faelle[2].beschreibung) << text.toStdString();
    EXPECT_EQ(zeile(faelle[3].name), dritte + 2) << "the repeat with entities left out\n" << text.toStdString();
    EXPECT_EQ(text.count(faelle[3].name), 1) << text.toStdString();
}

// A 20-character product number and a name of the 50 characters a position holds print whole in their columns on the
// shipped templates, with and without prices, and the description goes on below the name: the
// number was cut where the name began, the name at the price column or the page's edge.
TEST_F(Druckbild, LongProductNumbersAndNamesPrintWhole)
{
    const QString nummer = QStringLiteral("ZK-2027-4471-8801953");
    const QString name = QStringLiteral("Edelstahl-Spültischarmatur Hochdruck Brause Goldto");
    ASSERT_EQ(nummer.size(), 20);
    ASSERT_EQ(name.size(), 50);  // the longest name a position holds
    const struct
    {
        int art;
        const char *tabelle, *kopf;
    } faelle[] = {{3, "MOV_INVOICES", "INVOICEID"}, {2, "MOV_DELIVERIES", "DELIVERYID"}, {0, "MOV_OFFERS", "OFFERID"}};
    for (const auto &f : faelle) {
        const QString pos = QString::fromLatin1(f.tabelle) + QStringLiteral("_POSITIONS");
        const int posID = wert(QStringLiteral("select first 1 ID from %1 where POSTYPE <> 2 order by %2, POSID").arg(pos, QLatin1String(f.kopf))).toInt();
        const int id = wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(f.kopf), pos).arg(posID)).toInt();
        ASSERT_GT(id, 0) << f.tabelle;
        QTextDocument d;
        d.setPlainText(QStringLiteral("Beschreibungszeile"));
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update %1 set PRODUCTNO = :P, PRODUCT_BRIEF_DESCRIPTION_L01 = :N, PRODUCT_DESCRIPTION_L01 = :B where ID = :ID").arg(pos);
        q.param(QStringLiteral("P")).setString(nummer);
        q.param(QStringLiteral("N")).setString(name);
        q.param(QStringLiteral("B")).setBytes(ferolt::richtext::toBytes(d));
        q.param(QStringLiteral("ID")).setInteger(posID);
        q.execute();
        drucken(f.art, id);
        const QList<testsupport::PdfWort> w = testsupport::pdfWoerter(ausgabeOrdner.path() + QStringLiteral("/druck.pdf"), 1);
        const testsupport::PdfWort *kopfNr = testsupport::pdfWort(w, QStringLiteral("Artikel-Nr.")), *kopfName = testsupport::pdfWort(w, QStringLiteral("Bezeichnung"));
        ASSERT_TRUE(kopfNr && kopfName) << f.tabelle;
        const testsupport::PdfWort *erstes = testsupport::pdfWort(w, name.section(QLatin1Char(' '), 0, 0));
        ASSERT_TRUE(erstes) << f.tabelle;
        // The number's pieces in its column, on the position's lines.
        QString gelesen;
        double nameUnten = 0;
        for (const testsupport::PdfWort &x : w) {
            if (x.y0 < erstes->y0 - 1 || x.y0 > erstes->y0 + 4 * erstes->hoehe())
                continue;
            if (x.x0 >= kopfNr->x0 - 1 && x.x1 <= kopfName->x0 && nummer.contains(x.text))
                gelesen += x.text;
            if (name.split(QLatin1Char(' ')).contains(x.text))
                nameUnten = std::max(nameUnten, x.y1);
        }
        EXPECT_EQ(gelesen.toStdString(), nummer.toStdString()) << f.tabelle;
        for (const QString &teil : name.split(QLatin1Char(' ')))
            EXPECT_TRUE(testsupport::pdfWort(w, teil)) << f.tabelle << ": " << teil.toStdString();
        const testsupport::PdfWort *beschreibung = testsupport::pdfWort(w, QStringLiteral("Beschreibungszeile"));
        ASSERT_TRUE(beschreibung) << f.tabelle;
        EXPECT_GE(beschreibung->y0, nameUnten - 0.5) << f.tabelle << ": the description below the name";
    }
}

// A unit price of six digits and more stands clear of the name beside it: a name that fills its
// lines wraps before the price column instead of running into the price's first digits.
TEST_F(Druckbild, ALargeUnitPriceStandsClearOfTheName)
{
    // One word longer than the column: it is broken at the column's edge.
    const QString name = QStringLiteral("Schaltschrankkombinationssonderanfertigungsteile");
    const int posID = wert(QStringLiteral("select first 1 ID from MOV_INVOICES_POSITIONS where POSTYPE <> 2 order by INVOICEID, POSID")).toInt();
    const int id = wert(QStringLiteral("select INVOICEID from MOV_INVOICES_POSITIONS where ID = %1").arg(posID)).toInt();
    ASSERT_GT(id, 0);
    for (const double preis : {100000.0, 999999.99, 9999999.99}) {
        SCOPED_TRACE(preis);
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update MOV_INVOICES_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = :N, PRICENET_LC = :P, PRICENET_FC = :P, "
                                  "PRICENET_REDUCED_LC = :P, PRICENET_REDUCED_FC = :P, DISCOUNT_PERCENTAGE = 0 where ID = :ID");
        q.param(QStringLiteral("N")).setString(name);
        q.param(QStringLiteral("P")).setDouble(preis);
        q.param(QStringLiteral("ID")).setInteger(posID);
        q.execute();
        drucken(3, id);
        const QList<testsupport::PdfWort> w = testsupport::pdfWoerter(ausgabeOrdner.path() + QStringLiteral("/druck.pdf"), 1);
        const QString gedruckt = QLocale(QLocale::German).toString(preis, 'f', 2);
        const testsupport::PdfWort *p = testsupport::pdfWort(w, gedruckt);
        ASSERT_TRUE(p) << gedruckt.toStdString() << " stands alone";
        const testsupport::PdfWort *kopf = testsupport::pdfWort(w, QStringLiteral("Bezeichnung"));
        ASSERT_TRUE(kopf);
        // Whatever of the name stands on the price's line ends before the price begins.
        int stuecke = 0;
        for (const testsupport::PdfWort &x : w)
            if (&x != p && x.y1 > p->y0 && x.y0 < p->y1 && x.x0 >= kopf->x0 - 1 && x.x0 < p->x0) {
                ++stuecke;
                EXPECT_LT(x.x1, p->x0 - 2) << x.text.toStdString() << " reaches " << gedruckt.toStdString();
            }
        EXPECT_GT(stuecke, 0);
    }
}

// An invoice holds its payment term's text per language; the English copy of the shipped template,
// the default of language 2, prints the English one, the German template the German one.
TEST_F(Druckbild, TheEnglishTemplatePrintsThePaymentTermsEnglishText)
{
    const int re = idZuNummer(3, QStringLiteral("RE-40004"));
    ASSERT_GT(re, 0);
    const QString deutsch = QStringLiteral("Zahlbar innerhalb von 30 Tagen netto.");
    const QString englisch = QStringLiteral("Payable within 30 days without deduction.");
    db::FbQuery k(&firma->dm->IB_ConnectionMain, trans.get());
    k.sql() << QStringLiteral("update MOV_INVOICES set PAYMENT_CONDITION_TEXT_L01 = :DE, PAYMENT_CONDITION_TEXT_L02 = :EN where ID = :ID");
    k.param(QStringLiteral("DE")).setBytes(ferolt::richtext::fromPlainText(deutsch));
    k.param(QStringLiteral("EN")).setBytes(ferolt::richtext::fromPlainText(englisch));
    k.param(QStringLiteral("ID")).setInteger(re);
    k.execute();

    const int en = englischeVorlage(3, re, 903);
    const QString inEnglisch = drucken(3, re, spEnglisch, en).simplified();
    EXPECT_TRUE(inEnglisch.contains(englisch)) << inEnglisch.toStdString();
    EXPECT_FALSE(inEnglisch.contains(deutsch)) << inEnglisch.toStdString();
    const QString inDeutsch = drucken(3, re).simplified();
    EXPECT_TRUE(inDeutsch.contains(deutsch)) << inDeutsch.toStdString();
    EXPECT_FALSE(inDeutsch.contains(englisch)) << inDeutsch.toStdString();
}

// A quote's lead-in of language slot 2 in bold with a text variable: the English template prints
// that slot with the variable's value, the German one slot 1.
TEST_F(Druckbild, TheEnglishQuotePrintsTheSecondSlotsLeadInWithItsVariableFilled)
{
    const int an = idZuNummer(0, QStringLiteral("AN-10002"));
    ASSERT_GT(an, 0);
    const auto text = [](const QString &anfang) {
        QTextDocument d;
        QTextCursor c(&d);
        QTextCharFormat fett;
        fett.setFontWeight(QFont::Bold);
        c.insertText(anfang, fett);
        QTextCharFormat variable = fett;
        variable.setProperty(ferolt::richtext::TextVariableCode, QStringLiteral("ADDRESS_CITY"));
        c.insertText(QStringLiteral("{Kontakt: Ort}"), variable);
        return ferolt::richtext::toBytes(d);
    };
    sql(QStringLiteral("update MOV_OFFERS set CITY = 'Hamburg' where ID = %1").arg(an));
    db::FbQuery k(&firma->dm->IB_ConnectionMain, trans.get());
    k.sql() << QStringLiteral("update MOV_OFFERS set LEADIN_TEXT_L01 = :DE, LEADIN_TEXT_L02 = :EN where ID = :ID");
    k.param(QStringLiteral("DE")).setBytes(text(QStringLiteral("Unser Angebot nach ")));
    k.param(QStringLiteral("EN")).setBytes(text(QStringLiteral("Our quote to ")));
    k.param(QStringLiteral("ID")).setInteger(an);
    k.execute();
    const int en = englischeVorlage(0, an, 904);
    const QString englisch = drucken(0, an, spEnglisch, en).simplified();
    EXPECT_TRUE(englisch.contains(QStringLiteral("Our quote to Hamburg"))) << englisch.toStdString();
    EXPECT_FALSE(englisch.contains(QStringLiteral("Unser Angebot"))) << englisch.toStdString();
    EXPECT_FALSE(englisch.contains(QLatin1Char('{'))) << englisch.toStdString();
    const QString deutsch = drucken(0, an).simplified();
    EXPECT_TRUE(deutsch.contains(QStringLiteral("Unser Angebot nach Hamburg"))) << deutsch.toStdString();
    EXPECT_FALSE(deutsch.contains(QStringLiteral("Our quote"))) << deutsch.toStdString();
}

// A firm's English quote template as the workshop makes it: the shipped one switched to English and
// its words typed into the translation list. Its title and tax line read as translated, and a
// position's English description prints beside its English name (the calculation that decides it
// follows the language too); the German template keeps both German.
TEST_F(Druckbild, AnEnglishQuoteTranslatedInItsListPrintsItsWordsAndTheEnglishDescription)
{
    const int an = idZuNummer(0, QStringLiteral("AN-10002"));
    ASSERT_GT(an, 0);
    const int pos = wert(QStringLiteral("select min(ID) from MOV_OFFERS_POSITIONS where OFFERID = %1 and POSTYPE <> 2").arg(an)).toInt();
    ASSERT_GT(pos, 0);
    db::FbQuery k(&firma->dm->IB_ConnectionMain, trans.get());
    k.sql() << QStringLiteral("update MOV_OFFERS_POSITIONS set PRODUCT_BRIEF_DESCRIPTION_L01 = 'Holzkiste', "
                              "PRODUCT_BRIEF_DESCRIPTION_L02 = 'Wooden box', PRODUCT_DESCRIPTION_L01 = :DE, "
                              "PRODUCT_DESCRIPTION_L02 = :EN where ID = :ID");
    k.param(QStringLiteral("DE")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Holzkiste aus Eiche, geölt")));
    k.param(QStringLiteral("EN")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Oak wooden box, oiled")));
    k.param(QStringLiteral("ID")).setInteger(pos);
    k.execute();

    const int en = vorlageKopieren(0, 900, QStringLiteral("Quotation"), false, false);
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set LANGUAGE = %1 where ID = %2").arg(int(spEnglisch)).arg(en));
    {
        auto d = vorbereiten(0, an);
        TReportvorlage t(VorgangsArtZuReportArt(0));
        ASSERT_EQ(t.AenderungenNachSprachenwechselDurchfuehren(&d->bericht, spDeutsch, spEnglisch), 0);
        memtable::MemDatabase datenbank;
        memtable::MemTable liste(QStringLiteral("UEBERSETZUNGEN"), datenbank);
        for (const char *f : {"REPORT_NAME", "REPORT_CAPTION", "BAND_NAME", "BAND_CAPTION", "OBJECT_NAME", "OBJECT_USERNAME"})
            liste.addFieldDef(QString::fromLatin1(f), db::FieldType::String, 100);
        liste.addFieldDef(QStringLiteral("OBJECT_VALUE"), db::FieldType::Memo);
        ASSERT_EQ(t.ZuUebersetzendeElementeEinlesen(&d->bericht, &liste, true), 0);
        const QMap<QString, QString> uebersetzt{{QStringLiteral("Angebot Nr."), QStringLiteral("Quotation No.")},
                                                 {QStringLiteral("zzgl."), QStringLiteral("plus")},
                                                 {QStringLiteral("auf"), QStringLiteral("on")},
                                                 {QStringLiteral("USt."), QStringLiteral("VAT")},
                                                 {QStringLiteral("Alle Beträge in"), QStringLiteral("All amounts in")}};
        QStringList gefunden;
        for (liste.first(); !liste.eof(); liste.next())
            if (const QString alt = liste.field(QStringLiteral("OBJECT_VALUE")).asString(); uebersetzt.contains(alt)) {
                gefunden << alt;
                liste.edit();
                liste.field(QStringLiteral("OBJECT_VALUE")).setString(uebersetzt.value(alt));
                liste.post();
            }
        gefunden.sort();
        QStringList erwartet = uebersetzt.keys();
        erwartet.sort();
        ASSERT_EQ(gefunden, erwartet) << "the words the list offers";
        ASSERT_EQ(t.NeueInhalteInFesteTextelementeEintragen(&d->bericht, &liste, true), 0);
        d->bericht.reportTemplate().saveToFile(QFileInfo(vorlagenDatei(0)).absolutePath() + QStringLiteral("/kopie900.fkrf"));
    }
    Global()->glKonfiguration->DruckUndExportOptionen()->SetzeStandardDruckvorlagenIDInDatenBank(trans.get(), spEnglisch, 0, en);

    const QString englisch = drucken(0, an, spEnglisch, en).simplified();
    for (const char *t : {"Quotation No. AN-10002", "Wooden box", "Oak wooden box, oiled", "plus 19,00 % VAT on", "All amounts in EUR"})
        EXPECT_TRUE(englisch.contains(QString::fromUtf8(t))) << t << "\n" << englisch.toStdString();
    for (const char *t : {"Angebot Nr.", "Holzkiste", "zzgl.", "Alle Beträge"})
        EXPECT_FALSE(englisch.contains(QString::fromUtf8(t))) << t << "\n" << englisch.toStdString();
    const QString deutsch = drucken(0, an).simplified();
    for (const char *t : {"Angebot Nr. AN-10002", "Holzkiste aus Eiche, geölt", "zzgl. 19,00 % USt. auf", "Alle Beträge in EUR"})
        EXPECT_TRUE(deutsch.contains(QString::fromUtf8(t))) << t << "\n" << deutsch.toStdString();
    EXPECT_FALSE(deutsch.contains(QStringLiteral("Wooden box"))) << deutsch.toStdString();
}

// Each shipped document template prints its demo document as the database holds it: the number,
// the addressee, every position's quantity (and, where the kind shows prices, its total) on the
// position's line, and the head's totals. The expected text is read from the rows, not written here.
TEST_F(Druckbild, EachShippedTemplatePrintsItsDemoDocumentAsTheDatabaseHoldsIt)
{
    const QLocale de(QLocale::German);
    const auto betrag = [&](double v) { return de.toString(v, 'f', 2); };
    const auto menge = [&](double v) {
        QString t = de.toString(v, 'f', 2);
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(de.decimalPoint()))
            t.chop(1);
        return t;
    };
    const auto zahl = [&](const QString &select) { return wert(select).toDouble(); };
    const int ma = wert(QStringLiteral("select ID from MOV_DUNNINGS where DUNNINGNO = 'MA-60001'")).toInt();
    const struct
    {
        int art;
        const char *nummer;
        int id; // 0: by number
        bool preise;
    } faelle[] = {{0, "AN-10002", 0, true},  {1, "AU-10001", 0, true}, {2, "LS-20001", 0, false},
                  {3, "RE-40003", 0, true},  {4, "GU-70001", 0, true}, {5, "MA-60001", ma, false},
                  {6, nullptr, 1, false},    {7, "BE-50003", 0, true}, {8, "PA-60002", 0, false}};
    QSet<int> arten;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        arten << f.art;
        const int id = f.id ? f.id : idZuNummer(f.art, QString::fromUtf8(f.nummer));
        ASSERT_GT(id, 0);
        const QString kopf = VorgangsTabellen[std::size_t(f.art)];
        const QString text = drucken(f.art, id);
        const QString z = zeilen(text);
        const QStringList liste = z.split(QLatin1Char('\n'));
        const auto hat = [&](const QString &m) { EXPECT_TRUE(z.contains(m)) << m.toStdString() << "\n" << text.toStdString(); };
        if (f.nummer)
            hat(wert(QStringLiteral("select %1 from %2 where ID = %3").arg(VorgangsNummernFelder[std::size_t(f.art)], kopf).arg(id))
                    .toString());
        hat(wert(QStringLiteral("select NAME1 from %1 where ID = %2").arg(kopf).arg(id)).toString());

        const QString positionen = VorgangsPositionsTabellen[std::size_t(f.art)];
        int gedruckt = 0;
        if (!positionen.isEmpty()) {
            db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
            q.sql() << QStringLiteral("select POSNO, AMOUNT, TOTALNET_REDUCED_LC from %1 where %2 = %3 and POSTYPE <> 2 order by POSID")
                           .arg(positionen, VorgangsIDFelder[std::size_t(f.art)])
                           .arg(id);
            for (q.open(); !q.eof(); q.next()) {
                const QString anfang = q.field(QStringLiteral("POSNO")).asString() + QLatin1Char(' ') +
                                       menge(q.field(QStringLiteral("AMOUNT")).asDouble()) + QLatin1Char(' ');
                const QString ende = QLatin1Char(' ') + betrag(q.field(QStringLiteral("TOTALNET_REDUCED_LC")).asDouble());
                const bool steht = std::any_of(liste.begin(), liste.end(), [&](const QString &l) {
                    return l.startsWith(anfang) && (!f.preise || l.endsWith(ende));
                });
                EXPECT_TRUE(steht) << anfang.toStdString() << "..." << (f.preise ? ende.toStdString() : "") << "\n" << text.toStdString();
                ++gedruckt;
            }
            EXPECT_GT(gedruckt, 0);
        }
        if (f.preise) {
            hat(QStringLiteral("Summe netto ") + betrag(zahl(QStringLiteral("select TOTALNET_LC from %1 where ID = %2").arg(kopf).arg(id))));
            hat(QStringLiteral("Gesamtbetrag ") +
                betrag(zahl(QStringLiteral("select TOTALGROSS_REDUCED_LC from %1 where ID = %2").arg(kopf).arg(id))));
            hat(QStringLiteral(" % USt. auf ") +
                betrag(zahl(QStringLiteral("select VAT1_AMOUNT_GROSS_LC - VAT1_AMOUNT_NET_LC from %1 where ID = %2").arg(kopf).arg(id))) +
                QLatin1Char(' ') + betrag(zahl(QStringLiteral("select VAT1_AMOUNT_NET_LC from %1 where ID = %2").arg(kopf).arg(id))));
        }
        if (f.art == 5)
            hat(QStringLiteral("Noch zu zahlen ") +
                betrag(zahl(QStringLiteral("select TOTALGROSS_DEPOSIT_REDUCED_LC from MOV_DUNNINGS where ID = %1").arg(id))));
        if (f.art == 6)
            hat(wert(QStringLiteral("select SUBJECT_TEXT_L01 from MOV_LETTERS where ID = %1").arg(id)).toString());
    }
    EXPECT_EQ(arten.size(), 9);
}

// Coloured positions: with the template's switch on, each position row lies on the row colour
// of its parity (the colours as the template row stores them, blue in the high byte); with it
// off, no row background is drawn.
TEST_F(Druckbild, ColouredPositionsAlternateTheTemplatesTwoColours)
{
    // The demo invoice with the most rows: two show both colours.
    const int id = wert(QStringLiteral("select first 1 INVOICEID from MOV_INVOICES_POSITIONS group by INVOICEID "
                                       "order by count(*) desc, INVOICEID")).toInt();
    ASSERT_GT(id, 0);
    const int zeilen = wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(id)).toInt();
    ASSERT_GE(zeilen, 2);
    const auto hintergruende = [&] {
        auto d = vorbereiten(3, id);
        report::ReportRun rl(d->bericht);
        QList<QColor> farben;
        for (const report::ReportPage &seite : rl.run())
            for (const report::DrawCommand &c : seite.commands)
                if (c.component == QLatin1String("PosHintergrund"))
                    farben << c.fill;
        return farben;
    };
    EXPECT_TRUE(hintergruende().isEmpty()) << "the shipped template prints no row colours";
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set COLORED_POSITIONS = -1, COLOR_POSITIONS_ODD = 15593201, "
                       "COLOR_POSITIONS_EVEN = 14277857 where ID = %1")
            .arg(systemID(3)));
    const QList<QColor> farben = hintergruende();
    ASSERT_EQ(farben.size(), zeilen);
    for (int i = 0; i < farben.size(); ++i)
        EXPECT_EQ(farben[i], i % 2 == 0 ? QColor(0xf1, 0xee, 0xed) : QColor(0xe1, 0xdc, 0xd9)) << "row " << i + 1;
}

// Invoice RE-40001 (98,90 net at 19 %) with a lead-in that states its amounts through the
// variables as the picker names them: each prints the amount its label says.
TEST_F(Druckbild, TheVatVariablesPrintTheAmountsTheirLabelsName)
{
    const int re = idZuNummer(3, QStringLiteral("RE-40001"));
    ASSERT_GT(re, 0);
    const struct
    {
        const char *davor, *bezeichnung, *betrag;
    } faelle[] = {
        {"Steuer:", "Vorgang: MwSt.-Betrag, MwSt.-Satz 1", "18,79"},
        {"Netto:", "Vorgang: Gesamtbetrag netto", "98,90"},
        {"Brutto:", "Vorgang: Betrag für MwSt.-Satz 1", "117,69"},
        {"Satz:", "Vorgang: MwSt.-Satz 1", "19"},
    };
    QTextDocument d;
    QTextCursor c(&d);
    for (const auto &f : faelle) {
        const QString code = wert(QStringLiteral("select CODE from SUP_TEXT_VARIABLES where LABEL = '%1' and IS_ACTIVE = -1")
                                      .arg(QString::fromUtf8(f.bezeichnung)))
                                 .toString();
        ASSERT_FALSE(code.isEmpty()) << f.bezeichnung;
        c.insertText(QStringLiteral(" %1 ").arg(QString::fromUtf8(f.davor)), QTextCharFormat());
        QTextCharFormat variable;
        variable.setProperty(ferolt::richtext::TextVariableCode, code);
        c.insertText(QStringLiteral("{%1}").arg(QString::fromUtf8(f.bezeichnung)), variable);
    }
    c.insertText(QStringLiteral(" Ende"), QTextCharFormat());
    db::FbQuery k(&firma->dm->IB_ConnectionMain, trans.get());
    k.sql() << QStringLiteral("update MOV_INVOICES set LEADIN_TEXT_L01 = :DE where ID = :ID");
    k.param(QStringLiteral("DE")).setBytes(ferolt::richtext::toBytes(d));
    k.param(QStringLiteral("ID")).setInteger(re);
    k.execute();
    const QString text = drucken(3, re).simplified();
    for (const auto &f : faelle) {
        const QRegularExpression m(QStringLiteral("%1 %2\\b").arg(QRegularExpression::escape(QString::fromUtf8(f.davor)),
                                                                   QRegularExpression::escape(QString::fromUtf8(f.betrag))));
        EXPECT_TRUE(m.match(text).hasMatch()) << f.davor << " " << f.betrag << "\n" << text.toStdString();
    }
}

// The letter salutation opens with one comma, whether the text writes one after the variable or
// not: each shipped text block that greets, and a text of the firm's own both ways.
TEST_F(Druckbild, TheLetterSalutationPrintsOneCommaWithOrWithoutTheTextsOwn)
{
    const int re = idZuNummer(3, QStringLiteral("RE-40001"));
    ASSERT_GT(re, 0);
    const auto einleitung = [&](const QByteArray &text) {
        db::FbQuery k(&firma->dm->IB_ConnectionMain, trans.get());
        k.sql() << QStringLiteral("update MOV_INVOICES set LEADIN_TEXT_L01 = :DE where ID = :ID");
        k.param(QStringLiteral("DE")).setBytes(text);
        k.param(QStringLiteral("ID")).setInteger(re);
        k.execute();
    };
    for (const char *danach : {", wie besprochen", " wie besprochen"}) {
        SCOPED_TRACE(danach);
        QTextDocument d;
        QTextCursor c(&d);
        QTextCharFormat variable;
        variable.setProperty(ferolt::richtext::TextVariableCode, QStringLiteral("CONTACT_SALUTATORY_ADDRESS"));
        c.insertText(QStringLiteral("{Kontakt: Briefanrede}"), variable);
        c.insertText(QString::fromUtf8(danach), QTextCharFormat());
        einleitung(ferolt::richtext::toBytes(d));
        const QString text = drucken(3, re).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrte Frau Weber, wie besprochen"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral(",,"))) << text.toStdString();
    }
    int gruessen = 0;
    const QStringList bausteine =
        wert(QStringLiteral("select list(ID) from SUP_TEXT_TEMPLATES where LEADIN_TEXT_L01 is not null")).toString().split(QLatin1Char(','));
    for (const QString &id : bausteine) {
        SCOPED_TRACE(id.toStdString());
        sql(QStringLiteral("update MOV_INVOICES set LEADIN_TEXT_L01 = (select LEADIN_TEXT_L01 from SUP_TEXT_TEMPLATES where ID = %1) "
                           "where ID = %2")
                .arg(id.toInt())
                .arg(re));
        const QString text = drucken(3, re).simplified();
        if (!text.contains(QStringLiteral("Sehr geehrte")))
            continue;
        ++gruessen;
        EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrte Frau Weber,"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral(",,"))) << text.toStdString();
    }
    EXPECT_GT(gruessen, 0);
}

// The shipped text blocks greet the addressee once: a document's lead-in with the letter salutation
// as a text variable (its value printed, as every variable's), a letter's body with none beside the
// salutation its template prints.
TEST_F(Druckbild, TextBlocksGreetTheAddresseeOnceWithTheirValues)
{
    sql(QStringLiteral("update MOV_INVOICES set LEADIN_TEXT_L01 = (select LEADIN_TEXT_L01 from SUP_TEXT_TEMPLATES where ID = 4) "
                       "where ID = 2"));
    QString text = drucken(3, 2);
    EXPECT_TRUE(text.simplified().contains(QStringLiteral("mit der Rechnung RE-40002:"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Sehr geehrte")), 1) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('{'))) << text.toStdString();

    // The general salutation as the table holds it, without a comma: the letter's opening ends with one.
    sql(QStringLiteral("update MOV_LETTERS set SALUTATORY_ADDRESS = 'Sehr geehrte Damen und Herren' where ID = 1"));
    text = drucken(6, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrte Damen und Herren,"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(",,"))) << text.toStdString();

    sql(QStringLiteral("update MOV_LETTERS set SALUTATORY_ADDRESS = 'Sehr geehrter Herr Gruber,', "
                       "BODY_TEXT_L01 = (select LEADIN_TEXT_L01 from SUP_TEXT_TEMPLATES where ID = 9) where ID = 1"));
    text = drucken(6, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrter Herr Gruber,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("hiermit möchten wir Sie über Folgendes informieren:"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Sehr geehrte")), 1) << text.toStdString();
}

// The lead-in's letter salutation greets the person by name with the comma: the private customer
// through the customer's own person, the company's contact person by the table's salutation
// without a name placeholder; the general one only where no person is known, in a dunning letter too.
TEST_F(Druckbild, TheLeadInGreetsThePersonByNameWithItsComma)
{
    sql(QStringLiteral("update MOV_INVOICES set LEADIN_TEXT_L01 = (select LEADIN_TEXT_L01 from SUP_TEXT_TEMPLATES where ID = 4)"));
    // Jan Berg of Müller Haustechnik without a salutation of his own: the table's "Sehr geehrter Herr".
    sql(QStringLiteral("update BAS_CONTACT_PERSONS set SALUTATORY_ADDRESS = null where ID = 1"));
    sql(QStringLiteral("update MOV_INVOICES set PERSONID = 1 where INVOICENO = 'RE-40003'"));
    sql(QStringLiteral("update MOV_DUNNINGS set LEADIN_TEXT_L01 = (select LEADIN_TEXT_L01 from SUP_TEXT_TEMPLATES where ID = 8)"));
    struct Fall
    {
        int art;
        const char *nummer;
        const char *gruss;
    };
    const Fall faelle[] = {
        {3, "RE-40001", "Sehr geehrte Frau Weber,"},
        {3, "RE-40003", "Sehr geehrter Herr Berg,"},
        {3, "RE-40002", "Sehr geehrte Damen und Herren,"},
        {5, "MA-60001", "Sehr geehrte Damen und Herren,"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nummer);
        const int id = idZuNummer(f.art, QString::fromUtf8(f.nummer));
        ASSERT_GT(id, 0);
        const QString text = drucken(f.art, id);
        EXPECT_TRUE(zeilen(text).contains(QString::fromUtf8(f.gruss))) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Sehr geehrte")), 1) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral(",,"))) << text.toStdString();
    }
}

// The clerk prints first name then surname.
TEST_F(Druckbild, TheClerkPrintsFirstNameThenSurname)
{
    sql(QStringLiteral("update BAS_USERS set NAME1 = 'Sommer', NAME2 = 'Lena' where ID = -102"));
    // A head keeps the clerk's name as saved: these documents as she saved them.
    for (const char *tabelle : {"MOV_INVOICES", "MOV_DUNNINGS", "MOV_OFFERS"})
        sql(QStringLiteral("update %1 set USER_NAME1 = 'Sommer', USER_NAME2 = 'Lena' where USERID = -102").arg(QLatin1String(tabelle)));
    for (const auto &[art, nummer] : {std::pair{3, "RE-40001"}, std::pair{5, "MA-60001"}, std::pair{0, "AN-10002"}}) {
        const QString text = drucken(art, idZuNummer(art, QString::fromUtf8(nummer)));
        EXPECT_TRUE(zeilen(text).contains(QStringLiteral("Bearbeiter Lena Sommer"))) << nummer << "\n" << text.toStdString();
    }
}

// A fixture document of each kind with totals (quote, order, invoice, credit note, purchase order):
// two VAT rates, line discounts, a document discount, a text position and (the invoice) a part payment. The head holds the document model's sums; the
// print gives exactly those: net, each rate's VAT on its net base, the gross after every discount.
TEST_F(Druckbild, TotalsAfterLineAndDocumentDiscountsWithTwoVatRates)
{
    struct Pos
    {
        const char *posno;
        int typ;
        double menge, preis, rabatt;
        int code;
        const char *text;
    };
    // 5 % document discount: a row without a discount of its own takes it.
    const Pos positionen[] = {{"1", 0, 2, 100.00, 10, 1, "Wandleuchte Aluminium"},
                              {"2", 0, 4, 25.00, 5, 2, "Fachbuch Elektroinstallation"},
                              {"3", 2, 0, 0, 0, 0, "Die Montage erfolgt nach Absprache."},
                              {"4", 0, 2, 50.00, 5, 1, "Bewegungsmelder Aufputz"}};
    for (int art : {0, 1, 3, 4, 7}) {
        SCOPED_TRACE(art);
        const int id = 900 + art;
        const QString kopf = VorgangsTabellen[std::size_t(art)];
        const QString nummer = QStringLiteral("X-%1").arg(id);
        sql(QStringLiteral("insert into %1 (ID, %2, %3, USERID, CONTACTID, CONTACT_KIND, NAME1, STREET, ZIPCODE, CITY, COUNTRY, "
                           "PRICEKIND, CURRENCY, EXCHANGERATE, TOTALDISCOUNT_PERCENTAGE) values (%4, '%5', current_timestamp, -102, 5, 2, "
                           "'Nordlicht Medien KG', 'Holstenstraße 21', '24103', 'Kiel', 'DE', 1, 1, 1, 5)")
                .arg(kopf, VorgangsNummernFelder[std::size_t(art)], VorgangsDatumFelder[std::size_t(art)])
                .arg(id)
                .arg(nummer));
        int n = 0;
        for (const Pos &p : positionen) {
            const double satz = p.code == 1 ? 19 : p.code == 2 ? 7 : 0;
            const double red = p.preis * (100 - p.rabatt) / 100;
            sql(QStringLiteral("insert into %1 (ID, %2, POSID, POSNO, POSTYPE, PRODUCT_BRIEF_DESCRIPTION_L01, ENTITYCODE, INPUTAMOUNT, "
                               "AMOUNT, DISCOUNT_PERCENTAGE, VATCODE, PRICENET_LC, PRICENET_FC, PRICENET_REDUCED_LC, PRICENET_REDUCED_FC, "
                               "PRICEGROSS_LC, PRICEGROSS_FC, PRICEGROSS_REDUCED_LC, PRICEGROSS_REDUCED_FC, TOTALNET_LC, TOTALNET_FC, "
                               "TOTALNET_REDUCED_LC, TOTALNET_REDUCED_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, "
                               "TOTALGROSS_REDUCED_FC, DISCOUNT_AMOUNT_NET_LC, DISCOUNT_AMOUNT_NET_FC, DISCOUNT_AMOUNT_GROSS_LC, "
                               "DISCOUNT_AMOUNT_GROSS_FC) values (%3, %4, %5, '%6', %7, '%8', %9, %10, %10, %11, %12, "
                               "%13, %13, %14, %14, %15, %15, %16, %16, %17, %17, %18, %18, %19, %19, %20, %20, %21, %21, %22, %22)")
                    .arg(VorgangsPositionsTabellen[std::size_t(art)], VorgangsIDFelder[std::size_t(art)])
                    .arg(id * 10 + n)
                    .arg(id)
                    .arg(++n)
                    .arg(QLatin1String(p.posno))
                    .arg(p.typ)
                    .arg(QString::fromUtf8(p.text))
                    .arg(p.typ == 2 ? 0 : 1)
                    .arg(p.menge)
                    .arg(p.rabatt)
                    .arg(p.code)
                    .arg(p.preis)
                    .arg(red)
                    .arg(p.preis * (100 + satz) / 100)
                    .arg(red * (100 + satz) / 100)
                    .arg(p.menge * p.preis)
                    .arg(p.menge * red)
                    .arg(p.menge * p.preis * (100 + satz) / 100)
                    .arg(p.menge * red * (100 + satz) / 100)
                    .arg(p.menge * (p.preis - red))
                    .arg(p.menge * (p.preis - red) * (100 + satz) / 100));
        }
        // The head's totals as the document model computes and stores them.
        ferolt::documents::TGesamtWerte g;
        ferolt::documents::ErmittleGesamtWerte(art, trans.get(), id, paNetto, QDateTime::currentDateTime(), QStringLiteral("DE"), g);
        ASSERT_EQ(g.MehrwertSteuersatz1InProzent, 19);
        ASSERT_EQ(g.MehrwertSteuersatz2InProzent, 7);
        EXPECT_DOUBLE_EQ(g.GesamtBetragNettoEigen, 370.00);
        EXPECT_DOUBLE_EQ(g.GesamtBetragReduziertBruttoEigen, 428.90);
        EXPECT_DOUBLE_EQ(g.GesamtBetragBruttoEigen, 464.00); // before any discount: not what is owed
        sql(QStringLiteral("update %1 set TOTALNET_LC = %2, TOTALNET_FC = %2, TOTALGROSS_LC = %3, TOTALGROSS_FC = %3, "
                           "TOTALGROSS_REDUCED_LC = %4, TOTALGROSS_REDUCED_FC = %4, VAT1_PERCENT = %5, VAT2_PERCENT = %6, "
                           "VAT1_AMOUNT_GROSS_LC = %7, VAT1_AMOUNT_GROSS_FC = %7, VAT1_AMOUNT_NET_LC = %8, VAT1_AMOUNT_NET_FC = %8, "
                           "VAT2_AMOUNT_GROSS_LC = %9, VAT2_AMOUNT_GROSS_FC = %9, VAT2_AMOUNT_NET_LC = %10, VAT2_AMOUNT_NET_FC = %10 "
                           "where ID = %11")
                .arg(kopf)
                .arg(g.GesamtBetragNettoEigen)
                .arg(g.GesamtBetragBruttoEigen)
                .arg(g.GesamtBetragReduziertBruttoEigen)
                .arg(g.MehrwertSteuersatz1InProzent)
                .arg(g.MehrwertSteuersatz2InProzent)
                .arg(g.ZuVersteuernderBetragMehrwertSteuerSatz1Eigen)
                .arg(g.MehrwertSteuerBetragMehrwertSteuerSatz1Eigen)
                .arg(g.ZuVersteuernderBetragMehrwertSteuerSatz2Eigen)
                .arg(g.MehrwertSteuerBetragMehrwertSteuerSatz2Eigen)
                .arg(id));
        if (art == 3)
            sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE) values (9901, %1, 100.00, 1)").arg(id));

        const QString text = drucken(art, id);
        const QString z = zeilen(text);
        QStringList muss = {QStringLiteral("Summe netto 370,00"), QStringLiteral("zzgl. 19,00 % USt. auf 275,00 52,25"),
                            QStringLiteral("zzgl. 7,00 % USt. auf 95,00 6,65"), QStringLiteral("Gesamtbetrag 428,90"),
                            // The price before the discount beside the percentage, the row's total after it.
                            QStringLiteral("2 Stück Wandleuchte Aluminium 100,00 10 180,00"),
                            QStringLiteral("Die Montage erfolgt nach Absprache.")};
        if (art == 3)
            muss << QStringLiteral("Offener Betrag 328,90");
        for (const QString &m : muss)
            EXPECT_TRUE(z.contains(m)) << m.toStdString() << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("464,00"))) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Die Montage erfolgt nach Absprache.")), 1) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("keine Angabe"))) << text.toStdString();
    }
}

// The PDF of the output: whole words in its text layer and the document's kind and number as its title.
TEST_F(Druckbild, ThePdfOfTheOutputIsSearchableAndNamed)
{
    auto d = vorbereiten(3, 2);
    TExportAusgabeVorgang ausgabe(&d->bericht);
    const QString name = QStringLiteral("Rechnung Nr. RE-40002");
    ASSERT_EQ(ausgabe.ExportAusgabeDurchfuehren(eaaPDF_RB, name, trans.get(), 3, 2, -10000), 0);
    const QString pdf = TExportAusgabeVorgang::ExportDateiname(QStringLiteral("PDF/"), name, QStringLiteral(".pdf"));
    const QString text = pdfText(pdf);
    for (const char *w : {"Artikel-Nr.", "Installationskabel", "Montagestunde Elektroinstallation", "Gesamtbetrag"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << "\n" << text.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(meta.contains(QRegularExpression(QStringLiteral("Title:\\s+Rechnung RE-40002\\n")))) << meta.toStdString();
}

// The 300-position invoice prints word for word the text it printed before the run was made
// faster (dates of the day aside), read back from its PDF.
TEST_F(Druckbild, TheThreeHundredPositionInvoicePrintsTheTextItAlwaysPrinted)
{
    testsupport::grosseRechnungAnlegen(firma->dm->IB_ConnectionMain, trans.get(), 950, 300);
    QString text = drucken(3, 950);
    text.replace(QRegularExpression(QStringLiteral("\\b\\d\\d\\.\\d\\d\\.\\d{4}\\b")), QStringLiteral("TT.MM.JJJJ"));
    QFile erwartet(testsupport::sourceDir() + QStringLiteral("/tests/reporting/documents/rechnung-300-positionen.txt"));
    ASSERT_TRUE(erwartet.open(QIODevice::ReadOnly)) << erwartet.fileName().toStdString();
    const QStringList soll = QString::fromUtf8(erwartet.readAll()).split(QLatin1Char('\n'));
    const QStringList ist = text.split(QLatin1Char('\n'));
    ASSERT_GT(soll.size(), 300);
    for (qsizetype i = 0; i < std::max(soll.size(), ist.size()); ++i)
        ASSERT_EQ(ist.value(i).toStdString(), soll.value(i).toStdString()) << "line " << i + 1;
}

// A template prints in its one family: a description typed in another font (the demo product's
// runs are Calibri) takes the template's, in its own size and weight.
TEST_F(Druckbild, OneFontFamilyPerTemplate)
{
    const QString text = drucken(0, idZuNummer(0, QStringLiteral("AN-10002")));
    ASSERT_TRUE(text.simplified().contains(QStringLiteral("LED-Leuchtmittel mit E27-Sockel"))) << text.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {ausgabeOrdner.path() + QStringLiteral("/druck.pdf")});
    p.waitForFinished(30000);
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(zeilen.isEmpty());
    QSet<QString> familien;
    for (const QString &z : zeilen) {
        // "ABCDEF+LiberationSans-Bold": the family without subset tag and style.
        QString name = z.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1);
        familien << name.section(QLatin1Char('-'), 0, 0);
    }
    EXPECT_EQ(familien.size(), 1) << zeilen.join(QLatin1Char('\n')).toStdString();
}

// The fonts chosen in the settings for PDF files are embedded in the file a document prints to.
// (The PDF writer embeds every font it draws with: the list cannot leave one out.)
TEST_F(Druckbild, TheFontsChosenForPdfFilesAreEmbeddedInThem)
{
    QStringList &gewaehlt = Global()->glKonfiguration->PDFErstellung()->ListeGewahlteSchriftarten;
    const QStringList vorher = gewaehlt;
    gewaehlt = {QStringLiteral("Liberation Sans")};
    drucken(0, idZuNummer(0, QStringLiteral("AN-10002")));
    gewaehlt = vorher;
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {ausgabeOrdner.path() + QStringLiteral("/druck.pdf")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    bool gefunden = false;
    for (const QString &z : zeilen) {
        // name, type (of one or two words), encoding, then "emb sub uni" and the object's number.
        const QStringList spalten = z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(spalten.size(), 7) << z.toStdString();
        if (spalten.first().section(QLatin1Char('+'), -1).startsWith(QStringLiteral("LiberationSans"))) {
            gefunden = true;
            EXPECT_EQ(spalten.at(spalten.size() - 5), QStringLiteral("yes")) << z.toStdString();
        }
    }
    EXPECT_TRUE(gefunden) << zeilen.join(QLatin1Char('\n')).toStdString();
}

// The spreadsheet export keeps amounts as numbers with the amount format; other texts stay texts.
TEST_F(Druckbild, TheSpreadsheetHoldsAmountsAsNumbers)
{
    auto d = vorbereiten(3, 2);
    TExportAusgabeVorgang ausgabe(&d->bericht);
    const QString name = QStringLiteral("Rechnung Nr. RE-40002");
    ASSERT_EQ(ausgabe.ExportAusgabeDurchfuehren(eaaExcel, name, trans.get(), 3, 2, -10000), 0);
    xls::TXLSFile xls;
    xls.OpenFile(TExportAusgabeVorgang::ExportDateiname(QStringLiteral("XLS/"), name, QStringLiteral(".xls")));
    xls::TSheet *blatt = xls.Workbook().Sheets().Item(0);
    QList<double> zahlen;
    QStringList formate, texte;
    for (int z = 0; z < 80; ++z)
        for (int s = 0; s < 12; ++s)
            if (xls::TCell *c = blatt->Cells().FindCell(z, s)) {
                if (c->Value().typeId() == QMetaType::Double) {
                    zahlen << c->Value().toDouble();
                    formate << xls.Workbook().FormatStrings().GetFormat(c->FormatStringIndex()).FormatString;
                } else {
                    texte << c->ValueAsString();
                }
            }
    for (double betrag : {324.50, 61.66, 386.16})
        EXPECT_TRUE(zahlen.contains(betrag)) << betrag;
    EXPECT_TRUE(formate.contains(QStringLiteral("#,##0.00")));
    EXPECT_TRUE(texte.contains(QStringLiteral("RE-40002")));
    for (const QString &t : texte)
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^-?[0-9.]+,[0-9]{2}$")).match(t).hasMatch()) << t.toStdString();
}

// LibreOffice opens an invoice exported as a spreadsheet: the quantities ("2", "1,5") and the amounts,
// grouped ("2.469,12") or not, are numbers in it; the document number, the postal code and the
// date stay texts.
TEST_F(Druckbild, LibreOfficeReadsTheQuantitiesAndAmountsOfAnExportedInvoiceAsNumbers)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    ASSERT_FALSE(soffice.isEmpty());
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, USERID, CONTACTID, CONTACT_KIND, NAME1, STREET, "
                       "ZIPCODE, CITY, COUNTRY, PRICEKIND, CURRENCY, EXCHANGERATE, PAYMENT_CONDITIONID) values (940, 'H-940', "
                       "current_timestamp, -102, 5, 2, 'Nordlicht Medien KG', 'Holstenstraße 21', '24103', 'Kiel', 'DE', 1, 1, 1, 1)"));
    struct Position
    {
        int nr;
        double menge, preis;
        const char *name;
    };
    for (const Position &p : {Position{1, 2, 1234.56, "Schaltschrank"}, Position{2, 1.5, 12.0, "Montagestunde"}})
        sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCT_BRIEF_DESCRIPTION_L01, "
                           "ENTITYCODE, INPUTAMOUNT, AMOUNT, DISCOUNT_PERCENTAGE, VATCODE, PRICENET_LC, PRICENET_FC, PRICENET_REDUCED_LC, "
                           "PRICENET_REDUCED_FC, PRICEGROSS_LC, PRICEGROSS_FC, PRICEGROSS_REDUCED_LC, PRICEGROSS_REDUCED_FC, "
                           "TOTALNET_LC, TOTALNET_FC, TOTALNET_REDUCED_LC, TOTALNET_REDUCED_FC, TOTALGROSS_LC, TOTALGROSS_FC, "
                           "TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC) values (%1, 940, %2, '%2', 0, '%3', 1, %4, %4, 0, 0, "
                           "%5, %5, %5, %5, %5, %5, %5, %5, %6, %6, %6, %6, %6, %6, %6, %6)")
                .arg(9400 + p.nr)
                .arg(p.nr)
                .arg(QString::fromLatin1(p.name))
                .arg(p.menge)
                .arg(p.preis)
                .arg(p.menge * p.preis));
    ferolt::documents::TGesamtWerte g;
    ferolt::documents::ErmittleGesamtWerte(3, trans.get(), 940, paNetto, QDateTime::currentDateTime(), QStringLiteral("DE"), g);
    sql(QStringLiteral("update MOV_INVOICES set TOTALNET_LC = %1, TOTALNET_FC = %2, TOTALGROSS_LC = %3, TOTALGROSS_FC = %4, "
                       "TOTALGROSS_REDUCED_LC = %5, TOTALGROSS_REDUCED_FC = %6 where ID = 940")
            .arg(g.GesamtBetragNettoEigen)
            .arg(g.GesamtBetragNettoFremd)
            .arg(g.GesamtBetragBruttoEigen)
            .arg(g.GesamtBetragBruttoFremd)
            .arg(g.GesamtBetragReduziertBruttoEigen)
            .arg(g.GesamtBetragReduziertBruttoFremd));

    auto d = vorbereiten(3, 940);
    TExportAusgabeVorgang ausgabe(&d->bericht);
    const QString name = QStringLiteral("Rechnung H-940");
    ASSERT_EQ(ausgabe.ExportAusgabeDurchfuehren(eaaExcel, name, trans.get(), 3, 940, -10000), 0);
    const QFileInfo datei(TExportAusgabeVorgang::ExportDateiname(QStringLiteral("XLS/"), name, QStringLiteral(".xls")));
    QProcess p;
    p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("-env:UserInstallation=file://") + ausgabeOrdner.path() + QStringLiteral("/profil"),
                      QStringLiteral("--convert-to"), QStringLiteral("ods"), QStringLiteral("--outdir"),
                      ausgabeOrdner.path() + QStringLiteral("/ods"), datei.absoluteFilePath()});
    ASSERT_TRUE(p.waitForFinished(120000));
    // Each cell of the first sheet as LibreOffice holds it: "n:" and its value for a number, "t:" and its text.
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, zipfile, xml.etree.ElementTree as E\n"
                             "ns = {'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',\n"
                             "      'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0'}\n"
                             "root = E.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))\n"
                             "sheet = root.find('.//table:table', ns)\n"
                             "for c in sheet.iter('{%s}table-cell' % ns['table']):\n"
                             "    t = c.get('{%s}value-type' % ns['office'])\n"
                             "    text = ''.join(c.itertext())\n"
                             "    if t == 'float': print('n:' + c.get('{%s}value' % ns['office']) + '=' + text)\n"
                             "    elif t: print('t:' + text)\n"),
              ausgabeOrdner.path() + QStringLiteral("/ods/") + datei.completeBaseName() + QStringLiteral(".ods")});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QStringList zellen = QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const std::string alle = zellen.join(QStringLiteral(" | ")).toStdString() + QString::fromUtf8(py.readAllStandardError()).toStdString();
    // LibreOffice's profile shows the numbers in its own (English) way.
    for (const char *zahl : {"n:2=2", "n:1.5=1.5", "n:1234.56=1,234.56", "n:2469.12=2,469.12", "n:18=18.00"})
        EXPECT_TRUE(std::any_of(zellen.begin(), zellen.end(), [&](const QString &z) { return z.startsWith(QString::fromLatin1(zahl)); }))
            << zahl << " in " << alle;
    for (const char *text : {"t:H-940", "t:24103 Kiel"})
        EXPECT_TRUE(zellen.contains(QString::fromUtf8(text))) << text << " in " << alle;
    for (const QString &z : zellen)
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^t:-?([0-9]+|[0-9]{1,3}(\\.[0-9]{3})+)(,[0-9]+)?$")).match(z).hasMatch()) << z.toStdString();
}

// Amounts at half a cent, stored as DOUBLE (98.175 lies just below its half as a binary value),
// in euros and in dollars: the print-out, the spreadsheet and the text export each show the
// commercially rounded cent.
TEST_F(Druckbild, AmountsAtHalfACentPrintAndExportTheirCentRoundedUp)
{
    struct Fall
    {
        double betrag;
        const char *cent;
        double gerundet;
    };
    const Fall faelle[] = {{98.175, "98,18", 98.18}, {0.005, "0,01", 0.01}, {2.675, "2,68", 2.68}, {1.005, "1,01", 1.01}};
    int id = 950;
    for (int waehrung : {1, 2}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(QStringLiteral("%1 in currency %2").arg(f.betrag).arg(waehrung).toStdString());
            ++id;
            const double kurs = waehrung == 1 ? 1.0 : 1.1;
            sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, USERID, CONTACTID, CONTACT_KIND, NAME1, STREET, "
                               "ZIPCODE, CITY, COUNTRY, PRICEKIND, CURRENCY, EXCHANGERATE, PAYMENT_CONDITIONID) values (%1, 'H-%1', current_timestamp, "
                               "-102, 5, 2, 'Nordlicht Medien KG', 'Holstenstraße 21', '24103', 'Kiel', 'DE', 1, %2, %3, 1)")
                    .arg(id)
                    .arg(waehrung)
                    .arg(kurs));
            sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCT_BRIEF_DESCRIPTION_L01, "
                               "ENTITYCODE, INPUTAMOUNT, AMOUNT, DISCOUNT_PERCENTAGE, VATCODE, PRICENET_LC, PRICENET_FC, PRICENET_REDUCED_LC, "
                               "PRICENET_REDUCED_FC, PRICEGROSS_LC, PRICEGROSS_FC, PRICEGROSS_REDUCED_LC, PRICEGROSS_REDUCED_FC, "
                               "TOTALNET_LC, TOTALNET_FC, TOTALNET_REDUCED_LC, TOTALNET_REDUCED_FC, TOTALGROSS_LC, TOTALGROSS_FC, "
                               "TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC) values (%1, %2, 1, '1', 0, 'Kabelbinder', 1, 1, 1, 0, 0, "
                               "%3, %4, %3, %4, %3, %4, %3, %4, %3, %4, %3, %4, %3, %4, %3, %4)")
                    .arg(id * 10)
                    .arg(id)
                    .arg(f.betrag / kurs, 0, 'g', 17)
                    .arg(f.betrag, 0, 'g', 17));
            // The head's totals as the document model sums and stores them.
            ferolt::documents::TGesamtWerte g;
            ferolt::documents::ErmittleGesamtWerte(3, trans.get(), id, paNetto, QDateTime::currentDateTime(), QStringLiteral("DE"), g);
            EXPECT_DOUBLE_EQ(g.GesamtBetragReduziertBruttoFremd, f.gerundet) << "the sum";
            sql(QStringLiteral("update MOV_INVOICES set TOTALNET_LC = %1, TOTALNET_FC = %2, TOTALGROSS_LC = %3, TOTALGROSS_FC = %4, "
                               "TOTALGROSS_REDUCED_LC = %5, TOTALGROSS_REDUCED_FC = %6 where ID = %7")
                    .arg(g.GesamtBetragNettoEigen)
                    .arg(g.GesamtBetragNettoFremd)
                    .arg(g.GesamtBetragBruttoEigen)
                    .arg(g.GesamtBetragBruttoFremd)
                    .arg(g.GesamtBetragReduziertBruttoEigen)
                    .arg(g.GesamtBetragReduziertBruttoFremd)
                    .arg(id));

            const QString z = zeilen(drucken(3, id));
            EXPECT_TRUE(z.contains(QStringLiteral("Gesamtbetrag %1").arg(QLatin1String(f.cent)))) << z.toStdString();
            EXPECT_TRUE(z.contains(QStringLiteral("1 Stück Kabelbinder %1").arg(QLatin1String(f.cent)))) << z.toStdString();

            auto d = vorbereiten(3, id);
            TExportAusgabeVorgang ausgabe(&d->bericht);
            const QString name = QStringLiteral("Rechnung H-%1").arg(id);
            ASSERT_EQ(ausgabe.ExportAusgabeDurchfuehren(eaaExcel, name, trans.get(), 3, id, -10000), 0);
            xls::TXLSFile xls;
            xls.OpenFile(TExportAusgabeVorgang::ExportDateiname(QStringLiteral("XLS/"), name, QStringLiteral(".xls")));
            xls::TSheet *blatt = xls.Workbook().Sheets().Item(0);
            QList<double> zahlen;
            for (int zeile = 0; zeile < 80; ++zeile)
                for (int spalte = 0; spalte < 12; ++spalte)
                    if (xls::TCell *c = blatt->Cells().FindCell(zeile, spalte); c && c->Value().typeId() == QMetaType::Double)
                        zahlen << c->Value().toDouble();
            EXPECT_TRUE(zahlen.contains(f.gerundet)) << QStringList([&] {
                                                            QStringList t;
                                                            for (double x : zahlen)
                                                                t << QString::number(x, 'g', 17);
                                                            return t;
                                                        }())
                                                            .join(' ')
                                                            .toStdString();

            auto e = vorbereiten(3, id);
            TExportAusgabeVorgang text(&e->bericht);
            ASSERT_EQ(text.ExportAusgabeDurchfuehren(eaaText, name, trans.get(), 3, id, -10000), 0);
            QFile datei(TExportAusgabeVorgang::ExportDateiname(QStringLiteral("TXT/"), name, QStringLiteral(".txt")));
            ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << datei.fileName().toStdString();
            const QString exportiert = zeilen(QString::fromUtf8(datei.readAll()));
            EXPECT_TRUE(exportiert.contains(QStringLiteral("Gesamtbetrag %1").arg(QLatin1String(f.cent)))) << exportiert.toStdString();
            EXPECT_TRUE(exportiert.contains(QStringLiteral("Kabelbinder %1").arg(QLatin1String(f.cent)))) << exportiert.toStdString();
        }
    }
}

// A firm that keeps unit prices to three places prints them so in the price column of every
// kind with prices, while the line total stays at the cent; two places print two.
TEST_F(Druckbild, TheUnitPricePrintsWithTheFirmsPlacesForUnitPrices)
{
    TGrundEinstellungen *g = Global()->glKonfiguration->GrundEinstellungen();
    ASSERT_TRUE(g);
    const int vorher = g->NachkommaStellenEinzelpreis;
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, USERID, CONTACTID, CONTACT_KIND, NAME1, STREET, "
                       "ZIPCODE, CITY, COUNTRY, PRICEKIND, CURRENCY, EXCHANGERATE, PAYMENT_CONDITIONID, TOTALNET_LC, TOTALNET_FC) "
                       "values (940, 'H-940', current_timestamp, -102, 5, 2, 'Nordlicht Medien KG', 'Holstenstraße 21', '24103', "
                       "'Kiel', 'DE', 1, 1, 1, 1, 1, 1)"));
    sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCT_BRIEF_DESCRIPTION_L01, "
                       "ENTITYCODE, INPUTAMOUNT, AMOUNT, DISCOUNT_PERCENTAGE, VATCODE, PRICENET_LC, PRICENET_FC, PRICENET_REDUCED_LC, "
                       "PRICENET_REDUCED_FC, TOTALNET_LC, TOTALNET_FC, TOTALNET_REDUCED_LC, TOTALNET_REDUCED_FC) values (9400, 940, 1, "
                       "'1', 0, 'Kabelbinder', 1, 3, 3, 0, 0, 0.333, 0.333, 0.333, 0.333, 0.999, 0.999, 0.999, 0.999)"));
    struct Fall
    {
        int stellen;
        const char *zeile;
    };
    for (const Fall &f : {Fall{3, "3 Stück Kabelbinder 0,333 1,00"}, Fall{2, "3 Stück Kabelbinder 0,33 1,00"}}) {
        SCOPED_TRACE(f.stellen);
        g->NachkommaStellenEinzelpreis = f.stellen;
        const QString z = zeilen(drucken(3, 940));
        EXPECT_TRUE(z.contains(QString::fromUtf8(f.zeile))) << z.toStdString();
    }
    g->NachkommaStellenEinzelpreis = vorher;
}

} // namespace

using testsupport::PdfWort;

// A rich text typed in the editors (their standard size on its runs) prints in its box's font
// size, as the texts beside it do in theirs: the word height per point of the box's size is the
// same for the description and the position line, for the letter's body and its salutation; a
// size the text chose itself stays.
TEST_F(Druckbild, RichTextsPrintInTheSizeOfTheirBoxUnlessTheyChoseOne)
{
    struct Fall
    {
        int art;
        QString nummer;
        const char *reich, *reichWort, *text, *textWort;
    };
    const QList<Fall> faelle = {{0, QStringLiteral("AN-10002"), "PosBeschreibung", "warmweiß", "PosBezeichnung", "Kabeltrommel"},
                                {6, QString(), "Brieftext", "vielen", "Anrede", "geehrte"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.reich);
        const int id = f.nummer.isEmpty() ? 1 : idZuNummer(f.art, f.nummer);
        auto d = vorbereiten(f.art, id);
        const auto punkte = [&](const char *name) {
            report::Component *c = nullptr;
            // The position's name and description stand in a child of the row.
            for (report::Component *k : report::allComponents(d->bericht, report::Depth::IntoSubReports))
                if (k->name() == QLatin1String(name))
                    c = k;
            EXPECT_NE(c, nullptr) << name;
            return c ? c->font().pointSizeF() : 0.0;
        };
        const double reichPunkte = punkte(f.reich), textPunkte = punkte(f.text);
        const QString pdf = ausgabeOrdner.path() + QStringLiteral("/groesse.pdf");
        report::ReportRun rl(d->bericht);
        report::writePdf(rl.run(), pdf, {});
        const QList<PdfWort> l = testsupport::pdfWoerter(pdf, 1);
        const PdfWort *reich = testsupport::pdfWort(l, QString::fromUtf8(f.reichWort)), *text = testsupport::pdfWort(l, QString::fromUtf8(f.textWort));
        ASSERT_TRUE(reich && text);
        EXPECT_NEAR(reich->hoehe() / reichPunkte, text->hoehe() / textPunkte, 0.03)
            << reich->hoehe() << " at " << reichPunkte << " pt, " << text->hoehe() << " at " << textPunkte << " pt";
    }

    // A size chosen in the text: its run prints in it.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat gross;
    gross.setFontPointSize(20);
    c.insertText(QStringLiteral("Wichtig"), gross);
    QTextCharFormat normal;
    normal.setFontPointSize(12);
    c.insertText(QStringLiteral(" bitte beachten"), normal);
    db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
    q.sql() << QStringLiteral("update MOV_LETTERS set BODY_TEXT_L01 = :T where ID = 1");
    q.param(QStringLiteral("T")).setBytes(ferolt::richtext::toBytes(doc));
    q.execute();
    drucken(6, 1);
    const QList<PdfWort> l = testsupport::pdfWoerter(ausgabeOrdner.path() + QStringLiteral("/druck.pdf"), 1);
    const PdfWort *wichtig = testsupport::pdfWort(l, QStringLiteral("Wichtig")), *bitte = testsupport::pdfWort(l, QStringLiteral("bitte"));
    ASSERT_TRUE(wichtig && bitte);
    EXPECT_NEAR(wichtig->hoehe() / bitte->hoehe(), 2.0, 0.1) << "20 pt beside the body's 10 pt";
}

// Every priced document names its currency, a foreign one with the rate it was written at, and
// the invoice the day of its delivery or service.
TEST_F(Druckbild, TheDocumentsNameTheirCurrencyAForeignOneItsRateAndTheInvoiceItsServiceDate)
{
    for (const auto &[art, nummer] : {std::pair{0, "AN-10002"}, std::pair{1, "AU-10001"}, std::pair{3, "RE-40002"}}) {
        const QString text = zeilen(drucken(art, idZuNummer(art, QString::fromLatin1(nummer))));
        EXPECT_TRUE(text.contains(QStringLiteral("Alle Beträge in EUR"))) << nummer << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Wechselkurs"))) << nummer;
    }
    const int re = idZuNummer(3, QStringLiteral("RE-40002"));
    sql(QStringLiteral("update MOV_INVOICES set DELIVERY_DATE = '2016-03-02' where ID = %1").arg(re));
    QString text = zeilen(drucken(3, re));
    EXPECT_TRUE(text.contains(QStringLiteral("Leistungsdatum 02.03.2016"))) << text.toStdString();
    sql(QStringLiteral("update MOV_INVOICES set CURRENCY = 2, EXCHANGERATE = 1.1 where ID = %1").arg(re));
    text = zeilen(drucken(3, re));
    EXPECT_TRUE(text.contains(QStringLiteral("Alle Beträge in USD"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Wechselkurs: 1 EUR = 1,1 USD"))) << text.toStdString();
}

// An invoice that names no delivery or service date prints its own date as the service date (a
// German invoice must state one); one that names it keeps its own.
TEST_F(Druckbild, AnInvoiceWithoutADeliveryDatePrintsItsDateAsTheServiceDate)
{
    const int re = idZuNummer(3, QStringLiteral("RE-40002"));
    sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '2016-04-07', DELIVERY_DATE = null where ID = %1").arg(re));
    QString text = zeilen(drucken(3, re));
    EXPECT_TRUE(text.contains(QStringLiteral("Leistungsdatum 07.04.2016"))) << text.toStdString();
    sql(QStringLiteral("update MOV_INVOICES set DELIVERY_DATE = '2016-03-30' where ID = %1").arg(re));
    text = zeilen(drucken(3, re));
    EXPECT_TRUE(text.contains(QStringLiteral("Leistungsdatum 30.03.2016"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Leistungsdatum 07.04.2016")));
}

// A dunning letter asks for the dunned invoice's amounts in the invoice's currency and names it,
// as the invoice did; a letter in the own currency names that.
TEST_F(Druckbild, TheDunningLetterAsksInTheInvoicesCurrencyAndNamesIt)
{
    const int ma = wert(QStringLiteral("select ID from MOV_DUNNINGS where DUNNINGNO = 'MA-60001'")).toInt();
    QString text = zeilen(drucken(5, ma));
    EXPECT_TRUE(text.contains(QStringLiteral("Alle Beträge in EUR"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Wechselkurs"))) << text.toStdString();

    sql(QStringLiteral("update MOV_DUNNINGS set CURRENCY = 2, EXCHANGERATE = 1.1, TOTALGROSS_INVOICE_FC = 523.60, "
                       "DUNNING_FEE_FC = 5.50, DEFAULT_INTEREST_AMOUNT_FC = 0, TOTALGROSS_FC = 529.10, "
                       "TOTALGROSS_DEPOSIT_REDUCED_FC = 529.10 where ID = %1")
            .arg(ma));
    text = zeilen(drucken(5, ma));
    for (const char *zeile : {"Rechnungsbetrag 523,60", "bereits bezahlt 0,00", "Mahngebühr 5,50", "Noch zu zahlen 529,10",
                              "Alle Beträge in USD", "Wechselkurs: 1 EUR = 1,1 USD"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(zeile))) << zeile << "\n" << text.toStdString();
}

// A cancelled invoice prints every amount of the invoice negative: its rows, its net, each rate's
// base and tax, and its total; the base is not the gross plus the tax.
TEST_F(Druckbild, ACancelledInvoicePrintsItsRowsBaseTaxAndTotalNegative)
{
    const int re = idZuNummer(3, QStringLiteral("RE-40002"));
    const QString vorher = zeilen(drucken(3, re));
    static const QRegularExpression betragsZeile(
        QStringLiteral("^(?:\\d+ .* |Summe netto |zzgl\\. 19,00 % USt\\. auf |Gesamtbetrag )(\\d[\\d.]*,\\d\\d)(?: (\\d[\\d.]*,\\d\\d))?$"),
        QRegularExpression::MultilineOption);
    QStringList betraege;
    for (auto it = betragsZeile.globalMatch(vorher); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        betraege << m.captured(0);
    }
    ASSERT_GE(betraege.size(), 4) << vorher.toStdString();
    sql(QStringLiteral("update MOV_INVOICES set CANCELLED = -1, INVOICE_STATE = 1 where ID = %1").arg(re));
    const QString text = zeilen(drucken(3, re));
    for (const QString &zeile : std::as_const(betraege)) {
        // Each amount of the line turns: "auf 324,50 61,66" becomes "auf -324,50 -61,66".
        QString erwartet = zeile;
        static const QRegularExpression betrag(QStringLiteral("(?<![\\d,.-])(\\d[\\d.]*,\\d\\d)(?=$| (?!%))"));
        erwartet.replace(betrag, QStringLiteral("-\\1"));
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();
    }
}

// A cancelled invoice is headed as the cancellation it is and asks for no payment: its payment
// terms and its closing text with the request to pay are left out; the normal invoice has them.
TEST_F(Druckbild, ACancelledInvoiceIsHeadedStornorechnungAndAsksForNoPayment)
{
    const int re = idZuNummer(3, QStringLiteral("RE-40002"));
    // The terms and the closing text a new invoice takes over from the shipped condition and text block.
    sql(QStringLiteral("update MOV_INVOICES set PAYMENT_CONDITIONID = 1, PAYMENT_CONDITION_TEXT_L01 = (select TEXT_INVOICES_L01 "
                       "from SUP_PAYMENT_CONDITIONS where ID = 1), LEADOUT_TEXT_L01 = (select LEADOUT_TEXT_L01 from "
                       "SUP_TEXT_TEMPLATES where KIND = 4 and DEFAULT_TEMPLATE = -1) where ID = %1").arg(re));
    const QString vorher = zeilen(drucken(3, re));
    sql(QStringLiteral("update MOV_INVOICES set CANCELLED = -1, INVOICE_STATE = 1 where ID = %1").arg(re));
    const QString nachher = zeilen(drucken(3, re));
    struct Fall
    {
        const char *text;
        bool normal, storniert;
    };
    for (const Fall &f : {Fall{"\nRechnung Nr. RE-40002\n", true, false}, Fall{"\nStornorechnung Nr. RE-40002\n", false, true},
                          Fall{"Skonto", true, false}, Fall{"Bitte überweisen", true, false}}) {
        const QString t = QString::fromUtf8(f.text);
        EXPECT_EQ(vorher.contains(t), f.normal) << f.text << "\n" << vorher.toStdString();
        EXPECT_EQ(nachher.contains(t), f.storniert) << f.text << "\n" << nachher.toStdString();
    }
}

// A letter names the addressee's number as what it is: the demo's letter to a customer its
// customer number, the one to a supplier its supplier number.
TEST_F(Druckbild, ALetterNamesTheNumberOfASupplierAsTheSuppliersNumber)
{
    const struct
    {
        int id;
        const char *zeile, *nicht;
    } faelle[] = {{1, "Kunden-Nr. K-10001", "Lieferanten-Nr."}, {2, "Lieferanten-Nr. L-20001", "Kunden-Nr."}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.id);
        const QString text = drucken(6, f.id);
        EXPECT_TRUE(zeilen(text).contains(QLatin1String(f.zeile))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String(f.nicht))) << text.toStdString();
    }
}

// The demo documents with payment and delivery terms print the terms' texts for their kind, as a
// document whose terms were chosen in its editor does.
TEST_F(Druckbild, DemoDocumentsPrintTheTextsOfTheirTerms)
{
    const struct
    {
        int art;
        const char *nummer, *zahlung, *lieferung;
    } faelle[] = {{0, "AN-10001", "Zahlung: 14 Tage 2 % Skonto, 30 Tage netto.", "Lieferung frei Haus."},
                  {1, "AU-10001", "Zahlung: 14 Tage 2 % Skonto, 30 Tage netto.", "Lieferung frei Haus."},
                  {3, "RE-40002", "Zahlbar innerhalb von 14 Tagen mit 2 % Skonto, innerhalb von 30 Tagen ohne Abzug.",
                   "Die Lieferung erfolgte frei Haus."}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.nummer);
        const QString text = drucken(f.art, idZuNummer(f.art, QString::fromUtf8(f.nummer))).simplified();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.zahlung))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.lieferung))) << text.toStdString();
    }
}

// A letter to a prospect or a general contact names the number as the contact's, neither as a
// customer's nor as a supplier's.
TEST_F(Druckbild, ALetterToAProspectOrGeneralContactNamesTheContactsNumber)
{
    for (const int typ : {int(ktInteressenten), int(ktAllgemeineKontakte)}) {
        SCOPED_TRACE(typ);
        sql(QStringLiteral("update BAS_CONTACTS set CONTACTTYPE = %1, CONTACTNO = 'I-30001' where CONTACTNO in ('K-10001', 'I-30001')")
                .arg(typ));
        const QString text = drucken(6, 1);
        EXPECT_TRUE(zeilen(text).contains(QLatin1String("Kontakt-Nr. I-30001"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Kunden-Nr."))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Lieferanten-Nr."))) << text.toStdString();
    }
}

// Every position row of the demo's invoices adds up as printed: quantity times unit price, less
// the discount printed beside it, is the row's amount to the cent.
TEST_F(Druckbild, DemoInvoiceRowsAddUpAsPrinted)
{
    const QRegularExpression zahl(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d+$|^-?\\d+$"));
    const auto lesen = [](QString t) { return t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    for (const char *nummer : {"RE-40001", "RE-40002"}) {
        SCOPED_TRACE(nummer);
        const QString text = drucken(3, idZuNummer(3, QString::fromUtf8(nummer)));
        int zeilenGeprueft = 0;
        for (const QString &zeile : zeilen(text).split(QLatin1Char('\n'))) {
            // A position row: its number, its quantity and unit, ..., its unit price, [discount,] amount.
            const QStringList w = zeile.split(QLatin1Char(' '));
            if (w.size() < 5 || !w[0].contains(QRegularExpression(QStringLiteral("^\\d+$"))) || !w[1].contains(zahl)
                || !w[3].startsWith(QLatin1String("P-")))
                continue;
            QStringList zahlen;
            for (int i = w.size() - 1; i > 3 && w[i].contains(zahl); --i)
                zahlen.prepend(w[i]);
            ASSERT_GE(zahlen.size(), 2) << zeile.toStdString();
            const double menge = lesen(w[1]);
            const double betrag = lesen(zahlen.last());
            const double preis = lesen(zahlen[zahlen.size() - (zahlen.size() >= 3 ? 3 : 2)]);
            const double rabatt = zahlen.size() >= 3 ? lesen(zahlen[zahlen.size() - 2]) : 0.0;
            EXPECT_EQ(std::llround(menge * preis * (100.0 - rabatt)), std::llround(betrag * 100.0)) << zeile.toStdString();
            ++zeilenGeprueft;
        }
        EXPECT_EQ(zeilenGeprueft, 2) << text.toStdString();
        // The totals stay what the screens and lists show.
        EXPECT_TRUE(zeilen(text).contains(QLatin1String(qstrcmp(nummer, "RE-40002") == 0 ? "Gesamtbetrag 386,16" : "Gesamtbetrag 117,69")));
    }
}

// An invoice at two rates prints net, each rate's VAT and the total so that they add up to the
// cent: 0,50 at 19 % and 0,50 at 7 % bear 0,10 and 0,04 of VAT, and the total is 1,14.
TEST_F(Druckbild, AnInvoiceAtTwoRatesAddsUpAsPrinted)
{
    const int re = idZuNummer(3, QStringLiteral("RE-40002"));
    sql(QStringLiteral("update MOV_INVOICES_POSITIONS set AMOUNT = 1, INPUTAMOUNT = 1, DISCOUNT_PERCENTAGE = 0, PRICENET_LC = 0.5, "
                       "PRICENET_FC = 0.5, PRICENET_REDUCED_LC = 0.5, PRICENET_REDUCED_FC = 0.5, TOTALNET_REDUCED_LC = 0.5, "
                       "TOTALNET_REDUCED_FC = 0.5, VATCODE = POSID where INVOICEID = %1")
            .arg(re));
    // The head as a save writes it.
    db::FbQuery k(&firma->dm->IB_ConnectionMain, trans.get());
    k.setLive(true);
    k.sql() << QStringLiteral("select * from MOV_INVOICES where ID = %1").arg(re);
    k.open();
    ferolt::documents::TGesamtWerte g;
    ferolt::documents::ErmittleGesamtWerte(3, trans.get(), re, paNetto, k.field(QStringLiteral("INVOICE_DATE")).asDateTime(),
                                           QStringLiteral("DE"), g);
    k.edit();
    ferolt::documents::GesamtWerteInKopfEintragen(k, g, 3);
    k.post();
    const QString z = zeilen(drucken(3, re));
    for (const char *zeile : {"zzgl. 19,00 % USt. auf 0,50 0,10", "zzgl. 7,00 % USt. auf 0,50 0,04", "Gesamtbetrag 1,14"})
        EXPECT_TRUE(z.contains(QLatin1String(zeile))) << zeile << "\n" << z.toStdString();
}
