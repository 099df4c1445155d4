/*
 * Supplies the small-master-data window with its list queries, the user names and the
 * exchange-rate refresh, and opens the window itself. KleinStammdatenFensterAnzeigen tests the
 * right, builds the data module, hands it to the window and runs that modally. The list queries
 * are created on first request, share one transaction with the user query and live as long as the
 * module. The rate refresh writes on a transaction of its own and gets its environment, date and
 * mass change through wechselkursDienste().
 */
#include "uFO_KleinStammdatenAnzeigenDM.h"

#include "KleinstammdatenListen.h"
#include "uFO_KleinStammdatenAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktdatenMassenaenderungDM.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

namespace ferolt::lookupwindow {

namespace {

db::FbConnection *verbindung() { return &TFO_HauptdatenModulDM::instance()->IB_ConnectionMain; }

// The condition of a table's list: its filter parameter, and the states but the purchase-order
// states sorted by their days.
QStringList bedingung(const QString &tabelle)
{
    // The first list entry of the table that has a filter field decides. arg() replaces both %1,
    // so a field F gives "where (ID > 0) and (F = :F);", and the parameter bears the field's name.
    // This test comes first, so a states table with a filter field would not be sorted.
    for (const TKleinstammdatenListe &l : KleinstammdatenListen())
        if (tabelle == QLatin1String(l.Tabelle) && l.FilterFeld)
            return {QStringLiteral("where (ID > 0) and (%1 = :%1);").arg(QLatin1String(l.FilterFeld))};
    // The two strings become two lines of the statement; the semicolon is left out because the
    // order clause follows the condition.
    if (tabelle.endsWith(QLatin1String("_STATES")) && tabelle != QLatin1String("SUP_PURCHASE_ORDER_STATES"))
        return {QStringLiteral("where (ID > 0)"), QStringLiteral("order by DURATION")};
    return {QStringLiteral("where (ID > 0);")};
}

} // namespace

TFO_KleinStammdatenAnzeigenDM::TFO_KleinStammdatenAnzeigenDM(QObject *parent) : QObject(parent)
{
    // The queries are given the raw pointer of this transaction, so it has to exist before the
    // first of them.
    m_transaktion = std::make_unique<db::FbTransaction>(verbindung(), db::TransactionOptions{});
    m_benutzer = std::make_unique<db::FbQuery>(verbindung(), m_transaktion.get());
    m_benutzer->sql() << QStringLiteral("select * from BAS_USERS")
                      << QStringLiteral("where ((ID > 0) and (HIDDEN = 0)) or (ID < 0);");
}

TFO_KleinStammdatenAnzeigenDM::~TFO_KleinStammdatenAnzeigenDM()
{
    // The queries go first, while the transaction they were created on still exists; the members
    // themselves are destroyed after this body. The caches are reloaded last, when the window's
    // queries are gone.
    m_listen.clear();
    m_benutzer.reset();
    if (TGlobal *g = Global(); g && g->glKleinstammdaten)
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(nullptr);
}

db::FbQuery &TFO_KleinStammdatenAnzeigenDM::ListenQuery(const QString &Tabelle, int Variante)
{
    // Table and variant together form the key: variants 0 and 1 of table T are "T0" and "T1", two
    // queries with the same text but each with its own cursor. A map entry does not move when
    // others are added, so a reference handed out stays valid until the destructor.
    std::unique_ptr<db::FbQuery> &q = m_listen[Tabelle + QString::number(Variante)];
    if (!q) {
        q = std::make_unique<db::FbQuery>(verbindung(), m_transaktion.get());
        // The table names are the window's own constants.
        q->sql() << QStringLiteral("select * from ") + Tabelle;
        for (const QString &zeile : bedingung(Tabelle))
            q->sql() << zeile;
        // The window writes nothing itself: its dialogs change the rows.
        q->setReadOnly(true);
    }
    return *q;
}

const std::map<int, QString> &TFO_KleinStammdatenAnzeigenDM::BenutzerNamen()
{
    // The users are read once per module; a user added while the window is open is not in the map.
    // Hidden users with a positive ID are left out by the query, so a caller must expect IDs
    // without a name.
    if (!m_benutzerGelesen) {
        m_benutzerGelesen = true;
        if (!m_benutzer->isOpen())
            m_benutzer->open();
        for (m_benutzer->first(); !m_benutzer->eof(); m_benutzer->next())
            m_benutzerNamen[m_benutzer->field(QStringLiteral("ID")).asInteger()] = m_benutzer->field(QStringLiteral("NAME1")).asString();
    }
    return m_benutzerNamen;
}

TWechselkursDienste &wechselkursDienste()
{
    // One object for the whole program, returned by reference: a function replaced in it stays
    // replaced for later refreshes.
    static TWechselkursDienste d{
        [] {
            TThreadAufgabenUmgebung u = AktiveFirmaUmgebung();
            // The global rate source steps in only where the environment brings none of its own.
            if (TGlobal *g = Global(); g && !u.KursQuelle)
                u.KursQuelle = g->glWechselKurse;
            return u;
        },
        [] { return QDate::currentDate(); },
        [](const QList<TGeaenderterWechselkurs> &) {
            products::ProduktdatenMassenaenderungDurchfuehren(nullptr, products::pdmaPreiseNachWaehrungsupdate, {});
        }};
    return d;
}

std::int8_t TFO_KleinStammdatenAnzeigenDM::pub_WechselkurseAktualisieren()
{
    const TWechselkursDienste &d = wechselkursDienste();
    const QDate heute = d.Heute ? d.Heute() : QDate::currentDate();
    // Qt counts the weekdays from Monday = 1, so 6 and 7 are Saturday and Sunday.
    if (heute.dayOfWeek() >= 6) {
        MeldungHinweis(QStringLiteral("Am Wochenende stellt die Europäische Zentralbank keine Wechselkurs-Aktualisierungen bereit."));
        return -1;
    }
    const TThreadAufgabenUmgebung u = d.Umgebung ? d.Umgebung() : AktiveFirmaUmgebung();
    if (!u.HauptverbindungVerbunden)
        return -1;
    const QString keineKurse = QStringLiteral("Es wurden keine Wechselkurse geändert.");
    if (!u.OnlineDiensteNutzen) {
        MeldungHinweis(QStringLiteral("Die Nutzung der Onlinedienste ist nicht freigegeben (Einstellungen, \"Nutzung der "
                                      "Onlinedienste...\"). ") + keineKurse);
        return -1;
    }
    // 254: the test cannot tell (as on machines without a network manager); the fetch decides.
    const int internet = u.InternetPruefen ? u.InternetPruefen() : 254;
    // -1 stands for "no fetch made" as well as for a fetch that threw; both end in the message
    // below, without a hint from the source.
    int abruf = -1;
    if ((internet == 0 || internet == 254) && u.KursQuelle) {
        try {
            abruf = u.KursQuelle->WechselKurseHolen();
        } catch (...) {
            abruf = -1;
        }
    }
    // 255 with today's rates held: the source made no request, the held rates are used.
    if (abruf == 255 && u.KursQuelle && u.KursQuelle->HeutigeKurseGehalten(heute))
        abruf = 0;
    // Past this test the rate source is not null: abruf becomes 0 only in branches that tested the
    // pointer. The write below dereferences it on that ground.
    if (abruf != 0) {
        const QString hinweis = u.KursQuelle && abruf != -1 ? u.KursQuelle->AbrufHinweis() : QString();
        MeldungHinweis(QStringLiteral("Die aktuellen Wechselkurse konnten nicht abgerufen werden. ")
                       + (hinweis.isEmpty() ? QString() : hinweis + QLatin1Char(' ')) + keineKurse);
        return -1;
    }

    const TThreadAufgabenCaches &caches = ThreadAufgabenCaches();
    if (caches.GeaenderteWechselkurseInitialisieren)
        caches.GeaenderteWechselkurseInitialisieren();
    QStringList nichtGespeichert;
    db::FbTransaction schreiben(verbindung(), db::TransactionOptions{});
    const QList<TGeaenderterWechselkurs> geaendert =
        WechselKurseInWaehrungenSchreiben(*verbindung(), schreiben, *u.KursQuelle, &nichtGespeichert);
    if (caches.GeaendertenWechselkursHinzufuegen)
        for (const TGeaenderterWechselkurs &k : geaendert)
            caches.GeaendertenWechselkursHinzufuegen(k);
    // Committed before the caches reload and the mass change starts, because work on other
    // transactions cannot see the new rates earlier.
    schreiben.commit();
    if (TGlobal *g = Global(); g && g->glKleinstammdaten) {
        g->glKleinstammdaten->AenderungRegistrieren(ksdaWaehrungenAktualisieren);
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(nullptr);
    }
    // One call covers all changed currencies; with no changed rate the prices are left alone.
    if (!geaendert.isEmpty() && d.Massenaenderung)
        d.Massenaenderung(geaendert);
    if (caches.GeaenderteWechselkurseInitialisieren)
        caches.GeaenderteWechselkurseInitialisieren();
    // A failed currency does not undo the others: with three rates of which one fails, two stay
    // committed, one message appears and the result is -1.
    for (const QString &w : std::as_const(nichtGespeichert))
        MeldungFehler(QStringLiteral("Der Wechselkurs der Währung \"%1\" konnte nicht gespeichert werden.").arg(w));
    return nichtGespeichert.isEmpty() ? 0 : -1;
}

bool KleinStammdatenGruppeVorhanden(int EintragsIndex) { return ListeZuEintragsIndex(EintragsIndex) != nullptr; }

void KleinStammdatenFensterAnzeigen(int EintragsIndex)
{
    // Without an installed rights function the window stays closed, just as with a refused right.
    const auto &recht = gridAktionsDienste().rechtErteilt;
    if (!recht || !recht(QStringLiteral("xKleintammdaten_Anzeigen"))) {
        MeldungFehlendeRechte();
        return;
    }
    std::unique_ptr<TFO_KleinStammdatenAnzeigenDM> dm;
    std::unique_ptr<TFO_KleinStammdatenAnzeigen01> fenster;
    {
        // The hourglass ends with this block, before exec(), so it covers the building of the
        // window but not its use.
        HourglassCursor sanduhr;
        dm = std::make_unique<TFO_KleinStammdatenAnzeigenDM>();
        // Set before the window is built, so that the window finds the wanted list in the module
        // from the start. The field holds 0 to 255.
        dm->TempEintragsIndex = std::uint8_t(EintragsIndex);
        fenster = std::make_unique<TFO_KleinStammdatenAnzeigen01>(*dm);
    }
    fenster->exec();
    // The window goes before its data module, on every path (the unique pointers' order).
    fenster.reset();
    dm.reset();
}

} // namespace ferolt::lookupwindow
