#pragma once

// One formatting toolbar of a rich-text editor: the actions of the element table, bound to
// their editor (their shortcuts act while it has the focus), the font and colour boxes that
// follow the text at the cursor, the right-click menu of the panel, the editor's context menu,
// the text-variable commands and the document import. The buttons and boxes belong to the
// panel; the menus and actions to the toolbar.

#include "uFO_RichViewControllerDM.h"

#include <QList>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QToolBar>

class QComboBox;
class QFontComboBox;
class QFrame;
class QMenu;
class QSpinBox;
class QToolButton;
class QWidget;

namespace ferolt::reporting {

class TextVariableGuard;

class TRichViewEditToolBar : public QObject
{
    Q_OBJECT
public:
    TRichViewEditToolBar(QTextEdit *Editor, TVerfuegbareTextvariablen Arten, const TRichViewEditToolBarOptionen &Optionen,
                         TRichViewEditToolBarVerwendung Verwendung, QToolBar *Panel);
    ~TRichViewEditToolBar() override;

    void SchriftAttributeAktualisieren(bool DatensatzBearbeiten);
    void SchriftAttributeAnzeigen();

    void TextvariableEinfuegen();
    void TextvariablenEntfernen();
    void AlleTextvariablenEntfernen();
    // Selects the whole variable at the position; false when none stands there.
    bool TextvariableMarkieren(int Position);
    void DokumentImportieren();
    void ToolbarMenueAufbauen();

    // The action of an element by its name ("rvActionFontBold1", "ActionDokumentImportieren",
    // "ActionTextvariablenEinfuegen" ...); null when the toolbar has none.
    QAction *aktion(const QString &Name) const;
    // The names of the panel's elements in their order (separators "rvetSeperatorN", boxes by
    // their object names), the controls the panel held before included.
    QStringList elemente() const;
    // The group of an element's button (0 none).
    static int gruppe(const QAction *Aktion);
    QMenu *toolbarMenu() const { return rvetToolbarPopupMenu; }
    QMenu *textvariablenMenu() const { return rvetPopupMenuTextvariablen; }
    // The editor's context menu as it opens (rebuilt each time).
    QMenu *kontextMenue();
    QFontComboBox *schriftArt() const { return rvetcxFontNameComboBoxSchriftArt; }
    QSpinBox *schriftGroesse() const { return rvetcxSpinEditSchriftGroesse; }
    QComboBox *schriftFarbe() const { return rvetcxColorComboBoxSchriftfarbe; }
    QTextEdit *editor() const { return rvetRichViewEdit; }
    TRichViewEditToolBarVerwendung verwendung() const { return rvetRichViewEditToolBarVerwendung; }
    TVerfuegbareTextvariablen arten() const { return rvetVerfuegbareTextvariablen; }

protected:
    bool eventFilter(QObject *Objekt, QEvent *Ereignis) override;

private:
    QAction *neueAktion(const QString &Name, const QString &Text, std::function<void()> Ausfuehren, int Gruppe = 0,
                        bool Umschalter = false);
    void hinzufuegen(QWidget *Control);
    void hinzufuegen(QAction *Aktion);
    void trenner(int Nummer);
    // Moves the panel's controls into rows that wrap at its width.
    void zeilenBilden();
    void farbe(bool Hintergrund);
    void absatzFarbe();
    void tabelleEinfuegen();
    void bildEinfuegen();
    void symbolEinfuegen();
    void seitenumbruch();
    void einzug(int Schritt);
    void liste(bool Nummern, bool An);
    void zeichenAnwenden(const QTextCharFormat &Format);
    bool einfuegenErlaubt() const;
    int skaliert(int Pixel) const;

    QPointer<QTextEdit> rvetRichViewEdit;
    QPointer<QToolBar> rvetToolBar;
    QMenu *rvetToolbarPopupMenu = nullptr;
    QMenu *rvetRichViewActionsPopupMenu = nullptr;
    QMenu *rvetPopupMenuTabelle = nullptr;
    QMenu *rvetPopupMenuTextvariablen = nullptr;
    QToolButton *rvetToolButtonTextvariablen = nullptr;
    QToolButton *rvetToolButtonTabelle = nullptr;
    QComboBox *rvetcxColorComboBoxSchriftfarbe = nullptr;
    QComboBox *rvetcxColorComboBoxTexthervorhebungsfarbe = nullptr;
    QFontComboBox *rvetcxFontNameComboBoxSchriftArt = nullptr;
    QSpinBox *rvetcxSpinEditSchriftGroesse = nullptr;
    QAction *rvetActionTextvariablenEinfuegen = nullptr;
    QAction *rvetActionTextvariablenEntfernen = nullptr;
    QAction *rvetActionAlleTextvariablenEntfernen = nullptr;
    QAction *rvetActionDokumentImportieren = nullptr;
    QList<QAction *> m_aktionen;
    QList<std::pair<QAction *, QWidget *>> m_reihe; // the panel's elements in their order
    QList<QAction *> m_vorhandene; // the panel's actions before the toolbar was built
    QAction *m_einfuegeStelle = nullptr;
    QPointer<TextVariableGuard> m_schutz; // the editor's child: it may go first

    TRichViewEditToolBarOptionen rvetRichViewEditToolBarOptionen;
    int rvetAnzahlVorhandenerToolbarControls = 0;
    bool rvetRichViewEditNichtAktualisieren = true;
    TRichViewEditToolBarVerwendung rvetRichViewEditToolBarVerwendung = rvetbvKeineAngabe;
    TVerfuegbareTextvariablen rvetVerfuegbareTextvariablen;
};

} // namespace ferolt::reporting
