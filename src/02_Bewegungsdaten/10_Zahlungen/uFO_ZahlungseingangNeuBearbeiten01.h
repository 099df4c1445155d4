#pragma once

// The payment editor: a payment received or paid out on one of the firm's own accounts, its
// kind, category, amount and details, and its split over open invoices or credit notes, a
// customer's credit or an "other" income or expense. Modal; opened by ZahlungseingangNeu and
// ZahlungseingangBearbeiten, which keep or undo everything it wrote.

#include "uFO_ZahlungseingangNeuBearbeitenDM.h"

#include "platform/ui/FormBase.h"

#include <functional>
#include <memory>

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
namespace grid {
class GridControl;
class GridView;
class UnboundTableModel;
} // namespace grid
namespace ferolt::ui {
class BalloonHint;
class ImageComboBox;
}

namespace ferolt::payments {

class BetragsEdit;

class TFO_ZahlungseingangNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ZahlungseingangNeuBearbeiten01(TFO_ZahlungseingangNeuBearbeitenDM *DatenModul, QWidget *parent = nullptr);
    ~TFO_ZahlungseingangNeuBearbeiten01() override;

    void done(int result) override;
    void reject() override;

    // Shared with the assignment actions.
    void ZuordnungsEingabenFreigeben(bool An);
    void KategorieWechseln(bool ZuordnungPruefen);
    void KategorienFuellen();
    void OffeneVorgaengeAktualisieren();
    bool EingabenPruefen();

    // The user's changes (what the controls do).
    void BetragGeaendert();
    void ZahlungsTypGeaendert(int Typ);
    void KategorieGeaendert();

    // The assignment actions.
    void ZuordnungDurchfuehren();
    void KundeWaehlen();
    void GuthabenPositionEintragen();
    void ZahlungspositionLoeschen();
    void ZuordnungZuruecksetzen();
    // 0 written; 254 the line was not written (or the right is missing); 255 nothing assigned.
    std::uint8_t SonstigePositionEintragen();
    // 0 done; 254 refused (question or right); -1 the deletion failed.
    int ZahlungszuordnungZuruecksetzen(bool Nachfragen, bool KategorieZuruecksetzen);

    // The customer pick list; tests put a stand-in here. True when a customer was chosen.
    std::function<bool(db::FbTransaction *, TKunde &)> KundenAuswahl;
    TKunde priv_KundenDatensatz;

    QRadioButton *RadioEinnahme = nullptr, *RadioAusgabe = nullptr;
    BetragsEdit *EditBetrag = nullptr;
    QLabel *LabelNichtZugeordnet = nullptr;
    ferolt::ui::ImageComboBox *ComboKategorie = nullptr;
    QStackedWidget *Seiten = nullptr;
    QLabel *LabelErklaerung = nullptr, *LabelKundenguthaben = nullptr;
    QGroupBox *GruppeVorgaenge = nullptr;
    // The open documents: the invoices' or the credit notes' view, as the category says.
    grid::GridControl *ListeVorgaenge = nullptr;
    grid::GridView *ViewRechnungen = nullptr, *ViewGutschriften = nullptr;
    QPushButton *ButtonZuordnungDurchfuehren = nullptr;
    QLineEdit *EditKunde = nullptr;
    QToolButton *ButtonKundeWaehlen = nullptr;
    // The lines: the income or the expense view.
    grid::GridControl *ListePositionen = nullptr;
    grid::GridView *ViewEinnahmen = nullptr, *ViewAusgaben = nullptr;
    QPushButton *ButtonZuordnungZuruecksetzen = nullptr, *ButtonPositionLoeschen = nullptr;
    QLineEdit *EditBeleg = nullptr, *EditEmpfaenger = nullptr;
    QDateEdit *EditDatum = nullptr;
    ferolt::ui::ImageComboBox *ComboKonto = nullptr, *ComboSachbearbeiter = nullptr;
    QPlainTextEdit *MemoText = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;
    ferolt::ui::BalloonHint *Balloon = nullptr;

private:
    void seiteAnzeigen(int Kategorie);
    void kopfAnzeigen();
    void positionenAnzeigen();
    void vorgaengeAnzeigen();
    // The first row becomes current when none is; "Zuordnung durchführen..." needs a row.
    void zuordnungsZeileAktualisieren();
    void schreibschutzAnwenden();
    void balloon(QWidget *at, const QString &text);
    bool zuordnenErlaubt();
    // The document of the selected row of the open list; false without a selection.
    bool vorgangAusZeile(TZuordnungsvorgangFuerZahlungen &Vorgang) const;
    // The index into the data module's list of the focused row (after filter and sorting); -1 for none.
    int vorgangsIndex() const;
    int positionsIndex() const;
    // Deletes this payment's lines of the document under the two removal rules and writes its
    // state again; false when a rule stopped it.
    bool positionenZuVorgangEntfernen(std::int32_t VorgangsID, TVorgangsArt Art, bool Nachfragen);
    void textEntfernen(const QString &Text);
    void vorgangsAngabenEntfernen(const QString &Nummer, const QString &Empfaenger);

    TFO_ZahlungseingangNeuBearbeitenDM *dm = nullptr;
    grid::UnboundTableModel *m_rechnungen = nullptr, *m_gutschriften = nullptr, *m_einnahmen = nullptr, *m_ausgaben = nullptr;
    QButtonGroup *m_typGruppe = nullptr;
    QVBoxLayout *m_seite1 = nullptr, *m_seite2 = nullptr;
    bool priv_KategorieWirdGeaendert = false;
    bool m_fuellen = false;
    bool m_kundenSeiteGefuellt = false;
};

// The new payment's ID after "Speichern", -2 when cancelled (nothing of it stays).
std::int32_t ZahlungseingangNeu(db::FbTransaction *Transaktion, std::int32_t KontoID, TBankkontoTyp KontoTyp);
// The payment's ID after "Speichern", -2 when cancelled, 0 when it is held by another user and
// the user chose not to open it.
std::int32_t ZahlungseingangBearbeiten(db::FbTransaction *Transaktion, std::int32_t ZahlungsID);

} // namespace ferolt::payments
