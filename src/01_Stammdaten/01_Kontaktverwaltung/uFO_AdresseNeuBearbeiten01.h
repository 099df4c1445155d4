#pragma once

// The address editor: one row of BAS_CONTACT_ADDRESSES with company name and suffix, street,
// place, format, category, contact person and communication data, with the preview of the
// address block documents print. In the caller's transaction under a savepoint, or in a
// snapshot of its own.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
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
}
class QLabel;
class QLineEdit;

namespace ferolt::contacts {

inline const QString MeldungAnschriftSpeichern = QStringLiteral("Fehler beim Speichern der Anschrift aufgetreten. [%s]");
inline const QString MeldungAnschriftFormatieren = QStringLiteral("Fehler beim Formatieren der Anschrift aufgetreten. [%s]");

class TFO_AdresseNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_AdresseNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_AdresseNeuBearbeitenDM() override;

    QString DatensatzPruefung();
    std::uint8_t GeoDatenSetzen(TPLZOrtSuchmodus Suchmodus, const QString &Land, const QString &PLZ, const QString &Ort,
                                std::int32_t RegionID);
    // Reopens the persons of the contact with a condition of the program (empty: all).
    void AnsprechpartnerlisteFiltern(const QString &Filterbedingung);
    // The person list of the category; the caption of the link for it.
    QString AnsprechpartnerlisteZurKategorieFiltern();
    // After a change of the category: a person of another responsibility is removed.
    void AnsprechpartnerZurKategoriePruefen();
    // The preview text of the address block (posts the row first; without messages only when it
    // was changed).
    QString AnschriftVorschauAktualisieren(bool Meldungen = true);
    // The block of the row as stored, without posting; empty when there is nothing to format.
    QString AnschriftBlock() const;
    void SchreibschutzSetzen();

    db::FbQuery &IBOQueryAnschrift() const { return *m_anschrift; }
    db::FbQuery &IBOQueryAnsprechpartner() const { return *m_personen; }
    db::FbTransaction *ZuVerwendendeTransaktion() const;
    db::EditorTransaction &Transaktion() const { return *m_transaktion; }
    std::int32_t ZuVerwendendeKotaktID = 0;
    TKontaktArt ZuVerwendendeKotaktArt = kaKeineAngabe;
    int ZuVerwendendeAdressArt = 1;
    bool IstKategorieAenderungErlaubt = true;
    std::uint8_t pub_SpracheFuerLookupDatenmengen = 1;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;

private:
    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_anschrift;
    std::unique_ptr<db::FbQuery> m_personen;
    QString m_personenFilter;
};

class TFO_AdresseNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_AdresseNeuBearbeiten01(TFO_AdresseNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_AdresseNeuBearbeiten01() override;

    TFO_AdresseNeuBearbeitenDM &DM() const { return m_dm; }
    QLineEdit *Feld(const QString &spalte) const;
    ferolt::ui::ImageComboBox *Kategorie() const { return m_kategorie; }
    ferolt::ui::ImageComboBox *Ansprechpartner() const { return m_person; }
    ferolt::ui::ImageComboBox *Format() const { return m_format; }
    ferolt::ui::ImageComboBox *Land() const { return m_land; }
    QLabel *NeuerAnsprechpartner() const { return m_link; }
    // The frame that shows the address as the chosen format lays it out.
    QLabel *Vorschau() const { return m_vorschau; }
    QAction *SpeichernAktion() const { return m_speichern; }
    ferolt::ui::BalloonHint *Balloon() const { return m_balloon; }
    // Builds the preview and shows it in its balloon; the text shown.
    QString VorschauZeigen();
    void KategorieGeaendert();
    void NeuenAnsprechpartnerAnlegen();
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void personenFuellen();
    void VorschauNachfuehren();

    TFO_AdresseNeuBearbeitenDM &m_dm;
    std::unique_ptr<ferolt::ui::FieldBinding> m_bindung;
    ferolt::ui::ImageComboBox *m_land = nullptr, *m_format = nullptr, *m_kategorie = nullptr, *m_person = nullptr;
    QLabel *m_link = nullptr;
    QLabel *m_vorschau = nullptr;
    QAction *m_speichern = nullptr;
    ferolt::ui::BalloonHint *m_balloon = nullptr;
    ferolt::ui::BalloonHint *m_vorschauBalloon = nullptr;
    QList<QLineEdit *> m_felder;
    bool m_vorschauVorgemerkt = false;
};

// The new address's ID, -2 when cancelled; AdressArt receives the stored kind.
int AdresseNeu(db::FbTransaction *Transaktion, std::int32_t KontaktID, TKontaktArt KontaktArt, int &AdressArt,
               std::uint8_t Sprache);
// The stored kind (1 to 4) after saving, -2 when cancelled or read-only, 0 when another user
// holds the address and the user declined; PersonID receives the stored person after saving.
int AdresseBearbeiten(db::FbTransaction *Transaktion, std::int32_t AdressID, std::int32_t KontaktID, TKontaktArt KontaktArt,
                      bool KategorieAenderbar, std::int32_t &PersonID, std::uint8_t Sprache);

} // namespace ferolt::contacts
