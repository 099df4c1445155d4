/*
 * Keeps one shared module that opens the three report dictionary tables, feeds the in-memory
 * dictionary from them and draws the output pictures. The constructor creates queries and
 * pipelines but opens nothing; ReportingDatenmodulBereitstellen sets the transaction and then
 * opens the tables. A transaction passed in by a caller is only borrowed and has to live as long
 * as the tables are open with it.
 */
#include "uFO_ReportingDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/DataDictionary.h"
#include "platform/report/DataPipeline.h"
#include "platform/ui/PickList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Does not own the module. The constructor sets it and the destructor clears it.
TFO_ReportingDM *s_instanz = nullptr;

// The output kinds' pictures: a sheet of paper with the kind's mark, drawn by the program.
QPixmap ausgabeBild(int nummer)
{
    // print, direct print, fax, e-mail, PDF, Excel, RTF, HTML, text, direct fax
    static const char *zeichen[TFO_ReportingDM::AnzahlAusgabeBilder] = {"\u2399", "\u2399\u203a", "FAX", "@", "PDF",
                                                                         "XLS", "RTF", "HTM", "TXT", "FAX\u203a"};
    // Colours and marks are matched by position, so both lists must keep the same order. nummer
    // indexes them unchecked and must lie between 0 and AnzahlAusgabeBilder - 1.
    static const QColor farben[TFO_ReportingDM::AnzahlAusgabeBilder] = {
        QColor(60, 60, 60), QColor(20, 120, 140), QColor(110, 60, 150), QColor(30, 90, 170), QColor(190, 30, 30),
        QColor(30, 130, 60), QColor(40, 80, 160), QColor(220, 110, 20), QColor(90, 90, 90), QColor(140, 100, 40)};
    QPixmap bild(48, 48);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The step from (31, 3) to (40, 12) cuts off the sheet's upper right corner.
    QPainterPath blatt;
    blatt.moveTo(10, 3);
    blatt.lineTo(31, 3);
    blatt.lineTo(40, 12);
    blatt.lineTo(40, 45);
    blatt.lineTo(10, 45);
    blatt.closeSubpath();
    p.setPen(QPen(QColor(120, 120, 120), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(blatt);
    p.setPen(Qt::NoPen);
    p.setBrush(farben[nummer]);
    // The coloured band runs from x = 4 to 44 and so sticks out on both sides of the sheet, which
    // spans 10 to 40. The mark is centred in the same rectangle.
    p.drawRoundedRect(QRectF(4, 24, 40, 16), 3, 3);
    QFont f = p.font();
    // A size in pixels keeps the mark within the 16-pixel band whatever the screen resolution.
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 24, 40, 16), Qt::AlignCenter, QString::fromUtf8(zeichen[nummer]));
    return bild;
}

// The query gets no transaction here; TabellenOeffnen assigns it just before opening.
std::unique_ptr<db::FbQuery> tabelle(TFO_HauptdatenModulDM *dm, const QString &name)
{
    auto q = std::make_unique<db::FbQuery>(dm ? &dm->IB_ConnectionMain : nullptr);
    q->setObjectName(QStringLiteral("IBOTable") + name);
    q->sql() << QStringLiteral("select * from ") + name;
    return q;
}

// The pipeline refers to the query without owning it, so the query must outlive it.
std::unique_ptr<report::DataPipeline> pipeline(const QString &name, db::FbQuery &q)
{
    auto p = std::make_unique<report::DataPipeline>(QStringLiteral("DBPipeline") + name, QStringLiteral("DBPipeline") + name, &q);
    p->setVisible(false);
    return p;
}

} // namespace

TFO_ReportingDM::TFO_ReportingDM(QObject *parent) : QObject(parent)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    db::TransactionOptions o;
    o.isolation = db::Isolation::ReadCommitted;
    o.readOnly = true;
    m_transaktion = std::make_unique<db::FbTransaction>(dm ? &dm->IB_ConnectionMain : nullptr, o);
    m_transaktion->setObjectName(QStringLiteral("IB_TransactionReporting"));
    m_rbTable = tabelle(dm, QStringLiteral("RB_TABLE"));
    m_rbField = tabelle(dm, QStringLiteral("RB_FIELD"));
    m_rbJoin = tabelle(dm, QStringLiteral("RB_JOIN"));
    m_pipeTable = pipeline(QStringLiteral("RB_TABLE"), *m_rbTable);
    m_pipeField = pipeline(QStringLiteral("RB_FIELD"), *m_rbField);
    m_pipeJoin = pipeline(QStringLiteral("RB_JOIN"), *m_rbJoin);
    m_dictionary = std::make_unique<report::MemoryDataDictionary>();
    m_bilder = std::make_unique<ferolt::ui::ImageList>(QSize(48, 48));
    for (int i = 0; i < AnzahlAusgabeBilder; ++i)
        m_bilder->add(ausgabeBild(i));
    ZuVerwendendeTransaktion = m_transaktion.get();
    // Registered last, so instance() does not return a module that is still being built.
    s_instanz = this;
}

TFO_ReportingDM::~TFO_ReportingDM()
{
    // Only the registered module clears the pointer; destroying another instance leaves it as it
    // is.
    if (s_instanz == this)
        s_instanz = nullptr;
    TabellenSchliessen();
    // The pipelines go before the tables they carry.
    m_pipeTable.reset();
    m_pipeField.reset();
    m_pipeJoin.reset();
}

TFO_ReportingDM *TFO_ReportingDM::instance() { return s_instanz; }

void TFO_ReportingDM::TabellenOeffnen()
{
    bool geoeffnet = false;
    for (db::FbQuery *q : {m_rbTable.get(), m_rbField.get(), m_rbJoin.get()}) {
        if (q->isOpen())
            continue;
        // A table that is already open is skipped and keeps its transaction. If only RB_JOIN is
        // closed, it alone gets the current one, yet the dictionary is then refilled from all
        // three tables.
        q->setTransaction(ZuVerwendendeTransaktion);
        q->open();
        geoeffnet = true;
    }
    if (geoeffnet)
        m_dictionary->fill(m_rbTable.get(), m_rbField.get(), m_rbJoin.get());
}

void TFO_ReportingDM::TabellenSchliessen()
{
    for (db::FbQuery *q : {m_rbTable.get(), m_rbField.get(), m_rbJoin.get()})
        if (q && q->isOpen())
            q->close();
}

TFO_ReportingDM *ReportingDatenmodulBereitstellen(db::FbTransaction *Transaktion)
{
    if (!TFO_HauptdatenModulDM::instance())
        return nullptr;
    TFO_ReportingDM *m = TFO_ReportingDM::instance();
    if (!m)
        m = new TFO_ReportingDM();
    // Without an argument the module returns to its own transaction, so a caller's pointer from an
    // earlier call is not used for tables opened now.
    m->ZuVerwendendeTransaktion = Transaktion ? Transaktion : &m->IB_TransactionReporting();
    m->TabellenOeffnen();
    return m;
}

void ReportingDatenmodulFreigeben()
{
    // The destructor resets the instance pointer, so a second call finds no module and does
    // nothing.
    if (TFO_ReportingDM *m = TFO_ReportingDM::instance())
        delete m;
}
