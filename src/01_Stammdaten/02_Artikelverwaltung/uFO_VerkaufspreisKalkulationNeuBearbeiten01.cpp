#include "uFO_VerkaufspreisKalkulationNeuBearbeiten01.h"

#include "CalculationParts.h"
#include "CalculationPartsGrids.h"
#include "ProductQueries.h"
#include "uFO_KalkulationsvorlagenNeuBearbeiten01.h"
#include "uFO_KalkulationsvorlagenNeuBearbeitenDM.h"
#include "uFO_VerkaufspreisKalkulationNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::products {

namespace {
const QString Negativ = QStringLiteral("Achtung, die aktuelle Kalkulation führt %1zu einem negativen Rohertrag!");
} // namespace

TFO_VerkaufspreisKalkulationNeuBearbeiten01::TFO_VerkaufspreisKalkulationNeuBearbeiten01(TFO_VerkaufspreisKalkulationNeuBearbeitenDM &dm,
                                                                                         QWidget *parent)
    : LookupRowWindow(dm, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_VerkaufspreisKalkulationNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Verkaufspreis-Kalkulation neu / bearbeiten"));
    setProperty("HelpContext", 101020100);
    const bool schreibschutz = dm.SchreibschutzAktiv;

    auto *vorlage = new QGroupBox(QStringLiteral("Kalkulationsvorlage"), this);
    auto *v = new QVBoxLayout(vorlage);
    v->addWidget(erklaerung(QStringLiteral("An dieser Stelle haben Sie die Möglichkeit, die zu verwendende Kalkulationsvorlage auszuwählen. "
                                           "Sofern Sie eine Vorlage aus den Kleinstammdaten auswählen, werden die dort vorgenommenen "
                                           "Einstellungen übernommen und deren Veränderung ist an dieser Stelle nicht direkt möglich. Sie "
                                           "können lediglich die fehlenden Angaben vervollständigen. Falls Sie eine individuelle "
                                           "Kalkulation verwenden möchten, wählen Sie den entsprechenden Eintrag in dem Dropdown-Feld."),
                            vorlage));
    cxDBImageComboBoxKalkulationsvorlagen = new ferolt::ui::ImageComboBox(vorlage);
    cxDBImageComboBoxKalkulationsvorlagen->setMaxVisibleItems(20);
    v->addWidget(cxDBImageComboBoxKalkulationsvorlagen);
    contentLayout()->addWidget(vorlage);

    auto *optionen = new QGroupBox(QStringLiteral("Formelbestandteile && Optionen"), this);
    auto *o = new QVBoxLayout(optionen);
    o->addWidget(erklaerung(QStringLiteral("An dieser Stelle haben Sie nun die Möglichkeit, aus den verfügbaren Bestandteilen diejenigen "
                                           "auszuwählen, die bei der Kalkulation verwendet werden sollen. Je nach Bestandteil können Sie "
                                           "noch weitere Angaben machen. Zum Auswählen setzen Sie einfach ein Häkchen in der ersten "
                                           "Spalte. Nach der Auswahl wird das Programm versuchen, die Werte für die ausgewählten "
                                           "Bestandteile automatisch zu ermitteln. Sollte es nicht möglich sein oder falls Sie die Werte "
                                           "manuell verändern möchten, klicken Sie bitte auf das entsprechende Lupe-Symbol in der Liste "
                                           "\"Ausgewählte Bestandteile\"."),
                            optionen));
    cxDBRadioGroupPreisart = new QGroupBox(QStringLiteral("Verkaufspreis welcher Preisart soll hier errechnet werden?"), optionen);
    auto *art = new QHBoxLayout(cxDBRadioGroupPreisart);
    RadioBrutto = new QRadioButton(QStringLiteral("Bruttoverkaufspreis"), cxDBRadioGroupPreisart);
    RadioNetto = new QRadioButton(QStringLiteral("Nettoverkaufspreis"), cxDBRadioGroupPreisart);
    art->addWidget(RadioBrutto);
    art->addWidget(RadioNetto);
    m_preisart = new QButtonGroup(this);
    m_preisart->addButton(RadioBrutto, 0);
    m_preisart->addButton(RadioNetto, 1);
    o->addWidget(cxDBRadioGroupPreisart);
    Bestandteile = new CalculationPartsGrids(dm.Bestandteile(), this,
                                             {{QStringLiteral("LABEL"), QStringLiteral("Bezeichnung")},
                                              {QStringLiteral("DISPLAY_VALUE"), QStringLiteral("Details")}});
    o->addWidget(Bestandteile->offeredGrid(), 1);
    contentLayout()->addWidget(optionen, 1);

    auto *kalkulation = new QGroupBox(QStringLiteral("Kalkulation"), this);
    auto *k = new QVBoxLayout(kalkulation);
    k->addWidget(new QLabel(QStringLiteral("Ausgewählte Bestandteile:"), kalkulation));
    auto *ausgewaehlt = new QHBoxLayout;
    ausgewaehlt->addWidget(Bestandteile->chosenGrid(), 1);
    ButtonLupe = new QToolButton(kalkulation);
    ButtonLupe->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    ButtonLupe->setText(QStringLiteral("..."));
    ButtonLupe->setToolTip(QStringLiteral("Wert(e)"));
    ausgewaehlt->addWidget(ButtonLupe, 0, Qt::AlignTop);
    k->addLayout(ausgewaehlt, 1);
    k->addWidget(erklaerung(formelErklaerung(), kalkulation));
    k->addWidget(new QLabel(QStringLiteral("Formel:"), kalkulation));
    cxDBMemoFormel = new QPlainTextEdit(kalkulation);
    cxDBMemoFormel->setToolTip(formelHinweis());
    k->addWidget(cxDBMemoFormel);
    auto *werte = new QGridLayout;
    LabelVKPreis = new QLabel(QStringLiteral("VK-Preis:"), kalkulation);
    LabelVKPreisWert = new QLabel(QStringLiteral("---"), kalkulation);
    LabelRohertrag = new QLabel(QStringLiteral("Rohertrag:"), kalkulation);
    LabelRohertragWert = new QLabel(QStringLiteral("---"), kalkulation);
    werte->addWidget(LabelVKPreis, 0, 0);
    werte->addWidget(LabelVKPreisWert, 0, 1);
    werte->addWidget(LabelRohertrag, 1, 0);
    werte->addWidget(LabelRohertragWert, 1, 1);
    werte->setColumnStretch(1, 1);
    ActionKalkulationDurchfuehren = new QAction(QStringLiteral("Kalkulation durchführen"), this);
    auto *durchfuehren = new QPushButton(ActionKalkulationDurchfuehren->text(), kalkulation);
    connect(durchfuehren, &QPushButton::clicked, ActionKalkulationDurchfuehren, &QAction::trigger);
    connect(ActionKalkulationDurchfuehren, &QAction::changed, durchfuehren,
            [durchfuehren, this] { durchfuehren->setEnabled(ActionKalkulationDurchfuehren->isEnabled()); });
    werte->addWidget(durchfuehren, 0, 2, 2, 1, Qt::AlignRight);
    k->addLayout(werte);
    contentLayout()->addWidget(kalkulation, 1);

    binding().bindRadioGroup(m_preisart, QStringLiteral("PRICEKIND"));
    binding().bindMemo(cxDBMemoFormel, QStringLiteral("FORMULA"));
    binding().setReadOnly(schreibschutz);
    binding().refresh();
    m_dm.SteuerElementZuordnung().Add(cxDBMemoFormel, QStringLiteral("SUP_CALCULATION_TEMPLATES.FORMULA"));

    Bestandteile->onTick = [this](int id, bool an) { return bestandteilGeklickt(id, an); };
    Bestandteile->onChosenDoubleClick = [this](int row) {
        if (m_gesperrt || m_dm.SchreibschutzAktiv)
            return;
        insertIntoFormula(cxDBMemoFormel, Bestandteile->chosenLabel(row));
        binding().commitPending();
        KalkulationDurchfuehrenUndAnzeigen(false, false);
    };
    connect(ButtonLupe, &QToolButton::clicked, this, [this] { BestandteilVervollstaendigen(Bestandteile->chosenView()->focusedRowIndex()); });
    auto durchfuehrbar = [this] { ActionKalkulationDurchfuehren->setEnabled(!cxDBMemoFormel->toPlainText().trimmed().isEmpty()); };
    connect(cxDBMemoFormel, &QPlainTextEdit::textChanged, this, durchfuehrbar);
    connect(ActionKalkulationDurchfuehren, &QAction::triggered, this, [this] {
        binding().commitPending();
        if (m_dm.pub_IstAngabenVervollstaendigungNoetig(true))
            return;
        if (KalkulationDurchfuehrenUndAnzeigen(false, false) == 0 && !balloon().isShowing())
            balloon().showAt(LabelRohertrag, QStringLiteral("Die Kalkulation wurde erfolgreich durchgeführt."),
                             BalloonHintAnzeigeDauer(46));
    });
    connect(cxDBImageComboBoxKalkulationsvorlagen, &QComboBox::activated, this, [this] { VorlageGewaehlt(); });

    VorlagenFuellen();
    durchfuehrbar();
    BearbeitungDurchVorlageSperren();
    if (schreibschutz) {
        Bestandteile->setTickable(false);
        speichernAction()->setEnabled(false);
        ActionKalkulationDurchfuehren->setEnabled(false);
        cxDBImageComboBoxKalkulationsvorlagen->setEnabled(false);
        cxDBMemoFormel->setReadOnly(true);
        cxDBRadioGroupPreisart->setEnabled(false);
        ButtonLupe->setEnabled(false);
    }
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(500);
    connect(Timer, &QTimer::timeout, this, [this] {
        if (!cxDBMemoFormel->toPlainText().trimmed().isEmpty())
            KalkulationDurchfuehrenUndAnzeigen(false, true);
    });
    Timer->start();
    resize(760, 780);
}

TFO_VerkaufspreisKalkulationNeuBearbeiten01::~TFO_VerkaufspreisKalkulationNeuBearbeiten01() = default;

void TFO_VerkaufspreisKalkulationNeuBearbeiten01::VorlagenFuellen()
{
    ferolt::ui::PickItemList items;
    QString gesucht;
    if (const lookups::LookupLists *l = lookups::LookupLists::current())
        l->ksdKalkulationsvorlagen.ComboboxFuellen(items, klktVerkaufspreiskalkulation, gesucht, 0, false);
    if (m_dm.SchreibschutzAktiv) {
        // Read-only offers no new template.
        QList<ferolt::ui::PickItem> ohne;
        for (const ferolt::ui::PickItem &i : items.items())
            if (i.value.toInt() != -1)
                ohne << i;
        items.setItems(ohne);
    }
    cxDBImageComboBoxKalkulationsvorlagen->setItems(items);
    cxDBImageComboBoxKalkulationsvorlagen->setValue(m_dm.row().field(QStringLiteral("TEMPLATEID")).asInteger());
}

void TFO_VerkaufspreisKalkulationNeuBearbeiten01::vorlageZuruecksetzen()
{
    cxDBImageComboBoxKalkulationsvorlagen->setValue(m_dm.row().field(QStringLiteral("TEMPLATEID")).asInteger());
}

void TFO_VerkaufspreisKalkulationNeuBearbeiten01::VorlageGewaehlt()
{
    binding().commitPending();
    db::FbQuery &q = m_dm.row();
    const int bisher = q.field(QStringLiteral("TEMPLATEID")).asInteger();
    int neu = cxDBImageComboBoxKalkulationsvorlagen->value().toInt();
    if (neu == -2) {
        vorlageZuruecksetzen();
        return;
    }
    if (neu == -1) {
        balloon().hideBalloon();
        if (FrageJaNein(QStringLiteral("Nach dem Anlegen einer neuen Kalkulationsvorlage werden die bisher vorgenommenen Einstellungen "
                                       "verworfen.\n\r\n\rMöchten Sie fortfahren?"))
            != ferolt::ui::ButtonYes) {
            vorlageZuruecksetzen();
            return;
        }
        const std::int32_t id = KalkulationsvorlageNeu(m_dm.ZuVerwendendeTransaktion(), klktVerkaufspreiskalkulation);
        if (id <= 0) {
            vorlageZuruecksetzen();
            return;
        }
        m_dm.pub_KalkulationZuruecksetzen();
        if (TGlobal *g = Global(); g && g->glKleinstammdaten) {
            g->glKleinstammdaten->AenderungRegistrieren(ksdaKalkulationsvorlagenAktualisieren);
            g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(m_dm.ZuVerwendendeTransaktion());
        }
        VorlagenFuellen();
        cxDBImageComboBoxKalkulationsvorlagen->setValue(id);
        neu = id;
    } else if (neu == 0 && bisher > 0) {
        balloon().hideBalloon();
        const int antwort = FrageJaNeinAbbrechen(QStringLiteral("Möchten Sie die Einstellungen der momentan ausgewählten Kalkulation beibehalten?"));
        if (antwort == ferolt::ui::ButtonCancel) {
            vorlageZuruecksetzen();
            return;
        }
        if (antwort == ferolt::ui::ButtonNo)
            m_dm.pub_KalkulationZuruecksetzen();
    }
    if (!q.isEditing())
        q.edit();
    q.field(QStringLiteral("TEMPLATEID")).setInteger(neu);
    m_dm.DatenWurdenGeaendert = true;
    if (neu != bisher) {
        if (neu > 0)
            m_dm.pub_DatenDerKalkulationsvorlageUebernehmen(neu);
        binding().refresh();
        Bestandteile->reread();
        BearbeitungDurchVorlageSperren();
        KalkulationDurchfuehrenUndAnzeigen(false, false);
    }
}

void TFO_VerkaufspreisKalkulationNeuBearbeiten01::BearbeitungDurchVorlageSperren()
{
    m_gesperrt = m_dm.row().field(QStringLiteral("TEMPLATEID")).asInteger() > 0;
    const bool frei = !m_gesperrt && !m_dm.SchreibschutzAktiv;
    cxDBRadioGroupPreisart->setEnabled(frei);
    Bestandteile->offeredGrid()->setEnabled(frei);
    Bestandteile->setTickable(frei);
    cxDBMemoFormel->setReadOnly(!frei);
}

bool TFO_VerkaufspreisKalkulationNeuBearbeiten01::bestandteilGeklickt(int id, bool an)
{
    binding().commitPending();
    const bool ok = an ? m_dm.pub_BestandteilHinzufuegen(id) == 0 : m_dm.pub_BestandteilEntfernen(id) == 0;
    if (ok)
        m_dm.DatenWurdenGeaendert = true;
    binding().refresh();
    KalkulationDurchfuehrenUndAnzeigen(false, false);
    return ok;
}

void TFO_VerkaufspreisKalkulationNeuBearbeiten01::BestandteilVervollstaendigen(int row)
{
    const int id = Bestandteile->chosenId(row);
    if (id < 0 || m_dm.SchreibschutzAktiv)
        return;
    balloon().hideBalloon();
    if (m_dm.pub_AngabenZuBestandteilIDVervollstaendigen(id) == 0)
        m_dm.DatenWurdenGeaendert = true;
    Bestandteile->reread();
    KalkulationDurchfuehrenUndAnzeigen(false, false);
}

void TFO_VerkaufspreisKalkulationNeuBearbeiten01::rohertragFarbe(bool rot)
{
    const QString stil = rot ? QStringLiteral("color: red;") : QStringLiteral("color: black;");
    LabelRohertrag->setStyleSheet(stil);
    LabelRohertragWert->setStyleSheet(stil);
}

int TFO_VerkaufspreisKalkulationNeuBearbeiten01::KalkulationDurchfuehrenUndAnzeigen(bool Bestaetigung, bool Vergleichen)
{
    rohertragFarbe(false);
    db::FbQuery &q = m_dm.row();
    const double kursAlt = q.field(QStringLiteral("EXCHANGERATE")).asDouble();
    const double p0 = q.field(QStringLiteral("CALCULATEDPRICE")).asDouble();
    const double p0f = p0 * kursAlt;
    const bool g0Null = q.field(QStringLiteral("CALCULATEDPROFIT")).isNull();
    const double g0 = q.field(QStringLiteral("CALCULATEDPROFIT")).asDouble();
    const double g0f = g0 * kursAlt;
    if (const int r = m_dm.pub_KalkulationDurchfuehren(Bestaetigung); r != 0) {
        LabelVKPreisWert->setText(QStringLiteral("---"));
        LabelRohertragWert->setText(QStringLiteral("---"));
        balloon().hideBalloon();
        return r;
    }
    const double kurs = m_dm.ZuVerwendenderWechselKurs;
    const int waehrung = m_dm.ZuVerwendeneFremdWaehrungsID;
    auto betrag = [](double w) { return detail::amountText(w); };
    auto fremd = [waehrung](double w) { return detail::amountTextInCurrency(w, waehrung); };
    // Calculated while the row was in the own currency (rate 1), the former amount was one of it,
    // not of the row's currency now. Only the rate is stored: another currency that holds it is
    // the one the row was in; several leave the amount without a sign.
    const int waehrungAlt = kursAlt == 1.0 ? 1 : detail::currencyOfRate(kursAlt, waehrung);
    auto fremdAlt = [&](double w) {
        if (kursAlt == 1.0)
            return betrag(w);
        return waehrungAlt > 0 ? detail::amountTextInCurrency(w, waehrungAlt) : detail::amountText(w, false);
    };
    const bool neu = !m_dm.pub_Bearbeitungsmodus;
    bool aenderung = false;
    auto zeigen = [&](QLabel *label, double alt, double altF, double wert) {
        const double wertF = wert * kurs;
        if (neu || !Vergleichen || (wert == alt && wertF == altF)) {
            label->setText(kurs != 1.0 ? betrag(wert) + QStringLiteral(" = ") + fremd(wertF) : betrag(wert));
            return;
        }
        label->setText(kurs != 1.0 ? QStringLiteral("bisher: %1 (= %2);  aktuell: %3 (= %4)").arg(betrag(alt), fremdAlt(altF), betrag(wert), fremd(wertF))
                                   : QStringLiteral("bisher: %1;  aktuell: %2").arg(betrag(alt), betrag(wert)));
        aenderung = true;
    };
    zeigen(LabelVKPreisWert, p0, p0f, q.field(QStringLiteral("CALCULATEDPRICE")).asDouble());
    const bool ohneRohertrag = q.field(QStringLiteral("CALCULATEDPROFIT")).isNull();
    double g = 0.0;
    if (ohneRohertrag) {
        LabelRohertragWert->setText(QStringLiteral("---"));
    } else {
        g = q.field(QStringLiteral("CALCULATEDPROFIT")).asDouble();
        zeigen(LabelRohertragWert, g0Null ? 0.0 : g0, g0Null ? 0.0 : g0f, g);
        if (g < 0.0)
            rohertragFarbe(true);
    }
    QString text;
    if (aenderung)
        text = QStringLiteral("Seit der letzten Kalkulation wurden Änderungen\n\rfestgestellt, die veränderte Beträge zur Folge haben.");
    QString zusatz;
    if (!ohneRohertrag && g < 0.0)
        zusatz = Negativ.arg(QStringLiteral("\n\r"));
    else if (ohneRohertrag)
        zusatz = QStringLiteral("Der Rohertrag konnte nicht ermittelt werden.\n\rDies könnte daran liegen, dass entweder Bestandteile\n\r"
                                "unterschiedlicher Preisarten verwendet oder mehrere\n\rEK-Preise des aktuellen Produktes summiert werden.");
    if (!zusatz.isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\r\n\r")) + zusatz;
    if (!text.isEmpty())
        balloon().showAt(LabelRohertrag, text, BalloonHintAnzeigeDauer(int(text.size()) + 50));
    return 0;
}

bool TFO_VerkaufspreisKalkulationNeuBearbeiten01::beforeCheck()
{
    return !m_dm.pub_IstAngabenVervollstaendigungNoetig(true);
}

bool TFO_VerkaufspreisKalkulationNeuBearbeiten01::afterCheck()
{
    if (m_dm.row().field(QStringLiteral("CALCULATEDPROFIT")).isNull() || m_dm.row().field(QStringLiteral("CALCULATEDPROFIT")).asDouble() >= 0.0)
        return true;
    return FrageJaNein(Negativ.arg(QString()) + QStringLiteral("\n\r\n\r") + QStringLiteral("Möchten Sie die Kalkulation trotzdem Speichern?"))
           == ferolt::ui::ButtonYes;
}

} // namespace ferolt::products
