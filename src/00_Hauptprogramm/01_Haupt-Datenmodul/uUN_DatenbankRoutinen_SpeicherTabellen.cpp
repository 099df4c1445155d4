/*
 * Prepares in-memory tables and builds the value parts of generated insert and update statements.
 * FeldInformationenLaden fills a table with column descriptions, and SpaltenBeschreibungLesen
 * condenses its current row into a TSpaltenBeschreibung. From that, the functions for imported,
 * mandatory and administrative columns append text and typed parameters to one TAnweisungsTeile,
 * whose Binden finally hands the values to the statement. Each appended part starts with ", ", so
 * the collected text begins with a comma that the caller has to account for.
 */
#include "uUN_DatenbankRoutinen_SpeicherTabellen.h"

#include "CurrentUser.h"
#include "GlobalParts.h"
#include "uFO_HauptdatenModulDM.h"
#include "uUN_Global.h"
#include "uUN_Standardmeldungen.h"

#include "platform/core/FeroltException.h"
#include "platform/memtable/MemTable.h"

#include <QRegularExpression>

namespace {

// Column names cannot be bound as parameters and end up in the statement text itself, so the name
// must be a letter followed by at most 62 letters, digits, underscores or dollar signs.
bool istBezeichner(const QString &name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return muster.match(name).hasMatch();
}

// What stands for "now" in a generated statement until it is appended: then the workstation's
// time as a value, as the database's own clock is the server's, hours off on a server in UTC.
const QString JetztSql = QStringLiteral("CURRENT_TIMESTAMP");

QString text(const db::DataSet &zeile, const char *feld)
{
    // The cast serves the lookup alone; the row is not changed. A missing field gives the same
    // empty text as a blank one.
    const db::Field *f = const_cast<db::DataSet &>(zeile).findField(QString::fromLatin1(feld));
    return f ? f->asString().trimmed() : QString();
}

bool enthaelt(const QString &typ, const char *wort) { return typ.contains(QLatin1String(wort), Qt::CaseInsensitive); }
bool gleich(const QString &typ, const char *wort) { return typ.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0; }

// A BLOB is text only with subtype 1. With blobGleich the type must be exactly one of two
// spellings, otherwise containing "BLOB" is enough. "BLOB SUB_TYPE TEXT" with subtype 1 is
// therefore typed as text, but gets no text substitute in SpaltenBeschreibungLesen.
bool istTextTyp(const QString &typ, const QString &subtyp, bool blobGleich)
{
    const bool blob = blobGleich ? gleich(typ, "BLOB") || gleich(typ, "BLOB SUB_TYPE 1") : enthaelt(typ, "BLOB");
    return enthaelt(typ, "CHAR") || (blob && subtyp.trimmed() == QLatin1String("1"));
}
bool istGanzzahlTyp(const QString &typ) { return gleich(typ, "INTEGER") || gleich(typ, "SMALLINT") || gleich(typ, "BOOLEAN"); }
// NUMERIC may stand anywhere in the type, so "NUMERIC(15,2)" matches; the other two must be the
// whole text.
bool istKommaTyp(const QString &typ) { return enthaelt(typ, "NUMERIC") || gleich(typ, "DECIMAL") || gleich(typ, "DOUBLE"); }

// The default clause of a column (without DEFAULT) as a value: a quoted text, a number, or
// one of the keywords NULL and CURRENT_TIMESTAMP/NOW; false for anything else.
bool standardWert(const QString &klausel, QVariant &wert, QString &schluesselwort)
{
    const QString k = klausel.trimmed();
    schluesselwort.clear();
    // The length check keeps a lone quote, which both starts and ends with one, from passing as a
    // quoted text. Doubled quotes inside are halved: 'a''b' becomes a'b.
    if (k.size() >= 2 && k.startsWith(QLatin1Char('\'')) && k.endsWith(QLatin1Char('\''))) {
        QString innen = k.mid(1, k.size() - 2);
        innen.replace(QLatin1String("''"), QLatin1String("'"));
        // The quoted word NOW means the current time, not a text of three letters.
        if (innen.compare(QLatin1String("NOW"), Qt::CaseInsensitive) == 0) {
            schluesselwort = JetztSql;
            return true;
        }
        wert = innen;
        return true;
    }
    bool ok = false;
    // Whole numbers are tried before fractions, so "5" stays an integer and "0.5", which fails
    // here, becomes a double below.
    const qlonglong ganz = k.toLongLong(&ok);
    if (ok) {
        wert = ganz;
        return true;
    }
    const double komma = k.toDouble(&ok);
    if (ok) {
        wert = komma;
        return true;
    }
    if (gleich(k, "NULL")) {
        schluesselwort = QStringLiteral("null");
        return true;
    }
    if (gleich(k, "CURRENT_TIMESTAMP") || gleich(k, "NOW") || gleich(k, "CURRENT_DATE") || gleich(k, "CURRENT_TIME")) {
        // NOW and CURRENT_TIMESTAMP both end as JetztSql and are later replaced by the
        // workstation's time. CURRENT_DATE and CURRENT_TIME stay keywords in the text, so the
        // database evaluates them.
        schluesselwort = k.toUpper() == QLatin1String("NOW") ? JetztSql : k.toUpper();
        return true;
    }
    // An expression or function call ends up here, and the column is then treated as having no
    // default.
    return false;
}

TSpaltenBeschreibung::Wertart wertart(const QString &typ, const QString &subtyp)
{
    if (istTextTyp(typ, subtyp, false))
        return TSpaltenBeschreibung::Text;
    if (istGanzzahlTyp(typ))
        return TSpaltenBeschreibung::Ganzzahl;
    if (istKommaTyp(typ))
        return TSpaltenBeschreibung::Komma;
    if (enthaelt(typ, "TIMESTAMP") || enthaelt(typ, "DATE"))
        return TSpaltenBeschreibung::Zeitpunkt;
    return TSpaltenBeschreibung::Sonstige;
}

// The value text of the import turned into a typed value for the column's SQL type.
QVariant typisiert(const db::Field &f, TSpaltenBeschreibung::Wertart art)
{
    if (art == TSpaltenBeschreibung::Ganzzahl) {
        // A whole number read as one: its text would read back the same.
        const QVariant v = f.value();
        const int id = v.typeId();
        if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Short || id == QMetaType::UInt)
            return QVariant(v.toLongLong());
    }
    const QString t = f.asString();
    // Text that is not a whole number is passed on unchanged rather than being turned into 0.
    if (art == TSpaltenBeschreibung::Ganzzahl) {
        bool ok = false;
        const qlonglong v = t.trimmed().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(t);
    }
    if (art == TSpaltenBeschreibung::Komma) {
        // A decimal comma is accepted: "12,5" becomes 12.5. What still does not parse is passed on
        // as text with its commas replaced.
        QString punkt = t.trimmed();
        punkt.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = punkt.toDouble(&ok);
        return ok ? QVariant(v) : QVariant(punkt);
    }
    if (art == TSpaltenBeschreibung::Zeitpunkt) {
        // A real date value keeps its type; a date that arrived as text falls through and is
        // handed on as text.
        const QVariant v = f.value();
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            return v;
    }
    return t;
}

// Appends a new placeholder for the value. The names are the same for every statement: made
// once, shared by all.
void platzhalterAnhaengen(TAnweisungsTeile &teile, const QVariant &wert)
{
    static const QList<QString> namen = [] {
        QList<QString> n;
        for (int i = 1; i <= 512; ++i)
            n << QStringLiteral("IMP%1").arg(i);
        return n;
    }();
    // The number follows from the parameters already present: the first value gets IMP1, the next
    // IMP2, and beyond 512 the name is built on the spot by the same scheme. Counting starts anew
    // in each TAnweisungsTeile, so the parts of two of them must not be put into one statement,
    // where their names would collide.
    const qsizetype i = teile.Parameter.size();
    const QString name = i < namen.size() ? namen.at(i) : QStringLiteral("IMP%1").arg(i + 1);
    teile.Text += QLatin1Char(':');
    teile.Text += name;
    teile.Parameter.append(qMakePair(name, wert));
}

// Appends the part of one value (or keyword) as the mode and assignment ask for.
void anhaengen(TAnweisungsTeile &teile, const QString &spalte, TImportModus modus, bool zuweisung, const QVariant &wert,
               const QString &schluesselwort)
{
    // Without an assignment, a value is written in these two modes only; in any other mode the
    // call adds nothing, not even the comma.
    if (!zuweisung && modus != imAktualisierenNurEingeleseneFelder && modus != imNeuEintragen)
        return;
    teile.Text += QLatin1String(", ");
    // For a column NAME and a first value there are three forms. An assignment gives ",
    // NAME=:IMP1". Without one, imAktualisierenNurEingeleseneFelder gives ", NAME=NAME", which
    // leaves the stored value as it is and drops the one passed in, and imNeuEintragen gives ",
    // :IMP1", relying on the caller to list the columns in the same order.
    if (zuweisung || modus == imAktualisierenNurEingeleseneFelder) {
        teile.Text += spalte;
        teile.Text += QLatin1Char('=');
    }
    if (!zuweisung && modus == imAktualisierenNurEingeleseneFelder)
        teile.Text += spalte;
    else if (schluesselwort == JetztSql)
        platzhalterAnhaengen(teile, QDateTime::currentDateTime());
    else if (!schluesselwort.isEmpty())
        teile.Text += schluesselwort;
    else
        platzhalterAnhaengen(teile, wert);
}

} // namespace

void TAnweisungsTeile::WertAnhaengen(const QString &Vorsatz, const QVariant &Wert)
{
    Text += QLatin1String(", ");
    Text += Vorsatz;
    platzhalterAnhaengen(*this, Wert);
}

void TAnweisungsTeile::Binden(db::DataSet &Anweisung) const
{
    // Values are matched by name, so the order of the placeholders in the finished statement does
    // not matter.
    for (const auto &[name, wert] : Parameter)
        Anweisung.param(name).setValue(wert);
}

std::uint8_t SpeicherTabelleLeeren(memtable::MemTable *Tabelle)
{
    if (!Tabelle)
        return 254;
    try {
        // A closed table is opened first, so one that cannot be opened is reported as 254. On
        // success the table is left closed, with its field definitions untouched by this function.
        if (!Tabelle->isOpen())
            Tabelle->open();
        Tabelle->close();
        Tabelle->emptyTable();
        Tabelle->setIndexName(QString());
        return 0;
    } catch (const FeroltException &) {
        return 254;
    }
}

// Goes further than SpeicherTabelleLeeren: the table itself and its field and index definitions
// are removed too. Before it can be used again it needs new definitions and a createTable, as in
// FeldInformationenLaden.
std::uint8_t SpeicherTabelleZuruecksetzen(memtable::MemTable *Tabelle)
{
    if (!Tabelle)
        return 254;
    try {
        if (Tabelle->isOpen()) {
            Tabelle->close();
            Tabelle->emptyTable();
        }
        if (Tabelle->exists())
            Tabelle->deleteTable();
        if (!Tabelle->fieldDefs().isEmpty())
            Tabelle->clearFieldDefs();
        if (!Tabelle->indexDefs().isEmpty())
            Tabelle->clearIndexDefs();
        Tabelle->setIndexName(QString());
        return 0;
    } catch (const FeroltException &) {
        return 254;
    }
}

std::uint8_t FeldDefinitionAusSpalteHinzufuegen(memtable::MemTable *Tabelle, const QString &Praefix, const db::FieldInfo *Spalte)
{
    if (!Tabelle || !Spalte)
        return 0;
    const db::FieldType typ = Spalte->type;
    // Only string columns pass their size on; for the other types it is 0.
    Tabelle->addFieldDef(Praefix + Spalte->name, typ, typ == db::FieldType::String ? Spalte->size : 0, false);
    return 0;
}

std::uint8_t FeldDefinitionenAusDatasetUebernehmen(memtable::MemTable *Tabelle, const QString &Praefix, const db::DataSet *DataSet)
{
    if (!Tabelle || !DataSet)
        return 0;
    for (const db::FieldInfo &f : DataSet->fieldInfos())
        FeldDefinitionAusSpalteHinzufuegen(Tabelle, Praefix, &f);
    return 0;
}

std::uint8_t FeldDefinitionenAusDatasetAuswahlUebernehmen(memtable::MemTable *Tabelle, const QString &Praefix,
                                                          const db::DataSet *DataSet, const QStringList &FeldNamen)
{
    if (!Tabelle || !DataSet)
        return 0;
    // The fields keep the order of the dataset, not that of FeldNamen. Names are compared without
    // the prefix, and a requested name the dataset lacks is passed over silently.
    for (const db::FieldInfo &f : DataSet->fieldInfos())
        if (FeldNamen.contains(f.name, Qt::CaseInsensitive))
            FeldDefinitionAusSpalteHinzufuegen(Tabelle, Praefix, &f);
    return 0;
}

void FeldInformationenLaden(memtable::MemTable *Tabelle, const QString &TabellenName)
{
    if (!Tabelle || TabellenName.trimmed().isEmpty())
        return;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        throw AssertionFailed();
    // Done before the query, so a database table without description rows leaves the in-memory
    // table reset, not holding the previous content.
    SpeicherTabelleZuruecksetzen(Tabelle);
    TempQuery q = dm->HoleFreieTEMPQuery(nullptr);
    q->sql() << QStringLiteral("select * from VIE_DETAILED_FIELD_INFORMATION where RELATION_NAME = :RELATION_NAME")
             << QStringLiteral("order by FIELD_POSITION");
    q->param(QStringLiteral("RELATION_NAME")).setString(TabellenName.trimmed());
    q->open();
    if (q->isEmpty())
        return;
    // Copying all definitions without a prefix into the emptied list gives both sides the same
    // field order, on which the copying by index below depends.
    FeldDefinitionenAusDatasetUebernehmen(Tabelle, QString(), q.get());
    Tabelle->createTable();
    Tabelle->open();
    for (q->first(); !q->eof(); q->next()) {
        Tabelle->append();
        for (int i = 0; i < q->fieldCount() && i < Tabelle->fieldCount(); ++i) {
            const db::Field &quelle = q->fieldByIndex(i);
            // Null fields are not assigned, so that they are not turned into an empty text.
            if (quelle.isNull())
                continue;
            // Trimming takes off the blanks with which fixed-length CHAR columns are padded.
            if (quelle.type() == db::FieldType::String)
                Tabelle->fieldByIndex(i).setString(quelle.asString().trimmed());
            else
                Tabelle->fieldByIndex(i).setValue(quelle.value());
        }
        Tabelle->post();
    }
    // The table stays open on its first row, ready to be walked through with
    // SpaltenBeschreibungLesen.
    Tabelle->first();
}

TVerwaltungsFeld VerwaltungsFeldArt(const QString &SpaltenName)
{
    static const std::pair<const char *, TVerwaltungsFeld> felder[] = {
        {"LOCATION", TVerwaltungsFeld::Location}, {"INSERTUSER", TVerwaltungsFeld::InsertUser},
        {"INSERTDATE", TVerwaltungsFeld::InsertDate}, {"EDITUSER", TVerwaltungsFeld::EditUser},
        {"EDITDATE", TVerwaltungsFeld::EditDate}};
    for (const auto &[n, f] : felder)
        if (gleich(SpaltenName, n))
            return f;
    return TVerwaltungsFeld::Keines;
}

bool IstVerwaltungsFeld(const QString &SpaltenName) { return VerwaltungsFeldArt(SpaltenName) != TVerwaltungsFeld::Keines; }

bool VerwaltungsFeldWertAnhaengen(TAnweisungsTeile &Teile, const QString &SpaltenName, TImportModus Modus)
{
    return VerwaltungsFeldWertAnhaengen(Teile, VerwaltungsFeldArt(SpaltenName), SpaltenName, Modus);
}

// True means that the column is an administrative one, not that something was appended. In the
// update modes LOCATION, INSERTUSER and INSERTDATE add nothing, so the stored values survive.
// EDITUSER and EDITDATE add ", EDITUSER=:IMPn" style assignments on update and a bare placeholder
// on insert.
bool VerwaltungsFeldWertAnhaengen(TAnweisungsTeile &Teile, TVerwaltungsFeld Feld, const QString &SpaltenName, TImportModus Modus)
{
    if (Feld == TVerwaltungsFeld::Keines)
        return false;
    const bool aendern = Modus == imAktualisierenKomplett || Modus == imAktualisierenNurEingeleseneFelder;
    const bool neu = Modus == imNeuEintragen;
    const auto benutzer = [] { return currentuser::id(); };
    if (Feld == TVerwaltungsFeld::Location) {
        // Without the global object the location is written as 0.
        if (neu)
            Teile.WertAnhaengen(QString(), Global() ? Global()->glInstallation->isID : 0);
    } else if (Feld == TVerwaltungsFeld::InsertUser) {
        if (neu)
            Teile.WertAnhaengen(QString(), benutzer());
    } else if (Feld == TVerwaltungsFeld::InsertDate) {
        if (neu)
            Teile.WertAnhaengen(QString(), QDateTime::currentDateTime());
    } else if (Feld == TVerwaltungsFeld::EditUser) {
        if (aendern)
            Teile.WertAnhaengen(SpaltenName + QLatin1Char('='), benutzer());
        else if (neu)
            Teile.WertAnhaengen(QString(), benutzer());
    } else if (aendern) {
        // The branches above leave only EditDate for this one and the next.
        Teile.WertAnhaengen(SpaltenName + QLatin1Char('='), QDateTime::currentDateTime());
    } else if (neu) {
        Teile.WertAnhaengen(QString(), QDateTime::currentDateTime());
    }
    return true;
}

TSpaltenBeschreibung SpaltenBeschreibungLesen(const QString &SpaltenName, const db::DataSet &SpaltenBeschreibung)
{
    TSpaltenBeschreibung b;
    b.Name = SpaltenName;
    b.Bezeichner = istBezeichner(SpaltenName);
    const QString typ = text(SpaltenBeschreibung, "FIELD_TYPE");
    const QString subtyp = text(SpaltenBeschreibung, "FIELD_SUBTYPE");
    b.Art = wertart(typ, subtyp);
    const QString klausel = text(SpaltenBeschreibung, "FIELD_DEFAULT");
    // A default that standardWert cannot read counts as none, and the column then depends on
    // Pflicht and Ersatz.
    b.MitStandard = !klausel.isEmpty() && standardWert(klausel, b.Standard, b.StandardSchluesselwort);
    if (!b.MitStandard) {
        b.Standard = QVariant();
        b.StandardSchluesselwort.clear();
    }
    // A missing or blank FIELD_NULL makes the column optional.
    b.Pflicht = text(SpaltenBeschreibung, "FIELD_NULL") == QLatin1String("NO");
    // The substitute is decided separately from Art. Decimal types share the integer substitute 0,
    // and a point in time needs TIMESTAMP in the type, so a plain DATE column is typed as
    // Zeitpunkt but keeps Sonstige here.
    if (istTextTyp(typ, subtyp, true))
        b.Ersatz = TSpaltenBeschreibung::Text;
    else if (istGanzzahlTyp(typ) || istKommaTyp(typ))
        b.Ersatz = TSpaltenBeschreibung::Ganzzahl;
    else if (enthaelt(typ, "TIMESTAMP"))
        b.Ersatz = TSpaltenBeschreibung::Zeitpunkt;
    return b;
}

bool FeldStandardWertAnhaengen(TAnweisungsTeile &Teile, const QString &SpaltenName, TImportModus Modus,
                               const db::DataSet &ImportZeile, const db::DataSet &SpaltenBeschreibung, bool Zuweisung)
{
    const db::Field *f = const_cast<db::DataSet &>(ImportZeile).findField(SpaltenName);
    if (!f)
        return false;
    // The description is read anew on each call; for many rows the overload taking a finished
    // TSpaltenBeschreibung avoids that.
    return FeldStandardWertAnhaengen(Teile, SpaltenBeschreibungLesen(SpaltenName, SpaltenBeschreibung), Modus, *f, Zuweisung);
}

bool FeldStandardWertAnhaengen(TAnweisungsTeile &Teile, const TSpaltenBeschreibung &Spalte, TImportModus Modus,
                               const db::Field &Feld, bool Zuweisung)
{
    if (!Spalte.Bezeichner)
        return false;
    // The imported value comes first, then the column's default, then null. An imported null is
    // thus replaced by the default where there is one.
    if (!Feld.isNull())
        anhaengen(Teile, Spalte.Name, Modus, Zuweisung, typisiert(Feld, Spalte.Art), QString());
    else if (Spalte.MitStandard)
        anhaengen(Teile, Spalte.Name, Modus, Zuweisung, Spalte.Standard, Spalte.StandardSchluesselwort);
    else
        anhaengen(Teile, Spalte.Name, Modus, Zuweisung, QVariant(), QStringLiteral("null"));
    return true;
}

bool PflichtFeldWertAnhaengen(TAnweisungsTeile &Teile, const QString &SpaltenName, TImportModus Modus,
                              const db::DataSet &SpaltenBeschreibung, bool Zuweisung)
{
    return PflichtFeldWertAnhaengen(Teile, SpaltenBeschreibungLesen(SpaltenName, SpaltenBeschreibung), Modus, Zuweisung);
}

bool PflichtFeldWertAnhaengen(TAnweisungsTeile &Teile, const TSpaltenBeschreibung &Spalte, TImportModus Modus, bool Zuweisung)
{
    if (!Spalte.Bezeichner)
        return false;
    QVariant wert;
    QString schluesselwort;
    if (Spalte.MitStandard) {
        // The column's own default.
        wert = Spalte.Standard;
        schluesselwort = Spalte.StandardSchluesselwort;
    } else if (Spalte.Pflicht) {
        // Reached for a mandatory column without a readable default: an empty text, 0 or the
        // current time, depending on Ersatz.
        if (Spalte.Ersatz == TSpaltenBeschreibung::Text)
            wert = QString(QLatin1String(""));
        else if (Spalte.Ersatz == TSpaltenBeschreibung::Ganzzahl)
            wert = 0;
        else if (Spalte.Ersatz == TSpaltenBeschreibung::Zeitpunkt)
            schluesselwort = JetztSql;
        else {
            MeldungFehler(QStringLiteral("Für das Feld \"%1\", das nicht ohne Wert gespeichert werden darf, konnte kein Wert ermittelt werden!")
                              .arg(Spalte.Name)
                          + QStringLiteral("\n\r\n\rDer Vorgang wird abgebrochen."));
            // Nothing has been appended at this point. An unsuitable column name also gives false,
            // but without a message, so the caller cannot tell the two apart by the result.
            return false;
        }
    } else {
        // An optional column without a default is written as null.
        schluesselwort = QStringLiteral("null");
    }
    anhaengen(Teile, Spalte.Name, Modus, Zuweisung, wert, schluesselwort);
    return true;
}
