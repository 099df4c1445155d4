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
    schritte.add([](QDialog *d) {
        auto *w = fenster<TFO_BenutzerUndGruppenNeuBearbeiten01>(d);
        ASSERT_TRUE(w);
        QTest::mouseClick(w->LinkGruppeHinzufuegen1, Qt::LeftButton);
        QTableWidget *gruppen = w->cxGridBenutzerGruppen;
        QTableWidgetItem *zeile = nullptr;
        for (int r = 0; r < gruppen->rowCount(); ++r)
            if (gruppen->item(r, 0) && gruppen->item(r, 0)->text() == QStringLiteral("Versand"))
                zeile = gruppen->item(r, 0);
        ASSERT_NE(zeile, nullptr) << "no new group";
        gruppen->scrollToItem(zeile);
        QTest::mouseClick(gruppen->viewport(), Qt::LeftButton, {}, gruppen->visualItemRect(zeile).center());
        QTest::mouseClick(w->ButtonNeu, Qt::LeftButton);
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    });
    schritte.add([](QDialog *d) {
        auto *g = fenster<TFO_GruppeNeuBearbeiten01>(d);
        ASSERT_TRUE(g);
        tippen(g->cxTextEditGruppenName, QStringLiteral("Versand"));
        QTreeWidgetItem *recht = g->rechtEintrag(1000);
        ASSERT_NE(recht, nullptr);
        g->cxGridRechteListe->scrollToItem(recht);
        g->cxGridRechteListe->setFocus();
        g->cxGridRechteListe->setCurrentItem(recht);
        QTest::keyClick(g->cxGridRechteListe, Qt::Key_Space);
        ASSERT_EQ(recht->checkState(0), Qt::Checked);
        QTest::mouseClick(g->ButtonSpeichern, Qt::LeftButton);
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
