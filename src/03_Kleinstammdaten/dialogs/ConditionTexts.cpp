#include "ConditionTexts.h"

#include "platform/db/DataSet.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"

#include <QAction>
#include <QEvent>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::lookupdialogs {

namespace {
// The printed page the texts are written for: 17.3 x 25.0 cm, lines at most 1024 pixels wide.
constexpr double SeitenBreiteCm = 17.3;
constexpr double SeitenHoeheCm = 25.0;
constexpr int MaxTextBreite = 1024;
} // namespace

ConditionTexts::ConditionTexts(const QList<ConditionTextFamily> &families, QWidget *parent) : QWidget(parent), m_families(families)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (families.size() > 1) {
        m_pages = new QTabWidget(this);
        l->addWidget(m_pages, 1);
    }
    const double proCm = logicalDpiX() / 2.54;
    for (const ConditionTextFamily &f : families) {
        QWidget *seite = m_pages ? new QWidget(m_pages) : this;
        auto *sl = m_pages ? new QVBoxLayout(seite) : l;
        if (m_pages)
            sl->setContentsMargins(0, 0, 0, 0);
        auto *leiste = new QToolBar(seite);
        sl->addWidget(leiste);
        auto *e = new QTextEdit(seite);
        e->setObjectName(f.objectName);
        e->document()->setPageSize(QSizeF(SeitenBreiteCm * proCm, SeitenHoeheCm * logicalDpiY() / 2.54));
        e->setLineWrapMode(QTextEdit::FixedPixelWidth);
        e->setLineWrapColumnOrWidth(qMin(MaxTextBreite, qRound(SeitenBreiteCm * proCm)));
        e->installEventFilter(this);
        sl->addWidget(e, 1);
        if (m_pages)
            m_pages->addTab(seite, f.caption);
        connect(e, &QTextEdit::textChanged, this, [this] {
            if (!m_loading && !m_readOnly)
                emit changed();
        });
        m_editors << e;
        m_toolBars << leiste;
        m_indexes << -1;
    }
    // A chosen page focuses its editor when that can take the focus.
    if (m_pages)
        connect(m_pages, &QTabWidget::currentChanged, this, [this](int i) {
            if (QTextEdit *e = m_editors.value(i); e && e->isEnabled() && isVisible())
                e->setFocus();
        });
}

ConditionTexts::~ConditionTexts() = default;

void ConditionTexts::registerWith(reporting::TFO_RichViewControllerDM &controller, const QList<int> &order)
{
    m_controller = &controller;
    QList<int> reihe = order;
    if (reihe.isEmpty())
        for (int i = 0; i < count(); ++i)
            reihe << i;
    const TVerfuegbareTextvariablen arten{tvaVorgangskopfdaten, tvaSonstiges, tvaBenutzerdefiniert};
    for (const int i : reihe) {
        m_indexes[i] = controller.RichViewEditToolbarRegistrieren(m_editors[i], m_toolBars[i], arten,
                                                                  reporting::RichViewEditToolBarStandardOptionen(),
                                                                  reporting::rvetbvTextbaustein);
        // Each tool bar's shortcuts act on its own editor only.
        for (QAction *a : m_editors[i]->actions())
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    showFields();
}

void ConditionTexts::showFields()
{
    if (!m_controller)
        return;
    const bool laden = m_loading;
    m_loading = true; // showing the fields is no change of the text
    for (int i = 0; i < count(); ++i)
        if (m_indexes[i] >= 0) {
            m_controller->TextvariablenFelderEinblenden(m_indexes[i]);
            m_controller->SchriftAttributeAktualisieren(m_indexes[i], false);
        }
    m_loading = laden;
}

QString ConditionTexts::columnOf(int family) const
{
    if (!m_row || family < 0 || family >= count())
        return {};
    return m_families[family].columnPrefix + QStringLiteral("%1").arg(m_slot, 2, 10, QLatin1Char('0'));
}

void ConditionTexts::bind(db::DataSet *row, int slot)
{
    if (m_row)
        write();
    m_row = row;
    m_slot = slot < 1 || slot > 10 ? 1 : slot;
    m_loading = true;
    for (int i = 0; i < count(); ++i) {
        QTextDocument *d = m_editors[i]->document();
        d->clear();
        const db::Field *f = m_row ? m_row->findField(columnOf(i)) : nullptr;
        if (f && !f->isNull())
            richtext::fromBytes(f->asBytes(), *d);
        d->clearUndoRedoStacks();
        d->setModified(false);
    }
    showFields();
    m_loading = false;
}

bool ConditionTexts::write()
{
    // A new row being inserted counts: its texts would otherwise be lost on its first save.
    if (!m_row || m_readOnly || !m_row->isOpen() || (m_row->isEmpty() && !m_row->isEditing()))
        return false;
    bool geschrieben = false;
    for (int i = 0; i < count(); ++i) {
        QTextDocument *d = m_editors[i]->document();
        db::Field *f = m_row->findField(columnOf(i));
        if (!f || !d->isModified())
            continue;
        if (!m_row->isEditing())
            m_row->edit();
        // findField again: the edit may have rebuilt the fields.
        f = m_row->findField(columnOf(i));
        const QByteArray bytes = richtext::toBytes(*d);
        if (bytes.isEmpty())
            f->clear();
        else
            f->setBytes(bytes);
        d->setModified(false);
        geschrieben = true;
    }
    return geschrieben;
}

void ConditionTexts::setReadOnly(bool on)
{
    m_readOnly = on;
    for (QTextEdit *e : m_editors) {
        e->setReadOnly(on);
        e->setEnabled(!on);
    }
    for (QToolBar *t : m_toolBars)
        t->setEnabled(!on);
}

bool ConditionTexts::eventFilter(QObject *watched, QEvent *event)
{
    // The focused editor takes its tool bar's shortcuts.
    if (event->type() == QEvent::FocusIn && m_controller)
        if (const int i = m_editors.indexOf(static_cast<QTextEdit *>(watched)); i >= 0)
            m_controller->RichViewActionsShortCutsInitialisieren(m_editors[i]->actions());
    return QWidget::eventFilter(watched, event);
}

} // namespace ferolt::lookupdialogs
