/*
 * Asks which parts of a product a copy should include and remembers the ticks for the next time.
 * ProduktKopierParameterAbfragen puts the caller's options into a small data object, shows the
 * dialog over it and copies the options back after a confirmation. The nested Store turns the
 * check boxes into text settings keyed by their object names; showEvent reads them on the first
 * show, and done writes them when the user accepts.
 */
#include "uFO_ProduktKopierParameter01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::products {

namespace {
// Both strings are part of the storage key; a changed one makes the saved ticks unreachable, and
// the dialog falls back to everything ticked.
const QString Speichername = QStringLiteral("FO_ProduktKopierParameter01");
const QString Abschnitt = QStringLiteral("cxPropertiesStoreProduktKopierParameter");
} // namespace

// The seven check states under the names of their boxes.
struct TFO_ProduktKopierParameter01::Store : PropertiesStore
{
    explicit Store(TFO_ProduktKopierParameter01 *f) : form(f) {}
    // Reads the form's pointers at each call, so it must not run before the constructor has
    // created the boxes. A new box must be listed here to be saved, restored and ticked by
    // default.
    QList<QCheckBox *> boxes() const
    {
        return {form->CheckBoxBildKopieren,
                form->CheckBoxEinkaufsPreiseKopieren,
                form->CheckBoxVerkaufsPreiseKopieren,
                form->CheckBoxProduktLieferantenZuordnungenKopieren,
                form->CheckBoxProduktKundenZuordnungenKopieren,
                form->CheckBoxIndividuelleFelderKopieren,
                form->CheckBoxBestandsoptionenKopieren};
    }
    // The object name forms the key, for example CheckBoxBildKopieren.Checked with the value 1 or
    // 0.
    void storeTo(SettingsText &text) const override
    {
        for (QCheckBox *b : boxes())
            text.setValue(Abschnitt, b->objectName() + QStringLiteral(".Checked"), b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void restoreFrom(const SettingsText &text) override
    {
        for (QCheckBox *b : boxes()) {
            const QString key = b->objectName() + QStringLiteral(".Checked");
            // A box without a saved entry keeps its present state and does not count as restored.
            if (!text.hasValue(Abschnitt, key))
                continue;
            b->setChecked(text.value(Abschnitt, key) == QLatin1String("1"));
            restored = true;
        }
    }
    TFO_ProduktKopierParameter01 *form;
    // Tells showEvent whether at least one entry was found, since a successful read may still hold
    // none of these keys.
    bool restored = false;
};

// The store receives the form before its boxes exist; that works because its constructor just
// keeps the pointer.
TFO_ProduktKopierParameter01::TFO_ProduktKopierParameter01(TFO_ProduktKopierParameterDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), cxPropertiesStoreProduktKopierParameter(std::make_unique<Store>(this))
{
    setObjectName(QStringLiteral("FO_ProduktKopierParameter01"));
    setWindowTitle(QStringLiteral("Produkt-Kopierparameter"));
    auto *layout = new QVBoxLayout(this);
    GroupBoxParameter = new QGroupBox(QStringLiteral("Parameter"), this);
    auto *g = new QVBoxLayout(GroupBoxParameter);
    auto *hinweis = new QLabel(
        QStringLiteral("An dieser Stelle haben Sie die Möglichkeit festzulegen, welche Produktdaten kopiert werden sollen."),
        GroupBoxParameter);
    hinweis->setWordWrap(true);
    g->addWidget(hinweis);
    // The name becomes the object name and thereby the settings key, so renaming a box loses its
    // saved tick.
    auto box = [this, g](const char *name, const char *text) {
        auto *b = new QCheckBox(QString::fromUtf8(text), GroupBoxParameter);
        b->setObjectName(QLatin1String(name));
        g->addWidget(b);
        return b;
    };
    CheckBoxBildKopieren = box("CheckBoxBildKopieren", "Bild kopieren");
    CheckBoxEinkaufsPreiseKopieren = box("CheckBoxEinkaufsPreiseKopieren", "Einkaufspreise kopieren");
    CheckBoxVerkaufsPreiseKopieren = box("CheckBoxVerkaufsPreiseKopieren", "Verkaufspreise kopieren");
    CheckBoxProduktLieferantenZuordnungenKopieren =
        box("CheckBoxProduktLieferantenZuordnungenKopieren", "Produkt-Lieferanten-Zuordnungen kopieren");
    CheckBoxProduktKundenZuordnungenKopieren = box("CheckBoxProduktKundenZuordnungenKopieren", "Produkt-Kunden-Zuordnungen kopieren");
    CheckBoxIndividuelleFelderKopieren = box("CheckBoxIndividuelleFelderKopieren", "Individuelle Felder kopieren");
    CheckBoxBestandsoptionenKopieren = box("CheckBoxBestandsoptionenKopieren", "Bestandsoptionen kopieren");
    layout->addWidget(GroupBoxParameter);

    auto *zeile = new QHBoxLayout;
    zeile->addStretch(1);
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    abbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    ok->setObjectName(QStringLiteral("ButtonUebernehmen"));
    // Keeps the Enter key from choosing this button as the dialog's default; Ok stays the one that
    // Enter presses.
    abbrechen->setAutoDefault(false);
    zeile->addWidget(abbrechen);
    zeile->addWidget(ok);
    layout->addLayout(zeile);
    ActionAbbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    ActionAbbrechen->setShortcut(Qt::Key_F11);
    ActionUebernehmen = new QAction(QStringLiteral("Ok"), this);
    ActionUebernehmen->setShortcut(Qt::Key_F10);
    addAction(ActionAbbrechen);
    addAction(ActionUebernehmen);
    // Key and button both go through the action, so each way of closing ends in done().
    connect(ActionAbbrechen, &QAction::triggered, this, [this] { done(ErgebnisAbbrechen); });
    connect(ActionUebernehmen, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    connect(abbrechen, &QPushButton::clicked, ActionAbbrechen, &QAction::trigger);
    connect(ok, &QPushButton::clicked, ActionUebernehmen, &QAction::trigger);
}

// Defined here because the unique_ptr needs the complete Store type to delete it, and the header
// just declares that type.
TFO_ProduktKopierParameter01::~TFO_ProduktKopierParameter01() = default;

void TFO_ProduktKopierParameter01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (m_wiederhergestellt)
        return;
    // Set before the settings are read, so showing the dialog again does not replace ticks the
    // user has changed meanwhile.
    m_wiederhergestellt = true;
    Store &s = *cxPropertiesStoreProduktKopierParameter;
    // Everything is ticked when the read fails or finds no entry. One restored box is enough to
    // suppress this: the boxes without an entry then stay unticked as they were created.
    if (FormEinstellungenWiederherstellen(&s, Speichername) != 0 || !s.restored)
        for (QCheckBox *b : s.boxes())
            b->setChecked(true);
}

// Options and settings are written before the base class closes the dialog; any other result
// leaves both as they were.
void TFO_ProduktKopierParameter01::done(int result)
{
    if (result == QDialog::Accepted) {
        TProduktKopierOptionen &o = m_dm.pub_ProduktKopierOptionen;
        o.BildKopieren = CheckBoxBildKopieren->isChecked();
        o.EinkaufsPreiseKopieren = CheckBoxEinkaufsPreiseKopieren->isChecked();
        o.VerkaufsPreiseKopieren = CheckBoxVerkaufsPreiseKopieren->isChecked();
        o.ProduktLieferantenZuordnungenKopieren = CheckBoxProduktLieferantenZuordnungenKopieren->isChecked();
        o.ProduktKundenZuordnungenKopieren = CheckBoxProduktKundenZuordnungenKopieren->isChecked();
        o.IndividuelleFelderKopieren = CheckBoxIndividuelleFelderKopieren->isChecked();
        o.BestandsoptionenKopieren = CheckBoxBestandsoptionenKopieren->isChecked();
        FormEinstellungenSpeichern(cxPropertiesStoreProduktKopierParameter.get(), Speichername);
    }
    FeroltForm::done(result);
}

int ProduktKopierParameterAbfragen(TProduktKopierOptionen &ProduktKopierOptionen)
{
    // Covers the building of the window and is ended before exec(), so the user does not work
    // under an hourglass.
    HourglassCursor sanduhr;
    TFO_ProduktKopierParameterDM dm;
    // The copy keeps the caller's options untouched on cancel. It does not preset the boxes: their
    // ticks come from the saved settings or the all-ticked default.
    dm.pub_ProduktKopierOptionen = ProduktKopierOptionen;
    TFO_ProduktKopierParameter01 fenster(dm, QApplication::activeWindow());
    sanduhr.ende();
    if (fenster.exec() != QDialog::Accepted)
        return 255;
    ProduktKopierOptionen = dm.pub_ProduktKopierOptionen;
    return 0;
}

} // namespace ferolt::products
