#pragma once

// The dialogs that make a new unit or VAT rate set, stood in for while the object lives: a result
// above 0 writes the row such a dialog would (unit 40 "Karton"; rate set 9 of Germany at 16 %) in
// the caller's transaction and is returned; the country the VAT dialog is asked for is kept.

#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QString>

struct NeueEintraegeDialoge
{
    int einheitErgebnis = -1, mwstErgebnis = -1;
    QString land;

    NeueEintraegeDialoge()
    {
        auto &dlg = ferolt::contacts::lookupEntryDialogs();
        dlg.ProduktEinheitNeuAnlegen = [this](db::FbTransaction *t, const QString &) {
            if (einheitErgebnis > 0)
                schreiben(t, "insert into SUP_PRODUCT_ENTITIES (ID, LABEL_L01, DEFAULT_ENTITY) values (40, 'Karton', 0)");
            return einheitErgebnis;
        };
        dlg.MehrwertSteuerSatzNeuAnlegen = [this](db::FbTransaction *t, const QString &code) {
            land = code;
            if (mwstErgebnis > 0)
                schreiben(t, "insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, "
                             "VAT4_PERCENT, STANDARD_VATCODE) values (9, 1, 2000, 2099, 0, 0, 16, 0, 1)");
            return mwstErgebnis;
        };
    }
    ~NeueEintraegeDialoge()
    {
        auto &dlg = ferolt::contacts::lookupEntryDialogs();
        dlg.ProduktEinheitNeuAnlegen = {};
        dlg.MehrwertSteuerSatzNeuAnlegen = {};
    }
    NeueEintraegeDialoge(const NeueEintraegeDialoge &) = delete;
    NeueEintraegeDialoge &operator=(const NeueEintraegeDialoge &) = delete;

private:
    static void schreiben(db::FbTransaction *t, const char *sql)
    {
        db::FbQuery q(t->connection(), t);
        q.sql() << QString::fromLatin1(sql);
        q.execute();
    }
};
