/*
 * Turns a formula text into one double. KalkulationDurchfuehren() checks that formula and
 * parameters are present, hands both to a Parser that lives for one run, and maps the outcome to a
 * return code. Inside the Parser the call chain gives the precedence: expression() adds what
 * term() has multiplied, unary() and primary() deliver the operands, and m_pos is the reading
 * position they share. A rule that cannot go on throws Refused, which leaves the whole descent at
 * once and is caught in KalkulationDurchfuehren().
 */
#include "uUN_Kalkulation.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include <algorithm>
#include <cmath>

namespace ferolt::products {

namespace {

struct Refused
{
    QString detail;
};

// Recursive descent over the formula; values are doubles, so a division by 0 gives an infinity
// (or NaN) that the caller reports as not finite.
class Parser
{
public:
    Parser(const QString &text, const QList<TKalkulationParameter> &params)
        : m_text(text), m_chars(text.utf16()), m_params(params)
    {
    }

    double run()
    {
        // Anything left after a complete expression is refused: "2 3" yields 2, then the 3 is
        // reported at Stelle 3.
        const double v = expression(); // its last take() has skipped the blanks
        if (m_pos < m_text.size())
            unexpected();
        return v;
    }

private:
    // utf16() ends in a '\0', so the sign after the last one is a null that no rule takes.
    QChar peek() const { return QChar(m_chars[m_pos]); }
    void skipBlanks()
    {
        while (peek().isSpace())
            ++m_pos;
    }
    [[noreturn]] void unexpected()
    {
        if (m_pos >= m_text.size())
            throw Refused{QStringLiteral("Unerwartetes Ende der Formel")};
        throw Refused{QStringLiteral("Unerwartetes Zeichen '%1' an Stelle %2").arg(m_text.at(m_pos)).arg(m_pos + 1)};
    }
    [[noreturn]] void closingMissing()
    {
        // With text left, the sign in the way is the better message; the missing parenthesis is
        // named only at the end of the formula.
        if (m_pos < m_text.size())
            unexpected();
        throw Refused{QStringLiteral("Schließende Klammer fehlt")};
    }
    bool take(QChar c)
    {
        skipBlanks();
        if (peek() == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Counts the open recursion levels in m_depth, so that a formula cannot exhaust the stack. The
    // outermost expression is level 1 and a parenthesis adds one: 63 nested pairs reach 64 and
    // pass, 64 pairs are refused.
    struct Depth
    {
        explicit Depth(int &d) : d(d)
        {
            if (++d > kalkulation::MaximaleTiefe)
                throw Refused{QStringLiteral("Die Formel ist zu lang oder zu tief verschachtelt.")};
        }
        ~Depth() { --d; }
        int &d;
    };

    double expression()
    {
        Depth guard(m_depth);
        double v = term();
        // The loop makes equal operators group from the left: 8 - 3 - 2 is (8 - 3) - 2 = 3, where
        // recursion on the right side would give 7.
        for (;;) {
            if (take(QLatin1Char('+')))
                v += term();
            else if (take(QLatin1Char('-')))
                v -= term();
            else
                return v;
        }
    }
    double term()
    {
        double v = unary();
        for (;;) {
            if (take(QLatin1Char('*')))
                v *= unary();
            else if (take(QLatin1Char('/')))
                v /= unary();
            else
                return v;
        }
    }
    double unary()
    {
        // The sign binds to one operand, so 2 * -3 works. A row of minus signs recurses without
        // passing expression(), hence its own Depth.
        if (take(QLatin1Char('-'))) {
            Depth guard(m_depth);
            return -unary();
        }
        return primary();
    }
    // unary() has skipped the blanks; at the end c is the null after the text.
    double primary()
    {
        const QChar c = peek();
        if (c == QLatin1Char('(')) {
            ++m_pos;
            const double v = expression();
            if (!take(QLatin1Char(')')))
                closingMissing();
            return v;
        }
        if (c.isDigit() || c == QLatin1Char('.'))
            return number();
        if (c.isLetter() || c == QLatin1Char('_'))
            return name();
        unexpected();
    }
    double number()
    {
        // No exponent and no second point are read: in "1.2.3" the number ends after 1.2 and run()
        // refuses the rest at Stelle 4.
        const qsizetype start = m_pos;
        while (peek().isDigit())
            ++m_pos;
        if (peek() == QLatin1Char('.')) {
            ++m_pos;
            while (peek().isDigit())
                ++m_pos;
        }
        bool ok; // toDouble sets it either way
        const double v = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok) {
            // Back to the start, so that the message points at the number and not behind it, as
            // with a lone point.
            m_pos = start;
            unexpected();
        }
        return v;
    }
    double name()
    {
        const qsizetype start = m_pos;
        while (peek().isLetterOrNumber() || peek() == QLatin1Char('_'))
            ++m_pos;
        const QString ident = m_text.mid(start, m_pos - start);
        const QString upper = ident.toUpper();
        // Parameters come before MAX, so a parameter of that name hides the function.
        for (const TKalkulationParameter &p : m_params) {
            if (p.Bestandteil.toUpper() != upper)
                continue;
            bool ok; // toDouble sets it either way
            const double v = p.Wert.toDouble(&ok);
            if (!ok)
                throw Refused{QStringLiteral("Der Wert von %1 ist keine Zahl.").arg(ident)};
            return v;
        }
        if (upper == QLatin1String("MAX")) {
            if (!take(QLatin1Char('(')))
                throw Refused{QStringLiteral("MAX erwartet zwei Zahlen")};
            QList<double> args;
            // "MAX()" is let through here so that it gets the message about two numbers, not one
            // about an unexpected sign.
            if (!take(QLatin1Char(')'))) {
                do
                    args.append(expression());
                while (take(QLatin1Char(',')));
                if (!take(QLatin1Char(')')))
                    closingMissing();
            }
            if (args.size() != 2)
                throw Refused{QStringLiteral("MAX erwartet zwei Zahlen")};
            // The first one only when it is greater: std::max keeps its first argument on a tie.
            return std::max(args[1], args[0]);
        }
        throw Refused{QStringLiteral("Unbekannter Name: %1").arg(ident)};
    }

    const QString &m_text;
    const ushort *m_chars;
    const QList<TKalkulationParameter> &m_params;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

} // namespace

QString FormelNormalisieren(const QString &Formel)
{
    // The order matters: "a div b" first becomes "a  /  b" with doubled blanks, which the second
    // step reduces to "a / b".
    QString f = Formel;
    f.replace(QStringLiteral("div"), QStringLiteral(" / "));
    f.replace(QStringLiteral("  "), QStringLiteral(" "));
    f.replace(QLatin1Char(','), QLatin1Char('.'));
    return f;
}

TKalkulation::TKalkulation(bool MeldungenBeiFehlernAnzeigen) : FMeldungenBeiFehlernAnzeigen(MeldungenBeiFehlernAnzeigen) {}

int TKalkulation::KalkulationDurchfuehren()
{
    FFehlerdetail.clear();
    // The trimmed text is kept, so Formel() returns it and the places named in messages count from
    // its first sign. A formula of blanks ends as 254.
    FFormel = FFormel.trimmed();
    if (FFormel.isEmpty()) {
        if (FMeldungenBeiFehlernAnzeigen)
            MeldungHinweis(kalkulation::FormelFehlt);
        return 254;
    }
    // Applies even to a formula that names no parameter: "2 + 3" without parameters gives 253.
    if (FParameter.isEmpty()) {
        if (FMeldungenBeiFehlernAnzeigen)
            MeldungHinweis(kalkulation::ParameterFehlen);
        return 253;
    }
    double wert = 0.0;
    try {
        // Thrown inside the try, so an overlong formula takes the same way out as a refused one.
        if (FFormel.size() > kalkulation::MaximaleLaenge)
            throw Refused{QStringLiteral("Die Formel ist zu lang oder zu tief verschachtelt.")};
        wert = Parser(FFormel, FParameter).run();
    } catch (const Refused &r) {
        FFehlerdetail = r.detail;
        if (FMeldungenBeiFehlernAnzeigen)
            MeldungAnwendungsfehlerMitDetails(kalkulation::Fehler, r.detail);
        return 252;
    }
    if (!std::isfinite(wert)) {
        if (FMeldungenBeiFehlernAnzeigen)
            MeldungFehler(kalkulation::Fehler + QStringLiteral("\n\r\n\r") + kalkulation::MoeglicheUrsachen);
        FErgebnis = 0.0;
        return 251;
    }
    FErgebnis = wert;
    return 0;
}

} // namespace ferolt::products
