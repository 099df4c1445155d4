/*
 * Builds the dialog for one number-range rule and keeps it in step with the rule's row, which the
 * data module holds. Name and default flag run through the field binding, while template, part
 * values and start value are written by hand through the module, each change being followed by a
 * new preview. The module's query must be open and its kind and edit flag set before the form is
 * built, because the constructor loads the templates and reads the row. Closing runs through
 * done(), which has the input checked and posted before the dialog may go.
 */
#include "uFO_NummernKreisNeuBearbeiten01.h"

#include "uFO_NummernKreisNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace ferolt::numberranges {

namespace {

// Inflected so that one word fits both texts below, "des ersten Teils" and "den ersten Teil". The
// index counts from 0, so index 0 stands for the first part.
const char *const Ordnungen[4] = {"ersten", "zweiten", "dritten", "vierten"};

QString teilHinweis(int n)
{
    return QStringLiteral("Bitte geben Sie hier den Wert des %1 Teils an.\r\n\r\nWenn dieser Teil in der Vorlage aktiv ist, muss auch "
                          "ein Wert ausgewählt werden.")
        .arg(QLatin1String(Ordnungen[n]));
}

} // namespace

// Runs in a fixed order: create the controls, bind the row, load the templates, set the enabled
// states, and connect the hand-written controls last, so that filling them here writes nothing
// back. The form keeps a reference to dm, which therefore has to outlive it.
TFO_NummernKreisNeuBearbeiten01::TFO_NummernKreisNeuBearbeiten01(TFO_NummernKreisNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_NummernKreisNeuBearbeiten01"));
    setProperty("HelpContext", 100);
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *gruppe1 = new QGroupBox(QStringLiteral("1. Wählen Sie hier die Vorlage für diesen Nummernkreis aus"), this);
    auto *g1 = new QVBoxLayout(gruppe1);
    auto *nameLabel = new QLabel(QStringLiteral("Name für diesen Nummernkreis"), gruppe1);
    QFont fett = nameLabel->font();
    fett.setBold(true);
    nameLabel->setFont(fett);
    g1->addWidget(nameLabel);
    Bezeichnung = new QLineEdit(gruppe1);
    Bezeichnung->setObjectName(QStringLiteral("cxDBTextEditBezeichnung"));
    Bezeichnung->setToolTip(QStringLiteral("Geben Sie hier einen Bezeichner für den Nummernkreis ein.\r\n\r\nUnter diesem Bezeichner "
                                           "können Sie diesen Nummernkreis im Programm auswählen."));
    nameLabel->setBuddy(Bezeichnung);
    g1->addWidget(Bezeichnung);
    auto *vorlageLabel = new QLabel(QStringLiteral("Welche Vorlage dient als Grundlage für diesen Nummernkreis"), gruppe1);
    g1->addWidget(vorlageLabel);
    Vorlage = new QComboBox(gruppe1);
    Vorlage->setObjectName(QStringLiteral("cxDBLookupComboBoxVorlage"));
    Vorlage->setToolTip(QStringLiteral("Bitte wählen Sie die zu verwendende Nummernkreisvorlage aus."));
    vorlageLabel->setBuddy(Vorlage);
    g1->addWidget(Vorlage);
    Standard = new QCheckBox(QStringLiteral("Dieser Nummernkreis ist Standard"), gruppe1);
    Standard->setObjectName(QStringLiteral("cxDBCheckBoxStandard"));
    g1->addWidget(Standard);
    layout->addWidget(gruppe1);

    auto *gruppe2 = new QGroupBox(QStringLiteral("2. Legen Sie hier die Werte der einzelnen Teile fest"), this);
    auto *g2 = new QGridLayout(gruppe2);
    // The arrays count from 0 and the object names from 1: n = 0 gives LabelTeil1 and
    // cxDBLookupComboBoxTeil1.
    for (int n = 0; n < 4; ++n) {
        auto *caption = new QLabel(QStringLiteral("Wert für den %1 Teil").arg(QLatin1String(Ordnungen[n])), gruppe2);
        TeilBezeichnungen[size_t(n)] = new QLabel(nummernkreismeldungen::NichtAktiv, gruppe2);
        TeilBezeichnungen[size_t(n)]->setObjectName(QStringLiteral("LabelTeil%1").arg(n + 1));
        auto *box = new QComboBox(gruppe2);
        box->setObjectName(QStringLiteral("cxDBLookupComboBoxTeil%1").arg(n + 1));
        box->setToolTip(teilHinweis(n));
        box->setMinimumWidth(160);
        caption->setBuddy(box);
        Teile[size_t(n)] = box;
        g2->addWidget(caption, n, 0);
        g2->addWidget(TeilBezeichnungen[size_t(n)], n, 1);
        g2->addWidget(box, n, 2);
    }
    auto *startLabel = new QLabel(QStringLiteral("Startwert für numerischen Teil"), gruppe2);
    Startwert = new QLineEdit(gruppe2);
    Startwert->setObjectName(QStringLiteral("cxDBMaskEditStartwert"));
    // At most 18 digits: a longer value does not fit the 64-bit start value (it was stored as 0
    // while the preview showed it), and the range can still count on from the highest one.
    Startwert->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), Startwert));
    startLabel->setBuddy(Startwert);
    g2->addWidget(startLabel, 4, 0);
    g2->addWidget(Startwert, 4, 2);
    g2->addWidget(new QLabel(QStringLiteral("Vorschau"), gruppe2), 5, 0);
    VorschauText = new QLabel(nummernkreismeldungen::KeineVorschau, gruppe2);
    VorschauText->setObjectName(QStringLiteral("LabelVorschau"));
    g2->addWidget(VorschauText, 5, 2);
    layout->addWidget(gruppe2);

    // "Abbrechen" closes at once, without the question of the close box.
    Knoepfe = ferolt::ui::addSaveCancelRow(this, layout, editors::ResultAbort);
    Hinweis = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*Hinweis);
    ferolt::ui::EnterAsTab::install(this);

    db::FbQuery &q = dm.IBOQueryNummernKreis();
    m_bindung = std::make_unique<ferolt::ui::FieldBinding>(&q);
    m_bindung->bindLineEdit(Bezeichnung, QStringLiteral("RULE_LABEL"));
    m_bindung->bindCheckBox(Standard, QStringLiteral("DEFAULT_RULE"));
    m_bindung->setReadOnly(dm.SchreibschutzAktiv);
    connect(m_bindung.get(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld != QLatin1String("DEFAULT_RULE"))
            return;
        // StandardGesetzt reads the flag from the row, so the tick must be written there first. It
        // may set the flag back to 0 when the user declines, and the refresh then brings the check
        // box in line with the row.
        m_bindung->commitPending();
        m_dm.StandardGesetzt();
        m_bindung->refresh();
    });

    // Opening: the templates of the kind, the caption and the controls the check names.
    dm.VorlagenOeffnen();
    // Column 0 carries the composed label for the closed box, columns 1 to 5 the part labels for
    // the drop-down.
    auto *modell = new QStandardItemModel(0, 6, Vorlage);
    modell->setHorizontalHeaderLabels({QString(), QStringLiteral("Bez. Teil 1"), QStringLiteral("Bez. Teil 2"), QStringLiteral("Bez. Teil 3"),
                                       QStringLiteral("Bez. Teil 4"), QStringLiteral("Bez. Teil 5")});
    for (const TNummernKreisVorlagenZeile &v : dm.Vorlagen()) {
        QList<QStandardItem *> zeile{new QStandardItem(VorlagenBezeichnung(v))};
        // Rows are appended in the order of dm.Vorlagen(), so a row number of the box is also the
        // index that VorlageWaehlen expects. Sorting or filtering this model would break that.
        zeile.first()->setData(v.ID, Qt::UserRole);
        for (int n = 0; n < 5; ++n)
            zeile << new QStandardItem(v.Bezeichnung[size_t(n)]);
        modell->appendRow(zeile);
    }
    // The drop-down is a grid of the five part labels; the closed box shows the template's label.
    auto *ansicht = new QTableView(Vorlage);
    ansicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    ansicht->verticalHeader()->hide();
    ansicht->setShowGrid(false);
    ansicht->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ansicht->setMinimumWidth(520);
    ansicht->setMinimumHeight(160);
    // Below the box as a list, not laid over it around the current row (there may be none).
    Vorlage->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    Vorlage->setMaxVisibleItems(10);
    Vorlage->setModel(modell);
    Vorlage->setView(ansicht);
    // Works only once the view has its model, which setView passes on; before that the header has
    // no column to hide.
    ansicht->setColumnHidden(0, true);
    Vorlage->setModelColumn(0);
    // A rule without a template shows an empty box, although the data module already stands on its
    // first template row.
    Vorlage->setCurrentIndex(dm.VorlageGewaehlt() ? dm.AktuelleVorlagenZeile() : -1);

    QString titel = QStringLiteral("Nummernkreis für %1").arg(NummernKreisNamen[dm.TempNummernKreisArt]);
    if (dm.SchreibschutzAktiv)
        titel += QLatin1Char(' ') + nummernkreismeldungen::Schreibgeschuetzt;
    setWindowTitle(titel);
    dm.SteuerElementZuordnung.Add(Bezeichnung, QStringLiteral("SUP_NUMERATION_RULES.RULE_LABEL"));
    dm.SteuerElementZuordnung.Add(Vorlage, QStringLiteral("SUP_NUMERATION_RULES.TEMPLATEID"));
    // PART1 is the start value, so the four parts lie in PART2 to PART5: n = 0 maps to PART2. The
    // names must match those DatensatzPruefung reports, or the error finds no control.
    for (int n = 0; n < 4; ++n)
        dm.SteuerElementZuordnung.Add(Teile[size_t(n)], QStringLiteral("SUP_NUMERATION_RULES.PART%1").arg(n + 2));

    if (dm.TempBearbeitung) {
        // A rule whose numbers are stored keeps its template and parts.
        dm.NummernVorhandenErmitteln();
        // Must come before VorlageAnwenden, which takes a disabled template box of an edited rule
        // as the sign to leave the part boxes locked.
        Vorlage->setEnabled(!dm.NummernVorhanden());
        for (QComboBox *t : Teile)
            t->setEnabled(!dm.NummernVorhanden());
    }
    const db::Field &start = q.field(QStringLiteral("PART1"));
    // A null start value shows as an empty field, not as 0.
    Startwert->setText(start.isNull() ? QString() : QString::number(start.asInt64()));
    VorlageAnwenden();
    VorschauAktualisieren();
    // Follows VorlageAnwenden on purpose: with the template box disabled earlier, the parts of an
    // edited rule would no longer be switched by the template's active flags.
    if (dm.IstSystemNummernKreis()) {
        Bezeichnung->setEnabled(false);
        Vorlage->setEnabled(false);
    }

    // The signal activated comes from a choice by the user, not from setCurrentIndex, so filling
    // the box does not write to the row.
    connect(Vorlage, qOverload<int>(&QComboBox::activated), this, [this](int zeile) {
        m_dm.VorlageWaehlen(zeile);
        VorlageAnwenden();
        VorschauAktualisieren();
    });
    for (int n = 0; n < 4; ++n)
        connect(Teile[size_t(n)], qOverload<int>(&QComboBox::activated), this, [this, n](int i) {
            if (m_fuellen)
                return;
            // The box index n = 0 is part 1 for the data module. The text is passed, not the row,
            // because values are matched by their text there.
            m_dm.TeilWaehlen(n + 1, Teile[size_t(n)]->itemText(i));
            VorschauAktualisieren();
        });
    // textEdited reports typing only; the setText above does not raise it.
    connect(Startwert, &QLineEdit::textEdited, this, &TFO_NummernKreisNeuBearbeiten01::StartwertGeaendert);

    // A key press goes to the control with the focus, which may consume it, so a filter on the
    // dialog alone would miss keys. Widgets created after this loop are not watched.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    if (dm.SchreibschutzAktiv) {
        // The cancel button is exempted so that a locked rule can still be closed.
        editors::makeInputsReadOnly(this, {Knoepfe.cancelButton});
        Knoepfe.saveAction->setEnabled(false);
        Knoepfe.saveButton->setEnabled(false);
    }
    Bezeichnung->setFocus();
}

// Defined here because the header only declares FieldBinding, and the unique_ptr needs the
// complete type to delete it.
TFO_NummernKreisNeuBearbeiten01::~TFO_NummernKreisNeuBearbeiten01() = default;

// Rebuilds the four part boxes from the current template and the values in the row. It writes
// nothing to the row, so the data module must have taken over a new choice before the call. Both
// ways out have to reset m_fuellen, otherwise later part choices would be ignored.
void TFO_NummernKreisNeuBearbeiten01::VorlageAnwenden()
{
    m_fuellen = true;
    for (QComboBox *t : Teile)
        t->clear();
    const TNummernKreisVorlagenZeile *v = m_dm.AktuelleVorlage();
    // Both tests are needed: the current row may be the first template although the rule has none
    // chosen yet.
    if (!m_dm.VorlageGewaehlt() || !v) {
        for (int n = 0; n < 4; ++n) {
            TeilBezeichnungen[size_t(n)]->setText(nummernkreismeldungen::NichtAktiv);
            TeilBezeichnungen[size_t(n)]->setEnabled(false);
            Teile[size_t(n)]->setEnabled(false);
        }
        Startwert->setEnabled(false);
        m_fuellen = false;
        return;
    }
    // False only for an edited rule whose template box is locked; its part boxes then keep the
    // state the constructor gave them.
    const bool teileOffen = !m_dm.TempBearbeitung || Vorlage->isEnabled();
    for (int n = 0; n < 4; ++n) {
        const bool aktiv = v->Aktiv[size_t(n)];
        if (teileOffen)
            Teile[size_t(n)]->setEnabled(aktiv);
        TeilBezeichnungen[size_t(n)]->setText(aktiv ? v->Bezeichnung[size_t(n)] : nummernkreismeldungen::NichtAktiv);
        TeilBezeichnungen[size_t(n)]->setEnabled(aktiv);
        QComboBox *box = Teile[size_t(n)];
        for (const TNummernKreisTeilWert &w : m_dm.TeilWerte(n + 1))
            box->addItem(w.Wert);
        const QString wert = m_dm.TeilWert(n + 1);
        // With the offers "A" and "B", a stored "B" selects index 1, a stored "C" is appended and
        // selected as index 2, and an empty value leaves the box without a selection.
        int i = wert.isEmpty() ? -1 : box->findText(wert);
        if (!wert.isEmpty() && i < 0) {
            // A stored value the template no longer offers is still shown.
            box->addItem(wert);
            i = box->count() - 1;
        }
        box->setCurrentIndex(i);
    }
    Startwert->setEnabled(true);
    m_fuellen = false;
}

bool TFO_NummernKreisNeuBearbeiten01::eventFilter(QObject *watched, QEvent *event)
{
    // Any key in the dialog takes a shown error balloon away.
    if (event->type() == QEvent::KeyPress)
        Hinweis->hideBalloon();
    return FeroltForm::eventFilter(watched, event);
}

void TFO_NummernKreisNeuBearbeiten01::VorschauAktualisieren()
{
    // The start value as the range renders it: leading zeros typed are not kept in any number.
    const QString text = Startwert->text();
    // An empty field is passed on as empty, because converting it would turn it into 0.
    VorschauText->setText(m_dm.Vorschau(text.isEmpty() ? text : QString::number(text.toLongLong())));
}

void TFO_NummernKreisNeuBearbeiten01::StartwertGeaendert(const QString &text)
{
    // Emptying the field stores null rather than 0. The preview below reads the control, not the
    // row.
    if (!m_dm.SchreibschutzAktiv) {
        db::FbQuery &q = m_dm.IBOQueryNummernKreis();
        if (!q.isEditing())
            q.edit();
        if (text.isEmpty())
            q.field(QStringLiteral("PART1")).clear();
        else
            q.field(QStringLiteral("PART1")).setInt64(text.toLongLong());
    }
    VorschauAktualisieren();
}

// Checks and posts in one go, and true lets the dialog close. The duplicate check comes after the
// field check, so it sees a complete rule, and the post comes last.
bool TFO_NummernKreisNeuBearbeiten01::EingabenPruefen()
{
    // A name still pending in its control would otherwise be missing from the row that is checked
    // and posted.
    m_bindung->commitPending();
    const QString feld = m_dm.DatensatzPruefung();
    if (!feld.isEmpty()) {
        showValidationErrors(m_dm.SteuerElementZuordnung, *Hinweis, feld);
        return false;
    }
    if (m_dm.IstNummernKreisSchonVorhanden()) {
        MeldungHinweis(nummernkreismeldungen::Dublette, nummernkreismeldungen::DubletteTitel);
        return false;
    }
    // The post belongs to the close: one that fails keeps the dialog open.
    return DatensatzPostenMitWiederholung(&m_dm.IBOQueryNummernKreis(), nummernkreismeldungen::Speichern, true) == 0;
}

// accept(), reject() and the close box all end up here, so this is the one place that decides
// about closing.
void TFO_NummernKreisNeuBearbeiten01::done(int result)
{
    Hinweis->hideBalloon();
    if (m_dm.SchreibschutzAktiv) {
        FeroltForm::done(int(QDialog::Rejected));
        return;
    }
    // Writing pending input first lets it raise DatenWurdenGeaendert before the next line reads
    // that flag.
    m_bindung->commitPending();
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] { return EingabenPruefen(); });
    // A negative decision leaves the dialog open with its input intact.
    if (entscheidung >= 0)
        FeroltForm::done(entscheidung);
}

} // namespace ferolt::numberranges
