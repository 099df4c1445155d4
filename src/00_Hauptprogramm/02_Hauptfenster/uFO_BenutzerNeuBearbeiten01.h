#pragma once

// The user editor: one row of BAS_USERS with the person's data, logon name, password, group,
// sign, key, picture, signature and notes. The password is never shown: its boxes start empty,
// and for an existing user empty boxes keep the stored password.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/db/EditorScopes.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
namespace db {
class FbQuery;
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
class ImageComboBox;
}

class TFO_BenutzerNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    // With a transaction the row and the group list work in it; without, in one of their own.
    explicit TFO_BenutzerNeuBearbeitenDM(db::FbTransaction *transaktion);
    ~TFO_BenutzerNeuBearbeitenDM() override;

    // The one instance while an editor is open; null otherwise.

    db::FbTransaction *transaktion() const { return EditorTransaktion.get(); }
    // Switches the transaction, the row and the group list to read-only.
    void SchreibschutzSetzen();
    // Result: the field of the last error, empty when the row is valid.
    void DatensatzPruefung(QString &ergebnis);

    // The caller's transaction or a snapshot of the editor's own.
    db::EditorTransaction EditorTransaktion;
    std::unique_ptr<db::FbQuery> IBOQueryBenutzer;
    std::unique_ptr<db::FbQuery> IBOQuerySUP_USER_GROUPS;
    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    int TempBenutzerGruppenID = -1000;
    bool TempBearbeitung = false;
    // The typed password and its confirmation; an empty password keeps the stored one.
    QString TempKennwort;
    QString TempKennwortWiederholung;
    // Set by the validation when the chosen group needs a right the logged-on user lacks.
    bool GruppeOhneRecht = false;
    bool SchreibschutzAktiv = false;

};

class TFO_BenutzerNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_BenutzerNeuBearbeiten01(TFO_BenutzerNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_BenutzerNeuBearbeiten01() override;

    void done(int result) override;

    ferolt::ui::ImageComboBox *cxDBImageComboBoxAnrede;
    ferolt::ui::ImageComboBox *cxDBImageComboBoxTitel;
    QLineEdit *cxDBTextEditVorname;
    QLineEdit *cxDBTextEditNachname;
    QLineEdit *cxDBTextEditAbteilung;
    QLineEdit *cxDBTextEditPosition;
    QLineEdit *cxDBTextEditTelefon;
    QLineEdit *cxDBTextEditHandy;
    QLineEdit *cxDBTextEditFax;
    QLineEdit *cxDBTextEditEmail;
    QLineEdit *cxDBTextEditBenutzername;
    QLineEdit *cxDBTextEditKennwort;
    QLineEdit *cxTextEditKennwortBestaetigung;
    QComboBox *cxDBLookupComboBoxBenutzerGruppe;
    QLineEdit *cxDBTextEditBenutzerZeichen;
    QLabel *cxDBImageBild;
    QLineEdit *cxDBTextEditBenutzerKuerzel;
    QTextEdit *cxDBMemoAnmerkungen;
    QLabel *cxDBImageUnterschrift;
    QPushButton *ButtonBildLaden;
    QPushButton *ButtonBildEntfernen;
    QPushButton *ButtonUnterschriftLaden;
    QPushButton *ButtonUnterschriftEntfernen;
    QPushButton *ButtonAbbrechen;
    QPushButton *ButtonSpeichern;
    ferolt::ui::BalloonHint *JvBalloonHintInfo;

    // "Laden..." and "Entfernen" of the picture (false) or the signature (true).
    void BildLaden(bool unterschrift);
    void BildEntfernen(bool unterschrift);

private:
    void buildUi();
    void showRow();
    // The salutation (title) box filled in German from the session's list, showing the row's text.
    void listeFuellen(bool titel);
    // An entry chosen: the separator clears the column, the new entry opens the lookup dialog.
    void listenEintragGewaehlt(bool titel);
    void bindEdit(QLineEdit *edit, const char *spalte);
    void setColumn(const char *spalte, const QVariant &wert);
    void schluesselAktualisieren();
    void bildAnzeigen(bool unterschrift);
    bool pruefen();

    TFO_BenutzerNeuBearbeitenDM &m_dm;
    bool m_laden = false;
};

// A new user in the given group (in/out: the group it was saved with). The new ID, or -2 when
// cancelled or not saved.
int BenutzerNeuAnlegen(db::FbTransaction *transaktion, int &gruppenID);
// Edits a user: its ID after saving, -2 when cancelled, 0 when the lock test chose not to open.
int BenutzerAendern(db::FbTransaction *transaktion, int benutzerID);
// 1 when another user has this logon name, else 0.
int BenutzernameVergeben(db::FbTransaction *transaktion, int id, const QString &anmeldeName);
// Copies the local settings of the template user 0 to a new user; 0, or 253 when a row failed.
int BenutzerEinstellungenAnlegen(db::FbTransaction *transaktion, int neueBenutzerID);
// Whether a phone number holds only digits, blanks, a leading "+" and inner "-".
bool TelefonnummerZulaessig(const QString &nummer);
