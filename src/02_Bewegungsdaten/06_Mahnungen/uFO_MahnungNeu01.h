#pragma once

// The dunning wizard ("Mahnwesen-Assistent"): overdue invoices without a letter and the letters
// due for the next level, chosen in four steps (invoices, letters, options, summary) and turned
// into new dunning letters by the document conversions in one run on the wizard's own transaction.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "uUN_Mahnungen.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QDateTime>
#include "platform/ui/FormBase.h"
#include <QList>
#include <cstdint>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QGroupBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace db { class FbTransaction; }
namespace grid { class GridControl; class GridView; }
class TGridActionsBereitstellen;

namespace ferolt::dunning {

// One offered invoice or letter and what the wizard did with it.
struct TAusgewaehlterMahnungsVorgang
{
    std::int32_t VorgangsID = 0;
    std::int8_t VorgangsArt = 3; // 3 invoice, 5 dunning letter
    QString VorgangsNummer;
    QDateTime Datum;
    int Mahnstufe = 0;
    std::int32_t KontaktID = 0;
    std::int32_t RechnungsID = 0;
    QString Name;
    QString Ort;
    QString Strasse;
    QString SBName; // the clerk's last name
    QString APName; // the contact person's last name
    int Zahlungsstatus = 0; // invoices: PAYMENT_STATE
    int Waehrung = 0;       // CURRENCY
    double Netto = 0, NettoFW = 0; // invoices
    double Betrag = 0; // gross (invoice: deposit-reduced) in the own currency
    double BetragFW = 0; // the same in the document's currency
    double NochZuZahlen = 0; // letters: what the letter asks for (open amount, fees, interest)
    QString Faelligkeit;     // invoices: "heute fällig" / "demnächst fällig"
    QDateTime NaechsteMahnung; // letters: the day the next level is due (may be empty)
    bool Ausgewaehlt = false;
    bool DatensatzGesperrt = false;
    bool DatensatzSperreLoeschen = false;
    bool MahnstufeGroesserOderGleichAuswahl = false;
};
using TAusgewaehlteMahnungsVorgangsListe = QList<TAusgewaehlterMahnungsVorgang>;

class TFO_MahnungNeuDM
{
public:
    TFO_MahnungNeuDM();
    ~TFO_MahnungNeuDM();

    // The statements of both offer lists (the letters' takes :HIGHEST_LEVEL).
    static QString RechnungenSql();
    static QString MahnungenSql();

    db::FbTransaction *IB_TransactionMahnung() const { return m_transaktion.get(); }
    // Both offer lists at the wizard's clock: invoices without a letter ("heute fällig" first),
    // and per invoice its highest letter below the highest active level. A preselected document
    // starts ticked by its ID and kind: invoices and letters are numbered apart.
    void MemTableFuellen(const documents::TVorgangsEintraege &Vorauswahl);
    TAusgewaehlteMahnungsVorgangsListe OffeneRechnungen;
    TAusgewaehlteMahnungsVorgangsListe Mahnungen;

    // The skip rule for the ticked letters with the general level (-1 raise by one); the number to raise.
    int UeberspringenBestimmen(int Mahnstufe);
    // Locks every ticked invoice, then every ticked letter; false at the first one held elsewhere
    // (its message shown), the locks taken so far kept until the module goes.
    bool AuswahlSperrenUndPruefen();
    // The creation run: letters for the ticked invoices (linked into collective dunnings when asked),
    // committed, then the ticked letters raised, committed; the invoices take their own options
    // when given, else the letters'. The IDs in order. Each pass shows the progress window.
    QList<std::int32_t> MahnungenErstellen(const TMahnOptionen &Optionen,
                                           const std::optional<TMahnOptionen> &RechnungsOptionen = std::nullopt);

private:
    std::unique_ptr<db::FbTransaction> m_transaktion;
    void sperrenFreigeben();
};

class TFO_MahnungNeu01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_MahnungNeu01(TFO_MahnungNeuDM &DM, QWidget *parent = nullptr);
    ~TFO_MahnungNeu01() override;

    // The controls of one set of dunning options.
    struct TMahnOptionenFelder
    {
        QGroupBox *Gruppe = nullptr;
        QComboBox *Mahnstufe = nullptr;
        QDoubleSpinBox *Gebuehr = nullptr;
        QLabel *Versch = nullptr;
        // The captions go grey with the fields they name.
        QLabel *GebuehrLabel = nullptr, *ZinsPrivatLabel = nullptr, *ZinsGeschaeftlichLabel = nullptr;
        QCheckBox *Zinsen = nullptr;
        QDoubleSpinBox *ZinsPrivat = nullptr;
        QDoubleSpinBox *ZinsGeschaeftlich = nullptr;
        QCheckBox *Sammel = nullptr;
    };
    // The general options and the deviating ones for invoices (used while cxCheckAbweichend is on).
    TMahnOptionenFelder Allgemein, Abweichend;
    QCheckBox *cxCheckAbweichend = nullptr;
    QAction *ActionDruckvorschau = nullptr;

    QStackedWidget *cxPageControl = nullptr;
    // The panel "Schritte": the four steps, the current one in bold with the active sign.
    QGroupBox *cxGroupBoxSchritte = nullptr;
    QLabel *cxLabelSchritt[4] = {};
    QLabel *cxImageSchritt[4] = {};
    // Page 1 grouped by the due state ("heute fällig" first), page 2 by the next dunning day;
    // only the tick column (SELECTED) is editable, and writes straight into the data module's rows.
    grid::GridControl *cxGridRechnungen = nullptr;
    grid::GridControl *cxGridMahnungen = nullptr;
    grid::GridView *cxGridRechnungenView = nullptr;
    grid::GridView *cxGridMahnungenView = nullptr;
    QAction *ActionAlleAuswaehlen = nullptr;
    QAction *ActionAlleZuruecksetzen = nullptr;
    QAction *ActionAuswahlAktivieren = nullptr;
    QAction *ActionAuswahlDeaktivieren = nullptr;
    QComboBox *cxComboMahnstufe = nullptr;
    QDoubleSpinBox *cxEditMahngebuehr = nullptr;
    QLabel *cxLabelGebuehrVersch = nullptr;
    QCheckBox *cxCheckVerzugszinsen = nullptr;
    QDoubleSpinBox *cxEditZinsPrivat = nullptr;
    QDoubleSpinBox *cxEditZinsGeschaeftlich = nullptr;
    QCheckBox *cxCheckSammelmahnung = nullptr;
    QRadioButton *cxRadioNichtDrucken = nullptr;
    QRadioButton *cxRadioVorschau = nullptr;
    QRadioButton *cxRadioDrucken = nullptr;
    QTextEdit *cxMemoZusammenfassung = nullptr;
    QPushButton *ButtonZurueck = nullptr;
    QPushButton *ButtonWeiter = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

    void Weiter();
    void Zurueck();
    // "+" / "-": ticks or unticks the rows marked in the grid of the page shown.
    void AuswahlSetzen(bool An);
    // "Alle auswählen" / "Alle zurücksetzen": every row of the list of the page shown.
    void AlleSetzen(bool An);
    void Speichern();
    // The general options, or for invoices the deviating ones while they are ticked.
    TMahnOptionen MahnOptionenLesen(bool FuerRechnungen = false) const;
    // The preview of the invoices marked on page 1 (held elsewhere: read-only).
    void Druckvorschau();
    TVorgangsDruckOptionen Druckoption() const;
    QList<std::int32_t> ErstellteMahnungen;

private:
    TFO_MahnungNeuDM &m_dm;
    std::unique_ptr<TGridActionsBereitstellen> m_gridActions;
    void seiteZeigen(int Seite);
    void listenAnlegen(QWidget *seite1, QWidget *seite2);
    void popupZeigen(grid::GridControl *grid);
    // The grid of the page shown (none on pages 3 and 4).
    grid::GridControl *aktuellesGrid() const;
    void zusammenfassungErstellen();
    TMahnOptionenFelder optionenGruppeErzeugen(const QString &Titel, bool MitErhoehen);
    void stufeGewaehlt(const TMahnOptionenFelder &Felder);
    void abweichendFreigeben();
};

// The number of letters made (their IDs in creation order, the print choice for the caller);
// -2 cancelled or refused. A caller's transaction gets the savepoint "MahnungNeu"; the invoices
// (kind 3) and letters (kind 5) passed in start ticked.
int MahnungNeu(db::FbTransaction *Transaktion, const documents::TVorgangsEintraege &Vorauswahl, QList<std::int32_t> &ErstellteMahnungen,
               TVorgangsDruckOptionen &Druckoption);

} // namespace ferolt::dunning
