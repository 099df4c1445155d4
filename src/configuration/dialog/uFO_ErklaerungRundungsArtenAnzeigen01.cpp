#include "uFO_ErklaerungRundungsArtenAnzeigen01.h"
#include "platform/ui/TextLabel.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "platform/ui/FeroltButton.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ferolt::configurationdialog {

namespace {

struct Abschnitt
{
    const char *ueberschrift;
    std::initializer_list<const char *> absaetze;
};

// Consecutive paragraphs are separated by an empty line.
QString absaetze(std::initializer_list<const char *> teile)
{
    QStringList l;
    for (const char *t : teile)
        l << QString::fromUtf8(t);
    return l.join(QStringLiteral("\n\n"));
}


} // namespace

TFO_ErklaerungRundungsArtenAnzeigen01::TFO_ErklaerungRundungsArtenAnzeigen01(QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FO_ErklaerungRundungsArtenAnzeigen01"));
    setWindowTitle(QStringLiteral("Rundungsarten der Positionen"));
    resize(560, 600);
    auto *haupt = new QVBoxLayout(this);
    auto *flaeche = new QScrollArea(this);
    flaeche->setWidgetResizable(true);
    auto *inhalt = new QWidget(flaeche);
    auto *l = new QVBoxLayout(inhalt);
    lblUeberschrift = ferolt::ui::textLabel(QStringLiteral("Wozu dienen Rundungsarten in den Vorgängen?"), inhalt, true);
    lblUeberschrift->setObjectName(QStringLiteral("lblUeberschrift"));
    l->addWidget(lblUeberschrift);
    l->addWidget(ferolt::ui::textLabel(
        absaetze({"Bei der Summierung von Positionspreisen können Werte mit mehr als zwei Nachkommastellen entstehen. Diese "
                  "müssen gerundet werden, damit die Gesamtsummen und die Mehrwertsteuerbeträge übereinstimmen.",
                  "In der Ferolt Warenwirtschaft können Sie sich für eine von drei Rundungsarten entscheiden. Die Rundungsarten "
                  "haben folgende Auswirkungen:"}),
        inhalt));
    static const Abschnitt arten[] = {
        {"Einzelpreisrundung der Positionen (Vorgangsposition je Preisart)",
         {"Bei dieser Rundungsart werden die Einzelpreise der Positionen auf die in den Einstellungen hinterlegten "
          "Nachkommastellen gerundet. Die Gesamtpositionspreise werden je nach Preisart des Vorgangs (Netto- oder "
          "Bruttopreise) ebenfalls gerundet. ",
          "Die Summen des gesamten Vorgangs werden dann aufgeteilt nach Mehrwertsteuersätzen errechnet und stimmen so immer "
          "exakt mit der Summe der Gesamtpositionspreise überein.",
          "Diese Rundungsart eignet sich am besten wenn Sie nur mit Brutto- oder Nettopreisen im Vorgang arbeiten."}},
        {"Gesamtpreisrundung der Positionen (Positionen Netto und Brutto)",
         {"Bei dieser Rundungsart werden die Gesamtpreise der Positionen auf die in den Einstellungen hinterlegten "
          "Nachkommastellen gerundet. ",
          "Die Summen des gesamten Vorgangs werden dann aufgeteilt nach Mehrwertsteuersätzen errechnet und stimmen so immer "
          "exakt mit der Summe der Gesamtpositionspreise überein.",
          "Wenn Sie diese Rundungsart wählen, dann kann es passieren, dass die Gesamtsumme und die Mehrwertsteuerbeträge des "
          "Vorgangs von der Summe abweichen, die sich durch direktes Bilden der Gesamtpositionspreise und den jeweiligen "
          "Mehrwertsteuersätzen ergibt."}},
        {"Gesamtsummenrundung des Vorgangs (Vorgangssummen)",
         {"Bei dieser Rundungsart werden die Gesamtsummen des Vorgangs je Mehrwertsteuersatz errechnet und das Ergebnis wird im "
          "Anschluss auf zwei Nachkommastellen gerundet.",
          "Wenn Sie diese Rundungsart verwenden und im Vorgang zwischen Brutto- und Nettopreisen wechseln, kann es passieren, "
          "dass die Gesamtsumme des Vorgangs von der Summe der Gesamtpreise aller Positionen abweicht."}},
    };
    for (const Abschnitt &a : arten) {
        l->addWidget(ferolt::ui::textLabel(QString::fromUtf8(a.ueberschrift), inhalt, true));
        l->addWidget(ferolt::ui::textLabel(absaetze(a.absaetze), inhalt));
    }
    l->addStretch(1);
    flaeche->setWidget(inhalt);
    haupt->addWidget(flaeche, 1);

    ActionSchliessen = new QAction(QStringLiteral("Schließen"), this);
    ActionSchliessen->setShortcut(Qt::Key_F12);
    ActionSchliessen->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionSchliessen);
    connect(ActionSchliessen, &QAction::triggered, this, &QDialog::accept);
    auto *fuss = new QHBoxLayout;
    fuss->addStretch(1);
    auto *knopf = new ferolt::ui::FeroltButton(ActionSchliessen->text(), this);
    knopf->setAction(ActionSchliessen);
    fuss->addWidget(knopf);
    haupt->addLayout(fuss);
}

int RundungsArtenErklaerungAnzeigen()
{
    HourglassCursor sanduhr;
    TFO_ErklaerungRundungsArtenAnzeigen01 fenster(QApplication::activeWindow());
    sanduhr.ende();
    return fenster.exec() == QDialog::Accepted ? 1 : 2;
}

} // namespace ferolt::configurationdialog
