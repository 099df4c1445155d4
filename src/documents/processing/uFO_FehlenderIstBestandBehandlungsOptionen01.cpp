#include "uFO_FehlenderIstBestandBehandlungsOptionen01.h"
#include "RadioChoiceStore.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ferolt::processing {

namespace {
const QString StoreName = QStringLiteral("FO_FehlenderIstBestandBehandlungsOptionen01");
constexpr int Abbruch = 3; // the modal result of "Abbrechen"
} // namespace


TFO_FehlenderIstBestandBehandlungsOptionen01::TFO_FehlenderIstBestandBehandlungsOptionen01(
    TFO_FehlenderIstBestandBehandlungsOptionenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowContextHelpButtonHint |
                             Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_dm(dm)
{
    setObjectName(StoreName);
    setWindowTitle(QStringLiteral("Behandlungsoptionen für fehlende Ist-Bestände"));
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
    auto *knoepfe = new QButtonGroup(this);
    m_store = std::make_unique<RadioChoiceStore>(QList<QRadioButton *>{cxRadioButtonAufNull, cxRadioButtonAufSollBestand, cxRadioButtonManuell});
    for (QRadioButton *r : m_store->buttons()) {
        knoepfe->addButton(r);
        box->addWidget(r);
    }
    haupt->addWidget(gruppe);

    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, haupt, Abbruch, QStringLiteral("Ok"));
    ButtonOK = leiste.saveButton;
    ButtonAbbrechen = leiste.cancelButton;
    ActionOK = leiste.saveAction;
    ActionAbbrechen = leiste.cancelAction;
    connect(knoepfe, &QButtonGroup::buttonClicked, this, [this] { auswahlGeaendert(); });

    FormEinstellungenWiederherstellen(m_store.get(), StoreName);
    auswahlGeaendert();
}

TFO_FehlenderIstBestandBehandlungsOptionen01::~TFO_FehlenderIstBestandBehandlungsOptionen01() = default;

void TFO_FehlenderIstBestandBehandlungsOptionen01::auswahlGeaendert()
{
    const bool gewaehlt = m_store->anyChecked();
    ActionOK->setEnabled(gewaehlt);
    ButtonOK->setEnabled(gewaehlt);
}

void TFO_FehlenderIstBestandBehandlungsOptionen01::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!ActionOK->isEnabled())
            return;
        if (cxRadioButtonAufNull->isChecked())
            m_dm.pub_FehlenderIstBestandBehandlungsOption = fibboAufNullSetzen;
        else if (cxRadioButtonAufSollBestand->isChecked())
            m_dm.pub_FehlenderIstBestandBehandlungsOption = fibboAufSollBestandSetzen;
        else
            m_dm.pub_FehlenderIstBestandBehandlungsOption = fibboManuellEintragen;
        FormEinstellungenSpeichern(m_store.get(), StoreName);
    }
    FeroltForm::done(result);
}

std::uint8_t FehlenderIstBestandOptionenAbfragen(db::FbTransaction *, TFehlenderIstBestandBehandlungsOption &Option)
{
    TFO_FehlenderIstBestandBehandlungsOptionenDM dm;
    TFO_FehlenderIstBestandBehandlungsOptionen01 form(dm, QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return 255;
    Option = dm.pub_FehlenderIstBestandBehandlungsOption;
    return 0;
}

} // namespace ferolt::processing
