/*
 * Builds the input window for one price list and binds its controls to the row held by the data
 * module. The constructor creates the controls, binds and fills them, then locks those that may
 * not change for this row. After that, a change of the default flag leads to standardGeaendert(),
 * which hands the question about another default list to confirmNewDefault().
 */
#include "uFO_PreislistenNeuBearbeiten01.h"

#include "uFO_PreislistenNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ferolt::products {

// The module must already hold its row, its edit mode and the given price type: the constructor
// reads all three to fill and lock the controls.
TFO_PreislistenNeuBearbeiten01::TFO_PreislistenNeuBearbeiten01(TFO_PreislistenNeuBearbeitenDM &dm, QWidget *parent)
    : LookupRowWindow(dm, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_PreislistenNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Preisliste"));
    auto *eingabe = new QGroupBox(QStringLiteral("Eingabe"), this);
    auto *l = new QVBoxLayout(eingabe);
    cxDBRadioGroupPreistyp = new QGroupBox(eingabe);
    auto *r = new QVBoxLayout(cxDBRadioGroupPreistyp);
    Einkaufspreisliste = new QRadioButton(QStringLiteral("Einkaufspreisliste"), cxDBRadioGroupPreistyp);
    Verkaufspreisliste = new QRadioButton(QStringLiteral("Verkaufspreisliste"), cxDBRadioGroupPreistyp);
    r->addWidget(Einkaufspreisliste);
    r->addWidget(Verkaufspreisliste);
    m_typen = new QButtonGroup(this);
    // The ids stand for the PRICETYPE values 1 and 2. PreislisteNeu stores 2 when no type was
    // given, so the sales button matches a new row.
    m_typen->addButton(Einkaufspreisliste, 1);
    m_typen->addButton(Verkaufspreisliste, 2);
    l->addWidget(cxDBRadioGroupPreistyp);
    l->addWidget(new QLabel(QStringLiteral("Bezeichnung der Preisliste"), eingabe));
    cxDBTextEditPreislisteName = new QLineEdit(eingabe);
    cxDBTextEditPreislisteName->setMaxLength(30);
    cxDBTextEditPreislisteName->setToolTip(QStringLiteral("Bitte geben Sie den Namen der Preisliste in dieses Feld ein.\n\n"
                                                          "Jede Preisliste darf es nur einmal geben."));
    l->addWidget(cxDBTextEditPreislisteName);
    cxDBCheckBoxStandard = new QCheckBox(QStringLiteral("als Standard festlegen"), eingabe);
    l->addWidget(cxDBCheckBoxStandard);
    contentLayout()->addWidget(eingabe);

    binding().bindRadioGroup(m_typen, QStringLiteral("PRICETYPE"));
    binding().bindLineEdit(cxDBTextEditPreislisteName, QStringLiteral("LABEL"));
    binding().bindCheckBox(cxDBCheckBoxStandard, QStringLiteral("DEFAULT_LIST"));
    // Fills the controls before the changed signal is connected below, so loading a list that is
    // already the default cannot bring up the question.
    binding().refresh();
    // The type is chosen only for a new list without a given type: an existing list may hold
    // rows of its type.
    cxDBRadioGroupPreistyp->setEnabled(!m_dm.pub_Bearbeitungsmodus && m_dm.pub_UebergebenerPreistyp == pptKeineAngabe);
    // A system list keeps its type and default; only its label may change.
    cxDBCheckBoxStandard->setEnabled(!m_dm.isSystemRow());
    // The name must equal the one check() passes to AddFehler, or the faulty field cannot be found
    // from the error.
    m_dm.SteuerElementZuordnung().Add(cxDBTextEditPreislisteName, QStringLiteral("SUP_PRICELISTS.LABEL"));
    connect(&binding(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld == QLatin1String("DEFAULT_LIST"))
            standardGeaendert();
    });
    cxDBTextEditPreislisteName->setFocus();
}

void TFO_PreislistenNeuBearbeiten01::standardGeaendert()
{
    // Read from the row at the time of the change, because the type of a new list can still be
    // switched. Both lambdas work with this type, so a purchase list is compared with purchase
    // lists only.
    const int typ = m_dm.row().field(QStringLiteral("PRICETYPE")).asInteger();
    // The lambdas hold typ by reference and must therefore run before confirmNewDefault returns.
    // Both get the row's own id, which tells this list from the other defaults.
    confirmNewDefault(
        *this, QStringLiteral("DEFAULT_LIST"),
        QStringLiteral("Es gibt bereits eine andere Standardpreisliste.%1Möchten Sie diese Preisliste wirklich als "
                       "neuen Standard setzen?")
            .arg(QStringLiteral("\n\n")),
        [&] { return AndereStandardPreislisteVorhanden(m_dm.transaction(), typ, m_dm.rowId()); },
        [&] { return AndereStandardPreislistenZuruecksetzen(m_dm.transaction(), typ, m_dm.rowId()); });
}

} // namespace ferolt::products
