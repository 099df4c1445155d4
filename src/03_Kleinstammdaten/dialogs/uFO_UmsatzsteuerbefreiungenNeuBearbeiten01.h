#pragma once

// The VAT exemption reason dialog: the label per language, the text the print templates show for
// it per language, and the default switch (not offered under the small-business rule). Its data
// module, form and entries.

#include "ConditionTextsDialog.h"

namespace ferolt::lookupdialogs {

class TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM : public products::LabelRowModule
{
    Q_OBJECT
public:
    explicit TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM(db::FbTransaction *Transaktion);
    void NeuenDatensatzVorbelegen(db::FbQuery &row, const QString &Vorgabe) override;
};

class TFO_UmsatzsteuerbefreiungenNeuBearbeiten01 : public ConditionTextsDialog
{
    Q_OBJECT
public:
    explicit TFO_UmsatzsteuerbefreiungenNeuBearbeiten01(TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_UmsatzsteuerbefreiungenNeuBearbeiten01() override;

    QCheckBox *cxDBCheckBoxStandardgrund = nullptr;

    // The switch into DEFAULT_REASON (on leaving it and before the post), with the question
    // when it is turned on while another reason is the default.
    void StandardUebernehmen();

protected:
    bool beforeCheck() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TFO_UmsatzsteuerbefreiungenNeuBearbeitenDM &m_dm;
};

// ID of the new reason; -2 cancelled; -1 without the right.
int UmsatzsteuerbefreiungNeuAnlegen(db::FbTransaction *Transaktion);
// The ID; -2 cancelled or read-only; 0 held by another user and not opened; -1 without the right.
int UmsatzsteuerbefreiungBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::lookupdialogs
