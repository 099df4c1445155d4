/*
 * Builds the editor for one delivery terms row: six default switches and six text tabs, one of
 * each per document kind. The two entries at the end hand the module and dialog types to the
 * shared label row helpers, which run the editing. The module puts the start values into a new
 * row, and the dialog binds its switches to the row's default columns. Ticking or clearing a
 * switch comes back through the binding's changed signal to StandardGeaendert, which may also
 * reset that kind's default in other rows. Two different orders of the kinds are in use, one for
 * the switches and one for the tabs.
 */
#include "uFO_LieferKonditionenNeuBearbeiten01.h"

#include "ConditionTexts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ferolt::lookupdialogs {

namespace {

const QString LieferFrage = QStringLiteral(
    "Es gibt bereits eine andere Standardlieferkondition für diese Vorgangsart.%sMöchten Sie diese Lieferkondition wirklich als "
    "neuen Standard setzen?");

// The tabs in their order; the controller takes them as offers, orders, delivery notes, price
// requests, purchase orders, invoices.
const QList<ConditionTextFamily> &lieferTexte()
{
    // An entry's position is the index LieferRegistrierung refers to, so moving, adding or
    // removing a tab means changing that list too.
    static const QList<ConditionTextFamily> f{
        {QStringLiteral("...Angeboten"), QStringLiteral("TEXT_OFFERS_L"), QStringLiteral("DBRichViewEditAngebote")},
        {QStringLiteral("...Aufträgen"), QStringLiteral("TEXT_ORDERS_L"), QStringLiteral("DBRichViewEditAuftraege")},
        {QStringLiteral("...Lieferscheinen"), QStringLiteral("TEXT_DELIVERIES_L"), QStringLiteral("DBRichViewEditLieferscheine")},
        {QStringLiteral("...Rechnungen"), QStringLiteral("TEXT_INVOICES_L"), QStringLiteral("DBRichViewEditRechnungen")},
        {QStringLiteral("...Preisanfragen"), QStringLiteral("TEXT_PRICE_INQUIRIES_L"), QStringLiteral("DBRichViewEditPreisanfragen")},
        {QStringLiteral("...Bestellungen"), QStringLiteral("TEXT_PURCHASE_ORDERS_L"), QStringLiteral("DBRichViewEditBestellungen")}};
    return f;
}
// Tab indexes in the order the controller takes them: its fourth place, price requests, is tab 4,
// then purchase orders are tab 5 and invoices, tab 3, come last.
const QList<int> LieferRegistrierung{0, 1, 2, 4, 5, 3};

} // namespace

// The position ties a column to its switch: entry i here belongs to Titel[i] and
// cxDBCheckBoxStandard[i] in the dialog, so all three must be reordered together.
const std::array<QString, 6> &lieferStandardSpalten()
{
    static const std::array<QString, 6> s{QStringLiteral("DEFAULT_FOR_DELIVERIES"), QStringLiteral("DEFAULT_FOR_ORDERS"),
                                          QStringLiteral("DEFAULT_FOR_OFFERS"), QStringLiteral("DEFAULT_FOR_INVOICES"),
                                          QStringLiteral("DEFAULT_FOR_PURCHASE_ORDERS"), QStringLiteral("DEFAULT_FOR_PRICE_INQUIRIES")};
    return s;
}

TFO_LieferKonditionenNeuBearbeitenDM::TFO_LieferKonditionenNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LabelRowModule(deliveryTermsMember(), Transaktion)
{
}

void TFO_LieferKonditionenNeuBearbeitenDM::NeuenDatensatzVorbelegen(db::FbQuery &q, const QString &Vorgabe)
{
    // The base presets come first, so the zeros below win for the six default columns.
    LabelRowModule::NeuenDatensatzVorbelegen(q, Vorgabe);
    for (const QString &spalte : lieferStandardSpalten())
        q.field(spalte).setInteger(0);
}

TFO_LieferKonditionenNeuBearbeiten01::TFO_LieferKonditionenNeuBearbeiten01(TFO_LieferKonditionenNeuBearbeitenDM &dm, QWidget *parent)
    : ConditionTextsDialog(dm, parent), m_dm(dm)
{
    setMinimumHeight(322);
    resize(760, 560);
    auto *box = qobject_cast<QGroupBox *>(cxDBTextEditName->parentWidget());
    if (box)
        box->setTitle(QStringLiteral("Inhalt und Optionen"));
    QWidget *eltern = cxDBTextEditName->parentWidget();

    auto *standard = new QGridLayout;
    standard->addWidget(new QLabel(QStringLiteral("Als Standard festlegen für..."), eltern), 0, 0, 1, 3);
    static const char *const Titel[6] = {"...Lieferscheine", "...Aufträge", "...Angebote", "...Rechnungen", "...Bestellungen",
                                         "...Preisanfragen"};
    for (int i = 0; i < 6; ++i) {
        cxDBCheckBoxStandard[i] = new QCheckBox(QString::fromUtf8(Titel[i]), eltern);
        // Three switches to a row under the heading in row 0: i = 4 (purchase orders) lands in row
        // 2, column 1.
        standard->addWidget(cxDBCheckBoxStandard[i], 1 + i / 3, i % 3);
        binding().bindCheckBox(cxDBCheckBoxStandard[i], lieferStandardSpalten()[i]);
        cxDBCheckBoxStandard[i]->setEnabled(!dm.SchreibschutzAktiv);
    }
    inputLayout()->insertLayout(0, standard);
    inputLayout()->addWidget(new QLabel(QStringLiteral("Text der Lieferkondition auf..."), eltern));
    texteEinsetzen(lieferTexte(), LieferRegistrierung);
    // Loads the bound widgets before the handler below is connected, so filling the dialog cannot
    // raise the question about an existing default.
    binding().refresh();
    // One handler for the six switches.
    connect(&binding(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        // The signal reports every bound field, so changes outside the six default columns are
        // dropped here.
        if (std::find(lieferStandardSpalten().begin(), lieferStandardSpalten().end(), feld) != lieferStandardSpalten().end())
            StandardGeaendert(feld);
    });

    if (cxDBTextEditName->isEnabled())
        cxDBTextEditName->setFocus();
}

TFO_LieferKonditionenNeuBearbeiten01::~TFO_LieferKonditionenNeuBearbeiten01() = default;

// Both callbacks capture Spalte by reference and may therefore run only while standardFrage is
// executing. Each gets this row's ID and the one column.
void TFO_LieferKonditionenNeuBearbeiten01::StandardGeaendert(const QString &Spalte)
{
    // Yes clears this kind's column only: the other rows keep their defaults of other kinds.
    standardFrage(
        Spalte, LieferFrage, [&] { return AndereStandardLieferkonditionVorhanden(m_dm.transaction(), m_dm.rowId(), Spalte); },
        [&] { return AndereStandardLieferkonditionenZuruecksetzen(m_dm.transaction(), m_dm.rowId(), Spalte); });
}

int LieferKonditionNeuAnlegen(db::FbTransaction *Transaktion, const QString &Vorgabe)
{
    return products::labelRowNew<TFO_LieferKonditionenNeuBearbeitenDM, TFO_LieferKonditionenNeuBearbeiten01>(Transaktion, Vorgabe);
}

int LieferKonditionBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return products::labelRowEdit<TFO_LieferKonditionenNeuBearbeitenDM, TFO_LieferKonditionenNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::lookupdialogs
