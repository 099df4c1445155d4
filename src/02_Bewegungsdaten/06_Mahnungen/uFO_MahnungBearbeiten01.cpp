/*
 * Runs the editing of existing dunning letters, from the rights check to the output marks that
 * must outlive a cancelled session. MahnungBearbeiten filters the given letters and starts a
 * TFO_MahnungBearbeitenDM, which creates the window and lends it its Marken map. While the preview
 * tab is shown, the print data module reports printed letters to VorgangGedruckt, which notes the
 * marks in the open record and in that map. After a cancel the entry function writes the map to
 * the database again, so the session has to live until then.
 */
#include "uFO_MahnungBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace ferolt::dunning {

namespace {

constexpr documents::TVorgangsArt ArtMahnungFenster = 5;

// Null as long as the main data module does not exist; MahnungBearbeiten tests for this before it
// starts a transaction of its own.
db::FbConnection *verbindungMahnungFenster()
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    return dm ? &dm->IB_ConnectionMain : nullptr;
}

// Runs one update per printed letter, the map key being the letter's ID. It does not commit: that
// is left to whoever owns the transaction.
void markenSchreiben(db::FbTransaction *t, const TAusgabeMarken &Marken)
{
    for (auto it = Marken.cbegin(); it != Marken.cend(); ++it) {
        db::FbQuery q(verbindungMahnungFenster(), t);
        q.sql() << QStringLiteral("update MOV_DUNNINGS set LOCKED = -1, LASTPRINTTEMPLATEID = :VORLAGE, LASTPRINTLAYOUTID = :BRIEF")
                << QStringLiteral("where (ID = :ID)");
        q.param(QStringLiteral("VORLAGE")).setInteger(it->VorlagenID);
        q.param(QStringLiteral("BRIEF")).setInteger(it->BriefpapierID);
        q.param(QStringLiteral("ID")).setInteger(it.key());
        q.execute();
    }
}

} // namespace

// Marken is kept as a reference, so the map must outlive the window. The session owns both the map
// and the call that creates the window.
TFO_MahnungBearbeiten01::TFO_MahnungBearbeiten01(db::FbTransaction *Transaktion, TAusgabeMarken &Marken, QWidget *parent)
    : documenteditors::DocumentEditorWindow(ArtMahnungFenster, Transaktion, parent), m_marken(Marken)
{
    setObjectName(QStringLiteral("FO_MahnungBearbeiten01"));
    shownTabColourSetzen(Qt::red);
    // Letters come from the wizard: no tab makes a new one or copies one.
    tabs()->setTabVisible(tabs()->indexOf(neuSeite()), false);
    tabs()->setTabVisible(tabs()->indexOf(kopierSeite()), false);
    // Its buttons are "Abbrechen", "Speichern" and "Alle Mahnstufen öffnen" only.
    VerknuepfungsKnoepfeAusblenden();
    ButtonAlleMahnstufen = new QPushButton(QStringLiteral("Alle Mahnstufen öffnen"), this);
    ButtonAlleMahnstufen->setObjectName(QStringLiteral("ButtonAlleMahnstufen"));
    // The button row is found by position, as the second item in the layout around
    // ButtonSpeichern. If that item is no box layout, the button is not inserted there, so a
    // changed base layout has to be followed here.
    if (auto *knoepfe = qobject_cast<QBoxLayout *>(ButtonSpeichern->parentWidget()->layout()->itemAt(1)->layout()))
        knoepfe->insertWidget(0, ButtonAlleMahnstufen);
    ButtonSpeichern->setShortcut(Qt::Key_F10);
    ButtonAbbrechen->setShortcut(Qt::Key_F11);
    connect(ButtonAlleMahnstufen, &QPushButton::clicked, this, [this] { AlleMahnstufenOeffnen(); });
    // Every change of tab may change the shown letter, and with it the print handler, the button's
    // state and the write-protection note in the title.
    connect(tabs(), &QTabWidget::currentChanged, this, [this] {
        druckEreignisVerbinden();
        aktionenAktualisieren();
        setWindowTitle(titelText(false));
    });
    // A closed tab frees its letter to be opened again (the base closes it first).
    connect(tabs(), &QTabWidget::tabCloseRequested, this, [this] { aktionenAktualisieren(); });
    aktionenAktualisieren();
}

void TFO_MahnungBearbeiten01::showEvent(QShowEvent *e)
{
    // Shown once every listed letter is open: the button knows which are left.
    aktionenAktualisieren();
    documenteditors::DocumentEditorWindow::showEvent(e);
}

// Handles code -3 alone; other codes pass without a message from this method.
void TFO_MahnungBearbeiten01::saveFailed(documents::TVorgangsArt, processing::DocumentEditingModule &, std::int8_t Code)
{
    // Both "Speichern" and closing a tab with "Ja" stop here; the shown letter lacks its recipient.
    if (Code == -3)
        MeldungHinweis(QStringLiteral("Für diese Mahnung wurde kein Kunde angegeben. Bitte geben Sie mindestens den Nachnamen des "
                                      "Empfängers ein."));
}

QString TFO_MahnungBearbeiten01::titelText(bool Schreibgeschuetzt) const
{
    documents::TVorgangsArt art = ArtMahnungFenster;
    int id = 0;
    processing::DocumentEditingModule *m = nullptr;
    // The title follows the shown letter too: one write-protected letter among several marks the
    // window while its tab is in front.
    const bool gezeigtNurLesen = angezeigterVorgang(art, id, &m) && m && m->SchreibschutzAktiv;
    return (Schreibgeschuetzt || gezeigtNurLesen) ? QStringLiteral("Mahnung bearbeiten (* schreibgeschützt *)")
                                                  : QStringLiteral("Mahnung bearbeiten");
}

QString TFO_MahnungBearbeiten01::tabText(int TabIndex, const QString &Standard) const
{
    // The tab carries the recipient: "MA (Alpenblick Hotel GmbH)".
    const QWidget *seite = tabs()->widget(TabIndex);
    return seite && !seite->windowTitle().isEmpty() ? seite->windowTitle() : Standard;
}

// Fills Liste with the other letters of the shown letter's invoice. False means there is nothing
// to work with: no letter is shown, its head data is closed, it has no invoice ID above 0, or the
// lookup returned something other than 0.
bool TFO_MahnungBearbeiten01::andereMahnungen(TMahnungsListe &Liste) const
{
    documents::TVorgangsArt art = ArtMahnungFenster;
    int id = 0;
    processing::DocumentEditingModule *m = nullptr;
    if (!angezeigterVorgang(art, id, &m) || !m || art != ArtMahnungFenster || id <= 0)
        return false;
    db::DataSet *k = m->KopfDaten();
    const int rechnung = k && k->isOpen() ? k->field(QStringLiteral("INVOICEID")).asInteger() : 0;
    return rechnung > 0 && HoleAndereMahnungenZuRechnung(transaktion(), id, rechnung, Liste) == 0;
}

bool TFO_MahnungBearbeiten01::WeitereMahnstufenVorhanden() const
{
    TMahnungsListe liste;
    if (!andereMahnungen(liste))
        return false;
    const processing::TVorgangsVerarbeitung *r = registryIfAny(ArtMahnungFenster);
    // A letter counts as not open when the registry is missing or gives an index below 0 for its
    // ID. One such letter is enough.
    for (const MahnungsItem &i : liste)
        if (!r || r->indexOfDocumentId(i.ID) < 0)
            return true;
    return false;
}

int TFO_MahnungBearbeiten01::AlleMahnstufenOeffnen()
{
    // The list is read once before the loop, because each letter brought to the front changes
    // which letter andereMahnungen would start from.
    TMahnungsListe liste;
    int geoeffnet = 0;
    // Only from a letter's tab: on the preview it would open beside what is not shown.
    if (modulVonTab(tabs()->currentIndex()) && andereMahnungen(liste))
        for (const MahnungsItem &i : liste)
            if ((!registryIfAny(ArtMahnungFenster) || registryIfAny(ArtMahnungFenster)->indexOfDocumentId(i.ID) < 0)
                && VorgangBearbeitenOeffnen(ArtMahnungFenster, i.ID, 1)) {
                ++geoeffnet;
                // Each letter opened comes to the front, so the last one is shown.
                VorgangWaehlen(ArtMahnungFenster, i.ID, true);
            }
    aktionenAktualisieren();
    // Letters that were already open or could not be opened are not counted, so 0 does not mean
    // that the invoice has no other letters.
    return geoeffnet;
}

void TFO_MahnungBearbeiten01::aktionenAktualisieren()
{
    ButtonAlleMahnstufen->setEnabled(modulVonTab(tabs()->currentIndex()) && WeitereMahnstufenVorhanden());
}

void TFO_MahnungBearbeiten01::druckEreignisVerbinden()
{
    // The handler is set on a print data module that does not belong to this window, so it is
    // claimed each time the preview tab comes to the front.
    if (tabs()->currentWidget() != vorschauSeite())
        return;
    reporting::TFR_VorgangsdruckVorgangDM *dm = reporting::VorgangsdruckVorgangDM();
    if (!dm)
        return;
    // The handler can stay on the data module after this window is gone. The QPointer then turns
    // null and the event is ignored.
    QPointer<TFO_MahnungBearbeiten01> fenster(this);
    dm->VorgangsdruckSperrEvent = [fenster](QObject *, std::uint8_t art, std::int32_t id, std::int32_t brief, std::int32_t vorlage,
                                            bool ausgegeben, bool proforma) {
        // Pro-forma prints, output that did not take place and documents of other kinds leave no
        // marks.
        if (fenster && ausgegeben && !proforma && art == ArtMahnungFenster && id > 0)
            fenster->VorgangGedruckt(id, vorlage, brief);
    };
}

void TFO_MahnungBearbeiten01::VorgangGedruckt(std::int32_t MahnungsID, std::int32_t VorlagenID, std::int32_t BriefpapierID)
{
    processing::TVorgangsVerarbeitung *r = registryIfAny(ArtMahnungFenster);
    processing::DocumentEditingModule *m = r ? r->moduleAt(r->indexOfDocumentId(MahnungsID)) : nullptr;
    db::DataSet *k = m ? m->KopfDaten() : nullptr;
    // The open record takes the marks as well, so that it agrees with what was printed. A
    // write-protected or unopened letter is left alone here but still enters the map below.
    if (k && k->isOpen() && !m->SchreibschutzAktiv) {
        if (!k->isEditing())
            k->edit();
        k->field(QStringLiteral("LOCKED")).setInteger(-1);
        k->field(QStringLiteral("LASTPRINTTEMPLATEID")).setInteger(VorlagenID);
        k->field(QStringLiteral("LASTPRINTLAYOUTID")).setInteger(BriefpapierID);
    }
    // A printed letter stays printed whatever the window's ending.
    m_marken.insert(MahnungsID, {VorlagenID, BriefpapierID});
}

TFO_MahnungBearbeitenDM::TFO_MahnungBearbeitenDM() : documenteditors::DocumentEditorSession(ArtMahnungFenster) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_MahnungBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_MahnungBearbeiten01>(Transaktion, Marken);
}

// Takes the highest ID among the open letters, not the one edited last: with letters 12, 15 and 9
// open the result is 15.
void TFO_MahnungBearbeitenDM::afterOkCommitted(documenteditors::DocumentEditorWindow &Fenster)
{
    const processing::TVorgangsVerarbeitung *r = Fenster.registryIfAny(ArtMahnungFenster);
    ZuletztErstellteMahnungsID = r ? r->highestDocumentId() : -2;
}

int MahnungBearbeiten(db::FbTransaction *Transaktion, const TMahnungsListe &Mahnungen)
{
    const GridAktionsDienste &d = gridAktionsDienste();
    // A rights service that is not set counts as a refusal.
    if (!d.rechtErteilt || !d.rechtErteilt(documents::VorgangsArtTraits(ArtMahnungFenster)->Recht("Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -2;
    }
    documents::TEditorVorgangsListe liste;
    // Letters already being edited and IDs of 0 or less are dropped. If nothing remains, no window
    // opens.
    for (const MahnungsItem &m : Mahnungen)
        if (!m.InBearbeitung && m.ID > 0)
            liste << documents::TBestellItem{m.ID, false};
    if (liste.isEmpty())
        return -2;
    // One window per call, with its own marks.
    TFO_MahnungBearbeitenDM sitzung;
    const int r = sitzung.Bearbeiten(Transaktion, liste, false, {});
    // Any result but a cancel ends here. The ID is still -2 unless afterOkCommitted has set it.
    if (r != documents::EditorAbgebrochen)
        return sitzung.ZuletztErstellteMahnungsID;
    // The rollback took the marks of what was printed; they are written again.
    if (!sitzung.Marken.isEmpty()) {
        // With an active transaction of the caller the marks join it and stand or fall with its
        // commit. Otherwise a short transaction of its own stores them at once.
        if (Transaktion && Transaktion->isActive()) {
            markenSchreiben(Transaktion, sitzung.Marken);
        } else if (db::FbConnection *c = verbindungMahnungFenster()) {
            db::FbTransaction kurz(c);
            kurz.start();
            markenSchreiben(&kurz, sitzung.Marken);
            kurz.commit();
        }
    }
    return -2;
}

} // namespace ferolt::dunning
