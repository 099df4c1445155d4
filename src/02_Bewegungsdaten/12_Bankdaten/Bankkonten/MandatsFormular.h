#pragma once

// The printed form "SEPA-Lastschriftmandat / SEPA Direct Debit Mandate": one A4 page over the
// one-row pipeline "Mandatdetails". The joined postal lines, the note by mandate type and the
// marks by payment kind are scripts of the report.

namespace report {
class Report;
}

namespace ferolt::bankaccounts {

inline constexpr const char *MandatdetailsPipeline = "Mandatdetails";

// Replaces the report's definition by the form.
void MandatsFormularAufbauen(report::Report &Report);

} // namespace ferolt::bankaccounts
