/*
 * Builds an .xls workbook in memory from the active view of a grid and puts it on disk only when
 * no cell failed. GridExportQuelle loads the rows and chooses the columns; the export then walks
 * the rows, moves to a further sheet when one is full, shades group rows and picks for each cell
 * between shown text, converted text, picture, number and date. An error inside a cell only sets a
 * flag, which is evaluated after the walk. Sheet capacity, file opener and amount pattern are
 * function-local statics that the setters replace for the whole process.
 */
#include "GridExportExcel.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "GridExportFrame.h"
#include "GridExportValues.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/workbook/XLSCells.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImage>
#include <QUrl>
#include <cmath>
#include <stdexcept>

using grid::EditorKind;
using grid::GridColumn;

namespace {

// Row 0 of a sheet holds the captions, so 65535 data rows fill the 65536 rows of a BIFF8 sheet.
int &zeilenJeBlatt()
{
    static int n = 65535;
    return n;
}

ExcelDateiOeffner &dateiOeffner()
{
    // A failure to open is ignored; the open-folder question follows all the same.
    static ExcelDateiOeffner o = [](const QString &datei) {
        if (!MeldungKeinProgrammFuerDatei(datei))
            QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
    };
    return o;
}

std::function<QString()> &betragsFormat()
{
    static std::function<QString()> f;
    return f;
}

// Silver in the workbook library's palette numbering.
constexpr int GruppenFarbe = 15;

// Editors whose cells get the text the list shows. GridExportQuelle gives ImageComboBox the
// plain-value rule, so without its entry here the raw value would be written.
bool anzeigeText(EditorKind k)
{
    return k == EditorKind::ExtLookupComboBox || k == EditorKind::LookupComboBox || k == EditorKind::CheckBox
           || k == EditorKind::ImageComboBox;
}

bool umbrechen(EditorKind k)
{
    return k == EditorKind::Memo || k == EditorKind::RichEdit || k == EditorKind::RichViewBlob;
}

// The list's display format as a workbook format. The list shows a percent sign after the number,
// where the workbook's multiplies it by 100; a comma anywhere groups thousands in the list, in the
// workbook only between digits (",0.0" wrote a comma before the number).
QString mappenFormat(const QString &anzeigeFormat)
{
    // ",0.0" becomes "#,0.0", while "#,##0.00" stays as it is because its comma already follows a
    // '#'.
    QString format;
    bool zitat = false;
    for (const QChar c : anzeigeFormat) {
        // Quoted literals are copied unchanged, so a percent sign already in quotes gets no second
        // pair. The flag flips before the test below, whose second condition lets the closing
        // quote through.
        if (c == QLatin1Char('"'))
            zitat = !zitat;
        if (zitat || c == QLatin1Char('"'))
            format += c;
        else if (c == QLatin1Char('%'))
            format += QStringLiteral("\"%\"");
        else if (c == QLatin1Char(',') && !format.endsWith(QLatin1Char('#')) && !format.endsWith(QLatin1Char('0')))
            format += QStringLiteral("#,");
        else
            format += c;
    }
    return format;
}

// Reuses an equal format of the workbook, so that cells looking up a format one by one do not fill
// the table with duplicates. The comparison runs on the translated format.
int formatPosition(xls::TWorkbook &wb, const QString &anzeigeFormat)
{
    const QString format = mappenFormat(anzeigeFormat);
    xls::TFormatStrings &f = wb.FormatStrings();
    for (int i = 0; i < f.FormatsCount(); ++i)
        if (f.GetFormat(i).FormatString.compare(format, Qt::CaseInsensitive) == 0)
            return i;
    return f.AddFormat(format);
}

// The value's own type is not enough: a whole number in a Float or Currency column must take the
// number branch too.
bool istGleitkomma(const QVariant &v, bool gleitkommaSpalte)
{
    const int t = v.metaType().id();
    return t == QMetaType::Double || t == QMetaType::Float || gleitkommaSpalte;
}

// The blob as a picture the workbook takes (JPEG or PNG as they are, anything else Qt reads as
// PNG); raises for a blob that is no picture.
QByteArray bildDaten(const QVariant &wert, QSize &groesse)
{
    // Even a blob that is passed on unchanged is decoded, which proves that it is a picture and
    // yields its size. The error thrown here ends in the handler of the single cell.
    const QByteArray bytes = wert.toByteArray();
    QImage bild;
    if (bytes.isEmpty() || !bild.loadFromData(bytes))
        throw std::runtime_error("kein Bild");
    groesse = bild.size();
    if (bytes.startsWith("\xFF\xD8") || bytes.startsWith("\x89PNG"))
        return bytes;
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return png;
}

struct ZustandZurueck
{
    grid::GridView *v;
    int oben, fokus;
    ~ZustandZurueck()
    {
        if (v) {
            v->setTopRowIndex(oben);
            v->setFocusedRowIndex(fokus);
        }
    }
};

} // namespace

// The order matters: CONTACT_LABEL is the beginning of the longer markers, so replacing it first
// would leave "Kunde_WITH_NO". With "Kunde", "CONTACT_LABEL : CONTACT_LABEL_WITH_NO ((12))" loses
// its prefix, becomes "Kunde Nr. ((12))" and ends as "Kunde Nr. (12)".
QString LabelMarkenErsetzen(const QString &text, const QString &kontaktWort)
{
    QString t = text;
    const auto ersetzen = [&t](const char *alt, const QString &neu) {
        t.replace(QString::fromLatin1(alt), neu, Qt::CaseInsensitive);
    };
    ersetzen("CONTACT_LABEL : ", QString());
    ersetzen("CONTACT_LABEL_WITH_NO", kontaktWort + QStringLiteral(" Nr."));
    ersetzen("CONTACT_LABEL", kontaktWort);
    ersetzen("POSITION_PRODUCT_LABEL : ", QString());
    ersetzen("POSITION_PRODUCT_LABEL_WITH_NO", QStringLiteral("Produkt Nr."));
    ersetzen("POSITION_PRODUCT_LABEL", QStringLiteral("Produkt"));
    ersetzen("((", QStringLiteral("("));
    ersetzen("))", QStringLiteral(")"));
    return t;
}

// Captions of other lists come back unchanged, doubled brackets included.
QString ExcelGruppenTitel(const QString &titel, TDatenArt art)
{
    if (art == daGekaufteProdukteDerKunden)
        return LabelMarkenErsetzen(titel, QStringLiteral("Kunde"));
    if (art == daGelieferteProdukteDerLieferanten)
        return LabelMarkenErsetzen(titel, QStringLiteral("Lieferant"));
    return titel;
}

// Pictures are shrunk but not enlarged, and fractions of a pixel are cut off. A 400 x 200 picture
// in a column 100 wide becomes 100 x 50, a 200 x 400 one in a row 100 high becomes 50 x 100. Only
// the longer side is measured: the row height does not limit a wide picture.
QSize ExcelBildGroesse(int w, int h, int spaltenBreite, int zeilenHoehe)
{
    if (w > h) {
        const double verhaeltnis = double(h) / w;
        return w > spaltenBreite ? QSize(spaltenBreite, int(spaltenBreite * verhaeltnis)) : QSize(w, int(w * verhaeltnis));
    }
    // Taller and square pictures are fitted to the row height.
    const double verhaeltnis = h > 0 ? double(w) / h : 0;
    return h > zeilenHoehe ? QSize(int(zeilenHoehe * verhaeltnis), zeilenHoehe) : QSize(int(h * verhaeltnis), h);
}

ExcelDateiOeffner setExcelDateiOeffner(ExcelDateiOeffner oeffner)
{
    return std::exchange(dateiOeffner(), std::move(oeffner));
}

// Keeps a function, not a text: it is called for each "ab" price, so a changed pattern takes
// effect without another call here.
void setExcelBetragsFormat(std::function<QString()> format) { betragsFormat() = std::move(format); }

// Zero and negative values restore the full capacity, larger ones are capped. The result is at
// least 1, as the export divides by it.
void setExcelZeilenJeBlatt(int zeilen) { zeilenJeBlatt() = zeilen > 0 ? std::min(zeilen, 65535) : 65535; }

static QString BlattNameZuDatei(const QString &datei)
{
    // What a sheet name may not hold: []:*?/\ and more than 31 characters.
    QString name = QFileInfo(datei).completeBaseName();
    static const QRegularExpression verboten(QStringLiteral("[\\[\\]:*?/\\\\]"));
    name.replace(verboten, QStringLiteral("_"));
    // Outer blanks go before the cut, so they use up none of the 31 characters. A name of blanks
    // only takes the fallback below.
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Tabelle1") : name;
}

// Does nothing without a grid or an active view. One failed cell means that no file is written,
// yet the remaining rows are still processed.
void GridNachExcelExportieren(grid::GridControl *grid, const QString &zielDatei, TDatenArt art)
{
    if (!grid || !grid->activeView())
        return;
    ExportSanduhr sanduhr;
    bool fehlgeschlagen = false;
    QString geschrieben;
    try {
        xls::TXLSFile datei;
        xls::TWorkbook &wb = datei.Workbook();
        FortschrittsAnzeigeStarten(QStringLiteral("Daten exportieren"), QStringLiteral("vorbereiten..."), false, 0, true);
        // The destructor closes the progress display however the try block is left, also by an
        // exception.
        struct FortschrittEnde
        {
            ~FortschrittEnde() { FortschrittsAnzeigeBeenden(); }
        } fortschrittEnde;
        grid::GridView *v = grid->activeView();
        // Read before the source loads the rows. Declared ahead of the source, this guard is
        // destroyed after it and so sets the final position.
        ZustandZurueck zurueck{v, v->topRowIndex(), v->focusedRowIndex()};
        // All rows of the query, not the grid-mode buffer; the source sets top and focus back.
        GridExportQuelle quelle(grid);
        const auto &spalten = quelle.spalten();
        const bool gebunden = quelle.gebunden();
        // Counted only after the source exists, because its constructor loads the missing rows.
        const int n = quelle.zeilenAnzahl();
        const int jeBlatt = zeilenJeBlatt();
        const int zeilenHoehe = grid->rowHeight();
        ExportZellFehler zellFehler;
        // The number format of each column, found or added once (-1 none, -2 not looked up yet).
        QVector<int> formate(spalten.size(), -2);
        int zeitFormat = -1;
        // What each column writes, decided once: the editor kind and a floating-point column.
        QVector<EditorKind> arten(spalten.size());
        QVector<bool> gleitkommaSpalte(spalten.size());
        for (int c = 0; c < spalten.size(); ++c) {
            arten[c] = spalten[c].spalte->editorKind();
            const QString typ = spalten[c].spalte->valueType();
            gleitkommaSpalte[c] = typ == QLatin1String("Float") || typ == QLatin1String("Currency");
        }

        // The sheets are named after the list (the export file's name), further ones numbered.
        const QString listenName = BlattNameZuDatei(zielDatei);
        // Makes sure that the sheet exists and has its captions. 27 characters of the list name, a
        // blank and up to three digits stay within the 31 allowed; the second sheet of "Kunden" is
        // "Kunden 2".
        auto blattFuer = [&](int blattNummer) {
            while (wb.Sheets().Count() <= blattNummer)
                wb.Sheets().Add(QStringLiteral("%1 %2").arg(listenName.left(27)).arg(wb.Sheets().Count() + 1));
            if (blattNummer == 0 && wb.Sheets().Item(0)->Name() != listenName)
                wb.Sheets().Item(0)->SetName(listenName);
            // A missing top left cell marks a sheet without captions, so a repeated request does
            // not write them twice.
            xls::TSheet *b = wb.Sheets().Item(blattNummer);
            if (!b->Cells().FindCell(0, 0) && !spalten.isEmpty())
                for (int c = 0; c < spalten.size(); ++c) {
                    b->Cells().GetCell(0, c)->SetValue(spalten[c].ueberschrift);
                    // The widths of the grid's header cells, once per sheet.
                    b->Columns().GetColumn(c)->SetWidthPx(spalten[c].spalte->width());
                }
            return b;
        };
        // Done before the loop, so a list without rows still gives a workbook with its captions.
        blattFuer(0);
        const QString schritt = QStringLiteral("Datensatz %1 von %2 wird exportiert...");
        FortschrittsAnzeigeStarten(QStringLiteral("Daten exportieren"), schritt.arg(1).arg(n), false, n, true);
        // The progress and its cancel are looked at every so many rows, not for each row.
        constexpr int FortschrittAlle = 1000;
        xls::TSheet *blattZeiger = nullptr;
        int blattNummer = -1;
        for (int i = 0; i < n; ++i) {
            if (i % FortschrittAlle == 0 || i == n - 1) {
                FortschrittsAnzeigeAktualisieren(schritt.arg(i + 1).arg(n), true, i + 1);
                // A cancel only ends the row loop; the rows filled so far still go through the
                // steps after it.
                if (FortschrittAbgebrochen)
                    break;
            }
            // With 65535 rows per sheet, i = 65534 is row 65535 of the first sheet and i = 65535
            // is row 1 of the second. Group rows count like data rows.
            if (i / jeBlatt != blattNummer) {
                blattNummer = i / jeBlatt;
                blattZeiger = blattFuer(blattNummer);
            }
            xls::TSheet &blatt = *blattZeiger;
            const int zeile = i % jeBlatt + 1;
            if (quelle.istGruppenZeile(i)) {
                QString titel = ExcelGruppenTitel(v->groupCaption(i), art);
                if (titel.trimmed().isEmpty())
                    titel = QStringLiteral("(keine Angabe)");
                // The shading covers all exported columns, while the caption stands in the first
                // cell only.
                for (int c = 0; c < spalten.size(); ++c) {
                    xls::TCell *z = blatt.Cells().GetCell(zeile, c);
                    z->SetFillPattern(xls::xlPatternSolid);
                    z->SetFillPatternBGColorIndex(GruppenFarbe);
                }
                xls::TCell *erste = blatt.Cells().GetCell(zeile, 0);
                erste->SetFontBold(true);
                erste->SetValue(titel);
                continue;
            }
            // Must precede the cells: the picture branch reads this height back to fit its
            // picture.
            if (zeilenHoehe > 0)
                blatt.Rows().GetRow(zeile)->SetHeightPx(zeilenHoehe);
            const int satz = quelle.datensatz(i);
            for (int c = 0; c < spalten.size(); ++c) {
                const GridExportQuelle::Spalte &s = spalten[c];
                const QVariant wert = quelle.datensatzWert(satz, s);
                // A null leaves no cell behind, and the conversions below need not deal with it.
                if (wert.isNull())
                    continue;
                try {
                    xls::TCell *z = blatt.Cells().GetCell(zeile, c);
                    const EditorKind k = arten[c];
                    // Tested before the editor kind, so a lookup or code column gets its words
                    // whatever editor it has.
                    if (s.regel == GridExportQuelle::Regel::NachschlageID || s.regel == GridExportQuelle::Regel::Code) {
                        z->SetValue(quelle.text(i, s, wert));
                    } else {
                        if (umbrechen(k))
                            z->SetWrap(true);
                        if (anzeigeText(k)) {
                            z->SetValue(v->displayText(i, s.spalte));
                        } else if (k == EditorKind::RichEdit || (k == EditorKind::RichViewBlob)) {
                            z->SetValue(quelle.text(i, s, wert));
                        } else if (k == EditorKind::BlobImage) {
                            // In an unbound view the picture is left out and its cell has no
                            // value.
                            if (gebunden) {
                                QSize groesse;
                                const QByteArray bild = bildDaten(wert, groesse);
                                const int hoehe = blatt.Rows().GetRow(zeile)->HeightPx();
                                const QSize platz =
                                    ExcelBildGroesse(groesse.width(), groesse.height(), s.spalte->width(), hoehe);
                                QBuffer puffer;
                                puffer.setData(bild);
                                puffer.open(QIODevice::ReadOnly);
                                blatt.Images().AddStretchFromStreamPx(puffer, 0, bild.size(), c, zeile, 0, 0,
                                                                      platz.width(), platz.height());
                            }
                        } else if (gebunden && istGleitkomma(wert, gleitkommaSpalte[c])) {
                            const double d = wert.toDouble();
                            const grid::EditorProperties &ed = s.spalte->editor();
                            // A cell that shows no number (a user who may not see amounts) keeps it out of the file too.
                            if ((ed.onGetDisplayText || ed.onGetRowDisplayText)
                                && GezeigteNachkommastellen(v->displayText(i, s.spalte)) < 0) {
                                z->SetValue(v->displayText(i, s.spalte));
                                z->SetHAlign(xls::xlHAlignRight);
                            } else if (s.abPreis && d < 0) {
                                // -12.5 is written as "ab " and 12.5 in the amount pattern. That
                                // makes the cell a text, which a spreadsheet aligns left by
                                // default, hence the explicit alignment.
                                const QString muster = betragsFormat() ? betragsFormat()() : QString();
                                z->SetValue(QStringLiteral("ab ")
                                            + ferolt::format::formatFloat(muster.isEmpty() ? QStringLiteral("#,0.00") : muster,
                                                                          std::abs(d)));
                                z->SetHAlign(xls::xlHAlignRight);
                            } else {
                                z->SetValue(wert);
                                if (s.zahlFormat.isEmpty() && (ed.onGetDisplayText || ed.onGetRowDisplayText)) {
                                    // A column that formats its cells itself: the places the cell shows
                                    // ("19,90"), where the plain number showed "19,9".
                                    const QString gezeigt = v->displayText(i, s.spalte);
                                    const int stellen = GezeigteNachkommastellen(gezeigt);
                                    // A dot in the shown text is taken as the thousands separator:
                                    // "1.234,50" with its two places gives "#,##0.00", "19,90"
                                    // gives "0.00". The places can differ from cell to cell, so
                                    // this format is not kept per column.
                                    QString format = gezeigt.contains(QLatin1Char('.')) ? QStringLiteral("#,##0") : QStringLiteral("0");
                                    if (stellen > 0)
                                        format += QLatin1Char('.') + QString(stellen, QLatin1Char('0'));
                                    z->SetFormatStringIndex(formatPosition(wb, format));
                                }
                            }
                            // Does not overwrite the cell's own format from above: that one is set
                            // only when zahlFormat is empty, and then the column's entry is -1.
                            if (formate[c] == -2) {
                                const QString &format = s.zahlFormat;
                                formate[c] = format.isEmpty() ? -1 : formatPosition(wb, format);
                            }
                            if (formate[c] >= 0)
                                z->SetFormatStringIndex(formate[c]);
                        } else if (s.nurDatum && wert.metaType().id() == QMetaType::QDateTime) {
                            // A whole-day serial in a date format: the time of a new document's
                            // timestamp made it a fraction.
                            z->SetValue(wert.toDateTime().date());
                        } else if (wert.metaType().id() == QMetaType::QDateTime && wert.toDateTime().time() != QTime(0, 0)) {
                            // The list shows the time too; the workbook's date format hid it.
                            z->SetValue(wert);
                            if (zeitFormat < 0)
                                zeitFormat = formatPosition(wb, QStringLiteral("dd.mm.yyyy hh:mm:ss"));
                            z->SetFormatStringIndex(zeitFormat);
                        } else {
                            z->SetValue(wert);
                        }
                    }
                    // Keeps short values level with the first line of a wrapped memo in the same
                    // row.
                    z->SetVAlign(xls::xlVAlignTop);
                } catch (const xls::EXLSError &e) {
                    fehlgeschlagen = true;
                    // Only a rejected value is remembered with its column. Other workbook errors
                    // prevent the file too, but leave no message.
                    if (e.ErrorCode() == xls::EXLS_BADCELLVALUE)
                        zellFehler.merken(s.ueberschrift, e.message());
                } catch (const std::exception &) {
                    // A picture that cannot be read fails its cell without a message.
                    fehlgeschlagen = true;
                }
            }
        }
        // The wait cursor goes first, so the message box does not appear under it.
        if (zellFehler.aufgetreten) {
            sanduhr.aus();
            zellFehler.melden();
        }
        // Saved to memory first: if the workbook library fails here, the target file has not been
        // touched.
        if (!fehlgeschlagen) {
            QByteArray bytes;
            QBuffer puffer(&bytes);
            puffer.open(QIODevice::WriteOnly);
            datei.SaveToStream(puffer);
            if (!ExportDateiSchreiben(zielDatei, bytes, &geschrieben))
                fehlgeschlagen = true;
        }
    } catch (...) {
        // An unexpected failure abandons the export: nothing is written or reported.
        fehlgeschlagen = true;
    }
    sanduhr.aus();
    if (fehlgeschlagen || geschrieben.isEmpty())
        return;
    // The try block has ended, so the progress display is closed and the grid's position restored
    // before another program starts.
    if (dateiOeffner())
        dateiOeffner()(geschrieben);
    ExportOrdnerOeffnenFragen(geschrieben);
}
