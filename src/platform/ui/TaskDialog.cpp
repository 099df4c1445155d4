/*
 * Builds a message dialog from a request, entirely in the constructor: icon and texts on top,
 * details that fold out, then a row with check box and buttons. An optional part that the request
 * leaves empty gets no widget. Buttons are kept under their result codes, and each click ends in
 * finishWith(), which notes the code and closes the dialog with it. clickButton() presses the same
 * buttons from code and so takes the same path.
 */
#include "TaskDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::ui {

// A code other than these four has no caption and gives an empty string.
QString standardButtonCaption(int code)
{
    switch (code) {
    case ButtonOk: return QStringLiteral("OK");
    case ButtonCancel: return QStringLiteral("Abbrechen");
    case ButtonYes: return QStringLiteral("Ja");
    case ButtonNo: return QStringLiteral("Nein");
    default: return QString();
    }
}

namespace {
// DialogIcon::None would fall to the information picture as well, but the constructor leaves the
// icon out before asking.
QStyle::StandardPixmap pixmapOf(DialogIcon icon)
{
    switch (icon) {
    case DialogIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case DialogIcon::Error: return QStyle::SP_MessageBoxCritical;
    case DialogIcon::Question: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

// Plain text with line breaks shown as rich text when links are wanted.
QString contentMarkup(const QString &text, bool links)
{
    QString t = text;
    // Windows line ends are joined first, so that "\r\n" becomes one break and no "\r" is left
    // before it.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!links)
        return t;
    // Rich text shows a newline as a mere space. Tags in the text stay as they are, which keeps
    // its links working.
    t.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return t;
}
} // namespace

// A parent that is passed in goes before the request's owner. The request is only read here and no
// reference to it is kept.
TaskDialog::TaskDialog(const DialogRequest &request, QWidget *parent)
    : QDialog(parent ? parent : request.owner)
{
    setWindowTitle(request.caption);

    auto *top = new QHBoxLayout;
    if (request.icon != DialogIcon::None) {
        auto *icon = new QLabel(this);
        icon->setPixmap(style()->standardIcon(pixmapOf(request.icon)).pixmap(32, 32));
        icon->setAlignment(Qt::AlignTop);
        top->addWidget(icon);
    }
    auto *texts = new QVBoxLayout;
    if (!request.instruction.isEmpty()) {
        auto *instruction = new QLabel(request.instruction, this);
        QFont f = instruction->font();
        f.setBold(true);
        instruction->setFont(f);
        instruction->setWordWrap(true);
        texts->addWidget(instruction);
    }
    m_content = new QLabel(contentMarkup(request.text, request.linksEnabled), this);
    m_content->setWordWrap(true);
    // Set explicitly, because a QLabel left to itself guesses the format and could take a plain
    // message with angle brackets for markup.
    m_content->setTextFormat(request.linksEnabled ? Qt::RichText : Qt::PlainText);
    if (request.linksEnabled && request.onLink) {
        // The handler is copied, as the dialog may live longer than the request it came from.
        auto onLink = request.onLink;
        connect(m_content, &QLabel::linkActivated, this, [onLink](const QString &link) { onLink(link); });
    }
    texts->addWidget(m_content);
    top->addLayout(texts, 1);

    auto *layout = new QVBoxLayout(this);
    // A message is as large as its text, like every message box: the person cannot pull it
    // larger, and it grows by itself when the details are opened.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The requested width is that of the whole dialog, so the margins come off: 400 with margins
    // of 9 on each side leaves a strut of 382. A strut counts in the layout's size hint, which the
    // fixed size follows.
    if (request.minimumWidth > 0) {
        const QMargins m = layout->contentsMargins();
        layout->addStrut(request.minimumWidth - m.left() - m.right());
    }
    layout->addLayout(top);

    if (!request.expandedText.isEmpty()) {
        auto *toggle = new QToolButton(this);
        toggle->setText(request.expandControlText);
        toggle->setCheckable(true);
        toggle->setArrowType(Qt::RightArrow);
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        auto *expanded = new QLabel(request.expandedText, this);
        expanded->setWordWrap(true);
        expanded->setVisible(false);
        connect(toggle, &QToolButton::toggled, this, [toggle, expanded](bool on) {
            expanded->setVisible(on);
            toggle->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
        });
        layout->addWidget(toggle);
        layout->addWidget(expanded);
    }

    auto *bottom = new QHBoxLayout;
    if (!request.checkBoxText.isEmpty()) {
        m_checkBox = new QCheckBox(request.checkBoxText, this);
        m_checkBox->setChecked(request.checkBoxChecked);
        bottom->addWidget(m_checkBox);
    }
    bottom->addStretch(1);
    // 0 means no choice was made. Then the first custom button is the default, else the first
    // standard one, else OK: one custom button beside Cancel makes the custom one the default.
    const int defaultCode = request.defaultButton != 0
        ? request.defaultButton
        : (!request.customButtons.isEmpty() ? FirstCustomButton
                                             : (request.buttons.isEmpty() ? ButtonOk : request.buttons.first()));
    // Takes the constructor's locals by reference and is used only within it; the click handler
    // outlives both and therefore copies the code.
    auto addButton = [&](int code, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        // With auto default on, as buttons in a dialog have it, the default would move to
        // whichever button has the focus.
        b->setAutoDefault(false);
        b->setDefault(code == defaultCode);
        connect(b, &QPushButton::clicked, this, [this, code] { finishWith(code); });
        m_buttons.insert(code, b);
        bottom->addWidget(b);
    };
    // The code follows from the position: the third custom button returns FirstCustomButton + 2.
    // Custom buttons stand before the standard ones.
    for (int i = 0; i < request.customButtons.size(); ++i)
        addButton(FirstCustomButton + i, request.customButtons.at(i));
    for (int code : request.buttons)
        addButton(code, standardButtonCaption(code));
    // A request without buttons still gets OK, so the message can be answered.
    if (m_buttons.isEmpty() && request.customButtons.isEmpty())
        addButton(ButtonOk, standardButtonCaption(ButtonOk));
    layout->addLayout(bottom);
}

// False as well when the request asked for no check box.
bool TaskDialog::checkBoxChecked() const { return m_checkBox && m_checkBox->isChecked(); }

// The text as the label holds it: with links enabled its line breaks come back as <br>.
QString TaskDialog::contentText() const { return m_content->text(); }

// False when no button has this code.
bool TaskDialog::clickButton(int resultCode)
{
    auto *b = m_buttons.value(resultCode);
    if (!b)
        return false;
    b->click();
    return true;
}

void TaskDialog::finishWith(int code)
{
    // Stored before done(), so that whatever reacts to the closing already finds the code.
    m_resultCode = code;
    done(code);
}

} // namespace ferolt::ui
