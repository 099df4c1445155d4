#include "GetippteDatei.h"

#include "uUN_Standardmeldungen.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QScopedValueRollback>

TGetippteDatei::TGetippteDatei(QLineEdit *Feld, std::function<QString()> Aktuell, std::function<void(const QString &)> Uebernehmen)
    : QObject(Feld), m_feld(Feld), m_aktuell(std::move(Aktuell)), m_uebernehmen(std::move(Uebernehmen))
{
    connect(m_feld, &QLineEdit::editingFinished, this, [this] { Pruefen(); });
}

bool TGetippteDatei::Pruefen()
{
    // The hint takes the focus from the field, which finishes its editing once more.
    if (m_prueft || !m_feld->isEnabled() || m_feld->isReadOnly())
        return true;
    const QScopedValueRollback<bool> einmal(m_prueft, true);
    const QString getippt = m_feld->text().trimmed();
    if (getippt == m_aktuell())
        return true;
    if (getippt.isEmpty()) {
        m_uebernehmen(QString());
        return true;
    }
    if (!QFileInfo(getippt).isFile()) {
        MeldungHinweis(QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.\n\nBitte geben Sie den Pfad einer vorhandenen Datei "
                                      "an oder wählen Sie die Datei über die Schaltfläche am Ende des Feldes aus.")
                           .arg(getippt));
        m_feld->setText(m_aktuell());
        return false;
    }
    m_uebernehmen(QFileInfo(getippt).absoluteFilePath());
    return true;
}
