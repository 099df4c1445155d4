#pragma once

// The list page of the letters (work area iabBriefe): the document list base with the letter's
// columns (date, recipient, subject, the German body), no amounts and no conversion states.

#include "documents/editors/DocumentListFrame.h"

namespace db { class FbTransaction; }

namespace ferolt::letters {

class TFR_BriefeDM : public documenteditors::DocumentListData
{
public:
    TFR_BriefeDM();
    QString ListenSql(bool eingeschraenkt) const override;
};

class TFR_Briefe01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Briefe01(TFR_BriefeDM &data, QWidget *parent);
};

// The work area's entries: the data module made, the page shown into the panel, closed, freed.
// The letters with their contact's number (letters to a typed recipient included); with the
// period bound as DATE_FROM / DATE_TO when restricted. No order.
QString BriefAbfrage(bool eingeschraenkt);

void BriefeListeVorbereiten();
QWidget *BriefeListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void BriefeListeSchliessen();
void BriefeListeFreigeben();
TFR_Briefe01 *BriefeFrame();
TFR_BriefeDM *BriefeDaten();

} // namespace ferolt::letters
