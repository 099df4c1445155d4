#include "ImportScript.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "platform/db/DbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <memory>

ImportScript::ImportScript() = default;
ImportScript::~ImportScript() = default;

void ImportScript::Leeren()
{
    m_anweisungen.clear();
    m_fehlerZaehler = 0;
    m_fehlerText.clear();
}

void ImportScript::Hinzufuegen(const QString &text) { m_anweisungen.append({text, {}, {}}); }

void ImportScript::Hinzufuegen(const QString &text, const QList<QPair<QString, QVariant>> &parameter,
                               const QSet<QString> &vertraulich)
{
    QSet<QString> gross;
    for (const QString &n : vertraulich)
        gross.insert(n.toUpper());
    // Rows of one shape give the same text: they share the first one's.
    if (!m_anweisungen.isEmpty() && m_anweisungen.constLast().Text == text)
        m_anweisungen.append({m_anweisungen.constLast().Text, parameter, gross});
    else
        m_anweisungen.append({text, parameter, gross});
}

void ImportScript::Hinzufuegen(const QString &text, const TAnweisungsTeile &teile, const QSet<QString> &vertraulich)
{
    Hinzufuegen(text, teile.Parameter, vertraulich);
}

bool ImportScript::Ausfuehren(db::FbTransaction &transaktion, const QString &savepoint)
{
    m_fehlerZaehler = 0;
    m_fehlerText.clear();
    if (VorAusfuehrung)
        VorAusfuehrung();
    if (!transaktion.isActive())
        transaktion.start();
    if (!savepoint.isEmpty())
        transaktion.savepoint(savepoint);
    // A prepared statement and its parameters in the order the last row of its text named them:
    // rows of one text name them alike, so each finds its parameter without a search by name.
    struct Vorbereitet
    {
        std::shared_ptr<db::FbQuery> q;
        QList<QString> namen;
        std::vector<db::Param *> parameter;
    };
    QHash<QString, std::shared_ptr<Vorbereitet>> vorbereitet;
    // Rows of one text share its data: they skip hashing the long text again.
    const QString *letzterText = nullptr;
    std::shared_ptr<Vorbereitet> letzte;
    bool ok = true;
    for (int i = 0; i < m_anweisungen.size(); ++i) {
        const Anweisung &a = m_anweisungen[i];
        if (VorAnweisung)
            VorAnweisung(i + 1);
        try {
            if (!letzterText || !a.Text.isSharedWith(*letzterText)) {
                std::shared_ptr<Vorbereitet> &v = vorbereitet[a.Text];
                if (!v) {
                    v = std::make_shared<Vorbereitet>();
                    v->q = std::make_shared<db::FbQuery>(transaktion.connection(), &transaktion);
                    v->q->sql() << a.Text;
                    v->q->prepare();
                }
                letzte = v;
                letzterText = &a.Text;
            }
            Vorbereitet &v = *letzte;
            if (v.namen.size() != a.Parameter.size()) {
                v.namen.resize(a.Parameter.size());
                v.parameter.assign(size_t(a.Parameter.size()), nullptr);
            }
            for (qsizetype n = 0; n < a.Parameter.size(); ++n) {
                const auto &[name, wert] = a.Parameter[n];
                if (!v.parameter[size_t(n)] || v.namen[n] != name) {
                    v.parameter[size_t(n)] = &v.q->param(name);
                    v.namen[n] = name;
                }
                v.parameter[size_t(n)]->setValue(wert);
            }
            v.q->execute();
        } catch (const db::DbError &e) {
            m_fehlerZaehler = i + 1;
            m_fehlerText = e.message();
            ok = false;
            break;
        }
    }
    if (!savepoint.isEmpty()) {
        if (ok)
            transaktion.releaseSavepoint(savepoint);
        else
            transaktion.rollbackToSavepoint(savepoint);
    }
    if (NachAusfuehrung)
        NachAusfuehrung();
    return ok;
}

QString WertAlsLiteral(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return QStringLiteral("null");
    switch (wert.typeId()) {
    case QMetaType::Bool:
        return wert.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return wert.toString();
    case QMetaType::Double: case QMetaType::Float:
        return QString::number(wert.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return QLatin1Char('\'') + wert.toDate().toString(Qt::ISODate) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + wert.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
    default:
        break;
    }
    QString text = wert.toString();
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString ImportScript::AlsText(int i) const
{
    const Anweisung &a = m_anweisungen.at(i);
    QHash<QString, QVariant> werte;
    for (const auto &[name, wert] : a.Parameter)
        werte.insert(name.toUpper(), wert);
    const db::ParsedSql sql = db::ParsedSql::parse(a.Text);
    QString ergebnis;
    int n = 0;
    QChar inText;
    for (const QChar c : sql.positional) {
        if (!inText.isNull()) {
            if (c == inText)
                inText = QChar();
            ergebnis += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            inText = c;
            ergebnis += c;
        } else if (c == QLatin1Char('?') && n < sql.order.size()) {
            const QString name = sql.order.at(n++).toUpper();
            const QVariant wert = werte.value(name);
            if (a.Vertraulich.contains(name) && !wert.isNull() && wert.isValid()) {
                // Account numbers and IBANs: the log shows only the last four characters.
                const QString klar = wert.toString();
                const qsizetype sichtbar = qMin<qsizetype>(4, klar.size());
                ergebnis += QLatin1Char('\'') + QString(klar.size() - sichtbar, QLatin1Char('*')) + klar.right(sichtbar) +
                            QLatin1Char('\'');
            } else {
                ergebnis += WertAlsLiteral(wert);
            }
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}
