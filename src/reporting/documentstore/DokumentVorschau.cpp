/*
 * Shows one stored file in a stack of pages, one page each for caption, picture, PDF, text, HTML
 * and the missing-file notice. Laden first resets everything through Schliessen, picks the kind
 * from the file's ending, fills the matching page and brings it to the front. Kind and path are
 * recorded only after success, so an early return leaves the caption and an empty path.
 * Aktualisieren relies on that path to load the same file again.
 */
#include "DokumentVorschau.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextBrowser>

namespace {

// A browser that fetches nothing: no pictures, style sheets or links of the page, local or remote.
class AbgeschotteterBrowser : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // QTextBrowser asks here for the resources a page refers to, and an invalid QVariant means
    // none was found. The page itself still shows, because setHtml passes its text in directly.
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// An ending listed here only leads to an attempt: QImageReader must also have a decoder for the
// format, otherwise Laden returns false.
const QStringList &bildEndungen()
{
    static const QStringList l = QStringLiteral("bmp,ico,wmf,emf,jpg,jpeg,jpe,jfif,png,gif,rle,dib,tga,tif,tiff,psd,fax,eps,icb,win,vst,vda,"
                                                "pcx,pcc,rpf,rla,sgi,rgba,rgb,bw,pdd,ppm,pgm,pbm,cel,pic,pcd,cut,pal,psp,jp2,jpc,pnm,ras,mis,"
                                                "ani,cur,webp,svg")
                                     .split(QLatin1Char(','));
    return l;
}

const QStringList &textEndungen()
{
    static const QStringList l = QStringLiteral("txt,text,log,ini,inf,cfg,conf,csv,tsv,xml,xsl,json,md,sql,bat,sh,nfo,diz,reg").split(QLatin1Char(','));
    return l;
}

const QStringList &htmlEndungen()
{
    static const QStringList l = QStringLiteral("htm,html,xhtml,shtml,shtm,stm").split(QLatin1Char(','));
    return l;
}

} // namespace

TDokumentVorschau::TDokumentVorschau(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("ATViewerVorschau"));
    // The first page added to a QStackedWidget becomes the current one, so a new preview starts
    // with the caption.
    m_caption = new QLabel(QStringLiteral("(keine Vorschau möglich)"), this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true);
    addWidget(m_caption);
    auto *scroll = new QScrollArea(this);
    m_bild = new QLabel(scroll);
    m_bild->setAlignment(Qt::AlignCenter);
    scroll->setWidget(m_bild);
    scroll->setWidgetResizable(true);
    // Being the second page added, this one has index 1, which Laden uses to show a picture; a
    // page inserted before it would break that.
    addWidget(scroll);
    m_pdf = new QPdfDocument(this);
    m_pdfView = new QPdfView(this);
    m_pdfView->setDocument(m_pdf);
    m_pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    addWidget(m_pdfView);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    addWidget(m_text);
    m_html = new AbgeschotteterBrowser(this);
    m_html->setOpenLinks(false);
    m_html->setOpenExternalLinks(false);
    addWidget(m_html);
    m_hinweis = new QTextBrowser(this);
    m_hinweis->setObjectName(QStringLiteral("cxRichEditDateiNichtGefunden"));
    m_hinweis->setOpenLinks(false);
    addWidget(m_hinweis);
}

TDokumentVorschau::~TDokumentVorschau() = default;

TDokumentVorschau::Art TDokumentVorschau::ArtZuDatei(const QString &datei)
{
    // Only the part after the last dot counts, in lower case: "Plan.v2.PDF" gives "pdf". A name
    // without an ending gives an empty string, which is in none of the lists and ends as Keine.
    const QString e = QFileInfo(datei).suffix().toLower();
    if (e == QLatin1String("pdf"))
        return Art::Pdf;
    if (bildEndungen().contains(e))
        return Art::Bild;
    if (textEndungen().contains(e))
        return Art::Text;
    if (htmlEndungen().contains(e))
        return Art::Html;
    return Art::Keine;
}

void TDokumentVorschau::setCaption(const QString &text) { m_caption->setText(text); }

void TDokumentVorschau::Schliessen()
{
    m_pdf->close();
    m_bild->clear();
    m_text->clear();
    m_html->clear();
    m_art = Art::Keine;
    m_datei.clear();
    setCurrentWidget(m_caption);
}

void TDokumentVorschau::DateiFehltAnzeigen()
{
    // Must come first, as it selects the caption and resets the kind. The path stays empty
    // afterwards, so Aktualisieren leaves the notice standing.
    Schliessen();
    m_hinweis->setHtml(QStringLiteral(
        "<p></p><p><b>Keine Vorschau möglich: die Datei wurde nicht gefunden!</b></p><p></p><p><u>Mögliche Ursachen:</u></p><ul>"
        "<li>Beim Erstellen des Eintrags wurde ein Dokument ausgewählt, das sich lokal auf einem anderen Computer befindet, auf den Sie "
        "keinen Zugriff haben.</li><li></li><li>Beim Erstellen des Eintrags wurde ein Dokument ausgewählt, das sich an einem Speicherort im "
        "Netzwerk befindet, auf den Sie keinen Zugriff haben oder der auf Ihrem Computer unter einem anderen Laufwerksbuchstaben verbunden "
        "ist.</li><li></li><li>Das Dokument (die Datei) wurde zwischenzeitlich gelöscht.</li></ul>"));
    m_art = Art::DateiFehlt;
    setCurrentWidget(m_hinweis);
}

bool TDokumentVorschau::Laden(const QString &datei)
{
    Schliessen();
    const QFileInfo info(datei);
    const Art art = ArtZuDatei(datei);
    // A missing file shows just the caption here; the notice appears only when DateiFehltAnzeigen
    // is called.
    if (art == Art::Keine || !info.isFile())
        return false;
    switch (art) {
    case Art::Bild: {
        // An empty picture file is not read at all.
        if (info.size() <= 0)
            return false;
        QImageReader r(datei);
        // Applies the orientation stored in the picture, so that a photo taken sideways appears
        // upright.
        r.setAutoTransform(true);
        const QImage b = r.read();
        if (b.isNull())
            return false;
        m_bild->setPixmap(QPixmap::fromImage(b));
        setCurrentIndex(1);
        break;
    }
    case Art::Pdf:
        if (m_pdf->load(datei) != QPdfDocument::Error::None || m_pdf->pageCount() < 1) {
            m_pdf->close();
            return false;
        }
        // Pages count from 0; the jump keeps a new document from opening at the position reached
        // in the previous one.
        m_pdfView->pageNavigator()->jump(0, {}, 0);
        setCurrentWidget(m_pdfView);
        break;
    case Art::Text:
    case Art::Html: {
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // Reads at most 8,388,608 bytes, so a larger file shows only its beginning. An empty file
        // gives a blank page and still counts as loaded.
        const QString inhalt = QString::fromUtf8(f.read(8 * 1024 * 1024));
        if (art == Art::Text) {
            m_text->setPlainText(inhalt);
            setCurrentWidget(m_text);
        } else {
            m_html->setHtml(inhalt);
            setCurrentWidget(m_html);
        }
        break;
    }
    default: return false;
    }
    m_art = art;
    m_datei = datei;
    return true;
}

void TDokumentVorschau::Aktualisieren()
{
    // The copy is needed because Laden takes a reference and its first step, Schliessen, clears
    // m_datei. If the reload fails, the path stays empty and further calls do nothing.
    if (!m_datei.isEmpty())
        Laden(QString(m_datei));
}
