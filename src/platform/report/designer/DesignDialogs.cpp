/*
 * Shows the designer's dialogs and turns an accepted one into undo steps. The edit functions get a
 * dialog filled from the report, from a registered factory or else the built-in class, run it
 * modally and after OK write its values through the session inside one undo macro; Cancel leaves
 * the report as it was. The built-in dialogs themselves only read what they are given and hand out
 * values. A factory must be registered before a dialog is created to have an effect on it. Message
 * boxes go through the shared dialog seam, and picture files are checked and converted here before
 * their bytes are handed on.
 */
#include "DesignDialogs.h"

#include "DesignSession.h"
#include "ObjectInspector.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Report.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/DialogSeam.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// The static is created on the first call, so a factory can be registered even while other globals
// are still being initialised, whatever their order.
PageSetupDialogFactory &pageSetupFactory()
{
    static PageSetupDialogFactory f;
    return f;
}

RichTextEditorFactory &richTextFactory()
{
    static RichTextEditorFactory f;
    return f;
}

// A line edit for a length in millimetres.
QLineEdit *lengthEdit(int micrometres, const char *name)
{
    // The report holds lengths as whole micrometres, the edit shows millimetres: 210000 appears as
    // 210 mm. values() turns the text back with parseMillimetres().
    auto *e = new QLineEdit(millimetreText(micrometres));
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The names are both what the user sees and what is stored as the report's paperName, so changing
// one would stop reports saved with it from being recognised.
const std::pair<const char *, QPageSize::PageSizeId> papers[] = {
    {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}};

} // namespace

// Pointers to the input widgets for values() to read. The widgets belong to their Qt parents, so
// nothing is deleted through this struct.
struct PageSetupDialog::Private
{
    QComboBox *paper;
    QLineEdit *width, *height;
    QComboBox *orientation;
    QLineEdit *left, *top, *right, *bottom;
    QSpinBox *columns;
    QLineEdit *columnWidth;
    QComboBox *printer;
    QSpinBox *copies;
    QLineEdit *documentName;
};

PageSetupDialog::PageSetupDialog(const Report &report, QWidget *parent) : QDialog(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("PageSetupDialog"));
    setWindowTitle(QStringLiteral("Seite einrichten"));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("pcPageSetup"));
    layout->addWidget(m_tabs);

    auto *paper = new QWidget;
    auto *pf = new QFormLayout(paper);
    d->paper = new QComboBox;
    d->paper->setObjectName(QStringLiteral("cbxPaper"));
    for (const auto &[name, id] : papers)
        d->paper->addItem(QString::fromLatin1(name), int(id));
    d->paper->addItem(QStringLiteral("Benutzerdefiniert"), -1);
    // A paper name outside the list selects the last entry, the custom one: "A4" gives index 1, an
    // unknown name gives 5. The width and height still show the report's own numbers.
    const int known = d->paper->findText(report.paperName());
    d->paper->setCurrentIndex(known >= 0 ? known : d->paper->count() - 1);
    d->width = lengthEdit(report.paperWidth(), "edtPaperWidth");
    d->height = lengthEdit(report.paperHeight(), "edtPaperHeight");
    // activated comes only from a choice by the user, not from setCurrentIndex(), so filling the
    // dialog never replaces the report's own size with the standard one.
    connect(d->paper, &QComboBox::activated, this, [this] {
        const int id = d->paper->currentData().toInt();
        // The custom entry carries -1 and has no size of its own, so the numbers already in the
        // edits stay as a starting point.
        if (id < 0)
            return;
        // The size is that of the upright sheet, whatever orientation is chosen; A4 gives 210000
        // and 297000. lround() keeps a product that falls just below a whole number, as fractional
        // sizes like 215.9 mm may give, from being cut one micrometre short.
        const QSizeF mm = QPageSize(QPageSize::PageSizeId(id)).size(QPageSize::Millimeter);
        d->width->setText(millimetreText(int(std::lround(mm.width() * 1000))));
        d->height->setText(millimetreText(int(std::lround(mm.height() * 1000))));
    });
    d->orientation = new QComboBox;
    d->orientation->setObjectName(QStringLiteral("cbxOrientation"));
    d->orientation->addItem(QStringLiteral("Hochformat"), int(Report::Portrait));
    d->orientation->addItem(QStringLiteral("Querformat"), int(Report::Landscape));
    // The index follows the order in which the two items were added above; values() reads the
    // item's data instead.
    d->orientation->setCurrentIndex(report.orientation() == Report::Landscape ? 1 : 0);
    pf->addRow(QStringLiteral("Papierformat:"), d->paper);
    pf->addRow(QStringLiteral("Breite (mm):"), d->width);
    pf->addRow(QStringLiteral("Höhe (mm):"), d->height);
    pf->addRow(QStringLiteral("Ausrichtung:"), d->orientation);
    m_tabs->addTab(paper, QStringLiteral("Papier"));

    auto *margins = new QWidget;
    auto *mf = new QFormLayout(margins);
    d->left = lengthEdit(report.marginLeft(), "edtMarginLeft");
    d->top = lengthEdit(report.marginTop(), "edtMarginTop");
    d->right = lengthEdit(report.marginRight(), "edtMarginRight");
    d->bottom = lengthEdit(report.marginBottom(), "edtMarginBottom");
    mf->addRow(QStringLiteral("Links (mm):"), d->left);
    mf->addRow(QStringLiteral("Oben (mm):"), d->top);
    mf->addRow(QStringLiteral("Rechts (mm):"), d->right);
    mf->addRow(QStringLiteral("Unten (mm):"), d->bottom);
    m_tabs->addTab(margins, QStringLiteral("Ränder"));

    auto *columns = new QWidget;
    auto *cf = new QFormLayout(columns);
    d->columns = new QSpinBox;
    d->columns->setObjectName(QStringLiteral("edtColumns"));
    // setValue() clamps to this range, so a report with 0 columns shows 1, and OK then writes 1.
    d->columns->setRange(1, 20);
    d->columns->setValue(report.columns());
    d->columnWidth = lengthEdit(report.columnWidth(), "edtColumnWidth");
    cf->addRow(QStringLiteral("Spalten:"), d->columns);
    cf->addRow(QStringLiteral("Spaltenbreite (mm):"), d->columnWidth);
    m_tabs->addTab(columns, QStringLiteral("Layout"));

    auto *printer = new QWidget;
    auto *rf = new QFormLayout(printer);
    d->printer = new QComboBox;
    d->printer->setObjectName(QStringLiteral("cbxPrinter"));
    // Editable, so a report can name a printer that is not installed on this computer; the name is
    // shown and kept when the dialog is accepted.
    d->printer->setEditable(true);
    d->printer->addItem(QStringLiteral("Standard"), QString());
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        d->printer->addItem(name, name);
    d->printer->setCurrentText(report.printerName().isEmpty() ? QStringLiteral("Standard") : report.printerName());
    d->copies = new QSpinBox;
    d->copies->setObjectName(QStringLiteral("edtCopies"));
    // The range has to come before the value: a new spin box ends at 99, and 150 copies would be
    // cut to that.
    d->copies->setRange(1, 999);
    d->copies->setValue(report.copies());
    d->documentName = new QLineEdit(report.documentName());
    d->documentName->setObjectName(QStringLiteral("edtDocumentName"));
    rf->addRow(QStringLiteral("Drucker:"), d->printer);
    rf->addRow(QStringLiteral("Kopien:"), d->copies);
    rf->addRow(QStringLiteral("Dokumentname:"), d->documentName);
    m_tabs->addTab(printer, QStringLiteral("Drucker"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PageSetupDialog::~PageSetupDialog() = default;

// Collects the inputs under the report's property names, ready for editPageSetup() to write one by
// one.
QVariantMap PageSetupDialog::values() const
{
    QVariantMap v;
    auto length = [&](const char *property, QLineEdit *edit) {
        int um = 0;
        // Text that cannot be read, or a negative length, gives no entry at all, so that property
        // keeps its old value while the others are still written.
        if (parseMillimetres(edit->text(), &um) && um >= 0)
            v.insert(QString::fromLatin1(property), um);
    };
    // The German label of the custom entry stays out of the report. "Custom" is not among the
    // listed papers, so the next opening selects the custom entry again.
    v.insert(QStringLiteral("paperName"), d->paper->currentData().toInt() < 0 ? QStringLiteral("Custom") : d->paper->currentText());
    length("paperWidth", d->width);
    length("paperHeight", d->height);
    v.insert(QStringLiteral("orientation"), d->orientation->currentData());
    length("marginLeft", d->left);
    length("marginTop", d->top);
    length("marginRight", d->right);
    length("marginBottom", d->bottom);
    v.insert(QStringLiteral("columns"), d->columns->value());
    length("columnWidth", d->columnWidth);
    // Turns the label back into the empty name that the constructor shows as "Standard". The text
    // is compared and not the item's data, because typing into an editable combo box does not
    // change the data of the current item.
    const QString printer = d->printer->currentText() == QStringLiteral("Standard") ? QString() : d->printer->currentText();
    v.insert(QStringLiteral("printerName"), printer);
    v.insert(QStringLiteral("copies"), d->copies->value());
    v.insert(QStringLiteral("documentName"), d->documentName->text());
    return v;
}

RichTextEditorDialog::RichTextEditorDialog(const QByteArray &richText, bool mailMerge, const QStringList &mergeFields, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RichTextEditorDialog"));
    setWindowTitle(QStringLiteral("Rich Text bearbeiten"));
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QToolBar;
    bar->setObjectName(QStringLiteral("tbFormat"));
    layout->addWidget(bar);
    auto *row = new QHBoxLayout;
    layout->addLayout(row, 1);
    m_editor = new QTextEdit;
    m_editor->setObjectName(QStringLiteral("edtRichText"));
    // Loaded straight into the editor's own document; richText() writes that document back with
    // the matching toBytes().
    ferolt::richtext::fromBytes(richText, *m_editor->document());
    row->addWidget(m_editor, 1);
    // Builds one checkable format button. apply is captured by value because the slot runs long
    // after the constructor's locals are gone.
    auto style = [&](const QString &text, const char *name, auto apply) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, apply](bool on) {
            // The format starts empty and gets a single property, and merging changes only what is
            // set: making a selection bold leaves its italics and fonts alone.
            QTextCharFormat f;
            apply(f, on);
            m_editor->mergeCurrentCharFormat(f);
        });
    };
    style(QStringLiteral("F"), "actBold", [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    style(QStringLiteral("K"), "actItalic", [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
    style(QStringLiteral("U"), "actUnderline", [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
    bar->addSeparator();
    const std::pair<QString, Qt::Alignment> aligns[] = {{QStringLiteral("Links"), Qt::AlignLeft},
                                                        {QStringLiteral("Zentriert"), Qt::AlignHCenter},
                                                        {QStringLiteral("Rechts"), Qt::AlignRight},
                                                        {QStringLiteral("Block"), Qt::AlignJustify}};
    // The init capture copies the alignment out of the array, which ends with the constructor; a
    // structured binding also cannot be captured by plain name before C++20.
    for (const auto &[text, a] : aligns)
        connect(bar->addAction(text), &QAction::triggered, this, [this, a = a] { m_editor->setAlignment(a); });

    auto *merge = new QWidget;
    merge->setObjectName(QStringLiteral("pnlMerge"));
    auto *ml = new QVBoxLayout(merge);
    ml->setContentsMargins(0, 0, 0, 0);
    m_mailMerge = new QCheckBox(QStringLiteral("Serienbrief"));
    m_mailMerge->setObjectName(QStringLiteral("chkMailMerge"));
    m_mailMerge->setChecked(mailMerge);
    auto *fields = new QListWidget;
    fields->setObjectName(QStringLiteral("lbMergeFields"));
    fields->addItems(mergeFields);
    auto *insert = new QPushButton(QStringLiteral("Einfügen"));
    insert->setObjectName(QStringLiteral("btnInsertMergeField"));
    ml->addWidget(m_mailMerge);
    ml->addWidget(fields, 1);
    ml->addWidget(insert);
    row->addWidget(merge);
    // Shared by the button and the double click, whose item argument is dropped. Without a current
    // item nothing is inserted.
    auto add = [this, fields] {
        if (QListWidgetItem *item = fields->currentItem())
            insertMergeField(item->text());
    };
    connect(insert, &QPushButton::clicked, this, add);
    connect(fields, &QListWidget::itemDoubleClicked, this, add);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(700, 480);
}

RichTextEditorDialog::~RichTextEditorDialog() = default;

QByteArray RichTextEditorDialog::richText() const
{
    return ferolt::richtext::toBytes(*m_editor->document());
}

bool RichTextEditorDialog::mailMerge() const
{
    return m_mailMerge->isChecked();
}

// textCursor() returns a copy, but inserting through it changes the document itself. Selected text
// is replaced by the token, which takes the character format at the cursor.
void RichTextEditorDialog::insertMergeField(const QString &token)
{
    m_editor->textCursor().insertText(token);
}

void registerPageSetupDialog(PageSetupDialogFactory factory)
{
    pageSetupFactory() = std::move(factory);
}

void registerRichTextEditor(RichTextEditorFactory factory)
{
    richTextFactory() = std::move(factory);
}

// The caller must delete the result. The factory is asked on each call, so registering another one
// affects the next dialog and not one already open.
PageSetupDialog *createPageSetupDialog(const Report &report, QWidget *parent)
{
    return pageSetupFactory() ? pageSetupFactory()(report, parent) : new PageSetupDialog(report, parent);
}

RichTextEditorDialog *createRichTextEditor(const QByteArray &richText, bool mailMerge, const QStringList &mergeFields, QWidget *parent)
{
    return richTextFactory() ? richTextFactory()(richText, mailMerge, mergeFields, parent)
                             : new RichTextEditorDialog(richText, mailMerge, mergeFields, parent);
}

// True means OK was pressed, even if no value differs from before; false means the report was not
// touched.
bool editPageSetup(DesignSession &session, Report &report, QWidget *parent)
{
    // Deleted here although it may have a parent: a QObject that dies first removes itself from
    // its parent, so it is not deleted twice.
    std::unique_ptr<PageSetupDialog> dialog(createPageSetupDialog(report, parent));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    const QVariantMap values = dialog->values();
    auto &undo = session.undoStack();
    // The macro joins the steps pushed in the loop into one, so a single undo brings back the
    // whole page setup.
    undo.beginMacro(QStringLiteral("Seite einrichten"));
    // A QVariantMap runs in key order and not in form order, so columnWidth is set before columns
    // and paperHeight before paperName and paperWidth. Setters that affect each other would see
    // that order.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        session.setProperty({&report}, it.key(), it.value(), QStringLiteral("Seite einrichten"));
    undo.endMacro();
    return true;
}

// The pipelines come from the main report even when a sub-report is being edited, and hidden ones
// are left out. A pipeline "Kunde" with the field "Name" gives "<<Kunde.Name>>"; an alias takes
// the place of the field name. Both parts go into one arg() call, so a "%2" inside a user name is
// not taken for a placeholder.
QStringList mergeFieldsOf(const Report &report)
{
    QStringList tokens;
    for (DataPipeline *p : report.mainReport()->pipelines())
        if (p->isVisible())
            for (const PipelineField &f : p->fields())
                tokens << QStringLiteral("<<%1.%2>>").arg(p->userName(), f.alias.isEmpty() ? f.fieldName : f.alias);
    return tokens;
}

// False stands both for a component that is not a RichText, where no dialog appears, and for
// Cancel.
bool editRichText(DesignSession &session, Component *component, QWidget *parent)
{
    auto *rich = qobject_cast<RichText *>(component);
    if (!rich)
        return false;
    std::unique_ptr<RichTextEditorDialog> dialog(
        createRichTextEditor(rich->richText(), rich->mailMerge(), mergeFieldsOf(*rich->report()), parent));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    auto &undo = session.undoStack();
    // Text and mail merge flag belong together, so they are undone together; otherwise an undo
    // could leave the new text with the old flag.
    undo.beginMacro(QStringLiteral("Rich Text bearbeiten"));
    session.setProperty({rich}, QStringLiteral("richText"), dialog->richText(), QStringLiteral("Rich Text bearbeiten"));
    session.setProperty({rich}, QStringLiteral("mailMerge"), dialog->mailMerge(), QStringLiteral("Rich Text bearbeiten"));
    undo.endMacro();
    return true;
}

static ferolt::ui::DialogRequest designerRequest(QWidget *owner, const QString &caption, const QString &text)
{
    ferolt::ui::DialogRequest r;
    r.owner = owner;
    r.caption = caption;
    r.text = text;
    return r;
}

void designerWarning(QWidget *owner, const QString &caption, const QString &text)
{
    ferolt::ui::DialogRequest r = designerRequest(owner, caption, text);
    r.icon = ferolt::ui::DialogIcon::Warning;
    r.buttons = {ferolt::ui::ButtonOk};
    ferolt::ui::showDialog(r);
}

// Only Yes counts as agreement; any other result, No included, gives false.
bool designerQuestion(QWidget *owner, const QString &caption, const QString &text)
{
    ferolt::ui::DialogRequest r = designerRequest(owner, caption, text);
    r.icon = ferolt::ui::DialogIcon::Question;
    r.buttons = {ferolt::ui::ButtonYes, ferolt::ui::ButtonNo};
    return ferolt::ui::showDialog(r).result == ferolt::ui::ButtonYes;
}

// Decides by content whether a file is a usable picture: PNG and JPEG are taken over as they are,
// BMP becomes PNG, and other formats are refused even if Qt can read them. A file that cannot be
// opened or decoded leaves *bytes as it was.
bool pictureBytes(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // The reader sees only the data and no file name, so a PNG named "x.bmp" is still a PNG. The
    // format is asked for before read(), since a reader that has consumed its image may no longer
    // report one.
    const QByteArray format = reader.format();
    // Decoded in full even when the original bytes are kept, so a file with a good header but
    // unreadable image data is refused.
    QImage image = reader.read();
    if (image.isNull())
        return false;
    if (format == "png" || format == "jpeg" || format == "jpg") {
        *bytes = data;
        return true;
    }
    if (format != "bmp")
        return false;
    // Writes into the caller's array directly. PNG is lossless, so the picture keeps its pixels
    // and usually takes less room than the bitmap.
    QBuffer out(bytes);
    out.open(QIODevice::WriteOnly);
    return image.save(&out, "PNG");
}

} // namespace report::designer
