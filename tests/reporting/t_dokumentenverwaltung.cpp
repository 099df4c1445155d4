// The document store's routines on a real company database and real folders.
#include "ReportingFixture.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/Trash.h"
#include "reporting/documentstore/uUN_Dokumentenverwaltung.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// Provides a store in a temporary folder with three customers, one supplier and a second customer
// category. storedFile writes a file together with its row, so the tests can compare what happens
// to each of the two.
class DocumentStore : public ReportingTest
{
protected:
    void SetUp() override
    {
        ReportingTest::SetUp();
        dokumentenOrdnerSetzen(dokumente.path());
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (11, 1, 1, 'K-1', 'Erste GmbH')"));
        // The slash, colon and quotes are there on purpose: the name becomes part of a folder name
        // when the label is built.
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (12, 1, 1, 'K-2', 'Müller/Haus: \"Technik\"')"));
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (13, 1, 1, 'K-3', 'Dritte KG')"));
        // The supplier lies in the same table as the customers and differs by its contact type, 2
        // instead of 1.
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (21, 2, 1, 'L-1', 'Lieferant AG')"));
        sql(QStringLiteral("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO, ISACTIVE) values (20, 'Verträge', 1, 2, -1)"));
    }
    QString store() const { return dokumente.path() + QStringLiteral("/0/"); }
    // A file of the store with its row; returns the row's ID.
    int storedFile(int contact, int folder, const QString &sub, const QString &name, bool link = false)
    {
        // Contact 12, folder 2, "Scan/" and "b.pdf" give "0/01/0002/12/Scan/b.pdf". The sub-folder
        // needs its closing slash, as nothing is put between it and the name.
        const QString relativ = QStringLiteral("0/01/%1/%2/%3%4").arg(folder, 4, 10, QLatin1Char('0')).arg(contact).arg(sub, name);
        // A linked document stays outside the store and its row holds the full path. A stored one
        // is written below the root and its row holds the relative path.
        const QString pfad = link ? files.file(name) : dokumente.path() + QLatin1Char('/') + relativ;
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write("Inhalt");
        f.close();
        TDokumentdatensatz d;
        d.Initialisieren();
        d.DokumentArt = dkaKunden;
        d.ReferenzID = contact;
        d.ReferenzBezeichnung = QString::number(contact);
        d.KategorieOrdnernummer = folder;
        d.Dateiname = QFileInfo(name).completeBaseName();
        d.Dateiendung = QLatin1Char('.') + QFileInfo(name).suffix();
        d.DateipfadRelativ = link ? pfad : relativ;
        d.Verwiesen = link;
        // Committed at once, so the row can be seen by the later calls that run without a
        // transaction of the test.
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        const int id = DokumentDatensatzSpeichern(&t, d);
        t.commit();
        return id;
    }

    testsupport::TempFolder dokumente;
    testsupport::TempFolder files;
};

} // namespace

TEST_F(DocumentStore, PathsLabelsAndFolderNumbers)
{
    // Padded to four digits but not cut: 12345 keeps all five.
    EXPECT_EQ(KategorieOrdnernummerFormatieren(2), QStringLiteral("0002"));
    EXPECT_EQ(KategorieOrdnernummerFormatieren(12345), QStringLiteral("12345"));
    EXPECT_EQ(DokumententabelleZuDokumentArtErmitteln(dkaRechnungen), QStringLiteral("MOV_INVOICES_DOCUMENTS"));
    EXPECT_EQ(DokumententabelleZuDokumentArtErmitteln(dkaAlle), QString());
    // Customers and suppliers share one document table, so the contact type passed along decides
    // the kind. The table name is matched without regard to upper and lower case.
    EXPECT_EQ(DokumentArtZuDokumententabelleErmitteln(QStringLiteral("bas_contact_documents"), 2), dkaLieferanten);
    EXPECT_EQ(DokumentArtZuDokumententabelleErmitteln(QStringLiteral("MOV_PRICE_INQUIRIES_DOCUMENTS"), 0), dkaPreisanfragen);
    EXPECT_EQ(DokumentArtVerzeichnisErmitteln(dkaBetriebsintern), store() + QStringLiteral("13/"));

    struct Fall
    {
        QString basis, referenz, unter, name, endung, erwartet;
    };
    const QString rechnungen = store() + QStringLiteral("09/");
    // Without a base the path starts in the store's folder for the kind, here 09. A given base
    // takes the place of both, so only category, reference and sub-folder follow it. Without a
    // file name the result is the folder with a closing slash, and an empty string means the path
    // was refused.
    const Fall faelle[] = {
        {QString(), "417", QString(), "Scan", ".pdf", rechnungen + "0002/417/Scan.pdf"},
        {QString(), "417", QString(), QString(), QString(), rechnungen + "0002/417/"},
        {QString(), "417", "x/y/", "f", ".pdf", rechnungen + "0002/417/x/y/f.pdf"},
        {"/export/ziel", "417", "x", "f", ".pdf", "/export/ziel/0002/417/x/f.pdf"},
        // Nothing leads out of the store, whatever a label or a sub-folder holds.
        {QString(), "../../..", QString(), "passwd", QString(), QString()},
        {QString(), "417", "../../../../etc", "f", ".pdf", QString()},
        {"/export/ziel", "..", "..", "f", ".pdf", QString()},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(DokumentPfadAusTeilenErmitteln(f.basis, dkaRechnungen, 2, f.referenz, f.unter, f.name, f.endung), f.erwartet)
            << f.referenz.toStdString() << " " << f.unter.toStdString();

    // Returns what lies between the reference folder and the file name, with a closing slash, so
    // it can be handed back as a sub-folder. It makes no difference whether the reference folder
    // ends in a slash.
    EXPECT_EQ(ReferenzUnterverzeichnisErmitteln(QStringLiteral("/a/0002/417/x/y/f.pdf"), QStringLiteral("/a/0002/417")), QStringLiteral("x/y/"));
    EXPECT_EQ(ReferenzUnterverzeichnisErmitteln(QStringLiteral("/a/0002/417/f.pdf"), QStringLiteral("/a/0002/417/")), QString());
    EXPECT_EQ(ReferenzUnterverzeichnisErmitteln(QString(), QStringLiteral("/a")), QString());
    // The number in brackets is what marks a display text. Without it the result is empty, even
    // though the text would be a valid label.
    EXPECT_EQ(KategorieBezeichnungAusAnzeigetextErmitteln(QStringLiteral("(0002) Verträge  ")), QStringLiteral("Verträge"));
    EXPECT_EQ(KategorieBezeichnungAusAnzeigetextErmitteln(QStringLiteral("Verträge")), QString());
    // A relative path that climbs out of the store gives an empty string instead of a path.
    EXPECT_EQ(GespeicherteDateiErmitteln(QStringLiteral("../x.pdf"), false), QString());
    EXPECT_EQ(GespeicherteDateiErmitteln(QStringLiteral("0/01/0001/5/a.pdf"), false), store() + QStringLiteral("01/0001/5/a.pdf"));

    // The standard category holds folder 1, "Verträge" folder 2; a kind without own ones starts at 2.
    EXPECT_EQ(NaechsteKategorieOrdnernummerErmitteln(nullptr, dkaKunden), 3);
    EXPECT_EQ(NaechsteKategorieOrdnernummerErmitteln(nullptr, dkaProdukte), 2);
    // Highest number plus one: with 1, 2 and 7 in use the next is 8, and the gap from 3 to 6 stays
    // unused.
    sql(QStringLiteral("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO) values (21, 'Alt', 1, 7)"));
    EXPECT_EQ(NaechsteKategorieOrdnernummerErmitteln(nullptr, dkaKunden), 8);

    QString kurz, lang;
    ReferenzBezeichnungZuDokumentArtErmitteln(nullptr, dkaKunden, 11, kurz, lang);
    EXPECT_EQ(kurz, QStringLiteral("11"));
    EXPECT_EQ(lang, QStringLiteral("Kunde Nr. K-1; Erste GmbH"));
    ReferenzBezeichnungZuDokumentArtErmitteln(nullptr, dkaKunden, 12, kurz, lang);
    EXPECT_EQ(lang, QStringLiteral("Kunde Nr. K-2; MüllerHaus Technik")); // the label names a folder
    ReferenzBezeichnungZuDokumentArtErmitteln(nullptr, dkaKunden, 21, kurz, lang);
    EXPECT_TRUE(kurz.isEmpty() && lang.isEmpty()); // a supplier is no customer
    // The name alone has 120 characters. The limit of 80 applies to the whole label, including the
    // part in front of the name.
    sql(QStringLiteral("update BAS_CONTACTS set NAME1 = '%1' where ID = 13").arg(QString(120, QLatin1Char('n'))));
    ReferenzBezeichnungZuDokumentArtErmitteln(nullptr, dkaKunden, 13, kurz, lang);
    EXPECT_EQ(lang.size(), 80);

    EXPECT_TRUE(ReferenzdatenVorhanden(nullptr, dkaKunden, false));
    // The last argument asks for a message when there is no data. The check before it passes false
    // and finds data.
    EXPECT_FALSE(ReferenzdatenVorhanden(nullptr, dkaInteressenten, true));
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Beim Erfassen eines neuen Datensatzes")));
    EXPECT_FALSE(DokumenteVorhanden(nullptr, dkaKunden));
}

TEST_F(DocumentStore, SavingInsertsAndUpdatesInTheCallersTransaction)
{
    TDokumentdatensatz d;
    d.Initialisieren();
    d.DokumentArt = dkaKunden;
    d.ReferenzID = 11;
    d.ReferenzBezeichnung = QStringLiteral("11");
    d.Dateiname = QStringLiteral("Vertrag");
    d.Dateiendung = QStringLiteral(".pdf");
    d.IconID = 1;
    db::FbTransaction t(&dm->IB_ConnectionMain);
    t.start();
    // A new record without an ID is inserted, and the ID of the row comes back.
    const int id = DokumentDatensatzSpeichern(&t, d);
    ASSERT_GT(id, 0);
    // Not committed: another attachment sees nothing yet.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 0);
    // The caller has to put the ID into the record itself. With it the next save updates the row
    // and returns the same ID.
    d.ID = id;
    d.Anmerkungen = QStringLiteral("unterschrieben");
    EXPECT_EQ(DokumentDatensatzSpeichern(&t, d), id);
    // Another owner in the record means a new row.
    d.ReferenzID = 13;
    // The record still carries the first row's ID, but its owner has changed, so a row is added
    // and the first one is left as it is.
    const int zweite = DokumentDatensatzSpeichern(&t, d);
    EXPECT_GT(zweite, id);
    t.commit();
    EXPECT_EQ(text(QStringLiteral("select NOTES from BAS_CONTACT_DOCUMENTS where ID = %1").arg(id)), QStringLiteral("unterschrieben"));
    // The record has no field set for the contact type here; the stored value 1 follows from the
    // kind.
    EXPECT_EQ(zahl(QStringLiteral("select CONTACTTYPE from BAS_CONTACT_DOCUMENTS where ID = %1").arg(id)), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 2);
    // The owner goes, its rows go with it.
    sql(QStringLiteral("delete from BAS_CONTACTS where ID = 13"));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS")), 1);
}

TEST_F(DocumentStore, DeletingARowAndItsFile)
{
    // A link's file is never touched.
    const int link = storedFile(11, 1, QString(), QStringLiteral("extern.pdf"), true);
    // Result 1 means the row was deleted. It covers the row only: for a link the file stays where
    // it is.
    EXPECT_EQ(DokumentDatensatzLoeschen(nullptr, dkaKunden, link, true, true, false), 1);
    EXPECT_TRUE(QFileInfo::exists(files.file(QStringLiteral("extern.pdf"))));

    // A file that cannot go keeps its row, with and without a transaction.
    const int fest = storedFile(11, 1, QString(), QStringLiteral("fest.pdf"));
    // No folder can be created below /proc, so moving a file to the trash has to fail there. That
    // brings about the result 253.
    Trash::setFolder(QStringLiteral("/proc/kein-papierkorb"));
    EXPECT_EQ(DokumentDatensatzLoeschen(nullptr, dkaKunden, fest, true, true, false), 253);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS where ID = %1").arg(fest)), 1);
    {
        // The same failure inside a caller's transaction. Committing afterwards shows that the
        // refused call did not delete the row within it.
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        EXPECT_EQ(DokumentDatensatzLoeschen(&t, dkaKunden, fest, true, false, false), 253);
        t.commit();
    }
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS where ID = %1").arg(fest)), 1);
    // Back to the fixture's own trash, so the next deletions can succeed.
    Trash::setFolder(papierkorb.path());

    // Deleted in the caller's transaction and then rolled back: the file is back in its place.
    const QString pfad = store() + QStringLiteral("01/0001/11/fest.pdf");
    {
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        // The file leaves its place during the call, before the transaction ends.
        EXPECT_EQ(DokumentDatensatzLoeschen(&t, dkaKunden, fest, true, false, false), 1);
        EXPECT_FALSE(QFileInfo::exists(pfad));
        // The rollback brings back the row and the file together. If only the row came back, it
        // would point to a file that is gone.
        t.rollback();
    }
    EXPECT_TRUE(QFileInfo::exists(pfad));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACT_DOCUMENTS where ID = %1").arg(fest)), 1);

    // Deleted for good: the file is in the trash, its emptied folder gone.
    EXPECT_EQ(DokumentDatensatzLoeschen(nullptr, dkaKunden, fest, true, true, false), 1);
    EXPECT_FALSE(QFileInfo::exists(pfad));
    // The customer's folder held nothing else, so it is removed along with its last file.
    EXPECT_FALSE(QFileInfo::exists(store() + QStringLiteral("01/0001/11")));
    EXPECT_TRUE(QFileInfo::exists(papierkorb.path() + QStringLiteral("/files/fest.pdf")));

    // A stored path that leads out of the store removes nothing.
    QFile aussen(dokumente.path() + QStringLiteral("/../aussen-%1.pdf").arg(QFileInfo(dokumente.path()).fileName()));
    ASSERT_TRUE(aussen.open(QIODevice::WriteOnly));
    aussen.close();
    // The row is first stored in the normal way, and its path is then changed in the database so
    // that it leads one level above the store root.
    const int boese = storedFile(11, 1, QString(), QStringLiteral("x.pdf"));
    sql(QStringLiteral("update BAS_CONTACT_DOCUMENTS set FILEPATH = '../%1' where ID = %2")
            .arg(QFileInfo(aussen.fileName()).fileName()).arg(boese));
    // The row still goes and the result is 1, but the file its path points to is left alone.
    EXPECT_EQ(DokumentDatensatzLoeschen(nullptr, dkaKunden, boese, true, true, false), 1);
    EXPECT_TRUE(aussen.exists());
    aussen.remove();

    // This kind has no document table, so there is nothing to delete from and the result is 255.
    EXPECT_EQ(DokumentDatensatzLoeschen(nullptr, dkaAlle, 5, true, true, false), 255);
    // With the last argument set the user is asked first, and No gives 254. The row of the link
    // was already deleted above, which shows that the question comes before any search for the
    // row.
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(DokumentDatensatzLoeschen(nullptr, dkaKunden, link, true, true, true), 254);
}

TEST_F(DocumentStore, ALinkInsideTheStoreLeadsNowhereOutsideIt)
{
    // Outside the store: a folder with a file of its own.
    const QString aussen = files.write(QStringLiteral("aussen.pdf"), "fremd");
    // Category 1 of the customers, where the folders 11, 12 and 13 become links.
    const QString kunden = store() + QStringLiteral("01/0001/");
    ASSERT_TRUE(QDir().mkpath(kunden));
    ASSERT_TRUE(QDir().mkpath(store() + QStringLiteral("01/0002")));
    // Customer folders that are links: out of the store, to nothing yet outside, and inside it.
    ASSERT_TRUE(QFile::link(files.path(), kunden + QStringLiteral("11")));
    // The target does not exist yet. A check that looked only at existing folders would let this
    // one pass, and a later mkpath could then create the folder outside.
    ASSERT_TRUE(QFile::link(files.path() + QStringLiteral("/neu"), kunden + QStringLiteral("12")));
    // This link points to another folder of the same store, so links as such are not refused; what
    // counts is where they lead.
    ASSERT_TRUE(QFile::link(store() + QStringLiteral("01/0002"), kunden + QStringLiteral("13")));
    struct Fall
    {
        const char *referenz;
        bool drinnen;
    };
    // Reference 13 has to give paths although neither file exists behind it, so the answer depends
    // on the location and not on the presence of a file.
    for (const Fall &f : {Fall{"11", false}, Fall{"12", false}, Fall{"13", true}}) {
        SCOPED_TRACE(f.referenz);
        // Where an import or a move would write.
        const QString ziel = DokumentPfadAusTeilenErmitteln(QString(), dkaKunden, 1, QLatin1String(f.referenz), QString(),
                                                            QStringLiteral("neu"), QStringLiteral(".pdf"));
        EXPECT_EQ(ziel.isEmpty(), !f.drinnen) << ziel.toStdString();
        // The folder alone is held to the same rule, without a file name and with a sub-folder
        // that does not exist yet.
        EXPECT_EQ(DokumentPfadAusTeilenErmitteln(QString(), dkaKunden, 1, QLatin1String(f.referenz), QStringLiteral("Akte"),
                                                 QString(), QString()).isEmpty(), !f.drinnen);
        // What a delete, an open or a move would take as the stored file.
        EXPECT_EQ(GespeicherteDateiErmitteln(QStringLiteral("0/01/0001/%1/aussen.pdf").arg(QLatin1String(f.referenz)), false).isEmpty(),
                  !f.drinnen);
    }
    // Deleting a row whose path runs through the link leaves the outside file where it is.
    const int zeile = storedFile(11, 2, QString(), QStringLiteral("x.pdf"));
    // The helper filed the document under category 2, because folder 11 of category 1 is the link
    // and writing there would have landed outside. Only now is the row pointed through the link.
    sql(QStringLiteral("update BAS_CONTACT_DOCUMENTS set FILEPATH = '0/01/0001/11/aussen.pdf' where ID = %1").arg(zeile));
    EXPECT_EQ(DokumentDatensatzLoeschen(nullptr, dkaKunden, zeile, true, true, false), 1);
    EXPECT_EQ(testsupport::readFile(aussen), QByteArray("fremd"));
    // None of the calls created the target of the second link.
    EXPECT_FALSE(QFileInfo::exists(files.path() + QStringLiteral("/neu")));
}

namespace {

// Three customers deleted in one run; only the second owns files (two categories, a sub-folder).
class OwnerDeletion : public DocumentStore
{
protected:
    void SetUp() override
    {
        DocumentStore::SetUp();
        // The two files lie in 0001/12 and 0002/12/Scan, so one owner has folders in two
        // categories and a sub-folder in one of them.
        storedFile(12, 1, QString(), QStringLiteral("a.pdf"));
        storedFile(12, 2, QStringLiteral("Scan/"), QStringLiteral("b.pdf"));
    }
    // Deletes the three owners in one transaction as the list page does; the statuses.
    QList<int> deleteAll(bool commit = true)
    {
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        // One state object for the whole run carries the user's answer from one owner to the next.
        // With a new one for each owner the question could come again.
        TDokumenteLoeschenZustand z;
        QList<int> r;
        // The owner with files stands in the middle, so the list of results shows one owner
        // without files before it and one after it.
        for (const int id : {13, 12, 11}) {
            // The contact is deleted first and its files are dealt with afterwards, in the same
            // transaction, so a later rollback covers both.
            db::FbQuery q(&dm->IB_ConnectionMain, &t);
            q.sql() << QStringLiteral("delete from BAS_CONTACTS where ID = :ID");
            q.param(QStringLiteral("ID")).setInteger(id);
            q.execute();
            r << DokumenteBeimLoeschenBehandeln(&t, dkaKunden, id, z);
        }
        // 250 stands for a cancelled run. One such result rolls back all three owners, including
        // those that had nothing to decide.
        if (commit && !r.contains(250))
            t.commit();
        else
            t.rollback();
        return r;
    }
};

} // namespace

TEST_F(OwnerDeletion, YesExportsTheFilesAndRemovesTheEmptiedFolders)
{
    testsupport::TempFolder ziel;
    // The answers are used in the order they are queued: first Yes to the question, then the
    // target folder for the export.
    dialoge->queue(ferolt::ui::ButtonYes);
    ferolt::ui::DialogAnswer ordner;
    ordner.result = ferolt::ui::ButtonOk;
    ordner.files << ziel.path();
    dialoge->queue(ordner);
    // 2 is an owner without files, 1 an owner whose files were dealt with.
    EXPECT_EQ(deleteAll(), (QList<int>{2, 1, 2}));
    EXPECT_EQ(dialoge->requests().size(), 2); // one question, one folder
    // The export keeps category, owner and sub-folder but leaves out the folder of the kind, so
    // b.pdf lands in 0002/12/Scan below the chosen target.
    EXPECT_TRUE(QFileInfo::exists(ziel.path() + QStringLiteral("/0001/12/a.pdf")));
    EXPECT_TRUE(QFileInfo::exists(ziel.path() + QStringLiteral("/0002/12/Scan/b.pdf")));
    EXPECT_FALSE(QFileInfo::exists(store() + QStringLiteral("01/0001/12")));
    EXPECT_FALSE(QFileInfo::exists(store() + QStringLiteral("01/0002/12")));
}

TEST_F(OwnerDeletion, NoRenamesTheFoldersAndAFileInUseKeepsItsFolder)
{
    // Another program holds a lock on the file of category 2.
    QProcess halter;
    // The lock has to come from another process, because locks of this type do not conflict within
    // one process. The file is opened for writing as well, which an exclusive lock needs, and the
    // sleep keeps the lock while the test goes on.
    halter.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import fcntl,sys,time\nf=open(sys.argv[1],'r+')\nfcntl.lockf(f,fcntl.LOCK_EX)\n"
                                                       "print('ok',flush=True)\ntime.sleep(60)"),
                  store() + QStringLiteral("01/0002/12/Scan/b.pdf")});
    // The script prints its line only once it holds the lock, so the deletion cannot start too
    // early.
    ASSERT_TRUE(halter.waitForReadyRead(10000));
    dialoge->queue(ferolt::ui::ButtonNo);
    // The result for the owner is 1 even though one of its folders could not be renamed; the user
    // learns about that from a message.
    EXPECT_EQ(deleteAll(), (QList<int>{2, 1, 2}));
    halter.kill();
    halter.waitForFinished();
    // The new folder name is "[x] " followed by the owner's long label, in which the slash, colon
    // and quotes of the name are gone. Renaming works per category, so this folder changes while
    // the one with the locked file keeps its name.
    EXPECT_TRUE(QFileInfo::exists(store() + QStringLiteral("01/0001/[x] Kunde Nr. K-2; MüllerHaus Technik/a.pdf")));
    EXPECT_TRUE(QFileInfo::exists(store() + QStringLiteral("01/0002/12/Scan/b.pdf")));
    ASSERT_GE(dialoge->requests().size(), 3);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Folgende Verzeichnisse konnten nicht umbenannt werden")));
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("0002/12")));
}

// The contacts were already deleted in the transaction when the question came, so only the
// rollback brings all three back.
TEST_F(OwnerDeletion, CancelTouchesNothingAndTheRunRollsBack)
{
    dialoge->queue(ferolt::ui::ButtonCancel);
    EXPECT_EQ(deleteAll(), (QList<int>{2, 250, 2}));
    EXPECT_TRUE(QFileInfo::exists(store() + QStringLiteral("01/0001/12/a.pdf")));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACTS where ID in (11, 12, 13)")), 3);
}

// ---- The icon dialog

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "reporting/documentstore/uFO_DateiIconNeuBearbeiten01.h"

#include <QApplication>

#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace {

// Adds a temporary icon folder to the store fixture, runs the icon dialog through run and makes
// pictures of a given size. The pictures are created in files, outside the icon folder, so a copy
// in the icon folder has to come from the dialog.
class IconDialog : public DocumentStore
{
protected:
    void SetUp() override
    {
        DocumentStore::SetUp();
        // The closing slash belongs to the value, as this setting is used as a prefix for file
        // names.
        Global()->glPfade->pfDateiIcons = icons.path() + QLatin1Char('/');
    }
    // A PNG of the size, padded behind its end to the byte count (readers ignore the tail).
    QString png(const QString &name, int kante, int bytes = 0)
    {
        QImage bild(kante, kante, QImage::Format_ARGB32);
        bild.fill(Qt::red);
        const QString pfad = files.file(name);
        bild.save(pfad, "PNG");
        QFile f(pfad);
        // Append mode keeps the picture that was just saved. With a byte count of 0 the file stays
        // as it is; with 30 * 1024 it is filled with zero bytes up to 30720.
        f.open(QIODevice::Append);
        if (bytes > f.size())
            f.write(QByteArray(int(bytes - f.size()), '\0'));
        return pfad;
    }
    // Runs the dialog; the step acts on the shown window, then it closes with the button.
    int run(int id, const std::function<void(TFO_DateiIconNeuBearbeiten01 &)> &step, bool save = true)
    {
        // Queued before the dialog opens and run by its event loop, since the call below returns
        // only after the window has closed.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TFO_DateiIconNeuBearbeiten01 *>(w); d && d->isVisible()) {
                    step(*d);
                    (save ? d->speichernAction() : d->abbrechenAction())->trigger();
                    if (d->isVisible()) // the check kept it open
                        d->abbrechenAction()->trigger();
                    return;
                }
        });
        // An ID above 0 opens that icon for editing, 0 starts a new one.
        return id > 0 ? DateiIconBearbeitenAnzeigen(nullptr, id) : DateiIconNeuAnzeigen(nullptr);
    }
    // Answer for a file dialog: confirmed with this one path. It has to be queued before the
    // action that opens the file dialog.
    ferolt::ui::DialogAnswer datei(const QString &pfad)
    {
        ferolt::ui::DialogAnswer a;
        a.result = ferolt::ui::ButtonOk;
        a.files << pfad;
        return a;
    }
    testsupport::TempFolder icons;
};

} // namespace

TEST_F(IconDialog, ExtensionsAreAddedOnceWithTheirDot)
{
    const int id = run(0, [&](TFO_DateiIconNeuBearbeiten01 &d) {
        d.cxDBTextEditName->setText(QStringLiteral("PDF"));
        // The dot is added where it is missing, blanks are removed and case is ignored. "pdf"
        // becomes ".pdf", ".PDF" is then a repetition and is dropped, and " .odt " becomes ".odt",
        // which leaves ".pdf|.odt".
        for (const char *e : {"pdf", ".PDF", " .odt "}) {
            d.cxTextEditNeueDateiEndung->setText(QString::fromLatin1(e));
            d.ActionDateiEndungHinzufuegenExecute();
        }
        dialoge->queue(datei(png(QStringLiteral("klein.png"), 16)));
        d.ActionIconLadenExecute();
    });
    ASSERT_GT(id, 0);
    EXPECT_EQ(text(QStringLiteral("select FILEEXTENSIONS from SUP_FILETYPE_ICONS where ID = %1").arg(id)), QStringLiteral(".pdf|.odt"));
    EXPECT_EQ(text(QStringLiteral("select ICONFILENAME from SUP_FILETYPE_ICONS where ID = %1").arg(id)), QStringLiteral("klein.png"));
    // A picture from elsewhere now lies in the icon folder.
    EXPECT_TRUE(QFileInfo::exists(icons.file(QStringLiteral("klein.png"))));
}

TEST_F(IconDialog, PicturesAreCheckedBySizeAndBytes)
{
    struct Fall
    {
        int kante, bytes;
        int antwort; // to the question, 0 when none may come
        bool genommen;
        const char *meldung;
    };
    // 32 pixels is the largest edge accepted. Too many bytes alone lead to a question the user can
    // answer with Yes; too large an edge is refused without asking, and both together give a
    // message of their own.
    const Fall faelle[] = {
        {16, 0, 0, true, nullptr},
        {32, 30 * 1024, ferolt::ui::ButtonYes, true, "Die Dateigröße dieses Icons ist sehr groß."},
        {32, 30 * 1024, ferolt::ui::ButtonNo, false, "Die Dateigröße dieses Icons ist sehr groß."},
        {64, 0, 0, false, "Die Abmessungen dieses Icons sind zu groß. Die Abmessung des Icon muss 32 x 32 Pixel sein."},
        {64, 30 * 1024, 0, false, "Die Dateigröße und die Abmessungen dieses Icons sind zu groß.  Die Abmessung des Icon muss 32 x 32 Pixel sein."},
        {0, 0, 0, false, "Die Datei \"bild6.png\" ist keine PNG-Grafik und kann nicht als Icon verwendet werden."},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        // Each case has its own file name, so a picture accepted earlier cannot be mistaken for
        // the one under test: after a refusal the row still names the older picture.
        const QString name = QStringLiteral("bild%1.png").arg(++n);
        dialoge->clear();
        run(1, [&](TFO_DateiIconNeuBearbeiten01 &d) {
            // Edge 0: a text file that only carries the ending.
            const QString pfad = f.kante ? png(name, f.kante, f.bytes) : files.write(name, "kein Bild");
            dialoge->queue(datei(pfad));
            if (f.antwort)
                dialoge->queue(f.antwort);
            d.ActionIconLadenExecute();
        });
        EXPECT_EQ(text(QStringLiteral("select ICONFILENAME from SUP_FILETYPE_ICONS where ID = 1")) == name, f.genommen) << n;
        // A refused picture must not be left behind in the icon folder either.
        EXPECT_EQ(QFileInfo::exists(icons.file(name)), f.genommen) << n;
        if (f.meldung) {
            // Request 0 is the file dialog itself, so the message about the picture is request 1.
            ASSERT_GE(dialoge->requests().size(), 2) << n;
            EXPECT_TRUE(dialoge->requests().at(1).text.startsWith(QString::fromUtf8(f.meldung))) << n;
        }
    }
}

TEST_F(IconDialog, AnEmptyListKeepsTheDialogOpenAndAStoredTrailingBarReadsClean)
{
    sql(QStringLiteral("update SUP_FILETYPE_ICONS set FILEEXTENSIONS = '.doc|.docx|' where ID = 2"));
    QStringList gelesen;
    bool offen = false;
    run(2, [&](TFO_DateiIconNeuBearbeiten01 &d) {
        // The stored text ends in a bar, and splitting it must not produce a third, empty entry.
        for (int i = 0; i < d.cxListBoxListeDateiEndungen->count(); ++i)
            gelesen << d.cxListBoxListeDateiEndungen->item(i)->text();
        d.cxListBoxListeDateiEndungen->selectAll();
        d.ActionDateiEndungEntfernenExecute();
        // The step saves by itself to see whether the window stays open with an empty list. run
        // then saves once more and finally cancels.
        d.speichernAction()->trigger();
        offen = d.isVisible();
    });
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral(".doc"), QStringLiteral(".docx")}));
    EXPECT_TRUE(offen);
    // The dialog was cancelled, so the stored text is unchanged down to its closing bar, which is
    // tidied only for display.
    EXPECT_EQ(text(QStringLiteral("select FILEEXTENSIONS from SUP_FILETYPE_ICONS where ID = 2")), QStringLiteral(".doc|.docx|"));
}

TEST_F(IconDialog, TheShippedIconsAreProvidedAndRead)
{
    // Result 0 means the icons were provided; the files checked below have to lie in the
    // configured icon folder afterwards.
    EXPECT_EQ(DateiIconsBereitstellen(nullptr), 0);
    for (const char *n : {"pdf.png", "text.png", "tabelle.png", "bild.png", "archiv.png"})
        EXPECT_TRUE(QFileInfo::exists(icons.file(QString::fromLatin1(n)))) << n;
    EXPECT_EQ(Global()->glDateiIcons->HoleDateiIconIDZuDateiendung(QStringLiteral(".pdf")), 1);
    // An index of 0 or more shows that the picture of icon 4 was loaded into the image list and
    // not just entered in the table.
    EXPECT_GE(Global()->glDateiIcons->HoleImageListIndexZuIconID(4), 0);

    // A folder made of no templates folder is relative: nothing lands in the working folder.
    Global()->glPfade->pfDateiIcons = QStringLiteral("FileIcons-ohne-Vorlagen/");
    // The result is not checked here; what matters is that no folder of that name appears in the
    // working folder, against which a relative path is resolved.
    DateiIconsBereitstellen(nullptr);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("FileIcons-ohne-Vorlagen")));
}
