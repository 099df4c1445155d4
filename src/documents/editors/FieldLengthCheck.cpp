/*
 * Finds the first text in a document head that is too long for its column, tells the user which
 * field it is and brings that field's control to the front. The caller supplies the lookup from
 * column to control, for which KopfSteuerelement can serve.
 */
#include "FieldLengthCheck.h"

#include "FrameBinding.h"
#include "PickListController.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/DataSet.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

namespace ferolt::documenteditors {

void MeldungTextZuLang(const QString &Feld, int Laenge, int Hoechstens)
{
    // The markers take the limit before the actual length, the reverse of the parameter order.
    MeldungHinweis(QStringLiteral("Der Text im Feld '%1' ist zu lang: Das Feld nimmt höchstens %2 Zeichen auf, eingegeben sind %3 Zeichen."
                                  "\r\n\r\nBitte kürzen Sie Ihre Eingabe.")
                       .arg(Feld)
                       .arg(Hoechstens)
                       .arg(Laenge));
}

namespace {

// Every page that holds the control comes to the front, so the user sees what to shorten.
void zeigen(QWidget *control)
{
    // Climbs from the control to the window and looks for the nearest tab widget above each
    // ancestor. indexOf matches only when that ancestor is the page itself, so nested tabs are
    // switched level by level.
    for (QWidget *w = control; w && w->parentWidget(); w = w->parentWidget())
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(p)) {
                const int i = tabs->indexOf(w);
                if (i >= 0)
                    tabs->setCurrentIndex(i);
                break;
            }
    control->setFocus();
}

} // namespace

bool TexteInIhrenSpalten(db::DataSet &Kopf, const std::function<QWidget *(const QString &Feld)> &Steuerelement)
{
    // An empty head that is being edited is a new row and is still checked.
    if (!Kopf.isOpen() || (Kopf.isEmpty() && !Kopf.isEditing()))
        return true;
    for (const db::FieldInfo &info : Kopf.fieldInfos()) {
        // A size of 0 or less gives no limit to compare with.
        if (info.type != db::FieldType::String || info.size <= 0)
            continue;
        const db::Field *f = Kopf.findField(info.name);
        if (!f || f->isNull())
            continue;
        const int laenge = int(f->asString().size());
        // With a size of 40, 40 characters pass and 41 are reported.
        if (laenge <= info.size)
            continue;
        QWidget *control = Steuerelement ? Steuerelement(info.name) : nullptr;
        MeldungTextZuLang(FeldBezeichnungFuerMeldung(control, info.name), laenge, info.size);
        if (control) {
            // The named field is shortened by typing, also where it otherwise shows a master-data
            // contact's name read-only: the document could not be saved at all.
            if (auto *e = qobject_cast<QLineEdit *>(control); e && e->isReadOnly())
                e->setReadOnly(false);
            zeigen(control);
        }
        return false;
    }
    return true;
}

QWidget *KopfSteuerelement(const FieldBinder &Binder, const PickListController *Listen, const QString &Feld)
{
    const QList<QWidget *> edits = Binder.widgetsOf(Feld);
    // isVisibleTo ignores whether the window itself is shown, but an edit on a hidden tab page
    // fails the test. If no edit passes, the first registered one is used.
    for (QWidget *w : edits)
        if (w->isVisibleTo(w->window()))
            return w;
    if (!edits.isEmpty())
        return edits.front();
    return Listen ? Listen->boxOf(Feld) : nullptr;
}

} // namespace ferolt::documenteditors
