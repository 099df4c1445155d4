/*
 * Runs a modal window that lists history entries, either of a single document or of a whole
 * document type. The entry function keeps type and ID in a struct on its own stack, and the window
 * works on that struct by reference, so widening the view changes the ID the window reads later.
 * The list itself is built by the routines of uFR_VorgangsHistorie01 inside PanelListe on the
 * first show, and released again in the destructor.
 */
#include "uFO_VorgangsHistorieAnzeigen01.h"

#include "uFR_VorgangsHistorie01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "documents/model/DocumentKindTraits.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::processing {

TFO_VorgangsHistorieAnzeigen01::TFO_VorgangsHistorieAnzeigen01(TFO_VorgangsHistorieAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_VorgangsHistorieAnzeigen01"));
    setWindowTitle(QStringLiteral("Historie für %s anzeigen"));
    setProperty("HelpContext", 100);
    setModal(true);
    setMinimumSize(800, 700);

    auto *haupt = new QVBoxLayout(this);
    PanelListe = new QWidget(this);
    auto *liste = new QVBoxLayout(PanelListe);
    liste->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(PanelListe, 1);

    auto *unten = new QHBoxLayout;
    ActionAlleAnzeigen = new QAction(QStringLiteral("Alle anzeigen"), this);
    ActionSchliessen = new QAction(QStringLiteral("Schließen"), this);
    ActionSchliessen->setShortcut(QKeySequence(Qt::Key_F12));
    // The shortcut works only once the action has been added to a widget; being a child object of
    // the window is not enough.
    addAction(ActionSchliessen);
    ButtonAlleAnzeigen = new QPushButton(ActionAlleAnzeigen->text(), this);
    ButtonSchliessen = new QPushButton(ActionSchliessen->text(), this);
    connect(ButtonAlleAnzeigen, &QPushButton::clicked, ActionAlleAnzeigen, &QAction::trigger);
    connect(ButtonSchliessen, &QPushButton::clicked, ActionSchliessen, &QAction::trigger);
    // A plain button does not follow an action, so the enabled state is copied over by hand when
    // the action changes.
    connect(ActionAlleAnzeigen, &QAction::changed, ButtonAlleAnzeigen, [this] { ButtonAlleAnzeigen->setEnabled(ActionAlleAnzeigen->isEnabled()); });
    connect(ActionAlleAnzeigen, &QAction::triggered, this, &TFO_VorgangsHistorieAnzeigen01::alleAnzeigen);
    connect(ActionSchliessen, &QAction::triggered, this, &QDialog::accept);
    unten->addWidget(ButtonAlleAnzeigen);
    unten->addStretch(1);
    unten->addWidget(ButtonSchliessen);
    haupt->addLayout(unten);
    resize(900, 700);
}

// This body runs before the QWidget base class deletes the child widgets, so PanelListe still
// exists while the list is released.
TFO_VorgangsHistorieAnzeigen01::~TFO_VorgangsHistorieAnzeigen01() { VorgangsHistorieListeFreigeben(); }

void TFO_VorgangsHistorieAnzeigen01::titelSetzen()
{
    const int art = m_dm.ZuVerwendendeVorgangsArt;
    // Other types leave the title as it is.
    if (art != 3 && art != 4 && art != 7)
        return;
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(documents::TVorgangsArt(art));
    if (m_dm.ZuVerwendendeVorgangsID > 0) {
        const QString nummer = FeldwertLesen(nullptr, t->VorgangsNummerFeldname, t->VorgangsKopfTabelle,
                                             QStringLiteral("(ID = %1)").arg(m_dm.ZuVerwendendeVorgangsID));
        setWindowTitle(QStringLiteral("Historie für %1 anzeigen").arg(t->Bezeichnung + QStringLiteral(" Nr. ") + nummer));
    } else {
        setWindowTitle(QStringLiteral("Historie für alle %1 anzeigen").arg(t->BezeichnungMehrzahl));
    }
}

void TFO_VorgangsHistorieAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // A window can be shown more than once, and a second pass would build the list again.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    titelSetzen();
    ActionAlleAnzeigen->setEnabled(m_dm.ZuVerwendendeVorgangsID > 0);
    VorgangsHistorieListeAnzeigen(nullptr, PanelListe, m_dm.ZuVerwendendeVorgangsArt, {}, m_dm.ZuVerwendendeVorgangsID);
}

void TFO_VorgangsHistorieAnzeigen01::alleAnzeigen()
{
    // The ID goes to 0 first because titelSetzen() chooses between the single and the plural title
    // by it.
    m_dm.ZuVerwendendeVorgangsID = 0;
    titelSetzen();
    VorgangsHistorieFilterAufheben();
    VorgangsHistorieListeAktualisieren();
    ActionAlleAnzeigen->setEnabled(false);
}

int VorgangsHistorieAnzeigen(std::uint8_t VorgangsArt, std::int32_t VorgangsID)
{
    HourglassCursor sanduhr;
    TFO_VorgangsHistorieAnzeigenDM dm;
    dm.ZuVerwendendeVorgangsArt = VorgangsArt;
    dm.ZuVerwendendeVorgangsID = VorgangsID;
    int modal = QDialog::Rejected;
    {
        TFO_VorgangsHistorieAnzeigen01 form(dm, QApplication::activeWindow());
        // Ends before exec(), or the hourglass would stay for as long as the window is open.
        sanduhr.ende();
        modal = form.exec();
    }
    // Escape and the window's close box end in Rejected and so give 2.
    return modal == QDialog::Accepted ? 1 : 2;
}

} // namespace ferolt::processing
