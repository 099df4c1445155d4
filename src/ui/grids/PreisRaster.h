#pragma once

// The editable grid of price rows that the product editor and the contact editor share: the
// rows of a live dataset with their amounts, cells that write into the dataset at once, the
// check of a second row with the same key and quantity (its balloon blocks the cursor keys
// until the quantity is typed again), the discount kept within 0 to 100, Down on a complete last
// row that asks for the next row, and the question before purchase prices are deleted.

#include <QList>
#include <QPair>
#include <QString>
#include <QTableWidget>
#include <QVariant>
#include <functional>
#include <memory>

class QMenu;
namespace db {
class DataSet;
}
namespace grid {
class GridControl;
class ServerQuery;
}
namespace memtable {
class MemTable;
}

namespace ferolt::ui {

class BalloonHint;

struct PreisSpalte
{
    enum class Art { Text, Zahl, Auswahl, Symbol };
    QString feld;
    QString titel;
    Art art = Art::Text;
    // Auswahl: value and text of each entry.
    QList<QPair<QVariant, QString>> eintraege = {};
    int nachkommastellen = 2;
    bool nurLesen = false;
    // Not a column of the dataset: its value comes from ungebundenerWert.
    bool ungebunden = false;
    // Zahl: a display format of the firm (its quantity places) in place of nachkommastellen.
    QString anzeigeFormat = {};
};

// Discount entry: empty stays empty, above 100 gives 100, below 0 gives 0.
QVariant RabattBegrenzen(const QVariant &eingabe);
// The share of a valuation price: empty, above 100 or below 0 gives 100.
double BewertungsAnteilBegrenzen(const QVariant &eingabe);
// The question before deleting price rows; with purchase prices used by calculations the long form.
QString PreiseLoeschenFrage(bool KalkulationenBetroffen);
// Runs the appending when the list is empty and may be written.
bool StandardZeileWennLeer(bool leer, bool schreibschutz, const std::function<void()> &anfuegen);

class TPreisRaster : public QTableWidget
{
    Q_OBJECT
public:
    explicit TPreisRaster(QWidget *parent = nullptr);
    ~TPreisRaster() override;

    // The dataset is not owned; Meldung is the post's message ("... [%s]").
    void setDataSet(db::DataSet *dataSet, const QString &Meldung);
    db::DataSet *dataSet() const { return m_ds; }
    void setSpalten(const QList<PreisSpalte> &spalten);
    const QList<PreisSpalte> &spalten() const { return m_spalten; }
    int spalteZuFeld(const QString &feld) const;
    // The field whose equal value with an equal quantity makes a duplicate (contact or product).
    void setSchluesselFeld(const QString &feld) { m_schluessel = feld; }
    void setDoppeltText(const QString &kopf, const QString &text);
    void setNurLesen(bool an);
    bool nurLesen() const { return m_nurLesen; }
    // Rows without amounts (no right to see prices).
    void setBetraegeVerbergen(bool an) { m_betraegeVerbergen = an; }

    // Reads the rows of the dataset again.
    void neuLaden();

    // A header click sorts on the server by the column's field (fields without origin qualified
    // with the table); a second click turns the direction. Off until a table is given.
    void setServerSortierung(const QString &tabellenname);
    // The click on a column's header as the user does it; false when the column cannot sort.
    bool nachSpalteSortieren(int spalte);
    // The field sorted by ("" for none) and its direction.
    QString sortierFeld() const { return m_sortFeld; }
    bool sortierungAbsteigend() const { return m_sortAbsteigend; }

    // The rows as shown (visible columns, their texts) as a grid of the grid component, for the
    // print and export entries of the grid actions; it follows each reload. Its popup menu is the
    // context menu built last. Made anew on each call.
    grid::GridControl *aktionsGrid();
    // Builds the context menu (the owner adds its entries through kontextMenueFuellen); the
    // menu stays owned by the grid until the next one.
    QMenu *kontextMenueAufbauen();
    std::function<void(QMenu *menu)> kontextMenueFuellen;
    int preisID(int zeile) const;
    int fokussierteID() const;
    QList<int> ausgewaehlteIDs() const;
    bool zeileZuID(int id);
    QVariant wert(int zeile, const QString &feld) const;

    // Writes a cell as the user does it (the rules included). False when nothing was written (a
    // quantity whose tier another row has is refused with the balloon).
    bool zelleSetzen(int zeile, const QString &feld, const QVariant &wert);
    // True when another row has the same key and quantity.
    bool MengeDoppelt(int zeile, double menge) const;
    bool TempFehlerhafteMenge() const { return m_fehlerhafteMenge; }
    // A currency chosen for a row whose tier it would make a duplicate is shown, not stored, until
    // the row gets a quantity of its own or another currency. Melden shows the hint again and
    // tells whether one is held (an editor's "Speichern" then stays: it would store the former).
    bool WaehrungZurueckgehalten() const { return m_waehrungsZeile >= 0; }
    bool zurueckgehalteneWaehrungMelden();

    // "Auswahl löschen": for purchase prices the sales-price calculations that use a selected
    // row are looked up (KalkulationenZuEKPreis gives the calculated sales prices of a purchase
    // price); the question follows; on Yes those calculations go first (KalkulationLoeschen, 0
    // when deleted; the first failure stops before any row goes), then the selected rows.
    // The number of rows deleted; -1 when declined or stopped.
    int AuswahlLoeschen(bool Einkaufspreise, const std::function<QList<int>(int)> &KalkulationenZuEKPreis,
                        const std::function<int(int)> &KalkulationLoeschen);
    BalloonHint *balloon() const { return m_balloon; }

    // Whether the cell may be typed (beside read-only and the column's own flag).
    std::function<bool(int zeile, const QString &feld)> zelleEditierbar;
    // Before a cell is written: may change the value; false leaves the row as it was.
    std::function<bool(int zeile, const QString &feld, QVariant &wert)> vorDemSchreiben;
    // Down on a complete last row; the owner appends its default row.
    std::function<void()> zeileAnfuegen;
    // The value of an unbound column for a row (by its ID).
    std::function<QVariant(int id, const QString &feld)> ungebundenerWert;
    // The text of a value in a column (currency formats, names); empty function: the default.
    std::function<QString(int zeile, const QString &feld, const QVariant &wert)> anzeigeText;

signals:
    void geschrieben(const QString &feld);
    void fokusGeaendert();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    class Delegate;
    void zeileAnzeigen(int zeile);
    QList<QVariant> zeilenWerte(int id) const;
    QString text(int zeile, const PreisSpalte &s, const QVariant &v) const;
    bool positionieren(int zeile);
    // Posts a pending edit; false when it did not go through (the row stays as typed).
    bool zeileGepostet();
    void doppeltMelden(int zeile, const QString &text);
    bool waehrungZurueckhalten(int zeile, const QVariant &waehrung);
    void zurueckgehalteneWaehrungVerwerfen();

    db::DataSet *m_ds = nullptr;
    QString m_meldung;
    QList<PreisSpalte> m_spalten;
    QString m_schluessel = QStringLiteral("CONTACTID");
    QString m_doppeltKopf, m_doppeltText;
    QList<QList<QVariant>> m_werte;
    QList<int> m_ids;
    bool m_nurLesen = false;
    bool m_betraegeVerbergen = false;
    bool m_fehlerhafteMenge = false;
    int m_waehrungsZeile = -1;
    QVariant m_gespeicherteWaehrung;
    bool m_laedt = false;
    BalloonHint *m_balloon = nullptr;
    QString m_sortTabelle, m_sortFeld, m_basisSql;
    bool m_sortAbsteigend = false;
    std::unique_ptr<grid::ServerQuery> m_sortierung;
    std::unique_ptr<memtable::MemTable> m_aktionsDaten;
    grid::GridControl *m_aktionsGrid = nullptr;
    QMenu *m_menue = nullptr;
};

} // namespace ferolt::ui
