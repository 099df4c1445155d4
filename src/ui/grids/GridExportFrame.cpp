/*
 * Supplies a row source that reads the active view of a grid, and the steps that end an export. On
 * construction the source loads the rows, keeps the visible columns and fixes a rule for each,
 * which text() follows to turn a value into readable words. An export lets durchlaufen() drive it
 * through callbacks or asks for rows and records itself. The closing steps report errors, write
 * the file and offer to open its folder. The source must be destroyed while the view still exists,
 * because its destructor may reset the view's position.
 */
#include "GridExportFrame.h"

#include "GridExportValues.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QUrl>
#include <algorithm>
#include <exception>

using namespace grid;

namespace {

const QString AllgemeinerFehler = QStringLiteral("Beim Erstellen der Export-Datei ist ein Fehler aufgetreten!");

ExportOrdnerOeffner &ordnerOeffner()
{
    static ExportOrdnerOeffner o = [](const QString &ordner) {
        if (!MeldungKeinProgrammFuerDatei(ordner))
            QDesktopServices::openUrl(QUrl::fromLocalFile(ordner));
    };
    return o;
}

// Kinds not named here give KeineWerte, and the source then collects no columns.
GridExportQuelle::Art artDerAnsicht(ViewKind k)
{
    switch (k) {
    case ViewKind::DBTable: return GridExportQuelle::Art::Gebunden;
    case ViewKind::DBBandedTable: return GridExportQuelle::Art::Gebaendert;
    case ViewKind::Table:
    case ViewKind::BandedTable: return GridExportQuelle::Art::Ungebunden;
    default: return GridExportQuelle::Art::KeineWerte;
    }
}

// Only the starting rule: in bound views the constructor replaces it for fields of a lookup or
// code list.
GridExportQuelle::Regel regelDesEditors(EditorKind k)
{
    using R = GridExportQuelle::Regel;
    switch (k) {
    case EditorKind::ExtLookupComboBox:
    case EditorKind::LookupComboBox:
    case EditorKind::CheckBox: return R::Anzeigetext;
    case EditorKind::RichEdit: return R::RichEdit;
    case EditorKind::RichViewBlob: return R::RichView;
    case EditorKind::BlobImage: return R::Bild;
    default: return R::Wert;
    }
}

// Text becomes UTF-8, so documents held as string and as blob take the same path.
QByteArray alsBytes(const QVariant &wert)
{
    return wert.metaType().id() == QMetaType::QByteArray ? wert.toByteArray() : wert.toString().toUtf8();
}

// Rich text of a cell: RTF through the RTF converter, the program's stored form (or plain text)
// through the rich-text layer.
QString richTextAlsText(const QVariant &wert)
{
    const QByteArray bytes = alsBytes(wert);
    // Leading blanks are skipped for this test only; the converter receives them.
    if (bytes.trimmed().startsWith("{\\rtf"))
        return RtfZuText(QString::fromUtf8(bytes));
    return ferolt::richtext::toPlainText(bytes);
}

// The field's display format as the data source gives it, the column's own when it has none.
QString zahlFormatDerSpalte(const GridView *v, const GridColumn *c)
{
    // A format of blanks counts as none. An empty result has a meaning: the exports then take the
    // decimals from the shown cell if the column has a display callback.
    if (const DatasetModel *dm = v->datasetModel()) {
        const int i = dm->fieldIndex(c->fieldName());
        if (i >= 0) {
            const QString f = dm->headerData(i, Qt::Horizontal, DisplayFormatRole).toString().trimmed();
            if (!f.isEmpty())
                return f;
        }
    }
    return c->numberFormat().trimmed();
}

} // namespace

struct GridExportQuelle::Cache
{
    // One map for all lists: the list's number is the upper half of the key and the ID the lower,
    // so equal IDs of different lists stay apart.
    QHash<quint64, QString> nachschlage;
};

GridExportQuelle::GridExportQuelle(GridControl *grid) : m_cache(std::make_unique<Cache>())
{
    // Without a grid or view the source has no columns and zero rows.
    m_view = grid ? grid->activeView() : nullptr;
    if (!m_view)
        return;
    m_art = artDerAnsicht(m_view->kind());
    // An export writes every row of the query, not the buffer that grid mode holds.
    if (DatasetModel *dm = m_view->datasetModel(); dm && dm->canFetchMore({})) {
        // Taken before fetchAll(), so the destructor can put back the position from before the
        // loading.
        m_fokusZeile = m_view->focusedRowIndex();
        m_obersteZeile = m_view->topRowIndex();
        dm->fetchAll();
        m_alleGeholt = true;
    }
    if (m_art == Art::KeineWerte)
        return;
    const bool gebunden = this->gebunden();
    // Null when the view's model is no DatasetModel; datensatzWert() then reads through the view.
    if (gebunden)
        m_daten = qobject_cast<DatasetModel *>(m_view->dataModel());
    if (gebunden)
        m_idSpalte = m_view->columnByFieldName(QStringLiteral("ID"));
    // Positions in m_spalten leave out hidden columns and those of hidden bands, so they need not
    // match the grid's own numbering.
    for (GridColumn *c : grid->orderedColumns()) {
        if (!c->visible())
            continue;
        if (GridBand *b = grid->bandOf(c); b && !b->visible())
            continue;
        Spalte s;
        s.spalte = c;
        s.feldName = c->fieldName();
        s.ueberschrift = c->caption();
        s.regel = regelDesEditors(c->editorKind());
        s.zahlFormat = zahlFormatDerSpalte(m_view, c);
        s.nurDatum = c->editorKind() == EditorKind::Date;
        if (gebunden) {
            // The field name outranks the editor kind, and a lookup list outranks a code list.
            if ((s.nachschlage = NachschlageSpalteZuFeld(s.feldName)))
                s.regel = Regel::NachschlageID;
            else if ((s.codes = CodeWoerterZuFeld(s.feldName)))
                s.regel = Regel::Code;
            s.abPreis = IstStandardPreisSpalte(s.feldName);
        }
        m_spalten.push_back(s);
    }
}

GridExportQuelle::~GridExportQuelle()
{
    if (m_alleGeholt && m_view) {
        m_view->setTopRowIndex(m_obersteZeile);
        m_view->setFocusedRowIndex(m_fokusZeile);
    }
}

int GridExportQuelle::zeilenAnzahl() const
{
    return m_view ? m_view->rowCount() : 0;
}

bool GridExportQuelle::istGruppenZeile(int zeile) const
{
    return m_view && m_view->rowKind(zeile) == RowKind::Group;
}

// Finds the record anew on each call; a loop over columns resolves it once with datensatz() and
// calls datensatzWert().
QVariant GridExportQuelle::wert(int zeile, const Spalte &s) const
{
    return datensatzWert(datensatz(zeile), s);
}

int GridExportQuelle::datensatz(int zeile) const
{
    return m_view ? m_view->rowRecordIndex(zeile) : -1;
}

QVariant GridExportQuelle::datensatzWert(int datensatz, const Spalte &s) const
{
    // Asks the model directly where the column has a place in it. The view is the way for the
    // rest, and it must not be null there.
    if (m_daten && s.spalte->sourceColumn() >= 0)
        return m_daten->value(datensatz, s.spalte->sourceColumn());
    return m_view->recordValue(datensatz, s.spalte);
}

// The value is the one the caller has already read, with nulls sorted out. The view row is needed
// too, by the rules that take the shown text or look up the record.
QString GridExportQuelle::text(int zeile, const Spalte &s, const QVariant &wert)
{
    switch (s.regel) {
    case Regel::NachschlageID: {
        // The lists are only read; one export asks each of them once per ID.
        const QVariant id = wert;
        bool ok = false;
        const qint64 n = id.toLongLong(&ok);
        // A value that does not convert to a whole number cannot form a key and bypasses the
        // cache.
        if (!ok)
            return NachschlageIDText(*s.nachschlage, wert);
        // List number 2 and ID 5 give 8589934597. The cast to quint32 keeps the sign bits of a
        // negative ID out of the list's half.
        const quint64 key = (quint64(s.nachschlage->liste) << 32) | quint32(qint32(n));
        auto it = m_cache->nachschlage.constFind(key);
        if (it == m_cache->nachschlage.constEnd())
            it = m_cache->nachschlage.insert(key, NachschlageIDText(*s.nachschlage, wert));
        return *it;
    }
    case Regel::Code: return CodeWortText(s.codes, wert);
    case Regel::Anzeigetext: return m_view->displayText(zeile, s.spalte);
    case Regel::RichEdit: return richTextAlsText(wert);
    // In a bound view the given value is not used; the document is read from the record found by
    // ID.
    case Regel::RichView: return gebunden() ? richViewText(zeile, s) : richTextAlsText(wert);
    // Empty text, unlike the null pointer with which durchlaufen() reports a missing value.
    case Regel::Bild: return {};
    case Regel::Wert: break;
    }
    const int typ = wert.metaType().id();
    // Whole numbers do not take the number format; they go to ExportWertAlsText() below.
    if (typ == QMetaType::Double || typ == QMetaType::Float) {
        QString format = s.zahlFormat;
        const EditorProperties &e = s.spalte->editor();
        if (format.isEmpty() && (e.onGetDisplayText || e.onGetRowDisplayText)) {
            // A column that formats its cells itself: the number with the decimals the cell shows;
            // a cell that shows no number (the dashes of a user who may not see amounts) as shown.
            const QString gezeigt = m_view->displayText(zeile, s.spalte);
            const int stellen = GezeigteNachkommastellen(gezeigt);
            if (stellen < 0)
                return gezeigt;
            // Two shown decimals give "0.00", none gives "0".
            format = stellen > 0 ? QStringLiteral("0.") + QString(stellen, QLatin1Char('0')) : QStringLiteral("0");
        }
        return ExportZahlAlsText(wert.toDouble(), s.abPreis, format);
    }
    // A timestamp of 09:30 is written as its day alone.
    if (s.nurDatum && typ == QMetaType::QDateTime)
        return ExportWertAlsText(wert.toDateTime().date());
    return ExportWertAlsText(wert);
}

// Calls zeile, then feld for each column, then ende. A group row gets no feld calls. After an
// error the rest of the row is skipped, but ende still runs, so every zeile has its ende; then the
// walk stops. It visits nothing if fehler is already set on entry.
void GridExportQuelle::durchlaufen(const std::function<void(int, bool)> &zeile,
                                   const std::function<void(int, const QString *)> &feld, const std::function<void()> &ende,
                                   ExportZellFehler &fehler)
{
    const int n = zeilenAnzahl();
    const int spalten = int(m_spalten.size());
    for (int i = 0; i < n && !fehler.aufgetreten; ++i) {
        const bool gruppe = istGruppenZeile(i);
        zeile(i, gruppe);
        const int satz = gruppe ? -1 : datensatz(i);
        for (int c = 0; c < spalten && !gruppe; ++c) {
            const Spalte &s = m_spalten[c];
            const QVariant v = datensatzWert(satz, s);
            if (v.isNull()) {
                feld(c, nullptr);
                continue;
            }
            try {
                // The text lives only during the callback, which must copy what it wants to keep.
                // An exception from the callback is charged to this column as well.
                const QString t = text(i, s, v);
                feld(c, &t);
            } catch (const std::exception &e) {
                fehler.merken(s.ueberschrift, QString::fromUtf8(e.what()));
                break;
            }
        }
        ende();
    }
}

// The stored document of the row's record, found by the record's ID; empty without an ID
// column or when no record has the ID.
QString GridExportQuelle::richViewText(int zeile, const Spalte &s)
{
    DatasetModel *dm = m_view->datasetModel();
    if (!m_idSpalte || !dm)
        return {};
    const int datensatz = dm->locate(QStringLiteral("ID"), m_view->value(zeile, m_idSpalte));
    if (datensatz < 0)
        return {};
    const QVariant dokument = dm->value(datensatz, dm->fieldIndex(s.feldName));
    // A record without a document gives empty text, just like an ID that is not found.
    if (dokument.isNull())
        return {};
    return richTextAlsText(dokument).trimmed();
}

// ---- the end of an export

ExportSanduhr::ExportSanduhr() : m_an(true)
{
    // Qt stacks override cursors, so each one set needs exactly one restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// May be called repeatedly; only the first call removes the cursor.
void ExportSanduhr::aus()
{
    if (m_an) {
        m_an = false;
        QApplication::restoreOverrideCursor();
    }
}

// Keeps the first error, so the message names the column where the trouble began.
void ExportZellFehler::merken(const QString &spaltenUeberschrift, const QString &fehlerText)
{
    if (aufgetreten)
        return;
    aufgetreten = true;
    spalte = spaltenUeberschrift;
    text = fehlerText;
}

void ExportZellFehler::melden() const
{
    // Once per export, where each bad cell had its own message box.
    MeldungAnwendungsfehlerMitDetails(
        AllgemeinerFehler + QStringLiteral("\r\nEine oder mehrere Spalten enthalten ungültige Inhalte.\r\n\r\n"
                                           "Dies könnte z.B. bei Bildern der Fall sein. Sollte sich so eine Spalte in der "
                                           "aktuellen Übersicht befinden, blenden Sie sie bitte aus und führen Sie den "
                                           "Export-Vorgang erneut durch."),
        QStringLiteral("Spalte \"%1\": %2").arg(spalte, text));
}

void ExportFehlerMelden(const QString &grund)
{
    MeldungAnwendungsfehlerMitDetails(AllgemeinerFehler, grund);
}

// Splits the name at its last dot and cleans both parts. "a.b.xls" gives "a.b" and ".xls"; a dot
// in first place does not start an extension. A stem of 90 characters with ".xls" is cut to 76,
// which makes 80 in all. The folder part is returned as it came.
QString ExportZielDatei(const QString &zielDatei)
{
    const QFileInfo info(zielDatei);
    const QString name = info.fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    QString stamm = GueltigenDateinamenErzeugen(punkt > 0 ? name.left(punkt) : name);
    const QString endung = punkt > 0 ? GueltigenDateinamenErzeugen(name.mid(punkt)) : QString();
    // The cut keeps the extension, so the file still opens with its program.
    if (stamm.size() + endung.size() > 80)
        stamm.truncate(std::max<qsizetype>(0, 80 - endung.size()));
    const QString ordner = zielDatei.left(zielDatei.size() - name.size());
    return ordner + stamm + endung;
}

// On false the user has already seen a message. geschrieben may be null; it is set only on
// success, to the cleaned path, which can differ from zielDatei.
bool ExportDateiSchreiben(const QString &zielDatei, const QByteArray &inhalt, QString *geschrieben)
{
    const QString ziel = ExportZielDatei(zielDatei);
    const QString ordner = QFileInfo(ziel).absolutePath();
    // A file another program holds open (LibreOffice locks what it opens) is not written under it.
    if (IstDateiInBenutzung(ziel, false)) {
        MeldungFehler(AllgemeinerFehler + QStringLiteral("\r\nDie Datei ist möglicherweise bereits geöffnet."));
        return false;
    }
    QString fehler;
    if (!QDir().mkpath(ordner)) {
        fehler = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ordner));
    } else {
        // Written beside the target and renamed when complete: a failure leaves no half file.
        QSaveFile datei(ziel);
        // The first failing step skips the rest, and a short write counts as failure. Without
        // commit() QSaveFile drops its temporary file and an existing target stays as it was.
        if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size() || !datei.commit())
            fehler = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(ziel), datei.errorString());
    }
    // Folder and file errors meet here; an empty text means success.
    if (!fehler.isEmpty()) {
        ExportFehlerMelden(fehler);
        return false;
    }
    if (geschrieben)
        *geschrieben = ziel;
    return true;
}

void ExportOrdnerOeffnenFragen(const QString &datei)
{
    if (FrageJaNein(QStringLiteral("Die Datei \"%1\" wurde erstellt.\n\nMöchten Sie den Speicherort der erstellten Datei öffnen?")
                        .arg(QDir::toNativeSeparators(datei))) != 6)
        return;
    const QString ordner = QFileInfo(datei).absolutePath();
    // The folder can vanish while the question is open, and an empty opener switches this step
    // off.
    if (QDir(ordner).exists() && ordnerOeffner())
        ordnerOeffner()(ordner);
}

ExportOrdnerOeffner setExportOrdnerOeffner(ExportOrdnerOeffner oeffner)
{
    // Moved out before the new one goes in, so the caller can put the old opener back later.
    ExportOrdnerOeffner vorher = std::move(ordnerOeffner());
    ordnerOeffner() = std::move(oeffner);
    return vorher;
}
