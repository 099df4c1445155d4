#include "uUN_Bestellvorschlaege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "uUN_Warenbuchungen.h"

namespace ferolt::processing {

std::uint8_t BestellvorschlaegeAnlegen(db::FbTransaction *Transaktion, const TBedarfsgenerierungsEintraege &Eintraege,
                                       TProduktIDs &Produkte)
{
    Produkte.clear();
    if (Eintraege.isEmpty())
        return 1;
    // No partial queue stays in the caller's transaction after an error.
    db::SavepointScope savepoint(Transaktion, QStringLiteral("BestellvorschlaegeAnlegen"));
    try {
        TempQuery q = hauptdatenModul().HoleFreieTEMPQuery(Transaktion);
        q->sql() << QStringLiteral("select *") << QStringLiteral("from MOV_PURCHASE_QUEUES") << QStringLiteral("where (ID = :ID)");
        q->setLive(true);
        q->setReadOnly(false);
        q->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("MOV_PURCHASE_QUEUES_PRIMARYKEY"));
        q->param(QStringLiteral("ID")).setInteger(-1000);
        q->open();
        TProduktIDs direkt;
        for (const TBedarfsgenerierungsEintrag &e : Eintraege) {
            q->append();
            const QDateTime jetzt = QDateTime::currentDateTime();
            q->field(QStringLiteral("LOCATION")).setInteger(companycontext::installationId());
            q->field(QStringLiteral("INSERTUSER")).setInteger(currentuser::id());
            q->field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
            q->field(QStringLiteral("INSERTDATE")).setDateTime(jetzt);
            q->field(QStringLiteral("EDITDATE")).setDateTime(jetzt);
            q->field(QStringLiteral("QUEUE_STATE")).setInteger(0);
            q->field(QStringLiteral("PRODUCTID")).setInteger(e.ProduktID);
            q->field(QStringLiteral("PRODUCTNO")).setString(e.ProduktNummer);
            q->field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION")).setString(e.Kurzbeschreibung.left(50));
            q->field(QStringLiteral("SOURCE_INSTANCETYPE")).setInteger(e.VorgangsArt);
            q->field(QStringLiteral("SOURCE_INSTANCENO")).setString(e.Vorgangsnummer);
            q->field(QStringLiteral("SOURCE_POSNO")).setString(e.Positionsnummer);
            // The other two position columns stay empty: they reference the position tables, which
            // hold no row 0.
            const char *spalte = e.VorgangsArt == 1 ? "ORDERPOSID" : e.VorgangsArt == 2 ? "DELIVERYPOSID" : e.VorgangsArt == 3 ? "INVOICEPOSID" : nullptr;
            if (spalte)
                q->field(QLatin1String(spalte)).setInteger(e.PositionsID);
            q->field(QStringLiteral("MISSING_INPUTAMOUNT")).setDouble(e.Fehlbestand);
            q->field(QStringLiteral("MISSING_AMOUNT")).setDouble(e.Fehlbestand);
            q->post();
            if (e.AuszufuehrendeAktion == 2)
                direkt << e.ProduktID;
        }
        q->close();
        savepoint.keep();
        Produkte = direkt;
    } catch (const std::exception &e) {
        savepoint.undo();
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Anlegen von Bestellvorschlägen ist ein Fehler aufgetreten!"),
                                          QString::fromUtf8(e.what()));
        return 254;
    }
    return 0;
}

std::uint8_t HoleJahresBereichBestellvorschlaege(int &ErstesJahr, int &LetztesJahr, QDateTime &ErstesDatum, const QString &Bedingung,
                                                 bool GanzeTage, QDateTime &LetztesDatum)
{
    ErstesJahr = LetztesJahr = 0;
    ErstesDatum = LetztesDatum = QDateTime();
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(nullptr);
    c->sql() << QStringLiteral("select min(extract (year from INSERTDATE)) as MIN_JAHR, max(extract (year from INSERTDATE)) as MAX_JAHR, "
                               "min(INSERTDATE) as MIN_DATE, max(INSERTDATE) as MAX_DATE ")
             << QStringLiteral("from MOV_PURCHASE_QUEUES ") << QStringLiteral("where (ID > 0)");
    if (!Bedingung.isEmpty())
        c->sql() << QStringLiteral("and (") + Bedingung + QStringLiteral(")");
    c->open();
    if (c->eof() || c->field(QStringLiteral("MIN_DATE")).isNull())
        return 254;
    ErstesJahr = c->field(QStringLiteral("MIN_JAHR")).asInteger();
    LetztesJahr = c->field(QStringLiteral("MAX_JAHR")).asInteger();
    ErstesDatum = c->field(QStringLiteral("MIN_DATE")).asDateTime();
    LetztesDatum = c->field(QStringLiteral("MAX_DATE")).asDateTime();
    if (GanzeTage) {
        ErstesDatum = QDateTime(ErstesDatum.date(), QTime(0, 0));
        LetztesDatum = QDateTime(LetztesDatum.date(), QTime(23, 59, 59, 999));
    }
    return 0;
}

bool UnverarbeiteteBestellvorschlaegeVorhanden(db::FbTransaction *Transaktion, bool MeldungAnzeigen)
{
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select first 1 ID from MOV_PURCHASE_QUEUES where QUEUE_STATE = 0");
    c->open();
    const bool vorhanden = !c->eof();
    if (!vorhanden && MeldungAnzeigen)
        MeldungHinweis(QStringLiteral("Es existieren keine unverarbeiteten Bestellvorschläge."));
    return vorhanden;
}

} // namespace ferolt::processing
