/*
 * Lays out the two-column window and hands back plain pointers to its parts, which the dialog
 * owns, so the struct can be copied and dropped freely. bauen has to come first, since aktion and
 * gruppeZeigen work through the pointers it fills.
 */
#include "WizardRahmen.h"

#include "platform/ui/ActionLink.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_Textanzeige01.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

WizardRahmen WizardRahmen::bauen(QDialog *dialog)
{
    WizardRahmen r;
    auto *haupt = new QHBoxLayout(dialog);
    auto *links = new QVBoxLayout;
    r.Titel = new QLabel(dialog);
    r.Titel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    r.Hilfe = new QLabel(dialog);
    r.Hilfe->setWordWrap(true);
    r.Hilfe->setFixedWidth(220);
    links->addWidget(r.Titel);
    links->addWidget(r.Hilfe);
    r.Links = new QVBoxLayout;
    links->addLayout(r.Links);
    links->addStretch(1);
    haupt->addLayout(links);
    auto *rechts = new QVBoxLayout;
    r.Seiten = new QStackedWidget(dialog);
    rechts->addWidget(r.Seiten, 1);
    r.Knoepfe = new QHBoxLayout;
    // The stretch comes first, so the buttons aktion appends later gather at the right edge.
    r.Knoepfe->addStretch(1);
    rechts->addLayout(r.Knoepfe);
    haupt->addLayout(rechts, 1);
    return r;
}

QAction *WizardRahmen::aktion(QDialog *dialog, const QString &text, int taste, std::function<void()> was) const
{
    auto *a = new QAction(text, dialog);
    a->setShortcut(QKeySequence(taste));
    // Added to the dialog itself as well, so the key works wherever the focus is inside the
    // window.
    dialog->addAction(a);
    QObject::connect(a, &QAction::triggered, dialog, std::move(was));
    Knoepfe->addWidget(ferolt::ui::actionButton(dialog, a));
    return a;
}

void WizardRahmen::gruppeZeigen(int seite, const QString &titel, const QString &hilfe) const
{
    Seiten->setCurrentIndex(seite);
    Titel->setText(titel);
    Hilfe->setText(hilfe);
}

QPushButton *WizardRahmen::fehlerProtokollKnopf(QDialog *dialog, std::function<QString()> text)
{
    // Has no parent yet: the caller must put it into a layout. text is called at the click, so the
    // log shows what has been gathered by then.
    auto *knopf = new QPushButton(QStringLiteral("Hier klicken um sich das Fehlerprotokoll anzeigen zu lassen"));
    knopf->hide();
    QObject::connect(knopf, &QPushButton::clicked, dialog, [dialog, text = std::move(text)] {
        TFO_Textanzeige01 t(dialog);
        t.TextanzeigeInitialisieren(taaFehlerprotokollBackupRestore);
        t.FuelleMemo(text());
        t.exec();
    });
    return knopf;
}
