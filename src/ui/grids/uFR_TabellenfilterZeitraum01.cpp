#include "uFR_TabellenfilterZeitraum01.h"

#include "uUN_Tabellenfilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/PickListWidgets.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// The strips by host window, in embedding order.
QList<QPair<QPointer<QWidget>, QPointer<TFR_TabellenfilterZeitraum01>>> &streifen()
{
    static QList<QPair<QPointer<QWidget>, QPointer<TFR_TabellenfilterZeitraum01>>> s;
    return s;
}

void aufraeumen()
{
    auto &s = streifen();
    s.erase(std::remove_if(s.begin(), s.end(), [](const auto &p) { return !p.first || !p.second; }), s.end());
}

// Runs on every way out of a handler: the flag is cleared, then the filtering starts.
struct HandlerAbschluss
{
    bool &flag;
    std::function<void()> danach;
    ~HandlerAbschluss()
    {
        flag = false;
        danach();
    }
};

QWidget *zeile(QWidget *parent, QHBoxLayout *&layout)
{
    auto *w = new QWidget(parent);
    layout = new QHBoxLayout(w);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(4);
    return w;
}

} // namespace

TabellenfilterDatumsEdit::TabellenfilterDatumsEdit(QWidget *parent) : ferolt::ui::DateEdit(parent)
{
    setMinimumDate(QDate(1752, 9, 14));
    setEmptyAllowed(true);
    setDate(minimumDate());
}

QDate TabellenfilterDatumsEdit::wert() const { return date() == minimumDate() ? QDate() : date(); }

void TabellenfilterDatumsEdit::setzeWert(const QDate &datum) { setDate(datum.isValid() ? datum : minimumDate()); }

bool TabellenfilterDatumsEdit::anGrenzenAnpassen()
{
    const QDate d = wert();
    if (!d.isValid())
        return false;
    if (obereGrenze.isValid() && d > obereGrenze) {
        setzeWert(obereGrenze);
        return true;
    }
    if (untereGrenze.isValid() && d < untereGrenze) {
        setzeWert(untereGrenze);
        return true;
    }
    return false;
}

TFR_TabellenfilterZeitraum01::TFR_TabellenfilterZeitraum01(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FR_TabellenfilterZeitraum01"));
    if (TTabellenfilter *r = glTabellenfilter()) {
        if (!r->tfAktuelleUebersichtsFilterKriterienZeitraum)
            r->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaKeineAngabe);
        m_k = r->tfAktuelleUebersichtsFilterKriterienZeitraum;
    } else {
        // Without the program's services the strip keeps criteria of its own.
        m_eigene = std::make_unique<TUebersichtsFilterKriterienZeitraum>();
        m_k = m_eigene.get();
    }
    aufbauen();
}

TFR_TabellenfilterZeitraum01::~TFR_TabellenfilterZeitraum01() = default;

TUebersichtsArt TFR_TabellenfilterZeitraum01::uebersichtsArt() const { return m_k->ufkzUebersichtsArt; }

void TFR_TabellenfilterZeitraum01::aufbauen()
{
    auto *aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    AdvSmoothPanelFilterkiterienOben = new QWidget(this);
    AdvSmoothPanelFilterkiterienOben->setObjectName(QStringLiteral("AdvSmoothPanelFilterkiterienOben"));
    aussen->addWidget(AdvSmoothPanelFilterkiterienOben);
    aussen->addStretch();
    m_behaelterLayout = new QVBoxLayout(AdvSmoothPanelFilterkiterienOben);
    m_behaelterLayout->setContentsMargins(0, 0, 0, 0);
    m_behaelterLayout->setSpacing(0);

    QHBoxLayout *l = nullptr;
    AdvSmoothPanelDetailliert = zeile(AdvSmoothPanelFilterkiterienOben, l);
    l->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *fest = nullptr;
    AdvSmoothPanelFesterZeitraum = zeile(AdvSmoothPanelDetailliert, fest);
    QHBoxLayout *bereich = nullptr;
    AdvSmoothPanelZeitraumVonBis = zeile(AdvSmoothPanelDetailliert, bereich);
    l->addWidget(AdvSmoothPanelFesterZeitraum);
    l->addWidget(AdvSmoothPanelZeitraumVonBis, 1);

    auto selektor = [this](QHBoxLayout *in, QWidget *&panel, const QString &text, ferolt::ui::ImageComboBox *&box,
                           int zeilen) {
        QHBoxLayout *pl = nullptr;
        panel = zeile(this, pl);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(new QLabel(text, panel));
        box = new ferolt::ui::ImageComboBox(panel);
        box->setMaxVisibleItems(zeilen);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        pl->addWidget(box);
        in->addWidget(panel);
    };
    selektor(fest, AdvSmoothPanelJahr, QStringLiteral("Jahr:"), cxImageComboBoxJahr, 10);
    cxRadioButtonFest = new QRadioButton(AdvSmoothPanelJahr);
    static_cast<QHBoxLayout *>(AdvSmoothPanelJahr->layout())->insertWidget(0, cxRadioButtonFest);
    selektor(fest, AdvSmoothPanelMonat, QStringLiteral("Monat:"), cxImageComboBoxMonat, 13);
    selektor(fest, AdvSmoothPanelTag, QStringLiteral("Tag:"), cxImageComboBoxTag, 32);
    cxImageComboBoxJahr->setObjectName(QStringLiteral("cxImageComboBoxJahr"));
    cxImageComboBoxMonat->setObjectName(QStringLiteral("cxImageComboBoxMonat"));
    cxImageComboBoxTag->setObjectName(QStringLiteral("cxImageComboBoxTag"));

    cxRadioButtonBenutzerdefiniert = new QRadioButton(AdvSmoothPanelZeitraumVonBis);
    bereich->addWidget(cxRadioButtonBenutzerdefiniert);
    bereich->addWidget(new QLabel(QStringLiteral("Zeitraum von - bis:"), AdvSmoothPanelZeitraumVonBis));
    cxDateEditZeitraumVon = new TabellenfilterDatumsEdit(AdvSmoothPanelZeitraumVonBis);
    cxDateEditZeitraumBis = new TabellenfilterDatumsEdit(AdvSmoothPanelZeitraumVonBis);
    bereich->addWidget(cxDateEditZeitraumVon);
    bereich->addWidget(cxDateEditZeitraumBis);
    bereich->addStretch();

    QHBoxLayout *schnell = nullptr;
    AdvSmoothPanelSchnellauswahl = zeile(AdvSmoothPanelFilterkiterienOben, schnell);
    auto aktion = [this, schnell](const QString &name, const QString &text) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (schnell) {
            auto *b = new ferolt::ui::FeroltButton(text, AdvSmoothPanelSchnellauswahl);
            connect(b, &QPushButton::clicked, a, &QAction::trigger);
            schnellauswahlKnoepfe << b;
            schnell->addWidget(b);
        }
        return a;
    };
    ActionAllesAnzeigen = aktion(QStringLiteral("ActionAllesAnzeigen"), QStringLiteral("Alles anzeigen"));
    ActionAktuellesJahr = aktion(QStringLiteral("ActionAktuellesJahr"), QStringLiteral("Aktuelles Jahr"));
    ActionAktuellerMonat = aktion(QStringLiteral("ActionAktuellerMonat"), QStringLiteral("Aktueller Monat"));
    ActionAktuellerTag = aktion(QStringLiteral("ActionAktuellerTag"), QStringLiteral("Aktueller Tag"));
    ActionGestern = aktion(QStringLiteral("ActionGestern"), QStringLiteral("Gestern"));
    ActionMorgen = aktion(QStringLiteral("ActionMorgen"), QStringLiteral("Morgen"));
    schnell->addStretch();
    ActionFilterungStarten = new QAction(QStringLiteral("Filterung starten"), this);
    ActionFilterungStarten->setObjectName(QStringLiteral("ActionFilterungStarten"));

    RzPanelFilterzusammensetzung = new QWidget(AdvSmoothPanelFilterkiterienOben);
    auto *bl = new QHBoxLayout(RzPanelFilterzusammensetzung);
    bl->setContentsMargins(4, 2, 4, 2);
    RzLabelFilterzusammensetzung = new QLabel(QStringLiteral("Filter: "), RzPanelFilterzusammensetzung);
    RzLabelFilterzusammensetzung->setWordWrap(true);
    bl->addWidget(RzLabelFilterzusammensetzung);

    connect(ActionFilterungStarten, &QAction::triggered, this, [this] { filterungStarten(); });
    connect(ActionAllesAnzeigen, &QAction::triggered, this, [this] { schnellauswahl(tfzdoUneingeschraenkt); });
    connect(ActionAktuellesJahr, &QAction::triggered, this, [this] { schnellauswahl(tfzdoAktuellesJahr); });
    connect(ActionAktuellerMonat, &QAction::triggered, this, [this] { schnellauswahl(tfzdoAktuellerMonat); });
    connect(ActionAktuellerTag, &QAction::triggered, this, [this] { schnellauswahl(tfzdoAktuellerTag); });
    connect(ActionGestern, &QAction::triggered, this, [this] { schnellauswahl(tfzdoGestern); });
    connect(ActionMorgen, &QAction::triggered, this, [this] { schnellauswahl(tfzdoMorgen); });
    // activated and clicked come from the user only; programmatic changes block the date signals.
    connect(cxImageComboBoxJahr, &QComboBox::activated, this, [this] { jahrGeaendert(); });
    connect(cxImageComboBoxMonat, &QComboBox::activated, this, [this] { monatGeaendert(); });
    connect(cxImageComboBoxTag, &QComboBox::activated, this, [this] { tagGeaendert(); });
    connect(cxDateEditZeitraumVon, &QDateEdit::dateChanged, this, [this] { datumGeaendert(true); });
    connect(cxDateEditZeitraumBis, &QDateEdit::dateChanged, this, [this] { datumGeaendert(false); });
    connect(cxRadioButtonFest, &QRadioButton::clicked, this, [this] { radioGewaehlt(false); });
    connect(cxRadioButtonBenutzerdefiniert, &QRadioButton::clicked, this, [this] { radioGewaehlt(true); });
}

int TFR_TabellenfilterZeitraum01::wert(const ferolt::ui::ImageComboBox *box) const
{
    return box->value().toInt();
}

void TFR_TabellenfilterZeitraum01::setzeWert(ferolt::ui::ImageComboBox *box, int w)
{
    const QSignalBlocker b(box);
    box->setValue(QVariant(w));
}

void TFR_TabellenfilterZeitraum01::selektorenSpeichern(bool jahr, bool monat, bool zeitraum, bool tag)
{
    TUebersichtsFilterKriterienZeitraum &k = *m_k;
    auto teil = [](ferolt::ui::ImageComboBox *box, auto hinzu, QString &filterText) {
        box->setToolTip(box->currentText());
        hinzu(box->currentIndex(), box->value().toInt(), box->currentText());
        filterText = box->value().toInt() > 0 ? box->toolTip() : QString();
    };
    if (jahr && k.ufkzJahr_Anzeigen)
        teil(cxImageComboBoxJahr, [&](int i, int w, const QString &t) { k.FuegeFilterKriterium_Jahr_Hinzu(i, w, t); },
             k.ufkzJahr_FilterText);
    if (monat && k.ufkzMonat_Anzeigen)
        teil(cxImageComboBoxMonat, [&](int i, int w, const QString &t) { k.FuegeFilterKriterium_Monat_Hinzu(i, w, t); },
             k.ufkzMonat_FilterText);
    if (tag && k.ufkzTag_Anzeigen)
        teil(cxImageComboBoxTag, [&](int i, int w, const QString &t) { k.FuegeFilterKriterium_Tag_Hinzu(i, w, t); },
             k.ufkzTag_FilterText);
    if (zeitraum && k.ufkzZeitraumVonBis_Anzeigen) {
        const QString von = cxDateEditZeitraumVon->istLeer() ? QStringLiteral("X") : cxDateEditZeitraumVon->text();
        const QString bis = cxDateEditZeitraumBis->istLeer() ? QStringLiteral("X") : cxDateEditZeitraumBis->text();
        cxDateEditZeitraumVon->setToolTip(von);
        cxDateEditZeitraumBis->setToolTip(bis);
        const QDate dv = cxDateEditZeitraumVon->wert();
        const QDate db = cxDateEditZeitraumBis->wert();
        k.FuegeFilterKriterium_Zeitraum_Hinzu(dv.isValid() ? QDateTime(dv, QTime(0, 0)) : QDateTime(),
                                              db.isValid() ? QDateTime(db, QTime(0, 0)) : QDateTime());
        if (cxDateEditZeitraumVon->istLeer() && cxDateEditZeitraumBis->istLeer())
            k.ufkzZeitraumVonBis_FilterText.clear();
        else
            k.ufkzZeitraumVonBis_FilterText = von + QStringLiteral(" - ") + bis;
    }
}

void TFR_TabellenfilterZeitraum01::auswahlFreigeben()
{
    cxImageComboBoxMonat->setEnabled(wert(cxImageComboBoxJahr) != 0);
    cxImageComboBoxTag->setEnabled(wert(cxImageComboBoxMonat) != 0);
}

void TFR_TabellenfilterZeitraum01::FrameAktivieren()
{
    TUebersichtsFilterKriterienZeitraum &k = *m_k;
    AdvSmoothPanelFilterkiterienOben->show();
    AdvSmoothPanelJahr->setVisible(k.ufkzJahr_Anzeigen);
    AdvSmoothPanelMonat->setVisible(k.ufkzMonat_Anzeigen);
    AdvSmoothPanelTag->setVisible(k.ufkzTag_Anzeigen);
    AdvSmoothPanelZeitraumVonBis->setVisible(k.ufkzZeitraumVonBis_Anzeigen);
    const QDate heute = TabellenfilterHeute();
    auto vorbelegen = [&](ferolt::ui::ImageComboBox *box, int index, int gespeichert, bool init, int heutig) {
        if (index >= 0)
            setzeWert(box, gespeichert);
        else if (k.ufkzErsterZugriffNachErstellung && init)
            setzeWert(box, heutig);
        else
            setzeWert(box, 0);
    };
    if (k.ufkzJahr_Anzeigen) {
        ferolt::ui::PickItemList jahre;
        k.FuelleImageComboboxJahreZuUebersichtsArt(k.ufkzUebersichtsArt, &jahre);
        {
            const QSignalBlocker b(cxImageComboBoxJahr);
            cxImageComboBoxJahr->setItems(jahre);
        }
        cxImageComboBoxJahr->setEnabled(!jahre.isEmpty());
        // The year chosen last is offered again though no row has it yet ("Morgen" on 31 December).
        if (!jahre.isEmpty() && k.ufkzJahr_IndexImControl >= 0 && k.ufkzJahr_WerteZahl > 0)
            jahrAnbieten(k.ufkzJahr_WerteZahl);
        if (!jahre.isEmpty())
            vorbelegen(cxImageComboBoxJahr, k.ufkzJahr_IndexImControl, k.ufkzJahr_WerteZahl,
                       k.ufkzJahr_InitialisierungNotwendig, heute.year());
        selektorenSpeichern(true, false, false, false);
    }
    if (k.ufkzMonat_Anzeigen) {
        ferolt::ui::PickItemList monate;
        TabellenfilterMonateFuellen(monate);
        {
            const QSignalBlocker b(cxImageComboBoxMonat);
            cxImageComboBoxMonat->setItems(monate);
        }
        vorbelegen(cxImageComboBoxMonat, k.ufkzMonat_IndexImControl, k.ufkzMonat_WerteZahl,
                   k.ufkzMonat_InitialisierungNotwendig, heute.month());
        selektorenSpeichern(false, true, false, false);
    }
    if (k.ufkzTag_Anzeigen) {
        ferolt::ui::PickItemList tage;
        TabellenfilterTageFuellen(tage, wert(cxImageComboBoxJahr), wert(cxImageComboBoxMonat));
        {
            const QSignalBlocker b(cxImageComboBoxTag);
            cxImageComboBoxTag->setItems(tage);
        }
        vorbelegen(cxImageComboBoxTag, k.ufkzTag_IndexImControl, k.ufkzTag_WerteZahl, k.ufkzTag_InitialisierungNotwendig,
                   heute.day());
        selektorenSpeichern(false, false, false, true);
    }
    auswahlFreigeben();
    if (k.ufkzZeitraumVonBis_Anzeigen) {
        const QSignalBlocker b1(cxDateEditZeitraumVon);
        const QSignalBlocker b2(cxDateEditZeitraumBis);
        cxDateEditZeitraumVon->setzeWert(k.ufkzZeitraumVonBis_DatumVon.date());
        cxDateEditZeitraumBis->setzeWert(k.ufkzZeitraumVonBis_DatumBis.date());
        selektorenSpeichern(false, false, true, false);
    }
}

void TFR_TabellenfilterZeitraum01::FrameAktualisieren()
{
    layoutAnwenden();
    markierungenSetzen();
    const QString text = m_k->FilterTextErmitteln();
    RzLabelFilterzusammensetzung->setText(text);
    RzLabelFilterzusammensetzung->setToolTip(text);
}

void TFR_TabellenfilterZeitraum01::layoutAnwenden()
{
    AdvSmoothPanelSchnellauswahl->hide();
    AdvSmoothPanelDetailliert->hide();
    RzPanelFilterzusammensetzung->hide();
    for (QWidget *w : {AdvSmoothPanelDetailliert, AdvSmoothPanelSchnellauswahl, RzPanelFilterzusammensetzung})
        m_behaelterLayout->removeWidget(w);
    QList<QWidget *> zeilen;
    switch (m_k->ufkzAnsichtsOption) {
    case tfzaoAusgeblendet: zeilen = {RzPanelFilterzusammensetzung}; break;
    case tfzaoKomplett: zeilen = {AdvSmoothPanelDetailliert, AdvSmoothPanelSchnellauswahl}; break;
    case tfzaoDetails: zeilen = {AdvSmoothPanelDetailliert}; break;
    case tfzaoSchnellauswahl: zeilen = {AdvSmoothPanelSchnellauswahl, RzPanelFilterzusammensetzung}; break;
    }
    const bool beide = !AdvSmoothPanelFesterZeitraum->isHidden() && !AdvSmoothPanelZeitraumVonBis->isHidden();
    QMargins m = AdvSmoothPanelSchnellauswahl->layout()->contentsMargins();
    m.setTop(beide ? 2 : 0);
    AdvSmoothPanelSchnellauswahl->layout()->setContentsMargins(m);
    int hoehe = 0;
    for (QWidget *w : zeilen) {
        m_behaelterLayout->addWidget(w);
        w->show();
        hoehe += w->sizeHint().height();
    }
    AdvSmoothPanelFilterkiterienOben->setFixedHeight(hoehe);
    setFixedHeight(hoehe);
    if (parentWidget())
        parentWidget()->setFixedHeight(hoehe);
}

void TFR_TabellenfilterZeitraum01::markierungenSetzen()
{
    const bool bereich = m_k->ufkzBenutzerdefiniertenZeitraumNutzen;
    // The panel in force is shown with the highlight, the other plain.
    auto hintergrund = [](QWidget *w, bool aktiv) {
        w->setProperty("filterbereichAktiv", aktiv);
        w->setAutoFillBackground(aktiv);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, aktiv ? QColor(0xDD, 0xEB, 0xF7) : QApplication::palette().color(QPalette::Window));
        w->setPalette(p);
    };
    hintergrund(AdvSmoothPanelJahr, !bereich);
    hintergrund(AdvSmoothPanelZeitraumVonBis, bereich);
    const QSignalBlocker b1(cxRadioButtonBenutzerdefiniert);
    const QSignalBlocker b2(cxRadioButtonFest);
    cxRadioButtonBenutzerdefiniert->setChecked(bereich);
    cxRadioButtonFest->setChecked(!bereich);
}

void TFR_TabellenfilterZeitraum01::datumsOptionErmitteln()
{
    const int j = wert(cxImageComboBoxJahr), m = wert(cxImageComboBoxMonat), t = wert(cxImageComboBoxTag);
    if (j != 0 && m != 0 && t != 0)
        m_k->ufkzDatumsOption = tfzdoAktuellerTag;
    else if (j != 0 && m != 0 && t == 0)
        m_k->ufkzDatumsOption = tfzdoAktuellerMonat;
    else if (j != 0 && m == 0 && t == 0)
        m_k->ufkzDatumsOption = tfzdoAktuellesJahr;
    else
        m_k->ufkzDatumsOption = tfzdoUneingeschraenkt;
}

void TFR_TabellenfilterZeitraum01::tageAnpassen()
{
    const int j = wert(cxImageComboBoxJahr), m = wert(cxImageComboBoxMonat);
    if (j <= 0 || m <= 0)
        return;
    const int index = cxImageComboBoxTag->currentIndex();
    ferolt::ui::PickItemList tage;
    TabellenfilterTageFuellen(tage, j, m);
    const QSignalBlocker b(cxImageComboBoxTag);
    cxImageComboBoxTag->setItems(tage);
    cxImageComboBoxTag->setCurrentIndex(index > tage.count() - 1 ? tage.count() - 1 : index);
}

void TFR_TabellenfilterZeitraum01::jahrGeaendert()
{
    if (priv_FilterAktionWirdAusgefuehrt)
        return;
    priv_FilterAktionWirdAusgefuehrt = true;
    HandlerAbschluss abschluss{priv_FilterAktionWirdAusgefuehrt, [this] { filterungStarten(); }};
    m_k->ufkzBenutzerdefiniertenZeitraumNutzen = false;
    m_k->SetzeFilterKriterium_Jahr_Zurueck();
    if (wert(cxImageComboBoxJahr) == 0) {
        setzeWert(cxImageComboBoxMonat, 0);
        setzeWert(cxImageComboBoxTag, 0);
        selektorenSpeichern(true, true, false, true);
    } else {
        selektorenSpeichern(true, false, false, false);
    }
    auswahlFreigeben();
    datumsOptionErmitteln();
    tageAnpassen();
}

void TFR_TabellenfilterZeitraum01::monatGeaendert()
{
    if (priv_FilterAktionWirdAusgefuehrt)
        return;
    priv_FilterAktionWirdAusgefuehrt = true;
    HandlerAbschluss abschluss{priv_FilterAktionWirdAusgefuehrt, [this] { filterungStarten(); }};
    m_k->ufkzBenutzerdefiniertenZeitraumNutzen = false;
    m_k->SetzeFilterKriterium_Monat_Zurueck();
    if (wert(cxImageComboBoxMonat) != 0)
        tageAnpassen();
    else
        setzeWert(cxImageComboBoxTag, 0);
    selektorenSpeichern(false, true, false, true);
    cxImageComboBoxTag->setEnabled(wert(cxImageComboBoxMonat) != 0);
    datumsOptionErmitteln();
}

void TFR_TabellenfilterZeitraum01::tagGeaendert()
{
    if (priv_FilterAktionWirdAusgefuehrt)
        return;
    priv_FilterAktionWirdAusgefuehrt = true;
    HandlerAbschluss abschluss{priv_FilterAktionWirdAusgefuehrt, [this] { filterungStarten(); }};
    m_k->ufkzBenutzerdefiniertenZeitraumNutzen = false;
    m_k->SetzeFilterKriterium_Tag_Zurueck();
    selektorenSpeichern(false, false, false, true);
    datumsOptionErmitteln();
}

void TFR_TabellenfilterZeitraum01::datumGeaendert(bool von)
{
    if (priv_FilterAktionWirdAusgefuehrt)
        return;
    priv_FilterAktionWirdAusgefuehrt = true;
    HandlerAbschluss abschluss{priv_FilterAktionWirdAusgefuehrt, [this] { filterungStarten(); }};
    TabellenfilterDatumsEdit *editor = von ? cxDateEditZeitraumVon : cxDateEditZeitraumBis;
    {
        // A date beyond the other editor's bound becomes that bound, without a message.
        const QSignalBlocker b(editor);
        editor->anGrenzenAnpassen();
    }
    if (von)
        cxDateEditZeitraumBis->untereGrenze = cxDateEditZeitraumVon->wert();
    else
        cxDateEditZeitraumVon->obereGrenze = cxDateEditZeitraumBis->wert();
    m_k->ufkzBenutzerdefiniertenZeitraumNutzen = true;
    m_k->ufkzDatumsOption = tfzdoZeitraumVonBis;
    m_k->SetzeFilterKriterium_Zeitraum_Zurueck();
    selektorenSpeichern(false, false, true, false);
}

void TFR_TabellenfilterZeitraum01::radioGewaehlt(bool benutzerdefiniert)
{
    if (priv_FilterAktionWirdAusgefuehrt)
        return;
    m_k->ufkzBenutzerdefiniertenZeitraumNutzen = benutzerdefiniert;
    if (benutzerdefiniert)
        m_k->ufkzDatumsOption = tfzdoZeitraumVonBis;
    else
        datumsOptionErmitteln();
    filterungStarten();
}

void TFR_TabellenfilterZeitraum01::schnellauswahl(TTabellenfilterZeitraumDatumsOption option)
{
    if (priv_FilterAktionWirdAusgefuehrt)
        return;
    priv_FilterAktionWirdAusgefuehrt = true;
    HandlerAbschluss abschluss{priv_FilterAktionWirdAusgefuehrt, [this] { filterungStarten(); }};
    m_k->ufkzBenutzerdefiniertenZeitraumNutzen = false;
    m_k->ufkzDatumsOption = option;
    // Calendar days: 24 hours from now can be the same day or two days on when the clocks change.
    QDate tag = TabellenfilterHeute();
    if (option == tfzdoGestern)
        tag = tag.addDays(-1);
    else if (option == tfzdoMorgen)
        tag = tag.addDays(1);
    // Yesterday or tomorrow can lie in a year the box does not offer (no document of it yet):
    // that year joins the list, or the choice would fall back to every year.
    if (option != tfzdoUneingeschraenkt)
        jahrAnbieten(tag.year());
    switch (option) {
    case tfzdoUneingeschraenkt:
        setzeWert(cxImageComboBoxJahr, 0);
        setzeWert(cxImageComboBoxMonat, 0);
        setzeWert(cxImageComboBoxTag, 0);
        tageAnpassen();
        break;
    case tfzdoAktuellesJahr:
        setzeWert(cxImageComboBoxJahr, tag.year());
        setzeWert(cxImageComboBoxMonat, 0);
        setzeWert(cxImageComboBoxTag, 0);
        break;
    default:
        setzeWert(cxImageComboBoxJahr, tag.year());
        setzeWert(cxImageComboBoxMonat, tag.month());
        tageAnpassen();
        setzeWert(cxImageComboBoxTag, option == tfzdoAktuellerMonat ? 0 : tag.day());
        break;
    }
    selektorenSpeichern(true, true, false, true);
    auswahlFreigeben();
}

void TFR_TabellenfilterZeitraum01::jahrAnbieten(int jahr)
{
    if (cxImageComboBoxJahr->items().indexOfValue(QVariant(jahr)) >= 0)
        return;
    QList<ferolt::ui::PickItem> items = cxImageComboBoxJahr->items().items();
    items.append({QString::number(jahr), QVariant(jahr), -1, jahr, false});
    // The order the year filler gives: "(alle)" first, then the years ascending.
    std::stable_sort(items.begin(), items.end(),
                     [](const ferolt::ui::PickItem &a, const ferolt::ui::PickItem &b) { return a.description < b.description; });
    ferolt::ui::PickItemList liste;
    liste.setItems(items);
    const QSignalBlocker b(cxImageComboBoxJahr);
    cxImageComboBoxJahr->setItems(liste);
    cxImageComboBoxJahr->setEnabled(true);
}

void TFR_TabellenfilterZeitraum01::filterungStarten()
{
    if (priv_FilterAktionWirdAusgefuehrt)
        return;
    priv_FilterAktionWirdAusgefuehrt = true;
    const bool cursorGesetzt = !QApplication::overrideCursor();
    if (cursorGesetzt)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Ende
    {
        TFR_TabellenfilterZeitraum01 *f;
        bool cursor;
        ~Ende()
        {
            if (cursor)
                QApplication::restoreOverrideCursor();
            f->priv_FilterAktionWirdAusgefuehrt = false;
        }
    } ende{this, cursorGesetzt};
    TUebersichtsFilterKriterienZeitraum &k = *m_k;
    // The strip acts for its own kind, whichever page made another one current meanwhile.
    if (TTabellenfilter *r = glTabellenfilter())
        r->MacheAktuell(k.ufkzUebersichtsArt);
    k.SetzeFilterKriterium_Jahr_Zurueck();
    if (cxImageComboBoxJahr->count() > 0)
        selektorenSpeichern(true, false, false, false);
    k.SetzeFilterKriterium_Monat_Zurueck();
    if (cxImageComboBoxMonat->count() > 0)
        selektorenSpeichern(false, true, false, false);
    k.SetzeFilterKriterium_Tag_Zurueck();
    if (cxImageComboBoxTag->count() > 0)
        selektorenSpeichern(false, false, false, true);
    k.SetzeFilterKriterium_Zeitraum_Zurueck();
    selektorenSpeichern(false, false, true, false);
    // A field of the strip being typed in keeps the focus: the page's refresh focuses its grid, and
    // Tab from the from date would never reach the to date.
    QPointer<QWidget> eingabe = QApplication::focusWidget();
    if (!eingabe || !isAncestorOf(eingabe) || !(qobject_cast<QAbstractSpinBox *>(eingabe) || qobject_cast<QComboBox *>(eingabe)))
        eingabe = nullptr;
    if (TTabellenfilter *r = glTabellenfilter())
        if (const TFilterStartEvent e = r->FilterStartEvent(window()))
            e(this, k.Grenzen());
    if (eingabe && QApplication::focusWidget() != eingabe)
        eingabe->setFocus(Qt::OtherFocusReason);
    const QString text = k.FilterTextErmitteln();
    RzLabelFilterzusammensetzung->setText(text);
    RzLabelFilterzusammensetzung->setToolTip(text);
    markierungenSetzen();
}

TFR_TabellenfilterZeitraum01 *TabellenfilterZeitraumFrame(QWidget *Host)
{
    aufraeumen();
    for (const auto &p : streifen())
        if (p.first == Host)
            return p.second;
    return nullptr;
}

void TabellenfilterZeitraumFrameEinbetten(QWidget *Panel)
{
    if (!Panel)
        return;
    QWidget *host = Panel->window();
    if (TabellenfilterZeitraumFrame(host))
        return;
    auto *frame = new TFR_TabellenfilterZeitraum01(Panel);
    frame->FrameAktivieren();
    QLayout *l = Panel->layout();
    if (!l) {
        l = new QVBoxLayout(Panel);
        l->setContentsMargins(0, 0, 0, 0);
    }
    l->addWidget(frame);
    Panel->setFixedHeight(frame->sizeHint().height());
    if (TGlobal *g = Global())
        g->LayoutSetzen(frame, false);
    streifen().append({host, frame});
}

void TabellenfilterZeitraumFrameFreigeben(QWidget *Panel)
{
    if (!Panel)
        return;
    QWidget *host = Panel->window();
    if (TFR_TabellenfilterZeitraum01 *f = TabellenfilterZeitraumFrame(host)) {
        streifen().removeIf([f](const auto &p) { return p.second == f; });
        delete f;
    }
    aufraeumen();
    if (!streifen().isEmpty())
        if (TTabellenfilter *r = glTabellenfilter())
            r->MacheAktuell(streifen().last().second->uebersichtsArt());
}

void TabellenfilterZeitraumAktualisieren(TUebersichtsArt UebersichtsArt)
{
    if (TTabellenfilter *r = glTabellenfilter())
        r->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(UebersichtsArt);
    aufraeumen();
    for (const auto &p : streifen())
        p.second->FrameAktualisieren();
}
