#include "configuration/numberranges/uFO_NummernkreisVerwaltungNeuBearbeitenDM.h"

#include <gtest/gtest.h>

using namespace ferolt::numberranges;

TEST(NumberRangeTemplateStorage, NoModuleWithoutAnEntry) { EXPECT_EQ(TFO_NummernkreisVerwaltungNeuBearbeitenDM::instance(), nullptr); }
