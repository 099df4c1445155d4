/*
 * Lays out a grid's active view on A4 pages and paints them on a printer, a preview or a PDF
 * writer. GridDrucken and GridNachPDFExportieren both end in GridSeitenZeichnen, which flattens
 * the view into print rows, measures the columns, cuts them into slices and paints page after
 * page. The PDF export then appends document information to the finished file, so the writer has
 * to be gone before PdfDokumentInfoSetzen runs. The function that opens a PDF is shared state,
 * held in pdfOeffner and exchanged by setzePdfOeffner.
 */
#include "GridPrint.h"

#include "GridExportFrame.h"
#include "uUN_GridActionsBereitstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>
#include <utility>

using grid::GridColumn;
using grid::GridView;

namespace {

// Page geometry of the print, in millimetres (the report link's page settings).
constexpr double RandMm = 12.7;
// Header and footer heights are minimums: 6.35 mm are 24 units, and taller text lines enlarge the
// area.
constexpr double KopfMm = 6.35;
constexpr double FussMm = 3.303;
// Everything is laid out in units of a 96-dpi screen, so grid pixels keep their size.
constexpr double EinheitenJeMm = 96.0 / 25.4;
// Indent per group level in layout units; two grouped columns move the data 32 units to the right.
constexpr int GruppenEinzug = 16;

QFont seitenSchrift()
{
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(12);
    // Without shaping no ligature glyph hides letters from the PDF's text (search, copy).
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

QFont rasterSchrift(const grid::GridControl *g)
{
    QFont f = g->font();
    // A font set in pixels reports a point size of -1 and keeps its pixel size. Otherwise points
    // are converted at 96 dpi, so 9 pt become 12 pixels.
    if (f.pointSizeF() > 0)
        f.setPixelSize(std::max(1, int(std::lround(f.pointSizeF() * 96.0 / 72.0))));
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// One printed line. The kind decides which fields count: the footer and filter lines belong to no
// view row and keep zeile at -1.
struct DruckZeile
{
    enum Art { Daten, Gruppe, GruppenFuss, Fuss, Filter } art;
    int zeile = -1;   // view row (group row for a group footer)
    int ebene = 0;
};

// Turns the view into the flat list of lines to print. A group footer must follow the last row of
// its group, so footers wait in the stack offen until a row shows that the group has ended.
QList<DruckZeile> druckZeilen(const GridView *v, const TGridDruckOptionen &o)
{
    QList<DruckZeile> zeilen;
    const bool gruppenFuesse = o.GruppenFooterAnzeigen && v->groupFooters() != grid::GroupFooters::Invisible
                               && !v->groupSummaries.isEmpty();
    const bool immer = v->groupFooters() == grid::GroupFooters::AlwaysVisible;
    QList<DruckZeile> offen;
    // Moves waiting footers to the output from the innermost outwards, down to and including level
    // bisEbene.
    auto schliessen = [&](int bisEbene) {
        while (!offen.isEmpty() && offen.last().ebene >= bisEbene)
            zeilen << offen.takeLast();
    };
    const int n = v->rowCount();
    for (int r = 0; r < n; ++r) {
        const bool gruppe = v->rowKind(r) == grid::RowKind::Group;
        const int ebene = v->rowLevel(r);
        // A group row at level 1 closes the waiting footers of level 1 and deeper, but leaves
        // level 0 open. A data row passes a level far above any waiting group and so closes
        // nothing.
        if (gruppenFuesse)
            schliessen(gruppe ? ebene : ebene + 1000);
        zeilen << DruckZeile{gruppe ? DruckZeile::Gruppe : DruckZeile::Daten, r, ebene};
        // A collapsed group gets a footer only when group footers are set to be always visible.
        if (gruppe && gruppenFuesse && (immer || v->rowExpanded(r)))
            offen << DruckZeile{DruckZeile::GruppenFuss, r, ebene};
    }
    // No further group row comes to close the groups still open at the end; level 0 releases all
    // of them before the grand footer.
    schliessen(0);
    if (o.FooterAnzeigen && v->footer() && !v->footerSummaries.isEmpty())
        zeilen << DruckZeile{DruckZeile::Fuss, -1, 0};
    if (o.FilterLeisteAnzeigen && !v->filterText().isEmpty())
        zeilen << DruckZeile{DruckZeile::Filter, -1, 0};
    return zeilen;
}

// Collects the summaries of one column; werte[i] belongs to groupSummaries[i], so both lists are
// walked by the same index. Several summaries on one column are joined with a comma, and a column
// without any gives an empty text.
QString gruppenSummenText(const GridView *v, int zeile, GridColumn *c, const QVariantList &werte)
{
    QStringList teile;
    for (int i = 0; i < v->groupSummaries.size() && i < werte.size(); ++i) {
        const auto &s = v->groupSummaries[i];
        if (s.column != c)
            continue;
        // A count is a number of records, not a value of the column, so it bypasses the column's
        // display format.
        const QString t = s.kind == grid::SummaryKind::Count ? werte[i].toString() : c->displayText(werte[i]);
        // With "%s" in the format the value replaces it, otherwise the format is a prefix: "Sum:
        // %s" and "Sum: " both give "Sum: 12". The format is copied first because replace changes
        // the string in place.
        teile << (s.format.contains(QLatin1String("%s")) ? QString(s.format).replace(QLatin1String("%s"), t) : s.format + t);
    }
    Q_UNUSED(zeile);
    return teile.join(QStringLiteral(", "));
}

Qt::Alignment horizontal(const GridColumn *c) { return c->headerAlignment() & Qt::AlignHorizontal_Mask; }

// A sum stands where the column's numbers stand.
Qt::Alignment summenAusrichtung(const GridColumn *c) { return c->cellAlignment(QVariant(0.0)); }

// One cell's text in its rectangle: what does not fit ends in "…" inside it, never in the next.
void zelle(QPainter &p, const QRectF &r, Qt::Alignment a, const QString &text)
{
    p.drawText(r, a, p.fontMetrics().elidedText(text, Qt::ElideRight, int(r.width())));
}

// Every entry takes one line height, even an empty one, so empty strings in the page texts work as
// blank lines that keep the blocks aligned.
void textBlock(QPainter &p, const QRectF &r, Qt::Alignment a, const QStringList &zeilen, double zeilenHoehe)
{
    double y = r.top();
    for (const QString &z : zeilen) {
        p.drawText(QRectF(r.left(), y, r.width(), zeilenHoehe), a | Qt::AlignTop, z);
        y += zeilenHoehe;
    }
}

// Writes a PDF hex string in UTF-16 with a byte order mark, so no character needs escaping.
QByteArray pdfText(const QString &s)
{
    QByteArray hex = "<FEFF";
    // Adding 0x10000 forces five hex digits, and dropping the first leaves four with leading
    // zeros: "A" is 0x41, becomes 10041 and is written as 0041.
    for (const QChar ch : s)
        hex += QByteArray::number(ch.unicode() + 0x10000, 16).mid(1).toUpper();
    return hex + '>';
}

// Returns a reference to the one stored function, so setzePdfOeffner can replace it in place. The
// default opens the file only when MeldungKeinProgrammFuerDatei returns false.
std::function<void(const QString &)> &pdfOeffner()
{
    static std::function<void(const QString &)> f = [](const QString &datei) {
        if (!MeldungKeinProgrammFuerDatei(datei))
            QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
    };
    return f;
}

} // namespace

// Version and user name stay empty when the global object, its frontend or the user service is not
// set; the page texts are built all the same.
GridSeitenTexte GridSeitenTexteErmitteln(const QString &TabellenName)
{
    QString version;
    if (const TGlobal *g = Global(); g && g->glFrontend)
        version = g->glFrontend->ftVersion;
    QString vorname, nachname;
    if (gridAktionsDienste().benutzer)
        gridAktionsDienste().benutzer(vorname, nachname);
    GridSeitenTexte t;
    t.kopfLinks = {TabellenName, QString()};
    t.fussLinks = {QStringLiteral("Ferolt Warenwirtschaft"), QStringLiteral("(Version %1)").arg(version), QString()};
    t.fussMitte = {QStringLiteral("Benutzer %1").arg((vorname + QLatin1Char(' ') + nachname).trimmed())};
    // The page placeholders have to stay in the second entry, because GridSeitenZeichnen fills
    // exactly index 1 on each page.
    t.fussRechts = {QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                    QStringLiteral("Seite %1 von %2"), QString()};
    return t;
}

// Works in units of 1/96 inch throughout; one scale on the painter converts them to the device.
// All measuring is done before painting, because the footer of the first page already needs the
// total page count.
int GridSeitenZeichnen(grid::GridControl *g, const TGridDruckOptionen &o, QPagedPaintDevice *geraet)
{
    GridView *v = g ? g->activeView() : nullptr;
    // Without an active view or a device nothing is painted and the page count is 0.
    if (!v || !geraet)
        return 0;
    const QPageLayout seitenLayout(QPageSize(QPageSize::A4),
                                   o.SeitenAusrichtung == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(RandMm, RandMm, RandMm, RandMm), QPageLayout::Millimeter);
    // Set before the painter starts, so that the first page already has this size and orientation.
    geraet->setPageLayout(seitenLayout);
    // The paint rectangle leaves out the margins: portrait A4 is 210 mm wide, less 25.4 mm, which
    // is about 698 units.
    const QSizeF seite = seitenLayout.paintRectPixels(96).size();

    const QFont kopfSchrift = seitenSchrift();
    const QFontMetricsF kopfMetrik(kopfSchrift);
    const double textZeile = kopfMetrik.height();
    const GridSeitenTexte texte = GridSeitenTexteErmitteln(o.TabellenName);
    const double kopfHoehe = std::max(KopfMm * EinheitenJeMm, texte.kopfLinks.size() * textZeile);
    const double fussHoehe = std::max(FussMm * EinheitenJeMm, texte.fussLinks.size() * textZeile);

    // The columns as shown, their widths and the rows of the print.
    QList<GridColumn *> spalten;
    // The preview column is left out even when it is visible; it gets neither a width nor a
    // heading.
    for (GridColumn *c : g->orderedColumns())
        if (c->visible() && c != v->previewColumn())
            spalten << c;
    const int einzug = int(v->groupedColumns().size()) * GruppenEinzug;
    const QFont schrift = rasterSchrift(g);
    const QFontMetricsF metrik(schrift);
    // A grid row height of 0 or less counts as not set; the line is then the font height plus 6.
    const double zeilenHoehe = std::max<double>(g->rowHeight() > 0 ? g->rowHeight() : 0, metrik.height() + 6);
    const QList<DruckZeile> zeilen = druckZeilen(v, o);

    // A column prints as wide as its widest text (names whole, not cut at the screen's width),
    // at least as wide as on screen and at most as wide as the page.
    QVector<double> breiten;
    // Only data rows are measured, so long group captions or sums do not widen a column. The cap
    // at the page width less the indent guarantees that each column fits on a page by itself.
    for (GridColumn *c : spalten) {
        double b = std::max<double>(c->width(), metrik.horizontalAdvance(c->caption()) + 8);
        for (const DruckZeile &dz : zeilen)
            if (dz.art == DruckZeile::Daten)
                b = std::max(b, metrik.horizontalAdvance(v->displayText(dz.zeile, c)) + 8);
        breiten << std::min(b, seite.width() - einzug);
    }
    double gesamtBreite = einzug;
    for (double b : breiten)
        gesamtBreite += b;
    const double koerperBreite = seite.width();
    const double koerperHoehe = seite.height() - kopfHoehe - fussHoehe;
    // Fitting only shrinks: columns of 1000 units on a 698 unit page give 0.698, while a narrower
    // table keeps 1.0.
    const double faktor = o.AufSeiteEinpassen && gesamtBreite > koerperBreite ? koerperBreite / gesamtBreite : 1.0;

    // Slices of columns side by side on further pages at natural size; one slice when fitted.
    struct Scheibe
    {
        int von, bis; // columns [von, bis)
        // True only for the first slice, which carries the group indent and the group captions.
        bool einzug;
    };
    QList<Scheibe> scheiben;
    {
        int start = 0;
        double x = einzug;
        for (int i = 0; i < spalten.size(); ++i) {
            const double w = breiten[i];
            // The check i > start keeps at least one column in each slice, so an oversized column
            // cannot produce an empty one. With 698 units and three columns of 300 without indent,
            // the slices are [0, 2) and [2, 3).
            if (faktor == 1.0 && i > start && x + w > koerperBreite) {
                scheiben << Scheibe{start, i, start == 0};
                start = i;
                x = 0;
            }
            x += w;
        }
        // Closes the slice still open. It also runs without any columns, so there is at least one
        // slice and therefore one page.
        scheiben << Scheibe{start, int(spalten.size()), start == 0};
    }
    // One line is taken off for the column headings. The height is divided by the factor because
    // rows are painted in scaled coordinates: a body of 900 with lines of 20 holds 44 rows at
    // factor 1 and 89 at 0.5.
    const int zeilenJeSeite = std::max(1, int(std::floor((koerperHoehe / faktor - zeilenHoehe) / zeilenHoehe)));
    // Rounds up: 100 rows at 44 per page need 3 pages. An empty list still gives one page with the
    // headings.
    const int hochSeiten = std::max(1, int((zeilen.size() + zeilenJeSeite - 1) / zeilenJeSeite));
    const int seiten = hochSeiten * int(scheiben.size());

    QPainter p(geraet);
    // At 1200 dpi the factor is 12.5; from here on all coordinates are layout units.
    const double geraeteFaktor = geraet->logicalDpiX() / 96.0;
    p.scale(geraeteFaktor, geraeteFaktor);
    // Width 0 makes a cosmetic pen, one device pixel wide whatever the scaling.
    const QPen linie(QColor(0xA0, 0xA0, 0xA0), 0);
    const grid::GridLines linien = v->gridLines();
    const bool waagerecht = linien == grid::GridLines::Both || linien == grid::GridLines::Horizontal;
    const bool senkrecht = linien == grid::GridLines::Both || linien == grid::GridLines::Vertical;

    int seitenNummer = 0;
    // All pages of one slice come first, from top to bottom, then those of the next slice to its
    // right.
    for (const Scheibe &s : scheiben) {
        // Left edges of this slice's columns. The list starts at 0 for each slice, hence the index
        // i - s.von below.
        QVector<double> xs;
        double x = s.einzug ? einzug : 0;
        for (int i = s.von; i < s.bis; ++i) {
            xs << x;
            x += breiten[i];
        }
        const double rechts = x;
        for (int hs = 0; hs < hochSeiten; ++hs) {
            // The painter begins on a first page, so a new one is needed only from the second page
            // on.
            if (seitenNummer++ > 0)
                geraet->newPage();
            // Page header and footer.
            p.setFont(kopfSchrift);
            p.setPen(Qt::black);
            textBlock(p, QRectF(0, 0, seite.width(), kopfHoehe), Qt::AlignLeft, texte.kopfLinks, textZeile);
            const QRectF fuss(0, seite.height() - fussHoehe, seite.width(), fussHoehe);
            textBlock(p, fuss, Qt::AlignLeft, texte.fussLinks, textZeile);
            textBlock(p, fuss, Qt::AlignHCenter, texte.fussMitte, textZeile);
            // Filled in on a copy, because arg consumes the placeholders that the next page needs
            // again.
            QStringList rechtsTexte = texte.fussRechts;
            rechtsTexte[1] = rechtsTexte[1].arg(seitenNummer).arg(seiten);
            textBlock(p, fuss, Qt::AlignRight, rechtsTexte, textZeile);

            // Header and footer are painted outside this save and restore, so the fit factor
            // shrinks the table but not the page texts.
            p.save();
            p.translate(0, kopfHoehe);
            p.scale(faktor, faktor);
            p.setFont(schrift);
            // Column headers on every page, shaded.
            p.fillRect(QRectF(0, 0, rechts, zeilenHoehe), QColor(0xE0, 0xE0, 0xE0));
            p.setPen(linie);
            p.drawRect(QRectF(0, 0, rechts, zeilenHoehe));
            for (int i = s.von; i < s.bis; ++i) {
                const double sx = xs[i - s.von];
                const double w = breiten[i];
                p.setPen(linie);
                p.drawLine(QPointF(sx, 0), QPointF(sx, zeilenHoehe));
                p.setPen(Qt::black);
                p.drawText(QRectF(sx + 2, 0, w - 4, zeilenHoehe), horizontal(spalten[i]) | Qt::AlignVCenter,
                           spalten[i]->caption());
            }
            double y = zeilenHoehe;
            // With 44 rows per page, the second page (hs = 1) prints rows 44 to 87, or fewer when
            // the list ends earlier.
            const int erste = hs * zeilenJeSeite;
            const int letzte = std::min<int>(int(zeilen.size()), erste + zeilenJeSeite);
            for (int z = erste; z < letzte; ++z) {
                const DruckZeile &dz = zeilen[z];
                switch (dz.art) {
                case DruckZeile::Gruppe:
                    p.fillRect(QRectF(0, y, rechts, zeilenHoehe), QColor(0xF0, 0xF0, 0xF0));
                    p.setPen(Qt::black);
                    // Slices further right get only the shaded band, so the caption is not
                    // repeated on each of them.
                    if (s.einzug)
                        p.drawText(QRectF(dz.ebene * GruppenEinzug + 2, y, rechts - dz.ebene * GruppenEinzug, zeilenHoehe),
                                   Qt::AlignLeft | Qt::AlignVCenter, v->groupCaption(dz.zeile));
                    break;
                case DruckZeile::Daten:
                    p.setPen(Qt::black);
                    for (int i = s.von; i < s.bis; ++i)
                        zelle(p, QRectF(xs[i - s.von] + 2, y, breiten[i] - 4, zeilenHoehe),
                              spalten[i]->cellAlignment(v->value(dz.zeile, spalten[i])), v->displayText(dz.zeile, spalten[i]));
                    break;
                case DruckZeile::GruppenFuss: {
                    // Fetched once for the row; gruppenSummenText then picks out the values for
                    // each column.
                    const QVariantList werte = v->groupSummaryValues(dz.zeile);
                    p.fillRect(QRectF(0, y, rechts, zeilenHoehe), QColor(0xF4, 0xF4, 0xF4));
                    p.setPen(Qt::black);
                    for (int i = s.von; i < s.bis; ++i)
                        zelle(p, QRectF(xs[i - s.von] + 2, y, breiten[i] - 4, zeilenHoehe), summenAusrichtung(spalten[i]),
                              gruppenSummenText(v, dz.zeile, spalten[i], werte));
                    break;
                }
                case DruckZeile::Fuss:
                    p.fillRect(QRectF(0, y, rechts, zeilenHoehe), QColor(0xE8, 0xE8, 0xE8));
                    p.setPen(Qt::black);
                    for (int i = s.von; i < s.bis; ++i)
                        zelle(p, QRectF(xs[i - s.von] + 2, y, breiten[i] - 4, zeilenHoehe), summenAusrichtung(spalten[i]),
                              v->footerTextForColumn(spalten[i]));
                    break;
                case DruckZeile::Filter:
                    p.setPen(Qt::black);
                    p.drawText(QRectF(2, y, rechts - 4, zeilenHoehe), Qt::AlignLeft | Qt::AlignVCenter, v->filterText());
                    break;
                }
                if (waagerecht) {
                    p.setPen(linie);
                    p.drawLine(QPointF(0, y + zeilenHoehe), QPointF(rechts, y + zeilenHoehe));
                }
                y += zeilenHoehe;
            }
            // Drawn after the rows because y now holds the lower edge of the last one, so on a
            // partly filled page the lines end with the table. Inside the heading the column lines
            // are already there.
            if (senkrecht) {
                p.setPen(linie);
                for (double sx : xs)
                    p.drawLine(QPointF(sx, zeilenHoehe), QPointF(sx, y));
                p.drawLine(QPointF(rechts, 0), QPointF(rechts, y));
            }
            p.restore();
        }
    }
    return seiten;
}

// The preview option wins over the print dialog option; with neither set, printing starts at once.
// An installed dialog responder replaces both dialogs.
void GridDrucken(grid::GridControl *grid, const TGridDruckOptionen &Optionen)
{
    if (!grid)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Optionen.TabellenName);
    ferolt::ui::DialogRequest request;
    request.kind = ferolt::ui::DialogKind::Print;
    request.owner = grid->window();
    // Spelled right (the old text read "Aktuelle Tabell drucken").
    request.caption = QStringLiteral("Aktuelle Tabelle drucken");
    request.instruction = Optionen.TabellenName;
    // Tells the responder which dialog would have appeared; the text is empty for direct printing.
    request.text = Optionen.SeitenVorschauAnzeigen ? QStringLiteral("Seitenvorschau")
                   : Optionen.DruckOptionenAnzeigen ? QStringLiteral("Druckdialog")
                                                    : QString();
    if (ferolt::ui::hasDialogResponder()) {
        // A responder (the tests) answers the preview or print dialog; a file name prints to it.
        const ferolt::ui::DialogAnswer a = ferolt::ui::showDialog(request);
        if (a.result != ferolt::ui::ButtonOk)
            return;
        if (!a.files.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(a.files.first());
        }
        GridSeitenZeichnen(grid, Optionen, &printer);
        return;
    }
    if (Optionen.SeitenVorschauAnzeigen) {
        QPrintPreviewDialog vorschau(&printer, grid->window());
        vorschau.setWindowTitle(request.caption);
        // The preview can ask for its pages more than once, for example after a change of
        // settings, and each request lays out the whole table again. Capturing Optionen by
        // reference holds because exec returns before this function does.
        QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau,
                         [grid, &Optionen](QPrinter *p) { GridSeitenZeichnen(grid, Optionen, p); });
        vorschau.exec();
        return;
    }
    if (Optionen.DruckOptionenAnzeigen) {
        QPrintDialog dialog(&printer, grid->window());
        // Cancelling the dialog ends here, before anything is painted.
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    GridSeitenZeichnen(grid, Optionen, &printer);
}

void GridNachPDFExportieren(grid::GridControl *grid, const TGridDruckOptionen &Optionen)
{
    if (!grid)
        return;
    QString ordner;
    {
        // Lives only in this block, so it has ended before the PDF is opened and the folder
        // question appears.
        ExportSanduhr sanduhr;
        ordner = QFileInfo(Optionen.DateiName).path();
        if (!ordner.isEmpty())
            QDir().mkpath(ordner);
        {
            // The inner block destroys the writer, so the file is complete and closed before
            // PdfDokumentInfoSetzen reopens it and appends to its end.
            QPdfWriter writer(Optionen.DateiName);
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
            // The layout unit is 1/96 inch, so the device factor in GridSeitenZeichnen becomes 1.
            writer.setResolution(96);
            writer.setTitle(Optionen.TabellenName);
            QString version;
            if (const TGlobal *g = Global(); g && g->glFrontend)
                version = g->glFrontend->ftVersion;
            writer.setCreator(QStringLiteral("Ferolt Warenwirtschaft Version %1").arg(version));
            GridSeitenZeichnen(grid, Optionen, &writer);
        }
        QString vorname, nachname;
        if (gridAktionsDienste().benutzer)
            gridAktionsDienste().benutzer(vorname, nachname);
        QString version;
        if (const TGlobal *g = Global(); g && g->glFrontend)
            version = g->glFrontend->ftVersion;
        PdfDokumentInfoSetzen(Optionen.DateiName, Optionen.TabellenName, Optionen.TabellenName,
                              QStringLiteral("Benutzer: %1").arg(nachname),
                              QStringLiteral("Ferolt Warenwirtschaft Version %1").arg(version));
    }
    // An empty function installed through setzePdfOeffner turns the opening off.
    if (Optionen.PDFNachErzeugungAnzeigen && pdfOeffner())
        pdfOeffner()(Optionen.DateiName);
    if (!ordner.isEmpty())
        ExportOrdnerOeffnenFragen(Optionen.DateiName);
}

// Hands back the previous function so that the caller can put it in again afterwards.
std::function<void(const QString &)> setzePdfOeffner(std::function<void(const QString &)> oeffner)
{
    return std::exchange(pdfOeffner(), std::move(oeffner));
}

// Leaves the existing bytes as they are and appends a new Info object, a cross-reference section
// for it and a new trailer. Readers start at the last startxref, so the new trailer takes effect.
bool PdfDokumentInfoSetzen(const QString &datei, const QString &titel, const QString &thema, const QString &autor,
                           const QString &ersteller)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    const QByteArray inhalt = f.readAll();
    const qsizetype start = inhalt.lastIndexOf("startxref");
    const qsizetype trailer = inhalt.lastIndexOf("trailer");
    // Needs a classic trailer in front of the last startxref. A file without one returns false
    // before anything is written, as does one whose Size, Root or offset cannot be read below.
    if (start < 0 || trailer < 0 || trailer > start)
        return false;
    const QByteArray dict = inhalt.mid(trailer, start - trailer);
    const QRegularExpression groesse(QStringLiteral("/Size\\s+(\\d+)"));
    const QRegularExpression wurzel(QStringLiteral("/Root\\s+(\\d+\\s+\\d+)\\s+R"));
    const QString d = QString::fromLatin1(dict);
    const auto g = groesse.match(d);
    const auto w = wurzel.match(d);
    bool ok = false;
    // Skips the nine letters of "startxref"; the first line after them is the byte offset of the
    // present cross-reference table.
    const qint64 vorher = inhalt.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!g.hasMatch() || !w.hasMatch() || !ok)
        return false;
    // Size is one more than the highest object number and so the first free one: with Size 25 the
    // Info object becomes 25 and the new Size 26.
    const int nummer = g.captured(1).toInt();
    QByteArray anhang = "\n";
    // Offsets count from the start of the file. The appended part begins with a line break, so in
    // a file of 1000 bytes the object starts at 1001. Any text put in front of it has to be added
    // before this line.
    const qint64 objektStelle = inhalt.size() + anhang.size();
    anhang += QByteArray::number(nummer) + " 0 obj\n<<\n/Title " + pdfText(titel) + "\n/Subject " + pdfText(thema)
              + "\n/Author " + pdfText(autor) + "\n/Creator " + pdfText(ersteller) + "\n/Producer "
              + pdfText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())) + "\n>>\nendobj\n";
    const qint64 xrefStelle = inhalt.size() + anhang.size();
    // A section with a single entry. PDF requires exactly 20 bytes per entry, so the ten-digit
    // padding and the space before the line break have to stay.
    anhang += "xref\n" + QByteArray::number(nummer) + " 1\n"
              + QByteArray::number(objektStelle).rightJustified(10, '0') + " 00000 n \n";
    // Prev leads to the old table, through which readers still find all earlier objects; Root is
    // repeated because each trailer needs it.
    anhang += "trailer\n<<\n/Size " + QByteArray::number(nummer + 1) + "\n/Root " + w.captured(1).toLatin1()
              + " R\n/Info " + QByteArray::number(nummer) + " 0 R\n/Prev " + QByteArray::number(vorher)
              + "\n>>\nstartxref\n" + QByteArray::number(xrefStelle) + "\n%%EOF\n";
    f.seek(inhalt.size());
    return f.write(anhang) == anhang.size();
}
