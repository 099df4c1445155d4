#include "uUN_VorgangsHistorie.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"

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
        TempQuery q = dm->HoleFreieTEMPQuery(Transaktion);
        q->setReadOnly(false);
        q->setLive(true);
        q->setGeneratorLinks({QStringLiteral("ID=MOV_INSTANCES_HIST_PRIMARYKEY")});
        q->sql() << QStringLiteral("select * from MOV_INSTANCES_HISTORY where (ID = -10000)");
        q->open();
        q->append();
        companycontext::stampAudit(*q, true);
        q->field(QStringLiteral("INSTANCE_TYPE")).setInteger(e.VorgangsArt);
        q->field(QStringLiteral("INSTANCEID")).setInteger(e.VorgangsID);
        q->field(QStringLiteral("INSTANCENO")).setString(e.VorgangsNummer);
        q->field(QStringLiteral("ENTRY_TYPE")).setInteger(e.EintragsTyp);
        q->field(QStringLiteral("ENTRY_CAUSE")).setString(e.EintragsGrund);
        q->field(QStringLiteral("USERID")).setInteger(currentuser::id());
        // The name is copied so that the entry keeps it when the user is renamed or deleted.
        if (const TBenutzer *b = Global() ? Global()->glBenutzer.get() : nullptr) {
            q->field(QStringLiteral("USER_SALUTATION")).setString(b->bnAnrede);
            q->field(QStringLiteral("USER_TITLE")).setString(b->bnTitel);
            q->field(QStringLiteral("USER_NAME1")).setString(b->bnNachName);
            q->field(QStringLiteral("USER_NAME2")).setString(b->bnVorname);
        }
        const std::uint8_t gepostet = DatensatzPostenMitWiederholung(q.get(), QString(), false);
        if (gepostet != 0) {
            q->cancel();
            // The retrying post keeps its failures out of the log; this one belongs there.
            throw FeroltException(QStringLiteral("Der Eintrag der Vorgangshistorie für %1 Nr. %2 konnte nicht geschrieben werden (%3).")
                                      .arg(e.VorgangsArt)
                                      .arg(e.VorgangsNummer)
                                      .arg(gepostet));
        }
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
