/*
 * Runs the editing life of one letter: Neu stores a new head at once, Bearbeiten opens a stored
 * one, Speichern checks and posts it, and Abbrechen takes it back. The head dataset m_kopf is the
 * shared state; the frame and the helpers here work on its current row. Neu and Bearbeiten bind
 * the transaction before anything is read, then fill the head, and build the frame last. Who owns
 * the transaction decides whether a save commits and whether a cancel rolls back or undoes the row
 * by hand.
 */
#include "uFR_BriefNeuBearbeitenFrameDM.h"

#include "uFR_BriefNeuBearbeitenFrame01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_BriefVorgang.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "documents/processing/HeadDocumentModule.h"
#include "documents/processing/PositionDocumentWalk.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"

#include <QDateTime>

namespace ferolt::letters {

namespace {

// Column suffix of a language slot, padded to two digits: 1 gives "_L01" and 10 gives "_L10", so
// BODY_TEXT becomes BODY_TEXT_L01.
QString slotBrief(int n) { return QStringLiteral("_L%1").arg(n, 2, 10, QLatin1Char('0')); }

// The "%s" takes the reason; it must stay in the text, because gespeicherteVersionWiederherstellen
// fills it by a plain replace.
const QString BriefFehler = QStringLiteral("Fehler beim Speichern der Briefdaten aufgetreten. [%s]");
const QString BriefTextvariablenFehler = QStringLiteral("Fehler beim Speichern der Textvariablen aufgetreten. [%s]");

// The ID of the default row of a letter lookup table, 0 when none (or a negative one).
std::int32_t standardZeile(db::FbTransaction *t, const QString &tabelle, const QString &spalte)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm || !t)
        return 0;
    db::FbQuery q(&dm->IB_ConnectionMain, t);
    // Table and column are pasted into the statement because a query parameter cannot stand for an
    // identifier, so pass only names fixed in the code. -1 marks the default row. If rows 3 and 7
    // are both marked, the order by ID makes it 3.
    q.sql() << QStringLiteral("select first 1 ID from %1 where (%2 = -1) and (ID > 0) order by ID").arg(tabelle, spalte);
    q.open();
    const std::int32_t id = q.eof() ? 0 : q.field(QStringLiteral("ID")).asInteger();
    return id < 0 ? 0 : id;
}

// The contact's type (1 customer, 2 supplier, 3 prospect, 4 general contact), 0 when none.
TKontaktTyp kontaktTyp(db::FbTransaction *t, const QString &bedingung, const QVariant &wert)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm || !t)
        return ktKeineAngabe;
    db::FbQuery q(&dm->IB_ConnectionMain, t);
    // bedingung is a column name and becomes part of the statement; only wert travels as a
    // parameter.
    q.sql() << QStringLiteral("select first 1 CONTACTTYPE from BAS_CONTACTS where %1 = :WERT").arg(bedingung);
    q.param(QStringLiteral("WERT")).setValue(wert);
    q.open();
    const int typ = q.eof() ? 0 : q.field(QStringLiteral("CONTACTTYPE")).asInteger();
    // The range is checked before the cast, so a stored 5 or a missing row ends as ktKeineAngabe
    // and not as an enum value nobody handles.
    return typ >= 1 && typ <= 4 ? TKontaktTyp(typ) : ktKeineAngabe;
}

// The contact's own row: the pick list's query joins the main address and so misses a prospect or
// general contact that has none yet.
bool kontaktGrunddaten(db::FbTransaction *t, std::int32_t id, TGemeinsameKontaktdaten &k)
{
    // False leaves k as it was passed in; it is touched only after the row has been found.
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm || !t)
        return false;
    db::FbQuery q(&dm->IB_ConnectionMain, t);
    q.sql() << QStringLiteral("select * from BAS_CONTACTS where ID = :ID");
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return false;
    // Cleared first, since k may still carry values from the lookup that failed before this one in
    // KontaktUebernehmen. Only the columns read below are filled afterwards; no address and no
    // contact person come from here.
    k.Initialisieren();
    k.ID = id;
    k.Kontaktart = IntZuKontaktArt(q.field(QStringLiteral("CONTACTKIND")).asInteger());
    const auto text = [&q](const char *spalte) { return q.field(QLatin1String(spalte)).asString(); };
    k.Nummer_intern = text("CONTACTNO");
    k.Nummer_extern = text("CONTACTNO_EXTERNAL");
    k.Anrede = text("SALUTATION");
    k.Briefanrede = text("SALUTATORY_ADDRESS");
    k.Titel = text("TITLE");
    k.NachnameFirmenname = text("NAME1");
    k.Vorname = text("NAME2");
    k.Namenszusatz = text("NAME3");
    k.SpracheSchriftverkehr = qint16(q.field(QStringLiteral("TEMPLATE_LANGUAGE")).asInteger());
    return true;
}

// Stores an empty text as NULL, so "no value" has one form in the column.
void textOderNullBrief(db::Field &f, const QString &t)
{
    if (t.isEmpty())
        f.clear();
    else
        f.setString(t);
}

} // namespace

// The 6 is the document kind this module is registered under at the end of the file; the traits,
// the text variables and the factory must keep using the same one. The remarks get their table
// name later, once the letter's ID is known.
TFR_BriefNeuBearbeitenFrameDM::TFR_BriefNeuBearbeitenFrameDM(QObject *parent)
    : DocumentEditingModule(parent), m_traits(*documents::VorgangsArtTraits(6)),
      m_anmerkungen(std::make_unique<processing::DocumentRemarks>(QString(), QString()))
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    // Without the main data module the query is still created, only without a connection, so
    // m_kopf is never null for the methods below.
    m_kopf = std::make_unique<db::FbQuery>(dm ? &dm->IB_ConnectionMain : nullptr);
    m_kopf->setLive(true);
    DatenmengeRegistrieren(m_kopf.get());
    m_kopf->sql() << QStringLiteral("select *") << QStringLiteral("from MOV_LETTERS") << QStringLiteral("where (ID = :ID);");
    // The key comes from this link: Neu sets no ID itself and reads it from the row after the
    // first post.
    m_kopf->setGeneratorLinks({m_traits.KopfGeneratorVerknuepfung()});
    // A letter keeps a date with its time of day, as every document does.
    connect(m_kopf.get(), &db::DataSet::beforePost, this,
            [this] { processing::VorgangsDatumVorDemPosten(*m_kopf, m_traits.VorgangsDatumFeldname); });
    m_sachbearbeiter = std::make_unique<db::FbQuery>(dm ? &dm->IB_ConnectionMain : nullptr);
    DatenmengeRegistrieren(m_sachbearbeiter.get());
    processing::SachbearbeiterAbfrageSetzen(*m_sachbearbeiter);
}

TFR_BriefNeuBearbeitenFrameDM::~TFR_BriefNeuBearbeitenFrameDM()
{
    // The frame goes first: its controls still point at the head.
    delete m_frame.data();
}

// Lent, not given: the module keeps ownership, and the frame binds its controls to this dataset
// for as long as it lives.
db::DataSet *TFR_BriefNeuBearbeitenFrameDM::KopfDaten() const { return m_kopf.get(); }

processing::DocumentEditingFrame *TFR_BriefNeuBearbeitenFrameDM::Frame() const
{
    // A cast across to the frame's second base class, which needs the runtime type. It gives null
    // while there is no frame, so callers test the result.
    return dynamic_cast<processing::DocumentEditingFrame *>(m_frame.data());
}

QWidget *TFR_BriefNeuBearbeitenFrameDM::createFrame(QWidget *host)
{
    if (!host)
        return nullptr;
    auto *frame = new TFR_BriefNeuBearbeitenFrame01(host, *this);
    // Set before AktualisierenNachCreate, so BriefFrame is already usable during that call.
    // Frame() is not: m_frame is assigned only after createFrame has returned.
    BriefFrame = frame;
    frame->AktualisierenNachCreate();
    return frame;
}

void TFR_BriefNeuBearbeitenFrameDM::frameErzeugen(QWidget *host, int EindeutigeNummer)
{
    // Without a host no frame is made and the module works on the head alone; Speichern has its
    // own body test for that case.
    QWidget *frame = createFrame(host);
    if (!frame)
        return;
    m_frame = frame;
    frame->setObjectName(QString(m_traits.FrameNamensFormat).replace(QLatin1String("%d"), QString::number(EindeutigeNummer)));
}

void TFR_BriefNeuBearbeitenFrameDM::newHeadDefaults()
{
    // Expects the row just appended by Neu and a bound transaction, because standardZeile reads
    // the default state and category through it. A lookup without a default row gives 0.
    db::DataSet &k = *m_kopf;
    const QDateTime jetzt = QDateTime::currentDateTime();
    processing::detail::AuditSetzen(k);
    k.field(QStringLiteral("LETTER_DATE")).setDateTime(jetzt);
    k.field(QStringLiteral("LETTER_STATE")).setInteger(
        standardZeile(ZuVerwendendeTransaktion, QStringLiteral("SUP_LETTER_STATES"), QStringLiteral("DEFAULT_STATE")));
    k.field(QStringLiteral("LETTER_CATEGORY")).setInteger(
        standardZeile(ZuVerwendendeTransaktion, QStringLiteral("SUP_LETTER_CATEGORIES"), QStringLiteral("DEFAULT_CATEGORY")));
    k.field(QStringLiteral("TEXT_TEMPLATE_ID")).setInteger(0);
    k.field(QStringLiteral("ARCHIV")).setInteger(0);
    k.field(QStringLiteral("ALWAYS_VALID")).setInteger(0);
    k.field(QStringLiteral("LOCKED")).setInteger(0);
    k.field(QStringLiteral("USERID")).setInteger(currentuser::id());
    // Salutation, title and names are copied into the letter beside the user's ID, so the letter
    // carries its own text. With no user loaded, these four fields stay unset.
    if (TGlobal *g = Global(); g && g->glBenutzer) {
        const TBenutzer &b = *g->glBenutzer;
        k.field(QStringLiteral("USER_SALUTATION")).setString(b.bnAnrede);
        k.field(QStringLiteral("USER_TITLE")).setString(b.bnTitel);
        k.field(QStringLiteral("USER_NAME1")).setString(b.bnNachName);
        k.field(QStringLiteral("USER_NAME2")).setString(b.bnVorname);
    }
}

bool TFR_BriefNeuBearbeitenFrameDM::post(const QString &FehlerText)
{
    // Nothing being edited counts as success, so callers may post without asking for the state
    // first.
    if (!m_kopf->isEditing())
        return true;
    try {
        m_kopf->post();
        return true;
    } catch (const db::DbError &e) {
        // A refused post is a failed save, never success.
        MeldungHinweis(processing::detail::Meldung(FehlerText, e.message()));
        return false;
    }
}

// Returns 0 when the letter is open and -1 when its head could not be stored. The order matters:
// the post yields the ID, the ID names the remarks table, and the remarks must have that name
// before a contact is taken over and loads them.
std::int8_t TFR_BriefNeuBearbeitenFrameDM::Neu(const processing::NeuOptionen &Optionen)
{
    NeuAnlage = true;
    Bearbeitung = false;
    VorgangsStatus = documents::vsNormal;
    ZuVerwendendeSprache = spDeutsch;
    EigeneAenderungen eigene(*this);
    TransaktionBinden(Optionen.Transaktion);
    InstanzenIndex = Optionen.ListenIndex;
    EindeutigeFrameNummer = Optionen.EindeutigeNummer;

    m_kopf->param(QStringLiteral("ID")).setInteger(-10000);
    m_kopf->open();
    m_kopf->append();
    newHeadDefaults();
    // Letters have no number: the head is stored at once, without a lock row of its own.
    if (!post(BriefFehler)) {
        // Only a transaction of the module's own is rolled back here; one passed in by the caller
        // may hold other work and is left for the caller to end.
        if (!Optionen.Transaktion && ZuVerwendendeTransaktion->isActive())
            ZuVerwendendeTransaktion->rollback();
        return -1;
    }
    DatensatzID = m_kopf->field(QStringLiteral("ID")).asInteger();
    // Back into edit state after the post, so the contact and the frame's controls can write to
    // the row.
    m_kopf->edit();
    SachbearbeiterOeffnen();
    m_anmerkungen->TabelleBenennen(m_traits.AnmerkungsTabellenPraefix + QString::number(DatensatzID));
    m_anmerkungen->HinweiseAnzeigen(true);

    // A contact given by the caller wins; below 1 the configured default for letters is tried. If
    // that is below 1 as well, the letter starts without a recipient and in German.
    std::int32_t kontakt = Optionen.KontaktID;
    if (kontakt < 1 && Global() && Global()->glKonfiguration && Global()->glKonfiguration->StandardKontakte())
        kontakt = Global()->glKonfiguration->StandardKontakte()->skBriefe.ID;
    if (kontakt >= 1)
        KontaktUebernehmen(kontakt);

    // The frame comes after the contact, so AktualisierenNachCreate already finds recipient,
    // salutation and language in place.
    frameErzeugen(Optionen.EingebettetIn, Optionen.EindeutigeNummer);
    m_tabTitel = processing::DokumentTabTitel(m_traits.Texte.TabTitel, m_kopf->field(QStringLiteral("NAME1")).asString());
    if (Optionen.EingebettetIn)
        Optionen.EingebettetIn->setWindowTitle(m_tabTitel);
    // Cleared last, because KontaktUebernehmen reports a change through AenderungMelden; a new
    // letter nobody has touched yet should not count as changed.
    DatenWurdenGeaendert = false;
    return 0;
}

std::int8_t TFR_BriefNeuBearbeitenFrameDM::Bearbeiten(const processing::BearbeitenOptionen &Optionen)
{
    NeuAnlage = false;
    VorgangsStatus = documents::vsNormal;
    ZuVerwendendeSprache = spDeutsch;
    EigeneAenderungen eigene(*this);
    TransaktionBinden(Optionen.Transaktion);
    // The lambda supplies recipient and date as text for the lock decision; that lookup runs only
    // if SperrEntscheidung calls it. -2 ends the opening before the head is read, 1 opens the
    // letter read-only, and other results go on as editable.
    const std::int8_t sperre = SperrEntscheidung(Optionen, m_traits.SperrTabelle, [&] {
        QString text;
        documents::HoleBriefEmpfaengerUndDatumAlsText(Optionen.BearbeitungsID, text);
        return text;
    });
    if (sperre == -2)
        return -2;
    if (sperre == 1)
        SchreibschutzAktivieren();

    Bearbeitung = true;
    DatensatzID = Optionen.BearbeitungsID;
    InstanzenIndex = Optionen.ListenIndex;
    EindeutigeFrameNummer = Optionen.EindeutigeNummer;
    m_kopf->param(QStringLiteral("ID")).setInteger(Optionen.BearbeitungsID);
    m_kopf->open();
    // Taken before the row goes into edit state, so the copy holds what is stored. Abbrechen needs
    // it when the transaction belongs to the caller and cannot be rolled back.
    gespeicherteVersionMerken();
    SachbearbeiterOeffnen();
    // The correspondence language is read from the contact's master data; without a linked contact
    // the German set above stays.
    if (const int kontakt = m_kopf->field(QStringLiteral("CONTACTID")).asInteger(); kontakt >= 1)
        ZuVerwendendeSprache = contacts::HoleVorlagenSprache(ZuVerwendendeTransaktion, kontakt);
    // The remarks a stored letter opens with never pop up.
    m_anmerkungen->TabelleBenennen(m_traits.AnmerkungsTabellenPraefix + QString::number(DatensatzID));
    m_anmerkungen->HinweiseAnzeigen(false);
    AnmerkungenLaden();
    m_anmerkungen->HinweiseAnzeigen(true);
    // An output letter stays editable.
    if (!SchreibschutzAktiv && !m_kopf->isEmpty())
        m_kopf->edit();

    frameErzeugen(Optionen.EingebettetIn, Optionen.EindeutigeNummer);
    m_tabTitel = processing::DokumentTabTitel(m_traits.Texte.TabTitel, m_kopf->field(QStringLiteral("NAME1")).asString());
    if (Optionen.EingebettetIn)
        Optionen.EingebettetIn->setWindowTitle(m_tabTitel);
    DatenWurdenGeaendert = false;
    return 0;
}

void TFR_BriefNeuBearbeitenFrameDM::SachbearbeiterOeffnen()
{
    // Closed and opened again because a new parameter value takes effect only when the query is
    // run anew. Without a head row the lookup uses 0.
    m_sachbearbeiter->close();
    m_sachbearbeiter->param(QStringLiteral("ID")).setInteger(
        m_kopf->isOpen() && !m_kopf->isEmpty() ? m_kopf->field(QStringLiteral("USERID")).asInteger() : 0);
    m_sachbearbeiter->open();
}

void TFR_BriefNeuBearbeitenFrameDM::gespeicherteVersionMerken()
{
    // The old copy goes first and a failed load drops the new one, so a BriefKopie that is not
    // null can be relied on to hold a loaded version.
    BriefKopie.reset();
    if (m_kopf->isEmpty())
        return;
    BriefKopie = std::make_unique<documents::TBriefVorgang>(ZuVerwendendeTransaktion);
    if (BriefKopie->HoleDaten(m_kopf->field(QStringLiteral("ID")).asInteger()) != 0)
        BriefKopie.reset();
}

void TFR_BriefNeuBearbeitenFrameDM::gespeicherteVersionWiederherstellen()
{
    if (!BriefKopie || m_kopf->isEmpty())
        return;
    // Unposted input is dropped before the stored version is written back, so the two do not meet
    // in the same row.
    if (m_kopf->isEditing())
        m_kopf->cancel();
    // The stored state includes TEXT_TEMPLATE_ID, so the same block can be taken again.
    if (BriefKopie->GespeicherteVersionWiederherstellen() != 0)
        MeldungFehler(QString(BriefFehler).replace(QLatin1String("%s"), QStringLiteral("Der Brief konnte nicht wiederhergestellt werden.")));
    m_kopf->close();
    m_kopf->open();
}

// Returns 0 for saved, -3 when the recipient's name or the body is empty, SpeichernTextZuLang when
// a text does not fit, and -4 when a post was refused. The checks come before the first write, so
// a letter that fails one of them keeps its stored state.
std::int8_t TFR_BriefNeuBearbeitenFrameDM::Speichern(bool AutoSpeicherungVorAusgabe)
{
    // Once true it stays true: a later normal save does not erase that a save before output has
    // taken place.
    if (!pub_AutoSpeicherungVorAusgabeDurchgefuehrt)
        pub_AutoSpeicherungVorAusgabeDurchgefuehrt = AutoSpeicherungVorAusgabe;
    // A read-only letter answers 0 although nothing is written, so callers carry on as after a
    // save.
    if (SchreibschutzAktiv)
        return 0;
    if (processing::DocumentEditingFrame *f = Frame())
        f->EditValueChangedEventsEntfernen();
    // Its destructor puts the change handlers back on whichever return is taken, including the
    // early ones. A new return below needs no extra care.
    struct Wieder
    {
        processing::DocumentEditingFrame *f;
        ~Wieder()
        {
            if (f)
                f->EditValueChangedEventsSetzen();
        }
    } wieder{Frame()};
    // Trimmed first, so a name of blanks counts as missing.
    if (m_kopf->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty())
        return -3;
    if (!TexteFuerSpeichernPassen())
        return SpeichernTextZuLang;
    // With a frame, the body on screen is asked; without one, the stored slot of the letter's
    // language, for example BODY_TEXT_L02 for language 2. Only that one slot is tested, not the
    // other languages.
    if (BriefFrame ? BriefFrame->bodyIsEmpty()
                   : richtext::isEmptyText(m_kopf->field(QStringLiteral("BODY_TEXT") + slotBrief(int(ZuVerwendendeSprache))).asBytes()))
        return -3;
    if (!m_kopf->isEditing())
        m_kopf->edit();
    {
        EigeneAenderungen eigene(*this);
        m_kopf->field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
        m_kopf->field(QStringLiteral("EDITDATE")).setDateTime(QDateTime::currentDateTime());
    }
    // A post that gives up ends the save: nothing is committed.
    if (!post(BriefFehler))
        return -4;
    // The head is posted once before and once after the variables are replaced. If the replacement
    // leaves the row out of edit state, the second post has nothing to do and returns true.
    TextvariablenImVorgangskopfErsetzen();
    if (!post(BriefTextvariablenFehler))
        return -4;
    // A borrowed transaction is not committed, so the caller still decides about the letter. The
    // retaining commit makes the data permanent while the transaction goes on, which lets the
    // editor continue on the open head.
    if (ZuVerwendendeTransaktion == EigeneTransaktion() && ZuVerwendendeTransaktion->isActive())
        ZuVerwendendeTransaktion->commitRetaining();
    // From here the letter counts as stored: a later Abbrechen no longer removes its row, and the
    // copy taken next moves the point of return to this save.
    NeuAnlage = false;
    gespeicherteVersionMerken();
    m_kopf->edit();
    DatenWurdenGeaendert = false;
    return 0;
}

void TFR_BriefNeuBearbeitenFrameDM::TextvariablenImVorgangskopfErsetzen()
{
    if (SchreibschutzAktiv)
        return;
    EigeneAenderungen eigene(*this);
    // Of the language texts only the body slots are named, by their common beginning BODY_TEXT_L;
    // the subject columns are not in the list.
    processing::KopfTextvariablenErsetzen(*m_kopf, 6, {QStringLiteral("BODY_TEXT_L")}, QString());
}

// There are two ways back. In the module's own transaction a rollback undoes everything since the
// last commit, including the head row Neu stored early. In a caller's transaction that would
// destroy foreign work, so a new letter's row is removed, and an existing letter is restored from
// its copy only when asked for.
std::int8_t TFR_BriefNeuBearbeitenFrameDM::Abbrechen(bool GespeicherteVersionWiederherstellen)
{
    if (processing::DocumentEditingFrame *f = Frame())
        f->EditValueChangedEventsEntfernen();
    if (m_kopf->isEditing())
        m_kopf->cancel();
    if (ZuVerwendendeTransaktion == EigeneTransaktion()) {
        if (ZuVerwendendeTransaktion->isActive())
            ZuVerwendendeTransaktion->rollback();
        return 0;
    }
    if (SchreibschutzAktiv)
        return 0;
    if (NeuAnlage && m_kopf->isOpen() && !m_kopf->isEmpty())
        m_kopf->remove();
    else if (GespeicherteVersionWiederherstellen && !NeuAnlage)
        gespeicherteVersionWiederherstellen();
    return 0;
}

TKontaktTyp TFR_BriefNeuBearbeitenFrameDM::KontaktTyp() const
{
    // The type is not taken from the letter: each call looks it up in the contact table by
    // CONTACTID. A letter with a freely typed recipient has no such ID and gives ktKeineAngabe.
    const int id = m_kopf->isOpen() && !m_kopf->eof() ? m_kopf->field(QStringLiteral("CONTACTID")).asInteger() : 0;
    return id > 0 ? kontaktTyp(ZuVerwendendeTransaktion, QStringLiteral("ID"), id) : ktKeineAngabe;
}

// Everything that can fail is done before the head is touched, so false means the letter still has
// its previous recipient.
bool TFR_BriefNeuBearbeitenFrameDM::KontaktUebernehmen(std::int32_t KontaktID)
{
    const TKontaktTyp typ = kontaktTyp(ZuVerwendendeTransaktion, QStringLiteral("ID"), KontaktID);
    if (typ == ktKeineAngabe)
        return false;
    TGemeinsameKontaktdaten k;
    // The full lookup is tried first and the contact's bare row only when it finds nothing; a
    // contact without a main address can thus still be chosen.
    if (!contacts::HoleKontaktdatenZuKontaktID(ZuVerwendendeTransaktion, typ, KontaktID, k, false)
        && !kontaktGrunddaten(ZuVerwendendeTransaktion, KontaktID, k))
        return false;
    if (!m_kopf->isEditing())
        m_kopf->edit();
    // Must come before AnmerkungenLaden, which reads CONTACTID back from the head to find the
    // contact's remarks.
    processing::KontaktAnschriftInKopfEintragen(*m_kopf, k);
    AnmerkungenLaden();
    // The contact's own letter salutation; its empty choice reads "use the contact person's".
    const QString anrede = !k.Briefanrede.isEmpty() ? k.Briefanrede : k.Hauptansprechpartner.Briefanrede;
    // If neither the contact nor the contact person has a salutation, the field becomes NULL, so
    // the previous contact's salutation does not stay in the letter.
    textOderNullBrief(m_kopf->field(QStringLiteral("SALUTATORY_ADDRESS")), anrede);
    ZuVerwendendeSprache = IntZuSprache(k.SpracheSchriftverkehr);
    m_tabTitel = processing::DokumentTabTitel(m_traits.Texte.TabTitel, k.NachnameFirmenname);
    AenderungMelden();
    return true;
}

void TFR_BriefNeuBearbeitenFrameDM::AnmerkungenLaden()
{
    const int kontakt = m_kopf->isOpen() && !m_kopf->isEmpty() ? m_kopf->field(QStringLiteral("CONTACTID")).asInteger() : 0;
    // A letter's contact is noted as what it is: customer, supplier, prospect or general contact.
    if (const TKontaktTyp typ = kontakt > 0 ? KontaktTyp() : ktKeineAngabe; typ != ktKeineAngabe)
        m_anmerkungen->KontaktDatenArtSetzen(KontaktTypZuDatenArt(typ));
    // Also called with contact 0, when the letter has no linked contact; DatensatzID still
    // identifies the letter itself.
    m_anmerkungen->Laden(ZuVerwendendeTransaktion, kontakt, DatensatzID);
}

// Blanks around the number and upper or lower case do not matter: " k100 " finds K100. False means
// no active contact has the number or KontaktUebernehmen refused it; the head is unchanged either
// way.
bool TFR_BriefNeuBearbeitenFrameDM::KontaktNummerUebernehmen(const QString &Nummer)
{
    const QString n = Nummer.trimmed();
    if (n.isEmpty())
        return false;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return false;
    db::FbQuery q(&dm->IB_ConnectionMain, ZuVerwendendeTransaktion);
    // Only an active contact is taken by its number, as in the other editors: an inactive one is
    // left to the pick list, which does not offer it.
    q.sql() << QStringLiteral("select first 1 ID from BAS_CONTACTS where upper(CONTACTNO) = upper(:NR) and IS_ACTIVE = -1");
    q.param(QStringLiteral("NR")).setString(n);
    q.open();
    return !q.eof() && KontaktUebernehmen(q.field(QStringLiteral("ID")).asInteger());
}

// Gives 0 when no default block exists. TextBausteinUebernehmen answers -2 to that, so the result
// can be handed on unchecked.
std::int32_t TFR_BriefNeuBearbeitenFrameDM::StandardTextBaustein() const
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm || !ZuVerwendendeTransaktion)
        return 0;
    db::FbQuery q(&dm->IB_ConnectionMain, ZuVerwendendeTransaktion);
    q.sql() << QStringLiteral("select first 1 ID from SUP_TEXT_TEMPLATES where (KIND = :KIND) and (DEFAULT_TEMPLATE = -1) and (ID > 0) order by ID");
    q.param(QStringLiteral("KIND")).setInteger(int(tbaBriefe));
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("ID")).asInteger();
}

// Returns 0 when the block was taken, -2 when there is nothing to do (no valid ID, or the block
// the letter already has), and -1 when the block is not found or the user keeps the text. Choosing
// the same block again therefore does not reset an edited body.
std::int8_t TFR_BriefNeuBearbeitenFrameDM::TextBausteinUebernehmen(std::int32_t ID, TSprache Sprache, bool RichViewEditLeer)
{
    if (ID < 1 || ID == m_kopf->field(QStringLiteral("TEXT_TEMPLATE_ID")).asInteger())
        return -2;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return -1;
    db::FbQuery q(&dm->IB_ConnectionMain, ZuVerwendendeTransaktion);
    // Read before the question is asked, so nobody is asked to give up a text for a block that no
    // longer exists.
    q.sql() << QStringLiteral("select * from SUP_TEXT_TEMPLATES where ID = :ID");
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    if (q.eof())
        return -1;
    // The slot shown decides (not always the German one): a body with visible text is asked for.
    if (!RichViewEditLeer
        && FrageJaNein(QStringLiteral("Wenn Sie einen neuen Textbaustein auswählen wird der aktuelle Text überschrieben. Soll der "
                                      "aktuelle Text überschrieben werden?"))
               != 6)
        return -1;
    if (!m_kopf->isEditing())
        m_kopf->edit();
    // A language below 1 falls back to slot 1, as there is no column for slot 0.
    const int sprache = int(Sprache) < 1 ? 1 : int(Sprache);
    // Block and letter name their columns differently: for slot 2, LEADIN_TEXT_L02 goes to
    // BODY_TEXT_L02 and SUBJECT_L02 to SUBJECT_TEXT_L02.
    const auto kopieren = [&](int n) {
        m_kopf->field(QStringLiteral("BODY_TEXT") + slotBrief(n)).setValue(q.field(QStringLiteral("LEADIN_TEXT") + slotBrief(n)).value());
        m_kopf->field(QStringLiteral("SUBJECT_TEXT") + slotBrief(n)).setValue(q.field(QStringLiteral("SUBJECT") + slotBrief(n)).value());
    };
    kopieren(sprache);
    // Slots 9 and 10 go along with every block, and the test avoids copying one twice. Language 2
    // copies 2, 9 and 10; language 9 copies 9 and 10. The remaining slots keep what they had.
    for (int n : {9, 10})
        if (n != sprache)
            kopieren(n);
    // Remembered in the letter itself; the test at the top compares against it the next time a
    // block is chosen.
    m_kopf->field(QStringLiteral("TEXT_TEMPLATE_ID")).setInteger(ID);
    AenderungMelden();
    return 0;
}

// Has to run before a document of kind 6 is to be edited. Each call of the factory makes a fresh
// module and hands its ownership to the caller, so two open letters share no head.
void BriefsBearbeitungRegistrieren()
{
    processing::setDocumentEditingModuleFactory(6, [] { return std::make_unique<TFR_BriefNeuBearbeitenFrameDM>(); });
}

} // namespace ferolt::letters
