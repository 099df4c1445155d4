/*
 * Lets the user pick one of the firm's own accounts in a modal window and hands the choice back as
 * an ID, with -1 for no choice. ZahlungsHerkunftAbfragen drives it: it looks up the standard
 * account in the configuration, creates the window, fills the list and only then runs it. done
 * turns the selected entry into m_gewaehlt, which is read after exec has returned. An empty list
 * disables saving and shows a hint instead.
 */
#include "uFO_HerkunftZahlungsEingangAnzeigen01.h"

#include "ZahlungsTexte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::payments {

TFO_HerkunftZahlungsEingangAnzeigen01::TFO_HerkunftZahlungsEingangAnzeigen01(QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FO_HerkunftZahlungsEingangAnzeigen01"));
    setWindowTitle(texte::HerkunftTitel);
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(texte::HerkunftGruppe, this);
    auto *g = new QVBoxLayout(gruppe);
    g->addWidget(new QLabel(texte::HerkunftFrage, gruppe));
    cxImageComboBoxZahlungsHerkunft = new ferolt::ui::ImageComboBox(gruppe);
    cxImageComboBoxZahlungsHerkunft->setObjectName(QStringLiteral("cxImageComboBoxZahlungsHerkunft"));
    g->addWidget(cxImageComboBoxZahlungsHerkunft);
    // An empty list says where the firm makes its first account, not only that there is none.
    LabelKeinKonto = new QLabel(texte::ZuordnungKeinEigenesKonto, gruppe);
    LabelKeinKonto->setWordWrap(true);
    LabelKeinKonto->hide();
    g->addWidget(LabelKeinKonto);
    layout->addWidget(gruppe);
    const ferolt::ui::SaveCancelRow row = ferolt::ui::addSaveCancelRow(this, layout, QDialog::Rejected);
    ButtonSpeichern = row.saveButton;
    ButtonAbbrechen = row.cancelButton;
    row.cancelAction->setShortcut(Qt::Key_F12);
    ferolt::ui::EnterAsTab::install(this);
}

void TFO_HerkunftZahlungsEingangAnzeigen01::ZahlungsHerkunftComboboxFuellen(std::int32_t StandardKontoID)
{
    ferolt::ui::PickItemList items;
    // Without the main data module the list stays empty and is treated like that of a firm with no
    // account.
    if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance()) {
        TempCursor c = dm->HoleFreienTEMPCursor(nullptr);
        // ID -1 has to stay out of the list: gewaehltesKonto uses -1 for no choice, so a row with
        // that ID could not be told apart from a cancel.
        c->sql() << QStringLiteral("select ID, LABEL") << QStringLiteral("from BAS_BANKINGACCOUNTS")
                 << QStringLiteral("where (ID <> 0) and (ID <> -1) and (KIND = 1)") << QStringLiteral("order by LABEL;");
        c->open();
        for (; !c->eof(); c->next())
            items.add(c->field(QStringLiteral("LABEL")).asString(), c->field(QStringLiteral("ID")).asInteger());
    }
    // The result of setValue tells whether an entry matched. With entries 4 and 7 and a standard
    // account of 7, the try with 1 fails and the second one selects 7.
    cxImageComboBoxZahlungsHerkunft->setItems(items);
    // Account 1 is not always there: preselect the standard account or the first one rather than
    // leave a value that no entry shows.
    if (!cxImageComboBoxZahlungsHerkunft->setValue(1) && !cxImageComboBoxZahlungsHerkunft->setValue(StandardKontoID)
        && !items.isEmpty())
        cxImageComboBoxZahlungsHerkunft->setCurrentIndex(0);
    const bool leer = items.isEmpty();
    LabelKeinKonto->setVisible(leer);
    ButtonSpeichern->setEnabled(!leer);
}

void TFO_HerkunftZahlungsEingangAnzeigen01::done(int result)
{
    // Reset first, so that neither a cancel nor a refused confirmation leaves an earlier choice
    // behind.
    m_gewaehlt = -1;
    if (result == QDialog::Accepted) {
        const QVariant v = cxImageComboBoxZahlungsHerkunft->value();
        if (!v.isValid()) // nothing to confirm without an account
            return;
        m_gewaehlt = v.toInt();
    }
    FeroltForm::done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

std::int32_t ZahlungsHerkunftAbfragen()
{
    // The query leaves ID 0 out, so 0 matches no entry; without a standard account the choice
    // falls to account 1 or else to the first entry.
    std::int32_t standard = 0;
    const TGlobal *g = Global();
    if (g && g->glKonfiguration && g->glKonfiguration->BankKonten())
        standard = g->glKonfiguration->BankKonten()->StandardFirmenKonto().Id;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFO_HerkunftZahlungsEingangAnzeigen01 form(QApplication::activeWindow());
    form.ZahlungsHerkunftComboboxFuellen(standard);
    // The override cursor has to go before exec, or it would stay on while the user chooses.
    QApplication::restoreOverrideCursor();
    return form.exec() == QDialog::Accepted ? form.gewaehltesKonto() : -1;
}

} // namespace ferolt::payments
