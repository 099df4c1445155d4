#pragma once

// The contact-category editor: one row of SUP_CONTACT_CATEGORIES with its label in eight
// languages, its contact type and the default flag of that type. In the caller's transaction
// under a savepoint, or in a snapshot of its own.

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
class TSprachauswahlToolBar;
}
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QToolBar;

namespace ferolt::contacts {

namespace kategoriemeldungen {
inline const QString Speichern = QStringLiteral("Fehler beim Speichern der Kategorie aufgetreten. [%s]");
inline const QString SpracheSpeichern = QStringLiteral("Fehler beim Speichern der Kontaktkategorie aufgetreten. [%s]");
inline const QString AndererStandard = QStringLiteral(
    "Es gibt bereits eine andere Standardkategorie.%sMöchten Sie diese Kontaktkategorie wirklich als neuen Standard setzen?");
inline const QString Hinweis =
    QStringLiteral("Bitte geben Sie den Namen der Kontaktkategorie in dieses Feld ein.\r\n\r\nJede Kategorie darf es nur einmal geben.");
} // namespace kategoriemeldungen

class TFO_KontaktKategorienNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_KontaktKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_KontaktKategorienNeuBearbeitenDM() override;

    // Empty, or "LABEL_L01" for an empty label or one another category of the type has.
    QString DatensatzPruefung();
    // The check and the post; false (the window stays open) when either fails.
    bool EingabenUebernehmen();
    // The default flag turned on: asks when another category of the type is the default.
    void StandardGesetzt();

    db::FbQuery &IBOQueryKategorien() const { return *m_query; }
    db::FbTransaction *ZuVerwendendeTransaktion() const;
    db::EditorTransaction &Transaktion() const { return *m_transaktion; }
    std::uint8_t TempKontaktTyp = 0;
    QString priv_UebergebeneBezeichnungDerNeuenKategorie;
    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;

private:
    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_query;
};

class TFO_KontaktKategorienNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_KontaktKategorienNeuBearbeiten01(TFO_KontaktKategorienNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_KontaktKategorienNeuBearbeiten01() override;

    QLineEdit *Bezeichnung() const { return m_bezeichnung; }
    QCheckBox *Standard() const { return m_standard; }
    ferolt::ui::TSprachauswahlToolBar *SprachauswahlToolBar() const { return m_sprachen; }
    ferolt::ui::BalloonHint *Balloon() const { return m_balloon; }
    ferolt::ui::FieldBinding &Bindung() const { return *m_bindung; }
    // The tool bar's callback.
    void SpracheWechseln(QAbstractButton *Button, int Sprache);
    void done(int result) override;

private:
    bool EingabenPruefen();

    TFO_KontaktKategorienNeuBearbeitenDM &m_dm;
    QToolBar *m_toolBar = nullptr;
    QLineEdit *m_bezeichnung = nullptr;
    QCheckBox *m_standard = nullptr;
    ferolt::ui::TSprachauswahlToolBar *m_sprachen = nullptr;
    ferolt::ui::BalloonHint *m_balloon = nullptr;
    std::unique_ptr<ferolt::ui::FieldBinding> m_bindung;
};

// The new category's ID, -2 when cancelled, -1 without the right to create small master data.
int KontaktKategorieNeu(db::FbTransaction *Transaktion, std::uint8_t KontaktTyp, const QString &Bezeichnung);
// The ID after saving, -2 when cancelled, 0 when another user holds it.
int KontaktKategorieBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::contacts
