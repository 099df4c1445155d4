/*
 * Edits one VAT rate set: a country, its first year, four percentages and the slot that counts as
 * default. The entries create the module, settle the country and let the shared row runner open
 * the window on the module's row. The window writes through its field binding, and its changed
 * signal rebuilds the default list or handles the country choice. On saving, check() flags bad
 * columns under keys that the window has mapped to its inputs, and afterSave() keeps the year and
 * default slot from which the entry for new sets forms its result.
 */
#include "uFO_MehrwertSteuerSatzNeuBearbeiten01.h"

#include "uFO_LandNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ferolt::lookupdialogs {

namespace {

const QString Land = QStringLiteral("COUNTRYID");
const QString JahrAb = QStringLiteral("YEAR_FROM");
const QString Standard = QStringLiteral("STANDARD_VATCODE");

// Slots count from 1 in the columns (satzSpalte(1) is VAT1_PERCENT) but from 0 in the dialog's
// array of edits, hence the k + 1 there.
QString satzSpalte(int k) { return QStringLiteral("VAT%1_PERCENT").arg(k); }
// check() reports an error under this key and the dialog registers its inputs under the same one.
// Both sides must build it here or a flagged column finds no input.
QString mwstSchluessel(const QString &spalte) { return QStringLiteral("SUP_VATCODES.") + spalte; }

// Holds the replaceable clock. While it is empty, heute() takes the system date, so passing an
// empty function to setzeMehrwertSteuerUhr restores normal behaviour.
std::function<QDate()> &uhr()
{
    static std::function<QDate()> u;
    return u;
}
QDate heute() { return uhr() ? uhr()() : QDate::currentDate(); }

// Null while no lookup lists exist; callers test for it and then go on without country codes or
// list entries.
lookups::TLaender *laender()
{
    lookups::LookupLists *l = lookups::LookupLists::current();
    return l ? &l->ksdLaender : nullptr;
}

const products::LookupRowKind &satzArt()
{
    static const products::LookupRowKind k{QStringLiteral("SUP_VATCODES"), QStringLiteral("SUP_VATCODES_PRIMARYKEY"),
                                           QStringLiteral("MehrwertSteuerSatzNeu"), QStringLiteral("MehrwertSteuerSatzBearbeiten"),
                                           QStringLiteral("Fehler beim Speichern des Mehrwertsteuersatzes aufgetreten. [%s]"),
                                           ksdaMehrwertSteuerSaetzeAktualisieren};
    return k;
}

// The country ID the text column holds ("2"); 0 for none.
std::int32_t landId(db::FbQuery &q) { return q.field(Land).asString().trimmed().toInt(); }

const char *const Ordnungszahl[4] = {"ersten", "zweiten", "dritten", "vierten"};

} // namespace

void setzeMehrwertSteuerUhr(std::function<QDate()> Uhr) { uhr() = std::move(Uhr); }

TFO_MehrwertSteuerSatzNeuBearbeitenDM::TFO_MehrwertSteuerSatzNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LookupRowModule(satzArt(), Transaktion)
{
    // An opened set names its country: the dialog then offers no country list.
    connect(&row(), &db::DataSet::afterOpen, this, [this] {
        // An empty result leaves the country untouched, so one that the caller has already set
        // survives the opening.
        if (row().isEmpty())
            return;
        pub_ZuVerwendendeLandID = landId(row());
        if (lookups::TLaender *l = laender())
            pub_ZuVerwendenderLaenderCode = l->ISOCodeZuIDHolen(pub_ZuVerwendendeLandID, spDeutsch);
    });
}

// Fills a new row from the country fixed beforehand, so pub_ZuVerwendendeLandID must be set before
// this runs. With no country fixed the column gets the text "0", which landId() reads as none and
// check() refuses until the user has chosen.
void TFO_MehrwertSteuerSatzNeuBearbeitenDM::NeuenDatensatzVorbelegen(db::FbQuery &q)
{
    q.field(Land).setString(QString::number(pub_ZuVerwendendeLandID));
    q.field(JahrAb).setInteger(heute().year());
    q.field(QStringLiteral("YEAR_UNTIL")).setInteger(2100);
    if (q.fieldIndex(QStringLiteral("IS_SYSTEM")) >= 0)
        q.field(QStringLiteral("IS_SYSTEM")).setInteger(0);
    // The rates and the default start empty (the columns' defaults would fill them).
    for (int k = 1; k <= 4; ++k)
        q.field(satzSpalte(k)).clear();
    // Left null so that the dialog can tell that no slot has been chosen and take the first filled
    // rate.
    q.field(Standard).clear();
}

// Goes through all the tests instead of stopping at the first failure, so every bad column is
// flagged at once. The return value is the key of the first one, or empty when the row may be
// saved.
QString TFO_MehrwertSteuerSatzNeuBearbeitenDM::check()
{
    QString fehler;
    const auto fehlt = [&](const QString &spalte) {
        SteuerElementZuordnung().AddFehler(mwstSchluessel(spalte));
        if (fehler.isEmpty())
            fehler = mwstSchluessel(spalte);
    };
    db::FbQuery &q = row();
    // Only tested when the user had to choose: a country fixed by the caller has no visible input
    // to point to.
    if (pub_ZuVerwendendeLandID == 0 && landId(q) < 1)
        fehlt(Land);
    if (configuration::MehrwertSteuerJahrBereitsVorhanden(transaction(), rowId(), q.field(JahrAb).asInteger(),
                                                          QString::number(landId(q))))
        fehlt(JahrAb);
    for (int k = 1; k <= 4; ++k) {
        // 0 and 100 themselves pass, but an empty rate does not. A country with fewer than four
        // rates needs 0 entered in the unused slots.
        const db::Field &satz = q.field(satzSpalte(k));
        // A rate below 0 or above 100 percent is a typing slip (190 for 19,0) that every document would compute with.
        if (satz.isNull() || satz.asDouble() < 0.0 || satz.asDouble() > 100.0)
            fehlt(satzSpalte(k));
    }
    return fehler;
}

// Copies the two values while the row is at hand, because MehrwertSteuerSatzNeuAnlegenFuerLand
// reads them after the dialog has ended.
void TFO_MehrwertSteuerSatzNeuBearbeitenDM::afterSave()
{
    db::FbQuery &q = row();
    GespeichertesJahr = q.field(JahrAb).asInteger();
    GespeicherterStandard = q.field(Standard).asInteger();
    // The chain of the country the set was saved for, also when the user chose it in the dialog
    // (a set made for an unknown code would otherwise leave two sets valid until 2100).
    if (const std::int32_t land = landId(q); land >= 1)
        configuration::MehrwertSteuerGueltigkeitenAktualisieren(transaction(), QString::number(land));
}

TFO_MehrwertSteuerSatzNeuBearbeiten01::TFO_MehrwertSteuerSatzNeuBearbeiten01(TFO_MehrwertSteuerSatzNeuBearbeitenDM &dm, QWidget *parent)
    : LookupRowWindow(dm, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_MehrwertSteuerSatzNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Mehrwertsteuersätze"));
    setProperty("HelpContext", 100);
    auto *box = new QGroupBox(QStringLiteral("Einstellungen"), this);
    auto *l = new QVBoxLayout(box);
    l->addWidget(new QLabel(QStringLiteral("Hier können Sie festlegen ab wann welche Steuersätze gelten:"), box));
    auto *g = new QGridLayout;
    l->addLayout(g);
    g->addWidget(new QLabel(QStringLiteral("Die neuen MwSt-Sätze..."), box), 0, 0, 1, 2);
    LabelLand = new QLabel(QStringLiteral("...gelten für:"), box);
    g->addWidget(LabelLand, 1, 0);
    cxDBImageComboBoxLand = new ferolt::ui::ImageComboBox(box);
    cxDBImageComboBoxLand->setMaxVisibleItems(20);
    cxDBImageComboBoxLand->setToolTip(QStringLiteral("Wählen Sie hier das Land aus."));
    g->addWidget(cxDBImageComboBoxLand, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("...sind gültig ab:"), box), 2, 0);
    cxDBSpinEditJahr = new QSpinBox(box);
    cxDBSpinEditJahr->setRange(1900, 2100);
    cxDBSpinEditJahr->setGroupSeparatorShown(false);
    // "Mehrwertsteuersätze" spelled whole (once "Mehwertsteuersätze").
    cxDBSpinEditJahr->setToolTip(QStringLiteral("Geben Sie hier das Jahr ein, ab dem die Mehrwertsteuersätze gültig sind.\n\n"
                                                "Für ein Jahr kann es immer nur einen Eintrag geben."));
    g->addWidget(cxDBSpinEditJahr, 2, 1);
    for (int k = 0; k < 4; ++k) {
        g->addWidget(new QLabel(QStringLiteral("MwSt-Satz %1").arg(k + 1), box), 3 + k, 0);
        cxDBTextEditMwSt[k] = new QLineEdit(box);
        cxDBTextEditMwSt[k]->setToolTip(QStringLiteral("Geben Sie den %1 Mehrwertsteuersatz ein.\n\nDas Eingabefeld darf nicht leer sein.")
                                            .arg(QLatin1String(Ordnungszahl[k])));
        g->addWidget(cxDBTextEditMwSt[k], 3 + k, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Folgender MwSt-Satz gilt als Standard"), box), 7, 0);
    cxDBImageComboBoxStandard = new QComboBox(box);
    g->addWidget(cxDBImageComboBoxStandard, 7, 1);
    contentLayout()->addWidget(box);

    binding().bindSpinEdit(cxDBSpinEditJahr, JahrAb);
    for (int k = 0; k < 4; ++k)
        binding().bindLineEdit(cxDBTextEditMwSt[k], satzSpalte(k + 1));
    binding().setReadOnly(dm.SchreibschutzAktiv);

    TSteuerElementFeldNamenZuOrdnung &karte = dm.SteuerElementZuordnung();
    karte.Add(cxDBSpinEditJahr, mwstSchluessel(JahrAb));
    for (int k = 0; k < 4; ++k)
        karte.Add(cxDBTextEditMwSt[k], mwstSchluessel(satzSpalte(k + 1)));
    // The system's own sets keep their first year.
    cxDBSpinEditJahr->setEnabled(dm.rowId() != 1 && dm.rowId() != 2);

    // With a fixed country the list stays hidden and unbound, so COUNTRYID keeps the value the row
    // already has.
    const bool landWaehlbar = dm.pub_ZuVerwendendeLandID == 0;
    LabelLand->setVisible(landWaehlbar);
    cxDBImageComboBoxLand->setVisible(landWaehlbar);
    if (landWaehlbar) {
        laenderFuellen(0);
        binding().bindComboBox(cxDBImageComboBoxLand, Land);
        karte.Add(cxDBImageComboBoxLand, mwstSchluessel(Land));
    }

    db::FbQuery &q = dm.row();
    // Building the list below may write the first filled slot into the row when the stored default
    // is null or 0. The stored value is kept here and put back, so that merely opening the dialog
    // changes nothing: a stored 0 with a filled VAT1_PERCENT would become 1 and is reset to 0.
    const QVariant gespeichert = q.field(Standard).value();
    StandardSatzAuswahlAufbauen();
    // A row shown read-only is not in edit state.
    if (q.isEditing()) {
        if (gespeichert.isNull())
            q.field(Standard).clear();
        else
            q.field(Standard).setInteger(gespeichert.toInt());
    }
    // Bound only after the items exist and the stored value is back, so that the refresh selects
    // the saved slot.
    binding().bindComboBox(cxDBImageComboBoxStandard, Standard);
    binding().refresh();
    // The read-only build shows the first filled rate in place of slot 0, so the stored slot is
    // selected again; null counts as 0 here.
    if (dm.SchreibschutzAktiv)
        cxDBImageComboBoxStandard->setCurrentIndex(cxDBImageComboBoxStandard->findData(gespeichert.toInt()));

    // Connected after the refresh, so loading the row neither opens the country dialog nor
    // rebuilds the list. The prefix test matches VAT1_PERCENT to VAT4_PERCENT but not
    // STANDARD_VATCODE, so picking a default does not trigger a rebuild.
    connect(&binding(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld == Land)
            LandAuswahlGeaendert();
        else if (feld.startsWith(QLatin1String("VAT")))
            StandardSatzAuswahlAufbauen();
    });

    if (dm.SchreibschutzAktiv) {
        editors::makeInputsReadOnly(this, {abbrechenButton()});
        abbrechenAction()->setEnabled(true);
    } else {
        (cxDBSpinEditJahr->isEnabled() ? static_cast<QWidget *>(cxDBSpinEditJahr) : cxDBTextEditMwSt[0])->setFocus();
    }
    // Comes last because the set-up above writes to the row itself, which must not count as a
    // change by the user.
    dm.DatenWurdenGeaendert = false;
}

void TFO_MehrwertSteuerSatzNeuBearbeiten01::laenderFuellen(std::int32_t gewaehlt)
{
    ferolt::ui::PickItemList items;
    // A separate variable goes into the call, so the selection below uses the requested ID
    // whatever happens to this one. Without lookup lists the box is left with no items.
    std::int32_t gesucht = gewaehlt;
    if (lookups::TLaender *l = laender())
        l->ComboboxFuellenMitIDAlsWert(items, gesucht);
    cxDBImageComboBoxLand->setItems(items);
    cxDBImageComboBoxLand->setValue(gewaehlt);
}

// Offers slot 0 and each filled rate, with the slot number as item data. Empty rates are skipped,
// so position and slot can differ: with VAT2_PERCENT empty, slot 3 sits at index 2. Selections
// therefore go by data or text, never by slot as index.
void TFO_MehrwertSteuerSatzNeuBearbeiten01::StandardSatzAuswahlAufbauen()
{
    db::FbQuery &q = m_dm.row();
    QComboBox *box = cxDBImageComboBoxStandard;
    // Rebuilding the items writes nothing: the list writes only when the user picks.
    const QSignalBlocker still(box);
    box->clear();
    box->addItem(format::formatPrintf(QStringLiteral("MwSt-Satz 0 (%1.1f %%)"), 0.0), 0);
    QString nurAnzeigen;
    for (int k = 1; k <= 4; ++k) {
        const db::Field f = q.field(satzSpalte(k));
        if (f.isNull())
            continue;
        const QString text = format::formatPrintf(QStringLiteral("MwSt-Satz ") + QString::number(k) + QStringLiteral(" (%1.1f %%)"), f.asDouble());
        box->addItem(text, k);
        const db::Field s = q.field(Standard);
        // Taken at most once: after the write the field is no longer null or 0, and in read-only
        // mode nurAnzeigen is no longer empty. A read-only row gets the choice on screen only.
        if (nurAnzeigen.isEmpty() && (s.isNull() || s.asInteger() == 0)) {
            if (m_dm.SchreibschutzAktiv)
                nurAnzeigen = text;
            else if (q.isEditing())
                q.field(Standard).setInteger(k);
        }
    }
    // No item carries -1, so a null default leaves the box without a selection.
    const int i = box->findData(q.field(Standard).isNull() ? -1 : q.field(Standard).asInteger());
    box->setCurrentIndex(!nurAnzeigen.isEmpty() ? box->findText(nurAnzeigen) : i);
}

// Handles the two special list values: -2 clears the country, and -1 opens the dialog for a new
// one. An ordinary country needs nothing more here.
void TFO_MehrwertSteuerSatzNeuBearbeiten01::LandAuswahlGeaendert()
{
    db::FbQuery &q = m_dm.row();
    const QVariant wert = cxDBImageComboBoxLand->value();
    if (wert.isNull())
        return;
    if (!q.isEditing())
        q.edit();
    if (wert.toInt() == -2) {
        q.field(Land).setString(QStringLiteral("0"));
        return;
    }
    if (wert.toInt() != -1)
        return;
    // The new country is made in this dialog's transaction, so the set may name it at once.
    const int neu = LandNeuAnlegen(m_dm.transaction());
    // Cancelled or without the right: -1 must not stay behind as a country ID, so the row goes
    // back to "0" and the list to no country.
    if (neu < 1) {
        q.field(Land).setString(QStringLiteral("0"));
        laenderFuellen(0);
        return;
    }
    // The list is filled from the cached countries, so the cache has to read the new one first,
    // through the transaction it was made in.
    if (lookups::TLaender *l = laender())
        l->LaenderlisteAktualisieren(m_dm.transaction());
    laenderFuellen(neu);
    q.field(Land).setString(QString::number(neu));
}

int MehrwertSteuerSatzNeuAnlegen(db::FbTransaction *Transaktion, const QString &LaenderCode)
{
    return MehrwertSteuerSatzNeuAnlegenFuerLand(Transaktion, LaenderCode, 0);
}

// The ISO code decides first, and LandID steps in only when the code yields no ID. If both fail,
// the ID 0 makes the dialog show its country list.
int MehrwertSteuerSatzNeuAnlegenFuerLand(db::FbTransaction *Transaktion, const QString &LaenderCode, std::int32_t LandID)
{
    // No right of its own: every caller (product editor, import, country dialog, default values)
    // is already behind the right to change what it makes the set for.
    TFO_MehrwertSteuerSatzNeuBearbeitenDM dm(Transaktion);
    if (!LaenderCode.isEmpty()) {
        dm.pub_ZuVerwendenderLaenderCode = LaenderCode;
        if (lookups::TLaender *l = laender())
            dm.pub_ZuVerwendendeLandID = l->IDZuISOCodeAlpha2Holen(LaenderCode, spDeutsch);
    }
    if (dm.pub_ZuVerwendendeLandID <= 0 && LandID > 0)
        dm.pub_ZuVerwendendeLandID = LandID;
    // The window goes in as a factory because its constructor already reads the row, the row ID
    // and the read-only flag, which the runner has to prepare.
    const int r = products::runLookupRowNew(
        dm, [&](db::FbQuery &q) { dm.NeuenDatensatzVorbelegen(q); },
        [&]() -> std::unique_ptr<products::LookupRowWindow> { return std::make_unique<TFO_MehrwertSteuerSatzNeuBearbeiten01>(dm); });
    if (r < 0)
        return r;
    // Only a set starting this year has a default the caller can use now: in 2030, a set from 2030
    // with default 2 returns 2, and one from 2031 returns -1 although it was saved.
    return dm.GespeichertesJahr == heute().year() ? dm.GespeicherterStandard : -1;
}

// The right is tested before the module exists, so a refused user gets the message and -1 without
// the row being touched.
int MehrwertSteuerSatzBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    if (!products::lookupEditRight(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_MehrwertSteuerSatzNeuBearbeitenDM dm(Transaktion);
    return products::runLookupRowEdit(
        dm, ID, [&]() -> std::unique_ptr<products::LookupRowWindow> { return std::make_unique<TFO_MehrwertSteuerSatzNeuBearbeiten01>(dm); },
        true);
}

} // namespace ferolt::lookupdialogs
