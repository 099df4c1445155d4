#pragma once

// What the contact editors share around their dialogs: the main data module, the transaction
// in use (the caller's, or a no-wait snapshot of the editor's own, so the retrying post can
// retry a row another workstation holds), the commit that rolls back and reports when it fails,
// and the dialogs that create lookup entries from the pick lists.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TFO_HauptdatenModulDM;
namespace ferolt::ui { class FieldBinding; }
namespace db {
class DataSet;
class EditorTransaction;
class FbTransaction;
class SavepointScope;
}

namespace ferolt::contacts {

// A right of the logged-on user by its name ("xKunden_Bearbeiten"); without it the
// missing-rights message and false.
bool RechtVorhanden(const QString &recht);
// The same without a message, for what is shown only to holders.
bool RechtErteilt(const QString &recht);

// Raises FeroltException without the main data module.
TFO_HauptdatenModulDM &editorMainModule();
std::unique_ptr<db::EditorTransaction> makeEditorTransaction(db::FbTransaction *borrowed);
// Commits an own transaction; false (rolled back, the error shown) when the commit fails.
bool commitEditor(db::EditorTransaction &transaction);

// Puts an open row with data into edit mode unless it is being edited or inserted.
void inBearbeitung(db::DataSet &Zeile);
QString spaltenText(db::DataSet &Zeile, const char *Spalte);
// Writes the text, or NULL for an empty one; the row is put into edit mode first.
void setzeOderLeere(db::DataSet &Zeile, const char *Spalte, const QString &Wert);

// The place search of an address (without a window, or the list): a place found or chosen is
// written, trimmed, into the row's country, postcode and city columns; false when none was.
bool ortInZeileSetzen(db::FbTransaction *Transaktion, TPLZOrtSuchmodus Suchmodus, const QString &Land, const QString &PLZ,
                      const QString &Ort, std::int32_t RegionID, db::DataSet &Zeile, const char *LandSpalte,
                      const char *PLZSpalte, const char *OrtSpalte);

// Shows an editor window modally with the default cursor and settles its row: after OK the own
// transaction is committed and the savepoint kept (true); after anything else, in a read-only
// editor, or when the commit fails, the row is cancelled (false).
// A line edit bound to a column of the edited row, added as one row of a form; its object name is
// the column's.
QLineEdit *gebundenesFeld(ferolt::ui::FieldBinding &Bindung, QWidget *Eltern, QFormLayout *Form, const char *Titel,
                          const char *Spalte);
// The same with the place search's "..." button beside the field (postcode and city); the button
// is named by the column and "Suchen".
QLineEdit *gebundenesFeldMitSuche(ferolt::ui::FieldBinding &Bindung, QWidget *Eltern, QFormLayout *Form, const char *Titel,
                                  const char *Spalte, QPushButton *&Knopf);

// The preview of the formatted address in the contact and address editors: a frame that shows
// the block as documents print it.
QLabel *anschriftVorschauFeld(QWidget *Eltern);
// Shows the block (empty: the text that says the data are not enough) in the frame and as its
// hint; the text shown.
QString anschriftVorschauZeigen(QLabel *Feld, const QString &Block);

bool editorAusfuehren(QDialog &Fenster, db::DataSet &Zeile, db::EditorTransaction &Transaktion, db::SavepointScope &Savepoint,
                      bool Schreibschutz);

// Reloads the lookup lists marked as changed (entries made from the pick lists) when it ends.
class GeaenderteListenNeuLaden
{
public:
    explicit GeaenderteListenNeuLaden(db::FbTransaction *Transaktion) : m_transaktion(Transaktion) {}
    ~GeaenderteListenNeuLaden();
    GeaenderteListenNeuLaden(const GeaenderteListenNeuLaden &) = delete;
    GeaenderteListenNeuLaden &operator=(const GeaenderteListenNeuLaden &) = delete;

private:
    db::FbTransaction *m_transaktion;
};

// The dialogs that create a lookup entry from a pick list ("-n-", -1), which the master-data dialogs
// install: the new entry's ID, below 1 when nothing was created. Until then a pick of "-n-" acts as
// a cancelled dialog.
struct LookupEntryDialogs
{
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> AnredeNeuAnlegen;
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> TitelNeuAnlegen;
    std::function<int(db::FbTransaction *, int Art, const QString &Vorgabe)> BriefanredeNeuAnlegen;
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> LandNeuAnlegen;
    // The new entries of the contact editor's numeric lists.
    std::function<int(db::FbTransaction *, int NummernKreisArt)> NummernKreisNeuAnlegen;
    std::function<int(db::FbTransaction *)> UmsatzsteuerbefreiungNeuAnlegen;
    std::function<int(db::FbTransaction *, int Preistyp)> PreislisteNeu;
    // Category 0 to 4, or any other value to let the user choose it.
    std::function<int(db::FbTransaction *, int Kategorie, const QString &Vorgabe)> ZahlungsBedingungNeuAnlegen;
    // The preset is the German name to start with (the import's read value; empty from the lists).
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> LieferKonditionNeuAnlegen;
    // The product editor's unit (preset name) and VAT rate set (country code) of the master data.
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> ProduktEinheitNeuAnlegen;
    std::function<int(db::FbTransaction *, const QString &LaenderCode)> MehrwertSteuerSatzNeuAnlegen;
    // The VAT rate set of that ID edited: its ID when saved, below 1 otherwise.
    std::function<int(db::FbTransaction *, int ID)> MehrwertSteuerSatzBearbeiten;
    // The bank-account editor: the account's ID, -2 cancelled, -1 no right, 0 held and not opened.
    std::function<int(db::FbTransaction *, int KontaktID)> BankKontoNeu;
    std::function<int(db::FbTransaction *, int BankkontoID, int KontaktID)> BankKontoBearbeiten;
    // The configuration dialog at a page for a kind (0 when it was saved).
    std::function<int(int Seite, int Art)> KonfigurationsDialogAnzeigen;
    // A new currency from a document's currency list.
    std::function<int(db::FbTransaction *)> WaehrungNeuAnlegen;
};
LookupEntryDialogs &lookupEntryDialogs();

// The entries of a price grid's currency column: every currency by its ID.
QList<QPair<QVariant, QString>> WaehrungsEintraege();

} // namespace ferolt::contacts
