#pragma once

// The adaptation of users' document templates to a database step that renamed report fields or
// restructured document data: each template is loaded, its code and bindings rewritten and
// saved again under its row. Version 2 follows the renamed field aliases, version 3 the
// conversion fields that replaced the delivery and invoicing states.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <cstdint>

class TReportvorlage;
namespace db {
class FbTransaction;
}
namespace report {
class Report;
}

// A template ID below 1: every user document template. No transaction: the template module's
// own, committed per template. 0 done, 1 no template found, 253 cancelled in the progress window.
std::uint8_t DruckvorlagenAnpassenVersion2(db::FbTransaction *Transaktion, std::int32_t VorlagenID);
std::uint8_t DruckvorlagenAnpassenVersion3(db::FbTransaction *Transaktion, std::int32_t VorlagenID);

// The version-2 code patch of the main report and its direct sub-reports: 1 changed, 0 not, 254 failed.
std::uint8_t RAPFeldnamenUmbenennen(TReportvorlage &Vorlage);
// The version-3 rebinding of the data components of the report and its direct sub-reports.
void ReportPipelineFelderAnpassen(report::Report &Report, TReportArt Art);
// The version-3 code patch of the report and, recursively, its sub-reports: 1 changed, 0 not.
std::uint8_t ReportCodeAktualisieren(TReportvorlage &Vorlage);
// A component of that user name (any case) in the report's bands or in those of a direct sub-report.
bool ReportKomponenteVorhanden(const report::Report &Report, const QString &Name);
