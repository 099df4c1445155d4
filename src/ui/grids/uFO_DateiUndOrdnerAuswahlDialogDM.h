#pragma once

// The one entry of every place that asks for files or folders: the parameter record goes into the
// data module, the file-and-folder dialog or the folder dialog is shown modally, and the chosen
// entries come back.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QObject>
#include <memory>

class QWidget;
class TSteuerElementFeldNamenZuOrdnung;

// Carries the parameters into a dialog and its result out of it; one while a dialog is open.
class TFO_DateiUndOrdnerAuswahlDialogDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_DateiUndOrdnerAuswahlDialogDM(QObject *parent = nullptr);
    ~TFO_DateiUndOrdnerAuswahlDialogDM() override;

    // The dialogs accept every choice: no field is checked.
    QString DatensatzPruefung();

    TOeffnenDialogEingabeParameter ZuVerwendendenEingabeParameter;
    TDateiSystemEintraege AusgewaehlteDateiSystemEintraege;
    QString AusgewaehlterDateiFilter;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> SteuerElementZuordnung;
};

// 0 when the user chose (the entries, the first path and the filter are set; the first path only
// when there is an entry); 255 when he cancelled (nothing is touched). The request goes through the
// dialog seam: a test's responder answers it with the chosen paths, without a window.
quint8 DateiUndOrdnerAuswahlDialogAnzeigen(const TOeffnenDialogEingabeParameter &Parameter,
                                           TDateiSystemEintraege &Eintraege, QString &ErsterPfad,
                                           QString &AusgewaehlterFilter, QWidget *owner = nullptr);
