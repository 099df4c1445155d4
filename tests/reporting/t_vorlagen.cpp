/*
 * Tests the catalogue of report templates with database rows and template files: reading it,
 * choosing a letterhead or template for a print, filling pick lists, and deleting or archiving
 * entries. A test writes rows and files through the fixture's helpers, calls TReportvorlagen and
 * then compares its list, the tables, the files on disk and the dialogs shown. VorlagenEinlesen
 * fills the list that the choosing and pick list methods work on, so the tests read again after
 * they have changed template rows. Deletions run either in a transaction of their own or in the
 * caller's, which decides when the rows and files disappear. The last test covers the shared
 * reporting data module and checks the report dictionary against the columns of the database.
 */
#include "ReportingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/DataDictionary.h"
#include "platform/report/DataPipeline.h"
#include "platform/ui/PickList.h"
#include "reporting/uUN_Reporting.h"

#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

using ferolt::ui::PickItemList;

// Adds what the deletion tests need in order to look at the same template from several sides: the
// path of its files, the number of files in the trash, and document heads that refer to it.
class VorlagenTest : public ReportingTest
{
protected:
    QStringList beschreibungen(const PickItemList &l) { return l.descriptions(); }
    // bp(10, 2) gives 00/bp10_2.fkrf below the template folder. The pattern has to match the names
    // that the fixture's briefpapier() stores, or the exists checks below would look at files that
    // no row mentions.
    QString bp(int id, int seite = 1) { return vorlagen() + QStringLiteral("00/bp%1_%2.fkrf").arg(id).arg(seite); }
    // Counts plain files and no subfolders, so a letterhead with two page files adds two.
    int papierkorbDateien() { return int(QDir(papierkorb.path() + QStringLiteral("/files")).entryList(QDir::Files).size()); }
    // A document head of a kind with letterhead, template and lock.
    void kopf(const QString &tabelle, int id, int briefpapier, int vorlage, int gesperrt = 0, int kontakt = 0)
    {
        // Each arg() fills the lowest marker still open, so the calls follow the column list and
        // not the parameter list: the contact comes second, although it is the last parameter. An
        // id of 0 means that the document has no letterhead, template or contact; a lock is
        // written as -1.
        sql(QStringLiteral("insert into %1 (ID, CONTACTID, LASTPRINTLAYOUTID, LASTPRINTTEMPLATEID, LOCKED) values (%2, %3, %4, %5, %6)")
                .arg(tabelle).arg(id).arg(kontakt).arg(briefpapier).arg(vorlage).arg(gesperrt));
    }
};

// Four rows go in and one comes out: row 2 has no file, row 3 leaves the template folder and row 4
// is unfinished. The expected size is still 2, because the list starts with an entry for printing
// without letterhead that has no row.
TEST_F(VorlagenTest, ReadingSkipsRowsWithoutASafeExistingFile)
{
    briefpapier(1, QStringLiteral("B Deutsch"), 1);
    briefpapier(2, QStringLiteral("A ohne Datei"), 1, -1, 0, 0, 0, false);
    briefpapier(3, QStringLiteral("C draussen"), 1, -1, 0, 0, 0, false, QStringLiteral("../x.fkrf"));
    // Creates the file that the name in row 3 climbs to. The row is then dropped because of the
    // ../ in its name and not because a file is missing.
    datei(QString(), QStringLiteral("x.fkrf"));
    briefpapier(4, QStringLiteral("D unfertig"), 1, 0);
    TReportvorlagen v;
    ASSERT_EQ(v.VorlagenEinlesen(nullptr, vkBriefpapierDruckvorlagen), 0);
    ASSERT_EQ(v.ListeVorlagen().size(), 2u);
    // The entry without letterhead has neutral values: id 0, all languages and no report kind. The
    // choosing methods fall back to it when nothing else fits.
    const TReportvorlage &ohne = *v.ListeVorlagen()[0];
    EXPECT_EQ(ohne.ID(), 0);
    EXPECT_EQ(ohne.VorlagenName(), QStringLiteral("(kein Briefpapier verwenden)"));
    EXPECT_EQ(ohne.Sprache(), spAlle);
    EXPECT_EQ(ohne.ReportArt(), repaKeineAngabe);
    const TReportvorlage &e = *v.ListeVorlagen()[1];
    EXPECT_EQ(e.ID(), 1);
    EXPECT_EQ(e.Pfad(), vorlagen() + QStringLiteral("00/"));
    EXPECT_EQ(e.DateiNameSeite2(), QStringLiteral("bp1_2.fkrf"));
    // The three values differ from one another, so two columns swapped while reading would be
    // noticed.
    EXPECT_EQ(e.rpvBriefpapierAnwendungsVarianteSeite1, 2);
    EXPECT_EQ(e.rpvErsteBriefpapierSeiteAnwendenAbSeiteX, 3);
    EXPECT_EQ(e.rpvErsteBriefpapierSeiteAnwendenBisAufDieLetztenYSeiten, 4);

    // The two results leave different states behind. An unknown kind gives -1 and keeps the list
    // read before, while a valid kind without templates gives 255 and empties it.
    EXPECT_EQ(v.VorlagenEinlesen(nullptr, 3), -1);
    EXPECT_EQ(v.ListeVorlagen().size(), 2u);
    EXPECT_EQ(v.VorlagenEinlesen(nullptr, vkListenDruckvorlagen), 255);
    EXPECT_TRUE(v.ListeVorlagen().empty());

    // Archived and deleted flags land where their names say.
    sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set ARCHIV = -1 where ID = 1"));
    v.VorlagenEinlesen(nullptr, vkBriefpapierDruckvorlagen);
    EXPECT_TRUE(v.ListeVorlagen()[1]->rpvVorlageArchiviert);
    EXPECT_FALSE(v.ListeVorlagen()[1]->rpvVorlageGeloescht);
}

// The choice for a document goes in steps: the letterhead with the given id if it has the wanted
// language, then the default stored for that language and document kind, then the entry with id 0.
TEST_F(VorlagenTest, LetterheadChoiceForDocuments)
{
    TReportvorlagen v;
    // Nothing has been read yet, and still there is a current template afterwards, with id 0. The
    // lines below rely on that when they use the pointer at once.
    v.ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(5, 3, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 0);

    briefpapier(10, QStringLiteral("Deutsch"), spDeutsch);
    briefpapier(11, QStringLiteral("Englisch"), spEnglisch);
    briefpapier(12, QStringLiteral("Deutsch 2"), spDeutsch);
    v.VorlagenEinlesen(nullptr, vkBriefpapierDruckvorlagen);
    // No default: id 0 and an unknown id take the pseudo entry.
    v.ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(0, 3, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 0);
    v.ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(99, 3, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 0);

    // The new default works without reading the list again, because letterhead 11 is already in
    // it. Id 0 names no letterhead, so the German default is used although 11 itself is English.
    standardBriefpapier(spDeutsch, 3, 11);
    v.ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(0, 3, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 11) << "the default, whatever its language";
    v.ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(12, 3, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 12);
    EXPECT_EQ(v.AktuelleReportvorlage()->DateiNameSeite1(), QStringLiteral("bp12_1.fkrf"));
    // Another language's letterhead is never taken by its id.
    standardBriefpapier(spDeutsch, 3, 10);
    // The default is 10 by now, so a result of 10 shows that the English id 11 was passed over.
    // With 11 still the default, both ways would have ended at the same letterhead.
    v.ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(11, 3, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 10);
    // An archived one is still taken by its id.
    sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set ARCHIV = -1 where ID = 12"));
    // The list has to be read again before the entry shows its new flag. Archiving keeps a
    // letterhead out of the pick lists, but not away from a document that names it.
    v.VorlagenEinlesen(nullptr, vkBriefpapierDruckvorlagen);
    v.ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(12, 3, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 12);
    EXPECT_TRUE(v.AktuelleReportvorlage()->Inaktiv());

    // The choice for a list takes no language, so the English 11 is accepted here by its id,
    // although the choice for a German document refused it above.
    v.ZuVerwendendeBriefpapierVorlageFuerListendruckErmitteln(0, adaKeineAngabe, aaKeineAngabe);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 0);
    v.ZuVerwendendeBriefpapierVorlageFuerListendruckErmitteln(11, adaKeineAngabe, aaKeineAngabe);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 11);
}

// Templates have one step more than letterheads. After the id and the default, the first template
// of the right kind in list order is taken, whatever its language, and only then the entry with id
// 0.
TEST_F(VorlagenTest, DocumentAndListTemplateChoice)
{
    druckvorlage(20, repaDruckvorlagenRechnungen, QStringLiteral("R Englisch"), spEnglisch);
    druckvorlage(21, repaDruckvorlagenRechnungen, QStringLiteral("S Deutsch"), spDeutsch);
    druckvorlage(22, repaDruckvorlagenAngebote, QStringLiteral("A Deutsch"), spDeutsch);
    TReportvorlagen v;
    ASSERT_EQ(v.VorlagenEinlesen(nullptr, vkVorgangsDruckvorlagen), 0);
    // Document kind 3 asks for invoice templates, so 21 fits in kind and language and is taken by
    // its id.
    v.ZuVerwendendeVorgangsVorlageErmitteln(21, 3, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 21);
    EXPECT_EQ(v.AktuelleReportvorlage()->rpvWaehrungsart, waFremdwaehrung);
    // Not in that language: no default, so the first of the kind in list order.
    v.ZuVerwendendeVorgangsVorlageErmitteln(21, 3, spEnglisch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 20);
    // Template 22 is for offers, so its id does not count for an invoice, and there is no default.
    // The fallback does not look for a German invoice template either: it takes the first invoice
    // template, the English 20.
    v.ZuVerwendendeVorgangsVorlageErmitteln(22, 3, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 20) << "a template of another kind is never taken";
    standardDruckvorlage(spFranzoesisch, 3, 21);
    v.ZuVerwendendeVorgangsVorlageErmitteln(0, 3, spFranzoesisch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 21) << "the default in any language";
    v.ZuVerwendendeVorgangsVorlageErmitteln(0, 7, spDeutsch);
    EXPECT_EQ(v.AktuelleReportvorlage()->ID(), 0) << "no template of the kind";

    // Lists 1 and 2 serve the same evaluation, and 2 comes first by name, so a result of 1 shows
    // that id 1 is tried before the name order. List 3 is the only one for its evaluation and is
    // found although id 1 does not fit.
    liste(1, repaInventurlisten, adaInventuren, aaInventurZaehlliste, QStringLiteral("Zählliste"));
    liste(2, repaInventurlisten, adaInventuren, aaInventurZaehlliste, QStringLiteral("Andere Zählliste"));
    liste(3, repaInventurlisten, adaInventuren, aaInventurBewertungsliste, QStringLiteral("Bewertung"));
    TReportvorlagen l;
    ASSERT_EQ(l.VorlagenEinlesen(nullptr, vkListenDruckvorlagen), 0);
    l.ZuVerwendendeListenVorlageErmitteln(0, adaInventuren, aaInventurZaehlliste);
    EXPECT_EQ(l.AktuelleReportvorlage()->ID(), 1) << "id 0 looks for id 1 first, before the first by name";
    l.ZuVerwendendeListenVorlageErmitteln(0, adaInventuren, aaInventurBewertungsliste);
    EXPECT_EQ(l.AktuelleReportvorlage()->ID(), 3);
    // Both arguments have to fit the same template. The second call changes only the first
    // argument and finds nothing.
    EXPECT_TRUE(l.ExistierenListendruckvorlagenZuAuswertungsArt(adaInventuren, aaInventurBewertungsliste));
    EXPECT_FALSE(l.ExistierenListendruckvorlagenZuAuswertungsArt(adaUmsatz, aaInventurBewertungsliste));
    // Offer template 22 answers for document kind 0; there is no template for kind 1.
    EXPECT_TRUE(v.ExistierenVorgangsDruckvorlagenZuVorgangsArt(0));
    EXPECT_FALSE(v.ExistierenVorgangsDruckvorlagenZuVorgangsArt(1));
}

// An archived or deleted template appears only while it is the current one, with tag 1 and (*)
// behind its name. A system letterhead is recognised by (System). When nothing is found, the list
// gets one line that says so.
TEST_F(VorlagenTest, PickLists)
{
    TReportvorlagen b;
    PickItemList items;
    b.VorlagenEinlesen(nullptr, vkBriefpapierDruckvorlagen);
    // Without any letterhead there is not even the choice to print without one: the line that none
    // was found takes its place.
    b.BriefpapierDruckvorlagenFuerVorgaengeComboboxFuellen(items, 3, 0, 0, spDeutsch);
    EXPECT_EQ(beschreibungen(items), QStringList{QStringLiteral("(kein Briefpapier gefunden)")});

    // The trailing flags make 10 archived, 11 deleted and 12 a system letterhead; 13 differs in
    // its language only.
    briefpapier(10, QStringLiteral("Alt"), spDeutsch, -1, -1);
    briefpapier(11, QStringLiteral("Alt 2"), spDeutsch, -1, 0, -1);
    briefpapier(12, QStringLiteral("Neu"), spDeutsch, -1, 0, 0, -1);
    briefpapier(13, QStringLiteral("Englisch"), spEnglisch);
    b.VorlagenEinlesen(nullptr, vkBriefpapierDruckvorlagen);
    // Current id 10 brings in the archived letterhead, the deleted 11 stays out because it is not
    // the current one, and 13 is dropped for its language. The image index of an entry is its
    // language, and -1 for the entry without letterhead.
    b.BriefpapierDruckvorlagenFuerVorgaengeComboboxFuellen(items, 3, 0, 10, spDeutsch);
    EXPECT_EQ(beschreibungen(items), (QStringList{QStringLiteral("(kein Briefpapier verwenden)"), QStringLiteral("Alt (*)"),
                                                  QStringLiteral("Neu (System)")}));
    EXPECT_EQ(items.at(0).imageIndex, -1);
    EXPECT_EQ(items.at(1).value.toInt(), 10);
    EXPECT_EQ(items.at(1).imageIndex, int(spDeutsch));
    // There is no language filter for lists, so the English letterhead appears too. The current id
    // is now 11, so the deleted one comes in and the archived 10 goes.
    b.BriefpapierDruckvorlagenFuerListenComboboxFuellen(items, adaKeineAngabe, aaKeineAngabe, 11);
    EXPECT_EQ(beschreibungen(items), (QStringList{QStringLiteral("(kein Briefpapier verwenden)"), QStringLiteral("Alt 2 (*)"),
                                                  QStringLiteral("Englisch"), QStringLiteral("Neu (System)")}));
    EXPECT_EQ(items.at(1).tag, 1);
    EXPECT_EQ(items.at(2).tag, 0);

    TReportvorlagen d;
    d.VorlagenEinlesen(nullptr, vkVorgangsDruckvorlagen);
    // A result of 254 means that there is nothing to choose from; the caller's list is filled with
    // the one line all the same.
    EXPECT_EQ(d.VorgangsDruckvorlagenComboboxFuellen(items, 3, 0, 0, spDeutsch), 254);
    EXPECT_EQ(beschreibungen(items), QStringList{QStringLiteral("(keine Druckvorlagen gefunden)")});
    druckvorlage(20, repaDruckvorlagenRechnungen, QStringLiteral("Rechnung"), spDeutsch, -1);
    druckvorlage(21, repaDruckvorlagenRechnungen, QStringLiteral("Rechnung neu"), spDeutsch);
    d.VorlagenEinlesen(nullptr, vkVorgangsDruckvorlagen);
    // No template has id 5, so nothing brings the archived 20 into the list. The next call names
    // 20 itself, and it appears beside the active one.
    EXPECT_EQ(d.VorgangsDruckvorlagenComboboxFuellen(items, 3, 0, 5, spDeutsch), 0);
    EXPECT_EQ(beschreibungen(items), QStringList{QStringLiteral("Rechnung neu")}) << "other archived ones do not appear";
    EXPECT_EQ(d.VorgangsDruckvorlagenComboboxFuellen(items, 3, 0, 20, spDeutsch), 0);
    EXPECT_EQ(beschreibungen(items), (QStringList{QStringLiteral("Rechnung (*)"), QStringLiteral("Rechnung neu")}));
    EXPECT_EQ(items.at(0).tag, 1);
    // Being the current template does not override the language: 20 is German, so a request for
    // English finds nothing.
    EXPECT_EQ(d.VorgangsDruckvorlagenComboboxFuellen(items, 3, 0, 20, spEnglisch), 254);
}

// A finished letterhead that a document refers to keeps its row and both page files and only gets
// DELETED = -1, so the document's reference stays valid. The result is 1, just as for a real
// deletion, so it does not tell the two apart.
TEST_F(VorlagenTest, DeletingAFinalisedLetterheadInUseOnlyMarksIt)
{
    briefpapier(10, QStringLiteral("Gebraucht"), spDeutsch);
    // The only use is an invoice that is itself locked, and that counts as a use too.
    kopf(QStringLiteral("MOV_INVOICES"), 1, 10, 0, -1);
    TReportvorlagen v;
    // Without a caller's transaction the method works in one of its own, and the second of the
    // three flags confirms its commit. The third flag asks the user first, and the last argument
    // is the id of the replacement, 0 for none.
    EXPECT_EQ(v.BriefpapierDruckvorlageLoeschenArchivieren(nullptr, 10, dvaLoeschen, repaBriefpapierDruckvorlagen, true,
                                                           true, false, 0),
              1);
    EXPECT_EQ(zahl(QStringLiteral("select DELETED from BAS_REPORTING_LAYOUTS where ID = 10")), -1);
    EXPECT_TRUE(QFileInfo::exists(bp(10)));
    EXPECT_TRUE(QFileInfo::exists(bp(10, 2)));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_USER_LOCKINGS")), 0) << "the lock is gone";

    // Archiving flags ARCHIV, whatever the use.
    briefpapier(11, QStringLiteral("Archiv"), spDeutsch);
    EXPECT_EQ(v.BriefpapierDruckvorlageLoeschenArchivieren(nullptr, 11, dvaArchivieren, repaBriefpapierDruckvorlagen, true,
                                                           true, false, 0),
              1);
    EXPECT_EQ(zahl(QStringLiteral("select ARCHIV from BAS_REPORTING_LAYOUTS where ID = 11")), -1);
    // Id 0 belongs to the entry without letterhead, which has no row to delete, and is answered
    // with 255.
    EXPECT_EQ(v.BriefpapierDruckvorlageLoeschenArchivieren(nullptr, 0, dvaLoeschen, repaBriefpapierDruckvorlagen, true,
                                                           true, false, 0),
              255);
}

// An unfinished letterhead that no document uses is really deleted: its row goes and its files
// move to the trash. The three calls run on the same letterhead, so the first two have to leave it
// untouched for the third.
TEST_F(VorlagenTest, DeletingAnUnfinishedVersionTrashesItsFilesAfterTheCommit)
{
    briefpapier(10, QStringLiteral("Entwurf"), spDeutsch, 0);
    TReportvorlagen v;
    // Without a confirmation of the own transaction nothing happens.
    EXPECT_EQ(v.BriefpapierDruckvorlageLoeschenArchivieren(nullptr, 10, dvaLoeschen, repaBriefpapierDruckvorlagen, true,
                                                           false, false, 0),
              0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LAYOUTS where ID = 10")), 1);
    EXPECT_TRUE(QFileInfo::exists(bp(10)));

    // Asked and declined: refused, the lock released.
    dialoge->queue(ferolt::ui::ButtonNo);
    // The answer No was queued beforehand, because the dialog takes its reply from the queue
    // during the call.
    EXPECT_EQ(v.BriefpapierDruckvorlageLoeschenArchivieren(nullptr, 10, dvaLoeschen, repaBriefpapierDruckvorlagen, true,
                                                           true, true, 0),
              254);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Möchten Sie die ausgewählten Daten wirklich löschen?"));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_USER_LOCKINGS")), 0);

    // With the caller's transaction: the files wait for the savepoint's release.
    db::FbTransaction t(&dm->IB_ConnectionMain);
    t.start();
    EXPECT_EQ(v.BriefpapierDruckvorlageLoeschenArchivieren(&t, 10, dvaLoeschen, repaBriefpapierDruckvorlagen, true, false,
                                                           false, 0),
              1);
    // Both page files are in the trash by now, although the caller's transaction is still open.
    EXPECT_FALSE(QFileInfo::exists(bp(10)));
    EXPECT_FALSE(QFileInfo::exists(bp(10, 2)));
    EXPECT_EQ(papierkorbDateien(), 2);
    // The count does not see the uncommitted deletion in t, so the row is still there for it until
    // the commit below.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LAYOUTS where ID = 10")), 1) << "not committed yet";
    t.commit();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LAYOUTS where ID = 10")), 0);
}

// Replacement 11 takes over in two places: in the unlocked documents that were last printed with
// 10, and in the stored defaults for the deleted letterhead's own language.
TEST_F(VorlagenTest, DeletingADefaultReplacesItInSettingsAndUnlockedDocuments)
{
    briefpapier(10, QStringLiteral("Alt"), spDeutsch, 0);
    briefpapier(11, QStringLiteral("Neu"), spDeutsch);
    // Two document kinds in German have to change, while the English default with the same id 10
    // has to stay.
    standardBriefpapier(spDeutsch, 0, 10);
    standardBriefpapier(spDeutsch, 3, 10);
    standardBriefpapier(spEnglisch, 3, 10);
    const QStringList koepfe = {QStringLiteral("MOV_OFFERS"),  QStringLiteral("MOV_ORDERS"),  QStringLiteral("MOV_DELIVERIES"),
                                QStringLiteral("MOV_INVOICES"), QStringLiteral("MOV_CREDITS"), QStringLiteral("MOV_DUNNINGS"),
                                QStringLiteral("MOV_LETTERS"), QStringLiteral("MOV_PURCHASE_ORDERS"),
                                QStringLiteral("MOV_PRICE_INQUIRIES")};
    // One unlocked head with id 1 in each table, so a table that the replacement left out shows up
    // by name in the failure.
    for (const QString &k : koepfe)
        kopf(k, 1, 10, 0);
    kopf(QStringLiteral("MOV_INVOICES"), 2, 10, 0, -1);
    TReportvorlagen v;
    EXPECT_EQ(v.BriefpapierDruckvorlageLoeschenArchivieren(nullptr, 10, dvaLoeschen, repaBriefpapierDruckvorlagen, true,
                                                           true, false, 11),
              1);
    // The confirmation is switched off, so this dialog is not a question but the notice that a
    // default was replaced.
    EXPECT_TRUE(dialoge->last().text.startsWith(
        QStringLiteral("Die gelöschte Briefpapier-Druckvorlage war in den Einstellungen als standardmäßig")));
    for (const QString &k : koepfe)
        EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTLAYOUTID from %1 where ID = 1").arg(k)), 11) << k.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTLAYOUTID from MOV_INVOICES where ID = 2")), 10) << "locked keeps it";
    EXPECT_EQ(standardBriefpapierInDatenbank(spDeutsch, 0), 11);
    EXPECT_EQ(standardBriefpapierInDatenbank(spDeutsch, 3), 11);
    EXPECT_EQ(standardBriefpapierInDatenbank(spEnglisch, 3), 10) << "only the template's language";
    // A new object makes sure that the new default is not known to v alone.
    TReportvorlagen neu;
    neu.VorlagenEinlesen(nullptr, vkBriefpapierDruckvorlagen);
    neu.ZuVerwendendeBriefpapierVorlageFuerVorgangsdruckErmitteln(0, 3, spDeutsch);
    EXPECT_EQ(neu.AktuelleReportvorlage()->ID(), 11) << "the options in memory follow";
}

// A lock held elsewhere gives 254, and a database error halfway through gives 0. After either one
// the row, the files and the references have to look as they did before.
TEST_F(VorlagenTest, AFailureOrALockElsewhereChangesNothing)
{
    briefpapier(10, QStringLiteral("Alt"), spDeutsch, 0);
    standardBriefpapier(spDeutsch, 3, 10);
    kopf(QStringLiteral("MOV_OFFERS"), 1, 10, 0);
    TReportvorlagen v;

    // Held on another workstation.
    auto zweite = datenbank.attachAnother();
    {
        // The lock lasts as long as this block. It has to be gone before the second half, which
        // would otherwise end at 254 again and never reach the failing update.
        TBenutzerDatensatzSperrung andere(zweite.get());
        ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 10, QStringLiteral("BAS_REPORTING_LAYOUTS"), false, false), 0);
        EXPECT_EQ(v.BriefpapierDruckvorlageLoeschenArchivieren(nullptr, 10, dvaLoeschen, repaBriefpapierDruckvorlagen, true,
                                                               true, false, 11),
                  254);
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LAYOUTS where ID = 10")), 1);
        EXPECT_TRUE(QFileInfo::exists(bp(10)));
    }

    // The last step fails: the price requests refuse their replacement, after the row, the
    // default and the other kinds' references were changed.
    kopf(QStringLiteral("MOV_PRICE_INQUIRIES"), 1, 10, 0);
    // An exception raised in a before update trigger makes the server refuse the update, so the
    // deletion meets a real database error late in its work.
    sql(QStringLiteral("create exception E_TEST 'nein'"));
    sql(QStringLiteral("create trigger T_TEST for MOV_PRICE_INQUIRIES before update as begin exception E_TEST; end"));
    // The result is kept and compared only after the trigger has been dropped, so the checks run
    // on the restored schema.
    const std::uint8_t r = v.BriefpapierDruckvorlageLoeschenArchivieren(nullptr, 10, dvaLoeschen,
                                                                        repaBriefpapierDruckvorlagen, true, true, false, 11);
    sql(QStringLiteral("drop trigger T_TEST"));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LAYOUTS where ID = 10")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTLAYOUTID from MOV_OFFERS where ID = 1")), 10);
    EXPECT_EQ(standardBriefpapierInDatenbank(spDeutsch, 3), 10);
    // The files are moved only after the database work has succeeded, so a failure leaves nothing
    // to bring back.
    EXPECT_TRUE(QFileInfo::exists(bp(10)));
    EXPECT_TRUE(QFileInfo::exists(bp(10, 2)));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_USER_LOCKINGS")), 0);
    // A temporary object is enough here, because the question is answered from the options and not
    // from a list that was read.
    EXPECT_TRUE(TReportvorlagen().IstStandardBriefpapierDruckvorlage(10)) << "the options in memory keep the old default";
}

// Covers three things around document templates: whether one is in use, which language a document
// prints in, and that use decides between marking and deleting.
TEST_F(VorlagenTest, DocumentTemplatesInUseAndPrintLanguage)
{
    druckvorlage(20, repaDruckvorlagenRechnungen, QStringLiteral("Rechnung"), spEnglisch);
    druckvorlage(21, repaDruckvorlagenRechnungen, QStringLiteral("Andere"), spDeutsch);
    kopf(QStringLiteral("MOV_INVOICES"), 1, 0, 20);
    EXPECT_TRUE(VorgangsDruckvorlageWirdVerwendet(nullptr, 20));
    EXPECT_FALSE(VorgangsDruckvorlageWirdVerwendet(nullptr, 21));
    // The number 20 is in use as a template, not as a letterhead. The two ids have columns of
    // their own, so the letterhead question has to say no.
    EXPECT_FALSE(BriefpapierDruckvorlageWirdVerwendet(nullptr, 20));

    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, NAME1, TEMPLATE_LANGUAGE) values (5, 1, 1, 'K', 3)"));
    kopf(QStringLiteral("MOV_INVOICES"), 2, 0, 0, 0, 5);
    kopf(QStringLiteral("MOV_INVOICES"), 3, 0, 0, 0, 0);
    // The language comes from the last used template first, then from the contact, and is German
    // otherwise. Document 1 has the English template 20; document 2 has none, but contact 5, whose
    // language 3 is French; document 3 has neither, and document 99 does not exist.
    EXPECT_EQ(DruckspracheZuVorgangErmitteln(nullptr, 3, 1), spEnglisch);
    EXPECT_EQ(DruckspracheZuVorgangErmitteln(nullptr, 3, 2), spFranzoesisch);
    EXPECT_EQ(DruckspracheZuVorgangErmitteln(nullptr, 3, 3), spDeutsch);
    EXPECT_EQ(DruckspracheZuVorgangErmitteln(nullptr, 3, 99), spDeutsch);

    TReportvorlagen v;
    // An invoice uses template 20, so it is only marked and keeps its file. Nothing refers to 21,
    // so its row and its file go.
    EXPECT_EQ(v.VorgangsDruckvorlageLoeschenArchivieren(nullptr, 20, dvaLoeschen, repaDruckvorlagenRechnungen, true, true,
                                                        false, 0),
              1);
    EXPECT_EQ(zahl(QStringLiteral("select DELETED from BAS_REPORTING_PRINTTEMPLATES where ID = 20")), -1);
    EXPECT_TRUE(QFileInfo::exists(vorlagen() + QStringLiteral("04/dv20.fkrf")));
    EXPECT_EQ(v.VorgangsDruckvorlageLoeschenArchivieren(nullptr, 21, dvaLoeschen, repaDruckvorlagenRechnungen, true, true,
                                                        false, 0),
              1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where ID = 21")), 0);
    EXPECT_FALSE(QFileInfo::exists(vorlagen() + QStringLiteral("04/dv21.fkrf")));
}

// Archiving with a replacement hands over references just as a deletion does: the unlocked invoice
// 4 goes from 22 to 23, the locked invoice 5 stays at 22, and 23 becomes the default.
TEST_F(VorlagenTest, ArchivingADocumentTemplateHandsItsDocumentsAndDefaultToTheReplacement)
{
    druckvorlage(22, repaDruckvorlagenRechnungen, QStringLiteral("Alt"), spDeutsch);
    druckvorlage(23, repaDruckvorlagenRechnungen, QStringLiteral("Neu"), spDeutsch);
    standardDruckvorlage(spDeutsch, 3, 22);
    kopf(QStringLiteral("MOV_INVOICES"), 4, 0, 22);
    kopf(QStringLiteral("MOV_INVOICES"), 5, 0, 22, -1);
    TReportvorlagen v;
    EXPECT_EQ(v.VorgangsDruckvorlageLoeschenArchivieren(nullptr, 22, dvaArchivieren, repaDruckvorlagenRechnungen, true, true,
                                                        false, 23),
              1);
    EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTTEMPLATEID from MOV_INVOICES where ID = 4")), 23);
    EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTTEMPLATEID from MOV_INVOICES where ID = 5")), 22) << "a locked document keeps its template";
    EXPECT_TRUE(TReportvorlagen().IstStandardVorgangsDruckvorlage(23));
}

// There is one data module for the whole program. It is created on the first request and lives
// until it is released; releasing it when there is none does nothing, both before the first
// request and after the last release.
TEST_F(VorlagenTest, ReportingDataModule)
{
    ReportingDatenmodulFreigeben(); // none yet: harmless
    EXPECT_EQ(TFO_ReportingDM::instance(), nullptr);
    db::FbTransaction erste(&dm->IB_ConnectionMain);
    db::FbTransaction zweite(&dm->IB_ConnectionMain);
    TFO_ReportingDM *m = ReportingDatenmodulBereitstellen(&erste);
    ASSERT_TRUE(m);
    // The second request returns the same module and only exchanges the transaction to be used.
    // The dictionary tables opened by the first request stay on the first transaction, so that one
    // has to live as long as the module.
    EXPECT_EQ(ReportingDatenmodulBereitstellen(&zweite), m);
    EXPECT_EQ(m->ZuVerwendendeTransaktion, &zweite);
    EXPECT_EQ(m->IBOTableRB_FIELD().transaction(), &erste);
    EXPECT_TRUE(m->IBOTableRB_JOIN().isOpen());
    // The table name is given in lower case and still has to find its row in the dictionary.
    EXPECT_EQ(m->ppDataDictionaryMain().fieldAlias(QStringLiteral("bas_contacts"), QStringLiteral("CONTACTNO")),
              QStringLiteral("Kontaktnummer"));
    EXPECT_EQ(m->ppDataDictionaryMain().tableAlias(QStringLiteral("BAS_CONTACTS")), QStringLiteral("Kontakte"));
    EXPECT_EQ(m->ppDataDictionaryMain().joins(QStringLiteral("BAS_CONTACT_PERSONS"), QStringLiteral("BAS_CONTACTS")).size(), 1);
    EXPECT_EQ(m->cxImageListAusgabeExport().count(), 10);
    EXPECT_EQ(m->cxImageListAusgabeExport().at(0).size(), QSize(48, 48));
    EXPECT_FALSE(m->DBPipelineRB_TABLE().isVisible());
    ReportingDatenmodulFreigeben();
    EXPECT_EQ(TFO_ReportingDM::instance(), nullptr);
    ReportingDatenmodulFreigeben();

    // Every alias row names a column that exists. The document print's dictionary file also
    // names the fields its print tables compute; the document print's tests check those rows
    // against what the fills make.
    QFile dokumente(testsupport::sourceDir() + QStringLiteral("/db/schema/627_report_dictionary_documents.sql"));
    ASSERT_TRUE(dokumente.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(dokumente.readAll());
    // Takes the first two values of each insert into RB_FIELD, table and column, and stores them
    // as TABLE.COLUMN. Names with characters other than letters, digits and underscores would not
    // be found.
    static const QRegularExpression zeile(QStringLiteral("INTO RB_FIELD \\([^)]*\\)\\s+VALUES \\('([A-Za-z0-9_]+)', '([A-Za-z0-9_]+)'"));
    QSet<QString> laufzeitFelder;
    for (auto it = zeile.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        laufzeitFelder << m.captured(1) + QLatin1Char('.') + m.captured(2);
    }
    // Makes sure that the pattern still fits the script. With an almost empty set, the computed
    // fields would be reported below as wrong rows one after the other.
    ASSERT_GT(laufzeitFelder.size(), 2000);
    db::FbCursor c(&datenbank.connection());
    // Firebird keeps the columns of its tables in RDB$RELATION_FIELDS, so the query returns the
    // dictionary rows whose column does not exist in the database.
    c.sql() << QStringLiteral("select f.TABLE_NAME, f.FIELD_NAME from RB_FIELD f where not exists (select 1 from "
                              "RDB$RELATION_FIELDS r where r.RDB$RELATION_NAME = f.TABLE_NAME and r.RDB$FIELD_NAME = f.FIELD_NAME)");
    c.open();
    int laufzeit = 0;
    for (; !c.eof(); c.next()) {
        // Both names are trimmed, since trailing blanks would keep them from matching the entries
        // taken from the script.
        const QString name = c.fieldByIndex(0).asString().trimmed() + QLatin1Char('.') + c.fieldByIndex(1).asString().trimmed();
        // A field named in the script may lack a column, because a print table computes it. Any
        // other row is a failure; the loop goes on afterwards, so one run names all of them.
        if (laufzeitFelder.contains(name))
            ++laufzeit;
        else
            ADD_FAILURE() << name.toStdString();
    }
    // At least one computed field has to turn up, otherwise the exception above was not tested at
    // all.
    EXPECT_GT(laufzeit, 0);
}

} // namespace
