#include "uFO_RechnungStornierenAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace ferolt::invoices {

namespace {

constexpr int StornoAbbruch = 3;
const QString StornoSicherungspunkt = QStringLiteral("RechnungStornierenAnzeigen");

} // namespace

TFO_RechnungStornierenAnzeigen01::TFO_RechnungStornierenAnzeigen01(bool Storniert, const QString &Grund, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                             Qt::WindowContextHelpButtonHint)
{
    setObjectName(QStringLiteral("FO_RechnungStornierenAnzeigen01"));
    setWindowTitle(QStringLiteral("Rechnung stornieren"));
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Stornierungsoptionen"), this);
    auto *g = new QVBoxLayout(gruppe);
    cxCheckBoxStorniert = new QCheckBox(QStringLiteral("Die Rechnung soll storniert werden."), gruppe);
    g->addWidget(cxCheckBoxStorniert);
    auto *grundText = new QLabel(QStringLiteral("Hier können Sie zusätzlich noch einen Grund für die Stornierung angeben:"), gruppe);
    grundText->setWordWrap(true);
    g->addWidget(grundText);
    cxMemoStornierungsGrund = new QPlainTextEdit(gruppe);
    cxMemoStornierungsGrund->setTabChangesFocus(true);
    cxMemoStornierungsGrund->setFixedHeight(167);
    g->addWidget(cxMemoStornierungsGrund);
    auto *hinweis = new QLabel(QStringLiteral("Die stornierte Rechnung wird beim erneuten Ausdruck als <b>Stornorechnung</b> gekennzeichnet "
                                              "sein und negative Beträge ausweisen, damit Ihre Buchhaltung und die des Kunden korrekt sind."),
                               gruppe);
    hinweis->setObjectName(QStringLiteral("HinweisStornierung"));
    hinweis->setWordWrap(true);
    hinweis->setTextFormat(Qt::RichText);
    hinweis->setStyleSheet(QStringLiteral("QLabel { border: 1px solid red; background: #FFFFE1; color: red; padding: 6px; }"));
    g->addWidget(hinweis);
    layout->addWidget(gruppe, 1);
    const ferolt::ui::SaveCancelRow row = ferolt::ui::addSaveCancelRow(this, layout, StornoAbbruch);
    ButtonSpeichern = row.saveButton;
    ButtonAbbrechen = row.cancelButton;
    row.saveAction->setShortcut(Qt::Key_F11);
    row.cancelAction->setShortcut(Qt::Key_F12);
    ferolt::ui::EnterAsTab::install(this);
    cxCheckBoxStorniert->setChecked(Storniert);
    cxMemoStornierungsGrund->setPlainText(Grund);
    // Only a ticked box can be saved.
    ButtonSpeichern->setEnabled(Storniert);
    row.saveAction->setEnabled(Storniert);
    connect(cxCheckBoxStorniert, &QCheckBox::toggled, this, [this, a = row.saveAction](bool an) {
        ButtonSpeichern->setEnabled(an);
        a->setEnabled(an);
    });
    setFixedSize(479, 375);
}

void TFO_RechnungStornierenAnzeigen01::reject() { done(StornoAbbruch); }

std::uint8_t RechnungStornierenAnzeigen(db::FbTransaction *Transaktion, const TStornierungsListe &Liste)
{
    if (Liste.isEmpty())
        return 2;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<db::FbTransaction> eigene;
    db::FbTransaction *t = Transaktion;
    if (!t) {
        db::TransactionOptions o;
        o.wait = false;
        eigene = std::make_unique<db::FbTransaction>(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain, o);
        t = eigene.get();
    }
    if (!t->isActive())
        t->start();
    // Every path but "Speichern" undoes what the dialog wrote, also an exception.
    std::optional<db::SavepointScope> punkt;
    if (Transaktion)
        punkt.emplace(t, StornoSicherungspunkt);
    struct Ende
    {
        db::FbTransaction *eigene;
        bool behalten = false;
        ~Ende()
        {
            if (eigene && eigene->isActive()) {
                if (behalten)
                    eigene->commit();
                else
                    eigene->rollback();
            }
        }
    } ende{eigene.get()};

    bool storniert = false;
    QString grund;
    {
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("select CANCELLED, CANCELLATION_CAUSE from MOV_INVOICES where (ID = :ID)");
        q.param(QStringLiteral("ID")).setInteger(Liste.first().VorgangsID);
        q.open();
        if (!q.eof()) {
            storniert = q.fieldByIndex(0).asInteger() == -1;
            grund = q.fieldByIndex(1).asString();
        }
    }
    int ergebnis = 0;
    QString text;
    {
        TFO_RechnungStornierenAnzeigen01 dialog(storniert, grund, QApplication::activeWindow());
        QApplication::restoreOverrideCursor();
        ergebnis = dialog.exec();
        text = dialog.cxMemoStornierungsGrund->toPlainText();
    }
    if (ergebnis != QDialog::Accepted)
        return 2;
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const TStornierung &e : Liste) {
        if (e.DatensatzGesperrt)
            continue;
        db::FbQuery u(t->connection(), t);
        u.sql() << QStringLiteral("update MOV_INVOICES set EDITUSER = :USERID, EDITDATE = :JETZT, CANCELLED = -1, "
                                  "CANCELLATION_CAUSE = :GRUND, INVOICE_STATE = 1 where (ID = :ID)");
        u.param(QStringLiteral("USERID")).setInteger(currentuser::id());
        u.param(QStringLiteral("JETZT")).setValue(jetzt);
        u.param(QStringLiteral("GRUND")).setValue(text);
        u.param(QStringLiteral("ID")).setInteger(e.VorgangsID);
        u.execute();
        // An invoice no longer there is passed over.
        if (u.rowsAffected() <= 0)
            continue;
        processing::TVorgangshistorieEintrag h;
        h.VorgangsArt = 3;
        h.VorgangsID = e.VorgangsID;
        h.VorgangsNummer = e.VorgangsNummer;
        h.EintragsTyp = etvhStornierung;
        h.EintragsGrund = text;
        processing::VorgangshistorieEintragSchreiben(h, t);
    }
    if (punkt)
        punkt->keep();
    ende.behalten = true;
    return 1;
}

} // namespace ferolt::invoices
