#pragma once

// The positions area of a document editor as one widget: the position tool bar above the
// positions grid, with the pricing of its lines. The editing frame takes it as its lower half.

#include <QWidget>

namespace ferolt::processing { class PositionDocumentModule; }
namespace ferolt::documenteditors { class DocumentEditingFrameBase; }

namespace ferolt::editors {

class PositionsGrid;
class PositionPricing;
class PositionActions;

class PositionsBereich : public QWidget
{
    Q_OBJECT
public:
    PositionsBereich(processing::PositionDocumentModule &module, QWidget *parent = nullptr);
    ~PositionsBereich() override;

    PositionsGrid &grid() const { return *m_grid; }
    PositionPricing &preise() const { return *m_preise; }
    PositionActions &aktionen() const { return *m_aktionen; }

    // Kept with an editing frame: let go of its document, bound to the next one of the kind.
    void loslassen();
    void binden(processing::PositionDocumentModule &module);

private:
    PositionsGrid *m_grid;
    PositionPricing *m_preise;
    PositionActions *m_aktionen;
};

// The area set into a host widget (filling it); the host owns it.
QWidget *PositionsBereichEinsetzen(processing::PositionDocumentModule &module, QWidget *host);

// The area as the positions part of an editing frame: the frame's re-pricing, price columns and
// summary bar are tied to the area's pricing and grid. Before the frame's set-up.
PositionsBereich *PositionsBereichInFrameEinsetzen(documenteditors::DocumentEditingFrameBase &Frame);

} // namespace ferolt::editors
