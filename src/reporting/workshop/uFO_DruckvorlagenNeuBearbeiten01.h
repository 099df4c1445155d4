#pragma once

// The template dialogs: "Vorgangsdruckvorlagen" for the print template of a document kind and
// "Briefpapier für Vorgangsdruckvorlagen" for a letterhead. A new template starts on the base
// page (a copy of an existing template or an empty page) or the import page; the details page
// holds the row's options, the embedded designer and the fixed texts. The entries test their
// rights (-2 after the missing-rights message), run the dialog and put the saved file in place
// only after the row is committed.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TBenutzerdefinierteVorschau;
class TDesignvorgang;
namespace db {
class FbTransaction;
}
namespace report::designer {
class ReportDesigner;
}
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}

namespace ferolt::workshop {

class TDruckvorlagenNeuBearbeitenDM;

class TFO_DruckvorlagenNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_DruckvorlagenNeuBearbeiten01(TDruckvorlagenNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_DruckvorlagenNeuBearbeiten01() override;

    QStackedWidget *Seiten = nullptr;        // 0 base/import, 1 details
    QStackedWidget *BasisSeiten = nullptr;   // 0 "NeuErstellung", 1 "Import"
    QTreeWidget *cxGridBasis = nullptr;
    QLineEdit *cxButtonEditImport = nullptr;
    QPushButton *btnWeiter = nullptr;
    QPushButton *btnWeiterImport = nullptr;
    QWidget *pnlVorschau = nullptr;
    QTabWidget *Reiter = nullptr;            // "Inhalt und Optionen", "Designer und Vorschau"
    QLineEdit *cxDBTextEditName = nullptr;
    QComboBox *cxDBComboSprache = nullptr;
    QWidget *pnlWaehrungsart = nullptr;
    QComboBox *cxDBComboWaehrungsart = nullptr;
    QTabWidget *tabEinstellungen = nullptr;  // "Sichtbarkeitseinstellungen", "Schrifteinstellungen" (documents)
    QWidget *tabSichtbarkeit = nullptr;      // the four visibility panels
    QWidget *tabSchrift = nullptr;
    QComboBox *cxFontComboBoxSchriftart = nullptr;
    QSpinBox *seSchriftgroesseVon = nullptr, *seSchriftgroesseAuf = nullptr;
    QPushButton *btnSchriftart = nullptr, *btnSchriftgroesse = nullptr;
    QWidget *pnlSonstiges = nullptr, *pnlPreise = nullptr, *pnlSpalten = nullptr, *pnlVerknuepfungen = nullptr;
    QCheckBox *cbFarbigePositionen = nullptr, *cbProduktbilder = nullptr, *cbPreise = nullptr, *cbWaehrungsformat = nullptr,
              *cbUebertrag = nullptr, *cbPosition = nullptr, *cbEinheit = nullptr, *cbProduktNr = nullptr;
    QListWidget *lbVerknuepfungenVorgang = nullptr, *lbVerknuepfungenPosition = nullptr;
    // The background colours of odd and even positions (COLOR_POSITIONS_ODD, _EVEN), with their labels.
    QToolButton *shpFarbeUngerade = nullptr, *shpFarbeGerade = nullptr;
    QLabel *lblFarbeUngerade = nullptr, *lblFarbeGerade = nullptr;
    QWidget *pnlSeite1 = nullptr;            // letterhead: the pages it is laid on
    QButtonGroup *rgAnwendungSeite1 = nullptr; // 1 all pages, 2 the first, 3 all but the exceptions
    QSpinBox *seAbSeite = nullptr, *seBisLetzte = nullptr;
    QDoubleSpinBox *seKopfbereich = nullptr, *seFussbereich = nullptr; // TEMPLATE_HEADER/FOOTER_HEIGHT in mm
    QCheckBox *cxDBCheckBoxAbgeschlossen = nullptr;
    QWidget *tabDesigner = nullptr;
    QWidget *tabTexte = nullptr;             // "Inhalt und Übersetzungen"
    grid::GridControl *cxGridTexte = nullptr;
    grid::GridView *cxGridTexteView = nullptr;
    QPushButton *btnSpeichern = nullptr;
    QPushButton *btnAbbrechen = nullptr;

    ferolt::ui::BalloonHint &balloon() const { return *m_balloon; }
    TDruckvorlagenNeuBearbeitenDM &dm() const { return m_dm; }
    report::designer::ReportDesigner *designer() const { return m_designer.get(); }

    // Show the focused base (or the given file) in the preview.
    void BasisreportVorschauAnzeigen(const QString &Pfad = QString());
    // "Weiter zur Bearbeitung >>" from the base and from the import page.
    bool WeiterVonBasis();
    bool WeiterVonImport();
    // The import file (the file dialog's choice).
    void ImportDateiWaehlen(const QString &Pfad);
    void EinstellungsbereicheEinrichten();
    void AbhaengigeEinstellungenAktualisieren();
    void EingebettetenDesignerEinblenden();
    // Font name and size for the whole template; the message after success.
    bool SchrifteinstellungenUebernehmen();
    bool EingabenPruefenUndSpeichern();

    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void basisSeiteBauen();
    QWidget *detailSeiteBauen();
    QWidget *sichtbarkeitBauen();
    QWidget *briefpapierSeiteBauen();
    QWidget *schriftBauen();
    QWidget *hoehenBauen();
    QWidget *texteBauen();
    void reiterGewechselt(int neu);
    void texteEinlesen();
    bool texteZurueckschreiben();
    bool textZelleSchreiben(int record, const QVariant &wert);
    void basislisteZeigen();
    void detailsZeigen();
    void spracheGewechselt();
    void waehrungsartGewechselt();
    void verknuepfungenZeigen();
    void farbenZeigen();
    void verknuepfungenSchreiben(QListWidget *liste, const QString &spalte);
    bool zeileGeandert() const;

    TDruckvorlagenNeuBearbeitenDM &m_dm;
    std::unique_ptr<ferolt::ui::FieldBinding> m_binding;
    std::unique_ptr<TBenutzerdefinierteVorschau> m_vorschau;
    std::unique_ptr<report::designer::ReportDesigner> m_designer;
    std::unique_ptr<TDesignvorgang> m_designvorgang;
    std::unique_ptr<grid::DatasetModel> m_texteModell;
    int m_letzterReiter = 0;
    ferolt::ui::BalloonHint *m_balloon = nullptr;
    bool m_gezeigt = false;
    bool m_zeigt = false;
};

// A right of the logged-on user by its field name (refused without a rights service).
bool RechtErteilt(const QString &Recht);

// The defaults may have changed: the print and export options read again.
void DruckUndExportOptionenNeuLaden(db::FbTransaction *Transaktion);

// A hook for the import file dialog (tests answer it); empty path: cancelled.
using ImportDateiAuswahl = std::function<QString(QWidget *parent, TReportArt art)>;
void setImportDateiAuswahl(ImportDateiAuswahl auswahl);

// The entries. New: the ID of the new row or -2; edit: the saved ID (the copy's when copied),
// -2 cancelled, 0 a row locked elsewhere that the user chose not to open.
int VorgangsDruckvorlageNeu(db::FbTransaction *Transaktion, TDokumentHerkunft Herkunft, TReportArt ReportArt,
                            std::int32_t BasisID, std::int32_t VorgangsID);
int VorgangsDruckvorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t VorlagenID, std::int32_t VorgangsID,
                                   TReportArt ReportArt, bool SystemVorlage);
int BriefpapierDruckvorlageNeu(db::FbTransaction *Transaktion, TDokumentHerkunft Herkunft, std::int32_t BasisID);
int BriefpapierDruckvorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t VorlagenID, bool SystemVorlage);
// List templates (developer mode): a new one takes the evaluation the caller passes unless an
// imported file's header names one; a system list is edited in place.
int ListenDruckvorlageNeu(db::FbTransaction *Transaktion, TDokumentHerkunft Herkunft, TReportArt ReportArt, std::int32_t BasisID,
                          TAuswertungsDatenArt AuswertungsDatenArt, TAuswertungsArt AuswertungsArt);
int ListenDruckvorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t VorlagenID, TReportArt ReportArt, bool SystemVorlage);

// Tests reach the open dialog through this hook (called once it is shown, before it runs).
using DialogBeobachter = std::function<void(TFO_DruckvorlagenNeuBearbeiten01 &)>;
void setDialogBeobachter(DialogBeobachter beobachter);

} // namespace ferolt::workshop
