/*
 * Asks the user in a modal dialog how missing counted stocks are settled and passes the answer
 * back through a small data struct. FehlenderIstBestandOptionenAbfragen creates struct and dialog
 * on its stack, and the dialog writes into the struct by reference when auswahlUebernehmen runs.
 * The caller's variable is assigned from that struct after acceptance, so a cancelled dialog
 * changes nothing outside.
 */
#include "uFO_FehlenderIstBestandBehandlungsOptionen01.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {
const QString StoreName = QStringLiteral("FO_FehlenderIstBestandBehandlungsOptionen01");
} // namespace


TFO_FehlenderIstBestandBehandlungsOptionen01::TFO_FehlenderIstBestandBehandlungsOptionen01(
    TFO_FehlenderIstBestandBehandlungsOptionenDM &dm, QWidget *parent)
    : RadioChoiceDialog(StoreName, QStringLiteral("Behandlungsoptionen für fehlende Ist-Bestände"), parent), m_dm(dm)
{
    setModal(true);

    auto *haupt = new QVBoxLayout(this);
    cxLabelHinweis = new QLabel(QStringLiteral("Es wurden Inventurpositionen ohne eingetragene Ist-Bestände gefunden, so dass eine "
                                               "Bewertung nicht möglich ist.\n\nAn dieser Stelle können Sie die gewünschte Option "
                                               "für die Behandlung der fehlenden Ist-Bestände wählen, bevor eine Bewertung "
                                               "stattfinden kann:"),
                                this);
    cxLabelHinweis->setWordWrap(true);
    cxLabelHinweis->setTextFormat(Qt::PlainText);
    haupt->addWidget(cxLabelHinweis);
    auto *gruppe = new QGroupBox(QStringLiteral("Optionen"), this);
    auto *box = new QVBoxLayout(gruppe);
    cxRadioButtonAufNull = new QRadioButton(QStringLiteral("Fehlende Ist-Bestände auf 0 setzen"), gruppe);
    cxRadioButtonAufSollBestand = new QRadioButton(QStringLiteral("Fehlende Ist-Bestände auf die Werte der Soll-Bestände setzen"), gruppe);
    cxRadioButtonManuell = new QRadioButton(QStringLiteral("Fehlende Ist-Bestände manuell eintragen"), gruppe);
    cxRadioButtonAufNull->setObjectName(QStringLiteral("cxRadioButtonAufNull"));
    cxRadioButtonAufSollBestand->setObjectName(QStringLiteral("cxRadioButtonAufSollBestand"));
    cxRadioButtonManuell->setObjectName(QStringLiteral("cxRadioButtonManuell"));
    // The three buttons must exist before this call, because the list takes copies of their
    // pointers.
    auswahlEinrichten(haupt, gruppe, box, {cxRadioButtonAufNull, cxRadioButtonAufSollBestand, cxRadioButtonManuell},
                      QStringLiteral("Ok"));
}

// Manual entry is the fallback branch: with no button checked the result is fibboManuellEintragen
// too, the same value the struct starts with.
void TFO_FehlenderIstBestandBehandlungsOptionen01::auswahlUebernehmen()
{
    if (cxRadioButtonAufNull->isChecked())
        m_dm.pub_FehlenderIstBestandBehandlungsOption = fibboAufNullSetzen;
    else if (cxRadioButtonAufSollBestand->isChecked())
        m_dm.pub_FehlenderIstBestandBehandlungsOption = fibboAufSollBestandSetzen;
    else
        m_dm.pub_FehlenderIstBestandBehandlungsOption = fibboManuellEintragen;
}

// After a cancel Option still holds what the caller put in, so the return value has to be looked
// at before Option is used.
std::uint8_t FehlenderIstBestandOptionenAbfragen(db::FbTransaction *, TFehlenderIstBestandBehandlungsOption &Option)
{
    // Declared before the form so that it is destroyed after it; the form keeps a reference to it
    // for its whole life.
    TFO_FehlenderIstBestandBehandlungsOptionenDM dm;
    TFO_FehlenderIstBestandBehandlungsOptionen01 form(dm, QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return 255;
    Option = dm.pub_FehlenderIstBestandBehandlungsOption;
    return 0;
}

} // namespace ferolt::processing
