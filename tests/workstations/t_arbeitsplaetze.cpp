// Two workstations on one server company: what one commits reaches the other's open lists, a
// document one edits is refused to the other naming who holds it, both number their invoices from
// one range at once, and a workstation that dies leaves neither a lock nor half a document.
#include "Arbeitsplaetze.h"

#include "02_Bewegungsdaten/04_Rechnungen/InvoiceParts.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/editors/PositionsGrid.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ZelleTippen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramUserGrants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "import/uFO_DatenimportNeuBearbeitenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktdatenMassenaenderungDM.h"
#include "reporting/documents/uFR_VorgangsVorschauAnzeigenDM.h"
#include <QLineEdit>
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "documents/model/DocumentKindTraits.h"
#include "OwnTransactionRead.h"
#include "platform/core/FeroltException.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbError.h"
#include "platform/db/FbEvents.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListPage.h"
#include "ui/grids/ListTitleBar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

using namespace arbeitsplaetze;

namespace {

// A module as the registry keeps it: its record lock goes with it.
class Rechnung : public TFR_RechnungNeuBearbeitenFrameDM
{
public:
    ~Rechnung() override
    {
        if (DatensatzID > 0 && !SchreibschutzAktiv && TFO_HauptdatenModulDM::instance())
            TFO_HauptdatenModulDM::instance()->LoescheSperrDatensatz(Traits().VorgangsKopfTabelle, DatensatzID);
    }
};

// A new invoice of one position for the demo customer, filled as the user does.
void rechnungFuellen(Rechnung &m)
{
    db::DataSet &p = *m.PositionsDaten();
    p.last();
    p.edit();
    p.field(QStringLiteral("PRODUCTID")).setInteger(1);
    p.field(QStringLiteral("AMOUNT")).setDouble(1);
    p.post();
    db::DataSet &k = *m.KopfDaten();
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("CONTACTID")).setInteger(2);
    k.field(QStringLiteral("NAME1")).setString(QStringLiteral("Weber"));
    k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(1);
}

// Such an invoice saved, with the number typed when one is given; its number, empty when refused.
QString rechnungSpeichern(std::int8_t *ergebnis = nullptr, const QString &getippt = {})
{
    Rechnung m;
    if (const std::int8_t neu = m.Neu({}); neu != 0) {
        if (ergebnis)
            *ergebnis = std::int8_t(100 + neu);
        return {};
    }
    if (!getippt.isEmpty() && m.NummerManuellUebernehmen(getippt) != 0) {
        if (ergebnis)
            *ergebnis = -100;
        return {};
    }
    rechnungFuellen(m);
    const std::int8_t r = m.Speichern(false);
    if (ergebnis)
        *ergebnis = r;
    return r == 0 ? m.KopfDaten()->field(QStringLiteral("INVOICENO")).asString() : QString();
}

QVariant wert(db::FbConnection &c, const QString &select)
{
    db::FbTransaction t(&c, db::TransactionOptions{db::Isolation::ReadCommitted, false});
    const QVariant v = firstValue(&c, &t, select);
    t.commit();
    return v;
}

void ausfuehren(db::FbConnection &c, const QString &sql)
{
    db::FbTransaction t(&c, db::TransactionOptions{db::Isolation::ReadCommitted, false});
    c.executeImmediate(sql, &t);
    t.commit();
}

// Waits, handling events, until the condition holds; false when it did not within ms.
template <typename F> bool bis(F bedingung, int ms = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!bedingung()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

class Arbeitsplaetze : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RechnungsBearbeitungRegistrieren();
        if (!kindAuftrag().isEmpty() || !testsupport::TestServer::available())
            return;
        programm = new testsupport::TempFolder;
        einrichtung = new ferolt::ui::ScriptedResponder(ferolt::ui::ButtonOk);
        demo = new DemoInstallation(ensureDemoInstallation(programm->path()));
        {
            db::ConnectionParams p;
            p.database = demo->databaseFile;
            p.user = QStringLiteral("SYSDBA");
            db::FbConnection eigentuemer;
            eigentuemer.attach(p);
            grantProgramUser(eigentuemer, testsupport::TestServer::programUser());
            eigentuemer.detach();
        }
        server = new testsupport::TestServer;
        try {
            if (server->isRunning())
                server->createUser(demo->databaseFile, testsupport::TestServer::programUser(),
                                   testsupport::TestServer::programPassword());
        } catch (const FeroltException &e) {
            fehler = e.message();
        }
    }
    static void TearDownTestSuite()
    {
        delete server;
        delete demo;
        delete einrichtung;
        delete programm;
        server = nullptr;
        demo = nullptr;
        einrichtung = nullptr;
        programm = nullptr;
    }
    void SetUp() override
    {
        if (!kindAuftrag().isEmpty())
            GTEST_SKIP();
        if (!server)
            GTEST_SKIP() << "no Firebird server installed";
        ASSERT_TRUE(server->isRunning()) << qPrintable(server->problem());
        ASSERT_EQ(fehler.toStdString(), "");
        startDatei = ordner.file(QStringLiteral("start"));
        a = std::make_unique<Arbeitsplatz>(params(), QStringLiteral("PLATZ-A"), -102);
    }
    void TearDown() override { a.reset(); }

    static db::ConnectionParams params() { return serverParams(server->port(), demo->databaseFile); }
    std::unique_ptr<Kind> kind(const QString &aufgabe, const QStringList &argumente = {})
    {
        return std::make_unique<Kind>(aufgabe, server->port(), demo->databaseFile, startDatei, argumente);
    }
    void los()
    {
        QFile f(startDatei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    db::FbConnection &verbindungA() { return a->dm->IB_ConnectionMain; }

    static testsupport::TempFolder *programm;
    static ferolt::ui::ScriptedResponder *einrichtung;
    static DemoInstallation *demo;
    static testsupport::TestServer *server;
    static QString fehler;
    testsupport::TempFolder ordner;
    QString startDatei;
    std::unique_ptr<Arbeitsplatz> a;
};

testsupport::TempFolder *Arbeitsplaetze::programm = nullptr;
ferolt::ui::ScriptedResponder *Arbeitsplaetze::einrichtung = nullptr;
DemoInstallation *Arbeitsplaetze::demo = nullptr;
testsupport::TestServer *Arbeitsplaetze::server = nullptr;
QString Arbeitsplaetze::fehler;

// A copy of a table's first row under a new ID, with the columns of its unique keys made unique:
// the insert another workstation commits.
QString kopieEinfuegen(db::FbConnection &c, const QString &tabelle, int neueID)
{
    db::FbTransaction t(&c, db::TransactionOptions{db::Isolation::ReadCommitted, false});
    db::FbQuery spalten(&c, &t);
    spalten.sql() << QStringLiteral(
                         "select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH, "
                         "(select count(*) from RDB$INDEX_SEGMENTS s join RDB$INDICES i on i.RDB$INDEX_NAME = s.RDB$INDEX_NAME "
                         " where i.RDB$RELATION_NAME = rf.RDB$RELATION_NAME and i.RDB$UNIQUE_FLAG = 1 "
                         " and s.RDB$FIELD_NAME = rf.RDB$FIELD_NAME) "
                         "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                         "where rf.RDB$RELATION_NAME = :T and f.RDB$COMPUTED_BLR is null order by rf.RDB$FIELD_POSITION");
    spalten.param(QStringLiteral("T")).setString(tabelle);
    spalten.open();
    QStringList namen;
    QStringList werte;
    for (; !spalten.eof(); spalten.next()) {
        const QString name = spalten.fieldByIndex(0).asString();
        const int typ = spalten.fieldByIndex(1).asInteger();
        const bool eindeutig = spalten.fieldByIndex(3).asInteger() > 0;
        namen << name;
        if (name == QLatin1String("ID"))
            werte << QString::number(neueID);
        else if (eindeutig && (typ == 37 || typ == 14))
            werte << QStringLiteral("'W%1'").arg(neueID);
        else if (eindeutig && (typ == 7 || typ == 8 || typ == 16))
            werte << QString::number(neueID + 1000000);
        else
            werte << name;
    }
    spalten.close();
    t.commit();
    return QStringLiteral("insert into %1 (%2) select first 1 %3 from %1 order by ID")
        .arg(tabelle, namen.join(QLatin1Char(',')), werte.join(QLatin1Char(',')));
}

} // namespace

// Workstation B's part; runs only inside a child started by the tests below.
TEST(ArbeitsplatzB, Auftrag)
{
    const QStringList auftrag = kindAuftrag();
    if (auftrag.size() < 4)
        GTEST_SKIP();
    Arbeitsplatz b(serverParams(auftrag[1].toInt(), auftrag[2]), QStringLiteral("PLATZ-B"), 1);
    melden("ANGEMELDET", QString());
    while (!QFile::exists(auftrag[3]))
        QThread::msleep(5);
    const QString aufgabe = auftrag[0];
    if (aufgabe == QLatin1String("rechnungen")) {
        // Invoices one after the other, each reported with its number or its refusal.
        const int anzahl = auftrag.value(4).toInt();
        for (int i = 0; i < anzahl; ++i) {
            std::int8_t r = 0;
            const QString nummer = rechnungSpeichern(&r);
            const QString meldung = b.dialoge.requests().isEmpty() ? QString() : b.dialoge.last().text;
            b.dialoge.clear();
            melden(nummer.isEmpty() ? "ABGELEHNT" : "RECHNUNG",
                   nummer.isEmpty() ? QString::number(r) + QLatin1Char(' ') + QString(meldung).replace(QLatin1Char('\n'), QLatin1Char(' ')) : nummer);
        }
        melden("FERTIG", QString());
    } else if (aufgabe == QLatin1String("oeffnen")) {
        // Opens an invoice in its editor, as the user would, and reports what the lock said.
        b.dialoge.queue(101);
        Rechnung m;
        ferolt::processing::BearbeitenOptionen o;
        o.BearbeitungsID = auftrag.value(4).toInt();
        const int r = m.Bearbeiten(o);
        const QString text = b.dialoge.requests().isEmpty() ? QString() : b.dialoge.last().text;
        melden("MELDUNG", QString(text).replace(QLatin1String("\r\n"), QLatin1String(" | ")));
        melden("ERGEBNIS", QString::number(r));
    } else if (aufgabe == QLatin1String("neuoffen")) {
        // A new invoice open in its editor: its number is taken, not yet committed.
        Rechnung m;
        const std::int8_t r = m.Neu({});
        melden("NUMMER", r == 0 ? m.KopfDaten()->field(QStringLiteral("INVOICENO")).asString() : QString::number(r));
        for (int i = 0; i < 1200; ++i)
            QThread::msleep(50);
    } else if (aufgabe == QLatin1String("zeilehalten")) {
        // Writes the invoice's head row in a transaction it keeps open until it is killed.
        db::FbTransaction t(&b.dm->IB_ConnectionMain, db::TransactionOptions{db::Isolation::ReadCommitted, false});
        b.dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update MOV_INVOICES set EDITDATE = EDITDATE where ID = %1").arg(auftrag.value(4).toInt()), &t);
        melden("GEHALTEN", QString());
        for (int i = 0; i < 1200; ++i)
            QThread::msleep(50);
    } else if (aufgabe == QLatin1String("zahlung")) {
        // Books a payment of the invoice's whole amount into the cash account, as the payments
        // page does it.
        const int id = auftrag.value(4).toInt();
        ferolt::payments::TZahlung z;
        ferolt::payments::ZahlungInitialisieren(z);
        z.VorgangsID = id;
        z.VorgangsArt = 3;
        z.KontaktID = wert(b.dm->IB_ConnectionMain, QStringLiteral("select CONTACTID from MOV_INVOICES where ID = %1").arg(id)).toInt();
        const double betrag = wert(b.dm->IB_ConnectionMain,
                                   QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_INVOICES where ID = %1").arg(id)).toDouble();
        z.ZahlungsBetrag = {betrag, betrag};
        z.BankKontoID = wert(b.dm->IB_ConnectionMain, QStringLiteral("select min(ID) from BAS_BANKINGACCOUNTS where CONTACTID = 0")).toInt();
        z.Datum = QDateTime::currentDateTime();
        z.Text = QStringLiteral("Zahlung von Platz B");
        melden("GEBUCHT", QString::number(ferolt::payments::ZahlungZuVorgangAnlegen(nullptr, z, true)));
    } else if (aufgabe == QLatin1String("kuerzel")) {
        // Gives a number range another fixed part, as its rule dialog saves it.
        ausfuehren(b.dm->IB_ConnectionMain, QStringLiteral("update SUP_NUMERATION_RULES set PART2 = '%1', EDITUSER = 1 where ID = %2")
                                                .arg(auftrag.value(5)).arg(auftrag.value(4).toInt()));
        melden("GEAENDERT", QString());
    } else if (aufgabe == QLatin1String("getippt")) {
        // An invoice saved under the number the user typed.
        std::int8_t r = 0;
        const QString nummer = rechnungSpeichern(&r, auftrag.value(4));
        melden("GESPEICHERT", nummer.isEmpty() ? QString::number(r) : nummer);
    } else if (aufgabe == QLatin1String("kundeloeschen")) {
        // Deletes a customer as the customer list does (its check of open editors, then the
        // delete with the record lock test), and once more straight in SQL.
        const int id = auftrag.value(4).toInt();
        db::FbConnection &c = b.dm->IB_ConnectionMain;
        melden("IN_VORGANG", ferolt::contacts::KontaktInOffenemVorgang(&c, id) ? QStringLiteral("ja") : QStringLiteral("nein"));
        {
            std::unique_ptr<db::FbTransaction> t = listDeleteTransaction(&c);
            t->start();
            TLoeschOptionen o;
            LoeschOptionenSetzen(o, false, false, false, false, false);
            const std::uint8_t r = DatensaetzeLoeschen(t.get(), QStringLiteral("BAS_CONTACTS"), QStringLiteral("ID=%1").arg(id), o);
            if (t->isActive())
                r == 1 ? t->commit() : t->rollback();
            melden("LOESCHEN", QString::number(r));
        }
        try {
            ausfuehren(c, QStringLiteral("delete from BAS_CONTACTS where ID = %1").arg(id));
            melden("SQL", QStringLiteral("geloescht"));
        } catch (const db::FbError &e) {
            melden("SQL", e.isForeignKeyViolation(QStringLiteral("FK_SYS_CONTACT_USES_CONTACT")) ? QStringLiteral("verweigert")
                                                                                                 : e.message());
        }
        melden("KUNDE", wert(c, QStringLiteral("select count(*) from BAS_CONTACTS where ID = %1").arg(id)).toString());
    } else if (aufgabe == QLatin1String("kundehalten")) {
        // A new invoice for the customer open in the editor, until the process is killed.
        Rechnung m;
        const std::int8_t r = m.Neu({});
        if (r == 0) {
            db::DataSet &k = *m.KopfDaten();
            if (!k.isEditing())
                k.edit();
            k.field(QStringLiteral("CONTACTID")).setInteger(auftrag.value(4).toInt());
        }
        melden("OFFEN", QString::number(r));
        for (int i = 0; i < 1200; ++i)
            QThread::msleep(50);
    } else if (aufgabe == QLatin1String("kundeoeffnen")) {
        // Opens the customer in the contact editor as its list does, answering a lock with
        // "Schreibgeschützt öffnen"; reports the lock's message, the name the window shows and
        // whether it takes typing, then leaves by "Abbrechen".
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        ferolt::contacts::installContactEditorWindow();
        b.dialoge.queue(100);
        QString name = QStringLiteral("(kein Fenster)"), getippt;
        QTimer::singleShot(0, [&] {
            auto *f = qobject_cast<ferolt::contacts::TFO_KontakteNeuBearbeiten01 *>(QApplication::activeModalWidget());
            if (!f)
                return;
            name = f->Firmenname()->text();
            f->Firmenname()->setFocus();
            QTest::keyClicks(f->Firmenname(), QStringLiteral("X"));
            getippt = f->Firmenname()->text() == name ? QStringLiteral("nein") : QStringLiteral("ja");
            QTest::mouseClick(f->ButtonAbbrechen(), Qt::LeftButton);
        });
        const int r = ferolt::contacts::KontaktBearbeiten(nullptr, auftrag.value(4).toInt(), true, true);
        const QString text = b.dialoge.requests().isEmpty() ? QString() : b.dialoge.requests().first().text;
        melden("MELDUNG", QString(text).replace(QLatin1String("\r\n"), QLatin1String(" | ")).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        melden("NAME", name);
        melden("GETIPPT", getippt);
        melden("ERGEBNIS", QString::number(r));
    } else if (aufgabe == QLatin1String("kundeneu")) {
        // A new customer open in the contact editor, its number shown, until the stop file comes;
        // then "Abbrechen".
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        ferolt::contacts::installContactEditorWindow();
        const QString stopp = auftrag.value(4);
        QTimer::singleShot(0, [&] {
            auto *f = qobject_cast<ferolt::contacts::TFO_KontakteNeuBearbeiten01 *>(QApplication::activeModalWidget());
            melden("NUMMER", f ? f->KontaktNummer()->text() : QStringLiteral("(kein Fenster)"));
            while (!QFile::exists(stopp))
                QThread::msleep(5);
            if (f)
                QTest::mouseClick(f->ButtonAbbrechen(), Qt::LeftButton);
        });
        melden("ERGEBNIS", QString::number(ferolt::contacts::KontaktNeu(nullptr, ktKunden)));
    } else if (aufgabe == QLatin1String("produktoffen")) {
        // Opens a product in its editor as the list does and, when the stop file comes, types a
        // new note and saves ("OK").
        const QString stopp = auftrag.value(5);
        ferolt::products::produktEditorFenster() = [&](ferolt::products::TFO_ProduktNeuBearbeitenDM &dm) {
            melden("GEOEFFNET", dm.SchreibschutzAktiv ? QStringLiteral("schreibgeschuetzt") : QStringLiteral("0"));
            while (!QFile::exists(stopp))
                QThread::msleep(5);
            dm.IBOQueryProdukt->field(QStringLiteral("NOTES")).setString(QStringLiteral("von Platz B"));
            return int(QDialog::Accepted);
        };
        melden("GESPEICHERT", QString::number(ferolt::products::ProduktBearbeiten(nullptr, auftrag.value(4).toInt(), true, true)));
    } else if (aufgabe == QLatin1String("kundetippen")) {
        // A new customer typed into the contact editor, saved once the stop file comes.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        ferolt::contacts::installContactEditorWindow();
        const QString stopp = auftrag.value(4);
        QTimer::singleShot(0, [&] {
            auto *f = qobject_cast<ferolt::contacts::TFO_KontakteNeuBearbeiten01 *>(QApplication::activeModalWidget());
            if (!f)
                return;
            f->Firmenname()->setFocus();
            QTest::keyClicks(f->Firmenname(), QStringLiteral("Dachdeckerei Brandt"));
            QTest::keyClick(f->Firmenname(), Qt::Key_Tab);
            melden("GETIPPT", f->KontaktNummer()->text());
            while (!QFile::exists(stopp))
                QThread::msleep(5);
            QTest::mouseClick(f->ButtonSpeichern(), Qt::LeftButton);
            if (f->isVisible())
                f->ButtonAbbrechen()->click();
        });
        melden("ERGEBNIS", QString::number(ferolt::contacts::KontaktNeu(nullptr, ktKunden)));
    } else if (aufgabe == QLatin1String("offenhalten")) {
        // Holds an invoice open in its editor until it is killed.
        Rechnung m;
        ferolt::processing::BearbeitenOptionen o;
        o.BearbeitungsID = auftrag.value(4).toInt();
        melden("GEOEFFNET", QString::number(m.Bearbeiten(o)));
        for (int i = 0; i < 1200; ++i)
            QThread::msleep(50);
    } else if (aufgabe == QLatin1String("halten")) {
        // Holds an invoice open in its editor and saves new invoices until it is killed.
        Rechnung m;
        ferolt::processing::BearbeitenOptionen o;
        o.BearbeitungsID = auftrag.value(4).toInt();
        melden("GEOEFFNET", QString::number(m.Bearbeiten(o)));
        for (int i = 0; i < 100000; ++i) {
            const QString nummer = rechnungSpeichern();
            melden("RECHNUNG", nummer);
        }
    }
}

TEST_F(Arbeitsplaetze, ListsFollowTheOtherWorkstationsChanges)
{
    // Every list that waits for a database event, with the table it shows. Workstation B's
    // changes are commits of a second attachment: events travel through the server alike.
    struct Liste
    {
        const char *liste;
        QString ereignis;
        const char *tabelle;
    };
    auto kopf = [](int art) { return ferolt::documents::VorgangsArtTraits(TVorgangsArt(art))->VorgangsKopfTabelle; };
    const Liste listen[] = {
        {"Angebote", kopf(0), "MOV_OFFERS"},
        {"Aufträge", kopf(1), "MOV_ORDERS"},
        {"Lieferscheine", kopf(2), "MOV_DELIVERIES"},
        {"Rechnungen", kopf(3), "MOV_INVOICES"},
        {"Gutschriften", kopf(4), "MOV_CREDITS"},
        {"Mahnungen", kopf(5), "MOV_DUNNINGS"},
        {"Bestellungen", kopf(7), "MOV_PURCHASE_ORDERS"},
        {"Preisanfragen", kopf(8), "MOV_PRICE_INQUIRIES"},
        {"Briefe", kopf(6), "MOV_LETTERS"},
        {"Bank- und Kassenbuchzahlungen", QStringLiteral("MOV_PAYMENTS"), "MOV_PAYMENTS"},
        {"Dokumentenverwaltung (Kontakte)", QStringLiteral("BAS_CONTACT_DOCUMENTS"), "BAS_CONTACT_DOCUMENTS"},
        {"Kunden", QStringLiteral("BAS_CONTACTS"), "BAS_CONTACTS"},
        {"Ansprechpartner", QStringLiteral("BAS_CONTACT_PERSONS"), "BAS_CONTACT_PERSONS"},
        {"Produkte", QStringLiteral("BAS_PRODUCTS"), "BAS_PRODUCTS"},
        {"Warenbuchungen", QStringLiteral("MOV_STOCK_RECORDS"), "MOV_STOCK_RECORDS"},
        {"Inventuren", QStringLiteral("MOV_INVENTORIES"), "MOV_INVENTORIES"},
        {"Bestellvorschläge", QStringLiteral("MOV_PURCHASE_QUEUES"), "MOV_PURCHASE_QUEUES"},
    };
    db::FbConnection b;
    b.attach(params());
    TEventRegistrierung &registrierung = *Global()->glEventRegistrierung;
    for (const Liste &l : listen) {
        SCOPED_TRACE(l.liste);
        const QString tabelle = QLatin1String(l.tabelle);
        EXPECT_EQ(l.ereignis, tabelle);
        int ereignisse = 0;
        const auto zaehler = QObject::connect(&verbindungA().events(), &db::FbEvents::eventReceived,
                                              [&](const QString &name, int) { ereignisse += name == l.ereignis ? 1 : 0; });
        ListPageData liste(&verbindungA());
        // Newest first: a row B adds comes above the one the user stands on.
        liste.setSql(QStringLiteral("select ID, EDITUSER from %1 order by ID desc").arg(tabelle));
        liste.EventNamen << l.ereignis;
        ListPageFrame rahmen(liste, QStringLiteral("ArbeitsplatzListe"), QString::fromUtf8(l.liste));
        grid::GridView *sicht = rahmen.addView(QStringLiteral("Tabelle"));
        rahmen.addColumn(sicht, QStringLiteral("ID"), QStringLiteral("ID"));
        rahmen.addColumn(sicht, QStringLiteral("EDITUSER"), QStringLiteral("Bearbeiter"));
        rahmen.finishSetup();
        registrierung.Aktivieren(true);
        ASSERT_EQ(registrierung.RegistrierteNamen(), QStringList{l.ereignis});
        grid::DatasetModel &modell = *liste.model();
        ASSERT_GT(modell.rowCount(), 0);
        // The user stands on the list's first row and has it selected.
        const QVariant aktuell = modell.keyValue(0);
        ASSERT_TRUE(sicht->locateKey(aktuell));
        sicht->selectRow(sicht->focusedRowIndex(), false);
        ASSERT_EQ(rahmen.selectedIds(), QVector<int>{aktuell.toInt()});
        const int neu = wert(b, QStringLiteral("select max(ID) + 1000 from %1").arg(tabelle)).toInt();
        const int bearbeiterSpalte = modell.fieldIndex(QStringLiteral("EDITUSER"));
        auto bearbeiterVon = [&](int id) -> QVariant {
            for (int r = 0; r < modell.rowCount(); ++r)
                if (modell.keyValue(r).toInt() == id)
                    return modell.value(r, bearbeiterSpalte);
            return {};
        };
        // Added, changed, removed: each commit of B reaches A's list as its event.
        struct Schritt
        {
            const char *was;
            QString sql;
            QVariant bearbeiter; // of the new row in A's list; none: not there
        };
        const QVariant alt = wert(b, QStringLiteral("select first 1 EDITUSER from %1 order by ID").arg(tabelle));
        // User 1 ("Lager") makes the change visible: the copied row names another one.
        ASSERT_NE(alt.toInt(), 1);
        const Schritt schritte[] = {
            {"added", kopieEinfuegen(b, tabelle, neu), alt},
            {"changed", QStringLiteral("update %1 set EDITUSER = 1 where ID = %2").arg(tabelle).arg(neu), 1},
            {"removed", QStringLiteral("delete from %1 where ID = %2").arg(tabelle).arg(neu), QVariant()},
        };
        // The heading counts the rows the list holds now.
        const auto ueberschrift = [&] { return rahmen.titleBar()->title()->text(); };
        const auto gezaehlt = [&](int n) {
            return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(l.liste), n == 1 ? QStringLiteral("1 Eintrag") : QStringLiteral("%1 Einträge").arg(n));
        };
        const int zeilen = wert(b, QStringLiteral("select count(*) from %1").arg(tabelle)).toInt();
        EXPECT_TRUE(bis([&] { return ueberschrift() == gezaehlt(zeilen); })) << ueberschrift().toStdString();
        const int nachher[] = {zeilen + 1, zeilen + 1, zeilen};
        int schritt = 0;
        for (const Schritt &s : schritte) {
            SCOPED_TRACE(s.was);
            const int bisher = ereignisse;
            ASSERT_NO_THROW(ausfuehren(b, s.sql));
            EXPECT_TRUE(bis([&] { return ereignisse > bisher; })) << "no event";
            QCoreApplication::processEvents();
            const int erwartet = nachher[schritt++];
            EXPECT_TRUE(bis([&] { return ueberschrift() == gezaehlt(erwartet); }, 5000)) << ueberschrift().toStdString();
            EXPECT_EQ(bearbeiterVon(neu).toInt(), s.bearbeiter.toInt());
            EXPECT_EQ(bearbeiterVon(neu).isValid(), s.bearbeiter.isValid());
            EXPECT_EQ(rahmen.focusedId(), aktuell.toInt()) << "the current row moved";
            EXPECT_EQ(rahmen.selectedIds(), QVector<int>{aktuell.toInt()}) << "the selection changed";
        }
        QObject::disconnect(zaehler);
        liste.close();
    }
}

TEST_F(Arbeitsplaetze, ADocumentOpenInAIsRefusedToBNamingUserAndComputer)
{
    const int id = wert(verbindungA(), QStringLiteral("select min(ID) from MOV_INVOICES")).toInt();
    Rechnung offen;
    ferolt::processing::BearbeitenOptionen o;
    o.BearbeitungsID = id;
    ASSERT_EQ(offen.Bearbeiten(o), 0);
    ASSERT_FALSE(offen.SchreibschutzAktiv);

    auto b = kind(QStringLiteral("oeffnen"), {QString::number(id)});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    const QString meldung = b->warteAuf("MELDUNG");
    EXPECT_TRUE(meldung.contains(QStringLiteral("Benutzer: Administrator"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("Rechner: PLATZ-A"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("IP-Adresse: 127.0.0.1"))) << meldung.toStdString();
    // "Nicht öffnen": the editor does not open.
    EXPECT_NE(b->warteAuf("ERGEBNIS"), QStringLiteral("0"));
}

// A mark set on several invoices (as an output or a template change sets it) leaves out the one B
// holds in its editor, whose save would write the old values back, and names B to the user; the
// others are updated, the one open in A's own editor too.
TEST_F(Arbeitsplaetze, AnUpdateOfSeveralLeavesOutTheInvoiceOpenInBsEditorAndNamesB)
{
    QList<int> ids;
    for (const QString &z : wert(verbindungA(), QStringLiteral("select list(ID) from (select first 3 ID from MOV_INVOICES order by ID)"))
                                .toString().split(QLatin1Char(',')))
        ids << z.toInt();
    ASSERT_EQ(ids.size(), 3);
    const QString liste = QStringLiteral("%1,%2,%3").arg(ids[0]).arg(ids[1]).arg(ids[2]);
    ausfuehren(verbindungA(), QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID in (%1)").arg(liste));
    auto gesperrt = [&](int id) {
        return wert(verbindungA(), QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(id)).toInt();
    };
    auto b = kind(QStringLiteral("offenhalten"), {QString::number(ids[0])});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    ASSERT_EQ(b->warteAuf("GEOEFFNET"), QStringLiteral("0"));
    ASSERT_EQ(a->dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("MOV_INVOICES"), ids[1], false, false), 0);
    a->dialoge.clear();

    EXPECT_FALSE(DatensaetzeAktualisieren(nullptr, QStringLiteral("MOV_INVOICES"), QStringLiteral("LOCKED = -1"),
                                          QStringLiteral("ID in (%1)").arg(liste)));
    EXPECT_EQ(gesperrt(ids[0]), 0) << "the invoice open in B is left as it is";
    EXPECT_EQ(gesperrt(ids[1]), -1) << "A's own editor does not refuse A";
    EXPECT_EQ(gesperrt(ids[2]), -1);
    ASSERT_EQ(a->dialoge.requests().size(), 1);
    EXPECT_EQ(a->dialoge.last().instruction, QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet."));
    EXPECT_TRUE(a->dialoge.last().text.contains(QStringLiteral("Rechner: PLATZ-B"))) << a->dialoge.last().text.toStdString();
    EXPECT_EQ(a->dialoge.last().customButtons, QStringList{QStringLiteral("OK")}) << "nothing is opened, so no read-only choice";

    // Once B's editor is gone the invoice takes the mark.
    b->toeten();
    ASSERT_TRUE(bis([&] { return !a->dm->BenutzerDatensatzSperrung().IstDatensatzGesperrt(ids[0], QStringLiteral("MOV_INVOICES")); }, 30000));
    a->dialoge.clear();
    EXPECT_TRUE(DatensaetzeAktualisieren(nullptr, QStringLiteral("MOV_INVOICES"), QStringLiteral("LOCKED = -1"),
                                         QStringLiteral("ID in (%1)").arg(liste)));
    EXPECT_EQ(gesperrt(ids[0]), -1);
    EXPECT_TRUE(a->dialoge.requests().isEmpty());
    a->dm->LoescheSperrDatensatz(QStringLiteral("MOV_INVOICES"), ids[1]);
}

// An invoice printed from A's preview while B has it open in its editor keeps its state, and the
// lock message names it by its number before B.
TEST_F(Arbeitsplaetze, AnOutputMarkLeavesOutTheInvoiceOpenInBAndNamesItByItsNumber)
{
    const int id = wert(verbindungA(), QStringLiteral("select min(ID) from MOV_INVOICES")).toInt();
    const QString nummer = wert(verbindungA(), QStringLiteral("select INVOICENO from MOV_INVOICES where ID = %1").arg(id)).toString();
    ausfuehren(verbindungA(), QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = %1").arg(id));
    auto b = kind(QStringLiteral("offenhalten"), {QString::number(id)});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    ASSERT_EQ(b->warteAuf("GEOEFFNET"), QStringLiteral("0"));
    a->dialoge.clear();
    ferolt::reporting::TFR_VorgangsVorschauAnzeigenDM vorschau;
    vorschau.VorgangAusgegeben(&vorschau, 3, id, 7, 8, true, false);
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(id)).toInt(), 0);
    ASSERT_EQ(a->dialoge.requests().size(), 1);
    const QString text = a->dialoge.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Rechnung Nr. %1\r\nBenutzer: ").arg(nummer))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rechner: PLATZ-B"))) << text.toStdString();
}

// The product mass changes leave out the product B holds in its product editor, whose save would
// otherwise write its old values over the change, and name it by its number with B in one message
// at the end; the product A's own editor holds is changed. B's save then keeps the mass change of
// no other product and its own values.
TEST_F(Arbeitsplaetze, TheProductMassChangesLeaveOutTheProductOpenInBsEditorAndNameItWithB)
{
    using namespace ferolt::products;
    const QStringList ids = wert(verbindungA(), QStringLiteral("select list(ID) from (select first 3 ID from BAS_PRODUCTS where ID > 0 order by ID)"))
                                .toString().split(QLatin1Char(','));
    ASSERT_EQ(ids.size(), 3);
    const int offen = ids[0].toInt(), eigen = ids[1].toInt(), frei = ids[2].toInt();
    const QString nummer = wert(verbindungA(), QStringLiteral("select PRODUCTNO from BAS_PRODUCTS where ID = %1").arg(offen)).toString();
    ausfuehren(verbindungA(), QStringLiteral("update BAS_PRODUCTS set IS_ACTIVE = -1, NOTES = null where ID in (%1)").arg(ids.join(QLatin1Char(','))));
    ausfuehren(verbindungA(), QStringLiteral("update BAS_PRODUCTS_PRICES set DISCOUNT = 0 where PRODUCTID in (%1)").arg(ids.join(QLatin1Char(','))));
    auto feld = [&](int id, const char *spalte) {
        return wert(verbindungA(), QStringLiteral("select %1 from BAS_PRODUCTS where ID = %2").arg(QLatin1String(spalte)).arg(id));
    };
    auto rabatte = [&](int id) {
        return wert(verbindungA(), QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and DISCOUNT = 3").arg(id)).toInt();
    };
    auto preise = [&](int id) {
        return wert(verbindungA(), QStringLiteral("select count(*) from BAS_PRODUCTS_PRICES where PRODUCTID = %1").arg(id)).toInt();
    };
    ASSERT_GT(preise(offen), 0);
    ASSERT_GT(preise(frei), 0);
    const QString stopp = ordner.file(QStringLiteral("speichern"));
    auto b = kind(QStringLiteral("produktoffen"), {QString::number(offen), stopp});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    // The dialog is open (its snapshot taken) before B opens the product.
    auto allgemein = std::make_unique<TFO_ProduktdatenMassenaenderungDM>(nullptr, pdmaAllgemein, TDatensatzIDs{});
    if (!allgemein->pub_ZuVerwendendeTransaktion()->isActive())
        allgemein->pub_ZuVerwendendeTransaktion()->start();
    los();
    ASSERT_EQ(b->warteAuf("GEOEFFNET"), QStringLiteral("0"));
    ASSERT_EQ(a->dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_PRODUCTS"), eigen, false, false), 0);
    a->dialoge.clear();

    auto meldungPruefen = [&](const char *lauf) {
        SCOPED_TRACE(lauf);
        QList<ferolt::ui::DialogRequest> sperren;
        for (const auto &r : a->dialoge.requests())
            if (r.instruction == QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet."))
                sperren << r;
        ASSERT_EQ(sperren.size(), 1) << "one message for all left out";
        EXPECT_TRUE(sperren[0].text.startsWith(QStringLiteral("Produkt Nr. %1\r\n").arg(nummer))) << sperren[0].text.toStdString();
        EXPECT_TRUE(sperren[0].text.contains(QStringLiteral("Rechner: PLATZ-B"))) << sperren[0].text.toStdString();
        EXPECT_EQ(sperren[0].customButtons, QStringList{QStringLiteral("OK")});
        a->dialoge.clear();
    };
    {
        // "Sonstige Massenänderungen durchführen...": every product inactive.
        TAllgemeineAenderungen aenderung;
        aenderung.Aktiv = 0;
        ASSERT_TRUE(allgemein->AllgemeineAenderungenDurchfuehren({}, aenderung));
        allgemein->Beenden(true);
        allgemein.reset();
        meldungPruefen("products");
    }
    EXPECT_EQ(feld(offen, "IS_ACTIVE").toInt(), -1) << "the product open in B is left as it is";
    EXPECT_EQ(feld(eigen, "IS_ACTIVE").toInt(), 0) << "A's own editor does not refuse A";
    EXPECT_EQ(feld(frei, "IS_ACTIVE").toInt(), 0);
    {
        // "Preisänderungen durchführen...": every discount raised by 3 percent.
        TFO_ProduktdatenMassenaenderungDM dm(nullptr, pdmaPreise, {});
        ASSERT_TRUE(dm.PreisAenderungenDurchfuehren({}, {0, 0, 0, 1, 3}));
        dm.Beenden(true);
        meldungPruefen("prices");
    }
    EXPECT_EQ(rabatte(offen), 0) << "the prices of the product open in B are left as they are";
    EXPECT_EQ(rabatte(eigen), preise(eigen));
    EXPECT_EQ(rabatte(frei), preise(frei));

    // B saves: its note stands, and the product is still active as B saw it.
    QFile f(stopp);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(b->warteAuf("GESPEICHERT"), QString::number(offen));
    EXPECT_EQ(feld(offen, "NOTES").toString(), QStringLiteral("von Platz B"));
    EXPECT_EQ(feld(offen, "IS_ACTIVE").toInt(), -1);
    EXPECT_EQ(feld(frei, "IS_ACTIVE").toInt(), 0);
    a->dm->LoescheSperrDatensatz(QStringLiteral("BAS_PRODUCTS"), eigen);
}

// An invoice edited in A's window: B's own connection meets the lock while the window is open,
// reads the typed amount once A has committed, and takes the document when A's save is done.
TEST_F(Arbeitsplaetze, BMeetsTheLockOfAsOpenWindowAndGetsTheSavedInvoiceAfterTheSave)
{
    ferolt::invoices::registerInvoiceParts();
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const int id = wert(verbindungA(), QStringLiteral("select min(INVOICEID) from MOV_INVOICES_POSITIONS")).toInt();
    ASSERT_GT(id, 0);
    ausfuehren(verbindungA(), QStringLiteral("update MOV_INVOICES set LOCKED = 0, CANCELLED = 0 where ID = %1").arg(id));
    db::FbConnection b;
    b.attach(params());
    TBenutzerDatensatzSperrung sperreB(&b);
    const QString ersteMenge = QStringLiteral("select AMOUNT from MOV_INVOICES_POSITIONS where ID = (select first 1 ID from "
                                              "MOV_INVOICES_POSITIONS where INVOICEID = %1 order by POSID)").arg(id);
    const QString sperrZeilen = QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = 'MOV_INVOICES' and RECORDID = %1").arg(id);
    int beimOeffnen = -1, zeilenBeimOeffnen = -1, nachDemCommit = -1;
    double mengeNachDemCommit = -1;
    bool lief = false;
    QTimer::singleShot(0, [&] {
        auto *w = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(QApplication::activeModalWidget());
        ferolt::editors::PositionsGrid *g = w ? w->findChild<ferolt::editors::PositionsGrid *>() : nullptr;
        if (g) {
            lief = true;
            beimOeffnen = sperreB.IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("MOV_INVOICES"), false, false);
            zeilenBeimOeffnen = wert(b, sperrZeilen).toInt();
            zelleTippen(*g, 0, "AMOUNT", QStringLiteral("6,5"), Qt::Key_Return);
            db::FbTransaction *dokument = w->modulVonTab(w->dokumentTab(0))->ZuVerwendendeTransaktion;
            QObject::connect(dokument, &db::FbTransaction::committed, dokument, [&] {
                if (nachDemCommit >= 0)
                    return;
                mengeNachDemCommit = wert(b, ersteMenge).toDouble();
                nachDemCommit = sperreB.IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("MOV_INVOICES"), false, false);
            });
            QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
        }
        if (w && w->isVisible())
            w->ButtonAbbrechen->click();
    });
    const double vorher = wert(b, ersteMenge).toDouble();
    ferolt::invoices::RechnungBearbeiten(nullptr, {{id, false}}, false, {});
    gridAktionsDienste().rechtErteilt = {};
    ASSERT_TRUE(lief);
    EXPECT_EQ(beimOeffnen, 1) << "B cannot take the invoice open in A";
    EXPECT_EQ(zeilenBeimOeffnen, 1) << "B sees A's lock row";
    EXPECT_NE(vorher, 6.5) << "the stored amount differs from the one typed";
    EXPECT_DOUBLE_EQ(mengeNachDemCommit, 6.5) << "at A's commit B reads what A typed";
    EXPECT_EQ(nachDemCommit, 1) << "while the lock lasts until A's release";
    EXPECT_FALSE(a->dm->BenutzerDatensatzSperrung().HaeltSperre(id, QStringLiteral("MOV_INVOICES")));
    EXPECT_EQ(wert(b, sperrZeilen).toInt(), 0) << "no lock row is left after the save";
    EXPECT_EQ(sperreB.IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("MOV_INVOICES"), false, false), 0) << "B takes the saved invoice";
    sperreB.LoescheSperrDatensatz(id, QStringLiteral("MOV_INVOICES"));
    EXPECT_DOUBLE_EQ(wert(b, ersteMenge).toDouble(), 6.5);
}

// The same customer in the contact editors of two workstations: B, opening it while A's window is
// open, is told who holds it and gets a window that takes no typing and writes nothing; after A's
// save B opens the customer freely with the name A typed.
TEST_F(Arbeitsplaetze, ACustomerOpenInAIsReadOnlyInBAndBGetsAsSavedNameAfterwards)
{
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    ferolt::contacts::installContactEditorWindow();
    const int id = wert(verbindungA(), QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10005'")).toInt();
    ASSERT_GT(id, 0);
    const QString vorher = wert(verbindungA(), QStringLiteral("select NAME1 from BAS_CONTACTS where ID = %1").arg(id)).toString();
    const QString neu = QStringLiteral("Nordlicht Medien und Verlag KG");
    QString meldung, nameInB, getipptInB, ergebnisB;
    bool lief = false;
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<ferolt::contacts::TFO_KontakteNeuBearbeiten01 *>(QApplication::activeModalWidget());
        if (!f)
            return;
        lief = true;
        auto b = kind(QStringLiteral("kundeoeffnen"), {QString::number(id)});
        if (!b->warteAuf("ANGEMELDET").isNull()) {
            los();
            meldung = b->warteAuf("MELDUNG");
            nameInB = b->warteAuf("NAME");
            getipptInB = b->warteAuf("GETIPPT");
            ergebnisB = b->warteAuf("ERGEBNIS");
        }
        f->Firmenname()->setFocus();
        f->Firmenname()->selectAll();
        QTest::keyClick(f->Firmenname(), Qt::Key_Delete);
        QTest::keyClicks(f->Firmenname(), neu);
        QTest::keyClick(f->Firmenname(), Qt::Key_Tab);
        QTest::mouseClick(f->ButtonSpeichern(), Qt::LeftButton);
        if (f->isVisible())
            f->ButtonAbbrechen()->click();
    });
    EXPECT_EQ(ferolt::contacts::KontaktBearbeiten(nullptr, id, true, true), id);
    ASSERT_TRUE(lief);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Rechner: PLATZ-A"))) << meldung.toStdString();
    EXPECT_EQ(nameInB, vorher) << "B's read-only window shows the stored name";
    EXPECT_EQ(getipptInB, QStringLiteral("nein")) << "B's read-only window takes no typing";
    EXPECT_EQ(ergebnisB, QString::number(id));
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select NAME1 from BAS_CONTACTS where ID = %1").arg(id)).toString(), neu);
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = 'BAS_CONTACTS'")).toInt(), 0);

    startDatei = ordner.file(QStringLiteral("start2"));
    auto b = kind(QStringLiteral("kundeoeffnen"), {QString::number(id)});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    EXPECT_EQ(b->warteAuf("MELDUNG"), QString()) << "no lock is left for B to meet";
    EXPECT_EQ(b->warteAuf("NAME"), neu);
    EXPECT_EQ(b->warteAuf("GETIPPT"), QStringLiteral("ja"));
    EXPECT_EQ(b->warteAuf("ERGEBNIS"), QStringLiteral("-2")) << "B's \"Abbrechen\" keeps A's save";
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select NAME1 from BAS_CONTACTS where ID = %1").arg(id)).toString(), neu);
    ausfuehren(verbindungA(), QStringLiteral("update BAS_CONTACTS set NAME1 = '%1' where ID = %2").arg(vorher).arg(id));
    gridAktionsDienste().rechtErteilt = {};
    ferolt::contacts::kontaktEditorDienste().FensterAnzeigen = {};
}

// A new customer open in B's contact editor holds its number: A's new customer, typed and saved
// meanwhile, takes the next one and is kept, and B's "Abbrechen" leaves A's alone.
TEST_F(Arbeitsplaetze, ANewCustomerInAMeanwhileTakesTheNumberAfterBsOpenNewCustomer)
{
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    ferolt::contacts::installContactEditorWindow();
    const QString stopp = ordner.file(QStringLiteral("stopp"));
    auto b = kind(QStringLiteral("kundeneu"), {stopp});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    const QString nummerB = b->warteAuf("NUMMER");
    ASSERT_TRUE(nummerB.startsWith(QStringLiteral("K-"))) << nummerB.toStdString();
    QString nummerA;
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<ferolt::contacts::TFO_KontakteNeuBearbeiten01 *>(QApplication::activeModalWidget());
        if (!f)
            return;
        nummerA = f->KontaktNummer()->text();
        f->Firmenname()->setFocus();
        QTest::keyClicks(f->Firmenname(), QStringLiteral("Holzbau Weber GmbH"));
        QTest::keyClick(f->Firmenname(), Qt::Key_Tab);
        QTest::mouseClick(f->ButtonSpeichern(), Qt::LeftButton);
        if (f->isVisible())
            f->ButtonAbbrechen()->click();
    });
    const int id = ferolt::contacts::KontaktNeu(nullptr, ktKunden);
    QFile stoppDatei(stopp);
    ASSERT_TRUE(stoppDatei.open(QIODevice::WriteOnly));
    stoppDatei.close();
    EXPECT_EQ(b->warteAuf("ERGEBNIS"), QStringLiteral("-2"));
    ASSERT_GT(id, 0) << "A's new customer was saved";
    const QString gespeichert = wert(verbindungA(), QStringLiteral("select CONTACTNO from BAS_CONTACTS where ID = %1").arg(id)).toString();
    EXPECT_NE(gespeichert, nummerB) << "A does not take the number B holds";
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select NAME1 from BAS_CONTACTS where ID = %1").arg(id)).toString(),
              QStringLiteral("Holzbau Weber GmbH"));
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select count(*) from BAS_CONTACTS where CONTACTNO = '%1'").arg(gespeichert)).toInt(), 1);
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select count(*) from BAS_CONTACTS where CONTACTNO = '%1'").arg(nummerB)).toInt(), 0)
        << "B's cancelled customer is gone";
    EXPECT_EQ(gespeichert, nummerA) << "A keeps the number its window showed";
    gridAktionsDienste().rechtErteilt = {};
    ferolt::contacts::kontaktEditorDienste().FensterAnzeigen = {};
}

// A customer import on the server company while B types a new customer: the import does not start
// while B is logged on; it says so in German, asks again on "OK" while B stays, and on "Abbrechen"
// nothing happened: the database stayed online and B's customer is saved afterwards.
TEST_F(Arbeitsplaetze, AnImportWaitsForTheOtherWorkstationAndLeavesItsWorkWhole)
{
    TDatenbanken &liste = *Global()->glDatenbanken;
    TDatenbankServer &srv = *liste.dbAktiveDatenbank->dbServer;
    const TDatenbankServer vorher = srv;
    const DatabaseAccounts zugangVorher = liste.dbZugang;
    srv.dbsServerProtokoll = dbProtokollTCPIP;
    srv.dbsServerAdresse = QStringLiteral("localhost");
    srv.dbsServerPort = QString::number(server->port());
    liste.dbZugang.programUser = testsupport::TestServer::programUser();
    liste.dbZugang.programPassword = testsupport::TestServer::programPassword();
    liste.dbZugang.sysdbaPassword = server->sysdbaPassword();
    bool assistent = false;
    const auto fensterVorher = std::exchange(datenimportFenster(), [&](TFO_DatenimportNeuBearbeitenDM &) {
        assistent = true;
        return 2;
    });
    const auto zurueck = qScopeGuard([&] {
        datenimportFenster() = fensterVorher;
        srv.dbsServerProtokoll = vorher.dbsServerProtokoll;
        srv.dbsServerAdresse = vorher.dbsServerAdresse;
        srv.dbsServerPort = vorher.dbsServerPort;
        liste.dbZugang = zugangVorher;
    });

    const QString stopp = ordner.file(QStringLiteral("stopp"));
    auto b = kind(QStringLiteral("kundetippen"), {stopp});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    const QString nummerB = b->warteAuf("GETIPPT");
    ASSERT_TRUE(nummerB.startsWith(QStringLiteral("K-"))) << nummerB.toStdString();

    a->dialoge.clear();
    a->dialoge.queue(ferolt::ui::ButtonOk);
    a->dialoge.queue(ferolt::ui::ButtonCancel);
    EXPECT_EQ(DatenimportNeuBearbeiten(), -2);
    EXPECT_FALSE(assistent) << "the wizard does not open while B is logged on";
    ASSERT_EQ(a->dialoge.requests().size(), 2) << "asked again after \"OK\" while B stayed";
    for (const auto &r : a->dialoge.requests())
        EXPECT_EQ(r.text, QStringLiteral("Es sind noch 1 Benutzer an der Datenbank angemeldet.\r\n\r\n"
                                         "Bevor Sie fortfahren können, sorgen Sie bitte dafür, dass diese Benutzer sich abmelden."));
    EXPECT_TRUE(verbindungA().isConnected());
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE")).toInt(), 0);

    QFile stoppDatei(stopp);
    ASSERT_TRUE(stoppDatei.open(QIODevice::WriteOnly));
    stoppDatei.close();
    const int idB = b->warteAuf("ERGEBNIS").toInt();
    ASSERT_GT(idB, 0) << "B's customer is saved";
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select NAME1 || ' ' || CONTACTNO from BAS_CONTACTS where ID = %1").arg(idB)).toString(),
              QStringLiteral("Dachdeckerei Brandt ") + nummerB);
}

TEST_F(Arbeitsplaetze, TwoWorkstationsNumberTheirInvoicesFromOneRange)
{
    const int anzahl = 200;
    auto b1 = kind(QStringLiteral("rechnungen"), {QString::number(anzahl)});
    auto b2 = kind(QStringLiteral("rechnungen"), {QString::number(anzahl)});
    ASSERT_FALSE(b1->warteAuf("ANGEMELDET").isNull());
    ASSERT_FALSE(b2->warteAuf("ANGEMELDET").isNull());
    const int vorher = wert(verbindungA(), QStringLiteral("select count(*) from MOV_INVOICES")).toInt();
    los();
    const QStringList n1 = b1->zeilen("RECHNUNG", true);
    const QStringList n2 = b2->zeilen("RECHNUNG", true);
    EXPECT_EQ(b1->zeilen("ABGELEHNT", false).join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(b2->zeilen("ABGELEHNT", false).join(QLatin1Char('\n')).toStdString(), "");
    ASSERT_EQ(n1.size(), anzahl);
    ASSERT_EQ(n2.size(), anzahl);
    const QStringList alle = n1 + n2;
    const QSet<QString> verschieden(alle.begin(), alle.end());
    EXPECT_EQ(verschieden.size(), 2 * anzahl);
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select count(*) from MOV_INVOICES")).toInt(), vorher + 2 * anzahl);
    // One gapless run: the numbers are a prefix and a running value.
    QList<qint64> werte;
    QString praefix;
    for (const QString &n : alle) {
        qsizetype i = n.size();
        while (i > 0 && n.at(i - 1).isDigit())
            --i;
        praefix = n.left(i);
        werte << n.mid(i).toLongLong();
    }
    std::sort(werte.begin(), werte.end());
    EXPECT_EQ(werte.last() - werte.first() + 1, 2 * anzahl) << "gaps in " << praefix.toStdString();
}

TEST_F(Arbeitsplaetze, AKilledWorkstationLeavesNoLockAndNoHalfInvoice)
{
    const int id = wert(verbindungA(), QStringLiteral("select max(ID) from MOV_INVOICES")).toInt();
    const int vorher = wert(verbindungA(), QStringLiteral("select count(*) from MOV_INVOICES")).toInt();
    auto b = kind(QStringLiteral("halten"), {QString::number(id)});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    ASSERT_EQ(b->warteAuf("GEOEFFNET"), QStringLiteral("0"));
    // B is in the middle of its saves when it is killed.
    ASSERT_TRUE(bis([&] { return b->zeilen("RECHNUNG", false).size() >= 5; }, 60000));
    EXPECT_EQ(a->dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("MOV_INVOICES"), id, false, false), 1);
    b->toeten();

    // The server ends the dead attachment, its transactions and the locks with them.
    std::int8_t frei = 1;
    EXPECT_TRUE(bis([&] {
        frei = a->dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("MOV_INVOICES"), id, false, false);
        return frei == 0;
    }, 20000));
    EXPECT_EQ(frei, 0);
    a->dm->LoescheSperrDatensatz(QStringLiteral("MOV_INVOICES"), id);
    // No lock of B is held any more.
    db::FbConnection c;
    c.attach(params());
    TBenutzerDatensatzSperrung pruefer(&c);
    db::FbQuery zeilen(&c);
    zeilen.sql() << QStringLiteral("select TABLENAME, RECORDID from SYS_USER_LOCKINGS where COMPUTER_NAME = 'PLATZ-B'");
    zeilen.open();
    for (; !zeilen.eof(); zeilen.next())
        EXPECT_FALSE(pruefer.IstDatensatzGesperrt(zeilen.fieldByIndex(1).asInteger(), zeilen.fieldByIndex(0).asString()));
    zeilen.close();
    // Every invoice that is there is whole: it has its position, and its number was reported.
    EXPECT_EQ(wert(c, QStringLiteral("select count(*) from MOV_INVOICES i where not exists "
                                     "(select 1 from MOV_INVOICES_POSITIONS p where p.INVOICEID = i.ID)")).toInt(), 0);
    const QStringList gemeldet = b->zeilen("RECHNUNG", false);
    const int gespeichert = wert(c, QStringLiteral("select count(*) from MOV_INVOICES")).toInt() - vorher;
    EXPECT_GE(gespeichert, gemeldet.size());
    EXPECT_LE(gespeichert, gemeldet.size() + 1);
}

TEST_F(Arbeitsplaetze, ARowHeldByAnotherTransactionOfTheSameProgramTimesOut)
{
    const int id = wert(verbindungA(), QStringLiteral("select min(ID) from MOV_INVOICES")).toInt();
    // The editor holds the invoice's head changed and not saved.
    Rechnung offen;
    ferolt::processing::BearbeitenOptionen o;
    o.BearbeitungsID = id;
    ASSERT_EQ(offen.Bearbeiten(o), 0);
    db::DataSet &kopf = *offen.KopfDaten();
    kopf.edit();
    kopf.field(QStringLiteral("NAME1")).setString(QStringLiteral("Im Editor"));
    kopf.post();

    // Another part of the same program posts that row on a transaction of its own that waits for
    // locks: the wait ends, and the retrying post reports its time-out instead of hanging.
    db::FbTransaction andere(&verbindungA());
    db::FbQuery q(&verbindungA(), &andere);
    q.setLive(true);
    q.sql() << QStringLiteral("select ID, NAME1 from MOV_INVOICES where ID = :ID");
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    q.edit();
    q.field(QStringLiteral("NAME1")).setString(QStringLiteral("Anderswo"));
    a->dialoge.clear();
    EXPECT_EQ(DatensatzPostenMitWiederholung(&q, QStringLiteral("Fehler beim Speichern aufgetreten. [%s]"), true), 252);
    ASSERT_FALSE(a->dialoge.requests().isEmpty());
    EXPECT_EQ(a->dialoge.last().text, QStringLiteral("Fehler beim Speichern aufgetreten. [Wartezeit beim Posten überschritten. (-4)]"));
    q.cancel();
    andere.rollback();
}

TEST_F(Arbeitsplaetze, ASaveBlockedByBsOpenTransactionEndsInThePostTimeOut)
{
    const int id = wert(verbindungA(), QStringLiteral("select min(ID) from MOV_INVOICES where CANCELLED = 0")).toInt();
    auto b = kind(QStringLiteral("zeilehalten"), {QString::number(id)});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    ASSERT_FALSE(b->warteAuf("GEHALTEN").isNull());

    Rechnung m;
    ferolt::processing::BearbeitenOptionen o;
    o.BearbeitungsID = id;
    ASSERT_EQ(m.Bearbeiten(o), 0);
    db::DataSet &kopf = *m.KopfDaten();
    kopf.edit();
    kopf.field(QStringLiteral("NAME1")).setString(QStringLiteral("Weber & Söhne"));
    a->dialoge.clear();
    EXPECT_EQ(m.Speichern(false), -8);
    ASSERT_FALSE(a->dialoge.requests().isEmpty());
    EXPECT_TRUE(a->dialoge.last().text.contains(QStringLiteral("Wartezeit beim Posten überschritten. (-4)")))
        << a->dialoge.last().text.toStdString();
    // Nothing is lost: once B is gone the same save goes through.
    b->toeten();
    EXPECT_TRUE(bis([&] { return m.Speichern(false) == 0; }, 20000));
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select NAME1 from MOV_INVOICES where ID = %1").arg(id)).toString(),
              QStringLiteral("Weber & Söhne"));
}

// B's committed payment and status write on the row of an invoice A edits are no update conflict
// for A's save (it failed with -8 until A left the editor while the editor ran on a snapshot).
TEST_F(Arbeitsplaetze, APaymentBookedInBAgainstAnInvoiceOpenInAIsKept)
{
    const int id = wert(verbindungA(), QStringLiteral("select first 1 ID from MOV_INVOICES where CANCELLED = 0 "
                                                      "and PAYMENT_STATE < 30 and TOTALGROSS_REDUCED_LC > 0 order by ID")).toInt();
    ASSERT_GT(id, 0);
    Rechnung m;
    ferolt::processing::BearbeitenOptionen o;
    o.BearbeitungsID = id;
    ASSERT_EQ(m.Bearbeiten(o), 0);
    db::DataSet &kopf = *m.KopfDaten();
    kopf.edit();
    kopf.field(QStringLiteral("NAME1")).setString(QStringLiteral("Weber GmbH"));

    auto b = kind(QStringLiteral("zahlung"), {QString::number(id)});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    const QString gebucht = b->warteAuf("GEBUCHT");
    EXPECT_GE(gebucht.toInt(), 0) << gebucht.toStdString();
    const int status = wert(verbindungA(), QStringLiteral("select PAYMENT_STATE from MOV_INVOICES where ID = %1").arg(id)).toInt();
    EXPECT_EQ(status, 30);

    // A saves its change: neither its change nor B's payment is lost.
    a->dialoge.clear();
    EXPECT_EQ(m.Speichern(false), 0);
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select NAME1 from MOV_INVOICES where ID = %1").arg(id)).toString(),
              QStringLiteral("Weber GmbH"));
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select PAYMENT_STATE from MOV_INVOICES where ID = %1").arg(id)).toInt(), status);
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = %1").arg(id)).toInt(), 1);
}

TEST_F(Arbeitsplaetze, ANumberHeldByBsOpenNewInvoiceIsSteppedOver)
{
    rechnungSpeichern(); // the range's top is one of A's, committed
    auto b = kind(QStringLiteral("neuoffen"));
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    const QString vonB = b->warteAuf("NUMMER");
    ASSERT_TRUE(vonB.startsWith(QLatin1String("RE-"))) << vonB.toStdString();
    // A draws the same next number, meets B's uncommitted head and takes the one after it.
    std::int8_t r = -1;
    const QString vonA = rechnungSpeichern(&r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(vonA.mid(3).toLongLong(), vonB.mid(3).toLongLong() + 1) << vonA.toStdString() << " after " << vonB.toStdString();
}

// A new invoice for a customer open in A: B's delete of that customer is refused, by the
// customer list's check and by the database itself, while a second invoice for the same customer
// opens and saves beside it; the hold goes with the editor, and with a workstation that dies.
TEST_F(Arbeitsplaetze, ACustomerWithANewInvoiceOpenInAIsNotDeletedInB)
{
    const auto kunde = [&](int id) {
        ausfuehren(verbindungA(), QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) "
                                                 "values (%1, 1, 1, 'K-%1', 'Bald weg GmbH')").arg(id));
    };
    const auto da = [&](int id) {
        return wert(verbindungA(), QStringLiteral("select count(*) from BAS_CONTACTS where ID = %1").arg(id)).toInt();
    };
    const auto neueRechnung = [](Rechnung &m, int kontakt) {
        ASSERT_EQ(m.Neu({}), 0);
        rechnungFuellen(m);
        m.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(kontakt);
        m.KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Bald weg GmbH"));
    };
    const int id = 9101;
    kunde(id);
    {
        Rechnung erste, zweite;
        neueRechnung(erste, id);
        neueRechnung(zweite, id); // one customer, two editors: neither blocks the other

        auto b = kind(QStringLiteral("kundeloeschen"), {QString::number(id)});
        ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
        los();
        EXPECT_EQ(b->warteAuf("IN_VORGANG"), QStringLiteral("ja"));
        EXPECT_NE(b->warteAuf("LOESCHEN"), QStringLiteral("1"));
        EXPECT_EQ(b->warteAuf("SQL"), QStringLiteral("verweigert"));
        EXPECT_EQ(b->warteAuf("KUNDE"), QStringLiteral("1"));
        EXPECT_EQ(da(id), 1);
        // Both invoices save for their customer.
        EXPECT_EQ(erste.Speichern(false), 0);
        EXPECT_EQ(zweite.Speichern(false), 0);
        EXPECT_EQ(wert(verbindungA(), QStringLiteral("select count(*) from MOV_INVOICES where CONTACTID = %1").arg(id)).toInt(), 2);
    }

    // An editor closed without saving holds nothing any more: the delete goes through.
    const int frei = 9102;
    kunde(frei);
    {
        Rechnung verworfen;
        neueRechnung(verworfen, frei);
        EXPECT_TRUE(ferolt::contacts::KontaktInOffenemVorgang(&verbindungA(), frei));
        // Another customer taken: the first one is free again at once.
        verworfen.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(2);
        EXPECT_FALSE(ferolt::contacts::KontaktInOffenemVorgang(&verbindungA(), frei));
        verworfen.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(frei);
        EXPECT_TRUE(ferolt::contacts::KontaktInOffenemVorgang(&verbindungA(), frei));
        // No customer at all holds none either.
        verworfen.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(0);
        EXPECT_FALSE(ferolt::contacts::KontaktInOffenemVorgang(&verbindungA(), frei));
        verworfen.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(frei);
        EXPECT_TRUE(ferolt::contacts::KontaktInOffenemVorgang(&verbindungA(), frei));
        verworfen.Abbrechen(false);
    }
    EXPECT_FALSE(ferolt::contacts::KontaktInOffenemVorgang(&verbindungA(), frei));
    {
        auto b = kind(QStringLiteral("kundeloeschen"), {QString::number(frei)});
        ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
        los();
        EXPECT_EQ(b->warteAuf("IN_VORGANG"), QStringLiteral("nein"));
        EXPECT_EQ(b->warteAuf("LOESCHEN"), QStringLiteral("1"));
        EXPECT_EQ(b->warteAuf("KUNDE"), QStringLiteral("0"));
    }
    EXPECT_EQ(da(frei), 0);
    QFile::remove(startDatei);

    // B holds a customer with its new invoice and is killed: the hold dies with it.
    const int verwaist = 9103;
    kunde(verwaist);
    auto b = kind(QStringLiteral("kundehalten"), {QString::number(verwaist)});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    ASSERT_EQ(b->warteAuf("OFFEN"), QStringLiteral("0"));
    EXPECT_TRUE(ferolt::contacts::KontaktInOffenemVorgang(&verbindungA(), verwaist));
    b->toeten();
    EXPECT_TRUE(bis([&] { return !ferolt::contacts::KontaktInOffenemVorgang(&verbindungA(), verwaist); }, 20000));
    EXPECT_NO_THROW(ausfuehren(verbindungA(), QStringLiteral("delete from BAS_CONTACTS where ID = %1").arg(verwaist)));
    EXPECT_EQ(da(verwaist), 0);
}

// A typed number B saved meanwhile: A's save takes the next free number and says so, as the
// range's check at saving does; nothing of A's invoice is lost and no number is used twice.
TEST_F(Arbeitsplaetze, ATypedNumberThatBTookMeanwhileIsSteppedOnWithTheMessage)
{
    Rechnung m;
    ASSERT_EQ(m.Neu({}), 0);
    const QString gezogen = m.KopfDaten()->field(QStringLiteral("INVOICENO")).asString();
    ASSERT_TRUE(gezogen.startsWith(QLatin1String("RE-"))) << gezogen.toStdString();
    const QString getippt = QStringLiteral("RE-%1").arg(gezogen.mid(3).toLongLong() + 10);
    a->dialoge.clear();
    ASSERT_EQ(m.NummerManuellUebernehmen(getippt), 0) << "free when typed";
    rechnungFuellen(m);

    auto b = kind(QStringLiteral("getippt"), {getippt});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    ASSERT_EQ(b->warteAuf("GESPEICHERT"), getippt);

    a->dialoge.clear();
    EXPECT_EQ(m.Speichern(false), 0);
    const QString gespeichert = m.KopfDaten()->field(QStringLiteral("INVOICENO")).asString();
    EXPECT_NE(gespeichert, getippt);
    EXPECT_EQ(gespeichert.mid(3).toLongLong(), getippt.mid(3).toLongLong() + 1) << gespeichert.toStdString();
    ASSERT_FALSE(a->dialoge.requests().isEmpty());
    EXPECT_EQ(a->dialoge.requests().first().text,
              QStringLiteral("Die ermittelte Nummer ist nicht mehr frei. Es wird jetzt eine neue Nummer ermittelt."));
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select count(*) from MOV_INVOICES where INVOICENO = '%1'").arg(getippt)).toInt(), 1);
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select count(*) from MOV_INVOICES where INVOICENO = '%1'").arg(gespeichert)).toInt(), 1);
    EXPECT_EQ(wert(verbindungA(), QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(m.DatensatzID)).toInt(), 1);
}

// A range whose layout B changes after A has drawn from it: A's next invoice carries the new
// fixed part, the running value goes on.
TEST_F(Arbeitsplaetze, ARangeChangedInBNumbersAsChangedInA)
{
    const QString vorher = rechnungSpeichern();
    ASSERT_TRUE(vorher.startsWith(QLatin1String("RE-"))) << vorher.toStdString();
    const int regel = wert(verbindungA(), QStringLiteral("select n.NUMERATION_RULEID from MOV_INVOICES_NUMERATIONS n join MOV_INVOICES i "
                                                         "on i.ID = n.INVOICEID where i.INVOICENO = '%1'").arg(vorher)).toInt();
    ASSERT_GT(regel, 0);
    auto b = kind(QStringLiteral("kuerzel"), {QString::number(regel), QStringLiteral("RG")});
    ASSERT_FALSE(b->warteAuf("ANGEMELDET").isNull());
    los();
    ASSERT_FALSE(b->warteAuf("GEAENDERT").isNull());
    const QString danach = rechnungSpeichern();
    ausfuehren(verbindungA(), QStringLiteral("update SUP_NUMERATION_RULES set PART2 = 'RE' where ID = %1").arg(regel));
    EXPECT_EQ(danach, QStringLiteral("RG-%1").arg(vorher.mid(3).toLongLong() + 1));
}
