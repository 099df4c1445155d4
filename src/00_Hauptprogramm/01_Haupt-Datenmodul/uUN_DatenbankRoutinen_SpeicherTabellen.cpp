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

bool istBezeichner(const QString &name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return muster.match(name).hasMatch();
}

// What stands for "now" in a generated statement.
const QString JetztSql = QStringLiteral("CURRENT_TIMESTAMP");

QString text(const db::DataSet &zeile, const char *feld)
{
    const db::Field *f = const_cast<db::DataSet &>(zeile).findField(QString::fromLatin1(feld));
    return f ? f->asString().trimmed() : QString();
}

bool enthaelt(const QString &typ, const char *wort) { return typ.contains(QLatin1String(wort), Qt::CaseInsensitive); }
bool gleich(const QString &typ, const char *wort) { return typ.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0; }

bool istTextTyp(const QString &typ, const QString &subtyp, bool blobGleich)
{
    const bool blob = blobGleich ? gleich(typ, "BLOB") || gleich(typ, "BLOB SUB_TYPE 1") : enthaelt(typ, "BLOB");
    return enthaelt(typ, "CHAR") || (blob && subtyp.trimmed() == QLatin1String("1"));
}
bool istGanzzahlTyp(const QString &typ) { return gleich(typ, "INTEGER") || gleich(typ, "SMALLINT") || gleich(typ, "BOOLEAN"); }
bool istKommaTyp(const QString &typ) { return enthaelt(typ, "NUMERIC") || gleich(typ, "DECIMAL") || gleich(typ, "DOUBLE"); }

// The default clause of a column (without DEFAULT) as a value: a quoted text, a number, or
// one of the keywords NULL and CURRENT_TIMESTAMP/NOW; false for anything else.
bool standardWert(const QString &klausel, QVariant &wert, QString &schluesselwort)
{
    const QString k = klausel.trimmed();
    schluesselwort.clear();
    if (k.size() >= 2 && k.startsWith(QLatin1Char('\'')) && k.endsWith(QLatin1Char('\''))) {
        QString innen = k.mid(1, k.size() - 2);
        innen.replace(QLatin1String("''"), QLatin1String("'"));
        if (innen.compare(QLatin1String("NOW"), Qt::CaseInsensitive) == 0) {
            schluesselwort = JetztSql;
            return true;
        }
        wert = innen;
        return true;
    }
    bool ok = false;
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
        schluesselwort = k.toUpper() == QLatin1String("NOW") ? JetztSql : k.toUpper();
        return true;
    }
    return false;
}

// The value text of the import turned into a typed value for the column's SQL type.
QVariant typisiert(const db::Field &f, const QString &typ, const QString &subtyp)
{
    const QString t = f.asString();
    if (istTextTyp(typ, subtyp, false))
        return t;
    if (istGanzzahlTyp(typ)) {
        bool ok = false;
        const qlonglong v = t.trimmed().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(t);
    }
    if (istKommaTyp(typ)) {
        QString punkt = t.trimmed();
        punkt.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = punkt.toDouble(&ok);
        return ok ? QVariant(v) : QVariant(punkt);
    }
    if (enthaelt(typ, "TIMESTAMP") || enthaelt(typ, "DATE")) {
        const QVariant v = f.value();
        if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
            return v;
        return t;
    }
    return t;
}

// Appends the part of one value (or keyword) as the mode and assignment ask for.
void anhaengen(TAnweisungsTeile &teile, const QString &spalte, TImportModus modus, bool zuweisung, const QVariant &wert,
               const QString &schluesselwort)
{
    auto wertTeil = [&](const QString &vorsatz) {
        if (!schluesselwort.isEmpty())
            teile.Text += QStringLiteral(", ") + vorsatz + schluesselwort;
        else
            teile.WertAnhaengen(vorsatz, wert);
    };
    if (zuweisung)
        wertTeil(spalte + QLatin1Char('='));
    else if (modus == imAktualisierenNurEingeleseneFelder)
        teile.Text += QStringLiteral(", ") + spalte + QLatin1Char('=') + spalte;
    else if (modus == imNeuEintragen)
        wertTeil(QString());
}

} // namespace

void TAnweisungsTeile::WertAnhaengen(const QString &Vorsatz, const QVariant &Wert)
{
    const QString name = QStringLiteral("IMP%1").arg(Parameter.size() + 1);
    Text += QStringLiteral(", ") + Vorsatz + QLatin1Char(':') + name;
    Parameter.append(qMakePair(name, Wert));
}

void TAnweisungsTeile::Binden(db::DataSet &Anweisung) const
{
    for (const auto &[name, wert] : Parameter)
        Anweisung.param(name).setValue(wert);
}

std::uint8_t SpeicherTabelleLeeren(memtable::MemTable *Tabelle)
{
    if (!Tabelle)
        return 254;
    try {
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
    SpeicherTabelleZuruecksetzen(Tabelle);
    TempQuery q = dm->HoleFreieTEMPQuery(nullptr);
    q->sql() << QStringLiteral("select * from VIE_DETAILED_FIELD_INFORMATION where RELATION_NAME = :RELATION_NAME")
             << QStringLiteral("order by FIELD_POSITION");
    q->param(QStringLiteral("RELATION_NAME")).setString(TabellenName.trimmed());
    q->open();
    if (q->isEmpty())
        return;
    FeldDefinitionenAusDatasetUebernehmen(Tabelle, QString(), q.get());
    Tabelle->createTable();
    Tabelle->open();
    for (q->first(); !q->eof(); q->next()) {
        Tabelle->append();
        for (int i = 0; i < q->fieldCount() && i < Tabelle->fieldCount(); ++i) {
            const db::Field &quelle = q->fieldByIndex(i);
            if (quelle.isNull())
                continue;
            if (quelle.type() == db::FieldType::String)
                Tabelle->fieldByIndex(i).setString(quelle.asString().trimmed());
            else
                Tabelle->fieldByIndex(i).setValue(quelle.value());
        }
        Tabelle->post();
    }
    Tabelle->first();
}

bool VerwaltungsFeldWertAnhaengen(TAnweisungsTeile &Teile, const QString &SpaltenName, TImportModus Modus)
{
    const QString name = SpaltenName.toUpper();
    const bool aendern = Modus == imAktualisierenKomplett || Modus == imAktualisierenNurEingeleseneFelder;
    const bool neu = Modus == imNeuEintragen;
    const int benutzer = currentuser::id();
    if (name == QLatin1String("LOCATION")) {
        if (neu)
            Teile.WertAnhaengen(QString(), Global() ? Global()->glInstallation->isID : 0);
    } else if (name == QLatin1String("INSERTUSER")) {
        if (neu)
            Teile.WertAnhaengen(QString(), benutzer);
    } else if (name == QLatin1String("INSERTDATE")) {
        if (neu)
            Teile.Text += QStringLiteral(", ") + JetztSql;
    } else if (name == QLatin1String("EDITUSER")) {
        if (aendern)
            Teile.WertAnhaengen(SpaltenName + QLatin1Char('='), benutzer);
        else if (neu)
            Teile.WertAnhaengen(QString(), benutzer);
    } else if (name == QLatin1String("EDITDATE")) {
        if (aendern)
            Teile.Text += QStringLiteral(", ") + SpaltenName + QLatin1Char('=') + JetztSql;
        else if (neu)
            Teile.Text += QStringLiteral(", ") + JetztSql;
    } else {
        return false;
    }
    return true;
}

bool FeldStandardWertAnhaengen(TAnweisungsTeile &Teile, const QString &SpaltenName, TImportModus Modus,
                               const db::DataSet &ImportZeile, const db::DataSet &SpaltenBeschreibung, bool Zuweisung)
{
    const db::Field *f = const_cast<db::DataSet &>(ImportZeile).findField(SpaltenName);
    if (!f || !istBezeichner(SpaltenName))
        return false;
    const QString typ = text(SpaltenBeschreibung, "FIELD_TYPE");
    const QString subtyp = text(SpaltenBeschreibung, "FIELD_SUBTYPE");
    QVariant wert;
    QString schluesselwort;
    if (f->isNull()) {
        const QString klausel = text(SpaltenBeschreibung, "FIELD_DEFAULT");
        if (klausel.isEmpty() || !standardWert(klausel, wert, schluesselwort))
            schluesselwort = QStringLiteral("null");
    } else {
        wert = typisiert(*f, typ, subtyp);
    }
    anhaengen(Teile, SpaltenName, Modus, Zuweisung, wert, schluesselwort);
    return true;
}

bool PflichtFeldWertAnhaengen(TAnweisungsTeile &Teile, const QString &SpaltenName, TImportModus Modus,
                              const db::DataSet &SpaltenBeschreibung, bool Zuweisung)
{
    if (!istBezeichner(SpaltenName))
        return false;
    const QString typ = text(SpaltenBeschreibung, "FIELD_TYPE");
    const QString subtyp = text(SpaltenBeschreibung, "FIELD_SUBTYPE");
    const QString klausel = text(SpaltenBeschreibung, "FIELD_DEFAULT");
    QVariant wert;
    QString schluesselwort;
    if (!klausel.isEmpty() && standardWert(klausel, wert, schluesselwort)) {
        // The column's own default.
    } else if (text(SpaltenBeschreibung, "FIELD_NULL") == QLatin1String("NO")) {
        if (istTextTyp(typ, subtyp, true))
            wert = QString(QLatin1String(""));
        else if (istGanzzahlTyp(typ) || istKommaTyp(typ))
            wert = 0;
        else if (enthaelt(typ, "TIMESTAMP"))
            schluesselwort = JetztSql;
        else {
            MeldungFehler(QStringLiteral("Für das Feld \"%1\", das nicht ohne Wert gespeichert werden darf, konnte kein Wert ermittelt werden!")
                              .arg(SpaltenName)
                          + QStringLiteral("\n\r\n\rDer Vorgang wird abgebrochen."));
            return false;
        }
    } else {
        schluesselwort = QStringLiteral("null");
    }
    anhaengen(Teile, SpaltenName, Modus, Zuweisung, wert, schluesselwort);
    return true;
}
