#pragma once

// The smaller parts of the document editing frame: the summary bar of totals, gross profit and
// weights, the remarks page, the individual fields page, the head texts page and the bar of
// total discount, price kind and currency above the positions.

#include <QTabWidget>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QToolBar;
class QToolButton;
class QPlainTextEdit;
class QTabWidget;
class QTextEdit;
class QTimer;
namespace db { class DataSet; }
namespace ferolt::ui { class BalloonHint; class ImageComboBox; }
namespace memtable { class MemTable; }
namespace ferolt::processing { class TextVariableHints; }
namespace ferolt::reporting { class TFO_RichViewControllerDM; }

namespace ferolt::documenteditors {

class FieldBinder;

// The left-tabbed pages of the head, captions written across and word-wrapped.
class HeadPager : public QTabWidget
{
    Q_OBJECT
public:
    explicit HeadPager(QWidget *parent = nullptr);
    // A head page inside a scroll area of its own, so that the editor window fits a small
    // screen; the page is found and shown by itself as well. It is placed in its area when its
    // tab is first shown (placing lays the page out, which the values bound later undo).
    int addTab(QWidget *page, const QString &label);
    // A tab whose page comes with setPage (when first shown): until then its scroll area is
    // empty, hinted at the size the page will have, and widget() gives null for it.
    int addTab(const QString &label, QSize pageHint = {});
    void setPage(int index, QWidget *page);
    int indexOf(const QWidget *page) const;
    void setCurrentWidget(QWidget *page);
    QWidget *widget(int index) const;
    QWidget *currentWidget() const { return widget(currentIndex()); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void gezeigteSeitePlatzieren();
};

class SummaryBar : public QWidget
{
    Q_OBJECT
public:
    explicit SummaryBar(QWidget *parent = nullptr);

    // Lays the bar out from the head's totals (GesamtWertLabelsPositionieren): the "=" amounts
    // only in a foreign currency, the profit panel unless the profit is 0 (red with a warning
    // when negative), the weights unless both are 0.
    void aktualisieren(db::DataSet *Kopf, bool Fremdwaehrung, bool WarnungZeigen = true);
    // Once now and once from the 500 ms timer, when the labels have their real sizes.
    void spaeterAktualisieren(std::function<void()> Danach);
    // The invoice limit warning and the like; nothing for quotes and orders.
    std::function<void(bool force)> refreshWarnings;
    // The position kinds the legend names, in the order of the kind's position types.
    void legendeSetzen(const QStringList &Positionsarten);

    QWidget *RzPanelGesamtgewicht, *RzPanelRohertrag, *RzPanelGesamtbetrag;
    QLabel *RzLabelLegende;
    // Shown half a second after the pointer entered "Legende...", hidden when it leaves.
    QWidget *RzPanelLegende;
    QTimer *TimerLegende;
    QLabel *GewichtNetto, *GewichtBrutto;
    QLabel *RohertragBeschriftung, *Rohertrag, *RohertragGleich, *RohertragFW;
    QLabel *Nettobetrag, *NettoGleich, *NettobetragFW, *Bruttobetrag, *BruttoGleich, *BruttobetragFW;
    ferolt::ui::BalloonHint *Hinweis;
    QTimer *TimerGesamtWertLabelsAnzeige;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void legendeZeigen();

    std::function<void()> m_danach;
};

// The document's own note beside the remarks of customer and products.
class RemarksPage : public QWidget
{
    Q_OBJECT
public:
    // Beschriftung: "Angebot:" / "Auftrag:".
    // KontaktBeschriftung heads the contact's and products' remarks ("Lieferant und Produkte:" in
    // a supplier's document, "Kontakt:" in a letter).
    RemarksPage(const QString &Beschriftung, QWidget *parent = nullptr,
                const QString &KontaktBeschriftung = QStringLiteral("Kunde und Produkte:"));
    // Shows the remark rows (LABEL and NOTES) of the table.
    void zeigen(memtable::MemTable *Anmerkungen);
    // The tab caption: "Anmerkungen", with the count in brackets when there is one.
    static QString Beschriftung(const QString &Notiz, int AnzahlAnmerkungen);

    QPlainTextEdit *cxDBMemoAnmerkungen;
    QPlainTextEdit *AnmerkungenKontaktUndProdukte;
};

class IndividualFieldsPage : public QWidget
{
    Q_OBJECT
public:
    explicit IndividualFieldsPage(QWidget *parent = nullptr);
    // Captions and enabled state of the first Anzahl fields; the rest keep their design captions.
    void setzen(int Anzahl, const std::function<std::pair<QString, bool>(int Nummer)> &Feld);

    std::array<QLabel *, 20> Labels{};
    std::array<QWidget *, 20> Edits{}; // QLineEdit
    QLabel *RzURLLabelIndividuelleFelderVerwalten;
};

// The twenty edits bound to the head's INDIVIDUAL01..20.
void IndividuelleFelderBinden(FieldBinder &Binder, IndividualFieldsPage &Seite);

// The rich-text controller behind a module's hints; null when the module has none of ours.
reporting::TFO_RichViewControllerDM *richTextController(processing::TextVariableHints *Hinweise);

// The lead-in, closing, payment and delivery texts of the head in one language slot.
class TextsPage : public QWidget
{
    Q_OBJECT
public:
    explicit TextsPage(QWidget *parent = nullptr);
    // Remembers the controller (once); each editor's formatting toolbar is built with it when the
    // page is first shown or werkzeugleistenAufbauen is called. From then on the editors show
    // their text variables as fields.
    void steuerungAnmelden(reporting::TFO_RichViewControllerDM &Steuerung);
    void werkzeugleistenAufbauen();
    // The editors show the slot's columns of the head and write back what the user changed.
    void binden(db::DataSet *Kopf, int Sprache);
    void loesen();
    void schreiben();
    void setReadOnly(bool on);

    QTabWidget *RzPageControlTextbausteine;
    std::array<QTextEdit *, 4> Editoren{}; // lead-in, closing, payment, delivery
    std::array<QToolBar *, 4> Werkzeugleisten{};
    ferolt::ui::ImageComboBox *cxImageComboBoxTextbausteineSprache;
    QLabel *RzURLLabelSchlusstextAuswahl;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void linkZeigen();
    void felderEinblenden();
    db::DataSet *m_kopf = nullptr;
    reporting::TFO_RichViewControllerDM *m_vorgemerkt = nullptr; // until the toolbars are built
    reporting::TFO_RichViewControllerDM *m_steuerung = nullptr;
    int m_ersterIndex = -1; // the controller's index of the lead-in editor
    int m_sprache = 1;
    bool m_zeigt = false;
    bool m_linkErlaubt = true;
};

class CurrencyPriceModeBar : public QWidget
{
    Q_OBJECT
public:
    explicit CurrencyPriceModeBar(QWidget *parent = nullptr);
    // The two of the eight price columns shown for a price kind (0 gross, 1 net) and head
    // currency (0 own); none for another price kind.
    static QStringList PreisSpalten(int PreisArt, int Waehrung);
    static const QStringList &AllePreisSpalten();
    // Shows the head's currency; a document stored in the own currency by its ID (the list
    // offers no own-currency entry) shows as every own-currency document does.
    void WaehrungZeigen(int KopfWaehrung);

    QDoubleSpinBox *cxDBCurrencyEditRabatt;
    QWidget *RzPanelPreisart;
    ferolt::ui::ImageComboBox *cxImageComboBoxBruttoNettoPreise;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxWaehrungen;
    QLabel *Wechselkurs;
    QToolButton *RzToolButtonWechselkursDesVorgangsAktualisieren;
};

} // namespace ferolt::documenteditors
