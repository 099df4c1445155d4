#pragma once

// The ordered statements of an import step, each an SQL text of names, operators and program
// constants with its values bound as parameters. Runs them in a given transaction; equal texts
// are prepared once.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

struct TAnweisungsTeile;

namespace db {
class FbTransaction;
}

class ImportScript
{
public:
    struct Anweisung
    {
        QString Text;
        QList<QPair<QString, QVariant>> Parameter;
        // Parameters whose values the log shows only by their last four characters.
        QSet<QString> Vertraulich;
    };

    ImportScript();
    ~ImportScript();

    // The progress title of the processing run reads it (1: "Datenimport").
    int Tag = 0;
    std::function<void()> VorAusfuehrung;
    std::function<void(int Zaehler)> VorAnweisung; // 1-based
    std::function<void()> NachAusfuehrung;

    void Leeren();
    int Anzahl() const { return int(m_anweisungen.size()); }
    const Anweisung &AnweisungAn(int i) const { return m_anweisungen.at(i); }

    // A statement without values.
    void Hinzufuegen(const QString &Text);
    // Text with ":NAME" placeholders and the values; VertraulicheParameter name those that hold
    // account numbers or IBANs.
    void Hinzufuegen(const QString &Text, const QList<QPair<QString, QVariant>> &Parameter,
                     const QSet<QString> &VertraulicheParameter = {});
    void Hinzufuegen(const QString &Text, const TAnweisungsTeile &Teile,
                     const QSet<QString> &VertraulicheParameter = {});

    // Runs every statement in order. With a savepoint name the statements run behind that
    // savepoint and a failure rolls back to it. False on the first failing statement, whose
    // counter, text and error stay readable.
    bool Ausfuehren(db::FbTransaction &Transaktion, const QString &SavepointName = QString());

    // Runs the statements over the table's rows range by range (IDs ascending), each range
    // through every statement in order before the next. Each statement limits itself to
    // "ID between :BEREICH_VON and :BEREICH_BIS" and changes a row by that row alone. A statement
    // keeps a copy of every row it changes until it ends, and one statement over many wide rows
    // spills those copies to disk: a range spans as many IDs as keep its changes near a few
    // hundred rows. Unveraendert: failed in the first range, nothing changed; Teilweise: failed
    // later, the rows of the earlier ranges changed. The error stays readable either way.
    // With Nur (ascending, disjoint ID ranges that hold every row the statements can change),
    // the rows outside them are not read.
    enum class Bereichsergebnis { Ausgefuehrt, Unveraendert, Teilweise };
    Bereichsergebnis BereichsweiseAusfuehren(db::FbTransaction &Transaktion, const QString &Tabelle,
                                             const QList<QPair<qint64, qint64>> *Nur = nullptr);

    int FehlerZaehler() const { return m_fehlerZaehler; }
    QString FehlerAnweisung() const { return m_fehlerZaehler > 0 ? AlsText(m_fehlerZaehler - 1) : QString(); }
    const QString &FehlerText() const { return m_fehlerText; }

    // The statement with its values as literals, for the log only (never executed).
    QString AlsText(int i) const;

private:
    // The error reset, the hook before a run, the transaction started.
    void beginnen(db::FbTransaction &Transaktion);
    QList<Anweisung> m_anweisungen;
    int m_fehlerZaehler = 0;
    QString m_fehlerText;
};

// The updates of one table, each "update T set C = V, ... where W" (values bound), as few
// statements that leave every row as running them in order would: a column's value becomes the
// case of the conditions that set it, and a later condition or value sees the earlier ones. Each
// row changes once, and only when one of its columns gets another value. Empty when a statement
// has another form (another table, a select, a generator) and must run on its own. Each combined
// statement also asks the Zusatzbedingung, if given.
QList<ImportScript::Anweisung> AnweisungenZusammenfassen(const QList<ImportScript::Anweisung> &Anweisungen,
                                                          const QString &Zusatzbedingung = {});

// A value as an SQL literal for the log: texts in apostrophes with inner ones doubled, numbers
// with ".", dates ISO, null.
QString WertAlsLiteral(const QVariant &Wert);

// The updates of one table as one change of each row: the changed columns, each new value an
// expression over the row as it was, and the values those expressions bind.
struct TZeilenAenderung
{
    QString Tabelle;
    QStringList Spalten;
    QStringList Werte;
    QList<QPair<QString, QVariant>> Parameter;
    // Whether a row gets another value: the condition over the row as it was.
    QString Geaendert() const;
    // "column = value" of each changed column.
    QStringList Zuweisungen() const;
    // Whether an SQL text names one of the changed columns (also when it cannot tell).
    bool Nennt(const QString &Text) const;
};

// The updates as one change, when AnweisungenZusammenfassen makes one statement of them.
std::optional<TZeilenAenderung> AnweisungenVereinen(const QList<ImportScript::Anweisung> &Anweisungen);
