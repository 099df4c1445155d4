#pragma once

// The tables the translation dialog edits, in the order in which they are cancelled, closed and
// saved: which page or group shows them, where their start record comes from, which columns are
// translated, which lookup caches a post marks, how a row's label is tested and what a failed
// post says.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace db {
class DataSet;
class FbTransaction;
}

namespace ferolt::translation {

// The label test of a lookup row: true when Bezeichnung is unique among the other rows' texts of
// slot Sprache (contact categories within the row's CONTACTTYPE, text blocks within its KIND).
using LabelTest = bool (*)(db::FbTransaction *t, const db::DataSet &row, const QString &Bezeichnung, std::int8_t Sprache);

struct UebersetzungsTabelle
{
    QString tabelle;                               // "SUP_TITLES"
    TUebersetzungsTyp typ;                         // uetProdukte .. uetKleinstammdaten
    QList<int> gruppen;                            // small-master-data group codes (type 5)
    qint32 TUebersetzungsOptionen::*startId;       // null: no start record
    QStringList spalten;                           // translated columns without "_Lnn", label first
    QList<TKleinstammdatenAenderungen> bereiche;   // cache areas marked by a post
    LabelTest labelTest;                           // null: products, countries
    QString speicherFehler;                        // "Fehler beim Speichern ... [%s]"
    // Texts that contacts, persons and users take over stop at the width of those columns (0: the table's own).
    int textBreite = 0;

    QString queryName() const { return QStringLiteral("IBOQuery") + tabelle; }
};

// All tables, in canonical order.
const QList<UebersetzungsTabelle> &uebersetzungsTabellen();
// The index of the table that type (and, for type 5, group) shows; -1 for none.
int uebersetzungsTabellenIndex(TUebersetzungsTyp typ, int gruppe);
// The index of a table by name; -1 for none.
int uebersetzungsTabellenIndex(const QString &tabelle);
// "LABEL" and 2 -> "LABEL_L02".
QString sprachSpalte(const QString &spalte, int slot);

} // namespace ferolt::translation
