/*
 * Edits one currency and, when the rate of an existing one has changed, starts the repricing of
 * the products that use it. The data module remembers the rate when the row opens, check() tests
 * the required fields before saving, and afterSave() compares the saved rate with the remembered
 * one. The changed rate reaches the repricing through a list in the shared currency cache, so that
 * list is emptied before it is filled and again when the edit entry ends. The form binds its
 * inputs to the row and maps them to the column keys that check() reports.
 */
#include "uFO_WaehrungNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktdatenMassenaenderungDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DecimalSpinBox.h"
#include "platform/ui/FieldBinding.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ferolt::lookupdialogs {

namespace {

const QString Name = QStringLiteral("CURRENCYNAME");
const QString Symbol = QStringLiteral("CURRENCY");
const QString Kurs = QStringLiteral("EXCHANGERATE");
const QString Code = QStringLiteral("CURRENCY_CODE");
const QString Format = QStringLiteral("CURRENCY_FORMAT");

// Describes the table to the generic row editor: table, key column, two names for the new and edit
// cases, the error text for saving and the cache update. The static is built on the first call,
// and the reference stays valid afterwards.
const products::LookupRowKind &waehrungsArt()
{
    static const products::LookupRowKind k{QStringLiteral("SUP_CURRENCIES"), QStringLiteral("SUP_CURRENCIES_PRIMARYKEY"),
                                           QStringLiteral("WaehrungNeu"), QStringLiteral("WaehrungBearbeiten"),
                                           QStringLiteral("Fehler beim Speichern der Währung aufgetreten. [%s]"),
                                           ksdaWaehrungenAktualisieren};
    return k;
}

// The key under which check() reports a column and the form registers its input; both must build
// it here, or a failed field finds no control. CURRENCY becomes "SUP_CURRENCIES.CURRENCY".
QString schluessel(const QString &spalte) { return QStringLiteral("SUP_CURRENCIES.") + spalte; }

// Null while no lookup lists exist; each caller tests for that and then skips the work on the
// changed rates.
lookups::TWaehrungen *waehrungen()
{
    lookups::LookupLists *l = lookups::LookupLists::current();
    return l ? &l->ksdWaehrungen : nullptr;
}

// The list of changed rates is emptied on every way out of the edit entry.
struct GeaenderteKurseLeeren
{
    ~GeaenderteKurseLeeren()
    {
        if (lookups::TWaehrungen *w = waehrungen())
            w->GeaenderteWechselkurseInitialisieren();
    }
};

} // namespace

std::function<QDateTime()> &letzteWechselkursAktualisierung()
{
    // Holds an empty function until someone assigns one through the returned reference, so a
    // caller has to test it before calling it.
    static std::function<QDateTime()> f;
    return f;
}

TFO_WaehrungNeuBearbeitenDM::TFO_WaehrungNeuBearbeitenDM(db::FbTransaction *Transaktion) : LookupRowModule(waehrungsArt(), Transaktion)
{
    // Each opening of the row takes the rate anew, before the user can edit it. An empty result
    // leaves the old value, which is 0 at the start.
    connect(&row(), &db::DataSet::afterOpen, this, [this] {
        if (!row().isEmpty())
            priv_WechselkursBeimOeffnen = row().field(Kurs).asDouble();
    });
}

void TFO_WaehrungNeuBearbeitenDM::NeuenDatensatzVorbelegen(db::FbQuery &q)
{
    // Format 1 puts the currency behind the amount. The rate 1.0 makes the new currency equal to
    // the base currency until another rate is entered.
    q.field(Format).setInteger(1);
    q.field(Kurs).setDouble(1.0);
    q.field(QStringLiteral("DEFAULT_CURRENCY")).setInteger(0);
}

QString TFO_WaehrungNeuBearbeitenDM::check()
{
    QString fehler;
    // Marks every failing field but keeps just the last one as the return value. With name and
    // code both empty, both are marked and the result is "SUP_CURRENCIES.CURRENCY_CODE"; an empty
    // result means that the row may be saved.
    const auto fehlt = [&](const QString &spalte) {
        SteuerElementZuordnung().AddFehler(schluessel(spalte));
        fehler = schluessel(spalte);
    };
    const QString name = row().field(Name).asString().trimmed();
    // Both tests see committed rows only (the shared transaction).
    if (name.isEmpty() || !IstWaehrungsNameEindeutig(nullptr, rowId(), name))
        fehlt(Name);
    if (row().field(Symbol).asString().trimmed().isEmpty())
        fehlt(Symbol);
    // The input's validator also accepts fewer than three letters, so an empty code gets this far
    // and is refused here.
    const QString code = row().field(Code).asString().trimmed();
    if (code.isEmpty() || !IstWaehrungsCodeEindeutig(nullptr, rowId(), code))
        fehlt(Code);
    // A missing rate is no error: it is stored as 1.0, so no currency is saved with a null rate.
    if (row().field(Kurs).isNull())
        row().field(Kurs).setDouble(1.0);
    return fehler;
}

// Reprices only after editing an existing, writable currency whose rate differs from the one at
// opening and that prices use. It works in the transaction of the row, so the price changes are
// committed or rolled back together with the rate.
void TFO_WaehrungNeuBearbeitenDM::afterSave()
{
    lookups::TWaehrungen *w = waehrungen();
    if (!BearbeitungAktiv || SchreibschutzAktiv || !w)
        return;
    // Emptied before the early return below: an unchanged rate must not leave an older change in
    // the shared list.
    w->GeaenderteWechselkurseInitialisieren();
    const double neu = row().field(Kurs).asDouble();
    if (neu == priv_WechselkursBeimOeffnen || !products::PreiseInWaehrungVorhanden(transaction(), rowId()))
        return;
    TGeaenderterWechselkurs g;
    // Carries both rates: a currency opened at 1.10 and saved at 1.20 gives Alt 1.10 and Neu 1.20.
    g.gwkWaehrungsID = rowId();
    g.gwkWaehrungsSymbol = row().field(Symbol).asString();
    g.gwkWaehrungsBezeichnung = row().field(Name).asString();
    g.gwkWaehrungsCode = row().field(Code).asString();
    g.gwkWechselKursAlt = priv_WechselkursBeimOeffnen;
    g.gwkWechselKursNeu = neu;
    w->GeaendertenWechselkursHinzufuegen(g);
    // The cached currencies are updated before the repricing starts, and with the same
    // transaction, since the new rate is not committed yet.
    w->WaehrungsListeAktualisieren(transaction());
    if (!w->GeaenderteWechselkurse().isEmpty())
        products::ProduktdatenMassenaenderungDurchfuehren(transaction(), products::pdmaPreiseNachWaehrungsupdate, {});
}

TFO_WaehrungNeuBearbeiten01::TFO_WaehrungNeuBearbeiten01(TFO_WaehrungNeuBearbeitenDM &dm, QWidget *parent) : LookupRowWindow(dm, parent)
{
    setObjectName(QStringLiteral("FO_WaehrungNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Währung"));
    setProperty("HelpContext", 100);
    auto *eingabe = new QGroupBox(QStringLiteral("Eingabe"), this);
    auto *f = new QFormLayout(eingabe);
    cxDBTextEditName = new QLineEdit(eingabe);
    cxDBTextEditName->setMaxLength(30);
    cxDBTextEditName->setToolTip(
        QStringLiteral("Bitte geben Sie den Namen der Währung in dieses Feld ein. \n\nJede Währung darf es nur einmal geben."));
    f->addRow(QStringLiteral("Bezeichnung der Währung"), cxDBTextEditName);
    cxDBTextEditKurzbezeichnung = new QLineEdit(eingabe);
    cxDBTextEditKurzbezeichnung->setMaxLength(3);
    cxDBTextEditKurzbezeichnung->setToolTip(QStringLiteral(
        "Bitte geben Sie die Kurzbezeichnung der Währung in dieses Feld ein. \n\nJede Kurzbezeichnung darf es nur einmal geben."));
    // "Kurzbezeichnung" spelled whole (once "Kurzbezeichung").
    f->addRow(QStringLiteral("Kurzbezeichnung der Währung"), cxDBTextEditKurzbezeichnung);
    auto *kurs = new QHBoxLayout;
    // "1.085" and "1,085" alike: the German reading took the point for a thousands mark.
    cxDBSpinEditWechselkurs = new ferolt::ui::DecimalSpinBox(eingabe);
    cxDBSpinEditWechselkurs->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // The range is rounded to the number of decimals. With two decimals the lower bound of
    // 0.000001 would become 0 and a zero rate could be entered.
    cxDBSpinEditWechselkurs->setDecimals(6);
    // A rate of 0 would zero or break every conversion into this currency.
    cxDBSpinEditWechselkurs->setRange(0.000001, 100000);
    cxDBSpinEditWechselkurs->setToolTip(QStringLiteral("Bitte geben Sie den Wechselkurs zur Basiswährung in dieses Feld ein. "));
    kurs->addWidget(cxDBSpinEditWechselkurs, 1);
    LabelErmitteltAm = new QLabel(eingabe);
    kurs->addWidget(LabelErmitteltAm);
    f->addRow(QStringLiteral("Wechselkurs der Währung"), kurs);
    cxDBTextEditWaehrungsCode = new QLineEdit(eingabe);
    cxDBTextEditWaehrungsCode->setMaxLength(3);
    // An ISO code is three letters: a blank would take the place of one in the column.
    cxDBTextEditWaehrungsCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]{0,3}")), cxDBTextEditWaehrungsCode));
    cxDBTextEditWaehrungsCode->setToolTip(
        QStringLiteral("Bitte geben Sie den internationalen Code der Währung in dieses Feld ein. \n\nJeden Code darf es nur einmal geben."));
    f->addRow(QStringLiteral("Währungscode"), cxDBTextEditWaehrungsCode);
    cxDBComboBoxWaehrungsFormat = new QComboBox(eingabe);
    cxDBComboBoxWaehrungsFormat->addItem(QStringLiteral("Währung vor dem Betrag"), 0);
    cxDBComboBoxWaehrungsFormat->addItem(QStringLiteral("Währung hinter dem Betrag"), 1);
    f->addRow(QStringLiteral("Währungsformat"), cxDBComboBoxWaehrungsFormat);
    contentLayout()->addWidget(eingabe);

    // A stored format other than 0 reads as "behind the amount", as the currency cache reads it.
    if (db::FbQuery &q = dm.row(); q.field(Format).asInteger() != 0 && q.field(Format).asInteger() != 1 && q.isEditing())
        q.field(Format).setInteger(1);
    binding().bindLineEdit(cxDBTextEditName, Name);
    binding().bindLineEdit(cxDBTextEditKurzbezeichnung, Symbol);
    binding().bindSpinEdit(cxDBSpinEditWechselkurs, Kurs);
    binding().bindLineEdit(cxDBTextEditWaehrungsCode, Code);
    binding().bindComboBox(cxDBComboBoxWaehrungsFormat, Format);
    binding().refresh();
    // A read-only row cannot have its format corrected above. A stored 2 then matches no entry, so
    // the second one is selected by hand, without touching the row.
    if (dm.row().field(Format).asInteger() != 0)
        cxDBComboBoxWaehrungsFormat->setCurrentIndex(1);
    // Comes after binding and refresh, so that filling the inputs does not count as a change by
    // the user.
    dm.DatenWurdenGeaendert = false;

    TSteuerElementFeldNamenZuOrdnung &karte = dm.SteuerElementZuordnung();
    // The three columns that check() can report; the rate has no entry because check() repairs it
    // instead of refusing it.
    karte.Add(cxDBTextEditName, schluessel(Name));
    karte.Add(cxDBTextEditKurzbezeichnung, schluessel(Symbol));
    karte.Add(cxDBTextEditWaehrungsCode, schluessel(Code));

    // Tested before the call because the function may be unset; an invalid time hides the label.
    const QDateTime zuletzt = letzteWechselkursAktualisierung() ? letzteWechselkursAktualisierung()() : QDateTime();
    LabelErmitteltAm->setVisible(zuletzt.isValid());
    if (zuletzt.isValid())
        LabelErmitteltAm->setText(QStringLiteral("ermittelt am %1").arg(zuletzt.date().toString(QStringLiteral("dd.MM.yyyy"))));
    if (dm.SchreibschutzAktiv) {
        editors::makeInputsReadOnly(this, {abbrechenButton()});
        // Enabled again after the inputs were locked, so that a read-only dialog can still be
        // closed with Cancel.
        abbrechenAction()->setEnabled(true);
    } else {
        cxDBTextEditName->setFocus();
    }
}

int WaehrungNeuAnlegen(db::FbTransaction *Transaktion)
{
    if (!products::lookupEditRight(QStringLiteral("xKleintammdaten_Neu"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_WaehrungNeuBearbeitenDM dm(Transaktion);
    // BearbeitungAktiv stays false here, so afterSave() returns at once and a new currency
    // reprices nothing.
    return products::runLookupRowNew(
        dm, [&](db::FbQuery &q) { dm.NeuenDatensatzVorbelegen(q); },
        [&]() -> std::unique_ptr<products::LookupRowWindow> { return std::make_unique<TFO_WaehrungNeuBearbeiten01>(dm); });
}

int WaehrungBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    if (!products::lookupEditRight(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    // Declared before dm and therefore destroyed after it: the list is emptied when the module is
    // already gone. The early return above never touches it.
    const GeaenderteKurseLeeren leeren;
    TFO_WaehrungNeuBearbeitenDM dm(Transaktion);
    // Has to be set before the dialog runs, because afterSave() reads it during the save.
    dm.BearbeitungAktiv = true;
    return products::runLookupRowEdit(
        dm, ID, [&]() -> std::unique_ptr<products::LookupRowWindow> { return std::make_unique<TFO_WaehrungNeuBearbeiten01>(dm); },
        true);
}

} // namespace ferolt::lookupdialogs
