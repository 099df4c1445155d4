/*
 * Sends the program's message, task, file and print dialogs through one place, where an installed
 * responder can answer instead of a real window. showDialog() and choosePrinter() ask the
 * responder first and open a Qt dialog only when there is none. ScriptedResponder installs itself
 * as the responder for its lifetime, records the requests and answers them from a queue.
 */
#include "DialogSeam.h"

#include "TaskDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QPushButton>

namespace ferolt::ui {

QString richTextEscaped(const QString &plain) { return plain.toHtmlEscaped(); }


namespace {
// A static inside a function is made on first use, so the slot is ready even for code that runs
// during static initialisation.
DialogResponder &responderSlot()
{
    static DialogResponder responder;
    return responder;
}

QMessageBox::Icon messageIcon(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Information: return QMessageBox::Information;
    case DialogIcon::Warning: return QMessageBox::Warning;
    case DialogIcon::Error: return QMessageBox::Critical;
    case DialogIcon::Question: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton qtButton(int code)
{
    switch (code) {
    case ButtonOk: return QMessageBox::Ok;
    case ButtonCancel: return QMessageBox::Cancel;
    case ButtonYes: return QMessageBox::Yes;
    case ButtonNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

// A request without an owner is attached to the active window, which may be null as well.
QWidget *ownerOf(const DialogRequest &request)
{
    return request.owner ? request.owner : QApplication::activeWindow();
}

DialogAnswer showMessageBox(const DialogRequest &request)
{
    QString text = request.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(messageIcon(request.icon), request.caption, text, QMessageBox::NoButton, ownerOf(request));
    // Plain text keeps a "<" in a message from being read as markup.
    box.setTextFormat(Qt::PlainText);
    // A request that names no buttons gets a single OK.
    QList<int> codes = request.buttons.isEmpty() ? QList<int>{ButtonOk} : request.buttons;
    QHash<QAbstractButton *, int> byButton;
    for (int code : codes) {
        QPushButton *b = box.addButton(qtButton(code));
        b->setText(standardButtonCaption(code));
        byButton.insert(b, code);
        // A defaultButton of 0 means the first button of the list.
        if (code == (request.defaultButton ? request.defaultButton : codes.first()))
            box.setDefaultButton(b);
    }
    box.exec();
    DialogAnswer answer;
    // When the box closes without one of its buttons being reported, the answer is Cancel if it
    // was offered, otherwise the last button: with Yes and No that is No.
    answer.result = byButton.value(box.clickedButton(), codes.contains(ButtonCancel) ? ButtonCancel : codes.last());
    return answer;
}

DialogAnswer showTaskDialog(const DialogRequest &request)
{
    TaskDialog dialog(request, ownerOf(request));
    dialog.exec();
    DialogAnswer answer;
    answer.result = dialog.resultCode();
    answer.checkBoxChecked = dialog.checkBoxChecked();
    return answer;
}

DialogAnswer showFileDialog(const DialogRequest &request)
{
    DialogAnswer answer;
    QWidget *owner = ownerOf(request);
    // With a file name the dialog starts on that file inside the directory, so "C:/Export" and
    // "a.pdf" give "C:/Export/a.pdf".
    const QString start = request.fileName.isEmpty() ? request.directory
                                                     : QDir(request.directory).filePath(request.fileName);
    const QString filter = toQtNameFilter(request.filter);
    switch (request.kind) {
    case DialogKind::OpenFile:
        if (request.multipleFiles)
            answer.files = QFileDialog::getOpenFileNames(owner, request.caption, start, filter);
        else if (const QString f = QFileDialog::getOpenFileName(owner, request.caption, start, filter); !f.isEmpty())
            answer.files << f;
        break;
    case DialogKind::SaveFile:
        if (const QString f = QFileDialog::getSaveFileName(owner, request.caption, start, filter); !f.isEmpty())
            answer.files << f;
        break;
    // Every kind other than OpenFile and SaveFile ends here as the choice of a directory.
    default:
        if (const QString f = QFileDialog::getExistingDirectory(owner, request.caption, request.directory); !f.isEmpty())
            answer.files << f;
        break;
    }
    // Qt reports a cancelled file dialog by an empty result, which is turned into a button code
    // here.
    answer.result = answer.files.isEmpty() ? ButtonCancel : ButtonOk;
    return answer;
}
} // namespace

DialogAnswer showDialog(const DialogRequest &request)
{
    // The responder is copied out of the slot, so it may replace or clear the slot during its own
    // call without destroying the function that is running.
    if (const DialogResponder responder = responderSlot())
        return responder(request);
    switch (request.kind) {
    case DialogKind::Message: return showMessageBox(request);
    case DialogKind::Task: return showTaskDialog(request);
    case DialogKind::Print: {
        // The real dialog is shown by printPlainText(), which needs the printer it fills in.
        DialogAnswer a;
        a.result = ButtonCancel;
        return a;
    }
    default: return showFileDialog(request);
    }
}

PrinterChoice choosePrinter(QPrinter &printer, const DialogRequest &request)
{
    if (const DialogResponder responder = responderSlot()) {
        const DialogAnswer a = responder(request);
        // A responder can answer in three ways: anything but OK cancels, OK without a file means
        // nothing is to be printed, and OK with a file sends the output as PDF to the first file
        // named.
        if (a.result != ButtonOk)
            return PrinterChoice::Cancelled;
        if (a.files.isEmpty())
            return PrinterChoice::AnsweredWithoutFile;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(a.files.first());
        return PrinterChoice::Chosen;
    }
    QPrintDialog dialog(&printer, ownerOf(request));
    dialog.setWindowTitle(request.caption);
    return dialog.exec() == QDialog::Accepted ? PrinterChoice::Chosen : PrinterChoice::Cancelled;
}

bool printPlainText(const QString &title, const QString &text, QWidget *owner)
{
    QPrinter printer;
    printer.setDocName(title);
    DialogRequest request;
    request.kind = DialogKind::Print;
    request.owner = owner;
    request.caption = title;
    const PrinterChoice choice = choosePrinter(printer, request);
    // An OK without a file counts as success although no document is made; only a celled choice
    // gives false here.
    if (choice != PrinterChoice::Chosen)
        return choice == PrinterChoice::AnsweredWithoutFile;
    QTextDocument document;
    document.setPlainText(text);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    document.print(&printer);
    // The printer's state is known only after print() has run, so a failed print job is reported
    // from here.
    return printer.printerState() != QPrinter::Error;
}

DialogResponder setDialogResponder(DialogResponder responder)
{
    // The old responder is handed back so that the caller can restore it later. The slot is
    // assigned right after, as a moved-from function has no defined content.
    DialogResponder previous = std::move(responderSlot());
    responderSlot() = std::move(responder);
    return previous;
}

bool hasDialogResponder() { return bool(responderSlot()); }

// Turns a filter of description and mask pairs, separated by "|", into Qt's form: "Bilder
// (*.bmp;*.png)|*.bmp;*.png|Alle|*.*" becomes "Bilder (*.bmp *.png);;Alle (*.*)".
QString toQtNameFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Takes two parts at a time; a last description without masks is dropped, and an empty filter
    // gives an empty string.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts.at(i + 1);
        masks.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts.at(i);
        // A description that already names its masks in brackets keeps only the masks Qt reads.
        const int bracket = description.indexOf(QLatin1Char('('));
        if (bracket >= 0)
            description = description.left(bracket).trimmed();
        out << QStringLiteral("%1 (%2)").arg(description, masks);
    }
    return out.join(QLatin1String(";;"));
}

ScriptedResponder::ScriptedResponder(int fallbackResult)
{
    m_fallback.result = fallbackResult;
    // The lambda holds this, so the object must stay at its address while installed. Nested
    // responders have to end in reverse order, because each one puts back the responder it found.
    m_previous = setDialogResponder([this](const DialogRequest &r) { return answer(r); });
}

ScriptedResponder::~ScriptedResponder() { setDialogResponder(std::move(m_previous)); }

void ScriptedResponder::queue(int result, bool checkBoxChecked)
{
    DialogAnswer a;
    a.result = result;
    a.checkBoxChecked = checkBoxChecked;
    m_answers << a;
}

void ScriptedResponder::queue(const DialogAnswer &answer) { m_answers << answer; }

void ScriptedResponder::setInspector(std::function<void(const DialogRequest &)> inspector)
{
    m_inspector = std::move(inspector);
}

DialogAnswer ScriptedResponder::answer(const DialogRequest &request)
{
    // Recorded before the inspector runs, so the inspector already finds the current request in
    // the list.
    m_requests << request;
    if (m_inspector)
        m_inspector(request);
    // Queued answers are used up in the order they were added; after that each further request
    // gets the fallback.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return m_fallback;
}

} // namespace ferolt::ui
