#pragma once

// Maintenance functions for support: resynchronising the generators, running the SQL script of
// the program folder, resetting a password, the users' folder settings and the report
// templates. Only a user with the right to manage groups and rights opens them, after giving
// the password again; every run is written to the service log.

#include "platform/ui/FormBase.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
namespace db {
class FbTransaction;
}

namespace servicefunktionen {
enum Funktion { GeneratorenAbgleichen, SqlScriptAusfuehren, PasswortZuruecksetzen, BenutzerPfade, VorlagenBearbeitung };

// Functions of other parts of the program; installed by them. The generators are resynchronised
// here when nothing else is installed; the others are reported as not available.
struct Dienste
{
    std::function<int(db::FbTransaction *)> GeneratorenAbgleichen;
    std::function<int()> PasswortZuruecksetzenAnzeigen;
    std::function<int()> VorlagenBearbeitungAnzeigen;
};
void setDienste(const Dienste &dienste);
// Asks the logged-on user for the password; false when cancelled. Tests replace it.
using KennwortAbfrage = std::function<bool(QString &kennwort)>;
void setKennwortAbfrage(KennwortAbfrage abfrage);
// The service log file of the installation.
QString ProtokollDatei();
// Sets every "<table>_PRIMARYKEY" generator to the highest ID of its table; 0 when all were set.
int StandardGeneratorenAbgleichen(db::FbTransaction *Transaktion);
} // namespace servicefunktionen

class TFO_Servicefunktionen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_Servicefunktionen01(QWidget *parent = nullptr);
    ~TFO_Servicefunktionen01() override;

    // Runs the chosen function and shows its outcome in the result label.
    void Ausfuehren(servicefunktionen::Funktion funktion);

    QComboBox *cxComboBoxFunktion = nullptr;
    QLabel *cxLabelMeldung = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void neueTransaktion();
    void transaktionVerwerfen();
    void melden(bool erfolg, const QString &text);
    void protokollieren(const QString &funktion, const QString &ergebnis, const QString &zusatz = QString());
    void scriptAusfuehren();

    std::unique_ptr<db::FbTransaction> m_transaktion;
};

// Checks the right and the password, then shows the window modally; 1 when it was shown, 0 when
// the user may not open it.
int ServicefunktionenAnzeigen();
