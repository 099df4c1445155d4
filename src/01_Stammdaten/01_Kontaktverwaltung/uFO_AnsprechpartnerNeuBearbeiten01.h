#pragma once

// The contact-person editor: one row of BAS_CONTACT_PERSONS with names, salutation, letter
// salutation, gender, responsibility and the business and private communication data. In the
// caller's transaction under a savepoint, or in a snapshot of its own.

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
class QButtonGroup;
class QLineEdit;
class QTabWidget;

namespace ferolt::contacts {

inline const QString MeldungAnsprechpartnerSpeichern = QStringLiteral("Fehler beim Speichern des Ansprechpartners aufgetreten. [%s]");

class TFO_AnsprechpartnerNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_AnsprechpartnerNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_AnsprechpartnerNeuBearbeitenDM() override;

    // Empty, or the field key of the last fault (NAME1, then the eight numbers in order).
    QString DatensatzPruefung();
    bool EingabenUebernehmen();
    // 0 when the private country, postcode and city were set from the place search, else 1.
    std::uint8_t GeoDatenSetzen(TPLZOrtSuchmodus Suchmodus, const QString &Land, const QString &PLZ, const QString &Ort,
                                std::int32_t RegionID);
    // The user chose a salutation: gender and letter salutation follow.
    void AnredeGesetzt();
    // The user chose a gender: the salutation "Herr"/"Frau" of the language follows, then the
    // letter salutation.
    void GeschlechtGesetzt();
    // The user chose a responsibility: 2 to 4 detach the person from addresses of other kinds.
    void ZustaendigkeitGeaendert();
    void SchreibschutzSetzen();

    db::FbQuery &IBOQueryAnsprechpartner() const { return *m_query; }
    db::FbTransaction *ZuVerwendendeTransaktion() const;
    db::EditorTransaction &Transaktion() const { return *m_transaktion; }
    std::int32_t ZuVerwendendeKotaktID = 0;
    TKontaktArt ZuVerwendendeKotaktArt = kaKeineAngabe;
    std::uint8_t ZuVerwendendeAdressArt = 255;
    bool IstZustaendigkeitsBereichAenderungErlaubt = true;
    std::uint8_t pub_SpracheFuerLookupDatenmengen = 1;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;

private:
    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_query;
};

class TFO_AnsprechpartnerNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_AnsprechpartnerNeuBearbeiten01(TFO_AnsprechpartnerNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_AnsprechpartnerNeuBearbeiten01() override;

    TFO_AnsprechpartnerNeuBearbeitenDM &DM() const { return m_dm; }
    QLineEdit *Feld(const QString &spalte) const;
    ferolt::ui::ImageComboBox *Anrede() const { return m_anrede; }
    ferolt::ui::ImageComboBox *Zustaendigkeit() const { return m_zustaendigkeit; }
    QButtonGroup *Geschlecht() const { return m_geschlecht; }
    QTabWidget *Seiten() const { return m_seiten; }
    QAction *SpeichernAktion() const { return m_speichern; }
    ferolt::ui::BalloonHint *Balloon() const { return m_balloon; }
    ferolt::ui::FieldBinding &Bindung() const { return *m_bindung; }
    // The user's choice in one of the four text pick lists (salutation, title, letter salutation,
    // country): the special entries "-t-" and "-n-" and a blank entry.
    void AuswahlGetroffen(ferolt::ui::ImageComboBox *box, const QString &spalte);
    void done(int result) override;

private:
    void listenFuellen();
    bool EingabenPruefen();

    TFO_AnsprechpartnerNeuBearbeitenDM &m_dm;
    std::unique_ptr<ferolt::ui::FieldBinding> m_bindung;
    ferolt::ui::ImageComboBox *m_anrede = nullptr, *m_titel = nullptr, *m_briefanrede = nullptr, *m_land = nullptr,
                              *m_zustaendigkeit = nullptr;
    QButtonGroup *m_geschlecht = nullptr;
    QTabWidget *m_seiten = nullptr;
    QAction *m_speichern = nullptr;
    ferolt::ui::BalloonHint *m_balloon = nullptr;
    QList<QLineEdit *> m_felder;
    int m_letzteSeite = 0;
    bool m_seitenWechselAus = false;
};

// The new person's ID, -2 when cancelled. AdressArt 255: a free person (responsibility 1,
// changeable); 1 to 4: the fixed responsibility of a person made for an address of that kind.
int AnsprechpartnerNeu(db::FbTransaction *Transaktion, std::int32_t KontaktID, TKontaktArt KontaktArt, std::uint8_t Sprache,
                       std::uint8_t AdressArt);
// The person's ID after saving, -2 when cancelled or read-only, 0 when another user holds it and
// the user declined to open it.
int AnsprechpartnerBearbeiten(db::FbTransaction *Transaktion, std::int32_t PersonID, TKontaktArt KontaktArt,
                              bool ZustaendigkeitAenderbar, std::uint8_t Sprache);

} // namespace ferolt::contacts
