/*
 * Fills a given toolbar with the actions and boxes that format one QTextEdit and keeps them in
 * step with its cursor. The constructor creates the controls as the options ask, zeilenBilden()
 * moves them into a layout that wraps into rows, and ToolbarMenueAufbauen() derives the toolbar's
 * menu from those rows. Control runs both ways: a click changes the text, and a cursor move makes
 * SchriftAttributeAnzeigen() update the controls. The shared flag
 * rvetRichViewEditNichtAktualisieren keeps the second path from setting off the first. Text
 * variables are runs of text with a format of their own, and the inserting methods take care not
 * to split one.
 */
#include "uUN_RichViewEditToolBar.h"

#include "RichTextEditDialogs.h"
#include "TextVariableGuard.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/RtfDocumentReader.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "platform/ui/WinColor.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QMenu>
#include <QSpinBox>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>

namespace ferolt::reporting {

namespace {

// The dynamic property under which neueAktion() stores an action's group number and gruppe() reads
// it.
const char *GruppenEigenschaft = "ferolt_gruppe";

QIcon farbFlaeche(const QColor &c)
{
    QPixmap p(12, 12);
    p.fill(c);
    return QIcon(p);
}

// Lays its controls out in as many rows as the width needs: a toolbar outside a main window hides
// what does not fit in its "››" menu, which offers no boxes and no buttons with menus.
class Zeilen : public QLayout
{
public:
    explicit Zeilen(QWidget *Eltern) : QLayout(Eltern)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(1);
    }
    // A layout owns its items, not the widgets in them. takeAt(0) returns null once the list is
    // empty, which ends the loop.
    ~Zeilen() override
    {
        while (QLayoutItem *i = takeAt(0))
            delete i;
    }
    void addItem(QLayoutItem *i) override { m_items.append(i); }
    int count() const override { return int(m_items.size()); }
    // value() yields null for an index outside the list; Qt walks through a layout until it gets
    // that null.
    QLayoutItem *itemAt(int i) const override { return m_items.value(i); }
    QLayoutItem *takeAt(int i) override { return i >= 0 && i < m_items.size() ? m_items.takeAt(i) : nullptr; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    // No height-for-width to the layouts above: the toolbar's layout knows none, and Qt's size
    // hints would take the rows of the narrowest width. The toolbar sets the height (eventFilter).
    int heightForWidth(int Breite) const override { return anordnen(QRect(0, 0, Breite, 0), false); }
    // The widest and the tallest control, taken separately: 100x20 and 24x24 give 100x24. The
    // toolbar can thus become as narrow as its widest control, with the others wrapped below.
    QSize minimumSize() const override
    {
        QSize s;
        for (const QLayoutItem *i : m_items)
            if (!i->isEmpty())
                s = s.expandedTo(i->sizeHint());
        return s;
    }
    // At the largest width nothing wraps, so the hint asks for the height of a single row. The
    // height in use is set by the toolbar's eventFilter().
    QSize sizeHint() const override { return {minimumSize().width(), heightForWidth(QWIDGETSIZE_MAX)}; }
    void setGeometry(const QRect &r) override
    {
        QLayout::setGeometry(r);
        anordnen(r, true);
    }

private:
    // One pass serves both purposes: without Setzen it measures the height, with it the controls
    // are placed too, so the two can't disagree. With width 100, spacing 1 and controls of 40x20,
    // 40x24 and 30x20, the third would end at 112 and moves to a second row at y 25; the result is
    // 25 + 20 = 45.
    int anordnen(const QRect &r, bool Setzen) const
    {
        int x = r.x(), y = r.y(), zeile = 0;
        for (QLayoutItem *i : m_items) {
            // Hidden controls count as empty and take neither room nor spacing.
            if (i->isEmpty())
                continue;
            const QSize s = i->sizeHint();
            // The first control of a row never wraps, so one wider than the whole toolbar doesn't
            // leave an empty row above it.
            if (x > r.x() && x + s.width() > r.x() + r.width()) {
                x = r.x();
                y += zeile + spacing();
                zeile = 0;
            }
            if (Setzen)
                i->setGeometry(QRect(QPoint(x, y), s));
            x += s.width() + spacing();
            zeile = std::max(zeile, s.height());
        }
        return y + zeile - r.y();
    }
    QList<QLayoutItem *> m_items;
};

// The colour itself is stored as item data: the handler for a chosen entry reads it, and
// SchriftAttributeAnzeigen() searches by it.
QComboBox *farbBox(QWidget *parent, const QString &name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setMaxVisibleItems(10);
    for (const QString &n : QColor::colorNames())
        box->addItem(farbFlaeche(QColor(n)), n, QColor(n));
    return box;
}

} // namespace

// Without an editor or a toolbar nothing is built. Otherwise the controls appear in the toolbar in
// the order in which they are added here, so moving a block moves its buttons.
TRichViewEditToolBar::TRichViewEditToolBar(QTextEdit *Editor, TVerfuegbareTextvariablen Arten,
                                           const TRichViewEditToolBarOptionen &Optionen, TRichViewEditToolBarVerwendung Verwendung,
                                           QToolBar *Panel)
    : QObject(), rvetRichViewEdit(Editor), rvetToolBar(Panel), rvetRichViewEditToolBarOptionen(Optionen),
      rvetRichViewEditToolBarVerwendung(Verwendung), rvetVerfuegbareTextvariablen(Arten)
{
    if (!Editor || !Panel)
        return;
    // Stays set until the constructor ends, so that values put into the boxes meanwhile are not
    // taken for the user's choices and written into the text.
    rvetRichViewEditNichtAktualisieren = true;
    // An empty set would leave the choice of text variables without a kind to offer.
    if (rvetVerfuegbareTextvariablen.isEmpty())
        rvetVerfuegbareTextvariablen = TVerfuegbareTextvariablen{tvaSonstiges};
    const TRichViewEditToolBarOptionen &o = rvetRichViewEditToolBarOptionen;

    rvetToolbarPopupMenu = new QMenu(Panel);
    Panel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Panel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { rvetToolbarPopupMenu->popup(rvetToolBar->mapToGlobal(p)); });

    // The controls the toolbar had before. ToolbarMenueAufbauen() leaves them out of the menu, and
    // the first of them can mark the place for the new ones.
    m_vorhandene = Panel->actions();
    rvetAnzahlVorhandenerToolbarControls = int(m_vorhandene.size());
    // New controls are inserted before this action and so end up in front of the existing ones.
    // While it is null, Qt appends them.
    if (o.rvetboVorhandeneControlsAmEnde && !m_vorhandene.isEmpty())
        m_einfuegeStelle = m_vorhandene.first();
    // Cut, copy and paste go through this object instead of the editor's own slots, because a
    // selection can contain text variables.
    m_schutz = new TextVariableGuard(Editor);

    QTextEdit *e = Editor;
    if (o.rvetboAenderungsOptionenVerfuegbar) {
        hinzufuegen(neueAktion(QStringLiteral("rvActionUndo1"), QStringLiteral("Rückgängig"), [e] { e->undo(); }));
        QAction *redo = neueAktion(QStringLiteral("rvActionRedo1"), QStringLiteral("Wiederherstellen"), [e] { e->redo(); });
        redo->setShortcut(QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Z));
        hinzufuegen(redo);
        aktion(QStringLiteral("rvActionUndo1"))->setShortcut(QKeySequence::Undo);
    }
    if (o.rvetboEditierOptionenVerfuegbar) {
        trenner(1);
        hinzufuegen(neueAktion(QStringLiteral("rvActionSelectAll1"), QStringLiteral("Alles markieren"), [e] { e->selectAll(); }));
        hinzufuegen(neueAktion(QStringLiteral("rvActionCut1"), QStringLiteral("Ausschneiden"), [this] {
            if (einfuegenErlaubt())
                m_schutz->ausschneiden();
        }));
        hinzufuegen(neueAktion(QStringLiteral("rvActionCopy1"), QStringLiteral("Kopieren"), [this] { m_schutz->kopieren(); }));
        hinzufuegen(neueAktion(QStringLiteral("rvActionPaste1"), QStringLiteral("Einfügen"), [this] {
            if (einfuegenErlaubt())
                m_schutz->einfuegen();
        }));
    }
    trenner(2);
    // Makes one switch for a character style. toggled also fires when SchriftAttributeAnzeigen()
    // sets the tick, hence the test of the flag. The format holds just the one property, so
    // merging it leaves font, size and colour of the text alone.
    const auto stil = [this](const char *name, const QString &text, int gruppe, QKeySequence taste, auto setzen) {
        QAction *a = neueAktion(QLatin1String(name), text, {}, gruppe, true);
        a->setShortcut(taste);
        connect(a, &QAction::toggled, this, [this, setzen](bool an) {
            if (rvetRichViewEditNichtAktualisieren)
                return;
            QTextCharFormat f;
            setzen(f, an);
            zeichenAnwenden(f);
        });
        hinzufuegen(a);
    };
    stil("rvActionFontBold1", QStringLiteral("Fett"), 1, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F),
         [](QTextCharFormat &f, bool an) { f.setFontWeight(an ? QFont::Bold : QFont::Normal); });
    stil("rvActionFontItalic1", QStringLiteral("Kursiv"), 2, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_K),
         [](QTextCharFormat &f, bool an) { f.setFontItalic(an); });
    stil("rvActionFontUnderline1", QStringLiteral("Unterstrichen"), 3, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_U),
         [](QTextCharFormat &f, bool an) { f.setFontUnderline(an); });
    stil("rvActionFontStrikeout1", QStringLiteral("Durchgestrichen"), 4, QKeySequence(),
         [](QTextCharFormat &f, bool an) { f.setFontStrikeOut(an); });

    trenner(3);
    auto *ausrichtung = new QActionGroup(this);
    // Uses triggered, which setChecked() doesn't emit, so showing the alignment of another
    // paragraph changes nothing. The group keeps one of the four ticked.
    const auto ausrichten = [&](const char *name, const QString &text, Qt::Alignment a) {
        QAction *x = neueAktion(QLatin1String(name), text, {}, 5, true);
        ausrichtung->addAction(x);
        connect(x, &QAction::triggered, this, [this, a] {
            if (!rvetRichViewEditNichtAktualisieren)
                rvetRichViewEdit->setAlignment(a);
        });
        hinzufuegen(x);
    };
    // AlignAbsolute keeps left on the left in text that runs from right to left as well; without
    // it Qt would mirror the side.
    ausrichten("rvActionAlignLeft1", QStringLiteral("Linksbündig"), Qt::AlignLeft | Qt::AlignAbsolute);
    ausrichten("rvActionAlignCenter", QStringLiteral("Zentriert"), Qt::AlignHCenter);
    ausrichten("rvActionAlignRight1", QStringLiteral("Rechtsbündig"), Qt::AlignRight | Qt::AlignAbsolute);
    ausrichten("rvActionAlignJustify1", QStringLiteral("Blocksatz"), Qt::AlignJustify);

    if (o.rvetboAufzaehlungsOptionenVerfuegbar) {
        trenner(4);
        auto *listen = new QActionGroup(this);
        // Bullets and numbers exclude each other, but the ticked one can be clicked off again,
        // which reaches liste() with an = false and ends the list for that paragraph.
        listen->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        for (const bool nummern : {false, true}) {
            QAction *a = neueAktion(nummern ? QStringLiteral("rvActionParaNumbering1") : QStringLiteral("rvActionParaBullets1"),
                                    nummern ? QStringLiteral("Nummerierung") : QStringLiteral("Aufzählungszeichen"), {}, 6, true);
            listen->addAction(a);
            connect(a, &QAction::triggered, this, [this, nummern](bool an) { liste(nummern, an); });
            hinzufuegen(a);
        }
    }
    trenner(5);
    // The first round makes the font colour, the second the highlight colour. With colour boxes
    // enabled, the button opens its box; without them farbe() shows a dialog.
    for (const bool hintergrund : {false, true}) {
        QAction *a = neueAktion(hintergrund ? QStringLiteral("rvActionFontBackColor1") : QStringLiteral("rvActionFontColor1"),
                                hintergrund ? QStringLiteral("Texthervorhebungsfarbe") : QStringLiteral("Schriftfarbe"),
                                [this, hintergrund] { farbe(hintergrund); });
        hinzufuegen(a);
        if (o.rvetboFarbAuswahlUebercxColorComboBox) {
            QComboBox *box = farbBox(Panel, hintergrund ? QStringLiteral("rvetcxColorComboBoxTexthervorhebungsfarbe")
                                                        : QStringLiteral("rvetcxColorComboBoxSchriftfarbe"));
            box->setFixedWidth(skaliert(50));
            // activated comes from the user's choice alone and also when the same entry is picked
            // again, so a colour can be applied to a new selection. The focus then returns to the
            // editor for typing.
            connect(box, &QComboBox::activated, this, [this, box, hintergrund](int i) {
                if (rvetRichViewEditNichtAktualisieren || i < 0)
                    return;
                QTextCharFormat f;
                if (hintergrund)
                    f.setBackground(box->itemData(i).value<QColor>());
                else
                    f.setForeground(box->itemData(i).value<QColor>());
                zeichenAnwenden(f);
                rvetRichViewEdit->setFocus();
            });
            (hintergrund ? rvetcxColorComboBoxTexthervorhebungsfarbe : rvetcxColorComboBoxSchriftfarbe) = box;
            hinzufuegen(box);
        }
    }
    if (o.rvetboTabellenOptionenVerfuegbar)
        hinzufuegen(neueAktion(QStringLiteral("rvActionFillColor1"), QStringLiteral("Hintergrundfarbe"), [this] { absatzFarbe(); }));
    if (o.rvetboTabellenOptionenVerfuegbar || o.rvetboBildOptionenVerfuegbar || o.rvetboDokumentImportOptionenVerfuegbar)
        trenner(6);
    if (o.rvetboTabellenOptionenVerfuegbar) {
        QAction *tabelle = neueAktion(QStringLiteral("rvActionInsertTable1"), QStringLiteral("Tabelle einfügen..."), [this] { tabelleEinfuegen(); });
        rvetPopupMenuTabelle = new QMenu(Panel);
        rvetPopupMenuTabelle->addAction(tabelle);
        rvetToolButtonTabelle = new QToolButton(Panel);
        rvetToolButtonTabelle->setObjectName(QStringLiteral("rvetToolButtonTabelle"));
        rvetToolButtonTabelle->setDefaultAction(tabelle);
        rvetToolButtonTabelle->setMenu(rvetPopupMenuTabelle);
        // A click on the button runs the default action; the arrow beside it opens the menu.
        rvetToolButtonTabelle->setPopupMode(QToolButton::MenuButtonPopup);
        hinzufuegen(rvetToolButtonTabelle);
    }
    if (o.rvetboBildOptionenVerfuegbar)
        hinzufuegen(neueAktion(QStringLiteral("rvActionInsertPicture1"), QStringLiteral("Bild einfügen..."), [this] { bildEinfuegen(); }));
    hinzufuegen(neueAktion(QStringLiteral("rvActionInsertSymbol1"), QStringLiteral("Symbol einfügen..."), [this] { symbolEinfuegen(); }));
    if (o.rvetboDokumentImportOptionenVerfuegbar) {
        rvetActionDokumentImportieren =
            neueAktion(QStringLiteral("ActionDokumentImportieren"), QStringLiteral("Dokument importieren..."), [this] { DokumentImportieren(); });
        hinzufuegen(rvetActionDokumentImportieren);
    }
    if (o.rvetboSeitenumbruchOptionenVerfuegbar || o.rvetboSonderzeichenOptionenVerfuegbar)
        trenner(7);
    if (o.rvetboSeitenumbruchOptionenVerfuegbar) {
        QAction *a = neueAktion(QStringLiteral("rvActionInsertPageBreak1"), QStringLiteral("Seitenumbruch einfügen"), [this] { seitenumbruch(); });
        a->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
        hinzufuegen(a);
    }
    if (o.rvetboSonderzeichenOptionenVerfuegbar) {
        // The list buttons use group 6, so this switch takes 7 when they exist and 6 when they
        // don't.
        QAction *a = neueAktion(QStringLiteral("rvActionShowSpecialCharacters1"), QStringLiteral("Sonderzeichen anzeigen"), {},
                                o.rvetboAufzaehlungsOptionenVerfuegbar ? 7 : 6, true);
        // Alters how the document is drawn, not its text. The other flags of the text option are
        // kept: the two bits are added or masked out.
        connect(a, &QAction::toggled, this, [this](bool an) {
            QTextOption t = rvetRichViewEdit->document()->defaultTextOption();
            const auto zeichen = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
            t.setFlags(an ? t.flags() | zeichen : t.flags() & ~zeichen);
            rvetRichViewEdit->document()->setDefaultTextOption(t);
        });
        hinzufuegen(a);
    }
    if (o.rvetboEinzugsOptionenVerfuegbar) {
        trenner(8);
        hinzufuegen(neueAktion(QStringLiteral("rvActionIndentDec1"), QStringLiteral("Einzug verkleinern"), [this] { einzug(-1); }));
        hinzufuegen(neueAktion(QStringLiteral("rvActionIndentInc1"), QStringLiteral("Einzug vergrößern"), [this] { einzug(1); }));
    }
    trenner(9);
    rvetcxFontNameComboBoxSchriftArt = new QFontComboBox(Panel);
    rvetcxFontNameComboBoxSchriftArt->setObjectName(QStringLiteral("rvetcxFontNameComboBoxSchriftArt"));
    rvetcxFontNameComboBoxSchriftArt->setFixedWidth(skaliert(100));
    rvetcxFontNameComboBoxSchriftArt->setMaxVisibleItems(12);
    // Also fires when SchriftAttributeAnzeigen() shows the font at the cursor; the flag keeps that
    // from being applied to the text.
    connect(rvetcxFontNameComboBoxSchriftArt, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        if (rvetRichViewEditNichtAktualisieren)
            return;
        QTextCharFormat f;
        f.setFontFamilies({font.family()});
        zeichenAnwenden(f);
    });
    hinzufuegen(rvetcxFontNameComboBoxSchriftArt);
    rvetcxSpinEditSchriftGroesse = new QSpinBox(Panel);
    rvetcxSpinEditSchriftGroesse->setObjectName(QStringLiteral("rvetcxSpinEditSchriftGroesse"));
    rvetcxSpinEditSchriftGroesse->setRange(1, 1638);
    rvetcxSpinEditSchriftGroesse->setFixedWidth(skaliert(44));
    connect(rvetcxSpinEditSchriftGroesse, &QSpinBox::valueChanged, this, [this](int groesse) {
        if (rvetRichViewEditNichtAktualisieren || groesse <= 0)
            return;
        QTextCharFormat f;
        f.setFontPointSize(groesse);
        zeichenAnwenden(f);
    });
    hinzufuegen(rvetcxSpinEditSchriftGroesse);

    if (o.rvetboVariablenOptionenVerfuegbar) {
        trenner(10);
        rvetActionTextvariablenEinfuegen =
            neueAktion(QStringLiteral("ActionTextvariablenEinfuegen"), QStringLiteral("Textvariablen einfügen..."), [this] { TextvariableEinfuegen(); });
        rvetActionTextvariablenEntfernen = neueAktion(QStringLiteral("ActionTextvariablenEntfernen"),
                                                      QStringLiteral("Textvariablen in Markierung entfernen"), [this] { TextvariablenEntfernen(); });
        rvetActionAlleTextvariablenEntfernen = neueAktion(QStringLiteral("ActionAlleTextvariablenEntfernen"), QStringLiteral("Alle Textvariablen entfernen"),
                                                          [this] { AlleTextvariablenEntfernen(); });
        rvetPopupMenuTextvariablen = new QMenu(Panel);
        rvetPopupMenuTextvariablen->addAction(rvetActionTextvariablenEinfuegen);
        rvetPopupMenuTextvariablen->addAction(rvetActionTextvariablenEntfernen);
        rvetPopupMenuTextvariablen->addAction(rvetActionAlleTextvariablenEntfernen);
        // Checked at each opening, because the selection can have changed since the last one.
        connect(rvetPopupMenuTextvariablen, &QMenu::aboutToShow, this,
                [this] { rvetActionTextvariablenEntfernen->setEnabled(rvetRichViewEdit->textCursor().hasSelection()); });
        rvetToolButtonTextvariablen = new QToolButton(Panel);
        rvetToolButtonTextvariablen->setObjectName(QStringLiteral("rvetToolButtonTextvariablen"));
        rvetToolButtonTextvariablen->setDefaultAction(rvetActionTextvariablenEinfuegen);
        rvetToolButtonTextvariablen->setMenu(rvetPopupMenuTextvariablen);
        rvetToolButtonTextvariablen->setPopupMode(QToolButton::MenuButtonPopup);
        hinzufuegen(rvetToolButtonTextvariablen);
    }
    // Has to come before ToolbarMenueAufbauen(), which reads the list of controls filled here, and
    // after the last control was added, since later ones would stand outside the rows.
    zeilenBilden();
    ToolbarMenueAufbauen();

    e->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(e, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { kontextMenue()->popup(rvetRichViewEdit->viewport()->mapToGlobal(p)); });
    // Both signals are needed: moving between two paragraphs of equal font changes no character
    // format, yet alignment and list can differ.
    connect(e, &QTextEdit::currentCharFormatChanged, this, [this] { SchriftAttributeAnzeigen(); });
    connect(e, &QTextEdit::cursorPositionChanged, this, [this] { SchriftAttributeAnzeigen(); });

    // Sets the starting font in an empty text while the flag still holds back the handlers; it is
    // released as the very last step.
    SchriftAttributeAktualisieren(false);
    rvetRichViewEditNichtAktualisieren = false;
}

// The editor may be gone before this object, hence the test. Its signals are cut first so that
// none arrives while the members are being taken down.
TRichViewEditToolBar::~TRichViewEditToolBar()
{
    if (rvetRichViewEdit)
        disconnect(rvetRichViewEdit, nullptr, this, nullptr);
    delete m_schutz;
}

// Widths are given for 96 dpi: 50 pixels become 75 at 144 dpi. Without a toolbar, or with a factor
// of 0, the number is returned unscaled.
int TRichViewEditToolBar::skaliert(int Pixel) const
{
    const QWidget *w = rvetToolBar;
    const double faktor = w ? w->logicalDpiX() / 96.0 : 1.0;
    return qRound(Pixel * (faktor > 0 ? faktor : 1.0));
}

// Creates and registers an action but doesn't show it; hinzufuegen() does that. It is added to the
// editor as well, so that its shortcut works while the cursor is in the text. Switches are created
// without Ausfuehren and connected by the caller, who needs the new state.
QAction *TRichViewEditToolBar::neueAktion(const QString &Name, const QString &Text, std::function<void()> Ausfuehren, int Gruppe,
                                          bool Umschalter)
{
    auto *a = new QAction(Text, this);
    a->setObjectName(Name);
    a->setToolTip(Text);
    a->setCheckable(Umschalter);
    a->setProperty(GruppenEigenschaft, Gruppe);
    // The shortcut acts while its editor (or its toolbar) has the focus.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    rvetRichViewEdit->addAction(a);
    if (Ausfuehren)
        connect(a, &QAction::triggered, this, [Ausfuehren = std::move(Ausfuehren)] { Ausfuehren(); });
    m_aktionen.append(a);
    return a;
}

// 0 for a null action and for one without the property, such as those the toolbar had before.
int TRichViewEditToolBar::gruppe(const QAction *Aktion) { return Aktion ? Aktion->property(GruppenEigenschaft).toInt() : 0; }

// Null when the options left the action out, so callers have to test the result.
QAction *TRichViewEditToolBar::aktion(const QString &Name) const
{
    for (QAction *a : m_aktionen)
        if (a->objectName() == Name)
            return a;
    return nullptr;
}

void TRichViewEditToolBar::hinzufuegen(QAction *Aktion) { rvetToolBar->insertAction(m_einfuegeStelle, Aktion); }

// The toolbar wraps the control in an action of its own. Copying the name lets elemente() report
// the control by it.
void TRichViewEditToolBar::hinzufuegen(QWidget *Control)
{
    QAction *a = rvetToolBar->insertWidget(m_einfuegeStelle, Control);
    a->setObjectName(Control->objectName());
}

// Frames are used instead of toolbar separators; ToolbarMenueAufbauen() recognizes them by that
// type. The number just completes the object name, so trenner(4) makes "rvetSeperator4".
void TRichViewEditToolBar::trenner(int Nummer)
{
    auto *f = new QFrame(rvetToolBar);
    f->setObjectName(QStringLiteral("rvetSeperator%1").arg(Nummer));
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setFixedWidth(skaliert(5));
    hinzufuegen(f);
}

// Takes the actions off the toolbar, those it had before included, and puts a widget for each into
// one area with the wrapping layout. The toolbar then holds this area alone and has nothing to
// push into its overflow menu. Called once, after the last control was added.
void TRichViewEditToolBar::zeilenBilden()
{
    QToolBar *leiste = rvetToolBar;
    auto *flaeche = new QWidget(leiste);
    flaeche->setObjectName(QStringLiteral("rvetZeilen"));
    flaeche->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *zeilen = new Zeilen(flaeche);
    for (QAction *a : leiste->actions()) {
        auto *eigenes = qobject_cast<QWidgetAction *>(a);
        // Set for boxes and buttons with menus, which are moved as they are. Plain actions have no
        // widget yet and get a button or a frame below.
        QWidget *w = eigenes ? eigenes->defaultWidget() : nullptr;
        leiste->removeAction(a);
        if (!w && a->isSeparator()) {
            auto *f = new QFrame;
            f->setFrameShape(QFrame::VLine);
            f->setFrameShadow(QFrame::Sunken);
            f->setFixedWidth(skaliert(5));
            w = f;
        } else if (!w) {
            // The button follows its action's text, tick and enabled state by itself. It takes no
            // focus, so a click leaves the cursor and the shortcuts with the editor.
            auto *knopf = new QToolButton;
            knopf->setDefaultAction(a);
            knopf->setAutoRaise(true);
            knopf->setFocusPolicy(Qt::NoFocus);
            knopf->setToolButtonStyle(leiste->toolButtonStyle());
            knopf->setIconSize(leiste->iconSize());
            w = knopf;
        }
        // A change of parent hides a widget, so its visibility is set again from the action after
        // it joined the layout.
        w->setParent(flaeche);
        zeilen->addWidget(w);
        w->setVisible(a->isVisible());
        // A control the window shows or hides by its action, as in the toolbar.
        connect(a, &QAction::visibleChanged, w, [w, a] { w->setVisible(a->isVisible()); });
        // The pair keeps the link between action and control that the toolbar no longer has;
        // elemente() and ToolbarMenueAufbauen() depend on it.
        m_reihe.append({a, w});
    }
    leiste->addWidget(flaeche);
    flaeche->installEventFilter(this);
}

bool TRichViewEditToolBar::eventFilter(QObject *Objekt, QEvent *Ereignis)
{
    // The rows take the height the width the toolbar gives them needs; a width before the
    // window is shown is none yet.
    auto *flaeche = qobject_cast<QWidget *>(Objekt);
    if (flaeche && flaeche->layout() && flaeche->isVisible()
        && (Ereignis->type() == QEvent::Resize || Ereignis->type() == QEvent::Show || Ereignis->type() == QEvent::LayoutRequest)) {
        // The layout calculates how high its rows are at the present width: three rows of 24 with
        // spacing 1 need 74.
        const int hoehe = flaeche->layout()->heightForWidth(flaeche->width());
        // Setting the height raises resize and layout events that come back here. Comparing first
        // ends that circle as soon as the height fits.
        if (hoehe > 0 && (flaeche->minimumHeight() != hoehe || flaeche->maximumHeight() != hoehe))
            flaeche->setFixedHeight(hoehe);
    }
    return QObject::eventFilter(Objekt, Ereignis);
}

// The names of the controls in the order of the toolbar. The action's name counts; the widget's
// steps in when the action has none.
QStringList TRichViewEditToolBar::elemente() const
{
    QStringList namen;
    for (const auto &[a, w] : m_reihe) {
        namen << (w && !w->objectName().isEmpty() && a->objectName().isEmpty() ? w->objectName() : a->objectName());
    }
    return namen;
}

// Can be called again at will, as the menu is emptied first. Needs the list that zeilenBilden()
// fills.
void TRichViewEditToolBar::ToolbarMenueAufbauen()
{
    rvetToolbarPopupMenu->clear();
    for (const auto &[a, w] : m_reihe) {
        if (m_vorhandene.contains(a))
            continue;
        const auto *knopf = qobject_cast<QToolButton *>(w);
        // The two buttons with menus are tested first: their action here is the wrapper made by
        // the toolbar, not the button's default action, so the last branch would pass them over.
        if (w && w == rvetToolButtonTextvariablen) {
            QMenu *sub = rvetToolbarPopupMenu->addMenu(QStringLiteral("Textvariablen verwalten..."));
            sub->addActions(rvetPopupMenuTextvariablen->actions());
        } else if (w && w == rvetToolButtonTabelle) {
            rvetToolbarPopupMenu->addAction(rvetToolButtonTabelle->defaultAction());
        } else if (qobject_cast<QFrame *>(w)) {
            rvetToolbarPopupMenu->addSeparator();
        } else if (!w || (knopf && knopf->defaultAction() == a)) {
            // The buttons of the actions; the font and colour boxes have no menu entry.
            rvetToolbarPopupMenu->addAction(a);
        }
    }
}

// The menu is created at its first use and filled anew at each call. clear() deletes what the menu
// itself owns, such as separators; the shared actions belong to this object and survive.
QMenu *TRichViewEditToolBar::kontextMenue()
{
    if (!rvetRichViewActionsPopupMenu)
        rvetRichViewActionsPopupMenu = new QMenu(rvetRichViewEdit);
    QMenu *m = rvetRichViewActionsPopupMenu;
    m->clear();
    // An empty string stands for a separator, and names whose action the options left out are
    // skipped.
    for (const char *n : {"rvActionUndo1", "rvActionRedo1", "", "rvActionCut1", "rvActionCopy1", "rvActionPaste1", "",
                          "rvActionFontBold1", "rvActionFontItalic1", "rvActionFontUnderline1", "", "rvActionParaBullets1",
                          "rvActionParaNumbering1", "rvActionIndentDec1", "rvActionIndentInc1", "", "rvActionInsertTable1",
                          "rvActionInsertPicture1", "rvActionInsertSymbol1", "ActionTextvariablenEinfuegen"}) {
        if (!*n) {
            // Avoids a separator at the top or two in a row when a whole block is missing; without
            // undo and redo the first empty string adds nothing.
            if (!m->actions().isEmpty() && !m->actions().last()->isSeparator())
                m->addSeparator();
        } else if (QAction *a = aktion(QLatin1String(n))) {
            m->addAction(a);
        }
    }
    m->addSeparator();
    // Without the editing options there is no such action, so the menu gets an entry that calls
    // the editor directly.
    if (QAction *alles = aktion(QStringLiteral("rvActionSelectAll1")))
        m->addAction(alles);
    else
        m->addAction(QStringLiteral("Alles markieren"), rvetRichViewEdit.data(), &QTextEdit::selectAll);
    return m;
}

// ---- formats

bool TRichViewEditToolBar::einfuegenErlaubt() const
{
    const QTextCursor c = rvetRichViewEdit->textCursor();
    const QTextDocument &d = *rvetRichViewEdit->document();
    // Both ends of the selection are tested; without one they are the same position. A place
    // inside a text variable is refused, its very start is not: with a field starting at 5,
    // position 5 is allowed and position 8 is refused.
    for (const int p : {c.selectionStart(), c.selectionEnd()})
        if (const auto l = TTextvariablenKonvertierung::LaufAn(d, p); l && l->anfang < p)
            return false;
    return true;
}

// Merging changes just the properties set in Format. With a selection it applies to the selected
// text, without one to what is typed next. The test for read-only is needed because changes made
// by code would still go through.
void TRichViewEditToolBar::zeichenAnwenden(const QTextCharFormat &Format)
{
    if (!rvetRichViewEdit || rvetRichViewEdit->isReadOnly())
        return;
    rvetRichViewEdit->mergeCurrentCharFormat(Format);
}

void TRichViewEditToolBar::farbe(bool Hintergrund)
{
    QComboBox *box = Hintergrund ? rvetcxColorComboBoxTexthervorhebungsfarbe : rvetcxColorComboBoxSchriftfarbe;
    // With a box the button merely opens its list; the box's own handler then applies the colour.
    if (box) {
        box->showPopup();
        return;
    }
    const QTextCharFormat jetzt = rvetRichViewEdit->currentCharFormat();
    const QColor c = QColorDialog::getColor(Hintergrund ? jetzt.background().color() : jetzt.foreground().color(), rvetRichViewEdit,
                                            Hintergrund ? QStringLiteral("Texthervorhebungsfarbe") : QStringLiteral("Schriftfarbe"));
    // An invalid colour means that the dialog was cancelled.
    if (!c.isValid())
        return;
    QTextCharFormat f;
    if (Hintergrund)
        f.setBackground(c);
    else
        f.setForeground(c);
    zeichenAnwenden(f);
}

// Inside a table the colour goes to the cell at the cursor, elsewhere to the background of the
// paragraphs that the selection touches.
void TRichViewEditToolBar::absatzFarbe()
{
    QTextCursor c = rvetRichViewEdit->textCursor();
    const QColor farbe = QColorDialog::getColor(c.blockFormat().background().color(), rvetRichViewEdit, QStringLiteral("Hintergrundfarbe"));
    if (!farbe.isValid())
        return;
    if (QTextTable *t = c.currentTable()) {
        // A copy of the cell's format is changed and written back, so the cell's other properties
        // stay.
        QTextTableCellFormat z = t->cellAt(c).format().toTableCellFormat();
        z.setBackground(farbe);
        t->cellAt(c).setFormat(z);
        return;
    }
    QTextBlockFormat b;
    b.setBackground(farbe);
    c.mergeBlockFormat(b);
}

void TRichViewEditToolBar::tabelleEinfuegen()
{
    int zeilen = 2, spalten = 2;
    // The place is checked after the size was entered; a cancelled dialog or a cursor inside a
    // text variable leaves the text unchanged.
    if (!TabellenGroesseAbfragen(rvetRichViewEdit, zeilen, spalten) || !einfuegenErlaubt())
        return;
    QTextTableFormat f;
    f.setBorder(1);
    f.setCellPadding(2);
    f.setCellSpacing(0);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    rvetRichViewEdit->textCursor().insertTable(zeilen, spalten, f);
}

void TRichViewEditToolBar::bildEinfuegen()
{
    if (!einfuegenErlaubt())
        return;
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerBildauswahl(p, QStringLiteral("Bild einfügen..."), QStringLiteral("Bitte wählen Sie ein Bild aus."),
                                          daasBriefImport, QString());
    TDateiSystemEintraege eintraege;
    QString pfad, filter;
    // Anything but 0, or an empty path, counts as no choice.
    if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, pfad, filter, rvetRichViewEdit) != 0 || pfad.isEmpty())
        return;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = datei.readAll();
    // Decoded to find out whether the bytes are a picture and how large it is. What goes into the
    // document are the bytes as read, not the decoded image.
    const QImage bild = QImage::fromData(bytes);
    if (bild.isNull())
        return;
    // The picture's bytes go into the text, so the stored text holds the picture itself.
    const QString name = QStringLiteral("bild-%1").arg(qHash(bytes), 0, 16);
    // The name is derived from the content, so the same picture inserted twice shares one
    // resource. It has to be registered before insertImage() refers to it by that name.
    rvetRichViewEdit->document()->addResource(QTextDocument::ImageResource, QUrl(name), bytes);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(bild.width());
    f.setHeight(bild.height());
    rvetRichViewEdit->textCursor().insertImage(f);
}

void TRichViewEditToolBar::symbolEinfuegen()
{
    QChar zeichen;
    // The order of the tests matters: where nothing may be inserted, the dialog isn't shown at
    // all.
    if (!einfuegenErlaubt() || !SymbolAbfragen(rvetRichViewEdit, zeichen))
        return;
    rvetRichViewEdit->textCursor().insertText(QString(zeichen));
}

void TRichViewEditToolBar::seitenumbruch()
{
    if (!einfuegenErlaubt())
        return;
    // The break is a property of the new paragraph, which starts on the next page. Its format is
    // copied from the current one, so alignment and indent carry on.
    QTextCursor c = rvetRichViewEdit->textCursor();
    QTextBlockFormat b = c.blockFormat();
    b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(b);
}

void TRichViewEditToolBar::einzug(int Schritt)
{
    QTextCursor c = rvetRichViewEdit->textCursor();
    QTextBlockFormat b = c.blockFormat();
    // Never below zero: from 2 a step of -1 gives 1, from 0 it stays 0.
    b.setIndent(std::max(0, b.indent() + Schritt));
    c.setBlockFormat(b);
}

// Inside a list, switching on changes the style of the whole list, so bullets turn into numbers
// without a new list. Switching off takes just the paragraph at the cursor out. Outside a list,
// switching on creates one and switching off does nothing.
void TRichViewEditToolBar::liste(bool Nummern, bool An)
{
    QTextCursor c = rvetRichViewEdit->textCursor();
    const QTextListFormat::Style stil = Nummern ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc;
    if (QTextList *l = c.currentList()) {
        if (An) {
            QTextListFormat f = l->format();
            f.setStyle(stil);
            l->setFormat(f);
            return;
        }
        // Copied before the removal, so it still names the list. The object index is therefore
        // cleared, or writing the format back would put the paragraph into the list again; the
        // indent is reset along with it.
        QTextBlockFormat b = c.blockFormat();
        l->remove(c.block());
        b.setIndent(0);
        b.clearProperty(QTextFormat::ObjectIndex);
        c.setBlockFormat(b);
        return;
    }
    if (An)
        c.createList(stil);
}

// ---- font boxes

void TRichViewEditToolBar::SchriftAttributeAktualisieren(bool)
{
    if (!rvetRichViewEdit)
        return;
    // A text with content keeps its own fonts and is merely shown in the boxes. The defaults below
    // are for an empty one.
    if (!TFO_RichViewControllerDM::IstRichViewEditLeer(rvetRichViewEdit)) {
        SchriftAttributeAnzeigen();
        return;
    }
    // These values hold for other uses of the toolbar and while no configuration is loaded.
    QString name = QStringLiteral("Arial");
    int groesse = 10;
    QColor farbe = Qt::black;
    const TGlobal *g = Global();
    const TGrundEinstellungen *ge = g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
    if (ge && rvetRichViewEditToolBarVerwendung == rvetbvProduktbeschreibung) {
        name = ge->SchriftArtProduktbeschreibungen;
        groesse = ge->SchriftGroesseProduktbeschreibungen;
        farbe = ui::fromWinColor(ge->SchriftFarbeProduktbeschreibungen);
    } else if (ge && rvetRichViewEditToolBarVerwendung == rvetbvTextbaustein) {
        name = ge->SchriftArtTextbausteine();
        groesse = ge->SchriftGroesseTextbausteine();
        farbe = ui::fromWinColor(ge->SchriftFarbeTextbausteine);
    }
    // The old value is kept and put back rather than set to false, because the constructor calls
    // this with the flag already set.
    const bool vorher = rvetRichViewEditNichtAktualisieren;
    rvetRichViewEditNichtAktualisieren = true;
    QTextCharFormat f;
    // An empty name or a size of 0 leaves the property out, and the document's default font
    // applies.
    if (!name.isEmpty())
        f.setFontFamilies({name});
    if (groesse > 0)
        f.setFontPointSize(groesse);
    f.setForeground(farbe);
    QTextCursor c(rvetRichViewEdit->document());
    // An empty text has no characters to carry a font, so the format is set on the paragraph and
    // as the editor's current format too; otherwise the first typed letter would fall back to the
    // default.
    c.select(QTextCursor::Document);
    c.setBlockCharFormat(f);
    c.mergeCharFormat(f);
    rvetRichViewEdit->setCurrentCharFormat(f);
    // The starting font isn't the user's edit: it can't be undone and doesn't make the text count
    // as changed.
    rvetRichViewEdit->document()->clearUndoRedoStacks();
    rvetRichViewEdit->document()->setModified(false);
    rvetRichViewEditNichtAktualisieren = vorher;
    SchriftAttributeAnzeigen();
}

// Shows the format at the cursor in the boxes and switches. The flag is set meanwhile, because
// these changes fire the same signals as a user's choice and would write the format back into the
// text. Its earlier value is restored, so a call from within another update is possible.
void TRichViewEditToolBar::SchriftAttributeAnzeigen()
{
    if (!rvetRichViewEdit)
        return;
    const bool vorher = rvetRichViewEditNichtAktualisieren;
    rvetRichViewEditNichtAktualisieren = true;
    const QTextCharFormat f = rvetRichViewEdit->currentCharFormat();
    const QFont font = f.font();
    if (rvetcxFontNameComboBoxSchriftArt)
        rvetcxFontNameComboBoxSchriftArt->setCurrentFont(QFont(font.family()));
    // A font sized in pixels reports a point size of -1; the box then keeps its number.
    if (rvetcxSpinEditSchriftGroesse && font.pointSizeF() > 0)
        rvetcxSpinEditSchriftGroesse->setValue(qRound(font.pointSizeF()));
    if (rvetcxColorComboBoxSchriftfarbe) {
        // -1 for a colour outside the list of names, which leaves the box without an entry instead
        // of showing a wrong one.
        const int i = rvetcxColorComboBoxSchriftfarbe->findData(f.foreground().color());
        rvetcxColorComboBoxSchriftfarbe->setCurrentIndex(i);
    }
    // Actions left out by the options are skipped.
    const auto setzen = [this](const char *n, bool an) {
        if (QAction *a = aktion(QLatin1String(n)))
            a->setChecked(an);
    };
    setzen("rvActionFontBold1", font.bold());
    setzen("rvActionFontItalic1", font.italic());
    setzen("rvActionFontUnderline1", font.underline());
    setzen("rvActionFontStrikeout1", font.strikeOut());
    const Qt::Alignment a = rvetRichViewEdit->alignment();
    setzen("rvActionAlignCenter", a & Qt::AlignHCenter);
    setzen("rvActionAlignRight1", a & Qt::AlignRight);
    setzen("rvActionAlignJustify1", a & Qt::AlignJustify);
    // Left is what remains when none of the other three is set, so one of the four is ticked in
    // any case.
    setzen("rvActionAlignLeft1", !(a & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)));
    const QTextList *l = rvetRichViewEdit->textCursor().currentList();
    // Any list that isn't decimal counts as bullets, so lists with other styles also show a tick.
    setzen("rvActionParaBullets1", l && l->format().style() != QTextListFormat::ListDecimal);
    setzen("rvActionParaNumbering1", l && l->format().style() == QTextListFormat::ListDecimal);
    rvetRichViewEditNichtAktualisieren = vorher;
}

// ---- text variables

void TRichViewEditToolBar::TextvariableEinfuegen()
{
    if (!rvetRichViewEdit || rvetRichViewEdit->isReadOnly())
        return;
    TTextvariable v;
    const TextvariablenAuswahl &auswahl = textvariablenAuswahl();
    // Covers a cancelled choice, which returns -2, as well as a choice that hasn't been provided.
    if (!auswahl || auswahl(v, rvetVerfuegbareTextvariablen, rvetRichViewEdit) <= 0)
        return;
    QTextDocument &d = *rvetRichViewEdit->document();
    QTextCursor c = rvetRichViewEdit->textCursor();
    // Never into another field: after it.
    if (const auto l = TTextvariablenKonvertierung::LaufAn(d, c.position()); l && l->anfang < c.position())
        c.setPosition(l->ende);
    // The format at the cursor without the marks of a variable. The new field is built on it, so
    // it looks like the text around it, and it is set again below so that the next typed text
    // doesn't become part of the field.
    const QTextCharFormat vorher = TTextvariablenKonvertierung::OhneVariable(rvetRichViewEdit->currentCharFormat());
    // The visible text is the label in braces, "{Datum}" for a label "Datum". The code that
    // identifies the variable travels in the character format and not in the text.
    c.insertText(QStringLiteral("{") + v.tvBezeichnung + QStringLiteral("}"),
                 TTextvariablenKonvertierung::FeldFormat(vorher, v.tvCode, TTextvariablenKonvertierung::NeueInstanz(d)));
    rvetRichViewEdit->setTextCursor(c);
    rvetRichViewEdit->setCurrentCharFormat(vorher);
}

// Works on the selection and does nothing without one. The cursor copy moves along with the
// changes in the document, so setting it back keeps the selection.
void TRichViewEditToolBar::TextvariablenEntfernen()
{
    if (!rvetRichViewEdit || rvetRichViewEdit->isReadOnly())
        return;
    const QTextCursor c = rvetRichViewEdit->textCursor();
    if (!c.hasSelection())
        return;
    TTextvariablenKonvertierung::MarkenEntfernen(*rvetRichViewEdit->document(), c.selectionStart(), c.selectionEnd());
    rvetRichViewEdit->setTextCursor(c);
}

void TRichViewEditToolBar::AlleTextvariablenEntfernen()
{
    if (!rvetRichViewEdit || rvetRichViewEdit->isReadOnly())
        return;
    QTextDocument &d = *rvetRichViewEdit->document();
    // From the first position to the end of the document, whatever is selected.
    TTextvariablenKonvertierung::MarkenEntfernen(d, 0, d.characterCount());
}

// Selects the whole field at Position, with the cursor at its end. Returns false, and leaves the
// selection alone, where there is no text variable.
bool TRichViewEditToolBar::TextvariableMarkieren(int Position)
{
    const QTextDocument &d = *rvetRichViewEdit->document();
    const auto l = TTextvariablenKonvertierung::LaufAn(d, Position);
    if (!l)
        return false;
    QTextCursor c(rvetRichViewEdit->document());
    c.setPosition(l->anfang);
    c.setPosition(l->ende, QTextCursor::KeepAnchor);
    rvetRichViewEdit->setTextCursor(c);
    return true;
}

// ---- import

void TRichViewEditToolBar::DokumentImportieren()
{
    if (!rvetRichViewEdit || rvetRichViewEdit->isReadOnly())
        return;
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerBriefImport(p, QStringLiteral("Import..."),
                                          QStringLiteral("Bitte wählen Sie ein Dokument aus, das Sie importieren möchten."),
                                          daasBriefImport, QString());
    p.KontextMenueAnzeigen = true;
    // Folders are shown for moving around, but a file has to be chosen; isFile() below checks the
    // path once more.
    p.AuswahlAnzeigeTyp = aatOrdnerUndDateien;
    p.AuswahlRueckgabeTyp = artNurDateien;
    TDateiSystemEintraege eintraege;
    QString pfad, filter;
    if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, pfad, filter, rvetRichViewEdit) != 0 || pfad.isEmpty()
        || !QFileInfo(pfad).isFile())
        return;
    // The question appears only if there is text to lose, and it comes before the file is read.
    if (!TFO_RichViewControllerDM::IstRichViewEditLeer(rvetRichViewEdit)
        && FrageJaNein(QStringLiteral("Möchten Sie den aktuellen Inhalt mit dem Importierten überschreiben?"),
                       QStringLiteral("Dokumentenimport"))
               != ui::ButtonYes)
        return;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = datei.readAll();
    HourglassCursor sanduhr;
    QTextDocument &d = *rvetRichViewEdit->document();
    const QString endung = QFileInfo(pfad).suffix().toLower();
    if (endung == QLatin1String("rtf")) {
        // Latin-1 turns each byte into one character, so the reader receives the file's bytes
        // unchanged and can interpret the RTF escapes itself.
        readRtfIntoDocument(QString::fromLatin1(bytes), d, QTextCharFormat(), QTextBlockFormat());
    } else {
        // Texts in UTF-8, else in the program's code page.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // The decoder does its work when the result is turned into a QString. Keeping it in an
        // auto variable would delay that, and hasError() would be asked too early.
        QString text = utf8(bytes);
        if (utf8.hasError())
            text = QString::fromLatin1(bytes);
        // The beginning "htm" covers both htm and html; other endings are read as plain text, so
        // their markup would be visible.
        if (endung.startsWith(QLatin1String("htm")))
            d.setHtml(text);
        else
            d.setPlainText(text);
    }
    // An import counts as an edit by the user, unlike the starting font, for which the mark is
    // cleared.
    d.setModified(true);
}

} // namespace ferolt::reporting
