#pragma once

// The group editor: a group's name and the rights it holds, ticked in a list of the catalogue
// grouped by category, optionally taken from another group as a template. Saving rewrites the
// group's grants to exactly the ticked rights. The rights that keep the user administration
// reachable cannot be taken from the last group holding them, nor from the logged-on user's group.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/db/EditorScopes.h"
#include "platform/ui/FormBase.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QGroupBox;
namespace db {
class FbQuery;
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
}

// One row of the rights list.
struct TRechtZeile
{
    int ID = 0;
    bool SELECTED = false;
    QString LABEL;
    QString CATEGORY;
};

class TFO_GruppeNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_GruppeNeuBearbeitenDM(db::FbTransaction *transaktion);
    ~TFO_GruppeNeuBearbeitenDM() override;

    db::FbTransaction *transaktion() const { return EditorTransaktion.get(); }
    void SchreibschutzSetzen();

    // Fills RIGHTS_LIST from the offered rights of the catalogue, ticked as the group
    // TempGruppenID holds them (argument -1000) or as the given template group does.
    void FuelleMemTable(int ZuGruppenRechteID);
    void RechteAuswahlAktualisieren(TAuswahlAktualisierungsTyp art);
    // Ticks or unticks one right; false for an ID not in the list.
    bool RechtSetzen(int rechtID, bool ausgewaehlt);
    void DatensatzPruefung(QString &ergebnis);
    // Writes the group and its grants; 0, or 253 when a row could not be written.
    int GruppeUndRechteSpeichern();

    // The caller's transaction or a snapshot of the editor's own.
    db::EditorTransaction EditorTransaktion;
    std::unique_ptr<db::FbQuery> IBOQueryGruppe;
    std::unique_ptr<db::FbQuery> IBOQuerySUP_GRANTED_USERRIGHTS;
    std::unique_ptr<db::FbQuery> IBOQuerySUP_USER_GROUPS;
    std::unique_ptr<db::FbQuery> IBOQueryBenutzerGruppenListe;
    std::vector<TRechtZeile> RIGHTS_LIST;
    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    int TempGruppenID = -1000;
    QString TempGruppenName;
    bool SchreibschutzAktiv = false;
    // The message of a refused withdrawal of a user-administration right (set by the validation).
    QString SchutzMeldung;

};

class TFO_GruppeNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_GruppeNeuBearbeiten01(TFO_GruppeNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_GruppeNeuBearbeiten01() override;
    void done(int result) override;

    // The list item of a right; null when the list has none.
    QTreeWidgetItem *rechtEintrag(int rechtID) const;
    // Chooses a template group in the template box (0: none).
    void VorlageWaehlen(int gruppenID);
    void FilterSetzen(const QString &text);

    QLineEdit *cxTextEditGruppenName;
    QComboBox *cxLookupComboBoxRechteVorlage;
    QGroupBox *GroupBoxRechtevergabe;
    QLineEdit *FilterZeile;
    QPushButton *LinkFilterZuruecksetzen;
    QTreeWidget *cxGridRechteListe;
    QPushButton *LinkAlleAuswaehlen;
    QPushButton *LinkAlleAbwaehlen;
    QPushButton *LinkAuswahlUmkehren;
    QPushButton *ButtonAbbrechen;
    QPushButton *ButtonSpeichern;
    ferolt::ui::BalloonHint *JvBalloonHintInfo;
    int TempAusgewaehlteRechteGruppe = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildUi();
    void listeFuellen();
    void filterAnwenden();
    void auswahl(TAuswahlAktualisierungsTyp art);
    bool pruefen();

    TFO_GruppeNeuBearbeitenDM &m_dm;
    bool m_fuellen = false;
};

// A new group: its ID, or -2 when cancelled.
int GruppeNeuAnlegen(db::FbTransaction *transaktion);
// Edits a group: its ID after saving, -2 when cancelled, 0 when the lock test chose not to open.
int GruppeAendern(db::FbTransaction *transaktion, int gruppenID);
// 1 when another group has this label, else 0.
int GruppenbezeichnungVergeben(db::FbTransaction *transaktion, int gruppenID, const QString &bezeichnung);
// Whether the group may end up holding exactly `rechte` (an empty set: the group is deleted)
// without the user administration becoming unreachable; otherwise the reason in `meldung`.
bool BenutzerverwaltungsRechteErhalten(db::FbTransaction *transaktion, int gruppenID, const QSet<int> &rechte,
                                       QString &meldung);
