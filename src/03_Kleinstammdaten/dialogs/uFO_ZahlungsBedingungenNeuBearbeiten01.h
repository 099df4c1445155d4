#pragma once

// The payment terms dialog: terms of one of five categories with their name per language, period
// and cash discount, whether settled invoices count as paid, four dunning levels with days and
// text block, the default payment source, a printed text per document kind and language, and one
// default switch per document kind. New terms without a category start on a page that asks for it.

#include "LookupDialogMembers.h"

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QDoubleSpinBox;
class QStackedWidget;
class QRadioButton;

namespace ferolt::lookups {
class TTextBausteine;
}
namespace ferolt::reporting {
class TFO_RichViewControllerDM;
}
namespace ferolt::ui {
class ImageComboBox;
class PickItemList;
class TSprachauswahlToolBar;
}

namespace ferolt::lookupdialogs {

class ConditionTexts;

// CATEGORY of SUP_PAYMENT_CONDITIONS.
enum TZahlungsBedingungsKategorie : int {
    zbkDebitorisch = 0,
    zbkDirekterAusgleich = 1,
    zbkLastschrift = 2,
    zbkKreditkarten = 3,
    zbkSonstiges = 4
};

class TFO_ZahlungsBedingungenNeuBearbeitenDM : public products::LabelRowModule
{
    Q_OBJECT
public:
    explicit TFO_ZahlungsBedingungenNeuBearbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_ZahlungsBedingungenNeuBearbeitenDM() override;

    // The category; below 0 while the user still has to choose it.
    int TempKategorieIndex = -1;
    // The dunning text blocks of the pick lists (the dialog's own, so the shared cache keeps its kind).
    lookups::TTextBausteine &TextBausteine() const { return *m_textBausteine; }

    void NeuenDatensatzVorbelegen(db::FbQuery &row, const QString &Vorgabe) override;
    // Categories without period and discount store them empty.
    void ZahlungsBedingungFelderLeeren();

protected:
    QString check() override;

private:
    std::unique_ptr<lookups::TTextBausteine> m_textBausteine;
};

class TFO_ZahlungsBedingungenNeuBearbeiten01 : public products::LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_ZahlungsBedingungenNeuBearbeiten01(TFO_ZahlungsBedingungenNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_ZahlungsBedingungenNeuBearbeiten01() override;

    // One page per category: its name edit, and the period and discount where the category has them.
    struct KategorieSeite
    {
        QWidget *seite = nullptr;
        QLineEdit *name = nullptr;
        QSpinBox *zahlungsziel = nullptr;
        QDoubleSpinBox *skonto = nullptr;
        QSpinBox *skontoTage = nullptr;
    };

    QStackedWidget *cxPageControlHaupt = nullptr;
    QWidget *cxTabSheetKategorieauswahl = nullptr;
    QWidget *cxTabSheetAngaben = nullptr;
    QButtonGroup *cxRadioGroupKategorie = nullptr;
    QPushButton *ButtonWeiter = nullptr;
    QStackedWidget *cxPageControlKategorien = nullptr;
    std::array<KategorieSeite, 5> Kategorien;
    QButtonGroup *cxDBRadioGroupGiltAlsBezahlt = nullptr;
    QToolBar *ToolBarSprachAuswahl = nullptr;
    ferolt::ui::TSprachauswahlToolBar *SprachauswahlToolBar = nullptr;
    // "...Rechnungen", "...Aufträge", "...Preisanfragen", "...Angebote", "...Lieferscheine",
    // "...Gutschriften", "...Bestellungen".
    std::array<QCheckBox *, 7> Standards{};
    std::array<QLabel *, 4> MahnstufeLabels{};
    std::array<QSpinBox *, 4> MahnstufeTage{};
    std::array<QLabel *, 4> MahnstufeTextLabels{};
    std::array<ferolt::ui::ImageComboBox *, 4> MahnstufeTextbausteine{};
    QCheckBox *cxDBCheckBoxMahnwesenDeaktivieren = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxKontoart = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxKonto = nullptr;
    ConditionTexts *Texte = nullptr;
    ferolt::reporting::TFO_RichViewControllerDM *RichViewController = nullptr;

    // The name edit of the category page shown.
    QLineEdit *nameEdit() const;
    void KategorieAnzeigen(int Kategorie);
    void MahnstufenSteuerelementeAktualisieren();
    void SpracheWechseln(int Sprache);

protected:
    void beforeShowingErrors() override;
    void done(int result) override;

private:
    void groesseSetzen(int hoehe, int breite);
    void kontoartGeaendert();
    void kontenFuellen(int kontoart);
    void textbausteinGewaehlt(int stufe);
    void textbausteineFuellen(int stufe);
    void standardGeaendert(const QString &spalte);

    TFO_ZahlungsBedingungenNeuBearbeitenDM &m_dm;
    bool m_fuellen = false;
};

// The first own account of a list of accounts: the lowest ID of 1 or more, -1 when there is none.
int ErstesZahlungsKonto(const ferolt::ui::PickItemList &Konten);

// Category 0 to 4 opens the details of that category, any other value the page that asks for it.
// ID of the new row; -2 cancelled; -1 without the right.
int ZahlungsBedingungNeuAnlegen(db::FbTransaction *Transaktion, int Kategorie, const QString &Vorgabe);
// The ID; -2 cancelled or read-only; 0 not opened; -1 without the right.
int ZahlungsBedingungBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID, int Kategorie);

} // namespace ferolt::lookupdialogs
