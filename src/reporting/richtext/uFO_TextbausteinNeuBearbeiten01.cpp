/*
 * Edits one row of SUP_TEXT_TEMPLATES, whose name, subject, lead-in and closing text exist once
 * per language. The two entry functions at the end open the row inside a savepoint, set
 * TempVorgangsArt and run the window modally; the kind must be set first because the window picks
 * its page from it. Names, subjects and flags reach the query through the field binding, while
 * rich texts stay in their editors until texteUebernehmen copies them into the columns of the
 * current language. That copy has to happen before the language changes, the input is checked or
 * the window closes. The write protection and change flags are shared through the data module.
 */
#include "uFO_TextbausteinNeuBearbeiten01.h"

#include "TextbausteinEditorScopes.h"
#include "uFO_RichViewControllerDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/SprachauswahlToolBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::reporting {

namespace {

// Builds the column name for one language, the number padded to two digits: LABEL with language 3
// gives LABEL_L03.
QString slot(const char *feld, int sprache) { return QStringLiteral("%1_L%2").arg(QLatin1String(feld)).arg(sprache, 2, 10, QLatin1Char('0')); }

// Kinds other than dunning and letter, unknown ones too, fall to page 0, so the result is a valid
// index into m_seiten.
int seiteZuArt(int art) { return art == VorgangsArtMahnung ? 1 : art == VorgangsArtBrief ? 2 : 0; }

} // namespace

// Dunning texts are compared within their level; for other kinds the level is passed as 0,
// whatever DUNNING_LEVEL the record holds. With zuruecksetzen false this asks whether another
// default exists, with true it resets the others.
bool AndererStandardTextbaustein(db::FbTransaction *Transaktion, int ID, int Art, int Mahnstufe, bool zuruecksetzen)
{
    const int stufe = Art == VorgangsArtMahnung ? Mahnstufe : 0;
    return zuruecksetzen ? AndereStandardTextBausteineZuruecksetzen(Transaktion, ID, Art, stufe)
                         : AndererStandardTextBausteinVorhanden(Transaktion, ID, Art, stufe);
}

TFO_TextbausteinNeuBearbeitenDM::TFO_TextbausteinNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("FO_TextbausteinNeuBearbeitenDM"));
    m_transaktion = textbausteinTransaktion(Transaktion);
    m_query = std::make_unique<db::FbQuery>(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain, m_transaktion->get());
    m_query->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_TEXT_TEMPLATES") << QStringLiteral("where (ID = :ID);");
    m_query->setLive(true);
    m_query->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("SUP_TXT_TEMPL_PRIMARYKEY"));
    // Counts every field change as unsaved input, including those made by code. The window
    // therefore clears the flag at the end of its constructor.
    connect(m_query.get(), &db::DataSet::fieldChanged, this, [this] {
        if (!SchreibschutzAktiv)
            DatenWurdenGeaendert = true;
    });
}

// The query is built on the transaction held by m_transaktion, so it is released here, before the
// members are destroyed.
TFO_TextbausteinNeuBearbeitenDM::~TFO_TextbausteinNeuBearbeitenDM() { m_query.reset(); }

db::FbTransaction *TFO_TextbausteinNeuBearbeitenDM::ZuVerwendendeTransaktion() const { return m_transaktion->get(); }

// Returns the name of the faulty field, or an empty string when the record may be saved. It puts
// the row into edit mode if needed, because the audit stamp writes to it.
QString TFO_TextbausteinNeuBearbeitenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    db::FbQuery &q = *m_query;
    if (!q.isEditing())
        q.edit();
    companycontext::stampAudit(q, false);
    const QString label = q.field(QStringLiteral("LABEL_L01")).asString();
    // A blank name fails at once, without the uniqueness lookup. The lookup takes the stored kind,
    // which is TempVorgangsArt + 1, and covers the name in language 1.
    if (label.trimmed().isEmpty()
        || !IstTextBausteinEindeutig(ZuVerwendendeTransaktion(), q.field(QStringLiteral("ID")).asInteger(), TempVorgangsArt + 1,
                                     label, 1)) {
        SteuerElementZuordnung.AddFehler(textbausteinmeldungen::Feld);
        return QStringLiteral("LABEL_L01");
    }
    return {};
}

// Keeps the default flag from being held by two blocks of the same kind and, for dunning, the same
// level. If another default exists the user decides: yes resets the others, while no or a failed
// reset takes the flag off this block again.
void TFO_TextbausteinNeuBearbeitenDM::StandardPruefen()
{
    db::FbQuery &q = *m_query;
    const int id = q.field(QStringLiteral("ID")).asInteger();
    const int stufe = q.field(QStringLiteral("DUNNING_LEVEL")).asInteger();
    // A ticked default is stored as -1, not 1; with any other value there is nothing to check.
    if (q.field(QStringLiteral("DEFAULT_TEMPLATE")).asInteger() != -1
        || !AndererStandardTextbaustein(ZuVerwendendeTransaktion(), id, TempVorgangsArt, stufe, false))
        return;
    QString frage = textbausteinmeldungen::AndererStandard;
    frage.replace(QStringLiteral("%s"), QStringLiteral("\r\n\r\n"));
    if (FrageJaNein(frage) != ferolt::ui::ButtonYes
        || !AndererStandardTextbaustein(ZuVerwendendeTransaktion(), id, TempVorgangsArt, stufe, true))
        q.field(QStringLiteral("DEFAULT_TEMPLATE")).setInteger(0);
}

// Builds one page; which controls exist depends on the number. The subject is missing on page 0,
// the closing text on page 2, and the dunning level exists on page 1 alone. Code that walks the
// pages has to test these pointers for null.
TFO_TextbausteinNeuBearbeiten01::Seite TFO_TextbausteinNeuBearbeiten01::seiteBauen(int nummer)
{
    static const char *const titel[] = {"AN, AF, LF, RE, GU, PA, BE", "Mahnungen", "Briefe"};
    Seite s;
    s.seite = new QWidget(cxPageControlVorgaenge);
    auto *aussen = new QVBoxLayout(s.seite);
    auto *gruppe = new QGroupBox(QStringLiteral("Eingabe"), s.seite);
    aussen->addWidget(gruppe);
    auto *l = new QVBoxLayout(gruppe);
    const auto beschriftung = [&](const char *text) { l->addWidget(new QLabel(QString::fromUtf8(text), gruppe)); };
    // 17.3 cm of text per line, as on the printed page.
    const int breite = qRound(logicalDpiX() * 17.3 / 2.54);
    const auto editor = [&](QToolBar *&leiste, const char *name) {
        leiste = new QToolBar(gruppe);
        l->addWidget(leiste);
        auto *e = new QTextEdit(gruppe);
        e->setObjectName(QLatin1String(name) + QString::number(nummer));
        e->setLineWrapMode(QTextEdit::FixedPixelWidth);
        // The fixed width makes lines break at the same place whatever the window size. At 96 dpi
        // it is 96 * 17.3 / 2.54 = 653.9, rounded to 654 pixels.
        e->setLineWrapColumnOrWidth(breite);
        l->addWidget(e, 1);
        // Text set by texteLaden also fires textChanged, so m_laden keeps it from counting as
        // input. The property getippt marks this one editor as typed in, and texteUebernehmen
        // writes back marked editors only.
        connect(e, &QTextEdit::textChanged, this, [this, e] {
            if (m_laden || m_dm.SchreibschutzAktiv)
                return;
            m_dm.DatenWurdenGeaendert = true;
            e->setProperty("getippt", true);
        });
        return e;
    };
    beschriftung("Bezeichnung des Textbausteins");
    s.bezeichnung = new QLineEdit(gruppe);
    s.bezeichnung->setObjectName(QStringLiteral("Bezeichnung%1").arg(nummer));
    s.bezeichnung->setToolTip(nummer == 1 ? textbausteinmeldungen::Bezeichnung
                                          : textbausteinmeldungen::Bezeichnung + QStringLiteral("\r\n\r\n") +
                                                textbausteinmeldungen::Eindeutig);
    l->addWidget(s.bezeichnung);
    if (nummer > 0) {
        beschriftung(nummer == 1 ? "Betreff der Mahnung" : "Betreff des Briefes");
        s.betreff = new QLineEdit(gruppe);
        s.betreff->setToolTip(QStringLiteral("Geben Sie hier Betreff des Textbausteins ein."));
        l->addWidget(s.betreff);
    }
    beschriftung(nummer == 2 ? "Inhalt des Briefes" : "Einleitungstext");
    s.einleitung = editor(s.leisteEinleitung, "Einleitungstext");
    if (nummer == 1)
        s.einleitung->setToolTip(QStringLiteral("Geben Sie hier bitte den Einleitungstext ein."));
    if (nummer < 2) {
        beschriftung("Schlusstext");
        s.schluss = editor(s.leisteSchluss, "Schlusstext");
    }
    auto *unten = new QHBoxLayout;
    l->addLayout(unten);
    if (nummer == 1) {
        unten->addWidget(new QLabel(QStringLiteral("Gültig für"), gruppe));
        s.mahnstufe = new ferolt::ui::ImageComboBox(gruppe);
        unten->addWidget(s.mahnstufe);
    }
    s.standard = new QCheckBox(QStringLiteral("Diesen Textbaustein als Standard verwenden"), gruppe);
    unten->addWidget(s.standard);
    unten->addStretch();
    // Left with just its label here; the constructor puts the single language bar into the place
    // on the page in use.
    s.sprachPlatz = new QWidget(gruppe);
    auto *platz = new QHBoxLayout(s.sprachPlatz);
    platz->setContentsMargins(0, 0, 0, 0);
    platz->addWidget(new QLabel(QStringLiteral("Sprachauswahl:"), s.sprachPlatz));
    unten->addWidget(s.sprachPlatz);
    cxPageControlVorgaenge->addTab(s.seite, QString::fromUtf8(titel[nummer]));
    return s;
}

TFO_TextbausteinNeuBearbeiten01::TFO_TextbausteinNeuBearbeiten01(TFO_TextbausteinNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_TextbausteinNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Textbausteine"));
    setProperty("HelpContext", 103010100);
    resize(1008, 701);
    auto *layout = new QVBoxLayout(this);
    cxPageControlVorgaenge = new QTabWidget(this);
    cxPageControlVorgaenge->tabBar()->hide();
    layout->addWidget(cxPageControlVorgaenge, 1);
    // Tabs are added in the order 0 to 2, so the page number also serves as tab index. The tab bar
    // is hidden because the kind of the record decides the page, not the user.
    for (int n = 0; n < 3; ++n)
        m_seiten[n] = seiteBauen(n);
    const ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, layout, editors::ResultAbort);
    knoepfe.saveButton->setDefault(true);
    m_balloon = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*m_balloon);

    m_seite = seiteZuArt(dm.TempVorgangsArt);
    const Seite &s = m_seiten[m_seite];
    cxPageControlVorgaenge->setCurrentIndex(m_seite);
    db::FbQuery &q = dm.IBOQueryTextbaustein();
    if (s.mahnstufe) {
        ferolt::ui::PickItemList stufen;
        if (TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->GrundEinstellungen())
            g->glKonfiguration->GrundEinstellungen()->MahnstufenComboboxFuellen(stufen, QString(), false);
        s.mahnstufe->setItems(stufen);
        // A new dunning text has no level yet and gets 1 before the combo box is bound. Under
        // write protection the row is not in edit mode, so it is left as it is.
        if (!dm.SchreibschutzAktiv && q.field(QStringLiteral("DUNNING_LEVEL")).asInteger() < 1)
            q.field(QStringLiteral("DUNNING_LEVEL")).setInteger(1);
    }
    m_bindung = std::make_unique<ferolt::ui::FieldBinding>(&q);
    m_bindung->setReadOnly(dm.SchreibschutzAktiv);
    m_bindung->bindLineEdit(s.bezeichnung, QStringLiteral("LABEL_L01"));
    if (s.betreff)
        m_bindung->bindLineEdit(s.betreff, QStringLiteral("SUBJECT_L01"));
    m_bindung->bindCheckBox(s.standard, QStringLiteral("DEFAULT_TEMPLATE"));
    if (s.mahnstufe)
        m_bindung->bindComboBox(s.mahnstufe, QStringLiteral("DUNNING_LEVEL"));
    // A change of level matters as much as the tick itself, since the default is looked up per
    // level. The pending input is committed first so that StandardPruefen reads the new values;
    // the refresh afterwards shows the tick removed if it set the flag back to 0.
    connect(m_bindung.get(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        const bool standard = feld == QLatin1String("DEFAULT_TEMPLATE");
        if (!standard && feld != QLatin1String("DUNNING_LEVEL"))
            return;
        m_bindung->commitPending();
        m_dm.StandardPruefen();
        m_bindung->refresh();
    });
    // Pages 0 and 1 report a bad name in a balloon at this control. Letters are not registered, as
    // EingabenPruefen shows them a message instead.
    if (m_seite < 2)
        dm.SteuerElementZuordnung.Add(s.bezeichnung, textbausteinmeldungen::Feld);

    RichViewController = new TFO_RichViewControllerDM(this);
    const TVerfuegbareTextvariablen arten{tvaVorgangskopfdaten, tvaSonstiges, tvaBenutzerdefiniert};
    // The returned indexes are used by texteLaden, so both editors have to be registered before
    // the first load.
    RichViewEditToolbarEinleitungstext_Index = RichViewController->RichViewEditToolbarRegistrieren(
        s.einleitung, s.leisteEinleitung, arten, RichViewEditToolBarStandardOptionen(), rvetbvTextbaustein);
    if (s.schluss)
        RichViewEditToolbarSchlusstext_Index = RichViewController->RichViewEditToolbarRegistrieren(
            s.schluss, s.leisteSchluss, arten, RichViewEditToolBarStandardOptionen(), rvetbvTextbaustein);
    texteLaden();

    SprachLeiste = new QToolBar(s.sprachPlatz);
    s.sprachPlatz->layout()->addWidget(SprachLeiste);
    // Created after the binding and the first load, because its callback runs SpracheWechseln,
    // which relies on both.
    SprachauswahlToolBar = new ferolt::ui::TSprachauswahlToolBar(
        SprachLeiste, [this](QAbstractButton *b, int sprache) {
            if (b)
                SpracheWechseln(sprache);
        },
        this);

    if (dm.SchreibschutzAktiv) {
        for (const Seite &x : m_seiten)
            for (QToolBar *t : {x.leisteEinleitung, x.leisteSchluss})
                if (t)
                    t->setEnabled(false);
        for (const Seite &x : m_seiten) {
            x.bezeichnung->setEnabled(false);
            x.standard->setEnabled(false);
            if (x.betreff)
                x.betreff->setReadOnly(true);
            for (QTextEdit *e : {x.einleitung, x.schluss})
                if (e)
                    e->setReadOnly(true);
            if (x.mahnstufe)
                x.mahnstufe->setEnabled(false);
        }
        knoepfe.saveButton->setEnabled(false);
    } else {
        s.einleitung->setFocus();
    }
    // Defaults set while opening, such as dunning level 1, are not the user's input and must not
    // count as changes when the window closes.
    dm.DatenWurdenGeaendert = false;
}

TFO_TextbausteinNeuBearbeiten01::~TFO_TextbausteinNeuBearbeiten01() = default;

// Fills the editors from the columns of m_sprache. m_laden stays set until the text variables and
// font attributes have been refreshed too, so that none of these steps marks a text as typed.
void TFO_TextbausteinNeuBearbeiten01::texteLaden()
{
    m_laden = true;
    db::FbQuery &q = m_dm.IBOQueryTextbaustein();
    const Seite &s = m_seiten[m_seite];
    const auto laden = [&](QTextEdit *e, const char *feld) {
        if (!e)
            return;
        // When the stored bytes give no document the editor is emptied; otherwise it could go on
        // showing the text of the previous language.
        if (!richtext::fromBytes(q.field(slot(feld, m_sprache)).asBytes(), *e->document()))
            e->clear();
        e->setProperty("getippt", false);
    };
    laden(s.einleitung, "LEADIN_TEXT");
    laden(s.schluss, "LEADOUT_TEXT");
    for (int i : {RichViewEditToolbarEinleitungstext_Index, RichViewEditToolbarSchlusstext_Index})
        if (i >= 0) {
            RichViewController->TextvariablenFelderEinblenden(i);
            RichViewController->SchriftAttributeAktualisieren(i);
        }
    m_laden = false;
}

// Writes to the columns of m_sprache, so it must run while that still names the language on
// screen.
void TFO_TextbausteinNeuBearbeiten01::texteUebernehmen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    m_bindung->commitPending();
    db::FbQuery &q = m_dm.IBOQueryTextbaustein();
    const Seite &s = m_seiten[m_seite];
    const auto schreiben = [&](QTextEdit *e, const char *feld) {
        // Only a text typed in goes back: a shown one keeps its stored bytes.
        if (!e || !e->property("getippt").toBool())
            return;
        // The row may have left edit mode after a post, and its fields can only be set while
        // editing.
        if (!q.isEditing())
            q.edit();
        q.field(slot(feld, m_sprache)).setBytes(richtext::toBytes(*e->document()));
        // The text now matches the field, so a second call without further typing writes nothing.
        e->setProperty("getippt", false);
    };
    schreiben(s.einleitung, "LEADIN_TEXT");
    schreiben(s.schluss, "LEADOUT_TEXT");
}

// Stores the old language, then shows the new one. Going from 1 to 3 puts a typed lead-in into
// LEADIN_TEXT_L01 and posts the row, then binds the name to LABEL_L03 and loads LEADIN_TEXT_L03. A
// return of 0 means the post succeeded, and the row goes back into edit mode. Under write
// protection nothing is being edited, so nothing is posted.
void TFO_TextbausteinNeuBearbeiten01::SpracheWechseln(int Sprache)
{
    texteUebernehmen();
    db::FbQuery &q = m_dm.IBOQueryTextbaustein();
    if (q.isEditing() && DatensatzPostenMitWiederholung(&q, textbausteinmeldungen::SpracheSpeichern, true) == 0)
        q.edit();
    m_sprache = Sprache;
    const Seite &s = m_seiten[m_seite];
    m_bindung->rebind(s.bezeichnung, slot("LABEL", Sprache));
    if (s.betreff)
        m_bindung->rebind(s.betreff, slot("SUBJECT", Sprache));
    texteLaden();
}

bool TFO_TextbausteinNeuBearbeiten01::EingabenPruefen()
{
    texteUebernehmen();
    if (m_dm.DatensatzPruefung().isEmpty())
        return true;
    // The check concerns the name in language 1, so that language is brought up before the message
    // points to the field.
    SprachauswahlToolBar->SpracheAktivieren(1);
    if (m_seite == 2)
        MeldungEingabeUnvollstaendig(textbausteinmeldungen::Feld);
    else
        showValidationErrors(m_dm.SteuerElementZuordnung, *m_balloon, textbausteinmeldungen::Feld);
    return false;
}

void TFO_TextbausteinNeuBearbeiten01::done(int result)
{
    m_balloon->hideBalloon();
    if (m_dm.SchreibschutzAktiv) {
        // Under write protection an accept is turned into a reject, so the caller does not take it
        // for a save.
        FeroltForm::done(result == QDialog::Accepted ? int(QDialog::Rejected) : result);
        return;
    }
    // Has to come before the decision: committing pending input can still set
    // DatenWurdenGeaendert, which is read in the next call.
    texteUebernehmen();
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] {
        return EingabenPruefen()
               && DatensatzPostenMitWiederholung(&m_dm.IBOQueryTextbaustein(), textbausteinmeldungen::Speichern, true) == 0;
    });
    // A negative decision leaves the window open, for instance to correct the input.
    if (entscheidung >= 0)
        FeroltForm::done(entscheidung);
}

namespace {

// Shared end of both entry functions. Returns the ID of the row, or -2 when the window was not
// concluded with a save; other users of the text blocks are notified only in the first case.
int textbausteinZeigen(TFO_TextbausteinNeuBearbeitenDM &dm, db::SavepointScope &savepoint, HourglassCursor &sanduhr)
{
    TFO_TextbausteinNeuBearbeiten01 fenster(dm, QApplication::activeWindow());
    // The hourglass covers building the window and has to end before exec, which blocks until the
    // user closes it.
    sanduhr.ende();
    db::FbQuery &q = dm.IBOQueryTextbaustein();
    if (!textbausteinAbschliessen(fenster.exec(), q, dm.Transaktion(), savepoint, dm.SchreibschutzAktiv))
        return -2;
    if (TGlobal *g = Global(); g && g->glKleinstammdaten) {
        g->glKleinstammdaten->AenderungRegistrieren(ksdaTextBausteineAktualisieren);
        g->glKleinstammdaten->AenderungRegistrieren(ksdaTexteAktualisieren);
    }
    return q.field(QStringLiteral("ID")).asInteger();
}

} // namespace

// Returns -1 without the right to create, otherwise the result of textbausteinZeigen.
int TextbausteinNeuAnzeigen(db::FbTransaction *Transaktion, int VorgangsArt)
{
    if (!textbausteinRecht(QStringLiteral("xKleintammdaten_Neu")))
        return -1;
    HourglassCursor sanduhr;
    TFO_TextbausteinNeuBearbeitenDM dm(Transaktion);
    db::SavepointScope savepoint(Transaktion, QStringLiteral("TextbausteinNeu"));
    db::FbQuery &q = dm.IBOQueryTextbaustein();
    q.param(QStringLiteral("ID")).setInteger(-10000);
    q.open();
    q.append();
    dm.TempVorgangsArt = VorgangsArt;
    companycontext::stampAudit(q, true);
    // KIND is stored one higher than the kind used in the program, so kind 0 becomes 1.
    // TextbausteinBearbeitenAnzeigen subtracts the 1 again.
    q.field(QStringLiteral("KIND")).setInteger(VorgangsArt + 1);
    q.field(QStringLiteral("DEFAULT_TEMPLATE")).setInteger(0);
    return textbausteinZeigen(dm, savepoint, sanduhr);
}

// Returns -1 without the right to edit, 0 when the record could not be opened under its lock, -2
// when the row does not exist or the edit was cancelled, otherwise the ID.
int TextbausteinBearbeitenAnzeigen(db::FbTransaction *Transaktion, int ID)
{
    // A read-only transaction allows viewing without the edit right and without a lock. A null
    // transaction counts as writable here.
    const bool nurLesen = Transaktion && Transaktion->options().readOnly;
    if (!nurLesen && !textbausteinRecht(QStringLiteral("xKleintammdaten_Bearbeiten")))
        return -1;
    HourglassCursor sanduhr;
    TFO_TextbausteinNeuBearbeitenDM dm(Transaktion);
    db::RecordLockScope sperre;
    dm.SchreibschutzAktiv = nurLesen;
    // The callback can switch to write protection while opening still goes on; the record is then
    // shown for viewing. The lock object lives until this function returns, so it spans the whole
    // dialog.
    if (!nurLesen
        && !editors::openUnderLock(dm.ZuVerwendendeTransaktion(), QStringLiteral("SUP_TEXT_TEMPLATES"), ID, sperre,
                                   [&dm] { dm.SchreibschutzAktiv = true; }, editors::Unanswered::Refuses))
        return 0;
    // Declared after the data module and the lock, so it is destroyed before either of them. The
    // row is read after this point, hence with the lock already settled.
    db::SavepointScope savepoint(Transaktion, QStringLiteral("TextbausteinBearbeiten"));
    db::FbQuery &q = dm.IBOQueryTextbaustein();
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    if (q.isEmpty())
        return -2;
    if (!dm.SchreibschutzAktiv)
        q.edit();
    dm.TempVorgangsArt = q.field(QStringLiteral("KIND")).asInteger() - 1;
    return textbausteinZeigen(dm, savepoint, sanduhr);
}

} // namespace ferolt::reporting
