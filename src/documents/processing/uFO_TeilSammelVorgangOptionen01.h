#pragma once

// The options of a conversion (one source document: which kinds to make, which positions with
// which amounts, what follows) and of a collective document (which source kinds, customer or
// supplier and period, which positions of any number of documents). The dialog writes nothing:
// its data module holds the choice and turns it into the results the caller consumes.

#include "documents/model/uUN_VorgangsTypen.h"
#include "platform/ui/FormBase.h"

#include <QDate>
#include <QDateTime>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class GridColumn;
class GridControl;
class GridView;
} // namespace grid
namespace ferolt::ui { class BalloonHint; }

namespace ferolt::processing {

class TFO_TeilSammelVorgangOptionenDM;

// The period of a range of the date filter (its value: 0 last year, 1 this year, 2 last month,
// 3 this month, 4 last week, 5 this week, 6 yesterday, 7 today, 100 + n the last n days), from
// 00:00:00.000 of the first day to 23:59:59.999 of the last; weeks run Monday to Sunday.
void ZeitraumErmitteln(int Wert, const QDate &Heute, QDateTime &Von, QDateTime &Bis);
// Today for the date filter; empty: the system's date (tests put in their own).
std::function<QDate()> &heuteFuerZeitraeume();
// A group row's caption with the markers of the processable views put into words.
QString GruppenUeberschrift(const QString &Text);

class TFO_TeilSammelVorgangOptionen01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_TeilSammelVorgangOptionen01(TFO_TeilSammelVorgangOptionenDM &dm, QWidget *parent = nullptr);
    ~TFO_TeilSammelVorgangOptionen01() override;

    // The grid's amount cell of a row and kind may be typed into now.
    bool MengeBearbeitbar(int Zeile, documents::TVorgangsArt Art) const;
    bool ZielAktiv(documents::TVorgangsArt Art) const;
    // The SELECTED tick of a data row as the user sets it.
    void PositionAuswaehlen(int Zeile, bool Ausgewaehlt);
    // An amount as the user leaves its cell: blank 0, negative its absolute value.
    void MengeEingeben(int Zeile, documents::TVorgangsArt Art, double Menge);
    void StatusAnzeigeAktualisieren();
    // The view row of a source position, -1 when none.
    int ZeileZuPosition(documents::TVorgangsArt Art, std::int32_t PositionsID) const;

    QGroupBox *cxGroupBoxSammelVorgang = nullptr, *cxGroupBoxZuErstellendeVorgaenge = nullptr,
              *cxGroupBoxPositionen = nullptr, *cxGroupBoxBearbeitungsOptionen = nullptr;
    QLabel *cxLabelQuellen = nullptr, *cxLabelZiele = nullptr, *cxLabelEKVorgaenge = nullptr;
    // In the order of ZielVorgangsArten(): quote, order, delivery note, invoice, credit note,
    // price request, purchase order.
    std::array<QCheckBox *, 7> CheckBoxZiel{};
    std::array<QLabel *, 7> StatusZiel{};
    std::array<QCheckBox *, 7> CheckBoxQuelle{};
    QCheckBox *cxCheckBoxKontakt = nullptr, *cxCheckBoxDatum = nullptr;
    QLineEdit *cxTextEditKontakt = nullptr;
    QPushButton *cxButtonKontakt = nullptr;
    QComboBox *cxImageComboBoxZeitraum = nullptr;
    QDateEdit *cxDateEditVon = nullptr, *cxDateEditBis = nullptr;
    grid::GridControl *cxGridPositionen = nullptr;
    grid::GridView *cxGridPositionenDBTableView = nullptr;
    QAction *ActionAlleAuswaehlen = nullptr, *ActionAlleAbwaehlen = nullptr, *ActionAuswahlUmkehren = nullptr,
            *ActionUebernehmen = nullptr, *ActionAbbrechen = nullptr;
    std::array<QRadioButton *, 3> RadioButtonOption{};
    ui::BalloonHint *BalloonHint1 = nullptr;
    documents::TVorgangsEintraege priv_GesperrteVorgaenge;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public:
    void done(int result) override;

private:
    class Model;
    class StelleHalten;
    void aufbauen();
    void zieleEinrichten();
    void sammelVorgangEinrichten();
    void quellenVorbelegen();
    void QuellVorgangsartenUebernehmen();
    void zielAngeklickt(int Index, bool Aktiv);
    void quelleAngeklickt(int Index, bool Aktiv);
    void zielSpaltenAktivieren(documents::TVorgangsArt Art, bool Aktiv);
    void mengenAktualisieren(std::int32_t EntryID, documents::TVorgangsArt Art, bool Fuellen);
    void auswahlAktualisieren(int Typ);
    void positionenNeuEinlesen();
    void KontaktFilterWaehlen();
    void kontaktAngeklickt(bool Aktiv);
    void zeitraumGewaehlt();
    void datumGeaendert(bool VonGeaendert);
    void DatumsFilterAnwenden();
    void datumsFilterAngeklickt(bool Aktiv);
    bool sperren(documents::TVorgangsArt Art, std::int32_t ID);
    void freigeben(documents::TVorgangsArt Art, std::int32_t ID);
    // Locks the documents with selected rows the dialog does not hold yet; false at the first
    // in use, whose rows are unselected.
    bool ausgewaehlteVorgaengeSperren();
    void GesperrteVorgaengeFreigeben();
    bool ergebnisseUebernehmen();
    void optionenRegelAnwenden();

    TFO_TeilSammelVorgangOptionenDM &m_dm;
    Model *m_model = nullptr;
    std::array<grid::GridColumn *, 7> m_mengenSpalten{}, m_statusSpalten{};
    std::array<bool, 7> m_aktiv{};
    bool m_gezeigt = false;
    bool m_schliessen = false;
};

} // namespace ferolt::processing
