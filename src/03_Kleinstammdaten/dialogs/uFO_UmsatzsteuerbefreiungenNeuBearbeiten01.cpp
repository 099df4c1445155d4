/*
 * Edits one VAT exemption reason on top of the shared label-row dialog, adding a printed text and
 * a switch that makes the reason the default. The switch is not bound to its column:
 * StandardUebernehmen carries it into the row, first when the checkbox loses the focus and again
 * in beforeCheck. Both calls are harmless together, because the method compares the switch with
 * the row and leaves when they agree. The row itself lives in the data module, which the form
 * holds by reference.
 */
#include "uFO_UmsatzsteuerbefreiungenNeuBearbeiten01.h"

#include "ConditionTexts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ferolt::lookupdialogs {

namespace {

// The column holds -1 for the default reason and 0 for the others; the code tests for exactly -1.
const QString Standardgrund = QStringLiteral("DEFAULT_REASON");
const QString BefreiungsFrage = QStringLiteral(
    "Es gibt bereits eine andere Standard-Umsatzsteuerbefreiung.%sMöchten Sie diese Umsatzsteuerbefreiung wirklich als neuen "
    "Standard setzen?");

// Without global data, a configuration or company details the answer is false, so the default
// switch is then shown.
bool kleinunternehmer()
{
    const TGlobal *g = Global();
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    return k && k->FirmenAngaben() && k->FirmenAngaben()->faKleinunternehmerregelungAktiv;
}

} // namespace

TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM::TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LabelRowModule(exemptionReasonMember(), Transaktion)
{
}

void TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM::NeuenDatensatzVorbelegen(db::FbQuery &q, const QString &Vorgabe)
{
    // The base fills the row first; the 0 afterwards makes sure that a new reason starts as not
    // the default, whatever the base has set.
    LabelRowModule::NeuenDatensatzVorbelegen(q, Vorgabe);
    q.field(Standardgrund).setInteger(0);
}

TFO_UmsatzsteuerbefreiungenNeuBearbeiten01::TFO_UmsatzsteuerbefreiungenNeuBearbeiten01(TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM &dm,
                                                                                       QWidget *parent)
    : ConditionTextsDialog(dm, parent), m_dm(dm)
{
    resize(640, 480);
    QWidget *eltern = cxDBTextEditName->parentWidget();
    inputLayout()->addWidget(new QLabel(QStringLiteral("Text auf Druckvorlagen:"), eltern));
    texteEinsetzen({{QString(), QStringLiteral("LEADIN_TEXT_L"), QStringLiteral("DBRichViewEditText")}});
    cxDBCheckBoxStandardgrund = new QCheckBox(QStringLiteral("Diese Umsatzsteuerbefreiung als Standard verwenden"), eltern);
    inputLayout()->addWidget(cxDBCheckBoxStandardgrund);
    cxDBCheckBoxStandardgrund->setChecked(dm.row().field(Standardgrund).asInteger() == -1);
    cxDBCheckBoxStandardgrund->installEventFilter(this);
    // clicked comes from the user alone, not from setChecked, so neither the initial state above
    // nor the answer taken over in StandardUebernehmen marks the data as changed here.
    connect(cxDBCheckBoxStandardgrund, &QCheckBox::clicked, this, [this] { m_dm.DatenWurdenGeaendert = true; });
    // Under the small-business rule no document shows VAT, so no reason is the default.
    const bool zeigen = !kleinunternehmer();
    cxDBCheckBoxStandardgrund->setVisible(zeigen);
    cxDBCheckBoxStandardgrund->setEnabled(zeigen && !dm.SchreibschutzAktiv);

    if (!dm.SchreibschutzAktiv && Texte->editor(0)->isEnabled())
        Texte->editor(0)->setFocus();
}

TFO_UmsatzsteuerbefreiungenNeuBearbeiten01::~TFO_UmsatzsteuerbefreiungenNeuBearbeiten01() = default;

void TFO_UmsatzsteuerbefreiungenNeuBearbeiten01::StandardUebernehmen()
{
    // A hidden switch is disabled too, so under the small-business rule the stored value stays as
    // it is.
    if (m_dm.SchreibschutzAktiv || !cxDBCheckBoxStandardgrund->isEnabled())
        return;
    db::FbQuery &q = m_dm.row();
    const bool an = cxDBCheckBoxStandardgrund->isChecked();
    const bool war = q.field(Standardgrund).asInteger() == -1;
    if (an == war)
        return;
    if (!q.isEditing())
        q.edit();
    // Switching off ends here without a question: going from -1 to 0 touches no other reason.
    q.field(Standardgrund).setInteger(an ? -1 : 0);
    if (!an)
        return;
    // Switched on while the row was not the default: asked only when another reason is.
    const bool bleibt = standardFrage(
        Standardgrund, BefreiungsFrage, [&] { return AndereStandardUmsatzsteuerBefreiungVorhanden(m_dm.transaction(), m_dm.rowId()); },
        [&] { return AndereStandardUmsatzsteuerBefreiungenZuruecksetzen(m_dm.transaction(), m_dm.rowId()); });
    cxDBCheckBoxStandardgrund->setChecked(bleibt);
}

bool TFO_UmsatzsteuerbefreiungenNeuBearbeiten01::beforeCheck()
{
    ConditionTextsDialog::beforeCheck();
    // A save can start while the checkbox still has the focus, before a FocusOut has come; without
    // this call the last click would be missing from the row.
    StandardUebernehmen();
    return true;
}

bool TFO_UmsatzsteuerbefreiungenNeuBearbeiten01::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it still goes on to the base filter, so the checkbox handles its
    // focus loss as usual.
    if (watched == cxDBCheckBoxStandardgrund && event->type() == QEvent::FocusOut)
        StandardUebernehmen();
    return LabelRowDialog::eventFilter(watched, event);
}

int UmsatzsteuerbefreiungNeuAnlegen(db::FbTransaction *Transaktion)
{
    // The empty proposal means that the caller offers no label for the new reason.
    return products::labelRowNew<TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM, TFO_UmsatzsteuerbefreiungenNeuBearbeiten01>(Transaktion,
                                                                                                                       QString());
}

int UmsatzsteuerbefreiungBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return products::labelRowEdit<TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM, TFO_UmsatzsteuerbefreiungenNeuBearbeiten01>(Transaktion,
                                                                                                                        ID);
}

} // namespace ferolt::lookupdialogs
