/*
 * Builds colour files for the tests and gives them an engine that works on a temporary folder.
 * fileText() makes the text from the keys of the shipped file, writePlain() and writeStored() put
 * it on disk plain or enciphered, and read() has the engine load it by name. The key file is set
 * for the whole process before the first file is enciphered, and reset at the end. Messages go to
 * the responder, where warnings() checks and counts them.
 */
#include "ColourFileFixture.h"

#include "ui/colours/ColourEngineService.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "platform/os/IniDocument.h"

#include <QDir>
#include <QFile>

// warnings() compares the whole text, so a changed word in the program's message fails the tests.
const char *const kColourWarning = "Farbeinstellungen konnten nicht geladen werden!\n"
                                   "Das Programm wird mit Übergangseinstellungen gestartet.\n\n"
                                   "Beim nächsten Programmstart wird erneut versucht, die korrekten Farbeinstellungen zu laden.";

ColourFileTest::ColourFileTest()
{
    cipherkeys::setKeyFile(m_temp.file(QStringLiteral("keys/Ferolt.key")));
    QDir().mkpath(folder());
    m_dialogs = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    engine = std::make_unique<TFarbEngine>();
    engine->setPfad(folder());
}

ColourFileTest::~ColourFileTest()
{
    // Taken down by hand, because the members would otherwise outlive the reset of the key file
    // below.
    engine.reset();
    m_dialogs.reset();
    cipherkeys::setKeyFile(QString());
}

QByteArray ColourFileTest::fileText(const QList<TestSection> &sections)
{
    const IniDocument shipped = IniDocument::fromBytes(ferolt::colours::shippedColourFile());
    QByteArray text;
    int n = 0;
    for (const TestSection &s : sections) {
        // The number counts the sections and says nothing about the class: a TLabel in second
        // place is "[TForm1]".
        text += "[TForm" + QByteArray::number(n++) + "]\n";
        QList<std::pair<QString, QString>> keys;
        // The first shipped section of the class gives the keys and their order.
        for (const QString &name : shipped.sections()) {
            if (shipped.value(name, QStringLiteral("ClassName")) == s.className) {
                keys = shipped.entries(name);
                break;
            }
        }
        // A class the shipped file does not have gets a ClassName line and the keys of "set", but
        // no Tag.
        if (keys.isEmpty())
            keys.append({QStringLiteral("ClassName"), s.className});
        // Used replacements are taken out; what is left is appended as new keys. A key that is
        // both removed and set therefore moves to the end.
        QMap<QString, QString> rest = s.set;
        for (auto &[key, value] : keys) {
            if (s.remove.contains(key))
                continue;
            if (key == QLatin1String("Tag"))
                value = QString::number(s.tag);
            if (rest.contains(key))
                value = rest.take(key);
            text += (key + QLatin1Char('=') + value).toUtf8() + '\n';
        }
        for (auto it = rest.cbegin(); it != rest.cend(); ++it)
            text += (it.key() + QLatin1Char('=') + it.value()).toUtf8() + '\n';
        text += '\n';
    }
    return text;
}

QString ColourFileTest::writePlain(const QString &name, const QByteArray &text) const
{
    QFile f(path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    return path(name);
}

QString ColourFileTest::writeStored(const QString &name, const QByteArray &text) const
{
    EXPECT_EQ(writeEncipheredFile(path(name), text), 0);
    return path(name);
}

int ColourFileTest::read(const QString &name) { return engine->LeseIniDateiAus(name); }

int ColourFileTest::warnings() const
{
    int n = 0;
    // Any other message fails the checks but is counted too, so no message goes unnoticed.
    for (const auto &r : m_dialogs->requests()) {
        EXPECT_EQ(r.caption, QStringLiteral("Warnung..."));
        EXPECT_EQ(r.text, QString::fromUtf8(kColourWarning));
        EXPECT_EQ(r.icon, ferolt::ui::DialogIcon::Warning);
        ++n;
    }
    return n;
}
