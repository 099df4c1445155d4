#pragma once

// Changing the logged-on user's own password: the old one must be given, the new one twice.
// Only a verifier of the new password is stored.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/db/EditorScopes.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class FbQuery;
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
}

class TFO_KennwortNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_KennwortNeuBearbeitenDM(db::FbTransaction *transaktion);
    ~TFO_KennwortNeuBearbeitenDM() override;

    db::FbTransaction *transaktion() const { return EditorTransaktion.get(); }
    void DatensatzPruefung(QString &ergebnis);

    // The caller's transaction or a snapshot of the editor's own.
    db::EditorTransaction EditorTransaktion;
    std::unique_ptr<db::FbQuery> IBOQueryKennwort;
    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    QString TempAltesKennwort;
    QString TempNeuesKennwort;
    QString TempNeuesKennwortBestaetigung;

private:
    // The verifier as stored when the row was read; the old password is checked against it.
    QString m_gespeichert;
    friend int EigenesKennwortAendern(db::FbTransaction *, int);
};

class TFO_KennwortNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_KennwortNeuBearbeiten01(TFO_KennwortNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_KennwortNeuBearbeiten01() override;
    void done(int result) override;

    QLineEdit *cxTextEditName;
    QLineEdit *cxTextEditAnmeldeName;
    QLineEdit *cxTextEditBisherigesKennwort;
    QLineEdit *cxTextEditNeuesKennwort;
    QLineEdit *cxTextEditKennwortBestaetigung;
    QLabel *RzLabelHinweisAuslieferungskennwort;
    QPushButton *ButtonAbbrechen;
    QPushButton *ButtonSpeichern;
    ferolt::ui::BalloonHint *JvBalloonHintInfo;

private:
    bool pruefen();
    TFO_KennwortNeuBearbeitenDM &m_dm;
};

// The user's ID after saving, -2 when cancelled, 0 when the row is being edited elsewhere.
int EigenesKennwortAendern(db::FbTransaction *transaktion, int benutzerID);
// Told the new password when the logged-on user has changed their own: the main window's company
// switch logs on with it from then on.
std::function<void(const QString &)> &EigenesKennwortGeaendert();
