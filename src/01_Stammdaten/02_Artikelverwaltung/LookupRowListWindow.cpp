/*
 * Shows the rows of a small lookup table in a modal grid and passes new and edit requests to two
 * callbacks, so the window itself knows no table. A caller supplies the select, the columns and
 * the callbacks. Each callback returns a row ID, and neuLesen then runs the select again and puts
 * the focus on that row. The select must deliver ID and every named column, because rows are read
 * by field name.
 */
#include "LookupRowListWindow.h"

#include "ProductQueries.h"
#include "uFO_KalkulationsvorlagenNeuBearbeitenDM.h"
#include "uFO_PreislistenNeuBearbeitenDM.h"
#include "uFO_ProduktKategorienNeuBearbeitenDM.h"

#include "platform/db/FbQuery.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::products {

namespace {
void zeigen(LookupRowListWindow &w) { w.exec(); }
} // namespace


// The window is built in one pass: grid and hidden ID column, actions, buttons, then the first
// read. Since neuLesen goes through m_model and m_view, it can run only after both exist.
LookupRowListWindow::LookupRowListWindow(const QString &title, const QString &select, const QList<Columns> &columns,
                                         std::function<std::int32_t()> create, std::function<std::int32_t(std::int32_t)> edit,
                                         QWidget *parent)
    : FeroltForm(parent), m_select(select), m_columns(columns), m_create(std::move(create)), m_edit(std::move(edit))
{
    setWindowTitle(title);
    resize(520, 420);
    auto *layout = new QVBoxLayout(this);
    m_grid = new grid::GridControl(this);
    layout->addWidget(m_grid, 1);
    // ID comes first, followed by the columns in the caller's order. neuLesen builds its value
    // rows in this same order, so a change here needs the same change there.
    QStringList felder{QStringLiteral("ID")};
    for (const Columns &c : columns)
        felder << c.field;
    m_model = new grid::UnboundTableModel(felder, this);
    m_view = m_grid->addView(grid::ViewKind::Table, QStringLiteral("Liste"));
    // Hidden, but needed: the edit action and the focus search in neuLesen both read the row's ID
    // through this column.
    m_view->addColumn(QStringLiteral("ListeID"), QStringLiteral("ID"), QStringLiteral("ID"))->setVisible(false);
    for (const Columns &c : columns)
        m_view->addColumn(QStringLiteral("Liste") + c.field, c.field, c.caption);
    m_view->setColumnAutoWidth(true);
    m_view->setDataModel(m_model);
    m_grid->setActiveView(nullptr);
    m_grid->setActiveView(m_view);

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    m_neu = new QAction(QStringLiteral("Neu..."), this);
    m_neu->setShortcut(Qt::Key_F2);
    m_bearbeiten = new QAction(QStringLiteral("Bearbeiten..."), this);
    m_bearbeiten->setShortcut(Qt::Key_F3);
    addAction(m_neu);
    addAction(m_bearbeiten);
    // The buttons merely trigger the actions, so click, shortcut and double click end in the same
    // handler. Without setAutoDefault(false), Enter in the dialog could press one of them.
    for (QAction *a : {m_neu, m_bearbeiten}) {
        auto *b = new QPushButton(a->text(), this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        knoepfe->addWidget(b);
    }
    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setAutoDefault(false);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);

    // The list is read again even when the new row was cancelled. A result of -2 then matches no
    // row, because neuLesen looks for IDs above 0 only.
    connect(m_neu, &QAction::triggered, this, [this] { neuLesen(m_create()); });
    connect(m_bearbeiten, &QAction::triggered, this, [this] {
        const int zeile = m_view->focusedRowIndex();
        if (zeile < 0)
            return;
        const std::int32_t id = m_view->value(zeile, m_view->columnByFieldName(QStringLiteral("ID"))).toInt();
        const std::int32_t r = m_edit(id);
        // An edit that gives 0 or a negative result keeps the row it started from. With row 17, a
        // result of -2 leads to neuLesen(17).
        neuLesen(r > 0 ? r : id);
    });
    connect(m_grid, &grid::GridControl::rowDoubleClicked, m_bearbeiten, &QAction::trigger);
    neuLesen(0);
}

// Collects all rows before handing them to the model in one step, then restores the focus by ID,
// as row numbers may have shifted through a new label or sort position.
void LookupRowListWindow::neuLesen(std::int32_t id)
{
    QVector<QVector<QVariant>> zeilen;
    TempCursor c = detail::openCursor(nullptr, {m_select});
    for (; !c->eof(); c->next()) {
        QVector<QVariant> z{c->field(QStringLiteral("ID")).asInteger()};
        for (const Columns &s : m_columns)
            z << c->field(s.field).asString();
        zeilen << z;
    }
    m_model->setRows(std::move(zeilen));
    m_view->refreshRows();
    for (int r = 0; r < m_view->rowCount(); ++r)
        if (id > 0 && m_view->value(r, m_view->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
            m_view->setFocusedRowIndex(r);
    // Falls back to the first row when nothing has the focus. An empty list stays without a
    // focused row, and the edit action then returns at once.
    if (m_view->focusedRowIndex() < 0 && m_view->rowCount() > 0)
        m_view->setFocusedRowIndex(0);
}

// ART and STANDARD are computed in the select, and their aliases must match the column fields
// below. A price type other than 1 shows as a sales list. The window lives on the stack, so the
// call returns once it is closed.
void PreislistenAnzeigen(QWidget *parent)
{
    LookupRowListWindow w(QStringLiteral("Preislisten"),
                          QStringLiteral("select ID, LABEL, iif(PRICETYPE = 1, 'Einkaufspreisliste', 'Verkaufspreisliste') as ART, "
                                         "iif(DEFAULT_LIST = -1, 'Ja', '') as STANDARD from SUP_PRICELISTS where ID > 0 order by PRICETYPE, LABEL"),
                          {{QStringLiteral("LABEL"), QStringLiteral("Bezeichnung")},
                           {QStringLiteral("ART"), QStringLiteral("Preistyp")},
                           {QStringLiteral("STANDARD"), QStringLiteral("Standard")}},
                          [] { return PreislisteNeu(nullptr, 0, QString()); },
                          [](std::int32_t id) { return PreislisteBearbeiten(nullptr, id); }, parent);
    zeigen(w);
}

// KalkulationsTyp limits the list and is also given to the new template, so a template created
// here belongs to the kind being shown. A PRICEKIND other than 0, null included, reads "netto".
void KalkulationsvorlagenAnzeigen(QWidget *parent, int KalkulationsTyp)
{
    // The kind is one of the program's constants, never user text.
    LookupRowListWindow w(QStringLiteral("Kalkulationsvorlagen"),
                          QStringLiteral("select ID, LABEL_L01, iif(PRICEKIND = 0, 'brutto', 'netto') as ART, "
                                         "iif(DEFAULT_CALCULATION = -1, 'Ja', '') as STANDARD from SUP_CALCULATION_TEMPLATES "
                                         "where ID > 0 and CALCTYPE = %1 order by LABEL_L01")
                              .arg(KalkulationsTyp),
                          {{QStringLiteral("LABEL_L01"), QStringLiteral("Bezeichnung")},
                           {QStringLiteral("ART"), QStringLiteral("Preisart")},
                           {QStringLiteral("STANDARD"), QStringLiteral("Standard")}},
                          [KalkulationsTyp] { return KalkulationsvorlageNeu(nullptr, TKalkulationsTyp(KalkulationsTyp)); },
                          [](std::int32_t id) { return KalkulationsvorlageBearbeiten(nullptr, id); }, parent);
    zeigen(w);
}

} // namespace ferolt::products
