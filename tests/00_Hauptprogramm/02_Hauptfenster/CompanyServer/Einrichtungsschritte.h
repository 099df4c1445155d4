#pragma once

#include "00_Hauptprogramm/02_Hauptfenster/uFO_NetzwerkEinrichtungsDialogAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

// The network set-up clicked and typed through to its summary as a person does: the server's
// address, the shared data folder, the program user's password (empty: the stored one) and SYSDBA's.
inline void einrichtungBisZurZusammenfassung(TFO_NetzwerkEinrichtungsDialogAnzeigen01 &z, const QString &adresse,
                                             const QString &daten, const QString &kennwort, const QString &sysdba)
{
    QTest::mouseClick(z.ButtonWeiter, Qt::LeftButton);
    QTest::mouseClick(z.cxRadioButtonBenutzerdefiniert, Qt::LeftButton);
    QTest::keyClicks(z.cxTextEditServerAdresse, adresse);
    QTest::mouseClick(z.ButtonWeiter, Qt::LeftButton);
    if (z.Seite() != 2)
        return;
    QTest::keyClicks(z.cxTextEditDatenlaufwerk, daten);
    QTest::keyClicks(z.EditDatenbankKennwort, kennwort);
    QTest::keyClicks(z.EditSysdbaKennwort, sysdba);
    QTest::mouseClick(z.ButtonWeiter, Qt::LeftButton);
}
