#pragma once

// The preview of one stored file: pictures, PDF (page 1 first), plain text and XML, and HTML
// that loads nothing from anywhere; other formats, an empty picture or a read error leave only
// the caption. A missing file shows its notice with the possible causes.

#include <QStackedWidget>

class QLabel;
class QPlainTextEdit;
class QPdfDocument;
class QPdfView;
class QTextBrowser;

class TDokumentVorschau : public QStackedWidget
{
    Q_OBJECT
public:
    enum class Art { Keine, Bild, Pdf, Text, Html, DateiFehlt };

    explicit TDokumentVorschau(QWidget *parent = nullptr);
    ~TDokumentVorschau() override;

    // Which preview a file's extension gets (Keine for the formats not shown).
    static Art ArtZuDatei(const QString &Datei);
    // Shows the file; false (the caption shown) when it cannot be.
    bool Laden(const QString &Datei);
    // Reloads the shown file in place; without one nothing happens.
    void Aktualisieren();
    void Schliessen();
    void DateiFehltAnzeigen();
    void setCaption(const QString &Text);

    Art aktuelleArt() const { return m_art; }
    QString geladeneDatei() const { return m_datei; }
    QLabel *caption() const { return m_caption; }
    QLabel *bild() const { return m_bild; }
    QPdfDocument *pdf() const { return m_pdf; }
    QPlainTextEdit *text() const { return m_text; }
    QTextBrowser *html() const { return m_html; }
    QTextBrowser *hinweis() const { return m_hinweis; }

private:
    QLabel *m_caption;
    QLabel *m_bild;
    QPdfDocument *m_pdf;
    QPdfView *m_pdfView;
    QPlainTextEdit *m_text;
    QTextBrowser *m_html;
    QTextBrowser *m_hinweis;
    Art m_art = Art::Keine;
    QString m_datei;
};
