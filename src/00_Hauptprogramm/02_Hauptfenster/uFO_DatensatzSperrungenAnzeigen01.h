#pragma once

// The record-lock list: which records a master record refers to are being edited on other
// workstations, and by whom. Refreshes every ten seconds while it is open.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung_FremdSchluessel.h"

#include "platform/ui/FormBase.h"

#include <QObject>
#include <memory>

class QLabel;
class QTableWidget;
class QTimer;
namespace db {
class FbTransaction;
class FbQuery;
}
namespace memtable {
class MemTable;
}

class TFO_DatensatzSperrungenAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_DatensatzSperrungenAnzeigenDM(QObject *parent = nullptr);
    ~TFO_DatensatzSperrungenAnzeigenDM() override;

    // Replaces the rows by the lock rows of the listed records; true.
    bool FuelleMemTable(const TGesperrteDatensaetze &ListeMitGesperrtenDatensaetzen);
    // The transaction the reads run in (the window's own unless one was given).
    db::FbTransaction *Transaktion() const;
    void setTransaktion(db::FbTransaction *t) { m_fremdeTransaktion = t; }

    // The column that names a record of the table, the one that numbers it, its kind of data;
    // empty for a table not described.
    static QString NamensFeldZuTabelle(const QString &Tabelle);
    static QString NummernFeldZuTabelle(const QString &Tabelle);
    static QString DatenartZuTabelle(const QString &Tabelle);

    std::unique_ptr<db::FbTransaction> IB_TransactionDatensatzSperrungen;
    std::unique_ptr<memtable::MemTable> SQLMemTableFremdSchluesselSperrungen;
    TFremdSchluesselSperrungen *ZeigerAufFremdSchluesselSperrObjekt = nullptr;
    QString TextFuerErklaerungTeil1;
    QString TextFuerErklaerungTeil2;

private:
    db::FbTransaction *m_fremdeTransaktion = nullptr;
};

class TFO_DatensatzSperrungenAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_DatensatzSperrungenAnzeigen01(TFO_DatensatzSperrungenAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_DatensatzSperrungenAnzeigen01() override;

    // Shows the rows of the in-memory table.
    void ZeilenAnzeigen();
    void JvThreadTimerSperrPruefungTimer();
    void ActionSchliessenExecute();

    QLabel *cxLabelErklaerung = nullptr;
    QTableWidget *cxGridSperrungen = nullptr;
    QTimer *JvThreadTimerSperrPruefung = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TFO_DatensatzSperrungenAnzeigenDM &m_dm;
};

// 1 when the window was closed with "Schließen", 2 otherwise.
int DatensatzSperrungenAnzeigen(db::FbTransaction *Transaktion, const TGesperrteDatensaetze &Liste,
                                TFremdSchluesselSperrungen *Objekt, const QString &BeschreibungsText1,
                                const QString &Beschreibungstext2);
// Makes the foreign-key lock search show its results in this window.
void DatensatzSperrungenAnzeigenInstallieren();
