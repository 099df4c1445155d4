#pragma once

// The lookup dialogs on the demo company: a fresh demo database per test with its session data,
// every right granted but the refused ones, windows run by steps and left through "Abbrechen",
// and the dialogs' clock in 2026.

#include "DemoCompany.h"
#include "ModalSteps.h"
#include "OwnTransactionRead.h"

#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QLineEdit;

class DemoDialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <typename Fenster>
    void imFenster(std::function<void(Fenster *)> step)
    {
        schritte.add([step = std::move(step)](QDialog *d) {
            auto *w = qobject_cast<Fenster *>(d);
            EXPECT_NE(w, nullptr) << d->metaObject()->className();
            step(w);
            if (d->isVisible() && w)
                w->abbrechenAction()->trigger();
        });
    }
    // Types as a person does (umlauts too) and leaves the edit with Tab.
    static void tippen(QLineEdit *e, const QString &text);
    void sql(const QString &statement, db::FbTransaction *t = nullptr);
    // Read in a transaction of its own (what another workstation sees).
    QVariant wert(const QString &select);
    db::FbConnection &verbindung() const;
    ferolt::ui::ScriptedResponder &dialoge() const { return firma->dialoge; }

    testsupport::ModalSteps schritte;
    std::unique_ptr<testsupport::DemoCompany> firma;
    QStringList verweigert;
};
