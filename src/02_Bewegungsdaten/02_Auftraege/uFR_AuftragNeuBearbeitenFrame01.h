#pragma once

// The editing frame of one open order: the family's frame with the order's captions.

#include "documents/editors/DocumentEditingFrameBase.h"

class TFR_AuftragNeuBearbeitenFrame01 : public ferolt::documenteditors::DocumentEditingFrameBase
{
    Q_OBJECT
public:
    TFR_AuftragNeuBearbeitenFrame01(QWidget *host, ferolt::processing::PositionDocumentModule &Modul);
};
