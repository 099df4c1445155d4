#pragma once

// The editing frame of one open quote: the family's frame with the quote's captions.

#include "documents/editors/DocumentEditingFrameBase.h"

class TFR_AngebotNeuBearbeitenFrame01 : public ferolt::documenteditors::DocumentEditingFrameBase
{
    Q_OBJECT
public:
    TFR_AngebotNeuBearbeitenFrame01(QWidget *host, ferolt::processing::PositionDocumentModule &Modul);
};
