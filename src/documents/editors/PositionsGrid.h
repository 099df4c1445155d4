#pragma once

// The positions grid of a document editor: the module's positions query in a grid view whose
// columns follow the kind's traits, cells editable by the row's position type, one empty row
// kept at the end, the product number chosen from the docked product list and the description
// shown in one language. Every edit of a price-relevant cell goes to the line recalculation,
// which the pricing installs (PositionPricing); the kinds with positions reuse it unchanged.

#include <QPointer>
#include <QSet>
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace grid {
class DatasetModel;
class GridColumn;
class GridControl;
class GridView;
}
namespace db {
class DataSet;
class FbError;
}
class TFO_RichEditPopup01;
class TRichEditPopupDatenQuelle;
namespace ferolt::processing { class PositionDocumentModule; }
namespace ferolt::documents { struct DocumentKindTraits; }
namespace ferolt::products {
class TFO_ProdukteAuswahlAnzeigen01;
class TFO_ProdukteAuswahlAnzeigenDM;
}

namespace ferolt::editors {

// What a line's recalculation is given: the discount reset when none is given, a given price of
// 0 meant as the price, the price in the document's currency (0: determine it), the discount
// (-1: keep or determine), the row's VAT code as the user's choice, and a stored row currency kept.
struct Neuberechnung
{
    bool RabattZuruecksetzen = false;
    bool PreisIstNull = false;
    double Preis = 0;
    double Rabatt = -1;
    bool MwStCodeVorgegeben = false;
    bool PositionsWaehrungBeibehalten = false;
};

// Whether posting a position failed on the product reference (the constraint name given in
// quotes) because another user holds the product row: a lock conflict, or the reference
// refused although the product was just read.
bool gehaltenesProdukt(const db::FbError &Fehler, const QString &Constraint);

class PositionsGrid : public QWidget
{
    Q_OBJECT
public:
    PositionsGrid(processing::PositionDocumentModule &module, QWidget *parent = nullptr);
    ~PositionsGrid() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public:

    processing::PositionDocumentModule &modul() const { return *m_modul; }

    // The grid let go of its document (a kept editing frame) and bound to the next one of the
    // same kind: everything of the last document goes, the grid shows what a new one would.
    void loslassen();
    void binden(processing::PositionDocumentModule &module);
    const documents::DocumentKindTraits &traits() const;
    grid::GridControl *gridControl() const { return m_grid; }
    grid::GridView *view() const { return m_view; }
    grid::DatasetModel *model() const { return m_model.get(); }
    db::DataSet &positionen() const;
    db::DataSet &kopf() const;

    // Read-only with a reason (the document is locked after its output): the grid's tooltip says
    // it, and typing into a cell, which opens nothing, shows it at once.
    void setReadOnly(bool on, const QString &grund = QString());
    bool readOnly() const { return m_readOnly; }
    QString readOnlyReason() const { return m_readOnly ? m_sperrGrund : QString(); }

    // The rows read again from the query (after writes through it); the focused row stays.
    void neuLesen();
    // The view row of the focused record, and the focus set (the query follows it).
    int fokusZeile() const;
    void fokusSetzen(int zeile);
    // The query stands on the record of the view row; false when there is none.
    bool zeileAnsteuern(int zeile);
    int zeileZuID(std::int32_t id) const;
    // The open cell written and closed, as Return writes it; false when none was open.
    bool offeneZelleSchreiben();

    // Appends the empty last row when the last row is filled: 0 appended, -1 not.
    std::int8_t LeerZeileAnfuegen();
    // A new product row in editing: one piece, the document's discount, no VAT when exempt.
    void ProduktZeileVorbelegen();
    // Posts and numbers every row anew (POSID, POSNO unless typed).
    void PositionenNummerieren();
    // The main position of an alternative on the focused row: the nearest normal or free row above.
    std::int32_t HauptPositionsIDErmitteln() const;
    // Shows the free number column on free products, the product drop-down on the others.
    void ProduktNummernSpalteUmschalten();
    // Whether the cell of the view row may be typed into (by the row's position type).
    bool zelleBearbeitbar(int zeile, const QString &spalte) const;
    // Whether the view row is the empty last row to type into, nothing typed into it yet: it
    // shows blank rather than its defaults (number, type, amount, VAT).
    bool istUnberuehrteEingabeZeile(int zeile) const;
    // The row of the position ID shows its defaults from now on, as a row typed into does.
    void alsBeruehrtZeigen(std::int32_t id);

    // A value typed into a cell, by the grid's own edit path: false when the cell refused it.
    bool eingeben(int zeile, const QString &spalte, const QVariant &wert);
    // The ID of the product of that number the kind offers; 0 when there is none.
    int ProduktZurNummer(const QString &Nummer) const;
    // The product chosen in the drop-down of the focused row: taken over, priced, the next empty
    // row appended. 0; -1 refused (read-only, chain, held by another user, database error).
    std::int8_t ProduktUebernehmen(std::int32_t ProduktID);

    // The description language slot shown (1 German .. 8 Italian).
    int sprache() const { return m_sprache; }
    void SpracheSetzen(int slot);
    // The unit price columns of the frame's price kind and currency shown, the others hidden.
    // The display formats of quantities, percentages and amounts: the basic settings', for foreign
    // amounts the document currency's; the reduced total shows rounded to the unit-price places.
    void FormateSetzen();
    // The VAT codes offered and shown as the rates of the head's country (the firm's when the
    // head has none) in force this year.
    void MehrwertSteuerSpalteFuellen();
    void PreisSpaltenZeigen(const QStringList &Sichtbar);
    // Net mode: the head's price kind 1 (else gross).
    bool nettoModus() const;
    // The rate of the query's row: its own for a catalogue row priced in a currency of its own,
    // else the head's.
    double zeilenKurs() const;

    // Hooks: the line recalculation and the totals (PositionPricing), the check after a product
    // pick, and what follows a change of the focused row (the position actions).
    std::function<std::int8_t(const Neuberechnung &)> positionNeuBerechnen;
    std::function<void()> gesamtWerteAktualisieren;
    std::function<void()> nachProduktwahl;
    std::function<void()> fokusGeaendert;
    // The shown description language changed (a choice, a customer's language, a new document).
    std::function<void()> spracheGeaendert;

    // The handlers of focus changes on or off around bulk work.
    void GridViewEreignisseWechseln(bool Aktiv) { m_ereignisse = Aktiv; }
    bool ereignisseAktiv() const { return m_ereignisse; }

private:
    void spaltenAnlegen();
    // The columns as made, then the document's rows, price column, formats and lock.
    void dokumentAnbinden();
    void listenFreigeben();
    bool zelleSchreiben(int record, int column, const QVariant &wert);
    std::int8_t neuBerechnen(const Neuberechnung &n);
    // A free row's recalculation with the unit price typed into it.
    Neuberechnung getippterPreis() const;
    void typGeaendert();
    void fokusWechsel(int zeile);
    void produktPopupOeffnen(grid::GridColumn *c);
    void produktPopupSchliessen(grid::GridColumn *c);
    void beschreibungPopupOeffnen(grid::GridColumn *c);
    void beschreibungPopupSchliessen(grid::GridColumn *c);
    void postenWennNoetig();
    // Up or Down: the open cell written, the next or previous row focused and its first cell opened.
    bool zeilenSchritt(int schritt);
    // What a row gone to by Up or Down opens: a text row's description, else the quantity.
    void ersteZelleOeffnen(int zeile);
    // Left or Right with no cell open: the next shown cell of the row, the product number and
    // the description opened as they are reached.
    bool zellenSchritt(int schritt);

    processing::PositionDocumentModule *m_modul;
    grid::GridControl *m_grid;
    grid::GridView *m_view = nullptr;
    std::unique_ptr<grid::DatasetModel> m_model;
    products::TFO_ProdukteAuswahlAnzeigen01 *m_produktForm = nullptr;
    products::TFO_ProdukteAuswahlAnzeigenDM *m_produktDM = nullptr;
    // The rich-text pop-up of the description columns, made when first opened.
    TFO_RichEditPopup01 *m_beschreibung = nullptr;
    std::unique_ptr<TRichEditPopupDatenQuelle> m_beschreibungsQuelle;
    // A free product's number, kept while its description pop-up is open: cancelling the row
    // must not lose it.
    QString m_freieProduktNummer;
    bool m_readOnly = false;
    QString m_sperrGrund;
    bool m_ereignisse = true;
    bool m_schreibt = false;
    int m_sprache = 1;
    int m_letzterFokus = -1;
    // Rows a cell was written into: an empty row typed into shows what it holds.
    QSet<qint64> m_beruehrt;
    // Each column as made (in its order): what a person or a language choice may change.
    struct SpaltenStand
    {
        grid::GridColumn *spalte;
        bool sichtbar, auswaehlbar;
        int breite;
    };
    std::vector<SpaltenStand> m_spaltenAnfang;
};

} // namespace ferolt::editors
