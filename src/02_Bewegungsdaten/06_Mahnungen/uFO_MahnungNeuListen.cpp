/*
 * Serves the wizard's two offer lists to a grid through one table model, whose columns come from
 * one of two field tables picked in the constructor. A cell is read by turning its column into a
 * field name and that name into a member of the record, so neither list needs code of its own.
 * Ticks take the opposite way, from the grid or the bulk methods straight into the caller's list,
 * which must therefore outlive the model. Each change of a tick is announced with dataChanged so
 * that attached views repaint.
 */
#include "uFO_MahnungNeuListen.h"

#include "platform/ui/grid/GridTypes.h"

namespace ferolt::dunning {

namespace {

// One column: the field name, which is also the key wert() looks up, and the type name handed to
// the grid. A new column needs an entry here and a branch in wert(), else its cells stay empty.
struct Feld
{
    const char *name;
    const char *typ;
};

// The columns in the order of the lists' statements, then the tick and the computed column.
const Feld RechnungsFelder[] = {{"ID", "Integer"},           {"INVOICENO", "String"},        {"INVOICE_DATE", "DateTime"},
                                {"USER_NAME1", "String"},    {"CONTACTID", "Integer"},       {"NAME1", "String"},
                                {"STREET", "String"},        {"CITY", "String"},             {"PERSON_NAME1", "String"},
                                {"PAYMENT_STATE", "Integer"}, {"CURRENCY", "Integer"},       {"TOTALNET_LC", "Currency"},
                                {"TOTALNET_FC", "Float"},    {"TOTALGROSS_REDUCED_LC", "Currency"},
                                {"TOTALGROSS_REDUCED_FC", "Float"}, {"SELECTED", "Boolean"}, {"INVOICE_DUNNING_STATE", "String"}};
// Letters share names such as NAME1 and CITY with the invoices but have no STREET or CONTACTID
// column, so the same field can sit at a different index in each list.
const Feld MahnungsFelder[] = {{"ID", "Integer"},        {"DUNNINGNO", "String"},     {"DUNNING_DATE", "DateTime"},
                               {"DUNNING_LEVEL", "Integer"}, {"USER_NAME1", "String"}, {"NAME1", "String"},
                               {"CITY", "String"},       {"PERSON_NAME1", "String"},  {"CURRENCY", "Integer"},
                               {"TOTALGROSS_LC", "Currency"}, {"TOTALGROSS_FC", "Float"}, {"TOTALGROSS_DEPOSIT_REDUCED_LC", "Currency"},
                               {"INVOICEID", "Integer"},
                               {"NEXT_DUNNING_DATE", "DateTime"}, {"SELECTED", "Boolean"}};

// An invalid date becomes an empty variant, so a letter without a next dunning day gives an empty
// cell and not an invalid date value.
QVariant datum(const QDateTime &d) { return d.isValid() ? QVariant(d) : QVariant(); }

QVariant wert(const TAusgewaehlterMahnungsVorgang &v, const QString &feld)
{
    if (feld == QLatin1String("ID"))
        return v.VorgangsID;
    if (feld == QLatin1String("SELECTED"))
        return v.Ausgewaehlt;
    // Both lists keep their number in the same member; the same pairing holds for the dates and
    // the gross amounts below.
    if (feld == QLatin1String("INVOICENO") || feld == QLatin1String("DUNNINGNO"))
        return v.VorgangsNummer;
    if (feld == QLatin1String("INVOICE_DATE") || feld == QLatin1String("DUNNING_DATE"))
        return datum(v.Datum);
    if (feld == QLatin1String("DUNNING_LEVEL"))
        return v.Mahnstufe;
    if (feld == QLatin1String("USER_NAME1"))
        return v.SBName;
    if (feld == QLatin1String("CONTACTID"))
        return v.KontaktID;
    if (feld == QLatin1String("NAME1"))
        return v.Name;
    if (feld == QLatin1String("STREET"))
        return v.Strasse;
    if (feld == QLatin1String("CITY"))
        return v.Ort;
    if (feld == QLatin1String("PERSON_NAME1"))
        return v.APName;
    if (feld == QLatin1String("PAYMENT_STATE"))
        return v.Zahlungsstatus;
    if (feld == QLatin1String("CURRENCY"))
        return v.Waehrung;
    if (feld == QLatin1String("TOTALNET_LC"))
        return v.Netto;
    if (feld == QLatin1String("TOTALNET_FC"))
        return v.NettoFW;
    if (feld == QLatin1String("TOTALGROSS_REDUCED_LC") || feld == QLatin1String("TOTALGROSS_LC"))
        return v.Betrag;
    if (feld == QLatin1String("TOTALGROSS_REDUCED_FC") || feld == QLatin1String("TOTALGROSS_FC"))
        return v.BetragFW;
    if (feld == QLatin1String("TOTALGROSS_DEPOSIT_REDUCED_LC"))
        return v.NochZuZahlen;
    if (feld == QLatin1String("INVOICEID"))
        return v.RechnungsID;
    if (feld == QLatin1String("NEXT_DUNNING_DATE"))
        return datum(v.NaechsteMahnung);
    if (feld == QLatin1String("INVOICE_DUNNING_STATE"))
        return v.Faelligkeit;
    // A field name without a branch above ends here as an empty value.
    return {};
}

} // namespace

MahnungsVorgangsModell::MahnungsVorgangsModell(TAusgewaehlteMahnungsVorgangsListe &Zeilen, Liste Art, QObject *parent)
    : QAbstractTableModel(parent), m_zeilen(Zeilen), m_art(Art)
{
    // Generic because the two tables are arrays of different length (17 and 15 entries); names and
    // types are appended together, so one index fits both lists.
    const auto uebernehmen = [this](const auto &felder) {
        for (const Feld &f : felder) {
            m_felder << QString::fromLatin1(f.name);
            m_typen << QString::fromLatin1(f.typ);
        }
    };
    if (m_art == Liste::Rechnungen)
        uebernehmen(RechnungsFelder);
    else
        uebernehmen(MahnungsFelder);
    // Looked up by name since the tick's position depends on the list: index 15 for invoices, 14
    // for letters.
    m_auswahl = int(m_felder.indexOf(QStringLiteral("SELECTED")));
}

int MahnungsVorgangsModell::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int MahnungsVorgangsModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_felder.size());
}

QVariant MahnungsVorgangsModell::data(const QModelIndex &index, int role) const
{
    // Only the display and edit roles carry a value; a row beyond the list yields an empty one.
    if (!index.isValid() || index.row() >= m_zeilen.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return wert(m_zeilen[index.row()], m_felder[index.column()]);
}

bool MahnungsVorgangsModell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Refuses every column but the tick, whatever the caller asks, which matches what flags()
    // offers the user.
    if (!index.isValid() || role != Qt::EditRole || index.column() != m_auswahl || index.row() >= m_zeilen.size())
        return false;
    m_zeilen[index.row()].Ausgewaehlt = value.toBool();
    emit dataChanged(index, index);
    return true;
}

QVariant MahnungsVorgangsModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_felder.size())
        return {};
    // The raw field name serves both as caption and as the key under which the grid can find the
    // column.
    if (role == Qt::DisplayRole || role == grid::FieldNameRole)
        return m_felder[section];
    if (role == grid::ValueTypeRole)
        return m_typen[section];
    return {};
}

Qt::ItemFlags MahnungsVorgangsModell::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags f = QAbstractTableModel::flags(index);
    return index.column() == m_auswahl ? f | Qt::ItemIsEditable : f;
}

void MahnungsVorgangsModell::AuswahlSetzen(bool An, const QVector<int> &Zeilen)
{
    // Rows out of range and rows already in the wanted state are skipped, so only real changes are
    // signalled, one cell at a time.
    for (int r : Zeilen)
        if (r >= 0 && r < m_zeilen.size() && m_zeilen[r].Ausgewaehlt != An) {
            m_zeilen[r].Ausgewaehlt = An;
            emit dataChanged(index(r, m_auswahl), index(r, m_auswahl));
        }
}

void MahnungsVorgangsModell::AlleSetzen(bool An)
{
    for (TAusgewaehlterMahnungsVorgang &v : m_zeilen)
        v.Ausgewaehlt = An;
    // One signal covers the tick column from first to last row; with an empty list the last row
    // would be -1 and there is no valid index to report.
    if (!m_zeilen.isEmpty())
        emit dataChanged(index(0, m_auswahl), index(int(m_zeilen.size()) - 1, m_auswahl));
}

} // namespace ferolt::dunning
