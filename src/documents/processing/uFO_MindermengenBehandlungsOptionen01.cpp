/*
 * Asks the user how to treat a quantity below the minimum stored for a customer or supplier, and
 * hands the answer back as an option value. MindermengenBehandlungAbfragen fills a data module on
 * its stack, builds the modal dialog on it and reads the option from it after an accepted exec().
 * The dialog takes its texts from that data module once, in the constructor, so all input fields
 * must be set before the dialog is built. The choice travels back the same way, through
 * auswahlUebernehmen.
 */
#include "uFO_MindermengenBehandlungsOptionen01.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {
const QString StoreNameMindermengenBehandlungsOptionen = QStringLiteral("FO_MindermengenBehandlungsOptionen01");
} // namespace


TFO_MindermengenBehandlungsOptionen01::TFO_MindermengenBehandlungsOptionen01(TFO_MindermengenBehandlungsOptionenDM &dm,
                                                                           QWidget *parent)
    : RadioChoiceDialog(StoreNameMindermengenBehandlungsOptionen, QStringLiteral("Mindermengenbehandlung"), parent), m_dm(dm)
{
    setProperty("HelpContext", 100);
    setModal(true);

    // Types 7 and 8 get the supplier and order wording; every other value falls to the customer
    // and sales wording.
    const bool einkauf = dm.pub_VorgangsArt == 7 || dm.pub_VorgangsArt == 8;
    // An empty short text still leaves its brackets, as in "4711 ()".
    const QString produkt = dm.pub_Produktnummer + QStringLiteral(" (") + dm.pub_Kurzbezeichnung + QStringLiteral(")");
    // Product texts are stored data: put in with arg(), never used as the pattern.
    const QString satz = einkauf ? QStringLiteral("Beim ausgewählten Lieferanten ist für das Produkt mit der Nummer %1 eine "
                                                  "Mindestbestellmenge in Höhe von %2 hinterlegt worden.")
                                 : QStringLiteral("Beim ausgewählten Kunden ist für das Produkt mit der Nummer %1 eine "
                                                  "Mindestverkaufsmenge in Höhe von %2 hinterlegt worden.");

    auto *haupt = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Optionen"), this);
    auto *box = new QVBoxLayout(gruppe);
    cxLabelHinweis = new QLabel(QStringLiteral("Diese Abfrage erfolgt entsprechend der in der Konfiguration vorgenommenen "
                                               "Einstellung, damit Sie die gewünschte Option für die Behandlung der "
                                               "Mindermenge wählen können:"),
                                gruppe);
    // Both values go in with one arg() call, which replaces %1 and %2 in a single pass. A product
    // text that itself contains "%2" therefore stays as it is; with chained arg() calls the
    // quantity would land inside it.
    cxLabelProdukt = new QLabel(satz.arg(produkt, dm.pub_MindestBestellVerkaufsMenge), gruppe);
    for (QLabel *l : {cxLabelHinweis, cxLabelProdukt}) {
        l->setWordWrap(true);
        // Without the fixed plain format QLabel would guess, and a product text that looks like
        // HTML would be rendered as markup.
        l->setTextFormat(Qt::PlainText);
        box->addWidget(l);
    }
    // The three buttons share the parent gruppe, which makes them mutually exclusive in Qt.
    cxRadioButtonMengeErhoehen = new QRadioButton(einkauf ? QStringLiteral("Eingegebene Menge auf die Mindestbestellmenge setzen")
                                                          : QStringLiteral("Eingegebene Menge auf die Mindestverkaufsmenge setzen"),
                                                  gruppe);
    cxRadioButtonZuschlagVerrechnen = new QRadioButton(
        QStringLiteral("Eingegebene Menge beibehalten und Mindermengenzuschlag verrechnen (sofern hinterlegt)"), gruppe);
    cxRadioButtonMengeBeibehalten =
        new QRadioButton(QStringLiteral("Eingegebene Menge unabhängig vom Mindermengenzuschlag beibehalten"), gruppe);
    cxRadioButtonMengeErhoehen->setObjectName(QStringLiteral("cxRadioButtonMengeErhoehen"));
    cxRadioButtonZuschlagVerrechnen->setObjectName(QStringLiteral("cxRadioButtonZuschlagVerrechnen"));
    cxRadioButtonMengeBeibehalten->setObjectName(QStringLiteral("cxRadioButtonMengeBeibehalten"));
    auswahlEinrichten(haupt, gruppe, box,
                      {cxRadioButtonMengeErhoehen, cxRadioButtonZuschlagVerrechnen, cxRadioButtonMengeBeibehalten},
                      QStringLiteral("OK"));
    // The height does not follow the wrapped texts, so a longer sentence or a further option has
    // to fit into it.
    setFixedHeight(320);
}

// The last branch has no check of its own: it also applies when no button is checked, so the
// entered quantity is then kept.
void TFO_MindermengenBehandlungsOptionen01::auswahlUebernehmen()
{
    if (cxRadioButtonMengeErhoehen->isChecked())
        m_dm.pub_MindermengenBehandlungsOption = mmboMengeErhoehen;
    else if (cxRadioButtonZuschlagVerrechnen->isChecked())
        m_dm.pub_MindermengenBehandlungsOption = mmboMindermengenZuschlagVerrechnen;
    else
        m_dm.pub_MindermengenBehandlungsOption = mmboMindermengeTrotzZuschlagBeibehalten;
}

// Returns 0 with Option set, or 255 when the dialog is not accepted; Option then keeps the
// caller's value. MindestMenge is shown exactly as passed, so the caller formats it.
std::uint8_t MindermengenBehandlungAbfragen(documents::TVorgangsArt VorgangsArt, const QString &Produktnummer,
                                            const QString &Kurzbezeichnung, const QString &MindestMenge,
                                            TMindermengenBehandlungsOption &Option)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared before the form, so it is destroyed after the dialog that works on it.
    TFO_MindermengenBehandlungsOptionenDM dm;
    dm.pub_VorgangsArt = VorgangsArt;
    dm.pub_Produktnummer = Produktnummer;
    dm.pub_Kurzbezeichnung = Kurzbezeichnung;
    dm.pub_MindestBestellVerkaufsMenge = MindestMenge;
    TFO_MindermengenBehandlungsOptionen01 form(dm, QApplication::activeWindow());
    // Must come before exec(), or the wait cursor would stay over the dialog while the user
    // chooses.
    QApplication::restoreOverrideCursor();
    if (form.exec() != QDialog::Accepted)
        return 255;
    Option = dm.pub_MindermengenBehandlungsOption;
    return 0;
}

} // namespace ferolt::processing
