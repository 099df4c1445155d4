/*
 * Fetches the user's signature from Thunderbird's profile files and fits it to the format of a
 * message. ThunderbirdStandardProfil finds the profile folder, ThunderbirdSignatur follows its
 * preferences from the default account to an identity and on to the signature, and
 * SignaturImFormat converts the result. A missing file or entry on the way gives an empty result
 * and no message.
 */
#include "uUN_MailSignaturen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSettings>
#include <QTextDocumentFragment>

namespace {

// The values of prefs.js: user_pref("name", value); strings unescaped, other values as written.
QHash<QString, QString> prefsLesen(const QString &datei)
{
    QHash<QString, QString> werte;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return werte;
    // Group 1 is the name, in which an escaped quote does not end the string; group 2 is the value
    // up to the closing bracket. Lines that are not one whole user_pref call, such as comments,
    // are skipped.
    static const QRegularExpression zeile(QStringLiteral(R"re(^\s*user_pref\(\s*"((?:[^"\\]|\\.)*)"\s*,\s*(.*?)\s*\)\s*;\s*$)re"));
    const auto unescape = [](const QString &s) {
        QString out;
        for (qsizetype i = 0; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('\\') && i + 1 < s.size()) {
                // Reads the character behind the backslash and steps over it, so an escaped
                // backslash is not taken for the start of another escape. Apart from n and t, the
                // character stands for itself.
                const QChar c = s[++i];
                out += c == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : c == QLatin1Char('t') ? QChar(QLatin1Char('\t')) : c;
            } else {
                out += s[i];
            }
        }
        return out;
    };
    while (!f.atEnd()) {
        const QString l = QString::fromUtf8(f.readLine()).trimmed();
        const QRegularExpressionMatch m = zeile.match(l);
        if (!m.hasMatch())
            continue;
        QString wert = m.captured(2);
        // Strings lose their quotes, while numbers and true or false stay as written. The size
        // test keeps a lone quote from counting as both ends.
        if (wert.size() >= 2 && wert.startsWith(QLatin1Char('"')) && wert.endsWith(QLatin1Char('"')))
            wert = unescape(wert.mid(1, wert.size() - 2));
        werte.insert(unescape(m.captured(1)), wert);
    }
    return werte;
}

} // namespace

QString ThunderbirdStandardProfil(const QString &thunderbirdOrdner)
{
    const QString ini = thunderbirdOrdner + QStringLiteral("/profiles.ini");
    if (!QFileInfo(ini).isFile())
        return {};
    QSettings s(ini, QSettings::IniFormat);
    const auto ordner = [&](const QString &pfad, bool relativ) {
        return relativ ? QDir(thunderbirdOrdner).filePath(pfad) : pfad;
    };
    // The installation's choice first, then the profile marked as default, then the only one.
    for (const QString &g : s.childGroups())
        if (g.startsWith(QLatin1String("Install"))) {
            const QString pfad = s.value(g + QStringLiteral("/Default")).toString();
            // A relative path counts from the Thunderbird folder: "Profiles/x.default" becomes
            // that folder plus "/Profiles/x.default".
            if (!pfad.isEmpty())
                return ordner(pfad, !QDir::isAbsolutePath(pfad));
        }
    QStringList profile;
    for (const QString &g : s.childGroups())
        if (g.startsWith(QLatin1String("Profile"))) {
            const QString pfad = ordner(s.value(g + QStringLiteral("/Path")).toString(), s.value(g + QStringLiteral("/IsRelative"), 1).toInt() == 1);
            if (s.value(g + QStringLiteral("/Default")).toInt() == 1)
                return pfad;
            profile << pfad;
        }
    // Several profiles without a default give no answer, as picking one could bring in the wrong
    // signature.
    return profile.size() == 1 ? profile.first() : QString();
}

TMailSignatur ThunderbirdSignatur(const QString &profilOrdner)
{
    TMailSignatur sig;
    if (profilOrdner.isEmpty())
        return sig;
    const QHash<QString, QString> p = prefsLesen(profilOrdner + QStringLiteral("/prefs.js"));
    const QString konto = p.value(QStringLiteral("mail.accountmanager.defaultaccount"));
    // An account may list several identities; from "id1,id2" the first, "id1", is taken.
    const QString identitaet = p.value(QStringLiteral("mail.account.%1.identities").arg(konto)).section(QLatin1Char(','), 0, 0).trimmed();
    if (konto.isEmpty() || identitaet.isEmpty())
        return sig;
    const QString schluessel = QStringLiteral("mail.identity.%1.").arg(identitaet);
    // A signature file takes precedence over the text in the preferences. If it cannot be read
    // there is no signature; the text is not used in its place.
    if (p.value(schluessel + QStringLiteral("attach_signature")) == QLatin1String("true")) {
        const QString datei = p.value(schluessel + QStringLiteral("sig_file"));
        QFile f(datei);
        if (datei.isEmpty() || !f.open(QIODevice::ReadOnly))
            return sig;
        sig.Text = QString::fromUtf8(f.readAll());
        const QString endung = QFileInfo(datei).suffix().toLower();
        sig.Html = endung == QLatin1String("htm") || endung == QLatin1String("html");
        return sig;
    }
    sig.Text = p.value(schluessel + QStringLiteral("htmlSigText"));
    sig.Html = p.value(schluessel + QStringLiteral("htmlSigFormat")) == QLatin1String("true");
    return sig;
}

QString SignaturImFormat(const TMailSignatur &signatur, TEmailformat format)
{
    if (!signatur.Vorhanden())
        return {};
    // Rich text counts as HTML here, as it does in MAPINachrichtFuellen.
    const bool html = format != efPlainText;
    if (html == signatur.Html)
        return signatur.Text;
    // Escaping comes first, otherwise the inserted tags would be escaped as well: "a<b", a line
    // break and "c" give "a&lt;b<br>c".
    if (html)
        return signatur.Text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // Parsing the HTML drops the tags and decodes entities, which plain text replacement would not
    // do reliably.
    return QTextDocumentFragment::fromHtml(signatur.Text).toPlainText();
}
