// Saving, cancelling and the checks of the editing data module.
#include "PositionDocumentModule.h"
#include "PositionDocumentWalk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "documents/model/DocumentDataSets.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentTextVariables.h"
#include "documents/model/PositionDocument.h"
#include "documents/model/uUN_NummernKreis.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QHash>
#include <algorithm>
#include <QScopedValueRollback>
#include <optional>
#include <QSet>

namespace ferolt::processing {

namespace {

const QString TextvariablenFehler = QStringLiteral("Fehler beim Speichern der Textvariablen aufgetreten. [%s]");
const QString ErsetzenFehler = QStringLiteral("Fehler beim Ersetzen der Textvariablen aufgetreten. [%s]");

// The frame's change handlers and the datasets' controls off while the module writes, and back
// on when it is done (the document may stay open: an automatic save before output).
class BearbeitungsPause
{
public:
    BearbeitungsPause(DocumentEditingFrame *frame, std::initializer_list<db::DataSet *> mengen)
        : m_frame(frame), m_mengen(mengen)
    {
        if (m_frame)
            m_frame->EditValueChangedEventsEntfernen();
        for (db::DataSet *d : m_mengen)
            d->disableControls();
    }
    ~BearbeitungsPause()
    {
        for (db::DataSet *d : m_mengen)
            d->enableControls();
        if (m_frame)
            m_frame->EditValueChangedEventsSetzen();
    }
    BearbeitungsPause(const BearbeitungsPause &) = delete;
    BearbeitungsPause &operator=(const BearbeitungsPause &) = delete;

private:
    DocumentEditingFrame *m_frame;
    std::vector<db::DataSet *> m_mengen;
};

bool gepostet(db::DataSet *d, const QString &Format)
{
    return DatensatzPostenMitWiederholung(d, Format, true) == 0;
}

// Whether the document's contact is still there, as committed by now: another workstation may
// have deleted it while the document was open, and the document would then point at nothing.
// A free partner (no contact) is always there.
bool KontaktNochVorhanden(db::DataSet &kopf, db::FbTransaction *transaktion)
{
    db::Field *kontakt = kopf.findField(QStringLiteral("CONTACTID"));
    if (!kontakt || kontakt->isNull() || kontakt->asInteger() <= 0 || !transaktion || !transaktion->connection())
        return true;
    // Read where committed rows are read already: the document's transaction when it reads
    // committed, else the data module's open main transaction; one of its own only when neither
    // does, since each start costs a forced write of the database header.
    const auto liestFestgeschriebene = [](const db::FbTransaction &t) {
        return t.options().isolation == db::Isolation::ReadCommitted && t.options().recordVersion;
    };
    db::FbTransaction *lesend = liestFestgeschriebene(*transaktion) ? transaktion : nullptr;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!lesend && dm && &dm->IB_ConnectionMain == transaktion->connection() && dm->IB_TransactionMain.isActive() &&
        liestFestgeschriebene(dm->IB_TransactionMain))
        lesend = &dm->IB_TransactionMain;
    std::optional<db::FbTransaction> eigene;
    if (!lesend) {
        db::TransactionOptions o;
        o.readOnly = true;
        lesend = &eigene.emplace(transaktion->connection(), o);
    }
    db::FbCursor c(transaktion->connection(), lesend);
    c.sql() << QStringLiteral("select count(*) from BAS_CONTACTS where ID = :ID");
    c.param(QStringLiteral("ID")).setInteger(kontakt->asInteger());
    c.open();
    bool da = c.fieldByIndex(0).asInteger() > 0;
    c.close();
    if (eigene)
        eigene->commit();
    if (!da && lesend != transaktion) {
        // A customer made from within the editor is written in the document's own transaction and
        // is not committed yet: it is there, not deleted.
        db::FbCursor n(transaktion->connection(), transaktion);
        n.sql() << QStringLiteral("select count(*) from BAS_CONTACTS where (ID = :ID) and (RDB$RECORD_VERSION = CURRENT_TRANSACTION)");
        n.param(QStringLiteral("ID")).setInteger(kontakt->asInteger());
        n.open();
        da = n.fieldByIndex(0).asInteger() > 0;
        n.close();
    }
    return da;
}

} // namespace

void KopfPruefungEintragen(db::DataSet &k, db::DataSet *Sachbearbeiter)
{
    if (!k.isOpen())
        return;
    if (!k.isEditing())
        k.edit();
    const QDateTime jetzt = QDateTime::currentDateTime();
    const auto wennLeer = [&](const char *feld, const QVariant &wert) {
        db::Field &f = k.field(QLatin1String(feld));
        if (f.isNull())
            f.setValue(wert);
    };
    wennLeer("LOCATION", companycontext::installationId());
    wennLeer("INSERTUSER", currentuser::id());
    wennLeer("INSERTDATE", jetzt);
    k.field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
    k.field(QStringLiteral("EDITDATE")).setDateTime(jetzt);
    if (db::DataSet *s = Sachbearbeiter; s && s->isOpen() && !s->eof()) {
        wennLeer("USERID", s->field(QStringLiteral("ID")).value());
        wennLeer("USER_SALUTATION", s->field(QStringLiteral("SALUTATION")).value());
        wennLeer("USER_TITLE", s->field(QStringLiteral("TITLE")).value());
        wennLeer("USER_NAME1", s->field(QStringLiteral("NAME1")).value());
        wennLeer("USER_NAME2", s->field(QStringLiteral("NAME2")).value());
    }
}

QString PositionDocumentModule::DatensatzPruefung()
{
    KopfPruefungEintragen(*m_kopf, m_sachbearbeiter.get());
    return {};
}

std::int8_t PositionDocumentModule::PositionenUndNamePruefen(std::int8_t CodeOhneName)
{
    if (SindPositionenLeer())
        return -3;
    if (m_kopf->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty())
        return CodeOhneName;
    return 0;
}

std::int8_t PositionDocumentModule::kindSaveChecks() { return PositionenUndNamePruefen(-3); }

std::int8_t PositionDocumentModule::DatensatzPruefungVorUmwandlung()
{
    if (SindPositionenLeer())
        return -1;
    if (m_kopf->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty())
        return -2;
    return 0;
}

std::optional<std::uint8_t> PositionDocumentModule::ProduktZeileMitInhaltOhneProdukt() const
{
    db::DataSet &p = *m_positionen;
    std::uint8_t typ = std::uint8_t(p.field(QStringLiteral("POSTYPE")).asInteger());
    if (!m_traits->AngebotenePositionsTypen.contains(typ) && m_traits->UnbekannterPositionsTypWird)
        typ = *m_traits->UnbekannterPositionsTypWird;
    // Both count as empty without a product; an alternative only in the kinds that offer it.
    const bool produktTyp = typ == ptNormal || (typ == ptAlternativ && m_traits->AngebotenePositionsTypen.contains(typ));
    if (!produktTyp || p.field(QStringLiteral("PRODUCTID")).asInteger() > 0)
        return std::nullopt;
    for (const char *spalte : {"PRICENET_LC", "PRICEGROSS_LC"})
        if (db::Field *f = p.findField(QLatin1String(spalte)); f && !f->isNull() && f->asDouble() != 0)
            return typ;
    if (IstEineSpracheGefuellt())
        return typ;
    return std::nullopt;
}

bool PositionDocumentModule::NormalePositionenOhneProduktMelden()
{
    db::DataSet &p = *m_positionen;
    if (!p.isOpen())
        return true;
    // A normal row or an alternative counts as empty without a product and the save deletes it:
    // a description or a price typed into it would be lost without a word.
    QString nummer;
    std::optional<std::uint8_t> gefunden;
    detail::UeberAlleZeilen(p, [&] {
        for (p.first(); !p.eof() && !gefunden; p.next()) {
            if ((gefunden = ProduktZeileMitInhaltOhneProdukt()))
                nummer = p.field(QStringLiteral("POSNO")).asString().trimmed();
        }
    });
    if (!gefunden)
        return true;
    MeldungHinweis(QStringLiteral("Die Position %1 ist eine %2 mit Text oder Preis, aber ohne Produkt. Der Vorgang "
                                  "wurde nicht gespeichert; bitte wählen Sie ein Produkt aus oder ändern Sie den Positionstyp "
                                  "(z. B. in \"freies Produkt\").")
                       .arg(nummer, *gefunden == ptAlternativ ? QStringLiteral("Alternativposition (Stamm)")
                                                              : QStringLiteral("normale Position")));
    return false;
}

std::int8_t PositionDocumentModule::Speichern(bool AutoSpeicherungVorAusgabe)
{
    const documents::DocumentKindTraits &t = *m_traits;
    if (!pub_AutoSpeicherungVorAusgabeDurchgefuehrt)
        pub_AutoSpeicherungVorAusgabeDurchgefuehrt = AutoSpeicherungVorAusgabe;
    if (SchreibschutzAktiv)
        return 0;
    // The process information of the rows and the head written below is worked out once, not by
    // every row's triggers; a save that stops early still works out what it wrote.
    documents::ProzessInfoAmEnde prozessInfo(ZuVerwendendeTransaktion);
    // A failed post ends the save: nothing is committed and the rows stay as they are. The
    // row in edit goes first, before any walk over the rows would post it unchecked.
    if (m_positionen->isEditing() && !gepostet(m_positionen.get(), t.Texte.PositionenSpeichernFehler))
        return postFailureCode();
    if (!DatensatzPruefung().isEmpty())
        return -2;
    // Before the kind's checks: a document whose only row is such a row is not "empty" to the person.
    if (!NormalePositionenOhneProduktMelden())
        return SpeichernPositionOhneProdukt;
    if (const std::int8_t r = kindSaveChecks(); r < 0)
        return r;
    if (!TexteFuerSpeichernPassen())
        return SpeichernTextZuLang;
    if (!KontaktNochVorhanden(*m_kopf, ZuVerwendendeTransaktion)) {
        const bool lieferant = m_traits->Einkauf;
        MeldungFehler(QStringLiteral("Der %1 dieses Vorgangs wurde inzwischen gelöscht. Der Vorgang wurde nicht gespeichert; "
                                     "bitte wählen Sie einen anderen %2 aus.")
                          .arg(lieferant ? QStringLiteral("Lieferant") : QStringLiteral("Kunde"),
                               lieferant ? QStringLiteral("Lieferanten") : QStringLiteral("Kunden")));
        return SpeichernOhneKontakt;
    }

    BearbeitungsPause pause(Frame(), {m_positionen.get()});
    db::DataSet *pos = m_positionen.get();
    db::DataSet *kopf = m_kopf.get();
    {
        // The kind's sums over the stored rows once, after the last empty row is gone, not once
        // per deleted row and once more in the kind's checks.
        const QScopedValueRollback<bool> halten(m_summenGehalten, true);
        m_geloeschtWaehrendGehalten = false;
        LeerePositionenLoeschen();
    }
    afterPositionAmountsChanged(m_geloeschtWaehrendGehalten);
    // A stored empty row took part in the totals: its rate would stay in the head and be printed.
    if (m_geloeschtWaehrendGehalten)
        GesamtWerteEintragen();
    PositionsNummernBeimSpeichern();
    if (KopfMitFreierNummerPosten() < 0)
        return postFailureCode();
    if (!gepostet(pos, t.Texte.PositionenSpeichernFehler))
        return postFailureCode();

    NummerAlsVerwendetSpeichern(kopf->field(QStringLiteral("ID")).asInteger());
    if (!gepostet(kopf, t.Texte.KopfSpeichernFehler))
        return postFailureCode();
    // The kind's own steps (an invoice's payment) read the process information the rows give.
    prozessInfo.beenden();
    if (const std::int8_t r = afterNumberSecured(); r < 0)
        return r;

    if (m_hinweise)
        m_hinweise->HinweistextZuruecksetzen();
    TextvariablenInVorgangspositionenErsetzen();
    if (!gepostet(pos, TextvariablenFehler))
        return postFailureCode();
    {
        // One hint names the variables of positions and head together.
        const QScopedValueRollback fortsetzen(m_variablenListeFortsetzen, true);
        TextvariablenImVorgangskopfErsetzen();
    }
    if (!gepostet(kopf, TextvariablenFehler))
        return postFailureCode();
    if (m_hinweise)
        m_hinweise->HinweisZuVariablenOhneWerteAnzeigen(-1, QString());
    if (const std::int8_t r = beforeCommit(); r < 0)
        return r;

    if (ZuVerwendendeTransaktion == EigeneTransaktion() && ZuVerwendendeTransaktion->isActive())
        ZuVerwendendeTransaktion->commitRetaining();
    afterSave(AutoSpeicherungVorAusgabe);
    return 0;
}

bool PositionDocumentModule::BestandsPruefungNurFuerProdukte(QList<std::int32_t> &Produkte)
{
    Produkte.clear();
    db::DataSet &p = *m_positionen;
    if (NeuAnlage || !m_gespeicherteVersion || !p.isOpen())
        return false;
    if (p.isEditing())
        detail::Posten(p);
    QSet<std::int32_t> produkte;
    const auto merken = [&](std::int32_t produkt) {
        if (produkt != 0)
            produkte.insert(produkt);
    };
    const auto ergebnis = [&] {
        Produkte = produkte.values();
        std::sort(Produkte.begin(), Produkte.end());
        return true;
    };
    if (!m_zeilenNeuGelesen) {
        // Rows neither posted nor deleted since are the stored copy's: the touched ones give
        // their product now and as stored.
        for (auto i = m_beruehrteZeilen.cbegin(); i != m_beruehrteZeilen.cend(); ++i)
            merken(i.value());
        if (!m_beruehrteZeilen.isEmpty())
            GespeichertePositionen([&](const GespeichertePosition &g) { merken(g.Produkt); }, &m_beruehrteZeilen);
        return ergebnis();
    }
    // Read anew (renumbered, refreshed): every row against the stored copy, as it was opened.
    QHash<std::int32_t, GespeichertePosition> vorher;
    GespeichertePositionen([&](const GespeichertePosition &g) { vorher.insert(g.ID, g); });
    const int id = p.fieldIndex(QStringLiteral("ID")), produkt = p.fieldIndex(QStringLiteral("PRODUCTID")),
              menge = p.fieldIndex(QStringLiteral("AMOUNT")), typ = p.fieldIndex(QStringLiteral("POSTYPE"));
    int kurz[10];
    for (int n = 1; n <= 10; ++n)
        kurz[n - 1] = p.fieldIndex(detail::Slot("PRODUCT_BRIEF_DESCRIPTION_L", n));
    if (std::min({id, produkt, menge, typ, *std::min_element(kurz, kurz + 10)}) < 0)
        return false;
    detail::UeberAlleZeilen(p, [&] {
        for (p.first(); !p.eof(); p.next()) {
            const std::int32_t jetzt = p.fieldByIndex(produkt).asInteger();
            const auto g = vorher.constFind(p.fieldByIndex(id).asInteger());
            const bool da = g != vorher.cend();
            bool gleich = da && g->Produkt == jetzt && g->Menge == p.fieldByIndex(menge).asDouble() &&
                          g->Typ == int(IntZuPositionsTyp(p.fieldByIndex(typ).asInteger()));
            for (int n = 0; gleich && n < 10; ++n)
                gleich = g->Kurz[std::size_t(n)] == p.fieldByIndex(kurz[n]).asString();
            if (da) {
                if (!gleich)
                    merken(g->Produkt);
                vorher.erase(g);
            }
            if (!gleich)
                merken(jetzt);
        }
    });
    // The positions deleted since.
    for (const GespeichertePosition &g : std::as_const(vorher))
        merken(g.Produkt);
    return ergebnis();
}

void PositionDocumentModule::TextvariablenImVorgangskopfErsetzen()
{
    if (SchreibschutzAktiv || !m_hinweise)
        return;
    db::DataSet &kopf = *m_kopf;
    if (kopf.isEditing() && !gepostet(&kopf, ErsetzenFehler))
        return;
    const documents::DocumentKindTraits &t = *m_traits;
    KopfTextvariablenErsetzen(kopf, t.VorgangsArt,
                              {QStringLiteral("LEADIN_TEXT_L"), QStringLiteral("LEADOUT_TEXT_L"),
                               QStringLiteral("PAYMENT_CONDITION_TEXT_L"), QStringLiteral("DELIVERY_CONDITION_TEXT_L")},
                              kopf.isOpen() && !kopf.isEmpty() ? kopf.field(t.VorgangsNummerFeldname).asString() : QString(),
                              !m_variablenListeFortsetzen);
}

void PositionDocumentModule::TextvariablenInVorgangspositionenErsetzen()
{
    documents::DocumentTextVariables *v = documents::documentTextVariables();
    db::DataSet &p = *m_positionen;
    if (SchreibschutzAktiv || !m_hinweise || !v || !p.isOpen())
        return;
    if (p.isEditing() && !gepostet(&p, ErsetzenFehler))
        return;
    v->resetMissing();
    detail::UeberAlleZeilen(p, [&] {
        for (p.first(); !p.eof(); p.next()) {
            // A row without values stays as it is.
            if (!v->positionValues(p, m_traits->VorgangsArt))
                continue;
            for (int n = 1; n <= 8; ++n) {
                db::Field *f = p.findField(detail::Slot("PRODUCT_DESCRIPTION_L", n));
                if (!f || f->isNull())
                    continue;
                if (const std::optional<QByteArray> neu = v->replace(f->asBytes(), n); neu && *neu != f->asBytes()) {
                    if (!p.isEditing())
                        p.edit();
                    f->setBytes(*neu);
                }
            }
            if (p.isEditing() && !gepostet(&p, ErsetzenFehler))
                return;
        }
    });
}

std::int8_t PositionDocumentModule::Abbrechen(bool GespeicherteVersionWiederherstellen)
{
    BearbeitungsPause pause(Frame(), {m_kopf.get(), m_positionen.get()});
    if (m_kopf->isEditing())
        m_kopf->cancel();
    if (m_positionen->isEditing())
        m_positionen->cancel();
    if (ZuVerwendendeTransaktion == EigeneTransaktion()) {
        if (ZuVerwendendeTransaktion->isActive())
            ZuVerwendendeTransaktion->rollback();
        afterCancelled();
        return 0;
    }
    if (NeuAnlage && m_kopf->isOpen() && !m_kopf->isEmpty()) {
        // The positions go with the head.
        m_kopf->remove();
    } else if (GespeicherteVersionWiederherstellen && !NeuAnlage && mayRestoreStoredVersion() && GespeicherteVersion()) {
        GespeicherteVersion()->GespeicherteVersionWiederherstellen();
    }
    afterCancelled();
    return 0;
}

} // namespace ferolt::processing
