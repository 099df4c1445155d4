#pragma once

#include "ui/colours/uUN_FarbEngine.h"

#include "TestFiles.h"
#include "platform/ui/DialogSeam.h"

#include <QMap>
#include <QString>
#include <gtest/gtest.h>
#include <memory>

// One section of a test colour file: the keys of the shipped file's section of the class, with
// some values replaced ("" keeps the key with an empty value) and some keys removed.
struct TestSection
{
    TestSection(QString klasse, int t = 0, QMap<QString, QString> werte = {}, QStringList ohne = {})
        : className(std::move(klasse)), tag(t), set(std::move(werte)), remove(std::move(ohne))
    {
    }
    QString className;
    int tag = 0;
    QMap<QString, QString> set;
    QStringList remove;
};

// A colour folder in a temporary folder, the installation's cipher key beside it, an engine on
// the folder and a responder that answers every message.
class ColourFileTest : public ::testing::Test
{
protected:
    ColourFileTest();
    ~ColourFileTest() override;

    QString folder() const { return m_temp.path() + QStringLiteral("/Colors/"); }
    QString path(const QString &name) const { return folder() + name; }
    // A plain colour file of the sections, named "[TForm0]", "[TForm1]", ...
    static QByteArray fileText(const QList<TestSection> &sections);
    QString writePlain(const QString &name, const QByteArray &text) const;
    QString writeStored(const QString &name, const QByteArray &text) const;
    int read(const QString &name);
    // The warnings shown so far.
    int warnings() const;

    testsupport::TempFolder m_temp;
    std::unique_ptr<ferolt::ui::ScriptedResponder> m_dialogs;
    std::unique_ptr<TFarbEngine> engine;
};

extern const char *const kColourWarning;
