#pragma once

// The report templates: files with their header, their collections and choice, and the
// reporting data module.

#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"
