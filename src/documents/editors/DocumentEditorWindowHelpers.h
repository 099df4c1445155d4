#pragma once

// Small helpers the editor window's files share.

#include "documents/model/uUN_VorgangsTypen.h"

namespace db { class DataSet; }
namespace ferolt::processing { class DocumentEditingModule; }

namespace ferolt::documenteditors {

class DocumentEditingFrameBase;

// Whether the user holds the kind's right of the action ("Neu", "Bearbeiten", ...).
bool recht(documents::TVorgangsArt art, const char *aktion);
// Posts the data set when it is being edited.
void postenFallsInBearbeitung(db::DataSet *d);
// The editing frame of a module, if it is one of the family.
DocumentEditingFrameBase *frameBasis(processing::DocumentEditingModule *m);

} // namespace ferolt::documenteditors
