/*
 * Keeps the rich-text editors of a window and their toolbars in two lists with a common index, and
 * passes the work on their variables to one TTextvariablenKonvertierung. Registering adds to both
 * lists and gives out the index that other methods take. An editor destroyed earlier leaves a null
 * entry and does not shift the others. The conversion object is shared, so variables without a
 * value add up over the editors until the hint text is reset.
 */
#include "uFO_RichViewControllerDM.h"

#include "uFO_TextvariablenAuswahlAnzeigen01.h"
#include "uUN_RichViewEditToolBar.h"

#include <QAction>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolBar>

namespace ferolt::reporting {

TRichViewEditToolBarOptionen RichViewEditToolBarStandardOptionen() { return {}; }

// A reference to one object for the whole process: assigning to it replaces the picker for every
// later caller.
TextvariablenAuswahl &textvariablenAuswahl()
{
    static TextvariablenAuswahl auswahl = [](TTextvariable &v, TVerfuegbareTextvariablen arten, QWidget *owner) {
        return TextvariableAuswaehlen(v, arten, owner);
    };
    return auswahl;
}

TFO_RichViewControllerDM::TFO_RichViewControllerDM(QObject *parent) : QObject(parent) {}

// Defined here, where the toolbar class is complete, as the unique_ptr list needs that to delete
// its items.
TFO_RichViewControllerDM::~TFO_RichViewControllerDM() = default;

int TFO_RichViewControllerDM::RichViewEditToolbarRegistrieren(QTextEdit *Editor, QToolBar *Panel, TVerfuegbareTextvariablen Arten,
                                                              const TRichViewEditToolBarOptionen &Optionen,
                                                              TRichViewEditToolBarVerwendung Verwendung)
{
    RichViewEdits.append(Editor);
    RichViewEditToolbars.push_back(std::make_unique<TRichViewEditToolBar>(Editor, Arten, Optionen, Verwendung, Panel));
    return int(RichViewEditToolbars.size()) - 1;
}

TRichViewEditToolBar *TFO_RichViewControllerDM::toolbar(int Index) const
{
    return Index >= 0 && Index < anzahl() ? RichViewEditToolbars[std::size_t(Index)].get() : nullptr;
}

QTextEdit *TFO_RichViewControllerDM::editor(int Index) const
{
    return Index >= 0 && Index < RichViewEdits.size() ? RichViewEdits[Index] : nullptr;
}

void TFO_RichViewControllerDM::SchriftAttributeAktualisieren(int Index, bool DatensatzBearbeiten)
{
    // A negative index means all; one past the end matches nothing and is ignored.
    for (int i = 0; i < anzahl(); ++i)
        if (Index < 0 || i == Index)
            RichViewEditToolbars[std::size_t(i)]->SchriftAttributeAktualisieren(DatensatzBearbeiten);
}

int TFO_RichViewControllerDM::RichViewActionsShortCutsInitialisieren(const QList<QAction *> &Aktionen)
{
    if (Aktionen.isEmpty() || RichViewEdits.isEmpty())
        return 255;
    for (QTextEdit *e : RichViewEdits) {
        if (!e || !e->hasFocus())
            continue;
        // The list's shortcuts act on the focused editor.
        for (QAction *a : Aktionen) {
            // With this context an action fires only while a widget it was added to, or a child of
            // that widget, has the focus.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            e->addAction(a);
        }
        return 0;
    }
    return 255;
}

bool TFO_RichViewControllerDM::IstRichViewLeer(const QTextDocument &Dokument)
{
    // A second paragraph counts as content even when blank, and so does a table, which is a child
    // frame. The length of the one block left includes its separator: 1 is empty, a single letter
    // gives 2.
    if (Dokument.blockCount() > 1 || !Dokument.rootFrame()->childFrames().isEmpty())
        return false;
    return Dokument.firstBlock().length() <= 1;
}

bool TFO_RichViewControllerDM::IstRichViewEditLeer(const QTextEdit *Editor) { return !Editor || IstRichViewLeer(*Editor->document()); }

void TFO_RichViewControllerDM::TextvariablenFelderEinblenden(int Index)
{
    for (int i = 0; i < RichViewEdits.size(); ++i) {
        QTextEdit *e = RichViewEdits[i];
        if (!e || (Index >= 0 && i != Index))
            continue;
        // Showing fields is no edit by the user: the modified flag is put back, and the undo
        // history is cleared so that no undo returns to the former text.
        const bool geaendert = e->document()->isModified();
        m_konvertierung.TextvariablenFelderEinblenden(*e->document());
        e->document()->clearUndoRedoStacks();
        e->document()->setModified(geaendert);
    }
}

int TFO_RichViewControllerDM::TextvariablenKonvertieren(QTextEdit *Editor, const TTextvariablenWerte &Werte, TSprache Sprache)
{
    return m_konvertierung.TextvariablenKonvertieren(Editor, Werte, Sprache);
}

void TFO_RichViewControllerDM::TextvariablenKonvertieren_RichView(QTextDocument &Dokument, const TTextvariablenWerte &Werte,
                                                                  TSprache Sprache)
{
    m_konvertierung.TextvariablenKonvertieren_RichView(Dokument, Werte, Sprache);
}

bool TFO_RichViewControllerDM::RichViewEnthaeltTextvariablen(const QTextDocument &Dokument)
{
    return TTextvariablenKonvertierung::RichViewEnthaeltTextvariablen(Dokument);
}

void TFO_RichViewControllerDM::HinweistextZuruecksetzen() { m_konvertierung.HinweistextZuruecksetzen(); }

void TFO_RichViewControllerDM::HinweisZuVariablenOhneWerteAnzeigen(int VorgangsArt, const QString &Nummer) const
{
    m_konvertierung.HinweisZuVariablenOhneWerteAnzeigen(VorgangsArt, Nummer);
}

} // namespace ferolt::reporting
