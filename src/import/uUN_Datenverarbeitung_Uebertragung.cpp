// The transfer of the staged rows into the master data: one generated statement per row and
// target table, every value bound, the clean-ups of the rows written, the activation of the
// individual fields that received values and the import-mode summary.

#include "uUN_Datenverarbeitung.h"
#include "uUN_Datenverarbeitung_Uebertragung_p.h"

#include "uUN_ImportTabellen.h"
#include "uUN_Importlog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"

#include <QDateTime>
#include <QRegularExpression>
#include <utility>

namespace {

// Name of the savepoint that ImportDurchfuehren keeps or undoes as a whole.
const QString TransferSicherungspunkt = QStringLiteral("ImportDurchfuehren");

// Indexed by slot 0 to 2 in the order main, delivery, invoice. Both arrays must keep the same
// order, because loops use one index for the person and the address of a slot. Methods that take a
// slot from 1 to 3 subtract 1 first.
const char *const TransferPersonPraefix[] = {"MAIN_PERSON_", "DEL_PERSON_", "INV_PERSON_"};
const char *const TransferAnschriftPraefix[] = {"MAIN_ADDRESS_", "DEL_ADDRESS_", "INV_ADDRESS_"};

QString lat(const char *s) { return QString::fromLatin1(s); }

int kontaktTypZahl(TImportDatenArt art) { return art == idaKunden ? 1 : art == idaLieferanten ? 2 : art == idaInteressenten ? 3 : 4; }

// Compares enum positions, so the contact kinds must stay next to each other between idaKunden and
// idaAllgemeineKontakte; a new kind put in between would count as a contact.
bool istKontaktImport(TImportDatenArt art) { return art >= idaKunden && art <= idaAllgemeineKontakte; }

// The condition that picks the kind's rows in its staging table; empty for all rows.
QString kindFilter(TImportDatenArt art)
{
    // The condition comes in parentheses and without "where" or "and", so the caller decides how
    // to join it.
    if (istKontaktImport(art))
        return QStringLiteral("(CONTACTTYPE = %1)").arg(kontaktTypZahl(art));
    if (art == idaEKPreise)
        return QStringLiteral("(PRICETYPE = 1)");
    if (art == idaVKPreise)
        return QStringLiteral("(PRICETYPE = 2)");
    return {};
}

// The base must already hold a condition, since the filter is joined with "and". For customers
// "where (ID > 0)" becomes "where (ID > 0) and (CONTACTTYPE = 1)"; for products, which have no
// filter, it comes back unchanged.
QString mitKindFilter(const QString &basis, TImportDatenArt art)
{
    const QString f = kindFilter(art);
    return f.isEmpty() ? basis : basis + QStringLiteral(" and ") + f;
}

db::FbConnection *transferVerbindung(db::FbTransaction *t) { return t->connection(); }

} // namespace

// ---- the statement of one row ---------------------------------------------------------------

void TZiel::Laden(const QString &Tabelle)
{
    // Reads the columns of the target table once, so that AnweisungBauen need not ask for them per
    // row. The lists spalten, rollen, verwaltung and beschreibungen run in parallel: the same
    // index means the same column in each.
    tabelle = Tabelle;
    memtable::MemTable info(QStringLiteral("ZIELSPALTEN"));
    FeldInformationenLaden(&info, Tabelle);
    spalten.clear();
    rollen.clear();
    verwaltung.clear();
    beschreibungen.clear();
    // The field pointers belong to the columns of the previous table, so the binding is dropped
    // and the next AnweisungBauen looks them up again.
    gebunden.clear();
    gebundeneSpalten.clear();
    felder.clear();
    // If the column information could not be opened, the column lists stay empty.
    if (!info.isOpen())
        return;
    for (info.first(); !info.eof(); info.next())
        spalten << info.field(QStringLiteral("FIELD_NAME")).asString().trimmed().toUpper();
    const bool mitImported = spalten.contains(QStringLiteral("IMPORTED"));
    int i = 0;
    // A second walk in the same order as the first: SpaltenBeschreibungLesen is given the info
    // table on its current record, while i picks the matching name from the list already
    // collected.
    for (info.first(); !info.eof(); info.next(), ++i) {
        const QString &spalte = spalten.at(i);
        verwaltung.push_back(VerwaltungsFeldArt(spalte));
        // The order of the tests sets the priority: ID and IMPORTED keep their own roles even if
        // VerwaltungsFeldArt recognises them too. What matches none of the tests is an ordinary
        // value column.
        rollen.push_back(spalte == QLatin1String("ID")                          ? Rolle::Id
                         : spalte == QLatin1String("IMPORTED") && mitImported ? Rolle::Imported
                         : verwaltung.back() != TVerwaltungsFeld::Keines       ? Rolle::Verwaltung
                                                                               : Rolle::Wert);
        beschreibungen.push_back(SpaltenBeschreibungLesen(spalte, info));
    }
}

// Builds the insert or update of one row and appends it to the script; Laden must have run for the
// target table. The role of each column decides where its value comes from: the key, a fixed mark,
// an administration value, the caller's Sonder function or the staged field. Returns false, with
// nothing added to the script, when an ordinary column gets neither a staged nor a mandatory
// value.
bool TZiel::AnweisungBauen(TImportModus Art, qint32 ID, db::DataSet &Zeile, const Sonderspalte &Sonder,
                           const std::function<bool(const QString &)> &Eingelesen, ImportScript &Script,
                           const QSet<QString> &Vertraulich) const
{
    // The fields are looked up by name once per dataset and column list, not per row. The address
    // of the dataset alone is not enough, since the same object may have been opened again with
    // other columns, so the column list is compared as well.
    if (gebunden.data() != &Zeile || gebundeneSpalten.constData() != Zeile.fieldInfos().constData()
        || gebundeneSpalten.size() != Zeile.fieldInfos().size()) {
        gebunden = &Zeile;
        gebundeneSpalten = Zeile.fieldInfos();
        felder.clear();
        // One entry per target column, in the same order. The entry is null where the staged row
        // has no such column, which the value branch below has to allow for.
        for (const QString &spalte : spalten)
            felder.push_back(Zeile.findField(spalte));
    }
    // A mode other than imNeuEintragen leads to an update, so callers must sort out discarded rows
    // before they get here.
    const bool neu = Art == imNeuEintragen;
    const bool teilweise = Art == imAktualisierenNurEingeleseneFelder;
    TAnweisungsTeile teile;
    teile.Text.reserve(spalten.size() * (neu ? 10 : 40));
    teile.Parameter.reserve(spalten.size() + 1);
    QString liste;
    if (neu)
        liste.reserve(spalten.size() * 24);
    QSet<QString> vertraulich;
    // Appends one bound value. An insert takes the bare value because the column names go into a
    // list of their own; an update puts "COLUMN=" in front. For a confidential column the name of
    // the parameter just added is noted, so it must be read directly after the append.
    const auto wert = [&](const QString &spalte, const QVariant &v) {
        teile.WertAnhaengen(neu ? QString() : spalte + QLatin1Char('='), v);
        if (Vertraulich.contains(spalte))
            vertraulich.insert(teile.Parameter.last().first);
    };
    for (qsizetype i = 0; i < spalten.size(); ++i) {
        const QString &spalte = spalten.at(i);
        // The text length before the column is handled shows afterwards whether the column
        // contributed anything.
        const qsizetype vorher = teile.Text.size();
        const Rolle rolle = rollen[size_t(i)];
        if (rolle == Rolle::Id) {
            // The key is written by an insert only; in an update it serves as the condition at the
            // end.
            if (neu)
                wert(spalte, ID);
        } else if (rolle == Rolle::Imported) {
            // Set in inserts and in both kinds of update, even if the file had no such column.
            wert(spalte, -1);
        } else if (rolle == Rolle::Verwaltung) {
            VerwaltungsFeldWertAnhaengen(teile, verwaltung[size_t(i)], spalte, Art);
        } else if (const TSonderwert s = Sonder ? Sonder(spalte) : TSonderwert{}; s.art != TSonderwert::Keiner) {
            // A partial update writes a special column only when it says so; the others stay
            // out of SET.
            if (s.art == TSonderwert::Wert && (!teilweise || s.teilweiseSchreiben))
                wert(spalte, s.wert);
        } else if (teilweise && !(Eingelesen && Eingelesen(spalte))) {
            // Not read from the file: left as it is.
        } else {
            // The parameter count is remembered because the calls below may append text without
            // binding a value. Only if the count has grown does the last parameter belong to this
            // column and may be marked confidential.
            const qsizetype parameter = teile.Parameter.size();
            const TSpaltenBeschreibung &b = beschreibungen[size_t(i)];
            const db::Field *f = felder[size_t(i)];
            // An insert leaves out a column that would get its default or null: the database
            // gives it the same, and the statement stays short.
            if (neu && b.Bezeichner && (f ? f->isNull() : b.MitStandard || !b.Pflicht))
                continue;
            // The staged value goes first. If the row lacks the column or its value cannot be
            // used, the mandatory value steps in, and if that fails too the whole statement is
            // given up.
            if (!(f && FeldStandardWertAnhaengen(teile, b, Art, *f, !neu)) && !PflichtFeldWertAnhaengen(teile, b, Art, !neu))
                return false;
            if (Vertraulich.contains(spalte) && teile.Parameter.size() > parameter)
                vertraulich.insert(teile.Parameter.last().first);
        }
        // Column list and value list of an insert must match one to one, so a column is named only
        // if its value was really appended. A special column marked Auslassen, for example,
        // appears in neither list.
        if (neu && teile.Text.size() != vorher) {
            if (!liste.isEmpty())
                liste += QLatin1String(", ");
            liste += spalte;
        }
    }
    // Each appended part starts with a two-character separator, so the one in front of the first
    // value is cut off: ", A=x, B=y" becomes "A=x, B=y".
    const QStringView werte = QStringView(teile.Text).mid(2);
    QString text;
    if (neu) {
        text.reserve(tabelle.size() + liste.size() + werte.size() + 24);
        text += QLatin1String("insert into ");
        text += tabelle;
        text += QLatin1String(" (");
        text += liste;
        text += QLatin1String(") values (");
        text += werte;
        text += QLatin1Char(')');
        Script.Hinzufuegen(text, teile.Parameter, vertraulich);
    } else {
        text.reserve(tabelle.size() + werte.size() + 40);
        text += QLatin1String("update ");
        text += tabelle;
        text += QLatin1String(" set ");
        text += werte;
        // The key is bound under a name of its own and appended last; the extra place reserved for
        // the parameters is meant for it.
        text += QLatin1String(" where ID = :ZEILEN_ID");
        teile.Parameter.append({QStringLiteral("ZEILEN_ID"), ID});
        Script.Hinzufuegen(text, teile.Parameter, vertraulich);
    }
    return true;
}

// Decides by the target's existing IDs, not by the staged mode, whether a record is inserted. An
// ID not in the set is new even if its row asks for an update; a known ID whose row says "new" is
// updated completely. The staged mode only chooses between partial and complete update. Callers
// skip discarded rows beforehand.
TImportModus TZiel::ArtNachReferenz(const QSet<qint32> &Vorhanden, qint32 ID, qint32 ImportModus)
{
    if (!Vorhanden.contains(ID))
        return imNeuEintragen;
    return IntZuImportModus(ImportModus) == imAktualisierenNurEingeleseneFelder ? imAktualisierenNurEingeleseneFelder
                                                                                 : imAktualisierenKomplett;
}


// Created at the first call and then kept across runs, so lists that belong to a single run have
// to be emptied at its start.
TVerarbeitungsVorgang::TUebertragung &TVerarbeitungsVorgang::uebertragung()
{
    if (!m_uebertragung)
        m_uebertragung = std::make_shared<TUebertragung>();
    return *m_uebertragung;
}

// The functions capture this object, so they hold for it alone; a copy of them in another object
// would still work on this one.
void TVerarbeitungsVorgang::uebertragungsHooksSetzen()
{
    ImportModusZusammenfassungProtokollieren = [this](TImportDatenArt Art) { importModusZusammenfassung(Art); };
    PreisDatensatzVorbereiten = [this](TImportZeile &Zeile) { preisDatensatzVorbereiten(Zeile); };
}

// ---- the entry ------------------------------------------------------------------------------

qint8 TVerarbeitungsVorgang::ImportDurchfuehren(TImportDatenArt Art)
{
    // Relies on the order of the enum: kinds behind the web-shop orders are refused with -2, just
    // like no kind at all.
    if (Art == idaKeineAngabe || Art > idaWebshopBestellungen)
        return -2;
    TZeitmessung zeit;
    zeit.AnfangszeitErmitteln();
    if (m_log)
        m_log->SchreibeLogAbschnitt(QStringLiteral("Datenimport"));
    // The rights are checked for all staged rows before the first statement, so a missing right
    // stops the import with -1 and nothing half written.
    if (!uebertragungsRechtePruefen(Art))
        return -1;
    // A transaction that is already running is joined. On failure only the savepoint is undone, so
    // work done earlier in the same transaction stays.
    if (!m_transaktion->isActive())
        m_transaktion->start();
    // Everything of the kind goes together: a failing step takes back its statements and the
    // IDs it wrote into the staged rows, so pressing again after mending writes everything once.
    db::SavepointScope sicherung(m_transaktion, TransferSicherungspunkt);
    // The state outlives a run, so what the previous run collected must be gone before the
    // transfer fills it again.
    TUebertragung &u = uebertragung();
    u.produktIDs.clear();
    u.aktualisierteEKPreise.clear();
    u.mwstProdukte.clear();
    u.preiszeilen.clear();
    u.nachkommastellenEntscheidung = 0;
    // The workstation's clock, as the stamps the import writes: the server's is hours off in UTC.
    u.startZeit = QDateTime::currentDateTime();
    qint8 r = uebertragungDurchfuehren(Art);
    // A stage's window goes with its transfer, on every way out.
    if (vervVisuelleVerarbeitung)
        FortschrittsAnzeigeBeenden();
    if (r == 0) {
        if (m_log) {
            zeit.EndzeitErmitteln();
            m_log->SchreibeLogEintrag(0, QStringLiteral("Start: %1").arg(zeit.zmAnfangszeitString), {});
            m_log->SchreibeLogEintrag(0, QStringLiteral("Ende: %1").arg(zeit.zmEndzeitString), {});
        }
        // Must come before the clean-up, because it counts the filled individual columns in the
        // staged rows, which the clean-up deletes at its end. Its result is not looked at: -1 also
        // means that there was simply nothing to activate.
        IndividuelleFelderAktivieren(Art);
        AufraeumaktionenDurchfuehren(Art);
        // The follow-up steps for prices can still fail. Their result replaces r, so the savepoint
        // then takes back the transfer and the deletion of the staged rows as well.
        if (Art == idaProdukte || Art == idaEKPreise || Art == idaVKPreise)
            r = preisFolgeschritte(Art);
    }
    if (r == 0)
        sicherung.keep();
    else
        sicherung.undo();
    // The open dataset is read again in both cases, since its staged rows are either gone or back
    // in their former state.
    if (m_aktuelle && m_aktuelle->isOpen())
        m_aktuelle->refresh();
    return r;
}

qint8 TVerarbeitungsVorgang::uebertragungDurchfuehren(TImportDatenArt Art)
{
    switch (Art) {
    case idaKunden:
    case idaLieferanten: return KontakteUebertragen(Art);
    // The arguments false and 0 say that the rows come from the kind's own staging table and not
    // from one of the three slots of a contact row.
    case idaAnsprechpartner: return AnsprechpartnerUebertragen(Art, false, 0);
    case idaAnschriften: return AnschriftenUebertragen(Art, false, 0);
    case idaEKPreise:
    case idaVKPreise: return PreiseUebertragen(Art);
    case idaProdukte: return ProdukteUebertragen();
    default: return 0;
    }
}

// First collects the names of the rights that the staged rows call for, then checks them, stopping
// at the first one missing. If no right was collected, for example because there are only
// discarded products, the answer is true.
bool TVerarbeitungsVorgang::uebertragungsRechtePruefen(TImportDatenArt Art)
{
    QStringList rechte;
    // Keeps each right once, however many rows need it, so that it is checked a single time.
    const auto brauche = [&](const QString &r) {
        if (!rechte.contains(r))
            rechte << r;
    };
    // Only type 2 has the supplier rights; other contact types, prospects included, go by those of
    // customers.
    const auto typName = [](int typ) { return typ == 2 ? QStringLiteral("xLieferanten") : QStringLiteral("xKunden"); };
    db::FbCursor q(transferVerbindung(m_transaktion), m_transaktion);
    if (Art == idaKunden || Art == idaLieferanten) {
        const QString k = typName(kontaktTypZahl(Art));
        q.sql() << QStringLiteral("select IMPORT_MODE, MAIN_PERSON_ID, DEL_PERSON_ID, INV_PERSON_ID, DEL_PERSON_NAME1, "
                                  "INV_PERSON_NAME1, MAIN_ADDRESS_ID, DEL_ADDRESS_ID, INV_ADDRESS_ID from SYS_IMPORT_CONTACTS")
                << mitKindFilter(QStringLiteral("where (ID > 0)"), Art);
        q.open();
        for (; !q.eof(); q.next()) {
            const TImportModus m = IntZuImportModus(q.field(QStringLiteral("IMPORT_MODE")).asInteger());
            if (m == imVerwerfen)
                continue;
            // With the prefix this gives names such as "xLieferanten_Neu" or "xKunden_Bearbeiten".
            brauche(k + (m == imNeuEintragen ? QStringLiteral("_Neu") : QStringLiteral("_Bearbeiten")));
            // A slot with an ID updates its person or address, an empty one may make one.
            for (int s = 0; s < 3; ++s) {
                const bool person = q.field(lat(TransferPersonPraefix[s]) + QStringLiteral("ID")).asInteger() > 0;
                // The main person counts as new even without a name. A delivery or invoice person
                // counts only if NAME1 holds more than blanks, so an unused slot asks for no
                // right.
                const bool personNeu = !person && (s == 0 || !q.field(lat(TransferPersonPraefix[s]) + QStringLiteral("NAME1")).asString().trimmed().isEmpty());
                if (person)
                    brauche(k + QStringLiteral("_Ansprechpartner_Bearbeiten"));
                else if (personNeu)
                    brauche(k + QStringLiteral("_Ansprechpartner_Neu"));
                if (q.field(lat(TransferAnschriftPraefix[s]) + QStringLiteral("ID")).asInteger() > 0)
                    brauche(k + QStringLiteral("_Adressen_Bearbeiten"));
                else if (s == 0)
                    brauche(k + QStringLiteral("_Adressen_Neu"));
            }
        }
    } else if (Art == idaProdukte) {
        q.sql() << QStringLiteral("select IMPORT_MODE from SYS_IMPORT_PRODUCTS where ID > 0");
        q.open();
        for (; !q.eof(); q.next()) {
            const TImportModus m = IntZuImportModus(q.fieldByIndex(0).asInteger());
            if (m == imNeuEintragen)
                brauche(QStringLiteral("xProdukte_Neu"));
            else if (m == imAktualisierenKomplett || m == imAktualisierenNurEingeleseneFelder)
                brauche(QStringLiteral("xProdukte_Bearbeiten"));
        }
    } else if (Art == idaEKPreise || Art == idaVKPreise) {
        // Prices belong to products, so the right to edit products is needed whatever the rows
        // say.
        brauche(QStringLiteral("xProdukte_Bearbeiten"));
    } else if (Art == idaAnsprechpartner || Art == idaAnschriften) {
        const bool person = Art == idaAnsprechpartner;
        const QString T = person ? QStringLiteral("SYS_IMPORT_PERSONS") : QStringLiteral("SYS_IMPORT_ADDRESSES");
        const QString I = person ? QStringLiteral("PERSONID") : QStringLiteral("ADDRESSID");
        const QString Z = person ? QStringLiteral("BAS_CONTACT_PERSONS") : QStringLiteral("BAS_CONTACT_ADDRESSES");
        // The joined contact tells whose rights apply, and the left join tells whether the record
        // exists: an empty E.ID means a new one. The coalesce keeps rows without a mode, because a
        // comparison of null with 4 is not true and would drop them.
        q.sql() << QStringLiteral("select C.CONTACTTYPE, E.ID from %1 S").arg(T)
                << QStringLiteral("join BAS_CONTACTS C on C.ID = S.CONTACTID")
                << QStringLiteral("left join %1 E on E.ID = S.%2").arg(Z, I)
                << QStringLiteral("where (S.ID > 0) and (S.%1 > 0) and (coalesce(S.IMPORT_MODE, 0) <> 4)").arg(I);
        q.open();
        for (; !q.eof(); q.next())
            brauche(typName(q.fieldByIndex(0).asInteger()) + (person ? QStringLiteral("_Ansprechpartner") : QStringLiteral("_Adressen"))
                    + (q.fieldByIndex(1).isNull() ? QStringLiteral("_Neu") : QStringLiteral("_Bearbeiten")));
    }
    q.close();
    for (const QString &r : rechte)
        if (!ferolt::contacts::RechtVorhanden(r))
            return false;
    return true;
}

// ---- contacts -------------------------------------------------------------------------------

namespace {

// What a staged contact's bank data lacks for an account, by the labels of its fields; empty when
// the data is complete or the row brings none.
QStringList fehlendeBankangaben(const TImportZeile &z)
{
    const auto gefuellt = [&](const char *spalte) { return !z.Text(lat(spalte)).trimmed().isEmpty(); };
    // A row without any bank data lacks nothing; it returns an empty list here and so is not
    // reported later.
    if (!gefuellt("BANKING_ACCOUNTOWNER") && !gefuellt("BANKING_ACCOUNTNO") && !gefuellt("BANKCODE") && !gefuellt("BANKNAME")
        && !gefuellt("BANKING_IBAN") && !gefuellt("BANKING_SWIFT_BIC"))
        return {};
    // Chooses which set of data to measure the row against. An IBAN, or the lack of an account
    // number, means the SEPA set. A row with owner and account number only is measured against the
    // classic set and lacks "BLZ" and "Bankname"; a row with just a bank name lacks
    // "Kontoinhaber", "IBAN" and "BIC".
    const bool sepa = gefuellt("BANKING_IBAN") || !gefuellt("BANKING_ACCOUNTNO");
    const QList<QPair<const char *, const char *>> noetig{
        {"BANKING_ACCOUNTOWNER", "Kontoinhaber"},
        {sepa ? "BANKING_IBAN" : "BANKING_ACCOUNTNO", sepa ? "IBAN" : "Kontonummer"},
        {sepa ? "BANKING_SWIFT_BIC" : "BANKCODE", sepa ? "BIC" : "BLZ"},
        {"BANKNAME", "Bankname"}};
    QStringList fehlt;
    for (const auto &[spalte, name] : noetig)
        if (!gefuellt(spalte))
            fehlt << lat(name);
    return fehlt;
}

} // namespace

void TVerarbeitungsVorgang::BankverbindungsIDVergeben(TImportZeile &z)
{
    const auto gefuellt = [&](const char *spalte) { return !z.Text(lat(spalte)).trimmed().isEmpty(); };
    // Either set must be complete by itself, and owner and bank name belong to both. An IBAN
    // together with a bank code but without BIC and account number completes neither, so no ID is
    // drawn. The caller can tell from BANKING_ACCOUNTID still being 0.
    const bool klassisch = gefuellt("BANKING_ACCOUNTOWNER") && gefuellt("BANKING_ACCOUNTNO") && gefuellt("BANKCODE") && gefuellt("BANKNAME");
    const bool sepa = gefuellt("BANKING_ACCOUNTOWNER") && gefuellt("BANKING_IBAN") && gefuellt("BANKING_SWIFT_BIC") && gefuellt("BANKNAME");
    if (klassisch || sepa)
        z.Setzen(QStringLiteral("BANKING_ACCOUNTID"), naechsteID(QStringLiteral("BAS_BANKACC_PRIMARYKEY")));
}

void TVerarbeitungsVorgang::UebertragungsStufeZeigen(const QString &Schritt, int Schritte) const
{
    if (vervVisuelleVerarbeitung)
        FortschrittsAnzeigeStarten(QStringLiteral("Datenimport"), Schritt, true, Schritte, false);
}

// Moves the bar only and hands the label's own text back to it, so the stage named by
// UebertragungsStufeZeigen stays readable. The window is tested as well, since there may be none
// even with the display switched on.
void TVerarbeitungsVorgang::UebertragungsStufeWeiter(int Schritt) const
{
    if (vervVisuelleVerarbeitung && FortschrittsAnzeigeFenster())
        FortschrittsAnzeigeAktualisieren(FortschrittsAnzeigeFenster()->cxLabelAktuellerVorgang->text(), true, Schritt);
}

// The order of the steps carries the result. IDs for new persons, addresses and accounts are
// written into the staged rows first, because the contact statements link to them. The contacts
// run next, and the linked records follow in a second script. Besides the results of the script
// runs, -2 stands for a wrong kind or missing data and -3 for a statement that could not be built.
qint8 TVerarbeitungsVorgang::KontakteUebertragen(TImportDatenArt Art)
{
    if (Art != idaKunden && Art != idaLieferanten)
        return -2;
    if (!DatenmengeZuImportDatenArt(Art))
        return -2;
    // Both kinds admitted above have a filter, so it can follow an "and" below without a test for
    // being empty.
    const QString filter = kindFilter(Art);
    // Steps a to c: the IDs of new persons, addresses and accounts, written back by ID.
    QStringList spalten{QStringLiteral("IMPORT_MODE"), QStringLiteral("BANKING_ACCOUNTID"), QStringLiteral("BANKING_ACCOUNTOWNER"),
                        QStringLiteral("BANKING_ACCOUNTNO"), QStringLiteral("BANKCODE"), QStringLiteral("BANKNAME"),
                        QStringLiteral("BANKING_IBAN"), QStringLiteral("BANKING_SWIFT_BIC")};
    // Adds the slot columns by prefix, such as DEL_PERSON_NAME1 or INV_ADDRESS_ZIPCODE, so that
    // the row function can treat the three slots alike.
    for (int s = 0; s < 3; ++s) {
        for (const char *c : {"ID", "NAME1"})
            spalten << lat(TransferPersonPraefix[s]) + lat(c);
        for (const char *c : {"ID", "PERSONID", "COUNTRY", "ZIPCODE", "CITY"})
            spalten << lat(TransferAnschriftPraefix[s]) + lat(c);
    }
    qint64 anzahl = 0;
    {
        db::FbCursor n(transferVerbindung(m_transaktion), m_transaktion);
        n.sql() << QStringLiteral("select count(ID) from SYS_IMPORT_CONTACTS where (ID > 0) and ") + filter;
        n.open();
        anzahl = n.fieldByIndex(0).asInt64();
    }
    FortschrittsAnzeigeLauf lauf(vervVisuelleVerarbeitung, QStringLiteral("Datenimport"), QStringLiteral("vorbereiten..."), double(anzahl));
    // Rows whose bank data gives no account: the clean-up drops it, so each is named.
    QHash<qint64, QStringList> ohneKonto;
    ImportZeilenBearbeiten(m_transaktion, QStringLiteral("SYS_IMPORT_CONTACTS"), filter, spalten, [&](TImportZeile &z) {
        if (IntZuImportModus(qint32(z.Zahl(QStringLiteral("IMPORT_MODE")))) == imVerwerfen)
            return;
        // Holds the person IDs assigned for this row, for the addresses of the same slots. A slot
        // that had its person ID before keeps 0 here.
        qint32 personen[3] = {0, 0, 0};
        for (int s = 0; s < 3; ++s) {
            if (z.Zahl(lat(TransferPersonPraefix[s]) + QStringLiteral("ID")) != 0)
                continue;
            TAnsprechPartner p;
            AnsprechpartnerZuordnen(true, z, p, s + 1);
            personen[s] = p.PersonID;
        }
        // A loop of its own after the persons, because an address is given the ID of the person
        // just assigned to its slot.
        for (int s = 0; s < 3; ++s)
            if (z.Zahl(lat(TransferAnschriftPraefix[s]) + QStringLiteral("ID")) == 0)
                AnschriftZuordnen(true, z, s + 1, personen[s]);
        // The check for 0 stands twice on purpose: the first tries to assign an ID, the second
        // finds the rows that still have none after the attempt and notes what they lack.
        if (z.Zahl(QStringLiteral("BANKING_ACCOUNTID")) == 0)
            BankverbindungsIDVergeben(z);
        if (z.Zahl(QStringLiteral("BANKING_ACCOUNTID")) == 0)
            if (const QStringList fehlt = fehlendeBankangaben(z); !fehlt.isEmpty())
                ohneKonto.insert(z.Zahl(QStringLiteral("ID")), fehlt);
    });
    vervOhneBankverbindung[Art] = ohneKonto.size();
    // The rows are named with one query for all IDs instead of one each. The test for an empty
    // list is needed, since "ID in ()" is not valid SQL.
    if (m_log && !ohneKonto.isEmpty()) {
        QStringList ids;
        for (auto it = ohneKonto.cbegin(); it != ohneKonto.cend(); ++it)
            ids << QString::number(it.key());
        const BenannteZeilen zeilen = zeilenBenennen(Art, QStringLiteral("where ID in (%1)").arg(ids.join(QLatin1Char(','))), true);
        // Names and IDs run in parallel in the result, so the ID at the same index leads to the
        // list of missing data.
        for (qsizetype i = 0; i < zeilen.Alle.size(); ++i)
            m_log->SchreibeLogEintrag(0, zeilen.Alle.at(i) + QStringLiteral(": keine Bankverbindung angelegt (es fehlt: ")
                                             + ohneKonto.value(zeilen.IDs.at(i)).join(QStringLiteral(", ")) + QLatin1Char(')'), {});
    }

    // Step d: the contact statements.
    TUebertragung &u = uebertragung();
    vervIB_Script.Leeren();
    u.ziel.Laden(QStringLiteral("BAS_CONTACTS"));
    u.aliase.clear();
    {
        db::FbCursor q(transferVerbindung(m_transaktion), m_transaktion);
        q.sql() << QStringLiteral("select * from SYS_IMPORT_CONTACTS where (ID > 0) and ") + filter << QStringLiteral("order by ID");
        q.open();
        qint32 position = 0;
        for (; !q.eof(); q.next()) {
            // Discarded rows are counted too, because the total shown beside the position includes
            // them.
            ++position;
            const qint32 modus = q.field(QStringLiteral("IMPORT_MODE")).asInteger();
            // For contacts the staged mode itself decides between insert and update. Persons,
            // addresses and accounts go by whether their ID exists, since a new contact may bring
            // a known person and the other way round.
            const TImportModus m = IntZuImportModus(modus);
            if (m == imVerwerfen || m == imKeineAngabe)
                continue;
            const auto sonder = [&](const QString &spalte) -> TSonderwert {
                static const QRegularExpression verknuepfung(QStringLiteral("^(MAIN|DEL|INV)_(ADDRESS|PERSON)ID$"));
                // Translates the target's link column into the staged one: MAIN_ADDRESSID is read
                // from MAIN_ADDRESS_ID, INV_PERSONID from INV_PERSON_ID.
                const auto m = verknuepfung.match(spalte);
                if (m.hasMatch()) {
                    // A link of a matched contact is set whenever this run has its record.
                    const qint64 id = q.field(m.captured(1) + QLatin1Char('_') + m.captured(2) + QStringLiteral("_ID")).asInt64();
                    // The third value allows writing in a partial update. With an ID of 0 the
                    // existing link therefore stays in a partial update, while an insert or a
                    // complete update writes the 0.
                    return {TSonderwert::Wert, id, id > 0};
                }
                if (spalte == QLatin1String("BANKING_ACCOUNTID")) {
                    const qint64 id = q.field(spalte).asInt64();
                    return {TSonderwert::Wert, id, id > 0};
                }
                // The terms per document kind follow the one staged term; they count as read
                // when that term was read.
                for (const char *s : {"PAYMENT_CONDITIONID", "DELIVERY_CONDITIONID"})
                    if (spalte.startsWith(lat(s) + QLatin1Char('_')))
                        return {TSonderwert::Wert, q.field(lat(s)).asInt64(), IstFeldEingelesen(Art, lat(s))};
                // An empty special value sends the column on to the ordinary handling of staged
                // values.
                return {};
            };
            if (!u.ziel.AnweisungBauen(m, q.field(QStringLiteral("CONTACTID")).asInteger(), q, sonder,
                                       [&](const QString &spalte) { return IstFeldEingelesen(Art, spalte); }, vervIB_Script))
                return -3;
            if (lauf.sichtbar())
                FortschrittsAnzeigeAktualisieren(
                    QStringLiteral("Verarbeiten des Datensatzes %1 von %2").arg(position).arg(anzahl), true, position);
        }
    }
    // The contacts first, so their numbers rows and persons find them.
    vervFortschrittsanzeigeZusatz = QStringLiteral("Kontakte");
    // Remembered now, because the script is emptied before the end needs to know whether contacts
    // were written. A script without statements is not run here, as that would count as an error.
    const bool kontakte = vervIB_Script.Anzahl() > 0;
    if (kontakte) {
        const qint8 r = ImportSkriptAusfuehren();
        if (r != 0)
            return r;
    }
    NummernEintragen(Art);

    // The contact statements have run and must not run again. From here on persons, addresses and
    // bank accounts are gathered in one script that is run once at the end.
    vervIB_Script.Leeren();
    UebertragungsStufeZeigen(QStringLiteral("Anzulegende Ansprechpartner ermitteln..."), 3);
    u.zielLaden(*this, QStringLiteral("BAS_CONTACT_PERSONS"));
    // The target is loaded once for the three slots, since the slot transfer does not load it for
    // contact rows. The order matters: a person ID that stands in several slots is written for the
    // first of them only, so the main person comes before delivery and invoice.
    for (int k = 1; k <= 3; ++k) {
        if (const qint8 r = AnsprechpartnerUebertragen(Art, true, k); r != 0)
            return r;
        UebertragungsStufeWeiter(k);
    }
    UebertragungsStufeZeigen(QStringLiteral("Anzulegende Anschriften ermitteln..."), 3);
    u.zielLaden(*this, QStringLiteral("BAS_CONTACT_ADDRESSES"));
    for (int k = 1; k <= 3; ++k) {
        if (const qint8 r = AnschriftenUebertragen(Art, true, k); r != 0)
            return r;
        UebertragungsStufeWeiter(k);
    }
    // The pauses that once let this stage be read are left out: they only made the import slower.
    UebertragungsStufeZeigen(QStringLiteral("Anzulegende Bankverbindungen ermitteln..."), 2);
    u.zielLaden(*this, QStringLiteral("BAS_BANKINGACCOUNTS"));
    UebertragungsStufeWeiter(1);
    if (const qint8 r = BankverbindungenUebertragen(Art, true); r != 0)
        return r;
    UebertragungsStufeWeiter(2);
    // Nothing built at all is -5 with its message; the contacts alone ran already.
    if (vervIB_Script.Anzahl() == 0 && kontakte)
        return 0;
    return ImportSkriptAusfuehren();
}

namespace {

// Names without the slot's prefix, and at the same time those of the target columns. A column
// missing here is not selected from the contact rows and so reaches no person.
const char *const TransferPersonenSpalten[] = {"TITLE", "NAME1", "NAME2", "GENDER", "BIRTHDAY", "FIRM_POSITION", "PHONE1", "PHONE2",
                                       "MOBILE", "FAX", "EMAIL1", "EMAIL2", "PRIV_STREET", "PRIV_COUNTRY", "PRIV_ZIPCODE",
                                       "PRIV_CITY", "PRIV_PHONE1", "PRIV_PHONE2", "PRIV_MOBILE", "PRIV_FAX", "PRIV_EMAIL1",
                                       "PRIV_EMAIL2"};
const char *const TransferAnschriftSpalten[] = {"COMPANYNAME1", "COMPANYNAME2", "STREET", "COUNTRY", "ZIPCODE", "CITY", "PHONE1",
                                        "PHONE2", "MOBILE", "FAX", "EMAIL1", "EMAIL2", "WEBSITE"};

} // namespace

// What the person and the address transfers differ in.
struct TSlotUebertragung
{
    TImportDatenArt eigeneArt;     // kind 5 or 6
    // The idSpalte is the name under which the record's ID is read: a real column in the kind's
    // own staging table, an alias when the rows are contacts.
    const char *zielTabelle, *stagingTabelle, *idSpalte;
    const char *const *praefixe;
    // An entry may read "SOURCE:TARGET" if the staged name differs from that of the target column.
    QStringList auswahl;           // from contact rows: alias columns besides the slot's own
    const char *const *spalten;
    // The array is passed as a pointer, which does not know its length.
    int spaltenAnzahl;
    // Shown with the progress when the script is run from the kind's own rows; in the contact case
    // the caller runs the script.
    const char *zusatz;
};

// Serves two ways. For contact rows it reads one slot under the target's column names and only
// appends statements: the caller loads the target before and runs the script afterwards. For the
// kind's own staging table it empties the script, loads the target and runs the script itself.
qint8 TVerarbeitungsVorgang::slotsUebertragen(TImportDatenArt Art, bool AusKontaktdaten, int Slot, const TSlotUebertragung &s,
                                              const std::function<TSonderwert(const QString &, db::DataSet &)> &Sonder)
{
    TUebertragung &u = uebertragung();
    db::FbCursor q(transferVerbindung(m_transaktion), m_transaktion);
    u.aliase.clear();
    if (AusKontaktdaten) {
        if (Slot < 1 || Slot > 3)
            return 0;
        const QString P = lat(s.praefixe[Slot - 1]);
        // ID, mode and CONTACTID belong to the contact row and carry no prefix; the slot's own ID
        // is renamed to what the loop below reads.
        QStringList auswahl{QStringLiteral("ID"), QStringLiteral("IMPORT_MODE"), P + QStringLiteral("ID as ") + lat(s.idSpalte),
                            QStringLiteral("CONTACTID")};
        QStringList spalten = s.auswahl;
        for (int i = 0; i < s.spaltenAnzahl; ++i)
            spalten << lat(s.spalten[i]);
        for (const QString &a : spalten) {
            // "QUELLE:ALIAS" where the staging column's name differs.
            const QString quelle = a.section(QLatin1Char(':'), 0, 0), alias = a.section(QLatin1Char(':'), -1);
            // For slot 2 the entry "SALUTAT_ADDRESS:SALUTATORY_ADDRESS" becomes
            // "DEL_PERSON_SALUTAT_ADDRESS as SALUTATORY_ADDRESS". An entry without a colon gives
            // the same text for source and alias. The alias has to match the target column,
            // because the statement finds its fields by that name.
            auswahl << P + quelle + QStringLiteral(" as ") + alias;
            u.aliase.insert(alias, P + quelle);
        }
        // Only the kind's contacts: customers and suppliers share the staging table.
        q.sql() << QStringLiteral("select ") + auswahl.join(QStringLiteral(", ")) << QStringLiteral("from SYS_IMPORT_CONTACTS")
                << QStringLiteral("where (ID > 0) and ") + kindFilter(Art) << QStringLiteral("order by ID");
    } else {
        if (Art != s.eigeneArt)
            return -2;
        vervIB_Script.Leeren();
        u.zielLaden(*this, lat(s.zielTabelle));
        q.sql() << QStringLiteral("select * from %1 where (ID > 0) order by ID").arg(lat(s.stagingTabelle));
    }
    q.open();
    for (; !q.eof(); q.next()) {
        const qint32 id = q.field(lat(s.idSpalte)).asInteger();
        const qint32 modus = q.field(QStringLiteral("IMPORT_MODE")).asInteger();
        // Without an ID there is no record to write, as for an empty slot. An ID already written
        // is skipped too, so a person or address shared by several rows or slots gets one
        // statement, from the first row that brings it.
        if (id <= 0 || IntZuImportModus(modus) == imVerwerfen || u.geschrieben.contains(id))
            continue;
        u.geschrieben.insert(id);
        const TImportModus m = TZiel::ArtNachReferenz(ReferenzIDs(), id, modus);
        // Whether a column was read is recorded under its staged name, so the alias is translated
        // back. For own rows the table of aliases is empty and the name stands for itself.
        const auto eingelesen = [&](const QString &spalte) { return IstFeldEingelesen(Art, u.aliase.value(spalte, spalte)); };
        // Narrows the caller's answer: a special column marked for partial updates is written
        // there only if it was really read from the file. One not marked stays out in any case.
        const auto sonder = [&](const QString &spalte) -> TSonderwert {
            TSonderwert w = Sonder(spalte, q);
            if (w.art == TSonderwert::Wert && w.teilweiseSchreiben)
                w.teilweiseSchreiben = eingelesen(spalte);
            return w;
        };
        if (!u.ziel.AnweisungBauen(m, id, q, sonder, eingelesen, vervIB_Script))
            return -3;
    }
    // The cursor is closed before the script runs on the same transaction.
    q.close();
    if (AusKontaktdaten)
        return 0;
    vervFortschrittsanzeigeZusatz = lat(s.zusatz);
    return ImportSkriptAusfuehren();
}

qint8 TVerarbeitungsVorgang::AnsprechpartnerUebertragen(TImportDatenArt Art, bool AusKontaktdaten, int ArtDerPerson)
{
    const TSlotUebertragung s{idaAnsprechpartner, "BAS_CONTACT_PERSONS", "SYS_IMPORT_PERSONS", "PERSONID", TransferPersonPraefix,
                              {QStringLiteral("SALUTATION"), QStringLiteral("SALUTAT_ADDRESS:SALUTATORY_ADDRESS")},
                              TransferPersonenSpalten, int(std::size(TransferPersonenSpalten)), "Ansprechpartner"};
    return slotsUebertragen(Art, AusKontaktdaten, ArtDerPerson, s, [&](const QString &spalte, db::DataSet &q) -> TSonderwert {
        // For persons from contact rows, -1 marks the main person and 0 the other two; a partial
        // update leaves the column alone.
        if (spalte == QLatin1String("AUTOCREATED") && AusKontaktdaten)
            return {TSonderwert::Wert, ArtDerPerson == 1 ? -1 : 0, false};
        if (spalte == QLatin1String("RESPONSIBILITY")) {
            // From contact rows the slot's kind: 1 main, 2 delivery, 3 invoice person.
            const db::Field *f = q.findField(spalte);
            // Values other than 2 and 3 become 1, so a staged 0 or 7, or a missing column, makes a
            // main person. In a partial update the slot's number is not written over an existing
            // person; a value from the person's own row is, provided it was read.
            const int r = AusKontaktdaten ? ArtDerPerson : f ? f->asInteger() : 1;
            return {TSonderwert::Wert, r == 2 || r == 3 ? r : 1, !AusKontaktdaten};
        }
        if (spalte == QLatin1String("PRIV_COUNTRY")) {
            const QString text = q.field(spalte).asString().trimmed();
            const QVariant code = text.isEmpty() ? QVariant() : landVorschlag(text);
            // The staged text is turned into a country code. If it is empty or no code is found, a
            // null of string type is bound, so the column is emptied and does not keep the raw
            // text.
            return {TSonderwert::Wert, code.isValid() ? code : QVariant(QMetaType(QMetaType::QString)), true};
        }
        return {};
    });
}

qint8 TVerarbeitungsVorgang::AnschriftenUebertragen(TImportDatenArt Art, bool AusKontaktdaten, int ArtDerAnschrift)
{
    const TSlotUebertragung s{idaAnschriften, "BAS_CONTACT_ADDRESSES", "SYS_IMPORT_ADDRESSES", "ADDRESSID", TransferAnschriftPraefix,
                              {QStringLiteral("PERSONID")}, TransferAnschriftSpalten, int(std::size(TransferAnschriftSpalten)),
                              "Anschriften"};
    return slotsUebertragen(Art, AusKontaktdaten, ArtDerAnschrift, s, [&](const QString &spalte, db::DataSet &) -> TSonderwert {
        // Own address rows bring these columns themselves, so their staged values are taken.
        // Contact rows have none, and the values below fill in.
        if (!AusKontaktdaten)
            return {};
        // The slot number is the kind of address: 1 main, 2 delivery, 3 invoice. Like the format
        // below it is left alone in a partial update.
        if (spalte == QLatin1String("ADDRESS_KIND"))
            return {TSonderwert::Wert, ArtDerAnschrift, false};
        if (spalte == QLatin1String("ADDRESSFORMATID"))
            return {TSonderwert::Wert, 3, false};
        return {};
    });
}

qint8 TVerarbeitungsVorgang::BankverbindungenUebertragen(TImportDatenArt Art, bool AusKontaktdaten)
{
    // Accounts are taken from contact rows only. As with the slots, the caller must have loaded
    // the target and runs the script afterwards.
    if (!AusKontaktdaten)
        return -1;
    TUebertragung &u = uebertragung();
    u.aliase.clear();
    // The country for accounts whose IBAN names none: the standard country of the lookup lists, or
    // "DE" if there are no lists or the code is empty.
    QString standard;
    if (const ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current())
        standard = l->ksdLaender.StandardLand().lISOCodeAlpha2;
    if (standard.isEmpty())
        standard = QStringLiteral("DE");
    const ferolt::configuration::TBankKonten konten;
    db::FbCursor q(transferVerbindung(m_transaktion), m_transaktion);
    q.sql() << QStringLiteral("select ID, IMPORT_MODE, BANKING_ACCOUNTID, CONTACTID, BANKING_ACCOUNTOWNER, BANKING_ACCOUNTNO, "
                              "BANKING_IBAN, BANKING_SWIFT_BIC, BANKNAME, BANKCODE")
            << QStringLiteral("from SYS_IMPORT_CONTACTS") << QStringLiteral("where (ID > 0) and ") + kindFilter(Art)
            << QStringLiteral("order by ID");
    q.open();
    for (; !q.eof(); q.next()) {
        const qint32 id = q.field(QStringLiteral("BANKING_ACCOUNTID")).asInteger();
        const qint32 modus = q.field(QStringLiteral("IMPORT_MODE")).asInteger();
        // Several contacts may hold the same account ID; the first row by ID writes it.
        if (id <= 0 || IntZuImportModus(modus) == imVerwerfen || u.geschrieben.contains(id))
            continue;
        u.geschrieben.insert(id);
        const TImportModus m = TZiel::ArtNachReferenz(ReferenzIDs(), id, modus);
        const QString iban = q.field(QStringLiteral("BANKING_IBAN")).asString().trimmed();
        const auto sonder = [&](const QString &spalte) -> TSonderwert {
            if (spalte == QLatin1String("ACCOUNT_TYPE"))
                return {TSonderwert::Wert, 1, false};
            if (spalte == QLatin1String("KIND"))
                return {TSonderwert::Wert, 2, false};
            if (spalte == QLatin1String("STATE") || spalte == QLatin1String("DEFAULT_ACCOUNT"))
                return {TSonderwert::Wert, -1, false};
            if (spalte == QLatin1String("DELETED"))
                return {TSonderwert::Wert, 0, false};
            if (spalte == QLatin1String("COUNTRY")) {
                // The country of an IBAN is its first two letters, as the account editor sets it.
                const bool ausIban = iban.size() >= 2 && iban.at(0).isLetter() && iban.at(1).isLetter();
                // An IBAN that starts with "at" gives "AT", one that starts with a digit the
                // standard country. The column counts as read if the IBAN was, so a partial update
                // keeps the country as long as no IBAN column was imported.
                return {TSonderwert::Wert, ausIban ? iban.left(2).toUpper() : standard,
                        IstFeldEingelesen(Art, QStringLiteral("BANKING_IBAN"))};
            }
            if (spalte == QLatin1String("LABEL")) {
                // An existing account keeps its label even in a complete update, since Auslassen
                // leaves the column out of the statement altogether.
                if (m != imNeuEintragen)
                    return {TSonderwert::Auslassen, {}, false};
                // Counts the accounts the contact has in the database so far; with two of them the
                // new one becomes "Bankkonto Nr. 3".
                const int n = konten.HoleAnzahlDerBankkontenZuKontaktID(m_transaktion, q.field(QStringLiteral("CONTACTID")).asInteger());
                return {TSonderwert::Wert, QStringLiteral("Bankkonto Nr. %1").arg(n + 1), false};
            }
            return {};
        };
        // The two columns named at the end are confidential: the script is told which parameters
        // hold their values.
        if (!u.ziel.AnweisungBauen(m, id, q, sonder, [&](const QString &spalte) { return IstFeldEingelesen(Art, spalte); },
                                   vervIB_Script, {QStringLiteral("BANKING_ACCOUNTNO"), QStringLiteral("BANKING_IBAN")}))
            return -3;
    }
    return 0;
}

// ---- after the transfer ---------------------------------------------------------------------

namespace {

// "/", "(" and ")" become blanks, runs of blanks one (six halvings reach a run of 64), then
// trimmed: "(030) 123/456" reads "030 123 456".
QString telefonBereinigt(const QString &spalte)
{
    QString e = QStringLiteral("replace(replace(replace(%1, '/', ' '), '(', ' '), ')', ' ')").arg(spalte);
    for (int i = 0; i < 6; ++i)
        e = QStringLiteral("replace(%1, '  ', ' ')").arg(e);
    return QStringLiteral("%1 = trim(%2)").arg(spalte, e);
}

// Gives assignments ready to follow "set", for example "STREET = trim(STREET), CITY = trim(CITY)".
// A null stays null.
QString getrimmt(std::initializer_list<const char *> spalten)
{
    QStringList s;
    for (const char *c : spalten)
        s << QStringLiteral("%1 = trim(%1)").arg(lat(c));
    return s.join(QStringLiteral(", "));
}

// Set is an update up to but without its "where"; an empty Bedingung means that the record is
// changed whatever it holds.
struct TAenderung
{
    QString Set, Bedingung;
};

// One server-side loop over the distinct IDs the select gives, each update by primary key.
QString idSchleife(const QString &auswahl, const QList<TAenderung> &aenderungen)
{
    // The select has to return exactly one integer column, as it is read into the single variable
    // I. Running on the server, the loop needs one call however many records there are.
    QString s = QStringLiteral("execute block as declare variable I integer; begin for ") + auswahl
                + QStringLiteral(" into :I do begin ");
    // For each ID the updates run in the order of the list, so a later one sees what an earlier
    // one wrote. A condition "DISCOUNT > 100" ends as "where (DISCOUNT > 100) and (ID = :I)".
    for (const TAenderung &a : aenderungen)
        s += a.Set + QStringLiteral(" where ") + (a.Bedingung.isEmpty() ? QString() : QLatin1Char('(') + a.Bedingung + QStringLiteral(") and "))
             + QStringLiteral("(ID = :I); ");
    return s + QStringLiteral("end end");
}

} // namespace

// Tidies the records just written, keeps the final counts and then empties the kind's staged rows.
// The deletion must stay last, since both the updates and the counts read the staged rows.
qint8 TVerarbeitungsVorgang::AufraeumaktionenDurchfuehren(TImportDatenArt Art)
{
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    // Web-shop orders are never offered and have no staging table in the company database.
    if (T.isEmpty() || Art == idaWebshopBestellungen)
        return 0;
    QStringList bloecke;
    const QString telefone = QStringList{telefonBereinigt(QStringLiteral("PHONE1")), telefonBereinigt(QStringLiteral("PHONE2")),
                                         telefonBereinigt(QStringLiteral("MOBILE")), telefonBereinigt(QStringLiteral("FAX"))}
                                 .join(QStringLiteral(", "));
    const QString adressen = QStringLiteral("update BAS_CONTACT_ADDRESSES set ") + getrimmt({"STREET", "ZIPCODE", "CITY", "EMAIL1"})
                             + QStringLiteral(", ") + telefone;
    const QString personen = QStringLiteral("update BAS_CONTACT_PERSONS set ")
                             + getrimmt({"SALUTATION", "TITLE", "NAME1", "NAME2", "EMAIL1"}) + QStringLiteral(", ") + telefone;
    // Only the records this run wrote: the IDs its staged rows hold (discarded rows wrote none).
    const QString geschrieben = mitKindFilter(QStringLiteral("where (ID > 0) and (coalesce(IMPORT_MODE, 0) <> 4)"), Art);
    if (istKontaktImport(Art)) {
        // Bank data is cleared from contacts whose account ID is 0, as no account was made from
        // it. The discount is held between 0 and 100, so 120 becomes 100 and -5 becomes 0, and a
        // negative invoice limit loses its sign. Null values meet none of these conditions and
        // stay.
        bloecke << idSchleife(QStringLiteral("select distinct CONTACTID from %1 %2 and (CONTACTID > 0)").arg(T, geschrieben),
                            {{QStringLiteral("update BAS_CONTACTS set BANKING_ACCOUNTOWNER = null, BANKING_ACCOUNTNO = null, "
                                             "BANKING_SWIFT_BIC = null, BANKNAME = null, BANKCODE = null, BANKING_IBAN = null"),
                              QStringLiteral("BANKING_ACCOUNTID = 0")},
                             {QStringLiteral("update BAS_CONTACTS set DISCOUNT = 100"), QStringLiteral("DISCOUNT > 100")},
                             {QStringLiteral("update BAS_CONTACTS set DISCOUNT = 0"), QStringLiteral("DISCOUNT < 0")},
                             {QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = abs(INVOICELIMIT)"), QStringLiteral("INVOICELIMIT < 0")},
                             {QStringLiteral("update BAS_CONTACTS set ") + getrimmt({"SALUTATION", "TITLE", "NAME1", "NAME2", "NAME3"}), {}}});
        // One select per slot, joined by "union", which drops duplicates, so a person who stands
        // in several slots is updated once.
        QStringList p, a;
        for (int s = 0; s < 3; ++s) {
            p << QStringLiteral("select %1ID from %2 %3").arg(lat(TransferPersonPraefix[s]), T, geschrieben);
            a << QStringLiteral("select %1ID from %2 %3").arg(lat(TransferAnschriftPraefix[s]), T, geschrieben);
        }
        bloecke << idSchleife(p.join(QStringLiteral(" union ")), {{personen, {}}});
        bloecke << idSchleife(a.join(QStringLiteral(" union ")), {{adressen, {}}});
    } else if (Art == idaAnsprechpartner) {
        bloecke << idSchleife(QStringLiteral("select distinct PERSONID from %1 %2").arg(T, geschrieben), {{personen, {}}});
    } else if (Art == idaAnschriften) {
        bloecke << idSchleife(QStringLiteral("select distinct ADDRESSID from %1 %2").arg(T, geschrieben), {{adressen, {}}});
    } else if (Art == idaProdukte && !std::exchange(uebertragung().produkteOhneAufraeumen, false)) {
        // One pass over the staged rows for both tables (their updates may repeat for a record:
        // a second run changes nothing). Only a product whose texts have blanks at an end is
        // written again, and only one whose texts did not all come from its staged row is
        // looked at without them: a new or completely updated product took the staged texts.
        // Left out when the products walk just found none of that to do.
        const std::initializer_list<const char *> texte = ProduktTexteZumTrimmen;
        // Lengths are compared instead of the texts, because Firebird by default ignores trailing
        // blanks when comparing strings and would find "A" and "A " equal.
        QStringList ungetrimmt;
        for (const char *c : texte)
            ungetrimmt << QStringLiteral("(char_length(%1) <> char_length(trim(%1)))").arg(lat(c));
        // Used twice, once on the staged row and once on the product itself, so the columns in the
        // list must have the same names in both tables.
        const QString ungetrimmtBedingung = ungetrimmt.join(QStringLiteral(" or "));
        QList<TAenderung> lager;
        // Negative levels become positive first, because the fill-in below accepts only sources
        // above 0.
        for (const char *c : {"MIN_STOCK_LEVEL", "MAX_STOCK_LEVEL", "WARN_LEVEL_INCOMING_GOODS", "WARN_LEVEL_OUTGOING_GOODS"})
            lager << TAenderung{QStringLiteral("update BAS_PRODUCT_STORAGE_CONDITIONS set %1 = abs(%1)").arg(lat(c)),
                                QStringLiteral("%1 < 0").arg(lat(c))};
        // Each level and its counterpart fill each other in if one is empty or 0. With
        // MIN_STOCK_LEVEL 0 and WARN_LEVEL_OUTGOING_GOODS 5 both end as 5; with 7 and null the
        // second pair passes the 7 on. If both hold values nothing changes, and if both are empty
        // there is nothing to copy.
        for (const auto &[ziel, quelle] : {std::pair{"MIN_STOCK_LEVEL", "WARN_LEVEL_OUTGOING_GOODS"},
                                           std::pair{"WARN_LEVEL_OUTGOING_GOODS", "MIN_STOCK_LEVEL"},
                                           std::pair{"MAX_STOCK_LEVEL", "WARN_LEVEL_INCOMING_GOODS"},
                                           std::pair{"WARN_LEVEL_INCOMING_GOODS", "MAX_STOCK_LEVEL"}})
            lager << TAenderung{QStringLiteral("update BAS_PRODUCT_STORAGE_CONDITIONS set %1 = %2").arg(lat(ziel), lat(quelle)),
                                QStringLiteral("((%1 = 0) or (%1 is null)) and (%2 > 0)").arg(lat(ziel), lat(quelle))};
        // N says whether the product has to be looked at. A partially updated row always gives 1,
        // since the product may hold older texts; a new or completely updated one gives 1 only if
        // its staged texts have blanks at an end. The product is then written only if its own
        // texts need it. The storage conditions are handled regardless of N.
        QString b = QStringLiteral("execute block as declare variable I integer; declare variable S integer; declare variable N smallint; "
                                   "begin for select PRODUCTID, STORC_ID, iif((coalesce(IMPORT_MODE, 0) not in (1, 2)) or ")
                    + ungetrimmtBedingung + QStringLiteral(", 1, 0) from %1 %2 into :I, :S, :N do begin ").arg(T, geschrieben)
                    + QStringLiteral("if ((I > 0) and (N = 1)) then ") + QStringLiteral("update BAS_PRODUCTS set ") + getrimmt(texte)
                    + QStringLiteral(" where (") + ungetrimmtBedingung + QStringLiteral(") and (ID = :I); if (S > 0) then begin ");
        for (const TAenderung &a : lager)
            b += a.Set + QStringLiteral(" where (") + a.Bedingung + QStringLiteral(") and (ID = :S); ");
        bloecke << b + QStringLiteral("end end end");
    }
    vervFortschrittsanzeigeZusatz = QStringLiteral("Aufräumaktionen");
    // The blocks run one after the other in the import's transaction, so the savepoint covers them
    // too.
    for (const QString &b : bloecke)
        transferVerbindung(m_transaktion)->executeImmediate(b, m_transaktion);
    const QString f = kindFilter(Art);
    {
        db::FbCursor q(transferVerbindung(m_transaktion), m_transaktion);
        q.sql() << QStringLiteral("select count(*), sum(iif(IMPORT_MODE = %1, 1, 0)), sum(iif(IMPORT_MODE in (%2, %3), 1, 0)), "
                                  "sum(iif(IMPORT_MODE = %4, 1, 0)) from %5 where %6")
                       .arg(int(imNeuEintragen))
                       .arg(int(imAktualisierenKomplett))
                       .arg(int(imAktualisierenNurEingeleseneFelder))
                       .arg(int(imVerwerfen))
                       .arg(T, mitKindFilter(QStringLiteral("(ID > 0)"), Art));
        q.open();
        // Total, new, updated and discarded rows, in this order; after the deletion below they
        // could no longer be counted.
        vervAbschluss[Art] = {q.fieldByIndex(0).asInt64(), q.fieldByIndex(1).asInt64(), q.fieldByIndex(2).asInt64(),
                              q.fieldByIndex(3).asInt64()};
    }
    // Discarded rows and those without a positive ID go as well. The filter protects the other
    // kinds that share the table: an import of customers leaves staged suppliers in place.
    transferVerbindung(m_transaktion)->executeImmediate(QStringLiteral("delete from ") + T + (f.isEmpty() ? QString() : QStringLiteral(" where ") + f),
                                                   m_transaktion);
    vervFortschrittsanzeigeZusatz.clear();
    return 0;
}

qint8 TVerarbeitungsVorgang::IndividuelleFelderAktivieren(TImportDatenArt Art)
{
    // The number is both the stored field type and the basis of the field's ID below. Kinds
    // without individual fields keep 0 and end with -1.
    int feldTyp = 0;
    if (Art == idaKunden)
        feldTyp = 1;
    else if (Art == idaLieferanten)
        feldTyp = 2;
    else if (Art == idaProdukte)
        feldTyp = 5;
    if (feldTyp == 0)
        return -1;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    QStringList zaehler;
    // The number is padded to two digits, from INDIVIDUAL01 to INDIVIDUAL20. As count(column)
    // skips nulls, one query tells for each of the twenty columns whether any row filled it.
    for (int nn = 1; nn <= 20; ++nn)
        zaehler << QStringLiteral("count(INDIVIDUAL%1)").arg(nn, 2, 10, QLatin1Char('0'));
    db::FbCursor q(transferVerbindung(m_transaktion), m_transaktion);
    q.sql() << QStringLiteral("select ") + zaehler.join(QStringLiteral(", ")) + QStringLiteral(" from ") + T
            << mitKindFilter(QStringLiteral("where (ID > 0)"), Art);
    q.open();
    QList<int> ids;
    // Each field type owns a block of twenty IDs: field 3 of the suppliers has (2 - 1) * 20 + 3 =
    // 23, field 1 of the products 81.
    for (int nn = 1; nn <= 20; ++nn)
        if (q.fieldByIndex(nn - 1).asInt64() > 0)
            ids << (feldTyp - 1) * 20 + nn;
    q.close();
    if (ids.isEmpty())
        return -1;
    vervFortschrittsanzeigeZusatz = QStringLiteral("Individuelle Felder aktivieren");
    db::FbQuery w(transferVerbindung(m_transaktion), m_transaktion);
    // A company that lacks a row gets it with the kind's field type.
    w.sql() << QStringLiteral("update or insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, ISACTIVE) values (:ID, :FIELD_TYPE, -1) "
                              "matching (ID)");
    w.prepare();
    // A field switched on here is captioned as one ticked in the settings: with the inactive
    // caption left, the editors would show "(nicht aktiviert)" beside a field in use.
    db::FbQuery beschriftung(transferVerbindung(m_transaktion), m_transaktion);
    // Replaces the caption only if it is missing, blank or the inactive one, whatever its case. A
    // caption the user chose stays.
    beschriftung.sql() << QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = :LABEL where (ID = :ID) and ((LABEL is null) or "
                                         "(trim(LABEL) = '') or (upper(trim(LABEL)) = upper(:INAKTIV)))");
    beschriftung.prepare();
    // The row is written before its caption, because the second statement is a plain update and
    // would find nothing if the field's row did not exist yet.
    for (int id : ids) {
        w.param(QStringLiteral("ID")).setInteger(id);
        w.param(QStringLiteral("FIELD_TYPE")).setInteger(feldTyp);
        w.execute();
        beschriftung.param(QStringLiteral("ID")).setInteger(id);
        // Turns the ID back into the number from 1 to 20 within its type, so 23 asks for the
        // caption of field 3.
        beschriftung.param(QStringLiteral("LABEL"))
            .setString(ferolt::configuration::TIndividuelleFelder::StandardBeschriftung(id - (feldTyp - 1) * 20));
        beschriftung.param(QStringLiteral("INAKTIV")).setString(QStringLiteral("(nicht aktiviert)"));
        beschriftung.execute();
    }
    vervFortschrittsanzeigeZusatz.clear();
    return 0;
}

void TVerarbeitungsVorgang::importModusZusammenfassung(TImportDatenArt Art)
{
    // Counts known from an earlier step are good for one call. Moving from an optional does not
    // empty it, hence the reset: the next summary must not reuse them, even if this one returns
    // early.
    const std::optional<TModusZahlen> bekannt = std::move(m_bekannteModusZahlen);
    m_bekannteModusZahlen.reset();
    if (!m_log || Art == idaKeineAngabe || Art > idaWebshopBestellungen)
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    if (T.isEmpty())
        return;
    const QString f = kindFilter(Art);
    TModusZahlen zahlen{Art, f, false, {}};
    // The counts fit only if they were taken for the same kind and under the same condition;
    // otherwise the rows are counted afresh.
    const bool nutzbar = bekannt && bekannt->Art == Art && bekannt->Bedingung == f;
    if (nutzbar)
        zahlen.Anzahl = bekannt->Anzahl;
    // Three cases: without usable counts the kind's rows are counted in full, with counts of the
    // positive IDs only the rest is added, and with complete counts no query is needed.
    if (!nutzbar || bekannt->NurPositiveIDs) {
        // The rows the known counts leave out, by the primary key: few or none.
        QStringList wo;
        if (nutzbar)
            wo << QStringLiteral("(ID <= 0)");
        if (!f.isEmpty())
            wo << f;
        db::FbCursor q(transferVerbindung(m_transaktion), m_transaktion);
        q.sql() << QStringLiteral("select count(ID) as ANZAHL, IMPORT_MODE from ") + T
                << (wo.isEmpty() ? QString() : QStringLiteral("where ") + wo.join(QStringLiteral(" and ")))
                << QStringLiteral("group by IMPORT_MODE");
        q.open();
        for (; !q.eof(); q.next()) {
            const db::Field &m = q.field(QStringLiteral("IMPORT_MODE"));
            // Adds to what is known: 40 rows of a mode counted before and 2 with an ID of 0 or
            // less make 42. Rows without a mode have a key of their own, apart from mode 0.
            zahlen.Anzahl[m.isNull() ? std::nullopt : std::optional<qint64>(m.asInt64())] += q.field(QStringLiteral("ANZAHL")).asInt64();
        }
    }
    for (const auto &[modus, anzahl] : zahlen.Anzahl) {
        if (anzahl == 0)
            continue;
        QString text;
        // A missing mode is put into words like mode 0.
        ImportModusZuText(IntZuImportModus(int(modus.value_or(0))), text);
        m_log->SchreibeLogEintrag(0, QStringLiteral("Import-Modus \"%1\": %2 Datensätze").arg(text).arg(anzahl), {});
    }
    // Kept after logging, so that the counts can be used again without another query.
    m_letzteModusZahlen = std::move(zahlen);
}
