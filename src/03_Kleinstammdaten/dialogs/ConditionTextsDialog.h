#pragma once

// A label-row dialog with printed texts (delivery and payment terms, exemption reasons): the
// texts follow the language switch, are written into the row before every post, and typing in
// them marks the row changed.

#include "LookupDialogMembers.h"

namespace ferolt::reporting {
class TFO_RichViewControllerDM;
}

namespace ferolt::lookupdialogs {

class ConditionTexts;
struct ConditionTextFamily;

class ConditionTextsDialog : public products::LabelRowDialog
{
    Q_OBJECT
public:
    explicit ConditionTextsDialog(products::LabelRowModule &module, QWidget *parent = nullptr);
    ~ConditionTextsDialog() override;

    ConditionTexts *Texte = nullptr;
    ferolt::reporting::TFO_RichViewControllerDM *RichViewController = nullptr;

    void SpracheDerBezeichnungWechseln(int Sprache) override;

protected:
    // The texts at the end of the input box, registered with the form's controller in the order
    // given, showing slot 1; read-only with the row.
    void texteEinsetzen(const QList<ConditionTextFamily> &families, const QList<int> &order = {});
    bool beforeCheck() override;

private:
    products::LabelRowModule &m_module;
};

} // namespace ferolt::lookupdialogs
