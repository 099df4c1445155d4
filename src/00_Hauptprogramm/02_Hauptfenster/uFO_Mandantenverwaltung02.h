#pragma once

// The company management window: activates and names the ten company slots of Ferolt.ini and
// says on which database server each company lies. Every active slot is proven by a test
// connection before the changed slots are written.

#include "platform/ui/FormBase.h"

#include <QPoint>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class TAdvGlassButtonFerolt;
class TFO_MandantenverwaltungDM;
namespace ferolt::ui { class BalloonHint; }

// One slot as read and as edited.
struct TWerte
{
    QString Name;
    bool Aktiv = false;
    bool Lokal = false;
    QString DatenbankPfad;
    QString KompletterPfad;
    // The firm the slot's database holds, as read by the connection test.
    QString Firma;
    bool WerteGeaendert = false;
};

class TFO_Mandantenverwaltung02 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    // Grid columns.
    enum Spalte { spNummer, spAktiv, spName, spIndex, spDatenbank, spOpen, spAnzahl };

    TFO_Mandantenverwaltung02(TFO_MandantenverwaltungDM &dm, QWidget *parent = nullptr);
    ~TFO_Mandantenverwaltung02() override;

    void FormShow();
    void MandantenEinlesen();
    bool MandantenSpeichern();
    // What a server that answered said when the connection failed.
    enum class ServerBefund { Keiner, KeineDatenbank, ProgrammBenutzerAbgelehnt };
    // befund, when given, tells why a server that answered gave no connection.
    bool DatenbankVerbindungTesten(const QString &alias, int slot, const QString &serverAdresse, bool lokal,
                                   ServerBefund *befund = nullptr);
    bool EingabeFehlerAnzeigen();
    // A slot activated here on this computer whose database file does not exist yet: saving makes it.
    bool NeueDatenbankAnzulegen(int slot) const;
    // A slot activated here on a server that answers but has no database under its alias yet:
    // saving offers to make it there.
    bool ServerDatenbankAnzubieten(int slot, ServerBefund befund) const;

    // The grid's edit events, also called by tests as a user's edit would.
    void AktivUmschalten(int slot);
    void NameEingegeben(int slot, const QString &text);
    void DatenbankEingegeben(int slot, const QString &text);
    void ServerAuswahlOeffnen(int slot);
    void ActionSchliessenExecute();
    void ActionAbbrechenExecute();

    std::array<TWerte, 10> WerteVorher;
    std::array<TWerte, 10> WerteNachher;
    QPoint HintKoord; // in the grid's viewport
    QString HintText;

    QTableWidget *cxGridMandanten;
    QGroupBox *GroupBoxVerwalten;
    QLabel *LabelText1;
    QLabel *LabelText2;
    // The server administrator's (SYSDBA) password, for the server slots set up here; empty: the stored one.
    QLabel *LabelSysdbaKennwort;
    QLineEdit *EditSysdbaKennwort;
    QGroupBox *GroupBoxAnmerkungen;
    QLabel *LabelAnmerkung;
    QAction *ActionSchliessen;
    QAction *ActionAbbrechen;
    TAdvGlassButtonFerolt *ButtonSpeichern;
    TAdvGlassButtonFerolt *ButtonAbbrechen;
    ferolt::ui::BalloonHint *BalloonHint1;

    QToolButton *OpenButton(int slot) const;
    bool ZeileBearbeitbar(int slot) const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void zelleGeaendert(QTableWidgetItem *item);
    void zeileBearbeitbarSetzen(int slot);
    void zelleSetzen(int slot, int spalte, const QString &text);
    void einzelplatzAnpassen();
    QPoint zellenPosition(int slot, int spalte) const;
    int aktiverMandant() const;
    QString iniDatei() const;
    QString lokaleDatenbankDatei(int slot) const;
    int MandantDerselbenServerDatenbank(int slot) const;
    bool VorhandeneDatenbankUebernehmen(int slot, const QString &datenbank, int andererMandant);

    TFO_MandantenverwaltungDM &m_dm;
    bool m_gezeigt = false;
    int m_interneAenderung = 0;
};

// Shows the window modally: 1 when it was closed after a successful save, 2 otherwise. The flag
// is true only with 1 and when the slot of the logged-on company was deactivated.
int MandantenverwaltungAnzeigen(bool &AktiverMandantDeaktiviert, QWidget *parent = nullptr);
