/*
 * Edits one user group: its name and the rights it holds. The data module loads the rights
 * catalogue into RIGHTS_LIST with a tick per right, and the window shows that list as a tree and
 * writes every tick back to it, so the list and not the tree is what gets saved. An entry routine
 * sets TempGruppenID first, then fills the list, then runs the window; -1000 stands for a group
 * that has no number yet. Closing with save validates through the data module, and after the
 * window is gone the group row and its grants are written in one transaction. That transaction is
 * either borrowed from the caller, guarded by a savepoint, or the module's own, which is committed
 * after a successful save.
 */
#include "uFO_GruppeNeuBearbeiten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "UserAdminSupport.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString TabelleGruppen = QStringLiteral("SUP_USER_GROUPS");

// The rights without which nobody could open the user administration or change groups again.
struct GeschuetztesRecht
{
    // Compared with RIGHTID in SUP_GRANTED_USERRIGHTS by BenutzerverwaltungsRechteErhalten; the
    // text beside it only goes into the refusal message.
    int id;
    const char *aktion;
};
constexpr GeschuetztesRecht GeschuetzteRechte[] = {{3100, "Anzeigen"}, {3102, "Bearbeiten"}};

} // namespace

// ---------------------------------------------------------------------------------------------
// Data module

TFO_GruppeNeuBearbeitenDM::TFO_GruppeNeuBearbeitenDM(db::FbTransaction *transaktion)
    : EditorTransaktion(useradmin::sharedConnection(), transaktion)
{
    db::FbConnection *c = useradmin::sharedConnection();
    // From here on the parameter holds the transaction actually in use, borrowed or own, so that
    // all four queries read and write in the same one.
    transaktion = EditorTransaktion.get();
    IBOQueryGruppe = std::make_unique<db::FbQuery>(c, transaktion);
    IBOQueryGruppe->setReadOnly(true);
    IBOQuerySUP_GRANTED_USERRIGHTS = std::make_unique<db::FbQuery>(c, transaktion);
    IBOQuerySUP_GRANTED_USERRIGHTS->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_GRANTED_USERRIGHTS")
                                          << QStringLiteral("where (GROUPID = :GROUPID);");
    IBOQuerySUP_GRANTED_USERRIGHTS->setLive(true);
    // The generator supplies the ID of an appended row; the insert code never sets it itself.
    IBOQuerySUP_GRANTED_USERRIGHTS->setGeneratorLinks({QStringLiteral("ID = SUP_GRANT_USERRIGH_PRIMARYKEY")});
    IBOQuerySUP_USER_GROUPS = std::make_unique<db::FbQuery>(c, transaktion);
    IBOQuerySUP_USER_GROUPS->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_USER_GROUPS")
                                   << QStringLiteral("where (ID = :ID);");
    IBOQuerySUP_USER_GROUPS->setLive(true);
    // GruppeUndRechteSpeichern reads this generated ID back after the post to attach the grants to
    // the new group.
    IBOQuerySUP_USER_GROUPS->setGeneratorLinks({QStringLiteral("ID = SUP_USER_GROUPS_PRIMARYKEY")});
    IBOQueryBenutzerGruppenListe = std::make_unique<db::FbQuery>(c, transaktion);
    IBOQueryBenutzerGruppenListe->sql() << QStringLiteral("select ID, LABEL") << QStringLiteral("from SUP_USER_GROUPS")
                                        << QStringLiteral("where (ID > -1) or (ID = -2);");
    IBOQueryBenutzerGruppenListe->setReadOnly(true);
}

// The body runs before any member is destroyed, so the queries are closed while they and the
// transaction holder still exist.
TFO_GruppeNeuBearbeitenDM::~TFO_GruppeNeuBearbeitenDM()
{
    for (db::FbQuery *q : {IBOQueryGruppe.get(), IBOQuerySUP_GRANTED_USERRIGHTS.get(), IBOQuerySUP_USER_GROUPS.get(),
                           IBOQueryBenutzerGruppenListe.get()})
        q->close();
}

// Switches the module to viewing. The flag is what the tick methods, the window and
// showGroupEditor test. Transaction options are changed only on an own transaction; a borrowed one
// belongs to the caller and keeps its options. Call it before the window is built, because the
// window reads the flag in its constructor.
void TFO_GruppeNeuBearbeitenDM::SchreibschutzSetzen()
{
    SchreibschutzAktiv = true;
    if (db::FbTransaction *eigene = EditorTransaktion.own()) {
        db::TransactionOptions o = eigene->options();
        o.readOnly = true;
        eigene->setOptions(o);
    }
    for (db::FbQuery *q : {IBOQueryGruppe.get(), IBOQuerySUP_GRANTED_USERRIGHTS.get(), IBOQuerySUP_USER_GROUPS.get(),
                           IBOQueryBenutzerGruppenListe.get()})
        q->setReadOnly(true);
}

// Rebuilds RIGHTS_LIST from the active catalogue rows and ticks those granted to one group. The
// argument -1000 means the group being edited, any other number a template. With TempGruppenID =
// 7, -1000 reads the grants of group 7, while 12 reads those of group 12 and leaves TempGruppenID
// at 7, so a later save still goes to group 7. TempGruppenID must therefore be set before the
// call.
void TFO_GruppeNeuBearbeitenDM::FuelleMemTable(int ZuGruppenRechteID)
{
    db::FbQuery &katalog = *IBOQueryGruppe;
    db::FbQuery &rechte = *IBOQuerySUP_GRANTED_USERRIGHTS;
    // Closes both queries on every way out, including an exception from one of the reads.
    struct Schliessen
    {
        db::FbQuery &a, &b;
        ~Schliessen()
        {
            a.close();
            b.close();
        }
    } schliessen{katalog, rechte};
    katalog.close();
    katalog.sql().clear();
    // The order by CATEGORY is needed by listeFuellen, which starts a new branch whenever the
    // category changes from one row to the next.
    katalog.sql() << QStringLiteral("select * from SYS_USER_RIGHTS where (ID > 0) and (ISACTIVE = -1)")
                  << QStringLiteral("order by CATEGORY");
    katalog.open();
    rechte.close();
    rechte.param(QStringLiteral("GROUPID")).setInteger(ZuGruppenRechteID == -1000 ? TempGruppenID : ZuGruppenRechteID);
    rechte.open();
    // Collected in a set first, so each catalogue row needs one lookup and a right granted twice
    // still gives one tick.
    QSet<int> erteilt;
    for (rechte.first(); !rechte.eof(); rechte.next())
        erteilt.insert(rechte.field(QStringLiteral("RIGHTID")).asInteger());
    // The list shows what the group really holds, the user-administration rights included.
    RIGHTS_LIST.clear();
    for (katalog.first(); !katalog.eof(); katalog.next()) {
        TRechtZeile z;
        z.ID = katalog.field(QStringLiteral("ID")).asInteger();
        z.SELECTED = erteilt.contains(z.ID);
        z.LABEL = katalog.field(QStringLiteral("LABEL")).asString();
        z.CATEGORY = katalog.field(QStringLiteral("CATEGORY")).asString();
        RIGHTS_LIST.push_back(z);
    }
}

// Works on the whole list, including rights the filter currently hides. The data counts as changed
// afterwards even if every tick already had the wanted state.
void TFO_GruppeNeuBearbeitenDM::RechteAuswahlAktualisieren(TAuswahlAktualisierungsTyp art)
{
    if (SchreibschutzAktiv)
        return;
    for (TRechtZeile &z : RIGHTS_LIST) {
        switch (art) {
        case aatAktivieren: z.SELECTED = true; break;
        case aatDeaktivieren: z.SELECTED = false; break;
        case aatUmkehren: z.SELECTED = !z.SELECTED; break;
        }
    }
    DatenWurdenGeaendert = true;
}

// Returns whether the right was found in a writable list, not whether its tick changed. Setting
// the state a right already has gives true and leaves the change flag alone.
bool TFO_GruppeNeuBearbeitenDM::RechtSetzen(int rechtID, bool ausgewaehlt)
{
    if (SchreibschutzAktiv)
        return false;
    for (TRechtZeile &z : RIGHTS_LIST) {
        if (z.ID == rechtID) {
            if (z.SELECTED != ausgewaehlt) {
                z.SELECTED = ausgewaehlt;
                DatenWurdenGeaendert = true;
            }
            return true;
        }
    }
    return false;
}

// Leaves ergebnis empty when the group may be saved, otherwise the key of the field at fault. The
// caller must have copied the name into TempGruppenName. A name error ends the check at once, so
// SchutzMeldung is filled only when the name passed; pruefen uses that to choose between a message
// box and marking the input field.
void TFO_GruppeNeuBearbeitenDM::DatensatzPruefung(QString &ergebnis)
{
    ergebnis.clear();
    SchutzMeldung.clear();
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    const QString name = TempGruppenName.trimmed();
    if (name.isEmpty() || GruppenbezeichnungVergeben(transaktion(), TempGruppenID, TempGruppenName) == 1) {
        SteuerElementZuordnung.AddFehler(QStringLiteral("SUP_USER_GROUPS.LABEL"));
        ergebnis = QStringLiteral("SUP_USER_GROUPS.LABEL");
        return;
    }
    // A new group holds no grants yet, so none can be taken from it.
    if (TempGruppenID != -1000) {
        QSet<int> rechte;
        for (const TRechtZeile &z : RIGHTS_LIST)
            if (z.SELECTED)
                rechte.insert(z.ID);
        QString meldung;
        if (!BenutzerverwaltungsRechteErhalten(transaktion(), TempGruppenID, rechte, meldung)) {
            SchutzMeldung = meldung;
            ergebnis = QStringLiteral("SUP_GRANTED_USERRIGHTS.RIGHTID");
        }
    }
}

// Writes the group row first, because the grants need its number, then one row per ticked right.
// Returns 0 on success and 253 on failure. It neither commits nor rolls back: after a failure part
// of the work may already be posted, and the caller must not commit it or keep the savepoint.
int TFO_GruppeNeuBearbeitenDM::GruppeUndRechteSpeichern()
{
    db::FbConnection *c = useradmin::sharedConnection();
    if (TempGruppenID == -1000) {
        db::FbQuery &g = *IBOQuerySUP_USER_GROUPS;
        g.close();
        // The marker number is used because no existing row is wanted here; the query is opened as
        // the target for the append.
        g.param(QStringLiteral("ID")).setInteger(-1000);
        g.open();
        g.append();
        companycontext::stampAudit(g, true);
        g.field(QStringLiteral("LABEL")).setString(TempGruppenName);
        if (DatensatzPostenMitWiederholung(&g, QStringLiteral("Fehler beim Speichern der Benutzergruppe aufgetreten. [%s]"), true) != 0) {
            g.cancel();
            g.close();
            return 253;
        }
        // Replaces the marker -1000 by the real number, before the query is closed. The grants
        // below use it as GROUPID, and showGroupEditor returns it.
        TempGruppenID = g.field(QStringLiteral("ID")).asInteger();
        g.close();
    } else {
        db::FbQuery u(c, transaktion());
        u.sql() << QStringLiteral("update SUP_USER_GROUPS set LABEL = :LABEL, EDITUSER = :EDITUSER, EDITDATE = :EDITDATE")
                << QStringLiteral("where (ID = :ID)");
        u.param(QStringLiteral("LABEL")).setString(TempGruppenName);
        // The update does not go through a live query, so the editing user and time are set here
        // by hand instead of by stampAudit.
        u.param(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
        u.param(QStringLiteral("EDITDATE")).setDateTime(QDateTime::currentDateTime());
        u.param(QStringLiteral("ID")).setInteger(TempGruppenID);
        try {
            u.execute();
        } catch (const FeroltException &e) {
            MeldungHinweis(QStringLiteral("Fehler beim Speichern der Benutzergruppe aufgetreten. [%1]").arg(e.message()));
            return 253;
        }
        // The grants are written anew; old ones left behind would grant more than is ticked.
        if (!useradmin::deleteRowsWhere(transaktion(), QStringLiteral("SUP_GRANTED_USERRIGHTS"), QStringLiteral("GROUPID"),
                                        TempGruppenID))
            return 253;
    }
    db::FbQuery &grants = *IBOQuerySUP_GRANTED_USERRIGHTS;
    grants.close();
    // Set only now, since for a new group the number is not known before the insert above.
    grants.param(QStringLiteral("GROUPID")).setInteger(TempGruppenID);
    grants.open();
    int ergebnis = 0;
    // Unticked rights get no row: of five rights with two ticked, two rows are written. A right
    // missing from the loaded catalogue is not in this list and so is not written either.
    for (const TRechtZeile &z : RIGHTS_LIST) {
        if (!z.SELECTED)
            continue;
        grants.append();
        companycontext::stampAudit(grants, true);
        grants.field(QStringLiteral("GROUPID")).setInteger(TempGruppenID);
        grants.field(QStringLiteral("RIGHTID")).setInteger(z.ID);
        if (DatensatzPostenMitWiederholung(&grants, QStringLiteral("Fehler beim Speichern der Benutzerrechte aufgetreten. [%s]"), true) != 0) {
            grants.cancel();
            // Stops at the first failure; the grants posted before it are left to the caller to
            // discard.
            ergebnis = 253;
            break;
        }
    }
    grants.close();
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------
// Window

TFO_GruppeNeuBearbeiten01::TFO_GruppeNeuBearbeiten01(TFO_GruppeNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    // The data module must already have TempGruppenID and RIGHTS_LIST set, because the name and
    // the tree are filled from them here.
    setObjectName(QStringLiteral("FO_GruppeNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Verwaltung der Gruppenrechte"));
    buildUi();
    ferolt::ui::EnterAsTab::install(this);

    // Template list: 0 stands for no template.
    db::FbQuery &vorlagen = *m_dm.IBOQueryBenutzerGruppenListe;
    vorlagen.close();
    vorlagen.open();
    QList<QPair<QString, int>> eintraege;
    // Becomes true when the table itself has a group with ID 0. Otherwise an empty entry with 0 is
    // added below, so the list has an entry for "no template" and findData(0) finds it.
    bool keineVorlageDa = false;
    for (vorlagen.first(); !vorlagen.eof(); vorlagen.next()) {
        const int id = vorlagen.field(QStringLiteral("ID")).asInteger();
        keineVorlageDa = keineVorlageDa || id == 0;
        eintraege.append({vorlagen.field(QStringLiteral("LABEL")).asString(), id});
    }
    vorlagen.close();
    if (!keineVorlageDa)
        eintraege.append({QString(), 0});
    std::sort(eintraege.begin(), eintraege.end(), [](const auto &a, const auto &b) {
        return QString::localeAwareCompare(a.first, b.first) < 0;
    });
    for (const auto &e : eintraege)
        cxLookupComboBoxRechteVorlage->addItem(e.first, e.second);
    // Selected before the signal is connected, so the initial choice does not run VorlageWaehlen.
    cxLookupComboBoxRechteVorlage->setCurrentIndex(cxLookupComboBoxRechteVorlage->findData(0));
    TempAusgewaehlteRechteGruppe = 0;
    connect(cxLookupComboBoxRechteVorlage, &QComboBox::currentIndexChanged, this, [this](int i) {
        VorlageWaehlen(i < 0 ? 0 : cxLookupComboBoxRechteVorlage->itemData(i).toInt());
    });

    // Ties the key that DatensatzPruefung reports to the input field that has to be marked.
    m_dm.SteuerElementZuordnung.Add(cxTextEditGruppenName, QStringLiteral("SUP_USER_GROUPS.LABEL"));
    // setText also resets the field's modified state, so done() sees only what the user typed and
    // not this loading.
    if (m_dm.TempGruppenID != -1000)
        cxTextEditGruppenName->setText(FeldwertLesen(m_dm.transaktion(), QStringLiteral("LABEL"), TabelleGruppen,
                                                     QStringLiteral("ID = %1").arg(m_dm.TempGruppenID)));
    listeFuellen();

    // Comes after the fill, when all controls exist. Cancel and the two filter controls stay
    // usable so that a long list can still be searched while viewing.
    if (m_dm.SchreibschutzAktiv) {
        editors::makeInputsReadOnly(this, {ButtonAbbrechen, FilterZeile, LinkFilterZuruecksetzen});
        ButtonSpeichern->setEnabled(false);
    }
}

TFO_GruppeNeuBearbeiten01::~TFO_GruppeNeuBearbeiten01() = default;

void TFO_GruppeNeuBearbeiten01::buildUi()
{
    auto *haupt = new QVBoxLayout(this);
    auto *allgemein = new QGroupBox(QStringLiteral("Allgemeine Daten"), this);
    auto *va = new QVBoxLayout(allgemein);
    va->addWidget(new QLabel(QStringLiteral("Gruppenname"), allgemein));
    cxTextEditGruppenName = new QLineEdit(allgemein);
    cxTextEditGruppenName->setMaxLength(50);
    cxTextEditGruppenName->setToolTip(
        QStringLiteral("Geben Sie hier einen Namen für die Gruppe an. Der Gruppenname muss eindeutig sein."));
    va->addWidget(cxTextEditGruppenName);
    va->addWidget(new QLabel(QStringLiteral("Folgende Benutzergruppe dient als Vorlage:"), allgemein));
    cxLookupComboBoxRechteVorlage = new QComboBox(allgemein);
    va->addWidget(cxLookupComboBoxRechteVorlage);
    haupt->addWidget(allgemein);

    GroupBoxRechtevergabe = new QGroupBox(QStringLiteral("Rechtevergabe"), this);
    auto *vr = new QVBoxLayout(GroupBoxRechtevergabe);
    vr->addWidget(new QLabel(QStringLiteral("Hier können Sie die Rechte vergeben, die für Benutzer dieser Gruppe angewendet werden."),
                             GroupBoxRechtevergabe));
    auto *filter = new QHBoxLayout;
    FilterZeile = new QLineEdit(GroupBoxRechtevergabe);
    FilterZeile->setClearButtonEnabled(true);
    LinkFilterZuruecksetzen = new QPushButton(QStringLiteral("Filter zurücksetzen"), GroupBoxRechtevergabe);
    LinkFilterZuruecksetzen->setFlat(true);
    filter->addWidget(FilterZeile);
    filter->addWidget(LinkFilterZuruecksetzen);
    vr->addLayout(filter);
    cxGridRechteListe = new QTreeWidget(GroupBoxRechtevergabe);
    cxGridRechteListe->setColumnCount(1);
    cxGridRechteListe->setHeaderHidden(true);
    vr->addWidget(cxGridRechteListe);
    auto *links = new QHBoxLayout;
    LinkAlleAuswaehlen = new QPushButton(QStringLiteral("alle auswählen"), GroupBoxRechtevergabe);
    LinkAlleAbwaehlen = new QPushButton(QStringLiteral("alle abwählen"), GroupBoxRechtevergabe);
    LinkAuswahlUmkehren = new QPushButton(QStringLiteral("Auswahl umkehren"), GroupBoxRechtevergabe);
    for (QPushButton *b : {LinkAlleAuswaehlen, LinkAlleAbwaehlen, LinkAuswahlUmkehren}) {
        b->setFlat(true);
        // Buttons in a dialog are auto-default unless told otherwise, and Enter could then change
        // all ticks at once.
        b->setAutoDefault(false);
        links->addWidget(b);
    }
    links->addStretch();
    vr->addLayout(links);
    haupt->addWidget(GroupBoxRechtevergabe, 1);

    const ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, haupt, editors::ResultAbort);
    ButtonAbbrechen = knoepfe.cancelButton;
    ButtonSpeichern = knoepfe.saveButton;
    JvBalloonHintInfo = new ferolt::ui::BalloonHint(this);

    connect(LinkAlleAuswaehlen, &QPushButton::clicked, this, [this] { auswahl(aatAktivieren); });
    connect(LinkAlleAbwaehlen, &QPushButton::clicked, this, [this] { auswahl(aatDeaktivieren); });
    connect(LinkAuswahlUmkehren, &QPushButton::clicked, this, [this] { auswahl(aatUmkehren); });
    connect(FilterZeile, &QLineEdit::textChanged, this, [this] { filterAnwenden(); });
    connect(LinkFilterZuruecksetzen, &QPushButton::clicked, this, [this] {
        FilterZeile->clear();
        if (cxGridRechteListe->topLevelItemCount() > 0)
            cxGridRechteListe->setCurrentItem(cxGridRechteListe->topLevelItem(0));
    });
    // itemChanged also fires for changes made by code, hence the m_fuellen test: without it,
    // filling the tree would write back into the list it is being read from. Items without a
    // parent are categories and carry no right.
    connect(cxGridRechteListe, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int) {
        if (m_fuellen || !item->parent())
            return;
        m_dm.RechtSetzen(item->data(0, Qt::UserRole).toInt(), item->checkState(0) == Qt::Checked);
    });
    // Toggling the check state fires itemChanged, which passes the new state to RechtSetzen. The
    // read-only test is needed here because setCheckState works from code even when the item is
    // not user-checkable.
    connect(cxGridRechteListe, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) {
        if (!item->parent() || m_dm.SchreibschutzAktiv)
            return;
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

// Throws away all tree items and builds them again from RIGHTS_LIST, so item pointers taken before
// the call are invalid afterwards. m_fuellen stays set until the filter has been applied, which
// keeps the whole rebuild from reaching RechtSetzen.
void TFO_GruppeNeuBearbeiten01::listeFuellen()
{
    m_fuellen = true;
    cxGridRechteListe->clear();
    QTreeWidgetItem *kategorie = nullptr;
    for (const TRechtZeile &z : m_dm.RIGHTS_LIST) {
        // Only the previous category is compared. Rows with categories A, A, B give two branches;
        // A, B, A would give three, which is why the list has to arrive sorted.
        if (!kategorie || kategorie->text(0) != z.CATEGORY) {
            kategorie = new QTreeWidgetItem(cxGridRechteListe, {z.CATEGORY});
            // Enabled alone, without selectable or checkable, makes the category a plain heading.
            kategorie->setFlags(Qt::ItemIsEnabled);
        }
        auto *item = new QTreeWidgetItem(kategorie, {z.LABEL});
        item->setData(0, Qt::UserRole, z.ID);
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!m_dm.SchreibschutzAktiv)
            f |= Qt::ItemIsUserCheckable;
        item->setFlags(f);
        item->setCheckState(0, z.SELECTED ? Qt::Checked : Qt::Unchecked);
    }
    cxGridRechteListe->expandAll();
    // New items start visible, so the filter text still in the field has to be applied again.
    filterAnwenden();
    m_fuellen = false;
}

// Hides rights whose label and category both lack the text, ignoring case, and hides a category
// when none of its rights is left. A match on the category shows all its rights: with the category
// "Kunden", the text "kund" keeps every right below it. Hidden rights keep their ticks and are
// saved like the others.
void TFO_GruppeNeuBearbeiten01::filterAnwenden()
{
    const QString f = FilterZeile->text().trimmed();
    for (int i = 0; i < cxGridRechteListe->topLevelItemCount(); ++i) {
        QTreeWidgetItem *k = cxGridRechteListe->topLevelItem(i);
        bool sichtbar = false;
        for (int j = 0; j < k->childCount(); ++j) {
            QTreeWidgetItem *r = k->child(j);
            const bool passt = f.isEmpty() || r->text(0).contains(f, Qt::CaseInsensitive)
                || k->text(0).contains(f, Qt::CaseInsensitive);
            r->setHidden(!passt);
            sichtbar = sichtbar || passt;
        }
        k->setHidden(!sichtbar);
    }
}

void TFO_GruppeNeuBearbeiten01::FilterSetzen(const QString &text) { FilterZeile->setText(text); }

// Searches by right ID, hidden items included; null when no item carries the ID.
QTreeWidgetItem *TFO_GruppeNeuBearbeiten01::rechtEintrag(int rechtID) const
{
    for (int i = 0; i < cxGridRechteListe->topLevelItemCount(); ++i) {
        QTreeWidgetItem *k = cxGridRechteListe->topLevelItem(i);
        for (int j = 0; j < k->childCount(); ++j)
            if (k->child(j)->data(0, Qt::UserRole).toInt() == rechtID)
                return k->child(j);
    }
    return nullptr;
}

void TFO_GruppeNeuBearbeiten01::auswahl(TAuswahlAktualisierungsTyp art)
{
    JvBalloonHintInfo->hideBalloon();
    QTreeWidgetItem *aktuell = cxGridRechteListe->currentItem();
    // The ID is remembered instead of the item, because listeFuellen deletes the item. With no
    // current item, or a category, the result is 0; the catalogue is read with ID > 0, so
    // rechtEintrag(0) finds nothing and no item is made current.
    const int id = aktuell ? aktuell->data(0, Qt::UserRole).toInt() : 0;
    m_dm.RechteAuswahlAktualisieren(art);
    listeFuellen();
    if (QTreeWidgetItem *w = rechtEintrag(id))
        cxGridRechteListe->setCurrentItem(w);
}

// Serves both the combo box and direct calls. A direct call with 12 while the box shows 0 moves
// the box, whose signal calls this method again with 12; now box and number agree, and the second
// pass asks the question and loads the rights. TempAusgewaehlteRechteGruppe ends repeated calls
// for the same group.
void TFO_GruppeNeuBearbeiten01::VorlageWaehlen(int gruppenID)
{
    if (gruppenID == TempAusgewaehlteRechteGruppe)
        return;
    const int vorher = cxLookupComboBoxRechteVorlage->findData(gruppenID);
    if (vorher >= 0 && cxLookupComboBoxRechteVorlage->currentIndex() != vorher) {
        // Through the box, which calls back here.
        cxLookupComboBoxRechteVorlage->setCurrentIndex(vorher);
        return;
    }
    // Choosing 0 asks nothing and leaves the ticks as they are.
    if (gruppenID != 0
        && FrageJaNein(QStringLiteral("Wenn Sie hier eine Vorlage auswählen, wird Ihre Rechteauswahl überschrieben. Möchten Sie diese Gruppe auswählen?"))
            == ferolt::ui::ButtonYes) {
        HourglassCursor sanduhr;
        m_dm.FuelleMemTable(gruppenID);
        // FuelleMemTable does not touch the change flag, so replacing the ticks has to be recorded
        // here.
        m_dm.DatenWurdenGeaendert = true;
        listeFuellen();
    }
    // Also set when the question was answered with no: the number follows the box, not the rights
    // last loaded.
    TempAusgewaehlteRechteGruppe = gruppenID;
}

void TFO_GruppeNeuBearbeiten01::keyPressEvent(QKeyEvent *event)
{
    JvBalloonHintInfo->hideBalloon();
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Plus) {
            cxGridRechteListe->expandAll();
            return;
        }
        if (event->key() == Qt::Key_Minus) {
            cxGridRechteListe->collapseAll();
            return;
        }
    }
    FeroltForm::keyPressEvent(event);
}

// Copies the name from the input field first, since DatensatzPruefung sees only the data module.
// Shows the error itself and returns whether saving may go on.
bool TFO_GruppeNeuBearbeiten01::pruefen()
{
    m_dm.TempGruppenName = cxTextEditGruppenName->text();
    QString ergebnis;
    m_dm.DatensatzPruefung(ergebnis);
    if (ergebnis.isEmpty())
        return true;
    if (!m_dm.SchutzMeldung.isEmpty())
        MeldungFehler(m_dm.SchutzMeldung);
    else
        showValidationErrors(m_dm.SteuerElementZuordnung, *JvBalloonHintInfo, ergebnis);
    return false;
}

void TFO_GruppeNeuBearbeiten01::done(int result)
{
    JvBalloonHintInfo->hideBalloon();
    // While viewing, an accepting close is turned into a rejecting one, so it cannot lead to a
    // save.
    if (m_dm.SchreibschutzAktiv && result == QDialog::Accepted)
        result = QDialog::Rejected;
    // Ticks are tracked by the data module, the name by the input field; either one makes the
    // editor changed.
    const bool geaendert = m_dm.DatenWurdenGeaendert || cxTextEditGruppenName->isModified();
    const int entscheidung = editors::closingDecision(result, geaendert, [this] { return pruefen(); });
    // A negative decision skips the base method, so the window stays open.
    if (entscheidung < 0)
        return;
    FeroltForm::done(entscheidung);
}

// ---------------------------------------------------------------------------------------------
// Entry routines

namespace {

// Shows the editor; the group's ID after a save, -2 otherwise. Only a save keeps the changes:
// the savepoint of a borrowed transaction is kept and an own transaction committed.
int showGroupEditor(TFO_GruppeNeuBearbeitenDM &dm, db::SavepointScope &savepoint, HourglassCursor &sanduhr)
{
    // The inner block destroys the window before anything is saved; from then on only the data
    // module is used. pruefen has already copied the name there.
    int modal;
    {
        TFO_GruppeNeuBearbeiten01 fenster(dm);
        // Reset after the window is built and before it runs, so that only the user's own changes
        // count.
        dm.DatenWurdenGeaendert = false;
        // The wait cursor has to end before exec, which does not return until the window closes.
        sanduhr.ende();
        modal = fenster.exec();
    }
    // The order matters: the save is the last operand, so it runs only after an accepted, writable
    // session. Every other way out, a failed save included, returns without the commit and without
    // keeping the savepoint.
    if (modal != QDialog::Accepted || dm.SchreibschutzAktiv || dm.GruppeUndRechteSpeichern() != 0)
        return -2;
    dm.EditorTransaktion.commitOwn();
    savepoint.keep();
    return dm.TempGruppenID;
}

} // namespace

// Returns the new group's number, or -2 when nothing was saved.
int GruppeNeuAnlegen(db::FbTransaction *transaktion)
{
    HourglassCursor sanduhr;
    TFO_GruppeNeuBearbeitenDM dm(transaktion);
    db::SavepointScope savepoint(dm.EditorTransaktion.borrowed(), QStringLiteral("GruppeNeu"));
    // Must precede FuelleMemTable, which resolves its argument -1000 through this field.
    dm.TempGruppenID = -1000;
    dm.FuelleMemTable(-1000);
    return showGroupEditor(dm, savepoint, sanduhr);
}

// Returns the group's number after a save, -2 when the editor ended without one, and 0 when it was
// not opened at all.
int GruppeAendern(db::FbTransaction *transaktion, int gruppenID)
{
    HourglassCursor sanduhr;
    TFO_GruppeNeuBearbeitenDM dm(transaktion);
    // Declared at function level so that it lives through the dialog and the save.
    db::RecordLockScope sperre;
    // The callback can switch the module to viewing; this happens before the list is filled and
    // the window built, so both already see the flag.
    if (!editors::openUnderLock(dm.transaktion(), TabelleGruppen, gruppenID, sperre, [&] { dm.SchreibschutzSetzen(); }))
        return 0;
    db::SavepointScope savepoint(dm.EditorTransaktion.borrowed(), QStringLiteral("GruppeBearbeiten"));
    dm.TempGruppenID = gruppenID;
    // Here -1000 does not mean a new group but the one in TempGruppenID, set the line before.
    dm.FuelleMemTable(-1000);
    return showGroupEditor(dm, savepoint, sanduhr);
}

// Returns 1 when another group already has this name, else 0. The group's own row is left out, so
// saving under an unchanged name passes; a new group passes -1000.
int GruppenbezeichnungVergeben(db::FbTransaction *transaktion, int gruppenID, const QString &bezeichnung)
{
    db::FbQuery q(useradmin::sharedConnection(), transaktion);
    q.sql() << QStringLiteral("select ID, LABEL") << QStringLiteral("from SUP_USER_GROUPS")
            << QStringLiteral("where (ID <> :ID) and (LABEL = :LABEL)");
    q.param(QStringLiteral("ID")).setInteger(gruppenID);
    q.param(QStringLiteral("LABEL")).setString(bezeichnung);
    q.open();
    return q.isEmpty() ? 0 : 1;
}

// Checks whether the group may be left with just the given rights, and fills meldung when it may
// not. It compares the new set with the grants still stored, so it must run before
// GruppeUndRechteSpeichern deletes them. Example: group 5 gives up 3102. If groups 5 and 8 hold
// it, group 8 remains and the change passes, unless the logged-on user belongs to group 5; if only
// group 5 holds it, the change is refused.
bool BenutzerverwaltungsRechteErhalten(db::FbTransaction *transaktion, int gruppenID, const QSet<int> &rechte,
                                       QString &meldung)
{
    meldung.clear();
    db::FbQuery q(useradmin::sharedConnection(), transaktion);
    q.sql() << QStringLiteral("select GROUPID from SUP_GRANTED_USERRIGHTS where (RIGHTID = :RIGHTID)");
    const TBenutzer *angemeldet = useradmin::loggedOnUser();
    for (const GeschuetztesRecht &r : GeschuetzteRechte) {
        if (rechte.contains(r.id))
            continue;
        q.close();
        q.param(QStringLiteral("RIGHTID")).setInteger(r.id);
        q.open();
        bool gehalten = false;
        bool andere = false;
        for (q.first(); !q.eof(); q.next()) {
            if (q.field(QStringLiteral("GROUPID")).asInteger() == gruppenID)
                gehalten = true;
            else
                andere = true;
        }
        // The group did not have the right before, so leaving it unticked takes nothing away.
        if (!gehalten)
            continue;
        const QString recht = QStringLiteral("Mitarbeiterverwaltung - %1").arg(QLatin1String(r.aktion));
        // Tested before the other holders are considered: users cannot take the right from their
        // own group even if another group has it. Without a logged-on user only the next test
        // applies.
        if (angemeldet && angemeldet->bnGruppenID == gruppenID) {
            meldung = QStringLiteral("Der angemeldete Benutzer gehört dieser Gruppe an. Das Recht \"%1\" kann ihr deshalb nicht entzogen werden.").arg(recht);
            return false;
        }
        if (!andere) {
            meldung = QStringLiteral("Keine andere Gruppe hat das Recht \"%1\". Es kann dieser Gruppe deshalb nicht entzogen werden.").arg(recht);
            return false;
        }
    }
    return true;
}
