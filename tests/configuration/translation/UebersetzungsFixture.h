#pragma once

// The demo company opened with its lookup lists and every right but the refused ones, a second
// connection for locks, and the translation dialog run with a scripted window.

#include "DemoCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "configuration/translation/uFO_UebersetzungNeuBearbeitenDM.h"

#include <QSet>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace db {
class FbConnection;
class FbQuery;
class FbTransaction;
}

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class UebersetzungTest : public ::testing::Test
{
protected:
    using DM = ferolt::translation::TFO_UebersetzungNeuBearbeitenDM;

    void SetUp() override;
    void TearDown() override;

    // Runs the dialog; the window step gets the module and returns the modal result.
    int bearbeiten(std::function<int(DM &)> fenster, TUebersetzungsOptionen o = {}, db::FbTransaction *t = nullptr);
    // The first column of the first row, read through the second connection (committed data).
    QVariant gelesen(const QString &select);
    // The same through a transaction (the caller's).
    QVariant gelesenIn(db::FbTransaction *t, const QString &select);
    void sql(const QString &statement);
    db::FbConnection &zweite();
    // Puts the current page (and group) on and loads it.
    static db::FbQuery &seite(DM &dm, TUebersetzungsTyp typ, int gruppe = 255);
    // Positions the page's query on a row and sets columns (edit state).
    static db::FbQuery &setzen(DM &dm, int id, const QList<QPair<QString, QVariant>> &werte);
    // Rows of SYS_USER_LOCKINGS.
    int sperren(const QString &tabelle);

    testsupport::DemoCompany firma;
    QSet<QString> rechte;
    std::unique_ptr<db::FbConnection> m_zweite;
    bool fensterGezeigt = false;
};
