/*
 * Creates or edits one number-range rule: the two entry functions at the end prepare a row, run
 * the form on it and return the rule's ID or a code. The data module between them holds the rule's
 * row, the templates of its kind, the index of the current template and that template's part
 * values. Choosing a template or a value writes to the row at once and derives the contact and
 * user binding again. Kind and rule type must be set before the form is built, since loading
 * templates, previewing and checking depend on them.
 */
#include "uFO_NummernKreisNeuBearbeitenDM.h"

#include "uFO_NummernKreisNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>

namespace ferolt::numberranges {

namespace nummernkreismeldungen {
const QString KeineVorschau = QStringLiteral("( keine Vorschau möglich )");
const QString NichtAktiv = QStringLiteral("(nicht aktiv)");
// The first %s takes the name of the kind, the second the line breaks; StandardGesetzt fills them
// in this order.
const QString AndererStandard = QStringLiteral(
    "Es gibt bereits einen anderen Standardnummernkreis für %s.%sMöchten Sie diesen Nummernkreis wirklich als neuen Standard setzen?");
// Spelled right (the old text read "mit dengleichen Bestandteilen").
const QString Dublette = QStringLiteral("Ein Nummernkreis mit den gleichen Bestandteilen ist in der Datenbank bereits vorhanden.");
const QString DubletteTitel = QStringLiteral("Fehler...");
const QString Speichern = QStringLiteral("Fehler beim Speichern des Nummernkreises aufgetreten. [%s]");
const QString Schreibgeschuetzt = QStringLiteral("(* schreibgeschützt *)");
} // namespace nummernkreismeldungen

// Hands out the function itself by reference, so assigning to the result replaces the date that
// later previews use. Callers need two pairs of parentheses, one to fetch the function and one to
// call it.
std::function<QDate()> &nummernKreisHeute()
{
    static std::function<QDate()> heute = [] { return QDate::currentDate(); };
    return heute;
}

// Joins the labels of the active parts in part order, not in the order of their positions.
// Template 7 with parts 1 and 5 active, labels "Jahr" and "Nr" and the first separator "-" gives
// "(7) Jahr-Nr". An inactive part drops its separator too.
QString VorlagenBezeichnung(const TNummernKreisVorlagenZeile &Vorlage)
{
    QString s = QStringLiteral("(%1) ").arg(Vorlage.ID);
    for (int n = 0; n < 4; ++n)
        if (Vorlage.Aktiv[size_t(n)])
            s += Vorlage.Bezeichnung[size_t(n)].trimmed() + Vorlage.Trennzeichen[size_t(n)];
    if (Vorlage.Aktiv[4])
        s += Vorlage.Bezeichnung[4].trimmed();
    return s;
}

// Sorts the parts into their places before they are joined. Positions {2, 1, -1, -1, 3} with the
// values "A" and "B" give "B", "A", "<NUMMER>" and two empty places. The fifth part is the running
// number, for which the placeholder stands. If two parts share a position, the later one wins.
QString NummernKreisVorschau(const TNummernKreisVorlagenZeile &Vorlage, const std::array<QString, 4> &Teile,
                             const QString &Startwert, const QDate &Heute)
{
    std::array<QString, 5> anPosition;
    for (int n = 0; n < 5; ++n) {
        const int p = Vorlage.Position[size_t(n)];
        // Positions count from 1; anything outside 1 to 5, such as the -1 read for null, leaves
        // the part out and keeps the index inside the array.
        if (p >= 1 && p <= 5)
            anPosition[size_t(p - 1)] = n < 4 ? Teile[size_t(n)] : QStringLiteral("<NUMMER>");
    }
    return documents::NummerZusammensetzen(anPosition, Vorlage.Trennzeichen, Startwert, Heute);
}

namespace {

const QString RegelTabelle = QStringLiteral("SUP_NUMERATION_RULES");

// Part n lies one column further on, because PART1 holds the start value: teilSpalte(1) is PART2
// and teilSpalte(4) is PART5.
QString teilSpalte(int n) { return QStringLiteral("PART%1").arg(n + 1); }

} // namespace

// Only prepares the query; the entry functions set its ID and open it.
TFO_NummernKreisNeuBearbeitenDM::TFO_NummernKreisNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("FO_NummernKreisNeuBearbeitenDM"));
    m_transaktion = contacts::makeEditorTransaction(Transaktion);
    m_regel = std::make_unique<db::FbQuery>(&contacts::editorMainModule().IB_ConnectionMain, m_transaktion->get());
    m_regel->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_NUMERATION_RULES") << QStringLiteral("where (ID = :ID);");
    m_regel->setLive(true);
    m_regel->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("SUP_NUMERATION_RULES_PRIMARYKEY"));
    // Writes by the program count as changes too, so the entry functions clear the flag once they
    // have prepared the row.
    connect(m_regel.get(), &db::DataSet::fieldChanged, this, [this] {
        if (!SchreibschutzAktiv)
            DatenWurdenGeaendert = true;
    });
}

// The query goes first, while the transaction it was created on still exists.
TFO_NummernKreisNeuBearbeitenDM::~TFO_NummernKreisNeuBearbeitenDM() { m_regel.reset(); }

db::FbTransaction *TFO_NummernKreisNeuBearbeitenDM::ZuVerwendendeTransaktion() const { return m_transaktion->get(); }

// Needs the rule's query open and TempNummernKreisArt set, because it filters by the kind and
// looks up the rule's template.
void TFO_NummernKreisNeuBearbeitenDM::VorlagenOeffnen()
{
    m_vorlagen.clear();
    db::FbQuery q(&contacts::editorMainModule().IB_ConnectionMain, ZuVerwendendeTransaktion());
    // In ID order, so that the list's first row is always the same one.
    q.sql() << QStringLiteral("select *") << QStringLiteral("from SUP_NUMERATION_TEMPLATES")
            << QStringLiteral("where (ID >= 0) and (ASSIGNED_TO = :ASSIGNED_TO)") << QStringLiteral("order by ID;");
    q.param(QStringLiteral("ASSIGNED_TO")).setInteger(TempNummernKreisArt);
    q.open();
    for (; !q.eof(); q.next()) {
        TNummernKreisVorlagenZeile v;
        v.ID = q.field(QStringLiteral("ID")).asInteger();
        for (int n = 1; n <= 5; ++n) {
            // The flag columns store true as -1, so a 1 or a null would count as inactive.
            v.Aktiv[size_t(n - 1)] = q.field(QStringLiteral("PART%1_ACTIVE").arg(n)).asInteger() == -1;
            v.Bezeichnung[size_t(n - 1)] = q.field(QStringLiteral("PART%1_LABEL").arg(n)).asString();
            const db::Field &p = q.field(QStringLiteral("PART%1_POSITION").arg(n));
            v.Position[size_t(n - 1)] = p.isNull() ? -1 : p.asInteger();
        }
        for (int n = 1; n <= 4; ++n)
            v.Trennzeichen[size_t(n - 1)] = q.field(QStringLiteral("SEPERATOR%1").arg(n)).asString();
        m_vorlagen.append(v);
    }
    // Starts on the first row and moves to the rule's own template if the list has it. With the
    // IDs 3, 7 and 9, a TEMPLATEID of 7 gives index 1. A null or unlisted ID stays at index 0,
    // which VorlageGewaehlt then reports as not chosen.
    m_aktuell = m_vorlagen.isEmpty() ? -1 : 0;
    const db::Field &vorlage = m_regel->field(QStringLiteral("TEMPLATEID"));
    if (!vorlage.isNull())
        for (int i = 0; i < m_vorlagen.size(); ++i)
            if (m_vorlagen[i].ID == vorlage.asInteger())
                m_aktuell = i;
    WerteLesen();
}

// Points into m_vorlagen, so the result must not be kept across VorlagenOeffnen. It is null when
// the kind has no templates.
const TNummernKreisVorlagenZeile *TFO_NummernKreisNeuBearbeitenDM::AktuelleVorlage() const
{
    return m_aktuell >= 0 && m_aktuell < m_vorlagen.size() ? &m_vorlagen[m_aktuell] : nullptr;
}

// Tells a real choice from the mere default position: the row must have a template and it must be
// the current one.
bool TFO_NummernKreisNeuBearbeitenDM::VorlageGewaehlt() const
{
    const db::Field &vorlage = m_regel->field(QStringLiteral("TEMPLATEID"));
    const TNummernKreisVorlagenZeile *v = AktuelleVorlage();
    return !vorlage.isNull() && v && v->ID == vorlage.asInteger();
}

// Loads the values of the current template and has to run after every change of m_aktuell. Without
// a template the four lists stay empty.
void TFO_NummernKreisNeuBearbeitenDM::WerteLesen()
{
    for (auto &w : m_werte)
        w.clear();
    const TNummernKreisVorlagenZeile *v = AktuelleVorlage();
    if (!v)
        return;
    db::FbQuery q(&contacts::editorMainModule().IB_ConnectionMain, ZuVerwendendeTransaktion());
    q.sql() << QStringLiteral("select PART_INDEX, PART_VALUE, CONTACTID, USERID") << QStringLiteral("from SUP_NUMERATION_TEMPLATE_POS")
            << QStringLiteral("where (TEMPLATEID = :TEMPLATEID) and (PART_INDEX between 1 and 4)") << QStringLiteral("order by ID;");
    q.param(QStringLiteral("TEMPLATEID")).setInteger(v->ID);
    q.open();
    for (; !q.eof(); q.next()) {
        const int n = q.field(QStringLiteral("PART_INDEX")).asInteger();
        // The query limits PART_INDEX to 1 to 4, which keeps this index within 0 to 3.
        m_werte[size_t(n - 1)].append({q.field(QStringLiteral("PART_VALUE")).asString(), q.field(QStringLiteral("CONTACTID")).asInteger(),
                                       q.field(QStringLiteral("USERID")).asInteger()});
    }
}

QString TFO_NummernKreisNeuBearbeitenDM::TeilWert(int n) const { return m_regel->field(teilSpalte(n)).asString(); }

// The order matters: the current index and its values come first because the rest is derived from
// them, and the binding comes last because it reads the template and parts just written. A row
// outside the list changes nothing.
void TFO_NummernKreisNeuBearbeitenDM::VorlageWaehlen(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_vorlagen.size())
        return;
    m_aktuell = Zeile;
    WerteLesen();
    db::FbQuery &q = *m_regel;
    contacts::inBearbeitung(q);
    const TNummernKreisVorlagenZeile &v = m_vorlagen[Zeile];
    q.field(QStringLiteral("TEMPLATEID")).setInteger(v.ID);
    // The separators of the chosen template, not of one chosen before it.
    for (int n = 1; n <= 4; ++n)
        contacts::setzeOderLeere(q, QStringLiteral("SEPERATOR%1").arg(n).toLatin1().constData(), v.Trennzeichen[size_t(n - 1)]);
    // A part with exactly one value takes it; no value of the template chosen before stays.
    for (int n = 1; n <= 4; ++n) {
        const QList<TNummernKreisTeilWert> &werte = m_werte[size_t(n - 1)];
        // One offered value "RE" is entered at once; with none or with several the part becomes
        // null and the user has to choose.
        q.field(teilSpalte(n)).setValue(werte.size() == 1 ? QVariant(werte.first().Wert) : QVariant());
    }
    BindungErmitteln();
}

// n counts from 1 to 4 and other numbers are ignored. The binding depends on the chosen values, so
// it is worked out again after each choice.
void TFO_NummernKreisNeuBearbeitenDM::TeilWaehlen(int n, const QString &Wert)
{
    if (n < 1 || n > 4)
        return;
    contacts::setzeOderLeere(*m_regel, teilSpalte(n).toLatin1().constData(), Wert);
    BindungErmitteln();
}

void TFO_NummernKreisNeuBearbeitenDM::BindungErmitteln()
{
    // Made again from the chosen values alone, so that no binding of an earlier choice stays.
    std::int32_t kontakt = 0, benutzer = 0;
    // The first value of part 1 supplies a starting binding even if it is not the one chosen.
    // Chosen values with a binding of their own override it below.
    if (VorlageGewaehlt() && !m_werte[0].isEmpty()) {
        const TNummernKreisTeilWert &erster = m_werte[0].first();
        if (erster.BenutzerID > 0)
            benutzer = erster.BenutzerID;
        if (erster.KontaktID >= 1)
            kontakt = erster.KontaktID;
    }
    // Later parts win: if the starting binding is contact 12 and the value chosen for part 3
    // belongs to contact 40, the rule gets 40. Contact and user are tracked separately, so they
    // may come from different parts.
    for (int n = 1; n <= 4; ++n) {
        const QString wert = TeilWert(n);
        if (wert.isEmpty())
            continue;
        for (const TNummernKreisTeilWert &w : m_werte[size_t(n - 1)])
            if (w.Wert == wert) {
                if (w.KontaktID > 0)
                    kontakt = w.KontaktID;
                // A chosen value also passes on a negative user ID, whereas the starting binding
                // above takes positive ones only.
                if (w.BenutzerID != 0)
                    benutzer = w.BenutzerID;
                break;
            }
    }
    db::FbQuery &q = *m_regel;
    contacts::inBearbeitung(q);
    // Writing only on a difference avoids needless field changes, which would mark the data as
    // changed.
    if (q.field(QStringLiteral("CONTACTID")).asInteger() != kontakt)
        q.field(QStringLiteral("CONTACTID")).setInteger(kontakt);
    if (q.field(QStringLiteral("USERID")).asInteger() != benutzer)
        q.field(QStringLiteral("USERID")).setInteger(benutzer);
}

// The start value comes in as text from the control, while the parts are read from the row. A
// template ID of 0 or below yields the text for no preview.
QString TFO_NummernKreisNeuBearbeitenDM::Vorschau(const QString &Startwert) const
{
    const TNummernKreisVorlagenZeile *v = AktuelleVorlage();
    if (!v || v->ID <= 0)
        return nummernkreismeldungen::KeineVorschau;
    std::array<QString, 4> teile;
    for (int n = 1; n <= 4; ++n)
        teile[size_t(n - 1)] = TeilWert(n);
    return NummernKreisVorschau(*v, teile, Startwert, nummernKreisHeute()());
}

bool TFO_NummernKreisNeuBearbeitenDM::IstSystemNummernKreis() const
{
    return m_regel->field(QStringLiteral("ID")).asInteger() == documents::SystemNummernKreisIDZuNummernKreisArt(TempNummernKreisArt);
}

// Keeps the answer for NummernVorhanden(), so it must run before that is asked. A new rule counts
// as unused without a query.
void TFO_NummernKreisNeuBearbeitenDM::NummernVorhandenErmitteln()
{
    m_nummernVorhanden = TempBearbeitung
                         && documents::IstNummernKreisInVerwendung(ZuVerwendendeTransaktion(), m_regel->field(QStringLiteral("ID")).asInteger(),
                                                                   TempNummernKreisArt);
}

// Asks only when the flag has just been set and another default exists for the kind. After a yes
// the other defaults are reset at once in the dialog's transaction, before this rule is posted. On
// a no, or if the reset fails, the flag goes back to 0.
void TFO_NummernKreisNeuBearbeitenDM::StandardGesetzt()
{
    db::FbQuery &q = *m_regel;
    const int id = q.field(QStringLiteral("ID")).asInteger();
    if (q.field(QStringLiteral("DEFAULT_RULE")).asInteger() != -1
        || !documents::IstAndererStandardNummernKreisVorhanden(ZuVerwendendeTransaktion(), id, TempNummernKreisArt))
        return;
    QString frage = nummernkreismeldungen::AndererStandard;
    // Replacing the first placeholder removes it, so the same search finds the second one in the
    // next line.
    frage.replace(frage.indexOf(QLatin1String("%s")), 2, NummernKreisNamen[TempNummernKreisArt]);
    frage.replace(frage.indexOf(QLatin1String("%s")), 2, QStringLiteral("\r\n\r\n"));
    if (FrageJaNein(frage) != ferolt::ui::ButtonYes
        || !documents::AndereStandardNummernKreiseZuruecksetzen(ZuVerwendendeTransaktion(), id, TempNummernKreisArt))
        q.field(QStringLiteral("DEFAULT_RULE")).setInteger(0);
}

// Prepares the row for the post and checks it. All faulty fields are collected for the display,
// and the last one is returned; an empty result means the rule may be saved. It writes to the row
// as well, so it belongs directly before the post.
QString TFO_NummernKreisNeuBearbeitenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    db::FbQuery &q = *m_regel;
    if (!q.isEditing())
        q.edit();
    companycontext::stampAudit(q, false);
    if (q.field(QStringLiteral("RULE_TYPE")).isNull() || q.field(QStringLiteral("RULE_TYPE")).asInteger() != TempNummernKreisTyp)
        q.field(QStringLiteral("RULE_TYPE")).setInteger(TempNummernKreisTyp);
    // System ranges get their audit data and type but skip the checks of name, template and parts.
    if (IstSystemNummernKreis())
        return {};
    QString letzter;
    auto fehler = [&](const QString &feld) {
        SteuerElementZuordnung.AddFehler(feld);
        letzter = feld;
    };
    const QString bezeichnung = q.field(QStringLiteral("RULE_LABEL")).asString();
    if (bezeichnung.trimmed().isEmpty())
        fehler(QStringLiteral("SUP_NUMERATION_RULES.RULE_LABEL"));
    // The own ID is passed along so that the rule is not taken for its own duplicate.
    if (documents::IstNummernKreisBezeichnungSchonVorhanden(ZuVerwendendeTransaktion(), q.field(QStringLiteral("ID")).asInteger(),
                                                            bezeichnung, TempNummernKreisArt))
        fehler(QStringLiteral("SUP_NUMERATION_RULES.RULE_LABEL"));
    if (q.field(QStringLiteral("TEMPLATEID")).isNull())
        fehler(QStringLiteral("SUP_NUMERATION_RULES.TEMPLATEID"));
    const TNummernKreisVorlagenZeile *v = AktuelleVorlage();
    // Only active parts need a value, and blanks alone do not count as one.
    for (int n = 1; v && n <= 4; ++n)
        if (v->Aktiv[size_t(n - 1)] && TeilWert(n).trimmed().isEmpty())
            fehler(QStringLiteral("SUP_NUMERATION_RULES.") + teilSpalte(n));
    for (int n = 1; v && n <= 4; ++n) {
        db::Field &t = q.field(QStringLiteral("SEPERATOR%1").arg(n));
        // Fills missing separators only; those already stored with the rule stay, even if the
        // template has others by now.
        if (t.isNull() && !v->Trennzeichen[size_t(n - 1)].isEmpty())
            t.setString(v->Trennzeichen[size_t(n - 1)]);
    }
    q.field(QStringLiteral("TEMPLATE")).setString(QString());
    return letzter;
}

// Looks for a second rule of the kind that consists of the running number alone. As soon as one of
// the parts 1 to 4 is active, the answer is false without a query.
bool TFO_NummernKreisNeuBearbeitenDM::IstNummernKreisSchonVorhanden()
{
    if (IstSystemNummernKreis())
        return false;
    const TNummernKreisVorlagenZeile *v = AktuelleVorlage();
    if (!v || v->Aktiv[0] || v->Aktiv[1] || v->Aktiv[2] || v->Aktiv[3])
        return false;
    db::FbQuery d(&contacts::editorMainModule().IB_ConnectionMain, ZuVerwendendeTransaktion());
    // The kind fixes the rule type, so the kind alone finds the rules to compare.
    d.sql() << QStringLiteral("select ID") << QStringLiteral("from SUP_NUMERATION_RULES")
            << QStringLiteral("where (ID <> :ID) and (ASSIGNED_TO = :ASSIGNED_TO);");
    d.param(QStringLiteral("ID")).setInteger(m_regel->field(QStringLiteral("ID")).asInteger());
    d.param(QStringLiteral("ASSIGNED_TO")).setInteger(TempNummernKreisArt);
    d.open();
    for (; !d.eof(); d.next())
        if (documents::IstNummernKreisEinteilig(ZuVerwendendeTransaktion(), d.field(QStringLiteral("ID")).asInteger()))
            return true;
    return false;
}

namespace {

bool rechtVorhanden() { return contacts::RechtVorhanden(QStringLiteral("xEinstellungen_GlobaleEinstellungenBearbeiten")); }

// Returns the ID of the saved rule, or -2 if the editor did not end with a save. The hourglass
// lasts through the building of the form, which loads the templates, and ends before the dialog
// waits for the user.
int regelZeigen(TFO_NummernKreisNeuBearbeitenDM &dm, db::SavepointScope &savepoint, HourglassCursor &sanduhr)
{
    TFO_NummernKreisNeuBearbeiten01 fenster(dm, QApplication::activeWindow());
    sanduhr.ende();
    db::FbQuery &q = dm.IBOQueryNummernKreis();
    // The form posted the row when it closed with OK.
    if (!contacts::editorAusfuehren(fenster, q, dm.Transaktion(), savepoint, dm.SchreibschutzAktiv))
        return -2;
    return q.field(QStringLiteral("ID")).asInteger();
}

} // namespace

// Returns -1 without the right to edit, -2 when cancelled and otherwise the new rule's ID.
int NummernKreisNeuAnlegen(db::FbTransaction *Transaktion, TNummernKreisArt NummernKreisArt)
{
    if (!rechtVorhanden())
        return -1;
    HourglassCursor sanduhr;
    TFO_NummernKreisNeuBearbeitenDM dm(Transaktion);
    db::SavepointScope savepoint(Transaktion, QStringLiteral("NummernKreisNeu"));
    db::FbQuery &q = dm.IBOQueryNummernKreis();
    q.param(QStringLiteral("ID")).setInteger(-10000);
    q.open();
    q.append();
    // The form's constructor loads the templates by this kind, so it has to be set before
    // regelZeigen.
    dm.TempNummernKreisArt = NummernKreisArt;
    dm.TempNummernKreisTyp = documents::NummernKreisArtZuNummernkreisTyp(NummernKreisArt);
    dm.TempBearbeitung = false;
    companycontext::stampAudit(q, true);
    q.field(QStringLiteral("USERID")).setInteger(0);
    q.field(QStringLiteral("CONTACTID")).setInteger(0);
    q.field(QStringLiteral("DEFAULT_RULE")).setInteger(0);
    // PART1 is the start value, so a new range begins at 1 unless the user types another.
    q.field(QStringLiteral("PART1")).setInt64(1);
    q.field(QStringLiteral("RULE_TYPE")).setInteger(dm.TempNummernKreisTyp);
    q.field(QStringLiteral("ASSIGNED_TO")).setInteger(NummernKreisArt);
    // The defaults above have raised the flag; without this reset an untouched new rule would
    // count as changed on closing.
    dm.DatenWurdenGeaendert = false;
    return regelZeigen(dm, savepoint, sanduhr);
}

// Returns -1 without the right to edit, 0 if the rule was not opened or no longer exists, -2 when
// cancelled and otherwise the ID. The lock is requested before the row is read, so the mode is
// settled by the time the query opens.
int NummernKreisBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    if (!rechtVorhanden())
        return -1;
    HourglassCursor sanduhr;
    TFO_NummernKreisNeuBearbeitenDM dm(Transaktion);
    db::RecordLockScope sperre;
    // 2 and a lock dialog left without a choice do not open; 1 opens read-only and leaves their lock.
    if (!editors::openUnderLock(dm.ZuVerwendendeTransaktion(), RegelTabelle, ID, sperre, [&dm] { dm.SchreibschutzAktiv = true; },
                                editors::Unanswered::Refuses))
        return 0;
    db::FbQuery &q = dm.IBOQueryNummernKreis();
    // The query is made read-only before it opens, and the edit state further down is skipped in
    // that case.
    if (dm.SchreibschutzAktiv)
        q.setReadOnly(true);
    db::SavepointScope savepoint(Transaktion, QStringLiteral("NummernKreisBearbeiten"));
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    if (q.isEmpty())
        return 0;
    if (!dm.SchreibschutzAktiv)
        q.edit();
    dm.DatenWurdenGeaendert = false;
    // The caller passes only the ID, so the kind comes from the row and the rule type follows from
    // the kind.
    dm.TempNummernKreisArt = IntZuNummernKreisArt(q.field(QStringLiteral("ASSIGNED_TO")).asInteger());
    dm.TempNummernKreisTyp = documents::NummernKreisArtZuNummernkreisTyp(dm.TempNummernKreisArt);
    dm.TempBearbeitung = true;
    return regelZeigen(dm, savepoint, sanduhr);
}

} // namespace ferolt::numberranges
