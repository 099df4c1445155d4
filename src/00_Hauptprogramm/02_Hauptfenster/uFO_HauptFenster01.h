#pragma once

#include <functional>

// The main window: navigation bar with the user box on the left, one work area at a time in
// the content panel, the company in the status bar; the start sequence, the view switch, the
// company switch and the menu commands.

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QGroupBox;
class QToolButton;
class PropertiesStore;
class TAlertWindow;
class TFO_HauptdatenModulDM;
class TBenutzerNachrichten;
class TNavigationBar;
class TGridActionsBereitstellen;
class TBenutzerrechteAbgleich;
namespace grid {
class GridControl;
}

// Set by the start-mode dispatch before the window is made: a normal start (no backup or
// online-update run). The window's creation, showing, idle work and closing act only then.
bool &NormalerProgrammStart();

class TFO_HauptFenster01 : public QMainWindow
{
    Q_OBJECT
public:
    // The desktop session ends (log-out, shut-down) while editors are open: each asks about its
    // unsaved changes as on "Beenden"; false when one was kept open, and the session's end is cancelled.
    bool SitzungsEndeFragen();
    // programmOrdner: the program folder of the main data module (empty: the running program's).
    explicit TFO_HauptFenster01(const QString &programmOrdner = QString());
    ~TFO_HauptFenster01() override;

    // The window shown now, or nullptr.
    static TFO_HauptFenster01 *instance();

    // Start sequence.
    void FormShow();
    void NachAnmeldungAusfuehren();
    std::uint8_t DatenbankUpdateAbfragen();
    int BedienelementeFreigeben(bool enabled);
    void LeerlaufAufgabenAusfuehren();
    void OnlineUpdatePruefungAnstossen();
    void BenutzerNachrichtenAnzeigen(TBenutzerNachrichten *sender);

    // The user's favourites in the group "Favoriten": read and shown; a click switches to the
    // favourite's area (after its list right) or runs its action.
    void FavoritenAnzeigen();
    void FavoritAngeklickt(QListWidgetItem *item);
    // Backup (1) or restore (2) with the company logged off meanwhile; true when an older
    // database version was restored (the program must restart, the company stays logged off).
    bool DatensicherungMitAbmeldung(int art);

    // View switch.
    int AnsichtsbereichWechseln(int A, int status, bool keineAnmeldung, int c1, int c2);
    int AnsichtsbereichSchliessen();
    void AlleAnsichtsbereicheSchliessen();
    void NavigationsEintragMarkieren();
    void VorgangsAnsichtWechseln(QObject *sender, int art);
    int MandantenMenuAufbauen();
    void MandantenMenuEintragKlick(QAction *item);

    // The logon area hands over the password of a logon that went through, so a company switch
    // can log the same user on again (the database keeps only a verifier); kept enciphered.
    void AnmeldeKennwortMerken(const QString &kennwort);

    // The action of that name (the Parts' action names), nullptr when none.
    QAction *Aktion(const QString &name) const { return m_aktionen.value(name); }
    const QHash<QString, QAction *> &Aktionen() const { return m_aktionen; }

    bool UpdateErforderlich = false;
    bool EinrichtungsassistenWurdeSchonAngezeigt = false;
    // The slot numbers of the companies whose set-up this process showed already.
    QList<int> EinrichtungGezeigtFuerMandanten;
    bool OnlineDiensteFrageWurdeSchonAngezeigt = false;
    bool ThreadAufgabeAnlegenSchonAufgerufen = false;
    int AktuellerAnsichtsbereichsIndex = 0;
    int AnsichtsbereichsIndexFuerHauptAnsichtsMenuItem = 0;
    bool AnsichtsBereichsWechselFindetStatt = false;
    bool AdvAlertWindowAnchorAngeklickt = false;

    QWidget *RzPanelHeader = nullptr;
    QWidget *RzPanelNavigation = nullptr;
    QWidget *RzSpacer1 = nullptr;
    QWidget *PanelContainer = nullptr;
    TNavigationBar *dxNavBarHauptNavigation = nullptr;
    QListWidget *cxListViewFavoriten = nullptr;
    QGroupBox *AdvSmoothPanelAbmeldung = nullptr;
    QLabel *RzLabelBenutzerName = nullptr;
    QLabel *RzLabelBenutzerGruppe = nullptr;
    QToolButton *cxButtonBenutzerverwaltung = nullptr;
    QToolButton *cxButtonBenutzerabmeldung = nullptr;
    QLabel *RzStatusPaneAngemeldeteDatenbank = nullptr;
    QToolButton *RzGlyphStatusHinweisOnlineUpdate = nullptr;
    TAlertWindow *AdvAlertWindowOnlineUpdate = nullptr;
    QMenu *MenuFerolt = nullptr;
    QMenu *MenuItemMandantenauswahl = nullptr;
    QMenu *Ansicht1 = nullptr;
    QMenu *MenuKleinstammdaten = nullptr;
    QMenu *MenuWarenbuchungen = nullptr;
    QMenu *MenuEinstellungen = nullptr;
    QMenu *MenuServiceUndHilfe = nullptr;

    // The "Ansicht" menu emptied and filled with the grid entries of a list page's grid (none:
    // emptied and disabled). Data and overview kinds as the Vocabulary's ordinals.
    void HauptAnsichtsMenuAktualisieren(grid::GridControl *grid, const QString &exportName, int datenArt,
                                        int uebersichtsArt);
    TGridActionsBereitstellen *GridAktionen() const { return m_gridAktionen.get(); }
    // Disables the entries whose window does not exist yet; the navigation follows its actions.
    void AktionenOhneFensterSperren();
    void NavigationAbgleichen();

    // The page shown in the content panel, nullptr when none.
    QWidget *AktuelleSeite() const { return m_seite; }

    // Navigation pane and alert window (MainWindowLayout.cpp).
    void dxNavBarHauptNavigationNavigationPaneCollapsed();
    void dxNavBarHauptNavigationNavigationPaneExpanded();
    void AdvAlertWindowOnlineUpdateAutoHide();
    void AdvAlertWindowOnlineUpdateClose();
    void AdvAlertWindowOnlineUpdateShowMessage();
    void RzGlyphStatusHinweisOnlineUpdateClick();
    // Help command 13 (F1) shows the help of the control under the mouse; other commands are
    // left to the default handling (false).
    bool FormHelp(quint16 Command, int Data, bool &CallHelp);

    // Stores ActiveGroupIndex of the navigation bar, under the window's name.
    PropertiesStore *cxPropertiesStoreHauptFenster() const { return m_eigenschaften.get(); }

    // The top-left corner that centres a window frame of that size on the available screen
    // area; a frame larger than the area keeps its title bar on the screen.
    static QPoint centredPosition(const QRect &available, const QSize &frame);
    // Places the window at a stored geometry, kept on the screen; false for an empty one.
    bool GeometrieSetzen(QRect geometrie, bool maximiert);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Construction (MainWindowLayout.cpp).
    void FensterAufbauen();
    void MenuesAufbauen();
    void AktionenAnlegen();
    QAction *neueAktion(const QString &name, const QString &titel, const QString &kategorie);
    void AktionsSichtbarkeitSetzen();
    void DiensteVerbinden();
    // The main window's grid-entry provider and the list pages' callback (MainWindowGridMenu.cpp).
    void GridMenuEinhaengen();
    void GridMenuAushaengen();
    // Empties and disables the "Ansicht" menu when the page in front has no grid.
    void AnsichtsMenuZuruecksetzen();
    void AnsichtsMenuFreigeben(bool an);
    bool AnsichtsMenuHatGrid() const;
    // Takes the entries out of "Ansicht"; they are freed once none of them can be running.
    void AnsichtsMenuLeeren();
    void AlteAnsichtsEintraegeFreigeben();
    void placeUserButtons();
    void centreOnScreen();
    void MindestgroesseAufDenBildschirm();
    static constexpr QSize Mindestgroesse{1024, 768};
    bool ArbeitsplatzGeometrieWiederherstellen();
    void ArbeitsplatzGeometrieSpeichern();
    void windowRestored();
    void windowMinimised();

    // Actions (MainWindowActions.cpp).
    void BereichsAktionAusfuehren(int bereich);
    bool RechtVorhanden(bool recht);
    // The Administrator logged on with the installation's initial password sets a new one first;
    // false when he did not.
    bool StartkennwortErsetzt();
    void ActionBenutzerAbmeldungExecute();
    // Before ending or logging off: each open editor (the modal windows, topmost first) is closed
    // as its close box does, so one with unsaved changes asks "Daten geändert...". True when none
    // was open. Otherwise the open ones were asked, and when all closed, weiter runs once their
    // windows' loops have ended; an editor kept open ("Abbrechen") cancels it.
    bool OffeneEditorenBeenden(std::function<void()> weiter);
    // Each open editor closed as its close box does, topmost first: false when one stays open.
    bool OffeneEditorenFragen();
    void ActionMandantenVerwaltungAnzeigenExecute();
    void ActionBenutzerVerwaltungAnzeigenExecute();
    void ActionKennwortAendernExecute();
    void ActionHandbuchExecute();
    void ActionHelpDeskAnzeigenExecute();
    void ActionDatenimportExecute();
    void WartungsBefehlAusfuehren(int art);
    void AeltereVersionNeustarten();
    // Selects the favourite of the current area.
    void FavoritMarkieren();
    void AlertAnkerAngeklickt(const QUrl &link);

    // Start (MainWindowStart.cpp).
    void LeerlaufEinhaengen();
    void StartAufgabeAnlegen();
    void StatusPaneSetzen();
    void BenutzerGruppeZeigen();
    void GeloeschterBenutzerAbmelden();
    void NeustartAusloesen();
    // Service & Hilfe → "Onlineupdate" and the alert's link: the right, then the update process.
    void OnlineupdateStarten();

    // Switch helpers (MainWindowViewSwitch.cpp).
    void SeiteSchliessen(int bereich, bool erinnerungenStarten);
    void SeiteAnzeigen(int bereich, int status, bool keineAnmeldung, int c1, int c2);
    void ZurueckZuMandant(int n0, const QString &name);

    std::unique_ptr<TFO_HauptdatenModulDM> m_datenmodul;
    std::unique_ptr<TGridActionsBereitstellen> m_gridAktionen;
    // After the data module, so it goes first: it listens on the main connection.
    std::unique_ptr<TBenutzerrechteAbgleich> m_rechteAbgleich;
    // Entries taken out of "Ansicht" while one of them may still run (its
    // questions run event loops in which the list refreshes the menu).
    QList<QPointer<QObject>> m_alteAnsichtsEintraege;
    bool m_ansichtsEintragKannLaufen = false;
    std::unique_ptr<PropertiesStore> m_eigenschaften;
    // Set once a logon restored the store: only then is there a user to store it for.
    bool m_eigenschaftenGeladen = false;
    QHash<QString, QAction *> m_aktionen;
    QWidget *m_seite = nullptr;
    bool m_ersteAnzeige = true;
    bool m_leerlaufEingehaengt = false;
    // The password typed at the last logon, enciphered, kept for logging the same user on after
    // a company switch (the stored column holds only a verifier); "" while nobody is logged on.
    QString m_anmeldeKennwort;
    // The kept password deciphered, for the switch's logon only.
    QString AnmeldeKennwort() const;
    friend class MainWindowTestAccess;
};
