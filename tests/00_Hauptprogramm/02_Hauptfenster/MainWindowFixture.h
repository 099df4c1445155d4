#pragma once

// A program folder with the demo installation (Ferolt.fip, Ferolt.ini, the demo company in slot
// 0) and a main window on it, offscreen, with every dialog answered by a script.

#include "TestFiles.h"

#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>
#include <memory>

class QString;
class QWidget;
class TFO_HauptFenster01;

// Types into a field as a person does: into it, all of it selected, the text.
void tippen(QWidget *feld, const QString &text);

class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Before the window exists: a statement on the demo database, as its owner.
    void demoAusfuehren(const QString &sql);
    // A copy of the demo database as company slot n with that name.
    void mandantHinzufuegen(int n, const QString &name);
    // Automatic logon of the Administrator with the initial password.
    void automatischeAnmeldung();
    // Creates and shows the window (the first showing runs the start).
    void starten();
    // Logs on from the logon area; true when the logon area was left.
    bool anmelden(const QString &name, const QString &kennwort);
    // The same by keyboard: name and password typed, then Return; false without the logon area.
    static bool anmeldenTippen(const QString &name, const QString &kennwort);
    // Runs pending events, so the idle work of the window happens.
    static void leerlauf();
    QString iniDatei() const;
    // The first column of the first row in the database of company slot n, read on a fresh
    // attachment (what is committed); "<keine Zeile>" when there is none.
    QString datenbankWert(int slot, const QString &sql) const;

    testsupport::TempFolder ordner;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    std::unique_ptr<TFO_HauptFenster01> fenster;
};
