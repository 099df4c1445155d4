#include "uUN_VorgangsHistorie.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>

namespace ferolt::processing {

namespace {
HistoryWriter &ersatz()
{
    static HistoryWriter w;
    return w;
}

std::uint8_t eintragSchreiben(const TVorgangshistorieEintrag &e, db::FbTransaction *Transaktion)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return 254;
    try {
        // One prepared insert: the entry is only ever appended, so no row is read for it. The
        // name is copied so that the entry keeps it when the user is renamed or deleted.
        const TBenutzer *b = Global() ? Global()->glBenutzer.get() : nullptr;
        // A caller that only reads (the preview opened from a list) must not lose the entry: the
        // insert is refused there, so it goes through the main transaction.
        db::FbTransaction *t = dm->gewaehlteTransaktion(Transaktion && Transaktion->options().readOnly ? nullptr : Transaktion);
        db::FbQuery q(&dm->IB_ConnectionMain, t);
        q.sql() << QStringLiteral("insert into MOV_INSTANCES_HISTORY (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, "
                                  "INSTANCE_TYPE, INSTANCEID, INSTANCENO, ENTRY_TYPE, ENTRY_CAUSE, USERID%1) values "
                                  "(gen_id(MOV_INSTANCES_HIST_PRIMARYKEY, 1), :LOCATION, :USERID, :JETZT, :USERID, :JETZT, :ART, :ID, "
                                  ":NUMMER, :TYP, :GRUND, :USERID%2)")
                       .arg(b ? QStringLiteral(", USER_SALUTATION, USER_TITLE, USER_NAME1, USER_NAME2") : QString(),
                            b ? QStringLiteral(", :ANREDE, :TITEL, :NAME1, :NAME2") : QString());
        q.param(QStringLiteral("LOCATION")).setInteger(companycontext::installationId());
        q.param(QStringLiteral("USERID")).setInteger(currentuser::id());
        q.param(QStringLiteral("JETZT")).setValue(QDateTime::currentDateTime());
        q.param(QStringLiteral("ART")).setInteger(e.VorgangsArt);
        q.param(QStringLiteral("ID")).setInteger(e.VorgangsID);
        q.param(QStringLiteral("NUMMER")).setString(e.VorgangsNummer);
        q.param(QStringLiteral("TYP")).setInteger(e.EintragsTyp);
        // No cause stays null: an empty blob would take a record on a page of its own at every save.
        if (!e.EintragsGrund.isEmpty())
            q.param(QStringLiteral("GRUND")).setString(e.EintragsGrund);
        if (b) {
            q.param(QStringLiteral("ANREDE")).setString(b->bnAnrede);
            q.param(QStringLiteral("TITEL")).setString(b->bnTitel);
            q.param(QStringLiteral("NAME1")).setString(b->bnNachName);
            q.param(QStringLiteral("NAME2")).setString(b->bnVorname);
        }
        q.execute();
        return 0;
    } catch (const FeroltException &) {
        // Recorded in the exception log when raised.
        return 254;
    } catch (...) {
        TFehlerProtokoll::UnbehandeltProtokollieren(std::current_exception(), QStringLiteral("VorgangshistorieEintragSchreiben"));
        return 254;
    }
}
} // namespace

void setHistoryWriter(HistoryWriter Writer) { ersatz() = std::move(Writer); }

std::uint8_t VorgangshistorieEintragSchreiben(const TVorgangshistorieEintrag &Eintrag, db::FbTransaction *Transaktion)
{
    if (ersatz())
        return ersatz()(Eintrag, Transaktion);
    return eintragSchreiben(Eintrag, Transaktion);
}

QString EintragsTypBezeichnung(int EintragsTyp)
{
    if (EintragsTyp < etvhKeineAngabe || EintragsTyp > etvhSammelVorgangAus)
        return QString();
    return HistorienEintragsNamen[TEintragsTypVorgangsHistorie(EintragsTyp)];
}

} // namespace ferolt::processing
