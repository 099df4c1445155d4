/*
 * Builds the positions area as a widget with the tool bar above the grid, and connects it to an
 * editing frame through function hooks. The grid comes first, the pricing works on the grid, and
 * the actions use both. The frame's hooks call into pricing, grid and actions, while a few hooks
 * of the pricing and the actions call back into the frame. When a frame is kept for the next
 * document, the area must be let go before the old module ends and bound again before it is used.
 */
#include "PositionsBereich.h"
#include "DocumentEditingFrameBase.h"
#include "FrameParts.h"
#include "PositionActions.h"
#include "PositionPricing.h"
#include "PositionsGrid.h"

#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::editors {

// The members are built in the order the header declares them, grid, pricing, actions, and each
// later one takes a reference to the earlier ones. Reordering the declarations would pass on
// pointers that are not set yet.
PositionsBereich::PositionsBereich(processing::PositionDocumentModule &module, QWidget *parent)
    : QWidget(parent), m_grid(new PositionsGrid(module, this)), m_preise(new PositionPricing(*m_grid, this)),
      m_aktionen(new PositionActions(*m_grid, *m_preise, this))
{
    setObjectName(QStringLiteral("PositionsBereich"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_aktionen->toolBar());
    layout->addWidget(m_grid, 1);
}

PositionsBereich::~PositionsBereich() = default;

QWidget *PositionsBereichEinsetzen(processing::PositionDocumentModule &module, QWidget *host)
{
    auto *bereich = new PositionsBereich(module, host);
    if (host) {
        auto *layout = host->layout() ? host->layout() : new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bereich);
    }
    return bereich;
}

namespace {

// The frame's re-pricing, price columns, summary bar and lock tied to the area's pricing and grid.
void anFrameBinden(documenteditors::DocumentEditingFrameBase &frame, PositionsBereich *bereich)
{
    // The hooks hold plain pointers to the area's parts and to the frame, so neither side may call
    // them once the other is gone. Each one is assigned, not added, so running this again for the
    // next document replaces the old hooks.
    PositionPricing *preise = &bereich->preise();
    PositionsGrid *grid = &bereich->grid();
    frame.AllePositionsPreiseAktualisieren = [preise](bool beibehalten) { preise->AllePositionsPreiseAktualisieren(beibehalten); };
    frame.ProduktdatenInAllePositionenUebernehmen = [preise] { preise->ProduktdatenInAllePositionenUebernehmen(); };
    frame.PositionsPreiseInFremdwaehrungUmrechnen = [preise] { preise->PositionsPreiseInFremdwaehrungUmrechnen(); };
    frame.RabattAufPositionenUebertragen = [preise](double rabatt) { preise->RabattAufPositionenUebertragen(rabatt); };
    frame.BefreiungAufPositionenUebertragen = [preise](std::int32_t id) { preise->UmsatzsteuerBefreiungUebernehmen(id); };
    frame.MehrwertSteuerSpalteFuellen = [grid] { grid->MehrwertSteuerSpalteFuellen(); };
    frame.LieferterminAufPositionenUebertragen = [preise](const QVariant &datum) { preise->LieferterminAufPositionenUebertragen(datum); };
    frame.PreisSpaltenGeaendert = [grid](const QStringList &spalten) { grid->PreisSpaltenZeigen(spalten); };
    preise->summenGeaendert = [f = &frame] { f->GesamtWertLabelsPositionieren(); };
    preise->vorgangsWaehrungGewechselt = [f = &frame] { f->VorgangsWaehrungUebernehmen(); };
    bereich->aktionen().nachProduktStapel = [f = &frame] {
        if (f->Zusammenfassung()->refreshWarnings)
            f->Zusammenfassung()->refreshWarnings(true);
    };
    // Called from outside the grid (the window, after the preview took the empty rows away): the
    // grid reads its rows anew before it looks at the last one.
    frame.LeerZeileAnfuegen = [grid] {
        grid->neuLesen();
        grid->LeerZeileAnfuegen();
    };
    frame.PositionsSpracheSetzen = [grid](int sprache) { grid->SpracheSetzen(sprache); };
    frame.PositionenSperren = [grid, a = &bereich->aktionen()](bool nurLesen, const QString &grund) {
        grid->setReadOnly(nurLesen, grund);
        a->AktionenAktualisieren();
    };
    frame.ProduktStapelEinfuegen = [a = &bereich->aktionen()](const TProduktStapel &s, bool eigenerRabatt) {
        a->ProduktStapelEinfuegen(s, eigenerRabatt);
    };
}

} // namespace

void PositionsBereich::loslassen()
{
    // The reverse of the order in binden: the grid drops its module pointer in loslassen, and its
    // dataset accessors cannot be used after that.
    m_aktionen->loslassen();
    m_grid->loslassen();
}

void PositionsBereich::binden(processing::PositionDocumentModule &module)
{
    m_grid->binden(module);
    m_aktionen->binden();
}

PositionsBereich *PositionsBereichInFrameEinsetzen(documenteditors::DocumentEditingFrameBase &frame)
{
    auto *bereich = new PositionsBereich(frame.Modul());
    frame.positionsAreaEinsetzen(bereich);
    anFrameBinden(frame, bereich);
    // A kept frame keeps its area: the next document of the kind is bound to it.
    frame.PositionsBereichLoslassen = [bereich] { bereich->loslassen(); };
    // The module is asked from the frame at the time of the call, so the area gets the frame's
    // present document.
    frame.PositionsBereichErneuern = [f = &frame, bereich] {
        bereich->binden(f->Modul());
        anFrameBinden(*f, bereich);
    };
    return bereich;
}

} // namespace ferolt::editors
