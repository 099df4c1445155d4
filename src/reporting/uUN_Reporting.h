#pragma once

// The report templates: files with their header, their collections and choice, the reporting
// data module and the preview runs.

#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Vorschauvorgang.h"
