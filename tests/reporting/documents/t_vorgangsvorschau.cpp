#include "SystemvorlagenFixture.h"

#include "reporting/documents/uFO_VorgangsVorschauAnzeigen01.h"
#include "reporting/documents/uFR_VorgangsdruckVorgang01.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using namespace ferolt::reporting;

class VorgangsVorschau : public MitSystemvorlagen
{
protected:
    static TVorschauVorgaenge eintrag(TVorgangsArt art, int id, const QString &nummer)
    {
        TVorschauVorgaenge e;
        e.Art = art;
        e.ID = id;
        e.Nummer = nummer;
        return e;
    }
    TFR_VorgangsdruckVorgang01 *frame() { return dynamic_cast<TFR_VorgangsdruckVorgang01 *>(VorgangsdruckVorgangFrame()); }
    QVariantList kopf(int id)
    {
        QVariantList l;
        for (const char *spalte : {"LOCKED", "LASTPRINTTEMPLATEID", "LASTPRINTLAYOUTID"})
            l << wert(QStringLiteral("select coalesce(%1, 0) from MOV_INVOICES where ID = %2").arg(QLatin1String(spalte)).arg(id)).toInt();
        return l;
    }
};

TEST_F(VorgangsVorschau, TheListShowsKindsAndNumbersAndTheAskedEntry)
{
    TFO_VorgangsVorschauAnzeigen01 w(trans.get(), {eintrag(1, 1, QStringLiteral("AU-10001")), eintrag(3, 2, QStringLiteral("RE-40002"))});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vorgangsvorschau"));
    EXPECT_EQ(w.Titel()->text(), QStringLiteral("Wählen Sie hier den Vorgang aus, den Sie anzeigen möchten."));
    QTableWidget *t = w.VorgangsListe();
    EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("AF"));
    EXPECT_EQ(t->item(1, 0)->text(), QStringLiteral("RE"));
    EXPECT_EQ(t->horizontalHeaderItem(1)->text(), QStringLiteral("Vorgangs-Nr."));
    EXPECT_FALSE(t->isColumnHidden(1));
    w.EintragZeigen(3, 2);
    EXPECT_EQ(w.AngezeigterEintrag(), 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(VorgangsdruckVorgangDM()->ZuVerwendendeVorgangsID, 2);
    EXPECT_FALSE(frame()->HinweisAngezeigt());
    t->setCurrentCell(0, 0);
    EXPECT_EQ(VorgangsdruckVorgangDM()->ZuVerwendendeVorgangsArt, 1);
    // An ID the list does not hold shows the first entry.
    w.EintragZeigen(3, 999);
    EXPECT_EQ(w.AngezeigterEintrag(), 0);

    w.SchliessenButton()->click();
    EXPECT_EQ(w.result(), 1);
}

TEST_F(VorgangsVorschau, OneEntryNeedsNoListAndLettersNoNumbers)
{
    TFO_VorgangsVorschauAnzeigen01 w(trans.get(), {eintrag(3, 2, QStringLiteral("RE-40002"))});
    EXPECT_TRUE(w.VorgangsListe()->parentWidget()->isHidden());
    sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1) values (900, '2026-12-01', 5, 'Nordlicht Medien KG')"));
    TFO_VorgangsVorschauAnzeigen01 b(trans.get(), {eintrag(6, 900, QString()), eintrag(6, 900, QString())});
    EXPECT_TRUE(b.VorgangsListe()->isColumnHidden(1));
    TFO_VorgangsVorschauAnzeigen01 leer(trans.get(), {});
    leer.EintragZeigen(3, 2);
    EXPECT_EQ(leer.AngezeigterEintrag(), -1);
    EXPECT_FALSE(VorgangsdruckVorgangFrame());
}

TEST_F(VorgangsVorschau, WithoutAHostTheOutputStoresTemplateLetterheadAndTheLock)
{
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, LASTPRINTTEMPLATEID = 0, LASTPRINTLAYOUTID = 0 where ID = 2"));
    {
        TFO_VorgangsVorschauAnzeigen01 w(trans.get(), {eintrag(3, 2, QStringLiteral("RE-40002"))});
        w.EintragZeigen(3, 2);
        ASSERT_TRUE(frame());
        frame()->cbProformadruck()->setChecked(true);
        ASSERT_EQ(frame()->AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
        EXPECT_EQ(kopf(2), (QVariantList{0, systemID(3), systemBriefpapierID()}));
        frame()->cbProformadruck()->setChecked(false);
        ASSERT_EQ(frame()->AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
        EXPECT_EQ(kopf(2).at(0).toInt(), -1);
        EXPECT_TRUE(w.Liste().at(0).Ausgegeben);
    }
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, LASTPRINTTEMPLATEID = 0, LASTPRINTLAYOUTID = 0 where ID = 2"));
    TFO_VorgangsVorschauAnzeigen01 w(trans.get(), {eintrag(3, 2, QStringLiteral("RE-40002"))});
    int ereignisse = 0;
    w.SperrEvent = [&](TVorgangsArt, std::int32_t, std::int32_t, std::int32_t, bool, bool) { ++ereignisse; };
    w.EintragZeigen(3, 2);
    ASSERT_EQ(frame()->AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
    EXPECT_EQ(ereignisse, 2);
    EXPECT_EQ(kopf(2), (QVariantList{0, 0, 0}));
}

} // namespace
