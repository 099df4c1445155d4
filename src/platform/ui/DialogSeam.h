#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace ferolt::ui {

// Every modal message, question, task dialog and file dialog of the program is described by one
// request and answered through showDialog(). A test installs a responder that answers without
// any window or modal loop.
enum class DialogKind { Message, Task, OpenFile, SaveFile, Folder, Print };
enum class DialogIcon { None, Information, Warning, Error, Question, Custom };

// Button codes of the standard buttons; buttons of a task dialog's own return 100, 101, ...
enum DialogButton : int { ButtonNone = 0, ButtonOk = 1, ButtonCancel = 2, ButtonYes = 6, ButtonNo = 7 };
constexpr int FirstCustomButton = 100;

struct DialogRequest
{
    DialogKind kind = DialogKind::Message;
    QWidget *owner = nullptr;
    QString caption;            // window title
    QString instruction;        // main instruction of a task dialog
    QString text;               // the message or content text
    DialogIcon icon = DialogIcon::None;
    QList<int> buttons;         // standard button codes, in the order shown
    QStringList customButtons;  // captions of own buttons, results 100 + index
    int defaultButton = 0;      // result code of the default button, 0 for the first
    int minimumWidth = 0;
    bool linksEnabled = false;  // the text may hold <a href="..."> links
    std::function<void(const QString &reference)> onLink;
    QString expandedText;       // shown under the toggle expandControlText
    QString expandControlText;
    QString checkBoxText;       // empty: no check box
    bool checkBoxChecked = false;
    // File dialogs
    QString directory;
    QString fileName;
    QString filter;             // "Description|*.ext|Description|*.ext"
    bool multipleFiles = false;
};

struct DialogAnswer
{
    int result = ButtonNone;
    bool checkBoxChecked = false;
    QStringList files;          // chosen files or folder; empty when cancelled
};

using DialogResponder = std::function<DialogAnswer(const DialogRequest &)>;

// Text from data (numbers, labels, amounts) put into the rich text of a request with links:
// shown as typed, its "<", "&" and quotes no markup.
QString richTextEscaped(const QString &plain);

// Shows the dialog, or hands it to the installed responder.
DialogAnswer showDialog(const DialogRequest &request);

// Installs a responder (an empty one restores the real dialogs); returns the previous one.
DialogResponder setDialogResponder(DialogResponder responder);
// Whether a responder answers in place of the real dialogs.
bool hasDialogResponder();

// The print dialog for that printer (a Print request). A responder may answer with a file name to
// have the printer write that PDF file; its OK without a file chooses no printer (nothing is
// printed in tests).
enum class PrinterChoice { Cancelled, Chosen, AnsweredWithoutFile };
PrinterChoice choosePrinter(QPrinter &printer, const DialogRequest &request);

// Prints a plain text with the title as the document name after the print dialog was confirmed;
// a responder may answer with a file name to have it printed to that PDF file. False when cancelled
// or when printing failed.
bool printPlainText(const QString &title, const QString &text, QWidget *owner = nullptr);

// Turns the program's "Description|mask|Description|mask" filter into Qt's name-filter form.
QString toQtNameFilter(const QString &filter);

// A responder for tests: answers requests from a queue (or with a fixed answer when the queue is
// empty) and keeps every request it saw. Restores the previous responder when destroyed.
class ScriptedResponder
{
public:
    explicit ScriptedResponder(int fallbackResult = ButtonCancel);
    ~ScriptedResponder();
    ScriptedResponder(const ScriptedResponder &) = delete;
    ScriptedResponder &operator=(const ScriptedResponder &) = delete;

    void queue(int result, bool checkBoxChecked = false);
    void queue(const DialogAnswer &answer);
    // Called before an answer is given; may inspect the request (for example click a link).
    void setInspector(std::function<void(const DialogRequest &)> inspector);

    const QList<DialogRequest> &requests() const { return m_requests; }
    const DialogRequest &last() const { return m_requests.last(); }
    void clear() { m_requests.clear(); }

private:
    DialogAnswer answer(const DialogRequest &request);

    QList<DialogRequest> m_requests;
    QList<DialogAnswer> m_answers;
    DialogAnswer m_fallback;
    std::function<void(const DialogRequest &)> m_inspector;
    DialogResponder m_previous;
};

} // namespace ferolt::ui
