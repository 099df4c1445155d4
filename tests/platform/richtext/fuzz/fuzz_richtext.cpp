// Runs the reader of the stored rich-text form over mutated texts: damaged bytes end in a refusal
// or a partial document, never in a crash; what the writer makes of the result reads back.
#include "platform/richtext/RichTextFormat.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdint>
#include <cstdlib>

namespace {
// Seed texts from the writer: formatted runs, a list, alignment and the program's own run properties.
void writeSeeds(const QString &folder)
{
    QDir().mkpath(folder);
    auto put = [&](const char *name, const QTextDocument &doc) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(ferolt::richtext::toBytes(doc));
    };
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(12);
    bold.setFontFamilies({QStringLiteral("Arial")});
    c.insertText(QStringLiteral("Sehr geehrte "), bold);
    QTextCharFormat variable;
    variable.setProperty(ferolt::richtext::TextVariableCode, QStringLiteral("[Anrede]"));
    variable.setProperty(ferolt::richtext::ProtectedRun, true);
    variable.setForeground(Qt::blue);
    c.insertText(QStringLiteral("Frau Huber"), variable);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setIndent(1);
    centred.setTopMargin(4);
    c.insertBlock(centred);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontUnderline(true);
    c.insertText(QStringLiteral("Zahlbar\tin 14 Tagen"), italic);
    c.insertBlock();
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    c.createList(list);
    c.insertText(QStringLiteral("erste Position"));
    c.insertBlock();
    c.insertText(QStringLiteral("zweite Position"));
    put("letter.xml", doc);
    QTextDocument plain;
    plain.setPlainText(QStringLiteral("Nur Text\nzweite Zeile"));
    put("plain.xml", plain);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    if (const char *seeds = std::getenv("RICHTEXT_FUZZ_SEEDS"))
        writeSeeds(QString::fromLocal8Bit(seeds));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    ferolt::richtext::fromBytes(bytes, doc);
    QTextDocument again;
    if (!ferolt::richtext::fromBytes(ferolt::richtext::toBytes(doc), again))
        std::abort();
    (void)ferolt::richtext::toPlainText(bytes);
    return 0;
}
