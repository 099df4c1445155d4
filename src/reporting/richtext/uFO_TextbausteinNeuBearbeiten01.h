#pragma once

// The editor of one text block (SUP_TEXT_TEMPLATES): label, subject and the lead-in and closing
// rich texts in eight languages, the kind's page of the dialog, the default of its kind (and
// dunning level). In the caller's transaction under a savepoint, or in a snapshot of its own.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <memory>

namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
class ImageComboBox;
class TSprachauswahlToolBar;
}
class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTextEdit;
class QToolBar;

namespace ferolt::reporting {

class TFO_RichViewControllerDM;

namespace textbausteinmeldungen {
inline const QString Speichern = QStringLiteral("Fehler beim Speichern der Textbausteins aufgetreten. [%s]");
inline const QString SpracheSpeichern = QStringLiteral("Fehler beim Speichern des Textbausteins aufgetreten. [%s]");
inline const QString AndererStandard = QStringLiteral(
    "Es gibt bereits einen anderen Standardtextbaustein.%sMöchten Sie diesen Textbaustein wirklich als neuen Standard setzen?");
inline const QString Bezeichnung = QStringLiteral("Bitte geben Sie hier die Bezeichnung des Textbausteins ein.");
inline const QString Eindeutig = QStringLiteral("Die Bezeichnung eines Textbausteins darf nicht doppelt vorkommen.");
inline const QString Feld = QStringLiteral("SUP_TEXT_TEMPLATES.LABEL_L01");
} // namespace textbausteinmeldungen

// The document kind of a text block: its KIND less one (5 dunning letters, 6 letters).
constexpr int VorgangsArtMahnung = 5;
constexpr int VorgangsArtBrief = 6;

// Another row of the kind (and, for dunning texts, of the level) that is the default; with
// zuruecksetzen those rows stop being it.
bool AndererStandardTextbaustein(db::FbTransaction *Transaktion, int ID, int Art, int Mahnstufe, bool zuruecksetzen);

class TFO_TextbausteinNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_TextbausteinNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_TextbausteinNeuBearbeitenDM() override;

    // Empty, or "LABEL_L01" for an empty label or one another block of the kind has.
    QString DatensatzPruefung();
    // A default flag turned on (or another level of a default dunning text): asks when another
    // block is the default; "Nein" turns this one's off, "Ja" the others'.
    void StandardPruefen();

    db::FbQuery &IBOQueryTextbaustein() const { return *m_query; }
    db::FbTransaction *ZuVerwendendeTransaktion() const;
    db::EditorTransaction &Transaktion() const { return *m_transaktion; }
    int TempVorgangsArt = 0;
    bool DatenWurdenGeaendert = false;
    bool SchreibschutzAktiv = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;

private:
    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_query;
};

class TFO_TextbausteinNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_TextbausteinNeuBearbeiten01(TFO_TextbausteinNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_TextbausteinNeuBearbeiten01() override;

    // The controls of one page; the ones a page lacks stay null.
    struct Seite
    {
        QWidget *seite = nullptr;
        QLineEdit *bezeichnung = nullptr, *betreff = nullptr;
        QTextEdit *einleitung = nullptr, *schluss = nullptr;
        QToolBar *leisteEinleitung = nullptr, *leisteSchluss = nullptr;
        QCheckBox *standard = nullptr;
        ferolt::ui::ImageComboBox *mahnstufe = nullptr;
        QWidget *sprachPlatz = nullptr;
    };
    const Seite &AktuelleSeite() const { return m_seiten[m_seite]; }
    int AktuelleSeitenNummer() const { return m_seite; }
    QTabWidget *cxPageControlVorgaenge = nullptr;
    QToolBar *SprachLeiste = nullptr;
    ferolt::ui::TSprachauswahlToolBar *SprachauswahlToolBar = nullptr;
    TFO_RichViewControllerDM *RichViewController = nullptr;
    int RichViewEditToolbarEinleitungstext_Index = -1;
    int RichViewEditToolbarSchlusstext_Index = -1;
    ferolt::ui::BalloonHint *Balloon() const { return m_balloon; }
    int Sprache() const { return m_sprache; }
    TFO_TextbausteinNeuBearbeitenDM &DM() const { return m_dm; }

    // The language buttons' handler: the row is posted, the page shows slot Sprache.
    void SpracheWechseln(int Sprache);
    void done(int result) override;

private:
    Seite seiteBauen(int nummer);
    void texteLaden();
    // The rich texts typed reach the row.
    void texteUebernehmen();
    bool EingabenPruefen();

    TFO_TextbausteinNeuBearbeitenDM &m_dm;
    Seite m_seiten[3];
    int m_seite = 0;
    int m_sprache = 1;
    bool m_laden = false;
    ferolt::ui::BalloonHint *m_balloon = nullptr;
    std::unique_ptr<ferolt::ui::FieldBinding> m_bindung;
};

// The new block's ID; -2 when cancelled; -1 without the right to create small master data.
int TextbausteinNeuAnzeigen(db::FbTransaction *Transaktion, int VorgangsArt);
// The ID after saving; -2 when cancelled or shown read-only; 0 when another user holds it and
// the user did not look at it; -1 without the right to edit small master data.
int TextbausteinBearbeitenAnzeigen(db::FbTransaction *Transaktion, int ID);

} // namespace ferolt::reporting
