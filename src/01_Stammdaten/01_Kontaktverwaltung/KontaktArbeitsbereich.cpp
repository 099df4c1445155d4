/*
 * Builds a plain page with one button to create a contact and one to find and edit one, for
 * customers or suppliers. Each button only triggers its action, so a click and the shortcuts F2
 * and F3 take the same path. Both handlers ask for the matching right first and then call the
 * contact editor, the second one by way of the pick list.
 */
#include "KontaktArbeitsbereich.h"

#include "uFO_KontakteAuswahlAnzeigenDM.h"
#include "uFO_KontakteNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::contacts {

namespace {

// Also false when no rechtErteilt service is set. The message is shown here, so callers just stop
// on false.
bool recht(const QString &name)
{
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    if (erteilt && erteilt(name))
        return true;
    MeldungFehlendeRechte();
    return false;
}

} // namespace

QWidget *KontaktArbeitsbereichAnzeigen(QWidget *Panel, int KontaktTyp)
{
    // Every value other than ktKunden gives the supplier page.
    const bool kunden = KontaktTyp == ktKunden;
    const QString art = kunden ? QStringLiteral("Kunden") : QStringLiteral("Lieferanten");
    auto *seite = new QWidget(Panel);
    seite->setObjectName(kunden ? QStringLiteral("KundenArbeitsbereich") : QStringLiteral("LieferantenArbeitsbereich"));
    auto *l = new QVBoxLayout(seite);
    l->addWidget(new QLabel(art, seite));
    auto *neu = new QAction(kunden ? QStringLiteral("Neuen Kunden anlegen...") : QStringLiteral("Neuen Lieferanten anlegen..."), seite);
    neu->setShortcut(Qt::Key_F2);
    auto *bearbeiten = new QAction(art + QStringLiteral(" suchen und bearbeiten..."), seite);
    bearbeiten->setShortcut(Qt::Key_F3);
    for (QAction *a : {neu, bearbeiten}) {
        // Limits F2 and F3 to the time the focus is on this page or its children, so other pages
        // in the window can use the same keys.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        seite->addAction(a);
        auto *b = new QPushButton(a->text(), seite);
        QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
        l->addWidget(b);
    }
    l->addStretch(1);
    const TKontaktTyp typ = kunden ? ktKunden : ktLieferanten;
    QObject::connect(neu, &QAction::triggered, seite, [kunden, typ] {
        if (recht(kunden ? QStringLiteral("xKunden_Neu") : QStringLiteral("xLieferanten_Neu")))
            KontaktNeu(nullptr, typ);
    });
    QObject::connect(bearbeiten, &QAction::triggered, seite, [kunden] {
        if (!recht(kunden ? QStringLiteral("xKunden_Bearbeiten") : QStringLiteral("xLieferanten_Bearbeiten")))
            return;
        qint32 id = 0;
        std::uint8_t ergebnis;
        if (kunden) {
            TKunde k;
            ergebnis = KundeAuswaehlen(nullptr, id, k, false, QString());
        } else {
            TLieferant k;
            ergebnis = LieferantAuswaehlen(nullptr, id, k, false, QString());
        }
        // Both conditions must hold: id starts at 0, and the editor must not be opened without a
        // contact.
        if (ergebnis == 1 && id > 0)
            KontaktBearbeiten(nullptr, id, true, true);
    });
    return seite;
}

} // namespace ferolt::contacts
