/*
 * Edits one row of SUP_BACKUP_TEMPLATES in a dialog and, for a new entry, can create a backup
 * template (type 2), a restore template (type 1) or both in one go. The module holds the row, the
 * user's choice and the second name; the window fills them and the module checks them. For a new
 * entry the choice must be taken over before the check, because the check reads it. After the
 * check come the user right, the trimmed name and the extra restore row, written in the
 * transaction the caller passed in. The two functions at the end are the entries for new and
 * existing templates.
 */
#include "uFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The table and generator names occur again as literals in WiederherstellungsVorlageAnlegen, which
// inserts its row without this description. A change here has to be made there too, or the two
// halves of a pair would differ.
const ferolt::products::LookupRowKind Vorlagen{QStringLiteral("SUP_BACKUP_TEMPLATES"), QStringLiteral("SUP_BACKUP_TEMPLATES_PRIMARYKEY"),
                                               QStringLiteral("SicherungsVorlageNeu"), QStringLiteral("SicherungsVorlageBearbeiten"),
                                               QStringLiteral("Die Vorlage konnte nicht gespeichert werden. [%s]"),
                                               ksdaPreislistenAktualisieren, false};

// One list serves three loops: clearing the flags of a new row, copying them to the restore row,
// and testing that at least one is set. A further column must also go into the select of
// WiederherstellungsVorlageAnlegen, because the copy loop looks up each name in that result.
const char *const Bestandteile[] = {"SAVE_DOCUMENTS", "SAVE_REPORTS", "SAVE_EXPORTS", "SAVE_ARCHIVE", "SAVE_FILEICONS",
                                    "SAVE_LABELPRINTING", "SAVE_MAILMERGE", "SAVE_NEWSLETTER", "SAVE_SETTINGS", "SAVE_DATABASE"};

QString feld(const char *name) { return QString::fromLatin1(name); }

} // namespace

// Names are unique per type only: a backup template "Voll" and a restore template "Voll" may exist
// side by side, while "voll " clashes with "Voll" of the same type. ID is the row to leave out, so
// that a template does not collide with its own stored name; 0 leaves out none, as only rows above
// 0 are read anyway.
bool VorlagenNameVorhanden(db::FbTransaction *Transaktion, int ID, const QString &Name, int Typ)
{
    TFO_HauptdatenModulDM *hdm = TFO_HauptdatenModulDM::instance();
    // Without the data module no name counts as taken; the caller gets no sign that nothing was
    // compared.
    if (!hdm)
        return false;
    // The cursor runs in the caller's transaction, so rows already written there but not yet
    // committed are compared as well.
    auto c = hdm->HoleFreienTEMPCursor(Transaktion);
    // Without regard to case: the wizards and the backup look names up so, and a twin in other case
    // would take the place of the template the user chose.
    c->sql() << QStringLiteral("select TEMPLATE_NAME from SUP_BACKUP_TEMPLATES where (TEMPLATE_TYPE = :TEMPLATE_TYPE) and "
                               "(ID <> :ID) and (ID > 0)");
    c->param(QStringLiteral("TEMPLATE_TYPE")).setInteger(Typ);
    c->param(QStringLiteral("ID")).setInteger(ID);
    c->open();
    for (; !c->eof(); c->next())
        if (c->field(QStringLiteral("TEMPLATE_NAME")).asString().trimmed().compare(Name.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM::TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM(
    db::FbTransaction *Transaktion)
    : LookupRowModule(Vorlagen, Transaktion)
{
}

// Records each error in the control map and returns the first one's key, empty when the row may be
// saved. Which name rules apply depends on NeuAnlegen: an existing template has one name, a new
// one up to two, each with its own key so that the right edit is marked.
QString TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM::check()
{
    QString erstes;
    // The map needs the full key, the return value only the part after the dot:
    // "SUP_BACKUP_TEMPLATES.TEMPLATE_NAME1" is returned as "TEMPLATE_NAME1". Later errors still go
    // into the map but do not replace the first.
    auto fehler = [&](const QString &schluessel) {
        SteuerElementZuordnung().AddFehler(schluessel);
        if (erstes.isEmpty())
            erstes = schluessel.section(QLatin1Char('.'), 1);
    };
    db::FbQuery &q = row();
    const std::int32_t id = q.field(QStringLiteral("ID")).asInteger();
    const QString name = q.field(QStringLiteral("TEMPLATE_NAME")).asString();
    const int typ = q.field(QStringLiteral("TEMPLATE_TYPE")).asInteger();
    const QString n1 = QStringLiteral("SUP_BACKUP_TEMPLATES.TEMPLATE_NAME1");
    const QString n2 = QStringLiteral("SUP_BACKUP_TEMPLATES.TEMPLATE_NAME2");
    if (!NeuAnlegen) {
        if (name.trimmed().isEmpty() || VorlagenNameVorhanden(transaction(), id, name, typ))
            fehler(QStringLiteral("SUP_BACKUP_TEMPLATES.TEMPLATE_NAME"));
    } else {
        // BenutzerAuswahl is 1 for backup only, 2 for restore only, 3 for both and 4 for neither.
        // With 2 the row's own name is not looked at, since afterCheck overwrites it with
        // WeitereVorlageName.
        const bool sicherung = BenutzerAuswahl == 1 || BenutzerAuswahl == 3;
        const bool wiederherstellung = BenutzerAuswahl == 2 || BenutzerAuswahl == 3;
        if (sicherung && VorlagenNameVorhanden(transaction(), id, name, typ))
            fehler(n1);
        // The restore template has no row of its own yet, hence ID 0 and the fixed type 1 instead
        // of the values in the dialog's row.
        if (wiederherstellung && VorlagenNameVorhanden(transaction(), 0, WeitereVorlageName, 1))
            fehler(n2);
        if (sicherung && name.trimmed().isEmpty())
            fehler(n1);
        // A plain isEmpty is enough here because VorlagenAuswahlUebernehmen has already trimmed
        // this name; the row's name is trimmed only in afterCheck.
        if (wiederherstellung && WeitereVorlageName.isEmpty())
            fehler(n2);
        // Neither box is ticked: the error goes to the backup checkbox, and also to its name when
        // both names are empty.
        if (BenutzerAuswahl == 4) {
            fehler(QStringLiteral("SUP_BACKUP_TEMPLATES.TEMPLATE_TYPE1"));
            if (name.trimmed().isEmpty() && WeitereVorlageName.isEmpty())
                fehler(n1);
        }
    }
    // All ten flags count, including the three whose boxes are hidden. A stored template that has
    // only SAVE_NEWSLETTER set therefore passes.
    bool irgendeiner = false;
    for (const char *b : Bestandteile)
        irgendeiner = irgendeiner || q.field(feld(b)).asInteger() != 0;
    // The archive checkbox stands for the whole group; it is the one component registered in the
    // control map.
    if (!irgendeiner)
        fehler(QStringLiteral("SUP_BACKUP_TEMPLATES.SAVE_ARCHIVE"));
    return erstes;
}

// Inserts the restore half of a pair through a query of its own, because the dialog's row becomes
// the backup half. Errors leave as exceptions; afterCheck catches them and undoes the insert.
void TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM::WiederherstellungsVorlageAnlegen()
{
    TFO_HauptdatenModulDM *hdm = TFO_HauptdatenModulDM::instance();
    if (!hdm)
        throw FeroltException(QStringLiteral("Keine Datenbankverbindung."));
    auto t = hdm->HoleFreieTEMPQuery(transaction());
    t->sql() << QStringLiteral("select ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, TEMPLATE_NAME, TEMPLATE_TYPE, "
                               "SAVE_DOCUMENTS, SAVE_REPORTS, SAVE_EXPORTS, SAVE_ARCHIVE, SAVE_FILEICONS, SAVE_LABELPRINTING, "
                               "SAVE_MAILMERGE, SAVE_NEWSLETTER, SAVE_SETTINGS, SAVE_DATABASE from SUP_BACKUP_TEMPLATES where (ID = :ID)");
    t->setLive(true);
    t->setReadOnly(false);
    t->setGeneratorLinks({QStringLiteral("ID=SUP_BACKUP_TEMPLATES_PRIMARYKEY")});
    // No existing row is wanted, the query is opened only to get a live result to append to.
    // Templates in use have IDs above 0.
    t->param(QStringLiteral("ID")).setInteger(-10000);
    t->open();
    t->append();
    companycontext::stampAudit(*t, true);
    t->field(QStringLiteral("TEMPLATE_NAME")).setString(WeitereVorlageName);
    t->field(QStringLiteral("TEMPLATE_TYPE")).setInteger(1);
    // The flags come from the dialog's row as it stands now, before it is posted, so both
    // templates start with the same components.
    for (const char *b : Bestandteile)
        t->field(feld(b)).setInteger(row().field(feld(b)).asInteger());
    t->post();
    // Read after the post, when the row has the ID it was stored with.
    neueIDWiederherstellen = t->field(QStringLiteral("ID")).asInteger();
    t->close();
}

// Builds both pages but binds only the one in use, chosen by NeuAnlegen. Both pages have an edit
// for TEMPLATE_NAME, and binding the two would tie one field to a visible and a hidden control.
TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01::TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01(
    TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM &dm, QWidget *parent)
    : LookupRowWindow(dm, parent)
{
    setObjectName(QStringLiteral("FO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Vorlage erstellen / bearbeiten"));

    auto *einstellungen = new QGroupBox(QStringLiteral("Einstellungen der Vorlage"), this);
    auto *el = new QVBoxLayout(einstellungen);
    PageControlVorlage = new QStackedWidget(einstellungen);
    el->addWidget(PageControlVorlage);

    auto *seiteSicherung = new QWidget(PageControlVorlage);
    seiteSicherung->setObjectName(QStringLiteral("Sicherung"));
    auto *sl = new QGridLayout(seiteSicherung);
    cxDBRadioGroupVorlagenTyp = new QButtonGroup(seiteSicherung);
    auto *rs = new QRadioButton(QStringLiteral("Sicherungsvorlage"), seiteSicherung);
    auto *rw = new QRadioButton(QStringLiteral("Wiederherstellungsvorlage"), seiteSicherung);
    // The button ids are the stored TEMPLATE_TYPE values, 2 for backup and 1 for restore, because
    // the group is bound to that field. They must not be renumbered by position.
    cxDBRadioGroupVorlagenTyp->addButton(rs, 2);
    cxDBRadioGroupVorlagenTyp->addButton(rw, 1);
    sl->addWidget(rs, 0, 0);
    sl->addWidget(rw, 0, 1);
    auto *nameLabel = new QLabel(QStringLiteral("Vorlagenname :"), seiteSicherung);
    cxDBTextEditVorlagenName = new QLineEdit(seiteSicherung);
    cxDBTextEditVorlagenName->setMaxLength(255);
    nameLabel->setBuddy(cxDBTextEditVorlagenName);
    cxDBTextEditVorlagenName->setToolTip(QStringLiteral("Bitte geben Sie hier einen Namen für die Sicherungsvorlage ein. Jeder "
                                                        "Sicherungsvorlagenname darf nur einmalig vergeben werden."));
    sl->addWidget(nameLabel, 1, 0);
    sl->addWidget(cxDBTextEditVorlagenName, 1, 1);
    PageControlVorlage->addWidget(seiteSicherung);

    auto *seitePaar = new QWidget(PageControlVorlage);
    seitePaar->setObjectName(QStringLiteral("SicherungWiederherstellung"));
    auto *pl = new QGridLayout(seitePaar);
    cxCheckBoxSicherungsvorlage = new QCheckBox(QStringLiteral("Sicherungsvorlage anlegen :"), seitePaar);
    cxCheckBoxSicherungsvorlage->setChecked(true);
    cxCheckBoxSicherungsvorlage->setToolTip(QStringLiteral("Bitte wählen Sie hier mindestens einen Vorlagentyp aus."));
    cxDBTextEditSicherungsvorlageName = new QLineEdit(seitePaar);
    cxDBTextEditSicherungsvorlageName->setMaxLength(255);
    cxDBTextEditSicherungsvorlageName->setToolTip(QStringLiteral("Bitte geben Sie hier einen Namen für die Sicherungsvorlage ein. \n\n"
                                                                 "Jeder Sicherungsvorlagenname darf nur einmalig vergeben werden."));
    cxCheckBoxWiederherstellungsvorlage = new QCheckBox(QStringLiteral("Wiederherstellungsvorlage anlegen :"), seitePaar);
    cxCheckBoxWiederherstellungsvorlage->setChecked(true);
    cxTextEditWiederherstellungsvorlageName = new QLineEdit(seitePaar);
    cxTextEditWiederherstellungsvorlageName->setMaxLength(255);
    cxTextEditWiederherstellungsvorlageName->setToolTip(
        QStringLiteral("Bitte geben Sie hier einen Namen für die Wiederherstellungsvorlage ein. \n\n"
                       "Jeder Wiederherstellungsvorlagenname darf nur einmalig vergeben werden."));
    pl->addWidget(cxCheckBoxSicherungsvorlage, 0, 0);
    pl->addWidget(cxDBTextEditSicherungsvorlageName, 0, 1);
    pl->addWidget(cxCheckBoxWiederherstellungsvorlage, 1, 0);
    pl->addWidget(cxTextEditWiederherstellungsvorlageName, 1, 1);
    PageControlVorlage->addWidget(seitePaar);
    contentLayout()->addWidget(einstellungen);

    auto *teile = new QGroupBox(QStringLiteral("Bestandteile der Vorlage"), this);
    auto *tl = new QGridLayout(teile);
    auto box = [&](const QString &text, int zeile, int spalte) {
        auto *b = new QCheckBox(text, teile);
        tl->addWidget(b, zeile, spalte);
        return b;
    };
    cxDBCheckBoxArchiv = box(QStringLiteral("archivierte Rechnungen"), 0, 0);
    cxDBCheckBoxArchiv->setToolTip(QStringLiteral("Klicken Sie hier um alle Dateien aus dem Archiv in die Vorlage zu übernehmen. \n\n"
                                                  "Für jede Vorlage muss mindestens ein Bestandteil ausgewählt sein."));
    cxDBCheckBoxExporte = box(QStringLiteral("exportierte Dokumente"), 1, 0);
    cxDBCheckBoxDokumente = box(QStringLiteral("Dokumente"), 2, 0);
    cxDBCheckBoxDruckvorlagen = box(QStringLiteral("Druckvorlagen"), 3, 0);
    cxDBCheckBoxDatenbank = box(QStringLiteral("Datenbanken"), 0, 1);
    cxDBCheckBoxEinstellungen = box(QStringLiteral("Einstellungen"), 1, 1);
    cxDBCheckBoxDateiIcons = box(QStringLiteral("Dateiicons"), 2, 1);
    // Kept for the stored flags; the dialog does not offer them.
    for (const QString &t : {QStringLiteral("Seriendruckvorlagen"), QStringLiteral("Newslettervorlagen"), QStringLiteral("Etikettendruckvorlagen")}) {
        QCheckBox *b = box(t, 4, 0);
        b->setEnabled(false);
        b->hide();
    }
    contentLayout()->addWidget(teile);

    ferolt::ui::FieldBinding &f = binding();
    f.setReadOnly(module().SchreibschutzAktiv);
    f.bindCheckBox(cxDBCheckBoxArchiv, QStringLiteral("SAVE_ARCHIVE"));
    f.bindCheckBox(cxDBCheckBoxExporte, QStringLiteral("SAVE_EXPORTS"));
    f.bindCheckBox(cxDBCheckBoxDokumente, QStringLiteral("SAVE_DOCUMENTS"));
    f.bindCheckBox(cxDBCheckBoxDruckvorlagen, QStringLiteral("SAVE_REPORTS"));
    f.bindCheckBox(cxDBCheckBoxDatenbank, QStringLiteral("SAVE_DATABASE"));
    f.bindCheckBox(cxDBCheckBoxEinstellungen, QStringLiteral("SAVE_SETTINGS"));
    f.bindCheckBox(cxDBCheckBoxDateiIcons, QStringLiteral("SAVE_FILEICONS"));
    // The keys must match those used in check() letter for letter; an error under an unregistered
    // key has no control to point to.
    TSteuerElementFeldNamenZuOrdnung &map = module().SteuerElementZuordnung();
    if (vorlagenModul().NeuAnlegen) {
        PageControlVorlage->setCurrentWidget(seitePaar);
        f.bindLineEdit(cxDBTextEditSicherungsvorlageName, QStringLiteral("TEMPLATE_NAME"));
        map.Add(cxDBTextEditSicherungsvorlageName, QStringLiteral("SUP_BACKUP_TEMPLATES.TEMPLATE_NAME1"));
        map.Add(cxTextEditWiederherstellungsvorlageName, QStringLiteral("SUP_BACKUP_TEMPLATES.TEMPLATE_NAME2"));
        map.Add(cxCheckBoxSicherungsvorlage, QStringLiteral("SUP_BACKUP_TEMPLATES.TEMPLATE_TYPE1"));
        // These controls are not bound to a field, so they report changes themselves. The
        // connection comes after the initial setChecked(true), so the preset ticks do not count as
        // a change.
        for (QWidget *w : {static_cast<QWidget *>(cxCheckBoxSicherungsvorlage), static_cast<QWidget *>(cxCheckBoxWiederherstellungsvorlage)})
            connect(qobject_cast<QCheckBox *>(w), &QCheckBox::toggled, this, [this] { module().DatenWurdenGeaendert = true; });
        connect(cxTextEditWiederherstellungsvorlageName, &QLineEdit::textEdited, this, [this] { module().DatenWurdenGeaendert = true; });
        cxDBTextEditSicherungsvorlageName->setFocus();
    } else {
        PageControlVorlage->setCurrentWidget(seiteSicherung);
        f.bindRadioGroup(cxDBRadioGroupVorlagenTyp, QStringLiteral("TEMPLATE_TYPE"));
        f.bindLineEdit(cxDBTextEditVorlagenName, QStringLiteral("TEMPLATE_NAME"));
        map.Add(cxDBTextEditVorlagenName, QStringLiteral("SUP_BACKUP_TEMPLATES.TEMPLATE_NAME"));
        cxDBTextEditVorlagenName->setFocus();
    }
    map.Add(cxDBCheckBoxArchiv, QStringLiteral("SUP_BACKUP_TEMPLATES.SAVE_ARCHIVE"));
    f.refresh();
    // The type checkboxes and the restore name are not known to the binding, so its read-only
    // setting does not cover them. All edits, checkboxes and radio buttons are disabled here
    // directly.
    if (module().SchreibschutzAktiv)
        for (QWidget *w : findChildren<QWidget *>())
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
                w->setEnabled(false);
}

// The cast holds because the constructor accepts only this module type and passes it on to the
// base.
TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM &TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01::vorlagenModul() const
{
    return static_cast<TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM &>(module());
}

// Turns the two checkboxes into BenutzerAuswahl and the row's type, for new entries only. Both
// ticked gives 3 and type 2, with the restore name kept apart in WeitereVorlageName for the second
// row. Restore alone gives 2 and leaves type and name in the row alone; afterCheck sets them.
void TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01::VorlagenAuswahlUebernehmen()
{
    auto &d = vorlagenModul();
    db::FbQuery &q = d.row();
    if (!q.isEditing())
        q.edit();
    // 4 stays when neither box is ticked, and check() turns it into an error. It is set anew each
    // time so that a choice from an earlier attempt does not linger.
    d.BenutzerAuswahl = 4;
    d.WeitereVorlageName = cxTextEditWiederherstellungsvorlageName->text().trimmed();
    const bool s = cxCheckBoxSicherungsvorlage->isChecked();
    const bool w = cxCheckBoxWiederherstellungsvorlage->isChecked();
    if (s && w) {
        // Set again although a new row starts with 2: an earlier attempt with only the restore box
        // ticked may have left 1 here.
        q.field(QStringLiteral("TEMPLATE_TYPE")).setInteger(2);
        d.BenutzerAuswahl = 3;
    } else if (s) {
        q.field(QStringLiteral("TEMPLATE_TYPE")).setInteger(2);
        d.BenutzerAuswahl = 1;
        q.field(QStringLiteral("TEMPLATE_NAME")).setString(cxDBTextEditSicherungsvorlageName->text().trimmed());
    } else if (w) {
        d.BenutzerAuswahl = 2;
    }
}

bool TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01::beforeCheck()
{
    if (vorlagenModul().NeuAnlegen)
        VorlagenAuswahlUebernehmen();
    return true;
}

// Last step before the row is posted; false stops the save. The right is tested first, so that
// without it neither the trimmed name nor the restore row is written.
bool TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01::afterCheck()
{
    auto &d = vorlagenModul();
    const QString recht = !d.NeuAnlegen ? QStringLiteral("xDatensicherungsvorlagen_Bearbeiten") : QStringLiteral("xDatensicherungsvorlagen_Neu");
    if (!ferolt::products::lookupEditRight(recht)) {
        MeldungFehlendeRechte();
        return false;
    }
    db::FbQuery &q = d.row();
    // Stored trimmed: "Neu " beside "Neu" would be two templates nobody can tell apart.
    const QString name = q.field(QStringLiteral("TEMPLATE_NAME")).asString().trimmed();
    // The field is set only when trimming changes something, so a clean name causes no needless
    // write to the row.
    if (q.field(QStringLiteral("TEMPLATE_NAME")).asString() != name)
        q.field(QStringLiteral("TEMPLATE_NAME")).setString(name);
    if (!d.NeuAnlegen)
        return true;
    if (d.BenutzerAuswahl == 2) {
        // Only a restore template: the dialog's row becomes it, so exactly one row is written.
        q.field(QStringLiteral("TEMPLATE_TYPE")).setInteger(1);
        q.field(QStringLiteral("TEMPLATE_NAME")).setString(d.WeitereVorlageName);
        return true;
    }
    if (d.BenutzerAuswahl != 3)
        return true;
    // The restore half is written before the backup row posts; a failure of either leaves the
    // dialog open with nothing written.
    db::SavepointScope sp(d.transaction(), QStringLiteral("WiederherstellungsVorlage"));
    // Only the restore insert lies inside the savepoint. On failure the ID goes back to 0, since
    // it may already be set when close() fails, and would then name a row that undo has removed.
    // The undo comes before the message.
    try {
        d.WiederherstellungsVorlageAnlegen();
        sp.keep();
    } catch (const FeroltException &e) {
        d.neueIDWiederherstellen = 0;
        sp.undo();
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Die Vorlage konnte nicht gespeichert werden."), e.message());
        return false;
    }
    return true;
}

// NeuAnlegen must be set before the window is built, as its constructor picks the page by it. The
// module lives on the stack here and the window refers to it, so it has to outlast the window.
int SicherungsVorlageNeu(db::FbTransaction *Transaktion)
{
    TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM dm(Transaktion);
    dm.NeuAnlegen = true;
    return ferolt::products::runLookupRowNew(
        dm,
        [](db::FbQuery &q) {
            // Every flag starts at 0, not null, so the user has to tick at least one component
            // before check() lets the row pass.
            for (const char *b : Bestandteile)
                q.field(feld(b)).setInteger(0);
            q.field(QStringLiteral("TEMPLATE_TYPE")).setInteger(2);
        },
        [&] { return std::make_unique<TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01>(dm); });
}

// With NeuAnlegen false the window shows the page with one name and the type buttons, and saving
// touches just this one template, even if its type is switched.
int SicherungsVorlageBearbeiten(db::FbTransaction *Transaktion, int ID)
{
    TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeitenDM dm(Transaktion);
    dm.NeuAnlegen = false;
    return ferolt::products::runLookupRowEdit(
        dm, ID, [&] { return std::make_unique<TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01>(dm); }, true);
}
