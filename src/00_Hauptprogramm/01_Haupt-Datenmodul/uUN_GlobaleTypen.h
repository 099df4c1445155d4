#pragma once

// The shared vocabulary: enumerations, typed constants and the plain records subsystems hand
// to each other.
#include "VocabularyConstants.h"
#include "VocabularyEnums.h"
#include "VocabularyRecords.h"
