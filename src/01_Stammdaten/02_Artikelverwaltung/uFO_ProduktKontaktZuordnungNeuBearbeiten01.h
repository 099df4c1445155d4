/*
 * Declares the window in which one product-contact row is edited: input widgets over the row of a
 * borrowed data module, plus a rich-text description with its own toolbar and language list. The
 * module supplies the row and transaction through LookupRowModule, while the window keeps the
 * current language, a loading flag and the last real values of two lists.
 */
#pragma once

#include "LookupRowEditor.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTextEdit;
class QToolBar;
namespace ferolt::reporting { class TFO_RichViewControllerDM; }

namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::products {

class TFO_ProduktKontaktZuordnungNeuBearbeitenDM;

class TFO_ProduktKontaktZuordnungNeuBearbeiten01 : public LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_ProduktKontaktZuordnungNeuBearbeiten01(TFO_ProduktKontaktZuordnungNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    // These pointers stay null until the constructor has built the widgets.
    QLabel *LabelErklaerung = nullptr;
    QLabel *LabelProdukt = nullptr;
    QLabel *LabelKontaktTyp = nullptr;
    QLabel *LabelKontakt = nullptr;
    QLabel *LabelProduktnummer = nullptr;
    QLineEdit *cxDBMaskEditProduktnummerExtern = nullptr;
    QLineEdit *cxDBTextEditKurzbezeichnung = nullptr;
    QLabel *LabelMwSt = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxMwSt = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxEinheit = nullptr;
    QSpinBox *cxDBSpinEditMengenstaffelung = nullptr;
    QLabel *LabelLieferzeit = nullptr;
    QSpinBox *cxDBSpinEditLieferzeit = nullptr;
    QLabel *LabelMindestmenge = nullptr;
    QDoubleSpinBox *cxDBCalcEditMindestmenge = nullptr;
    QDoubleSpinBox *cxDBCalcEditMindermengenzuschlag = nullptr;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxWaehrung = nullptr;
    QTextEdit *DBRichViewEditProduktBeschreibung = nullptr;
    QToolBar *RichViewEditToolBar = nullptr;
    ferolt::reporting::TFO_RichViewControllerDM *RichViewController = nullptr;
    // Starts at -1, outside the range of a real index, until an editor index is stored here.
    int RichViewEditIndex = -1;
    ferolt::ui::ImageComboBox *cxImageComboBoxTextbausteineSprache = nullptr;
    QPlainTextEdit *cxDBMemoAnmerkungen = nullptr;

    int Sprache() const { return m_sprache; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The descriptions are saved with their text variables' values in place.
    bool afterCheck() override;

private:
    void listenFuellen();
    void listeGewaehlt(ferolt::ui::ImageComboBox *liste);
    void spracheWaehlen(int sprache);
    void beschreibungGeaendert();

    // A reference without ownership: the entry functions create the module on their stack, so the
    // window must be gone before they return.
    TFO_ProduktKontaktZuordnungNeuBearbeitenDM &m_dm;
    // Starts at 0, outside the 1 to 8 used by the numbered description columns.
    int m_sprache = 0;
    bool m_laden = false;
    // The lists' last values that are the row's (never the separator or the new entry).
    int m_mwst = 0;
    int m_einheit = 0;
};

} // namespace ferolt::products
