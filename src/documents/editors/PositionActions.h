#pragma once

// The position tool bar of a document editor: an empty row inserted, the selection deleted,
// cut, copied and pasted through the editor's position clipboard, a row moved up, down, to the
// top or the bottom, the numbers reset, products inserted from a batch, the price pick and the
// re-pricing; and the grid as drag source and drop target between open documents. Every
// command tests the document's read-only state when it runs.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QObject>
#include <functional>
#include <QStringList>
#include <memory>

class QAction;
class QToolBar;
class QWidget;
class TDBZwischenAblage;
class PositionDragDrop;

namespace ferolt::editors {

class PositionsGrid;
class PositionPricing;

class PositionActions : public QObject
{
    Q_OBJECT
public:
    PositionActions(PositionsGrid &grid, PositionPricing &pricing, QWidget *toolBarParent = nullptr);
    ~PositionActions() override;

    // The clipboard and the drag of the grid's document let go of, and made for the grid's next one.
    void loslassen();
    void binden();

    QToolBar *toolBar() const { return m_toolBar; }
    // The action of that object name ("ActionPositionKopieren" ...), or null.
    QAction *action(const QString &name) const;
    TDBZwischenAblage &zwischenablage() const { return *m_ablage; }
    PositionDragDrop &dragDrop() const { return *m_drag; }

    void LeerePositionEinfuegen();
    void AuswahlLoeschen();
    void PositionAusschneiden();
    void PositionKopieren();
    void PositionEinfuegen();
    void PositionAufwaerts();
    void PositionAbwaerts();
    void PositionAlsErste();
    void PositionAlsLetzte();
    void PositionsNummernZuruecksetzen();
    // The batch dialog, then the products inserted.
    void AusProduktStapelEinfuegen();
    // The products of a batch as positions: the empty last row takes the first. The numbers
    // of products another user holds (skipped) are returned and named in a message.
    // With PreiszeilenRabatt (a product list for a new document) each row takes the discount of
    // its own price row instead of the one the row carried.
    QStringList ProduktStapelEinfuegen(const TProduktStapel &Stapel, bool PreiszeilenRabatt = false);
    void PositionsPreiseAktualisieren();
    // The enabling by the focused row and the selection.
    void AktionenAktualisieren();
    // After every product batch, also one that stopped on an error (invoices: the limit
    // warning, forced).
    std::function<void()> nachProduktStapel;

private:
    QAction *neueAktion(const QString &name, const QString &hinweis, void (PositionActions::*befehl)());
    void spracheAuswahlBauen();
    // The menu's check and the button's text follow the grid's language, however it changed.
    void spracheZeigen();
    bool schreibgeschuetzt() const;
    void verschieben(int zielZeile, int fokusDanach);
    void nachEinfuegen();
    // The selected rows deleted from the query.
    void auswahlEntfernen();

    PositionsGrid &m_grid;
    PositionPricing &m_preise;
    QToolBar *m_toolBar;
    QAction *m_sprachAktion = nullptr;
    std::unique_ptr<TDBZwischenAblage> m_ablage;
    std::unique_ptr<PositionDragDrop> m_drag;
};

} // namespace ferolt::editors
