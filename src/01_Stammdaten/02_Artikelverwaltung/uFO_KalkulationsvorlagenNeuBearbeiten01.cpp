/*
 * Builds the window in which a calculation template is named, given its parts and its formula, and
 * optionally made the default. Text, price kind, formula and default flag pass through the
 * inherited field binding to and from the row held by the data module, while ticking a part calls
 * the data module directly. The constructor wires everything, and the remaining methods answer its
 * callbacks or the base window. Pending input is committed before a part is changed, the language
 * is switched or the formula is checked, so those steps work on what the user has just typed.
 * Write protection is read from the data module and closes each editing path separately.
 */
#include "uFO_KalkulationsvorlagenNeuBearbeiten01.h"

#include "CalculationParts.h"
#include "CalculationPartsGrids.h"
#include "uFO_KalkulationsvorlagenNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "platform/ui/grid/GridControl.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::products {

QString formelHinweis()
{
    return QStringLiteral("Bitte geben Sie hier die Formel für die aktuelle Kalkulationsvorlage ein.") + QStringLiteral("\r\r")
           + QStringLiteral("Neben den Zeichen für Rechenoperationen, Klammern und Zahlen ") + QLatin1Char('\r')
           + QStringLiteral("(mit Punkt als Dezimaltrennzeichen!) darf die Formel nur die ") + QLatin1Char('\r')
           + QStringLiteral("ausgewählten Bestandteile enthalten.");
}

QString formelErklaerung()
{
    return QStringLiteral("Legen Sie nun die Formel für diese Kalkulation fest. Sie können die ausgewählten Bestandteile per "
                          "Doppelklick übernehmen (auch mehrmals) und Klammern, Rechenoperatoren \"+\", \"-\", \"*\", \"/\" so wie "
                          "Zahlen verwenden, wobei als Dezimaltrennzeichen ein Punkt eingegeben werden muss!");
}

namespace {

// A wrapped explanation that claims the lines it needs at its width as its least height: a label
// that only answers height-for-width questions is squeezed by the box layouts of this window, and
// the chosen rows were then drawn over it.
class Erklaerung : public QLabel
{
public:
    using QLabel::QLabel;
    bool hasHeightForWidth() const override { return false; }

protected:
    // The needed height depends on the width, which is known only after a resize, so it is worked
    // out here. Raising the minimum can cause another layout pass and resize; the comparison ends
    // that cycle. With 48 px needed and a minimum of 0, the first pass sets 48, and the next finds
    // both equal and does nothing. A wider label can lower the minimum again. Text set later
    // counts from the next resize on.
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        const int noetig = QLabel::heightForWidth(width());
        if (noetig > 0 && noetig != minimumHeight())
            setMinimumHeight(noetig);
    }
};

} // namespace

// Word wrap is what makes the height vary with the width. The parent passed in owns the label.
QLabel *erklaerung(const QString &text, QWidget *parent)
{
    auto *l = new Erklaerung(text, parent);
    l->setWordWrap(true);
    return l;
}

// The order of the stages matters: controls are created first, then bound and filled, and only
// then are the handlers for ticks, text changes and field changes attached. Filling the window
// therefore does not run the handlers as if the user had edited something. The write protection
// block comes last because it must override states set before it.
TFO_KalkulationsvorlagenNeuBearbeiten01::TFO_KalkulationsvorlagenNeuBearbeiten01(TFO_KalkulationsvorlagenNeuBearbeitenDM &dm,
                                                                                 QWidget *parent)
    : LookupRowWindow(dm, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_KalkulationsvorlagenNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Kalkulationsvorlagen"));
    setProperty("HelpContext", 103010100);
    const bool schreibschutz = dm.SchreibschutzAktiv;

    auto *bezeichnung = new QGroupBox(QStringLiteral("Bezeichnung"), this);
    auto *oben = new QHBoxLayout(bezeichnung);
    auto *links = new QVBoxLayout;
    ToolBarSprachAuswahl = ferolt::ui::BeschriftungMitSprachLeiste(links, bezeichnung, QStringLiteral("Sprachauswahl:"));
    links->addWidget(new QLabel(QStringLiteral("Bezeichnung der Kalkulationsvorlage:"), bezeichnung));
    cxDBTextEditKalkulationsvorlageBezeichnung = new QLineEdit(bezeichnung);
    cxDBTextEditKalkulationsvorlageBezeichnung->setMaxLength(100);
    cxDBTextEditKalkulationsvorlageBezeichnung->setToolTip(QStringLiteral("Bitte geben Sie hier die Bezeichnung der Kalkulationsvorlage ein.")
                                                           + QStringLiteral("\r\r")
                                                           + QStringLiteral("Die Bezeichnung darf nicht doppelt vorkommen."));
    links->addWidget(cxDBTextEditKalkulationsvorlageBezeichnung);
    oben->addLayout(links, 2);
    PanelPreisart = new QGroupBox(QStringLiteral("Preisart:"), bezeichnung);
    auto *art = new QVBoxLayout(PanelPreisart);
    LabelPreisartFrage = erklaerung(QString(), PanelPreisart);
    art->addWidget(LabelPreisartFrage);
    RadioBrutto = new QRadioButton(PanelPreisart);
    RadioNetto = new QRadioButton(PanelPreisart);
    art->addWidget(RadioBrutto);
    art->addWidget(RadioNetto);
    // The group as a whole is bound to PRICEKIND below. The ids are given explicitly, 0 for gross
    // and 1 for net, because QButtonGroup would otherwise assign negative ids of its own.
    m_preisart = new QButtonGroup(this);
    m_preisart->addButton(RadioBrutto, 0);
    m_preisart->addButton(RadioNetto, 1);
    oben->addWidget(PanelPreisart, 1);
    contentLayout()->addWidget(bezeichnung);

    auto *auswahl = new QGroupBox(QStringLiteral("Bestandteilauswahl"), this);
    auto *a = new QVBoxLayout(auswahl);
    a->addWidget(erklaerung(QStringLiteral("An dieser Stelle haben Sie nun die Möglichkeit, aus den verfügbaren Bestandteilen diejenigen "
                                           "auszuwählen, die bei der Kalkulation verwendet werden sollen. Je nach Bestandteil können Sie "
                                           "noch weitere Angaben machen. Zum Auswählen setzen Sie einfach ein Häkchen in der ersten "
                                           "Spalte."),
                            auswahl));
    // One object supplies both grids: the offered parts go into this box and the chosen ones into
    // the Kalkulation box below.
    Bestandteile = new CalculationPartsGrids(dm.Bestandteile(), this,
                                             {{QStringLiteral("LABEL"), QStringLiteral("Bezeichnung")},
                                              {QStringLiteral("xVALUE"), QStringLiteral("Details")}});
    a->addWidget(Bestandteile->offeredGrid(), 1);
    contentLayout()->addWidget(auswahl, 1);

    auto *kalkulation = new QGroupBox(QStringLiteral("Kalkulation"), this);
    auto *k = new QVBoxLayout(kalkulation);
    k->addWidget(new QLabel(QStringLiteral("Ausgewählte Bestandteile:"), kalkulation));
    // The header and the four rows of the base product stay readable in a short window.
    Bestandteile->chosenGrid()->setMinimumHeight(fontMetrics().height() * 7);
    k->addWidget(Bestandteile->chosenGrid(), 1);
    k->addWidget(erklaerung(formelErklaerung(), kalkulation));
    k->addWidget(new QLabel(QStringLiteral("Formel:"), kalkulation));
    cxDBMemoFormel = new QPlainTextEdit(kalkulation);
    cxDBMemoFormel->setToolTip(formelHinweis());
    k->addWidget(cxDBMemoFormel);
    ActionPlausibilitaetPruefen = new QAction(QStringLiteral("Plausibilität prüfen"), this);
    auto *pruefen = new QPushButton(ActionPlausibilitaetPruefen->text(), kalkulation);
    connect(pruefen, &QPushButton::clicked, ActionPlausibilitaetPruefen, &QAction::trigger);
    // A QPushButton does not follow the state of a QAction by itself, so the enabled flag is
    // copied on each change. This connection has to exist before the action is first disabled
    // further down, or the button would stay clickable.
    connect(ActionPlausibilitaetPruefen, &QAction::changed, pruefen, [pruefen, this] { pruefen->setEnabled(ActionPlausibilitaetPruefen->isEnabled()); });
    k->addWidget(pruefen, 0, Qt::AlignRight);
    contentLayout()->addWidget(kalkulation, 1);
    cxDBCheckBoxStandard = new QCheckBox(QStringLiteral("Diese Kalkulationsvorlage als Standard verwenden"), this);
    contentLayout()->addWidget(cxDBCheckBoxStandard);

    binding().bindLineEdit(cxDBTextEditKalkulationsvorlageBezeichnung, QStringLiteral("LABEL_L01"));
    binding().bindRadioGroup(m_preisart, QStringLiteral("PRICEKIND"));
    binding().bindMemo(cxDBMemoFormel, QStringLiteral("FORMULA"));
    binding().bindCheckBox(cxDBCheckBoxStandard, QStringLiteral("DEFAULT_CALCULATION"));
    binding().setReadOnly(schreibschutz);
    binding().refresh();
    // These entries tie a control to a table column. The name field is registered for LABEL_L01
    // only, although it can be rebound to another language column later; beforeShowingErrors()
    // makes up for that.
    m_dm.SteuerElementZuordnung().Add(cxDBTextEditKalkulationsvorlageBezeichnung, QStringLiteral("SUP_CALCULATION_TEMPLATES.LABEL_L01"));
    m_dm.SteuerElementZuordnung().Add(cxDBMemoFormel, QStringLiteral("SUP_CALCULATION_TEMPLATES.FORMULA"));
    // Created after the name field is bound, because the callback rebinds that field.
    SprachauswahlToolBar = new ferolt::ui::TSprachauswahlToolBar(
        ToolBarSprachAuswahl, [this](QAbstractButton *, int sprache) { spracheGewechselt(sprache); }, this);

    const TKalkulationsTyp typ = m_dm.pub_KalkulationsTyp;
    // Only purchase and sales price templates have a price kind. For any other type the panel is
    // hidden, so the sales wording that the expressions below fall back to is never seen.
    const bool mitPreisart = typ == klktEinkaufspreiskalkulation || typ == klktVerkaufspreiskalkulation;
    PanelPreisart->setVisible(mitPreisart);
    PanelPreisart->setEnabled(mitPreisart && !schreibschutz);
    const QString preis = typ == klktEinkaufspreiskalkulation ? QStringLiteral("Einkaufspreis") : QStringLiteral("Verkaufspreis");
    LabelPreisartFrage->setText(QStringLiteral("%1 welcher Preisart soll bei Verwendung dieser Kalkulationsvorlage errechnet werden?").arg(preis));
    RadioBrutto->setText(typ == klktEinkaufspreiskalkulation ? QStringLiteral("Bruttoeinkaufspreis") : QStringLiteral("Bruttoverkaufspreis"));
    RadioNetto->setText(typ == klktEinkaufspreiskalkulation ? QStringLiteral("Nettoeinkaufspreis") : QStringLiteral("Nettoverkaufspreis"));

    Bestandteile->onTick = [this](int id, bool an) { return bestandteilGeklickt(id, an); };
    Bestandteile->setTickable(!schreibschutz);
    // A read-only memo blocks typing but not text inserted by code, so the double click needs its
    // own check. The flag is read at the moment of the click.
    Bestandteile->onChosenDoubleClick = [this](int row) {
        if (m_dm.SchreibschutzAktiv)
            return;
        insertIntoFormula(cxDBMemoFormel, Bestandteile->chosenLabel(row));
    };
    // A formula of blanks only counts as empty. The direct call below sets the starting state,
    // since the memo was filled before the signal was connected.
    auto pruefbar = [this] { ActionPlausibilitaetPruefen->setEnabled(!cxDBMemoFormel->toPlainText().trimmed().isEmpty()); };
    connect(cxDBMemoFormel, &QPlainTextEdit::textChanged, this, pruefbar);
    pruefbar();
    connect(ActionPlausibilitaetPruefen, &QAction::triggered, this, [this] {
        binding().commitPending();
        m_dm.pub_FormelplausibilitaetPruefen(true);
    });
    connect(&binding(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld == QLatin1String("DEFAULT_CALCULATION"))
            standardVorlagePruefen();
    });
    // Must stay after the first call of pruefbar(), which would enable the check again for a
    // template that already has a formula.
    if (schreibschutz) {
        cxDBTextEditKalkulationsvorlageBezeichnung->setEnabled(false);
        cxDBCheckBoxStandard->setEnabled(false);
        cxDBMemoFormel->setReadOnly(true);
        speichernAction()->setEnabled(false);
        ActionPlausibilitaetPruefen->setEnabled(false);
    } else {
        cxDBTextEditKalkulationsvorlageBezeichnung->setFocus();
    }
    resize(sizeHint());
}

TFO_KalkulationsvorlagenNeuBearbeiten01::~TFO_KalkulationsvorlagenNeuBearbeiten01() = default;

// expandedTo() takes the larger value per dimension: a minimum hint of 800 x 500 gives 800 x 860.
QSize TFO_KalkulationsvorlagenNeuBearbeiten01::sizeHint() const
{
    // The window opens at its hint: the grids' and the memo's own hints summed up to more than a
    // 1000 px screen holds. They scroll themselves, so the window asks for no more than it needs.
    return QSize(760, 860).expandedTo(minimumSizeHint());
}

// The data module reports success as 0, which is turned into true for the grid's tick handler.
// Only a successful change marks the data as changed, but the fields are refreshed either way.
// Committing first keeps half-entered text from being lost in that refresh.
bool TFO_KalkulationsvorlagenNeuBearbeiten01::bestandteilGeklickt(int id, bool an)
{
    binding().commitPending();
    const bool ok = an ? m_dm.pub_BestandteilHinzufuegen(id) == 0 : m_dm.pub_BestandteilEntfernen(id) == 0;
    if (ok)
        m_dm.DatenWurdenGeaendert = true;
    binding().refresh();
    return ok;
}

// Posts the open row before the name field moves to another language column, then reopens it for
// editing if the post ended the edit state. A row still in edit state is left as it is, and one
// that was not being edited is neither posted nor opened. The rebind happens in every case. The
// number is padded to two digits: 2 gives LABEL_L02, 12 gives LABEL_L12.
void TFO_KalkulationsvorlagenNeuBearbeiten01::spracheGewechselt(int sprache)
{
    binding().commitPending();
    db::FbQuery &q = m_dm.row();
    if (q.isEditing()) {
        DatensatzPostenMitWiederholung(&q, QStringLiteral("Fehler beim Speichern der Kalkulationsvorlage aufgetreten. [%s]"), true);
        if (!q.isEditing())
            q.edit();
    }
    binding().rebind(cxDBTextEditKalkulationsvorlageBezeichnung, QStringLiteral("LABEL_L%1").arg(sprache, 2, 10, QLatin1Char('0')));
}

// Errors on the name are assigned to LABEL_L01, so language 1 is activated first; otherwise the
// field could be showing a different language than the one the error concerns.
void TFO_KalkulationsvorlagenNeuBearbeiten01::beforeShowingErrors()
{
    SprachauswahlToolBar->SpracheAktivieren(1);
}

// Runs whenever the binding reports a change of DEFAULT_CALCULATION. Both the search for another
// default and its reset receive this row's id and calculation type, and work in the data module's
// transaction. The lambdas hold typ by reference, so they must not be kept beyond this call.
void TFO_KalkulationsvorlagenNeuBearbeiten01::standardVorlagePruefen()
{
    const int typ = m_dm.row().field(QStringLiteral("CALCTYPE")).asInteger();
    confirmNewDefault(
        *this, QStringLiteral("DEFAULT_CALCULATION"),
        QStringLiteral("Es gibt bereits eine andere Standard-Kalkulationsvorlage.%sMöchten Sie diese Kalkulationsvorlage "
                       "wirklich als neuen Standard setzen?"),
        [&] { return AndereStandardKalkulationsvorlageVorhanden(m_dm.transaction(), m_dm.rowId(), typ); },
        [&] { return AndereStandardKalkulationsvorlagenZuruecksetzen(m_dm.transaction(), m_dm.rowId(), typ); });
}

} // namespace ferolt::products
