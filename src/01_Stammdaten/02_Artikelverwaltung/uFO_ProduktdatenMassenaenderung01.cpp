/*
 * Lets the user change many products at once: the window collects filter and change settings, and
 * the data module it refers to carries them out. The kind of change in the module picks the page
 * shown and the method run: general fields, prices, or recalculation after new exchange rates.
 * Durchfuehren reads the widgets into plain structures, has them checked and passes a progress
 * callback that keeps the window responsive. Closing during a run is therefore only noted by done
 * and carried out when the run has returned. Result 1 keeps the changes, and the functions at the
 * end hand that decision to the module after the window has closed.
 */
#include "uFO_ProduktdatenMassenaenderung01.h"

#include "ProductQueries.h"
#include "LookupRowEditor.h"
#include "uFO_ProduktKategorienNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/DecimalSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ferolt::products {

namespace {

// The number travels as item data, so the code works with values and the order or wording of the
// entries can change. The first entry matters, though: it is the preselected one and the fallback
// of setzen.
QComboBox *auswahl(QWidget *parent, std::initializer_list<std::pair<const char *, int>> eintraege)
{
    auto *c = new QComboBox(parent);
    for (const auto &[text, wert] : eintraege)
        c->addItem(QString::fromUtf8(text), wert);
    return c;
}

// Without a selection the item data is invalid and reads as 0.
int wert(const QComboBox *c) { return c->currentData().toInt(); }
// findData returns -1 for an unknown value; max turns that into index 0, the first entry, which in
// these lists means "any" or "unchanged".
void setzen(QComboBox *c, int w) { c->setCurrentIndex(std::max(0, c->findData(w))); }

// Anzahl counts all entries offered, not the ticked ones: with 2 of 5 ticked, Anzahl is 5 and
// Angehakt holds two tags. Whether an entry is enabled plays no part here.
TAuswahlFilter angehakt(const ferolt::ui::PickItemList &items)
{
    TAuswahlFilter f;
    f.Anzahl = items.count();
    for (const ferolt::ui::PickItem &i : items.items())
        if (i.checked)
            f.Angehakt << int(i.tag);
    return f;
}

// Key and button share one action. A QPushButton does not follow an action by itself, so the
// changed signal copies the enabled and visible state; callers switch the action only. The text is
// not copied and stays as given here.
QAction *knopf(QWidget *form, QBoxLayout *l, const QString &text, QKeySequence taste)
{
    auto *a = new QAction(text, form);
    a->setShortcut(taste);
    form->addAction(a);
    auto *b = new QPushButton(text, form);
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    QObject::connect(a, &QAction::changed, b, [a, b] {
        b->setEnabled(a->isEnabled());
        b->setVisible(a->isVisible());
    });
    l->addWidget(b);
    return a;
}

// The cache's entries with the unchanged entry (-3) first and "(keine Angabe)" behind the create
// entry and the separator.
void aenderungsListe(QComboBox *c, const ferolt::ui::PickItemList &items, const QString &unveraendert)
{
    c->clear();
    c->addItem(unveraendert, -3);
    QString keineAngabe;
    // First pass: only finds out whether the cache offers a 0 entry, since that one has to move
    // behind entries which may come later.
    for (const ferolt::ui::PickItem &i : items.items())
        if (i.value.toInt() == 0)
            keineAngabe = QStringLiteral("(keine Angabe)");
    for (const ferolt::ui::PickItem &i : items.items()) {
        const int v = i.value.toInt();
        if (v == 0)
            continue;
        c->addItem(i.description, v);
        // -2 is the separator. Cache values 0, -1, -2, 5 become -3, -1, -2, 0, 5.
        if (v == -2 && !keineAngabe.isEmpty())
            c->addItem(keineAngabe, 0);
    }
    // Covers a cache without a 0 entry or without a separator: values 0, 5 become -3, 5, 0. The
    // choice "(keine Angabe)" thus exists in either case.
    if (c->findData(0) < 0)
        c->addItem(QStringLiteral("(keine Angabe)"), 0);
    setzen(c, -3);
}

} // namespace

// The order matters: widgets first, then their contents, then most signal connections, so that
// filling the lists does not run the handlers. The last steps bring dependent fields into their
// starting state.
TFO_ProduktdatenMassenaenderung01::TFO_ProduktdatenMassenaenderung01(TFO_ProduktdatenMassenaenderungDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_ProduktdatenMassenaenderung01"));
    setWindowTitle(QStringLiteral("Massenänderungen für Produktdaten"));
    setModal(true);
    // Read once here for the layout; Durchfuehren asks the module again for the kind.
    const TProduktDatenMassenAenderung art = dm.pub_ProduktDatenMassenAenderungsArt;
    auto *haupt = new QVBoxLayout(this);

    auto *filter = new QGroupBox(QStringLiteral("Filterkriterien"), this);
    auto *fl = new QHBoxLayout(filter);
    auto spalte = [&](const QString &titel, QWidget *w) {
        auto *v = new QVBoxLayout;
        v->addWidget(new QLabel(titel, filter));
        v->addWidget(w, 1);
        fl->addLayout(v, 1);
    };
    cxCheckListBoxKategorien = new ferolt::ui::CheckListBox(filter);
    spalte(QStringLiteral("Produktkategorien:"), cxCheckListBoxKategorien);
    auto *flags = new QVBoxLayout;
    cxComboBoxProdukttyp = auswahl(filter, {{"Produkttyp: egal", 0}, {"Produkttyp: Waren", 1}, {"Produkttyp: Dienstleistungen", 2}});
    // The yes/no filters share one scheme: -1 is yes and 0 is no, as in the database flags, and -2
    // stands for no restriction. The product type has no such flag and uses 0 for "egal".
    cxComboBoxEinkaufsprodukt = auswahl(filter, {{"Einkaufsprodukt: egal", -2}, {"Einkaufsprodukt: ja", -1}, {"Einkaufsprodukt: nein", 0}});
    cxComboBoxVerkaufsprodukt = auswahl(filter, {{"Verkaufsprodukt: egal", -2}, {"Verkaufsprodukt: ja", -1}, {"Verkaufsprodukt: nein", 0}});
    cxComboBoxBestandsgefuehrt = auswahl(filter, {{"Bestandsgeführt: egal", -2}, {"Bestandsgeführt: ja", -1}, {"Bestandsgeführt: nein", 0}});
    cxComboBoxAktiv = auswahl(filter, {{"Aktiv: egal", -2}, {"Aktiv: ja", -1}, {"Aktiv: nein", 0}});
    for (QComboBox *c : {cxComboBoxProdukttyp, cxComboBoxEinkaufsprodukt, cxComboBoxVerkaufsprodukt, cxComboBoxBestandsgefuehrt, cxComboBoxAktiv})
        flags->addWidget(c);
    flags->addStretch(1);
    fl->addLayout(flags);
    cxCheckListBoxEinheiten = new ferolt::ui::CheckListBox(filter);
    spalte(QStringLiteral("Einheiten:"), cxCheckListBoxEinheiten);
    cxCheckListBoxInhalte = new ferolt::ui::CheckListBox(filter);
    spalte(QStringLiteral("Inhaltsoptionen:"), cxCheckListBoxInhalte);
    PanelPreisoptionen = new QGroupBox(QStringLiteral("Preisoptionen:"), filter);
    auto *pl = new QVBoxLayout(PanelPreisoptionen);
    cxCheckListBoxPreislisten = new ferolt::ui::CheckListBox(PanelPreisoptionen);
    cxCheckComboBoxWaehrungen = new ferolt::ui::CheckComboBox(PanelPreisoptionen);
    cxCheckComboBoxWaehrungen->setPlaceholderText(QStringLiteral("Preiswährung: egal"));
    cxComboBoxPreistyp = auswahl(PanelPreisoptionen, {{"Preistyp: egal", 0}, {"Einkaufspreise", 1}, {"Verkaufspreise", 2}});
    cxComboBoxPreisgueltigkeit = auswahl(PanelPreisoptionen, {{"Preisgültigkeit: egal", 0}, {"Allgemeingültige Preise", 1},
                                                              {"Kontaktspezifische Preise", 2}});
    pl->addWidget(cxCheckListBoxPreislisten, 1);
    pl->addWidget(cxCheckComboBoxWaehrungen);
    pl->addWidget(cxComboBoxPreistyp);
    pl->addWidget(cxComboBoxPreisgueltigkeit);
    fl->addWidget(PanelPreisoptionen, 1);
    haupt->addWidget(filter, 1);

    auto *optionen = new QGroupBox(art == pdmaPreiseNachWaehrungsupdate ? QStringLiteral("Kalkulierte Preise neu berechnen")
                                                                       : QStringLiteral("Änderungsoptionen"),
                                   this);
    auto *ol = new QVBoxLayout(optionen);
    auto *seiten = new QStackedWidget(optionen);
    ol->addWidget(seiten);
    // General page.
    auto *allgemein = new QWidget(seiten);
    auto *al = new QHBoxLayout(allgemein);
    auto *ac = new QVBoxLayout;
    cxComboBoxAendernProdukttyp = auswahl(allgemein, {{"Produkttyp unverändert lassen", 0}, {"Produkttyp \"Waren\" zuweisen", 1},
                                                      {"Produkttyp \"Dienstleistungen\" zuweisen", 2}});
    // Same scheme as in the filters, with -2 for "leave unchanged"; 0 is a real change here and
    // removes the mark.
    cxComboBoxAendernEinkaufsprodukt = auswahl(allgemein, {{"Einkaufsprodukt-Kennzeichen unverändert lassen", -2},
                                                           {"Als Einkaufsprodukt kennzeichnen", -1},
                                                           {"Als \"kein Einkaufsprodukt\" kennzeichnen", 0}});
    cxComboBoxAendernVerkaufsprodukt = auswahl(allgemein, {{"Verkaufsprodukt-Kennzeichen unverändert lassen", -2},
                                                           {"Als Verkaufsprodukt kennzeichnen", -1},
                                                           {"Als \"kein Verkaufsprodukt\" kennzeichnen", 0}});
    cxComboBoxAendernBestandsgefuehrt = auswahl(allgemein, {{"Bestandsgeführt-Kennzeichen unverändert lassen", -2},
                                                            {"Als \"bestandsgeführt\" kennzeichnen", -1},
                                                            {"Als \"nicht bestandsgeführt\" kennzeichnen", 0}});
    cxComboBoxAendernAktiv = auswahl(allgemein, {{"Aktiv-Kennzeichen unverändert lassen", -2}, {"Als aktiv kennzeichnen", -1},
                                                 {"Als inaktiv kennzeichnen", 0}});
    cxComboBoxAendernKategorie = new QComboBox(allgemein);
    cxComboBoxAendernEinheit = new QComboBox(allgemein);
    for (QComboBox *c : {cxComboBoxAendernProdukttyp, cxComboBoxAendernEinkaufsprodukt, cxComboBoxAendernVerkaufsprodukt,
                         cxComboBoxAendernBestandsgefuehrt, cxComboBoxAendernAktiv, cxComboBoxAendernKategorie, cxComboBoxAendernEinheit})
        ac->addWidget(c);
    ac->addStretch(1);
    al->addLayout(ac);
    cxGridInhaltsoptionen = new QTableWidget(0, 3, allgemein);
    cxGridInhaltsoptionen->setHorizontalHeaderLabels({QStringLiteral("Feldname"), QStringLiteral("Aktion"), QStringLiteral("Neuer Wert")});
    cxGridInhaltsoptionen->horizontalHeader()->setStretchLastSection(true);
    cxGridInhaltsoptionen->verticalHeader()->hide();
    al->addWidget(cxGridInhaltsoptionen, 1);
    seiten->addWidget(allgemein);
    // Price page.
    auto *preise = new QWidget(seiten);
    auto *gl = new QGridLayout(preise);
    cxComboBoxPreisoption = auswahl(preise, {{"Preise unverändert lassen", 0}, {"Nettopreise erhöhen...", 1}, {"Nettopreise senken...", 2},
                                             {"Bruttopreise erhöhen...", 3}, {"Bruttopreise senken...", 4}});
    // Amount and rates read "7.5" and "7,5" alike: the German reading took "7.5" for 75.
    cxSpinEditBetrag = new ferolt::ui::DecimalSpinBox(preise);
    // Negative input is allowed, but PreiseLesen drops the sign: whether a price rises or falls is
    // decided by the option next to it.
    cxSpinEditBetrag->setRange(-1e9, 1e9);
    cxSpinEditBetrag->setDecimals(detail::unitPricePlaces());
    cxSpinEditProzent = new ferolt::ui::DecimalSpinBox(preise);
    cxSpinEditProzent->setRange(-1e6, 1e6);
    cxComboBoxRabattoption = auswahl(preise, {{"Rabatte unverändert lassen", 0}, {"Rabattsatz erhöhen...", 1}, {"Rabattsatz senken...", 2},
                                              {"Rabatte entfernen", 3}});
    cxSpinEditRabattProzent = new ferolt::ui::DecimalSpinBox(preise);
    cxSpinEditRabattProzent->setRange(-100, 100);
    gl->addWidget(cxComboBoxPreisoption, 0, 0);
    gl->addWidget(new QLabel(QStringLiteral("...um Betrag"), preise), 0, 1);
    gl->addWidget(cxSpinEditBetrag, 0, 2);
    gl->addWidget(new QLabel(QStringLiteral("oder um"), preise), 0, 3);
    gl->addWidget(cxSpinEditProzent, 0, 4);
    gl->addWidget(new QLabel(QStringLiteral("Prozent"), preise), 0, 5);
    gl->addWidget(cxComboBoxRabattoption, 1, 0);
    gl->addWidget(new QLabel(QStringLiteral("...um"), preise), 1, 3);
    gl->addWidget(cxSpinEditRabattProzent, 1, 4);
    gl->addWidget(new QLabel(QStringLiteral("Prozent"), preise), 1, 5);
    seiten->addWidget(preise);
    // Exchange-rate page.
    cxGridWechselkurse = new QTableWidget(0, 3, seiten);
    cxGridWechselkurse->setHorizontalHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Wechselkurs alt"), QStringLiteral("Wechselkurs neu")});
    cxGridWechselkurse->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridWechselkurse->verticalHeader()->hide();
    seiten->addWidget(cxGridWechselkurse);
    // The enum value is used as page index, so the pages have to be added in the order of
    // TProduktDatenMassenAenderung. A new kind of change needs its page at the matching place.
    seiten->setCurrentIndex(int(art));
    haupt->addWidget(optionen, 1);

    auto *fortschritt = new QWidget(this);
    auto *fo = new QVBoxLayout(fortschritt);
    ProgressBar = new QProgressBar(fortschritt);
    LabelStatus = new QLabel(fortschritt);
    fo->addWidget(ProgressBar);
    fo->addWidget(LabelStatus);
    haupt->addWidget(fortschritt);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    ActionDurchfuehren = knopf(this, unten, QStringLiteral("Durchführen..."), Qt::Key_F10);
    ActionAbbrechen = knopf(this, unten, QStringLiteral("Abbrechen"), Qt::Key_F11);
    ActionSchliessen = knopf(this, unten, QStringLiteral("Schließen"), Qt::Key_F12);
    haupt->addLayout(unten);
    // "Schließen" appears only after a successful run. The button follows through the changed
    // signal connected in knopf.
    ActionSchliessen->setEnabled(false);
    ActionSchliessen->setVisible(false);
    connect(ActionDurchfuehren, &QAction::triggered, this, [this] { Durchfuehren(); });
    // 3 ends the dialog without keeping the changes, 1 keeps them;
    // ProduktdatenMassenaenderungDurchfuehren tests for 1 only.
    connect(ActionAbbrechen, &QAction::triggered, this, [this] { done(3); });
    connect(ActionSchliessen, &QAction::triggered, this, [this] { done(1); });

    // The recalculation after a rate update takes no filter and reports no steps, so both areas
    // would be without effect there.
    filter->setVisible(art != pdmaPreiseNachWaehrungsupdate);
    fortschritt->setVisible(art != pdmaPreiseNachWaehrungsupdate);
    PanelPreisoptionen->setVisible(art == pdmaPreise);
    // These areas are locked during a run. The button row is not among them, since "Abbrechen" has
    // to stay usable.
    m_panels = {filter, optionen};

    listenFuellen();
    connect(cxComboBoxProdukttyp, &QComboBox::currentIndexChanged, this, [this] { produkttypGeaendert(); });
    connect(cxComboBoxAendernProdukttyp, &QComboBox::currentIndexChanged, this, [this] { aenderungsProdukttypGeaendert(); });
    for (QComboBox *c : {cxComboBoxEinkaufsprodukt, cxComboBoxVerkaufsprodukt, cxComboBoxPreistyp, cxComboBoxPreisgueltigkeit})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { preislistenPruefen(); });
    // activated fires for a choice by the user only, not when the code sets the index. The handler
    // can therefore put the selection back without calling itself.
    connect(cxComboBoxAendernKategorie, &QComboBox::activated, this, [this] { neuerEintragGewaehlt(cxComboBoxAendernKategorie, true); });
    connect(cxComboBoxAendernEinheit, &QComboBox::activated, this, [this] { neuerEintragGewaehlt(cxComboBoxAendernEinheit, false); });
    // Unticking the last category disables the run, and with it F10; ticking one enables it again.
    connect(cxCheckListBoxKategorien, &QListWidget::itemChanged, this, [this] {
        if (!priv_FormularWirdErstellt)
            ActionDurchfuehren->setEnabled(angehakt(cxCheckListBoxKategorien->items()).Angehakt.size() > 0);
    });
    connect(cxCheckListBoxInhalte, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (priv_InhaltsoptionenWerdenGeaendert)
            return;
        // The filled and the empty item of one field exclude each other.
        priv_InhaltsoptionenWerdenGeaendert = true;
        const int zeile = cxCheckListBoxInhalte->row(item);
        const qint64 tag = cxCheckListBoxInhalte->items().at(zeile).tag;
        // Tags of the two items differ by 100: 5 (filled) leads to 105 (empty), 121 leads back to
        // 21. This works as long as the tags for "filled" stay below 100.
        const qint64 partner = tag > 100 ? tag - 100 : tag + 100;
        const ferolt::ui::PickItemList items = cxCheckListBoxInhalte->items();
        for (int i = 0; i < items.count(); ++i)
            if (items.at(i).tag == partner) {
                QListWidgetItem *p = cxCheckListBoxInhalte->item(i);
                const bool an = item->checkState() == Qt::Checked;
                if (an)
                    p->setCheckState(Qt::Unchecked);
                // The partner is locked while this item is ticked and is released when the tick
                // goes.
                p->setFlags(an ? p->flags() & ~Qt::ItemIsEnabled : p->flags() | Qt::ItemIsEnabled);
            }
        priv_InhaltsoptionenWerdenGeaendert = false;
    });
    // Fields that do not apply are set to 0 as well as locked, so PreiseLesen cannot pick up a
    // number left from an earlier choice. Discount options 1 and 2 need a rate; 0 and 3 do not.
    auto preisDetails = [this] {
        const bool preis = wert(cxComboBoxPreisoption) != 0;
        cxSpinEditBetrag->setEnabled(preis);
        cxSpinEditProzent->setEnabled(preis);
        if (!preis) {
            cxSpinEditBetrag->setValue(0);
            cxSpinEditProzent->setValue(0);
        }
        const int r = wert(cxComboBoxRabattoption);
        cxSpinEditRabattProzent->setEnabled(r == 1 || r == 2);
        if (r != 1 && r != 2)
            cxSpinEditRabattProzent->setValue(0);
    };
    connect(cxComboBoxPreisoption, &QComboBox::currentIndexChanged, this, preisDetails);
    connect(cxComboBoxRabattoption, &QComboBox::currentIndexChanged, this, preisDetails);
    // Amount and percentage exclude each other, and the last one entered wins. Entering 5 as
    // amount sets the percentage to 0; that signal arrives with 0 and is ignored, so the two
    // handlers do not chase each other.
    connect(cxSpinEditBetrag, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (v != 0)
            cxSpinEditProzent->setValue(0);
    });
    connect(cxSpinEditProzent, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        if (v != 0)
            cxSpinEditBetrag->setValue(0);
    });
    // The signals fire on changes only, so the starting state has to be set by hand.
    preisDetails();
    inhaltsoptionenZeigen();
    resize(1008, art == pdmaPreiseNachWaehrungsupdate ? 360 : 661);
    priv_FormularWirdErstellt = false;
}

TFO_ProduktdatenMassenaenderung01::~TFO_ProduktdatenMassenaenderung01() = default;

// Kept apart from listenFuellen because it also runs later, after a new category has been created.
// aenderungsListe leaves the selection on "unchanged".
void TFO_ProduktdatenMassenaenderung01::aenderungsListenFuellen()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    ferolt::ui::PickItemList kat, einh;
    QString gesucht;
    l->ksdProduktKategorien.ComboboxFuellen(kat, gesucht, 0, false);
    l->ksdProduktEinheiten.ComboboxFuellen(einh, gesucht, 0, false);
    aenderungsListe(cxComboBoxAendernKategorie, kat, QStringLiteral("Produktkategorie unverändert lassen"));
    aenderungsListe(cxComboBoxAendernEinheit, einh, QStringLiteral("Produkteinheit unverändert lassen"));
}

// Fills the lists from the cached lookup data, the field configuration and the module's rate
// table. Without a lookup cache, the content options and the rates are still filled.
void TFO_ProduktdatenMassenaenderung01::listenFuellen()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (l) {
        lookups::CheckPickList k;
        l->ksdProduktKategorien.CheckListBoxFuellen(k, false, true);
        cxCheckListBoxKategorien->setItems(k.items);
        lookups::CheckPickList e;
        l->ksdProduktEinheiten.CheckListBoxFuellen(e, false, true);
        cxCheckListBoxEinheiten->setItems(e.items);
        ferolt::ui::PickItemList listen;
        // Purchase and sale price lists go into one check list. tag carries the ID that angehakt
        // collects, imageIndex the price type by which preislistenPruefen tells them apart; the
        // prefix shows the user the difference.
        for (TProduktPreistyp typ : {pptEinkaufspreise, pptVerkaufspreise}) {
            ferolt::ui::PickItemList eine;
            QString gesucht;
            l->ksdPreislisten.ComboboxFuellen(eine, typ, false, gesucht, 0, true);
            // Entries with a value of 0 or less are no price lists and cannot serve as a filter.
            for (const ferolt::ui::PickItem &i : eine.items())
                if (i.value.toInt() > 0) {
                    ferolt::ui::PickItem n = i;
                    n.description = (typ == pptEinkaufspreise ? QStringLiteral("EK-Preisliste: ") : QStringLiteral("VK-Preisliste: ")) + i.description;
                    n.tag = i.value.toInt();
                    n.imageIndex = typ;
                    listen.add(n);
                }
        }
        cxCheckListBoxPreislisten->setItems(listen);
        ferolt::ui::PickItemList waehrungen;
        for (const auto &w : l->ksdWaehrungen.WaehrungsListe())
            if (w.wrID > 0)
                waehrungen.add(w.wrBezeichnung, w.wrID, -1, w.wrID);
        cxCheckComboBoxWaehrungen->setItems(waehrungen);
        aenderungsListenFuellen();
    }
    ferolt::ui::PickItemList inhalte;
    // Field n is INDIVIDUALnn; the configuration counts its fields from 0.
    for (int n = 1; n <= 20; ++n)
        if (configuration::TIndividuelleFelder::IstIndividuellesFeldAktiviert(n - 1, daProdukte)) {
            const QString name = configuration::TIndividuelleFelder::HoleFeldBeschriftungZuFeldnummerUndDatenart(n - 1, daProdukte);
            // Each active field gives two entries, tag n for filled and n + 100 for empty. The
            // itemChanged handler finds the partner by this distance.
            inhalte.add(QStringLiteral("Individuelles Feld %1 (%2) gefüllt").arg(n).arg(name), n, -1, n);
            inhalte.add(QStringLiteral("Individuelles Feld %1 (%2) leer").arg(n).arg(name), n + 100, -1, n + 100);
        }
    // The fixed fields continue at 21, behind the 20 custom fields, so no tag occurs twice; their
    // "empty" entries get 121 to 123.
    const std::pair<const char *, int> feste[] = {{"Nettogewicht", 21}, {"Bruttogewicht", 22}, {"Anmerkungen", 23}};
    for (const auto &[text, tag] : feste) {
        inhalte.add(QString::fromUtf8(text) + QStringLiteral(" gefüllt"), tag, -1, tag);
        inhalte.add(QString::fromUtf8(text) + QStringLiteral(" leer"), tag + 100, -1, tag + 100);
    }
    cxCheckListBoxInhalte->setItems(inhalte);
    memtable::MemTable &k = m_dm.SQLMemTableGeaenderteWechselkurse();
    int r = 0;
    if (k.isOpen())
        for (k.first(); !k.eof(); k.next(), ++r) {
            // The table has to grow before the cells are set, since setItem ignores a row that
            // does not exist. With no records it keeps its 0 rows.
            cxGridWechselkurse->setRowCount(r + 1);
            cxGridWechselkurse->setItem(r, 0, new QTableWidgetItem(k.field(QStringLiteral("CURRENCYNAME")).asString()));
            cxGridWechselkurse->setItem(r, 1, new QTableWidgetItem(detail::localeNumber(k.field(QStringLiteral("EXCHANGERATE_OLD")).asDouble())));
            cxGridWechselkurse->setItem(r, 2, new QTableWidgetItem(detail::localeNumber(k.field(QStringLiteral("EXCHANGERATE_NEW")).asDouble())));
        }
}

// Builds one row for each content field of the module's table. The cells are the only place where
// the input is kept until inhaltsoptionenUebernehmen writes it back.
void TFO_ProduktdatenMassenaenderung01::inhaltsoptionenZeigen()
{
    memtable::MemTable &t = m_dm.SQLMemTableAenderungsoptionenInhaltsoptionen();
    if (!t.isOpen())
        return;
    int r = 0;
    for (t.first(); !t.eof(); t.next(), ++r) {
        cxGridInhaltsoptionen->setRowCount(r + 1);
        auto *name = new QTableWidgetItem(t.field(QStringLiteral("ITEM_LABEL")).asString());
        // The tag travels with the name cell, so a row can be matched to its field later without
        // relying on the order of the rows.
        name->setData(Qt::UserRole, t.field(QStringLiteral("ITEM_TAG")).asInteger());
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        cxGridInhaltsoptionen->setItem(r, 0, name);
        QComboBox *aktion = auswahl(cxGridInhaltsoptionen, {{"Unverändert lassen", 0}, {"Ändern auf", 1}, {"Leeren", 2}});
        cxGridInhaltsoptionen->setCellWidget(r, 1, aktion);
        auto *neu = new QTableWidgetItem(QString());
        // Matches the action's first entry, "Unverändert lassen": the handler below has not run
        // yet for a new row.
        neu->setFlags(neu->flags() & ~Qt::ItemIsEditable);
        cxGridInhaltsoptionen->setItem(r, 2, neu);
        // "Neuer Wert" is edited only with "Ändern auf"; another action clears it.
        connect(aktion, &QComboBox::currentIndexChanged, this, [aktion, neu] {
            // The handler keeps plain pointers to this row's combo box and cell, so it depends on
            // the cell not being replaced while the combo box lives.
            const bool aendern = wert(aktion) == 1;
            neu->setFlags(aendern ? neu->flags() | Qt::ItemIsEditable : neu->flags() & ~Qt::ItemIsEditable);
            if (!aendern)
                neu->setText(QString());
        });
    }
}

// Hands every row to the module, unchanged ones too, so an action from an earlier run that the
// user has since taken back is passed on as 0.
void TFO_ProduktdatenMassenaenderung01::inhaltsoptionenUebernehmen()
{
    for (int r = 0; r < cxGridInhaltsoptionen->rowCount(); ++r) {
        const int tag = cxGridInhaltsoptionen->item(r, 0)->data(Qt::UserRole).toInt();
        // A row without a combo box counts as action 0, unchanged.
        const auto *aktion = qobject_cast<QComboBox *>(cxGridInhaltsoptionen->cellWidget(r, 1));
        m_dm.InhaltsoptionSetzen(tag, aktion ? wert(aktion) : 0, cxGridInhaltsoptionen->item(r, 2)->text());
    }
}

// Starts from a fresh filter holding only the product type and shows what
// DienstleistungenErzwingen leaves in it. The rule thus stays in one place, and going back from
// services to goods restores the filter's defaults instead of earlier choices.
void TFO_ProduktdatenMassenaenderung01::produkttypGeaendert()
{
    const bool dienst = wert(cxComboBoxProdukttyp) == 2;
    TMassenaenderungsFilter f;
    f.Produkttyp = wert(cxComboBoxProdukttyp);
    DienstleistungenErzwingen(f);
    setzen(cxComboBoxEinkaufsprodukt, f.Einkaufsprodukt);
    setzen(cxComboBoxVerkaufsprodukt, f.Verkaufsprodukt);
    setzen(cxComboBoxBestandsgefuehrt, f.Bestandsgefuehrt);
    setzen(cxComboBoxPreistyp, f.Preistyp);
    // For services (2) the four values are fixed, so the user may see but not alter them.
    for (QComboBox *c : {cxComboBoxEinkaufsprodukt, cxComboBoxVerkaufsprodukt, cxComboBoxBestandsgefuehrt, cxComboBoxPreistyp})
        c->setEnabled(!dienst);
    preislistenPruefen();
}

// The counterpart of produkttypGeaendert for the values to be assigned. The active mark, category
// and unit do not depend on the product type and keep their selection.
void TFO_ProduktdatenMassenaenderung01::aenderungsProdukttypGeaendert()
{
    TAllgemeineAenderungen a;
    a.Produkttyp = wert(cxComboBoxAendernProdukttyp);
    DienstleistungenErzwingen(a);
    setzen(cxComboBoxAendernEinkaufsprodukt, a.Einkaufsprodukt);
    setzen(cxComboBoxAendernVerkaufsprodukt, a.Verkaufsprodukt);
    setzen(cxComboBoxAendernBestandsgefuehrt, a.Bestandsgefuehrt);
    for (QComboBox *c : {cxComboBoxAendernEinkaufsprodukt, cxComboBoxAendernVerkaufsprodukt, cxComboBoxAendernBestandsgefuehrt})
        c->setEnabled(a.Produkttyp != 2);
}

void TFO_ProduktdatenMassenaenderung01::preislistenPruefen()
{
    const ferolt::ui::PickItemList items = cxCheckListBoxPreislisten->items();
    // Purchase lists drop out when purchase products are excluded (0) or only sale prices are
    // wanted (2); "egal" (-2) keeps them. With price type 1 and both product filters on "egal", ek
    // is true and vk is false.
    const bool ek = wert(cxComboBoxEinkaufsprodukt) != 0 && wert(cxComboBoxPreistyp) != 2;
    const bool vk = wert(cxComboBoxVerkaufsprodukt) != 0 && wert(cxComboBoxPreistyp) != 1;
    for (int i = 0; i < items.count(); ++i) {
        QListWidgetItem *w = cxCheckListBoxPreislisten->item(i);
        const bool an = items.at(i).imageIndex == pptEinkaufspreise ? ek : vk;
        // Locking alone would not be enough: angehakt looks at the tick only, so a locked but
        // ticked list would still reach the filter.
        if (!an)
            w->setCheckState(Qt::Unchecked);
        w->setFlags(an ? w->flags() | Qt::ItemIsEnabled : w->flags() & ~Qt::ItemIsEnabled);
    }
}

// Handles the entries that are no real values: -2 is the separator and jumps back to "unchanged",
// -1 asks for a new entry. Other values are ordinary choices and stay.
void TFO_ProduktdatenMassenaenderung01::neuerEintragGewaehlt(QComboBox *box, bool kategorie)
{
    const int v = wert(box);
    if (v == -2) {
        setzen(box, -3);
        return;
    }
    if (v != -1)
        return;
    // The unit dialog is not part of this program yet: only categories are created here.
    const std::int32_t id = kategorie ? ProduktKategorieNeu(m_dm.pub_ZuVerwendendeTransaktion(), QString()) : 0;
    // No new record was created, or the box is the unit list: the selection must not stay on the
    // create entry, whose -1 would otherwise be read as a value.
    if (id < 1) {
        setzen(box, -3);
        return;
    }
    if (TGlobal *g = Global(); g && g->glKleinstammdaten) {
        // The change is registered first and the cache refreshed after it, on the module's
        // transaction, so that the refill below reads from a renewed cache.
        g->glKleinstammdaten->AenderungRegistrieren(ksdaProduktKategorienAktualisieren);
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(m_dm.pub_ZuVerwendendeTransaktion());
    }
    // Only the change lists take the new entry: refilling the filter lists dropped the ticks
    // already set there, and refilling the content options ran their coupling on half-filled lists.
    aenderungsListenFuellen();
    // Has to follow the refill, which set the box to "unchanged". If the new ID is missing from
    // the list, setzen falls back to that first entry.
    setzen(box, id);
}

// Takes a snapshot of the filter at the start of a run, so the module works without access to the
// widgets. Lists pass their ticks together with the number of entries offered.
TMassenaenderungsFilter TFO_ProduktdatenMassenaenderung01::FilterLesen() const
{
    TMassenaenderungsFilter f;
    f.Kategorien = angehakt(cxCheckListBoxKategorien->items());
    f.Produkttyp = wert(cxComboBoxProdukttyp);
    f.Einkaufsprodukt = wert(cxComboBoxEinkaufsprodukt);
    f.Verkaufsprodukt = wert(cxComboBoxVerkaufsprodukt);
    f.Bestandsgefuehrt = wert(cxComboBoxBestandsgefuehrt);
    f.Aktiv = wert(cxComboBoxAktiv);
    f.Einheiten = angehakt(cxCheckListBoxEinheiten->items());
    // The content options pass only the ticked tags; how many were offered is not handed on.
    f.Inhalte = angehakt(cxCheckListBoxInhalte->items()).Angehakt;
    f.Preislisten = angehakt(cxCheckListBoxPreislisten->items());
    f.Waehrungen = angehakt(cxCheckComboBoxWaehrungen->items());
    f.Preistyp = wert(cxComboBoxPreistyp);
    f.Gueltigkeit = wert(cxComboBoxPreisgueltigkeit);
    return f;
}

// Uses the values of the change lists as they are: -3 for category and unit, -2 for the marks and
// 0 for the product type mean "unchanged".
TAllgemeineAenderungen TFO_ProduktdatenMassenaenderung01::AenderungenLesen() const
{
    TAllgemeineAenderungen a;
    a.Produkttyp = wert(cxComboBoxAendernProdukttyp);
    a.Einkaufsprodukt = wert(cxComboBoxAendernEinkaufsprodukt);
    a.Verkaufsprodukt = wert(cxComboBoxAendernVerkaufsprodukt);
    a.Bestandsgefuehrt = wert(cxComboBoxAendernBestandsgefuehrt);
    a.Aktiv = wert(cxComboBoxAendernAktiv);
    a.Kategorie = wert(cxComboBoxAendernKategorie);
    a.Einheit = wert(cxComboBoxAendernEinheit);
    return a;
}

TPreisAenderungen TFO_ProduktdatenMassenaenderung01::PreiseLesen() const
{
    // The values follow the field order of TPreisAenderungen. Signs are dropped, so -5 with
    // "senken" is passed as 5, and a discount rate goes up to 100 at most.
    return {wert(cxComboBoxPreisoption), std::abs(cxSpinEditBetrag->value()), std::abs(cxSpinEditProzent->value()),
            wert(cxComboBoxRabattoption), std::min(std::abs(cxSpinEditRabattProzent->value()), 100.0)};
}

// Leaves "Abbrechen" alone, so a run can still be stopped while everything else is locked.
void TFO_ProduktdatenMassenaenderung01::steuerelementeAktivieren(bool an)
{
    for (QWidget *w : m_panels)
        w->setEnabled(an);
    ActionDurchfuehren->setEnabled(an);
}

// Returns true when the module reports success. A failed check or run leaves the window open with
// its input, so the user can correct it and start again.
bool TFO_ProduktdatenMassenaenderung01::Durchfuehren()
{
    steuerelementeAktivieren(false);
    ProgressBar->setValue(0);
    bool erfolg = false;
    // From here on done only notes a wish to close. It has to be set before the first
    // processEvents, which may deliver a click on "Abbrechen".
    priv_LaufFindetStatt = true;
    {
        // Clears the flag even when an exception leaves the block; otherwise done would put off
        // closing for good. As it is declared first, it runs after the hourglass has ended.
        const auto laufEnde = qScopeGuard([this] { priv_LaufFindetStatt = false; });
        HourglassCursor sanduhr;
        // Goes before the check, because the content options reach the module through its own
        // table and not through the structures passed below.
        inhaltsoptionenUebernehmen();
        const TAllgemeineAenderungen a = AenderungenLesen();
        const TPreisAenderungen p = PreiseLesen();
        if (m_dm.AenderungsoptionenPruefen(a, p)) {
            // The module calls this for each step with the current number and the total; 3 of 40
            // sets the bar's maximum to 40 and its value to 3.
            auto schritt = [this](int n, int anzahl) {
                const bool preise = m_dm.pub_ProduktDatenMassenAenderungsArt == pdmaPreise;
                LabelStatus->setText((preise ? QStringLiteral("Preis %1 von %2 wird bearbeitet...") : QStringLiteral("Produkt %1 von %2 wird bearbeitet..."))
                                         .arg(n)
                                         .arg(anzahl));
                ProgressBar->setMaximum(anzahl);
                ProgressBar->setValue(n);
                // The user's input too: a click on "Abbrechen" during the run must not wait for
                // the end and then land on "Schließen", which takes its place.
                QApplication::processEvents();
            };
            switch (m_dm.pub_ProduktDatenMassenAenderungsArt) {
            case pdmaAllgemein:
                erfolg = m_dm.AllgemeineAenderungenDurchfuehren(FilterLesen(), a, schritt);
                break;
            case pdmaPreise:
                erfolg = m_dm.PreisAenderungenDurchfuehren(FilterLesen(), p, schritt);
                break;
            case pdmaPreiseNachWaehrungsupdate:
                // No changed rate or nothing to recalculate is no error.
                erfolg = m_dm.pub_VKPreisKalkulationenInFremdwaehrungNeuBerechnen() >= 0;
                break;
            }
        }
    }
    steuerelementeAktivieren(true);
    if (priv_ErgebnisNachDemLauf) {
        // Closed during the run: the dialog ends now, as the user asked.
        const int ergebnis = *priv_ErgebnisNachDemLauf;
        priv_ErgebnisNachDemLauf.reset();
        // The run flag has fallen at the end of the block above, so this call gets through to the
        // real closing.
        done(ergebnis);
        return erfolg;
    }
    // After success, "Schließen" (result 1) takes the place of "Abbrechen" (result 3), so the
    // regular way out now keeps the changes.
    if (erfolg) {
        pub_ErfolgreichDurchgefuehrt = true;
        ProgressBar->setValue(ProgressBar->maximum());
        ActionSchliessen->setVisible(true);
        ActionSchliessen->setEnabled(true);
        ActionAbbrechen->setEnabled(false);
        ActionAbbrechen->setVisible(false);
    }
    return erfolg;
}

// Buttons and close box both end here. Closing at once during a run would end the dialog while the
// module is still working, so the result is stored, the module's abort flag is set, and
// Durchfuehren closes later. With several attempts the last result counts.
void TFO_ProduktdatenMassenaenderung01::done(int result)
{
    if (priv_LaufFindetStatt) {
        priv_ErgebnisNachDemLauf = result;
        m_dm.pub_LaufAbgebrochen = true;
        return;
    }
    // The close box after a successful run asks whether the changes are to be kept.
    if (result == QDialog::Rejected && pub_ErfolgreichDurchgefuehrt) {
        const int antwort = FrageAenderungenSpeichern();
        // Cancel keeps the window open with nothing decided.
        if (antwort == ferolt::ui::ButtonCancel)
            return;
        // Yes becomes 1; every other answer becomes 3 and gives the changes up.
        result = antwort == ferolt::ui::ButtonYes ? 1 : 3;
    }
    FeroltForm::done(result);
}

// Returns 1 when the changes are kept and 2 otherwise, whichever way the window was left.
int ProduktdatenMassenaenderungDurchfuehren(db::FbTransaction *Transaktion, TProduktDatenMassenAenderung Art, const TDatensatzIDs &ProduktIDs)
{
    HourglassCursor sanduhr;
    // The module is declared before the window that refers to it, so it is destroyed after it.
    TFO_ProduktdatenMassenaenderungDM dm(Transaktion, Art, ProduktIDs);
    TFO_ProduktdatenMassenaenderung01 fenster(dm);
    // Ended by hand, since the object lives until the function returns and the hourglass would
    // otherwise stay on through the whole dialog.
    sanduhr.ende();
    const int r = fenster.exec();
    // The one place where the outcome is handed to the module: true for result 1, false for 3 and
    // for a plain close.
    dm.Beenden(r == 1);
    return r == 1 ? 1 : 2;
}

// Entry point with the rights check. Only a price change asks for the second right, so a general
// change passes with the first alone. -1 means refused, before any dialog or data module exists.
int ProduktMassenaenderungStarten(TProduktDatenMassenAenderung Art)
{
    // The change rewrites every product and shuts the database for everyone: a right of its own.
    // Changing prices also needs the right to see them, as the product editor's price pages do.
    if (!lookupEditRight(QStringLiteral("xProdukte_MassenaenderungenDurchfuehren")) ||
        (Art == pdmaPreise && !lookupEditRight(QStringLiteral("xProdukte_PreiseEinsehen")))) {
        MeldungFehlendeRechte();
        return -1;
    }
    // The dialog runs inside the callback, so the exclusive use of the database spans the whole
    // time the window is open. No transaction and no product IDs are given.
    return MitDatenbankFuerSichAllein(QStringLiteral("die Massenänderung"),
                                      [Art] { return ProduktdatenMassenaenderungDurchfuehren(nullptr, Art, {}); });
}

} // namespace ferolt::products
