/*
 * Works out which records referenced by a master row and by its detail rows are locked, and hands
 * them to an installed list window. The tables are registered first; without a master table
 * nothing is determined. For each table the foreign keys come from the catalogue, their values are
 * read from the row, filtered down to distinct real records, and probed through the data module's
 * lock manager. The transaction given by the caller is kept in the object and carries the row
 * reads, while the catalogue query runs in the main transaction. Locks found for the master are
 * passed on to the detail pass, so a record reached by several paths is reported once.
 */
#include "uUN_BenutzerDatensatzSperrung_FremdSchluessel.h"

#include "uFO_HauptdatenModulDM.h"
#include "uUN_BenutzerDatensatzSperrung.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"

#include <QRegularExpression>

namespace {

// Shared by every object of the class in this program; while it is empty, the showing method
// answers 2 without a window.
fremdschluesselsperren::Anzeige anzeige;

TFO_HauptdatenModulDM &fremdDm()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    // Throwing here lets the callers chain on the reference without a null check of their own.
    if (!m)
        throw AssertionFailed();
    return *m;
}

// The form in which table and field names are compared, so " kunden" and "KUNDEN" count as the
// same table.
QString norm(const QString &s) { return s.trimmed().toUpper(); }

// Names that go into a statement are catalogue identifiers.
bool istFremdBezeichner(const QString &name)
{
    // Table and field names cannot be bound as parameters, so they are checked before being joined
    // into the SQL text. One letter and up to 62 further characters pass: "POS_1" matches, while
    // "1POS", "A B" and an empty name do not. Static, so the pattern is built once.
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return muster.match(name).hasMatch();
}

} // namespace

namespace fremdschluesselsperren {
void setAnzeige(Anzeige a) { anzeige = std::move(a); }
} // namespace fremdschluesselsperren

TFremdSchluesselSperrungen::TFremdSchluesselSperrungen() = default;
TFremdSchluesselSperrungen::~TFremdSchluesselSperrungen() = default;

void TFremdSchluesselSperrungen::TabelleHinzufuegen(const QString &TabellenName, const QString &ReferenzFeldName,
                                                    TTabellenArt TabellenArt)
{
    const QString name = norm(TabellenName);
    if (name.isEmpty())
        return;
    // For a master the reference field is ignored. The order of registration matters, because the
    // determination works with the first master table.
    if (TabellenArt == taMaster) {
        if (!fssMasterTabellenListe.contains(name, Qt::CaseInsensitive))
            fssMasterTabellenListe << name;
        return;
    }
    // A table is a detail once: a second call for it changes nothing, even with another reference
    // field.
    if (IstDetailTabelle(name))
        return;
    TDetailTabelle d;
    d.TabellenName = name;
    d.ReferenzFeldName = norm(ReferenzFeldName);
    fssDetailTabellenListe.push_back(d);
}

bool TFremdSchluesselSperrungen::IstDetailTabelle(const QString &Tabelle) const
{
    for (const TDetailTabelle &d : fssDetailTabellenListe)
        if (d.TabellenName == norm(Tabelle))
            return true;
    return false;
}

std::uint8_t TFremdSchluesselSperrungen::FremdSchluesselHolen(const QString &Tabelle, TFremdSchluesselListe &Liste)
{
    // A blank name returns before the list is cleared, so the caller's list keeps its content with
    // 254, whereas 253 comes with an empty list.
    if (Tabelle.trimmed().isEmpty())
        return 254;
    Liste.clear();
    db::FbQuery q(&fremdDm().IB_ConnectionMain, &fremdDm().IB_TransactionMain);
    q.setReadOnly(true);
    q.sql() << QStringLiteral("select ref.rdb$constraint_name as Constraint_Name, rel1.rdb$relation_name as FOREIGN_KEY_TABLE, i.RDB$Field_Name as FOREIGN_KEY_FIELD,")
            << QStringLiteral("rel2.rdb$relation_name as RELATED_TABLE, i2.RDB$Field_Name as RELATED_FIELD, ref.rdb$const_name_uq as Con_Name_Uq, ref.rdb$update_rule as Update_Rule,")
            << QStringLiteral("ref.rdb$delete_rule as Delete_Rule")
            // Explicit joins throughout (the engine refuses a mix with a comma list), and the
            // segments of a key of several columns paired by position.
            << QStringLiteral("from rdb$ref_constraints ref")
            << QStringLiteral("inner join rdb$relation_constraints rel1 on (rel1.rdb$constraint_name = ref.rdb$constraint_name)")
            << QStringLiteral("inner join rdb$relation_constraints rel2 on (rel2.rdb$constraint_name = ref.rdb$const_name_uq)")
            << QStringLiteral("inner join rdb$index_segments i on (i.rdb$index_name = rel1.rdb$index_name)")
            << QStringLiteral("inner join rdb$index_segments i2 on (i2.rdb$index_name = rel2.rdb$index_name) and "
                              "(i2.rdb$field_position = i.rdb$field_position)")
            << QStringLiteral("where (rel1.rdb$relation_name = :TABLE_NAME) and (rel1.rdb$constraint_type = 'FOREIGN KEY')");
    // The name is trimmed but not capitalised, and the catalogue comparison is case-sensitive.
    // Registered names are already in capitals, as the catalogue keeps unquoted identifiers.
    q.param(QStringLiteral("TABLE_NAME")).setString(Tabelle.trimmed());
    q.open();
    // One entry per key column: a foreign key over two columns gives two entries. The names are
    // trimmed because the catalogue may deliver them padded with blanks.
    for (; !q.eof(); q.next()) {
        TFremdSchluessel s;
        s.TabellenName = q.field(QStringLiteral("FOREIGN_KEY_TABLE")).asString().trimmed();
        s.FeldName = q.field(QStringLiteral("FOREIGN_KEY_FIELD")).asString().trimmed();
        s.TabellenName_Fremd = q.field(QStringLiteral("RELATED_TABLE")).asString().trimmed();
        s.FeldName_Fremd = q.field(QStringLiteral("RELATED_FIELD")).asString().trimmed();
        Liste.push_back(s);
    }
    return Liste.empty() ? 253 : 0;
}

// Builds just the head of the statement; the caller adds "from" and "where". Fields A_ID and B_ID
// give "select A_ID,B_ID"; a list without field names gives an empty text, which tells the caller
// there is nothing to read.
QString TFremdSchluesselSperrungen::SelectFeldListeErstellen(const TFremdSchluesselListe &Liste)
{
    QStringList felder;
    for (const TFremdSchluessel &s : Liste)
        if (!s.FeldName.trimmed().isEmpty())
            felder << s.FeldName.trimmed();
    return felder.isEmpty() ? QString() : QStringLiteral("select ") + felder.join(QLatin1Char(','));
}

int TFremdSchluesselSperrungen::FremdSchluesselWertSetzen(const QString &Tabelle, const QString &Feld,
                                                          TFremdSchluesselListe &Liste, int Wert)
{
    for (TFremdSchluessel &s : Liste) {
        if (s.TabellenName.compare(Tabelle, Qt::CaseInsensitive) == 0 && s.FeldName.compare(Feld, Qt::CaseInsensitive) == 0) {
            s.ID = Wert;
            return 1;
        }
    }
    return 0;
}

int TFremdSchluesselSperrungen::FremdSchluesselWerteHolen(int ID, const QString &Tabelle, TFremdSchluesselListe &Liste)
{
    const QString felder = SelectFeldListeErstellen(Liste);
    // A table without foreign keys ends here, so no "select" without columns reaches the database.
    if (felder.isEmpty() || !istFremdBezeichner(Tabelle.trimmed()))
        return 0;
    TempCursor c = fremdDm().HoleFreienTEMPCursor(fssZuVerwendendeTransaktion);
    c->sql() << felder << QStringLiteral("from ") + Tabelle.trimmed() << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(ID);
    c->open();
    // If the row does not exist, the keys keep their initial ID of -1, the same value a NULL
    // column gets below. The filter later drops both as "refers to nothing".
    if (!c->eof())
        for (int i = 0; i < c->fieldCount(); ++i)
            FremdSchluesselWertSetzen(Tabelle.trimmed(), c->fieldByIndex(i).name(), Liste,
                                      c->fieldByIndex(i).isNull() ? -1 : c->fieldByIndex(i).asInteger());
    return 1;
}

bool TFremdSchluesselSperrungen::IstDatensatzInListe(const TGesperrteDatensaetze &Liste, int ID, const QString &Tabelle)
{
    for (const TGesperrterDatensatz &g : Liste)
        if (g.ID == ID && norm(g.TabellenName) == norm(Tabelle))
            return true;
    return false;
}

void TFremdSchluesselSperrungen::FremdSchluesselListeFiltern(TFremdSchluesselListe &Liste, const QString &ReferenzFeld,
                                                             const TGesperrteDatensaetze &Gesperrt, int Modus)
{
    TFremdSchluesselListe behalten;
    for (const TFremdSchluessel &s : Liste) {
        bool doppelt = false;
        // Two columns pointing to the same target, such as two fields that both hold 7 for the
        // same table and field, lead to one probe instead of two.
        for (const TFremdSchluessel &b : behalten)
            if (b.TabellenName_Fremd == s.TabellenName_Fremd && b.FeldName_Fremd == s.FeldName_Fremd && b.ID == s.ID)
                doppelt = true;
        if (doppelt || s.ID == 0 || s.ID == -1)
            continue;
        // A mode other than 0 or 1 keeps no key, so the list comes back empty.
        if (Modus == 0) {
            behalten.push_back(s);
        } else if (Modus == 1) {
            // In a detail row the reference field holds the master's own ID. Without this
            // exclusion a locked master would turn up as a record referenced by its own details.
            // Records already found are left out too, which spares their probe.
            if (norm(s.FeldName) != norm(ReferenzFeld) && !IstDatensatzInListe(Gesperrt, s.ID, s.TabellenName_Fremd))
                behalten.push_back(s);
        }
    }
    Liste = behalten;
}

void TFremdSchluesselSperrungen::DetailDatensatzIDsHolen(const QString &Tabelle, int MasterID, const QString &ReferenzFeld,
                                                         TDatensatzListe &IDs)
{
    IDs.clear();
    // Both names are tested untrimmed, as registration has normalised them. A detail registered
    // without a reference field fails the test and yields no rows.
    if (!istFremdBezeichner(Tabelle) || !istFremdBezeichner(ReferenzFeld))
        return;
    TempCursor c = fremdDm().HoleFreienTEMPCursor(fssZuVerwendendeTransaktion);
    c->sql() << QStringLiteral("select ID") << QStringLiteral("from ") + Tabelle
             << QStringLiteral("where (%1 = :ID)").arg(ReferenzFeld);
    c->param(QStringLiteral("ID")).setInteger(MasterID);
    c->open();
    for (; !c->eof(); c->next())
        IDs.push_back(c->fieldByIndex(0).asInteger());
}

bool TFremdSchluesselSperrungen::istGesperrt(const TFremdSchluessel &s)
{
    // The value of the key column is taken as the record's ID in the referenced table, since locks
    // are kept by table and ID.
    return fremdDm().BenutzerDatensatzSperrung().IstDatensatzGesperrt(s.ID, s.TabellenName_Fremd);
}

bool TFremdSchluesselSperrungen::MasterSperrungenErmitteln(TGesperrteDatensaetze &Liste, const QString &MasterTabelle,
                                                           int MasterID)
{
    Liste.clear();
    TFremdSchluesselListe schluessel;
    // The result code is not needed: with an empty key list the next two steps do nothing and the
    // loop does not run.
    FremdSchluesselHolen(MasterTabelle, schluessel);
    FremdSchluesselWerteHolen(MasterID, MasterTabelle, schluessel);
    FremdSchluesselListeFiltern(schluessel, QString(), {}, 0);
    for (TFremdSchluessel &s : schluessel) {
        if (istGesperrt(s) && !IstDatensatzInListe(Liste, s.ID, s.TabellenName_Fremd)) {
            s.Gesperrt = true;
            Liste.push_back(TGesperrterDatensatz{s.ID, s.TabellenName_Fremd});
        }
    }
    return !Liste.empty();
}

void TFremdSchluesselSperrungen::DetailSperrungenErmitteln(int MasterID, const TGesperrteDatensaetze &MasterListe)
{
    // Starts with the master's locked records and grows across the detail tables. If the master
    // refers to locked record 7 of a table, a detail row referring to the same record adds
    // nothing; otherwise the first detail table that reaches it gets the entry.
    TGesperrteDatensaetze arbeit = MasterListe;
    for (TDetailTabelle &d : fssDetailTabellenListe) {
        DetailDatensatzIDsHolen(d.TabellenName, MasterID, d.ReferenzFeldName, d.ListeDerDatensatzIDs);
        // The detail entries outlive a call, so the previous result has to go before new records
        // are added.
        d.ListeDerGesperrtenDatensaetze.clear();
        TFremdSchluesselListe vorlage;
        FremdSchluesselHolen(d.TabellenName, vorlage);
        for (int zeile : d.ListeDerDatensatzIDs) {
            // A fresh copy for each row keeps values of the previous row from carrying over, and
            // the catalogue is asked once per table: 10 rows cost one catalogue query and 10 value
            // reads.
            TFremdSchluesselListe schluessel = vorlage;
            FremdSchluesselWerteHolen(zeile, d.TabellenName, schluessel);
            FremdSchluesselListeFiltern(schluessel, d.ReferenzFeldName, arbeit, 1);
            for (TFremdSchluessel &s : schluessel) {
                // The filter ran before this row's probes, so the list is checked again for a
                // record added by an earlier key of the same row. Records that are not locked are
                // not remembered and are probed again for the next row that refers to them.
                if (!istGesperrt(s) || IstDatensatzInListe(arbeit, s.ID, s.TabellenName_Fremd))
                    continue;
                s.Gesperrt = true;
                arbeit.push_back(TGesperrterDatensatz{s.ID, s.TabellenName_Fremd});
                d.ListeDerGesperrtenDatensaetze.push_back(TGesperrterDatensatz{s.ID, s.TabellenName_Fremd});
            }
        }
    }
}

void TFremdSchluesselSperrungen::ErmittleAlleFremdSchluesselSperrungen(db::FbTransaction *Transaktion, int AktuelleID,
                                                                      TGesperrteDatensaetze &ListeDerGesperrtenDatensaetze)
{
    ListeDerGesperrtenDatensaetze.clear();
    // Has to be set before the steps below, whose cursors read it from the object.
    fssZuVerwendendeTransaktion = Transaktion;
    if (AktuelleID != -1)
        fssMasterTabelleDatensatzID = AktuelleID;
    if (fssMasterTabellenListe.isEmpty())
        return;
    TGesperrteDatensaetze master;
    if (MasterSperrungenErmitteln(master, fssMasterTabellenListe.first(), fssMasterTabelleDatensatzID))
        ListeDerGesperrtenDatensaetze = master;
    // Runs even when the master row itself refers to nothing locked, because the details have
    // references of their own.
    DetailSperrungenErmitteln(fssMasterTabelleDatensatzID, master);
    // No check for duplicates is needed here, as the detail pass has already left out the master's
    // records and those of earlier details.
    for (const TDetailTabelle &d : fssDetailTabellenListe)
        for (const TGesperrterDatensatz &g : d.ListeDerGesperrtenDatensaetze)
            ListeDerGesperrtenDatensaetze.push_back(g);
}

std::int8_t TFremdSchluesselSperrungen::ZeigeAlleFremdSchluesselSperrungenAn(db::FbTransaction *Transaktion, int AktuelleID,
                                                                             const QString &BeschreibungsText1,
                                                                             const QString &Beschreibungstext2)
{
    // Stricter than the determination itself: there -1 means the last master ID, here it is
    // refused before anything is read.
    if (AktuelleID == 0 || AktuelleID == -1)
        return -2;
    fssGesperrteDatensatzListe.clear();
    ErmittleAlleFremdSchluesselSperrungen(Transaktion, AktuelleID, fssGesperrteDatensatzListe);
    if (fssGesperrteDatensatzListe.empty())
        return -3;
    // Without an installed window the answer equals that of a window closed other than with
    // "Schließen", although locked records were found.
    if (!anzeige)
        return 2;
    return std::int8_t(anzeige(Transaktion, fssGesperrteDatensatzListe, this, BeschreibungsText1, Beschreibungstext2));
}
