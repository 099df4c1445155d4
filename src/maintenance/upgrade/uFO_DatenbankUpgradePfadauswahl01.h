#pragma once

// The choice of the version-1 user whose folders are used to find the source files, shown when
// the users' folders differ.

#include "uFO_DatenbankUpgradeDM.h"

#include "platform/ui/FormBase.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QAction;

class TFO_DatenbankUpgradePfadauswahl01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_DatenbankUpgradePfadauswahl01(const TQuellBenutzerPfade &Benutzer, QWidget *parent = nullptr);

    QComboBox *cxComboBoxAuswahlBenutzer;
    QLabel *cxLabelDruckvorlagenPfad;
    QLabel *cxLabelDokumentePfad;
    QLabel *cxLabelArchivPfad;
    QLabel *cxLabelExportsPfad;
    QAction *ActionUebernehmen;

    int GewaehlterBenutzer() const;

private:
    void BenutzerAnzeigen();
    TQuellBenutzerPfade m_benutzer;
};

// 0 and the user chosen with "Ok"; 254 and -102 when the dialog was closed otherwise.
std::uint8_t DatenbankUpgradePfadauswahlAnzeigen(const TQuellBenutzerPfade &Benutzer, int &BenutzerID);
