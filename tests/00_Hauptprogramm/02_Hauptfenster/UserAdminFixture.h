#pragma once

// A main data module on a fresh company database with a group "Vertrieb" (5) and two users:
// "Müller" (1, password "Geheim") in group 5 and the Administrator (-102, "Start 123") logged
// on. The user list the windows reload is `liste`; dialogs are answered by `dialoge`.

#include "FreshDatabase.h"
#include "ModalSteps.h"

#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using testsupport::ModalSteps;

template <class T>
T *as(QDialog *d)
{
    T *t = qobject_cast<T *>(d);
    EXPECT_NE(t, nullptr) << (d ? d->metaObject()->className() : "no dialog");
    return t;
}

class UserAdminTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement in a transaction of its own, committed.
    void ausfuehren(const QString &sql);
    // Integer of the first row of a query on a fresh attachment; -9999 without a row.
    int zahl(const QString &sql);
    QString text(const QString &sql);
    // Logs a user on as the program does (list entry copied, rights loaded).
    void anmelden(const QString &name, const QString &kennwort);
    void rechteGeben(int gruppe, const QList<int> &rechte);
    // The lock of the record as another workstation's editor holds it (Anna Admin at PLATZ-B):
    // its lock row, held by the returned open transaction on the attachment.
    std::unique_ptr<db::FbTransaction> sperreAndererArbeitsplatz(db::FbConnection &andere, const QString &tabelle, int id);
    QSet<int> rechteDerGruppe(int gruppe);
    // 6 "Lager" with an ordinary right and user 7 (Berg); 8 "Leer" with none; 9 "Verwaltung" with
    // the rights management and the ordinary right.
    void gruppenMitBerg()
    {
        ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (6, 'Lager')"));
        ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (8, 'Leer')"));
        ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (9, 'Verwaltung')"));
        ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Berg', 'berg', 6, 0)"));
        rechteGeben(6, {1000});
        rechteGeben(9, {3100, 3102, 3104, 1000});
    }

    testsupport::TempFolder programmOrdner;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    TBenutzerListe liste;
};
