/*
 * Edits one language's description as HTML inside a host pop-up window and exchanges it with the
 * opener through two global variables. The opener sets the data source and the language before the
 * window is shown; showEvent then loads the matching field. Both buttons and Alt+Enter end in
 * finish, which writes the text back if accepted, sets the outcome in Tag, emits popupClosed and
 * closes the host window.
 */
#include "uFO_RichEditPopup01.h"

#include "AdvGlassButtonFerolt.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

int RichEditPopupSprache = 1;
// Not owned here; the opener must keep it alive while the pop-up is in use. With null, nothing is
// loaded or written back.
TRichEditPopupDatenQuelle *RichEditPopupDatenQuelle = nullptr;

TFO_RichEditPopup01::TFO_RichEditPopup01(QWidget *parent)
    : FeroltForm(parent)
{
    // It lives inside the grid's pop-up window, not in a window of its own.
    setWindowFlags(Qt::Widget);
    setObjectName(QStringLiteral("FO_RichEditPopup01"));
    setProperty("formStatusVariante", -1);
    // Creating the pop-up resets the language, so the opener has to set it after construction and
    // before showing.
    RichEditPopupSprache = 1;

    DBRichViewEditProduktBeschreibung = new QTextEdit(this);
    DBRichViewEditProduktBeschreibung->setAcceptRichText(true);
    QFont normal(QStringLiteral("Calibri"));
    normal.setPointSize(12);
    DBRichViewEditProduktBeschreibung->document()->setDefaultFont(normal);
    // Lets eventFilter see key presses before the editor handles them.
    DBRichViewEditProduktBeschreibung->installEventFilter(this);
    // Typing marks the text as to be taken over; loading it in showEvent must not, hence the
    // m_loading test.
    connect(DBRichViewEditProduktBeschreibung, &QTextEdit::textChanged, this, [this] {
        if (!m_loading && RichEditPopupDatenQuelle)
            RichEditPopupDatenQuelle->Tag = 1;
    });

    ButtonUebernehmen = new TAdvGlassButtonFerolt(QStringLiteral("Übernehmen"), this);
    ButtonUebernehmen->setDefaultButton(true);
    ButtonAbbrechen = new TAdvGlassButtonFerolt(QStringLiteral("Abbrechen"), this);
    connect(ButtonUebernehmen, &QPushButton::clicked, this, [this] { finish(1, QDialog::Accepted); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { finish(2, QDialog::Rejected); });

    // Focus is set shortly after showing, not during it. The editor may have been hidden or
    // disabled in those 50 ms, so the handler checks again.
    TimerRichViewEditFokus.setSingleShot(true);
    TimerRichViewEditFokus.setInterval(50);
    connect(&TimerRichViewEditFokus, &QTimer::timeout, this, [this] {
        if (DBRichViewEditProduktBeschreibung->isVisible() && DBRichViewEditProduktBeschreibung->isEnabled())
            DBRichViewEditProduktBeschreibung->setFocus();
        TimerRichViewEditFokus.stop();
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(DBRichViewEditProduktBeschreibung, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonUebernehmen);
    buttons->addWidget(ButtonAbbrechen);
    layout->addLayout(buttons);
}

// A static inside the function exists from the first call on, regardless of the order in which
// other files initialise. It starts empty, which tests as false.
RichTextToolbarFactory &richTextToolbarFactory()
{
    static RichTextToolbarFactory factory;
    return factory;
}

// Does nothing when a toolbar exists or no factory is installed, so repeated calls are harmless.
void TFO_RichEditPopup01::pub_RichViewControllerErzeugen()
{
    const RichTextToolbarFactory &factory = richTextToolbarFactory();
    if (RzToolbarRichViewEditProduktbeschreibung || !factory)
        return;
    RzToolbarRichViewEditProduktbeschreibung = new QToolBar(this);
    m_controller = factory(DBRichViewEditProduktBeschreibung, RzToolbarRichViewEditProduktbeschreibung);
    // Position 0 puts the toolbar above the editor. The cast relies on the constructor having set
    // a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, RzToolbarRichViewEditProduktbeschreibung);
}

// The controller goes before the toolbar it was built into. Null pointers afterwards allow a new
// toolbar to be created later.
void TFO_RichEditPopup01::pub_RichViewControllerFreigeben()
{
    delete m_controller;
    m_controller = nullptr;
    delete RzToolbarRichViewEditProduktbeschreibung;
    RzToolbarRichViewEditProduktbeschreibung = nullptr;
}

void TFO_RichEditPopup01::pub_RichViewEditFokusTimerSetzen(bool aktiv)
{
    if (aktiv)
        TimerRichViewEditFokus.start();
    else
        TimerRichViewEditFokus.stop();
}

void TFO_RichEditPopup01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Keeps the field of an earlier showing from remaining when there is no data source now.
    m_feldName.clear();
    if (RichEditPopupDatenQuelle) {
        // Starts as "discard", so closing the window without an edit or a button leaves the data
        // alone.
        RichEditPopupDatenQuelle->Tag = 2;
        // Limits the language to the ten fields: 0 becomes 1 and gives "_L01", 12 becomes 10 and
        // gives "_L10".
        const int slot = qBound(1, RichEditPopupSprache, 10);
        m_feldName = QStringLiteral("PRODUCT_DESCRIPTION_L%1").arg(slot, 2, 10, QLatin1Char('0'));
        // setHtml emits textChanged at once; without this flag, loading alone would turn Tag from
        // 2 into 1.
        m_loading = true;
        DBRichViewEditProduktBeschreibung->setHtml(RichEditPopupDatenQuelle->feldText(m_feldName));
        m_loading = false;
    }
    pub_RichViewEditFokusTimerSetzen(true);
}

bool TFO_RichEditPopup01::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBRichViewEditProduktBeschreibung && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only Enter together with Alt accepts; plain Enter remains a line break in the editor.
        // Returning true keeps the key from reaching the editor.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::AltModifier)) {
            finish(1, QDialog::Accepted);
            return true;
        }
    }
    return FeroltForm::eventFilter(watched, event);
}

bool TFO_RichEditPopup01::inPopupWindow() const
{
    const QWidget *host = window();
    // Qt::Popup consists of several bits and shares one with ordinary windows, so the whole
    // pattern is compared and not just tested for non-zero.
    return host != this && (host->windowFlags() & Qt::Popup) == Qt::Popup;
}

void TFO_RichEditPopup01::finish(int tag, int result)
{
    // Outside a pop-up, window() would be some other window of the program, which must not be
    // closed from here.
    if (!inPopupWindow())
        return;
    if (RichEditPopupDatenQuelle) {
        // The text is stored before Tag and the signal announce the outcome, so a receiver of
        // popupClosed already finds the new text.
        if (tag == 1 && !m_feldName.isEmpty())
            RichEditPopupDatenQuelle->setFeldText(m_feldName, DBRichViewEditProduktBeschreibung->toHtml());
        RichEditPopupDatenQuelle->Tag = tag;
    }
    emit popupClosed(result);
    window()->close();
}
