/*
 * Declares the dialog for choosing data sheet contents and the object it shares with its caller.
 * The caller's options travel in through that object and are worked on by reference. The free
 * function at the end wraps the exchange and reports the outcome as a number.
 */
#pragma once

// Which sub-lists a data sheet of customers, suppliers or products contains; the boxes are kept
// per user when the user confirms.

#include "platform/ui/FormBase.h"
#include "reporting/uUN_ReportingRoutinen.h"

#include <memory>

class QAction;
class QCheckBox;
class QStackedWidget;
class TDialogZustandSpeicher;

namespace db {
class FbTransaction;
}

class TFO_DatenblattDruckParameterDM
{
public:
    TDatenblattOptionen pub_DatenblattOptionen;
    // Stays at "no kind given" until the opener sets it, so it has to be filled before the dialog
    // is built on this object.
    TDatenArt pub_DatenArt = daKeineAngabe;
};

class TFO_DatenblattDruckParameter01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_DatenblattDruckParameter01(TFO_DatenblattDruckParameterDM &dm, QWidget *parent = nullptr);
    // Defined out of line because the dialog state store is only forward declared here, and a
    // std::unique_ptr needs the complete type to delete it.
    ~TFO_DatenblattDruckParameter01() override;

    QStackedWidget *cxPageControlDatenblattArten;
    QCheckBox *cxCheckBoxKunden_Anschriften;
    QCheckBox *cxCheckBoxKunden_Ansprechpartner;
    QCheckBox *cxCheckBoxKunden_Bankverbindungen;
    QCheckBox *cxCheckBoxKunden_ErstellteVorgaenge;
    QCheckBox *cxCheckBoxKunden_GekaufteProdukte;
    QCheckBox *cxCheckBoxKunden_Preise;
    QCheckBox *cxCheckBoxKunden_Kontostatus;
    QCheckBox *cxCheckBoxLieferanten_Anschriften;
    QCheckBox *cxCheckBoxLieferanten_Ansprechpartner;
    QCheckBox *cxCheckBoxLieferanten_Bankverbindungen;
    QCheckBox *cxCheckBoxLieferanten_ErstellteVorgaenge;
    QCheckBox *cxCheckBoxLieferanten_GelieferteProdukte;
    QCheckBox *cxCheckBoxLieferanten_Preise;
    QCheckBox *cxCheckBoxLieferanten_Kontostatus;
    QCheckBox *cxCheckBoxProdukte_BilderAnzeigen;
    QCheckBox *cxCheckBoxProdukte_Verkaufspreise;
    QCheckBox *cxCheckBoxProdukte_Einkaufspreise;
    QCheckBox *cxCheckBoxProdukte_GeliefertVon;
    QCheckBox *cxCheckBoxProdukte_GekauftVon;
    QAction *ActionAbbrechen;
    QAction *ActionUebernehmen;

    // QDialog sends both accept() and reject() through done(), so this override sees every regular
    // way of closing.
    void done(int result) override;

private:
    void Einrichten();
    void Uebernehmen();

    // Held by reference, so the object has to outlive the dialog.
    TFO_DatenblattDruckParameterDM &m_dm;
    std::unique_ptr<TDialogZustandSpeicher> cxPropertiesStoreDatenblattDruckParameter;
};

// 0 confirmed (the options hold the dialog's result), 255 otherwise (unchanged). The
// transaction is not used.
std::uint8_t DatenblattDruckParameterAnzeigen(db::FbTransaction *Transaktion, TDatenblattOptionen &Optionen,
                                              TDatenArt DatenArt);
