/*
 * Queues the steps that click and type through three dialogs to create a group with rights and one
 * user in it. The steps stand in the order the dialogs open, not the order they finish: the first
 * is still inside its click when the second or third handles the editor that click opened. Nothing
 * happens until the caller opens the users-and-groups window, and the caller has to keep the step
 * list alive until then.
 */
#include "VersandBenutzer.h"

#include "MainWindowFixture.h"
#include "ModalSteps.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_GruppeNeuBearbeiten01.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A wrong or missing dialog is recorded as a non-fatal failure and comes back as null, so each
// step asserts the result before using it.
template <class T>
T *fenster(QDialog *d)
{
    T *t = qobject_cast<T *>(d);
    EXPECT_NE(t, nullptr) << (d ? d->metaObject()->className() : "kein Dialog");
    return t;
}

} // namespace

void versandGruppeMitBenutzerSchritte(testsupport::ModalSteps &schritte, const QString &vorname, const QString &nachname,
                                      const QString &benutzername, const QString &kennwort)
{
    gruppeMitBenutzerSchritte(schritte, QStringLiteral("Versand"), {1000}, vorname, nachname, benutzername, kennwort);
}

void gruppeMitBenutzerSchritte(testsupport::ModalSteps &schritte, const QString &gruppe, const QList<int> &rechte,
                               const QString &vorname, const QString &nachname, const QString &benutzername,
                               const QString &kennwort)
{
    // Names and rights are captured by copy, because the steps run after this function has
    // returned and its reference parameters may be gone.
    schritte.add([gruppe](QDialog *d) {
        auto *w = fenster<TFO_BenutzerUndGruppenNeuBearbeiten01>(d);
        ASSERT_TRUE(w);
        QTest::mouseClick(w->LinkGruppeHinzufuegen1, Qt::LeftButton);
        QTableWidget *gruppen = w->cxGridBenutzerGruppen;
        QTableWidgetItem *zeile = nullptr;
        // The group editor has closed by now, so its row is looked up by the label in column 0.
        // With equal labels the last row wins.
        for (int r = 0; r < gruppen->rowCount(); ++r)
            if (gruppen->item(r, 0) && gruppen->item(r, 0)->text() == gruppe)
                zeile = gruppen->item(r, 0);
        ASSERT_NE(zeile, nullptr) << "no new group";
        // The click below goes to viewport coordinates, so the row must be scrolled into view
        // first.
        gruppen->scrollToItem(zeile);
        QTest::mouseClick(gruppen->viewport(), Qt::LeftButton, {}, gruppen->visualItemRect(zeile).center());
        QTest::mouseClick(w->ButtonNeu, Qt::LeftButton);
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    });
    schritte.add([gruppe, rechte](QDialog *d) {
        auto *g = fenster<TFO_GruppeNeuBearbeiten01>(d);
        ASSERT_TRUE(g);
        tippen(g->cxTextEditGruppenName, gruppe);
        for (const int id : rechte) {
            QTreeWidgetItem *recht = g->rechtEintrag(id);
            ASSERT_NE(recht, nullptr) << id;
            g->cxGridRechteListe->scrollToItem(recht);
            g->cxGridRechteListe->setFocus();
            g->cxGridRechteListe->setCurrentItem(recht);
            // Space toggles the tick, so an id listed twice would be unticked again and fail the
            // check below.
            QTest::keyClick(g->cxGridRechteListe, Qt::Key_Space);
            ASSERT_EQ(recht->checkState(0), Qt::Checked) << id;
        }
        QTest::mouseClick(g->ButtonSpeichern, Qt::LeftButton);
        // A refused save would leave the editor open.
        EXPECT_FALSE(g->isVisible());
    });
    schritte.add([=](QDialog *d) {
        auto *e = fenster<TFO_BenutzerNeuBearbeiten01>(d);
        ASSERT_TRUE(e);
        tippen(e->cxDBTextEditVorname, vorname);
        tippen(e->cxDBTextEditNachname, nachname);
        tippen(e->cxDBTextEditBenutzername, benutzername);
        tippen(e->cxDBTextEditKennwort, kennwort);
        tippen(e->cxTextEditKennwortBestaetigung, kennwort);
        QTest::mouseClick(e->ButtonSpeichern, Qt::LeftButton);
        EXPECT_FALSE(e->isVisible());
    });
}
