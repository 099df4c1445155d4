#pragma once

// The translation window: the user picks a language on the left and translates, page by page,
// the product texts, text blocks, delivery and payment terms and the labels of the lookup
// tables. Everything it shows and writes lives in TFO_UebersetzungNeuBearbeitenDM; every change
// of page, language, group or row first checks and saves what is shown.

#include "platform/ui/FormBase.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace db {
class FbCursor;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
class ImageComboBox;
}
namespace ferolt::reporting {
class TFO_RichViewControllerDM;
}

namespace ferolt::translation {

class TFO_UebersetzungNeuBearbeitenDM;

class TFO_UebersetzungNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_UebersetzungNeuBearbeiten01(TFO_UebersetzungNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_UebersetzungNeuBearbeiten01() override;

    // A rich text of a page bound to a column of the language shown.
    struct RichFeld
    {
        QTextEdit *edit = nullptr;
        QToolBar *leiste = nullptr;
        QString spalte; // "DESCRIPTION"
        int index = -1; // of the controller
    };
    // One of the four record pages (products, text blocks, delivery and payment terms).
    struct Seite
    {
        int tabelle = -1;
        grid::GridControl *grid = nullptr;
        grid::GridView *view = nullptr;
        // The list's own cursor: the rows it shows, a buffer of them in grid mode.
        std::unique_ptr<db::FbCursor> liste;
        std::unique_ptr<grid::DatasetModel> model;
        std::unique_ptr<ferolt::ui::FieldBinding> bindung;
        QList<QPair<QLineEdit *, QString>> zeilen; // line edits and their columns
        QList<RichFeld> texte;
    };

    std::array<QAction *, 8> SprachAktionen{};
    std::array<QLabel *, 8> SprachLinks{};
    std::array<QToolButton *, 8> SprachFlaggen{};
    QAction *ActionSpeichern = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QGroupBox *GroupBoxUebersetzungen = nullptr;
    QTabWidget *RzPageControlUebersetzungenGesamt = nullptr;
    std::array<Seite, 4> Seiten;
    QLineEdit *Kurzbezeichnung = nullptr;
    QTextEdit *Produktbeschreibung = nullptr;
    QTabWidget *TextbausteinSeiten = nullptr;           // tabs hidden: the row's KIND chooses
    std::array<QLineEdit *, 3> TextbausteinBezeichnung{}; // first, dunning and letter page
    QLineEdit *LieferkonditionBezeichnung = nullptr;
    QTabWidget *LieferkonditionTexte = nullptr;
    QLineEdit *ZahlungsbedingungBezeichnung = nullptr;
    QTabWidget *ZahlungsbedingungTexte = nullptr;
    ferolt::ui::ImageComboBox *cxImageComboBoxKleinstammdatenAuswahl = nullptr;
    grid::GridControl *cxGridKleinstammDaten = nullptr;
    ferolt::ui::BalloonHint *BalloonHint = nullptr;
    reporting::TFO_RichViewControllerDM *RichViewController = nullptr;

    // The view of a small-master-data table (groups 0 and 46 share one).
    grid::GridView *kleinstammdatenView(int tabelle) const;
    grid::DatasetModel *kleinstammdatenModel(int tabelle) const;
    // The rich-text editors, in the controller's order.
    QList<QTextEdit *> richTextEditoren() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void seitenBauen();
    QWidget *produkteBauen();
    QWidget *textbausteineBauen();
    QWidget *konditionenBauen(int seite);
    QWidget *kleinstammdatenBauen();
    QWidget *listeBauen(int seite, const QString &feld, QWidget *parent);
    QTextEdit *editorBauen(int seite, const QString &spalte, QWidget *parent, QBoxLayout *layout);
    void einrichten();

    // Steps of the window.
    void seiteGewechselt(int neu);
    void sprachAktion(int sprache);
    bool SpracheWechseln(int sprache);
    void SprachLinksFaerben();
    void SprachSpaltenEinblenden(grid::GridView *view, int sprache);
    void gruppeGewechselt();
    void zeileFokussiert(int seite);
    void kleinstammdatenZeileFokussiert(int tabelle);
    bool EingabenPruefen();
    bool DatensatzPruefungAnzeigen();
    bool GridPruefungAnzeigen();
    // The current page checked, then posted; false when either fails.
    bool seiteSichern(bool anschliessendBearbeiten = false);
    void ProduktEingabeFreigeben(bool bearbeitbar);
    void eingabenFreigeben(int seite, bool bearbeitbar);
    void ProduktTextvariablenKonvertieren();
    void TextvariablenAlsFelderAnzeigen();
    void TextbausteinZuordnungSetzen();
    void textbausteinSeiteZeigen();
    void zeileBetreten(int seite);
    void zeigen(int seite);
    void listeOeffnen(int seite);
    void texteUebernehmen(int seite);
    void texteUebernehmen();
    bool zelleSchreiben(int tabelle, int record, int column, const QVariant &wert);
    int aktuelleSeite() const;
    int sprache() const;

    TFO_UebersetzungNeuBearbeitenDM &m_dm;
    std::vector<grid::GridView *> m_kleinViews;
    std::vector<std::unique_ptr<grid::DatasetModel>> m_kleinModelle;
    int m_letzteSeite = -1;
    int m_gruppe = -1;
    int m_letzteArt = -1;
    bool m_sync = false;
    bool m_laden = false;
    bool m_eingerichtet = false;
};

// Installs the window as the one the translation dialog shows.
void UebersetzungsFensterEinrichten();

} // namespace ferolt::translation
