/*
 * Builds the input window for one product category, whose name is kept in one column per language.
 * A single text field serves all languages: the language bar calls spracheGewechselt(), which
 * stores the current name and binds the field to another column. Before errors are shown the
 * window goes back to the German name, the one that check() tests. A change of the default flag
 * leads to the question about another default category.
 */
#include "uFO_ProduktKategorienNeuBearbeiten01.h"

#include "uFO_ProduktKategorienNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/SprachauswahlToolBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::products {

// The module must already hold its row, since the controls are bound and filled here.
TFO_ProduktKategorienNeuBearbeiten01::TFO_ProduktKategorienNeuBearbeiten01(TFO_ProduktKategorienNeuBearbeitenDM &dm,
                                                                           QWidget *parent)
    : LookupRowWindow(dm, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_ProduktKategorienNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Produktkategorien"));
    auto *eingabe = new QGroupBox(QStringLiteral("Eingabe"), this);
    auto *l = new QVBoxLayout(eingabe);
    ToolBarSprachAuswahl = ferolt::ui::BeschriftungMitSprachLeiste(l, eingabe, QStringLiteral("Bezeichnung der Kategorie"));
    cxDBTextEditKategorieName = new QLineEdit(eingabe);
    cxDBTextEditKategorieName->setMaxLength(50);
    cxDBTextEditKategorieName->setToolTip(QStringLiteral("Bitte geben Sie den Namen der Produktkategorie in dieses Feld ein.\n\n"
                                                         "Jede Produktkategorie darf es nur einmal geben."));
    l->addWidget(cxDBTextEditKategorieName);
    cxDBCheckBoxStandard = new QCheckBox(QStringLiteral("als Standard festlegen"), eingabe);
    l->addWidget(cxDBCheckBoxStandard);
    contentLayout()->addWidget(eingabe);

    binding().bindLineEdit(cxDBTextEditKategorieName, QStringLiteral("LABEL_L01"));
    binding().bindCheckBox(cxDBCheckBoxStandard, QStringLiteral("DEFAULT_CATEGORY"));
    binding().refresh();
    // Created after the name field and its binding, because the callback binds that field anew.
    SprachauswahlToolBar = new ferolt::ui::TSprachauswahlToolBar(
        ToolBarSprachAuswahl, [this](QAbstractButton *, int sprache) { spracheGewechselt(sprache); }, this);
    // Must be the same name that check() passes to AddFehler, so that the error finds this field.
    m_dm.SteuerElementZuordnung().Add(cxDBTextEditKategorieName, QStringLiteral("SUP_PRODUCT_CATEGORIES.LABEL_L01"));
    // Connected after refresh(), so loading a category that is already the default does not bring
    // up the question.
    connect(&binding(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld == QLatin1String("DEFAULT_CATEGORY"))
            standardGeaendert();
    });
    cxDBTextEditKategorieName->setFocus();
}

void TFO_ProduktKategorienNeuBearbeiten01::spracheGewechselt(int sprache)
{
    // Typed text goes to the row while the field is still bound to the old language; after the
    // rebind it would land in the wrong column.
    binding().commitPending();
    db::FbQuery &q = m_dm.row();
    // The slot typed so far goes into the open transaction; a later cancel still takes it back.
    if (q.isEditing()) {
        DatensatzPostenMitWiederholung(&q, QStringLiteral("Fehler beim Speichern der Produktkategorie aufgetreten. [%s]"), true);
        // Posting ends the edit state, so the row is opened again for the next name. If it is
        // still being edited, it is left as it is.
        if (!q.isEditing())
            q.edit();
    }
    // The number is padded to two digits: language 3 gives LABEL_L03.
    binding().rebind(cxDBTextEditKategorieName, QStringLiteral("LABEL_L%1").arg(sprache, 2, 10, QLatin1Char('0')));
    // The flags take no focus: what is typed next is the name in the chosen language.
    cxDBTextEditKategorieName->setFocus();
    cxDBTextEditKategorieName->selectAll();
}

void TFO_ProduktKategorienNeuBearbeiten01::beforeShowingErrors()
{
    // The faulty name is the German one.
    SprachauswahlToolBar->SpracheAktivieren(1);
}

// Categories have no type, so there is one default among all of them; the row's own id tells this
// category from the others. The lambdas run on the module's open transaction.
void TFO_ProduktKategorienNeuBearbeiten01::standardGeaendert()
{
    confirmNewDefault(
        *this, QStringLiteral("DEFAULT_CATEGORY"),
        QStringLiteral("Es gibt bereits eine andere Standardkategorie.%1Möchten Sie diese Produktkategorie wirklich "
                       "als neuen Standard setzen?")
            .arg(QStringLiteral("\n\n")),
        [&] { return AndereStandardProduktKategorieVorhanden(m_dm.transaction(), m_dm.rowId()); },
        [&] { return AndereStandardProduktKategorienZuruecksetzen(m_dm.transaction(), m_dm.rowId()); });
}

} // namespace ferolt::products
