/*
 * Carries what the editors of the document kinds have in common: a table of module factories, the
 * transaction, lock and contact handling of an open document, and helpers that fill the texts of
 * its head. Datasets are registered first and then bound either to the caller's transaction or to
 * the module's own. A second transaction, kept uncommitted, holds the head's contact and is
 * replaced when the contact changes. Switching to read-only ends that hold and stops both new
 * holds and the noting of changes.
 */
#include "DocumentEditingModule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "platform/core/FeroltException.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "documents/model/DocumentTextVariables.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/TextLabel.h"

#include "KeptEditingFrames.h"

#include <QGuiApplication>
#include <array>

namespace ferolt::processing {

namespace {
// The kind is the index, so the nine slots stand for kinds 0 to 8. Access goes through this
// function so that the array exists before the first registration.
std::array<DocumentEditingModuleFactory, 9> &factories()
{
    static std::array<DocumentEditingModuleFactory, 9> f;
    return f;
}
} // namespace

void setDocumentEditingModuleFactory(TVorgangsArt VorgangsArt, DocumentEditingModuleFactory Factory)
{
    // A kind outside 0 to 8 is ignored silently.
    if (VorgangsArt >= 0 && VorgangsArt <= 8) {
        factories()[size_t(VorgangsArt)] = std::move(Factory);
        // A kept frame was made by the factory's module class.
        aufbewahrteEditingFramesVerwerfen(VorgangsArt);
    }
}

std::unique_ptr<DocumentEditingModule> createDocumentEditingModule(TVorgangsArt VorgangsArt)
{
    // The range is tested before the slot is read, and an empty slot before it is called, since
    // calling an empty std::function throws.
    if (VorgangsArt < 0 || VorgangsArt > 8 || !factories()[size_t(VorgangsArt)])
        return nullptr;
    return factories()[size_t(VorgangsArt)]();
}

DocumentEditingModule::DocumentEditingModule(QObject *parent) : QObject(parent) {}

// Goes through KontaktFreigeben because that catches a failing rollback, which must not leave a
// destructor as an exception.
DocumentEditingModule::~DocumentEditingModule() { KontaktFreigeben(); }

void DocumentEditingModule::KontaktBelegungVerfolgen(db::DataSet &Kopf)
{
    // The module is the context object, so the connection ends with it. Nothing is held by this
    // call itself; the hold starts with the first reported change of CONTACTID.
    connect(&Kopf, &db::DataSet::fieldChanged, this, [this, &Kopf](const QString &name) {
        if (name.compare(QLatin1String("CONTACTID"), Qt::CaseInsensitive) == 0)
            KontaktBelegen(Kopf.field(QStringLiteral("CONTACTID")).asInteger());
    });
}

void DocumentEditingModule::KontaktBelegen(int KontaktID)
{
    // Both parts are needed: after a failed attempt no transaction is kept, so the same contact is
    // tried again on its next change.
    if (KontaktID == m_belegterKontakt && m_kontaktBelegung)
        return;
    // The old hold ends before the new ID is judged, so clearing the contact releases it too. A
    // change from 12 to 15 rolls back the row for 12 and then inserts one for 15 in a new
    // transaction.
    KontaktFreigeben();
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (KontaktID <= 0 || SchreibschutzAktiv || !dm || !dm->IB_ConnectionMain.isConnected())
        return;
    db::TransactionOptions o;
    // Without waiting, a conflict with another transaction fails at once instead of blocking the
    // editor.
    o.wait = false;
    auto t = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain, o);
    ExceptionLogPause pause;
    try {
        // The query lives inside the try block, so it is gone before the handler rolls back its
        // transaction.
        db::FbQuery q(&dm->IB_ConnectionMain, t.get());
        q.sql() << QStringLiteral("insert into SYS_CONTACT_USES (ID, CONTACTID) values (gen_id(SYS_CONTACT_USES_PRIMARYKEY, 1), :CONTACTID)");
        q.param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
        q.execute();
    } catch (const FeroltException &) {
        // A contact deleted meanwhile is held by nobody; the save tells the user.
        try {
            if (t->isActive())
                t->rollback();
        } catch (const FeroltException &) {
        }
        return;
    }
    // Kept only after the insert succeeded. The open transaction is the hold itself, so it must be
    // neither committed nor ended while the contact is in use.
    m_kontaktBelegung = std::move(t);
    m_belegterKontakt = KontaktID;
}

void DocumentEditingModule::KontaktFreigeben()
{
    // Moved out first, so the module already counts as holding nothing even if the rollback fails.
    std::unique_ptr<db::FbTransaction> t = std::move(m_kontaktBelegung);
    m_belegterKontakt = 0;
    if (!t || !t->isActive())
        return;
    try {
        t->rollback();
    } catch (const FeroltException &) {
        // A lost connection has ended the hold already.
    }
}

db::FbTransaction *DocumentEditingModule::EigeneTransaktion() const
{
    // Made on first use and then kept for the module's life. Without a main data module the result
    // is null, and a later call tries again.
    if (!m_eigeneTransaktion) {
        TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
        if (!dm)
            return nullptr;
        // Read committed, not a snapshot: a payment or state another workstation commits on the
        // document's row while it is open is no update conflict for the save, which writes only
        // the columns the editor changed, so both are kept. The record lock keeps other editors out.
        db::TransactionOptions o;
        o.isolation = db::Isolation::ReadCommitted;
        o.wait = false;
        auto *self = const_cast<DocumentEditingModule *>(this);
        self->m_eigeneTransaktion = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain, o);
    }
    return m_eigeneTransaktion.get();
}

void DocumentEditingModule::DatenmengeRegistrieren(db::FbQuery *Datenmenge, bool Wechselbar)
{
    // The dataset starts in the module's own transaction until TransaktionBinden decides. Only the
    // pointer is stored, so the dataset must outlive later binding and read-only calls.
    Datenmenge->setTransaction(EigeneTransaktion());
    m_datenmengen.emplace_back(Datenmenge, Wechselbar);
}

void DocumentEditingModule::TransaktionBinden(db::FbTransaction *Transaktion)
{
    db::FbTransaction *eigene = EigeneTransaktion();
    // Passing null later brings switchable datasets back from a caller's transaction to the
    // module's own.
    ZuVerwendendeTransaktion = Transaktion ? Transaktion : eigene;
    for (auto &[menge, wechselbar] : m_datenmengen)
        menge->setTransaction(wechselbar ? ZuVerwendendeTransaktion : eigene);
}

void DocumentEditingModule::SchreibschutzAktivieren()
{
    // A read-only editor saves nothing and holds no contact.
    KontaktFreigeben();
    // Only a transaction that has not started gets the read-only option; a running one keeps its
    // options, and the datasets are set read-only in either case.
    if (db::FbTransaction *eigene = EigeneTransaktion(); eigene && !eigene->isActive()) {
        db::TransactionOptions o = eigene->options();
        o.readOnly = true;
        eigene->setOptions(o);
    }
    for (auto &[menge, wechselbar] : m_datenmengen)
        menge->setReadOnly(true);
    // From here on KontaktBelegen takes no new hold and AenderungMelden notes no change.
    SchreibschutzAktiv = true;
    VorgangsStatus = documents::vsSchreibgeschuetzt;
}

std::int8_t DocumentEditingModule::SperrEntscheidung(const BearbeitenOptionen &Optionen, const QString &SperrTabelle,
                                                     const std::function<QString()> &FrageText)
{
    // A read-only caller looks without taking a lock.
    if (Optionen.Transaktion && Optionen.Transaktion->options().readOnly)
        return 1;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return 0;
    const std::function<void(db::FbTransaction &)> art = mitDerSperrZeile(Optionen);
    // Handed to the lock call to run with the lock row: first the kind's own rows, then the keys
    // drawn ahead. The kind may supply no function, and calling an empty one would throw.
    const auto mit = [this, &art](db::FbTransaction &t) {
        if (art)
            art(t);
        SchluesselMitDerSperrZeile(t);
    };
    // A result of 0 or less means the document is editable, so the question text is never built.
    if (dm->DatenSatzInBearbeitung(ZuVerwendendeTransaktion, SperrTabelle, Optionen.BearbeitungsID, false, false, mit)
        <= 0)
        return 0;

    int auswahl = Optionen.AuswahlBeiSchreibschutz ? *Optionen.AuswahlBeiSchreibschutz : -1;
    // Only 100 and 101 count as a remembered answer; another value, such as the initial -1, leads
    // to the question. If the user answers 100 for all at the second of five documents, later
    // locked ones return 1 unasked.
    if (auswahl != 100 && auswahl != 101) {
        const QString text = (FrageText() + QStringLiteral("\r\n\r\n")
                              + dm->BenutzerDatensatzSperrung().BenutzerInformationenZuSperreHolen(Optionen.BearbeitungsID,
                                                                                                   SperrTabelle))
                                 .trimmed();
        bool fuerAlle = false;
        FortschrittsAnzeigeFormStyleSetzen(TFormStyle::fsNormal);
        // The question waits for the person: the normal pointer over it, not the opening's hourglass.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        // Restores pointer and window style on every way out, including an exception from the
        // message. Override cursors form a stack, so the one set before shows again.
        struct StilZurueck
        {
            ~StilZurueck()
            {
                QGuiApplication::restoreOverrideCursor();
                FortschrittsAnzeigeFormStyleSetzen(TFormStyle::fsStayOnTop);
            }
        } zurueck;
        // The choice for all is offered only when more than one document is being opened.
        auswahl = MeldungDatensatzGesperrtFuerAlle(text, true, Optionen.AnzahlDerGesamtenVorgaenge > 1, fuerAlle);
        // A question closed without an answer opens nothing.
        if (auswahl != 100)
            auswahl = 101;
        if (fuerAlle && Optionen.AuswahlBeiSchreibschutz)
            *Optionen.AuswahlBeiSchreibschutz = auswahl;
    }
    return auswahl == 100 ? 1 : -2;
}

void DocumentEditingModule::AenderungMelden()
{
    // A counter instead of a flag lets EigeneAenderungen scopes nest: changes count again only
    // when the outermost one has ended.
    if (!SchreibschutzAktiv && m_eigeneAenderungen == 0)
        DatenWurdenGeaendert = true;
}

QString DokumentTabTitel(const QString &Format, const QString &Name)
{
    // The name is shortened before its "&" is treated, so the extra characters do not count
    // towards the length and are not cut apart.
    QString t = Format;
    // The caption is a tab's text, which takes "&" for a shortcut.
    return t.replace(QLatin1String("%s"), ferolt::ui::mnemonicLiteral(contacts::TextKuerzen(Name)));
}

std::int8_t TextbausteinInKopfUebernehmen(db::FbTransaction *Transaktion, db::DataSet &Kopf, std::int32_t ID,
                                          const TTextbausteinSprachAuswahl &Sprachen)
{
    if (ID <= 0 || !Transaktion)
        return -1;
    // Builds the numbered column name with two digits: prefix LEADIN_TEXT_L and 3 give
    // LEADIN_TEXT_L03.
    const auto slot = [](const char *praefix, int n) { return QLatin1String(praefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Filled means visible text: blanks and empty paragraphs are overwritten unasked.
    const auto gefuellt = [&](const char *spalte) { return richtext::hasVisibleText(Kopf.field(QLatin1String(spalte)).asBytes()); };
    // Only the L01 texts are looked at, so filled texts in the other languages are replaced
    // without a question.
    if ((gefuellt("LEADIN_TEXT_L01") || gefuellt("LEADOUT_TEXT_L01"))
        && FrageJaNein(QStringLiteral("Wenn Sie einen neuen Textbaustein auswählen wird der aktuelle Text überschrieben. Soll der "
                                      "aktuelle Text überschrieben werden?"))
               != 6)
        return 1;
    QStringList spalten{QStringLiteral("ID")};
    for (int n = 1; n <= 8; ++n)
        spalten << slot("LEADIN_TEXT_L", n) << slot("LEADOUT_TEXT_L", n);
    db::FbQuery q(Transaktion->connection(), Transaktion);
    q.sql() << QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) << QStringLiteral("from SUP_TEXT_TEMPLATES")
            << QStringLiteral("where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    // Tested before the head is put into edit mode, so an unknown ID leaves the head as it was.
    if (q.eof())
        return -1;
    // The order must match the column numbers: index 0 belongs to L01 and index 7 to L08.
    const bool angekreuzt[] = {Sprachen.Deutsch,  Sprachen.Englisch,   Sprachen.Franzoesisch, Sprachen.Russisch,
                               Sprachen.Tuerkisch, Sprachen.Chinesisch, Sprachen.Spanisch,     Sprachen.Italienisch};
    if (!Kopf.isEditing())
        Kopf.edit();
    for (int n = 1; n <= 8; ++n) {
        if (!angekreuzt[n - 1])
            continue;
        for (const char *praefix : {"LEADIN_TEXT_L", "LEADOUT_TEXT_L"}) {
            const QString spalte = slot(praefix, n);
            // A column the head does not have is skipped. An empty template text is copied as well
            // and clears the head's text.
            if (db::Field *f = Kopf.findField(spalte))
                f->setValue(q.field(spalte).value());
        }
    }
    return 0;
}

bool KopfTextvariablenErsetzen(db::DataSet &Kopf, TVorgangsArt VorgangsArt, const QStringList &Praefixe, const QString &VorgangsNummer,
                               bool ListeZuruecksetzen)
{
    documents::DocumentTextVariables *v = documents::documentTextVariables();
    if (!v || !Kopf.isOpen() || Kopf.isEmpty())
        return false;
    if (!Kopf.isEditing())
        Kopf.edit();
    // Has to come before the replacing, which adds to the list; clearing it later would lose what
    // this head reports.
    if (ListeZuruecksetzen)
        v->resetMissing();
    if (!v->headValues(Kopf, VorgangsArt))
        return false;
    for (const QString &praefix : Praefixe)
        for (int n = 1; n <= 8; ++n) {
            db::Field *f = Kopf.findField(praefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
            if (!f || f->isNull())
                continue;
            // Written only when the text really differs, so a head without variables gets no
            // changed columns from this pass.
            if (const std::optional<QByteArray> neu = v->replace(f->asBytes(), n); neu && *neu != f->asBytes())
                f->setBytes(*neu);
        }
    // Called once after all prefixes and languages, so the user gets one list instead of a message
    // for each text.
    v->showMissing(VorgangsArt, VorgangsNummer);
    return true;
}

} // namespace ferolt::processing
