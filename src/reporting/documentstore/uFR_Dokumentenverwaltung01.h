#pragma once

// The document store's frame: one tab per store kind in the work area "Dokumentenverwaltung", or
// the documents of one owner in an editor's tab; the list with its preview, the note, the disk
// browser to drag files from, and the actions that add, edit, delete, open and mail stored files.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "ui/grids/ListPage.h"

#include <QList>
#include <memory>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTreeView;
class TDokumentVorschau;
class TEmailVersand;

class TFR_DokumentenverwaltungDM : public ListPageData
{
public:
    TFR_DokumentenverwaltungDM();
    ~TFR_DokumentenverwaltungDM() override;

    // The statement and the event of the kind's table, for all its rows or one owner's.
    void pub_DatenZuDokumentArtHolen(TDokumentArt DokumentenArt, int ReferenzID);
    // Hands the file to the mail program, addressed to the owner where the kind has one. Always 0.
    int pub_DokumentPerEmailSenden(const QString &Datei, int ReferenzID);

    TDokumentArt UebergebeneDokumentArt = dkaAlle;
    TDokumentArt ZuVerwendendeDokumentArt = dkaKunden;
    int ZuVerwendendeReferenzID = 0;
    int AbgefragteReferenzID = 0;
    db::FbTransaction *ZuVerwendendeImportTransaktion = nullptr;
    QString ZuVerwendendeReferenzBezeichnung;
    QString ZuVerwendendeReferenzBezeichnung_Anzeige;
    QString pub_AktuelleDokumentenTabelle;
    bool SchreibschutzAktiv = false;
    std::unique_ptr<TEmailVersand> pub_EmailVersand;
};

class TFR_Dokumentenverwaltung01 : public ListPageFrame
{
    Q_OBJECT
public:
    explicit TFR_Dokumentenverwaltung01(TFR_DokumentenverwaltungDM &dm, QWidget *parent = nullptr);
    ~TFR_Dokumentenverwaltung01() override;

    TFR_DokumentenverwaltungDM &DM() const { return m_dm; }
    // The tabs of the active kinds (or the owner's kind), else the notice.
    void TabsEinrichten();
    void ActionsDeAktivieren() override;
    void FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID) override;
    void FrameAktivieren(bool Aktiv) override;
    // F2 to F5 while the frame is shown.
    void ShortcutsSetzen(bool Setzen);
    void VorschauAnzeigen();
    // The files dropped from the disk browser; folders walked (links not followed).
    int DateienAblegen(const QStringList &Pfade, const QString &Quellordner);
    // The focused row's file: a link's own path, else below the documents folder.
    QString aktuelleDatei() const;
    // The kind a tab of the tab row stands for.
    static TDokumentArt TabZuDokumentArt(int Tab);
    bool ohneRecht() const { return m_ohneRecht; }
    bool hinweisAngezeigt() const;
    // One stored file has the focus (none or several selected: no).
    bool einDokumentImFokus() const;

    QAction *ActionNeuErstellen;
    QAction *ActionNeuImportieren;
    QAction *ActionNeuEinscannen;
    QAction *ActionBearbeiten;
    QAction *ActionLoeschen;
    QAction *ActionDokumentOeffnen;
    QAction *ActionDokumentPerEmailSenden;
    QAction *ActionDateipfadOeffnen;
    QAction *ActionVorschauAktualisieren;
    QAction *ActionEinstellungen;
    QAction *FileOpenWith1;
    QTabBar *RzPageControlDokumente;
    // The tabs on several lines (the store's setting "mehrzeilige Ansicht"); the tab bar above then
    // keeps the state and is hidden.
    QWidget *RzTabZeilen;
    QLabel *LabelHinweis;
    QLabel *LabelEinstellungenDokumentenverwaltung;
    QLabel *LabelSpeicherort;
    QTabWidget *cxPageControlDetails;
    TDokumentVorschau *Vorschau;
    QPlainTextEdit *cxDBMemoAnmerkungen;
    QSplitter *RzSplitterDokumente;
    QLineEdit *VirtualExplorerComboboxPfad;
    QTreeView *VirtualExplorerTreeview;
    QListView *VirtualExplorerListview;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void beforeOpen() override;

private:
    // The frame's parts, built in the order they stand.
    void buildActions();
    void buildTabRow();
    QWidget *buildListPage();
    QWidget *buildLinkPanel(QWidget *liste);
    QWidget *buildDocumentPanes(QWidget *liste);
    QWidget *buildNoticePage();
    void buildPopupMenu();
    void connectActions();
    void buildListView();
    void tabZeilenAufbauen();
    struct Store;
    void RzPageControlDokumenteChange();
    void hinweisZeigen(const QString &Text, bool Verweis);
    void titelSetzen();
    int DokumentHinzufuegen(TDokumentHerkunft Herkunft, const QStringList &Dateien, const QString &Quellordner);
    void Bearbeiten();
    void Loeschen();
    void Oeffnen();
    void OeffnenMit();
    void EinstellungenBearbeiten(bool MitTransaktion);
    void festplatteAktivieren();
    // Runs a document action unless one runs already.
    template <class F>
    void einmal(F &&f);

    TFR_DokumentenverwaltungDM &m_dm;
    QStackedWidget *m_inhalt;
    QFileSystemModel *m_ordner = nullptr;
    QFileSystemModel *m_dateien = nullptr;
    std::unique_ptr<Store> m_store;
    QList<QAction *> m_dokumentAktionen;
    bool m_ohneRecht = false;
    bool priv_DokumentAktionWirdAusgefuehrt = false;
    bool m_eingerichtet = false;
};

// Shows the frame in the parent (made there, or re-pointed when it is there already): the
// kinds' tabs for dkaAlle, else the owner's documents. The frame, null without one.
QWidget *DokumentenverwaltungFrameErzeugen(db::FbTransaction *Transaktion, QWidget *Parent, TDokumentArt DokumentArt, int ReferenzID,
                                           bool SchreibschutzAktiv);
void DokumentenverwaltungFrameFreigeben();
void DokumentenverwaltungDatenmodulFreigeben();
void DokumentenverwaltungShortcutsSetzen(bool Setzen);
// The frame last made, while it exists.
TFR_Dokumentenverwaltung01 *DokumentenverwaltungFrame();
// The contact's and the product's editor tab "Dokumente".
void DokumentenverwaltungSeitenInstallieren();

// A desktop program that opens a MIME type: its name and its command.
struct TDesktopAnwendung
{
    QString Name;
    QString Befehl;
};
// The programs whose desktop files name the file's type.
QList<TDesktopAnwendung> DesktopAnwendungenZuDatei(const QString &Datei);
// The program and its arguments for the file: field codes replaced, no shell involved.
QStringList DesktopBefehlZerlegen(const QString &Befehl, const QString &Datei);
