#pragma once

// The staging tables of the data import: the names bound to each data kind, which columns the
// program fills itself, which never serve as duplicate criteria, and the target field lists built
// from a staging table's columns and their captions.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QString>

namespace db {
class FbTransaction;
}

// The names one data kind works with; empty where the kind has none.
struct TImportTabellenNamen
{
    QString Anzeigetext, ImportTabelle, ImportGenerator, ZielTabelle, ZielGenerator, SchluesselFeld, NummernFeld;
};

const TImportTabellenNamen &ImportTabellenNamen(TImportDatenArt Art);

// Empties every staging table that exists, in the given transaction; a failure is raised as a
// FeroltException with the database's text.
void ImportTabellenLeeren(db::FbTransaction &Transaktion);

// The column of a staged contact or product that tells its kind (company or private person,
// product or service); empty for the other kinds.
QString ArtSpalte(TImportDatenArt Art);

bool IstInternesImportFeld(TImportDatenArt Art, const QString &FeldName);
bool IstKeinDublettenFeld(TImportDatenArt Art, const QString &FeldName);

// The declared type of every column of the table in the order of "select *", as isql writes it
// ("VARCHAR(150)", "DOUBLE PRECISION", "NUMERIC(8,2)", "BLOB SUB_TYPE 1"); "BOOLEAN" for a
// column of the flag domain. Pairs of column name and type text.
QList<QPair<QString, QString>> DeklarierteSpaltenTypen(db::FbTransaction *Transaktion, const QString &Tabelle);

// Builds the offered and internal fields of the kind's staging table; with MitWerteListe and
// the kind's entry of WerteFelder still empty, that entry gets the offered and internal columns
// that hold at least one value and may serve as duplicate criteria. 0; database errors pass on.
int ZielFelderErmitteln(db::FbTransaction *Transaktion, TImportDatenArt Art, TImportFelderGrid &Angeboten,
                        TDublettenFelder *WerteFelder, bool MitWerteListe, TImportFelderIntern &Intern);
