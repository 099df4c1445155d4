/*
 * Checks the case folding that touches only a to z, and the password verifiers: how they are made,
 * that they match the exact password alone, and that empty passwords or damaged verifiers are
 * refused.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/AsciiCase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"

#include <botan/argon2.h>
#include <botan/system_rng.h>
#include <gtest/gtest.h>

TEST(AsciiCase, FoldsOnlyAToZ)
{
    EXPECT_EQ(asciiUpper(QStringLiteral("müller-abc")), QStringLiteral("MüLLER-ABC"));
    EXPECT_TRUE(equalsIgnoringAsciiCase(QStringLiteral("Administrator"), QStringLiteral("ADMINISTRATOR")));
    EXPECT_FALSE(equalsIgnoringAsciiCase(QStringLiteral("Jürgen"), QStringLiteral("JÜRGEN")));
    // Only the ASCII letters differ here; above, the ü against Ü alone makes the names unequal.
    EXPECT_TRUE(equalsIgnoringAsciiCase(QStringLiteral("Jürgen"), QStringLiteral("JüRGEN")));
}

TEST(Passwords, VerifierChecksThePasswordExactlyBlanksIncluded)
{
    const QString v = passwords::makeVerifier(QStringLiteral("  Geheim 1 "));
    // Argon2id at 19 MiB, two passes, one lane: weaker settings would show in the verifier.
    EXPECT_TRUE(v.startsWith(QLatin1String("$argon2id$v=19$m=19456,t=2,p=1$"))) << v.toStdString();
    EXPECT_FALSE(v.contains(QLatin1String("Geheim")));
    EXPECT_TRUE(passwords::verify(QStringLiteral("  Geheim 1 "), v));
    // Each wrong attempt changes the blanks or the case; the next one lacks just the closing
    // blank.
    EXPECT_FALSE(passwords::verify(QStringLiteral("Geheim 1"), v));
    EXPECT_FALSE(passwords::verify(QStringLiteral("  Geheim 1"), v));
    EXPECT_FALSE(passwords::verify(QStringLiteral("geheim 1"), v));
    EXPECT_FALSE(passwords::verify(QStringLiteral("Geheim1"), v));
    // Salted: the same password gives another verifier.
    EXPECT_NE(passwords::makeVerifier(QStringLiteral("  Geheim 1 ")), v);
}

TEST(Passwords, EmptyPasswordsAndDamagedVerifiersNeverMatch)
{
    // A password of blanks alone gets an empty verifier, which must then match nothing, not even
    // an empty password.
    EXPECT_TRUE(passwords::makeVerifier(QStringLiteral("   ")).isEmpty());
    // Blanks never log on, even against a verifier that another program made of them.
    Botan::System_RNG rng;
    // A well-formed verifier for three blanks, made by the library directly, so the refusal below
    // comes from the password and not from a broken text. After rng come one lane, 19 * 1024 KiB,
    // two passes and type 2, Argon2id.
    const QString blanks = QString::fromStdString(Botan::argon2_generate_pwhash("   ", 3, rng, 1, 19 * 1024, 2, 2));
    EXPECT_FALSE(passwords::verify(QStringLiteral("   "), blanks));
    EXPECT_FALSE(passwords::verify(QString(), QString()));
    // An empty text, one without the prefix and one cut off after the version must each give false
    // and not throw.
    EXPECT_FALSE(passwords::verify(QStringLiteral("x"), QString()));
    EXPECT_FALSE(passwords::verify(QStringLiteral("x"), QStringLiteral("x")));
    EXPECT_FALSE(passwords::verify(QStringLiteral("x"), QStringLiteral("$argon2id$v=19$kaputt")));
}
