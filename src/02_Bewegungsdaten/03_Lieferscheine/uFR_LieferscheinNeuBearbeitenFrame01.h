#pragma once

// The editing frame of one open delivery note: the family's frame with the delivery note's
// captions. A delivery note has no status rules: output leaves it editable.

#include "documents/editors/DocumentEditingFrameBase.h"

class TFR_LieferscheinNeuBearbeitenFrame01 : public ferolt::documenteditors::DocumentEditingFrameBase
{
    Q_OBJECT
public:
    TFR_LieferscheinNeuBearbeitenFrame01(QWidget *host, ferolt::processing::PositionDocumentModule &Modul);
};
