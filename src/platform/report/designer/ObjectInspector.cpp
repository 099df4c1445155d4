/*
 * Shows the properties shared by the selected report objects as a two-column table and writes
 * edits back through the design session. A new selection or a change in the session rebuilds the
 * table, with one editor per property chosen from the value's type. Typed text is parsed and
 * validated before it is written, while the other editors hand their value straight to the
 * session. Lengths are held in micrometres and shown in millimetres by two helpers that the
 * designer's dialogs use as well.
 */
#include "ObjectInspector.h"

#include "DesignDialogs.h"
#include "DesignSession.h"

#include "platform/report/Component.h"
#include "platform/report/DataPipeline.h"
#include "platform/format/NumberFormat.h"
#include "platform/report/Report.h"
#include "platform/ui/DialogSeam.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFontDialog>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPushButton>
#include <cmath>

namespace report::designer {

// Two decimals are kept, so steps below 10 micrometres are lost in the text: 12346 is shown as
// 12.35 mm, which would parse back as 12350.
QString millimetreText(int micrometres)
{
    return ferolt::format::formatFixed(micrometres / 1000.0, 2, false);
}

// Accepts a number with or without a trailing mm, so 12mm gives 12000. On failure it returns false
// and leaves the target untouched, so callers must not use the target then.
bool parseMillimetres(const QString &text, int *micrometres)
{
    QString t = text.trimmed();
    if (t.endsWith(QStringLiteral("mm")))
        t.chop(2);
    bool ok = false;
    const double mm = ferolt::format::parseDecimal(t, &ok);
    // The limit of 10000 mm either way keeps the result within 10,000,000 micrometres, which fits
    // an int, and lround() never sees an infinite or undefined number.
    if (!ok || !std::isfinite(mm) || std::abs(mm) > 10000)
        return false;
    *micrometres = int(std::lround(mm * 1000));
    return true;
}

ObjectInspector::ObjectInspector(DesignSession &session, QWidget *parent) : QTableWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("ObjectInspector"));
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("Eigenschaft"), QStringLiteral("Wert")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both choosers return no value when the user cancels, and the editors then write nothing.
    // They are held in members, so the buttons call whichever function is set at the time of the
    // click.
    m_fontChooser = [](const QFont &f, QWidget *parent) -> std::optional<QFont> {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, f, parent);
        return ok ? std::optional<QFont>(chosen) : std::nullopt;
    };
    m_colourChooser = [](const QColor &c, QWidget *parent) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(c, parent);
        return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
    };
    connect(&m_session, &DesignSession::selectionChanged, this, [this] {
        QList<ReportObject *> list;
        for (Component *c : m_session.selection())
            list << c;
        setObjects(list);
    });
    // Edits made here also come back this way, so the table shows what the objects really hold
    // after a change.
    connect(&m_session, &DesignSession::changed, this, &ObjectInspector::rebuild);
}

ObjectInspector::~ObjectInspector() = default;

// Keeps the bare pointers without owning them. The objects must stay alive until the next call,
// because each rebuild and each editor reads from them.
void ObjectInspector::setObjects(const QList<ReportObject *> &objects)
{
    m_objects = objects;
    rebuild();
}

int ObjectInspector::rowOf(const QString &property) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (item(r, 0) && item(r, 0)->data(Qt::UserRole).toString() == property)
            return r;
    return -1;
}

// The editor is valid until the next rebuild, which removes all rows with their widgets, so the
// pointer must not be kept.
QWidget *ObjectInspector::editorOf(const QString &property) const
{
    const int r = rowOf(property);
    return r < 0 ? nullptr : cellWidget(r, 1);
}

void ObjectInspector::rebuild()
{
    // Removing a row can take the focus from its editor, which may then write its value and cause
    // another rebuild. The flag makes such a nested call return at once instead of changing the
    // table halfway through.
    if (m_building)
        return;
    m_building = true;
    setRowCount(0);
    if (!m_objects.isEmpty()) {
        // Starts from the first object's names and drops those another object lacks, so the first
        // object sets the order. If the first has left and caption and the second has just left,
        // one row remains.
        QStringList names = m_objects.first()->propertyNames();
        for (ReportObject *o : std::as_const(m_objects))
            names.removeIf([o](const QString &n) { return !o->hasProperty(n); });
        // A name belongs to one component, so it is not offered for several at once.
        if (m_objects.size() > 1)
            names.removeAll(QStringLiteral("name"));
        names.removeAll(QStringLiteral("code"));
        names.removeAll(QStringLiteral("parameters"));
        for (const QString &n : std::as_const(names)) {
            const int r = rowCount();
            insertRow(r);
            auto *label = new QTableWidgetItem(n);
            label->setData(Qt::UserRole, n);
            setItem(r, 0, label);
            setCellWidget(r, 1, makeEditor(n));
        }
    }
    m_building = false;
}

// Hands all objects to the session in a single call, so a change to a multiple selection is one
// step there.
void ObjectInspector::set(const QString &property, const QVariant &value)
{
    m_session.setProperty(m_objects, property, value, QStringLiteral("Eigenschaft %1").arg(property));
}

// Writes typed text to the property and returns whether it was accepted. On refusal the table is
// rebuilt so that the editor shows the stored value again; a refused name also brings a warning.
bool ObjectInspector::applyText(const QString &property, const QString &text)
{
    if (m_objects.isEmpty() || !m_objects.first()->hasProperty(property))
        return false;
    ReportObject *first = m_objects.first();
    auto refuse = [this] {
        designerWarning(this, QStringLiteral("Objektinspektor"), QStringLiteral("Der Name ist ungültig oder bereits vergeben."));
        rebuild();
        return false;
    };
    // A name does not go through set() but through renameComponent(), with outer blanks removed.
    // It works for components only; any other object is refused.
    if (property == QLatin1String("name")) {
        auto *c = qobject_cast<Component *>(first);
        if (!c || !m_session.validate(first, property, text) || !m_session.renameComponent(c, text.trimmed()))
            return refuse();
        return true;
    }
    QVariant value = text;
    if (first->isLength(property)) {
        int um = 0;
        if (!parseMillimetres(text, &um)) {
            rebuild();
            return false;
        }
        value = um;
    } else {
        // The text is converted to the type the property holds now, so that validation and the
        // session receive a value of that type and not a string.
        value.convert(first->value(property).metaType());
    }
    // All objects are checked before the first one is written, so a value that one of them refuses
    // changes none of them.
    for (ReportObject *o : std::as_const(m_objects))
        if (!m_session.validate(o, property, value)) {
            rebuild();
            return false;
        }
    set(property, value);
    return true;
}

// Chooses the editor in order: enum, value type, pipeline or field list, and at last a plain text
// field. Enums come first because their value might otherwise be taken for a plain number. Where
// several objects are shown, the value displayed is that of the first.
QWidget *ObjectInspector::makeEditor(const QString &property)
{
    ReportObject *first = m_objects.first();
    const QVariant value = first->value(property);
    const QMetaProperty meta = first->metaObject()->property(first->metaObject()->indexOfProperty(property.toLatin1().constData()));
    QMetaEnum e;
    if (ReportObject::enumOf(meta, &e)) {
        auto *box = new QComboBox;
        for (int i = 0; i < e.keyCount(); ++i)
            box->addItem(QString::fromLatin1(e.key(i)), e.value(i));
        box->setCurrentIndex(box->findData(value.toInt()));
        connect(box, &QComboBox::activated, this, [this, property, box] { set(property, box->currentData()); });
        return box;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: {
        auto *check = new QCheckBox;
        check->setChecked(value.toBool());
        connect(check, &QCheckBox::clicked, this, [this, property](bool on) { set(property, on); });
        return check;
    }
    case QMetaType::QFont: {
        const QFont f = value.value<QFont>();
        auto *button = new QPushButton(QStringLiteral("%1, %2").arg(f.family()).arg(f.pointSizeF()));
        connect(button, &QPushButton::clicked, this, [this, property] {
            // The font is read again at the click, so the dialog starts from the present value and
            // not from the one the button was built with.
            if (auto chosen = m_fontChooser(m_objects.first()->value(property).value<QFont>(), this))
                set(property, *chosen);
        });
        return button;
    }
    case QMetaType::QColor: {
        const QColor c = value.value<QColor>();
        auto *button = new QPushButton(c.name());
        button->setStyleSheet(QStringLiteral("text-align: left; border-left: 16px solid %1;").arg(c.name()));
        connect(button, &QPushButton::clicked, this, [this, property] {
            if (auto chosen = m_colourChooser(m_objects.first()->value(property).value<QColor>(), this))
                set(property, *chosen);
        });
        return button;
    }
    case QMetaType::QByteArray: {
        const bool rich = property == QLatin1String("richText");
        auto *button = new QPushButton(rich ? QStringLiteral("Bearbeiten...") : QStringLiteral("Laden..."));
        button->setObjectName(rich ? QStringLiteral("btnEditRichText") : QStringLiteral("btnLoadPicture"));
        connect(button, &QPushButton::clicked, this, [this, property, rich] { rich ? editRichText(property) : loadPicture(property); });
        return button;
    }
    default: break;
    }
    // A component uses the report it belongs to, and a report uses itself. For other objects this
    // is null, and their pipeline properties get a plain text field.
    const Report *report = qobject_cast<Component *>(first) ? first->report() : qobject_cast<Report *>(first);
    if (report && (property == QLatin1String("dataPipeline") || property == QLatin1String("dataField"))) {
        auto *box = new QComboBox;
        box->setEditable(false);
        const Report &main = *report->mainReport();
        if (property == QLatin1String("dataPipeline")) {
            box->addItem(QString(), QString());
            for (DataPipeline *p : main.pipelines())
                if (p->isVisible())
                    box->addItem(p->userName(), p->userName());
        } else if (DataPipeline *p = report->pipelineByUserName(first->value(QStringLiteral("dataPipeline")).toString())) {
            for (const PipelineField &f : p->fields())
                box->addItem(f.alias.isEmpty() ? f.fieldName : f.alias, f.fieldName);
        }
        int i = box->findData(value.toString());
        // A stored name that is not in the list, such as that of a hidden pipeline, is added as an
        // entry of its own. The box then shows the real value instead of appearing empty.
        if (i < 0 && !value.toString().isEmpty()) {
            box->addItem(value.toString(), value.toString());
            i = box->count() - 1;
        }
        box->setCurrentIndex(i);
        connect(box, &QComboBox::activated, this, [this, property, box] { set(property, box->currentData()); });
        return box;
    }
    auto *edit = new QLineEdit(first->isLength(property) ? millimetreText(value.toInt()) : value.toString());
    // editingFinished also comes when the user merely leaves the field, so the text is compared
    // with what the stored value looks like. Without this, passing through a length of 12346 would
    // rewrite it as 12350 because of the rounding.
    connect(edit, &QLineEdit::editingFinished, this, [this, property, edit] {
        const QString shown = m_objects.isEmpty() ? QString()
                              : m_objects.first()->isLength(property) ? millimetreText(m_objects.first()->value(property).toInt())
                                                                      : m_objects.first()->value(property).toString();
        if (edit->text() != shown)
            applyText(property, edit->text());
    });
    return edit;
}

void ObjectInspector::loadPicture(const QString &property)
{
    ferolt::ui::DialogRequest open;
    open.kind = ferolt::ui::DialogKind::OpenFile;
    open.owner = this;
    open.caption = QStringLiteral("Bild laden");
    open.filter = QStringLiteral("Bilder (*.png, *.jpg, *.bmp)|*.png;*.jpg;*.jpeg;*.bmp");
    const ferolt::ui::DialogAnswer answer = ferolt::ui::showDialog(open);
    // An empty list means the user cancelled, so no warning is shown.
    if (answer.files.isEmpty())
        return;
    QByteArray bytes;
    if (!pictureBytes(answer.files.first(), &bytes)) {
        designerWarning(this, QStringLiteral("Bild laden"), QStringLiteral("Das Bild konnte nicht geladen werden."));
        return;
    }
    set(property, bytes);
}

// Edits the first object alone, even when several are shown; value(0) gives null for an empty
// list, and then nothing happens. The call is qualified because the plain name would find this
// method and not the free function.
void ObjectInspector::editRichText(const QString &)
{
    if (auto *c = qobject_cast<Component *>(m_objects.value(0)))
        report::designer::editRichText(m_session, c, this);
}

} // namespace report::designer
