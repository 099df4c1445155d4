#include "uFO_BriefanredenNeuBearbeiten01.h"

#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::lookupdialogs {

namespace {
const QString Persoenlich = QStringLiteral("IS_PERSONAL");
}

TFO_BriefanredenNeuBearbeitenDM::TFO_BriefanredenNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LabelRowModule(letterSalutationMember(), Transaktion)
{
}

void TFO_BriefanredenNeuBearbeitenDM::NeuenDatensatzVorbelegen(db::FbQuery &q, const QString &Vorgabe)
{
    LabelRowModule::NeuenDatensatzVorbelegen(q, Vorgabe);
    q.field(Persoenlich).setInteger(0);
}

void TFO_BriefanredenNeuBearbeitenDM::pub_NamensPlatzhalterEntfernen()
{
    db::FbQuery &q = row();
    if (!q.isEditing())
        q.edit();
    // All ten slots: a template of the tenth language would otherwise print "{Vorname}".
    for (int slot = 1; slot <= 10; ++slot) {
        db::Field f = q.field(QStringLiteral("LABEL_L%1").arg(slot, 2, 10, QLatin1Char('0')));
        if (f.isNull())
            continue;
        QString text = f.asString();
        const QString vorher = text;
        text.remove(PlatzhalterNachname, Qt::CaseSensitive).remove(PlatzhalterVorname, Qt::CaseSensitive);
        if (text != vorher)
            f.setString(text);
    }
}

QString TFO_BriefanredenNeuBearbeitenDM::check()
{
    if (row().field(Persoenlich).asInteger() == 0)
        pub_NamensPlatzhalterEntfernen();
    return LabelRowModule::check();
}

TFO_BriefanredenNeuBearbeiten01::TFO_BriefanredenNeuBearbeiten01(TFO_BriefanredenNeuBearbeitenDM &dm, QWidget *parent)
    : LabelRowDialog(dm, parent), m_dm(dm)
{
    QWidget *box = cxDBTextEditName->parentWidget();
    auto *erklaerung = new QLabel(QStringLiteral("Bei persönlichen Briefanreden haben Sie die Möglichkeit, Platzhalter für "
                                                 "Nachnamen und Vornamen einzufügen, die später durch die entsprechenden Daten "
                                                 "des Ansprechpartners ersetzt werden."),
                                  box);
    erklaerung->setWordWrap(true);
    cxDBCheckBoxPersoenlich = new QCheckBox(QStringLiteral("Es handelt sich um eine persönliche Briefanrede"), box);
    ActionNachnameEinfuegen = new QAction(QStringLiteral("Platzhalter für den Nachnamen einfügen"), this);
    ActionVornameEinfuegen = new QAction(QStringLiteral("Platzhalter für den Vornamen einfügen"), this);
    ButtonNachname = new QPushButton(ActionNachnameEinfuegen->text(), box);
    ButtonVorname = new QPushButton(ActionVornameEinfuegen->text(), box);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(ButtonNachname);
    knoepfe->addWidget(ButtonVorname);
    knoepfe->addStretch(1);
    const int vor = inputLayout()->indexOf(cxDBCheckBoxStandard);
    inputLayout()->insertWidget(vor, erklaerung);
    inputLayout()->insertWidget(vor + 1, cxDBCheckBoxPersoenlich);
    inputLayout()->insertLayout(vor + 2, knoepfe);

    binding().bindCheckBox(cxDBCheckBoxPersoenlich, Persoenlich);
    binding().refresh();
    cxDBCheckBoxPersoenlich->setEnabled(!m_dm.pub_FuerKontakt && !m_dm.SchreibschutzAktiv);
    connect(ButtonNachname, &QPushButton::clicked, ActionNachnameEinfuegen, &QAction::trigger);
    connect(ButtonVorname, &QPushButton::clicked, ActionVornameEinfuegen, &QAction::trigger);
    connect(ActionNachnameEinfuegen, &QAction::triggered, this, [this] { BriefanredePlatzhalterEinfuegen(PlatzhalterNachname); });
    connect(ActionVornameEinfuegen, &QAction::triggered, this, [this] { BriefanredePlatzhalterEinfuegen(PlatzhalterVorname); });
    connect(ActionNachnameEinfuegen, &QAction::changed, this, [this] { ButtonNachname->setEnabled(ActionNachnameEinfuegen->isEnabled()); });
    connect(ActionVornameEinfuegen, &QAction::changed, this, [this] { ButtonVorname->setEnabled(ActionVornameEinfuegen->isEnabled()); });
    connect(&binding(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld == Persoenlich)
            BriefanredePlatzhalterAktionenAktualisieren();
    });
    BriefanredePlatzhalterAktionenAktualisieren();
    cxDBTextEditName->setFocus();
}

void TFO_BriefanredenNeuBearbeiten01::BriefanredePlatzhalterAktionenAktualisieren()
{
    const bool an = m_dm.row().field(Persoenlich).asInteger() != 0;
    ActionNachnameEinfuegen->setEnabled(an && !m_dm.SchreibschutzAktiv);
    ActionVornameEinfuegen->setEnabled(an && !m_dm.SchreibschutzAktiv);
    if (!an && !m_dm.SchreibschutzAktiv && m_dm.row().isEditing()) {
        binding().commitPending();
        m_dm.pub_NamensPlatzhalterEntfernen();
        binding().refresh();
    }
}

void TFO_BriefanredenNeuBearbeiten01::BriefanredePlatzhalterEinfuegen(const QString &Platzhalter)
{
    // At the caret, into the slot the edit shows now; the caret ends behind the placeholder.
    cxDBTextEditName->insert(Platzhalter);
    binding().commitPending();
    cxDBTextEditName->setFocus();
}

int BriefanredeNeuAnlegen(db::FbTransaction *Transaktion, bool FuerKontakt, const QString &Vorgabe)
{
    return products::labelRowNew<TFO_BriefanredenNeuBearbeitenDM, TFO_BriefanredenNeuBearbeiten01>(
        Transaktion, Vorgabe, [FuerKontakt](products::LabelRowModule &dm) { static_cast<TFO_BriefanredenNeuBearbeitenDM &>(dm).pub_FuerKontakt = FuerKontakt; });
}

int BriefanredeBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return products::labelRowEdit<TFO_BriefanredenNeuBearbeitenDM, TFO_BriefanredenNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::lookupdialogs
