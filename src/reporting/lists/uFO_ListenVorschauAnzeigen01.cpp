/*
 * Opens a modal preview for one evaluation list and hosts the list print frame in it. The entry
 * function collects the data sources, kinds and names in a data object and falls back to a
 * transaction owned by that object if the caller has none. The window creates the frame on its
 * first display and releases the print data module when it closes. The window has to go before the
 * data object, whose transaction the frame may be using.
 */
#include "uFO_ListenVorschauAnzeigen01.h"

#include "uFR_ListendruckVorgangDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::reporting {

TFO_ListenVorschauAnzeigenDM::TFO_ListenVorschauAnzeigenDM() = default;

// Ends only the transaction made by eigeneTransaktion(). One passed in by the caller is not
// touched and stays the caller's to finish.
TFO_ListenVorschauAnzeigenDM::~TFO_ListenVorschauAnzeigenDM()
{
    if (m_transaktion && m_transaktion->isActive())
        m_transaktion->rollback();
}

// Creates the transaction on the first call and returns the same one afterwards; ownership stays
// here. Snapshot isolation gives the preview one consistent state of the data. Without the main
// data module it has no connection and is returned unstarted.
db::FbTransaction *TFO_ListenVorschauAnzeigenDM::eigeneTransaktion()
{
    if (!m_transaktion) {
        TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
        m_transaktion = std::make_unique<db::FbTransaction>(haupt ? &haupt->IB_ConnectionMain : nullptr);
        db::TransactionOptions o;
        o.isolation = db::Isolation::Snapshot;
        m_transaktion->setOptions(o);
        if (haupt)
            m_transaktion->start();
    }
    return m_transaktion.get();
}

TFO_ListenVorschauAnzeigen01::TFO_ListenVorschauAnzeigen01(TFO_ListenVorschauAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_ListenVorschauAnzeigen01"));
    setWindowTitle(QStringLiteral("Vorgangsvorschau"));
    setProperty("HelpContext", 100);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(1024, 740);
    // The minimum size limits this request: 1008 x 704 lies below 1024 x 740, so the window gets
    // the minimum.
    resize(1008, 704);
    auto *layout = new QVBoxLayout(this);
    Inhalt = new QWidget(this);
    layout->addWidget(Inhalt, 1);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("ButtonSchliessen"));
    unten->addWidget(schliessen);
    layout->addLayout(unten);
    ActionSchliessen = new QAction(QStringLiteral("Schließen"), this);
    ActionSchliessen->setShortcut(Qt::Key_F12);
    addAction(ActionSchliessen);
    connect(ActionSchliessen, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    // The button triggers the action instead of closing by itself, so click and F12 take the same
    // path and both end with Accepted.
    connect(schliessen, &QPushButton::clicked, ActionSchliessen, &QAction::trigger);
}

TFO_ListenVorschauAnzeigen01::~TFO_ListenVorschauAnzeigen01()
{
    // Repeats the release from done(), which covers a window that is destroyed without having been
    // closed through it.
    ListendruckVorgangDatenmodulFreigeben();
}

void TFO_ListenVorschauAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // A window can receive several show events, for instance after being hidden. The flag lets the
    // frame be built only once per window.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // Clears a frame left from another use before a new one is created inside Inhalt.
    ListendruckVorgangFrameFreigeben();
    ListendruckVorgangFrameErzeugen(m_dm.pub_ZuVerwendendeTransaktion, Inhalt, m_dm.pub_CursorAuswertungsdaten,
                                    m_dm.pub_QueryAuswertungsdaten, m_dm.pub_MemTableAuswertungsdaten, m_dm.pub_Tabellenname, false,
                                    m_dm.pub_AuswertungsDatenArt, m_dm.pub_AuswertungsArt, m_dm.pub_ExportDateiName,
                                    m_dm.pub_ZoomSettingType, false, {}, m_dm.pub_ReferenzIDs);
}

void TFO_ListenVorschauAnzeigen01::done(int result)
{
    // Released before the base class ends exec(), whatever the result is.
    ListendruckVorgangDatenmodulFreigeben();
    FeroltForm::done(result);
}

// Customers and suppliers share one table and differ only in the export name. An unlisted kind
// clears both outputs, so no earlier value of the caller's variables survives.
void ListenVorschauNamen(TAuswertungsDatenArt DatenArt, QString &Tabellenname, QString &ExportDateiName)
{
    switch (DatenArt) {
    case adaStammdatenKunden:
        Tabellenname = QStringLiteral("BAS_CONTACTS");
        ExportDateiName = QStringLiteral("Kundendetails");
        break;
    case adaStammdatenLieferanten:
        Tabellenname = QStringLiteral("BAS_CONTACTS");
        ExportDateiName = QStringLiteral("Lieferantendetails");
        break;
    case adaStammdatenProdukte:
        Tabellenname = QStringLiteral("BAS_PRODUCTS");
        ExportDateiName = QStringLiteral("Produktdetails");
        break;
    case adaZahlungen:
        Tabellenname = QStringLiteral("MOV_PAYMENTS");
        ExportDateiName = QStringLiteral("Zahlungen");
        break;
    case adaInventuren:
        Tabellenname = QStringLiteral("MOV_INVENTORIES_POSITIONS");
        ExportDateiName = QStringLiteral("Inventurpositionen");
        break;
    default:
        Tabellenname.clear();
        ExportDateiName.clear();
        break;
    }
}

std::uint8_t ListenVorschauAnzeigen(db::FbTransaction *Transaktion, db::DataSet *Cursor, db::DataSet *Query,
                                    memtable::MemTable *MemTable, TAuswertungsDatenArt DatenArt, TAuswertungsArt Art,
                                    const TReferenzIDs &ReferenzIDs)
{
    HourglassCursor sanduhr;
    TFO_ListenVorschauAnzeigenDM dm;
    dm.pub_ZuVerwendendeTransaktion = Transaktion ? Transaktion : dm.eigeneTransaktion();
    dm.pub_CursorAuswertungsdaten = Cursor;
    dm.pub_QueryAuswertungsdaten = Query;
    dm.pub_MemTableAuswertungsdaten = MemTable;
    dm.pub_AuswertungsDatenArt = DatenArt;
    dm.pub_AuswertungsArt = Art;
    ListenVorschauNamen(DatenArt, dm.pub_Tabellenname, dm.pub_ExportDateiName);
    dm.pub_ZoomSettingType = report::ReportViewer::WholePage;
    dm.pub_ReferenzIDs = ReferenzIDs;
    int ergebnis = 0;
    {
        // The inner block destroys the window, and with it the print data module, before dm goes
        // out of scope and rolls back its own transaction.
        TFO_ListenVorschauAnzeigen01 fenster(dm, QApplication::activeWindow());
        sanduhr.ende();
        ergebnis = fenster.exec();
    }
    // Closing by button or F12 gives Accepted and thus 1; closing the window any other way gives
    // 2.
    return ergebnis == QDialog::Accepted ? 1 : 2;
}

} // namespace ferolt::reporting
