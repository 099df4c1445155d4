#pragma once

// The member records of the label-row dialogs: table, savepoints, texts and rules per table.

#include "01_Stammdaten/02_Artikelverwaltung/LabelRowEditor.h"

namespace ferolt::lookupdialogs {

const products::LabelRowMember &productUnitMember();
const products::LabelRowMember &salutationMember();
const products::LabelRowMember &titleMember();
const products::LabelRowMember &letterSalutationMember();
const products::LabelRowMember &countryMember();
const products::LabelRowMember &deliveryTermsMember();
const products::LabelRowMember &exemptionReasonMember();
const products::LabelRowMember &paymentTermsMember();

} // namespace ferolt::lookupdialogs
