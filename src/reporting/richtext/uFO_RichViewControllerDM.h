#pragma once

// The rich-text controller of a window: one formatting toolbar per registered editor (undo,
// clipboard, font styles, alignment, lists, colours, tables, pictures, symbols, page break,
// special characters, indents, font name and size, document import and the text-variable
// menu), the default font of an empty editor, the editor's context menu, and the state with
// which the variables of its editors are shown as fields or converted to values.

#include "TextvariablenKonvertierung.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace ferolt::reporting {

class TRichViewEditToolBar;

struct TRichViewEditToolBarOptionen
{
    bool rvetboVorhandeneControlsAmEnde = true;
    bool rvetboFarbAuswahlUebercxColorComboBox = false;
    bool rvetboAenderungsOptionenVerfuegbar = true;
    bool rvetboEditierOptionenVerfuegbar = true;
    bool rvetboAufzaehlungsOptionenVerfuegbar = true;
    bool rvetboTabellenOptionenVerfuegbar = true;
    bool rvetboBildOptionenVerfuegbar = true;
    bool rvetboDokumentImportOptionenVerfuegbar = true;
    bool rvetboSeitenumbruchOptionenVerfuegbar = false;
    bool rvetboSonderzeichenOptionenVerfuegbar = true;
    bool rvetboEinzugsOptionenVerfuegbar = true;
    bool rvetboVariablenOptionenVerfuegbar = true;
};
TRichViewEditToolBarOptionen RichViewEditToolBarStandardOptionen();

enum TRichViewEditToolBarVerwendung : quint8 { rvetbvKeineAngabe, rvetbvProduktbeschreibung, rvetbvTextbaustein };

// The choice of one variable: its ID (the record filled), -2 cancelled. The picker by default;
// tests put their own.
using TextvariablenAuswahl = std::function<int(TTextvariable &, TVerfuegbareTextvariablen, QWidget *)>;
TextvariablenAuswahl &textvariablenAuswahl();

class TFO_RichViewControllerDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_RichViewControllerDM(QObject *parent = nullptr);
    ~TFO_RichViewControllerDM() override;

    // Builds the toolbar of the editor into the panel; the index addresses the editor later.
    int RichViewEditToolbarRegistrieren(QTextEdit *Editor, QToolBar *Panel, TVerfuegbareTextvariablen Arten,
                                        const TRichViewEditToolBarOptionen &Optionen, TRichViewEditToolBarVerwendung Verwendung);
    // Refreshes the font boxes of one toolbar (all when negative) and gives an empty editor its
    // default font.
    void SchriftAttributeAktualisieren(int Index, bool DatensatzBearbeiten = false);
    // Binds the actions to the registered editor that has the focus: 0, 255 no list, no
    // editor registered or none focused.
    int RichViewActionsShortCutsInitialisieren(const QList<QAction *> &Aktionen);

    static bool IstRichViewLeer(const QTextDocument &Dokument);
    static bool IstRichViewEditLeer(const QTextEdit *Editor);

    // The text variables (see TTextvariablenKonvertierung).
    void TextvariablenFelderEinblenden(int Index);
    int TextvariablenKonvertieren(QTextEdit *Editor, const TTextvariablenWerte &Werte, TSprache Sprache);
    void TextvariablenKonvertieren_RichView(QTextDocument &Dokument, const TTextvariablenWerte &Werte, TSprache Sprache);
    static bool RichViewEnthaeltTextvariablen(const QTextDocument &Dokument);
    void HinweistextZuruecksetzen();
    void HinweisZuVariablenOhneWerteAnzeigen(int VorgangsArt, const QString &Nummer) const;

    int anzahl() const { return int(RichViewEditToolbars.size()); }
    TRichViewEditToolBar *toolbar(int Index) const;
    QTextEdit *editor(int Index) const;

private:
    TTextvariablenKonvertierung m_konvertierung;
    std::vector<std::unique_ptr<TRichViewEditToolBar>> RichViewEditToolbars;
    // Guarded: a document's frame, and its editors, may go before the module that owns this.
    QList<QPointer<QTextEdit>> RichViewEdits;
};

} // namespace ferolt::reporting
