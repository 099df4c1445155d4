/*
 * Finds duplicates among the rows staged for an import, within the file and against the existing
 * records, and sets each row's import mode to match. The kind and the compared fields have to be
 * set before DublettensucheDurchfuehren, which checks them and hands over to
 * vorhandeneDatenPruefen. That method indexes the existing records and walks the staged rows once.
 * Before the rows are judged, quelldatenPruefen groups them in the database, but only where
 * gruppenMoeglich cannot rule groups out. The later members of a group are kept in
 * m_spaetereGruppenmitglieder, which the walk consults so that they stay discarded.
 */
#include "uUN_Dublettenbehandlung.h"

#include "ImportScript.h"
#include "uFO_DublettenAnzeigenDM.h"
#include "uUN_Datenverarbeitung.h"
#include "uUN_ImportTabellen.h"
#include "uUN_Importlog.h"
#include "Zwischenstand.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktVerwaltung.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace {

// The tables, columns and condition that set one kind apart from the others. Empty strings carry
// meaning: no staging table ends the search with -3, no quelle ends it with -4, and an empty
// nummer leaves the number column out of every column list.
struct ArtDef
{
    const char *staging, *quelle, *idSpalte, *nummer, *generator, *bedingung;
    int kontaktTyp = 0; // the CONTACTTYPE of bedingung
};

// The enum value is the index into the table, so the order of the entries has to follow the enum;
// a kind inserted in the middle needs its entry at the same place. Both tables are static, so the
// returned reference stays valid.
const ArtDef &artDef(TDublettenDatenArt a)
{
    static const ArtDef keine{"", "", "", "", "", ""};
    static const ArtDef defs[] = {
        keine,
        {"SYS_IMPORT_CONTACTS", "VIE_JOINT_CONTACTS_DATA", "CONTACTID", "CONTACTNO", "BAS_CONT_PRIMARYKEY", "(CONTACTTYPE = 1)", 1},
        {"SYS_IMPORT_CONTACTS", "VIE_JOINT_CONTACTS_DATA", "CONTACTID", "CONTACTNO", "BAS_CONT_PRIMARYKEY", "(CONTACTTYPE = 2)", 2},
        {"SYS_IMPORT_CONTACTS", "VIE_JOINT_CONTACTS_DATA", "CONTACTID", "CONTACTNO", "BAS_CONT_PRIMARYKEY", "(CONTACTTYPE = 3)", 3},
        {"SYS_IMPORT_CONTACTS", "VIE_JOINT_CONTACTS_DATA", "CONTACTID", "CONTACTNO", "BAS_CONT_PRIMARYKEY", "(CONTACTTYPE = 4)", 4},
        {"SYS_IMPORT_PERSONS", "BAS_CONTACT_PERSONS", "PERSONID", "", "BAS_CONT_PERS_PRIMARYKEY", "(ID > 0)"},
        {"SYS_IMPORT_ADDRESSES", "BAS_CONTACT_ADDRESSES", "ADDRESSID", "", "BAS_CONT_ADDR_PRIMARYKEY", "(ID > 0)"},
        {"SYS_IMPORT_PRODUCTS", "BAS_PRODUCTS", "PRODUCTID", "PRODUCTNO", "BAS_PROD_PRIMARYKEY", "(ID > 0)"},
        {"SYS_IMPORT_PRICES", "", "PRICEID", "", "BAS_PROD_PRI_PRIMARYKEY", "(ID > 0) and (PRICETYPE = 1)"},
        {"SYS_IMPORT_PRICES", "", "PRICEID", "", "BAS_PROD_PRI_PRIMARYKEY", "(ID > 0) and (PRICETYPE = 2)"},
        keine,
    };
    // Kinds beyond the last entry get the empty definition instead of an index past the end of the
    // table. The search then refuses them by their empty staging table.
    return a <= dbldaWebshopBestellungen ? defs[a] : keine;
}

QString L(const char *s) { return QString::fromLatin1(s); }

// A range test: it holds only while the contact kinds stand next to each other in the enum.
bool istKontakt(TDublettenDatenArt a) { return a >= dbldaKunden && a <= dbldaAllgemeineKontakte; }

// The column of the existing records that stores what the staged column holds.
QString gegenstueck(TDublettenDatenArt art, const QString &spalte)
{
    // Only contacts store some values under another name. For the other kinds the staged name and
    // the stored name are the same.
    if (!istKontakt(art))
        return spalte;
    // Only the tail is exchanged, the part before it stays: MAIN_PERSON_SALUTAT_ADDRESS loses its
    // last 15 characters and becomes MAIN_PERSON_SALUTATORY_ADDRESS.
    if (spalte.endsWith(QLatin1String("_PERSON_SALUTAT_ADDRESS")))
        return spalte.left(spalte.size() - int(qstrlen("SALUTAT_ADDRESS"))) + QStringLiteral("SALUTATORY_ADDRESS");
    if (spalte == QLatin1String("PAYMENT_CONDITIONID") || spalte == QLatin1String("DELIVERY_CONDITIONID"))
        return spalte + QStringLiteral("_OFFERS");
    return spalte;
}

// The columns by which a staged contact points to its person, address and bank account. A row that
// matches one record takes all of them from it, each read under the name verknuepfungsQuelle
// gives.
const QStringList &verknuepfungen()
{
    static const QStringList l{QStringLiteral("MAIN_PERSON_ID"), QStringLiteral("MAIN_ADDRESS_ID"), QStringLiteral("MAIN_ADDRESS_PERSONID"),
                               QStringLiteral("DEL_PERSON_ID"), QStringLiteral("DEL_ADDRESS_ID"), QStringLiteral("DEL_ADDRESS_PERSONID"),
                               QStringLiteral("INV_PERSON_ID"), QStringLiteral("INV_ADDRESS_ID"), QStringLiteral("INV_ADDRESS_PERSONID"),
                               QStringLiteral("BANKING_ACCOUNTID")};
    return l;
}

// Turns the staged name of a link into the one the existing records use: MAIN_PERSON_ID becomes
// MAIN_PERSONID and DEL_ADDRESS_ID becomes DEL_ADDRESSID. Names with neither part, such as
// BANKING_ACCOUNTID or INV_ADDRESS_PERSONID, come back unchanged.
QString verknuepfungsQuelle(QString spalte)
{
    const qsizetype p = spalte.indexOf(QLatin1String("PERSON_ID"));
    if (p >= 0 && spalte != QLatin1String("MAIN_ADDRESS_PERSONID"))
        return spalte.replace(p, 9, QStringLiteral("PERSONID"));
    const qsizetype a = spalte.indexOf(QLatin1String("ADDRESS_ID"));
    if (a >= 0)
        return spalte.replace(a, 10, QStringLiteral("ADDRESSID"));
    return spalte;
}

// The columns whose stored value must survive an update that covers only the fields read. The walk
// copies them from the matched record unless the file supplied them itself. Kinds without such
// columns get an empty list, and the copying loop then does nothing.
QStringList behalteneSpalten(TDublettenDatenArt art)
{
    if (istKontakt(art))
        return {QStringLiteral("CONTACTKIND"),     QStringLiteral("SALUTATORY_ADDRESS"), QStringLiteral("PAYMENT_CONDITIONID"),
                QStringLiteral("DELIVERY_CONDITIONID"), QStringLiteral("VATEXEMPTIONID"), QStringLiteral("CONTACT_CATEGORY"),
                QStringLiteral("PRICELISTID"),     QStringLiteral("TEMPLATE_LANGUAGE")};
    if (art == dbldaProdukte)
        return {QStringLiteral("PRODUCTTYPE"), QStringLiteral("IS_PURCHASEPRODUCT"), QStringLiteral("IS_SALEPRODUCT"),
                QStringLiteral("PRODUCTCATEGORY"), QStringLiteral("VATCODE"), QStringLiteral("ENTITYCODE"),
                QStringLiteral("KEEP_STOCK_RECORD")};
    return {};
}

// A value as the comparison sees it: null and blanks are empty, trailing blanks do not count.
QString vergleichswert(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Date and time go into the key with their milliseconds, so two moments within the same second
    // remain different values.
    QString t = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs) : v.toString();
    // Only blanks at the end are cut: "abc  " equals "abc", while " abc" stays a value of its own.
    // A text of nothing but blanks ends up empty like null.
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// Stands between the parts of a joined key. Without it the values "ab", "c" and "a", "bc" would
// give the same key.
const QString Trenner = QStringLiteral("\x1f");

// A key that rows equal in the columns' comparison share (trailing blanks do not count there);
// rows that differ may share it too. False for a value it cannot tell of.
bool grobSchluessel(const TImportZeile &z, const QList<qsizetype> &felder, QString &schluessel)
{
    // The caller passes the same string for every row, so what the previous row left has to go
    // first.
    schluessel.clear();
    for (const qsizetype f : felder) {
        const QVariant &v = z.Wert(f);
        schluessel += Trenner;
        // Null gets a mark of its own and text starts with another, so null and an empty text do
        // not share a key. The grouping in the database keeps the two apart as well.
        if (v.isNull()) {
            schluessel += QLatin1Char('0');
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::QString: {
            QString t = v.toString();
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            // Folding the case makes the key coarser, never finer. Two rows that differ only in
            // case cost at most one needless grouping query, whereas a key that is too fine would
            // let real duplicates pass unseen.
            schluessel += QLatin1Char('s') + t.toCaseFolded();
            break;
        }
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short:
        case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float: {
            const double d = v.toDouble();
            // Zero is written out because minus zero equals zero but would print as "-0".
            // Seventeen digits tell any two doubles apart; large 64-bit integers may fall together
            // in the conversion, which a coarse key is allowed to do.
            schluessel += QLatin1Char('n') + (d == 0 ? QStringLiteral("0") : QString::number(d, 'g', 17));
            break;
        }
        case QMetaType::QDate: case QMetaType::QTime: case QMetaType::QDateTime: case QMetaType::Bool:
            schluessel += QLatin1Char('d') + vergleichswert(v);
            break;
        default:
            // The key is incomplete at this point and must not be used. gruppenMoeglich answers
            // such a row with true and leaves the decision to the database.
            return false;
        }
    }
    return true;
}

} // namespace

// A transaction passed in is only pointed to and has to outlive this object. Without one the
// object opens its own on the company's connection and keeps it in m_eigene; m_transaktion is the
// pointer all other methods use in either case.
TDublettenbehandlung::TDublettenbehandlung(db::FbTransaction *Transaktion, bool, bool Quelldaten, TImportLog *Log)
    : DublettensucheFuerQuelldaten(Quelldaten), m_log(Log), m_memDb(std::make_unique<memtable::MemDatabase>())
{
    if (Transaktion) {
        m_transaktion = Transaktion;
    } else {
        m_eigene = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection);
        m_transaktion = m_eigene.get();
    }
    Initialisieren();
}

// Defaulted here, where the includes make the types behind the unique_ptr members complete;
// deleting through them needs that.
TDublettenbehandlung::~TDublettenbehandlung() = default;

// Clears the kind as well as the fields, so both have to be set anew before the next search, which
// otherwise ends with -2 for the missing fields.
void TDublettenbehandlung::Initialisieren()
{
    DublettenDatenArt = dbldaKeineAngabe;
    ZuPruefendeFelderZuruecksetzen();
}

qint8 TDublettenbehandlung::ZuPruefendeFelderZuruecksetzen()
{
    m_felder.clear();
    m_aliases.clear();
    return 0;
}

// Fields and captions are kept in two lists, and the refusal of a criterion takes the caption at
// the field's own position. This fits as long as every field comes with a caption or none does.
void TDublettenbehandlung::ZuPruefendesFeldHinzufuegen(const QString &Feldname, const QString &FeldAlias)
{
    if (!Feldname.isEmpty())
        m_felder << Feldname;
    if (!FeldAlias.isEmpty())
        m_aliases << FeldAlias;
}

// Returns 0 when the search went through, -2 for missing or unusable criteria, -3 for a kind
// without staging table, -4 for one without existing records to compare with, and -5 when the walk
// or the work already prepared in Vorab does not allow it. Only -2 and -3 show a message.
qint8 TDublettenbehandlung::DublettensucheDurchfuehren()
{
    // The results of an earlier search go before the first check, so that a refusal cannot leave
    // them standing as if they belonged to this call.
    Stand.reset();
    Arten.reset();
    Abweisungen.clear();
    LeereSuchkriterien.clear();
    const QString ende = QStringLiteral("\n\r\n\rDie Dublettensuche kann nicht durchgeführt werden.");
    if (m_felder.isEmpty()) {
        MeldungFehler(QStringLiteral("Es sind keine Angaben zu den zu prüfenden Feldern gemacht worden.") + ende);
        return -2;
    }
    const ArtDef &d = artDef(DublettenDatenArt);
    if (!*d.staging) {
        MeldungFehler(QStringLiteral("Es sind keine Angaben zu der zu prüfenden Datenmenge gemacht worden.") + ende);
        return -3;
    }
    // The price kinds have a staging table but no source of existing records, so their search ends
    // here without a message.
    if (!*d.quelle)
        return -4;
    // A criterion the existing records do not store would fail the comparison query: refused
    // before any row changes.
    {
        // The condition is never true: no row is read, the query is opened only for the names of
        // its columns.
        db::FbCursor q(m_transaktion->connection(), m_transaktion);
        q.sql() << QStringLiteral("select * from %1 where 1 = 0").arg(L(d.quelle));
        q.open();
        QSet<QString> spalten;
        for (const db::FieldInfo &f : q.fieldInfos())
            spalten.insert(f.name);
        // The criteria are checked under their stored names. For a contact PAYMENT_CONDITIONID
        // passes only if PAYMENT_CONDITIONID_OFFERS is among the columns.
        for (int i = 0; i < m_felder.size(); ++i)
            if (!spalten.contains(gegenstueck(DublettenDatenArt, OhneStrZusatz(m_felder[i])))) {
                MeldungFehler(QStringLiteral("Das Suchkriterium \"%1\" ist bei den vorhandenen Datensätzen nicht gespeichert und "
                                             "kann nicht mit ihnen verglichen werden.")
                                  .arg(m_aliases.value(i, m_felder[i]))
                              + ende);
                return -2;
            }
    }
    // Asks Vorab about this kind's condition and the joined field list before anything is logged
    // or changed; if it names either, the caller gets -5.
    if (Vorab && (Vorab->Nennt(L(d.bedingung)) || Vorab->Nennt(m_felder.join(QStringLiteral(", ")))))
        return -5;
    // The time measurement the other sections of the log take: every "Start:" reads alike.
    TZeitmessung zeit;
    zeit.AnfangszeitErmitteln();
    QStringList zitiert;
    for (const QString &a : m_aliases)
        zitiert << QLatin1Char('"') + a + QLatin1Char('"');
    if (m_log) {
        m_log->SchreibeLogAbschnitt(QStringLiteral("Dublettensuche"));
        QString modus;
        ImportModusZuText(ImportModusGefundeneDuplikate, modus);
        m_log->SchreibeLogEintrag(0, QStringLiteral("Option für gefundene Duplikate: %1").arg(modus), {});
        if (!zitiert.isEmpty())
            m_log->SchreibeLogEintrag(0, QStringLiteral("Zu prüfende Felder: %1").arg(zitiert.join(QStringLiteral(", "))), {});
    }
    // The texts show the captions in quotes; without any caption the plain field names take their
    // place.
    const QString kriterien = zitiert.isEmpty() ? m_felder.join(QStringLiteral(", ")) : zitiert.join(QStringLiteral(", "));
    // A null pointer instead of the criteria switches the search within the file off. After -5 the
    // log has its heading but no start and end times, since both are written together once the
    // walk is through.
    if (vorhandeneDatenPruefen(DublettensucheFuerQuelldaten ? &kriterien : nullptr) == -5)
        return -5;
    zeit.EndzeitErmitteln();
    if (m_log) {
        m_log->SchreibeLogEintrag(0, QStringLiteral("Start: %1").arg(zeit.zmAnfangszeitString), {});
        m_log->SchreibeLogEintrag(0, QStringLiteral("Ende: %1").arg(zeit.zmEndzeitString), {});
    }
    return 0;
}

// Looks for groups of staged rows that agree in all criteria, discards every member but the first,
// then shows and logs the groups. Returns false only if there are groups while Vorab is set; no
// row has been changed by then. Without groups it returns true and shows nothing.
bool TDublettenbehandlung::quelldatenPruefen(const QString &kriterien)
{
    const ArtDef &d = artDef(DublettenDatenArt);
    const QString T = L(d.staging), F = m_felder.join(QStringLiteral(", "));
    QList<QVariantList> gruppen;
    {
        db::FbCursor q(m_transaktion->connection(), m_transaktion);
        q.sql() << QStringLiteral("select count(ID), ") + F << QStringLiteral("from ") + T
                << QStringLiteral("where ") + L(d.bedingung) << QStringLiteral("group by ") + F
                << QStringLiteral("having  count(ID) > 1");
        q.open();
        for (; !q.eof(); q.next()) {
            QVariantList werte;
            bool alleLeer = true;
            // Column 0 holds the count, so criterion i is found at i + 1.
            for (int i = 0; i < m_felder.size(); ++i) {
                werte << q.fieldByIndex(i + 1).value();
                alleLeer = alleLeer && werte.last().isNull();
            }
            // Rows that share only empty criteria are no duplicates of each other.
            if (!alleLeer)
                gruppen << werte;
        }
    }
    // Cleared before the early returns: a run without groups must not leave the table or the
    // members of the previous one behind.
    m_duplikate.reset();
    m_spaetereGruppenmitglieder.clear();
    if (gruppen.isEmpty())
        return true;
    if (Vorab)
        return false;
    FortschrittsAnzeigeStarten(QStringLiteral("Dublettensuche (") + DublettenDatenArtZuText(DublettenDatenArt)
                                   + QStringLiteral(", Quelldaten)"),
                               QStringLiteral("Prüfung vorbereiten..."), true, gruppen.size(), false);
    // Closes the progress window on every way out of the method, an exception included.
    struct Schliessen
    {
        ~Schliessen() { FortschrittsAnzeigeBeenden(); }
    } schliessen;
    db::FbConnection *c = m_transaktion->connection();
    db::FbQuery verwerfen(c, m_transaktion);
    verwerfen.sql() << QStringLiteral("update %1 set IMPORT_MODE = 4 where ID = :ID").arg(T);
    db::FbCursor zeile(c, m_transaktion);
    zeile.sql() << QStringLiteral("select * from %1 where ID = :ID").arg(T);
    for (int g = 0; g < gruppen.size(); ++g) {
        QStringList terme;
        QVariantList werte;
        for (int i = 0; i < m_felder.size(); ++i) {
            // In SQL a comparison with null is never true, so an empty criterion needs "is null".
            // With A = 'x' and B empty the terms read (A = :W0) and (B is null).
            if (gruppen[g][i].isNull()) {
                terme << QStringLiteral("(%1 is null)").arg(m_felder[i]);
            } else {
                terme << QStringLiteral("(%1 = :W%2)").arg(m_felder[i]).arg(i);
                werte << gruppen[g][i];
            }
        }
        db::FbCursor ids(c, m_transaktion);
        ids.sql() << QStringLiteral("select ID from %1").arg(T)
                  << QStringLiteral("where ") + L(d.bedingung) + QStringLiteral(" and ") + terme.join(QStringLiteral(" and "))
                  << QStringLiteral("order by ID");
        // Parameters are named after the position of the field, while werte holds only the values
        // that are not null; hence the second counter. With the first field null and the second 5,
        // W1 gets werte[0], which is 5.
        for (int i = 0, w = 0; i < m_felder.size(); ++i)
            if (!gruppen[g][i].isNull())
                ids.param(QStringLiteral("W%1").arg(i)).setValue(werte.value(w++));
        ids.open();
        // All IDs are collected and the cursor is closed before the first update, so no cursor
        // runs over rows that are being changed. The order by ID makes the lowest ID the one that
        // counts.
        QList<qint32> mitglieder;
        for (; !ids.eof(); ids.next())
            mitglieder << ids.fieldByIndex(0).asInteger();
        ids.close();
        for (int m = 0; m < mitglieder.size(); ++m) {
            // The first member keeps its mode. In a group of IDs 5, 9 and 12 the rows 9 and 12 are
            // discarded, and the reason stored for each of them names ID 5.
            if (m > 0) {
                verwerfen.param(QStringLiteral("ID")).setInteger(mitglieder[m]);
                verwerfen.execute();
                m_spaetereGruppenmitglieder.insert(mitglieder[m]);
                Abweisungen.insert(mitglieder[m], QStringLiteral("Duplikat von ID %1 (%2): nur der erste Datensatz der "
                                                                 "Duplikatengruppe wird berücksichtigt")
                                                      .arg(mitglieder.first())
                                                      .arg(kriterien));
            }
            // The row is read after its update, so the table shows the mode it has now. The cursor
            // is reused for every member and has to be closed before it is opened with the next
            // ID.
            zeile.close();
            zeile.param(QStringLiteral("ID")).setInteger(mitglieder[m]);
            zeile.open();
            // Created with the first row, because the column definitions come from the open
            // cursor. GROUPINDEX is added to them and tells the groups apart in the one table,
            // counting from 1.
            if (!m_duplikate) {
                m_duplikate = std::make_unique<memtable::MemTable>(QStringLiteral("DUPLIKATE"), *m_memDb);
                m_duplikate->deleteTable();
                for (const db::FieldInfo &f : zeile.fieldInfos())
                    m_duplikate->addFieldDef(f.name, f.type, f.size);
                m_duplikate->addFieldDef(QStringLiteral("GROUPINDEX"), db::FieldType::Integer);
                m_duplikate->createTable();
                m_duplikate->open();
                for (auto it = Beschriftungen.cbegin(); it != Beschriftungen.cend(); ++it)
                    if (m_duplikate->fieldIndex(it.key()) >= 0)
                        m_duplikate->setFieldDisplay(it.key(), it.value(), {});
            }
            m_duplikate->append();
            for (const db::FieldInfo &f : zeile.fieldInfos())
                m_duplikate->field(f.name).setValue(zeile.field(f.name).value());
            m_duplikate->field(QStringLiteral("GROUPINDEX")).setInteger(g + 1);
            m_duplikate->post();
        }
        FortschrittsAnzeigeAktualisieren(QString(), true, g + 1);
    }
    // Comes after all groups are collected, so there is one display for the whole file. The table
    // stays in m_duplikate and the log below is written from it.
    DublettenAnzeigen(m_transaktion, DublettenDatenArtZuDatenArt(DublettenDatenArt), damEinfacheAnzeige, m_felder,
                      m_duplikate.get());
    if (m_log) {
        // "Berücksichtigt" of the wording was a typo.
        m_log->SchreibeLogEintrag(0, QStringLiteral("Die Prüfung der zu importierenden Daten nach folgenden Suchkriterien (%1) "
                                                    "ergab folgende Duplikatengruppen, von denen jeweils nur der erste "
                                                    "Datensatz berücksichtigt wird:")
                                         .arg(kriterien),
                                  {});
        for (m_duplikate->first(); !m_duplikate->eof(); m_duplikate->next()) {
            QString eintrag = QStringLiteral("ID ") + m_duplikate->field(QStringLiteral("ID")).asString();
            for (const QString &f : m_felder) {
                QString wert = m_duplikate->field(f).asString();
                // A value holding the separator would read as two values: it stands in quotes.
                if (wert.contains(QLatin1Char(';')) || wert.contains(QLatin1Char('"')))
                    wert = QLatin1Char('"') + wert.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
                // The value x;y is written as "x;y" in quotes, and a"b as "a""b", so the entry can
                // be split at the semicolons again.
                eintrag += QStringLiteral("; ") + wert;
            }
            m_log->SchreibeLogEintrag(0, eintrag, {});
        }
    }
    return true;
}

// A cheap test in memory that may spare the grouping query. False means that no two rows can form
// a group; true means only that they might, since the keys are coarse. It stops at the first
// repeated key.
bool TDublettenbehandlung::gruppenMoeglich(const QList<TImportZeile> &zeilen) const
{
    const ArtDef &d = artDef(DublettenDatenArt);
    {
        // The walk reads no row with an ID below 1; the grouping takes them in.
        db::FbCursor q(m_transaktion->connection(), m_transaktion);
        q.sql() << QStringLiteral("select first 1 ID from %1 where (ID < 1) and %2").arg(L(d.staging), L(d.bedingung));
        q.open();
        if (!q.eof())
            return true;
    }
    QSet<QString> gesehen;
    gesehen.reserve(zeilen.size());
    QString schluessel;
    TZeilenStellen felder(m_felder);
    for (const TImportZeile &z : zeilen) {
        const QList<qsizetype> &stellen = felder.Fuer(z);
        bool alleLeer = true;
        for (const qsizetype f : stellen)
            alleLeer = alleLeer && z.Wert(f).isNull();
        // Rows without any criterion are passed over just as quelldatenPruefen drops the group of
        // them; otherwise two such rows would already call for the query.
        if (alleLeer)
            continue;
        if (!grobSchluessel(z, stellen, schluessel))
            return true;
        if (gesehen.contains(schluessel))
            return true;
        gesehen.insert(schluessel);
    }
    return false;
}

// Compares each staged row with the existing records and sets its mode, its record ID and the
// values it takes over. With quellKriterien the file's own duplicates are looked for first, on the
// same rows. Returns 0, or -5 if the walk could not be done; Stand and Arten are filled only on
// success.
qint8 TDublettenbehandlung::vorhandeneDatenPruefen(const QString *quellKriterien)
{
    const ArtDef &d = artDef(DublettenDatenArt);
    const bool kontakt = istKontakt(DublettenDatenArt), produkt = DublettenDatenArt == dbldaProdukte;
    const TImportModus modus = ImportModusGefundeneDuplikate;
    const QString nummer = L(d.nummer), idSpalte = L(d.idSpalte);
    // The comparison with the records goes by the names OhneStrZusatz returns, while the grouping
    // within the file uses m_felder as they stand. Both sets are therefore read when both searches
    // run.
    QStringList vergleich;
    for (const QString &f : m_felder)
        vergleich << OhneStrZusatz(f);
    // The existing records are read once, indexed by their compared values.
    QStringList quellSpalten{QStringLiteral("ID")};
    if (!nummer.isEmpty())
        quellSpalten << nummer;
    for (const QString &c : vergleich)
        quellSpalten << gegenstueck(DublettenDatenArt, c);
    if (kontakt)
        for (const QString &v : verknuepfungen())
            quellSpalten << verknuepfungsQuelle(v);
    const QStringList behalten = behalteneSpalten(DublettenDatenArt);
    for (const QString &b : behalten)
        quellSpalten << gegenstueck(DublettenDatenArt, b);
    // A compared column may also be a kept one, such as PAYMENT_CONDITIONID; it is to be selected
    // once only.
    quellSpalten.removeDuplicates();
    // Each key leads to a list, not to a single record: the length of the list later decides
    // between one clear match and several that cannot be told apart.
    QHash<QString, QList<QHash<QString, QVariant>>> index;
    {
        db::FbCursor q(m_transaktion->connection(), m_transaktion);
        q.sql() << QStringLiteral("select %1 from %2").arg(quellSpalten.join(QStringLiteral(", ")), L(d.quelle))
                << QStringLiteral("where ") + L(d.bedingung);
        q.open();
        for (; !q.eof(); q.next()) {
            QHash<QString, QVariant> satz;
            for (const QString &s : quellSpalten)
                satz.insert(s, q.field(s).value());
            QStringList schluessel;
            for (const QString &c : vergleich)
                schluessel << vergleichswert(satz.value(gegenstueck(DublettenDatenArt, c)));
            // The parts stand in the order of vergleich. The walk joins its key in the same order
            // and with the same separator; changing one side alone would lose every match with
            // more than one criterion.
            index[schluessel.join(Trenner)] << satz;
        }
    }
    QStringList zeilenSpalten{QStringLiteral("IMPORT_MODE"), idSpalte};
    if (!nummer.isEmpty())
        zeilenSpalten << nummer;
    zeilenSpalten << vergleich;
    if (kontakt)
        zeilenSpalten << verknuepfungen();
    if (produkt)
        zeilenSpalten << QStringLiteral("STORC_ID") << QStringLiteral("STORC_STORAGE_AREA_ID");
    zeilenSpalten << behalten;
    // The file's own duplicates are told from the rows the walk reads.
    if (quellKriterien)
        zeilenSpalten << m_felder;
    zeilenSpalten.removeDuplicates();
    const TImportDatenArt importArt = DublettenDatenArtZuImportDatenArt(DublettenDatenArt);
    // Tells whether the file supplied a column, whatever the case of its name. The kind has to be
    // checked before importArt - 1 is used as an index.
    const auto eingelesen = [&](const QString &spalte) {
        if (importArt < idaKunden)
            return false;
        for (const TImportFeld &f : EingeleseneFelder[importArt - 1])
            if (OhneStrZusatz(f.ifFeldName).compare(OhneStrZusatz(spalte), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // The kept columns a matched row takes from its record: found once, not per row.
    QStringList nichtEingelesen;
    for (const QString &b : behalten)
        if (!eingelesen(b))
            nichtEingelesen << b;
    // The places of IMPORT_MODE, ID, the record's ID and the compared columns.
    TZeilenStellen stellen(QStringList{QStringLiteral("IMPORT_MODE"), QStringLiteral("ID"), idSpalte} + vergleich);
    // Names the places in the list passed to TZeilenStellen just above, so both have to change
    // together. Compared column c stands at sVergleich + c, the first of them at place 3.
    enum { sModus, sID, sDatensatz, sVergleich };
    const QString generator = L(d.generator);
    // The window opens with the first row, so that it follows the one of the search within the file.
    qint64 anzahl = -1;
    bool fortschritt = false;
    struct Schliessen
    {
        bool &an;
        ~Schliessen()
        {
            if (an)
                FortschrittsAnzeigeBeenden();
        }
    } schliessen{fortschritt};
    // Called after each row. The first call counts the rows and opens the window, later ones only
    // move it on. The limit keeps the number within the total: at position 3 of 3 it shows 3, not
    // 4.
    const auto zeigen = [&](const TImportZeile &z) {
        if (!fortschritt) {
            db::FbCursor n(m_transaktion->connection(), m_transaktion);
            n.sql() << QStringLiteral("select count(ID) from %1").arg(L(d.staging))
                    << QStringLiteral("where (ID > 0) and ") + L(d.bedingung);
            n.open();
            anzahl = n.fieldByIndex(0).asInt64();
            FortschrittsAnzeigeStarten(QStringLiteral("Dublettensuche (") + DublettenDatenArtZuText(DublettenDatenArt)
                                           + QStringLiteral(", Vorhandene Daten)"),
                                       QStringLiteral("Prüfung vorbereiten..."), true, double(anzahl), false);
            fortschritt = true;
        }
        // The position the walk moves on to, the last row's at the end.
        const qint64 weiter = qMin<qint64>(z.Position + 1, anzahl);
        FortschrittsAnzeigeAktualisieren(QStringLiteral("Prüfen des Datensatzes %1 von %2").arg(weiter).arg(anzahl), true,
                                         double(weiter));
    };
    // Rows are numbered as the staging counted them: the first staged row is number 1.
    qint64 ersteID = 1;
    // Only the log needs this number. The minimum is taken over the whole staging table and not
    // just this kind: with 101 as the lowest ID, row 105 is called number 5.
    if (m_log) {
        db::FbCursor q(verbindung(m_transaktion), m_transaktion);
        q.sql() << QStringLiteral("select min(ID) from ") + L(d.staging) << QStringLiteral("where (ID > 0)");
        q.open();
        if (!q.eof() && !q.fieldByIndex(0).isNull())
            ersteID = q.fieldByIndex(0).asInt64();
    }
    // Decides on one row. Exactly one match gives it the chosen mode and the record's ID; no match
    // or several make it a new record. A row that was discarded before is mostly left as it is.
    const auto schritt = [&](TImportZeile &z) {
        const QList<qsizetype> &st = stellen.Fuer(z);
        QStringList schluessel;
        bool alleLeer = true;
        for (qsizetype c = 0; c < vergleich.size(); ++c) {
            const QString v = MehrfacheLeerzeichenEntfernen(z.Text(st[sVergleich + c]));
            schluessel << v;
            alleLeer = alleLeer && v.isEmpty();
        }
        const int aktuell = int(z.Zahl(st[sModus]));
        // A row without any criterion gets no matches at all. Its empty key would otherwise find
        // the records whose compared columns are empty too.
        const QList<QHash<QString, QVariant>> treffer =
            alleLeer ? QList<QHash<QString, QVariant>>() : index.value(schluessel.join(Trenner));
        // A discarded row (by the mandatory-field check) comes back only as an update of the
        // fields read of the one record it matches. A later member of a group within the file
        // stays discarded: the log says only the first row of a group counts, and it would
        // update the same record again.
        if (aktuell == imVerwerfen
            && (modus != imAktualisierenNurEingeleseneFelder || treffer.size() != 1
                || m_spaetereGruppenmitglieder.contains(qint64(z.Zahl(st[sID])))))
            return;
        if (treffer.size() == 1) {
            const auto &satz = treffer.first();
            // The mode is set to the chosen option even if that is imVerwerfen; the row still gets
            // the record's ID and links, and the reason for dropping it is added further down.
            z.Setzen(st[sModus], int(modus));
            z.Setzen(st[sDatensatz], satz.value(QStringLiteral("ID")));
            if (!nummer.isEmpty())
                z.Setzen(nummer, satz.value(nummer));
            if (kontakt)
                for (const QString &v : verknuepfungen())
                    z.Setzen(v, satz.value(verknuepfungsQuelle(v)));
            // The storage condition is looked up for the matched product and the row's storage
            // area; an area below 1, also a missing one read as 0, counts as area 1.
            if (produkt) {
                const int bereich = int(z.Zahl(QStringLiteral("STORC_STORAGE_AREA_ID")));
                z.Setzen(QStringLiteral("STORC_ID"), ferolt::products::HoleLagerbedingungsID(
                                                         m_transaktion, satz.value(QStringLiteral("ID")).toInt(), bereich < 1 ? 1 : bereich));
            }
            // Runs only for the update of the fields read. Columns the file did not bring get the
            // stored value, so that writing the row does not replace it with what the staging
            // holds.
            if (modus == imAktualisierenNurEingeleseneFelder)
                for (const QString &b : std::as_const(nichtEingelesen))
                    z.Setzen(b, satz.value(gegenstueck(DublettenDatenArt, b)));
            if (modus == imVerwerfen) {
                const QString nr = nummer.isEmpty() ? QString() : satz.value(nummer).toString();
                Abweisungen.insert(qint64(z.Zahl(st[sID])),
                                   nr.isEmpty() ? QStringLiteral("Duplikat eines vorhandenen Datensatzes, der beibehalten wird")
                                                : QStringLiteral("Duplikat des vorhandenen Datensatzes \"%1\", der beibehalten wird").arg(nr));
            }
            return;
        }
        // A row already marked as new keeps the ID it has. Only a row that changes its mode draws
        // one from the generator, and a result of 0 or less leaves the ID column untouched.
        if (aktuell != imNeuEintragen) {
            z.Setzen(st[sModus], int(imNeuEintragen));
            if (!m_idVorrat)
                m_idVorrat = std::make_unique<TGeneratorVorrat>(m_transaktion);
            const qint64 id = m_idVorrat->Naechster(generator);
            if (id > 0)
                z.Setzen(st[sDatensatz], id);
        }
        // What follows serves the log, so without one LeereSuchkriterien stays empty as well.
        if (!m_log)
            return;
        if (alleLeer) {
            // The row by its number as the rest of the log counts the rows; one number for one row.
            const qint64 id = qint64(z.Zahl(QStringLiteral("ID")));
            const QString eintrag = LeereSuchkriterienEintrag(QStringLiteral("Datensatz Nr. %1").arg(id - ersteID + 1));
            LeereSuchkriterien.insert(id, eintrag);
            m_log->SchreibeLogEintrag(0, eintrag, {});
        } else if (treffer.size() > 1) {
            // The criteria as the log shows them: only for the rows it names.
            QStringList bedingung{QStringLiteral("where ") + L(d.bedingung)};
            // This text is only shown in the log and never run as a query; an empty criterion is
            // therefore spelled out as null or blank.
            for (qsizetype i = 0; i < vergleich.size(); ++i)
                bedingung << (schluessel[i].isEmpty() ? QStringLiteral("and ((%1 is null) or (trim(%1) = ''))").arg(vergleich[i])
                                                      : QStringLiteral("and (%1 = \"%2\")").arg(vergleich[i], schluessel[i]));
            m_log->SchreibeLogEintrag(0, QStringLiteral("Zu folgenden Suchkriterien wurden mehrere Duplikate gefunden (%1), wodurch "
                                                        "eine eindeutige Zuordnung nicht möglich ist, so dass der zu "
                                                        "importierende Datensatz (ID %2) neu eingetragen wird.")
                                             .arg(bedingung.join(QLatin1Char(' ')))
                                             .arg(z.Zahl(QStringLiteral("ID"))),
                                      {});
        }
    };
    // Collects the rows as the walk leaves them, with the columns listed here, and becomes Stand
    // once the walk has succeeded.
    auto stand = std::make_unique<TZeilenStand>();
    stand->Tabelle = L(d.staging);
    stand->Bedingung = L(d.bedingung);
    stand->Spalten = QStringList{QStringLiteral("ID"), QStringLiteral("IMPORT_MODE"), idSpalte};
    if (!nummer.isEmpty())
        stand->Spalten << nummer;
    // With Vorab the walk reads every row: their kinds spare the closing statements a reading.
    std::unique_ptr<TZeilenStand> arten;
    const QString artSpalte = ArtSpalte(importArt);
    if (Vorab && zeilenSpalten.contains(artSpalte)) {
        arten = std::make_unique<TZeilenStand>();
        arten->Tabelle = L(d.staging);
        arten->Spalten = QStringList{QStringLiteral("ID"), artSpalte};
    }
    const auto artAufnehmen = [&](const TImportZeile &z) {
        if (arten)
            arten->Aufnehmen(z);
    };
    // The file's duplicates are grouped by the database only where the rows read may hold some;
    // the rows it discards are read as it leaves them.
    const auto quelle = [&](QList<TImportZeile> &zeilen) {
        // Without possible groups the results of an earlier run are cleared here, since
        // quelldatenPruefen, which does so otherwise, is not called.
        if (!gruppenMoeglich(zeilen)) {
            m_duplikate.reset();
            m_spaetereGruppenmitglieder.clear();
            return true;
        }
        if (!quelldatenPruefen(*quellKriterien))
            return false;
        // The rows were read before the database discarded some of them and still hold the old
        // mode. Without this step the walk would take a later member for an active row and could
        // match it or enter it as new.
        for (TImportZeile &z : zeilen)
            if (m_spaetereGruppenmitglieder.contains(z.Zahl(QStringLiteral("ID"))))
                z.Einfuegen(QStringLiteral("IMPORT_MODE"), int(imVerwerfen));
        return true;
    };
    // Staged rows of the kind only: every row then meets the condition.
    std::unique_ptr<TZeilenStand> gestaged;
    // The rows kept from the staging stand in for a reading only if table and contact type both
    // fit. kontaktTyp therefore has to name the same type as the condition next to it in the
    // table.
    if (Zwischenstand && kontakt && Zwischenstand->Tabelle.compare(L(d.staging), Qt::CaseInsensitive) == 0
        && Zwischenstand->Fest.value(QStringLiteral("CONTACTTYPE")) == QVariant(d.kontaktTyp))
        gestaged = Zwischenstand->Stand(zeilenSpalten, L(d.bedingung));
    // The step comes first, because the state collected after it must hold the new mode and ID.
    // Rows the step leaves early are shown and collected too.
    const bool ok = ImportZeilenBearbeiten(m_transaktion, L(d.staging), L(d.bedingung), zeilenSpalten, [&](TImportZeile &z) {
        schritt(z);
        zeigen(z);
        stand->Aufnehmen(z);
        artAufnehmen(z);
    }, quellKriterien ? std::function<bool(QList<TImportZeile> &)>(quelle) : nullptr, Vorab, gestaged.get(), artAufnehmen);
    // Stand and Arten were reset at the start of the search and remain empty here, so a failed
    // walk leaves no half-filled state behind.
    if (!ok)
        return -5;
    // Cleared after a successful walk, so a further search on this object runs without it. Only
    // the pointer is dropped, nothing is deleted here.
    Vorab = nullptr;
    Stand = std::move(stand);
    Arten = std::move(arten);
    return 0;
}

// Zeile is the noun with its number, for instance "Datensatz Nr. 5", and is set into the middle of
// the sentence after "importierenden".
QString LeereSuchkriterienEintrag(const QString &Zeile)
{
    return QStringLiteral("Für den zu importierenden %1 sind alle Suchkriterien leer; er wird neu eingetragen.").arg(Zeile);
}

// Returns a reference to the one static entry, so assigning to the result replaces the window for
// all later calls. It starts with DublettenAnzeigenFenster.
DublettenAnzeigenAufruf &dublettenAnzeigenEinstieg()
{
    static DublettenAnzeigenAufruf aufruf = DublettenAnzeigenFenster;
    return aufruf;
}

qint32 DublettenAnzeigen(db::FbTransaction *Transaktion, TDatenArt DatenArt, TDublettenAnzeigeModus Modus,
                         const QStringList &VerglicheneFelder, db::DataSet *Daten)
{
    // Without data or with an emptied entry nothing is shown and the result is 0; otherwise the
    // result is that of the function called.
    if (!Daten || !dublettenAnzeigenEinstieg())
        return 0;
    return dublettenAnzeigenEinstieg()(Transaktion, DatenArt, Modus, VerglicheneFelder, Daten);
}
