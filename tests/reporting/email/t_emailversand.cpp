/*
 * Tests how an e-mail leaves the program and how LibreOffice is detected, against a desktop of
 * stubs. MailDesktop redirects PATH, HOME and the XDG folders to a temporary folder and plants
 * shell scripts that record their arguments; a typical test fills versand.Nachricht, calls
 * Senden() and reads the recorded arguments back through composeFields() or mailtoWerte(). Dialogs
 * are answered and recorded by a ScriptedResponder, which must exist before Senden(). The
 * environment belongs to the whole process, so a MailDesktop has to be created before the code
 * under test looks at it, and it restores the old values when it goes.
 */
#include "reporting/email/uUN_EmailVersand.h"
#include "reporting/email/uUN_EmailVersandFehlercodes.h"
#include "reporting/email/uUN_EmailVersandFunktionen.h"
#include "reporting/email/uUN_MozillaThunderbird.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_MicrosoftOfficePaket.h"
#include "platform/ui/DialogSeam.h"
#include "TestFiles.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <sys/time.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

using testsupport::TempFolder;

// A desktop of stubs: PATH holds only the stub programs, which record their arguments (one per
// NUL) in "<name>.args"; the mailto handler is the id written to "handler".
class MailDesktop
{
public:
    // The old values are read before anything is overwritten. From then on the process, and the
    // programs it starts, look for programs, desktop files, profile and cache inside the temporary
    // folder, so a mail program installed on the machine is not found by accident.
    MailDesktop()
    {
        m_oldPath = qgetenv("PATH");
        m_oldDataDirs = qgetenv("XDG_DATA_DIRS");
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        m_oldHome = qgetenv("HOME");
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        QDir(m_dir.path()).mkpath(QStringLiteral("share/applications"));
        QDir(m_dir.path()).mkpath(QStringLiteral("home"));
        qputenv("PATH", bin().toUtf8());
        qputenv("XDG_DATA_DIRS", (m_dir.path() + QStringLiteral("/share")).toUtf8());
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/home")).toUtf8());
        qputenv("XDG_CACHE_HOME", (m_dir.path() + QStringLiteral("/cache")).toUtf8());
        // The mail program's profile (its signatures) is the test's own.
        qputenv("HOME", (m_dir.path() + QStringLiteral("/home")).toUtf8());
        stub(QStringLiteral("xdg-mime"), QStringLiteral("IFS= read -r l < \"${0%/*}/../handler\" && printf '%s\\n' \"$l\"\n"));
    }
    // Puts back the values from the constructor, so a test that widens PATH later on does not have
    // to undo that itself.
    ~MailDesktop()
    {
        qputenv("PATH", m_oldPath);
        qputenv("XDG_DATA_DIRS", m_oldDataDirs);
        qputenv("XDG_DATA_HOME", m_oldDataHome);
        qputenv("XDG_CACHE_HOME", m_oldCache);
        qputenv("HOME", m_oldHome);
    }
    QString bin() const { return m_dir.path() + QStringLiteral("/bin"); }
    QString path() const { return m_dir.path(); }

    void stub(const QString &name, const QString &body = QString())
    {
        // The arguments are recorded before body runs, so a stub that exits with an error has
        // still left its record. With $0 as bin/thunderbird the file is bin/thunderbird.args. A
        // call without arguments writes a single NUL, which args() returns as one empty string and
        // not as its marker for a call that never came.
        const QString text = QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"${0%/*}/") + name +
                             QStringLiteral(".args\"\n") + body;
        QFile f(bin() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void handler(const QString &desktopId, const QString &name, const QString &exec)
    {
        QFile h(m_dir.path() + QStringLiteral("/handler"));
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        // The line break is needed: read in the xdg-mime stub reports failure on a line that ends
        // with the file, and the id would not be printed.
        h.write(desktopId.toUtf8() + '\n');
        // An empty id stands for a desktop without a mail program; the handler file is then an
        // empty line and no desktop file is written.
        if (desktopId.isEmpty())
            return;
        QFile d(m_dir.path() + QStringLiteral("/share/applications/") + desktopId);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // arg() replaces %1 and %2 and leaves %u alone, since its place markers are digits. The
        // entry thus ends up with the field code that receives the address.
        d.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2 %u\n").arg(name, exec).toUtf8());
    }
    void desktopFile(const QString &id, const QString &name)
    {
        QFile d(m_dir.path() + QStringLiteral("/share/applications/") + id);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true\n").arg(name).toUtf8());
    }
    // The arguments a stub was called with; waits a little for a program started detached.
    QStringList args(const QString &name, int waitMs = 5000) const
    {
        const QString file = bin() + QLatin1Char('/') + name + QStringLiteral(".args");
        // A test that expects no call waits this whole time, which is why those pass 300 or 1000
        // milliseconds and not the default.
        QDeadlineTimer deadline(waitMs);
        QByteArray bytes;
        while (!deadline.hasExpired()) {
            if (QFileInfo::exists(file)) {
                // The shell creates the file for the redirection before printf writes to it, so
                // its mere existence does not mean the arguments are in it. The pause gives the
                // stub time to finish.
                QThread::msleep(50);
                bytes = testsupport::readFile(file);
                break;
            }
            QThread::msleep(20);
        }
        if (!QFileInfo::exists(file))
            return {QStringLiteral("<not called>")};
        QStringList out;
        for (const QByteArray &part : bytes.split('\0'))
            out << QString::fromUtf8(part);
        // Each argument ends with a NUL, so split() yields one empty part too many: a, NUL, b, NUL
        // gives a, b and an empty text. Dropping just one keeps a last argument that was really
        // empty.
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

private:
    TempFolder m_dir; // never the root: its stubs would replace programs in /bin
    QByteArray m_oldPath, m_oldDataDirs, m_oldDataHome, m_oldCache, m_oldHome;
};

// The compose argument's fields by name, split at the commas outside single quotes.
QMap<QString, QString> composeFields(const QString &arg)
{
    QMap<QString, QString> fields;
    QString current;
    bool quoted = false;
    // Stores the part collected so far, cut at its first equals sign, so a value may contain
    // further ones. A part without a name, such as an empty one, is dropped.
    auto flush = [&] {
        const int eq = current.indexOf(QLatin1Char('='));
        if (eq > 0)
            fields.insert(current.left(eq), current.mid(eq + 1));
        current.clear();
    };
    for (const QChar c : arg) {
        // The quotes only switch the comma rule and stay in the value. From subject='A,
        // B',format=html come 'A, B' with its quotes and html.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            flush();
            continue;
        }
        current += c;
    }
    flush();
    return fields;
}

QString unquote(QString s)
{
    if (s.startsWith(QLatin1Char('\'')) && s.endsWith(QLatin1Char('\'')))
        s = s.mid(1, s.size() - 2);
    return s;
}

// The values of one field of the mailto: address among a program's arguments, decoded, in order.
QStringList mailtoWerte(const QStringList &args, const QString &name)
{
    QStringList werte;
    for (const QString &a : args) {
        if (!a.startsWith(QLatin1String("mailto:")))
            continue;
        const qsizetype frage = a.indexOf(QLatin1Char('?'));
        if (frage < 0)
            continue;
        // Split before decoding: an ampersand inside a value arrives as %26 and must not end the
        // field. The equals sign in the comparison keeps a name apart from longer ones that begin
        // with it.
        for (const QString &teil : a.mid(frage + 1).split(QLatin1Char('&')))
            if (teil.startsWith(name + QLatin1Char('=')))
                werte << QUrl::fromPercentEncoding(teil.mid(name.size() + 1).toLatin1());
    }
    return werte;
}

} // namespace

TEST(EmailAdresse, Gueltigkeit)
{
    struct Fall
    {
        const char *adresse;
        bool gueltig;
    };
    // Two characters have to follow the first dot, where .de passes and .d does not; spaces,
    // umlauts, a double dot and a second at sign are refused, while an apostrophe, a plus and an
    // underscore pass.
    const Fall faelle[] = {
        {"a@b.de", true},
        {"info@mueller-haustechnik.example", true},
        {"o'brien+x@firma_1.de", true},
        {"a@b.d", false},      // the first dot is the last but one
        {"a@bde", false},      // no dot
        {"a@b.c", false},      // three characters
        {"a@de.", false},      // the first dot is the last
        {"a..b@firma.de", false},
        {"@firma.de", false},
        {"a@b@firma.de", false},
        {"keine-adresse", false},
        {"a b@firma.de", false},
        {"müller@firma.de", false},
        {"a@fi rma.de", false},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(EmailAdresseGueltig(QString::fromUtf8(f.adresse)), f.gueltig) << f.adresse;
}

// Code 7 has a text of its own without the number. Codes that have no text, such as -1, 40 and 50,
// come back with the number appended.
TEST(EmailAdresse, FehlertexteDerTabelle)
{
    EXPECT_EQ(MAPIFehlertextHolen(0), QStringLiteral("Erfolgreich"));
    EXPECT_EQ(MAPIFehlertextHolen(7), QStringLiteral("Unbekannter Fehlercode"));
    EXPECT_EQ(MAPIFehlertextHolen(27), QStringLiteral("Es wurde kein MAPI-fähiger E-Mailclient gefunden"));
    EXPECT_EQ(MAPIFehlertextHolen(40), QStringLiteral("Unbekannter Fehlercode: 40"));
    EXPECT_EQ(MAPIFehlertextHolen(-1), QStringLiteral("Unbekannter Fehlercode: -1"));
    EXPECT_EQ(MAPIFehlertextHolen(50), QStringLiteral("Unbekannter Fehlercode: 50"));
}

TEST(EmailVersand, ThunderbirdBekommtEinComposeMitTextdateiUndAnhaengen)
{
    MailDesktop desk;
    desk.stub(QStringLiteral("thunderbird"));
    desk.handler(QStringLiteral("thunderbird.desktop"), QStringLiteral("Thunderbird"), QStringLiteral("thunderbird"));
    TempFolder files;
    // The name has a comma and apostrophes on purpose: both are separators in the compose
    // argument.
    const QString anhang = files.write(QStringLiteral("Rechnung RE-40002, Kopie 'A'.pdf"), "%PDF-1.4 Inhalt");

    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("info@mueller-haustechnik.example") << QStringLiteral(" b@firma.de ");
    versand.Nachricht.enCCEmpfaenger << QStringLiteral("cc@firma.de");
    versand.Nachricht.enBCEmpfaenger << QStringLiteral("bcc@firma.de");
    versand.Nachricht.enBetreff = QStringLiteral("Ihre Rechnung 'RE-40002', bitte prüfen");
    versand.Nachricht.enText = QStringLiteral("Guten Tag,<br>anbei die Rechnung.");
    versand.Nachricht.enSignatur = QStringLiteral("Ferolt GmbH");
    versand.Nachricht.enFormat = efHTML;
    // fehlt.pdf does not exist. The mail still goes out with one attachment and without a dialog.
    versand.Nachricht.enAnhaenge << anhang << files.file(QStringLiteral("fehlt.pdf"));

    ASSERT_EQ(versand.Senden(), 0);
    // The caller may remove its file at once: the mail program reads a copy.
    QFile::remove(anhang);
    EXPECT_TRUE(answers.requests().isEmpty());
    // A message that was handed over is emptied, so the same object can take the next one.
    EXPECT_TRUE(versand.Nachricht.enEmpfaenger.isEmpty());
    EXPECT_TRUE(versand.Nachricht.enAnhaenge.isEmpty());

    const QStringList args = desk.args(QStringLiteral("thunderbird"));
    ASSERT_EQ(args.size(), 2) << args.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(args[0], QStringLiteral("-compose"));
    const auto f = composeFields(args[1]);
    EXPECT_EQ(f.value(QStringLiteral("to")), QStringLiteral("'info@mueller-haustechnik.example,b@firma.de'"));
    EXPECT_EQ(f.value(QStringLiteral("cc")), QStringLiteral("'cc@firma.de'"));
    EXPECT_EQ(f.value(QStringLiteral("bcc")), QStringLiteral("'bcc@firma.de'"));
    // Apostrophes in the subject become U+2019, because a plain one would end the quoted value;
    // the comma may stay, since it is inside the quotes.
    EXPECT_EQ(f.value(QStringLiteral("subject")), QStringLiteral("'Ihre Rechnung \u2019RE-40002\u2019, bitte prüfen'"));
    EXPECT_EQ(f.value(QStringLiteral("format")), QStringLiteral("html"));
    const QString body = f.value(QStringLiteral("message"));
    // The signature follows after an empty line, written as two HTML line breaks, and the whole is
    // wrapped into an HTML page.
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(body)),
              QStringLiteral("<html><body>Guten Tag,<br>anbei die Rechnung.<br><br>Ferolt GmbH</body></html>"));
    // The text is in a file of the user's alone, in a folder of the user's alone, and not on the
    // command line.
    EXPECT_FALSE(args.join(QLatin1Char(' ')).contains(QStringLiteral("anbei die Rechnung")));
    // The mask keeps the owner, group and other bits and leaves out the User bits, by which Qt
    // describes the rights of the current user and which would repeat the owner's. Comparing for
    // equality thus demands read and write for the owner and nothing for others.
    EXPECT_EQ(QFileInfo(body).permissions() & QFileDevice::Permissions(0x7077), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(QFileInfo(QFileInfo(body).absolutePath()).permissions() & QFileDevice::Permissions(0x7077),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The file name itself has a comma, so a single part after the split shows that it was
    // percent-encoded in the URL; toLocalFile() decodes it again.
    const QStringList urls = unquote(f.value(QStringLiteral("attachment"))).split(QLatin1Char(','));
    ASSERT_EQ(urls.size(), 1);
    const QString kopie = QUrl(urls[0]).toLocalFile();
    EXPECT_EQ(QFileInfo(kopie).fileName(), QStringLiteral("Rechnung RE-40002, Kopie 'A'.pdf"));
    // The caller's file is already removed at this point, so the content can come from the copy
    // alone.
    EXPECT_EQ(testsupport::readFile(kopie), QByteArray("%PDF-1.4 Inhalt"));
    EXPECT_TRUE(kopie.startsWith(desk.path() + QStringLiteral("/cache/")));
    EXPECT_EQ(QFileInfo(QFileInfo(kopie).absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

// The copy of the invoice into the hand-over folder fails, as on a full disk: the message does
// not go out without its attachment, the user is told which file could not be taken along.
TEST(EmailVersand, EinAnhangDerNichtKopiertWerdenKannHaeltDieMailAuf)
{
    MailDesktop desk;
    desk.stub(QStringLiteral("thunderbird"));
    desk.handler(QStringLiteral("thunderbird.desktop"), QStringLiteral("Thunderbird"), QStringLiteral("thunderbird"));
    TempFolder files;
    const QString anhang = files.write(QStringLiteral("Rechnung RE-40002.pdf"), QByteArray(512 * 1024, 'x'));

    // Writes beyond 256 KiB fail (EFBIG) as writes on a full disk do.
    struct Dateigrenze
    {
        rlimit vorher{};
        void (*signal)(int) = nullptr;
        Dateigrenze()
        {
            getrlimit(RLIMIT_FSIZE, &vorher);
            // SIGXFSZ ends the process by default when a write exceeds the limit. Ignored, the
            // write returns EFBIG instead and the code under test gets to see the error.
            signal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit r = vorher;
            // Just the soft limit is lowered. The hard limit stays as it was, since an ordinary
            // process could not raise it again in the destructor.
            r.rlim_cur = 256 * 1024;
            setrlimit(RLIMIT_FSIZE, &r);
        }
        ~Dateigrenze()
        {
            // The limit goes back first and the signal handling after it, so there is no moment
            // that combines the low limit with the terminating default.
            setrlimit(RLIMIT_FSIZE, &vorher);
            std::signal(SIGXFSZ, signal);
        }
    };

    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("info@mueller-haustechnik.example");
    versand.Nachricht.enAnhaenge << anhang;
    {
        Dateigrenze grenze;
        EXPECT_EQ(versand.Senden(), 251);
    }
    EXPECT_EQ(desk.args(QStringLiteral("thunderbird"), 1000), QStringList{QStringLiteral("<not called>")});
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_TRUE(answers.last().text.startsWith(QStringLiteral("Beim E-Mailversand ist ein Fehler aufgetreten!"))) << answers.last().text.toStdString();
    EXPECT_TRUE(answers.last().text.contains(QStringLiteral("Rechnung RE-40002.pdf"))) << answers.last().text.toStdString();
    EXPECT_TRUE(QFileInfo::exists(anhang)) << "the caller's file stays";
    // The message is emptied although nothing was sent. Compare the 249 case without a mail
    // program, where it is kept.
    EXPECT_TRUE(versand.Nachricht.enAnhaenge.isEmpty());
    // No half-filled hand-over folder stays behind.
    const QDir uebergabe(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Mailversand"));
    // Holds as well when the Mailversand folder itself was never made, since entryList() of a
    // missing folder is empty.
    EXPECT_TRUE(uebergabe.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty()) << uebergabe.path().toStdString();
}

// The user's signature for new messages from Thunderbird's default profile goes into the message
// file in the body's format: its own text, or the file the identity attaches.
TEST(EmailVersand, DieSignaturDesStandardprofilsStehtInDerNachrichtendatei)
{
    struct Fall
    {
        const char *name;
        QString prefs; // the identity's signature lines of prefs.js
        TEmailformat format;
        bool verwenden;
        QString erwartet; // the message file
    };
    // The path of the signature file is known once the case has its own desktop folder. The table
    // therefore carries this word, and the loop replaces it before writing prefs.js.
    const QString sigDatei = QStringLiteral("SIGDATEI");
    const auto schreiben = [](const QString &pfad, const QByteArray &inhalt) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
        f.write(inhalt);
    };
    // The expected texts show the conversion in both directions. Plain text into HTML: the \n of
    // prefs.js becomes an HTML line break and the ampersand is escaped. HTML into plain text: tags
    // vanish and the break becomes a new line. In the third case attach_signature is on, so the
    // file wins over htmlSigText, whose "nicht diese" must not appear.
    const QList<Fall> faelle = {
        {"plain text into HTML", QStringLiteral("user_pref(\"mail.identity.id2.htmlSigText\", \"Mit freundlichen Grüßen\\nAnna Berger & Co.\");\n"),
         efHTML, true,
         QStringLiteral("<html><body>Guten Tag<br><br>Mit freundlichen Grüßen<br>Anna Berger &amp; Co.</body></html>")},
        {"HTML into plain text",
         QStringLiteral("user_pref(\"mail.identity.id2.htmlSigFormat\", true);\n"
                        "user_pref(\"mail.identity.id2.htmlSigText\", \"<b>Anna Berger</b><br>Vertrieb\");\n"),
         efPlainText, true, QStringLiteral("Guten Tag\n\nAnna Berger\nVertrieb")},
        {"an attached HTML file", QStringLiteral("user_pref(\"mail.identity.id2.htmlSigText\", \"nicht diese\");\n"
                                                 "user_pref(\"mail.identity.id2.attach_signature\", true);\n"
                                                 "user_pref(\"mail.identity.id2.sig_file\", \"SIGDATEI\");\n"),
         efHTML, true, QStringLiteral("<html><body>Guten Tag<br><br><p>Anna Berger<br>Innendienst</p></body></html>")},
        {"switched off", QStringLiteral("user_pref(\"mail.identity.id2.htmlSigText\", \"Anna Berger\");\n"), efPlainText, false,
         QStringLiteral("Guten Tag")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A desktop for each case: HOME points to its folder, so the profile written below is the
        // one Senden() finds.
        MailDesktop desk;
        desk.stub(QStringLiteral("thunderbird"));
        desk.handler(QStringLiteral("thunderbird.desktop"), QStringLiteral("Thunderbird"), QStringLiteral("thunderbird"));
        // Two profiles; the installation's default is the second, whose default account's first
        // identity is id2.
        const QString tb = desk.path() + QStringLiteral("/home/.thunderbird");
        QDir(tb).mkpath(QStringLiteral("alt.default"));
        QDir(tb).mkpath(QStringLiteral("neu.default-release"));
        // The two marks disagree on purpose. Profile1 has Default=1, but the Install section names
        // neu.default-release, and that one counts; picking the other would bring "Falsches
        // Profil" into the message.
        schreiben(tb + QStringLiteral("/profiles.ini"),
                               "[Profile1]\nName=default\nIsRelative=1\nPath=alt.default\nDefault=1\n\n"
                               "[Profile0]\nName=default-release\nIsRelative=1\nPath=neu.default-release\n\n"
                               "[Install4F96D1932A9F858E]\nDefault=neu.default-release\nLocked=1\n");
        schreiben(tb + QStringLiteral("/alt.default/prefs.js"),
                               "user_pref(\"mail.accountmanager.defaultaccount\", \"account1\");\n"
                               "user_pref(\"mail.account.account1.identities\", \"id1\");\n"
                               "user_pref(\"mail.identity.id1.htmlSigText\", \"Falsches Profil\");\n");
        const QString datei = tb + QStringLiteral("/neu.default-release/signatur.html");
        schreiben(datei, "<p>Anna Berger<br>Innendienst</p>");
        // The way to the signature: defaultaccount gives account3, its identities are id2,id5, and
        // the first of them leads to the mail.identity.id2 lines of the case.
        schreiben(tb + QStringLiteral("/neu.default-release/prefs.js"),
                               (QStringLiteral("// Mozilla User Preferences\n"
                                               "user_pref(\"mail.accountmanager.defaultaccount\", \"account3\");\n"
                                               "user_pref(\"mail.account.account3.identities\", \"id2,id5\");\n") +
                                QString(f.prefs).replace(sigDatei, datei))
                                   .toUtf8());

        ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
        TEmailVersand versand;
        versand.Nachricht.enEmpfaenger << QStringLiteral("info@mueller-haustechnik.example");
        versand.Nachricht.enBetreff = QStringLiteral("Angebot");
        versand.Nachricht.enText = QStringLiteral("Guten Tag");
        versand.Nachricht.enFormat = f.format;
        versand.Einstellungen.SignaturVerwenden = f.verwenden;
        ASSERT_EQ(versand.Senden(), 0);
        // value(1) yields an empty text when the argument is missing, so a stub that was never
        // called shows up as a failed comparison and not as an index out of range.
        const auto felder = composeFields(desk.args(QStringLiteral("thunderbird")).value(1));
        EXPECT_EQ(QString::fromUtf8(testsupport::readFile(felder.value(QStringLiteral("message")))), f.erwartet);
    }
}

TEST(EmailVersand, UngueltigeAdressenWerdenGemeldetUndDieMailGehtTrotzdem)
{
    MailDesktop desk;
    desk.stub(QStringLiteral("thunderbird"));
    // No handler, but Thunderbird on PATH.
    desk.handler(QString(), QString(), QString());
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    // Three kinds of refusal: no domain, an apostrophe, a comma. The apostrophe passes
    // EmailAdresseGueltig(), as the table above shows with a similar address, but in the quoted,
    // comma-separated to field both characters would be separators.
    versand.Nachricht.enEmpfaenger << QStringLiteral("kaputt@") << QStringLiteral("o'neil@firma.de")
                                   << QStringLiteral("a,b@firma.de");
    versand.Nachricht.enBetreff = QStringLiteral("Hallo");
    ASSERT_EQ(versand.Senden(), 0);
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Folgende E-Mailadressen sind ungültig und wurden nicht berücksichtigt:\n\r\n\r"
                                                  "kaputt@\no'neil@firma.de\na,b@firma.de"));
    const auto f = composeFields(desk.args(QStringLiteral("thunderbird")).value(1));
    // No recipient is left, so the field is missing altogether instead of being empty; likewise
    // there is no message file when there is no text.
    EXPECT_FALSE(f.contains(QStringLiteral("to")));
    EXPECT_EQ(f.value(QStringLiteral("format")), QStringLiteral("text"));
    EXPECT_FALSE(f.contains(QStringLiteral("message")));
}

TEST(EmailVersand, BetreffMitZeilenumbruchWirdAbgelehnt)
{
    MailDesktop desk;
    desk.stub(QStringLiteral("thunderbird"));
    desk.handler(QStringLiteral("thunderbird.desktop"), QStringLiteral("Thunderbird"), QStringLiteral("thunderbird"));
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("a@firma.de");
    // A line break could start a further header line, here a Bcc, so the whole mail is refused and
    // not just the subject shortened.
    versand.Nachricht.enBetreff = QStringLiteral("Hallo\nBcc: x@boese.de");
    EXPECT_EQ(versand.Senden(), 251);
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_TRUE(answers.last().text.startsWith(QStringLiteral("Beim E-Mailversand ist ein Fehler aufgetreten!")));
    EXPECT_EQ(desk.args(QStringLiteral("thunderbird"), 300), QStringList{QStringLiteral("<not called>")});
}

TEST(EmailVersand, AndererMailprogrammGehtUeberXdgEmail)
{
    MailDesktop desk;
    desk.stub(QStringLiteral("evolution"));
    desk.stub(QStringLiteral("xdg-email"));
    desk.handler(QStringLiteral("org.gnome.Evolution.desktop"), QStringLiteral("Evolution"), QStringLiteral("evolution"));
    TempFolder files;
    const QString anhang = files.write(QStringLiteral("Angebot.pdf"), "x");
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("info@mueller-haustechnik.example") << QStringLiteral("-x@firma.de");
    versand.Nachricht.enCCEmpfaenger << QStringLiteral("cc@firma.de");
    versand.Nachricht.enBetreff = QStringLiteral("Angebot");
    versand.Nachricht.enText = QStringLiteral("<p>Guten Tag</p>");
    versand.Nachricht.enFormat = efHTML;
    versand.Nachricht.enAnhaenge << anhang;
    ASSERT_EQ(versand.Senden(), 0);
    // The client is known after Senden(); its name matches the Name line of the desktop file that
    // handler() wrote.
    ASSERT_NE(versand.AktuellerEMailClient(), nullptr);
    EXPECT_EQ(versand.AktuellerEMailClient()->ClientBezeichnung(), QStringLiteral("Evolution"));
    const QStringList args = desk.args(QStringLiteral("xdg-email"));
    // Two arguments in all: recipients, subject and files share the one mailto: address, so none
    // of them stands on its own.
    ASSERT_EQ(args.size(), 2) << args.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(args[0], QStringLiteral("--utf8"));
    // An address that starts like an option arrives too: it stands in the mailto: address.
    EXPECT_EQ(mailtoWerte(args, QStringLiteral("to")),
              (QStringList{QStringLiteral("info@mueller-haustechnik.example"), QStringLiteral("-x@firma.de")}));
    EXPECT_EQ(mailtoWerte(args, QStringLiteral("cc")), QStringList{QStringLiteral("cc@firma.de")});
    EXPECT_EQ(mailtoWerte(args, QStringLiteral("subject")), QStringList{QStringLiteral("Angebot")});
    // The user's attachment comes first and the text file is added after it; the next test relies
    // on the same order.
    const QStringList anhaenge = mailtoWerte(args, QStringLiteral("attach"));
    ASSERT_EQ(anhaenge.size(), 2) << args.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QFileInfo(anhaenge[0]).fileName(), QStringLiteral("Angebot.pdf"));
    // The text, as plain text, in a file of its own.
    EXPECT_EQ(QFileInfo(anhaenge[1]).fileName(), QStringLiteral("Nachricht.txt"));
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(anhaenge[1])).trimmed(), QStringLiteral("Guten Tag"));
    // last() is evaluated on failure alone, as GoogleTest builds the message only then; with no
    // request there would be nothing to return.
    EXPECT_TRUE(answers.requests().isEmpty()) << answers.last().text.toStdString();
}

// Every local user reads a program's command line (ps, /proc): the text of a message handed
// through xdg-email stands on none, neither on xdg-email's nor as a mailto: body. It goes in a
// file only the user reads, attached to the message; an attachment of the same name stays.
TEST(EmailVersand, DerTextEinerMailUeberXdgEmailStehtAufKeinerBefehlszeile)
{
    MailDesktop desk;
    desk.stub(QStringLiteral("geary"));
    desk.stub(QStringLiteral("xdg-email"));
    desk.handler(QStringLiteral("org.gnome.Geary.desktop"), QStringLiteral("Geary"), QStringLiteral("geary"));
    TempFolder files;
    // Has the very name the program gives to its own text file, so one of the two could overwrite
    // the other in the hand-over folder.
    const QString gleichnamig = files.write(QStringLiteral("Nachricht.txt"), "Anhang des Kunden");
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("info@mueller-haustechnik.example");
    versand.Nachricht.enBetreff = QStringLiteral("Fehlerprotokoll");
    const QString text = QStringLiteral("Kunde Müller, IBAN DE89 3704 0044 0532 0130 00\nZweite Zeile");
    versand.Nachricht.enText = text;
    versand.Nachricht.enAnhaenge << gleichnamig;
    ASSERT_EQ(versand.Senden(), 0);
    const QStringList args = desk.args(QStringLiteral("xdg-email"));
    for (const QString &a : args) {
        EXPECT_FALSE(a.contains(QStringLiteral("IBAN"))) << a.toStdString();
        EXPECT_FALSE(a.contains(QStringLiteral("Zweite Zeile"))) << a.toStdString();
    }
    EXPECT_FALSE(args.contains(QStringLiteral("--body")));
    const QStringList anhaenge = mailtoWerte(args, QStringLiteral("attach"));
    ASSERT_EQ(anhaenge.size(), 2) << args.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(anhaenge[0])), QStringLiteral("Anhang des Kunden"));
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(anhaenge[1])), text);
    // Qt reports the current user's rights in addition to the owner's. Masking out ReadUser and
    // WriteUser leaves the owner's read and write, and any group or other bit would break the
    // equality.
    EXPECT_EQ(QFileInfo(anhaenge[1]).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(answers.requests().isEmpty());
}

// The mail program reads its copies later: they stay in the user's cache, for the user alone,
// and a folder older than seven days goes with the next e-mail.
TEST(EmailVersand, DieKopienFuerDasMailprogrammSiehtNurDerBenutzerUndAlteGehenNachSiebenTagen)
{
    MailDesktop desk;
    desk.stub(QStringLiteral("geary"));
    desk.stub(QStringLiteral("xdg-email"));
    desk.handler(QStringLiteral("org.gnome.Geary.desktop"), QStringLiteral("Geary"), QStringLiteral("geary"));
    // Has to come after desk, because the cache location follows the XDG_CACHE_HOME set there.
    const QString basis = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Mailversand");
    auto alterOrdner = [&](const QString &name, int stunden) {
        const QString ordner = basis + QLatin1Char('/') + name;
        QDir().mkpath(ordner);
        QFile f(ordner + QStringLiteral("/Rechnung.pdf"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // The age is set last: creating Rechnung.pdf changes the folder's own modification time
        // and would make it new again.
        const qint64 zeit = QDateTime::currentDateTime().addSecs(-3600 * stunden).toSecsSinceEpoch();
        const struct timeval zeiten[2] = {{time_t(zeit), 0}, {time_t(zeit), 0}};
        EXPECT_EQ(::utimes(QFile::encodeName(ordner).constData(), zeiten), 0);
        return ordner;
    };
    // One hour on either side of seven days: 169 hours goes, 167 hours stays.
    const QString ueberSiebenTage = alterOrdner(QStringLiteral("alt"), 7 * 24 + 1);
    const QString unterSiebenTagen = alterOrdner(QStringLiteral("neu"), 7 * 24 - 1);
    TempFolder files;
    const QString anhang = files.write(QStringLiteral("Rechnung.pdf"), "%PDF");
    // The source is readable for group and others, so the narrow rights of the copy cannot simply
    // be taken over from it.
    QFile::setPermissions(anhang, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("info@mueller-haustechnik.example");
    versand.Nachricht.enAnhaenge << anhang;
    ASSERT_EQ(versand.Senden(), 0);
    const QStringList args = desk.args(QStringLiteral("xdg-email"));
    const QStringList anhaenge = mailtoWerte(args, QStringLiteral("attach"));
    ASSERT_EQ(anhaenge.size(), 1) << args.join(QLatin1Char('|')).toStdString();
    const QString kopie = anhaenge.first();
    EXPECT_NE(kopie, anhang);
    EXPECT_EQ(testsupport::readFile(kopie), "%PDF");
    EXPECT_EQ(testsupport::modeText(kopie), QStringLiteral("rw-------"));
    EXPECT_EQ(testsupport::modeText(QFileInfo(kopie).absolutePath()), QStringLiteral("rwx------"));
    // The folder already exists before the mail is sent, made by alterOrdner() with the process's
    // default rights, so sending has to narrow an existing folder and not just create a private
    // one.
    EXPECT_EQ(testsupport::modeText(basis), QStringLiteral("rwx------"));
    EXPECT_FALSE(QFileInfo::exists(ueberSiebenTage));
    EXPECT_TRUE(QFileInfo::exists(unterSiebenTagen));
}

TEST(EmailVersand, FehlerDesMailprogrammsGibt251MitDetails)
{
    MailDesktop desk;
    desk.stub(QStringLiteral("evolution"));
    desk.stub(QStringLiteral("xdg-email"), QStringLiteral("echo 'kein Programm' >&2\nexit 4\n"));
    desk.handler(QStringLiteral("evolution.desktop"), QStringLiteral("Evolution"), QStringLiteral("evolution"));
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("a@firma.de");
    EXPECT_EQ(versand.Senden(), 251);
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_TRUE(answers.last().text.contains(QStringLiteral("Beim E-Mailversand ist ein Fehler aufgetreten!")));
    EXPECT_TRUE(answers.last().text.contains(QStringLiteral("Exitcode 4")));
    EXPECT_TRUE(answers.last().text.contains(QStringLiteral("kein Programm")));
    EXPECT_TRUE(versand.Nachricht.enEmpfaenger.isEmpty());
}

TEST(EmailVersand, OhneMailprogrammText27UndDieNachrichtBleibt)
{
    MailDesktop desk;
    desk.handler(QString(), QString(), QString());
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("a@firma.de");
    versand.Nachricht.enAnhaenge << QStringLiteral("/tmp/x.pdf");
    EXPECT_EQ(versand.Senden(), 249);
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_TRUE(answers.last().text.startsWith(QStringLiteral("Es wurde kein E-Mail-Programm gefunden."))) << answers.last().text.toStdString();
    EXPECT_TRUE(answers.last().text.contains(QStringLiteral("xdg-email")));
    EXPECT_FALSE(answers.last().text.contains(QStringLiteral("MAPI")));
    // Nothing was handed over, so the message is kept and can be sent once a program is set up.
    EXPECT_EQ(versand.Nachricht.enEmpfaenger, QStringList{QStringLiteral("a@firma.de")});
    EXPECT_EQ(versand.Nachricht.enAnhaenge, QStringList{QStringLiteral("/tmp/x.pdf")});
    EXPECT_EQ(versand.AktuellerEMailClient(), nullptr);
}

// A desktop without any mail program: the real xdg-email tries its list of programs and gives up
// with a page of output. The user gets the short message of what to set up; the page goes to the
// ErrorLog.
TEST(EmailVersand, OhneMailprogrammGibtXdgEmailAufUndDieAusgabeGehtInsErrorLog)
{
    const QString xdgEmail = QStringLiteral("/usr/bin/xdg-email");
    if (!QFileInfo(xdgEmail).isExecutable())
        GTEST_SKIP() << "xdg-utils not installed";
    MailDesktop desk;
    desk.handler(QString(), QString(), QString());
    // The text browsers xdg-open falls back to, present here as failing ones: no mail program at all.
    for (const char *browser : {"www-browser", "links2", "elinks", "links", "lynx", "w3m"})
        desk.stub(QString::fromLatin1(browser), QStringLiteral("exit 1\n"));
    ASSERT_TRUE(QFile::link(xdgEmail, desk.bin() + QStringLiteral("/xdg-email")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin/xdg-open"), desk.bin() + QStringLiteral("/xdg-open")));
    // The real script needs the system's tools, so the system folders join PATH. The desktop's bin
    // stays in front, where its xdg-mime and browsers hide the installed ones.
    qputenv("PATH", (desk.bin() + QStringLiteral(":/usr/bin:/bin")).toUtf8());
    // Saved and put back by hand, since MailDesktop does not look after DISPLAY. Without a display
    // the script cannot start a graphical program.
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    qunsetenv("BROWSER");
    TFehlerProtokoll log;
    log.EinstellungenSetzen(desk.path() + QStringLiteral("/ErrorLog/"), QStringLiteral("3.0.0.1"), true);

    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("a@firma.de");
    // xdg-email was found and ran, yet its exit code 3 gives the same 249 as a missing program.
    // The stub that exits with 4 further up gives 251.
    EXPECT_EQ(versand.Senden(), 249);
    if (!display.isEmpty())
        qputenv("DISPLAY", display);
    ASSERT_EQ(answers.requests().size(), 1);
    const QString text = answers.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Es wurde kein E-Mail-Programm gefunden. Bitte richten Sie in Ihrer "
                                               "Arbeitsumgebung ein Standard-E-Mail-Programm ein")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\"E-Mail\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("xdg-open"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("not found"))) << text.toStdString();
    EXPECT_LT(text.count(QLatin1Char('\n')), 5);
    const QString eintrag = QString::fromUtf8(testsupport::readFile(log.LetzteDatei()));
    EXPECT_TRUE(eintrag.contains(QStringLiteral("xdg-email: Exitcode 3"))) << eintrag.toStdString();
    EXPECT_TRUE(eintrag.contains(QStringLiteral("no method available"))) << eintrag.toStdString();
}

// No mail program set for the desktop: xdg-email hands the message on.
TEST(EmailVersand, OhneEingerichtetesProgrammGehtEsUeberXdgEmail)
{
    MailDesktop desk;
    desk.handler(QString(), QString(), QString());
    // The difference to the 249 test with no programs is this stub: a working xdg-email is enough,
    // even when no handler is named.
    desk.stub(QStringLiteral("xdg-email"));
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger << QStringLiteral("a@firma.de");
    versand.Nachricht.enBetreff = QStringLiteral("Rechnung");
    ASSERT_EQ(versand.Senden(), 0);
    EXPECT_TRUE(answers.requests().isEmpty()) << answers.last().text.toStdString();
    const QStringList args = desk.args(QStringLiteral("xdg-email"));
    ASSERT_FALSE(args.isEmpty());
    EXPECT_EQ(mailtoWerte(args, QStringLiteral("to")), QStringList{QStringLiteral("a@firma.de")});
    EXPECT_EQ(mailtoWerte(args, QStringLiteral("subject")), QStringList{QStringLiteral("Rechnung")});
}

// The subject as a person types it reaches the mail program through the real xdg-email unchanged:
// a backslash, "-n", quotes or a command in "$(...)" are text, and nothing runs.
TEST(EmailVersand, DerBetreffKommtDurchXdgEmailUnveraendertAn)
{
    const QString xdgEmail = QStringLiteral("/usr/bin/xdg-email");
    if (!QFileInfo(xdgEmail).isExecutable())
        GTEST_SKIP() << "xdg-utils not installed";
    MailDesktop desk;
    desk.stub(QStringLiteral("evolution"));
    desk.handler(QStringLiteral("org.gnome.Evolution.desktop"), QStringLiteral("Evolution"), QStringLiteral("evolution"));
    ASSERT_TRUE(QFile::link(xdgEmail, desk.bin() + QStringLiteral("/xdg-email")));
    // xdg-email hands its finished mailto: address to this hook when there is one.
    desk.stub(QStringLiteral("xdg-email-hook.sh"));
    qputenv("PATH", (desk.bin() + QStringLiteral(":/usr/bin:/bin")).toUtf8());
    // A file that a command substitution in the last subject would create if a shell ever
    // evaluated it; the check after the loop covers all subjects.
    const QString marke = desk.path() + QStringLiteral("/gelaufen");
    // The subjects target different ways of being altered: \t, \n and \c are escapes to some
    // variants of echo, a leading -n or -e is an option, and the ampersand and percent sign have a
    // meaning in a URL. arg() puts the path into both places marked %1.
    const QStringList betreffs{QStringLiteral("Ablage C:\\temp\\neu\\Rechnung"), QStringLiteral("Angebot \\c Rest"),
                               QStringLiteral("-n"), QStringLiteral("-e Preis\\tliste"),
                               QStringLiteral("\"Müller\" & 'Söhne' GmbH; 50 %"),
                               QStringLiteral("Rechnung $(touch %1) `touch %1`").arg(marke)};
    for (const QString &betreff : betreffs) {
        SCOPED_TRACE(betreff.toStdString());
        // Otherwise args() would find the record of the previous subject and return it at once.
        QFile::remove(desk.bin() + QStringLiteral("/xdg-email-hook.sh.args"));
        ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
        TEmailVersand versand;
        versand.Nachricht.enEmpfaenger << QStringLiteral("info@mueller-haustechnik.example");
        versand.Nachricht.enBetreff = betreff;
        ASSERT_EQ(versand.Senden(), 0);
        EXPECT_TRUE(answers.requests().isEmpty());
        const QStringList args = desk.args(QStringLiteral("xdg-email-hook.sh"));
        ASSERT_EQ(args.size(), 1) << args.join(QLatin1Char('|')).toStdString();
        const QUrl mailto(args[0]);
        QString subject;
        // Fully encoded, an ampersand in the subject is still %26 here, so the split finds field
        // borders alone; mid(8) skips the eight characters of "subject=".
        for (const QString &teil : mailto.query(QUrl::FullyEncoded).split(QLatin1Char('&')))
            if (teil.startsWith(QLatin1String("subject=")))
                subject = QUrl::fromPercentEncoding(teil.mid(8).toLatin1());
        EXPECT_EQ(subject.toStdString(), betreff.toStdString()) << args[0].toStdString();
        EXPECT_TRUE(args[0].contains(QStringLiteral("info@mueller-haustechnik.example"))) << args[0].toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(marke));
}

// Attachment paths and addresses as a person names them reach the mail program through the real
// xdg-email unchanged: a backslash sequence in a file or folder name, a name "-n" or "-e", an
// address that starts with "-" or holds "&", "%" or "'".
TEST(EmailVersand, AnhaengeUndAdressenKommenDurchXdgEmailUnveraendertAn)
{
    const QString xdgEmail = QStringLiteral("/usr/bin/xdg-email");
    if (!QFileInfo(xdgEmail).isExecutable())
        GTEST_SKIP() << "xdg-utils not installed";
    MailDesktop desk;
    desk.stub(QStringLiteral("evolution"));
    desk.handler(QStringLiteral("org.gnome.Evolution.desktop"), QStringLiteral("Evolution"), QStringLiteral("evolution"));
    ASSERT_TRUE(QFile::link(xdgEmail, desk.bin() + QStringLiteral("/xdg-email")));
    desk.stub(QStringLiteral("xdg-email-hook.sh"));
    qputenv("PATH", (desk.bin() + QStringLiteral(":/usr/bin:/bin")).toUtf8());
    TempFolder files;
    // The slash makes a folder: the first entry puts Rechnung \c Müller.pdf into a folder with
    // backslashes, the second a file -e into a folder -n.
    const QStringList namen{QStringLiteral("Ablage\\neu\\tb/Rechnung \\c Müller.pdf"), QStringLiteral("-n/-e"),
                            QStringLiteral("-e Preis\\tliste.ods"), QStringLiteral("Angebot 50 % & 'Söhne'.pdf")};
    QStringList anhaenge;
    // Each file contains its own name, so the comparison at the end also notices two attachments
    // being swapped.
    for (const QString &name : namen)
        anhaenge << files.write(name, name.toUtf8());
    const QStringList an{QStringLiteral("-n@firma.de"), QStringLiteral("o'neill&co@firma.de")};
    const QStringList cc{QStringLiteral("-e@firma.de")}, bcc{QStringLiteral("100%ig@firma.de")};
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    TEmailVersand versand;
    versand.Nachricht.enEmpfaenger = an;
    versand.Nachricht.enCCEmpfaenger = cc;
    versand.Nachricht.enBCEmpfaenger = bcc;
    versand.Nachricht.enBetreff = QStringLiteral("Unterlagen");
    versand.Nachricht.enAnhaenge = anhaenge;
    ASSERT_EQ(versand.Senden(), 0);
    EXPECT_TRUE(answers.requests().isEmpty()) << answers.last().text.toStdString();
    const QStringList args = desk.args(QStringLiteral("xdg-email-hook.sh"));
    ASSERT_EQ(args.size(), 1) << args.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(mailtoWerte(args, QStringLiteral("to")), an) << args[0].toStdString();
    EXPECT_EQ(mailtoWerte(args, QStringLiteral("cc")), cc) << args[0].toStdString();
    EXPECT_EQ(mailtoWerte(args, QStringLiteral("bcc")), bcc) << args[0].toStdString();
    // The mail program gets the user's private copies: each under its own name, with its content.
    const QStringList angekommen = mailtoWerte(args, QStringLiteral("attach"));
    ASSERT_EQ(angekommen.size(), namen.size()) << args[0].toStdString();
    for (qsizetype i = 0; i < namen.size(); ++i) {
        SCOPED_TRACE(namen[i].toStdString());
        EXPECT_EQ(QFileInfo(angekommen[i]).fileName(), QFileInfo(anhaenge[i]).fileName());
        EXPECT_EQ(testsupport::readFile(angekommen[i]), namen[i].toUtf8());
    }
}

TEST(EmailVersand, TextformateUndSignatur)
{
    TEmailNachricht n;
    n.enText = QStringLiteral("Text");
    n.enSignatur = QStringLiteral("Gruß");
    TEmailversandEinstellungen e;
    TVersandNachricht z;
    // Called directly, without Senden(): text and signature are joined with an empty line between
    // them. The signature is used although e is untouched, so SignaturVerwenden is on by default.
    MAPINachrichtFuellen(n, e, z);
    EXPECT_EQ(z.Text, QStringLiteral("Text\n\nGruß"));
    EXPECT_FALSE(z.Html);
    e.SignaturVerwenden = false;
    // The same z is filled again, so its Text has to be replaced and not added to.
    MAPINachrichtFuellen(n, e, z);
    EXPECT_EQ(z.Text, QStringLiteral("Text"));
    // Rich text has no flag of its own and counts as HTML.
    n.enFormat = efRichText;
    MAPINachrichtFuellen(n, e, z);
    EXPECT_TRUE(z.Html);
}

TEST(OfficeErkennung, LibreOfficeMitWriterAberOhneCalc)
{
    MailDesktop desk;
    desk.stub(QStringLiteral("soffice"), QStringLiteral("echo 'LibreOffice 7.4.7.2 40(Build:2)'\n"));
    // The suite itself and its programs are detected separately. Writer has a desktop file and is
    // reported under Word; Calc has none, so Excel is not installed although soffice is there.
    desk.desktopFile(QStringLiteral("libreoffice-writer.desktop"), QStringLiteral("LibreOffice Writer"));
    TMSOfficeSystem office;
    const TMSOfficeVersion v = office.NeuesteVersion();
    EXPECT_EQ(v.Name, QStringLiteral("LibreOffice"));
    EXPECT_FLOAT_EQ(v.InterneVersionsNummer, 7.4f);
    EXPECT_TRUE(v.Installiert);
    EXPECT_TRUE(v.Word.Installiert);
    EXPECT_EQ(v.Word.Name, QStringLiteral("LibreOffice Writer"));
    EXPECT_FALSE(v.Excel.Installiert);
    EXPECT_FALSE(v.Visio.Installiert);
}

TEST(OfficeErkennung, OhneSofficeNichtGefunden)
{
    MailDesktop desk;
    // The same desktop file as above, but without soffice it does not count: the entry alone is
    // not taken as an installed program.
    desk.desktopFile(QStringLiteral("libreoffice-writer.desktop"), QStringLiteral("LibreOffice Writer"));
    TMSOfficeSystem office;
    const TMSOfficeVersion v = office.NeuesteVersion();
    EXPECT_EQ(v.Name, QStringLiteral("nicht gefunden"));
    EXPECT_EQ(v.InterneVersionsNummer, 0.f);
    EXPECT_FALSE(v.Installiert);
    EXPECT_FALSE(v.Word.Installiert);
}
