// The designer's report menu, edit bar and the context menus of its design controls.

#include "DataTree.h"
#include "DesignCode.h"
#include "DesignDialogs.h"
#include "ObjectInspector.h"
#include "ReportDesigner_p.h"

#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/TextComponents.h"
#include "platform/ui/DialogSeam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QPushButton>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// A small OK/Cancel dialog around a form.
struct FormDialog
{
    // Rows are added to the form first and exec() is called last and once, because exec() appends
    // the OK/Cancel row below whatever is already there. The fields belong to the dialog, which is
    // a member, so callers must read their text before this object goes out of scope.
    FormDialog(QWidget *parent, const char *name, const QString &title) : dialog(parent)
    {
        dialog.setObjectName(QString::fromLatin1(name));
        dialog.setWindowTitle(title);
        form = new QFormLayout(&dialog);
    }
    bool exec()
    {
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        form->addRow(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        return dialog.exec() == QDialog::Accepted;
    }
    // Hands back the edit so the caller can read it after exec(). The text stays there on Cancel
    // too, so callers must test the result of exec() before they use it.
    QLineEdit *line(const char *name, const QString &label, const QString &text)
    {
        auto *e = new QLineEdit(text);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(label, e);
        return e;
    }
    QDialog dialog;
    QFormLayout *form;
};

// Compares kind() with exact names, so a class derived from a listed one matches only if its own
// kind is listed too.
bool isOneOf(const Component *c, std::initializer_list<const char *> kinds)
{
    for (const char *k : kinds)
        if (c->kind() == QLatin1String(k))
            return true;
    return false;
}

// The object name of each menu action and the band it stands for. buildReportMenu() pairs these
// entries by position with its list of texts and later finds the actions again by these names, so
// order and names must stay in step with it.
const std::pair<const char *, Band::Type> bandItems[] = {
    {"mniTitle", Band::Title},     {"mniHeader", Band::Header},           {"mniFooter", Band::Footer},
    {"mniSummary", Band::Summary}, {"mniPageSummary", Band::PageSummary}, {"mniPageStyle", Band::PageStyle}};

} // namespace

// Gives the report on the current canvas, or the designer's main report when there is no canvas.
// Menu handlers call this when they are triggered and not when the menu is built, so they act on
// the report shown at that moment.
Report &ReportDesigner::currentReport() const
{
    DesignCanvas *c = canvas();
    return c ? c->report() : d->report;
}

// Fills the existing menu named mnuReport, which must already be a child of the designer because
// the pointer is used without a check. Changes to the report go through the session; the actions
// themselves hold nothing but their check marks, which sync() reads back from the report.
void ReportDesigner::buildReportMenu()
{
    QMenu *menu = findChild<QMenu *>(QStringLiteral("mnuReport"));
    auto item = [&](const char *name, const QString &text) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    connect(item("mniData", QStringLiteral("Daten...")), &QAction::triggered, this, [this] {
        Report &r = currentReport();
        FormDialog f(this, "dlgReportData", QStringLiteral("Daten"));
        auto *box = new QComboBox;
        box->setObjectName(QStringLiteral("cbxDataPipeline"));
        // The entry for no pipeline carries an empty string as its data, so choosing it writes an
        // empty name into dataPipeline.
        box->addItem(QStringLiteral("(keine)"), QString());
        // Pipelines are listed from the main report even when a subreport is on the canvas.
        for (DataPipeline *p : r.mainReport()->pipelines())
            if (p->isVisible())
                box->addItem(p->userName(), p->userName());
        // findData() gives -1 for a name that is not listed, and max() turns that into 0, the
        // entry for no pipeline.
        box->setCurrentIndex(std::max(0, box->findData(r.dataPipeline())));
        f.form->addRow(QStringLiteral("Datenquelle:"), box);
        if (f.exec())
            d->session.setProperty({&r}, QStringLiteral("dataPipeline"), box->currentData(), QStringLiteral("Daten"));
    });
    connect(item("mniPageSetup", QStringLiteral("Seite einrichten...")), &QAction::triggered, this,
            [this] { editPageSetup(d->session, currentReport(), this); });
    connect(item("mniGroups", QStringLiteral("Gruppen...")), &QAction::triggered, this, [this] {
        // The report is held by reference for the whole life of the modal dialog, so all edits go
        // to the report that was current when the dialog opened.
        Report &r = currentReport();
        QDialog dialog(this);
        dialog.setObjectName(QStringLiteral("dlgGroups"));
        dialog.setWindowTitle(QStringLiteral("Gruppen"));
        auto *layout = new QHBoxLayout(&dialog);
        auto *list = new QListWidget;
        list->setObjectName(QStringLiteral("lbGroups"));
        layout->addWidget(list, 1);
        auto *side = new QVBoxLayout;
        layout->addLayout(side);
        auto *breakOn = new QComboBox;
        breakOn->setObjectName(QStringLiteral("cbxBreakName"));
        breakOn->setEditable(true);
        // Break on a field of the report's pipeline or on a component's value.
        if (DataPipeline *p = r.pipelineByUserName(r.dataPipeline()))
            for (const PipelineField &f : p->fields())
                breakOn->addItem(f.fieldName);
        for (Component *c : allComponents(r, Depth::OwnReport))
            if (c->isDataAware())
                breakOn->addItem(c->name());
        side->addWidget(breakOn);
        auto button = [&](const char *name, const QString &text) {
            auto *b = new QPushButton(text);
            b->setObjectName(QString::fromLatin1(name));
            side->addWidget(b);
            return b;
        };
        QPushButton *add = button("btnAddGroup", QStringLiteral("Hinzufügen"));
        QPushButton *remove = button("btnRemoveGroup", QStringLiteral("Entfernen"));
        QPushButton *up = button("btnGroupUp", QStringLiteral("Nach oben"));
        QPushButton *down = button("btnGroupDown", QStringLiteral("Nach unten"));
        // Each property name serves three ends: it forms the object name of the check box, it is
        // stored in groupProperty, and it is the key with which the group is read and written.
        // newPage, for example, gives a box named chknewPage.
        const std::pair<const char *, QString> flags[] = {{"newPage", QStringLiteral("Neue Seite")},
                                                          {"keepTogether", QStringLiteral("Zusammenhalten")},
                                                          {"resetPageNo", QStringLiteral("Seitennummer zurücksetzen")},
                                                          {"reprintHeader", QStringLiteral("Kopf auf neuer Seite wiederholen")}};
        QList<QCheckBox *> checks;
        for (const auto &[property, text] : flags) {
            auto *check = new QCheckBox(text);
            check->setObjectName(QStringLiteral("chk") + QString::fromLatin1(property));
            check->setProperty("groupProperty", QString::fromLatin1(property));
            side->addWidget(check);
            checks << check;
        }
        side->addStretch();
        auto *close = button("btnClose", QStringLiteral("Schließen"));
        connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
        // Maps the selected row to the group at the same index, so the list must keep the order of
        // r.groups(). Gives null when no row is selected, which happens when the report has no
        // groups.
        auto current = [&r, list]() -> Group * {
            const int row = list->currentRow();
            return row >= 0 && row < r.groups().size() ? r.groups().at(row) : nullptr;
        };
        // Rebuilds the list from the report and selects the given row, or the last one if the row
        // is now too high. With three groups and the last removed, row 2 meets a count of 2 and
        // becomes row 1; an empty list ends at -1, which selects nothing.
        auto fill = [&r, list](int row) {
            // Without the blocker, clear() and setCurrentRow() would run show() while the list is
            // half filled. Callers therefore call show() themselves when the selected group may
            // have changed.
            const QSignalBlocker block(list);
            list->clear();
            for (Group *g : r.groups())
                list->addItem(g->breakName());
            list->setCurrentRow(std::min(row, int(list->count()) - 1));
        };
        // Loads the selected group into the combo box and check boxes, and disables them when
        // there is none. Setting the boxes here does not write to the group: setChecked() emits no
        // clicked signal, and the text handler below ignores text equal to the present break name.
        auto show = [&] {
            Group *g = current();
            breakOn->setEnabled(g);
            if (g)
                breakOn->setCurrentText(g->breakName());
            for (QCheckBox *c : checks) {
                c->setEnabled(g);
                c->setChecked(g && g->value(c->property("groupProperty").toString()).toBool());
            }
        };
        fill(0);
        show();
        connect(list, &QListWidget::currentRowChanged, &dialog, show);
        // The new group takes the text now in the combo box as its break name, and the last row is
        // then selected.
        connect(add, &QPushButton::clicked, &dialog, [&] {
            d->session.addGroup(r, breakOn->currentText());
            fill(int(r.groups().size()) - 1);
            show();
        });
        connect(remove, &QPushButton::clicked, &dialog, [&] {
            if (Group *g = current()) {
                // The row is read before the removal because fill() needs it afterwards to select
                // the group that has moved up into the gap.
                const int row = list->currentRow();
                d->session.removeGroup(r, g);
                fill(row);
                show();
            }
        });
        // The row to select is looked up in the report after the move and not assumed to be the
        // target, so the list shows where the group really ended up, even for a target such as -1
        // from row 0. show() is not needed, since the same group stays selected.
        auto move = [&](int delta) {
            if (Group *g = current()) {
                const int to = list->currentRow() + delta;
                d->session.moveGroup(r, g, to);
                fill(int(r.groups().indexOf(g)));
            }
        };
        connect(up, &QPushButton::clicked, &dialog, [&] { move(-1); });
        connect(down, &QPushButton::clicked, &dialog, [&] { move(1); });
        // Takes typed text as the user enters it. The focus test keeps out changes made by show()
        // while another widget has the focus, and the comparison avoids a write that would change
        // nothing. Just the row's text is updated, because a full fill() is not needed when the
        // order stays the same.
        connect(breakOn, &QComboBox::currentTextChanged, &dialog, [&](const QString &text) {
            if (Group *g = current(); g && breakOn->hasFocus() && text != g->breakName()) {
                d->session.setProperty({g}, QStringLiteral("breakName"), text, QStringLiteral("Gruppenfeld"));
                list->currentItem()->setText(text);
            }
        });
        // A choice from the drop-down list is handled here. activated is emitted for user choices
        // and not for setCurrentText(), so this handler needs no focus test.
        connect(breakOn, &QComboBox::activated, &dialog, [&] {
            if (Group *g = current()) {
                d->session.setProperty({g}, QStringLiteral("breakName"), breakOn->currentText(), QStringLiteral("Gruppenfeld"));
                list->currentItem()->setText(breakOn->currentText());
            }
        });
        // Uses clicked and not toggled, so that setChecked() in show() does not write the flags of
        // the newly selected group back to it. c is captured by value because the loop variable
        // ends before the box is clicked.
        for (QCheckBox *c : checks)
            connect(c, &QCheckBox::clicked, &dialog, [&, c](bool on) {
                if (Group *g = current())
                    d->session.setProperty({g}, c->property("groupProperty").toString(), on, c->text());
            });
        // Most handlers above capture local variables by reference. That holds because exec()
        // blocks here until the dialog closes, and the dialog is destroyed in this same scope.
        dialog.exec();
    });
    menu->addSeparator();
    // These texts stand in the same order as bandItems. Index 2, for example, joins mniFooter to
    // the third text; a new band needs an entry at the same position in both lists.
    const QString bandTexts[] = {QStringLiteral("Titel"), QStringLiteral("Kopfbereich"), QStringLiteral("Fußbereich"),
                                 QStringLiteral("Zusammenfassung"), QStringLiteral("Seitenzusammenfassung"), QStringLiteral("Seitenstil")};
    int i = 0;
    for (const auto &[name, type] : bandItems) {
        QAction *a = item(name, bandTexts[i++]);
        a->setCheckable(true);
        // triggered is not emitted by setChecked(), so sync() can set the marks without adding or
        // removing bands. The type is copied into a capture of its own because it comes from a
        // structured binding.
        connect(a, &QAction::triggered, this, [this, a, type = type](bool on) {
            Report &r = currentReport();
            Band *b = r.band(type);
            // The question is asked only when a band that holds components is being switched off.
            // Empty bands are removed without asking.
            if (!on && b && !b->componentList().isEmpty()) {
                if (!designerQuestion(this, QStringLiteral("Bereich entfernen"),
                                      QStringLiteral("Der Bereich enthält Komponenten. Soll er trotzdem entfernt werden?"))) {
                    // Qt has already cleared the check mark by the time this handler runs, so it
                    // must be set again when the user declines.
                    a->setChecked(true);
                    return;
                }
            }
            d->session.setBandPresent(r, type, on);
        });
    }
    menu->addSeparator();
    QAction *outline = item("mniOutline", QStringLiteral("Gliederung"));
    outline->setCheckable(true);
    connect(outline, &QAction::triggered, this, [this](bool on) {
        d->session.setProperty({&currentReport()}, QStringLiteral("outlineEnabled"), on, QStringLiteral("Gliederung"));
    });
    QAction *passes = item("mniPasses", QStringLiteral("Zwei Durchläufe"));
    passes->setCheckable(true);
    connect(passes, &QAction::triggered, this, [this](bool on) {
        // The check box stands for two passes or one. In the other direction sync() shows any
        // count above 1 as checked.
        d->session.setProperty({&currentReport()}, QStringLiteral("passCount"), on ? 2 : 1, QStringLiteral("Durchläufe"));
    });
    // The check marks follow the report shown.
    auto sync = [this, menu, outline, passes] {
        // Reads the state of the current report into the actions. The band actions are found by
        // the names in bandItems, so each name must have been given to an action of this menu
        // before the first call. A band counts as present when band() returns a pointer.
        const Report &r = currentReport();
        for (const auto &[name, type] : bandItems)
            menu->findChild<QAction *>(QString::fromLatin1(name))->setChecked(r.band(type));
        outline->setChecked(r.outlineEnabled());
        passes->setChecked(r.passCount() > 1);
    };
    // Switching to another canvas need not change the session, so the marks are refreshed on
    // opening as well as after session changes. The direct call below sets them for the first
    // time.
    connect(menu, &QMenu::aboutToShow, this, sync);
    connect(&d->session, &DesignSession::changed, this, sync);
    sync();
}

// Creates the edit widgets once and connects them for good; updateEditBar() later decides which
// ones are visible and what they show. The handlers look up the selected component when they run,
// so they need no new connections when the selection changes.
void ReportDesigner::buildEditBar(QToolBar *bar)
{
    // A widget in a toolbar is shown and hidden through the action that addWidget() returns, not
    // through the widget itself. The actions are therefore kept by widget for updateEditBar().
    auto add = [&](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        d->editActions.insert(w, bar->addWidget(w));
    };
    d->editText = new QLineEdit;
    d->editText->setMinimumWidth(260);
    add(d->editText, "edtText");
    d->editPipeline = new QComboBox;
    d->editPipeline->setMinimumWidth(160);
    add(d->editPipeline, "cbxEditPipeline");
    d->editField = new QComboBox;
    d->editField->setMinimumWidth(160);
    add(d->editField, "cbxEditField");
    d->editDataType = new QComboBox;
    add(d->editDataType, "cbxEditDataType");
    // The entry shows the name of the enum key and carries its value as data. Reading and
    // selecting go by that value, so the enum values need not run from 0 without gaps.
    for (int i = 0; i < QMetaEnum::fromType<Variable::DataType>().keyCount(); ++i)
        d->editDataType->addItem(QString::fromLatin1(QMetaEnum::fromType<Variable::DataType>().key(i)),
                                 QMetaEnum::fromType<Variable::DataType>().value(i));
    d->editVariableKind = new QComboBox;
    add(d->editVariableKind, "cbxEditVariableKind");
    for (int i = 0; i < QMetaEnum::fromType<SystemVariable::VariableType>().keyCount(); ++i)
        d->editVariableKind->addItem(QString::fromLatin1(QMetaEnum::fromType<SystemVariable::VariableType>().key(i)),
                                     QMetaEnum::fromType<SystemVariable::VariableType>().value(i));

    // Gives the component when exactly one is selected, and null for none or several, so the edit
    // bar never writes to a multiple selection. The handlers capture this lambda by value because
    // they outlive this function.
    auto one = [this]() -> Component * { return d->session.selection().size() == 1 ? d->session.selection().first() : nullptr; };
    // editingFinished comes on Return and when the field loses the focus. The property is caption
    // if the component has one and otherwise text, the same choice as in updateEditBar(); both
    // places must agree or the field would show one property and write another.
    connect(d->editText, &QLineEdit::editingFinished, this, [this, one] {
        if (Component *c = one()) {
            const QString property = c->hasProperty(QStringLiteral("caption")) ? QStringLiteral("caption") : QStringLiteral("text");
            // A text that fails validation is not written, so the component keeps its old value.
            if (d->session.validate(c, property, d->editText->text()))
                d->session.setProperty({c}, property, d->editText->text(), QStringLiteral("Text"));
        }
    });
    // This handler and the three below use activated, which is emitted for user choices only.
    // updateEditBar() can therefore clear and refill the boxes without writing to the component.
    connect(d->editPipeline, &QComboBox::activated, this, [this, one] {
        if (Component *c = one())
            d->session.setProperty({c}, QStringLiteral("dataPipeline"), d->editPipeline->currentData(), QStringLiteral("Datenquelle"));
    });
    connect(d->editField, &QComboBox::activated, this, [this, one] {
        // The data holds the field name, while the visible text may be an alias, so the data is
        // what must be stored.
        if (Component *c = one())
            d->session.setProperty({c}, QStringLiteral("dataField"), d->editField->currentData(), QStringLiteral("Datenfeld"));
    });
    connect(d->editDataType, &QComboBox::activated, this, [this, one] {
        if (Component *c = one())
            d->session.setProperty({c}, QStringLiteral("dataType"), d->editDataType->currentData(), QStringLiteral("Datentyp"));
    });
    connect(d->editVariableKind, &QComboBox::activated, this, [this, one] {
        if (Component *c = one())
            d->session.setProperty({c}, QStringLiteral("variableType"), d->editVariableKind->currentData(), QStringLiteral("Art"));
    });
}

// Shows the editors that suit the single selected component and loads its values into them. With
// no selection or several components c is null, so all five editors are hidden.
void ReportDesigner::updateEditBar()
{
    Component *c = d->session.selection().size() == 1 ? d->session.selection().first() : nullptr;
    auto show = [&](QWidget *w, bool on) { d->editActions.value(w)->setVisible(on); };
    const bool text = c && (qobject_cast<Label *>(c) || qobject_cast<Memo *>(c));
    const bool data = c && c->isDataAware();
    show(d->editText, text);
    show(d->editPipeline, data);
    show(d->editField, data);
    show(d->editDataType, c && qobject_cast<Variable *>(c));
    show(d->editVariableKind, c && qobject_cast<SystemVariable *>(c));
    // The text is left alone while the user is typing in it; otherwise a refresh would overwrite
    // unfinished input and move the cursor.
    if (text && !d->editText->hasFocus())
        d->editText->setText(c->value(c->hasProperty(QStringLiteral("caption")) ? QStringLiteral("caption") : QStringLiteral("text")).toString());
    // Both lists are refilled on each call, because the fields depend on the component's pipeline
    // and the pipelines can change between calls.
    if (data) {
        d->editPipeline->clear();
        d->editPipeline->addItem(QString(), QString());
        for (DataPipeline *p : d->report.pipelines())
            if (p->isVisible())
                d->editPipeline->addItem(p->userName(), p->userName());
        // A name that is not listed gives -1, which becomes 0, the blank entry added first.
        d->editPipeline->setCurrentIndex(std::max(0, d->editPipeline->findData(c->dataPipeline())));
        d->editField->clear();
        // Without a report, or without a pipeline of that name, the field list stays empty.
        if (DataPipeline *p = c->report() ? c->report()->pipelineByUserName(c->dataPipeline()) : nullptr)
            for (const PipelineField &f : p->fields())
                d->editField->addItem(f.alias.isEmpty() ? f.fieldName : f.alias, f.fieldName);
        // Unlike the pipeline list, this one has no blank entry, so an unknown field is left at -1
        // and the box shows no selection.
        d->editField->setCurrentIndex(d->editField->findData(c->dataField()));
    }
    // qobject_cast accepts a null pointer and returns null, so this test and the next need no
    // check of c.
    if (auto *v = qobject_cast<Variable *>(c))
        d->editDataType->setCurrentIndex(d->editDataType->findData(int(v->dataType())));
    if (auto *s = qobject_cast<SystemVariable *>(c))
        d->editVariableKind->setCurrentIndex(d->editVariableKind->findData(int(s->variableType())));
}

// Builds the menu anew for one object and returns null when nothing is to be opened. The menu
// belongs to the designer and is deleted when a later call builds the next one, so callers must
// neither delete it nor keep the pointer.
QMenu *ReportDesigner::contextMenuFor(ReportObject *object)
{
    if (!object)
        return nullptr;
    // Items the program has taken out for this object, stored by their keys. An asterisk stands
    // for the whole menu.
    const QSet<QString> removed = d->removedItems.value(object);
    if (removed.contains(QStringLiteral("*")))
        return nullptr;
    auto *band = qobject_cast<Band *>(object);
    // A disabled band control opens nothing.
    if (band && band->designLocked())
        return nullptr;
    delete d->menu;
    d->menu = new QMenu(this);
    d->menu->setObjectName(QStringLiteral("pmDesignControl"));
    QMenu *m = d->menu;
    // The key becomes the object name, which the removal loop at the end compares with the removed
    // keys. It must therefore stay fixed when the visible text changes.
    auto item = [&](const char *key, const QString &text) {
        QAction *a = m->addAction(text);
        a->setObjectName(QString::fromLatin1(key));
        return a;
    };
    // A band is changed alone. For a component the whole selection is used if the object belongs
    // to it, and otherwise the object alone: with A and B selected, a menu on A toggles both, and
    // a menu on C toggles just C.
    QList<ReportObject *> targets = band ? QList<ReportObject *>{band} : d->selectedObjects();
    if (!targets.contains(object))
        targets = {object};
    // The check mark shows the value of the clicked object, but the new state goes to all targets,
    // so differing values become equal after one click. The targets are captured by value because
    // the handler runs after this function has returned.
    auto toggle = [&](const char *key, const QString &text, const char *property) {
        QAction *a = item(key, text);
        a->setCheckable(true);
        const QString p = QString::fromLatin1(property);
        a->setChecked(object->value(p).toBool());
        connect(a, &QAction::triggered, this, [this, targets, p, text](bool on) { d->session.setProperty(targets, p, on, text); });
        return a;
    };
    if (band) {
        toggle("Visible", QStringLiteral("Sichtbar"), "visible");
        toggle("StaticHeight", QStringLiteral("Statische Höhe"), "staticHeight");
        connect(item("Height...", QStringLiteral("Höhe...")), &QAction::triggered, this, [this, band] {
            FormDialog f(this, "dlgBandHeight", QStringLiteral("Höhe"));
            QLineEdit *h = f.line("edtHeight", QStringLiteral("Höhe (mm):"), millimetreText(band->height()));
            int um = 0;
            // parseMillimetres() must come after exec() so that it reads what the user typed. On
            // Cancel or text that cannot be read the height stays as it was.
            if (f.exec() && parseMillimetres(h->text(), &um))
                d->session.setBandHeight(band, um);
        });
    } else if (auto *c = qobject_cast<Component *>(object)) {
        connect(item("BringToFront", QStringLiteral("In den Vordergrund")), &QAction::triggered, this, [this] { d->session.bringToFront(); });
        connect(item("SendToBack", QStringLiteral("In den Hintergrund")), &QAction::triggered, this, [this] { d->session.sendToBack(); });
        toggle("Visible", QStringLiteral("Sichtbar"), "visible");
        connect(item("Position...", QStringLiteral("Position...")), &QAction::triggered, this, [this, c] {
            FormDialog f(this, "dlgPosition", QStringLiteral("Position"));
            QLineEdit *left = f.line("edtLeft", QStringLiteral("Links (mm):"), millimetreText(c->left()));
            QLineEdit *top = f.line("edtTop", QStringLiteral("Oben (mm):"), millimetreText(c->top()));
            QLineEdit *width = f.line("edtWidth", QStringLiteral("Breite (mm):"), millimetreText(c->width()));
            QLineEdit *height = f.line("edtHeight", QStringLiteral("Höhe (mm):"), millimetreText(c->height()));
            // These are set only by a successful parse, and the && chain makes sure all four are
            // filled before they are used. Negative positions are accepted but negative sizes are
            // not; one bad value leaves the component where it was.
            int l, t, w, h;
            if (f.exec() && parseMillimetres(left->text(), &l) && parseMillimetres(top->text(), &t)
                && parseMillimetres(width->text(), &w) && parseMillimetres(height->text(), &h) && w >= 0 && h >= 0)
                d->session.placeComponents({{c, QRect(l, t, w, h), nullptr}}, QStringLiteral("Position"));
        });
        if (isOneOf(c, {"Label", "DBText", "Variable"})) {
            toggle("AutoSize", QStringLiteral("Automatische Größe"), "autoSize");
            toggle("WordWrap", QStringLiteral("Zeilenumbruch"), "wordWrap");
            // The format item depends on the property and not on the kind, so a kind in the list
            // without a display format does not get it.
            if (c->hasProperty(QStringLiteral("displayFormat")))
                connect(item("DisplayFormat...", QStringLiteral("Anzeigeformat...")), &QAction::triggered, this, [this, c] {
                    FormDialog f(this, "dlgDisplayFormat", QStringLiteral("Anzeigeformat"));
                    QLineEdit *format = f.line("edtDisplayFormat", QStringLiteral("Format:"), c->displayFormat());
                    if (f.exec())
                        d->session.setProperty({c}, QStringLiteral("displayFormat"), format->text(), QStringLiteral("Anzeigeformat"));
                });
        }
        if (isOneOf(c, {"DBText"}))
            toggle("BlankWhenZero", QStringLiteral("Leer bei Null"), "blankWhenZero");
        if (isOneOf(c, {"Memo", "DBMemo", "RichText", "Image", "DBImage"}))
            toggle("Stretch", QStringLiteral("Strecken"), "stretch");
        if (isOneOf(c, {"Image", "DBImage"})) {
            toggle("KeepAspect", QStringLiteral("Seitenverhältnis beibehalten"), "keepAspect");
            toggle("Center", QStringLiteral("Zentriert"), "center");
        }
        if (isOneOf(c, {"Image"}))
            connect(item("LoadPicture...", QStringLiteral("Bild laden...")), &QAction::triggered, this, [this, c] {
                // The inspector loads the picture into the objects it currently shows, so the
                // component must be selected first. If the session ends up with a different
                // selection, the file dialog is not opened, as the picture would go to the wrong
                // objects.
                d->session.setSelection({c});
                if (d->session.selection() == QList<Component *>{c})
                    d->inspector->loadPicture(QStringLiteral("picture"));
            });
        if (isOneOf(c, {"DBImage"})) {
            QMenu *types = m->addMenu(QStringLiteral("Grafiktyp"));
            types->menuAction()->setObjectName(QStringLiteral("GraphicType"));
            // The marks are set while the menu is built and are not linked to each other, which is
            // enough because each opening builds a new menu. Capturing t as a pointer is fine,
            // since string literals live as long as the program.
            for (const char *t : {"BMP", "JPEG", "PNG"}) {
                QAction *a = types->addAction(QString::fromLatin1(t));
                a->setObjectName(QString::fromLatin1(t));
                a->setCheckable(true);
                a->setChecked(c->value(QStringLiteral("graphicType")).toString() == QLatin1String(t));
                connect(a, &QAction::triggered, this, [this, c, t] {
                    d->session.setProperty({c}, QStringLiteral("graphicType"), QString::fromLatin1(t), QStringLiteral("Grafiktyp"));
                });
            }
        }
        if (isOneOf(c, {"RichText"})) {
            connect(item("Edit...", QStringLiteral("Bearbeiten...")), &QAction::triggered, this,
                    [this, c] { editRichText(d->session, c, this); });
            toggle("MailMerge", QStringLiteral("Serienbrief"), "mailMerge");
        }
    }
    // Offered for bands and variables when codeByDialog is set. A band opens the code of its
    // BeforePrint event, while for a variable no event is named.
    if (d->codeByDialog && (band || qobject_cast<Variable *>(object)))
        connect(item("Calculations...", QStringLiteral("Berechnungen...")), &QAction::triggered, this, [this, object, band] {
            editCode({object, band ? QStringLiteral("BeforePrint") : QString()});
        });
    // actions() returns a copy of the list, so removing during the loop is allowed. Just the top
    // level is searched: the submenu can be removed as GraphicType, but its entries cannot be
    // removed one by one.
    for (QAction *a : m->actions())
        if (removed.contains(a->objectName()))
            m->removeAction(a);
    // The hook runs after the removal, so items it adds are not filtered, and before the emptiness
    // test, so it can still give an otherwise empty menu something to show.
    if (d->menuHook)
        d->menuHook(object, m);
    return m->isEmpty() ? nullptr : m;
}

} // namespace report::designer
