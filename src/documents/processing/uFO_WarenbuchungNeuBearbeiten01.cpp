/*
 * Lets the user edit one stock booking, with the open database row of the data module as the place
 * where the values live. Handlers read a control, write fields of the row and, where one value
 * follows from another, redraw the controls from the row. Direction, category and the two quantity
 * boxes depend on one another, and two flags stop their handlers from re-entering. Closing runs
 * through done(), which hands the validation to the closing decision; posting and committing are
 * left to the caller.
 */
#include "uFO_WarenbuchungNeuBearbeiten01.h"
#include "platform/ui/DateEdit.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktVerwaltung.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace ferolt::processing {

namespace {

constexpr int ResultAbbrechen = 3;

// Empty or unreadable text gives no value instead of 0, so a caller can leave the row untouched; a
// typed "0" is a real value and gives 0.0.
std::optional<double> zahl(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = format::parseDecimal(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Compares a range, so the result depends on the numeric order of the enumerators; a new one
// placed between the two ends counts as manual. Kinds inside the range get the product page and
// the stock limit check in Pruefen().
bool manuelleArt(int art) { return art >= tbaetWarenausgangEigenbedarf && art <= tbaetNegativeBestandskorrektur; }

} // namespace

TFO_WarenbuchungNeuBearbeiten01::TFO_WarenbuchungNeuBearbeiten01(TFO_WarenbuchungNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_WarenbuchungNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Warenbuchung neu / bearbeiten"));
    auto *haupt = new QVBoxLayout(this);

    auto *art = new QGroupBox(QStringLiteral("Art der Warenbuchung"), this);
    auto *fa = new QFormLayout(art);
    fa->addRow(new QLabel(QStringLiteral("Bei dieser Warenbuchung handelt es sich um..."), art));
    auto *richtung = new QHBoxLayout;
    RadioZugang = new QRadioButton(QStringLiteral("...einen Zugang"), art);
    RadioAbgang = new QRadioButton(QStringLiteral("...einen Abgang"), art);
    RadioGroupRichtung = new QButtonGroup(this);
    RadioGroupRichtung->addButton(RadioZugang, Zugang);
    RadioGroupRichtung->addButton(RadioAbgang, Abgang);
    richtung->addWidget(RadioZugang);
    richtung->addWidget(RadioAbgang);
    fa->addRow(richtung);
    LabelKategorie = new QLabel(QStringLiteral("Kategorie / Art der Warenbuchung:"), art);
    cxComboBoxKategorie = new ui::ImageComboBox(art);
    cxComboBoxKategorie->setToolTip(QStringLiteral("Wählen Sie hier den Typ der Warenbuchung aus."));
    fa->addRow(LabelKategorie, cxComboBoxKategorie);
    LabelDatum = new QLabel(QStringLiteral("Datum:"), art);
    cxDateEditDatum = new ferolt::ui::DateEdit(art);
    cxDateEditDatum->setCalendarPopup(true);
    fa->addRow(LabelDatum, cxDateEditDatum);
    haupt->addWidget(art);

    auto *notizen = new QGroupBox(QStringLiteral("Anmerkungen:"), this);
    auto *fn = new QVBoxLayout(notizen);
    cxMemoAnmerkungen = new QPlainTextEdit(notizen);
    fn->addWidget(cxMemoAnmerkungen);
    haupt->addWidget(notizen);

    auto *zuordnung = new QGroupBox(QStringLiteral("Zuordnung"), this);
    auto *fz = new QVBoxLayout(zuordnung);
    PageControlZuordnung = new QStackedWidget(zuordnung);
    TabSheetHinweis = new QWidget(PageControlZuordnung);
    auto *lh = new QVBoxLayout(TabSheetHinweis);
    LabelHinweis = new QLabel(TabSheetHinweis);
    LabelHinweis->setTextFormat(Qt::RichText);
    LabelHinweis->setWordWrap(true);
    LabelHinweis->setText(QStringLiteral(
        "<font color=\"#C00000\">Sie haben noch nicht angegeben, um welche Art der Warenbuchung es sich handelt.<br><br>"
        "Bitte geben Sie zuerst an, ob es sich um einen <b>Warenzugang</b> oder einen <b>Warenabgang</b> handelt, und "
        "wählen Sie dann im Feld <b>\"Kategorie / Art der Warenbuchung\"</b> die passende Kategorie aus.</font>"));
    lh->addWidget(LabelHinweis);
    lh->addStretch();
    PageControlZuordnung->addWidget(TabSheetHinweis);

    TabSheetProduktauswahl = new QWidget(PageControlZuordnung);
    TabSheetProduktauswahl->setObjectName(QStringLiteral("Produktauswahl"));
    auto *fp = new QFormLayout(TabSheetProduktauswahl);
    fp->addRow(new QLabel(QStringLiteral("Geben Sie hier an, für welches Produkt die Warenbuchung erfasst werden soll:"),
                          TabSheetProduktauswahl));
    auto *produkt = new QHBoxLayout;
    cxTextEditProduktnummer = new QLineEdit(TabSheetProduktauswahl);
    cxTextEditProduktnummer->setPlaceholderText(QStringLiteral("Produkt-Nr."));
    cxTextEditProdukt = new QLineEdit(TabSheetProduktauswahl);
    cxTextEditProdukt->setReadOnly(true);
    ButtonProduktAuswahl = new QPushButton(QStringLiteral("..."), TabSheetProduktauswahl);
    for (QWidget *w : {static_cast<QWidget *>(cxTextEditProduktnummer), static_cast<QWidget *>(cxTextEditProdukt),
                       static_cast<QWidget *>(ButtonProduktAuswahl)})
        w->setToolTip(QStringLiteral("Geben Sie hier an, für welches Produkt\ndie Warenbuchung erfasst werden soll."));
    produkt->addWidget(cxTextEditProduktnummer, 1);
    produkt->addWidget(cxTextEditProdukt, 3);
    produkt->addWidget(ButtonProduktAuswahl);
    fp->addRow(produkt);
    cxTextEditMenge = new QLineEdit(TabSheetProduktauswahl);
    cxTextEditMenge->setToolTip(QStringLiteral("Geben Sie hier die Menge der Warenbuchung ein."));
    fp->addRow(QStringLiteral("Menge der Warenbuchung:"), cxTextEditMenge);
    auto *erklaerung = new QLabel(QStringLiteral(
        "Um eine Bestandskorrektur durchzuführen, können Sie entweder die Änderungsmenge eingeben (positiv bei einem Zugang, "
        "negativ bei einem Abgang) oder den neuen Bestand. Der jeweils andere Wert wird dann automatisch errechnet."),
                                  TabSheetProduktauswahl);
    erklaerung->setWordWrap(true);
    fp->addRow(erklaerung);
    cxTextEditNeuerBestand = new QLineEdit(TabSheetProduktauswahl);
    cxTextEditNeuerBestand->setToolTip(QStringLiteral("Geben Sie hier den neuen Bestand ein."));
    fp->addRow(QStringLiteral("oder neuer Bestand:"), cxTextEditNeuerBestand);
    PageControlZuordnung->addWidget(TabSheetProduktauswahl);
    fz->addWidget(PageControlZuordnung);
    haupt->addWidget(zuordnung);

    const ui::SaveCancelRow knoepfe = ui::addSaveCancelRow(this, haupt, ResultAbbrechen);
    ButtonSpeichern = knoepfe.saveButton;
    ButtonAbbrechen = knoepfe.cancelButton;
    JvBalloonHintInfo = new ui::BalloonHint(this);

    // The names must match those that DatensatzPruefung() builds from table name, dot and column,
    // because a failed check reports its field by this text and the control is looked up through
    // it.
    m_dm.SteuerElementZuordnung.Add(cxComboBoxKategorie, QStringLiteral("MOV_STOCK_RECORDS.RECORD_TYPE"));
    m_dm.SteuerElementZuordnung.Add(cxTextEditProduktnummer, QStringLiteral("MOV_STOCK_RECORDS.PRODUCTID"));
    m_dm.SteuerElementZuordnung.Add(cxTextEditMenge, QStringLiteral("MOV_STOCK_RECORDS.AMOUNT"));
    m_dm.SteuerElementZuordnung.Add(cxTextEditNeuerBestand, QStringLiteral("MOV_STOCK_RECORDS.RESULTING_AMOUNT"));

    // Show the row.
    db::FbQuery &q = m_dm.zeile();
    cxDateEditDatum->setDate(q.field(QStringLiteral("RECORD_DATE")).asDateTime().date());
    cxMemoAnmerkungen->setPlainText(q.field(QStringLiteral("NOTES")).asString());
    if (m_dm.pub_NeueWarenbuchung) {
        PageControlZuordnung->setCurrentWidget(TabSheetHinweis);
    } else {
        // The direction is derived from the sign of the amount: 4 is a Zugang, -4 an Abgang, and 0
        // also counts as Abgang.
        priv_Richtung = q.field(QStringLiteral("AMOUNT")).asDouble() <= 0 ? Abgang : Zugang;
        RadioGroupRichtung->button(priv_Richtung)->setChecked(true);
        KategorienFuellen(priv_Richtung);
        cxComboBoxKategorie->setValue(q.field(QStringLiteral("RECORD_TYPE")).asInteger());
        SeiteZurKategorieZeigen();
    }
    MengenAnzeigen();
    // Without an installed picker the button would do nothing, so it is hidden.
    ButtonProduktAuswahl->setVisible(bool(warenbuchungProduktAuswahl()));
    FreigabenSetzen();
    // FreigabenSetzen() does not touch the radio buttons or the quantity boxes, so write
    // protection has to switch those off here.
    if (m_dm.SchreibschutzAktiv) {
        for (QWidget *w : std::initializer_list<QWidget *>{RadioZugang, RadioAbgang, cxComboBoxKategorie, cxDateEditDatum,
                                                          cxMemoAnmerkungen, cxTextEditProduktnummer, ButtonProduktAuswahl,
                                                          cxTextEditMenge, cxTextEditNeuerBestand, ButtonSpeichern})
            w->setEnabled(false);
    }

    // Connected after the controls are filled, because setDate() and setPlainText() send the same
    // signals as the user's input and would mark an untouched booking as changed. idClicked comes
    // from clicks alone, so setChecked() elsewhere does not call RichtungGeaendert() back.
    connect(RadioGroupRichtung, &QButtonGroup::idClicked, this, [this](int id) { RichtungGeaendert(id); });
    connect(cxComboBoxKategorie, qOverload<int>(&QComboBox::activated), this, [this](int) { KategorieGewaehlt(); });
    connect(cxDateEditDatum, &QDateEdit::userDateChanged, this, [this](const QDate &d) {
        db::FbQuery &z = m_dm.zeile();
        // Only the day is edited, so the time of day is carried over: a booking of 14:35 moved to
        // another day stays at 14:35. Without a valid old value midnight is used.
        QDateTime t = z.field(QStringLiteral("RECORD_DATE")).asDateTime();
        z.field(QStringLiteral("RECORD_DATE")).setDateTime(QDateTime(d, t.isValid() ? t.time() : QTime(0, 0)));
        Geaendert();
    });
    connect(cxMemoAnmerkungen, &QPlainTextEdit::textChanged, this, [this] {
        if (m_dm.SchreibschutzAktiv)
            return;
        const QString t = cxMemoAnmerkungen->toPlainText();
        if (t.isEmpty())
            m_dm.zeile().field(QStringLiteral("NOTES")).clear();
        else
            m_dm.zeile().field(QStringLiteral("NOTES")).setString(t);
        Geaendert();
    });
    // editingFinished comes on Enter or loss of focus, so half-typed numbers are not computed, and
    // setText() in MengenAnzeigen() does not trigger it.
    connect(cxTextEditMenge, &QLineEdit::editingFinished, this, [this] { AenderungsmengeEingegeben(); });
    connect(cxTextEditNeuerBestand, &QLineEdit::editingFinished, this, [this] { NeuerBestandEingegeben(); });
    connect(cxTextEditProduktnummer, &QLineEdit::editingFinished, this, [this] { ProduktnummerEingegeben(); });
    connect(ButtonProduktAuswahl, &QPushButton::clicked, this, [this] { ProduktAuswaehlen(); });
}

TFO_WarenbuchungNeuBearbeiten01::~TFO_WarenbuchungNeuBearbeiten01() = default;

void TFO_WarenbuchungNeuBearbeiten01::Geaendert()
{
    // done() passes this flag to the closing decision, so a write-protected booking closes as
    // unchanged.
    if (!m_dm.SchreibschutzAktiv)
        m_dm.DatenWurdenGeaendert = true;
}

void TFO_WarenbuchungNeuBearbeiten01::KategorienFuellen(int Richtung)
{
    ui::PickItemList liste;
    BuchungsArtenFuellen(liste, false, Richtung);
    // While the items are replaced, KategorieGewaehlt() returns at once, so a selection caused by
    // the refill is not written to RECORD_TYPE. The flag is cleared unconditionally, so this
    // method must not be called from code that still relies on it.
    priv_KategorieWirdGeaendert = true;
    cxComboBoxKategorie->setItems(liste);
    priv_KategorieWirdGeaendert = false;
}

void TFO_WarenbuchungNeuBearbeiten01::SeiteZurKategorieZeigen()
{
    const int art = m_dm.zeile().field(QStringLiteral("RECORD_TYPE")).asInteger();
    // The page moves to the product and does not go back to the hint, so a product already chosen
    // stays visible when the category is reset.
    if (manuelleArt(art))
        PageControlZuordnung->setCurrentWidget(TabSheetProduktauswahl);
    if (PageControlZuordnung->currentWidget() == TabSheetProduktauswahl)
        ProduktAnzeigen();
}

void TFO_WarenbuchungNeuBearbeiten01::FreigabenSetzen()
{
    const bool an = priv_Richtung != KeineRichtung && !m_dm.SchreibschutzAktiv;
    for (QWidget *w : std::initializer_list<QWidget *>{LabelKategorie, cxComboBoxKategorie, LabelDatum, cxDateEditDatum,
                                                      cxMemoAnmerkungen, ButtonSpeichern})
        w->setEnabled(an);
    // A product handed in by the caller stays.
    const bool produktFest = m_dm.pub_UebergebeneProduktID > 0 && !cxTextEditProdukt->text().isEmpty();
    // The name box must be filled too, so a handed-in ID for which no name was found leaves the
    // product open to choice. ProduktAnzeigen() calls this method again once it has set the name.
    cxTextEditProduktnummer->setEnabled(!produktFest && !m_dm.SchreibschutzAktiv);
    ButtonProduktAuswahl->setEnabled(!produktFest && !m_dm.SchreibschutzAktiv);
}

void TFO_WarenbuchungNeuBearbeiten01::MengenAnzeigen()
{
    db::FbQuery &q = m_dm.zeile();
    const db::Field &a = q.field(QStringLiteral("AMOUNT"));
    const db::Field &r = q.field(QStringLiteral("RESULTING_AMOUNT"));
    // NULL shows as an empty box, while a stored 0 shows as a number. The text the user typed is
    // replaced by the rounded value of the row, so 3 entered for an Abgang reappears as -3.
    cxTextEditMenge->setText(a.isNull() ? QString() : MengeAlsText(a.asDouble()));
    cxTextEditNeuerBestand->setText(r.isNull() ? QString() : MengeAlsText(r.asDouble()));
}

void TFO_WarenbuchungNeuBearbeiten01::ProduktAnzeigen()
{
    const std::int32_t id = m_dm.zeile().field(QStringLiteral("PRODUCTID")).asInteger();
    // A filled name box means the product is already shown; code that changes PRODUCTID has to
    // clear the box first or the old name stays.
    if (id <= 0 || !cxTextEditProdukt->text().isEmpty())
        return;
    QString text;
    products::HoleProduktBezeichnung(m_dm.transaktion(), id, true, true, false, text);
    cxTextEditProdukt->setText(text);
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(m_dm.transaktion());
    c->sql() << QStringLiteral("select PRODUCTNO from BAS_PRODUCTS where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    if (!c->eof())
        cxTextEditProduktnummer->setText(c->fieldByIndex(0).asString());
    FreigabenSetzen();
}

// Richtung has to be Zugang or Abgang, because no button has the id 0.
void TFO_WarenbuchungNeuBearbeiten01::RichtungGeaendert(int Richtung)
{
    // A click on the direction already chosen must not reset the category.
    if (m_dm.SchreibschutzAktiv || Richtung == priv_Richtung)
        return;
    RadioGroupRichtung->button(Richtung)->setChecked(true);
    KategorienFuellen(Richtung);
    // Zugang has one kind; an Abgang must be chosen.
    db::FbQuery &q = m_dm.zeile();
    q.field(QStringLiteral("RECORD_TYPE")).setInteger(Richtung == Zugang ? tbaetPositiveBestandskorrektur : tbaetKeineAngabe);
    cxComboBoxKategorie->setValue(q.field(QStringLiteral("RECORD_TYPE")).asInteger());
    // Must be set before the quantity is recomputed below, as AenderungsmengeEingegeben() takes
    // the sign from it.
    priv_Richtung = Richtung;
    SeiteZurKategorieZeigen();
    FreigabenSetzen();
    Geaendert();
    // The change quantity follows the new direction.
    if (!q.field(QStringLiteral("AMOUNT")).isNull()) {
        // With a stock of 10 and an amount of -3, a change to Zugang puts 3 in the box, and the
        // call stores 3 and a new stock of 13. The change quantity now also counts as the last
        // input, even if the new stock had been typed.
        cxTextEditMenge->setText(MengeAlsText(std::fabs(q.field(QStringLiteral("AMOUNT")).asDouble())));
        AenderungsmengeEingegeben();
    }
}

void TFO_WarenbuchungNeuBearbeiten01::KategorieGewaehlt()
{
    if (priv_KategorieWirdGeaendert || m_dm.SchreibschutzAktiv)
        return;
    priv_KategorieWirdGeaendert = true;
    m_dm.zeile().field(QStringLiteral("RECORD_TYPE")).setInteger(cxComboBoxKategorie->value().toInt());
    SeiteZurKategorieZeigen();
    Geaendert();
    priv_KategorieWirdGeaendert = false;
}

void TFO_WarenbuchungNeuBearbeiten01::AenderungsmengeEingegeben()
{
    const std::optional<double> v = zahl(cxTextEditMenge->text());
    // Input without a readable number leaves the row as it was, and the flag keeps the two
    // quantity handlers from setting each other off.
    if (!v || priv_MengeWirdGeaendert || m_dm.SchreibschutzAktiv)
        return;
    priv_MengeWirdGeaendert = true;
    db::FbQuery &q = m_dm.zeile();
    // A typed sign is ignored; the direction alone decides. With two decimal places and an Abgang,
    // both 2.5 and -2.5 are stored as -2.5, and a stock of 10 leads to 7.5.
    const double anzahl = MengeGerundet(priv_Richtung == Zugang ? std::fabs(*v) : -std::fabs(*v));
    q.field(QStringLiteral("AMOUNT")).setDouble(anzahl);
    q.field(QStringLiteral("RESULTING_AMOUNT")).setDouble(MengeGerundet(anzahl + m_dm.AktuellerBestand()));
    // Remembered so that ProduktUebernehmen() can repeat the same computation for another product.
    priv_ArtDerEingegebenenMenge = taemAenderungsmenge;
    MengenAnzeigen();
    Geaendert();
    priv_MengeWirdGeaendert = false;
}

void TFO_WarenbuchungNeuBearbeiten01::NeuerBestandEingegeben()
{
    const std::optional<double> v = zahl(cxTextEditNeuerBestand->text());
    if (!v || priv_MengeWirdGeaendert || m_dm.SchreibschutzAktiv)
        return;
    priv_MengeWirdGeaendert = true;
    db::FbQuery &q = m_dm.zeile();
    const double neu = MengeGerundet(*v);
    // With a stock of 10, an input of 7 gives -3 and an input of 12 gives 2. A difference of 0
    // keeps the direction that was set.
    const double anzahl = MengeGerundet(neu - m_dm.AktuellerBestand());
    q.field(QStringLiteral("AMOUNT")).setDouble(anzahl);
    q.field(QStringLiteral("RESULTING_AMOUNT")).setDouble(neu);
    // The new stock decides the direction.
    int richtung = priv_Richtung;
    if (anzahl < 0 && priv_Richtung != Abgang)
        richtung = Abgang;
    else if (anzahl > 0 && priv_Richtung != Zugang)
        richtung = Zugang;
    if (richtung != priv_Richtung) {
        // RichtungGeaendert() is not used here, because it would leave an Abgang without a
        // category. A typed stock is a correction by its nature, so the matching correction kind
        // is set at once. If the direction stays the same, the category the user picked is kept.
        RadioGroupRichtung->button(richtung)->setChecked(true);
        KategorienFuellen(richtung);
        q.field(QStringLiteral("RECORD_TYPE"))
            .setInteger(richtung == Zugang ? tbaetPositiveBestandskorrektur : tbaetNegativeBestandskorrektur);
        cxComboBoxKategorie->setValue(q.field(QStringLiteral("RECORD_TYPE")).asInteger());
        priv_Richtung = richtung;
        SeiteZurKategorieZeigen();
        FreigabenSetzen();
    }
    priv_ArtDerEingegebenenMenge = taemNeuerBestand;
    MengenAnzeigen();
    Geaendert();
    priv_MengeWirdGeaendert = false;
}

void TFO_WarenbuchungNeuBearbeiten01::ProduktnummerEingegeben()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    const QString nummer = cxTextEditProduktnummer->text().trimmed();
    if (nummer.isEmpty())
        return;
    // The number goes in as a parameter; only stock-kept products can be booked.
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(m_dm.transaktion());
    c->sql() << QStringLiteral("select first 1 ID from BAS_PRODUCTS")
             << QStringLiteral("where (ID > 0) and (PRODUCTNO = :PRODUCTNO) and (KEEP_STOCK_RECORD = -1)");
    c->param(QStringLiteral("PRODUCTNO")).setString(nummer);
    c->open();
    if (c->eof()) {
        c->close();
        // PRODUCTID keeps its value; the empty name makes sure that typing the old number again is
        // not skipped as unchanged below.
        cxTextEditProdukt->clear();
        MeldungHinweis(QStringLiteral("Zu der Nummer \"%1\" gibt es kein Produkt mit Bestandsführung.").arg(nummer));
        return;
    }
    const std::int32_t id = c->fieldByIndex(0).asInteger();
    c->close();
    // Leaving the box without a new number would otherwise mark the booking as changed.
    if (id == m_dm.zeile().field(QStringLiteral("PRODUCTID")).asInteger() && !cxTextEditProdukt->text().isEmpty())
        return;
    ProduktUebernehmen(id);
}

// The ID goes into the row first and the name box is emptied, since ProduktAnzeigen() depends on
// both. If the new stock was the last input, that target stays and the amount moves: with 20
// typed, a product whose stock is 5 gets an amount of 15.
void TFO_WarenbuchungNeuBearbeiten01::ProduktUebernehmen(std::int32_t ProduktID)
{
    m_dm.zeile().field(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    cxTextEditProdukt->clear();
    ProduktAnzeigen();
    Geaendert();
    // The computation the user last used is repeated for the new product's stock.
    if (priv_ArtDerEingegebenenMenge == taemAenderungsmenge)
        AenderungsmengeEingegeben();
    else if (priv_ArtDerEingegebenenMenge == taemNeuerBestand)
        NeuerBestandEingegeben();
}

void TFO_WarenbuchungNeuBearbeiten01::ProduktAuswaehlen()
{
    const WarenbuchungProduktAuswahl &auswahl = warenbuchungProduktAuswahl();
    if (!auswahl || m_dm.SchreibschutzAktiv)
        return;
    const std::int32_t id = auswahl(this, m_dm.zeile().field(QStringLiteral("STORAGE_AREA_ID_SOURCE")).asInteger());
    cxTextEditProdukt->clear();
    if (id <= 0) {
        // Cancelled: the box is emptied, the row keeps its product.
        cxTextEditProduktnummer->clear();
        return;
    }
    ProduktUebernehmen(id);
}

bool TFO_WarenbuchungNeuBearbeiten01::Pruefen()
{
    const QString feld = m_dm.DatensatzPruefung();
    if (!feld.isEmpty()) {
        showValidationErrors(m_dm.SteuerElementZuordnung, *JvBalloonHintInfo, feld);
        return false;
    }
    const int art = m_dm.zeile().field(QStringLiteral("RECORD_TYPE")).asInteger();
    // Limit messages that are mere hints return 0 and let the booking through; a forbidden
    // negative stock returns 254 and keeps it from being accepted.
    return !manuelleArt(art) || m_dm.pub_ProduktLagerortEinstellungenPruefen() == 0;
}

void TFO_WarenbuchungNeuBearbeiten01::done(int result)
{
    JvBalloonHintInfo->hideBalloon();
    // Accepted is turned into Rejected so that the caller does not take closing a protected
    // booking for a save.
    if (m_dm.SchreibschutzAktiv && result == QDialog::Accepted)
        result = QDialog::Rejected;
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] { return Pruefen(); });
    // A negative decision keeps the window open, because the base class's done() is what closes
    // it.
    if (entscheidung < 0)
        return;
    FeroltForm::done(entscheidung);
}

} // namespace ferolt::processing
