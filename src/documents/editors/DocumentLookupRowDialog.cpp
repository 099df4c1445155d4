/*
 * Describes the lookup tables of the document kinds (states and categories) as data and runs one
 * shared edit module and dialog on them. A member function hands out a description with table,
 * generator, savepoint names, texts and check functions; module and dialog read it instead of
 * branching on the kind. A state description sets hasDuration, which adds the days after which the
 * state is set by itself. The dialog writes those days to the row at once, the row's signals let
 * the module enforce the rule between days and default flag, and check() tests the days before
 * saving. A registry at the end finds an entry by its table name.
 */
#include "DocumentLookupRowDialog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace ferolt::documenteditors {

namespace {

// The column of the days, used by module and dialog alike. It exists only in the tables of members
// with hasDuration, so test that flag before reading the field.
const QString Tage = QStringLiteral("DURATION");

// Fills what the state members have in common; the check functions are left to the caller, since
// their names differ by kind. The kind word must carry its joining letter, because the texts are
// built by appending to it: "Angebots" gives the caption "Angebotsstatus" and the savepoint
// "AngebotsStatusNeu", while "Brief" gives "Briefstatus".
DocumentLookupRowMember status(const char *objekt, const char *tabelle, const char *generator, const char *art,
                               const char *artWort, const char *frageWort, const char *datumsText,
                               TKleinstammdatenAenderungen bereich)
{
    const QString a = QString::fromUtf8(art);
    DocumentLookupRowMember m;
    m.objectName = QString::fromUtf8(objekt);
    m.table = QString::fromUtf8(tabelle);
    m.generator = QString::fromUtf8(generator);
    m.labelWidth = 30;
    m.defaultColumn = QStringLiteral("DEFAULT_STATE");
    // Switches on the duration handling: the signal connection, the clearing of 0 and the
    // uniqueness check in the module, and the days panel in the dialog.
    m.hasDuration = true;
    m.savepointNew = a + QStringLiteral("StatusNeu");
    m.savepointEdit = a + QStringLiteral("StatusBearbeiten");
    m.postMessage = QStringLiteral("Fehler beim Speichern des Status aufgetreten. [%s]");
    // arg() replaces %1 only, so the %s stays in the text for the later formatting step. For
    // "Angebots" the result is "Fehler beim Speichern des Angebotsstatus aufgetreten. [%s]".
    m.switchPostMessage = QStringLiteral("Fehler beim Speichern des %1status aufgetreten. [%s]").arg(a);
    m.defaultQuestion = QString::fromUtf8(frageWort);
    m.caption = a + QStringLiteral("status");
    m.labelCaption = QStringLiteral("Bezeichnung des Status auf...");
    m.nameHint = QStringLiteral("Bitte geben Sie den Namen des %1status in dieses Feld ein. \n\nJeden Status darf es nur einmal geben.")
                     .arg(QString::fromUtf8(artWort));
    // The end of the sentence around the spin box. With 14 days an offer state reads "Dieser
    // Status wird automatisch nach 14 Tagen ab Angebotsdatum gesetzt."
    m.daysSuffix = QString::fromUtf8(datumsText);
    m.changeArea = bereich;
    return m;
}

// The counterpart of status() for categories: another default column, a wider label and no
// duration. The kind word goes into five fields (both savepoints, switchPostMessage, caption,
// nameHint), so a word that does not fit the pattern has to be corrected in all of them.
DocumentLookupRowMember kategorie(const char *objekt, const char *tabelle, const char *generator, const char *art,
                                  const char *frageWort, TKleinstammdatenAenderungen bereich)
{
    const QString a = QString::fromUtf8(art);
    DocumentLookupRowMember m;
    m.objectName = QString::fromUtf8(objekt);
    m.table = QString::fromUtf8(tabelle);
    m.generator = QString::fromUtf8(generator);
    m.labelWidth = 50;
    m.defaultColumn = QStringLiteral("DEFAULT_CATEGORY");
    m.savepointNew = a + QStringLiteral("KategorienNeu");
    m.savepointEdit = a + QStringLiteral("KategorienBearbeiten");
    m.postMessage = QStringLiteral("Fehler beim Speichern der Kategorie aufgetreten. [%s]");
    m.switchPostMessage = QStringLiteral("Fehler beim Speichern der %1kategorie aufgetreten. [%s]").arg(a);
    m.defaultQuestion = QString::fromUtf8(frageWort);
    // Plural here, while kategorieMit() puts its singular word in this place; a member built that
    // way sets the caption again when it wants the plural.
    m.caption = a + QStringLiteral("kategorien");
    m.labelCaption = QStringLiteral("Bezeichnung der Kategorie auf...");
    m.nameHint = QStringLiteral("Bitte geben Sie den Namen der %1kategorie in dieses Feld ein. \n\nJede Kategorie darf es nur einmal geben.")
                     .arg(a);
    m.changeArea = bereich;
    return m;
}

// A category member whose kind word does not end in the joining "s" of the caption rules above.
DocumentLookupRowMember kategorieMit(const char *objekt, const char *tabelle, const char *generator, const char *savepoint,
                                     const char *wort, const char *frage, TKleinstammdatenAenderungen bereich)
{
    // The savepoint prefix serves as the kind word here, so the savepoint names are built from it
    // and stay. The three visible texts made from the same prefix are replaced below by ones with
    // the full word, for example "Gutschriftskategorie" instead of "Gutschrifts" plus "kategorie".
    DocumentLookupRowMember k = kategorie(objekt, tabelle, generator, savepoint, frage, bereich);
    const QString w = QString::fromUtf8(wort);
    k.switchPostMessage = QStringLiteral("Fehler beim Speichern der %1 aufgetreten. [%s]").arg(w);
    k.caption = w;
    k.nameHint = QStringLiteral("Bitte geben Sie den Namen der %1 in dieses Feld ein. \n\nJede Kategorie darf es nur einmal geben.").arg(w);
    return k;
}

} // namespace

// Built on the first call and the same object on every later one. It lives until the program ends,
// so a module may refer to it for as long as it likes.
const DocumentLookupRowMember &offerStateMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember s = status(
            "FO_AngebotsStatusNeuBearbeiten01", "SUP_OFFER_STATES", "SUP_OFF_STATES_PRIMARYKEY", "Angebots", "Angebots",
            "Es gibt bereits einen anderen Standardstatus.%sMöchten Sie diesen Angebotsstatus wirklich als neuen Standard setzen?",
            "Tagen ab Angebotsdatum gesetzt.", ksdaAngebotsStatuusAktualisieren);
        s.labelUnique = IstAngebotsStatusEindeutig;
        // Asked by DocumentLookupRowModule::check() for rows with more than 0 days. A state member
        // without this function would have its days accepted unchecked.
        s.durationUnique = IstAngebotsStatusDauerEindeutig;
        s.otherDefault = AndererStandardAngebotsStatusVorhanden;
        s.resetOtherDefaults = AndereStandardAngebotsStatusZuruecksetzen;
        return s;
    }();
    return m;
}

const DocumentLookupRowMember &orderStateMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember s = status(
            "FO_AuftragsStatusNeuBearbeiten01", "SUP_ORDER_STATES", "SUP_ORD_STATES_PRIMARYKEY", "Auftrags", "Auftrags",
            "Es gibt bereits einen anderen Standardauftragsstatus.%sMöchten Sie diesen Auftragsstatus wirklich als neuen Standard "
            "setzen?",
            "Tagen ab Auftragsdatum  gesetzt.", ksdaAuftragsStatuusAktualisieren);
        // These four functions must belong to the same table as the one named above. Their
        // signatures match across the kinds, so the compiler does not notice a function of another
        // kind.
        s.labelUnique = IstAuftragsStatusEindeutig;
        s.durationUnique = IstAuftragsStatusDauerEindeutig;
        s.otherDefault = AndererStandardAuftragsStatusVorhanden;
        s.resetOtherDefaults = AndereStandardAuftragsStatusZuruecksetzen;
        return s;
    }();
    return m;
}

// A category has no days, so durationUnique is not assigned here; check() then goes no further
// than the label check of the base class.
const DocumentLookupRowMember &offerCategoryMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember k = kategorie(
            "FO_AngebotsKategorienNeuBearbeiten01", "SUP_OFFER_CATEGORIES", "SUP_OFF_CAT_PRIMARYKEY", "Angebots",
            "Es gibt bereits eine andere Standardangebotskategorie.%sMöchten Sie diese Angebotskategorie wirklich als neuen "
            "Standard setzen?",
            ksdaAngebotsKategorienAktualisieren);
        k.labelUnique = IstAngebotsKategorieEindeutig;
        k.otherDefault = AndereStandardAngebotsKategorieVorhanden;
        k.resetOtherDefaults = AndereStandardAngebotsKategorienZuruecksetzen;
        return k;
    }();
    return m;
}

const DocumentLookupRowMember &orderCategoryMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember k = kategorie(
            "FO_AuftragsKategorienNeuBearbeiten01", "SUP_ORDER_CATEGORIES", "SUP_ORD_CAT_PRIMARYKEY", "Auftrags",
            "Es gibt bereits eine andere Standardauftragskategorie.%sMöchten Sie diese Auftragskategorie wirklich als neuen "
            "Standard setzen?",
            ksdaAuftragsKategorienAktualisieren);
        k.labelUnique = IstAuftragsKategorieEindeutig;
        k.otherDefault = AndereStandardAuftragsKategorieVorhanden;
        k.resetOtherDefaults = AndereStandardAuftragsKategorienZuruecksetzen;
        return k;
    }();
    return m;
}

const DocumentLookupRowMember &creditCategoryMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember k = kategorieMit(
            "FO_GutschriftsKategorienNeuBearbeiten01", "SUP_CREDIT_CATEGORIES", "SUP_CRE_CAT_PRIMARYKEY", "Gutschrifts",
            "Gutschriftskategorie",
            "Es gibt bereits eine andere Standardgutschriftskategorie.%sMöchten Sie diese Gutschriftskategorie wirklich als neuen "
            "Standard setzen?",
            ksdaGutschriftsKategorienAktualisieren);
        // Replaces the "Bezeichnung der Kategorie auf..." that kategorie() has set, so it must
        // come after the call.
        k.labelCaption = QStringLiteral("Bezeichnung der Kategorie");
        k.labelUnique = IstGutschriftsKategorieEindeutig;
        k.otherDefault = AndereStandardGutschriftsKategorieVorhanden;
        k.resetOtherDefaults = AndereStandardGutschriftsKategorienZuruecksetzen;
        return k;
    }();
    return m;
}

// The word "Rechnungskategorie" becomes the caption as it stands, in the singular, while
// "Rechnungs" only shapes the savepoint names, such as "RechnungsKategorienNeu".
const DocumentLookupRowMember &invoiceCategoryMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember k = kategorieMit(
            "FO_RechnungsKategorienNeuBearbeiten01", "SUP_INVOICE_CATEGORIES", "SUP_INV_CAT_PRIMARYKEY", "Rechnungs",
            "Rechnungskategorie",
            "Es gibt bereits eine andere StandardRechnungskategorie.%sMöchten Sie diese Rechnungskategorie wirklich als neuen "
            "Standard setzen?",
            ksdaRechnungsKategorienAktualisieren);
        k.labelUnique = IstRechnungsKategorieEindeutig;
        k.otherDefault = AndereStandardRechnungsKategorieVorhanden;
        k.resetOtherDefaults = AndereStandardRechnungsKategorienZuruecksetzen;
        return k;
    }();
    return m;
}

// The kind word "Briefs" would give "Briefskategorie", so the five fields derived from it are set
// again below. A new text that kategorie() builds from the kind word needs its own line here too.
const DocumentLookupRowMember &letterCategoryMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember k = kategorie(
            "FO_BriefKategorienNeuBearbeiten01", "SUP_LETTER_CATEGORIES", "SUP_LET_CAT_PRIMARYKEY", "Briefs",
            "Es gibt bereits eine andere Standardbriefkategorie.%sMöchten Sie diese Briefkategorie wirklich als neuen Standard "
            "setzen?",
            ksdaBriefKategorienAktualisieren);
        k.caption = QStringLiteral("Briefkategorien");
        k.savepointNew = QStringLiteral("BriefKategorienNeu");
        k.savepointEdit = QStringLiteral("BriefKategorienBearbeiten");
        k.nameHint = QStringLiteral("Bitte geben Sie den Namen der Briefkategorie in dieses Feld ein. \n\nJede Kategorie darf es nur "
                                    "einmal geben.");
        k.switchPostMessage = QStringLiteral("Fehler beim Speichern der Briefkategorie aufgetreten. [%s]");
        k.labelUnique = IstBriefKategorieEindeutig;
        k.otherDefault = AndereStandardBriefKategorieVorhanden;
        k.resetOtherDefaults = AndereStandardBriefKategorienZuruecksetzen;
        return k;
    }();
    return m;
}

const DocumentLookupRowMember &deliveryNoteCategoryMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember k = kategorieMit(
            "FO_LieferscheinKategorienNeuBearbeiten01", "SUP_DELIVERY_CATEGORIES", "SUP_DEL_CAT_PRIMARYKEY", "Lieferschein",
            "Lieferscheinkategorie",
            // Spelled right (the old text read "andere Standarlieferscheinkategorie").
            "Es gibt bereits eine andere Standardlieferscheinkategorie.%sMöchten Sie diese Lieferscheinkategorie wirklich als neuen "
            "Standard setzen?",
            ksdaLieferscheinKategorienAktualisieren);
        // Assigned after kategorieMit() has returned, because the helpers fill texts and names
        // only.
        k.labelUnique = IstLieferscheinKategorieEindeutig;
        k.otherDefault = AndereStandardLieferscheinKategorieVorhanden;
        k.resetOtherDefaults = AndereStandardLieferscheinKategorienZuruecksetzen;
        return k;
    }();
    return m;
}

const DocumentLookupRowMember &letterStateMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember s = status(
            "FO_BriefStatusNeuBearbeiten01", "SUP_LETTER_STATES", "SUP_LET_STATES_PRIMARYKEY", "Brief", "Brief",
            "Es gibt bereits einen anderen Standardstatus.%sMöchten Sie diesen Briefstatus wirklich als neuen Standard setzen?",
            "Tagen ab Briefdatum gesetzt.", ksdaBriefStatuusAktualisieren);
        s.labelUnique = IstBriefStatusEindeutig;
        s.durationUnique = IstBriefStatusDauerEindeutig;
        s.otherDefault = AndererStandardBriefStatusVorhanden;
        s.resetOtherDefaults = AndereStandardBriefStatusZuruecksetzen;
        return s;
    }();
    return m;
}

const DocumentLookupRowMember &deliveryStateMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember s = status(
            "FO_LieferscheinStatusNeuBearbeiten01", "SUP_DELIVERY_STATES", "SUP_DEL_STATES_PRIMARYKEY", "Lieferschein",
            "Lieferschein",
            "Es gibt bereits einen anderen Standardlieferscheinstatus.%sMöchten Sie diesen Lieferscheinstatus wirklich als neuen "
            "Standard setzen?",
            "Tagen ab Lieferscheindatum gesetzt.", ksdaLieferscheinStatuusAktualisieren);
        // IstLieferscheinStatusEindeutig takes the text before the id, the other way round from
        // labelUnique, so the lambda swaps the two. The remaining kinds can assign their function
        // directly.
        s.labelUnique = [](db::FbTransaction *t, int id, const QString &text, std::int8_t sprache) {
            return IstLieferscheinStatusEindeutig(t, text, id, sprache);
        };
        s.durationUnique = IstLieferscheinStatusDauerEindeutig;
        s.otherDefault = AndererStandardLieferscheinStatusVorhanden;
        s.resetOtherDefaults = AndereStandardLieferscheinStatusZuruecksetzen;
        return s;
    }();
    return m;
}

const DocumentLookupRowMember &purchaseOrderCategoryMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember k = kategorieMit(
            "FO_BestellKategorienNeuBearbeiten01", "SUP_PURCHASE_ORDER_CATEGORIES", "SUP_PURCH_ORD_CAT_PRIMARYKEY", "Bestell",
            "Bestellkategorie",
            "Es gibt bereits eine andere StandardBestellkategorie.%sMöchten Sie diese Bestellkategorie wirklich als neuen Standard "
            "setzen?",
            ksdaBestellKategorienAktualisieren);
        // kategorieMit() has left the singular "Bestellkategorie" as caption; this restores the
        // plural form that kategorie() uses.
        k.caption = QStringLiteral("Bestellkategorien");
        k.labelUnique = IstBestellKategorieEindeutig;
        k.otherDefault = AndereStandardBestellKategorieVorhanden;
        k.resetOtherDefaults = AndereStandardBestellKategorienZuruecksetzen;
        return k;
    }();
    return m;
}

const DocumentLookupRowMember &priceRequestStateMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember s = status(
            "FO_PreisanfrageStatusNeuBearbeiten01", "SUP_PRICE_INQUIRY_STATES", "SUP_PRI_INQUIR_STATE_PRIMARYKEY", "Preisanfrage",
            "Preisanfrage",
            "Es gibt bereits einen anderen StandardPreisanfragestatus.%sMöchten Sie diesen Preisanfragestatus wirklich als neuen "
            "Standard setzen?",
            "Tagen ab Preisanfragedatum gesetzt.", ksdaPreisanfrageStatuusAktualisieren);
        // labelUnique guards the name and durationUnique the days, so two states may share neither
        // a name nor a number of days above 0.
        s.labelUnique = IstPreisanfrageStatusEindeutig;
        s.durationUnique = IstPreisanfrageStatusDauerEindeutig;
        s.otherDefault = AndererStandardPreisanfrageStatusVorhanden;
        s.resetOtherDefaults = AndereStandardPreisanfrageStatusZuruecksetzen;
        return s;
    }();
    return m;
}

const DocumentLookupRowMember &priceRequestCategoryMember()
{
    static const DocumentLookupRowMember m = [] {
        DocumentLookupRowMember k = kategorieMit(
            "FO_PreisanfrageKategorienNeuBearbeiten01", "SUP_PRICE_INQUIRY_CATEGORIES", "SUP_PRI_INQUIR_CAT_PRIMARYKEY", "Preisanfrage",
            "Preisanfragekategorie",
            "Es gibt bereits eine andere StandardPreisanfragekategorie.%sMöchten Sie diese Preisanfragekategorie wirklich als neuen "
            "Standard setzen?",
            ksdaPreisanfrageKategorienAktualisieren);
        k.caption = QStringLiteral("Preisanfragekategorien");
        // "PreisanfrageKategorienBearbeiten" is one character beyond the engine's 31 for names.
        k.savepointEdit = QStringLiteral("PreisanfrageKategorieBearbeiten");
        k.labelUnique = IstPreisanfrageKategorieEindeutig;
        k.otherDefault = AndereStandardPreisanfrageKategorieVorhanden;
        k.resetOtherDefaults = AndereStandardPreisanfrageKategorienZuruecksetzen;
        return k;
    }();
    return m;
}

// --- module

DocumentLookupRowModule::DocumentLookupRowModule(const DocumentLookupRowMember &member, db::FbTransaction *Transaktion)
    : LabelRowModule(member, Transaktion), m_member(member)
{
    // Connected for categories as well; the handler itself tests hasDuration. The signal comes
    // before the row is written, so a value changed there still gets into the same post.
    connect(&row(), &db::DataSet::beforePost, this, &DocumentLookupRowModule::beforePost);
    if (member.hasDuration)
        connect(&row(), &db::DataSet::fieldChanged, this, &DocumentLookupRowModule::durationChanged);
}

// Runs at every post of the row. Days typed and then set back to 0 reach the row as 0 through
// tageGeaendert() and become null here.
void DocumentLookupRowModule::beforePost()
{
    // The database never holds 0 days (the column's default): a state without days is not set
    // by itself, so a new row writes its null too.
    if (m_member.hasDuration && row().field(Tage).asInteger() == 0)
        row().field(Tage).clear();
}

// Example: a default state whose days go from 0 to 14 loses its default flag in the same step.
// Writing the flag may raise the signal again, but then for another column, so the first test ends
// it. Going back to 0 days does not bring the flag back.
void DocumentLookupRowModule::durationChanged(const QString &field)
{
    // A state that is set by itself is never the default state.
    if (field == Tage && row().field(Tage).asInteger() > 0 && row().field(m_member.defaultColumn).asInteger() != 0)
        row().field(m_member.defaultColumn).setInteger(0);
}

// Returns the column at fault, or what the base check gave. The days are tested even when the base
// check has failed, and a clash there wins as the returned column. Rows with 0 days are exempt, so
// many states may have none. The cast to 16 bits loses nothing for values from the spin box, which
// ends at 32767.
QString DocumentLookupRowModule::check()
{
    QString fehler = LabelRowModule::check();
    if (m_member.hasDuration && pub_OptionFuerAutoUmstellungVerfuegbar && m_member.durationUnique) {
        const int tage = row().field(Tage).asInteger();
        if (tage > 0 && !m_member.durationUnique(transaction(), rowId(), std::int16_t(tage))) {
            // The same key under which the dialog registers its spin box, which is how the error
            // finds its control. Change both places together.
            SteuerElementZuordnung().AddFehler(columnKey(Tage));
            fehler = Tage;
        }
    }
    return fehler;
}

// --- window

DocumentLookupRowDialog::DocumentLookupRowDialog(DocumentLookupRowModule &module, QWidget *parent)
    : LabelRowDialog(module, parent), m_dm(module)
{
    // The base constructor has already built the name field, the default switch and the input
    // layout, which the code below relies on. Without hasDuration neither panel nor spin box is
    // created, so code that runs for categories too must test the pointer first.
    const DocumentLookupRowMember &m = module.member();
    if (m.hasDuration) {
        RzPanelAnzahlTage = new QWidget(cxDBTextEditName->parentWidget());
        auto *t = new QHBoxLayout(RzPanelAnzahlTage);
        t->setContentsMargins(0, 0, 0, 0);
        t->addWidget(new QLabel(QStringLiteral("Dieser Status wird automatisch nach"), RzPanelAnzahlTage));
        cxDBSpinEditAnzahlTage = new QSpinBox(RzPanelAnzahlTage);
        // DURATION is a SMALLINT: every number of days it holds can be typed.
        cxDBSpinEditAnzahlTage->setRange(0, 32767);
        cxDBSpinEditAnzahlTage->setToolTip(QStringLiteral("Bitte geben Sie hier an, nach wievielen Tagen eine\nautomatische "
                                                          "Umstellung auf diesen Status erfolgen soll.\n\nEs darf nicht mehrere "
                                                          "Status mit der gleichen Anzahl geben."));
        t->addWidget(cxDBSpinEditAnzahlTage);
        t->addWidget(new QLabel(m.daysSuffix, RzPanelAnzahlTage));
        t->addStretch(1);
        // Between the label and the default switch.
        inputLayout()->insertWidget(inputLayout()->indexOf(cxDBCheckBoxStandard), RzPanelAnzahlTage);
        // Follows the condition in check(): without the option the days are not tested, so no
        // error needs this control.
        if (m_dm.pub_OptionFuerAutoUmstellungVerfuegbar)
            m_dm.SteuerElementZuordnung().Add(cxDBSpinEditAnzahlTage, m_dm.columnKey(Tage));
        // Called before the connection below, so the first display cannot arrive as a change by
        // the user.
        tageAnzeigen();
        // The days go to the row with every change, so the default rule holds at once.
        connect(cxDBSpinEditAnzahlTage, &QSpinBox::valueChanged, this, &DocumentLookupRowDialog::tageGeaendert);
    }
    // Runs for categories too, which have no panel; for them it only fits the window size.
    AutoUmstellungsOptionAnzeigen();
}

// The size is adjusted after the visibility, so that a hidden days panel leaves no gap in the
// window.
void DocumentLookupRowDialog::AutoUmstellungsOptionAnzeigen()
{
    if (RzPanelAnzahlTage)
        RzPanelAnzahlTage->setVisible(m_dm.pub_OptionFuerAutoUmstellungVerfuegbar);
    adjustSize();
}

// Needs the spin box, so call it for members with hasDuration only. setValue() emits valueChanged
// at once when the number differs; m_zeigen keeps tageGeaendert() from writing it back, which
// would put the row into edit mode and mark it as changed just by being shown.
void DocumentLookupRowDialog::tageAnzeigen()
{
    m_zeigen = true;
    cxDBSpinEditAnzahlTage->setValue(m_dm.row().field(Tage).asInteger());
    m_zeigen = false;
    // Set here as well, because setValue() emits nothing when the number stays the same, for
    // example 0 in a new spin box.
    cxDBCheckBoxStandard->setEnabled(cxDBSpinEditAnzahlTage->value() == 0);
}

// Takes a change of the days to the row. The default switch is set before the m_zeigen test, so it
// also fits when the value is only being displayed: usable at 0 days, disabled from 1 day on.
void DocumentLookupRowDialog::tageGeaendert(int tage)
{
    cxDBCheckBoxStandard->setEnabled(tage == 0);
    if (m_zeigen)
        return;
    // Input still waiting in the other controls goes to the row first; otherwise the refresh at
    // the end would show the row's older values over it.
    binding().commitPending();
    db::FbQuery &q = m_dm.row();
    if (!q.isEditing())
        q.edit();
    // Triggers durationChanged() in the module, which may clear the default flag in the row. The
    // refresh has to come after this line to show that.
    q.field(Tage).setInteger(tage);
    m_dm.DatenWurdenGeaendert = true;
    // The default flag the days may have cleared.
    binding().refresh();
}

// The list is created on first use, so registrations made during the start of the program find it
// ready in whatever order the source files are initialised.
QList<DocumentLookupRowEntry> &documentLookupRowEntries()
{
    static QList<DocumentLookupRowEntry> e;
    return e;
}

// Keeps one entry per table: a second registration for "SUP_OFFER_STATES" replaces the first at
// its old position, and a new table goes to the end.
void registerDocumentLookupRowEntry(const DocumentLookupRowEntry &entry)
{
    QList<DocumentLookupRowEntry> &e = documentLookupRowEntries();
    for (DocumentLookupRowEntry &x : e)
        if (x.table == entry.table) {
            x = entry;
            return;
        }
    e.append(entry);
}

// Compares the table name exactly, including case, and gives nullptr when there is no match, so
// test the result. The pointer leads into the list itself: a later registration can move or
// overwrite the entry, so use it at once and do not store it.
const DocumentLookupRowEntry *documentLookupRowEntry(const QString &table)
{
    for (const DocumentLookupRowEntry &x : documentLookupRowEntries())
        if (x.table == table)
            return &x;
    return nullptr;
}

} // namespace ferolt::documenteditors
