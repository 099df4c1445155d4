/*
 * Asks how the unassigned amount of a payment is split over a document, working on copies of the
 * options and the payment. A confirmed amount passes through ZahlungsbetragBestaetigt, which
 * converts foreign money, determines the kind of assignment and sets the rows up anew. After that,
 * betraegeAktualisieren fills in amounts and aufteilungBerechnen derives the remainder and the new
 * status from them, in this order. priv_AenderungFindetStatt keeps the row handlers from setting
 * each other off during a change. Saving has to pass eingabenPruefen before uebernehmen writes the
 * results.
 */
#include "uFO_ZahlungsZuordnungsOptionen01.h"

#include "platform/ui/FieldBinding.h"
#include "platform/ui/DateEdit.h"

#include "ZahlungsTexte.h"
#include "uUN_ZahlungenBuchen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/format/DecimalDigits.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"

#include <cmath>
#include <optional>
#include <QApplication>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace ferolt::payments {

namespace {

// Stays inside the window: done replaces it with Rejected, so exec does not return it.
constexpr int AbbrechenErgebnisZahlungsZuordnungsOptionen = 3;

// Gives null as long as there is no configuration, so each caller needs a fallback of its own.
const TGrundEinstellungen *grund()
{
    const TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}

// The order has to match the row indexes of teile: pruefungRegistrieren registers a field under
// feldNamen[i] and eingabenPruefen reports its error under the same entry. With two names swapped,
// the wrong field would be marked.
const QString feldNamen[] = {QStringLiteral("RegulaereZahlung"), QStringLiteral("Skonto"), QStringLiteral("Bankgebühr"),
                             QStringLiteral("Provision"), QStringLiteral("Guthaben"), QStringLiteral("Zuschlag")};

} // namespace

// The discount counts only when payment and discount together settle the open amount exactly. With
// 100.00 open and a discount of 2.00, a payment of 98.00 qualifies, while 97.00 and 100.00 do not.
// Both sides go through KR, because a plain sum of doubles need not equal the total to the last
// bit.
bool SkontoGilt(const TZahlungsZuordnungsOptionen &o)
{
    return o.SkontoBetragDesVorgangs > 0 && o.SkontoZeitraumGueltig && o.NichtZugeordneterBetragDerZahlung > 0
           && KR(o.NichtZugeordneterBetragDerZahlung + o.SkontoBetragDesVorgangs) == KR(o.OffenerBetragDesVorgangs);
}

QString BetragAnzeigen(double Betrag)
{
    const TGrundEinstellungen *g = grund();
    if (g && !g->AnzeigeFormatGesamtBetraege.isEmpty())
        return ferolt::format::formatFloat(g->AnzeigeFormatGesamtBetraege, Betrag);
    // Without a configured format, 1234.5 is shown as "1.234,50 €".
    return ferolt::format::detail::fixedText(Betrag, 2, QLatin1Char(','), QLatin1Char('.')) + QStringLiteral(" €");
}

QString BetragMitZeichen(double Betrag, const QString &Zeichen)
{
    return ferolt::format::detail::fixedText(KR(Betrag), 2, QLatin1Char(','), QLatin1Char('.')) + QLatin1Char(' ') + Zeichen;
}

QString WaehrungsZeichen(std::int32_t WaehrungsID)
{
    ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current();
    return l ? l->ksdWaehrungen.WaehrungsKuerzelZuWaehrungsID(WaehrungsID) : QString();
}

// The euro sign stands in both when there are no lookup lists and when the standard currency has
// no symbol.
QString EigenesWaehrungsZeichen()
{
    ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current();
    const QString z = l ? l->ksdWaehrungen.StandardWaehrung().wrSymbol : QString();
    return z.isEmpty() ? QStringLiteral("€") : z;
}

// The plus sign is decided on KR(Betrag), the same value that is shown, so the sign and the figure
// cannot disagree. A loss brings its own minus, and zero gets no sign.
QString KursdifferenzAnzeigen(double Betrag)
{
    return (KR(Betrag) > 0 ? QStringLiteral("+") : QString()) + BetragMitZeichen(Betrag, EigenesWaehrungsZeichen());
}

// Without a configuration the own currency counts as 0, so a positive currency ID with a rate is
// then taken as foreign. A rate of 0 or less makes the amount count as own currency, which keeps
// such a rate out of the conversion in BetragInBeidenWaehrungen.
bool IstFremdwaehrung(std::int32_t WaehrungsID, double Kurs)
{
    const TGrundEinstellungen *g = grund();
    const std::int32_t eigene = g ? g->WaehrungsID : 0;
    return WaehrungsID > 0 && WaehrungsID != eigene && Kurs > 0;
}

QString BetragInBeidenWaehrungen(double Eigenwaehrung, std::int32_t WaehrungsID, double Kurs)
{
    if (!IstFremdwaehrung(WaehrungsID, Kurs))
        return BetragAnzeigen(Eigenwaehrung);
    return BetragMitZeichen(Eigenwaehrung, EigenesWaehrungsZeichen()) + QStringLiteral(" / ")
           + BetragMitZeichen(BetragInVorgangswaehrung(Eigenwaehrung, Kurs), WaehrungsZeichen(WaehrungsID));
}

// Leaves Liste as it was when no user list is loaded.
void SachbearbeiterFuellen(ferolt::ui::PickItemList &Liste)
{
    const TGlobal *g = Global();
    if (g && g->glBenutzerListe)
        g->glBenutzerListe->ComboboxFuellen(Liste, false, false, true, false, false);
}

// The parameter hides the constant of the same name in this file, so the cancel code is the one
// the calling window passes. The balloon hint gets the window as its parent.
ZahlungsFensterFuss ZahlungsFensterFussEinrichten(QDialog *Fenster, QBoxLayout *Layout, int AbbrechenErgebnisZahlungsZuordnungsOptionen)
{
    const ferolt::ui::SaveCancelRow row = ferolt::ui::addSaveCancelRow(Fenster, Layout, AbbrechenErgebnisZahlungsZuordnungsOptionen);
    ZahlungsFensterFuss fuss{row.saveButton, row.cancelButton, new ferolt::ui::BalloonHint(Fenster), row.cancelAction};
    BalloonHintFehlerEinrichten(*fuss.Balloon);
    ferolt::ui::EnterAsTab::install(Fenster);
    return fuss;
}

BetragsEdit::BetragsEdit(QWidget *parent) : QLineEdit(parent), m_anzeige(BetragAnzeigen)
{
    setAlignment(Qt::AlignRight);
    // "2o0,00" is said at the field, not found later as an amount of 0.
    ferolt::ui::refuseNonNumbers(this, [this](const QString &t) { return gelesen(t).has_value(); });
}

// The form for typing, without currency sign or thousands separator: 1234.5 becomes "1234,50".
QString BetragsEdit::roh(double Betrag) { return ferolt::format::detail::fixedText(Betrag, 2, QLatin1Char(',')); }

// The value has to be read before m_anzeige changes, because gelesen strips the sign that the
// current display function writes. If "50,00 CHF" were read after a change to the euro display,
// "CHF" would remain in the text and the amount would be lost. An empty function brings back
// BetragAnzeigen, and a text that is empty or unreadable is left alone.
void BetragsEdit::setAnzeige(std::function<QString(double)> Anzeige)
{
    // Read with the sign shown so far, shown with the new one.
    const bool lesbar = !leer() && gueltig();
    const double w = wert();
    m_anzeige = Anzeige ? std::move(Anzeige) : std::function<QString(double)>(BetragAnzeigen);
    if (lesbar)
        setText(hasFocus() ? roh(w) : m_anzeige(w));
}

// The typed or shown amount, when it is a number at all: the shown currency sign and spaces aside.
std::optional<double> BetragsEdit::gelesen(const QString &Text) const
{
    QString t = Text.trimmed();
    static const QRegularExpression keinZeichen(QStringLiteral("[0-9.,+\\-\\s]"));
    // The sign is found by formatting 0 and dropping digits, separators and spaces: "0,00 CHF"
    // leaves "CHF". Taking that out of "1.234,50 CHF" leaves "1.234,50" for parseDecimal. A
    // display without a sign leaves an empty string, hence the check before removing it.
    const QString zeichen = m_anzeige(0).remove(keinZeichen);
    if (!zeichen.isEmpty())
        t.remove(zeichen);
    t.remove(QStringLiteral("€")).remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    bool ok = false;
    const double v = ferolt::format::parseDecimal(t, &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

bool BetragsEdit::leer() const { return text().trimmed().isEmpty(); }

// Gives 0 for an empty field, for unreadable text and for an amount beyond SpaltenGrenze in either
// direction. A caller that must tell these from a typed 0 has to ask leer or gueltig as well.
double BetragsEdit::wert() const
{
    const std::optional<double> v = gelesen(text());
    return v && std::abs(*v) <= SpaltenGrenze ? KR(*v) : 0.0;
}

// An empty field counts as valid; whether an amount is required is decided by the window in
// eingabenPruefen.
bool BetragsEdit::gueltig() const
{
    if (leer())
        return true;
    const std::optional<double> v = gelesen(text());
    return v && std::abs(*v) <= SpaltenGrenze;
}

// setText does not emit textEdited, so amounts set by the program do not count as typed by the
// user and m_betragBearbeitet stays as it is.
void BetragsEdit::setWert(double wert)
{
    setText(hasFocus() ? roh(KR(wert)) : m_anzeige(KR(wert)));
}

void BetragsEdit::focusInEvent(QFocusEvent *e)
{
    // A wrong text stays as typed, for correcting.
    if (!leer() && gueltig() && !isReadOnly())
        setText(roh(wert()));
    QLineEdit::focusInEvent(e);
    // Focus given on opening a window selects like Tab does, so typing replaces the amount shown.
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::OtherFocusReason)
        selectAll();
}

void BetragsEdit::focusOutEvent(QFocusEvent *e)
{
    // The owner reads what was typed first (editing finished), then the field shows it as an amount.
    QLineEdit::focusOutEvent(e);
    // A popup such as the context menu takes the focus only for a moment, so the text stays in its
    // typing form.
    if (e->reason() != Qt::PopupFocusReason && !leer() && gueltig())
        setText(m_anzeige(wert()));
}

// Asks isHidden rather than isVisible: before the window is shown, isVisible is false for every
// row, yet the constructor already calculates with them. The amount field has to be enabled too,
// so handlers enable it before they recalculate.
bool TFO_ZahlungsZuordnungsOptionen01::Teil::aktiv() const
{
    return !zeile->isHidden() && haken->isChecked() && betrag->isEnabled();
}

TFO_ZahlungsZuordnungsOptionen01::TFO_ZahlungsZuordnungsOptionen01(const TZahlungsZuordnungsOptionen &Optionen,
                                                                   const TZahlung &Zahlung, bool VollstaendigerAusgleich,
                                                                   QWidget *parent)
    : FeroltForm(parent)
    , pub_ZahlungsZuordnungsOptionen(Optionen)
    , pub_ZahlungsDaten(Zahlung)
    , pub_VollstaendigerAusgleichDesVorgangs(VollstaendigerAusgleich)
    , SteuerElementZuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
    setObjectName(QStringLiteral("FO_ZahlungsZuordnungsOptionen01"));
    setWindowTitle(texte::ZuordnungTitel);
    // The ID -1000 marks a payment that is being entered here. Only then are the detail fields
    // shown and written back; for an existing payment just its remaining amount is split.
    m_neueZahlung = Zahlung.ID == -1000;
    auto *layout = new QVBoxLayout(this);

    GruppeDetails = new QGroupBox(texte::ZuordnungDetails, this);
    auto *details = new QFormLayout(GruppeDetails);
    EditZahlungsbetrag = new BetragsEdit(GruppeDetails);
    EditZahlungsbetrag->setToolTip(texte::ZuordnungBetragHinweis);
    EditBelegnummer = new QLineEdit(GruppeDetails);
    EditBelegnummer->setMaxLength(BelegNummerLaenge);
    EditDatum = new ferolt::ui::DateEdit(GruppeDetails);
    EditDatum->setCalendarPopup(true);
    EditEmpfaenger = new QLineEdit(GruppeDetails);
    EditEmpfaenger->setMaxLength(EmpfaengerLaenge);
    ComboSachbearbeiter = new ferolt::ui::ImageComboBox(GruppeDetails);
    MemoText = new QPlainTextEdit(GruppeDetails);
    // Tab goes on to the next field: a tab typed into the payment text would be stored with it.
    MemoText->setTabChangesFocus(true);
    MemoText->setMaximumHeight(70);
    details->addRow(texte::ZuordnungBetrag, EditZahlungsbetrag);
    m_vorgangsKurs = Zahlung.WechselKurs;
    // A foreign amount can only be typed for a new payment. For an existing one m_fremd stays
    // false, and the split runs in own currency alone.
    m_fremd = m_neueZahlung && IstFremdwaehrung(Zahlung.FremdWaehrungsID, m_vorgangsKurs);
    m_fremdZeichen = WaehrungsZeichen(Zahlung.FremdWaehrungsID);
    ComboWaehrung = new ferolt::ui::ImageComboBox(GruppeDetails);
    ComboWaehrung->setObjectName(QStringLiteral("ComboWaehrung"));
    ferolt::ui::PickItemList waehrungen;
    // The value 1 stands for the document's foreign currency and 0 for the own one;
    // zahlungsbetragsAnzeige and umrechnen test for 1.
    waehrungen.add(m_fremdZeichen, 1);
    waehrungen.add(EigenesWaehrungsZeichen(), 0);
    ComboWaehrung->setItems(waehrungen);
    ComboWaehrung->setValue(1);
    EditWechselkurs = new QLineEdit(GruppeDetails);
    EditWechselkurs->setObjectName(QStringLiteral("EditWechselkurs"));
    EditWechselkurs->setToolTip(texte::ZuordnungWechselkursHinweis);
    EditWechselkurs->setAlignment(Qt::AlignRight);
    QString kurs = QString::number(m_vorgangsKurs, 'f', 6);
    // Cuts trailing zeros and then a bare decimal point: "1.250000" becomes "1.25" and "10.000000"
    // becomes "10". The loop needs the test for a point, or it would go on and turn "10" into "1".
    while (kurs.contains(QLatin1Char('.')) && (kurs.endsWith(QLatin1Char('0')) || kurs.endsWith(QLatin1Char('.'))))
        kurs.chop(1);
    m_vorgangsKursText = kurs.replace(QLatin1Char('.'), QLatin1Char(','));
    EditWechselkurs->setText(m_vorgangsKursText);
    if (m_fremd) {
        zahlungsbetragsAnzeige();
        details->addRow(texte::ZuordnungWaehrung, ComboWaehrung);
        details->addRow(texte::ZuordnungWechselkurs, EditWechselkurs);
        // Amount, currency and rate are typed one after the other.
        setTabOrder(EditZahlungsbetrag, ComboWaehrung);
        setTabOrder(ComboWaehrung, EditWechselkurs);
        setTabOrder(EditWechselkurs, EditBelegnummer);
    } else {
        ComboWaehrung->hide();
        EditWechselkurs->hide();
    }
    details->addRow(texte::ZuordnungBeleg, EditBelegnummer);
    details->addRow(texte::ZuordnungDatum, EditDatum);
    details->addRow(texte::ZuordnungEmpfaenger, EditEmpfaenger);
    details->addRow(texte::ZuordnungSachbearbeiter, ComboSachbearbeiter);
    details->addRow(texte::ZuordnungText, MemoText);
    layout->addWidget(GruppeDetails);

    auto *einteilung = new QGroupBox(texte::ZuordnungEinteilung, this);
    auto *e = new QVBoxLayout(einteilung);
    LabelNotiz = new QLabel(texte::ZuordnungNotiz, einteilung);
    LabelNotiz->setWordWrap(true);
    e->addWidget(LabelNotiz);
    ZeileHerkunft = new QWidget(einteilung);
    auto *h = new QHBoxLayout(ZeileHerkunft);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(texte::ZuordnungHerkunft, ZeileHerkunft));
    ComboHerkunft = new ferolt::ui::ImageComboBox(ZeileHerkunft);
    h->addWidget(ComboHerkunft, 1);
    e->addWidget(ZeileHerkunft);
    LabelInfo = new QLabel(einteilung);
    // Room for both lines from the start: the second comes with the amount.
    LabelInfo->setMinimumHeight(2 * LabelInfo->fontMetrics().lineSpacing() + 2);
    e->addWidget(LabelInfo);
    const QString namen[] = {texte::ZuordnungRegulaer, texte::ZuordnungSkonto, texte::ZuordnungBankgebuehr,
                             texte::ZuordnungProvision, texte::ZuordnungGuthaben, texte::ZuordnungZuschlag};
    const QString hinweise[] = {texte::ZuordnungHinweisRegulaer, texte::ZuordnungHinweisSkonto,
                                texte::ZuordnungHinweisBankgebuehr, texte::ZuordnungHinweisProvision,
                                texte::ZuordnungHinweisGuthaben, texte::ZuordnungHinweisZuschlag};
    // Builds the rows by index, so namen, hinweise and teile must share one order with the row
    // constants used below.
    for (int i = 0; i < AnzahlTeile; ++i) {
        Teil &t = teile[i];
        t.zeile = new QWidget(einteilung);
        auto *z = new QHBoxLayout(t.zeile);
        z->setContentsMargins(0, 0, 0, 0);
        t.haken = new QCheckBox(namen[i], t.zeile);
        t.haken->setMinimumWidth(160);
        t.betrag = new BetragsEdit(t.zeile);
        t.betrag->setToolTip(hinweise[i]);
        t.betrag->setMaximumWidth(140);
        t.notiz = new QLabel(t.zeile);
        t.notiz->setWordWrap(true);
        z->addWidget(t.haken);
        z->addWidget(t.betrag);
        z->addWidget(t.notiz, 1);
        e->addWidget(t.zeile);
    }
    LabelVerbleibend = new QLabel(einteilung);
    LabelStatus = new QLabel(einteilung);
    LabelKursdifferenz = new QLabel(einteilung);
    LabelKursdifferenz->setObjectName(QStringLiteral("LabelKursdifferenz"));
    e->addWidget(LabelVerbleibend);
    e->addWidget(LabelStatus);
    e->addWidget(LabelKursdifferenz);
    LabelKursdifferenz->setVisible(m_fremd);
    layout->addWidget(einteilung);
    const ZahlungsFensterFuss unten = ZahlungsFensterFussEinrichten(this, layout, AbbrechenErgebnisZahlungsZuordnungsOptionen);
    ButtonSpeichern = unten.Speichern;
    ButtonAbbrechen = unten.Abbrechen;
    Balloon = unten.Balloon;
    // F12 is "Abbrechen"'s key here, as in the other small dialogs that ask before a booking.
    unten.AbbrechenAktion->setShortcut(Qt::Key_F12);

    // Wiring.
    connect(teile[tSkonto].haken, &QCheckBox::toggled, this, [this](bool an) { skontoUmgeschaltet(an); });
    for (int i : {int(tBankgebuehr), int(tProvision)})
        connect(teile[i].haken, &QCheckBox::toggled, this, [this, i](bool an) { minderbetragUmgeschaltet(i, an); });
    for (int i : {int(tGuthaben), int(tZuschlag)})
        connect(teile[i].haken, &QCheckBox::toggled, this, [this, i](bool an) { mehrbetragUmgeschaltet(i, an); });
    for (int i : {int(tSkonto), int(tBankgebuehr), int(tProvision)})
        connect(teile[i].betrag, &QLineEdit::editingFinished, this, [this] { minderbetragGeaendert(); });
    for (int i : {int(tRegulaer), int(tGuthaben), int(tZuschlag)})
        connect(teile[i].betrag, &QLineEdit::editingFinished, this, [this, i] { regulaerGeaendert(i); });
    // textEdited reports only typing by the user. The flag it sets lets editingFinished, which
    // also comes when the field is left unchanged, pass without resetting the split.
    connect(EditZahlungsbetrag, &QLineEdit::textEdited, this, [this] {
        m_betragBearbeitet = true;
        DatenWurdenGeaendert = true;
    });
    connect(EditZahlungsbetrag, &QLineEdit::editingFinished, this, [this] {
        if (m_betragBearbeitet)
            ZahlungsbetragBestaetigt();
    });
    // Another currency or rate means another amount to split.
    connect(ComboWaehrung, qOverload<int>(&QComboBox::activated), this, [this] {
        DatenWurdenGeaendert = true;
        // The display changes first, so the amount is shown with the sign of the chosen currency
        // when ZahlungsbetragBestaetigt reads it.
        zahlungsbetragsAnzeige();
        ZahlungsbetragBestaetigt();
    });
    connect(EditWechselkurs, &QLineEdit::textEdited, this, [this] { DatenWurdenGeaendert = true; });
    connect(EditWechselkurs, &QLineEdit::editingFinished, this, [this] {
        // Leaving the rate field unchanged must not start the split again, since that would
        // discard the ticks set by hand. The modified mark is cleared so that each edit is handled
        // once.
        if (m_fremd && EditWechselkurs->isModified()) {
            EditWechselkurs->setModified(false);
            ZahlungsbetragBestaetigt();
        }
    });
    auto geaendert = [this] { DatenWurdenGeaendert = true; };
    connect(EditBelegnummer, &QLineEdit::textEdited, this, geaendert);
    connect(EditEmpfaenger, &QLineEdit::textEdited, this, geaendert);
    connect(EditDatum, &QDateEdit::dateChanged, this, geaendert);
    connect(MemoText, &QPlainTextEdit::textChanged, this, geaendert);
    connect(ComboSachbearbeiter, qOverload<int>(&QComboBox::activated), this, geaendert);
    connect(ComboHerkunft, qOverload<int>(&QComboBox::activated), this, geaendert);

    // Showing.
    GruppeDetails->setVisible(m_neueZahlung);
    GruppeDetails->setEnabled(m_neueZahlung);
    if (m_neueZahlung) {
        ferolt::ui::PickItemList benutzer;
        SachbearbeiterFuellen(benutzer);
        ComboSachbearbeiter->setItems(benutzer);
    }
    // The first call also fills the account list and picks its initial entry. It has to run before
    // pruefungRegistrieren, which registers only fields whose rows are not hidden.
    optionenAnzeigen(true);
    if (m_neueZahlung)
        detailsAnzeigen();
    else
        einteilungFreigeben(true);
    pruefungRegistrieren();
    // Filling the fields has fired dateChanged and textChanged, which mark the data as changed.
    // Without this reset, closing an untouched window would ask whether to save.
    DatenWurdenGeaendert = false;
    m_betragBearbeitet = false;
}

TFO_ZahlungsZuordnungsOptionen01::~TFO_ZahlungsZuordnungsOptionen01() = default;

// Names each field that can be reported as wrong. The strings must be the same as those
// eingabenPruefen passes to AddFehler, or the error would find no field.
void TFO_ZahlungsZuordnungsOptionen01::pruefungRegistrieren()
{
    if (!GruppeDetails->isHidden())
        SteuerElementZuordnung->Add(EditZahlungsbetrag, QStringLiteral("Zahlungsbetrag"));
    if (m_fremd)
        SteuerElementZuordnung->Add(EditWechselkurs, QStringLiteral("Wechselkurs"));
    if (!ZeileHerkunft->isHidden() && ZeileHerkunft->isEnabled())
        SteuerElementZuordnung->Add(ComboHerkunft, QStringLiteral("Herkunft der Zahlung"));
    for (int i = 0; i < AnzahlTeile; ++i)
        if (!teile[i].zeile->isHidden())
            SteuerElementZuordnung->Add(teile[i].betrag, feldNamen[i]);
}

void TFO_ZahlungsZuordnungsOptionen01::zeilenSichtbarkeit()
{
    const TZahlungsZuordnungsOptionen &o = pub_ZahlungsZuordnungsOptionen;
    // Same order as teile; the loop below pairs the two by index.
    const bool angebot[] = {o.RegulaereZahlung_OptionVerfuegbar, o.Skonto_OptionVerfuegbar, o.Bankgebuehr_OptionVerfuegbar,
                            o.Provision_OptionVerfuegbar, o.Guthaben_OptionVerfuegbar, o.Zuschlag_OptionVerfuegbar};
    for (int i = 0; i < AnzahlTeile; ++i) {
        teile[i].zeile->setVisible(angebot[i]);
        teile[i].zeile->setEnabled(angebot[i]);
    }
    adjustSize();
}

// Refreshes the texts and rows from the options. The account list is handled on the first call
// only, so confirming another amount keeps the account the user has chosen.
void TFO_ZahlungsZuordnungsOptionen01::optionenAnzeigen(bool ersteAnzeige)
{
    const TZahlungsZuordnungsOptionen &o = pub_ZahlungsZuordnungsOptionen;
    // A new payment without an amount has nothing to split yet: only the open amount is named.
    QString info = texte::ZuordnungInfo.arg(beide(o.OffenerBetragDesVorgangs), beide(o.NichtZugeordneterBetragDerZahlung));
    if (m_neueZahlung && o.NichtZugeordneterBetragDerZahlung <= 0)
        info = info.section(QLatin1Char('\n'), 0, 0);
    LabelInfo->setText(info);
    if (ersteAnzeige) {
        ZeileHerkunft->setVisible(o.ZahlungsHerkunft_Abfragen);
        ZeileHerkunft->setEnabled(o.ZahlungsHerkunft_Abfragen);
        ferolt::ui::PickItemList konten;
        const TGlobal *g = Global();
        if (g && g->glKonfiguration && g->glKonfiguration->BankKonten())
            g->glKonfiguration->BankKonten()->ComboboxFuellen_EigeneKonten(&konten, true, false, true, false, true, true, false);
        // An entry with value 0 has to exist, because it is the fallback for the preselection and
        // the value eingabenPruefen treats as not chosen.
        if (konten.indexOfValue(0) < 0)
            konten.setItems(QList<ferolt::ui::PickItem>{{texte::ZuordnungKontoAuswaehlen, 0}} + konten.items());
        ComboHerkunft->setItems(konten);
        m_eigenesKonto = false;
        for (const ferolt::ui::PickItem &i : konten.items())
            m_eigenesKonto = m_eigenesKonto || i.value.toInt() > 0;
        // The preselection tries three sources in turn: the account named in the options, the
        // account of the payment's terms, and a single own account. With none in the options,
        // terms that name account 5 and accounts 3 and 5 in the list, 5 is selected. If all three
        // fail, 0 leaves the choice to the user.
        std::int32_t vorwahl = 0;
        if (o.ZahlungsHerkunft_KontenID >= 1) {
            vorwahl = o.ZahlungsHerkunft_KontenID;
        } else if (ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current();
                   l && pub_ZahlungsDaten.ZahlungsArtID > 0) {
            const std::int32_t h = l->ksdZahlungskonditionen.KonditionZuID(pub_ZahlungsDaten.ZahlungsArtID).zknHerkunft;
            if (h >= 1)
                vorwahl = h;
        }
        // A firm with one account of its own has no choice to make.
        if (vorwahl == 0) {
            QList<std::int32_t> eigene;
            for (const ferolt::ui::PickItem &i : konten.items())
                if (i.value.toInt() > 0)
                    eigene << i.value.toInt();
            if (eigene.size() == 1)
                vorwahl = eigene.first();
        }
        // The preselected account may be missing from the list; the entry with value 0 then takes
        // its place.
        if (!ComboHerkunft->setValue(vorwahl))
            ComboHerkunft->setValue(0);
    }
    zeilenSichtbarkeit();
    QLabel *skonto = teile[tSkonto].notiz;
    // Clears the red of an earlier call, which would otherwise stay on a note that no longer
    // reports an expired discount.
    skonto->setStyleSheet(QString());
    if (o.SkontoBetragDesVorgangs <= 0) {
        skonto->setText(texte::ZuordnungSkontoNichtVerfuegbar);
    } else {
        // The note gives the discount and, where it does not apply, the reason. With 100.00 open,
        // a valid discount of 2.00 and a payment of 50.00, it adds that the discount needs a
        // payment of 98.00.
        QString t = texte::ZuordnungSkontoBetrag.arg(BetragAnzeigen(o.SkontoBetragDesVorgangs));
        if (!o.SkontoZeitraumGueltig) {
            t += QStringLiteral("; ") + texte::ZuordnungSkontoAbgelaufen;
            skonto->setStyleSheet(QStringLiteral("color: red"));
        } else if (o.NichtZugeordneterBetragDerZahlung > 0 && !SkontoGilt(o)) {
            t += QStringLiteral("; ")
                 + texte::ZuordnungSkontoNurVermindert.arg(BetragAnzeigen(KR(o.OffenerBetragDesVorgangs - o.SkontoBetragDesVorgangs)));
        }
        skonto->setText(t);
    }
    teile[tGuthaben].notiz->setText(o.KontaktInStammdatenGespeichert ? QString() : texte::ZuordnungGuthabenNichtVerfuegbar);
}

// A foreign amount reads with that currency's sign, as the list beside it chooses.
void TFO_ZahlungsZuordnungsOptionen01::zahlungsbetragsAnzeige()
{
    const QString zeichen = m_fremdZeichen;
    // The null function makes setAnzeige return to the own currency display.
    EditZahlungsbetrag->setAnzeige(m_fremd && ComboWaehrung->value().toInt() == 1
                                       ? std::function<QString(double)>([zeichen](double b) { return BetragMitZeichen(b, zeichen); })
                                       : nullptr);
}

// Fills the detail fields of a new payment and decides whether the split can start right away. For
// a full settlement the amount is prefilled and the rows are opened; otherwise both wait until the
// user confirms an amount.
void TFO_ZahlungsZuordnungsOptionen01::detailsAnzeigen()
{
    TZahlungsZuordnungsOptionen &o = pub_ZahlungsZuordnungsOptionen;
    const TZahlung &z = pub_ZahlungsDaten;
    ComboSachbearbeiter->setValue(z.BenutzerID);
    EditDatum->setDate(z.Datum.date());
    EditBelegnummer->setText(z.BelegNummer);
    EditEmpfaenger->setText(z.EmpfaengerAuftraggeber);
    MemoText->setPlainText(z.Text);
    if (pub_VollstaendigerAusgleichDesVorgangs) {
        // Less the discount only where a discount part takes it up: a credit note has none, and
        // its reduced amount would leave it partly paid.
        const double betrag = o.Skonto_OptionVerfuegbar && o.SkontoBetragDesVorgangs > 0 && o.SkontoZeitraumGueltig
                                  ? KR(o.OffenerBetragDesVorgangs - o.SkontoBetragDesVorgangs)
                                  : o.OffenerBetragDesVorgangs;
        // With 100.00 open and a valid discount of 2.00 that has a row, 98.00 is entered; without
        // that row it is the full 100.00.
        EditZahlungsbetrag->setWert(betrag);
        // The split works on this option and not on the field, so both have to be set. It stays in
        // own currency even when the field is given the foreign amount below.
        o.NichtZugeordneterBetragDerZahlung = betrag;
        if (m_fremd) {
            // What settles the document, in its currency at its own rate: no difference.
            m_umrechnung = {betrag, BetragInVorgangswaehrung(betrag, m_vorgangsKurs), betrag, 0};
            EditZahlungsbetrag->setWert(m_umrechnung.Fremdwaehrung);
            LabelKursdifferenz->setText(texte::ZuordnungKursdifferenz.arg(m_vorgangsKursText, KursdifferenzAnzeigen(0)));
        }
        optionenAnzeigen(false);
        einteilungFreigeben(true);
    } else {
        // The prefill's discounted total is no amount the user paid.
        EditZahlungsbetrag->clear();
        o.NichtZugeordneterBetragDerZahlung = 0;
        optionenAnzeigen(false);
        einteilungFreigeben(false);
    }
    EditZahlungsbetrag->setFocus();
}

// Opens or closes the whole split. Opening starts over: anfangsHaken sets the ticks,
// betraegeAktualisieren fills the amounts that depend on them, and aufteilungBerechnen sums up
// what was filled. A newly confirmed amount therefore discards a split made by hand.
void TFO_ZahlungsZuordnungsOptionen01::einteilungFreigeben(bool an)
{
    LabelNotiz->setEnabled(an);
    if (!ZeileHerkunft->isHidden())
        ComboHerkunft->setEnabled(an);
    LabelInfo->setEnabled(an);
    for (int i = 0; i < AnzahlTeile; ++i) {
        // Rows that are not offered keep their state; their fields take no part in the check on
        // saving.
        if (teile[i].zeile->isHidden())
            continue;
        teile[i].haken->setEnabled(an);
        teile[i].betrag->setEnabled(an);
    }
    teile[tSkonto].notiz->setEnabled(an);
    LabelVerbleibend->setText(texte::ZuordnungVerbleibend.arg(BetragAnzeigen(0)));
    LabelStatus->setText(texte::ZuordnungNeuerStatus.arg(texte::ZuordnungKeineAngabe));
    if (!an) {
        priv_VerbleibenderBetragDerZahlung = 0;
        return;
    }
    anfangsHaken();
    betraegeAktualisieren();
    aufteilungBerechnen();
}

// Puts the ticks into their starting position for the current amount. The guard flag is set
// meanwhile, because setChecked would otherwise run the toggle handlers, which move the focus and
// recalculate half-finished rows.
void TFO_ZahlungsZuordnungsOptionen01::anfangsHaken()
{
    const TZahlungsZuordnungsOptionen &o = pub_ZahlungsZuordnungsOptionen;
    priv_AenderungFindetStatt = true;
    // Clearing the amount of an unticked row is essential: aufteilungBerechnen sums the fields
    // without looking at the ticks.
    auto setzen = [](Teil &t, bool hakenFrei, bool an) {
        t.haken->setEnabled(hakenFrei);
        t.haken->setChecked(an);
        t.betrag->setEnabled(an);
        if (!an)
            t.betrag->clear();
    };
    // The tick of the regular part cannot be changed by the user; it is set whenever there is
    // money to split.
    setzen(teile[tRegulaer], false, o.NichtZugeordneterBetragDerZahlung > 0);
    // Cash discount only for a payment of exactly the discounted total within the period: a full
    // or part payment with the discount ticked would leave money unassigned or be refused on saving.
    const bool skonto = SkontoGilt(o);
    setzen(teile[tSkonto], skonto, skonto);
    for (int i : {int(tBankgebuehr), int(tProvision), int(tZuschlag)})
        setzen(teile[i], true, false);
    setzen(teile[tGuthaben], o.KontaktInStammdatenGespeichert, false);
    priv_AenderungFindetStatt = false;
}

// Adds up the deductions (discount, bank charge, commission) and sets the regular part to match. A
// ticked discount without an amount gets the document's discount first, so it is part of the sum.
void TFO_ZahlungsZuordnungsOptionen01::betraegeAktualisieren()
{
    const TZahlungsZuordnungsOptionen &o = pub_ZahlungsZuordnungsOptionen;
    double a = 0;
    Teil &skonto = teile[tSkonto];
    if (skonto.aktiv() && skonto.haken->isEnabled()) {
        if (skonto.betrag->leer() || skonto.betrag->wert() <= 0)
            skonto.betrag->setWert(o.SkontoBetragDesVorgangs);
        a = KR(a + skonto.betrag->wert());
    }
    for (int i : {int(tBankgebuehr), int(tProvision)})
        if (teile[i].aktiv() && teile[i].haken->isEnabled() && teile[i].betrag->wert() > 0)
            a = KR(a + teile[i].betrag->wert());
    Teil &r = teile[tRegulaer];
    if (!r.zeile->isHidden() && r.haken->isChecked() && r.betrag->isEnabled()) {
        // For a payment below the open amount, the regular part is the whole payment: 98.00 paid
        // on 100.00 gives 98.00, and deductions fill the gap. Otherwise it is the open amount less
        // the deductions: with 120.00 paid, 100.00 open and a bank charge of 5.00 it becomes
        // 95.00, which leaves 25.00 of the payment.
        if (o.ZahlungsZuordnungsArt == zzaMinderbetragZuordnung) {
            r.betrag->setMaximum(o.NichtZugeordneterBetragDerZahlung);
            r.betrag->setWert(o.NichtZugeordneterBetragDerZahlung);
        } else {
            const double b = KR(o.OffenerBetragDesVorgangs - a);
            // When deductions reach the open amount, nothing is left for the regular part and the
            // field keeps its last amount. eingabenPruefen then finds that the sum does not match
            // the open amount.
            if (b > 0) {
                r.betrag->setMaximum(b);
                r.betrag->setWert(b);
            }
        }
    }
}

// Derives the remainder of the payment and the new status of the document from the amounts now in
// the fields. It changes no field, so it has to run after each change to them.
void TFO_ZahlungsZuordnungsOptionen01::aufteilungBerechnen()
{
    const TZahlungsZuordnungsOptionen &o = pub_ZahlungsZuordnungsOptionen;
    // Looks at the amount alone and not at the tick, relying on the handlers to clear a field when
    // its row is unticked.
    auto wert = [this](int i) {
        const BetragsEdit *e = teile[i].betrag;
        return !e->leer() && e->wert() > 0 ? e->wert() : 0.0;
    };
    double a = 0;
    // Only these three parts use up money of the payment. Deductions lower what the document still
    // owes, not what is left to split.
    for (int i : {int(tRegulaer), int(tGuthaben), int(tZuschlag)})
        a = KR(a + wert(i));
    priv_VerbleibenderBetragDerZahlung = KR(o.NichtZugeordneterBetragDerZahlung - a);
    LabelVerbleibend->setText(texte::ZuordnungVerbleibend.arg(BetragAnzeigen(priv_VerbleibenderBetragDerZahlung)));
    LabelVerbleibend->setStyleSheet(priv_VerbleibenderBetragDerZahlung < 0 ? QStringLiteral("color: red")
                                                                          : QStringLiteral("color: black"));
    double minder = 0;
    for (int i : {int(tSkonto), int(tBankgebuehr), int(tProvision)})
        minder = KR(minder + wert(i));
    priv_SummeDerMinderbetraege = minder;
    // The document is credited with the regular part and the deductions. With 100.00 open, 98.00
    // regular and 2.00 discount, d is 0 and the document is paid; with 50.00 regular alone, d is
    // 50.00 and it is partly paid.
    const double b = KR(minder + (teile[tRegulaer].betrag->leer() ? 0.0 : teile[tRegulaer].betrag->wert()));
    const double d = KR(o.OffenerBetragDesVorgangs - b);
    // The test for 0 comes first, so a document with nothing open counts as paid and not as open.
    priv_NeuerZahlungsstatusDesVorgangs = d == 0 ? psVollstaendigBezahlt : d == o.OffenerBetragDesVorgangs ? psOffen : psTeilweiseBezahlt;
    QString status;
    ZahlungsStatusZuText(priv_NeuerZahlungsstatusDesVorgangs, status);
    LabelStatus->setText(texte::ZuordnungNeuerStatus.arg(status));
}

// The discount changes the regular part, so both ways end in a full recalculation. The field is
// enabled before betraegeAktualisieren because aktiv skips a row whose field is disabled.
void TFO_ZahlungsZuordnungsOptionen01::skontoUmgeschaltet(bool an)
{
    if (priv_AenderungFindetStatt)
        return;
    // Moving the focus makes the field left behind finish its editing; the flag keeps its handler
    // from recalculating in the middle of this change.
    priv_AenderungFindetStatt = true;
    Teil &t = teile[tSkonto];
    t.betrag->setEnabled(an);
    if (an) {
        t.betrag->setFocus();
        betraegeAktualisieren();
        t.betrag->selectAll();
    } else {
        t.betrag->clear();
        betraegeAktualisieren();
    }
    aufteilungBerechnen();
    priv_AenderungFindetStatt = false;
}

// A ticked row starts empty, so there is nothing to recalculate until an amount is typed and
// minderbetragGeaendert runs. Unticking clears the field and gives the amount back to the regular
// part.
void TFO_ZahlungsZuordnungsOptionen01::minderbetragUmgeschaltet(int index, bool an)
{
    if (priv_AenderungFindetStatt)
        return;
    Teil &t = teile[index];
    t.betrag->setEnabled(an);
    if (an) {
        t.betrag->setFocus();
        return;
    }
    t.betrag->clear();
    betraegeAktualisieren();
    aufteilungBerechnen();
}

// A ticked row takes the whole remainder of the payment. With 120.00 paid and 100.00 as regular
// part, the credit starts at 20.00 and the remainder drops to 0.
void TFO_ZahlungsZuordnungsOptionen01::mehrbetragUmgeschaltet(int index, bool an)
{
    if (priv_AenderungFindetStatt)
        return;
    priv_AenderungFindetStatt = true;
    Teil &t = teile[index];
    t.betrag->setEnabled(an);
    if (an) {
        t.betrag->setFocus();
        // The remainder is read before aufteilungBerechnen runs, as it then already counts this
        // row. It also becomes the limit that regulaerGeaendert enforces.
        t.betrag->setMaximum(priv_VerbleibenderBetragDerZahlung);
        t.betrag->setWert(priv_VerbleibenderBetragDerZahlung);
        t.betrag->selectAll();
    } else {
        t.betrag->clear();
    }
    aufteilungBerechnen();
    priv_AenderungFindetStatt = false;
}

// Another deduction shifts the regular part, so the amounts are filled in again before the totals
// are taken. The flag holds back handlers that the refilled fields could set off.
void TFO_ZahlungsZuordnungsOptionen01::minderbetragGeaendert()
{
    if (priv_AenderungFindetStatt)
        return;
    priv_AenderungFindetStatt = true;
    betraegeAktualisieren();
    aufteilungBerechnen();
    DatenWurdenGeaendert = true;
    priv_AenderungFindetStatt = false;
}

// An amount that is empty, not positive or above the limit is replaced by the limit. With a limit
// of 20.00, both 30.00 and 0 turn into 20.00; a credit or surcharge that is not wanted has to be
// unticked instead.
void TFO_ZahlungsZuordnungsOptionen01::regulaerGeaendert(int index)
{
    if (priv_AenderungFindetStatt)
        return;
    priv_AenderungFindetStatt = true;
    BetragsEdit *e = teile[index].betrag;
    if (e->isEnabled() && (e->leer() || e->wert() > e->maximum() || e->wert() <= 0))
        e->setWert(e->maximum());
    aufteilungBerechnen();
    DatenWurdenGeaendert = true;
    priv_AenderungFindetStatt = false;
}

// Takes over the typed amount and starts the split again. The order matters: the conversion needs
// the typed amount, the kind of assignment needs the converted one, and the rows opened at the end
// read both. An empty, negative or unreadable amount counts as 0 and closes the split.
void TFO_ZahlungsZuordnungsOptionen01::ZahlungsbetragBestaetigt()
{
    m_betragBearbeitet = false;
    TZahlungsZuordnungsOptionen &o = pub_ZahlungsZuordnungsOptionen;
    if (EditZahlungsbetrag->leer()) {
        o.NichtZugeordneterBetragDerZahlung = 0;
    } else if (EditZahlungsbetrag->wert() < 0) {
        EditZahlungsbetrag->clear();
        EditZahlungsbetrag->setFocus();
        const QString hinweis = EditZahlungsbetrag->toolTip();
        // The amount was cleared, so the field's own tooltip is shown as a balloon for as long as
        // its length calls for.
        Balloon->showAt(EditZahlungsbetrag, hinweis, BalloonHintAnzeigeDauer(int(hinweis.size())));
        o.NichtZugeordneterBetragDerZahlung = 0;
    } else {
        o.NichtZugeordneterBetragDerZahlung = EditZahlungsbetrag->wert();
    }
    if (m_fremd)
        umrechnen();
    ZahlungsZuordnungsArtErmitteln(o, pub_ZahlungsDaten.VorgangsArt, o.OffenerBetragDesVorgangs, o.NichtZugeordneterBetragDerZahlung);
    optionenAnzeigen(false);
    einteilungFreigeben(o.NichtZugeordneterBetragDerZahlung > 0);
}

// Accepts a finite rate above 0 and below 1e9. The output is set even when the result is false, to
// the number read or to 0, so callers that depend on the rate must look at the result.
bool TFO_ZahlungsZuordnungsOptionen01::kursGueltig(double *kurs) const
{
    bool ok = false;
    const double k = ferolt::format::parseDecimal(EditWechselkurs->text().trimmed(), &ok);
    if (kurs)
        *kurs = ok ? k : 0.0;
    return ok && std::isfinite(k) && k > 0 && k < 1e9;
}

// The typed amount in the chosen currency at the typed rate: what it settles of the document
// (in own currency at the document's rate) becomes the amount to split.
void TFO_ZahlungsZuordnungsOptionen01::umrechnen()
{
    // On entry the option holds the amount as typed, in the chosen currency; on return it holds
    // the own currency amount to split. The option must be set from the field again before each
    // call, or an amount already converted would be converted a second time.
    TZahlungsZuordnungsOptionen &o = pub_ZahlungsZuordnungsOptionen;
    double kurs = 0;
    // Reset first, so that no earlier conversion survives an amount of 0 or an invalid rate.
    m_umrechnung = {};
    if (o.NichtZugeordneterBetragDerZahlung > 0 && kursGueltig(&kurs))
        m_umrechnung = ZahlungInVorgangswaehrung(o.NichtZugeordneterBetragDerZahlung, ComboWaehrung->value().toInt() == 1, kurs,
                                                 m_vorgangsKurs, o.OffenerBetragDesVorgangs);
    o.NichtZugeordneterBetragDerZahlung = m_umrechnung.Zuzuordnen;
    LabelKursdifferenz->setText(texte::ZuordnungKursdifferenz.arg(m_vorgangsKursText, KursdifferenzAnzeigen(m_umrechnung.Kursdifferenz)));
}

// Shows both currencies at the document's rate, not at the rate typed for the payment, because the
// open amount is held at the former.
QString TFO_ZahlungsZuordnungsOptionen01::beide(double eigen) const
{
    return m_fremd ? BetragInBeidenWaehrungen(eigen, pub_ZahlungsDaten.FremdWaehrungsID, m_vorgangsKurs) : BetragAnzeigen(eigen);
}

// Checks in stages. Missing entries are collected first, so all of them are marked at once; the
// sums are compared only when every field is filled. A false result keeps the window open, since
// done then returns without closing it.
bool TFO_ZahlungsZuordnungsOptionen01::eingabenPruefen()
{
    TSteuerElementFeldNamenZuOrdnung &map = *SteuerElementZuordnung;
    map.FehlerEintraegeLoeschen();
    map.FarbenDerSteuerelementeZuruecksetzen();
    // Remembers the first wrong field for showValidationErrors, while map collects all of them.
    QString erstes;
    auto fehler = [&](const QString &feld) {
        map.AddFehler(feld);
        if (erstes.isEmpty())
            erstes = feld;
    };
    if (!GruppeDetails->isHidden() && (EditZahlungsbetrag->leer() || EditZahlungsbetrag->wert() == 0))
        fehler(QStringLiteral("Zahlungsbetrag"));
    if (m_fremd && !kursGueltig())
        fehler(QStringLiteral("Wechselkurs"));
    if (!ZeileHerkunft->isHidden() && ComboHerkunft->isEnabled()) {
        const QVariant v = ComboHerkunft->value();
        // 0 is the entry that asks for a choice, and neither it nor -1 counts as an account.
        if (!v.isValid() || v.toInt() == 0 || v.toInt() == -1) {
            // With no account of its own the list offers nothing to choose: the firm is told where to make one.
            if (!m_eigenesKonto) {
                MeldungHinweis(texte::ZuordnungKeinEigenesKonto);
                ComboHerkunft->setFocus();
                return false;
            }
            fehler(QStringLiteral("Herkunft der Zahlung"));
        }
    }
    for (int i = 0; i < AnzahlTeile; ++i) {
        const Teil &t = teile[i];
        // Each ticked part needs an amount; an empty one has to be filled or unticked.
        if (!t.zeile->isHidden() && t.zeile->isEnabled() && t.haken->isChecked() && t.betrag->isEnabled()
            && (t.betrag->leer() || t.betrag->wert() == 0))
            fehler(feldNamen[i]);
    }
    if (!erstes.isEmpty()) {
        showValidationErrors(map, *Balloon, erstes);
        return false;
    }
    // More was split than was paid: 80.00 regular and 30.00 credit from a payment of 100.00 leave
    // -10.00, and the message names 10.00.
    if (priv_VerbleibenderBetragDerZahlung < 0) {
        MeldungHinweis(texte::ZuordnungUeberschritten.arg(BetragAnzeigen(std::fabs(priv_VerbleibenderBetragDerZahlung))));
        return false;
    }
    // Without deductions a part payment is allowed and the check ends here. With them the document
    // must be settled in full: 100.00 open, 90.00 regular and a bank charge of 5.00 give 95.00, so
    // the missing 5.00 is reported and saving is refused.
    if (priv_SummeDerMinderbetraege <= 0)
        return true;
    const double regulaer = teile[tRegulaer].betrag->leer() ? 0.0 : teile[tRegulaer].betrag->wert();
    const double x = KR(priv_SummeDerMinderbetraege + regulaer);
    const double d = KR(pub_ZahlungsZuordnungsOptionen.OffenerBetragDesVorgangs - x);
    if (d == 0)
        return true;
    MeldungHinweis(texte::ZuordnungMinderbetraege.arg(BetragAnzeigen(x),
                                                       BetragAnzeigen(pub_ZahlungsZuordnungsOptionen.OffenerBetragDesVorgangs),
                                                       BetragAnzeigen(d)));
    return false;
}

// Writes the fields into the copies of options and payment. It relies on eingabenPruefen having
// passed and on the remainder and status from the last aufteilungBerechnen, which it does not
// calculate again.
void TFO_ZahlungsZuordnungsOptionen01::uebernehmen()
{
    TZahlungsZuordnungsOptionen &o = pub_ZahlungsZuordnungsOptionen;
    TZahlung &z = pub_ZahlungsDaten;
    const bool details = !GruppeDetails->isHidden() && GruppeDetails->isEnabled();
    if (details) {
        // In own currency both amounts are the same; for a foreign payment the conversion replaces
        // them below.
        z.ZahlungsBetrag.Eigenwaehrung = z.ZahlungsBetrag.Fremdwaehrung = EditZahlungsbetrag->wert();
        if (m_fremd) {
            double kurs = m_vorgangsKurs;
            kursGueltig(&kurs);
            z.ZahlungsBetrag = TPreis{m_umrechnung.Eigenwaehrung, m_umrechnung.Fremdwaehrung};
            // Two rates are kept: the one typed for this payment and the document's own, between
            // which the exchange difference arises.
            z.WechselKurs = kurs;
            z.VorgangsWechselKurs = m_vorgangsKurs;
            z.Kursdifferenz = m_umrechnung.Kursdifferenz;
        }
        if (ComboSachbearbeiter->value().isValid())
            z.BenutzerID = ComboSachbearbeiter->value().toInt();
        // The field supplies only the date, so the time of day is carried over from the payment,
        // or set to midnight if it had no valid one.
        z.Datum = QDateTime(EditDatum->date(), z.Datum.isValid() ? z.Datum.time() : QTime(0, 0));
        z.BelegNummer = EditBelegnummer->text();
        z.EmpfaengerAuftraggeber = EditEmpfaenger->text();
        z.Text = MemoText->toPlainText();
    }
    if (!ZeileHerkunft->isHidden() && ComboHerkunft->isEnabled()) {
        const int konto = ComboHerkunft->value().toInt();
        if (konto != 0 && konto != -1) {
            o.ZahlungsHerkunft_KontenID = konto;
            // An existing payment keeps its account in its own record; the choice is then passed
            // on through the options only.
            if (details)
                z.BankKontoID = konto;
        }
    }
    auto genommen = [this](int i) { return teile[i].aktiv() && teile[i].betrag->wert() > 0; };
    // Both are cleared first, because the options come from the caller and at most one of the two
    // may be set afterwards.
    o.Schlusszahlung_Eintragen = o.Anzahlung_Eintragen = false;
    o.Schlusszahlung_Betrag = o.Anzahlung_Betrag = 0;
    if (genommen(tRegulaer)) {
        const double v = teile[tRegulaer].betrag->wert();
        // Deductions imply full settlement, as eingabenPruefen has made sure. With 100.00 open,
        // 40.00 alone is a part payment, while 100.00 alone, or 98.00 with 2.00 discount, is a
        // final payment.
        if (priv_SummeDerMinderbetraege <= 0 && KR(v) != KR(o.OffenerBetragDesVorgangs)) {
            o.Anzahlung_Eintragen = true;
            o.Anzahlung_Betrag = v;
        } else {
            o.Schlusszahlung_Eintragen = true;
            o.Schlusszahlung_Betrag = v;
        }
    }
    // The entries hold references into o, so the loop writes straight to the options. Parts not
    // taken are written too, as false and 0, which clears values the caller brought along.
    struct
    {
        int index;
        bool &eintragen;
        double &betrag;
    } rest[] = {{tSkonto, o.Skonto_Eintragen, o.Skonto_Betrag},
                {tBankgebuehr, o.Bankgebuehr_Eintragen, o.Bankgebuehr_Betrag},
                {tProvision, o.Provision_Eintragen, o.Provision_Betrag},
                {tGuthaben, o.Guthaben_Eintragen, o.Guthaben_Betrag},
                {tZuschlag, o.Zuschlag_Eintragen, o.Zuschlag_Betrag}};
    for (auto &r : rest) {
        r.eintragen = genommen(r.index);
        r.betrag = r.eintragen ? teile[r.index].betrag->wert() : 0.0;
    }
    const double v = priv_VerbleibenderBetragDerZahlung;
    // Compares the remainder with the amount that was to be split: of 100.00, a remainder of 0 is
    // fully assigned, 100.00 not assigned and 30.00 partly assigned. The test for 0 comes first,
    // so an amount of 0 counts as fully assigned.
    o.NeuerZahlungsZuordnungsStatus = v == 0 ? zsVollstaendigZugeordnet
                                      : v == KR(o.NichtZugeordneterBetragDerZahlung) ? zsNichtZugeordnet
                                                                                       : zsTeilweiseZugeordnet;
    o.NeuerNichtZugeordneterBetragDerZahlung = v;
    o.NeuerZahlungsStatusDesVorgangs = priv_NeuerZahlungsstatusDesVorgangs;
}

// Returning before the base call keeps the window open, which is how a failed check sends the user
// back to the fields.
void TFO_ZahlungsZuordnungsOptionen01::done(int result)
{
    if (result == QDialog::Accepted) {
        // Saving can start while the amount still has the focus, before editingFinished has come.
        // Without this step the check and the result would use the split of the previous amount.
        if (m_betragBearbeitet)
            ZahlungsbetragBestaetigt();
        if (!eingabenPruefen())
            return;
        uebernehmen();
    }
    Balloon->hideBalloon();
    FeroltForm::done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

// Closes at once when nothing was changed and asks otherwise. Answer 6 takes the normal saving
// path with its checks, so the window can still stay open after it; 7 discards the changes, and
// any other answer returns to the window.
void TFO_ZahlungsZuordnungsOptionen01::reject()
{
    if (!DatenWurdenGeaendert) {
        done(AbbrechenErgebnisZahlungsZuordnungsOptionen);
        return;
    }
    switch (FrageAenderungenSpeichern()) {
    case 6:
        done(QDialog::Accepted);
        break;
    case 7:
        done(AbbrechenErgebnisZahlungsZuordnungsOptionen);
        break;
    default:
        break; // stays open
    }
}

// Returns 0 when saved, 255 when cancelled and 254 when no regular payment is on offer, in which
// case only a message appears. The window works on copies, so the caller's options and payment
// change on 0 alone.
std::uint8_t ZahlungsZuordnungsOptionenAnzeigen(TZahlungsZuordnungsOptionen &Optionen, TZahlung &Zahlung,
                                                bool VollstaendigerAusgleich)
{
    if (!Optionen.RegulaereZahlung_OptionVerfuegbar) {
        MeldungHinweis(texte::ZuordnungUnbekannterBetrag);
        return 254;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFO_ZahlungsZuordnungsOptionen01 form(Optionen, Zahlung, VollstaendigerAusgleich, QApplication::activeWindow());
    QApplication::restoreOverrideCursor();
    if (form.exec() != QDialog::Accepted)
        return 255;
    // Both are taken over together: the options describe the split of exactly this payment,
    // including an amount, rate and account entered in the window.
    Optionen = form.Optionen();
    Zahlung = form.Zahlung();
    return 0;
}

} // namespace ferolt::payments
