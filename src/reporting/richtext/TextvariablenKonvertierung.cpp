/*
 * Finds the text variables of a rich-text document and rewrites them in place, either as labelled
 * fields or as their values. laeufe() reads the runs in document order; konvertieren() builds a
 * format and a text for each and replaces them from the back. The inserted text keeps code and
 * instance number, so a document turned into values can be turned back into fields. Mode, values
 * and language are members that the entry points set before they call konvertieren(), and the
 * record of variables already reported stays until HinweistextZuruecksetzen().
 */
#include "TextvariablenKonvertierung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/richtext/RichTextFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <vector>

namespace ferolt::reporting {

using richtext::HiddenRun;
using richtext::ProtectedRun;
using richtext::TextVariableCode;
using richtext::TextVariableInstance;

namespace {

struct LaufMitFormat : TTextvariablenKonvertierung::Lauf
{
    QTextCharFormat format; // of the first fragment
};

// The cell or frame a block stands in: a run never reaches from one into another.
struct Ort
{
    // For a block in a table this holds the table, and row and column tell its cells apart;
    // elsewhere it is the frame and both stay -1.
    const void *rahmen = nullptr;
    int zeile = -1, spalte = -1;
    bool operator==(const Ort &) const = default;
};

Ort ortVon(const QTextBlock &b)
{
    QTextCursor c(b);
    Ort o;
    if (QTextTable *t = c.currentTable()) {
        const QTextTableCell z = t->cellAt(b.position());
        o.rahmen = t;
        o.zeile = z.row();
        o.spalte = z.column();
    } else {
        o.rahmen = c.currentFrame();
    }
    return o;
}

// Walks the fragments in document order and joins neighbours of equal code and instance. Qt starts
// a new fragment where the character format changes and in each new block, so one variable can
// span several. Two fields of the same code that touch stay apart only through different instance
// numbers.
std::vector<LaufMitFormat> laeufe(const QTextDocument &d)
{
    std::vector<LaufMitFormat> alle;
    bool offen = false;
    Ort offenerOrt;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        const Ort ort = ortVon(b);
        bool ersterImBlock = true;
        if (b.begin().atEnd())
            offen = false; // an empty block ends a run
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            if (!cf.hasProperty(TextVariableCode)) {
                offen = false;
                ersterImBlock = false;
                continue;
            }
            const QString code = cf.stringProperty(TextVariableCode);
            const int instanz = cf.intProperty(TextVariableInstance);
            LaufMitFormat *l = offen ? &alle.back() : nullptr;
            // Within a block the next fragment must start exactly at the end. Across blocks one
            // position lies between, the block separator: a run ending at 15 in a block at 0 with
            // length 16 goes on at 16, if that is the first fragment and stands in the same cell
            // or frame.
            const bool anschluss = l && l->code == code && l->instanz == instanz
                                   && (f.position() == l->ende || (ersterImBlock && f.position() == l->ende + 1 && ort == offenerOrt));
            if (anschluss) {
                l->ende = f.position() + f.length();
            } else {
                LaufMitFormat neu;
                neu.code = code;
                neu.instanz = instanz;
                neu.anfang = f.position();
                neu.ende = f.position() + f.length();
                neu.format = cf;
                alle.push_back(neu);
                offen = true;
            }
            offenerOrt = ort;
            ersterImBlock = false;
        }
        // A run goes on into the next block only from the end of this one.
        if (offen && alle.back().ende != b.position() + b.length() - 1)
            offen = false;
    }
    return alle;
}

// A colour missing in the source is cleared in the target, so the silver taken from the run's own
// format does not stay behind a value.
void farbenUebernehmen(QTextCharFormat &ziel, const QTextCharFormat &von)
{
    if (von.hasProperty(QTextFormat::ForegroundBrush))
        ziel.setForeground(von.foreground());
    else
        ziel.clearForeground();
    if (von.hasProperty(QTextFormat::BackgroundBrush))
        ziel.setBackground(von.background());
    else
        ziel.clearBackground();
}

// The format of a value: that of the run with the colours of the neighbouring text.
QTextCharFormat wertFormat(const QTextDocument &d, const LaufMitFormat &l)
{
    QTextCharFormat f = l.format;
    f.clearProperty(HiddenRun);
    f.setProperty(ProtectedRun, true);
    // The fragment that ends where the run starts comes first. A run at the start of its block has
    // none there, and then the one that starts at its end counts. Images are passed over. With
    // neither, the empty format clears both colours.
    const QTextBlock anfang = d.findBlock(l.anfang);
    std::optional<QTextCharFormat> nachbar;
    for (auto it = anfang.begin(); !it.atEnd(); ++it) {
        const QTextFragment fr = it.fragment();
        if (fr.position() + fr.length() == l.anfang && !fr.charFormat().isImageFormat())
            nachbar = fr.charFormat();
    }
    if (!nachbar) {
        const QTextBlock endBlock = d.findBlock(l.ende);
        for (auto it = endBlock.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.position() == l.ende && !fr.charFormat().isImageFormat())
                nachbar = fr.charFormat();
        }
    }
    farbenUebernehmen(f, nachbar ? *nachbar : QTextCharFormat());
    return f;
}

QString bezeichnung(const QString &code)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    return l ? l->ksdTextvariablen.HoleBezeichnungZuCode(code) : code;
}

// The first match wins, upper and lower case alike. The pointer leads into the list passed in and
// is valid only as long as that list is not changed; it is null when the code is not there.
const TTextvariableWert *suchen(const TTextvariablenWerte &werte, const QString &code)
{
    for (const TTextvariableWert &w : werte)
        if (w.Textvariable.tvCode.compare(code, Qt::CaseInsensitive) == 0)
            return &w;
    return nullptr;
}

QString sprachName(TSprache s)
{
    static const char16_t *namen[] = {u"Deutsch",  u"Englisch",   u"Französisch", u"Russisch",
                                      u"Türkisch", u"Chinesisch", u"Spanisch",    u"Italienisch"};
    // A language outside the range gives an empty name instead of reading past the table.
    return s >= spDeutsch && s <= spItalienisch ? QString::fromUtf16(namen[s - 1]) : QString();
}

// Lines of a value after the run's place; new lines are blocks of the block the run stood in,
// outside a list, so a value in a list item keeps one marker.
void einfuegen(QTextCursor &c, const QString &text, const QTextCharFormat &f)
{
    QString t = text;
    // The pair has to go first: replacing the single \r before it would make two breaks out of one
    // \r\n.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList zeilen = t.split(QLatin1Char('\n'));
    // "A\r\n\r\nB" gives A, an empty line and B: two new blocks, and no insertText for the empty
    // line.
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (i > 0) {
            QTextBlockFormat bf = c.blockFormat();
            // The block format names its list by the object index, so a plain copy would make the
            // new block another list item.
            bf.clearProperty(QTextFormat::ObjectIndex);
            c.insertBlock(bf, f);
            if (QTextList *liste = c.block().textList())
                liste->remove(c.block());
        }
        if (!zeilen[i].isEmpty())
            c.insertText(zeilen[i], f);
    }
}

} // namespace

QList<TTextvariablenKonvertierung::Lauf> TTextvariablenKonvertierung::Laeufe(const QTextDocument &Dokument)
{
    QList<Lauf> alle;
    for (const auto &l : laeufe(Dokument))
        alle.append(l);
    return alle;
}

// Only the fragment at the position is tested at first, so the whole document is scanned just for
// a marked character. A separator between two blocks of one run belongs to no fragment and gives
// none, although it lies inside [anfang, ende).
std::optional<TTextvariablenKonvertierung::Lauf> TTextvariablenKonvertierung::LaufAn(const QTextDocument &Dokument, int Position)
{
    if (Position < 0)
        return std::nullopt;
    const QTextBlock b = Dokument.findBlock(Position);
    bool markiert = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() <= Position && Position < f.position() + f.length())
            markiert = f.charFormat().hasProperty(TextVariableCode);
    }
    if (!markiert)
        return std::nullopt;
    for (const auto &l : laeufe(Dokument))
        if (l.anfang <= Position && Position < l.ende)
            return l;
    return std::nullopt;
}

QTextCharFormat TTextvariablenKonvertierung::OhneVariable(const QTextCharFormat &Format)
{
    QTextCharFormat f = Format;
    // The test needs the code property and so stands before it is cleared. Only the silver of a
    // field is taken away; a value shown in other colours keeps them.
    if (f.hasProperty(TextVariableCode) && f.background().color() == TextvariablenFeldHintergrund) {
        f.clearBackground();
        f.clearForeground();
    }
    f.clearProperty(TextVariableCode);
    f.clearProperty(TextVariableInstance);
    f.clearProperty(ProtectedRun);
    f.clearProperty(HiddenRun);
    return f;
}

void TTextvariablenKonvertierung::MarkenEntfernen(QTextDocument &Dokument, int Von, int Bis)
{
    struct Stueck { int anfang, ende; QTextCharFormat format; };
    std::vector<Stueck> stuecke;
    // The pieces are collected first and changed afterwards, as new formats can merge fragments
    // and upset a running iterator. Their positions stay right, because no text is added or
    // removed.
    for (QTextBlock b = Dokument.findBlock(Von); b.isValid() && b.position() <= Bis; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int a = f.position(), e = f.position() + f.length();
            // Touched: it ends after the start and begins before the end.
            if (e > Von && a < Bis && f.charFormat().hasProperty(TextVariableCode))
                stuecke.push_back({a, e, f.charFormat()});
        }
    QTextCursor c(&Dokument);
    c.beginEditBlock();
    for (const Stueck &s : stuecke) {
        QTextCharFormat f = s.format;
        f.clearProperty(TextVariableCode);
        f.clearProperty(TextVariableInstance);
        f.clearProperty(ProtectedRun);
        f.clearProperty(HiddenRun);
        c.setPosition(s.anfang);
        c.setPosition(s.ende, QTextCursor::KeepAnchor);
        // setCharFormat replaces the format; a merge would leave the cleared properties in place.
        c.setCharFormat(f);
    }
    c.endEditBlock();
}

QTextCharFormat TTextvariablenKonvertierung::FeldFormat(const QTextCharFormat &Basis, const QString &Code, int Instanz)
{
    QTextCharFormat f = Basis;
    f.setForeground(QColor(Qt::black));
    f.setBackground(TextvariablenFeldHintergrund);
    f.clearProperty(HiddenRun);
    f.setProperty(ProtectedRun, true);
    f.setProperty(TextVariableCode, Code);
    // 0 means no number. One that came with the base format must then go, or the field could be
    // taken for part of another run.
    if (Instanz != 0)
        f.setProperty(TextVariableInstance, Instanz);
    else
        f.clearProperty(TextVariableInstance);
    return f;
}

// One above the highest number in use, so gaps are not filled: 1 and 4 give 5, and a document
// without variables gives 1.
int TTextvariablenKonvertierung::NeueInstanz(const QTextDocument &Dokument)
{
    int hoechste = 0;
    for (const LaufMitFormat &l : laeufe(Dokument))
        hoechste = std::max(hoechste, l.instanz);
    return hoechste + 1;
}

bool TTextvariablenKonvertierung::RichViewEnthaeltTextvariablen(const QTextDocument &Dokument)
{
    if (Dokument.isEmpty())
        return false;
    for (QTextBlock b = Dokument.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(TextVariableCode))
                return true;
    return false;
}

// Replaces the runs in one edit block, using the mode, values and language held in the members.
// Each run is deleted and written anew, which also draws a value of several lines back into one
// block when it becomes a field.
void TTextvariablenKonvertierung::konvertieren(QTextDocument &d)
{
    const std::vector<LaufMitFormat> alle = laeufe(d);
    if (alle.empty())
        return;
    QStringList nichtUnterstuetzt;
    QTextCursor c(&d);
    c.beginEditBlock();
    // From the last to the first: the places of the earlier runs stay valid.
    for (auto l = alle.rbegin(); l != alle.rend(); ++l) {
        QString text;
        QTextCharFormat f;
        bool verborgen = false;
        if (rvcTextvariablenAnzeigeModus == tvamWerte) {
            f = wertFormat(d, *l);
            const TTextvariableWert *w = suchen(rvcTextvariablenWerte, l->code);
            if (w) {
                const bool mehrsprachig = w->Textvariable.tvWertMehrsprachig;
                // A value not kept per language is read from the German slot, and so is one asked
                // for in a language outside the range.
                const int slot = mehrsprachig && rvcSprache >= spDeutsch && rvcSprache <= spItalienisch ? rvcSprache : spDeutsch;
                text = w->Wert[std::size_t(slot - 1)];
                if (text.isEmpty()) {
                    QString zeile = QStringLiteral("{") + w->Textvariable.tvBezeichnung + QStringLiteral("}");
                    if (mehrsprachig)
                        zeile += QStringLiteral(" (") + sprachName(rvcSprache) + QStringLiteral(")");
                    // One line per variable and language, however often it stands in the texts.
                    if (!m_gemeldeteOhneWert.contains(zeile)) {
                        m_gemeldeteOhneWert.insert(zeile);
                        rvcVariablenOhneWerte += QStringLiteral("\n\r") + zeile;
                    }
                }
            } else if (!m_gemeldeteCodes.contains(l->code.toUpper())) {
                // Kept in capitals because suchen() ignores case: abc and ABC are reported once.
                // Prepending undoes the backward loop, so the message lists the codes in document
                // order.
                m_gemeldeteCodes.insert(l->code.toUpper());
                nichtUnterstuetzt.prepend(l->code);
            }
            verborgen = text.isEmpty();
            // A value that ends with its comma (the letter salutation) gives way to the comma the
            // text writes after the variable: either way the letter opens with one.
            if (text.endsWith(QLatin1Char(',')) && d.characterAt(l->ende) == QLatin1Char(','))
                text.chop(1);
        } else {
            f = FeldFormat(l->format, l->code, l->instanz);
        }
        if (text.isEmpty())
            text = QStringLiteral("{") + bezeichnung(l->code) + QStringLiteral("}");
        if (verborgen)
            f.setProperty(HiddenRun, true);
        // The marks stay on a value as well; TextvariablenFelderEinblenden() finds it by them
        // later.
        f.setProperty(TextVariableCode, l->code);
        if (l->instanz != 0)
            f.setProperty(TextVariableInstance, l->instanz);
        c.setPosition(l->anfang);
        c.setPosition(l->ende, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        einfuegen(c, text, f);
    }
    c.endEditBlock();
    // One message per document pass, each code once until the next reset.
    if (!nichtUnterstuetzt.isEmpty())
        MeldungFehlerMitTitel(QStringLiteral("Folgende Textvariablen werden nicht unterstützt:\r\n%1").arg(nichtUnterstuetzt.join(QStringLiteral("\r\n"))),
                              QString());
}

void TTextvariablenKonvertierung::TextvariablenKonvertieren_RichView(QTextDocument &Dokument, const TTextvariablenWerte &Werte,
                                                                     TSprache Sprache)
{
    rvcTextvariablenAnzeigeModus = tvamWerte;
    rvcTextvariablenWerte = Werte;
    rvcSprache = Sprache;
    konvertieren(Dokument);
}

int TTextvariablenKonvertierung::TextvariablenKonvertieren(QTextEdit *Editor, const TTextvariablenWerte &Werte, TSprache Sprache)
{
    // The state is set before the editor is tested, so it changes even for a missing or read-only
    // one.
    rvcTextvariablenAnzeigeModus = tvamWerte;
    rvcTextvariablenWerte = Werte;
    rvcSprache = Sprache;
    if (!Editor || Editor->isReadOnly())
        return 0;
    try {
        konvertieren(*Editor->document());
        // The undo history goes, so the user cannot step back to the fields, and the document
        // counts as modified.
        Editor->document()->clearUndoRedoStacks();
        Editor->document()->setModified(true);
    } catch (...) {
        TFehlerProtokoll::UnbehandeltProtokollieren(std::current_exception(), QStringLiteral("TextvariablenKonvertieren"));
    }
    return 0;
}

void TTextvariablenKonvertierung::TextvariablenFelderEinblenden(QTextDocument &Dokument)
{
    rvcTextvariablenAnzeigeModus = tvamFelder;
    konvertieren(Dokument);
}

std::optional<QByteArray> TTextvariablenKonvertierung::WerteEinsetzen(const QByteArray &RichText, const TTextvariablenWerte &Werte,
                                                                      TSprache Sprache)
{
    QTextDocument d;
    if (RichText.isEmpty() || !richtext::fromBytes(RichText, d) || !RichViewEnthaeltTextvariablen(d))
        return std::nullopt;
    TextvariablenKonvertieren_RichView(d, Werte, Sprache);
    return richtext::toBytes(d);
}

void TTextvariablenKonvertierung::HinweistextZuruecksetzen()
{
    // The text and both sets go together. With a set left over, its variables would be missing
    // from the next message.
    rvcVariablenOhneWerte.clear();
    m_gemeldeteCodes.clear();
    m_gemeldeteOhneWert.clear();
}

void TTextvariablenKonvertierung::HinweisZuVariablenOhneWerteAnzeigen(int VorgangsArt, const QString &Nummer) const
{
    const QString liste = rvcVariablenOhneWerte.trimmed();
    if (liste.isEmpty())
        return;
    QString zusatz;
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(TVorgangsArt(VorgangsArt));
    if (VorgangsArt != -1 && !Nummer.isEmpty() && t)
        zusatz = QStringLiteral(" zu %1 Nr. %2").arg(t->Bezeichnung, Nummer);
    // zusatz and liste go in with one arg() call, so a %1 or %2 inside a label is not replaced in
    // turn.
    MeldungWarnung(QStringLiteral("Für folgende Textvariablen%1 konnten keine Werte ermittelt werden:\r\n%2").arg(zusatz, liste));
}

} // namespace ferolt::reporting
