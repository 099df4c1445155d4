#pragma once

// Service routines of the print runs: the master-detail link of two print pipelines, the default
// sub-lists of a data sheet, and the two font lists of the PDF export.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace db {
class FbTransaction;
}
namespace report {
class DataPipeline;
class Memo;
class Report;
}

// 0 linked; 255 a pipeline is absent or a field name empty, and nothing changed.
std::uint8_t PipelinesMasterDetailVerknuepfen(report::DataPipeline *MasterPipeline, report::DataPipeline *DetailPipeline,
                                              const QString &MasterFeldname, const QString &DetailFeldname);

struct TDatenblattOptionen
{
    bool Kontakte_AnschriftenAnzeigen = false;
    bool Kontakte_AnsprechpartnerAnzeigen = false;
    bool Kontakte_BankverbindungenAnzeigen = false;
    bool Kontakte_ErstellteVorgaengeAnzeigen = false;
    bool GelieferteProdukteDerLieferantenAnzeigen = false;
    bool GekaufteProdukteDerKundenAnzeigen = false;
    bool Kontakte_PreiseAnzeigen = false;
    bool Kontakte_KontaktKontenAnzeigen = false;
    bool Produkte_BilderAnzeigen = false;
    bool Produkte_VerkaufsPreiseAnzeigen = false;
    bool Produkte_EinkaufsPreiseAnzeigen = false;
    bool operator==(const TDatenblattOptionen &) const = default;
};

// The sub-lists a data sheet of customers, suppliers or products shows by default; none for
// other kinds.
TDatenblattOptionen StandardDatenblattOptionenErmitteln(TAuswertungsDatenArt DatenArt);

// The fonts not to embed: the chosen fonts of the PDF settings, or the standard fonts of the
// original platform when none are chosen.
void PDFSchriftartenAusschlussSetzen(QStringList &AusschlussListe);
// The installed fonts that were not chosen (ignoring case); empty when none are chosen.
void PDFEinzubettendeSchriftartenErmitteln(QStringList &Liste);

// Lays the report out as the page shown when no template exists: millimetres, one header band
// of that height (micrometres) holding the centred, transparent memo "(keine Daten vorhanden)",
// Arial 14, black, at the place given (micrometres; a width of 0 spans the printable width).
// The memo, for the owner's hint text.
report::Memo *FehlendeDatenReportAufbauen(report::Report &Report, const QString &ReportName, int BandHoehe, int Links,
                                          int Oben, int Breite, int Hoehe);

// The own transaction of a designer data module: stable reads ("concurrency"), never writing, on
// the company's connection; made when missing and started afresh on each call, so an owner that
// lives long (the template overview) sees what was saved since.
void DesignerLeseTransaktionErneuern(std::unique_ptr<db::FbTransaction> &Eigene);
