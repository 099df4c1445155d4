/*
 * Shows a dialog in which one of the handed-in users is picked and that user's four folders are
 * displayed. The constructor copies the user list, fills the combo box with each user's ID as
 * hidden item data and then builds the labels. Each change of the selection looks the ID up in the
 * copied list and rewrites the labels. The free function at the end runs the dialog and turns its
 * outcome into a result code and a user ID.
 */
#include "uFO_DatenbankUpgradePfadauswahl01.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFO_DatenbankUpgradePfadauswahl01::TFO_DatenbankUpgradePfadauswahl01(const TQuellBenutzerPfade &Benutzer, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint), m_benutzer(Benutzer)
{
    setObjectName(QStringLiteral("FO_DatenbankUpgradePfadauswahl01"));
    setWindowTitle(QStringLiteral("Pfadauswahl"));
    auto *layout = new QVBoxLayout(this);
    for (const char *absatz :
         {"Während der Datenübernahme werden sowohl die Inhalte der Datenbank als auch die Dateien auf Dateiebene übernommen.",
          "Für die Übernahme von Dateien spielen die im Programm eingestellten Pfade eine wichtige Rolle. In Ihrem Fall wurden "
          "unterschiedliche Pfade festgestellt. An dieser Stelle haben Sie nun die Möglichkeit, die Pfade auszuwählen, die verwendet "
          "werden sollen.",
          "Wählen Sie bitte einen der Benutzer aus und sofern die bei ihm hinterlegten Pfade korrekt sind, klicken Sie auf \"OK\"."}) {
        auto *l = new QLabel(QString::fromUtf8(absatz), this);
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    auto *form = new QFormLayout;
    cxComboBoxAuswahlBenutzer = new QComboBox(this);
    cxComboBoxAuswahlBenutzer->setObjectName(QStringLiteral("cxComboBoxAuswahlBenutzer"));
    for (const TQuellBenutzerPfad &p : m_benutzer)
        cxComboBoxAuswahlBenutzer->addItem(p.BenutzerName, p.BenutzerID);
    form->addRow(QStringLiteral("Benutzer:"), cxComboBoxAuswahlBenutzer);
    // Adds one form row and hands back its value label, which shows "..." until BenutzerAnzeigen()
    // finds a matching user.
    const auto wert = [this, form](const char *beschriftung, const char *name) {
        auto *l = new QLabel(QStringLiteral("..."), this);
        l->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(beschriftung), l);
        return l;
    };
    cxLabelDruckvorlagenPfad = wert("Pfad zu den Druckvorlagen:", "cxLabelDruckvorlagenPfad");
    cxLabelDokumentePfad = wert("Pfad zu Dokumenten:", "cxLabelDokumentePfad");
    cxLabelArchivPfad = wert("Pfad zum Rechnungsarchiv:", "cxLabelArchivPfad");
    cxLabelExportsPfad = wert("Pfad zu den Export-Dateien:", "cxLabelExportsPfad");
    layout->addLayout(form);
    // The button and F10 both trigger this action, so there is a single path to accept().
    ActionUebernehmen = new QAction(QStringLiteral("Ok"), this);
    ActionUebernehmen->setShortcut(Qt::Key_F10);
    addAction(ActionUebernehmen);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("ButtonUebernehmen"));
    connect(ok, &QPushButton::clicked, ActionUebernehmen, &QAction::trigger);
    connect(ActionUebernehmen, &QAction::triggered, this, &QDialog::accept);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    layout->addLayout(knoepfe);
    // Connected only after the combo box is filled: the first addItem() already changes the
    // current index, and the slot would then use label pointers that are not set yet.
    connect(cxComboBoxAuswahlBenutzer, &QComboBox::currentIndexChanged, this, &TFO_DatenbankUpgradePfadauswahl01::BenutzerAnzeigen);
    // The first user's selection came before the connection, so the labels are filled by hand
    // once.
    BenutzerAnzeigen();
}

// Gives 0 when the list is empty, because the item data is then an invalid QVariant.
int TFO_DatenbankUpgradePfadauswahl01::GewaehlterBenutzer() const
{
    return cxComboBoxAuswahlBenutzer->currentData().toInt();
}

// Shows the first user with the selected ID; without a match the labels keep their text.
void TFO_DatenbankUpgradePfadauswahl01::BenutzerAnzeigen()
{
    const int id = GewaehlterBenutzer();
    for (const TQuellBenutzerPfad &p : m_benutzer)
        if (p.BenutzerID == id) {
            cxLabelDruckvorlagenPfad->setText(p.PfadDruckvorlagen);
            cxLabelDokumentePfad->setText(p.PfadDokumente);
            cxLabelArchivPfad->setText(p.PfadVorgangsArchiv);
            cxLabelExportsPfad->setText(p.PfadDateiExport);
            return;
        }
}

std::uint8_t DatenbankUpgradePfadauswahlAnzeigen(const TQuellBenutzerPfade &Benutzer, int &BenutzerID)
{
    // The wait cursor covers only the building of the dialog and is taken back before exec() waits
    // for the user.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFO_DatenbankUpgradePfadauswahl01 f(Benutzer, QApplication::activeWindow());
    QApplication::restoreOverrideCursor();
    if (f.exec() == QDialog::Accepted) {
        BenutzerID = f.GewaehlterBenutzer();
        return 0;
    }
    // Overwrites whatever the caller had in the variable, so an earlier choice does not survive a
    // closed dialog.
    BenutzerID = -102;
    return 254;
}
