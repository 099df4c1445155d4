/*
 * Inserts the rows that link document positions into chains and answers two questions about them:
 * whether a chain head exists and whether a linked position may still change. The ID returned for
 * a new head is what the entries of a later link batch carry as VorgangskettenID. The batch is
 * written row by row under one savepoint, and each entry's target document is looked up from the
 * stored target row on the way. The public methods hand over to private workers, apart from the
 * batch, where the public method adds the savepoint and turns exceptions into a return code.
 */
#include "uUN_VorgangskettenVerwaltung.h"

#include "DocumentDataSets.h"
#include "DocumentKindTraits.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"

namespace ferolt::documents {

namespace {

const QString Meldung59922 = QStringLiteral("Vorgangsketten-Daten erzeugen");
const QString Meldung59923 = QStringLiteral("Vorgangsketten-Positionen eintragen");
const QString Meldung59920 = QStringLiteral(
    "Die aktuelle Position ist die Quellposition in einer Vorgangskette, die sich bereits in Verarbeitung befindet. "
    "Die Änderung der Positionsart bzw. des ausgewählten Produkts ist in so einem Fall nicht möglich.");
const QString Meldung59921 = QStringLiteral(
    "Die aktuelle Position gehört zu einer Vorgangskette, die sich bereits in Verarbeitung befindet. Die Änderung der "
    "Positionsart bzw. des ausgewählten Produkts hätte zur Folge, dass diese Position keinen Zusammenhang mit der "
    "bisherigen Vorgangskette mehr hätte\r\n\r\nMöchten Sie die Änderung wirklich vornehmen?");

// Ties the progress display to a scope: the constructor starts it and the destructor ends it, so
// it also closes when a link fails and an exception leaves the loop. With aktiv false all three
// members do nothing.
struct Fortschritt
{
    explicit Fortschritt(bool an, int anzahl) : aktiv(an)
    {
        if (aktiv)
            FortschrittsAnzeigeStarten(Meldung59922, Meldung59923, false, anzahl, false);
    }
    ~Fortschritt()
    {
        if (aktiv)
            FortschrittsAnzeigeBeenden();
    }
    void schritt(int n) const
    {
        if (aktiv)
            FortschrittsAnzeigeAktualisieren(Meldung59923, true, n);
    }
    bool aktiv;
};

} // namespace

std::optional<int> TVorgangskettenVerwaltung::zielDokument(const TVorgangskettenPosition &p) const
{
    // Table and column names cannot be bound as parameters, so they come from the traits of the
    // target kind; only the ID is bound. A kind without traits or without positions has no table
    // to ask and gives no document.
    const DocumentKindTraits *ziel = VorgangsArtTraits(p.ZielVorgangsArt);
    if (!ziel || !ziel->HatPositionen())
        return std::nullopt;
    try {
        auto c = DokumentCursor(vkvTransaktion);
        c->sql() << QStringLiteral("select ") + ziel->VorgangsIDFeldname << QStringLiteral("from ") + ziel->VorgangsPositionsTabelle
                 << QStringLiteral("where (ID = :ID)");
        c->param(QStringLiteral("ID")).setInteger(p.ZielPositionsID);
        c->open();
        // A missing row and a NULL column give the same result, and the caller then leaves
        // TARGET_INSTANCE_ID unset.
        if (c->eof() || c->fieldByIndex(0).isNull())
            return std::nullopt;
        return c->fieldByIndex(0).asInteger();
    } catch (const FeroltException &) {
        // A target row that cannot be read leaves the column empty; the link is written all the same.
        return std::nullopt;
    }
}

std::int32_t TVorgangskettenVerwaltung::ErzeugeNeueVorgangskette(TVorgangsArt StartVorgangsArt,
                                                                 std::int32_t StartVorgangsID, std::int32_t StartPositionsID)
{
    return KettenKopfAnlegen(StartVorgangsArt, StartVorgangsID, StartPositionsID);
}

std::int32_t TVorgangskettenVerwaltung::KettenKopfAnlegen(TVorgangsArt StartVorgangsArt, std::int32_t StartVorgangsID,
                                                         std::int32_t StartPositionsID)
{
    // The ID is read further down before the row is posted, so the key drawn from the generator
    // named here must be in the field by then.
    auto q = DokumentQuery(vkvTransaktion, true, QStringLiteral("ID=MOV_INSTANCECHAINS_PRIMARYKEY"));
    // The condition is meant to match no row: the query is opened for its columns, and append()
    // then adds the new row.
    q->sql() << QStringLiteral("select *") << QStringLiteral("from MOV_INSTANCECHAINS") << QStringLiteral("where (ID = -10000)");
    q->open();
    q->append();
    companycontext::stampAudit(*q, true);
    q->field(QStringLiteral("STARTING_INSTANCE_POSID")).setInteger(StartPositionsID);
    q->field(QStringLiteral("STARTING_INSTANCE_ID")).setInteger(StartVorgangsID);
    q->field(QStringLiteral("STARTING_INSTANCE_TYPE")).setInteger(StartVorgangsArt);
    const std::int32_t id = q->field(QStringLiteral("ID")).asInteger();
    // A row that could not be posted has no chain: the callers treat an ID below 1 as failure.
    return DatensatzPostenMitWiederholung(q.get(), QString(), false) == 0 ? id : 0;
}

std::int8_t TVorgangskettenVerwaltung::VorgangskettenPositionenSpeichern(
    const TVorgangskettenPositionen &VorgangskettenPositionen, bool FortschrittAnzeigen)
{
    // The return type is signed, so 255 is held as -1, 254 as -2 and 253 as -3. A caller must
    // compare with std::int8_t(255), because a comparison with the plain number 255 is false.
    if (VorgangskettenPositionen.isEmpty())
        return std::int8_t(255);
    // Destruction runs backwards: on an exception the savepoint scope goes first and undoes the
    // links, and the process information scope goes after it. Both are declared before the first
    // write, so they cover the whole batch.
    try {
        // The links' triggers note what they touch; its process information follows once.
        ProzessInfoAmEnde prozessInfo(vkvTransaktion);
        // All links of one call or none: a failure undoes the rows written before it.
        db::SavepointScope sicherung(companycontext::require(vkvTransaktion).transaction,
                                     QStringLiteral("VORGANGSKETTEN_POSITIONEN"));
        KettenPositionenEintragen(VorgangskettenPositionen, FortschrittAnzeigen);
        // Comes before keep(), so an exception raised while the process information is written
        // still undoes the links.
        prozessInfo.beenden();
        sicherung.keep();
    } catch (...) {
        // Every kind of exception ends here. The caller learns only that the batch failed, not
        // why.
        return std::int8_t(254);
    }
    return 0;
}

void TVorgangskettenVerwaltung::KettenPositionenEintragen(const TVorgangskettenPositionen &VorgangskettenPositionen,
                                                          bool FortschrittAnzeigen)
{
    const Fortschritt fortschritt(FortschrittAnzeigen, int(VorgangskettenPositionen.size()));
    // One query serves the whole batch; each pass of the loop appends a fresh row to it.
    auto q = DokumentQuery(vkvTransaktion, true, QStringLiteral("ID=MOV_INSTCHAINS_POS_PRIMARYKEY"));
    q->sql() << QStringLiteral("select * from MOV_INSTANCECHAINS_POSITIONS where (ID = -10000)");
    q->open();
    int geschrieben = 0;
    for (const TVorgangskettenPosition &p : VorgangskettenPositionen) {
        q->append();
        companycontext::stampAudit(*q, true);
        q->field(QStringLiteral("INSTANCECHAIN_ID")).setInteger(p.VorgangskettenID);
        q->field(QStringLiteral("SOURCE_INSTANCE_TYPE")).setInteger(p.QuellVorgangsArt);
        q->field(QStringLiteral("SOURCE_INSTANCE_ID")).setInteger(p.QuellVorgangsID);
        q->field(QStringLiteral("SOURCE_INSTANCE_POSID")).setInteger(p.QuellPositionsID);
        q->field(QStringLiteral("TARGET_INSTANCE_TYPE")).setInteger(p.ZielVorgangsArt);
        // The document of the stored target row, not the one the entry names; NULL without a row.
        if (const std::optional<int> dokument = zielDokument(p))
            q->field(QStringLiteral("TARGET_INSTANCE_ID")).setInteger(*dokument);
        // Written whether or not a target document was found, so the link still names its target
        // position.
        q->field(QStringLiteral("TARGET_INSTANCE_POSID")).setInteger(p.ZielPositionsID);
        q->field(QStringLiteral("PROCESSED_INPUTAMOUNT")).setDouble(p.VerarbeiteteAnzahlEingegeben);
        q->field(QStringLiteral("PROCESSED_AMOUNT")).setDouble(p.VerarbeiteteAnzahl);
        // The failure code becomes an exception because only leaving the loop this way skips
        // keep(). If the third of five links fails, the two posted before it are undone and the
        // caller gets 254.
        if (DatensatzPostenMitWiederholung(q.get(), QString(), false) != 0)
            throw FeroltException(QStringLiteral("Die Vorgangsketten-Position konnte nicht gespeichert werden."));
        // Counted after the post, so the display runs from 1 to the number of entries and shows
        // rows already posted.
        fortschritt.schritt(++geschrieben);
    }
}

std::int8_t TVorgangskettenVerwaltung::HoleKopfDaten(std::int32_t ZuKettenID) { return KettenKopfPruefen(ZuKettenID); }

std::int8_t TVorgangskettenVerwaltung::KettenKopfPruefen(std::int32_t ZuKettenID)
{
    // Answered without a query, which keeps an invalid ID (254) apart from an ID that is valid but
    // not found (253).
    if (ZuKettenID < 1)
        return std::int8_t(254);
    auto q = DokumentCursor(vkvTransaktion);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from MOV_INSTANCECHAINS") << QStringLiteral("where (ID = :ID)");
    q->param(QStringLiteral("ID")).setInteger(ZuKettenID);
    q->open();
    return q->eof() ? std::int8_t(253) : std::int8_t(0);
}

bool TVorgangskettenVerwaltung::PositionsAenderungMoeglich(TVorgangsArt VorgangsArt, std::int32_t PositionsID)
{
    return PositionsAenderungPruefen(VorgangsArt, PositionsID);
}

bool TVorgangskettenVerwaltung::PositionsAenderungPruefen(TVorgangsArt VorgangsArt, std::int32_t PositionsID)
{
    // An ID below 1 is not looked up, and the change is allowed without a question.
    if (PositionsID < 1)
        return true;
    auto q = DokumentCursor(vkvTransaktion);
    // Kind and position ID are compared as a pair on either side of the link, since positions of
    // different kinds can lie in different tables and share a number. The same pair is therefore
    // bound twice.
    q->sql() << QStringLiteral("select ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_POSID")
             << QStringLiteral("from MOV_INSTANCECHAINS_POSITIONS")
             << QStringLiteral("where ((SOURCE_INSTANCE_TYPE = :SOURCE_INSTANCE_TYPE) and (SOURCE_INSTANCE_POSID = :SOURCE_INSTANCE_POSID))")
             << QStringLiteral("or ((TARGET_INSTANCE_TYPE = :TARGET_INSTANCE_TYPE) and (TARGET_INSTANCE_POSID = :TARGET_INSTANCE_POSID))");
    q->param(QStringLiteral("SOURCE_INSTANCE_TYPE")).setInteger(VorgangsArt);
    q->param(QStringLiteral("SOURCE_INSTANCE_POSID")).setInteger(PositionsID);
    q->param(QStringLiteral("TARGET_INSTANCE_TYPE")).setInteger(VorgangsArt);
    q->param(QStringLiteral("TARGET_INSTANCE_POSID")).setInteger(PositionsID);
    q->open();
    if (q->eof())
        return true;
    bool quelle = false;
    // All rows are looked at because a position can be the target of one link and the source of
    // another, and the source role decides. If position 7 is the target in the first row and the
    // source in the second, quelle ends true and the change is refused.
    for (; !q->eof(); q->next())
        quelle = quelle || (q->field(QStringLiteral("SOURCE_INSTANCE_TYPE")).asInteger() == VorgangsArt
                            && q->field(QStringLiteral("SOURCE_INSTANCE_POSID")).asInteger() == PositionsID);
    // Closed before the message or question, so the cursor is not held open while the user thinks.
    q->close();
    if (quelle) {
        MeldungHinweis(Meldung59920);
        return false;
    }
    // Only links with the position as target are left here. An answer other than yes refuses the
    // change.
    return FrageJaNein(Meldung59921) == ferolt::ui::ButtonYes;
}

} // namespace ferolt::documents
