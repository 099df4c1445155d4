/*
 * Worker threads age document states by their number of days and write fetched exchange rates,
 * while a manager object owns the threads and receives their results. Creating a task gathers its
 * environment, connects the signals and only then starts it, so a quick task loses no result. A
 * run passes its entry checks, opens its own connection, works in one snapshot transaction and
 * emits its result after the commit. Queued connections carry the result to the manager, which
 * passes it on and drops the finished task. The rate writing itself takes any connection and
 * leaves the commit to its caller.
 */
#include "uUN_ThreadAufgaben.h"

#include "VocabularyEnums.h"
#include "uUN_Fehlerprotokoll.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QPointer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// The document kinds in the order the state run ages them: state table, document table and the
// document table's date and state columns.
struct VorgangsStatusArt
{
    const char *statusTabelle;
    const char *tabelle;
    const char *datumsFeld;
    const char *statusFeld;
};

// The position is also the index into TVorgangsStatusListen, so both need the same five kinds in
// the same order. Entry 1, offers, is aged with list 1; swapping two rows here would age documents
// with the state IDs of another kind.
constexpr VorgangsStatusArt VorgangsStatusArten[] = {
    {"SUP_LETTER_STATES", "MOV_LETTERS", "LETTER_DATE", "LETTER_STATE"},
    {"SUP_OFFER_STATES", "MOV_OFFERS", "OFFER_DATE", "OFFER_STATE"},
    {"SUP_ORDER_STATES", "MOV_ORDERS", "ORDER_DATE", "ORDER_STATE"},
    {"SUP_DELIVERY_STATES", "MOV_DELIVERIES", "DELIVERY_DATE", "DELIVERY_STATE"},
    {"SUP_PRICE_INQUIRY_STATES", "MOV_PRICE_INQUIRIES", "PRICEINQUIRY_DATE", "PRICEINQUIRY_STATE"},
};


// The task's own connection: snapshot, read-write, committed by the run itself.
struct AufgabenVerbindung
{
    // The parameters come by value, so the changes below stay out of the caller's copy. An
    // exception from attaching leaves the constructor, and verbinden turns it into a null pointer.
    explicit AufgabenVerbindung(db::ConnectionParams params)
    {
        params.charset = QStringLiteral("UTF8");
        // The main connection sets these on the database already.
        params.forcedWrites.reset();
        params.reservePageSpace.reset();
        verbindung.attach(params);
        db::TransactionOptions optionen;
        optionen.isolation = db::Isolation::Snapshot;
        transaktion = std::make_unique<db::FbTransaction>(&verbindung, optionen);
    }
    ~AufgabenVerbindung()
    {
        // A server gone meanwhile (restarted) refuses the rollback; it ended the transaction itself,
        // and an exception out of here would end the whole program.
        try {
            if (transaktion && transaktion->isActive())
                transaktion->rollback();
        } catch (const std::exception &) {
        }
        // The transaction refers to the connection and has to go before the detach.
        transaktion.reset();
        verbindung.detach();
    }

    // Declared before the transaction, so that even automatic destruction, which runs in reverse
    // order, frees the transaction first.
    db::FbConnection verbindung;
    std::unique_ptr<db::FbTransaction> transaktion;
};

std::unique_ptr<AufgabenVerbindung> verbinden(const db::ConnectionParams &params)
{
    try {
        return std::make_unique<AufgabenVerbindung>(params);
    } catch (const std::exception &) {
        // A task that cannot connect ends without effect; the error is in the exception log.
        return nullptr;
    }
}

// The state table read as the lookup cache reads it, in the cache's order.
QList<TStatusMitTagen> statusListe(AufgabenVerbindung &v, const char *statusTabelle)
{
    // Order matters to the caller: states are applied one after the other, so the longest duration
    // comes last and wins.
    QList<TStatusMitTagen> liste;
    db::FbCursor q(&v.verbindung, v.transaktion.get());
    q.sql() << QStringLiteral("select ID, DURATION") << QStringLiteral("from %1").arg(QLatin1String(statusTabelle))
            << QStringLiteral("where (ID > 0) or (ID = -12000) order by DURATION, LABEL_L01");
    q.open();
    for (; !q.eof(); q.next())
        liste.append({q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("DURATION")).asInteger()});
    return liste;
}

bool istWochenende(const QDate &tag) { return tag.dayOfWeek() == Qt::Saturday || tag.dayOfWeek() == Qt::Sunday; }

// A function-local static is built on first use, so it is ready whichever of the two access
// functions below is called first.
TThreadAufgabenCaches &caches()
{
    static TThreadAufgabenCaches c;
    return c;
}

} // namespace

// Replaces the whole set; a default-constructed value takes the cache functions out again.
void ThreadAufgabenCachesSetzen(TThreadAufgabenCaches c) { caches() = std::move(c); }

const TThreadAufgabenCaches &ThreadAufgabenCaches() { return caches(); }

// The finiteness test is needed besides the comparison: NaN <= 0 is false, so NaN would otherwise
// count as valid, as would positive infinity.
bool WechselkursUngueltig(double kurs) { return !std::isfinite(kurs) || kurs <= 0; }

TThreadAufgabe::TThreadAufgabe(TThreadAufgabenTyp typ, TThreadAufgabenUmgebung umgebung, QObject *parent)
    : QThread(parent), taAufgabenTyp(typ), m_umgebung(std::move(umgebung))
{
    // The rate list travels through a queued signal, which stores a copy of it by its meta type.
    // The static makes the registration happen once, before the first task can emit.
    static const int registriert = qRegisterMetaType<QList<TGeaenderterWechselkurs>>();
    Q_UNUSED(registriert);
}

// A QThread must not be destroyed while it runs, so this blocks until the run has returned.
TThreadAufgabe::~TThreadAufgabe()
{
    requestInterruption();
    wait();
}

void TThreadAufgabe::StarteAufgabe()
{
    // A task runs once: after its end this call does nothing, and a repetition needs a new task.
    if (!isRunning() && !isFinished())
        start(Prioritaet);
}

// Each run asks this before it connects. A request that arrives during the state run therefore
// still stops the rate run that follows it in the start-up task.
bool TThreadAufgabe::abbruchGewuenscht() const { return isInterruptionRequested(); }

void TThreadAufgabe::run()
{
    taWirdAusgefuehrt = true;
    runGuarded(QStringLiteral("TThreadAufgabe.Execute"), [this] {
        switch (taAufgabenTyp) {
        case tatVorgangsStatuus:
            VorgangsStatusAktualisieren();
            break;
        // The return value of the state run is not looked at, so a -1 from it does not keep the
        // rates from being updated.
        case tatProgrammStartAktualisierungen:
            VorgangsStatusAktualisieren();
            WechselKurseAktualisieren();
            break;
        case tatWaehrungsKurseAktualisieren:
            WechselKurseAktualisieren();
            break;
        case tatOnlineUpdatePruefen:
            // The thread does no checking itself; the receiver of the signal does the step on its
            // own thread.
            emit OnlineUpdatePruefenSchritt();
            break;
        case tatIdle:
            break;
        }
    });
}

// The five kinds share one transaction: either the ageing of all of them is committed or none of
// it.
int TThreadAufgabe::VorgangsStatusAktualisieren()
{
    if (abbruchGewuenscht() || !m_umgebung.HauptverbindungVerbunden)
        return -1;
    auto v = verbinden(m_umgebung.Verbindung);
    if (!v)
        return -1;
    int geaendert = 0;
    for (std::size_t k = 0; k < std::size(VorgangsStatusArten); ++k) {
        const VorgangsStatusArt &art = VorgangsStatusArten[k];
        const QString tabelle = QLatin1String(art.tabelle);
        const QString datum = QLatin1String(art.datumsFeld);
        const QString status = QLatin1String(art.statusFeld);
        const QList<TStatusMitTagen> liste =
            m_umgebung.StatusListen ? (*m_umgebung.StatusListen)[k] : statusListe(*v, art.statusTabelle);
        for (const TStatusMitTagen &s : liste) {
            // A state without a positive duration is never reached by ageing.
            if (s.tage <= 0)
                continue;
            db::FbQuery q(&v->verbindung, v->transaktion.get());
            // With state A at 14 days and B at 30, a document 40 days old is set to A and then to
            // B, so B stays. The limit day counts: a date of 1 March plus 14 matches from 15 March
            // on. By SQL's rules a null in the date, the state or ALWAYS_VALID makes the condition
            // unknown, and the row is left alone.
            q.sql() << QStringLiteral("update %1").arg(tabelle) << QStringLiteral("set %1 = %2").arg(status).arg(s.id)
                    << QStringLiteral("where (ID > 0) and (cast(%1 as date) + %2 <= :HEUTE) and (ALWAYS_VALID <> -1) "
                                      "and (%3 <> %4)")
                           .arg(datum)
                           .arg(s.tage)
                           .arg(status)
                           .arg(s.id);
            // The workstation's date: the server's 'TODAY' is the day before after midnight.
            q.param(QStringLiteral("HEUTE")).setDate(QDate::currentDate());
            q.execute();
            // Updates are added up, not documents: one that passes through two states in this run
            // counts twice. A negative row count is taken as 0 so that it cannot lower the sum.
            geaendert += int(std::max<qint64>(0, q.rowsAffected()));
        }
    }
    try {
        v->transaktion->commit();
    } catch (const std::exception &) {
        // A failed commit loses this run's ageing; the next start-up repeats it.
        return -1;
    }
    // Emitted after the commit, so a receiver that reads the table finds the new states; it also
    // comes with 0 changes.
    emit VorgangsStatusAktualisiert(geaendert);
    return geaendert;
}

// Tries three lookups in turn, each used only if the one before found no row. If the setting names
// ID 7 and no such row exists, the currency marked as default is taken, then ID 1, and at last the
// default value: ID 1 with an empty code.
TEigeneWaehrung EigeneWaehrungLesen(db::FbConnection &Verbindung, db::FbTransaction &Transaktion)
{
    // The binding function runs between setting the SQL text and opening, because the parameter
    // needs its value before the query executes. Conditions without a parameter pass an empty one.
    const auto lesen = [&](const QString &bedingung, const std::function<void(db::FbCursor &)> &binden) {
        db::FbCursor q(&Verbindung, &Transaktion);
        // Should several rows be marked as default, the lowest ID wins.
        q.sql() << QStringLiteral("select first 1 ID, CURRENCY_CODE from SUP_CURRENCIES") << QStringLiteral("where ") + bedingung
                << QStringLiteral("order by ID");
        binden(q);
        q.open();
        std::optional<TEigeneWaehrung> w;
        if (!q.eof())
            w = TEigeneWaehrung{q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("CURRENCY_CODE")).asString().trimmed()};
        q.close();
        return w;
    };
    // Stays 0 when the setting is missing, and toInt also gives 0 for text that is no number; both
    // lead on to the default currency.
    std::int32_t eingestellt = 0;
    {
        db::FbCursor s(&Verbindung, &Transaktion);
        s.sql() << QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 503");
        s.open();
        if (!s.eof())
            eingestellt = s.field(QStringLiteral("SETTING_VALUE")).asString().trimmed().toInt();
        s.close();
    }
    if (eingestellt > 0)
        if (auto w = lesen(QStringLiteral("(ID = :ID)"), [&](db::FbCursor &q) { q.param(QStringLiteral("ID")).setInteger(eingestellt); }))
            return *w;
    if (auto w = lesen(QStringLiteral("(DEFAULT_CURRENCY = -1) and (ID > 0)"), [](db::FbCursor &) {}))
        return *w;
    if (auto w = lesen(QStringLiteral("(ID = 1)"), [](db::FbCursor &) {}))
        return *w;
    return {};
}

// Walks the foreign currencies in an editable query and posts each rate singly. A rate is written
// whether or not prices use the currency; the returned list holds just those whose rate differs
// and which have prices.
QList<TGeaenderterWechselkurs> WechselKurseInWaehrungenSchreiben(db::FbConnection &Verbindung, db::FbTransaction &Transaktion,
                                                                 const TWechselkursQuelle &quelle, QStringList *NichtGespeichert)
{
    QList<TGeaenderterWechselkurs> geaendert;
    // The own currency keeps its rate of 1; with francs as the own currency the euro (ID 1) is a
    // foreign one and follows the rates like any other.
    const std::int32_t eigene = EigeneWaehrungLesen(Verbindung, Transaktion).ID;
    db::FbQuery q(&Verbindung, &Transaktion);
    q.setLive(true);
    q.setReadOnly(false);
    q.setGeneratorLinks({QStringLiteral("ID=SUP_CURRENCIES_PRIMARYKEY")});
    q.sql() << QStringLiteral("select ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE")
            << QStringLiteral("from SUP_CURRENCIES") << QStringLiteral("where (ID > 0) and (ID <> :EIGENE)");
    q.param(QStringLiteral("EIGENE")).setInteger(eigene);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        // Starts at 1, the value skipped below, so a source that reports success without setting a
        // rate changes nothing.
        double neu = 1;
        const QString code = q.field(QStringLiteral("CURRENCY_CODE")).asString();
        if (quelle.ErmittleWechselKursZuWaehrungsCode(code, neu) != 0 || neu == 1)
            continue;
        // A rate that is no positive number would turn every price in the currency into nonsense.
        if (WechselkursUngueltig(neu))
            continue;
        const qint32 id = q.field(QStringLiteral("ID")).asInteger();
        const double alt = q.field(QStringLiteral("EXCHANGERATE")).asDouble();
        // Held back until the post has succeeded, so a row that could not be written is not
        // reported as changed.
        std::optional<TGeaenderterWechselkurs> aenderung;
        if (alt != neu) {
            db::FbCursor preise(&Verbindung, &Transaktion);
            preise.sql() << QStringLiteral("select count(ID) as ANZAHL from BAS_PRODUCTS_PRICES where CURRENCY = %1").arg(id);
            preise.open();
            // A count without grouping yields one row even when no price matches, so no
            // end-of-data test comes first. A currency going from 1.08 to 1.09 with 0 prices is
            // stored but not reported.
            if (preise.field(QStringLiteral("ANZAHL")).asInteger() > 0) {
                TGeaenderterWechselkurs k;
                k.gwkWaehrungsID = id;
                k.gwkWaehrungsSymbol = q.field(QStringLiteral("CURRENCY")).asString();
                k.gwkWaehrungsBezeichnung = q.field(QStringLiteral("CURRENCYNAME")).asString();
                k.gwkWaehrungsCode = code;
                k.gwkWechselKursAlt = alt;
                k.gwkWechselKursNeu = neu;
                aenderung = k;
            }
        }
        try {
            q.edit();
            q.field(QStringLiteral("EXCHANGERATE")).setValue(neu);
            q.post();
        } catch (const std::exception &) {
            // Without a list the error ends the whole loop. The task's run calls it that way, so
            // its transaction is rolled back on disconnecting and no rate of that run is kept.
            if (!NichtGespeichert)
                throw;
            // The row another workstation holds keeps its rate; the caller names it.
            q.cancel();
            NichtGespeichert->append(q.field(QStringLiteral("CURRENCYNAME")).asString());
            continue;
        }
        if (aenderung)
            geaendert.append(*aenderung);
    }
    q.close();
    return geaendert;
}

// The date, stop and connection checks come before the internet test, and the fetch before the
// database is opened, so no transaction stays open during a download. Each false return leaves the
// stored rates untouched.
bool TThreadAufgabe::WechselKurseAktualisieren()
{
    const QDate heute = m_umgebung.Heute.isValid() ? m_umgebung.Heute : QDate::currentDate();
    if (istWochenende(heute) || abbruchGewuenscht() || !m_umgebung.HauptverbindungVerbunden)
        return false;
    // A missing test function counts as no internet.
    if (!m_umgebung.InternetPruefen || m_umgebung.InternetPruefen() != 0)
        return false;
    if (!m_umgebung.OnlineDiensteNutzen || !m_umgebung.KursQuelle)
        return false;
    // The reference stays valid for the whole run because the environment shares ownership of the
    // source.
    TWechselkursQuelle &quelle = *m_umgebung.KursQuelle;
    if ((m_umgebung.Proxy ? quelle.WechselKurseHolen(*m_umgebung.Proxy) : quelle.WechselKurseHolen()) != 0)
        return false;
    auto v = verbinden(m_umgebung.Verbindung);
    if (!v)
        return false;

    // Emptied before the new entries go in, so the list holds the changes of this run alone.
    if (m_umgebung.GeaenderteWechselkurseInitialisieren)
        m_umgebung.GeaenderteWechselkurseInitialisieren();
    const QList<TGeaenderterWechselkurs> geaendert = WechselKurseInWaehrungenSchreiben(v->verbindung, *v->transaktion, quelle);
    if (m_umgebung.GeaendertenWechselkursHinzufuegen)
        for (const TGeaenderterWechselkurs &k : geaendert)
            m_umgebung.GeaendertenWechselkursHinzufuegen(k);
    // Other connections see the new rates only after the commit, so it has to come before the
    // signal that sets off the mass change on the main thread.
    v->transaktion->commit();
    emit WechselKurseAktualisiert(geaendert);
    return true;
}

TThreadAufgaben::TThreadAufgaben(QObject *parent) : QObject(parent) {}

TThreadAufgaben::~TThreadAufgaben() { TerminiereAlleThreadAufgaben(); }

// Everything the task needs is collected here, on the caller's thread, and handed over by value.
int TThreadAufgaben::ThreadAufgabeAnlegen(TThreadAufgabenTyp AufgabenTyp, bool NichtAutomatischStarten,
                                          QThread::Priority Prioritaet)
{
    TThreadAufgabenUmgebung umgebung = UmgebungErmitteln ? UmgebungErmitteln() : AktiveFirmaUmgebung();
    // A source or proxy that the environment already brings takes precedence over the manager's
    // own.
    if (!umgebung.KursQuelle)
        umgebung.KursQuelle = KursQuelle;
    if (!umgebung.Proxy && ProxyLesen)
        umgebung.Proxy = ProxyLesen();
    // Created without a parent: the list owns the task until aufgabeBeendet or
    // TerminiereAlleThreadAufgaben frees it.
    auto *aufgabe = new TThreadAufgabe(AufgabenTyp, umgebung);
    aufgabe->Prioritaet = Prioritaet;
    // Results and the end of the task are handled on this object's (the main) thread.
    connect(aufgabe, &TThreadAufgabe::VorgangsStatusAktualisiert, this, &TThreadAufgaben::VorgangsStatusAktualisiert,
            Qt::QueuedConnection);
    // The currency cache's list is emptied once the mass change has read it.
    connect(aufgabe, &TThreadAufgabe::WechselKurseAktualisiert, this,
            [this, leeren = umgebung.GeaenderteWechselkurseInitialisieren](const QList<TGeaenderterWechselkurs> &kurse) {
                kurseUebernehmen(kurse);
                if (leeren)
                    leeren();
            },
            Qt::QueuedConnection);
    connect(aufgabe, &TThreadAufgabe::OnlineUpdatePruefenSchritt, this, &TThreadAufgaben::OnlineUpdatePruefenSchritt,
            Qt::QueuedConnection);
    // The queued call can arrive after TerminiereAlleThreadAufgaben has deleted the task; the
    // QPointer is null then, where a plain pointer would dangle.
    connect(aufgabe, &QThread::finished, this, [this, a = QPointer<TThreadAufgabe>(aufgabe)] {
        if (a)
            aufgabeBeendet(a);
    }, Qt::QueuedConnection);
    tanThreadAufgabenListe.push_back(aufgabe);
    // The index is a position, not a lasting number: when task 0 of three finishes and leaves the
    // list, the former task 2 is found at 1.
    const int index = int(tanThreadAufgabenListe.size()) - 1;
    if (!NichtAutomatischStarten)
        aufgabe->StarteAufgabe();
    return index;
}

// Gives null for an index outside the list or above 255; the callers here then do nothing.
TThreadAufgabe *TThreadAufgaben::tanHoleThreadAufgabe(int Index) const
{
    if (Index < 0 || Index > 255 || Index >= int(tanThreadAufgabenListe.size()))
        return nullptr;
    return tanThreadAufgabenListe[size_t(Index)];
}

void TThreadAufgaben::StarteThreadAufgabe(int AufgabenIndex)
{
    if (TThreadAufgabe *a = tanHoleThreadAufgabe(AufgabenIndex))
        a->StarteAufgabe();
}

// Only asks and returns at once; the task stays listed until its end has been handled.
void TThreadAufgaben::TerminiereThreadAufgabe(int AufgabenIndex)
{
    if (TThreadAufgabe *a = tanHoleThreadAufgabe(AufgabenIndex))
        a->requestInterruption();
}

// The source is told to give up first, because the waiting below would otherwise last as long as a
// running fetch. Tasks go from the newest to the oldest, and one that was never started is freed
// without waiting.
void TThreadAufgaben::TerminiereAlleThreadAufgaben()
{
    if (KursQuelle)
        KursQuelle->Abbrechen();
    while (!tanThreadAufgabenListe.empty()) {
        TThreadAufgabe *a = tanThreadAufgabenListe.back();
        tanThreadAufgabenListe.pop_back();
        a->requestInterruption();
        a->wait();
        delete a;
    }
}

// Tasks not yet started, and finished ones whose removal is still queued, are listed but not
// counted.
int TThreadAufgaben::AnzahlAktiv() const
{
    int n = 0;
    for (const TThreadAufgabe *a : tanThreadAufgabenListe)
        if (a->isRunning())
            ++n;
    return n;
}

void TThreadAufgaben::aufgabeBeendet(TThreadAufgabe *aufgabe)
{
    auto it = std::find(tanThreadAufgabenListe.begin(), tanThreadAufgabenListe.end(), aufgabe);
    if (it == tanThreadAufgabenListe.end())
        return; // already freed by TerminiereAlleThreadAufgaben
    tanThreadAufgabenListe.erase(it);
    // The finished signal is emitted from the thread shortly before it has fully ended; waiting
    // closes that gap before the object is deleted.
    aufgabe->wait();
    aufgabe->deleteLater();
}

void TThreadAufgaben::kurseUebernehmen(const QList<TGeaenderterWechselkurs> &kurse)
{
    // An empty list replaces the previous one too, so the getter reflects the last run. It is
    // stored before the mass change is called, which can therefore already read it.
    m_geaenderteKurse = kurse;
    if (!kurse.isEmpty() && ProduktdatenMassenaenderung)
        ProduktdatenMassenaenderung(kurse);
    // Comes after the mass change has returned, and also when no rate changed.
    emit WechselKurseAktualisiert();
}
