#pragma once

// The company of the processing tests with the credit-note module and the payment services
// registered: payment conditions for credit notes (1 open and the default, 2 paid from the bank
// account 10, 3 paid with the origin asked), a category default, stored credit notes by SQL and
// a record lock held on another workstation.

#include "ProcessingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_VorgangsTypen.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

using namespace ferolt::processing;

class Gutschriften : public ProcessingTest
{
protected:
    enum : int { Offen = 1, Bank = 2, Fragen = 3 };

    void SetUp() override
    {
        ProcessingTest::SetUp();
        sql("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, HIDDEN) values (7, 'Huber', 'Hans', 'huber', 0)");
        sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (10, 'Konto K', 1, 1, 0)");
        sql("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, CASHDISCOUNT_PERC, CASHDISCOUNT_DAYS, DEFAULT_FOR_CREDITS, "
            "SET_AS_PAYED, PAYMENT_SOURCEID, TEXT_CREDITS_L01) values (1, 'Verrechnung', 2, 14, -1, 0, -1, 'Wird verrechnet.')");
        sql("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, DEFAULT_FOR_CREDITS, SET_AS_PAYED, PAYMENT_SOURCEID) "
            "values (2, 'Überweisung', 0, -1, 10)");
        sql("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, DEFAULT_FOR_CREDITS, SET_AS_PAYED, PAYMENT_SOURCEID) "
            "values (3, 'Barauszahlung', 0, -1, -1)");
        sql("insert into SUP_CREDIT_CATEGORIES (ID, LABEL_L01, DEFAULT_CATEGORY) values (1, 'Warenrücknahme', 0)");
        sql("insert into SUP_CREDIT_CATEGORIES (ID, LABEL_L01, DEFAULT_CATEGORY) values (2, 'Preisnachlass', -1)");
        sitzungLaden();
        ferolt::payments::ZahlungsDiensteRegistrieren();
        GutschriftsBearbeitungRegistrieren();
    }
    void TearDown() override
    {
        registries.clear();
        andere.reset();
        zweite.reset();
        ferolt::payments::ZahlungsDiensteEntfernen();
        ProcessingTest::TearDown();
    }

    // A stored credit note for customer K with one position of product P (heads of the test
    // above ID 1000 come from the generator).
    void gutschrift(int id, const QString &nummer, double menge, double brutto, int kondition = Offen, int gesperrt = 0)
    {
        sql(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE, NAME1, CONTACTID, USERID, PAYMENT_CONDITIONID, "
                           "PAYMENT_STATE, IGNORE_SET_AS_PAYED, LOCKED, PRICEKIND, CURRENCY, EXCHANGERATE, INSERTDATE, "
                           "TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC) values (%1, '%2', '2026-03-01 10:00:00', 'Kunde', 11, "
                           "-102, %3, 10, 0, %4, 1, 1, 1, '2026-03-01 10:00:00', %5, %5)")
                .arg(id).arg(nummer).arg(kondition).arg(gesperrt).arg(brutto, 0, 'f', 2));
        sql(QStringLiteral("insert into MOV_CREDITS_POSITIONS (ID, CREDITID, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT, "
                           "INPUTAMOUNT, POSNO_USER_EDITED, PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC) values "
                           "(%1, %1, 1, '1', 0, %2, %3, %3, 0, 10, 10)")
                .arg(id).arg(int(P)).arg(menge));
        if (!generatorenGesetzt) {
            sql("set generator MOV_CREDITS_PRIMARYKEY to 1000");
            sql("set generator MOV_CREDITS_POS_PRIMARYKEY to 1000");
            generatorenGesetzt = true;
        }
    }
    int anzahl(const QString &tabelle, const QString &bedingung)
    {
        return wert(QStringLiteral("select count(*) from %1 where %2").arg(tabelle, bedingung)).toInt();
    }
    int historie(int id, int typ)
    {
        return anzahl(QStringLiteral("MOV_INSTANCES_HISTORY"),
                      QStringLiteral("INSTANCE_TYPE = 4 and INSTANCEID = %1 and ENTRY_TYPE = %2").arg(id).arg(typ));
    }
    double bezahlt(int id)
    {
        return wert(QStringLiteral("select coalesce(sum(AMOUNT), 0) from MOV_PAYMENT_POSITIONS where CREDITID = %1").arg(id)).toDouble();
    }
    TVorgangsVerarbeitung &registry()
    {
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(4)));
        return *registries.back();
    }
    TFR_GutschriftNeuBearbeitenFrameDM *modul(TVorgangsVerarbeitung &r, int index = 0)
    {
        return dynamic_cast<TFR_GutschriftNeuBearbeitenFrameDM *>(r.moduleAt(index));
    }
    // Opens the stored credit note for editing; null when it was not opened.
    TFR_GutschriftNeuBearbeitenFrameDM *oeffnen(int id)
    {
        TVorgangsVerarbeitung &r = registry();
        return r.editDocument(trans.get(), id, nullptr, 1, false, false) < 0 ? nullptr : modul(r);
    }
    // Runs what a person does and tells whether it opened a modal window (closed again at once):
    // a window that should not come cannot hang the test.
    static bool oeffnetFenster(const std::function<void()> &Aktion)
    {
        bool offen = false;
        // Goes with this call: a timer left pending would fire in a later test.
        QTimer waechter;
        waechter.setSingleShot(true);
        QObject::connect(&waechter, &QTimer::timeout, [&offen] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                offen = true;
                d->reject();
            }
        });
        waechter.start(0);
        Aktion();
        return offen;
    }
    void sperrenAnderswo(int id)
    {
        zweite = std::make_unique<db::FbConnection>();
        zweite->attach(datenbank.params());
        andere = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
        ASSERT_EQ(andere->IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("MOV_CREDITS"), false, false), 0);
    }

    std::vector<std::unique_ptr<TVorgangsVerarbeitung>> registries;
    std::unique_ptr<db::FbConnection> zweite;
    std::unique_ptr<TBenutzerDatensatzSperrung> andere;
    bool generatorenGesetzt = false;
};

// The same company with the credit notes opened in a frame on a host widget, as the editor
// window hosts them.
class GutschriftenImFrame : public Gutschriften
{
protected:
    void SetUp() override
    {
        Gutschriften::SetUp();
        host = std::make_unique<QWidget>();
        new QVBoxLayout(host.get());
    }
    void TearDown() override
    {
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        host.reset();
        Gutschriften::TearDown();
    }

    std::unique_ptr<QWidget> host;
};
