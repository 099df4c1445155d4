#include "ConditionTextsDialog.h"

#include "ConditionTexts.h"

#include "platform/db/FbQuery.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace ferolt::lookupdialogs {

ConditionTextsDialog::ConditionTextsDialog(products::LabelRowModule &module, QWidget *parent)
    : LabelRowDialog(module, parent), m_module(module)
{
}

ConditionTextsDialog::~ConditionTextsDialog() = default;

void ConditionTextsDialog::texteEinsetzen(const QList<ConditionTextFamily> &families, const QList<int> &order)
{
    Texte = new ConditionTexts(families, cxDBTextEditName->parentWidget());
    inputLayout()->addWidget(Texte, 1);
    RichViewController = new ferolt::reporting::TFO_RichViewControllerDM(this);
    Texte->registerWith(*RichViewController, order);
    Texte->bind(&m_module.row(), 1);
    Texte->setReadOnly(m_module.SchreibschutzAktiv);
    connect(Texte, &ConditionTexts::changed, this, [this] { m_module.DatenWurdenGeaendert = true; });
}

void ConditionTextsDialog::SpracheDerBezeichnungWechseln(int Sprache)
{
    // The texts typed in the slot left go into the row before it is posted.
    if (Texte)
        Texte->write();
    LabelRowDialog::SpracheDerBezeichnungWechseln(Sprache);
    if (Texte)
        Texte->bind(&m_module.row(), Sprache);
}

bool ConditionTextsDialog::beforeCheck()
{
    if (Texte)
        Texte->write();
    return true;
}

} // namespace ferolt::lookupdialogs
